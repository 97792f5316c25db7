// The stadium manager on the default data set, headless: stadiums 0 and 1
// build over frames, show and release; a release asked for while building
// waits for the end of the build; a damaged or missing file is refused with
// an error and the set-up still ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stInit.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stSDemo.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuTex.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class StadiumManager : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        manager = new stManager();
    }
    void TearDown() override
    {
        delete manager;
        StadiumTest::TearDown();
    }
    void useDefaultData()
    {
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
        startFiles();
    }
    void build(std::uint8_t stadium)
    {
        stSetupRecord r;
        r.bytes[0] = stadium;
        manager->setup(r);
        manager->requestBuild();
    }
    bool runToStatus(std::uint8_t status, int* frames = nullptr)
    {
        const bool ok = runUntil([this] { manager->update(); },
                                 [this, status] { return manager->status() == status; }, frames);
        if (!ok)
            ADD_FAILURE() << "stuck at set-up step " << int(manager->loadStep) << ", phase step "
                          << (manager->loadProgressA ? manager->loadProgressA->step
                                                     : manager->loadProgressB ? manager->loadProgressB->step : -1)
                          << ", sub-step "
                          << (manager->loadProgressA ? manager->loadProgressA->subStep
                                                     : manager->loadProgressB ? manager->loadProgressB->subStep : -1);
        return ok;
    }
    std::size_t textureCount() const
    {
        std::size_t n = 0;
        for (const auto& list : manager->core->textures)
            n += list.size();
        return n;
    }

    stManager* manager = nullptr;
};

TEST_F(StadiumManager, StadiumOneBuildsOverFramesShowsAndReleases)
{
    useDefaultData();
    build(1);
    int frames = 0;
    ASSERT_TRUE(runToStatus(2, &frames));
    // One file or one bounded piece of work a frame.
    EXPECT_GT(frames, 15);
    EXPECT_EQ(manager->refusedFiles, 0u);
    EXPECT_EQ(manager->scenesOn, 1);
    EXPECT_EQ(manager->loaded, 1);
    EXPECT_FLOAT_EQ(dsSceneFind(1)->fade, 1.0f);
    stCore* core = manager->core;
    // The description entry of stadium 1.
    EXPECT_FLOAT_EQ(core->params->halfLength, 57.0f);
    EXPECT_FLOAT_EQ(core->params->halfWidth, 38.0f);
    // The pieces, each entered into scene 1 and shown.
    EXPECT_GE(core->boards.size(), 8u);
    for (stRenderObj* o : core->boards) {
        EXPECT_EQ(o->shown, 1);
        EXPECT_EQ(o->sceneId, 1);
    }
    // Textures the code looks up by id.
    for (std::uint32_t id : {15000u, 16000u, 10460u, 10500u, 10563u, 12199u, 11210u})
        EXPECT_NE(core->findTexture(id), nullptr) << id;
    // No plain texture stands in for the screen's live picture.
    EXPECT_EQ(core->findTexture(11241u), nullptr);
    ASSERT_NE(core->named[1], nullptr);
    EXPECT_EQ(core->named[1]->width, 2048);
    EXPECT_EQ(core->named[1]->height, 256);
    EXPECT_TRUE(core->hasTexturePair());
    // The model object and its lights; the shade block lights the stadium.
    ASSERT_NE(core->model, nullptr);
    EXPECT_TRUE(mdlObjIsLoaded(core->model));
    EXPECT_EQ(core->model->partsBuilt, 1);
    EXPECT_EQ(core->model->parts.size(), 2u);
    EXPECT_EQ(core->model->points.size(), 1u);
    ASSERT_NE(core->model->shadeMap, nullptr);
    // Staff kits for both sides, the crowd texture, the cut-scene set.
    for (int i = 0; i < 16; ++i)
        ASSERT_NE(core->staffKit[i], nullptr) << i;
    EXPECT_EQ(core->staffKit[0]->id, 14001);
    EXPECT_EQ(core->staffKit[15]->id, 14016);
    ASSERT_NE(core->crowdTexture, nullptr);
    EXPECT_EQ(core->crowdTexture->id, 11200);
    EXPECT_NE(core->demoSet, nullptr);
    // A build request while ready does nothing.
    manager->requestBuild();
    manager->update();
    EXPECT_EQ(manager->status(), 2);

    manager->requestRelease();
    EXPECT_EQ(manager->status(), 3);
    EXPECT_EQ(manager->scenesOn, 0);
    EXPECT_FLOAT_EQ(dsSceneFind(1)->fade, 0.0f);
    ASSERT_TRUE(runToStatus(0));
    EXPECT_TRUE(core->boards.empty());
    EXPECT_EQ(textureCount(), 0u);
    EXPECT_EQ(core->model, nullptr);
    EXPECT_EQ(core->demoSet, nullptr);
    EXPECT_EQ(dsSceneFind(1)->objects.objects.size() <= 8, true);
}

TEST_F(StadiumManager, TrainingGroundHasNoStaffAndAnotherStadiumFollows)
{
    useDefaultData();
    build(0);
    ASSERT_TRUE(runToStatus(2));
    EXPECT_EQ(manager->refusedFiles, 0u);
    EXPECT_FLOAT_EQ(manager->core->params->halfLength, 56.0f);
    for (gpuTex* t : manager->core->staffKit)
        EXPECT_EQ(t, nullptr);
    const std::size_t pieces = manager->core->boards.size();
    manager->requestRelease();
    ASSERT_TRUE(runToStatus(0));
    build(1);
    ASSERT_TRUE(runToStatus(2));
    EXPECT_GT(manager->core->boards.size(), pieces);
}

TEST_F(StadiumManager, AReleaseWhileBuildingWaitsForTheEndAndNeverShows)
{
    useDefaultData();
    build(1);
    for (int i = 0; i < 3; ++i)
        manager->update();
    ASSERT_EQ(manager->status(), 1);
    manager->requestRelease();
    EXPECT_EQ(manager->status(), 3);
    bool shown = false;
    ASSERT_TRUE(runUntil(
        [this, &shown] {
            manager->update();
            shown = shown || manager->scenesOn != 0;
        },
        [this] { return manager->status() == 0; }));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(manager->core->boards.empty());
    EXPECT_EQ(manager->loaded, 0);
}

TEST_F(StadiumManager, WithoutTheCrowdFeatureThereIsNoCrowdAndTheSetUpEnds)
{
    useDefaultData();
    sysEnvQuality().featureTest = 0xFFFFFFFFu & ~0x100000u;
    build(1);
    ASSERT_TRUE(runToStatus(2));
    EXPECT_NE(manager->options->word & 0x10u, 0u);
    EXPECT_EQ(manager->core->findTexture(12199), nullptr);
    EXPECT_TRUE(manager->core->textures[3].empty());
}

TEST_F(StadiumManager, TheEndTestClearsABuiltStadiumFirst)
{
    useDefaultData();
    build(1);
    ASSERT_TRUE(runToStatus(2));
    EXPECT_FALSE(manager->canEnd());
    EXPECT_EQ(manager->status(), 0);
    EXPECT_TRUE(manager->core->boards.empty());
    EXPECT_TRUE(manager->canEnd());
}

// Archives of the game's form: index -> bytes, gaps filled.
bool writeArchive(const std::string& path, const std::map<std::uint32_t, Bytes>& files)
{
    klvtools::AfsArchiveBuilder b;
    std::uint32_t next = 1;
    for (const auto& [index, bytes] : files) {
        while (next < index) {
            b.addUnnamed({});
            ++next;
        }
        b.addFile("f" + std::to_string(index), bytes);
        ++next;
    }
    return b.save(path);
}

TEST_F(StadiumManager, DamagedAndMissingFilesAreRefusedWithoutAHang)
{
    // The default cv_1 files, with the description and a file-set file
    // damaged; the model object's description too short.
    std::map<std::uint32_t, Bytes> cv1;
    const Bytes image = klvtest::defaultArchive("cv_1.img");
    for (std::uint32_t id = sysFileIdStadiumStaff; id <= sysFileIdStadiumCrowdAlt; ++id) {
        const Bytes b = klvtest::archiveEntry(image, sysFileIdIndex(id));
        if (!b.empty())
            cv1[sysFileIdIndex(id)] = b;
    }
    ASSERT_FALSE(cv1.empty());
    Bytes damaged = klvtools::stadiumPack({{Bytes(16, 1), 0}});
    damaged[4] = 0xF0;  // the entry table far outside
    cv1[sysFileIdIndex(sysFileIdStadiumDescription)] = klvtools::compressedBlockStored(damaged);
    cv1[sysFileIdIndex(stFileSetBase(1, 0, 0) + 6)] = klvtools::compressedBlockStored(Bytes(5, 0xFF));
    // A staff file with 23 kit images (24 are needed).
    {
        std::vector<klvtools::StadiumPackItem> images(23);
        for (auto& im : images) {
            Bytes palette(1024, 255), pixels(64 * 128, 200);
            im.bytes = klvtools::writeImageRecord(0, 8, 64, 128, palette, pixels);
        }
        const Bytes staff = klvtools::stadiumPack(
            {{Bytes(4, 0), 0}, {klvtools::compressedBlockDeflate(klvtools::stadiumPack(images)), 0}});
        cv1[sysFileIdIndex(sysFileIdStadiumStaff)] = klvtools::compressedBlockStored(staff);
    }
    ASSERT_TRUE(writeArchive("img/cv_1.img", cv1));
    std::map<std::uint32_t, Bytes> cv0;
    cv0[615] = klvtools::compressedBlockStored(klvtools::stadiumPack({{Bytes(279, 0), 0}}));
    ASSERT_TRUE(writeArchive("img/cv_0.img", cv0));
    startFiles();
    build(1);
    ASSERT_TRUE(runToStatus(2));
    // The description, file 6, the model object's file and the staff file.
    EXPECT_GE(manager->refusedFiles, 4u);
    for (gpuTex* t : manager->core->staffKit)
        EXPECT_EQ(t, nullptr);
    EXPECT_EQ(manager->core->model, nullptr);
    EXPECT_FLOAT_EQ(manager->core->params->halfLength, 57.0f);  // the default
    manager->requestRelease();
    ASSERT_TRUE(runToStatus(0));
}

}  // namespace
