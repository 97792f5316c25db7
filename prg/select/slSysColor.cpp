/*
 * Lets the user shift four colour offsets and see the result before it is stored. The rows work
 * with positions 0 to 12 while the option block holds signed offsets from -6 to +6;
 * slSysColorDecode() converts one way and storeRows() the other. Pull-down events reach the
 * controller's preview(), which applies the rows to the picture and leaves the block alone. The
 * block changes in storeRows(), so until then it still holds the values a discard returns to.
 */
#include "prg/select/slSysColor.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/slSysApply.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/select/slSysSoundLayout.h"
#include "prg/system/file/sysFileIds.h"

slSysColorView slSysColorDecode(const std::uint8_t* b)
{
    slSysColorView v{6, 6, 6, 6};
    if (b == nullptr)
        return v;
    for (int i = 0; i < 4; ++i) {
        // The byte is read as signed: 0xFD is -3 and gives position 3, while 7 is out of range and
        // gives position 6, the zero offset.
        const std::int32_t offset = std::int8_t(b[kSlOptColour + i]);
        v[std::size_t(i)] = std::int16_t(offset >= -6 && offset <= 6 ? offset + 6 : 6);
    }
    return v;
}

void slSysColorController::preview()
{
    std::int32_t offsets[4] = {0, 0, 0, 0};
    // A row without a pull-down keeps offset 0. A cursor on position 9 gives +3.
    for (std::int32_t r = 0; r < 4; ++r)
        if (const mnPullDown* p = slSysRowPullDown(rows, r))
            offsets[r] = p->cursorRow() - 6;
    slSysApplyColourOffsets(offsets[0], offsets[1], offsets[2], offsets[3]);
}

void slSysColorController::onPullDownClosed(std::int32_t value)
{
    preview();
    // With KLV_LOG_STATUS set, the step a pull-down closed on is logged,
    // for whoever watches the game run.
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "colour page: pull-down closed on %d\n", int(value) - 6);
}

mnWindow* slSysColorPageCreate(std::int32_t port, std::int32_t restricted)
{
    return new (std::nothrow) slSysColorPage(port, restricted);
}

slSysColorPage::slSysColorPage(std::int32_t port, std::int32_t flag)
    : slSysPage(port, port, sysFileIdMenuSysColorTextures, sysFileIdMenuSysColorLayouts), openerFlag(flag)
{
    exitStyle = kExitEasyHelp;
}

bool slSysColorPage::isReadyToOpen()
{
    if (controller != nullptr || broken != 0)
        return true;
    group = slSysBuildPageTree(this, "sys_color", 4);
    auto* control = group != nullptr ? new (std::nothrow) slSysColorController(group) : nullptr;
    if (control == nullptr) {
        broken = 1;
        return true;
    }
    controller = control;
    control->setChoiceGroup(group, padPort);
    controls.push_back({control, 1});
    addConfirmRules(control, 0, 3);
    control->setHelpTexts(0, kHelp, 4);
    // The index is the position slSysColorDecode() returns: entry 0 is -6, entry 6 is 0 and entry
    // 12 is +6.
    static const char* const kSteps[13] = {"-6", "-5", "-4", "-3", "-2", "-1", "0",
                                           "+1", "+2", "+3", "+4", "+5", "+6"};
    for (std::int32_t r = 0; r < 4; ++r)
        if (mnPullDown* p = slSysRowPullDown(group, r)) {
            p->setEntryStrings(kSteps, 13);
            p->wrap = 0;
            control->addPullDown(slSysRowItem(group, r), p);
        }
    group->choice(0)->layout(4, 1, 4);
    group->choice(1)->layout(1, 1, 1);
    control->selectChoice(0);
    pushTitle(kTitle);
    slSysShowRowHelp(control, kHelp, 4);
    root->stopAnimeAtEndTree(openerFlag != 0 ? 5 : 6);
    openKind = closeKind = reopenKind = hideKind = 4;
    const slSysColorView v = slSysColorDecode(slOptionBlock());
    for (std::int32_t r = 0; r < 4; ++r)
        if (mnPullDown* p = slSysRowPullDown(group, r))
            p->setCurrent(v[std::size_t(r)]);
    return true;
}

slSysColorView slSysColorPage::view() const
{
    // Starts from the stored positions, so that a row without a pull-down compares as unchanged in
    // rowsChanged().
    slSysColorView v = slSysColorDecode(slOptionBlock());
    for (std::int32_t r = 0; r < 4; ++r)
        if (const mnPullDown* p = slSysRowPullDown(group, r))
            v[std::size_t(r)] = std::int16_t(p->current);
    return v;
}

std::int32_t slSysColorPage::resultFromCode(std::int32_t code)
{
    // A page whose tree could not be built ends with 1 at once and bypasses the base class's
    // handling.
    if (broken != 0) {
        broken = 2;
        return 1;
    }
    return slSysPage::resultFromCode(code);
}

// Both sides are decoded positions, so a stored byte out of range, shown as 0, is not a change by
// itself.
bool slSysColorPage::rowsChanged() { return view() != slSysColorDecode(slOptionBlock()); }

void slSysColorPage::storeRows()
{
    std::uint8_t* b = slOptionBlock();
    if (b == nullptr)
        return;
    const slSysColorView v = view();
    // Position 2 becomes -4 and is stored as the byte 0xFC, which slSysColorDecode() turns back
    // into 2.
    for (int i = 0; i < 4; ++i)
        b[kSlOptColour + i] = std::uint8_t(std::int8_t(v[std::size_t(i)] - 6));
}

void slSysColorPage::undoPreview() { slSysApplyColor(); }

slSysColorPage::~slSysColorPage()
{
    // A page ended before its window took the tree down.
    delete root;
    root = nullptr;
}
