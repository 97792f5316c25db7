// The appearance data of the default data set as the game loads it: the
// shared loads complete with content, every body model number of the file
// table gives a skinned body, and the looks of the generated players load.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "plTestFixture.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/mdlPropKit.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plDataKit.h"
#include "prg/draw/pm/plProportionLoad.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "zq/zqModel.h"

using namespace pltest;

namespace {

class DefaultAppearanceData : public AppearanceTest {
protected:
    void SetUp() override
    {
        AppearanceTest::SetUp();
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        sysFileStart(sysFileControlGet());
    }
};

TEST_F(DefaultAppearanceData, SharedLoadsBringHandsPalettesImagesAndKitParts)
{
    ASSERT_TRUE(runUntil([] {
        plManager::instance()->step();
        return plManager::instance()->state == 2;
    }));
    plManager* m = plManager::instance();
    // Hands 0-5, the flat pieces 6 and 7, the shared skeleton 9.
    for (std::uint32_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u}) {
        ASSERT_NE(m->model(i), nullptr) << i;
        EXPECT_GT(m->model(i)->meshCount(), 0u) << i;
    }
    EXPECT_EQ(m->model(9)->boneCount(), 71u);
    // The outfield players' hands 0 and 1 are bare, the goalkeepers' 2-5
    // gloved: a glove reaches lower below the hand bone (0.07 + 0.091 m
    // against 0.07 + 0.07 m).
    const auto lowest = [m](std::uint32_t i) {
        float y = 0.0f;
        const zqModelMesh* mesh = m->model(i)->mesh(0);
        for (std::uint32_t v = 0; v < mesh->vertexCount(); ++v)
            y = std::fmin(y, mesh->readElement(zqUsagePosition, v).y);
        return y;
    };
    for (std::uint32_t i : {0u, 1u})
        EXPECT_NEAR(lowest(i), -0.14f, 1e-4f) << i;
    for (std::uint32_t i : {2u, 3u, 4u, 5u})
        EXPECT_NEAR(lowest(i), -0.161f, 1e-4f) << i;
    // Ready textures 0-3 are the overlays' palettes; the human models read
    // up to ready texture 20.
    ASSERT_GE(m->readyTextures.size(), 21u);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(m->readyTexture(i)->format, kGpuTexPaletted) << i;
    // The colour texture's base image and strips.
    ASSERT_NE(m->image(4), nullptr);
    EXPECT_EQ(m->image(4)->width, 128);
    ASSERT_NE(m->image(45), nullptr);
    EXPECT_EQ(m->image(45)->width, 32);
    EXPECT_EQ(m->tableBlocks.size(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        plProportionTable t;
        ASSERT_TRUE(plManagerProportionTable(i, &t)) << i;
        EXPECT_EQ(t.rows.size(), 16u);
    }
    for (plDataRes* r : plDataKitRes::cacheList()) {
        ASSERT_TRUE(runUntil([r] { return r->ready.load() == 1; }));
        auto* kit = static_cast<plDataKitRes*>(r);
        EXPECT_NE(kit->model(), nullptr) << kit->key;
        for (gpuTex* t : kit->kitTextures)
            EXPECT_NE(t, nullptr) << kit->key;
    }
}

TEST_F(DefaultAppearanceData, EveryBodyModelNumberGivesASkinnedBody)
{
    // Three builds serve the 192 numbers: 0, 1 and 2 and one far number.
    for (std::uint32_t n : {0u, 1u, 2u, 191u})
        plDataBodyOps::preload(n);
    for (std::uint32_t n : {0u, 1u, 2u, 191u}) {
        ASSERT_TRUE(runUntil([n] { return plDataBodyOps::isLoadedByKey(n); })) << n;
        auto* r = static_cast<plDataBodyRes*>(plDataBodyOps::find(n));
        // Three distance levels and three hand-held props.
        ASSERT_EQ(r->models.size(), 6u) << n;
        const zqModel* body = r->models[0];
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->boneCount(), 71u);
        for (std::uint32_t i = 0; i < body->meshCount(); ++i)
            EXPECT_LE(body->mesh(i)->boneCount(), 25u) << n << " mesh " << i;
    }
}

TEST_F(DefaultAppearanceData, TheLooksOfTheBudgetLoad)
{
    // Every hair style, body texture, overlay value and kit part the
    // generated players can have.
    plData d;
    for (std::uint16_t s = 0; s < 5; ++s) {
        d.auxId = s;
        plDataHigeOps::preload(plHigeKeyOf(d));
    }
    for (std::uint32_t t = 0; t < 18; ++t)
        plDataBodyTexOps::preload(2359 + t);
    for (std::uint8_t a : {0, 1, 16, 32}) {
        d.auxValue = a;
        plDataOverlayOps::preload(plOverlayKeyOf(d));
    }
    for (plDataCache* c : {&plDataHigeRes::cacheList(), &plDataBodyTexRes::cacheList(), &plDataOverlayRes::cacheList()})
        for (plDataRes* r : *c) {
            ASSERT_TRUE(runUntil([r] { return r->ready.load() == 1 && r->isComplete(); }));
            EXPECT_FALSE(r->textures.empty()) << r->fileIndex();
        }
    for (plDataRes* r : plDataHigeRes::cacheList())
        EXPECT_EQ(r->models.size(), 1u) << r->fileIndex();
}

// The kit-coloured prop finds its animation, both models and every costume
// texture in the default data, and builds its two parts.
TEST_F(DefaultAppearanceData, TheKitPropLoadsAndBuilds)
{
    for (std::uint8_t variant = 0; variant < 2; ++variant)
        for (std::uint8_t kind : {0, 2, 3, 5}) {
            mdlPropKit prop;
            propKitConstruct(&prop, 0);
            prop.variant = variant;
            prop.kind = kind;
            propKitRequest(&prop);
            ASSERT_TRUE(runUntil([&prop] { return propKitIsReady(&prop); })) << int(variant) << " " << int(kind);
            const mdlPoolContent* model = poolContent(prop.modelEntry);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->models.size(), 2u);
            for (const sysPoolEntry* t : prop.textureEntries)
                if (t != nullptr) {
                    EXPECT_FALSE(poolContent(t)->textures.empty());
                }
            ASSERT_NE(poolContent(prop.animEntry), nullptr);
            EXPECT_NE(poolContent(prop.animEntry)->anim, nullptr);
            propKitBuild(&prop);
            ASSERT_NE(prop.sceneModel, nullptr);
            EXPECT_EQ(prop.sceneModel->subModels.size(), 2u);
            EXPECT_TRUE(runUntil([&prop] { return propKitDestroy(&prop); }));
        }
}

// The goal celebrations' props load from the default data through the
// prop loader and build their model.
TEST_F(DefaultAppearanceData, TheCelebrationPropsLoadAndBuild)
{
    for (sysFileId id : {sysFileIdCelebrationProp0, sysFileIdCelebrationProp1, sysFileIdCelebrationProp2}) {
        mdlProp prop;
        prop.modelFile = sysFileIdIndex(id);
        mdlPropSetup(&prop, 1, 0, 0);
        mdlPropAcquire(&prop);
        ASSERT_TRUE(runUntil([&prop] { return mdlPropIsLoaded(&prop); })) << prop.modelFile;
        ASSERT_NE(poolContent(prop.modelEntry), nullptr) << prop.modelFile;
        EXPECT_FALSE(prop.modelEntry->failed);
        EXPECT_EQ(poolContent(prop.modelEntry)->models.size(), 1u);
        mdlPropBuild(&prop);
        ASSERT_NE(prop.sceneModel, nullptr);
        EXPECT_EQ(prop.sceneModel->subModels.size(), 1u);
        EXPECT_TRUE(runUntil([&prop] { return mdlHumanReleaseResources(&prop); }));
    }
}

// The shoot-out's warm-up ball loads from the default data, builds its
// model and takes each of its three exercise animations.
TEST_F(DefaultAppearanceData, TheWarmUpBallLoadsBuildsAndTakesItsExercises)
{
    mdlProp prop;
    prop.modelFile = sysFileIdIndex(sysFileIdWarmUpBall);
    mdlPropSetup(&prop, 1, 0, 0);
    mdlPropAcquire(&prop);
    ASSERT_TRUE(runUntil([&prop] { return mdlPropIsLoaded(&prop); }));
    ASSERT_NE(poolContent(prop.modelEntry), nullptr);
    EXPECT_FALSE(prop.modelEntry->failed);
    mdlPropBuild(&prop);
    ASSERT_NE(prop.sceneModel, nullptr);
    for (sysFileId id : {sysFileIdWarmUpBallAnim0, sysFileIdWarmUpBallAnim1, sysFileIdWarmUpBallAnim2}) {
        ASSERT_TRUE(runUntil([&prop, id] { return mdlPropSetAnimation(&prop, sysFileIdIndex(id)); }));
        ASSERT_TRUE(runUntil([&prop] { return mdlPropIsLoaded(&prop); })) << sysFileIdIndex(id);
        ASSERT_NE(prop.animEntry, nullptr);
        EXPECT_FALSE(prop.animEntry->failed) << sysFileIdIndex(id);
    }
    EXPECT_TRUE(runUntil([&prop] { return mdlHumanReleaseResources(&prop); }));
}

// The restart scenes' set-piece character loads from the default data as a
// keyed scene resource and builds its model.
TEST_F(DefaultAppearanceData, TheSetPieceCharacterLoadsAndBuilds)
{
    mdlProp prop;
    prop.modelFile = sysFileIdIndex(sysFileIdSetPieceCharacter);
    ASSERT_EQ(prop.modelFile, 532u);
    mdlPropSetup(&prop, 1, 0, 0);
    mdlPropAcquire(&prop);
    ASSERT_TRUE(runUntil([&prop] { return mdlPropIsLoaded(&prop); }));
    ASSERT_NE(poolContent(prop.modelEntry), nullptr);
    EXPECT_FALSE(prop.modelEntry->failed);
    EXPECT_EQ(poolContent(prop.modelEntry)->models.size(), 1u);
    EXPECT_TRUE(runUntil([&prop] { return mdlHumanReleaseResources(&prop); }));
}

// The substitution board names its four number slots; it and the injury
// scenes' staff and stretcher load through the prop loader and build.
TEST_F(DefaultAppearanceData, TheBoardAndTheInjuryStaffLoadAndBuild)
{
    for (sysFileId id : {sysFileIdSubstitutionBoard, sysFileIdInjuryStaffA, sysFileIdInjuryStaffB,
                         sysFileIdInjuryStretcher}) {
        mdlProp prop;
        prop.modelFile = sysFileIdIndex(id);
        mdlPropSetup(&prop, 1, 0, 0);
        mdlPropAcquire(&prop);
        ASSERT_TRUE(runUntil([&prop] { return mdlPropIsLoaded(&prop); })) << prop.modelFile;
        ASSERT_NE(poolContent(prop.modelEntry), nullptr) << prop.modelFile;
        EXPECT_FALSE(prop.modelEntry->failed);
        ASSERT_EQ(poolContent(prop.modelEntry)->models.size(), 1u);
        if (id == sysFileIdSubstitutionBoard) {
            const zqModel* m = poolContent(prop.modelEntry)->models[0];
            ASSERT_NE(m, nullptr);
            const char* names[4] = {"in_01", "in_10", "out_01", "out_10"};
            for (std::uint32_t slot = 0; slot < 4; ++slot) {
                const char* n = m->textureSlotName(slot);
                ASSERT_NE(n, nullptr) << slot;
                EXPECT_STREQ(n, names[slot]);
            }
            // A plate of 50 x 40 cm, 2 cm thick, held up with its centre
            // 2.05 m above the place it follows: seen from the camera, not a
            // few pixels at the official's feet.
            zqVec3 lo{}, hi{};
            m->bounds(&lo, &hi);
            EXPECT_NEAR(hi.x - lo.x, 0.5f, 1e-4f);
            EXPECT_NEAR(hi.y - lo.y, 0.4f, 1e-4f);
            EXPECT_NEAR(hi.z - lo.z, 0.02f, 1e-4f);
            EXPECT_NEAR((hi.x + lo.x) / 2.0f, 0.0f, 1e-4f);
            EXPECT_NEAR((hi.y + lo.y) / 2.0f, 2.05f, 1e-4f);
            EXPECT_NEAR((hi.z + lo.z) / 2.0f, 0.0f, 1e-4f);
        }
        mdlPropBuild(&prop);
        ASSERT_NE(prop.sceneModel, nullptr);
        EXPECT_TRUE(runUntil([&prop] { return mdlHumanReleaseResources(&prop); }));
    }
}

}  // namespace
