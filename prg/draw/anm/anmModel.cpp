/*
 * Keeps a model's position and rotation in step with its body skeleton, and answers where posed
 * bones lie in world, game or screen space. A placement setter marks the cached world matrix
 * dirty, hands the rebuilt matrix to the skeleton as its root and then calls onPlaced. The bone
 * queries share one lookup, so without the skeleton or the bone they report false. The
 * skeleton-only model owns the skeletons it creates and lends out plain pointers to them.
 */
#include "prg/draw/anm/anmModel.h"

#include <cmath>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqUnbuilt.h"
#include "zq/zqCameraView.h"

namespace {

// A chain of `count` bones, each under the previous one's parent list entry,
// spaced `step` metres along y.
anmBoneData chainBones(const std::int32_t* parents, std::uint32_t count, float step)
{
    anmBoneData d;
    std::vector<zqVec3> world(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        world[i] = {0.0f, 0.0f, 0.0f};
        // A parent counts only when it comes earlier in the list, because its position must
        // already be known; otherwise the bone stays at the origin. With step 0.02, bone 1 lands
        // at (0.01, 0.02, 0) and bone 2 below it at (0.03, 0.04, 0).
        if (parents[i] >= 0 && std::uint32_t(parents[i]) < i) {
            const zqVec3& p = world[std::uint32_t(parents[i])];
            world[i] = {p.x + 0.01f * float(i % 3), p.y + step, p.z};
        }
        zqMatrix bind;
        zqMatrixIdentity(&bind);
        // Row 3 holds the translation, and it is the bone's world position, not its offset from
        // the parent.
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
    if (body_) {
        // The body's mirror partners, as a model declares them once built.
        const std::uint16_t pairs[7][2] = {{11, 12}, {14, 15}, {17, 18}, {19, 20}, {1, 2}, {4, 5}, {7, 8}};
        for (const auto& pr : pairs)
            body_->setMirrorPair(pr[0], pr[1]);
        body_->commitMirrorPairs();
        body_->setRootMatrix(worldMatrix());
    }
    if (!withParts)
        return;
    std::int32_t face[23];
    // Bone 0 is the root, bones 1 to 3 form a chain with parents 0, 1 and 2, and bones 4 to 22
    // hang straight from the root.
    for (std::int32_t i = 0; i < 23; ++i)
        face[i] = i == 0 ? -1 : i < 4 ? i - 1 : 0;
    face_ = anmSkeleton::create(chainBones(face, 23, 0.02f));
    // Bones 1 to 5 hang from the root, 6 to 10 follow them one each, and 11 extends the chain of 1
    // and 6.
    const std::int32_t hand[12] = {-1, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    for (anmSkeleton*& h : hands_)
        h = anmSkeleton::create(chainBones(hand, 12, -0.03f));
}

anmSkeletonModel::~anmSkeletonModel()
{
    // Parts that were not built are still null, and deleting null does nothing.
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

// ------------------------------------------------------------- placement

void anmModel::setPositionGame(float x, float y, float z)
{
    // The height changes sign along with the scale: game (512, -256, 0) is stored as (2, 1, 0).
    position = {x / 256.0f, -y / 256.0f, z / 256.0f, 1.0f};
    dirty_ = true;
    placeSkeleton();
}

zqVec4 anmModel::positionGame() const
{
    return {position.x * 256.0f, -position.y * 256.0f, position.z * 256.0f, position.w};
}

void anmModel::setFacing(float angle)
{
    // Facing 16384 gives theta = pi / 2 + pi / 2 = pi, so the quaternion is about (0, 1, 0, 0).
    // The half angles are what a quaternion needs.
    const float theta = angle * 3.14159265f / 32768.0f + 3.14159265f / 2.0f;
    rotation = {0.0f, zqSinf(theta / 2.0f), 0.0f, zqCosf(theta / 2.0f)};
    dirty_ = true;
    placeSkeleton();
}

void anmModel::setRotation(const zqQuaternion& q)
{
    rotation = q;
    dirty_ = true;
    placeSkeleton();
}

const zqMatrix& anmModel::worldMatrix()
{
    // Only the setters mark the matrix dirty, so a direct write to the public position or rotation
    // does not show here until one of them runs.
    if (dirty_) {
        sysQuaternionToMatrix(&rotation, &world_);
        world_.m[3][0] = position.x;
        world_.m[3][1] = position.y;
        world_.m[3][2] = position.z;
        world_.m[3][3] = 1.0f;
        dirty_ = false;
    }
    return world_;
}

void anmModel::placeSkeleton()
{
    // The root is updated before onPlaced, so an override already sees the new placement.
    if (anmSkeleton* s = bodySkeleton())
        s->setRootMatrix(worldMatrix());
    onPlaced();
}

bool anmModel::boneWorldMatrix(std::uint32_t bone, zqMatrix* out)
{
    anmSkeleton* s = bodySkeleton();
    // On failure `out` is left untouched; the callers below fill in their own fallback.
    const zqMatrix* w = s ? s->worldMatrix(bone) : nullptr;
    if (!w)
        return false;
    *out = *w;
    return true;
}

bool anmModel::bonePointGame(std::uint32_t bone, const zqVec3* offset, zqVec4* out)
{
    zqMatrix w;
    if (!boneWorldMatrix(bone, &w)) {
        *out = {0.0f, 0.0f, 0.0f, 1.0f};
        return false;
    }
    float x = w.m[3][0], y = w.m[3][1], z = w.m[3][2];
    if (offset) {
        const zqVec3& o = *offset;
        // Vectors are rows here: each component of the offset scales one matrix row, which is that
        // bone axis in world space.
        x += o.x * w.m[0][0] + o.y * w.m[1][0] + o.z * w.m[2][0];
        y += o.x * w.m[0][1] + o.y * w.m[1][1] + o.z * w.m[2][1];
        z += o.x * w.m[0][2] + o.y * w.m[1][2] + o.z * w.m[2][2];
    }
    *out = {x * 256.0f, -y * 256.0f, z * 256.0f, 1.0f};
    return true;
}

// Reads row 2 in the model's y-up world space; unlike bonePointGame, it does not flip y.
bool anmModel::boneAxis(std::uint32_t bone, zqVec3* out)
{
    zqMatrix w;
    if (!boneWorldMatrix(bone, &w)) {
        *out = {0.0f, 0.0f, 0.0f};
        return false;
    }
    *out = {w.m[2][0], w.m[2][1], w.m[2][2]};
    return true;
}

bool anmModel::screenPosAboveBone(std::uint32_t bone, float lift, zqVec4* out)
{
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    zqMatrix w;
    if (!boneWorldMatrix(bone, &w) || cameraViewCurrent == nullptr)
        return false;
    const zqMatrix& m = worldMatrix();
    // A height of 180 with a lift of 0.2 puts the point 2.0 metres up. Row 1 of the model's matrix
    // is the up axis, so the bone's own tilt does not matter.
    const float up = heightCentimetres / 100.0f + lift;
    const zqVec4 p{w.m[3][0] + m.m[1][0] * up, w.m[3][1] + m.m[1][1] * up, w.m[3][2] + m.m[1][2] * up, 1.0f};
    const zqMatrix& vp = cameraViewCurrent->getViewProjection();
    float c[4];
    for (int j = 0; j < 4; ++j)
        c[j] = p.x * vp.m[0][j] + p.y * vp.m[1][j] + p.z * vp.m[2][j] + vp.m[3][j];
    // The divide by w below needs a finite, non-zero value.
    if (c[3] == 0.0f || !std::isfinite(c[3]))
        return false;
    std::int32_t width = 0, height = 0;
    sysEnv::getBackBufferSize(&width, &height);
    // Maps -1..1 to pixels with y flipped, so the top is row 0: on a 1920 by 1080 buffer, (0.5,
    // 0.5) lands at (1440, 270).
    const float x = c[0] / c[3], y = c[1] / c[3];
    *out = {(x * 0.5f + 0.5f) * float(width), (0.5f - y * 0.5f) * float(height), c[2] / c[3], 1.0f};
    return true;
}

// The human model's replay cue comes with the player model builder; the
// skeleton models have none.
void anmModel::replayCue(std::int32_t)
{
    KLV_UNBUILT();
}
