// After a first touch that leaves the receiver the ball's controller: he
// stands on (or settles) the ball only while it stays at his feet; a touch
// that has knocked it 1.5 m or more away within 16 frames sends him after
// it in the dribble, so that he does not stand as the controller of a ball
// out of his reach.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/player/reception/receiverAtRestFixture.h"

namespace {

class ReceptionKnockedAway : public gametest::ReceiverAtRest {
protected:
    // The touched ball's path: 100 ahead of him now, moving on by step a
    // frame along x.
    void touched(float step)
    {
        game::Ball* b = s.ball();
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + 100.0f + step * static_cast<float>(i);
            b->pathY[i] = -28.0f;
            b->pathZ[i] = 0.0f;
        }
        b->pos[0] = b->pathX[0];
        b->pos[2] = 0.0f;
        b->touchKind = 5;
        ms->ballControllerId = p->st.playerId;
    }
};

TEST_F(ReceptionKnockedAway, TheReceiverFollowsABallHisTouchKnockedAway)
{
    // 16 frames on the ball lies 100 + 16 × step from him: 372 at step 17
    // (still his to stand on), 388 at step 18 (beyond 1.5 m = 384).
    struct Case {
        std::int32_t mode;
        float step;
        std::uint8_t action;
        std::uint16_t subState;
        const char* why;
    } cases[] = {
        {5, 0, 0, 2, "a ball at his feet: he stands on it"},
        {5, 17, 0, 2, "372 away in 16 frames: still at his feet"},
        {5, 18, 19, 16, "388 away in 16 frames: he follows it"},
        {6, 0, 0, 2, "the settle of mode 6"},
        {6, 40, 19, 16, "mode 6 does not settle on a ball rolling off"},
    };
    for (const Case& c : cases) {
        p->setAction(14, 16);
        p->st.savedAction = 255;
        touched(c.step);
        EXPECT_EQ(p->decideNextAction(c.mode), 1) << c.why;
        EXPECT_EQ(p->st.action, c.action) << c.why;
        EXPECT_EQ(p->st.subState, c.subState) << c.why;
    }
}

}  // namespace
