// The event sources of the match records: set-up, the per-frame poll in its
// fixed order, the clock, formation, play and sweep checks, and the match's
// holder and referee checks that feed their signals.
#include <cmath>
#include <cstring>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gamePositionMaps.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameRecordsInternal.h"
#include "prg/game/records/gameTeamStats.h"

gameEventSignal gameClockSignal;
gameEventSignal gameSquadSignal;
gameEventSignal gameFormationSignal;
gameEventSignal gameRefereeSignal;
gameEventSignal gamePlaySignal;
gameEventSignal gameHolderSignal;
gameEventSignal gameSweepSignal;

namespace {

gameRecordState g_state;
gameBallTouchList g_touches;

// Period by quarter of an hour: three quarters a half, one an extra period.
constexpr std::uint8_t kPeriodOfQuarter[8] = {0, 0, 0, 1, 1, 1, 2, 3};

std::uint8_t roleClass(std::uint8_t r)
{
    if (r == 0)
        return 0;
    if (r <= 9)
        return 1;
    if (r <= 28)
        return 2;
    return 3;
}

game::MatchState* stateOf(game::Manager* m) { return m != nullptr ? &m->state : nullptr; }

std::int32_t framesPerFiveSeconds(game::Manager* m)
{
    const std::uint32_t fps = m != nullptr ? m->state.clock.fps : 60u;
    return static_cast<std::int32_t>(fps * 5000u / 1000u);
}

}  // namespace

const std::uint8_t gameClockMarkTable[124] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,
    19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,
    38,  39,  40,  41,  42,  43,  44,  173, 45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,
    56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,
    75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  218, 90,  91,  92,
    93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 233, 105, 106, 107, 108, 109, 110,
    111, 112, 113, 114, 115, 116, 117, 118, 119, 248};

std::uint8_t gameClockMarkPeriod(std::uint8_t quarter)
{
    return quarter < 8 ? kPeriodOfQuarter[quarter] : 3;
}

gameRecordState& gameRecords() { return g_state; }
gameBallTouchList* gameBallTouches() { return &g_touches; }

std::uint8_t gameRecordPeriod() { return g_state.clock.last.bytes[1]; }

int gameRecordAttackSign(int side)
{
    return 1 - 2 * ((gameRecordPeriod() + side) % 2);
}

std::uint8_t gameRecordPlayerByte(const game::Player* p)
{
    if (p == nullptr || p->st.side > 1)
        return 255;
    return gameEventPlayerByte(p->st.side, p->st.playerId >> 3);
}

std::uint8_t gameRecordActorByte(game::Manager* m, std::uint8_t actor)
{
    if (m == nullptr || actor == 0 || actor >= kGameSlots)
        return 255;
    return gameRecordPlayerByte(m->getPlayerRef(actor));
}

// ------------------------------------------------------------ set-up

void gameRecordSetup(game::Manager* m)
{
    g_state = gameRecordState{};
    g_state.match = m;
    g_state.matchCount = m != nullptr ? m->state.matchCount : 0;
    gameRecordKickTrackerReset();
    // The clock source.
    g_state.clock = {};
    // The slot tables and the squad signal.
    gameSquadSignal.reset();
    gameTeamSlotTablesInit(m);
    // The formation source: side 0 compares one frame before side 1.
    gameFormationSignal.reset();
    for (int side = 0; side < 2; ++side) {
        const gameFormationData f = gameRecordFormationOf(m, side);
        g_state.formation[side].countdown = framesPerFiveSeconds(m) - (side == 0 ? 1 : 0);
        std::memcpy(g_state.formation[side].lineUp, f.lineUp, 11);
        g_state.formation[side].x = f.x;
        g_state.formation[side].z = f.z;
    }
    gameClockSignal.reset();
    gameRefereeSignal.reset();
    gamePlaySignal.reset();
    gameHolderSignal.reset();
    gameSweepSignal.reset();
    g_state.holderWord = 0xFF00u;
    g_touches = gameBallTouchList{};
    gameEventLogClear();
    gameTeamStatsReset();
    gameMarkIndexReset();
    gameRatingsReset();
    gamePositionMapsReset();
    gameRecordRegisterListeners();
    gameRecordFireClock(0);
    for (int side = 0; side < 2; ++side) {
        const gameFormationData f = gameRecordFormationOf(m, side);
        std::memcpy(g_state.formation[side].lineUp, f.lineUp, 11);
        g_state.formation[side].x = f.x;
        g_state.formation[side].z = f.z;
        gameFormationSignal.fire(1, &f);
    }
}

void gameRecordRegisterListeners()
{
    if ((g_state.registered & 1u) == 0) {
        gameRecordWritersRegister();
        g_state.registered |= 1u;
    }
    if ((g_state.registered & 2u) == 0) {
        gameTeamStatsRegister();
        g_state.registered |= 2u;
    }
    if ((g_state.registered & 4u) == 0) {
        gamePositionMapsRegister();
        g_state.registered |= 4u;
    }
    if ((g_state.registered & 8u) == 0) {
        static gameEventListener markNode;
        // The log hands over the new index entry: the last one.
        gameEventLogAddListener(&markNode, [](std::int32_t, const void*) {
            gameMarkIndexRecord(gameEventLogLast());
        });
        g_state.registered |= 8u;
    }
    if ((g_state.registered & 16u) == 0) {
        static gameEventListener stopNode;
        gameEventLogAddListener(&stopNode, [](std::int32_t, const void*) {
            const gameEventEntry e = gameEventLogLast();
            const gameEventLogIndexEntry* i = gameEventLogIndex(e);
            if (i != nullptr && stopKinds.has(i->kind))
                gameRatingsStoppage(e);
        });
        g_state.registered |= 16u;
    }
}

// ------------------------------------------------------------ per frame

void gameRecordUpdate(game::Manager* m)
{
    // The statistics collector's match start sets the records up; until it
    // has for this match, the first frame does.
    if (m != nullptr && (g_state.match != m || g_state.matchCount != m->state.matchCount))
        gameRecordSetup(m);
    const game::MatchState* s = stateOf(m);
    g_state.specialPrev = g_state.special;
    g_state.special = s != nullptr ? s->specialMode : 0;
    const bool shootOut = s != nullptr && s->restartKind == 8;
    gameRecordClockCheck(m);
    gameTeamSlotTablesUpdate(m);
    if (g_state.special == 0 && !shootOut) {
        gameRecordFormationCheck(m);
        gameRecordSweepStep(m);
        gameHolderCheck(m);
    }
    gameRecordPlayCheck(m);
    gameRefereeCheck(m);
    // Both checks have read the list's news: what arrives from now on is
    // news at the next frame.
    g_touches.flags &= ~5u;
}

// ------------------------------------------------------------ clock

void gameRecordFireClock(std::uint8_t mark)
{
    std::uint32_t i = g_state.clock.next;
    while (i < 124 && gameClockMarkTable[i] != mark)
        ++i;
    if (i >= 124)
        return;
    for (std::uint32_t j = g_state.clock.next; j <= i; ++j) {
        const std::uint8_t mk = gameClockMarkTable[j];
        const std::uint8_t minute = mk & 127;
        const bool closing = (mk & 128) != 0;
        std::uint8_t quarter = static_cast<std::uint8_t>(minute / 15);
        if (closing)
            quarter = static_cast<std::uint8_t>(quarter - 1);
        std::int32_t type = 1;
        if (!closing) {
            if (minute == 15 || minute == 30 || minute == 60 || minute == 75)
                type = 2;
            else if (minute == 45 || minute == 90 || minute == 105 || minute == 120)
                type = 3;
        }
        g_state.clock.last.bytes[0] = mk;
        g_state.clock.last.bytes[1] = gameClockMarkPeriod(quarter);
        g_state.clock.last.bytes[2] = quarter;
        g_state.clock.last.bytes[3] = 0;
        const gameClockMarkData data = g_state.clock.last;
        gameClockSignal.fire(type, &data);
    }
    g_state.clock.next = i + 1;
}

std::uint8_t gameRecordClockMarkNow(game::Manager* m)
{
    if (m == nullptr)
        return 0;
    const game::MatchTimer& t = m->state.status.timer;
    // Before its period starts the timer holds no frames: the clock shows
    // the period's first minute.
    if (t.periodFrames == 0)
        return game::gamePeriodStartMinute(t.period) & 127;
    const bool extra = m->state.status.settings.extraTime != 0;
    std::uint8_t mark = static_cast<std::uint8_t>(t.minute(extra) & 127);
    // The added time is played on a clock that stands at the period's end
    // minute: it is the closing mark's, not the next period's first minute.
    if (t.stopped != 0 || t.remainingFrames == 0)
        mark |= 128;
    return mark;
}

void gameRecordClockCheck(game::Manager* m)
{
    const game::MatchState* s = stateOf(m);
    if (g_state.special != 0 || (s != nullptr && s->restartKind == 8))
        return;
    ++g_state.clock.frames;
    const std::uint8_t mark = gameRecordClockMarkNow(m);
    const std::uint8_t last = g_state.clock.last.bytes[0];
    // Between two periods the timer reads the next period's end before that
    // period starts: a clock that stood at a closing mark and still stands
    // has not run, and marks nothing until the next period's clock runs.
    if ((last & 128) != 0 && (mark & 128) != 0)
        return;
    if (mark != last)
        gameRecordFireClock(mark);
}

// ------------------------------------------------------------ formation

gameFormationData gameRecordFormationOf(game::Manager* m, int side)
{
    gameFormationData f;
    f.side = static_cast<std::uint8_t>(side);
    const game::TeamManager* t = m != nullptr ? m->teams[side & 1] : nullptr;
    if (t == nullptr)
        return f;
    const std::uint8_t* block = game::gameTeamFormationBlock(t);
    for (int i = 0; i < 11; ++i)
        f.lineUp[i] = static_cast<std::uint8_t>((t->order[i] & 31) | (roleClass(block[21 + i]) << 5));
    std::int64_t sx = 0, sz = 0;
    int n = 0;
    for (int i = 1; i < 11; ++i) {
        const game::TeamPlayer* p = game::gameTeamLineupTeamPlayerAt(t, static_cast<std::uint32_t>(i));
        if (p == nullptr || p->st.active == 0)
            continue;
        sx += static_cast<std::int64_t>(block[2 * i - 1]) * 26930 / 48 - 13465;
        sz += static_cast<std::int64_t>(block[2 * i]) * 17458 / 104 - 8729;
        ++n;
    }
    if (n > 0) {
        f.x = static_cast<std::int32_t>(sx / n);
        f.z = static_cast<std::int32_t>(sz / n);
    }
    return f;
}

void gameRecordCompareFormation(const gameFormationData& now)
{
    auto& st = g_state.formation[now.side & 1];
    std::int32_t type;
    if (std::memcmp(st.lineUp, now.lineUp, 11) == 0) {
        const std::int64_t dx = static_cast<std::int64_t>(now.x) - st.x;
        const std::int64_t dz = static_cast<std::int64_t>(now.z) - st.z;
        if (dx * dx + dz * dz < 100)
            return;
        type = 4;
    } else {
        bool samePlayers = true;
        int classesBefore[4] = {}, classesNow[4] = {};
        for (int i = 0; i < 11; ++i) {
            if ((st.lineUp[i] & 31) != (now.lineUp[i] & 31))
                samePlayers = false;
            ++classesBefore[(st.lineUp[i] >> 5) & 3];
            ++classesNow[(now.lineUp[i] >> 5) & 3];
        }
        if (samePlayers)
            type = 3;
        else if (std::memcmp(classesBefore, classesNow, sizeof classesNow) == 0)
            type = 2;
        else
            type = 1;
    }
    std::memcpy(st.lineUp, now.lineUp, 11);
    st.x = now.x;
    st.z = now.z;
    gameFormationSignal.fire(type, &now);
}

void gameRecordFormationCheck(game::Manager* m)
{
    for (int side = 0; side < 2; ++side) {
        auto& st = g_state.formation[side];
        if (--st.countdown > 0)
            continue;
        st.countdown = framesPerFiveSeconds(m);
        gameRecordCompareFormation(gameRecordFormationOf(m, side));
    }
}

// ------------------------------------------------------------ play

void gameRecordPlayCheck(game::Manager* m)
{
    const game::MatchState* s = stateOf(m);
    const bool quiet = g_state.special != 0 || (s != nullptr && s->restartKind == 8);
    const gameBallTouchList& list = g_touches;
    const gameBallTouchEntry& newest = list.entries[0];
    const std::uint32_t fps = s != nullptr ? s->clock.fps : 60u;
    if (quiet) {
        g_state.play.holdSide = 255;
        g_state.play.holdCount = 0;
    }
    bool counts = true;
    if ((newest.flagBits & 0x18) != 0) {
        counts = (newest.type == 3 && (newest.kickKind == 8 || newest.kickKind == 10)) ||
                 (newest.type == 1 && (newest.touchKind == 6 || newest.touchKind == 11 ||
                                       newest.touchKind == 12 || newest.touchKind == 13 ||
                                       newest.touchKind == 16));
    }
    if ((list.flags & 1u) != 0) {
        if (!counts)
            return;
        gamePlayEventRecord rec;
        const std::int32_t type = gamePlayEventBuild(&rec, &newest);
        if (type == 0)
            return;
        // A repeat of the last reported type by the player of the touch
        // before it, within 4 frames of that touch, is not reported again.
        // Both touches come from the ball-touch list, which a retried frame
        // gets back whole; only the type is the play state's own.
        const gameBallTouchEntry& previous = list.entries[1];
        if (static_cast<std::uint8_t>(type) == g_state.play.lastType &&
            rec.player == gameRecordActorByte(m, previous.toucher) && newest.frame - previous.frame < 4)
            return;
        g_state.play.lastType = static_cast<std::uint8_t>(type);
        gamePlaySignal.fire(type, &rec);
        return;
    }
    if (quiet || (newest.type != 4 && newest.type != 5))
        return;
    const std::uint8_t holder = gameRecordActorByte(m, newest.toucher);
    const std::uint8_t side = holder == 255 ? 255 : static_cast<std::uint8_t>(holder >> 5);
    if (side != g_state.play.holdSide) {
        g_state.play.holdSide = side;
        g_state.play.holdCount = 1;
    } else {
        ++g_state.play.holdCount;
    }
    const std::uint32_t every = static_cast<std::uint32_t>(std::trunc(static_cast<float>(fps) * 1.5f));
    if (every == 0 || g_state.play.holdCount % every != 0)
        return;
    // The tick is placed where the holding touch was, not where this
    // copy's ball is now: on a LAN match only the touch list is the same on
    // every machine, while a ball in a holder's hands or at his feet goes
    // with this machine's picture of him, which for the other machine's
    // players is only corrected on their turns.
    gamePlayEventRecord tick;
    tick.player = holder;
    tick.x = newest.x;
    tick.z = newest.z;
    gamePlaySignal.fire(17, &tick);
}

// ------------------------------------------------------------ sweep, holder

void gameRecordSweepStep(game::Manager* m)
{
    g_state.sweepSlot = static_cast<std::uint8_t>(g_state.sweepSlot >= 22 ? 1 : g_state.sweepSlot + 1);
    gameSweepData rec;
    const std::int32_t type = gameSweepCheck(m, g_state.sweepSlot, &rec);
    if (type != 0)
        gameSweepSignal.fire(type, &rec);
}

std::int32_t gameSweepCheck(game::Manager* m, std::uint8_t slot, gameSweepData* out)
{
    if (m == nullptr || slot == 0 || slot > 22)
        return 0;
    const game::Player* p = m->getPlayerRef(slot);
    if (p == nullptr || p->st.active == 0)
        return 0;
    if (out != nullptr) {
        out->actor = p->st.playerId;
        out->x = gameRecordShortOf(p->st.pos[0]);
        out->z = gameRecordShortOf(p->st.pos[2]);
    }
    return 1;
}

void gameHolderCheck(game::Manager* m)
{
    const game::MatchState* s = stateOf(m);
    const std::uint8_t id = s != nullptr ? s->ballHolderId : 255;
    const game::Player* p = m != nullptr ? gameGetPlayerById(&id) : nullptr;
    const std::uint8_t player = gameRecordPlayerByte(p);
    g_state.holderWord = (g_state.holderWord & ~0xFF00u) | (static_cast<std::uint32_t>(player) << 8);
    if (player == 255)
        return;
    gameHolderData rec;
    rec.player = player;
    rec.x = gameRecordShortOf(p->st.pos[0]);
    rec.z = gameRecordShortOf(p->st.pos[2]);
    gameHolderSignal.fire(1, &rec);
}

std::int16_t gameRecordShortOf(float v)
{
    if (!(v > -32768.0f))
        return -32768;
    if (v > 32767.0f)
        return 32767;
    return static_cast<std::int16_t>(v);
}
