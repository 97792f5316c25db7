// Software images: readers and writers of the four formats, clipped and
// mirrored copies, colour keys, alpha blending, scaling and halving with
// pixel values worked by hand; and the generated flag texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuSoftImage.h"
#include "zq/stFlagTexture.h"
#include "zq/zqUniqueId.h"

namespace {

using Px = std::array<std::uint8_t, 4>;

struct ImageDeleter {
    void operator()(gpuImage* image) const { delete image; }
};
using ImagePtr = std::unique_ptr<gpuImage, ImageDeleter>;

ImagePtr blank(std::int32_t format, int w, int h)
{
    return ImagePtr(gpuImageCreateBlank(format, 0, static_cast<std::uint16_t>(w),
                                        static_cast<std::uint16_t>(h)));
}

Px at(const gpuImage& image, int x, int y)
{
    Px p;
    image.readPixel(x, y, p.data());
    return p;
}

void put(gpuImage& image, int x, int y, Px p) { image.writePixel(x, y, p.data()); }

gpuRect rect(int x, int y, int w, int h)
{
    gpuRect r;
    r.x = static_cast<std::int16_t>(x);
    r.y = static_cast<std::int16_t>(y);
    r.width = static_cast<std::int16_t>(w);
    r.height = static_cast<std::int16_t>(h);
    return r;
}

// A 32-bit source whose pixel (x, y) is (x, y, 10 x + y, 255).
ImagePtr numbered(int w, int h)
{
    ImagePtr image = blank(kGpuTex32, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(*image, x, y, {std::uint8_t(x), std::uint8_t(y), std::uint8_t(10 * x + y), 255});
    return image;
}

}  // namespace

TEST(gpuImage, CreationByDepthAndIds)
{
    const auto rec16 = klvtools::writeImageRecord(1, 16, 2, 1, {}, {0x00, 0x80, 0xFF, 0x7F});
    ImagePtr i16(gpuImageCreate(rec16.data(), rec16.size(), 3));
    ASSERT_TRUE(i16);
    EXPECT_GE(i16->uniqueId, kUniqueIdFirst);
    EXPECT_EQ(at(*i16, 0, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(at(*i16, 1, 0), (Px{248, 248, 248, 0}));
    put(*i16, 0, 0, {8, 16, 24, 200});
    EXPECT_EQ(i16->pixels[0] | i16->pixels[1] << 8, 0x8000 | 3 << 10 | 2 << 5 | 1);

    auto rec4 = rec16;
    rec4[7] = 4;
    EXPECT_EQ(gpuImageCreate(rec4.data(), rec4.size(), 0), nullptr);  // a depth of 4: none

    std::vector<std::uint8_t> palette(1024, 0);
    palette[4] = 9;
    palette[7] = 77;
    const auto rec8 = klvtools::writeImageRecord(2, 8, 2, 1, palette, {1, 0});
    ImagePtr i8(gpuImageCreate(rec8.data(), rec8.size(), 0));
    ASSERT_TRUE(i8);
    EXPECT_EQ(at(*i8, 0, 0), (Px{9, 0, 0, 77}));
    put(*i8, 0, 0, {1, 1, 1, 1});  // paletted: read-only
    EXPECT_EQ(at(*i8, 0, 0), (Px{9, 0, 0, 77}));
    EXPECT_NE(i8->uniqueId, i16->uniqueId);

    const auto dds = klvtools::writeImageRecordDds(3, std::vector<std::uint8_t>(128, 0));
    ImagePtr file(gpuImageCreate(dds.data(), dds.size(), 0));
    ASSERT_TRUE(file);
    EXPECT_EQ(at(*file, 0, 0), (Px{0, 0, 0, 0}));

    ImagePtr i24 = blank(kGpuTex24, 2, 2);
    put(*i24, 1, 1, {1, 2, 3, 4});
    EXPECT_EQ(at(*i24, 1, 1), (Px{1, 2, 3, 255}));
    EXPECT_EQ(at(*i24, 2, 1), (Px{0, 0, 0, 0}));  // outside
    // Destruction gives the id back.
    const std::uint32_t id = i24->uniqueId;
    i24.reset();
    zqFreeUniqueId(id);  // already free: harmless
}

TEST(gpuImage, ClippedAndMirroredCopies)
{
    ImagePtr src = numbered(10, 2);
    ImagePtr dst = blank(kGpuTex32, 8, 2);
    // Offset (-3, 0): the first three source columns are skipped.
    dst->copyRect(-3, 0, *src, rect(0, 0, 10, 2));
    EXPECT_EQ(at(*dst, 0, 0)[0], 3);
    EXPECT_EQ(at(*dst, 6, 1), (Px{9, 1, 91, 255}));
    EXPECT_EQ(at(*dst, 7, 1), (Px{0, 0, 0, 0}));  // nothing past the source
    // Width -10: columns in reverse order.
    ImagePtr mirror = blank(kGpuTex32, 10, 1);
    mirror->copyAlphaTest(0, 0, *src, rect(0, 0, -10, 1));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(at(*mirror, x, 0)[0], 9 - x);
    // Alpha 0 is skipped by the alpha-test copy, written by the plain one.
    put(*src, 1, 0, {50, 50, 50, 0});
    ImagePtr a = blank(kGpuTex32, 3, 1), b = blank(kGpuTex32, 3, 1);
    put(*a, 1, 0, {7, 7, 7, 7});
    put(*b, 1, 0, {7, 7, 7, 7});
    a->copyWholeAlphaTest(0, 0, *src);
    b->copyImage(*src);
    EXPECT_EQ(at(*a, 1, 0), (Px{7, 7, 7, 7}));
    EXPECT_EQ(at(*b, 1, 0), (Px{50, 50, 50, 0}));
}

TEST(gpuImage, ColourKeysAndBlending)
{
    ImagePtr src = blank(kGpuTex32, 3, 1);
    put(*src, 0, 0, {1, 2, 3, 4});     // the key
    put(*src, 1, 0, {9, 9, 9, 0});     // alpha 0, not the key
    put(*src, 2, 0, {5, 6, 7, 255});
    ImagePtr dst = blank(kGpuTex32, 3, 1);
    for (int x = 0; x < 3; ++x)
        put(*dst, x, 0, {100, 100, 100, 100});
    const std::uint8_t key[4] = {1, 2, 3, 4};
    dst->copyKeyed(*src, rect(0, 0, 3, 1), key, 0, 0);
    EXPECT_EQ(at(*dst, 0, 0), (Px{255, 255, 255, 0}));
    EXPECT_EQ(at(*dst, 1, 0), (Px{100, 100, 100, 100}));
    EXPECT_EQ(at(*dst, 2, 0), (Px{5, 6, 7, 255}));

    std::vector<std::uint8_t> palette(1024, 0);
    palette[4 * 3 + 3] = 255;
    palette[4 * 3] = 40;
    palette[4 * 5 + 3] = 255;
    const auto rec = klvtools::writeImageRecord(1, 8, 2, 1, palette, {5, 3});
    ImagePtr pal(gpuImageCreate(rec.data(), rec.size(), 0));
    ImagePtr out = blank(kGpuTex32, 2, 1);
    out->copyKeyedPalette(*pal, rect(0, 0, 2, 1), 5, 0, 0);
    EXPECT_EQ(at(*out, 0, 0), (Px{255, 255, 255, 0}));
    EXPECT_EQ(at(*out, 1, 0), (Px{40, 0, 0, 255}));

    // Blend, mode 0: alpha 200 over alpha 100 gives alpha 255 and the
    // colour dst + (src - dst) * 200 / 255.
    ImagePtr s = blank(kGpuTex32, 3, 1), d = blank(kGpuTex32, 3, 1);
    put(*s, 0, 0, {200, 0, 50, 200});
    put(*s, 1, 0, {1, 1, 1, 0});
    put(*s, 2, 0, {1, 2, 3, 255});
    for (int x = 0; x < 3; ++x)
        put(*d, x, 0, {100, 100, 100, 100});
    ImagePtr d1 = blank(kGpuTex32, 3, 1);
    d1->copyImage(*d);
    d->blend(*s, rect(0, 0, 0, 0), 0);
    EXPECT_EQ(at(*d, 0, 0), (Px{100 + 100 * 200 / 255, 100 - 100 * 200 / 255, 100 - 50 * 200 / 255, 255}));
    EXPECT_EQ(at(*d, 1, 0), (Px{100, 100, 100, 100}));
    EXPECT_EQ(at(*d, 2, 0), (Px{1, 2, 3, 255}));
    // Mode 1: the destination (alpha 100) drawn over the source.
    put(*d1, 2, 0, {9, 9, 9, 255});
    put(*d1, 1, 0, {9, 9, 9, 0});
    d1->blend(*s, rect(0, 0, 3, 1), 1);
    EXPECT_EQ(at(*d1, 0, 0), (Px{200 + (100 - 200) * 100 / 255, 0 + 100 * 100 / 255,
                                 50 + 50 * 100 / 255, 255}));
    EXPECT_EQ(at(*d1, 1, 0), (Px{1, 1, 1, 0}));    // destination alpha 0: the source
    EXPECT_EQ(at(*d1, 2, 0), (Px{9, 9, 9, 255}));  // destination alpha 255 stays

    // Colour factors clamp and truncate.
    ImagePtr c = blank(kGpuTex32, 1, 1);
    put(*c, 0, 0, {100, 200, 3, 255});
    c->applyColour(1.5f, 2.0f, 0.5f, -1.0f);
    EXPECT_EQ(at(*c, 0, 0), (Px{150, 255, 1, 0}));
}

TEST(gpuImage, ScalingAndHalving)
{
    ImagePtr src = numbered(4, 4);
    // Nearest: destination pixel i takes source i x 2.
    ImagePtr near = blank(kGpuTex32, 2, 2);
    near->scaledCopyWhole(*src);
    EXPECT_EQ(at(*near, 1, 1), at(*src, 2, 2));
    // Box: the average of the covered 2 x 2 area.
    ImagePtr box = blank(kGpuTex32, 2, 2);
    box->scaledCopy(*src, rect(0, 0, 4, 4), rect(0, 0, 2, 2), 1);
    EXPECT_EQ(at(*box, 1, 0), (Px{(2 + 3 + 2 + 3) / 4, (0 + 0 + 1 + 1) / 4, (20 + 30 + 21 + 31) / 4, 255}));
    // Box over 3 -> 2: edge columns weighted by the covered fraction.
    ImagePtr three = blank(kGpuTex32, 3, 1);
    put(*three, 0, 0, {0, 0, 0, 255});
    put(*three, 1, 0, {90, 0, 0, 255});
    put(*three, 2, 0, {180, 0, 0, 255});
    ImagePtr two = blank(kGpuTex32, 2, 1);
    two->scaledCopy(*three, rect(0, 0, 3, 1), rect(0, 0, 2, 1), 1);
    EXPECT_EQ(at(*two, 0, 0)[0], 30);   // (0 x 1 + 90 x 0.5) / 1.5
    EXPECT_EQ(at(*two, 1, 0)[0], 150);  // (90 x 0.5 + 180 x 1) / 1.5

    // Halving weights colour by alpha; alpha is the plain average.
    ImagePtr h = blank(kGpuTex32, 2, 2);
    put(*h, 0, 0, {255, 0, 0, 255});
    put(*h, 1, 0, {255, 0, 0, 0});
    put(*h, 0, 1, {0, 255, 0, 51});
    put(*h, 1, 1, {0, 0, 0, 255});
    ImagePtr half = blank(kGpuTex32, 1, 1);
    half->halve(*h);
    EXPECT_EQ(at(*half, 0, 0), (Px{255 / 4, 51 / 4, 0, (255 + 0 + 51 + 255) / 4}));

    // From a buffer of B, G, R, A texels.
    const std::uint8_t texels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ImagePtr f = blank(kGpuTex32, 1, 1);
    f->copyFromBuffer(texels, 8, 2, 1);
    EXPECT_EQ(at(*f, 0, 0), (Px{3, 2, 1, 4}));
}

// ---- flag textures -----------------------------------------------------------------------------

namespace {

// A 256 x 256 paletted record whose every pixel is index 1 with the given
// palette entry.
std::vector<std::uint8_t> layerRecord(Px entry)
{
    std::vector<std::uint8_t> palette(1024, 0);
    std::copy(entry.begin(), entry.end(), palette.begin() + 4);
    return klvtools::writeImageRecord(1, 8, 256, 256, palette, std::vector<std::uint8_t>(65536, 1));
}

}  // namespace

TEST(stFlagTexture, BandsOverlaysAndTheDarkRule)
{
    const std::uint8_t dark[4] = {10, 150, 200, 0};   // two bytes below 160
    const std::uint8_t light[4] = {160, 160, 10, 0};  // 160 is light
    EXPECT_TRUE(stColourIsDark(dark));
    EXPECT_FALSE(stColourIsDark(light));

    std::vector<std::vector<std::uint8_t>> records = {
        layerRecord({0, 0, 0, 255}),       // 0: dark overlay, replaces RGB
        layerRecord({255, 255, 255, 0}),   // 1: light overlay, alpha 0: nothing
        layerRecord({100, 100, 100, 51}),  // 2: lower overlay
        {},                                // 3: absent
        layerRecord({1, 1, 1, 128}),       // 4: the band mask (alpha 128)
    };
    std::vector<stImageSource> set(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        set[i] = {records[i].empty() ? nullptr : records[i].data(), records[i].size()};

    std::unique_ptr<stFlagTexture> gen(stFlagTextureCreate());
    EXPECT_EQ(gen->target, nullptr);
    EXPECT_EQ(gen->targetHeight, 512.0f);
    gpuImage* t = gen->build(set.data(), set.size(), dark, light);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->id, kStFlagTextureId);
    EXPECT_EQ(t->width, 256);
    EXPECT_EQ(t->height, 512);
    EXPECT_EQ(t->params.freeAfterLoad, 1);
    EXPECT_EQ(t->loadState.load(), kGpuTexLoadQueued);
    // Upper half: colour A under the mask's alpha 128, then the dark
    // overlay (alpha 255) replaces R, G, B; the alpha stays 128.
    EXPECT_EQ(at(*t, 5, 5), (Px{0, 0, 0, 128}));
    // Lower half: colour B, then the lower overlay at alpha 51:
    // min(255, S a / 255 + D (255 - a) / 255) per channel; the light overlay
    // has alpha 0 and paints nothing.
    const auto mixed = [](int s, int d) { return std::uint8_t(std::min(255, s * 51 / 255 + d * 204 / 255)); };
    EXPECT_EQ(at(*t, 9, 300), (Px{mixed(100, 160), mixed(100, 160), mixed(100, 10), 128}));
    // Building again answers the same texture and paints nothing.
    put(*t, 0, 0, {1, 2, 3, 4});
    EXPECT_EQ(gen->build(set.data(), set.size(), light, dark), t);
    EXPECT_EQ(at(*t, 0, 0), (Px{1, 2, 3, 4}));
    // Layer composite over a whole target, no row offset.
    ImagePtr small = blank(kGpuTex32, 2, 2);
    ImagePtr layer(gpuImageCreate(records[0].data(), records[0].size(), 5));
    put(*small, 1, 1, {50, 60, 70, 80});
    stLayerComposite(small.get(), layer.get());
    EXPECT_EQ(at(*small, 1, 1), (Px{0, 0, 0, 80}));
    gen.reset();
    // The released layers and target go with the texture jobs.
    for (int i = 0; i < 4; ++i)
        gpuTexJobPump();
    EXPECT_EQ(gpuTexJobCount(kGpuTexListRelease), 0u);
    EXPECT_EQ(gpuTexJobCount(kGpuTexListImmediate), 0u);
}

namespace {

// Made by hand: a record of kind 0 (depth byte 255) carrying an encoded
// file of a 64 x 64 image: a 128-byte header and the 2048 bytes of one DXT1
// level, all zero.
std::vector<std::uint8_t> encodedFileRecord()
{
    const std::uint32_t fileSize = 128 + 2048;
    std::vector<std::uint8_t> rec(16 + fileSize, 0);
    rec[4] = 7;      // texture number
    rec[6] = 0;      // kind: encoded file
    rec[7] = 255;    // depth byte of an encoded file
    rec[8] = std::uint8_t(fileSize);
    rec[9] = std::uint8_t(fileSize >> 8);
    rec[16 + 12] = 64;  // height
    rec[16 + 16] = 64;  // width
    return rec;
}

}  // namespace

TEST(gpuImage, AnEncodedFileIsNeverReadAsPalettedPixels)
{
    const auto rec = encodedFileRecord();
    ImagePtr file(gpuImageCreate(rec.data(), rec.size(), 0));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width, 64);
    EXPECT_EQ(file->height, 64);
    // Its pixel bytes are 0: read as palette indices, key 0 would turn the
    // destination transparent white.
    ImagePtr out = blank(kGpuTex32, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            put(*out, x, y, {100, 100, 100, 100});
    out->copyKeyedPalette(*file, rect(0, 0, 64, 64), 0, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(at(*out, x, y), (Px{100, 100, 100, 100})) << x << "," << y;
    EXPECT_EQ(at(*file, 63, 63), (Px{0, 0, 0, 0}));
}

TEST(stFlagTexture, AnEncodedFileSourcePaintsNothing)
{
    // As band mask and as overlays: the layer copy must take no indices
    // from it (the file's bytes are no pixels of any format).
    const auto rec = encodedFileRecord();
    std::vector<stImageSource> set(7, stImageSource{rec.data(), rec.size()});
    const std::uint8_t red[4] = {200, 0, 0, 255};
    std::unique_ptr<stFlagTexture> gen(stFlagTextureCreate());
    gpuImage* t = gen->build(set.data(), set.size(), red, red);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(at(*t, 0, 0), (Px{0, 0, 0, 0}));
    EXPECT_EQ(at(*t, 63, 300), (Px{0, 0, 0, 0}));
    gen.reset();
    for (int i = 0; i < 4; ++i)
        gpuTexJobPump();
}

TEST(gpuImage, ARecordAskingForMoreThanItCarriesIsRefused)
{
    // Made by hand: 16-byte headers of raw 32-bit records (kind 2) without
    // pixel data (offset 0: zero-filled).
    auto header = [](std::uint16_t w, std::uint16_t h) {
        std::vector<std::uint8_t> rec(16, 0);
        rec[6] = 2;
        rec[7] = 32;
        rec[8] = static_cast<std::uint8_t>(w);
        rec[9] = static_cast<std::uint8_t>(w >> 8);
        rec[10] = static_cast<std::uint8_t>(h);
        rec[11] = static_cast<std::uint8_t>(h >> 8);
        return rec;
    };
    const auto huge = header(65535, 65535);  // 17 GB
    EXPECT_EQ(gpuImageCreate(huge.data(), huge.size(), 0), nullptr);
    EXPECT_EQ(gpuTex::gpuTexFromImage(huge.data(), huge.size(), 0), nullptr);
    const auto over = header(4096, 4097);  // just over 4096 x 4096
    EXPECT_EQ(gpuImageCreate(over.data(), over.size(), 0), nullptr);
    const auto small = header(16, 16);
    ImagePtr zero(gpuImageCreate(small.data(), small.size(), 0));
    ASSERT_TRUE(zero);
    EXPECT_EQ(at(*zero, 15, 15), (Px{0, 0, 0, 0}));
    // Pixels that the record claims to carry must lie inside it.
    auto claimed = header(16, 16);
    claimed[14] = 16;
    EXPECT_EQ(gpuImageCreate(claimed.data(), claimed.size(), 0), nullptr);
}

namespace {

std::vector<std::string> gTexLines;
void noteTexLine(const char* line) { gTexLines.emplace_back(line); }

// Made by hand: a kind-0 record whose encoded file has `fileSize` bytes and
// whose header declares w x h (written past a shorter file all the same).
std::vector<std::uint8_t> declaredFileRecord(std::uint32_t fileSize, std::uint32_t w, std::uint32_t h)
{
    std::vector<std::uint8_t> rec(std::max<std::size_t>(16 + fileSize, 36), 0);
    rec[4] = 9;
    rec[7] = 255;
    for (int i = 0; i < 4; ++i) {
        rec[8 + i] = std::uint8_t(fileSize >> (8 * i));
        rec[16 + 12 + i] = std::uint8_t(h >> (8 * i));
        rec[16 + 16 + i] = std::uint8_t(w >> (8 * i));
    }
    return rec;
}

}  // namespace

TEST(gpuImage, AnEncodedFileMustCarryThePixelsItsHeaderDeclares)
{
    gTexLines.clear();
    const gpuTexLogFn saved = gpuTexLog;
    gpuTexLog = &noteTexLine;
    // 38 bytes in all: a 22-byte file whose header declares 1024 x 49664
    // pixels and carries none of them.
    const auto tiny = declaredFileRecord(22, 1024, 49664);
    ASSERT_EQ(tiny.size(), 38u);
    EXPECT_EQ(gpuImageCreate(tiny.data(), tiny.size(), 0), nullptr);
    EXPECT_EQ(gpuTex::gpuTexFromImage(tiny.data(), tiny.size(), 0), nullptr);
    ASSERT_EQ(gTexLines.size(), 2u);
    EXPECT_NE(gTexLines[0].find("1024x49664"), std::string::npos) << gTexLines[0];
    const auto largest = declaredFileRecord(4096, 65535, 65535);
    EXPECT_EQ(gpuImageCreate(largest.data(), largest.size(), 0), nullptr);

    // The least a file of w x h holds is one DXT1 level: 8 bytes a 4 x 4
    // block after the 128-byte header. 16 x 16 is 16 blocks, 128 bytes;
    // 17 x 16 is 20 blocks, 160 bytes.
    struct Case {
        std::uint32_t fileSize, w, h;
        bool kept;
    };
    for (const Case c : {Case{256, 16, 16, true}, Case{255, 16, 16, false}, Case{288, 17, 16, true},
                         Case{287, 17, 16, false}, Case{136, 1, 1, true}, Case{135, 1, 1, false},
                         Case{22, 0, 49664, true}}) {
        const auto rec = declaredFileRecord(c.fileSize, c.w, c.h);
        ImagePtr image(gpuImageCreate(rec.data(), rec.size(), 0));
        EXPECT_EQ(image != nullptr, c.kept) << c.fileSize << " " << c.w << "x" << c.h;
        if (image)
            EXPECT_EQ(image->kind, kGpuTexKindFile);
    }
    // A file too short to hold the sizes declares none (the bytes after it
    // are not its own).
    const auto headless = declaredFileRecord(19, 1024, 1024);
    ImagePtr none(gpuImageCreate(headless.data(), headless.size(), 0));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->width, 0);
    EXPECT_EQ(none->height, 0);
    gpuTexLog = saved;
}
