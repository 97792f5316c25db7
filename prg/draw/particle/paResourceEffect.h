#pragma once
// Particle resources: a "PMDB0920" block read into up to 16 emitter
// definitions, each with its two step lists. The block is read once, field
// by field, into the records below; nothing of it is used afterwards.
//
// Layout (little-endian): magic at 0, the looping duration (float) at 80,
// the emitter count (int32, 0 to 16) at 84, then the 668-byte emitter
// records from 104. A block that is too short for its records, or that
// claims more than 16 of them, is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "zq/zqMath.h"

constexpr std::size_t kPaHeaderSize = 104;
constexpr std::size_t kPaEmitterSize = 668;
constexpr std::uint32_t kPaMaxEmitters = 16;
constexpr std::size_t kPaFrameTableAt = 604;
// The frame table ends with the record: eight frames of two floats fit.
constexpr std::uint32_t kPaMaxFrames = 8;
constexpr std::uint32_t kPaMaxSteps = 16;
constexpr std::uint8_t kPaStepEnd = 28;

// What an emitter record holds, as the code reads it.
struct paEmitterRecord {
    std::string rendererName;  // at most 16 characters
    std::uint32_t type = 0;
    zqVec3 position{}, second{}, rotation{}, box{}, velocity{}, acceleration{}, boxGrowth{};
    std::int32_t perBurst = 0;
    float firstBurst = 0.0f, period = 0.0f, interval = 0.0f, lifetime = 0.0f;
    float fadeIn = 0.0f, fadeOut = 0.0f;
    float phase1X = 0.0f, phase3X = 0.0f, phase1Y = 0.0f, phase3Y = 0.0f;
    float colourMiddle = 0.0f;
    std::uint8_t colours[3][3] = {};  // birth, middle, end: red, green, blue
    float alpha[3] = {};              // birth, middle, end (0 to 255)
    float sizeX[3] = {}, sizeY[3] = {};
    std::string textureName;  // at most 32 characters
    std::uint32_t frameMode = 0;
    std::uint32_t frameCount = 0;  // limited to kPaMaxFrames
    float frameWidth = 0.0f, frameHeight = 0.0f;
    float randomXZ = 0.0f, randomY = 0.0f;
    float drag = 0.0f;
    zqVec3 baseVelocity{};
    std::uint32_t randomSpin = 0, randomStartAngle = 0, randomSpinChange = 0;
    float spin = 0.0f, startAngle = 0.0f, startAngleTest = 0.0f, spinChange = 0.0f;
    std::uint32_t uniformSize = 0;
    float frames[kPaMaxFrames][2] = {};
};

// Reads one 668-byte record.
void paReadEmitterRecord(const std::uint8_t* record, paEmitterRecord* out);

// One emitter of a resource: its record and its step lists.
struct paEmitterDef {
    paEmitterRecord record;
    std::uint8_t initSteps[kPaMaxSteps] = {};
    std::uint32_t initCount = 0;
    std::uint8_t updateSteps[kPaMaxSteps] = {};
    std::uint32_t updateCount = 0;
};

// The step lists of an emitter type: initialisation 0, 1, 3 (type 1) or 2,
// 4, 5, 6 (type 0) or 7, 8, 28; update 17, 19 (type 1) or 18, 21, 22, 23
// (type 0) or 24, 25, 28.
void paSetStepLists(std::uint32_t type, paEmitterDef* def);

// What the effect registry calls on the objects it holds by name.
class paRegistryEntry {
public:
    virtual ~paRegistryEntry() = default;
    // The registry's three phase walks.
    virtual void begin() {}
    virtual void update() {}
    virtual void end() {}
    // Called with 20 when a look-up finds the entry already there.
    virtual void refresh(std::int32_t value) { refreshValue = value; }
    // Starts the entry with an argument; answers what was started (0: none).
    virtual std::uint32_t start(const void* argument) = 0;
    // The registry is done with the entry: it goes back where it came from.
    virtual void dispose() { delete this; }

    std::int32_t refreshValue = 0;
};

class paResourceEffect : public paRegistryEntry {
public:
    // Check resource: with the magic, the block is read and bound (answer 2);
    // otherwise, or for a damaged block, nothing is bound (answer 0).
    std::int32_t check(const std::uint8_t* block, std::size_t size);
    void clear();

    // A resource started through the registry: the argument is the
    // placement matrix (a zqMatrix); answers the effect id.
    std::uint32_t start(const void* argument) override;
    // Given back to the particle system's resource container.
    void dispose() override;

    const std::uint8_t* block = nullptr;
    std::size_t blockSize = 0;
    float duration = 0.0f;
    std::uint32_t emitterCount = 0;
    paEmitterDef defs[kPaMaxEmitters];
    // The key the particle system answered when it loaded the resource (0:
    // not loaded), and the pack entry name it was loaded under.
    std::uint32_t key = 0;
    std::string name;
};
