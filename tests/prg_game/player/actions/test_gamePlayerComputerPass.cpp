// A computer ball holder with a free team-mate in range: the press his
// team's pass entry makes is picked by the next-action decision as the
// pass (action 5), whichever of the two pass buttons the entry chose, and
// never as the clearance that boots the ball away (action 10).
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg_game/player/actions/openPlayFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class ComputerPass : public gametest::OpenPlay {
protected:
    void SetUp() override
    {
        OpenPlay::SetUp();
        if (HasFatalFailure())
            return;
        place();
    }

    void place()
    {
        s->restartKind = 0;  // open play
        // He stands in his own half facing the attacked goal (+x), the ball
        // still at his feet; his team-mate stands 10 m ahead and 4 m wide,
        // nobody of the other side within 20 m of either.
        holder = spread.at(8, -4000.0f, 0.0f);
        mate = spread.at(9, -1440.0f, 1024.0f);
        for (std::uint32_t slot = 12; slot <= 22; ++slot)
            spread.at(slot, 9000.0f, -7000.0f + 600.0f * static_cast<float>(slot - 12));
        spread.ballAt(-3900.0f, 0.0f);
        holder->st.facing = holder->st.moveDir = holder->st.baseFacing = 0;
        holder->st.speed = 0;
        holder->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        s->ballHolderId = s->ballControllerId = holder->st.playerId;
        s->status.setByte(game::MatchStatus::kHolderSlot, holder->st.slot);
        plAiSense(holder, 1);
        plAiSense(mate, 1);
    }

    game::Player* holder = nullptr;
    game::Player* mate = nullptr;
};

TEST_F(ComputerPass, ThePassPressOfAComputerHolderStartsThePass)
{
    // The presses a pass entry makes (the player AI's pass input): button
    // and kick kind, and the action its pick must ask for.
    // The ball lies still 100 in front of him and the receiver is 10.8 m
    // off, about 22 degrees from his facing: the ground pass's kick meets
    // the ball at once. The lofted pass charges
    // its gauge first and waits in the saved action.
    struct Case {
        const char* what;
        std::uint32_t button;
        std::uint8_t kind;
        std::uint16_t action;
        bool startsNow;
    };
    const Case cases[] = {
        {"the ordinary pass to him (through button, kind 0)", 0x4000, 0, 5, true},
        {"the pass into his run (pass button, kind 1)", 0x1000, 1, 5, true},
        {"the lofted pass (kick button)", 0x2000, 255, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place();
        holder->setAction(0, 2);
        holder->st.savedAction = 255;
        holder->st.stickInput = 0;
        plAiPressPass(holder, mate->st.slot, c.kind, c.button, 0);
        EXPECT_EQ(holder->decideNextAction(0), 1) << "a pick of a kick starts or saves it";
        // Either the kick is under way already or it waits in the saved
        // action for its timing; both are the action the button asked for.
        const std::uint16_t asked = holder->st.action == 0 ? holder->st.savedAction : holder->st.action;
        EXPECT_EQ(asked, c.action);
        EXPECT_EQ(holder->st.action == c.action, c.startsNow);
        EXPECT_NE(holder->st.action, 10) << "no clearance";
        EXPECT_NE(holder->st.savedAction, 10) << "no clearance";
        if (c.action == 5) {
            EXPECT_EQ(holder->st.targetSlot, mate->st.slot) << "the pass keeps its receiver";
        }
    }
}

}  // namespace
