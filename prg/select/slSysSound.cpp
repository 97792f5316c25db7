/*
 * Turns the sound bytes of the option block into six row values, lets the player change them and
 * writes them back when asked. The page builds its rows from a layout, and its controller turns
 * key actions into gauge steps. A step goes straight to the sound side while the block keeps the
 * old level, so a discard only has to send the block's levels again. Change detection and storing
 * both start from view(), which reads the pull-downs and the controller's levels. The tree and the
 * controller exist only after isReadyToOpen has succeeded.
 */
#include "prg/select/slSysSound.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnWidget.h"
#include "prg/mn/slSysApply.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/select/slSysSoundLayout.h"
#include "prg/system/file/sysFileIds.h"

namespace {

// The stored byte of each pull-down entry, by position: byte 2 is entry 0 of choice B but entry 1
// of choice C. The text ids in isReadyToOpen follow the same order, so the two must change
// together.
constexpr std::uint8_t kChoiceB[3] = {2, 1, 0};
constexpr std::uint8_t kChoiceC[3] = {0, 2, 1};
constexpr std::int32_t kGaugeRow = 3;
constexpr std::int32_t kActionUp = 5, kActionDown = 6;
constexpr std::uint8_t kNormal[4] = {248, 248, 248, 255};
constexpr std::uint8_t kDimmed[4] = {248, 248, 248, 77};

std::int16_t indexIn(const std::uint8_t (&table)[3], std::uint8_t value, std::int16_t fallback)
{
    for (std::int16_t i = 0; i < 3; ++i)
        if (table[i] == value)
            return i;
    return fallback;
}

void colourTexts(mnNode* node, const std::uint8_t rgba[4])
{
    if (node == nullptr)
        return;
    for (mnObject* t : node->widgets[3])
        t->setColor(rgba);
}

}  // namespace

slSysSoundView slSysSoundDecode(const std::uint8_t* b)
{
    // The block's defaults (0x33 = 0, 0x34 = 2, 0x35 = 0, levels 15) stand
    // for anything that cannot be shown.
    slSysSoundView v{1, 0, 0, 15, 15, 15};
    if (b == nullptr)
        return v;
    // The switch is inverted: byte 0 shows entry 1, and every other byte shows entry 0.
    v[0] = b[kSlOptSoundSwitch] == 0 ? 1 : 0;
    v[1] = indexIn(kChoiceB, b[kSlOptSoundChoiceB], 0);
    v[2] = indexIn(kChoiceC, b[kSlOptSoundChoiceC], 0);
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t level = b[kSlOptVoiceLevel + i];
        v[std::size_t(3 + i)] = level <= 15 ? level : 15;
    }
    return v;
}

// Entries out of range are stored as entry 0 and levels are held within 0 to 15: the view {0, 1,
// 2, 15, 7, 20} is stored as 1, 1, 1, 15, 7, 15.
void slSysSoundEncode(const slSysSoundView& v, std::uint8_t* b)
{
    if (b == nullptr)
        return;
    b[kSlOptSoundSwitch] = v[0] == 0 ? 1 : 0;
    b[kSlOptSoundChoiceB] = kChoiceB[v[1] >= 0 && v[1] < 3 ? v[1] : 0];
    b[kSlOptSoundChoiceC] = kChoiceC[v[2] >= 0 && v[2] < 3 ? v[2] : 0];
    for (int i = 0; i < 3; ++i)
        b[kSlOptVoiceLevel + i] = std::uint8_t(v[std::size_t(3 + i)] < 0 ? 0 : v[std::size_t(3 + i)] > 15 ? 15 : v[std::size_t(3 + i)]);
}

// Rising steps use animations 7 to 20 and falling ones 22 to 35, with 21 for full and 36 for
// empty: 6 to 7 gives 13, 8 to 7 gives 29. The two ends are tested first, so 0 to 0 still gives
// 36, while an unchanged level between them gives -1.
std::int32_t slSysSoundGaugeAnimation(std::int32_t from, std::int32_t to)
{
    if (to == 0)
        return 36;
    if (to == 15)
        return 21;
    if (to > from)
        return to + 6;
    if (to < from)
        return 36 - to;
    return -1;
}

// ---- the controller ----------------------------------------------------------------------

void slSysSoundController::setLevel(std::int32_t g, std::int32_t v, bool forced)
{
    if (g < 0 || g > 2 || v < 0 || v > 15)
        return;
    // A forced call goes on even for an unchanged level, because opening the page and cancelling
    // an edit must send the level whatever the gauge holds.
    if (v == levels[g] && !forced)
        return;
    // The animation depends on the old level, so levels[g] is replaced only at the end.
    const std::int32_t anim = slSysSoundGaugeAnimation(levels[g], v);
    mnNode* node = slSysRowItem(group, kGaugeRow + g);
    if (anim >= 0) {
        lastAnimation[g] = anim;
        if (node != nullptr) {
            if (forced) {
                node->stopAnimeAtEndTree(std::uint32_t(anim));
            } else {
                node->setAnimeTree(std::uint32_t(anim), true);
                busy = 1;
                waiting.push_back({node, std::uint8_t(anim)});
            }
        }
    }
    slSysSendSoundLevel(g, v);
    // A step is heard as the level itself, not as a menu sound.
    if (!forced)
        mnSoundCancelPort(mnPadPortIndex(port));
    levels[g] = std::int16_t(v);
}

// On the confirm row this asks to close. On a gauge row the first press starts an edit and the
// next one ends it with the new level kept; rows 0 to 2 have no effect here.
void slSysSoundController::onDecide()
{
    if (current == 1) {
        result = kClose;
        return;
    }
    if (editing != 0) {
        endEditing(false);
        return;
    }
    const mnChoice* list = currentChoice();
    const std::int32_t row = list != nullptr ? list->cursorRow : -1;
    if (row < kGaugeRow || row > kGaugeRow + 2)
        return;
    gauge = std::int16_t(row - kGaugeRow);
    // endEditing goes back to this level on cancel: 7 raised to 9 and cancelled returns to 7
    // through animation 29.
    savedLevel = levels[gauge];
    if (mnNode* node = slSysRowItem(group, row))
        node->setAnimeTree(kEditBegins, true);
    lastAnimation[gauge] = kEditBegins;
    editing = 1;
    if (mnCursor* c = list->cursorWidget())
        c->setState(1);
    locked = 1;
    // While a gauge is edited left, right and cancel are the gauge's and
    // the cursor stays on it: the rules around the confirm row and the
    // moves up and down wait until editing ends.
    for (std::size_t i = 0; i < keyRules.size(); ++i)
        setKeyRuleEnabled(std::int32_t(i), 0);
    savedModes[0] = modes[kActionUp];
    savedModes[1] = modes[kActionDown];
    modes[kActionUp] = modes[kActionDown] = kOff;
}

// Reverses the set-up made by onDecide. The state of the key rules is not saved there, so all of
// them are switched on here, whatever they were before the edit.
void slSysSoundController::endEditing(bool cancelled)
{
    if (mnNode* node = slSysRowItem(group, kGaugeRow + gauge))
        node->setAnimeTree(kEditEnds, true);
    lastAnimation[gauge] = kEditEnds;
    if (const mnChoice* list = currentChoice())
        if (mnCursor* c = list->cursorWidget())
            c->setState(0);
    locked = 0;
    for (std::size_t i = 0; i < keyRules.size(); ++i)
        setKeyRuleEnabled(std::int32_t(i), 1);
    modes[kActionUp] = savedModes[0];
    modes[kActionDown] = savedModes[1];
    // Follows the edit-end animation, so that the restored level's animation is the last one
    // applied to the gauge.
    if (cancelled)
        setLevel(gauge, savedLevel, true);
    editing = 0;
}

void slSysSoundController::onCancel()
{
    if (editing != 0) {
        endEditing(true);
        return;
    }
    // Outside an edit, cancel asks to hide the page from the confirm row and does nothing here on
    // the setting rows.
    if (current == 1)
        result = kHide;
}

void slSysSoundController::onLeft()
{
    if (editing != 0 && levels[gauge] > 0)
        setLevel(gauge, levels[gauge] - 1, false);
}

void slSysSoundController::onRight()
{
    if (editing != 0 && levels[gauge] < 15)
        setLevel(gauge, levels[gauge] + 1, false);
}

void slSysSoundController::onPullDownClosed(std::int32_t)
{
    if (page != nullptr)
        page->refreshRowLooks();
}

// ---- the page ------------------------------------------------------------------------------

mnWindow* slSysSoundPageCreate(std::int32_t port) { return new (std::nothrow) slSysSoundPage(port); }

slSysSoundPage::slSysSoundPage(std::int32_t port)
    : slSysPage(port, port, sysFileIdMenuSysSoundTextures, sysFileIdMenuSysSoundLayouts)
{
    exitStyle = kExitFooterAndEasyHelp;
}

// Can be called again: once the controller exists or the page is broken, it answers true at once.
// A failure also answers true, with broken set, which leaves it to resultFromCode to end the page.
bool slSysSoundPage::isReadyToOpen()
{
    if (control != nullptr || broken != 0)
        return true;
    group = slSysBuildPageTree(this, "sys_sound", 6);
    if (group == nullptr) {
        broken = 1;
        return true;
    }
    control = new (std::nothrow) slSysSoundController(this);
    if (control == nullptr) {
        broken = 1;
        return true;
    }
    controller = control;
    control->setChoiceGroup(group, padPort);
    controls.push_back({control, 1});
    addConfirmRules(control, 4, 5);
    control->setHelpTexts(0, kHelp, 6);

    mnChoice* rows = group->choice(0);
    rows->layout(6, 1, 6);
    static constexpr std::uint32_t kSwitch[2] = {0x6C000A, 0x6C000B};
    static constexpr std::uint32_t kB[3] = {0x6002A, 0x60029, 0x60028};
    static constexpr std::uint32_t kC[3] = {0x60026, 0x60025, 0x6002B};
    const std::uint32_t* entries[3] = {kSwitch, kB, kC};
    const std::int32_t counts[3] = {2, 3, 3};
    for (std::int32_t r = 0; r < 3; ++r)
        if (mnPullDown* p = slSysRowPullDown(group, r)) {
            p->setEntryIds(entries[r], counts[r]);
            control->addPullDown(slSysRowItem(group, r), p);
        }
    // The voice level is shown, never edited.
    if (mnNode* voice = slSysRowItem(group, kGaugeRow)) {
        voice->setColorIndex(10);
        colourTexts(voice, kDimmed);
    }
    for (std::size_t t = 1; t <= 4 && t < root->widgets[3].size(); ++t)
        root->widgets[3][t]->setColor(kDimmed);
    group->choice(1)->layout(1, 1, 1);
    control->selectChoice(0);
    if (rows->isSelectable(4))
        rows->setCursor(4);
    openKind = closeKind = reopenKind = hideKind = 4;

    const slSysSoundView v = slSysSoundDecode(slOptionBlock());
    for (std::int32_t r = 0; r < 3; ++r)
        if (mnPullDown* p = slSysRowPullDown(group, r))
            p->setCurrent(v[std::size_t(r)]);
    for (std::int32_t g = 0; g < 3; ++g) {
        storedLevels[g] = v[std::size_t(3 + g)];
        // The controller's levels start at 0, so without forcing, a stored 0 would be neither
        // shown nor sent.
        control->setLevel(g, v[std::size_t(3 + g)], true);
    }
    // Reads the entry of row 0, so it has to come after the pull-downs got their values.
    refreshRowLooks();

    pushTitle(kTitle);
    if (mnFooter* footer = mnFooterPeek())
        mnFooterClearAll(footer);
    slSysShowRowHelp(control, kHelp, 6);
    return true;
}

void slSysSoundPage::refreshRowLooks()
{
    const mnPullDown* first = slSysRowPullDown(group, 0);
    const bool on = first == nullptr || first->current == 0;
    for (std::int32_t r = 1; r <= 2; ++r)
        colourTexts(slSysRowItem(group, r), on ? kNormal : kDimmed);
}

// Starts from the stored values and overlays what the widgets hold, so a row without its pull-down
// counts as unchanged.
slSysSoundView slSysSoundPage::view() const
{
    slSysSoundView v = slSysSoundDecode(slOptionBlock());
    for (std::int32_t r = 0; r < 3; ++r)
        if (const mnPullDown* p = slSysRowPullDown(group, r))
            v[std::size_t(r)] = std::int16_t(p->current);
    if (control != nullptr)
        for (std::int32_t g = 0; g < 3; ++g)
            v[std::size_t(3 + g)] = control->levels[g];
    return v;
}

std::int32_t slSysSoundPage::resultFromCode(std::int32_t code)
{
    if (broken != 0) {
        broken = 2;
        return 1;
    }
    return slSysPage::resultFromCode(code);
}

// Compares decoded values, not bytes: switch bytes 5 and 1 both show entry 0, so that difference
// is no change.
bool slSysSoundPage::rowsChanged() { return view() != slSysSoundDecode(slOptionBlock()); }

void slSysSoundPage::storeRows()
{
    const slSysSoundView v = view();
    slSysSoundEncode(v, slOptionBlock());
    for (std::int32_t g = 0; g < 3; ++g)
        storedLevels[g] = v[std::size_t(3 + g)];
}

// The block still holds the last stored levels, because gauge steps do not write to it. The
// controller's own levels and the pull-downs stay as they are.
void slSysSoundPage::undoPreview()
{
    const slSysSoundView stored = slSysSoundDecode(slOptionBlock());
    for (std::int32_t g = 0; g < 3; ++g) {
        storedLevels[g] = stored[std::size_t(3 + g)];
        slSysSendSoundLevel(g, storedLevels[g]);
    }
}

slSysSoundPage::~slSysSoundPage()
{
    // A page ended before its window took the tree down.
    delete root;
    root = nullptr;
}
