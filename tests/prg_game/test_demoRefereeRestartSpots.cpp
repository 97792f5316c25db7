// After a referee incident scene every player is given his place at the
// coming restart: the spot of the restart and, as his move target, his
// side's placement point for it. The players the scene held are handed to
// the restart code's walk, and the free kick is then taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "prg_game/restart/restartMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRefereeIncident.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gameAnime/gameAnime.h"
#include "support/klvTestWait.h"

namespace {

class RefereeSceneRestartSpots : public gametest::RestartMatch {
protected:
    // One frame with the cut-scenes played out (the fixture's runUntil
    // counts them as played at once); a restart's motion archive, read by
    // the file threads, is waited for outside the frame.
    void frameWithScenes()
    {
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        match.frame();
        ++frames;
    }
};

TEST_F(RefereeSceneRestartSpots, EveryPlayerGetsHisPlaceAndTheFreeKickIsTaken)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    demoManager* d = demoManager::instance();
    ASSERT_NE(d, nullptr);
    demoRefereeIncident* c = demoRefereeIncidentOf(d);
    ASSERT_NE(c, nullptr);
    // A side-1 player fouls a side-0 player in midfield, away from both
    // penalty areas: side 0's free kick from the foul's spot.
    constexpr float kSpotX = -2500.0f, kSpotZ = 1800.0f;
    foul(8, 19, kSpotX, kSpotZ);

    // Frames until the incident's scene has been shown and undone.
    bool shown = false, restored = false;
    for (int i = 0; i < 60 * 60 && !restored; ++i) {
        frameWithScenes();
        if (c->showing != 0)
            shown = true;
        else if (shown)
            restored = true;
    }
    ASSERT_TRUE(shown) << "the foul's scene is shown";
    ASSERT_TRUE(restored) << "and undone";
    ASSERT_EQ(s->restartType, kRestartFreeKick);

    const game::Player* t = taker();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->st.side, 0) << "the fouled side takes the free kick";
    int placed = 0;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        auto* a = dynamic_cast<game::DemoPlayer*>(m->getPlayerRef(slot));
        if (a == nullptr || a->st.active == 0 || a->st.action == 255)
            continue;
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        ++placed;
        // The spot of a free kick is where the foul was.
        EXPECT_FLOAT_EQ(a->restartSpot[0], kSpotX);
        EXPECT_FLOAT_EQ(a->restartSpot[1], kSpotZ);
        // Nobody is left in the scene's actions, and everyone stands.
        EXPECT_TRUE(a->st.action != 50 && a->st.action != 72 && a->st.action != 225) << int(a->st.action);
        ASSERT_NE(a->anime, nullptr);
        EXPECT_EQ(a->anime->f.motionId, 447);
        const float dx = a->st.targetX - kSpotX, dz = a->st.targetZ - kSpotZ;
        const float fromSpot = std::sqrt(dx * dx + dz * dz);
        if (a == t) {
            // The taker's place is at the ball.
            EXPECT_LT(fromSpot, 1.0f);
        } else if (a->st.side == 1) {
            // The side that fouled keeps the distance of the laws, 9.15 m.
            EXPECT_GE(fromSpot, 9.15f * 256.0f) << a->st.targetX << ", " << a->st.targetZ;
        }
        // Every place lies on the pitch.
        EXPECT_LE(std::fabs(a->st.targetX), 13465.0f + 1024.0f);
        EXPECT_LE(std::fabs(a->st.targetZ), 8729.0f + 1024.0f);
    }
    EXPECT_EQ(placed, 22);

    // The walk then takes everybody nearer his place, and the free kick is
    // set up and taken.
    bool taken = false;
    for (int i = 0; i < 60 * 60 && !taken; ++i) {
        frameWithScenes();
        taken = s->restart.state.kickTaken != 0;
    }
    ASSERT_TRUE(taken) << "phase " << int(m->phase) << "/" << int(m->subPhase);
    EXPECT_EQ(s->restartType, kRestartFreeKick);
    EXPECT_EQ(taker(), t) << "by the taker of the free kick";
    bool played = false;
    for (int i = 0; i < 60 * 5 && !played; ++i) {
        frameWithScenes();
        played = m->ball->speed != 0;
    }
    EXPECT_TRUE(played) << "the ball is played";
}

}  // namespace
