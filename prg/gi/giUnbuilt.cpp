// Operations of the match screens that are still to be built.
#include "prg/gi/giOverlayDirector.h"
#include "zq/zqUnbuilt.h"

sysActor* giOverlayDirectorCreate(sysActor*)
{
    KLV_UNBUILT();
    return nullptr;
}

void giOverlayDirectorEnter(sysActor*, int) { KLV_UNBUILT(); }
