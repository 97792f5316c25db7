// Both teams of a match on the GL backend (Mesa's software renderer on an X
// server of the test's own): the match set up with the shared appearance
// loads done and the two sides in their kits, so that the players'
// channels bind player models; one player of each side, named by an
// appearance request, stands in front of the camera and then turns round;
// the frames are read back at each chest and down each back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gl_scene/glMatchKits.h"
#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestWait.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqLight.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"

namespace {

using namespace glscene;


// The two players in the picture (x in metres) by match slot: an outfield
// player of each side.
constexpr std::uint32_t kSlot[2] = {2, 13};
constexpr float kStandX[2] = {-0.8f, 0.8f};
const char* const kName[2] = {"ALPHA", "BRAVO"};

}  // namespace

class GlPlayerKits : public glscene::GlMatchKits {
protected:
    std::vector<std::uint32_t> frame()
    {
        return glscene::backBufferPixels(gl);
    }

    cameraView camera;
    std::vector<std::uint32_t> picture, back;
    std::array<int, 2> chest[2] = {};
    int backColumn[2] = {0, 0};
    bool built[2] = {false, false};
    std::uint16_t kFacing = 0xC000;  // facing the camera
    std::int32_t keeper[2] = {-1, -1};
};

TEST_F(GlPlayerKits, BothSidesWearTheirChosenKitsWithNamesAndNumbersOnTheirBacks)
{
    ASSERT_NE(info, nullptr);
    // Side 0 plays in its first kit, side 1 in its second.
    dressSides(true);
    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* scene = dsDisplayFrameStart();
    ASSERT_NE(scene, nullptr);
    glscene::clearTo(scene, kSky);
    camera.setEyeTargetUp({0.0f, 1.0f, 0.0f}, {0.0f, 1.2f, -4.0f}, {0.0f, 1.0f, 0.0f});
    camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
    camera.setNear(0.5f);
    camera.setFar(100.0f);
    zqLight sun;
    glscene::addSun(&sun, {-0.3f, -0.6f, 0.75f});
    zqLightRegistryGet()->setWorldMatrix(camera.getView());
    dsCopyView(cameraStackGet()->view(), camera);

    plManager* pm = plManager::instance();
    EXPECT_TRUE(klvtest::eventually([pm] {
        pm->step();
        plDataPump();
        gpuTexJobPump();
        return pm->state == 2;
    }));
    {
        gametest::Match match;
        EXPECT_TRUE(match.build());
        EXPECT_TRUE(match.setUp());
        const auto work = [&match](std::uint32_t slot) -> plWork* {
            game::Player* p = match.manager != nullptr ? match.manager->getPlayerRef(slot) : nullptr;
            return p != nullptr && p->anime != nullptr ? dynamic_cast<plWork*>(p->anime->model) : nullptr;
        };
        // Their names, as an appearance request gives them.
        for (int i = 0; i < 2; ++i) {
            game::Player* p = match.manager->getPlayerRef(kSlot[i]);
            ASSERT_NE(p, nullptr);
            gameAnimeRequest request;
            request.nameText = kName[i];
            request.numberSwitch = 1;
            gameAnimeApplyRequest(p->anime, &request);
        }
        EXPECT_TRUE(klvtest::eventually([&] {
            plManager::instance()->step();
            plDataPump();
            plStrJobPump();
            gpuTexJobPump();
            bool all = true;
            for (std::uint32_t slot : kSlot) {
                plWork* w = work(slot);
                all = all && w != nullptr && match.manager->getPlayerRef(slot)->anime->isReady() && w->isLoaded();
            }
            return all;
        }));
        // A model built before its name had drawn binds it now.
        for (std::uint32_t slot : kSlot)
            if (plWork* w = work(slot))
                w->refreshUniform();
        // Only the two players in the picture.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = match.manager->getPlayerRef(slot);
            if (p != nullptr && p->anime != nullptr && p->anime->model != nullptr)
                p->anime->model->visible = 0;
        }
        if (game::RefereeManager* r = match.manager->referees) {
            for (game::Official* o : std::initializer_list<game::Official*>{r->referee, r->linesmen[0], r->linesmen[1], r->fourthOfficial})
                if (o != nullptr && o->body != nullptr && o->body->anime != nullptr && o->body->anime->model != nullptr)
                    o->body->anime->model->visible = 0;
        }
        for (int i = 0; i < 2; ++i) {
            plWork* w = work(kSlot[i]);
            if (w == nullptr)
                continue;
            built[i] = w->sceneModel() != nullptr;
            keeper[i] = w->keeperFlag;
            w->visible = 1;
            mdlSetPosition(w, {kStandX[i] * 256.0f, 0.0f, 0.0f, 1.0f});
            mdlSetFacing(w, kFacing);
            if (anmSkeleton* k = w->bodySkeleton())
                k->updateAll();
        }
        dsSceneManager* m = dsSceneManagerGet();
        const auto draw = [&] {
            for (int f = 0; f < 2; ++f) {
                m->beginFrame();
                m->drawFrame(false);
                m->updatedThisFrame = 0;
                gpuTexJobPump();
            }
            return frame();
        };
        picture = draw();
        for (int i = 0; i < 2; ++i)
            chest[i] = pixelOf(camera, {kStandX[i], 1.2f, 0.0f});
        // Then both turned round: their backs to the camera.
        for (std::uint32_t slot : kSlot)
            if (plWork* w = work(slot)) {
                mdlSetFacing(w, 0x4000);
                if (anmSkeleton* k = w->bodySkeleton())
                    k->updateAll();
            }
        // Closer, at the height of their shoulders.
        camera.setEyeTargetUp({0.0f, 1.3f, 0.0f}, {0.0f, 1.3f, -1.9f}, {0.0f, 1.0f, 0.0f});
        dsCopyView(cameraStackGet()->view(), camera);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        back = draw();
        for (int i = 0; i < 2; ++i)
            backColumn[i] = pixelOf(camera, {kStandX[i], 1.3f, 0.0f})[0];
        match.end();
    }
    glscene::takeDownDrawing(&sun);

    ASSERT_TRUE(built[0] && built[1]);
    EXPECT_EQ(keeper[0], 0);
    EXPECT_EQ(keeper[1], 0);
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    glscene::keepFrames({&picture, &back});
    auto at = [this](std::array<int, 2> p) { return picture.at(std::size_t(p[1]) * kWidth + std::size_t(p[0])); };
    // Side 0's chest is red (its first outfield kit), side 1's blue (its
    // second outfield kit): neither the keeper kits' green nor the other
    // kit's white or black.
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t c = at(chest[i]);
        const int red = int((c >> 16) & 255), green = int((c >> 8) & 255), blue = int(c & 255);
        SCOPED_TRACE(testing::Message() << "side " << i << std::hex << " " << c);
        if (i == 0) {
            EXPECT_GT(red, 2 * blue);
            EXPECT_GT(red, 2 * green);
        } else {
            EXPECT_GT(blue, 2 * red);
            EXPECT_GT(blue, 2 * green);
        }
    }

    // From behind, down a band through each back: white rows (the default
    // fonts are white) in two runs, the name above the number; from the
    // front, none.
    const auto whiteRuns = [](const std::vector<std::uint32_t>& pic, int column) {
        std::vector<int> rows;
        for (int y = 0; y < int(kHeight); ++y)
            for (int x = std::max(0, column - 24); x < std::min(int(kWidth), column + 24); ++x) {
                const std::uint32_t c = pic[std::size_t(y) * kWidth + std::size_t(x)];
                const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
                // White as lit: bright and grey.
                if (std::min({r, g, b}) >= 150 && std::max({r, g, b}) - std::min({r, g, b}) < 24) {
                    rows.push_back(y);
                    break;
                }
            }
        int runs = 0;
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (k == 0 || rows[k] != rows[k - 1] + 1)
                ++runs;
        return runs;
    };
    ASSERT_EQ(back.size(), std::size_t(kWidth) * kHeight);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(whiteRuns(back, backColumn[i]), 2) << "side " << i;
        EXPECT_EQ(whiteRuns(picture, chest[i][0]), 0) << "side " << i;
    }
    // Around the glyphs the pieces let the shirt show through: no black
    // rows down the middle of either back, from the top of the name to
    // the foot of the number.
    for (int i = 0; i < 2; ++i) {
        int first = -1, last = -1;
        for (int y = 0; y < int(kHeight); ++y)
            for (int x = backColumn[i] - 24; x < backColumn[i] + 24; ++x) {
                if (x < 0 || x >= int(kWidth))
                    continue;
                const std::uint32_t c = back[std::size_t(y) * kWidth + std::size_t(x)];
                if (std::min({(c >> 16) & 255, (c >> 8) & 255, c & 255}) >= 150) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        ASSERT_GE(first, 0) << "side " << i;
        int black = 0;
        for (int y = first; y <= last; ++y)
            for (int x = backColumn[i] - 4; x <= backColumn[i] + 4; ++x) {
                const std::uint32_t c = back[std::size_t(y) * kWidth + std::size_t(x)];
                if (std::max({(c >> 16) & 255, (c >> 8) & 255, c & 255}) < 40)
                    ++black;
            }
        EXPECT_EQ(black, 0) << "side " << i;
    }
}
