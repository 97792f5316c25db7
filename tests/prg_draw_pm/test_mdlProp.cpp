// Prop models on the file pools: what they hold, when they are loaded, and
// their release.
#include <gtest/gtest.h>

#include "plPropFixtures.h"
#include "plTestFixture.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/mdlPropScene.h"
#include "prg/draw/anm/anmFeature.h"
#include "prg/system/env/sysEnv.h"
#include "tools/lib/klvMotionWriter.h"
#include "zq/zqAnimData.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"

using namespace pltest;

namespace {

class PropModels : public AppearanceTest {};

TEST_F(PropModels, FilesAreHeldOnceLoadedTogetherAndReleased)
{
    startWith({{272, pack({pack({klvtools::writeModel(klvtools::defaultBallModel())})})},
               {274, pack({image8(6, 4, 4, 1)})},
               {276, pack({image8(7, 4, 4, 1)})}});
    mdlProp p;
    mdlPropSetup(&p, 0, 0, 0);
    EXPECT_EQ(p.animated, 1);
    p.modelFile = 272;
    p.textureFiles[0] = 274;
    p.textureFiles[1] = 0;  // none
    mdlPropAcquire(&p);
    mdlPropAcquire(&p);  // held once
    ASSERT_NE(p.modelEntry, nullptr);
    EXPECT_EQ(p.modelEntry->refCount, 1);
    EXPECT_EQ(p.textureEntries[1], nullptr);
    // The animation: taking the same file again does nothing.
    EXPECT_TRUE(mdlPropSetAnimation(&p, 0));
    EXPECT_EQ(p.animEntry, nullptr);
    ASSERT_TRUE(runUntil([&p] { return mdlPropIsLoaded(&p); }));
    EXPECT_EQ(poolContent(p.modelEntry)->models.size(), 1u);

    // No sub-models: nothing to build, yet built.
    mdlPropBuild(&p);
    EXPECT_EQ(p.built, 1);
    EXPECT_EQ(p.sceneModel, nullptr);
    mdlPropAcquire(&p);  // built: nothing more
    EXPECT_EQ(p.modelEntry->refCount, 1);

    // A second prop shares the model file.
    mdlProp q;
    q.modelFile = 272;
    q.textureFiles[0] = 276;
    mdlPropAcquire(&q);
    EXPECT_EQ(q.modelEntry, p.modelEntry);
    EXPECT_EQ(p.modelEntry->refCount, 2);
    ASSERT_TRUE(runUntil([&q] { return mdlPropIsLoaded(&q); }));

    ASSERT_TRUE(mdlHumanReleaseResources(&p));
    EXPECT_EQ(p.modelEntry, nullptr);
    EXPECT_EQ(p.modelFile, 272u);  // ids stay
    EXPECT_NE(poolFindModel(272), nullptr);
    ASSERT_TRUE(mdlHumanReleaseResources(&q));
    EXPECT_EQ(poolFindModel(272), nullptr);
    EXPECT_EQ(poolFindTexture(274), nullptr);
    EXPECT_EQ(poolFindTexture(276), nullptr);
}

TEST_F(PropModels, VariantsShowOneSubModelAndTheTransformPlacesTheRoot)
{
    const Bytes ball = klvtools::writeModel(klvtools::defaultBallModel());
    startWith({{273, pack({pack({ball, ball, ball})})}});
    mdlProp p;
    mdlPropSetup(&p, 3, 0, 0);
    p.animated = 0;
    p.modelFile = 273;
    mdlPropAcquire(&p);
    ASSERT_TRUE(runUntil([&p] { return mdlPropIsLoaded(&p); }));
    mdlPropBuild(&p);
    ASSERT_NE(p.sceneModel, nullptr);
    ASSERT_EQ(p.sceneModel->subModels.size(), 3u);
    EXPECT_EQ(p.sceneModel->activeSwitch, 0);  // starts inactive
    ASSERT_NE(p.skeleton, nullptr);

    p.position[0] = 2.0f;
    p.position[1] = 0.5f;
    p.position[2] = -3.0f;
    p.angles[1] = 3.14159265f / 2.0f;  // a quarter turn about y
    mdlPropSetActive(&p, 1);
    mdlSelectVariant(&p, 1);
    const struct {
        std::uint32_t i;
        std::uint8_t visible;
    } shown[] = {{0, 0}, {1, 1}, {2, 0}};
    for (const auto& c : shown)
        EXPECT_EQ(p.sceneModel->subModels[c.i]->visible, c.visible) << c.i;
    EXPECT_EQ(p.sceneModel->activeSwitch, 1);
    const zqMatrix& root = p.skeleton->rootMatrix();
    EXPECT_FLOAT_EQ(root.m[3][0], 2.0f);
    EXPECT_FLOAT_EQ(root.m[3][1], 0.5f);
    EXPECT_FLOAT_EQ(root.m[3][2], -3.0f);
    // x turns to -z under a quarter turn about y (cos, 0, -sin).
    EXPECT_NEAR(root.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(root.m[0][2], -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.sceneModel->position.x, 2.0f);

    // Hidden: the transform only switches the scene model off.
    mdlPropApplyTransform(&p, 0);
    EXPECT_EQ(p.sceneModel->activeSwitch, 0);

    // One sub-model only: selecting a variant changes nothing.
    mdlProp single;
    mdlPropSetup(&single, 1, 0, 0);
    single.animated = 0;
    single.modelFile = 273;
    mdlPropAcquire(&single);
    ASSERT_TRUE(runUntil([&single] { return mdlPropIsLoaded(&single); }));
    mdlPropBuild(&single);
    mdlSelectVariant(&single, 5);
    EXPECT_EQ(single.sceneModel->subModels[0]->visible, 1);

    ASSERT_TRUE(mdlHumanReleaseResources(&p));
    EXPECT_EQ(p.sceneModel, nullptr);
    ASSERT_TRUE(mdlHumanReleaseResources(&single));
}

// A prop of two bones, the second standing 1 m above the first; its
// animation lifts the second bone from 1 m at frame 0 to 3 m at frame 30
// (one second at 30 frames a second).
class PropAnimation : public PropModels {
protected:
    void SetUp() override
    {
        PropModels::SetUp();
        savedRate = zqAnimDefaultRate();
        zqAnimSetDefaultRate(30.0f);
        savedFeatures = sysEnvQuality().featureTest;
        sysEnvQuality().featureTest |= anmFeatureBlend;
    }
    void TearDown() override
    {
        zqAnimSetDefaultRate(savedRate);
        sysEnvQuality().featureTest = savedFeatures;
        PropModels::TearDown();
    }
    // Builds an animated prop of the model with animation file `anim`.
    void build(mdlProp& p, std::uint32_t anim)
    {
        mdlPropSetup(&p, 1, 0, 0);
        p.modelFile = 280;
        mdlPropAcquire(&p);
        ASSERT_TRUE(mdlPropSetAnimation(&p, anim));
        ASSERT_TRUE(runUntil([&p] { return mdlPropIsLoaded(&p); }));
        mdlPropBuild(&p);
        ASSERT_NE(p.skeleton, nullptr);
        ASSERT_EQ(p.skeleton->boneCount(), 2u);
        ASSERT_NE(p.player, nullptr);
    }
    float topHeight(mdlProp& p) { return p.skeleton->worldMatrix(1)->m[3][1]; }

    float savedRate = 30.0f;
    std::uint32_t savedFeatures = 0;
};

TEST_F(PropAnimation, PlayAndTimePoseTheSkeletonAtTheirTime)
{
    startWith({{280, pack({pack({pltest::twoBoneBallModel(false)})})}, {281, pltest::liftAnimation(1)}});
    mdlProp p;
    build(p, 281);

    // Seconds and the height of the second bone: 1 m + 2 m x t.
    const struct {
        bool play;
        float t;
        float height;
    } steps[] = {
        {true, 0.5f, 2.0f},
        {false, 0.25f, 1.5f},
        {false, -1.0f, 1.0f},  // a time before the start is the start
        {false, 0.75f, 2.5f},
        {true, 0.1f, 1.2f},
        // Past the end of a motion that does not loop: its last pose.
        {true, 2.0f, 1.0f + 2.0f * (29.997f / 30.0f)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.play ? "play " : "time ") << s.t);
        if (s.play)
            mdlPropPlay(&p, s.t, 0.0f);
        else
            mdlPropSetTime(&p, s.t);
        EXPECT_NEAR(topHeight(p), s.height, 1e-4f);
        EXPECT_EQ(p.player->track.flags & anmTrack::kEnded, 0);
    }
    ASSERT_TRUE(mdlHumanReleaseResources(&p));
    EXPECT_EQ(p.player, nullptr);
}

TEST_F(PropAnimation, APlayBlendsFromThePoseShownAndTheSameTimeDoesNotRestart)
{
    startWith({{280, pack({pack({pltest::twoBoneBallModel(false)})})}, {281, pltest::liftAnimation(1)}});
    mdlProp p;
    build(p, 281);
    mdlPropPlay(&p, 1.0f, 0.0f);
    // The end pose is sampled 0.0001 s before the end: frame 29.997.
    const float from = 1.0f + 2.0f * (29.997f / 30.0f);
    EXPECT_NEAR(topHeight(p), from, 1e-4f);

    // Half a second of blend, one 1/60 s step of it gone at the start:
    // 1160 of 1200 units left, so the pose is 1160/1200 of the way back at
    // the old one.
    mdlPropPlay(&p, 0.0f, 0.5f);
    EXPECT_EQ(p.player->track.blendLeft, 1160);
    EXPECT_NEAR(topHeight(p), 1.0f + (from - 1.0f) * (1160.0f / 1200.0f), 1e-3f);
    // The same time again: the blend goes on as it was.
    mdlPropPlay(&p, 0.0f, 0.5f);
    EXPECT_EQ(p.player->track.blendLeft, 1160);
    ASSERT_TRUE(mdlHumanReleaseResources(&p));
}

TEST_F(PropAnimation, AnAnimationForBonesTheModelLacksIsNotPlayed)
{
    startWith({{280, pack({pack({pltest::twoBoneBallModel(false)})})}, {282, pltest::liftAnimation(5)}});
    mdlProp p;
    build(p, 282);
    const float rest = topHeight(p);
    mdlPropPlay(&p, 0.5f, 0.0f);
    EXPECT_EQ(p.player->motion, nullptr);
    EXPECT_FLOAT_EQ(topHeight(p), rest);

    // Not animated: no binding, and a time changes nothing.
    mdlProp still;
    mdlPropSetup(&still, 1, 0, 0);
    still.animated = 0;
    still.modelFile = 280;
    mdlPropAcquire(&still);
    ASSERT_TRUE(runUntil([&still] { return mdlPropIsLoaded(&still); }));
    mdlPropBuild(&still);
    EXPECT_EQ(still.player, nullptr);
    mdlPropSetTime(&still, 0.5f);
    EXPECT_EQ(still.animTime, 0.0f);
    ASSERT_TRUE(mdlHumanReleaseResources(&p));
    ASSERT_TRUE(mdlHumanReleaseResources(&still));
}

}  // namespace

namespace {

// The prop's materials are its sub-models' meshes in order: each takes its
// entry of the colour list as its diffuse colour, a short list repeats its
// last entry, and an empty list leaves the colours alone.
TEST_F(PropModels, MaterialColoursGoToTheMeshesAndAShortListRepeatsItsLast)
{
    const Bytes ball = klvtools::writeModel(klvtools::defaultBallModel());
    startWith({{273, pack({pack({ball, ball, ball})})}});
    mdlProp p;
    mdlPropSetup(&p, 3, 0, 0);
    p.animated = 0;
    p.modelFile = 273;
    EXPECT_EQ(mdlPropMaterialCount(&p), 0u);  // not built yet
    mdlPropAcquire(&p);
    ASSERT_TRUE(runUntil([&p] { return mdlPropIsLoaded(&p); }));
    mdlPropBuild(&p);
    ASSERT_NE(p.sceneModel, nullptr);
    std::vector<zqModelMesh*> meshes;
    for (pmModel* part : p.sceneModel->subModels)
        for (std::uint32_t i = 0; i < part->instance->model->meshCount(); ++i)
            meshes.push_back(part->instance->model->mesh(i));
    ASSERT_GE(meshes.size(), 3u);
    EXPECT_EQ(mdlPropMaterialCount(&p), meshes.size());

    const float colours[2][4] = {{0.25f, 0.5f, 0.75f, 1.0f}, {1.0f, 0.0f, 0.5f, 0.8f}};
    mdlPropSetMaterialColours(&p, colours, 2);
    for (std::size_t k = 0; k < meshes.size(); ++k) {
        const float* want = colours[k == 0 ? 0 : 1];
        const zqVec4 got = meshes[k]->parameter(7);
        EXPECT_EQ(got.x, want[0]) << k;
        EXPECT_EQ(got.y, want[1]) << k;
        EXPECT_EQ(got.z, want[2]) << k;
        EXPECT_EQ(got.w, want[3]) << k;
    }
    mdlPropSetMaterialColours(&p, colours, 0);
    EXPECT_EQ(meshes[0]->parameter(7).x, 0.25f);
    EXPECT_EQ(meshes.back()->parameter(7).x, 1.0f);
    ASSERT_TRUE(runUntil([&p] { return mdlHumanReleaseResources(&p); }));
}

}  // namespace
