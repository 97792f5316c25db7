#pragma once
// The crowd layout: eight 32-bit stand offsets (relative to the block, 0
// for none), each stand block a 28-byte header (group count, box centre,
// box half size) and its 80-byte group records.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace klvtools {

struct CrowdGroup {
    std::uint8_t type = 0;  // 2: ribbons only
    std::uint8_t rows = 1;
    std::uint8_t basePercent = 100;
    std::uint8_t extraFill = 0;
    float facing[2] = {0.0f, 1.0f};
    std::uint16_t spotFlags = 0;
    std::uint16_t spotUsed = 0;
    float corners[4][3] = {};           // P0 .. P3
    std::uint8_t colours[4][4] = {};    // C0 .. C3 (red, green, blue, unused)
};

struct CrowdStand {
    float centre[3] = {};
    float half[3] = {};
    std::vector<CrowdGroup> groups;
};

constexpr std::uint32_t kCrowdGroupSize = 80;
constexpr std::uint32_t kCrowdStandHeader = 28;

// One group record.
std::vector<std::uint8_t> crowdGroupRecord(const CrowdGroup& g);
// The layout of the given entries, in entry order (entry k feeds the
// game's stand (8 - k) mod 8); the blocks follow the header in entry order.
std::vector<std::uint8_t> crowdLayout(const std::array<std::optional<CrowdStand>, 8>& entries);
// The entry index that feeds stand slot s.
constexpr std::uint32_t crowdEntryOfStand(std::uint32_t s) { return (8 - s) % 8; }

}  // namespace klvtools
