// The quick setting's automatic choices on rated sides: the key member's
// marking and the suggestion's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formQuickSetGrid.h"
#include "prg_formation/formTestManager.h"

namespace {

// Both sides of a manager on the test sheet in the default 4-4-2, every
// member with the default ability block, one member per side far better.
void rate(formTeamWork& w, int strong)
{
    std::uint8_t layout[53];
    datmanSetDefaultFormation(layout);
    std::memcpy(w.team + kFsFormations + 1, layout, 53);
    for (int m = 0; m < kFormMembers; ++m) {
        formSheetSetU32(w.team, kFsPlayerId + 4 * m, 1000 + m);
        w.team[kFsConditionB + m] = 100;
        datmanAbilityBlock b;
        datmanDefaultAbilityBlock(&b);
        if (m == strong)
            for (int n = 2; n < 28; ++n)
                b.bytes[n] = std::uint8_t((b.bytes[n] & 0x80) | 98);
        std::memcpy(w.memberTable + kFormMemberEntrySize * m, &b, sizeof b);
    }
}

struct Advice {
    std::uint8_t code = 0;
    std::uint8_t changed = 0;
};
Advice gAdvice;
int gAsked[2] = {};

void advise(const formTeamWork*, bool second, formQuickAdvice* a)
{
    ++gAsked[second ? 1 : 0];
    if (second)
        a->changed = gAdvice.changed;
    else
        a->code = gAdvice.code;
}

class FormQuickChoices : public ::testing::Test {
protected:
    void TearDown() override { formQuickSetAskHook(nullptr); }
};

TEST_F(FormQuickChoices, TheKeyMemberIsMarkedByTheBestDefender)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    // Our member 3 stands in slot 3 (code 1, a defender); theirs, member
    // 9, in slot 9 (code 40).
    rate(d.work[0], 3);
    rate(d.work[1], 9);
    ASSERT_EQ(formSlotCode(d.work[0].team, 3), 1);
    ASSERT_GT(formMemberRating(&d.work[1], 9, 40), formMemberRating(&d.work[1], 8, 40));
    ASSERT_TRUE(formQuickSetMarkKey(&d.work[0]));
    const std::uint8_t* set = d.work[0].team + kFsFormations;
    EXPECT_EQ(set[kFormSetMarkType + 3], 2);
    EXPECT_EQ(set[kFormSetMarkTarget + 3], 9);
    for (int slot = 1; slot <= 10; ++slot) {
        if (slot != 3) {
            EXPECT_LT(set[kFormSetMarkType + slot], 2) << slot;
        }
    }
    // Without a second team there is nobody to mark.
    formSheetSetU16(d.work[1].team, kFsTeamId, 0xFFFF);
    EXPECT_FALSE(formQuickSetMarkKey(&d.work[0]));
}

TEST_F(FormQuickChoices, TheSuggestionFollowsTheAnswers)
{
    formQuickSetAskHook(&advise);
    struct Case {
        int mode;
        std::uint8_t subsLeft;
        Advice advice;
        std::vector<int> before, after;
    } cases[] = {
        // Codes 1 and 2: attacking tactics and the key member.
        {0, 0, {1, 0}, {2}, {1, 12}},
        {0, 0, {2, 0}, {}, {1, 12}},
        // Codes 3 and 4: defensive tactics, placement and the key member.
        {0, 0, {4, 0}, {1}, {2, 11, 12}},
        // A line-up offered while substitutions are left: option 6, not 5.
        {0, 3, {0, 1}, {5}, {6}},
        {0, 0, {0, 1}, {5}, {5}},
        // In match modes on set 0 options 1, 2 and 8 to 12 are cleared
        // first; the others stay.
        {1, 0, {0, 0}, {1, 3, 9, 12}, {3}},
        {0, 0, {0, 0}, {1, 3, 9, 12}, {1, 3, 9, 12}},
    };
    for (const Case& c : cases) {
        formtest::Manager d(c.mode, 5);
        formtest::setUp(d, 0, 1);
        formTeamWork& w = d.work[0];
        w.team[kFsSubsLeft] = c.subsLeft;
        gAdvice = c.advice;
        gAsked[0] = gAsked[1] = 0;
        std::uint8_t options[14] = {};
        for (int k : c.before)
            options[k] = 1;
        formQuickSetSuggest(&w, options);
        std::uint8_t expected[14] = {};
        for (int k : c.after)
            expected[k] = 1;
        for (int k = 0; k < 14; ++k)
            EXPECT_EQ(options[k], expected[k]) << "mode " << c.mode << " code " << int(c.advice.code) << " option " << k;
        EXPECT_EQ(gAsked[0], 1);
        EXPECT_EQ(gAsked[1], c.subsLeft != 0 ? 1 : 0);
    }
}

}  // namespace
