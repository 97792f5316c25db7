#pragma once
// The records snapshot: the match records' module state, slot tables,
// position maps, rating part and kick tracker taken out as one flat
// 7,548-byte record (and put back) for a retry and the statistics upload;
// the team statistics blocks as a second 1,512-byte snapshot. Each has a
// packed form in which every field takes one big-endian 4-byte slot.
#include <cstddef>
#include <cstdint>

#include "prg/game/gameSnapshot.h"

constexpr std::uint32_t kRecordSnapshotSize = 7548;
constexpr std::uint32_t kRecordSnapshotPacked = 19888;
constexpr std::uint32_t kTeamStatsSnapshotSize = 1512;
constexpr std::uint32_t kTeamStatsSnapshotPacked = 3016;
constexpr std::uint32_t kTeamStatsBlockSize = 756;
constexpr std::uint32_t kTeamStatsBlockPacked = 1508;

// The flat record from the owners' state (every byte written) and back.
void gameRecordSnapshotSave(std::uint8_t* dst);
void gameRecordSnapshotLoad(const std::uint8_t* src);
// Both forms are whole buffers of the sizes above.
void gameRecordSnapshotPack(std::uint8_t* packed, const std::uint8_t* raw);
void gameRecordSnapshotUnpack(std::uint8_t* raw, const std::uint8_t* packed);
// What is rebuilt from the loaded log and records after a load.
void gameRecordAfterLoad();

// The two team statistics blocks, side 0 first.
void gameTeamStatsSnapshotSave(std::uint8_t* dst);
// A shorter source changes only the bytes it holds.
void gameTeamStatsSnapshotLoad(const std::uint8_t* src, std::uint32_t n);
void gameTeamStatsSnapshotPack(std::uint8_t* packed, const std::uint8_t* raw);
void gameTeamStatsSnapshotUnpack(std::uint8_t* raw, const std::uint8_t* packed);

// The record interfaces the retry recorder keeps in its special slots.
class gameRecordSnapshot : public snapshotBase {
public:
    std::uint32_t size() const override { return kRecordSnapshotSize; }
    void save(std::uint8_t* dst) const override { gameRecordSnapshotSave(dst); }
    // A record of another length is refused: its parts would land in the
    // wrong owners.
    void load(std::uint32_t n, const std::uint8_t* src) override;
    void onRestored() override { gameRecordAfterLoad(); }
    std::uint32_t packedSize() const override { return kRecordSnapshotPacked; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override { gameRecordSnapshotPack(dst, src); }
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override
    {
        gameRecordSnapshotUnpack(dst, src);
    }
};

class gameTeamStatsSnapshot : public snapshotBase {
public:
    std::uint32_t size() const override { return kTeamStatsSnapshotSize; }
    void save(std::uint8_t* dst) const override { gameTeamStatsSnapshotSave(dst); }
    void load(std::uint32_t n, const std::uint8_t* src) override { gameTeamStatsSnapshotLoad(src, n); }
    std::uint32_t packedSize() const override { return kTeamStatsSnapshotPacked; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override { gameTeamStatsSnapshotPack(dst, src); }
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override
    {
        gameTeamStatsSnapshotUnpack(dst, src);
    }
};

// The program's two record interfaces.
gameRecordSnapshot& gameRecordSnapshotObject();
gameTeamStatsSnapshot& gameTeamStatsSnapshotObject();
