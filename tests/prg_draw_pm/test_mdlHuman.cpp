// Human models built from small packs: which sub-model each part gets, the
// costume and shared textures they are dressed with, keeper hands, the
// distance levels, the mesh groups and props of the judge, and the figure
// placed and posed as its motion channel's model.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "plTestFixture.h"
#include "prg/datman/climate/datmanClimateRevision.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/anm/plBodyScale.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvAppearanceWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

using namespace pltest;

namespace {

// A body of the default humanoid whose texture slots carry the numeric
// keys of the material parameters a figure is dressed through.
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
    d.visibilityCount = 25;
    return klvtools::writeModel(d);
}

// The texture id bound to the parameter on sub-model i (0 when the slot is
// not rebound).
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

class HumanModels : public AppearanceTest {
protected:
    void SetUp() override
    {
        AppearanceTest::SetUp();
        dsSceneManagerCreate();
        dsDisplayFrameStart();
        params = {105, 37001, 37002, 37090, 37091, 106, 109, 120, 122, 300, 301, 302, 107, 110, 111};
    }
    void TearDown() override
    {
        for (mdlHumanBase* h : made)
            delete h;
        made.clear();
        dsSceneManagerDestroy();
        AppearanceTest::TearDown();
    }
    // The files every test shares: the body pack (three levels and three
    // props), the judge's costume set, hands and light models, ready
    // textures.
    void startFiles(std::map<std::uint32_t, Bytes> extra = {})
    {
        const Bytes slotted = bodyWithSlots(params);
        std::map<std::uint32_t, Bytes> files = {
            {1079, pack({slotted, slotted, slotted, slotted, slotted, slotted})},
            {448, pack({image8(1, 4, 4, 10), image8(2, 4, 4, 20), image8(3, 4, 4, 30), image8(4, 4, 4, 40),
                        image8(5, 4, 4, 50)})},
            {447, pack({image8(6, 4, 4, 60)})},
            // Hands: keeper left and right, outfield left and right.
            {5702, pack({slotted, slotted, slotted, slotted})},
        };
        for (auto& [k, v] : extra)
            files[k] = v;
        startWith(files);
        ASSERT_TRUE(runUntil([] {
            plManager::instance()->step();
            return plManager::instance()->state == 2;
        }));
    }
    template <class T>
    T* dressed(std::uint32_t variant = 0, bool keeper = false)
    {
        auto* h = new T();
        made.push_back(h);
        h->variant = variant;
        h->isKeeper = keeper ? 1 : 0;
        std::uint8_t record[56] = {};
        record[0] = 32;  // 180 cm
        h->setAppearance(record);
        mdlResetAll(h);
        EXPECT_TRUE(runUntil([h] {
            plManager::instance()->step();
            return h->checkLoaded();
        }));
        h->build();
        return h;
    }
    std::vector<std::uint32_t> params;
    std::vector<mdlHumanBase*> made;
};

TEST_F(HumanModels, PartIndicesFollowTheClassTables)
{
    struct Case {
        std::int32_t kinds[7];
    };
    mdlHumanPoloShirt polo;
    mdlHumanShadow shadow;
    mdlHumanTankaman bearer;
    mdlHumanJudge judge;
    mdlHumanHeadcoach coach;
    const std::pair<mdlHumanBase*, Case> cases[] = {
        {&polo, {{2, 1, 0, 3, 4, -1, -1}}},   {&shadow, {{4, 3, 0, 5, 6, -1, -1}}},
        {&bearer, {{-1, -1, 0, 1, 2, -1, -1}}}, {&judge, {{4, 3, 0, 5, 6, 7, 8}}},
        {&coach, {{4, 3, 0, 5, 6, -1, -1}}},
    };
    for (const auto& [h, c] : cases)
        for (std::int32_t k = 0; k < 7; ++k)
            EXPECT_EQ(h->partIndex(k), c.kinds[k]) << k;
    // Slots only for the parts a class has: no hair, head or kit for the
    // stretcher bearer; the costume slot last.
    EXPECT_EQ(bearer.hairSlot, nullptr);
    EXPECT_EQ(bearer.faceSlot, nullptr);
    ASSERT_EQ(bearer.slots.size(), 2u);
    EXPECT_EQ(bearer.slots[0], bearer.bodySlot);
    EXPECT_EQ(bearer.slots[1], bearer.costumeSlot);
    // Hair, then the head's three, body, kit part, costume.
    ASSERT_EQ(judge.slots.size(), 7u);
    EXPECT_EQ(judge.slots[0], judge.hairSlot);
    EXPECT_EQ(judge.slots[1], judge.bodyTexSlot);
    EXPECT_EQ(judge.slots[4], judge.bodySlot);
    EXPECT_EQ(judge.slots[5], judge.kitSlot);
}

TEST_F(HumanModels, CostumeFilesByClassAndVariant)
{
    startFiles();
    struct Case {
        mdlHumanBase* h;
        std::uint32_t variant;
        std::uint8_t faceVariant;
        std::uint32_t file;
    };
    auto* coach = new mdlHumanHeadcoach();
    auto* bearer = new mdlHumanTankaman();
    auto* judge = new mdlHumanJudge();
    made = {coach, bearer, judge};
    const Case cases[] = {
        {coach, 0, 0, 441}, {coach, 1, 0, 442}, {coach, 2, 0, 437},  {coach, 3, 0, 438},
        {coach, 7, 0, 441}, {judge, 0, 0, 448}, {judge, 2, 0, 450},  {bearer, 0, 4, 459},
        {bearer, 1, 5, 463}, {bearer, 0, 2, 460}, {bearer, 1, 1, 466}, {bearer, 2, 0, 469},
    };
    for (const Case& c : cases) {
        c.h->variant = c.variant;
        c.h->data->faceVariant = c.faceVariant;
        c.h->select();
        EXPECT_EQ(c.h->costumeFile(), c.file) << c.variant << " " << int(c.faceVariant);
    }
}

TEST_F(HumanModels, JudgeIsBuiltWithLevelsPartsPropsAndCostume)
{
    startFiles();
    // A cold match: 10 degrees, at most 15, dresses him in long sleeves.
    std::unique_ptr<datmanClimateRevision, void (*)(datmanClimateRevision*)> climate(datmanClimateRecordCreate(),
                                                                                     datmanClimateRecordDestroy);
    ASSERT_NE(climate, nullptr);
    climate->result.temperature = 10.0f;
    auto* judge = dressed<mdlHumanJudge>();
    pmSceneModel* s = judge->sceneModel();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(judge->state, 2u);
    // Three body levels, head, hair, two hands, kit part, three props.
    ASSERT_GE(s->subModels.size(), 11u);
    EXPECT_EQ(judge->partCount, 8u);
    EXPECT_EQ(s->switchCount(), 3u);
    ASSERT_NE(s->skeletonSource, nullptr);
    EXPECT_EQ(s->skeletonSource, s->subModels[0]);
    EXPECT_EQ(judge->bodySkeleton()->boneCount(), 71u);
    // The other levels draw with the first body's bones.
    EXPECT_EQ(s->subModels[1]->palette, s->boneBlock);
    EXPECT_EQ(s->subModels[2]->palette, s->boneBlock);
    // Head and hair hang from bone 16, the hands from 19 and 20, the kit
    // part from nothing.
    EXPECT_EQ(s->subModels[3]->parentBone, 16);
    EXPECT_EQ(s->subModels[4]->parentBone, 16);
    EXPECT_EQ(s->subModels[5]->parentBone, 19);
    EXPECT_EQ(s->subModels[6]->parentBone, 20);
    EXPECT_EQ(s->subModels[7]->parentBone, -1);
    // The props are hidden, on bones 19, 20, 19.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(s->subModels[8 + k]->visible, 0);
    EXPECT_EQ(s->subModels[8]->parentBone, 19);
    EXPECT_EQ(s->subModels[9]->parentBone, 20);
    // Level 0 after the binding: the full body, head to kit part.
    const std::uint8_t level0[8] = {1, 0, 0, 1, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s->subModels[std::size_t(i)]->visible, level0[i]) << i;
    s->applyLevel(1);
    const std::uint8_t level1[8] = {0, 1, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s->subModels[std::size_t(i)]->visible, level1[i]) << i;
    s->applyLevel(2);
    const std::uint8_t level2[8] = {0, 0, 1, 0, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s->subModels[std::size_t(i)]->visible, level2[i]) << i;
    EXPECT_EQ(s->subModels[8]->visible, 0);  // props untouched

    // The costume's five textures on their parameters.
    const std::uint32_t costume[5] = {105, 37001, 37002, 37090, 37091};
    for (std::uint32_t k = 0; k < 5; ++k) {
        ASSERT_NE(judge->costumeTexture(k), nullptr);
        EXPECT_EQ(boundId(s->subModels[0], costume[k]), judge->costumeTexture(k)->id) << costume[k];
    }
    // An outfield figure: no keeper textures; the hands are models 2 and 3.
    EXPECT_EQ(boundId(s->subModels[0], 107), 0u);
    EXPECT_EQ(s->subModels[5]->instance->model, plManager::instance()->model(2));
    EXPECT_EQ(s->subModels[6]->instance->model, plManager::instance()->model(3));

    // Mesh groups: nibble i of a mask for body level i. Group 0 on all
    // three levels (a far referee keeps his body), 19 on the full body only,
    // 5 on the two far levels only; short sleeves (groups 1 and 12) off,
    // long ones (2 and 13) on in the cold match. The head,
    // hair, hands, kit part and props keep all their groups.
    struct GroupCase {
        std::uint32_t group;
        std::uint8_t levels[3];
    };
    const GroupCase groups[] = {{0, {1, 1, 1}},  {19, {1, 0, 0}}, {5, {0, 1, 1}},  {11, {0, 1, 1}},
                                {1, {0, 0, 0}},  {12, {0, 0, 0}}, {2, {1, 1, 1}},  {13, {1, 1, 1}},
                                {14, {1, 1, 1}}, {20, {0, 0, 0}}, {24, {0, 0, 0}}};
    for (const GroupCase& c : groups)
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(s->subModels[i]->instance->visibility1[c.group], c.levels[i]) << c.group << " level " << i;
    for (std::size_t i = 3; i < s->subModels.size(); ++i) {
        const zqModelInstance* in = s->subModels[i]->instance;
        if (in == nullptr)
            continue;
        for (std::size_t g = 0; g < in->visibility1.size(); ++g)
            EXPECT_EQ(in->visibility1[g], 1) << "sub-model " << i << " group " << g;
    }
    EXPECT_EQ(judge->propBits, 0u);
}

TEST_F(HumanModels, KeeperFigureGetsKeeperHandsAndTextures)
{
    startFiles();
    auto* keeper = dressed<mdlHumanPoloShirt>(0, true);
    pmSceneModel* s = keeper->sceneModel();
    ASSERT_NE(s, nullptr);
    // Polo shirt: body 0, head 1, hair 2, hands 3 and 4.
    EXPECT_EQ(s->subModels[3]->instance->model, plManager::instance()->model(0));
    EXPECT_EQ(s->subModels[4]->instance->model, plManager::instance()->model(1));
    EXPECT_EQ(keeper->costumeFile(), 447u);
    ASSERT_NE(keeper->costumeTexture(0), nullptr);
    EXPECT_EQ(boundId(s->subModels[0], 105), keeper->costumeTexture(0)->id);
    // No level switches: nothing switches the parts off.
    EXPECT_EQ(s->switchCount(), 0u);
    for (std::size_t i = 0; i < keeper->partCount; ++i)
        EXPECT_EQ(s->subModels[i]->visible, 1) << i;
}

TEST_F(HumanModels, ClearedFigureIsRebuiltWithItsOwnHands)
{
    startFiles();
    // A keeper keeps the gloved hands (shared models 0 and 1) through a
    // clear and a new appearance; an outfield figure keeps the bare ones.
    const struct {
        bool keeper;
        std::uint32_t left, right;
    } cases[] = {{true, 0, 1}, {false, 2, 3}};
    for (const auto& c : cases) {
        auto* h = dressed<mdlHumanPoloShirt>(0, c.keeper);
        ASSERT_NE(h->sceneModel(), nullptr);
        h->clear();
        EXPECT_EQ(h->sceneModel(), nullptr);
        EXPECT_EQ(h->partCount, 0u);
        for (plDataSlot* slot : h->slots)
            EXPECT_EQ(slot->bound, nullptr);

        std::uint8_t record[56] = {};
        record[0] = 40;  // 188 cm
        h->setAppearance(record);
        mdlResetAll(h);
        ASSERT_TRUE(runUntil([h] {
            plManager::instance()->step();
            return h->checkLoaded();
        }));
        h->build();
        pmSceneModel* s = h->sceneModel();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(h->isKeeper, c.keeper ? 1 : 0);
        EXPECT_EQ(s->subModels[3]->instance->model, plManager::instance()->model(c.left)) << c.keeper;
        EXPECT_EQ(s->subModels[4]->instance->model, plManager::instance()->model(c.right)) << c.keeper;
        EXPECT_EQ(boundId(s->subModels[0], 105), h->costumeTexture(0)->id);
        EXPECT_FLOAT_EQ(mdlHeightMetres(h), 1.88f);
    }
}

// A proportion table of known values: heights 160..200 cm, weights 50..90
// kg at 160 cm and 70..110 kg at 200 cm, widths 0.9..1.1, trunk clamped
// beyond 162 and 198 cm at half rate. Row 8 (option 0) is 1 everywhere but
// the head's column (0.5, doubled); row 10 (option +2) 1.2; row 5
// (option -3) 0.9.
Bytes knownProportions()
{
    klvtools::ProportionTable t;
    t.heightRange[0] = 160.0f;
    t.heightRange[1] = 200.0f;
    t.weightAtStart[0] = 50.0f;
    t.weightAtStart[1] = 90.0f;
    t.weightAtEnd[0] = 70.0f;
    t.weightAtEnd[1] = 110.0f;
    t.widthAtStart[0] = t.widthAtEnd[0] = 0.9f;
    t.widthAtStart[1] = t.widthAtEnd[1] = 1.1f;
    t.trunkLower[0] = 162.0f;
    t.trunkUpper[0] = 198.0f;
    t.trunkLower[1] = t.trunkUpper[1] = 0.5f;
    for (auto& row : t.rows)
        row.fill(1.0f);
    t.rows[8][klvtools::kProportionHeadColumn] = 0.5f;
    t.rows[10].fill(1.2f);
    t.rows[5].fill(0.9f);
    return pack({klvtools::proportionTableBytes(t)});
}

TEST_F(HumanModels, BodyProportionsScaleTheBonesFromTheTable)
{
    startFiles({{7491, knownProportions()}});
    const struct {
        const char* what;
        std::uint8_t height, weight;
        std::int8_t thighs, headShape;
        // Expected (x, y, z) of thigh 1, spine 3 and head 16, by hand.
        float thigh[3], spine[3], head[3];
    } cases[] = {
        // 180 cm: y 1; 80 kg is halfway between 60 and 100: width 1.
        {"plain", 180, 80, 0, 0, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
        {"long thighs", 180, 80, 2, 0, {1.2f, 1.2f, 1.2f}, {1, 1, 1}, {1, 1, 1}},
        // Head option +2: row 10 doubled.
        {"big head", 180, 80, 0, 2, {1, 1, 1}, {1, 1, 1}, {2.4f, 2.4f, 2.4f}},
        {"small head", 180, 80, 0, -3, {1, 1, 1}, {1, 1, 1}, {1.8f, 1.8f, 1.8f}},
        // 100 kg is the heaviest at 180 cm: width 1.1.
        {"heavy", 180, 100, 0, 0, {1.1f, 1, 1.1f}, {1.1f, 1, 1.1f}, {1.1f, 1, 1.1f}},
        // 207 cm: y 1.15; the trunk 1.1 + 0.05 / 2; 90 kg halfway at the
        // range's end (70..110): width 1.
        {"tall", 207, 90, 0, 0, {1, 1.15f, 1}, {1, 1.125f, 1}, {1, 1.15f, 1}},
    };
    for (const auto& c : cases) {
        auto* h = new mdlHumanJudge();
        made.push_back(h);
        std::uint8_t record[56] = {};
        record[0] = std::uint8_t(c.height - 148);
        record[1] = c.weight;
        std::int8_t shape[kPlBodyShapeCount] = {};
        shape[plRegionThighs] = c.thighs;
        shape[plRegionHead] = c.headShape;
        plBodyShapeWrite(shape, record);
        h->setAppearance(record);
        mdlResetAll(h);
        ASSERT_TRUE(runUntil([h] {
            plManager::instance()->step();
            return h->checkLoaded();
        }));
        h->build();
        pmModel* body = h->part(kMdlPartBody);
        ASSERT_NE(body, nullptr);
        const std::pair<std::uint32_t, const float*> bones[] = {{1, c.thigh}, {2, c.thigh}, {3, c.spine}, {16, c.head}};
        for (const auto& [bone, want] : bones) {
            const zqMatrix* m = body->getBoneScale(bone);
            ASSERT_NE(m, nullptr) << c.what;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(m->m[k][k], want[k], 1e-5f) << c.what << " bone " << bone << " axis " << k;
        }
        // The face follows the head, the ball contacts their feet; the
        // channel reads the vertical factor.
        EXPECT_NEAR(body->getBoneScale(30)->m[1][1], c.head[1], 1e-5f) << c.what;
        EXPECT_NEAR(h->boneScale(16), c.head[1], 1e-5f) << c.what;
        EXPECT_NEAR(h->boneScale(69), body->getBoneScale(7)->m[1][1], 1e-6f) << c.what;
    }
}

TEST_F(HumanModels, WithoutAProportionTableTheBodyKeepsItsShape)
{
    startFiles();
    auto* judge = dressed<mdlHumanJudge>();
    pmModel* body = judge->part(kMdlPartBody);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getBoneScale(1), nullptr);
    EXPECT_FLOAT_EQ(judge->boneScale(16), 1.0f);
}

TEST_F(HumanModels, TrainingAndBearerFiguresShowTheirMeshGroups)
{
    startFiles();
    // Training wear (one body level, hands 3 and 4): groups 0 and 7 and,
    // for sub variant 0, 1 and 4 on the body; group 3 with the keeper
    // parts; the others off. The hands keep theirs.
    auto* training = new mdlHumanTraining();
    made.push_back(training);
    training->keeperParts = 1;
    std::uint8_t record[56] = {};
    record[0] = 32;
    training->setAppearance(record);
    mdlResetAll(training);
    ASSERT_TRUE(runUntil([training] {
        plManager::instance()->step();
        return training->checkLoaded();
    }));
    training->build();
    pmSceneModel* s = training->sceneModel();
    const std::uint8_t onBody[8] = {1, 1, 0, 1, 1, 0, 0, 1};
    for (std::uint32_t g = 0; g < 8; ++g) {
        EXPECT_EQ(s->subModels[0]->instance->visibility1[g], onBody[g]) << g;
        EXPECT_EQ(s->subModels[4]->instance->visibility1[g], 1) << g;
        EXPECT_EQ(s->subModels[3]->instance->visibility1[g], 1) << g;
    }
    // The stretcher bearer of face variant 0 and sub variant 2 (body 0,
    // hands 1 and 2): groups 0, 1, 8 and 5 on the body; the hands keep
    // all theirs.
    auto* bearer = new mdlHumanTankaman();
    made.push_back(bearer);
    bearer->subVariant = 2;
    bearer->setAppearance(record);
    mdlResetAll(bearer);
    EXPECT_EQ(bearer->costumeFile(), 461u);
    ASSERT_TRUE(runUntil([bearer] {
        plManager::instance()->step();
        return bearer->checkLoaded();
    }));
    bearer->build();
    s = bearer->sceneModel();
    ASSERT_EQ(bearer->partCount, 3u);
    const std::uint8_t bearerBody[10] = {1, 1, 0, 0, 0, 1, 0, 0, 1, 0};
    for (std::uint32_t g = 0; g < 10; ++g) {
        EXPECT_EQ(s->subModels[0]->instance->visibility1[g], bearerBody[g]) << g;
        EXPECT_EQ(s->subModels[1]->instance->visibility1[g], 1) << g;
    }
    // No hair: its parameters stay unbound.
    EXPECT_EQ(boundId(s->subModels[0], 302), 0u);
}

TEST_F(HumanModels, JudgePropsSetAndTested)
{
    startFiles();
    auto* judge = dressed<mdlHumanJudge>();
    pmSceneModel* s = judge->sceneModel();
    mdlHumanSetProp(judge, 19, true);
    EXPECT_TRUE(mdlHumanHasProp(judge, 19));
    EXPECT_FALSE(mdlHumanHasProp(judge, 18));
    // Group 19 (the full body's only) on all three body levels.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(s->subModels[i]->instance->visibility1[19], 1) << i;
    mdlHumanSetProp(judge, 19, false);
    EXPECT_FALSE(mdlHumanHasProp(judge, 19));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(s->subModels[i]->instance->visibility1[19], 0) << i;
    // A new costume set-up clears every prop bit.
    mdlHumanSetProp(judge, 3, true);
    judge->setCostumeTextures();
    EXPECT_EQ(judge->propBits, 0u);
    // The flag in the right hand: shown, on bone 20.
    mdlHumanAttachPropR(judge, true);
    EXPECT_EQ(s->subModels[8]->visible, 1);
    EXPECT_EQ(s->subModels[8]->parentBone, 20);
    mdlHumanAttachPropL(judge, false);
    EXPECT_EQ(s->subModels[8]->visible, 0);
    EXPECT_EQ(s->subModels[8]->parentBone, 19);
}

TEST_F(HumanModels, PlacingTheModelMovesTheFigureAndItsBones)
{
    startFiles();
    auto* judge = dressed<mdlHumanJudge>();
    pmSceneModel* s = judge->sceneModel();
    mdlSetPosition(judge, {2560.0f, 0.0f, -512.0f, 1.0f});
    mdlSetFacing(judge, 0);
    const zqMatrix& w = s->world();
    EXPECT_FLOAT_EQ(w.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(w.m[3][2], -2.0f);
    // The posed body follows the root: the hips' bone in game units.
    judge->bodySkeleton()->updateAll();
    const zqVec4 hips = mdlGetBonePos(judge, 0);
    EXPECT_NEAR(hips.x, 2560.0f, 1.0f);
    EXPECT_NEAR(hips.z, -512.0f, 1.0f);
    EXPECT_LT(hips.y, -100.0f);  // above the ground
    EXPECT_FLOAT_EQ(mdlHeightMetres(judge), 1.8f);
    // The palette stays in the model's space: bone 0 at its rest height.
    s->activeSwitch = 1;
    s->refresh();
    EXPECT_NEAR(s->boneBlock[0].m[3][0], 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s->subModels[0]->world.m[3][0], 10.0f);
}

}  // namespace

namespace {

// The officials and a coach of the default data set, from its generated
// packs: a body at each distance level, hair from the default look's
// style, hands, the costume set of their class.
class HumanModelsOfTheDefaultData : public AppearanceTest {
protected:
    void SetUp() override
    {
        AppearanceTest::SetUp();
        dsSceneManagerCreate();
        dsDisplayFrameStart();
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        sysFileStart(sysFileControlGet());
        ASSERT_TRUE(runUntil([] {
            plManager::instance()->step();
            return plManager::instance()->state == 2;
        }));
    }
    void TearDown() override
    {
        dsSceneManagerDestroy();
        AppearanceTest::TearDown();
    }
};

TEST_F(HumanModelsOfTheDefaultData, RefereeLinesmanAndCoachAreBuiltFromTheGeneratedPacks)
{
    std::uint8_t record[60] = {};
    datmanDefaultAppearance(record);
    struct Case {
        mdlHumanBase* h;
        std::uint32_t variant;
        std::uint32_t costume;
        std::uint32_t costumeTextures;
    };
    std::unique_ptr<mdlHumanBase> referee(new mdlHumanJudge()), linesman(new mdlHumanJudge()),
        coach(new mdlHumanHeadcoach());
    const Case cases[] = {{referee.get(), 0, 448, 5}, {linesman.get(), 1, 449, 5}, {coach.get(), 0, 441, 2}};
    for (const Case& c : cases) {
        mdlHumanBase* h = c.h;
        h->variant = c.variant;
        h->setAppearance(record);
        mdlResetAll(h);
        ASSERT_TRUE(runUntil([h] {
            plManager::instance()->step();
            return h->checkLoaded();
        })) << c.costume;
        h->build();
        pmSceneModel* s = h->sceneModel();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(h->costumeFile(), c.costume);
        // Three body levels posed by one 71-bone skeleton, each mesh skinned
        // to at most 25 bones.
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_NE(s->subModels[i]->instance, nullptr) << c.costume << " level " << i;
            const zqModel* m = s->subModels[i]->instance->model;
            for (std::uint32_t k = 0; k < m->meshCount(); ++k)
                EXPECT_LE(m->mesh(k)->boneCount(), 25u);
        }
        ASSERT_NE(h->bodySkeleton(), nullptr);
        EXPECT_EQ(h->bodySkeleton()->boneCount(), 71u);
        // Hair (sub-model 4) and both hands.
        for (std::size_t i : {4u, 5u, 6u})
            EXPECT_NE(s->subModels[i]->instance, nullptr) << c.costume << " sub-model " << i;
        for (std::uint32_t k = 0; k < c.costumeTextures; ++k)
            EXPECT_NE(h->costumeTexture(k), nullptr) << c.costume << " texture " << k;
        // Every body level wears the costume and the skin texture through
        // its keyed slots.
        const plDataBodyTexRes* skin = h->bodyTexSlot != nullptr ? h->bodyTexSlot->res() : nullptr;
        ASSERT_TRUE(skin != nullptr && !skin->textures.empty()) << c.costume;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(boundId(s->subModels[i], 105), h->costumeTexture(0)->id) << c.costume << " level " << i;
            EXPECT_EQ(boundId(s->subModels[i], 120), skin->textures.front()->id) << c.costume << " level " << i;
        }
        // The generated proportions keep a human shape: the head bone
        // (1.62 m at rest) scaled by height / 180 within 148..211 cm; the
        // doubled head row once put it above 3 m.
        EXPECT_EQ(h->proportioned, 1) << c.costume;
        s->activeSwitch = 1;
        s->refresh();
        const float headHeight = s->boneBlock[16].m[3][1];
        EXPECT_GT(headHeight, 1.62f * 148.0f / 180.0f - 0.01f) << c.costume;
        EXPECT_LT(headHeight, 1.62f * 211.0f / 180.0f + 0.01f) << c.costume;
    }
}

}  // namespace

namespace {

// A figure's head is the head model of its face resource: here the
// ready-made face 1408 + faceId 1 of the default data, shared with any
// player of that face.
TEST_F(HumanModelsOfTheDefaultData, TheHeadIsTheFaceResourcesModel)
{
    std::uint8_t record[60] = {};
    datmanDefaultAppearance(record);
    plData d;
    plData::unpack(record, d);
    d.faceKind = 1;
    d.faceId = 1;
    plData::pack(d, record);
    std::unique_ptr<mdlHumanBase> referee(new mdlHumanJudge());
    mdlHumanBase* h = referee.get();
    h->setAppearance(record);
    mdlResetAll(h);
    ASSERT_TRUE(runUntil([h] {
        plManager::instance()->step();
        return h->checkLoaded();
    }));
    h->build();
    ASSERT_NE(h->faceSlot, nullptr);
    const plDataFaceRes* face = h->faceSlot->res();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->key.kind, 1);
    ASSERT_EQ(face->key.parts.size(), 1u);
    EXPECT_EQ(face->key.parts[0], 1409);
    ASSERT_NE(face->headModel, nullptr);
    pmSceneModel* s = h->sceneModel();
    ASSERT_NE(s, nullptr);
    const std::int32_t head = h->partIndex(kMdlPartHead);
    ASSERT_GE(head, 0);
    ASSERT_NE(s->subModels[std::size_t(head)]->instance, nullptr);
    EXPECT_EQ(s->subModels[std::size_t(head)]->instance->model, face->headModel);
    EXPECT_EQ(s->subModels[std::size_t(head)]->parentBone, 16);
}

}  // namespace
