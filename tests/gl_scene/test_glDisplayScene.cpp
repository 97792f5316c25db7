// Display scene 1 on the GL backend (Mesa's software renderer on an X
// server of the test's own): the default pitch, goals, ball and 22 bodies
// posed from the motion catalogue, each a model scene object with a blob
// shadow, drawn into scene 1's own target and composed onto the back
// buffer; the frame read back where the projection puts the ball and each
// player.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotionIds.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/scene/dsSubModel.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestWait.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/gpuPrim.h"
#include "zq/zqCameraStack.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqLight.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"
#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"


namespace {

// The render target and the back buffer both get this size in bringUp, so composing is one pixel
// to one pixel and the tests can compare exact colours.
constexpr std::uint32_t kWidth = 320, kHeight = 180;
constexpr std::uint32_t kSky = 0x2A4A80u;

// The pack is in memory from the start, so there is nothing to wait for. An empty byte vector is
// the failure signal: an id that openPack does not serve still gets a file object, but one whose
// failed() is true.
class MemoryPack : public shaderPackFile {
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
    // Packing is done once per process and kept; each file opened takes its own copy, so closing
    // one leaves the next unaffected. Quality 2 is the one level served here and has to match
    // config.quality in bringUp.
    static std::vector<std::uint8_t> pack;
    auto f = std::make_unique<MemoryPack>();
    if (id == shaderPackFileId(2, false)) {
        if (pack.empty()) {
            std::string error;
            pack = shaderpack::packBytes(2, &error);
        }
        f->bytes = pack;
    }
    return f;
}

// ---- the motion catalogue and a posed body ----------------------------------------------

const std::vector<std::uint8_t>& catalogueImage()
{
    // Built on first use and then shared by all later calls, since generating and compressing the
    // catalogue is the slow part.
    static const std::vector<std::uint8_t> image = [] {
        const datagen::MotionCatalogue c = datagen::makeMotionCatalogue();
        klvtools::AfsSharedArchiveBuilder b;
        std::set<std::uint32_t> sets(std::begin(sysFileMotionSets), std::end(sysFileMotionSets));
        // 0 means that no motion set has been written yet. The first set index stores the
        // compressed data and the later ones share that entry, so the same bytes are not stored
        // again for each set.
        std::uint32_t firstSet = 0;
        // Every index from 1 to 229 adds exactly one entry, an unnamed empty one where the
        // catalogue has nothing. Skipping an index instead would shift all the entries after it.
        for (std::uint32_t index = 1; index <= 229; ++index) {
            const std::string name = "m/" + std::to_string(index);
            if (c.common.count(index))
                b.addFile(name, klvtools::compressedBlockDeflate(c.common.at(index), 1));
            else if (c.parts.count(index))
                b.addFile(name, klvtools::compressedBlockDeflate(c.parts.at(index), 1));
            else if (sets.count(index) && firstSet == 0)
                firstSet = b.addFile(name, klvtools::compressedBlockDeflate(c.sets, 1));
            else if (sets.count(index))
                b.addShared(name, firstSet);
            else
                b.addUnnamed({});
        }
        return b.write();
    }();
    return image;
}

std::uint32_t firstOf(anmids::Family family)
{
    // Ids are tried from 1 up to 1933, which leaves 0 free to mean that the family has no motion;
    // pose() asserts on that.
    for (std::uint32_t id = 1; id < 1934; ++id)
        if (anmids::familyOf(id) == family)
            return id;
    return 0;
}

zqMatrix translation(float x, float y, float z)
{
    // The offset goes into row 3 because points are row vectors here, the same convention pixelOf
    // uses when it adds m[3][c] for w = 1.
    zqMatrix m = kZqIdentity;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

bool bringUp(pf::GpuBackend* backend)
{
    // The order matters: record reset, sizes and backend must all be in place before zqGpuInit and
    // zqGpuCreateDevice, which work from them. Both return 0 on success, and the device is not
    // tried when the init fails.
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
    // The number of updates is bounded, so a shader set that neither becomes ready nor fails makes
    // bringUp return false instead of hanging the test.
    for (int i = 0; i < 20 && !m->ready && !m->failed; ++i)
        m->update();
    if (!m->ready)
        return false;
    // These build on the shader set, so they come only after the manager has reported ready.
    zqModelShaderInit();
    zqModelShaderSetQuality(2);
    zqModelInstanceInstallReader();
    shaderCreateEffectVertexFormats();
    gpuPrimManagerCreate();
    return true;
}

void bringDown()
{
    // What was made on the device goes first, then the device, and the backend pointer last, since
    // the shutdown still needs a backend to talk to. The closing record reset gives the next test
    // the same start as this one.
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

// The objects a test made go with their scenes (they are not the scenes'
// own to delete otherwise).
void dropMadeObjects()
{
    // The manager may be absent, in which case there is nothing to mark. Marking has to come
    // before the destroy call below, because it is the dead flag that makes a scene delete an
    // object it does not own.
    if (dsSceneManager* m = dsSceneManagerGet())
        for (auto& [id, scene] : m->scenes())
            for (dsSceneObj* o : scene->objects.objects)
                if (dynamic_cast<dsSubModel*>(o) != nullptr || dynamic_cast<dsScenePicture*>(o) != nullptr)
                    o->dead = 1;
    dsSceneManagerDestroy();
}

}  // namespace

// The fixture holds the GL backend, the posed channel and the saved global settings. The device
// itself is not part of SetUp: each test calls bringUp and bringDown in its own body, after
// setting what it needs.
class GlDisplayScene : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        // Both skips leave before the image folder is set up and before opened is set. Google Test
        // still calls TearDown after a skip, and opened is what tells it that there is nothing to
        // undo.
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        ImgFolderTest::SetUp();
        opened = true;
        env = sysEnv::get();
        // The back buffer size and the feature flags are process-wide, so the old values are kept
        // here and put back in TearDown.
        savedBack = env->backBuffer;
        env->backBuffer = {std::int32_t(kWidth), std::int32_t(kHeight), 0};
        savedFeatures = sysEnvQuality().featureTest;
    }
    void TearDown() override
    {
        if (!opened)
            return;
        // The motion managers go before the image folder, from which their archives were loaded.
        // The channel is null in tests that never posed a body, and unpose() allows for that.
        unpose();
        sysEnvQuality().featureTest = savedFeatures;
        env->backBuffer = savedBack;
        ImgFolderTest::TearDown();
    }

    std::vector<std::uint32_t> frame()
    {
        return glscene::backBufferPixels(gl);
    }
    // The body in a frame of a run of the catalogue: its model-space bone
    // matrices.
    void pose()
    {
        std::ofstream out("img/cv_0.img", std::ios::binary);
        const auto& image = catalogueImage();
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        // Closed before the file control starts, so that the whole archive is on disk when it is
        // opened.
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
        // Loading finishes in its own time, so each step waits with a limit: first all archives,
        // then set 223 in archive 4. The player is bound only once both are there.
        ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
        ASSERT_TRUE(anmArcRequire(4, 223));
        ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(4) == 223; }));
        ASSERT_TRUE(channel->bindPlayer());
        channel->f.visible = 1;
        const std::uint32_t run = firstOf(anmids::kRun);
        ASSERT_NE(run, 0u);
        channel->startMotionAt(std::int32_t(run), 5.0f, false, 0.0f, 0);
        // Starting the motion does not pose anything yet. The channel is submitted, the updater
        // flushed and its frame ended before the skeleton is read, so that the matrices below
        // belong to the started run.
        channel->submit(true);
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
        anmSkeleton* body = channel->model->bodySkeleton();
        ASSERT_NE(body, nullptr);
        // Sized from the skeleton before the read, since getModelMatrices writes through a bare
        // pointer. The vector outlives the call and later serves as the bone palette of every
        // player.
        bones.assign(body->boneCount(), kZqIdentity);
        body->getModelMatrices(bones.data(), 0);
    }
    void unpose()
    {
        if (channel != nullptr) {
            channel->release();
            delete channel;
            channel = nullptr;
        }
        anmPlayerUpdater::destroy();
        anmManager::destroy();
        // These two counters are globals outside the managers destroyed above, so they are cleared
        // by hand to keep a later test from starting with users left over.
        anmArcUsers = 0;
        anmArcBoundPlayers = 0;
    }

    static void saveFrame(const char* path, const std::vector<std::uint32_t>& f)
    {
        std::ofstream out(path, std::ios::binary);
        out << "P6 " << kWidth << " " << kHeight << " 255\n";
        for (std::uint32_t v : f) {
            // The top byte is dropped and the rest written red first: the sky 0x2A4A80 becomes the
            // bytes 42, 74, 128.
            const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
            out.write(rgb, 3);
        }
    }

    klvtest::NotedGl gl;
    gameAnime* channel = nullptr;
    std::vector<zqMatrix> bones;
    bool opened = false;
    sysEnv* env = nullptr;
    sysEnvBufferSize savedBack;
    std::uint32_t savedFeatures = 0;
};

TEST_F(GlDisplayScene, SceneOneIsClearedAndComposedOntoTheBackBuffer)
{
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    // Checked up front, so that a missing program shows here and not as wrong pixels in the second
    // pass.
    ASSERT_NE(gShaderSharedSet->findVertexShader(0, 513), nullptr);
    ASSERT_NE(gShaderSharedSet->findPixelShader(0, 522), nullptr);
    // A band of 16 x 8 texels at (40, 30): every texel onto its own pixel.
    constexpr std::uint32_t kBand = 0xFFE0B020u;
    zqGpuTexture* t = zqGpuCreateTexture(16, 8, 1, 0, 2, pf::kGpuPoolManaged);
    ASSERT_NE(t, nullptr);
    std::uint32_t pitch = 0;
    std::uint8_t* bits = t->lockLevel(0, &pitch);
    ASSERT_NE(bits, nullptr);
    // Rows are stepped by the pitch the lock returned, which may be larger than the 64 bytes that
    // 16 texels take.
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            std::memcpy(bits + y * pitch + x * 4, &kBand, 4);
    t->unlockLevel(0);
    // Both ways of composing: the pixel-space copy and programs 513 and 522.
    for (const bool programs : {false, true}) {
        gDsComposeWithShader = programs;
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        glscene::clearTo(s, kSky);
        // Added in the first pass only. The picture stays in the scene and is drawn again in the
        // second, so both ways of composing are held to the same expected pixels.
        if (!programs) {
            auto* band = new dsScenePicture();
            band->showTexture(t);
            band->placeAt(40.0f, 30.0f);
            s->addObject(band);
        }
        dsSceneManager* m = dsSceneManagerGet();
        m->beginFrame();
        m->drawFrame(false);
        const auto f = frame();
        ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
        EXPECT_EQ(f[0], kSky) << programs;
        // The index is 28,800 + 160 = 28,960, which is row 90, column 160: the middle of the
        // frame.
        EXPECT_EQ(f[f.size() / 2 + kWidth / 2], kSky) << programs;
        EXPECT_EQ(f.back(), kSky) << programs;
        auto at = [&f](std::uint32_t x, std::uint32_t y) { return f[std::size_t(y) * kWidth + x]; };
        // The window reaches one pixel past the band on each side. A shift or stretch of even one
        // pixel then either leaves sky inside the band or puts band colour outside it.
        for (std::uint32_t y = 29; y <= 38; ++y)
            for (std::uint32_t x = 39; x <= 56; ++x) {
                const bool inside = x >= 40 && x < 56 && y >= 30 && y < 38;
                EXPECT_EQ(at(x, y), inside ? (kBand & 0xFFFFFFu) : kSky) << x << ", " << y << " " << programs;
            }
    }
    gDsComposeWithShader = false;
    // The picture refers to the texture, so it goes first and the texture is released after it.
    dropMadeObjects();
    t->release();
    dsShadowProjectorDestroy();
    bringDown();
}

namespace {

// A model of the default set, loaded.
struct LoadedModel {
    // Declared before the model and freed after the destructor has released it, so the buffer
    // handed to zqModelCreate stays valid for as long as the model lives.
    std::vector<std::uint8_t> bytes;
    zqModel* model = nullptr;
    explicit LoadedModel(const klvtools::ModelDesc& d) : bytes(klvtools::writeModel(d))
    {
        model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
    }
    ~LoadedModel()
    {
        if (model != nullptr)
            model->release();
    }
    bool ok() const { return model != nullptr && model->loaded; }
};

// Where a world point lands on the frame, with the device's pixel centres
// on whole coordinates.
std::array<int, 2> pixelOf(cameraView& v, zqVec3 p)
{
    zqMatrix vp;
    zqMatrixMultiply(&vp, &v.getView(), &v.getProjectionD3D());
    float o[4];
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    for (int c = 0; c < 4; ++c)
        o[c] = in[0] * vp.m[0][c] + in[1] * vp.m[1][c] + in[2] * vp.m[2][c] + in[3] * vp.m[3][c];
    // From -1..1 to pixels, then half a pixel back for centres on whole coordinates. The middle of
    // the view gives 159.5, which rounds away from zero to 160.
    const float x = (o[0] / o[3] * 0.5f + 0.5f) * float(kWidth) - 0.5f;
    // Y is turned over, since it points up in the projection and down in the frame. The point must
    // lie in front of the camera for the division by o[3] to make sense.
    const float y = (0.5f - o[1] / o[3] * 0.5f) * float(kHeight) - 0.5f;
    return {int(std::lround(x)), int(std::lround(y))};
}

// The plain sum of the three channels, from 0 to 765; the sky gives 42 + 74 + 128 = 244. The
// thresholds in the tests are on this scale.
float brightness(std::uint32_t c) { return float((c >> 16) & 255) + float((c >> 8) & 255) + float(c & 255); }

}  // namespace

TEST_F(GlDisplayScene, TheMatchSceneShowsPitchGoalsBallAndTwentyTwoPosedPlayersWithShadows)
{
    pose();
    // An ASSERT inside pose() only returns from pose(), so the test has to ask for itself whether
    // to go on.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    // Scene 1 with its wide copy, into which the blob shadows go: drawn
    // after the world, composed over it.
    sysEnvQuality().featureTest = kDsFeatureWideCopy;
    dsSceneManagerCreate();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        glscene::clearTo(s, kSky);
        // The models live in this block, so they are released while the device is still up, before
        // bringDown, and after dropMadeObjects has removed the objects drawing them.
        LoadedModel pitch(klvtools::defaultPitchModel()), goal(klvtools::defaultGoalModel()),
            ball(klvtools::defaultBallModel()), body(klvtools::defaultBodyModel());
        ASSERT_TRUE(pitch.ok() && goal.ok() && ball.ok() && body.ok());

        // The camera above the side line, the whole pitch in sight.
        cameraView camera;
        // The point looked at comes first and the eye second: the camera stands at x = -62, 38 up,
        // and looks at the centre spot.
        camera.setEyeTargetUp({0.0f, 0.0f, 0.0f}, {-62.0f, 38.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.95f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(1.0f);
        camera.setFar(400.0f);
        zqLight sun;
        glscene::addSun(&sun, {-0.3f, -0.8f, 0.4f});
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        // Scene 1 and its following children see through the draw-camera
        // stack's view.
        dsCopyView(cameraStackGet()->view(), camera);
        s->effects.enableEffect(kDsWideCopy, true);
        ASSERT_NE(s->effects.wideCopyScene(), nullptr);

        // Marked dead and so deleted by their scenes at the end.
        std::vector<dsSubModel*> players;
        std::vector<dsBlobShadow*> shadows;
        std::vector<zqVec3> spots;
        // The stadium's pieces sort before the wide copy's picture (order
        // byte 0x8F), so that the shadows lie on the ground; the players
        // and the ball after it.
        auto* pitchObj = new dsSubModel(pitch.model);
        pitchObj->setOrderByte(0xA0);
        auto* goalA = new dsSubModel(goal.model);
        goalA->world = translation(0.0f, 0.0f, -52.5f);
        goalA->setOrderByte(0xA0);
        auto* goalB = new dsSubModel(goal.model);
        goalB->world = translation(0.0f, 0.0f, 52.5f);
        goalB->setOrderByte(0xA0);
        // Nearer to the camera than the closest bodies, which stand at x = -27, so no player can
        // hide the ball.
        const zqVec3 ballAt{-33.0f, 0.11f, 2.0f};
        auto* ballObj = new dsSubModel(ball.model);
        ballObj->world = translation(ballAt.x, ballAt.y, ballAt.z);
        for (int team = 0; team < 2; ++team)
            for (int i = 0; i < 11; ++i) {
                const float side = team == 0 ? -1.0f : 1.0f;
                // Rows of 4, 4 and 3, the last moved over by half a spacing. For team 0 and i = 9,
                // x is -27 + 18 + 9 = 0 and z is -(6 + 28) = -34.
                const float x = -27.0f + float(i % 4) * 18.0f + (i >= 8 ? 9.0f : 0.0f);
                const float z = side * (6.0f + float(i / 4) * 14.0f);
                spots.push_back({x, 0.0f, z});
                auto* p = new dsSubModel(body.model);
                p->world = translation(x, 0.0f, z);
                ASSERT_NE(p->instance, nullptr);
                // The palette is passed as a bare pointer without a length, so the model must not
                // have more bones than the posed skeleton supplied.
                ASSERT_LE(p->instance->boneCount(), bones.size());
                p->instance->setBonePalette(bones.data());
                players.push_back(p);
                auto* sh = new dsBlobShadow(nullptr, dsBlobShadowTextureSource(), 1.2f, -1);
                sh->world = translation(x, 0.0f, z);
                shadows.push_back(sh);
            }
        // The shadows went into the wide copy.
        for (dsBlobShadow* b : shadows)
            EXPECT_EQ(b->sceneId, 0x2001);

        dsSceneManager* m = dsSceneManagerGet();
        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            // Put back to 0 after each draw, so that one frame's mark does not carry over into the
            // next.
            m->updatedThisFrame = 0;
            return frame();
        };
        auto show = [&](bool bodies, bool ballToo, bool blobs) {
            for (dsSubModel* p : players)
                p->hidden = bodies ? 0 : 1;
            for (dsBlobShadow* b : shadows)
                b->hidden = blobs ? 0 : 1;
            ballObj->hidden = ballToo ? 0 : 1;
        };
        show(false, false, false);
        const auto ground = draw();
        // The shadows are drawn once without bodies, because in the full frame a player could
        // cover the very ground that is sampled for its shadow.
        show(false, false, true);
        const auto withShadows = draw();
        show(true, true, true);
        const auto full = draw();
        ASSERT_EQ(full.size(), std::size_t(kWidth) * kHeight);
        // The ground shadow test writes to the same path, so when both run the later one replaces
        // the file; run a single test to keep its frame.
        if (const char* keep = std::getenv("KLV_KEEP_FRAME"))
            saveFrame(keep, full);
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            return f.at(std::size_t(p[1]) * kWidth + std::size_t(p[0]));
        };
        // The pitch fills the middle of the frame, the sky its top.
        EXPECT_EQ(at(ground, {int(kWidth) / 2, 0}), kSky);
        EXPECT_NE(at(ground, pixelOf(camera, {0.0f, 0.0f, 0.0f})), kSky);
        // Each player where the projection puts its chest, over the pitch.
        auto changedNear = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                               std::array<int, 2> p) {
            // One differing pixel out of the nine is enough, which allows for rounding in pixelOf.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (at(a, {p[0] + dx, p[1] + dy}) != at(b, {p[0] + dx, p[1] + dy}))
                        return true;
            return false;
        };
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const auto chest = pixelOf(camera, {spots[i].x, 1.2f, spots[i].z});
            EXPECT_TRUE(changedNear(full, ground, chest)) << "player " << i << " at " << chest[0] << ", " << chest[1];
            // Its shadow darkens the ground around its feet.
            const auto feet = pixelOf(camera, {spots[i].x - 0.6f, 0.0f, spots[i].z});
            EXPECT_LT(brightness(at(withShadows, feet)), brightness(at(ground, feet)) - 10.0f) << "shadow " << i;
        }
        const auto b = pixelOf(camera, ballAt);
        EXPECT_TRUE(changedNear(full, ground, b)) << "ball at " << b[0] << ", " << b[1];
        // The goals stand on their lines.
        for (float z : {-52.5f, 52.5f}) {
            const auto bar = pixelOf(camera, {0.0f, 2.44f, z});
            // The goals are in all three frames, so there is no frame without them to compare
            // with. The bar is instead set against the pixels six rows above it in the same frame.
            bool any = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    any = any || at(full, {bar[0] + dx, bar[1] + dy}) != at(full, {bar[0] + dx, bar[1] + dy - 6});
            EXPECT_TRUE(any) << "crossbar at " << bar[0] << ", " << bar[1];
        }
        // The sun is a local of this block and must leave the registry before it goes out of
        // scope. The registry outlives the test, so its matrix is put back too.
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        dropMadeObjects();
    }
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    bringDown();
}

// Close over the ground the projector lays the shadow child's picture onto
// the band of ground in front of the camera, through programs 256 and 257.
TEST_F(GlDisplayScene, TheGroundShadowProjectorDarkensTheBandInFrontOfTheCamera)
{
    ASSERT_TRUE(bringUp(&gl)) << gl.error();
    // Set before the scene manager is created, as the shadow child looked up below as 0x20001
    // depends on these features.
    sysEnvQuality().featureTest = kDsFeatureShadow | kDsFeatureShadowTex;
    dsSceneManagerCreate();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        glscene::clearTo(s, kSky);
        LoadedModel pitch(klvtools::defaultPitchModel());
        ASSERT_TRUE(pitch.ok());
        cameraView camera;
        camera.setEyeTargetUp({0.0f, 0.0f, -4.0f}, {0.0f, 1.6f, 1.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.95f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(0.1f);
        camera.setFar(200.0f);
        dsCopyView(cameraStackGet()->view(), camera);
        zqLight sun;
        glscene::addSun(&sun, {-0.3f, -0.8f, 0.4f});
        zqLightRegistryGet()->setWorldMatrix(camera.getView());

        auto* ground = new dsSubModel(pitch.model);
        ground->setOrderByte(0xA0);
        // What casts the shadow: a picture over the whole shadow child, so
        // that all of its picture is shadow.
        dsSceneManager* m = dsSceneManagerGet();
        auto* caster = new dsScenePicture();
        caster->showTexture(dsBlobShadowTexture());
        caster->setTexRect(0.5f, 0.5f, 0.5f, 0.5f);
        caster->placeAt(0.0f, 0.0f);
        caster->setScale(20.0f);
        m->find(0x20001)->addObject(caster);

        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        // The caster is already in its scene, but the effect is still off, so what differs in the
        // later frames comes from the projector.
        const auto plain = draw();
        s->effects.enableEffect(kDsShadow, true);
        // This frame is not kept; the comparison uses the second one with the effect on. The fade
        // checked below is also read after exactly these two frames.
        draw();
        const auto shadowed = draw();
        dsShadowItem* item = dsShadowProjectorGet()->item(0x20001);
        ASSERT_NE(item, nullptr);
        // The projector's own state is checked before the pixels, which tells a projector that
        // drew nothing from one whose drawing did not show.
        EXPECT_EQ(item->inSight, 1);
        EXPECT_FLOAT_EQ(item->fade, 0.027f);
        EXPECT_GT(item->primitiveCount, 0u);
        if (const char* keep = std::getenv("KLV_KEEP_FRAME"))
            saveFrame(keep, shadowed);
        std::size_t darker = 0, lighter = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // Each comparison adds 0 or 1. A pixel counts as darker only when it loses more than
            // 30 of 765, and the bounds below ask for more than 320 such pixels but fewer than
            // 28,800, half the frame.
            darker += brightness(shadowed[i]) + 30.0f < brightness(plain[i]);
            lighter += brightness(shadowed[i]) > brightness(plain[i]) + 1.0f;
        }
        // A band of the ground, not the whole frame, and nothing lighter.
        EXPECT_GT(darker, std::size_t(kWidth));
        EXPECT_LT(darker, plain.size() / 2);
        EXPECT_EQ(lighter, 0u);
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        dropMadeObjects();
    }
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    bringDown();
}
