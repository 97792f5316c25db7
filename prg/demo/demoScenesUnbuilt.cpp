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

snapshotBase* demoQueueSnapshotCreate(demoManager*)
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

void demoPlayStep(demoManager*) { KLV_UNBUILT(); }

std::uint8_t demoMatchOptionValue()
{
    KLV_UNBUILT();
    return 0;
}
