// The name and number textures drawn: a glyph placed and coloured in its
// texture, the render jobs that wait for one of the ten slots, and the
// name and number resources built from their font files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "plTestFixture.h"
#include "prg/draw/pm/plDataPlayer.h"

using namespace pltest;

namespace {

// A 256 x 256 font whose glyph "A" (u 2..19, v 4..123) is palette index 7
// and whose digits' corner glyph "1" (u 34..53, v 0..127) is index 9; the
// rest index 0. Palette: 0 clear, 7 opaque red, 9 opaque green.
Bytes fontImage(std::uint16_t id)
{
    Bytes palette(1024, 0);
    const auto set = [&palette](int e, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        palette[e * 4] = r;
        palette[e * 4 + 1] = g;
        palette[e * 4 + 2] = b;
        palette[e * 4 + 3] = 255;
    };
    set(7, 255, 0, 0);
    set(9, 0, 255, 0);
    Bytes pixels(256 * 256, 0);
    for (int y = 4; y < 124; ++y)
        for (int x = 2; x < 20; ++x)
            pixels[y * 256 + x] = 7;
    for (int y = 0; y < 128; ++y)
        for (int x = 34; x < 54; ++x)
            pixels[y * 256 + x] = 9;
    return klvtools::writeImageRecord(id, 8, 256, 256, palette, pixels);
}

std::unique_ptr<gpuTex> font()
{
    const Bytes rec = fontImage(0x500);
    return std::unique_ptr<gpuTex>(gpuTex::gpuTexFromImage(rec.data(), rec.size(), 0));
}

const std::uint8_t* pixelAt(const std::vector<std::uint8_t>& p, std::uint32_t w, std::uint32_t x, std::uint32_t y)
{
    return &p[(std::size_t(y) * w + x) * 4];
}

TEST(plStrDrawing, AGlyphIsPlacedAndColouredThroughThePalette)
{
    auto f = font();
    ASSERT_NE(f, nullptr);
    plStr s;
    s.font = f.get();
    std::memcpy(s.palette.data(), f->palette, 1024);
    s.text = "A";
    s.mode = -1;
    // Target 64 x 64: "A" is 18 of 256 wide, well under the 0.73 limit, so
    // unscaled: centred at (32, 32), 18 pixels wide (x 23..40), 120 high.
    std::vector<std::uint8_t> px(64 * 64 * 4, 0);
    plStrDraw(s, px.data(), 64, 64);
    const std::uint8_t red[4] = {255, 0, 0, 255};
    for (std::uint32_t x : {23u, 32u, 40u})
        EXPECT_EQ(std::memcmp(pixelAt(px, 64, x, 32), red, 4), 0) << x;
    for (std::uint32_t x : {22u, 41u})
        EXPECT_EQ(pixelAt(px, 64, x, 32)[3], 0) << x;
    // Rows cover the whole height (the glyph is taller than the target).
    EXPECT_EQ(pixelAt(px, 64, 32, 0)[0], 255);
    EXPECT_EQ(pixelAt(px, 64, 32, 63)[0], 255);

    // A recoloured palette colours the same pixels; an empty text draws
    // nothing.
    s.palette[7 * 4] = 0;
    s.palette[7 * 4 + 2] = 200;
    std::vector<std::uint8_t> blue(64 * 64 * 4, 0);
    plStrDraw(s, blue.data(), 64, 64);
    EXPECT_EQ(pixelAt(blue, 64, 32, 32)[2], 200);
    EXPECT_EQ(pixelAt(blue, 64, 32, 32)[0], 0);
    s.text.clear();
    std::vector<std::uint8_t> none(64 * 64 * 4, 0);
    plStrDraw(s, none.data(), 64, 64);
    EXPECT_EQ(none, std::vector<std::uint8_t>(64 * 64 * 4, 0));
}

TEST(plStrDrawing, AnEleventhTextWaitsForARenderSlot)
{
    auto f = font();
    plStrTarget targets[11];
    for (plStrTarget& t : targets) {
        plStrTargetMake(t, 16, 16);
        auto* s = new plStr();
        s->font = f.get();
        s->text = "1";
        plStrJobStart(s, &t);
    }
    plStrJobPump();
    EXPECT_EQ(plStrRenderSlotsInUse(), 10);
    EXPECT_EQ(targets[10].job->slot, -1);
    EXPECT_EQ(targets[10].job->step, 0);
    // Ten finish, then the eleventh takes a freed slot and finishes too.
    for (int i = 0; i < 8 && plStrJobCount() != 0; ++i)
        plStrJobPump();
    EXPECT_EQ(plStrJobCount(), 0u);
    EXPECT_EQ(plStrRenderSlotsInUse(), 0);
    for (plStrTarget& t : targets) {
        EXPECT_EQ(t.done, 1);
        plStrTargetRelease(t);
    }
    gpuTexJobPump();
}

TEST(plStrDrawing, ReleasingATargetStopsItsJob)
{
    auto f = font();
    plStrTarget t;
    plStrTargetMake(t, 16, 16);
    auto* s = new plStr();
    s->font = f.get();
    s->text = "1";
    plStrJobStart(s, &t);
    plStrJobPump();
    EXPECT_EQ(plStrRenderSlotsInUse(), 1);
    plStrTargetRelease(t);
    plStrJobPump();
    EXPECT_EQ(plStrJobCount(), 0u);
    EXPECT_EQ(plStrRenderSlotsInUse(), 0);
    EXPECT_EQ(t.texture, nullptr);
    gpuTexJobPump();  // the target texture's release
}

// Nothing may come after the release to step the jobs (the figures of a
// match that ended): a job that drew and one still waiting for a slot both
// go with their targets.
TEST(plStrDrawing, AReleasedTargetsJobGoesWithoutAnotherStep)
{
    auto f = font();
    plStrTarget drawing, waiting;
    for (plStrTarget* t : {&drawing, &waiting}) {
        plStrTargetMake(*t, 16, 16);
        auto* s = new plStr();
        s->font = f.get();
        s->text = "1";
        plStrJobStart(s, t);
        if (t == &drawing)
            plStrJobPump();
    }
    ASSERT_EQ(plStrJobCount(), 2u);
    ASSERT_EQ(plStrRenderSlotsInUse(), 1);
    ASSERT_EQ(waiting.job->step, 0);
    plStrTargetRelease(drawing);
    EXPECT_EQ(plStrJobCount(), 1u);
    EXPECT_EQ(plStrRenderSlotsInUse(), 0);
    plStrTargetRelease(waiting);
    EXPECT_EQ(plStrJobCount(), 0u);
    EXPECT_EQ(drawing.job, nullptr);
    EXPECT_EQ(waiting.job, nullptr);
    gpuTexJobPump();
}

class NameNumberTextures : public AppearanceTest {};

TEST_F(NameNumberTextures, NameAndNumbersAreDrawnFromTheirFonts)
{
    // Name font 2401 + fontNumber (kind 0); number font 3425 + fontNumber
    // with its third image from entry regionChoice 1 + 1.
    startWith({{2401, pack({fontImage(0x501)})}, {3425, pack({fontImage(0x502), fontImage(0x503), fontImage(0x504)})}});
    plUniRecord kit;
    kit.nameShown = 1;

    const struct {
        std::uint8_t number;
        bool drawn;
    } numbers[] = {{1, true}, {200, false}};
    for (const auto& c : numbers) {
        plDataNum slot;
        slot.pending = plNumKeyOf(kit, c.number);
        slot.acquire();
        ASSERT_NE(slot.res(), nullptr);
        ASSERT_TRUE(runUntil([&slot] {
            plStrJobPump();
            plStrTarget& t = slot.res()->builder.targets[2];
            return slot.res()->builder.bound != nullptr && t.done != 0;
        }));
        const std::uint32_t sizes[3] = {128, 64, 64};
        for (std::uint32_t i = 0; i < 3; ++i) {
            gpuTex* t = slot.res()->texture(i);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->width, sizes[i]);
            EXPECT_NE(t->id, 0);
            ASSERT_NE(t->pixels, nullptr);
            // "1" in green at the middle, or nothing at all from 128 up.
            const std::uint8_t* mid = t->pixels + (std::size_t(sizes[i] / 2) * sizes[i] + sizes[i] / 2) * 4;
            EXPECT_EQ(mid[1], c.drawn ? 255 : 0) << int(c.number) << " texture " << i;
            EXPECT_EQ(mid[3], c.drawn ? 255 : 0);
        }
        ASSERT_TRUE(runUntil([&slot] { return slot.isLoaded(); }));
        plDataUnbind(&slot);
    }

    // A name: 512 x 128; shown, "A" is drawn red at the centre; not shown,
    // the texture stays empty.
    for (std::uint8_t shown : {1, 0}) {
        kit.nameShown = shown;
        plDataName slot;
        slot.pending = plNameKeyOf(kit, "A", 0);
        slot.acquire();
        ASSERT_NE(slot.res(), nullptr);
        ASSERT_TRUE(runUntil([&slot] {
            plStrJobPump();
            return slot.res()->builder.target.done != 0;
        }));
        gpuTex* t = slot.res()->texture();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, 512);
        EXPECT_EQ(t->height, 128);
        ASSERT_NE(t->pixels, nullptr);
        const std::uint8_t* mid = t->pixels + (std::size_t(64) * 512 + 256) * 4;
        EXPECT_EQ(mid[0], shown ? 255 : 0);
        ASSERT_TRUE(runUntil([&slot] { return slot.isLoaded(); }));
        plDataUnbind(&slot);
    }
}

TEST_F(NameNumberTextures, KeyedTextsArePreloadedAndShared)
{
    startWith({{2401, pack({fontImage(0x501)})}});
    plUniRecord kit;
    kit.nameShown = 1;
    const plNameKey key = plNameKeyOf(kit, "AB", 3);
    plDataNamePreload(key);
    EXPECT_TRUE(runUntil([&key] { return plDataNameIsLoadedByKey(key); }));
    // A slot with the same key shares the resource; another text does not.
    plDataName same, other;
    same.pending = key;
    other.pending = plNameKeyOf(kit, "AB", 4);
    same.acquire();
    other.acquire();
    EXPECT_EQ(same.bound, plDataNameOps::find(key));
    EXPECT_NE(other.bound, same.bound);
    plDataUnbind(&same);
    plDataUnbind(&other);
    plDataNameReleaseByKey(key);
    EXPECT_FALSE(plDataNameIsLoadedByKey(key));
}

}  // namespace
