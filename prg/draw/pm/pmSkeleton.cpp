// The skeleton of a model's bones and the palette it poses.
#include <vector>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "zq/zqModel.h"

anmSkeleton* pmSkeletonFromModel(zqModel* data)
{
    if (data == nullptr || data->boneCount() == 0)
        return nullptr;
    anmBoneData bones;
    for (std::uint32_t i = 0; i < data->boneCount(); ++i) {
        // Each record is read on its own: the loader only vouches for one
        // record at a time.
        anmBoneData one;
        if (!anmBoneDataRead(data->boneRecord(i), kZqModelBoneSize, 1, &one))
            return nullptr;
        // The skin undoes the inverse bind matrix, so the skeleton's bind
        // pose is taken from it (the matrix beside it is not written the
        // same way by every tool).
        zqMatrix bind;
        if (zqMatrixInverse(&bind, &one.inverseBind[0]) == nullptr)
            bind = one.bind[0];
        bones.bind.push_back(bind);
        bones.inverseBind.push_back(one.inverseBind[0]);
        // A parent that is not an earlier bone would make a cycle.
        const std::int32_t p = one.parents[0];
        bones.parents.push_back(p >= 0 && std::uint32_t(p) < i ? p : -1);
    }
    return anmSkeleton::create(bones);
}

void pmSkeletonEvaluate(anmSkeleton* skeleton, zqMatrix* palette, std::uint32_t count)
{
    if (skeleton == nullptr || palette == nullptr || count == 0)
        return;
    // The palette is in the model's space: the skeleton's root holds where
    // the figure stands, which the draw adds back as the world matrix.
    const std::uint32_t n = skeleton->boneCount();
    if (n == 0)
        return;
    if (count >= n) {
        skeleton->getModelMatrices(palette, 0);
        return;
    }
    std::vector<zqMatrix> all(n);
    skeleton->getModelMatrices(all.data(), 0);
    for (std::uint32_t i = 0; i < count; ++i)
        palette[i] = all[i];
}
