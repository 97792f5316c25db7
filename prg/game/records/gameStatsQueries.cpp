// Statistics queries over the match event log.
#include "prg/game/records/gameStatsQueries.h"

#include <cmath>
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/pfMessageBox.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameTeamStats.h"

namespace {
// A predicate receives nothing but the entry, so this shared record tells it whom to ask about,
// and carries the current clock mark and the last player seen. The counts and searches by slot
// fill it through setPlayer or setTeam before they scan. A predicate must not start another such
// count or search, because that would overwrite the state of the scan that is running.
gameStatsContextRecord g_ctx;

std::uint8_t kindOf(gameEventEntry e)
{
    const gameEventLogIndexEntry* i = gameEventLogIndex(e);
    return i != nullptr ? i->kind : 0;
}
// 255 stands for no player, whether the index has no such entry or the entry belongs to nobody.
// Callers test for it before they take the side, since bit 5 of 255 is set and would read as side
// 1.
std::uint8_t playerOf(gameEventEntry e)
{
    const gameEventLogIndexEntry* i = gameEventLogIndex(e);
    return i != nullptr ? i->player : 255;
}
const std::uint8_t* rec(gameEventEntry e) { return gameEventLogRecord(e); }
// Record lengths differ by kind, and byte 0 holds the kind. A read past the record's own length
// gives 0 instead of bytes that belong to something else, so predicates may ask for a byte before
// they know that the kind has it.
std::uint8_t byteOf(gameEventEntry e, int at)
{
    const std::uint8_t* r = rec(e);
    return r != nullptr && at < gameEventLogKindLength(r[0]) ? r[at] : 0;
}
// The cell is stored low byte first: bytes 0x38 and 0x01 give 0x0138 = 312, the first cell of row
// 1.
std::uint16_t cellOf(gameEventEntry e) { return std::uint16_t(byteOf(e, 2) | (byteOf(e, 3) << 8)); }
// A player byte holds the number in bits 0 to 4 and the side in bit 5: 37 is number 5 of side 1.
int sideOfPlayer(std::uint8_t p) { return (p >> 5) & 1; }
bool ofSide(gameEventEntry e, int t)
{
    const std::uint8_t p = playerOf(e);
    return p != 255 && sideOfPlayer(p) == t;
}
bool by(gameEventEntry e, std::uint8_t a) { return playerOf(e) == a && a != 255; }
bool isKick(std::uint8_t k) { return k == 10 || k == 11; }
// On a kick, the low two bits of byte 5 tell how play was restarted. Going by the summary's rows,
// 1 is a penalty, 2 a corner and 3 a free kick; 0 matches none of them. Bit 2 of the same byte
// marks a shot on target.
int restartOf(gameEventEntry e) { return byteOf(e, 5) & 3; }
// For kinds 7 and 8 byte 5 carries the cards instead: the low two bits for yellow, bit 2 for red.
// A value of 5 (binary 101) therefore counts in both the yellow and the red slot.
bool yellow(gameEventEntry e) { return (byteOf(e, 5) & 3) != 0; }
bool red(gameEventEntry e) { return (byteOf(e, 5) & 4) != 0; }

// A corner's side of the pitch in the kicker's attacking frame: -1 near,
// +1 far, 0 neither.
int cornerSide(gameEventEntry e, int side)
{
    float x, z;
    gameStatsCellPosition(cellOf(e), &x, &z);
    const int period = gameStatsMarkPeriod(g_ctx.mark);
    // The sign flips with each period and is opposite for the two sides, as in gameSideSign. For
    // side 0 in period 0 it is +1, so a corner at z = -8729 is near; in period 1 the same spot
    // becomes far. The result is only right while g_ctx.mark follows the scan.
    const float s = float(1 - 2 * ((period + side) % 2));
    const float v = s * z;
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// Steps from e over the touches of its player (and kind 25) to a touch of
// another player followed by a stoppage.
bool reboundToStop(gameEventEntry e, std::uint8_t a)
{
    const gameEventEntry end = gameStatsLogEnd();
    gameEventEntry i = e + 1;
    for (; i < end; ++i) {
        const std::uint8_t k = kindOf(i);
        if (quietKinds.has(k))
            continue;
        if (stopKinds.has(k))
            return false;
        if (!touchKinds.has(k))
            continue;
        if (playerOf(i) == a || k == 25)
            continue;
        break;
    }
    if (i >= end)
        return false;
    // Only the first entry after the other player's touch that is not of a quiet kind decides. If
    // play goes on with anything but a stop, or the log ends here, the answer is no.
    for (gameEventEntry j = i + 1; j < end; ++j) {
        const std::uint8_t k = kindOf(j);
        if (quietKinds.has(k))
            continue;
        return stopKinds.has(k);
    }
    return false;
}

// Change of possession (team slot 29, player slot 32).
bool possessionChange(gameEventEntry e, bool (*belongs)(gameEventEntry))
{
    const std::uint8_t k = kindOf(e);
    const std::uint8_t p = playerOf(e);
    if (teamKinds.has(k) || p == 255)
        return false;
    // The first player seen in a scan only sets the baseline, so a scan that begins in the middle
    // of play does not report a change that it never saw.
    if (g_ctx.last == 255) {
        g_ctx.last = p;
        return false;
    }
    const std::uint8_t previous = g_ctx.last;
    // The last player moves on before the tests below, also when they fail. Otherwise the next
    // entry would be compared with a player who no longer had the ball.
    g_ctx.last = p;
    if (sideOfPlayer(p) == sideOfPlayer(previous) || !belongs(e))
        return false;
    if (k == 13 || winKinds.has(k))
        return true;
    // An entry that is not itself a win counts only when the next entry outside the quiet kinds is
    // of kind 9.
    const gameEventEntry next = gameEventLogFindNextNotInSet(e, quietKinds.kinds, quietKinds.count);
    return next != kEventLogNone && kindOf(next) == 9;
}

// True for the first touch of each run of touches by one player. With touches by 3, 3, 7, 3 it is
// true at the first, third and fourth, so player 3 gets two. It changes g_ctx.last, so it depends
// on seeing the entries in log order.
bool touchChange(gameEventEntry e)
{
    if (!touchKinds.has(kindOf(e)) || playerOf(e) == g_ctx.last)
        return false;
    g_ctx.last = playerOf(e);
    return true;
}

bool shotBy(gameEventEntry e, std::uint8_t a) { return kindOf(e) == 10 && by(e, a); }
bool passBy(gameEventEntry e, std::uint8_t a) { return kindOf(e) == 11 && by(e, a); }
bool shotOf(gameEventEntry e, int t) { return kindOf(e) == 10 && ofSide(e, t); }
bool passOf(gameEventEntry e, int t) { return kindOf(e) == 11 && ofSide(e, t); }
bool subKind(gameEventEntry e, std::initializer_list<int> ks)
{
    const int s = byteOf(e, 4);
    for (int k : ks)
        if (k == s)
            return true;
    return false;
}
bool directFreeKickGoal(gameEventEntry e)
{
    if (!isKick(kindOf(e)) || restartOf(e) != 3)
        return false;
    return gameStatsGoalFromContact(e) != kEventLogNone;
}

// Answers one slot of the player table for the player in g_ctx. Most slots only look at the entry,
// but 23, 24, 31 and 32 also update g_ctx, so their answer depends on the entries scanned before.
bool playerPredicate(int slot, gameEventEntry e)
{
    const std::uint8_t a = g_ctx.player;
    const std::uint8_t k = kindOf(e);
    switch (slot) {
    case 0: return (k == 3 || k == 5) && by(e, a);
    case 1: return k == 5 && by(e, a);
    case 2: return by(e, a) && directFreeKickGoal(e);
    case 3: return k == 4 && by(e, a);
    case 4: return shotBy(e, a);
    case 5: return shotBy(e, a) && gameStatsShotCaught(e) != kEventLogNone;
    case 6: return shotBy(e, a) && subKind(e, {16, 10});
    case 7: return shotBy(e, a) && subKind(e, {2, 5, 8});
    case 8: return shotBy(e, a) && subKind(e, {1, 4, 7});
    case 9: return shotBy(e, a) && gameStatsInArea(cellOf(e));
    case 10: return shotBy(e, a) && (byteOf(e, 5) & 4);
    case 11: return shotBy(e, a) && (byteOf(e, 5) & 4) && gameStatsInArea(cellOf(e));
    case 12: return shotBy(e, a) && restartOf(e) == 1;
    case 13: return shotBy(e, a) && restartOf(e) == 3;
    case 14: return (k == 7 || k == 6) && by(e, a);
    case 15: return k == 6 && by(e, a);
    case 16: return (k == 7 || k == 8) && by(e, a) && yellow(e);
    case 17: return (k == 7 || k == 8) && by(e, a) && red(e);
    case 18: {
        if (k != 3 || byteOf(e, 5) != a || a == 255)
            return false;
        const gameEventEntry t = gameStatsAssistTouch(e);
        return t != kEventLogNone && playerOf(t) == a;
    }
    case 19: return isKick(k) && by(e, a) && restartOf(e) == 3;
    case 20:
    case 21: {
        if (!(isKick(k) && by(e, a) && restartOf(e) == 2))
            return false;
        const gameEventEntry o = gameStatsFreeKickOrigin(e);
        return o != kEventLogNone && kindOf(o) == (slot == 20 ? 7 : 6);
    }
    case 22: return isKick(k) && by(e, a) && restartOf(e) == 2;
    case 23:
    case 24:
        // Clock marks never match, but they must pass through here: each one sets the mark from
        // which cornerSide takes the period. Without this, corners after a change of ends would
        // land in the wrong slot.
        if (k == 1) {
            g_ctx.mark = byteOf(e, 1);
            return false;
        }
        return isKick(k) && by(e, a) && restartOf(e) == 2 && cornerSide(e, sideOfPlayer(a)) == (slot == 23 ? -1 : 1);
    case 25: return k == 33 && by(e, a);
    case 26: return passBy(e, a);
    case 27: return passBy(e, a) && (byteOf(e, 5) & 0x30);
    case 28: return passBy(e, a) && gameStatsPassReached(e) != kEventLogNone;
    case 29: return k == 16 && by(e, a);
    case 30: return (k == 12 || k == 17) && by(e, a);
    // touchChange has to run first, for the touches of other players too. With the player test in
    // front, their touches would not break a run, and 3, 7, 3 would count once for player 3
    // instead of twice.
    case 31: return touchChange(e) && playerOf(e) == a;
    case 32: return possessionChange(e, [](gameEventEntry x) { return playerOf(x) == g_ctx.player; });
    case 33: {
        if (k != 29 || a == 255)
            return false;
        // In kind 29 the entry's own player is the one who leaves, as slots 34 and 35 use it. The
        // one who comes on is given by number alone in byte 2, so his side is taken from byte 1.
        return sideOfPlayer(byteOf(e, 1)) == sideOfPlayer(a) && byteOf(e, 2) == (a & 31);
    }
    // A player's time on the pitch ends with a substitution or with a red card; gameStatsLeftAt
    // relies on both being found here.
    case 34: return (k == 29 && by(e, a)) || ((k == 7 || k == 8) && by(e, a) && red(e));
    case 35: return k == 29 && by(e, a);
    case 36:
    case 37: {
        if (!by(e, a))
            return false;
        // The touch before this one must be a shot, and after it the ball must go by way of
        // another player straight to a stop. Slot 37 also wants this player's touch to lie in the
        // area.
        const gameEventEntry t = gameEventLogFindPrevInSet(e, touchKinds.kinds, touchKinds.count);
        if (t == kEventLogNone || kindOf(t) != 10 || !reboundToStop(e, a))
            return false;
        return slot == 36 || gameStatsInArea(cellOf(e));
    }
    case 38: return k == 14 && by(e, a);
    // Bits 4 to 6 are read as one number here, while slot 27 only tests bits 4 and 5. A byte of
    // 0x40 gives 4 and matches this slot, but 0x40 & 0x30 is 0, so the same pass is not in slot
    // 27.
    case 39: return passBy(e, a) && ((byteOf(e, 5) >> 4) & 7) == 4;
    case 40: return k == 15 && by(e, a) && (byteOf(e, 4) & 0x10);
    default: return false;
    }
}

// The team counterpart of playerPredicate, for the side in g_ctx. The slot numbers of the two
// tables differ: possession change is 32 for a player and 29 for a team.
bool teamPredicate(int slot, gameEventEntry e)
{
    const int t = g_ctx.side;
    const std::uint8_t k = kindOf(e);
    switch (slot) {
    // Kind 4 is an own goal and is logged under the side that scored it, so it counts for the
    // other side. Slot 1 leaves it out.
    case 0: return ((k == 3 || k == 5) && ofSide(e, t)) || (k == 4 && ofSide(e, t ^ 1));
    case 1: return (k == 3 || k == 5) && ofSide(e, t);
    case 2: return k == 5 && ofSide(e, t);
    case 3: return ofSide(e, t) && directFreeKickGoal(e);
    case 4: return k == 4 && ofSide(e, t);
    case 5: return k == 28 && ofSide(e, t) && byteOf(e, 2) != 0;
    case 6: return shotOf(e, t);
    case 7: return shotOf(e, t) && gameStatsShotCaught(e) != kEventLogNone;
    case 8: return shotOf(e, t) && subKind(e, {16, 10});
    case 9: return shotOf(e, t) && gameStatsInArea(cellOf(e));
    case 10: return shotOf(e, t) && (byteOf(e, 5) & 4);
    case 11: return shotOf(e, t) && (byteOf(e, 5) & 4) && gameStatsInArea(cellOf(e));
    case 12: return shotOf(e, t) && restartOf(e) == 1;
    case 13: return shotOf(e, t) && restartOf(e) == 3;
    case 14: return (k == 7 || k == 6) && ofSide(e, t);
    case 15: return k == 6 && ofSide(e, t);
    case 16: return (k == 7 || k == 8) && ofSide(e, t) && yellow(e);
    case 17: return (k == 7 || k == 8) && ofSide(e, t) && red(e);
    case 18: {
        if (k != 3 || byteOf(e, 5) != g_ctx.player)
            return false;
        const gameEventEntry a = gameStatsAssistTouch(e);
        return a != kEventLogNone && ofSide(a, t);
    }
    case 19: return isKick(k) && ofSide(e, t) && restartOf(e) == 3;
    case 20: return isKick(k) && ofSide(e, t) && restartOf(e) == 2;
    case 21:
    case 22:
        if (k == 1) {
            g_ctx.mark = byteOf(e, 1);
            return false;
        }
        return isKick(k) && ofSide(e, t) && restartOf(e) == 2 && cornerSide(e, t) == (slot == 21 ? -1 : 1);
    case 23: return k == 33 && ofSide(e, t);
    case 24: return passOf(e, t);
    case 25: return passOf(e, t) && (byteOf(e, 5) & 0x30);
    case 26: return passOf(e, t) && gameStatsPassReached(e) != kEventLogNone;
    case 27: return k == 16 && ofSide(e, t);
    case 28: return touchChange(e) && ofSide(e, t);
    case 29: return possessionChange(e, [](gameEventEntry x) { return ofSide(x, g_ctx.side); });
    // Kinds 30 to 32 belong to a team and hold the side itself in byte 1, so it is compared
    // directly and not through the player byte.
    case 30: return k == 30 && byteOf(e, 1) == t;
    case 31: return k == 31 && byteOf(e, 1) == t;
    case 32: return (k == 30 || k == 31) && byteOf(e, 1) == t;
    case 33: return k == 32 && byteOf(e, 1) == t;
    default: return false;
    }
}

// The predicate tables: one trampoline per slot.
template <int S>
bool playerSlot(gameEventEntry e)
{
    return playerPredicate(S, e);
}
template <int S>
bool teamSlot(gameEventEntry e)
{
    return teamPredicate(S, e);
}
template <int... S>
constexpr auto playerTable(std::integer_sequence<int, S...>)
{
    return std::array<gameEventPredicate, sizeof...(S)>{&playerSlot<S>...};
}
template <int... S>
constexpr auto teamTable(std::integer_sequence<int, S...>)
{
    return std::array<gameEventPredicate, sizeof...(S)>{&teamSlot<S>...};
}
// The slot number is baked into each function as a template argument, because the predicate type
// has no room for it. The table sizes come from the constants in the header, so a new slot needs
// both a new case and a larger constant.
const auto kPlayerTable = playerTable(std::make_integer_sequence<int, kStatsPlayerSlots>{});
const auto kTeamTable = teamTable(std::make_integer_sequence<int, kStatsTeamSlots>{});

gameEventPredicate playerPred(int slot)
{
    return slot >= 0 && slot < kStatsPlayerSlots ? kPlayerTable[std::size_t(slot)] : nullptr;
}
gameEventPredicate teamPred(int slot)
{
    return slot >= 0 && slot < kStatsTeamSlots ? kTeamTable[std::size_t(slot)] : nullptr;
}
void setPlayer(std::uint8_t player, std::uint8_t mark)
{
    g_ctx.player = player;
    g_ctx.mark = mark;
    // Clearing the last player keeps the touch and possession slots from comparing the first entry
    // of this scan with the end of the previous one.
    g_ctx.last = 255;
}
void setTeam(int side, std::uint8_t mark)
{
    g_ctx.side = std::uint8_t(side & 1);
    g_ctx.mark = mark;
    g_ctx.last = 255;
}
// The mark of the last clock mark before `from` (the corner-side slots).
std::uint8_t markBefore(gameEventEntry from)
{
    const gameEventEntry m = gameStatsLastClockMark(from);
    return m != kEventLogNone ? byteOf(m, 1) : 0;
}
gameEventEntry markEntry(std::uint8_t mark, bool first)
{
    // A range that starts at mark 0 starts at the very first entry, so that nothing logged ahead
    // of the mark's own entry is lost. The upper bound has no such exception.
    if (first && mark == 0)
        return 0;
    return gameMarkIndexEntry(mark);
}
}  // namespace

gameStatsContextRecord& gameStatsContext() { return g_ctx; }

gameEventEntry gameStatsLogEnd() { return gameEventLogLast() + 1; }

// The low seven bits divided by 15 give the step of the clock, and the high bit moves it one step
// back. Mark 45 gives 3, but 45 with the high bit set (173) gives 2 and so still counts to the
// stretch before. The clamp catches small marks with the high bit, where 0 - 1 would be negative.
std::uint8_t gameStatsMarkPeriod(std::uint8_t mark)
{
    int q = (mark & 127) / 15;
    if (mark & 0x80)
        --q;
    if (q < 0)
        q = 0;
    return gameClockMarkPeriod(std::uint8_t(q));
}

void gameStatsCellPosition(std::uint16_t cell, float* x, float* z)
{
    // Columns 0 to 311 spread over x from -13465 to 13465 and rows 0 to 209 over z from -8729 to
    // 8729, both ends included. Cell 65519 is column 311, row 209, the corner where both are
    // largest.
    const int column = cell % 312, row = cell / 312;
    *x = float(column) * 26930.0f / 311.0f - 13465.0f;
    *z = float(row) * 17458.0f / 209.0f - 8729.0f;
}

bool gameStatsInArea(std::uint16_t cell)
{
    float x, z;
    gameStatsCellPosition(cell, &x, &z);
    // The absolute values make this true at either end of the pitch, whichever side is attacking.
    // On the grid it covers columns 0 to 48 and 263 to 311, in rows 43 to 166.
    return std::fabs(x) > 9264.0f && std::fabs(z) < 5160.0f;
}

int gameStatsCountPlayer(std::uint8_t player, gameEventEntry from, gameEventEntry to, int slot)
{
    setPlayer(player, 0);
    return gameEventLogCountIf(from, to, playerPred(slot));
}

int gameStatsCountTeam(int side, gameEventEntry from, gameEventEntry to, int slot)
{
    setTeam(side, 0);
    return gameEventLogCountIf(from, to, teamPred(slot));
}

int gameStatsCountPlayerInPeriods(std::uint8_t player, int slot, std::uint8_t firstMark, std::uint8_t lastMark)
{
    const gameEventEntry from = markEntry(firstMark, true), to = markEntry(lastMark, false);
    // The scan starts at the first mark's entry, so the corner-side slots begin with that mark and
    // not with 0.
    setPlayer(player, firstMark);
    return gameEventLogCountIf(from, to, playerPred(slot));
}

int gameStatsCountTeamInPeriods(int side, int slot, std::uint8_t firstMark, std::uint8_t lastMark)
{
    const gameEventEntry from = markEntry(firstMark, true), to = markEntry(lastMark, false);
    setTeam(side, firstMark);
    return gameEventLogCountIf(from, to, teamPred(slot));
}

gameEventEntry gameStatsFindPlayer(std::uint8_t player, gameEventEntry from, int slot, gameEventEntry to)
{
    // A search may start in the middle of the log, where the scan has not met a clock mark yet.
    // The corner-side slots therefore get the mark in force at the start; the other slots do not
    // read it.
    setPlayer(player, (slot == 23 || slot == 24) ? markBefore(from) : 0);
    return gameEventLogFindNthIf(from, to, playerPred(slot), 1);
}

gameEventEntry gameStatsFindTeam(int side, gameEventEntry from, int slot, gameEventEntry to)
{
    return gameStatsFindTeamNth(side, from, slot, to, 1);
}

gameEventEntry gameStatsFindTeamBack(int side, gameEventEntry from, int slot, gameEventEntry low)
{
    setTeam(side, (slot == 21 || slot == 22) ? markBefore(from) : 0);
    return gameEventLogFindPrevIf(from, low, teamPred(slot));
}

gameEventEntry gameStatsFindTeamNth(int side, gameEventEntry from, int slot, gameEventEntry to, int n)
{
    setTeam(side, (slot == 21 || slot == 22) ? markBefore(from) : 0);
    return gameEventLogFindNthIf(from, to, teamPred(slot), n);
}

int gameStatsCountDribbles(std::uint8_t player, gameEventEntry from, gameEventEntry to)
{
    return gameStatsCountPlayer(player, from, to, 40);
}

int gameStatsCountPossessionWins(int side, gameEventEntry from, gameEventEntry to)
{
    return gameStatsCountTeam(side, from, to, 29);
}

// Walks back to the side's latest line-up (kind 30) or role change (kind 31) at or before the
// entry and returns the role 0 to 3 of that slot. 4 means unknown: no such player, a slot outside
// 0 to 10, or nothing logged yet.
std::uint8_t gameStatsRoleAt(std::uint8_t player, gameEventEntry entry, int lineUpSlot)
{
    if (player == 255 || gameTeamMemberSlot(sideOfPlayer(player), player & 31) == 255 || lineUpSlot < 0 ||
        lineUpSlot > 10)
        return 4;
    const int side = sideOfPlayer(player);
    for (gameEventEntry e = entry; e >= 0; --e) {
        const std::uint8_t k = kindOf(e);
        if ((k != 30 && k != 31) || byteOf(e, 1) != side)
            continue;
        // A line-up has one byte per slot, with the number in the low five bits and the role in
        // the two above: 0x47 is number 7 with role 2.
        if (k == 30)
            return (byteOf(e, 4 + lineUpSlot) >> 5) & 3;
        const std::uint32_t word = std::uint32_t(byteOf(e, 4)) | (std::uint32_t(byteOf(e, 5)) << 8) |
                                   (std::uint32_t(byteOf(e, 6)) << 16) | (std::uint32_t(byteOf(e, 7)) << 24);
        // Kind 31 packs the roles alone, two bits per slot from the lowest up. Slot 5 lies in bits
        // 10 and 11, so a word of 0x0C00 gives it role 3.
        return std::uint8_t((word >> (2 * lineUpSlot)) & 3);
    }
    return 4;
}

gameEventEntry gameStatsCameOnAt(std::uint8_t player)
{
    if (player == 255 || gameTeamMemberSlot(sideOfPlayer(player), player & 31) == 255)
        return kEventLogNone;
    const gameEventEntry e = gameStatsFindPlayer(player, 0, 33, gameStatsLogEnd());
    // Without a substitution he counts as on the pitch from entry 0. gameStatsLeftAt answers the
    // log's end in the same way, so the two results form the range he played in; kEventLogNone
    // means that he is not in the team at all.
    return e != kEventLogNone ? e : 0;
}

gameEventEntry gameStatsLeftAt(std::uint8_t player)
{
    if (player == 255 || gameTeamMemberSlot(sideOfPlayer(player), player & 31) == 255)
        return kEventLogNone;
    const gameEventEntry e = gameStatsFindPlayer(player, 0, 34, gameStatsLogEnd());
    return e != kEventLogNone ? e : gameStatsLogEnd();
}

float gameStatsDribbleDistance(std::uint8_t player, gameEventEntry from, gameEventEntry to)
{
    if (from == kEventLogNone || to == kEventLogNone)
        return 0.0f;
    const gameEventEntry end = std::min(to, gameStatsLogEnd());
    float sum = 0.0f;
    for (gameEventEntry e = from; e < end; ++e) {
        const std::uint8_t k = kindOf(e);
        if ((k != 15 && k != 27) || playerOf(e) != player)
            continue;
        // The walk: the following entries of the same player up to the
        // next entry of another player.
        const gameEventEntry stop = gameEventLogFindNextOtherPlayer(e);
        const gameEventEntry last = stop == kEventLogNone ? gameStatsLogEnd() : stop;
        float px, pz;
        gameStatsCellPosition(cellOf(e), &px, &pz);
        // The bound `to` limits where a walk may start, not where it ends: a dribble begun just
        // before it is measured to its finish.
        for (gameEventEntry i = e + 1; i < last; ++i) {
            // Mark kinds are stepped over before the player is compared, since otherwise a mark in
            // the middle of a dribble would end the walk.
            if (markKinds.has(kindOf(i)))
                continue;
            if (playerOf(i) != player)
                break;
            float x, z;
            gameStatsCellPosition(cellOf(i), &x, &z);
            sum += std::sqrt((x - px) * (x - px) + (z - pz) * (z - pz));
            px = x;
            pz = z;
        }
    }
    return sum;
}

gameEventEntry gameStatsGoalFromContact(gameEventEntry e)
{
    if (e == kEventLogNone)
        return kEventLogNone;
    const std::uint8_t p = playerOf(e);
    const gameEventEntry end = gameStatsLogEnd();
    for (gameEventEntry i = e + 1; i < end; ++i) {
        const std::uint8_t k = kindOf(i);
        // The first goal after the contact decides, and it must be the same player's. The test
        // stands before the stop test, so a goal is recognised even if its kind is a stop as well.
        // Own goals (kind 4) are not accepted here.
        if (k == 3 || k == 5)
            return playerOf(i) == p ? i : kEventLogNone;
        // A new kick by the same player ends the search, so that a goal is credited to his last
        // kick and not to an earlier one too.
        if (stopKinds.has(k) || (isKick(k) && playerOf(i) == p))
            return kEventLogNone;
    }
    return kEventLogNone;
}

gameEventEntry gameStatsPassReached(gameEventEntry e)
{
    if (e == kEventLogNone)
        return kEventLogNone;
    const std::uint8_t p = playerOf(e);
    const gameEventEntry end = gameStatsLogEnd();
    for (gameEventEntry i = e + 1; i < end; ++i) {
        const std::uint8_t k = kindOf(i);
        if (quietKinds.has(k))
            continue;
        if (stopKinds.has(k))
            return kEventLogNone;
        const std::uint8_t q = playerOf(i);
        // Touches by opponents or by the passer himself do not end the search; only a stop or the
        // end of the log does. The result is the first touch by another player of the passer's
        // side.
        if (touchKinds.has(k) && q != 255 && q != p && sideOfPlayer(q) == sideOfPlayer(p))
            return i;
    }
    return kEventLogNone;
}

gameEventEntry gameStatsShotCaught(gameEventEntry e)
{
    if (e == kEventLogNone)
        return kEventLogNone;
    const int defending = sideOfPlayer(playerOf(e)) ^ 1;
    const gameEventEntry end = gameStatsLogEnd();
    int lost = 0;
    for (gameEventEntry i = e + 1; i < end; ++i) {
        const std::uint8_t k = kindOf(i);
        if (k == 20)
            return ofSide(i, defending) ? i : kEventLogNone;
        if (stopKinds.has(k) || startKinds.has(k))
            return kEventLogNone;
        // Up to two entries of the lose kinds may lie between the shot and the catch; the third
        // gives up.
        if (loseKinds.has(k) && ++lost >= 3)
            return kEventLogNone;
    }
    return kEventLogNone;
}

gameEventEntry gameStatsAssistTouch(gameEventEntry e)
{
    if (e == kEventLogNone || kindOf(e) != 3)
        return kEventLogNone;
    const std::uint8_t a = byteOf(e, 5);
    if (a == 255)
        return kEventLogNone;
    for (gameEventEntry i = e - 1; i >= 0; --i) {
        if (stopKinds.has(kindOf(i)))
            return kEventLogNone;
        // Going back from the goal, the first entry of the named player is taken, whatever its
        // kind. A stop in between means that he had no part in this spell of play.
        if (playerOf(i) == a)
            return i;
    }
    return kEventLogNone;
}

gameEventEntry gameStatsFreeKickOrigin(gameEventEntry e)
{
    return gameEventLogFindPrevInSet(e, faultKinds.kinds, faultKinds.count);
}

gameEventEntry gameStatsLastClockMark(gameEventEntry e)
{
    if (e == kEventLogNone)
        return kEventLogNone;
    if (kindOf(e) == 1)
        return e;
    const gameEventEntry prev = gameEventLogFindPrevKind(e, 1);
    if (prev != kEventLogNone)
        return prev;
    // Entries ahead of the first clock mark are given that mark, so the result can lie after e.
    // kEventLogNone is left for a log in which no mark is found.
    if (gameStatsLogEnd() > 0 && kindOf(0) == 1)
        return 0;
    return gameEventLogFindNextClockMark(0);
}

std::uint8_t gameSideKeeperAt(int side, gameEventEntry entry)
{
    gameEventEntry found = kEventLogNone;
    // The last line-up strictly before the entry wins, and slot 0 of it names the player. Before
    // any line-up, number 0 of the side is returned.
    for (gameEventEntry e = 0; e < entry && e < gameStatsLogEnd(); ++e)
        if (kindOf(e) == 30 && byteOf(e, 1) == side)
            found = e;
    if (found == kEventLogNone)
        return gameEventPlayerByte(side, 0);
    return gameEventPlayerByte(side, byteOf(found, 4) & 31);
}

std::uint8_t gamePlayerLineupSlotAt(std::uint8_t player, gameEventEntry entry)
{
    if (player == 255)
        return 255;
    const int side = sideOfPlayer(player);
    if (gameTeamMemberSlot(side, player & 31) == 255)
        return 255;
    const gameMarkIndexTable& idx = gameMarkIndex();
    gameEventEntry found = kEventLogNone;
    // The last formation at or before the entry is kept, which relies on the list being in log
    // order. Unlike gameSideKeeperAt, a formation logged at the entry itself already applies.
    for (int n = 0; n < idx.formationCount[side] && n < 32; ++n)
        if (idx.formations[side][n] != kEventLogNone && idx.formations[side][n] <= entry)
            found = idx.formations[side][n];
    if (found == kEventLogNone)
        return 255;
    for (int i = 0; i < 11; ++i)
        if ((byteOf(found, 4 + i) & 31) == (player & 31))
            return std::uint8_t(i);
    return 255;
}

int gameSideSign(gameEventEntry entry, int side)
{
    const gameEventEntry m = gameStatsLastClockMark(entry);
    const int period = m != kEventLogNone ? gameStatsMarkPeriod(byteOf(m, 1)) : 0;
    // +1 or -1, swapping with each period: side 1 has -1 in period 0 and +1 in period 1. Without
    // any clock mark period 0 is assumed.
    return 1 - 2 * ((period + side) % 2);
}

// ------------------------------------------------------------ summary

gameStatsSummaryTable gameStatsSummaryValues()
{
    gameStatsSummaryTable t;
    const gameEventEntry end = gameStatsLogEnd();
    // The order is that of the labels in gameStatsSummaryText, and both must change together. A
    // negative number counts the slot for the other side: -4 gives side 0 the own goals of side 1,
    // and -12 the penalties that side 1 took, which are those side 0 gave away. These 22 rows are
    // followed by dribbles, distance and possession, 25 in all.
    static const int slots[] = {0, 2, 3, -4, 18, 6, 10, 7, 9, 13, 24, 25, 26, 27, 14, -12, 15, 16, 17, 12, 19, 20};
    for (int side = 0; side < 2; ++side) {
        int n = 0;
        for (int s : slots) {
            if (s < 0)
                t.values[side][n++] = gameStatsCountTeam(side ^ 1, 0, end, -s);
            else
                t.values[side][n++] = gameStatsCountTeam(side, 0, end, s);
        }
        int dribbles = 0;
        float distance = 0.0f;
        for (int num = 0; num < 32; ++num) {
            if (gameTeamMemberSlot(side, num) == 255)
                continue;
            const std::uint8_t p = gameEventPlayerByte(side, num);
            dribbles += gameStatsCountPlayer(p, 0, end, 40);
            distance += gameStatsDribbleDistance(p, 0, end);
        }
        t.values[side][n++] = dribbles;
        t.values[side][n++] = static_cast<int>(distance);
    }
    // Possession share; 50/50 when nobody had the ball.
    const std::uint64_t a = gameTeamStats(0).header.possession, b = gameTeamStats(1).header.possession;
    // The division rounds down and the other side gets the rest, so the two always add up to 100:
    // possessions of 2 and 1 give 66 and 34.
    const int share = a + b == 0 ? 50 : int(a * 100 / (a + b));
    t.values[0][24] = share;
    t.values[1][24] = 100 - share;
    return t;
}

std::string gameStatsSummaryText(const gameStatsSummaryTable& t)
{
    static const char* const labels[25] = {
        "得点", " (PK直接)", " (FK直接)", " (敵のオウンゴール)", "アシスト", "シュート", " (枠内)",
        " (GKキャッチ)", " (エリア内)", " (FK)", "パス", " (クロス)", " (成功)", "パスカット", "ファール",
        " (PKを与える)", " (オフサイド)", " (黄カード)", " (赤カード)", "PK", "FK", "CK", "ドリブル回数",
        "ドリブル距離", "支配率"};
    static const char* const kSpace = "\xE3\x80\x80";  // the ideographic space
    std::string text = "スタッツ送信しました\n\n";
    for (int i = 0; i < 25; ++i) {
        // The label, its leading space ideographic, padded to the width of
        // 20 single-width columns (a wide character takes two).
        std::string label;
        int width = 0;
        const char* l = labels[i];
        if (*l == ' ') {
            label += kSpace;
            width += 2;
            ++l;
        }
        for (const unsigned char* c = reinterpret_cast<const unsigned char*>(l); *c != 0;) {
            // The lead byte of a UTF-8 character gives its length, and anything longer than one
            // byte counts as two columns. "得点" is six bytes but four columns wide.
            const int len = *c < 0x80 ? 1 : (*c >= 0xF0 ? 4 : (*c >= 0xE0 ? 3 : 2));
            label.append(reinterpret_cast<const char*>(c), std::size_t(len));
            width += len == 1 ? 1 : 2;
            for (int k = 0; k < len && *c != 0; ++k)
                ++c;
        }
        // The padding is two columns wide as well, so a label of odd width would stop at 19 rather
        // than pass 20. "得点" gets eight of these spaces.
        while (width + 2 <= 20) {
            label += kSpace;
            width += 2;
        }
        char line[64];
        std::snprintf(line, sizeof line, "\t%d-%d\n", t.values[0][i], t.values[1][i]);
        text += label;
        text += line;
    }
    return text;
}

void gameStatsDebugSummary()
{
    pf::messageBox(gameStatsSummaryText(gameStatsSummaryValues()), "スタッツ", pf::MbOk);
}
