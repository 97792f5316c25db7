// Particle resources read by the game's reader: the magic, the emitter
// count, the bounded names and frame table, the step lists by type, and the
// default data set's particle pack.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "prg/draw/particle/paPack.h"
#include "prg/draw/particle/paResourceEffect.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_particle/paTestSupport.h"
#include "support/klvTestDefaultData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores v low byte first, so 0x01020304 becomes 04 03 02 01 whatever the host's byte order.
// Nothing checks the range: at + 4 must not exceed the size of b.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = std::uint8_t(v >> (8 * k));
}

}  // namespace

TEST(paResource, TheMagicAndTheEmitterCountDecide)
{
    const Bytes one = patest::resourceOf({patest::quietEmitter()});
    std::vector<klvtools::ParticleEmitter> sixteen(16, patest::quietEmitter());
    std::vector<klvtools::ParticleEmitter> seventeen(17, patest::quietEmitter());
    Bytes wrongMagic = one;
    wrongMagic[7] = '1';  // "PMDB0921"
    Bytes negative = one;
    // All bits set is -1 as a signed count and 4294967295 as an unsigned one; the reader must
    // refuse it under either reading.
    put32(negative, 84, 0xFFFFFFFFu);
    Bytes claimsTwo = one;  // one record in the block
    // The block is 104 header bytes plus one record of 668, 772 in all, while two records would
    // need 1440.
    put32(claimsTwo, 84, 2);
    struct Case {
        const char* what;
        Bytes block;
        // 2 means the block was accepted and 0 that it was refused; these are the two answers the
        // cases expect.
        std::int32_t answer;
        std::uint32_t emitters;
    };
    const Case cases[] = {
        {"one emitter", one, 2, 1},
        {"sixteen emitters", patest::resourceOf(sixteen), 2, 16},
        {"seventeen emitters", patest::resourceOf(seventeen), 0, 0},
        {"another magic", wrongMagic, 0, 0},
        {"a negative count", negative, 0, 0},
        {"more records than the block holds", claimsTwo, 0, 0},
        {"the header alone, no emitters", Bytes(one.begin(), one.begin() + 104), 0, 0},
        {"shorter than the header", Bytes(one.begin(), one.begin() + 60), 0, 0},
        {"nothing", Bytes{}, 0, 0},
    };
    for (const Case& c : cases) {
        // A new resource for each case, so a count or block pointer left by an earlier case cannot
        // satisfy the checks.
        auto r = std::make_unique<paResourceEffect>();
        EXPECT_EQ(r->check(c.block.data(), c.block.size()), c.answer) << c.what;
        EXPECT_EQ(r->emitterCount, c.emitters) << c.what;
        // The block pointer is set only on acceptance, so a refused resource keeps no pointer to
        // the caller's bytes.
        EXPECT_EQ(r->block != nullptr, c.answer == 2) << c.what;
    }
    // A header whose count is 0 is a resource without emitters.
    Bytes none = Bytes(one.begin(), one.begin() + 104);
    // The same 104 bytes were refused in the table above because their count still said 1. Only
    // the count changes here, which shows that the size is measured against the number of records
    // claimed.
    put32(none, 84, 0);
    paResourceEffect r;
    EXPECT_EQ(r.check(none.data(), none.size()), 2);
    EXPECT_EQ(r.emitterCount, 0u);
}

TEST(paResource, StepListsFollowTheEmitterType)
{
    struct Case {
        std::uint32_t type;
        std::vector<std::uint8_t> init, update;
    };
    // Type 1 differs from types 0 and 2 in taking step 3 for 2 and 19 for 18. Type 0 alone takes 6
    // and 23 where the others take 7 and 24. Type 7 gets the lists of type 2, so a larger type
    // value is not refused.
    const Case cases[] = {
        {0, {0, 1, 2, 4, 5, 6, 8, 28}, {17, 18, 21, 22, 23, 25, 28}},
        {1, {0, 1, 3, 4, 5, 7, 8, 28}, {17, 19, 21, 22, 24, 25, 28}},
        {2, {0, 1, 2, 4, 5, 7, 8, 28}, {17, 18, 21, 22, 24, 25, 28}},
        {7, {0, 1, 2, 4, 5, 7, 8, 28}, {17, 18, 21, 22, 24, 25, 28}},
    };
    // The emitters are written in the order of the cases, so defs[i] below belongs to cases[i].
    std::vector<klvtools::ParticleEmitter> emitters;
    for (const Case& c : cases) {
        emitters.push_back(patest::quietEmitter());
        emitters.back().type = c.type;
    }
    const Bytes block = patest::resourceOf(emitters);
    paResourceEffect r;
    ASSERT_EQ(r.check(block.data(), block.size()), 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const paEmitterDef& d = r.defs[i];
        EXPECT_EQ(d.record.type, cases[i].type);
        // Only the first initCount entries are compared, so a wrong count fails as a list of
        // another length even when the steps themselves are right.
        EXPECT_EQ(std::vector<std::uint8_t>(d.initSteps, d.initSteps + d.initCount), cases[i].init) << cases[i].type;
        EXPECT_EQ(std::vector<std::uint8_t>(d.updateSteps, d.updateSteps + d.updateCount), cases[i].update)
            << cases[i].type;
    }
}

TEST(paResource, NamesAreReadWithinTheirFieldsAndFramesWithinTheRecord)
{
    klvtools::ParticleEmitter full = patest::quietEmitter();
    full.renderer = "ABCDEFGHIJKLMNOP";                  // 16: no terminator
    full.texture = "abcdefghijklmnopqrstuvwxyz012345";   // 32: no terminator
    // A reader that looked for a terminator past the 16 bytes would return the name with AAAA
    // added to it.
    full.type = 0x41414141u;                             // "AAAA" right after the renderer name
    // The low byte 0x42 is the letter B and the next byte is zero, so an overrun of the texture
    // name would show as one extra B.
    full.frameMode = 0x42u;                              // right after the texture name
    // The table starts at record offset 604 and each frame takes two floats, so 604 + 8 * 8 = 668
    // is exactly the end of the record. A ninth frame would be read from the following record,
    // which is why the count must come back as 8.
    full.frameCount = 200;                               // the table has room for 8
    full.frameWidth = 0.25f;
    for (int i = 0; i < 8; ++i)
        full.frames.push_back({0.125f * float(i), 0.5f});
    // This emitter covers the other case: names that end at their terminator inside the field, and
    // a count below the table's room that must be kept as it is.
    klvtools::ParticleEmitter shortNames = patest::quietEmitter();
    shortNames.renderer = "smoke";
    shortNames.texture = "SMOKE00";
    shortNames.frameCount = 3;
    shortNames.frames = {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 0.0f}};
    const Bytes block = patest::resourceOf({full, shortNames});
    paResourceEffect r;
    ASSERT_EQ(r.check(block.data(), block.size()), 2);
    EXPECT_EQ(r.defs[0].record.rendererName, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(r.defs[0].record.textureName, "abcdefghijklmnopqrstuvwxyz012345");
    EXPECT_EQ(r.defs[0].record.frameCount, 8u);
    // Frame 7 is the last that fits: 0.125 * 7 = 0.875.
    EXPECT_FLOAT_EQ(r.defs[0].record.frames[7][0], 0.875f);
    EXPECT_FLOAT_EQ(r.defs[0].record.frameWidth, 0.25f);
    EXPECT_EQ(r.defs[1].record.rendererName, "smoke");
    EXPECT_EQ(r.defs[1].record.textureName, "SMOKE00");
    EXPECT_EQ(r.defs[1].record.frameCount, 3u);
    // Nothing past the count is taken from the record.
    EXPECT_FLOAT_EQ(r.defs[1].record.frames[3][0], 0.0f);
}

TEST(paResource, TheRecordFieldsAreReadAtTheirOffsets)
{
    // A record filled by hand, so that a layout error shared by the writer
    // and the reader shows.
    Bytes b(104 + 668, 0);
    std::memcpy(b.data(), "PMDB0920", 8);
    // Copies the float's bits into an integer without converting the value, so that put32 can
    // store them in the file's byte order.
    auto f32 = [&b](std::size_t at, float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        put32(b, at, u);
    };
    f32(80, 42.0f);
    put32(b, 84, 1);
    // The first record follows the header directly; the offsets added to r below are relative to
    // the record.
    const std::size_t r = 104;
    // Only three letters are copied. The zero fill of the block ends the name.
    std::memcpy(b.data() + r, "ren", 3);
    f32(r + 40, 1.0f);
    f32(r + 56, 2.0f);   // second point y
    f32(r + 84, 3.0f);   // box z
    put32(b, r + 136, 5);
    f32(r + 148, 6.0f);  // interval
    f32(r + 152, 7.0f);  // lifetime
    f32(r + 184, 8.0f);  // colour middle time
    b[r + 195] = 10;     // birth red
    // With three packed bytes for each colour starting at 195, channel 2 of colour 2 is at 195 + 3
    // * 2 + 2 = 203. A reader that assumed four bytes for each colour would miss it.
    b[r + 203] = 20;     // end blue
    f32(r + 216, 9.0f);  // middle alpha
    f32(r + 236, 11.0f); // end horizontal size
    std::memcpy(b.data() + r + 260, "tex", 3);
    b[r + 300] = 1;
    f32(r + 336, 12.0f);  // base velocity y
    f32(r + 432, 13.0f);  // end vertical size
    put32(b, r + 532, 1);
    f32(r + 604, 0.5f);
    f32(r + 608, 0.75f);
    paResourceEffect res;
    ASSERT_EQ(res.check(b.data(), b.size()), 2);
    // Neighbouring float fields were given different values, so a field read from a wrong offset
    // yields zero or another field's number.
    const paEmitterRecord& e = res.defs[0].record;
    EXPECT_FLOAT_EQ(res.duration, 42.0f);
    EXPECT_EQ(e.rendererName, "ren");
    EXPECT_EQ(e.textureName, "tex");
    EXPECT_FLOAT_EQ(e.position.x, 1.0f);
    EXPECT_FLOAT_EQ(e.second.y, 2.0f);
    EXPECT_FLOAT_EQ(e.box.z, 3.0f);
    EXPECT_EQ(e.perBurst, 5);
    EXPECT_FLOAT_EQ(e.interval, 6.0f);
    EXPECT_FLOAT_EQ(e.lifetime, 7.0f);
    EXPECT_FLOAT_EQ(e.colourMiddle, 8.0f);
    EXPECT_EQ(e.colours[0][0], 10);
    EXPECT_EQ(e.colours[2][2], 20);
    EXPECT_FLOAT_EQ(e.alpha[1], 9.0f);
    EXPECT_FLOAT_EQ(e.sizeX[2], 11.0f);
    EXPECT_FLOAT_EQ(e.baseVelocity.y, 12.0f);
    EXPECT_FLOAT_EQ(e.sizeY[2], 13.0f);
    EXPECT_EQ(e.uniformSize, 1u);
    EXPECT_EQ(e.frameCount, 1u);
    // The pair is taken from the record only because the frame count is 1; frames at or past the
    // count stay zero.
    EXPECT_FLOAT_EQ(e.frames[0][0], 0.5f);
    EXPECT_FLOAT_EQ(e.frames[0][1], 0.75f);
}

TEST(paPack, TheDefaultPackHoldsTheSmokeBombsEffectAndItsTextures)
{
    const Bytes pack = klvtest::defaultFile(sysFileIdParticlePack);
    ASSERT_FALSE(pack.empty());
    stPackView view;
    ASSERT_TRUE(view.open(pack.data(), pack.size()));
    // One effect and its three textures make four entries; the pack may hold more.
    ASSERT_GE(view.count(), 4u);
    EXPECT_EQ(paPackEntryName(view, 0), "SmokeBomb");
    const stPackItem effect = view.item(0);
    ASSERT_TRUE(paPackIsEffect(effect));
    paResourceEffect r;
    ASSERT_EQ(r.check(effect.data, effect.size), 2);
    ASSERT_EQ(r.emitterCount, 3u);
    // Sets make the comparison independent of emitter order, and a name used twice would leave
    // fewer than three elements.
    std::set<std::string> textures, renderers;
    for (std::uint32_t i = 0; i < r.emitterCount; ++i) {
        textures.insert(r.defs[i].record.textureName);
        renderers.insert(r.defs[i].record.rendererName);
    }
    EXPECT_EQ(textures, (std::set<std::string>{"SMOKE00", "FIRE01", "FIRE02"}));
    EXPECT_EQ(renderers.size(), 3u);  // one texture per renderer
    // The textures by name, with the ids the smoke bomb looks up (the image
    // record's id at its offset 4).
    const std::pair<const char*, std::uint16_t> want[3] = {{"SMOKE00", 15010}, {"FIRE01", 15006}, {"FIRE02", 15007}};
    for (const auto& [name, id] : want) {
        // The answer is an index, or -1 when the name is absent. It must be checked before the
        // cast below, which would turn -1 into a huge index.
        const std::int32_t i = paPackFind(view, name);
        ASSERT_GE(i, 0) << name;
        const stPackItem it = view.item(std::uint32_t(i));
        EXPECT_FALSE(paPackIsEffect(it)) << name;
        // The id takes bytes 4 and 5, so six bytes must be present before it is read.
        ASSERT_GE(it.size, 6u);
        // The id is stored low byte first: 15010 is 0x3AA2, so data[4] is 0xA2 and data[5] is
        // 0x3A.
        EXPECT_EQ(std::uint16_t(it.data[4] | it.data[5] << 8), id) << name;
    }
    EXPECT_EQ(paPackFind(view, "NoSuchEffect"), -1);
}

TEST(paPack, DamagedBlocksAndNamesAreRefusedWithoutACrash)
{
    const Bytes pack = klvtest::defaultFile(sysFileIdParticlePack);
    stPackView view;
    ASSERT_TRUE(view.open(pack.data(), pack.size()));
    const stPackItem effect = view.item(0);
    const Bytes whole(effect.data, effect.data + effect.size);
    // The effect cut anywhere before its last record ends, each copy in a
    // block of its own size.
    for (std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(83), std::size_t(104), std::size_t(771),
                            whole.size() - 669, whole.size() - 1}) {
        // The extra byte keeps the array from having no elements when cut is 0. The reader is told
        // the size as cut, so it must not count that byte.
        const auto part = std::make_unique<std::uint8_t[]>(cut + 1);
        std::memcpy(part.get(), whole.data(), cut);
        paResourceEffect r;
        // The cuts fall at telling places: 7 is inside the eight-byte magic, 83 is just before the
        // count at 84, 104 leaves the header alone, and 771 is one byte short of the first
        // record's end at 772.
        EXPECT_EQ(r.check(part.get(), cut), 0) << cut;
    }
    // A name offset outside the pack, and a name without a terminator up to
    // the pack's end.
    Bytes bad = pack;
    // The four bytes at 16 hold the name offset of entry 0. Set to the pack's size, it points just
    // past the last byte.
    put32(bad, 8 + 8, std::uint32_t(bad.size()));
    stPackView badView;
    // Opening still succeeds with the bad offset, so the range check has to happen when the name
    // is read.
    ASSERT_TRUE(badView.open(bad.data(), bad.size()));
    EXPECT_EQ(paPackEntryName(badView, 0), "");
    Bytes tail = pack;
    std::memset(tail.data() + tail.size() - 5, 'x', 5);
    // The name now starts at the last five bytes, all x. Reading must stop at the pack's end, and
    // it returns what it has found up to there.
    put32(tail, 8 + 8, std::uint32_t(tail.size() - 5));
    stPackView tailView;
    ASSERT_TRUE(tailView.open(tail.data(), tail.size()));
    EXPECT_EQ(paPackEntryName(tailView, 0), "xxxxx");
    EXPECT_EQ(paPackEntryName(tailView, 99), "");
}
