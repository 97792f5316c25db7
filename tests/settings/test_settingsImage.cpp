/*
 * Exercises image_dib through bitmap files that are built in memory and passed through string
 * streams, then through direct pixel, palette and index access. The later tests use the same class
 * for what settingsTool does with it: drawing an overlay onto a target, and loading the pad
 * picture with its overlays. Small helpers append little-endian fields to a string, so a test can
 * choose each header value itself.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "settings/qul/graphic/image.h"
#include "settings/settingsButtonModel.h"

using qul::graphic::colour;
using qul::graphic::image_dib;

namespace {

// Low byte first whatever the host's byte order: 0x07E0 is appended as E0 07. Bits above the low
// 16 are dropped.
void put16(std::string& s, unsigned v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); }
void put32(std::string& s, unsigned v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

// A 2 x 1 16-bit bitmap file with colour masks.
std::string bmp16(unsigned red, unsigned green, unsigned blue, unsigned p0, unsigned p1)
{
    std::string s = "BM";
    // The file size field is left 0, and loading must succeed without it. The last field is the
    // offset of the pixels: 14 + 40 + 12 = 66, past both headers and the three masks.
    put32(s, 0); put16(s, 0); put16(s, 0); put32(s, 14 + 40 + 12);
    // Compression 3 means that colour masks follow the 40-byte info header.
    put32(s, 40); put32(s, 2); put32(s, 1); put16(s, 1); put16(s, 16); put32(s, 3);
    put32(s, 4); put32(s, 0); put32(s, 0); put32(s, 0); put32(s, 0);
    put32(s, red); put32(s, green); put32(s, blue);
    // Two 16-bit pixels fill exactly the four bytes that a bitmap row is padded to, so no filler
    // follows.
    put16(s, p0); put16(s, p1);
    return s;
}

bool load(image_dib& img, const std::string& bytes)
{
    std::istringstream in(bytes);
    return img.load(in);
}

}  // namespace

TEST(SettingsImage, A565BitmapReadsLikeA555One)
{
    image_dib a, b;
    // White and a mid colour in both layouts.
    ASSERT_TRUE(load(a, bmp16(0xF800, 0x07E0, 0x001F, 0xFFFF, (20u << 11) | (40u << 5) | 9)));
    // Green has six bits in 565 and five here, so 40 there and 20 here are the same level. Red 20
    // and blue 9 are equal in both.
    ASSERT_TRUE(load(b, bmp16(0x7C00, 0x03E0, 0x001F, 0x7FFF, (20u << 10) | (20u << 5) | 9)));
    for (int x = 0; x < 2; ++x)
        EXPECT_EQ(a.get_pixel(x, 0), b.get_pixel(x, 0)) << x;
    // Channels run blue, green, red, alpha, and each five-bit level is expected times 8: 9 * 8 =
    // 72 and 20 * 8 = 160.
    EXPECT_EQ(a.get_pixel(1, 0), (colour{72, 160, 160, 255}));
}

TEST(SettingsImage, RoundTripThroughAFileOfEachDepth)
{
    // Five pixels take 1, 3, 5, 10, 15 or 20 bytes at these depths, so all but the last need row
    // padding in the file.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        image_dib img;
        ASSERT_TRUE(img.create(5, 3, bits));
        img.set_pixel(0, 0, colour{255, 255, 255, 255});
        img.set_pixel(4, 2, colour{8, 16, 24, 255});
        std::ostringstream out;
        ASSERT_TRUE(img.save(out));
        image_dib back;
        ASSERT_TRUE(load(back, out.str())) << bits;
        EXPECT_EQ(back.width(), 5);
        EXPECT_EQ(back.height(), 3);
        EXPECT_EQ(back.bits_per_pixel(), bits);
        // Compared with the source image rather than the colours set above, which a low depth may
        // not hold exactly.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(back.get_pixel(x, y), img.get_pixel(x, y)) << bits << " " << x << "," << y;
    }
}

TEST(SettingsImage, PaletteLookups)
{
    image_dib img;
    ASSERT_TRUE(img.create(2, 2, 8));
    img.set_palette(7, colour{1, 2, 3, 0});
    img.set_palette(9, colour{1, 2, 3, 0});
    EXPECT_EQ(img.nearest_index(colour{1, 2, 3, 0}), 7);  // the first occurrence
    EXPECT_EQ(img.nearest_index(colour{1, 2, 5, 0}), 7);  // the nearest
    EXPECT_EQ(img.nearest_index(colour{2, 2, 3, 0}), 2);  // ties go to the earlier entry
    // This colour lies one step from entry 7, so the pixel stores index 7 and reads back as that
    // entry's colour. Alpha reads as 255 although the entry was set with 0.
    img.set_pixel(1, 1, colour{1, 2, 4, 0});
    EXPECT_EQ(img.get_index(1, 1), 7);
    EXPECT_EQ(img.get_pixel(1, 1), (colour{1, 2, 3, 255}));
    EXPECT_EQ(img.get_pixel(2, 0), colour{});  // outside

    image_dib four;
    ASSERT_TRUE(four.create(3, 1, 4));
    // Two neighbouring pixels share a byte at 4 bits, so writing the second must keep the half
    // that holds the first.
    four.set_index(0, 0, 5);
    four.set_index(1, 0, 9);
    EXPECT_EQ(four.get_index(0, 0), 5);
    EXPECT_EQ(four.get_index(1, 0), 9);
    EXPECT_FALSE(four.create(3, 1, 12));
}

TEST(SettingsImage, DamagedFilesLeaveTheImageEmpty)
{
    image_dib good;
    ASSERT_TRUE(good.create(4, 4, 8));
    std::ostringstream out;
    good.save(out);
    const std::string file = out.str();

    // Overwrites four little-endian bytes in a copy of the good file, so each case differs from it
    // in one field only.
    auto patched = [&](std::size_t at, unsigned v) {
        std::string s = file;
        for (int i = 0; i < 4; ++i)
            s[at + i] = char((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string cases[] = {
        "XX" + file.substr(2),              // magic
        file.substr(0, file.size() - 5),    // rows cut short
        patched(18, 100000),                // width far too large
        patched(22, 0x80000000u),           // negative height
        patched(10, 0x7FFFFFF0u),           // pixel data beyond the file
        patched(30, 1),                     // compressed rows
        file.substr(0, 20),                 // header cut short
    };
    for (const std::string& bad : cases) {
        image_dib img;
        EXPECT_FALSE(load(img, bad));
        EXPECT_TRUE(img.empty());
        EXPECT_EQ(img.get_pixel(0, 0), colour{});
    }
}

TEST(SettingsImage, OverlaysLeaveOutTheirGreenAndWhitePixels)
{
    image_dib target, overlay;
    ASSERT_TRUE(target.create(4, 1, 32));
    target.fill(colour{9, 9, 9, 0});
    ASSERT_TRUE(overlay.create(3, 1, 24));
    overlay.set_pixel(0, 0, colour{0, 255, 0, 255});
    overlay.set_pixel(1, 0, colour{255, 255, 255, 255});
    overlay.set_pixel(2, 0, colour{0, 100, 200, 255});
    // Drawn at x = 1, overlay columns 0 to 2 land on target columns 1 to 3. Only the last is
    // neither green nor white.
    settingsTool::drawOverlay(overlay, target, 1, 0);
    EXPECT_EQ(target.get_pixel(1, 0), (colour{9, 9, 9, 255}));
    EXPECT_EQ(target.get_pixel(2, 0), (colour{9, 9, 9, 255}));
    EXPECT_EQ(target.get_pixel(3, 0), (colour{0, 100, 200, 255}));
}

TEST(SettingsImage, ThePadPictureAndItsOverlaysAreBuiltIn)
{
    settingsTool::PadPicture picture;
    picture.load();
    EXPECT_EQ(picture.working().width(), 256);
    EXPECT_EQ(picture.working().height(), 256);
    EXPECT_EQ(picture.working().bits_per_pixel(), 32);
    const auto& overlays = settingsTool::padOverlays();
    const auto& actions = settingsTool::actionTable();
    for (int i = 0; i < settingsTool::kActionCount; ++i) {
        const image_dib& o = overlays[static_cast<std::size_t>(i)];
        ASSERT_FALSE(o.empty()) << i;
        EXPECT_LE(actions[static_cast<std::size_t>(i)].x + o.width(), 256);
        EXPECT_LE(actions[static_cast<std::size_t>(i)].y + o.height(), 256);
        // Pure green and white both have green 255, so a pixel below 250 is one that would really
        // be drawn. An overlay without such pixels would show nothing.
        int lit = 0;
        for (int y = 0; y < o.height(); ++y)
            for (int x = 0; x < o.width(); ++x)
                lit += o.get_pixel(x, y).g < 250 ? 1 : 0;
        EXPECT_GT(lit, 0) << i;
    }
}
