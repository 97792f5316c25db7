// The recording graphics backend: its call log, scripted failures, the lost
// device, and the strict reset that catches default-pool resources left
// alive.
#include <gtest/gtest.h>

#include "platform/pfGpuRecording.h"

namespace f = pf::gpufmt;

namespace {

// Every test starts from these parameters and keeps its own local copy, because createDevice and
// reset take them by pointer and the resets pass the same object again.
pf::GpuPresentParams windowedParams()
{
    pf::GpuPresentParams p;
    p.backBufferWidth = 320;
    p.backBufferHeight = 200;
    p.backBufferFormat = f::X8R8G8B8;
    p.windowed = 1;
    p.enableAutoDepthStencil = 1;
    p.autoDepthStencilFormat = f::D24S8;
    return p;
}

}  // namespace

TEST(pfGpuRecordingBackend, LogsCallsAndScriptsFailures)
{
    pf::GpuRecordingBackend b;
    pf::GpuPresentParams p = windowedParams();
    // The failure count is used up by calls: the first createDevice fails, and the second succeeds
    // with the same arguments. The failed one is logged as well, hence the count of 2.
    b.script.createFailures = 1;
    EXPECT_NE(b.createDevice(1, 0, 0x80, &p), pf::kGpuOk);
    ASSERT_EQ(b.createDevice(1, 0, 0x80, &p), pf::kGpuOk);
    EXPECT_EQ(b.count("CreateDevice"), 2u);
    // Without this the two CreateDevice entries would stand first in the log, and the exact
    // comparison below would fail.
    b.clearCalls();
    b.setRenderState(27, 1);
    b.setTexture(3, 0);
    b.clear(3, 0xff00ff00, 1.0f, 0);
    // An entry is the call's name and its arguments, separated by spaces: the colour in hex, the
    // others in decimal, with 1.0f written as "1". Comparing the whole vector also fixes the order
    // and rules out extra entries.
    EXPECT_EQ(b.calls(), (std::vector<std::string>{"SetRenderState 27 1", "SetTexture 3 0",
                                                   "Clear 3 0xff00ff00 1 0"}));
    EXPECT_EQ(b.count("SetRenderState"), 1u);
    EXPECT_EQ(b.count("SetRenderStat"), 0u);  // whole words only

    // Display modes by format.
    EXPECT_EQ(b.getAdapterModeCount(f::X8R8G8B8), 5u);
    EXPECT_EQ(b.getAdapterModeCount(f::A8R8G8B8), 0u);
    pf::GpuDisplayMode mode;
    // Mode indices start at 0, so with five modes 4 is the last valid index and 5 is refused.
    ASSERT_EQ(b.enumAdapterModes(f::X8R8G8B8, 2, &mode), pf::kGpuOk);
    EXPECT_EQ(mode.width, 1024u);
    EXPECT_NE(b.enumAdapterModes(f::X8R8G8B8, 5, &mode), pf::kGpuOk);
    pf::GpuCaps caps;
    b.script.halReadable = false;
    EXPECT_NE(b.getDeviceCaps(pf::kGpuDeviceHal, &caps), pf::kGpuOk);
    EXPECT_EQ(b.getDeviceCaps(pf::kGpuDeviceRef, &caps), pf::kGpuOk);
    EXPECT_EQ(caps.deviceType, pf::kGpuDeviceRef);
}

TEST(pfGpuRecordingBackend, LostDeviceAndStrictReset)
{
    pf::GpuRecordingBackend b;
    pf::GpuPresentParams p = windowedParams();
    ASSERT_EQ(b.createDevice(1, 0, 0, &p), pf::kGpuOk);
    // getRenderTarget hands out a reference that has to be released. Holding it here makes the
    // back buffer block the reset further down.
    const pf::GpuHandle back = b.getRenderTarget(0);
    ASSERT_NE(back, pf::kGpuNone);
    // The last argument is the pool. This texture counts as a default-pool resource, while the
    // managed one below does not and survives the reset.
    const pf::GpuHandle tex = b.createTexture(pf::kGpuTexture2D, 8, 8, 1, 1, 0, f::A8R8G8B8, 0);
    const pf::GpuHandle managed =
        b.createTexture(pf::kGpuTexture2D, 8, 8, 1, 1, 0, f::A8R8G8B8, pf::kGpuPoolManaged);
    ASSERT_NE(tex, pf::kGpuNone);

    b.loseDevice();
    EXPECT_EQ(b.testCooperativeLevel(), pf::kGpuErrDeviceLost);
    EXPECT_EQ(b.present(), pf::kGpuErrDeviceLost);
    // While the device is lost, this is the answer even though resources are still held; the check
    // for leftovers shows only after allowReset.
    EXPECT_EQ(b.reset(&p), pf::kGpuErrDeviceLost);
    b.allowReset();
    EXPECT_EQ(b.testCooperativeLevel(), pf::kGpuErrDeviceNotReset);
    // The back buffer reference and the default-pool texture are still held.
    EXPECT_EQ(b.liveDefaultPoolResources(), 2u);
    EXPECT_EQ(b.reset(&p), pf::kGpuErrInvalidCall);
    b.release(back);
    b.release(tex);
    EXPECT_EQ(b.reset(&p), pf::kGpuOk);
    EXPECT_EQ(b.testCooperativeLevel(), pf::kGpuOk);
    EXPECT_TRUE(b.isLive(managed));
    // One scripted failure makes a single reset fail although nothing blocks it; the next one goes
    // through.
    b.script.resetFailures = 1;
    EXPECT_NE(b.reset(&p), pf::kGpuOk);
    EXPECT_EQ(b.reset(&p), pf::kGpuOk);
    b.release(managed);
    b.releaseDevice();
    EXPECT_EQ(b.liveResources(), 0u);
}

TEST(pfGpuRecordingBackend, LocksLevelsAndConverts)
{
    pf::GpuRecordingBackend b;
    pf::GpuPresentParams p = windowedParams();
    ASSERT_EQ(b.createDevice(1, 0, 0, &p), pf::kGpuOk);
    // Asking for 0 levels gives the full chain: 8x4, 4x2, 2x1 and 1x1, so four.
    const pf::GpuHandle tex = b.createTexture(pf::kGpuTexture2D, 8, 4, 1, 0, 0, f::R5G6B5, 1);
    EXPECT_EQ(b.levelCount(tex), 4u);
    pf::GpuLocked locked;
    ASSERT_EQ(b.lock(tex, 1, 0, 0, &locked), pf::kGpuOk);
    // Level 1 is 4 pixels wide at 2 bytes a pixel, which gives a pitch of 8.
    EXPECT_EQ(locked.pitch, 8u);
    EXPECT_NE(b.lock(tex, 1, 0, 0, &locked), pf::kGpuOk);  // locked already
    EXPECT_EQ(b.unlock(tex, 1, 0), pf::kGpuOk);
    EXPECT_NE(b.unlock(tex, 1, 0), pf::kGpuOk);

    const pf::GpuHandle level = b.getSurfaceLevel(tex, 0, 0);
    const std::uint8_t red[4] = {0, 0, 0xFF, 0xFF};  // A8R8G8B8 bytes: b, g, r, a
    std::vector<std::uint8_t> source;
    for (int i = 0; i < 32; ++i)
        source.insert(source.end(), red, red + 4);
    // The source pitch is 8 pixels of 4 bytes, 32, and the rectangle covers the whole 8x4 level.
    ASSERT_EQ(b.loadSurfaceFromMemory(level, source.data(), f::A8R8G8B8, 32, {0, 0, 8, 4}),
              pf::kGpuOk);
    const std::vector<std::uint8_t> pixels = b.pixels(tex, 0);
    ASSERT_EQ(pixels.size(), 64u);
    // Full red in R5G6B5 is 0xF800, stored low byte first as 00 F8. The 64 bytes are 8 * 4 pixels
    // of 2 bytes.
    EXPECT_EQ(pixels[0], 0x00);
    EXPECT_EQ(pixels[1], 0xF8);
    EXPECT_EQ(b.colorFill(level, 0xFF0000FF), pf::kGpuOk);
    // Blue becomes 0x001F, so its low byte is 0x1F. The fill went through the surface handle and
    // is read through the texture, so both share the same memory.
    EXPECT_EQ(b.pixels(tex, 0)[0], 0x1F);
    b.release(tex);
    EXPECT_TRUE(b.isLive(tex));  // the level surface holds its texture
    b.release(level);
    EXPECT_FALSE(b.isLive(tex));
    EXPECT_EQ(b.createTexture(pf::kGpuTexture2D, 8, 8, 1, 1, 0, 12345, 1), pf::kGpuNone);
}

TEST(pfGpuRecordingBackend, OcclusionQueriesKeepTheDeviceRules)
{
    pf::GpuRecordingBackend b;
    pf::GpuPresentParams p = windowedParams();
    EXPECT_EQ(b.createQuery(pf::kGpuQueryOcclusion), pf::kGpuNone);  // no device yet
    ASSERT_EQ(b.createDevice(1, 0, 0, &p), pf::kGpuOk);
    EXPECT_EQ(b.createQuery(8), pf::kGpuNone);
    const pf::GpuHandle q = b.createQuery(pf::kGpuQueryOcclusion), r = b.createQuery(pf::kGpuQueryOcclusion);
    ASSERT_TRUE(q && r);
    // A marker value: the pending read below must leave it at 5.
    std::uint32_t pixels = 5;
    EXPECT_EQ(b.getQueryData(q, &pixels, 0), pf::kGpuErrInvalidCall);  // never ended
    EXPECT_EQ(b.issueQuery(q, pf::kGpuIssueEnd), pf::kGpuErrInvalidCall);
    // The count is the one scripted at the end, after the "not yet" reads.
    b.script.queryPixels = 64;
    // One read answers kGpuFalse before the result is handed over.
    b.script.queryPendingReads = 1;
    ASSERT_EQ(b.issueQuery(q, pf::kGpuIssueBegin), pf::kGpuOk);
    // Only one occlusion query can be open at a time, so r is refused while q is between its begin
    // and its end.
    EXPECT_EQ(b.issueQuery(r, pf::kGpuIssueBegin), pf::kGpuErrInvalidCall);
    ASSERT_EQ(b.issueQuery(q, pf::kGpuIssueEnd), pf::kGpuOk);
    // Changed after the end to show that the count was taken at the end: the read gives 64, not 3.
    b.script.queryPixels = 3;
    EXPECT_EQ(b.getQueryData(q, &pixels, pf::kGpuGetDataFlush), pf::kGpuFalse);
    EXPECT_EQ(pixels, 5u);
    EXPECT_EQ(b.getQueryData(q, &pixels, pf::kGpuGetDataFlush), pf::kGpuOk);
    EXPECT_EQ(pixels, 64u);
    // Queries are default-pool: no reset while one lives.
    EXPECT_NE(b.reset(&p), pf::kGpuOk);
    b.release(q);
    b.release(r);
    EXPECT_EQ(b.count("ReleaseQuery"), 2u);
    EXPECT_EQ(b.reset(&p), pf::kGpuOk);
    b.script.queriesAvailable = false;
    EXPECT_EQ(b.createQuery(pf::kGpuQueryOcclusion), pf::kGpuNone);
}
