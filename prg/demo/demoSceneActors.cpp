// The child actors the demo manager makes at its start, one per kind that
// a child plays (1, 9-12, 14, 15, 18), and the step that stands in for a
// child that could not be made.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoScenes.h"

sysActor* demoSceneChildCreate(int kind);
sysActor* demoRefereeIncidentCreate();
sysActor* demoTimeUpPlayerCreate();

sysActor* demoSceneActorCreate(int kind)
{
    switch (kind) {
    case 1: return demoRefereeIncidentCreate();
    case 9:
    case 14:
    case 18: return demoSceneChildCreate(kind);
    case 15: return demoTimeUpPlayerCreate();
    // The other kinds are played by the manager's own scenes (the goal
    // scene and the restart scene): no child.
    default: return nullptr;
    }
}

// A kind whose child could not be made (out of memory) ends at once, so
// that the match does not stay in its stoppage with nobody to end it.
void demoChildSceneStep(demoManager* m, std::uint8_t)
{
    if (m != nullptr)
        m->kindFinished = 1;
}
