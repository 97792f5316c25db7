/*
 * Checks the debug tools from the outside: bitmaps written to disk, file names, hold counts,
 * screen layouts and shape requests. The capture and writer tests let the code write files, then
 * read them back with a small independent bitmap parser, and the capture test also has SDL load
 * the result. The fixture gives each test a temporary documents folder, and afterwards kills the
 * debug manager and restores the shared environment's back buffer size, so no test sees the state
 * of another. Layout tests set a back buffer size first, because the expected positions are
 * derived from it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pfGpu.h"
#include "platform/pfGpuTexture.h"
#include "prg/debug/debugCapture.h"
#include "prg/debug/debugManager.h"
#include "prg/debug/debugShape.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqFileDevice.h"

namespace {

namespace fs = std::filesystem;

// A bitmap read back by its own rules: the file header, the 40-byte info
// header, and 24-bit rows, bottom row first, each padded to four bytes.
struct Bitmap {
    // Stays false until every check has passed, so any early return counts as a refusal and leaves
    // the reason in why.
    bool ok = false;
    std::string why;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgb;  // top row first, red, green, blue
};

// Reads n bytes as a little-endian number, starting from the highest byte: 36 01 gives 0x0136.
// There is no bounds check, so the caller must have made sure that at + n lies inside b.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int n)
{
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

// Returns at the first broken rule instead of asserting, so that the caller can print the file
// name with the reason. A file that cannot be opened reads as empty and ends as "no bitmap
// header".
Bitmap readBitmap(const std::string& path)
{
    Bitmap bmp;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b(std::istreambuf_iterator<char>(in), {});
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        bmp.why = "no bitmap header";
        return bmp;
    }
    if (le(b, 2, 4) != b.size()) {
        bmp.why = "file size field";
        return bmp;
    }
    const std::uint32_t offset = le(b, 10, 4);
    if (le(b, 14, 4) != 40 || le(b, 26, 2) != 1 || le(b, 28, 2) != 24 || le(b, 30, 4) != 0) {
        bmp.why = "info header";
        return bmp;
    }
    bmp.width = static_cast<std::int32_t>(le(b, 18, 4));
    bmp.height = static_cast<std::int32_t>(le(b, 22, 4));
    // Refuses a negative height, which the format uses for rows stored top first, and keeps the
    // unsigned size arithmetic below meaningful.
    if (bmp.width <= 0 || bmp.height <= 0) {
        bmp.why = "size";
        return bmp;
    }
    // Rounds the row's bits up to whole 32-bit words: 13 pixels are 312 bits, (312 + 31) / 32 = 10
    // words, 40 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(bmp.width) * 24 + 31) / 32) * 4;
    // The size must match exactly, neither short nor with trailing bytes. The pixel loops index b
    // without further checks because of this.
    if (offset + stride * bmp.height != b.size()) {
        bmp.why = "pixel data size";
        return bmp;
    }
    bmp.rgb.resize(static_cast<std::size_t>(bmp.width) * bmp.height * 3);
    for (std::int32_t y = 0; y < bmp.height; ++y) {
        // Turns the picture over: with 7 rows of 40 bytes and offset 54, y = 0 is read from 54 + 6
        // * 40 = 294, the last row in the file.
        const std::size_t row = offset + (bmp.height - 1 - y) * stride;
        for (std::int32_t x = 0; x < bmp.width; ++x) {
            std::uint8_t* out = &bmp.rgb[(static_cast<std::size_t>(y) * bmp.width + x) * 3];
            out[0] = b[row + 3 * x + 2];
            out[1] = b[row + 3 * x + 1];
            out[2] = b[row + 3 * x];
        }
        for (std::size_t pad = 3 * bmp.width; pad < stride; ++pad)
            if (b[row + pad] != 0) {
                bmp.why = "padding";
                return bmp;
            }
    }
    bmp.ok = true;
    return bmp;
}

// The pattern pixel (x, y) of the test pictures: red x, green y, blue both.
void patternPixel(int x, int y, std::uint8_t bgra[4])
{
    // Each channel weighs x and y differently, so swapped channels, a mirrored picture or a
    // shifted row changes the values. In the 13 by 7 picture the largest sum is 12 * 7 + 6 * 11 =
    // 150, so nothing wraps.
    bgra[0] = static_cast<std::uint8_t>(x * 7 + y * 11);
    bgra[1] = static_cast<std::uint8_t>(y * 20);
    bgra[2] = static_cast<std::uint8_t>(x * 15);
    bgra[3] = 0xFF;
}

class debugToolsTest : public ::testing::Test {
protected:
    // Runs once for the suite. A device already registered under the name is kept, and the
    // reference from the lookup is given back at once, since only its presence matters.
    static void SetUpTestSuite()
    {
        if (zqFileDevice* local = zqFileDeviceFind("LOCAL"))
            local->release();
        else
            zqFileDeviceRegister("LOCAL", zqLocalFileDeviceCreate());
    }
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the string must be writable, and it
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "klvdebugXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        mainSetDocumentsFolderOverride(root_.string());
        env_ = sysEnv::get();
        ASSERT_NE(env_, nullptr);
        savedApplied_ = env_->appliedBackBuffer;
    }
    void TearDown() override
    {
        // Asks for the current manager, which may be null, since some tests never fetch one.
        // Killing it makes the next test start with fresh tools and hold counts.
        if (debugManager* manager = debugManagerCurrent())
            manager->kill();
        env_->appliedBackBuffer = savedApplied_;
        mainSetDocumentsFolderOverride("");
        // With an error code remove_all reports failure instead of throwing, so a leftover folder
        // cannot fail a test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::vector<fs::path> captures() const
    {
        std::vector<fs::path> found;
        const fs::path folder = fs::path(mainSaveFolderPath()) / "captures";
        // A folder that does not exist yet sets ec and gives an empty range. The capture test
        // relies on this when it expects no files before the first capture.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            found.push_back(entry.path());
        return found;
    }

    fs::path root_;
    sysEnv* env_ = nullptr;
    // The environment outlives a single test, so the size that tests overwrite is kept here for
    // TearDown.
    sysEnvBufferSize savedApplied_;
};

TEST_F(debugToolsTest, CaptureWritesA24BitBitmapOfTheBackBufferBelowTheSaveFolder)
{
    // 13 pixels: 39 bytes of colour and one of padding per row.
    constexpr int kW = 13, kH = 7;
    pf::GpuDevice device({pf::kNoWindow, kW, kH, 0});
    pf::GpuImage& back = pf::gpuBackBuffer(device);
    ASSERT_EQ(back.width, kW);
    ASSERT_EQ(back.height, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            patternPixel(x, y, back.row(y) + 4 * x);
    // The environment must state the same size as the real back buffer made above.
    env_->appliedBackBuffer = {kW, kH, 0};

    debugManager* manager = debugManagerGet();
    ASSERT_NE(manager, nullptr);
    debugScreenCapture* capture = debugScreenCaptureGet();
    EXPECT_EQ(capture->updateWait, 1u);  // inert until its hold is lifted

    // Without a source nothing is captured.
    sysActor::unhold(capture, sysActor::kWaitUpdate);
    capture->update();
    EXPECT_EQ(capture->captureCount, 0u);
    EXPECT_TRUE(captures().empty());

    auto* source = new debugCaptureSource(&back);
    capture->setSource(source);
    // The test gives up its own reference here, yet the update below still reads the source, so
    // setSource has to hold one of its own.
    source->release();
    sysActor::unhold(capture, sysActor::kWaitUpdate);
    capture->update();
    EXPECT_EQ(capture->captureCount, 1u);
    EXPECT_EQ(capture->updateWait, 1u);  // held again
    ASSERT_NE(capture->writer, nullptr);
    EXPECT_TRUE(capture->writer->lastWriteOk());

    const std::vector<fs::path> files = captures();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.size(), std::string("cap000000000000_win.bmp").size());
    EXPECT_EQ(name.rfind("cap", 0), 0u);
    // The twelve zeros are only a placeholder. The stamp comes from the clock, so the test can
    // check that it was replaced but not its value.
    EXPECT_NE(name.substr(3, 12), "000000000000");
    EXPECT_EQ(name.substr(15), "_win.bmp");

    const Bitmap bmp = readBitmap(files[0].string());
    ASSERT_TRUE(bmp.ok) << bmp.why;
    EXPECT_EQ(bmp.width, kW);
    EXPECT_EQ(bmp.height, kH);
    EXPECT_EQ(fs::file_size(files[0]), 54u + 40u * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t want[4];
            patternPixel(x, y, want);
            const std::uint8_t* got = &bmp.rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
            // The pattern is stored blue first and the parsed bitmap red first, hence the crossed
            // indices 0 and 2.
            ASSERT_EQ(got[0], want[2]) << x << "," << y;
            ASSERT_EQ(got[1], want[1]) << x << "," << y;
            ASSERT_EQ(got[2], want[0]) << x << "," << y;
        }

    // A standard reader (SDL's) takes the file as it is and sees the same
    // picture.
    SDL_Surface* loaded = SDL_LoadBMP(files[0].c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // Conversion fixes the byte order to red, green, blue whatever format the loader chose. The
    // loaded surface is freed before the next assertion, so a failed conversion does not leak it.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr) << SDL_GetError();
    EXPECT_EQ(rgb->w, kW);
    EXPECT_EQ(rgb->h, kH);
    ASSERT_EQ(SDL_LockSurface(rgb), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t want[4];
            patternPixel(x, y, want);
            // Rows are stepped by SDL's pitch, which may include padding beyond the 3 * 13 = 39
            // colour bytes.
            const auto* got = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch + 3 * x;
            EXPECT_EQ(got[0], want[2]) << x << "," << y;
            EXPECT_EQ(got[1], want[1]) << x << "," << y;
            EXPECT_EQ(got[2], want[0]) << x << "," << y;
        }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
}

TEST_F(debugToolsTest, WriterNamesTilesAndRefusesWhatItCannotWrite)
{
    pf::GpuImage frame;
    ASSERT_TRUE(frame.reset(5, 3, pf::GpuFormatA8R8G8B8));
    auto* source = new debugCaptureSource(&frame);
    EXPECT_EQ(gpuCaptureWriterCreate(nullptr, 5, 3), nullptr);
    debugCaptureWriter* writer = gpuCaptureWriterCreate(source, 5, 3);
    source->release();
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(writer->next());  // no surface yet

    const std::string base = (root_ / "tile").string();
    writer->prepare(0, 0);
    writer->setTilesPerSide(2);
    writer->setOutput("LOCAL", base.c_str());
    std::vector<std::string> names;
    // begin settles the current tile's name, and next moves on and returns false after the last
    // tile. Two tiles per side give four rounds.
    do {
        writer->begin();
        names.push_back(writer->currentFileName());
    } while (writer->next());
    // The suffix is two two-digit tile numbers, and the first one runs fastest: 0000, 0100, 0001,
    // 0101.
    EXPECT_EQ(names, (std::vector<std::string>{base + ".0000.bmp", base + ".0100.bmp",
                                               base + ".0001.bmp", base + ".0101.bmp"}));
    for (const std::string& n : names) {
        const Bitmap bmp = readBitmap(n);
        EXPECT_TRUE(bmp.ok) << n << ": " << bmp.why;
    }
    // The counter is back at zero after the last tile, so the writer is ready for another picture.
    EXPECT_EQ(writer->tileCounter, 0u);
    // Zero tiles per side is raised to one.
    writer->setTilesPerSide(0);
    EXPECT_EQ(writer->tilesPerSide, 1u);
    writer->release();

    // Formats other than 32-bit and a missing folder fail without a file.
    std::vector<std::uint8_t> pixels(64, 0);
    // The pitch of 8 is right for four 16-bit pixels, so the format alone must cause the refusal.
    EXPECT_FALSE(debugWriteBitmap("LOCAL", (root_ / "x.bmp").c_str(), pixels.data(), 4, 4, 8,
                                  pf::GpuFormatR5G6B5));
    EXPECT_FALSE(debugWriteBitmap("LOCAL", (root_ / "none" / "x.bmp").c_str(), pixels.data(), 4, 4,
                                  16, pf::GpuFormatA8R8G8B8));
    // Four 32-bit pixels need 16 bytes a row; accepting 12 would make rows overlap.
    EXPECT_FALSE(debugWriteBitmap("LOCAL", (root_ / "y.bmp").c_str(), pixels.data(), 4, 4, 12,
                                  pf::GpuFormatA8R8G8B8));  // pitch too small
    EXPECT_FALSE(fs::exists(root_ / "x.bmp"));
}

TEST_F(debugToolsTest, CaptureStampReplacesTheTwelveZeros)
{
    std::string path = "/s/captures/cap000000000000_win";
    // Searches from the end because the folder name "captures" also begins with "cap": a forward
    // search would give 3 + 3 = 6 instead of 12 + 3 = 15, the first zero.
    const std::size_t at = path.rfind("cap") + 3;
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 107, 11 and 31 become 071231.
    t.tm_year = 107;  // 2007
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
    debugCaptureStamp(path, at, t);
    EXPECT_EQ(path, "/s/captures/cap071231235958_win");
    // Year 100 must shrink to the two digits 00, and each one-digit field must keep its leading
    // zero, or the stamp would not fill its twelve places.
    t.tm_year = 100;  // 2000
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    debugCaptureStamp(path, at, t);
    EXPECT_EQ(path, "/s/captures/cap000102030405_win");
    // Only two characters follow position 3, too few for a stamp, so the string must stay as it
    // was.
    std::string shortPath = "cap00";
    debugCaptureStamp(shortPath, 3, t);
    EXPECT_EQ(shortPath, "cap00");
}

TEST_F(debugToolsTest, HidingAndShowingKeepsChildrenWithHeldUpdatesHidden)
{
    debugManager* manager = debugManagerGet();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(debugManagerGet(), manager);
    ASSERT_EQ(manager->childActors.size(), 5u);
    EXPECT_EQ(manager->visible, 1);
    debugSafeArea* safe = debugSafeAreaGet();
    debugFrameSkip* skip = debugFrameSkipGet();
    debugLoadMeter* load = debugLoadMeterGet();
    debugScreenCapture* capture = debugScreenCaptureGet();
    // Kind 0 marks one of the manager's own tools; actors added later through debugManagerAdd get
    // kind 1.
    EXPECT_EQ(safe->childKind, 0);
    EXPECT_EQ(safe->name, "SAFE AREA");
    EXPECT_EQ(load->graphs[2]->label, std::string("APP RENDER"));
    EXPECT_EQ(load->graphs[2]->colour[2], 0xFF);  // blue of 0xFF0000FF
    EXPECT_EQ(load->graphs[2]->colour[0], 0x00);

    debugManagerSetVisible(manager, false);
    for (sysActor* child : manager->childActors) {
        EXPECT_EQ(child->drawWait, 1u);
        EXPECT_TRUE(child->flags & zqNode::kDrawHold);
    }
    // A primitive added while hidden starts hidden.
    auto* primitive = new debugActor("LINE");
    debugManagerAdd(manager, primitive);
    EXPECT_EQ(primitive->childKind, 1);
    EXPECT_EQ(primitive->drawWait, 1u);

    debugManagerSetVisible(manager, true);
    EXPECT_EQ(safe->drawWait, 0u);
    EXPECT_FALSE(safe->flags & zqNode::kDrawHold);
    EXPECT_EQ(load->drawWait, 0u);
    EXPECT_EQ(primitive->drawWait, 0u);
    // Showing passes over a child whose update is held, so this one keeps the draw hold it got
    // when everything was hidden.
    EXPECT_EQ(skip->drawWait, 1u);  // its update is held
    EXPECT_EQ(capture->drawWait, 1u);

    // A child that goes leaves the list.
    primitive->kill();
    EXPECT_EQ(manager->childActors.size(), 5u);

    // The frame skip steps its mode each time its hold is lifted.
    for (int expected : {1, 2, 0}) {
        sysActor::unhold(skip, sysActor::kWaitUpdate);
        // Goes through updateTree rather than calling update directly, because the tree walk is
        // what respects the hold tested two lines below.
        zqNode::updateTree(skip);
        EXPECT_EQ(skip->mode, expected);
        EXPECT_EQ(skip->displayTimer, 180u);
        zqNode::updateTree(skip);  // held again: no further step
        EXPECT_EQ(skip->mode, expected);
    }
}

TEST_F(debugToolsTest, SafeAreaMappingAndMeterLayouts)
{
    env_->appliedBackBuffer = {1000, 500, 0};
    struct Case {
        debugRect in;
        float x, y;
    };
    // The safe area leaves 5 percent free on each side, here 50 and 25 pixels. Zero or positive
    // offsets count from the left or top: 50 + 1 = 51, 25 + 2 = 27. Negative ones count from the
    // right or bottom and allow for the rectangle's own size: 950 - 21 - 1 = 928, 475 - 128 - 1 =
    // 346.
    const Case cases[] = {
        {{1.0f, 2.0f, 64.0f, 128.0f}, 51.0f, 27.0f},
        {{-1.0f, -1.0f, 21.0f, 128.0f}, 928.0f, 346.0f},
        {{0.0f, -2.0f, 10.0f, 10.0f}, 50.0f, 463.0f},
    };
    for (const Case& c : cases) {
        const debugRect out = debugSafeAreaMap(c.in);
        EXPECT_FLOAT_EQ(out.x, c.x);
        EXPECT_FLOAT_EQ(out.y, c.y);
        EXPECT_EQ(out.w, c.in.w);
        EXPECT_EQ(out.h, c.in.h);
    }

    debugManagerGet();
    debugSafeArea* safe = debugSafeAreaGet();
    safe->draw();
    EXPECT_FLOAT_EQ(safe->left, 50.0f);
    EXPECT_FLOAT_EQ(safe->bottom, 475.0f);

    debugLoadGraph* graph = debugLoadMeterGet()->graphs[0];
    graph->samples[0] = 0.0f;
    graph->samples[1] = kDebugGraphFullScale;
    graph->samples[2] = 1.0e9f;  // clamped
    graph->draw();
    // Samples lie one pixel apart from the left edge. Zero sits on the bottom edge, 346 + 128 =
    // 474, and full scale on the top edge, 346.
    EXPECT_FLOAT_EQ(graph->points[0][0], 51.0f);
    EXPECT_FLOAT_EQ(graph->points[1][0], 52.0f);
    // The graph's rectangle {1, -1, 64, 128} lies at (51, 346).
    EXPECT_FLOAT_EQ(graph->points[0][1], 346.0f + 128.0f);
    EXPECT_NEAR(graph->points[1][1], 346.0f, 1e-3);
    // The clamp is at four times full scale, so the point ends at 474 - 512 = -38, above the
    // rectangle but bounded.
    EXPECT_NEAR(graph->points[2][1], 346.0f + 128.0f - 128.0f * 4.0f, 1e-2);

    // The memory peak never goes down; bars without a maximum stay empty.
    debugMemoryMeter* meter = debugMemoryMeterGet();
    debugManagerGet()->update();
    debugMemoryBarValue& bar = meter->bar->bars[0];
    EXPECT_EQ(bar.maximum, 512ull << 20);
    EXPECT_GT(bar.current, 0u);
    EXPECT_GE(bar.peak, bar.current);
    // Plants a peak far above any real reading; a refresh that simply stored the current value
    // would lower it.
    bar.peak = ~0ull >> 1;
    meter->refresh();
    EXPECT_EQ(bar.peak, ~0ull >> 1);
    meter->bar->draw();
    EXPECT_EQ(meter->bar->currentRects[1].h, 0.0f);
    EXPECT_GT(meter->bar->currentRects[0].h, 0.0f);
    EXPECT_FLOAT_EQ(meter->bar->currentRects[2].x - meter->bar->currentRects[0].x, 12.0f);
}

}  // namespace

// Stands outside the unnamed namespace but can still use the fixture, whose name stays visible in
// the rest of this source file.
TEST_F(debugToolsTest, DebugShapeRequestsGoToTheManager)
{
    debugManager* manager = debugManagerGet();
    const std::size_t before = manager->childActors.size();
    debugShape* shape = plDebugShapeRequest(2, {1.0f, 2.0f, 3.0f, 1.0f}, 0.5f, 0.25f, 0.125f, 7);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(manager->childActors.size(), before + 1);
    EXPECT_EQ(shape->childKind, 1);
    EXPECT_EQ(shape->kind, 2u);
    EXPECT_EQ(shape->position.y, 2.0f);
    // The three floats keep their order. Values such as 0.125 are exact in binary, so plain
    // equality is enough.
    EXPECT_EQ(shape->values[2], 0.125f);
    EXPECT_EQ(shape->byte, 7);
    // Kind 4 is refused: the request returns null and must not leave a half-made child with the
    // manager.
    EXPECT_EQ(plDebugShapeRequest(4, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 0.0f, 0.0f, 0), nullptr);
    EXPECT_EQ(manager->childActors.size(), before + 1);
}
