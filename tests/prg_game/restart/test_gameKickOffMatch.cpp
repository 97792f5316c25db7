// A match from its own start: the kick-off stoppage, the dead-ball
// sequence, the restart sequence and the kick-off itself; a goal and the
// end of the first half each lead to the other side's kick-off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KickOffMatch : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(match.build());
        m = match.manager;
        ASSERT_TRUE(match.setUp());
        // Nobody at the pads: the computer steers both sides.
        for (gameCursor& c : m->cursors->cursor)
            if (c.controller < 8)
                c.controller = 8;
        sysRandomSeed(&sysRandomProgram, 4321);
        s = game::gameMatch();
        ASSERT_NE(s, nullptr);
    }

    // Runs frames until `done` holds (true) or `limit` frames have run;
    // every change of phase (top state 2) is kept in `phases`.
    bool runUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            match.frame();
            ++frames;
            if (m->recordStore != nullptr && m->recordStore->state != game::ReplayManager::kIdle)
                ++replayFrames;
            const int now = m->topState == 2 ? m->phase : 100 + m->topState;
            if (phases.empty() || phases.back() != now)
                phases.push_back(now);
        }
        return done();
    }
    // As runUntil, but the frames a replay is on screen (the match stands
    // still) do not count against the limit; the replays may take at most
    // a minute of frames beside it.
    bool runUntilPlayed(const std::function<bool()>& done, int limit)
    {
        constexpr int kReplayMost = 3600;
        const int frames0 = frames, replay0 = replayFrames;
        for (;;) {
            const int left = limit - ((frames - frames0) - (replayFrames - replay0));
            if (left <= 0 || replayFrames - replay0 > kReplayMost)
                return done();
            if (runUntil(done, left))
                return true;
        }
    }

    game::Player* taker() const
    {
        const std::uint8_t n = gameRestartSlotOfId(gameRestartTaker(0));
        return n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
    }
    bool placed() const { return m->topState == 2 && m->phase == 7 && (m->subPhase == 14 || m->subPhase == 16); }
    bool openPlay() const { return m->topState == 2 && m->phase == 0; }

    gametest::Match match;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    int frames = 0;
    // Frames run while a replay was on screen.
    int replayFrames = 0;
    std::vector<int> phases;
};

TEST_F(KickOffMatch, FromTheStartBothSidesStandAndTheComputerKicksOff)
{
    ASSERT_TRUE(runUntil([&] { return placed(); }, 600)) << "the placement of the kick-off was applied";
    game::Player* t = taker();
    ASSERT_NE(t, nullptr);
    const int kickSide = t->st.slot > 11 ? 1 : 0;
    const std::uint8_t partnerSlot = gameRestartSlotOfId(gameRestartTaker(1));
    ASSERT_GE(partnerSlot, 1);
    ASSERT_LE(partnerSlot, 22);
    game::Player* partner = m->getPlayerRef(partnerSlot);
    EXPECT_EQ(partner->st.slot > 11 ? 1 : 0, kickSide) << "the partner is a team-mate";
    EXPECT_EQ(t->st.subState, 17);
    EXPECT_EQ(partner->st.subState, 32);
    EXPECT_FLOAT_EQ(partner->st.pos[0], 0.0f);
    EXPECT_FLOAT_EQ(partner->st.pos[2], static_cast<float>(partner->st.attackDir) * -311.75f);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        const game::Player* p = m->getPlayerRef(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->st.action, 43) << n;
        if (p == t || p == partner)
            continue;
        const float d = static_cast<float>(p->st.attackDir);
        const float x = p->st.pos[0], z = p->st.pos[2];
        EXPECT_LE(x * d, 0.0f) << n << " stands in his own half";
        EXPECT_EQ(p->st.subState, 0) << n;
        if (n == 1 || n == 12) {
            EXPECT_FLOAT_EQ(x, d * -13209.0f) << n;
            EXPECT_FLOAT_EQ(z, 0.0f) << n;
            continue;
        }
        EXPECT_GE(std::sqrt(x * x + z * z), 2405.0f) << n << " outside the centre circle";
        // Worked from the kick-off table: z x 2/3 on the defending side,
        // and the stagger of (number % 10) x 32 toward the own goal.
        const game::TeamManager* team = m->teams[p->st.side];
        const int i = static_cast<int>((n - 1) % 11);
        float ex = d * team->kickOffPositions[i][0];
        float ez = d * team->kickOffPositions[i][1];
        const bool defending = (n > 11 ? 1 : 0) != kickSide;
        if (defending)
            ez = 2.0f * ez / 3.0f;
        if (ex * ex + ez * ez >= 2406.0f * 2406.0f) {
            EXPECT_FLOAT_EQ(x, ex - static_cast<float>(static_cast<int>(n % 10) * p->st.attackDir * 32)) << n;
            EXPECT_FLOAT_EQ(z, ez) << n;
        }
    }

    // The taker waits for the referee and for 1.5 s of his own, then plays.
    int allowedAt = -1, pressedAt = -1;
    std::uint32_t waitedWhenPressed = 0;
    std::uint8_t allowedWhenPressed = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (allowedAt < 0 && s->restart.state.kickAllowed != 0)
                allowedAt = frames;
            if (pressedAt < 0 && t->st.subState == 33) {
                pressedAt = frames;
                waitedWhenPressed = s->restart.waitFrames;
                allowedWhenPressed = s->restart.state.kickAllowed;
            }
            return m->ball->speed != 0;
        },
        600));
    EXPECT_GT(waitedWhenPressed, 90u) << "more than 1.5 s at 60 frames a second";
    EXPECT_EQ(allowedWhenPressed, 1);
    EXPECT_GE(pressedAt, allowedAt);
    EXPECT_EQ(m->ball->dir, static_cast<std::uint16_t>(t->st.baseFacing + 0x3800));
    EXPECT_LE(m->ball->speed, 5120);
    EXPECT_GT(m->ball->speed, 4600) << "the pass leaves at 5120";
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 600));
    EXPECT_LE(frames, 600) << "open play within 10 s of the match start";
    EXPECT_EQ(s->status.byte(game::MatchStatus::kStoppageActive), 0);
    match.end();
}

TEST_F(KickOffMatch, AGoalRunsTheDeadBallPhasesAndTheOtherSideKicksOff)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);  // half a second of open play
    // The ball rolls over the goal line at +x between the posts, from 25 in
    // front of it: over before the keeper, who stands some 240 out, could
    // go for it.
    game::Ball& b = *m->ball;
    b.pos[0] = 13440.0f;
    b.pos[1] = -28.0f;
    b.pos[2] = 0.0f;
    b.dir = 0;
    b.speed = 3000;
    b.vspeed = 0.0f;
    b.state = 2;
    // Loose and rolling (its spin that of a rolling ball): whoever took
    // the kick-off pass has lost it.
    b.spin = 3000;
    s->ballControllerId = s->ballHolderId = 0xFF;
    b.touchKind = 0;
    phases.clear();
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300)) << "the goal stops play";
    phases.clear();
    phases.push_back(3);
    // The goal's replay follows its scene; the match stands still while it
    // plays.
    ASSERT_TRUE(runUntilPlayed([&] { return openPlay() && phases.size() > 1; }, 1200));
    EXPECT_EQ(phases, (std::vector<int>{3, 5, 8, 6, 7, 0}));
    // The goal at +x (out kind 7): number 12's side kicks off, the side
    // that defends that goal.
    EXPECT_EQ(s->outKind, 7);
    const std::uint8_t lastHolder = s->restart.lastHolder[0];
    const game::Player* kicker = gameGetPlayerById(&lastHolder);
    ASSERT_NE(kicker, nullptr);
    EXPECT_GT(kicker->st.slot, 11);
    EXPECT_EQ(kicker->st.attackDir, -1) << "the side that conceded at +x";
    match.end();
}

TEST_F(KickOffMatch, TheSecondHalfStartsWithTheOtherSidesKickOff)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    std::uint8_t firstHolder = s->restart.lastHolder[0];
    const game::Player* first = gameGetPlayerById(&firstHolder);
    ASSERT_NE(first, nullptr);
    const game::TeamManager* firstTeam = m->teams[first->st.side];
    // The referee's end of the half: the end-of-period judgement (type 4).
    gameEventRequest end;
    gameEventBuildJudge(&end, m->localPeer);
    zqEventPostCopy(end);
    // The half's end shows its time-up scene first (up to 14 s, and its
    // fade).
    ASSERT_TRUE(runUntil([&] { return s->status.timer.period == 1; }, 30 * 60)) << "the second half begins";
    // The ends have changed: each side keeps its slot half, attacks the
    // other goal and stands for the kick-off in its new half, its keeper in
    // front of the other goal.
    ASSERT_TRUE(runUntil([&] { return placed(); }, 600)) << "the second half's kick-off is placed";
    for (std::uint32_t n = 1; n <= 22; ++n) {
        const game::Player* p = m->getPlayerRef(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->st.side, n <= 11 ? 0 : 1) << n;
        EXPECT_EQ(p->st.attackDir, n <= 11 ? -1 : 1) << n;
        if (p->st.active == 0 || gameRestartSlotOfId(gameRestartTaker(0)) == n ||
            gameRestartSlotOfId(gameRestartTaker(1)) == n)
            continue;
        EXPECT_LE(p->st.pos[0] * static_cast<float>(p->st.attackDir), 0.0f) << n << " stands in his new half";
    }
    EXPECT_FLOAT_EQ(m->getPlayerRef(1)->st.pos[0], 13209.0f) << "side 0's keeper guards the goal at +x";
    EXPECT_FLOAT_EQ(m->getPlayerRef(12)->st.pos[0], -13209.0f);
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    std::uint8_t secondHolder = s->restart.lastHolder[0];
    const game::Player* second = gameGetPlayerById(&secondHolder);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(m->teams[second->st.side], firstTeam) << "the other side kicks off";
    match.end();
}

}  // namespace
