// The substitution board of the default data set on the GL backend (Mesa's
// software renderer on an X server of the test's own): loaded and built as
// the fourth official's prop is, placed where he stands and turned as he
// faces, drawn in display scene 1 and read back where the camera projects
// its lit bar and its dark plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "gl_scene/glSceneContext.h"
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

    // The board of the default data, loaded and built as the official's prop,
    // in display scene 1 under a sun.
    void setUpBoard()
    {
        deviceIsUp = glscene::deviceUp(&gl);
        ASSERT_TRUE(deviceIsUp) << gl.error();
        dsSceneManagerCreate();
        sceneUp = true;
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        glscene::clearTo(s, kSky);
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
    }

    // Looks at the board from `eyeZ` along z, level with its centre, placed
    // at (x, z) and turned by yaw, its numbers shown; answers the frame.
    std::vector<std::uint32_t> look(float x, float z, float yaw, float eyeZ, std::uint32_t in, std::uint32_t out)
    {
        const float y = kDemoMemChangeBoardHeight;
        camera.setEyeTargetUp({x, y, z}, {x, y, z + eyeZ}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.1f);
        camera.setFar(200.0f);
        // The sun behind the board: its lit parts are lit of themselves,
        // whichever side the sun is on.
        sun.setDirection({0.0f, -0.3f, eyeZ < 0.0f ? -1.0f : 1.0f});
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);
        prop.angles[0] = prop.angles[2] = 0.0f;
        prop.angles[1] = yaw;
        prop.position[0] = x;
        prop.position[1] = 0.0f;
        prop.position[2] = z;
        mdlPropApplyTransform(&prop, 1);
        // The numbers go to its slots' texture offsets.
        demoBoard numbers;
        demoBoardSetNumbers(&numbers, in, out);
        EXPECT_TRUE(demoMemChangeBoardShow(numbers, prop.sceneModel)) << "the board has the four slots";
        return draw(2);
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
    setUpBoard();
    if (HasFatalFailure())
        return;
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
        const std::vector<std::uint32_t> f = look(c.x, c.z, c.yaw, c.eyeZ, c.in, c.out);
        ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
        // The bar across the middle (3 cm high); the plate 10 cm above it,
        // beside the digits.
        const float y = kDemoMemChangeBoardHeight;
        const Colours bar = coloursNear(f, glscene::pixelOf(camera, {c.x, y, c.z}), 2);
        const Colours plate = coloursNear(f, glscene::pixelOf(camera, {c.x + 0.15f, y + 0.1f, c.z}), 2);
        EXPECT_GT(bar.amber, 4) << "dark " << bar.dark;
        EXPECT_GT(plate.dark, 12) << "amber " << plate.amber;
    }
}

// The amber pixels of the digit that stands at local (lx, ly) on the face
// the camera sees, on a board at (x, z) turned by 0 or a half turn.
int digitAmber(const std::vector<std::uint32_t>& f, cameraView& camera, float x, float z, float yaw, float lx,
               float ly)
{
    const float turn = std::cos(yaw) > 0.0f ? 1.0f : -1.0f;
    constexpr float kHalfW = 0.12f * 17.0f / 52.0f * 0.5f, kHalfH = 0.06f;
    const std::array<int, 2> a = glscene::pixelOf(camera, {x + turn * (lx - kHalfW), ly - kHalfH, z});
    const std::array<int, 2> b = glscene::pixelOf(camera, {x + turn * (lx + kHalfW), ly + kHalfH, z});
    int amber = 0;
    for (int py = std::min(a[1], b[1]); py <= std::max(a[1], b[1]); ++py)
        for (int px = std::min(a[0], b[0]); px <= std::max(a[0], b[0]); ++px) {
            if (px < 0 || py < 0 || px >= int(kWidth) || py >= int(kHeight))
                continue;
            const std::uint32_t v = f[std::size_t(py) * kWidth + std::size_t(px)];
            const int red = int((v >> 16) & 255), green = int((v >> 8) & 255), blue = int(v & 255);
            amber += red >= 170 && green >= 110 && green <= 220 && blue <= 90 ? 1 : 0;
        }
    return amber;
}

// The numbers: the one coming on above the bar, the one going off below,
// tens left and units right of one looking at either face; a tens digit of
// 0 and a number of 100 or more are blank. A 1 lights two segments, an 8
// seven.
TEST_F(GlSubstitutionBoard, ItsNumbersShowTheirDigitsTensLeftOfUnitsOnEitherFace)
{
    setUpBoard();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        float x, z, yaw, eyeZ;
        std::uint32_t in, out;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"at the touch line, seen from the pitch", 0.0f, 35.1f, pi, -0.6f, 18, 81},
        {"at the touch line, seen from outside", 0.0f, 35.1f, pi, 0.6f, 18, 81},
        {"off the centre, unturned, from behind", 12.0f, -20.0f, 0.0f, -0.6f, 7, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint32_t> f = look(c.x, c.z, c.yaw, c.eyeZ, c.in, c.out);
        ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
        // Seen along -z (from +z) the viewer's right is +x of the board's
        // own frame when it faces +z, and -x seen from the other side.
        const float facing = std::cos(c.yaw) > 0.0f ? 1.0f : -1.0f;
        const float right = c.eyeZ * facing > 0.0f ? 1.0f : -1.0f;
        const float y = kDemoMemChangeBoardHeight;
        auto amber = [&](float column, float row) {
            return digitAmber(f, camera, c.x, c.z, c.yaw, right * column * 0.035f, y + row * 0.095f);
        };
        const int inTens = amber(-1, 1), inUnits = amber(1, 1);
        const int outTens = amber(-1, -1), outUnits = amber(1, -1);
        if (c.in == 18) {
            EXPECT_GT(inTens, 8) << "the 1 of 18";
            EXPECT_GT(inUnits, inTens + 8) << "the 8 of 18 beside its 1";
            EXPECT_GT(outUnits, 8) << "the 1 of 81";
            EXPECT_GT(outTens, outUnits + 8) << "the 8 of 81 beside its 1";
        } else {
            EXPECT_LE(inTens, 1) << "no tens digit in 7";
            EXPECT_GT(inUnits, 8) << "the 7";
            EXPECT_LE(outTens, 1) << "100 is blank";
            EXPECT_LE(outUnits, 1) << "100 is blank";
        }
    }
}

}  // namespace
