#pragma once
// The camera-work script: a library of small scripts of 20-byte instructions
// run by a tiny interpreter. A run reads the match situation and the inputs
// its caller prepared, takes random choices, fills the context of the next
// shot and the director's rule set, and ends by starting the camera work.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraShotPlan.h"
#include "prg/game/camera/gameCameraView.h"

struct gameCameraInstruction {
    std::int32_t opcode = 0;
    std::int32_t p[4] = {0, 0, 0, 0};
};

struct gameCameraScriptEntry {
    std::vector<gameCameraInstruction> code;  // ends with opcode 0
    char name[40] = {};
};

struct gameCameraScriptGroup {
    std::vector<const gameCameraScriptEntry*> entries;
    char name[14] = {};
};

// The library: 13 groups; a script id is group index x 1000 + index.
class gameCameraScriptLibrary {
public:
    static constexpr std::int32_t kGroups = 13;
    static constexpr std::uint32_t kInstructionSize = 20;
    // Reads the camera-work data block; false (and an empty library) when it
    // is malformed. Every count, offset and size is checked against the block.
    bool parse(const std::uint8_t* data, std::size_t size);
    const gameCameraScriptEntry* lookup(std::int32_t id) const;
    // Id of a script by name, -1 when none.
    std::int32_t find(const char* name) const;
    std::size_t scriptCount() const;

    std::vector<gameCameraScriptEntry> storage;
    gameCameraScriptGroup groups[kGroups];
};

// The library in use (none until the camera-work data is loaded).
extern const gameCameraScriptLibrary* gameCameraScriptLibraryCurrent;

namespace gameCameraScript {

constexpr std::int32_t kMaxDepth = 5;
// A run never executes more instructions than this: a goto cycle ends.
constexpr std::int32_t kInstructionBudget = 20000;

struct Inputs {
    // Entries 1-6 name the scene's subjects (entry 0 unused).
    std::uint8_t subjects[7] = {29, 29, 29, 29, 29, 29, 29};
    std::uint8_t mainSelector = 1;
    std::uint8_t secondSelector = 0;
    std::uint32_t startFlags = 0;
    std::uint8_t startPosition = 43;
    std::uint8_t presetBase = 0;
    std::uint8_t middleShare = 10;
    std::uint8_t highShare = 50;
    float maxDuration = 10.0f;
    float startTime = 0.0f;
    std::uint32_t excludedSubjects = 0;
    std::int32_t weightA[29] = {};
    std::int32_t weightB[29] = {};
    std::uint8_t rankA[29] = {};
    std::uint8_t rankB[29] = {};
    bool dirtyA = false;
    bool dirtyB = false;
    std::int32_t sequenceScript = -1;
};

struct Context {
    float workDuration = 0.0f;
    float chaseTimes[2] = {-1.0f, -1.0f};
    float chaseLimit = -1.0f;
    float shakeAmount = -1.0f;
    float focusValue = -1.0f;
    float framingTime = -1.0f;
    float framingValue = 0.0f;
    std::uint8_t framingMode = 0;
    float framingScale = -1.0f;
    std::uint8_t preset = 0;
    std::uint8_t sideFlags = 0;
    std::uint8_t spread = 0;
    float facingLead = 0.0f, motionLead = 0.0f, lift = 0.0f;
    float lookOffset[2] = {0.0f, 0.0f};
    float positionValue = 0.0f, positionHeight = 0.0f;
    gameCameraRuleSet rules;
    gameCameraShotPlan plan;
    gameCameraMoveItem keys;
    std::uint32_t runFlags = 0;
    // Instructions run in this run (bounded by kInstructionBudget).
    std::int32_t executed = 0;
};

Inputs& inputs();
Context& context();
// Makes the run read and fill another camera's inputs and context (null:
// the match camera's own); the ones in use before go to oldIn and oldC.
void bindStore(Inputs* in, Context* c, Inputs** oldIn, Context** oldC);

const gameCameraScriptEntry* lookupScript(std::int32_t id);
void runScripts(const gameCameraScriptEntry* const* list);
void runScript(const gameCameraScriptEntry* entry);
void runScriptId(std::int32_t id);
void interpret(const gameCameraScriptEntry* const* list);
void resetContext();
void commitContext();
void initInputs();
void stopScriptWork();
void sequenceStep();

void setSubject(std::int32_t i, std::uint8_t s);
std::uint8_t subjectFor(std::int32_t selector);
void setStartFlags(std::uint32_t f);
void setExcludedSubjects(std::uint32_t m);
std::uint32_t getExcludedSubjects();
void setWeightA(std::uint8_t s, std::int32_t w);
std::int32_t getWeightA(std::uint8_t s);
void markWeightB(std::uint8_t s);
std::int32_t getWeightB(std::uint8_t s);
void setMaxDuration(float s);
void setSequenceLength(float s);
void useTimeupSelection();
void setPositionShares();

// The spread and uniform values of the operands (thousandths).
float spreadValue(std::int32_t p);
float uniformValue(std::int32_t p1, std::int32_t p2);
// Degrees to a 16-bit angle (truncated toward zero).
std::uint16_t degreesToAngle(std::int32_t deg);

}  // namespace gameCameraScript
