// Receiving a pass in a running match: a computer player standing still
// meets a ball played to him with a reception started before it arrives,
// becomes the ball's controller at the contact frame, and a second later
// has the ball at his feet in the idle action or the dribble, at 60 and at
// 30 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

struct Outcome {
    int startFrame = -1;      // the first frame in action 14
    int startDist = 0;        // his distance to the ball then
    int contactFrame = -1;    // the frame he became the ball's controller
    bool inReceptionBefore = false;
    int finalAction = -1;
    int finalDist = 0;
    bool challengeOrChase = false;  // entered action 2 or 27
};

class ReceptionMatch : public gametest::StartedMatch, public ::testing::WithParamInterface<int> {
protected:
    // Plays the match on from a ball kicked at the receiver (slot 5,
    // standing at the centre spot facing -x) and watches him.
    Outcome play(float x, float z, std::int32_t speed, float lift, std::uint16_t receiverFacing = 0x8000)
    {
        ms->clock.setRate(static_cast<std::uint8_t>(GetParam()));
        sysRandomSeed(&sysRandomProgram, 77);
        r = s.at(5, 0.0f, 0.0f);
        r->st.facing = r->st.moveDir = receiverFacing;
        game::Ball* b = s.ball();
        b->pos[0] = x;
        b->pos[1] = -28.0f;
        b->pos[2] = z;
        const std::uint16_t toward = static_cast<std::uint16_t>(gameAngleOfVector(static_cast<std::int32_t>(-x),
                                                                                  static_cast<std::int32_t>(z)));
        b->kick(nullptr, speed, toward, lift);
        Outcome o;
        const int second = GetParam();
        bool wasReceiving = false;
        for (int f = 0; f < 6 * second; ++f) {
            s.match.frame();
            o.challengeOrChase = o.challengeOrChase || r->st.action == 2 || r->st.action == 27;
            if (r->st.action == 14 && o.startFrame < 0) {
                o.startFrame = f;
                o.startDist = r->st.ballDist;
            }
            if (o.contactFrame < 0 && ms->ballControllerId == r->st.playerId) {
                o.contactFrame = f;
                o.inReceptionBefore = wasReceiving;
            }
            wasReceiving = r->st.action == 14;
            if (o.contactFrame >= 0 && f == o.contactFrame + second) {
                o.finalAction = r->st.action;
                const float dx = b->pos[0] - r->st.pos[0], dz = b->pos[2] - r->st.pos[2];
                o.finalDist = static_cast<int>(std::sqrt(dx * dx + dz * dz));
                break;
            }
        }
        return o;
    }

    static void expectReceived(const Outcome& o)
    {
        EXPECT_FALSE(o.challengeOrChase) << "the challenge and the chase are not his";
        ASSERT_GE(o.startFrame, 0) << "no reception started";
        EXPECT_GT(o.startDist, 64) << "the reception starts before the ball arrives";
        ASSERT_GE(o.contactFrame, 0) << "never the ball's controller";
        EXPECT_TRUE(o.inReceptionBefore) << "controller at the contact frame of the reception";
        EXPECT_TRUE(o.finalAction == 0 || o.finalAction == 19) << "action " << o.finalAction;
        EXPECT_LE(o.finalDist, 256) << "the ball within 1 m of his feet a second later";
    }

    game::Player* r = nullptr;
};

TEST_P(ReceptionMatch, AGroundPassIsTakenUnderControl)
{
    // 6 m at 8,000: a ground ball that still runs at about 4,000 when it
    // arrives (a pass of 8,000 comes to rest after about 8 m).
    expectReceived(play(1536.0f, 0.0f, 8000, 0.0f));
}

TEST_P(ReceptionMatch, AFasterPassFromFifteenMetresIsTakenUnderControl)
{
    expectReceived(play(3840.0f, 0.0f, 15000, 0.0f));
}

TEST_P(ReceptionMatch, APassFromTheSideIsTakenUnderControl)
{
    expectReceived(play(1024.0f, -1280.0f, 9000, 0.0f));
}

TEST_P(ReceptionMatch, ABouncingBallIsTakenUnderControl)
{
    // Lifted: it bounces on its way and arrives between knee and chest.
    expectReceived(play(2048.0f, 0.0f, 9000, 40.0f));
}

TEST_P(ReceptionMatch, ABallFromBehindIsTakenUnderControl)
{
    // He faces +x; the ball comes from behind him, a little to his side.
    expectReceived(play(-1536.0f, 256.0f, 9000, 0.0f, 0));
}

INSTANTIATE_TEST_SUITE_P(Rates, ReceptionMatch, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& i) { return "fps" + std::to_string(i.param); });

}  // namespace
