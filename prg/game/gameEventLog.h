#pragma once
// The match event log: the written account of one match. Every goal, shot,
// pass, foul, substitution, formation change, ball contact and clock mark is
// appended as a small fixed-layout record, in the order it happened. There is
// exactly one log in the program; it is only cleared when the match records
// are set up, and it outlives the match so the statistics upload can read it.
#include <cstddef>
#include <cstdint>

namespace game {
class Manager;
}

// A listener list that record sources fire (value, data) on. Nodes belong to
// whoever registers them (static storage) and are pushed at the head, so the
// listeners run in the reverse order of registration and the sentinel's empty
// callback runs last.
using gameEventCallback = void (*)(std::int32_t value, const void* data);
struct gameEventListener {
    gameEventListener* next = nullptr;
    gameEventCallback callback = nullptr;
};
struct gameEventSignal {
    gameEventListener sentinel;
    gameEventListener* head = nullptr;

    void reset();
    void add(gameEventListener* node, gameEventCallback callback);
    void fire(std::int32_t value, const void* data) const;
};
void gameEventSignalEmpty(std::int32_t value, const void* data);

// An entry is addressed by its position in the index; -1 is none.
using gameEventEntry = std::int32_t;
constexpr gameEventEntry kEventLogNone = -1;

struct gameEventLogIndexEntry {
    std::uint16_t offset = 0;
    std::uint8_t kind = 0;
    std::uint8_t player = 0; // 255 none
};

constexpr int kEventLogIndexSize = 5000;
constexpr int kEventLogMaxCount = 4999;
constexpr int kEventLogAreaSize = 25600;
constexpr int kEventLogKinds = 128;   // length table bytes
constexpr int kEventLogLastKind = 34; // kinds 0..34 are in use
constexpr int kEventLogRecordMax = 16;
constexpr std::size_t gameEventLogSnapshotSize = kEventLogKinds + kEventLogAreaSize; // 25,728
constexpr std::size_t gameEventLogPackedSize = 102400;

// Fixed kind lists shared by the writers, searches and statistics.
struct gameEventKindClass {
    const std::uint8_t* kinds;
    int count;
    bool has(std::uint8_t kind) const;
};
extern const gameEventKindClass goalKinds, faultKinds, kickKinds, winKinds, startKinds,
    loseKinds, touchKinds, stopKinds, teamKinds, markKinds, quietKinds, offBallKinds;

// Player byte: bits 0-4 the player's index in his side's team, bit 5 the
// side; 255 none. Not the match's actor id.
constexpr std::uint8_t gameEventPlayerByte(int side, int number)
{
    return static_cast<std::uint8_t>(((side & 1) << 5) | (number & 31));
}

// Pitch positions as cells of a 312 x 210 grid, and back.
std::uint16_t gamePitchCell(float x, float z);
void gamePitchCellPosition(std::uint16_t cell, float* x, float* z);
// The height -y, clamped to 0..2560, scaled to a byte.
std::uint8_t gameHeightByte(float y);
// The 16-bit angle of (s x, -s z) with s = +1 or -1 by period and side, so
// the bearing is the same for a side attacking either goal.
std::uint16_t gameAttackBearing(float x, float z, int side, int period);

// The store.
void gameEventLogClear();
void gameEventLogAppend(const std::uint8_t* record);
bool gameEventLogCanAppend();
int gameEventLogKindLength(std::uint8_t kind); // 0 for a kind not in use
const std::uint8_t* gameEventLogRecord(gameEventEntry entry);
const std::uint8_t* gameEventLogRecordAt(std::uint32_t offset);
const gameEventLogIndexEntry* gameEventLogIndex(gameEventEntry entry);
gameEventEntry gameEventLogLast();
std::int32_t gameEventLogEntryNumber(gameEventEntry entry);
void gameEventLogReplace(gameEventEntry entry, const std::uint8_t* record);
void gameEventLogAddListener(gameEventListener* node, gameEventCallback callback);

// Searches over the index; the start entry itself is never a hit.
gameEventEntry gameEventLogFindPrevKind(gameEventEntry entry, std::uint8_t kind);
gameEventEntry gameEventLogFindNextClockMark(gameEventEntry entry);
gameEventEntry gameEventLogFindNextInSet(gameEventEntry entry, const std::uint8_t* kinds, int n);
gameEventEntry gameEventLogFindPrevInSet(gameEventEntry entry, const std::uint8_t* kinds, int n);
gameEventEntry gameEventLogFindNextNotInSet(gameEventEntry entry, const std::uint8_t* kinds, int n);
gameEventEntry gameEventLogFindPrevOtherPlayer(gameEventEntry entry);
gameEventEntry gameEventLogFindNextOtherPlayer(gameEventEntry entry);
gameEventEntry gameEventLogFindPrevPlayerRun(gameEventEntry entry, std::uint8_t player);

// Predicate scans.
using gameEventPredicate = bool (*)(gameEventEntry entry);
gameEventEntry gameEventLogFindNextIf(gameEventEntry from, gameEventEntry to, gameEventPredicate pred);
gameEventEntry gameEventLogFindPrevIf(gameEventEntry from, gameEventEntry low, gameEventPredicate pred);
gameEventEntry gameEventLogFindNthIf(gameEventEntry from, gameEventEntry to, gameEventPredicate pred, int n);
int gameEventLogCountIf(gameEventEntry from, gameEventEntry to, gameEventPredicate pred);

// Snapshots for the retry recorder and the upload. The header is data end
// then count, each 16-bit little-endian. A snapshot is the length table and
// the record area; the index is never saved and is rebuilt after a load.
void gameEventLogGetHeader(std::uint8_t out[4]);
void gameEventLogSetHeader(const std::uint8_t in[4]);
std::uint8_t* gameEventLogSave(std::uint8_t* buffer);
const std::uint8_t* gameEventLogLoad(const std::uint8_t* buffer);
void gameEventLogRebuildIndex();
// The slot form: every value in its own big-endian 32-bit slot. `out` must be
// zero-filled and gameEventLogPackedSize bytes long; answers the bytes used.
std::size_t gameEventLogPack(const std::uint8_t* snapshot, std::uint8_t* out);
// Answers false when the form runs past `size` or its records do not fit.
bool gameEventLogUnpack(std::uint8_t* snapshot, const std::uint8_t* in, std::size_t size);

// The match frame's step of the records.
void gameEventLogStep(game::Manager* m);
// The per-frame poll of the event sources that feed the log.
void gameRecordUpdate(game::Manager* m);
