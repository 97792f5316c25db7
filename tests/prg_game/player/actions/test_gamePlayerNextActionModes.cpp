// The next-action decision by mode and situation: which action each asking
// handler's situation starts, and that every one of those has a handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/actions/gamePlayerPassRunFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/player/actions/openPlayFixture.h"

const char* gamePlayerActionHandlerName(std::uint32_t code);

namespace {

class NextActionModes : public gametest::OpenPlay {};

TEST_F(NextActionModes, EachModeAndSituationStartsItsAction)
{
    game::Player* p = spread.player(8);
    game::Player* mate = spread.player(9);
    game::Ball* b = m->ball;
    ASSERT_NE(b, nullptr);

    struct Case {
        const char* what;
        std::int32_t mode;
        std::uint8_t fromAction;
        std::function<void()> situation;
        std::int32_t result;
        std::uint8_t action;
        std::uint16_t subState;
    };
    const auto chargeHeld = [&] { p->st.stickInput = 0x200 | 0x800; };
    const auto mateHasBall = [&] {
        s->ballControllerId = s->ballHolderId = mate->st.playerId;
        s->status.setByte(game::MatchStatus::kHolderSlot, mate->st.slot);
    };
    const auto heHasBall = [&] {
        p->st.controlKind = 0;
        s->ballControllerId = s->ballHolderId = p->st.playerId;
    };
    const auto ballRunsAwayBehind = [&] {
        // The ball 4 m behind him, rolling on away from him.
        p->st.facing = 0;
        p->st.ballAngle = 0x8000;
        p->st.ballDist = 1024;
        b->dir = 0x8000;
        b->speed = 4096;
    };
    const auto playStopped = [&] { s->status.setByte(game::MatchStatus::kStoppageActive, 1); };
    const Case cases[] = {
        {"pass run, dash and challenge held", 7, 11, chargeHeld, 1, 1, 32},
        {"press, dash and challenge held", 11, 15, chargeHeld, 1, 1, 32},
        {"dribble turn-out, dash and challenge held", 18, 27, chargeHeld, 1, 1, 32},
        {"press decision, dash and challenge held", 20, 15, chargeHeld, 1, 1, 32},
        {"pass run, the passer still has the ball", 7, 11, mateHasBall, 0, 11, 2},
        {"pass run, the free ball ran past him", 7, 11, ballRunsAwayBehind, 1, 27, 0},
        {"pass run, nothing new", 7, 11, [] {}, 0, 11, 2},
        {"press, his side won the ball: the press hands over itself", 11, 15, mateHasBall, 0, 15, 1},
        {"press, nothing new", 11, 15, [] {}, 0, 15, 1},
        {"pursuit, he has the ball", 17, 27, heHasBall, 1, 19, 0},
        {"pursuit, a team-mate has the ball", 17, 27, mateHasBall, 0, 27, 1},
        {"pursuit, play has stopped", 17, 27, playStopped, 1, 253, 0},
        {"mode 9", 9, 1, chargeHeld, 0, 1, 1},
        {"mode 14", 14, 1, chargeHeld, 0, 1, 1},
        {"mode 19", 19, 1, chargeHeld, 0, 1, 1},
        {"mode 21", 21, 1, chargeHeld, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.controlKind = 2;
        p->st.stickInput = p->st.buttonInput = 0;
        p->st.savedAction = 255;
        p->st.frameFlags = 0;
        s->ballControllerId = s->ballHolderId = 0xFF;
        s->status.setByte(game::MatchStatus::kHolderSlot, p->st.slot);
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        p->st.ballDist = 2048;
        p->st.ballAngle = p->st.facing = 0;
        b->dir = 0;
        b->speed = 0;
        p->setAction(c.fromAction, c.fromAction == 11 ? 2 : 1);
        c.situation();
        EXPECT_EQ(p->decideNextAction(c.mode), c.result);
        EXPECT_EQ(p->st.action, c.action);
        EXPECT_EQ(p->st.subState, c.subState);
        if (c.action == 27 && c.fromAction == 11) {
            EXPECT_EQ(plpassrun::entrySubState(*p), 255);
        }
        // Whatever the decision starts has a handler of its own.
        if (c.result == 1) {
            EXPECT_NE(std::string(gamePlayerActionHandlerName(p->st.action)), "dispatchSpecialAction")
                << int(p->st.action);
        }
    }
}

// Dribbling on the spot (mode 16) with the ball his to control but not at
// his feet: while the hold lasts he stays; once it is over and the short
// touch finds no timing, the stick sends him on with the ball; without the
// stick he stops with it.
TEST_F(NextActionModes, OnTheSpotTheHoldEndsInARunWithTheBall)
{
    game::Player* p = spread.player(8);
    game::Ball* b = m->ball;
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* what;
        std::uint8_t controlKind;
        std::uint8_t hold;
        std::uint32_t stick;
        std::int32_t result;
        std::uint16_t subState;
    };
    const Case cases[] = {
        {"a person, the hold lasts", 0, 30, 0x10, 0, 48},
        {"a person, the hold is over", 0, 0, 0x10, 1, 16},
        {"the computer, the hold is over", 2, 0, 0x20, 1, 16},
        {"a person, the hold is over, the stick let go", 0, 0, 0, 1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.controlKind = c.controlKind;
        p->st.stickInput = p->st.buttonInput = 0;
        p->st.savedAction = 255;
        p->st.frameFlags = 0;
        p->st.waitTimer = 0;
        p->st.speed = 0;
        p->st.ballDist = 20;
        p->st.ballAngle = p->st.facing = p->st.moveDir = 0;
        p->anime->startMotionAt(46, 0.0f, false, 0.0f, 0);
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->ballControllerId = p->st.playerId;
        s->ballHolderId = 0xFF;
        // A ball no short touch may take.
        b->speed = 0;
        b->touchKind = 12;
        p->setAction(19, 48);
        plact::holdTimer(*p) = c.hold;
        s->plSteerOverride = c.stick;
        EXPECT_EQ(p->decideNextAction(16), c.result);
        EXPECT_EQ(p->st.action, 19);
        EXPECT_EQ(p->st.subState, c.subState);
    }
}

}  // namespace
