/*
 * Keeps one log of small byte records, packed back to back, beside an index that holds each
 * record's offset, kind and player byte. An append takes the record's length from its kind, copies
 * and indexes it, then tells the listeners; the searches walk the index, not the records. Until a
 * clear or a load fills the length table, appends are dropped. Restoring takes the header and the
 * snapshot first, then an index rebuild, before entries are looked up. Packing and unpacking work
 * on a caller's snapshot buffer and leave the live log alone.
 */
#include "prg/game/gameEventLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "prg/system/utility/sysMath.h"
#include "prg/game/records/gameMatchFeeds.h"

namespace {

// Each use defines a byte array and a view of it. The count comes from sizeof, which equals the
// number of kinds because each element is one byte.
#define KLV_KINDS(name, ...)                                                              \
    const std::uint8_t name##List[] = {__VA_ARGS__};                                   \
    const gameEventKindClass name##Class{name##List, static_cast<int>(sizeof name##List)}

KLV_KINDS(goal, 3, 4, 5);
KLV_KINDS(fault, 7, 6);
KLV_KINDS(kick, 10, 11);
KLV_KINDS(win, 12, 16, 17, 18, 21, 15);
KLV_KINDS(start, 2, 10, 11, 13, 14, 20, 21, 26, 15);
KLV_KINDS(lose, 12, 16, 17, 18, 19, 22, 23, 24, 25);
// The start list followed by the lose list, so a kind added to either belongs here too.
KLV_KINDS(touch, 2, 10, 11, 13, 14, 20, 21, 26, 15, 12, 16, 17, 18, 19, 22, 23, 24, 25);
KLV_KINDS(stop, 3, 4, 5, 6, 7, 8, 9, 28, 34);
// This list also decides which records get player 255 in the index, so changing it changes what
// the player searches see.
KLV_KINDS(team, 0, 1, 9, 25, 30, 31, 32, 34);
KLV_KINDS(mark, 0, 1, 2, 28, 29, 30, 31, 32);
KLV_KINDS(quiet, 0, 1, 27, 29, 30, 31, 32, 34);
// Shares no kind with the touch list, but the two do not cover everything: 27 and 33 are in
// neither.
KLV_KINDS(offBall, 0, 1, 3, 4, 5, 6, 7, 8, 9, 28, 29, 30, 31, 32, 34);
#undef KLV_KINDS

// Record length of each kind in use.
const std::uint8_t kKindLengths[kEventLogLastKind + 1] = {
    4, 4, 4, 8, 8, 8, 4, 8, 8, 4, 8, 8, 4, 4, 4, 8, 4, 4,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 16, 8, 4, 4, 4,
};

// For i below count, index[i] describes the i-th record in area, and dataEnd is the offset just
// past the last one. The length table lives here, not just as a constant, because a snapshot
// carries its own.
struct Store {
    std::uint16_t dataEnd;
    std::uint16_t count;
    gameEventLogIndexEntry index[kEventLogIndexSize];
    std::uint8_t area[kEventLogAreaSize];
    std::uint8_t lengths[kEventLogKinds];
    gameEventSignal signal;
};
Store g_log{};

// In the kinds of the team list byte 1 is not taken as a player, so they get 255, which the
// other-player searches skip.
std::uint8_t entryPlayer(const std::uint8_t* record)
{
    return teamKinds.has(record[0]) ? 255 : record[1];
}

bool valid(gameEventEntry e) { return e >= 0 && e < g_log.count; }

// A null list contains nothing, so an in-set search with one finds no entry, while the not-in-set
// search accepts the very next entry.
bool inSet(std::uint8_t kind, const std::uint8_t* kinds, int n)
{
    if (kinds == nullptr)
        return false;
    for (int i = 0; i < n; ++i)
        if (kinds[i] == kind)
            return true;
    return false;
}

} // namespace

const gameEventKindClass goalKinds = goalClass, faultKinds = faultClass, kickKinds = kickClass,
                         winKinds = winClass, startKinds = startClass, loseKinds = loseClass,
                         touchKinds = touchClass, stopKinds = stopClass, teamKinds = teamClass,
                         markKinds = markClass, quietKinds = quietClass,
                         offBallKinds = offBallClass;

bool gameEventKindClass::has(std::uint8_t kind) const { return inSet(kind, kinds, count); }

void gameEventSignalEmpty(std::int32_t, const void*) {}

// Forgets every registered node. Head points into this same object, so a plain copy of a signal
// would still refer to the original's sentinel.
void gameEventSignal::reset()
{
    sentinel.next = nullptr;
    sentinel.callback = gameEventSignalEmpty;
    head = &sentinel;
}

// A node may be added once between resets: adding one that is already linked points its next back
// at the head and closes a loop that fire would never leave. A null callback is replaced by the
// empty one, so fire can call without a check.
void gameEventSignal::add(gameEventListener* node, gameEventCallback callback)
{
    if (node == nullptr)
        return;
    if (head == nullptr)
        reset();
    node->callback = callback != nullptr ? callback : gameEventSignalEmpty;
    node->next = head;
    head = node;
}

// A node added by a callback goes in front of the walk already under way, so it first runs on the
// next fire.
void gameEventSignal::fire(std::int32_t value, const void* data) const
{
    for (const gameEventListener* n = head; n != nullptr; n = n->next)
        n->callback(value, data);
}

// Scales x from -13465..13465 to 312 columns and z from -8729..8729 to 210 rows, holding positions
// outside to the border cells. The centre (0, 0) gives column 156, row 105 and cell 105 * 312 +
// 156 = 32916. The highest cell, 209 * 312 + 311 = 65519, still fits 16 bits.
std::uint16_t gamePitchCell(float x, float z)
{
    const float c = std::trunc((x + 13465.0f) / 26930.0f * 312.0f);
    const float r = std::trunc((z + 8729.0f) / 17458.0f * 210.0f);
    const int column = static_cast<int>(std::clamp(c, 0.0f, 311.0f));
    const int row = static_cast<int>(std::clamp(r, 0.0f, 209.0f));
    return static_cast<std::uint16_t>(row * 312 + column);
}

// Divides by 311 and 209, one less than the grid size, so the first and last cells land exactly on
// the pitch edges. The way back is therefore approximate: cell 32916, made from (0, 0), returns
// about (43, 42). Either output may be null.
void gamePitchCellPosition(std::uint16_t cell, float* x, float* z)
{
    const int column = cell % 312;
    const int row = cell / 312;
    if (x != nullptr)
        *x = static_cast<float>(column) * 26930.0f / 311.0f - 13465.0f;
    if (z != nullptr)
        *z = static_cast<float>(row) * 17458.0f / 209.0f - 8729.0f;
}

// Only negative y counts as height; zero and above give 0. For y = -1280 the result is 1280 * 255
// / 2560 = 127, rounded down.
std::uint8_t gameHeightByte(float y)
{
    const float h = std::clamp(-y, 0.0f, 2560.0f); // NaN stays out of the cast below
    const int height = h == h ? static_cast<int>(h) : 0;
    return static_cast<std::uint8_t>(height * 255 / 2560);
}

std::uint16_t gameAttackBearing(float x, float z, int side, int period)
{
    // An even period + side gives s = 1, an odd one -1. The extra + 2 and second % 2 keep a
    // negative odd sum at 1 instead of -1. Period 1 with side 0 gives s = -1, so (10, 4) is
    // measured as (-10, 4).
    const int s = 1 - 2 * (((period + side) % 2 + 2) % 2);
    const std::int32_t ix = static_cast<std::int32_t>(x);
    const std::int32_t iz = static_cast<std::int32_t>(z);
    return gameAngleOfVector(s * ix, -s * iz);
}

// Also drops all listeners, so they have to be registered after this call. Zeroing the area
// matters as well: a zero kind byte is what ends the records for a pack.
void gameEventLogClear()
{
    g_log.dataEnd = 0;
    g_log.count = 0;
    std::fill(std::begin(g_log.index), std::end(g_log.index), gameEventLogIndexEntry{});
    std::memset(g_log.area, 0, sizeof g_log.area);
    std::memset(g_log.lengths, 0, sizeof g_log.lengths);
    // Fills kinds 0 to 34 only; the rest keep length 0, which makes an append refuse them.
    std::memcpy(g_log.lengths, kKindLengths, sizeof kKindLengths);
    g_log.signal.reset();
}

int gameEventLogKindLength(std::uint8_t kind)
{
    // A table loaded from a snapshot may hold anything; a record never
    // outgrows the 16-byte buffers the writers fill.
    const int n = kind < kEventLogKinds ? g_log.lengths[kind] : 0;
    return n <= kEventLogRecordMax ? n : 0;
}

// Asks for room for the longest record, whatever comes next. The strict comparison leaves at least
// one byte after the last record, and the count limit leaves one index entry spare.
bool gameEventLogCanAppend()
{
    return g_log.count < kEventLogMaxCount && g_log.dataEnd + kEventLogRecordMax < kEventLogAreaSize;
}

// Silently does nothing when the record is null, the log is full or the kind has no length. The
// record must be readable for the full length of its kind.
void gameEventLogAppend(const std::uint8_t* record)
{
    if (record == nullptr || !gameEventLogCanAppend())
        return;
    // Kind 0 marks the end of the records and a kind not in use has no
    // length: either would leave the area unreadable to a rebuild or a pack.
    const int length = record[0] != 0 ? gameEventLogKindLength(record[0]) : 0;
    if (length == 0)
        return;
    std::memcpy(g_log.area + g_log.dataEnd, record, static_cast<std::size_t>(length));
    gameEventLogIndexEntry& e = g_log.index[g_log.count];
    e.offset = g_log.dataEnd;
    e.kind = record[0];
    e.player = entryPlayer(record);
    ++g_log.count;
    g_log.dataEnd = static_cast<std::uint16_t>(g_log.dataEnd + length);
    // Fired after count and dataEnd have moved, so a listener already finds the new entry as the
    // last one. The data pointer leads into the store's index, not to a copy.
    g_log.signal.fire(0, &e);
}

// The pointer leads into the live area, so a replace, clear or load changes the bytes behind it.
const std::uint8_t* gameEventLogRecord(gameEventEntry entry)
{
    return valid(entry) ? g_log.area + g_log.index[entry].offset : nullptr;
}

// Checks against the whole area, not dataEnd, and does not check that a record starts at the
// offset.
const std::uint8_t* gameEventLogRecordAt(std::uint32_t offset)
{
    return offset < static_cast<std::uint32_t>(kEventLogAreaSize) ? g_log.area + offset : nullptr;
}

const gameEventLogIndexEntry* gameEventLogIndex(gameEventEntry entry)
{
    return valid(entry) ? &g_log.index[entry] : nullptr;
}

gameEventEntry gameEventLogLast() { return g_log.count > 0 ? g_log.count - 1 : kEventLogNone; }

std::int32_t gameEventLogEntryNumber(gameEventEntry entry) { return valid(entry) ? entry : -1; }

// Overwrites in place and fires no signal. The new kind must have the same length as the old,
// since later records follow directly and their offsets stay as they are: with the standard table
// kind 3 can become 7, both 8 bytes, but not 6, which has 4.
void gameEventLogReplace(gameEventEntry entry, const std::uint8_t* record)
{
    if (!valid(entry) || record == nullptr)
        return;
    gameEventLogIndexEntry& e = g_log.index[entry];
    const int length = record[0] != 0 ? gameEventLogKindLength(record[0]) : 0;
    if (length == 0 || length != gameEventLogKindLength(g_log.area[e.offset]))
        return;
    std::memcpy(g_log.area + e.offset, record, static_cast<std::size_t>(length));
    e.kind = record[0];
    // Same rule as an append, so the entry matches what a rebuild would give.
    e.player = entryPlayer(record);
}

void gameEventLogAddListener(gameEventListener* node, gameEventCallback callback)
{
    g_log.signal.add(node, callback);
}

// Searches.

gameEventEntry gameEventLogFindPrevKind(gameEventEntry entry, std::uint8_t kind)
{
    if (!valid(entry))
        return kEventLogNone;
    for (gameEventEntry i = entry - 1; i >= 0; --i)
        if (g_log.index[i].kind == kind)
            return i;
    return kEventLogNone;
}

gameEventEntry gameEventLogFindNextClockMark(gameEventEntry entry)
{
    const std::uint8_t clock = 1;
    return gameEventLogFindNextInSet(entry, &clock, 1);
}

gameEventEntry gameEventLogFindNextInSet(gameEventEntry entry, const std::uint8_t* kinds, int n)
{
    if (!valid(entry))
        return kEventLogNone;
    for (gameEventEntry i = entry + 1; i < g_log.count; ++i)
        if (inSet(g_log.index[i].kind, kinds, n))
            return i;
    return kEventLogNone;
}

gameEventEntry gameEventLogFindPrevInSet(gameEventEntry entry, const std::uint8_t* kinds, int n)
{
    if (!valid(entry))
        return kEventLogNone;
    for (gameEventEntry i = entry - 1; i >= 0; --i)
        if (inSet(g_log.index[i].kind, kinds, n))
            return i;
    return kEventLogNone;
}

gameEventEntry gameEventLogFindNextNotInSet(gameEventEntry entry, const std::uint8_t* kinds, int n)
{
    if (!valid(entry))
        return kEventLogNone;
    for (gameEventEntry i = entry + 1; i < g_log.count; ++i)
        if (!inSet(g_log.index[i].kind, kinds, n))
            return i;
    return kEventLogNone;
}

gameEventEntry gameEventLogFindPrevOtherPlayer(gameEventEntry entry)
{
    if (!valid(entry))
        return kEventLogNone;
    const std::uint8_t own = g_log.index[entry].player;
    for (gameEventEntry i = entry - 1; i >= 1; --i) {
        const std::uint8_t p = g_log.index[i].player;
        if (p != 255 && p != own)
            return i;
    }
    return kEventLogNone;
}

// Entries without a player are passed over. If the start entry itself has 255, the next entry with
// any player is the hit.
gameEventEntry gameEventLogFindNextOtherPlayer(gameEventEntry entry)
{
    if (!valid(entry))
        return kEventLogNone;
    const std::uint8_t own = g_log.index[entry].player;
    for (gameEventEntry i = entry + 1; i < g_log.count; ++i) {
        const std::uint8_t p = g_log.index[i].player;
        if (p != 255 && p != own)
            return i;
    }
    return kEventLogNone;
}

// Steps back over the player's run that includes the start entry, if there is one, then over
// everything else, and returns the last entry of his earlier run. With players 5, 5, 7, 5,
// starting at entry 3 for player 5, it passes 3, then 2, and returns 1. An entry with 255 also
// breaks a run.
gameEventEntry gameEventLogFindPrevPlayerRun(gameEventEntry entry, std::uint8_t player)
{
    if (!valid(entry))
        return kEventLogNone;
    gameEventEntry i = entry;
    while (i >= 0 && g_log.index[i].player == player)
        --i;
    while (i >= 0 && g_log.index[i].player != player)
        --i;
    return i >= 0 ? i : kEventLogNone;
}

// Predicate scans. Bounds past the log are held to it.

gameEventEntry gameEventLogFindNextIf(gameEventEntry from, gameEventEntry to, gameEventPredicate pred)
{
    return gameEventLogFindNthIf(from, to, pred, 1);
}

// Both ends are included, unlike the forward scans, which stop before their upper bound. In an
// empty log the start is held to -1 and the loop does not run.
gameEventEntry gameEventLogFindPrevIf(gameEventEntry from, gameEventEntry low, gameEventPredicate pred)
{
    if (from == kEventLogNone || low == kEventLogNone || pred == nullptr)
        return kEventLogNone;
    for (gameEventEntry i = std::min<gameEventEntry>(from, g_log.count - 1); i >= std::max(low, 0); --i)
        if (pred(i))
            return i;
    return kEventLogNone;
}

// Scans from, included, up to but not including to. A bound of -1 means none and ends the search,
// while lower values are held to 0.
gameEventEntry gameEventLogFindNthIf(gameEventEntry from, gameEventEntry to, gameEventPredicate pred, int n)
{
    if (from == kEventLogNone || to == kEventLogNone || pred == nullptr || n < 1)
        return kEventLogNone;
    const gameEventEntry end = std::min<gameEventEntry>(to, g_log.count);
    // The && lets n drop only on a hit: with n = 2 and hits at entries 4 and 9, the answer is 9.
    for (gameEventEntry i = std::max(from, 0); i < end; ++i)
        if (pred(i) && --n == 0)
            return i;
    return kEventLogNone;
}

int gameEventLogCountIf(gameEventEntry from, gameEventEntry to, gameEventPredicate pred)
{
    if (from == kEventLogNone || to == kEventLogNone || pred == nullptr)
        return 0;
    int hits = 0;
    const gameEventEntry end = std::min<gameEventEntry>(to, g_log.count);
    for (gameEventEntry i = std::max(from, 0); i < end; ++i)
        if (pred(i))
            ++hits;
    return hits;
}

// Snapshots.

void gameEventLogGetHeader(std::uint8_t out[4])
{
    out[0] = static_cast<std::uint8_t>(g_log.dataEnd & 0xff);
    out[1] = static_cast<std::uint8_t>(g_log.dataEnd >> 8);
    out[2] = static_cast<std::uint8_t>(g_log.count & 0xff);
    out[3] = static_cast<std::uint8_t>(g_log.count >> 8);
}

// Stores both numbers unchecked. The index rebuild holds them to what the area contains, so it has
// to run before entries are used.
void gameEventLogSetHeader(const std::uint8_t in[4])
{
    g_log.dataEnd = static_cast<std::uint16_t>(in[0] | in[1] << 8);
    g_log.count = static_cast<std::uint16_t>(in[2] | in[3] << 8);
}

// Copies the whole area, used or not, so the buffer needs the full snapshot size. The count and
// data end are not included and must be taken with the header. The returned pointer is just past
// the snapshot, ready for further data.
std::uint8_t* gameEventLogSave(std::uint8_t* buffer)
{
    std::memcpy(buffer, g_log.lengths, kEventLogKinds);
    std::memcpy(buffer + kEventLogKinds, g_log.area, kEventLogAreaSize);
    return buffer + gameEventLogSnapshotSize;
}

// Replaces the length table along with the records, so the rebuild measures them by the table they
// were saved with. The index still describes the old area until then.
const std::uint8_t* gameEventLogLoad(const std::uint8_t* buffer)
{
    std::memcpy(g_log.lengths, buffer, kEventLogKinds);
    std::memcpy(g_log.area, buffer + kEventLogKinds, kEventLogAreaSize);
    return buffer + gameEventLogSnapshotSize;
}

// Finds each record from the length of the one before: kinds 2, 3 and 1, with lengths 4, 8 and 4,
// get offsets 0, 4 and 12 and a data end of 16.
void gameEventLogRebuildIndex()
{
    // The header came from a snapshot: a count or record that runs past the
    // store ends the walk, and the header is set to what was really found.
    const int wanted = std::min<int>(g_log.count, kEventLogMaxCount);
    int offset = 0;
    int i = 0;
    for (; i < wanted; ++i) {
        const std::uint8_t* r = g_log.area + offset;
        const int length = r[0] != 0 ? gameEventLogKindLength(r[0]) : 0;
        if (length == 0 || offset + length > kEventLogAreaSize)
            break;
        g_log.index[i].offset = static_cast<std::uint16_t>(offset);
        g_log.index[i].kind = r[0];
        g_log.index[i].player = entryPlayer(r);
        offset += length;
    }
    g_log.count = static_cast<std::uint16_t>(i);
    g_log.dataEnd = static_cast<std::uint16_t>(offset);
    for (; i < kEventLogIndexSize; ++i) {
        g_log.index[i].offset = 0;
        g_log.index[i].kind = 0;
    }
}

namespace {

// Slot shapes of a record: the byte offsets of its values in order, each with
// its width (1, 2 = cell, 4 = role word).
struct Field {
    std::uint8_t at;
    std::uint8_t width;
};
// Extent can be less than the record's length. Bytes outside the fields are not packed and come
// back as zero.
struct Shape {
    Field fields[14];
    int n;
    int extent; // record bytes the shape covers
};

const Shape kShape4Bytes{{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 4, 4};
const Shape kShape3Bytes{{{0, 1}, {1, 1}, {2, 1}}, 3, 3};
const Shape kShapeGoal{{{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}}, 5, 6};
const Shape kShapeCell{{{0, 1}, {1, 1}, {2, 2}}, 3, 4};
const Shape kShapeKick{{{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}, 7, 8};
const Shape kShapeFormation{{{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1},
                             {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}},
                            14, 15};
const Shape kShapeRoles{{{0, 1}, {1, 1}, {2, 2}, {4, 4}}, 4, 8};

// Null for kind 0 and for kinds above the last one in use, which is how a pack finds the end of
// the records. Kinds in use without a case of their own share the two-byte-and-cell shape.
const Shape* shapeOf(std::uint8_t kind)
{
    switch (kind) {
    case 1: case 28: return &kShape4Bytes;
    case 2: case 29: return &kShape3Bytes;
    case 3: case 4: case 5: case 7: case 8: case 15: return &kShapeGoal;
    case 10: case 11: return &kShapeKick;
    case 30: return &kShapeFormation;
    case 31: return &kShapeRoles;
    default: return kind >= 1 && kind <= kEventLogLastKind ? &kShapeCell : nullptr;
    }
}

// Same limits as the live length lookup, but on the snapshot's own table.
int lengthIn(const std::uint8_t* table, std::uint8_t kind)
{
    const int n = kind < kEventLogKinds ? table[kind] : 0;
    return n <= kEventLogRecordMax ? n : 0;
}

std::uint32_t readLe(const std::uint8_t* p, int width)
{
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

void writeLe(std::uint8_t* p, int width, std::uint32_t v)
{
    for (int i = 0; i < width; ++i, v >>= 8)
        p[i] = static_cast<std::uint8_t>(v & 0xff);
}

// A byte sits in the slot's first byte, wider values fill it high byte first.
void putSlot(std::uint8_t* slot, int width, std::uint32_t v)
{
    // Clears the slot first, so bytes after a narrow value are zero. Cell 32916 is 0x8094: its
    // record bytes 94 80 become the slot 80 94 00 00.
    std::memset(slot, 0, 4);
    for (int i = 0; i < width; ++i)
        slot[i] = static_cast<std::uint8_t>(v >> (8 * (width - 1 - i)));
}

// Reads only the leading width bytes, so the width must match the one used to fill the slot.
std::uint32_t getSlot(const std::uint8_t* slot, int width)
{
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v = v << 8 | slot[i];
    return v;
}

} // namespace

// The length table comes first, 128 slots or 512 bytes, and then the fields of each record; a kind
// 3 record takes 5 slots, 20 bytes.
std::size_t gameEventLogPack(const std::uint8_t* snapshot, std::uint8_t* out)
{
    const std::uint8_t* table = snapshot;
    const std::uint8_t* area = snapshot + kEventLogKinds;
    std::size_t used = 0;
    for (int k = 0; k < kEventLogKinds; ++k, used += 4)
        putSlot(out + used, 1, table[k]);
    int offset = 0;
    while (offset < kEventLogAreaSize) {
        const std::uint8_t* r = area + offset;
        const Shape* shape = shapeOf(r[0]);
        const int length = lengthIn(table, r[0]);
        // The shape follows from the kind but the length from the table, so the two can disagree;
        // the larger one must fit in the area.
        if (shape == nullptr || length == 0 || offset + std::max(length, shape->extent) > kEventLogAreaSize)
            break;
        // A snapshot that the append limits never allow could outgrow the
        // form; it is cut at the last whole record.
        if (used + 4u * static_cast<std::size_t>(shape->n) > gameEventLogPackedSize)
            break;
        for (int f = 0; f < shape->n; ++f, used += 4)
            putSlot(out + used, shape->fields[f].width, readLe(r + shape->fields[f].at, shape->fields[f].width));
        offset += length;
    }
    return used;
}

// On false the snapshot is not restored: it holds zeros plus whatever was unpacked up to that
// point.
bool gameEventLogUnpack(std::uint8_t* snapshot, const std::uint8_t* in, std::size_t size)
{
    std::memset(snapshot, 0, gameEventLogSnapshotSize);
    if (size < 4u * kEventLogKinds)
        return false;
    std::size_t at = 0;
    for (int k = 0; k < kEventLogKinds; ++k, at += 4)
        snapshot[k] = in[at];
    std::uint8_t* area = snapshot + kEventLogKinds;
    int offset = 0;
    while (at + 4 <= size) {
        const std::uint8_t kind = in[at];
        // A byte value sits first in its slot, so this reads the kind directly. The zero fill
        // after a pack's last record ends the loop here.
        if (kind == 0 || kind > kEventLogLastKind)
            return true;
        const Shape* shape = shapeOf(kind);
        const int length = lengthIn(snapshot, kind);
        if (length == 0 || offset + std::max(length, shape->extent) > kEventLogAreaSize)
            return false;
        if (at + 4u * static_cast<std::size_t>(shape->n) > size)
            return false;
        std::uint8_t* r = area + offset;
        for (int f = 0; f < shape->n; ++f, at += 4)
            writeLe(r + shape->fields[f].at, shape->fields[f].width, getSlot(in + at, shape->fields[f].width));
        offset += length;
    }
    return at == size; // a form that fills its buffer ends with it
}

void gameEventLogStep(game::Manager* m)
{
    // The listeners hear of the minutes and the touches of this step before
    // the records' checks take the touch list's news away.
    gameClockFeedStep(m);
    gameTouchFeedStep(m);
    gameRecordUpdate(m);
}
