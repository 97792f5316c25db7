// The pause menu's set-piece kicker page headless: which taker entry a
// slot writes in each mode, the close without a question, and the discard
// that gives back the whole record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gi/gmPauseKicker.h"

namespace {

constexpr std::int32_t kSlots = giPauseKickerControl::kSlots, kButton = giPauseKickerControl::kButton,
                       kPlayers = giPauseKickerControl::kPlayers;
constexpr std::uint8_t kTakers[6] = {1, 2, 3, 4, 5, 6};

struct Side {
    std::vector<game::SquadEntry> entries = std::vector<game::SquadEntry>(kGameSquadSize);
    gameTeamSheet sheet;
    Side()
    {
        for (int m = 0; m < 16; ++m) {
            sheet.players[m].data = &entries[std::size_t(m)];
            sheet.players[m].present = sheet.players[m].available = 1;
            sheet.setup.order[m] = std::uint8_t(m);
        }
        std::memcpy(sheet.setup.setPieceTakers, kTakers, sizeof kTakers);
    }
};

class PauseKicker : public ::testing::Test {
protected:
    void open(std::uint8_t mode)
    {
        page.reset(giPauseKickerPageCreate(side.sheet, 0, 0, 0));
        ASSERT_NE(page, nullptr);
        c = page->controller;
        // The set piece about to be taken.
        page->squad.mode = mode;
        page->squad.kickerA = kTakers[mode == 0 ? 0 : (mode == 1 ? 1 : mode)];
        page->squad.kickerB = kTakers[2];
        page->saved = page->squad;
        page->savedA = page->squad.kickerA;
        page->savedB = page->squad.kickerB;
    }
    void step(std::int32_t list, std::int32_t row, bool decide)
    {
        c->focusList = list;
        c->rows[list] = row;
        if (decide)
            c->onDecide();
        else
            c->onCancel();
        page->resultFromCode(c->result);
    }
    // Puts the member of player row `row` into slot `slot`.
    void choose(std::int32_t slot, std::int32_t row)
    {
        step(kSlots, slot, true);
        EXPECT_EQ(page->currentSlot, slot);
        step(kPlayers, row, true);
    }
    Side side;
    std::unique_ptr<giPauseKickerPage> page;
    giPauseKickerControl* c = nullptr;
};

TEST_F(PauseKicker, EachModeWritesItsOwnTakerEntry)
{
    struct Case {
        std::uint8_t mode;
        std::int32_t slot;
        int entry;
    } cases[] = {{0, 0, 0}, {0, 1, 2}, {1, 0, 1}, {1, 1, 2}, {3, 0, 3}};
    for (const Case& k : cases) {
        open(k.mode);
        choose(k.slot, 9);
        std::uint8_t want[6];
        std::memcpy(want, kTakers, sizeof want);
        want[k.entry] = 9;
        EXPECT_EQ(std::memcmp(page->squad.takers, want, 6), 0) << "mode " << int(k.mode) << " slot " << k.slot;
        EXPECT_EQ(k.slot == 0 ? page->squad.kickerA : page->squad.kickerB, 9);
        // Done: the page's record carries the takers.
        step(kButton, 0, true);
        EXPECT_EQ(c->result, 254);
        EXPECT_EQ(page->resultFromCode(254), 1);
        page->onClosed();
        EXPECT_EQ(page->record.setup.setPieceTakers[k.entry], 9) << int(k.mode);
    }
}

TEST_F(PauseKicker, UnchangedSlotsCloseAtOnceOnCancel)
{
    open(0);
    step(kButton, 0, false);
    EXPECT_EQ(c->result, 254);
    EXPECT_EQ(page->quitDialog, nullptr);
    // Choosing the member already in the slot changes nothing either.
    open(0);
    choose(1, 3);
    step(kButton, 0, false);
    EXPECT_EQ(c->result, 254);
    EXPECT_EQ(page->quitDialog, nullptr);
}

TEST_F(PauseKicker, DiscardingGivesBackTheWholeRecordTakersIncluded)
{
    open(0);
    choose(1, 9);
    ASSERT_EQ(page->squad.takers[2], 9);
    step(kButton, 0, false);
    ASSERT_NE(page->quitDialog, nullptr);
    EXPECT_EQ(c->result, 261);
    EXPECT_EQ(c->busy, 1);
    // The first button discards. An answered dialog ends itself; here the
    // test answers for it, so it ends it.
    mnWindow* asked = page->quitDialog;
    EXPECT_FALSE(page->acceptMessage(7, reinterpret_cast<std::uintptr_t>(asked)));
    asked->kill();
    EXPECT_EQ(c->result, 254);
    EXPECT_EQ(page->squad.kickerB, 3);
    EXPECT_EQ(std::memcmp(page->squad.takers, kTakers, 6), 0);
    page->onClosed();
    EXPECT_EQ(std::memcmp(page->record.setup.setPieceTakers, kTakers, 6), 0);

    // The second button goes back to the page with the change kept.
    open(0);
    choose(0, 8);
    step(kButton, 0, false);
    ASSERT_NE(page->quitDialog, nullptr);
    asked = page->quitDialog;
    page->acceptMessage(8, reinterpret_cast<std::uintptr_t>(asked));
    asked->kill();
    EXPECT_EQ(page->quitDialog, nullptr);
    EXPECT_EQ(c->result, 253);
    EXPECT_EQ(c->busy, 0);
    EXPECT_EQ(page->squad.takers[0], 8);
}

TEST_F(PauseKicker, InTwoSlotModesTheOtherKickerCannotBeChosen)
{
    open(0);
    // Slot B chosen: slot A's member (row 1) and the members of taker
    // entries 0 and 1 are greyed while the list is open.
    step(kSlots, 1, true);
    EXPECT_EQ(page->rowOff[1], 1);
    EXPECT_EQ(page->rowOff[2], 1);
    EXPECT_EQ(page->rowOff[9], 0);
    step(kPlayers, 1, true);
    EXPECT_EQ(page->squad.kickerB, 3);
    EXPECT_EQ(page->squad.takers[2], 3);
    // Back on the slot list the marks are gone.
    step(kPlayers, 1, false);
    EXPECT_EQ(c->focusList, kSlots);
    EXPECT_EQ(page->rowOff[1], 0);
    EXPECT_EQ(page->rowOff[2], 0);
}

}  // namespace
