// A judge figure on the GL backend (Mesa's software renderer on an X server
// of the test's own): built by the human model from its packs (body levels,
// hair, hands, costume), drawn through display scene 1 and read back where
// the projection puts it; and the same frame on the recording device
// sending the same device calls.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/pfGpuRecording.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqLight.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"
#include "zq/zqTexKey.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using namespace glscene;

Bytes pack(const std::vector<Bytes>& items)
{
    std::vector<klvtools::StadiumPackItem> v;
    for (const Bytes& b : items)
        v.push_back({b, 0});
    return klvtools::stadiumPack(v);
}

// A 4 x 4 texture of one colour (32-bit image record).
Bytes solid(std::uint16_t id, std::uint32_t rgb)
{
    Bytes pixels;
    for (int i = 0; i < 16; ++i) {
        pixels.push_back(std::uint8_t(rgb >> 16));
        pixels.push_back(std::uint8_t(rgb >> 8));
        pixels.push_back(std::uint8_t(rgb));
        pixels.push_back(255);
    }
    return klvtools::writeImageRecord(id, 32, 4, 4, {}, pixels);
}

// The default humanoid whose colour layer is the texture slot keyed by a
// material parameter: a costume texture bound to that parameter colours it.
Bytes dressedBody(std::uint32_t param)
{
    klvtools::ModelDesc d = klvtools::defaultBodyModel();
    const zqTextureKey k = zqTextureKeyNumeric(param);
    for (auto& key : d.textureKeys)
        key = {k.w[0], k.w[1], k.w[2], k.w[3]};
    d.visibilityCount = 25;
    return klvtools::writeModel(d);
}


}  // namespace

class GlJudge : public klvtest::ImgFolderTest, protected glscene::GlSceneContext {
protected:
    void SetUp() override
    {
        if (const std::string why = openContext(true); !why.empty())
            GTEST_SKIP() << why;
        ImgFolderTest::SetUp();
        // The packs of the figure: three body levels and three props, the
        // judge's costume, the shared hands and the hair of style 0.
        const Bytes body = dressedBody(105);
        const Bytes box = klvtools::writeModel(
            klvtools::defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {0.05f, 0.05f, 0.05f}}}, 1.0f, 1.0f, 1.0f));
        const std::map<std::uint32_t, Bytes> files = {
            {448, pack({solid(1, 0xD02020), solid(2, 0x202020), solid(3, 0x202020), solid(4, 0x202020),
                        solid(5, 0x202020)})},
            {1079, pack({body, body, body, box, box, box})},
            {5400, pack({box, solid(6, 0x101010), solid(7, 0x101010)})},
            {5702, pack({box, box, box, box})},
        };
        klvtools::AfsArchiveBuilder b;
        std::uint32_t next = 1;
        for (const auto& [index, bytes] : files) {
            while (next < index) {
                b.addUnnamed({});
                ++next;
            }
            b.addFile("f" + std::to_string(index), klvtools::compressedBlockStored(bytes));
            ++next;
        }
        ASSERT_TRUE(b.save("img/cv_0.img"));
        sysFileStart(sysFileControlGet());
    }
    void TearDown() override
    {
        if (!opened)
            return;
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        giveBackContext();
        ImgFolderTest::TearDown();
    }
    std::vector<std::uint32_t> frame()
    {
        return glscene::backBufferPixels(gl);
    }

    // Brings the device up, loads and builds the judge, draws two frames
    // and answers the second one's device calls; the frame is left on the
    // back buffer.
    std::vector<std::string> drawJudge(pf::GpuBackend* backend, std::vector<std::string> (*calls)(pf::GpuBackend*),
                                       void (*clearCalls)(pf::GpuBackend*))
    {
        std::vector<std::string> out;
        EXPECT_TRUE(deviceUp(backend));
        dsSceneManagerCreate();
        dsScene* s = dsDisplayFrameStart();
        EXPECT_NE(s, nullptr);
        if (s == nullptr)
            return out;
        glscene::clearTo(s, kSky);
        camera.setEyeTargetUp({0.0f, 1.0f, 0.0f}, {0.0f, 1.2f, -4.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.5f);
        camera.setFar(100.0f);
        zqLight sun;
        glscene::addSun(&sun, {-0.3f, -0.6f, 0.75f});
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);

        plManager* pm = plManager::instance();
        EXPECT_TRUE(klvtestWaitFrames([pm] {
            pm->step();
            plDataPump();
            gpuTexJobPump();
            return pm->state == 2;
        }));
        auto* judge = new mdlHumanJudge();
        std::uint8_t record[56] = {};
        record[0] = 32;  // 180 cm
        judge->setAppearance(record);
        mdlResetAll(judge);
        EXPECT_TRUE(klvtestWaitFrames([judge] {
            plManager::instance()->step();
            plDataPump();
            gpuTexJobPump();
            return judge->checkLoaded();
        }));
        judge->build();
        // A distance level held whatever the figure's size on the screen.
        if (pmSceneModel* sm = judge->sceneModel(); sm != nullptr && lockedLevel >= 0) {
            sm->level = std::uint8_t(lockedLevel);
            sm->levelLock = 1;
        }
        mdlSetPosition(judge, {0.0f, 0.0f, 0.0f, 1.0f});
        mdlSetFacing(judge, 0xC000);  // facing the camera
        if (anmSkeleton* k = judge->bodySkeleton())
            k->updateAll();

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
        sceneModel = judge->sceneModel() != nullptr;
        delete judge;
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        dsSceneManagerDestroy();
        plManager::destroy();
        plDataDropPreloads();
        klvtestWaitFrames([] {
            plDataPump();
            return plDataReleasedCount() == 0;
        });
        deviceDown();
        return out;
    }

    template <class Done>
    static bool klvtestWaitFrames(Done done)
    {
        for (int i = 0; i < 20000; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }

    cameraView camera;
    std::vector<std::uint32_t> picture;
    int lockedLevel = -1;
    bool sceneModel = false;
};

TEST_F(GlJudge, TheJudgeStandsInItsCostumeAndSendsTheSameCallsAsOnTheRecordingDevice)
{
    const std::vector<std::string> onGl = drawJudge(
        &gl, [](pf::GpuBackend* b) { return klvtest::canonicalCalls(static_cast<klvtest::NotedGl*>(b)->noted); },
        [](pf::GpuBackend* b) { static_cast<klvtest::NotedGl*>(b)->noted.clear(); });
    ASSERT_TRUE(sceneModel);
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    glscene::keepFrames({&picture});
    auto at = [this](std::array<int, 2> p) { return picture.at(std::size_t(p[1]) * kWidth + std::size_t(p[0])); };
    // The chest wears the costume's red; the sky stays beside the figure.
    const auto chest = pixelOf(camera, {0.0f, 1.3f, 0.0f});
    const std::uint32_t c = at(chest);
    EXPECT_GT((c >> 16) & 255, 2 * ((c >> 8) & 255)) << std::hex << c << " at " << chest[0] << ", " << chest[1];
    EXPECT_EQ(at(pixelOf(camera, {1.5f, 1.3f, 0.0f})), kSky);

    pf::GpuRecordingBackend recording;
    const std::vector<std::string> onRecording = drawJudge(
        &recording,
        [](pf::GpuBackend* b) {
            return klvtest::canonicalCalls(static_cast<pf::GpuRecordingBackend*>(b)->calls());
        },
        [](pf::GpuBackend* b) { static_cast<pf::GpuRecordingBackend*>(b)->clearCalls(); });
    std::size_t draws = 0;
    for (const std::string& line : onGl)
        draws += line.rfind("DrawIndexedPrimitive", 0) == 0;
    // The full body and the hair; the judge's mesh groups hide the groups
    // of these hands.
    EXPECT_GE(draws, 2u);
    EXPECT_EQ(onGl, onRecording);
}

// Far from the camera the figure is drawn from its coarser body levels, and
// their mesh groups are the judge's too: the body still wears the costume's
// red, not only his hair over his shadow.
TEST_F(GlJudge, TheJudgeKeepsHisCostumedBodyOnTheFarLevels)
{
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        lockedLevel = level;
        drawJudge(
            &gl, [](pf::GpuBackend*) { return std::vector<std::string>{}; }, [](pf::GpuBackend*) {});
        ASSERT_TRUE(sceneModel);
        ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
        auto at = [this](std::array<int, 2> p) {
            return picture.at(std::size_t(p[1]) * kWidth + std::size_t(p[0]));
        };
        for (float y : {1.3f, 1.0f}) {
            const auto p = pixelOf(camera, {0.0f, y, 0.0f});
            const std::uint32_t c = at(p);
            EXPECT_GT((c >> 16) & 255, 2 * ((c >> 8) & 255))
                << std::hex << c << " at " << std::dec << p[0] << ", " << p[1];
        }
    }
}
