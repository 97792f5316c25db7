// The menu header: pushes and pops pair up (bar visibility included), the
// ninth level is refused, and a chain too wide for the bar folds its
// middle levels into stubs spaced by the level pitch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnTextNode.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// Bar (node 0, animations 0 and 3) with the strip (node 1, the first title)
// at its slot 0; a level (node 2, animations 5 and 6) whose child node 3
// holds the title (animations 9 and 10), a 40-pixel slot 0 and a text box
// of `limit` pixels.
std::string headerSource(int limit)
{
    return "layout cmn_header\n"
           "font wkm\n"
           "key 0 0 0\n"
           "slot 0 0 -600 -340 0 1100 32\n"
           "key 0 0 0\n"
           "text 0 0 0 -12 0 400 24\n"
           "key 0 0 0\n"
           "slot 0 0 0 0 0 24 24\n"
           "key 0 0 0\n"
           "slot 0 0 0 0 0 40 24\n"
           "text 0 0 24 -12 0 " + std::to_string(limit) + " 24\n"
           "node 0 0\nat 0 0\nat 0 10\nanim 0 0 10\nanim 3 0 10 reverse\nchild 1 0\n"
           "node 0 0\nat 1 0\n"
           "node 0 0\nat 2 0\nat 2 8\nanim 5 0 8\nanim 6 0 8 reverse\nchild 3 0\n"
           "node 0 0\nat 3 0\nat 3 8\nanim 9 0 0\nanim 10 8 8\n";
}

class Header : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        // Font 0: every printable code 10 pixels wide.
        klvtools::MenuFont f = klvtools::menuGeneratedFont(10, false);
        for (auto& g : f.glyphs)
            g.advance = 10;
        fontBytes = klvtools::menuFontFile(f);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        auto* fd = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(fd->bind(fontBytes.data(), fontBytes.size()));
        fd->refCount = 1;
        fonts->slots[0].font = fd;
    }
    void TearDown() override
    {
        mnHeaderDelete();
        if (layout != nullptr)
            mnDataRelease(layout);
        mnFontDataManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    mnHeader* make(int limit)
    {
        std::vector<klvtools::MenuLayout> parsed;
        std::string error;
        EXPECT_TRUE(klvtools::menuLayoutParse(headerSource(limit), &parsed, &error)) << error;
        file = klvtools::menuLayoutFile(parsed.at(0));
        layout = mnDataLoad("cmn_header", file.data(), file.size());
        EXPECT_NE(layout, nullptr);
        mnHeader* h = mnHeaderGet();
        EXPECT_NE(h, nullptr);
        return h;
    }
    static std::uint8_t titleAnim(const mnHeader* h, int level)
    {
        return h->levels[level - 1]->childNodes.at(0)->currentAnim;
    }

    std::vector<std::uint8_t> fontBytes;
    std::vector<std::uint8_t> file;
    mnOpd* layout = nullptr;
};

TEST_F(Header, BuiltFromTheSharedLayout)
{
    mnHeader* h = make(1000);
    ASSERT_NE(h->root, nullptr);
    EXPECT_FLOAT_EQ(h->widthLimit, 1000.0f);
    EXPECT_FLOAT_EQ(h->levelPitch, 40.0f);
    for (mnNode* level : h->levels) {
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->parent, h->root->childNodes.at(0));
    }
    EXPECT_NE(h->titleText(0), nullptr);
    EXPECT_NE(h->titleText(7), nullptr);
    EXPECT_EQ(h->titleText(8), nullptr);
    EXPECT_EQ(h->shown, 0);
    EXPECT_EQ(h->depth, 0);
}

TEST_F(Header, PushesAndPopsPairUp)
{
    mnHeader* h = make(1000);
    EXPECT_FALSE(h->popCommand());
    // The first title shows the bar; its pop hides it again.
    ASSERT_TRUE(h->pushTitle("MENU"));
    EXPECT_EQ(h->shown, 1);
    EXPECT_EQ(h->root->currentAnim, 0);
    EXPECT_EQ(h->depth, 1);
    EXPECT_EQ(h->undo.back(), 0x500);
    EXPECT_EQ(h->titleText(0)->str.text, "MENU");
    ASSERT_TRUE(h->popCommand());
    EXPECT_EQ(h->shown, 0);
    EXPECT_EQ(h->root->currentAnim, 3);
    EXPECT_EQ(h->depth, 0);
    EXPECT_TRUE(h->undo.empty());

    // Push, push, pop: level 1 disappears and one title is left.
    h->pushTitle("MENU");
    h->pushTitle("SOUND");
    EXPECT_EQ(h->undo.back(), 0x101);
    EXPECT_EQ(h->levels[0]->currentAnim, 5);
    EXPECT_EQ(h->titleText(1)->str.text, "SOUND");
    h->popCommand();
    EXPECT_EQ(h->levels[0]->currentAnim, 6);
    EXPECT_EQ(h->depth, 1);
    EXPECT_EQ(h->shown, 1);

    // Hiding while shown, then the pop: shown again, depth unchanged.
    ASSERT_TRUE(h->pushTitleId(-1));
    EXPECT_EQ(h->undo.back(), 0x201);
    EXPECT_EQ(h->shown, 0);
    EXPECT_EQ(h->root->currentAnim, 3);
    h->popCommand();
    EXPECT_EQ(h->shown, 1);
    EXPECT_EQ(h->depth, 1);
    // A hide while hidden only counts: its pop leaves the bar hidden.
    h->hide(nullptr);
    h->hide(nullptr);
    EXPECT_EQ(h->undo.back(), 0x001);
    h->popCommand();
    EXPECT_EQ(h->shown, 0);
    h->popCommand();
    EXPECT_EQ(h->shown, 1);
    EXPECT_EQ(h->depth, 1);
}

TEST_F(Header, CommandsAreUndoneNewestFirst)
{
    mnHeader* h = make(1000);
    h->pushTitle("A");  // 0x500: shows the bar
    h->hide(nullptr);   // 0x201
    h->pushTitle("B");  // 0x501: shows it again, level 1
    EXPECT_EQ(h->shown, 1);
    EXPECT_EQ(h->depth, 2);
    h->popCommand();
    EXPECT_EQ(h->shown, 0);
    EXPECT_EQ(h->depth, 1);
    EXPECT_EQ(h->levels[0]->currentAnim, 6);
    h->popCommand();
    EXPECT_EQ(h->shown, 1);
    EXPECT_EQ(h->depth, 1);
    h->popCommand();
    EXPECT_EQ(h->shown, 0);
    EXPECT_EQ(h->depth, 0);
    EXPECT_FALSE(h->popCommand());
}

TEST_F(Header, NinthTitleIsRefused)
{
    mnHeader* h = make(2000);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(h->pushTitle("T")) << i;
    EXPECT_FALSE(h->pushTitle("T"));
    EXPECT_EQ(h->depth, 8);
    EXPECT_EQ(h->undo.size(), 8u);
    // Titles 10 pixels wide, pitch 40: level n at 10 + 50 (n - 1).
    EXPECT_FLOAT_EQ(h->levels[6]->offset[0], 310.0f);
}

TEST_F(Header, WideChainsFoldTheMiddleLevels)
{
    // Widths 40, 100, 200 with pitch 40: levels at 40 and 180, ending at
    // 420, inside a 1000-pixel bar.
    {
        mnHeader* h = make(1000);
        h->pushTitle("AAAA");
        h->pushTitle("BBBBBBBBBB");
        h->pushTitle(std::string(20, 'C').c_str());
        EXPECT_FLOAT_EQ(h->levels[0]->offset[0], 40.0f);
        EXPECT_FLOAT_EQ(h->levels[1]->offset[0], 180.0f);
        EXPECT_EQ(titleAnim(h, 1), 9);
        EXPECT_EQ(titleAnim(h, 2), 9);
        mnHeaderDelete();
        mnDataRelease(layout);
        layout = nullptr;
    }
    // The same chain in a 300-pixel bar: level 1 a stub at 40, the last
    // level full at 40 + 40.
    mnHeader* h = make(300);
    h->pushTitle("AAAA");
    h->pushTitle("BBBBBBBBBB");
    h->pushTitle(std::string(20, 'C').c_str());
    EXPECT_FLOAT_EQ(h->levels[0]->offset[0], 40.0f);
    EXPECT_FLOAT_EQ(h->levels[1]->offset[0], 80.0f);
    EXPECT_EQ(titleAnim(h, 1), 10);
    EXPECT_EQ(titleAnim(h, 2), 9);
    EXPECT_NE(h->levels[1]->dirty & 1, 0);
    // One more level (50 wide, ending at 510): stubs at 40 and 80, the
    // last at 120.
    h->pushTitle("DDDDD");
    EXPECT_FLOAT_EQ(h->levels[1]->offset[0], 80.0f);
    EXPECT_FLOAT_EQ(h->levels[2]->offset[0], 120.0f);
    EXPECT_EQ(titleAnim(h, 2), 10);
    EXPECT_EQ(titleAnim(h, 3), 9);
    // Back to two levels: they fit again at their natural places.
    h->popCommand();
    h->popCommand();
    EXPECT_FLOAT_EQ(h->levels[0]->offset[0], 40.0f);
    EXPECT_EQ(titleAnim(h, 1), 9);
}

}  // namespace
