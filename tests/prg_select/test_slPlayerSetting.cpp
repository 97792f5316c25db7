// The player setting page on the default data set's "player_setting": the
// rows' moves and lead marks, what deciding writes into the side record and
// the cursor words, the page modes of the pause menu, the questions the
// page asks, a layout that lacks a node, and the pad-port side of the
// exhibition flow.
#include "prg_select/slTestFixture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnHelp.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slBgExhibition.h"
#include "prg/select/slHomeAwayFrame.h"
#include "prg/select/slPlayerSetting.h"
#include "prg/select/slPlayerSettingFlow.h"
#include "prg/select/slTeamModel.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

using Record = std::array<std::uint8_t, 8>;

// The controllers as the page sees them.
std::uint32_t gClass[4];
bool gConnected[4];
std::uint32_t padClass(std::int32_t p) { return p >= 0 && p < 4 ? gClass[p] : 0; }
bool connected(std::int32_t p) { return p >= 0 && p < 4 && gConnected[p]; }
void setClass(std::int32_t p, std::uint32_t c)
{
    if (p >= 0 && p < 4)
        gClass[p] = c;
}

// The menu pad: (mode, port, button) triples that answer this frame.
std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> gPress;
bool menuPad(std::int32_t mode, std::int32_t port, std::int32_t button)
{
    return gPress.count({mode, port, button}) != 0;
}

constexpr std::int32_t kRepeat = 0, kPress = 1;
constexpr std::int32_t kLeft = 2, kRight = 3, kDecide = 8, kCancel = 9, kSettings = 16;

class PlayerSetting : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        mnPadSetTestStandIn(&menuPad);
        gPress.clear();
        std::fill(std::begin(gClass), std::end(gClass), 0u);
        std::fill(std::begin(gConnected), std::end(gConnected), true);
        gClass[0] = 0x10;
        slPlayerSettingPads pads;
        pads.padClass = &padClass;
        pads.connected = &connected;
        pads.setClass = &setClass;
        slPlayerSettingPadsSet(&pads);
        slPadAssignDefaultSet(1);
        record = datmanOptionCurrentCreate();
    }
    void TearDown() override
    {
        if (page != nullptr) {
            delete page->dialog;
            delete page->help;
        }
        // The home/away frame the page made hangs under it; deleting the
        // page alone would leave it for the next test.
        delete slHomeAwayFrame::current();
        delete page;
        page = nullptr;
        // The backdrop and the exhibition background the page made outlive
        // it under the owner; they give their packages back only while the
        // menus still run.
        if (slSelectBackdrop* b = slSelectBackdropGet())
            b->kill();
        slBgExhibitionDestroy();
        slPlayerSettingPadsSet(nullptr);
        datmanOptionCurrentDestroy(record);
        MenuFixture::TearDown();
    }
    void setSides(const Record& r) { std::memcpy(slPlayerSettingSideRecord(), r.data(), r.size()); }
    Record sides() const
    {
        Record r;
        std::memcpy(r.data(), slPlayerSettingSideRecord(), r.size());
        return r;
    }
    // A built, open page over the given side record.
    slPlayerSetting* open(const Record& r, std::int32_t mode = 0, std::int32_t opener = 0, bool withLayout = true)
    {
        if (withLayout && !layoutLoaded) {
            load(sysFileIdMenuPlayerSettingLayouts);
            layoutLoaded = true;
        }
        setSides(r);
        page = slPlayerSettingCreate(opener, mode);
        EXPECT_NE(page, nullptr);
        sysActor::attachTo(&owner, page);
        EXPECT_TRUE(page->isReadyToOpen());
        if (withLayout) {
            EXPECT_EQ(page->refused, 0);
        }
        page->state = 3;
        page->onOpened();
        page->onFirstOpened();
        return page;
    }
    // One frame with a button of a port down (repeat and press).
    std::int32_t press(std::int32_t port, std::int32_t button)
    {
        gPress = {{kRepeat, port, button}, {kPress, port, button}};
        const std::int32_t r = page->pollResult();
        gPress.clear();
        return r;
    }
    std::int32_t idle()
    {
        gPress.clear();
        return page->pollResult();
    }
    std::uint8_t position(std::int32_t port) const
    {
        return page->row(port) != nullptr ? page->row(port)->position : 255;
    }
    bool lead(std::int32_t port) const { return page->row(port) != nullptr && page->row(port)->lead != 0; }

    // Answers the open question as its window would (which then ends
    // itself); answers what the page's message handler answered.
    bool answer(std::int32_t code)
    {
        mnDialogAgreement* d = page->dialog;
        const bool passed = page->acceptMessage(code, reinterpret_cast<std::uintptr_t>(d));
        delete d;
        return passed;
    }
    // Waits until the row's jump between the sides has played.
    void settle(std::int32_t port)
    {
        for (int f = 0; f < 60 && page->row(port)->node->isPlayingTree(); ++f)
            tick();
        idle();
    }

    datmanOptionRecord* record = nullptr;
    slPlayerSetting* page = nullptr;
    bool layoutLoaded = false;
    sltest::Owner owner;
};

constexpr std::uint8_t S0 = slPlayerSettingRow::kSide0, MID = slPlayerSettingRow::kMiddle,
                       S1 = slPlayerSettingRow::kSide1;

}  // namespace

TEST_F(PlayerSetting, RowsStandWhereTheSideRecordPutsThemWithTheirLeadMarks)
{
    open({0, 2, 1, 2, 0, 2, 0, 2});
    EXPECT_EQ(position(0), S0);
    EXPECT_EQ(position(1), MID);
    EXPECT_EQ(position(2), S1);
    EXPECT_EQ(position(3), MID);
    EXPECT_TRUE(lead(0));
    EXPECT_TRUE(lead(2));
    EXPECT_EQ(page->leadAtOpening[0], 0);
    EXPECT_EQ(page->leadAtOpening[1], 2);
    EXPECT_EQ(page->allCentredFlag, 0);
    EXPECT_EQ(page->dialog, nullptr);
    // The layout's row nodes hold the places: side 0, the middle, side 1.
    EXPECT_EQ(page->row(0)->node->currentAnim, kSlPsPoseSide0);
    EXPECT_EQ(page->row(1)->node->currentAnim, kSlPsPoseMiddle);
    EXPECT_EQ(page->row(2)->node->currentAnim, kSlPsPoseSide1);
    EXPECT_EQ(page->row(0)->parts[slPlayerSettingRow::kLead]->currentAnim, kSlPsLeadShown0);
    EXPECT_EQ(page->row(2)->parts[slPlayerSettingRow::kLead]->currentAnim, kSlPsLeadShown1);
}

TEST_F(PlayerSetting, OnlyOneRowOfASideCarriesTheLeadMark)
{
    // Ports 0 (the main controller) and 1 both on side 0, nobody leading.
    open({0, 0, 2, 2, 255, 255, 0, 255});
    idle();  // the rows take input from their first frame on
    press(1, kLeft);
    EXPECT_TRUE(lead(1));
    EXPECT_EQ(page->row(1)->parts[slPlayerSettingRow::kLead]->currentAnim, kSlPsLeadSet0);
    // Port 0 presses outward on the same side: it keeps its place, no mark.
    press(0, kLeft);
    EXPECT_FALSE(lead(0));
    EXPECT_EQ(position(0), S0);
    // The outer arrow of port 0 stays hidden while the mark is taken.
    EXPECT_EQ(page->row(0)->arrowShown[0], 0);
    // Port 1 gives it up by pressing inward; then port 0 takes it.
    press(1, kRight);
    EXPECT_FALSE(lead(1));
    EXPECT_EQ(page->row(1)->parts[slPlayerSettingRow::kLead]->currentAnim, kSlPsLeadRemoved0);
    EXPECT_EQ(position(1), S0);
    press(0, kLeft);
    EXPECT_TRUE(lead(0));
    EXPECT_EQ(press(0, kDecide), 1);
    EXPECT_EQ(sides(), (Record{0, 0, 2, 2, 0, 255, 0, 255}));
}

TEST_F(PlayerSetting, OnlyAPrimaryRowChangesSides)
{
    // Port 0 primary on side 0; port 1 on side 1, port 2 in the middle,
    // neither primary.
    open({0, 1, 2, 2, 255, 255, 0, 1});
    idle();
    press(1, kLeft);  // inward on side 1: no mark to drop, not movable
    EXPECT_EQ(position(1), S1);
    press(2, kLeft);
    press(2, kRight);
    EXPECT_EQ(position(2), MID);
    press(0, kRight);
    EXPECT_EQ(position(0), S1);
    EXPECT_EQ(page->row(0)->node->currentAnim, kSlPsJumpTo1);
    // While the jump plays the row takes no input.
    press(0, kLeft);
    EXPECT_EQ(position(0), S1);
    settle(0);
    press(0, kLeft);
    EXPECT_EQ(position(0), S0);
    EXPECT_EQ(page->row(0)->node->currentAnim, kSlPsJumpTo0);
}

TEST_F(PlayerSetting, APrimaryRowInTheMiddleStaysThere)
{
    open({2, 0, 2, 2, 255, 255, 1, 255});
    idle();
    press(0, kLeft);
    EXPECT_EQ(position(0), MID);
    press(0, kRight);
    EXPECT_EQ(position(0), MID);
    EXPECT_FALSE(lead(0));
}

TEST_F(PlayerSetting, FourRowsInTheMiddleAskAtOnceAndCommitNobodyPlaying)
{
    // No main controller: the entry question's yes moves nobody.
    gClass[0] = 0;
    open({2, 2, 2, 2, 255, 255, 255, 255});
    EXPECT_EQ(page->allCentredFlag, 1);
    ASSERT_NE(page->dialog, nullptr);
    EXPECT_EQ(page->dialogKind, 3);
    EXPECT_EQ(page->dialogText, kSlPsAllCentredText);
    // The rows wait for the answer.
    EXPECT_EQ(press(0, kDecide), 0);
    EXPECT_EQ(page->row(0)->enabled, 0);
    EXPECT_FALSE(answer(7));
    EXPECT_EQ(page->dialog, nullptr);
    EXPECT_EQ(page->allCentredFlag, 0);
    idle();
    EXPECT_EQ(press(0, kDecide), 1);
    EXPECT_EQ(sides(), (Record{2, 2, 2, 2, 255, 255, 255, 255}));
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{kSlPsMessageAccepted}));
    // Nothing changed: the assignment is still the default one.
    EXPECT_EQ(slPadAssignDefaultGet(), 1);
    for (std::int32_t p : {1, 2, 3})
        EXPECT_EQ(gClass[p], 0u) << p;
}

TEST_F(PlayerSetting, AllCentredAnsweredYesPutsTheMainControllerOnSide0AndNoCancels)
{
    open({2, 2, 2, 2, 255, 255, 255, 255});
    ASSERT_NE(page->dialog, nullptr);
    answer(7);
    EXPECT_EQ(position(0), S0);
    delete page;
    page = nullptr;
    owner.codes.clear();

    open({2, 2, 2, 2, 255, 255, 255, 255});
    ASSERT_NE(page->dialog, nullptr);
    answer(8);
    EXPECT_EQ(idle(), 2);
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{kSlPsMessageCancelled}));
    EXPECT_EQ(sides(), (Record{2, 2, 2, 2, 255, 255, 255, 255}));
}

TEST_F(PlayerSetting, OfTwoPortsOnASideTheMainControllerControlsIt)
{
    // Derived straight from the side bytes.
    gClass[0] = 0;
    gClass[1] = 0x10;
    Record r{0, 0, 2, 1, 255, 255, 255, 255};
    slPlayerSettingDeriveControlling(r.data());
    EXPECT_EQ(r[6], 1);
    EXPECT_EQ(r[7], 3);
    // Without a main controller the first port of the side controls it.
    gClass[1] = 0;
    slPlayerSettingDeriveControlling(r.data());
    EXPECT_EQ(r[6], 0);
    // Through the page: the playing ports that are not the main controller
    // become class 0x20, the port in the middle class 0.
    gClass[1] = 0x10;
    gClass[2] = 0x20;
    open({0, 0, 2, 1, 255, 255, 0, 3}, 0, 1);
    idle();
    EXPECT_EQ(press(1, kDecide), 1);
    EXPECT_EQ(sides(), (Record{0, 0, 2, 1, 255, 255, 1, 3}));
    EXPECT_EQ(gClass[0], 0x20u);
    EXPECT_EQ(gClass[1], 0x10u);
    EXPECT_EQ(gClass[2], 0u);
    EXPECT_EQ(gClass[3], 0x20u);
}

TEST_F(PlayerSetting, OnlyTheOpenersRowEndsThePage)
{
    open({0, 1, 2, 2, 255, 255, 0, 1});
    idle();
    EXPECT_EQ(press(1, kDecide), 0);
    EXPECT_EQ(press(1, kCancel), 0);
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_EQ(press(0, kCancel), 2);
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{kSlPsMessageCancelled}));
    // Cancelling leaves the record as it was.
    EXPECT_EQ(sides(), (Record{0, 1, 2, 2, 255, 255, 0, 1}));
}

TEST_F(PlayerSetting, Mode4KeepsAPrimaryRowOffSide1AndLeadMarksAsTheyAre)
{
    // Port 1 controlled side 0 at opening (it keeps its side); port 0, the
    // main controller, stands on side 0 too and may move.
    open({0, 0, 2, 2, 255, 255, 1, 255}, 4);
    idle();
    press(0, kRight);
    EXPECT_EQ(position(0), S0);
    press(0, kLeft);
    EXPECT_FALSE(lead(0));
    EXPECT_EQ(position(0), S0);
    EXPECT_EQ(page->row(0)->arrowShown[1], 0);
    delete page;
    page = nullptr;
    // On side 1 the main controller may still go to side 0.
    open({1, 1, 2, 2, 255, 255, 255, 1}, 4);
    idle();
    press(0, kLeft);
    EXPECT_EQ(position(0), S0);
}

TEST_F(PlayerSetting, PauseModesKeepTheControllingPortsAndWaitForALostMainController)
{
    // Port 0, the main controller, controlled side 0 at opening.
    open({0, 1, 2, 2, 255, 255, 0, 1}, 2, 1);
    EXPECT_EQ(page->row(0)->movable, 0);
    idle();
    press(0, kRight);
    EXPECT_EQ(position(0), S0);
    // Its device goes: the opener's decide and cancel only sound.
    gConnected[0] = false;
    idle();
    EXPECT_EQ(page->row(0)->present, 0);
    EXPECT_EQ(page->row(0)->parts[slPlayerSettingRow::kState]->currentAnim, kSlPsMissing);
    EXPECT_EQ(press(1, kDecide), 0);
    EXPECT_EQ(press(1, kCancel), 0);
    EXPECT_TRUE(owner.codes.empty());
    // Back again: the opener decides; a pause page closes (answer 2).
    gConnected[0] = true;
    idle();
    idle();
    EXPECT_EQ(press(1, kDecide), 2);
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{kSlPsMessageAccepted}));
}

TEST_F(PlayerSetting, CancellingAChangeFromThePauseMenuAsksFirst)
{
    open({0, 1, 2, 2, 255, 255, 1, 1}, 1);
    idle();
    press(0, kLeft);  // port 0 takes side 0's lead
    ASSERT_TRUE(lead(0));
    EXPECT_EQ(press(0, kCancel), 0);
    EXPECT_TRUE(owner.codes.empty());
    // The next frame opens the discard question.
    EXPECT_EQ(idle(), 0);
    ASSERT_NE(page->dialog, nullptr);
    EXPECT_EQ(page->dialogKind, 1);
    EXPECT_EQ(page->dialogText, 0x006C0084u);
    // Yes: the rows go back and the page cancels.
    answer(7);
    EXPECT_FALSE(lead(0));
    EXPECT_EQ(idle(), 2);
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{kSlPsMessageCancelled}));
    EXPECT_EQ(sides(), (Record{0, 1, 2, 2, 255, 255, 1, 1}));
}

// The page shows the home/away frame in its pose for the controller sides
// (mode 1), making it when there is none. Deciding leaves it up for the
// team page that follows; cancelling closes it (transition 3), which hides
// it once the closing animation has played.
TEST_F(PlayerSetting, TheHomeAwayFrameShowsWithThePageAndGoesOnCancel)
{
    load(sysFileIdMenuSelectLayouts);
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "decided");
        ASSERT_EQ(slHomeAwayFrame::current(), nullptr);
        owner.codes.clear();
        open({0, 2, 2, 2, 255, 255, 0, 255});
        slHomeAwayFrame* frame = slHomeAwayFrame::current();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->windowNode, nullptr);
        EXPECT_EQ(frame->visibleFlag, 1);
        EXPECT_EQ(frame->windowNode->visible, 1);
        EXPECT_EQ(frame->mode, 1);
        // No team is named yet: the name boxes are empty, not the text of
        // an id that names none ("No String").
        for (std::int32_t side = 0; side < 2; ++side) {
            ASSERT_NE(frame->nameBox(side), nullptr);
            EXPECT_EQ(frame->nameBox(side)->str.text, "") << side;
        }
        // The opening plays; then the frame idles.
        EXPECT_EQ(frame->pending, 0);
        for (int f = 0; f < 60 && frame->pending >= 0; ++f) {
            tick();
            frame->update();
        }
        EXPECT_EQ(frame->pending, -1);
        idle();
        EXPECT_EQ(press(0, cancel ? kCancel : kDecide), cancel ? 2 : 1);
        EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{cancel ? kSlPsMessageCancelled : kSlPsMessageAccepted}));
        EXPECT_EQ(frame->pending, cancel ? 3 : -1);
        // Hidden only after the closing animation.
        EXPECT_EQ(frame->windowNode->visible, 1);
        for (int f = 0; f < 60 && frame->pending >= 0; ++f) {
            tick();
            frame->update();
        }
        EXPECT_EQ(frame->pending, -1);
        EXPECT_EQ(frame->visibleFlag, cancel ? 0 : 1);
        EXPECT_EQ(frame->windowNode->visible, cancel ? 0 : 1);
        EXPECT_EQ(frame->mode, 1);
        // The frame ends with the page that made it.
        page->kill();
        page = nullptr;
        EXPECT_EQ(slHomeAwayFrame::current(), nullptr);
    }
}

TEST_F(PlayerSetting, ADecidedChangeClearsTheDefaultAssignment)
{
    open({0, 2, 2, 2, 255, 255, 0, 255});
    idle();
    press(0, kRight);
    settle(0);
    EXPECT_EQ(press(0, kDecide), 1);
    EXPECT_EQ(slPadAssignDefaultGet(), 0);
    EXPECT_EQ(sides(), (Record{1, 2, 2, 2, 255, 255, 255, 0}));
}

TEST_F(PlayerSetting, TheSettingsModeStepsTheLevelWithinItsRangeAndDecideWritesIt)
{
    std::uint8_t* word = slOptionBlock() + kSlOptCursorWords;
    word[0] = 10;
    word[1] = 3;  // choice 2 of a port without the capability
    word[3] = 1;
    open({0, 2, 2, 2, 255, 255, 0, 255});
    EXPECT_EQ(page->row(0)->level, 10);
    EXPECT_EQ(page->row(0)->cursorChoice, 2);
    EXPECT_EQ(page->row(0)->onOff, 0);
    idle();
    press(0, kSettings);
    ASSERT_EQ(page->row(0)->rowMode, 1);
    press(0, kRight);
    EXPECT_EQ(page->row(0)->level, 10);
    for (int i = 0; i < 10; ++i)
        press(0, kLeft);
    EXPECT_EQ(page->row(0)->level, 0);
    EXPECT_EQ(page->row(0)->parts[slPlayerSettingRow::kSettings]->currentAnim, 41u);
    press(0, kLeft);
    EXPECT_EQ(page->row(0)->level, 0);
    press(0, kRight);
    press(0, kRight);
    press(0, kRight);
    press(0, kRight);
    EXPECT_EQ(page->row(0)->parts[slPlayerSettingRow::kSettings]->currentAnim, 45u);
    press(0, kLeft);  // lowered to 3
    EXPECT_EQ(page->row(0)->parts[slPlayerSettingRow::kSettings]->currentAnim, 58u);
    EXPECT_TRUE(page->settingsChanged());
    press(0, kSettings);
    EXPECT_EQ(page->row(0)->rowMode, 0);
    EXPECT_EQ(press(0, kDecide), 1);
    EXPECT_EQ(word[0], 3);
    EXPECT_EQ(word[1], 2);  // the page's ports all have the capability
    EXPECT_EQ(word[3], 1);
    EXPECT_EQ(slOptionLiveCursorWord(0)[0], 3);
}

TEST_F(PlayerSetting, SideBytesOutOfRangeTakeTheirDefaults)
{
    struct Case {
        Record in, out;
    };
    const Case cases[] = {
        {{0, 1, 2, 2, 0, 1, 0, 1}, {0, 1, 2, 2, 0, 1, 0, 1}},
        {{7, 200, 2, 3, 255, 255, 255, 255}, {2, 2, 2, 2, 255, 255, 255, 255}},
        // A lead port that is no port, or whose port is not on that side.
        {{0, 1, 2, 2, 9, 0, 0, 1}, {0, 1, 2, 2, 255, 255, 0, 1}},
        {{0, 1, 2, 2, 1, 1, 4, 77}, {0, 1, 2, 2, 255, 1, 255, 255}},
    };
    for (const Case& c : cases) {
        Record r = c.in;
        EXPECT_EQ(slPlayerSettingSideCheck(r.data()), c.in != c.out);
        EXPECT_EQ(r, c.out);
    }
    // The page reads a damaged record as its defaults.
    open({5, 1, 2, 2, 3, 1, 9, 1});
    EXPECT_EQ(position(0), MID);
    EXPECT_EQ(page->leadAtOpening[0], 255);
    EXPECT_EQ(page->leadAtOpening[1], 1);
}

TEST_F(PlayerSetting, ALayoutWithoutARowPartIsRefusedByName)
{
    // Four rows, the last one without its settings part.
    std::string src = "layout player_setting\nversion 0x1001\ntexture plain\nfont wkm\nkey 0 0 0\n";
    src += "node 0 0\nat 0 0\nanim 4 0 0\n";
    for (int n = 0; n < 4; ++n)
        src += "child " + std::to_string(1 + 7 * n) + " 65535\n";
    for (int n = 0; n < 4; ++n) {
        src += "node 0 0\nat 0 0\n";
        const int parts = n == 3 ? 5 : 6;
        for (int k = 1; k <= parts; ++k)
            src += "child " + std::to_string(1 + 7 * n + k) + " 65535\n";
        for (int k = 0; k < 6; ++k)
            src += "node 0 0\nat 0 0\n";
    }
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    ASSERT_TRUE(klvtools::menuLayoutParse(src, &list, &why)) << why;
    const std::vector<std::uint8_t> file = klvtools::menuLayoutFile(list[0]);
    mnOpd* e = mnDataLoad("player_setting.opd", file.data(), file.size());
    ASSERT_NE(e, nullptr);
    loaded.push_back(e);
    testing::internal::CaptureStderr();
    open({0, 1, 2, 2, 0, 1, 0, 1}, 0, 0, false);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(page->refused, 1);
    EXPECT_NE(err.find("settings part of the row of port 3"), std::string::npos) << err;
    // It goes on as decided without a change, once.
    EXPECT_EQ(idle(), 1);
    EXPECT_EQ(idle(), 0);
    EXPECT_EQ(sides(), (Record{0, 1, 2, 2, 0, 1, 0, 1}));
}

TEST_F(PlayerSetting, ThePadPortSidePreparesAndStoresTheSideRecord)
{
    gClass[0] = 0;
    gClass[2] = 0x10;
    setSides({1, 9, 1, 2, 1, 7, 3, 3});
    slPadAssignDefaultSet(0);
    slPadPrepareFlow();
    EXPECT_EQ(slPadAssignDefaultGet(), 1);
    slPadPrepareSelection();
    EXPECT_EQ(sides(), (Record{1, 2, 1, 2, 255, 255, 255, 2}));
    slPadStoreChoice();
    EXPECT_EQ(sides(), (Record{1, 2, 1, 2, 255, 255, 255, 2}));
}
