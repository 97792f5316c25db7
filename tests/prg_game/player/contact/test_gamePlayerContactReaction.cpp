// A bumped player (action 16) plays out his stumble and gets up into the
// next action when the motion ends, instead of running on with it; one
// carried over the goal line walks back from there; a ball at his feet is
// knocked loose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class ContactReaction : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        s.ballAt(8000.0f, -6000.0f);
        // Nobody thinks: only the reaction moves the player.
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        p = s.at(5, 0.0f, 0.0f);
    }

    // The player knocked into the reaction's sub-state with a fall motion.
    void knock(std::uint16_t subState, std::int32_t motion, std::int32_t speed)
    {
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p->st.speed = p->st.motionSpeed = speed;
        p->st.kickClock = 0.0f;
        p->setAction(16, subState);
    }

    game::Player* p = nullptr;
};

}  // namespace

TEST_F(ContactReaction, TheStumbleEndsWithItsMotion)
{
    const std::int32_t motion = 1069;
    const std::int32_t length = anmArcEntryFrames(motion);
    ASSERT_GT(length, 0);
    for (std::uint16_t sub : {1, 2, 3}) {
        p = s.at(5, 0.0f, 0.0f);
        knock(sub, motion, 6000);
        int frames = 0;
        while (p->st.action == 16 && frames < 4 * length + 60) {
            s.match.frame();
            ++frames;
            ASSERT_TRUE(std::isfinite(p->st.pos[0]) && std::isfinite(p->st.pos[2]));
        }
        EXPECT_NE(p->st.action, 16) << "sub-state " << sub << " never got up";
        EXPECT_LE(frames, 2 * length + 30) << sub;
        EXPECT_EQ(p->st.contactState, 3) << sub;
        // He did not run on across the pitch meanwhile.
        EXPECT_LT(std::hypot(p->st.pos[0], p->st.pos[2]), 6000.0f / 256.0f * static_cast<float>(frames) + 1.0f) << sub;
    }
}

TEST_F(ContactReaction, OverTheGoalLineHeWalksBack)
{
    p = s.at(5, 13600.0f, 3000.0f);
    knock(64, 1069, 3000);
    int frames = 0;
    while (p->st.action == 16 && frames < 600) {
        s.match.frame();
        ++frames;
    }
    ASSERT_EQ(p->st.action, 253);
    EXPECT_EQ(p->st.subState, 31);

    // Inside the pitch the same reaction simply ends.
    p = s.at(5, 0.0f, 0.0f);
    knock(64, 1069, 3000);
    for (frames = 0; p->st.action == 16 && frames < 600; ++frames)
        s.match.frame();
    EXPECT_NE(p->st.action, 16);
    EXPECT_NE(p->st.action, 253);
}

TEST_F(ContactReaction, ABallAtHisFeetIsKnockedLoose)
{
    s.ballAt(40.0f, 0.0f);
    ms->ballHolderId = ms->ballControllerId = p->st.playerId;
    knock(1, 1069, 6000);
    p->doContactReaction();
    EXPECT_GT(s.ball()->speed, 0) << "the ball was kicked";
}

TEST_F(ContactReaction, ABumpPlaysItsMotionWithTheGivenMirror)
{
    // The stumble and the run through a bump start from their first frame
    // with the side asked for, at the run speed; the action goes on.
    struct Case {
        std::int32_t motion, mirror, speed;
    } cases[] = {{871, 1, 5000}, {871, 0, 6400}, {389, 0, 3000}, {389, 1, 4200}, {1070, 1, 0}};
    for (const Case& c : cases) {
        p = s.at(5, 0.0f, 0.0f);
        p->setAction(2, 7);
        p->anime->startMotionAt(20, 6.0f, c.mirror == 0, 0.0f, 0);
        p->st.speed = c.speed;
        p->st.motionSpeed = 77;
        p->contactReaction(c.motion, c.mirror);
        EXPECT_EQ(p->anime->f.motionId, c.motion);
        EXPECT_EQ(p->anime->f.mirror, c.mirror) << c.motion;
        EXPECT_EQ(plMotionFrame(p->anime), 0) << c.motion;
        EXPECT_EQ(p->st.motionSpeed, c.speed) << c.motion;
        EXPECT_EQ(p->st.action, 2) << c.motion;
        EXPECT_EQ(p->st.subState, 7) << c.motion;
    }
}
