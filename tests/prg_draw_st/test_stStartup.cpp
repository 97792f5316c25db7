// The draw root and the model and motion layers' start-up services.
#include <gtest/gtest.h>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/pm/mdlDefaultHolder.h"
#include "prg/draw/pm/startup/mdlStartup.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stDrawRoot.h"
#include "prg/draw/st/stManager.h"
#include "zq/zqModel.h"
#include "zq/zqModelProgram.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"

namespace {

class Startup : public sttest::StadiumTest {};

TEST_F(Startup, TheDrawRootBringsTheStadiumManagerAndSceneOne)
{
    dsSceneManagerGet()->destroyScene(1);
    ASSERT_EQ(dsSceneFind(1), nullptr);
    sysActor owner;
    stDrawRoot* root = stDrawRootAttach(&owner);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(stManagerGet(), nullptr);
    EXPECT_EQ(static_cast<sysActor*>(stManagerGet())->owner, root);
    dsScene* s1 = dsSceneFind(1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->enabled, 1);
    // The default model holder (file 615) comes with the root.
    ASSERT_NE(mdlDefaultHolder::instance, nullptr);
    EXPECT_EQ(static_cast<sysActor*>(mdlDefaultHolder::instance)->owner, root);
    EXPECT_EQ(stDrawRootAttach(&owner), root);  // one root, set up once
    EXPECT_EQ(stDrawRootLayerBits(0xFFFFFFFFu), 184u);
    EXPECT_EQ(stDrawRootLayerBits(0xFFFFFFFFu & ~0x40000u), 152u);
    sysActor::detachFromOwner(root);
    // Deleting an actor leaves its children: the stadium manager and the
    // display-frame node go first.
    sysActor::killChildren(root);
    delete root;
    EXPECT_EQ(stDrawRoot::peek(), nullptr);
    EXPECT_EQ(mdlDefaultHolder::instance, nullptr);
}

TEST_F(Startup, ModelLayerSettingsByQualityLevel)
{
    dsModelLayer() = dsModelLayerSettings{};
    sysEnvQuality().level = 1;
    mdlLayerStartup();
    EXPECT_EQ(dsModelLayer().mode, 1u);
    EXPECT_EQ(dsModelLayer().lowQuality, 0);
    EXPECT_EQ(dsModelLayer().filterDowngradeMask, (mdlDeviceTextureFilterCaps() & 0x400u) != 0 ? 12u : 14u);
    sysEnvQuality().level = 0;
    mdlLayerStartup();
    EXPECT_EQ(dsModelLayer().lowQuality, 1);
    dsModelLayer() = dsModelLayerSettings{};
}

// Starting the model layer starts the model shaders: an untextured material
// binds the blank texture, which a game without this start drew black with.
TEST_F(Startup, TheModelLayerStartMakesTheModelShadersDefaultTextures)
{
    zqModelShaderShutdown();
    ASSERT_EQ(zqModelTextures.blank, nullptr);
    sysEnvQuality().level = 0;
    mdlLayerStartup();
    ASSERT_NE(zqModelTextures.blank, nullptr);
    EXPECT_NE(zqModelTextures.map, nullptr);
    EXPECT_NE(zqModelTextures.environment, nullptr);
    EXPECT_TRUE(zqModelLowQualityBlendIndices);
    dsModelLayerShutdown();
    EXPECT_EQ(zqModelTextures.blank, nullptr);
    EXPECT_EQ(dsModelLayer().mode, 0u);
    dsModelLayer() = dsModelLayerSettings{};
    sysEnvQuality().level = 2;
}

TEST_F(Startup, PartDefinitionsAreReadyWhenAllThreeAreIn)
{
    EXPECT_FALSE(anmPartDefinitionsReady());  // no manager
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    startFiles();
    anmRequestPartDefinitions();
    anmManager* m = anmManager::peek();
    ASSERT_NE(m, nullptr);
    for (std::uint32_t s = 0; s < 3; ++s)
        ASSERT_NE(m->partArchive(s), nullptr);
    EXPECT_EQ(m->partArchive(2)->fileId, 205u);
    anmPartArchive* first = m->partArchive(0);
    ASSERT_TRUE(runUntil([] {}, [] { return anmPartDefinitionsReady(); }));
    // A second request leaves loaded slots as they are.
    anmRequestPartDefinitions();
    EXPECT_EQ(m->partArchive(0), first);
    // With one slot emptied the answer is false again.
    m->releasePartArchive(1);
    EXPECT_FALSE(anmPartDefinitionsReady());
    anmManager::destroy();
}

}  // namespace
