// The sound settings page on the default data set's "sys_sound": the
// decoding of the stored bytes, the gauges' steps, sounds and animations,
// the rules that keep the cursor off the shown-only rows, confirm and the
// discard; and the sound apply routine.
#include <gtest/gtest.h>

#include <memory>

#include "prg/mn/mnChoice.h"
#include "prg/mn/slSysApply.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysSound.h"
#include "prg/select/slSysSoundLayout.h"
#include "slSysPagesFixture.h"

namespace {

using sltest::SysPages;

// Levels as the sound system holds them: music, effects, voice.
std::int32_t music() { return sndShared().level[0]; }
std::int32_t effects() { return sndShared().level[1]; }
std::int32_t voice() { return sndShared().level[2]; }

class SoundPage : public SysPages {
protected:
    slSysSoundPage* open()
    {
        page.reset(new slSysSoundPage(0));
        EXPECT_TRUE(page->isReadyToOpen());
        EXPECT_NE(page->control, nullptr);
        return page.get();
    }
    mnChoice* rows() { return page->group->choice(0); }
    // The gauge's bar (the row item's first child): its pose in frames.
    float barTime(std::int32_t gauge)
    {
        const mnNode* item = slSysRowItem(page->group, 3 + gauge);
        return item != nullptr && !item->childNodes.empty() ? item->childNodes[0]->time : -1.0f;
    }
    // The page ends before the menus it holds packages of.
    void TearDown() override
    {
        page.reset();
        SysPages::TearDown();
    }
    sltest::PagePtr<slSysSoundPage> page;
};

}  // namespace

TEST(SysSoundLevels, SentLevelsAndTheGaugeAnimations)
{
    struct {
        std::int32_t gauge, level, sent;
    } cases[] = {{1, 15, 13}, {1, 14, 12}, {1, 1, 1}, {1, 0, 0}, {2, 7, 6}, {2, 2, 1}, {0, 15, 15}, {0, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(slSysSoundSentLevel(c.gauge, c.level), c.sent) << c.gauge << " " << c.level;
    // 0 and 15 first, then up to v is v + 6, down to v is 36 - v.
    struct {
        std::int32_t from, to, anim;
    } anims[] = {{15, 14, 22}, {1, 0, 36}, {14, 15, 21}, {3, 4, 10}, {4, 3, 33}, {5, 5, -1}, {0, 0, 36}};
    for (const auto& a : anims)
        EXPECT_EQ(slSysSoundGaugeAnimation(a.from, a.to), a.anim) << a.from << " -> " << a.to;
}

TEST_F(SysPages, TheSoundApplySendsVoiceMusicAndEffects)
{
    block()[kSlOptVoiceLevel] = 4;
    block()[kSlOptMusicLevel] = 1;
    block()[kSlOptEffectsLevel] = 0;
    slSysApplySound();
    EXPECT_EQ(voice(), 4);
    EXPECT_EQ(music(), 1);
    EXPECT_EQ(effects(), 0);
}

TEST(SysSoundView, DecodesEncodesAndShowsTheDefaultForABadByte)
{
    std::uint8_t b[0x40] = {};
    b[kSlOptSoundSwitch] = 0;
    b[kSlOptSoundChoiceB] = 0;
    b[kSlOptSoundChoiceC] = 1;
    b[kSlOptVoiceLevel] = 3;
    b[kSlOptMusicLevel] = 9;
    b[kSlOptEffectsLevel] = 15;
    EXPECT_EQ(slSysSoundDecode(b), (slSysSoundView{1, 2, 2, 3, 9, 15}));
    std::uint8_t out[0x40] = {};
    slSysSoundEncode({0, 1, 1, 5, 6, 7}, out);
    EXPECT_EQ(out[kSlOptSoundSwitch], 1);
    EXPECT_EQ(out[kSlOptSoundChoiceB], 1);
    EXPECT_EQ(out[kSlOptSoundChoiceC], 2);
    EXPECT_EQ(out[kSlOptMusicLevel], 6);
    // Outside its table a byte shows the entry of the block's default
    // (0x34 = 2, 0x35 = 0: entry 0 both), a level above 15 shows 15.
    b[kSlOptSoundChoiceB] = 7;
    b[kSlOptSoundChoiceC] = 200;
    b[kSlOptMusicLevel] = 99;
    EXPECT_EQ(slSysSoundDecode(b), (slSysSoundView{1, 0, 0, 3, 15, 15}));
}

TEST_F(SoundPage, OneMusicStepLeftFromFifteen)
{
    block()[kSlOptMusicLevel] = 15;
    open();
    // The cursor starts on the music gauge, shown at the end of 21.
    EXPECT_EQ(rows()->cursorRow, 4);
    EXPECT_EQ(page->control->levels[1], 15);
    EXPECT_FLOAT_EQ(barTime(1), 150.0f);
    page->control->onDecide();
    ASSERT_EQ(page->control->editing, 1);
    EXPECT_EQ(page->control->lastAnimation[1], 6);
    page->control->onLeft();
    EXPECT_EQ(music(), 12);
    EXPECT_EQ(page->control->levels[1], 14);
    EXPECT_EQ(page->control->lastAnimation[1], 22);
    // Nothing is stored before confirm.
    EXPECT_EQ(block()[kSlOptMusicLevel], 15);
}

TEST_F(SoundPage, GaugeEndsAndCancelWhileEditing)
{
    block()[kSlOptMusicLevel] = 15;
    block()[kSlOptEffectsLevel] = 0;
    open();
    page->control->onDecide();
    page->control->onRight();  // at 15: nothing
    EXPECT_EQ(page->control->levels[1], 15);
    page->control->onLeft();
    page->control->onLeft();
    EXPECT_EQ(music(), 11);  // 13 x 13 / 15
    // Cancel puts the level editing began with back and sends it again.
    page->control->onCancel();
    EXPECT_EQ(page->control->editing, 0);
    EXPECT_EQ(page->control->levels[1], 15);
    EXPECT_EQ(music(), 13);
    EXPECT_EQ(page->control->result, mnControl::kStay);
    // The effects gauge at 0: left does nothing.
    rows()->setCursor(5);
    page->control->onDecide();
    EXPECT_EQ(page->control->gauge, 2);
    page->control->onLeft();
    EXPECT_EQ(page->control->levels[2], 0);
    page->control->onRight();
    EXPECT_EQ(effects(), 1);
}

TEST_F(SoundPage, UpAndDownReachOnlyTheTwoGaugesAndTheConfirmRow)
{
    open();
    const auto press = [&](std::int32_t button) {
        sltest::gMenuPad = {{0, button}};
        page->control->update();
    };
    press(0);  // up from row 4: the confirm row
    EXPECT_EQ(page->control->current, 1);
    press(0);  // up from the confirm row: row 5
    EXPECT_EQ(page->control->current, 0);
    EXPECT_EQ(rows()->cursorRow, 5);
    press(0);
    EXPECT_EQ(rows()->cursorRow, 4);
    press(1);
    press(1);  // down from row 5: the confirm row
    EXPECT_EQ(page->control->current, 1);
    press(1);  // down from the confirm row: row 4
    EXPECT_EQ(rows()->cursorRow, 4);
}

TEST_F(SoundPage, ConfirmStoresAndADiscardResendsTheStoredLevels)
{
    block()[kSlOptMusicLevel] = 10;
    open();
    page->control->onDecide();
    page->control->onRight();
    page->control->onDecide();  // editing ends, the level kept
    EXPECT_TRUE(page->rowsChanged());
    // Cancel on the confirm row with a change asks; yes undoes the preview.
    EXPECT_EQ(page->resultFromCode(mnControl::kHide), 0);
    EXPECT_EQ(page->dialogState, slSysPage::kDialogWaiting);
    page->acceptMessage(7, 0);
    EXPECT_EQ(page->resultFromCode(mnControl::kStay), 1);
    EXPECT_EQ(music(), 8);  // 10 x 13 / 15
    EXPECT_EQ(block()[kSlOptMusicLevel], 10);

    open();
    page->control->onDecide();
    page->control->onLeft();
    page->control->onRight();
    page->control->onDecide();
    // Up and back down: nothing differs, cancel leaves at once.
    EXPECT_FALSE(page->rowsChanged());
    page->control->onDecide();
    page->control->onLeft();
    page->control->onDecide();
    EXPECT_EQ(page->resultFromCode(mnControl::kClose), 1);
    EXPECT_EQ(block()[kSlOptMusicLevel], 9);
    EXPECT_EQ(block()[kSlOptSoundChoiceB], 2);  // the other bytes as they were
}

TEST_F(SoundPage, ALayoutWithoutItsRowsIsRefused)
{
    mnOpd* other = mnDataFind("sys_other");
    ASSERT_NE(other, nullptr);
    // Two rows where six are needed.
    EXPECT_EQ(slSysBuildPageTree(nullptr, "sys_other", 6), nullptr);
    EXPECT_EQ(slSysBuildPageTree(nullptr, "no_such_layout", 1), nullptr);
}
