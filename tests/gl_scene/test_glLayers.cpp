// The capture and depth layers on the GL backend (Mesa's software renderer
// on an X server of the test's own): stadium 1 in display scene 1 with the
// depth atmosphere and the depth of field switched on and off, its small
// capture for the stadium screen, and the captures the menus read (scene
// 1024's copy and a transition's layer-128 picture), each read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDepthLayer.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/transCapture.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestWait.h"
#include "tests/gl_scene/glSceneDevice.h"
#include "tests/gl_scene/glSceneFixture.h"
#include "tests/gl_scene/glStadiumFixture.h"
#include "zq/gpuTex.h"
#include "zq/zqCamera.h"
#include "zq/zqGpuResource.h"
#include "zq/zqLight.h"

namespace {

using glscene::kHeight;
using glscene::kWidth;

constexpr std::uint32_t kSky = 0x2A4A80u;

using Picture = std::vector<std::uint32_t>;

// Level 0 of a render-target texture as 0xRRGGBB values.
Picture readTexture(zqGpuTexture* texture)
{
    Picture out;
    auto* t = static_cast<zqGpuRenderTargetTexture*>(texture);
    if (t == nullptr)
        return out;
    std::uint32_t pitch = 0;
    const std::uint8_t* bits = t->lockReadback(&pitch);
    if (bits == nullptr)
        return out;
    for (std::uint32_t y = 0; y < t->height; ++y)
        for (std::uint32_t x = 0; x < t->width; ++x) {
            std::uint32_t v;
            std::memcpy(&v, bits + std::size_t(y) * pitch + x * 4, 4);
            out.push_back(v & 0xFFFFFFu);
        }
    t->unlockReadback();
    return out;
}

int channel(std::uint32_t v, int c) { return int((v >> (16 - 8 * c)) & 255); }

int maxDifference(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(channel(a, c) - channel(b, c)));
    return d;
}

}  // namespace

class GlLayers : public glscene::GlStadiumFixture {
protected:
    void SetUp() override
    {
        GlStadiumFixture::SetUp();
        if (IsSkipped())
            return;
        // Every effect may be made: scene 1 gets its depth child.
        sysEnvQuality().featureTest = 0xFFFFFFFFu;
    }
};

TEST_F(GlLayers, StadiumOneThroughTheDepthLayersAndItsSmallCapture)
{
    dsScene* s = startScene(kSky);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->layers.layer(1), nullptr);
    ASSERT_NE(s->layers.layer(2), nullptr);
    s->addLayers(0x20);
    {
        // Above the near half of the pitch looking over it at the far stand.
        look({0.0f, 3.0f, 15.0f}, {0.0f, 18.0f, -35.0f}, 0.9f, 1.0f, 500.0f);
        ASSERT_TRUE(holdSymbols());
        ASSERT_NE(buildStadium(), nullptr);

        // The view depths of three places (eye at (0, 18, -35) looking at
        // (0, 3, 15)): the pitch's middle about 39, the far stand's top step
        // about 82, the pitch at z = 20 about 58. The pitch is sampled in
        // the middle of a stripe, off the lines of the centre.
        const auto pitch = pixel({2.6f, 0.0f, 0.0f});
        const auto stand = pixel({0.0f, 5.0f, 46.5f});
        const Picture plain = draw(2);
        ASSERT_EQ(plain.size(), std::size_t(kWidth) * kHeight);
        ASSERT_NE(at(plain, stand), kSky);

        // Depth atmosphere: neutral from 5 to 60, the far range from 60 to
        // 75; everything beyond takes the last texel.
        s->layers.pending.nearStart = 1.0f;
        s->layers.pending.nearEnd = 5.0f;
        s->layers.pending.farStart = 60.0f;
        s->layers.pending.farEnd = 75.0f;
        s->effects.enableEffect(kDsDepthFog, true);
        const Picture fogged = draw(3);
        s->effects.enableEffect(kDsDepthFog, false);
        EXPECT_LE(maxDifference(at(fogged, pitch), at(plain, pitch)), 1);
        std::uint8_t curve[1024] = {};
        dsFillAtmosphereCurve(s->layers.pending, curve);
        const float contrast = float(curve[4 * 255 + 3]) / 127.0f;
        const float redScale = float(curve[4 * 255 + 2]) / 127.0f;
        const float blueScale = float(curve[4 * 255 + 1]) / 127.0f;
        for (const auto& p : {stand, std::array<int, 2>{int(kWidth) / 2, 0}}) {
            const std::uint32_t before = at(plain, p), after = at(fogged, p);
            EXPECT_NE(before, after);
            const float scales[3] = {redScale, 1.0f, blueScale};
            for (int c = 0; c < 3; ++c) {
                const float v = (float(channel(before, c)) / 255.0f - 0.5f) * contrast + 0.5f;
                const float expected = std::clamp(v * scales[c], 0.0f, 1.0f) * 255.0f;
                EXPECT_NEAR(float(channel(after, c)), expected, 3.0f) << c << " at " << p[0] << ", " << p[1];
            }
        }

        // Depth of field, switched on as the match does: a look-at camera
        // with its focus flag on top of the camera stack hands scene 1 its
        // switch, its table and its range (sharp up to 55, fully blurred
        // behind).
        cameraLookAt focus;
        focus.setDofEnabled(true);
        focus.dofNear = 30.0f;
        focus.dofFar = 80.0f;
        for (int i = 0; i < 256; ++i)
            cameraDofTable[i] = i < 128 ? 0.5f : 1.0f;
        cameraStackGet()->push(0, &focus);
        const Picture blurred = draw(3);
        EXPECT_EQ(s->layers.current.dofOn, 1);
        EXPECT_EQ(s->layers.current.dofDepthParam[0], 30.0f);
        cameraStackGet()->pop();
        EXPECT_LE(maxDifference(at(blurred, pitch), at(plain, pitch)), 2);
        // The far stand and what is behind it: smaller steps between
        // neighbouring pixels with the blur.
        auto roughness = [&](const Picture& f) {
            long sum = 0;
            for (int y = std::max(stand[1] - 30, 0); y < std::min(stand[1] + 6, int(kHeight) - 1); ++y)
                for (int x = 20; x < int(kWidth) - 21; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum += std::abs(channel(at(f, {x, y}), c) - channel(at(f, {x + 1, y}), c)) +
                               std::abs(channel(at(f, {x, y}), c) - channel(at(f, {x, y + 1}), c));
            return sum;
        };
        const long sharp = roughness(plain), soft = roughness(blurred);
        EXPECT_GT(sharp, 0);
        EXPECT_LT(soft * 10, sharp * 9) << sharp << " " << soft;

        // Layer 32: a 128 x 72 copy of the picture for the stadium screen.
        const Picture again = draw(2);
        s->layers.pending.capture32 = 1;
        draw(1);
        zqGpuTexture* small = s->findLayer(32);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->width, 128u);
        EXPECT_EQ(small->height, 72u);
        const Picture copy = readTexture(small);
        ASSERT_EQ(copy.size(), 128u * 72u);
        auto copyAt = [&](std::array<int, 2> p) {
            return copy.at(std::size_t(p[1] * 72 / int(kHeight)) * 128 + std::size_t(p[0] * 128 / int(kWidth)));
        };
        for (const auto& p : {pitch, std::array<int, 2>{int(kWidth) / 2, 2}})
            EXPECT_LE(maxDifference(copyAt(p), at(again, p)), 16) << p[0] << ", " << p[1];
        EXPECT_TRUE(releaseStadium());
    }
}

TEST_F(GlLayers, TheMenusReadTheScenesCaptures)
{
    ASSERT_TRUE(glscene::deviceUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    mnEnvGet();
    mnRenderListsGet();
    mnRootGet();
    {
        // A texture of two colours to draw in the scenes.
        zqGpuTexture* pattern = zqGpuCreateTexture(32, 16, 1, 0, 2, pf::kGpuPoolManaged);
        ASSERT_NE(pattern, nullptr);
        std::vector<std::uint8_t> texels(32 * 16 * 4);
        for (std::size_t i = 0; i < 32 * 16; ++i) {
            const bool left = (i % 32) < 16;
            const std::uint8_t bgra[4] = {std::uint8_t(left ? 20 : 220), 140, std::uint8_t(left ? 230 : 30), 255};
            std::memcpy(&texels[i * 4], bgra, 4);
        }
        pattern->writeLevel(0, 0, texels.data(), 0);

        // Scene 1024 of the menus: layer 256 copies it every frame.
        mnRenderTarget* own = mnRenderTargetCreateOwn();
        ASSERT_NE(own, nullptr);
        dsScene* menuScene = dsSceneFind(1024);
        ASSERT_NE(menuScene, nullptr);
        menuScene->clearSet->setClear(0.1f, 0.5f, 0.3f, 1.0f, 1.0f);
        auto* picture = new dsScenePicture();
        picture->showTexture(pattern);
        picture->placeAt(100.0f, 40.0f);
        // Drawn with the world, before the layers (the picture is an overlay
        // otherwise, drawn after the captures).
        picture->drawFlags = 0x1080C;
        menuScene->addObject(picture);

        // Scene 1 with layer 128 for a transition's capture node.
        dsScene* one = dsDisplayFrameStart();
        ASSERT_NE(one, nullptr);
        one->addLayers(0x80);
        dsSceneSetClear(&one->effects, 0.6f, 0.2f, 0.1f, 1.0f);
        auto* onePicture = new dsScenePicture();
        onePicture->showTexture(pattern);
        onePicture->placeAt(30.0f, 50.0f);
        onePicture->drawFlags = 0x1080C;
        one->addObject(onePicture);

        draw(2);
        gpuTex* menuTexture = mnRenderTargetTexture(own);
        ASSERT_NE(menuTexture, nullptr);
        const dsTargetEntry* sceneTarget = nullptr;
        for (const dsTargetEntry* e : menuScene->layers.pool)
            if ((e->owners & kDsSceneOwner) != 0 && e->key[3] == 2)
                sceneTarget = e;
        ASSERT_NE(sceneTarget, nullptr);
        const Picture copy = readTexture(menuTexture->deviceTexture);
        const Picture scene = readTexture(sceneTarget->texture);
        ASSERT_EQ(copy.size(), 1024u * 256u);
        EXPECT_EQ(copy, scene);
        // The pattern is in it where it was placed, on the clear colour.
        EXPECT_EQ(copy[std::size_t(48) * 1024 + 105], 0xE68C14u);
        EXPECT_EQ(copy[std::size_t(48) * 1024 + 125], 0x1E8CDCu);
        EXPECT_LE(maxDifference(copy[10], 0x1A7F4Du), 1);

        // A transition asks scene 1 for its picture in layer 128.
        gpuTex* capture = transSceneCapture(1, 0);
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->deviceTexture, one->findLayer(128));
        const Picture frame = draw(1);
        const Picture captured = readTexture(capture->deviceTexture);
        ASSERT_EQ(captured.size(), frame.size());
        EXPECT_EQ(captured, frame);
        EXPECT_EQ(at(captured, {35, 58}), 0xE68C14u);

        menuScene->removeObject(picture);
        delete picture;
        mnRenderTargetDelete(own);
        one->removeObject(onePicture);
        delete onePicture;
        transSceneCaptureRelease();
        pattern->release();
    }
    mnRootDelete();
    mnRenderListsFree();
    mnEnvDestroy();
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    glscene::deviceDown();
}

TEST_F(GlLayers, StadiumOnesGoalNetStandsBehindTheGoalAndSwingsWhenPushed)
{
    ASSERT_NE(startScene(kSky), nullptr);
    {
        // From the side, 14 m away (eye at (53.5, 1.2, 14)), looking across
        // goal 0's net: a push into its back bulges it sideways on screen.
        look({54.5f, 1.0f, 0.0f}, {53.5f, 1.2f, 14.0f}, 0.9f, 1.0f, 500.0f);
        ASSERT_TRUE(holdSymbols());
        dsRouterMake();
        stManager* manager = buildStadium();
        ASSERT_NE(manager, nullptr);
        stGoalnetHandle* net = manager->core->goalnetCloth[0];
        ASSERT_NE(net, nullptr);
        // Let it settle first (headless steps; the frames step it too).
        for (int i = 0; i < 3000 && !net->points->asleep; ++i)
            net->step();
        ASSERT_TRUE(net->points->asleep);

        // The corner flag beyond the goal line stands in this view, and the
        // floodlights' glow and the sun's glare change from frame to frame;
        // hidden, so that only the net can change what the picture shows.
        manager->core->objectSet->hide(kStObjCornerFlag | kStObjStandLight | kStObjSun | kStObjSunEffect);
        // The back of the net fills the middle of the picture: not sky.
        const auto back = pixel({54.4f, 1.2f, 0.0f});
        const Picture still = draw(2);
        ASSERT_EQ(still.size(), std::size_t(kWidth) * kHeight);
        EXPECT_NE(at(still, back), kSky);
        EXPECT_EQ(draw(2), still);
        // It is the net that covers it: held, the stand behind shows.
        manager->core->goalnetModel[0]->hold = 1;
        const Picture bare = draw(2);
        manager->core->goalnetModel[0]->hold = 0;
        EXPECT_NE(at(bare, back), at(still, back));

        // A shot into the net's middle, through the stadium command.
        const float from[3] = {52.68203f, 1.0f, 0.0f}, to[3] = {55.0f, 1.0f, 0.0f};
        stGoalnetCommand push(0, 0, new stGoalnetImpulse(from, to, 0.12f, 0));
        stGoalnetRequest request;
        request.command = &push;
        sysActorPostMessage(&request, dsRouterGet());
        EXPECT_EQ(net->waiting(), 1u);
        const Picture swung = draw(4);
        EXPECT_EQ(net->waiting(), 0u);
        EXPECT_FALSE(net->points->asleep);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < still.size(); ++i)
            changed += still[i] != swung[i] ? 1 : 0;
        // Two frames without a push drew the same picture (above), so any
        // pixel that moved is the dent the ball made and its swing.
        EXPECT_GT(changed, 0u);
        EXPECT_TRUE(releaseStadium());
        dsRouterFree();
    }
}
