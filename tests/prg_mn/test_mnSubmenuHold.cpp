// The submenu's hold and release: the hold bits, the opener's cursor and
// the resume of a submenu still setting up.
#include <gtest/gtest.h>

#include "prg/mn/mnDialogV.h"

namespace {

constexpr std::uint32_t kBoth = zqNode::kDrawHold | zqNode::kUpdateHold;

TEST(SubmenuHold, AnOpenSubmenuHidesTheCursorAndShowsItAgain)
{
    mnNode cursor(nullptr, 0xFFFF);
    auto* s = mnSubmenuCreate(16);
    ASSERT_NE(s, nullptr);
    s->ownerCursor = &cursor;
    s->state = 3;
    s->hold();
    EXPECT_EQ(s->zqNode::flags & kBoth, kBoth);
    EXPECT_EQ(cursor.visible, 0);
    EXPECT_EQ(cursor.disabled, 1);
    s->release();
    EXPECT_EQ(s->zqNode::flags & kBoth, 0u);
    EXPECT_EQ(cursor.visible, 1);
    EXPECT_EQ(cursor.disabled, 0);
    EXPECT_EQ(s->state, 3);
    delete s;
}

TEST(SubmenuHold, ASubmenuStillSettingUpOnlyLosesItsUpdateHoldAndResumes)
{
    mnNode cursor(nullptr, 0xFFFF);
    auto* s = mnSubmenuCreate(16);
    ASSERT_NE(s, nullptr);
    s->ownerCursor = &cursor;
    s->state = 1;
    s->hold();
    s->release();
    EXPECT_EQ(s->zqNode::flags & kBoth, zqNode::kDrawHold);
    EXPECT_EQ(s->state, 5);
    // The cursor stays as the hold left it.
    EXPECT_EQ(cursor.visible, 0);
    delete s;
}

}  // namespace
