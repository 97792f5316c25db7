// The demo manager's children that play the substitution (kind 14); the
// other kinds' children are made by their own creators.
#include "prg/demo/demoScenes.h"
#include "prg/demo/mem_change/demoMemChange.h"

sysActor* demoSceneChildCreate(int kind)
{
    switch (kind) {
    case 14: return demoMemChangeCreate(nullptr);
    default: return nullptr;
    }
}
