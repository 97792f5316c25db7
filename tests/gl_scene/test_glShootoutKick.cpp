// The frame at a shoot-out kick on the GL backend: the kicker behind the
// ball, the goalkeeper on his line and the line of both teams on the
// halfway line, read back at their projected positions.
#include <gtest/gtest.h>

#include "gl_scene/glMatchKits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/team/datmanTeamInfo.h"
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
#include "prg/demo/demoShootoutKick.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvDatmanWriter.h"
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

// Every shirt of the set one colour per side, well away from the sky.
constexpr std::uint8_t kShirt[2][3] = {{232, 24, 24}, {232, 232, 232}};

std::vector<std::uint8_t> uniformSet(int side)
{
    std::vector<std::uint8_t> set;
    for (int k = 0; k < 4; ++k) {
        klvtools::DatmanUniform u;
        const std::uint8_t* c = kShirt[side];
        for (std::uint32_t& w : u.colours)
            w = klvtools::datmanColour555(c[0], c[1], c[2]);
        u.design = 1;
        u.ownColours = 1;
        u.field126 = 0x8000;
        const auto r = klvtools::datmanUniformRecord(u);
        set.insert(set.end(), r.begin(), r.end());
    }
    return set;
}

struct View {
    zqVec3 eye, target, up;
};

}  // namespace

// The frame of a shoot-out kick on the GL backend (Mesa's software renderer
// on an X server of the test's own): the kick scene's set-up places the
// kicker behind the ball, the goalkeeper on his line and both teams in
// their line on the halfway line; each is drawn where the scene put him and
// read back where the projection puts his chest.
class GlShootoutKick : public glscene::GlMatchKits {
protected:
    void look(const View& v)
    {
        camera.setEyeTargetUp(v.target, v.eye, v.up);
        camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.5f);
        camera.setFar(200.0f);
        dsCopyView(cameraStackGet()->view(), camera);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
    }

    cameraView camera;
    datmanTeamInfo* savedInfo = nullptr;
};

TEST_F(GlShootoutKick, TheKickerTheGoalkeeperAndTheLineStandWhereTheSceneSaysAndAreSeenThere)
{
    ASSERT_NE(info, nullptr);
    for (int side = 0; side < 2; ++side) {
        info->sides[side]->givenTeamId = std::int16_t(kDatmanSide0Id + side);
        info->sides[side]->kitChoice = 0x00;
        const auto set = uniformSet(side);
        std::memcpy(info->sides[side]->uniforms[0], set.data(), std::min(set.size(), sizeof info->sides[side]->uniforms));
    }
    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* scene = dsDisplayFrameStart();
    ASSERT_NE(scene, nullptr);
    glscene::clearTo(scene, kSky);
    zqLight sun;
    glscene::addSun(&sun, {-0.3f, -0.6f, 0.75f});

    plManager* pm = plManager::instance();
    EXPECT_TRUE(klvtest::eventually([pm] {
        pm->step();
        plDataPump();
        gpuTexJobPump();
        return pm->state == 2;
    }));
    struct Shot {
        std::vector<std::uint32_t> picture;
        std::vector<std::pair<std::uint32_t, std::array<int, 2>>> chests;  // slot, pixel
        std::array<int, 2> gap{};
    };
    std::vector<Shot> shots;
    float kickerX = 0.0f, ballX = 0.0f;
    {
        gametest::Match match;
        EXPECT_TRUE(match.build());
        EXPECT_TRUE(match.setUp());
        match.frame();  // the players take their roles
        game::Manager* mg = match.manager;
        const auto work = [mg](std::uint32_t slot) -> plWork* {
            game::Player* p = mg != nullptr ? mg->getPlayerRef(slot) : nullptr;
            return p != nullptr && p->anime != nullptr ? dynamic_cast<plWork*>(p->anime->model) : nullptr;
        };
        EXPECT_TRUE(klvtest::eventually([&] {
            plManager::instance()->step();
            plDataPump();
            plStrJobPump();
            gpuTexJobPump();
            bool all = true;
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                plWork* w = work(slot);
                all = all && w != nullptr && mg->getPlayerRef(slot)->anime->isReady() && w->isLoaded();
            }
            return all;
        }));
        if (game::RefereeManager* r = mg->referees)
            for (game::Official* o : std::initializer_list<game::Official*>{r->referee, r->linesmen[0], r->linesmen[1], r->fourthOfficial})
                if (o != nullptr && o->body != nullptr && o->body->anime != nullptr && o->body->anime->model != nullptr)
                    o->body->anime->model->visible = 0;
        // The kick of side 0's ninth against side 1's goalkeeper.
        mg->topState = 2;
        mg->phase = 1;
        mg->subPhase = 5;
        game::ShootoutState& r = game::gameMatch()->shootout;
        r[game::ShootoutState::kKicker] = 9;
        r[game::ShootoutState::kKeeper] = 12;
        // The line-ups in their formation, as the shoot-out's loading
        // gives them, and everyone on the pitch, as after the waiting scene.
        for (game::TeamManager* t : mg->teams)
            if (t != nullptr)
                game::gameTeamApplyFormation(t);
        mg->buildActorTable();
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            mg->getPlayerRef(slot)->setActive(1);
        gameShootoutResetGroup();
        demoShootoutPrepareKick();
        kickerX = mg->getPlayerRef(9)->st.pos[0];
        ballX = mg->ball->pos[0];
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = mg->getPlayerRef(slot);
            plWork* w = work(slot);
            if (w == nullptr)
                continue;
            // The goalkeeper waiting beside the other goal is out of these
            // pictures.
            const bool shown = p->st.active != 0 && !(p->st.role == 0 && slot != 12);
            w->visible = shown ? 1 : 0;
            mdlSetPosition(w, {p->st.pos[0], 0.0f, p->st.pos[2], 1.0f});
            mdlSetFacing(w, p->st.facing);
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
            return glscene::backBufferPixels(gl);
        };
        const auto chestOf = [mg](std::uint32_t slot) {
            const game::Player* p = mg->getPlayerRef(slot);
            return zqVec3{p->st.pos[0] / 256.0f, 1.15f, p->st.pos[2] / 256.0f};
        };
        // From beside the penalty mark: the kicker and the goalkeeper.
        look({{-30.0f, 1.6f, -7.0f}, {-46.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
        Shot spot;
        spot.picture = draw();
        for (std::uint32_t slot : {9u, 12u})
            spot.chests.push_back({slot, pixelOf(camera, chestOf(slot))});
        // Two metres beside the kicker nobody stands.
        const zqVec3 k = chestOf(9);
        spot.gap = pixelOf(camera, {k.x, k.y, k.z + 2.5f});
        shots.push_back(spot);
        // From above the halfway line, each half of the line in turn.
        for (const float z : {-8.5f, 8.5f}) {
            look({{-4.0f, 22.0f, z}, {-4.0f, 0.0f, z}, {1.0f, 0.0f, 0.0f}});
            Shot line;
            line.picture = draw();
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                const game::Player* p = mg->getPlayerRef(slot);
                if (slot == 9 || slot == 12 || p->st.role == 0 || p->st.active == 0)
                    continue;
                if ((p->st.pos[2] >= 0.0f) != (z > 0.0f))
                    continue;
                line.chests.push_back({slot, pixelOf(camera, chestOf(slot))});
            }
            line.gap = pixelOf(camera, {-4.0f, 0.0f, z > 0.0f ? 15.5f : -15.5f});
            shots.push_back(line);
        }
        match.end();
    }
    glscene::takeDownDrawing(&sun);

    EXPECT_EQ(kickerX, ballX + 544.0f) << "the kicker stands behind the ball";
    ASSERT_EQ(shots.size(), 3u);
    std::size_t lineSeen = 0;
    for (std::size_t s = 0; s < shots.size(); ++s) {
        const Shot& shot = shots[s];
        ASSERT_EQ(shot.picture.size(), std::size_t(kWidth) * kHeight);
        glscene::keepFrames({&shot.picture}, "." + std::to_string(s) + ".ppm");
        const auto at = [&shot](std::array<int, 2> p) -> std::uint32_t {
            if (p[0] < 0 || p[1] < 0 || p[0] >= int(kWidth) || p[1] >= int(kHeight))
                return kSky;
            return shot.picture[std::size_t(p[1]) * kWidth + std::size_t(p[0])];
        };
        for (const auto& [slot, px] : shot.chests) {
            const std::uint32_t c = at(px);
            EXPECT_NE(c, kSky) << "shot " << s << ": nobody seen where slot " << slot << " stands (" << px[0] << ", "
                               << px[1] << ")";
            const int red = int((c >> 16) & 255), green = int((c >> 8) & 255), blue = int(c & 255);
            // From the side the chests show the kits: side 0 in red, side 1
            // in white (from above, the heads).
            if (s == 0 && slot <= 11) {
                EXPECT_GT(red, 2 * blue) << "slot " << slot << std::hex << " " << c;
            } else if (s == 0) {
                EXPECT_LT(std::abs(red - blue), 48) << "slot " << slot << std::hex << " " << c;
                EXPECT_LT(std::abs(red - green), 48) << "slot " << slot << std::hex << " " << c;
            }
            lineSeen += s > 0 ? 1 : 0;
        }
        EXPECT_EQ(at(shot.gap), kSky) << "shot " << s;
    }
    EXPECT_GE(lineSeen, 15u) << "the line of both teams";
}
