// An animated prop model on the GL backend (Mesa's software renderer on an
// X server of the test's own): a white ball carried by the second bone of a
// two-bone prop, whose animation lifts that bone by 2 m over its second,
// drawn in display scene 1 and read back where the camera projects the
// ball at each time: the ball is found where the motion puts it and gone
// from where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneFixture.h"
#include "prg_draw_pm/plPropFixtures.h"
#include "prg/draw/anm/anmFeature.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/mdlPropScene.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/system/file/sysFileControl.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvMotionWriter.h"
#include "tools/lib/klvStadiumWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqAnimData.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqLight.h"

namespace {

using glscene::kHeight;
using glscene::kWidth;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kSky = 0x203040u;

Bytes pack(const std::vector<Bytes>& items)
{
    std::vector<klvtools::StadiumPackItem> v;
    for (const Bytes& b : items)
        v.push_back({b, 0});
    return klvtools::stadiumPack(v);
}

class GlPropMotion : public glscene::GlSceneFixture {
protected:
    void SetUp() override
    {
        GlSceneFixture::SetUp();
        if (!opened)
            return;
        savedRate = zqAnimDefaultRate();
        zqAnimSetDefaultRate(30.0f);
        sysEnvQuality().featureTest |= anmFeatureBlend;
    }
    void TearDown() override
    {
        if (!opened)
            return;
        if (propMade)
            mdlHumanReleaseResources(&prop);
        settle([] { return plDataReleasedCount() == 0; });
        if (sunAdded)
            zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        if (sceneUp) {
            dsSceneManagerDestroy();
            dsShadowProjectorDestroy();
        }
        if (deviceIsUp)
            glscene::deviceDown();
        zqAnimSetDefaultRate(savedRate);
        GlSceneFixture::TearDown();
    }

    template <class Done>
    static bool settle(Done done)
    {
        return pltest::pumpUntil(done, 20);
    }

    mdlProp prop;
    bool propMade = false;
    bool deviceIsUp = false;
    bool sceneUp = false;
    bool sunAdded = false;
    zqLight sun;
    cameraView camera;
    float savedRate = 30.0f;
};

// Of the pixels within r of p, how many are lit well above the sky.
int brightNear(const std::vector<std::uint32_t>& f, std::array<int, 2> p, int r)
{
    int n = 0;
    for (int y = p[1] - r; y <= p[1] + r; ++y)
        for (int x = p[0] - r; x <= p[0] + r; ++x) {
            if (x < 0 || y < 0 || x >= int(kWidth) || y >= int(kHeight))
                continue;
            const std::uint32_t c = f[std::size_t(y) * kWidth + std::size_t(x)];
            const int lo = std::min({int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)});
            n += lo > 120 ? 1 : 0;
        }
    return n;
}

TEST_F(GlPropMotion, TheBallOfAnAnimatedPropIsDrawnWhereItsMotionPutsIt)
{
    klvtools::AfsArchiveBuilder b;
    for (std::uint32_t i = 1; i < 280; ++i)
        b.addUnnamed({});
    // The ball hangs from bone 1, which rests 1 m above bone 0 and rises to
    // 3 m over a second: the ball's centre stands 2t m up after t seconds.
    b.addFile("f280", klvtools::compressedBlockStored(pack({pack({pltest::twoBoneBallModel(true)})})));
    b.addFile("f281", klvtools::compressedBlockStored(pltest::liftAnimation(1)));
    ASSERT_TRUE(b.save("img/cv_0.img"));
    sysFileStart(sysFileControlGet());

    deviceIsUp = glscene::deviceUp(&gl);
    ASSERT_TRUE(deviceIsUp) << gl.error();
    dsSceneManagerCreate();
    sceneUp = true;
    dsScene* s = dsDisplayFrameStart();
    ASSERT_NE(s, nullptr);
    glscene::clearTo(s, kSky);
    // Looking at the middle of the ball's path from 3.5 m in front, the sun
    // behind the camera.
    camera.setEyeTargetUp({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 3.5f}, {0.0f, 1.0f, 0.0f});
    camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
    camera.setNear(0.1f);
    camera.setFar(100.0f);
    glscene::addSun(&sun, {0.0f, -0.3f, -1.0f});
    sunAdded = true;
    zqLightRegistryGet()->setWorldMatrix(camera.getView());
    dsCopyView(cameraStackGet()->view(), camera);

    mdlPropSetup(&prop, 1, 0, 0);
    prop.modelFile = 280;
    propMade = true;
    mdlPropAcquire(&prop);
    ASSERT_TRUE(mdlPropSetAnimation(&prop, 281));
    ASSERT_TRUE(settle([this] { return mdlPropIsLoaded(&prop); }));
    mdlPropBuild(&prop);
    ASSERT_NE(prop.sceneModel, nullptr);
    ASSERT_NE(prop.player, nullptr);
    mdlPropSetActive(&prop, 1);
    mdlPropApplyTransform(&prop, 1);

    // Seconds into the motion and the ball's height: 2t m (the last pose of
    // the motion is sampled just before its end, a hair under 2 m).
    const float times[] = {0.0f, 0.5f, 1.0f};
    std::vector<std::uint32_t> pictures[3];
    for (int i = 0; i < 3; ++i) {
        mdlPropPlay(&prop, times[i], 0.0f);
        mdlPropApplyTransform(&prop, 1);
        pictures[i] = draw(2);
        ASSERT_EQ(pictures[i].size(), std::size_t(kWidth) * kHeight);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const auto p = glscene::pixelOf(camera, {0.0f, 2.0f * times[j], 0.0f});
            const int n = brightNear(pictures[i], p, 2);
            SCOPED_TRACE(testing::Message() << "picture at " << times[i] << " s, ball place of " << times[j]
                                            << " s: " << n << " bright of 25");
            if (i == j)
                EXPECT_GE(n, 20);
            else
                EXPECT_EQ(n, 0);
        }
}

}  // namespace
