// Frames and condition icons placed by layout slots: the style picks the
// node of "cmn_frame", the slot sizes the frame, the icon scales to its
// slot, and the shared layout cache goes with the last user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFrame.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// `nodes` nodes of one quad each.
std::string widgetSource(const char* name, int nodes)
{
    std::string s = std::string("layout ") + name +
                    "\nkey 0 0 0\npart 0 255 255 255 255 0 0 0\n"
                    "v -10 -10 0 0 0\nv 10 -10 0 0 0\nv -10 10 0 0 0\nv 10 10 0 0 0\n";
    for (int i = 0; i < nodes; ++i)
        s += "node 0 0\nat 0 0\n";
    return s;
}

// A page whose slot 0 is a frame of style 3 (300 x 100) and slot 1 a
// condition icon of 52 x 39.
constexpr const char* kPage =
    "layout page\n"
    "key 0 0 0\n"
    "slot 8 0 0 0 0 300 100 param 3\n"
    "slot 15 0 200 0 0 52 39\n"
    "node 0 0\nat 0 0\n";

class FrameWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
    }
    void TearDown() override
    {
        for (mnOpd* l : layouts)
            mnDataRelease(l);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    mnOpd* load(const std::string& source)
    {
        std::vector<klvtools::MenuLayout> parsed;
        std::string error;
        EXPECT_TRUE(klvtools::menuLayoutParse(source, &parsed, &error)) << error;
        files.push_back(klvtools::menuLayoutFile(parsed.at(0)));
        mnOpd* l = mnDataLoad(parsed.at(0).name.c_str(), files.back().data(), files.back().size());
        EXPECT_NE(l, nullptr);
        layouts.push_back(l);
        return l;
    }
    void unload(mnOpd* l)
    {
        std::erase(layouts, l);
        mnDataRelease(l);
    }

    std::vector<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> layouts;
};

TEST(mnFrameStyles, NodeOfEachStyle)
{
    const std::pair<int, std::uint32_t> table[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6},
                                                   {5, 7}, {6, 9}, {7, 10}, {8, 0}, {-1, 0}};
    for (auto [style, node] : table)
        EXPECT_EQ(mnFrameStyleNode(style), node) << style;
}

TEST_F(FrameWidgets, SlotsBuildSizedFramesAndScaledIcons)
{
    load(widgetSource("cmn_frame", 11));
    load(widgetSource("cmn_condition", 1));
    mnOpd* page = load(kPage);
    mnNode* root = mnNodeCreateNoId(nullptr, page, 0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->widgets[mnWidgetArrayOf(8)].size(), 1u);
    auto* frame = dynamic_cast<mnFrame*>(root->widgets[mnWidgetArrayOf(8)][0]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->style, 3);
    EXPECT_EQ(frame->nodeIndex, 5);
    EXPECT_EQ(frame->id, 0);
    // The slot's size reaches the frame with its placement.
    root->drawn = 1;
    frame->dirty |= 8;
    frame->refreshPlacement();
    EXPECT_FLOAT_EQ(frame->width, 300.0f);
    EXPECT_FLOAT_EQ(frame->height, 100.0f);
    // Without the width flag only the height follows.
    frame->sizeFlags = 2;
    frame->setWidth(120.0f);
    frame->refreshPlacement();
    EXPECT_FLOAT_EQ(frame->width, 120.0f);

    ASSERT_EQ(root->widgets[mnWidgetArrayOf(15)].size(), 1u);
    auto* icon = dynamic_cast<mnCondition*>(root->widgets[mnWidgetArrayOf(15)][0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->scale[0], 2.0f);
    EXPECT_FLOAT_EQ(icon->scale[1], 1.5f);
    EXPECT_FLOAT_EQ(icon->scale[2], 1.0f);
    EXPECT_NE(icon->animFlags & mnAnime::kLocked, 0);
    delete root;
}

TEST_F(FrameWidgets, LastFrameGoneClearsTheCache)
{
    mnOpd* first = load(widgetSource("cmn_frame", 11));
    mnFrame* a = mnFrameCreate(nullptr, 1, 0);
    mnFrame* b = mnFrameCreate(nullptr, 2, 7);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mnFrameLayout(), first);
    EXPECT_EQ(b->nodeIndex, 10);
    delete a;
    EXPECT_EQ(mnFrameLayout(), first);
    delete b;
    EXPECT_EQ(mnFrameLayout(), nullptr);
    // A new "cmn_frame" is found by name for the next frame.
    unload(first);
    mnOpd* second = load(widgetSource("cmn_frame", 11));
    mnFrame* c = mnFrameCreate(nullptr, 3, 3);
    EXPECT_EQ(mnFrameLayout(), second);
    EXPECT_EQ(c->layout, second);
    delete c;
}

TEST_F(FrameWidgets, MissingLayoutsLeaveEmptyWidgets)
{
    mnFrame* f = mnFrameCreate(nullptr, 1, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->setup());
    EXPECT_EQ(f->layout, nullptr);
    delete f;
    mnCondition* c = mnConditionCreate(nullptr, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->setup());
    EXPECT_EQ(mnConditionLayout(), nullptr);
    delete c;
    // An icon without a parent keeps its designed size.
    load(widgetSource("cmn_condition", 1));
    mnCondition* d = mnConditionCreate(nullptr, 4);
    EXPECT_FLOAT_EQ(d->scale[0], 1.0f);
    EXPECT_EQ(mnConditionLayout(), layouts.back());
    delete d;
    EXPECT_EQ(mnConditionLayout(), nullptr);
}

}  // namespace
