/*
 * Runs a small state machine around a submenu and the dialog it opens. acceptMessage turns
 * messages 7 and 8 into a note in submenuAnswer, or closes the open dialog; resultFromCode acts on
 * that note and moves the page between states. closeDialog writes the choice into the language
 * record shared through mnLanguage, then leads back to the submenu or, for a new menu language,
 * through a fade to mnFlowDone. Titles pushed on the header are remembered in titlePushed and
 * dialogTitle, so that they are popped once.
 */
#include "prg/select/slSysLanguage.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "prg/gameSound/sndRequest.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnScene.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnSystem.h"
#include "prg/mn/slSysApply.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/task/sysActor.h"

namespace {

constexpr std::int32_t kCurrentDevicePort = 16;
constexpr std::uint32_t kMenuImages = 2, kCommentaryImages = 3;

}  // namespace

std::int32_t slSysLanguageEntryCount(std::int32_t item) { return item == 0 ? 6 : 5; }

// Item 1 searches just the first five values: language 10 gives entry 5 for item 0, but falls
// through to 0 for item 1.
std::int32_t slSysLanguageEntryOf(std::int32_t item, std::uint32_t language)
{
    for (std::int32_t e = 0; e < slSysLanguageEntryCount(item); ++e)
        if (slSysLanguagePage::kValues[e] == language)
            return e;
    return 0;
}

mnWindow* slSysLanguagePageCreate(std::int32_t port, std::int32_t direct)
{
    return new (std::nothrow) slSysLanguagePage(port, direct);
}

slSysLanguagePage::slSysLanguagePage(std::int32_t port, std::int32_t f) : padPort(port), flag(f) {}

bool slSysLanguagePage::isReadyToOpen()
{
    // State 0 ends with the first pass, so a repeated call neither builds a second submenu nor
    // pushes the title again.
    if (state != 0)
        return true;
    submenu = mnSubmenuCreate(kCurrentDevicePort);
    if (submenu != nullptr) {
        sysActorGroupAdd(this, submenu);
        submenu->setUp();
        submenu->setChoiceIds(kItems, 2);
        submenu->openKind = submenu->closeKind = submenu->reopenKind = submenu->hideKind = 4;
        if (submenu->controller != nullptr)
            submenu->controller->setHelpTexts(0, kHelp, 2);
    }
    // In the network status the header is left alone. Otherwise the title goes on a header that is
    // showing, and titlePushed tells onHidden whether there is one to pop.
    if (mnMainStatus() != kMnStatusNetwork)
        if (mnHeader* header = mnHeaderGet()) {
            if ((header->shown & 1) != 0) {
                header->pushTitleId(kTitle);
                titlePushed = 1;
            } else {
                header->hide(this);
            }
        }
    if (mnFooter* footer = mnFooterPeek())
        mnFooterClearAll(footer);
    const std::int32_t row = submenu != nullptr ? submenu->selected() : -1;
    if (row == 0 || row == 1) {
        const char* text = mnStrGet(std::uint32_t(kHelp[row]));
        mnEasyHelpShow(text != nullptr ? text : "");
    } else {
        mnEasyHelpHide();
    }
    state = kIdle;
    return true;
}

void slSysLanguagePage::openDialog(std::int32_t item)
{
    if (item != 0 && item != 1)
        return;
    dialog = mnDialogVCreate(padPort);
    // Up to here nothing of the page has changed: the state stays as it was and the submenu is not
    // held.
    if (dialog == nullptr)
        return;
    dialog->setUp();
    dialog->setMessageId(kItems[item]);
    const std::int32_t n = slSysLanguageEntryCount(item);
    dialog->setChoiceIds(kEntryTexts, n);
    const mnLanguageRecord& lang = mnLanguage();
    dialog->setCursor(slSysLanguageEntryOf(item, item == 0 ? lang.rv : lang.rs));
    // Languages whose archives are not installed are shown dimmed.
    const std::uint32_t mask = mnSystemLanguageMask(item == 0 ? kMenuImages : kCommentaryImages);
    // The mask is indexed by language, not by entry: entry 5 has the value 10 and so tests bit 10
    // (0x400), not bit 5.
    for (std::int32_t e = 0; e < n; ++e)
        dialog->setChoiceDisabled(e, (mask & (1u << kValues[e])) == 0);
    dialogItem = item;
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "language: dialog %d on entry %d\n", int(item), int(dialog->selected()));
    loggedEntry = dialog->selected();
    if (submenu != nullptr)
        submenu->hold();
    state = kDialogOpen;
    if (mnHeader* header = mnHeaderPeek(); header != nullptr && (header->shown & 1) != 0) {
        header->pushTitleId(std::int32_t(kItems[item]));
        dialogTitle = 1;
    }
    sysActorGroupAdd(this, dialog);
}

void slSysLanguagePage::closeDialog(bool ok)
{
    if (dialogTitle != 0) {
        if (mnHeader* header = mnHeaderPeek())
            header->popCommand();
        dialogTitle = 0;
    }
    // Read before the kill, because the choice is held by the dialog itself.
    const std::int32_t entry = dialog != nullptr ? dialog->selected() : 0;
    if (dialog != nullptr)
        dialog->kill();
    dialog = nullptr;
    bool menuChanged = false;
    if (ok && entry >= 0 && entry < slSysLanguageEntryCount(dialogItem)) {
        const std::uint32_t value = kValues[entry];
        mnLanguageRecord& lang = mnLanguage();
        // Choosing the language already in use selects no images and starts no fade. With rv at 0,
        // entry 5 stores 10, selects the menu images for 10 and sets menuChanged.
        if (dialogItem == 0 && value != lang.rv) {
            lang.rv = value;
            sysFileSelectImages(kMenuImages, value);
            menuChanged = true;
        } else if (dialogItem == 1 && value != lang.rs) {
            lang.rs = value;
            sysFileSelectImages(kCommentaryImages, value);
            // The voice level is sent again after the images are switched, from the option block
            // or as 15 when there is no block.
            const std::uint8_t* block = slOptionBlock();
            sndSetVoiceLevel(slSysSoundSentLevel(0, block != nullptr ? block[kSlOptVoiceLevel] : 15));
        }
    }
    if (ok && std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "language: menus in %u, commentary in %u\n", unsigned(mnLanguage().rv),
                     unsigned(mnLanguage().rs));
    // A cancel, an unchanged entry and a new commentary language all end here. The submenu, held
    // since openDialog, is resumed by resultFromCode in this state.
    if (!menuChanged) {
        state = kBackFromDialog;
        return;
    }
    state = kFadingOut;
    // resultFromCode repeats this test on the count: where no fade is started, it must not wait
    // for kTransCovering.
    if (transKindCount() > 2)
        transIn(0, 2, 0.15f);
    if (submenu != nullptr)
        submenu->hold();
    if (mnSystemPeek() != nullptr)
        mnSystemDestroy();
}

std::int32_t slSysLanguagePage::resultFromCode(std::int32_t)
{
    // With KLV_LOG_STATUS set, the dialog's entry under the cursor is
    // logged as it changes.
    if (state == kDialogOpen && dialog != nullptr && std::getenv("KLV_LOG_STATUS") != nullptr) {
        if (const std::int32_t entry = dialog->selected(); entry != loggedEntry) {
            loggedEntry = entry;
            std::fprintf(stderr, "language: dialog cursor on %d\n", int(entry));
        }
    }
    switch (state) {
    case kIdle:
        // A cancel leaves the page as result 2. Answers are cleared as they are taken, so one
        // message acts once.
        if (submenuAnswer == 2) {
            submenuAnswer = 0;
            return 2;
        }
        if (submenuAnswer == 1) {
            submenuAnswer = 0;
            openDialog(submenu != nullptr ? submenu->selected() : 0);
        }
        return 0;
    case kBackFromDialog:
        // The submenu closed on the decide that opened the dialog: it opens
        // again (a release alone would show it closed, deaf to the keys).
        if (submenu != nullptr)
            submenu->resume();
        submenuAnswer = 0;
        state = kIdle;
        // The loading light goes with the dialog (shown only while no
        // loading screen is), and stays off in the menus, as after a match.
        if (mnLoadingController* loading = mnSystemPeek())
            loading->setAllowed(0);
        return 0;
    case kFadingOut:
        // Without the fade (no transition kinds) the flow takes over at once.
        if (transKindCount() <= 2 || transCurrentState(0) == kTransCovering) {
            // The menus are built again in the new language: the top menu
            // ends with everything under it, this page included.
            state = kDialogOpen;
            // The state is now kDialogOpen with no dialog, which no case of the switch handles, so
            // the flow is not ended a second time on later calls.
            mnFlowDone();
        }
        return 0;
    default:
        return 0;
    }
}

bool slSysLanguagePage::acceptMessage(std::int32_t code, std::uintptr_t)
{
    // An open dialog takes messages first: 7 accepts, 8 cancels, and the rest get true without
    // touching submenuAnswer.
    if (state == kDialogOpen && dialog != nullptr) {
        if (code == 7 || code == 8) {
            closeDialog(code == 7);
            return true;
        }
        return true;
    }
    if (code == 7) {
        submenuAnswer = 1;
        return false;
    }
    if (code == 8) {
        submenuAnswer = 2;
        return false;
    }
    return true;
}

void slSysLanguagePage::onHidden()
{
    // The status is tested as in isReadyToOpen, and a title is popped only if this page pushed it.
    if (mnMainStatus() != kMnStatusNetwork && titlePushed != 0) {
        if (mnHeader* header = mnHeaderPeek())
            header->popCommand();
        titlePushed = 0;
    }
    if (mnFooter* footer = mnFooterPeek())
        mnFooterClearAll(footer);
    mnEasyHelpHide();
    kill();
}
