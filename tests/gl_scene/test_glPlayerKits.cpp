// Both teams of a match on the GL backend (Mesa's software renderer on an X
// server of the test's own): the match set up with the shared appearance
// loads done and the two sides in their kits, so that the players'
// channels bind player models; one player of each side stands in front of
// the camera, and the frame is read back at each chest.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameReferee.h"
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

constexpr std::uint32_t kWidth = 256, kHeight = 192;
constexpr std::uint32_t kSky = 0x203040u;

class PackInMemory : public shaderPackFile {
public:
    std::int32_t state() override { return 7; }
    bool failed() override { return bytes.empty(); }
    const std::uint8_t* data() override { return bytes.data(); }
    std::uint32_t size() override { return std::uint32_t(bytes.size()); }
    bool finish() override { return true; }
    std::vector<std::uint8_t> bytes;
};

std::unique_ptr<shaderPackFile> openPack(std::uint32_t id)
{
    static std::vector<std::uint8_t> pack;
    auto f = std::make_unique<PackInMemory>();
    if (id == shaderPackFileId(2, false)) {
        if (pack.empty()) {
            std::string error;
            pack = shaderpack::packBytes(2, &error);
        }
        f->bytes = pack;
    }
    return f;
}

bool deviceUp(pf::GpuBackend* backend)
{
    zqGpuResetRecordForTests();
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kWidth;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kHeight;
    zqGpuDevice().autoDepth = true;
    pf::setGpuBackend(backend);
    if (zqGpuInit(pf::kNoWindow) != 0 || zqGpuCreateDevice() != 0)
        return false;
    zqGpuRestoreDefaultState();
    shaderSetPackOpener(openPack);
    shaderManagerConfig config;
    config.quality = 2;
    config.featureMask = shaderQualityFeatureMask(2);
    shaderManager* m = shaderManagerCreate(config);
    m->update();
    m->update();
    shaderManagerStart(m);
    for (int i = 0; i < 20 && !m->ready && !m->failed; ++i)
        m->update();
    if (!m->ready)
        return false;
    zqModelShaderInit();
    zqModelShaderSetQuality(2);
    zqModelInstanceInstallReader();
    shaderCreateEffectVertexFormats();
    gpuPrimManagerCreate();
    gpuTexReductionLevel = 0;
    gpuTexDeferredLoad = 0;
    return true;
}

void deviceDown()
{
    for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
        gpuTexJobPump();
    gpuTexJobQueueDestroy();
    gpuPrimManagerDestroy();
    dsDrawObjectsRelease();
    zqModelShaderShutdown();
    shaderManagerDestroy();
    shaderSetPackOpener(nullptr);
    zqShaderProgramRegistryDestroy();
    zqVertexDeclarationCacheClear();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

std::array<int, 2> pixelOf(cameraView& v, zqVec3 p)
{
    zqMatrix vp;
    zqMatrixMultiply(&vp, &v.getView(), &v.getProjectionD3D());
    float o[4];
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    for (int c = 0; c < 4; ++c)
        o[c] = in[0] * vp.m[0][c] + in[1] * vp.m[1][c] + in[2] * vp.m[2][c] + in[3] * vp.m[3][c];
    const float x = (o[0] / o[3] * 0.5f + 0.5f) * float(kWidth) - 0.5f;
    const float y = (0.5f - o[1] / o[3] * 0.5f) * float(kHeight) - 0.5f;
    return {int(std::lround(x)), int(std::lround(y))};
}

// The two players in the picture (x in metres) by match slot: an outfield
// player of each side.
constexpr std::uint32_t kSlot[2] = {2, 13};
constexpr float kStandX[2] = {-0.8f, 0.8f};

// Shirt colours of the four kits of a side's set, in the set's order
// (first kit outfield, first kit keeper, second kit outfield, second kit
// keeper), as 8-bit channels that are multiples of 8 (5-bit exact).
constexpr std::uint8_t kShirt[2][4][3] = {
    {{232, 24, 24}, {24, 232, 24}, {232, 232, 232}, {24, 24, 24}},
    {{232, 232, 232}, {24, 232, 24}, {24, 24, 232}, {24, 24, 24}},
};

std::vector<std::uint8_t> uniformSet(int side)
{
    std::vector<std::uint8_t> set;
    for (int k = 0; k < 4; ++k) {
        klvtools::DatmanUniform u;
        const std::uint8_t* c = kShirt[side][k];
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

}  // namespace

class GlPlayerKits : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        opened = true;
        env = sysEnv::get();
        savedBack = env->backBuffer;
        env->backBuffer = {std::int32_t(kWidth), std::int32_t(kHeight), 0};
        savedQuality = sysEnvQuality();
        sysEnvQuality().featureTest = 0;
        savedInfo = datmanTeamInfoGet();
        info = datmanTeamInfoCreate();
        datmanTeamInfoSet(info);
        anmtest::CatalogueArchives::SetUp();
    }
    void TearDown() override
    {
        if (!opened)
            return;
        datmanTeamInfoSet(savedInfo);
        datmanTeamInfoDestroy(info);
        sysEnvQuality() = savedQuality;
        env->backBuffer = savedBack;
        anmtest::CatalogueArchives::TearDown();
    }
    std::vector<std::uint32_t> frame()
    {
        pf::GpuHandle bb = gl.getRenderTarget(0);
        pf::GpuLevelDesc d;
        gl.levelDesc(bb, 0, &d);
        pf::GpuHandle sys = gl.createOffscreenPlainSurface(d.width, d.height, d.format, pf::kGpuPoolSystemMem);
        std::vector<std::uint32_t> out;
        pf::GpuLocked l;
        if (gl.getRenderTargetData(bb, sys) == pf::kGpuOk && gl.lock(sys, 0, 0, 0, &l) == pf::kGpuOk) {
            for (std::uint32_t y = 0; y < d.height; ++y)
                for (std::uint32_t x = 0; x < d.width; ++x) {
                    std::uint32_t v;
                    std::memcpy(&v, l.bits + y * l.pitch + x * 4, 4);
                    out.push_back(v & 0xFFFFFFu);
                }
            gl.unlock(sys, 0, 0);
        }
        gl.release(sys);
        gl.release(bb);
        return out;
    }

    klvtest::NotedGl gl;
    cameraView camera;
    std::vector<std::uint32_t> picture;
    bool opened = false;
    bool built[2] = {false, false};
    std::int32_t keeper[2] = {-1, -1};
    sysEnv* env = nullptr;
    sysEnvBufferSize savedBack;
    sysQualityWords savedQuality;
    datmanTeamInfo* info = nullptr;
    datmanTeamInfo* savedInfo = nullptr;
};

TEST_F(GlPlayerKits, BothSidesStandInTheirChosenKits)
{
    ASSERT_NE(info, nullptr);
    // Side 0 plays in its first kit, side 1 in its second (bit 3 of the
    // kit choice chooses the outfield kit).
    for (int side = 0; side < 2; ++side) {
        info->sides[side]->givenTeamId = std::int16_t(kDatmanSide0Id + side);
        info->sides[side]->kitChoice = side == 0 ? 0x00 : 0x08;
        const auto set = uniformSet(side);
        std::memcpy(info->sides[side]->uniforms[0], set.data(), std::min(set.size(), sizeof info->sides[side]->uniforms));
    }
    ASSERT_TRUE(deviceUp(&gl));
    dsSceneManagerCreate();
    dsScene* scene = dsDisplayFrameStart();
    ASSERT_NE(scene, nullptr);
    dsSceneSetClear(&scene->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                    float(kSky & 255) / 255.0f, 1.0f);
    camera.setEyeTargetUp({0.0f, 1.0f, 0.0f}, {0.0f, 1.2f, -4.0f}, {0.0f, 1.0f, 0.0f});
    camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
    std::swap(camera.left, camera.right);
    camera.setNear(0.5f);
    camera.setFar(100.0f);
    zqLight sun;
    sun.setKind(zqLightKindParallel);
    sun.setDirection({-0.3f, -0.6f, 0.75f});
    sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
    zqLightRegistryGet()->add(&sun);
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
        EXPECT_TRUE(klvtest::eventually([&] {
            plManager::instance()->step();
            plDataPump();
            gpuTexJobPump();
            bool all = true;
            for (std::uint32_t slot : kSlot) {
                plWork* w = work(slot);
                all = all && w != nullptr && match.manager->getPlayerRef(slot)->anime->isReady();
            }
            return all;
        }));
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
            mdlSetFacing(w, 0xC000);  // facing the camera
            if (anmSkeleton* k = w->bodySkeleton())
                k->updateAll();
        }
        dsSceneManager* m = dsSceneManagerGet();
        for (int f = 0; f < 2; ++f) {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            gpuTexJobPump();
        }
        picture = frame();
        match.end();
    }
    zqLightRegistryGet()->remove(&sun);
    zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    plManager::destroy();
    plDataDropPreloads();
    klvtest::eventually([] {
        plDataPump();
        return plDataReleasedCount() == 0;
    });
    deviceDown();

    ASSERT_TRUE(built[0] && built[1]);
    EXPECT_EQ(keeper[0], 0);
    EXPECT_EQ(keeper[1], 0);
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    if (const char* keep = std::getenv("KLV_KEEP_FRAME")) {
        std::FILE* out = std::fopen(keep, "wb");
        if (out != nullptr) {
            std::fprintf(out, "P6 %u %u 255\n", kWidth, kHeight);
            for (std::uint32_t v : picture) {
                const unsigned char rgb[3] = {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
                std::fwrite(rgb, 1, 3, out);
            }
            std::fclose(out);
        }
    }
    auto at = [this](std::array<int, 2> p) { return picture.at(std::size_t(p[1]) * kWidth + std::size_t(p[0])); };
    // Side 0's chest is red (its first outfield kit), side 1's blue (its
    // second outfield kit): neither the keeper kits' green nor the other
    // kit's white or black.
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t c = at(pixelOf(camera, {kStandX[i], 1.2f, 0.0f}));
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
}
