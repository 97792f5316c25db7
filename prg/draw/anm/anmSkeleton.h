#pragma once
// The posed bone hierarchy of one character model: a local and a world
// matrix per bone, a root matrix that places the whole body, and a node per
// bone through which other code reaches a bone's matrices. The shared bone
// data (hierarchy, rest pose, bind poses, mirror partners) is the skeleton
// definition `anmDoll`.
//
// Skeleton space is metres with y up; matrices are row-vector matrices, so
// world[i] = local[i] x (world[parent] or the root matrix).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/anm/anmMath.h"
#include "prg/draw/anm/anmPose.h"
#include "zq/zqMath.h"

// The bones of a model file: bind matrix (model space), inverse bind matrix
// and parent (negative: none) per bone.
struct anmBoneData {
    std::vector<zqMatrix> bind;
    std::vector<zqMatrix> inverseBind;
    std::vector<std::int32_t> parents;
    std::uint32_t count() const { return std::uint32_t(parents.size()); }
};
// Size of a model file's bone record: bind matrix at 16, inverse bind matrix
// at 80, s32 parent at 172 (little-endian floats).
constexpr std::size_t anmBoneRecordSize = 176;
// Reads `count` records from `size` bytes; false when they do not fit.
bool anmBoneDataRead(const std::uint8_t* records, std::size_t size, std::uint32_t count, anmBoneData* out);

struct anmDoll {
    std::uint16_t boneCount = 0;
    std::vector<std::uint16_t> parents;  // 0xFFFF = none
    std::vector<std::uint16_t> order;    // depth-first, parents first
    std::vector<std::uint16_t> subtreeSizes;
    std::vector<anmBonePose> rest;   // local to the parent
    std::vector<anmBonePose> bindA;  // model-space bind
    std::vector<anmBonePose> bindB;  // its inverse
    std::vector<std::uint16_t> mirror;
    // Unique to the definition and its mirror partners: a new one each time
    // the partners are committed.
    std::uint32_t serial = 0;
    // Made with the binds for the mirror, which asks them of every mirrored
    // pose: the matrices of the bind rotations (how a position is turned
    // through them; entry boneCount is the turn of no bind at all) and, per
    // bone, bit 0 when bindA's rotation turns nothing, bit 1 bindB's.
    std::vector<zqMatrix> bindTurnA;
    std::vector<zqMatrix> bindTurnB;
    std::vector<std::uint8_t> bindStill;
    // The secondary and corrective bones' data drawn from the rest pose,
    // made on first use and kept with the definition it was drawn from.
    std::shared_ptr<void> restCache;
};
// Null when there are no bones or more than 65535.
anmDoll* anmDollCreate(const anmBoneData& bones);

class anmSkeleton;

struct anmBone {
    anmSkeleton* owner = nullptr;
    std::int32_t index = -1;
    anmBone* parent = nullptr;
    zqMatrix* local = nullptr;
    zqMatrix* world = nullptr;
    zqQuaternion localRotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqQuaternion spare{0.0f, 0.0f, 0.0f, 1.0f};
    zqQuaternion worldRotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec4 worldPosition{0.0f, 0.0f, 0.0f, 1.0f};

    // The rest matrix and rest position of the node's bone.
    zqMatrix restMatrix() const;
    zqVec4 restPosition() const;
    // Caches the world rotation and position and answers the clean rigid
    // world matrix.
    zqMatrix cacheWorld();
};

class anmSkeleton {
public:
    static anmSkeleton* create(const anmBoneData& bones);
    // Bone k takes the bind data of source bone list[k] (negative: an
    // identity bone) and the parent parents[k].
    static anmSkeleton* createSubset(const std::int32_t* list, const std::int32_t* parents,
                                     const anmSkeleton* source, std::uint32_t count);
    static void destroy(anmSkeleton* s) { delete s; }
    ~anmSkeleton();
    anmSkeleton(const anmSkeleton&) = delete;
    anmSkeleton& operator=(const anmSkeleton&) = delete;

    std::uint32_t boneCount() const { return doll_ ? doll_->boneCount : 0; }
    anmBone* bone(std::uint32_t i) { return i < nodes_.size() ? &nodes_[i] : nullptr; }
    anmBone* rootNode() { return &root_; }
    zqMatrix* localMatrix(std::uint32_t i) { return i < local_.size() ? &local_[i] : nullptr; }
    zqMatrix* worldMatrix(std::uint32_t i) { return i < world_.size() ? &world_[i] : nullptr; }
    const zqMatrix& rootMatrix() const { return rootMatrix_; }
    const anmDoll* definition() const { return doll_; }
    anmDoll* definition() { return doll_; }
    void copyLocal(std::uint32_t i, const zqMatrix& m);
    void copyWorld(std::uint32_t i, const zqMatrix& m);
    // Inline: the samplers read the rest pose of every bone they reset.
    const anmBonePose* rest(std::uint32_t i) const { return i < boneCount() ? &doll_->rest[i] : nullptr; }
    const anmBonePose* bindA(std::uint32_t i) const;
    const anmBonePose* bindB(std::uint32_t i) const;

    void setRootMatrix(const zqMatrix& m) { rootMatrix_ = m; }
    void setRootPosition(const zqVec4& v);
    void setRootRotation(const zqQuaternion& q);
    void setLocalRotation(std::uint32_t i, const zqQuaternion& q);
    void setLocalMatrix3x3(std::uint32_t i, const zqMatrix& m);
    void setLocalPosition(std::uint32_t i, const zqVec4& v);
    void resetToRest();
    // Inline below: every body places every bone with it each frame.
    inline void updateBone(std::uint32_t i);
    void updateAll();
    // out[i] = world[i] x inverse(root) for i = first .. count - 1; out holds
    // count entries.
    void getModelMatrices(zqMatrix* out, std::uint32_t first) const;

    // Per bone channel flags: bit 0 rotation, bit 1 position. A null mask
    // applies every bone.
    void applyPose(const std::uint8_t* flags, const anmBonePose* pose, const std::uint32_t* mask);
    // The same for the first `count` bones only (a pose of fewer bones).
    void applyPose(const std::uint8_t* flags, const anmBonePose* pose, std::uint32_t count, const std::uint32_t* mask);
    // Pose entry i goes to bone map[i] of this skeleton (map[i] >= 0) or
    // bone -map[i] of `other`; entries naming no bone are skipped.
    void applyPoseRemapped(const std::uint8_t* flags, const anmBonePose* pose, std::uint32_t count,
                           const std::int32_t* map, anmSkeleton* other, const std::uint32_t* mask);

    void setMirrorPair(std::uint16_t a, std::uint16_t b);
    void commitMirrorPairs();

private:
    anmSkeleton() = default;
    static anmSkeleton* build(anmDoll* doll);
    void init();

    anmDoll* doll_ = nullptr;
    zqMatrix rootMatrix_{};
    std::vector<zqMatrix> local_;
    std::vector<zqMatrix> world_;
    anmBone root_;
    std::vector<anmBone> nodes_;
    std::vector<std::uint16_t> mirrorEdit_;
};

// out = a b, the engine's product term for term, written straight into
// out: the bones place themselves with it thousands of times a frame, and
// out is never one of the inputs there.
inline void anmMultiplyInto(zqMatrix* __restrict out, const zqMatrix* __restrict a, const zqMatrix* __restrict b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out->m[r][c] = a->m[r][0] * b->m[0][c] + a->m[r][1] * b->m[1][c] + a->m[r][2] * b->m[2][c] +
                           a->m[r][3] * b->m[3][c];
}

inline void anmSkeleton::updateBone(std::uint32_t i)
{
    if (i >= world_.size())
        return;
    const std::uint16_t p = doll_->parents[i];
    if (p == i)
        zqMatrixMultiply(&world_[i], &local_[i], &world_[p]);
    else
        anmMultiplyInto(&world_[i], &local_[i], p == anmNoParent ? &rootMatrix_ : &world_[p]);
}

// Mirrors `count` entries of a pose buffer in place through the definition's
// bind poses and mirror partners; a null mask mirrors every bone.
void anmMirrorPose(anmBonePose* pose, const anmDoll& doll, const std::uint32_t* mask, std::uint32_t count);

// The bones of the 71-bone body skeleton at rest (anmBodySkeleton.h), for a
// skeleton-only model.
anmBoneData anmBodyBoneData();
