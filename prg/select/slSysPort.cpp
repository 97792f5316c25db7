/*
 * Runs two menu pages: a chooser among four pad ports, and a menu for one port that opens its
 * cursor or key configuration page. Each page adds a submenu as its child, and messages 7 and 8
 * only record a decision or a cancel in pageState, which the next resultFromCode carries out. A
 * decision suspends the submenu before the next page is added; message 2 from that page resumes
 * it. Both pages ask slSysPortConnected on every result call, so a pad that comes or goes is
 * noticed while they are open.
 */
#include "prg/select/slSysPort.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnPageSys.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/select/slSysCursor.h"
#include "prg/select/slSysKeyConfig.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

constexpr std::uint32_t kPortLabel = 0x64002B;
constexpr std::uint32_t kMenuItems[2] = {0x310003, 0x50000};
constexpr std::int32_t kMenuHelp[2] = {0xCE0039, 0xCE0003};

// Shared by both pages. While it is null, mnPadPortFlag answers instead, so setting null again
// brings that back.
slSysPortConnectedFn gConnected = nullptr;

void setUpSubmenu(mnSubmenu* s)
{
    s->setUp();
}

void submenuTransitions(mnSubmenu* s)
{
    s->setTransitions(4, 4, 4, 4, s->container);
    s->started = 1;
}

}  // namespace

void slSysPortConnectedSet(slSysPortConnectedFn fn) { gConnected = fn; }

bool slSysPortConnected(std::int32_t port) { return gConnected != nullptr ? gConnected(port) : mnPadPortFlag(port); }

std::string slSysPortLabel(std::int32_t index)
{
    // Indexes count from 0 and labels from 1: index 2 adds " 3". An index outside 0..7 leaves the
    // text without a number.
    static const char* const kNumbers[8] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"};
    const char* text = mnStrGet(kPortLabel);
    std::string label = text != nullptr ? text : kMnNoString;
    // The number is put in here, never through the text as a format: the
    // text comes from data.
    if (index >= 0 && index < 8)
        label += kNumbers[index];
    return label;
}

// ---- the port chooser ---------------------------------------------------------------------

slSysPortSelectPage::slSysPortSelectPage(std::int32_t master) : masterPort(master) {}

slSysPortSelectPage::~slSysPortSelectPage() = default;

bool slSysPortSelectPage::isReadyToOpen()
{
    for (std::int32_t i = 0; i < 4; ++i)
        labels[i] = slSysPortLabel(i);
    submenu = mnSubmenuCreate(masterPort);
    if (submenu != nullptr) {
        sysActorGroupAdd(this, submenu);
        setUpSubmenu(submenu);
        // The pointers reach into the labels member, not into temporaries, so they hold as long as
        // the page lives and its labels are left alone.
        const char* texts[4] = {labels[0].c_str(), labels[1].c_str(), labels[2].c_str(), labels[3].c_str()};
        submenu->setChoiceTexts(texts, 4);
    }
    refresh();
    // A master port outside 0..3 names no row, so the cursor is then left where it is.
    if (submenu != nullptr && masterPort >= 0 && masterPort < 4)
        submenu->setCursor(masterPort);
    if (mnMainStatus() != kMnStatusNetwork) {
        if (mnHeader* header = mnHeaderGet()) {
            if ((header->shown & 1) != 0) {
                header->pushTitle(mnStrGet(kTitle));
                titlePushed = 1;
            } else {
                header->hide(this);
            }
        }
    }
    if (submenu != nullptr)
        submenuTransitions(submenu);
    return true;
}

// Brings the four rows in line with the connected pads. It runs once at opening and again on every
// result call.
void slSysPortSelectPage::refresh()
{
    if (submenu == nullptr)
        return;
    mnChoice* list = submenu->list;
    for (std::int32_t i = 0; i < 4; ++i) {
        const bool connected = slSysPortConnected(i);
        const mnNode* item = list != nullptr ? list->item(i) : nullptr;
        // True only when the row's state is out of date: disabled though connected, or enabled
        // though not. A row that already agrees is left untouched.
        if (item != nullptr && (item->disabled == 1) == connected)
            submenu->setChoiceDisabled(i, !connected);
        // A cursor on a port that has just gone moves to the master port. The master's own row is
        // excepted, since the move would lead nowhere.
        if (!connected && list != nullptr && submenu->selected() == i && i != masterPort)
            submenu->setCursor(masterPort);
    }
}

// The code passed in is ignored; pageState decides. It is set back to idle before acting, so one
// message is carried out once.
std::int32_t slSysPortSelectPage::resultFromCode(std::int32_t)
{
    refresh();
    if (pageState == kCancelled) {
        pageState = kIdle;
        return 2;
    }
    if (pageState == kDecided) {
        if (submenu != nullptr)
            submenu->suspend();
        pageState = kIdle;
        const std::int32_t row = submenu != nullptr ? submenu->selected() : -1;
        // The row serves as both pad port and option slot: row 2 opens the menu of port 2 with
        // slot 2.
        if (row >= 0 && row < 4)
            if (mnWindow* page = slSysPortMenuPageCreateFor(row, row, 0))
                sysActorGroupAdd(this, page);
    }
    return 0;
}

bool slSysPortSelectPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // Message 2 carries the address of the window that is leaving. The submenu's own departure
    // must be tested first, or the branch below would call resume on a window that is going away.
    if (code == 2 && submenu != nullptr && param == reinterpret_cast<std::uintptr_t>(submenu)) {
        submenu = nullptr;  // it is going
        return true;
    }
    if (code == 2) {
        if (submenu != nullptr)
            submenu->resume();
        pageState = kIdle;
    } else if (code == 7) {
        pageState = kDecided;
    } else if (code == 8) {
        pageState = kCancelled;
    }
    return true;
}

void slSysPortSelectPage::onHidden()
{
    // The title comes off only if this page pushed it, and before kill ends the page.
    if (mnMainStatus() != kMnStatusNetwork && titlePushed != 0) {
        mnHeaderPopCommand();
        titlePushed = 0;
    }
    kill();
}

// ---- the per-port menu --------------------------------------------------------------------

slSysPortMenuPage::slSysPortMenuPage(std::int32_t port, std::int32_t optionSlot, std::uint8_t net)
    : padPort(port), slot(optionSlot), network(net)
{
}

slSysPortMenuPage::~slSysPortMenuPage() = default;

// Puts the title, footer and help line up for opening, or takes them down for hiding. The header
// part is skipped in NETWORK status, while the footer and the help line are handled in every
// status.
void slSysPortMenuPage::titleStep(bool on)
{
    if (mnMainStatus() != kMnStatusNetwork) {
        mnHeader* header = mnHeaderGet();
        if (on && header != nullptr) {
            if ((header->shown & 1) != 0) {
                if (network != 0)
                    header->pushTitle(mnStrGet(slSysPortSelectPage::kTitle));
                else
                    header->pushTitle(slSysPortLabel(slot).c_str());
                titlePushed = 1;
            } else {
                header->hide(this);
            }
        } else if (!on && titlePushed != 0) {
            mnHeaderPopCommand();
            titlePushed = 0;
        }
    }
    if (mnFooter* footer = mnFooterPeek())
        mnFooterClearAll(footer);
    if (!on) {
        mnEasyHelpHide();
        return;
    }
    // The help line belongs to the row under the cursor, so it needs a submenu with a controller
    // and a row of 0 or 1.
    if (submenu != nullptr && submenu->controller != nullptr) {
        const std::int32_t row = submenu->selected();
        if (row >= 0 && row < 2)
            mnEasyHelpShow(mnStrGet(std::uint32_t(kMenuHelp[row])));
    }
}

bool slSysPortMenuPage::isReadyToOpen()
{
    submenu = mnSubmenuCreate(padPort);
    if (submenu != nullptr) {
        sysActorGroupAdd(this, submenu);
        setUpSubmenu(submenu);
        submenu->setChoiceIds(kMenuItems, 2);
        submenuTransitions(submenu);
        if (submenu->controller != nullptr)
            submenu->controller->setHelpTexts(0, kMenuHelp, 2);
    }
    // Comes last because the help line is chosen from the submenu's selected row, so the submenu
    // and its entries must already exist.
    titleStep(true);
    return true;
}

std::int32_t slSysPortMenuPage::resultFromCode(std::int32_t)
{
    // Losing the pad closes the menu in two steps. This call asks any open settings page to close
    // and sets portLost, which also keeps the request from being repeated; the menu itself stays
    // for now.
    if (portLost == 0 && !slSysPortConnected(slot)) {
        if (keyConfigPage != nullptr)
            keyConfigPage->forceClose();
        if (cursorPage != nullptr)
            cursorPage->forceClose();
        portLost = 1;
        return 0;
    }
    // Message 2 clears both page pointers, so the menu hides only after its settings page has
    // gone. With no settings page open, that is the next call.
    if (portLost != 0 && keyConfigPage == nullptr && cursorPage == nullptr)
        return 2;
    if (pageState == kCancelled) {
        pageState = kIdle;
        return 2;
    }
    if (pageState == kDecided) {
        if (submenu != nullptr)
            submenu->suspend();
        pageState = kIdle;
        const std::int32_t row = submenu != nullptr ? submenu->selected() : -1;
        if (row == 0) {
            cursorPage = slSysCursorPageCreate(padPort, slot);
            if (cursorPage != nullptr)
                sysActorGroupAdd(this, cursorPage);
        } else if (row == 1) {
            keyConfigPage = slSysKeyConfigPageCreate(padPort, slot);
            if (keyConfigPage != nullptr)
                sysActorGroupAdd(this, keyConfigPage);
        }
    }
    return 0;
}

bool slSysPortMenuPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    if (code == 2 && submenu != nullptr && param == reinterpret_cast<std::uintptr_t>(submenu)) {
        submenu = nullptr;  // it is going
        return true;
    }
    if (code == 2) {
        if (submenu != nullptr)
            submenu->resume();
        // A decision recorded while the settings page was open is dropped, so it cannot open
        // another page right after the return.
        pageState = kIdle;
        keyConfigPage = nullptr;
        cursorPage = nullptr;
    } else if (code == 7) {
        pageState = kDecided;
    } else if (code == 8) {
        pageState = kCancelled;
    }
    return true;
}

void slSysPortMenuPage::onHidden()
{
    titleStep(false);
    kill();
}

// The page is not yet in any group; the caller adds it. Null means the allocation failed.
mnWindow* slSysPortMenuPageCreateFor(std::int32_t port, std::int32_t slot, std::uint8_t network)
{
    return new (std::nothrow) slSysPortMenuPage(port, slot, network);
}

mnWindow* slSysPortSelectPageCreate(std::int32_t port) { return new (std::nothrow) slSysPortSelectPage(port); }

// The system menu opens the per-port menu itself only in NETWORK status,
// for its own port.
mnWindow* slSysPortMenuPageCreate(std::int32_t port, std::int32_t slot)
{
    return slSysPortMenuPageCreateFor(port, slot, 1);
}
