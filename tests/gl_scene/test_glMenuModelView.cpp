// The menu model display on the GL backend (Mesa's software renderer on an
// X server of the test's own): a display made as the uniform pages make it
// shows a figure in a side's kit in its own 400 x 400 target; the target is
// read back where the view's camera projects the figure's chest, first in
// the side's first kit (red), then in the other side's second kit (blue).
#include <gtest/gtest.h>

#include "gl_scene/glMatchKits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/mdlView.h"
#include "prg/draw/pm/plModelTask.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/mnUtility/mnModelDisp.h"
#include "prg/system/env/sysEnv.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvDatmanWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqGpuResource.h"
#include "zq/zqLight.h"

namespace {

using namespace glscene;

constexpr int kTarget = 400;

// The first outfield kit of each side, then its second, as 8-bit channels
// that 5 bits hold exactly.
constexpr std::uint8_t kShirt[2][2][3] = {
    {{232, 24, 24}, {232, 232, 232}},
    {{232, 232, 232}, {24, 24, 232}},
};

std::vector<std::uint8_t> uniformSet(int side)
{
    std::vector<std::uint8_t> set;
    // First kit outfield, first kit keeper, second kit outfield, second
    // kit keeper; the keepers wear green.
    for (int k = 0; k < 4; ++k) {
        klvtools::DatmanUniform u;
        const std::uint8_t green[3] = {24, 232, 24};
        const std::uint8_t* c = (k & 1) != 0 ? green : kShirt[side][k / 2];
        for (std::uint32_t& w : u.colours)
            w = klvtools::datmanColour555(c[0], c[1], c[2]);
        u.design = 1;
        u.ownColours = 1;
        u.field126 = 0x8000;  // composed from part images
        const auto r = klvtools::datmanUniformRecord(u);
        set.insert(set.end(), r.begin(), r.end());
    }
    return set;
}

// What a task group does each frame for an actor tree.
void updateTree(sysActor* a)
{
    a->update();
    sysActor* children[16];
    const std::size_t n = sysActor::copyChildren(a, children, 16);
    for (std::size_t i = 0; i < n && i < 16; ++i)
        updateTree(children[i]);
}

// A render target texture's level 0 read back, one 0xRRGGBB word per pixel.
std::vector<std::uint32_t> targetPixels(pf::GpuBackend& gl, const zqGpuTexture* t, std::uint32_t* w,
                                        std::uint32_t* h)
{
    pf::GpuHandle surface = gl.getSurfaceLevel(zqGpuTextureHandle(t), 0, 0);
    std::vector<std::uint32_t> out = glscene::surfacePixels(gl, surface, w, h);
    gl.release(surface);
    return out;
}

std::array<int, 2> projected(cameraView& v, zqVec3 p)
{
    zqMatrix vp;
    zqMatrixMultiply(&vp, &v.getView(), &v.getProjectionD3D());
    float o[4];
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    for (int c = 0; c < 4; ++c)
        o[c] = in[0] * vp.m[0][c] + in[1] * vp.m[1][c] + in[2] * vp.m[2][c] + in[3] * vp.m[3][c];
    const float x = (o[0] / o[3] * 0.5f + 0.5f) * float(kTarget) - 0.5f;
    const float y = (0.5f - o[1] / o[3] * 0.5f) * float(kTarget) - 0.5f;
    return {int(std::lround(x)), int(std::lround(y))};
}

}  // namespace

class GlMenuModelView : public glscene::GlMatchKits {
protected:

    datmanTeamInfo* savedInfo = nullptr;
};

TEST_F(GlMenuModelView, TheDisplayDrawsAFigureInTheChosenKitIntoItsTarget)
{
    ASSERT_NE(info, nullptr);
    for (int side = 0; side < 2; ++side) {
        info->sides[side]->givenTeamId = std::int16_t(kDatmanSide0Id + side);
        const auto set = uniformSet(side);
        std::memcpy(info->sides[side]->uniforms[0], set.data(), std::min(set.size(), sizeof info->sides[side]->uniforms));
    }
    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* front = dsDisplayFrameStart();
    ASSERT_NE(front, nullptr);
    zqLight sun;
    glscene::addSun(&sun, {0.3f, -0.6f, -0.75f});

    plModelTask* task = plModelTaskEnsure(nullptr);
    plManager* pm = plManager::instance();
    EXPECT_TRUE(klvtest::eventually([pm] {
        pm->step();
        plDataPump();
        gpuTexJobPump();
        return pm->state == 2;
    }));

    std::vector<std::uint32_t> pictures[2];
    // Both sides of the chest, clear of the badge in its middle.
    std::array<int, 2> chest[2] = {};
    std::uint32_t width = 0, height = 0;
    bool ready[2] = {false, false};
    {
        mnModelDisp* disp = mnModelDispCreate(nullptr);
        ASSERT_NE(disp, nullptr);
        ASSERT_NE(disp->scene, nullptr);
        gpuTex* target = nullptr;
        disp->setTargetSize(0, &target);
        dsSceneManager* m = dsSceneManagerGet();
        const auto settle = [&] {
            return klvtest::eventually([&] {
                updateTree(task);
                disp->update();
                plManager::instance()->step();
                plDataPump();
                plStrJobPump();
                gpuTexJobPump();
                anmPlayerUpdater::flushIfAny();
                return disp->allReady();
            });
        };
        const auto run = [&](int i) {
            ready[i] = settle();
            for (int f = 0; f < 3; ++f) {
                updateTree(task);
                anmPlayerUpdater::flushIfAny();
                m->beginFrame();
                m->drawFrame(false);
                m->updatedThisFrame = 0;
                gpuTexJobPump();
            }
            target = nullptr;
            disp->setTargetSize(0, &target);
            ASSERT_NE(target, nullptr);
            ASSERT_NE(target->deviceTexture, nullptr);
            pictures[i] = targetPixels(gl, target->deviceTexture, &width, &height);
        };
        // Side 0 in its first kit.
        disp->setTeam(kDatmanSide0Id, 0);
        run(0);
        // Another name only: the same figure keeps its look's pieces and
        // takes the new name.
        mdlViewScene* view = nullptr;
        sysActor* children[8];
        for (std::size_t k = 0, n = sysActor::copyChildren(task, children, 8); k < n && k < 8; ++k)
            if (auto* v = dynamic_cast<mdlViewScene*>(children[k]))
                view = v;
        ASSERT_NE(view, nullptr);
        plWork* figure = view->model(0)->driver.figure;
        ASSERT_NE(figure, nullptr);
        plDataRes* colour = figure->colourSlot->bound;
        plDataRes* body = figure->bodySlot->bound;
        disp->slots[0].desc.name = "OTHER";
        disp->markPending(0, 1);
        EXPECT_TRUE(settle());
        EXPECT_EQ(view->model(0)->driver.figure, figure);
        EXPECT_EQ(figure->colourSlot->bound, colour);
        EXPECT_EQ(figure->bodySlot->bound, body);
        EXPECT_STREQ(figure->name, "OTHER");
        EXPECT_TRUE(figure->nameSlot->key == plNameKeyOf(figure->uniform, "OTHER", figure->nameValue));
        // Side 1 in its second kit: bit 0 of the kit byte.
        disp->setTeam(kDatmanSide0Id + 1, 0);
        disp->slots[0].desc.kit = 1;
        disp->markPending(0, 1);
        run(1);
        for (auto& [id, s] : m->scenes())
            if (s->type == 3 && id >= 3584 && id <= 3840)
                for (int k = 0; k < 2; ++k)
                    chest[k] = projected(s->view, {k == 0 ? -0.15f : 0.15f, 1.25f, 0.0f});
        sysActor::killTree(disp, true);
    }
    // The task and its visibility pass go while their scene is still there.
    delete task;
    glscene::takeDownDrawing(&sun);

    ASSERT_TRUE(ready[0]);
    ASSERT_TRUE(ready[1]);
    ASSERT_EQ(width, std::uint32_t(kTarget));
    ASSERT_EQ(height, std::uint32_t(kTarget));
    for (const auto& p : chest)
        for (int c : p) {
            ASSERT_GE(c, 0);
            ASSERT_LT(c, kTarget);
        }
    glscene::keepFrames({&pictures[0], &pictures[1]}, {}, kTarget);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(pictures[i].size(), std::size_t(kTarget) * kTarget);
    // Over the chest, between its two sides: of the lit pixels (the shirt's
    // stripes leave dark lines), most are in the kit's colour and none in
    // the other kit's.
    for (int i = 0; i < 2; ++i) {
        int lit = 0, red = 0, blue = 0;
        for (int y = chest[0][1] - 10; y <= chest[0][1] + 10; ++y)
            for (int x = chest[0][0]; x <= chest[1][0]; ++x) {
                const std::uint32_t c = pictures[i][std::size_t(y) * kTarget + std::size_t(x)];
                const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
                if (std::max({r, g, b}) < 40)
                    continue;
                ++lit;
                red += r > 2 * g && r > 2 * b ? 1 : 0;
                blue += b > 2 * r && b > 2 * g ? 1 : 0;
            }
        SCOPED_TRACE(testing::Message() << "picture " << i << ": " << lit << " lit, " << red << " red, " << blue
                                        << " blue");
        ASSERT_GT(lit, 100);
        EXPECT_GT(2 * (i == 0 ? red : blue), lit);
        EXPECT_EQ(i == 0 ? blue : red, 0);
    }
}
