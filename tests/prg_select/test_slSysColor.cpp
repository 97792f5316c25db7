// The colour page and the screen and colour apply routines: the colour
// factors of the offsets, the preview while a pull-down moves, confirm and
// the discard, and the screen scale's range with its write-back.
#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "prg/datman/datmanBytes.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/slSysApply.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysColor.h"
#include "prg/select/slSysSoundLayout.h"
#include "slSysPagesFixture.h"

using sltest::SysPages;

TEST(SysColourFactors, ByTheOffsets)
{
    struct {
        std::int32_t r, g, b, o;
        float fr, fg, fb;
    } cases[] = {
        {0, 0, 0, 0, 1.0f, 1.0f, 1.0f},
        // (1 + 6k)(1 - 6k) with k just below 2/75: 1.16 x 0.84.
        {6, 0, 0, -6, 0.9744f, 0.84f, 0.84f},
        {6, -6, 0, 0, 1.16f, 0.84f, 1.0f},
        {0, 0, 3, 3, 1.08f, 1.08f, 1.1664f},
    };
    for (const auto& c : cases) {
        const slSysColourFactors f = slSysColourCompute(c.r, c.g, c.b, c.o);
        EXPECT_NEAR(f.r, c.fr, 1e-5) << c.r << " " << c.o;
        EXPECT_NEAR(f.g, c.fg, 1e-5);
        EXPECT_NEAR(f.b, c.fb, 1e-5);
        EXPECT_EQ(f.a, 1.0f);
    }
}

TEST(SysColourView, AStoredOffsetOutsideItsRangeShowsZero)
{
    std::uint8_t b[0x40] = {};
    b[kSlOptColour] = std::uint8_t(-6);
    b[kSlOptColour + 1] = 6;
    b[kSlOptColour + 2] = 9;
    b[kSlOptColour + 3] = std::uint8_t(-100);
    EXPECT_EQ(slSysColorDecode(b), (slSysColorView{0, 12, 6, 6}));
}

TEST_F(SysPages, TheScreenScaleOutsideItsRangeIsPutBackForTheAspectInUse)
{
    std::uint8_t* b = block();
    b[kSlOptScreenX] = 0xFD;  // -3
    b[kSlOptScreenY] = 4;
    datmanPut32(b + kSlOptScaleNormal, std::bit_cast<std::uint32_t>(1.2f));
    datmanPut32(b + kSlOptScaleWide, std::bit_cast<std::uint32_t>(0.7f));
    env->wideSetting = 0;
    slSysApplyScreen();
    EXPECT_EQ(env->screenScale, 1.0f);
    EXPECT_EQ(std::bit_cast<float>(datmanLe32(b + kSlOptScaleNormal)), 1.0f);
    // The wide field is not the one in use: left as it was.
    EXPECT_EQ(std::bit_cast<float>(datmanLe32(b + kSlOptScaleWide)), 0.7f);
    EXPECT_EQ(env->screenOffsetX, -3);
    EXPECT_EQ(env->screenOffsetY, 4);
    // Exactly 0.8 is accepted.
    datmanPut32(b + kSlOptScaleWide, std::bit_cast<std::uint32_t>(0.8f));
    env->wideSetting = 1;
    slSysApplyScreen();
    EXPECT_EQ(env->screenScale, 0.8f);
    EXPECT_EQ(std::bit_cast<float>(datmanLe32(b + kSlOptScaleWide)), 0.8f);
}

TEST_F(SysPages, TheColourPagePreviewsConfirmsAndDiscards)
{
    block()[kSlOptColour + 1] = std::uint8_t(-2);
    sltest::PagePtr<slSysColorPage> page(new slSysColorPage(0, 0));
    ASSERT_TRUE(page->isReadyToOpen());
    ASSERT_NE(page->controller, nullptr);
    EXPECT_EQ(page->view(), (slSysColorView{6, 4, 6, 6}));
    mnPullDown* red = slSysRowPullDown(page->group, 0);
    mnPullDown* overall = slSysRowPullDown(page->group, 3);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(overall, nullptr);
    EXPECT_EQ(red->wrap, 0);
    // The picture follows the open pull-down's cursor before it closes.
    red->pointAt(12);
    overall->setCurrent(0);
    auto* control = static_cast<slSysColorController*>(page->controller);
    control->onPullDownChanged(12);
    EXPECT_NEAR(env->colourR, 0.9744f, 1e-5);
    EXPECT_NEAR(env->colourB, 0.84f, 1e-5);
    red->commit();
    EXPECT_TRUE(page->rowsChanged());
    // Discard: the stored colour comes back.
    EXPECT_EQ(page->resultFromCode(mnControl::kHide), 0);
    page->acceptMessage(7, 0);
    EXPECT_EQ(page->resultFromCode(mnControl::kStay), 1);
    EXPECT_NEAR(env->colourR, 1.0f, 1e-6);
    EXPECT_NEAR(env->colourG, 1.0f - 2 * 0.026666665f, 1e-6);
    EXPECT_EQ(block()[kSlOptColour], 0);
    // Confirm stores the four offsets, nothing else.
    block()[kSlOptScreenX] = 9;
    page->storeRows();
    EXPECT_EQ(std::int8_t(block()[kSlOptColour]), 6);
    EXPECT_EQ(std::int8_t(block()[kSlOptColour + 1]), -2);
    EXPECT_EQ(std::int8_t(block()[kSlOptColour + 3]), -6);
    EXPECT_EQ(block()[kSlOptScreenX], 9);
}
