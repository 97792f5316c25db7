// The first-touch control machine's shoot press (a first-time clearance or
// strike) is a plain strike: the kick kind byte, which the defensive runs
// use as their marking state, must not carry a loose mark (2, the chip's
// kind) or a tight one (1, the placed shot's) into the shot.
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"

namespace {

class MeetBallStrike : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->restartKind = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        for (std::uint32_t n = 1; n <= 22; ++n) {
            s.player(n)->st.action = 7;
            s.player(n)->st.active = 1;
        }
        p = dynamic_cast<game::TeamPlayer*>(s.player(4));
        ASSERT_NE(p, nullptr);
        s.at(4, -6000.0f, 0.0f);
        s.ballAt(-5000.0f, 0.0f);
        p->st.countG = 0; // no control block
    }

    gametest::SpreadMatch s;
    game::MatchState* ms = nullptr;
    game::TeamPlayer* p = nullptr;
};

// Control step 4 keeps the shoot button pressed until the reception starts.
TEST_F(MeetBallStrike, TheHeldShootPressIsAPlainStrikeWhateverTheMarkLeft)
{
    struct Case {
        std::uint8_t action;
        std::uint8_t markState;
        std::uint8_t kindAfter;
    };
    const Case cases[] = {
        {27, 2, 0}, // marked loosely before: no chip
        {27, 1, 0}, // marked tightly before: no placed shot
        {12, 8, 0},
        {27, 0, 0},
        {22, 2, 2}, // still in the marking run: its state stays
        {23, 1, 1},
    };
    for (const Case& c : cases) {
        p->st.action = c.action;
        p->controlStep = 4;
        p->st.buttonInput = 0;
        pldef::kickKind(*p) = c.markState;
        plAiFirstTouchControl(p);
        EXPECT_NE(p->st.buttonInput & 0x8000u, 0u) << "action " << int(c.action);
        EXPECT_EQ(p->controlStep, 4) << "action " << int(c.action);
        EXPECT_EQ(pldef::kickKind(*p), c.kindAfter) << "action " << int(c.action) << " mark " << int(c.markState);
    }
}

}  // namespace
