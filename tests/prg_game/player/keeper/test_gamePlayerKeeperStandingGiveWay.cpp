// The keeper's near step in his ready action (mode 5) tells his side's lead
// player to give way only when the keeper himself goes for the ball: not
// while he stands by a still ball that nobody holds, the point he works
// toward more than 160 from it. Told off every frame there, the lead never
// played the ball and it lay still.
// Slot 1 defends the goal at x = -13465 and faces +x (angle 0); he stands
// at his ball point (-12800, 0). His lead, slot 5, stands 2000 up the pitch
// at (-10800, 0), beyond the 1280 of the give-way's near tests, and no
// opponent leads for the ball.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"

namespace {

class KeeperStandingGiveWay : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        s = game::gameMatch();
        k = m.player(1);
        lead = m.player(5);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(lead, nullptr);
        ASSERT_EQ(k->st.role, 0);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        game::Manager* mg = m.match.manager;
        for (auto& c : mg->cursors->cursor)
            c.held = 255;
        mg->cursors->ballPlayerPair(0)[0] = 5;
        mg->cursors->ballPlayerPair(0)[1] = 255;
        mg->cursors->ballPlayerPair(1)[0] = 255;
        mg->cursors->ballPlayerPair(1)[1] = 255;
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
    game::Player* k = nullptr;
    game::Player* lead = nullptr;
    std::uint8_t abilities[48] = {};
};

TEST_F(KeeperStandingGiveWay, HisLeadIsToldOffOnlyWhileHeGoesForTheBall)
{
    struct Case {
        const char* what;
        float ahead;         // the ball's distance in front of his ball point
        std::int32_t speed;  // the ball's speed
        bool ordered;
    } cases[] = {
        {"a still ball 100 from his point: he goes for it", 100.0f, 0, true},
        {"a still ball 150 from his point", 150.0f, 0, true},
        {"a still ball 170 from his point: he stands off it", 170.0f, 0, false},
        {"a still ball 400 from his point", 400.0f, 0, false},
        {"a ball rolling 400 from his point", 400.0f, 2000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->ballHolderId = s->ballControllerId = 0xFF;
        m.ballAt(-12800.0f + c.ahead, 0.0f);
        game::Ball* b = m.ball();
        b->speed = c.speed;
        b->dir = 0x8000;  // toward him
        m.at(1, -12800.0f, 0.0f);
        m.at(5, -10800.0f, 0.0f);
        k->setAction(130, 0);
        k->st.workByteA = 5;
        k->st.targetX = k->st.pos[0];
        k->st.targetZ = k->st.pos[2];
        k->st.facing = k->st.moveDir = 0;
        k->st.kickClock = 100.0f;  // long after the last kick
        k->st.ballAngle = 0;
        k->st.ballDist = static_cast<std::int32_t>(c.ahead);
        k->st.ballDistSq = static_cast<std::int32_t>(c.ahead * c.ahead);
        k->st.distSqTo[5] = 2000.0f * 2000.0f;
        lead->setAction(7, 0);
        const float leadBall = 2000.0f - c.ahead;
        lead->st.ballDist = static_cast<std::int32_t>(leadBall);
        lead->st.ballDistSq = static_cast<std::int32_t>(leadBall * leadBall);
        lead->st.ballAngle = 0x8000;
        lead->st.moveDir = 0;
        k->actKeeperReady();
        ASSERT_EQ(k->st.workByteA, 5) << "still in his near step";
        EXPECT_EQ(lead->st.action, c.ordered ? 24 : 7);
        if (c.ordered)
            EXPECT_EQ(lead->st.subState, 7);
        EXPECT_EQ(k->st.action, 130);
    }
}

}  // namespace
