// Shared appearance resources: one resource per key, slots bound and told
// when it is ready, preload slots released one per call, body model numbers
// past the file table, and damaged packs taken as empty.
#include <gtest/gtest.h>

#include "plTestFixture.h"
#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plPack.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"

using namespace pltest;

namespace {

// A player's hair slot keyed from a given appearance, counting its
// notifications.
class HairSlot : public plDataHige {
public:
    explicit HairSlot(const plData& d) : look(d) {}
    // The key is derived from the slot's own copy of the look, so a test can choose the key
    // without building a player model.
    void computeKey() override { key = plHigeKeyOf(look); }
    // Counting, rather than setting a flag, lets the tests catch a second notification as well as
    // a lost one.
    void onReady() override { ++told; }
    plData look;
    int told = 0;
};

// The two face shape values are non-zero so that the shape part of the hair key has something to
// show. They are the same for every look made here, so keys differ just by the arguments.
plData lookWithHair(std::uint16_t auxId, std::uint8_t extraFlag, std::uint8_t level0)
{
    plData d;
    d.auxId = auxId;
    d.extraFlag = extraFlag;
    d.levels[0] = level0;
    d.faceShape[1] = 3;
    d.faceShape[27] = -2;
    return d;
}

// One model followed by two images, which the tests expect to find as one entry in models and as
// textureA and textureB.
Bytes hairFile()
{
    return pack({klvtools::writeModel(klvtools::defaultBallModel()), image8(1, 8, 8, 3), image8(2, 8, 8, 4)});
}

class AppearanceResources : public AppearanceTest {};

TEST_F(AppearanceResources, TwoPlayersWithOneHairShareOneResource)
{
    startWith({{5400 + 12, hairFile()}, {5400 + 13, hairFile()}});
    // The first two looks are equal and give one key; the third differs in auxId alone, which
    // selects another file.
    HairSlot first(lookWithHair(12, 0, 40)), second(lookWithHair(12, 0, 40)), other(lookWithHair(13, 0, 40));
    first.acquire();
    second.acquire();
    other.acquire();
    ASSERT_NE(first.resource(), nullptr);
    EXPECT_EQ(first.resource(), second.resource());
    EXPECT_NE(first.resource(), other.resource());
    EXPECT_EQ(plDataHigeRes::cacheList().size(), 2u);
    // The count follows the bound slots: first and second make 2, while other counts on its own
    // resource.
    EXPECT_EQ(first.resource()->refCount, 2u);

    ASSERT_TRUE(runUntil([&] { return first.isLoaded() && second.isLoaded() && other.isLoaded(); }));
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    auto* res = first.res();
    ASSERT_EQ(res->models.size(), 1u);
    EXPECT_NE(res->textureA, nullptr);
    EXPECT_NE(res->textureB, nullptr);

    // A third player with that hair binds to the ready resource and is told
    // at once.
    HairSlot late(lookWithHair(12, 0, 40));
    // There is no wait between this call and the checks, so the notification has to come from
    // inside acquire itself.
    late.acquire();
    EXPECT_EQ(late.resource(), res);
    EXPECT_EQ(late.told, 1);
    EXPECT_EQ(plDataHigeRes::cacheList().size(), 2u);
}

// A slot that, when told, binds a second slot to the same resource and lets
// go of itself: both run under the resource's lock, which is re-entered.
class ChainSlot : public HairSlot {
public:
    using HairSlot::HairSlot;
    void onReady() override
    {
        ++told;
        // The guard keeps a repeated notification from creating another slot. The new slot is a
        // plain HairSlot, so the chain ends after one step.
        if (second == nullptr) {
            second = new HairSlot(look);
            // The resource is already ready, so this calls the new slot's onReady while the outer
            // onReady is still running. A lock that could not be re-entered would hang here.
            second->acquire();
        }
        // Letting go comes after the second slot is bound, so the resource keeps a holder
        // throughout.
        plDataUnbind(this);
    }
    // Not freed by this class: the test deletes it once its checks are done.
    HairSlot* second = nullptr;
};

TEST_F(AppearanceResources, ASlotToldWhenReadyMayBindAndUnbindUnderTheLock)
{
    startWith({{5400 + 2, hairFile()}});
    ChainSlot first(lookWithHair(2, 0, 9));
    HairSlot keep(lookWithHair(2, 0, 9));
    first.acquire();
    keep.acquire();
    // The pointer is taken now because first has no resource left after its notification.
    plDataRes* r = first.resource();
    // The wait is on keep, which stays bound; first has unbound itself by the time the resource is
    // loaded.
    ASSERT_TRUE(runUntil([&] { return keep.isLoaded(); }));
    EXPECT_EQ(first.told, 1);
    ASSERT_NE(first.second, nullptr);
    // The second slot bound to the ready resource and was told at once.
    EXPECT_EQ(first.second->resource(), r);
    EXPECT_EQ(first.second->told, 1);
    EXPECT_EQ(first.resource(), nullptr);
    // first and keep make 2, the second slot raises it to 3, and first leaving brings it back to
    // 2.
    EXPECT_EQ(r->refCount, 2u);
    delete first.second;
}

// With the flag set, the file base is 4449 and levels 10 and 50 give equal keys, so such players
// share one resource. With it clear, the base is 5400 and the level separates them.
TEST_F(AppearanceResources, HairKeysWithTheStyleFlagIgnoreTheColours)
{
    const plHigeKey a = plHigeKeyOf(lookWithHair(5, 1, 10)), b = plHigeKeyOf(lookWithHair(5, 1, 50));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.fileId, 4449u + 5u);
    EXPECT_EQ(plHigeKeyOf(lookWithHair(5, 0, 10)).fileId, 5405u);
    EXPECT_FALSE(plHigeKeyOf(lookWithHair(5, 0, 10)) == plHigeKeyOf(lookWithHair(5, 0, 50)));
    const plHigeKey k = plHigeKeyOf(lookWithHair(5, 0, 10));
    // Entries 0 and 2 are faceShape 1 and 27 from the helper; the middle one belongs to a value
    // the helper leaves at its default.
    EXPECT_EQ(k.shape, (std::array<std::int32_t, 3>{3, 0, -2}));
}

TEST_F(AppearanceResources, ReleaseByKeyFreesOnePreloadSlotPerCall)
{
    startWith({{2361, pack({image8(9, 8, 8, 1)})}});
    // Three preloads of one key give one cached resource with three holders, which the releases
    // below take away one at a time.
    for (int i = 0; i < 3; ++i)
        plDataBodyTexOps::preload(2361);
    ASSERT_EQ(plDataBodyTexRes::cacheList().size(), 1u);
    plDataRes* r = plDataBodyTexRes::cacheList().front();
    ASSERT_TRUE(runUntil([] { return plDataBodyTexOps::isLoadedByKey(2361); }));
    EXPECT_EQ(r->textures.size(), 1u);

    plDataBodyTexOps::releaseByKey(2361);
    // The holder list and the reference count must fall together; if they drifted apart, the
    // resource would be dropped too early or kept for good.
    EXPECT_EQ(r->holders.size(), 2u);
    EXPECT_EQ(r->refCount, 2u);
    plDataBodyTexOps::releaseByKey(2361);
    EXPECT_EQ(r->holders.size(), 1u);
    EXPECT_TRUE(plDataBodyTexOps::isLoadedByKey(2361));
    // A key nobody holds changes nothing.
    plDataBodyTexOps::releaseByKey(2363);
    EXPECT_EQ(r->holders.size(), 1u);
    // After this call r must not be read again, since the resource has lost its last holder.
    plDataBodyTexOps::releaseByKey(2361);
    // The last one leaves the cache at once.
    EXPECT_TRUE(plDataBodyTexRes::cacheList().empty());
    EXPECT_FALSE(plDataBodyTexOps::isLoadedByKey(2361));
    // Leaving the cache is immediate, but disposal is not: the wait lasts until no released
    // resource is pending.
    ASSERT_TRUE(runUntil([] { return plDataReleasedCount() == 0; }));
}

TEST_F(AppearanceResources, IsLoadedByKeyNeedsAPreloadHolder)
{
    startWith({{2359, pack({image8(9, 8, 8, 1)})}});
    plDataBodyTex owned;  // a model's slot: no owner appearance, key 2359
    owned.acquire();
    ASSERT_EQ(owned.key, 2359u);
    ASSERT_TRUE(runUntil([&] { return owned.isLoaded(); }));
    // The resource is loaded, yet the query answers for preload holders, and a model's own slot
    // does not count as one.
    EXPECT_FALSE(plDataBodyTexOps::isLoadedByKey(2359));
    plDataBodyTex* held = plDataBodyTexOps::preload(2359);
    EXPECT_EQ(held->resource(), owned.resource());
    // No wait is needed: the preload slot joined the resource that was already loaded.
    EXPECT_TRUE(plDataBodyTexOps::isLoadedByKey(2359));
}

TEST_F(AppearanceResources, ALastReleaseMakesTheNextAcquisitionBuildAgain)
{
    startWith({{5400 + 7, hairFile()}});
    plDataRes* old = nullptr;
    {
        // The inner scope ends with the slot's destructor, which gives up the sole reference
        // before anything has pumped the load to its end.
        HairSlot s(lookWithHair(7, 0, 1));
        s.acquire();
        old = s.resource();
    }  // released while its read may still run
    EXPECT_TRUE(plDataHigeRes::cacheList().empty());
    HairSlot again(lookWithHair(7, 0, 1));
    again.acquire();
    ASSERT_NE(again.resource(), nullptr);
    EXPECT_EQ(plDataHigeRes::cacheList().size(), 1u);
    // A count of 1 shows that the new slot did not join the abandoned resource.
    EXPECT_EQ(again.resource()->refCount, 1u);
    (void)old;
    // Both conditions matter: the new resource must load and the abandoned one must be disposed
    // of, so that a late finish of the old read has had its chance to disturb the count below.
    ASSERT_TRUE(runUntil([&] { return again.isLoaded() && plDataReleasedCount() == 0; }));
    EXPECT_EQ(again.told, 1);
}

TEST_F(AppearanceResources, BodyModelNumbersPastTheTableHaveNoFile)
{
    startWith({{1079 + 191, pack({klvtools::writeModel(klvtools::defaultBodyModel())})}});
    const struct {
        // Numbers 0 to 191 map to 1079 + number, and 0 stands for no file. The range has to be
        // tested before adding: 1079 + 0xFFFFFFFF wraps to 1078 in 32 bits and would look like a
        // real file.
        std::uint32_t number, file;
    } cases[] = {{0, 1079}, {191, 1270}, {192, 0}, {0xFFFF, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(plBodyModelFile(c.number), c.file) << c.number;

    plDataBody* past = plDataBodyOps::preload(192);
    // Ready at once, empty, and no read was asked for.
    EXPECT_EQ(past->resource()->ready.load(), 1u);
    // The request is still in its initial state, so readiness did not come from a read that
    // failed.
    EXPECT_EQ(past->resource()->request.readState(), sysFileRequest::kNew);
    EXPECT_TRUE(past->resource()->models.empty());
    EXPECT_TRUE(plDataBodyOps::isLoadedByKey(192));

    plDataBodyOps::preload(191);
    ASSERT_TRUE(runUntil([] { return plDataBodyOps::isLoadedByKey(191); }));
    // find returns the common base type, so the cast must name the resource type that belongs to
    // plDataBodyOps.
    auto* res = static_cast<plDataBodyRes*>(plDataBodyOps::find(191));
    ASSERT_EQ(res->models.size(), 1u);
    ASSERT_NE(res->models[0], nullptr);
    EXPECT_EQ(res->models[0]->boneCount(), 71u);
    EXPECT_EQ(res->entryData.size(), 1u);
}

TEST_F(AppearanceResources, DamagedOrMissingPacksBuildEmptyAndStillBecomeReady)
{
    Bytes farTable = pack({image8(1, 8, 8, 1)});
    farTable[4] = 0xF0;  // the entry table outside the pack
    Bytes longItem = pack({image8(1, 8, 8, 1)});
    // The top byte of a little-endian size, so this adds 0x10000000 bytes to the item.
    longItem[15] = 0x10;  // entry 0's size far past the end
    Bytes hugeCount = pack({image8(1, 8, 8, 1)});
    // The top byte of the entry count, turning 1 into 0x7F000001; at eight bytes an entry the
    // table would run far beyond the pack.
    hugeCount[3] = 0x7F;
    startWith({{2359, farTable}, {2361, longItem}, {2363, hugeCount}, {2365, Bytes(5, 0xFF)}});
    for (std::uint32_t file : {2359u, 2361u, 2363u, 2365u, 2367u /* missing */})
        plDataBodyTexOps::preload(file);
    for (std::uint32_t file : {2359u, 2361u, 2363u, 2365u, 2367u}) {
        // Readiness must come even when nothing could be built, or whoever waits for the look
        // would wait for ever. The empty texture list is how the failure shows.
        ASSERT_TRUE(runUntil([file] { return plDataBodyTexOps::isLoadedByKey(file); })) << file;
        EXPECT_TRUE(plDataBodyTexOps::find(file)->textures.empty()) << file;
    }
}

TEST(plPackView, RefusesPacksWhoseTableOrItemsLieOutside)
{
    const Bytes good = pack({Bytes(20, 1), {}, Bytes(3, 2)});
    struct Case {
        const char* what;
        // Index of the byte to overwrite; -1 leaves the pack as written.
        int at;
        std::uint8_t value;
        bool ok;
    } cases[] = {{"as written", -1, 0, true},
                 {"table offset past the end", 4, 0xF0, false},
                 {"count past the table", 0, 40, false},
                 {"item size past the end", 15, 0x10, false},
                 {"item offset past the end", 11, 0x10, false}};
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one damaged byte from affecting the next.
        Bytes b = good;
        if (c.at >= 0)
            b[c.at] = c.value;
        plPack p;
        EXPECT_EQ(p.open(b.data(), b.size()), c.ok) << c.what;
    }
    Bytes b = good;
    plPack p;
    ASSERT_TRUE(p.open(b.data(), b.size()));
    EXPECT_EQ(p.count(), 3u);
    EXPECT_EQ(p.item(0).size, 20u);
    // An empty entry and an index past the count both give a null pointer, so callers have to
    // compare with count() to tell them apart.
    EXPECT_EQ(p.item(1).data, nullptr);  // empty entry
    EXPECT_EQ(p.item(3).data, nullptr);  // past the count
    // Truncated: the header alone, and fewer bytes than the header.
    EXPECT_FALSE(p.open(b.data(), 7));
    // Twelve bytes hold the eight-byte header but end halfway through entry 0, which takes bytes 8
    // to 15.
    EXPECT_FALSE(p.open(b.data(), 12));
    EXPECT_FALSE(p.open(nullptr, 100));
}

// Four palettes share a file: for a non-zero value the file is (aux - 1) / 4 + 1 and the palette
// (aux - 1) % 4, so 127 gives 126 / 4 + 1 = 32 and 126 % 4 = 2. Zero means no overlay.
TEST(plAppearanceKeys, OverlayKeysAndTint)
{
    const struct {
        std::uint8_t aux;
        std::uint32_t file, palette;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {4, 1, 3}, {5, 2, 0}, {8, 2, 3}, {127, 32, 2}};
    for (const auto& c : cases) {
        plData d;
        d.auxValue = c.aux;
        d.levels[6] = 10;
        d.levels[7] = 20;
        d.levels[8] = 30;
        const plOverlayKey k = plOverlayKeyOf(d);
        EXPECT_EQ(k.fileIndex, c.file) << int(c.aux);
        EXPECT_EQ(k.palette, c.palette) << int(c.aux);
        // Without an overlay the tint stays zero whatever the levels are, so looks that differ
        // just in those levels still get the same key.
        const std::array<std::uint8_t, 3> tint = c.aux == 0 ? std::array<std::uint8_t, 3>{} : std::array<std::uint8_t, 3>{10, 20, 30};
        EXPECT_EQ(k.tint, tint) << int(c.aux);
    }
    // level x 255 / 63 and channel x tint / 255, both truncated.
    EXPECT_EQ(plLevelTo8(63), 255);
    // 32 x 255 / 63 is 129.5, and 200 x 129 / 255 is 101.2; rounding instead of truncating would
    // change the first to 130.
    EXPECT_EQ(plLevelTo8(32), 129);
    EXPECT_EQ(plLevelTo8(0), 0);
    EXPECT_EQ(plTintChannel(200, 129), 101);
    EXPECT_EQ(plTintChannel(255, 255), 255);
}

// The expected numbers fit a lift f = (945 - 15 x brightest channel) / 100, truncated and added to
// all three channels before dividing by 63. For (40, 40, 1) that is (945 - 600) / 100 = 3, giving
// 43, 43 and 4. Darker colours are lifted more, and a channel at 63 gets no lift, so the result
// stays within 1.
TEST(plAppearanceKeys, HairColourModifier)
{
    const struct {
        std::array<std::uint8_t, 3> colour;
        std::uint8_t style;
        bool applies;
        float r, g, b;
    } cases[] = {
        {{10, 20, 30}, 0, true, 14 / 63.0f, 24 / 63.0f, 34 / 63.0f},  // f = (945 - 450) / 100 = 4
        {{63, 0, 0}, 0, true, 1.0f, 0.0f, 0.0f},                      // f = 0
        {{0, 0, 0}, 0, true, 9 / 63.0f, 9 / 63.0f, 9 / 63.0f},        // f = 9
        {{40, 40, 1}, 0, true, 43 / 63.0f, 43 / 63.0f, 4 / 63.0f},    // f = 345 / 100 = 3
        {{10, 20, 30}, 1, false, 0.5f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        plColourModifier m{0, c.colour, c.style};
        // Starting at 0.5 makes an untouched colour recognisable: with style 1 apply returns false
        // and must leave all four values, alpha included.
        float rgba[4] = {0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(m.apply(rgba), c.applies);
        EXPECT_FLOAT_EQ(rgba[0], c.r);
        EXPECT_FLOAT_EQ(rgba[1], c.g);
        EXPECT_FLOAT_EQ(rgba[2], c.b);
        EXPECT_FLOAT_EQ(rgba[3], c.applies ? 1.0f : 0.5f);
    }
}

}  // namespace
