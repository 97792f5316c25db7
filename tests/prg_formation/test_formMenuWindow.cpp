// The drawing of a side's menu list: its window on the side's entry shows
// the list's title and items, dims the disabled ones, puts the cursor bar
// on the cursor's item and shows or hides with the list.
#include <cstring>
#include <memory>
#include <string>

#include "formWindowFixture.h"
#include "prg/formation/formMenuWindow.h"
#include "prg/formation/formState.h"

namespace {

using formtest::textOf;

class MenuWindow : public formtest::EditorWindows {};

TEST_F(MenuWindow, DrawsTheListItsCursorAndItsDisabledItems)
{
    texts(0x3C, {{0, "Team menu"}, {2, "Done"}, {3, "Member change"}, {9, "Quick setting"}});
    for (std::uint8_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(int(side));
        std::unique_ptr<formMenuWindow> w(formMenuWindowCreate(side));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->frame->nodeIndex, side == 0 ? 240u : 241u);
        EXPECT_FLOAT_EQ(w->frame->time, 38.0f);
        EXPECT_EQ(w->frame->visible, 0);

        formMenuList m;
        m.title = 0x3C0000;
        m.count = 3;
        m.items[0] = 0x3C0002;
        m.items[1] = 0x3C0009;
        m.items[2] = 0x3C0003;
        m.enabled[0] = m.enabled[2] = 1;
        m.enabled[1] = 0;
        m.cursor = 2;
        m.cursorShown = 1;
        m.framesShown = 1;
        w->draw(m);
        EXPECT_EQ(w->frame->visible, 1);
        EXPECT_EQ(textOf(formNodeText(w->title)), "Team menu");
        const char* names[3] = {"Done", "Quick setting", "Member change"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w->items[i]->visible, 1) << i;
            EXPECT_EQ(textOf(formNodeText(w->items[i])), names[i]);
            // Enabled items in (248, 248, 248, 255), disabled ones at alpha 77.
            const std::uint8_t* c = formNodeText(w->items[i])->colour;
            EXPECT_EQ(c[0], 248);
            EXPECT_EQ(c[3], i == 1 ? 77 : 255) << i;
        }
        for (int i = 3; i < 9; ++i)
            EXPECT_EQ(w->items[i]->visible, 0) << i;
        EXPECT_EQ(w->cursorBar->visible, 1);
        EXPECT_FLOAT_EQ(w->cursorBar->time, 2.0f);

        // A cursor beyond the items hides the bar; a hidden list hides the
        // window, and a hide for the window's side keeps it hidden.
        m.cursor = 3;
        m.cursorShown = 0;
        w->draw(m);
        EXPECT_EQ(w->cursorBar->visible, 0);
        m.framesShown = 0;
        w->draw(m);
        EXPECT_EQ(w->frame->visible, 0);
        w->showNodes(0);
        m.framesShown = 1;
        w->draw(m);
        EXPECT_EQ(w->frame->visible, 0);
        w->showNodes(1);
        w->draw(m);
        EXPECT_EQ(w->frame->visible, 1);
    }
}

}  // namespace
