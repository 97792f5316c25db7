#pragma once
// The match memory as a retry snapshot object (tag 413): its raw image of
// 12,912 bytes and its packed image of 37,568; and the registration of the
// team AI records (tags 372 and 373) and the memory with the match's
// recorders.
#include <cstdint>

#include "prg/game/gameSnapshot.h"

struct gameAiTeam;

class gameAiMemorySnapshot : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 12912;
    static constexpr std::uint32_t kPackedSize = 37568;
    static constexpr std::uint32_t kTag = 413;
    std::uint32_t size() const override { return kSize; }
    // Bytes 0-3 zero, 4-7 the slot index, then the memory's data.
    void save(std::uint8_t* dst) const override;
    // A shorter image restores what it covers; a longer one is cut. The
    // slot index stays as the recorders gave it.
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The program's one memory snapshot object (over gameAiMemoryObject()).
gameAiMemorySnapshot& gameAiMemorySnapshotObject();
void gameAiPackTacticMemory(std::uint8_t* packed, const std::uint8_t* raw);
void gameAiUnpackTacticMemory(std::uint8_t* raw, const std::uint8_t* packed);

// The team record of `side` takes its tag (372 + side) in both recorders.
void gameAiTeamSnapshotInit(gameAiTeam* record, int side);
