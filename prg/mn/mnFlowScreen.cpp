#include "prg/mn/mnFlowScreen.h"

#include <algorithm>

#include "prg/mn/mnAnswerWindow.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/task/sysActor.h"
#include "zq/gpuTex.h"
#include "zq/zqUnbuilt.h"

namespace {

sysActor* gSubScreen = nullptr;
mnPadFocus gFocus;

// The menu screens that a next-screen byte names come with the game menus.
sysActor* defaultNextMaker(mnFlowScreen*, std::uint8_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnFlowNextMaker gNextMaker = &defaultNextMaker;

void endObject(mnFlowScreen* screen, sysActor* object)
{
    if (object == nullptr)
        return;
    if (object == gSubScreen)
        gSubScreen = nullptr;
    // A group child leaves the screen's group list first, so that the list
    // never holds an ended object.
    if (auto* group = dynamic_cast<sysActorGroup*>(object))
        sysActorGroupRemove(screen, group);
    object->kill();
}

}  // namespace

sysActor* mnFlowSubScreen() { return gSubScreen; }
void mnFlowSubScreenSet(sysActor* screen) { gSubScreen = screen; }

void mnFlowNextMakerSet(mnFlowNextMaker maker) { gNextMaker = maker != nullptr ? maker : &defaultNextMaker; }

mnPadFocus& mnPadFocusGet() { return gFocus; }

mnFlowScreen::mnFlowScreen() = default;

mnFlowScreen::~mnFlowScreen() = default;

void mnFlowScreen::update()
{
    // A delayed end may kill the screen inside the window's update.
    if (state >= 10) {
        mnWindow::update();
        return;
    }
    mnWindow::update();
    if (killed == 0)
        step();
}

bool mnFlowScreen::isReady()
{
    if (!sysFileThreadsIdle())
        return false;
    gpuTexDeferredLoad = 1;
    return true;
}

bool mnFlowScreen::resetDeferred()
{
    gpuTexDeferredLoad = 0;
    return true;
}

void mnFlowScreen::step()
{
    switch (stepWord) {
    case 0:
        if (isReadyToOpen())
            stepWord = 1;
        break;
    case 7:
        if (gSubScreen != nullptr) {
            sysActor* old = gSubScreen;
            gSubScreen = nullptr;
            old->kill();
        }
        currentChild = gNextMaker(this, nextScreen);
        nextScreen = 0;
        stepWord = 8;
        mode = 0;
        gFocus.word = kMnPadNoFocus;
        gFocus.port = -1;
        gFocus.changed = 1;
        break;
    default:
        break;
    }
}

void mnFlowScreen::leave()
{
    const std::vector<sysActor*> list = std::move(objects);
    objects.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An object listed twice, or also held as the current child, is
        // ended once.
        sysActor* object = list[i];
        if (object == currentChild)
            currentChild = nullptr;
        if (std::find(list.begin(), list.begin() + std::ptrdiff_t(i), object) == list.begin() + std::ptrdiff_t(i))
            endObject(this, object);
    }
    if (currentChild != nullptr) {
        sysActor* child = currentChild;
        currentChild = nullptr;
        endObject(this, child);
    }
    stepWord = 100;
    if (mnAnswerYesTask* task = mnAnswerYesTaskCreate())
        sysActorGroupAdd(this, task);
}
