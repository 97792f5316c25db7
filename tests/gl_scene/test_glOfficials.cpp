// The officials of a standing match from the default data set on the GL
// backend (Mesa's software renderer on an X server of the test's own): the
// match set up with the shared appearance loads done, so that the referee's
// and the linesmen's channels bind judge figures; one frame drawn through
// display scene 1, read back where the projection puts each official, and
// the same frame on the recording device sending the same device calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/pfGpuRecording.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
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


// One indexed draw of a raw call log: the vertex buffer on stream 0 and the
// textures bound on any sampler at the time.
struct Draw {
    std::string buffer;
    std::set<std::string> textures;
};

std::vector<Draw> drawsOf(const std::vector<std::string>& calls)
{
    std::vector<Draw> out;
    std::string stream0;
    std::map<std::string, std::string> samplers;
    for (const std::string& line : calls) {
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string s; in >> s;)
            w.push_back(s);
        if (w.size() >= 3 && w[0] == "SetStreamSource" && w[1] == "0")
            stream0 = w[2];
        else if (w.size() >= 3 && w[0] == "SetTexture")
            samplers[w[1]] = w[2];
        else if (!w.empty() && w[0] == "DrawIndexedPrimitive") {
            Draw d{stream0, {}};
            for (const auto& [s, t] : samplers)
                if (t != "0")
                    d.textures.insert(t);
            out.push_back(std::move(d));
        }
    }
    return out;
}

std::string handleOf(const pmModel* m)
{
    if (m == nullptr || m->instance == nullptr || m->instance->model == nullptr ||
        m->instance->model->vertexBuffer == nullptr)
        return "-";
    return std::to_string(m->instance->model->vertexBuffer->handle());
}

// Where each official stands in front of the camera (x in metres), facing
// it: the referee in the middle, a linesman on either side.
constexpr float kStandX[3] = {0.0f, -1.3f, 1.3f};

}  // namespace

class GlOfficials : public anmtest::CatalogueArchives, protected glscene::GlSceneContext {
protected:
    void SetUp() override
    {
        if (const std::string why = openContext(true); !why.empty())
            GTEST_SKIP() << why;
        anmtest::CatalogueArchives::SetUp();
    }
    void TearDown() override
    {
        if (!opened)
            return;
        giveBackContext();
        anmtest::CatalogueArchives::TearDown();
    }
    std::vector<std::uint32_t> frame()
    {
        return glscene::backBufferPixels(gl);
    }

    // What one run saw of an official's figure.
    struct Seen {
        bool judge = false;
        std::set<std::string> bodies;  // the body levels' vertex buffers
        std::string hair;
        std::string costume;           // the costume's first texture
        std::string skin;
    };

    // Brings the device up, sets the match up with the shared appearance
    // loads done, waits for the officials' channels to bind their figures,
    // stands them in front of the camera and draws two frames; answers the
    // second one's raw device calls. The frame is left on the back buffer.
    std::vector<std::string> drawOfficials(pf::GpuBackend* backend, std::vector<std::string> (*calls)(pf::GpuBackend*),
                                           void (*clearCalls)(pf::GpuBackend*))
    {
        std::vector<std::string> out;
        for (Seen& s : seen)
            s = Seen{};
        EXPECT_TRUE(deviceUp(backend));
        dsSceneManagerCreate();
        dsScene* scene = dsDisplayFrameStart();
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr)
            return out;
        glscene::clearTo(scene, kSky);
        // Target first, then the eye.
        camera.setEyeTargetUp({0.0f, 1.0f, 0.0f}, {0.0f, 1.2f, -5.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.5f);
        camera.setFar(100.0f);
        zqLight sun;
        glscene::addSun(&sun, {-0.3f, -0.6f, 0.75f});
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);

        // The shared appearance loads before the match is set up: the
        // officials take judge figures only when they are there.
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
            game::RefereeManager* r = match.manager != nullptr ? match.manager->referees : nullptr;
            EXPECT_NE(r, nullptr);
            game::Official* officials[3] = {};
            if (r != nullptr) {
                officials[0] = r->referee;
                officials[1] = r->linesmen[0];
                officials[2] = r->linesmen[1];
            }
            auto figure = [&officials](int i) -> mdlHumanJudge* {
                game::Official* o = officials[i];
                if (o == nullptr || o->body == nullptr || o->body->anime == nullptr)
                    return nullptr;
                return dynamic_cast<mdlHumanJudge*>(o->body->anime->model);
            };
            // The channels bind once the figures' resources and the motion
            // archives are in.
            EXPECT_TRUE(klvtest::eventually([&] {
                plManager::instance()->step();
                plDataPump();
                gpuTexJobPump();
                bool all = true;
                for (int i = 0; i < 3; ++i)
                    all = all && figure(i) != nullptr && officials[i]->body->anime->isReady();
                return all;
            }));
            // Only the three officials in the picture: the fourth official's
            // figure stays out of it.
            if (r != nullptr && r->fourthOfficial != nullptr && r->fourthOfficial->body != nullptr &&
                r->fourthOfficial->body->anime != nullptr && r->fourthOfficial->body->anime->model != nullptr)
                r->fourthOfficial->body->anime->model->visible = 0;
            for (int i = 0; i < 3; ++i) {
                mdlHumanJudge* j = figure(i);
                if (j == nullptr)
                    continue;
                seen[i].judge = j->sceneModel() != nullptr;
                j->visible = 1;
                mdlSetPosition(j, {kStandX[i] * 256.0f, 0.0f, 0.0f, 1.0f});  // 1/256 m
                mdlSetFacing(j, 0xC000);  // facing the camera
                if (anmSkeleton* k = j->bodySkeleton())
                    k->updateAll();
                if (pmSceneModel* s = j->sceneModel()) {
                    for (std::size_t l = 0; l < 3 && l < s->subModels.size(); ++l)
                        seen[i].bodies.insert(handleOf(s->subModels[l]));
                    if (s->subModels.size() > 4)
                        seen[i].hair = handleOf(s->subModels[4]);
                }
                if (const gpuTex* t = j->costumeTexture(0); t != nullptr && t->deviceTexture != nullptr)
                    seen[i].costume = std::to_string(zqGpuTextureHandle(t->deviceTexture));
                const plDataBodyTexRes* skin = j->bodyTexSlot != nullptr ? j->bodyTexSlot->res() : nullptr;
                if (skin != nullptr && !skin->textures.empty() && skin->textures.front()->deviceTexture != nullptr)
                    seen[i].skin = std::to_string(zqGpuTextureHandle(skin->textures.front()->deviceTexture));
            }

            dsSceneManager* m = dsSceneManagerGet();
            for (int f = 0; f < 2; ++f) {
                if (f == 1)
                    clearCalls(backend);
                m->beginFrame();
                m->drawFrame(false);
                m->updatedThisFrame = 0;
                gpuTexJobPump();
            }
            out = calls(backend);
            if (backend == &gl)
                picture = frame();
            match.end();
        }
        glscene::takeDownDrawing(&sun);
        return out;
    }

    cameraView camera;
    std::vector<std::uint32_t> picture;
    Seen seen[3];
};

TEST_F(GlOfficials, RefereeAndLinesmenStandInTheirCostumesAndSendTheSameCallsAsOnTheRecordingDevice)
{
    const std::vector<std::string> onGlRaw = drawOfficials(
        &gl, [](pf::GpuBackend* b) { return static_cast<klvtest::NotedGl*>(b)->noted; },
        [](pf::GpuBackend* b) { static_cast<klvtest::NotedGl*>(b)->noted.clear(); });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(seen[i].judge) << "official " << i;
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    glscene::keepFrames({&picture});
    auto at = [this](std::array<int, 2> p) { return picture.at(std::size_t(p[1]) * kWidth + std::size_t(p[0])); };
    // Each official's chest wears the officials' yellow (230, 210, 30):
    // red and green well above blue. Between them the sky shows.
    for (int i = 0; i < 3; ++i) {
        const auto chest = pixelOf(camera, {kStandX[i], 1.1f, 0.0f});
        const std::uint32_t c = at(chest);
        const int red = int((c >> 16) & 255), green = int((c >> 8) & 255), blue = int(c & 255);
        EXPECT_GT(red, 2 * blue) << "official " << i << std::hex << " " << c;
        EXPECT_GT(green, 2 * blue) << "official " << i << std::hex << " " << c;
    }
    // Down the column through each official's head, the first pixel that
    // is not sky is the hair: dark, and no bluer than it is red (the sky is
    // blue, the skin and the costume are light).
    for (int i = 0; i < 3; ++i) {
        const auto column = pixelOf(camera, {kStandX[i], 1.0f, 0.0f});
        std::uint32_t top = kSky;
        for (int y = 0; y < int(kHeight) && top == kSky; ++y)
            top = at({column[0], y});
        const int red = int((top >> 16) & 255), green = int((top >> 8) & 255), blue = int(top & 255);
        EXPECT_LT(red + green + blue, 3 * 40) << "official " << i << std::hex << " " << top;
        EXPECT_GE(red, blue) << "official " << i << std::hex << " " << top;
    }
    for (const float x : {-0.65f, 0.65f})
        EXPECT_EQ(at(pixelOf(camera, {x, 1.1f, 0.0f})), kSky) << x;

    pf::GpuRecordingBackend recording;
    const std::vector<std::string> onRecordingRaw = drawOfficials(
        &recording, [](pf::GpuBackend* b) { return static_cast<pf::GpuRecordingBackend*>(b)->calls(); },
        [](pf::GpuBackend* b) { static_cast<pf::GpuRecordingBackend*>(b)->clearCalls(); });
    // On the recording device: the body is drawn in the costume and in the
    // skin (one mesh each), and the hair is drawn. The three officials
    // share these resources (one look, one costume set), so the read-back
    // above tells them apart.
    const std::vector<Draw> draws = drawsOf(onRecordingRaw);
    for (int i = 0; i < 3; ++i) {
        const Seen& s = seen[i];
        ASSERT_FALSE(s.costume.empty()) << "official " << i;
        ASSERT_FALSE(s.skin.empty()) << "official " << i;
        bool costume = false, skin = false, hair = false;
        for (const Draw& d : draws) {
            const bool body = s.bodies.count(d.buffer) != 0;
            costume = costume || (body && d.textures.count(s.costume) != 0);
            skin = skin || (body && d.textures.count(s.skin) != 0);
            hair = hair || d.buffer == s.hair;
        }
        EXPECT_TRUE(costume) << "official " << i;
        EXPECT_TRUE(skin) << "official " << i;
        EXPECT_TRUE(hair) << "official " << i;
    }
    EXPECT_EQ(klvtest::canonicalCalls(onGlRaw), klvtest::canonicalCalls(onRecordingRaw));
}
