// Prop models on the file pools: what they hold, when they are loaded, and
// their release.
#include <gtest/gtest.h>

#include "plTestFixture.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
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

}  // namespace
