/*
 * Runs the common life of a settings page: key rules, title, the store-or-discard decision and the
 * exit. The decision is spread over several calls, with dialogState linking them. A cancel with
 * changed rows adds the discard dialog as a child and switches the controller off; acceptMessage
 * records the dialog's answer, and a later resultFromCode acts on it. Derived pages supply
 * rowsChanged, storeRows and undoPreview.
 */
#include "prg/select/slSysPage.h"

#include <cstdio>
#include <cstdlib>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

constexpr std::int32_t kActionCancel = 2, kActionUp = 5, kActionDown = 6;

// With KLV_LOG_STATUS set, the discard question's opening and its answer
// are logged, for whoever watches the game run.
void logDiscard(const char* what)
{
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        std::fprintf(stderr, "settings page: discard question %s\n", what);
}

}  // namespace

std::int32_t slSysSlotIndex(std::int32_t slot)
{
    static constexpr std::int32_t kSlots[4] = {0, 1, 2, 3};
    return slot >= 0 && slot < 4 ? kSlots[slot] : -1;
}

slSysPage::slSysPage(std::int32_t port, std::int32_t optionSlot, std::uint32_t texturePackage,
                     std::uint32_t layoutPackage)
    : padPort(port), slot(optionSlot)
{
    if (texturePackage != 0 && useTexturePackage(texturePackage))
        ready = 1;
    if (layoutPackage != 0 && useLayoutPackage(layoutPackage))
        ready = 1;
}

slSysPage::~slSysPage() = default;

// The rules make the confirm row part of a loop. With first 0 and last 1, up from row 0 reaches
// confirm and up again lands on row 1; down from row 1 reaches confirm and down again lands on row
// 0.
void slSysPage::addConfirmRules(mnControl* c, std::int16_t first, std::int16_t last)
{
    if (c == nullptr)
        return;
    c->addKeyRule(kActionUp, 0, 1, first, 0);
    c->addKeyRule(kActionDown, 0, 1, last, 0);
    c->addKeyRule(kActionUp, 1, 0, 0, last);
    c->addKeyRule(kActionDown, 1, 0, 0, first);
    c->addKeyRule(kActionCancel, 0, 1, -1, 0);
}

void slSysPage::setControllerActive(bool on)
{
    // Looks the entry up by pointer, so a page must both set controller and list it in controls
    // for the dialog to silence it.
    for (mnControlEntry& e : controls)
        if (e.control == controller)
            e.enabled = on ? 1 : 0;
}

mnWindow* slSysPage::createDiscardDialog() { return mnDialogAgreementCreate(padPort); }

std::int32_t slSysPage::resultFromCode(std::int32_t code)
{
    if (code == mnControl::kClose) {
        storeRows();
        return 1;
    }
    // Only the first cancel gets in here; while the dialog waits, dialogState is no longer
    // kDialogNone and a further kHide falls through to 0.
    if (code == mnControl::kHide && dialogState == kDialogNone) {
        if (!rowsChanged())
            return 1;
        if (mnWindow* dialog = createDiscardDialog()) {
            sysActorGroupAdd(this, dialog);
            dialogState = kDialogWaiting;
            setControllerActive(false);
            logDiscard("open");
        }
        // Without a dialog the page stays: nothing is thrown away unasked.
        if (controller != nullptr)
            controller->setResult(mnControl::kStay);
        return 0;
    }
    if (dialogState == kDialogYes) {
        undoPreview();
        return 1;
    }
    // Back to kDialogNone, so that the next cancel can ask again.
    if (dialogState == kDialogNo) {
        dialogState = kDialogNone;
        setControllerActive(true);
        return 0;
    }
    return 0;
}

bool slSysPage::acceptMessage(std::int32_t code, std::uintptr_t)
{
    if (code == 7) {
        dialogState = kDialogYes;
        logDiscard("answered discard");
    } else if (code == 8) {
        dialogState = kDialogNo;
        logDiscard("answered keep");
    }
    return true;
}

void slSysPage::pushTitle(std::int32_t textId)
{
    if (mnMainStatus() == kMnStatusNetwork)
        return;
    mnHeader* header = mnHeaderGet();
    if (header == nullptr)
        return;
    // titlePushed is set only on a real push, which keeps exit from popping a title that belongs
    // to another page.
    if ((header->shown & 1) != 0) {
        header->pushTitleId(textId);
        titlePushed = 1;
    } else {
        header->hide(this);
    }
}

void slSysPage::exit()
{
    if (mnMainStatus() != kMnStatusNetwork && titlePushed != 0) {
        mnHeaderPopCommand();
        titlePushed = 0;
    }
    if (exitStyle == kExitFooterAndEasyHelp)
        if (mnFooter* footer = mnFooterPeek())
            mnFooterClearAll(footer);
    if (exitStyle != kExitPlain)
        mnEasyHelpHide();
    kill();
}
