// Pooled model, texture and animation files, and the kinds beside the
// appearance resources: the composed colour texture and the kit part.
#include <gtest/gtest.h>

#include <map>

#include "plTestFixture.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/plDataKit.h"
#include "prg/draw/pm/resList.h"
#include "tools/lib/klvAppearanceWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"

using namespace pltest;

namespace {

class SharedFiles : public AppearanceTest {};

TEST_F(SharedFiles, OnePooledEntryPerFileFreedByItsLastRelease)
{
    const Bytes modelFile = pack({pack({klvtools::writeModel(klvtools::defaultBallModel())}), pack({image8(5, 4, 4, 1)})});
    startWith({{272, modelFile}, {274, pack({image8(6, 4, 4, 1), image8(7, 4, 4, 1)})}, {275, Bytes(3, 9)}});
    sysPoolEntry* a = poolAcquireModel(272);
    sysPoolEntry* b = poolAcquireModel(272);
    ASSERT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    sysPoolEntry* tex = poolAcquireTexture(274);
    sysPoolEntry* broken = poolAcquireTexture(275);
    ASSERT_TRUE(runUntil([] { return poolAllLoadedModel() && poolAllLoadedTexture(); }));
    ASSERT_NE(poolContent(a), nullptr);
    EXPECT_EQ(poolContent(a)->models.size(), 1u);
    EXPECT_EQ(poolContent(a)->textures.size(), 1u);
    EXPECT_EQ(poolContent(tex)->textures.size(), 2u);
    // A file that is no pack builds an empty content, and nothing waits.
    EXPECT_EQ(broken->loadState, sysPoolEntry::kBuilt);
    EXPECT_TRUE(poolContent(broken) == nullptr || poolContent(broken)->textures.empty());

    EXPECT_TRUE(poolReleaseByKeyModel(272));
    EXPECT_EQ(poolFindModel(272), a);
    EXPECT_EQ(a->refCount, 1);
    EXPECT_TRUE(poolReleaseByKeyModel(272));
    EXPECT_EQ(poolFindModel(272), nullptr);
    // A file that is not in the pool is released at once and changes nothing.
    EXPECT_TRUE(poolReleaseByKeyModel(273));
    EXPECT_EQ(poolFindTexture(274), tex);
    EXPECT_TRUE(poolReleaseByKeyTexture(274));
    EXPECT_TRUE(poolReleaseByKeyTexture(275));
    EXPECT_EQ(poolFindTexture(274), nullptr);
}

// The scenes' keyed list shares the pooled model files: one resource per
// key, counted, freed by its last release, loaded when its read is built.
TEST_F(SharedFiles, TheKeyedListCountsOneResourcePerModelFile)
{
    const Bytes modelFile = pack({pack({klvtools::writeModel(klvtools::defaultBallModel())})});
    startWith({{279, modelFile}});
    sysPoolEntry* a = resListAcquire(279);
    sysPoolEntry* b = plResAcquire(279);
    ASSERT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_EQ(poolFindModel(279), a);
    ASSERT_TRUE(runUntil([] { return plResLoaded(279); }));
    EXPECT_EQ(poolContent(a)->models.size(), 1u);
    EXPECT_FALSE(plResLoaded(280));
    EXPECT_TRUE(resListRelease(279));
    EXPECT_TRUE(plResLoaded(279));
    EXPECT_TRUE(resListRelease(279));
    EXPECT_EQ(poolFindModel(279), nullptr);
    EXPECT_FALSE(plResLoaded(279));
    // Nobody holds it any more: a further release changes nothing.
    EXPECT_TRUE(resListRelease(279));
    EXPECT_TRUE(resListFlush());
}

// A damaged model file is refused whole: its entry ends loaded but failed,
// with no content, and nothing waits for it.
TEST_F(SharedFiles, ADamagedModelFileIsRefused)
{
    const Bytes good = pack({pack({klvtools::writeModel(klvtools::defaultBallModel())})});
    Bytes cut = klvtools::writeModel(klvtools::defaultBallModel());
    cut.resize(cut.size() / 2);
    startWith({{423, Bytes(16, 0xAB)},                       // no pack
               {424, pack({Bytes(8, 1)})},                   // no pack of models inside
               {425, pack({pack({cut})})},                   // a model cut short
               {426, pack({pack({Bytes(40, 7)}), pack({})})}, // a model of nonsense
               {427, good}});
    for (std::uint32_t f = 423; f <= 427; ++f)
        resListAcquire(f);
    ASSERT_TRUE(runUntil([] { return poolAllLoadedModel(); }));
    for (std::uint32_t f = 423; f <= 426; ++f) {
        const sysPoolEntry* e = poolFindModel(f);
        ASSERT_NE(e, nullptr) << f;
        EXPECT_TRUE(e->failed) << f;
        EXPECT_EQ(poolContent(e), nullptr) << f;
    }
    ASSERT_NE(poolContent(poolFindModel(427)), nullptr);
    EXPECT_FALSE(poolFindModel(427)->failed);
    EXPECT_EQ(poolContent(poolFindModel(427))->models.size(), 1u);
    for (std::uint32_t f = 423; f <= 427; ++f)
        EXPECT_TRUE(resListRelease(f));
}

// The warm-up ball's resource cut short is refused like any model file:
// the waiting scene's balls then report ready with nothing to draw.
TEST_F(SharedFiles, ADamagedWarmUpBallIsRefused)
{
    Bytes cut = klvtools::writeModel(klvtools::propModel(0));
    cut.resize(cut.size() / 3);
    startWith({{535, pack({pack({cut})})}});
    resListAcquire(535);
    ASSERT_TRUE(runUntil([] { return plResLoaded(535); }));
    const sysPoolEntry* e = poolFindModel(535);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->failed);
    EXPECT_EQ(poolContent(e), nullptr);
    EXPECT_TRUE(resListRelease(535));
}

// The substitution board, the injury scenes' staff characters and the
// stretcher cut short are refused like any model file: each ends loaded
// but failed with no content, and the scene's prop reports it loaded
// (nothing waits for it) and builds without it.
TEST_F(SharedFiles, ADamagedBoardStaffOrStretcherFileIsRefused)
{
    const std::uint32_t files[4] = {279, 416, 417, 419};
    std::map<std::uint32_t, Bytes> content;
    for (std::uint32_t f : files) {
        Bytes cut = klvtools::writeModel(klvtools::propModel(f == 279 ? 1 : 2));
        cut.resize(cut.size() / 2);
        content[f] = pack({pack({cut})});
    }
    startWith(content);
    for (std::uint32_t f : files) {
        mdlProp prop;
        prop.modelFile = f;
        mdlPropSetup(&prop, 1, 0, 0);
        mdlPropAcquire(&prop);
        ASSERT_TRUE(runUntil([&prop] { return mdlPropIsLoaded(&prop); })) << f;
        const sysPoolEntry* e = poolFindModel(f);
        ASSERT_NE(e, nullptr) << f;
        EXPECT_TRUE(e->failed) << f;
        EXPECT_EQ(poolContent(e), nullptr) << f;
        // Built from nothing: the scene goes on without its picture.
        mdlPropBuild(&prop);
        EXPECT_TRUE(runUntil([&prop] { return mdlHumanReleaseResources(&prop); })) << f;
    }
}

// Image k of the manager's image pack is filled with index k; image 5's
// palette entry e is (e, e, e, 255).
std::map<std::uint32_t, Bytes> colourImages()
{
    std::vector<Bytes> images;
    for (std::uint16_t k = 0; k < 46; ++k) {
        const std::uint16_t w = k == 4 ? 128 : k >= 38 ? 32 : 16;
        const std::uint16_t h = k >= 4 ? 128 : 4;
        images.push_back(image8(k, w, h, std::uint8_t(k)));
    }
    return {{8036, pack(images)}};
}

TEST_F(SharedFiles, TheColourTextureTakesItsStripsFromTheSelectorsImages)
{
    startWith(colourImages());
    ASSERT_TRUE(runUntil([] {
        plManager::instance()->step();
        return plManager::instance()->state == 2;
    }));
    // colourSelect 0..5 = 1, 2, 0, 3, (4: 2 or 7), 0; custom colour 555
    // (31, 0, 16).
    const std::uint32_t custom = 31u | 16u << 10;
    for (std::uint8_t sel4 : {2, 7}) {
        plColourKey key;
        key.select = {1, 2, 0, 3, sel4, 0};
        key.custom = sel4 == 7 ? custom : 0;
        plDataColourTexOps::preload(key);
        auto* r = static_cast<plDataColourTexRes*>(plDataColourTexOps::find(key));
        ASSERT_EQ(r->ready.load(), 1u);  // composed at once
        ASSERT_EQ(r->textures.size(), 1u);
        const gpuTex* t = r->textures[0];
        ASSERT_EQ(t->width, 128);
        // Column -> image: 6 + s5, 14 + s5, 22 + s1, 22 + s0, 30 + s3,
        // 30 + s2, 38 + s4.
        const struct {
            int column, image;
        } strips[] = {{0, 6}, {15, 6}, {16, 14}, {32, 24}, {48, 23}, {64, 33}, {80, 30}, {96, 38 + sel4}, {127, 38 + sel4}};
        for (const auto& s : strips)
            for (int y : {0, 127})
                EXPECT_EQ(t->pixels[y * 128 + s.column], s.image) << int(sel4) << " column " << s.column;
        // Only the last strip's palette entries take the custom colour:
        // (45, 45, 45) x (255, 0, 131) / 255.
        const std::uint8_t* p = t->palette;
        if (sel4 == 7) {
            EXPECT_EQ(p[45 * 4 + 0], 45);
            EXPECT_EQ(p[45 * 4 + 1], 0);
            EXPECT_EQ(p[45 * 4 + 2], 23);
        } else {
            EXPECT_EQ(p[40 * 4 + 1], 40);
        }
        EXPECT_EQ(p[33 * 4 + 1], 33);
        EXPECT_EQ(p[6 * 4 + 2], 6);
    }
}

TEST_F(SharedFiles, KitPartKeysAndTheirRelease)
{
    startWith({{7493, pack({klvtools::writeModel(klvtools::defaultBallModel()), image8(1, 4, 4, 0), image8(2, 4, 4, 0),
                            image8(3, 4, 4, 0)})}});
    plData d;
    d.kitModelSelect = 9;
    EXPECT_EQ(plKitKeyOf(d), 7493u);
    plDataKitOps::preload(plKitKeyOf(d));
    plDataKitOps::preload(plKitKeyOf(d));
    ASSERT_TRUE(runUntil([] { return plDataKitOps::isLoadedByKey(7493); }));
    auto* r = static_cast<plDataKitRes*>(plDataKitOps::find(7493));
    EXPECT_NE(r->model(), nullptr);
    for (gpuTex* t : r->kitTextures)
        EXPECT_NE(t, nullptr);
    d.kitModelSelect = 0;  // the same file
    plDataKitReleaseByRecord(d);
    EXPECT_EQ(r->holders.size(), 1u);
}

}  // namespace
