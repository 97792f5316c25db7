// A lit model scene of the default data set on the GL backend (Mesa's
// software renderer on an X server of the test's own): the player body posed
// in a frame of a motion of the generated catalogue, beside the ball, drawn
// through the shader programs the generated packs boot; the frame read back
// and checked where the projection puts the head and the ball; and the same
// scene on the recording device sending the same device calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/pfGpuRecording.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "platform/test_pfGpuGlReadback.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotionIds.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuFormat.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqLight.h"
#include "zq/zqMath.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"
#include "zq/zqTexKey.h"

// The desktop message bus library keeps one buffer for the whole run once the
// display libraries have started it; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

namespace {

constexpr std::uint32_t kWidth = 256, kHeight = 192;

// ---- the motion catalogue -------------------------------------------------------------

// The built data set's motion archive, read once for every test.
const std::vector<std::uint8_t>& catalogueImage() { return klvtest::defaultArchive("cv_0.img"); }

std::uint32_t firstOf(anmids::Family family)
{
    for (std::uint32_t id = 1; id < 1934; ++id)
        if (anmids::familyOf(id) == family)
            return id;
    return 0;
}

// ---- the shader pack --------------------------------------------------------------------

class MemoryPack : public shaderPackFile {
public:
    std::int32_t state() override { return 7; }
    bool failed() override { return bytes.empty(); }
    const std::uint8_t* data() override { return bytes.data(); }
    std::uint32_t size() override { return std::uint32_t(bytes.size()); }
    bool finish() override { return true; }
    std::vector<std::uint8_t> bytes;
};

// The quality level the scene boots; the high one unless a test says.
int gQuality = 2;

std::unique_ptr<shaderPackFile> openPack(std::uint32_t id)
{
    static std::map<int, std::vector<std::uint8_t>> packs;
    auto f = std::make_unique<MemoryPack>();
    if (id == shaderPackFileId(gQuality, false)) {
        auto it = packs.find(gQuality);
        if (it == packs.end())
            it = packs.emplace(gQuality, klvtest::defaultFile(shaderPackFileId(gQuality, false))).first;
        f->bytes = it->second;
    }
    return f;
}

// A point through world, view and projection to pixels.
std::array<float, 2> toPixels(zqVec3 p, const zqMatrix& viewProjection)
{
    float out[4];
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    for (int c = 0; c < 4; ++c)
        out[c] = in[0] * viewProjection.m[0][c] + in[1] * viewProjection.m[1][c] + in[2] * viewProjection.m[2][c] +
                 in[3] * viewProjection.m[3][c];
    return {(out[0] / out[3] * 0.5f + 0.5f) * float(kWidth), (0.5f - out[1] / out[3] * 0.5f) * float(kHeight)};
}

}  // namespace

// ---- the scene -------------------------------------------------------------------------

class GlModelScene : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        ImgFolderTest::SetUp();
        posed = true;
        pose();
    }
    void TearDown() override
    {
        if (!posed)
            return;
        if (channel != nullptr)
            channel->release();
        delete channel;
        anmPlayerUpdater::destroy();
        anmManager::destroy();
        anmArcUsers = 0;
        anmArcBoundPlayers = 0;
        ImgFolderTest::TearDown();
    }

    // The body in a frame of a run of the catalogue, through a motion
    // channel on a model of skeletons: its model-space bone matrices.
    void pose()
    {
        std::ofstream out("img/cv_0.img", std::ios::binary);
        const auto& image = catalogueImage();
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        out.close();
        sysFileStart(sysFileControlGet());
        anmManager* m = anmManager::instance();
        m->createTables();
        m->createArchive(0, sysFileIdMotionSlot0);
        m->createArchive(1, sysFileIdMotionSlot1);
        m->createArchive(2, sysFileIdMotionSlot2);
        m->createArchive(3, sysFileIdMotionSlot3);
        m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
        channel = gameAnimeChannelNew(nullptr);
        channel->allowBind();
        ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
        ASSERT_TRUE(anmArcRequire(4, 223));
        ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(4) == 223; }));
        ASSERT_TRUE(channel->bindPlayer());
        channel->f.visible = 1;
        const std::uint32_t run = firstOf(anmids::kRun);
        ASSERT_NE(run, 0u);
        channel->startMotionAt(std::int32_t(run), 5.0f, false, 0.0f, 0);
        channel->submit(true);
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
        anmSkeleton* body = channel->model->bodySkeleton();
        ASSERT_NE(body, nullptr);
        bones.assign(body->boneCount(), kZqIdentity);
        body->getModelMatrices(bones.data(), 0);
    }

    // The back buffer as A8R8G8B8 words, top row first.
    std::vector<std::uint32_t> frame() { return klvtest::backBufferPixels(gl, true); }
    // The frame as a picture (binary PPM), for a person to look at.
    static void saveFrame(const char* path, const std::vector<std::uint32_t>& f)
    {
        std::ofstream out(path, std::ios::binary);
        out << "P6 " << kWidth << " " << kHeight << " 255\n";
        for (std::uint32_t v : f) {
            const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
            out.write(rgb, 3);
        }
    }

    klvtest::NotedGl gl;
    gameAnime* channel = nullptr;
    std::vector<zqMatrix> bones;
    bool posed = false;
};


namespace {

bool bringUp(pf::GpuBackend* backend)
{
    zqGpuResetRecordForTests();
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kWidth;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kHeight;
    zqGpuDevice().autoDepth = true;
    pf::setGpuBackend(backend);
    if (zqGpuInit(pf::kNoWindow) != 0 || zqGpuCreateDevice() != 0)
        return false;
    zqGpuRestoreDefaultState();
    return true;
}

// The graphics start-up as the game runs it for models: the shader manager
// over the generated pack of the quality level, the default textures, the
// chooser's reader of instances.
bool bootShaders(int quality = 2)
{
    gQuality = quality;
    shaderSetPackOpener(openPack);
    shaderManagerConfig config;
    config.quality = quality;
    config.featureMask = shaderQualityFeatureMask(quality);
    shaderManager* m = shaderManagerCreate(config);
    m->update();
    m->update();
    shaderManagerStart(m);
    for (int i = 0; i < 20 && !m->ready && !m->failed; ++i)
        m->update();
    if (!m->ready)
        return false;
    zqModelShaderInit();
    zqModelShaderSetQuality(std::uint32_t(quality));
    zqModelInstanceInstallReader();
    return true;
}

void bringDown()
{
    zqModelShaderShutdown();
    shaderManagerDestroy();
    shaderSetPackOpener(nullptr);
    zqShaderProgramRegistryDestroy();
    zqVertexDeclarationCacheClear();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

zqMatrix translation(float x, float y, float z)
{
    zqMatrix m = kZqIdentity;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

zqMatrix product(const zqMatrix& a, const zqMatrix& b)
{
    zqMatrix out;
    zqMatrixMultiply(&out, &a, &b);
    return out;
}

// The ball's colours of the scene's texture (0xAARRGGBB) and the sky.
constexpr std::uint32_t kBallTop = 0xFFFFFFFFu;
constexpr std::uint32_t kBallBottom = 0xFFFF2020u;
constexpr std::uint32_t kSky = 0x334C7Fu;
// The key of that texture, which the ball instance takes for its colour
// layer as a kit would.
constexpr std::uint32_t kBallKey[4] = {2u, 0x4B4C56u, 0u, 0u};

// A texture of 16 rows: the top half (v < 0.5) one colour, the bottom half
// another, so that the model's linear filters keep each half's colour away
// from the seam.
zqGpuTexture* twoColourTexture(std::uint32_t top, std::uint32_t bottom)
{
    zqGpuTexture* t = zqGpuCreateTexture(2, 16, 1, 0, zqGpuFormatFromD3D(pf::gpufmt::A8R8G8B8), pf::kGpuPoolManaged);
    if (!t)
        return nullptr;
    std::uint32_t pitch = 0;
    std::uint8_t* bits = t->lockLevel(0, &pitch);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 2; ++x) {
            const std::uint32_t v = y < 8 ? top : bottom;
            std::memcpy(bits + y * pitch + x * 4, &v, 4);
        }
    t->unlockLevel(0);
    return t;
}

// The game's camera (target first, then the eye) a little above the body's
// waist; answers its view.
const zqMatrix& gameView(cameraView& camera)
{
    camera.setEyeTargetUp({0.0f, 0.85f, 0.0f}, {0.0f, 1.1f, -2.6f}, {0.0f, 1.0f, 0.0f});
    camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
    camera.setNear(0.1f);
    camera.setFar(50.0f);
    return camera.getView();
}

// The scene: the posed body and the ball of the default set, one sun.
struct Scene {
    std::vector<std::uint8_t> bodyBytes, ballBytes;
    zqModel* body = nullptr;
    zqModel* ball = nullptr;
    zqModelInstance* bodyInstance = nullptr;
    zqModelInstance* ballInstance = nullptr;
    std::vector<std::unique_ptr<zqTexBinding>> textures;
    zqLight sun;
    // Seen through the game's view builder, from in front of the body.
    cameraView camera;
    zqMatrix view = gameView(camera);
    zqMatrix projection = camera.getProjectionD3D();
    zqMatrix bodyWorld = translation(-0.25f, 0.0f, 0.0f);
    zqMatrix ballWorld = translation(0.45f, 0.11f, 0.2f);

    bool make(const std::vector<zqMatrix>& pose)
    {
        // The default set's models as they are; the ball wears a texture of
        // the scene's own on its colour layer, so that the frame shows
        // where its texture coordinates sample.
        const klvtools::ModelDesc b = klvtools::defaultBodyModel();
        const klvtools::ModelDesc l = klvtools::defaultBallModel();
        zqGpuTexture* t = twoColourTexture(kBallTop, kBallBottom);
        if (!t)
            return false;
        zqTextureKey ballKey;
        for (int w = 0; w < 4; ++w)
            ballKey.w[w] = kBallKey[w];
        textures.push_back(std::make_unique<zqTexBinding>(t, ballKey));
        t->release();
        zqTextureRegistryGet()->add(textures.back().get());
        bodyBytes = klvtools::writeModel(b);
        ballBytes = klvtools::writeModel(l);
        body = zqModelCreate(bodyBytes.data(), bodyBytes.size(), 0, nullptr);
        ball = zqModelCreate(ballBytes.data(), ballBytes.size(), 0, nullptr);
        if (!body || !body->loaded || !ball || !ball->loaded)
            return false;
        bodyInstance = zqModelInstance::create(body);
        ballInstance = zqModelInstance::create(ball);
        if (!bodyInstance || !ballInstance || pose.size() < bodyInstance->boneCount())
            return false;
        if (ballInstance->slotKeys.empty())
            return false;
        ballInstance->slotOverridden[0] = 1;
        ballInstance->slotKeys[0] = ballKey;
        bodyInstance->setBonePalette(pose.data());
        bodyInstance->world = bodyWorld;
        ballInstance->world = ballWorld;
        sun.setKind(zqLightKindParallel);
        sun.setDirection({-0.3f, -0.6f, 0.75f});
        sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
        zqLightRegistryGet()->add(&sun);
        // The scene's lights reach the shaders in view space, as the models do.
        zqLightRegistryGet()->setWorldMatrix(view);
        return true;
    }
    void draw()
    {
        zqGpuClear(float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f, float(kSky & 255) / 255.0f,
                   1.0f, 1.0f, 0, 0x3F);
        zqGpuSetView(&view);
        zqGpuSetProjection(&projection);
        std::vector<zqMatrix> bodyBones(bodyInstance->boneCount());
        bodyInstance->drawImmediate(bodyBones.data());
        std::vector<zqMatrix> ballBones(ballInstance->boneCount());
        ballInstance->drawImmediate(ballBones.data());
    }
    // Where a point of the world lands on the frame.
    std::array<float, 2> pixelOf(zqVec3 p) const { return toPixels(p, product(view, projection)); }
    ~Scene()
    {
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        delete bodyInstance;
        delete ballInstance;
        if (body)
            body->release();
        if (ball)
            ball->release();
        for (auto& t : textures)
            zqTextureRegistryGet()->remove(t.get());
    }
};

// A texel colour as floats.
std::array<float, 3> rgb(std::uint32_t c)
{
    return {float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f, float(c & 255) / 255.0f};
}

std::string hex(std::uint32_t v)
{
    char s[16];
    std::snprintf(s, sizeof s, "0x%06x", v);
    return s;
}

// A lit surface of colour `base` (material diffuse times texel) shows as
// base times some light level in [low, high]: the pixel's channels keep the
// base's proportions within a tolerance.
::testing::AssertionResult litShade(std::uint32_t pixel, std::array<float, 3> base, float low, float high)
{
    const std::array<float, 3> got = rgb(pixel);
    // The light level that fits best, then how far each channel is from it.
    float num = 0, den = 0;
    for (int c = 0; c < 3; ++c) {
        num += got[std::size_t(c)] * base[std::size_t(c)];
        den += base[std::size_t(c)] * base[std::size_t(c)];
    }
    const float level = den > 0 ? num / den : 0;
    if (level < low || level > high)
        return ::testing::AssertionFailure() << hex(pixel) << " has light level " << level;
    for (int c = 0; c < 3; ++c)
        if (std::fabs(got[std::size_t(c)] - level * base[std::size_t(c)]) > 0.06f)
            return ::testing::AssertionFailure()
                   << hex(pixel) << ": channel " << c << " is off the lit colour by "
                   << got[std::size_t(c)] - level * base[std::size_t(c)];
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(GlModelScene, ThePosedBodyBesideTheBallIsLitAndTexturedWhereTheProjectionPutsThem)
{
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    ASSERT_TRUE(bootShaders());
    {
        Scene scene;
        ASSERT_TRUE(scene.make(bones));
        scene.draw();
        const std::vector<std::uint32_t> f = frame();
        ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
        auto at = [&](float x, float y) {
            return f.at(std::size_t(y) * kWidth + std::size_t(x)) & 0x00FFFFFFu;
        };
        // Not blank: the figure and the ball cover a fair part of the frame.
        std::size_t covered = 0;
        for (std::uint32_t v : f)
            covered += (v & 0x00FFFFFFu) != kSky;
        EXPECT_GT(covered, f.size() / 20);
        EXPECT_LT(covered, f.size() / 2);

        // The head where the pose and the projection put it: bone 16 of the
        // posed body, in the world.
        const zqMatrix head = product(bones[16], scene.bodyWorld);
        const auto h = scene.pixelOf({head.m[3][0], head.m[3][1], head.m[3][2]});
        // The body's colour is its material's, on the white colour layer.
        const std::array<float, 3> bodyBase = {0.85f, 0.62f, 0.48f};
        for (int dy = -2; dy <= 2; dy += 2)
            for (int dx = -2; dx <= 2; dx += 2)
                EXPECT_TRUE(litShade(at(h[0] + float(dx), h[1] + float(dy)), bodyBase, 0.1f, 1.3f))
                    << "head at " << h[0] << ", " << h[1];
        // The ball: its upper half samples the top half of its texture, its
        // lower half the bottom one.
        const auto centre = scene.pixelOf({0.45f, 0.11f, 0.2f});
        const auto top = scene.pixelOf({0.45f, 0.17f, 0.2f});
        const auto bottom = scene.pixelOf({0.45f, 0.05f, 0.2f});
        const auto lit = [](std::uint32_t texel) {
            std::array<float, 3> k = rgb(texel);
            for (float& v : k)
                v *= 0.95f;
            return k;
        };
        EXPECT_NE(at(centre[0], centre[1]), kSky) << "ball at " << centre[0] << ", " << centre[1];
        EXPECT_TRUE(litShade(at(top[0], top[1]), lit(kBallTop), 0.1f, 1.3f));
        EXPECT_TRUE(litShade(at(bottom[0], bottom[1]), lit(kBallBottom), 0.1f, 1.3f));
        // Away from both: the cleared frame, exactly.
        const auto aboveBall = scene.pixelOf({0.45f, 1.0f, 0.2f});
        const auto rightOfBody = scene.pixelOf({0.9f, 1.4f, 0.0f});
        const auto leftOfBody = scene.pixelOf({-1.1f, 0.9f, 0.0f});
        for (const auto& p : {aboveBall, rightOfBody, leftOfBody})
            EXPECT_EQ(at(p[0], p[1]), kSky) << p[0] << ", " << p[1];
        EXPECT_EQ(at(0, 0), kSky);
        EXPECT_EQ(at(kWidth - 1, kHeight - 1), kSky);
        if (const char* keep = std::getenv("KLV_KEEP_FRAME"))
            saveFrame(keep, f);
    }
    bringDown();
}

// The low level draws every model through the fixed-register routines:
// its shaders read the view-projection, the palette, the light and the
// material where those routines put them, so the scene shows lit.
TEST_F(GlModelScene, TheLowLevelDrawsTheSceneLitThroughTheFixedRegisters)
{
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    ASSERT_TRUE(bootShaders(0));
    {
        Scene scene;
        ASSERT_TRUE(scene.make(bones));
        scene.draw();
        const std::vector<std::uint32_t> f = frame();
        ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
        auto at = [&](float x, float y) {
            return f.at(std::size_t(y) * kWidth + std::size_t(x)) & 0x00FFFFFFu;
        };
        std::size_t covered = 0;
        for (std::uint32_t v : f)
            covered += (v & 0x00FFFFFFu) != kSky;
        EXPECT_GT(covered, f.size() / 20);
        EXPECT_LT(covered, f.size() / 2);
        const zqMatrix head = product(bones[16], scene.bodyWorld);
        const auto h = scene.pixelOf({head.m[3][0], head.m[3][1], head.m[3][2]});
        const std::array<float, 3> bodyBase = {0.85f, 0.62f, 0.48f};
        for (int dy = -2; dy <= 2; dy += 2)
            for (int dx = -2; dx <= 2; dx += 2)
                EXPECT_TRUE(litShade(at(h[0] + float(dx), h[1] + float(dy)), bodyBase, 0.1f, 1.3f))
                    << "head at " << h[0] << ", " << h[1];
        // The ball's middle is white on either colour layer.
        const auto centre = scene.pixelOf({0.45f, 0.11f, 0.2f});
        EXPECT_TRUE(litShade(at(centre[0], centre[1]), {0.95f, 0.95f, 0.95f}, 0.1f, 1.3f));
        for (const auto& p : {scene.pixelOf({0.45f, 1.0f, 0.2f}), scene.pixelOf({-1.1f, 0.9f, 0.0f})})
            EXPECT_EQ(at(p[0], p[1]), kSky) << p[0] << ", " << p[1];
    }
    bringDown();
}

TEST_F(GlModelScene, TheSameSceneSendsTheSameCallsToTheRecordingDevice)
{
    std::vector<std::string> onGl, onRecording;
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    ASSERT_TRUE(bootShaders());
    {
        Scene scene;
        ASSERT_TRUE(scene.make(bones));
        gl.noted.clear();
        scene.draw();
        onGl = klvtest::canonicalCalls(gl.noted);
    }
    bringDown();

    pf::GpuRecordingBackend recording;
    ASSERT_TRUE(bringUp(&recording));
    ASSERT_TRUE(bootShaders());
    {
        Scene scene;
        ASSERT_TRUE(scene.make(bones));
        recording.clearCalls();
        scene.draw();
        onRecording = klvtest::canonicalCalls(recording.calls());
    }
    bringDown();
    // Both meshes drew, with their constants and textures on the way.
    std::size_t draws = 0;
    for (const std::string& line : onGl)
        draws += line.rfind("DrawIndexedPrimitive", 0) == 0;
    EXPECT_EQ(draws, 2u);
    EXPECT_GT(onGl.size(), 20u);
    EXPECT_EQ(onGl, onRecording);
}

// The game's camera is not mirrored: a default box lit from the camera's
// side shows that side clearly brighter than its ambient-only shade, and
// the ground is drawn when seen from above and culled when seen from below.
// Models wound for a mirrored view show the far, unlit faces and the ground
// only from below.
TEST_F(GlModelScene, TheGamesCameraSeesTheLitOutwardFacesOfTheDefaultModels)
{
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    ASSERT_TRUE(bootShaders());
    {
        std::vector<std::uint8_t> boxBytes =
            klvtools::writeModel(klvtools::defaultBoxesModel({{{0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}}}, 0.8f, 0.8f, 0.8f));
        std::vector<std::uint8_t> groundBytes = klvtools::writeModel(klvtools::defaultPitchModel());
        zqModel* box = zqModelCreate(boxBytes.data(), boxBytes.size(), 0, nullptr);
        zqModel* ground = zqModelCreate(groundBytes.data(), groundBytes.size(), 0, nullptr);
        ASSERT_TRUE(box != nullptr && box->loaded && ground != nullptr && ground->loaded);
        std::unique_ptr<zqModelInstance> boxIn(zqModelInstance::create(box));
        std::unique_ptr<zqModelInstance> groundIn(zqModelInstance::create(ground));
        ASSERT_TRUE(boxIn && groundIn);
        zqLight sun;
        sun.setKind(zqLightKindParallel);
        zqLightRegistryGet()->add(&sun);
        // One model through the game's view builder from eye to target, the
        // sun shining along the line of sight; answers the middle pixel.
        const auto middle = [&](zqModelInstance* in, zqVec3 eye, zqVec3 target, float sunlight) {
            cameraView camera;
            camera.setEyeTargetUp(target, eye, {0.0f, 1.0f, 0.0f});
            camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
            camera.setNear(0.1f);
            camera.setFar(100.0f);
            sun.setDirection({target.x - eye.x, target.y - eye.y, target.z - eye.z});
            sun.setDiffuse({sunlight, sunlight, sunlight, 1.0f});
            zqLightRegistryGet()->setWorldMatrix(camera.getView());
            zqGpuClear(float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                       float(kSky & 255) / 255.0f, 1.0f, 1.0f, 0, 0x3F);
            zqGpuSetView(&camera.getView());
            zqGpuSetProjection(&camera.getProjectionD3D());
            std::vector<zqMatrix> palette(in->boneCount());
            in->drawImmediate(palette.data());
            const std::vector<std::uint32_t> f = frame();
            return f.empty() ? kSky : f[std::size_t(kHeight / 2) * kWidth + kWidth / 2] & 0x00FFFFFFu;
        };
        const auto sum = [](std::uint32_t c) { return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255); };

        // The box's face towards the camera, in the middle of the picture.
        const zqVec3 eye{0.0f, 1.1f, -3.0f}, faceMiddle{0.0f, 0.5f, -0.5f};
        const std::uint32_t lit = middle(boxIn.get(), eye, faceMiddle, 1.0f);
        const std::uint32_t ambient = middle(boxIn.get(), eye, faceMiddle, 0.0f);
        EXPECT_NE(lit, kSky);
        EXPECT_NE(ambient, kSky);
        // The sun meets the face head-on: a grey at least half again as
        // bright as the ambient part alone, and far from black.
        EXPECT_GT(sum(lit), sum(ambient) * 3 / 2 + 60) << std::hex << lit << " against " << ambient;
        EXPECT_GT(sum(lit), 3 * 150) << std::hex << lit;

        // The ground's one face looks up.
        EXPECT_NE(middle(groundIn.get(), {0.0f, 5.0f, -8.0f}, {0.0f, 0.0f, 0.0f}, 1.0f), kSky);
        EXPECT_EQ(middle(groundIn.get(), {0.0f, -5.0f, -8.0f}, {0.0f, 0.0f, 0.0f}, 1.0f), kSky);

        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        boxIn.reset();
        groundIn.reset();
        box->release();
        ground->release();
    }
    bringDown();
}

// The players are lit by the lights of the stadium's model object (file
// 615 of the default set), made current as a match makes it, on ground
// fully lit (blend 0). The broadcast camera stands on the +z side, as the
// sun does: the chest's face towards it takes the sun head-on enough to
// show clearly lit, though the player techniques add no ambient light; seen
// from the far side, the back takes the fill light (the second light slot)
// and is not black either. Worked by hand from the set's two lights: the
// sun shines along -(101.52, 173.52, 162.72) normalised, so a face looking
// along +z takes 0.629 of its (1.00, 0.97, 0.90) and none of the fill; the
// fill shines along -(-5000, 4500, -7500) normalised, so a face looking
// along -z takes 0.744 of its (0.45, 0.48, 0.55), about 0.36, and none of
// the sun.
TEST_F(GlModelScene, TheStadiumsLightsShowThePlayersSideTowardsTheCameraAndHisBackLit)
{
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    ASSERT_TRUE(bootShaders());
    {
        auto* place = new mdlObj(sysFileIdModelObjectStadium);
        ASSERT_TRUE(klvtest::eventually([place] { return mdlObjIsLoaded(place); }));
        place->buildParts();
        place->partsBuilt = 1;
        place->update();
        ASSERT_EQ(mdlObjCurrent, place);
        ASSERT_EQ(zqLightRegistryGet()->enabledCount(zqLightKindParallel), 2u);

        Scene scene;
        ASSERT_TRUE(scene.make(bones));
        // Only the place's lights.
        zqLightRegistryGet()->remove(&scene.sun);
        const zqMatrix chestBone = product(bones[9], scene.bodyWorld);
        // The middle of the chest box's flat face, to one side of the neck.
        const zqVec3 chest{chestBone.m[3][0] + 0.05f, chestBone.m[3][1] + 0.05f, chestBone.m[3][2]};
        // A player draw asks the current place for the shade where he
        // stands, which blends its lights.
        place->shadeAt(chest.x, 0.0f, chest.z);

        const auto chestFrom = [&](zqVec3 eye, const char* keepAs) {
            cameraView camera;
            camera.setEyeTargetUp(chest, eye, {0.0f, 1.0f, 0.0f});
            camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
            camera.setNear(0.1f);
            camera.setFar(50.0f);
            scene.view = camera.getView();
            scene.projection = camera.getProjectionD3D();
            // The place's lights follow the view the models are drawn in.
            zqLightRegistryGet()->setWorldMatrix(scene.view);
            scene.draw();
            const std::vector<std::uint32_t> f = frame();
            if (const char* keep = std::getenv("KLV_KEEP_FRAME"))
                saveFrame((std::string(keep) + keepAs).c_str(), f);
            const auto p = scene.pixelOf(chest);
            std::vector<std::uint32_t> around;
            for (int dy = -2; dy <= 2; dy += 2)
                for (int dx = -2; dx <= 2; dx += 2) {
                    const int x = int(p[0]) + dx, y = int(p[1]) + dy;
                    around.push_back(x >= 0 && y >= 0 && x < int(kWidth) && y < int(kHeight)
                                         ? f[std::size_t(y) * kWidth + std::size_t(x)] & 0x00FFFFFFu
                                         : kSky);
                }
            return around;
        };
        const std::array<float, 3> bodyBase = {0.85f, 0.62f, 0.48f};
        // From the broadcast side, a little above the chest: about 0.6.
        for (std::uint32_t c : chestFrom({chest.x, chest.y + 0.5f, chest.z + 2.6f}, ".front"))
            EXPECT_TRUE(litShade(c, bodyBase, 0.45f, 0.8f)) << "front";
        // From the far side: the fill alone, about 0.36.
        for (std::uint32_t c : chestFrom({chest.x, chest.y + 0.5f, chest.z - 2.6f}, ".back"))
            EXPECT_TRUE(litShade(c, bodyBase, 0.22f, 0.5f)) << "back";
        zqLightRegistryGet()->add(&scene.sun);
        delete place;
        EXPECT_EQ(mdlObjCurrent, nullptr);
    }
    bringDown();
}
