// The small helpers: 1-5-5-5 pictures into 32-bit ones, texts into UTF-16
// in the current locale, the unique-id holder and the overlay presets.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "prg/draw/scene/helpers/drawHelpers.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqUniqueId.h"

namespace {

// Each five-bit channel is moved up by three, so a full 31 becomes 248 and not 255. 0x8421 has bit
// 15 and a one in each field, which gives 8, 8, 8 and alpha 255.
TEST(DrawHelpers, PictureTexelsBecomeShiftedChannelsAndAlphaByBit15)
{
    // Kind 7, then the texels from the fourth byte on.
    std::vector<std::uint8_t> source(4 + gpuPicture1555::kTexelBytes, 0);
    source[0] = 7;
    const struct {
        std::uint32_t x, y;
        std::uint32_t texel;
        std::uint8_t r, g, b, a;
    } kCases[] = {
        {0, 0, 0x7FFF, 248, 248, 248, 0},  {1, 0, 0x8000, 0, 0, 0, 255},    {255, 0, 0x001F, 0, 0, 248, 0},
        {0, 1, 0x03E0, 0, 248, 0, 0},      {17, 200, 0x7C00, 248, 0, 0, 0}, {255, 255, 0x8421, 8, 8, 8, 255},
        // The high half of the word is not read.
        {3, 3, 0xFFFF0001, 0, 0, 8, 0},
    };
    for (const auto& c : kCases) {
        // Rows are 256 texels of four bytes after the four leading ones, so (17, 200) starts at 4
        // + (200 x 256 + 17) x 4 = 204872. The loop below stores the word low byte first.
        const std::size_t at = 4 + (std::size_t(c.y) * 256 + c.x) * 4;
        for (int k = 0; k < 4; ++k)
            source[at + std::size_t(k)] = std::uint8_t(c.texel >> (8 * k));
    }
    gpuPicture1555 picture(source.data(), source.size());
    EXPECT_EQ(picture.kind, 7);
    gpuImage* target = gpuImageCreateBlank(kGpuTex32, 0, 256, 256);
    ASSERT_NE(target, nullptr);
    const std::uint8_t grey[4] = {1, 2, 3, 4};
    // A mark on a texel that is zero in the source. Without it the later zero check could pass on
    // what the blank image already held.
    target->writePixel(100, 100, grey);
    picture.convertTo(*target);
    for (const auto& c : kCases) {
        std::uint8_t p[4];
        target->readPixel(int(c.x), int(c.y), p);
        EXPECT_EQ(p[0], c.r) << c.x << "," << c.y;
        EXPECT_EQ(p[1], c.g) << c.x << "," << c.y;
        EXPECT_EQ(p[2], c.b) << c.x << "," << c.y;
        EXPECT_EQ(p[3], c.a) << c.x << "," << c.y;
    }
    // Every texel is written, a zero one as transparent black.
    std::uint8_t p[4];
    target->readPixel(100, 100, p);
    EXPECT_EQ(p[0] + p[1] + p[2] + p[3], 0);
    // A source too short for its texels converts as all zeros.
    gpuPicture1555 cut(source.data(), 1000);
    // The kind comes from the first byte, so it is read even when the texels are incomplete.
    EXPECT_EQ(cut.kind, 7);
    cut.convertTo(*target);
    // This texel's own bytes lie within the 1000 given, and the first conversion left its alpha at
    // 255. A zero here shows that the whole picture is dropped, not just the missing tail.
    target->readPixel(1, 0, p);
    EXPECT_EQ(p[3], 0);
    delete target;
}

TEST(DrawHelpers, TextsBecomeUtf16UnitsOrNullWhenTheLocaleCannotConvert)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const struct {
        const char* text;
        std::u16string units;
        bool converts;
    } kCases[] = {
        {"", u"", true},
        {"Ab", u"Ab", true},
        {"caf\xC3\xA9", u"caf\u00E9", true},
        // Beyond the 16-bit plane: a surrogate pair.
        {"\xF0\x9F\x98\x80!", u"\xD83D\xDE00!", true},
        {"bad \xFF", u"", false},
        {"cut \xC3", u"", false},
    };
    for (const auto& c : kCases) {
        char16_t* w = strToWideAlloc(c.text);
        // Null means failure only. The empty text converts too and gives a buffer holding just the
        // terminator, which still has to be freed.
        if (!c.converts) {
            EXPECT_EQ(w, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(w, nullptr) << c.text;
        EXPECT_EQ(std::u16string(w), c.units) << c.text;
        strWideFree(w);
    }
    EXPECT_EQ(strToWideAlloc(nullptr), nullptr);
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(DrawHelpers, AHolderTakesAnIdOfTheTable)
{
    // The id table is shared by the process, so it is reset first to make the numbering start at
    // 1000.
    zqUniqueIdResetForTest();
    zqUniqueIdHolder a, b;
    EXPECT_EQ(a.id, 1000);
    EXPECT_EQ(b.id, 1001);
    // The test gives both ids back itself, then resets the table so that the next user starts from
    // the same state.
    zqFreeUniqueId(std::uint32_t(a.id));
    zqFreeUniqueId(std::uint32_t(b.id));
    zqUniqueIdResetForTest();
}

TEST(DrawHelpers, OverlayPresetsSetAndResetTheFlatDrawingStates)
{
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpuFlushRenderState(&zqGpuRenderState);
    // Blend mode 2, the alpha test and two shader handles are all values the preset has to change,
    // so the checks cannot pass on defaults.
    zqGpuSetBlendMode(2);
    zqGpuSetAlphaTest(1);
    zqGpuBindings.vertexShader = 77;
    zqGpuBindings.pixelShader = 78;
    gpuOverlayPreDraw();
    EXPECT_EQ(zqGpuRenderState.depthEnable, 0);
    EXPECT_EQ(zqGpuRenderState.depthWrite, 0);
    EXPECT_EQ(zqGpuRenderState.blendEnable, 1);
    EXPECT_EQ(zqGpuRenderState.blendMode, 0);
    EXPECT_EQ(zqGpuRenderState.alphaTestEnable, 0);
    for (std::uint32_t g : {zqGpuDirtyBlend, zqGpuDirtyDepthStencil, zqGpuDirtyAlphaTest})
        EXPECT_EQ(zqGpuRenderState.dirty[g], 1) << g;
    EXPECT_EQ(zqGpuBindings.vertexShader, 0u);
    EXPECT_EQ(zqGpuBindings.pixelShader, 0u);
    // Stage 0: clamp in u and v (address code 2), linear filters.
    EXPECT_EQ(zqGpuBindings.sampler[0][0], 2);
    EXPECT_EQ(zqGpuBindings.sampler[0][1], 2);
    EXPECT_EQ(zqGpuBindings.sampler[0][3], pf::gpusamp::FilterLinear);
    EXPECT_EQ(zqGpuBindings.sampler[0][4], pf::gpusamp::FilterLinear);
    // Flushed between the two presets so that the dirty marks checked next belong to the second
    // one.
    zqGpuFlushRenderState(&zqGpuRenderState);
    gpuOverlayPostDraw();
    EXPECT_EQ(zqGpuRenderState.depthEnable, 1);
    EXPECT_EQ(zqGpuRenderState.depthWrite, 1);
    EXPECT_EQ(zqGpuRenderState.blendEnable, 0);
    EXPECT_EQ(zqGpuRenderState.alphaTestEnable, 0);
    for (std::uint32_t g : {zqGpuDirtyBlend, zqGpuDirtyDepthStencil, zqGpuDirtyAlphaTest})
        EXPECT_EQ(zqGpuRenderState.dirty[g], 1) << g;
    // The render state is global, so it is left at its reset values for the tests that follow.
    zqGpuResetRenderState(&zqGpuRenderState);
}

}  // namespace
