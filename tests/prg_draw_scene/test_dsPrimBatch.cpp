// Primitive buffers and batches on the recording device.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/primBuffer.h"
#include "prg_draw_scene/dsSceneTestFixture.h"
#include "zq/zqCameraView.h"
#include "zq/zqEffect.h"

namespace {

// Checks the layer that packs vertices into primitive buffers and submits them as batches, by
// reading back what a recording device received. Tests that draw share this fixture, which adds
// the effect vertex formats to the scene device; the plain tests need no device and compare bytes
// or counts. A typical test appends until the batch refuses, draws, then inspects the last
// recorded draw. What a draw leaves behind differs by type: dsPrimBatch keeps its vertices until
// reset, while the sprite and vertex batches are empty again afterwards.
class Batches : public dstest::SceneDevice {
protected:
    // The device has to exist before the formats are made on it. Clearing the draws last lets each
    // test count its own from zero.
    void SetUp() override
    {
        SceneDevice::SetUp();
        shaderCreateEffectVertexFormats();
        backend.clearDraws();
    }
    // Reverse order of SetUp: the formats are released while their device still exists.
    void TearDown() override
    {
        shaderReleaseEffectVertexFormats();
        SceneDevice::TearDown();
    }
};

// Vertices of a format with distinct bytes.
std::vector<std::uint8_t> numbered(std::uint32_t stride, std::uint32_t n)
{
    std::vector<std::uint8_t> v(std::size_t(stride) * n);
    // Counting starts at 1, so copied data differs from a zeroed output from its first byte. The
    // values wrap after 256 bytes: at stride 32 the ninth vertex repeats the first.
    std::iota(v.begin(), v.end(), std::uint8_t(1));
    return v;
}

}  // namespace

TEST(dsBatchRule, VerticesPerPrimitiveKind)
{
    struct Case {
        std::uint32_t kind, n;
        bool indexed;
        std::uint64_t vertices;
    };
    // With n = 5 the kinds give 2n, n + 1, 3n, then n + 2 for kinds 3 to 5. Kind 6 needs 6n
    // vertices plain but 4n when indices share the corners, and the unknown kind 7 yields 0.
    for (const Case c : {Case{0, 5, false, 10}, Case{1, 5, false, 6}, Case{2, 5, false, 15}, Case{3, 5, false, 7},
                         Case{4, 5, false, 7}, Case{5, 5, false, 7}, Case{6, 5, false, 30}, Case{6, 5, true, 20},
                         Case{7, 5, false, 0}})
        EXPECT_EQ(dsBatchVertexCount(c.kind, c.n, c.indexed), c.vertices) << c.kind;
}

TEST(primBufferWriters, WholeVerticesInEveryOrder)
{
    for (std::uint32_t format = 0; format < 5; ++format) {
        primBuffer b(format, 0);
        ASSERT_EQ(b.stride, std::uint32_t((const std::uint32_t[]){12, 16, 20, 24, 32}[format]));
        // Nine vertices are one more than the largest count below, which keeps the check just past
        // the count inside the buffer.
        const auto src = numbered(b.stride, 9);
        for (std::uint32_t count : {1u, 3u, 4u, 5u, 8u}) {
            std::vector<std::uint8_t> out(src.size(), 0);
            b.writeVertices(src.data(), nullptr, count, out.data());
            EXPECT_EQ(std::memcmp(out.data(), src.data(), std::size_t(count) * b.stride), 0) << format << " " << count;
            // Nothing past the count.
            EXPECT_EQ(out[std::size_t(count) * b.stride], 0);
        }
        const std::uint16_t order[5] = {4, 0, 3, 1, 2};
        std::vector<std::uint8_t> out(src.size(), 0);
        b.writeVertices(src.data(), order, 5, out.data());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::memcmp(out.data() + i * b.stride, src.data() + order[i] * b.stride, b.stride), 0);
    }
    primBuffer b(3, 0);
    const auto src = numbered(24, 4);
    const std::uint16_t quad[4] = {0, 1, 2, 3};
    std::vector<std::uint8_t> strip(4 * 24), tris(6 * 24);
    b.writeQuadStrips(src.data(), quad, 1, strip.data());
    b.writeQuadTriangles(src.data(), quad, 1, tris.data());
    // The strip swaps the last two corners. The list writes two separate triangles that share
    // corners 1 and 2.
    const int stripOrder[4] = {0, 1, 3, 2}, triOrder[6] = {2, 0, 1, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(strip.data() + i * 24, src.data() + stripOrder[i] * 24, 24), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::memcmp(tris.data() + i * 24, src.data() + triOrder[i] * 24, 24), 0);
}

TEST(primBufferIndex, SwapTwiceReturns)
{
    // The index is global state, so it is set here rather than relying on what an earlier test
    // left.
    gPrimBufferIndex = 0;
    EXPECT_EQ(primSwap(), 2u);
    EXPECT_EQ(primSwap(), 1u);
    EXPECT_EQ(gPrimBufferIndex, 0u);
}

TEST_F(Batches, AnEmptyBatchDrawsNothingAndQuadsTakeFourOrSixVertices)
{
    dsPrimBatch empty(3, kDsBatchTriangles, 4);
    EXPECT_FALSE(empty.draw());
    EXPECT_TRUE(backend.draws().empty());

    const auto corners = numbered(24, 4);
    // Capacity is counted in quads, not vertices: two quads fill this batch with 12 plain
    // vertices.
    dsPrimBatch plain(3, kDsBatchQuads, 2);
    dsPrimBatch withIndices(3, kDsBatchQuads, 2, true);
    EXPECT_TRUE(plain.appendQuad(corners.data()));
    EXPECT_TRUE(withIndices.appendQuad(corners.data()));
    EXPECT_EQ(plain.vertices, 6u);
    EXPECT_EQ(withIndices.vertices, 4u);
    EXPECT_EQ(withIndices.indices.size(), 6u);
    EXPECT_TRUE(plain.appendQuad(corners.data()));
    EXPECT_FALSE(plain.appendQuad(corners.data()));  // past its two quads
    EXPECT_TRUE(plain.draw());
    ASSERT_EQ(backend.draws().size(), 1u);
    // 12 vertices at three per triangle; the refused third quad added nothing.
    EXPECT_EQ(backend.draws()[0].primitives, 4u);
    EXPECT_TRUE(withIndices.draw());
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[1].primitives, 2u);
    // Batches keep what they hold until reset.
    EXPECT_EQ(plain.vertices, 12u);
}

TEST_F(Batches, AnIndexedBatchPast65535VerticesUses32BitIndices)
{
    // 20000 quads of four corners make 80000 vertices, beyond what a 16-bit index can address.
    dsPrimBatch big(0, kDsBatchQuads, 20000, true);
    std::vector<std::uint8_t> quad(4 * 12, 0);
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(big.appendQuad(quad.data()));
    ASSERT_EQ(big.vertices, 80000u);
    EXPECT_EQ(big.indices.back(), 79999u);
    ASSERT_TRUE(big.draw());
    ASSERT_EQ(backend.draws().size(), 1u);
    const auto& d = backend.draws()[0];
    EXPECT_EQ(d.primitives, 40000u);
    // The recorded indices are raw bytes: 40000 triangles x 3 indices x 4 bytes. Two-byte indices
    // would give half this size.
    ASSERT_EQ(d.indices.size(), 120000u * 4u);
    std::uint32_t last;
    std::memcpy(&last, d.indices.data() + d.indices.size() - 4, 4);
    EXPECT_EQ(last, 79999u);
}

TEST_F(Batches, SpritesBehindTheEyeAreNotWritten)
{
    cameraView v;
    v.setPerspective(1.0f, 2.0f, 0.0f, 0.0f);
    v.setNear(0.1f);
    v.setFar(100.0f);
    dsSpriteBatch sprites(4, true);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The view looks down -z, so z = 5 lies behind the eye and the write must leave the vertex
    // count alone.
    EXPECT_FALSE(sprites.write(v, {0.0f, 0.0f, 5.0f}, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, uv));
    EXPECT_EQ(sprites.vertices, 0u);
    EXPECT_TRUE(sprites.write(v, {0.0f, 0.0f, -5.0f}, 0.2f, 0.4f, 0.0f, 0xFFFFFFFFu, uv));
    EXPECT_EQ(sprites.vertices, 6u);
    // The corners around the projected centre: width over the aspect.
    float p[3];
    // Offset 24 is the second vertex. Half the width 0.2 is 0.1, divided by the aspect 2.0 gives
    // 0.05; half the height 0.4 stays 0.2. The distance of 5 does not shrink either.
    std::memcpy(p, sprites.cpu.data() + 24, 12);
    EXPECT_NEAR(p[0], 0.05f, 1e-5f);
    EXPECT_NEAR(p[1], 0.2f, 1e-5f);
    EXPECT_TRUE(sprites.draw());
    EXPECT_EQ(sprites.vertices, 0u);
}

TEST_F(Batches, RingsBecomeFansOfTriangles)
{
    zqMatrix view;
    zqMatrixIdentity(&view);
    struct Case {
        std::uint32_t shape, corners, listed, triangles;
    };
    // A fan yields two triangles fewer than its listed corners, for example 10 - 2 = 8 for shape
    // 3. Shapes 2 and 3 list one entry more than they have corners.
    for (const Case c : {Case{0, 4, 4, 2}, Case{1, 4, 4, 2}, Case{2, 5, 6, 4}, Case{3, 9, 10, 8}}) {
        EXPECT_EQ(dsRingBatch::cornerCount(c.shape), c.corners);
        EXPECT_EQ(dsRingBatch::listCount(c.shape), c.listed);
        dsRingBatch ring(c.shape, 2, false);
        EXPECT_FALSE(ring.write(view, {0.0f, 0.0f, 1.0f}, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, nullptr));
        ASSERT_TRUE(ring.write(view, {2.0f, 3.0f, -4.0f}, 1.0f, 2.0f, 0.0f, 0xFFFFFFFFu, nullptr));
        EXPECT_EQ(ring.vertices, 3 * c.triangles) << c.shape;
        // Every triangle starts at the first listed corner.
        float first[3], later[3];
        std::memcpy(first, ring.cpu.data(), 12);
        // The second triangle begins three 24-byte vertices in; even the smallest shape has two
        // triangles.
        std::memcpy(later, ring.cpu.data() + 3 * 24, 12);
        EXPECT_FLOAT_EQ(first[0], later[0]);
        EXPECT_FLOAT_EQ(first[1], later[1]);
        EXPECT_FLOAT_EQ(first[2], -4.0f);
    }
}

TEST(dsDrawUtilities, ModulationAndOneFiveFiveFive)
{
    // Bytes are stored blue, green, red, alpha, while the factor is packed as ARGB. Each product
    // is divided by 255 and truncated: 200 x 64 / 255 gives 50.
    std::uint8_t t[4] = {200, 100, 50, 255};
    dsColourModulate(t, 1, 0x80FF8040u);  // A 0x80, R 0xFF, G 0x80, B 0x40
    EXPECT_EQ(t[0], 200 * 0x40 / 255);
    EXPECT_EQ(t[1], 100 * 0x80 / 255);
    EXPECT_EQ(t[2], 50);
    EXPECT_EQ(t[3], 0x80);
    // The top bit is alpha and the next five are red: opaque black, transparent full red,
    // transparent black. Each becomes four output bytes, so the pixels start at 0, 4 and 8.
    const std::uint16_t px[3] = {0x8000, 0x7C00, 0x0000};
    std::uint8_t out[12];
    dsConvert1555(px, 3, out, 0xFFFFFFFFu, false);
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out[0] + out[1] + out[2], 0);
    EXPECT_EQ(out[6], 255);  // red 31
    EXPECT_EQ(out[7], 0);
    dsConvert1555(px, 3, out, 0xFFFFFFFFu, true);
    // Lifted: black rises by 255 / 5, full red raises the others by nothing.
    EXPECT_EQ(out[8], 51);
    EXPECT_EQ(out[4], 0);
}

TEST_F(Batches, ItemVertexAndMeshBatches)
{
    dsItemBatch lines(0, 0, 2);
    // Six vertices are enough source data for either item kind used below.
    const auto two = numbered(12, 6);
    EXPECT_TRUE(lines.appendItem(two.data()));
    EXPECT_TRUE(lines.appendItem(two.data()));
    EXPECT_FALSE(lines.appendItem(two.data()));
    EXPECT_EQ(lines.primitives(), 2u);
    dsItemBatch quads(0, 2, 1);
    EXPECT_TRUE(quads.appendItem(two.data()));
    // Capacity counts items, but one item of kind 2 counts as two primitives.
    EXPECT_EQ(quads.primitives(), 2u);

    dsVertexBatch strip(3, kDsBatchTriangleStrip, 5);
    const auto five = numbered(24, 5);
    EXPECT_TRUE(strip.append(five.data(), 5));
    EXPECT_FALSE(strip.append(five.data(), 1));
    EXPECT_TRUE(strip.draw());
    EXPECT_EQ(strip.vertices, 0u);
    // A strip of five vertices forms 5 - 2 = 3 triangles.
    EXPECT_EQ(backend.draws().back().primitives, 3u);

    dsMeshBatch mesh(3, 4, 6);
    // Vertices go in first because appendIndices checks each index against those already present.
    EXPECT_TRUE(mesh.append(five.data(), 4));
    const std::uint32_t tri[6] = {0, 1, 2, 2, 3, 0};
    const std::uint32_t bad[3] = {0, 1, 4};
    EXPECT_FALSE(mesh.appendIndices(bad, 3));  // vertex 4 does not exist
    // Six indices fill the capacity exactly, which works only because the refused call stored none
    // of its three.
    EXPECT_TRUE(mesh.appendIndices(tri, 6));
    EXPECT_FALSE(mesh.appendIndices(tri, 3));  // past the index capacity
    EXPECT_TRUE(mesh.draw());
    EXPECT_EQ(backend.draws().back().primitives, 2u);
}
