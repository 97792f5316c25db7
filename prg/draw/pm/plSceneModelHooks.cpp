// What the appearance base asks of its scene model in the visibility pass.
#include "prg/draw/pm/plBase.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsSubModel.h"

void pmSceneModelSetActive(pmSceneModel* model, std::uint8_t active)
{
    if (model != nullptr)
        model->activeSwitch = active;
}

bool pmSceneModelIsCulled(pmSceneModel* model)
{
    // Without a scene model there is nothing any scene could show.
    return model == nullptr || model->isHiddenInScenes();
}

void pmSceneModelSetHidden(pmSceneModel* model, std::uint8_t hidden)
{
    if (model != nullptr)
        model->hidden = hidden;
}

void pmSceneModelHideAll(pmSceneModel* model)
{
    if (model == nullptr)
        return;
    model->hidden = 1;
    for (pmModel* m : model->subModels)
        m->hidden = 1;
    for (dsSubModel* m : model->attached)
        m->hidden = 1;
}

void pmSceneModelDelete(pmSceneModel* model) { delete model; }
