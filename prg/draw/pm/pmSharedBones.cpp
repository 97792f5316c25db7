/*
 * Gives the body sub-models of a scene one common block of bone matrices. Binding the first
 * sub-model builds the skeleton and sizes the block; each binding also keeps the smallest bone
 * count up to date.
 */
#include "prg/draw/pm/pmSharedBones.h"

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "zq/zqModelInstance.h"

pmSharedBoneScene::~pmSharedBoneScene()
{
    anmSkeleton::destroy(ownSkeleton);
    ownSkeleton = nullptr;
}

// Bound sub-models hold a pointer into sharedBones, and sizing it again may move the storage, so
// they have to be bound anew after another call.
bool sceneSharedBonesAlloc(pmSharedBoneScene* scene)
{
    if (scene == nullptr)
        return false;
    anmSkeleton::destroy(scene->ownSkeleton);
    scene->ownSkeleton = pmSkeletonFromModel(scene->body);
    const std::uint32_t n = scene->ownSkeleton != nullptr ? scene->ownSkeleton->boneCount() : 0;
    scene->sharedBones.assign(n, kZqIdentity);
    scene->bindPose.assign(n, kZqIdentity);
    return n != 0;
}

void sceneSharedBonesBind(pmSharedBoneScene* scene, pmModel* subModel)
{
    if (scene == nullptr || subModel == nullptr)
        return;
    const anmSkeleton* s = subModel->getSkeleton();
    const std::uint32_t b = s != nullptr ? s->boneCount() : 0;
    // Clamped, not cut to 16 bits: 70000 bones become 65535, where a plain cast would give 4464.
    const auto count = std::uint16_t(b > 0xFFFFu ? 0xFFFFu : b);
    if (scene->boundCount == 0) {
        sceneSharedBonesAlloc(scene);
        scene->smallestBoneCount = count;
    } else if (count < scene->smallestBoneCount) {
        scene->smallestBoneCount = count;
    }
    ++scene->boundCount;
    // A sub-model with more bones than the block holds would draw past it.
    if (!scene->sharedBones.empty() && b <= scene->sharedBones.size())
        subModel->useExternalPalette(scene->sharedBones.data());
}
