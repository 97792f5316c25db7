// Sliders: the value's level colours, the bar's length, the editable
// slider's limit marks and side node, and the slot kind that makes them.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>
#include <string>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSlider.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWidget.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// "cmn_slider" node 0: bar length 200 (slot 0), the bar primitive (slot 1)
// and a number; node 1: the side node with a number and two arrows.
const char* kSource = R"(layout cmn_arrow
version 0x1001
key 0 0 0
part 0 255 255 255 255 0 0 0
v -12 -12 0 0 0
v 12 -12 0 0 0
v -12 12 0 0 0
v 12 12 0 0 0
node 0 0
at 0 0
anim 5 0 0
anim 6 0 0

layout cmn_slider
version 0x1001
font wkm
key 0 0 0
slot 0 0 0 -8 0 200 16
slot 11 0 0 -8 0 0 16 copy 65535
text 0 0 230 -12 0 60 24
key 0 0 0
text 0 0 40 -12 0 60 24
slot 1 0 0 0 0 24 24
slot 1 0 120 0 0 24 24
node 0 0
at 0 0
anim 5 0 0
anim 6 0 0
node 0 0
at 1 0
anim 5 0 0
anim 6 0 0

layout page
version 0x1001
key 0 0 0
slot 6 0 0 0 0 0 0 param 1
slot 6 0 0 40 0 0 0 param 0
slot 6 0 0 80 0 0 0 param 2
node 0 0
at 0 0
)";

// Builds a page whose three slots of kind 6 differ in their parameter: 1 gives the plain slider, 0
// the editable one, 2 none. Both sliders take their parts from the "cmn_slider" layout, so the
// numbers the tests expect can be read off kSource.
class Sliders : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(kSource, &list, &why)) << why;
        for (const klvtools::MenuLayout& l : list) {
            // The bytes stay in the fixture, so the pointer handed to mnDataLoad remains valid
            // until after TearDown has released the entry.
            files.push_back(klvtools::menuLayoutFile(l));
            mnOpd* e = mnDataLoad(l.name.c_str(), files.back().data(), files.back().size());
            ASSERT_NE(e, nullptr) << l.name;
            loaded.push_back(e);
        }
        // Made after the loop because building the page's slots needs the slider and arrow layouts
        // to be loaded already.
        page.reset(mnNodeCreateNoId(nullptr, mnDataFind("page"), 0));
        ASSERT_NE(page, nullptr);
        const auto& made = page->widgets[mnWidgetArrayOf(6)];
        // Parameter 2 makes none, but keeps its place in the array.
        ASSERT_EQ(made.size(), 3u);
        ASSERT_EQ(made[2], nullptr);
        normal = dynamic_cast<mnSliderNormal*>(made[0]);
        edit = dynamic_cast<mnSliderEdit*>(made[1]);
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override
    {
        // Reset by hand: left to the member's own destructor, the page would go after its layouts
        // and managers had been destroyed.
        page.reset();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    // Measures the drawn width as the x distance between corners 0 and 1 of the bar's first unit.
    // The layout gives that primitive width 0, so whatever is measured here was put there by
    // setValue.
    static float barOf(mnNode* n)
    {
        auto* p = dynamic_cast<mnPrim*>(n->widgets[mnWidgetArrayOf(11)].front());
        return p->units.front()->corners[1][0] - p->units.front()->corners[0][0];
    }
    // Returns a pointer into the live unit, so each call after a setValue sees the new colour.
    static const std::uint8_t* barColour(mnNode* n)
    {
        return dynamic_cast<mnPrim*>(n->widgets[mnWidgetArrayOf(11)].front())->units.front()->cornerColours[3];
    }
    static mnTextNode* textOf(mnNode* n) { return dynamic_cast<mnTextNode*>(n->widgets[3].front()); }
    // Index 0 is the lower-limit mark and 1 the upper one, in the order of the two arrow slots of
    // node 1. Needs a slider with a side node; the plain slider has none.
    static mnArrow* mark(mnSliderEdit* s, int i)
    {
        return dynamic_cast<mnArrow*>(s->side->widgets[mnWidgetArrayOf(1)][std::size_t(i)]);
    }
    std::list<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> loaded;
    std::unique_ptr<mnNode> page;
    // Both point at widgets the page made, so they are not deleted here and must not be used once
    // the page is reset.
    mnSliderNormal* normal = nullptr;
    mnSliderEdit* edit = nullptr;
};

TEST_F(Sliders, ValuesTakeTheirLevelColourAndTheirShareOfTheBar)
{
    EXPECT_EQ(normal->barLength, 200.0f);
    EXPECT_EQ(normal->side, nullptr);
    // A plain field: colour and bar follow it at the next setValue, so the maximum is set first
    // each time.
    normal->maximum = 99;
    normal->setValue(94);
    const std::uint8_t orange[4] = {248, 184, 48, 255}, red[4] = {240, 120, 96, 255},
                       white[4] = {248, 248, 248, 255};
    EXPECT_EQ(std::memcmp(barColour(normal), orange, 4), 0);
    EXPECT_FLOAT_EQ(barOf(normal), 200.0f * 94.0f / 99.0f);
    EXPECT_EQ(textOf(normal)->str.text, "94");
    EXPECT_EQ(std::memcmp(textOf(normal)->colour, orange, 4), 0);
    normal->setValue(95);
    EXPECT_EQ(std::memcmp(barColour(normal), red, 4), 0);
    // Up to 8 the small scale: 7 orange, 6 white.
    normal->maximum = 8;
    normal->setValue(7);
    EXPECT_EQ(std::memcmp(barColour(normal), orange, 4), 0);
    normal->setValue(6);
    EXPECT_EQ(std::memcmp(barColour(normal), white, 4), 0);
    // 200 x 6 / 8 = 150.
    EXPECT_FLOAT_EQ(barOf(normal), 150.0f);
    // No range yet: an empty bar.
    normal->maximum = 0;
    normal->setValue(5);
    EXPECT_EQ(barOf(normal), 0.0f);
    // The value colours of the other scales.
    EXPECT_EQ(mnValueColour99(75)[1], 248);
    // One channel is enough to tell the levels apart: green is 120 in red, 184 in orange and 248
    // in white.
    EXPECT_EQ(mnValueColour99(74)[0], 248);
    EXPECT_EQ(mnValueColour2(1)[0], 240);
    // Red 240 together with green 248 fits none of the three colours above, so this scale has a
    // further level.
    EXPECT_EQ(mnValueColour2(1)[1], 248);
    EXPECT_EQ(mnValueColour2(2)[1], 120);
}

TEST_F(Sliders, TheEditableSliderGreysTheMarkAtEachLimit)
{
    ASSERT_NE(edit->side, nullptr);
    EXPECT_EQ(edit->side->inherit, 5);
    EXPECT_EQ(edit->side->visible, 0);  // mode 1 after set-up
    edit->setMode(0);
    EXPECT_EQ(edit->side->visible, 1);
    // The rest of the test runs with the side node hidden; its marks and number follow the value
    // all the same.
    edit->setMode(1);
    EXPECT_EQ(edit->side->visible, 0);
    edit->minimum = 0;
    edit->maximum = 10;
    // Starts away from both limits, so that reaching 10 is a real change for the upper mark.
    edit->setValue(5);
    mnArrow* down = mark(edit, 0);
    mnArrow* up = mark(edit, 1);
    edit->setValue(10);
    EXPECT_EQ(up->state, 1);
    EXPECT_EQ(up->currentAnim, 6);
    EXPECT_EQ(down->state, 0);
    // Cleared by hand so that a restart bit seen afterwards can only come from the repeated
    // setValue(10).
    up->animFlags = 0;
    edit->setValue(10);
    EXPECT_EQ(up->animFlags & mnAnime::kRestart, 0);  // nothing plays again
    edit->setValue(9);
    EXPECT_EQ(up->state, 0);
    EXPECT_EQ(up->currentAnim, 5);
    EXPECT_EQ(down->state, 0);
    // Jumps from 9 straight to the minimum: the lower mark greys from the value itself, not from a
    // single step down.
    edit->setValue(0);
    EXPECT_EQ(down->state, 1);
    EXPECT_EQ(down->currentAnim, 6);
    // The side node repeats the number in the same colour.
    EXPECT_EQ(textOf(edit->side)->str.text, "0");
    EXPECT_EQ(textOf(edit)->str.text, "0");
    EXPECT_EQ(mnSliderCreate(page.get(), 2, 9), nullptr);
}

}  // namespace
