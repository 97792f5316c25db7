// A slider gets up early as a fallen player does, and the slides stand
// aside while the match's cut-scene flag is set.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class SlideRecover : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        p = m.player(5);
        ASSERT_NE(p, nullptr);
        for (auto& a : abilities)
            a = 99;
        p->abilities = abilities;
        m.at(5, 0.0f, 0.0f);
        m.ballAt(1000.0f, 600.0f);
    }
    void TearDown() override
    {
        m.match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    void pose(std::int32_t motion, float frame)
    {
        ASSERT_TRUE(gametest::poseAt(p, motion, frame));
    }
    gametest::SpreadMatch m;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
};

// A stumbling motion (contact kind 20) at frame 15, recovery frame 10: the
// two rolls (against 99 - 98, one in a hundred each) nearly always let a
// top player up, and with the ball a quarter turn off his facing (64 of
// 256, inside 40..71) he turns back to it, action 24 sub-state 16. Each
// gate alone keeps him down: play stopped, the recovery lock, no recovery
// frame or one not reached yet, little time since he last played the
// ball, another player holding it, or the ball straight ahead or behind.
TEST_F(SlideRecover, GetsUpEarlyFromTheRecoveryFrameOnAsAFallenPlayerDoes)
{
    std::int32_t stumble = 0;
    for (std::uint32_t id = 380; id <= 389 && stumble == 0; ++id)
        if (const anmMotion* r = anmArcEntry(id); r != nullptr && r->classByte() == 20)
            stumble = static_cast<std::int32_t>(id);
    ASSERT_NE(stumble, 0) << "a stumbling motion among the falls";
    game::MatchState& s = *game::gameMatch();
    game::Manager* mg = m.match.manager;
    const std::uint16_t toBall = p->angleToPoint(1000.0f, 600.0f);
    const std::uint8_t other = m.player(7)->st.playerId;

    struct Case {
        const char* what;
        float frame;
        std::int32_t recovery;
        std::uint16_t facingOff;  // from the direction to the ball
        std::uint8_t phase, lock, holder;
        float kickClock;
        bool up;
    };
    const Case cases[] = {
        {"gets up", 15.0f, 10, 0x4000, 0, 0, 0xFF, 100.0f, true},
        {"at the recovery frame", 10.0f, 10, 0x4000, 0, 0, 0xFF, 100.0f, true},
        {"the ball 60 of 256 off", 15.0f, 10, 60 * 256, 0, 0, 0xFF, 100.0f, true},
        {"before the recovery frame", 9.0f, 10, 0x4000, 0, 0, 0xFF, 100.0f, false},
        {"no recovery frame", 15.0f, 0, 0x4000, 0, 0, 0xFF, 100.0f, false},
        {"play stopped", 15.0f, 10, 0x4000, 1, 0, 0xFF, 100.0f, false},
        {"recovery locked", 15.0f, 10, 0x4000, 0, 1, 0xFF, 100.0f, false},
        {"just played the ball", 15.0f, 10, 0x4000, 0, 0, 0xFF, 10.0f, false},
        {"another holds the ball", 15.0f, 10, 0x4000, 0, 0, other, 100.0f, false},
        {"the ball straight ahead", 15.0f, 10, 0, 0, 0, 0xFF, 100.0f, false},
        {"the ball 39 of 256 off", 15.0f, 10, 39 * 256, 0, 0, 0xFF, 100.0f, false},
        {"the ball 72 of 256 off", 15.0f, 10, 72 * 256, 0, 0, 0xFF, 100.0f, false},
    };
    for (const Case& c : cases) {
        mg->phase = c.phase;
        s.recoverLock = c.lock;
        s.ballControllerId = c.holder;
        bool up = false;
        for (int attempt = 0; attempt < 20 && !up; ++attempt) {
            p->st.facing = static_cast<std::uint16_t>(toBall + c.facingOff);
            p->st.kickClock = c.kickClock;
            pose(stumble, c.frame);
            p->setAction(13, 1);
            const std::int32_t answer = p->slideEarlyRecover(c.recovery);
            up = answer == 1;
            if (!up) {
                EXPECT_EQ(answer, 0) << c.what;
                EXPECT_EQ(p->st.action, 13) << c.what;
            }
        }
        EXPECT_EQ(up, c.up) << c.what;
        if (up) {
            EXPECT_EQ(p->st.action, 24) << c.what;
            EXPECT_EQ(p->st.subState, 16) << c.what;
        }
    }
    mg->phase = 0;
    s.recoverLock = 0;
    s.ballControllerId = 0xFF;
}

// The slide's search set-up fails only while the match's cut-scene flag is
// set; a new match has it clear.
TEST_F(SlideRecover, TheSlideSearchStandsAsideWhileTheCutSceneFlagIsSet)
{
    game::MatchState& s = *game::gameMatch();
    EXPECT_EQ(s.cutSceneFlag, 0);
    for (std::uint8_t flag : {0, 1, 0}) {
        s.cutSceneFlag = flag;
        game::SlideSearch r;
        p->slideSearchInit(r);
        EXPECT_EQ(p->slideSearchSetup(5, 255, r), flag == 0) << "flag " << int(flag);
    }
}

}  // namespace
