#pragma once
// The stadium manager: the actor that owns the stadium's life. It keeps
// the stadium's settings, builds the stadium over several frames when asked
// (the set-up step machine of stInit.cpp), keeps the stadium's cut-scene
// object set running while the stadium is up and releases everything on
// request or when it ends.
#include <cstdint>

#include "prg/system/task/sysActor.h"

class stCore;
struct stLoadProgressA;
struct stLoadProgressB;

// The per-stadium parameters, from the stadium description entry.
struct stStadiumParams {
    float halfLength = 57.0f;
    float halfWidth = 38.0f;
    std::uint16_t value8 = 0;
    std::uint16_t value10 = 1;
    std::uint16_t modelNo = 0;
    std::uint16_t kind19Switch = 0;
    std::uint16_t sideSwitch = 0;
    std::uint16_t modelSetIndex = 0;
    float scaleA = 1.0f;
    float scaleB = 1.0f;
    std::uint16_t value28 = 0;
    std::uint16_t rainSwitch = 0;
    std::uint16_t four[4] = {0, 0, 0, 100};
    std::uint16_t sevenA[7] = {};
    std::uint16_t sevenB[7] = {0, 255, 255, 255, 255, 255, 255};
    std::uint16_t five[5] = {};
};
constexpr std::uint32_t kStDescEntrySize = 104;
// Fills the parameters from a description entry of kStDescEntrySize bytes;
// altFiles chooses the second versions of the model number and the first
// seven values. False (nothing changed) for a shorter entry.
bool stStadiumParamsRead(stStadiumParams* p, const std::uint8_t* entry, std::uint32_t size, bool altFiles);

// The stadium feature word: each bit switches a feature off.
struct stOptions {
    std::uint32_t word = 0;
    float factor[2] = {1.0f, 0.0f};
};
// The option word for a graphics quality mask (the AND of the two feature
// masks); `highest` is true at the highest quality level.
std::uint32_t stOptionsWordFor(std::uint32_t qualityMask, bool highest);

// The ten-byte set-up record of the set-up command.
struct stSetupRecord {
    std::uint8_t bytes[10] = {};
};

class stManager : public sysActor {
public:
    stManager();
    ~stManager() override;

    void update() override;
    bool canEnd() override;

    void setup(const stSetupRecord& record);
    void requestBuild() { requested = 2; }
    void requestRelease();
    // 3 while a release is requested; else 1 building, 2 ready, 0 idle.
    std::uint8_t status() const;
    // Scene 1 shown (1.0) or hidden (0.0).
    void showScene(bool on);
    // The entry index of the stadium's file set and the base id of its seven
    // files.
    std::uint32_t fileSetIndex() const;
    std::uint32_t fileSetBase() const;
    // The model-set index: sceneKind, or the parameters' index for kind 4
    // (limited to 0..3: the file set holds four model and texture tables).
    std::uint32_t modelSetIndex() const;
    // One call of the set-up step machine; true when done.
    bool initStep();
    void clearStadium();

    std::uint32_t reserved0 = 0;
    stCore* core = nullptr;
    stOptions* options = nullptr;
    stLoadProgressA* loadProgressA = nullptr;
    stLoadProgressB* loadProgressB = nullptr;
    std::uint8_t scenesOn = 0;
    std::uint8_t loaded = 0;
    std::uint8_t releaseRequested = 0;
    std::uint8_t state = 0;
    std::uint8_t loadStep = 0;
    std::uint8_t requested = 0;
    std::uint8_t stadiumNo = 0;
    std::uint8_t setVariant = 0;
    std::uint8_t setIndex = 0;
    std::uint8_t altFiles = 0;
    std::uint8_t sceneKind = 4;
    std::int16_t homeTeam = -1;
    std::int16_t awayTeam = -1;
    std::uint8_t sideBytes[4] = {0, 0, 1, 0};
    std::int16_t crowdColourTeam = -1;
    std::uint16_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    std::uint8_t stadiumFlag = 0;
    std::uint8_t sceneFlag = 0;
    std::uint8_t presetFlag = 0;
    std::uint8_t demoBusy = 0;
    // Damaged stadium files refused by the set-up so far (each is logged
    // and builds nothing).
    std::uint32_t refusedFiles = 0;
};

extern stManager* gStManager;
stManager* stManagerGet();

// True when at least two of the three channel bytes are below 160.
bool stColourIsDark(const std::uint8_t rgba[4]);

// The environment's team-flag switch.
bool stEnvTeamFlagSwitch();

// Stadium numbers run from 0 to 15.
constexpr std::uint32_t kStStadiumCount = 16;
