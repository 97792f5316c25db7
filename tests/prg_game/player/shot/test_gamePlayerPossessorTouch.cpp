// The shot's aim and the clearance's wait: the player in possession pushes
// the ball on only while it is at his feet; a ball that has run on ahead
// of him is left to roll until he takes it again.
#include <gtest/gtest.h>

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

class PossessorTouch : public gametest::StartedMatch {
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

    // Player 4 of side 0 in his own half, facing his own goal (-x),
    // walking along his facing, in possession; the ball `ahead`
    // units in front of him on the ground, rolling on at 2000 his way.
    // The shoot button is held with the gauge low, so that a ball at his
    // feet is charged, not struck, this frame.
    game::Player* carrier(std::uint8_t action, std::uint16_t sub, float ahead, bool atHisFeet)
    {
        game::Player* p = s.at(4, -3000.0f, 0.0f);
        p->st.controlKind = 1;
        p->st.facing = p->st.moveDir = p->st.baseFacing = 0x8000;
        p->setAction(action, sub);
        p->st.subState = sub;
        p->st.speed = 1500;
        p->st.stickInput = 0x8000;
        p->st.buttonInput = 0;
        p->st.kickPower = 8;
        ball->pos[0] = p->st.pos[0] + gameAngleXf(p->st.facing, ahead);
        ball->pos[1] = -28.0f;
        ball->pos[2] = p->st.pos[2] + gameAngleZf(p->st.facing, ahead);
        ball->dir = p->st.facing;
        ball->speed = 2000;
        ball->vspeed = 0.0f;
        ball->state = 0;
        ball->predictPath(game::kBallPathFrames);
        ms->ballControllerId = p->st.playerId;
        ms->ballHolderId = atHisFeet ? p->st.playerId : gameNoneId;
        return p;
    }

    game::Ball* ball = nullptr;
};

// A ball at his feet gets the holder's push: the on-ball step has stood
// him at the ball, and a standing player's push of a moving ball is
// 0 x 110 / 100 + 1024 = 1024, along the ball's own direction (his
// facing). A ball that has run on 4 m ahead keeps its 2000.
TEST_F(PossessorTouch, TheShotsAimPushesOnlyTheBallAtHisFeet)
{
    struct Case {
        float ahead;
        bool atHisFeet;
        std::int32_t speed;
    };
    for (const Case c : {Case{40.0f, true, 1024}, Case{1024.0f, false, 2000}}) {
        game::Player* p = carrier(4, 2, c.ahead, c.atHisFeet);
        p->stepShot();
        EXPECT_EQ(ball->speed, c.speed) << "ball " << c.ahead << " ahead";
        EXPECT_EQ(ball->dir, 0x8000) << "ball " << c.ahead << " ahead";
    }
}

// The same two balls in the clearance's wait for the moment to kick.
TEST_F(PossessorTouch, TheClearancesWaitPushesOnlyTheBallAtHisFeet)
{
    struct Case {
        float ahead;
        bool atHisFeet;
        std::int32_t speed;
    };
    for (const Case c : {Case{40.0f, true, 1024}, Case{1024.0f, false, 2000}}) {
        game::Player* p = carrier(10, 1, c.ahead, c.atHisFeet);
        p->runClearance();
        EXPECT_EQ(ball->speed, c.speed) << "ball " << c.ahead << " ahead";
        EXPECT_EQ(ball->dir, 0x8000) << "ball " << c.ahead << " ahead";
    }
}

}  // namespace
