/*
 * Runs a two-item submenu as a child of the page and opens a data window for the chosen item.
 * Messages from the children only set pageState in acceptMessage; resultFromCode acts on it later
 * and sets it back to kIdle, so each decision is carried out once. The submenu is suspended while
 * a data window is up and resumes when that window reports its end.
 */
#include "prg/select/slSysData.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/select/slSysPageOpen.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

constexpr std::uint32_t kItems[2] = {0x30003, 0x30004};
constexpr std::int32_t kHelp[2] = {0xCB0006, 0xCB0005};

}  // namespace

slSysDataPage::slSysDataPage(std::int32_t port) : padPort(port) {}

slSysDataPage::~slSysDataPage() = default;

void slSysDataPage::titleStep(bool on)
{
    if (mnMainStatus() != kMnStatusNetwork) {
        mnHeader* header = mnHeaderGet();
        if (on && header != nullptr) {
            if ((header->shown & 1) != 0) {
                header->pushTitleId(std::int32_t(kTitle));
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
    if (submenu != nullptr && submenu->controller != nullptr) {
        const std::int32_t row = submenu->selected();
        if (row >= 0 && row < 2)
            mnEasyHelpShow(mnStrGet(std::uint32_t(kHelp[row])));
    }
}

bool slSysDataPage::isReadyToOpen()
{
    submenu = mnSubmenuCreate(padPort);
    if (submenu != nullptr) {
        sysActorGroupAdd(this, submenu);
        submenu->setUp();
        submenu->setChoiceIds(kItems, 2);
        submenu->setTransitions(4, 4, 4, 4, submenu->container);
        submenu->started = 1;
        if (submenu->controller != nullptr)
            submenu->controller->setHelpTexts(0, kHelp, 2);
    }
    // Comes after the submenu is set up, because titleStep picks the help text from the submenu's
    // selected row.
    titleStep(true);
    return true;
}

// The code passed in is ignored; pageState decides. Cancel returns 2, and everything else returns
// 0 to stay open.
std::int32_t slSysDataPage::resultFromCode(std::int32_t)
{
    if (pageState == kCancelled) {
        pageState = kIdle;
        return 2;
    }
    if (pageState == kDecided) {
        if (submenu != nullptr)
            submenu->suspend();
        pageState = kIdle;
        const std::int32_t row = submenu != nullptr ? submenu->selected() : -1;
        if (row == 0 || row == 1)
            if (mnWindow* w = slSysDataWindowCreate(row))
                sysActorGroupAdd(this, w);
    }
    return 0;
}

bool slSysDataPage::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    // Code 2 announces that the child given in param is ending. For the submenu the pointer must
    // be dropped, as later calls test it before use.
    if (code == 2 && submenu != nullptr && param == reinterpret_cast<std::uintptr_t>(submenu)) {
        submenu = nullptr;  // it is going
        return true;
    }
    if (code == 2) {
        if (submenu != nullptr)
            submenu->resume();
        // Also discards a kCancelled left by the data window's own code 8, which would otherwise
        // close this page along with the window.
        pageState = kIdle;
    } else if (code == 7) {
        pageState = kDecided;
    } else if (code == 8) {
        pageState = kCancelled;
    }
    return true;
}

void slSysDataPage::onHidden()
{
    titleStep(false);
    kill();
}

void slSysDataWindow::update()
{
    if (killed != 0)
        return;
    // The first update only marks the cancel; the second sends 8 to the parent and ends the
    // window.
    if (++steps == 1) {
        cancelled = 1;
        return;
    }
    sendToParent(8);
    kill();
}

mnWindow* slSysDataWindowCreate(std::int32_t item) { return new (std::nothrow) slSysDataWindow(item); }

mnWindow* slSysDataPageCreate(std::int32_t port) { return new (std::nothrow) slSysDataPage(port); }
