#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plBase.h"
#include "prg/draw/pm/plDataRes.h"

void plBase::clear()
{
    // The slots stay on the list, unbound, so the next reset acquires them
    // again with the appearance of that time.
    for (plDataSlot* s : slots)
        if (s != nullptr)
            plDataUnbind(s);
    if (sceneModel != nullptr)
        pmSceneModelDelete(sceneModel);
    sceneModel = nullptr;
}

void mdlHumanBase::clear()
{
    plBase::clear();
    for (anmSkeleton*& h : handles)
        h = nullptr;
    partCount = 0;
    proportioned = 0;
}
