/*
 * Runs the page on which four controller ports choose a side or sit out, and on which each port's
 * cursor level is adjusted. Opening checks the layout, then builds one row per port from the side
 * record and the cursor words. In each frame beforeControls watches the devices and decides which
 * rows take input; the row handlers change row state or set a result code on all controls.
 * resultFromCode turns that code into help, a question, a commit or a cancel, and the answer to a
 * question returns through acceptMessage, which sets the next code. Apart from repairs to the side
 * record at opening, the page writes stored data in commit, so leaving by cancel needs no undo
 * there.
 */
#include "prg/select/slPlayerSetting.h"

#include <cstdio>
#include <new>
#include <string>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnHelp.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slPlayerSettingBackdrop.h"
#include "prg/select/slPlayerSettingFrame.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/pad/sysPadKeyboardPort.h"

namespace {

constexpr std::int32_t kPorts = 4;
constexpr std::int32_t kCurrentDevicePort = 16;
// Page results the rows and dialogs set.
constexpr std::int32_t kHelp = 2, kDiscardQuestion = 3, kAgreement = 4;
// Dialog kinds.
constexpr std::uint8_t kNoDialog = 0, kDiscardDialog = 1, kAgreeDialog = 2, kEntryDialog = 3;
// Actions of the row controllers: the settings mode (button 16), the
// page's agreement (17) and its help (18).
constexpr std::int32_t kActionSettings = 3, kActionAgree = 4, kActionHelp = 13;

std::uint8_t gAssignDefault = 1;

// The class is bits 4 to 7 of padId: 0x13 gives 0x10. No manager or no pad gives 0, so a caller
// cannot tell a missing pad from one of class 0.
std::uint32_t managerClass(std::int32_t port)
{
    const sysPadController* p = sysPadManagerExists() ? sysPadManagerGetPad(port) : nullptr;
    return p != nullptr ? std::uint32_t(p->padId) & 0xF0u : 0u;
}

// A port played on the keyboard is there as much as one with a pad.
bool managerConnected(std::int32_t port) { return sysPadManagerExists() && sysPadPortAnswers(port); }

void managerSetClass(std::int32_t port, std::uint32_t padClass)
{
    if (!sysPadManagerExists())
        return;
    // Replaces the class bits alone: padId 0x23 with class 0x10 becomes 0x13.
    if (sysPadController* p = sysPadManagerGetPad(port))
        p->padId = std::int32_t((std::uint32_t(p->padId) & ~0xF0u) | (padClass & 0xF0u));
}

slPlayerSettingPads defaultPads()
{
    slPlayerSettingPads p;
    p.padClass = &managerClass;
    p.connected = &managerConnected;
    p.setClass = &managerSetClass;
    return p;
}

slPlayerSettingPads gPads = defaultPads();

// In these modes a decision ends with result 2, a cancel with changes asks first, and the page is
// killed once hidden. Mode 3 is not among them.
bool isPauseMode(std::int32_t mode) { return mode == 1 || mode == 2 || mode == 4; }

// Each port has four bytes, so port 2 starts 8 bytes after port 0. Byte 0 is the level, byte 1 the
// cursor choice, byte 3 the on/off choice stored inverted; byte 2 is not touched here. Null
// without an option block, so callers must test.
std::uint8_t* storedCursorWord(std::int32_t port)
{
    std::uint8_t* block = slOptionBlock();
    return block != nullptr && port >= 0 && port < kPorts ? block + kSlOptCursorWords + 4 * port : nullptr;
}

// The stored cursor choice of a shown choice (a port without the
// capability keeps choice 2 as 3).
std::uint8_t storedChoice(std::int32_t shown, std::uint8_t capability)
{
    return std::uint8_t(shown == 2 && capability == 0 ? 3 : shown);
}

const char* kPartNames[slPlayerSettingRow::kParts] = {"device look", "lead mark", "left arrow",
                                                      "right arrow", "cursor",    "settings part"};

}  // namespace

// ---- the side record ---------------------------------------------------------------------------

std::uint8_t* slPlayerSettingSideRecord() { return slOptionLive(kSlRecSideRecord); }

bool slPlayerSettingSideCheck(std::uint8_t* r)
{
    if (r == nullptr)
        return false;
    bool repaired = false;
    // The side bytes go first because the lead check reads them. With sides 0, 1, 9, 2 and leads
    // 2, 1, port 2's 9 becomes 2, so side 0's lead no longer matches and turns 255, while port 1
    // stays the lead of side 1.
    for (int port = 0; port < kPorts; ++port)
        if (r[port] > 2) {
            r[port] = 2;
            repaired = true;
        }
    for (int side = 0; side < 2; ++side) {
        std::uint8_t& leadPort = r[4 + side];
        if (leadPort != kSlNoPort && (leadPort >= kPorts || r[leadPort] != side)) {
            leadPort = kSlNoPort;
            repaired = true;
        }
        // Unlike the lead, a controlling port is checked for range alone, not for standing on this
        // side.
        std::uint8_t& control = r[6 + side];
        if (control != kSlNoPort && control >= kPorts) {
            control = kSlNoPort;
            repaired = true;
        }
    }
    return repaired;
}

void slPlayerSettingDeriveControlling(std::uint8_t* r)
{
    if (r == nullptr)
        return;
    r[6] = r[7] = kSlNoPort;
    for (int port = 0; port < kPorts; ++port) {
        const std::uint8_t side = r[port];
        if (side > 1)
            continue;
        const bool main = gPads.padClass != nullptr && gPads.padClass(port) == kSysPadClassMain;
        // The first port on a side takes it and a main controller overrides it. With ports 0 and 2
        // on side 0 and port 2 of the main class, byte 6 is first 0, then 2. Of several main
        // controllers on one side the last wins.
        if (r[6 + side] == kSlNoPort || main)
            r[6 + side] = std::uint8_t(port);
    }
}

std::uint8_t slPadAssignDefaultGet() { return gAssignDefault; }
void slPadAssignDefaultSet(std::uint8_t value) { gAssignDefault = value; }

// The table is copied, so the caller's struct need not outlive the call. It is consulted at each
// use, so a swap also affects a page that is already open.
void slPlayerSettingPadsSet(const slPlayerSettingPads* pads) { gPads = pads != nullptr ? *pads : defaultPads(); }

// ---- a row -------------------------------------------------------------------------------------

slPlayerSettingRow::slPlayerSettingRow(slPlayerSetting* p, std::int32_t port) : portIndex(std::uint8_t(port)), page(p)
{
    setChoiceGroup(nullptr, port);
    modes[kActionSettings] = kPress;
}

void slPlayerSettingRow::play(std::uint32_t anim)
{
    if (node != nullptr)
        node->setAnimeTree(anim, true);
}

void slPlayerSettingRow::playPart(Part part, std::uint32_t anim)
{
    if (parts[part] != nullptr)
        parts[part]->setAnimeTree(anim, true);
}

// leadSide remembers where the mark was set, so the removal animation fits that side even if
// position has changed since. Clearing a row without a mark plays nothing. The animate flag
// matters for setting alone: false goes straight to the shown pose, as at opening.
void slPlayerSettingRow::setLead(bool on, bool animate)
{
    const bool side1 = position == kSide1;
    if (on) {
        lead = 1;
        leadSide = position;
        const std::uint32_t set = side1 ? kSlPsLeadSet1 : kSlPsLeadSet0;
        playPart(kLead, animate ? set : (side1 ? kSlPsLeadShown1 : kSlPsLeadShown0));
        return;
    }
    if (lead != 0)
        playPart(kLead, leadSide == kSide1 ? kSlPsLeadRemoved1 : kSlPsLeadRemoved0);
    lead = 0;
}

void slPlayerSettingRow::setArrow(std::int32_t which, bool shown)
{
    // showArrows runs in each frame for an enabled row; without this test the arrow animation
    // would be started again every time.
    if (which < 0 || which > 1 || (arrowShown[which] != 0) == shown)
        return;
    arrowShown[which] = shown ? 1 : 0;
    playPart(which == 0 ? kArrowLeft : kArrowRight, shown ? kSlPsArrowShown : kSlPsArrowHidden);
}

void slPlayerSettingRow::setCursorShown(bool shown)
{
    if (parts[kCursor] != nullptr)
        parts[kCursor]->visible = shown ? 1 : 0;
}

void slPlayerSettingRow::placeAt(std::uint8_t p)
{
    position = p;
    if (node != nullptr)
        node->setAnime(p == kSide0 ? kSlPsPoseSide0 : p == kSide1 ? kSlPsPoseSide1 : kSlPsPoseMiddle, true);
}

// One press does one thing: a level step in settings mode, else a change of the lead mark, else a
// jump to the other side. A main controller on side 0 with the mark therefore needs two presses to
// the right, one to drop the mark and one to jump. A row in the middle matches none of the cases
// and stays there.
void slPlayerSettingRow::move(bool right)
{
    if (page == nullptr)
        return;
    if (rowMode == 1) {
        if (right) {
            if (level >= 10)
                return;
            ++level;
            playPart(kSettings, kSlPsLevelBase + std::uint32_t(level));
            // level is already the new value. Rising to 1, 2 or 3 sounds, and falling to 2, 1 or 0
            // sounds below, so the same three steps are heard in both directions and those between
            // 3 and 10 play nothing from here.
            if (level <= 3)
                mnSoundPlay(kSlPsSoundMove);
        } else {
            if (level <= 0)
                return;
            --level;
            // Lowering has its own animations, so the same level looks up a different number by
            // direction: reaching 7 from 6 plays 41 + 7 = 48, reaching 7 from 8 plays 54.
            playPart(kSettings, slPsLevelLowered(level));
            if (level <= 2)
                mnSoundPlay(kSlPsSoundMove);
        }
        return;
    }
    // The lead mark first: pressing inward drops it, pressing outward takes
    // it when no other row of the side has it.
    if (position != kMiddle && page->pageMode != 4) {
        const bool outward = (position == kSide0 && !right) || (position == kSide1 && right);
        if (lead != 0 && !outward) {
            setLead(false, true);
            mnSoundPlay(kSlPsSoundMove);
            return;
        }
        if (lead == 0 && outward && !page->markTakenOnSide(this)) {
            setLead(true, true);
            mnSoundPlay(kSlPsSoundMove);
            return;
        }
    }
    // movable starts equal to primary and is cleared in modes 2 and 4 for a port that controlled a
    // side at opening. Other pads can change the lead mark but not the side.
    if (movable == 0 || primary == 0)
        return;
    if (right && position == kSide0 && page->pageMode != 4) {
        play(kSlPsJumpTo1);
        position = kSide1;
    } else if (!right && position == kSide1) {
        play(kSlPsJumpTo0);
        position = kSide0;
    } else {
        return;
    }
    // beforeControls disables a jumping row and skips its arrows, so without this call the arrows
    // of the old side would stay up during the jump.
    page->showArrows(this);
    mnSoundPlay(kSlPsSoundMove);
}

void slPlayerSettingRow::onDecide()
{
    if (page == nullptr)
        return;
    if (rowMode == 1) {
        // Decide toggles editing. Starting it takes the snapshot that onCancel brings back; ending
        // it keeps the present values, which reach the stored words when the page commits.
        if (editing != 0) {
            editing = 0;
        } else {
            editing = 1;
            savedLevel = level;
            savedChoice = cursorChoice;
            savedOnOff = onOff;
        }
        return;
    }
    if (portIndex != page->openerPort) {
        mnSoundCancelPort(portIndex);
        return;
    }
    // The main controller kept on its side has lost its device: nobody may
    // leave the page until it is back.
    for (const slPlayerSettingRow* r : page->rows)
        if (r != nullptr && r->movable == 0 && r->primary != 0 && r->present == 0) {
            mnSoundPlay(kSlPsSoundRefused);
            return;
        }
    page->setAllResults(mnControl::kClose);
}

void slPlayerSettingRow::onCancel()
{
    if (page == nullptr)
        return;
    if (rowMode == 1) {
        // Cancel undoes an edit in progress and replays the level's animation, but does not leave
        // settings mode. That takes action 3, a lost device or the page itself.
        if (editing != 0) {
            level = savedLevel;
            cursorChoice = savedChoice;
            onOff = savedOnOff;
            playPart(kSettings, kSlPsLevelBase + std::uint32_t(level));
            editing = 0;
        } else {
            mnSoundCancelPort(portIndex);
        }
        return;
    }
    if (portIndex != page->openerPort) {
        mnSoundCancelPort(portIndex);
        return;
    }
    for (const slPlayerSettingRow* r : page->rows)
        if (r != nullptr && r->movable == 0 && r->primary != 0 && r->present == 0) {
            mnSoundPlay(kSlPsSoundRefused);
            return;
        }
    // This is a request, not yet the end: in the pause modes resultFromCode may turn it into the
    // discard question.
    page->setAllResults(mnControl::kHide);
}

void slPlayerSettingRow::onAction3()
{
    if (page == nullptr || position == kMiddle)
        return;
    if (rowMode == 1)
        leaveSettings();
    else
        enterSettings();
}

void slPlayerSettingRow::enterSettings()
{
    mnSoundRequestSlot(portIndex, kSlPsSoundSettings);
    rowMode = 1;
    editing = 0;
    savedLevel = level;
    savedChoice = cursorChoice;
    savedOnOff = onOff;
    if (parts[kSettings] != nullptr) {
        parts[kSettings]->visible = 1;
        parts[kSettings]->setAnime(kSlPsArrowShown, true);
    }
    playPart(kSettings, kSlPsLevelBase + std::uint32_t(level));
    // The footer is shared by all rows, so just the main controller's row takes the settings hint
    // away. leaveSettings puts it back under the same mode and centring conditions that
    // refreshFooter uses.
    if (primary != 0 && page != nullptr)
        page->clearFooterHelp(13);
}

void slPlayerSettingRow::leaveSettings()
{
    // Returning early lets restoreRows, confirmOthers and leaveSettingsAll call this on each row
    // without disturbing the footer for rows that were not in settings mode.
    if (rowMode != 1)
        return;
    rowMode = 0;
    editing = 0;
    if (parts[kSettings] != nullptr)
        parts[kSettings]->visible = 0;
    if (primary != 0 && page != nullptr && (page->pageMode == 0 || page->pageMode == 1) &&
        page->allCentredFlag == 0)
        page->setFooterHelp(13, kSlPsFooterSettings);
}

void slPlayerSettingRow::onAction4()
{
    if (page != nullptr && rowMode == 0 && page->allCentredFlag == 0 && (page->pageMode == 0 || page->pageMode == 1))
        page->setAllResults(kAgreement);
}

void slPlayerSettingRow::onAction13()
{
    if (page != nullptr)
        page->setAllResults(kHelp);
}

// Compares the device with present, the state of the last check, and acts when it differs. Losing
// the device leaves settings mode and drops the mark, arrows and cursor, but position stays, so
// the row still counts on its side.
void slPlayerSettingRow::watchDevice()
{
    const bool connected = gPads.connected != nullptr && gPads.connected(portIndex);
    if (present == 0) {
        setCursorShown(false);
        if (connected) {
            // A row opened without its device may carry a stored lead mark. Connecting takes it
            // off, and changed() reports a difference until the mark is taken again.
            setLead(false, true);
            playPart(kState, kSlPsPresent);
            present = 1;
        }
        return;
    }
    if (connected)
        return;
    leaveSettings();
    playPart(kState, kSlPsMissing);
    setLead(false, true);
    setArrow(0, false);
    setArrow(1, false);
    setCursorShown(false);
    present = 0;
}

// ---- the page ----------------------------------------------------------------------------------

slPlayerSetting::slPlayerSetting(std::int32_t port, std::int32_t mode) : pageMode(mode), openerPort(port)
{
    for (std::int32_t& f : footerHelp)
        f = -1;
    useTexturePackage(sysFileIdMenuPlayerSettingTextures);
    useTexturePackage(sysFileIdMenuSelectTextures);
    useLayoutPackage(sysFileIdMenuPlayerSettingLayouts);
    useLayoutPackage(sysFileIdMenuSelectLayouts);
}

slPlayerSetting::~slPlayerSetting()
{
    // Where the base's root is this same window, it is cleared first, so that the base is not left
    // with a pointer to a deleted window.
    if (root == container)
        root = nullptr;
    // The rows are the page's controllers: the page base deletes them.
    delete container;
    container = nullptr;
}

// Hands the window over to the page base: with container null, the destructor's delete does
// nothing and the window is freed once.
bool slPlayerSetting::canEndStep()
{
    // The page base deletes the root right after this.
    if (root == container)
        container = nullptr;
    return true;
}

slPlayerSetting* slPlayerSettingCreate(std::int32_t port, std::int32_t mode)
{
    // The current device's port is the main controller's; a page that no
    // port could end would never close, so it falls back to port 0.
    if (port == kCurrentDevicePort) {
        // The lowest port of the main class wins: with main controllers on ports 1 and 3 the page
        // opens for port 1, and with none for port 0.
        port = 0;
        for (std::int32_t p = 0; p < kPorts; ++p)
            if (gPads.padClass != nullptr && gPads.padClass(p) == kSysPadClassMain) {
                port = p;
                break;
            }
    }
    if (port < 0 || port >= kPorts)
        port = 0;
    return new (std::nothrow) slPlayerSetting(port, mode);
}

slPlayerSetting* slPlayerSettingCreateMain() { return slPlayerSettingCreate(kCurrentDevicePort, 0); }

slPlayerSettingRow* slPlayerSetting::row(std::int32_t port) const
{
    return port >= 0 && port < kPorts ? rows[port] : nullptr;
}

void slPlayerSetting::setAllResults(std::int32_t code)
{
    for (mnControlEntry& c : controls)
        if (c.control != nullptr)
            c.control->setResult(code);
}

// Marks the page as built too, so isReadyToOpen does not try again. From then on beforeControls
// and onFirstOpened do nothing, and resultFromCode ends the page without a commit.
void slPlayerSetting::refuse(const char* what)
{
    std::fprintf(stderr, "player setting: layout \"%s\" %s; the sides stay as they are\n", kSlPlayerSettingLayout,
                 what);
    refused = 1;
    built = 1;
}

bool slPlayerSetting::isReadyToOpen()
{
    if (built)
        return true;
    mnOpd* l = mnDataFind(kSlPlayerSettingLayout);
    if (l == nullptr) {
        refuse("is not there");
        return true;
    }
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    if (container == nullptr) {
        refuse("cannot be made");
        return true;
    }
    // All four rows and their six parts are checked before any row object is made, because the
    // building loop below indexes childNodes without a test. The inner break leaves the part loop
    // alone; the test of refused ends the outer one.
    for (std::int32_t n = 0; n < kPorts; ++n) {
        if (std::size_t(n) >= container->childNodes.size()) {
            char why[64];
            std::snprintf(why, sizeof why, "lacks the row of port %d", n);
            refuse(why);
            break;
        }
        const mnNode* r = container->childNodes[std::size_t(n)];
        for (std::size_t k = 0; k < slPlayerSettingRow::kParts; ++k)
            if (k >= r->childNodes.size()) {
                char why[80];
                std::snprintf(why, sizeof why, "lacks the %s of the row of port %d", kPartNames[k], n);
                refuse(why);
                break;
            }
        if (refused)
            break;
    }
    if (refused) {
        delete container;
        container = nullptr;
        return true;
    }
    setTransitions(4, 4, 4, 4, container);
    container->setAnime(pageMode == 0 || pageMode == 3 ? kSlPsRootMenus : kSlPsRootPause, true);

    // Without a live record each port starts in the middle with no lead, which also brings up the
    // entry question. The array serves the opening alone; commit looks the record up again and
    // skips it if it is still null.
    std::uint8_t fallback[kSlSideRecordSize] = {2, 2, 2, 2, kSlNoPort, kSlNoPort, kSlNoPort, kSlNoPort};
    std::uint8_t* record = slPlayerSettingSideRecord();
    if (record == nullptr)
        record = fallback;
    slPlayerSettingSideCheck(record);
    controllingAtOpening[0] = record[6];
    controllingAtOpening[1] = record[7];
    leadAtOpening[0] = leadAtOpening[1] = kSlNoPort;

    const char* label = mnStrGet(kSlPsRowLabel);
    for (std::int32_t n = 0; n < kPorts; ++n) {
        auto* r = new (std::nothrow) slPlayerSettingRow(this, n);
        // The port keeps a null entry in rows, which is why the page's loops test each row.
        if (r == nullptr)
            continue;
        rows[n] = r;
        controls.push_back({r, 1});
        r->node = container->childNodes[std::size_t(n)];
        for (std::size_t k = 0; k < slPlayerSettingRow::kParts; ++k)
            r->parts[k] = r->node->childNodes[k];
        if (n == openerPort) {
            r->modes[kActionHelp] = mnControl::kPress;
            if (pageMode == 0 || pageMode == 1)
                r->modes[kActionAgree] = mnControl::kPress;
        }
        r->play(kSlPsEntryBase + std::uint32_t(n));
        r->primary = gPads.padClass != nullptr && gPads.padClass(n) == kSysPadClassMain ? 1 : 0;
        r->movable = r->primary;
        // In these modes a main controller that already controls a side is pinned to it. If it
        // then loses its device, onDecide and onCancel refuse to leave.
        if ((pageMode == 2 || pageMode == 4) && (n == controllingAtOpening[0] || n == controllingAtOpening[1]))
            r->movable = 0;
        r->present = gPads.connected != nullptr && gPads.connected(n) ? 1 : 0;
        r->playPart(slPlayerSettingRow::kState, r->present != 0 ? kSlPsPresent : kSlPsMissing);
        // A main controller without its device cannot play: it waits in
        // the middle. A row that may not move keeps its stored side.
        std::uint8_t p = slPlayerSettingRow::kMiddle;
        if (!(r->present == 0 && r->movable != 0)) {
            if (record[n] == 0)
                p = slPlayerSettingRow::kSide0;
            else if (record[n] == 1)
                p = slPlayerSettingRow::kSide1;
        }
        r->placeAt(p);
        // The baseline for changed() and restoreRows is the place shown, not the stored side. A
        // movable main controller stored on side 0 but without a device opens in the middle and
        // counts as unchanged there.
        r->positionAtOpening = p;
        // A stored lead is taken over if its row really stands on that side. Otherwise
        // leadAtOpening keeps 255, so the missing mark is not seen as a change.
        for (int side = 0; side < 2; ++side)
            if (record[4 + side] == n && p == (side == 0 ? slPlayerSettingRow::kSide0 : slPlayerSettingRow::kSide1)) {
                r->setLead(true, false);
                leadAtOpening[side] = std::uint8_t(n);
            }
        loadRowSettings(r);
        if (label != nullptr && !r->node->widgets[3].empty())
            if (auto* t = dynamic_cast<mnTextNode*>(r->node->widgets[3][0])) {
                // The label's "%d" is the player's number; the text comes
                // from data, so nothing else of it is read as a format.
                const std::string text = label;
                // The first "%d" is replaced by hand: a label "Port %d" would show "Port 3" for n
                // = 2. A label without it is shown unchanged.
                const std::size_t at = text.find("%d");
                const std::string shown =
                    at == std::string::npos ? text : text.substr(0, at) + std::to_string(n + 1) + text.substr(at + 2);
                t->str.setString(shown.c_str());
            }
        // Set to shown first, because setArrow ignores a call that changes nothing and the hide
        // animation would not play.
        r->arrowShown[0] = r->arrowShown[1] = 1;
        r->setArrow(0, false);
        r->setArrow(1, false);
    }
    hideRowCursors();
    slPlayerSettingFrameShow(this);
    slPlayerSettingBackdropShow(this);
    // The flag must be set before refreshFooter, which then leaves out the decide and settings
    // hints. The question itself waits for onFirstOpened.
    if (allCentred()) {
        allCentredFlag = 1;
        confirmOnEntry = 1;
    }
    refreshFooter();
    holdBlackCover(0);
    built = 1;
    return true;
}

bool slPlayerSetting::allCentred() const
{
    for (const slPlayerSettingRow* r : rows)
        if (r != nullptr && r->position != slPlayerSettingRow::kMiddle)
            return false;
    return true;
}

bool slPlayerSetting::markTakenOnSide(const slPlayerSettingRow* r) const
{
    if (r == nullptr)
        return false;
    for (const slPlayerSettingRow* o : rows)
        if (o != nullptr && o != r && o->position == r->position && o->lead != 0)
            return true;
    return false;
}

// Compares places and lead marks with those at opening, so moving a row away and back is no
// change. Cursor settings are judged separately by settingsChanged().
bool slPlayerSetting::changed() const
{
    std::uint8_t leads[2] = {kSlNoPort, kSlNoPort};
    for (const slPlayerSettingRow* r : rows) {
        if (r == nullptr)
            continue;
        if (r->position != r->positionAtOpening)
            return true;
        if (r->lead != 0 && r->position != slPlayerSettingRow::kMiddle)
            leads[r->position == slPlayerSettingRow::kSide1 ? 1 : 0] = r->portIndex;
    }
    return leads[0] != leadAtOpening[0] || leads[1] != leadAtOpening[1];
}

// Compares with the stored words rather than with values kept from opening, so the row's values go
// through the same conversions as in commit: on/off 0 is expected as byte 3 = 1. A port without a
// stored word is skipped.
bool slPlayerSetting::settingsChanged() const
{
    for (const slPlayerSettingRow* r : rows) {
        if (r == nullptr)
            continue;
        const std::uint8_t* w = storedCursorWord(r->portIndex);
        if (w == nullptr)
            continue;
        if (w[0] != r->level || w[1] != storedChoice(r->cursorChoice, capability[r->portIndex]) ||
            w[3] != (r->onOff == 0 ? 1 : 0))
            return true;
    }
    return false;
}

// Prefers the stored word and falls back to the live one; with neither the row keeps its values.
// Bad bytes are brought into range: level 12 becomes 10, choice 7 becomes 0. Choice 3 is the
// stored form of 2 and is turned back.
void slPlayerSetting::loadRowSettings(slPlayerSettingRow* r)
{
    if (r == nullptr)
        return;
    const std::uint8_t* w = storedCursorWord(r->portIndex);
    if (w == nullptr)
        w = slOptionLiveCursorWord(r->portIndex);
    if (w == nullptr)
        return;
    r->level = w[0] <= 10 ? w[0] : 10;
    r->cursorChoice = w[1] == 3 ? 2 : (w[1] <= 2 ? w[1] : 0);
    r->onOff = w[3] == 1 ? 0 : 1;
}

void slPlayerSetting::commit()
{
    if (std::uint8_t* record = slPlayerSettingSideRecord()) {
        // Cleared first, because the loop writes a lead just for rows that carry the mark; a
        // dropped lead would otherwise survive.
        record[4] = record[5] = kSlNoPort;
        for (const slPlayerSettingRow* r : rows) {
            if (r == nullptr)
                continue;
            const std::int32_t p = r->portIndex;
            // The class of a main controller must not be overwritten: it is what marks the port as
            // main here, in slPlayerSettingDeriveControlling and at the next opening.
            const bool main = gPads.padClass != nullptr && gPads.padClass(p) == kSysPadClassMain;
            if (r->position == slPlayerSettingRow::kMiddle) {
                record[p] = 2;
                if (!main && gPads.setClass != nullptr)
                    gPads.setClass(p, 0);
                continue;
            }
            const std::uint8_t side = r->position == slPlayerSettingRow::kSide1 ? 1 : 0;
            record[p] = side;
            if (!main && gPads.setClass != nullptr)
                gPads.setClass(p, kSysPadClassPlaying);
            if (r->lead != 0)
                record[4 + side] = std::uint8_t(p);
        }
        // Runs after the loop because the choice for a side depends on all four side bytes.
        slPlayerSettingDeriveControlling(record);
    }
    for (const slPlayerSettingRow* r : rows) {
        if (r == nullptr)
            continue;
        const std::uint8_t choice = storedChoice(r->cursorChoice, capability[r->portIndex]);
        // Both the stored and the live word are written, so that the two agree. This happens even
        // when there is no side record.
        for (std::uint8_t* w : {storedCursorWord(r->portIndex), slOptionLiveCursorWord(r->portIndex)}) {
            if (w == nullptr)
                continue;
            w[0] = std::uint8_t(r->level);
            w[1] = choice;
            w[3] = r->onOff == 0 ? 1 : 0;
        }
    }
}

// Puts the rows back as they were at opening. The order matters: the old mark goes while leadSide
// still names its side, then the row is placed, and the opening mark comes last because setLead
// picks its animation from position.
void slPlayerSetting::restoreRows()
{
    for (slPlayerSettingRow* r : rows) {
        if (r == nullptr)
            continue;
        r->leaveSettings();
        r->setLead(false, false);
        r->placeAt(r->positionAtOpening);
        loadRowSettings(r);
        for (int side = 0; side < 2; ++side)
            if (leadAtOpening[side] == r->portIndex)
                r->setLead(true, false);
    }
}

void slPlayerSetting::resetMainRow()
{
    // One row is enough to end the all-centred state, so the search stops at the first main
    // controller that has its device and may move. It lands on side 0 without a jump and, having
    // opened in the middle, counts as changed.
    for (slPlayerSettingRow* r : rows)
        if (r != nullptr && r->primary != 0 && r->present != 0 && r->movable != 0 &&
            r->position == slPlayerSettingRow::kMiddle) {
            r->placeAt(slPlayerSettingRow::kSide0);
            break;
        }
    // Cleared even if no row was moved. It has to precede refreshFooter, which adds the decide and
    // settings hints once the flag is 0, and it lets beforeControls enable the rows again.
    allCentredFlag = 0;
    refreshFooter();
}

void slPlayerSetting::confirmOthers()
{
    for (slPlayerSettingRow* r : rows) {
        if (r == nullptr || r->portIndex == openerPort)
            continue;
        r->setArrow(0, false);
        r->setArrow(1, false);
        r->setCursorShown(false);
        r->leaveSettings();
    }
}

void slPlayerSetting::hideRowCursors()
{
    for (slPlayerSettingRow* r : rows)
        if (r != nullptr)
            r->setCursorShown(false);
}

void slPlayerSetting::refreshFooter()
{
    setFooterHelp(14, kSlPsFooterBack);
    if (pageMode == 0 || pageMode == 1) {
        if (allCentredFlag == 0) {
            setFooterHelp(12, kSlPsFooterDecide);
            setFooterHelp(13, kSlPsFooterSettings);
        }
    } else {
        setFooterHelp(12, kSlPsFooterDecide);
    }
}

void slPlayerSetting::leaveSettingsAll()
{
    for (slPlayerSettingRow* r : rows)
        if (r != nullptr)
            r->leaveSettings();
}

// The arrows follow the tests in move(), so the two should be changed together. A main controller
// on side 0 without the mark, while another row there has it, shows the right arrow alone; if the
// mark is free, both show. In settings mode both are hidden but the cursor stays.
void slPlayerSetting::showArrows(slPlayerSettingRow* r)
{
    if (r == nullptr)
        return;
    bool left = false, right = false;
    const bool leadMoves = pageMode != 4 && !markTakenOnSide(r);
    if (r->rowMode == 0) {
        if (r->position == slPlayerSettingRow::kSide0) {
            left = r->lead == 0 && leadMoves;
            right = r->lead != 0 || (r->movable != 0 && r->primary != 0 && pageMode != 4);
        } else if (r->position == slPlayerSettingRow::kSide1) {
            right = r->lead == 0 && leadMoves;
            left = r->lead != 0 || (r->movable != 0 && r->primary != 0);
        }
        if (pageMode == 4 && r->lead != 0)
            left = right = false;
    }
    r->setArrow(0, left);
    r->setArrow(1, right);
    r->setCursorShown(true);
}

void slPlayerSetting::beforeControls()
{
    if (refused)
        return;
    // While a question or help is open, or all rows are centred, no row takes input and devices
    // are not watched. A device plugged in or lost meanwhile is noticed in the first frame after
    // that.
    const bool idle = allCentredFlag != 0 || held();
    for (mnControlEntry& c : controls) {
        // The cast relies on isReadyToOpen putting nothing but rows into controls; another kind of
        // control there would break it.
        auto* r = static_cast<slPlayerSettingRow*>(c.control);
        if (r == nullptr)
            continue;
        if (idle) {
            r->enabled = 0;
            c.enabled = 0;
            continue;
        }
        // Taken before watchDevice changes it, so a device that has just been connected gives
        // input from the next frame on, not in the frame that found it.
        const bool wasPresent = r->present != 0;
        r->watchDevice();
        const bool jumping = r->node != nullptr && (r->node->isAnimeTree(kSlPsJumpTo0) ||
                                                    r->node->isAnimeTree(kSlPsJumpTo1));
        r->enabled = wasPresent && r->present != 0 && !jumping ? 1 : 0;
        c.enabled = r->enabled;
        if (r->enabled != 0)
            showArrows(r);
    }
}

bool slPlayerSetting::openDialog(std::uint32_t text, std::uint8_t kind, bool forCancel)
{
    mnDialogAgreement* d = forCancel ? mnMsgDialogCreateFor(openerPort) : mnMsgDialogCreate(text, openerPort);
    if (d == nullptr)
        return false;
    if (forCancel)
        d->setStyle(0);
    else
        d->setCursor(0);
    // held() tests this pointer and acceptMessage compares it with the sender, while the kind
    // decides what the answer means. The three fields are set together.
    dialog = d;
    dialogKind = kind;
    dialogText = forCancel ? 0x006C0084u : text;
    sysActorGroupAdd(this, d);
    return true;
}

void slPlayerSetting::openHelp()
{
    mnHelp* h = mnHelpCreate(openerPort);
    if (h == nullptr)
        return;
    const std::uint32_t text = pageMode <= 1 ? kSlPsHelpText[0] : pageMode == 2 ? kSlPsHelpText[1] : kSlPsHelpText[2];
    h->setText(text);
    help = h;
    sysActorGroupAdd(this, h);
}

std::int32_t slPlayerSetting::resultFromCode(std::int32_t code)
{
    // A page whose layout was refused leaves everything as it was and goes
    // on as if decided without changes.
    if (refused) {
        // Answers 1 once and 0 on later calls, so the page ends a single time.
        if (answered)
            return 0;
        answered = 1;
        return 1;
    }
    if (held())
        return 0;
    switch (code) {
    case kHelp:
        openHelp();
        // Takes the help code off the rows, which would otherwise still carry it after the help is
        // closed. The two questions below do the same.
        setAllResults(mnControl::kStay);
        return 0;
    case kDiscardQuestion:
        openDialog(0x006C0084, kDiscardDialog, true);
        setAllResults(mnControl::kStay);
        return 0;
    case kAgreement:
        openDialog(kSlPsAgreeText, kAgreeDialog, false);
        setAllResults(mnControl::kStay);
        return 0;
    case mnControl::kClose:
        if (changed())
            slPadAssignDefaultSet(0);
        // Committed before the owner is told, so the record and cursor words are complete whenever
        // it handles the message.
        commit();
        sendToParent(kSlPsMessageAccepted);
        leaveSettingsAll();
        return isPauseMode(pageMode) ? 2 : 1;
    case mnControl::kHide:
        // The question takes a second pass: kHide becomes kDiscardQuestion, and the next call
        // opens the dialog. On yes, acceptMessage restores the rows before setting kHide again, so
        // changed() is false when this test runs anew. Outside the pause modes changes are dropped
        // without asking.
        if (isPauseMode(pageMode) && (changed() || settingsChanged()) && dialogKind != kDiscardDialog) {
            setAllResults(kDiscardQuestion);
            return 0;
        }
        for (slPlayerSettingRow* r : rows)
            if (r != nullptr) {
                r->setArrow(0, false);
                r->setArrow(1, false);
                r->setCursorShown(false);
            }
        sendToParent(kSlPsMessageCancelled);
        slPlayerSettingFrameClose();
        slPlayerSettingBackdropClose(this);
        leaveSettingsAll();
        return 2;
    default:
        setAllResults(mnControl::kStay);
        return 0;
    }
}

void slPlayerSetting::onFirstOpened()
{
    if (confirmOnEntry == 0 || refused)
        return;
    // Cleared before asking, so the question comes up once per page.
    confirmOnEntry = 0;
    openDialog(kSlPsAllCentredText, kEntryDialog, false);
}

void slPlayerSetting::onReopened()
{
    setAllResults(mnControl::kStay);
    for (mnControlEntry& c : controls)
        c.enabled = 1;
}

void slPlayerSetting::onHidden()
{
    // The parent is told before the page is killed. Outside the pause modes the page stays alive
    // after hiding and onReopened can make its rows usable again.
    sendToParent(8);
    if (isPauseMode(pageMode))
        kill();
}

// Codes 7 and 8 are the two answers, and param carries the sender's address, so a message from
// anything but the open help or question is passed on with true. False means the page has used the
// message up. Help closes alike on both codes.
bool slPlayerSetting::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    if (code != 7 && code != 8)
        return true;
    if (help != nullptr && param == reinterpret_cast<std::uintptr_t>(help)) {
        help->kill();
        help = nullptr;
        return false;
    }
    if (dialog == nullptr || param != reinterpret_cast<std::uintptr_t>(dialog))
        return true;
    // The question kills itself after answering.
    dialog = nullptr;
    // The dialog pointer is already null and the kind is reset here, so held() no longer blocks
    // resultFromCode when it sees the code set below.
    const std::uint8_t kind = dialogKind;
    dialogKind = kNoDialog;
    switch (kind) {
    case kDiscardDialog:
        if (code == 7) {
            restoreRows();
            setAllResults(mnControl::kHide);
        } else {
            setAllResults(mnControl::kStay);
        }
        break;
    case kAgreeDialog:
        if (code == 7) {
            confirmOthers();
            setAllResults(mnControl::kClose);
            // Agreement clears the default even if nothing was moved, whereas the kClose path does
            // so when changed() is true.
            slPadAssignDefaultSet(0);
        } else {
            setAllResults(mnControl::kStay);
        }
        break;
    case kEntryDialog:
        // Yes brings a main controller back into play and the page goes on. No hides the page, as
        // nobody is standing on a side.
        if (code == 7) {
            resetMainRow();
            setAllResults(mnControl::kStay);
        } else {
            setAllResults(mnControl::kHide);
        }
        break;
    default: break;
    }
    return false;
}
