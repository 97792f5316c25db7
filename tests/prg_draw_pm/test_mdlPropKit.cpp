// The kit-coloured prop: its files and kit pattern by kind, and its set-up.
#include <gtest/gtest.h>

#include "plTestFixture.h"
#include "prg/draw/pm/mdlPropKit.h"

namespace {

// Checks the lookups from a prop's kind to its kit pattern and costume files, then the set-up that
// puts the chosen files into a prop. The lookups are called on their own first, so the set-up test
// can rely on their numbers: kind 2 gives textures 275 and 276 in both.
TEST(PropKit, PatternAndCostumeFilesByKind)
{
    // Kind 2: b = 36076, c = 36080, d = 36077, e = 36081.
    const std::array<std::uint16_t, 12> kind2 = {36076, 36080, 36081, 36077, 36080, 36081,
                                                 36081, 36080, 36076, 36077, 36076, 36080};
    EXPECT_EQ(propKitPattern(2), kind2);
    EXPECT_EQ(propKitPattern(0)[0], 36082);
    EXPECT_EQ(propKitPattern(0)[3], 36083);
    EXPECT_EQ(propKitPattern(3)[1], 36076);
    EXPECT_EQ(propKitPattern(3)[3], 36083);
    EXPECT_EQ(propKitPattern(5)[2], 36079);
    EXPECT_EQ(propKitPattern(4), propKitPattern(200));  // any other kind as 4
    EXPECT_EQ(propKitPattern(4)[0], 36076);

    // A second file of 0 means the prop has no second texture.
    EXPECT_EQ(propKitCostumeFiles(0), (std::array<std::uint32_t, 2>{274, 0}));
    EXPECT_EQ(propKitCostumeFiles(1), (std::array<std::uint32_t, 2>{275, 0}));
    EXPECT_EQ(propKitCostumeFiles(2), (std::array<std::uint32_t, 2>{275, 276}));
    EXPECT_EQ(propKitCostumeFiles(3), (std::array<std::uint32_t, 2>{276, 274}));
    EXPECT_EQ(propKitCostumeFiles(4), (std::array<std::uint32_t, 2>{276, 0}));
    EXPECT_EQ(propKitCostumeFiles(5), (std::array<std::uint32_t, 2>{277, 0}));
    // Kind 9 gets the pair of kind 3 here, while the pattern lookup treats an unlisted kind as 4.
    EXPECT_EQ(propKitCostumeFiles(9), (std::array<std::uint32_t, 2>{276, 274}));
    EXPECT_EQ(propKitModelFile(0), 272u);
    EXPECT_EQ(propKitModelFile(1), 273u);
}

class PropKitTest : public pltest::AppearanceTest {};

TEST_F(PropKitTest, SetUpTakesTheFilesOnceAndTheKeeperKit)
{
    // No files are supplied, as the test looks only at ids and flags.
    startWith({});
    mdlPropKit prop;
    propKitConstruct(&prop, 1);
    EXPECT_EQ(prop.side, 1);
    EXPECT_EQ(prop.slotCount, 11);
    EXPECT_EQ(prop.subModelCount, 2);
    EXPECT_EQ(prop.animated, 1);
    EXPECT_EQ(prop.uniform.record.keeperFlag, 0);

    // The kind has to be set before the request, which picks the textures from it.
    prop.kind = 2;
    propKitRequest(&prop);
    EXPECT_EQ(prop.resourcesHeld, 1);
    EXPECT_EQ(prop.modelFile, 272u);
    EXPECT_EQ(prop.textureFiles[0], 275u);
    EXPECT_EQ(prop.textureFiles[1], 276u);
    EXPECT_EQ(prop.animFile, kPropKitAnimFile);
    EXPECT_NE(prop.uniform.record.keeperFlag, 0);

    // A second set-up while the files are held changes nothing.
    prop.variant = 1;
    prop.kind = 5;
    propKitRequest(&prop);
    EXPECT_EQ(prop.modelFile, 272u);
    // Kind 5 maps to 277, so 275 shows the ids were not rewritten.
    EXPECT_EQ(prop.textureFiles[0], 275u);

    // Destroying is repeated until it reports true, and only then is the held flag checked.
    EXPECT_TRUE(runUntil([&prop] { return propKitDestroy(&prop); }));
    EXPECT_EQ(prop.resourcesHeld, 0);
}

}  // namespace
