// The pause menu's substitution page headless: swaps and planned
// substitutions on the pausing side's sheet, the remaining count, the
// player who cannot leave the pitch and the full list.
#include <gtest/gtest.h>

#include <vector>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gi/gmPauseMember.h"

namespace {

constexpr std::int32_t kPitch = giPauseMemberControl::kPitch, kBench = giPauseMemberControl::kBench;

// A side of 16: members 0-10 on the pitch in slots 0-10, 11-15 on the
// bench; the substitutions already carried out name members outside the
// squad.
struct Side {
    std::vector<game::SquadEntry> entries = std::vector<game::SquadEntry>(kGameSquadSize);
    gameTeamSheet sheet;
    Side(std::uint8_t done, const std::vector<std::pair<std::uint8_t, std::uint8_t>>& pending)
    {
        for (int m = 0; m < 16; ++m) {
            entries[std::size_t(m)].setByte(game::SquadEntry::kPlayerRecord + kDatmanPersShirt, std::uint8_t(m + 1));
            sheet.players[m].data = &entries[std::size_t(m)];
            sheet.players[m].present = sheet.players[m].available = 1;
        }
        for (int s = 0; s < kGameSquadSize; ++s)
            sheet.setup.order[s] = std::uint8_t(s < 16 ? s : 255);
        sheet.subsDone = done;
        for (int i = 0; i < done; ++i)
            sheet.subs[i] = {std::uint8_t(20 + i), std::uint8_t(24 + i)};
        sheet.subsPending = std::uint8_t(pending.size());
        for (std::size_t i = 0; i < pending.size(); ++i)
            sheet.subs[done + i] = {pending[i].first, pending[i].second};  // {out, in}
    }
    void condition(std::uint8_t member, std::uint8_t value)
    {
        entries[member].setByte(game::SquadEntry::kPlayerRecord + kDatmanPersCondition, value);
    }
};

class PauseMember : public ::testing::Test {
protected:
    void open(Side& side)
    {
        page.reset(giPauseMemberPageCreate(&side.sheet, 0, 0));
        ASSERT_NE(page, nullptr);
        c = page->controller;
    }
    // A decide on a row of a list, and the command it asked for.
    std::int32_t press(std::int32_t list, std::int32_t row)
    {
        c->list = list;
        c->rows[list] = row;
        c->decide();
        const std::int32_t cmd = c->command;
        page->resultFromCode(253);
        return cmd;
    }
    std::unique_ptr<giPauseMemberPage> page;
    giPauseMemberControl* c = nullptr;
};

TEST_F(PauseMember, WithNoneLeftTheBenchStaysShutAndTakingOneBackRaisesTheCount)
{
    // Four carried out and three planned: none left.
    Side side(4, {{1, 11}, {2, 12}, {3, 13}});
    open(side);
    EXPECT_EQ(c->remaining, 0);

    // A free player on the pitch first: neither pitch-bench rule opens.
    EXPECT_EQ(press(kPitch, 5), 1);
    EXPECT_EQ(c->pitchBenchRules, 0);
    // Nor does a bench row make a pair.
    EXPECT_EQ(press(kBench, 4), 0);
    EXPECT_EQ(page->squad.pending(), 3);
    c->cancel();
    page->resultFromCode(253);
    EXPECT_EQ(c->firstChoice, -1);

    // A member of a planned pair: the cursor goes to his partner, and the
    // second decide takes the pair back.
    EXPECT_EQ(press(kPitch, 2), 4);
    EXPECT_EQ(c->list, kBench);
    EXPECT_EQ(c->rows[kBench], 1);
    EXPECT_EQ(press(kBench, 1), 7);
    EXPECT_EQ(c->remaining, 1);
    // The later pending entry moved down; the seventh is empty.
    EXPECT_EQ(side.sheet.subsPending, 2);
    EXPECT_EQ(side.sheet.subsDone, 4);
    EXPECT_EQ(side.sheet.subs[4].out, 1);
    EXPECT_EQ(side.sheet.subs[4].in, 11);
    EXPECT_EQ(side.sheet.subs[5].out, 3);
    EXPECT_EQ(side.sheet.subs[5].in, 13);
    EXPECT_EQ(side.sheet.subs[6].out, 255);
    EXPECT_EQ(side.sheet.subs[6].in, 255);

    // With one left the bench opens from a free player on the pitch.
    EXPECT_EQ(press(kPitch, 5), 1);
    EXPECT_EQ(c->pitchBenchRules, 1);
}

TEST_F(PauseMember, APlayerInConditionTwelveIsNeverThePitchSideOfAPair)
{
    struct Case {
        const char* what;
        bool benchFirst;
    } cases[] = {{"bench first, then him", true}, {"him first, then the bench", false}};
    for (const Case& k : cases) {
        Side side(0, {});
        side.condition(4, 12);
        open(side);
        if (k.benchFirst) {
            EXPECT_EQ(press(kBench, 0), 1) << k.what;
            EXPECT_EQ(c->rowOff[4], 1) << k.what;
            press(kPitch, 4);
        } else {
            EXPECT_EQ(press(kPitch, 4), 2) << k.what;
            EXPECT_EQ(c->rowOff[11], 1) << k.what;
            press(kBench, 0);
        }
        EXPECT_EQ(page->squad.pending(), 0) << k.what;
        EXPECT_EQ(side.sheet.subsPending, 0) << k.what;
    }
    // Another player of the pitch makes the pair from the same bench row.
    Side side(0, {});
    side.condition(4, 12);
    open(side);
    press(kBench, 0);
    EXPECT_EQ(press(kPitch, 5), 6);
    EXPECT_EQ(side.sheet.subsPending, 1);
    EXPECT_EQ(side.sheet.subs[0].out, 5);
    EXPECT_EQ(side.sheet.subs[0].in, 11);
}

TEST_F(PauseMember, TheSamePairPlannedTwiceIsRemovedAndASwapStaysInItsGroup)
{
    Side side(0, {});
    open(side);
    press(kPitch, 3);
    EXPECT_EQ(press(kBench, 0), 6);
    ASSERT_EQ(side.sheet.subsPending, 1);
    EXPECT_EQ(c->remaining, 6);
    EXPECT_EQ(c->pendingMark[3], 1);
    EXPECT_EQ(c->pendingMark[11], 1);

    press(kPitch, 3);
    press(kBench, 0);
    EXPECT_EQ(side.sheet.subsPending, 0);
    EXPECT_EQ(side.sheet.subs[0].out, 255);
    EXPECT_EQ(c->remaining, 7);
    EXPECT_EQ(c->pendingMark[3], 0);

    // Two players of the pitch change places.
    press(kPitch, 7);
    EXPECT_EQ(press(kPitch, 9), 5);
    EXPECT_EQ(side.sheet.setup.order[7], 9);
    EXPECT_EQ(side.sheet.setup.order[9], 7);
    EXPECT_EQ(side.sheet.subsPending, 0);
}

TEST_F(PauseMember, AListWithSevenCarriedOutOrPlannedTakesNoMore)
{
    Side side(6, {});
    open(side);
    EXPECT_EQ(c->remaining, 1);
    press(kPitch, 6);
    EXPECT_EQ(press(kBench, 2), 6);
    EXPECT_EQ(side.sheet.subsDone + side.sheet.subsPending, 7);
    EXPECT_EQ(side.sheet.subs[6].out, 6);
    EXPECT_EQ(side.sheet.subs[6].in, 13);

    press(kPitch, 8);
    EXPECT_EQ(press(kBench, 3), 0);
    EXPECT_EQ(side.sheet.subsPending, 1);
    EXPECT_EQ(c->remaining, 0);
}

TEST(PauseMemberRows, StaminaGaugeAndConditionIcons)
{
    struct Case {
        std::int32_t stamina;
        float time;
    } gauge[] = {{0, 0.0f}, {15, 0.9f}, {16, 2.0f}, {58, 2.5f}, {100, 3.0f}};
    for (const Case& k : gauge)
        EXPECT_FLOAT_EQ(giPauseStaminaTime(k.stamina), k.time) << k.stamina;
    const std::uint32_t anims[13] = {5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 13, 12, 11};
    for (std::uint8_t c = 0; c < 13; ++c)
        EXPECT_EQ(giPauseConditionAnim(c), anims[c]) << int(c);
}

}  // namespace
