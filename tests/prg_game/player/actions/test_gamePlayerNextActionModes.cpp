// The next-action decision by mode and situation: which action each asking
// handler's situation starts, and that every one of those has a handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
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
    // Abilities of 99 make every chance of his certain.
    std::uint8_t keen[48];
    std::fill(std::begin(keen), std::end(keen), 99);
    const std::uint8_t* ownAbilities = p->abilities;
    const auto ballRunsAwayBehind = [&] {
        p->abilities = keen;
        // The ball 4 m behind him, rolling on away from him.
        p->st.facing = 0;
        p->st.ballAngle = 0x8000;
        p->st.ballDist = 1024;
        b->dir = 0x8000;
        b->speed = 4096;
    };
    const auto playStopped = [&] { s->status.setByte(game::MatchStatus::kStoppageActive, 1); };
    // The press: his press time runs or has run out; his side's first ball
    // player (slot 5) stands 10 m from the ball; nobody gives close support.
    game::Player* first = spread.player(5);
    const auto pressOn = [] {};
    // An opponent (slot 15) has the ball under control.
    const auto opponentHasBall = [&] {
        s->ballControllerId = s->ballHolderId = spread.player(15)->st.playerId;
    };
    const auto pressOver = [&] {
        opponentHasBall();
        pldef::pressTimer(*p) = 0;
        m->cursors->ballPlayerPair(0)[0] = 5;
        m->cursors->ballPlayerPair(0)[1] = 255;
        first->st.ballDist = 2560;
    };
    const auto pressOverNearer = [&] { pressOver(); };
    const auto pressOverFarther = [&] {
        pressOver();
        p->st.ballDist = 3072;
    };
    const auto pressOverLastDefender = [&] {
        pressOver();
        pldef::coverTimer(*p) = 2;
    };
    const auto pressOverFirstBallPlayer = [&] {
        pressOverFarther();
        m->cursors->ballPlayerPair(0)[0] = p->st.slot;
    };
    // Nobody has the ball: it is his side's first ball player's to run at.
    // Anyone else whose press time is over follows on as with a held ball:
    // the press re-plans only toward a ball he can win, so kept in it he
    // would stand at his old point for as long as the ball lay there.
    const auto pressOverLooseBall = [&] {
        pressOverNearer();
        s->ballControllerId = s->ballHolderId = 0xFF;
    };
    const auto pressOverLooseBallFarther = [&] {
        pressOverFarther();
        s->ballControllerId = s->ballHolderId = 0xFF;
    };
    const auto pressOverLooseBallFirst = [&] {
        pressOverFirstBallPlayer();
        s->ballControllerId = s->ballHolderId = 0xFF;
    };
    const auto pressOverSecondBallPlayer = [&] {
        pressOverFarther();
        m->cursors->ballPlayerPair(0)[1] = p->st.slot;
    };
    const auto pressOverSupport = [&] {
        pressOverFarther();
        plShared().closeSupport[0][1] = p->st.slot;
    };
    const auto pressOverMateHasBall = [&] {
        pressOver();
        mateHasBall();
    };
    // He runs with the ball at his feet (0.5 m), dash and shield held.
    const auto dashAndShieldAtFeet = [&] {
        heHasBall();
        p->st.ballDist = 128;
        p->st.stickInput = 0x800 | 0x400;
    };
    // The same a metre off, for the computer (a person's shield input
    // would read as a trick gesture): he only stops with the ball.
    const auto dashAndShieldBallAway = [&] {
        dashAndShieldAtFeet();
        p->st.controlKind = 2;
        p->st.ballDist = 256;
    };
    // The stick asks him for a quarter turn (64/256) to his left.
    const auto quarterTurnAsked = [&] {
        heHasBall();
        p->st.ballDist = 128;
        s->plSteerOverride = plAngleToPadBits(0x4000);
    };
    const auto eighthTurnAsked = [&] {
        quarterTurnAsked();
        s->plSteerOverride = plAngleToPadBits(0x2000);
    };
    const auto opponentTookTheBall = [&] { opponentHasBall(); };
    const auto opponentTookTheBallFromTheFirst = [&] {
        opponentHasBall();
        m->cursors->ballPlayerPair(0)[0] = p->st.slot;
    };
    const Case cases[] = {
        {"pass run, dash and challenge held", 7, 11, chargeHeld, 1, 1, 32},
        {"press, dash and challenge held", 11, 15, chargeHeld, 1, 1, 32},
        {"dribble turn-out, dash and challenge held", 18, 27, chargeHeld, 1, 1, 32},
        {"press decision, dash and challenge held", 20, 15, chargeHeld, 1, 1, 32},
        {"pass run, the passer still has the ball", 7, 11, mateHasBall, 0, 11, 2},
        {"pass run, the free ball ran past him, a keen runner", 7, 11, ballRunsAwayBehind, 1, 27, 0},
        {"pass run, nothing new", 7, 11, [] {}, 0, 11, 2},
        {"press, his side won the ball while the press time runs", 11, 15, mateHasBall, 0, 15, 1},
        {"press, nothing new", 11, 15, [] {}, 0, 15, 1},
        {"press time over, his side won the ball: back to his run", 11, 15, pressOverMateHasBall, 1, 7, 0},
        {"press time over, the last defender covers", 11, 67, pressOverLastDefender, 1, 23, 0},
        {"press time over, nearer the ball than the first ball player: marks", 11, 67, pressOverNearer, 1, 22, 0},
        {"press time over, farther than the first ball player: takes position", 11, 67, pressOverFarther, 1, 23, 0},
        {"press time over, a loose ball, nearer than the first ball player: marks", 11, 15, pressOverLooseBall, 1, 22,
         0},
        {"press time over, a loose ball, farther than the first ball player: takes position", 11, 67,
         pressOverLooseBallFarther, 1, 23, 0},
        {"press time over, a loose ball, he is the first ball player: runs on at it", 11, 15, pressOverLooseBallFirst, 0,
         15, 1},
        {"press time over, he is the first ball player: presses on", 11, 15, pressOverFirstBallPlayer, 0, 15, 1},
        {"press time over, he is the second ball player: marks", 11, 67, pressOverSecondBallPlayer, 1, 22, 0},
        {"press time over, he is close support: marks", 11, 67, pressOverSupport, 1, 22, 0},
        {"press of a second man, the press time runs", 11, 67, pressOn, 0, 67, 1},
        {"pursuit, he has the ball", 17, 27, heHasBall, 1, 19, 0},
        {"pursuit, a team-mate has the ball", 17, 27, mateHasBall, 0, 27, 1},
        {"pursuit, play has stopped", 17, 27, playStopped, 1, 253, 0},
        {"pursuit, an opponent took the ball: back to his run", 17, 27, opponentTookTheBall, 1, 7, 0},
        {"pursuit, an opponent took the ball from the first ball player", 17, 27, opponentTookTheBallFromTheFirst, 0,
         27, 1},
        {"dribble, dash and shield held, the ball at his feet: on the spot", 16, 19, dashAndShieldAtFeet, 1, 19, 48},
        {"dribble, dash and shield held, the ball a metre off", 16, 19, dashAndShieldBallAway, 1, 19, 24},
        {"dribble, a quarter turn asked: the dribble turn", 16, 19, quarterTurnAsked, 1, 2, 240},
        {"dribble, an eighth of a turn asked: he runs on with it", 16, 19, eighthTurnAsked, 1, 19, 1},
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
        first->st.ballDist = 2048;
        pldef::pressTimer(*p) = 32;
        pldef::coverTimer(*p) = 0;
        plact::holdTimer(*p) = 0;
        plShared().closeSupport[0][0] = plShared().closeSupport[0][1] = 255;
        m->cursors->ballPlayerPair(0)[0] = m->cursors->ballPlayerPair(0)[1] = 255;
        p->st.ballAngle = p->st.facing = 0;
        b->dir = 0;
        b->speed = 0;
        s->plSteerOverride = 0;
        p->abilities = ownAbilities;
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

// A pass runner whose free ball has run past him sets off after it (27)
// with his pursuit chance, ability 10 rescaled above 50 plus 20, and lets
// it go otherwise (24). With ability 60 the chance is 20 + 20 = 40 in 100.
TEST_F(NextActionModes, APassRunnerChasesABallThatRanPastWithHisPursuitChance)
{
    game::Player* p = spread.player(8);
    game::Ball* b = m->ball;
    ASSERT_NE(b, nullptr);
    std::uint8_t abilities[48];
    std::fill(std::begin(abilities), std::end(abilities), 60);
    const std::uint8_t* own = p->abilities;
    p->abilities = abilities;
    gameMatchSeedAll(7);
    int chased = 0, letGo = 0;
    for (int i = 0; i < 400; ++i) {
        p->st.controlKind = 2;
        p->st.stickInput = p->st.buttonInput = 0;
        p->st.savedAction = 255;
        p->setAction(11, 2);
        p->st.facing = 0;
        p->st.ballAngle = 0x8000;
        p->st.ballDist = 1024;
        b->dir = 0x8000;
        b->speed = 4096;
        ASSERT_EQ(p->decideNextAction(7), 1);
        if (p->st.action == 27)
            ++chased;
        else if (p->st.action == 24)
            ++letGo;
    }
    p->abilities = own;
    EXPECT_EQ(chased + letGo, 400);
    // 40 in 100 of 400 is 160; a spread of four standard deviations (about
    // 39) either way.
    EXPECT_GT(chased, 120);
    EXPECT_LT(chased, 200);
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

// At the run-up's last step (motion 46) the kick decision is the on-ball
// start alone: a pressed shot is saved and started from the stride, and
// with nothing pressed he stays in his kick's run-up (the keeping decision
// would have sent him into the free run). A player in action 20 decides
// nothing.
TEST_F(NextActionModes, TheRunUpsLastStepStartsOnlyAPickedKick)
{
    game::Player* p = spread.player(8);
    game::Ball* b = m->ball;
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* what;
        std::uint8_t action;
        std::uint32_t pressed;
        std::int32_t result;
        bool staysInAction;
    };
    const Case cases[] = {
        {"a kick's run-up, nothing pressed", 8, 0, 0, true},
        {"a shot's run-up, nothing pressed", 4, 0, 0, true},
        {"a kick's run-up, the shot pressed", 8, 0x8000, 1, false},
        {"action 20, the shot pressed", 20, 0x8000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.controlKind = 0;
        p->st.stickInput = 0;
        p->st.buttonInput = c.pressed;
        p->st.savedAction = 255;
        p->st.frameFlags = 0;
        p->st.ballDist = 96;
        p->st.ballAngle = p->st.facing = p->st.moveDir = 0;
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->ballControllerId = s->ballHolderId = p->st.playerId;
        s->status.setByte(game::MatchStatus::kHolderSlot, p->st.slot);
        b->speed = 0;
        s->plSteerOverride = plAngleToPadBits(0);
        p->setAction(c.action, 1);
        p->anime->startMotionAt(46, 0.0f, false, 0.0f, 0);
        EXPECT_EQ(p->runUpKickDecision(0), c.result);
        if (c.staysInAction) {
            EXPECT_EQ(p->st.action, c.action);
            EXPECT_EQ(p->st.subState, 1);
            EXPECT_EQ(p->st.savedAction, 255);
        }
    }
}

}  // namespace
