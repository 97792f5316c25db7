// Skeletons: world matrices parent before child, root placement, model
// matrices, mirror pairs, pose mirroring and remapped poses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmPose.h"
#include "prg/draw/anm/anmPoseMath.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Matrices here act on row vectors, so row 3 holds the translation. That is why the tests below
// read positions from m[3][0] to m[3][2].
zqMatrix translation(float x, float y, float z)
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// Bones placed in model space; the inverse bind is the inverse of the bind.
anmBoneData bones(const std::vector<zqMatrix>& bind, const std::vector<std::int32_t>& parents)
{
    // A parent of -1 marks a bone with no parent. The binds have to be rotation plus translation
    // only, since the inverse comes from anmMatrixRigidInverse, and a scaled bind would get a
    // wrong one.
    anmBoneData d;
    d.bind = bind;
    d.parents = parents;
    for (const zqMatrix& m : bind)
        d.inverseBind.push_back(anmMatrixRigidInverse(m));
    return d;
}

// Compares all 16 elements, so a stray rotation or a wrong last column fails as well as a wrong
// position. A failure prints the row and column.
void expectNear(const zqMatrix& a, const zqMatrix& b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5) << i << "," << j;
}

}  // namespace

TEST(AnmSkeleton, RestPoseComposesToTheBindPositions)
{
    // A chain: the child is listed before its parent, so index order would
    // be wrong; the depth-first order is not.
    anmSkeleton* s = anmSkeleton::create(bones({translation(0, 1, 0), translation(0, 0.5f, 0.2f), translation(0, 0.9f, 0)}, {2, 2, -1}));
    // Bones 0 and 1 both hang from bone 2, which comes last in the list. ASSERT rather than
    // EXPECT, because the lines after it dereference the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->boneCount(), 3u);
    // The world matrices can be read straight after create, with no updateAll, and with the root
    // not yet placed they equal the binds.
    expectNear(*s->worldMatrix(0), translation(0, 1, 0));
    expectNear(*s->worldMatrix(2), translation(0, 0.9f, 0));
    // The rest pose is relative to the parent: bone 0 is bound at height 1 and bone 2 at 0.9,
    // which leaves 0.1.
    EXPECT_NEAR(s->rest(0)->position.y, 0.1f, 1e-6);  // local to bone 2

    // Turning the root about y moves the child around the root.
    const zqQuaternion half = zqQuaternionRotationAxisXYZ(0, 1, 0, 3.14159265f);
    // The position is set before the rotation on purpose: the check below proves that setting the
    // rotation does not clear the translation row.
    s->setRootPosition({5, 0, 0, 1});
    s->setRootRotation(half);
    EXPECT_FLOAT_EQ(s->rootMatrix().m[3][0], 5.0f);  // the position stays
    // World matrices are read again only after updateAll has carried the new root down the chain.
    // Bone 1 sits 0.2 in front of its parent in z; the half turn makes that -0.2, while the root's
    // x of 5 is added unchanged.
    s->updateAll();
    EXPECT_NEAR(s->worldMatrix(1)->m[3][2], -0.2f, 1e-5);
    EXPECT_NEAR(s->worldMatrix(1)->m[3][0], 5.0f, 1e-5);

    std::vector<zqMatrix> model(3);
    // Model matrices leave out the root placement. The root still stands at x = 5 and turned by
    // half, yet bone 1 comes back at its bind position.
    s->getModelMatrices(model.data(), 0);
    expectNear(model[1], translation(0, 0.5f, 0.2f));
    zqMatrix untouched = translation(9, 9, 9);
    model[2] = untouched;
    // With 0 as the second argument entry 1 was filled; with 3, the bone count, entry 2 has to
    // keep the marker put there.
    s->getModelMatrices(model.data(), 3);
    expectNear(model[2], untouched);
    anmSkeleton::destroy(s);
}

// A bone whose parent is -1 is attached to the skeleton's root node, not left with a null parent,
// so moving the root moves it too.
TEST(AnmSkeleton, BonesWithoutParentsFollowTheRoot)
{
    anmSkeleton* s = anmSkeleton::create(bones({translation(1, 0, 0), translation(0, 2, 0)}, {-1, -1}));
    ASSERT_NE(s, nullptr);
    zqMatrix root = translation(0, 0, 3);
    s->setRootMatrix(root);
    s->updateAll();
    zqMatrix expect;
    // Local first, root second: the order that row vectors need. Bone 1 ends at (0, 2, 3), height
    // from its local matrix and depth from the root.
    zqMatrixMultiply(&expect, s->localMatrix(1), &root);
    expectNear(*s->worldMatrix(1), expect);
    EXPECT_EQ(s->bone(1)->parent, s->rootNode());
    anmSkeleton::destroy(s);
}

TEST(AnmSkeleton, MirrorPairsAndMirroringTwiceRestores)
{
    // Centre bone 0 and the pair (1, 2) on either side.
    anmSkeleton* s = anmSkeleton::create(bones({translation(0, 1, 0), translation(0.2f, 1, 0), translation(-0.2f, 1, 0)}, {-1, 0, 0}));
    ASSERT_NE(s, nullptr);
    // Pairs are registered first and then committed; the definition's mirror table is read only
    // after the commit.
    s->setMirrorPair(2, 1);
    s->commitMirrorPairs();
    const anmDoll& d = *s->definition();
    // A bone on the centre line maps to itself. The pair is recorded once, on bone 1, and bone 2
    // carries 0xFFFF, so a walk over the table meets the pair a single time and does not swap it
    // back.
    EXPECT_EQ(d.mirror[0], 0);
    EXPECT_EQ(d.mirror[1], 2);
    EXPECT_EQ(d.mirror[2], 0xFFFF);

    anmBonePose pose[3];
    pose[0].rotation = zqQuaternionRotationAxisXYZ(0, 1, 0, 0.5f);
    pose[1].rotation = zqQuaternionRotationAxisXYZ(0, 0, 1, 0.3f);
    pose[1].position = {0.2f, 0, 0.1f, 1};
    pose[2].position = {-0.2f, 0, 0, 1};
    // The mirror works in place, so the starting poses are kept for the comparison after the
    // second pass.
    const anmBonePose before[3] = {pose[0], pose[1], pose[2]};
    // A null mask selects every bone; the last argument is the bone count.
    anmMirrorPose(pose, d, nullptr, 3);
    // The left bone's pose moved to the right, reflected.
    EXPECT_NEAR(pose[2].position.x, -0.2f, 1e-6);
    // Bone 1's z of 0.1 arrives on bone 2 with its sign kept; only x changes sign in the
    // reflection.
    EXPECT_NEAR(pose[2].position.z, 0.1f, 1e-6);
    EXPECT_NEAR(pose[1].position.x, 0.2f, 1e-6);
    // A turn about y is reflected into the opposite turn.
    EXPECT_NEAR(std::fabs(pose[0].rotation.y), std::sin(0.25f), 1e-5);
    anmMirrorPose(pose, d, nullptr, 3);
    for (int i = 0; i < 3; ++i) {
        // q and -q are the same rotation, and mirroring may return either. The dot product of two
        // unit quaternions is 1 or -1 when they agree, so its absolute value is compared instead
        // of the parts.
        const float dot = pose[i].rotation.x * before[i].rotation.x + pose[i].rotation.y * before[i].rotation.y +
                          pose[i].rotation.z * before[i].rotation.z + pose[i].rotation.w * before[i].rotation.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5) << i;
        EXPECT_NEAR(pose[i].position.x, before[i].position.x, 1e-5) << i;
        EXPECT_NEAR(pose[i].position.z, before[i].position.z, 1e-5) << i;
    }
    anmSkeleton::destroy(s);
}

// Bones bound in their rest pose (binds that turn nothing) are mirrored
// without the products that turn nothing; every pose must still come out bit
// for bit as those products give it, the sign of every zero included. The
// products are written out here as the mirror is defined.
TEST(AnmSkeleton, MirroringThroughBindsThatTurnNothingKeepsEveryBit)
{
    anmSkeleton* s =
        anmSkeleton::create(bones({translation(0, 1, 0), translation(0.2f, 1, 0), translation(-0.2f, 1, 0)}, {-1, 0, 0}));
    ASSERT_NE(s, nullptr);
    s->setMirrorPair(2, 1);
    s->commitMirrorPairs();
    const anmDoll& d = *s->definition();
    // Builds the expected pose of bone "to" from the pose p of bone "from". The rotation goes
    // through the source's parent and own binds, is reflected, and then goes through the target's.
    // The position needs only the two parents' binds.
    auto across = [&d](const anmBonePose& p, std::uint16_t from, std::uint16_t to) {
        const zqQuaternion none{0.0f, 0.0f, 0.0f, 1.0f};
        // A bone without a parent has no bind to look up: anmNoParent is no valid index into bindA
        // or bindB, so the identity stands in.
        const std::uint16_t pf = d.parents[from], pt = d.parents[to];
        const zqQuaternion a = pf == anmNoParent ? none : d.bindA[pf].rotation;
        const zqQuaternion b = pt == anmNoParent ? none : d.bindB[pt].rotation;
        zqQuaternion t = anmQuatMultiply(d.bindB[from].rotation, anmQuatMultiply(p.rotation, a));
        // Reflection across the plane x = 0. It is the negative of {x, -y, -z, w} and so the same
        // rotation, but the signs must stay as written because the results are compared by bits.
        t = {-t.x, t.y, t.z, -t.w};
        t = anmQuatMultiply(d.bindA[to].rotation, anmQuatMultiply(t, b));
        zqVec3 v{p.position.x, p.position.y, p.position.z};
        sysVec3RotateByQuaternion(&v, &a, &v);
        v.x = -v.x;
        sysVec3RotateByQuaternion(&v, &b, &v);
        anmBonePose out;
        out.rotation = t;
        out.position = {v.x, v.y, v.z, 1.0f};
        return out;
    };
    // Bit for bit; a part that is not a number need only be one on both
    // sides (which of two such inputs comes through is the compiler's).
    auto same = [](const anmBonePose& a, const anmBonePose& b) {
        const float x[8] = {a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w,
                            a.position.x, a.position.y, a.position.z, a.position.w};
        const float y[8] = {b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w,
                            b.position.x, b.position.y, b.position.z, b.position.w};
        // memcmp tells 0.0f from -0.0f, which == would treat as equal. NaN is the one exception:
        // two NaNs count as equal whatever their bits.
        for (int i = 0; i < 8; ++i)
            if (!(std::isnan(x[i]) && std::isnan(y[i])) && std::memcmp(&x[i], &y[i], sizeof x[i]) != 0)
                return false;
        return true;
    };
    // Every pattern of zeros of either sign, plain values and a value that
    // is not finite, over the four rotation parts and the three position
    // parts (bone 0 alone, and bones 1 and 2 that trade places).
    const float values[] = {0.0f, -0.0f, 0.5f, -0.25f, INFINITY};
    constexpr int kValues = 5;
    // Reads k as a number in base 5, lowest digit first, each digit picking one value. For k = 7
    // the digits are 2, 1, 0, 0, giving 0.5, -0.0, 0.0, 0.0.
    auto pattern = [&values](int k, int parts, float* out) {
        for (int i = 0; i < parts; ++i, k /= kValues)
            out[i] = values[k % kValues];
    };
    int failures = 0;
    // 5 to the power 4 is 625, one run for each combination of the four rotation parts. The limit
    // on failures is tested between patterns, so a broken mirror does not flood the log.
    for (int k = 0; k < kValues * kValues * kValues * kValues && failures < 5; ++k) {
        anmBonePose pose[3];
        for (int b = 0; b < 3; ++b) {
            // The offset of 211 gives the three bones different patterns in the same run, so a
            // swap that mixed up its sources would show. The remainder keeps kb within 0 to 624.
            const int kb = (k + 211 * b) % (kValues * kValues * kValues * kValues);
            float r[4], q[3];
            pattern(kb, 4, r);
            pattern(kb / 5 + 7 * b, 3, q);
            pose[b].rotation = {r[0], r[1], r[2], r[3]};
            pose[b].position = {q[0], q[1], q[2], 1.0f};
        }
        // Has to be computed before the call below, which overwrites pose. Bone 1 expects what
        // bone 2 held and the other way round.
        const anmBonePose want[3] = {across(pose[0], 0, 0), across(pose[2], 2, 1), across(pose[1], 1, 2)};
        anmMirrorPose(pose, d, nullptr, 3);
        for (int b = 0; b < 3; ++b) {
            if (!same(pose[b], want[b])) {
                ++failures;
                ADD_FAILURE() << "pattern " << k << " bone " << b << ": " << pose[b].rotation.x << " "
                              << pose[b].rotation.y << " " << pose[b].rotation.z << " " << pose[b].rotation.w
                              << " / " << pose[b].position.x << " " << pose[b].position.y << " "
                              << pose[b].position.z;
            }
        }
    }
    anmSkeleton::destroy(s);
}

TEST(AnmSkeleton, PosesAndRemappedPoses)
{
    std::vector<zqMatrix> many(20, translation(0, 0, 0));
    std::vector<std::int32_t> parents(20, -1);
    anmSkeleton* a = anmSkeleton::create(bones({translation(0, 0, 0), translation(0, 1, 0)}, {-1, 0}));
    anmSkeleton* b = anmSkeleton::create(bones(many, parents));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    anmBonePose pose[2];
    pose[0].position = {7, 0, 0, 1};
    pose[1].position = {0, 0, 4, 1};
    const std::uint8_t flags[2] = {2, 2};
    // The sign picks the skeleton: pose 0 goes to bone 1 of a, and pose 1, mapped to -18, goes to
    // bone 18 of b. That is why b is built with 20 bones.
    const std::int32_t map[2] = {1, -18};
    a->applyPoseRemapped(flags, pose, 2, map, b, nullptr);
    EXPECT_FLOAT_EQ(a->localMatrix(1)->m[3][0], 7.0f);
    EXPECT_FLOAT_EQ(b->localMatrix(18)->m[3][2], 4.0f);

    // A mask that leaves bone 1 out.
    const std::uint32_t mask[1] = {1u};
    // Clears what the remapped pose left on bone 1. Its rest height of 1 then shows that the mask
    // kept it out, since pose[1] would have set the height to 0.
    a->resetToRest();
    a->applyPose(flags, pose, mask);
    EXPECT_FLOAT_EQ(a->localMatrix(0)->m[3][0], 7.0f);
    EXPECT_FLOAT_EQ(a->localMatrix(1)->m[3][1], 1.0f);
    anmSkeleton::destroy(a);
    anmSkeleton::destroy(b);
}

TEST(AnmPose, LocalFromWorldBlendAndMirrorMap)
{
    const zqMatrix world[2] = {translation(0, 1, 0), translation(0, 3, 0)};
    const std::uint16_t parents[2] = {anmNoParent, 0};
    anmPose* p = anmPoseCreate(parents, world, world, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(anmPoseElements(p->local)[0].position.y, 1.0f);  // own matrix
    // World heights 3 and 1 give a local height of 2 for the child.
    EXPECT_FLOAT_EQ(anmPoseElements(p->local)[1].position.y, 2.0f);
    EXPECT_EQ(p->indexTable[1], 1);
    anmPoseDestroy(p);

    anmBonePose a, b, out;
    b.position = {2, 2, 2, 5};
    anmPoseBlend(&a, &b, &out, 1, 0.0f);
    // At weight 0 the position is that of a, but w is not blended: it comes from b even here.
    EXPECT_FLOAT_EQ(out.position.x, 0.0f);
    EXPECT_FLOAT_EQ(out.position.w, 5.0f);

    // Every bone onto itself: each is reflected in place.
    anmBonePose in[2], res[2], ident[2];
    in[0].position = {1, 2, 3, 1};
    in[1].rotation = zqQuaternionRotationAxisXYZ(0, 1, 0, 0.4f);
    const std::uint16_t self[2] = {0, 1};
    // The two ident arrays stand for binds that turn nothing, so only the reflection is left: x of
    // the position changes sign and y stays.
    anmPoseMirror(res, in, ident, ident, parents, self, 2);
    EXPECT_FLOAT_EQ(res[0].position.x, -1.0f);
    EXPECT_FLOAT_EQ(res[0].position.y, 2.0f);
    EXPECT_NEAR(std::fabs(res[1].rotation.y), std::sin(0.2f), 1e-6);

    anmPoseArray* arr = anmPoseArrayCreate(2, 3);
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(arr->block) % 16, 0u);
    anmPoseArrayDestroy(arr);
    // A request that cannot be met returns null, so callers have to test the result.
    EXPECT_EQ(anmPoseArrayCreate(7, 3), nullptr);
}

TEST(AnmPose, TheBodySkeletonFromItsBoneRecords)
{
    const anmBoneData body = anmBodyBoneData();
    ASSERT_EQ(body.count(), 71u);
    // Written as 176-byte model records and read back.
    std::vector<std::uint8_t> records(176 * 71, 0);
    for (std::uint32_t i = 0; i < 71; ++i) {
        // Each field is 4 bytes at a fixed offset: bind from 16, inverse bind from 80, parent at
        // 172. Element k = 5 of the bind is m[1][1] and lands at byte 36.
        auto put = [&](std::size_t at, const void* v) { std::memcpy(&records[176 * i + at], v, 4); };
        for (int k = 0; k < 16; ++k) {
            put(16 + 4 * k, &body.bind[i].m[k / 4][k % 4]);
            put(80 + 4 * k, &body.inverseBind[i].m[k / 4][k % 4]);
        }
        put(172, &body.parents[i]);
    }
    anmBoneData read;
    ASSERT_TRUE(anmBoneDataRead(records.data(), records.size(), 71, &read));
    // One byte short of 71 whole records is refused outright.
    EXPECT_FALSE(anmBoneDataRead(records.data(), records.size() - 1, 71, &read));
    // Read again so that the skeleton is built from a read that succeeded, whatever the refused
    // one left in the output.
    ASSERT_TRUE(anmBoneDataRead(records.data(), records.size(), 71, &read));
    anmSkeleton* s = anmSkeleton::create(read);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->worldMatrix(16)->m[3][1], 1.62f, 1e-5);  // the head
    EXPECT_NEAR(s->worldMatrix(8)->m[3][1], 0.08f, 1e-5);   // the right ankle
    EXPECT_GT(s->worldMatrix(20)->m[3][0], 0.0f);            // the right hand on +x
    anmSkeleton::destroy(s);

    anmPose* p = anmPoseCreateFromBones(read);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bones.parents[0], anmNoParent);
    // This height is relative to the parent bone, unlike the 1.62 checked above, which is in world
    // space.
    EXPECT_NEAR(anmPoseElements(p->local)[16].position.y, 0.07f, 1e-5);
    anmPoseDestroy(p);
}

// Bones bound turned: the mirror through the binds' rotations, bit for bit
// the products as the mirror is defined, whichever bones are asked.
TEST(AnmSkeleton, MirroringThroughTurnedBindsKeepsEveryBit)
{
    const zqQuaternion none{0.0f, 0.0f, 0.0f, 1.0f};
    const zqQuaternion lean = zqQuaternionRotationAxisXYZ(0, 0, 1, 0.4f);
    const zqQuaternion twist = zqQuaternionRotationAxisXYZ(0.6f, 0.8f, 0, -0.7f);
    // Bones 1 and 2 lean by opposite angles about z, as a mirrored pair would. Bone 3 turns
    // nothing itself but hangs from the turned bone 1, so its parent's bind still matters.
    anmSkeleton* s = anmSkeleton::create(bones({anmPoseMatrix(twist, {0, 1, 0, 1}), anmPoseMatrix(lean, {0.2f, 1, 0, 1}),
                                                anmPoseMatrix(anmpose::inverse(lean), {-0.2f, 1, 0, 1}),
                                                anmPoseMatrix(none, {0, 1.5f, 0.1f, 1})},
                                               {-1, 0, 0, 1}));
    ASSERT_NE(s, nullptr);
    s->setMirrorPair(2, 1);
    s->commitMirrorPairs();
    const anmDoll& d = *s->definition();
    auto across = [&d, &none](const anmBonePose& p, std::uint16_t from, std::uint16_t to) {
        const std::uint16_t pf = d.parents[from], pt = d.parents[to];
        const zqQuaternion a = pf == anmNoParent ? none : d.bindA[pf].rotation;
        const zqQuaternion b = pt == anmNoParent ? none : d.bindB[pt].rotation;
        zqQuaternion t = anmQuatMultiply(d.bindB[from].rotation, anmQuatMultiply(p.rotation, a));
        t = {-t.x, t.y, t.z, -t.w};
        t = anmQuatMultiply(d.bindA[to].rotation, anmQuatMultiply(t, b));
        zqVec3 v{p.position.x, p.position.y, p.position.z};
        sysVec3RotateByQuaternion(&v, &a, &v);
        v.x = -v.x;
        sysVec3RotateByQuaternion(&v, &b, &v);
        anmBonePose out;
        out.rotation = t;
        out.position = {v.x, v.y, v.z, 1.0f};
        return out;
    };
    // Bit b selects bone b: all four, bone 0, the pair, bone 3, then bones 0 and 3. The pair's two
    // bits are always set or cleared together.
    const std::uint32_t masks[] = {0xFu, 0x1u, 0x6u, 0x8u, 0x9u};
    for (const std::uint32_t mask : masks) {
        SCOPED_TRACE(mask);
        anmBonePose pose[4];
        for (std::uint32_t b = 0; b < 4; ++b) {
            pose[b].rotation = zqQuaternionRotationAxisXYZ(0.3f * float(b), 1, 0.5f, 0.2f + 0.1f * float(b));
            pose[b].position = {0.1f * float(b) - 0.15f, 0.3f, -0.05f * float(b), 1.0f};
        }
        // Starts as a copy, so bones outside the mask are expected to keep every bit.
        anmBonePose want[4] = {pose[0], pose[1], pose[2], pose[3]};
        if (mask & 1u)
            want[0] = across(pose[0], 0, 0);
        // Both results are taken from the untouched pose array, so the order of the two
        // assignments does not matter.
        if (mask & 6u) {
            want[2] = across(pose[1], 1, 2);
            want[1] = across(pose[2], 2, 1);
        }
        if (mask & 8u)
            want[3] = across(pose[3], 3, 3);
        anmMirrorPose(pose, d, &mask, 4);
        for (std::uint32_t b = 0; b < 4; ++b) {
            EXPECT_EQ(std::memcmp(&pose[b].rotation, &want[b].rotation, sizeof(zqQuaternion)), 0) << "bone " << b;
            // Three floats only: w of the position is left out of the comparison.
            EXPECT_EQ(std::memcmp(&pose[b].position, &want[b].position, 3 * sizeof(float)), 0) << "bone " << b;
        }
    }
    anmSkeleton::destroy(s);
}
