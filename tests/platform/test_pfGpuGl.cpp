// The GL backend on Mesa's software renderer under an X server of the test's
// own: clears and read-backs, texture locks and formats, copies between
// surfaces, draws that would read past their buffers, resources made off
// the device thread, and a reset that resizes the back buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/pfWindow.h"
#include "platform/test_pfGpuGlDisplay.h"

// The desktop message bus library keeps one buffer for the whole run once the
// display libraries have started it; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

namespace f = pf::gpufmt;

namespace {

// Gives each test its own backend with no window, and a 32 x 16 windowed device that has a depth
// buffer. GoogleTest builds the fixture anew for each test, so render states and handles do not
// carry over from one to the next.
class GpuGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also skips the test's body, so the tests can rely on a working device.
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        // The context has to be open before the device can be made on it.
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        params.backBufferWidth = 32;
        params.backBufferHeight = 16;
        params.backBufferFormat = f::X8R8G8B8;
        params.windowed = 1;
        params.enableAutoDepthStencil = 1;
        params.autoDepthStencilFormat = f::D24S8;
        ASSERT_EQ(gl.createDevice(pf::kGpuDeviceHal, pf::kNoWindow, 0, &params), pf::kGpuOk);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after SetUp skipped, when no device was made.
        if (gl.hasDevice())
            gl.releaseDevice();
    }

    // The back buffer's pixels as A8R8G8B8 words, top row first.
    std::vector<std::uint32_t> backBuffer()
    {
        // getRenderTarget hands out a reference of its own, which is released at the end.
        pf::GpuHandle bb = gl.getRenderTarget(0);
        pf::GpuLevelDesc d;
        EXPECT_EQ(gl.levelDesc(bb, 0, &d), pf::kGpuOk);
        // The read-back wants a system-memory surface of the same size and format, so both are
        // taken from the target's description.
        pf::GpuHandle sys = gl.createOffscreenPlainSurface(d.width, d.height, d.format, pf::kGpuPoolSystemMem);
        EXPECT_EQ(gl.getRenderTargetData(bb, sys), pf::kGpuOk);
        pf::GpuLocked l;
        std::vector<std::uint32_t> out;
        // The numbers after the handle are level, face and flags. If the lock fails, the result
        // stays empty and the caller's size check or comparison shows it.
        if (gl.lock(sys, 0, 0, 0, &l) == pf::kGpuOk) {
            for (std::uint32_t y = 0; y < d.height; ++y)
                for (std::uint32_t x = 0; x < d.width; ++x) {
                    // Rows are found through the pitch, which need not equal width * 4, and memcpy
                    // avoids assuming an aligned pointer.
                    std::uint32_t v;
                    std::memcpy(&v, l.bits + y * l.pitch + x * 4, 4);
                    // The X byte of X8R8G8B8 carries no meaning, so it is set to 0xFF to make
                    // whole words comparable.
                    out.push_back(v | 0xFF000000u);
                }
            gl.unlock(sys, 0, 0);
        }
        gl.release(sys);
        gl.release(bb);
        return out;
    }

    pf::GpuGlBackend gl;
    // The values the device was made with; a reset starts from a copy of them.
    pf::GpuPresentParams params;
};

}  // namespace

TEST_F(GpuGl, AnswersFromTheContext)
{
    pf::GpuCaps caps;
    ASSERT_EQ(gl.getDeviceCaps(pf::kGpuDeviceHal, &caps), pf::kGpuOk);
    EXPECT_GE(caps.maxTextureWidth, 2048u);
    EXPECT_GE(caps.numSimultaneousRTs, 1u);
    EXPECT_EQ(caps.pixelShaderVersion, 0xFFFF0300u);
    // One device kind only; no reference device.
    EXPECT_NE(gl.getDeviceCaps(pf::kGpuDeviceRef, &caps), pf::kGpuOk);
    pf::GpuDisplayMode desktop;
    ASSERT_EQ(gl.getAdapterDisplayMode(&desktop), pf::kGpuOk);
    EXPECT_EQ(desktop.width, 1920u);
    EXPECT_GE(gl.getAdapterModeCount(f::X8R8G8B8), 1u);
    // The desktop modes are offered in one format and not in this one.
    EXPECT_EQ(gl.getAdapterModeCount(f::R5G6B5), 0u);
    // Formats: depth only where asked for depth, no palettes, no multisampling.
    EXPECT_EQ(gl.checkDeviceFormat(pf::kGpuDeviceHal, f::X8R8G8B8, pf::kGpuUsageDepthStencil,
                                   pf::kGpuResourceSurface, f::D24S8), pf::kGpuOk);
    EXPECT_NE(gl.checkDeviceFormat(pf::kGpuDeviceHal, f::X8R8G8B8, pf::kGpuUsageDepthStencil,
                                   pf::kGpuResourceSurface, f::A8R8G8B8), pf::kGpuOk);
    EXPECT_NE(gl.checkDeviceFormat(pf::kGpuDeviceHal, f::X8R8G8B8, 0, pf::kGpuResourceTexture, f::P8), pf::kGpuOk);
    // L8 can be a plain texture, as the lock test below shows, but not a render target.
    EXPECT_NE(gl.checkDeviceFormat(pf::kGpuDeviceHal, f::X8R8G8B8, pf::kGpuUsageRenderTarget,
                                   pf::kGpuResourceTexture, f::L8), pf::kGpuOk);
    // Zero samples means no multisampling, which is accepted; 4 is refused.
    EXPECT_EQ(gl.checkMultiSampleType(pf::kGpuDeviceHal, f::X8R8G8B8, true, 0), pf::kGpuOk);
    EXPECT_NE(gl.checkMultiSampleType(pf::kGpuDeviceHal, f::X8R8G8B8, true, 4), pf::kGpuOk);
    EXPECT_EQ(gl.testCooperativeLevel(), pf::kGpuOk);
}

TEST_F(GpuGl, ClearsTheViewportInsideTheScissorRectangle)
{
    ASSERT_EQ(gl.clear(pf::kGpuClearTarget | pf::kGpuClearZBuffer, 0xFF336699u, 1.0f, 0), pf::kGpuOk);
    std::vector<std::uint32_t> px = backBuffer();
    // The size comes first because an empty read-back would pass the loop without checking a
    // pixel.
    ASSERT_EQ(px.size(), 32u * 16u);
    for (std::uint32_t v : px)
        ASSERT_EQ(v, 0xFF336699u);
    // A scissor rectangle (top-left origin) limits the next clear.
    gl.setScissorRect({4, 2, 8, 5});
    // The rectangle limits clears only while this state is on.
    gl.setRenderState(pf::gpurs::ScissorTestEnable, 1);
    ASSERT_EQ(gl.clear(pf::kGpuClearTarget, 0xFFFF0000u, 1.0f, 0), pf::kGpuOk);
    // Switched off before the read-back, so that the rectangle has no part in that copy.
    gl.setRenderState(pf::gpurs::ScissorTestEnable, 0);
    px = backBuffer();
    // The rectangle is left 4, top 2, right 8, bottom 5 with right and bottom exclusive, so it
    // covers columns 4 to 7 and rows 2 to 4. Two opposite corners are checked inside and three
    // neighbours just outside. GL counts rows from the bottom: without the flip the red would land
    // in rows 11 to 13.
    EXPECT_EQ(px[2 * 32 + 4], 0xFFFF0000u);
    EXPECT_EQ(px[4 * 32 + 7], 0xFFFF0000u);
    EXPECT_EQ(px[5 * 32 + 7], 0xFF336699u);
    EXPECT_EQ(px[2 * 32 + 8], 0xFF336699u);
    EXPECT_EQ(px[1 * 32 + 4], 0xFF336699u);
    EXPECT_EQ(gl.present(), pf::kGpuOk);
}

TEST_F(GpuGl, TextureLocksKeepTheirBytesInEveryFormat)
{
    struct Case {
        std::uint32_t format;
        std::uint32_t bytes;
    };
    // The second number is the bytes per texel, from which the expected pitch is worked out.
    std::vector<Case> cases = {{f::A8R8G8B8, 4}, {f::X8R8G8B8, 4}, {f::R5G6B5, 2}, {f::A1R5G5B5, 2},
                               {f::A4R4G4B4, 2}, {f::L8, 1},       {f::A8L8, 2},   {f::A8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pf::GpuHandle t = gl.createTexture(pf::kGpuTexture2D, 8, 4, 1, 0, 0, c.format, pf::kGpuPoolManaged);
        ASSERT_NE(t, pf::kGpuNone);
        // A level count of 0 asks for the full chain: 8 x 4, 4 x 2, 2 x 1 and 1 x 1 make 4 levels.
        EXPECT_EQ(gl.levelCount(t), 4u);
        pf::GpuLocked l;
        ASSERT_EQ(gl.lock(t, 1, 0, 0, &l), pf::kGpuOk);
        // Level 1 is 4 texels wide and 2 high, with rows packed tightly: 16 bytes for A8R8G8B8, 4
        // for L8.
        EXPECT_EQ(l.pitch, 4 * c.bytes);
        // At most 32 bytes are written, and since 37 is odd the pattern does not repeat within
        // 256, so a moved byte shows.
        for (std::uint32_t i = 0; i < 2 * l.pitch; ++i)
            l.bits[i] = static_cast<std::uint8_t>(i * 37 + 5);
        // A level is locked once at a time.
        pf::GpuLocked again;
        EXPECT_NE(gl.lock(t, 1, 0, 0, &again), pf::kGpuOk);
        ASSERT_EQ(gl.unlock(t, 1, 0), pf::kGpuOk);
        // The first unlock ended the lock, so a second has nothing to end.
        EXPECT_NE(gl.unlock(t, 1, 0), pf::kGpuOk);
        ASSERT_EQ(gl.lock(t, 1, 0, 0, &l), pf::kGpuOk);
        // The bytes come back through a new lock. They must be exact even for the 16-bit formats,
        // where a round trip through 8 bits per channel could change them.
        for (std::uint32_t i = 0; i < 2 * l.pitch; ++i)
            ASSERT_EQ(l.bits[i], static_cast<std::uint8_t>(i * 37 + 5)) << i;
        gl.unlock(t, 1, 0);
        // Levels and faces that do not exist are refused.
        EXPECT_NE(gl.lock(t, 4, 0, 0, &l), pf::kGpuOk);
        // A 2D texture has face 0 only.
        EXPECT_NE(gl.lock(t, 0, 1, 0, &l), pf::kGpuOk);
        gl.release(t);
    }
    // Formats GL cannot hold are refused, not guessed at.
    EXPECT_EQ(gl.createTexture(pf::kGpuTexture2D, 8, 8, 1, 1, 0, f::P8, pf::kGpuPoolManaged), pf::kGpuNone);
    EXPECT_EQ(gl.createTexture(pf::kGpuTexture2D, 8, 8, 1, 1, 0, f::YUY2, pf::kGpuPoolManaged), pf::kGpuNone);
    // A width of zero is refused as well, and so is one of 1048576 texels below, which is over the
    // size limit.
    EXPECT_EQ(gl.createTexture(pf::kGpuTexture2D, 0, 8, 1, 1, 0, f::A8R8G8B8, pf::kGpuPoolManaged), pf::kGpuNone);
    EXPECT_EQ(gl.createTexture(pf::kGpuTexture2D, 1u << 20, 8, 1, 1, 0, f::A8R8G8B8, pf::kGpuPoolManaged),
              pf::kGpuNone);
}

TEST_F(GpuGl, CompressedCubeAndVolumeLevels)
{
    // Block-compressed levels lock in rows of blocks (when the driver has
    // them; otherwise the format is refused up front).
    const bool dxt = gl.checkDeviceFormat(pf::kGpuDeviceHal, f::X8R8G8B8, 0, pf::kGpuResourceTexture, f::DXT1) ==
                     pf::kGpuOk;
    pf::GpuHandle t = gl.createTexture(pf::kGpuTexture2D, 16, 8, 1, 1, 0, f::DXT1, pf::kGpuPoolManaged);
    // Creation has to agree with what checkDeviceFormat said, whichever way the driver answers.
    EXPECT_EQ(t != pf::kGpuNone, dxt);
    if (t != pf::kGpuNone) {
        pf::GpuLocked l;
        ASSERT_EQ(gl.lock(t, 0, 0, 0, &l), pf::kGpuOk);
        // DXT1 packs 4 x 4 texels into 8 bytes. 16 texels are 4 blocks, so a row of blocks takes
        // 32 bytes.
        EXPECT_EQ(l.pitch, 4u * 8u);
        // 8 texel rows are just 2 rows of blocks, so 2 * pitch = 64 bytes is the whole level;
        // counting texel rows would write past it.
        std::memset(l.bits, 0x5A, 2 * l.pitch);
        ASSERT_EQ(gl.unlock(t, 0, 0), pf::kGpuOk);
        gl.release(t);
    }
    pf::GpuHandle cube = gl.createTexture(pf::kGpuTextureCube, 8, 8, 1, 1, 0, f::A8R8G8B8, pf::kGpuPoolManaged);
    ASSERT_NE(cube, pf::kGpuNone);
    pf::GpuLocked l;
    // Cube faces are numbered 0 to 5: the last one locks and 6 is refused.
    ASSERT_EQ(gl.lock(cube, 0, 5, 0, &l), pf::kGpuOk);
    ASSERT_EQ(gl.unlock(cube, 0, 5), pf::kGpuOk);
    EXPECT_NE(gl.lock(cube, 0, 6, 0, &l), pf::kGpuOk);
    // The face's surface has a handle of its own, released separately from the cube.
    pf::GpuHandle face = gl.getSurfaceLevel(cube, 0, 3);
    EXPECT_NE(face, pf::kGpuNone);
    gl.release(face);
    gl.release(cube);
    pf::GpuHandle volume = gl.createTexture(pf::kGpuTextureVolume, 4, 4, 4, 1, 0, f::A8R8G8B8, pf::kGpuPoolManaged);
    ASSERT_NE(volume, pf::kGpuNone);
    ASSERT_EQ(gl.lock(volume, 0, 0, 0, &l), pf::kGpuOk);
    // One slice is 4 rows of 4 texels at 4 bytes: 4 * 16 = 64.
    EXPECT_EQ(l.slicePitch, 64u);
    ASSERT_EQ(gl.unlock(volume, 0, 0), pf::kGpuOk);
    gl.release(volume);
}

TEST_F(GpuGl, CopiesFillsAndLoadsBetweenSurfaces)
{
    pf::GpuHandle rt = gl.createRenderTarget(8, 8, f::A8R8G8B8, 0, 0, true);
    ASSERT_NE(rt, pf::kGpuNone);
    ASSERT_EQ(gl.colorFill(rt, 0x80112233u), pf::kGpuOk);
    pf::GpuHandle tex = gl.createTexture(pf::kGpuTexture2D, 4, 4, 1, 1, 0, f::A8R8G8B8, pf::kGpuPoolDefault);
    // This handle names level 0 of the texture, so work on it is work on the texture's own pixels.
    pf::GpuHandle level = gl.getSurfaceLevel(tex, 0, 0);
    // A stretch to a smaller texture level, read back through a lock.
    ASSERT_EQ(gl.stretchRect(rt, level, pf::gpusamp::FilterLinear), pf::kGpuOk);
    pf::GpuLocked l;
    ASSERT_EQ(gl.lock(level, 0, 0, 0, &l), pf::kGpuOk);
    // An A8R8G8B8 word lies in memory low byte first, so 0x80112233 reads as blue 0x33, green
    // 0x22, red 0x11, alpha 0x80.
    EXPECT_EQ(l.bits[0], 0x33);
    EXPECT_EQ(l.bits[1], 0x22);
    EXPECT_EQ(l.bits[2], 0x11);
    EXPECT_EQ(l.bits[3], 0x80);
    gl.unlock(level, 0, 0);
    // From memory in another format and size: converted and scaled.
    const std::uint16_t red565[4] = {0xF800, 0xF800, 0xF800, 0xF800};
    // The source is 2 x 2 pixels in rows of 4 bytes, stretched over the 4 x 4 level. Its red field
    // is full, and 5 set bits must widen to 0xFF, not 0xF8.
    ASSERT_EQ(gl.loadSurfaceFromMemory(level, red565, f::R5G6B5, 4, {0, 0, 2, 2}), pf::kGpuOk);
    ASSERT_EQ(gl.lock(level, 0, 0, 0, &l), pf::kGpuOk);
    // This is the red byte of the third pixel in the row. The source has only two pixels per row,
    // so the value also proves the scaling.
    EXPECT_EQ(l.bits[2 * 4 + 2], 0xFF);
    EXPECT_EQ(l.bits[2 * 4 + 1], 0x00);
    gl.unlock(level, 0, 0);
    // Read-backs need matching sizes and formats.
    pf::GpuHandle small = gl.createOffscreenPlainSurface(4, 4, f::A8R8G8B8, pf::kGpuPoolSystemMem);
    // The target is 8 x 8 and this surface 4 x 4; a read-back does not scale.
    EXPECT_NE(gl.getRenderTargetData(rt, small), pf::kGpuOk);
    pf::GpuHandle sys = gl.createOffscreenPlainSurface(8, 8, f::A8R8G8B8, pf::kGpuPoolSystemMem);
    ASSERT_EQ(gl.getRenderTargetData(rt, sys), pf::kGpuOk);
    ASSERT_EQ(gl.lock(sys, 0, 0, 0, &l), pf::kGpuOk);
    // The alpha byte of the bottom right pixel, which shows that the copy reached the last row and
    // column.
    EXPECT_EQ(l.bits[7 * l.pitch + 7 * 4 + 3], 0x80);
    gl.unlock(sys, 0, 0);
    // Copies need a target to write to.
    EXPECT_NE(gl.stretchRect(rt, sys, 0), pf::kGpuOk);
    // Surface and texture are released separately, the level before the texture it belongs to.
    for (pf::GpuHandle h : {small, sys, level, tex, rt})
        gl.release(h);
}

TEST_F(GpuGl, DrawsThatWouldReadPastTheirBuffersAreRefused)
{
    const char* vs = "#version 330 core\nin vec4 aPosition;\nvoid main() { gl_Position = aPosition; }\n";
    const char* ps = "#version 330 core\nout vec4 oColor;\nvoid main() { oColor = vec4(1.0); }\n";
    // The length passed does not include the closing zero.
    pf::GpuHandle v = gl.createShader(pf::kGpuVertexStage, vs, static_cast<std::uint32_t>(std::strlen(vs)));
    pf::GpuHandle p = gl.createShader(pf::kGpuPixelStage, ps, static_cast<std::uint32_t>(std::strlen(ps)));
    ASSERT_NE(v, pf::kGpuNone);
    ASSERT_NE(p, pf::kGpuNone);
    // Text that does not compile gives no shader.
    EXPECT_EQ(gl.createShader(pf::kGpuPixelStage, "void main() { nonsense }", 24), pf::kGpuNone);
    EXPECT_FALSE(gl.compileShader(pf::kGpuVertexStage, "#version 330 core\nvoid main() { x; }", 35));
    // compileShader only says whether the text compiles and gives no handle to release.
    EXPECT_TRUE(gl.compileShader(pf::kGpuVertexStage, vs, static_cast<std::uint32_t>(std::strlen(vs))));
    // One position of three floats at the start of stream 0, so a vertex takes 12 bytes.
    const pf::GpuVertexElement e[] = {{0, 0, pf::gpudecltype::Float3, 0, pf::gpuusage::Position, 0}};
    pf::GpuHandle decl = gl.createVertexDeclaration(e, 1);
    // Room for exactly three vertices, 36 bytes; the draws below are judged against this size.
    pf::GpuHandle vb = gl.createVertexBuffer(3 * 12, 0, pf::kGpuPoolManaged);
    pf::GpuHandle ib = gl.createIndexBuffer(6 * 2, 0, pf::kGpuIndex16, pf::kGpuPoolManaged);
    void* data = nullptr;
    ASSERT_EQ(gl.lockBuffer(ib, 0, 0, 0, &data), pf::kGpuOk);
    // Two triangles. The first stays within the three vertices, while the second names vertex 9,
    // which the buffer does not have.
    const std::uint16_t idx[6] = {0, 1, 2, 0, 1, 9};
    std::memcpy(data, idx, sizeof idx);
    ASSERT_EQ(gl.unlockBuffer(ib), pf::kGpuOk);
    // Locks stay inside the buffer.
    EXPECT_NE(gl.lockBuffer(vb, 30, 12, 0, &data), pf::kGpuOk);
    // Declaration, shaders, stream and indices are all bound before the first draw, so a refusal
    // below comes from the ranges and not from missing state.
    gl.setVertexDeclaration(decl);
    gl.setVertexShader(v);
    gl.setPixelShader(p);
    gl.setStreamSource(0, vb, 0, 12);
    gl.setIndices(ib);
    // Reads vertices 0 to 2 and fits exactly. Starting at 1 would need vertex 3, and two triangles
    // would need six vertices, so the next two draws are refused.
    EXPECT_EQ(gl.drawPrimitive(pf::gpuprim::TriangleList, 0, 1), pf::kGpuOk);
    EXPECT_NE(gl.drawPrimitive(pf::gpuprim::TriangleList, 1, 1), pf::kGpuOk);
    EXPECT_NE(gl.drawPrimitive(pf::gpuprim::TriangleList, 0, 2), pf::kGpuOk);
    // After the type come base vertex, lowest index, vertex count, first index and triangle count.
    // Indices 0, 1 and 2 with base 0 are all present.
    EXPECT_EQ(gl.drawIndexedPrimitive(pf::gpuprim::TriangleList, 0, 0, 3, 0, 1), pf::kGpuOk);
    // Index 9, a base vertex past the end or before the start, indices past
    // the index buffer: refused.
    EXPECT_NE(gl.drawIndexedPrimitive(pf::gpuprim::TriangleList, 0, 0, 3, 3, 1), pf::kGpuOk);
    // The base vertex is added to each index: with 1, index 2 becomes vertex 3, one past the end.
    // With -1 below, index 0 becomes a vertex before the start.
    EXPECT_NE(gl.drawIndexedPrimitive(pf::gpuprim::TriangleList, 1, 0, 3, 0, 1), pf::kGpuOk);
    EXPECT_NE(gl.drawIndexedPrimitive(pf::gpuprim::TriangleList, -1, 0, 3, 0, 1), pf::kGpuOk);
    // Starting at index 4, a triangle needs indices 4, 5 and 6, but the buffer ends at 5.
    EXPECT_NE(gl.drawIndexedPrimitive(pf::gpuprim::TriangleList, 0, 0, 3, 4, 1), pf::kGpuOk);
    // Unknown primitive types draw nothing.
    EXPECT_NE(gl.drawPrimitive(99, 0, 1), pf::kGpuOk);
    const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // This draw takes its vertices from the caller's memory instead of the bound stream; the null
    // pointer below is refused.
    EXPECT_EQ(gl.drawPrimitiveUP(pf::gpuprim::TriangleList, 1, tri, 12), pf::kGpuOk);
    EXPECT_NE(gl.drawPrimitiveUP(pf::gpuprim::TriangleList, 1, nullptr, 12), pf::kGpuOk);
    // Just the accepted draws count: one plain, one indexed and one from memory.
    EXPECT_EQ(gl.drawCount(), 3u);
    // All three used the same pair of shaders, so one linked program served them.
    EXPECT_EQ(gl.programCount(), 1u);
    for (pf::GpuHandle h : {decl, vb, ib, v, p})
        gl.release(h);
}

TEST_F(GpuGl, ResourcesMadeOffTheDeviceThreadReachGlAtTheirFirstUse)
{
    pf::GpuHandle t = pf::kGpuNone, vb = pf::kGpuNone;
    // The GL context belongs to the main thread, so creation and lock here must do without it and
    // keep the bytes until later.
    std::thread loader([&] {
        t = gl.createTexture(pf::kGpuTexture2D, 4, 4, 1, 1, 0, f::A8R8G8B8, pf::kGpuPoolManaged);
        pf::GpuLocked l;
        if (gl.lock(t, 0, 0, 0, &l) == pf::kGpuOk) {
            // Fills all 4 rows with one byte, so the pixel checked at the end is known whatever
            // its channel.
            std::memset(l.bits, 0xAB, 4 * l.pitch);
            gl.unlock(t, 0, 0);
        }
        vb = gl.createVertexBuffer(64, 0, pf::kGpuPoolManaged);
    });
    // The thread writes t and vb through references. Joining it first makes those writes visible
    // here and avoids a race on the handles.
    loader.join();
    ASSERT_NE(t, pf::kGpuNone);
    ASSERT_NE(vb, pf::kGpuNone);
    pf::GpuHandle level = gl.getSurfaceLevel(t, 0, 0);
    pf::GpuHandle rt = gl.createRenderTarget(4, 4, f::A8R8G8B8, 0, 0, false);
    // The first use on the device thread: by this copy the texture and its bytes must have reached
    // GL. The same bytes are then followed through the target into system memory.
    ASSERT_EQ(gl.stretchRect(level, rt, 0), pf::kGpuOk);
    pf::GpuHandle sys = gl.createOffscreenPlainSurface(4, 4, f::A8R8G8B8, pf::kGpuPoolSystemMem);
    ASSERT_EQ(gl.getRenderTargetData(rt, sys), pf::kGpuOk);
    pf::GpuLocked l;
    ASSERT_EQ(gl.lock(sys, 0, 0, 0, &l), pf::kGpuOk);
    // The last byte of the last pixel: row 3, byte 15 of a 16-byte row.
    EXPECT_EQ(l.bits[3 * l.pitch + 15], 0xAB);
    gl.unlock(sys, 0, 0);
    // Released off the thread: gone now, deleted in GL at the next chance.
    std::thread([&] { gl.release(vb); }).join();
    void* data = nullptr;
    // The handle stops working at once, even if the GL object behind it still waits for deletion.
    EXPECT_NE(gl.lockBuffer(vb, 0, 0, 0, &data), pf::kGpuOk);
    for (pf::GpuHandle h : {sys, rt, level, t})
        gl.release(h);
}

TEST_F(GpuGl, AResetResizesTheBackBufferAndKeepsResources)
{
    // A texture in the default pool, the kind Direct3D 9 wants released before a reset. Here it is
    // kept through the reset and checked afterwards.
    pf::GpuHandle t = gl.createTexture(pf::kGpuTexture2D, 4, 4, 1, 1, 0, f::A8R8G8B8, pf::kGpuPoolDefault);
    pf::GpuLocked l;
    ASSERT_EQ(gl.lock(t, 0, 0, 0, &l), pf::kGpuOk);
    std::memset(l.bits, 0x44, 4 * l.pitch);
    gl.unlock(t, 0, 0);
    // Formats and depth settings stay as they were; only the size changes.
    pf::GpuPresentParams p = params;
    p.backBufferWidth = 48;
    p.backBufferHeight = 24;
    ASSERT_EQ(gl.reset(&p), pf::kGpuOk);
    pf::GpuHandle bb = gl.getRenderTarget(0);
    pf::GpuLevelDesc d;
    ASSERT_EQ(gl.levelDesc(bb, 0, &d), pf::kGpuOk);
    EXPECT_EQ(d.width, 48u);
    EXPECT_EQ(d.height, 24u);
    // The reference is dropped before backBuffer() takes its own.
    gl.release(bb);
    ASSERT_EQ(gl.clear(pf::kGpuClearTarget, 0xFF0000FFu, 1.0f, 0), pf::kGpuOk);
    // The last pixel is column 47, row 23, which lies outside the old 32 x 16 buffer. The clear
    // must therefore have used a viewport of the new size.
    EXPECT_EQ(backBuffer().back(), 0xFF0000FFu);
    ASSERT_EQ(gl.lock(t, 0, 0, 0, &l), pf::kGpuOk);
    // The first byte of the last of the 16 texels: the contents survived, not just the handle.
    EXPECT_EQ(l.bits[15 * 4], 0x44);
    gl.unlock(t, 0, 0);
    gl.release(t);
    EXPECT_EQ(gl.testCooperativeLevel(), pf::kGpuOk);
}

TEST_F(GpuGl, RenderStatesReachTheDraws)
{
    // Pre-transformed-like input: clip-space positions straight through; the
    // colour comes from pixel register 0.
    const char* vs = "#version 330 core\nin vec4 aPosition;\nvoid main() { gl_Position = aPosition; }\n";
    // The uniform array pc holds the pixel shader's constant registers; setPixelShaderConstantF(0,
    // ...) fills pc[0].
    const char* ps = "#version 330 core\nuniform vec4 pc[224];\nout vec4 oColor;\nvoid main() { oColor = pc[0]; }\n";
    pf::GpuHandle v = gl.createShader(pf::kGpuVertexStage, vs, static_cast<std::uint32_t>(std::strlen(vs)));
    pf::GpuHandle p = gl.createShader(pf::kGpuPixelStage, ps, static_cast<std::uint32_t>(std::strlen(ps)));
    const pf::GpuVertexElement e[] = {{0, 0, pf::gpudecltype::Float3, 0, pf::gpuusage::Position, 0}};
    pf::GpuHandle decl = gl.createVertexDeclaration(e, 1);
    ASSERT_TRUE(v && p && decl);
    gl.setVertexDeclaration(decl);
    gl.setVertexShader(v);
    gl.setPixelShader(p);
    // A triangle over the whole target at depth z, clockwise on screen, and
    // the same one wound the other way.
    auto tri = [&](float z, bool clockwise, float r, float g, float b, float a) {
        // The colour is set on each call, so a triangle does not inherit that of the one before.
        const float c[4] = {r, g, b, a};
        gl.setPixelShaderConstantF(0, c, 1);
        // The corners (-1, 3), (3, -1) and (-1, -1) reach beyond the clip square, so one triangle
        // covers it all. The other array swaps the last two corners, which turns the winding
        // round.
        const float cw[9] = {-1, 3, z, 3, -1, z, -1, -1, z};
        const float ccw[9] = {-1, 3, z, -1, -1, z, 3, -1, z};
        return gl.drawPrimitiveUP(pf::gpuprim::TriangleList, 1, clockwise ? cw : ccw, 12);
    };
    namespace rs = pf::gpurs;
    // The pixel at column 16, row 8. The mask drops alpha, which backBuffer() has set anyway, and
    // leaves 0xRRGGBB.
    auto centre = [&] { return backBuffer()[8 * 32 + 16] & 0x00FFFFFFu; };

    // Depth: the nearer one stays, whatever the order.
    gl.clear(pf::kGpuClearTarget | pf::kGpuClearZBuffer, 0, 1.0f, 0);
    // The device starts with depth testing on. Red is written at 0.25, so the green triangle at
    // 0.75 lies behind it and leaves no trace.
    ASSERT_EQ(tri(0.25f, true, 1, 0, 0, 1), pf::kGpuOk);
    ASSERT_EQ(tri(0.75f, true, 0, 1, 0, 1), pf::kGpuOk);
    EXPECT_EQ(centre(), 0xFF0000u);
    // With the comparison turned round, 0.75 is greater than the stored 0.25 and green passes.
    gl.setRenderState(rs::ZFunc, pf::gpucmp::Greater);
    ASSERT_EQ(tri(0.75f, true, 0, 1, 0, 1), pf::kGpuOk);
    EXPECT_EQ(centre(), 0x00FF00u);
    // Depth is out of the way from here on; the later triangles share depth 0.5 and their clears
    // leave the depth buffer alone.
    gl.setRenderState(rs::ZEnable, 0);

    // Culling: counter-clockwise ones go by default, clockwise ones with CW.
    gl.clear(pf::kGpuClearTarget, 0, 1.0f, 0);
    tri(0.5f, false, 0, 0, 1, 1);
    // The draw's result is not checked, because a culled triangle is still a valid draw; the black
    // centre is the evidence.
    EXPECT_EQ(centre(), 0u);
    gl.setRenderState(rs::CullMode, pf::gpucull::CW);
    tri(0.5f, true, 0, 0, 1, 1);
    EXPECT_EQ(centre(), 0u);
    tri(0.5f, false, 0, 0, 1, 1);
    EXPECT_EQ(centre(), 0x0000FFu);
    // No culling from here on, so winding plays no part in the next checks.
    gl.setRenderState(rs::CullMode, pf::gpucull::None);

    // The alpha test against its reference (0..255).
    gl.clear(pf::kGpuClearTarget, 0, 1.0f, 0);
    gl.setRenderState(rs::AlphaTestEnable, 1);
    gl.setRenderState(rs::AlphaFunc, pf::gpucmp::Greater);
    gl.setRenderState(rs::AlphaRef, 128);
    // Alpha 0.25 is about 64 of 255: not greater than 128, so the pixel is dropped, but greater
    // than 32, so the same triangle shows further down.
    tri(0.5f, true, 1, 1, 1, 0.25f);
    EXPECT_EQ(centre(), 0u);
    gl.setRenderState(rs::AlphaRef, 32);
    tri(0.5f, true, 1, 1, 1, 0.25f);
    EXPECT_EQ(centre(), 0xFFFFFFu);
    // Turned off again, or the alpha test would also filter the blended triangles below.
    gl.setRenderState(rs::AlphaTestEnable, 0);

    // Blending by source alpha, and colour writes per channel.
    gl.clear(pf::kGpuClearTarget, 0, 1.0f, 0);
    gl.setRenderState(rs::AlphaBlendEnable, 1);
    gl.setRenderState(rs::SrcBlend, pf::gpublend::SrcAlpha);
    gl.setRenderState(rs::DestBlend, pf::gpublend::InvSrcAlpha);
    tri(0.5f, true, 1, 1, 1, 0.5f);
    const std::uint32_t half = centre();
    // White at alpha 0.5 over black gives 0.5 * 255 = 127.5; the tolerance allows for rounding
    // either way.
    EXPECT_NEAR(static_cast<int>(half & 255), 128, 2);
    gl.setRenderState(rs::AlphaBlendEnable, 0);
    gl.setRenderState(rs::ColorWriteEnable, 1);  // red only
    // Magenta would set blue to 255, but only red may be written, so blue keeps the half value
    // from the blend. The centre is not cleared in between for that reason.
    tri(0.5f, true, 1, 0, 1, 1);
    EXPECT_EQ(centre() & 0xFF0000u, 0xFF0000u);
    EXPECT_NEAR(static_cast<int>(centre() & 255), 128, 2);
    // 15 is the four channel bits together, which opens all of them again.
    gl.setRenderState(rs::ColorWriteEnable, 15);
    for (pf::GpuHandle h : {decl, v, p})
        gl.release(h);
}

TEST_F(GpuGl, OcclusionQueriesCountThePixelsThatPassTheDepthTest)
{
    const char* vs = "#version 330 core\nin vec4 aPosition;\nvoid main() { gl_Position = aPosition; }\n";
    const char* ps = "#version 330 core\nuniform vec4 pc[224];\nout vec4 oColor;\nvoid main() { oColor = pc[0]; }\n";
    pf::GpuHandle v = gl.createShader(pf::kGpuVertexStage, vs, static_cast<std::uint32_t>(std::strlen(vs)));
    pf::GpuHandle p = gl.createShader(pf::kGpuPixelStage, ps, static_cast<std::uint32_t>(std::strlen(ps)));
    const pf::GpuVertexElement e[] = {{0, 0, pf::gpudecltype::Float3, 0, pf::gpuusage::Position, 0}};
    pf::GpuHandle decl = gl.createVertexDeclaration(e, 1);
    ASSERT_TRUE(v && p && decl);
    gl.setVertexDeclaration(decl);
    gl.setVertexShader(v);
    gl.setPixelShader(p);
    const float white[4] = {1, 1, 1, 1};
    gl.setPixelShaderConstantF(0, white, 1);
    // Both windings of the quad's triangles have to be drawn, or the counts would depend on
    // culling.
    gl.setRenderState(pf::gpurs::CullMode, pf::gpucull::None);
    // A quad from x0 to x1 in clip space over the whole height, at depth z.
    auto quad = [&](float x0, float x1, float z) {
        // Two triangles of three corners each; they share an edge, and GL's fill rule gives pixels
        // on it to one triangle only, so none is counted twice.
        const float q[18] = {x0, 1, z, x1, 1, z, x0, -1, z, x1, 1, z, x1, -1, z, x0, -1, z};
        return gl.drawPrimitiveUP(pf::gpuprim::TriangleList, 2, q, 12);
    };
    // Waits for a query's result and returns its pixel count. It polls for up to 20 seconds and
    // fails the test when no answer has come by then.
    auto counted = [&](pf::GpuHandle query) {
        // The software renderer may take a while on a busy machine.
        std::uint32_t pixels = 0xFFFFFFFFu, answer = pf::kGpuFalse;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (answer == pf::kGpuFalse && std::chrono::steady_clock::now() < until) {
            // The flush flag sends the pending commands on their way; without it the loop could
            // wait for work that was not yet submitted.
            answer = gl.getQueryData(query, &pixels, pf::kGpuGetDataFlush);
            if (answer == pf::kGpuFalse)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_EQ(answer, pf::kGpuOk);
        return pixels;
    };
    pf::GpuHandle a = gl.createQuery(pf::kGpuQueryOcclusion), b = gl.createQuery(pf::kGpuQueryOcclusion);
    ASSERT_TRUE(a && b);
    // An unsupported kind of query gives no handle.
    EXPECT_EQ(gl.createQuery(8), pf::kGpuNone);
    std::uint32_t pixels = 0;
    EXPECT_EQ(gl.getQueryData(a, &pixels, 0), pf::kGpuErrInvalidCall);  // never ended
    // An end without a begin is refused too.
    EXPECT_EQ(gl.issueQuery(a, pf::kGpuIssueEnd), pf::kGpuErrInvalidCall);

    // The whole 32 x 16 target, then its left half.
    gl.clear(pf::kGpuClearTarget | pf::kGpuClearZBuffer, 0, 1.0f, 0);
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueBegin), pf::kGpuOk);
    // The refused begin leaves b idle and a counting, so b can begin normally after a has ended.
    EXPECT_EQ(gl.issueQuery(b, pf::kGpuIssueBegin), pf::kGpuErrInvalidCall);  // one counts at a time
    ASSERT_EQ(quad(-1, 1, 0.5f), pf::kGpuOk);
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueEnd), pf::kGpuOk);
    // Depth is cleared as well, so the second quad is tested against an empty buffer and not
    // against the first one at the same depth.
    gl.clear(pf::kGpuClearTarget | pf::kGpuClearZBuffer, 0, 1.0f, 0);
    ASSERT_EQ(gl.issueQuery(b, pf::kGpuIssueBegin), pf::kGpuOk);
    ASSERT_EQ(quad(-1, 0, 0.5f), pf::kGpuOk);
    ASSERT_EQ(gl.issueQuery(b, pf::kGpuIssueEnd), pf::kGpuOk);
    // Both results are fetched only now, so a's count must survive b's run. The target has 32 * 16
    // = 512 pixels, and clip x from -1 to 0 is the left 16 columns: 16 * 16 = 256.
    EXPECT_EQ(counted(a), 512u);
    EXPECT_EQ(counted(b), 256u);

    // Behind a nearer quad nothing passes; in front of it all of it does.
    ASSERT_EQ(quad(-1, 1, 0.25f), pf::kGpuOk);
    const float red[4] = {1, 0, 0, 1};
    gl.setPixelShaderConstantF(0, red, 1);
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueBegin), pf::kGpuOk);
    // Depth 0.75 lies behind the stored 0.25 everywhere, so the count is 0. The same query object
    // is used again after its result was read.
    ASSERT_EQ(quad(-1, 1, 0.75f), pf::kGpuOk);
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueEnd), pf::kGpuOk);
    EXPECT_EQ(counted(a), 0u);
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueBegin), pf::kGpuOk);
    // The right half at 0.1 is nearer than 0.25, so its 256 pixels all pass.
    ASSERT_EQ(quad(0, 1, 0.1f), pf::kGpuOk);
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueEnd), pf::kGpuOk);
    EXPECT_EQ(counted(a), 256u);
    // The hidden quad drew nothing either; the one in front did.
    EXPECT_EQ(backBuffer()[8 * 32 + 8] & 0x00FFFFFFu, 0xFFFFFFu);
    // Column 24 lies in the right half, where red was drawn in front; column 8 above still shows
    // white.
    EXPECT_EQ(backBuffer()[8 * 32 + 24] & 0x00FFFFFFu, 0xFF0000u);

    // Points count one pixel each (a point list is GL's mode 0).
    gl.clear(pf::kGpuClearTarget | pf::kGpuClearZBuffer, 0, 1.0f, 0);
    // Four points, one in the middle of each quarter of the target, so no two share a pixel.
    const float points[12] = {-0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueBegin), pf::kGpuOk);
    ASSERT_EQ(gl.drawPrimitiveUP(pf::gpuprim::PointList, 4, points, 12), pf::kGpuOk);
    ASSERT_EQ(gl.issueQuery(a, pf::kGpuIssueEnd), pf::kGpuOk);
    EXPECT_EQ(counted(a), 4u);

    // A query released while it counts ends with it; another may begin.
    ASSERT_EQ(gl.issueQuery(b, pf::kGpuIssueBegin), pf::kGpuOk);
    gl.release(b);
    // b was released without an end. If it still held the counting slot, this begin would be
    // refused like the one above.
    EXPECT_EQ(gl.issueQuery(a, pf::kGpuIssueBegin), pf::kGpuOk);
    EXPECT_EQ(gl.issueQuery(a, pf::kGpuIssueEnd), pf::kGpuOk);
    for (pf::GpuHandle h : {a, decl, v, p})
        gl.release(h);
}

TEST_F(GpuGl, ADrawnTargetMakesItsMipChainWhenSampled)
{
    // A level count of 0 with a size of 16 x 16 gives 16, 8, 4, 2 and 1: five levels. Only the top
    // one is drawn to.
    pf::GpuHandle t = gl.createTexture(pf::kGpuTexture2D, 16, 16, 1, 0,
                                       pf::kGpuUsageRenderTarget | pf::kGpuUsageAutoGenMipMap, f::A8R8G8B8,
                                       pf::kGpuPoolDefault);
    ASSERT_NE(t, pf::kGpuNone);
    ASSERT_EQ(gl.levelCount(t), 5u);
    pf::GpuHandle top = gl.getSurfaceLevel(t, 0, 0);
    // Keeps the back buffer's handle so that it can be made the target again.
    pf::GpuHandle back = gl.getRenderTarget(0);
    ASSERT_EQ(gl.setRenderTarget(0, top), pf::kGpuOk);
    ASSERT_EQ(gl.clear(pf::kGpuClearTarget, 0xFF00C000u, 1.0f, 0), pf::kGpuOk);
    // The texture must stop being the render target before it is sampled; GL leaves reading and
    // writing the same texture undefined.
    ASSERT_EQ(gl.setRenderTarget(0, back), pf::kGpuOk);
    // Binding it as a texture is the use that calls for the lower levels to be made from the drawn
    // one.
    gl.setTexture(0, t);
    pf::GpuLocked l;
    ASSERT_EQ(gl.lock(t, 4, 0, 0, &l), pf::kGpuOk);
    // The 1 x 1 level holds the green byte 0xC0 and alpha 0xFF of the clear, though nothing but
    // the top level was drawn to.
    EXPECT_EQ(l.bits[1], 0xC0);
    EXPECT_EQ(l.bits[3], 0xFF);
    gl.unlock(t, 4, 0);
    // Unbound before the release, so the stage does not keep a texture that is about to go.
    gl.setTexture(0, pf::kGpuNone);
    for (pf::GpuHandle h : {back, top, t})
        gl.release(h);
}

// A plain TEST instead of the fixture, because this case needs a real window, while the fixture's
// device has none.
TEST(GpuGlWindow, AResetSwitchesTheWindowToTheFullScreenAndBack)
{
    if (!klvtest::GlDisplay::up())
        GTEST_SKIP() << "no X server for GL (Xvfb missing)";
    pf::registerClass("GpuGlWindow", &pf::defWindowProc);
    const pf::WindowHandle window =
        pf::createWindow("GpuGlWindow", "GL", pf::WsVisible | pf::WsCaption, 0, 10, 10, 320, 200, nullptr);
    ASSERT_NE(window, pf::kNoWindow);
    SDL_Window* sdl = pf::sdlWindow(window);
    // SDL fixes OpenGL support when a window is created, so the flag must be there before the
    // backend opens on it.
    ASSERT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL, 0u);
    {
        // The inner scope destroys the backend before the window it draws in.
        pf::GpuGlBackend gl;
        ASSERT_TRUE(gl.open(window)) << gl.error();
        pf::GpuPresentParams p;
        p.backBufferWidth = 320;
        p.backBufferHeight = 200;
        p.backBufferFormat = f::X8R8G8B8;
        p.windowed = 1;
        // Immediate presentation means no waiting for the vertical blank, which
        // presentWaitsForBlank confirms below.
        p.presentationInterval = pf::kGpuIntervalImmediate;
        ASSERT_EQ(gl.createDevice(pf::kGpuDeviceHal, window, 0, &p), pf::kGpuOk);
        EXPECT_EQ(gl.clear(pf::kGpuClearTarget, 0xFF00FF00u, 1.0f, 0), pf::kGpuOk);
        EXPECT_EQ(gl.present(), pf::kGpuOk);
        EXPECT_FALSE(gl.presentWaitsForBlank());

        pf::GpuDisplayMode desktop;
        ASSERT_EQ(gl.getAdapterDisplayMode(&desktop), pf::kGpuOk);
        // A copy, so that p still describes the windowed state for the way back.
        pf::GpuPresentParams full = p;
        full.windowed = 0;
        // The full-screen back buffer takes the desktop's own size.
        full.backBufferWidth = desktop.width;
        full.backBufferHeight = desktop.height;
        ASSERT_EQ(gl.reset(&full), pf::kGpuOk);
        EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN, 0u);
        EXPECT_EQ(gl.present(), pf::kGpuOk);

        // The second reset must undo both changes: the full-screen flag goes and the client size
        // returns to 320 x 200.
        ASSERT_EQ(gl.reset(&p), pf::kGpuOk);
        EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN, 0u);
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl, &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);
        EXPECT_EQ(gl.present(), pf::kGpuOk);
        // The device is released while the window and the context still exist.
        gl.releaseDevice();
    }
    // The window outlives the backend that drew in it.
    EXPECT_TRUE(pf::destroyWindow(window));
}
