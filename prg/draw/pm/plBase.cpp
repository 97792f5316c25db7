/*
 * Gives each figure its record, scene model and slots, and keeps a registry through which two
 * passes reach every figure. The visibility pass compares against wasHidden from the pass before,
 * so it copies isHidden there last. The end-of-frame pass hands applied on to appliedBefore.
 */
#include "prg/draw/pm/plBase.h"

#include <algorithm>
#include <cstdlib>

#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"

std::list<plBase*>& plBaseList()
{
    // Built on first use, so a plBase constructed during static initialisation finds the list
    // ready.
    static std::list<plBase*> list;
    return list;
}

plBase::plBase() : data(new plData())
{
    plData::clearLevels(*data);
    plBaseList().push_back(this);
}

plBase::~plBase()
{
    delete data;
    data = nullptr;
    std::free(boneMatrices);
    boneMatrices = nullptr;
    if (sceneModel != nullptr)
        pmSceneModelDelete(sceneModel);
    sceneModel = nullptr;
    plBaseList().remove(this);
    for (plDataSlot* s : slots)
        delete s;
    slots.clear();
}

bool plBase::isLoaded()
{
    for (plDataSlot* s : slots)
        if (s != nullptr && !s->isLoaded())
            return false;
    const plManager* m = plManager::peek();
    return m != nullptr && m->state == 2;
}

void plBase::setAppearance(const std::uint8_t* packed)
{
    plBodyShapeRead(packed, bodyShape);
    plData::unpack(packed, *data);
}

void plBase::getAppearance(std::uint8_t* packed) const
{
    plBodyShapeWrite(bodyShape, packed);
    plData::pack(*data, packed);
}

void plBase::updateShown()
{
    shownNow = 0;
    // Before state 2 the flags stay as they were, apart from shownNow.
    if (state != 2)
        return;
    pmSceneModelSetActive(sceneModel, isActive);
    if (isActive == 1) {
        isHidden = pmSceneModelIsCulled(sceneModel) ? 1 : 0;
        // Set only in the pass where the figure comes back into view; wasHidden still holds the
        // previous result here.
        if (isHidden == 0 && wasHidden == 1)
            shownNow = 1;
    } else {
        isHidden = 1;
    }
}

void plBaseVisibilityPass()
{
    for (plBase* b : plBaseList()) {
        b->updateShown();
        if (b->isActive == 1) {
            pmSceneModelSetHidden(b->sceneModel, b->isHidden);
        } else if (b->sceneModel != nullptr) {
            pmSceneModelHideAll(b->sceneModel);
        }
        b->applied = 0;
        b->wasHidden = b->isHidden;
    }
}

void plBaseEndFrame()
{
    for (plBase* b : plBaseList()) {
        b->appliedBefore = b->applied;
        b->applied = 0;
    }
}
