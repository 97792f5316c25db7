// Controller commands: pads of the pad layer (fed by the fake input back
// end) become the match's pad records, the stick tables and the command
// words of the players that people steer, on both sides and for four pads.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanRecordAccess.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_system/test_sysPadFixture.h"

namespace {

// The four amounts of a stick word: toward -x, +x, +y (up), -y.
std::uint32_t amounts(int negX, int posX, int posY, int negY)
{
    return std::uint32_t(negX) | (std::uint32_t(posX) << 8) | (std::uint32_t(posY) << 16) | (std::uint32_t(negY) << 24);
}

gamePadCameraView gView;
gamePadCameraView viewSource() { return gView; }

class PadCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        ASSERT_NE(m->cursors, nullptr);
        gView = {};
        gamePadSetCameraSource(&viewSource);
    }
    void TearDown() override { gamePadSetCameraSource(nullptr); }

    void setPad(std::uint32_t pad, std::uint32_t held, std::uint32_t pressed, std::uint32_t main = 0, std::uint32_t second = 0)
    {
        std::uint32_t* w = m->state.padRecords[pad];
        w[0] = pressed;
        w[2] = held;
        w[4] = main;
        w[5] = second;
        gamePadSticksUpdate();
    }
    // The player of the number, driven by the pad.
    game::Player* driven(std::uint8_t number, std::uint8_t pad)
    {
        game::Player* p = m->getPlayerRef(number);
        p->st.padIndex = pad;
        p->st.inputHoldTime = 0;
        return p;
    }

    gametest::Match match;
    game::Manager* m = nullptr;
};

TEST_F(PadCommands, StickTablesForFourPads)
{
    struct Case {
        std::uint32_t word;
        std::uint16_t angle;
        std::uint8_t magnitude;
        std::uint32_t bits;
    } cases[] = {
        {amounts(0, 24, 24, 0), 0, 0, 0},                // inside the dead zone
        {amounts(24, 0, 0, 24), 0, 0, 0},
        {amounts(0, 25, 0, 0), 0, 1, 0x20},              // just outside
        {amounts(0, 255, 0, 0), 0, 8, 0x20},             // full deflection stops at 8
        {amounts(0, 0, 200, 0), 0x4000, 8, 0x10},        // up
        {amounts(128, 0, 0, 0), 0x8000, 8, 0x80},        // left
        {amounts(0, 0, 0, 64), 0xC000, 4, 0x40},         // down
        {amounts(0, 100, 100, 0), 0x2000, 8, 0x30},      // up and right
        {amounts(90, 0, 0, 90), 0xA000, 7, 0xC0},        // down and left
        {amounts(0, 90, 0, 90), 0xE000, 7, 0x60},        // down and right
    };
    for (const Case& c : cases)
        for (std::uint32_t pad = 0; pad < 4; ++pad) {
            setPad(pad, 0, 0, c.word, amounts(0, 0, 255, 0));
            const gameStickState s = gamePadStick(pad, false);
            EXPECT_NEAR(s.angle, c.angle, 1) << std::hex << c.word << " pad " << pad;
            EXPECT_EQ(s.magnitude, c.magnitude) << std::hex << c.word;
            EXPECT_EQ(padStickBits(pad), c.bits) << std::hex << c.word;
            EXPECT_EQ(padStick2Angle(pad), 0x4000) << "the second stick pushed up";
        }
    EXPECT_EQ(gamePadStick(4, false).bits, 0u) << "index 4 reads as a zero stick";
    EXPECT_EQ(padStickAngle(7), 0);
}

TEST_F(PadCommands, DirectionTableAndRotation)
{
    const std::uint32_t bits[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};
    for (std::uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(plPadDirectionAngle(bits[i]), i * 0x2000);
        EXPECT_EQ(plAngleToPadBits(static_cast<std::uint16_t>(i * 0x2000 + 0xFFF)), bits[i]);
        // A quarter-turn rotation moves two octants back.
        EXPECT_EQ(plPadBitsRotate(bits[i]), bits[(i + 6) % 8]);
    }
    EXPECT_EQ(plAngleToPadBits(0xF000), 0x20u) << "the upper half of the last eighth rounds to 0";
    EXPECT_EQ(plPadDirectionAngle(0x50), 0xFFFF);
    EXPECT_EQ(plPadDirectionAngle(0), 0xFFFF);
    EXPECT_EQ(plPadDirectionAngle(0x120), 0xFFFF);
}

// Both sides, four pads: the controller's words reach the player driven by it.
TEST_F(PadCommands, HeldAndPressedWordsReachThePlayersOfBothSides)
{
    struct Case {
        std::uint8_t number, pad;
    } cases[] = {{2, 0}, {7, 1}, {13, 2}, {20, 3}};
    for (const Case& c : cases) {
        for (std::uint32_t k = 0; k < 4; ++k)
            setPad(k, 0, 0, 0);
        game::Player* p = driven(c.number, c.pad);
        // Digital up with dash held, a pass pressed.
        setPad(c.pad, 0x10 | 0x800, 0x1000, amounts(0, 255, 0, 0), amounts(0, 0, 0, 255));
        m->state.clock.stepsThisFrame = 0;
        plPadToCommands(p);
        EXPECT_EQ(p->st.stickInput, 0x810u) << "the digital direction wins over the stick";
        EXPECT_EQ(p->st.commandCopy, 0x810u);
        EXPECT_EQ(p->st.buttonInput, 0x1000u);
        EXPECT_EQ(m->state.plSteerOverride, 0x10u);
        EXPECT_EQ(plInputDirection(p), 0x4000);
        const gamePlayerStickFields* f = gamePlayerSticks(p);
        EXPECT_EQ(f->stickAngle, 0);
        EXPECT_EQ(f->stickMagnitude, 8);
        EXPECT_NEAR(f->stick2Angle, 0xC000, 1);
        EXPECT_EQ(f->stick2Magnitude, 8);

        // No digital direction: the stick's bits join the held word.
        setPad(c.pad, 0x800, 0, amounts(0, 0, 255, 0));
        plPadToCommands(p);
        EXPECT_EQ(p->st.stickInput, 0x810u);
        EXPECT_EQ(m->state.plSteerOverride, 0x10u);

        // A later step of the same frame passes no press.
        setPad(c.pad, 0, 0x1000, 0);
        m->state.clock.stepsThisFrame = 1;
        plPadToCommands(p);
        EXPECT_EQ(p->st.buttonInput, 0u);
        EXPECT_EQ(m->state.plSteerOverride, 0u);
        m->state.clock.stepsThisFrame = 0;
    }
}

TEST_F(PadCommands, ModifierKeepsDirectionsAndLowButtonsOnly)
{
    game::Player* p = driven(5, 1);
    setPad(1, 0x100 | 0x20 | 0x800 | 0x4000, 0x2000 | 0x40);
    plPadToCommands(p);
    EXPECT_EQ(p->st.stickInput, 0x920u) << "bits 0x100..0x800 and the direction stay";
    EXPECT_EQ(p->st.buttonInput, 0x40u);
    EXPECT_TRUE(padModifierCombo(1, 0x2000));
    EXPECT_FALSE(padModifierCombo(1, 0x3000));
    EXPECT_FALSE(padModifierCombo(5, 0));
    setPad(1, 0x20, 0x2000);
    EXPECT_FALSE(padModifierCombo(1, 0x2000)) << "no modifier held";

    // The older copy keeps only the direction and no press.
    setPad(1, 0x100 | 0x20 | 0x800, 0x2000);
    plPadToCommandsDirect(p, 1);
    EXPECT_EQ(p->st.stickInput, 0x20u);
    EXPECT_EQ(p->st.buttonInput, 0u);
    EXPECT_EQ(p->st.controlKind, 0);
}

TEST_F(PadCommands, HoldReplaysTheSavedWordAndFreePlayersKeepTheirs)
{
    game::Player* p = driven(3, 0);
    setPad(0, 0x40 | 0x800, 0);
    plPadToCommands(p);
    EXPECT_EQ(p->st.commandCopy, 0x840u);
    p->st.inputHoldTime = 5;
    setPad(0, 0x20, 0);
    plPadToCommands(p);
    EXPECT_EQ(p->st.stickInput, 0x840u) << "the saved word is replayed";
    EXPECT_EQ(m->state.plSteerOverride, 0x40u);

    // Without a controller: a held, pad-driven player replays too; others
    // are left alone.
    p->st.padIndex = 8;
    p->st.controlKind = 0;
    p->st.stickInput = 0;
    plPadToCommands(p);
    EXPECT_EQ(p->st.stickInput, 0x840u);
    p->st.controlKind = 2;
    p->st.stickInput = 7;
    plPadToCommands(p);
    EXPECT_EQ(p->st.stickInput, 7u);

    // The settings record of a controller can refuse the stick's directions.
    p = driven(4, 2);
    m->padSetups[2].record[2] = 1;
    setPad(2, 0, 0, amounts(0, 255, 0, 0));
    plPadToCommands(p);
    EXPECT_EQ(p->st.stickInput, 0u);
    EXPECT_EQ(m->state.plSteerOverride, 0u);
    m->padSetups[2].record[2] = 0;
}

TEST_F(PadCommands, CameraTurnsTheDirections)
{
    game::Player* p = driven(9, 0);
    gView.viewType = 10;
    setPad(0, 0x10, 0, amounts(0, 0, 255, 0));
    plPadToCommands(p);
    EXPECT_EQ(m->state.plSteerOverride, 0x20u);
    EXPECT_EQ(p->st.stickInput, 0x10u) << "the held word keeps the pad's own bits";
    EXPECT_EQ(gamePlayerSticks(p)->stickAngle, 0) << "0x4000 turned by a quarter";
    EXPECT_EQ(plStickAngleForCamera(0x4000, 0), 0);

    // Behind the player: the stick angle stays, the push is taken from the
    // camera's heading.
    gView.viewType = 12;
    gView.eye[0] = 0.0f;
    gView.eye[2] = 0.0f;
    gView.target[0] = 0.0f;
    gView.target[2] = 1000.0f;  // heading 0x4000
    m->state.ballControllerId = 0xFF;
    setPad(0, 0, 0, amounts(0, 0, 255, 0));
    plPadToCommands(p);
    EXPECT_EQ(gamePlayerSticks(p)->stickAngle, 0x4000);
    EXPECT_EQ(plStickAngleForCamera(0x4000, 0), 0x4000);
    EXPECT_EQ(m->state.plSteerOverride, 0x10u) << "up on the stick runs along the camera";
    setPad(0, 0x20, 0, 0);
    plPadToCommands(p);
    EXPECT_EQ(m->state.plSteerOverride, 0x20u) << "right of a camera looking up";
    setPad(0, 0, 0, 0);
    plPadToCommands(p);
    EXPECT_EQ(m->state.plSteerOverride, 0u);

    // A set piece turned to the ball's direction in the set-piece camera.
    gView = {};
    gView.mode = 8;
    m->state.restartKind = 3;
    m->ball->dir = 0x8000;
    EXPECT_EQ(plPadDirForCamera(0x10, 0), 0x80u) << "up is the ball's direction";
    EXPECT_EQ(plPadDirForCamera(0x20, 0), 0x10u) << "right turns a quarter from it";
    EXPECT_EQ(plPadDirForCamera(0, 0), 0u);
    m->state.restartKind = 0;
    EXPECT_EQ(plPadDirForCamera(0x20, 0), 0x20u);
}

TEST_F(PadCommands, SteeringDirectionsForTheActionCode)
{
    game::Player* p = m->getPlayerRef(6);
    p->st.facing = 0x2FFF;
    p->st.action = 0;
    m->state.plSteerOverride = 0;
    EXPECT_EQ(plInputDirection(p), 0x2000) << "the facing rounded to an eighth";
    EXPECT_EQ(plSteerDirection(p), 0x2FFF);
    p->st.action = 2;
    p->st.wantDir = 0x1234;
    EXPECT_EQ(plInputDirection(p), 0x1234);
    EXPECT_EQ(plSteerDirection(p), 0x1234);
    m->state.plSteerOverride = 0x50;
    EXPECT_EQ(plInputDirection(p), 0xFFFF);
    m->state.plSteerOverride = 0x80;
    EXPECT_EQ(plSteerDirection(p), 0x8000);
    EXPECT_EQ(plInputDirection(0x880u), 0x8000);

    // The exact stick angle for a held, pad-driven player.
    m->cursors->cursor[1].held = 6;
    m->cursors->cursor[1].controller = 1;
    p->st.controlKind = 0;
    setPad(1, 0, 0, amounts(0, 200, 30, 0));
    EXPECT_NEAR(plStickAngle(p), padStickAngle(1), 0);
    EXPECT_NE(plStickAngle(p), 0);
    setPad(1, 0, 0, 0);
    EXPECT_EQ(plStickAngle(p), 0x8000) << "no stick: the override's angle";
    p->st.controlKind = 2;
    EXPECT_EQ(plStickAngle(p), p->st.facing);

    // Aiming: the strongest stick within an eighth passes.
    gamePlayerStickFields* f = gamePlayerSticks(p);
    f->stickAngle = 0x4000;
    f->stickMagnitude = 5;
    plStickAimBest = 0;
    EXPECT_TRUE(plStickAimCheck(p, 0x4000 + 0x1F00));
    EXPECT_EQ(plStickAimBest, 5);
    EXPECT_FALSE(plStickAimCheck(p, 0x4000 + 0x2000)) << "an eighth away";
    plStickAimBest = 6;
    EXPECT_FALSE(plStickAimCheck(p, 0x4000));
    f->stickMagnitude = 0;
    plStickAimBest = 0;
    EXPECT_FALSE(plStickAimCheck(p, 0x4000));
}

// The pad layer over the fake input back end fills the records in the match
// frame's pad step.
class PadLayerCommands : public padtest::PadFixture {
protected:
    void SetUp() override
    {
        PadFixture::SetUp();
        ASSERT_TRUE(match.build());
        m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    }
    gametest::Match match;
    game::Manager* m = nullptr;
};

TEST_F(PadLayerCommands, FakeDevicesBecomeRecordsForPadsAndTheKeyboard)
{
    const pf::InputGuid first = env.fake->addJoystick("Pad", 2, 12, 1);
    const pf::InputGuid second = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    frame();
    env.fake->setButton(first, 2, true);            // the switch button
    env.fake->setHat(first, 0, 9000);               // d-pad east: right
    env.fake->setAxis(second, 0, padtest::rawAxis(-0.9f));  // stick left
    frame();
    gamePadRecordsFill();
    gamePadSticksUpdate();
    EXPECT_EQ(m->state.padRecords[0][2], 0x420u);
    EXPECT_EQ(m->state.padRecords[0][0], 0x420u);
    EXPECT_EQ(m->state.padRecords[1][2], 0u);
    EXPECT_EQ(padStickBits(1), 0x80u);
    EXPECT_EQ(padStickBits(0), 0u);
    frame();
    gamePadRecordsFill();
    EXPECT_EQ(m->state.padRecords[0][2], 0x420u);
    EXPECT_EQ(m->state.padRecords[0][0], 0u) << "pressed only on the frame it went down";

    // The keyboard attached to pad 2 (no device of its own there).
    sysPadKeyboard* keyboard = sysPadManagerKeyboard();
    ASSERT_NE(keyboard, nullptr);
    pad(2).attachKeyboard(keyboard);
    env.fake->setKey(pf::KeyUp, true);
    env.fake->setKey(pf::KeyA, true);  // dash
    for (int i = 0; i < 20; ++i)
        frame();
    gamePadRecordsFill();
    EXPECT_EQ(m->state.padRecords[2][2], 0x810u);

    // A player driven by that pad takes the words in a match step.
    game::Player* p = m->getPlayerRef(15);
    p->st.padIndex = 2;
    p->st.inputHoldTime = 0;
    gamePadSticksUpdate();
    plPadToCommands(p);
    EXPECT_EQ(p->st.stickInput, 0x810u);
    EXPECT_EQ(m->state.plSteerOverride, 0x10u);
    EXPECT_EQ(plInputDirection(p), 0x4000);

    // Record 4 is never the pad layer's.
    m->state.padRecords[4][2] = 0x99;
    gamePadRecordsFill();
    EXPECT_EQ(m->state.padRecords[4][2], 0x99u);
}

// The pause button: the first cursor whose pad holds it asks for the pause,
// for the side that cursor plays.
TEST_F(PadLayerCommands, PauseButtonNamesTheCursorAndItsSide)
{
    env.fake->addJoystick("Pad", 2, 12, 1);
    const pf::InputGuid second = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    game::CursorManager* cm = m->cursors;
    ASSERT_NE(cm, nullptr);
    cm->cursor[1].controller = 1;
    cm->cursor[1].side = 1;
    frame();
    EXPECT_EQ(cm->pausingCursor(), -1);
    env.fake->setButton(second, 8, true);
    frame();
    EXPECT_EQ(cm->findCursorOnButton8(), 1);
    EXPECT_EQ(cm->pausingCursor(), 1);
    sysPadSetInputSuspended(true);
    EXPECT_EQ(cm->pausingCursor(), -1) << "input locked";
    sysPadSetInputSuspended(false);
    cm->cursor[1].padExcluded = 1;
    EXPECT_EQ(cm->pausingCursor(), -1) << "excluded pad";
    cm->cursor[1].padExcluded = 0;

    m->state.pauseRequests[0] = m->state.pauseRequests[1] = -1;
    m->pauseRequest();
    EXPECT_EQ(m->state.pauseRequests[1], 1);
    EXPECT_EQ(m->state.pauseRequests[0], -1);
}

// One press of the pause button is one pause: the press that closes the pause
// screen (Escape is both the menu's back and the pause button) is still held
// when play resumes and must not open it again; released and pressed anew it
// does.
TEST_F(PadLayerCommands, APauseButtonStillHeldAfterThePauseDoesNotOpenItAgain)
{
    env.fake->addJoystick("Pad", 2, 12, 1);
    const pf::InputGuid second = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    game::CursorManager* cm = m->cursors;
    ASSERT_NE(cm, nullptr);
    cm->cursor[1].controller = 1;
    cm->cursor[1].side = 1;
    m->state.clock.stopFlag = 1;
    env.fake->setButton(second, 8, true);
    frame();
    EXPECT_EQ(m->padPause(), 7) << "the pause screen opens";
    ASSERT_EQ(match.screen->openedFor, std::vector<std::uint8_t>{1});
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(m->padPause(), 0) << "still held, frame " << i;
        EXPECT_EQ(m->state.pauseRequests[1], -1);
    }
    EXPECT_EQ(match.screen->openedFor.size(), 1u);
    env.fake->setButton(second, 8, false);
    frame();
    EXPECT_EQ(m->padPause(), 0);
    env.fake->setButton(second, 8, true);
    frame();
    EXPECT_EQ(m->padPause(), 7) << "a new press pauses again";
    EXPECT_EQ(match.screen->openedFor.size(), 2u);
}

// A person on the keyboard plays the first controller: its buttons reach
// whoever reads that port's buttons (the replay's skip and end among them),
// while the pad's own device, which has none, holds nothing.
TEST_F(PadLayerCommands, TheKeyboardPlayingAPortAnswersForItsButtons)
{
    start();
    sysPadKeyboard* keyboard = sysPadManagerKeyboard();
    ASSERT_NE(keyboard, nullptr);
    pad(0).attachKeyboard(keyboard);
    // The keyboard answers once its start delay has run out.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FALSE(pad(0).portHeld(1));
    EXPECT_TRUE(pad(0).portAnswers()) << "answers for the keyboard without a device of its own";
    EXPECT_FALSE(pad(1).portAnswers());
    env.fake->setKey(pf::KeyD, true);  // button 1
    frame();
    EXPECT_TRUE(pad(0).portHeld(1));
    EXPECT_FALSE(pad(0).isHeld(1)) << "the pad's own device has no buttons";
    EXPECT_FALSE(pad(0).portHeld(8));
    env.fake->setKey(pf::KeyD, false);
    env.fake->setKey(pf::KeyV, true);  // button 8
    frame();
    EXPECT_TRUE(pad(0).portPressed(8)) << "pressed on the frame it went down";
    EXPECT_TRUE(pad(0).portHeld(8));
    EXPECT_FALSE(pad(0).portHeld(1));
    frame();
    EXPECT_FALSE(pad(0).portPressed(8));
    EXPECT_FALSE(pad(1).portHeld(8)) << "the keyboard plays one port";
}

}  // namespace

// A port's live key configuration moves its buttons' roles: with set A's
// buttons 12 and 13 exchanged, button 13 (the hat's east) gives what button
// 12 gives by default; the default record changes nothing.
TEST_F(PadLayerCommands, ButtonsFollowThePortsKeyConfiguration)
{
    datmanOptionRecord* option = datmanOptionCurrentCreate();
    ASSERT_NE(option, nullptr);
    datmanOptionRecordReset(option);
    datmanRestorePerPadSettings();
    const pf::InputGuid first = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    frame();
    env.fake->setHat(first, 0, 9000);
    frame();
    gamePadRecordsFill();
    EXPECT_EQ(m->state.padRecords[0][2], 0x20u);
    std::uint8_t* live = option->condition + kDatmanCondPadBlocks + kDatmanPadButtons;
    std::swap(live[4], live[5]);  // set A: 8 9 10 11 13 12 14 15
    gamePadRecordsFill();
    EXPECT_EQ(m->state.padRecords[0][2], 0x10u);
    datmanOptionCurrentDestroy(option);
}
