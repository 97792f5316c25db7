// The first scene of a pre-match demo event on the GL backend: the side's
// eleven, bound by the scene's script and placed on their formation, are
// drawn by the main display scene in their kit where the scene put them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glDemoEventWorld.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/datman/datmanLayout.h"
#include "prg/demo/event/demoEventCast.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/demo/event/demoEventScript.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/demo_event/demoEventFixture.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvBallDataWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDatmanWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqLight.h"

namespace {

using namespace glscene;

// Side 0's shirts, one colour well away from the sky.
constexpr std::uint8_t kShirt[3] = {232, 24, 24};

std::vector<std::uint8_t> uniformSet()
{
    std::vector<std::uint8_t> set;
    for (int k = 0; k < 4; ++k) {
        klvtools::DatmanUniform u;
        for (std::uint32_t& w : u.colours)
            w = klvtools::datmanColour555(kShirt[0], kShirt[1], kShirt[2]);
        u.design = 1;
        u.ownColours = 1;
        u.field126 = 0x8000;
        const auto r = klvtools::datmanUniformRecord(u);
        set.insert(set.end(), r.begin(), r.end());
    }
    return set;
}

// The stadium says ready and loaded to everything.
bool readyStadium(sysActorMessage* m)
{
    switch (m->code) {
    case kStCmdIsReady:
    case kStCmdDemoLoaded:
    case kStCmdIsReleased:
    case kStCmdDemoIdle: static_cast<stAnswerRequest*>(m)->answer = 1; break;
    default: break;
    }
    return true;
}

struct Owner : sysActor {
    bool handleMessage(sysActorMessage*) override { return true; }
};

class GlDemoEventCast : public GlDemoEventWorld {
protected:
    void look(const zqVec3& eye, const zqVec3& target)
    {
        camera.setEyeTargetUp(target, eye, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.5f);
        camera.setFar(200.0f);
        dsCopyView(cameraStackGet()->view(), camera);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
    }

    cameraView camera;
};

TEST_F(GlDemoEventCast, ThePreMatchScenesElevenAreDrawnInTheirKitWhereTheSceneStandsThem)
{
    for (int side = 0; side < 2; ++side) {
        info->sides[side]->givenTeamId = std::int16_t(kDatmanSide0Id + side);
        info->sides[side]->kitChoice = 0x00;
        const auto set = uniformSet();
        std::memcpy(info->sides[side]->uniforms[0], set.data(),
                    std::min(set.size(), sizeof info->sides[side]->uniforms));
    }
    {
        const auto ball = klvtools::compressedBlockDeflate(klvtools::ballDataFile(klvtools::defaultBallData(0)));
        auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(ball.size()));
        std::memcpy(copy, ball.data(), ball.size());
        sysFileMemoryRegistryGet()->add(sysFileIdBallModelBase, copy, std::uint32_t(ball.size()));
    }
    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* scene = dsDisplayFrameStart();
    ASSERT_NE(scene, nullptr);
    glscene::clearTo(scene, kSky);
    zqLight sun;
    glscene::addSun(&sun, {-0.3f, -0.6f, 0.75f});
    dsRouterMake();
    dsRouterSetStadium(readyStadium);
    plManager* pm = plManager::instance();
    EXPECT_TRUE(klvtest::eventually([pm] {
        pump();
        return pm->state == 2;
    }));

    struct Seen {
        std::int32_t object;
        std::array<int, 2> chest;
    };
    std::vector<Seen> seen;
    std::vector<std::uint32_t> picture;
    std::array<int, 2> gap{};
    std::size_t shownUnbound = 0;
    std::size_t bound = 0;
    {
        Owner owner;
        demoEventManager* event = demoTaskCreate(&owner, 0, 0);
        ASSERT_NE(event, nullptr);
        const auto frame = [&] { frameOf(event); };
        // The cast loads, the first scene binds and places the eleven and
        // waits for its owner.
        EXPECT_TRUE(toTheFirstScene(event));
        ASSERT_EQ(event->phase, 4) << "step " << event->step;
        demoEventScript* first = event->currentScene;
        ASSERT_NE(first, nullptr);
        bound = first->boundCharacters.size();
        for (int i = 0; i < 4; ++i)
            frame();
        // From beside the centre circle, the two at the kick-off cells and
        // those behind them.
        look({4.0f, 1.6f, 0.0f}, {-6.0f, 1.0f, 0.0f});
        drawTwoFrames();
        picture = glscene::backBufferPixels(gl);
        // The cast no scene bound stands at the origin unplaced: it is not
        // drawn.
        for (const auto& [slot, c] : event->characters) {
            bool held = false;
            for (const auto& [object, b] : first->boundCharacters)
                held = held || b == c;
            pmSceneModel* sm = c->channel != nullptr && c->channel->model != nullptr
                                   ? c->channel->model->sceneModel()
                                   : nullptr;
            if (sm != nullptr && !held)
                shownUnbound += sm->activeSwitch != 0 ? 1 : 0;
        }
        for (const auto& [object, c] : first->boundCharacters) {
            const respackNode* node = first->context->objects.at(static_cast<std::int8_t>(object));
            // Only the two at the kick-off cells, in front of the rest.
            if (node->position.x < -6.0f)
                continue;
            seen.push_back({object, pixelOf(camera, {node->position.x, 1.15f, node->position.z})});
        }
        // Beside them nobody stands (nor behind, along the line of sight).
        gap = pixelOf(camera, {-5.479f, 1.15f, 4.0f});
        for (int i = 0; i < 200 && !event->canEnd(); ++i)
            pump();
        sysActor::killTree(event, true);
    }
    takeDown(&sun);

    EXPECT_EQ(bound, 11u);
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    glscene::keepFrames({&picture}, ".ppm");
    const auto at = [&picture](std::array<int, 2> p) -> std::uint32_t {
        if (p[0] < 0 || p[1] < 0 || p[0] >= int(kWidth) || p[1] >= int(kHeight))
            return kSky;
        return picture[std::size_t(p[1]) * kWidth + std::size_t(p[0])];
    };
    // Worked by hand: the kick-off cells (43, 50) and (43, 54) are at
    // x -5.479 m, z -1.311 m and +1.311 m.
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        const std::uint32_t c = at(s.chest);
        EXPECT_NE(c, kSky) << "nobody seen where object " << s.object << " stands (" << s.chest[0] << ", "
                           << s.chest[1] << ")";
        const int red = int((c >> 16) & 255), blue = int(c & 255);
        EXPECT_GT(red, 2 * blue) << "object " << s.object << std::hex << " " << c;
    }
    EXPECT_EQ(at(gap), kSky);
    EXPECT_EQ(shownUnbound, 0u);
}

}  // namespace
