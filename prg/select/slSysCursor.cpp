/*
 * Edits the cursor word of one slot. The page builds its widgets from the layout once, and
 * showView fills them from the stored word on opening; from then on the level lives in the
 * controller and the two choices in their pull-downs. The controller turns keys into level changes
 * and a result code, and switches the gauge row in and out of editing. Edits reach the option
 * block only when storeRows encodes currentView, so leaving the page any other way needs no undo.
 */
#include "prg/select/slSysCursor.h"

#include <cstdio>
#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnWidget.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/file/sysFileIds.h"

namespace {

constexpr const char* kLayout = "sys_cursor";
constexpr std::int16_t kMaxLevel = 10;
constexpr std::int32_t kSoundSelect02 = 11;
constexpr std::int32_t kActionUp = 5, kActionDown = 6;
constexpr std::int32_t kRowHelp[3] = {0xCE0044, 0xCE0046, 0xCE0045};
constexpr std::uint32_t kPortNames[4] = {0x1000D, 0x1000E, 0x1000F, 0x10010};
constexpr std::uint32_t kOnOffEntries[2] = {0x6C000E, 0x6C000F};

// Levels 0 to 2 have a help text each; 3 and up share the last one.
std::int32_t editHelp(std::int32_t level)
{
    static constexpr std::int32_t kLow[3] = {0xCE0047, 0xCE0048, 0xCE0049};
    return level >= 0 && level < 3 ? kLow[level] : 0xCE004A;
}

std::int32_t currentSoundPort()
{
    const mnSound* s = mnSoundPeek();
    return s != nullptr ? s->currentPort : kMnSoundNoPort;
}

// Finds the item's first widget that really is an mnPullDown, by dynamic_cast over the widget
// array for kind 10. Null stands for a null item as well as for an item without a pull-down, so
// build can use it as a test.
mnPullDown* pullDownOf(mnNode* item)
{
    if (item == nullptr)
        return nullptr;
    for (mnObject* o : item->widgets[std::size_t(mnWidgetArrayOf(10))])
        if (auto* p = dynamic_cast<mnPullDown*>(o))
            return p;
    return nullptr;
}

}  // namespace

// ---- the cursor word ----------------------------------------------------------------------

slSysCursorView slSysCursorDecode(const std::uint8_t w[4])
{
    slSysCursorView v;
    // A stored byte outside its range shows the default.
    v.level = w[0] <= kMaxLevel ? w[0] : 3;
    // Stored 2 and 3 both give entry 2, and encoding writes 3 back. So {12, 2, x, 7} decodes to
    // level 3, choice 2, on/off entry 1, and would be stored again as {3, 3, x, 0}.
    v.choice = w[1] == 0 ? 0 : w[1] == 1 ? 1 : w[1] <= 3 ? 2 : 0;
    v.onOff = w[3] == 1 ? 0 : 1;
    return v;
}

void slSysCursorEncode(const slSysCursorView& v, std::uint8_t w[4])
{
    w[0] = std::uint8_t(v.level);
    w[1] = std::uint8_t(v.choice == 2 ? 3 : v.choice);
    w[3] = v.onOff == 0 ? 1 : 0;
}

// ---- the controller -----------------------------------------------------------------------

void slSysCursorController::setLevel(std::int32_t v, bool forced)
{
    // Clamping comes before the equality test, so a value past either end becomes the end value
    // and does nothing when the level is already there. Forced calls pass that test even for an
    // equal level, which redraws the gauge and the arrows.
    if (v < minimum)
        v = minimum;
    if (v > kMaxLevel)
        v = kMaxLevel;
    if (v == level && !forced)
        return;
    // kUnset is larger than any real level, so without this test the very first call would count
    // as falling.
    const bool unset = level == kUnset;
    const bool rising = unset || v >= level;
    // Rising to v plays tree v + 5, so 0..10 use 5..15. Falling to 9..3 plays 25 - v, which is
    // 16..22, and falling to 2..0 shares trees 7..5 with rising. From level 6, a step up plays 12
    // and a step down plays 20.
    const std::int32_t anim = rising || v <= 2 ? v + 5 : 25 - v;
    if (page != nullptr && page->gauge != nullptr) {
        page->gauge->setAnimeTree(std::uint32_t(anim), true);
        waiting.push_back({page->gauge, std::uint8_t(anim)});
        busy = 1;
    }
    if (!forced) {
        const std::int32_t port = currentSoundPort();
        // The sound is requested for steps up to 1..3 and down to 2..0. Other steps cancel the
        // port instead: 2 to 3 sounds, 3 to 4 does not.
        if ((rising && v >= 1 && v <= 3) || (!rising && v <= 2))
            mnSoundRequest(port, kSoundSelect02);
        else
            mnSoundCancelPort(port);
    }
    level = std::int16_t(v);
    if (page != nullptr) {
        const bool decrease = v > minimum, increase = v < kMaxLevel;
        if (page->arrows[0] != nullptr)
            page->arrows[0]->visible = decrease ? 1 : 0;
        if (page->arrows[1] != nullptr)
            page->arrows[1]->visible = increase ? 1 : 0;
    }
    // Outside editing the row's own help stays in view. endEdit depends on this test when it
    // restores a level.
    if (editing != 0) {
        helpInView = editHelp(level);
        mnEasyHelpShow(mnStrGet(std::uint32_t(helpInView)));
    }
}

void slSysCursorController::onRight()
{
    if (editing != 0 && level < kMaxLevel)
        setLevel(level + 1, false);
}

void slSysCursorController::onLeft()
{
    if (editing != 0 && level > minimum)
        setLevel(level - 1, false);
}

void slSysCursorController::beginEdit()
{
    // Saved before any key can change the level, since endEdit(true) goes back to this value.
    savedLevel = level;
    if (mnChoice* c = currentChoice())
        if (mnCursor* cursor = c->cursorWidget())
            cursor->setState(1);
    locked = 1;
    // The level takes left and right; up, down and the page's rules wait.
    savedModes[0] = modes[kActionUp];
    savedModes[1] = modes[kActionDown];
    modes[kActionUp] = modes[kActionDown] = kOff;
    for (std::size_t i = 0; i < keyRules.size(); ++i)
        setKeyRuleEnabled(std::int32_t(i), 0);
    if (page != nullptr && page->gauge != nullptr) {
        page->gauge->setAnimeTree(24, true);
        waiting.push_back({page->gauge, 24});
        busy = 1;
    }
    editing = 1;
    helpInView = editHelp(level);
    mnEasyHelpShow(mnStrGet(std::uint32_t(helpInView)));
}

void slSysCursorController::endEdit(bool restore)
{
    if (mnChoice* c = currentChoice())
        if (mnCursor* cursor = c->cursorWidget())
            cursor->setState(0);
    locked = 0;
    // savedModes is filled by beginEdit alone. Without this test, a call outside editing would
    // overwrite the up and down modes with old or zero values.
    if (editing != 0) {
        modes[kActionUp] = savedModes[0];
        modes[kActionDown] = savedModes[1];
    }
    for (std::size_t i = 0; i < keyRules.size(); ++i)
        setKeyRuleEnabled(std::int32_t(i), 1);
    if (page != nullptr && page->gauge != nullptr)
        page->gauge->setAnimeTree(23, true);
    helpInView = -1;
    mnEasyHelpShow(mnStrGet(std::uint32_t(kRowHelp[0])));
    // Cleared before setLevel, or the level help would replace the row help just shown. The forced
    // call restores the gauge without a sound.
    editing = 0;
    if (restore)
        setLevel(savedLevel, true);
}

// List 1 is the confirm row and closes the page. In list 0 just row 0, the gauge, is handled here:
// one press starts editing, the next ends it and keeps the level.
void slSysCursorController::onDecide()
{
    if (current == 1) {
        result = kClose;
        return;
    }
    mnChoice* c = currentChoice();
    if (current != 0 || (c != nullptr && c->cursorRow != 0))
        return;
    if (editing != 0)
        endEdit(false);
    else
        beginEdit();
}

// While editing, cancel undoes the level change and the page stays. On the confirm row it asks to
// hide the page; elsewhere it sets no result.
void slSysCursorController::onCancel()
{
    if (editing != 0) {
        endEdit(true);
        return;
    }
    if (current == 1)
        result = kHide;
}

// ---- the page -----------------------------------------------------------------------------

slSysCursorPage::slSysCursorPage(std::int32_t port, std::int32_t optionSlot)
    : slSysPage(port, optionSlot, sysFileIdMenuSysCursorTextures, sysFileIdMenuSysCursorLayouts)
{
    exitStyle = kExitPlain;
}

slSysCursorPage::~slSysCursorPage()
{
    // The controls are destroyed through their entries, so controller and control, which point at
    // the same object, are only cleared and never deleted here.
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controller = nullptr;
    control = nullptr;
    delete root;
    root = nullptr;
}

slSysCursorView slSysCursorPage::storedView() const
{
    const std::uint8_t* block = slOptionBlock();
    const std::int32_t index = slSysSlotIndex(slot);
    if (block == nullptr || index < 0)
        return slSysCursorView{};
    // Each slot has four bytes, so index 2 starts 8 bytes into the cursor words.
    return slSysCursorDecode(block + kSlOptCursorWords + 4 * index);
}

// Each field has a fallback for a page without widgets: the level comes from the stored word and
// the choices from the entries showView kept. After a failed build the view therefore equals the
// stored one, and rowsChanged reports no change.
slSysCursorView slSysCursorPage::currentView() const
{
    slSysCursorView v;
    v.level = control != nullptr && control->level != slSysCursorController::kUnset ? std::uint16_t(control->level)
                                                                                     : storedView().level;
    v.choice = pullDowns[0] != nullptr ? pullDowns[0]->current : choiceEntry;
    v.onOff = pullDowns[1] != nullptr ? pullDowns[1]->current : onOffEntry;
    return v;
}

void slSysCursorPage::showView(const slSysCursorView& v)
{
    if (control != nullptr)
        control->setLevel(v.level, true);
    choiceEntry = v.choice;
    onOffEntry = v.onOff;
    if (pullDowns[0] != nullptr)
        pullDowns[0]->setCurrent(v.choice);
    if (pullDowns[1] != nullptr)
        pullDowns[1]->setCurrent(v.onOff);
}

bool slSysCursorPage::build()
{
    mnOpd* layout = mnDataFind(kLayout);
    if (layout == nullptr) {
        std::fprintf(stderr, "cursor settings: layout \"%s\" is not loaded\n", kLayout);
        return false;
    }
    mnTex::resolve(layout);
    mnWindowContainer* container = mnWindowCreate(layout, 0);
    if (container == nullptr)
        return false;
    root = container;
    group = dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0));
    mnChoice* rows = group != nullptr ? group->choice(0) : nullptr;
    mnChoice* confirm = group != nullptr ? group->choice(1) : nullptr;
    // The tests run in order, each relying on the ones before it, and name the first part that is
    // lacking. gauge, arrows and pullDowns are filled only once all have passed; root already
    // holds the container, so the destructor frees it after a failure too.
    const char* missing = nullptr;
    if (group == nullptr)
        missing = "the choice group under node 0";
    else if (rows == nullptr || rows->items.size() < std::size_t(kRows))
        missing = "the three rows of list 0";
    else if (confirm == nullptr || confirm->items.empty())
        missing = "the confirm row of list 1";
    else if (rows->item(0)->childNodes.size() < 2)
        missing = "the gauge's two arrows";
    else if (pullDownOf(rows->item(1)) == nullptr || pullDownOf(rows->item(2)) == nullptr)
        missing = "the pull-downs of rows 1 and 2";
    if (missing != nullptr) {
        std::fprintf(stderr, "cursor settings: layout \"%s\" lacks %s\n", kLayout, missing);
        return false;
    }
    gauge = rows->item(0);
    arrows[0] = gauge->childNodes[0];
    arrows[1] = gauge->childNodes[1];
    pullDowns[0] = pullDownOf(rows->item(1));
    pullDowns[1] = pullDownOf(rows->item(2));

    control = new (std::nothrow) slSysCursorController(this);
    if (control == nullptr)
        return false;
    control->minimum = 0;
    control->setChoiceGroup(group, padPort);
    controls.push_back({control, 1});
    controller = control;
    addConfirmRules(control, 0, 2);
    control->setHelpTexts(0, kRowHelp, 3);
    rows->layout(kRows, 1, kRows);
    // The first choice carries the name of the port being edited. A slot without an index takes
    // the first name.
    std::uint32_t choices[3] = {kPortNames[slSysSlotIndex(slot) >= 0 ? slSysSlotIndex(slot) : 0], 0x1000B,
                                0x6C000B};
    // The on/off pull-down is registered before the choice, so do not assume that the controller's
    // pull-down list follows the order of this page's pullDowns array.
    pullDowns[1]->setEntryIds(kOnOffEntries, 2);
    control->addPullDown(rows->item(2), pullDowns[1]);
    pullDowns[0]->setEntryIds(choices, 3);
    control->addPullDown(rows->item(1), pullDowns[0]);
    confirm->layout(1, 1, 1);
    control->selectChoice(0);
    return true;
}

// refused keeps a failed build from being tried again on a later opening. The page reports itself
// ready even then, and resultFromCode ends it through forceClosed.
bool slSysCursorPage::isReadyToOpen()
{
    if (control == nullptr && refused == 0 && !build()) {
        // Nothing to edit: the page leaves without storing.
        refused = 1;
        forceClosed = 1;
    }
    pushTitle(std::int32_t(kTitle));
    if (root != nullptr)
        root->setAnimeTree(25, true);
    openKind = closeKind = reopenKind = hideKind = 4;
    ready = 1;
    showView(storedView());
    return true;
}

bool slSysCursorPage::rowsChanged() { return !(currentView() == storedView()); }

void slSysCursorPage::storeRows()
{
    const std::int32_t index = slSysSlotIndex(slot);
    std::uint8_t* block = slOptionBlock();
    if (block == nullptr || index < 0)
        return;
    std::uint8_t* word = block + kSlOptCursorWords + 4 * index;
    // Encodes in place, which is what preserves byte 2. The finished word is then copied whole,
    // byte 2 included, to the live settings when they have a word for this slot.
    slSysCursorEncode(currentView(), word);
    if (std::uint8_t* live = slOptionLiveCursorWord(index))
        for (int i = 0; i < 4; ++i)
            live[i] = word[i];
    // A LAN session keeps every player's cursor word in its settings
    // record; only player numbers 1..31 have a place there.
    const std::int32_t player = slSysLanLocalPlayer();
    if (player >= 1 && player <= 31)
        slSysLanStoreCursorWord(player, word);
}

std::int32_t slSysCursorPage::resultFromCode(std::int32_t code)
{
    // Outranks whatever the controller reported, so the base class does not get to act on the
    // code.
    if (forceClosed != 0)
        return 2;
    return slSysPage::resultFromCode(code);
}

// Puts back what is half done before the page ends: a level being edited returns to savedLevel, an
// open pull-down to the controller's savedValue. The controls are disabled first, and the next
// resultFromCode returns 2.
void slSysCursorPage::forceClose()
{
    for (mnControlEntry& c : controls)
        c.enabled = 0;
    if (control != nullptr) {
        if (control->editing != 0) {
            control->endEdit(true);
        } else if (control->pullDownOpen != 0 && control->openPullDown >= 0 &&
                   std::size_t(control->openPullDown) < control->pullDowns.size()) {
            // openPullDown indexes the controller's own list, not this page's pullDowns array.
            if (auto* w = dynamic_cast<mnPullDown*>(control->pullDowns[std::size_t(control->openPullDown)].widget)) {
                w->setCurrent(control->savedValue);
                w->setClosed(1);
            }
            control->pullDownOpen = 0;
            control->openPullDown = -1;
        }
    }
    forceClosed = 1;
}

slSysCursorPage* slSysCursorPageCreate(std::int32_t port, std::int32_t slot)
{
    return new (std::nothrow) slSysCursorPage(port, slot);
}
