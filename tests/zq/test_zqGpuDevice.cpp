// The graphics device layer on the recording backend: creation and its
// fall-backs, display modes and window switching, the render-state block and
// binding caches (checked on the call log), transforms, resources and render
// targets across a lost device and its reset, and texture level access.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/pfGpuRecording.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuState.h"
#include "zq/zqGpuTransform.h"

namespace f = pf::gpufmt;

namespace {

// The layer keeps its device record, state block and binding caches in process-wide objects, so
// each test brackets its work with a reset of that record and installs its own recording backend.
// Tests stage settings or script the backend first, then call bringUp, and judge the result by the
// call log as well as by the layer's getters.
class GpuDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first: it also puts back fields such as autoDepth, so a value set
        // before it would be lost.
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        zqGpuDevice().autoDepth = true;
    }
    void TearDown() override
    {
        // The shutdown runs while the backend is still installed, because releasing device
        // resources goes through it. Detaching first would leave the layer nothing to release them
        // on.
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // Init and create with the staged settings; true on success.
    bool bringUp()
    {
        // Both calls give 0 for success, and creation is not tried when init fails. Settings that
        // should shape the device must be staged before this point.
        return zqGpuInit(7) == 0 && zqGpuCreateDevice() == 0;
    }
    // Matches on the start of the logged text, so a caller can leave out trailing arguments it
    // does not care about. Passing an earlier index as the start finds the first match at or after
    // that call, and npos means there is none.
    std::size_t indexOf(const std::string& prefix, std::size_t from = 0) const
    {
        const auto& calls = backend.calls();
        for (std::size_t i = from; i < calls.size(); ++i)
            if (calls[i].compare(0, prefix.size(), prefix) == 0)
                return i;
        return std::string::npos;
    }

    // A member rather than a shared object: the test framework builds a new fixture for each test,
    // so the script and the call log start fresh.
    pf::GpuRecordingBackend backend;
};

}  // namespace

// ---- creation ------------------------------------------------------------------

TEST_F(GpuDevice, CreatesAHardwareDeviceAndOpensAScene)
{
    zqGpuDisplaySettings.backBufferWidth = 800;
    zqGpuDisplaySettings.backBufferHeight = 600;
    zqGpuDisplaySettings.depthFormat = 6;
    zqGpuDevice().extraBehaviourFlags = pf::kGpuCreateMultithreaded;
    ASSERT_TRUE(bringUp());
    EXPECT_EQ(backend.deviceType(), pf::kGpuDeviceHal);
    // The extra flag is added to the vertex processing mode that the layer picks from the device's
    // capabilities; it does not replace that mode.
    EXPECT_EQ(backend.behaviourFlags(),
              pf::kGpuCreateMixedVertexProcessing | pf::kGpuCreateMultithreaded);
    EXPECT_EQ(backend.presentParams().backBufferWidth, 800u);
    EXPECT_EQ(backend.presentParams().windowed, 1u);
    // The desktop is X8R8G8B8: the alpha twin comes first in the list.
    EXPECT_EQ(backend.presentParams().backBufferFormat, f::A8R8G8B8);
    EXPECT_EQ(zqGpuRenderTargetFormat(), f::X8R8G8B8);
    EXPECT_EQ(backend.presentParams().autoDepthStencilFormat, f::D24S8);
    EXPECT_TRUE(zqGpuDevice().stencil);
    // Creation itself clears colour, depth and stencil in one call. The stencil part belongs here
    // because the automatic depth format, D24S8, has stencil bits.
    EXPECT_EQ(backend.count("Clear 7 0x00000000 1 0"), 1u);
    EXPECT_EQ(zqGpuDevice().sceneState, pf::kGpuOk);
    EXPECT_TRUE(zqGpuIsDeviceThread());
}

TEST_F(GpuDevice, FallsBackToSoftwareProcessingAndTheReferenceDevice)
{
    // Without the hardware transform capability the layer must choose software vertex processing,
    // even on a hardware device.
    backend.script.caps.devCaps = 0;
    ASSERT_TRUE(bringUp());
    EXPECT_EQ(backend.behaviourFlags(), pf::kGpuCreateSoftwareVertexProcessing);
    zqGpuShutdown();

    // The hardware capability is given back first, so the software processing expected below can
    // come only from the device type.
    backend.script.caps.devCaps = pf::kGpuDevCapsHwTransformAndLight;
    backend.script.halReadable = false;
    ASSERT_TRUE(bringUp());
    EXPECT_EQ(backend.deviceType(), pf::kGpuDeviceRef);
    // The reference device never gets mixed processing.
    EXPECT_EQ(backend.behaviourFlags(), pf::kGpuCreateSoftwareVertexProcessing);
    zqGpuShutdown();

    // A hardware device that refuses the formats gives way to the reference
    // device.
    backend.script.halReadable = true;
    // The mask has one bit per device type, so this makes the hardware type fail and leaves the
    // reference type usable.
    backend.script.deviceTypeFailMask = 1u << pf::kGpuDeviceHal;
    ASSERT_TRUE(bringUp());
    EXPECT_EQ(backend.deviceType(), pf::kGpuDeviceRef);
}

TEST_F(GpuDevice, CreationFailuresAreReported)
{
    backend.script.halReadable = false;
    backend.script.refReadable = false;
    EXPECT_EQ(zqGpuInit(7), 1u);
    // Creating after a failed init must report failure too, and must leave no device behind.
    EXPECT_EQ(zqGpuCreateDevice(), 1u);
    EXPECT_EQ(zqGpuBackendIfDevice(), nullptr);

    zqGpuResetRecordForTests();
    backend.script.halReadable = backend.script.refReadable = true;
    // Windowed: twice as it is, then a last try in full screen.
    backend.script.createFailures = 2;
    ASSERT_TRUE(bringUp());
    // The log has not been cleared since the start of the test, so three calls in all also show
    // that the attempt after the failed init never reached CreateDevice.
    EXPECT_EQ(backend.count("CreateDevice"), 3u);
    EXPECT_EQ(backend.presentParams().windowed, 0u);
    zqGpuShutdown();

    zqGpuResetRecordForTests();
    // The record reset undid what SetUp had set, so the flag is set again before the next
    // bring-up.
    zqGpuDevice().autoDepth = true;
    backend.script.createFailures = 3;
    backend.clearCalls();
    // Three scripted failures use up both windowed tries and the full-screen one, so there is no
    // fourth attempt.
    EXPECT_FALSE(bringUp());
    EXPECT_EQ(backend.count("CreateDevice"), 3u);
    EXPECT_EQ(zqGpuBackendIfDevice(), nullptr);
    // Nothing is drawn into a missing device.
    zqGpuSetBlendMode(3);
    // A setter changes only the state block; the flush is the step that would reach the device.
    // With no device it must return without sending anything.
    zqGpuFlushRenderState(&zqGpuRenderState);
    EXPECT_EQ(backend.count("SetRenderState"), 0u);
}

TEST_F(GpuDevice, DepthFormatListAndWindowedFormats)
{
    // A list with a single entry makes it visible that code 0 leaves the list alone, whereas code
    // 7 below replaces it with three entries in a fixed order.
    zqGpuDevice().depthFormats = {f::D16};
    zqGpuSetDepthFormat(0);
    EXPECT_EQ(zqGpuDevice().depthFormats, (std::vector<std::uint32_t>{f::D16}));
    zqGpuSetDepthFormat(7);
    EXPECT_EQ(zqGpuDevice().depthFormats, (std::vector<std::uint32_t>{f::D32, f::D24X8, f::D16}));
    EXPECT_TRUE(zqGpuDevice().depthFormatsChanged);

    ASSERT_TRUE(bringUp());
    // The 32-bit desktop format is swapped for its alpha twin, R5G6B5 is kept as it is, and the
    // 10-bit desktop gives way to X8R8G8B8.
    struct Case {
        std::uint32_t desktop;
        std::uint32_t expected;
    } cases[] = {{f::X8R8G8B8, f::A8R8G8B8}, {f::R5G6B5, f::R5G6B5}, {f::A2R10G10B10, f::X8R8G8B8}};
    for (const Case& c : cases) {
        // The desktop format changes while the device is up, so the chooser has to read it at each
        // call and not reuse the format found at creation.
        backend.script.desktop.format = c.desktop;
        EXPECT_EQ(zqGpuChooseWindowedFormat(), c.expected) << c.desktop;
    }
    // When the desktop mode cannot be read, the answer is A8R8G8B8 and not the format of the last
    // case.
    backend.script.desktopReadable = false;
    EXPECT_EQ(zqGpuChooseWindowedFormat(), f::A8R8G8B8);
}

TEST_F(GpuDevice, PresentIntervalsFollowTheSyncModeAndTheDevice)
{
    // Leaving out interval three is what makes sync mode 3 impossible to honour in full screen
    // further down.
    backend.script.caps.presentationIntervals = pf::kGpuIntervalOne | pf::kGpuIntervalTwo;
    zqGpuDisplaySettings.syncMode = 3;
    ASSERT_TRUE(bringUp());
    // A window presents on each blank.
    EXPECT_EQ(backend.presentParams().presentationInterval, pf::kGpuIntervalOne);

    zqGpuRequestFullScreen();
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);
    EXPECT_TRUE(zqGpuIsFullScreen());
    // Full screen on a device without interval three: the default interval.
    EXPECT_EQ(backend.presentParams().presentationInterval, pf::kGpuIntervalDefault);
    // The flag tells whether the wanted interval was found in the capabilities: false for mode 3
    // with its default interval, true once mode 2 finds interval two.
    EXPECT_FALSE(zqGpuDevice().hardwareInterval);
    zqGpuSetSyncMode(2);
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);
    EXPECT_EQ(backend.presentParams().presentationInterval, pf::kGpuIntervalTwo);
    EXPECT_TRUE(zqGpuDevice().hardwareInterval);
}

TEST_F(GpuDevice, SwitchesBetweenWindowAndFullScreen)
{
    ASSERT_TRUE(bringUp());
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);  // nothing to do
    EXPECT_EQ(backend.count("Reset"), 0u);

    // A size the adapter does not list keeps the window.
    zqGpuSetBackBufferSize(1000, 700);
    zqGpuRequestFullScreen();
    // A return of 0 means the change was not made. The request flag is dropped along with it, so
    // the next apply does not try the same switch again.
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 0u);
    EXPECT_FALSE(zqGpuIsFullScreen());
    EXPECT_EQ(zqGpuFullScreenState.requested.load(), 0);
    EXPECT_EQ(backend.count("Reset"), 0u);
    // The rejected width of 1000 must not linger as the current size, so the getter still gives
    // the 640 of the running device.
    EXPECT_EQ(zqGpuBackBufferWidth(), 640u);

    zqGpuSetBackBufferSize(1024, 768);
    zqGpuRequestFullScreen();
    backend.clearCalls();
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);
    EXPECT_TRUE(zqGpuIsFullScreen());
    EXPECT_EQ(backend.presentParams().windowed, 0u);
    EXPECT_EQ(backend.presentParams().backBufferWidth, 1024u);
    // Full screen uses the plain display format, unlike the window, which was created with the
    // alpha twin.
    EXPECT_EQ(backend.presentParams().backBufferFormat, f::X8R8G8B8);
    EXPECT_EQ(backend.presentParams().fullScreenRefreshRate, 60u);
    EXPECT_TRUE(backend.highPriority());
    EXPECT_TRUE(backend.windowTopMost());
    EXPECT_EQ(zqGpuDevice().foregroundAttempts, 2u);
    EXPECT_EQ(backend.count("HideCursor"), 1u);
    // The window is moved to the origin and given exactly the size of the display mode.
    EXPECT_EQ(backend.count("SetWindowPos 2 0 0 1024 768"), 1u);

    // Back to the window: the saved style and place come back, clamped to
    // the screen.
    backend.script.screenWidth = 1000;
    zqGpuRequestWindowed();
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);
    EXPECT_FALSE(zqGpuIsFullScreen());
    EXPECT_FALSE(backend.highPriority());
    EXPECT_EQ(backend.windowPlacement().style, pf::GpuRecordingBackend::kStyleOverlapped);
    const pf::GpuRect r = backend.windowRect();
    // The back buffer stays at 1024 after the switch, so the outer width is that plus one frame on
    // each side. This exceeds the narrowed screen of 1000, which is why the left edge ends at 0
    // while the top keeps its 100.
    EXPECT_EQ(r.right - r.left, 1024 + 2 * pf::GpuRecordingBackend::kFrame);
    EXPECT_EQ(r.left, 0);  // wider than the screen
    EXPECT_EQ(r.top, 100);
}

TEST_F(GpuDevice, ClampsTheWindowToTheScreen)
{
    // Clamping needs only init, as no device is created in this test.
    ASSERT_EQ(zqGpuInit(7), 0);
    struct Case {
        // On a screen 1920 wide: a window of 2000 cannot fit and goes to 0, a left edge of -5 is
        // raised to 0, and 1900 + 100 = 2000 runs off the right, so the edge moves back to 1920 -
        // 100 = 1820. A window that already fits stays at 300.
        std::int32_t left, width, expected;
    } cases[] = {{100, 2000, 0}, {-5, 100, 0}, {1900, 100, 1820}, {300, 100, 300}};
    for (const Case& c : cases) {
        std::int32_t left = c.left, top = 10;
        zqGpuClampWindowPosition(&left, &top, c.width, 100);
        EXPECT_EQ(left, c.expected) << c.left << " " << c.width;
        EXPECT_EQ(top, 10);
    }
}

TEST_F(GpuDevice, AFailedResetRevertsAndIsTriedAgain)
{
    ASSERT_TRUE(bringUp());
    int pre = 0, post = 0;
    // One function serves both lists, and the user pointer tells it which counter to raise.
    auto countPre = [](void* n) { ++*static_cast<int*>(n); };
    zqGpuAddPreResetCallback(countPre, &pre);
    zqGpuAddPostResetCallback(countPre, &post);

    zqGpuSetBackBufferSize(800, 600);
    backend.script.resetFailures = 4;
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 0u);
    // Four failures exhaust the tries of one apply, so the call gives up here and does not loop
    // until the device accepts.
    EXPECT_EQ(backend.count("Reset"), 4u);
    // The last two tries drop the refresh rate; then the parameters come back.
    EXPECT_EQ(zqGpuDevice().params.backBufferWidth, 640u);
    // The pre-reset callbacks have run but the matching post-reset ones have not, since no reset
    // has succeeded. The layer has to remember this half-finished state for the next attempt.
    EXPECT_EQ(pre, 1);
    EXPECT_EQ(post, 0);

    // The next try succeeds without running the pre-reset callbacks again.
    zqGpuSetBackBufferSize(800, 600);
    // The size is set anew just before this because the failure put the old parameters back. Pre
    // stays at 1 and post reaches 1, so the callbacks balance over the failed and the successful
    // attempt together.
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);
    EXPECT_EQ(pre, 1);
    EXPECT_EQ(post, 1);
    EXPECT_EQ(backend.presentParams().backBufferWidth, 800u);
    EXPECT_EQ(zqGpuBackBufferWidth(), 800u);

    // A lost device cannot be reset until it may be.
    backend.loseDevice();
    EXPECT_FALSE(zqGpuResetDevice(&zqGpuDevice().params));
    backend.allowReset();
    EXPECT_TRUE(zqGpuResetDevice(&zqGpuDevice().params));
    // The refused attempt and the successful one after it add a single pre-reset run between them,
    // from 1 to 2, and a single post-reset run.
    EXPECT_EQ(pre, 2);
    EXPECT_EQ(post, 2);
    // Both counters are locals, so the callbacks must be removed before the test returns.
    // Otherwise a later reset would write through dangling pointers.
    zqGpuRemovePreResetCallback(countPre, &pre);
    zqGpuRemovePostResetCallback(countPre, &post);
}

// ---- render-state block and binding caches ----------------------------------------

TEST_F(GpuDevice, BindingCachesSendOnlyChanges)
{
    ASSERT_TRUE(bringUp());
    // Starts from a known state, so that the first binding below counts as a change.
    zqGpuRestoreDefaultState();
    zqGpuTexture* a = zqGpuCreateTexture(4, 4, 1, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(a, nullptr);
    backend.clearCalls();
    zqGpu::setTexture(0, a);
    zqGpu::setTexture(0, a);
    EXPECT_EQ(backend.count("SetTexture"), 1u);
    // Invalidating has to do two things: unbind on the device and forget the cached handle. If the
    // handle were kept, binding the same texture again would be dropped as unchanged.
    zqGpuInvalidateBindings();
    EXPECT_EQ(backend.count("SetTexture 0 0"), 1u);  // unbound first
    zqGpu::setTexture(0, a);
    // The count is 2 because the binding made before the invalidation is still in the log.
    EXPECT_EQ(backend.count("SetTexture 0 " + std::to_string(a->texture.load())), 2u);

    backend.clearCalls();
    zqGpu::setSamplerState(1, 0, 2);  // clamp
    zqGpu::setSamplerState(1, 0, 2);
    zqGpu::setSamplerState(1, 4, 2);  // linear min filter
    zqGpu::setSamplerState(1, 7, 4);  // anisotropy: every time
    zqGpu::setSamplerState(1, 7, 4);
    zqGpu::setSamplerState(1, 9, 1);  // ignored
    zqGpu::setVertexSamplerState(0, 1, 1);
    // Sampler states and values are translated from the layer's own codes: state 0 with value 2
    // goes out as state 1 with value 3. Vertex sampler 0 goes out as sampler 257, which keeps it
    // apart from the pixel samplers.
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{
                                   "SetSamplerState 1 1 3", "SetSamplerState 1 6 2",
                                   "SetSamplerState 1 10 4", "SetSamplerState 1 10 4",
                                   "SetSamplerState 257 2 2"}));

    backend.clearCalls();
    zqGpu::setStreamSource(0, 5, 0, 32);
    zqGpu::setStreamSource(0, 5, 0, 32);
    // A new offset alone is a change, even with the same buffer and stride, so the cache has to
    // compare all three.
    zqGpu::setStreamSource(0, 5, 64, 32);
    // Unbinding sends a stride of 0 whatever the caller passed, as the log line below shows.
    zqGpu::setStreamSource(0, 0, 0, 32);
    zqGpu::setIndices(9);
    zqGpu::setIndices(9);
    zqGpu::setVertexShader(3);
    zqGpu::setVertexShader(3);
    zqGpu::setPixelShader(4);
    EXPECT_EQ(backend.calls(),
              (std::vector<std::string>{"SetStreamSource 0 5 0 32", "SetStreamSource 0 5 64 32",
                                        "SetStreamSource 0 0 0 0", "SetIndices 9",
                                        "SetVertexShader 3", "SetPixelShader 4"}));
    // Nothing here has bound a vertex declaration, and setting the shaders and streams must not
    // touch its cache entry. It still holds the marker for no known declaration.
    EXPECT_EQ(zqGpuBindings.vertexDecl, kZqGpuInvalidDecl);

    // Destroying a bound texture unbinds it.
    backend.clearCalls();
    // The handle is copied now because the texture object is gone after the release below.
    const pf::GpuHandle h = a->texture.load();
    a->release();
    EXPECT_EQ(backend.count("SetTexture 0 0"), 1u);
    EXPECT_FALSE(backend.isLive(h));
    // The cache must be emptied along with the device slot. A stale handle here could make a later
    // texture with the same handle look already bound.
    EXPECT_EQ(zqGpuBindings.texture[0], pf::kGpuNone);
}

TEST_F(GpuDevice, RenderStateBlockAppliesDirtyGroupsOnce)
{
    ASSERT_TRUE(bringUp());
    backend.clearCalls();
    zqGpuFlushRenderState(&zqGpuRenderState);  // creation left every group dirty
    EXPECT_GT(backend.count("SetRenderState"), 0u);
    backend.clearCalls();
    zqGpuFlushRenderState(&zqGpuRenderState);
    EXPECT_TRUE(backend.calls().empty());

    zqGpuSetBlendOn();
    zqGpuSetBlendMode(13);
    // Setters send nothing themselves; they store the value and mark its group, and the block
    // stays dirty until the next flush.
    EXPECT_TRUE(zqGpuRenderStateDirty(&zqGpuRenderState));
    zqGpuFlushRenderState(&zqGpuRenderState);
    EXPECT_EQ(backend.calls(),
              (std::vector<std::string>{"SetRenderState 27 1", "SetRenderState 19 6",
                                        "SetRenderState 20 5", "SetRenderState 171 2"}));
    backend.clearCalls();
    zqGpuSetBlendCustom(2, 4, 1);
    zqGpuSetCullMode(0);
    zqGpuSetDepthEnable(1);
    zqGpuSetStencilEnable(0);
    zqGpuSetColorWriteMask(7);
    zqGpuSetAlphaTest(1);
    zqGpuSetAlphaFunc(4);
    zqGpuSetAlphaRef(128);
    zqGpuFlushRenderState(&zqGpuRenderState);
    // The flush works in its own group order, not in the order of the setters: the cull mode (22)
    // was set second but follows the colour masks. A dirty group goes out whole, so 27 is sent
    // again although blending was already on. Values are translated as well: alpha function 4
    // becomes 5.
    EXPECT_EQ(backend.calls(),
              (std::vector<std::string>{
                  "SetRenderState 27 1", "SetRenderState 19 5", "SetRenderState 20 2",
                  "SetRenderState 171 3", "SetRenderState 7 1", "SetRenderState 14 255",
                  "SetRenderState 23 4", "SetRenderState 52 0", "SetRenderState 168 7",
                  "SetRenderState 190 0", "SetRenderState 191 15", "SetRenderState 192 15",
                  "SetRenderState 22 1", "SetRenderState 15 1", "SetRenderState 25 5",
                  "SetRenderState 24 128"}));

    // The game draw's frame start: four groups again, then the scissor.
    backend.clearCalls();
    zqGpuMarkRenderStatesChanged();
    zqGpuSetScissor(0, 0, 640, 480);
    zqGpuFlushRenderState(&zqGpuRenderState);
    EXPECT_EQ(backend.count("SetRenderState 15"), 0u);  // alpha test untouched
    EXPECT_EQ(backend.count("SetRenderState 22 1"), 1u);
    EXPECT_EQ(backend.count("SetRenderState 174 1"), 1u);
    // Setting a scissor has two parts on the device, the enable state and the rectangle, and both
    // must arrive.
    EXPECT_EQ(backend.count("SetScissorRect 0 0 640 480"), 1u);
}

TEST_F(GpuDevice, FrameStartRestoresDefaultsAndRebindsAfterAReset)
{
    zqGpuDisplaySettings.renderWidth = 320;
    zqGpuDisplaySettings.renderHeight = 240;
    ASSERT_TRUE(bringUp());
    zqGpuRestoreDefaultState();
    zqGpuTexture* t = zqGpuCreateTexture(8, 8, 1, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(t, nullptr);
    zqGpu::setTexture(2, t);
    zqGpu::setSamplerState(2, 3, 2);
    zqGpu::setStreamSource(1, 5, 0, 16);
    // The target size for the transforms follows the staged render size of 320, not the back
    // buffer width of 640.
    EXPECT_EQ(zqGpuTransforms().targetWidth, 320u);

    zqGpuSetBackBufferSize(800, 600);
    ASSERT_EQ(zqGpuApplyDisplayChanges(), 1u);
    backend.clearCalls();
    // After the reset the same bindings reach the device again.
    zqGpu::setTexture(2, t);
    // A managed texture keeps its handle across a reset, so texture, sampler value and stream all
    // look unchanged here. They reach the device only because the reset emptied the caches;
    // otherwise it would go on with nothing bound.
    zqGpu::setSamplerState(2, 3, 2);
    zqGpu::setStreamSource(1, 5, 0, 16);
    EXPECT_EQ(backend.count("SetTexture 2"), 1u);
    EXPECT_EQ(backend.count("SetSamplerState 2 5 2"), 1u);
    EXPECT_EQ(backend.count("SetStreamSource 1 5 0 16"), 1u);

    // The next frame start unbinds, applies the defaults whole and turns
    // lighting off.
    backend.clearCalls();
    zqGpuRestoreDefaultState();
    EXPECT_EQ(backend.count("SetTexture 2 0"), 1u);
    EXPECT_EQ(backend.count("SetRenderState 137 0"), 1u);
    EXPECT_EQ(backend.count("SetRenderState 22 3"), 1u);
    t->release();
}

// ---- transforms -------------------------------------------------------------------

TEST_F(GpuDevice, ScreenMappingAndProduct)
{
    zqGpuInitTransforms();
    zqGpuSetTargetSize(640, 480);
    zqGpuUpdateScreenMapping();
    // The constant holds a scale in x and y and an offset in z and w: 2 / 640 = 0.003125 and -2 /
    // 480, with offsets -1 and 1. Pixel (0, 0) maps to (-1, 1) and (640, 480) to (1, -1); the y
    // scale is negative because pixel rows grow downwards.
    const zqVec4 c1 = zqGpuTransforms().screenMapping[1];
    EXPECT_FLOAT_EQ(c1.x, 0.003125f);
    EXPECT_FLOAT_EQ(c1.y, -2.0f / 480.0f);
    EXPECT_FLOAT_EQ(0 * c1.x + c1.z, -1.0f);
    EXPECT_FLOAT_EQ(0 * c1.y + c1.w, 1.0f);
    EXPECT_FLOAT_EQ(640 * c1.x + c1.z, 1.0f);
    EXPECT_FLOAT_EQ(480 * c1.y + c1.w, -1.0f);

    zqMatrix world;
    zqMatrixIdentity(&world);
    world.m[3][0] = 5.0f;  // translation in the last row
    zqGpuSetWorld(&world);
    // The product is built on demand. Two reads after one change must cost one build, so the
    // second read takes the cached matrix.
    const std::uint32_t before = zqGpuTransforms().productBuilds;
    const zqMatrix* p = zqGpuGetWorldViewProjection();
    zqGpuGetWorldViewProjection();
    EXPECT_EQ(zqGpuTransforms().productBuilds, before + 1);
    EXPECT_FLOAT_EQ(p->m[0][3], 5.0f);  // transposed
    zqGpuSetView(&world);
    // Setting the view makes the cached product stale. The two translations add up, 5 + 5 = 10,
    // and again appear in the last column because the product is stored transposed; the view
    // itself, read below, is not.
    EXPECT_FLOAT_EQ(zqGpuGetWorldViewProjection()->m[0][3], 10.0f);
    EXPECT_FLOAT_EQ(zqGpuTransformCopyView()->m[3][0], 5.0f);
}

// ---- resources across a reset ----------------------------------------------------

TEST_F(GpuDevice, ResourcesSurviveALostDeviceInOrder)
{
    ASSERT_TRUE(bringUp());
    // A level count of 0 asks for the full chain: 16, 8, 4, 2 and 1 make the 5 levels checked
    // below.
    zqGpuTexture* texture = zqGpuCreateTexture(16, 16, 0, 0, 16, pf::kGpuPoolDefault);
    zqGpuTexture* managed = zqGpuCreateTexture(16, 16, 1, 0, 16, pf::kGpuPoolManaged);
    zqGpuRenderTargetTexture* target = zqGpuCreateRenderTargetTexture(64, 32, 1, 16, 0, 0);
    zqGpuSurface* view = zqGpuCreateLevelView(target, 0, 0);
    zqGpuSurface* depth = zqGpuCreateDepthSurface(64, 32, 6, 0);
    ASSERT_TRUE(texture && managed && target && view && depth);
    EXPECT_EQ(texture->levels, 5);
    zqGpuRenderTargetSet* set = new zqGpuRenderTargetSet;
    set->setColor(0, view);
    set->setDepth(depth);
    set->setClear(1, 0, 0, 1, 1, 0, 0x31);
    zqGpuSetRenderTargets(set);
    EXPECT_EQ(zqGpuTransforms().targetWidth, 64u);

    std::vector<std::string> order;
    // The callbacks are plain function pointers, so the lambdas cannot capture the local vector. A
    // static pointer, aimed at it on each run, gives them access.
    static std::vector<std::string>* gOrder;
    gOrder = &order;
    const zqGpuResetCallback pre = [](void*) { gOrder->push_back("pre"); };
    const zqGpuResetCallback post = [](void*) { gOrder->push_back("post"); };
    zqGpuAddPreResetCallback(pre, nullptr);
    zqGpuAddPostResetCallback(post, nullptr);

    const pf::GpuHandle oldTexture = texture->texture.load();
    const pf::GpuHandle oldManaged = managed->texture.load();
    backend.loseDevice();
    backend.clearCalls();
    // This refused attempt already runs the pre-reset callback. The successful one must not repeat
    // it, which is why the recorded order below holds a single entry of each kind.
    EXPECT_FALSE(zqGpuResetDevice(&zqGpuDevice().params));
    backend.allowReset();
    // The recording device refuses a reset while default-pool resources
    // live: success shows that every one of them was released.
    ASSERT_TRUE(zqGpuResetDevice(&zqGpuDevice().params));
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "post"}));
    zqGpuRemovePreResetCallback(pre, nullptr);
    zqGpuRemovePostResetCallback(post, nullptr);
    EXPECT_EQ(backend.count("ResetRefused"), 0u);
    EXPECT_FALSE(backend.isLive(oldTexture));
    // Managed resources are left alone by a reset, so the handle is the same, whereas the
    // default-pool texture has to be created anew.
    EXPECT_EQ(managed->texture.load(), oldManaged);
    EXPECT_NE(texture->texture.load(), pf::kGpuNone);
    EXPECT_NE(target->texture.load(), pf::kGpuNone);
    EXPECT_NE(view->handle(), pf::kGpuNone);
    EXPECT_NE(depth->handle(), pf::kGpuNone);
    EXPECT_EQ(texture->levels, 5);
    // Render-target textures come back before the surfaces, device textures
    // after both.
    const std::size_t reset = indexOf("Reset");
    // The three resources have different sizes or kinds, so each creation call can be told apart.
    // Searching from the reset onwards leaves out any call made before it.
    const std::size_t targetTexture = indexOf("CreateTexture 0 64x32x1", reset);
    const std::size_t depthSurface = indexOf("CreateDepthStencilSurface", reset);
    const std::size_t plainTexture = indexOf("CreateTexture 0 16x16x1", reset);
    ASSERT_NE(targetTexture, std::string::npos);
    EXPECT_LT(reset, targetTexture);
    EXPECT_LT(targetTexture, depthSurface);
    EXPECT_LT(depthSurface, plainTexture);
    // The scene is open again and the targets bound afresh at the next use.
    EXPECT_EQ(zqGpuDevice().sceneState, pf::kGpuOk);
    // The cached target must be empty after a reset. If it still named a surface, binding that
    // surface again could be skipped and the new device state would lack it.
    EXPECT_EQ(zqGpuBoundTarget(0), nullptr);
    // A null set stands for the default targets, and the transform size follows them back to 640.
    zqGpuSetRenderTargets(nullptr);
    EXPECT_EQ(zqGpuBoundTarget(0), zqGpuDefaultColorSurface());
    EXPECT_EQ(zqGpuTransforms().targetWidth, 640u);

    set->release();
    view->release();
    depth->release();
    target->release();
    texture->release();
    managed->release();
    EXPECT_EQ(zqGpuListedTargetTextures(), 0u);
    // The explicit shutdown lets the live count be checked while the backend still exists.
    // TearDown shuts down again, so a second call must be harmless.
    zqGpuShutdown();
    EXPECT_EQ(backend.liveResources(), 0u);
}

TEST_F(GpuDevice, ReleaseOffTheDeviceThreadWaitsForTheDeviceThread)
{
    ASSERT_TRUE(bringUp());
    zqGpuTexture* texture = zqGpuCreateTexture(8, 8, 1, 0, 16, pf::kGpuPoolDefault);
    ASSERT_NE(texture, nullptr);
    const pf::GpuHandle h = texture->texture.load();
    // The texture is bound so that the later destruction has two device calls to defer, the
    // unbinding and the release itself.
    zqGpu::setTexture(0, texture);
    backend.clearCalls();
    std::thread worker([&] { texture->release(); });
    // Joining before the checks means the worker has finished and the call log is read without a
    // race.
    worker.join();
    EXPECT_TRUE(backend.isLive(h));
    // Dropping the last reference on the worker must not touch the device at all; one queued entry
    // is the only trace it leaves.
    EXPECT_TRUE(backend.calls().empty());
    EXPECT_EQ(zqGpuDeferredCount(), 1u);
    // Run on the thread that created the device, this performs the queued work and empties the
    // queue.
    zqGpuRunDeferredCalls();
    EXPECT_FALSE(backend.isLive(h));
    EXPECT_EQ(backend.count("SetTexture 0 0"), 1u);
    EXPECT_EQ(zqGpuDeferredCount(), 0u);
}

TEST_F(GpuDevice, MultisampleFallsBackForColourCodesOnly)
{
    ASSERT_TRUE(bringUp());
    // With multisampling unavailable, the outcome depends on the format code: codes 2 and 6 yield
    // a resource with 0 samples, while codes 16 and 18 yield null. Callers using the latter have
    // to handle null.
    backend.script.maxMultiSample = 0;
    zqGpuRenderTargetTexture* a = zqGpuCreateRenderTargetTexture(32, 32, 1, 2, 4, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->multiSample, 0u);
    EXPECT_EQ(zqGpuCreateRenderTargetTexture(32, 32, 1, 16, 4, 0), nullptr);
    zqGpuSurface* s = zqGpuCreateDepthSurface(32, 32, 6, 4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->multiSample, 0u);
    EXPECT_EQ(zqGpuCreateColorSurface(32, 32, 18, 4), nullptr);
    // One sample is the same as no multisampling, so it maps to 0; 4 is passed on as it is.
    EXPECT_EQ(zqGpuMultiSampleType(1), 0u);
    EXPECT_EQ(zqGpuMultiSampleType(4), 4u);
    s->release();
    a->release();
}

TEST_F(GpuDevice, ClearMasks)
{
    ASSERT_TRUE(bringUp());
    zqGpuSetRenderTargets(nullptr);
    backend.clearCalls();
    zqGpuClear(1.0f, 0.5f, 0.0f, 1.0f, 1.0f, 0, 0x31);
    // Channels are packed as alpha, red, green, blue, and 0.5 * 255 = 127.5 is cut down to 0x7f.
    // The low four mask bits select colour targets, 0x10 depth and 0x20 stencil, so 0x31 becomes
    // one clear of all three kinds.
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{"Clear 7 0xffff7f00 1 0"}));

    zqGpuSurface* a = zqGpuCreateColorSurface(16, 16, 16, 0);
    zqGpuSurface* b = zqGpuCreateColorSurface(16, 16, 16, 0);
    zqGpuBindTarget(a, 0);
    zqGpuBindTarget(b, 1);
    backend.clearCalls();
    // Out-of-range channels are clamped: 2.0 becomes 0xff and -1.0 becomes 0. Mask 0x13 names
    // targets 0 and 1 plus depth, so each colour target is filled by its own call and the clear
    // that follows handles depth alone.
    zqGpuClear(2.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0, 0x13);
    EXPECT_EQ(backend.calls(),
              (std::vector<std::string>{"ColorFill " + std::to_string(a->handle()) + " 0x00ff0000",
                                        "ColorFill " + std::to_string(b->handle()) + " 0x00ff0000",
                                        "Clear 2 0x00ff0000 1 0"}));
    backend.clearCalls();
    // An empty mask must not turn into a clear call without flags.
    zqGpuClear(0, 0, 0, 0, 1.0f, 0, 0);
    EXPECT_TRUE(backend.calls().empty());
    // The default targets are bound again before the release, so the surfaces are no longer in use
    // when their references are dropped.
    zqGpuSetRenderTargets(nullptr);
    a->release();
    b->release();
}

TEST_F(GpuDevice, RenderTargetSetMasksAndDepthOnlyTargets)
{
    ASSERT_TRUE(bringUp());
    zqGpuSurface* color = zqGpuCreateColorSurface(64, 64, 16, 0);
    zqGpuSurface* depth = zqGpuCreateDepthSurface(32, 48, 6, 0);
    zqGpuRenderTargetSet* set = new zqGpuRenderTargetSet;
    set->setColor(0, color);
    set->setClear(0, 0, 0, 0, 1.0f, 0, 0x3F);
    zqGpuSetRenderTargets(set);
    // The requested mask of 0x3F is cut down to what is attached when the set is bound, so
    // clearing never names a missing surface.
    EXPECT_EQ(set->effectiveMask, 0x01u);  // no depth, only target 0
    EXPECT_EQ(zqGpuCurrentTargetClearFlags(), pf::kGpuClearTarget);

    set->setColor(0, nullptr);
    set->setDepth(depth);
    backend.clearCalls();
    // The set has changed since it was last bound, so it is bound again to recompute its mask and
    // size.
    zqGpuSetRenderTargets(set);
    EXPECT_EQ(set->effectiveMask, 0x30u);
    EXPECT_EQ(set->minWidth, 32u);
    EXPECT_EQ(set->minHeight, 48u);
    // Direct3D 9 needs a colour target in slot 0 even for depth-only drawing, so a 1x1 one is
    // created. Colour writes are turned off, and the minimum size still comes from the depth
    // surface, 32 by 48, not from the tiny target.
    EXPECT_EQ(backend.count("CreateRenderTarget 1x1 21"), 1u);
    EXPECT_EQ(zqGpuRenderState.colorWriteMask[0], 0);
    EXPECT_EQ(zqGpuRenderState.depthEnable, 1);
    EXPECT_EQ(backend.count("Clear 6"), 1u);
    zqGpuSetRenderTargets(nullptr);
    set->release();
    color->release();
    depth->release();
}

TEST_F(GpuDevice, UnbindingAMultisampledViewResolvesOnce)
{
    ASSERT_TRUE(bringUp());
    zqGpuRenderTargetTexture* target = zqGpuCreateRenderTargetTexture(32, 32, 1, 16, 4, 0);
    ASSERT_NE(target, nullptr);
    zqGpuSurface* view = zqGpuCreateLevelView(target, 0, 0);
    // A view of a multisampled target has to be copied into its texture before it can be sampled,
    // and this flag asks for that copy.
    ASSERT_TRUE(view->resolves);
    zqGpuBindTarget(view, 0);
    zqGpuBindTarget(view, 0);
    backend.clearCalls();
    zqGpuSetRenderTargets(nullptr);
    zqGpuSetRenderTargets(nullptr);
    // The copy happens when the view leaves the slot. Binding it twice or unbinding twice must not
    // repeat it, so one StretchRect covers all four calls.
    EXPECT_EQ(backend.count("StretchRect"), 1u);
    view->release();
    target->release();
}

// ---- texture level access ----------------------------------------------------------

TEST_F(GpuDevice, TextureLevels)
{
    ASSERT_TRUE(bringUp());
    zqGpuTexture* t = zqGpuCreateTexture(16, 8, 0, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(t, nullptr);
    // Each level halves the size and stops at 1: 16 >> 3 = 2 and 8 >> 3 = 1. Level 5 would give 0
    // by shifting, so it is raised to 1.
    EXPECT_EQ(t->levelWidth(3), 2u);
    EXPECT_EQ(t->levelHeight(3), 1u);
    EXPECT_EQ(t->levelWidth(5), 1u);
    EXPECT_EQ(t->levelHeight(5), 1u);
    pf::GpuLevelDesc desc;
    ASSERT_EQ(t->levelDesc(1, &desc), 0u);
    EXPECT_EQ(desc.width, 8u);
    // The chain has 5 levels, so level 9 is reported as an error.
    EXPECT_EQ(t->levelDesc(9, &desc), 1u);

    zqGpuTexture* dxt = zqGpuCreateTexture(64, 8, 1, 0, 162, pf::kGpuPoolManaged);
    ASSERT_NE(dxt, nullptr);
    // Compressed formats count in blocks of 4 by 4 pixels: 64 / 4 = 16 blocks of 8 bytes make 128
    // bytes a row, and 8 / 4 = 2 rows of blocks.
    EXPECT_EQ(dxt->levelPitch(0), 128u);
    EXPECT_EQ(dxt->levelRows(0), 2u);

    // A narrower source row: only its bytes are copied into each row.
    zqGpu::setTexture(0, t);
    std::vector<std::uint8_t> source(8 * 24, 0xAB);
    backend.clearCalls();
    t->writeLevel(0, 0, source.data(), 24);
    EXPECT_EQ(backend.count("SetTexture 0 0"), 1u);  // unbound before the lock
    std::vector<std::uint8_t> pixels = backend.pixels(t->texture.load(), 0);
    ASSERT_EQ(pixels.size(), 16u * 4 * 8);
    for (std::uint32_t y = 0; y < 8; ++y) {
        // The source rows hold 24 bytes, the texture rows 16 * 4 = 64. Byte 23 is the last one
        // copied in each row and byte 24 keeps its zero, so the copy must step the two pitches
        // separately.
        EXPECT_EQ(pixels[y * 64 + 23], 0xAB);
        EXPECT_EQ(pixels[y * 64 + 24], 0);
    }

    // Loading converts: R5G6B5 white into A8R8G8B8 level 1.
    std::vector<std::uint8_t> white(16 * 8 * 2, 0xFF);
    // The source is 16 by 8 but level 1 is 8 by 4, so loading scales as well as converts. White
    // stays white under both, which makes each of the 8 * 4 * 4 bytes 0xFF.
    EXPECT_EQ(t->loadLevel(1, 0, white.data(), 16, 8, 26), 0u);
    pixels = backend.pixels(t->texture.load(), 1);
    ASSERT_EQ(pixels.size(), 8u * 4 * 4);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v == 0xFF; }));

    // A non-zero start value shows that a failed lock writes 0 to the pitch and does not leave it
    // untouched.
    std::uint32_t pitch = 7;
    EXPECT_EQ(t->lockLevel(12, &pitch), nullptr);
    EXPECT_EQ(pitch, 0u);

    zqGpuTexture* cube = zqGpuCreateCubeTexture(8, 1, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(cube, nullptr);
    std::vector<std::uint8_t> face(8 * 8 * 4, 0x11);
    // A source pitch of 0 means tightly packed rows, so the stored face equals the source byte for
    // byte.
    cube->writeLevel(0, 5, face.data(), 0);
    EXPECT_EQ(backend.pixels(cube->texture.load(), 0, 5), face);

    zqGpuTexture* volume = zqGpuCreateVolumeTexture(4, 4, 2, 1, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(volume, nullptr);
    std::uint8_t* slice = volume->lockVolumeLevel(0, 1, 0, &pitch);
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(pitch, 16u);
    slice[0] = 9;
    volume->unlockLevel(0);
    // One slice takes 4 * 4 * 4 = 64 bytes, so the first byte of slice 1 is found at offset 64.
    EXPECT_EQ(backend.pixels(volume->texture.load(), 0)[64], 9);

    zqGpuTexture* wrapped = new zqGpuTexture(t->texture.load(), pf::kGpuTexture2D);
    // The wrapper gives up one reference to the handle when it is released. This adds the one it
    // will drop, so that the original texture stays alive.
    backend.addRef(t->texture.load());
    EXPECT_EQ(wrapped->width, 16u);
    EXPECT_EQ(wrapped->format, 16u);
    EXPECT_EQ(wrapped->levels, 5);
    wrapped->release();
    for (zqGpuTexture* x : {t, dxt, cube, volume})
        x->release();
    // Code 12 has no device format, so creation must fail before a texture is made.
    EXPECT_EQ(zqGpuCreateTexture(4, 4, 1, 0, 12, pf::kGpuPoolManaged), nullptr);
}

TEST(zqGpuFormat, TableAndReverseMap)
{
    // Code 0, a gap in the table and a code past its end all give 0, so callers can test for one
    // value.
    EXPECT_EQ(zqGpuFormatToD3D(0), 0u);
    EXPECT_EQ(zqGpuFormatToD3D(12), 0u);
    EXPECT_EQ(zqGpuFormatToD3D(9999), 0u);
    EXPECT_EQ(zqGpuFormatToD3D(6), f::D24S8);
    // The odd code of a pair shares the device format of the even one, so the way back can return
    // only one of them, the even code.
    EXPECT_EQ(zqGpuFormatToD3D(17), f::A8R8G8B8);
    EXPECT_EQ(zqGpuFormatToD3D(165), f::DXT1);
    EXPECT_EQ(zqGpuFormatToD3D(201), f::D32FLockable);
    // Every even code of a pair maps back to itself (but for the formats
    // that several pairs share, and CxV8U8 which has no way back).
    for (zqGpuFormat code = 16; code < 202; code += 2) {
        const std::uint32_t d3d = zqGpuFormatToD3D(code);
        if (d3d == 0 || code == 124 || code == 128 || code == 134 || code == 142 || code == 164 ||
            code == 126 || code == 76)
            continue;
        EXPECT_EQ(zqGpuFormatFromD3D(d3d), code) << code;
    }
    EXPECT_EQ(zqGpuFormatFromD3D(999), 0u);
    EXPECT_EQ(zqGpuFormatRowBytes(162, 64), 128u);
    // Partial blocks are rounded up: 5 pixels need 2 blocks each way, so a row takes 2 * 16 = 32
    // bytes and there are 2 rows.
    EXPECT_EQ(zqGpuFormatRowsBytes(172, 5, 5), 32u * 2);
    EXPECT_EQ(zqGpuFormatXTwin(f::A4R4G4B4), f::X4R4G4B4);
    EXPECT_EQ(zqGpuFormatAlphaTwin(f::X1R5G5B5), f::A1R5G5B5);
}

// ---- the environment's display requests ----------------------------------------

TEST_F(GpuDevice, EnvironmentRequestsReachTheDevice)
{
    zqDisplayDevice& display = zqDisplayDeviceGet();
    // The display object is shared by the whole process and the fixture does not reset it, so the
    // test restores its defaults here and again at the end.
    display.restoreDefaults();
    display.start.backWidth = 800;
    display.start.backHeight = 600;
    display.start.depthFormat = 5;
    display.start.presentInterval = 2;
    // Staging hands the start values to the layer and therefore has to come before the device is
    // created.
    zqDisplayDeviceStageSettings(320, 200);
    ASSERT_TRUE(bringUp());
    zqDisplayDevicePullState();
    EXPECT_TRUE(display.created);
    // The back buffer takes the start size, not the 320 by 200 passed to the staging call.
    EXPECT_EQ(display.backBuffer, (zqDisplaySize2{800, 600}));
    EXPECT_EQ(backend.presentParams().autoDepthStencilFormat, f::D16);
    EXPECT_TRUE(display.supportsFormat(zqDisplayFormat::DepthD16));
    EXPECT_TRUE(display.supportsFormat(zqDisplayFormat::TargetR5G6B5));

    int resets = 0;
    display.addResetCallback([](void* n) { ++*static_cast<int*>(n); }, &resets);
    // Two steps lead to the counter: the layer's post-reset list calls the display object's
    // handler, which then runs the display's own callbacks.
    zqGpuAddPostResetCallback(&zqDisplayDeviceOnReset, nullptr);
    display.requestSize(1024, 768);
    // The requested size stays in the display object until it is pushed, and the push only marks
    // the change; the apply below performs the reset.
    zqDisplayDevicePushChanges();
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);
    // No pull is made after the apply, so the reset handler itself must have refreshed the size.
    EXPECT_EQ(display.backBuffer, (zqDisplaySize2{1024, 768}));
    EXPECT_EQ(zqGpuRenderWidth(), 1024u);
    EXPECT_EQ(resets, 1);

    backend.loseDevice();
    zqDisplayDevicePullState();
    EXPECT_NE(display.testCooperativeLevel(), 0);
    zqGpuRemovePostResetCallback(&zqDisplayDeviceOnReset, nullptr);
    display.restoreDefaults();
}

TEST_F(GpuDevice, SettersMarkOnlyRealChanges)
{
    // Starting from sync mode 1, no fixed rate (-1) and 60 Hz.
    struct Case {
        const char* what;
        void (*change)();
        // The exact set of change bits is expected, so a setter that marks an unrelated change
        // fails as well as one that marks nothing.
        std::uint32_t bits;
    } cases[] = {
        {"same sync mode", [] { zqGpuSetSyncMode(1); }, 0},
        {"sync mode", [] { zqGpuSetSyncMode(2); }, kZqGpuChangeInterval},
        {"first frame rate", [] { zqGpuSetFrameRate(30.0f); }, kZqGpuChangeInterval},
        {"same refresh", [] { zqGpuSetRefreshRate60(); }, 0},
        {"render size", [] { zqGpuSetRenderSize(800, 600); }, kZqGpuChangeRenderSize},
        {"back buffer", [] { zqGpuSetBackBufferSize(800, 600); }, kZqGpuChangeBackBufferSize},
    };
    for (const Case& c : cases) {
        // Starting each row from a clean record keeps the bits of one setter from showing up in
        // the next row.
        zqGpuResetRecordForTests();
        zqGpuDevice().syncMode = 1;
        zqGpuDevice().frameRate = -1.0f;
        c.change();
        EXPECT_EQ(zqGpuDevice().changeBits, c.bits) << c.what;
    }
    // Between two non-zero rates nothing is to be recomputed; to or from 0 it is.
    zqGpuResetRecordForTests();
    zqGpuDevice().frameRate = 30.0f;
    zqGpuSetFrameRate(60.0f);
    // Any fixed non-zero rate leads to the same present interval, so going from 30 to 60 needs no
    // reset. Rate 0 selects a different one and has to be marked.
    EXPECT_EQ(zqGpuDevice().changeBits, 0u);
    zqGpuSetFrameRate(0.0f);
    EXPECT_EQ(zqGpuDevice().changeBits, kZqGpuChangeInterval);
    // A sync mode change with a fixed non-zero rate leaves the interval.
    zqGpuDevice().changeBits = 0;
    zqGpuDevice().frameRate = 30.0f;
    zqGpuSetSyncMode(4);
    // A fixed non-zero rate overrides the sync mode when the interval is chosen, so this change
    // would have no effect on the device.
    EXPECT_EQ(zqGpuDevice().changeBits, 0u);
    // Without a change of size nothing is marked.
    zqGpuDevice().renderWidth = 640;
    zqGpuDevice().renderHeight = 480;
    zqGpuSetRenderSize(640, 480);
    EXPECT_EQ(zqGpuDevice().changeBits, 0u);
}

TEST_F(GpuDevice, FullScreenIntervalsBySyncMode)
{
    ASSERT_TRUE(bringUp());
    // The request alone is enough here: the parameters are filled from the requested mode, so the
    // loop can check them without a reset.
    zqGpuRequestFullScreen();
    struct Case {
        std::uint32_t sync;
        float rate;
        // With no fixed rate (-1), modes 1 to 4 give intervals one to four, and 0 and 6 present at
        // once. A rate of 30 forces immediate presentation even in mode 2, while a rate of 0 gives
        // interval one.
        std::uint32_t interval;
    } cases[] = {{1, -1.0f, pf::kGpuIntervalOne},       {2, -1.0f, pf::kGpuIntervalTwo},
                 {3, -1.0f, pf::kGpuIntervalThree},     {4, -1.0f, pf::kGpuIntervalFour},
                 {6, -1.0f, pf::kGpuIntervalImmediate}, {0, -1.0f, pf::kGpuIntervalImmediate},
                 {2, 30.0f, pf::kGpuIntervalImmediate}, {2, 0.0f, pf::kGpuIntervalOne}};
    for (const Case& c : cases) {
        zqGpuDevice().syncMode = c.sync;
        zqGpuDevice().frameRate = c.rate;
        zqGpuFillPresentParameters();
        EXPECT_EQ(zqGpuDevice().params.presentationInterval, c.interval) << c.sync << " " << c.rate;
        EXPECT_EQ(zqGpuDevice().params.windowed, 0u);
    }
    zqGpuRequestWindowed();
    zqGpuDevice().syncMode = 0;
    zqGpuDevice().frameRate = -1.0f;
    zqGpuFillPresentParameters();
    // In a window, sync mode 0 still waits for one blank, unlike in full screen. Only a refresh
    // rate of 0 makes the window present immediately.
    EXPECT_EQ(zqGpuDevice().params.presentationInterval, pf::kGpuIntervalOne);
    zqGpuDevice().refreshRate = 0;
    zqGpuFillPresentParameters();
    EXPECT_EQ(zqGpuDevice().params.presentationInterval, pf::kGpuIntervalImmediate);
}

TEST_F(GpuDevice, AFailedSwitchKeepsTheWindow)
{
    ASSERT_TRUE(bringUp());
    zqGpuRequestFullScreen();
    // Four failures use up all the tries of a single apply, so the switch has to be undone after
    // the window was already prepared for it.
    backend.script.resetFailures = 4;
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 0u);
    // The device stays windowed, and so do the flags that say so.
    EXPECT_FALSE(zqGpuIsFullScreen());
    EXPECT_EQ(zqGpuFullScreenState.requested.load(), 0);
    EXPECT_EQ(zqGpuDevice().params.windowed, 1u);
    // The raised process priority has to be taken back on failure, exactly once, along with the
    // window style and the topmost state.
    EXPECT_EQ(backend.count("SetProcessPriority normal"), 1u);
    EXPECT_EQ(backend.windowPlacement().style, pf::GpuRecordingBackend::kStyleOverlapped);
    EXPECT_FALSE(backend.windowTopMost());
    // Then it works.
    zqGpuRequestFullScreen();
    // The scripted failures are used up by now, so success depends on the first attempt having
    // left no half-switched state behind.
    EXPECT_EQ(zqGpuApplyDisplayChanges(), 1u);
    EXPECT_TRUE(zqGpuIsFullScreen());
}

TEST(zqGpuContextHolder, KeepsOneReference)
{
    zqRefObject* context = new zqRefObject;
    zqGpuContextHolder* holder = new zqGpuContextHolder(context);
    // A new object starts with one reference and the holder adds its own, giving 2. Releasing the
    // holder returns just that one, so the creator still has to release the context.
    EXPECT_EQ(context->refCount.load(), 2);
    EXPECT_EQ(holder->context(), context);
    holder->release();
    EXPECT_EQ(context->refCount.load(), 1);
    context->release();
}

TEST_F(GpuDevice, OversizedTexturesAreFittedAndTargetsReadBack)
{
    ASSERT_TRUE(bringUp());
    // The layer works from its own copy of the capabilities, taken earlier, so the limit is
    // changed both there and in the backend's script.
    zqGpuDevice().caps.maxTextureWidth = 64;
    backend.script.caps.maxTextureWidth = 64;
    zqGpuTexture* wide = zqGpuCreateTexture(128, 16, 1, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 64u);  // callers read the size made
    // Only the side over the limit is reduced: 128 becomes 64 while the height stays 16, so the
    // proportions are not kept.
    EXPECT_EQ(wide->height, 16u);
    wide->release();

    zqGpuRenderTargetTexture* target = zqGpuCreateRenderTargetTexture(4, 2, 1, 16, 0, 0);
    ASSERT_NE(target, nullptr);
    zqGpuSurface* view = zqGpuCreateLevelView(target, 0, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->resolves);
    backend.colorFill(view->handle(), 0x80402010);
    std::uint32_t pitch = 0;
    const std::uint8_t* bits = target->lockReadback(&pitch);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(pitch, 16u);
    // The fill colour is alpha, red, green, blue from the top byte down, stored low byte first:
    // 0x80402010 reads back as blue 0x10 at byte 0 and alpha 0x80 at byte 3. The pitch is 4 pixels
    // * 4 bytes = 16.
    EXPECT_EQ(bits[0], 0x10);
    EXPECT_EQ(bits[3], 0x80);
    target->unlockReadback();
    // Reading back goes through a copy surface that lives only between lock and unlock, so the
    // pointer must not be used after the unlock.
    EXPECT_EQ(target->copySurface, pf::kGpuNone);
    view->release();
    target->release();
}
