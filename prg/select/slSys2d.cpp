/*
 * Runs a settings page of nine rows backed by bytes in the option block. The constructor reads the
 * nine values into a working copy and a copy of the opening state. Left and right on the control
 * call step(), which changes the working copy, moves the row's pull-down and writes the nine bytes
 * back at once. Cancelling after a change opens a prompt; acceptMessage() notes its answer in
 * promptState, and resultFromCode() carries it out. The tree and control are built in
 * isReadyToOpen().
 */
#include "prg/select/slSys2d.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "prg/mn/mnCallHelper.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/select/slSysSoundLayout.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

// In row order. Each default is below its row's count in slSys2dChoices(), so a fallback value is
// itself a valid choice.
constexpr slSys2dValues kDefaults = {0, 0, 0, 1, 0, 1, 1, 1, 1};

std::string textOf(std::uint32_t id)
{
    const char* s = mnStrGet(id);
    return s != nullptr ? s : "";
}

}  // namespace

std::int32_t slSys2dChoices(std::int32_t row)
{
    if (row == 0)
        return 4;
    if (row == 1 || row == 2)
        return 10;
    // A row number outside the table gets 0, so a test of the form value < choices fails for it.
    return row > 2 && row < kSl2dRows ? 2 : 0;
}

slSys2dValues slSys2dRead(const std::uint8_t* block)
{
    slSys2dValues v = kDefaults;
    if (block == nullptr)
        return v;
    for (int i = 0; i < kSl2dRows; ++i) {
        const std::uint8_t b = block[kSl2dFirstByte + i];
        // Row 3 has two choices, so a stored 0 is taken, while a stored 2 is passed over and the
        // default 1 stays.
        if (b < slSys2dChoices(i))
            v[std::size_t(i)] = b;
    }
    return v;
}

// ---- the controller ---------------------------------------------------------------------

void slSys2dControl::onLeft()
{
    if (const mnChoice* list = currentChoice())
        page->step(list->cursorRow, -1);
}

void slSys2dControl::onRight()
{
    if (const mnChoice* list = currentChoice())
        page->step(list->cursorRow, 1);
}

// Closes without a prompt, since step() has already stored what was changed.
void slSys2dControl::onDecide() { result = kClose; }

void slSys2dControl::onCursorMoved()
{
    // With KLV_LOG_STATUS set, the row under the cursor is logged as it
    // changes, for whoever watches the game run.
    if (const mnChoice* list = currentChoice(); list != nullptr && std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "2D display: cursor on %d\n", int(list->cursorRow));
}

void slSys2dControl::onCancel() { page->leave(); }

// ---- the page ---------------------------------------------------------------------------

mnWindow* slSys2dPageCreate(std::int32_t port, std::uint32_t flags)
{
    return new (std::nothrow) slSys2dPage(port, flags);
}

slSys2dPage::slSys2dPage(std::int32_t padPort, std::uint32_t pageMode) : port(padPort), mode(pageMode)
{
    // Both copies start equal, so the page opens unchanged. Out-of-range bytes are replaced by
    // defaults in both and do not count as a change.
    current = opening = slSys2dRead(slOptionBlock());
    if (useLayoutPackage(sysFileIdMenuSys2dData))
        hasRequests = 1;
}

slSys2dPage::~slSys2dPage()
{
    // A page ended before its window took the tree down.
    delete root;
    root = nullptr;
}

bool slSys2dPage::isReadyToOpen()
{
    // Once the control exists the tree is not built again. A page that failed to build also
    // reports ready, so that it can open and be ended by resultFromCode().
    if (control != nullptr || broken != 0)
        return true;
    group = slSysBuildPageTree(this, "sys_2d", kSl2dRows, false);
    control = group != nullptr ? new (std::nothrow) slSys2dControl(this) : nullptr;
    if (control == nullptr) {
        broken = 1;
        return true;
    }
    if (mnHeader* header = mnHeaderGet()) {
        header->pushTitleId(kTitle);
        ++pendingHeader;
    }
    // The radar's choices read as its shape: upright for view options 9
    // to 11, else lying.
    const std::uint8_t* block = slOptionBlock();
    const std::uint8_t view = block != nullptr ? block[kSl2dViewOption] : 0;
    const bool upright = view >= 9 && view <= 11;
    const std::string plain[2] = {textOf(upright ? 0xF0003 : 0xF0007), textOf(upright ? 0xF0004 : 0xF0005)};
    const std::string sized = textOf(0xF000F);
    const std::string combined[2] = {textOf(0xF0003) + " " + sized, textOf(0xF0004) + " " + sized};
    const char* radar[4] = {plain[0].c_str(), plain[1].c_str(), combined[0].c_str(), combined[1].c_str()};
    static constexpr std::uint32_t kColours[10] = {0x6C0038, 0x44000F, 0x440010, 0x440011, 0x440012,
                                                   0x440013, 0x440014, 0x440015, 0x440016, 0x440017};
    static constexpr std::uint32_t kShown[2] = {0x6C000F, 0x6C000E};
    for (std::int32_t r = 0; r < kSl2dRows; ++r) {
        mnPullDown* p = slSysRowPullDown(group, r);
        if (p == nullptr)
            continue;
        if (r == 0)
            p->setEntryStrings(radar, 4);
        else if (r <= 2)
            p->setEntryIds(kColours, 10);
        else
            p->setEntryIds(kShown, 2);
        p->wrap = 0;
        p->setCurrent(current[std::size_t(r)]);
    }
    // The radar colours are chosen only from the system menu.
    if (mode != kInMenu)
        for (std::int32_t r = 1; r <= 2; ++r)
            if (mnNode* item = slSysRowItem(group, r))
                item->setDisabled(1);
    control->setChoiceGroup(group, port);
    controls.push_back({control, 1});
    group->choice(0)->layout(kSl2dRows, 1, kSl2dRows);
    control->selectChoice(0);
    group->choice(0)->setCursor(0);
    openKind = closeKind = reopenKind = hideKind = 4;
    return true;
}

// Compares values, not key presses: a row stepped from 3 to 4 and back to 3 is unchanged, so
// leave() closes without asking.
bool slSys2dPage::isChanged() const { return current != opening; }

void slSys2dPage::store()
{
    if (std::uint8_t* block = slOptionBlock())
        for (int i = 0; i < kSl2dRows; ++i)
            block[kSl2dFirstByte + i] = current[std::size_t(i)];
    // With KLV_LOG_STATUS set, the nine values are logged as they are
    // stored, for whoever watches the game run.
    if (std::getenv("KLV_LOG_STATUS") != nullptr) {
        std::string line = "2D display:";
        for (int i = 0; i < kSl2dRows; ++i)
            line += " " + std::to_string(int(current[std::size_t(i)]));
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if ((mode & kInMenu) != 0)
        mnCallHelper(kOptionsChanged, this);
}

void slSys2dPage::step(std::int32_t row, std::int32_t d)
{
    if (row < 0 || row >= kSl2dRows)
        return;
    if (const mnNode* item = slSysRowItem(group, row); item != nullptr && item->disabled != 0)
        return;
    // The sum is signed and wider than the stored byte, so stepping down from 0 gives -1 and is
    // refused below instead of turning into 255.
    const std::int32_t v = std::int32_t(current[std::size_t(row)]) + d;
    if (v < 0 || v >= slSys2dChoices(row))
        return;
    current[std::size_t(row)] = std::uint8_t(v);
    if (mnPullDown* p = slSysRowPullDown(group, row))
        p->setCurrent(v);
    store();
}

void slSys2dPage::leave()
{
    // A cancel that arrives while the prompt is open, or while its answer is still waiting, must
    // not create a second prompt.
    if (promptState != 0)
        return;
    if (!isChanged()) {
        if (control != nullptr)
            control->setResult(mnControl::kClose);
        return;
    }
    prompt = mnDialogAgreementCreate(port);
    if (prompt == nullptr)
        return;  // nothing is thrown away unasked
    sysActorGroupAdd(this, prompt);
    promptState = 1;
    // The page's own controls are switched off while the prompt is open, so that it alone takes
    // the input; a no answer switches them on again in resultFromCode().
    for (mnControlEntry& c : controls)
        c.enabled = 0;
}

std::int32_t slSys2dPage::resultFromCode(std::int32_t code)
{
    // A page that failed to build has no control that could close it, so it ends here whatever the
    // code.
    if (broken != 0)
        return 1;
    // The steps were stored as they were made, so leaving alone would not undo them: the opening
    // values go back into the working copy, the pull-downs and the block before the page ends.
    if (promptState == 2) {
        promptState = 0;
        prompt = nullptr;
        current = opening;
        for (int r = 0; r < kSl2dRows; ++r)
            if (mnPullDown* p = slSysRowPullDown(group, r))
                p->setCurrent(current[std::size_t(r)]);
        store();
        return 1;
    }
    if (promptState == 3) {
        promptState = 0;
        prompt = nullptr;
        for (mnControlEntry& c : controls)
            c.enabled = 1;
        if (control != nullptr)
            control->setResult(mnControl::kStay);
        return 0;
    }
    if (code != mnControl::kClose)
        return 0;
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "2D display: confirmed\n");
    return 1;
}

bool slSys2dPage::acceptMessage(std::int32_t code, std::uintptr_t)
{
    // Just records the answer; an answer that comes when no prompt is open changes nothing.
    if (promptState == 1 && code == 7)
        promptState = 2;
    else if (promptState == 1 && code == 8)
        promptState = 3;
    return true;
}

void slSys2dPage::close()
{
    // Both onClosed() and onHidden() lead here. The count lets the title pushed in isReadyToOpen()
    // be popped once, and not at all when the page broke before pushing it.
    if (pendingHeader != 0) {
        if (mnHeader* header = mnHeaderPeek())
            header->popCommand();
        --pendingHeader;
    }
    kill();
}
