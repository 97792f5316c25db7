// The footer's lines and their 864-pixel fit, and the blind's animations
// chosen by the command before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/mn/mnBlind.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// Footer: root node 0 with line node 1 (a glyph text of "AB", 20 pixels,
// and the help text; its poses 5, 6 and 7 end on frames 5, 6 and 7); the blind: one node with animations 5 to 10.
const char* const kSource =
    "layout cmn_footer\n"
    "font wkm\n"
    "key 0 0 0\n"
    "key 0 80 0\n"
    "key 0 0 0\n"
    "text 0 0x00090001 0 0 0 40 24\n"
    "text 0 0 40 0 0 600 24\n"
    "node 0 0\nat 0 0\nat 1 10\nanim 8 0 10\nanim 9 0 10 reverse\nchild 1 65535\n"
    "node 0 0\nat 2 0\nat 2 10\nanim 5 0 5\nanim 6 0 6\nanim 7 0 7\n"
    "\n"
    "layout cmn_black\n"
    "font wkm\n"
    "key 0 0 0\nkey 0 0 0\nkey 0 0 0\n"
    "node 0 0\nat 0 0\nat 1 10\nat 2 20\nat 0 30\nat 2 40\n"
    "anim 5 0 10\nanim 6 10 20\nanim 7 10 20 reverse\nanim 8 0 10 reverse\nanim 9 30 40\nanim 10 30 40 reverse\n";

// Sets up what the footer and the blind are made from: the managers, a font with known widths, a
// string unit and the two layouts of kSource. The layouts must be loaded before mnFooterGet and
// mnBlindGet are called.
class FooterAndBlind : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
        // Font 0: every printable code 10 pixels wide.
        klvtools::MenuFont f = klvtools::menuGeneratedFont(10, false);
        // With this advance a text is ten times its length in pixels, which the expected positions
        // in the tests are worked out from.
        for (auto& g : f.glyphs)
            g.advance = 10;
        fontBytes = klvtools::menuFontFile(f);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        auto* fd = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(fd->bind(fontBytes.data(), fontBytes.size()));
        fd->refCount = 1;
        fonts->slots[0].font = fd;
        unit = klvtools::menuStringUnit(9, {{1, "AB"}, {2, std::string(10, 'x')}, {3, std::string(40, 'y')},
                                            {4, std::string(20, 'z')}});
        ASSERT_NE(mnStrUnitLoad(unit.data(), "unit9.str", unit.size()), nullptr);
        std::vector<klvtools::MenuLayout> parsed;
        std::string error;
        ASSERT_TRUE(klvtools::menuLayoutParse(kSource, &parsed, &error)) << error;
        for (const klvtools::MenuLayout& l : parsed) {
            // The bytes stay in members so that they last as long as the loaded layouts. Growing
            // the outer vector moves the inner ones but not the bytes they own, so pointers given
            // to mnDataLoad stay valid.
            files.push_back(klvtools::menuLayoutFile(l));
            mnOpd* e = mnDataLoad(l.name.c_str(), files.back().data(), files.back().size());
            ASSERT_NE(e, nullptr);
            layouts.push_back(e);
        }
    }
    void TearDown() override
    {
        // The footer and the blind go before the layouts they were made from, and the layouts
        // before their manager.
        mnFooterDestroy();
        mnBlindDestroy();
        for (mnOpd* l : layouts)
            mnDataRelease(l);
        mnStrDataUnitManagerDestroy();
        mnFontDataManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }

    std::vector<std::uint8_t> fontBytes, unit;
    std::vector<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> layouts;
};

// The high half of a text id is the string unit, 9, and the low half the string's number in it.
// The texts are 100, 400 and 200 pixels wide.
constexpr std::int32_t kTen = 0x00090002, kForty = 0x00090003, kTwenty = 0x00090004;

TEST_F(FooterAndBlind, FooterLinesThatFitKeepTheirScale)
{
    mnFooter* f = mnFooterGet();
    ASSERT_NE(f, nullptr);
    for (mnNode* n : f->lineNodes) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->visible, 0);
    }
    EXPECT_EQ(f->lineNodes[0], f->root->childNodes.at(0));
    // Lines 0, 3 and 14; each a 20-pixel glyph plus 24 and its text.
    mnFooterSetLine(kTen, f, 0);
    mnFooterSetLine(kTwenty, f, 3);
    mnFooterSetLine(kTen, f, 14);
    // Setting a line shows its node and picks its pose at once, but leaves x and width to the
    // layout pass, which the root's tick hooks run.
    EXPECT_TRUE(f->dirty);
    EXPECT_EQ(f->lines[3].node->visible, 1);
    EXPECT_EQ(f->lines[3].node->time, 5.0f);
    EXPECT_EQ(f->lines[14].node->time, 7.0f);
    mnRootPeek()->tickHooks();
    EXPECT_FALSE(f->dirty);
    EXPECT_FLOAT_EQ(f->textScale, 1.0f);
    struct Case {
        int line;
        float x, width;
    } cases[] = {{0, 0.0f, 144.0f}, {3, 152.0f, 244.0f}, {14, 404.0f, 144.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(f->lines[c.line].x, c.x) << c.line;
        EXPECT_FLOAT_EQ(f->lines[c.line].width, c.width) << c.line;
        EXPECT_FLOAT_EQ(f->lines[c.line].node->offset[0], c.x) << c.line;
    }

    // Set again with another text: the same node, the new text.
    mnNode* before = f->lines[3].node;
    mnFooterSetLine(kTen, f, 3);
    EXPECT_EQ(f->lines[3].node, before);
    f->layoutPass();
    EXPECT_FLOAT_EQ(f->lines[3].width, 144.0f);
    // The shorter text pulls the next line left: 152 + 144 + 8 = 304.
    EXPECT_FLOAT_EQ(f->lines[14].x, 304.0f);

    std::int32_t ids[16];
    mnFooterGetLines(f, ids);
    EXPECT_EQ(ids[0], kTen);
    EXPECT_EQ(ids[1], -1);
    EXPECT_EQ(ids[14], kTen);
    ids[0] = -1;
    ids[5] = kForty;
    mnFooterSetLines(f, ids);
    EXPECT_EQ(f->lines[0].node, nullptr);
    EXPECT_EQ(f->lineNodes[0]->visible, 0);
    EXPECT_EQ(f->lines[5].node->time, 5.0f);
    EXPECT_EQ(f->lines[5].textId, kForty);
    mnFooterClearAll(f);
    mnFooterGetLines(f, ids);
    for (std::int32_t id : ids)
        EXPECT_EQ(id, -1);
}

TEST_F(FooterAndBlind, SixteenLongLinesAreScaledDownTogether)
{
    mnFooter* f = mnFooterGet();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 16; ++i)
        mnFooterSetLine(kForty, f, i);
    EXPECT_EQ(f->lines[7].node->time, 6.0f);
    f->layoutPass();
    // Texts 16 x 400, fixed parts 16 x 44, gaps 15 x 8: 7224 pixels, 6360
    // too many: the texts keep (6400 - 6360) / 6400 of their width.
    EXPECT_FLOAT_EQ(f->textScale, 40.0f / 6400.0f);
    for (int i = 0; i < 16; ++i) {
        // A text shrinks to 400 x 40 / 6400 = 2.5 pixels. With 44 fixed and a gap of 8 the lines
        // stand 54.5 apart; the last starts at 817.5 and is 46.5 wide.
        EXPECT_FLOAT_EQ(f->lines[i].textWidth, 2.5f) << i;
        EXPECT_FLOAT_EQ(f->lines[i].x, 54.5f * float(i)) << i;
    }
    EXPECT_FLOAT_EQ(f->lines[15].x + f->lines[15].width, 864.0f);
}

TEST_F(FooterAndBlind, TheBlindAnimatesByThePreviousCommand)
{
    mnBlind* b = mnBlindGet();
    ASSERT_NE(b, nullptr);
    // The queue starts with a command 0, which the first request is compared with.
    ASSERT_EQ(b->queue, std::vector<std::int32_t>{0});
    const std::uint8_t none = b->cover->currentAnim;
    // The steps share one queue, so their order matters. The previous and the new command together
    // pick the animation: 0 to 1 plays 5, 1 to 2 plays 6, 2 to 1 plays 7. The dim level is 1 while
    // command 2 is current and 0 otherwise.
    struct Step {
        const char* what;
        int command;  // -1 pop
        std::uint8_t anim;
        float level;
        std::size_t queued;
    } steps[] = {
        {"pop the only command", -1, none, 0.0f, 1},
        {"0 after 0", 0, none, 0.0f, 2},
        {"2 after 0", 2, 9, 1.0f, 3},
        {"1 after 2", 1, 7, 0.0f, 4},
        {"pop: 2 after 1", -1, 6, 1.0f, 3},
        {"0 after 2", 0, 10, 0.0f, 4},
        {"1 after 0", 1, 5, 0.0f, 5},
        {"0 after 1", 0, 8, 0.0f, 6},
        {"pop: 1 after 0", -1, 5, 0.0f, 5},
        {"2 after 1", 2, 6, 1.0f, 6},
        {"pop: 1 after 2", -1, 7, 0.0f, 5},
        {"an unknown command", 3, 7, 0.0f, 5},
    };
    for (const Step& s : steps) {
        // A pop animates from the removed command to the one below it: with 0 0 2 1 queued it
        // drops 1 and plays 6, as for 2 after 1.
        if (s.command < 0)
            mnBlindPop(b);
        else
            mnBlindRequest(b, s.command);
        EXPECT_EQ(b->cover->currentAnim, s.anim) << s.what;
        EXPECT_EQ(mnScreenDim().level, s.level) << s.what;
        EXPECT_EQ(b->queue.size(), s.queued) << s.what;
    }
}

TEST_F(FooterAndBlind, WithoutTheirLayoutsThereIsNoFooterAndNoBlind)
{
    for (mnOpd* l : layouts)
        mnDataRelease(l);
    // Emptying the list keeps TearDown from releasing the layouts a second time.
    layouts.clear();
    EXPECT_EQ(mnFooterGet(), nullptr);
    EXPECT_EQ(mnBlindGet(), nullptr);
}

}  // namespace
