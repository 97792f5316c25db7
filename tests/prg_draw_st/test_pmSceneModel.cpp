// The scene model: distance levels, the cull test over the display scenes,
// the fade, the per-frame hand-over to the sub-models, the skeleton made
// from a model's bones, and the accessors in game units.
#include <cmath>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmOffsetPoint.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsPostRequest.h"
#include "prg_draw_st/stTestFixture.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqTexKey.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A switch that notes which level ran last.
int gApplied = -1;
class NotingSwitch : public pmDistanceSwitch {
public:
    NotingSwitch(float t, pmSceneModel* o, int n) : pmDistanceSwitch(t, o), n(n) {}
    void apply() override { gApplied = n; }
    int n;
};

void lookFrom(cameraView& v, zqVec3 eye, zqVec3 at)
{
    v.setPerspective(0.8f, 16.0f / 9.0f, 0.0f, 0.0f);
    v.setNear(0.5f);
    v.setFar(500.0f);
    v.setEyeTargetUp(at, eye, {0.0f, 1.0f, 0.0f});
}

class SceneModel : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        gApplied = -1;
        bodyBytes = klvtools::writeModel(klvtools::defaultBodyModel());
        body = zqModelCreate(bodyBytes.data(), bodyBytes.size(), 0, nullptr);
        ASSERT_NE(body, nullptr);
    }
    void TearDown() override
    {
        if (body != nullptr)
            body->release();
        StadiumTest::TearDown();
    }
    Bytes bodyBytes;
    zqModel* body = nullptr;
};

TEST_F(SceneModel, LevelFollowsTheProjectedSizeThroughFallingThresholds)
{
    pmSceneModel s;
    const float thresholds[3] = {0.095f, 0.07f, 0.05f};
    for (int i = 0; i < 3; ++i)
        s.addSwitch(new NotingSwitch(thresholds[i], &s, i));
    struct Case {
        float size;
        int level;
    } cases[] = {
        {0.2f, 0},  {0.096f, 0}, {0.095f, 1}, {0.08f, 1}, {0.06f, 2},
        {0.05f, 2}, {0.01f, 2},  {0.0f, 2},   {-0.5f, 0},
    };
    for (const Case& c : cases) {
        s.projectedSize = c.size;
        s.level = 9;
        s.chooseLevel();
        EXPECT_EQ(s.level, c.level) << c.size;
    }
    // A locked level stays.
    s.levelLock = 1;
    s.level = 1;
    s.projectedSize = 0.2f;
    s.chooseLevel();
    EXPECT_EQ(s.level, 1);

    // Without switches the level never changes.
    pmSceneModel bare;
    bare.level = 0;
    bare.projectedSize = 0.01f;
    bare.chooseLevel();
    EXPECT_EQ(bare.level, 0);
}

TEST_F(SceneModel, HiddenOnlyWhenEverySceneCullsAndTakesTheFinestLevel)
{
    dsScene* main = dsSceneFind(1);
    ASSERT_NE(main, nullptr);
    dsScene* child = dsSceneManagerGet()->createScene(77, 0);
    ASSERT_NE(child, nullptr);
    main->type = child->type = 1;
    main->enabled = child->enabled = 1;
    main->attachChild(9, 0, false, child);
    ASSERT_EQ(child->parent(), main);

    pmSceneModel s;
    s.position = {0.0f, 1.0f, 0.0f};
    s.dirty = 1;
    pmBoundSphere sphere;
    sphere.centre[3] = 1.0f;
    s.spheres.push_back(sphere);
    s.addSwitch(new NotingSwitch(0.095f, &s, 0));
    s.addSwitch(new NotingSwitch(0.05f, &s, 1));
    main->objects.run(0);  // the scene takes in its new objects
    ASSERT_EQ(s.scene(), main);

    // The main scene looks away; the child looks at the figure from 5 m,
    // close enough for level 0.
    lookFrom(main->view, {0.0f, 1.0f, 10.0f}, {0.0f, 1.0f, 20.0f});
    lookFrom(child->view, {0.0f, 1.0f, 5.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(s.isCulled(&main->view));
    EXPECT_FALSE(s.isCulled(&child->view));
    s.level = 1;
    EXPECT_FALSE(s.isHiddenInScenes());
    EXPECT_EQ(s.level, 0);

    // Switched off, the child no longer counts.
    child->enabled = 0;
    EXPECT_TRUE(s.isHiddenInScenes());
    // Nobody sees it: the level is the coarsest.
    EXPECT_EQ(s.level, 1);

    // Behind the near distance counts as culled.
    lookFrom(main->view, {0.0f, 1.0f, 0.3f}, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(s.isCulled(&main->view));
}

TEST_F(SceneModel, ProjectedSizeIsTheLensScaleOverTheDistance)
{
    dsScene* main = dsSceneFind(1);
    pmSceneModel s;
    // Without spheres the reference point is measured and never culled.
    s.boundCentre[2] = -10.0f;
    lookFrom(main->view, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(s.isCulled(&main->view));
    // 1 / (2 tan 0.4) = 1.18264; over 10 m behind the eye: negative.
    EXPECT_NEAR(s.projectedSize, -1.0f / (2.0f * std::tan(0.4f)) / 10.0f, 1e-5f);
    lookFrom(main->view, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(s.isCulled(&main->view));
    EXPECT_NEAR(s.projectedSize, 0.118264f, 1e-5f);
}

TEST_F(SceneModel, UpdateHidesInactiveFiguresAndHandsTheWorldToShownParts)
{
    dsScene* main = dsSceneFind(1);
    lookFrom(main->view, {0.0f, 1.0f, 6.0f}, {0.0f, 1.0f, 0.0f});
    auto* s = new pmSceneModel();
    auto* a = new pmModel(body, nullptr, -1);
    auto* b = new pmModel(body, nullptr, -1);
    s->addSubModel(a);
    s->addSubModel(b);
    s->skeletonSource = a;
    s->boneBlock = a->palette;
    s->boneCount = a->boneCount();
    s->addSwitch(new NotingSwitch(0.095f, s, 0));
    s->addSwitch(new NotingSwitch(0.05f, s, 1));

    s->activeSwitch = 0;
    s->update();
    EXPECT_EQ(s->hidden, 1);
    EXPECT_EQ(a->hidden, 1);
    EXPECT_EQ(b->hidden, 1);
    EXPECT_EQ(gApplied, -1);

    s->activeSwitch = 1;
    s->position = {2.0f, 0.0f, -3.0f};
    s->dirty = 1;
    b->visible = 0;  // switched off by its level
    s->boundCentre[2] = -50.0f;  // far: level 1
    s->update();
    EXPECT_EQ(s->hidden, 0);
    EXPECT_EQ(a->hidden, 0);
    EXPECT_EQ(s->level, 1);
    EXPECT_EQ(gApplied, 1);
    EXPECT_FLOAT_EQ(a->world.m[3][0], 2.0f);
    EXPECT_FLOAT_EQ(a->world.m[3][2], -3.0f);
    EXPECT_FLOAT_EQ(b->world.m[3][0], 0.0f);  // not shown: not given
    // The same level again runs no pattern.
    gApplied = -1;
    s->update();
    EXPECT_EQ(gApplied, -1);
    delete s;  // deletes its sub-models and switches
    EXPECT_TRUE(pmSceneModel::all().empty());
}

TEST_F(SceneModel, FadeRisesWithTheSizeAboveTheFirstThresholdAtLevelZeroOnly)
{
    pmSceneModel s;
    s.fade = new pmSceneFade();
    s.addSwitch(new NotingSwitch(0.095f, &s, 0));
    s.addSwitch(new NotingSwitch(0.05f, &s, 1));
    struct Case {
        float size;
        std::uint8_t level;
        float fade;
    } cases[] = {
        {0.145f, 0, 0.2f},  // (0.145 - 0.095) x 4
        {0.5f, 0, 1.0f},    // limited to 1
        {0.08f, 0, -0.06f},
        {0.08f, 1, 0.5f},   // not at level 0: untouched
    };
    for (const Case& c : cases) {
        s.fade->params[0] = 0.5f;
        s.projectedSize = c.size;
        s.level = c.level;
        s.refresh();
        EXPECT_NEAR(s.fade->params[0], c.fade, 1e-5f) << c.size;
    }
    // A model without switches gets no fade.
    pmSceneModel bare;
    bare.fade = new pmSceneFade();
    bare.fade->params[0] = 0.25f;
    bare.projectedSize = 3.0f;
    bare.refresh();
    EXPECT_FLOAT_EQ(bare.fade->params[0], 0.25f);
}

TEST_F(SceneModel, SkeletonFromTheModelsBonesPosesAPaletteInModelSpace)
{
    pmModel m(body, nullptr, -1);
    ASSERT_NE(m.skeleton, nullptr);
    EXPECT_EQ(m.skeleton->boneCount(), 71u);
    // The root of the skeleton stands somewhere; the palette stays in the
    // model's space, at rest the bones' bind matrices.
    zqMatrix root;
    zqMatrixIdentity(&root);
    root.m[3][0] = 30.0f;
    m.skeleton->setRootMatrix(root);
    m.skeleton->updateAll();
    m.updateBones();
    // The body's inverse bind matrices undo each bone's rest position.
    const klvtools::ModelDesc desc = klvtools::defaultBodyModel();
    for (std::uint32_t bone : {0u, 7u, 16u, 20u}) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m.palette[bone].m[3][k], -desc.bones[bone].inverseBind[12 + k], 1e-4f) << bone;
    }
    // The instance skins with that palette.
    ASSERT_NE(m.instance, nullptr);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(m.instance->bonePalette()[16].m[3][k], m.palette[16].m[3][k]);
    EXPECT_EQ(pmSkeletonFromModel(nullptr), nullptr);
}

TEST_F(SceneModel, MaterialParameterRebindsTheSlotsKeyedByItsNumber)
{
    klvtools::ModelDesc d = klvtools::defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}}, 1, 1, 1);
    d.textureNames = {"a", "b"};
    const zqTextureKey k105 = zqTextureKeyNumeric(105);
    const zqTextureKey named = zqMakeTextureKey("b");
    d.textureKeys = {{k105.w[0], k105.w[1], k105.w[2], k105.w[3]}, {named.w[0], named.w[1], named.w[2], named.w[3]}};
    Bytes bytes = klvtools::writeModel(d);
    zqModel* boxes = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->textureSlotCount(), 2u);
    {
        pmSceneModel s;
        auto* m = new pmModel(boxes, nullptr, -1);
        s.addSubModel(m);
        mdlSetMaterialParam(&s, 105, 777);
        EXPECT_EQ(m->instance->slotOverridden[0], 1);
        EXPECT_TRUE(m->instance->slotKeys[0] == zqTextureKeyNumeric(777));
        EXPECT_EQ(m->instance->slotOverridden[1], 0);
        // An id no slot carries changes nothing.
        mdlSetMaterialParam(&s, 106, 5);
        EXPECT_TRUE(m->instance->slotKeys[0] == zqTextureKeyNumeric(777));
    }
    mdlSetMaterialParam(static_cast<pmSceneModel*>(nullptr), 105, 1);
    boxes->release();
}

TEST_F(SceneModel, PlacementInGameUnits)
{
    anmSkeletonModel m(false);
    mdlSetPosition(&m, {256.0f, -256.0f, 512.0f, 1.0f});
    EXPECT_FLOAT_EQ(m.position.x, 1.0f);
    EXPECT_FLOAT_EQ(m.position.y, 1.0f);
    EXPECT_FLOAT_EQ(m.position.z, 2.0f);
    EXPECT_FLOAT_EQ(m.bodySkeleton()->rootMatrix().m[3][1], 1.0f);
    const zqVec4 back = mdlGetPosition(&m);
    EXPECT_FLOAT_EQ(back.x, 256.0f);
    EXPECT_FLOAT_EQ(back.y, -256.0f);
    EXPECT_FLOAT_EQ(back.z, 512.0f);

    // Facing 0 is a quarter turn about the vertical.
    mdlSetFacing(&m, 0);
    EXPECT_NEAR(m.rotation.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(m.rotation.w, std::sqrt(0.5f), 1e-6f);
    // Facing 0x4000 adds another quarter: a half turn.
    mdlSetFacing(&m, 0x4000);
    EXPECT_NEAR(m.rotation.y, 1.0f, 1e-6f);
    EXPECT_NEAR(m.rotation.w, 0.0f, 1e-6f);

    // A quarter turn (c = 0x4000) about z (a = b = 0) after the identity.
    mdlSetRotation(&m, {0.0f, 0.0f, 0.0f, 1.0f});
    mdlRotateAboutAxis(&m, 0, 0, 0x4000);
    EXPECT_NEAR(m.rotation.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(m.rotation.w, std::sqrt(0.5f), 1e-6f);
    // With a = 0x4000 the axis is z turned a quarter about x: -y or +y.
    mdlSetRotation(&m, {0.0f, 0.0f, 0.0f, 1.0f});
    mdlRotateAboutAxis(&m, 0x4000, 0, 0x8000);
    EXPECT_NEAR(std::fabs(m.rotation.y), 1.0f, 1e-5f);
    EXPECT_NEAR(m.rotation.x, 0.0f, 1e-5f);
    EXPECT_NEAR(m.rotation.z, 0.0f, 1e-5f);

    // A bone's world position in game units: the root bone of a body at
    // rest stands at the figure's position.
    mdlSetRotation(&m, {0.0f, 0.0f, 0.0f, 1.0f});
    mdlSetPosition(&m, {512.0f, 0.0f, -256.0f, 1.0f});
    m.bodySkeleton()->updateAll();
    const zqVec4 root = mdlGetBonePos(&m, 0);
    const zqMatrix* rest = m.bodySkeleton()->worldMatrix(0);
    ASSERT_NE(rest, nullptr);
    EXPECT_NEAR(root.x, 512.0f, 1e-3f);
    EXPECT_NEAR(root.z, -256.0f, 1e-3f);
    EXPECT_NEAR(root.y, -rest->m[3][1] * 256.0f, 1e-3f);
    // A point 1 m (256) up from the root bone, in the root bone's frame.
    const zqVec4 up = mdlTransformByBone(&m, 0, {0.0f, -256.0f, 0.0f, 1.0f});
    EXPECT_NEAR(up.y, root.y - 256.0f, 1e-2f);
    // Past the bones: the neutral answer.
    const zqVec4 none = mdlGetBonePos(&m, 500);
    EXPECT_FLOAT_EQ(none.x, 0.0f);
    EXPECT_FLOAT_EQ(none.w, 1.0f);
    // A model of skeletons only has no figure: no level, no bone block.
    EXPECT_EQ(mdlGetLevel(&m), 0);
    EXPECT_EQ(mdlBoneMatrix(&m, 0), nullptr);
    EXPECT_FLOAT_EQ(mdlHeightMetres(&m), 0.0f);
}

TEST(OffsetPoint, OffsetFromTheBaseTakenAtCreation)
{
    const std::int16_t base[3] = {100, -20, 7};
    anmOffsetPoint p(base);
    EXPECT_FLOAT_EQ(p.offset[0], 0.0f);
    const float at[3] = {100.0f, -20.0f, 7.0f};
    p.setPosition(at);
    EXPECT_FLOAT_EQ(p.offset[0], 0.0f);
    EXPECT_FLOAT_EQ(p.offset[1], 0.0f);
    EXPECT_FLOAT_EQ(p.offset[2], 0.0f);
    const float there[3] = {90.5f, 0.0f, 10.0f};
    p.setPosition(there);
    EXPECT_FLOAT_EQ(p.offset[0], -9.5f);
    EXPECT_FLOAT_EQ(p.offset[1], 20.0f);
    EXPECT_FLOAT_EQ(p.offset[2], 3.0f);
}

TEST_F(SceneModel, DrawRequestsGoToTheRouterWhenItExists)
{
    dsDrawRequest r;
    r.code = kDsRequestSceneEffects;
    r.sceneId = 1;
    r.switches[2] = 1;
    dsRouterFree();
    EXPECT_EQ(dsPostRequest(&r), 0u);
    dsRouterMake();
    r.force = 1;
    EXPECT_NE(dsPostRequest(&r), 0u);
    EXPECT_EQ(dsPostRequest(nullptr), 0u);
    dsRouterFree();
}

TEST_F(SceneModel, NodeOffsetsFindTheNodeByItsSlotNameAndNamedValuesReachEveryPart)
{
    klvtools::ModelDesc d = klvtools::defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}}, 1, 1, 1);
    d.textureNames = {"mat_eyeL"};
    const zqTextureKey key = zqTextureKeyNumeric(5);
    d.textureKeys = {{key.w[0], key.w[1], key.w[2], key.w[3]}};
    Bytes bytes = klvtools::writeModel(d);
    zqModel* eyes = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
    ASSERT_NE(eyes, nullptr);
    {
        pmSceneModel s;
        auto* a = new pmModel(eyes, nullptr, -1);
        auto* b = new pmModel(body, nullptr, -1);
        s.addSubModel(a);
        s.addSubModel(b);
        ASSERT_FALSE(a->instance->textureMatrices.empty());
        // The node's transform is nodeBase with its translation moved.
        a->nodeBase.m[3][0] = 0.25f;
        EXPECT_TRUE(a->setNodeOffset("mat_eyeL", 0.5f, -0.125f));
        EXPECT_FLOAT_EQ(a->instance->textureMatrices[0].m[3][0], 0.75f);
        EXPECT_FLOAT_EQ(a->instance->textureMatrices[0].m[3][1], -0.125f);
        EXPECT_FLOAT_EQ(a->instance->textureMatrices[0].m[0][0], 1.0f);
        EXPECT_EQ(a->instance->textureMatrixBytes[0], 1);
        EXPECT_FALSE(a->setNodeOffset("mat_eyeR", 0.5f, 0.0f));
        EXPECT_FALSE(b->setNodeOffset("mat_eyeL", 0.5f, 0.0f));
        // Over a list: true when any object has the node.
        pmModel* both[2] = {b, a};
        EXPECT_TRUE(mdlSetNodeOffsetAll(both, 2, "mat_eyeL", 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(a->instance->textureMatrices[0].m[3][1], 1.0f);
        EXPECT_FALSE(mdlSetNodeOffsetAll(both, 1, "mat_eyeL", 0.0f, 1.0f));

        // A named value: (0, 0, value, sign) on every mesh of every part.
        mdlApplyParamToParts(&s, "TexMulCol", -2.5f);
        for (const pmModel* m : {a, b})
            for (std::uint32_t k = 0; k < m->instance->model->meshCount(); ++k) {
                const zqVec4 v = m->instance->model->mesh(k)->parameter(zqParamTexMulCol);
                EXPECT_FLOAT_EQ(v.z, -2.5f);
                EXPECT_FLOAT_EQ(v.w, -1.0f);
                EXPECT_FLOAT_EQ(v.x, 0.0f);
            }
        // A name the model layer does not know changes nothing.
        mdlApplyParamToParts(&s, "NoSuchValue", 9.0f);
        EXPECT_FLOAT_EQ(a->instance->model->mesh(0)->parameter(zqParamTexMulCol).z, -2.5f);
    }
    eyes->release();
}

}  // namespace
