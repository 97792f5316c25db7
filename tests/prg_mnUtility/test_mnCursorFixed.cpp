// The fixed-cursor page on the default data set's "cursor_fixed" and the
// sequence that runs one for every player whose cursor level is 0.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnCursorFixed.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActor.h"
#include "support/klvTestDefaultData.h"

namespace {

// Stands as the parent of a page or sequence and keeps the code of each message it gets, in order,
// so a test can check what was reported and that nothing else was.
struct Owner : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return true;
    }
    std::vector<std::int32_t> codes;
};

// Builds by hand the menu parts a page needs, without the menu system's own start, and loads the
// page's layouts from the default data. TearDown releases the loaded layouts while their data
// manager still exists.
class CursorFixed : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
        const std::vector<std::uint8_t> file = klvtest::defaultFile(sysFileIdMenuCursorFixedLayouts);
        ASSERT_FALSE(file.empty());
        ASSERT_TRUE(mnPackageEntries(file.data(), file.size(), [&](const char* name, const std::uint8_t* d,
                                                                   std::size_t n) {
            if (mnOpd* e = mnDataLoad(name, d, n))
                loaded.push_back(e);
            return true;
        }));
        record = datmanOptionCurrentCreate();
        // Entry i holds player i, so a cursor position and the player found there are the same
        // number in the checks.
        for (int i = 0; i < 32; ++i)
            lineUp[std::size_t(i)] = std::uint8_t(i);
    }
    void TearDown() override
    {
        datmanOptionCurrentDestroy(record);
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnStrDataUnitManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnOpsManagerDelete();
    }
    // Each port has four bytes in the option record, so port 2 starts 8 bytes after the first
    // word. Byte 0 is the cursor level and byte 2 the fixed player. A choice shows up here and in
    // the live word.
    std::uint8_t* cursorWord(int port) { return record->block + kSlOptCursorWords + 4 * port; }
    std::uint8_t* liveWord(int port) { return slOptionLiveCursorWord(port); }
    std::uint8_t* sides() { return slOptionLive(kSlRecSideRecord); }

    std::vector<mnOpd*> loaded;
    datmanOptionRecord* record = nullptr;
    mnSideRecord lineUp{};
};

}  // namespace

// Position 11 is the first one past the starters 0 to 10. Choosing it stores 8 in byte 0x27 and
// sends the owner one message, while the next test chooses 10 and sees neither.
TEST_F(CursorFixed, TheTwelfthPlayerStoresEightAndAnnouncesIt)
{
    Owner owner;
    cursorWord(1)[0] = 0;
    cursorWord(1)[1] = 3;
    cursorWord(1)[3] = 1;
    // The page is declared after the owner, so it is destroyed first, while its parent still
    // exists.
    auto page = std::make_unique<mnCursorFixedPage>(lineUp, 32, 1, 0);
    sysActor::attachTo(&owner, page.get());
    EXPECT_EQ(page->layoutPackages, (std::vector<std::uint32_t>{738}));
    ASSERT_TRUE(page->isReadyToOpen());
    ASSERT_NE(page->group, nullptr);
    // The header has a place for the team's emblem.
    int emblems = 0;
    for (auto& list : page->root->widgets)
        for (mnObject* o : list)
            emblems += dynamic_cast<mnEmblemPrim*>(o) != nullptr ? 1 : 0;
    EXPECT_EQ(emblems, 1);
    page->group->choice(0)->setCursor(11);
    EXPECT_EQ(page->resultFromCode(mnControl::kClose), 1);
    EXPECT_EQ(record->block[0x27], 8);
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{0x4000016}));
    // Only the fixed player (byte 2) is written: the cursor page's bytes stay.
    EXPECT_EQ(cursorWord(1)[2], 11);
    EXPECT_EQ(cursorWord(1)[0], 0);
    EXPECT_EQ(cursorWord(1)[1], 3);
    EXPECT_EQ(cursorWord(1)[3], 1);
    EXPECT_EQ(liveWord(1)[2], 11);
}

TEST_F(CursorFixed, AStarterIsNotAnnouncedAndAPlayerOfAnotherPortCannotBeChosen)
{
    Owner owner;
    // A value other than 8, so that a store made by mistake for a starter would show.
    record->block[0x27] = 5;
    // Port 0 has level 0 and player 4 fixed, which is why the page of port 2 shows item 4 as
    // disabled and refuses to choose it.
    cursorWord(0)[0] = 0;
    cursorWord(0)[2] = 4;
    auto page = std::make_unique<mnCursorFixedPage>(lineUp, 32, 2, 1);
    sysActor::attachTo(&owner, page.get());
    ASSERT_TRUE(page->isReadyToOpen());
    EXPECT_EQ(page->group->choice(0)->item(4)->disabled, 1);
    EXPECT_FALSE(page->choose(4));
    EXPECT_TRUE(page->choose(10));
    EXPECT_EQ(cursorWord(2)[2], 10);
    EXPECT_EQ(record->block[0x27], 5);
    EXPECT_TRUE(owner.codes.empty());
    // The line-up has 32 entries, so 31 is the last valid position and 32 is refused.
    EXPECT_FALSE(page->choose(32));
}

// Hiding the page gives result 0 and sends code 8, the same code the sequence below takes as a
// step back.
TEST_F(CursorFixed, CancelTellsTheOpener)
{
    Owner owner;
    auto page = std::make_unique<mnCursorFixedPage>(lineUp, 32, 0, 0);
    sysActor::attachTo(&owner, page.get());
    ASSERT_TRUE(page->isReadyToOpen());
    EXPECT_EQ(page->resultFromCode(mnControl::kHide), 0);
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{8}));
}

// ---- the sequence --------------------------------------------------------------------

namespace {

// Reuses the loaded layouts because the sequence opens real pages. The sequence ends itself once
// it has reported, so a test that gets that far must set seq to null.
class Sequence : public CursorFixed {
protected:
    // The flag decides what cancelling the first page does: 0 ends the sequence, 1 makes it build
    // its list again.
    slFixedCursorSequence* make(std::uint8_t backToStart)
    {
        seq = slFixedCursorSequenceCreate(record2, backToStart);
        sysActor::attachTo(&owner, seq);
        return seq;
    }
    void TearDown() override
    {
        // A sequence still running keeps its open page; without a task
        // tree, end it here as the tree would.
        if (seq != nullptr)
            sceneKillAllChildren(seq);
        // Does nothing when a test has set seq to null. It comes before the base TearDown because
        // open pages still use the managers and layouts freed there.
        delete seq;
        CursorFixed::TearDown();
    }
    // Player slots by side byte (2: not playing) and cursor level.
    void slot(int s, std::uint8_t side, std::uint8_t level)
    {
        sides()[s] = side;
        liveWord(s)[0] = level;
    }
    slFixedCursorOpenerRecord record2;
    Owner owner;
    slFixedCursorSequence* seq = nullptr;
};

}  // namespace

TEST_F(Sequence, NobodyFixedReportsDoneWithoutAPage)
{
    for (int s = 0; s < 4; ++s)
        slot(s, 0, 3);
    make(0);
    // The first update builds the list and finds it empty, as all four slots have level 3. The
    // report with code 7 comes only with the second.
    seq->updateStep2();
    EXPECT_TRUE(seq->children.empty());
    seq->updateStep2();  // reports and ends itself
    // The object is gone after the update above, and a pointer left here would be deleted again in
    // TearDown.
    seq = nullptr;
    ASSERT_FALSE(owner.codes.empty());
    EXPECT_EQ(owner.codes.front(), 7);
}

// Slot 0 is left out by its side byte and slot 2 by its level of 3, so the list is slot 1, then
// slot 3.
TEST_F(Sequence, PagesOpenInSlotOrderAndStepBack)
{
    slot(0, 2, 0);  // not playing: never asked
    slot(1, 0, 0);
    slot(2, 1, 3);
    slot(3, 1, 0);
    // The lead and controlling port bytes (slots 4 to 7) are not players.
    sides()[4] = 0;
    sides()[5] = 1;
    // Marks the line-up of side 1, so the 7 found in the second page shows that each page gets the
    // line-up of its own side.
    record2.sides[1][0] = 7;
    make(0);
    seq->updateStep2();
    EXPECT_EQ(seq->count, 2);
    EXPECT_EQ(seq->list[0], 1);
    EXPECT_EQ(seq->list[1], 3);
    ASSERT_EQ(seq->children.size(), 1u);
    auto* first = dynamic_cast<mnCursorFixedPage*>(seq->children[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->port, 1);
    EXPECT_EQ(first->side, 0);
    // The test sends the page's answer itself: 7 goes on to the next player. The first page stays
    // among the children below the second, ready for a step back.
    seq->acceptMessage(7, 0);
    ASSERT_EQ(seq->children.size(), 2u);
    auto* second = dynamic_cast<mnCursorFixedPage*>(seq->children[1]);
    EXPECT_EQ(second->port, 3);
    EXPECT_EQ(second->side, 1);
    EXPECT_EQ(second->lineUp[0], 7);
    // Cancel on the second returns to the first.
    seq->acceptMessage(8, 0);
    EXPECT_EQ(seq->children.size(), 1u);
    // The position counts from 1: it is 1 while the first page is the open one.
    EXPECT_EQ(seq->position, 1);
    // The first 7 opens the page of slot 3 again, the second accepts it. With no player left the
    // step becomes kDone and both pages are closed.
    seq->acceptMessage(7, 0);
    seq->acceptMessage(7, 0);
    EXPECT_EQ(seq->step, slFixedCursorSequence::kDone);
    EXPECT_TRUE(seq->children.empty());
    seq->updateStep2();  // reports and ends itself
    seq = nullptr;
    ASSERT_FALSE(owner.codes.empty());
    EXPECT_EQ(owner.codes.front(), 7);
}

TEST_F(Sequence, CancellingTheFirstPageEndsOrStartsAgain)
{
    for (std::uint8_t back : {0, 1}) {
        SCOPED_TRACE(int(back));
        // Without this, front() could return a code from the round before.
        owner.codes.clear();
        slot(2, 0, 0);
        // make overwrites seq, so a sequence left over has to go first. After the cancelled round
        // it is null and the delete does nothing.
        delete seq;
        make(back);
        seq->updateStep2();
        ASSERT_EQ(seq->children.size(), 1u);
        seq->acceptMessage(8, 0);
        if (back == 0) {
            EXPECT_EQ(seq->step, slFixedCursorSequence::kCancelled);
            seq->updateStep2();  // reports and ends itself
            seq = nullptr;
            ASSERT_FALSE(owner.codes.empty());
            EXPECT_EQ(owner.codes.front(), 8);
        } else {
            EXPECT_EQ(seq->step, slFixedCursorSequence::kBuild);
            // Building again finds the same player and opens one new page. This sequence is still
            // running at the end of the test, so TearDown closes it.
            seq->updateStep2();
            EXPECT_EQ(seq->children.size(), 1u);
            EXPECT_EQ(seq->step, slFixedCursorSequence::kRunning);
        }
    }
}
