// The player model: the look flags read from and written to the packed
// appearance, the part indices, the eye matrix, the detail levels, and a
// player built from small packs with his hands, kit textures and meshes,
// a kit change and the cache preloads.
#include <gtest/gtest.h>

#include <cmath>

#include "plTestFixture.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/env/sysEnv.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

using namespace pltest;

namespace {

void putWord(std::uint8_t* p, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
}
std::uint32_t wordAt(const std::uint8_t* p, std::size_t at)
{
    return std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16 |
           std::uint32_t(p[at + 3]) << 24;
}

TEST(PlayerModelLook, FlagsAreReadFromTheirBits)
{
    struct Case {
        std::uint8_t detail;  // the uniform's detail switch
        std::uint32_t w0, w8, w12, w32, w36, w52;
        std::uint8_t meshSetA, flagA, m31, m32, m28, m34, m35, hand, m30, setC;
    } cases[] = {
        // Nothing set: the uniform's detail switch (0) gives meshSetA.
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // Every flag bit; w12 AND 6 = 2 forces meshSetA 0, so meshes 34 and
        // 35 stay; without the detail switch the hand variant is 0.
        {0, 0x80008000u, 0x80u, 0x3u, 0x80008000u, 0x80008000u, 0x00030000u, 0, 1, 1, 1, 1, 1, 1, 0, 1, 3},
        // w12 AND 6 = 4: meshSetA 1, which clears meshes 34 and 35.
        {0, 0, 0, 0x4u, 0, 0x80008000u, 0x00010000u, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        // w12 AND 6 = 6 keeps the uniform's switch (1); with it the hand
        // variant is read, and either clears 34 and 35.
        {1, 0, 0x80u, 0x6u, 0, 0x80008000u, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        // The detail switch with w12 AND 6 = 2: meshSetA 0 but the hand
        // variant alone still clears 34 and 35.
        {1, 0, 0x80u, 0x2u, 0, 0x80008000u, 0x00020000u, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2},
    };
    for (const Case& c : cases) {
        plWork w;
        w.uniform.detailSwitch = c.detail;
        std::uint8_t rec[56] = {};
        putWord(rec, 0, c.w0);
        putWord(rec, 8, c.w8);
        putWord(rec, 12, c.w12);
        putWord(rec, 32, c.w32);
        putWord(rec, 36, c.w36);
        putWord(rec, 52, c.w52);
        rec[55] = 23;
        w.setAppearance(rec);
        SCOPED_TRACE(testing::Message() << "w12 " << c.w12 << " detail " << int(c.detail));
        EXPECT_EQ(w.meshSetA, c.meshSetA);
        EXPECT_EQ(w.getMeshSetA(), c.meshSetA);
        EXPECT_EQ(w.number, 23);
        EXPECT_EQ(w.flagA, c.flagA);
        EXPECT_EQ(w.showMesh31, c.m31);
        EXPECT_EQ(w.showMesh32, c.m32);
        EXPECT_EQ(w.showMesh28, c.m28);
        EXPECT_EQ(w.showMesh34, c.m34);
        EXPECT_EQ(w.showMesh35, c.m35);
        EXPECT_EQ(w.handVariant, c.hand);
        EXPECT_EQ(w.showMesh30, c.m30);
        EXPECT_EQ(w.meshSetC, c.setC);
    }
}

TEST(PlayerModelLook, WritingBackNormalisesTheMeshSetBits)
{
    // Both bits 1 and 2 set keep the uniform's value; written back, the
    // pair says 2 (0) or 4 (1). The other bits of w12 stay.
    for (std::uint8_t detail : {0, 1}) {
        plWork w;
        w.uniform.detailSwitch = detail;
        std::uint8_t rec[56] = {};
        putWord(rec, 12, 0x6u | 0x100u);
        w.setAppearance(rec);
        std::uint8_t out[56] = {};
        std::copy(std::begin(rec), std::end(rec), std::begin(out));
        w.getAppearance(out);
        EXPECT_EQ(wordAt(out, 12) & 6u, detail != 0 ? 4u : 2u);
        EXPECT_EQ(wordAt(out, 12) & 0x100u, 0x100u);
    }
    // A flag set on the model lands in its bit; the number in byte 55.
    plWork w;
    std::uint8_t rec[56] = {};
    w.setAppearance(rec);
    w.showMesh32 = 1;
    w.handVariant = 1;
    w.meshSetC = 2;
    w.number = 99;
    w.getAppearance(rec);
    EXPECT_EQ(wordAt(rec, 32), 0x8000u);
    EXPECT_EQ(wordAt(rec, 8) & 0x80u, 0x80u);
    EXPECT_EQ((wordAt(rec, 52) >> 16) & 3u, 2u);
    EXPECT_EQ(rec[55], 99);
}

TEST(PlayerModelLook, PartIndicesAndDetailLevels)
{
    plWork w;
    const std::int32_t expected[] = {4, 3, 0, 6, 7, 5, -1, -1};
    for (std::int32_t k = 0; k < 8; ++k)
        EXPECT_EQ(w.partIndex(k), expected[k]) << k;
    EXPECT_EQ(w.partIndex(-1), -1);
    // Level 0: parts 0, 3..7; level 1: 1 and 4; level 2: 2 and 4.
    const char* shown[3] = {"10011111", "01001000", "00101000"};
    for (std::uint32_t level = 0; level < 3; ++level)
        for (std::uint32_t p = 0; p < 8; ++p)
            EXPECT_EQ(plWorkLevelShows(level, p), shown[level][p] == '1') << level << " " << p;
}

TEST(PlayerModelLook, EyeMatrixScalesAboutTheCentre)
{
    struct Case {
        std::int8_t e;
        float sp;
    } cases[] = {
        {0, 1.0f},                                           // s = 1
        {15, 5.0f / 6.0f},                                   // s = 0
        {-16, ((31.0f / 15.0f) * (31.0f / 15.0f) + 5.0f) / 6.0f},  // s = 31/15
    };
    for (const Case& c : cases) {
        const zqMatrix m = plWork::eyeMatrix(c.e);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(m.m[r][k], r == k ? c.sp : 0.0f, 1e-5f) << int(c.e);
        EXPECT_NEAR(m.m[3][0], 0.5f * c.sp - 0.5f, 1e-5f);
        EXPECT_NEAR(m.m[3][1], 0.5f - 0.5f * c.sp, 1e-5f);
        EXPECT_NEAR(m.m[3][2], 0.0f, 1e-6f);
        EXPECT_NEAR(m.m[3][3], 1.0f, 1e-6f);
    }
}

// A body of the default humanoid with 38 mesh groups and texture slots
// keyed by the material parameters a player is dressed through.
Bytes bodyWithSlots(const std::vector<std::uint32_t>& ids)
{
    klvtools::ModelDesc d = klvtools::defaultBodyModel();
    d.textureNames.clear();
    d.textureKeys.clear();
    for (std::uint32_t id : ids) {
        const zqTextureKey k = zqTextureKeyNumeric(id);
        d.textureNames.push_back("p" + std::to_string(id));
        d.textureKeys.push_back({k.w[0], k.w[1], k.w[2], k.w[3]});
    }
    d.visibilityCount = 38;
    return klvtools::writeModel(d);
}

std::uint32_t boundId(pmModel* m, std::uint32_t param)
{
    if (m == nullptr || m->instance == nullptr)
        return 0;
    zqModelInstance* in = m->instance;
    for (std::uint32_t s = 0; s < in->model->textureSlotCount(); ++s)
        if (*in->model->textureSlotKey(s) == zqTextureKeyNumeric(param))
            return in->slotOverridden[s] != 0 ? in->slotKeys[s].w[2] : 0;
    return 0;
}

// Mesh m of the three body levels as "abc" (1 shown).
std::string meshLevels(const pmSceneModel* s, std::uint32_t m)
{
    std::string out;
    for (std::size_t i = 0; i < 3; ++i)
        out += s->subModels[i]->instance->visibility1[m] != 0 ? '1' : '0';
    return out;
}

class PlayerModels : public AppearanceTest {
protected:
    void SetUp() override
    {
        AppearanceTest::SetUp();
        dsSceneManagerCreate();
        dsDisplayFrameStart();
        savedFeatures = sysEnvQuality().featureTest;
    }
    void TearDown() override
    {
        for (plWork* w : made)
            delete w;
        made.clear();
        sysEnvQuality().featureTest = savedFeatures;
        dsSceneManagerDestroy();
        AppearanceTest::TearDown();
    }
    void startFiles()
    {
        const Bytes body = bodyWithSlots({105, 112, 113, 120, 107, 906});
        std::vector<Bytes> textures;
        for (std::uint16_t i = 0; i < 24; ++i)
            textures.push_back(image8(std::uint16_t(0x700 + i), 4, 4, std::uint8_t(i)));
        startWith({
            {1079, pack({body, body, body})},
            // Hands: outfield (0, 1), keeper (2, 3) and (4, 5).
            {5702, pack({body, body, body, body, body, body})},
            {1405, pack(textures)},
        });
        ASSERT_TRUE(runUntil([] {
            plManager::instance()->step();
            return plManager::instance()->state == 2;
        }));
    }
    plWork* built(std::int32_t keeper, std::uint8_t detail, std::uint8_t w8)
    {
        auto* w = new plWork();
        made.push_back(w);
        plUniRecord r;
        r.keeperFlag = keeper;
        r.detailSwitch = detail;
        r.contrastChoice = 1;
        w->setUniformRecord(r);
        std::uint8_t rec[56] = {};
        rec[8] = w8;
        w->setAppearance(rec);
        w->prepare();
        EXPECT_EQ(w->state, 1u);
        EXPECT_TRUE(runUntil([w] {
            plManager::instance()->step();
            return w->checkLoaded();
        }));
        w->build();
        return w;
    }
    std::uint32_t savedFeatures = 0;
    std::vector<plWork*> made;
};

TEST_F(PlayerModels, OutfieldAndKeeperKitsPickHandsAndMeshes)
{
    sysEnvQuality().featureTest = 0;
    startFiles();
    plManager* m = plManager::instance();
    const struct {
        std::int32_t keeper;
        std::uint8_t detail, w8;
        std::uint32_t left, right;
        const char *m9, *m10, *m29;
    } cases[] = {
        {0, 0, 0, 0, 1, "111", "000", "000"},
        // A keeper without the hand variant: mesh 10 on the far levels.
        {1, 0, 0, 2, 3, "000", "011", "000"},
        // The hand variant (read with the detail switch): mesh 29.
        {1, 1, 0x80, 4, 5, "000", "000", "111"},
    };
    for (const auto& c : cases) {
        plWork* w = built(c.keeper, c.detail, c.w8);
        pmSceneModel* s = w->sceneModel();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(w->state, 2u);
        // Three bodies, face, hair, kit part, two hands; no extras with the
        // feature bit clear.
        ASSERT_EQ(s->subModels.size(), 8u);
        EXPECT_EQ(s->switchCount(), 3u);
        EXPECT_EQ(s->subModels[6]->instance->model, m->model(c.left));
        EXPECT_EQ(s->subModels[7]->instance->model, m->model(c.right));
        EXPECT_EQ(meshLevels(s, 9), c.m9);
        EXPECT_EQ(meshLevels(s, 10), c.m10);
        EXPECT_EQ(meshLevels(s, 29), c.m29);
        // Always: 0 everywhere, 20 far only; kit style 0 shows 36, not 37.
        EXPECT_EQ(meshLevels(s, 0), "111");
        EXPECT_EQ(meshLevels(s, 20), "011");
        EXPECT_EQ(meshLevels(s, 36), "111");
        EXPECT_EQ(meshLevels(s, 37), "000");
        // Textures: the kit's, T[21] + the contrast choice, T[9].
        const plDataUniRes* u = w->uniSlot->res();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(boundId(s->subModels[0], 105), u->mainTexture->id);
        EXPECT_EQ(boundId(s->subModels[0], 112), u->reducedTexture->id);
        EXPECT_EQ(boundId(s->subModels[0], 113), m->readyTexture(21)->id + 1u);
        EXPECT_EQ(boundId(s->subModels[6], 107), m->readyTexture(9)->id);
        // Level 0 shows parts 0 and 3..7.
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(s->subModels[i]->visible, (i == 1 || i == 2) ? 0 : 1) << i;
    }
}

TEST_F(PlayerModels, MeshSwitchesFollowTheLookAndTheSetters)
{
    sysEnvQuality().featureTest = 0;
    startFiles();
    plWork* w = built(0, 0, 0);
    pmSceneModel* s = w->sceneModel();
    ASSERT_NE(s, nullptr);
    // meshSetA 0 without variant: arms 21 and 1; torso 5 and 18; meshSetC
    // 0: 6 and 25.
    for (std::uint32_t on : {21u, 1u, 5u, 18u, 6u, 25u})
        EXPECT_EQ(meshLevels(s, on), "111") << on;
    for (std::uint32_t off : {22u, 2u, 23u, 24u, 3u, 4u, 19u, 7u, 26u})
        EXPECT_EQ(meshLevels(s, off), "000") << off;

    w->setMeshSetAVariant(1);
    EXPECT_EQ(meshLevels(s, 22), "111");
    EXPECT_EQ(meshLevels(s, 21), "000");
    w->setMeshSetBVariant(1);
    EXPECT_EQ(meshLevels(s, 19), "111");
    EXPECT_EQ(meshLevels(s, 18), "000");
    // With meshSetB the torso is mesh 4 and the variant setter does nothing.
    w->setMeshSetB(1);
    EXPECT_EQ(meshLevels(s, 4), "111");
    EXPECT_EQ(meshLevels(s, 5), "000");
    w->setMeshSetBVariant(0);
    EXPECT_EQ(w->meshSetBVariant, 1);
    EXPECT_EQ(meshLevels(s, 18), "000");
    EXPECT_EQ(meshLevels(s, 19), "000");
}

TEST_F(PlayerModels, KitChangeActsOnlyOnAKeeperChange)
{
    sysEnvQuality().featureTest = 0;
    startFiles();
    plManager* m = plManager::instance();
    plWork* w = built(0, 0, 0);
    pmSceneModel* s = w->sceneModel();
    ASSERT_NE(s, nullptr);
    // Same keeper flag, other kit: nothing changes, not even the record.
    plUniRecord other;
    other.kitStyle = 1;
    w->changeKit(other);
    EXPECT_EQ(w->uniform.kitStyle, 0);
    EXPECT_EQ(meshLevels(s, 36), "111");
    // Into the goalkeeper kit: keeper hands, mesh 10 instead of 9, and the
    // new kit's style.
    other.keeperFlag = 1;
    w->changeKit(other);
    EXPECT_EQ(w->keeperFlag, 1);
    EXPECT_EQ(s->subModels[6]->instance->model, m->model(2));
    EXPECT_EQ(s->subModels[7]->instance->model, m->model(3));
    EXPECT_EQ(meshLevels(s, 9), "000");
    EXPECT_EQ(meshLevels(s, 10), "011");
    EXPECT_EQ(meshLevels(s, 37), "111");
    EXPECT_EQ(w->uniSlot->key.keeperFlag, 1);
}

TEST_F(PlayerModels, ExtrasAndGroundQuadFollowTheFeatureMask)
{
    startFiles();
    sysEnvQuality().featureTest = 0x1000000u;
    plWork* w = built(0, 0, 0);
    ASSERT_NE(w->sceneModel(), nullptr);
    // Bit 24: the light-pass model and its copy after the eight parts; no
    // place model means ground-quad mode 0: one quad.
    EXPECT_EQ(w->sceneModel()->subModels.size(), 10u);
    EXPECT_EQ(w->sceneModel()->attached.size(), 1u);
}

// At the program's end the manager may go before the figures: what a
// figure lets go of afterwards is deleted at once, since no update will
// come to delete it later.
TEST_F(PlayerModels, AFigureEndingAfterTheManagerLeavesNothingWaiting)
{
    sysEnvQuality().featureTest = 0;
    startFiles();
    plWork* w = built(0, 0, 0);
    ASSERT_EQ(w->state, 2u);
    ASSERT_NE(w->uniSlot->res(), nullptr);
    ASSERT_NE(w->kitSlot->res(), nullptr);
    ASSERT_TRUE(runUntil([] { return plDataReleasedCount() == 0; }));
    plManager::destroy();
    EXPECT_EQ(plDataReleasedCount(), 0u);
    std::erase(made, w);
    delete w;
    EXPECT_EQ(plDataReleasedCount(), 0u);
}

TEST_F(PlayerModels, KitPreloadIsHeldTestedAndReleased)
{
    startFiles();
    plUniRecord r;
    r.bodyModel = 0;
    EXPECT_FALSE(isKitLoaded(r));
    preloadKit(r);
    EXPECT_TRUE(runUntil([&r] { return isKitLoaded(r); }));
    releaseKit(r);
    EXPECT_FALSE(isKitLoaded(r));
}

}  // namespace

namespace {

// The colour table is the kit's fifteen part colours: three 5-bit channels
// over 31 (red in bits 0-4) and the opaque flag (bit 15) as the alpha; the
// bits above the colour's sixteen do not count.
TEST(PlayerModelLook, ColourTableFromTheKitsPartColours)
{
    plUniRecord u;
    u.partColour[0] = 0x801Fu;                                   // opaque red
    u.partColour[1] = 0x03E0u;                                   // green, no flag
    u.partColour[2] = 0xFFFF0000u | 0xFC00u;                     // opaque blue
    u.partColour[3] = 0x8000u | 15u | (10u << 5) | (5u << 10);  // a mixed colour
    float t[kPlWorkColourCount][4];
    plWorkColourTable(u, t);
    const float want[4][4] = {{1.0f, 0.0f, 0.0f, 1.0f},
                              {0.0f, 1.0f, 0.0f, 0.0f},
                              {0.0f, 0.0f, 1.0f, 1.0f},
                              {15.0f / 31.0f, 10.0f / 31.0f, 5.0f / 31.0f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(t[i][k], want[i][k]) << i << " " << k;
    // The colours not set are transparent black.
    for (std::uint32_t i = 4; i < kPlWorkColourCount; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(t[i][k], 0.0f) << i << " " << k;
}

}  // namespace
