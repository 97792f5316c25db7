// The pack scene script run frame by frame over a pack made by the tools'
// writer: every opcode, with positions, angles, texture numbers, palette
// bytes and the frames at which each wait lets go worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/mn/mnModelNode.h"
#include "prg/draw/pm/pmModel.h"
#include "respackTestFixture.h"
#include "tools/lib/klvMenuModelWriter.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvTexturePackWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "tools/lib/klvUvAnimeWriter.h"
#include "zq/gpuSoftImage.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

using namespace respacktest;
using klvtools::PackScript;

namespace {

// A scene with the hooks a derived scene gives: the selector answers 1 for
// 42, the first step test holds object 1 until scene time 11, and sub-actors
// share the scene's pack.
class TestScene : public respackModel {
public:
    std::int32_t select(std::uint32_t value) override { return value == 42 ? 1 : 0; }
    respackModel* createSubActor() override { return new respackModel(this); }
    std::int32_t stepTest(respackNode* object, std::int32_t scene) override
    {
        stepScenes.push_back(scene);
        return object == held && sceneTime < 11.0f ? 1 : 0;
    }
    std::int32_t stepTestSecond(respackNode*, std::int32_t) override
    {
        ++secondTests;
        return 0;
    }
    respackNode* held = nullptr;
    std::vector<std::int32_t> stepScenes;
    int secondTests = 0;
};

// Receives the script's messages.
class Owner : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == 0x4000123) {
            codes.push_back(m->code);
            // The script's record carries its value after the base record.
            struct Record : sysActorMessage {
                std::uint32_t value;
            };
            values.push_back(static_cast<Record*>(m)->value);
            forces.push_back(m->force);
        }
        return sysActor::handleMessage(m);
    }
    std::vector<std::int32_t> codes;
    std::vector<std::uint32_t> values;
    std::vector<std::uint8_t> forces;
};

std::vector<std::uint8_t> panelModel()
{
    klvtools::MenuPanelDesc panel;
    panel.textureName = "face.tex";
    return klvtools::writeModel(klvtools::menuPanelModel(panel));
}

// The scene script: every opcode once at least.
std::vector<std::uint8_t> sceneScript()
{
    PackScript p;
    p.op(264).b(0).b(1).b(2);    // objects 0, 1 from entries 1, 2 (panels)
    p.op(264).b(-1).b(1).b(1);   // object 255 from the panel
    p.op(270).b(2).b(5).b(1);    // object 2 of the second kind from entry 5
    p.op(281).b(3).b(1).b(1);    // object 3, drawn in order 0x90
    p.op(279).b(0).f(1.5f).f(0.5f).f(-2.0f);
    p.op(258).b(1).f(512.0f).f(-256.0f).f(1280.0f);
    p.op(275).b(1).s(16384).s(-16384).s(0);
    p.op(265).b(0).z("any").b(0);        // every texture under its own name
    p.op(265).b(1).z("face.tex").b(4);   // ball.tex's texture as "face.tex"
    p.op(266).b(0).b(0).b(2);            // objects 0, 1 hidden
    p.op(260).b(0).b(1).b(1).b(1);       // a part from the panel, shown
    p.op(276).b(0).b(1).b(0).b(1);       // part 1 of object 0 hidden
    p.op(269).b(3).b(0).b(1);            // object 3 hangs from object 0, joint 1
    p.op(277).b(0).b(2).b(1).b(7);       // object 1 hangs from object 0, joint 2
    p.op(283).b(3).b(0).b(2).b(9);       // object 2 hangs from object 3, joint 0
    p.op(271).b(2).b(5);                 // object 2's motion: 4 frames
    p.op(272).b(0).b(6);                 // an entry without data: nothing
    p.op(272).b(1).b(8);                 // object 1's texture animation
    p.op(273).b(3).b(1);                 // a part of the second kind
    p.op(268).z("face.tex").w(3).b(10).b(20).b(30).b(40);
    p.op(267);
    p.op(274).b(0x55).b(0x66);
    p.op(262);
    p.op(282);
    p.op(13).w(1).w(2).w(3).w(4);
    p.op(8).w(0x4000123).w(99);
    p.op(5);
    p.op(280).b(2).b(1);                       // object 2's motion from time 0
    p.op(259).b(0).s(8192).f(2560.0f).f(0.0f).f(0.0f).f(4.0f);
    p.op(7);
    p.op(261).b(2).b(1);
    p.op(6).f(10.0f);
    p.op(257).b(0).b(2);
    p.op(278).b(3).b(1);
    p.op(284).b(2).b(1);
    p.op(263).b(3).f(256).f(512).f(768).f(1024).f(1280).f(1536).f(16.0f).f(-77.0f).f(13.0f);
    p.op(3).f(100.0f);
    p.op(11).w(42).to("A").to("B");
    p.label("A").op(0);
    p.label("B").op(10).w(77).to("C").to("D").to("E");
    p.label("C").op(0);
    p.label("D").op(0);
    p.label("E").op(12);
    p.op(1).b(7);
    p.op(2).to("SUB");
    p.op(4);
    p.op(9).to("FIN");
    p.label("SUB").op(6).f(2.0f);
    p.op(0);
    p.label("FIN").op(0);
    return p.bytes();
}

std::vector<klvtools::TexturePackEntry> sceneEntries()
{
    std::vector<std::uint8_t> palette(1024, 0);
    palette[4] = 200;  // entry 1: red
    const std::vector<std::uint8_t> face =
        klvtools::writeImageRecord(7, 8, 2, 2, palette, std::vector<std::uint8_t>{0, 1, 1, 0});
    const std::vector<std::uint8_t> ball =
        klvtools::writeImageRecord(8, 32, 1, 1, std::vector<std::uint8_t>(1024, 0), std::vector<std::uint8_t>{1, 2, 3, 4});
    // A motion archive's head: its word and a frame count of 4.
    const std::vector<std::uint8_t> motion = {0x01, 0x00, 0x01, 0xFF, 4, 0, 0, 0};
    PackScript sub;
    sub.op(0);
    // A texture animation of the panel's material: u offset 0 to 0.6 over
    // 60 frames.
    klvtools::UvAnimeDesc uv;
    uv.frameCount = 60;
    uv.materialIds = {zqMakeNameId("face.tex")};
    klvtools::UvCurve u;
    u.target = 0;
    u.frames = {0, 60};
    u.values = {0.0f, 0.6f};
    uv.curves = {u};
    return {
        {"scene.scr", sceneScript()},
        {"panel.mdl", panelModel()},
        {"panel2.mdl", panelModel()},
        {"face.tex", face},
        {"ball.tex", ball},
        {"motion.mot", motion},
        {"nothing", {}, false},
        {"sub.scr", sub.bytes()},
        {"panel.uva", klvtools::writeUvAnime(uv)},
    };
}

respackNode* objectOf(respackModel* a, std::int8_t n)
{
    const auto it = a->context->objects.find(n);
    return it != a->context->objects.end() ? it->second : nullptr;
}

std::uint16_t textureNumber(respackModel* a, const char* name)
{
    const auto it = a->context->textures.find(name);
    return it != a->context->textures.end() && it->second.texture != nullptr ? it->second.texture->id : 0;
}

using PackScene = PackTest;

}  // namespace

TEST_F(PackScene, EveryOpcodeStepsFrameByFrameAsWorkedByHand)
{
    serve(kPackId, klvtools::writeTexturePackFile(sceneEntries()));
    auto* owner = new Owner();
    auto* scene = new TestScene();
    sysActor::attachTo(owner, scene);
    scene->requestDisplayScene();
    ASSERT_NE(scene->displayScene, nullptr);
    EXPECT_EQ(scene->displayScene->id, kRespackDisplayScene);
    scene->loadPackage(kPackId);
    EXPECT_EQ(scene->state, respackModel::kStateLoading);
    ASSERT_TRUE(untilRunning(scene));
    ASSERT_TRUE(scene->isLoaded());

    // The ".tex" entries became textures numbered by their images' own ids.
    ASSERT_EQ(scene->context->textures.size(), 2u);
    for (const char* name : {"face.tex", "ball.tex"}) {
        const respackTexture& t = scene->context->textures.at(name);
        EXPECT_EQ(t.wait, 1) << name;
        EXPECT_EQ(t.pending, 0) << name;
        EXPECT_EQ(t.texture->loadState.load(), kGpuTexLoadDone) << name;
        EXPECT_EQ(t.texture->id, static_cast<std::uint16_t>(static_cast<gpuImage*>(t.texture)->uniqueId));
        EXPECT_EQ(t.texture->params.singleLevel, 0);
    }
    const std::uint16_t faceId = textureNumber(scene, "face.tex");
    const std::uint16_t ballId = textureNumber(scene, "ball.tex");

    // Run 0 (scene time 0): everything up to the timed move.
    scene->update();
    EXPECT_FLOAT_EQ(scene->sceneTime, 1.0f);
    ASSERT_EQ(scene->context->objects.size(), 5u);
    respackNode* o0 = objectOf(scene, 0);
    respackNode* o1 = objectOf(scene, 1);
    respackNode* o2 = objectOf(scene, 2);
    respackNode* o3 = objectOf(scene, 3);
    respackNode* shown = objectOf(scene, -1);
    ASSERT_TRUE(o0 && o1 && o2 && o3 && shown);
    scene->held = o1;
    ASSERT_NE(o0->model, nullptr);
    ASSERT_NE(o1->model, nullptr);
    EXPECT_EQ(o2->model, nullptr);  // the motion entry is no model
    EXPECT_EQ(o2->kind, respackNode::kKindSecond);
    EXPECT_EQ(o2->state, 3);
    EXPECT_EQ(o0->kind, respackNode::kKindModel);
    EXPECT_EQ(o3->drawOrder, 0x90u);
    EXPECT_EQ((o3->model->sceneModel->drawFlags >> 4) & 0xFFu, 0x90u);

    // Object 255 went into the display scene; the others stay in scene 1.
    EXPECT_EQ(shown->model->sceneModel->sceneId, kRespackDisplayScene);
    EXPECT_EQ(o0->model->sceneModel->sceneId, 1);

    // 258: (512, -256, 1280) / 2.56 hundredths of a metre.
    EXPECT_NEAR(o1->position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(o1->position.y, -1.0f, 1e-5f);
    EXPECT_NEAR(o1->position.z, 5.0f, 1e-5f);
    EXPECT_NEAR(o1->model->position.x, 2.0f, 1e-5f);
    EXPECT_EQ(o1->angles[0], 16384);
    EXPECT_EQ(o1->angles[1], 49152);
    EXPECT_EQ(o1->angles[2], 0);

    // 265: every texture under its own name on object 0; ball.tex's number
    // as "face.tex" on object 1, which its model's slot now draws.
    EXPECT_EQ(o0->textures, (std::map<std::string, std::uint16_t>{{"ball.tex", ballId}, {"face.tex", faceId}}));
    EXPECT_EQ(o1->textures, (std::map<std::string, std::uint16_t>{{"face.tex", ballId}}));
    zqModelInstance* in1 = o1->model->mainDraw()->instance;
    ASSERT_NE(in1, nullptr);
    ASSERT_GE(in1->slotKeys.size(), 1u);
    EXPECT_EQ(in1->slotOverridden[0], 1);
    EXPECT_TRUE(in1->slotKeys[0] == zqTextureKeyNumeric(ballId));
    EXPECT_TRUE(o0->model->mainDraw()->instance->slotKeys[0] == zqTextureKeyNumeric(faceId));

    // 266, 260, 276: hidden; one part added, then hidden.
    EXPECT_EQ(o0->shown, 0);
    EXPECT_EQ(o1->shown, 0);
    EXPECT_EQ(o3->shown, 1);
    EXPECT_EQ(o0->model->sceneModel->visible, 0);
    EXPECT_EQ(o0->parts, 1);
    EXPECT_EQ(o0->partFlags.at(1), 0);
    EXPECT_EQ(o3->parts, 1);  // 273
    // 272: the animation went to object 1's model; object 0 got none.
    EXPECT_NE(o1->model->uvAnime, nullptr);
    EXPECT_EQ(o0->model->uvAnime, nullptr);

    // 269, 277, 283: who hangs from whom.
    EXPECT_EQ(o3->linkedTo, o0);
    EXPECT_EQ(o3->model->provider, o0->model);
    EXPECT_EQ(o3->model->jointIndex, 1);
    EXPECT_EQ(o1->model->provider, o0->model);
    EXPECT_EQ(o1->model->jointIndex, 2);
    ASSERT_EQ(o0->attached.count(o1), 1u);
    EXPECT_EQ(o0->attached.at(o1).value, 7);
    EXPECT_EQ(o0->attached.at(o1).mode, 1);
    ASSERT_EQ(o3->attached.count(o2), 1u);
    EXPECT_EQ(o3->attached.at(o2).joint, 0);
    EXPECT_EQ(o3->attached.at(o2).value, 9);
    EXPECT_EQ(o3->attached.at(o2).mode, 2);

    // 268 wrote palette entry 3; 267 converted it again.
    const respackTexture& face = scene->context->textures.at("face.tex");
    EXPECT_EQ(std::vector<std::uint8_t>(face.texture->palette + 12, face.texture->palette + 16),
              (std::vector<std::uint8_t>{10, 20, 30, 40}));
    EXPECT_EQ(face.pending, 0);
    EXPECT_EQ(face.texture->loadState.load(), kGpuTexLoadQueued);

    // 13 on the current scene (the actor's, scene 1); 8 to the owner.
    dsScene* one = dsSceneFind(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->useViewRect, 1);
    EXPECT_EQ(std::vector<std::int32_t>(one->viewRect, one->viewRect + 4), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(owner->codes, std::vector<std::int32_t>{0x4000123});
    EXPECT_EQ(owner->values, std::vector<std::uint32_t>{99});
    EXPECT_EQ(owner->forces, std::vector<std::uint8_t>{1});
    EXPECT_EQ(scene->waitFlag, 5);

    // 259: from (1.5, 0.5, -2) to (10, 0, 0) by scene time 4, re-aimed each
    // frame: the rate 1 / (4 - t) covers a quarter of the way per frame; the
    // heading turns from 0 to 8192 in steps of 2048.
    const float xs[4] = {3.625f, 5.75f, 7.875f, 10.0f};
    const float ys[4] = {0.375f, 0.25f, 0.125f, 0.0f};
    const float zs[4] = {-1.5f, -1.0f, -0.5f, 0.0f};
    const std::uint16_t yaws[4] = {2048, 4096, 6144, 8192};
    const std::uint32_t moveAt = scene->ip;
    for (int t = 0; t < 4; ++t) {
        if (t > 0)
            scene->update();
        EXPECT_NEAR(o0->position.x, xs[t], 1e-4f) << t;
        EXPECT_NEAR(o0->position.y, ys[t], 1e-4f) << t;
        EXPECT_NEAR(o0->position.z, zs[t], 1e-4f) << t;
        EXPECT_EQ(o0->angles[1], yaws[t]) << t;
        EXPECT_EQ(scene->ip, moveAt) << t;  // yields on the move
        EXPECT_NEAR(o0->model->position.x, xs[t], 1e-4f) << t;
    }

    // Runs 4 and 5: the move is done; 7 holds while the wait flag is 5.
    scene->update();
    const std::uint32_t waitAt = scene->ip;
    EXPECT_GT(waitAt, moveAt);
    scene->update();
    EXPECT_EQ(scene->ip, waitAt);
    sysActorMessage other{0x7000002, 0, 1};
    sysActorPostMessage(&other, scene);
    EXPECT_EQ(scene->waitFlag, 5);
    sysActorMessage release{kRespackMsgRelease, 0, 1};
    sysActorPostMessage(&release, scene);
    EXPECT_EQ(scene->waitFlag, 0);

    // Runs 6 and 7: object 2's motion of 4 frames plays 8 scene time units
    // from time 0 (261 busy); runs 8 and 9: 6 waits for time 10; run 10: the
    // step test holds object 1 until time 11.
    std::vector<std::uint32_t> ips;
    for (int t = 6; t <= 10; ++t) {
        scene->update();
        ips.push_back(scene->ip);
    }
    EXPECT_EQ(ips[0], ips[1]);
    EXPECT_GT(ips[2], ips[1]);
    EXPECT_EQ(ips[2], ips[3]);
    EXPECT_GT(ips[4], ips[3]);
    EXPECT_FALSE(o2->busy(8.0f));
    EXPECT_TRUE(o2->busy(7.9f));
    // The step tests ran with the actor's scene id, each frame over both
    // objects of the range.
    EXPECT_EQ(scene->stepScenes, (std::vector<std::int32_t>{1, 1}));

    // Run 11: past the step tests, object 2's motion held at 11, then the
    // two-point move toward (1, -2, 3) with its aim toward (4, -5, 6) by
    // time 13: half the way, then the rest.
    scene->update();
    EXPECT_EQ(scene->secondTests, 1);
    EXPECT_EQ(o2->motionHeld, 1);
    EXPECT_FLOAT_EQ(o2->heldTime, 11.0f);
    EXPECT_FALSE(o2->busy(12.0f));
    EXPECT_NEAR(o3->position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(o3->position.y, -1.0f, 1e-5f);
    EXPECT_NEAR(o3->position.z, 1.5f, 1e-5f);
    EXPECT_NEAR(o3->aim.x, 2.0f, 1e-5f);
    EXPECT_NEAR(o3->aim.y, -2.5f, 1e-5f);
    EXPECT_NEAR(o3->aim.z, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(o3->roll, 16.0f);
    scene->update();  // run 12: rate 1, still yields
    EXPECT_NEAR(o3->position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(o3->aim.z, 6.0f, 1e-5f);
    const std::uint32_t twoPointAt = scene->ip;

    // Run 13: time set to 100, the selector's 1 picks B, key 77's index 2
    // picks E, whose 12 ends the frame's run after it.
    respackSetLabel(scene, 77, 2);
    scene->update();
    EXPECT_FLOAT_EQ(scene->sceneTime, 101.0f);
    EXPECT_GT(scene->ip, twoPointAt);
    EXPECT_EQ(scene->state, respackModel::kStateRunning);

    // Run 14 on: two sub-actors share the scene; 4 waits until both ended
    // (the entry's script at once, the offset's at its time 2), then the
    // scene ends in run 20.
    int run = 14;
    for (; run < 40 && scene->state == respackModel::kStateRunning; ++run) {
        scene->update();
        if (run == 14) {
            ASSERT_EQ(scene->children.size(), 2u);
            for (sysActor* c : scene->children)
                EXPECT_EQ(static_cast<respackModel*>(c)->context, scene->context);
        }
        std::vector<sysActor*> subs(scene->children.begin(), scene->children.end());
        for (sysActor* c : subs)
            c->update();
    }
    EXPECT_EQ(run - 1, 20);
    EXPECT_EQ(scene->state, respackModel::kStateEnded);
    EXPECT_EQ(scene->scriptError, 0);
    EXPECT_TRUE(scene->children.empty());

    // The end frees the pack's own textures and objects.
    gpuTex* faceTexture = face.texture;
    EXPECT_TRUE(scene->canEnd());
    EXPECT_NE(faceTexture->flags & kGpuTexReleased, 0);
    EXPECT_EQ(dsSceneFind(kRespackDisplayScene), nullptr);
    delete scene;
    delete owner;
}

TEST_F(PackScene, WaitingForATimeEndsInTheFirstFrameThatReachesIt)
{
    PackScript p;
    p.op(6).f(30.0f).op(0);
    serve(kPackId, klvtools::writeTexturePackFile({{"scene.scr", p.bytes()}}));
    sysActor owner;
    auto* scene = new respackModel();
    sysActor::attachTo(&owner, scene);
    scene->loadPackage(kPackId);
    ASSERT_TRUE(untilRunning(scene));
    int runs = 0;
    while (scene->state == respackModel::kStateRunning && runs < 100) {
        scene->update();
        ++runs;
    }
    // Runs at scene times 0 .. 30: the 31st.
    EXPECT_EQ(runs, 31);
    EXPECT_EQ(scene->scriptError, 0);
    // Ended, with its file request done: the next update ends the actor
    // (outside a task group it is deleted at once).
    scene->update();
    EXPECT_TRUE(owner.children.empty());
}

TEST_F(PackScene, AnInstructionAfterAByteOperandStartsAtTheNextMultipleOfFour)
{
    // Laid out by hand: 266 at 0, its three bytes at 4..6, a pad byte at 7
    // that must be skipped, then 275 at 8 with its object at 12, a pad at 13
    // and its three 16-bit angles at 14, 16 and 18; 0 at 20.
    const std::vector<std::uint8_t> script = {
        0x08, 0x01, 0, 0,  0, 1, 1,  0xEE,   // 264: object 0 from entry 1
        0x13, 0x01, 0, 0,  0, 0xEE, 0x00, 0x10, 0x00, 0x20, 0x00, 0x30,  // 275
        0, 0, 0, 0};
    serve(kPackId, klvtools::writeTexturePackFile({{"scene.scr", script}, {"m", {1, 2, 3}}}));
    auto* scene = new respackModel();
    scene->loadPackage(kPackId);
    ASSERT_TRUE(untilRunning(scene));
    scene->update();
    EXPECT_EQ(scene->scriptError, 0);
    EXPECT_EQ(scene->state, respackModel::kStateEnded);
    respackNode* o = objectOf(scene, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->angles[0], 0x1000);
    EXPECT_EQ(o->angles[1], 0x2000);
    EXPECT_EQ(o->angles[2], 0x3000);
    EXPECT_TRUE(scene->canEnd());
    delete scene;
}
