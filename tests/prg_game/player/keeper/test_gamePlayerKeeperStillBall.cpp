// A still ball lying just in front of the goalkeeper in his own box, with
// an opponent near enough to make him go for it: he plays a catch toward it
// and stays turned to it while he does, whatever direction he last meant to
// release a held ball in.
// Slot 1 defends the goal at x = -13465 and faces +x (angle 0) toward the
// pitch; the ball, which rolled toward him (direction 0x8000) and stopped,
// lies 256 (one metre) in front of him at (-12544, 0).
#include <gtest/gtest.h>

#include <algorithm>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlan.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperStillBall : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        s = game::gameMatch();
        s->ballHolderId = 0xFF;
        s->ballControllerId = 0xFF;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->abilities2 = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.speed = 0;
        k->keeper.mayHandle = 1;
        m.at(1, -12800.0f, 0.0f);
        k->st.facing = k->st.moveDir = 0;
        // An opponent 2.2 m from the keeper, ball-side: near enough that
        // the keeper goes for the ball.
        m.at(20, -12000.0f, 1000.0f);
        m.ballAt(-12544.0f, 0.0f);
        game::Ball* b = m.ball();
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        b->state = 2;
        b->touchKind = 15;
        b->dir = 0x8000;
        // The sides' lead players: the keeper for his side, the opponent
        // for the other.
        m.match.manager->cursors->ballPlayerPair(0)[0] = 1;
        m.match.manager->cursors->ballPlayerPair(0)[1] = 255;
        m.match.manager->cursors->ballPlayerPair(1)[0] = 20;
        m.match.manager->cursors->ballPlayerPair(1)[1] = 255;
    }
    // Plays a second (60 frames) from the ready action with the given
    // release direction left from an earlier hold. Answers the frames he
    // spent in the catch (action 145); `worst` gets the largest angle
    // (1/256 turn) between his facing and the ball during those frames.
    int playCatch(std::uint16_t release, int& worst)
    {
        k->st.wantDir = release;
        k->setAction(130, 0);
        int inCatch = 0;
        worst = 0;
        for (int frame = 0; frame < 60; ++frame) {
            m.match.frame();
            if (k->st.action != 145)
                continue;
            ++inCatch;
            worst = std::max(worst, static_cast<int>(plAngleDiff8(k->st.facing, k->st.ballAngle)));
        }
        return inCatch;
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
};

// The release direction faces his own goal (0x8000) or lies a quarter turn
// off the ball (0x4000). The catch planned its facing toward the ball, 0
// here; were it to turn him toward the release direction at its 4096 a
// frame, he would face 0x8000 (128/256 off the ball) or 0x4000 (64/256)
// within eight or four frames and his hands would miss the ball. He stays
// within 32/256 of the ball, the turn the catch plan allows itself.
TEST_F(KeeperStillBall, CatchKeepsHimFacingTheBallThoughHisReleaseFacedHisGoal)
{
    int worst = 0;
    EXPECT_GE(playCatch(0x8000, worst), 18) << "the catch is played to its catch window";
    EXPECT_LE(worst, 32);
}

TEST_F(KeeperStillBall, CatchKeepsHimFacingTheBallThoughHisReleaseWasSideways)
{
    int worst = 0;
    EXPECT_GE(playCatch(0x4000, worst), 18) << "the catch is played to its catch window";
    EXPECT_LE(worst, 32);
}

// The dive plan's first turn is the same: 0x2000 toward the planned
// facing. Facing 0 with the plan at 0x1000 he reaches it at once; toward
// the kept release direction 0x8000 he would have turned to 0x2000.
TEST_F(KeeperStillBall, DivePlanTurnsTowardThePlannedFacing)
{
    k->st.wantDir = 0x8000;
    k->st.workWordA = 0x1000;  // the planned facing
    k->keeper.planMotion = 310;
    k->keeper.motionMirror = 0;
    gameKeeper::KeeperPlan plan;
    k->keeperDivePlan(&plan);
    EXPECT_EQ(k->st.facing, 0x1000);
}

// Coming out (action 157) to a still ball in his box that he may not take
// in his hands (the last touch was a team-mate's, or his own release),
// with no opponent within 8 m: he would wait for an opponent to come, and
// the opponents wait for him. One lying at his feet (40 units off) he
// plays with his feet: the go-for-ball step's saved action 65 is set. Not
// one 0.8 m off (200 units), not a rolling one, and not one he may handle.
TEST_F(KeeperStillBall, ComingOutHePlaysAStillBallAtHisFeetThatHeMayNotHandle)
{
    struct Case {
        float ahead;
        std::int32_t speed;
        std::uint8_t mayHandle;
        bool goes;
    } cases[] = {
        {40.0f, 0, 0, true},
        {200.0f, 0, 0, false},
        {40.0f, 2000, 0, false},
        {40.0f, 0, 1, false},
    };
    for (const Case& c : cases) {
        m.at(1, -12800.0f, 0.0f);
        k->st.facing = k->st.moveDir = 0;
        k->st.speed = 0;
        m.at(20, -6000.0f, 1000.0f);  // the opposing lead, 27 m off
        m.ballAt(-12800.0f + c.ahead, 0.0f);
        game::Ball* b = m.ball();
        b->speed = c.speed;
        b->keeperState = 0;
        s->ballHolderId = s->ballControllerId = 0xFF;
        plAiSenseAll();
        k->setAction(157, 0);
        k->st.savedAction = 255;
        k->keeper.mayHandle = c.mayHandle;
        float* point = m.match.manager->actors.ballResultPoint;
        point[0] = b->pos[0];
        point[2] = b->pos[2];
        ASSERT_GE(k->distToOpponentLead(), 0x400000) << "no opponent within 8 m";
        const std::int32_t d = k->distSqToPoint(point[0], point[2]);
        const std::int32_t r = k->keeperRushDecision(m.player(20), d);
        if (c.goes) {
            EXPECT_TRUE(k->st.savedAction == 65 || k->st.action != 157) << c.ahead;
        } else {
            EXPECT_EQ(r, 0) << c.ahead << " " << c.speed << " " << int(c.mayHandle);
            EXPECT_EQ(k->st.savedAction, 255);
            EXPECT_EQ(k->st.action, 157);
        }
    }
}

// The same still ball, but at his heel just outside his box: he faces
// up the pitch (angle 4658, about 26 degrees off the line) and the ball
// lies 25 units off, a quarter turn and more from his facing, where none
// of the clearance's kicks can meet it without a turn.
// The clearance the go-for-ball step saves cannot start, and while it is
// saved the ball-contact decisions refuse the ball to him too: he stood by
// it in 157 while the opponent who pressed him, 4 m off, waited for him.
// He plays it as an outfield player instead, wherever the opponent is.
TEST_F(KeeperStillBall, ComingOutHePlaysAStillBallAtHisHeelOutsideHisBox)
{
    for (const float opponentX : {-7900.0f, -2000.0f}) {
        m.at(1, -8900.0f, 0.0f);
        k->st.facing = k->st.moveDir = k->st.wantDir = 4658;
        k->st.speed = 0;
        m.at(20, opponentX, 0.0f);  // 4 m, then 27 m up the pitch
        m.ballAt(-8901.0f, 25.0f);
        game::Ball* b = m.ball();
        b->speed = 0;
        b->vspeed = 0.0f;
        b->state = 0;  // at rest
        b->touchKind = 11;
        b->dir = 0x8000;
        b->keeperState = 1;
        s->ballHolderId = s->ballControllerId = 0xFF;
        plAiSenseAll();
        ASSERT_LT(k->st.ballDist, 160);
        k->setAction(157, 0);
        k->st.savedAction = 255;
        k->keeper.mayHandle = 0;
        k->st.kickClock = 600.0f;  // the ball has lain there for seconds
        float* point = m.match.manager->actors.ballResultPoint;
        point[0] = b->pos[0];
        point[2] = b->pos[2];
        const std::int32_t d = k->distSqToPoint(point[0], point[2]);
        const std::int32_t r = k->keeperRushDecision(m.player(20), d);
        EXPECT_EQ(r, 1) << opponentX;
        EXPECT_NE(k->st.action, 157) << opponentX;
        EXPECT_NE(k->st.action, 65) << opponentX << " plays it, not a clearance";
    }
}

}  // namespace
