// What the appearance base asks of the scene model, until the scene model
// is built: nothing is drawn, so nothing is culled and nothing is shown.
#include "prg/draw/pm/plBase.h"
#include "zq/zqUnbuilt.h"

void pmSceneModelSetActive(pmSceneModel* model, std::uint8_t)
{
    if (model != nullptr)
        KLV_UNBUILT();
}

bool pmSceneModelIsCulled(pmSceneModel* model)
{
    if (model != nullptr)
        KLV_UNBUILT();
    return false;
}

void pmSceneModelSetHidden(pmSceneModel* model, std::uint8_t)
{
    if (model != nullptr)
        KLV_UNBUILT();
}

void pmSceneModelHideAll(pmSceneModel* model)
{
    if (model != nullptr)
        KLV_UNBUILT();
}

void pmSceneModelDelete(pmSceneModel* model)
{
    if (model != nullptr)
        KLV_UNBUILT();
}
