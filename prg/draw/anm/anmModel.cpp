#include "prg/draw/anm/anmModel.h"

#include "prg/draw/anm/anmSkeleton.h"

namespace {

// A chain of `count` bones, each under the previous one's parent list entry,
// spaced `step` metres along y.
anmBoneData chainBones(const std::int32_t* parents, std::uint32_t count, float step)
{
    anmBoneData d;
    std::vector<zqVec3> world(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        world[i] = {0.0f, 0.0f, 0.0f};
        if (parents[i] >= 0 && std::uint32_t(parents[i]) < i) {
            const zqVec3& p = world[std::uint32_t(parents[i])];
            world[i] = {p.x + 0.01f * float(i % 3), p.y + step, p.z};
        }
        zqMatrix bind;
        zqMatrixIdentity(&bind);
        bind.m[3][0] = world[i].x;
        bind.m[3][1] = world[i].y;
        bind.m[3][2] = world[i].z;
        d.bind.push_back(bind);
        d.inverseBind.push_back(anmMatrixRigidInverse(bind));
        d.parents.push_back(parents[i]);
    }
    return d;
}

}  // namespace

anmSkeletonModel::anmSkeletonModel(bool withParts)
{
    body_ = anmSkeleton::create(anmBodyBoneData());
    if (!withParts)
        return;
    std::int32_t face[23];
    for (std::int32_t i = 0; i < 23; ++i)
        face[i] = i == 0 ? -1 : i < 4 ? i - 1 : 0;
    face_ = anmSkeleton::create(chainBones(face, 23, 0.02f));
    const std::int32_t hand[12] = {-1, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    for (anmSkeleton*& h : hands_)
        h = anmSkeleton::create(chainBones(hand, 12, -0.03f));
}

anmSkeletonModel::~anmSkeletonModel()
{
    delete body_;
    delete face_;
    delete hands_[0];
    delete hands_[1];
}

anmSkeleton* anmSkeletonModel::partSkeleton(std::uint32_t kind)
{
    switch (kind) {
    case kPartBody:
        return body_;
    case kPartFace:
        return face_;
    case kPartLeftHand:
        return hands_[0];
    case kPartRightHand:
        return hands_[1];
    default:
        return nullptr;
    }
}
