// A screen in front of one child screen: its step, message and end handlers.
#include "prg/mn/mnChildScreen.h"

#include "prg/mn/mnPadOwner.h"
#include "prg/system/task/sysActor.h"

namespace {

// The window state of an open window.
constexpr std::uint8_t kWindowOpen = 3;

}  // namespace

mnChildScreen::mnChildScreen(ChildMaker childMaker, const mnPackageSet& set, std::int32_t padPort,
                             std::int32_t padOwnerWord)
    : maker(childMaker), packages(set), port(padPort), ownerWord(padOwnerWord)
{
    started = 1;
}

mnChildScreen::~mnChildScreen() { releasePad(); }

void mnChildScreen::update()
{
    // A delayed end may kill the screen inside the window's update.
    if (state >= 10) {
        mnWindow::update();
        return;
    }
    mnWindow::update();
    if (killed == 0)
        stepOperation();
}

void mnChildScreen::stepOperation()
{
    switch (step) {
    case kMakeChild: {
        mnWindow* made = maker != nullptr ? maker(this) : nullptr;
        // Without a child there is nothing to wait for.
        if (made == nullptr) {
            step = kDone;
            break;
        }
        openChild(this, made, packages);
        step = kChildOpening;
        break;
    }
    case kChildOpening: {
        mnWindow* c = child();
        if (c == nullptr) {
            step = kDone;
            break;
        }
        if (c->state != kWindowOpen)
            break;
        mnPadSetOwner(port, ownerWord);
        holdsPad = 1;
        step = kChildInUse;
        break;
    }
    case kChildInUse:
        if (child() == nullptr)
            childGone();
        break;
    case kDone:
        releasePad();
        if (reported == 0) {
            reported = 1;
            sendToParent(7);
        }
        break;
    default:
        break;
    }
}

void mnChildScreen::childGone()
{
    releasePad();
    step = kDone;
}

void mnChildScreen::releasePad()
{
    // Only the screen's own hold is given back: another screen may have
    // taken the pad since.
    if (holdsPad != 0 && mnPadOwnerPort() == port && mnPadOwnerWord2() == ownerWord)
        mnPadResetOwner();
    holdsPad = 0;
}

bool mnChildScreen::acceptMessage(std::int32_t code, std::uintptr_t param)
{
    switch (code) {
    case kEndChild:
        if (child() != nullptr)
            mnEndChildAndResume(this);
        if (step != kMakeChild)
            childGone();
        return false;
    case 7:
    case 8:
        // Only the child's own report ends it.
        if (child() == nullptr || param != reinterpret_cast<std::uintptr_t>(child()))
            return true;
        mnEndChildAndResume(this);
        childGone();
        return false;
    case kSelection:
        if (step == kChildInUse) {
            sysActorMessage m;
            m.code = kSelection;
            m.param = param;
            sysActorSendToParent(&m, this);
        }
        return false;
    default:
        return true;
    }
}

bool mnChildScreen::canEndStep()
{
    sceneKillAllChildren(this);
    releasePad();
    return true;
}
