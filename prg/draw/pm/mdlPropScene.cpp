// The scene-model side of the prop models.
#include "prg/draw/pm/mdlPropScene.h"

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqMath.h"
#include "zq/zqUnbuilt.h"

void mdlPropBuildScene(mdlProp* p)
{
    auto* scene = new pmSceneModel();
    const mdlPoolContent* content = poolContent(p->modelEntry);
    for (std::uint32_t i = 0; i < p->subModelCount; ++i) {
        zqModel* m = content != nullptr && i < content->models.size() ? content->models[i] : nullptr;
        if (m != nullptr)
            scene->addSubModel(new pmModel(m, nullptr, -1));
    }
    if (!scene->subModels.empty()) {
        scene->skeletonSource = scene->subModels.front();
        p->skeleton = scene->subModels.front()->getSkeleton();
        p->skeletonRoot = p->skeleton != nullptr ? p->skeleton->rootNode() : nullptr;
    }
    scene->activeSwitch = 0;
    p->sceneModel = scene;
    if (!p->animated || p->skeleton == nullptr)
        return;
    if (p->mirrorPairs != nullptr) {
        for (const std::uint8_t* q = p->mirrorPairs; (q[0] & 0x80) == 0 && (q[1] & 0x80) == 0; q += 2)
            p->skeleton->setMirrorPair(q[0], q[1]);
        p->skeleton->commitMirrorPairs();
    }
    // The animation binding of the skeleton comes with the props' motions.
    KLV_UNBUILT();
}

void mdlPropSceneActive(mdlProp* p, std::uint8_t flag)
{
    if (p->sceneModel != nullptr)
        p->sceneModel->activeSwitch = flag;
}

void mdlPropDropScene(mdlProp* p)
{
    if (p->player != nullptr)
        KLV_UNBUILT();  // no animation player is made yet
    delete p->sceneModel;
    p->sceneModel = nullptr;
    p->skeleton = nullptr;
    p->skeletonRoot = nullptr;
}

void mdlSelectVariant(mdlProp* p, std::uint32_t n)
{
    if (!p->built || p->subModelCount < 2 || p->sceneModel == nullptr)
        return;
    for (std::uint32_t i = 0; i < p->sceneModel->subModels.size(); ++i)
        p->sceneModel->subModels[i]->visible = i == n ? 1 : 0;
    mdlPropApplyTransform(p, p->isActive);
}

void mdlPropApplyTransform(mdlProp* p, std::uint8_t visible)
{
    if (!p->built || p->sceneModel == nullptr)
        return;
    pmSceneModel* scene = p->sceneModel;
    scene->activeSwitch = visible;
    if (!visible)
        return;
    // Turned about x, then y, then z; then moved to the position.
    zqMatrix m;
    zqMatrixRotateEuler(&m, zqWrapAngle(p->angles[0]), zqWrapAngle(p->angles[1]), zqWrapAngle(p->angles[2]));
    m.m[3][0] = p->position[0];
    m.m[3][1] = p->position[1];
    m.m[3][2] = p->position[2];
    m.m[3][3] = 1.0f;
    if (p->skeleton != nullptr)
        p->skeleton->setRootMatrix(m);
    sysMatrixToQuaternion(&m, &scene->rotation);
    scene->position = {p->position[0], p->position[1], p->position[2]};
    scene->positionW = 1.0f;
    scene->dirty = 1;
}

void mdlPropSetTime(mdlProp* p, float t)
{
    p->animTime = t < 0.0f ? 0.0f : t;
    if (p->animated && p->player != nullptr)
        KLV_UNBUILT();  // the animation track comes with the props' motions
}

void mdlPropPlay(mdlProp* p, float, float)
{
    if (p->player != nullptr)
        KLV_UNBUILT();
}
