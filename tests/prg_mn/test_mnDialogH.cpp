// The horizontal dialogs on the data set's "cmn_dialog_h": which answer
// each button gives, the buttons' looks and the messages to the owner.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/klvTestDefaultData.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnBlind.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A button answers true only in the mode it is listed with, so a test scripts both the button and
// the way the page has to ask for it. The set is global and stays pressed until it is cleared.
std::set<std::pair<std::int32_t, std::int32_t>> gDown;  // (mode, button)
bool scripted(std::int32_t mode, std::int32_t, std::int32_t button) { return gDown.count({mode, button}) != 0; }
constexpr std::int32_t kPress = 1, kButtonDecide = 8, kButtonCancel = 9;

// Stands in as a dialog's owner: it notes the code of each message in order of arrival. The codes
// are plain copies, so they can still be read once the sending dialog is gone.
struct Catcher : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return true;
    }
    std::vector<std::int32_t> codes;
};

class DialogH : public ::testing::Test {
protected:
    // The environment, render list, root and managers are made before the layouts are loaded, and
    // TearDown undoes them largely in reverse. The footer, blind and sound are not made here, yet
    // TearDown removes them too.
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
                                             // Kept for TearDown, which gtest runs even after a
                                             // fatal assertion in SetUp, so entries loaded before
                                             // a failure are still released. Returning false for a
                                             // null entry lets the assertion around the walk fail.
                                             if (e != nullptr)
                                                 loaded.push_back(e);
                                             return e != nullptr;
                                         }));
        }
        ASSERT_NE(mnDataFind("cmn_dialog_h"), nullptr);
    }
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
    static std::int32_t answer(mnDialogH* d, std::int32_t button)
    {
        // The button is down for exactly one poll. Clearing it afterwards means a later pollResult
        // that gives an answer did not get it from a button.
        gDown = {{kPress, button}};
        const std::int32_t code = d->pollResult();
        gDown.clear();
        return code;
    }
    std::vector<mnOpd*> loaded;
};

TEST_F(DialogH, TheAgreementsSecondButtonCountsAsCancel)
{
    struct Case {
        const char* what;
        std::int32_t cursor, button, answer;
    } cases[] = {
        {"decide on the first button", 0, kButtonDecide, 1},
        {"decide on the second button", 1, kButtonDecide, 2},
        {"cancel on the first button", 0, kButtonCancel, 2},
        {"cancel on the second button", 1, kButtonCancel, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, so neither the cursor nor an answer carries over from the
        // case before.
        mnDialogAgreement* d = mnDialogAgreementCreate(0);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->list, nullptr) << c.what;
        EXPECT_EQ(d->list->count, 2) << c.what;
        // The argument is the value handed back when there is no list, so passing -1 keeps a
        // missing list from looking like button 0 or 1.
        EXPECT_EQ(d->currentButton(-1), 1) << c.what;  // the cursor starts on the second
        // Two buttons play animation 8; the one-button dialog in the next test plays 7.
        EXPECT_EQ(d->container->currentAnim, 8) << c.what;
        d->setCursor(c.cursor);
        EXPECT_EQ(d->currentButton(-1), c.cursor) << c.what;
        EXPECT_EQ(answer(d, c.button), c.answer) << c.what;
        // No owner is attached and neither onClosed nor onHidden has run, so the dialog still
        // belongs to the test.
        delete d;
    }
}

TEST_F(DialogH, ThePlainDialogDecidesOnEitherButton)
{
    auto d = std::make_unique<mnDialogH>(0);
    const std::uint32_t buttons[2] = {0x6C0006, 0x6C0007};
    d->setButtons(buttons, 2);
    ASSERT_NE(d->list, nullptr);
    d->setCursor(1);
    // Unlike in the agreement, deciding on the second button gives 1 here; which button it was has
    // to be asked from currentButton.
    EXPECT_EQ(answer(d.get(), kButtonDecide), 1);
    EXPECT_EQ(d->currentButton(-1), 1);
    // One button: the other look.
    auto one = std::make_unique<mnDialogH>(0);
    one->setButtons(buttons, 1);
    EXPECT_EQ(one->container->currentAnim, 7);
    EXPECT_EQ(one->list->count, 1);
    one->setCursor(1);  // no such button
    EXPECT_EQ(one->currentButton(-1), 0);
    // Without a list the incoming value is the answer.
    mnDialogH bare(0);
    EXPECT_EQ(bare.currentButton(5), 5);
}

TEST_F(DialogH, WithoutActiveButtonsOnlyTheOwnerClosesIt)
{
    auto d = std::make_unique<mnDialogH>(0);
    // The flags are set before the buttons. With the value 1, decide and cancel both give 0
    // although a button is shown.
    d->dialogFlags = 1;  // bit 1 clear
    const std::uint32_t ok = 0x6C0078;
    d->setButtons(&ok, 1);
    EXPECT_EQ(answer(d.get(), kButtonDecide), 0);
    EXPECT_EQ(answer(d.get(), kButtonCancel), 0);
    // This only sets bit 8 in the flags; the next poll turns it into answer 2 with no button down.
    d->closeAsCancel();
    EXPECT_EQ(d->dialogFlags & 8, 8);
    EXPECT_EQ(d->pollResult(), 2);
}

TEST_F(DialogH, AMissingMessageShowsNoStringCentred)
{
    mnDialogAgreement* d = mnDialogAgreementCreate(0x00770001, 0);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->controller, nullptr);
    const mnTextNode* line = d->controller->lines[0];
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->str.text, kMnNoString);
    EXPECT_EQ(d->controller->lines[1], nullptr);
    EXPECT_EQ(d->controller->stylePending, 1);
    delete d;
}

TEST_F(DialogH, AnswersReachTheOwnerExceptFromANotice)
{
    struct Case {
        const char* what;
        bool notice, closed;
        std::vector<std::int32_t> codes;
    } cases[] = {
        {"agreement decided", false, true, {7}},
        {"agreement cancelled", false, false, {8}},
        {"notice decided", true, true, {}},
        {"notice cancelled", true, false, {}},
    };
    for (const Case& c : cases) {
        Catcher owner;
        // The casts give both arms of the conditional the same type, which two different dialog
        // classes would not have.
        mnDialogH* d = c.notice ? static_cast<mnDialogH*>(mnDialogHNoticeCreate(0))
                                : static_cast<mnDialogH*>(mnDialogAgreementCreate(0));
        ASSERT_NE(d, nullptr);
        // The owner is attached before the dialog ends, since the messages are sent during
        // onClosed or onHidden. From that call on, d must not be used.
        sysActorAttach(&owner, d);
        if (c.closed)
            d->onClosed();
        else
            d->onHidden();
        // Only the answers: the end itself is told as well (code 2).
        std::vector<std::int32_t> answers;
        for (std::int32_t code : owner.codes)
            if (code == 7 || code == 8)
                answers.push_back(code);
        // Comparing whole vectors also catches an answer sent twice: a decided agreement must give
        // exactly one 7, a cancelled one exactly one 8.
        EXPECT_EQ(answers, c.codes) << c.what;
        // Outside a task group the kill has deleted the dialog already.
    }
}

}  // namespace
