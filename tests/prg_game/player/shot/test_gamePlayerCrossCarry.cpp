// The cross's carry: the player in possession pushes the ball on only
// while it is at his feet; a ball that has run on ahead of him is left to
// fly or roll until he takes it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

void plAiSetBehaviour(game::Player* player, std::uint8_t behaviour);

namespace {

class CrossCarry : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 53);
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->restartKind = 0;
        for (gameCursor& c : s.match.manager->cursors->cursor)
            c.controller = 0xFF;
        ball = s.ball();
    }

    // Player 4 in the carry (action 9, sub-state 2), running at 3000 along
    // his facing, in possession; the ball `ahead` units in front of him,
    // 12 units off the ground (y -40), flying on at 2000 his way with no
    // vertical speed.
    game::Player* carrier(float ahead, bool atHisFeet)
    {
        game::Player* p = s.at(4, -3000.0f, 0.0f);
        p->st.controlKind = 1;
        p->st.facing = p->st.moveDir = p->st.baseFacing;
        p->st.speed = 3000;
        p->setAction(9, 2);
        p->st.subState = 2;
        ball->pos[0] = p->st.pos[0] + gameAngleXf(p->st.facing, ahead);
        ball->pos[1] = -40.0f;
        ball->pos[2] = p->st.pos[2] + gameAngleZf(p->st.facing, ahead);
        ball->dir = p->st.facing;
        ball->speed = 2000;
        ball->vspeed = 0.0f;
        ball->state = 1;
        ball->predictPath(game::kBallPathFrames);
        ms->ballControllerId = p->st.playerId;
        ms->ballHolderId = atHisFeet ? p->st.playerId : gameNoneId;
        return p;
    }

    game::Ball* ball = nullptr;
};

TEST_F(CrossCarry, OnlyTheBallAtHisFeetIsPushedOn)
{
    // At his feet: the holder's push. A run of 3000 gives 3000 x 110 / 100
    // + 1024 = 4324, raised to 4864 above a run of 2048; the ball 12 above
    // the ground (y -40) gets the lift trunc(40 / 32) = 1, a vertical speed
    // of -188. Run on ahead (4 m): the ball keeps its speed and flight.
    struct Case {
        float ahead;
        bool atHisFeet;
        std::int32_t speed;
        float vspeed;
    };
    for (const Case c : {Case{60.0f, true, 4864, -188.0f}, Case{1024.0f, false, 2000, 0.0f}}) {
        game::Player* p = carrier(c.ahead, c.atHisFeet);
        p->actCross();
        EXPECT_EQ(ball->speed, c.speed) << "ball " << c.ahead << " ahead";
        EXPECT_EQ(ball->vspeed, c.vspeed) << "ball " << c.ahead << " ahead";
    }
}

TEST_F(CrossCarry, ABallThatRanOnAheadComesDown)
{
    // The carry goes on for a second while the ball flies on 4 m ahead of
    // him: it never climbs above where it was, and gravity brings it down.
    game::Player* p = carrier(1024.0f, false);
    float highest = ball->pos[1];
    bool landed = false;
    for (int frame = 0; frame < 60 && p->st.action == 9; ++frame) {
        p->actCross();
        game::BallMotion bm;
        ball->loadMotion(&bm);
        ball->step(&bm, 1.0f, false);
        ball->storeMotion(bm);
        ball->predictPath(game::kBallPathFrames);
        highest = std::min(highest, ball->pos[1]);
        landed = landed || ball->state != 1;
    }
    EXPECT_GE(highest, -40.0f);
    EXPECT_TRUE(landed);
}

}  // namespace
