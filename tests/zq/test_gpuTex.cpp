// Textures and the texture job queue on the recording backend: image
// records and DDS files made by the writers load through the jobs into
// device textures whose pixels the backend holds; reduction, mip chains,
// compression, publishing, release and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "platform/pfOs.h"
#include "tools/lib/klvDdsWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqDds.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuResource.h"
#include "zq/zqTexKey.h"

namespace {

// A plain global because captureLog is handed over as a bare function and its signature carries no
// pointer back to the test. It keeps a copy of each line, so the text outlives the call.
std::vector<std::string> gLog;
void captureLog(const char* line) { gLog.emplace_back(line); }

// Gives each test its own backend, device and empty log, and puts the module globals back to known
// values. A test that changes gpuTexReductionLevel or gpuTexDeferredLoad therefore need not
// restore them.
class GpuTex : public ::testing::Test {
protected:
    // The backend has to be installed before zqGpuInit and zqGpuCreateDevice so that the device is
    // made on it. An ASSERT that fails here keeps the test body from running.
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        zqGpuDevice().autoDepth = true;
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        // Set these before any gpuTex exists: a new texture takes its params.deferred from
        // gpuTexDeferredLoad.
        gpuTexReductionLevel = 0;
        gpuTexDeferredLoad = 0;
        gLog.clear();
        savedLog_ = gpuTexLog;
        gpuTexLog = &captureLog;
    }
    // Runs setup backwards: the job lists are drained while queue and device still exist, then the
    // queue goes, then the device, and last the backend pointer, which must not outlive the member
    // it points to.
    void TearDown() override
    {
        // Nothing may be left in the lists for the next test.
        for (int i = 0; i < 8 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
            gpuTexJobPump();
        // The loop above stops after 8 pumps, so a job that never finishes shows up as a failure
        // here instead of hanging the run.
        EXPECT_EQ(gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2), 0u);
        gpuTexJobQueueDestroy();
        gpuTexLog = savedLog_;
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }

    // Device pixels of a level as A8R8G8B8 values.
    std::vector<std::uint32_t> devicePixels(const gpuTex* t, std::uint32_t level = 0,
                                            std::uint32_t face = 0)
    {
        // Takes four bytes per pixel for granted, so use it on 32-bit textures only. Compressed
        // levels are compared through deviceBytes.
        const std::vector<std::uint8_t> bytes =
            backend.pixels(zqGpuTextureHandle(t->deviceTexture), level, face);
        std::vector<std::uint32_t> out(bytes.size() / 4);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = zqLoadArgb(bytes.data() + 4 * i);
        return out;
    }
    std::vector<std::uint8_t> deviceBytes(const gpuTex* t, std::uint32_t level = 0,
                                          std::uint32_t face = 0)
    {
        return backend.pixels(zqGpuTextureHandle(t->deviceTexture), level, face);
    }

    // The platform layer gets only the address of this member, hence the reset to nullptr in
    // TearDown before the fixture is destroyed.
    pf::GpuRecordingBackend backend;
    gpuTexLogFn savedLog_ = nullptr;
};

// Repeatable test bytes. The seed shifts the whole sequence, so pattern(2, 1) gives 11, 48 and
// seed 2 gives 22, 59. Without the i >> 3 term the bytes would repeat every 256; with it, bytes
// 256 apart differ by 32, so data copied from a wrong offset is noticed.
std::vector<std::uint8_t> pattern(std::size_t n, std::uint32_t seed)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>((i * 37 + seed * 11 + (i >> 3)) & 0xFF);
    return v;
}

// Channels are not masked, so each must be 0 to 255; a larger value would spill into the channel
// above it.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// Gives null when the record is refused. Callers often pass a temporary record that is gone before
// the load job runs, so these tests depend on the texture holding its own bytes.
gpuTex* fromRecord(const std::vector<std::uint8_t>& rec, std::int32_t owner = 0)
{
    return gpuTex::gpuTexFromImage(rec.data(), rec.size(), owner);
}

}  // namespace

TEST(gpuTexPixels, ConversionOfEachFormat)
{
    std::uint8_t out[8];
    // Little-endian 1-5-5-5 pixels. Bit 15 alone gives opaque black. In 0x7FFF each channel is 31,
    // which becomes 31 * 8 = 248 and not 255, because the low three bits stay zero.
    const std::uint8_t w16[4] = {0x00, 0x80, 0xFF, 0x7F};  // 0x8000, 0x7FFF
    gpuTexConvertPixels(out, 1, kGpuTex16, w16, nullptr, 2);
    EXPECT_EQ(zqLoadArgb(out), argb(255, 0, 0, 0));
    EXPECT_EQ(zqLoadArgb(out + 4), argb(0, 248, 248, 248));
    // 0x0421 sets the lowest bit of each 5-bit field (bits 0, 5 and 10), so each channel becomes 1
    // * 8 = 8 and alpha stays 0.
    const std::uint8_t x16[2] = {0x21, 0x04};  // r 1, g 1, b 1
    gpuTexConvertPixels(out, 1, kGpuTex16, x16, nullptr, 1);
    EXPECT_EQ(zqLoadArgb(out), argb(0, 8, 8, 8));
    // Source bytes are in the order red, green, blue. With no alpha in the source, the result is
    // opaque.
    const std::uint8_t p24[3] = {10, 20, 30};
    gpuTexConvertPixels(out, 1, kGpuTex24, p24, nullptr, 1);
    EXPECT_EQ(zqLoadArgb(out), argb(255, 10, 20, 30));
    const std::uint8_t p32[4] = {10, 20, 30, 40};
    gpuTexConvertPixels(out, 1, kGpuTex32, p32, nullptr, 1);
    EXPECT_EQ(zqLoadArgb(out), argb(40, 10, 20, 30));
    // Palette entries are four bytes in the order red, green, blue, alpha, so index 7 starts at
    // byte 28.
    std::uint8_t palette[1024] = {};
    palette[4 * 7 + 0] = 1;
    palette[4 * 7 + 1] = 2;
    palette[4 * 7 + 2] = 3;
    palette[4 * 7 + 3] = 4;
    const std::uint8_t idx = 7;
    gpuTexConvertPixels(out, 1, kGpuTexPaletted, &idx, palette, 1);
    EXPECT_EQ(zqLoadArgb(out), argb(4, 1, 2, 3));
    EXPECT_EQ(gpuTexFormatOfDepth(24), kGpuTex24);
    EXPECT_EQ(gpuTexFormatOfDepth(4), kGpuTexPaletted);
    // With 0 as the texture's own value the global level decides, and a level out of range (7)
    // means no reduction.
    gpuTexReductionLevel = 2;
    EXPECT_EQ(gpuTexReductionOf(0), 2);
    gpuTexReductionLevel = 7;
    EXPECT_EQ(gpuTexReductionOf(0), 0);
    // A texture's own non-zero value is one higher than the reduction it gives: 3 gives 2, while 9
    // is out of range and gives 0. The global also has to end at 0 here, since this test has no
    // fixture to reset it.
    gpuTexReductionLevel = 0;
    EXPECT_EQ(gpuTexReductionOf(3), 2);
    EXPECT_EQ(gpuTexReductionOf(9), 0);
    // The chain stops before a 1 x 1 level: 8 x 8, 4 x 4 and 2 x 2 make three levels with 84
    // pixels. A 1 x 1 image still counts as one level but adds no chain pixels.
    EXPECT_EQ(gpuTexChainLevels(8, 8, 12), 3u);
    EXPECT_EQ(gpuTexChainLevels(1, 1, 12), 1u);
    EXPECT_EQ(gpuTexChainPixels(8, 8, 12), 64u + 16u + 4u);
    EXPECT_EQ(gpuTexChainPixels(1, 1, 12), 0u);
}

TEST(gpuTexPixels, OwnMemoryAndRecordLayouts)
{
    gpuTex pal(kGpuTexPaletted, 2, 2, 9);
    // 1024 bytes of palette followed by 2 * 2 one-byte indices. Palette and pixels share one
    // block, so neither pointer can be freed by itself.
    EXPECT_EQ(pal.blockSize, 1028u);
    EXPECT_EQ(pal.palette, pal.block);
    EXPECT_EQ(pal.pixels, pal.block + 1024);
    EXPECT_EQ(pal.params.ownerValue, 9);
    // Defaults that the later tests build on: one level, and compression 3, which leaves the
    // pixels uncompressed. Values 0 to 2 pick a DXT format, see DeviceMipChainAndCompression.
    EXPECT_EQ(pal.params.singleLevel, 1);
    EXPECT_EQ(pal.params.compression, 3);
    gpuTex rgb(kGpuTex24, 3, 2, 0);
    // Rows are packed without padding: 3 * 2 pixels of 3 bytes make 18.
    EXPECT_EQ(rgb.blockSize, 18u);
    EXPECT_EQ(rgb.palette, nullptr);

    // A record without pixel offset keeps its pixels zero.
    auto rec = klvtools::writeImageRecord(5, 32, 2, 1, {}, pattern(8, 1));
    rec[14] = rec[15] = 0;
    gpuTex* t = fromRecord(rec);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, 2);
    EXPECT_EQ(t->id, 5);
    EXPECT_EQ(t->pixels[0], 0);
    delete t;

    // Offsets or sizes beyond the record give no texture.
    auto bad = klvtools::writeImageRecord(6, 24, 4, 4, {}, pattern(48, 2));
    // The 4 x 4 pixels at 24 bits need 48 bytes; with one byte cut off, the last pixel reaches
    // past the record.
    bad.resize(bad.size() - 1);
    EXPECT_EQ(fromRecord(bad), nullptr);
    auto badPal = klvtools::writeImageRecord(6, 8, 2, 2, pattern(1024, 3), pattern(4, 3));
    // Bytes 12 and 13 now read 0xFFF0, an offset of 65520, while the record carries only 1028
    // bytes of palette and pixels after its header.
    badPal[12] = 0xF0;
    badPal[13] = 0xFF;
    EXPECT_EQ(fromRecord(badPal), nullptr);
    auto dds = klvtools::writeImageRecordDds(8, std::vector<std::uint8_t>(200, 0));
    dds[8] = 0xFF;  // larger than the record
    EXPECT_EQ(fromRecord(dds), nullptr);
    // This record loaded above, so the refusal comes from the stated length alone: 10 bytes end
    // before the offset field at bytes 14 and 15.
    EXPECT_EQ(gpuTex::gpuTexFromImage(rec.data(), 10, 0), nullptr);
    auto unknownKind = rec;
    // Only byte 6 differs from a record that loads, so this value alone causes the refusal.
    unknownKind[6] = 9;
    EXPECT_EQ(fromRecord(unknownKind), nullptr);
}

// Takes each bit depth through the whole path: record, update, upload request, one pump, device
// pixels, registry entry and release.
TEST_F(GpuTex, RecordsOfEveryFormatLoadAndPublish)
{
    std::vector<std::uint8_t> palette = pattern(1024, 4);
    struct Case {
        std::uint8_t bits;
        std::vector<std::uint8_t> pal;
    } cases[] = {{8, palette}, {16, {}}, {24, {}}, {32, {}}};
    std::uint16_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.bits));
        // Odd sides make wrong row strides visible: a 24-bit row is 15 bytes, which would not
        // match if rows were padded to 4.
        const std::uint16_t w = 5, h = 3;
        const std::vector<std::uint8_t> px = pattern(std::size_t(w) * h * (c.bits / 8), c.bits);
        gpuTex* t = fromRecord(klvtools::writeImageRecord(id, c.bits, w, h, c.pal, px));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind, c.pal.empty() ? 2 : 3);
        // Raw kinds other than 3 are not loaded: give the 16/24/32-bit ones
        // their own memory as an owner does.
        t->kind = kGpuTexKindOwn;
        t->update();
        EXPECT_EQ(t->loadState.load(), kGpuTexLoadQueued);
        t->requestUpload();
        gpuTexJobPump();
        EXPECT_EQ(t->loadState.load(), kGpuTexLoadDone);
        EXPECT_EQ(t->pendingJobs.load(), 0);
        ASSERT_NE(t->deviceTexture, nullptr);
        EXPECT_EQ(t->deviceTexture->format, 16u);
        // The expected bytes come from the same converter the tests above check against literal
        // values, so this compares the loading path and not the conversion itself.
        std::vector<std::uint8_t> expect(std::size_t(w) * h * 4);
        gpuTexConvertPixels(expect.data(), h, gpuTexFormatOfDepth(c.bits), px.data(),
                            palette.data(), w);
        EXPECT_EQ(deviceBytes(t), expect);
        // Published under {0, 0, id, 0}.
        EXPECT_EQ(zqTextureRegistryGet()->find(zqTextureKeyNumeric(id)), t->deviceTexture);
        // The pump that follows works off the release list, so the registry is asked only
        // afterwards. From here on t must not be used.
        t->release();
        gpuTexJobPump();
        EXPECT_EQ(zqTextureRegistryGet()->find(zqTextureKeyNumeric(id)), nullptr);
        // A new number per case keeps a lookup from finding the texture of an earlier case.
        ++id;
    }
}

TEST_F(GpuTex, ReductionHalvesBeforeTheDeviceTextureIsMade)
{
    gpuTex t(kGpuTex32, 4, 2, 0);
    // Component k of pixel i is i * 10 + k, so each average below can be worked out by hand and
    // tells which pixels and channel went into it.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k)
            t.pixels[4 * i + k] = static_cast<std::uint8_t>(i * 10 + k);
    t.params.reduction = 2;  // half
    t.params.altFormat = 1;
    t.update();
    gpuTexJobPump();
    ASSERT_NE(t.deviceTexture, nullptr);
    EXPECT_EQ(t.deviceTexture->width, 2u);
    EXPECT_EQ(t.deviceTexture->height, 1u);
    EXPECT_EQ(t.deviceTexture->format, 17u);
    // Pixel 0 averages pixels 0, 1, 4, 5 of the source: R (0+10+40+50+2)/4.
    const auto px = devicePixels(&t);
    ASSERT_EQ(px.size(), 2u);
    // The added 2 rounds to nearest: red is 102 / 4 = 25 and alpha is 114 / 4 = 28.
    EXPECT_EQ((px[0] >> 16) & 255, (0u + 10 + 40 + 50 + 2) / 4);
    EXPECT_EQ(px[0] >> 24, (3u + 13 + 43 + 53 + 2) / 4);
    // A finished kind 3 texture converts again on update.
    t.update();
    EXPECT_EQ(t.loadState.load(), kGpuTexLoadQueued);
    gpuTexJobPump();
    // The global level applies with reduction 0.
    gpuTexReductionLevel = 2;
    t.params.reduction = 0;
    t.update();
    gpuTexJobPump();
    // A quarter of 4 x 2 would be 1 x 0; a side never drops below 1.
    EXPECT_EQ(t.deviceTexture->width, 1u);
    EXPECT_EQ(t.deviceTexture->height, 1u);
}

TEST_F(GpuTex, DeviceMipChainAndCompression)
{
    gpuTex t(kGpuTex32, 256, 64, 0);
    for (std::size_t i = 0; i < 256u * 64u; ++i) {
        // Rows are 256 wide, so i & 0xC0 makes four upright bands of 64 pixels with red 0, 64, 128
        // and 192, the same in each row.
        t.pixels[4 * i] = static_cast<std::uint8_t>(i & 0xC0);
        t.pixels[4 * i + 3] = 255;
    }
    t.params.singleLevel = 0;
    t.update();
    gpuTexJobPump();
    ASSERT_NE(t.deviceTexture, nullptr);
    // 256, 128, 64, 32, 16, 8, 4, 2 and 1 wide. This chain goes down to 1 x 1, unlike the worker
    // chain of the next test, which ends at 2 x 2.
    EXPECT_EQ(t.deviceTexture->levels, 9u);
    // The last level is 1 x 1; each level halves the one before.
    const auto l0 = devicePixels(&t, 0), l1 = devicePixels(&t, 1);
    ASSERT_EQ(l1.size(), 128u * 32u);
    // The four source pixels are 0, 1, 256 and 257. Neighbours within a band are equal, so pixels
    // 0 and 256 are each counted twice.
    EXPECT_EQ((l1[0] >> 16) & 255, (((l0[0] >> 16) & 255) * 2 + ((l0[256] >> 16) & 255) * 2 + 2) / 4);
    EXPECT_EQ(devicePixels(&t, 8).size(), 1u);

    gpuTex c(kGpuTex32, 8, 8, 0);
    // Red changes between rows 3 and 4, on a border of the 4 x 4 blocks, so a block has a single
    // colour and only alpha varies inside it, by column.
    for (std::size_t i = 0; i < 64; ++i) {
        c.pixels[4 * i] = static_cast<std::uint8_t>(i < 32 ? 255 : 0);
        c.pixels[4 * i + 1] = 64;
        c.pixels[4 * i + 3] = static_cast<std::uint8_t>(i % 2 ? 255 : 0);
    }
    // Indexed by params.compression. The same texture is converted again for each value, so a
    // changed setting has to replace the earlier device texture format.
    const zqGpuFormat codes[3] = {162, 168, 172};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        c.params.compression = k;
        // singleLevel is still 1 here; the explicit count is what gives two levels.
        c.params.mipLevels = 2;
        c.update();
        gpuTexJobPump();
        ASSERT_NE(c.deviceTexture, nullptr);
        EXPECT_EQ(c.deviceTexture->format, codes[k]);
        EXPECT_EQ(c.deviceTexture->levels, 2u);
        const auto bytes = deviceBytes(&c);
        std::vector<std::uint32_t> decoded(64);
        zqDxtDecodeImage(codes[k], bytes.data(), 8, 8, decoded.data());
        for (std::size_t i = 0; i < 64; ++i) {
            if (k == 0 && i % 2 == 0) {  // DXT1: transparent black
                EXPECT_EQ(decoded[i], 0u);
                continue;
            }
            // A tolerance of 8 is one step of a 5-bit colour channel.
            EXPECT_NEAR(double((decoded[i] >> 16) & 255), i < 32 ? 255.0 : 0.0, 8.0);
            EXPECT_NEAR(double((decoded[i] >> 8) & 255), 64.0, 8.0);
            // A tolerance of 17 is one step of 4-bit alpha (255 / 15), the coarsest alpha among
            // the two formats checked here.
            if (k > 0)  // DXT1 keeps one bit of alpha
                EXPECT_NEAR(double(decoded[i] >> 24), i % 2 ? 255.0 : 0.0, 17.0);
            else
                EXPECT_EQ(decoded[i] >> 24, i % 2 ? 255u : 0u);
        }
    }
}

TEST_F(GpuTex, WorkerMipChainOnTheQueueAndReleaseMidLoad)
{
    ASSERT_TRUE(gpuTexJobQueueInit());
    EXPECT_FALSE(gpuTexJobQueueInit());
    // Has to come before make(), because the constructor copies this setting into params.deferred.
    gpuTexDeferredLoad = 1;
    // The textures live on the heap because release() takes them over; a stack object could not be
    // given away like this.
    auto make = [] {
        auto* t = new gpuTex(kGpuTex24, 8, 8, 0);
        for (std::size_t i = 0; i < 64; ++i) {
            t->pixels[3 * i] = static_cast<std::uint8_t>(i * 4);
            t->pixels[3 * i + 1] = 7;
            t->pixels[3 * i + 2] = static_cast<std::uint8_t>(255 - i);
        }
        t->params.singleLevel = 0;
        return t;
    };
    gpuTex* kept = make();
    std::vector<std::uint8_t> expect0(64 * 4), expect1(16 * 4), expect2(4 * 4);
    gpuTexConvertPixels(expect0.data(), 8, kGpuTex24, kept->pixels, nullptr, 8);
    // The pitch next to the source is that of the destination: 16 bytes for a row of 4 pixels,
    // then 32 for the source row of 8. Swapping them would still compile.
    zqHalveArgb(expect0.data(), 16, expect1.data(), 32, 8, 8);
    zqHalveArgb(expect1.data(), 8, expect2.data(), 16, 4, 4);
    EXPECT_EQ(kept->params.deferred, 1);
    kept->update();
    // The load needs both the workers and repeated pumps on this thread, so the loop pumps and
    // sleeps in turn. The limit of 5000 rounds turns a stuck load into a failure.
    for (int frame = 0; frame < 5000 && kept->loadState.load() != kGpuTexLoadDone; ++frame) {
        gpuTexJobPump();
        pf::sleepMs(1);
    }
    ASSERT_NE(kept->deviceTexture, nullptr);
    EXPECT_EQ(kept->deviceTexture->levels, 3u);  // 8x8, 4x4, 2x2: no 1x1 level
    EXPECT_EQ(deviceBytes(kept, 0), expect0);
    EXPECT_EQ(deviceBytes(kept, 1), expect1);
    EXPECT_EQ(deviceBytes(kept, 2), expect2);
    kept->release();

    gpuTex* dropped = make();
    dropped->params.freeAfterLoad = 1;
    dropped->update();
    gpuTexJobPump();  // phase 1: the tasks are on the queue
    EXPECT_EQ(dropped->loadState.load(), kGpuTexLoadRunning);
    dropped->release();  // a job works on the pixels: the block stays
    // Reading the object after release() is valid only because its job is still running and no
    // pump has come since. The loop below looks at the list counts and no longer at the pointer.
    EXPECT_NE(dropped->block, nullptr);
    for (int frame = 0; frame < 5000 && gpuTexJobCount(kGpuTexListRelease) > 0; ++frame) {
        gpuTexJobPump();
        pf::sleepMs(1);
    }
    EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 0u);
    EXPECT_EQ(gpuTexJobCount(kGpuTexListDeferred), 0u);
}

TEST_F(GpuTex, DeferredListRunsOnePerFrameAndReleasedAtOnce)
{
    gpuTexDeferredLoad = 1;
    // a and b are owned by this scope, whereas c is released and so has to be on the heap.
    gpuTex a(kGpuTex32, 2, 2, 0), b(kGpuTex32, 2, 2, 0);
    auto* c = new gpuTex(kGpuTex32, 2, 2, 0);
    a.update();
    b.update();
    c->update();
    EXPECT_EQ(gpuTexJobCount(kGpuTexListDeferred), 3u);
    c->release();  // its pixels go at once: the job skips it
    gpuTexJobPump();
    // a ran (first) and c ran (released); b waits.
    EXPECT_EQ(a.loadState.load(), kGpuTexLoadDone);
    // Skipping the released c does not use up a turn, but b has to wait: one real load per pump.
    EXPECT_EQ(b.loadState.load(), kGpuTexLoadQueued);
    EXPECT_EQ(gpuTexJobCount(kGpuTexListDeferred), 1u);
    EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 0u);
    gpuTexJobPump();
    EXPECT_EQ(b.loadState.load(), kGpuTexLoadDone);
}

TEST_F(GpuTex, UpdateAndRequestUploadRules)
{
    gpuTex t(kGpuTex32, 2, 2, 0);
    t.requestUpload();  // never updated: nothing
    EXPECT_EQ(t.flags, 0);
    EXPECT_EQ(gpuTexJobCount(kGpuTexListImmediate), 0u);
    t.update();
    t.update();  // already queued
    EXPECT_EQ(gpuTexJobCount(kGpuTexListImmediate), 1u);
    t.requestUpload();
    t.requestUpload();
    // The second request adds nothing. Two jobs are pending, the load and the publish, and one
    // pump finishes both.
    EXPECT_EQ(t.flags, kGpuTexPublishQueued);
    EXPECT_EQ(t.pendingJobs.load(), 2);
    gpuTexJobPump();
    EXPECT_EQ(t.pendingJobs.load(), 0);
    // Number 0: bound but never listed.
    EXPECT_NE(t.binding, nullptr);
    EXPECT_EQ(zqTextureRegistryGet()->find(zqTextureKey{}), nullptr);

    // A wrapped device texture publishes without loading.
    zqGpuTexture* device = zqGpuCreateTexture(4, 4, 1, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(device, nullptr);
    {
        // The inner scope ends the wrapper's life before the device texture is looked at again:
        // its destructor takes entry 77 out of the registry but leaves the device texture alive.
        gpuTex w(device, 0);
        w.id = 77;
        EXPECT_EQ(w.width, 4);
        w.update();
        // There are no pixels of its own to convert, so update() queues nothing, and
        // requestUpload() works without a load before it.
        EXPECT_EQ(gpuTexJobCount(kGpuTexListImmediate), 0u);
        w.requestUpload();
        gpuTexJobPump();
        EXPECT_EQ(zqTextureRegistryGet()->find(zqTextureKeyNumeric(77)), device);
    }
    EXPECT_EQ(zqTextureRegistryGet()->find(zqTextureKeyNumeric(77)), nullptr);
    device->release();  // the wrapper never owned it
}

// ---- DDS files ----------------------------------------------------------------------------

namespace {

// Builds an image whose surfaces lie face by face, with all levels of a face together, so face f,
// level l is surfaces[f * levels + l]. The seed rises with each surface, so a swapped level or
// face does not compare equal.
klvtools::DdsImage ddsImage(klvtools::DdsFormat format, std::uint32_t w, std::uint32_t h,
                            std::uint32_t levels, bool cube)
{
    klvtools::DdsImage img;
    img.format = format;
    img.width = w;
    img.height = h;
    img.levels = levels;
    img.cube = cube;
    std::uint32_t seed = 1;
    for (std::uint32_t f = 0; f < (cube ? 6u : 1u); ++f)
        for (std::uint32_t l = 0; l < levels; ++l) {
            // Sides halve per level and stop at 1: 8 x 4 gives 4 x 2, 2 x 1 and 1 x 1.
            const std::uint32_t lw = std::max(1u, w >> l), lh = std::max(1u, h >> l);
            img.surfaces.push_back(pattern(klvtools::ddsLevelBytes(format, lw, lh), seed++));
        }
    return img;
}

}  // namespace

TEST_F(GpuTex, DdsFilesLoadPerFormatLevelAndFace)
{
    using F = klvtools::DdsFormat;
    // code is the device format the file must arrive in, without conversion to another one.
    struct Case {
        F format;
        zqGpuFormat code;
        bool cube;
    } cases[] = {{F::Dxt1, 162, false}, {F::Dxt3, 168, false}, {F::Dxt5, 172, false},
                 {F::Argb32, 16, false}, {F::Xrgb32, 18, false}, {F::Dxt1, 162, true},
                 {F::Argb32, 16, true}};
    std::uint16_t id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format) * 10 + c.cube);
        // Cube faces have to be square, hence 16 x 16 there and 32 x 16 for the flat images.
        const std::uint32_t w = c.cube ? 16 : 32, h = 16, levels = 3;
        const klvtools::DdsImage img = ddsImage(c.format, w, h, levels, c.cube);
        gpuTex* t = fromRecord(klvtools::writeImageRecordDds(id, klvtools::writeDds(img)));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind, kGpuTexKindFile);
        EXPECT_EQ(t->width, w);
        EXPECT_EQ(t->height, h);
        t->params.freeAfterLoad = 1;
        t->update();
        gpuTexJobPump();
        ASSERT_NE(t->deviceTexture, nullptr);
        // freeAfterLoad drops the file bytes once the device texture exists.
        EXPECT_EQ(t->block, nullptr);
        EXPECT_EQ(t->deviceTexture->format, c.code);
        EXPECT_EQ(t->deviceTexture->levels, levels);
        EXPECT_EQ(t->deviceTexture->kind, c.cube ? pf::kGpuTextureCube : pf::kGpuTexture2D);
        for (std::uint32_t f = 0; f < (c.cube ? 6u : 1u); ++f)
            for (std::uint32_t l = 0; l < levels; ++l)
                EXPECT_EQ(deviceBytes(t, l, f), img.surfaces[f * levels + l]) << f << " " << l;
        // A decoded file is not decoded again.
        t->update();
        EXPECT_EQ(gpuTexJobCount(kGpuTexListImmediate), 0u);
        t->release();
        gpuTexJobPump();
        ++id;
    }
}

TEST_F(GpuTex, VolumeDdsLoadsEverySliceOfEveryLevel)
{
    klvtools::DdsImage img;
    img.format = klvtools::DdsFormat::Argb32;
    img.width = 4;
    img.height = 2;
    img.depth = 4;
    img.levels = 2;
    img.volume = true;
    // A volume has one surface per level with all slices in it, and depth halves as well: 4 x 2 x
    // 4 pixels are 128 bytes, then 2 x 1 x 2 are 16.
    img.surfaces.push_back(pattern(klvtools::ddsLevelBytes(img.format, 4, 2, 4), 1));
    img.surfaces.push_back(pattern(klvtools::ddsLevelBytes(img.format, 2, 1, 2), 2));
    gpuTex* t = fromRecord(klvtools::writeImageRecordDds(40, klvtools::writeDds(img)));
    ASSERT_NE(t, nullptr);
    t->update();
    gpuTexJobPump();
    ASSERT_NE(t->deviceTexture, nullptr);
    EXPECT_EQ(t->deviceTexture->kind, pf::kGpuTextureVolume);
    EXPECT_EQ(t->deviceTexture->depth, 4u);
    EXPECT_EQ(t->deviceTexture->levels, 2u);
    EXPECT_EQ(deviceBytes(t, 0), img.surfaces[0]);
    EXPECT_EQ(deviceBytes(t, 1), img.surfaces[1]);
    t->release();
}

TEST_F(GpuTex, DdsReductionFollowsTheSideRule)
{
    gpuTexReductionLevel = 2;
    // 64 x 8 at quarter reduction: half size (quarter needs both sides >= 16).
    const auto img = ddsImage(klvtools::DdsFormat::Argb32, 64, 8, 1, false);
    gpuTex* t = fromRecord(klvtools::writeImageRecordDds(1, klvtools::writeDds(img)));
    ASSERT_NE(t, nullptr);
    t->update();
    gpuTexJobPump();
    ASSERT_NE(t->deviceTexture, nullptr);
    EXPECT_EQ(t->deviceTexture->width, 32u);
    EXPECT_EQ(t->deviceTexture->height, 4u);
    // The level is the file's level box-halved.
    std::vector<std::uint8_t> half(32 * 4 * 4);
    // Destination pitch first, as above: 32 * 4 = 128, then 64 * 4 = 256 for the source.
    zqHalveArgb(img.surfaces[0].data(), 128, half.data(), 256, 64, 8);
    EXPECT_EQ(deviceBytes(t), half);
    t->release();
    // 64 x 4: full size. With a mip level in the file the smaller level is
    // the file's own.
    const auto img2 = ddsImage(klvtools::DdsFormat::Dxt5, 64, 4, 1, false);
    gpuTex* u = fromRecord(klvtools::writeImageRecordDds(2, klvtools::writeDds(img2)));
    u->update();
    const auto img3 = ddsImage(klvtools::DdsFormat::Dxt1, 32, 32, 4, false);
    gpuTex* v = fromRecord(klvtools::writeImageRecordDds(3, klvtools::writeDds(img3)));
    v->update();
    gpuTexJobPump();
    EXPECT_EQ(u->deviceTexture->width, 64u);
    // Both sides are at least 16, so the quarter applies: 32 / 4 = 8. The file's levels are 32,
    // 16, 8 and 4 wide, so loading starts at surface 2 and nothing has to be scaled or compressed
    // again.
    EXPECT_EQ(v->deviceTexture->width, 8u);
    EXPECT_EQ(v->deviceTexture->levels, 4u);  // the file's own count
    EXPECT_EQ(deviceBytes(v, 0), img3.surfaces[2]);
    EXPECT_EQ(deviceBytes(v, 1), img3.surfaces[3]);
    u->release();
    v->release();
}

TEST_F(GpuTex, UndecodableFilesAreGivenUpAfterBoundedAttempts)
{
    const auto good = klvtools::writeDds(ddsImage(klvtools::DdsFormat::Dxt1, 16, 16, 2, false));
    std::vector<std::vector<std::uint8_t>> broken;
    auto truncated = good;
    // One byte short, so the last block of the second level is incomplete.
    truncated.resize(good.size() - 1);
    broken.push_back(truncated);
    auto tooManyLevels = good;
    tooManyLevels[28] = 9;  // a 16 x 16 chain has 5 levels
    broken.push_back(tooManyLevels);
    auto unknownFormat = good;
    // Offset 84 holds the first letter of the FourCC, turning DXT1 into a code no format has.
    unknownFormat[84] = 'Q';
    broken.push_back(unknownFormat);
    auto halfCube = good;
    // Byte 113 belongs to the second caps field, which becomes 0x0600: the cube flag with fewer
    // than the six face flags a full cube sets.
    halfCube[112 + 1] = 0x06;  // cube with two faces
    broken.push_back(halfCube);
    auto hugeSide = good;
    // The top byte of the width at offset 16, which makes it 0x40000010, over a thousand million
    // pixels.
    hugeSide[16 + 3] = 0x40;
    broken.push_back(hugeSide);
    broken.push_back(std::vector<std::uint8_t>(10, 0));
    std::uint16_t id = 900;
    for (const auto& file : broken) {
        SCOPED_TRACE(id);
        gLog.clear();
        gpuTex* t = fromRecord(klvtools::writeImageRecordDds(id++, file));
        // The record itself is well formed; the file inside is judged only when the load job
        // decodes it.
        ASSERT_NE(t, nullptr);
        t->update();
        // Two pumps more than the limit, to show that the job leaves the list and does not try
        // again.
        for (int frame = 0; frame < kGpuTexDecodeAttempts + 2; ++frame)
            gpuTexJobPump();
        EXPECT_EQ(t->deviceTexture, nullptr);
        // A load that was given up also ends as done, so a caller has to check deviceTexture and
        // not the state alone.
        EXPECT_EQ(t->loadState.load(), kGpuTexLoadDone);
        EXPECT_EQ(gpuTexJobCount(kGpuTexListImmediate), 0u);
        // One line per texture, not one per attempt.
        EXPECT_EQ(gLog.size(), 1u);
        t->release();
        gpuTexJobPump();
        EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 0u);
    }
    // Released while failing: deleted without waiting for the attempts.
    gLog.clear();
    gpuTex* t = fromRecord(klvtools::writeImageRecordDds(id, truncated));
    t->update();
    gpuTexJobPump();
    t->release();
    gpuTexJobPump();
    EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 0u);
    EXPECT_EQ(gpuTexJobCount(kGpuTexListImmediate), 0u);
}

TEST(zqDds, ParseChecksAndDxtRoundTrip)
{
    const auto img = ddsImage(klvtools::DdsFormat::Dxt3, 8, 4, 4, false);
    const auto file = klvtools::writeDds(img);
    zqDdsInfo info;
    ASSERT_TRUE(zqDdsParse(file.data(), file.size(), &info));
    EXPECT_EQ(info.format, 168u);
    EXPECT_EQ(info.levels, 4u);
    // DXT3 uses 16 bytes per 4 x 4 block, and 8 x 4 pixels are two blocks.
    EXPECT_EQ(zqDdsLevelBytes(info, 0), 32u);
    EXPECT_EQ(zqDdsLevelBytes(info, 3), 16u);  // 1 x 1 is still one block
    EXPECT_EQ(zqDdsLevelOffset(info, 0, 2), 128u + 32u + 16u);
    // One byte less than the 128 bytes of magic and header.
    EXPECT_FALSE(zqDdsParse(file.data(), 127, &info));
    EXPECT_FALSE(zqDdsParse(nullptr, 0, &info));

    // Encode and decode keep the end colours of a two-colour block.
    std::uint32_t px[16], back[16];
    // Pure red and pure blue fit 5:6:5 end colours without loss, so the round trip can be compared
    // exactly.
    for (int i = 0; i < 16; ++i)
        px[i] = i < 8 ? 0xFFFF0000u : 0xFF0000FFu;
    // Large enough for DXT3 and DXT5; a DXT1 block fills only the first 8 bytes.
    std::uint8_t block[16];
    for (zqGpuFormat code : {162u, 168u, 172u}) {
        zqDxtEncodeBlock(code, px, block);
        zqDxtDecodeBlock(code, block, back);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(back[i], px[i]) << code << " " << i;
    }
    // DXT1 three-colour mode keeps transparent pixels transparent.
    px[3] = 0x00000000u;
    zqDxtEncodeBlock(162, px, block);
    zqDxtDecodeBlock(162, block, back);
    EXPECT_EQ(back[3], 0u);
    // Pixel 0 keeps its exact red, so making room for transparency must not move the end colours.
    EXPECT_EQ(back[0], 0xFFFF0000u);
}
