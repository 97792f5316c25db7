// The body-contact motions (kinds 8 to 10) work out the manager's ball
// target point afresh in the last four frames before their key frame; no
// other frame and no kick motion touches it.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "tools/datagen/datagenMotion.h"

namespace {

// The first generated motion that does not loop, has a key frame of 6 or
// more and a class byte within [lo, hi].
std::int32_t pickMotion(int lo, int hi)
{
    for (std::uint32_t id = 1; id < 1500; ++id) {
        const datagen::MotionPlan plan = datagen::motionPlan(id);
        if (plan.frames > 12 && !plan.loop && plan.key >= 6 && plan.key + 2 < plan.frames &&
            plan.classByte >= lo && plan.classByte <= hi)
            return static_cast<std::int32_t>(id);
    }
    return -1;
}

class ContactFrame : public gametest::StartedMatch {};

}  // namespace

TEST_F(ContactFrame, BodyContactMotionsRefreshTheBallPointJustBeforeTheirKeyFrame)
{
    const std::int32_t body = pickMotion(8, 10);
    const std::int32_t kick = pickMotion(5, 6);
    ASSERT_GT(body, 0);
    ASSERT_GT(kick, 0);
    struct Case {
        std::int32_t motion;
        std::int32_t framesBeforeKey;
        bool refreshed;
    } cases[] = {
        {body, 4, true}, {body, 2, true}, {body, 0, true},
        {body, 5, false}, {body, -1, false}, {kick, 2, false},
    };
    game::Player* p = s.at(5, 0.0f, 0.0f);
    game::Manager* m = game::Manager::current();
    game::Ball* b = s.ball();
    for (const Case& c : cases) {
        s.ballAt(1500.0f, 0.0f);
        b->kick(nullptr, 3000, 0x8000, 0.0f);  // rolling toward him
        p->st.ballDist = 1500;
        const float key = static_cast<float>(datagen::motionPlan(static_cast<std::uint32_t>(c.motion)).key);
        p->anime->startMotionAt(c.motion, key - static_cast<float>(c.framesBeforeKey), false, 0.0f, 0);
        ASSERT_EQ(plMotionKey(p->anime) - plMotionFrame(p->anime), c.framesBeforeKey) << c.motion;
        float* r = m->actors.ballResultPoint;
        r[0] = 99999.0f;
        r[2] = 99999.0f;
        p->isContactFrame();
        EXPECT_EQ(r[0] != 99999.0f || r[2] != 99999.0f, c.refreshed)
            << "motion " << c.motion << ", " << c.framesBeforeKey << " frames before its key";
        if (c.refreshed) {
            // The point lies on the ball's line between the ball and him.
            EXPECT_LE(r[0], 1500.0f);
            EXPECT_GE(r[0], -100.0f);
            EXPECT_NEAR(r[2], 0.0f, 50.0f);
        }
    }
}
