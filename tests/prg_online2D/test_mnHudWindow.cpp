// The HUD fed the match's messages: the score board, the clock by period
// and the side swap, and a layout without one of its nodes.
#include "overlayFixture.h"

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHudRequests.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/gameManager.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnTextNode.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/online2D/mnHudMatch.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnHudWindow.h"
#include "prg/datman/option/datmanEnvData.h"

#include <algorithm>

using namespace overlaytest;

namespace {

class Hud : public MenuSystem {
protected:
    void SetUp() override
    {
        MenuSystem::SetUp();
        ASSERT_NE(load("game_00"), nullptr);
        manager = new game::Manager();
        manager->runState = 3;
        // The settings pages' option record, at its defaults.
        if (datmanOptionCurrent() == nullptr)
            ownRecord = datmanOptionCurrentCreate();
        ASSERT_NE(datmanOptionBlock(), nullptr);
        std::uint8_t* o = datmanOptionBlock();
        std::copy(o, o + sizeof saved, saved);
        datmanOptionBlockReset(o);
        if (showEverything)
            // Every element shown: the six switches, block bytes 0x2D to
            // 0x32 (names, gauges A, levels, clock, board, lamps).
            std::fill(o + 0x2D, o + 0x33, 1);
        hud = new mnHudWindow();
        open(hud);
        ASSERT_EQ(hud->state, 3);
        ASSERT_TRUE(hud->active);
    }
    void TearDown() override
    {
        delete hud;
        delete manager;
        mnGameTexDestroy();
        std::copy(saved, saved + sizeof saved, datmanOptionBlock());
        datmanOptionCurrentDestroy(ownRecord);
        MenuSystem::TearDown();
    }
    void send(sysActorMessage& m) { hud->handleMessage(&m); }
    void frame() { hud->update(); }
    // The board's digit sprite k (0..2 left side, 3..5 right side).
    mnNode* boardDigit(std::size_t k) const { return hud->node(6)->childNodes.at(1)->childNodes.at(k); }
    void clockAt(std::uint8_t minutes, std::uint8_t seconds)
    {
        gameMatchInfo info;
        gameEventMessageInit(&info);
        info.minutes = minutes;
        info.seconds = seconds;
        send(info);
    }

    game::Manager* manager = nullptr;
    mnHudWindow* hud = nullptr;
    datmanOptionRecord* ownRecord = nullptr;
    bool showEverything = true;
    std::uint8_t saved[0x40] = {};
};

TEST_F(Hud, ScoreBoardShowsOneOrTwoDigitsAndNinetyNineFromAHundred)
{
    struct Case {
        std::uint32_t score;
        std::uint8_t single, tens, units;
    } cases[] = {{0, 0, 255, 255},  {9, 9, 255, 255},  {10, 255, 1, 0},
                 {47, 255, 4, 7},   {99, 255, 9, 9},   {100, 255, 9, 9}, {123, 255, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        gameEventNotify goal = goalNote(6, 12, 0, 9, c.score, 3);
        send(goal);
        EXPECT_EQ(hud->showState, 3);
        frame();
        EXPECT_EQ(hud->showState, 2);
        EXPECT_EQ(hud->scoreDigits[0][0], c.single);
        EXPECT_EQ(hud->scoreDigits[0][1], c.tens);
        EXPECT_EQ(hud->scoreDigits[0][2], c.units);
        // Side 1's 3 stays one digit.
        EXPECT_EQ(hud->scoreDigits[1][0], 3);
        EXPECT_EQ(hud->scoreDigits[1][1], 255);
        // In period 0 the left sprites show side 0.
        const std::uint8_t want[3] = {c.single, c.tens, c.units};
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(boardDigit(k)->visible, want[k] != 255 ? 1 : 0) << k;
            if (want[k] != 255) {
                EXPECT_EQ(boardDigit(k)->time, float(want[k])) << k;
            }
        }
    }
}

TEST_F(Hud, OwnGoalScoresComeFromTheSameWords)
{
    gameEventNotify own = goalNote(5, 30, 1, 4, 2, 0);
    send(own);
    frame();
    EXPECT_EQ(hud->scores[0], 2u);
    EXPECT_EQ(hud->scores[1], 0u);
}

TEST_F(Hud, DigitCellsOfTheSheet)
{
    struct Case {
        std::uint32_t d;
        std::int32_t x, y;
    } cases[] = {{0, 0, 0}, {7, 168, 0}, {8, 0, 33}, {9, 24, 33}};
    for (const Case& c : cases) {
        const mnHudRect r = mnHudDigitRect(c.d);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, 24);
        EXPECT_EQ(r.h, 32);
    }
}

TEST_F(Hud, ClockAddsThePeriodOffsetAndPeriodOneSwapsTheSides)
{
    struct Case {
        std::uint8_t period, minutes, seconds;
        std::int32_t shown;
        std::uint8_t digits[4];  // minute units, tens, second units, tens
        std::uint32_t left;
    } cases[] = {
        {0, 0, 0, 0, {0, 255, 0, 0}, 0},    {0, 9, 59, 9, {9, 255, 9, 5}, 0},  {0, 10, 5, 10, {0, 1, 5, 0}, 0},
        {1, 0, 0, 45, {5, 4, 0, 0}, 1},     {1, 2, 30, 47, {7, 4, 0, 3}, 1},  {2, 50, 0, 50, {0, 5, 0, 0}, 0},
        {3, 0, 0, 15, {5, 1, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.period) * 100 + c.minutes);
        gameEventNotify p = periodNote(c.period);
        send(p);
        frame();  // show requested -> shown
        clockAt(c.minutes, c.seconds);
        frame();
        EXPECT_EQ(hud->period, c.period);
        EXPECT_EQ(hud->leftSide(), c.left);
        EXPECT_EQ(hud->shownMinutes, c.shown);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(hud->clockDigits[k], c.digits[k]) << k;
        // The tens sprite is hidden below ten minutes.
        EXPECT_EQ(hud->node(4)->childNodes.at(1)->visible, c.digits[1] != 255 ? 1 : 0);
        EXPECT_EQ(hud->clockPose, (c.period == 2 || c.period == 3) ? 6u : 5u);
    }
}

TEST_F(Hud, PeriodOneShowsSideOneOnTheLeftOfTheBoard)
{
    gameEventNotify score = goalNote(6, 1, 1, 3, 0, 7);
    send(score);
    frame();
    gameEventNotify p = periodNote(1);
    send(p);
    frame();
    EXPECT_EQ(boardDigit(0)->time, 7.0f);  // side 1 on the left
    EXPECT_EQ(boardDigit(3)->time, 0.0f);
}

TEST_F(Hud, TheFirstPeriodNotificationStartsTheShowAndFrameDataNeedsARunningMatch)
{
    EXPECT_EQ(hud->showState, 0);
    EXPECT_FALSE(hud->node(4)->visible);
    gameEventNotify p = periodNote(0);
    send(p);
    EXPECT_EQ(hud->showState, 1);
    frame();
    EXPECT_EQ(hud->showState, 2);
    EXPECT_TRUE(hud->node(4)->visible);
    manager->runState = 2;
    clockAt(33, 0);
    frame();
    EXPECT_EQ(hud->shownMinutes, 0);
    manager->runState = 3;
    clockAt(33, 0);
    frame();
    EXPECT_EQ(hud->shownMinutes, 33);
}

// The name panels name each side's player: the one a person's controller
// holds on that side, else the side's ball holder; the panel shows that
// squad slot's name texture and the icon of his position role.
TEST_F(Hud, TheNamePanelsNameTheHeldPlayerElseTheSidesBallHolder)
{
    // Squad slot 7 of side 0 (role 5) on player number 3; slot 2 of side 1
    // (role 3) and slot 9 of side 0 (role 1) on numbers 14 and 4.
    game::Player home7(0, 7, nullptr), away2(1, 2, nullptr), home9(0, 9, nullptr);
    home7.st.role = 5;
    away2.st.role = 3;
    home9.st.role = 1;
    manager->actors.entries[3].actor = &home7;
    manager->actors.entries[14].actor = &away2;
    manager->actors.entries[4].actor = &home9;
    ASSERT_EQ(manager->cursors, nullptr);
    manager->cursors = new game::CursorManager();
    gameCursor& port0 = manager->cursors->cursor[0];
    port0.controller = 0;
    port0.held = 3;
    manager->state.ballHolderId = away2.st.playerId;

    gameEventNotify p = periodNote(0);
    send(p);
    frame();
    frame();
    // Nobody named yet: the blank label, not squad slot 0.
    EXPECT_EQ(hud->panels[0].nameCode, 255);
    ASSERT_NE(mnGameTexPeek(), nullptr);
    // This layout's name panels carry a text line: it shows the text of
    // the name texture the code picks.
    const auto shown = [this](std::uint16_t id) {
        const mnTextNode* t = mnOverlayText(hud->node(id), 0);
        return t != nullptr ? std::string(t->str.text) : std::string("(no text line)");
    };
    EXPECT_EQ(shown(8), " ");

    gameMatchInfo info;
    gameEventMessageInit(&info);
    send(info);
    frame();
    EXPECT_EQ(hud->panels[0].nameCode, 7);
    EXPECT_EQ(hud->panels[0].icon, 5);
    EXPECT_EQ(hud->panels[1].nameCode, 2);
    EXPECT_EQ(hud->panels[1].icon, 3);
    // Period 0: side 0 on the left. Slot 7 of side 0 reads name[HOME:07]
    // (these sides have no names of their own); icon cells 5 and 2 of the
    // table 0, 3, 2, 2, 6, 5, ...
    EXPECT_EQ(shown(8), "name[HOME:07]");
    EXPECT_EQ(shown(18), "name[AWAY:02]");
    EXPECT_EQ(hud->iconCells[0], 5);
    EXPECT_EQ(hud->iconCells[1], 2);

    // The controller lets go: side 0 falls back on its ball holder, and
    // side 1, no longer holding the ball, keeps the name it showed.
    port0.controller = 255;
    manager->state.ballHolderId = home9.st.playerId;
    send(info);
    frame();
    EXPECT_EQ(hud->panels[0].nameCode, 9);
    EXPECT_EQ(hud->panels[0].icon, 1);
    EXPECT_EQ(hud->panels[1].nameCode, 2);
    // The computer's cursor (controller 8) names nobody.
    port0.controller = 8;
    manager->state.ballHolderId = gameNoneId;
    send(info);
    frame();
    EXPECT_EQ(hud->panels[0].nameCode, 9);

    // Period 1 swaps the screen sides: side 1's name on the left.
    gameEventNotify p1 = periodNote(1);
    send(p1);
    frame();
    EXPECT_EQ(shown(8), "name[AWAY:02]");
    EXPECT_EQ(shown(18), "name[HOME:09]");

    for (int n : {3, 4, 14})
        manager->actors.entries[n].actor = nullptr;
}

TEST_F(Hud, ReplayHidesAndItsEndShowsAgain)
{
    gameEventNotify p = periodNote(0);
    send(p);
    frame();
    sysActorMessage start;
    start.code = 0x300001D;
    send(start);
    EXPECT_TRUE(hud->replay);
    EXPECT_FALSE(hud->node(6)->visible);
    sysActorMessage end;
    end.code = 0x300001E;
    send(end);
    EXPECT_FALSE(hud->replay);
    EXPECT_TRUE(hud->node(6)->visible);
}

TEST_F(Hud, TheRadarPlacesTheBallAndThePortsMarkers)
{
    gameEventNotify p = periodNote(0);
    send(p);
    frame();
    ASSERT_NE(hud->radarFrame, nullptr);
    ASSERT_NE(hud->ballDot, nullptr);
    gameMatchInfo info;
    gameEventMessageInit(&info);
    info.ball[0] = 13465.0f;
    info.ball[2] = -8729.0f;
    info.markers[0].side = 0;
    info.markers[0].index = 3;
    info.markers[0].pos[0] = -13465.0f / 2;
    info.markers[0].pos[3] = 0.5f;
    info.markers[1].side = 0x80;  // port unused
    info.markers[2].side = 1;     // no player held
    send(info);
    frame();
    // The frame of "game_00" is 160 x 104.
    EXPECT_FLOAT_EQ(hud->ballDot->offset[0], 160.0f);
    EXPECT_FLOAT_EQ(hud->ballDot->offset[1], 0.0f);
    EXPECT_TRUE(hud->portMarkers[0]->visible);
    EXPECT_FLOAT_EQ(hud->portMarkers[0]->offset[0], 40.0f);
    EXPECT_FLOAT_EQ(hud->portMarkers[0]->offset[1], 52.0f);
    // The plate over the player: the port record's point from the screen's
    // centre, 10 pixels up, at depth 4800; its marker in the port's pose,
    // the name plate showing the port's number (marker option 0).
    mnNode* plate = hud->plates[0];
    EXPECT_TRUE(plate->visible);
    EXPECT_FLOAT_EQ(plate->offset[0], -13465.0f / 2 + 640.0f);
    EXPECT_FLOAT_EQ(plate->offset[1], 350.0f);
    EXPECT_FLOAT_EQ(plate->offset[2], 4800.0f);
    EXPECT_EQ(plate->childNodes.at(0)->currentAnim, 36);
    mnNode* name = plate->childNodes.at(1);
    EXPECT_TRUE(name->visible);
    ASSERT_NE(mnOverlayText(name, 0), nullptr);
    EXPECT_EQ(mnOverlayText(name, 0)->str.text, "1");
    EXPECT_FLOAT_EQ(name->offset[1], -30.0f);
    EXPECT_FLOAT_EQ(name->offset[0], -0.65f * 164.0f / 2.0f);
    // Marker option 3: no name plate.
    hud->markerOption[0] = 3;
    frame();
    EXPECT_FALSE(name->visible);
    EXPECT_TRUE(plate->visible);
    EXPECT_EQ(hud->markers[1].side, -1);
    EXPECT_FALSE(hud->portMarkers[1]->visible);
    EXPECT_FALSE(hud->portMarkers[2]->visible);
    // Without match players every dot is off the radar.
    for (mnNode* d : hud->dots)
        EXPECT_FALSE(d->visible);
}

TEST_F(Hud, DotColoursFromThePaletteOrTheTeam)
{
    std::uint8_t* o = datmanOptionBlock();
    // The two sides' radar colours, block bytes 0x2B and 0x2C.
    o[0x2B] = 3;
    o[0x2C] = 12;  // out of range: the team's own colour
    sysActorMessage changed;
    changed.code = 0x4000018;
    send(changed);
    EXPECT_EQ(hud->radarColour[0], 3);
    EXPECT_EQ(hud->radarColour[1], 0);
    EXPECT_EQ(hud->dotColours[0][0], 255);
    EXPECT_EQ(hud->dotColours[0][1], 255);
    EXPECT_EQ(hud->dotColours[0][2], 89);
    EXPECT_EQ(hud->dots[0]->colour[2], 89);
    EXPECT_EQ(hud->dots[10]->colour[2], 89);
}

// The HUD reads the options the settings pages keep: at their defaults
// (block bytes 0x2D to 0x32 hold 1, 0, 1, 1, 1, 1) the name panels, the
// level panels, the clock, the board and the lamp panels show, gauges A do
// not. The sound settings that follow them (0x33 to 0x38: 0, 2, 0, 15, 15,
// 15) do not reach the HUD.
class HudAtDefaults : public Hud {
protected:
    HudAtDefaults() { showEverything = false; }
};

TEST_F(HudAtDefaults, ShowsWhatTheDefaultOptionsShow)
{
    gameEventNotify p = periodNote(0);
    send(p);
    frame();
    ASSERT_EQ(hud->showState, 2);
    struct Case {
        std::uint16_t node;
        bool shown;
    };
    // Left and right: names 8 and 18, levels 10 and 20, lamps 12 and 22,
    // gauges A 14 and 24; the clock 4 and the board 6.
    const Case cases[] = {{4, true},  {6, true},  {8, true},   {18, true},  {10, true},
                          {20, true}, {12, true}, {22, true},  {14, false}, {24, false}};
    for (const Case& c : cases)
        EXPECT_EQ(bool(hud->node(c.node)->visible), c.shown) << "node " << c.node;
    EXPECT_EQ(hud->radarType, 0);
    EXPECT_EQ(hud->radarColour[0], 0);
    EXPECT_EQ(hud->radarColour[1], 0);
    EXPECT_EQ(hud->vertical, 0);
    // A changed switch reaches the HUD with the options-changed message:
    // names off, gauges A on, the board off.
    datmanOptionBlock()[0x2D] = 0;
    datmanOptionBlock()[0x2E] = 1;
    datmanOptionBlock()[0x31] = 0;
    sysActorMessage changed;
    changed.code = 0x4000018;
    send(changed);
    EXPECT_FALSE(hud->node(8)->visible);
    EXPECT_FALSE(hud->node(18)->visible);
    EXPECT_TRUE(hud->node(14)->visible);
    EXPECT_FALSE(hud->node(6)->visible);
    EXPECT_TRUE(hud->node(4)->visible);
}

TEST_F(Hud, ACaptionBoxGoes2500MsAfterItCameEvenWhileHidden)
{
    mnHudSetClock(&overlaytest::clock);
    gameEventNotify p = periodNote(0);
    send(p);
    frame();
    hud->caption = mnCaptionBoxCreateDefault();
    mnCaptionBoxSetText(hud->caption, mnHudFixedCaption(0), 0);
    hud->captionTimes[0] = overlaytest::gNow;
    sysActorMessage menu;
    menu.code = 0x3000020;  // hides the HUD
    send(menu);
    EXPECT_FALSE(hud->node(6)->visible);
    overlaytest::gNow += 2499;
    frame();
    EXPECT_NE(hud->caption, nullptr);
    overlaytest::gNow += 1;
    frame();
    EXPECT_EQ(hud->caption, nullptr);
    mnHudSetClock(nullptr);
}

// The match's caption request 70 or 71 brings the first or the second
// fixed caption at the restart notification; the HUD clears the request
// when the caption goes, 2500 ms later. Other requests bring none.
TEST_F(Hud, TheMatchsCaptionRequestBringsAFixedCaptionAndIsClearedWhenItGoes)
{
    mnHudSetClock(&overlaytest::clock);
    gameEventNotify p = periodNote(1);
    send(p);
    frame();
    struct Case {
        std::uint8_t request;
        const char* text;  // null: no caption
    } cases[] = {{70, "Play resumes"}, {71, "Play stopped"}, {69, nullptr}, {72, nullptr}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.request));
        game::gameHudRequests()->captionRequest = c.request;
        gameEventNotify restart = bytesNote(14, {{21, 1}});
        send(restart);
        if (c.text == nullptr) {
            EXPECT_EQ(hud->caption, nullptr);
            EXPECT_EQ(game::gameHudRequests()->captionRequest, c.request);
            continue;
        }
        ASSERT_NE(hud->caption, nullptr);
        EXPECT_EQ(hud->caption->text, c.text);
        overlaytest::gNow += 2499;
        frame();
        EXPECT_EQ(game::gameHudRequests()->captionRequest, c.request);
        overlaytest::gNow += 1;
        frame();
        EXPECT_EQ(hud->caption, nullptr);
        EXPECT_EQ(game::gameHudRequests()->captionRequest, 0);
    }
    mnHudSetClock(nullptr);
}

// While the match's hold flag is set, play coming back (kind 12) leaves the
// HUD hidden; once it is clear the same notification shows it.
TEST_F(Hud, TheMatchsHoldFlagKeepsTheHudHiddenWhenPlayComesBack)
{
    gameEventNotify p = periodNote(1);
    send(p);
    frame();
    gameEventNotify hide = bytesNote(4, {});
    send(hide);
    ASSERT_FALSE(hud->node(6)->visible);
    gameEventNotify back = bytesNote(12, {});
    game::gameHudRequests()->hold = 1;
    send(back);
    EXPECT_FALSE(hud->node(6)->visible);
    EXPECT_FALSE(hud->node(4)->visible);
    game::gameHudRequests()->hold = 0;
    send(back);
    EXPECT_TRUE(hud->node(6)->visible);
    EXPECT_TRUE(hud->node(4)->visible);
    // A new match starts without the last one's hold or request.
    game::gameHudRequests()->hold = 1;
    game::gameHudRequests()->captionRequest = 70;
    delete manager;
    EXPECT_EQ(game::gameHudRequests(), nullptr);
    manager = new game::Manager();
    ASSERT_NE(game::gameHudRequests(), nullptr);
    EXPECT_EQ(game::gameHudRequests()->hold, 0);
    EXPECT_EQ(game::gameHudRequests()->captionRequest, 0);
}

// Match mode 4, which the host writes into the match's clock, shows no
// clock, no board and none of the right-hand side panels; the left-hand
// ones stay.
TEST_F(Hud, MatchModeFourShowsOnlyTheLeftHandPanels)
{
    manager->state.clock.modeByte1 = 4;
    gameEventNotify p = periodNote(0);
    send(p);
    frame();
    for (std::uint16_t id : {4, 6, 18, 20, 22, 24})
        EXPECT_FALSE(hud->node(id)->visible) << id;
    for (std::uint16_t id : {8, 10, 12, 14})
        EXPECT_TRUE(hud->node(id)->visible) << id;
    manager->state.clock.modeByte1 = 0;
    sysActorMessage changed;
    changed.code = 0x4000018;
    send(changed);
    gameEventNotify back = bytesNote(12, {});
    send(back);
    for (std::uint16_t id : {4, 6, 18, 20, 22, 24})
        EXPECT_TRUE(hud->node(id)->visible) << id;
}

TEST(HudValues, GaugeFramesAndRadarPositions)
{
    EXPECT_FLOAT_EQ(mnHudGaugeAFrame(0.16f), 0.96f);
    EXPECT_FLOAT_EQ(mnHudGaugeAFrame(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(mnHudGaugeAFrame(0.58f), (0.58f - 0.16f) / 0.84f + 2.0f);
    EXPECT_LT(mnHudGaugeAFrame(1.0f), 0.0f);  // the full pose instead
    EXPECT_FLOAT_EQ(mnHudGaugeBFrame(0.5f), 1.5f);
    const float corner[3] = {13465.0f, 3.0f, 8729.0f};
    float out[3];
    mnHudRadarPoint(false, 160.0f, 100.0f, corner, out);
    EXPECT_FLOAT_EQ(out[0], 160.0f);
    EXPECT_FLOAT_EQ(out[1], 100.0f);
    EXPECT_FLOAT_EQ(out[2], 3.0f);
    mnHudRadarPoint(true, 100.0f, 160.0f, corner, out);
    EXPECT_FLOAT_EQ(out[0], 100.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_EQ(mnHudPalette(0), nullptr);
    EXPECT_EQ(mnHudPalette(9)[1], 179);
}

class HudRefusal : public MenuSystem {};

TEST_F(HudRefusal, ALayoutWithoutANodeTheHudMakesIsRefusedByName)
{
    // "game_00" with nodes 0..11 only: node 12 (the left lamps) is missing.
    std::string src = "layout game_00\nversion 0x1001\nfont wkm\nkey 0 0 0\n";
    for (int i = 0; i < 12; ++i)
        src += "node 0 0\nat 0 0\n";
    std::vector<std::uint8_t> keep;
    mnOpd* l = loadLayout(src, &keep);
    ASSERT_NE(l, nullptr);
    layouts.push_back(l);
    auto* hud = new mnHudWindow();
    open(hud);
    EXPECT_TRUE(hud->ready);
    EXPECT_FALSE(hud->active);
    EXPECT_NE(hud->error.find("\"game_00\""), std::string::npos) << hud->error;
    EXPECT_NE(hud->error.find("node 12"), std::string::npos) << hud->error;
    // It takes no messages and keeps running.
    gameEventNotify goal = goalNote(6, 1, 0, 1, 5, 0);
    hud->handleMessage(&goal);
    gameEventNotify p = periodNote(1);
    hud->handleMessage(&p);
    for (int i = 0; i < 5; ++i)
        hud->update();
    EXPECT_EQ(hud->scores[0], 0u);
    EXPECT_EQ(hud->pollResult(), 0);
    delete hud;
}

}  // namespace
