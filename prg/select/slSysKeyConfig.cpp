/*
 * Edits one slot's key record over three views: views 0 and 1 show the button sets, view 2 the
 * four options. The controller's key handlers mostly just leave a request, and the page carries it
 * out from resultFromCode, so one request is handled at a time and none while a dialog is open.
 * Changes go straight into the option record, and publish copies them to the live one. entryCopy,
 * taken on opening, is therefore the only way back when the player discards the changes. Dialog
 * answers arrive through acceptMessage and are also acted on in resultFromCode.
 */
#include "prg/select/slSysKeyConfig.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

constexpr const char* kLayout = "sys_keycon_x36";
constexpr std::int32_t kCancel = 2, kUp = 5, kDown = 6;
constexpr std::int32_t kSoundDecide = 0, kSoundSelect02 = 11;
// Maps a row of the button views to its action. Row 1 is action 3, which slSysKeyPositionOf places
// at byte 7 of the set.
constexpr std::int32_t kRowActions[8] = {0, 3, 1, 2, 4, 6, 5, 7};
constexpr std::uint32_t kViewTitles[3] = {0x50013, 0x50014, 0x310002};
constexpr std::int32_t kFooterIndex = 12;
constexpr std::int32_t kFooterHelp = 0x5002F;
constexpr std::int32_t kPickHelp = 0xCC0001, kRowHelpId = 0xCC0000;
constexpr std::uint32_t kOptionAEntries[5] = {0x5000E, 0x5000F, 0x50010, 0x50011, 0x50012};
constexpr std::uint32_t kOptionBEntries[2] = {0x5000E, 0x5000F};
constexpr std::uint32_t kOptionCEntries[2] = {0x6C000E, 0x6C000F};
constexpr std::uint32_t kOptionDEntries[4] = {0x5000E, 0x5000F, 0x50010, 0x50011};
constexpr std::uint32_t kOptionDCaption = 0x670024;

mnPullDown* pullDownOf(mnNode* item)
{
    if (item == nullptr)
        return nullptr;
    for (mnObject* o : item->widgets[std::size_t(mnWidgetArrayOf(10))])
        if (auto* p = dynamic_cast<mnPullDown*>(o))
            return p;
    return nullptr;
}

// Returns the node's first text widget, or null for a null node, an empty text array or a first
// entry of another type. Callers test for null, so a layout without the text just shows none.
mnTextNode* firstText(const mnNode* n)
{
    return n != nullptr && !n->widgets[3].empty() ? dynamic_cast<mnTextNode*>(n->widgets[3][0]) : nullptr;
}

std::int32_t currentSoundPort()
{
    const mnSound* s = mnSoundPeek();
    return s != nullptr ? s->currentPort : kMnSoundNoPort;
}

}  // namespace

// ---- the record -----------------------------------------------------------------------------

std::int32_t slSysKeyPositionOf(std::int32_t action)
{
    // Actions 0..3 sit at positions 4..7 and actions 4..7 at positions 0..3. Action 5 gives 1,
    // action 2 gives 6, and anything outside 0..7 gives -1.
    if (action < 0 || action > 7)
        return -1;
    return action >= 4 ? action - 4 : action + 4;
}

void slSysKeyExchange(std::uint8_t* r, std::int32_t set, std::int32_t p1, std::int32_t p2)
{
    if (r == nullptr || (set != 0 && set != 1) || p1 < 0 || p1 > 7 || p2 < 0 || p2 > 7)
        return;
    std::uint8_t* s = r + (set == 0 ? kSlKeySetA : kSlKeySetB);
    // Codes above 11 belong to one set alone, so 12 and 15 trade places just in the set being
    // edited. As soon as one code is 11 or lower, as with 9 and 14, the same two positions are
    // exchanged in both sets.
    if (s[p1] > 11 && s[p2] > 11) {
        std::swap(s[p1], s[p2]);
        return;
    }
    // A shared button keeps the same position in both sets.
    for (int base : {kSlKeySetA, kSlKeySetB})
        std::swap(r[base + p1], r[base + p2]);
}

// Code 8 may move only between actions 4 and 5, which are positions 0 and 1. If either position
// holds 8, a swap of actions 4 and 5 passes while one of actions 0 and 5 is refused. The test
// reads the codes as they stand, so it has to run before the exchange.
bool slSysKeySwapAllowed(const std::uint8_t* r, std::int32_t set, std::int32_t a1, std::int32_t a2)
{
    const std::int32_t p1 = slSysKeyPositionOf(a1), p2 = slSysKeyPositionOf(a2);
    if (r == nullptr || p1 < 0 || p2 < 0 || (set != 0 && set != 1))
        return false;
    const std::uint8_t* s = r + (set == 0 ? kSlKeySetA : kSlKeySetB);
    const bool moves8 = s[p1] == 8 || s[p2] == 8;
    // Rows 4 and 6 of a button view, the actions 4 and 5.
    const bool rows4And6 = (a1 == 4 || a1 == 5) && (a2 == 4 || a2 == 5);
    return !moves8 || rows4And6;
}

void slSysKeyPreset(std::uint8_t* r, std::int32_t entry)
{
    if (r == nullptr)
        return;
    // Byte 14 is read before the reset and written back after it, so it survives a preset. Bytes
    // 0..13 get fixed values whatever the reset left there.
    const std::uint8_t kept = r[14];
    datmanPadBlockReset(r);
    r[0] = 1;
    for (int i = 1; i <= 13; ++i)
        r[i] = 0;
    r[14] = kept;
    if (entry == 1) {
        // The order of the exchanges matters. With a, b, c at positions 5, 6, 7 and all of them
        // codes above 11, the first set ends as c, b, a, and the second goes through c, b, a to b,
        // c, a. A lower code would make an exchange touch both sets.
        slSysKeyExchange(r, 0, 5, 7);
        slSysKeyExchange(r, 1, 5, 7);
        slSysKeyExchange(r, 1, 5, 6);
    }
}

// Turns record bytes into a pull-down entry. Options 0 and 1 show entry 0 for a byte out of range,
// and option 2 is inverted: byte 0 holding 1 is entry 0, any other value entry 1.
std::int32_t slSysKeyOptionEntry(const std::uint8_t* r, std::int32_t option)
{
    if (r == nullptr)
        return 0;
    switch (option) {
    case 0: return r[1] <= 4 ? r[1] : 0;
    case 1: return r[3] <= 1 ? r[3] : 0;
    case 2: return r[0] == 1 ? 0 : 1;
    case 3:
        // Option 3 combines bytes 2 and 4: (0, 0) is entry 0, (0, 1) entry 1, (1, 1) entry 2 and
        // (1, 0) entry 3. Any nonzero byte counts as 1.
        if (r[2] == 0)
            return r[4] == 0 ? 0 : 1;
        return r[4] != 0 ? 2 : 3;
    default: return 0;
    }
}

// The inverse of slSysKeyOptionEntry. An entry outside the option's range leaves the record as it
// is.
void slSysKeyOptionStore(std::uint8_t* r, std::int32_t option, std::int32_t e)
{
    if (r == nullptr)
        return;
    switch (option) {
    case 0:
        if (e >= 0 && e <= 4)
            r[1] = std::uint8_t(e);
        break;
    case 1:
        if (e == 0 || e == 1)
            r[3] = std::uint8_t(e);
        break;
    case 2:
        if (e == 0 || e == 1)
            r[0] = e == 0 ? 1 : 0;
        break;
    case 3: {
        // Must stay in step with the decoding in slSysKeyOptionEntry: entry 2 writes 1 to both
        // bytes, entry 3 writes 1 and 0.
        static constexpr std::uint8_t kBits[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        if (e >= 0 && e <= 3) {
            r[2] = kBits[e][0];
            r[4] = kBits[e][1];
        }
        break;
    }
    default: break;
    }
}

std::uint32_t slSysKeyButtonName(std::uint8_t code)
{
    static constexpr std::uint32_t kNames[12] = {0x5001F, 0x5001E, 0x50008, 0x50009, 0x50019, 0x50015,
                                                 0x50017, 0x50018, 0x5001D, 0x5001A, 0x5001B, 0x5001C};
    // Code 8 takes the first name and 19 the last, so code 10 gives 0x50008. Codes outside that
    // range give id 0.
    return code >= 8 && code <= 19 ? kNames[code - 8] : 0;
}

// ---- the controller -----------------------------------------------------------------------

void slSysKeyConfigController::onDecide()
{
    // List 3 is the confirm row. In the button list the first press asks to pick up the row and
    // the next to drop it. The lists with pull-downs are not handled here.
    if (current == 3) {
        result = kClose;
        return;
    }
    if (current != 0)
        return;
    if (request == kIdle)
        request = kBeginPick;
    else if (request == kPicking)
        request = kDrop;
}

void slSysKeyConfigController::onCancel()
{
    // Hiding is only a request; the page still asks for agreement if the record has changed. In
    // the button list, cancel does something here only while a row is picked up.
    if (current == 3)
        result = kHide;
    else if (current == 0 && request == kPicking)
        request = kEndPick;
}

void slSysKeyConfigController::onAction3()
{
    // Like the view keys below, this works only while idle, so a pick or an open pull-down is not
    // interrupted and no waiting request is overwritten.
    if (request != kIdle)
        return;
    // An action sound first takes back the port's other pending ones.
    mnSoundRequest(currentSoundPort(), kSoundDecide);
    request = kReset;
}

void slSysKeyConfigController::onAction9()
{
    if (request == kIdle)
        request = kPreviousView;
}

void slSysKeyConfigController::onAction10()
{
    if (request == kIdle)
        request = kNextView;
}

void slSysKeyConfigController::onPullDownOpened(std::int32_t)
{
    // openOption is one-based so that 0 can mean none: rows 0..2 of list 1 give 1..3 and list 2
    // gives 4. carryOut subtracts 1 again when the pull-down closes.
    openOption = 0;
    if (current == 1) {
        const mnChoice* c = currentChoice();
        const std::int32_t row = c != nullptr ? c->cursorRow : -1;
        if (row >= 0 && row <= 2)
            openOption = row + 1;
    } else if (current == 2) {
        openOption = 4;
    }
    if (openOption != 0)
        request = kPullDownOpened;
}

void slSysKeyConfigController::onPullDownClosed(std::int32_t)
{
    mnEasyHelpHide();
    mnFooterPlayAnimation(8);
    request = kPullDownClosed;
}

void slSysKeyConfigController::onPullDownChanged(std::int32_t value)
{
    // Only the last option has a picture, which follows the highlighted entry before it is stored.
    // The state is kPullDownOpen only after the page has carried out the opening request.
    if (request == kPullDownOpen && openOption == 4 && page != nullptr)
        page->showPicture(value);
}

// ---- the page -----------------------------------------------------------------------------

slSysKeyConfigPage::slSysKeyConfigPage(std::int32_t port, std::int32_t optionSlot)
    : slSysPage(port, optionSlot, sysFileIdMenuSysKeyConTextures, sysFileIdMenuSysKeyConLayouts)
{
    exitStyle = kExitEasyHelp;
    // -1 marks a rule that build has not added yet.
    for (std::int32_t& r : rules)
        r = -1;
}

slSysKeyConfigPage::~slSysKeyConfigPage()
{
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controller = nullptr;
    control = nullptr;
    delete root;
    root = nullptr;
}

// Points into the option block itself, so writing through it changes the stored settings at once.
// It is null without a block or for a slot without an index, and callers have to test for that.
std::uint8_t* slSysKeyConfigPage::record() const
{
    std::uint8_t* block = slOptionBlock();
    const std::int32_t index = slSysSlotIndex(slot);
    return block != nullptr && index >= 0 ? block + kSlOptKeyRecords + kSlKeyRecordSize * index : nullptr;
}

// Has to follow each change to the record, or the live settings keep the old assignment. It copies
// the whole record, and does nothing if either side is absent.
void slSysKeyConfigPage::publish()
{
    const std::uint8_t* r = record();
    std::uint8_t* live = slOptionLiveKeyRecordEdit(slSysSlotIndex(slot));
    if (r != nullptr && live != nullptr)
        std::memcpy(live, r, kSlKeyRecordSize);
}

bool slSysKeyConfigPage::changedSinceEntry() const
{
    const std::uint8_t* r = record();
    if (r == nullptr)
        return false;
    // Compares sixteen bytes from the start of set A and the first six bytes of the record, which
    // include all the option bytes. A difference anywhere else does not count as a change.
    return std::memcmp(r + kSlKeySetA, entryCopy + kSlKeySetA, 16) != 0 || std::memcmp(r, entryCopy, 6) != 0;
}

bool slSysKeyConfigPage::build()
{
    mnOpd* layout = mnDataFind(kLayout);
    if (layout == nullptr) {
        std::fprintf(stderr, "key configuration: layout \"%s\" is not loaded\n", kLayout);
        return false;
    }
    mnTex::resolve(layout);
    mnWindowContainer* container = mnWindowCreate(layout, 0);
    if (container == nullptr)
        return false;
    root = container;
    group = dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0));
    // As long as a part is missing control stays null, and isReadyToOpen then marks the page
    // refused. The pull-downs are looked up last, because that needs the lists tested before them.
    const char* missing = nullptr;
    if (group == nullptr)
        missing = "the choice group under node 0";
    else if (group->choice(0) == nullptr || group->choice(0)->items.size() < 8)
        missing = "the eight action rows of list 0";
    else if (group->choice(1) == nullptr || group->choice(1)->items.size() < 3)
        missing = "the three option rows of list 1";
    else if (group->choice(2) == nullptr || group->choice(2)->items.empty())
        missing = "the option row of list 2";
    else if (group->choice(3) == nullptr || group->choice(3)->items.empty())
        missing = "the confirm row of list 3";
    else if (container->childNodes.size() < 3)
        missing = "the two view arrows after the choice group";
    else {
        for (int i = 0; i < 3 && missing == nullptr; ++i)
            if (pullDownOf(group->choice(1)->item(i)) == nullptr)
                missing = "a pull-down of the option rows";
        if (missing == nullptr && pullDownOf(group->choice(2)->item(0)) == nullptr)
            missing = "the pull-down of the last option row";
    }
    if (missing != nullptr) {
        std::fprintf(stderr, "key configuration: layout \"%s\" lacks %s\n", kLayout, missing);
        return false;
    }
    viewTitle = firstText(container);
    arrowNodes[0] = container->childNodes[1];
    arrowNodes[1] = container->childNodes[2];
    for (int i = 0; i < 3; ++i)
        options[i] = pullDownOf(group->choice(1)->item(i));
    options[3] = pullDownOf(group->choice(2)->item(0));

    control = new (std::nothrow) slSysKeyConfigController(this);
    if (control == nullptr)
        return false;
    control->setChoiceGroup(group, padPort);
    controls.push_back({control, 1});
    controller = control;
    // The indices are used later. Rules 0 to 3 and 10 involve list 0 and are switched off during a
    // pick. Rules 1 and 3 lead from the confirm row to list 0, rules 6 and 8 from there to lists 1
    // and 2 on the same keys, so switchView keeps just one of the two pairs enabled. Keep these
    // numbers in step when adding a rule.
    rules[0] = control->addKeyRule(kDown, 0, 3, 7, 0);
    rules[1] = control->addKeyRule(kDown, 3, 0, -1, 0);
    rules[2] = control->addKeyRule(kUp, 0, 3, 0, 0);
    rules[3] = control->addKeyRule(kUp, 3, 0, -1, 7);
    rules[4] = control->addKeyRule(kDown, 1, 2, 2, 0);
    rules[5] = control->addKeyRule(kDown, 2, 3, -1, 0);
    rules[6] = control->addKeyRule(kDown, 3, 1, -1, 0);
    rules[7] = control->addKeyRule(kUp, 1, 3, 0, 0);
    rules[8] = control->addKeyRule(kUp, 3, 2, -1, 0);
    rules[9] = control->addKeyRule(kUp, 2, 1, -1, 2);
    rules[10] = control->addKeyRule(kCancel, 0, 3, -1, 0);
    rules[11] = control->addKeyRule(kCancel, 1, 3, -1, 0);
    rules[12] = control->addKeyRule(kCancel, 2, 3, -1, 0);
    control->modes[3] = control->modes[9] = control->modes[10] = mnControl::kPress;
    const std::int32_t rowHelp[8] = {kRowHelpId, kRowHelpId, kRowHelpId, kRowHelpId,
                                     kRowHelpId, kRowHelpId, kRowHelpId, kRowHelpId};
    const std::int32_t optionHelp[3] = {0xCC0016, 0xCC000C, 0xCC0008};
    const std::int32_t lastHelp[1] = {0xCC0017};
    control->setHelpTexts(0, rowHelp, 8);
    control->setHelpTexts(1, optionHelp, 3);
    control->setHelpTexts(2, lastHelp, 1);
    group->choice(0)->layout(8, 1, 8);
    group->choice(1)->layout(3, 1, 3);
    group->choice(2)->layout(1, 1, 1);
    group->choice(3)->layout(1, 1, 1);
    struct Entries {
        const std::uint32_t* ids;
        std::int32_t count;
        std::vector<std::int32_t> help;
    };
    const Entries entries[4] = {{kOptionAEntries, 5, {0xCC0002, 0xCC0003, 0xCC0004, 0xCC0005, 0xCC0006}},
                                {kOptionBEntries, 2, {0x50026, 0x50025}},
                                {kOptionCEntries, 2, {-1, -1}},
                                {kOptionDEntries, 4, {0xCC000F, 0xCC0010, 0xCC0011, 0xCC0012}}};
    for (int i = 0; i < 4; ++i) {
        options[i]->setEntryIds(entries[i].ids, entries[i].count);
        control->addPullDown(i < 3 ? group->choice(1)->item(i) : group->choice(2)->item(0), options[i]);
        // The help ids go to the entry that addPullDown has just appended, so this line must
        // directly follow that call.
        control->pullDowns.back().help = entries[i].help;
    }
    return true;
}

bool slSysKeyConfigPage::isReadyToOpen()
{
    if (control == nullptr && refused == 0 && !build())
        refused = 1;
    openKind = closeKind = reopenKind = hideKind = 4;
    // Taken before any key can edit the record. Discarding writes this copy back, and
    // changedSinceEntry compares against it.
    if (const std::uint8_t* r = record())
        std::memcpy(entryCopy, r, kSlKeyRecordSize);
    switchView(0, true);
    pushTitle(std::int32_t(kTitle));
    showRowHelp();
    setFooterHelp(kFooterIndex, kFooterHelp);
    ready = 1;
    return true;
}

// Looks up the help of the cell under the cursor, row times columns plus column; in these
// one-column lists that is just the row. Without a text, or with id -1, the help panel is hidden
// instead.
void slSysKeyConfigPage::showRowHelp()
{
    std::int32_t id = -1;
    if (control != nullptr)
        if (const mnChoice* c = control->currentChoice()) {
            const std::int32_t cell = c->cursorRow * c->cols + c->cursorCol;
            if (control->current >= 0 && std::size_t(control->current) < control->helpTexts.size()) {
                const auto& h = control->helpTexts[std::size_t(control->current)];
                if (cell >= 0 && std::size_t(cell) < h.size())
                    id = h[std::size_t(cell)];
            }
        }
    if (id != -1) {
        mnEasyHelpShow(mnStrGet(std::uint32_t(id)));
    } else {
        mnEasyHelpHide();
        mnFooterPlayAnimation(8);
    }
}

void slSysKeyConfigPage::showArrows(bool on)
{
    // The first arrow needs a view before the current one and the second a view after it: view 0
    // shows only the second, view 1 both, view 2 only the first.
    const bool want[2] = {on && view > 0, on && view < 2};
    for (int i = 0; i < 2; ++i) {
        // Skips an arrow already in the wanted state, so its animation does not start again on
        // each call.
        if (std::uint8_t(want[i]) == arrowShown[i])
            continue;
        arrowShown[i] = want[i] ? 1 : 0;
        if (arrowNodes[i] != nullptr)
            arrowNodes[i]->setAnimeTree(want[i] ? 5 : 6, true);
    }
}

// Entries 0..3 play trees 21..24 on list 2. Nothing happens when the entry is already shown, so
// the preview and showView can both call this freely.
void slSysKeyConfigPage::showPicture(std::int32_t entry)
{
    if (control == nullptr || entry < 0 || entry > 3 || control->shownPicture == entry)
        return;
    if (group != nullptr)
        if (mnChoice* c = group->choice(2)) {
            const std::uint8_t anim = std::uint8_t(21 + entry);
            c->setAnimeTree(anim, true);
            control->waiting.push_back({c, anim});
            control->busy = 1;
        }
    control->shownPicture = entry;
}

void slSysKeyConfigPage::showView()
{
    const std::uint8_t* r = record();
    if (r == nullptr)
        return;
    if (view == 0 || view == 1) {
        const std::uint8_t* set = r + (view == 0 ? kSlKeySetA : kSlKeySetB);
        mnChoice* rows = group != nullptr ? group->choice(0) : nullptr;
        for (std::int32_t row = 0; row < 8 && rows != nullptr; ++row) {
            // For row 4 the action is 4 and the position 0, so the row shows the button stored in
            // the set's first byte.
            const std::uint8_t code = set[slSysKeyPositionOf(kRowActions[row])];
            if (mnTextNode* t = firstText(rows->item(row)))
                t->str.setString(mnStrGet(slSysKeyButtonName(code)));
        }
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (options[i] != nullptr)
            options[i]->setCurrent(slSysKeyOptionEntry(r, i));
    if (group != nullptr)
        if (mnTextNode* caption = firstText(group->choice(2) != nullptr ? group->choice(2)->item(0) : nullptr))
            caption->str.setString(mnStrGet(kOptionDCaption));
    showPicture(slSysKeyOptionEntry(r, 3));
}

void slSysKeyConfigPage::switchView(std::int32_t m, bool silent)
{
    // Asking for the current view returns before anything is redrawn; showView is the call that
    // refreshes it.
    if (m == view || m < 0 || m > 2)
        return;
    const bool first = view < 0;
    if (control != nullptr && group != nullptr) {
        // The group animates only between views 1 and 2, where the button rows and the option rows
        // change places. Views 0 and 1 share the same rows and differ only in the set shown.
        if (view == 1 && m == 2) {
            group->setAnimeTree(25, true);
            control->waiting.push_back({group, 25});
            control->busy = 1;
        } else if (view == 2 && m == 1) {
            group->setAnimeTree(26, true);
            control->waiting.push_back({group, 26});
            control->busy = 1;
        }
    }
    if (!first && !silent)
        mnSoundRequest(currentSoundPort(), kSoundSelect02);
    view = m;
    if (viewTitle != nullptr)
        viewTitle->str.setString(mnStrGet(kViewTitles[m]));
    showArrows(true);
    if (control != nullptr) {
        const std::int32_t section = m == 2 ? 1 : 0;
        control->selectChoice(section);
        if (mnChoice* c = control->currentChoice())
            if (c->isSelectable(0))
                c->setCursor(0);
        // In the button views the confirm row leads back to list 0, in the option view to lists 1
        // and 2. With both pairs enabled, up or down on the confirm row could lead into the list
        // that is not in use.
        const std::uint8_t buttons = m == 2 ? 0 : 1;
        control->setKeyRuleEnabled(rules[1], buttons);
        control->setKeyRuleEnabled(rules[3], buttons);
        control->setKeyRuleEnabled(rules[6], std::uint8_t(1 - buttons));
        control->setKeyRuleEnabled(rules[8], std::uint8_t(1 - buttons));
    }
    showView();
    showRowHelp();
}

// Marks the row under the cursor as picked and holds the cursor in list 0 until it is dropped: the
// rules leaving that list go off, the one for cancel included, so cancel ends the pick instead of
// moving to the confirm row.
void slSysKeyConfigPage::beginPick()
{
    const mnChoice* rows = group != nullptr ? group->choice(0) : nullptr;
    pickedRow = rows != nullptr ? rows->cursorRow : 0;
    if (rows != nullptr)
        if (mnNode* item = rows->item(pickedRow))
            item->onDisable();
    showArrows(false);
    if (control != nullptr) {
        const std::int32_t pickHelp[8] = {kPickHelp, kPickHelp, kPickHelp, kPickHelp,
                                          kPickHelp, kPickHelp, kPickHelp, kPickHelp};
        control->setHelpTexts(0, pickHelp, 8);
        for (int i : {0, 1, 2, 3, 10})
            control->setKeyRuleEnabled(rules[i], 0);
        control->request = slSysKeyConfigController::kPicking;
    }
    mnEasyHelpShow(mnStrGet(kPickHelp));
    clearAllFooterHelp();
}

// Exchanges the picked row with the row under the cursor. Rows 4 and 6 are actions 4 and 5, so
// their drop exchanges positions 0 and 1. Dropping on the picked row itself changes no byte and,
// if allowed, just ends the pick.
bool slSysKeyConfigPage::drop()
{
    std::uint8_t* r = record();
    const mnChoice* rows = group != nullptr ? group->choice(0) : nullptr;
    const std::int32_t row = rows != nullptr ? rows->cursorRow : pickedRow;
    if (r == nullptr || pickedRow < 0 || pickedRow > 7 || row < 0 || row > 7 || view < 0 || view > 1)
        return false;
    const std::int32_t a1 = kRowActions[pickedRow], a2 = kRowActions[row];
    if (!slSysKeySwapAllowed(r, view, a1, a2)) {
        if (mnWindow* d = mnDialogHNoticeCreate(padPort)) {
            dialog = d;
            sysActorGroupAdd(this, d);
            dialogKind = kDialogRefused;
            if (control != nullptr)
                control->locked = 1;
            setPaused(1);
        }
        // The pick goes on after a refusal: pickedRow is untouched, and the player can try another
        // row once the notice is gone.
        if (control != nullptr)
            control->request = slSysKeyConfigController::kPicking;
        return false;
    }
    // The record changes first, then the live copy and the names on screen. endPick comes last
    // because it clears pickedRow.
    slSysKeyExchange(r, view, slSysKeyPositionOf(a1), slSysKeyPositionOf(a2));
    publish();
    showView();
    endPick();
    return true;
}

void slSysKeyConfigPage::endPick()
{
    if (control != nullptr) {
        // Rules 1 and 3 can be enabled without looking at the view, since a pick starts only in
        // views 0 and 1, where they belong.
        for (int i : {0, 1, 2, 3, 10})
            control->setKeyRuleEnabled(rules[i], 1);
        const std::int32_t rowHelp[8] = {kRowHelpId, kRowHelpId, kRowHelpId, kRowHelpId,
                                         kRowHelpId, kRowHelpId, kRowHelpId, kRowHelpId};
        control->setHelpTexts(0, rowHelp, 8);
        control->request = slSysKeyConfigController::kIdle;
    }
    showArrows(true);
    if (group != nullptr && pickedRow >= 0)
        if (mnChoice* rows = group->choice(0))
            if (mnNode* item = rows->item(pickedRow)) {
                item->onEnable();
                static constexpr std::uint8_t kWhite[4] = {248, 248, 248, 255};
                if (mnTextNode* t = firstText(item))
                    t->setColor(kWhite);
            }
    showRowHelp();
    setFooterHelp(kFooterIndex, kFooterHelp);
    // Cleared last, as the row above is found through it. forceClose reads a value of 0 or more as
    // a pick in progress.
    pickedRow = -1;
}

void slSysKeyConfigPage::openResetDialog()
{
    mnDialogV* d = mnDialogVCreate(padPort);
    if (d != nullptr) {
        d->setUp();
        d->setMessageId(0xCC000E);
        static constexpr std::uint32_t kEntries[2] = {0x5000E, 0x5000F};
        d->setChoiceIds(kEntries, 2);
        dialog = d;
        sysActorGroupAdd(this, d);
        dialogKind = kDialogReset;
        if (control != nullptr)
            control->locked = 1;
        setPaused(1);
    }
    // The request is finished even if no dialog could be made; otherwise the page would try to
    // open one again on every call.
    if (control != nullptr)
        control->request = slSysKeyConfigController::kIdle;
}

void slSysKeyConfigPage::applyReset(std::int32_t entry)
{
    std::uint8_t* r = record();
    if (r == nullptr)
        return;
    // Entry 1 selects the second preset and anything else the first. Only the record of this slot
    // is replaced.
    slSysKeyPreset(r, entry == 1 ? 1 : 0);
    publish();
    showView();
}

// Carries out the controller's pending request and moves it to its next state, here or in the
// method called. A request left in place would be carried out again on the next call.
void slSysKeyConfigPage::carryOut()
{
    if (control == nullptr)
        return;
    using C = slSysKeyConfigController;
    switch (control->request) {
    case C::kBeginPick:
        // Only the button views have rows to pick; in the option view the request is dropped.
        if (view == 0 || view == 1)
            beginPick();
        else
            control->request = C::kIdle;
        break;
    case C::kDrop: drop(); break;
    case C::kEndPick: endPick(); break;
    case C::kPullDownOpened:
        showArrows(false);
        control->request = C::kPullDownOpen;
        clearAllFooterHelp();
        break;
    case C::kPullDownClosed: {
        const std::int32_t option = control->openOption - 1;
        if (option >= 0 && option < 4 && options[option] != nullptr) {
            // Stores the entry the pull-down holds on closing, even if it is the old one;
            // changedSinceEntry compares bytes, so that does not count as a change.
            slSysKeyOptionStore(record(), option, options[option]->current);
            publish();
        }
        control->request = C::kIdle;
        showArrows(true);
        showRowHelp();
        setFooterHelp(kFooterIndex, kFooterHelp);
        break;
    }
    case C::kReset: openResetDialog(); break;
    case C::kNextView:
        control->request = C::kIdle;
        if (view < 2)
            switchView(view + 1, false);
        break;
    case C::kPreviousView:
        control->request = C::kIdle;
        if (view > 0)
            switchView(view - 1, false);
        break;
    default: break;
    }
}

// Finishes a dialog other than an agreed discard: applies a confirmed reset, removes the dialog if
// it is still there, and clears kind and answer so that requests are handled again. An answer of 0
// means the player has not decided yet.
void slSysKeyConfigPage::handleDialogAnswer()
{
    if (dialogAnswer == 0)
        return;
    if (dialogKind == kDialogDiscard && dialogAnswer == 1)
        return;  // the caller closes
    if (dialogKind == kDialogReset) {
        if (dialogAnswer == 1)
            applyReset(dialogEntry);
    }
    if (dialog != nullptr) {
        dialog->kill();
        dialog = nullptr;
    }
    if (control != nullptr && control->current == 3)
        mnEasyHelpShow(mnStrGet(0xCB000C));
    dialogKind = kDialogNoneKind;
    dialogAnswer = 0;
}

// Returns 0 to stay, 1 to leave and 2 when the page could not be built. The order matters: an open
// dialog comes before both the controller's code and its requests, so nothing else is carried out
// until it is answered.
std::int32_t slSysKeyConfigPage::resultFromCode(std::int32_t code)
{
    if (refused != 0)
        return 2;
    if (dialogKind != kDialogNoneKind) {
        if (dialogKind == kDialogDiscard && dialogAnswer == 1) {
            if (std::uint8_t* r = record()) {
                // Writes the whole record back, not just the bytes compared, and publishes it,
                // because the live copy already holds the edits.
                std::memcpy(r, entryCopy, kSlKeyRecordSize);
                publish();
            }
            return 1;
        }
        handleDialogAnswer();
        return 0;
    }
    // Nothing is left to store, since each change was written and published when it was made.
    if (code == mnControl::kClose)
        return 1;
    if (code == mnControl::kHide) {
        if (!changedSinceEntry())
            return 1;
        // Withdraws the hide result, so the same code does not come up again after the player
        // declines the dialog.
        if (control != nullptr)
            control->setResult(mnControl::kStay);
        if (mnWindow* d = mnDialogAgreementCreate(padPort)) {
            dialog = d;
            sysActorGroupAdd(this, d);
            dialogKind = kDialogDiscard;
            if (control != nullptr)
                control->locked = 1;
            setPaused(1);
        }
        return 0;
    }
    // kIdle and kPicking wait for the player, so there is nothing to carry out.
    if (control != nullptr && control->request != slSysKeyConfigController::kIdle &&
        control->request != slSysKeyConfigController::kPicking)
        carryOut();
    return 0;
}

bool slSysKeyConfigPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    if (code == 2 && dialog != nullptr && param == reinterpret_cast<std::uintptr_t>(dialog)) {
        // The dialog ended by itself (the agreement dialog after its answer,
        // the notice when dismissed, which answers nothing): it is gone, and
        // one that never answered counts as dismissed.
        dialog = nullptr;
        if (dialogKind != kDialogNoneKind && dialogAnswer == 0) {
            dialogAnswer = 2;
            if (control != nullptr)
                control->locked = 0;
            setPaused(0);
        }
        return true;
    }
    // 7 is a confirmed answer, kept as 1, and 8 a cancelled one, kept as 2. Other codes are
    // accepted without effect.
    if (code != 7 && code != 8)
        return true;
    // The chosen entry is read now, while the dialog still exists; applyReset uses it later.
    if (dialogKind == kDialogReset)
        if (auto* d = dynamic_cast<mnDialogV*>(dialog))
            dialogEntry = d->selected();
    dialogAnswer = code == 7 ? 1 : 2;
    if (control != nullptr)
        control->locked = 0;
    setPaused(0);
    return true;
}

bool slSysKeyConfigPage::canEndStep()
{
    // Leaves the number of the configured slot in a shared variable; the step itself ends at once.
    mnPadKeyConfigSlot = slot;
    return true;
}

// Ends the page from any state: an open dialog is killed, a pick is dropped, and an open pull-down
// goes back to the controller's savedValue. Changes already written to the record stay, as
// entryCopy is not restored here.
void slSysKeyConfigPage::forceClose()
{
    if (dialog != nullptr) {
        dialog->kill();
        dialog = nullptr;
        dialogKind = kDialogNoneKind;
        dialogAnswer = 0;
        setPaused(0);
    }
    for (mnControlEntry& c : controls)
        c.enabled = 0;
    if (control != nullptr) {
        // A pick and an open pull-down exclude each other, so one branch is enough. The request is
        // cleared afterwards so that nothing remains to be carried out.
        if (pickedRow >= 0) {
            endPick();
        } else if (control->pullDownOpen != 0 && control->openPullDown >= 0 &&
                   std::size_t(control->openPullDown) < control->pullDowns.size()) {
            if (auto* w = dynamic_cast<mnPullDown*>(control->pullDowns[std::size_t(control->openPullDown)].widget)) {
                w->setCurrent(control->savedValue);
                w->setClosed(1);
            }
            control->pullDownOpen = 0;
            control->openPullDown = -1;
        }
        control->request = slSysKeyConfigController::kIdle;
    }
    exit();
}

slSysKeyConfigPage* slSysKeyConfigPageCreate(std::int32_t port, std::int32_t slot)
{
    return new (std::nothrow) slSysKeyConfigPage(port, slot);
}
