/*
 * Builds, converts, blends and mirrors the poses of a bone tree. anmPoseCreate first orders the
 * bones parent before child, which also repairs the parent list, and then fills three kind-3
 * arrays from two sets of matrices. The local array is computed with the repaired parents, so the
 * order has to be built before it. Blending and mirroring work on plain element arrays supplied by
 * the caller and keep no state between calls.
 */
#include "prg/draw/anm/anmPose.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

constexpr std::uint32_t kElementSizes[7] = {4, 16, 64, 32, 48, 48, 16};

// Mirrors a rotation in the plane x = 0. Negating x and w gives the same rotation as negating y
// and z, since q and -q turn alike.
zqQuaternion mirrored(zqQuaternion q) { return {-q.x, q.y, q.z, -q.w}; }

zqVec4 turned(const zqVec4& v, const zqQuaternion& q)
{
    const zqVec3 in{v.x, v.y, v.z};
    zqVec3 out;
    sysVec3RotateByQuaternion(&in, &q, &out);
    return {out.x, out.y, out.z, 1.0f};
}

}  // namespace

std::uint32_t anmPoseElementSize(std::uint32_t kind) { return kind < 7 ? kElementSizes[kind] : 0; }

anmPoseArray* anmPoseArrayCreate(std::uint32_t kind, std::uint32_t count)
{
    const std::uint32_t size = anmPoseElementSize(kind);
    if (size == 0)
        return nullptr;
    auto* a = new (std::nothrow) anmPoseArray();
    if (!a)
        return nullptr;
    // aligned_alloc wants a size that is a multiple of the alignment: 3 elements of 4 bytes take
    // 12, which becomes 16. A count of 0 still gets a 16-byte block.
    const std::size_t bytes = (std::size_t(count) * size + 15) & ~std::size_t(15);
    a->block = std::aligned_alloc(16, bytes ? bytes : 16);
    if (!a->block) {
        delete a;
        return nullptr;
    }
    std::memset(a->block, 0, bytes ? bytes : 16);
    a->kind = kind;
    a->count = count;
    // Kind-3 elements start from anmBonePose's own defaults, not from the zero bytes.
    if (kind == 3)
        for (std::uint32_t i = 0; i < count; ++i)
            new (static_cast<anmBonePose*>(a->block) + i) anmBonePose();
    return a;
}

void anmPoseArrayDestroy(anmPoseArray* a)
{
    if (!a)
        return;
    std::free(a->block);
    delete a;
}

anmBoneOrder anmBoneOrderBuild(const std::uint16_t* parents, std::uint32_t count)
{
    anmBoneOrder o;
    o.count = count;
    o.parents.assign(parents, parents + count);
    // Children lists; a parent that would make a cycle or is out of range
    // turns the bone into a root.
    for (std::uint32_t i = 0; i < count; ++i) {
        // Walks up until it leaves the tree, returns to bone i, or takes more steps than there are
        // bones, which means a loop further up. With parents {1, 0}, bone 0 comes back to itself
        // and becomes a root, after which bone 1 keeps bone 0 as its parent.
        std::uint32_t p = o.parents[i], steps = 0;
        while (p != anmNoParent && p < count && p != i && steps++ < count)
            p = o.parents[p];
        if (o.parents[i] >= count || p == i || steps > count)
            o.parents[i] = anmNoParent;
    }
    std::vector<std::vector<std::uint16_t>> children(count);
    std::vector<std::uint16_t> roots;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (o.parents[i] == anmNoParent)
            roots.push_back(std::uint16_t(i));
        else
            children[o.parents[i]].push_back(std::uint16_t(i));
    }
    o.subtreeSizes.assign(count, 1);
    // Roots and children are pushed in reverse so that the lowest index is popped first. Parents
    // {none, 0, 0, 1} give the order 0, 1, 3, 2.
    std::vector<std::uint16_t> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const std::uint16_t b = stack.back();
        stack.pop_back();
        o.order.push_back(b);
        for (auto it = children[b].rbegin(); it != children[b].rend(); ++it)
            stack.push_back(*it);
    }
    for (auto it = o.order.rbegin(); it != o.order.rend(); ++it)
        if (o.parents[*it] != anmNoParent)
            o.subtreeSizes[o.parents[*it]] = std::uint16_t(o.subtreeSizes[o.parents[*it]] + o.subtreeSizes[*it]);
    // Subtree sizes in visiting order.
    std::vector<std::uint16_t> visited(count);
    for (std::uint32_t k = 0; k < o.order.size(); ++k)
        visited[k] = o.subtreeSizes[o.order[k]];
    // From here the sizes are indexed by order entry, not by bone: entry k and its descendants
    // fill entries k to k + size - 1. The example above gives 4, 2, 1, 1.
    o.subtreeSizes = visited;
    std::vector<std::uint16_t> entryOf(count, anmNoParent);
    for (std::uint32_t k = 0; k < o.order.size(); ++k)
        entryOf[o.order[k]] = std::uint16_t(k);
    o.parentEntries.assign(o.order.size(), anmNoParent);
    for (std::uint32_t k = 0; k < o.order.size(); ++k)
        if (o.parents[o.order[k]] != anmNoParent)
            o.parentEntries[k] = entryOf[o.parents[o.order[k]]];
    return o;
}

anmPose* anmPoseCreate(const std::uint16_t* parents, const zqMatrix* first, const zqMatrix* second,
                       std::uint32_t count)
{
    auto* p = new (std::nothrow) anmPose();
    if (!p)
        return nullptr;
    p->bones = anmBoneOrderBuild(parents, count);
    p->local = anmPoseArrayCreate(3, count);
    p->first = anmPoseArrayCreate(3, count);
    p->second = anmPoseArrayCreate(3, count);
    if (!p->local || !p->first || !p->second) {
        anmPoseDestroy(p);
        return nullptr;
    }
    anmPoseLocalFromWorld(anmPoseElements(p->local), first, p->bones.parents.data(), count);
    anmPoseFromMatrices(count, anmPoseElements(p->first), first);
    anmPoseFromMatrices(count, anmPoseElements(p->second), second);
    p->indexTable.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        p->indexTable[i] = std::uint16_t(i);
    return p;
}

anmPose* anmPoseCreateFromBones(const anmBoneData& bones)
{
    const std::uint32_t n = bones.count();
    if (bones.bind.size() != n || bones.inverseBind.size() != n)
        return nullptr;
    std::vector<std::uint16_t> parents(n);
    // A parent of -1 becomes 0xFFFF, which is anmNoParent.
    for (std::uint32_t i = 0; i < n; ++i)
        parents[i] = std::uint16_t(std::uint32_t(bones.parents[i]) & 0xFFFFu);
    return anmPoseCreate(parents.data(), bones.bind.data(), bones.inverseBind.data(), n);
}

void anmPoseDestroy(anmPose* pose)
{
    if (!pose)
        return;
    anmPoseArrayDestroy(pose->local);
    anmPoseArrayDestroy(pose->first);
    anmPoseArrayDestroy(pose->second);
    delete pose;
}

void anmPoseSetIndexTable(anmPose* pose, const std::uint16_t* values, std::uint32_t count)
{
    if (count > pose->indexTable.size())
        count = std::uint32_t(pose->indexTable.size());
    std::memcpy(pose->indexTable.data(), values, count * sizeof(std::uint16_t));
}

void anmPoseFromMatrices(std::uint32_t count, anmBonePose* out, const zqMatrix* matrices)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        sysMatrixToQuaternion(&matrices[i], &out[i].rotation);
        out[i].position = {matrices[i].m[3][0], matrices[i].m[3][1], matrices[i].m[3][2], matrices[i].m[3][3]};
    }
}

void anmPoseLocalFromWorld(anmBonePose* out, const zqMatrix* matrices, const std::uint16_t* parents,
                           std::uint32_t count)
{
    // With row vectors, world = local x parent world, so local = world x inverse(parent world).
    // Parents are read from the input matrices, so bones may come in any order. Without rotation,
    // a bone at x = 5 under a parent at x = 2 gets local x = 3.
    for (std::uint32_t i = 0; i < count; ++i) {
        zqMatrix parentInverse;
        if (parents[i] == anmNoParent || parents[i] >= count)
            zqMatrixIdentity(&parentInverse);
        else
            parentInverse = anmMatrixRigidInverse(matrices[parents[i]]);
        zqMatrix local;
        zqMatrixMultiply(&local, &matrices[i], &parentInverse);
        anmPoseFromMatrices(1, &out[i], &local);
    }
}

void anmMatrixRelativePosition(zqVec4* out, const zqMatrix& a, const zqMatrix& b)
{
    const zqMatrix inv = anmMatrixRigidInverse(b);
    zqMatrix r;
    zqMatrixMultiply(&r, &a, &inv);
    *out = {r.m[3][0], r.m[3][1], r.m[3][2], r.m[3][3]};
}

zqVec4 anmLerp4(const zqVec4& a, const zqVec4& b, float t) { return anmVec4Lerp(a, b, t); }

anmBonePose anmPoseBlendElement(const anmBonePose& a, const anmBonePose& b, float t)
{
    return anmBlendBonePose(a, b, t);
}

void anmPoseBlend(const anmBonePose* a, const anmBonePose* b, anmBonePose* out, std::uint32_t count, float t)
{
    for (std::uint32_t i = 0; i < count; ++i)
        out[i] = anmPoseBlendElement(a[i], b[i], t);
}

void anmPoseMirror(anmBonePose* out, const anmBonePose* in, const anmBonePose* A, const anmBonePose* B,
                   const std::uint16_t* parents, const std::uint16_t* map, std::uint32_t count)
{
    const zqQuaternion identity{0.0f, 0.0f, 0.0f, 1.0f};
    auto parentRot = [&](const anmBonePose* set, std::uint32_t bone) {
        const std::uint16_t p = parents[bone];
        return p == anmNoParent || p >= count ? identity : set[p].rotation;
    };
    // Carries one bone's pose to its partner. With A as the bind pose and B as its inverse, the
    // first two products give the turn away from the bind pose in skeleton axes; this is mirrored,
    // and the last two products express it under the partner's parent. A bone at rest has no such
    // turn, so its partner gets its own rest rotation.
    auto one = [&](std::uint32_t from, std::uint32_t to) {
        zqQuaternion r = anmQuatMultiply(in[from].rotation, parentRot(A, from));
        r = anmQuatMultiply(B[from].rotation, r);
        r = mirrored(r);
        r = anmQuatMultiply(r, parentRot(B, to));
        r = anmQuatMultiply(A[to].rotation, r);
        zqVec4 t = turned(in[from].position, parentRot(A, from));
        t.x = -t.x;
        t = turned(t, parentRot(B, to));
        out[to].rotation = r;
        out[to].position = t;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t m = map[i];
        if (m == anmMirrorSkip)
            continue;
        // Has to be tested before the range check, which would otherwise skip the copies too.
        if (m == anmMirrorCopy) {
            out[i] = in[i];
            continue;
        }
        if (m >= count)
            continue;
        // One map entry serves both bones of a pair. out must not be the same array as in: the
        // first call writes out[m], and the second still reads in[m].
        one(i, m);
        if (m != i)
            one(m, i);
    }
}
