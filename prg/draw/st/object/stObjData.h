#pragma once
// The stadium object data: the per-stadium block that says where the
// floodlights stand and what shape the stand flags have, read in place
// through checked offsets (nothing in the block is rewritten).
//
// Block layout (little-endian): ten u32 offsets from the block's start.
// Word 4: the light table (u32 count, then 32 bytes a light: scale float,
// u16 project flag, u16 spare, three floats the lights do not read, then x,
// y, z floats). Words 6 and 8: the stand flag data of side 0 and side 1
// (u32 nonzero, 441 points of 16 bytes in rows of 21: x, y, z floats and
// three colour bytes plus a spare byte; then the pole list: u32 count and
// count x, y, z float positions). The other words are 0 in our data.
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kStObjDataHeaderWords = 10;
constexpr std::uint32_t kStObjLightEntrySize = 32;
constexpr std::uint32_t kStObjFlagPoints = 441;
constexpr std::uint32_t kStObjFlagPointSize = 16;
constexpr std::uint32_t kStObjPoleSize = 12;

struct stObjLight {
    float scale = 0.0f;
    std::uint16_t project = 0;
    float unused[3] = {};
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// A side's stand flag data: the 441 points (16 bytes each) and the poles.
struct stObjFlagData {
    const std::uint8_t* points = nullptr;
    std::uint32_t poleCount = 0;
    const std::uint8_t* poles = nullptr;
};

class stObjData {
public:
    // Makes the one record (null when it exists already).
    static stObjData* create();
    static stObjData* instance();
    static void destroy();

    // Hands the block over. A null block changes nothing (true). A block
    // shorter than its header, or a table that runs past the block (its
    // offset, its light count, its flag points or its pole count), is
    // refused: false, and that table counts as absent. The block must
    // outlive the record's use of it.
    bool setBlock(const std::uint8_t* block, std::size_t size);
    std::uint32_t lightCount() const;
    bool light(std::uint32_t i, stObjLight* out) const;
    // The side's flag data while the block is present and the side's crowd
    // value (the stadium manager's side byte) is nonzero.
    bool flagData(std::uint32_t side, stObjFlagData* out) const;

    std::uint8_t present = 0;
    std::uint8_t spare[2] = {};
    const std::uint8_t* block = nullptr;
    std::size_t size = 0;
    // Per-side retry bytes (the smoke bombs') and the other slots' first
    // bytes.
    std::uint8_t slots[8] = {};

private:
    stObjData() = default;
    const std::uint8_t* lights = nullptr;
    std::uint32_t lightTotal = 0;
    stObjFlagData flags[2];
    bool flagsPresent[2] = {};
};

// The crowd level of a side's crowd value: 0 for 0, 1 below 30, 2 below
// 70, else 3; and the small flags a group has at a crowd value.
std::uint32_t stObjCrowdLevel(std::uint32_t crowdValue);
std::uint32_t stObjSmallFlagCount(std::uint32_t crowdValue);
