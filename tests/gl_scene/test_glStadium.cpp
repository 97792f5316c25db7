// Stadium 1 of the default data set on the GL backend (Mesa's software
// renderer on an X server of the test's own): built by the stadium manager
// over frames, drawn in display scene 1 and read back where the projection
// puts the pitch, the far stand, the roof and the boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjBalloon.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestWait.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqLight.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"
#include "gl_scene/glSceneDevice.h"
#include "gl_scene/glSceneFixture.h"

namespace {

constexpr std::uint32_t kWidth = 320, kHeight = 180;
constexpr std::uint32_t kSky = 0x2A4A80u;

class PackInMemory : public shaderPackFile {
public:
    std::int32_t state() override { return 7; }
    bool failed() override { return bytes.empty(); }
    const std::uint8_t* data() override { return bytes.data(); }
    std::uint32_t size() override { return std::uint32_t(bytes.size()); }
    bool finish() override { return true; }
    std::vector<std::uint8_t> bytes;
};

std::unique_ptr<shaderPackFile> openPackForStadium(std::uint32_t id)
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
    shaderSetPackOpener(openPackForStadium);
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

std::array<int, 2> pixelAt(cameraView& v, zqVec3 p)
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

}  // namespace

class GlStadium : public glscene::GlSceneFixture {};

TEST_F(GlStadium, StadiumOneStandsAroundThePitch)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    sysFileStart(sysFileControlGet());
    ASSERT_TRUE(deviceUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        dsSceneSetClear(&s->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                        float(kSky & 255) / 255.0f, 1.0f);
        // Above the near half of the pitch, looking over it at the far stand
        // (target first, then the eye; the window mirrored as in the match
        // scene's test).
        cameraView camera;
        camera.setEyeTargetUp({0.0f, 3.0f, 15.0f}, {0.0f, 18.0f, -35.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        std::swap(camera.left, camera.right);
        camera.setNear(1.0f);
        camera.setFar(500.0f);
        zqLight sun;
        sun.setKind(zqLightKindParallel);
        sun.setDirection({-0.3f, -0.8f, 0.4f});
        sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
        zqLightRegistryGet()->add(&sun);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);

        // The emblems come from symbol set 0, which the menus hold before a
        // match.
        symbolDataManager* symbols = symbolDataManager::instance();
        symbols->acquire(0);
        ASSERT_TRUE(klvtest::eventually([&] { return symbols->loaded(0) != nullptr; }));

        auto* manager = new stManager();
        stSetupRecord r;
        r.bytes[0] = 1;
        manager->setup(r);
        manager->requestBuild();
        dsSceneManager* m = dsSceneManagerGet();
        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        const auto empty = draw();
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            gpuTexJobPump();
            return manager->status() == 2;
        }));
        EXPECT_EQ(manager->refusedFiles, 0u);
        draw();
        const auto full = draw();
        ASSERT_EQ(full.size(), std::size_t(kWidth) * kHeight);
        if (const char* keep = std::getenv("KLV_KEEP_FRAME")) {
            std::ofstream out(keep, std::ios::binary);
            out << "P6 " << kWidth << " " << kHeight << " 255\n";
            for (std::uint32_t v : full) {
                const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
                out.write(rgb, 3);
            }
        }
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };
        // Before the build: sky everywhere.
        EXPECT_EQ(at(empty, pixelAt(camera, {0.0f, 0.0f, 0.0f})), kSky);
        // The pitch, the far stand's top step, the far roof and the near
        // boards, each where the projection puts it; the sky above the roof.
        for (const zqVec3 p : {zqVec3{0.0f, 0.0f, 0.0f}, zqVec3{0.0f, 5.0f, 46.5f}, zqVec3{0.0f, 12.25f, 47.0f},
                               zqVec3{-10.0f, 0.5f, 35.9f}})
            EXPECT_NE(at(full, pixelAt(camera, p)), kSky) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_EQ(at(full, {int(kWidth) / 2, 0}), kSky);
        // The far boards show the banner strip: more than one colour along
        // them.
        std::set<std::uint32_t> boardColours;
        for (float x = -40.0f; x <= 40.0f; x += 1.0f)
            boardColours.insert(at(full, pixelAt(camera, {x, 0.5f, 35.9f})));
        EXPECT_GE(boardColours.size(), 2u);
        // The emblem banners above the far roof: both teams wear emblem 0
        // here (no team file is read), a grey band and field inside a gold
        // ring (250, 220, 60), stretched along the banner so that the ring
        // runs along its top and bottom edges. Nothing else above the roof
        // is more red than blue: the sky, stands and roof are not.
        for (const float y : {15.0f, 19.5f}) {
            int redOverBlue = -255;
            for (float dy = -2.0f; dy <= 2.0f; dy += 0.125f)
                for (const float x : {-20.0f, 0.0f, 20.0f}) {
                    const std::uint32_t v = at(full, pixelAt(camera, {x, y + dy, 53.25f}));
                    redOverBlue = std::max(redOverBlue, int((v >> 16) & 255) - int(v & 255));
                }
            EXPECT_GT(redOverBlue, 20) << y;
        }
        // The stand stands out from the pitch in front of it.
        EXPECT_NE(at(full, pixelAt(camera, {0.0f, 5.0f, 46.5f})), at(full, pixelAt(camera, {0.0f, 0.0f, 20.0f})));

        manager->requestRelease();
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            return manager->status() == 0;
        }));
        delete manager;
        symbols->release(0);
        symbolDataManager::destroy();
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
    }
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    deviceDown();
}

// What a match's loading does, through the draw-request actor: the set-up
// record, the build and the readiness query; then the per-frame draw
// setting 0x2040001 hides the stadium (flag 2: no stand pixels read back)
// and shows it again (flag 1).
TEST_F(GlStadium, TheStadiumCommandsBuildHideAndShowIt)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    sysFileStart(sysFileControlGet());
    ASSERT_TRUE(deviceUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    dsRouterMake();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        dsSceneSetClear(&s->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                        float(kSky & 255) / 255.0f, 1.0f);
        cameraView camera;
        camera.setEyeTargetUp({0.0f, 3.0f, 15.0f}, {0.0f, 18.0f, -35.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        std::swap(camera.left, camera.right);
        camera.setNear(1.0f);
        camera.setFar(500.0f);
        dsCopyView(cameraStackGet()->view(), camera);

        auto* manager = new stManager();
        sysActor* router = dsRouterGet();
        const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, router);
        sysActorMessage build;
        build.code = kStCmdBuild;
        sysActorPostMessage(&build, router);
        dsSceneManager* m = dsSceneManagerGet();
        // A frame with the draw setting sent before it, as the match sends
        // its settings every frame.
        auto draw = [&](std::uint8_t flags) {
            if (flags != 0) {
                stDrawFlagsRequest r;
                r.flags = flags;
                sysActorPostMessage(&r, router);
            }
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            gpuTexJobPump();
            stAnswerRequest ready(kStCmdIsReady);
            sysActorPostMessage(&ready, router);
            return ready.answer == 1;
        }));
        EXPECT_EQ(manager->refusedFiles, 0u);
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };
        // The far stand's steps and the pitch in front of them.
        const zqVec3 stand[3] = {{0.0f, 5.0f, 46.5f}, {-20.0f, 3.0f, 43.5f}, {20.0f, 1.0f, 41.0f}};
        draw(0);
        const auto shown = draw(0);
        ASSERT_EQ(shown.size(), std::size_t(kWidth) * kHeight);
        for (const zqVec3& p : stand)
            EXPECT_NE(at(shown, pixelAt(camera, p)), kSky) << p.x;
        draw(2);
        const auto hidden = draw(2);
        EXPECT_EQ(manager->scenesOn, 0);
        // Nothing of the stadium is drawn: where the stand was, the frame
        // is what it is where the sky was.
        const std::uint32_t empty = at(hidden, {int(kWidth) / 2, 0});
        EXPECT_EQ(at(shown, {int(kWidth) / 2, 0}), kSky);
        for (const zqVec3& p : stand)
            EXPECT_EQ(at(hidden, pixelAt(camera, p)), empty) << p.x;
        EXPECT_EQ(at(hidden, pixelAt(camera, {0.0f, 0.0f, 20.0f})), empty);
        draw(1);
        const auto again = draw(1);
        EXPECT_EQ(manager->scenesOn, 1);
        for (const zqVec3& p : stand)
            EXPECT_NE(at(again, pixelAt(camera, p)), kSky) << p.x;

        sysActorMessage release;
        release.code = kStCmdRelease;
        sysActorPostMessage(&release, router);
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            stAnswerRequest released(kStCmdIsReleased);
            sysActorPostMessage(&released, router);
            return released.answer == 1;
        }));
        delete manager;
    }
    dsRouterFree();
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    deviceDown();
}


// The stadium objects' batches on GL: stadium 1 built through the
// draw-request actor, then the offside line switched on red over the pitch
// (seen from straight above) and corner flag 0 seen from a metre away. Each
// must reach the device drawn so that it shows: the corner flag changes the
// pixels where it projects, and nothing there once it is switched off.
TEST_F(GlStadium, TheOffsideLineAndACornerFlagGivePixels)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    sysFileStart(sysFileControlGet());
    ASSERT_TRUE(deviceUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    dsRouterMake();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        dsSceneSetClear(&s->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                        float(kSky & 255) / 255.0f, 1.0f);
        cameraView camera;
        auto look = [&](zqVec3 target, zqVec3 eye, zqVec3 up) {
            camera.setEyeTargetUp(target, eye, up);
            camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
            camera.setNear(0.1f);
            camera.setFar(500.0f);
            dsCopyView(cameraStackGet()->view(), camera);
        };
        auto* manager = new stManager();
        sysActor* router = dsRouterGet();
        const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, router);
        sysActorMessage build;
        build.code = kStCmdBuild;
        sysActorPostMessage(&build, router);
        dsSceneManager* m = dsSceneManagerGet();
        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        look({0.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 20.0f}, {0.0f, 1.0f, 0.0f});
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            gpuTexJobPump();
            stAnswerRequest ready(kStCmdIsReady);
            sysActorPostMessage(&ready, router);
            return ready.answer == 1;
        }));
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };

        // The offside line at x = 10 m (2,560 in 1/256 m), pure red with the
        // line's alpha 120, seen from 0.6 m above it. Its band must reach the
        // device as a strip of two triangles of 12-byte vertices drawn in its
        // colour (vertex register 22: red 1.0, alpha 120/255), blended by its
        // alpha over the picture and tested less-or-equal against the depth:
        // then it shows wherever nothing nearer covers it.
        look({10.0f, 0.0f, -0.001f}, {10.0f, 0.6f, 0.0f}, {0.0f, 0.0f, -1.0f});
        auto offside = [&](std::uint8_t flags) {
            stOffsideRequest r;
            r.flags = flags;
            r.colour = 0x0000FFu;
            r.position = 2560.0f;
            sysActorPostMessage(&r, router);
        };
        offside(4 | 8);
        offside(1);
        draw();
        gl.noted.clear();
        draw();
        const auto band = std::find(gl.noted.begin(), gl.noted.end(), "DrawPrimitiveUP 5 2 12");
        ASSERT_NE(band, gl.noted.end());
        auto lastBefore = [&](const std::string& head) {
            for (auto it = band; it != gl.noted.begin();) {
                --it;
                if (it->rfind(head, 0) == 0)
                    return it->substr(head.size());
            }
            return std::string("(never)");
        };
        EXPECT_EQ(lastBefore("SetVertexShaderConstantF 22 "), "1 0 0 0.470588");
        EXPECT_EQ(lastBefore("SetRenderState 27 "), "1");  // blending on
        EXPECT_EQ(lastBefore("SetRenderState 19 "), "5");  // source alpha
        EXPECT_EQ(lastBefore("SetRenderState 20 "), "6");  // inverse source alpha
        EXPECT_EQ(lastBefore("SetRenderState 23 "), "4");  // less or equal
        offside(2);
        draw();
        gl.noted.clear();
        draw();
        EXPECT_EQ(std::find(gl.noted.begin(), gl.noted.end(), "DrawPrimitiveUP 5 2 12"), gl.noted.end());

        // Corner flag 0 at (-52.54, 0, -33.98): its pole rises 1.5625 m and
        // the flag (0.39 m square) hangs from the top towards -x. Seen from
        // 1.2 m in front; switched off by its valid byte (kind 0, corner 0).
        look({-52.74f, 1.37f, -33.98f}, {-52.74f, 1.37f, -32.78f}, {0.0f, 1.0f, 0.0f});
        auto corner = [&](std::uint8_t value) {
            stCornerFlagRequest r;
            r.kind = 0;
            r.value = value;
            sysActorPostMessage(&r, router);
        };
        corner(0);
        draw();
        const auto without = draw();
        corner(1);
        draw();
        const auto with = draw();
        const zqVec3 flagPoints[2] = {{-52.74f, 1.37f, -33.98f}, {-52.64f, 1.45f, -33.98f}};
        for (const zqVec3& p : flagPoints)
            EXPECT_NE(at(with, pixelAt(camera, p)), at(without, pixelAt(camera, p))) << p.x << ", " << p.y;
        const zqVec3 pole{-52.5390625f, 1.0f, -33.984375f};
        EXPECT_NE(at(with, pixelAt(camera, pole)), at(without, pixelAt(camera, pole)));

        sysActorMessage release;
        release.code = kStCmdRelease;
        sysActorPostMessage(&release, router);
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            stAnswerRequest released(kStCmdIsReleased);
            sysActorPostMessage(&released, router);
            return released.answer == 1;
        }));
        delete manager;
    }
    dsRouterFree();
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    deviceDown();
}

// Stadium 1 by day, looking up at the sun: its disc (texture 15001's
// upper-left quarter, added to the sky) makes the centre of the picture
// brighter than the sky in every channel, and the floodlights' glow shows
// at a lamp's place when looking at the tower.
TEST_F(GlStadium, TheSunAndAFloodlightShine)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    sysFileStart(sysFileControlGet());
    ASSERT_TRUE(deviceUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    dsRouterMake();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        dsSceneSetClear(&s->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                        float(kSky & 255) / 255.0f, 1.0f);
        cameraView camera;
        auto look = [&](zqVec3 target, zqVec3 eye) {
            camera.setEyeTargetUp(target, eye, {0.0f, 1.0f, 0.0f});
            camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
            camera.setNear(1.0f);
            camera.setFar(500.0f);
            dsCopyView(cameraStackGet()->view(), camera);
        };
        const zqVec3 eye{0.0f, 10.0f, 0.0f};
        look({eye.x + 101.52f, eye.y + 173.52f, eye.z + 162.72f}, eye);
        auto* manager = new stManager();
        sysActor* router = dsRouterGet();
        const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, router);
        sysActorMessage build;
        build.code = kStCmdBuild;
        sysActorPostMessage(&build, router);
        dsSceneManager* m = dsSceneManagerGet();
        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            gpuTexJobPump();
            stAnswerRequest ready(kStCmdIsReady);
            sysActorPostMessage(&ready, router);
            return ready.answer == 1;
        }));
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };
        auto brighter = [](std::uint32_t v, std::uint32_t than, int by) {
            for (int shift : {16, 8, 0})
                if (int((v >> shift) & 255) < int((than >> shift) & 255) + by)
                    return false;
            return true;
        };
        draw();
        const auto sky = draw();
        EXPECT_TRUE(brighter(at(sky, {int(kWidth) / 2, int(kHeight) / 2}), kSky, 40))
            << std::hex << at(sky, {int(kWidth) / 2, int(kHeight) / 2});
        // Hidden by its kind: the sky again.
        manager->core->objectSet->hide(kStObjSun | kStObjSunEffect);
        draw();
        EXPECT_EQ(at(draw(), {int(kWidth) / 2, int(kHeight) / 2}), kSky);

        // The lamp at (62, 30, 43) seen from the pitch, the sun hidden.
        look({62.0f, 30.0f, 43.0f}, {30.0f, 20.0f, 0.0f});
        draw();
        draw();
        const auto lit = draw();
        manager->core->objectSet->hide(kStObjStandLight);
        draw();
        const auto dark = draw();
        const auto lamp = pixelAt(camera, {62.0f, 30.0f, 43.0f});
        EXPECT_TRUE(brighter(at(lit, lamp), at(dark, lamp), 30)) << std::hex << at(lit, lamp) << " " << at(dark, lamp);

        sysActorMessage release;
        release.code = kStCmdRelease;
        sysActorPostMessage(&release, router);
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            stAnswerRequest released(kStCmdIsReleased);
            sysActorPostMessage(&released, router);
            return released.answer == 1;
        }));
        delete manager;
    }
    dsRouterFree();
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    deviceDown();
}

// Stadium 1's balloons: shown once, they are released above the pitch;
// looking at a large one, its pixels are the balloon atlas' colours and go
// when the kind is hidden again.
TEST_F(GlStadium, BalloonsRiseOnceShown)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    sysFileStart(sysFileControlGet());
    ASSERT_TRUE(deviceUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    dsRouterMake();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        dsSceneSetClear(&s->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                        float(kSky & 255) / 255.0f, 1.0f);
        cameraView camera;
        auto look = [&](zqVec3 target, zqVec3 eye) {
            camera.setEyeTargetUp(target, eye, {0.0f, 1.0f, 0.0f});
            camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
            camera.setNear(1.0f);
            camera.setFar(500.0f);
            dsCopyView(cameraStackGet()->view(), camera);
        };
        look({0.0f, 10.0f, 10.0f}, {0.0f, 5.0f, -25.0f});
        auto* manager = new stManager();
        sysActor* router = dsRouterGet();
        const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, router);
        sysActorMessage build;
        build.code = kStCmdBuild;
        sysActorPostMessage(&build, router);
        dsSceneManager* m = dsSceneManagerGet();
        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            gpuTexJobPump();
            stAnswerRequest ready(kStCmdIsReady);
            sysActorPostMessage(&ready, router);
            return ready.answer == 1;
        }));
        stObjEntry* set = manager->core->objectSet;
        stObjBalloon* balloons = stObjBalloon::instance;
        ASSERT_NE(balloons, nullptr);
        // Everything else that moves or glows is hidden.
        set->hide(kStObjSun | kStObjSunEffect | kStObjStandLight | kStObjCornerFlag);
        set->show(kStObjBalloon);
        draw();
        ASSERT_EQ(balloons->launched, 1);
        // A large balloon of group 1, high above the pitch by now.
        const zqVec3 b = balloons->groups[1].balloons[190].position;
        EXPECT_GT(b.y, 3.0f);
        look(b, {b.x, b.y - 2.0f, b.z - 12.0f});
        draw();
        const auto shown = draw();
        const zqVec3 now = balloons->groups[1].balloons[190].position;
        set->hide(kStObjBalloon);
        draw();
        const auto gone = draw();
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };
        // Around the balloon's place: balloon colours (one channel well
        // above the others, as the atlas' red, yellow and blue) where there
        // were none.
        const auto centre = pixelAt(camera, now);
        auto coloured = [](std::uint32_t v) {
            const int r = int((v >> 16) & 255), g = int((v >> 8) & 255), bl = int(v & 255);
            return std::max({r, g, bl}) - std::min({r, g, bl}) > 100;
        };
        int appeared = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                const std::array<int, 2> p{centre[0] + dx, centre[1] + dy};
                if (coloured(at(shown, p)) && !coloured(at(gone, p)))
                    ++appeared;
            }
        EXPECT_GT(appeared, 40);

        sysActorMessage release;
        release.code = kStCmdRelease;
        sysActorPostMessage(&release, router);
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            stAnswerRequest released(kStCmdIsReleased);
            sysActorPostMessage(&released, router);
            return released.answer == 1;
        }));
        delete manager;
    }
    dsRouterFree();
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    deviceDown();
}
