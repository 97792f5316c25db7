// The match memory's retry snapshot: the raw image written from the memory
// field by field and read back, its packed form, and the registrations of
// the AI's snapshot objects with the match's recorders.
#include "prg/game/teamAi/gameAiMemorySnapshot.h"

#include <cstring>

#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

using C = gameCell;

// The raw image is laid end to end: an 8-byte header, 200 * 32 = 6400 bytes of moves up to 6408,
// as many of attacks up to 12808, two words, the 72-byte entry up to 12888 and six words up to
// 12912, which is kSize. save, takeImage and the cell rows share these offsets, so a changed
// record size has to reach all of them together.
constexpr std::uint32_t kMoves = 8;         // 200 records of 32 bytes
constexpr std::uint32_t kAttacks = 6408;    // 200 records of 32 bytes
constexpr std::uint32_t kIndex = 12808;
// Holds the memory's recordCooldown, which save and takeImage treat as a signed word.
constexpr std::uint32_t kLock = 12812;
constexpr std::uint32_t kEntry = 12816;     // one tactic entry, 72 bytes
constexpr std::uint32_t kCounts = 12888;    // six 32-bit words

// Packed records are wider: 200 * 104 = 20800 bytes of moves, then 200 * 80 = 16000 of attacks up
// to 36800. Two words reach 36808, the entry takes 736 bytes up to 37544, and 24 bytes of counts
// end at kPackedSize.
constexpr std::uint32_t kPackedAttacks = 20800;
constexpr std::uint32_t kPackedIndex = 36800;
constexpr std::uint32_t kPackedEntry = 36808;
constexpr std::uint32_t kPackedCounts = 37544;

// The memory's head and tail cells (the entry has its own converter).
const gameCellLayout& memoryLayout()
{
    // Built once, on the first call, and then used for both packing and unpacking, so the two
    // directions cannot drift apart. A row gives the packed offset, the number of cells, the raw
    // offset, the cell width and the kind. No row touches raw bytes 0-7, so the slot index is not
    // carried by these rows.
    static const gameCellLayout rows = [] {
        gameCellLayout r;
        for (std::uint32_t k = 0; k < 200; ++k) {
            const std::uint32_t p = 104 * k, n = kMoves + 32 * k;
            r.push_back({p, 4, n, 1, C::B0});
            r.push_back({p + 16, 2, n + 4, 4, C::BE32});
            r.push_back({p + 24, 20, n + 12, 1, C::B0});
        }
        for (std::uint32_t k = 0; k < 200; ++k) {
            const std::uint32_t p = kPackedAttacks + 80 * k, n = kAttacks + 32 * k;
            r.push_back({p, 4, n, 1, C::B0});
            r.push_back({p + 16, 2, n + 4, 4, C::BE32});
            r.push_back({p + 24, 12, n + 12, 1, C::B0});
            // The end point lies at raw +24 but at packed +72, well away from the start point, so
            // it needs a row of its own.
            r.push_back({p + 72, 2, n + 24, 4, C::BE32});
        }
        // Two cells: the next index and, directly behind it in both images, the cooldown word.
        r.push_back({kPackedIndex, 2, kIndex, 4, C::BE32});
        r.push_back({kPackedCounts, 6, kCounts, 4, C::BE32});
        return r;
    }();
    return rows;
}

// Fields go to fixed little-endian offsets, so the image does not depend on the struct's padding
// or the host's byte order. The 28 tail bytes from offset 44 end exactly at 72; getEntry has to
// mirror any change made here.
void putEntry(std::uint8_t* p, const gameAiTacticEntry& e)
{
    gamePutLe32(p + 0, static_cast<std::uint32_t>(e.type));
    gamePutLeFloat(p + 4, e.startX);
    gamePutLeFloat(p + 8, e.startZ);
    p[12] = e.ownerSlot;
    p[13] = e.level;
    gamePutLe16(p + 14, e.startFacing);
    gamePutLe32(p + 16, static_cast<std::uint32_t>(e.timer));
    gamePutLe32(p + 20, static_cast<std::uint32_t>(e.age));
    std::memcpy(p + 24, e.costSnapshot, 8);
    std::memcpy(p + 32, e.spare, 8);
    gamePutLe32(p + 40, static_cast<std::uint32_t>(e.subKind));
    std::memcpy(p + 44, e.tail, 28);
}

void getEntry(const std::uint8_t* p, gameAiTacticEntry& e)
{
    e.type = static_cast<std::int32_t>(gameLe32(p + 0));
    e.startX = gameLeFloat(p + 4);
    e.startZ = gameLeFloat(p + 8);
    e.ownerSlot = p[12];
    e.level = p[13];
    e.startFacing = gameLe16(p + 14);
    e.timer = static_cast<std::int32_t>(gameLe32(p + 16));
    e.age = static_cast<std::int32_t>(gameLe32(p + 20));
    std::memcpy(e.costSnapshot, p + 24, 8);
    std::memcpy(e.spare, p + 32, 8);
    e.subKind = static_cast<std::int32_t>(gameLe32(p + 40));
    std::memcpy(e.tail, p + 44, 28);
}

}  // namespace

void gameAiMemorySnapshot::save(std::uint8_t* d) const
{
    // Clearing first gives the bytes that no field fills, such as 17-31 of a move record, a fixed
    // value, so equal memories give equal images.
    std::memset(d, 0, kSize);
    gamePutLe32(d + 4, retryId);
    const gameAiMatchMemory& m = gameAiMemoryObject();
    for (std::uint32_t k = 0; k < 200; ++k) {
        std::uint8_t* p = d + kMoves + 32 * k;
        const gameAiLostMove& e = m.lostMoves[k];
        p[0] = e.moveType, p[1] = e.moveSubKind, p[2] = e.moveRate, p[3] = e.moveSlot;
        gamePutLeFloat(p + 4, e.moveX);
        gamePutLeFloat(p + 8, e.moveZ);
        std::memcpy(p + 12, e.moveAbility, 4);
        p[16] = e.moveAge;
    }
    for (std::uint32_t k = 0; k < 200; ++k) {
        std::uint8_t* p = d + kAttacks + 32 * k;
        const gameAiAttackRecord& a = m.attackMemory[k];
        // Byte 2 is a constant 1 that takeImage does not read back; byte 1 stays zero from the
        // clearing.
        p[0] = a.attackKind, p[2] = 1, p[3] = a.attackSlot;
        gamePutLeFloat(p + 4, a.attackStartX);
        gamePutLeFloat(p + 8, a.attackStartZ);
        std::memcpy(p + 12, a.carrier, 4);
        p[16] = a.attackAge;
        std::memcpy(p + 17, a.feeder, 4);
        gamePutLeFloat(p + 24, a.attackEndX);
        gamePutLeFloat(p + 28, a.attackEndZ);
    }
    gamePutLe32(d + kIndex, static_cast<std::uint32_t>(m.nextMoveIndex));
    gamePutLe32(d + kLock, static_cast<std::uint32_t>(m.recordCooldown));
    putEntry(d + kEntry, m.pendingEntry);
    // The order is part of the format: takeImage reads the flank at word 2 and the three shares
    // from word 3, byte 12 of the block.
    const std::uint32_t counts[6] = {m.movesRecorded,
                                     m.lossesUnattributed,
                                     static_cast<std::uint32_t>(m.observedFlank),
                                     static_cast<std::uint32_t>(m.flankShares[0]),
                                     static_cast<std::uint32_t>(m.flankShares[1]),
                                     static_cast<std::uint32_t>(m.flankShares[2])};
    for (int i = 0; i < 6; ++i)
        gamePutLe32(d + kCounts + 4 * i, counts[i]);
}

// Reads through byte 12911 with no length to check against, so it needs a full kSize image. The
// slot index at bytes 4-7 is skipped on purpose of the format: only the match memory is written.
void gameAiMemorySnapshot::takeImage(const std::uint8_t* d)
{
    gameAiMatchMemory& m = gameAiMemoryObject();
    for (std::uint32_t k = 0; k < 200; ++k) {
        const std::uint8_t* p = d + kMoves + 32 * k;
        gameAiLostMove& e = m.lostMoves[k];
        e.moveType = p[0], e.moveSubKind = p[1], e.moveRate = p[2], e.moveSlot = p[3];
        e.moveX = gameLeFloat(p + 4);
        e.moveZ = gameLeFloat(p + 8);
        std::memcpy(e.moveAbility, p + 12, 4);
        e.moveAge = p[16];
    }
    for (std::uint32_t k = 0; k < 200; ++k) {
        const std::uint8_t* p = d + kAttacks + 32 * k;
        gameAiAttackRecord& a = m.attackMemory[k];
        a.attackKind = p[0], a.attackSlot = p[3];
        a.attackStartX = gameLeFloat(p + 4);
        a.attackStartZ = gameLeFloat(p + 8);
        std::memcpy(a.carrier, p + 12, 4);
        a.attackAge = p[16];
        std::memcpy(a.feeder, p + 17, 4);
        a.attackEndX = gameLeFloat(p + 24);
        a.attackEndZ = gameLeFloat(p + 28);
    }
    // The next index names a table entry: one outside the table restarts it.
    const std::int32_t next = static_cast<std::int32_t>(gameLe32(d + kIndex));
    // 199 is kept, while 200 or a word of 0xFFFFFFFF, read as -1, becomes 0.
    m.nextMoveIndex = next >= 0 && next < 200 ? next : 0;
    m.recordCooldown = static_cast<std::int32_t>(gameLe32(d + kLock));
    getEntry(d + kEntry, m.pendingEntry);
    m.movesRecorded = gameLe32(d + kCounts);
    m.lossesUnattributed = gameLe32(d + kCounts + 4);
    m.observedFlank = static_cast<std::int32_t>(gameLe32(d + kCounts + 8));
    for (int i = 0; i < 3; ++i)
        m.flankShares[i] = static_cast<std::int32_t>(gameLe32(d + kCounts + 12 + 4 * i));
}

void gameAiPackTacticMemory(std::uint8_t* packed, const std::uint8_t* raw)
{
    // The rows leave out packed bytes 36808 to 37543, which the entry's converter fills, because
    // that region's layout depends on the entry's type.
    gamePackCells(memoryLayout(), packed, gameAiMemorySnapshot::kPackedSize, raw, gameAiMemorySnapshot::kSize);
    gameAiPackTacticEntry(packed + kPackedEntry, raw + kEntry);
}

void gameAiUnpackTacticMemory(std::uint8_t* raw, const std::uint8_t* packed)
{
    gameUnpackCells(memoryLayout(), raw, gameAiMemorySnapshot::kSize, packed, gameAiMemorySnapshot::kPackedSize);
    gameAiUnpackTacticEntry(raw + kEntry, packed + kPackedEntry);
}

void gameAiMemorySnapshot::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // Regions of the entry's other types are written as zeros.
    std::memset(dst, 0, kPackedSize);
    // Has to follow the clearing, which would otherwise wipe the packed data.
    gameAiPackTacticMemory(dst, src);
}

void gameAiMemorySnapshot::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameAiUnpackTacticMemory(dst, src);
}

gameAiMemorySnapshot& gameAiMemorySnapshotObject()
{
    // Constructed on first use and kept until the program ends, so its address can be handed to
    // the recorders.
    static gameAiMemorySnapshot object;
    return object;
}

void gameAiTeamSnapshotInit(gameAiTeam* record, int side)
{
    if (record == nullptr || side < 0 || side > 1)
        return;
    // Side 0 takes tag 372 and side 1 tag 373; a null record or another side registers nothing.
    gameRetryRegister(record, 372u + static_cast<std::uint32_t>(side));
}

// The manager's initialisation: the memory under tag 413, and with it the
// two team AI records the manager made at its step 7.
void gameAiLearningRegister(game::Manager* m)
{
    // Stands before the null check, so the memory is registered even when there is no manager to
    // supply team records.
    gameRetryRegister(&gameAiMemorySnapshotObject(), gameAiMemorySnapshot::kTag);
    if (m == nullptr)
        return;
    for (int side = 0; side < 2; ++side)
        gameAiTeamSnapshotInit(m->teamWork[side], side);
}
