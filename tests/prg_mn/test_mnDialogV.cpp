// The vertical dialog and the submenu on the data set's layouts: the
// message and choice layout, the choice limits and the answers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "support/klvTestDefaultData.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnBlind.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWidget.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds what the pads answer until it is cleared. The mode counts as well as the button:
// directions are scripted with kRepeat, decide and cancel with kPress.
std::set<std::pair<std::int32_t, std::int32_t>> gDown;  // (mode, button)
bool scripted(std::int32_t mode, std::int32_t, std::int32_t button) { return gDown.count({mode, button}) != 0; }
constexpr std::int32_t kRepeat = 0, kPress = 1, kButtonDown = 1, kButtonDecide = 8, kButtonCancel = 9;

// Records the code of each message a dialog sends to its owner; the list outlives the dialog, so
// it can be checked after the dialog has deleted itself.
struct Catcher : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return true;
    }
    std::vector<std::int32_t> codes;
};

class DialogV : public ::testing::Test {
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
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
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
        ASSERT_NE(mnDataFind("cmn_dialog_v"), nullptr);
        ASSERT_NE(mnDataFind("cmn_submenu"), nullptr);
    }
    // The test bodies end their own dialogs before this runs, so the layouts and managers are
    // taken down with no dialog left that was built from them.
    void TearDown() override
    {
        mnFooterDestroy();
        mnBlindDestroy();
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
    // The page's answer (1 decided, 2 cancelled, 0 none) to one frame with
    // the button pressed.
    static std::int32_t answer(mnPage* d, std::int32_t button, std::int32_t mode = kPress)
    {
        gDown = {{mode, button}};
        const std::int32_t code = d->pollResult();
        gDown.clear();
        return code;
    }
    std::vector<mnOpd*> loaded;
};

TEST_F(DialogV, MessageAndChoicesStayCentred)
{
    // Message lines are 30 high; choices 46 apart less 8 after the last.
    struct Case {
        const char* what;
        std::int32_t lines, choices;
        // The choices start 18 below the last message line, but only when there are both: 30 + 18
        // = 48 for one line, 60 + 18 = 78 for two, plain 30 without choices and 0 without a
        // message. Three choices take 3 x 46 - 8 = 130. Each case adds a fixed 60, and half the
        // sum, negated, is listY: -(48 + 130 + 60) / 2 = -119.
        float blockY, listY;
    } cases[] = {
        {"a line and three choices", 1, 3, 48.0f, -(48.0f + 130.0f + 60.0f) / 2.0f},
        {"a line and no choices", 1, 0, 30.0f, -(30.0f + 60.0f) / 2.0f},
        {"two choices and no message", 0, 2, 0.0f, -(84.0f + 60.0f) / 2.0f},
        {"two lines and one choice", 2, 1, 78.0f, -(78.0f + 38.0f + 60.0f) / 2.0f},
    };
    const std::uint32_t ids[3] = {0x6C0006, 0x6C0007, 0x6C0078};
    const char* const text[2] = {"first", "second"};
    for (const Case& c : cases) {
        std::unique_ptr<mnDialogV> d(mnDialogVCreate(0));
        // The list is only looked for after setUp, and the message and choices are set after it
        // too.
        d->setUp();
        ASSERT_NE(d->list, nullptr) << c.what;
        d->setMessage(text, c.lines);
        d->setChoiceIds(ids, c.choices);
        // The setters do not have to place anything themselves; this pass works out both positions
        // and leaves layoutDirty at 0.
        d->layoutPass();
        EXPECT_FLOAT_EQ(d->choiceBlockY, c.blockY) << c.what;
        EXPECT_FLOAT_EQ(d->listY, c.listY) << c.what;
        // Without choices the list still exists but is hidden, and selected() then gives 0.
        EXPECT_EQ(d->list->visible, c.choices > 0 ? 1 : 0) << c.what;
        EXPECT_EQ(d->layoutDirty, 0) << c.what;
        if (c.choices == 0) {
            EXPECT_EQ(d->selected(), 0) << c.what;
        }
    }
}

// A dialog with a message ends as a page does (its tree goes at its end)
// and is deleted afterwards, as the task list does with a killed one.
TEST_F(DialogV, ADialogWithAMessageEndsAndIsDeleted)
{
    const char* const text[2] = {"first", "second"};
    mnDialogV* d = mnDialogVCreate(0);
    ASSERT_NE(d, nullptr);
    d->setUp();
    d->setMessage(text, 2);
    ASSERT_NE(d->root, nullptr);
    // Called for its effect, not its result: it takes the tree down and leaves root null. The
    // delete that follows must cope with a tree that is already gone.
    d->canEnd();
    EXPECT_EQ(d->root, nullptr);
    delete d;
}

TEST_F(DialogV, ChoicesBeyondTheListAreCut)
{
    // Fourteen is more than either page takes: the vertical dialog keeps 8 and the submenu 12, and
    // both choiceCount and the list's own count must show the cut.
    const std::uint32_t ids[14] = {};
    std::unique_ptr<mnDialogV> v(mnDialogVCreate(0));
    v->setUp();
    v->setChoiceIds(ids, 14);
    EXPECT_EQ(v->choiceCount, 8);
    EXPECT_EQ(v->list->count, 8);
    std::unique_ptr<mnSubmenu> s(mnSubmenuCreate(0));
    // Before setUp the submenu gives the largest 32-bit signed value, which cannot be mistaken for
    // a row; afterwards it starts on row 0.
    EXPECT_EQ(s->selected(), 0x7FFFFFFF);  // never set up
    s->setUp();
    s->setChoiceIds(ids, 14);
    EXPECT_EQ(s->choiceCount, 12);
    EXPECT_EQ(s->list->count, 12);
    EXPECT_EQ(s->selected(), 0);
    // A missing text reads "No String".
    const auto* t = dynamic_cast<mnTextNode*>(s->list->item(11)->widgets[3].at(0));
    // Index 11 is the last of the twelve rows, so this also shows that the rows are filled up to
    // the cut. The cast gives null if the widget is not a text node.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->str.text, kMnNoString);
}

TEST_F(DialogV, TheChosenRowIsReadOnTheDecidedPath)
{
    std::unique_ptr<mnDialogV> d(mnDialogVCreate(0));
    d->setUp();
    d->setMessageId(0x00770001);
    ASSERT_NE(d->lines[0], nullptr);
    EXPECT_EQ(d->lines[0]->str.text, kMnNoString);
    const std::uint32_t ids[3] = {1, 2, 3};
    d->setChoiceIds(ids, 3);
    // The cursor starts on row 0, so with row 1 disabled a single step down has to land on row 2.
    d->setChoiceDisabled(1, true);
    EXPECT_EQ(answer(d.get(), kButtonDown, kRepeat), 0);
    EXPECT_EQ(d->selected(), 2);  // the disabled choice is skipped
    d->setCursor(1);              // disabled: refused
    EXPECT_EQ(d->selected(), 2);
    // The answer says only that something was decided; the row comes from selected(), which the
    // refused setCursor left at 2.
    EXPECT_EQ(answer(d.get(), kButtonDecide), 1);
    // A fresh dialog, because the first one has already given its answer.
    std::unique_ptr<mnDialogV> c(mnDialogVCreate(0));
    c->setUp();
    c->setChoiceIds(ids, 3);
    EXPECT_EQ(answer(c.get(), kButtonCancel), 2);
}

TEST_F(DialogV, ASilentCancelTellsTheOwnerNothing)
{
    struct Case {
        const char* what;
        bool submenu, silent;
        std::vector<std::int32_t> codes;
    } cases[] = {
        {"dialog cancelled", false, false, {8}},
        {"dialog cancelled silently", false, true, {}},
        {"submenu cancelled", true, false, {8}},
        {"submenu cancelled by its opener", true, true, {}},
    };
    for (const Case& c : cases) {
        Catcher owner;
        mnVerticalDialog* d = nullptr;
        if (c.submenu) {
            mnSubmenu* s = mnSubmenuCreate(0);
            s->setUp();
            if (c.silent) {
                // The submenu's cancel works without a button: the next poll gives 2, and the flag
                // read further down marks it as silent. The vertical dialog has its bit 8 set
                // directly instead.
                s->cancel();
                EXPECT_EQ(s->pollResult(), 2) << c.what;
            }
            d = s;
        } else {
            mnDialogV* v = mnDialogVCreate(0);
            v->setUp();
            if (c.silent)
                v->dialogFlags |= 8;
            d = v;
        }
        sysActorAttach(&owner, d);
        // Read before onHidden, because a silent cancel deletes the dialog there and its flags
        // could no longer be read. The silent bit is 1 in the submenu and 8 in the vertical
        // dialog.
        const bool silent = (d->dialogFlags & (c.submenu ? 1 : 8)) != 0;
        d->onHidden();
        std::vector<std::int32_t> answers;
        for (std::int32_t code : owner.codes)
            if (code == 7 || code == 8)
                answers.push_back(code);
        EXPECT_EQ(answers, c.codes) << c.what;
        // Deleting after a silent cancel would free the dialog twice. In the other cases it goes
        // here, while its owner still exists.
        if (!silent)
            delete d;  // a silent cancel has deleted it
    }
}

}  // namespace

namespace {

// The cursor box is drawn about its point and follows the rows by whole
// cells: on row 0 its point is the middle of row 0's 400 x 38 frame, so
// that the box stands on the row it marks, in both pages.
TEST_F(DialogV, TheCursorBoxStandsOnTheRowItMarks)
{
    const std::uint32_t ids[3] = {0x6C0006, 0x6C0007, 0x6C0078};
    std::unique_ptr<mnDialogV> v(mnDialogVCreate(0));
    v->setUp();
    v->setChoiceIds(ids, 3);
    v->layoutPass();
    std::unique_ptr<mnSubmenu> s(mnSubmenuCreate(0));
    s->setUp();
    s->setChoiceIds(ids, 3);
    struct Case {
        const char* what;
        // Borrowed from the dialogs v and s, which stay alive until the test ends.
        mnChoice* list;
    } cases[] = {{"vertical dialog", v->list}, {"submenu", s->list}};
    for (const Case& c : cases) {
        ASSERT_NE(c.list, nullptr) << c.what;
        mnCursor* cursor = c.list->cursorWidget();
        ASSERT_NE(cursor, nullptr) << c.what;
        // Row 0 alone would show a wrong starting point; a wrong cell height shows only from row 1
        // on. In the vertical dialog, with rows 46 apart, row 2 has its middle 2 x 46 + 19 = 111
        // below the top of row 0.
        for (std::int32_t row = 0; row < 3; ++row) {
            mnNode* item = c.list->item(row);
            ASSERT_NE(item, nullptr) << c.what;
            // Sets the cell on the cursor directly, without moving the list's own cursor row. The
            // update and refresh then bring the cursor's offset and the items' positions up to
            // date before they are compared.
            cursor->setCell(0, std::int16_t(row));
            c.list->update();
            c.list->refresh();
            // The row's frame runs 400 across and 38 down from the item's
            // corner; the box is centred on the cursor's point.
            EXPECT_FLOAT_EQ(cursor->placement.x + cursor->offset[0], item->position[0] + 200.0f)
                << c.what << " row " << row;
            EXPECT_FLOAT_EQ(cursor->placement.y + cursor->offset[1], item->position[1] + 19.0f)
                << c.what << " row " << row;
        }
    }
}

}  // namespace
