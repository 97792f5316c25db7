// Image and texture helpers: the framed portrait picture (its window clipped
// to the picture), the image conversion job, the texture holder of a
// three-entry pack and the shader set of each quality level, with values
// worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuImageHelpers.h"

namespace {

using Px = std::array<std::uint8_t, 4>;

// Images from the creation functions belong to the caller and are freed with plain delete; this
// lets a unique_ptr do it even when an ASSERT leaves the test early.
struct ImageDeleter {
    void operator()(gpuImage* image) const { delete image; }
};
using ImagePtr = std::unique_ptr<gpuImage, ImageDeleter>;

Px at(const gpuImage& image, int x, int y)
{
    Px p;
    image.readPixel(x, y, p.data());
    return p;
}

void put(gpuImage& image, int x, int y, Px p) { image.writePixel(x, y, p.data()); }

// Sizes are narrowed to 16 bits, so w and h must stay within 0..65535.
ImagePtr blank32(int w, int h)
{
    return ImagePtr(gpuImageCreateBlank(kGpuTex32, 0, static_cast<std::uint16_t>(w),
                                        static_cast<std::uint16_t>(h)));
}

}  // namespace

// The window starts at (32, 32) and is 64 columns wide, but the 80-row picture leaves room for
// just 48 rows. Source alpha works as the weight of the frame colour, the reverse of the usual
// sense: alpha 0 shows the source, 255 shows the frame. The alpha of the result is the frame's
// own, here 200.
TEST(GpuFramePicture, SourceBlendedInsideTheWindowAndFrameColourAround)
{
    ImagePtr source = blank32(64, 64);
    ASSERT_TRUE(source);
    put(*source, 0, 0, {255, 0, 100, 0});     // alpha 0: the source colour
    put(*source, 1, 0, {50, 50, 50, 255});    // alpha 255: the frame colour
    put(*source, 2, 0, {200, 100, 0, 51});    // one fifth of the frame
    put(*source, 63, 0, {1, 2, 3, 0});        // last column of the window
    put(*source, 0, 47, {7, 8, 9, 0});        // lands on the picture's last row
    put(*source, 0, 48, {90, 90, 90, 0});     // would land on row 80: clipped
    const std::uint8_t frame[4] = {10, 20, 30, 200};

    ImagePtr picture(gpuImageFramePicture(source.get(), frame, 0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 118);
    EXPECT_EQ(picture->height, 80);
    EXPECT_EQ(picture->format, kGpuTex32);

    const Px frameColour{10, 20, 30, 200};
    EXPECT_EQ(at(*picture, 32, 32), (Px{255, 0, 100, 200}));
    EXPECT_EQ(at(*picture, 33, 32), frameColour);
    // (200·204 + 10·51)/255 = 162, (100·204 + 20·51)/255 = 84, (30·51)/255 = 6.
    EXPECT_EQ(at(*picture, 34, 32), (Px{162, 84, 6, 200}));
    // Source column 63 lands on 32 + 63 = 95 and source row 47 on 32 + 47 = 79, the last column of
    // the window and the last row of the picture.
    EXPECT_EQ(at(*picture, 95, 32), (Px{1, 2, 3, 200}));
    EXPECT_EQ(at(*picture, 32, 79), (Px{7, 8, 9, 200}));
    // Around the window: the frame colour.
    EXPECT_EQ(at(*picture, 31, 32), frameColour);
    // Column 96 is the first one right of the window, as 31 is the last one left of it.
    EXPECT_EQ(at(*picture, 96, 32), frameColour);
    EXPECT_EQ(at(*picture, 32, 31), frameColour);
    EXPECT_EQ(at(*picture, 0, 0), frameColour);
    EXPECT_EQ(at(*picture, 117, 79), frameColour);
    // A source pixel of alpha 0 is black and transparent: in the window it
    // shows black at the frame's alpha.
    EXPECT_EQ(at(*picture, 40, 40), (Px{0, 0, 0, 200}));
}

// A null source still gives a picture, filled with the frame colour, whereas a null frame colour
// gives no picture at all.
TEST(GpuFramePicture, MissingOrSmallSourceKeepsTheFrameColour)
{
    const std::uint8_t frame[4] = {1, 2, 3, 4};
    ImagePtr none(gpuImageFramePicture(nullptr, frame, 0));
    ASSERT_TRUE(none);
    EXPECT_EQ(at(*none, 40, 40), (Px{1, 2, 3, 4}));

    ImagePtr small = blank32(10, 10);
    ASSERT_TRUE(small);
    // The far corner of the 10 x 10 source lands on 32 + 9 = 41, so column 42 and row 42 must
    // already show the frame colour.
    put(*small, 9, 9, {100, 100, 100, 0});
    ImagePtr picture(gpuImageFramePicture(small.get(), frame, 0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(at(*picture, 41, 41), (Px{100, 100, 100, 4}));
    EXPECT_EQ(at(*picture, 42, 41), (Px{1, 2, 3, 4}));
    EXPECT_EQ(at(*picture, 41, 42), (Px{1, 2, 3, 4}));

    EXPECT_EQ(gpuImageFramePicture(nullptr, nullptr, 0), nullptr);
}

// The job converts 16 rows a step, so 20 rows need two steps. It shares ownership of the source
// while it works and gives it up when the last band is done.
TEST(GpuImageConvertJob, ConvertsBandByBandAndDropsTheSource)
{
    std::shared_ptr<gpuImage> source(gpuImageCreateBlank(kGpuTex32, 0, 3, 20));
    ASSERT_TRUE(source);
    put(*source, 1, 3, {201, 100, 7, 99});
    put(*source, 2, 17, {10, 20, 30, 40});

    gpuImageConvertJob job(source, kGpuTex24);
    EXPECT_EQ(job.scale(), 100);
    // One reference is the test's and one is the job's.
    EXPECT_EQ(source.use_count(), 2);
    // Before the last band is converted there is no result to take.
    EXPECT_EQ(job.takeResult(), nullptr);
    EXPECT_FALSE(job.step());  // rows 0..15
    EXPECT_FALSE(job.done());
    EXPECT_TRUE(job.step());   // rows 16..19
    // The job object still exists here, so the count shows that finishing, not destruction,
    // released the source.
    EXPECT_EQ(source.use_count(), 1);
    ImagePtr result(job.takeResult());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->format, kGpuTex24);
    EXPECT_EQ(result->width, 3);
    EXPECT_EQ(result->height, 20);
    // 24-bit pixels read back opaque.
    EXPECT_EQ(at(*result, 1, 3), (Px{201, 100, 7, 255}));
    EXPECT_EQ(at(*result, 2, 17), (Px{10, 20, 30, 255}));
    // Stepping a finished job again is harmless and still answers true, even after its result was
    // taken.
    EXPECT_TRUE(job.step());
}

// The scale is a percentage applied to red, green and blue, truncated and clamped to 255; alpha is
// left alone. At 50, 201 becomes 100 and 7 becomes 3; at 200, 128 would be 256 and stops at 255.
TEST(GpuImageConvertJob, ScaleAndRefusedFormats)
{
    std::shared_ptr<gpuImage> source(gpuImageCreateBlank(kGpuTex32, 0, 2, 1));
    ASSERT_TRUE(source);
    put(*source, 0, 0, {201, 100, 7, 99});
    put(*source, 1, 0, {200, 128, 0, 10});

    gpuImageConvertJob half(source, kGpuTex32, 50);
    EXPECT_TRUE(half.step());
    ImagePtr a(half.takeResult());
    ASSERT_TRUE(a);
    EXPECT_EQ(at(*a, 0, 0), (Px{100, 50, 3, 99}));
    EXPECT_EQ(at(*a, 1, 0), (Px{100, 64, 0, 10}));

    gpuImageConvertJob twice(source, kGpuTex32, 200);
    EXPECT_TRUE(twice.step());
    ImagePtr b(twice.takeResult());
    ASSERT_TRUE(b);
    EXPECT_EQ(at(*b, 0, 0), (Px{255, 200, 14, 99}));
    EXPECT_EQ(at(*b, 1, 0), (Px{255, 255, 0, 10}));

    // A negative scale falls back to the default of 100.
    gpuImageConvertJob negative(source, kGpuTex32, -5);
    EXPECT_EQ(negative.scale(), 100);
    EXPECT_TRUE(negative.step());

    // For a target format it does not convert to, the job ends on its first step with no result
    // and without keeping the source, so a caller looping until step answers true still stops.
    for (std::int32_t format : {kGpuTexPaletted, 4, -1}) {
        gpuImageConvertJob refused(source, format);
        EXPECT_TRUE(refused.step()) << format;
        EXPECT_EQ(refused.takeResult(), nullptr) << format;
        EXPECT_EQ(refused.source(), nullptr) << format;
    }
    gpuImageConvertJob noSource(nullptr, kGpuTex32);
    EXPECT_TRUE(noSource.step());
    EXPECT_EQ(noSource.takeResult(), nullptr);
    // The earlier jobs are still in scope, yet the test's reference is the last one left: finished
    // and refused jobs alike have let go.
    EXPECT_EQ(source.use_count(), 1);
}

namespace {

// A pack held in memory whose loaded state the test switches by hand. The entries point into
// records, so that vector must not change while an entry is in use.
struct FakePack : gpuTexPackSource {
    bool isLoaded = false;
    std::vector<std::vector<std::uint8_t>> records;
    // Set to true by the destructor. The flag it points at must outlive the pack.
    bool* destroyed = nullptr;
    ~FakePack() override
    {
        if (destroyed)
            *destroyed = true;
    }
    bool loaded() const override { return isLoaded; }
    std::uint32_t count() const override { return std::uint32_t(records.size()); }
    gpuTexPackEntry entry(std::uint32_t i) const override
    {
        if (i >= records.size())
            return {};
        return {records[i].data(), records[i].size()};
    }
};

// Textures left on the release list by earlier work would spoil the counts, so the tests pump it
// empty first. The limit of 8 keeps a list that never empties from hanging the run.
void drainTextureJobs()
{
    for (int i = 0; i < 8 && gpuTexJobCount(kGpuTexListRelease) != 0; ++i)
        gpuTexJobPump();
}

}  // namespace

TEST(GpuTexHolder, BuildsThreeTexturesOnceLoadedAndReleasesAll)
{
    drainTextureJobs();
    bool destroyed = false;
    auto pack = std::make_unique<FakePack>();
    // The holder takes ownership of the pack below; this raw pointer lets the test go on changing
    // it and is valid only while the holder lives.
    FakePack* view = pack.get();
    pack->destroyed = &destroyed;
    pack->records.push_back(klvtools::writeImageRecord(11, 16, 2, 1, {}, {0x1F, 0x80, 0xE0, 0x83}));
    pack->records.push_back(klvtools::writeImageRecord(12, 32, 1, 1, {}, {1, 2, 3, 4}));
    std::vector<std::uint8_t> palette(1024, 0);
    palette[4] = 77;
    // A palette-only record of a 4 x 2 paletted image.
    pack->records.push_back(klvtools::writeImageRecord(13, 8, 4, 2, palette, {}));
    // A fourth record lies beyond the three that the holder uses; the release count of 3 at the
    // end shows that no texture was made from it.
    pack->records.push_back(klvtools::writeImageRecord(14, 32, 1, 1, {}, {9, 9, 9, 9}));
    {
        gpuTexHolder holder(std::move(pack));
        // While the pack reports itself as not loaded, a step answers false and builds nothing, so
        // it can be repeated until the data is there.
        EXPECT_FALSE(holder.loadStep());
        EXPECT_FALSE(holder.ready());
        EXPECT_EQ(holder.first, nullptr);
        view->isLoaded = true;
        EXPECT_TRUE(holder.loadStep());
        EXPECT_TRUE(holder.ready());
        ASSERT_NE(holder.first, nullptr);
        ASSERT_NE(holder.second, nullptr);
        ASSERT_NE(holder.modeThree, nullptr);
        EXPECT_EQ(holder.first->id, 11);
        EXPECT_EQ(holder.first->format, kGpuTex16);
        EXPECT_EQ(holder.first->width, 2);
        EXPECT_EQ(holder.second->id, 12);
        EXPECT_EQ(holder.second->pixels[3], 4);
        EXPECT_EQ(holder.modeThree->id, 13);
        // The record has a palette but no pixels, and the texture made from it gets kind 3 with
        // its 4 x 2 = 8 index bytes set to zero.
        EXPECT_EQ(holder.modeThree->kind, 3);
        ASSERT_NE(holder.modeThree->palette, nullptr);
        EXPECT_EQ(holder.modeThree->palette[4], 77);
        ASSERT_NE(holder.modeThree->pixels, nullptr);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(holder.modeThree->pixels[i], 0);
        // The pack itself is left as it was.
        EXPECT_EQ(view->records[2][6], 1);
        // Building the textures does not use up the pack: the holder keeps it until its own
        // destruction.
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 0u);
    }
    EXPECT_TRUE(destroyed);
    // Destroying the holder queues its three textures on the release list instead of freeing them
    // on the spot; pumping the jobs then empties the list.
    EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 3u);
    drainTextureJobs();
    EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 0u);
}

TEST(GpuTexHolder, ShortOrDamagedPackStillBecomesReady)
{
    drainTextureJobs();
    auto pack = std::make_unique<FakePack>();
    pack->isLoaded = true;
    pack->records.push_back(klvtools::writeImageRecord(21, 32, 1, 1, {}, {1, 2, 3, 4}));
    // A record whose pixels would lie beyond it.
    std::vector<std::uint8_t> damaged = klvtools::writeImageRecord(22, 32, 2, 2, {}, std::vector<std::uint8_t>(16, 5));
    // A 2 x 2 image of 32 bits needs 16 pixel bytes, and 20 bytes cannot hold them after the
    // 16-byte header.
    damaged.resize(20);
    pack->records.push_back(damaged);
    {
        gpuTexHolder holder(std::move(pack));
        EXPECT_TRUE(holder.loadStep());
        ASSERT_NE(holder.first, nullptr);
        // The damaged entry and the absent third one both leave a null pointer although the step
        // answered true, so users of a ready holder must check each texture.
        EXPECT_EQ(holder.second, nullptr);
        EXPECT_EQ(holder.modeThree, nullptr);
    }
    // Null textures are not queued: the one that was built is the one to release.
    EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 1u);
    drainTextureJobs();

    // With no pack at all the step answers false.
    gpuTexHolder empty(nullptr);
    EXPECT_FALSE(empty.loadStep());
}

// The alternate flag matters at levels 1 and 2 alone, where it turns "_30" into "_30b". Levels
// outside 0..3 give an empty set: folder -1, no suffix and 0 entries.
TEST(GpuShaderSet, ChosenByQualityLevel)
{
    struct Case {
        std::int32_t quality;
        bool alternate;
        std::int32_t folderSet;
        std::string suffix;
        std::int32_t entries;
    };
    const Case cases[] = {
        {0, false, 0, "", 48},     {0, true, 0, "", 48},      {1, false, 1, "_30", 37},
        {1, true, 1, "_30b", 37},  {2, false, 1, "_30", 37},  {2, true, 1, "_30b", 37},
        {3, false, -1, "_20", 37}, {3, true, -1, "_20", 37},  {4, false, -1, "", 0},
        {-1, false, -1, "", 0},
    };
    for (const Case& c : cases) {
        const gpuShaderSet set = gpuShaderSetByQuality(c.quality, c.alternate);
        EXPECT_EQ(set.folderSet, c.folderSet) << c.quality << " " << c.alternate;
        EXPECT_EQ(std::string(set.suffix), c.suffix) << c.quality << " " << c.alternate;
        EXPECT_EQ(set.entries, c.entries) << c.quality << " " << c.alternate;
    }
}
