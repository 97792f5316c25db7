// Two markers and a free ball lying still between them, both a little over
// 6 m away: the one nearer to it can win it; the other, with the nearer
// opponent in his way, leaves it to him.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg_game/player/actions/openPlayFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// The ball and the two sides' first ball players where a whole match left
// them: side 1's at 1540 (just past 6 m, 1536), side 0's at 1719.
constexpr float kBallX = 862.0f, kBallZ = 842.0f;
constexpr float kNearX = -655.0f, kNearZ = 576.0f;   // slot 19
constexpr float kFarX = 1876.0f, kFarZ = 2230.0f;    // slot 10

class MarkStillBall : public gametest::OpenPlay {
protected:
    void SetUp() override
    {
        OpenPlay::SetUp();
        if (HasFatalFailure())
            return;
        s->restartKind = 0;  // open play
        spread.ballAt(kBallX, kBallZ);
        sysRandomSeed(&sysRandomProgram, 91);
        plShared().frameCounter = 5000;  // nobody's stored meeting point is fresh
        near = spread.at(19, kNearX, kNearZ);
        far = spread.at(10, kFarX, kFarZ);
        for (game::Player* p : {near, far}) {
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.kickClock = 600.0f;  // the ball has lain there for a while
            p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            m->cursors->ballPlayerPair(p->st.slot > 11 ? 1 : 0)[0] = p->st.slot;
        }
        // Both mark (action 22); the nearer one is the slower runner, so
        // the other would meet the ball first, nearer or not.
        for (game::Player* p : {near, far}) {
            p->st.action = 22;
            p->st.subState = 1;
            p->st.facing = p->st.moveDir = p->angleToPoint(kBallX, kBallZ);
        }
        near->st.topSpeed = 4096;
        far->st.topSpeed = 7168;
    }
    // The judgement as a frame makes it: fresh perception, the frame's
    // flags cleared; asked over a few frames so that the meeting points
    // the first ask plans are fresh for the next.
    bool canWin(game::Player* p)
    {
        bool answer = false;
        for (int f = 0; f < 3; ++f) {
            for (game::Player* q : {near, far})
                plAiSense(q, 1);
            p->st.frameFlags = 0;
            answer = p->canWinBall();
            plShared().frameCounter++;
        }
        return answer;
    }
    float ballDist(const game::Player* p) const
    {
        return std::hypot(kBallX - p->st.pos[0], kBallZ - p->st.pos[2]);
    }

    game::Player* near = nullptr;
    game::Player* far = nullptr;
};

}  // namespace

// Lying still and free, the ball is the nearer first ball player's to win
// however far off he is, though the other would be quicker to it.
TEST_F(MarkStillBall, TheNearerPlayerCanWinAStillFreeBallPastSixMetres)
{
    ASSERT_NEAR(ballDist(near), 1540.0f, 1.0f);
    ASSERT_NEAR(ballDist(far), 1719.0f, 1.0f);
    EXPECT_TRUE(canWin(near)) << "nearer than the other side's first ball player";
    EXPECT_FALSE(canWin(far)) << "the nearer opponent stands in his way";

    // Not his side's first ball player: 6 m stays his reach.
    m->cursors->ballPlayerPair(1)[0] = 18;
    EXPECT_FALSE(canWin(near));
}

// A marker who has come to control the ball that lies beside him, not in
// front: he stands on it to play it (action 0, sub-state 2) instead of
// marking on beside it. Facing it, he runs on with it at once.
TEST_F(MarkStillBall, AMarkerWhoControlsTheBallPlaysIt)
{
    near->st.subState = 2;
    s->ballControllerId = near->st.playerId;
    spread.ballAt(near->st.pos[0] + 30.0f, near->st.pos[2]);
    plAiSense(near, 1);
    near->st.facing = static_cast<std::uint16_t>(near->st.ballAngle + 0x4000);
    near->decideMarkSwitch();
    EXPECT_EQ(near->st.action, 0);
    EXPECT_EQ(near->st.subState, 2);

    near->setAction(22, 2);
    near->st.facing = near->st.ballAngle;
    near->decideMarkSwitch();
    EXPECT_EQ(near->st.action, 19);
}

// Both first ball players mark beside the still ball. The nearer one, who
// can win it, runs at his own meeting point with it; he does not mark the
// farther one off it because that one, the quicker runner, would meet it
// first: the farther one cannot win it and never goes, so marking him the
// nearer one would stand by the ball for good.
TEST_F(MarkStillBall, TheNearerMarkerRunsAtAStillBallTheOtherCannotWin)
{
    for (game::Player* p : {near, far})
        p->st.subState = 2;
    for (int f = 0; f < 4; ++f) {
        for (game::Player* q : {near, far}) {
            plAiSense(q, 1);
            q->st.frameFlags = 0;
        }
        far->decideMarkSwitch();
        near->decideMarkSwitch();
        plShared().frameCounter++;
    }
    ASSERT_EQ(near->st.action, 22);
    const float toBall = std::hypot(kBallX - near->st.targetX, kBallZ - near->st.targetZ);
    EXPECT_LT(toBall, 512.0f) << "his marking point is his meeting point with the ball, not a mark on the other";
    EXPECT_FALSE(canWin(far));
}
