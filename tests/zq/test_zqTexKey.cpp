// Name ids and texture keys (bit-exact: models store them), the token
// matcher, the texture key registry and slot-key replacement.
#include <gtest/gtest.h>

#include <string>

#include "zq/zqGpuResource.h"
#include "zq/zqTexKey.h"

namespace {

struct Golden {
    const char* name;
    std::uint64_t id;
    std::uint32_t key[4];
};

// Worked from the rules by hand and by an independent script.
const Golden kGolden[] = {
    {"", 0x0000000000000000ull, {0x00000000u, 0x80000000u, 0x00000000u, 0x00000000u}},
    {"a", 0x0040000000000000ull, {0x00000000u, 0x80400000u, 0x00000000u, 0x00000000u}},
    {"face.tga", 0x01810c5000000000ull, {0x00000000u, 0x81810c50u, 0x00000000u, 0x00000000u}},
    {"tex.01", 0x050561c740000000ull, {0x40000000u, 0x850561c7u, 0x00000000u, 0x00000000u}},
    {"tex01", 0x050561c740000000ull, {0x40000000u, 0x850561c7u, 0x00000000u, 0x00000000u}},
    {"mat_eyeL", 0x1341505645300000ull, {0x45300000u, 0x93415056u, 0x00000000u, 0x00000000u}},
    {"mat_eyeR", 0x1341505645480000ull, {0x45480000u, 0x93415056u, 0x00000000u, 0x00000000u}},
    {"a-b", 0x1042000000000000ull, {0x00000000u, 0x90420000u, 0x00000000u, 0x00000000u}},
    {"ab", 0x0042000000000000ull, {0x00000000u, 0x80420000u, 0x00000000u, 0x00000000u}},
    {"A/B\\Cd", 0x00c4000000000000ull, {0x00000000u, 0x80c40000u, 0x00000000u, 0x00000000u}},
    {"abcdefghij", 0x00420c41461c824aull, {0x461c824au, 0x80420c41u, 0x00000000u, 0x00000000u}},
    {"abcdefghij0000000000", 0x075e7d865a6d4556ull,
     {0x461c824au, 0x80420c41u, 0x1c71c71cu, 0x071c71c7u}},
    {"../img/kit.dds", 0x0000000000000000ull, {0x00000000u, 0x82c95000u, 0x00000000u, 0x00000000u}},
    {"kit_nrm", 0x12c950e48d000000ull, {0x00000000u, 0x92c95270u, 0x00000000u, 0x00000000u}},
    {"kitnrm", 0x02c950e48d000000ull, {0x00000000u, 0x82c95270u, 0x00000000u, 0x00000000u}},
    {"a8r8g8b8kit", 0x05644a41e40a42c9ull, {0x00000000u, 0x82c95000u, 0x00000000u, 0x00000000u}},
    {"abcdefghijklmnopqrst", 0x028e38a29659a69eull,
     {0x461c824au, 0x80420c41u, 0xd04524d4u, 0x02cc34e3u}},
    {"abcdefghijklmnopqrstu", 0x07ce38a29659a69eull,
     {0x461c824au, 0xc5020c41u, 0xd04524d4u, 0x02cc34e3u}},
    {"Grass_Alp.DDS", 0x11d20534c1310000ull, {0xe6000000u, 0x91d20534u, 0x00000000u, 0x00000000u}},
    {"cubedxt_sky", 0x10d50851185132d9ull, {0x00000000u, 0x9a532d90u, 0x00000000u, 0x00000000u}},
    {"player_face_merged_01", 0x37494de01669c0c5ull,
     {0x521810c5u, 0xb40c0591u, 0x00000000u, 0x0a9c7400u}},
};

TEST(zqTexKey, GoldenNameIdsAndTextureKeys)
{
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(zqMakeNameId(g.name), g.id);
        zqTextureKey key;
        EXPECT_EQ(zqMakeTextureKey(&key, g.name), &key);
        EXPECT_EQ(key.w[0], g.key[0]);
        EXPECT_EQ(key.w[1], g.key[1]);
        EXPECT_EQ(key.w[2], g.key[2]);
        EXPECT_EQ(key.w[3], g.key[3]);
    }
}

TEST(zqTexKey, NormalisationRules)
{
    // Codes by hand: 'a' is 1 in the top code of the block (bits 54..59).
    EXPECT_EQ(zqMakeNameId("a"), 1ull << 54);
    EXPECT_EQ(zqMakeNameId("0"), 28ull << 54);
    // Only punctuation: id 0 in the low 60 bits, the dropped count above.
    EXPECT_EQ(zqMakeNameId("-_-") & ((1ull << 60) - 1), 0u);
    EXPECT_EQ(zqMakeNameId("-_-") >> 60, 3u);
    // The dropped count keeps its low four bits only.
    EXPECT_EQ(zqMakeNameId("a_________________") >> 60, 17u & 15u);
    // A separator resets the count.
    EXPECT_EQ(zqMakeNameId("x-y/cd"), zqMakeNameId("cd"));
    // A second block folds in: ten '0' codes after a 10-code name.
    EXPECT_NE(zqMakeNameId("abcdefghij"), zqMakeNameId("abcdefghij0000000000"));
    // The key form skips a dot before a separator or another dot.
    EXPECT_EQ(zqMakeTextureKey("../img/kit.dds"), zqMakeTextureKey("kit"));
    EXPECT_EQ(zqMakeTextureKey("Dir\\KIT.tga"), zqMakeTextureKey("kit"));
    // Format prefixes contribute nothing; tokens consume their letters.
    EXPECT_EQ(zqMakeTextureKey("argb16fa8b8g8r8kit"), zqMakeTextureKey("kit"));
    EXPECT_EQ(zqMakeTextureKey("kitnrm"), zqMakeTextureKey("KitNrm"));
    // With no matcher "nrm" is three letters.
    const zqTextureKey withTokens = zqMakeTextureKey("kitnrm");
    zqTextureKeyTokenMatcher = nullptr;
    const zqTextureKey plain = zqMakeTextureKey("kitnrm");
    zqTextureKeyTokenMatcher = &zqTextureKeyToken;
    EXPECT_NE(withTokens, plain);
    EXPECT_EQ(plain.w[1], 0x80000000u | static_cast<std::uint32_t>(
                                            ((11ull << 54 | 9ull << 48 | 20ull << 42 | 14ull << 36 |
                                              18ull << 30 | 13ull << 24) >>
                                             32)));
    // A 21-code name: its second block's half A has the low four bits of
    // code 20 ('t' = 20) in bits 60..63, and flag 12.
    const zqTextureKey k21 = zqMakeTextureKey("abcdefghijklmnopqrstu");
    const zqTextureKey k20 = zqMakeTextureKey("abcdefghijklmnopqrst");
    EXPECT_EQ(k20.w[1] >> 28, 8u);
    EXPECT_EQ(k21.w[1] >> 28, (4u | 12u));
    // Very long names are cut, not overrun.
    const std::string longName(1000, 'q');
    EXPECT_EQ(zqMakeNameId(longName.c_str()), zqMakeNameId(longName.substr(0, 259).c_str()));
    EXPECT_EQ(zqMakeTextureKey(longName.c_str()), zqMakeTextureKey(longName.substr(0, 300).c_str()));
}

TEST(zqTexKey, TokenMatcherAndNames)
{
    std::int32_t code = 0;
    const char text[] = "a8r8g8b8merged";
    EXPECT_EQ(zqTextureKeyToken(text, 14, 0, &code), 14u);
    EXPECT_EQ(code, 42);
    EXPECT_EQ(zqTextureKeyToken("kit", 3, 0, &code), 0u);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(zqTextureKeyToken("alp", 3, 3, &code), 3u);
    EXPECT_EQ(code, -1);
    EXPECT_STREQ(zqTextureKeyTokenName(41), "cubedxt");
    EXPECT_STREQ(zqTextureKeyTokenName(43), "?");
    const zqTextureKey n = zqTextureKeyNumeric(-2);
    EXPECT_EQ(n.w[0], 0u);
    EXPECT_EQ(n.w[1], 0u);
    EXPECT_EQ(n.w[2], 0xFFFFFFFEu);
    EXPECT_EQ(n.w[3], 0xFFFFFFFFu);
}

class CountedTexture : public zqGpuTexture {
public:
    explicit CountedTexture(int* deaths) : deaths_(deaths) {}
    ~CountedTexture() override { ++*deaths_; }

private:
    int* deaths_;
};

TEST(zqTexKey, RegistryFindAddRemove)
{
    zqTextureRegistry registry;
    int deaths = 0;
    auto* t1 = new CountedTexture(&deaths);
    auto* t2 = new CountedTexture(&deaths);
    const zqTextureKey key = zqMakeTextureKey("kit");
    auto* b1 = new zqTexBinding(t1, key);
    auto* b2 = new zqTexBinding(t2, key);
    t1->release();  // the bindings hold the textures now
    t2->release();
    EXPECT_EQ(registry.find(key), nullptr);
    EXPECT_TRUE(registry.add(b1));
    EXPECT_TRUE(registry.add(b2));
    EXPECT_EQ(registry.count(), 2u);
    EXPECT_EQ(registry.find(key), t2);  // the one added last
    EXPECT_EQ(registry.find(zqMakeTextureKey("kot")), nullptr);
    // The all-zero key is never entered.
    zqTexBinding zero(nullptr, zqTextureKey{});
    EXPECT_FALSE(registry.add(&zero));
    registry.remove(&zero);  // not found: nothing
    EXPECT_EQ(registry.count(), 2u);

    registry.remove(b2);
    EXPECT_EQ(deaths, 1);  // the binding's reference was its last
    EXPECT_EQ(registry.find(key), t1);
    EXPECT_EQ(registry.nodeCount(), 2u);  // one spare on the free list
    registry.remove(b1);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(registry.count(), 0u);
    EXPECT_EQ(registry.nodeCount(), 0u);  // every node freed at count 0
    delete b1;
    delete b2;

    zqTexBinding b3(nullptr, zqTextureKeyNumeric(14000));
    EXPECT_TRUE(registry.add(&b3));
    EXPECT_EQ(registry.nodeCount(), 1u);
    EXPECT_EQ(registry.findBinding(zqTextureKeyNumeric(14000)), &b3);
    registry.remove(&b3);
}

TEST(zqTexKey, BucketIsTheUnsignedRemainder)
{
    zqTextureKey k;
    k.w[0] = 5;
    k.w[2] = 3;   // low word 6
    k.w[1] = 1;   // high word 1
    EXPECT_EQ(zqTextureRegistry::bucketOf(k), static_cast<std::uint32_t>(((1ull << 32) | 6u) % 1021u));
    EXPECT_EQ(zqTextureRegistry::bucketOf(zqTextureKeyNumeric(1021 * 7 + 5)), 5u);
}

TEST(zqTexKey, SlotReplacementTakesTheFirstRunOnly)
{
    const zqTextureKey oldKey = zqMakeTextureKey("old");
    const zqTextureKey other = zqMakeTextureKey("other");
    const zqTextureKey newKey = zqTextureKeyNumeric(14000);
    const zqTextureKey model[6] = {other, other, oldKey, oldKey, other, oldKey};
    zqTextureKey inst[6] = {model[0], model[1], model[2], model[3], model[4], model[5]};
    bool over[6] = {};
    EXPECT_EQ(zqReplaceSlotKeys(model, 6, inst, over, newKey, oldKey), 2u);
    EXPECT_EQ(inst[2], newKey);
    EXPECT_EQ(inst[3], newKey);
    EXPECT_EQ(inst[5], oldKey);
    EXPECT_TRUE(over[2] && over[3]);
    EXPECT_FALSE(over[5] || over[0]);
    EXPECT_EQ(zqReplaceSlotKeys(model, 6, inst, over, newKey, zqMakeTextureKey("none")), 0u);
}

}  // namespace
