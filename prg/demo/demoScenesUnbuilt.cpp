// Placeholders of the cut-scene objects and steps.
#include "prg/demo/demoScenes.h"

#include "zq/zqUnbuilt.h"

sysActor* demoExtrasCreate()
{
    KLV_UNBUILT();
    return nullptr;
}

sysActor* demoSceneActorCreate(int)
{
    KLV_UNBUILT();
    return nullptr;
}

sysActor* demoWindowCreate(demoManager*)
{
    KLV_UNBUILT();
    return nullptr;
}

bool demoReplayHasClip(std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}

void demoGoalSceneStep(demoManager*) { KLV_UNBUILT(); }
void demoRestartSceneStep(demoManager*) { KLV_UNBUILT(); }
void demoTimeUpStep(demoManager*) { KLV_UNBUILT(); }
void demoInterludeStep(demoManager*) { KLV_UNBUILT(); }

std::uint8_t demoKind1Answer(demoManager*)
{
    KLV_UNBUILT();
    return 1;
}

void demoReplayRequest(demoManager*, std::int32_t, std::uint8_t, std::uint8_t) { KLV_UNBUILT(); }

std::uint8_t demoMatchOptionValue()
{
    KLV_UNBUILT();
    return 0;
}
