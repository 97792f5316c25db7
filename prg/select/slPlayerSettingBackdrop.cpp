#include "prg/select/slPlayerSettingBackdrop.h"

#include "prg/select/slPlayerSetting.h"
#include "prg/select/slTeamModel.h"

// The backdrop lives under the flow that opened the page (the page's
// parent), so that it outlives the page and the later selection pages find it.
void slPlayerSettingBackdropShow(slPlayerSetting* page)
{
    slSelectBackdrop* backdrop = slSelectBackdropGet();
    if (backdrop == nullptr && page != nullptr)
        backdrop = slSelectBackdropCreate(dynamic_cast<sysActor*>(page->parent));
    slSelectBackdropShow(backdrop);
}

// A cancelled page turns the backdrop away: animation 3, state 3.
void slPlayerSettingBackdropClose(slPlayerSetting*) { slSelectBackdropPlay(slSelectBackdropGet(), 3, 3); }
