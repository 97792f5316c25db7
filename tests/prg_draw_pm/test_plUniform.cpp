// Uniform records built from a team's kit data, their key, and the kit
// textures composed from a ready-made kit file or from tinted part images.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "plTestFixture.h"
#include "prg/datman/core/datmanCore.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/uniform/datmanUniform.h"
#include "prg/draw/pm/plUniform.h"
#include "prg/draw/pm/plUniformDecal.h"

namespace {

using pltest::Bytes;

class UniformBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<datmanCore>();
        datmanCoreSet(core.get());
    }
    void TearDown() override { datmanCoreSet(nullptr); }
    std::uint8_t* sub(int team, int index) { return core->uniformSet(team) + index * kDatmanUniformSize; }
    std::unique_ptr<datmanCore> core;
};

// Colour word n of a sub-block: low half n + 1, high half noise that no copy
// keeps.
void colourWords(std::uint8_t* s)
{
    for (int n = 0; n < 23; ++n)
        datmanPut32(s + 8 + 4 * n, 0xABCD0000u | std::uint32_t(n + 1));
}

TEST_F(UniformBuildTest, ComposedKitTakesPartValuesColoursAndLayout)
{
    std::uint8_t* s = sub(5, 0);  // first kit, outfield
    colourWords(s);
    const std::uint8_t values[26] = {3, 50, 2, 0, 48, 37, 5, 74, 24, 26, 13, 1, 7, 9, 4, 2, 1, 0x11, 0x22, 1,
                                     0, 0, 0, 0, 0, 1};
    std::memcpy(s + 100, values, sizeof values);
    s[0] = 3, s[1] = 255, s[2] = 7, s[3] = 2;
    datmanPut16(s + 126, 0x8000);

    plUniform w;
    uniformBuild(&w, 0, 5, 0x00);
    const plUniRecord& r = w.record;
    EXPECT_EQ(r.kitSource, kPlKitComposed);
    EXPECT_EQ(r.kitFile, 0);
    EXPECT_EQ(r.kitStyle, 3);
    // 104 % 49, 103, 102, 101; 107 % 37, 106, 105; 109 % 25, 108; 110 % 13 (0 -> 1).
    const std::array<std::int32_t, 10> parts = {48, 0, 2, 1, 0, 5, 0, 1, 24, 1};
    EXPECT_EQ(r.partValue, parts);
    EXPECT_EQ(r.partColour[0], 1u);
    EXPECT_EQ(r.partColour[1], 6u);   // colour 5
    EXPECT_EQ(r.partColour[2], 10u);  // colour 9
    EXPECT_EQ(r.partColour[3], 5u);   // colour 4
    EXPECT_EQ(r.partColour[6], 2u);   // colour 1
    EXPECT_EQ(r.partColour[10], 12u); // colour 11
    EXPECT_EQ(r.partColour[14], 15u);
    EXPECT_EQ(r.textColour[0], 16u);
    EXPECT_EQ(r.textColour[7], 23u);
    EXPECT_EQ(r.nameShown, 1);
    EXPECT_EQ(r.nameFontKind, 7);
    EXPECT_EQ(r.nameLayout, 9);
    EXPECT_EQ(r.numberFontKind, 4);
    EXPECT_EQ(r.meshChoiceB, 2);
    EXPECT_EQ(r.meshChoiceA, 1);
    EXPECT_EQ(r.unreadB, 0x11);
    EXPECT_EQ(r.unreadC, 0x22);
    EXPECT_EQ(r.meshChoiceC, 1);
    EXPECT_EQ(r.decalImage[0], 3);
    EXPECT_EQ(r.decalImage[1], 255);
    EXPECT_EQ(r.decalMaskBit[0], 7);
    EXPECT_EQ(r.decalMaskBit[1], 2);
    EXPECT_EQ(r.bodyModel, 7);  // 5 (style above 1) + 2 (value 125)
    EXPECT_EQ(r.regionChoice[0], 0);
    EXPECT_EQ(r.teamId, 5u);

    // nameShown 2: layout 0 and one more body model.
    s[111] = 2;
    uniformBuild(&w, 0, 5, 0x00);
    EXPECT_EQ(w.record.nameLayout, 0);
    EXPECT_EQ(w.record.bodyModel, 8);
}

TEST_F(UniformBuildTest, ReadyMadeKitOutfieldChoosesRegionsByBitThree)
{
    // Outfield, choice bits 3, 4, 5 = 1, 0, 1: region 0 from the second
    // kit (sub-block 2), region 1 from the first (sub-block 0).
    std::uint8_t* k2 = sub(9, 2);
    std::uint8_t* k0 = sub(9, 0);
    k2[108] = 1, k2[119] = 1, k2[121] = 6, k2[123] = 2;
    datmanPut16(k2 + 76, 0x1111), datmanPut16(k2 + 80, 0x2222), datmanPut16(k2 + 84, 0x3333);
    datmanPut16(k2 + 88, 0x4444), datmanPut16(k2 + 92, 0x5555), datmanPut16(k2 + 96, 0x6666);
    // Bytes 132 and 134 of sub-block 2 lie in sub-block 3.
    std::uint8_t* k3 = sub(9, 3);
    k3[4] = 4;
    datmanPut16(k3 + 6, 3);
    datmanPut16(k0 + 36, 0x83E0), k0[124] = 2;
    datmanPut16(k0 + 100, 0x7777), datmanPut16(k0 + 104, 0x8888);

    plUniform w;
    uniformBuild(&w, 0, 9, 0x28);
    const plUniRecord& r = w.record;
    EXPECT_EQ(r.kitSource, kPlKitReady);
    EXPECT_EQ(r.regionChoice, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(r.bodyModel, 4);
    EXPECT_EQ(r.kitFile, 6);      // keeper 0 + 2 x 3
    EXPECT_EQ(r.fontNumber, 13);  // 1 + 0 + 4 x 3
    EXPECT_EQ(r.kitStyle, 1);
    EXPECT_EQ(r.meshChoiceB, 2);
    EXPECT_EQ(r.nameShown, 1);
    EXPECT_EQ(r.nameLayout, 6);
    // Colours 2 to 5 from 84 to 96, 0 and 1 from 76 and 80.
    EXPECT_EQ(r.textColour, (std::array<std::uint32_t, 8>{0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777,
                                                          0x8888}));
    EXPECT_EQ(r.partColour[1], 0x83E0u);
    EXPECT_EQ(r.meshChoiceA, 2);
    EXPECT_EQ(r.decalImage, (std::array<std::uint8_t, 2>{255, 255}));
    for (std::int32_t v : r.partValue)
        EXPECT_EQ(v, -1);

    // A file value with bit 15 set is inverted: 0xFFFC -> 3.
    datmanPut16(k3 + 6, 0xFFFC);
    uniformBuild(&w, 0, 9, 0x28);
    EXPECT_EQ(w.record.kitFile, 6);
}

TEST_F(UniformBuildTest, ReadyMadeKeeperKitReadsNothingPastTheKitData)
{
    // Keeper, bits 0, 1, 2 = 1, 1, 0: sub-block 3, whose reads at 132 and
    // 134 lie past the 512 bytes and read 0.
    datmanPut16(sub(9, 3) + 36, 0x801F);
    plUniform w;
    uniformBuild(&w, 1, 9, 0x03);
    const plUniRecord& r = w.record;
    EXPECT_EQ(r.keeperFlag, 1);
    EXPECT_EQ(r.regionChoice, (std::array<std::uint8_t, 3>{1, 1, 0}));
    EXPECT_EQ(r.bodyModel, 0);
    EXPECT_EQ(r.kitFile, 1);
    EXPECT_EQ(r.fontNumber, 3);  // 1 + 2
    EXPECT_EQ(r.partColour[1], 0x801Fu);
}

TEST_F(UniformBuildTest, ContrastChoiceAndEditedTeams)
{
    // A red shirt stands further from the green contrast colour (1), a
    // green one from the red (0).
    datmanPut32(sub(7, 0) + 8, 0x801F);
    datmanPut32(sub(7, 2) + 8, 0x83E0);
    plUniform w;
    uniformBuild(&w, 0, 7, 0x00);
    EXPECT_EQ(w.record.contrastChoice, 1);
    uniformBuild(&w, 0, 7, 0x08);
    EXPECT_EQ(w.record.contrastChoice, 0);
    // Teams 212 and 213 take the kit bit.
    uniformBuild(&w, 0, 212, 0x08);
    EXPECT_EQ(w.record.contrastChoice, 1);
    uniformBuild(&w, 1, 213, 0x00);
    EXPECT_EQ(w.record.contrastChoice, 0);

    // Team 271 reads the first edited block; 287 has no kit data of its
    // own and wears the built-in set.
    std::uint8_t* edited = sub(271, 0);
    datmanPut16(edited + 126, 0x8000);
    edited[100] = 2;
    uniformBuild(&w, 0, 271, 0x00);
    EXPECT_EQ(w.record.kitSource, kPlKitComposed);
    EXPECT_EQ(w.record.kitStyle, 2);
    uniformBuild(&w, 0, 287, 0x00);
    const std::uint8_t* def = datmanUniformDefaultSet();
    EXPECT_EQ(w.record.kitSource, (def[126] | (def[127] << 8)) & 0x8000 ? kPlKitComposed : kPlKitReady);
    EXPECT_EQ(w.record.teamId, 287u);
}

TEST(plUniformKey, SharesTexturesAcrossFieldsTheKitIgnores)
{
    plUniRecord a;
    a.teamId = 4, a.kitSource = kPlKitReady, a.kitFile = 2, a.regionChoice = {0, 1, 0};
    plUniRecord b = a;
    b.meshChoiceA = 2, b.partColour[3] = 0x1234, b.decalImage[0] = 9;
    EXPECT_TRUE(plUniMatches(a, b));  // ready-made: colours and decals not compared
    b.regionChoice[2] = 1;
    EXPECT_FALSE(plUniMatches(a, b));

    a.kitSource = b.kitSource = kPlKitComposed;
    b.regionChoice = a.regionChoice;
    b.partColour = a.partColour;
    b.decalImage = a.decalImage;
    b.partColour[14] = 0xFFFF0000u;  // the high half is not part of a colour
    EXPECT_TRUE(plUniMatches(a, b));
    b.partColour[14] = 1;
    EXPECT_FALSE(plUniMatches(a, b));
    b.partColour[14] = 0, b.decalMaskBit[1] = 7;
    EXPECT_FALSE(plUniMatches(a, b));

    // An invalidated record matches nothing a builder makes.
    plUniRecord c = a;
    c.kitSource = kPlKitInvalid;
    EXPECT_FALSE(plUniMatches(a, c));

    plUniRecord d;
    d.textColour[0] = 0xABCD1234u;
    plUniRecord e;
    plUniCopy(&e, d);
    EXPECT_EQ(e.textColour[0], 0x1234u);
}

TEST(plUniformFiles, PartFilesKitFilesAndBrightColours)
{
    EXPECT_EQ(plKitPartFileOf(0, 0), 1271u);
    EXPECT_EQ(plKitPartFileOf(3, 2), 1331u);   // kind 1
    EXPECT_EQ(plKitPartFileOf(5, 1), 1293u);   // kind 2
    EXPECT_EQ(plKitPartFileOf(9, 24), 1402u);  // kind 3
    EXPECT_EQ(plKitPartFileOf(10, 12), 1291u); // kind 4
    EXPECT_EQ(plKitPartFileOf(3, 0), 0u);
    EXPECT_EQ(plKitPartFileOf(3, -1), 0u);
    EXPECT_EQ(plKitPartFileOf(3, 49), 0u);  // more than the builder yields
    EXPECT_EQ(plKitPartFileOf(11, 1), 0u);
    EXPECT_EQ(plKitFileOf(0), 7523u);
    EXPECT_EQ(plKitFileOf(6), 7529u);
    EXPECT_EQ(plKitFileOf(-1), 0u);
    EXPECT_EQ(plKitFileOf(65530), 0u);

    EXPECT_EQ(plKitBrightColour(0x801F), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(plKitBrightColour(0x0000), (std::array<std::uint8_t, 4>{51, 51, 51, 0}));
    // (16, 8, 0): 131, 65, 0 raised by (255 - 131) / 5 = 24.
    EXPECT_EQ(plKitBrightColour(0x8000 | 16 | (8 << 5)), (std::array<std::uint8_t, 4>{155, 89, 24, 255}));
}

TEST(plUniformDecal, MaskBitSevenHidesTheUpperHalfOfThePalette)
{
    EXPECT_EQ(plDecalMaskAlpha(127, 7), 255);
    EXPECT_EQ(plDecalMaskAlpha(128, 7), 0);
    EXPECT_EQ(plDecalMaskAlpha(255, 7), 0);
    EXPECT_EQ(plDecalMaskAlpha(1, 0), 0);
    EXPECT_EQ(plDecalMaskAlpha(1, 32), 0);  // low five bits only
    EXPECT_EQ(plDecalMaskAlpha(2, 0), 255);

    gpuTex kit(kGpuTex32, 512, 512, 0);
    std::memset(kit.pixels, 255, 512 * 512 * 4);
    std::vector<std::uint8_t> red(256 * 256 * 4);
    for (std::size_t i = 0; i < red.size(); i += 4)
        red[i] = 255, red[i + 1] = 0, red[i + 2] = 0, red[i + 3] = 255;
    // Mask: left half index 0 (shown), right half index 200 (bit 7 set).
    std::vector<std::uint8_t> mask(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 128; x < 256; ++x)
            mask[y * 256 + x] = 200;
    plKitApplyDecal(&kit, red, mask.data(), 7, 0);
    // Place 0 centred on (154, 93): the square from (26, -35).
    const auto px = [&kit](int x, int y) { return kit.pixels + (y * 512 + x) * 4; };
    EXPECT_EQ(px(30, 10)[1], 0);     // decal (4, 45), shown: red
    EXPECT_EQ(px(30, 10)[0], 255);
    EXPECT_EQ(px(200, 10)[1], 255);  // decal (174, 45), masked: white
    EXPECT_EQ(px(10, 10)[1], 255);   // left of the square
    EXPECT_EQ(px(100, 221)[1], 255); // below it
    EXPECT_EQ(px(100, 220)[1], 0);
    // A picture of the wrong size is ignored.
    plKitApplyDecal(&kit, std::vector<std::uint8_t>(16, 0), nullptr, 0, 1);
    EXPECT_EQ(px(394, 93)[1], 255);
}

// ---------------------------------------------------------------- kit textures

class KitTextureTest : public pltest::AppearanceTest {
protected:
    // Pumps only the resources (not the texture loader, which frees the
    // pixels) until the kit is ready.
    static bool composed(plDataUniRes* r)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (r->ready.load() == 0) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            plDataPump();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    static std::array<std::uint8_t, 4> pixel(const gpuTex* t, int x, int y)
    {
        const std::uint8_t* p = t->pixels + (std::size_t(y) * t->width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A palette whose entry e is the given colour, the rest grey.
    static Bytes paletteWith(int e, std::array<std::uint8_t, 4> c)
    {
        Bytes p(1024, 0);
        for (int i = 0; i < 256; ++i)
            p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = 128, p[i * 4 + 3] = 255;
        std::memcpy(&p[e * 4], c.data(), 4);
        return p;
    }
};

TEST_F(KitTextureTest, ReadyMadeKitTakesEachRegionFromItsChosenTexture)
{
    startWith({{7529, pltest::pack({pltest::image8(1, 512, 512, 1, paletteWith(1, {10, 20, 30, 255})),
                                     pltest::image8(2, 512, 512, 1, paletteWith(1, {40, 50, 60, 255}))})}});
    plUniRecord rec;
    rec.teamId = 3, rec.kitSource = kPlKitReady, rec.kitFile = 6, rec.regionChoice = {0, 1, 0};
    rec.decalImage = {kPlNoDecal, kPlNoDecal};
    plDataUni* slot = plDataUniOps::preload(rec);
    auto* res = slot->res();
    ASSERT_NE(res, nullptr);
    ASSERT_TRUE(composed(res));
    ASSERT_NE(res->mainTexture->pixels, nullptr);
    EXPECT_EQ(res->mainTexture->width, 512);
    EXPECT_EQ(res->reducedTexture->width, 256);
    EXPECT_EQ(pixel(res->mainTexture, 100, 200), (std::array<std::uint8_t, 4>{40, 50, 60, 255}));  // region 1
    EXPECT_EQ(pixel(res->mainTexture, 0, 200), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));    // left of it
    EXPECT_EQ(pixel(res->mainTexture, 400, 400), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));  // region 2
    EXPECT_EQ(pixel(res->reducedTexture, 50, 100), (std::array<std::uint8_t, 4>{40, 50, 60, 255}));
    // The same kit with other colours shares the resource.
    plUniRecord other = rec;
    other.partColour[0] = 0x7FFF;
    other.meshChoiceA = 2;
    EXPECT_EQ(uniformFindResource(other), res);
    other.regionChoice[1] = 0;
    EXPECT_EQ(uniformFindResource(other), nullptr);
}

TEST_F(KitTextureTest, ComposedKitTintsPartsAndLaysThemOnPartZero)
{
    // Part 0: index 1 (grey 200, tinted by colour 0, red); its entry 1 (kit
    // style even) a 4 x 4 blue patch in the corner. Part 3 with value 2
    // (file 1331): index 5 tinted by colour 5 (green), laid on (0, 0, 512,
    // 180) and (0, 321, 389, 191).
    const Bytes part0 = pltest::pack({pltest::image8(1, 512, 512, 1, paletteWith(1, {200, 200, 200, 255})),
                                      pltest::image8(2, 4, 4, 2, paletteWith(2, {0, 0, 255, 255})),
                                      pltest::image8(3, 4, 4, 2, paletteWith(2, {9, 9, 9, 255}))});
    const Bytes part3 = pltest::pack({pltest::image8(4, 512, 512, 5, paletteWith(5, {100, 100, 100, 255}))});
    startWith({{1271, part0}, {1331, part3}});
    plUniRecord rec;
    rec.teamId = 3, rec.kitSource = kPlKitComposed, rec.kitFile = 0;
    rec.partValue[2] = 2;
    rec.partColour[0] = 0x801F;
    rec.partColour[5] = 0x83E0;
    rec.decalImage = {kPlNoDecal, kPlNoDecal};
    plDataUni* slot = plDataUniOps::preload(rec);
    auto* res = slot->res();
    ASSERT_NE(res, nullptr);
    ASSERT_EQ(res->partReads.size(), 1u);
    EXPECT_EQ(res->partReads[0]->part, 3u);
    ASSERT_TRUE(composed(res));
    const std::array<std::uint8_t, 4> red{200, 0, 0, 255}, green{0, 100, 0, 255};
    EXPECT_EQ(pixel(res->mainTexture, 300, 100), green);
    EXPECT_EQ(pixel(res->mainTexture, 2, 2), green);  // part 3 lies over part 0's patch
    EXPECT_EQ(pixel(res->mainTexture, 300, 250), red);
    EXPECT_EQ(pixel(res->mainTexture, 100, 400), green);
    EXPECT_EQ(pixel(res->mainTexture, 450, 400), red);
}

TEST_F(KitTextureTest, ComposedKitWithoutPartsReadsPartZeroOnly)
{
    const Bytes part0 = pltest::pack({pltest::image8(1, 512, 512, 1, paletteWith(1, {200, 200, 200, 255})),
                                      pltest::image8(2, 4, 4, 2, paletteWith(2, {0, 0, 255, 255})),
                                      pltest::image8(3, 4, 4, 2, paletteWith(2, {9, 9, 9, 255}))});
    startWith({{1271, part0}});
    plUniRecord rec;
    rec.teamId = 3, rec.kitSource = kPlKitComposed;
    rec.partColour[0] = 0x7C00;  // blue without the opaque flag: alpha 0
    rec.kitStyle = 1;            // the second overlay entry
    rec.decalImage = {kPlNoDecal, kPlNoDecal};
    plDataUni* slot = plDataUniOps::preload(rec);
    auto* res = slot->res();
    ASSERT_NE(res, nullptr);
    EXPECT_TRUE(res->partReads.empty());
    ASSERT_TRUE(composed(res));
    // Entry 1 tinted to (0, 0, 200, 0): drawn with no alpha, nothing shows.
    EXPECT_EQ(pixel(res->mainTexture, 300, 300), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(res->mainTexture, 1, 1), (std::array<std::uint8_t, 4>{9, 9, 9, 255}));
}

}  // namespace
