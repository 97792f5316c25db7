// The stadium's small rules: the pack view's checks, the option word, the
// dark test, the description entry, the part factory's classes, the
// registry, the staff states, the part masks, the symbol ids and the crowd
// texture's compositing.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/draw/st/stBoards.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stInit.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stRenderObjKinds.h"
#include "prg/draw/st/stRequestDraw.h"
#include "prg/draw/st/stSDemo.h"
#include "prg/draw/st/stTeamTextures.h"
#include "prg/draw/symbol/symbolData.h"
#include "tools/lib/klvBytes.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The views hand out pointers into the caller's bytes, so inner and outer must outlive v and sub.
// An index past the count gives an item with null data instead of reading beyond the table.
TEST(StadiumPackView, ItemsAndNestedPacksReadInPlace)
{
    const Bytes inner = klvtools::stadiumPack({{{1, 2, 3}, 77}});
    const Bytes outer = klvtools::stadiumPack({{{9, 9}, 5}, {inner, 0}});
    stPackView v;
    ASSERT_TRUE(v.open(outer.data(), outer.size()));
    ASSERT_EQ(v.count(), 2u);
    EXPECT_EQ(v.item(0).size, 2u);
    EXPECT_EQ(v.item(0).value, 5u);
    EXPECT_EQ(v.item(0).data[0], 9);
    EXPECT_EQ(v.item(2).data, nullptr);
    stPackView sub;
    // Item 1 is itself a whole pack, so sub opens a second view on that item's bytes alone. Its
    // offsets count from the start of the inner pack, not of the outer one.
    ASSERT_TRUE(v.sub(1, &sub));
    EXPECT_EQ(sub.item(0).value, 77u);
    EXPECT_EQ(sub.item(0).data[2], 3);
    EXPECT_FALSE(v.sub(0, &sub));  // two bytes are no pack
}

TEST(StadiumPackView, DamagedPacksAreRefused)
{
    // With a single item the words lie at fixed places: the count at 0, the table's offset at 4,
    // then the item's offset at 8 and its size at 12. Each case overwrites one of them and leaves
    // the others valid, so one check at a time must catch it.
    const Bytes good = klvtools::stadiumPack({{{1, 2, 3, 4}, 1}});
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"count past the block", 0, 1000},
        {"count that overflows", 0, 0xFFFFFFFFu},
        {"table past the block", 4, 4096},
        {"item offset past the block", 8, 4096},
        {"item size past the block", 12, 4096},
        {"item size that wraps", 12, 0xFFFFFFF0u},
    };
    // The two huge values aim at 32-bit arithmetic. An item offset of 16 or more plus 0xFFFFFFF0
    // wraps to the offset less 16, which would pass a plain "end within the block" test. A refused
    // view must also report no items, so that a caller looping over count() does nothing.
    for (const Case& c : cases) {
        Bytes b = good;
        klvtools::put32(b, c.at, c.value);
        stPackView v;
        EXPECT_FALSE(v.open(b.data(), b.size())) << c.what;
        EXPECT_EQ(v.count(), 0u) << c.what;
    }
    stPackView v;
    // Seven bytes cannot hold the two 32-bit header words, so the size has to be tested before the
    // count is read. A null block is refused whatever size comes with it.
    EXPECT_FALSE(v.open(good.data(), 7));
    EXPECT_FALSE(v.open(nullptr, 64));
}

TEST(StadiumOptions, WordByQualityMask)
{
    // Highest level: all features; middle: 0x1DFF41FB lacks 0x8000; lowest:
    // 0x60 lacks all but two.
    EXPECT_EQ(stOptionsWordFor(0xFFFFFFFFu, true), 0u);
    // A bit in the option word takes something away: the full mask gives 0, and fewer quality bits
    // give more option bits.
    EXPECT_EQ(stOptionsWordFor(0x1DFF41FBu, false), 0x3040u);
    // The lowest level's word contains all bits of the middle one: 0x103C7F & 0x3040 is 0x3040.
    EXPECT_EQ(stOptionsWordFor(0x60u, false), 0x103C7Fu);
    // 0x100000 is also set by a missing 0x10 alone.
    EXPECT_EQ(stOptionsWordFor(0xFFFFFFFFu & ~0x10u, true), 0x100004u);
}

TEST(StadiumColour, DarkWhenTwoChannelsAreBelow160)
{
    struct Case {
        std::uint8_t c[4];
        bool dark;
    };
    // The limit is strict, 159 counting as below and 160 not, and it does not matter which two
    // channels are low. The fourth byte is not counted: {160, 160, 159, 0} has one low colour
    // channel and stays bright. Nor is it an average, since {10, 200, 200} averages about 137 and
    // is still not dark.
    const Case cases[] = {{{0, 0, 0, 255}, true},       {{159, 159, 255, 0}, true}, {{160, 159, 159, 0}, true},
                          {{160, 160, 159, 0}, false},  {{255, 255, 255, 0}, false}, {{10, 200, 200, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(stColourIsDark(c.c), c.dark) << int(c.c[0]) << "," << int(c.c[1]) << "," << int(c.c[2]);
}

TEST(StadiumParams, EntryFieldsAtTheirOffsets)
{
    klvtools::StadiumDescEntry e;
    e.halfLength = 55.5f;
    e.halfWidth = 36.25f;
    e.modelNo = 3;
    e.modelNoAlt = 4;
    e.kind19Switch = 1;
    e.rainSwitch = 2;
    e.sideSwitch = 5;
    e.modelSetIndex = 2;
    e.scaleA = 0.5f;
    e.scaleB = 2.0f;
    e.sevenA = {1, 2, 3, 4, 5, 6, 7};
    e.sevenAAlt = {11, 12, 13, 14, 15, 16, 17};
    e.five = {21, 22, 23, 24, 25};
    const Bytes b = klvtools::stadiumDescEntry(e);
    // Ties the writer's entry to the size the reader demands; if the two drift apart, the reads
    // below would fail for that reason alone.
    ASSERT_EQ(b.size(), kStDescEntrySize);
    stStadiumParams p;
    ASSERT_TRUE(stStadiumParamsRead(&p, b.data(), std::uint32_t(b.size()), false));
    EXPECT_FLOAT_EQ(p.halfLength, 55.5f);
    EXPECT_FLOAT_EQ(p.halfWidth, 36.25f);
    EXPECT_EQ(p.modelNo, 3);
    EXPECT_EQ(p.kind19Switch, 1);
    EXPECT_EQ(p.rainSwitch, 2);
    EXPECT_EQ(p.sideSwitch, 5);
    EXPECT_EQ(p.modelSetIndex, 2);
    EXPECT_FLOAT_EQ(p.scaleA, 0.5f);
    EXPECT_FLOAT_EQ(p.scaleB, 2.0f);
    EXPECT_EQ(p.sevenA[6], 7);
    EXPECT_EQ(p.five[3], 24);
    // The last argument picks the alternative fields of the same entry: modelNo now comes from
    // modelNoAlt (4 instead of 3) and sevenA from sevenAAlt (11 instead of 1).
    ASSERT_TRUE(stStadiumParamsRead(&p, b.data(), std::uint32_t(b.size()), true));
    EXPECT_EQ(p.modelNo, 4);
    EXPECT_EQ(p.sevenA[0], 11);
    // A short entry changes nothing.
    stStadiumParams q;
    // The bytes still hold 55.5 as the half length, so finding the default 57 in q shows that the
    // size is checked before the first field is copied.
    EXPECT_FALSE(stStadiumParamsRead(&q, b.data(), kStDescEntrySize - 1, false));
    EXPECT_FLOAT_EQ(q.halfLength, 57.0f);
}

TEST(StadiumFileIds, SevenFilesPerVariant)
{
    EXPECT_EQ(stFileSetBase(0, 0, 0), 0x4000029u);
    // The set index is stadium x 6 + set x 2 + variant, here 90 + 4 + 1 = 95. With seven files to
    // a set the base is 0x4000029 + 665 = 0x40002C2.
    EXPECT_EQ(stFileSetBase(15, 2, 1), 0x40002C2u);
    EXPECT_EQ(stFileSetBase(15, 2, 1) + 6, sysFileIdStadiumSetLast);
    EXPECT_EQ(stModelObjectFile(0), 615u);
    // Cut-scene model pack 3 by stadium number.
    EXPECT_EQ(stSDemoModelPack3(0), 0x40002D2u);
    // Stadiums 9 and 10 share the packs of 0 and 1. The ids do not rise with the stadium number,
    // so they cannot be computed as an offset from it.
    EXPECT_EQ(stSDemoModelPack3(9), 0x40002D2u);
    EXPECT_EQ(stSDemoModelPack3(1), 0x40002D0u);
    EXPECT_EQ(stSDemoModelPack3(10), 0x40002D0u);
    EXPECT_EQ(stSDemoModelPack3(2), 0x40002CDu);
    EXPECT_EQ(stSDemoModelPack3(3), 0x40002CEu);
    EXPECT_EQ(stSDemoModelPack3(4), 0x40002CFu);
    EXPECT_EQ(stSDemoModelPack3(38), 0x40002D1u);
    EXPECT_EQ(stSDemoModelPack3(7), 0x40002CCu);
}

TEST(StadiumManagerSettings, SetupRecordIsRangeChecked)
{
    stManager m;
    stSetupRecord r;
    // The first five bytes are out of range, and the replacement differs by field: stadium 40 and
    // set 7 fall to 0, while variant 9 becomes 1. The bytes for the two sides are taken as they
    // come.
    const std::uint8_t bytes[10] = {40, 7, 9, 3, 9, 0, 11, 12, 0x34, 0x12};
    std::memcpy(r.bytes, bytes, 10);
    m.setup(r);
    EXPECT_EQ(m.stadiumNo, 0);  // no stadium 40
    EXPECT_EQ(m.setIndex, 0);
    EXPECT_EQ(m.setVariant, 1);
    EXPECT_EQ(m.altFiles, 1);
    EXPECT_EQ(m.sceneKind, 4);
    EXPECT_EQ(m.sideBytes[0], 11);
    EXPECT_EQ(m.sideBytes[1], 12);
    // The colour team is a 16-bit value stored low byte first: 0x34, 0x12 reads as 0x1234.
    EXPECT_EQ(m.crowdColourTeam, 0x1234);
    r.bytes[0] = 15;
    r.bytes[1] = 2;
    r.bytes[2] = 1;
    m.setup(r);
    // The leading 1 is the variant; the rest is six sets per stadium and two variants per set. The
    // base on the next line must agree with stFileSetBase(15, 2, 1).
    EXPECT_EQ(m.fileSetIndex(), 1u + 15u * 6u + 2u * 2u);
    EXPECT_EQ(m.fileSetBase(), 0x40002C2u);
    // A release in state 0 without one pending is ignored.
    m.requestRelease();
    EXPECT_EQ(m.releaseRequested, 0);
    EXPECT_EQ(m.status(), 0);
}

TEST(StadiumRenderObjects, ClassesByPartKind)
{
    struct Case {
        std::uint32_t kind;
        std::uint32_t priority;
        std::uint8_t unshaded;
        std::uint32_t sort;
    };
    const Case cases[] = {{1, 158, 0, 0xC},  {2, 157, 0, 0xC},  {3, 156, 0, 0xC},  {4, 155, 1, 0xC},
                          {5, 154, 1, 0xC},  {6, 153, 0, 0xC},  {9, 153, 1, 0xC},  {10, 128, 0, 0xC},
                          {11, 155, 1, 0xC}, {12, 128, 0, 0xC}, {14, 153, 0, 0xA}, {15, 153, 1, 0xA},
                          {16, 153, 1, 0xC}, {17, 128, 0, 0xC}, {19, 154, 1, 0xC}, {20, 152, 1, 0xC}};
    for (const Case& c : cases) {
        stRenderObj* o = stRenderObjCreate(nullptr, c.kind, 3, 1);
        ASSERT_NE(o, nullptr) << c.kind;
        // drawFlags packs the sort value into its low four bits and the priority into the eight
        // above. Kind 1, with priority 158 (0x9E) and sort 0xC, therefore has 0x9EC in its low
        // twelve bits.
        EXPECT_EQ((o->drawFlags >> 4) & 0xFFu, c.priority) << c.kind;
        EXPECT_EQ(o->unshaded, c.unshaded) << c.kind;
        EXPECT_EQ(o->drawFlags & 0xFu, c.sort) << c.kind;
        EXPECT_EQ(o->groupMask, 1u << 3) << c.kind;
        // Kinds 0 to 15 have room for a bit of their own; from 16 up the kind bit is 0, so code
        // that selects by kind bit cannot pick those parts.
        EXPECT_EQ(o->kindBit, c.kind < 16 ? 1u << c.kind : 0u) << c.kind;
        EXPECT_EQ(o->shown, 0) << c.kind;
        delete o;
    }
    // The valid kinds run from 1 to 20, and both neighbours of that range give null. A caller has
    // to test the result before using it.
    EXPECT_EQ(stRenderObjCreate(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(stRenderObjCreate(nullptr, 21, 0, 0), nullptr);
    stRenderObj* blended = stRenderObjCreate(nullptr, 4, 0, 0);
    EXPECT_FLOAT_EQ(blended->brightness, 1.2f);
    EXPECT_EQ(static_cast<stRenderObjBlended*>(blended)->fullColourWrites, 1);
    delete blended;
}

TEST(StadiumPartFactory, OptionsRefuseKinds)
{
    stCore* core = stCore::create();
    struct Case {
        std::uint32_t kind, third, options, kind19;
        bool made;
    };
    // The last two rows belong together. Option 0x1 refuses kind 6 with third value 0, yet kind 17
    // with the same input is made, because its third value is replaced by 2.
    const Case cases[] = {
        {1, 1, 0, 0, true},           {0, 1, 0, 0, false},          {21, 1, 0, 0, false},
        {6, 1, 0x40000000u, 0, false}, {12, 1, 0x40000000u, 0, true}, {4, 1, 0x2, 0, false},
        {18, 1, 0x2, 0, false},       {5, 1, 0x4, 0, false},        {19, 0, 0, 1, true},
        {19, 1, 0, 0, false},         {6, 0, 0x1, 0, false},        {17, 0, 0x1, 0, true},
    };
    for (const Case& c : cases) {
        // One core serves all cases, so the switch is set again for each; otherwise the 1 that
        // kind 19 needs would carry over into the next row.
        core->params->kind19Switch = std::uint16_t(c.kind19);
        // Boards pile up across the cases, hence the comparison with the size before the call. A
        // refused part must not leave an entry behind.
        const std::size_t before = core->boards.size();
        EXPECT_EQ(stPartFactory(core, nullptr, klvtools::stadiumPartAttribute(std::uint8_t(c.kind), 0,
                                                                               std::uint8_t(c.third)),
                                c.options),
                  c.made)
            << "kind " << c.kind << " options " << c.options;
        EXPECT_EQ(core->boards.size(), before + (c.made ? 1 : 0));
    }
    // Kinds 17 to 19 always have third value 2.
    EXPECT_EQ(core->boards.back()->thirdValue, 2u);
    stCore::destroy(core);
    EXPECT_EQ(gStCore, nullptr);
}

TEST(StadiumCore, LookUpsColoursAndClearing)
{
    stCore* core = stCore::create();
    // The fourth byte tells whether a colour has been set: it is 0 on the white default and
    // becomes 255 with setColour, which takes three channels.
    EXPECT_EQ(core->colour(2)[3], 0);
    EXPECT_EQ(core->colour(2)[0], 255);
    core->setColour(2, 1, 2, 3);
    EXPECT_EQ(core->colour(2)[3], 255);
    EXPECT_EQ(core->colour(2)[1], 2);
    auto tex = [](std::uint16_t id) {
        gpuTex* t = gpuImageCreateBlank(kGpuTex32, 0, 4, 4);
        t->id = id;
        return t;
    };
    gpuTex* listed = tex(11210);
    gpuTex* named = tex(11210);
    core->pushTexture(4, listed);
    core->named[1] = named;
    gpuTex* other = tex(500);
    core->pushTexture(2, other);
    // Two textures carry id 11210, and the named slot wins although the other one was pushed
    // first. The lists are searched as well, as id 500 shows.
    EXPECT_EQ(core->findTexture(11210), named);
    EXPECT_EQ(core->findTexture(500), other);
    EXPECT_EQ(core->findTexture(501), nullptr);
    EXPECT_FALSE(core->hasTexturePair());
    // The pair is ids 11250 and 11251. One alone is not enough, but they may arrive in either
    // order and lie in different lists.
    core->pushTexture(0, tex(11251));
    EXPECT_FALSE(core->hasTexturePair());
    core->pushTexture(5, tex(11250));
    EXPECT_TRUE(core->hasTexturePair());
    core->clear();
    EXPECT_EQ(core->findTexture(500), nullptr);
    EXPECT_EQ(core->named[1], nullptr);
    core->clear();  // twice is harmless
    for (const auto& list : core->textures)
        EXPECT_TRUE(list.empty());
    stCore::destroy(core);
}

TEST(StadiumCore, PairTablesAreCheckedAgainstTheirBlock)
{
    stCore* core = stCore::create();
    Bytes block(24, 0);
    klvtools::put32(block, 0, 8);
    klvtools::put32(block, 4, 16);
    // The core keeps the pointer and does not copy the bytes: the edit of the second offset
    // further down is seen by the next publish without setting the slot again. The block must
    // therefore outlive its use in the slot.
    core->setDataSlot(3, block.data(), block.size());
    core->publishPairTables();
    ASSERT_TRUE(gStPairTables.present);
    EXPECT_EQ(gStPairTables.first, block.data() + 8);
    EXPECT_EQ(gStPairTables.second, block.data() + 16);
    // The second table reaches to the end of the block: 24 - 16 = 8 bytes.
    EXPECT_EQ(gStPairTables.secondSize, 8u);
    klvtools::put32(block, 4, 24);  // at the end: outside
    core->publishPairTables();
    EXPECT_FALSE(gStPairTables.present);
    // One bad offset withdraws both tables. The old pointers are reset too, so no reader is left
    // with the result of the earlier publish.
    EXPECT_EQ(gStPairTables.first, nullptr);
    core->setDataSlot(3, nullptr, 0);
    core->publishPairTables();
    EXPECT_FALSE(gStPairTables.present);
    stCore::destroy(core);
}

TEST(StadiumStaff, StatesBySceneKindAndChannel)
{
    void* persons[32];
    // These ints are never filled in. The selection may look at whether a person pointer is null,
    // but not at what it points to.
    int dummy[32];
    for (int i = 0; i < 32; ++i)
        persons[i] = &dummy[i];
    std::int32_t s[32];
    // The first kind governs persons 0 to 15 and the second persons 16 to 31. Kind 255 gives state
    // -1 to its whole half.
    stStaffSelectStates(persons, 9, 255, 7, nullptr, nullptr, s);
    const std::int32_t expected[16] = {1, 5, 1, 5, 1, 5, 5, 1, 1, 5, 1, 1, 1, 5, 1, 5};
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(s[j], expected[j]) << j;
    for (int j = 16; j < 32; ++j)
        EXPECT_EQ(s[j], -1) << j;
    stStaffSelectStates(persons, 255, 255, 7, nullptr, nullptr, s);
    for (int j = 0; j < 32; ++j)
        EXPECT_EQ(s[j], -1);
    // Channel 48: persons 0-7 by table B, 8-15 keep the previous state.
    stStaffSelectStates(persons, 9, 3, 48, nullptr, nullptr, s);
    const std::int32_t b[8] = {7, 5, 3, 7, 3, 5, 3, 5};
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(s[j], b[j]) << j;
    // The state is carried along the loop: table B ends with 5 for person 7, and persons 8 to 15
    // inherit that 5. Changing the order in which persons are visited would change the result.
    for (int j = 8; j < 16; ++j)
        EXPECT_EQ(s[j], 5) << j;
    for (int j = 16; j < 32; ++j)
        EXPECT_EQ(s[j], 5) << j;  // kind 3 -> state 5
    stStaffSelectStates(persons, 2, 12, 0, nullptr, nullptr, s);
    EXPECT_EQ(s[0], 4);
    EXPECT_EQ(s[31], 4);  // kind 12 is not in the table: the last state chosen
}

TEST(StadiumParts, MaskByLightingIndex)
{
    // Bit 0x400 is common to all indices and drops out when the second argument has 0x1. The other
    // bit is looked up rather than shifted by the index: 4 gives 0x200, 0 gives 0x2 and 7 gives
    // 0x80.
    EXPECT_EQ(stPartMaskFor(4, 0), 0x600u);
    EXPECT_EQ(stPartMaskFor(4, 0x1), 0x200u);
    EXPECT_EQ(stPartMaskFor(0, 0), 0x402u);
    EXPECT_EQ(stPartMaskFor(7, 0), 0x480u);
}

TEST(TeamSymbols, IdsFromOtherNumberings)
{
    EXPECT_EQ(symbolDataManager::idOf(56, 1), 56);
    // In numbering 1, values up to 56 stay as they are and from 57 on they restart at 0x1000, so
    // 60 becomes 0x1000 + 3. Numberings 2 and 3 add 0x2000 and 0x3000, and an unknown numbering
    // gives 0xFFFF.
    EXPECT_EQ(symbolDataManager::idOf(57, 1), 0x1000);
    EXPECT_EQ(symbolDataManager::idOf(60, 1), 0x1003);
    EXPECT_EQ(symbolDataManager::idOf(7, 2), 0x2007);
    EXPECT_EQ(symbolDataManager::idOf(7, 3), 0x3007);
    EXPECT_EQ(symbolDataManager::idOf(7, 9), 0xFFFF);
    symbolDataManager* m = symbolDataManager::instance();
    EXPECT_EQ(m->count, 6u);
    EXPECT_EQ(m->fileIds[0], 8092u);
    EXPECT_EQ(m->fileIds[5], 8089u);
    EXPECT_EQ(m->find(0x4001, 0, 0), nullptr);
    EXPECT_EQ(m->find(0x3005, 1, 0), nullptr);
    EXPECT_EQ(m->find(0x0005, 0, 0), nullptr);  // nothing loaded
    m->acquire(9);  // past the count: ignored
    m->release(9);
    // The manager is a shared instance, so it is destroyed here to keep its state out of later
    // tests.
    symbolDataManager::destroy();
}

TEST(TeamSymbols, ArchivesAreChecked)
{
    const Bytes good = klvtools::symbolArchive({{1, 2, 3}, {4, 5}});
    symbolPack p;
    ASSERT_TRUE(symbolPackOpen(good.data(), good.size(), &p));
    EXPECT_EQ(p.count, 2u);
    Bytes bad = good;
    klvtools::put32(bad, 8, 400);  // count past the file
    EXPECT_FALSE(symbolPackOpen(bad.data(), bad.size(), &p));
    // Starts again from the intact archive, so that the wrong count does not hide the check on the
    // picture.
    bad = good;
    klvtools::put32(bad, 16 + 12, 0x7FFFFFF0u);  // second picture outside
    EXPECT_FALSE(symbolPackOpen(bad.data(), bad.size(), &p));
}

TEST(CrowdTexture, CompositeByPaletteAlpha)
{
    gpuImage* target = gpuImageCreateBlank(kGpuTex32, 0, 512, 512);
    const std::uint8_t base[4] = {100, 50, 200, 77};
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            target->writePixel(x, y, base);
    // One palette index per pixel, 512 to a row, and 256 palette entries of four bytes. Index 513
    // is thus pixel (1, 1), and entry 1 starts at byte 4.
    std::vector<std::uint8_t> pixels(512 * 256, 0), palette(1024, 0);
    pixels[0] = 1;      // (0, 0): half alpha
    pixels[1] = 2;      // (1, 0): full alpha
    pixels[513] = 0;    // alpha 0: untouched
    const std::uint8_t p1[4] = {255, 0, 10, 128}, p2[4] = {9, 8, 7, 255};
    std::memcpy(&palette[4], p1, 4);
    std::memcpy(&palette[8], p2, 4);
    // The last argument is the target row where the picture starts: its pixel (0, 0) lands on (0,
    // 256) and the upper half stays as it was.
    stCrowdComposite(pixels.data(), palette.data(), target, 256);
    std::uint8_t got[4];
    target->readPixel(0, 256, got);
    // (255 x 128 + 100 x 127) / 255 = 177; (0 + 50 x 127) / 255 = 24;
    // (10 x 128 + 200 x 127) / 255 = 104; alpha kept.
    EXPECT_EQ(got[0], 177);
    // The division cuts off: 6350 / 255 is 24.9 and gives 24. Rounding would turn the three
    // results into 178, 25 and 105.
    EXPECT_EQ(got[1], 24);
    EXPECT_EQ(got[2], 104);
    EXPECT_EQ(got[3], 77);
    target->readPixel(1, 256, got);
    EXPECT_EQ(got[0], 9);
    EXPECT_EQ(got[2], 7);
    target->readPixel(1, 257, got);
    EXPECT_EQ(got[0], 100);
    target->readPixel(0, 0, got);  // the other half
    EXPECT_EQ(got[0], 100);
    delete target;

    const std::uint8_t colour[4] = {207, 103, 0, 255};
    std::uint8_t gradient[1024];
    // Entries up to 48 hold the full colour, then 207 steps lead down to black at entry 255. A
    // first channel of 207 loses exactly 1 per step, so entry 148 must be 207 - 100 = 107.
    stGradientPalette(colour, gradient);
    EXPECT_EQ(gradient[4 * 47], 207);
    EXPECT_EQ(gradient[4 * 48], 207);
    EXPECT_EQ(gradient[4 * 48 + 207 * 4], 0);       // entry 255: black
    EXPECT_EQ(gradient[4 * (48 + 100)], 107);        // 207 x (1 - 100/207)
    EXPECT_EQ(gradient[4 * 200 + 3], 255);
}

TEST(StadiumBoards, BannersAndCells)
{
    // Club 1's record: mode 1, banner 101 in slot 0, -1 elsewhere; cell
    // codes 0..46 % 32.
    std::array<std::int16_t, 32> banners;
    banners.fill(-1);
    banners[0] = 101;
    std::array<std::uint8_t, 47> cells{};
    for (int i = 0; i < 47; ++i)
        cells[std::size_t(i)] = std::uint8_t(i == 0 ? 13 : i % 32);
    Bytes input = klvtools::clubRecord(2, {}, cells);
    const Bytes one = klvtools::clubRecord(1, banners, cells);
    input.insert(input.end(), one.begin(), one.end());
    // A record is 116 bytes long and is found by its club number, not by its position: club 1
    // comes second. An unknown club gets the first record, and input shorter than one record gives
    // null.
    EXPECT_EQ(stClubRecord(input.data(), input.size(), 1), input.data() + 116);
    EXPECT_EQ(stClubRecord(input.data(), input.size(), 7), input.data());
    EXPECT_EQ(stClubRecord(input.data(), 115, 0), nullptr);

    // Two banner images: image 1 (id 101) is red.
    std::vector<klvtools::StadiumPackItem> images;
    for (int i = 0; i < 2; ++i) {
        Bytes px(256 * 64 * 4, 0);
        for (std::size_t k = 0; k < px.size(); k += 4) {
            px[k] = std::uint8_t(i == 1 ? 255 : 0);
            px[k + 3] = 255;
        }
        images.push_back({klvtools::writeImageRecord(std::uint16_t(100 + i), 32, 256, 64, {}, px), 0});
    }
    const Bytes pack = klvtools::stadiumPack(images);
    stPackView view;
    ASSERT_TRUE(view.open(pack.data(), pack.size()));
    // 2048 x 256 holds 8 x 4 pictures of 256 x 64, one place for each of the record's 32 banner
    // slots.
    gpuImage* dest = gpuImageCreateBlank(kGpuTex32, 0, 2048, 256);
    const std::uint8_t fill[4] = {1, 2, 3, 4};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 2048; ++x)
            dest->writePixel(x, y, fill);
    stBannerCompose(view, input.data(), input.size(), 1, dest);
    std::uint8_t got[4];
    // The last pixel of slot 0, which shows that the picture was copied to its full width and
    // height.
    dest->readPixel(255, 63, got);
    EXPECT_EQ(got[0], 255);
    EXPECT_EQ(got[3], 255);
    dest->readPixel(0, 64, got);  // slot 1 is -1: untouched
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[3], 4);
    delete dest;

    stCore* core = stCore::create();
    stRenderObj* runOne = stRenderObjCreate(nullptr, 1, 17, 1);   // kind bit 2: run 0
    stRenderObj* runTwo = stRenderObjCreate(nullptr, 7, 19, 1);   // kind bit 128: run 1
    stRenderObj* plain = stRenderObjCreate(nullptr, 1, 3, 1);     // no board attribute
    // The core takes the boards over; the test does not delete them, and they have to stay alive
    // until the core is destroyed.
    core->pushBoard(runOne);
    core->pushBoard(runTwo);
    core->pushBoard(plain);
    stBillAssign(core, input.data(), input.size(), 1);
    // Cell 0 has code 13. Codes run down the columns of the 8 x 4 sheet, four to a column: 13 / 4
    // = column 3 and 13 % 4 = row 1, so u = 3/8 and v = 1/4.
    EXPECT_FLOAT_EQ(gStBill.u[0], 0.375f);
    EXPECT_FLOAT_EQ(gStBill.v[0], 0.25f);
    EXPECT_EQ(runOne->cellCount, 11u);
    EXPECT_EQ(runOne->boardEnabled, 1);
    EXPECT_EQ(runOne->cellU, &gStBill.u[0]);
    EXPECT_EQ(runTwo->cellCount, 17u);
    EXPECT_EQ(runTwo->boardEnabled, 0);  // mode 1 enables runs 0 and 2 only
    // The runs share one table and follow each other in it, so run 1 starts after the 11 cells of
    // run 0. Boards point into gStBill, and a later change there shows on them at once. A disabled
    // run still gets its cells.
    EXPECT_EQ(runTwo->cellV, &gStBill.v[11]);
    EXPECT_EQ(plain->cellCount, 0u);
    // The scroll is subtracted from the texture offset, and it reaches the disabled run as well.
    stBillScroll(core, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(runOne->textureOffset[0], -0.5f);
    EXPECT_FLOAT_EQ(runTwo->textureOffset[1], -0.25f);
    stCore::destroy(core);
}

}  // namespace
