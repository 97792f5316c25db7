// Placeholders of the cut-scene objects and steps.
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoManager.h"

#include "zq/zqUnbuilt.h"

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
    default:
        KLV_UNBUILT();
        return nullptr;
    }
}

bool demoReplayHasClip(std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}

// A kind played by a child actor that does not exist (one that could not
// be made) ends at once, so that a card does not keep the match in its
// stoppage.
void demoChildSceneStep(demoManager* m, std::uint8_t)
{
    KLV_UNBUILT();
    if (m != nullptr)
        m->kindFinished = 1;
}



// The highlight store and the match's replay objects come with the replay
// manager: until then no incident is armed for a replay.
void gameHighlightArmIncident(game::Manager*) { KLV_UNBUILT(); }
