// Primitive meshes lit per vertex, quads into triangles, vector helpers,
// the effect transform and the reference-counted holders.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/anm/anmPose.h"
#include "prg/draw/scene/dsPrimMesh.h"

namespace {

TEST(DsPrimMesh, QuadsBecomeTwoTrianglesEach)
{
    const std::uint16_t quads[8] = {10, 11, 12, 13, 0, 1, 2, 3};
    std::uint16_t out[12] = {};
    primQuadToTriangles(quads, 2, out);
    const std::uint16_t expected[12] = {12, 10, 11, 11, 13, 12, 2, 0, 1, 1, 3, 2};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(DsPrimMesh, VerticesAreLitByAmbientAndTheFacingDiffuse)
{
    dsPrimMesh mesh;
    primMeshInit(&mesh, nullptr, nullptr, nullptr, 0);
    mesh.lightDirection = {0.0f, 0.0f, 1.0f};
    mesh.ambient[0] = 0.25f, mesh.ambient[1] = 0.5f, mesh.ambient[2] = 0.0f;
    mesh.diffuse[0] = 0.5f, mesh.diffuse[1] = 1.0f, mesh.diffuse[2] = 0.5f;
    mesh.groups = {{1.0f, 0.5f, 1.0f, 2}, {2.0f, 1.0f, 0.4f, 2}};
    mesh.vertices.resize(4);
    // Facing the light, facing away, half facing, facing.
    mesh.vertices[0].normal = {0.0f, 0.0f, -1.0f};
    mesh.vertices[1].normal = {0.0f, 0.0f, 1.0f};
    mesh.vertices[2].normal = {0.0f, 0.6f, -0.8f};
    mesh.vertices[3].normal = {0.0f, 0.0f, -1.0f};
    EXPECT_EQ(primLightVertices(&mesh), 4u);
    // Worked by hand: channel = base x min(ambient + diffuse x w, 1) x 255.
    // v0: w 1 -> r 1 x 0.75 x 255 = 191.25, g 0.5 x 1 x 255 = 127.5, b 1 x 0.5 x 255 = 127.5.
    EXPECT_EQ(mesh.vertices[0].colour, 0xFFBF7F7Fu);
    // v1 faces away: ambient only (r 63.75, g 63.75, b 0).
    EXPECT_EQ(mesh.vertices[1].colour, 0xFF3F3F00u);
    // v2: w 0.8, base 2 -> r 2 x 0.65 x 255 = 331.5 stays at 255; g 1 x 1 x 255; b 0.4 x 0.4 x 255 = 40.8.
    EXPECT_EQ(mesh.vertices[2].colour, 0xFFFFFF28u);
    // v3: r 2 x 0.75 x 255 = 382.5 -> 255, g 255, b 0.4 x 0.5 x 255 = 51.
    EXPECT_EQ(mesh.vertices[3].colour, 0xFFFFFF33u);
    // A group that runs past the vertices stops at the last one.
    mesh.groups = {{1.0f, 1.0f, 1.0f, 9}};
    EXPECT_EQ(primLightVertices(&mesh), 4u);
}

TEST(DsPrimMesh, UpdateHandsTheLitVerticesToTheDrawTarget)
{
    struct Target : dsPrimDrawTarget {
        void setVertices(const void* d, std::uint32_t c, std::uint32_t s) override
        {
            data = d;
            count = c;
            stride = s;
        }
        void queue() override { ++queued; }
        const void* data = nullptr;
        std::uint32_t count = 0, stride = 0;
        int queued = 0;
    } target;
    dsPrimMesh mesh;
    primMeshInit(&mesh, nullptr, nullptr, nullptr, 7);
    EXPECT_EQ(mesh.layout, 3u);
    EXPECT_EQ(mesh.type, 2u);
    mesh.draw = &target;
    mesh.groups = {{1.0f, 1.0f, 1.0f, 3}};
    mesh.vertices.resize(3);
    EXPECT_EQ(primMeshUpdate(&mesh), 3u);
    EXPECT_EQ(mesh.count, 3u);
    EXPECT_EQ(target.count, 3u);
    EXPECT_EQ(target.stride, sizeof(dsPrimVertex));
    EXPECT_EQ(target.data, mesh.vertices.data());
    EXPECT_EQ(target.queued, 1);
}

TEST(DsPrimMesh, VectorsAndTheEffectTransform)
{
    const zqVec3 l = vec3Lerp({10.0f, 0.0f, -4.0f}, {2.0f, 4.0f, 0.0f}, 0.25f);
    EXPECT_FLOAT_EQ(l.x, 4.0f);
    EXPECT_FLOAT_EQ(l.y, 3.0f);
    EXPECT_FLOAT_EQ(l.z, -1.0f);
    EXPECT_EQ(colourByteFromFloat({0.0f, 0.0f, 0.5f, 1.0f}), 127);
    EXPECT_EQ(colourByteFromFloat({0.0f, 0.0f, 1.5f, 1.0f}), 255);
    EXPECT_EQ(colourByteFromFloat({0.0f, 0.0f, -1.0f, 1.0f}), 0);
    // A quarter turn about z, then moved by (1, 2, 3): (1, 0, 0) goes to (1, 3, 3).
    dsEffectTransform t;
    effectTransform(&t, {0.0f, 0.0f, 1.5707963f}, {1.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 2.0f});
    zqVec3 p{1.0f, 0.0f, 0.0f};
    vec3TransformPoint(&p, t.matrix);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(p.y - 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.scale.x, 2.0f);
}

TEST(DsPrimMesh, HoldersReleaseWhatTheyOwn)
{
    auto* a = new zqRefObject();
    auto* b = new zqRefObject();
    a->addRef();
    b->addRef();
    {
        auto* list = new dsRefList();
        list->add(a);
        list->add(b);
        EXPECT_EQ(a->refCount.load(), 3);
        auto* set = new dsRefSet();
        EXPECT_TRUE(set->add(a));
        EXPECT_FALSE(set->add(a));
        EXPECT_EQ(a->refCount.load(), 4);
        list->release();
        set->release();
    }
    EXPECT_EQ(a->refCount.load(), 2);
    EXPECT_EQ(b->refCount.load(), 2);
    // The pair takes over one reference of each.
    auto* pair = new dsRefPair(a, b);
    pair->release();
    EXPECT_EQ(a->refCount.load(), 1);
    a->release();
    b->release();
}

TEST(DsNodeOrder, TheNodeTableOrderIsTheBoneOrder)
{
    // 0 root; 1 and 4 children of 0; 2, 3 children of 1; 5 a second root.
    const std::uint16_t parents[6] = {0xFFFF, 0, 1, 1, 0, 0xFFFF};
    const anmBoneOrder o = nodeOrderBuild(parents, 6);
    const std::uint16_t order[6] = {0, 1, 2, 3, 4, 5};
    const std::uint16_t sizes[6] = {5, 3, 1, 1, 1, 1};
    const std::uint16_t parentEntries[6] = {0xFFFF, 0, 1, 1, 0, 0xFFFF};
    ASSERT_EQ(o.order.size(), 6u);
    ASSERT_EQ(o.parentEntries.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(o.order[k], order[k]) << k;
        EXPECT_EQ(o.subtreeSizes[k], sizes[k]) << k;
        EXPECT_EQ(o.parentEntries[k], parentEntries[k]) << k;
    }
    // Listed out of order: the entries name where the parent was visited.
    const std::uint16_t shuffled[4] = {2, 0xFFFF, 1, 1};
    const anmBoneOrder s = nodeOrderBuild(shuffled, 4);
    const std::uint16_t order2[4] = {1, 2, 0, 3};
    const std::uint16_t entries2[4] = {0xFFFF, 0, 1, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.order[k], order2[k]) << k;
        EXPECT_EQ(s.parentEntries[k], entries2[k]) << k;
    }
}

}  // namespace
