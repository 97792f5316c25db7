// Pull-down lists built from the default data set's "cmn_pulldown": the
// vertical list's height rule and overflow lift, its disabled state and its
// commit; the two selectors' wrap, arrows, widths and number texts; slot
// kind 10; a missing layout; and the page controller opening, stepping,
// accepting and cancelling a pull-down from scripted pads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/klvTestDefaultData.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFlex.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"
#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds pull-downs from the shipped widget layouts and a small page written as text, then works
// them directly and through a page controller. The fixture loads the layouts and a string unit,
// and owns the objects a test hands to keep(). For the controller tests, each frame replaces the
// set of buttons that are down and runs one update, which routes them to the page or to the open
// pull-down. The cursor is where the user stands and current is the accepted entry; the two meet
// on commit, on cancel and on setCurrent().
std::set<std::pair<std::int32_t, std::int32_t>> gDown;
// The pad port is ignored. Nothing is remembered between frames, so a held direction is written as
// its repeat pair alone and a fresh press as the repeat and press pairs together.
bool scripted(std::int32_t mode, std::int32_t, std::int32_t button) { return gDown.count({mode, button}) != 0; }
constexpr std::int32_t kRepeat = 0, kPress = 1;
constexpr std::int32_t kButtonUp = 0, kButtonDown = 1, kButtonLeft = 2, kButtonRight = 3, kButtonDecide = 8,
                       kButtonCancel = 9;

// A page: group node 0 holding list node 1 with five items of node 2 (each
// with a text selector); node 3 a holder whose slots make pull-downs of parameters 0, 1, 2 and 7.
const char* kPage = R"(layout page
version 0x1001
key 0 0 0
key 0 0 0
slot 4 0 0 0 0 400 40 param 0 copy 1
slot 0 0 0 0 0 400 40 grid 1 5
key 0 0 0
slot 10 0 200 0 0 180 40 param 1
key 0 0 0
slot 10 0 0 0 0 300 44 param 0
slot 10 0 0 60 0 200 44 param 1
slot 10 0 0 120 0 200 44 param 2
slot 10 0 0 180 0 200 44 param 7
node 2 0
at 0 0
child 1 65535
node 3 0
at 1 0
child 2 1
node 4 0
at 2 0
node 0 0
at 3 0
)";

std::string text(const mnTextNode* t) { return t != nullptr ? t->str.text : std::string("<none>"); }

mnTextNode* firstText(const mnNode* n)
{
    return n != nullptr && !n->widgets[3].empty() ? dynamic_cast<mnTextNode*>(n->widgets[3][0]) : nullptr;
}

// Both branches of the conditional give a temporary vector, which the reference keeps alive to the
// end of the function; just the pointer inside it is handed out.
mnFlex* firstFrame(const mnNode* n)
{
    const auto& frames = n != nullptr ? n->widgets[0] : std::vector<mnObject*>{};
    return frames.empty() ? nullptr : dynamic_cast<mnFlex*>(frames[0]);
}

// Index 0 is the left arrow and 1 the right. The node itself is not checked, so it must exist.
mnArrow* arrow(const mnNode* n, std::size_t i)
{
    const auto& arrows = n->widgets[mnWidgetArrayOf(1)];
    return i < arrows.size() ? dynamic_cast<mnArrow*>(arrows[i]) : nullptr;
}

class PullDowns : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDown.clear();
        mnPadSetTestStandIn(&scripted);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
        // The height of 720 fixes the bottom limit that the lifted-list test works with.
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        // The shared widget layouts as the data set ships them.
        for (sysFileId id : {sysFileIdMenuStage2LayoutsA, sysFileIdMenuStage2LayoutsB}) {
            const Bytes block = klvtest::defaultFile(id);
            ASSERT_FALSE(block.empty());
            ASSERT_TRUE(mnPackageEntries(block.data(), block.size(),
                                         [&](const char* name, const std::uint8_t* d, std::size_t n) {
                                             mnOpd* e = mnDataLoad(name, d, n);
                                             if (e != nullptr)
                                                 loaded.push_back(e);
                                             return e != nullptr;
                                         }));
        }
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        // The text is parsed and written out again as a binary layout file, so the page goes
        // through the same loader as shipped data. On a parse error, why carries the reason into
        // the failure message.
        ASSERT_TRUE(klvtools::menuLayoutParse(kPage, &list, &why)) << why;
        pageFile = klvtools::menuLayoutFile(list.at(0));
        mnOpd* page = mnDataLoad("page", pageFile.data(), pageFile.size());
        ASSERT_NE(page, nullptr);
        loaded.push_back(page);
        // A text id carries the unit in its upper 16 bits and the string in its lower 16:
        // 0x00090003 is string 3 of unit 9, "Auto". The bytes are kept in a member, so they last
        // through teardown.
        unit = klvtools::menuStringUnit(9, {{1, "Off"}, {2, "On"}, {3, "Auto"}, {4, "Zero"}});
        ASSERT_NE(mnStrUnitLoad(unit.data(), "unit9.str", unit.size()), nullptr);
    }
    void TearDown() override
    {
        // The objects go first, because they were built from the layouts released next and hang on
        // the managers destroyed after that.
        nodes.clear();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnStrDataUnitManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnSoundDelete();
        mnPadSetTestStandIn(nullptr);
    }
    template <class T>
    T* keep(T* n)
    {
        // Takes ownership and returns the same pointer. A test must not delete an object it has
        // passed here.
        nodes.emplace_back(n);
        return n;
    }
    std::vector<mnOpd*> loaded;
    Bytes pageFile, unit;
    std::vector<std::unique_ptr<mnObject>> nodes;
};

TEST_F(PullDowns, TheVerticalListGrowsByRowsAndTakesTheCommittedRowIntoItsHead)
{
    mnPullDownV* v = keep(mnPullDownVCreate(nullptr, 0xFFFF));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->head, nullptr);
    ASSERT_NE(v->list, nullptr);
    // The list has 20 row items however many entries it is given, which is why 25 entries are cut
    // to 20 below.
    ASSERT_EQ(v->list->items.size(), 20u);
    EXPECT_FLOAT_EQ(v->rowPitch, 30.0f);
    EXPECT_EQ(v->closed, 1);
    EXPECT_EQ(v->list->visible, 0);
    auto* frame = dynamic_cast<mnFlex*>(v->listFrame());
    ASSERT_NE(frame, nullptr);
    // (n - 1) x 30 + 44, never below the frame's own minimum.
    const float minimum = frame->bottom + frame->top;
    const char* names[25] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
    for (std::int32_t i = 5; i < 25; ++i)
        names[i] = "more";
    // Five rows give 4 x 30 + 44 = 164, and 25 are cut to 20, giving 19 x 30 + 44 = 614. No rows
    // give -30 + 44 = 14, which the frame's minimum can raise.
    const struct {
        std::int32_t n, count;
        float height;
    } kCases[] = {{5, 5, 164.0f}, {1, 1, 44.0f}, {25, 20, 614.0f}, {0, 0, std::max(14.0f, minimum)}};
    for (const auto& c : kCases) {
        v->setEntryStrings(names, c.n);
        EXPECT_EQ(v->entryCount, c.count) << c.n;
        EXPECT_FLOAT_EQ(frame->height, std::max(c.height, minimum)) << c.n;
    }
    // No entries: moving does nothing.
    v->moveCursor(1);
    EXPECT_EQ(v->cursorRow(), 0);

    v->setEntryStrings(names, 5);
    // Setting the entries shows the current one in the head at once, without a commit.
    EXPECT_EQ(text(firstText(v->head)), "Alpha");
    v->moveCursor(1);
    v->moveCursor(1);
    EXPECT_EQ(v->cursorRow(), 2);
    EXPECT_EQ(v->current, 0);  // moving is not committing
    const std::uint8_t red[4] = {255, 0, 0, 255};
    v->setEntryColor(2, red);
    // Unit 9 has "Auto" under this id, yet the head shows "Gamma" after the commit: the row's
    // string, id and colour are copied as they stand, and the string is not looked up again from
    // the id.
    v->rowText(2)->record.textId = 0x00090003;
    v->commit();
    EXPECT_EQ(v->current, 2);
    mnTextNode* head = firstText(v->head);
    EXPECT_EQ(text(head), "Gamma");
    EXPECT_EQ(head->record.textId, 0x00090003u);
    EXPECT_EQ(head->colour[0], 255);
    EXPECT_EQ(head->colour[1], 0);
    // The list wraps: up from the first row is the last.
    v->setCurrent(0);
    // setCurrent(0) also brought the cursor back from row 2 to row 0; otherwise this step up would
    // end on row 1.
    v->moveCursor(-1);
    EXPECT_EQ(v->cursorRow(), 4);
    // Rows outside the entries are refused.
    v->setCurrent(7);
    EXPECT_EQ(v->current, 0);
    // Texts by id, a missing unit showing "No String".
    const std::uint32_t ids[3] = {0x00090001, 0x00090002, 0x00420001};
    // The third id names unit 0x42, which is not loaded, so its row shows the fallback text while
    // the others resolve.
    v->setEntryIds(ids, 3);
    EXPECT_EQ(text(v->rowText(0)), "Off");
    EXPECT_EQ(text(v->rowText(2)), "No String");
    v->setEntryText(1, 0x00090004, 0, 1);
    EXPECT_EQ(text(v->rowText(1)), "Zero");
    EXPECT_EQ(v->rowText(1)->record.textId, 0x00090004u);
}

TEST_F(PullDowns, AnOpenedListIsLiftedByWholeRowsAboveTheBottomMargin)
{
    mnPullDownV* v = keep(mnPullDownVCreate(nullptr, 0xFFFF));
    ASSERT_NE(v->list, nullptr);
    const char* names[5] = {"a", "b", "c", "d", "e"};
    v->setEntryStrings(names, 5);  // a frame of 164
    // The bottom limit is 720 / 2 - 81 = 279; bottom = y + 164.
    const struct {
        // At 115 the bottom is 115 + 164 = 279 and just fits. At 116 it is one over, which costs a
        // whole row of 30. At 200 it is 85 over, so three rows; at 250 it is 135 over, so five.
        float y, lift;
    } kCases[] = {{-200.0f, 0.0f}, {115.0f, 0.0f}, {116.0f, -30.0f}, {200.0f, -90.0f}, {250.0f, -150.0f}};
    for (const auto& c : kCases) {
        v->setClosed(1);
        // The offset starts at -60 although the first case expects 0: opening works the lift out
        // afresh and does not add to an earlier one. The position is set while the list is closed,
        // since opening is what reads it.
        v->list->setOffset(0.0f, -60.0f, 0.0f, 0.0f);
        v->position[1] = c.y;
        v->setClosed(0);
        EXPECT_EQ(v->closed, 0);
        EXPECT_EQ(v->list->visible, 1);
        EXPECT_FLOAT_EQ(v->list->offset[1], c.lift) << c.y;
    }
}

TEST_F(PullDowns, DisablingClosesAndRefusesToClose)
{
    mnPullDownV* v = keep(mnPullDownVCreate(nullptr, 0xFFFF));
    mnPullDownH* h = keep(mnPullDownHCreate(nullptr, 0xFFFF));
    // Both kinds are driven through the base class, but each keeps its own head, so the head is
    // picked by comparing pointers.
    for (mnPullDown* p : std::initializer_list<mnPullDown*>{v, h}) {
        mnNode* head = p == v ? v->head : h->head;
        ASSERT_NE(head, nullptr);
        p->setClosed(0);
        EXPECT_EQ(p->closed, 0);
        p->setDisabled(1);
        EXPECT_EQ(p->closed, 1);
        EXPECT_EQ(p->disabled, 1);
        // Animation 6 is the disabled look and 5 the one it returns to. While disabled, a request
        // for 5 leaves the head at 6.
        EXPECT_EQ(head->currentAnim, 6);
        // Locked again: the tree keeps the disabled look.
        p->setAnimeTree(5, true);
        EXPECT_EQ(head->currentAnim, 6);
        // A disabled pull-down still takes setClosed(0) but ignores setClosed(1), so it stays open
        // until it is enabled again.
        p->setClosed(0);
        EXPECT_EQ(p->closed, 0);
        p->setClosed(1);
        EXPECT_EQ(p->closed, 0);
        p->setDisabled(0);
        EXPECT_EQ(head->currentAnim, 5);
        p->setClosed(1);
        EXPECT_EQ(p->closed, 1);
        // The 7 is not stored: closed still reads 1 after it.
        p->setClosed(7);
        EXPECT_EQ(p->closed, 1);
    }
    EXPECT_EQ(v->list->visible, 0);
    EXPECT_EQ(h->openPart->visible, 0);
}

TEST_F(PullDowns, WidthsReachEveryPart)
{
    mnPullDownV* v = keep(mnPullDownVCreate(nullptr, 0xFFFF));
    mnPullDownH* h = keep(mnPullDownHCreate(nullptr, 0xFFFF));
    v->setWidth(200.0f);
    h->setWidth(200.0f);
    // Each part has a fixed distance from the given width: the list's frame is 16 wider, the
    // head's text 44 narrower and a row's text 20 narrower. Row 19 is checked because the width
    // reaches unused rows too.
    EXPECT_FLOAT_EQ(firstFrame(v->head)->width, 200.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<mnFlex*>(v->listFrame())->width, 216.0f);
    EXPECT_FLOAT_EQ(firstText(v->head)->str.boxWidth, 156.0f);
    EXPECT_FLOAT_EQ(firstText(v->list->items[19])->str.boxWidth, 180.0f);
    EXPECT_FLOAT_EQ(firstFrame(v->list->items[19])->width, 200.0f);
    EXPECT_FLOAT_EQ(v->list->cursorWidget()->edges[0]->width, 200.0f);
    // Frames of 200 and 232, a cursor of 192, texts of 156 and 180 and the
    // right arrow at 195.
    ASSERT_NE(h->openPart, nullptr);
    // For the selector, the open part's frame is 32 wider than the head's, the cursor 8 narrower,
    // and the right arrow sits 5 inside the right edge.
    EXPECT_FLOAT_EQ(firstFrame(h->head)->width, 200.0f);
    EXPECT_FLOAT_EQ(firstFrame(h->openPart)->width, 232.0f);
    auto* cursor = dynamic_cast<mnCursor*>(h->openPart->cursor);
    ASSERT_NE(cursor, nullptr);
    EXPECT_FLOAT_EQ(cursor->edges[0]->width, 192.0f);
    EXPECT_FLOAT_EQ(firstText(h->head)->str.boxWidth, 156.0f);
    EXPECT_FLOAT_EQ(firstText(h->openPart)->str.boxWidth, 180.0f);
    ASSERT_NE(arrow(h->openPart, 1), nullptr);
    EXPECT_FLOAT_EQ(arrow(h->openPart, 1)->offset[0], 195.0f);
    // The frame keeps its minimum.
    v->setWidth(0.0f);
    // A width of 0 is raised to the sum of the frame's left and right edges, so the two edges do
    // not overlap.
    mnFlex* item = firstFrame(v->list->items[0]);
    EXPECT_FLOAT_EQ(item->width, item->left + item->right);
}

TEST_F(PullDowns, TheTextSelectorWrapsOrStopsWithDimmedArrows)
{
    mnPullDownH* h = keep(mnPullDownHCreate(nullptr, 0xFFFF));
    // No entries: nothing moves.
    h->moveCursor(-1);
    EXPECT_EQ(h->cursorRow(), 0);
    const char* three[3] = {"Low", "Mid", "High"};
    h->setEntryStrings(three, 3);
    EXPECT_EQ(text(firstText(h->head)), "Low");
    EXPECT_EQ(text(firstText(h->openPart)), "Low");
    // A step back from row 0 wraps to the last of the three. The head follows the cursor at once
    // here, before any commit.
    h->moveCursor(-1);
    EXPECT_EQ(h->cursorRow(), 2);
    EXPECT_EQ(text(firstText(h->head)), "High");
    // The side byte tells the sound object a value moved sideways.
    EXPECT_EQ(mnSoundGet()->side, 1);
    // Without wrap the cursor stops at the ends, and the arrow pointing past the end gets state 1.
    // A step of 5 from row 0 is cut to row 2, and current stays at 0 until the commit.
    h->wrap = 0;
    h->setCurrent(0);
    h->moveCursor(-1);
    EXPECT_EQ(h->cursorRow(), 0);
    EXPECT_EQ(arrow(h->openPart, 0)->state, 1);
    EXPECT_EQ(arrow(h->openPart, 1)->state, 0);
    h->moveCursor(5);
    EXPECT_EQ(h->cursorRow(), 2);
    EXPECT_EQ(arrow(h->openPart, 0)->state, 0);
    EXPECT_EQ(arrow(h->openPart, 1)->state, 1);
    EXPECT_EQ(h->current, 0);
    h->commit();
    EXPECT_EQ(h->current, 2);
    // Strings are owned copies: a second set replaces them, ids keep none.
    std::string changing = "First";
    // The pointer leads into a string that is changed after the call, so the entry still reading
    // "First" proves that the selector made its own copy.
    const char* one[1] = {changing.c_str()};
    h->setEntryStrings(one, 1);
    changing = "Other";
    EXPECT_EQ(h->strings[0], "First");
    const std::uint32_t ids[2] = {0x00090001, 0x00090002};
    // Switching to ids empties the stored strings, and the text is then found through the string
    // unit: row 1 is 0x00090002, "On".
    h->setEntryIds(ids, 2);
    EXPECT_EQ(h->entriesAreIds, 1);
    EXPECT_TRUE(h->strings[0].empty());
    h->moveCursor(1);
    EXPECT_EQ(text(firstText(h->head)), "On");
    // More than 32 entries are taken as 32.
    std::vector<const char*> many(40, "x");
    h->setEntryStrings(many.data(), 40);
    // Row 31 is the last one allowed, so setCurrent(32) is refused and current stays at 31.
    EXPECT_EQ(h->entryCount, 32);
    h->setCurrent(31);
    EXPECT_EQ(h->current, 31);
    h->setCurrent(32);
    EXPECT_EQ(h->current, 31);
}

TEST_F(PullDowns, TheNumberSelectorShowsSignsDecimalsAndTheZeroText)
{
    mnPullDownNum* n = keep(mnPullDownNumCreate(nullptr, 0xFFFF));
    // A row stands for minimum + row, so -3 to 3 makes seven entries and row 3 is zero. The plus
    // sign appears because the range has negative values; from 0 to 5 the numbers are plain.
    n->setRange(-3, 3);
    EXPECT_EQ(n->entryCount, 7);
    const char* signed3[7] = {"-3", "-2", "-1", "0", "+1", "+2", "+3"};
    for (std::int32_t r = 0; r < 7; ++r)
        EXPECT_EQ(n->valueText(r), signed3[r]) << r;
    n->setRange(0, 5);
    for (std::int32_t r = 0; r < 6; ++r)
        EXPECT_EQ(n->valueText(r), std::to_string(r)) << r;
    // The zero text belongs to the value zero, not to row 0: in the range 0 to 5 it shows on row
    // 0, and in -3 to 3 on row 3.
    n->setZeroText(0x00090004);
    EXPECT_EQ(n->valueText(0), "Zero");
    n->setRange(-3, 3);
    n->setCurrent(3);
    EXPECT_EQ(text(firstText(n->head)), "Zero");

    // An id of -1 takes the zero text away again, so the decimal cases below show "0.0".
    n->setZeroText(-1);
    // The bounds are whole numbers scaled by the decimals: -1 to 1 with one decimal is held as -10
    // to 10, which makes 21 rows. Row 9 is -1, shown as "-0.1", so the sign must survive a whole
    // part of zero.
    n->setRangeDecimal(-1, 1, 1);
    EXPECT_EQ(n->entryCount, 21);
    const struct {
        std::int32_t row;
        const char* text;
    } kDecimal[] = {{0, "-1.0"}, {9, "-0.1"}, {10, "0.0"}, {11, "+0.1"}, {20, "+1.0"}};
    for (const auto& c : kDecimal)
        EXPECT_EQ(n->valueText(c.row), c.text) << c.row;
    n->setZeroText(0x00090004);
    EXPECT_EQ(n->valueText(10), "Zero");
    // Two decimals from 0: no sign.
    n->setRangeDecimal(0, 2, 2);
    // 0 to 2 with two decimals is 0 to 200, so 201 rows, and row 57 is "0.57".
    EXPECT_EQ(n->entryCount, 201);
    EXPECT_EQ(n->valueText(57), "0.57");
    // A maximum below the minimum: no entries, nothing moves.
    n->setRange(5, 2);
    EXPECT_EQ(n->entryCount, 0);
    const std::uint16_t before = n->cursor;
    n->moveCursor(1);
    EXPECT_EQ(n->cursor, before);
    // Decimals beyond the 32-bit range are kept at 4.
    n->setRangeDecimal(-30000, 30000, 9);
    // 30000 x 10^4 = 300,000,000 fits in 32 signed bits, but a fifth decimal would make
    // 3,000,000,000, which does not.
    EXPECT_EQ(n->decimals, 4);
    EXPECT_EQ(n->minimum, -300000000);
    // The full range would have 600,000,001 values. The count stops at 65536, as many rows as the
    // 16-bit cursor can tell apart.
    EXPECT_EQ(n->entryCount, 65536);
}

TEST_F(PullDowns, SlotsOfKindTenMakeEachTypeAndKeepThePlaceOfAnUnknownOne)
{
    // Node 3 has four slots of kind 10: parameters 0, 1 and 2 make the vertical list, the text
    // selector and the number selector.
    mnNode* holder = keep(mnNodeCreate(nullptr, mnDataFind("page"), 3, 0xFFFF));
    const auto& made = holder->widgets[mnWidgetArrayOf(10)];
    ASSERT_EQ(made.size(), 4u);
    auto* v = dynamic_cast<mnPullDownV*>(made[0]);
    EXPECT_NE(v, nullptr);
    EXPECT_NE(dynamic_cast<mnPullDownH*>(made[1]), nullptr);
    EXPECT_NE(dynamic_cast<mnPullDownNum*>(made[2]), nullptr);
    // The unknown parameter 7 leaves a null in the array, so an index still matches its slot. Code
    // that walks this array has to expect nulls.
    EXPECT_EQ(made[3], nullptr);
    EXPECT_EQ(made[1]->id, 1);
    // The slot's width reaches the parts on the first update.
    holder->update();
    // The slot's width of 300 is passed on to the head's frame during the update, not at creation.
    EXPECT_FLOAT_EQ(firstFrame(v->head)->width, 300.0f);
    EXPECT_FLOAT_EQ(v->placement.y, 0.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<mnPullDown*>(made[2])->placement.y, 120.0f);
}

TEST_F(PullDowns, WithoutTheSharedLayoutEveryTypeIsBuiltEmptyAndStaysSafe)
{
    mnOpd* shared = mnDataFind("cmn_pulldown");
    ASSERT_NE(shared, nullptr);
    // Taken out of the list before its release, so that teardown does not release the layout a
    // second time.
    loaded.erase(std::find(loaded.begin(), loaded.end(), shared));
    mnDataRelease(shared);
    ASSERT_EQ(mnDataFind("cmn_pulldown"), nullptr);
    for (std::uint32_t type = 0; type < 3; ++type) {
        mnPullDown* p = keep(mnPullDownCreate(nullptr, type, 0xFFFF));
        ASSERT_NE(p, nullptr) << type;
        EXPECT_EQ(mnPullDownLayout(), nullptr);
        const char* names[2] = {"a", "b"};
        // Every call goes to every type, the number range included, so each type must put up with
        // calls meant for another as well as with its missing parts.
        p->setEntryStrings(names, 2);
        p->setRange(0, 3);
        p->setWidth(120.0f);
        p->setClosed(0);
        p->moveCursor(1);
        p->commit();
        p->setDisabled(1);
        p->setClosed(1);
        // setDisabled(1) is what closed it: once disabled, the setClosed(1) after it has no
        // effect.
        EXPECT_EQ(p->closed, 1) << type;
    }
}

TEST_F(PullDowns, TheLastPullDownGoneForgetsTheSharedLayout)
{
    // Not handed to keep(), because the test deletes both itself to watch the shared layout being
    // let go. The two are of different types, yet one left alive is enough to hold it.
    mnPullDown* a = mnPullDownHCreate(nullptr, 0xFFFF);
    mnPullDown* b = mnPullDownVCreate(nullptr, 0xFFFF);
    EXPECT_EQ(mnPullDownLayout(), mnDataFind("cmn_pulldown"));
    delete a;
    EXPECT_NE(mnPullDownLayout(), nullptr);
    delete b;
    EXPECT_EQ(mnPullDownLayout(), nullptr);
}

// ---- the page controller ----------------------------------------------------------------------

class Recording : public mnControl {
public:
    // The handlers log the value they are given: the entry the pull-down starts from on opening,
    // the new row on a change, and the entry it ends with on closing.
    void onPullDownOpened(std::int32_t v) override { log.push_back("open " + std::to_string(v)); }
    void onPullDownClosed(std::int32_t v) override { log.push_back("close " + std::to_string(v)); }
    void onPullDownChanged(std::int32_t v) override { log.push_back("change " + std::to_string(v)); }
    void onDecide() override { log.push_back("decide"); }
    std::vector<std::string> log;
};

class PullDownPage : public PullDowns {
protected:
    void SetUp() override
    {
        PullDowns::SetUp();
        // Node 0 of the page becomes the group, and its one choice is the list with five items,
        // whose cursor decides which pull-down the decide button reaches.
        group = keep(mnChoiceGroupCreate(nullptr, mnDataFind("page"), 0, 0xFFFF));
        ASSERT_EQ(group->choices.size(), 1u);
        list = group->choice(0);
        list->layout(5, 1, 5);
        control = std::make_unique<Recording>();
        control->setChoiceGroup(group, 0);
        control->selectChoice(0);
    }
    void TearDown() override
    {
        // The controller points at the group and at pull-downs owned by the base fixture, so it
        // goes before they are deleted.
        control.reset();
        PullDowns::TearDown();
    }
    void frame(std::set<std::pair<std::int32_t, std::int32_t>> down)
    {
        // The whole set is replaced, so a button not named in this frame counts as released.
        gDown = std::move(down);
        control->update();
    }
    mnChoiceGroup* group = nullptr;
    mnChoice* list = nullptr;
    std::unique_ptr<Recording> control;
};

TEST_F(PullDownPage, DecideOpensTheItemsSelectorWhichStepsAcceptsAndCancels)
{
    mnPullDownH* h = keep(mnPullDownHCreate(nullptr, 0xFFFF));
    const char* names[4] = {"A", "B", "C", "D"};
    h->setEntryStrings(names, 4);
    h->setCurrent(1);
    // Ties the selector to item 1. The list still stands on item 0, so the first decide finds no
    // pull-down there and goes to the page.
    control->addPullDown(list->items[1], h);
    // On another item decide is the page's.
    frame({{kPress, kButtonDecide}});
    EXPECT_EQ(control->log, std::vector<std::string>{"decide"});
    control->log.clear();
    list->setCursor(1);
    frame({{kPress, kButtonDecide}});
    EXPECT_EQ(control->pullDownOpen, 1);
    EXPECT_EQ(h->closed, 0);
    // The list's own cursor has state 1 while a pull-down is open and goes back to 0 once it
    // closes.
    EXPECT_EQ(list->cursorWidget()->state, 1);
    // Right steps the value, down is the open pull-down's (not the page's).
    frame({{kRepeat, kButtonRight}});
    frame({{kRepeat, kButtonDown}});
    EXPECT_EQ(list->cursorRow, 1);
    EXPECT_EQ(h->cursorRow(), 2);
    // Cancel puts the cursor back from row 2 to the accepted row 1 before closing, so the next
    // opening starts from the accepted value.
    frame({{kPress, kButtonCancel}});
    EXPECT_EQ(control->pullDownOpen, 0);
    EXPECT_EQ(h->closed, 1);
    EXPECT_EQ(h->current, 1);
    EXPECT_EQ(h->cursorRow(), 1);
    EXPECT_EQ(list->cursorWidget()->state, 0);
    frame({{kPress, kButtonDecide}});
    frame({{kRepeat, kButtonLeft}});
    frame({{kPress, kButtonDecide}});
    EXPECT_EQ(h->current, 0);
    EXPECT_EQ(h->closed, 1);
    EXPECT_EQ(control->result, mnControl::kStay);
    // No "decide" appears: the presses that open and accept are used up by the pull-down. The
    // first "close 1" is the cancelled round, and "close 0" carries the newly accepted value.
    EXPECT_EQ(control->log, (std::vector<std::string>{"open 1", "change 2", "close 1", "open 1", "change 0", "close 0"}));
}

TEST_F(PullDownPage, ADisabledItemDisablesItsPullDown)
{
    mnNode* item = list->items[2];
    // Each item has a selector of its own, made by the kind 10 slot in its key, so nothing needs
    // to be added to the controller here.
    auto* own = dynamic_cast<mnPullDown*>(item->widgets[mnWidgetArrayOf(10)].at(0));
    ASSERT_NE(own, nullptr);
    own->setClosed(0);
    // The item passes its disabled state down to its pull-down, which closes because of it;
    // enabling the item lifts the lock again.
    item->setDisabled(1);
    EXPECT_EQ(own->disabled, 1);
    EXPECT_EQ(own->closed, 1);
    item->setDisabled(0);
    EXPECT_EQ(own->disabled, 0);
}

TEST_F(PullDownPage, AtItsEndsAHeldDirectionDoesNotStepOn)
{
    mnPullDownH* h = keep(mnPullDownHCreate(nullptr, 0xFFFF));
    const char* names[3] = {"A", "B", "C"};
    h->setEntryStrings(names, 3);
    control->addPullDown(list->items[0], h);
    frame({{kPress, kButtonDecide}});
    ASSERT_EQ(control->pullDownOpen, 1);
    // At the first value a held left (the repeat test alone) does not wrap.
    frame({{kRepeat, kButtonLeft}});
    EXPECT_EQ(h->cursorRow(), 0);
    // A new press does.
    frame({{kRepeat, kButtonLeft}, {kPress, kButtonLeft}});
    // With the press added, left wraps from row 0 to row 2. There a held right stays put, while a
    // held left moves off the end to row 1.
    EXPECT_EQ(h->cursorRow(), 2);
    frame({{kRepeat, kButtonRight}});
    EXPECT_EQ(h->cursorRow(), 2);
    frame({{kRepeat, kButtonLeft}});
    EXPECT_EQ(h->cursorRow(), 1);
    // Closing gives the directions their modes back.
    frame({{kPress, kButtonDecide}});
    // Modes 7 and 8 belong to left and right. They have to read kRepeat again after closing, or
    // the page would keep the pull-down's stricter handling of held directions.
    EXPECT_EQ(control->modes[7], mnControl::kRepeat);
    EXPECT_EQ(control->modes[8], mnControl::kRepeat);
}

TEST_F(PullDownPage, TheVerticalListStepsUpAndDown)
{
    mnPullDownV* v = keep(mnPullDownVCreate(nullptr, 0xFFFF));
    const char* names[3] = {"A", "B", "C"};
    v->setEntryStrings(names, 3);
    control->addPullDown(list->items[0], v);
    frame({{kPress, kButtonDecide}});
    ASSERT_EQ(v->closed, 0);
    // While the vertical list is open, up and down are its own, so two steps bring it to row 2 and
    // the page's list stays on row 0.
    frame({{kRepeat, kButtonDown}});
    frame({{kRepeat, kButtonDown}});
    EXPECT_EQ(v->cursorRow(), 2);
    EXPECT_EQ(list->cursorRow, 0);
    // The last row: a held down stays.
    frame({{kRepeat, kButtonDown}});
    EXPECT_EQ(v->cursorRow(), 2);
    // A held up leaves the last row for row 1, and decide then accepts "B" and puts it into the
    // head.
    frame({{kRepeat, kButtonUp}});
    frame({{kPress, kButtonDecide}});
    EXPECT_EQ(v->current, 1);
    EXPECT_EQ(text(firstText(v->head)), "B");
    // Modes 5 and 6 do for up and down what 7 and 8 do for left and right in the selector.
    EXPECT_EQ(control->modes[5], mnControl::kRepeat);
    EXPECT_EQ(control->modes[6], mnControl::kRepeat);
}

}  // namespace
