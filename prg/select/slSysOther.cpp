/*
 * Builds a page of two pull-down rows over two option bytes and carries the values between the
 * rows and the option block. isReadyToOpen makes the tree and the controller once and sets the
 * rows from the block. After that the base class's result rule drives the page: a cancel asks
 * rowsChanged, a confirm calls storeRows. Both read the rows through view as entry numbers, which
 * the encode and decode pair turns into stored bytes and back.
 */
#include "prg/select/slSysOther.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/select/slSysSoundLayout.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// The page's controller changes nothing of the framework's.
class slSysOtherController : public mnControl {};

}  // namespace

slSysOtherView slSysOtherDecode(const std::uint8_t* b)
{
    // Without a block the rows take the default entries, 2 and 1. With one, a first byte of 0
    // shows entry 1.
    if (b == nullptr)
        return {2, 1};
    return {std::int16_t(slOptionOther1Map(b[kSlOptOther1])), std::int16_t(slOptionOther2Map(b[kSlOptOther2]))};
}

void slSysOtherEncode(const slSysOtherView& v, std::uint8_t* b, bool network)
{
    if (b == nullptr)
        return;
    // The tables are their own inverses: an entry outside maps to the default.
    if (!network)
        b[kSlOptOther1] = slOptionOther1Map(std::uint8_t(v[0] < 0 ? 255 : v[0]));
    // A negative entry is passed as 255, outside the table, so it stores the default and not
    // whatever its low byte happens to be. Entries 0 and 1 are stored as bytes 1 and 0.
    b[kSlOptOther2] = slOptionOther2Map(std::uint8_t(v[1] < 0 ? 255 : v[1]));
}

mnWindow* slSysOtherPageCreate(std::int32_t port) { return new (std::nothrow) slSysOtherPage(port); }

slSysOtherPage::slSysOtherPage(std::int32_t port)
    : slSysPage(port, port, sysFileIdMenuSysOtherTextures, sysFileIdMenuSysOtherLayouts)
{
    exitStyle = kExitFooterAndEasyHelp;
}

bool slSysOtherPage::isReadyToOpen()
{
    // A repeated call must not build a second tree, so a finished or failed set-up answers at
    // once.
    if (controller != nullptr || broken != 0)
        return true;
    group = slSysBuildPageTree(this, "sys_other", 2);
    mnControl* control = group != nullptr ? new (std::nothrow) slSysOtherController() : nullptr;
    // Still answers true on failure: the page has to open for resultFromCode to see broken and
    // close it with 1.
    if (control == nullptr) {
        broken = 1;
        return true;
    }
    controller = control;
    control->setChoiceGroup(group, padPort);
    controls.push_back({control, 1});
    control->setHelpTexts(0, kHelp, 2);
    addConfirmRules(control, 0, 1);
    group->choice(0)->layout(2, 1, 2);
    static constexpr std::uint32_t kFirst[3] = {0x6C000A, 0x6C000B, 0x200E0};
    static constexpr std::uint32_t kSecond[2] = {0x6C000A, 0x6C000B};
    const std::uint32_t* entries[2] = {kFirst, kSecond};
    const std::int32_t counts[2] = {3, 2};
    for (std::int32_t r = 0; r < 2; ++r)
        if (mnPullDown* p = slSysRowPullDown(group, r)) {
            p->setEntryIds(entries[r], counts[r]);
            control->addPullDown(slSysRowItem(group, r), p);
        }
    group->choice(1)->layout(1, 1, 1);
    control->selectChoice(0);
    openKind = closeKind = reopenKind = hideKind = 4;
    const slSysOtherView v = slSysOtherDecode(slOptionBlock());
    for (std::int32_t r = 0; r < 2; ++r)
        if (mnPullDown* p = slSysRowPullDown(group, r))
            p->setCurrent(v[std::size_t(r)]);
    pushTitle(kTitle);
    if (mnFooter* footer = mnFooterPeek())
        mnFooterClearAll(footer);
    slSysShowRowHelp(control, kHelp, 2);
    return true;
}

slSysOtherView slSysOtherPage::view() const
{
    // Starts from the stored entries, so a row whose pull-down is missing reads as unchanged.
    slSysOtherView v = slSysOtherDecode(slOptionBlock());
    for (std::int32_t r = 0; r < 2; ++r)
        if (const mnPullDown* p = slSysRowPullDown(group, r))
            v[std::size_t(r)] = std::int16_t(p->current);
    return v;
}

std::int32_t slSysOtherPage::resultFromCode(std::int32_t code)
{
    if (broken != 0) {
        broken = 2;
        return 1;
    }
    return slSysPage::resultFromCode(code);
}

bool slSysOtherPage::rowsChanged()
{
    // Entries are compared, not bytes: a stored byte outside its table does not count as a change
    // by itself.
    const slSysOtherView now = view();
    const slSysOtherView stored = slSysOtherDecode(slOptionBlock());
    const bool network = mnMainStatus() == kMnStatusNetwork;
    return (!network && now[0] != stored[0]) || now[1] != stored[1];
}

void slSysOtherPage::storeRows() { slSysOtherEncode(view(), slOptionBlock(), mnMainStatus() == kMnStatusNetwork); }

slSysOtherPage::~slSysOtherPage()
{
    // A page ended before its window took the tree down.
    delete root;
    root = nullptr;
}
