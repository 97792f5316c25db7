/*
 * Shows a menu of settings entries and opens the chosen one as a child page. acceptMessage only
 * notes a decide or cancel in pendingEvent; resultFromCode carries it out through
 * handlePendingEvent, which suspends the submenu and starts a transition, and onClosed creates the
 * page for the entry under the cursor. pageFlags decides which entries are dimmed, which
 * transitions are used and how the menu is left, so it has to be set before isReadyToOpen.
 * showDecorations puts up the title, help, cover and background on opening, and onHidden calls it
 * again to take its share of them down.
 */
#include "prg/select/slSysMenu.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "prg/mn/mnCallHelper.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slEnvSetting.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/select/slSysSave.h"
#include "prg/system/task/sysActorGroup.h"
#include "zq/zqClock.h"

namespace {

// Both tables are indexed by entry number. createEntryPage switches on the same numbers, and
// isReadyToOpen, onFirstOpened and packageStep name single entries by them, so a change of order
// has to reach all of these.
constexpr std::uint32_t kEntryTexts[slSysMenuPage::kEntries] = {0x31000C, 0x31000A, 0x60001, 0x310009,
                                                                0x310004, 0x3500C9, 0x90000};
constexpr std::int32_t kEntryHelp[slSysMenuPage::kEntries] = {0xCE003D, 0xCE003F, 0xC8001B, 0xCE003C,
                                                              0xCE0034, 0xCE0042, 0xCD0011};
constexpr std::int32_t kCurrentDevicePort = 16;

}  // namespace

void slSysMenuPage::setUpFields(std::int32_t port)
{
    openTime = zqGetTimeMs();
    phase = 0;
    submenu = nullptr;
    padPort = port;
    pendingEvent = 0;
    savedStatus = 0;
    hideRequest = 0;
    background = nullptr;
}

slSysMenuPage::slSysMenuPage(std::int32_t port) : mnPageSys(port) { setUpFields(port); }

// A negative owner means that no port is set, and the menu then falls back to 16.
slSysMenuPage::slSysMenuPage() : mnPageSys() { setUpFields(owner >= 0 ? owner : kCurrentDevicePort); }

slSysMenuPage::~slSysMenuPage() = default;

bool slSysMenuPage::entrySelectable(std::int32_t entry) const
{
    return submenu != nullptr && submenu->list != nullptr && submenu->list->isSelectable(entry);
}

// Answers -1 while there is no submenu or controller; callers test the range before using the
// entry as an index.
std::int32_t slSysMenuPage::cursorEntry() const
{
    if (submenu == nullptr || submenu->controller == nullptr)
        return -1;
    return submenu->selected();
}

bool slSysMenuPage::isReadyToOpen()
{
    submenu = mnSubmenuCreate(padPort);
    if (submenu != nullptr) {
        sysActorGroupAdd(this, submenu);
        submenu->setUp();
        submenu->setChoiceIds(kEntryTexts, kEntries);
        mnChoice* list = submenu->list;
        if (list != nullptr && list->rows > 0 && list->cols > 0 && list->isSelectable(0))
            list->setCursor(0);
        const bool network = mnMainStatus() == kMnStatusNetwork;
        // Entries 3 and 5 are dimmed for a restricted menu and in the network status alike, while
        // entry 6 is dimmed unless kLanguage was set.
        if ((pageFlags & kRestricted) != 0 || network) {
            submenu->setChoiceDisabled(3, true);
            submenu->setChoiceDisabled(5, true);
        }
        if ((pageFlags & kLanguage) == 0)
            submenu->setChoiceDisabled(6, true);
        if (submenu->controller != nullptr)
            submenu->controller->setHelpTexts(0, kEntryHelp, kEntries);
    }
    if ((pageFlags & kStatusOpen) != 0) {
        const std::int32_t status = mnMainStatus();
        // A negative status is neither saved nor replaced. Otherwise the old one is kept before
        // kMenuStatus is entered, and onHidden puts it back.
        if (status >= 0) {
            savedStatus = status;
            mnMainEnterStatus(kMenuStatus);
        }
    }
    showDecorations(true);
    root = nullptr;
    started = 1;
    // A menu that goes straight to the language page uses kind 0 for itself and its submenu.
    // Otherwise the page has 2 and the submenu 4, values that createEntryPage restores when it
    // clears the flag.
    const std::int32_t kind = (pageFlags & kLanguageAtOnce) != 0 ? 0 : 2;
    openKind = closeKind = reopenKind = hideKind = kind;
    if (submenu != nullptr) {
        const std::int32_t sub = kind == 0 ? 0 : 4;
        submenu->setTransitions(sub, sub, sub, sub, submenu->container);
        submenu->started = 1;
    }
    return true;
}

void slSysMenuPage::showDecorations(bool on)
{
    mnHeader* header = mnHeaderGet();
    if (on) {
        // The two flags ask for the title even on a header that is not showing. Only a successful
        // push is counted in headerCommands, which is what the closing half below pops by.
        if ((pageFlags & (kStatusOpen | kLanguageAtOnce)) != 0 || (header != nullptr && (header->shown & 1) != 0)) {
            if (header != nullptr && header->pushTitle(mnStrGet(kTitle)))
                ++headerCommands;
        } else if (header != nullptr) {
            header->hide(this);
        }
        if (submenu != nullptr && submenu->controller != nullptr) {
            const std::int32_t entry = cursorEntry();
            if (entry >= 0 && entry < kEntries)
                mnEasyHelpShow(mnStrGet(std::uint32_t(kEntryHelp[entry])));
        }
        holdBlackCover((pageFlags & kUsesBlind) != 0 ? 1 : 0);
        openBackground();
        return;
    }
    if (headerCommands != 0) {
        mnHeaderPopCommand();
        --headerCommands;
    }
    if (mnEasyHelp* help = mnEasyHelpPeek()) {
        if (help->panel != nullptr)
            help->panel->setAnimeTree(3, false);
        help->state = 4;
    }
    if (mnFooter* footer = mnFooterGet())
        if (footer->root != nullptr)
            footer->root->setAnimeTree(8, true);
    // Released only if this page holds a cover, since the opening half may have asked for none.
    if (blackCovers != 0)
        releaseBlackCover();
}

// With KLV_LOG_STATUS set, the opened menu is logged as it reads: the
// header's title and the entries' texts (dimmed ones marked), for whoever
// watches the game run.
void slSysMenuPage::logOpened() const
{
    if (std::getenv("KLV_LOG_STATUS") == nullptr)
        return;
    std::string line = std::string("system menu: ") + mnStrGet(kTitle);
    mnChoice* list = submenu != nullptr ? submenu->list : nullptr;
    for (std::int32_t i = 0; list != nullptr && i < submenu->choiceCount; ++i) {
        const mnNode* item = list->item(i);
        // An entry without a text node still gets its place in the line, with an empty text, so
        // that positions match the entry numbers.
        const auto* text =
            item != nullptr && !item->widgets[3].empty() ? dynamic_cast<const mnTextNode*>(item->widgets[3][0]) : nullptr;
        line += " | ";
        line += text != nullptr ? text->str.text : std::string();
        if (item != nullptr && item->disabled == 1)
            line += " (off)";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void slSysMenuPage::onFirstOpened()
{
    phase = 0;
    openTime = zqGetTimeMs();
    logOpened();
    if ((pageFlags & kLanguageAtOnce) == 0)
        return;
    mnChoice* list = submenu != nullptr ? submenu->list : nullptr;
    // The cursor has to be on entry 6 before the transition starts, because onClosed picks the
    // page to create from the cursor.
    if (list != nullptr && list->cols >= 1 && list->rows > 6 && list->isSelectable(6))
        list->setCursor(6);
    if (submenu != nullptr)
        submenu->suspend();
    clearAllFooterHelp();
    startTransition(1);
}

mnWindow* slSysMenuPage::createEntryPage(std::int32_t entry)
{
    switch (entry) {
    case 0:
        // The network status skips the choice of a port and opens the port menu for padPort
        // directly.
        if (mnMainStatus() == kMnStatusNetwork)
            return slSysPortMenuPageCreate(padPort, padPort);
        return slSysPortSelectPageCreate(padPort);
    case 1: return slSys2dPageCreate(padPort, pageFlags);
    case 2: return slSysSoundPageCreate(padPort);
    case 3: return slSysOtherPageCreate(padPort);
    case 4: return slSysColorPageCreate(padPort, (pageFlags & kRestricted) != 0 ? 1 : 0);
    case 5: return slSysDataPageCreate(padPort);
    case 6: {
        // The flag is read before it is cleared, so the language page still gets 1. Clearing it
        // makes the direct route a one-time matter: on return the menu has its ordinary
        // transitions.
        const bool direct = (pageFlags & kLanguageAtOnce) != 0;
        if (direct) {
            pageFlags &= ~kLanguageAtOnce;
            if (submenu != nullptr)
                submenu->setTransitions(4, 4, 4, 4, submenu->container);
            setTransitions2(2, 2, nullptr);
        }
        return slSysLanguagePageCreate(padPort, direct ? 1 : 0);
    }
    default: return nullptr;
    }
}

void slSysMenuPage::onClosed()
{
    const std::int32_t entry = cursorEntry();
    if (entry < 0 || entry >= kEntries)
        return;
    // A null page, from a failed creation, adds no child and logs nothing.
    if (mnWindow* page = createEntryPage(entry)) {
        sysActorGroupAdd(this, page);
        if (std::getenv("KLV_LOG_STATUS") != nullptr)
            std::fprintf(stderr, "system menu: entry %d opened\n", int(entry));
    }
}

void slSysMenuPage::onReopened()
{
    mnPageSys::onReopened();
    // Undoes the suspend made when the entry was decided, unless the submenu has already been
    // killed.
    if (submenu != nullptr && submenu->killed == 0)
        submenu->resume();
}

void slSysMenuPage::onHidden()
{
    // The decorations go first, then the settings are saved, then the status saved on opening is
    // entered again; kill comes last, as these steps still use the page's fields.
    showDecorations(false);
    // What the pages confirmed outlives the program.
    slSysSaveIfChanged();
    if ((pageFlags & kStatusOpen) != 0 && mnMainStatus() >= 0)
        mnMainEnterStatus(savedStatus);
    kill();
}

void slSysMenuPage::packageStep()
{
    // Only entry 0 has its textures, layouts and texts requested ahead, before the transition to
    // its page begins.
    if (cursorEntry() != 0)
        return;
    slSysPageResourceList lists;
    slSysPageResources(&lists);
    mnPackageSet set;
    set.textures = lists.textures;
    set.layouts = lists.layouts;
    set.texts = lists.texts;
    set.textureCount = lists.textureCount;
    set.layoutCount = lists.layoutCount;
    set.textCount = lists.textCount;
    set.request(this);
}

void slSysMenuPage::handlePendingEvent()
{
    if (pendingEvent == 2) {
        pendingEvent = 0;
        if (submenu != nullptr)
            submenu->suspend();
        // With either flag a cancel starts transition 3 on the menu itself. Without them it goes
        // by way of the relay and ends as result 2.
        if ((pageFlags & (kRestricted | kChildHideHides)) != 0) {
            clearAllFooterHelp();
            startTransition(3);
            return;
        }
        hideRequest = 0;
        if (auto* relay = new (std::nothrow) slSysMenuRelay) {
            sysActorGroupAdd(this, relay);
            // Phase 1 makes acceptMessage drop messages 7 and 8, so the 7 that the relay sends is
            // not taken for a decide. A message 2 that is not about the submenu then sets
            // hideRequest.
            phase = 1;
            openTime = zqGetTimeMs();
        }
        return;
    }
    if (pendingEvent == 1) {
        pendingEvent = 0;
        if (submenu != nullptr)
            submenu->suspend();
        packageStep();
        clearAllFooterHelp();
        startTransition(1);
    }
}

std::int32_t slSysMenuPage::resultFromCode(std::int32_t)
{
    // With KLV_LOG_STATUS set, the entry under the cursor is logged as it
    // changes.
    if (const std::int32_t entry = cursorEntry(); entry != loggedCursor && std::getenv("KLV_LOG_STATUS") != nullptr) {
        loggedCursor = entry;
        std::fprintf(stderr, "system menu: cursor on %d\n", int(entry));
    }
    if (phase == 0) {
        handlePendingEvent();
        return 0;
    }
    // Result 2 is held back until hideRequest is set; pending events are no longer handled in this
    // phase.
    if (phase == 1)
        return hideRequest == 1 ? 2 : 0;
    return 0;
}

bool slSysMenuPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // The submenu announces its own end with its address as the parameter. Dropping the pointer
    // here lets the null tests elsewhere protect against its later use.
    if (code == 2 && submenu != nullptr && param == reinterpret_cast<std::uintptr_t>(submenu)) {
        submenu = nullptr;  // it is going
        return false;
    }
    switch (code) {
    case 2:
        // In phase 0 the same message from another sender resumes the menu instead of closing it.
        if (phase == 1)
            hideRequest = 1;
        else
            resume();
        return false;
    case 7:
        // The event is only noted here. If both arrive before the next resultFromCode, the later
        // one replaces the earlier.
        if (phase != 1)
            pendingEvent = 1;
        return false;
    case 8:
        if (phase != 1)
            pendingEvent = 2;
        return false;
    case 0x4000018:
        mnCallHelper(code, this);
        return false;
    default:
        return true;
    }
}

void slSysMenuRelay::update()
{
    if (killed != 0)
        return;
    // The first update only sets state 2; the second sends 7 to the parent and ends the relay, so
    // the answer comes one update later.
    if (++steps == 1) {
        state = 2;
        return;
    }
    sendToParent(7);
    kill();
}

mnWindow* slSysMenuPageCreate(std::int32_t padPort) { return new (std::nothrow) slSysMenuPage(padPort); }

// The set-up screens' route: the language entry can be chosen here, where
// a new menu language can rebuild the menus (never inside a match).
mnWindow* slSysMenuCreate()
{
    // The flag is added after construction but before the page is readied, when isReadyToOpen
    // would otherwise dim entry 6. A failed allocation is handed on as null.
    auto* page = new (std::nothrow) slSysMenuPage();
    if (page != nullptr)
        page->pageFlags |= slSysMenuPage::kLanguage;
    return page;
}
