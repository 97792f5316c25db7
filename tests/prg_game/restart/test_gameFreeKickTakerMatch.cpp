// A whole match, computer against computer: a foul 20 m out gives a free
// kick that the computer taker decides once 1.5 s (90 frames at 60 frames a
// second) have passed since he could, then strikes, and play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/plHelpers.h"
#include "support/klvTestWait.h"

namespace {

class FreeKickTakerMatch : public gametest::RestartMatch {
protected:
    void SetUp() override
    {
        // Every generator the match draws from starts the same in every run:
        // the set-piece waits draw from one that earlier tests of the program
        // move on, and the motions from one seeded by the clock.
        gameMatchSeedAll(streamSeed());
        gametest::RestartMatch::SetUp();
        // The screen does not pass the players' update back down: each
        // player steps once a frame, as in the game, so a run-up timed in
        // frames meets the ball.
        match.screen->passUpdateDown = false;
    }
    // A foul 20 m out from the goal the side of slot 2 or 13 attacks; the
    // free kick is played from the match's random streams seeded with `seed`
    // and checked up to open play. Answers the kick the computer chose.
    std::int32_t takeFreeKick(std::uint32_t seed);
};

std::int32_t FreeKickTakerMatch::takeFreeKick(std::uint32_t seed)
{
    std::int32_t kick = -1;
    [&] {
        gameMatchSeedAll(seed);
        frames = 0;
        ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
        runUntil([] { return false; }, 30);
        const std::uint32_t attacker = m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13;
        const std::uint32_t defender = attacker == 2 ? 13 : 2;
        // 13465 - 8345 = 5120: 20 m from the goal line, straight out.
        const float spotX = m->getPlayerRef(attacker)->st.attackDir > 0 ? 8345.0f : -8345.0f;
        foul(attacker + 3, defender + 3, spotX, 0.0f);
        ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300)) << "the stoppage is entered";
        game::Player* t = nullptr;
        ASSERT_TRUE(runUntil(
            [&] {
                t = taker();
                return t != nullptr && t->st.action == 48 && t->st.subState == 1;
            },
            1200))
            << "the taker waits at the ball in the free kick";
        EXPECT_EQ(s->restartType, kRestartFreeKick);
        EXPECT_EQ(t->st.attackDir, m->getPlayerRef(attacker)->st.attackDir) << "the fouled side takes it";
        // 32 m or nearer the goal: the side's designated taker of the class,
        // squad index 10 (slot 11 of his side), not the goalkeeper.
        EXPECT_EQ(t->st.slot, attacker == 2 ? 11u : 22u);
        EXPECT_NE(t->st.role, 0);
        // He waits behind the ball, where his run-up starts: on his side of
        // it, looking at the goal he attacks.
        EXPECT_LT((t->st.pos[0] - spotX) * static_cast<float>(t->st.attackDir), -128.0f)
            << "taker at " << t->st.pos[0] << ", ball at " << spotX;
        // He counts the frames he waits and decides once the count has
        // reached 1.5 s at 60 frames a second (90) and the referee lets the
        // kick be taken.
        std::uint32_t waited = 0;
        std::uint8_t allowed = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                if (t->st.action == 48 && t->st.subState == 1)
                    return false;
                waited = s->restart.waitFrames;
                allowed = s->restart.state.kickAllowed;
                return true;
            },
            900))
            << "the computer decides";
        EXPECT_GE(waited, 90u);
        EXPECT_EQ(allowed, 1);
        EXPECT_EQ(t->st.action, 48);
        kick = t->setPieceKick;
        EXPECT_TRUE(kick == 1 || kick == 2 || kick == 4) << kick;
        const std::uint16_t after = t->st.subState;
        EXPECT_TRUE(after == 55 || after == 71 || after == 72) << "the choice is confirmed and published: " << after;
        // The published decision reaches the taker through the event queue:
        // the kick counts as taken and he goes on to his run-up.
        ASSERT_TRUE(runUntil([&] { return t->st.action != 48 || (t->st.subState != 55 && t->st.subState != 71); }, 60));
        EXPECT_EQ(s->restart.state.kickTaken, 1);
        // The strike: the ball leaves the spot at pace. What it is aimed at
        // is read the frame it leaves: a shot goes where the taker aimed it,
        // give or take the computer's kick error (at most 2038); a ground
        // pass along the direction to its point.
        std::int32_t speed = 0;
        std::uint16_t dir = 0, aimed = 0;
        float takerX = 0.0f, takerZ = 0.0f;
        ASSERT_TRUE(runUntil(
            [&] {
                if (m->ball->speed == 0)
                    return false;
                speed = m->ball->speed;
                dir = m->ball->dir;
                takerX = t->st.pos[0];
                takerZ = t->st.pos[2];
                if (kick == 4)
                    aimed = plsp::aimPointAngle(*t);
                else if (kick == 1)
                    aimed = t->angleToPoint(static_cast<float>(t->setPieceKick), static_cast<float>(plsp::aim(*t)));
                return true;
            },
            600))
            << "the ball is struck";
        // A shot is struck hard; the ground pass goes at the speed that the
        // distance to its point asks for, which the kick keeps between 0x1000
        // and 0x8000 (where the side stands decides how far that is).
        if (kick == 1) {
            EXPECT_GE(speed, 0x1000);
            EXPECT_LE(speed, 0x8000);
        } else {
            EXPECT_GE(speed, 0x3000);
        }
        if (kick == 4) {
            EXPECT_LE(plAngleDiff(dir, aimed), 2048) << std::hex << dir << " aimed " << aimed;
            // The run-up brought his foot to the ball.
            EXPECT_LT(std::hypot(takerX - spotX, takerZ), 512.0f) << "struck from " << takerX << ", " << takerZ;
        } else if (kick == 1) {
            EXPECT_LE(plAngleDiff(dir, aimed), 256) << std::hex << dir << " aimed " << aimed;
        }
        // The restart ends and play goes on within 15 s of the decision.
        EXPECT_TRUE(runUntil([&] { return openPlay(); }, 900)) << "play goes on";
    }();
    return kick;
}

// Whatever the computer chose from the fixture's stream, the ball leaves
// the spot at pace toward what he aimed at.
TEST_F(FreeKickTakerMatch, AFoulTwentyMetresOutIsDecidedAfterNinetyFramesAndTaken)
{
    const std::int32_t kick = takeFreeKick(4321);
    EXPECT_TRUE(kick == 1 || kick == 2 || kick == 4) << kick;
    match.end();
}

// Which kick the computer takes is drawn from the match's random stream: 20 m
// straight out he shoots only when two rolls (each of at most 80 in a
// hundred, by his abilities) both pass, and otherwise plays the ball in. Each
// case below is played on one stream, the first on which he chooses the kick
// it checks: stream 1 gives the shot, stream 4 the ground pass. Each case
// names the kind it needs, so that a change to what the match draws before
// the kick, which moves every later draw, fails saying so instead of passing
// on another kick; a stream that gives the kick again is then to be chosen.
constexpr std::uint32_t kShotSeed = 1;
constexpr std::uint32_t kGroundPassSeed = 4;

// The shot: the run-up is timed at its mark to bring his foot to the ball
// at the contact frame.
TEST_F(FreeKickTakerMatch, TheShotsRunUpBringsTheFootToTheBall)
{
    EXPECT_EQ(takeFreeKick(kShotSeed), 4) << "seed " << kShotSeed << " no longer leads the taker to shoot";
    match.end();
}

// The pass along the ground goes toward its point.
TEST_F(FreeKickTakerMatch, TheGroundPassGoesTowardItsPoint)
{
    EXPECT_EQ(takeFreeKick(kGroundPassSeed), 1)
        << "seed " << kGroundPassSeed << " no longer leads the taker to a ground pass";
    match.end();
}

}  // namespace
