#pragma once
// The default motion catalogue: every motion id 0..3418 generated from its
// family (prg/draw/anm/anmMotionIds.h) on the 71-bone body skeleton, and the
// face and hand part archives. Deterministic: no clock, no random state;
// the same bytes on every run.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace datagen {

using MotionFileBytes = std::vector<std::uint8_t>;

struct MotionCatalogue {
    // Archives by file index: 5, 4, 2, 1 (ids 0..1933 in four ranges).
    std::map<std::uint32_t, MotionFileBytes> common;
    // Ids 1934..3418: the one archive every motion set number serves.
    MotionFileBytes sets;
    // Part archives by file index: 203, 204, 205.
    std::map<std::uint32_t, MotionFileBytes> parts;
};

// What the generator decided for one motion (frames at 60 Hz).
struct MotionPlan {
    std::uint16_t id = 0;
    std::uint8_t family = 0;
    std::uint8_t classByte = 0;
    bool loop = false;
    std::int32_t frames = 0;  // N
    std::int32_t key = 0;     // K
    std::int32_t recover = 0;
    std::int32_t release = 0;
    std::uint16_t trackedBone = 0;
    // The tracked point at K in model space (metres, y up, facing +z).
    std::array<float, 3> contactPoint{0, 0, 0};
    std::uint16_t baseSpeed = 0;
    std::int16_t turnDegrees = 0;
    std::uint8_t turnKind = 0;
    // Lowest foot height at K (metres): above 0 when the body is off the
    // ground.
    float lowestFootAtKey = 0.0f;
};

MotionPlan motionPlan(std::uint32_t id);
// One motion data block.
MotionFileBytes motionBlockOf(std::uint32_t id);
MotionCatalogue makeMotionCatalogue();

}  // namespace datagen
