// A loose ball in a running match: kicked into space between two players
// of the two sides, each side's chosen ball player chases it (action 27)
// and the first to get there takes it under control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

struct Watch {
    game::Player* p = nullptr;
    int chaseStart = -1;    // first frame in action 27
    int predicted = -1;     // the frame his plan meets the ball, when first planned
    int controlFrame = -1;  // the frame he became the ball's controller
    bool dribbled = false;  // in action 19 or 25 after taking the ball
    int actionAfterWin = -1;
    int lastAction = -1;
    bool dashBeforeContact = false;  // the touch motion swapped for the dash (471) before any touch
};

class ChaseMatch : public gametest::StartedMatch, public ::testing::WithParamInterface<int> {
protected:
    void play();
    Watch a, c;
    int won = -1;  // the frame the ball was won

    void watch(Watch& w, int f)
    {
        game::Player* p = w.p;
        if (w.chaseStart < 0 && p->st.action == 27)
            w.chaseStart = f;
        // The meeting frame of his last stored plan while he chases: the
        // frame it was stored plus the ball path frame of the point.
        if (p->st.action == 27 && (p->st.subState == 2 || p->st.subState == 8)) {
            const plBallTargetEntry* e = plBallTargetOf(p->st.playerId, p->st.slot);
            if (e->ownFlag != 255)
                w.predicted = f + (e->stamp + e->ownFrame - plShared().frameCounter);
        }
        // The chase hands him to a reception as soon as one can meet the
        // ball: from then on the meeting is the one that motion was timed
        // to, its contact frame, which may come before the run's point.
        if (w.lastAction == 27 && p->st.action == 14 && p->anime != nullptr && p->anime->f.frameStep > 0.0f) {
            const float left = (static_cast<float>(plMotionKey(p->anime)) - p->anime->currentFrame()) / p->anime->f.frameStep;
            w.predicted = f + static_cast<int>(std::ceil(left));
        }
        w.lastAction = p->st.action;
        if (w.controlFrame < 0 && ms->ballControllerId != p->st.playerId && p->st.action == 14 && p->st.subState == 128 &&
            p->anime != nullptr && plMotionId(p->anime) == 471)
            w.dashBeforeContact = true;
        if (w.controlFrame < 0 && ms->ballControllerId == p->st.playerId)
            w.controlFrame = f;
        // The dribble, or its sprint form (25) when the first touch has sent
        // the ball more than 1.5 m ahead of him, faster than he runs.
        if (w.controlFrame >= 0 && (p->st.action == 19 || p->st.action == 25))
            w.dribbled = true;
    }
};

// Plays on from the kick until one second after the ball was won.
void ChaseMatch::play()
{
    // Each player's action runs once a frame, as in the game: the ball and
    // the players keep one clock.
    s.match.screen->passUpdateDown = false;
    ms->clock.setRate(static_cast<std::uint8_t>(GetParam()));
    sysRandomSeed(&sysRandomProgram, 65);
    const int second = GetParam();
    game::Manager* m = s.match.manager;
    // Nobody is steered by a person.
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    a.p = s.at(9, -2200.0f, -1500.0f);
    c.p = s.at(18, 3800.0f, -1500.0f);
    a.p->st.facing = a.p->st.moveDir = 0;
    c.p->st.facing = c.p->st.moveDir = 0x8000;
    game::Ball* b = s.ball();
    b->pos[0] = 0.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = -4000.0f;
    // Kicked long by a player of side 0 far away, into the space between
    // them across the pitch; his kick sends each side's ball chaser after
    // it.
    game::Player* kicker = s.player(2);
    b->kick(nullptr, 9000, 0xC000 - 0x0800, 0.0f);
    ms->gameToucherLog[0] = kicker->st.slot;
    kicker->handCursorToBallChasers(1);
    for (int f = 0; f < 8 * second; ++f) {
        s.match.frame();
        watch(a, f);
        watch(c, f);
        if (won < 0 && (a.controlFrame >= 0 || c.controlFrame >= 0))
            won = f;
        if (won >= 0 && f == won + second)
            break;
    }
}

TEST_P(ChaseMatch, EachSidesBallPlayerChasesAndTheNearerTakesTheBall)
{
    play();
    EXPECT_GE(a.chaseStart, 0) << "side 0's ball player never chased";
    EXPECT_GE(c.chaseStart, 0) << "side 1's ball player never chased";
    ASSERT_GE(won, 0) << "nobody took the ball";
    EXPECT_GE(a.controlFrame, 0) << "the nearer chaser takes it";
    EXPECT_LT(c.controlFrame, 0);
    EXPECT_GE(a.predicted, 0) << "he chased on a planned meeting point";
}

// The arrival: the ball under control within two frames of the planned
// meeting, and the winner going on with it in the dribble.
TEST_P(ChaseMatch, TheWinnerMeetsTheBallWhenPlannedAndDribblesOn)
{
    play();
    ASSERT_GE(won, 0) << "nobody took the ball";
    Watch& first = a.controlFrame >= 0 ? a : c;
    ASSERT_GE(first.predicted, 0);
    EXPECT_LE(std::abs(first.controlFrame - first.predicted), 2)
        << "controller at frame " << first.controlFrame << ", planned " << first.predicted;
    EXPECT_TRUE(first.dribbled) << "he went on in the dribble";
    // Only the first touch asks for the dash: the chase's own use of the
    // shared action word must not cut the touch motion off before it meets
    // the ball.
    EXPECT_FALSE(first.dashBeforeContact);
}

// The losing chaser gives up once the ball is won. Not yet: the winner's
// first touch makes him the ball's controller, but only a dribble touch or
// a take makes him its holder, and with no computer steering for the ball
// carrier yet his dribble stops beside the ball without touching it. The
// loser's chase still sees a ball nobody holds and keeps waiting in its
// first sub-state.
TEST_P(ChaseMatch, DISABLED_TheOtherGivesUpWhenTheBallIsWon)
{
    play();
    ASSERT_GE(won, 0) << "nobody took the ball";
    Watch& other = a.controlFrame >= 0 ? c : a;
    EXPECT_EQ(other.p->st.action, 7) << "the other gave up the chase";
}

INSTANTIATE_TEST_SUITE_P(Rates, ChaseMatch, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& i) { return "fps" + std::to_string(i.param); });

}  // namespace
