// The graphics device layer drawing through the GL backend on Mesa's
// software renderer (an X server of the test's own): a cleared frame read
// back exactly, a coloured triangle and a textured quad from the default
// shaders where the projection puts them, a render-target texture drawn
// into and then sampled, constants set through the device reaching the
// shaders' register arrays, a resize that keeps resources working, and the
// same scene reaching the recording device with the same draw calls.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/pfGpuRecording.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "tools/lib/klvShaderWriter.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuFormat.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqMath.h"

// The desktop message bus library keeps one buffer for the whole run once the
// display libraries have started it; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

namespace {

constexpr std::uint32_t kSide = 64;
const zqGpuFormat kArgb = zqGpuFormatFromD3D(pf::gpufmt::A8R8G8B8);

bool bringUp(pf::GpuBackend* backend)
{
    zqGpuResetRecordForTests();
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kSide;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kSide;
    zqGpuDevice().autoDepth = true;
    pf::setGpuBackend(backend);
    if (zqGpuInit(pf::kNoWindow) != 0 || zqGpuCreateDevice() != 0)
        return false;
    zqGpuRestoreDefaultState();
    return true;
}

void bringDown()
{
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

class ZqGpuGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        ASSERT_TRUE(bringUp(&gl));
    }
    void TearDown() override
    {
        if (gl.isOpen())
            bringDown();
    }

    // The back buffer as A8R8G8B8 words, top row first.
    std::vector<std::uint32_t> frame()
    {
        pf::GpuHandle bb = gl.getRenderTarget(0);
        pf::GpuLevelDesc d;
        gl.levelDesc(bb, 0, &d);
        width = d.width;
        pf::GpuHandle sys = gl.createOffscreenPlainSurface(d.width, d.height, d.format, pf::kGpuPoolSystemMem);
        std::vector<std::uint32_t> out;
        pf::GpuLocked l;
        if (gl.getRenderTargetData(bb, sys) == pf::kGpuOk && gl.lock(sys, 0, 0, 0, &l) == pf::kGpuOk) {
            for (std::uint32_t y = 0; y < d.height; ++y)
                for (std::uint32_t x = 0; x < d.width; ++x) {
                    std::uint32_t v;
                    std::memcpy(&v, l.bits + y * l.pitch + x * 4, 4);
                    out.push_back(v);
                }
            gl.unlock(sys, 0, 0);
        }
        gl.release(sys);
        gl.release(bb);
        return out;
    }
    std::uint32_t at(const std::vector<std::uint32_t>& f, std::uint32_t x, std::uint32_t y) const
    {
        return f.at(y * width + x) & 0x00FFFFFFu;
    }

    klvtest::NotedGl gl;
    std::uint32_t width = kSide;
};

// Within one step of eight bits per channel.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 255), b = static_cast<int>((want >> shift) & 255);
        if (a - b > 2 || b - a > 2)
            return ::testing::AssertionFailure() << std::hex << "0x" << got << " is not 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

struct ColourVertex {
    float x, y, z;
    std::uint32_t colour;
};
struct ScreenTexVertex {
    float x, y, z, w;
    float u, v;
};

// A quad of pre-transformed vertices from (l, t) to (r, b) in pixels,
// texture coordinates 0..1, as a strip.
void quad(ScreenTexVertex (&v)[4], float l, float t, float r, float b)
{
    v[0] = {l, t, 0.5f, 1.0f, 0.0f, 0.0f};
    v[1] = {r, t, 0.5f, 1.0f, 1.0f, 0.0f};
    v[2] = {l, b, 0.5f, 1.0f, 0.0f, 1.0f};
    v[3] = {r, b, 0.5f, 1.0f, 1.0f, 1.0f};
}

// A 2x2 texture: red, green / blue, white.
zqGpuTexture* fourColours()
{
    zqGpuTexture* t = zqGpuCreateTexture(2, 2, 1, 0, kArgb, pf::kGpuPoolManaged);
    if (!t)
        return nullptr;
    std::uint32_t pitch = 0;
    std::uint8_t* bits = t->lockLevel(0, &pitch);
    const std::uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (int i = 0; i < 4; ++i)
        std::memcpy(bits + (i / 2) * pitch + (i % 2) * 4, &texels[i], 4);
    t->unlockLevel(0);
    return t;
}

}  // namespace

TEST_F(ZqGpuGl, TheClearedFrameReadsBackExactly)
{
    zqGpuClear(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f, 1.0f, 0, 0x3F);
    const std::vector<std::uint32_t> f = frame();
    ASSERT_EQ(f.size(), kSide * kSide);
    for (std::uint32_t v : f)
        ASSERT_EQ(v & 0x00FFFFFFu, 0x336699u);
    zqGpuEndScene();
    EXPECT_EQ(gl.present(), pf::kGpuOk);
}

TEST_F(ZqGpuGl, AColouredTriangleLandsWhereTheProjectionPutsIt)
{
    zqGpuClear(0, 0, 0, 1, 1, 0, 0x3F);
    zqMatrix m;
    zqMatrixIdentity(&m);
    zqGpuSetWorld(&m);
    zqGpuSetView(&m);
    zqGpuSetProjection(&m);
    // Top left, top right, bottom left: clockwise on screen, so the default
    // culling keeps it; the same triangle wound the other way is culled.
    const ColourVertex tri[3] = {{-1, 1, 0.5f, 0xFFFF8000u}, {1, 1, 0.5f, 0xFFFF8000u}, {-1, -1, 0.5f, 0xFFFF8000u}};
    const ColourVertex back[3] = {{1, 1, 0.5f, 0xFF00FFFFu}, {-1, 1, 0.5f, 0xFF00FFFFu}, {1, -1, 0.5f, 0xFF00FFFFu}};
    zqGpuVertexFormat* format = zqGpuPredefinedVertexFormat(3);
    ASSERT_NE(format, nullptr);
    ASSERT_EQ(format->vertexSize, sizeof(ColourVertex));
    ASSERT_EQ(zqGpu::drawPrimitiveUP(format, zqGpuTriangleList, 3, tri), pf::kGpuOk) << gl.error();
    ASSERT_EQ(zqGpu::drawPrimitiveUP(format, zqGpuTriangleList, 3, back), pf::kGpuOk);
    const std::vector<std::uint32_t> f = frame();
    EXPECT_TRUE(near(at(f, 2, 2), 0xFF8000u));
    EXPECT_TRUE(near(at(f, kSide - 8, 2), 0xFF8000u));
    EXPECT_TRUE(near(at(f, 2, kSide - 8), 0xFF8000u));
    EXPECT_EQ(at(f, kSide - 3, kSide - 3), 0u);
    EXPECT_EQ(at(f, kSide / 2 + 8, kSide / 2 + 8), 0u);
}

TEST_F(ZqGpuGl, ATexturedQuadSamplesItsTexelsInPlace)
{
    zqGpuClear(0, 0, 0, 1, 1, 0, 0x3F);
    zqGpuTexture* t = fourColours();
    ASSERT_NE(t, nullptr);
    zqGpu::setTexture(0, t);
    ScreenTexVertex v[4];
    quad(v, 16, 16, 48, 48);
    zqGpuVertexFormat* format = zqGpuPredefinedVertexFormat(11);
    ASSERT_NE(format, nullptr);
    ASSERT_TRUE(format->preTransformed && format->textured);
    ASSERT_EQ(zqGpu::drawPrimitiveUP(format, zqGpuTriangleStrip, 4, v), pf::kGpuOk) << gl.error();
    const std::vector<std::uint32_t> f = frame();
    EXPECT_EQ(at(f, 20, 20), 0xFF0000u);
    EXPECT_EQ(at(f, 44, 20), 0x00FF00u);
    EXPECT_EQ(at(f, 20, 44), 0x0000FFu);
    EXPECT_EQ(at(f, 44, 44), 0xFFFFFFu);
    // Pixel-exact edges: the quad covers 16..47.
    EXPECT_EQ(at(f, 16, 16), 0xFF0000u);
    EXPECT_EQ(at(f, 47, 47), 0xFFFFFFu);
    EXPECT_EQ(at(f, 15, 20), 0u);
    EXPECT_EQ(at(f, 48, 44), 0u);
    EXPECT_EQ(at(f, 20, 48), 0u);
    zqGpu::setTexture(0, nullptr);
    t->release();
}

TEST_F(ZqGpuGl, ARenderTargetTextureIsDrawnIntoThenSampled)
{
    zqGpuRenderTargetTexture* target = zqGpuCreateRenderTargetTexture(32, 32, 1, kArgb, 0, 0);
    ASSERT_NE(target, nullptr);
    zqGpuSurface* view = zqGpuCreateLevelView(target, 0, 0);
    ASSERT_NE(view, nullptr);
    zqGpuRenderTargetSet* set = new zqGpuRenderTargetSet;
    set->setColor(0, view);
    zqGpuSetRenderTargets(set);
    zqGpuClear(0, 1, 0, 1, 1, 0, 0x01);
    // A red square in the target's top-left quarter.
    struct ScreenColour {
        float x, y, z, w;
        std::uint32_t colour;
    } sq[4] = {{0, 0, 0.5f, 1, 0xFFFF0000u}, {16, 0, 0.5f, 1, 0xFFFF0000u}, {0, 16, 0.5f, 1, 0xFFFF0000u},
               {16, 16, 0.5f, 1, 0xFFFF0000u}};
    zqGpuVertexFormat* colourFormat = zqGpuPredefinedVertexFormat(10);
    ASSERT_NE(colourFormat, nullptr);
    ASSERT_EQ(colourFormat->vertexSize, sizeof sq[0]);
    ASSERT_EQ(zqGpu::drawPrimitiveUP(colourFormat, zqGpuTriangleStrip, 4, sq), pf::kGpuOk);

    zqGpuSetRenderTargets(nullptr);
    zqGpuClear(0, 0, 0, 1, 1, 0, 0x3F);
    zqGpu::setTexture(0, target);
    ScreenTexVertex v[4];
    quad(v, 0, 0, 64, 64);
    ASSERT_EQ(zqGpu::drawPrimitiveUP(zqGpuPredefinedVertexFormat(11), zqGpuTriangleStrip, 4, v), pf::kGpuOk);
    const std::vector<std::uint32_t> f = frame();
    // The target's top-left quarter is the frame's top-left quarter.
    EXPECT_EQ(at(f, 4, 4), 0xFF0000u);
    EXPECT_EQ(at(f, 28, 28), 0xFF0000u);
    EXPECT_EQ(at(f, 36, 4), 0x00FF00u);
    EXPECT_EQ(at(f, 4, 36), 0x00FF00u);
    EXPECT_EQ(at(f, 60, 60), 0x00FF00u);
    // And read back through the device layer, rows top first.
    std::uint32_t pitch = 0;
    const std::uint8_t* bits = target->lockReadback(&pitch);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[2 * pitch + 2 * 4 + 2], 0xFF);  // red at (2, 2)
    EXPECT_EQ(bits[30 * pitch + 30 * 4 + 1], 0xFF);  // green at (30, 30)
    target->unlockReadback();
    zqGpu::setTexture(0, nullptr);
    set->release();
    view->release();
    target->release();
}

TEST_F(ZqGpuGl, ConstantsSetThroughTheDeviceReachTheRegisterArrays)
{
    // Shader objects with constant tables, as the shader packs carry them.
    zqShaderObjectDesc vsDesc;
    vsDesc.stage = 0;
    vsDesc.source = "#version 330 core\nuniform vec4 vc[256];\nin vec4 aPosition;\n"
                    "void main()\n{\n    gl_Position = vec4(aPosition.xyz * vc[9].x, 1.0);\n}\n";
    vsDesc.constants.push_back({"scale", kZqRegisterFloat4, false, 9, 1, 4});
    zqShaderObjectDesc psDesc;
    psDesc.stage = 1;
    psDesc.source = "#version 330 core\nuniform vec4 pc[224];\nuniform bool pb[16];\nout vec4 oColor;\n"
                    "void main()\n{\n    oColor = pb[2] ? pc[5] : vec4(1.0, 0.0, 1.0, 1.0);\n}\n";
    psDesc.constants.push_back({"tint", kZqRegisterFloat4, false, 5, 1, 4});
    psDesc.constants.push_back({"useTint", kZqRegisterBool, false, 2, 1, 1});
    const std::vector<std::uint8_t> vsBytes = klvtools::writeShaderObject(vsDesc);
    const std::vector<std::uint8_t> psBytes = klvtools::writeShaderObject(psDesc);
    zqGpuVertexShader* vs = zqGpuCreateVertexShader(vsBytes.data(), static_cast<std::uint32_t>(vsBytes.size()));
    zqGpuPixelShader* ps = zqGpuCreatePixelShader(psBytes.data(), static_cast<std::uint32_t>(psBytes.size()));
    ASSERT_NE(vs, nullptr);
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(vs->shader, pf::kGpuNone) << gl.error();
    ASSERT_NE(ps->shader, pf::kGpuNone) << gl.error();
    std::unique_ptr<zqGpuShaderConstant> scale(vs->findConstant("scale"));
    std::unique_ptr<zqGpuShaderConstant> tint(ps->findConstant("tint"));
    std::unique_ptr<zqGpuShaderConstant> useTint(ps->findConstant("useTint"));
    ASSERT_TRUE(scale && tint && useTint);

    const zqGpuVertexElement e[] = {{0, 0, zqGpuTypeFloat3, zqGpuSemPosition, 0}};
    zqGpuVertexFormat* format = zqGpuCreateVertexFormat(e, 1);
    ASSERT_NE(format, nullptr);
    // A quad over the middle half of the frame once scaled by a half.
    const float full[4][3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}};
    zqGpuSetCullMode(0);
    auto draw = [&] {
        zqGpuClear(0, 0, 0, 1, 1, 0, 0x3F);
        zqGpuBindVertexShader(vs);
        zqGpuBindPixelShader(ps);
        ASSERT_EQ(zqGpu::drawPrimitiveUP(format, zqGpuTriangleStrip, 4, full), pf::kGpuOk) << gl.error();
    };
    scale->setFloat(0.5f);
    tint->setVector4(0.0f, 0.5f, 1.0f, 1.0f);
    useTint->setBool(true);
    draw();
    std::vector<std::uint32_t> f = frame();
    EXPECT_TRUE(near(at(f, 32, 32), 0x0080FFu));
    EXPECT_EQ(at(f, 4, 4), 0u);
    EXPECT_EQ(at(f, 12, 32), 0u);
    EXPECT_TRUE(near(at(f, 17, 17), 0x0080FFu));
    // Changed registers reach the same program at the next draw.
    scale->setFloat(1.0f);
    useTint->setBool(false);
    draw();
    f = frame();
    EXPECT_EQ(at(f, 4, 4), 0xFF00FFu);
    EXPECT_EQ(gl.programCount(), 1u);
    zqGpuBindVertexShader(nullptr);
    zqGpuBindPixelShader(nullptr);
    format->release();
    vs->release();
    ps->release();
}

TEST_F(ZqGpuGl, AResizeThroughTheDeviceKeepsResourcesWorking)
{
    zqGpuTexture* t = fourColours();
    ASSERT_NE(t, nullptr);
    zqGpuSetBackBufferSize(96, 48);
    zqGpuSetRenderSize(96, 48);
    ASSERT_EQ(zqGpuApplyDisplayChanges(), 1u);
    EXPECT_EQ(zqGpuBackBufferWidth(), 96u);
    zqGpuRestoreDefaultState();
    zqGpuClear(0, 0, 0, 1, 1, 0, 0x3F);
    zqGpu::setTexture(0, t);
    ScreenTexVertex v[4];
    quad(v, 0, 0, 96, 48);
    ASSERT_EQ(zqGpu::drawPrimitiveUP(zqGpuPredefinedVertexFormat(11), zqGpuTriangleStrip, 4, v), pf::kGpuOk);
    const std::vector<std::uint32_t> f = frame();
    ASSERT_EQ(f.size(), 96u * 48u);
    EXPECT_EQ(at(f, 2, 2), 0xFF0000u);
    EXPECT_EQ(at(f, 93, 2), 0x00FF00u);
    EXPECT_EQ(at(f, 2, 45), 0x0000FFu);
    EXPECT_EQ(at(f, 93, 45), 0xFFFFFFu);
    zqGpu::setTexture(0, nullptr);
    t->release();
}

namespace {

// One small scene: a clear, a triangle from memory, an indexed quad from
// buffers, a textured quad.
void scene()
{
    zqGpuClear(0.1f, 0.2f, 0.3f, 1.0f, 1.0f, 0, 0x3F);
    const ColourVertex tri[3] = {{-1, 1, 0.5f, 0xFFFFFFFFu}, {0, 1, 0.5f, 0xFFFFFFFFu}, {-1, 0, 0.5f, 0xFFFFFFFFu}};
    zqGpu::drawPrimitiveUP(zqGpuPredefinedVertexFormat(3), zqGpuTriangleList, 3, tri);
    zqGpuVertexBuffer* vb = zqGpuCreateVertexBuffer(0, 4 * sizeof(ColourVertex));
    zqGpuIndexBuffer* ib = zqGpuCreateIndexBuffer(0, 6 * 2, pf::kGpuIndex16);
    const ColourVertex q[4] = {{0, 0, 0.5f, 0xFF0000FFu}, {1, 0, 0.5f, 0xFF0000FFu}, {0, -1, 0.5f, 0xFF0000FFu},
                               {1, -1, 0.5f, 0xFF0000FFu}};
    const std::uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    vb->fill(q, sizeof q);
    ib->fill(idx, sizeof idx);
    zqGpu::setStreamSource(0, vb->handle(), 0, sizeof(ColourVertex));
    zqGpu::setIndices(ib->handle());
    zqGpuDrawIndexed(zqGpuPredefinedVertexFormat(3), zqGpuTriangleList, 4, 6, 0, 0);
    zqGpu::setStreamSource(0, pf::kGpuNone, 0, 0);
    zqGpu::setIndices(pf::kGpuNone);
    zqGpuTexture* t = fourColours();
    zqGpu::setTexture(0, t);
    ScreenTexVertex v[4];
    quad(v, 40, 0, 64, 24);
    zqGpu::drawPrimitiveUP(zqGpuPredefinedVertexFormat(11), zqGpuTriangleStrip, 4, v);
    zqGpu::setTexture(0, nullptr);
    t->release();
    vb->release();
    ib->release();
}

}  // namespace

TEST_F(ZqGpuGl, TheSameSceneMakesTheSameDrawsOnTheRecordingDevice)
{
    gl.noted.clear();
    scene();
    const std::vector<std::string> onGl = klvtest::canonicalCalls(gl.noted);
    std::vector<std::uint32_t> f = frame();
    // What GL drew: the quad from buffers is blue in the bottom-right
    // quarter, the clear colour elsewhere.
    EXPECT_TRUE(near(at(f, 40, 40), 0x0000FFu));
    EXPECT_TRUE(near(at(f, 20, 40), 0x1A334Du));
    bringDown();

    pf::GpuRecordingBackend recording;
    ASSERT_TRUE(bringUp(&recording));
    recording.clearCalls();
    scene();
    const std::vector<std::string> onRecording = klvtest::canonicalCalls(recording.calls());
    bringDown();
    ASSERT_TRUE(bringUp(&gl));
    // A clear and three draws, with the states, streams and textures
    // between them.
    std::size_t draws = 0;
    for (const std::string& line : onGl)
        draws += line.rfind("Draw", 0) == 0 || line.rfind("Clear", 0) == 0;
    EXPECT_EQ(draws, 4u);
    EXPECT_EQ(onGl, onRecording);
}
