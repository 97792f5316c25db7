// The demo window's camera work: the camera-work interpreter playing on the
// window camera for its display scene, with a set of its own so that the
// match camera's work goes on untouched.
#include <new>

#include "prg/demo/demoWindow.h"
#include "prg/demo/demoWindowParts.h"
#include "prg/game/camera/gameCameraScriptCamera.h"

namespace {

gameCameraScriptCamera* interpreterOf(demoWindowWork* work)
{
    if (work == nullptr)
        return nullptr;
    if (!work->interpreter) {
        gameCameraScriptCamera* c = new (std::nothrow) gameCameraScriptCamera();
        if (c == nullptr)
            return nullptr;
        work->interpreter.reset(c);
    }
    return work->interpreter.get();
}

}  // namespace

void demoWindowWorkReset(demoWindowWork* work)
{
    gameCameraScriptCamera* c = interpreterOf(work);
    if (c == nullptr)
        return;
    c->reset(work->camera, static_cast<std::uint32_t>(work->sceneId), work->target);
}

// The window sets the subject slot and the bench settings after the reset:
// the script takes them when it starts.
void demoWindowWorkStart(demoWindowWork* work)
{
    gameCameraScriptCamera* c = interpreterOf(work);
    if (c == nullptr)
        return;
    c->setSubjectSlot(work->subjectSlot);
    c->setBasePoint(work->basePoint[0], work->basePoint[1], work->basePoint[2], work->angle);
    c->start(work->script);
}

void demoWindowWorkStep(demoWindowWork* work)
{
    if (work != nullptr && work->interpreter)
        work->interpreter->step();
}

void demoWindowWorkStop(demoWindowWork* work)
{
    if (work != nullptr && work->interpreter)
        work->interpreter->stop();
}
