// The demo manager's children that play the injury follow-ups (kinds
// 9-12), the substitution (kind 14) and the interlude (kind 18).
#include "prg/demo/demoScenes.h"
#include "prg/demo/mem_change/demoMemChange.h"

sysActor* demoInterludeCreate();
sysActor* demoInjurySequencerCreate();

sysActor* demoSceneChildCreate(int kind)
{
    switch (kind) {
    case 9: return demoInjurySequencerCreate();
    case 14: return demoMemChangeCreate(nullptr);
    case 18: return demoInterludeCreate();
    default: return nullptr;
    }
}
