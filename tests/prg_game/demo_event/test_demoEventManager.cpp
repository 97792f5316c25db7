// A demo event on generated scene packages and a fake draw router: the
// variants from the competition, the steps and phases, one event at a
// time, the loops of the menu kinds, the single showcase scene, skipping,
// the view type, the load bound, and the scene commands.
#include "demoEventFixture.h"

#include <chrono>
#include <cmath>
#include <map>
#include <cstring>
#include <thread>
#include <vector>

#include "prg/datman/core/datmanCore.h"
#include "prg/demo/event/demoEventInfo.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/demo/event/demoEventScript.h"
#include "prg/demo/event/demoEventTable.h"
#include "prg/draw/respack/respackPack.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/pm/plDataRes.h"
#include "support/klvTestWait.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/system/env/sysEnv.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnNamedEntry.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/file/sysFileControl.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/demoSkipPad.h"
#include "tools/lib/klvBallDataWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDemoSceneWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuSoftImage.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"

namespace {

// What the fake stadium was asked, and its answers.
struct Router {
    std::vector<sysActorMessage> requests;
    std::vector<stDrawFlagsRequest> drawFlags;
    std::vector<stObjectKindsRequest> kinds;
    std::vector<stPresetRequest> presets;
    std::vector<stDemoGroupsRequest> groups;
    std::vector<std::vector<float>> points;
    std::uint8_t ready = 1;
    std::uint8_t crowdLoaded = 1;
    std::uint8_t released = 1;
    std::uint8_t idle = 1;
};
Router* gRouter = nullptr;

bool fakeStadium(sysActorMessage* m)
{
    Router& r = *gRouter;
    r.requests.push_back(*m);
    switch (m->code) {
    case kStCmdIsReady: static_cast<stAnswerRequest*>(m)->answer = r.ready; break;
    case kStCmdDemoLoaded: static_cast<stAnswerRequest*>(m)->answer = r.crowdLoaded; break;
    case kStCmdIsReleased: static_cast<stAnswerRequest*>(m)->answer = r.released; break;
    case kStCmdDemoIdle: static_cast<stAnswerRequest*>(m)->answer = r.idle; break;
    case kStCmdDrawFlags: r.drawFlags.push_back(*static_cast<stDrawFlagsRequest*>(m)); break;
    case kStCmdObjectKinds: {
        auto* k = static_cast<stObjectKindsRequest*>(m);
        r.kinds.push_back(*k);
        r.points.emplace_back(k->points, k->points + 3 * (k->points != nullptr ? k->count : 0));
        break;
    }
    case kStCmdPreset: r.presets.push_back(*static_cast<stPresetRequest*>(m)); break;
    case kStCmdDemoGroups: r.groups.push_back(*static_cast<stDemoGroupsRequest*>(m)); break;
    default: break;
    }
    return true;
}

// The screen that owns the event: it keeps every notice.
struct Owner : sysActor {
    struct Notice {
        std::int32_t code;
        std::int32_t values[4];
        std::uint8_t force;
    };
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && (m->code == kDemoNoticeEnded || (m->code >= 0x6005001 && m->code <= 0x6005006))) {
            Notice n{m->code, {0, 0, 0, 0}, m->force};
            // The start and end notice is the ceremony switch, the featured
            // member's notice its own record; the others carry four values.
            if (m->code == kDemoNoticeStartEnd) {
                const auto* c = static_cast<demoCeremonySwitch*>(m);
                n.values[0] = c->flag;
                n.values[1] = static_cast<std::int32_t>(c->ceremony);
                n.values[2] = c->variant;
            } else if (m->code == kDemoNoticeFeatured) {
                const auto* f = static_cast<demoEventFeaturedNotice*>(m);
                n.values[0] = f->member;
                n.values[1] = f->word;
            } else if (m->code != kDemoNoticeEnded)
                std::memcpy(n.values, static_cast<demoEventNotice*>(m)->values, sizeof n.values);
            notices.push_back(n);
        }
        return true;
    }
    std::size_t count(std::int32_t code) const
    {
        std::size_t k = 0;
        for (const Notice& n : notices)
            k += n.code == code ? 1 : 0;
        return k;
    }
    std::vector<Notice> notices;
};

struct Fade : demoEventFadeTarget {
    void start(std::int32_t transition, float seconds) override { starts.push_back({transition, seconds}); }
    bool running() override { return false; }
    void open(float seconds) override { opens.push_back(seconds); }
    std::vector<std::pair<std::int32_t, float>> starts;
    std::vector<float> opens;
};

// The motion archives of the built data set are loaded, so that the cast's
// characters can bind.
class DemoEventRun : public demoeventtest::WorldOf<anmtest::CatalogueArchives> {
protected:
    void SetUp() override
    {
        WorldOf::SetUp();
        if (HasFatalFailure())
            return;
        gRouter = &router;
        dsRouterMake();
        dsRouterSetStadium(fakeStadium);
        env = sysEnv::get();
        savedView = env->viewType;
        savedRefresh = env->refreshIndex;
        savedInterval = env->presentInterval;
        env->refreshIndex = 0;
        env->presentInterval = 1;
        env->viewType = 0;
        if (serveScenes)
            for (std::uint32_t id : klvtools::demoSceneIds())
                serve(id, klvtools::demoScenePackageFile(klvtools::demoSceneForId(id)));
        // The ball of the events that show one (the options' choice 0).
        serveFile(sysFileIdBallModelBase,
                  klvtools::compressedBlockDeflate(klvtools::ballDataFile(klvtools::defaultBallData(0))));
        owner = new Owner();
    }
    void TearDown() override
    {
        end();
        // The game's frame runs the texture jobs: the scenes' textures (the
        // title among them) queue their work and their releases, which are
        // run here once the scenes are gone.
        for (int i = 0; i < 16 && gpuTexJobCount(kGpuTexListRelease) + gpuTexJobCount(kGpuTexListImmediate) +
                                          gpuTexJobCount(kGpuTexListDeferred) != 0;
             ++i)
            gpuTexJobPump();
        delete owner;
        dsRouterSetStadium(nullptr);
        dsRouterFree();
        gRouter = nullptr;
        demoEventSetFadeTarget(nullptr);
        env->viewType = savedView;
        env->refreshIndex = savedRefresh;
        env->presentInterval = savedInterval;
        WorldOf::TearDown();
    }
    static void serve(std::uint32_t sceneId, const std::vector<std::uint8_t>& file)
    {
        serveFile(sysFileIdMake(sysFileKindCv0, sceneId), file);
    }
    static void serveFile(sysFileId id, const std::vector<std::uint8_t>& file)
    {
        auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(file.size()));
        std::memcpy(copy, file.data(), file.size());
        sysFileMemoryRegistryGet()->add(id, copy, static_cast<std::uint32_t>(file.size()));
    }
    // One frame: the event, then its scenes (as the task tree runs them).
    void frame()
    {
        if (event == nullptr)
            return;
        event->update();
        std::vector<sysActor*> kids(event->children.begin(), event->children.end());
        for (sysActor* k : kids)
            if (auto* s = dynamic_cast<demoEventScript*>(k))
                s->update();
    }
    // Frames until the predicate holds; false after ten seconds.
    template <class F>
    bool until(F done)
    {
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > stop)
                return false;
            frame();
            // An event gives its loads five seconds of frames; the game's
            // frames come at its frame rate, so that a loader slowed by a
            // busy machine is not outrun by frames that come faster.
            const bool loading = realTimeLoads && event != nullptr && (event->step == 1 || event->step == 2);
            std::this_thread::sleep_for(loading ? std::chrono::microseconds(1000000 / 60)
                                                : std::chrono::microseconds(100));
        }
        return true;
    }
    void end()
    {
        if (event == nullptr)
            return;
        for (int i = 0; i < 100 && !event->canEnd(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sysActor::killTree(event, true);
        event = nullptr;
    }
    std::int32_t playing() const
    {
        return event != nullptr && event->currentScene != nullptr
                   ? static_cast<std::int32_t>(sysFileIdIndex(event->currentScene->fileId))
                   : 0;
    }

    // False: the scenes come from the built data set's archive.
    bool serveScenes = true;
    bool realTimeLoads = false;
    Router router;
    Owner* owner = nullptr;
    demoEventManager* event = nullptr;
    sysEnv* env = nullptr;
    std::int32_t savedView = 0, savedRefresh = 0, savedInterval = 0;
};

TEST_F(DemoEventRun, TheGeneratedSceneIsAPackageWithItsScript)
{
    std::vector<std::uint8_t> file = klvtools::demoScenePackageFile(klvtools::demoSceneForId(254));
    std::uint32_t size = 0;
    void* unpacked = sysCompressUnpack(file.data(), file.size(), &size);
    ASSERT_NE(unpacked, nullptr);
    const auto* bytes = static_cast<const std::uint8_t*>(unpacked);
    std::vector<std::uint8_t> block(bytes, bytes + size);
    sysAlignedFree(unpacked);
    respackPack pack(block);
    ASSERT_TRUE(pack.relocate());
    ASSERT_EQ(pack.count(), 1u);
    ASSERT_NE(pack.data(0), nullptr);
    // The first instruction makes the camera's object: opcode 264, object
    // -1, entry -1, one object.
    const std::uint8_t* s = pack.data(0);
    EXPECT_EQ(s[0] | (s[1] << 8), 264);
    EXPECT_EQ(static_cast<std::int8_t>(s[4]), -1);
    EXPECT_EQ(s[6], 1);
}

TEST_F(DemoEventRun, TheGeneratedScenesCameraStandsAboveTheGround)
{
    // The default scene moves its camera from the origin to an eye 2 m up,
    // 10 m behind the centre, looking at a point 2 m up, 5 m behind.
    event = demoTaskCreate(owner, 8, 0);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(until([&] { return event->phase == 4; }));
    event->start = 1;
    demoEventScript* scene = event->currentScene;
    ASSERT_NE(scene, nullptr);
    const std::int32_t first = playing();
    float lowest = 0.0f, highest = 0.0f;
    zqVec3 eye{}, aim{};
    for (int i = 0; i < 400 && playing() == first && event->currentScene == scene; ++i) {
        frame();
        if (event->currentScene != scene)
            break;
        eye = scene->camera.position;
        // Object -1 is the camera's script object: the camera looks at its
        // aim point.
        ASSERT_TRUE(scene->context != nullptr && scene->context->objects.count(-1));
        aim = scene->context->objects.at(-1)->aim;
        lowest = std::min({lowest, eye.y, aim.y});
        highest = std::max(highest, eye.y);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_NEAR(highest, 2.0f, 0.05f);
    EXPECT_NEAR(eye.z, -10.0f, 0.3f);
    EXPECT_NEAR(aim.y, 2.0f, 0.05f);
    end();
}

TEST_F(DemoEventRun, AMenuLoopReadiesWaitsForItsOwnerAndLoopsItsEightScenes)
{
    event = demoTaskCreate(owner, 8, 0);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(demoEventManager::running(), event);
    EXPECT_EQ(event->owner, owner);
    EXPECT_EQ(event->loop, 1);
    EXPECT_EQ(event->noSkip, 1);
    EXPECT_EQ(event->stadium, 0);
    EXPECT_EQ(event->ball, 0);
    // One event at a time.
    EXPECT_EQ(demoTaskCreate(owner, 9, 0), nullptr);
    EXPECT_EQ(demoTaskCreate(nullptr, 8, 0), nullptr);

    // Steps 0 to 3 load; the script waits at phase 4 for the owner.
    ASSERT_TRUE(until([&] { return event->phase == 4; }));
    EXPECT_EQ(event->step, 4);
    EXPECT_EQ(playing(), 366);
    EXPECT_EQ(event->currentScene->started, 1);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(event->phase, 4);
    ASSERT_FALSE(owner->notices.empty());
    EXPECT_EQ(owner->notices.back().code, kDemoNoticeReady);
    EXPECT_EQ(owner->notices.back().values[0], 1);
    EXPECT_EQ(owner->notices.front().values[0], 0);
    EXPECT_EQ(owner->count(kDemoNoticeStartEnd), 0u);
    // Step 2 asked for the preset with all parameters 0 (not kind 7).
    ASSERT_FALSE(router.presets.empty());
    EXPECT_EQ(router.presets.front().flagsB, 0u);

    event->start = 1;
    frame();
    EXPECT_EQ(event->phase, 5);
    ASSERT_EQ(owner->count(kDemoNoticeStartEnd), 2u);
    for (const auto& n : owner->notices)
        if (n.code == kDemoNoticeStartEnd) {
            EXPECT_EQ(n.values[0], 1);
            EXPECT_EQ(n.values[1], 8);
            EXPECT_EQ(n.values[2], 0);
        }
    // View type 0 became 3; the scene's camera is on the stack.
    EXPECT_EQ(env->viewType, 3);
    EXPECT_EQ(event->savedViewType, 0);
    EXPECT_TRUE(cameraStackGet()->holds(&event->currentScene->camera));
    const std::size_t readies = owner->count(kDemoNoticeReady);
    // Kind 8 plays 366, then its walk-out, 367, 365, 366, the other walk-out,
    // 367, 365 and again from the first.
    std::vector<std::int32_t> seen{playing()};
    ASSERT_TRUE(until([&] {
        if (playing() != 0 && playing() != seen.back())
            seen.push_back(playing());
        return seen.size() >= 10;
    }));
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen[0], 366);
    EXPECT_GE(seen[1], 232);
    EXPECT_LE(seen[1], 269);
    EXPECT_EQ(seen[2], 367);
    EXPECT_EQ(seen[3], 365);
    EXPECT_EQ(seen[4], 366);
    EXPECT_EQ(seen[6], 367);
    EXPECT_EQ(seen[7], 365);
    EXPECT_EQ(seen[8], 366);
    EXPECT_EQ(seen[9], seen[1]);
    EXPECT_EQ(owner->count(kDemoNoticeReady), readies);
    // Each scene's end gave the stadium its settings back.
    bool endKinds = false;
    for (const auto& k : router.kinds)
        endKinds = endKinds || (k.flags == 0 && k.show == 0xFFFF);
    EXPECT_TRUE(endKinds);

    // Only message 8 stops it: the end goes out and then message 7.
    sysActorMessage skip;
    skip.code = kDemoSkip;
    zqNode::sendMessage(event, kDemoSkip, &skip);
    ASSERT_TRUE(until([&] { return event->step == 5; }));
    EXPECT_EQ(owner->notices.back().code, kDemoNoticeEnded);
    EXPECT_EQ(owner->notices.back().force, 0);
    EXPECT_EQ(event->currentScene, nullptr);
    EXPECT_EQ(event->nextScene, nullptr);
    end();
    // Restored at destruction; the next event may come.
    EXPECT_EQ(env->viewType, 0);
    EXPECT_EQ(demoEventManager::running(), nullptr);
}

TEST_F(DemoEventRun, AViewTypeOfOneOrTwoStays)
{
    env->viewType = 2;
    event = demoTaskCreate(owner, 9, 0);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(until([&] { return event->phase == 4; }));
    event->start = 1;
    frame();
    EXPECT_EQ(env->viewType, 2);
    EXPECT_EQ(event->savedViewType, -1);
    end();
    EXPECT_EQ(env->viewType, 2);
}

TEST_F(DemoEventRun, PadsCannotSkipTheMenuAndShowcaseKinds)
{
    struct Row {
        std::int32_t kind, parameter;
        std::uint8_t noSkip;
    };
    const Row rows[] = {{7, 0, 1}, {8, 0, 1}, {9, 0, 1}, {2, 0, 0}, {5, 0, 0}, {10, 402, 0}, {1, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        event = demoTaskCreate(owner, r.kind, r.parameter);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->noSkip, r.noSkip);
        EXPECT_EQ(event->noSkipFade, r.noSkip);
        end();
    }
}

// A pad's button 8 ends a ceremony at its scene's end, but not a menu loop.
TEST_F(DemoEventRun, APadSkipsACeremonyButNotAMenuLoop)
{
    demotest::SkipPad skip;
    ASSERT_TRUE(skip.ok);
    skip.frame();
    skip.hold(true);
    ASSERT_TRUE(sysPadManagerGetPad(0)->isHeld(8));

    for (const auto& [kind, scenes] : {std::pair{2, std::size_t{1}}, {9, std::size_t{7}}}) {
        SCOPED_TRACE(kind);
        event = demoTaskCreate(owner, kind, 0);
        ASSERT_NE(event, nullptr);
        ASSERT_TRUE(until([&] { return event->phase == 4; }));
        event->start = 1;
        std::vector<std::int32_t> seen;
        ASSERT_TRUE(until([&] {
            skip.frame();
            if (playing() != 0 && (seen.empty() || seen.back() != playing()))
                seen.push_back(playing());
            return kind == 2 ? event->step == 5 : seen.size() >= scenes;
        }));
        EXPECT_EQ(seen.size(), scenes);
        EXPECT_EQ(event->skip, kind == 2 ? 1 : 0);
        EXPECT_EQ(event->step, kind == 2 ? 5 : 4);
        end();
    }
}

TEST_F(DemoEventRun, ACeremonyPlaysItsListOnceAndEnds)
{
    event = demoTaskCreate(owner, 5, 0);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(until([&] { return event->phase == 4; }));
    // The cast: the event side's sixteen, six of the other side and the coach.
    EXPECT_EQ(event->characters.size(), 23u);
    event->start = 1;
    std::vector<std::int32_t> seen;
    ASSERT_TRUE(until([&] {
        if (playing() != 0 && (seen.empty() || seen.back() != playing()))
            seen.push_back(playing());
        return event->step == 5;
    }));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{321, 322}));
    EXPECT_EQ(owner->notices.back().code, kDemoNoticeEnded);
    // The last 0x6005004 says the end: byte 0, the kind, side 0.
    for (auto it = owner->notices.rbegin(); it != owner->notices.rend(); ++it)
        if (it->code == kDemoNoticeStartEnd) {
            EXPECT_EQ(it->values[0], 0);
            EXPECT_EQ(it->values[1], 5);
            break;
        }
    // Its scenes bound the event side's order: objects 0 to 10.
    end();
    EXPECT_EQ(demoEventManager::running(), nullptr);
}

TEST_F(DemoEventRun, ARouterThatNeverReadiesTheStadiumEndsTheEventAfterFiveSeconds)
{
    router.ready = 0;
    event = demoTaskCreate(owner, 0, 0);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->stadium, 1);
    for (int i = 0; i < 5 * 60; ++i)
        frame();
    EXPECT_EQ(event->step, 1);
    EXPECT_EQ(owner->count(kDemoNoticeEnded), 0u);
    frame();
    frame();
    EXPECT_EQ(event->step, 5);
    EXPECT_EQ(owner->count(kDemoNoticeEnded), 1u);
    const std::size_t n = owner->notices.size();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(owner->notices.size(), n);
    // The stadium's set-up and build were asked for at step 0.
    ASSERT_GE(router.requests.size(), 2u);
    EXPECT_EQ(router.requests[0].code, kStCmdSetup);
    EXPECT_EQ(router.requests[1].code, kStCmdBuild);
    end();
}

TEST_F(DemoEventRun, AMissingScenePackageIsPassedOverNotWaitedFor)
{
    // Kind 10 plays the scene its parameter names: there is no file 12345.
    event = demoTaskCreate(owner, 10, 12345);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->characters.size(), 0u);
    ASSERT_TRUE(until([&] { return event->phase == 4; }));
    EXPECT_EQ(event->characters.size(), 32u);
    event->start = 1;
    ASSERT_TRUE(until([&] { return event->step == 5; }));
    EXPECT_EQ(owner->notices.back().code, kDemoNoticeEnded);
    end();
}

TEST_F(DemoEventRun, TheVariantsOfThePreMatchAndTheCeremony)
{
    // Without a record: mode 0 gives 0 (no pairing), the others the
    // pairing rule's 2; the ceremony takes id 59.
    EXPECT_EQ(demoEventManager::kind0Variant(0), 0);
    EXPECT_EQ(demoEventManager::kind0Variant(1), 2);
    EXPECT_EQ(demoEventManager::kind0Variant(2), 2);
    EXPECT_EQ(demoEventManager::kind1Variant(1), 0);
    std::uint8_t* c = competitionBytes();
    struct Row {
        int offset, value, id;
        std::int32_t mode1, mode2, mode3;
    };
    const Row rows[] = {
        {462, 1, 9, 0, 0, 0},   {462, 1, 4, 1, 0, 0},  {460, 1, 4, 1, 0, 0}, {526, 1, 4, 0, 0, 0},
        {463, 1, 38, 3, 0, 3}, {463, 1, 4, 3, 0, 0},  {458, 1, 4, 2, 0, 0}, {0, 0, 4, 2, 2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.offset << " id " << r.id);
        std::memset(c + 456, 0, 80);
        c[r.offset] = static_cast<std::uint8_t>(r.value);
        c[466] = static_cast<std::uint8_t>(r.id);
        EXPECT_EQ(demoEventManager::kind0Variant(1), r.mode1);
        EXPECT_EQ(demoEventManager::kind0Variant(2), r.mode2);
        EXPECT_EQ(demoEventManager::kind0Variant(3), r.mode3);
    }
    std::memset(c + 456, 0, 80);
    struct Ceremony {
        int id, flag;
        std::int32_t variant;
    };
    const Ceremony ceremonies[] = {{11, 0, 4}, {26, 0, 4}, {12, 0, 5}, {27, 0, 5}, {28, 0, 3},
                                   {38, 1, 2}, {38, 0, 1}, {16, 0, 0}, {2, 0, 0}};
    for (const Ceremony& r : ceremonies) {
        SCOPED_TRACE(r.id);
        c[466] = static_cast<std::uint8_t>(r.id);
        c[464] = static_cast<std::uint8_t>(r.flag);
        EXPECT_EQ(demoEventManager::kind1Variant(1), r.variant);
        EXPECT_EQ(demoEventManager::kind1Variant(0), 0);
    }
    // The creator's parameter gives the mode: 1 -> 2, 2 -> 1, 3 -> 3.
    c[466] = 12;
    for (const auto& [parameter, mode] : {std::pair{1, 2}, {2, 1}, {3, 3}, {0, 0}, {7, 0}}) {
        event = demoTaskCreate(owner, 1, parameter);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->mode, mode);
        EXPECT_EQ(event->variant, mode == 0 ? 0 : 5);
        end();
    }
}

class DemoEventScene : public DemoEventRun {
protected:
    // An event of the kind at its first scene, loaded and started.
    demoEventScript* sceneOf(std::int32_t kind, std::int32_t parameter = 0)
    {
        event = demoTaskCreate(owner, kind, parameter);
        if (event == nullptr || !until([&] { return event->phase == 4; }))
            return nullptr;
        return event->currentScene;
    }
    static bool send(demoEventScript* s, std::int32_t code, std::int32_t arg)
    {
        return s->command(code, arg);
    }
};

TEST_F(DemoEventScene, TheFormationCommandPlacesBothSides)
{
    // Side 0's formation: ten cells, two of them shared.
    const int cells[10][2] = {{10, 20}, {10, 40}, {10, 60}, {10, 80}, {20, 52},
                              {20, 52}, {30, 60}, {30, 60}, {40, 40}, {40, 64}};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 10; ++i)
            setCell(s, i, cells[i][0], cells[i][1]);
    demoEventScript* scene = sceneOf(8);
    ASSERT_NE(scene, nullptr);
    scene->placed.clear();
    send(scene, 0x600000F, 0);
    send(scene, 0x600000F, 16);
    ASSERT_EQ(scene->placed.size(), 22u);
    const auto metres = [](int gx, int gz) {
        return std::pair{(gx * 26930.0f / 48.0f * 0.5f - 13465.0f) / 256.0f, (gz * 17458.0f / 104.0f - 8729.0f) / 256.0f};
    };
    // Worked by hand: the keeper (2, 52) stands at x -50.40 m, z 0.
    EXPECT_NEAR(scene->placed.at(0).x, -50.40f, 0.01f);
    EXPECT_NEAR(scene->placed.at(0).z, 0.0f, 0.001f);
    // Side 0's last two take the kick-off cells: (43, 50) is -5.479 m,
    // -1.311 m; (43, 54) is -5.479 m, +1.311 m.
    EXPECT_NEAR(scene->placed.at(9).x, -5.479f, 0.01f);
    EXPECT_NEAR(scene->placed.at(9).z, -1.311f, 0.01f);
    EXPECT_NEAR(scene->placed.at(10).z, 1.311f, 0.01f);
    // The sixth outfield player shares (20, 52) with the fifth: one cell
    // across, to 53 (below 53 goes up).
    EXPECT_NEAR(scene->placed.at(6).z, metres(20, 53).second, 0.001f);
    EXPECT_NEAR(scene->placed.at(5).z, metres(20, 52).second, 0.001f);
    // The eighth shares (30, 60) and 60 is not below 53: down to 59.
    EXPECT_NEAR(scene->placed.at(8).z, metres(30, 59).second, 0.001f);
    // Side 1 from object 16, mirrored, its last two on their own cells.
    EXPECT_NEAR(scene->placed.at(16).x, 50.40f, 0.01f);
    EXPECT_NEAR(scene->placed.at(25).x, -metres(40, 40).first, 0.001f);
    EXPECT_NEAR(scene->placed.at(25).z, -metres(40, 40).second, 0.001f);
    EXPECT_NEAR(scene->placed.at(26).z, -metres(40, 64).second, 0.001f);
    // The objects of the package moved there.
    ASSERT_TRUE(scene->context->objects.count(9));
    EXPECT_NEAR(scene->context->objects.at(9)->position.x, -5.479f, 0.01f);
}

TEST_F(DemoEventScene, VariablesAndBindsAreBoundedByTheirLimits)
{
    demoEventScript* scene = sceneOf(2);
    ASSERT_NE(scene, nullptr);
    // The scene bound eleven of the order and five extras (its template).
    EXPECT_EQ(scene->boundCharacters.size(), 16u);
    scene->boundCharacters.clear();
    // Past the 16-member order: refused, nothing bound.
    send(scene, 0x6000007, 17);
    EXPECT_TRUE(scene->boundCharacters.empty());
    send(scene, 0x6000007, 16);
    EXPECT_EQ(scene->boundCharacters.size(), 16u);
    EXPECT_FALSE(send(scene, 0x6000010, 17));
    EXPECT_EQ(scene->bindCount, 0);
    EXPECT_FALSE(send(scene, 0x6000029, kDemoPathLimit + 1));
    EXPECT_EQ(scene->pathCount, 0);
    // A side other than 0 and 1 has no team: its binds and dressing do
    // nothing.
    scene->boundCharacters.clear();
    send(scene, 0x6005003, 7);
    EXPECT_EQ(scene->sceneSide(), 7);
    send(scene, 0x6000007, 3);
    send(scene, 0x6000003, 0);
    EXPECT_TRUE(scene->boundCharacters.empty());
    // Variables.
    send(scene, 0x6000022, 4);
    send(scene, 0x600002A, 5);
    option(16412) = 3;
    send(scene, 0x6000020, 6);
    EXPECT_EQ(scene->variables.at(4), 0);
    EXPECT_EQ(scene->variables.at(5), 2);
    EXPECT_EQ(scene->variables.at(6), 2);
    EXPECT_EQ(scene->select(6), 2);
    EXPECT_EQ(scene->select(99), 0);
    // Applying textures when none was prepared: started at the next update.
    scene->started = 0;
    send(scene, 0x600002C, 0);
    EXPECT_EQ(scene->started, 0);
    scene->update();
    EXPECT_EQ(scene->started, 1);
    EXPECT_EQ(scene->applyTextures, 0);
    // The title texture is 256 wide without a name.
    send(scene, 0x6000019, 1);
    ASSERT_NE(scene->titleTexture, nullptr);
    EXPECT_EQ(scene->titleTexture->width, 256);
}

TEST_F(DemoEventScene, TheTitleIsTheCompetitionsNameInTheMenuFont)
{
    // Competition 0 is named entry 0, whose record is the core's first
    // 77-byte record: a name the user gave it (state byte 1).
    auto core = std::make_unique<datmanCore>();
    datmanCoreSet(core.get());
    competitionBytes()[466] = 0;
    std::memcpy(core->records77[0], "NORTHERN SHIELD", 16);  // 15 characters
    core->records77[0][kNamedEntryNameSize] = 1;
    const bool ownFonts = mnFontDataManagerPeek() == nullptr;
    mnFontDataManager* fonts = mnFontDataManagerGet();
    ASSERT_NE(fonts, nullptr);
    const std::vector<std::uint8_t> file = klvtools::menuFontFile(klvtools::menuGeneratedFont(20, false));
    auto* font = new mnFontData(fonts->names[0].file, 0, 1);
    ASSERT_TRUE(font->bind(file.data(), file.size()));
    font->refCount = 1;
    mnFontData* savedFont = fonts->slots[0].font;
    fonts->slots[0].font = font;

    demoEventScript* scene = sceneOf(8);
    ASSERT_NE(scene, nullptr);
    // Opaque pixels of the title: how many, and how many of them are of
    // the asked colour.
    const auto count = [&](std::uint8_t shade) {
        const auto* image = dynamic_cast<const gpuImage*>(scene->titleTexture);
        std::pair<int, int> n{0, 0};
        if (image == nullptr)
            return n;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                std::uint8_t p[4];
                image->readPixel(x, y, p);
                if (p[3] == 0)
                    continue;
                ++n.first;
                n.second += p[0] == shade && p[1] == shade && p[2] == shade && p[3] == 255 ? 1 : 0;
            }
        return n;
    };
    // Argument 1: white letters in a texture 512 wide (13 characters or
    // more), one line of 32.
    EXPECT_TRUE(send(scene, 0x6000019, 1));
    ASSERT_NE(scene->titleTexture, nullptr);
    EXPECT_EQ(scene->titleTexture->width, 512);
    EXPECT_EQ(scene->titleTexture->height, 32);
    auto white = count(255);
    EXPECT_GT(white.first, 40);
    EXPECT_GT(white.second, white.first / 2);
    // Argument 0: the same letters in black.
    send(scene, 0x6000019, 0);
    auto black = count(0);
    EXPECT_EQ(black.first, white.first);
    EXPECT_GT(black.second, black.first / 2);
    // A shorter name takes the narrow texture.
    std::memset(core->records77[0], 0, kNamedEntryNameSize);
    std::memcpy(core->records77[0], "EAST CUP", 8);
    send(scene, 0x6000019, 1);
    EXPECT_EQ(scene->titleTexture->width, 256);
    EXPECT_GT(count(255).second, 10);
    // The state byte of the record is script variable 0x6000026's answer.
    send(scene, 0x6000026, 3);
    EXPECT_EQ(scene->variables.at(3), 1);
    core->records77[0][kNamedEntryNameSize] = 2;
    send(scene, 0x6000026, 3);
    EXPECT_EQ(scene->variables.at(3), 0);
    // An id that names no entry (32 to 39) has no record: no letters.
    core->records77[0][kNamedEntryNameSize] = 1;
    competitionBytes()[466] = 38;
    send(scene, 0x6000026, 3);
    EXPECT_EQ(scene->variables.at(3), 0);
    send(scene, 0x6000019, 1);
    EXPECT_EQ(scene->titleTexture->width, 256);
    EXPECT_EQ(count(255).first, 0);

    end();
    if (ownFonts) {
        mnFontDataManagerDestroy();
    } else {
        fonts->slots[0].font = savedFont;
        delete font;
    }
    datmanCoreSet(nullptr);
}

TEST_F(DemoEventScene, TheFadeCommandAfterTheAwardNoticesOfACeremony)
{
    Fade fade;
    demoEventSetFadeTarget(&fade);
    demoEventScript* scene = sceneOf(1);
    ASSERT_NE(scene, nullptr);
    fade.starts.clear();
    send(scene, 0x600000E, 0);
    EXPECT_EQ(fade.starts.size(), 1u);
    // The notice comes through the event, which tells its owner too.
    respackScriptMessage notice;
    notice.code = 0x6004020;
    notice.force = 1;
    notice.sender = scene;
    zqNode::sendMessage(event, notice.code, &notice);
    EXPECT_EQ(scene->lastNotice, 0x6004020);
    EXPECT_EQ(owner->notices.back().code, kDemoNoticeScript);
    EXPECT_EQ(owner->notices.back().values[0], 0x6004020);
    EXPECT_EQ(owner->notices.back().values[1], 1);
    send(scene, 0x600000E, 0);
    EXPECT_EQ(fade.starts.size(), 1u);
    send(scene, 0x6005001, 0x6004024);
    send(scene, 0x600000E, 0);
    EXPECT_EQ(fade.starts.size(), 1u);
    send(scene, 0x6005001, 0x6004021);
    send(scene, 0x600000E, 0);
    ASSERT_EQ(fade.starts.size(), 2u);
    EXPECT_EQ(fade.starts[1].first, 1);
    EXPECT_FLOAT_EQ(fade.starts[1].second, 0.5f);
    send(scene, 0x6000017, 0);
    send(scene, 0x6000017, 2);
    EXPECT_EQ(fade.opens, (std::vector<float>{0.5f, 2.0f}));
    // A fade notice goes to the owner of a ceremony (not of a menu loop).
    respackScriptMessage f;
    f.code = 0x6002003;
    f.force = 1;
    f.value = 5;
    zqNode::sendMessage(event, f.code, &f);
    EXPECT_EQ(owner->notices.back().code, kDemoNoticeFade);
    EXPECT_EQ(owner->notices.back().values[0], 0x6002003);
    EXPECT_EQ(owner->notices.back().values[1], 1);
}

TEST_F(DemoEventScene, TheStadiumEffectRequests)
{
    demoEventScript* scene = sceneOf(9);
    ASSERT_NE(scene, nullptr);
    router.drawFlags.clear();
    router.kinds.clear();
    router.presets.clear();
    router.groups.clear();
    router.points.clear();
    send(scene, 0x6001001, 0);
    send(scene, 0x6001005, 0);
    send(scene, 0x600102A, 1);
    send(scene, 0x600102A, 0);
    ASSERT_EQ(router.drawFlags.size(), 4u);
    EXPECT_EQ(router.drawFlags[0].motionA, 8);
    EXPECT_EQ(router.drawFlags[0].motionB, 8);
    EXPECT_EQ(router.drawFlags[1].placement, 3);
    EXPECT_EQ(router.drawFlags[2].sceneFlag, 2);
    EXPECT_EQ(router.drawFlags[3].sceneFlag, 1);
    send(scene, 0x6001012, 0);
    send(scene, 0x6001018, 0);
    send(scene, 0x600101F, 0);
    send(scene, 0x6000029, 3);
    send(scene, 0x6001015, 10);
    ASSERT_EQ(router.kinds.size(), 4u);
    EXPECT_EQ(router.kinds[0].flags, 8u);
    EXPECT_EQ(router.kinds[1].flags, 0x8000u);
    EXPECT_EQ(router.kinds[2].show, 0xFFFFu);
    EXPECT_EQ(router.kinds[3].flags, 64u);
    EXPECT_EQ(router.kinds[3].hide, 8u);
    EXPECT_EQ(router.kinds[3].count, 3);
    EXPECT_EQ(router.points[3].size(), 9u);
    send(scene, 0x6001021, 2);
    send(scene, 0x6001021, 9);
    send(scene, 0x6001028, 3);
    send(scene, 0x6001029, 0);
    send(scene, 0x6001020, 0);
    ASSERT_EQ(router.presets.size(), 5u);
    for (const auto& p : router.presets)
        EXPECT_EQ(p.mode, 1);
    EXPECT_EQ(router.presets[0].valueA, 2u);
    EXPECT_EQ(router.presets[1].valueA, 4u);
    EXPECT_EQ(router.presets[2].valueB, 3u);
    EXPECT_EQ(router.presets[3].flagsA, 0x3C0000u);
    EXPECT_EQ(router.presets[4].flagsB, 64u);
    send(scene, 0x6001008, 1);
    send(scene, 0x6001009, 0);
    send(scene, 0x600100D, 4);
    ASSERT_EQ(router.groups.size(), 3u);
    EXPECT_EQ(router.groups[0].flags, 16u);
    EXPECT_EQ(router.groups[1].flags, 512u);
    EXPECT_EQ(router.groups[2].flags, 2112u);
}

// A figure whose drawn form is a scene model of its own: what a player
// model gives once its parts are built, without the appearance loads.
struct DrawnFigure : anmSkeletonModel {
    DrawnFigure() : anmSkeletonModel(true) {}
    pmSceneModel* sceneModel() override { return &drawn; }
    pmSceneModel drawn;
};

bool listed(const dsScene* scene, const dsSceneObj* object)
{
    for (const dsSceneObj* o : scene->objects.objects)
        if (o == object)
            return true;
    return false;
}

TEST_F(DemoEventScene, TheBoundCastStandsOnItsObjectsAndIsDrawnInTheScenesDisplayScene)
{
    dsSceneManager* dm = dsSceneManagerGet();
    const bool ownManager = dm == nullptr;
    if (ownManager)
        dm = dsSceneManagerCreate();
    ASSERT_NE(dm, nullptr);
    // Scene 1 is the package's; the figures start in another one, as the
    // match's own players would stand in theirs.
    constexpr std::int32_t kHome = 91;
    dsScene* own = dm->find(1) != nullptr ? dm->find(1) : dm->createScene(1, 1);
    dsScene* home = dm->createScene(kHome, 1);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(home, nullptr);
    dm->currentSceneId = 1;

    // The pre-match's first scene binds its side's eleven as objects 0 to
    // 10 and places them on the formation.
    demoEventScript* scene = sceneOf(0);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->boundCharacters.size(), 11u);
    dm->currentSceneId = kHome;
    std::map<std::int32_t, DrawnFigure*> figures;
    for (auto& [slot, c] : event->characters) {
        auto* f = new DrawnFigure();
        c->channel->attachModel(f);
        ASSERT_EQ(f->drawn.sceneId, kHome);
        figures[slot] = f;
    }
    dm->currentSceneId = 1;
    std::vector<std::int32_t> boundSlots;
    for (const auto& [object, c] : scene->boundCharacters)
        boundSlots.push_back(c->slot);
    for (int i = 0; i < 3; ++i)
        frame();

    for (const auto& [object, c] : scene->boundCharacters) {
        SCOPED_TRACE(object);
        auto* f = figures.at(c->slot);
        const respackNode* node = scene->context->objects.at(static_cast<std::int8_t>(object));
        EXPECT_EQ(f->drawn.sceneId, 1);
        EXPECT_TRUE(listed(own, &f->drawn));
        EXPECT_FALSE(listed(home, &f->drawn));
        // The model stands where the object stands (metres) and is shown.
        EXPECT_NEAR(f->position.x, node->position.x, 1e-4f);
        EXPECT_NEAR(f->position.z, node->position.z, 1e-4f);
        EXPECT_EQ(f->visible, 1);
        // A yaw of 0 leaves the model unturned.
        EXPECT_NEAR(std::fabs(f->rotation.w), 1.0f, 1e-4f);
    }
    // Worked by hand: object 0, the keeper's cell (2, 52), is at -50.40 m, 0.
    auto* keeper = figures.at(scene->boundCharacters.at(0)->slot);
    EXPECT_NEAR(keeper->position.x, -50.40f, 0.01f);
    EXPECT_NEAR(keeper->position.z, 0.0f, 0.001f);
    // Characters no scene bound stay where they were.
    for (const auto& [slot, c] : event->characters) {
        bool bound = false;
        for (const auto& [object, b] : scene->boundCharacters)
            bound = bound || b == c;
        if (!bound) {
            EXPECT_EQ(figures.at(slot)->drawn.sceneId, kHome) << slot;
        }
    }
    // The script hides and turns an object: the model follows.
    respackNode* first = scene->context->objects.at(0);
    first->show(0);
    first->angles[1] = 16384;
    frame();
    EXPECT_EQ(keeper->visible, 0);
    EXPECT_NEAR(std::fabs(keeper->rotation.y), std::sqrt(0.5f), 1e-3f);
    first->show(1);
    first->angles[1] = 0;

    // Object 0 bound anew to a character of the other side: the keeper is
    // let go (hidden, back in his own scene), the new one takes his place.
    demoEventCharacter* keeperCast = scene->boundCharacters.at(0);
    ASSERT_EQ(event->characters.count(16), 1u);
    ASSERT_TRUE(scene->bindCharacter(0, 16, 0));
    frame();
    EXPECT_EQ(keeper->drawn.sceneId, kHome);
    EXPECT_EQ(keeper->visible, 0);
    auto* stand = figures.at(16);
    EXPECT_EQ(stand->drawn.sceneId, 1);
    EXPECT_EQ(stand->visible, 1);
    EXPECT_NEAR(stand->position.x, -50.40f, 0.01f);
    ASSERT_TRUE(scene->bindCharacter(0, keeperCast->slot, 0));
    frame();
    EXPECT_EQ(keeper->drawn.sceneId, 1);
    EXPECT_EQ(stand->drawn.sceneId, kHome);

    // A preloaded scene binds too, but only the playing scene moves the
    // cast: a second scene's objects elsewhere leave the models alone.
    event->start = 1;
    ASSERT_TRUE(until([&] { return event->nextScene != nullptr && event->nextScene->boundCharacters.size() == 11u; }));
    for (auto& [n, node] : event->nextScene->context->objects)
        node->place(99.0f, 0.0f, 99.0f);
    frame();
    if (event->nextScene != nullptr) {
        EXPECT_LT(keeper->position.x, 0.0f);
    }

    // At the end the figures go back to their own scene before the cast is
    // released.
    sysActorMessage skip;
    skip.code = kDemoSkip;
    zqNode::sendMessage(event, kDemoSkip, &skip);
    ASSERT_TRUE(until([&] { return event->step == 5; }));
    for (const auto& [slot, f] : figures) {
        EXPECT_EQ(f->drawn.sceneId, kHome) << slot;
        EXPECT_FALSE(listed(own, &f->drawn)) << slot;
    }
    // No scene holds them: none of the eleven is shown.
    for (std::int32_t slot : boundSlots)
        EXPECT_EQ(figures.at(slot)->visible, 0) << slot;
    end();
    dm->destroyScene(kHome);
    if (ownManager)
        dsSceneManagerDestroy();
}

TEST_F(DemoEventScene, TheOverlaySwitchShowsAndHidesTheMainScenesOverlayOnlyOnAChange)
{
    demoEventScript* scene = sceneOf(9);
    ASSERT_NE(scene, nullptr);
    // Without display scene 1 there is nothing to switch, nor to record.
    ASSERT_EQ(dsSceneFind(1), nullptr);
    const std::uint8_t before = demoEventOverlayRecorded();
    send(scene, 0x6000011, before == 0 ? 1 : 0);
    EXPECT_EQ(demoEventOverlayRecorded(), before);

    dsSceneManager* dm = dsSceneManagerCreate();
    ASSERT_NE(dm, nullptr);
    dsScene* main = dm->createScene(1, 1);
    ASSERT_NE(main, nullptr);
    dsScene* layer = main->effects.overlay();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->enabled, 1);
    // From a recorded "on" (the skip of an earlier event may have hidden
    // it: the scenes take the skip as the switch's message).
    demoEventOverlaySwitch(true);
    EXPECT_EQ(demoEventOverlayRecorded(), 1);
    send(scene, 0x6000011, 0);
    EXPECT_EQ(layer->enabled, 0);
    EXPECT_EQ(demoEventOverlayRecorded(), 0);
    send(scene, 0x6000011, 5);
    EXPECT_EQ(layer->enabled, 1);
    EXPECT_EQ(demoEventOverlayRecorded(), 1);
    // The recorded state already says on: the layer is left as another
    // owner set it.
    layer->enabled = 0;
    send(scene, 0x6000011, 1);
    EXPECT_EQ(layer->enabled, 0);
    layer->enabled = 1;
    end();
    dsSceneManagerDestroy();
}

TEST_F(DemoEventScene, TheHeadMapsCommandTakesTheAppearanceManagersSharedMapsOnceLoaded)
{
    demoEventScript* scene = sceneOf(9);
    ASSERT_NE(scene, nullptr);
    const char* names[] = {"ps3_eye_normal.tex", "ps3_head_normal.tex", "ps3_head_specular.tex",
                           "ps3_head_occlusion.tex", "uni_normal.tex", "uni_occlusion.tex"};
    const auto mapOf = [&](const char* name) -> gpuTex* {
        const auto it = scene->context->textures.find(name);
        return it != scene->context->textures.end() ? it->second.texture : nullptr;
    };
    // Without the appearance manager the package keeps its own.
    ASSERT_EQ(plManager::peek(), nullptr);
    send(scene, 0x6000006, 0);
    for (const char* n : names)
        EXPECT_EQ(mapOf(n), nullptr) << n;

    plManager* pm = plManager::instance();
    ASSERT_NE(pm, nullptr);
    // Still loading: nothing yet.
    pm->state = 1;
    std::vector<gpuTex*> shared;
    for (int i = 0; i < 21; ++i)
        shared.push_back(new gpuTex(kGpuTex32, 8, 8, 0));
    std::vector<gpuTex*> theirs = pm->readyTextures;
    pm->readyTextures = shared;
    send(scene, 0x6000006, 0);
    for (const char* n : names)
        EXPECT_EQ(mapOf(n), nullptr) << n;
    // Loaded: the eye normal is map 0, the head's 4, 6 and 7, the uniform's
    // 17 and 20.
    pm->state = 2;
    send(scene, 0x6000006, 0);
    EXPECT_EQ(mapOf("ps3_eye_normal.tex"), shared[0]);
    EXPECT_EQ(mapOf("ps3_head_normal.tex"), shared[4]);
    EXPECT_EQ(mapOf("ps3_head_specular.tex"), shared[6]);
    EXPECT_EQ(mapOf("ps3_head_occlusion.tex"), shared[7]);
    EXPECT_EQ(mapOf("uni_normal.tex"), shared[17]);
    EXPECT_EQ(mapOf("uni_occlusion.tex"), shared[20]);
    // Borrowed: the scene neither waits for them nor releases them.
    EXPECT_EQ(scene->context->textures.at("ps3_head_normal.tex").wait, 0);
    end();
    pm->readyTextures = theirs;
    for (gpuTex* t : shared)
        t->release();
    // The manager's own preloads may still be read: they go once done, as
    // at the program's end.
    plManager::destroy();
    plDataDropPreloads();
    klvtest::eventually([] {
        plDataPump();
        return plDataReleasedCount() == 0;
    });
}

// The scenes of the built data set: every kind runs to its end (the menu
// loops around their lists until skipped).
class DemoEventDefaultData : public DemoEventRun {
protected:
    void SetUp() override
    {
        serveScenes = false;
        realTimeLoads = true;
        DemoEventRun::SetUp();
    }
};

TEST_F(DemoEventDefaultData, EveryKindCompletes)
{
    struct Row {
        std::int32_t kind, parameter;
        std::size_t scenes;  // scenes shown before the end (or the skip)
    };
    const Row rows[] = {{0, 0, 8}, {1, 2, 14}, {2, 0, 4},  {3, 0, 5},  {4, 0, 3},     {5, 0, 2},
                        {6, 0, 8}, {7, 55, 1}, {7, 0, 1},  {8, 0, 10}, {9, 0, 8},     {10, 402, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " parameter " << r.parameter);
        owner->notices.clear();
        event = demoTaskCreate(owner, r.kind, r.parameter);
        ASSERT_NE(event, nullptr);
        ASSERT_TRUE(until([&] { return event->phase == 4 || event->step == 5; }));
        ASSERT_EQ(event->phase, 4) << "step " << event->step;
        event->start = 1;
        std::vector<std::int32_t> seen;
        ASSERT_TRUE(until([&] {
            if (playing() != 0 && (seen.empty() || seen.back() != playing()))
                seen.push_back(playing());
            if (event->loop != 0 && seen.size() >= r.scenes && event->skip == 0) {
                sysActorMessage skip;
                skip.code = kDemoSkip;
                zqNode::sendMessage(event, kDemoSkip, &skip);
            }
            return event->step == 5;
        }));
        EXPECT_EQ(seen.size(), r.scenes);
        EXPECT_EQ(owner->notices.back().code, kDemoNoticeEnded);
        if (r.kind == 7) {
            EXPECT_EQ(seen.front(), r.parameter + 475);
        }
        // The pre-match tells its owner the home side's featured member.
        EXPECT_EQ(owner->count(kDemoNoticeFeatured), r.kind == 0 ? 1u : 0u);
        for (const auto& n : owner->notices)
            if (n.code == kDemoNoticeFeatured) {
                EXPECT_EQ(n.values[0], event->info->featured[0]);
                EXPECT_EQ(n.values[1], event->info->featuredCode[0]);
                EXPECT_NE(n.values[1], 0);
            }
        end();
    }
}

TEST(DemoEventTitle, ThirteenCharactersTakeTheWideTexture)
{
    EXPECT_EQ(demoEventTitleWidth("ABCDEFGHIJKLM"), 512);
    EXPECT_EQ(demoEventTitleWidth("ABCDEFGHIJKL"), 256);
    EXPECT_EQ(demoEventTitleWidth(""), 256);
}

}  // namespace
