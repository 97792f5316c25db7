// The substitution board of the default data set on the GL backend (Mesa's
// software renderer on an X server of the test's own): loaded and built as
// the fourth official's prop is, placed where he stands and turned as he
// faces, drawn in display scene 1 and read back where the camera projects
// its lit bar and its dark plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "gl_scene/glSceneFixture.h"
#include "prg_draw_pm/plPropFixtures.h"
#include "prg/demo/demoBoard.h"
#include "prg/demo/mem_change/demoMemChangeBoard.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqLight.h"

namespace {

using glscene::kHeight;
using glscene::kWidth;

constexpr std::uint32_t kSky = 0x8090A0u;

class GlSubstitutionBoard : public glscene::GlSceneFixture {
protected:
    void SetUp() override
    {
        GlSceneFixture::SetUp();
        if (!opened)
            return;
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        sysFileStart(sysFileControlGet());
    }
    void TearDown() override
    {
        if (!opened)
            return;
        if (propMade)
            mdlHumanReleaseResources(&prop);
        pltest::pumpUntil([] { return plDataReleasedCount() == 0; }, 20);
        if (sunAdded)
            zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        if (sceneUp) {
            dsSceneManagerDestroy();
            dsShadowProjectorDestroy();
        }
        if (deviceIsUp)
            glscene::deviceDown();
        GlSceneFixture::TearDown();
    }

    mdlProp prop;
    bool propMade = false;
    bool deviceIsUp = false;
    bool sceneUp = false;
    bool sunAdded = false;
    zqLight sun;
    cameraView camera;
};

struct Colours {
    int amber = 0, dark = 0;
};

// Of the pixels within r of p: the lit bar's amber ones and the plate's
// dark ones.
Colours coloursNear(const std::vector<std::uint32_t>& f, std::array<int, 2> p, int r)
{
    Colours c;
    for (int y = p[1] - r; y <= p[1] + r; ++y)
        for (int x = p[0] - r; x <= p[0] + r; ++x) {
            if (x < 0 || y < 0 || x >= int(kWidth) || y >= int(kHeight))
                continue;
            const std::uint32_t v = f[std::size_t(y) * kWidth + std::size_t(x)];
            const int red = int((v >> 16) & 255), green = int((v >> 8) & 255), blue = int(v & 255);
            c.amber += red >= 170 && green >= 110 && green <= 220 && blue <= 90 ? 1 : 0;
            c.dark += std::max({red, green, blue}) <= 50 ? 1 : 0;
        }
    return c;
}

// The board where the fourth official stands at the touch line (35.1 m
// out, his facing 0x4000 turned a quarter further: a half turn) seen from
// either side, and away from the centre unturned; each seen from 2 m in
// front of its plate, level with it. A prop without a motion used to be
// drawn where it was built, at the centre spot, whatever its place.
TEST_F(GlSubstitutionBoard, ItsLitBarAndDarkPlateAreDrawnAboveThePlaceItFollows)
{
    deviceIsUp = glscene::deviceUp(&gl);
    ASSERT_TRUE(deviceIsUp) << gl.error();
    dsSceneManagerCreate();
    sceneUp = true;
    dsScene* s = dsDisplayFrameStart();
    ASSERT_NE(s, nullptr);
    dsSceneSetClear(&s->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                    float(kSky & 255) / 255.0f, 1.0f);
    sun.setKind(zqLightKindParallel);
    sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
    zqLightRegistryGet()->add(&sun);
    sunAdded = true;

    mdlPropSetup(&prop, 1, 0, 0);
    prop.modelFile = sysFileIdIndex(sysFileIdSubstitutionBoard);
    propMade = true;
    mdlPropAcquire(&prop);
    ASSERT_TRUE(pltest::pumpUntil([this] { return mdlPropIsLoaded(&prop); }, 20));
    mdlPropBuild(&prop);
    ASSERT_NE(prop.sceneModel, nullptr);
    mdlPropSetActive(&prop, 1);

    struct Case {
        const char* what;
        float x, z, yaw;
        float eyeZ;  // the camera's offset along z from the board
        std::uint32_t in, out;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"at the touch line, seen from the pitch", 0.0f, 35.1f, pi, -2.0f, 7, 10},
        {"at the touch line, seen from outside", 0.0f, 35.1f, pi, 2.0f, 23, 4},
        {"off the centre, unturned", 12.0f, -20.0f, 0.0f, 2.0f, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float y = kDemoMemChangeBoardHeight;
        camera.setEyeTargetUp({c.x, y, c.z}, {c.x, y, c.z + c.eyeZ}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.1f);
        camera.setFar(200.0f);
        // The sun behind the board: the bar is lit of itself, whichever
        // side the sun is on.
        sun.setDirection({0.0f, -0.3f, c.eyeZ < 0.0f ? -1.0f : 1.0f});
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);
        prop.angles[0] = prop.angles[2] = 0.0f;
        prop.angles[1] = c.yaw;
        prop.position[0] = c.x;
        prop.position[1] = 0.0f;
        prop.position[2] = c.z;
        mdlPropApplyTransform(&prop, 1);
        // With its numbers on (they go to its slots' texture offsets).
        demoBoard numbers;
        demoBoardSetNumbers(&numbers, c.in, c.out);
        demoMemChangeBoardShow(numbers, prop.sceneModel);
        const std::vector<std::uint32_t> f = draw(2);
        ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
        // The bar across the middle (3 cm high), the plate 10 cm above it.
        const Colours bar = coloursNear(f, glscene::pixelOf(camera, {c.x, y, c.z}), 2);
        const Colours plate = coloursNear(f, glscene::pixelOf(camera, {c.x, y + 0.1f, c.z}), 2);
        EXPECT_GT(bar.amber, 4) << "dark " << bar.dark;
        EXPECT_GT(plate.dark, 12) << "amber " << plate.amber;
    }
}

}  // namespace
