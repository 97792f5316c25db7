#include "prg/draw/scene/dsSceneUnbuilt.h"

#include "zq/zqUnbuilt.h"

void dsSceneCreateDefaultEffectChild(dsSceneManager&, dsScene&) { KLV_UNBUILT(); }

void dsSceneEffectSetAttachCamera(dsScene&, camera*) { KLV_UNBUILT(); }

void dsSceneResizeTargets(dsScene&) { KLV_UNBUILT(); }

void dsSceneReleaseObjects(dsScene&) { KLV_UNBUILT(); }

float dsSceneEffectScale(dsScene&)
{
    KLV_UNBUILT();
    return 1.0f;
}
