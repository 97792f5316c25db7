// The scene-model side of the prop models waits for the scene model: until
// then a prop builds no sub-models and draws nothing.
#include "prg/draw/pm/mdlPropScene.h"

#include "prg/draw/pm/mdlProp.h"
#include "zq/zqUnbuilt.h"

void mdlPropBuildScene(mdlProp*) { KLV_UNBUILT(); }

void mdlPropSceneActive(mdlProp* prop, std::uint8_t)
{
    if (prop->sceneModel != nullptr)
        KLV_UNBUILT();
}

void mdlPropDropScene(mdlProp* prop)
{
    if (prop->sceneModel != nullptr || prop->player != nullptr)
        KLV_UNBUILT();
}

void mdlSelectVariant(mdlProp* prop, std::uint32_t)
{
    if (prop->built && prop->subModelCount >= 2)
        KLV_UNBUILT();
}

void mdlPropApplyTransform(mdlProp* prop, std::uint8_t)
{
    if (prop->built)
        KLV_UNBUILT();
}

void mdlPropSetTime(mdlProp* prop, float t)
{
    prop->animTime = t < 0.0f ? 0.0f : t;
    if (prop->animated)
        KLV_UNBUILT();
}

void mdlPropPlay(mdlProp* prop, float, float)
{
    if (prop->player != nullptr)
        KLV_UNBUILT();
}
