// Display objects over the model files of an archive: the default data
// set's top model loads, takes a texture by its slot name and answers a
// play with message 7; a missing or refused file fails visibly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/mn/mnDispObj.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuModelWriter.h"
#include "tools/lib/klvUvAnimeWriter.h"
#include "zq/zqCameraStack.h"
#include "zq/zqGpuResource.h"
#include "zq/zqModelInstance.h"

namespace {

// An owner that keeps the codes it is sent.
class Owner : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return true;
    }
    std::vector<std::int32_t> codes;
};

class DispObjTest : public sttest::StadiumTest {
protected:
    // Runs the object's frames until its model is in or has failed.
    bool settle(dispObj* o)
    {
        return runUntil([o] { o->update(); }, [o] { return dispObjResourceState(o) != 0; });
    }
};

klvtools::DisplayObjectFileDesc goodFile()
{
    klvtools::DisplayObjectFileDesc d;
    klvtools::MenuPanelDesc panel;
    panel.textureName = "surface.tex";
    d.model = klvtools::writeModel(klvtools::menuPanelModel(panel));
    return d;
}

}  // namespace

TEST_F(DispObjTest, MissingOrRefusedModelsFailVisiblyNamingTheirId)
{
    // Files at 593 and on: each damaged one way; 599 is not there at all.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;  // empty: no entry
    };
    klvtools::DisplayObjectFileDesc noModel = goodFile();
    noModel.model.clear();
    klvtools::DisplayObjectFileDesc badModel = goodFile();
    badModel.model.assign(200, 0xAB);
    klvtools::DisplayObjectFileDesc badUv = goodFile();
    klvtools::UvAnimeDesc uv;
    uv.frameCount = 0;  // no frames
    badUv.uvAnime = klvtools::writeUvAnime(uv);
    const Case cases[] = {
        {"not a pack", {1, 2, 3}},
        {"a pack without a model", klvtools::displayObjectFile(noModel)},
        {"a model the loader refuses", klvtools::displayObjectFile(badModel)},
        {"a damaged texture animation", klvtools::displayObjectFile(badUv)},
        {"a description of 8 bytes", klvtools::stadiumPack({{std::vector<std::uint8_t>(8, 0), 0}})},
    };
    klvtools::AfsArchiveBuilder archive;
    for (std::uint32_t i = 1; i < 593; ++i)
        archive.addUnnamed({});
    for (const Case& c : cases)
        archive.addUnnamed(klvtools::compressedBlockDeflate(c.file));
    ASSERT_TRUE(archive.save("img/cv_0.img"));
    startFiles();

    std::uint32_t id = 593;
    for (const Case& c : cases) {
        dispObj* o = dispObjCreate();
        ASSERT_NE(o, nullptr);
        testing::internal::CaptureStderr();
        dispObjLoadModel(o, id);
        ASSERT_TRUE(settle(o)) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(dispObjFailed(o)) << c.name;
        EXPECT_FALSE(dispObjIsLoaded(o)) << c.name;
        EXPECT_NE(log.find("model " + std::to_string(id)), std::string::npos) << c.name << ": " << log;
        EXPECT_FALSE(dispObjReplaceTexture(o, "surface.tex", nullptr)) << c.name;
        delete o;
        ++id;
    }
    dispObj* o = dispObjCreate();
    testing::internal::CaptureStderr();
    dispObjLoadModel(o, 700);  // past the archive's last entry
    ASSERT_TRUE(settle(o));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dispObjFailed(o));
    EXPECT_NE(log.find("model 700"), std::string::npos) << log;
    delete o;
}

TEST_F(DispObjTest, TopModelOfTheDefaultDataLoadsTakesItsSurfaceAndAnswersAPlay)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    startFiles();
    Owner owner;
    dispObj* o = dispObjCreate();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(sysActor::attachTo(&owner, o), 0);
    EXPECT_EQ(dispObjResourceState(o), 0);  // no model yet
    dispObjLoadModel(o, sysFileIdModelObjectTop);
    ASSERT_TRUE(settle(o));
    ASSERT_TRUE(dispObjIsLoaded(o));
    EXPECT_EQ(dispObjResourceState(o), kDispObjStateReady);

    // The 2D menu's picture replaces the surface by its slot name.
    zqGpuTexture surface;
    EXPECT_FALSE(dispObjReplaceTexture(o, "top3d_tex05.tex", &surface));
    ASSERT_TRUE(dispObjReplaceTexture(o, "top3d_tex04.tex", &surface));
    zqModelInstance* in = o->model != nullptr ? dispObjMainInstance(o) : nullptr;
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->slotOverridden[0], 1);
    EXPECT_EQ(zqTextureRegistryGet()->find(in->slotKeys[0]), &surface);
    ASSERT_TRUE(dispObjReplaceTexture(o, "top3d_tex04.tex", nullptr));
    EXPECT_EQ(in->slotOverridden[0], 0);

    // Its texture animation runs while the parts play.
    dispObjSetPlay(o, 1);
    for (int i = 0; i < 20; ++i)
        o->update();
    EXPECT_EQ(in->textureMatrixBytes[0], 1);

    // A jump puts the camera on position 4 at once; a play moves it back to
    // position 1 and acknowledges with 7 once it arrives, once.
    dispObjSetParam(o, 0, 4.0f);
    dispObjCameraJump(o);
    o->update();
    EXPECT_FLOAT_EQ(o->camera[2], 0.6f);
    dispObjSetParam(o, 0, 1.0f);
    sysActorMessage play;
    play.code = kDispObjMsgPlay;
    play.force = 1;
    sysActorPostMessage(&play, o);
    owner.codes.clear();
    int frames = 0;
    while (owner.codes.empty() && frames < 100) {
        o->update();
        ++frames;
    }
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{kDispObjMsgPlayed}));
    EXPECT_EQ(frames, 30);
    EXPECT_FLOAT_EQ(o->camera[2], 3.4f);
    for (int i = 0; i < 5; ++i)
        o->update();
    EXPECT_EQ(owner.codes.size(), 1u);
    dispObjSetPlay(o, 0);
    sysActor::detach(&owner, o);
    delete o;
}

TEST_F(DispObjTest, AShownObjectIsSeenThroughItsOwnCameraUntilItIsHiddenOrGoes)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    startFiles();
    cameraStack* stack = cameraStackGet();
    const std::size_t base = stack->size();
    dispObj* o = dispObjCreate();
    ASSERT_NE(o, nullptr);
    dispObjLoadModel(o, sysFileIdModelObjectTop);
    // Shown before its model is in: nothing to see yet, no camera.
    dispObjShow(o, true);
    EXPECT_EQ(stack->size(), base);
    ASSERT_TRUE(settle(o));
    ASSERT_TRUE(dispObjIsLoaded(o));
    o->update();
    ASSERT_EQ(stack->size(), base + 1);
    EXPECT_EQ(stack->top(), &o->eye);
    // The face (at the origin, 3 m ahead at position 0) lies between the
    // camera's near and far planes, in metres.
    o->update();
    EXPECT_FLOAT_EQ(o->eye.position.z, 3.0f);
    EXPECT_LT(o->eye.nearDistance, 3.0f);
    EXPECT_GT(o->eye.farDistance, 3.0f);
    EXPECT_EQ(cameraStackTopKind(), 0u);
    // Showing twice pushes once.
    dispObjShow(o, true);
    EXPECT_EQ(stack->size(), base + 1);

    // Hidden from under a camera pushed later: that camera stays on top.
    camera later;
    stack->push(5, &later);
    dispObjShow(o, false);
    EXPECT_EQ(stack->size(), base + 1);
    EXPECT_EQ(stack->top(), &later);
    EXPECT_FALSE(stack->holds(&o->eye));
    o->update();
    EXPECT_FALSE(stack->holds(&o->eye));

    // Shown again and deleted: no entry of it is left.
    dispObjShow(o, true);
    EXPECT_TRUE(stack->holds(&o->eye));
    delete o;
    EXPECT_EQ(stack->top(), &later);
    EXPECT_EQ(stack->size(), base + 1);
    stack->pop();
    EXPECT_EQ(stack->size(), base);
}
