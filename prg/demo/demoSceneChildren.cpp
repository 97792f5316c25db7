// The demo manager's children that play the substitution (kind 14) and
// the interlude (kind 18).
#include "prg/demo/demoScenes.h"
#include "prg/demo/mem_change/demoMemChange.h"

sysActor* demoInterludeCreate();

sysActor* demoSceneChildCreate(int kind)
{
    switch (kind) {
    case 14: return demoMemChangeCreate(nullptr);
    case 18: return demoInterludeCreate();
    default: return nullptr;
    }
}
