// The screens and services the match host reaches that come with later
// work: each makes nothing or answers no.
#include "prg/gi/gmLater.h"

#include "zq/zqUnbuilt.h"

// The break result page is built (giResultStatsBreakPageCreate) and shows
// on a display, but its controller listens to "any controller", which
// finds no pad while the keyboard alone plays: the match would wait at
// half-time for a decision nobody can give. The host goes on without it
// until the keyboard answers there.
gmSubScreenPage* giResultStatsPageCreate(sysActor*, const gmBreakRecord&)
{
    KLV_UNBUILT();
    return nullptr;
}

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
