// The editor's menu screens: the menu list's input, the formation-set menu
// and the per-slot flags, and the menu items of states still to come.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prg/formation/formFlow.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formState.h"
#include "prg/mn/mnSound.h"
#include "prg_formation/formTestManager.h"

namespace {

bool soundRequested(std::int32_t slot)
{
    const mnSound* s = mnSoundPeek();
    return s != nullptr && s->requested[slot] != 0;
}

void clearSounds()
{
    if (mnSound* s = mnSoundGet())
        std::memset(s->requested, 0, sizeof s->requested);
}

TEST(FormMenu, CursorMovesAndAnswers)
{
    const std::uint32_t two[] = {0x3C0003, 0x3C000C, 0x3C000D, 0xFF};
    const std::uint32_t three[] = {0x3C0000, 0x3C000E, 0x3C003C, 0x3E001C, 0xFF};
    struct Case {
        const std::uint32_t* texts;
        int from;
        std::uint32_t keys;
        std::int32_t answer;
        int to;
    } cases[] = {
        {two, 0, 0x1, 0, 0},     // a two-item menu does not wrap
        {two, 1, 0x2, 0, 1},
        {two, 0, 0x2, 3, 1},
        {two, 1, 0x1, 3, 0},
        {three, 0, 0x1, 3, 2},   // three items wrap both ways
        {three, 2, 0x2, 3, 0},
        {three, 1, 0x100, 2, 1},
        {three, 1, 0x200, 1, 1},
        {three, 1, 0x20000, 6, 1},
        {three, 1, 0x8, 0, 1},
    };
    for (const Case& c : cases) {
        formMenuList m;
        formMenuSetTexts(c.texts, &m);
        formMenuSetCursor(&m, c.from);
        EXPECT_EQ(formMenuInput(c.keys, &m), c.answer) << std::hex << c.keys << " from " << c.from;
        EXPECT_EQ(m.cursor, c.to);
    }
}

TEST(FormMenu, DecideOnADisabledItemIsRefused)
{
    formMenuList m;
    m.port = 1;
    formMenuSetTexts(kFormFormationMenuTexts, &m);
    ASSERT_EQ(m.count, 3);
    EXPECT_EQ(m.title, 0x3C0000u);
    formMenuDisableItem(2, &m);
    formMenuDisableItem(7, &m);  // beyond the items: ignored
    formMenuSetCursor(&m, 2);
    clearSounds();
    EXPECT_EQ(formMenuInput(0x100, &m), 5);
    EXPECT_TRUE(soundRequested(4));
    EXPECT_FALSE(soundRequested(0));
    formMenuSetCursor(&m, 1);
    clearSounds();
    EXPECT_EQ(formMenuInput(0x100, &m), 2);
    EXPECT_TRUE(soundRequested(0));
}

TEST(FormMenu, CancelOnTheFinishItemIsQuiet)
{
    formMenuList m;
    const std::uint32_t finish[] = {0x3C0000, 0x3C0002, 0x3C0009, 0xFF};
    formMenuSetTexts(finish, &m);
    formMenuSetCursor(&m, 0);
    clearSounds();
    EXPECT_EQ(formMenuInput(0x200, &m), 1);
    EXPECT_FALSE(soundRequested(3));
    formMenuSetCursor(&m, 1);
    EXPECT_EQ(formMenuInput(0x200, &m), 1);
    EXPECT_TRUE(soundRequested(3));
}

TEST(FormSets, SetOneIsMadeFromSetZeroOnce)
{
    auto s = formtest::sheet();
    std::uint8_t* set0 = s.data() + kFsFormations;
    std::uint8_t* set1 = set0 + kFormSetSize;
    set0[kFormSetDefined] = 1;
    for (int i = 1; i < kFormSetSize; ++i)
        set0[i] = std::uint8_t(i);
    formSetChoose(s.data(), 1);
    EXPECT_EQ(s[kFsFormSet], 1);
    EXPECT_EQ(set1[kFormSetDefined], 1);
    EXPECT_EQ(std::memcmp(set1 + 1, set0 + 1, kFormSetSize - 1), 0);
    // Edited, then chosen again: kept as edited.
    set1[kFormSetCodes + 4] = 33;
    s[kFsFormSet] = 0;
    formSetChoose(s.data(), 1);
    EXPECT_EQ(set1[kFormSetCodes + 4], 33);
    EXPECT_EQ(set0[kFormSetCodes + 4], kFormSetCodes + 4);
    // Set 2 is untouched until chosen.
    EXPECT_EQ(set0[2 * kFormSetSize], 0);
}

TEST(FormSets, TheSetMenuChoosesASetAndGoesToTheTeamSetting)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    formPushState(&w, 32);
    formPushState(&w, 8);
    ASSERT_EQ(w.depth, 1);
    w.keys = 0x2;  // item 1: set 1
    formFrameStep(&w);
    w.keys = 0x100;
    formFrameStep(&w);
    EXPECT_EQ(w.team[kFsFormSet], 1);
    EXPECT_EQ(formTopState(&w), 22);
    EXPECT_EQ(w.depth, 2);
    // Back twice: the set menu's cancel returns to set 0.
    w.keys = 0x200;
    formFrameStep(&w);
    EXPECT_EQ(formTopState(&w), 8);
    formFrameStep(&w);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(w.team[kFsFormSet], 0);
}

TEST(FormSlotFlags, TheLastPermittedFlagStaysSet)
{
    formTeamWork w;
    w.minFlagCount = 1;
    w.slotFlags[3] = 1;
    EXPECT_FALSE(formSlotFlagToggle(&w, 3));
    EXPECT_EQ(w.slotFlags[3], 1);
    // The goalkeeper's flag toggles freely.
    EXPECT_TRUE(formSlotFlagToggle(&w, 0));
    EXPECT_EQ(w.slotFlags[0], 1);
    EXPECT_TRUE(formSlotFlagToggle(&w, 0));
    EXPECT_EQ(w.slotFlags[0], 0);
    // A second flag may be set, then either cleared.
    EXPECT_TRUE(formSlotFlagToggle(&w, 7));
    EXPECT_TRUE(formSlotFlagToggle(&w, 3));
    EXPECT_EQ(w.slotFlags[3], 0);
    EXPECT_FALSE(formSlotFlagToggle(&w, 7));
    EXPECT_FALSE(formSlotFlagToggle(&w, 11));
}

TEST(FormMainMenu, EveryItemLeadsToItsScreenAndADisabledOneToNothing)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    formPushState(&w, 32);
    const formMenuList* m = w.list;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->count, 8);
    // Every item's screen is here.
    const std::uint8_t enabled[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m->enabled[i], enabled[i]) << "item " << i;
    // A pre-match editor names its finish item differently.
    EXPECT_EQ(m->items[0], 0x3C0002u);
    formtest::Manager pre(5, 5);
    formtest::setUp(pre, 0, 1);
    formPushState(&pre.work[0], 32);
    EXPECT_EQ(pre.work[0].list->items[0], 0x3C0022u);
    // Decide on a disabled item pushes nothing.
    formMenuDisableItem(4, w.list);
    formMenuSetCursor(w.list, 4);
    w.keys = 0x100;
    formFrameStep(&w);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(w.depth, 0);
    // The member change is reached through item 2.
    formMenuSetCursor(w.list, 2);
    formFrameStep(&w);
    EXPECT_EQ(formTopState(&w), 1);
}

TEST(FormMemberChange, PickTwoAndTheyChangePlaces)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    w.team[kFsSubsLeft] = 3;
    formPushState(&w, 32);
    formPushState(&w, 1);
    // Down twice to member 2, decide; down ten times to member 12, decide.
    const auto press = [&](std::uint32_t k, int times) {
        for (int i = 0; i < times; ++i) {
            w.keys = k;
            formFrameStep(&w);
        }
    };
    press(0x2, 2);
    press(0x100, 1);
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(w.firstSlot, 2);
    press(0x2, 10);
    press(0x100, 1);
    EXPECT_EQ(w.step, 0);
    EXPECT_EQ(w.team[kFsOrder + 2], 12);
    EXPECT_EQ(w.team[kFsOrder + 12], 2);
    // No substitution left: the same two cannot change back; the person
    // stays on the second pick.
    w.team[kFsSubsLeft] = 0;
    press(0x100, 1);
    EXPECT_EQ(w.step, 1);
    press(0x1, 10);
    clearSounds();
    press(0x100, 1);
    EXPECT_TRUE(soundRequested(4));
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(w.team[kFsOrder + 2], 12);
    press(0x200, 1);
    EXPECT_EQ(w.step, 0);
    press(0x200, 1);
    EXPECT_EQ(formTopState(&w), 32);
}

TEST(FormText, FormattingStaysInsideTheBuffer)
{
    char buffer[kFormTextSize];
    formTextFormat(buffer, "%s", std::string(200, 'x').c_str());
    EXPECT_EQ(std::strlen(buffer), kFormTextSize - 1);
    formTextFormat(buffer, "%d-%d-%d", 4, 4, 2);
    EXPECT_STREQ(buffer, "4-4-2");
}

}  // namespace
