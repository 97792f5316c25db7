// Vertex formats, vertex and index buffers and the draw calls on the
// recording backend: what reaches the device (declarations, vertex and index
// bytes, primitive counts), the declaration cache, default shaders, buffer
// locks and buffers living through a device reset.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuVertex.h"

namespace {

// Runs vertex formats, buffers and draw calls against a recording back end and compares what
// arrives there: declarations, bytes, counts and lock flags. A draw turns a vertex count into a
// primitive count, sets the declaration, shaders and constants that the format needs, and then
// reaches the back end, which keeps a call log and a separate list of draws. Formats and shader
// caches belong to the device, so the fixture rebuilds that for each test. Log counts accept a
// leading part of a call, such as its name and first argument.
class GpuVertex : public ::testing::Test {
protected:
    // Both records are emptied at the end, the call log and the draw list, since tests index draws
    // from 0 and count calls exactly.
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        backend.clearCalls();
        backend.clearDraws();
    }
    // Runs for tests that restarted the device too. Shutdown needs the back end in place, so the
    // pointer is cleared after it.
    void TearDown() override
    {
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    pf::GpuRecordingBackend backend;
};

// Copies n bytes out as a vector, so that typed data can be compared with the raw bytes of a
// recorded draw.
std::vector<std::uint8_t> bytesOf(const void* p, std::size_t n)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    return std::vector<std::uint8_t>(b, b + n);
}

}  // namespace

TEST_F(GpuVertex, BuildsDeclarationsWithSizesOffsetsAndFlags)
{
    const zqGpuVertexElement e[] = {
        {0, 0, 3, 17, 9},   // transformed position FLOAT4
        {0, 16, 18, 19, 0}, // colour
        {0, 20, 1, 22, 0},  // texture coordinate 0
        {1, 0, 2, 18, 0},   // normal on stream 1: not in the vertex size
    };
    zqGpuVertexFormat* f = zqGpuCreateVertexFormat(e, 4);
    ASSERT_NE(f, nullptr);
    // Only stream 0 counts towards the size: 16 for the position, 4 for the colour and 8 for the
    // texture coordinate make 28. The normal on stream 1 adds its bit to the mask instead, 1 | 2 =
    // 3.
    EXPECT_EQ(f->vertexSize, 28u);
    EXPECT_TRUE(f->preTransformed);
    EXPECT_TRUE(f->textured);
    EXPECT_EQ(f->streamMask, 3u);
    // offsets is indexed by the element's semantic number, 19 for the colour and 22 for the
    // texture coordinate, not by its place in the list.
    EXPECT_EQ(f->offsets[19], 16u);
    EXPECT_EQ(f->offsets[22], 20u);
    // A format built by the caller has no default shader and gets 0; the predefined ones carry
    // their own number, from 1 up.
    EXPECT_EQ(f->defaultShader, 0u);
    ASSERT_NE(f->declaration, pf::kGpuNone);
    // Types and usages translated: FLOAT4/POSITION, COLOR/COLOR, FLOAT2/TEXCOORD, FLOAT3/NORMAL.
    EXPECT_EQ(backend.count("CreateVertexDeclaration 0:0:3:0:0 0:16:4:10:0 0:20:1:5:0 1:0:2:3:0"), 1u);
    f->release();

    // A type or semantic outside its table is refused, not read past.
    const zqGpuVertexElement badType[] = {{0, 0, 35, 16, 0}};
    const zqGpuVertexElement badSemantic[] = {{0, 0, 2, 36, 0}};
    EXPECT_EQ(zqGpuCreateVertexFormat(badType, 1), nullptr);
    EXPECT_EQ(zqGpuCreateVertexFormat(badSemantic, 1), nullptr);

    // More than 15 elements take the long path and still build.
    std::vector<zqGpuVertexElement> many;
    // Twenty one-float elements of 4 bytes each, laid end to end, give the 80 bytes expected
    // below. Each has its own semantic, so none repeats.
    for (std::uint8_t i = 0; i < 20; ++i)
        many.push_back({0, static_cast<std::uint8_t>(i * 4), 0, static_cast<std::uint8_t>(i), 0});
    zqGpuVertexFormat* big = zqGpuCreateVertexFormat(many.data(), 20);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->vertexSize, 80u);
    big->release();
}

TEST_F(GpuVertex, PrimitiveCountsAndShortDrawsThatWouldWrap)
{
    // Lists divide and drop the remainder: 7 vertices make 2 triangles and 5 make 2 lines. Strips
    // and fans subtract, so 5 make 3 triangles, and a strip of 1 would give 1 - 2, which wraps to
    // 0xFFFFFFFF. Such short draws are refused, as are a list below one whole triangle and the
    // unknown kind 6.
    struct Case {
        std::uint32_t kind, n;
        bool draws;
        std::uint32_t count;
    } cases[] = {
        {zqGpuTriangleList, 7, true, 2}, {zqGpuTriangleStrip, 5, true, 3},
        {zqGpuTriangleFan, 4, true, 2},  {zqGpuLineList, 5, true, 2},
        {zqGpuLineStrip, 3, true, 2},    {zqGpuPointList, 1, true, 1},
        {zqGpuTriangleStrip, 1, false, 0}, {zqGpuTriangleFan, 0, false, 0},
        {zqGpuLineStrip, 0, false, 0},   {zqGpuTriangleList, 2, false, 0},
        {6, 9, false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t count = 0;
        EXPECT_EQ(zqGpuPrimitiveCount(c.kind, c.n, &count), c.draws) << c.kind << " " << c.n;
        // The count means something only when the call returned true, so refused cases leave it
        // unchecked.
        if (c.draws) {
            EXPECT_EQ(count, c.count) << c.kind << " " << c.n;
        }
    }
    zqGpuVertexFormat* f = zqGpuPredefinedVertexFormat(1);
    // The three ways to draw, from bound buffers, with indices and from memory, share the refusal.
    // It has to come before the device is called, as the empty draw list shows.
    EXPECT_EQ(zqGpu::drawPrimitive(f, zqGpuTriangleStrip, 1, 0), pf::kGpuErrInvalidCall);
    EXPECT_EQ(zqGpuDrawIndexed(f, zqGpuLineStrip, 4, 0, 0, 0), pf::kGpuErrInvalidCall);
    float v[3] = {0, 0, 0};
    EXPECT_EQ(zqGpu::drawPrimitiveUP(f, zqGpuTriangleFan, 1, v), pf::kGpuErrInvalidCall);
    EXPECT_TRUE(backend.draws().empty());
    EXPECT_EQ(backend.count("DrawPrimitive"), 0u);
}

TEST_F(GpuVertex, DrawsFromMemoryWithTheVertexBytesAndDeclaration)
{
    zqGpuVertexFormat* f = zqGpuPredefinedVertexFormat(3);  // P, C: 16 bytes
    ASSERT_EQ(f->vertexSize, 16u);
    ASSERT_EQ(f->defaultShader, 3u);
    // 112 bytes, each with a different value, so a shifted or wrongly sized copy cannot compare
    // equal.
    std::vector<std::uint8_t> data(16 * 7);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i);
    zqGpu::setStreamSource(0, 99, 0, 16);  // a bound stream 0 is unbound by the draw
    EXPECT_EQ(zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 7, data.data()), pf::kGpuOk);
    ASSERT_EQ(backend.draws().size(), 1u);
    const auto& d = backend.draws()[0];
    EXPECT_EQ(d.kind, pf::GpuRecordingBackend::Draw::Kind::Memory);
    EXPECT_EQ(d.type, pf::gpuprim::TriangleList);
    // Seven vertices make two triangles, so six are sent, 6 * 16 = 96 bytes, and the seventh is
    // left out.
    EXPECT_EQ(d.primitives, 2u);
    EXPECT_EQ(d.stride, 16u);
    EXPECT_EQ(d.vertices, std::vector<std::uint8_t>(data.begin(), data.begin() + 6 * 16));
    EXPECT_EQ(d.declaration, f->declaration);
    ASSERT_EQ(d.elements.size(), 2u);
    EXPECT_EQ(d.elements[1].usage, pf::gpuusage::Color);
    EXPECT_EQ(d.vertexShader, zqGpuDefaultVertexShader(3));
    EXPECT_EQ(d.pixelShader, zqGpuDefaultPixelShader(false));
    EXPECT_EQ(backend.count("SetStreamSource 0 0 0 0"), 1u);
    // The cached binding must follow the device; a stale 99 here could make a later bind of that
    // handle look redundant.
    EXPECT_EQ(zqGpuBindings.stream[0].buffer, pf::kGpuNone);
    // The untransformed format gets the transposed product in c4..c7 and
    // the screen mapping in c0..c2.
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 4"), 1u);
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 0"), 1u);
}

TEST_F(GpuVertex, ATexturedFormatWithNoTextureBoundDrawsItsColours)
{
    // Pre-transformed with colour and texture coordinates: 28 bytes.
    zqGpuVertexFormat* f = zqGpuPredefinedVertexFormat(12);
    ASSERT_EQ(f->vertexSize, 28u);
    // Three vertices of seven floats, 84 bytes, which matches the 28-byte format.
    float v[7 * 3] = {};
    zqGpu::setTexture(0, nullptr);
    zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 3, v);
    // The handle only has to differ from kGpuNone, because the shader choice looks at whether
    // something is bound. The same format thus switches between the two pixel shaders from draw to
    // draw.
    zqGpu::setTextureHandle(0, 77);
    zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 3, v);
    zqGpu::setTextureHandle(0, pf::kGpuNone);
    zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 3, v);
    ASSERT_EQ(backend.draws().size(), 3u);
    EXPECT_EQ(backend.draws()[0].pixelShader, zqGpuDefaultPixelShader(false));
    EXPECT_EQ(backend.draws()[1].pixelShader, zqGpuDefaultPixelShader(true));
    EXPECT_EQ(backend.draws()[2].pixelShader, zqGpuDefaultPixelShader(false));
    EXPECT_NE(zqGpuDefaultPixelShader(true), zqGpuDefaultPixelShader(false));
}

TEST_F(GpuVertex, DeclarationIsCachedUntilAShaderIsSet)
{
    zqGpuVertexFormat* f = zqGpuPredefinedVertexFormat(9);  // pre-transformed
    float v[4 * 3] = {};
    zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 3, v);
    zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 3, v);
    EXPECT_EQ(backend.count("SetVertexDeclaration"), 1u);
    // No world-view-projection for a pre-transformed format.
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 4"), 0u);
    // Setting a shader makes the cached declaration invalid, so the next draw sends it again. That
    // draw also replaces 12345 with the format's own default shader.
    zqGpu::setVertexShader(12345);
    zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 3, v);
    EXPECT_EQ(backend.count("SetVertexDeclaration"), 2u);
    EXPECT_EQ(backend.draws().back().vertexShader, zqGpuDefaultVertexShader(9));
}

TEST_F(GpuVertex, WithoutPixelShadersTheFixedStageModulates)
{
    // SetUp has already started a device with pixel shaders. It has to be shut down and its record
    // reset before the changed capability can take effect in a new start.
    zqGpuShutdown();
    zqGpuResetRecordForTests();
    backend.script.caps.pixelShaderVersion = 0xFFFF0000u;
    ASSERT_EQ(zqGpuInit(7), 0u);
    ASSERT_EQ(zqGpuCreateDevice(), 0u);
    EXPECT_EQ(zqGpuDefaultPixelShader(true), pf::kGpuNone);
    backend.clearCalls();
    float v[5 * 3] = {};
    zqGpu::drawPrimitiveUP(zqGpuPredefinedVertexFormat(5), zqGpuTriangleList, 3, v);
    // In Direct3D 9 terms this sets the colour operation of stage 0, state 1, to modulate, value
    // 4. It stands in for the missing default pixel shader, so the draw also binds shader 0.
    EXPECT_EQ(backend.count("SetTextureStageState 0 1 4"), 1u);
    EXPECT_EQ(backend.count("SetTextureStageState"), 6u);
    EXPECT_EQ(backend.count("SetPixelShader 0"), 1u);
}

TEST_F(GpuVertex, BufferDrawsReadTheBoundBuffers)
{
    // Room for eight vertices of 12 bytes and six 16-bit indices.
    zqGpuVertexBuffer* vb = zqGpuCreateVertexBuffer(0, 12 * 8);
    zqGpuIndexBuffer* ib = zqGpuCreateIndexBuffer(0, 2 * 6, pf::kGpuIndex16);
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    EXPECT_EQ(zqGpuListedVertexBuffers(), 0u);  // static buffers are not listed
    std::vector<std::uint8_t> verts(12 * 8);
    // Values run down from 200 to 105 without a repeat, so the byte ranges compared below identify
    // the vertices that were read.
    for (std::size_t i = 0; i < verts.size(); ++i)
        verts[i] = static_cast<std::uint8_t>(200 - i);
    const std::uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(vb->fill(verts.data(), static_cast<std::uint32_t>(verts.size())));
    ASSERT_TRUE(ib->fill(idx, sizeof idx));
    // A static buffer's start lock has no flags.
    EXPECT_EQ(backend.count("LockBuffer " + std::to_string(vb->handle()) + " 0 96 0"), 1u);

    zqGpuVertexFormat* f = zqGpuPredefinedVertexFormat(1);
    zqGpu::setStreamSource(0, vb->handle(), 0, 12);
    zqGpu::setIndices(ib->handle());
    // Five vertices from number 2 cover bytes 24 to 84, and a strip of five makes three triangles.
    EXPECT_EQ(zqGpu::drawPrimitive(f, zqGpuTriangleStrip, 5, 2), pf::kGpuOk);
    // Four vertices and six indices, starting at index 0 with base vertex 1. The base moves the
    // vertex range to bytes 12 to 60, while the indices arrive unchanged.
    EXPECT_EQ(zqGpuDrawIndexed(f, zqGpuTriangleList, 4, 6, 0, 1), pf::kGpuOk);
    ASSERT_EQ(backend.draws().size(), 2u);
    const auto& strip = backend.draws()[0];
    EXPECT_EQ(strip.type, pf::gpuprim::TriangleStrip);
    EXPECT_EQ(strip.primitives, 3u);
    EXPECT_EQ(strip.vertices, std::vector<std::uint8_t>(verts.begin() + 24, verts.begin() + 84));
    const auto& indexed = backend.draws()[1];
    EXPECT_EQ(indexed.primitives, 2u);
    EXPECT_EQ(indexed.baseVertex, 1);
    EXPECT_EQ(indexed.vertexCount, 4u);
    EXPECT_EQ(indexed.indices, bytesOf(idx, sizeof idx));
    EXPECT_EQ(indexed.vertices, std::vector<std::uint8_t>(verts.begin() + 12, verts.begin() + 60));
    EXPECT_EQ(backend.count("DrawIndexedPrimitive 4 1 0 4 0 2"), 1u);

    // Locking a buffer bound to a stream unbinds that stream first.
    zqGpu::setStreamSource(3, vb->handle(), 0, 12);
    backend.clearCalls();
    void* p = vb->appendLock(12, 12);
    ASSERT_NE(p, nullptr);
    vb->unlock();
    EXPECT_EQ(backend.count("SetStreamSource 3 0 0 0"), 1u);
    // An append lock passes 4096, Direct3D's no-overwrite flag. Data already in the buffer must
    // therefore be left alone by the writer.
    EXPECT_EQ(backend.count("LockBuffer " + std::to_string(vb->handle()) + " 12 12 4096"), 1u);
    // A lock of zero bytes gives null, so there is nothing to unlock.
    EXPECT_EQ(vb->startLock(0), nullptr);
    vb->release();
    ib->release();
}

TEST_F(GpuVertex, DynamicBuffersLiveThroughAReset)
{
    zqGpuVertexBuffer* vb = zqGpuCreateVertexBuffer(1, 256);
    zqGpuIndexBuffer* ib = zqGpuCreateIndexBuffer(2, 64, pf::kGpuIndex32);
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    EXPECT_EQ(zqGpuListedVertexBuffers(), 1u);
    EXPECT_EQ(zqGpuListedIndexBuffers(), 1u);
    // 520 is 512 + 8, dynamic and write-only in Direct3D 9, and the final 0 is the default pool.
    // Buffers there block a reset, which is why these are listed.
    EXPECT_EQ(backend.count("CreateVertexBuffer 256 520 0"), 1u);
    EXPECT_EQ(backend.count("CreateIndexBuffer 64 520 102 0"), 1u);
    ASSERT_NE(vb->startLock(16), nullptr);
    vb->unlock();
    // The start lock of a dynamic buffer passes 8192, the discard flag, where a static one passes
    // 0.
    EXPECT_EQ(backend.count("LockBuffer " + std::to_string(vb->handle()) + " 0 16 8192"), 1u);

    const pf::GpuHandle before = vb->handle();
    // The strict recording device refuses a reset while default-pool
    // buffers live: the pre-reset callback must give them back.
    backend.loseDevice();
    backend.allowReset();
    ASSERT_TRUE(zqGpuResetDevice(&zqGpuDevice().params));
    EXPECT_FALSE(backend.isLive(before));
    EXPECT_NE(vb->handle(), pf::kGpuNone);
    // The wrapper survives but its handle changes, so a handle copied earlier is stale after a
    // reset and has to be fetched again with handle().
    EXPECT_NE(vb->handle(), before);
    EXPECT_NE(ib->handle(), pf::kGpuNone);
    EXPECT_EQ(vb->size, 256u);
    vb->release();
    ib->release();
    EXPECT_EQ(zqGpuListedVertexBuffers(), 0u);
    EXPECT_EQ(zqGpuListedIndexBuffers(), 0u);
}

TEST_F(GpuVertex, ReleasingOffTheDeviceThreadIsDeferred)
{
    zqGpuVertexBuffer* vb = zqGpuCreateVertexBuffer(1, 64);
    ASSERT_NE(vb, nullptr);
    // Kept because vb must not be used once released, even though the device buffer is still alive
    // for a while.
    const pf::GpuHandle h = vb->handle();
    // The thread mark is switched on this one thread, which makes the order fixed. It has to be
    // set back before the deferred calls run, since those free the buffer on the device.
    zqGpuMarkDeviceThread(false);
    vb->release();
    zqGpuMarkDeviceThread(true);
    EXPECT_TRUE(backend.isLive(h));
    zqGpuRunDeferredCalls();
    EXPECT_FALSE(backend.isLive(h));
}

TEST_F(GpuVertex, DefaultShaderSourcesFollowTheFormats)
{
    const std::string untransformed = zqGpuDefaultVertexShaderSource(8);
    // One dot product per register works because a draw uploads the matrix transposed to c4 to c7.
    EXPECT_NE(untransformed.find("dot(p, vc[4])"), std::string::npos);
    EXPECT_NE(untransformed.find("aColor0"), std::string::npos);
    EXPECT_NE(untransformed.find("vTexCoord0 = aTexCoord0"), std::string::npos);
    const std::string transformed = zqGpuDefaultVertexShaderSource(21);
    EXPECT_NE(transformed.find("vc[2].w"), std::string::npos);
    EXPECT_NE(transformed.find("gl_PointSize"), std::string::npos);
    // A format without a colour takes a constant from vc[0].w instead, so its colour depends on
    // the screen mapping registers being set.
    EXPECT_NE(transformed.find("vColor0 = vec4(vc[0].w)"), std::string::npos);
    // Valid numbers are 1 to 24. The results are compared as pointers here because building a
    // std::string from null is undefined.
    EXPECT_EQ(zqGpuDefaultVertexShaderSource(0), nullptr);
    EXPECT_EQ(zqGpuDefaultVertexShaderSource(25), nullptr);
    for (std::uint32_t i = 1; i <= 24; ++i) {
        EXPECT_NE(zqGpuDefaultVertexShader(i), pf::kGpuNone) << i;
        // Format and default shader share one number, so adding or moving an entry in one table
        // means doing the same in the other.
        EXPECT_EQ(zqGpuPredefinedVertexFormat(i)->defaultShader, i);
    }
    EXPECT_EQ(zqGpuPredefinedVertexFormat(24)->vertexSize, 32u);
    EXPECT_EQ(zqGpuPredefinedVertexFormat(20)->vertexSize, 40u);
}
