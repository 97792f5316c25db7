// What the match tells its listeners every match step: each clock minute
// that passed (kind 0) and each new ball touch that names a player (kind
// 12), and the few team-manager facts the statistics and the situation
// watcher read of a player or a side.
#include "prg/game/records/gameMatchFeeds.h"

#include "prg/game/camera/gameMatchHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameRecordsInternal.h"
#include "prg/game/records/gameStatsCollector.h"

namespace {

// The clock byte last reported, per match (a new match starts from none).
struct ClockFeed {
    const game::Manager* match = nullptr;
    std::uint32_t matchCount = 0;
    std::uint16_t last = 0xFFFF;  // none
};
ClockFeed g_clock;

// The added-time minute a kind-0 notification carries beside a byte with
// bit 7 set: the added-time counter in match minutes of the period.
std::uint8_t addedMinute(std::uint8_t clock)
{
    const game::MatchState* s = game::gameMatch();
    if ((clock & 0x80) == 0 || s == nullptr)
        return 0;
    const game::MatchTimer& t = s->status.timer;
    std::uint32_t perMinute = game::gameFramesPerGameMinute(t.period, s->status.settings.matchLength);
    if (perMinute == 0)
        perMinute = 1;
    const std::int32_t added = t.addedFrames > 0 ? t.addedFrames : 0;
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(added) / perMinute);
}

void postClock(std::uint8_t clock)
{
    gameEventNotify n;
    gameNotifyBegin(&n, 0);
    gameNotifyWriter w{n};
    w.u8(clock);
    w.u8(addedMinute(clock));
    gameNotifyEnd(&n, false);
    gameNotifyPost(n);
}

// A step of play on (the step that ticks 0x300000B to the match's tasks)
// tells the last minute reported once more, so that the listeners keep
// their roles current between the minutes.
void repeatOnPlayOn()
{
    const game::MatchState* s = game::gameMatch();
    if (g_clock.last == 0xFFFF || s == nullptr || s->restartKind == 8 ||
        s->status.byte(game::MatchStatus::kStoppageActive) != 0)
        return;
    postClock(static_cast<std::uint8_t>(g_clock.last));
}

// Every minute the clock has moved on to since the one told last.
void tellNewMinutes(std::uint8_t now)
{
    if (g_clock.last == now)
        return;
    // A clock that stood at a period's end and still stands has not run:
    // between two periods the timer reads the next period's end before the
    // next period starts. No minute passed; the new period's first minute
    // is told when its clock runs.
    if (g_clock.last != 0xFFFF && (g_clock.last & 0x80) != 0 && (now & 0x80) != 0)
        return;
    // Every minute between the one reported last and the present one, in
    // order; a clock that went back (a new period or a new match) reports
    // only where it stands.
    if (g_clock.last != 0xFFFF) {
        const std::uint8_t lastMinute = static_cast<std::uint8_t>(g_clock.last & 0x7F);
        const std::uint8_t nowMinute = static_cast<std::uint8_t>(now & 0x7F);
        for (std::uint32_t k = lastMinute + 1u; k < nowMinute; ++k)
            postClock(static_cast<std::uint8_t>(k));
    }
    postClock(now);
    g_clock.last = now;
}

}  // namespace

void gameClockFeedStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    if (g_clock.match != m || g_clock.matchCount != m->state.matchCount) {
        g_clock = ClockFeed{};
        g_clock.match = m;
        g_clock.matchCount = m->state.matchCount;
    }
    tellNewMinutes(gameClockStamp());
    repeatOnPlayOn();
}

void gameTouchFeedStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    const gameBallTouchList& list = *gameBallTouches();
    if ((list.flags & 1u) == 0)
        return;
    const gameBallTouchEntry& e = list.entries[0];
    const std::uint8_t who = gameRecordActorByte(m, e.toucher);
    if (who == 255)
        return;
    gameEventNotify n;
    gameMessageEventNotify(&n, gameClockStamp(), static_cast<std::uint32_t>((who >> 5) & 1u),
                           static_cast<std::uint8_t>(who & 31u), e);
    gameNotifyPost(n);
}

std::uint8_t gameStatsDesignatedOf(game::Manager* m, int side)
{
    // The side's captain is the player the team manager names for it.
    if (m == nullptr || (side != 0 && side != 1) || m->teams[side] == nullptr)
        return 255;
    const std::uint8_t c = m->teams[side]->captain;
    return c < kGameSquadSize ? c : 255;
}

bool gamePlayerRecordBit21(int side, int number)
{
    if (number < 0)
        return false;
    return (gameTeamEntryWord(side, static_cast<std::uint32_t>(number)) & (1u << 21)) != 0;
}

std::uint8_t gameSituationPlayerGrade(std::uint32_t side, std::uint8_t index)
{
    if (side > 1)
        return 0;
    return static_cast<std::uint8_t>((gameTeamEntryWord(static_cast<std::int32_t>(side), index) >> 8) & 7u);
}
