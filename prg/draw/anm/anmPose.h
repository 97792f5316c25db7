#pragma once
// Pose arrays and pose sets of the skinned characters: conversions between
// bone matrices and pose elements, blending of two poses and left-right
// mirroring through a mirror map.
#include <cstdint>
#include <vector>

#include "prg/draw/anm/anmMath.h"
#include "zq/zqMath.h"

constexpr std::uint16_t anmNoParent = 0xFFFF;
// Mirror map values besides a bone index.
constexpr std::uint16_t anmMirrorCopy = 0xFFFE;
constexpr std::uint16_t anmMirrorSkip = 0xFFFF;

// A 16-byte aligned block of `count` elements of one of seven kinds.
struct anmPoseArray {
    std::uint32_t kind = 0;
    std::uint32_t count = 0;
    void* block = nullptr;
};
// Element size of a kind (0 for a kind outside 0..6).
std::uint32_t anmPoseElementSize(std::uint32_t kind);
anmPoseArray* anmPoseArrayCreate(std::uint32_t kind, std::uint32_t count);
void anmPoseArrayDestroy(anmPoseArray* a);
// The elements of a kind-3 array.
inline anmBonePose* anmPoseElements(anmPoseArray* a) { return static_cast<anmBonePose*>(a->block); }

// Bone count, depth-first order (every parent before its children), the
// size of every visited subtree and the parent of every bone.
struct anmBoneOrder {
    std::uint32_t count = 0;
    std::vector<std::uint16_t> parents;
    std::vector<std::uint16_t> order;
    std::vector<std::uint16_t> subtreeSizes;
    // In visiting order: the order entry of the bone's parent (anmNoParent
    // for a root).
    std::vector<std::uint16_t> parentEntries;
};
// A parent that is not an earlier-visited bone (out of range, or a cycle)
// is taken as no parent, so every bone is visited exactly once.
anmBoneOrder anmBoneOrderBuild(const std::uint16_t* parents, std::uint32_t count);
// The node tables of the display side are ordered the same way.
inline anmBoneOrder nodeOrderBuild(const std::uint16_t* parents, std::uint32_t count)
{
    return anmBoneOrderBuild(parents, count);
}

struct anmPose {
    anmBoneOrder bones;
    anmPoseArray* local = nullptr;   // local pose from the first matrices
    anmPoseArray* first = nullptr;   // the first matrices as poses
    anmPoseArray* second = nullptr;  // the second matrices as poses
    std::vector<std::uint16_t> indexTable;
};

anmPose* anmPoseCreate(const std::uint16_t* parents, const zqMatrix* first, const zqMatrix* second,
                       std::uint32_t count);
// From a model's bones: parents, initial (bind) matrices and inverse bind
// matrices; a negative parent is none.
struct anmBoneData;
anmPose* anmPoseCreateFromBones(const anmBoneData& bones);
void anmPoseDestroy(anmPose* pose);
void anmPoseSetIndexTable(anmPose* pose, const std::uint16_t* values, std::uint32_t count);

void anmPoseFromMatrices(std::uint32_t count, anmBonePose* out, const zqMatrix* matrices);
void anmPoseLocalFromWorld(anmBonePose* out, const zqMatrix* matrices, const std::uint16_t* parents,
                           std::uint32_t count);
// The fourth row of a x rigidInverse(b).
void anmMatrixRelativePosition(zqVec4* out, const zqMatrix& a, const zqMatrix& b);
zqVec4 anmLerp4(const zqVec4& a, const zqVec4& b, float t);
anmBonePose anmPoseBlendElement(const anmBonePose& a, const anmBonePose& b, float t);
void anmPoseBlend(const anmBonePose* a, const anmBonePose* b, anmBonePose* out, std::uint32_t count, float t);
// out[m] from in[i] (and out[i] from in[m]) through the rotations of the
// pose sets A and B; see the mirror map values above. Map entries that name
// no bone are skipped.
void anmPoseMirror(anmBonePose* out, const anmBonePose* in, const anmBonePose* A, const anmBonePose* B,
                   const std::uint16_t* parents, const std::uint16_t* map, std::uint32_t count);
