// Frames a second of the GL graphics backend at 1280x720: the default data
// set's pitch, 23 player bodies (the players and the referee), each posed in
// its own frame of a run of the generated motion catalogue, the ball and the
// two goal frames, lit by one sun and drawn as model instances through the
// programs of the generated shader pack, presented every frame without
// waiting for the display. Then, as a second figure, stadium 1 of the
// default data set with its crowd, built by the stadium manager and drawn
// through display scene 1.
//
//   bench_gpu_scene [seconds] [picture.ppm]
//
// It draws on the display in DISPLAY; without one it starts an X server of
// its own (Xvfb), where Mesa's software renderer draws.
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/benchCommandLine.h"
#include "prg/draw/particle/paPack.h"
#include "prg/draw/particle/paSystem.h"
#include "tools/datagen/datagenParticle.h"
#include "zq/gpuTex.h"
#include "zq/zqEffect.h"
#include "platform/pfGpuGl.h"
#include "platform/pfWindow.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotionIds.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqLight.h"
#include "zq/zqMath.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"
// The stadium and its crowd.
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysPatchInfo.h"
#include "prg/draw/scene/dsBoot.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqEffect.h"

// Measures two scenes one after the other on a single window and GL device. The command line and
// the display come first, then the poses are computed through the game's file and animation
// layers, and only after that are the window, the device and the shaders made. The match scene is
// timed, then stadiumCrowdFrames times the stadium on the same device and supplies the exit code.
// Both MotionFolder and stadiumCrowdFrames change the process's working folder, register a file
// device as "LOCAL" and start the file layer, so the first must be torn down before the second
// begins. Most of the state behind this is process-wide, which is why the setup and teardown order
// matters throughout.
extern char** environ;

namespace {

// The window, the render and back buffer sizes, the aspect ratio of both cameras (1280 / 720,
// about 1.78) and the printed size all take these two values, so a change here keeps them in step.
constexpr std::uint32_t kWidth = 1280, kHeight = 720;

// ---- a display -----------------------------------------------------------------

pid_t gServer = -1;

// main registers this with atexit once a server is up, so its early error returns end the server
// as well. It waits for the process after the signal, which leaves no zombie behind, and sets
// gServer back to -1 so that a second call does nothing.
void stopServer()
{
    // The test matters: kill with a pid of -1 would signal every process this user may signal, not
    // a server that was never started.
    if (gServer > 0) {
        kill(gServer, SIGTERM);
        int status = 0;
        waitpid(gServer, &status, 0);
        gServer = -1;
    }
}

// Lets the server choose a free display number. With -displayfd 3 Xvfb writes the number and a
// newline to descriptor 3 once it accepts connections, so reading up to the newline both learns
// the number and waits for the server. "99\n", for example, becomes DISPLAY=":99".
bool ownDisplay()
{
    int fds[2];
    // The program is looked for first, so no pipe is opened on a machine without it.
    if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The target number must match the "3" that follows -displayfd in the arguments.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::string args[] = {"/usr/bin/Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                    args[5].data(), args[6].data(), args[7].data(), nullptr};
    const int rc = posix_spawn(&gServer, args[0].c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end before reading. With it open, a server that dies before
    // writing would never bring end of file, and the read below would block for good.
    close(fds[1]);
    std::string number;
    char c;
    while (rc == 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // An empty number means that the pipe ended before a digit came, so it counts as a failed
    // start even though the spawn itself worked.
    if (rc != 0 || number.empty())
        return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

// ---- row-vector matrices, depth 0..1 ----------------------------------------------

zqMatrix translation(float x, float y, float z)
{
    // With row vectors the offset sits in the fourth row: translation(0, 0.11, 0) is the identity
    // with 0.11 in m[3][1].
    zqMatrix m;
    zqMatrixIdentity(&m);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// ---- poses from the motion catalogue --------------------------------------------------

// A working folder of our own holding the catalogue as the game's archive,
// with the file layer and the animation manager up on it.
class MotionFolder {
public:
    // Undoes open() from the last step back, testing how far it came, so it also cleans up after
    // an open() that returned false halfway. The channel goes before the player updater and the
    // manager, and the file layer stops before its device is unregistered and deleted.
    ~MotionFolder()
    {
        if (channel_) {
            channel_->release();
            delete channel_;
            anmPlayerUpdater::destroy();
            anmManager::destroy();
        }
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        if (local_) {
            zqCriShutdownFileSystem();
            zqFileDeviceUnregister("LOCAL");
            delete local_;
        }
        // previous_ is filled only once the folder exists, so an empty path means there is nothing
        // to restore or remove. The working folder is changed back before the temporary one is
        // deleted, and the error_code forms keep the destructor from throwing.
        if (!previous_.empty()) {
            std::error_code ignored;
            std::filesystem::current_path(previous_, ignored);
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    // Each step needs the one before it: the archive is written before the file layer starts, and
    // the animation archives are requested before anything waits for them. It moves the whole
    // process into the temporary folder, because the archive is written under the relative path
    // img/cv_0.img. The caller stays there until this object is destroyed.
    bool open()
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/klv_bench_XXXXXX";
        if (!::mkdtemp(pattern))
            return false;
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        std::filesystem::create_directory("img");
        if (!writeCatalogue())
            return false;
        local_ = zqLocalFileDeviceCreate();
        zqFileDeviceRegister("LOCAL", local_);
        std::uint32_t flags = 0;
        zqCriSetupFileSystem(&flags);
        sysFileStart(sysFileControlGet());
        anmManager* m = anmManager::instance();
        m->createTables();
        m->createArchive(0, sysFileIdMotionSlot0);
        m->createArchive(1, sysFileIdMotionSlot1);
        m->createArchive(2, sysFileIdMotionSlot2);
        m->createArchive(3, sysFileIdMotionSlot3);
        m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
        channel_ = gameAnimeChannelNew(nullptr);
        channel_->allowBind();
        // The || chain fixes the order: wait until the archives are ready, ask for set 223 at
        // index 4, wait until that index reports 223, and only then bind the player. The first
        // step that fails or times out skips the rest.
        if (!waitFor([] { return anmArcAllReady(); }) || !anmArcRequire(4, 223) ||
            !waitFor([] { return anmArcLoadedSet(4) == 223; }) || !channel_->bindPlayer())
            return false;
        channel_->f.visible = 1;
        return true;
    }

    // The body's model-space bone matrices in a frame of a motion, as the
    // animation player poses them.
    bool pose(std::uint32_t motion, float frame, bool mirror, std::vector<zqMatrix>* out)
    {
        // The matrices can be read only after the submitted pose has been worked through, so flush
        // and endFrame come between submit and the read below.
        channel_->startMotionAt(std::int32_t(motion), frame, mirror, 0.0f, 0);
        channel_->submit(true);
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
        anmSkeleton* body = channel_->model ? channel_->model->bodySkeleton() : nullptr;
        if (!body)
            return false;
        // The vector is sized to the bone count first, since getModelMatrices writes through a
        // bare pointer.
        out->assign(body->boneCount(), zqMatrix{});
        body->getModelMatrices(out->data(), 0);
        return true;
    }

private:
    // Polls about once a millisecond for up to 20 seconds. It tests the condition before the
    // clock, so a condition that already holds returns at once without sleeping. The loop drives
    // no work itself, so whatever it waits for has to progress elsewhere or inside the condition.
    template <class F>
    static bool waitFor(F ready)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Makes one add call for every index from 1 to 229 in rising order. An index without content
    // still gets an unnamed empty entry, so a gap does not shift the entries after it.
    static bool writeCatalogue()
    {
        const datagen::MotionCatalogue c = datagen::makeMotionCatalogue();
        klvtools::AfsSharedArchiveBuilder b;
        std::set<std::uint32_t> sets(std::begin(sysFileMotionSets), std::end(sysFileMotionSets));
        // Zero stands for "no set stored yet". The first index found in the set list stores the
        // data, and each later one only refers to that entry, so the same block is not written
        // again for every set.
        std::uint32_t firstSet = 0;
        for (std::uint32_t index = 1; index <= 229; ++index) {
            const std::string name = "m/" + std::to_string(index);
            // The order of the tests decides when an index is in more than one table: common wins
            // over parts, and parts over the sets.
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
        return b.save("img/cv_0.img");
    }

    std::filesystem::path folder_, previous_;
    zqFileDeviceProvider* local_ = nullptr;
    gameAnime* channel_ = nullptr;
};

// Takes the lowest matching id from 1 to 1933. Zero is left free to mean that the family has no
// motion, and main treats it as a failure.
std::uint32_t firstOf(anmids::Family family)
{
    for (std::uint32_t id = 1; id < 1934; ++id)
        if (anmids::familyOf(id) == family)
            return id;
    return 0;
}

// ---- the shader pack ------------------------------------------------------------------

constexpr int kQuality = 2;

// A pack file that is complete from the moment it is handed out: its state never changes and
// finish() has nothing to wait for. An empty buffer is the one failure it can report.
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
    auto f = std::make_unique<MemoryPack>();
    // Only the pack for kQuality is built. Any other id, or a build that yields no bytes, still
    // gives a file object, whose failed() is then true, so the caller never receives a null
    // pointer from here.
    if (id == shaderPackFileId(kQuality, false)) {
        std::string error;
        f->bytes = shaderpack::packBytes(kQuality, &error);
    }
    return f;
}

// The opener is installed before the manager is created, so that pack requests come to openPack.
// The model shaders are set up only once the manager reports ready.
bool bootShaders()
{
    shaderSetPackOpener(openPack);
    shaderManagerConfig config;
    config.quality = kQuality;
    config.featureMask = shaderQualityFeatureMask(kQuality);
    shaderManager* m = shaderManagerCreate(config);
    m->update();
    m->update();
    shaderManagerStart(m);
    // At most 20 updates are tried, so a pack that never becomes ready ends as a failure and not
    // as a hang.
    for (int i = 0; i < 20 && !m->ready && !m->failed; ++i)
        m->update();
    if (!m->ready)
        return false;
    zqModelShaderInit();
    zqModelShaderSetQuality(std::uint32_t(kQuality));
    zqModelInstanceInstallReader();
    return true;
}

// ---- models -----------------------------------------------------------------------------

// A default model with its resource bytes, which it reads from while it lives.
struct LoadedModel {
    std::vector<std::uint8_t> bytes;
    zqModel* model = nullptr;
    explicit LoadedModel(const klvtools::ModelDesc& d) : bytes(klvtools::writeModel(d))
    {
        model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
    }
    // The body of a destructor runs before the members are destroyed, so the model is released
    // while the bytes it reads from still exist.
    ~LoadedModel()
    {
        if (model)
            model->release();
    }
    // Covers both a creation that returned null and a model that exists but did not load.
    bool ok() const { return model && model->loaded; }
};

// The last frame as a picture (binary PPM).
void savePicture(pf::GpuGlBackend& gl, const char* path)
{
    // The back buffer is copied into a system-memory surface and read there. Both handles are
    // released at the end whether or not the copy and the lock worked; unlock runs only after a
    // successful lock.
    pf::GpuHandle bb = gl.getRenderTarget(0);
    pf::GpuLevelDesc d;
    gl.levelDesc(bb, 0, &d);
    pf::GpuHandle sys = gl.createOffscreenPlainSurface(d.width, d.height, d.format, pf::kGpuPoolSystemMem);
    pf::GpuLocked l;
    if (gl.getRenderTargetData(bb, sys) == pf::kGpuOk && gl.lock(sys, 0, 0, 0, &l) == pf::kGpuOk) {
        std::ofstream out(path, std::ios::binary);
        out << "P6 " << d.width << " " << d.height << " 255\n";
        for (std::uint32_t y = 0; y < d.height; ++y)
            for (std::uint32_t x = 0; x < d.width; ++x) {
                // A pixel takes four bytes in blue, green, red order, so the picture takes bytes
                // 2, 1 and 0 and drops the fourth. Rows are stepped by the pitch, which may exceed
                // width * 4: pixel x = 2 in row 1 starts at pitch + 8.
                const std::uint8_t* p = l.bits + y * l.pitch + x * 4;
                const char rgb[3] = {char(p[2]), char(p[1]), char(p[0])};
                out.write(rgb, 3);
            }
        gl.unlock(sys, 0, 0);
    }
    gl.release(sys);
    gl.release(bb);
}

// Does not own the instance: main deletes each one after the last frame. The bone buffer is
// allocated once and handed to every draw of that instance.
struct Drawn {
    zqModelInstance* instance;
    std::vector<zqMatrix> bones;  // the draw's bone buffer
};

// Sixteen smoke bombs of the default particle pack playing along the far
// touchline; between them they keep all 512 particles of the particle
// system in use.
struct BenchParticles {
    bool start()
    {
        pack = datagen::particlePackBytes();
        // The billboards' vertex format.
        shaderCreateEffectVertexFormats();
        stPackView view;
        if (!view.open(pack.data(), pack.size()) || !paSystem::create(paSystemConfig{}))
            return false;
        paSystem* system = paSystem::instance();
        // Entry 0 of the pack is the effect itself, loaded further down, so the textures start at
        // 1.
        for (std::uint32_t i = 1; i < view.count(); ++i) {
            const stPackItem it = view.item(i);
            gpuTex* t = gpuTex::gpuTexFromImage(it.data, it.size, 0);
            if (t == nullptr)
                return false;
            // The record's pixels were copied into the texture's own block.
            if (t->kind != kGpuTexKindFile)
                t->kind = kGpuTexKindOwn;
            t->update();
            t->requestUpload();
            textures.push_back(t);
            system->registerTexture(paPackEntryName(view, i).c_str(), t, t->id);
        }
        // Works off the texture jobs before the effect is loaded. The loop ends when the three
        // queues are empty or after 64 rounds, so it cannot run forever.
        for (int i = 0; i < 64 && gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2) != 0; ++i)
            gpuTexJobPump();
        const stPackItem effect = view.item(0);
        const std::uint32_t key = system->loadResource(effect.data, effect.size, "SmokeBomb");
        for (int i = 0; i < 16; ++i) {
            zqMatrix at;
            zqMatrixScaling(&at, 0.5f);
            at.m[3][0] = 42.0f;
            // Sixteen places 5.6 apart, from z = -42 for the first to -42 + 15 * 5.6 = 42 for the
            // last.
            at.m[3][2] = -42.0f + float(i) * 5.6f;
            at.m[3][3] = 1.0f;
            if (system->startEffect(key, at) == 0)
                return false;
        }
        system->suspended = 0;
        return true;
    }
    // Advances the particles with this frame's view before drawing them, so it needs the same
    // matrix that the models are drawn with.
    void frame(const zqMatrix& view)
    {
        paSystem* system = paSystem::instance();
        system->stepWith(view);
        system->draw();
    }
    std::uint32_t inUse() const { return paSystem::instance()->particles->inUseCount; }
    // The system goes before the textures that were registered with it. inUse() reads from that
    // system, so it must not be called after this.
    void end()
    {
        paSystem::destroy(paSystem::instance());
        shaderReleaseEffectVertexFormats();
        for (gpuTex* t : textures)
            t->release();
        for (int i = 0; i < 64 && gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2) != 0; ++i)
            gpuTexJobPump();
    }
    std::vector<std::uint8_t> pack;
    std::vector<gpuTex*> textures;
};

}  // namespace

namespace {

// Stadium 1 of the built default data set with its crowd, from a broadcast
// place above the near touchline: built through the stadium manager in a
// working folder of its own, then drawn through display scene 1 for the
// given time. Prints the frames a second and saves the last frame beside
// the match scene's picture (its name + ".stadium.ppm"); 0 on success.
int stadiumCrowdFrames(pf::GpuGlBackend& gl, double seconds, const char* picture)
{
    char pattern[] = "/tmp/klv_bench_XXXXXX";
    char cwd[4096];
    // The calls run from left to right and stop at the first failure, so the old working folder is
    // known before the process leaves it.
    if (::getcwd(cwd, sizeof cwd) == nullptr || ::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0 ||
        ::mkdir("img", 0755) != 0) {
        std::fprintf(stderr, "bench_gpu_scene: no temporary folder\n");
        return 1;
    }
    for (const char* name : {"cv_0.img", "cv_1.img"}) {
        std::error_code e;
        std::filesystem::copy_file(std::string(KLV_DEFAULT_IMG) + "/" + name, std::string("img/") + name, e);
    }
    zqFileDeviceProvider* local = zqLocalFileDeviceCreate();
    zqFileDeviceRegister("LOCAL", local);
    std::uint32_t flags = 0;
    zqCriSetupFileSystem(&flags);
    sysFileStart(sysFileControlGet());
    sysEnv* env = sysEnv::get();
    // sysEnv is shared by the whole process, so the old size is kept and put back during the
    // teardown.
    const sysEnvBufferSize savedBack = env->backBuffer;
    env->backBuffer = {std::int32_t(kWidth), std::int32_t(kHeight), 0};
    shaderCreateEffectVertexFormats();
    gpuPrimManagerCreate();
    gpuTexReductionLevel = 0;
    gpuTexDeferredLoad = 0;
    dsSceneManagerCreate();
    int rc = 0;
    {
        // The scene may come back null. That is allowed for here and reported only after the
        // build, so that both outcomes run through the same teardown. The camera and the light
        // live in this block and are gone before the managers below it are destroyed.
        dsScene* scene = dsDisplayFrameStart();
        if (scene != nullptr)
            dsSceneSetClear(&scene->effects, 0.3f, 0.45f, 0.7f, 1.0f);
        cameraView camera;
        // The target comes first and the eye second: from 17 up at z = -46 towards the ground at z
        // = 12, which looks down by about 16 degrees (17 over 58).
        camera.setEyeTargetUp({0.0f, 0.0f, 12.0f}, {0.0f, 17.0f, -46.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.75f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(1.0f);
        camera.setFar(500.0f);
        zqLight sun;
        sun.setKind(zqLightKindParallel);
        sun.setDirection({0.5f, -0.8f, 0.3f});
        sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
        // The registry is given the address of a local variable, so the light has to be removed
        // before this block ends.
        zqLightRegistryGet()->add(&sun);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);
        auto* manager = new stManager();
        stSetupRecord record;
        record.bytes[0] = 1;
        manager->setup(record);
        manager->requestBuild();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The build moves forward only through these calls: update() advances the stadium and the
        // pump works off its texture jobs. Status 2 is taken as built. The loop also ends at the
        // deadline, so the status is tested again afterwards.
        while (manager->status() != 2 && std::chrono::steady_clock::now() < deadline) {
            manager->update();
            gpuTexJobPump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        dsSceneManager* m = dsSceneManagerGet();
        pf::GpuBackend* b = zqGpuBackendIfDevice();
        const stAudiManager* crowd = manager->core != nullptr ? manager->core->crowdManager : nullptr;
        if (manager->status() != 2 || scene == nullptr || crowd == nullptr || crowd->crowd == nullptr) {
            std::fprintf(stderr, "bench_gpu_scene: stadium 1 and its crowd were not built\n");
            rc = 1;
        } else {
            std::uint64_t frames = 0;
            const auto start = std::chrono::steady_clock::now();
            double elapsed = 0;
            // The body runs before the time is tested, so at least one frame is drawn however
            // short the requested time is.
            do {
                m->beginFrame();
                m->drawFrame(false);
                m->updatedThisFrame = 0;
                b->present();
                SDL_PumpEvents();
                ++frames;
                elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            } while (elapsed < seconds);
            if (picture != nullptr)
                savePicture(gl, (std::string(picture) + ".stadium.ppm").c_str());
            // Counted after the timed loop, so walking through the stands, groups and lines costs
            // the measurement nothing.
            std::uint32_t cells = 0;
            for (const stAudiCrowd* stand : crowd->crowd->stands)
                for (std::int32_t g = 0; g < stand->groupCount; ++g)
                    for (std::uint32_t l = 0; l < stand->groups[g]->lineCount; ++l)
                        cells += std::uint32_t(stand->groups[g]->lines[l].cells);
            std::printf("scene: stadium 1 with its crowd (%u spectator cells in 8 stands) at %ux%u\n", cells, kWidth,
                        kHeight);
            std::printf("frames a second: %.1f (%llu frames in %.2f s)\n", double(frames) / elapsed,
                        static_cast<unsigned long long>(frames), elapsed);
        }
        manager->requestRelease();
        while (manager->status() != 0 && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(30))
            manager->update();
        delete manager;
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
    }
    // The scene objects go first, then the texture jobs still queued get up to 16 rounds before
    // their queue is destroyed. The file layer is stopped further down, before its device is
    // unregistered and deleted.
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
        gpuTexJobPump();
    gpuTexJobQueueDestroy();
    gpuPrimManagerDestroy();
    dsDrawObjectsRelease();
    env->backBuffer = savedBack;
    if (sysFileControlPeek())
        sysFileShutdown(sysFileControlPeek());
    sysFilePatchTableDestroy();
    zqCriShutdownFileSystem();
    zqFileDeviceUnregister("LOCAL");
    delete local;
    (void)::chdir(cwd);
    // The process has left the folder by now, and a failed removal does not change the result.
    std::error_code e;
    std::filesystem::remove_all(pattern, e);
    return rc;
}

}  // namespace

constexpr const char* kUsage =
    "usage: bench_gpu_scene [seconds] [picture.ppm]\n"
    "  Draws the match scene at 1280x720 with OpenGL for the given time\n"
    "  (default 5 seconds) and prints the frames a second; saves the last\n"
    "  frame as a picture when one is named. Draws on the display in DISPLAY,\n"
    "  or on an Xvfb of its own.\n";

int main(int argc, char** argv)
{
    const benchCommandLine line = benchParseCommandLine(argc, argv, kUsage, "picture");
    // The value is negative when the benchmark should run; --help gives 0 and a refused line gives
    // 2.
    if (line.exitCode >= 0)
        return line.exitCode;
    const double seconds = line.seconds;
    const char* picture = line.extra;
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An existing display is used only if DISPLAY is not empty and SDL_VIDEODRIVER is unset or
    // "x11". With SDL_VIDEODRIVER=dummy, for example, an Xvfb is started even though DISPLAY is
    // set.
    if (!display || !*display || (driver && std::strcmp(driver, "x11") != 0)) {
        if (!ownDisplay()) {
            std::fprintf(stderr, "bench_gpu_scene: no display and no Xvfb to make one\n");
            return 1;
        }
        std::atexit(stopServer);
    }
    // Must be set before the window is created, and it overwrites any other driver from the
    // environment.
    setenv("SDL_VIDEODRIVER", "x11", 1);

    // The poses first: 23 bodies, each in its own frame of a run.
    std::vector<std::vector<zqMatrix>> poses(23);
    {
        // The inner block ends the folder's life here: its destructor stops the file layer and
        // restores the working folder, while the matrices remain in poses.
        MotionFolder motions;
        const std::uint32_t run = firstOf(anmids::kRun);
        if (!motions.open() || run == 0) {
            std::fprintf(stderr, "bench_gpu_scene: the motion catalogue could not be loaded\n");
            return 1;
        }
        // Steps of three frames, wrapped at 40, give each body a frame of its own: body 13 gets
        // frame 39, body 14 gets 42 % 40 = 2 and body 22 gets 26. Every second body is mirrored.
        for (std::size_t i = 0; i < poses.size(); ++i)
            if (!motions.pose(run, float(i * 3 % 40), i % 2 == 1, &poses[i])) {
                std::fprintf(stderr, "bench_gpu_scene: no pose\n");
                return 1;
            }
    }

    pf::registerClass("benchGpuScene", &pf::defWindowProc);
    const pf::WindowHandle window = pf::createWindow("benchGpuScene", "KLVGAME benchmark", pf::WsVisible, 0, 0, 0,
                                                     kWidth, kHeight, nullptr);
    pf::GpuGlBackend gl;
    if (window == pf::kNoWindow || !gl.open(window)) {
        std::fprintf(stderr, "bench_gpu_scene: no OpenGL 3.3 context (%s)\n", gl.error().c_str());
        return 1;
    }
    // The backend and the display sizes are in place before zqGpuInit and zqGpuCreateDevice are
    // called.
    pf::setGpuBackend(&gl);
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kWidth;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kHeight;
    zqGpuDevice().autoDepth = true;
    // A fixed frame rate of its own: presents do not wait for the display.
    zqGpuSetFrameRate(1000.0f);
    if (zqGpuInit(window) != 0 || zqGpuCreateDevice() != 0) {
        std::fprintf(stderr, "bench_gpu_scene: the device could not be made\n");
        return 1;
    }
    zqGpuRestoreDefaultState();
    if (!bootShaders()) {
        std::fprintf(stderr, "bench_gpu_scene: the shader pack could not be booted\n");
        return 1;
    }

    int status = 0;
    {
        // The default set's models as they are.
        const klvtools::ModelDesc descs[4] = {klvtools::defaultBodyModel(), klvtools::defaultBallModel(),
                                              klvtools::defaultGoalModel(), klvtools::defaultPitchModel()};
        LoadedModel body(descs[0]), ball(descs[1]), goal(descs[2]), pitch(descs[3]);
        if (!body.ok() || !ball.ok() || !goal.ok() || !pitch.ok()) {
            std::fprintf(stderr, "bench_gpu_scene: a default model could not be loaded\n");
            return 1;
        }
        std::vector<Drawn> scene;
        // Returns the instance pointer and not a reference to the Drawn entry, because the vector
        // may move its entries as it grows while the instance stays where it is.
        auto add = [&scene](zqModel* m, const zqMatrix& world) {
            Drawn d{zqModelInstance::create(m), {}};
            d.instance->world = world;
            d.bones.assign(d.instance->boneCount() + 1, zqMatrix{});
            scene.push_back(std::move(d));
            return scene.back().instance;
        };
        add(pitch.model, translation(0, 0, 0));
        // The pitch runs along z: the goals on its ends, 11 a side and the
        // referee in between.
        for (int i = 0; i < 23; ++i) {
            // Six bodies to a row, with rows 22 apart and each row shifted by 1 in x. Body 0
            // stands at (-28, -40), body 5 at (27, -40) and the last, body 22, at (-28 + 44 + 3,
            // -40 + 66) = (19, 26).
            const float x = -28.0f + float(i % 6) * 11.0f + float(i / 6);
            const float z = -40.0f + float(i / 6) * 22.0f;
            zqModelInstance* in = add(body.model, translation(x, 0, z));
            // poses is declared outside this block and is not changed any more, so the matrices
            // stay in place for as long as the instances exist.
            in->setBonePalette(poses[std::size_t(i)].data());
        }
        zqModelInstance* theBall = add(ball.model, translation(0, 0.11f, 0));
        // The second goal is turned by half a circle to face the first. The offset is written
        // after the rotation is built and straight into the fourth row, so it is not rotated
        // itself.
        zqMatrix turned;
        zqMatrixRotationY(&turned, 3.14159265f);
        turned.m[3][2] = 52.5f;
        add(goal.model, translation(0, 0, -52.5f));
        add(goal.model, turned);

        zqLight sun;
        sun.setKind(zqLightKindParallel);
        // From behind the camera's shoulder.
        sun.setDirection({0.5f, -0.8f, 0.3f});
        sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
        zqLightRegistryGet()->add(&sun);

        // A broadcast view from the side of the pitch, through the game's
        // view builder (target first, then the eye).
        cameraView camera;
        camera.setEyeTargetUp({0.0f, 0.0f, 0.0f}, {-64.0f, 24.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.8f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(1.0f);
        camera.setFar(300.0f);
        const zqMatrix view = camera.getView();
        // The scene's lights reach the shaders in view space, as the models do.
        zqLightRegistryGet()->setWorldMatrix(view);
        const zqMatrix projection = camera.getProjectionD3D();
        BenchParticles particles;
        if (!particles.start()) {
            std::fprintf(stderr, "bench_gpu_scene: the particle effects could not be started\n");
            return 1;
        }
        pf::GpuBackend* b = zqGpuBackendIfDevice();
        std::uint64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        double elapsed = 0;
        do {
            zqGpuClear(0.3f, 0.45f, 0.7f, 1, 1, 0, 0x3F);
            zqGpuSetView(&view);
            zqGpuSetProjection(&projection);
            // The ball rolls, so that no two frames are alike.
            theBall->world.m[3][0] = float(frames % 400) * 0.1f - 20.0f;
            for (Drawn& d : scene)
                d.instance->drawImmediate(d.bones.data());
            particles.frame(view);
            // The loop expects an open scene on entry. Each pass closes it for the present and
            // opens the next one, so it is open again when the loop ends.
            zqGpuEndScene();
            b->present();
            zqGpuBeginScene();
            SDL_PumpEvents();
            ++frames;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } while (elapsed < seconds);

        if (picture)
            savePicture(gl, picture);
        std::printf("renderer: %s\n", gl.renderer().c_str());
        std::printf("scene: the pitch, 23 posed bodies, the ball and 2 goals at %ux%u\n", kWidth, kHeight);
        // Divides by the time really spent, which includes the last frame's overrun, and not by
        // the requested seconds: 300 frames in 5.02 s print as 59.8.
        std::printf("frames a second: %.1f (%llu frames in %.2f s)\n", double(frames) / elapsed,
                    static_cast<unsigned long long>(frames), elapsed);
        std::printf("particles: 16 playing effects, %u particles in use\n", particles.inUse());
        particles.end();
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
        // The instances are deleted while body, ball, goal and pitch are still alive; those
        // release their models at the end of the block.
        for (Drawn& d : scene)
            delete d.instance;
    }
    // Runs while the device and the shaders are still up, but after the match scene's light,
    // particles and models are gone.
    status = stadiumCrowdFrames(gl, seconds, picture);
    zqModelShaderShutdown();
    shaderManagerDestroy();
    shaderSetPackOpener(nullptr);
    zqShaderProgramRegistryDestroy();
    zqVertexDeclarationCacheClear();
    zqGpuShutdown();
    // gl is a local of main, so the global pointer to it is cleared before it is destroyed on
    // return.
    pf::setGpuBackend(nullptr);
    return status;
}
