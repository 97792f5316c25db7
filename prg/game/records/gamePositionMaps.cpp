// Position maps and zone statistics.
#include "prg/game/records/gamePositionMaps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {
gamePositionMapsRecord g_maps;
gameZoneStatsRecord g_zones;

constexpr float kCellW = 26930.0f / 8.0f;  // 3366.25
constexpr float kCellH = 17458.0f / 6.0f;  // 2909.6667

int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Cells are numbered column * 6 + row, and two neighbouring rows share a byte. Cell 9 is column 1,
// row 3: byte (6 + 2) / 2 = 4, low half; cell 8 is the high half of the same byte.
std::uint8_t nibble(const gameGrid& g, int cell)
{
    const int c = cell / 6, r = cell % 6;
    const std::uint8_t b = g.bytes[(c * 6 + (r & ~1)) / 2];
    return (r & 1) == 0 ? std::uint8_t(b >> 4) : std::uint8_t(b & 15);
}
void setNibble(gameGrid& g, int cell, int v)
{
    const int c = cell / 6, r = cell % 6;
    std::uint8_t& b = g.bytes[(c * 6 + (r & ~1)) / 2];
    // Clamped before packing: 16 would otherwise spill into the other row's half or wrap to 0, so
    // a full cell stays at 15.
    v = clampi(v, 0, 15);
    b = (r & 1) == 0 ? std::uint8_t((b & 0x0F) | (v << 4)) : std::uint8_t((b & 0xF0) | v);
}
}  // namespace

// Maps x from -13465..13465 to 0..7. The centre x = 0 gives column 4; the far edge gives 8 and is
// clamped to 7, as are positions off the pitch.
int gameGridColumn(float x) { return clampi(int((x + 13465.0f) / 26930.0f * 8.0f), 0, 7); }
int gameGridRow(float z) { return clampi(int((z + 8729.0f) / 17458.0f * 6.0f), 0, 5); }

void gameGridAdd(gameGrid& g, int kind, float x, float z)
{
    const int cell = gameGridColumn(x) * 6 + gameGridRow(z);
    if (kind == 0 || kind == 1) {
        if (g.bytes[cell] < 255)
            ++g.bytes[cell];
    } else if (kind == 2 || kind == 3) {
        setNibble(g, cell, nibble(g, cell) + 1);
    } else if (kind == 4) {
        // One sample adds 1 in all, spread over the 3 x 3 neighbourhood by
        // inverse distance; weights beyond the edge land on the edge cells.
        const int c = gameGridColumn(x), r = gameGridRow(z);
        float w[9];
        float sum = 0.0f;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                // Centre of the neighbour cell, taken before clamping, so at an edge it can lie
                // outside the pitch and still gets its own distance.
                const float cx = -13465.0f + (float(c + i) + 0.5f) * 3366.25f;
                const float cz = -8729.0f + (float(r + j) + 0.5f) * 2909.6667f;
                const float d = std::sqrt((x - cx) * (x - cx) + (z - cz) * (z - cz));
                // The 0.05 keeps the weight finite when the sample lies exactly on a cell centre.
                w[(i + 1) * 3 + (j + 1)] = 1.0f / (d + 0.05f);
                sum += w[(i + 1) * 3 + (j + 1)];
            }
        // Dividing by the sum makes the nine shares total 1. In corner cell 0 the four neighbours
        // with i and j of -1 or 0 all clamp to cell 0 and add up there.
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                g.floats[clampi(c + i, 0, 7) * 6 + clampi(r + j, 0, 5)] += w[(i + 1) * 3 + (j + 1)] / sum;
    }
}

// Integer kinds drop the fraction of v and saturate at 255 or 15, so a caller that wants rounding
// must round first. Floats only have negatives raised to 0.
void gameGridSet(gameGrid& g, int kind, int cell, float v)
{
    if (cell < 0 || cell >= 48)
        return;
    if (kind == 0 || kind == 1)
        g.bytes[cell] = std::uint8_t(clampi(int(v), 0, 255));
    else if (kind == 2 || kind == 3)
        setNibble(g, cell, int(v));
    else if (kind == 4)
        g.floats[cell] = std::max(v, 0.0f);
}

float gameGridGet(const gameGrid& g, int kind, int cell)
{
    if (cell < 0 || cell >= 48)
        return 0.0f;
    if (kind == 0 || kind == 1)
        return g.bytes[cell];
    if (kind == 2 || kind == 3)
        return nibble(g, cell);
    return kind == 4 ? g.floats[cell] : 0.0f;
}

float gameGridSum(const gameGrid& g, int kind)
{
    float s = 0.0f;
    for (int c = 0; c < 48; ++c)
        s += gameGridGet(g, kind, c);
    return s;
}

float gameGridMax(const gameGrid& g, int kind)
{
    float m = 0.0f;
    for (int c = 0; c < 48; ++c)
        m = std::max(m, gameGridGet(g, kind, c));
    return m;
}

void gameGridClear(gameGrid& g, int kind)
{
    if (kind == 4)
        std::memset(g.floats, 0, sizeof g.floats);
    else
        std::memset(g.bytes, 0, sizeof g.bytes);
}

gamePositionMapsRecord& gamePositionMaps() { return g_maps; }

void gamePositionMapsReset()
{
    // Squad slots 0-10 start in the line-up slot of the same number; 255 marks a squad slot that
    // holds none. The zone record goes back to log entry 0 with it.
    g_maps = gamePositionMapsRecord{};
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 18; ++k)
            g_maps.lineUpSlot[s][k] = k < 11 ? std::uint8_t(k) : 255;
    g_zones = gameZoneStatsRecord{};
}

namespace {
// Finds the grid a kind is kept in: 0 and 1 go through the line-up slot, 2 and 3 use the squad
// slot directly, 4 uses only the quarter. Callers must have checked side and slot, as they index
// the arrays unchecked. Null means the player holds no line-up slot, or the quarter or kind has no
// grid.
gameGrid* gridOf(int kind, int side, int slot, int quarter)
{
    gamePositionMapsRecord::Side& s = g_maps.sides[side];
    switch (kind) {
    case 0:
    case 1: {
        const std::uint8_t l = g_maps.lineUpSlot[side][slot];
        if (l > 10)
            return nullptr;
        return kind == 0 ? &s.stood[l] : &s.held[l];
    }
    case 2: return &s.stoodLong[slot];
    case 3: return &s.heldLong[slot];
    case 4: return quarter < 8 ? &s.quarter[quarter] : nullptr;
    default: return nullptr;
    }
}
}  // namespace

bool gamePositionMapsAccumulate(const gamePositionSample& s)
{
    if ((s.type != 0 && s.type != 1 && s.type != 4) || s.quarter >= 8 || s.side < 0 || s.side > 1 ||
        s.number < 0 || s.number >= 32 || s.slot < 0 || s.slot >= 18)
        return false;
    gameGrid* g = gridOf(s.type, s.side, s.slot, s.quarter);
    // A direction of -1 turns the position half a turn about the centre spot, so samples from both
    // directions of play land on one common map.
    if (g != nullptr)
        gameGridAdd(*g, s.type, float(s.direction) * s.x, float(s.direction) * s.z);
    // The frame counters run even when no grid was found, so a holder without a line-up slot is
    // still counted.
    if (s.type == 1)
        ++g_maps.playerHolderFrames[s.side][s.slot];
    else if (s.type == 4) {
        ++g_maps.holderFrames[s.side];
        if (s.flag != 0)
            ++g_maps.flaggedFrames[s.side];
    }
    return true;
}

void gamePositionMapsFold(int destKind, int srcKind, int quarter, int side, int number)
{
    if (side < 0 || side > 1 || quarter < 0)
        return;
    const std::uint8_t slot = gameTeamMemberSlot(side, number);
    if (slot >= 18)
        return;
    // The destination and source may be indexed differently: for kinds 2 and 0 the squad slot owns
    // the long map, while the line-up slot owns the short one.
    gameGrid* d = gridOf(destKind, side, slot, 0);
    gameGrid* s = gridOf(srcKind, side, slot, 0);
    if (d == nullptr || s == nullptr)
        return;
    const float q = float(quarter);
    for (int c = 0; c < 48; ++c) {
        // Running mean in which the long map stands for `quarter` earlier folds and the source for
        // one more. With quarter 2, an old value of 6 and a new one of 9 give 6 * 2 / 3 + 9 / 3 =
        // 7.
        const float v = gameGridGet(*d, destKind, c) * q / (q + 1.0f) + gameGridGet(*s, srcKind, c) / (q + 1.0f);
        float r = std::round(v);
        // A mean between 0 and 1 is kept as 1, so that a cell visited only a little does not round
        // away: 1 in the source at quarter 7 gives 0.125, stored as 1.
        if (v > 0.0f && v < 1.0f)
            r = 1.0f;
        gameGridSet(*d, destKind, c, r);
    }
    // Emptied so that the same samples are not folded twice and the next stretch starts from zero.
    gameGridClear(*s, srcKind);
}

void gamePositionMapsSwap(int side, int oldNumber, int newNumber)
{
    if (side < 0 || side > 1)
        return;
    const std::uint8_t a = gameTeamMemberSlot(side, oldNumber), b = gameTeamMemberSlot(side, newNumber);
    if (a >= 18 || b >= 18)
        return;
    // The newcomer takes over the line-up slot and with it the short grids. If squad slot 14
    // replaces 9, slot 14 now points to line-up slot 9 and slot 9 holds 255. Fold the old player
    // first: afterwards gridOf finds no short grid for him.
    g_maps.lineUpSlot[side][b] = g_maps.lineUpSlot[side][a];
    g_maps.lineUpSlot[side][a] = 255;
}

// ------------------------------------------------------------ zones

gameZoneStatsRecord& gameZoneStats() { return g_zones; }

void gameZoneReadTravel(int side, std::int32_t out[48])
{
    for (int c = 0; c < 48; ++c)
        out[c] = static_cast<std::int32_t>(g_zones.travel[side & 1][c]);
}

void gameZoneReadWins(int side, std::int32_t out[48])
{
    for (int c = 0; c < 48; ++c)
        out[c] = g_zones.wins[side & 1][c];
}

namespace {
void entryPosition(gameEventEntry e, int side, float* x, float* z)
{
    const std::uint8_t* r = gameEventLogRecord(e);
    // The cell is stored low byte first in bytes 2 and 3; an entry without a record falls back to
    // cell 0.
    const std::uint16_t cell = r != nullptr ? std::uint16_t(r[2] | (r[3] << 8)) : 0;
    gameStatsCellPosition(cell, x, z);
    const float s = float(gameSideSign(e, side));
    *x *= s;
    *z *= s;
}
// Distance from a point to a segment.
float segmentDistance(float px, float pz, float ax, float az, float bx, float bz)
{
    const float dx = bx - ax, dz = bz - az;
    const float len2 = dx * dx + dz * dz;
    // Projects the point on the line and clamps to the two ends. A segment of no length takes t =
    // 0, which avoids a division by zero and measures to its single point.
    float t = len2 > 0.0f ? ((px - ax) * dx + (pz - az) * dz) / len2 : 0.0f;
    t = std::min(std::max(t, 0.0f), 1.0f);
    const float qx = ax + t * dx - px, qz = az + t * dz - pz;
    return std::sqrt(qx * qx + qz * qz);
}
void addSegment(float grid[48], float ax, float az, float bx, float bz)
{
    const float minX = std::min(ax, bx), maxX = std::max(ax, bx);
    const float minZ = std::min(az, bz), maxZ = std::max(az, bz);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 6; ++r) {
            const float x0 = -13465.0f + float(c) * kCellW, z0 = -8729.0f + float(r) * kCellH;
            // Only cells that touch the segment's bounding box can gain weight, even if another
            // centre lies within the outer distance.
            if (x0 > maxX || x0 + kCellW < minX || z0 > maxZ || z0 + kCellH < minZ)
                continue;
            const float B = segmentDistance(x0 + kCellW / 2.0f, z0 + kCellH / 2.0f, ax, az, bx, bz);
            float w;
            if (B < 504.9375f)
                w = 1.0f;
            else if (B > 2524.6875f)
                w = 0.0f;
            else
                w = (2524.6875f / B - 1.0f) * 0.25f;
            grid[c * 6 + r] += w;
        }
}
}  // namespace

namespace {
void zoneUpdateTo(std::uint8_t mark, gameEventEntry end)
{
    // Bit 7 is left out, so only the minute decides: 6 and 0x86 both run, 7 does not. Skipped
    // marks leave `next` alone, and their entries wait for the next run.
    if ((mark & 127) % 3 != 0)
        return;
    // Minute 0 starts the statistics afresh, with `next` back at the start of the log.
    if ((mark & 127) == 0)
        g_zones = gameZoneStatsRecord{};
    for (int t = 0; t < 2; ++t) {
        float travel[48] = {};
        int wins[48] = {};
        // Ball-winning counts: the changes of possession to the side.
        std::vector<char> change(std::size_t(std::max(end - g_zones.next, 0)), 0);
        for (int n = 1;; ++n) {
            const gameEventEntry e = gameStatsFindTeamNth(t, g_zones.next, 29, end, n);
            if (e == kEventLogNone)
                break;
            // Flagged before the kind check below, so an entry that is not counted as a win still
            // opens a possession in the travel pass.
            change[std::size_t(e - g_zones.next)] = 1;
            const gameEventLogIndexEntry* i = gameEventLogIndex(e);
            if (i == nullptr || markKinds.has(i->kind))
                continue;
            float x, z;
            entryPosition(e, t, &x, &z);
            int& w = wins[gameGridColumn(x) * 6 + gameGridRow(z)];
            if (w < 255)
                ++w;
        }
        // Ball travel over the side's possessions.
        bool holding = false;
        gameEventEntry lastTouch = kEventLogNone;
        for (gameEventEntry e = g_zones.next; e < end; ++e) {
            const gameEventLogIndexEntry* i = gameEventLogIndex(e);
            if (i == nullptr)
                break;
            // Tested before the stop and touch kinds, so a change always opens a possession, and
            // its own position is the start of the first segment.
            if (change[std::size_t(e - g_zones.next)]) {
                holding = true;
                lastTouch = e;
                continue;
            }
            if (stopKinds.has(i->kind)) {
                holding = false;
                lastTouch = kEventLogNone;
                continue;
            }
            if (!holding || !touchKinds.has(i->kind) || i->player == 255)
                continue;
            // Bit 5 of the player byte is the side. A touch by the other side ends the possession,
            // and travel resumes only at this side's next change.
            if (((i->player >> 5) & 1) != t) {
                holding = false;
                lastTouch = kEventLogNone;
                continue;
            }
            if (lastTouch != kEventLogNone) {
                float ax, az, bx, bz;
                entryPosition(lastTouch, t, &ax, &az);
                entryPosition(e, t, &bx, &bz);
                addSegment(travel, ax, az, bx, bz);
            }
            lastTouch = e;
        }
        for (int c = 0; c < 48; ++c) {
            g_zones.travel[t][c] += travel[c];
            // Summed as int before the limit, since a byte would wrap: 250 + 9 is stored as 255,
            // not 3.
            g_zones.wins[t][c] = std::uint8_t(std::min(int(g_zones.wins[t][c]) + wins[c], 255));
        }
    }
    // Moved only after both sides have read the same entries. Possession is not carried over: the
    // next run counts no travel until it meets a change.
    g_zones.next = end;
    gameStatsWriteZones(g_zones.travel, g_zones.wins);
}
}  // namespace

void gameZoneUpdate(std::uint8_t mark) { zoneUpdateTo(mark, gameStatsLogEnd()); }

void gameZoneRebuild()
{
    // One pass over the whole log at the present minute would count other
    // changes of possession (each pass starts without a last player) and,
    // between two marks of three minutes, none at all until the next one.
    g_zones = gameZoneStatsRecord{};
    const gameEventEntry end = gameStatsLogEnd();
    for (gameEventEntry e = 0; e < end; ++e) {
        const gameEventLogIndexEntry* i = gameEventLogIndex(e);
        if (i == nullptr)
            break;
        const std::uint8_t* r = i->kind == 1 ? gameEventLogRecord(e) : nullptr;
        // The log's kind-1 entry has the mark in byte 1. Passing e as the end leaves the mark's
        // own entry to the following window.
        if (r != nullptr)
            zoneUpdateTo(r[1], e);
    }
    // Hands over the cleared record too when no logged mark led to a run.
    gameStatsWriteZones(g_zones.travel, g_zones.wins);
}

// ------------------------------------------------------------ listeners

namespace {
std::uint8_t currentQuarter() { return gameRecords().clock.last.bytes[2]; }

// Weights the earlier long maps by q for every squad number that has a slot; those without a
// line-up slot fall out inside the fold.
void foldAll(std::uint8_t q)
{
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 32; ++n)
            if (gameTeamMemberSlot(side, n) < 18) {
                gamePositionMapsFold(2, 0, q, side, n);
                gamePositionMapsFold(3, 1, q, side, n);
            }
}

std::int8_t directionOf(int side) { return std::int8_t(gameRecordAttackSign(side)); }
}  // namespace

void gamePositionMapsRegister()
{
    // Static because the signals are given the nodes' addresses, which must outlive this call.
    static gameEventListener sweepNode, holderNode, clockNode, refereeNode, squadNode, zoneNode;
    gameSweepSignal.add(&sweepNode, [](std::int32_t type, const void* data) {
        if (type != 1 || data == nullptr)
            return;
        const auto* d = static_cast<const gameSweepData*>(data);
        if (d->actor == 255)
            return;
        gamePositionSample s;
        s.type = 0;
        s.quarter = currentQuarter();
        s.x = d->x;
        s.z = d->z;
        // The actor byte packs side and number: 37 is side 1, number 5. A number without a squad
        // slot is turned away by the range check in gamePositionMapsAccumulate.
        s.side = (d->actor >> 5) & 1;
        s.number = d->actor & 31;
        s.slot = gameTeamMemberSlot(s.side, s.number);
        s.direction = directionOf(s.side);
        gamePositionMapsAccumulate(s);
    });
    gameHolderSignal.add(&holderNode, [](std::int32_t type, const void* data) {
        if (type != 1 || data == nullptr)
            return;
        const auto* h = static_cast<const gameHolderData*>(data);
        if (h->player == 255)
            return;
        gamePositionSample s;
        s.quarter = currentQuarter();
        s.x = h->x;
        s.z = h->z;
        s.side = (h->player >> 5) & 1;
        s.number = h->player & 31;
        s.slot = gameTeamMemberSlot(s.side, s.number);
        s.direction = directionOf(s.side);
        s.flag = h->flag;
        // One holder sample is booked twice: as type 1 on the player's own grid, then as type 4 on
        // the side's grid for the quarter, where the flag is also counted.
        s.type = 1;
        gamePositionMapsAccumulate(s);
        s.type = 4;
        gamePositionMapsAccumulate(s);
    });
    gameClockSignal.add(&clockNode, [](std::int32_t type, const void* data) {
        if (data == nullptr)
            return;
        const auto* m = static_cast<const gameClockMarkData*>(data);
        // The mark already carries the new quarter, so the one before it is folded: 3 folds with
        // weight 2. Quarter 0 has none before it.
        if (type == 2 && m->bytes[2] > 0)
            foldAll(std::uint8_t(m->bytes[2] - 1));
    });
    gameClockSignal.add(&zoneNode, [](std::int32_t, const void* data) {
        if (data != nullptr)
            gameZoneUpdate(static_cast<const gameClockMarkData*>(data)->bytes[0]);
    });
    gameRefereeSignal.add(&refereeNode, [](std::int32_t type, const void* data) {
        // Folds the running quarter itself, without waiting for a clock mark to move on to the
        // next.
        if (type == 8 && data != nullptr && currentQuarter() < 8)
            foldAll(currentQuarter());
    });
    gameSquadSignal.add(&squadNode, [](std::int32_t side, const void* data) {
        if (data == nullptr || side < 0 || side > 1)
            return;
        const auto* l = static_cast<const gameSquadChangeList*>(data);
        for (int j = 0; j < l->count && j < 11; ++j) {
            const int gone = l->numbers[j] & 31;
            // Both folds must come before the swap, while the player going off still owns the
            // line-up slot; otherwise his samples would stay in the grids his replacement
            // inherits.
            gamePositionMapsFold(2, 0, currentQuarter(), side, gone);
            gamePositionMapsFold(3, 1, currentQuarter(), side, gone);
            gamePositionMapsSwap(side, gone, l->values[j] & 31);
        }
    });
}
