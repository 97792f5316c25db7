// The records snapshot and the team statistics snapshot: the flat records
// written from the owners' state field by field, their packed forms, and
// the rebuild of what the loaded log and records imply.
#include "prg/game/records/gameRecordSnapshot.h"

#include <cstring>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/records/gamePositionMaps.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameRecordsInternal.h"
#include "prg/game/records/gameRefereeRecords.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

using C = gameCell;

// Raw offsets of the records snapshot.
constexpr std::uint32_t kRegistered = 0;
// Of these 16 bytes only the first two are written from the state. The other 14 stay zero from the
// clearing in gameRecordSnapshotSave, yet they still take packed slots.
constexpr std::uint32_t kModuleFlags = 4;
constexpr std::uint32_t kClock = 20;
constexpr std::uint32_t kSlotTables = 40;
// Each offset is the one before it plus that part's size: the slot tables end at 40 + 128 = 168,
// and two formation entries of 24 bytes end at 216. A part that changes size moves everything
// after it, and the packed rows and total size constants must follow.
constexpr std::uint32_t kFormation = 168;
constexpr std::uint32_t kReferee = 216;
constexpr std::uint32_t kSweep = 220;
constexpr std::uint32_t kHolder = 224;
constexpr std::uint32_t kPlay = 228;
constexpr std::uint32_t kLogHeader = 232;
constexpr std::uint32_t kMaps = 236;
constexpr std::uint32_t kRatings = 7344;
constexpr std::uint32_t kKick = 7492;
constexpr std::uint32_t kReserved = 7512;

// Position maps inside their 7,108 bytes.
constexpr std::uint32_t kMapsSides = 188;
constexpr std::uint32_t kMapsSideSize = 3456;
// 188 bytes of counters and line-up slots, then two sides of 3,456 bytes, put the two flagged
// counters at 7,100. With their 8 bytes the maps end at 7,108.
constexpr std::uint32_t kMapsFlagged = 7100;

void putFloat(std::uint8_t* p, float v) { gamePutLeFloat(p, v); }

// Writes one grid and moves the caller's pointer past it, so a run of calls lays grids end to end
// with no offsets or tags. The kind decides the length: 48 bytes for 0 and 1, 24 for 2 and 3, and
// the float cells for 4. The stream does not hold the kind, so the reader must ask for the same
// kinds in the same order.
void saveGrid(std::uint8_t*& p, const gameGrid& g, int kind)
{
    if (kind == 4) {
        for (float f : g.floats) {
            putFloat(p, f);
            p += 4;
        }
        return;
    }
    const std::size_t n = kind <= 1 ? 48 : 24;
    std::memcpy(p, g.bytes, n);
    p += n;
}

// Mirror of saveGrid. For kinds 2 and 3 only the first 24 bytes of the grid are replaced; whatever
// the grid holds beyond them is left as it was.
void loadGrid(const std::uint8_t*& p, gameGrid& g, int kind)
{
    if (kind == 4) {
        for (float& f : g.floats) {
            f = gameLeFloat(p);
            p += 4;
        }
        return;
    }
    const std::size_t n = kind <= 1 ? 48 : 24;
    std::memcpy(g.bytes, p, n);
    p += n;
}

void saveMaps(std::uint8_t* d)
{
    const gamePositionMapsRecord& pm = gamePositionMaps();
    gamePutLe32(d + 0, pm.holderFrames[0]);
    gamePutLe32(d + 4, pm.holderFrames[1]);
    // Eighteen counters a side, side 0 first: side 1, slot 2 lands at 8 + 4 * 20 = 88. The 36
    // counters end at 152, where the line-up slots begin.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 18; ++k)
            gamePutLe32(d + 8 + 4 * (18 * s + k), pm.playerHolderFrames[s][k]);
    std::memcpy(d + 152, pm.lineUpSlot, 36);
    std::uint8_t* p = d + kMapsSides;
    for (const auto& side : pm.sides) {
        // A side takes 11 * 96 = 1,056 bytes for the line-up pairs and 18 * 48 = 864 for the squad
        // pairs; the quarter grids fill the remaining 1,536 of its 3,456. Stood and held grids
        // alternate slot by slot, which loadMaps has to repeat exactly.
        for (int k = 0; k < 11; ++k) {
            saveGrid(p, side.stood[k], 0);
            saveGrid(p, side.held[k], 1);
        }
        for (int k = 0; k < 18; ++k) {
            saveGrid(p, side.stoodLong[k], 2);
            saveGrid(p, side.heldLong[k], 3);
        }
        for (const gameGrid& g : side.quarter)
            saveGrid(p, g, 4);
    }
    gamePutLe32(d + kMapsFlagged, pm.flaggedFrames[0]);
    gamePutLe32(d + kMapsFlagged + 4, pm.flaggedFrames[1]);
}

void loadMaps(const std::uint8_t* d)
{
    gamePositionMapsRecord& pm = gamePositionMaps();
    pm.holderFrames[0] = gameLe32(d + 0);
    pm.holderFrames[1] = gameLe32(d + 4);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 18; ++k)
            pm.playerHolderFrames[s][k] = gameLe32(d + 8 + 4 * (18 * s + k));
    std::memcpy(pm.lineUpSlot, d + 152, 36);
    // The pointer is moved only by loadGrid, so one call left out or given another kind would
    // shift every grid after it, on both sides.
    const std::uint8_t* p = d + kMapsSides;
    for (auto& side : pm.sides) {
        for (int k = 0; k < 11; ++k) {
            loadGrid(p, side.stood[k], 0);
            loadGrid(p, side.held[k], 1);
        }
        for (int k = 0; k < 18; ++k) {
            loadGrid(p, side.stoodLong[k], 2);
            loadGrid(p, side.heldLong[k], 3);
        }
        for (gameGrid& g : side.quarter)
            loadGrid(p, g, 4);
    }
    pm.flaggedFrames[0] = gameLe32(d + kMapsFlagged);
    pm.flaggedFrames[1] = gameLe32(d + kMapsFlagged + 4);
}

// The packed rows of the records snapshot, in packed order.
const gameCellLayout& recordLayout()
{
    // Built once, on the first call, and shared by packing and unpacking, so the two directions
    // cannot drift apart. A row reads: packed offset, item count, raw offset, bytes per raw item,
    // conversion. The packed offset grows by 4 for each item whatever its raw width, so the 16
    // flag bytes at 4 end at 68.
    static const gameCellLayout rows = [] {
        gameCellLayout r;
        r.push_back({0, 1, kRegistered, 4, C::BE32});
        r.push_back({4, 16, kModuleFlags, 1, C::B0});
        // Packed order differs from raw order here: the four mark bytes at raw 24 come before the
        // frame count at raw 20.
        r.push_back({68, 4, kClock + 4, 1, C::B0});
        r.push_back({84, 1, kClock, 4, C::BE32});
        r.push_back({88, 12, kClock + 8, 1, C::B0});
        // The 128 bytes of slot tables are split as 86 single bytes, two 16-bit values and 38
        // single bytes, taking 126 slots: 136 + 4 * 126 = 640, the first formation entry.
        r.push_back({136, 86, kSlotTables, 1, C::B0});
        r.push_back({480, 2, kSlotTables + 86, 2, C::H0});
        r.push_back({488, 38, kSlotTables + 90, 1, C::B0});
        for (std::uint32_t s = 0; s < 2; ++s) {
            // A formation entry is 24 raw bytes but 14 packed slots, hence the step of 56. The raw
            // byte at +15, between the 11 line-up bytes and the aligned x, has no row.
            const std::uint32_t p = 640 + 56 * s, n = kFormation + 24 * s;
            r.push_back({p, 1, n, 4, C::BE32});
            r.push_back({p + 4, 11, n + 4, 1, C::B0});
            r.push_back({p + 48, 2, n + 16, 4, C::BE32});
        }
        r.push_back({752, 4, kReferee, 1, C::B0});
        r.push_back({768, 4, kSweep, 1, C::B0});
        r.push_back({784, 4, kHolder, 1, C::B0});
        r.push_back({800, 1, kPlay, 2, C::H0});
        r.push_back({804, 2, kPlay + 2, 1, C::B0});
        r.push_back({812, 2, kLogHeader, 2, C::H0});
        // Position maps.
        r.push_back({820, 38, kMaps, 4, C::BE32});
        r.push_back({972, 36, kMaps + 152, 1, C::B0});
        // Running offsets replace fixed ones for the grids. One side takes 22 * 192 + 36 * 96 +
        // 1,536 = 9,216 packed bytes, so after both sides the packed offset is 1,116 + 18,432 =
        // 19,548, where the flagged counters go.
        std::uint32_t packed = 1116, native = kMaps + kMapsSides;
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 22; ++k) {  // kinds 0 and 1 by line-up slot
                r.push_back({packed, 48, native, 1, C::B0});
                packed += 192, native += 48;
            }
            for (int k = 0; k < 36; ++k) {  // kinds 2 and 3 by squad slot
                r.push_back({packed, 24, native, 1, C::B0});
                packed += 96, native += 24;
            }
            r.push_back({packed, 384, native, 4, C::BE32});  // kind 4 by quarter
            packed += 1536, native += 1536;
        }
        r.push_back({packed, 2, kMaps + kMapsFlagged, 4, C::BE32});
        // Ratings, kick tracker, reserved block.
        r.push_back({19556, 36, kRatings, 4, C::BE32});
        r.push_back({19700, 1, kRatings + 144, 2, C::H0});
        r.push_back({19704, 2, kRatings + 146, 1, C::B0});
        r.push_back({19712, 3, kKick, 4, C::BE32});
        r.push_back({19724, 4, kKick + 12, 1, C::B0});
        r.push_back({19740, 1, kKick + 16, 4, C::BE32});
        // The last row closes the packed form: 19,744 + 4 * 36 = 19,888, which must equal
        // kRecordSnapshotPacked.
        r.push_back({19744, 36, kReserved, 1, C::B0});
        return r;
    }();
    return rows;
}

// A team block: the header's 17 slots, then 18 player records of 20.
const gameCellLayout& teamBlockLayout()
{
    // The header takes 14 + 2 + 1 = 17 slots, so its two raw padding bytes at 30 and 31 have no
    // row. A player record packs all four bytes at +28, padding included, and ends with possession
    // and the rating, which makes 20 slots. The block ends at 68 + 18 * 80 = 1,508.
    static const gameCellLayout rows = [] {
        gameCellLayout r;
        r.push_back({0, 14, 0, 2, C::H0});
        r.push_back({56, 2, 28, 1, C::B0});
        r.push_back({64, 1, 32, 4, C::BE32});
        for (std::uint32_t k = 0; k < 18; ++k) {
            const std::uint32_t p = 68 + 80 * k, n = 36 + 40 * k;
            r.push_back({p, 14, n, 2, C::H0});
            r.push_back({p + 56, 4, n + 28, 1, C::B0});
            r.push_back({p + 72, 2, n + 32, 4, C::BE32});
        }
        return r;
    }();
    return rows;
}

// The array order fixes the raw offsets: penaltyGoals is entry 5 and goes to byte 10. Bytes 30 and
// 31 are not written here and rely on saveBlock having cleared the block.
void saveCounts(std::uint8_t* d, const gameTeamStatsCounts& c)
{
    const std::uint16_t v[14] = {c.periodGoals[0], c.periodGoals[1], c.periodGoals[2], c.periodGoals[3],
                                 c.goals,          c.penaltyGoals,   c.assists,        c.shots,
                                 c.penaltyShots,   c.onTarget,       c.fouls,          c.offsides,
                                 c.cornersNear,    c.cornersFar};
    for (int i = 0; i < 14; ++i)
        gamePutLe16(d + 2 * i, v[i]);
    d[28] = c.yellow;
    d[29] = c.red;
    gamePutLe32(d + 32, c.possession);
}

// Holds pointers to the fields in the order saveCounts lists their values. Changing one list
// without the other would load counts into the wrong fields without any error.
void loadCounts(const std::uint8_t* d, gameTeamStatsCounts& c)
{
    std::uint16_t* v[14] = {&c.periodGoals[0], &c.periodGoals[1], &c.periodGoals[2], &c.periodGoals[3],
                            &c.goals,          &c.penaltyGoals,   &c.assists,        &c.shots,
                            &c.penaltyShots,   &c.onTarget,       &c.fouls,          &c.offsides,
                            &c.cornersNear,    &c.cornersFar};
    for (int i = 0; i < 14; ++i)
        *v[i] = gameLe16(d + 2 * i);
    c.yellow = d[28];
    c.red = d[29];
    c.possession = gameLe32(d + 32);
}

void saveBlock(std::uint8_t* d, const gameTeamStatsBlock& b)
{
    std::memset(d, 0, kTeamStatsBlockSize);
    saveCounts(d, b.header);
    // Player records start after the 36-byte header and are 40 bytes each: the same 36 bytes of
    // counts, then the rating. Player 17 starts at 716 and ends at 756, the block size.
    for (int k = 0; k < 18; ++k) {
        saveCounts(d + 36 + 40 * k, b.players[k]);
        gamePutLeFloat(d + 36 + 40 * k + 36, b.players[k].rating);
    }
}

void loadBlock(const std::uint8_t* d, gameTeamStatsBlock& b)
{
    loadCounts(d, b.header);
    for (int k = 0; k < 18; ++k) {
        loadCounts(d + 36 + 40 * k, b.players[k]);
        b.players[k].rating = gameLeFloat(d + 36 + 40 * k + 36);
    }
}

}  // namespace

// ------------------------------------------------------------ records snapshot

void gameRecordSnapshotSave(std::uint8_t* d)
{
    // Clearing first gives padding and the reserved block a fixed value, so old buffer contents
    // never reach the record. The destination must hold the full kRecordSnapshotSize bytes.
    std::memset(d, 0, kRecordSnapshotSize);
    const gameRecordState& st = gameRecords();
    gamePutLe32(d + kRegistered, st.registered);
    d[kModuleFlags] = st.specialPrev;
    d[kModuleFlags + 1] = st.special;
    gamePutLe32(d + kClock, st.clock.frames);
    std::memcpy(d + kClock + 4, st.clock.last.bytes, 4);
    gamePutLe32(d + kClock + 8, st.clock.next);
    gameTeamSlotTablesImage(d + kSlotTables);
    for (int s = 0; s < 2; ++s) {
        std::uint8_t* f = d + kFormation + 24 * s;
        // The countdown is kept so that both sides go on comparing on their own frames after a
        // load. At 60 frames a second set-up starts side 0 at 299 and side 1 at 300.
        gamePutLe32(f, static_cast<std::uint32_t>(st.formation[s].countdown));
        std::memcpy(f + 4, st.formation[s].lineUp, 11);
        // The centre can be negative; the cast keeps its bits, so −1 is written as 0xFFFFFFFF and
        // the load casts it back.
        gamePutLe32(f + 16, static_cast<std::uint32_t>(st.formation[s].x));
        gamePutLe32(f + 20, static_cast<std::uint32_t>(st.formation[s].z));
    }
    d[kReferee] = st.refereeStopped;
    d[kSweep] = st.sweepSlot;
    // Saved as a whole word because gameHolderCheck replaces only bits 8 to 15 and keeps the
    // others.
    gamePutLe32(d + kHolder, st.holderWord);
    gamePutLe16(d + kPlay, st.play.holdCount);
    d[kPlay + 2] = st.play.holdSide;
    d[kPlay + 3] = st.play.lastType;
    gameEventLogGetHeader(d + kLogHeader);
    saveMaps(d + kMaps);
    const gameRatingsRecord& r = gameRatings();
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 18; ++k)
            gamePutLeFloat(d + kRatings + 4 * (18 * s + k), r.raw[s][k]);
    gamePutLe16(d + kRatings + 144, r.lastStop);
    d[kRatings + 146] = r.zero[0];
    d[kRatings + 147] = r.zero[1];
    gamePutLe32(d + kKick, st.kick.frame);
    gamePutLeFloat(d + kKick + 4, st.kick.x);
    gamePutLeFloat(d + kKick + 8, st.kick.z);
    d[kKick + 12] = st.kick.player;
    d[kKick + 13] = st.kick.kind;
    d[kKick + 14] = st.kick.pending;
    // The tracker keeps entry 0 for "none"; the record writes −1.
    gamePutLe32(d + kKick + 16, st.kick.entry == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.kick.entry));
}

// Reads at fixed offsets with no checks, so the source must be a whole record;
// gameRecordSnapshot::load tests length and log header before calling it. The match pointer and
// match count are not in the record and keep their present values, which gameRecordUpdate compares
// to decide whether to set up again.
void gameRecordSnapshotLoad(const std::uint8_t* d)
{
    gameRecordState& st = gameRecords();
    st.registered = gameLe32(d + kRegistered);
    st.specialPrev = d[kModuleFlags];
    st.special = d[kModuleFlags + 1];
    st.clock.frames = gameLe32(d + kClock);
    std::memcpy(st.clock.last.bytes, d + kClock + 4, 4);
    st.clock.next = gameLe32(d + kClock + 8);
    gameTeamSlotTablesTakeImage(d + kSlotTables, game::Manager::current());
    for (int s = 0; s < 2; ++s) {
        const std::uint8_t* f = d + kFormation + 24 * s;
        st.formation[s].countdown = static_cast<std::int32_t>(gameLe32(f));
        std::memcpy(st.formation[s].lineUp, f + 4, 11);
        st.formation[s].x = static_cast<std::int32_t>(gameLe32(f + 16));
        st.formation[s].z = static_cast<std::int32_t>(gameLe32(f + 20));
    }
    st.refereeStopped = d[kReferee];
    st.sweepSlot = d[kSweep];
    st.holderWord = gameLe32(d + kHolder);
    st.play.holdCount = gameLe16(d + kPlay);
    st.play.holdSide = d[kPlay + 2];
    st.play.lastType = d[kPlay + 3];
    gameEventLogSetHeader(d + kLogHeader);
    loadMaps(d + kMaps);
    gameRatingsRecord& r = gameRatings();
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 18; ++k)
            r.raw[s][k] = gameLeFloat(d + kRatings + 4 * (18 * s + k));
    r.lastStop = gameLe16(d + kRatings + 144);
    r.zero[0] = d[kRatings + 146];
    r.zero[1] = d[kRatings + 147];
    st.kick.frame = gameLe32(d + kKick);
    st.kick.x = gameLeFloat(d + kKick + 4);
    st.kick.z = gameLeFloat(d + kKick + 8);
    st.kick.player = d[kKick + 12];
    st.kick.kind = d[kKick + 13];
    st.kick.pending = d[kKick + 14];
    // Undoes the mapping made on saving: 0xFFFFFFFF becomes entry 0 again, and other values pass
    // through unchanged.
    const std::uint32_t entry = gameLe32(d + kKick + 16);
    st.kick.entry = entry == 0xFFFFFFFFu ? 0 : static_cast<std::int32_t>(entry);
}

void gameRecordSnapshotPack(std::uint8_t* packed, const std::uint8_t* raw)
{
    // Bytes that the cell packing does not write come out as zero and not as leftovers in the
    // caller's buffer.
    std::memset(packed, 0, kRecordSnapshotPacked);
    gamePackCells(recordLayout(), packed, kRecordSnapshotPacked, raw, kRecordSnapshotSize);
}

// The raw buffer is not cleared here. The formation padding at raw 183 and 207 has no row, so it
// does not come from the packed form; gameRecordSnapshotLoad never reads it.
void gameRecordSnapshotUnpack(std::uint8_t* raw, const std::uint8_t* packed)
{
    gameUnpackCells(recordLayout(), raw, kRecordSnapshotSize, packed, kRecordSnapshotPacked);
}

void gameRecordAfterLoad()
{
    game::Manager* m = game::Manager::current();
    // The member slots came with the snapshot; the pitch numbers and the
    // on-pitch marks follow from the current line-ups.
    std::uint8_t tables[128];
    // Taking the image and giving it straight back keeps the member slots and makes the tables
    // work out their derived parts again for the present manager. The buffer matches the 128 bytes
    // the tables have in the record.
    gameTeamSlotTablesImage(tables);
    gameTeamSlotTablesTakeImage(tables, m);
    if (const gameBallTouchList* touches = gameBallTouches())
        gameRefereeLastTouchRebuild(*touches);
    gameEventLogRebuildIndex();
    gameMarkIndexRebuild();
    // Both sides are rebuilt into local blocks before either live block is replaced, so the
    // rebuild of side 1 runs while side 0 still has its old statistics.
    gameTeamStatsBlock fresh[2];
    gameTeamStatsRebuild(&fresh[0], 0);
    gameTeamStatsRebuild(&fresh[1], 1);
    gameTeamStats(0) = fresh[0];
    gameTeamStats(1) = fresh[1];
    // The sides' score words follow the goals just rebuilt: a goal scored
    // after the frame was taken is gone from the score as from the log.
    gameTeamScoreSync();
    gameTeamStatsSnapshotObject().retryId = 0;
    gameZoneRebuild();
}

// A refused record leaves the state untouched, and the caller gets no sign of it. In the log
// header the first 16-bit value is checked against the byte limit and the second against the
// record limit; values equal to the limits are accepted.
void gameRecordSnapshot::load(std::uint32_t n, const std::uint8_t* src)
{
    if (src == nullptr || n != kRecordSnapshotSize)
        return;
    // A log header that claims more records or bytes than the log holds
    // marks a damaged record.
    if (gameLe16(src + kLogHeader + 2) > kEventLogMaxCount || gameLe16(src + kLogHeader) > kEventLogAreaSize)
        return;
    gameRecordSnapshotLoad(src);
}

// ------------------------------------------------------------ team statistics

void gameTeamStatsSnapshotSave(std::uint8_t* d)
{
    saveBlock(d, gameTeamStats(0));
    saveBlock(d + kTeamStatsBlockSize, gameTeamStats(1));
}

void gameTeamStatsSnapshotLoad(const std::uint8_t* src, std::uint32_t n)
{
    if (src == nullptr)
        return;
    std::uint8_t image[kTeamStatsSnapshotSize];
    // The image starts as the present statistics and the source is laid over its front, so loading
    // the whole image is right for any length. With n = 756 side 0 is replaced and side 1 gets its
    // own values back; bytes beyond 1,512 are ignored.
    gameTeamStatsSnapshotSave(image);
    std::memcpy(image, src, n < kTeamStatsSnapshotSize ? n : kTeamStatsSnapshotSize);
    loadBlock(image, gameTeamStats(0));
    loadBlock(image + kTeamStatsBlockSize, gameTeamStats(1));
}

void gameTeamStatsSnapshotPack(std::uint8_t* packed, const std::uint8_t* raw)
{
    std::memset(packed, 0, kTeamStatsSnapshotPacked);
    // Both sides use the same one-block layout, shifted by 1,508 packed and 756 raw bytes for side
    // 1.
    for (std::uint32_t s = 0; s < 2; ++s)
        gamePackCells(teamBlockLayout(), packed + kTeamStatsBlockPacked * s, kTeamStatsBlockPacked,
                      raw + kTeamStatsBlockSize * s, kTeamStatsBlockSize);
}

void gameTeamStatsSnapshotUnpack(std::uint8_t* raw, const std::uint8_t* packed)
{
    for (std::uint32_t s = 0; s < 2; ++s)
        gameUnpackCells(teamBlockLayout(), raw + kTeamStatsBlockSize * s, kTeamStatsBlockSize,
                        packed + kTeamStatsBlockPacked * s, kTeamStatsBlockPacked);
}

gameRecordSnapshot& gameRecordSnapshotObject()
{
    static gameRecordSnapshot object;
    return object;
}

gameTeamStatsSnapshot& gameTeamStatsSnapshotObject()
{
    static gameTeamStatsSnapshot object;
    return object;
}

// The statistics upload's records section.
void gameRecordSnapshotPackTo(std::uint8_t* out)
{
    // The raw record is only a scratch step between the live state and the packed form. The
    // caller's buffer must hold kRecordSnapshotPacked bytes, since packing clears and fills that
    // whole length.
    std::vector<std::uint8_t> raw(kRecordSnapshotSize, 0);
    gameRecordSnapshotSave(raw.data());
    gameRecordSnapshotPack(out, raw.data());
}
