// Prop models on the file pools: what they hold, when they are loaded, and
// their release.
#include <gtest/gtest.h>

#include "plTestFixture.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"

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

}  // namespace
