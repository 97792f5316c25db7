// The trick gestures: the double presses of the two buttons, the new
// player's first frame, the dash-and-hold clear, the trick start's order
// and the trick action it enters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/player/shot/gamePlayerTrickGestures.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class TrickGestures : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        s = game::gameMatch();
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(0.0f, 0.0f);
        p = spread.at(9, -100.0f, 0.0f);
        p->st.speed = 3000;  // no standing press
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        sysRandomSeed(&sysRandomProgram, 9);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // One frame of input: held and newly pressed words, then the reader.
    std::uint32_t frame(std::uint32_t heldBits, std::uint32_t pressedBits)
    {
        p->st.stickInput = heldBits;
        p->st.buttonInput = pressedBits;
        return static_cast<std::uint32_t>(p->readTrickGestures());
    }

    gametest::SpreadMatch spread;
    game::MatchState* s = nullptr;
    game::Player* p = nullptr;
};

TEST_F(TrickGestures, ANewPlayersFirstFrameOnlyClears)
{
    game::gameTrickGestures().owner = 3;
    game::gameTrickGestures().mask = 0x2;
    EXPECT_EQ(frame(0x400, 0x400), 0u);  // the press is not read on that frame
    EXPECT_EQ(game::gameTrickGestures().owner, p->st.slot);
    EXPECT_EQ(game::gameTrickGestures().pressA, 0);
}

TEST_F(TrickGestures, DoublePressesWithinTheirWindow)
{
    const std::int32_t w = static_cast<std::int32_t>(gameScaleFrames(16));
    struct Case {
        std::uint32_t button, bit;
        std::int32_t gap;  // frames between the two presses
        bool recognised;
    };
    const Case cases[] = {
        {0x400, 0x2, 2, true},
        {0x400, 0x2, w - 1, true},
        {0x400, 0x2, w + 1, false},  // the first press has run out
        {0x200, 0x8, 3, true},
        {0x200, 0x8, w + 2, false},
    };
    for (const Case& c : cases) {
        game::gameTrickGestures() = game::plTrickGestures{};
        frame(0x10, 0);  // becomes the owner
        frame(0x10 | c.button, c.button);
        std::uint32_t m = 0;
        for (std::int32_t i = 1; i < c.gap; ++i)
            m = frame(0x10, 0);
        m = frame(0x10 | c.button, c.button);
        EXPECT_EQ((m & c.bit) != 0, c.recognised) << std::hex << c.button << std::dec << " gap " << c.gap;
    }
}

TEST_F(TrickGestures, DashWithHoldClearsEveryFrame)
{
    frame(0, 0);
    game::gameTrickGestures().mask = 0x2 | 0x100;
    game::gameTrickGestures().pressA = 1;
    EXPECT_EQ(frame(0x200 | 0x800, 0x200), 0u);
    EXPECT_EQ(game::gameTrickGestures().mask, 0u);
    EXPECT_EQ(game::gameTrickGestures().pressA, 0);
}

TEST_F(TrickGestures, ThreeButtonsMarkTheFallBeforeTheStandingPress)
{
    frame(0, 0);
    p->st.speed = 0;
    p->st.ballDistSq = 100 * 100;
    const std::uint32_t m = frame(0x100 | 0x400 | 0x800, 0);
    EXPECT_NE(m & 0x800u, 0u);
    EXPECT_NE(m & 0x100u, 0u);  // both are read; the start tests 0x800 first
}

TEST_F(TrickGestures, StartTurnsTheMaskIntoATrick)
{
    struct Case {
        std::uint32_t mask, heldBits;
        std::int32_t result;
        std::uint8_t action, kind;
    };
    const Case cases[] = {
        {0x2, 0, 1, 64, 0},             // step-over
        {0x2, 0x200 | 0x800, 0, 0, 0},  // double tap with dash and hold: nothing
        {0x8, 0, 1, 64, 2},             // turning step-over
        {0x80 | 0x8, 0, 1, 64, 4},      // the flick goes first
        {0x20, 0, 1, 64, 1},            // kick feint to side 0
        {0x1, 0, 0, 0, 0},              // idle alone starts nothing
    };
    for (const Case& c : cases) {
        p->setAction(0, 0);
        plshot::feintKind(*p) = 9;
        game::gameTrickGestures().mask = c.mask;
        p->st.stickInput = c.heldBits;
        EXPECT_EQ(p->startTrickFromGesture(), c.result) << std::hex << c.mask;
        EXPECT_EQ(p->st.action, c.action) << std::hex << c.mask;
        if (c.result == 1) {
            EXPECT_EQ(plshot::feintKind(*p), c.kind) << std::hex << c.mask;
            EXPECT_EQ(p->st.subState, 0);
            EXPECT_EQ(p->st.kickPower, 0);
        }
    }
    // The side flick 0x40 plays the feint to side 1.
    p->setAction(0, 0);
    game::gameTrickGestures().mask = 0x40;
    p->st.stickInput = 0;
    EXPECT_EQ(p->startTrickFromGesture(), 1);
    EXPECT_EQ(plshot::feintSide(*p), 1);
}

// Every trick the gestures start ends and hands on: nobody stays in the
// trick action for ever.
TEST_F(TrickGestures, StartedTricksHandOn)
{
    for (const std::uint32_t mask : {0x2u, 0x8u, 0x100u, 0x20u, 0x10u}) {
        p = spread.at(9, -100.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.controlKind = 2;
        spread.ballAt(-60.0f, 0.0f);
        spread.ball()->takeByPlayer(p);
        s->gameToucherLog[0] = p->st.slot;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(19, 0);
        game::gameTrickGestures().mask = mask;
        p->st.stickInput = 0;
        ASSERT_EQ(p->startTrickFromGesture(), 1) << std::hex << mask;
        ASSERT_EQ(p->st.action, 64);
        int frame = 0;
        for (; frame < 60 * 6 && p->st.action == 64; ++frame) {
            p->st.commandCopy = 0;
            p->st.inputHoldTime = 255;
            spread.match.frame();
        }
        EXPECT_NE(p->st.action, 64) << std::hex << mask << std::dec << " sub-state " << p->st.subState << " after "
                                    << frame << " frames";
        p->setAction(0, 0);
    }
}

// The roll's second touch at frame 18 keeps the ball only when the control
// roll passes. A rating of 95 in the second block's byte 24 always passes;
// with every rating at 40 and no skill flag both random chances are 0, so
// the touch always runs loose and nobody keeps the ball.
TEST_F(TrickGestures, RollKeepsTheBallOnlyWhenTheControlRollPasses)
{
    struct Case {
        std::uint8_t byte24;
        bool keeps;
    };
    for (const Case c : {Case{95, true}, Case{40, false}}) {
        std::uint8_t a[48] = {};
        for (auto& v : a)
            v = 40;
        a[24] = c.byte24;
        p = spread.at(9, -100.0f, 0.0f);
        p->abilities = p->abilities2 = a;
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.controlKind = 2;
        spread.ballAt(-60.0f, 0.0f);
        spread.ball()->takeByPlayer(p);
        s->gameToucherLog[0] = p->st.slot;
        // The roll at the frame of its second touch.
        p->setAction(64, 4);
        p->anime->startMotionAt(89, 18.0f, false, 0.0f, 0);
        p->st.plannedDir = 0x1000;
        p->st.stickInput = 0;
        ASSERT_EQ(plMotionFrame(p->anime), 18);
        p->runKickFeint();
        EXPECT_EQ(s->ballControllerId == p->st.playerId, c.keeps) << "byte 24 " << int(c.byte24);
        const game::Ball* b = spread.ball();
        if (c.keeps) {
            EXPECT_EQ(b->dir, 0x1000);
        } else {
            // Back at 3072..4095 or on at 14336..16383, within 0x3000 of
            // the reverse or of the roll's direction.
            const bool back = b->speed >= 3072 && b->speed <= 4095;
            EXPECT_TRUE(back || (b->speed >= 14336 && b->speed <= 16383)) << b->speed;
            const std::uint16_t base = back ? 0x9000 : 0x1000;
            EXPECT_LT(std::abs(static_cast<std::int16_t>(b->dir - base)), 0x3000) << std::hex << b->dir;
        }
        EXPECT_EQ(p->st.workWordA, 0x1000);  // the first direction takes the second
        p->abilities = p->abilities2 = nullptr;
        p->setAction(0, 0);
    }
}

// The three-button fall: with the opposing ball player far away the player
// falls with the default fall 1070 (ability 4 at 50 gives the roll that
// would turn it into 707 no chance) into the reaction action 16.
TEST_F(TrickGestures, ThreeButtonFallFallsTheDefaultWay)
{
    std::uint8_t a[48] = {};
    for (auto& v : a)
        v = 50;
    p->abilities = p->abilities2 = a;
    p->setAction(19, 0);
    game::gameTrickGestures().mask = 0x800 | 0x100;
    EXPECT_EQ(p->startTrickFromGesture(), 1);
    EXPECT_EQ(game::gameTrickGestures().mask, 0u);
    EXPECT_EQ(p->st.action, 16);
    EXPECT_EQ(p->anime->f.motionId, 1070);
    p->abilities = p->abilities2 = nullptr;
}

// While the player rolls the ball under his sole its display turns with
// the ball's direction at 256 x the distance moved over 10240: a step of
// 100 units gives a rate of 2.5.
TEST_F(TrickGestures, RollTurnsTheBallDisplay)
{
    spread.ballAt(-60.0f, 0.0f);
    game::Ball* b = spread.ball();
    b->takeByPlayer(p);
    b->dir = 0x2000;
    b->posHistory[0][0] = -120.0f;
    b->posHistory[0][2] = -80.0f;  // 100 units from (-60, 0)
    p->setAction(64, 4);
    p->anime->startMotionAt(89, 5.0f, false, 0.0f, 0);
    ASSERT_FALSE(p->anime->isAtKeyFrame());
    p->st.stickInput = 0;
    p->runKickFeint();
    EXPECT_EQ(b->visualSpin[0], 0.0f);
    EXPECT_EQ(b->visualSpin[1], static_cast<float>(0x2000));
    EXPECT_FLOAT_EQ(b->visualSpin[2], 2.5f);
}

// The trick exit of a player who no longer has the play (the ball far off,
// held by nobody, last touched by nobody) leaves him to play on: action
// 24, sub-state 0, once the trick's motion has ended.
TEST_F(TrickGestures, TrickExitWithoutThePlayGoesToPlayOn)
{
    spread.ballAt(3000.0f, 3000.0f);
    s->ballHolderId = s->ballControllerId = 0xFF;
    s->gameToucherLog[0] = 0;
    p->st.kickClock = 0.0f;
    p->st.savedAction = 255;
    p->setAction(64, 6);
    const std::int32_t n = plMotionFrames(304);
    p->anime->startMotionAt(304, static_cast<float>(n - 1), false, 0.0f, 0);
    for (int i = 0; i < 10 && p->st.action == 64; ++i) {
        p->st.commandCopy = 0;
        p->st.inputHoldTime = 255;
        spread.match.frame();
    }
    EXPECT_EQ(p->st.action, 24);
    // The play-on's entry; a computer player who already stands there runs
    // out at once (sub-state 16).
    EXPECT_TRUE(p->st.subState == 0 || p->st.subState == 16) << p->st.subState;
}

// A slow player starting a trick (not the standing trick) with the ball
// rolling close across him takes it with the reception's control touch
// instead: action 14 (sub-state 48), the trick kept as the action to
// resume. The standing trick never asks for that touch.
TEST_F(TrickGestures, SlowTrickStartTakesTheCloseBallFirst)
{
    struct Case {
        std::uint8_t kind;
        std::int32_t speed;
        bool touch;
    };
    for (const Case c : {Case{1, 0, true}, Case{5, 0, false}}) {
        p = spread.at(9, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        // The ball 70 units away, an eighth of a turn to his left.
        spread.ballAt(70.0f * std::cos(0.7853982f), -70.0f * std::sin(0.7853982f));
        s->ballHolderId = s->ballControllerId = 0xFF;
        for (int i = 0; i < 4; ++i)
            spread.match.frame();  // the ball settles and the player sees it
        // A ball lying still at his feet he takes in those frames; the case
        // is the trick started before anybody has it, so both are put back
        // as they were and he sees it again.
        p = spread.at(9, 0.0f, 0.0f);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        spread.ballAt(70.0f * std::cos(0.7853982f), -70.0f * std::sin(0.7853982f));
        spread.ball()->state = 0;
        s->ballHolderId = s->ballControllerId = 0xFF;
        plAiSenseAll();
        p->st.speed = c.speed;
        p->st.facing = p->st.moveDir = 0;
        p->st.savedAction = 255;
        p->setAction(64, 0);
        plshot::feintKind(*p) = c.kind;
        p->st.stickInput = 0;
        p->runKickFeint();
        const bool touched = p->st.action == 14 && p->st.subState == 48 && p->st.savedAction == 64;
        EXPECT_EQ(touched, c.touch) << "kind " << int(c.kind) << " speed " << c.speed;
    }
}

}  // namespace
