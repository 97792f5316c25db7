// The screens and services the match host reaches that come with later
// work: each makes nothing or answers no.
#include "prg/gi/gmLater.h"

#include "zq/zqUnbuilt.h"

// The formation editor comes with the formation and tactics screens.
sysActor* formEditorCreate(gameTeamSheet*, std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

// The cut-scene tasks come with the demo events and the demo window.
sysActor* demoTaskCreate(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

std::int32_t demoTaskState(sysActor*)
{
    KLV_UNBUILT();
    return 4;
}

void demoTaskFinish(sysActor*) { KLV_UNBUILT(); }

bool demoTaskRunning()
{
    KLV_UNBUILT();
    return false;
}
