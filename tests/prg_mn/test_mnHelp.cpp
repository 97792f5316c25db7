// The help window: scrolling a long text line by line within its ends,
// and the answers of the plain and the confirming window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHelp.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

std::set<std::pair<std::int32_t, std::int32_t>> gDown;  // (mode, button)
bool scripted(std::int32_t mode, std::int32_t, std::int32_t button) { return gDown.count({mode, button}) != 0; }
// Scrolling is driven with mode 0 and the window's answers with mode 1, so a pair filed under the
// wrong mode would match no query.
constexpr std::int32_t kRepeat = 0, kPress = 1;
constexpr std::int32_t kButtonUp = 0, kButtonDown = 1, kButtonDecide = 8, kButtonCancel = 9, kButtonHelp = 16;

// The text box is 100 pixels wide and 40 high.
const char* const kHelpLayout =
    "layout cmn_help\n"
    "font wkm\n"
    "key 0 0 0\n"
    "key 0 0 0\n"
    "key 0 0 0\n"
    "slot 9 0 0 0 0 0 0\n"
    "slot 0 0 0 0 0 100 40 grid 1 1\n"
    "key 0 0 0\n"
    "text 0 0 0 0 0 100 40\n"
    "node 0 0\nat 0 0\nchild 1 65535\n"
    "node 2 0\nat 1 0\nchild 2 65535\n"
    "node 3 0\nat 2 0\nchild 3 1\n"
    "node 4 0\nat 3 0\n";

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDown.clear();
        mnPadSetTestStandIn(&scripted);
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
        // Font 0: every printable code 10 pixels wide.
        klvtools::MenuFont f = klvtools::menuGeneratedFont(10, false);
        for (auto& g : f.glyphs)
            g.advance = 10;
        // The font, string unit and layout bytes are fixture members, so they stay valid until
        // TearDown has destroyed the managers that were given them.
        fontBytes = klvtools::menuFontFile(f);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        auto* fd = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(fd->bind(fontBytes.data(), fontBytes.size()));
        fd->refCount = 1;
        fonts->slots[0].font = fd;
        // Twelve four-letter words: two to a line of the 100-pixel box.
        unit = klvtools::menuStringUnit(
            9, {{1, "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll"}, {2, "short"}});
        ASSERT_NE(mnStrUnitLoad(unit.data(), "unit9.str", unit.size()), nullptr);
        std::vector<klvtools::MenuLayout> parsed;
        std::string error;
        ASSERT_TRUE(klvtools::menuLayoutParse(kHelpLayout, &parsed, &error)) << error;
        file = klvtools::menuLayoutFile(parsed.at(0));
        layout = mnDataLoad("cmn_help", file.data(), file.size());
        ASSERT_NE(layout, nullptr);
    }
    void TearDown() override
    {
        mnFooterDestroy();
        mnDataRelease(layout);
        mnStrDataUnitManagerDestroy();
        mnFontDataManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnSoundDelete();
        mnPadSetTestStandIn(nullptr);
    }
    // Holds exactly one button for a single poll and then lets go, so each call counts as one
    // step. The result is the window's answer, 0 when it has none.
    static std::int32_t press(mnHelp* h, std::int32_t mode, std::int32_t button)
    {
        gDown = {{mode, button}};
        const std::int32_t r = h->pollResult();
        gDown.clear();
        return r;
    }
    std::vector<std::uint8_t> fontBytes, unit, file;
    mnOpd* layout = nullptr;
};

TEST_F(Help, ALongTextScrollsLineByLineWithinItsEnds)
{
    std::unique_ptr<mnHelp> h(mnHelpCreate(0));
    // The upper half of the id is the string unit (9), the lower half the string in it (1).
    h->setText(0x00090001);
    mnHelpControl* c = h->controller;
    ASSERT_NE(c, nullptr);
    ASSERT_NE(h->content, nullptr);
    // A word is 40 pixels and a space 10: two words take 90, a third would need 140. Twelve words
    // therefore make six lines.
    EXPECT_EQ(c->totalLines, 6);
    ASSERT_GT(c->linePitch, 0.0f);
    // Guarantees that last is at least 1, so the loop really scrolls and the closing step up has a
    // line to return to.
    ASSERT_LT(c->visibleLines, c->totalLines);
    const std::int32_t last = c->totalLines - c->visibleLines;

    // Up at the first line does nothing.
    EXPECT_EQ(press(h.get(), kRepeat, kButtonUp), 0);
    EXPECT_EQ(c->top, 0);
    EXPECT_EQ(h->content->offset[1], 0.0f);
    // Each step down moves the text up by a line pitch and 6.
    for (std::int32_t step = 1; step <= last + 2; ++step) {
        press(h.get(), kRepeat, kButtonDown);
        // The loop presses twice more than there are steps. If two of the six lines were visible,
        // last would be 4, and presses 5 and 6 must change neither the top line nor the offset.
        const std::int32_t expected = std::min(step, last);
        EXPECT_EQ(c->top, expected) << step;
        EXPECT_FLOAT_EQ(h->content->offset[1], -(c->linePitch + 6.0f) * float(expected)) << step;
    }
    // A single step up leaves the end at once, which shows that the surplus presses were not
    // counted.
    press(h.get(), kRepeat, kButtonUp);
    EXPECT_EQ(c->top, last - 1);
}

TEST_F(Help, AShortTextDoesNotScroll)
{
    std::unique_ptr<mnHelp> h(mnHelpCreate(0));
    h->setText(0x00090002);
    mnHelpControl* c = h->controller;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->totalLines, 1);
    // Down is the press that matters here, since up at the first line would not move a long text
    // either.
    press(h.get(), kRepeat, kButtonDown);
    EXPECT_EQ(c->top, 0);
    EXPECT_EQ(h->content->offset[1], 0.0f);
}

TEST_F(Help, PlainAndConfirmingWindowsAnswer)
{
    struct Case {
        const char* what;
        std::uint8_t flags;
        std::int32_t button, answer;
    } cases[] = {
        {"plain: decide", 0, kButtonDecide, 2},
        {"plain: cancel", 0, kButtonCancel, 2},
        {"plain: help button", 0, kButtonHelp, 2},
        {"confirming: decide", 1, kButtonDecide, 1},
        {"confirming: cancel", 1, kButtonCancel, 2},
        {"confirming: help button ignored", 1, kButtonHelp, 0},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps one answer from affecting the next.
        std::unique_ptr<mnHelp> h(mnHelpCreate(0));
        h->helpFlags = c.flags;
        h->setText(0x00090002);
        EXPECT_EQ(press(h.get(), kPress, c.button), c.answer) << c.what;
    }
}

}  // namespace
