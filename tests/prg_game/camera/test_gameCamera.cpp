// The match camera: the manager's modes and the stack, the step gate and
// the mode requests of the match, the broadcast camera following the ball,
// and the event camera's zoom and high views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/system/file/sysFilePool.h"
#include "support/klvTestWait.h"
#include "zq/zqCameraStack.h"
#include "zq/zqDisplayDevice.h"

namespace {

// Sets the display size for one test and puts the old one back.
struct DisplaySize {
    zqDisplaySize2 saved = zqDisplayDeviceGet().backBuffer;
    DisplaySize(int w, int h)
    {
        zqDisplayDeviceGet().backBuffer.width = w;
        zqDisplayDeviceGet().backBuffer.height = h;
    }
    ~DisplaySize() { zqDisplayDeviceGet().backBuffer = saved; }
};

void expectNear(const zqVec3& v, float x, float y, float z, const char* what, float tol = 0.05f)
{
    EXPECT_NEAR(v.x, x, tol) << what;
    EXPECT_NEAR(v.y, y, tol) << what;
    EXPECT_NEAR(v.z, z, tol) << what;
}

// A match built headless, in open play, the ball loose, nobody holding it,
// with its camera manager.
struct CameraMatch {
    gametest::Match match;
    game::Manager* m = nullptr;
    bool start()
    {
        if (!match.build())
            return false;
        m = match.manager;
        gameSetTopState(m, 2);
        gameSetPhase(m, 0);
        m->state.ballHolderId = 0xFF;
        m->state.kickTarget[0] = 0x7FFF;
        m->state.kickTarget[1] = 0x7FFF;
        if (m->cursors != nullptr)
            for (gameCursor& c : m->cursors->cursor)
                c.held = 255;
        return m->camera != nullptr;
    }
    void ball(float x, float y, float z)
    {
        m->ball->pos[0] = x;
        m->ball->pos[1] = y;
        m->ball->pos[2] = z;
        m->ball->state = 0;
    }
    // Every player attacks toward +x (dir 1) or -x (dir -1).
    void attack(int dir)
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (game::Player* p = m->getPlayerRef(slot))
                p->st.attackDir = static_cast<std::int16_t>(dir);
        for (std::uint8_t kind = 0; kind < 2; ++kind)
            for (std::uint8_t i = 0; i < kGameSquadSize; ++i) {
                const std::uint8_t id = gameMakeActorId(kind, i);
                if (game::Player* p = gameGetPlayerById(&id))
                    p->st.attackDir = static_cast<std::int16_t>(dir);
            }
    }
};

}  // namespace

// ------------------------------------------------------------ manager modes

TEST(GameCameraManager, ModeTablePushesTheRightCamera)
{
    cameraStack* stack = cameraStackGet();
    const std::size_t base = stack->size();
    auto cm = std::make_unique<gameCameraManager>();
    EXPECT_EQ(gameCameraManager::get(), cm.get());
    EXPECT_EQ(cm->getMode(), 0);

    enum Cam { None, Broadcast, Event, Director };
    struct Case {
        std::int32_t mode, stored;
        Cam cam;
        std::int32_t sub;  // event sub-mode or director mode
    } cases[] = {
        {2, 2, Broadcast, -1},  {6, 6, Broadcast, -1},  {5, 5, Broadcast, -1}, {10, 10, Broadcast, -1},
        {3, 3, Event, 0},       {4, 4, Event, 2},       {7, 7, Event, 3},      {8, 8, Event, 4},
        {9, 9, Event, 5},       {25, 25, Event, 6},     {11, 11, Director, 1}, {12, 12, Director, 2},
        {13, 13, Director, 0},  {14, 14, Director, 8},  {15, 15, Director, 9}, {16, 16, Director, 13},
        {17, 17, Director, 14}, {18, 18, Director, 15}, {19, 19, Director, 16}, {20, 20, Director, 17},
        {21, 21, Director, 4},  {22, 22, Director, 5},  {23, 23, Director, 6}, {24, 24, Director, 12},
        {27, 27, Director, 3},  {28, 28, Director, 10}, {29, 29, Director, 7}, {30, 30, Director, 11},
        {31, 31, Director, 18}, {0, 0, None, -1},       {1, 0, None, -1},      {26, 0, None, -1},
        {32, 0, None, -1},      {-3, 0, None, -1},      {200, 0, None, -1},
    };
    for (const Case& c : cases) {
        cm->setMode(2);  // start every case from a pushed camera
        cm->setMode(c.mode);
        EXPECT_EQ(cm->getMode(), c.stored) << c.mode;
        switch (c.cam) {
        case None: EXPECT_EQ(stack->size(), base) << c.mode; break;
        case Broadcast: EXPECT_EQ(stack->top(), &cm->broadcast) << c.mode; break;
        case Event:
            EXPECT_EQ(stack->top(), &cm->event) << c.mode;
            EXPECT_EQ(cm->event.subMode, c.sub) << c.mode;
            break;
        case Director:
            EXPECT_EQ(stack->top(), &cm->director) << c.mode;
            EXPECT_EQ(cm->director.directorMode, c.sub) << c.mode;
            break;
        }
        if (c.cam != None) {
            EXPECT_EQ(stack->size(), base + 1) << c.mode << ": one camera of the manager at a time";
            EXPECT_EQ(stack->topKind(), static_cast<std::uint32_t>(c.mode)) << "pushed in match units";
        }
    }
    // The set-up modes of the broadcast camera: 5 and 10 make it fixed.
    cm->setMode(0);
    cm->broadcast.style = 0;
    cm->setMode(5);
    EXPECT_EQ(cm->broadcast.style, 2);
    EXPECT_EQ(cm->broadcast.changed, 1);
    cm->broadcast.style = 0;
    cm->setMode(2);
    EXPECT_EQ(cm->broadcast.style, 0) << "mode 2 leaves the style";

    cm->setMode(0);
    cm.reset();
    EXPECT_EQ(gameCameraManager::get(), nullptr);
    EXPECT_EQ(stack->size(), base);
}

TEST(GameCameraManager, TheViewLetsGoOfTheCamerasThatDieWithTheManager)
{
    DisplaySize display(640, 480);
    gameCameraView* v = gameCameraView::current;
    cameraLookAt outsider;
    // How the manager ends: with its director camera still on the stack,
    // with the event camera bound and popped before, or with a camera not
    // its own bound, which it must leave alone.
    struct Case {
        const char* what;
        std::int32_t mode;  // left set when the manager is torn down
        int bind;           // 0 none (the director binds itself), 1 event, 2 outsider
        bool keeps;
    } cases[] = {
        {"director on the stack", 11, 0, false},
        {"event camera popped", 0, 1, false},
        {"another camera", 2, 2, true},
    };
    for (const Case& c : cases) {
        auto cm = std::make_unique<gameCameraManager>();
        cm->setMode(11);
        ASSERT_EQ(v->drawCamera, &cm->director) << c.what << ": the director binds itself";
        if (c.bind == 1)
            v->bindCamera(&cm->event, 5);
        else if (c.bind == 2)
            v->bindCamera(&outsider, 5);
        cm->setMode(c.mode);
        cm.reset();
        if (c.keeps)
            EXPECT_EQ(v->drawCamera, &outsider) << c.what;
        else
            EXPECT_EQ(v->drawCamera, nullptr) << c.what;
    }
    v->bindCamera(nullptr, 0);
}

// Ended while a scene's camera lies above its own (the full-time scene
// plays on behind the result screen), the manager takes its own camera off
// the stack and leaves the scene's: popping the top would leave the
// manager's camera there, drawn through after the manager is freed.
TEST(GameCameraManager, EndingUnderASceneCameraTakesOnlyItsOwnOffTheStack)
{
    cameraStack* stack = cameraStackGet();
    const std::size_t base = stack->size();
    cameraLookAt scene;
    auto cm = std::make_unique<gameCameraManager>();
    cm->setMode(2);
    stack->push(99, &scene);
    EXPECT_TRUE(cm->canEnd());
    EXPECT_FALSE(stack->holds(&cm->broadcast));
    EXPECT_EQ(stack->top(), &scene);
    cm.reset();
    EXPECT_EQ(stack->size(), base + 1);
    EXPECT_EQ(stack->top(), &scene);
    stack->remove(&scene);
    EXPECT_EQ(stack->size(), base);
}

TEST(GameCameraManager, TheCameraDataIsLetGoOnceHoweverTheManagerEnds)
{
    // The manager's set-up (sent twice, as a retried start would), then its
    // end or none, with or without a second holder of the same data.
    struct Case {
        const char* what;
        bool ends, otherHolder;
    } cases[] = {
        {"deleted without ending", false, false},
        {"ended, then deleted", true, false},
        {"deleted without ending beside another holder", false, true},
        {"ended beside another holder", true, true},
    };
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    for (const Case& c : cases) {
        ASSERT_EQ(poolFindRaw(kGameCameraRawPack), nullptr) << c.what;
        if (c.otherHolder)
            poolAcquireRaw(kGameCameraRawPack);
        auto cm = std::make_unique<gameCameraManager>();
        cm->handleMessage(&setUp);
        cm->handleMessage(&setUp);
        ASSERT_TRUE(klvtest::eventually([] { return poolAllLoadedRaw(); })) << c.what;
        if (c.ends) {
            EXPECT_TRUE(cm->canEnd()) << c.what;
        }
        cm.reset();
        const sysPoolEntry* e = poolFindRaw(kGameCameraRawPack);
        if (c.otherHolder) {
            ASSERT_NE(e, nullptr) << c.what << ": the other holder keeps its data";
            EXPECT_EQ(e->refCount, 1) << c.what;
            EXPECT_TRUE(poolReleaseByKeyRaw(kGameCameraRawPack));
        }
        EXPECT_EQ(poolFindRaw(kGameCameraRawPack), nullptr) << c.what;
    }
}

TEST(GameCameraManager, LinkWordsAndRepeatedModes)
{
    cameraStack* stack = cameraStackGet();
    const std::size_t base = stack->size();
    auto cm = std::make_unique<gameCameraManager>();

    // Mode 21 leaves the director's link word alone; mode 22 clears it.
    cm->director.notify(0, 77);
    cm->setMode(21);
    EXPECT_EQ(cm->director.frameResult(0), 77);
    cm->setMode(22);
    EXPECT_EQ(cm->director.frameResult(0), 0);
    // Only flag 0 carries the word.
    cm->event.notify(1, 5);
    EXPECT_EQ(cm->event.frameResult(0), 0);
    cm->event.notify(0, 5);
    EXPECT_EQ(cm->event.frameResult(0), 5);
    EXPECT_EQ(cm->event.frameResult(1), 0);
    // Event modes clear the event link word.
    cm->setMode(8);
    EXPECT_EQ(cm->event.link, 0);

    // Mode 7 and then 0: the event camera in sub-mode 3, then nothing.
    cm->setMode(7);
    EXPECT_EQ(stack->top(), &cm->event);
    EXPECT_EQ(cm->event.done, 1) << "sub-mode 3 runs while done is 1";
    cm->event.done = 3;
    cm->changeMode(7);
    EXPECT_EQ(cm->event.done, 3) << "changeMode with the current mode does nothing";
    cm->setMode(7);
    EXPECT_EQ(cm->event.done, 1) << "setMode with it pops and pushes again";
    EXPECT_EQ(stack->size(), base + 1);
    cm->setMode(0);
    EXPECT_EQ(stack->size(), base);

    // Mode 3 starts from the broadcast camera's view.
    cm->broadcast.position = {1000.0f, -5800.0f, 11000.0f};
    cm->setMode(3);
    EXPECT_EQ(cm->event.subMode, 0);
    EXPECT_EQ(cm->broadcast.style, 2);
    EXPECT_FLOAT_EQ(cm->event.position.x, cm->broadcast.position.x);
    EXPECT_FLOAT_EQ(cm->event.position.z, cm->broadcast.position.z);
    EXPECT_FLOAT_EQ(cm->event.fov, cm->broadcast.fov);

    // Freezing stops the broadcast camera and the event views' placement.
    cm->freeze();
    EXPECT_EQ(cm->broadcast.live, 0);
    EXPECT_EQ(cm->event.placeNow, 0);
    cm->unfreeze();
    EXPECT_EQ(cm->broadcast.live, 1);
    EXPECT_EQ(cm->event.placeNow, 1);

    // A manager torn down with a camera pushed takes it off the stack.
    cm->setMode(2);
    cm.reset();
    EXPECT_EQ(stack->size(), base);
}

TEST(GameCameraManager, MessagesStepAndApplyOptions)
{
    DisplaySize display(640, 480);
    cameraStack* stack = cameraStackGet();
    auto cm = std::make_unique<gameCameraManager>();
    cm->setMode(2);
    const int before = stack->updatesThisFrame;
    sysActorMessage step;
    step.code = gameMsg::kCameraStep;
    EXPECT_TRUE(cm->handleMessage(&step));
    EXPECT_EQ(stack->updatesThisFrame, before + 1) << "the step ends with the view update";

    // An options message in mode 2 moves the camera in the same frame...
    std::uint8_t options[3] = {0, 8, 20};
    sysActorMessage refresh;
    refresh.code = gameMsg::kRefresh;
    refresh.param = reinterpret_cast<std::uintptr_t>(options);
    EXPECT_TRUE(cm->handleMessage(&refresh));
    EXPECT_EQ(cm->broadcast.mode, 0);
    EXPECT_EQ(cm->broadcast.zoomStep, 9u) << "zoom steps stop at 9";
    EXPECT_EQ(cm->broadcast.changed, 0) << "updated at once";
    EXPECT_FLOAT_EQ(cm->broadcast.position.y, -2432.0f) << "mode 0's eye height";
    // ... in mode 11 it only stores them.
    cm->setMode(11);
    options[0] = 3;
    EXPECT_TRUE(cm->handleMessage(&refresh));
    EXPECT_EQ(cm->broadcast.mode, 3);
    EXPECT_EQ(cm->broadcast.changed, 1) << "not updated";
    // A refresh that carries no options keeps them.
    refresh.param = 0;
    cm->handleMessage(&refresh);
    EXPECT_EQ(cm->broadcast.mode, 3);

    // Other codes are answered true and change nothing.
    sysActorMessage other;
    other.code = gameMsg::kStepDone;
    EXPECT_TRUE(cm->handleMessage(&other));
    EXPECT_EQ(cm->getMode(), 11);

    // The camera setters.
    cm->setBroadcastStyle(1);
    EXPECT_EQ(cm->broadcast.style, 1);
    cm->broadcast.changed = 0;
    cm->setBroadcastStyle(2);
    EXPECT_EQ(cm->broadcast.changed, 1);
    cm->setHoldFrames(6);
    cm->setFollowLag(33.0f);
    EXPECT_EQ(cm->broadcast.holdFrames, 6);
    EXPECT_FLOAT_EQ(cm->broadcast.followLag, 33.0f);
    cm->event.done = 1;
    EXPECT_TRUE(cm->isEventDone());
    cm->event.done = 3;
    EXPECT_FALSE(cm->isEventDone());
    cm->setMode(0);
}

// ------------------------------------------------------------ the match and its camera

TEST(GameCameraMatch, MatchBuildsItsCameraAndSteps)
{
    EXPECT_FALSE(gameCameraCanStep(nullptr));
    EXPECT_EQ(gameCameraManager::create(nullptr), nullptr);
    cameraStack* stack = cameraStackGet();
    const std::size_t base = stack->size();
    {
        CameraMatch cm;
        ASSERT_TRUE(cm.start());
        game::Manager* m = cm.m;
        EXPECT_EQ(gameCameraManager::get(), m->camera);
        EXPECT_EQ(m->camera->owner, m) << "a child of the match manager";
        EXPECT_TRUE(gameCameraCanStep(m));
        EXPECT_TRUE(m->canStep());
        // The retry recorders hold the mode and the two cameras' records.
        ASSERT_NE(m->retryLink, nullptr);
        for (gameRetryRecorder* r : m->retryLink->recorders) {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->slots[kGameCameraRetryManager], &m->camera->record);
            EXPECT_EQ(r->slots[kGameCameraRetryBroadcast], &m->camera->broadcast);
            EXPECT_EQ(r->slots[kGameCameraRetryEvent], &m->camera->event);
        }
        // The open-play request puts the broadcast camera on top once.
        gameCameraEnsureMode(m, 2);
        EXPECT_EQ(m->camera->getMode(), 2);
        EXPECT_EQ(stack->top(), &m->camera->broadcast);
        gameCameraEnsureMode(m, 2);
        EXPECT_EQ(stack->size(), base + 1);
        // A forwarded step moves the camera after the ball.
        cm.ball(4000.0f, -28.0f, 1000.0f);
        m->camera->broadcast.changed = 1;
        sysActorMessage step;
        step.code = gameMsg::kCameraStep;
        step.force = 1;
        gameCameraForward(m, &step);
        EXPECT_GT(m->camera->broadcast.getTarget().x, 3000.0f);
        // A second create attaches the one manager again.
        EXPECT_EQ(gameCameraManager::create(m), m->camera);
        cm.match.end();
    }
    EXPECT_EQ(gameCameraManager::get(), nullptr);
    EXPECT_EQ(stack->size(), base) << "the ended match left no camera on the stack";
}

// ------------------------------------------------------------ broadcast camera

TEST(GameCameraBroadcast, FixedSideCameraFollowsTheBall)
{
    DisplaySize display(640, 480);
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    gameCameraBroadcast& b = cm.m->camera->broadcast;
    cm.m->camera->setMode(2);
    // Mode 2: lead 656, eye height -5800, aim height -100, eye offset
    // 11183, aim z in [-5888, 6656], |aim x| <= 12544, zoom 1.03125.
    struct Case {
        const char* what;
        float bx, bz;
        int dir;
        float ax, az;  // aim after lead and clamps
    } cases[] = {
        {"centre spot", 0, 0, 1, 656, 0},
        {"attacking the other way", 0, 0, -1, -656, 0},
        {"near the far goal", 13000, 0, 1, 12544, 0},
        {"near the own goal", -13400, 0, -1, -12544, 0},
        {"far touch line", -3000, 8000, 1, -2344, 6656},
        {"near touch line", 2000, -7000, 1, 2656, -5888},
    };
    for (const Case& c : cases) {
        cm.attack(c.dir);
        cm.ball(c.bx, -28.0f, c.bz);
        b.style = 2;
        b.changed = 1;
        b.update();
        expectNear(b.getTarget(), c.ax, -100.0f, c.az, c.what);
        expectNear(b.position, c.ax / 1.03125f, -5800.0f, c.az + 11183.0f, c.what);
        EXPECT_EQ(b.changed, 0) << c.what;
    }
    // Each zoom step adds 1/16 to the zoom.
    cm.attack(1);
    cm.ball(0, -28.0f, 0);
    b.setZoomStep(4);
    b.update();
    EXPECT_NEAR(b.position.x, 656.0f / (1.03125f + 0.25f), 0.01f);
    cm.m->camera->setMode(0);
}

TEST(GameCameraBroadcast, FollowStyleTruncatesAndEases)
{
    DisplaySize display(640, 480);
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    cm.attack(1);
    gameCameraBroadcast& b = cm.m->camera->broadcast;
    cm.m->camera->setMode(2);
    b.style = 0;
    // A changed camera jumps; aim and eye lie on multiples of 8.
    cm.ball(1001.0f, -28.0f, 333.0f);
    b.changed = 1;
    b.update();
    expectNear(b.getTarget(), 1656.0f, -100.0f, 328.0f, "jump");
    expectNear(b.position, 1600.0f, -5800.0f, 11512.0f, "jump");
    // Unchanged, it eases by 1 / (lag + 1) with the lag falling from 20.
    const zqVec3 eye0 = b.position;
    const zqVec3 aim0 = b.getTarget();
    cm.ball(5001.0f, -28.0f, 333.0f);
    b.followLag = 20.0f;
    b.update();
    EXPECT_FLOAT_EQ(b.followLag, 19.0f);
    const float k = 1.0f / 20.0f;
    // Want: aim x trunc8(5657) = 5656, eye x trunc8(5657 / 1.03125) = 5480.
    expectNear(b.getTarget(), aim0.x + (5656.0f - aim0.x) * k, -100.0f, 328.0f, "eased aim", 0.1f);
    expectNear(b.position, eye0.x + (5480.0f - eye0.x) * k, -5800.0f, 11512.0f, "eased eye", 0.1f);
    // The lag stops at 14.
    for (int i = 0; i < 20; ++i)
        b.update();
    EXPECT_FLOAT_EQ(b.followLag, 14.0f);
    // In a stoppage only the heights ease.
    gameSetPhase(cm.m, 3);
    const zqVec3 eye1 = b.position;
    cm.ball(-8000.0f, -28.0f, -3000.0f);
    b.update();
    EXPECT_NEAR(b.position.x, eye1.x, 0.01f);
    EXPECT_NEAR(b.position.z, eye1.z, 0.01f);
    cm.m->camera->setMode(0);
}

TEST(GameCameraBroadcast, ScreenAllowanceAtWideDisplay)
{
    DisplaySize display(1280, 720);
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    cm.attack(1);
    gameCameraBroadcast& b = cm.m->camera->broadcast;
    cm.m->camera->setMode(2);
    b.setMode(0);
    b.style = 2;
    // Mode 0: |x| <= 13056 - 640, z in [-4608 + 240, 7168 - 240].
    struct Case {
        float bx, bz, ax, az;
    } cases[] = {{20000, 20000, 12416, 6928}, {-20000, -20000, -12416, -4368}, {100, 100, 356, 100}};
    for (const Case& c : cases) {
        cm.ball(c.bx, -28.0f, c.bz);
        b.changed = 1;
        b.update();
        expectNear(b.getTarget(), c.ax, -142.0f, c.az, "mode 0 at 1280 x 720");
    }
    cm.m->camera->setMode(0);
}

TEST(GameCameraBroadcast, FocusWithoutPointFallsBackToFollow)
{
    DisplaySize display(640, 480);
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    cm.attack(1);
    gameCameraBroadcast& b = cm.m->camera->broadcast;
    cm.m->camera->setMode(2);
    cm.ball(2000.0f, -28.0f, 0.0f);
    b.style = 1;
    b.changed = 1;
    b.update();
    EXPECT_EQ(b.style, 0) << "no focus point: back to following";
    expectNear(b.getTarget(), 2656.0f, -100.0f, 0.0f, "placed by the follow style this frame");
    // With a focus point the aim sits between ball and point.
    cm.m->state.kickTarget[0] = 4000;
    cm.m->state.kickTarget[1] = 2000;
    b.style = 1;
    b.changed = 1;
    b.update();
    EXPECT_EQ(b.style, 1);
    // 0.8 (2000 + 656) + 0.2 x 4000 = 2924.8 -> 2920; the height no lower
    // than the row's (-100 -> -96 on the grid of 8); z (0 + 2000) / 2.
    expectNear(b.getTarget(), 2920.0f, -96.0f, 1000.0f, "focus");
    cm.m->camera->setMode(0);
}

TEST(GameCameraBroadcast, BehindPlayerNeedsExactlyOneHeldPlayer)
{
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    ASSERT_NE(cm.m->cursors, nullptr);
    gameCameraBroadcast& b = cm.m->camera->broadcast;
    cm.m->camera->setMode(2);
    b.setMode(12);
    EXPECT_FLOAT_EQ(b.fov, 0.7609635f);
    EXPECT_EQ(b.isEndCamera(), 2);
    b.update();
    EXPECT_EQ(b.mode, 2) << "no cursor holds a player";
    b.setMode(12);
    cm.m->cursors->cursor[0].held = 3;
    cm.m->cursors->cursor[1].held = 14;
    b.update();
    EXPECT_EQ(b.mode, 2) << "two cursors hold players";
    EXPECT_EQ(b.isEndCamera(), 0);
    b.setMode(10);
    EXPECT_EQ(b.isEndCamera(), 1);
    cm.m->camera->setMode(0);
}

TEST(GameCameraBroadcast, AngleEase)
{
    // d / (c - 0.9 e c): a small step eases slowly, a half turn fast.
    EXPECT_NEAR(gameCameraAngleEase(0.0f, 0.0f, 80.0f), 0.0f, 1e-6f);
    const float d = 0.5f;
    const float e = 1.0f - d / 3.14159265f;
    EXPECT_NEAR(gameCameraAngleEase(0.0f, d, 80.0f), d / (80.0f - 0.9f * e * 80.0f), 1e-5f);
    // The difference is wrapped: from 3 to -3 is a step of 2 pi - 6.
    const float w = 2.0f * 3.14159265f - 6.0f;
    const float ew = 1.0f - w / 3.14159265f;
    EXPECT_NEAR(gameCameraAngleEase(3.0f, -3.0f, 70.0f), 3.0f + w / (70.0f - 0.9f * ew * 70.0f), 1e-4f);
    EXPECT_NEAR(gameCameraYawBetween({0, 0, 0}, {0, 0, 100}), 0.0f, 1e-6f);
    EXPECT_NEAR(gameCameraYawBetween({0, 0, 0}, {100, 0, 0}), 1.5707963f, 1e-5f);
}

// ------------------------------------------------------------ event camera

TEST(GameCameraEvent, ZoomOutEndsAfterItsFramesOrNearTheBase)
{
    gameCameraEvent ev;
    ev.subMode = 2;
    ev.activate();
    ev.fov = 0.5f;
    ev.update();
    const float base = 480.0f / (2.0f * std::tan(0.25f));
    EXPECT_NEAR(ev.zoomBase, base, 0.01f);
    EXPECT_NEAR(ev.zoomNow, 1.5f * base, 0.01f);
    EXPECT_EQ(ev.step, 1);
    EXPECT_EQ(ev.done, 0);
    int frames = 0;
    while (ev.done == 0 && frames < 1000) {
        ev.update();
        ++frames;
    }
    EXPECT_EQ(ev.step, 255);
    EXPECT_LE(frames, 180) << "at most 180 frames at 60 a second";
    EXPECT_NEAR(ev.fov, 0.5f, 1e-4f) << "back at the base view";

    // Already within 20 of the base: ends by one-unit steps at once.
    ev.activate();
    ev.update();
    ev.zoomNow = ev.zoomBase + 0.5f;
    ev.update();
    EXPECT_EQ(ev.done, 1);
    EXPECT_EQ(ev.zoomFrames, 1);
}

TEST(GameCameraEvent, HighViewClampsTheSpot)
{
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    gameCameraManager* cam = cm.m->camera;
    cam->setMode(2);
    struct Case {
        float sx, sz, cx, cz;
    } cases[] = {{13465, 8729, 11545, 6809}, {-13000, -9000, -11545, -6809}, {500, -300, 500, -300}};
    for (const Case& c : cases) {
        cm.m->state.stoppageSpot[0] = c.sx;
        cm.m->state.stoppageSpot[2] = c.sz;
        cam->setMode(25);
        EXPECT_EQ(cam->event.subMode, 6);
        cam->event.update();
        // Yaw 0x4000 with the side camera: the eye 10240 back along -z
        // (the angle 0x8000 at 3.1415 / 32768 a unit), 6144 up.
        const float a = 3.1415f;
        expectNear(cam->event.position, c.cx - std::sin(a) * 10240.0f, -6144.0f, c.cz - std::cos(a) * 10240.0f,
                   "high view eye", 0.5f);
        expectNear(cam->event.getTarget(), c.cx, 0.0f, c.cz, "looks at the spot", 0.5f);
        EXPECT_NEAR(cam->event.fov, 2.0f * std::atan(0.16783217f), 1e-5f);
    }
    cam->setMode(0);
}

TEST(GameCameraEvent, ClampEyeAlongTheLineToTheNearerWall)
{
    struct Case {
        const char* what;
        zqVec3 eye, aim, want;
    } cases[] = {
        {"inside stays", {1000, -500, 2000}, {0, 0, 0}, {1000, -500, 2000}},
        {"beyond the end wall", {20000, -1000, 0}, {10000, 0, 0}, {15257, -525.7f, 0}},
        {"beyond the side wall", {0, -2000, 20000}, {0, 0, 0}, {0, -1052.1f, 10521}},
        {"corner: the nearer wall", {20000, 0, 20000}, {0, 0, 0}, {10521, 0, 10521}},
    };
    for (const Case& c : cases) {
        zqVec3 e = c.eye;
        gameCameraEventClampEye(&e, c.aim);
        expectNear(e, c.want.x, c.want.y, c.want.z, c.what, 0.5f);
    }
}

TEST(GameCameraBroadcast, StandAndEndCamerasPlaceFromTheirRows)
{
    DisplaySize display(640, 480);
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    cm.attack(1);
    gameCameraBroadcast& b = cm.m->camera->broadcast;
    cm.m->camera->setMode(2);

    // Stand camera, zone 0: the eye on the stand, the aim at the row's
    // height, x within 10520 and z within [-6144, 8192].
    b.setMode(6);
    b.style = 2;
    cm.ball(12000.0f, -28.0f, -7000.0f);
    b.update();
    expectNear(b.position, 0.0f, -4584.0f, 15640.0f, "stand eye");
    expectNear(b.getTarget(), 10520.0f, -196.0f, -6144.0f, "stand aim", 0.1f);
    EXPECT_FLOAT_EQ(b.fov, 0.24364796f);

    // End camera 10: the eye 10017 behind the aim along x, no zoom, the
    // ball key whatever the follow key says.
    b.setMode(10);
    b.setFollowKey(3);
    b.style = 2;
    cm.ball(12000.0f, -28.0f, 3000.0f);
    b.update();
    expectNear(b.getTarget(), 9954.0f, -100.0f, 3000.0f, "end aim");
    expectNear(b.position, 9954.0f - 10017.0f, -2642.0f, 3000.0f, "end eye");
    cm.m->camera->setMode(0);
}

TEST(GameCameraBroadcast, StandZonesByAimAndPossession)
{
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    gameCameraBroadcast& b = cm.m->camera->broadcast;
    const std::uint8_t holder = gameMakeActorId(0, 3);
    ASSERT_NE(gameGetPlayerById(&holder), nullptr);
    struct Case {
        const char* what;
        std::int32_t zone;
        float x, z;
        std::int32_t held;  // frames on the ball; -1 nobody holds it
        std::int32_t want;
    } cases[] = {
        {"deep near side, long hold", 0, 0, -5000, 200, 4},
        {"deep near side, short hold", 0, 0, -5000, 80, 0},
        {"far left corner", 0, -10000, 5000, 80, 1},
        {"far right corner", 0, 10000, 5000, 80, 2},
        {"far centre", 0, 1000, 5000, 80, 3},
        {"far side between the zones", 0, 5000, 5000, 200, 0},
        {"far centre, held too briefly", 0, 1000, 5000, 50, 0},
        {"far centre, nobody holds it", 0, 1000, 5000, -1, 0},
        {"zone 1 stays", 1, -10000, 5000, -1, 1},
        {"zone 1 left toward the middle", 1, -9000, 5000, -1, 0},
        {"zone 2 left toward the near side", 2, 10000, 4000, -1, 0},
        {"zone 3 left sideways", 3, 4000, 6000, -1, 0},
        {"zone 4 stays deep", 4, 0, -5000, -1, 4},
        {"zone 4 left", 4, 0, -4000, -1, 0},
    };
    for (const Case& c : cases) {
        cm.m->state.ballHolderId = c.held < 0 ? 0xFF : holder;
        cm.m->state.gameToucherFrames[0] = c.held < 0 ? 0 : c.held;
        b.followKey = 8;
        b.zone = c.zone;
        b.zoneFrames = 500;
        b.selectZone({c.x, 0.0f, c.z});
        EXPECT_EQ(b.zone, c.want) << c.what;
        EXPECT_EQ(b.zoneFrames, c.want != c.zone ? 0 : 500) << c.what << ": a change restarts the count";
    }
}

TEST(GameCameraEvent, SideViewBehindTheTaker)
{
    CameraMatch cm;
    ASSERT_TRUE(cm.start());
    gameCameraManager* cam = cm.m->camera;
    const std::uint8_t taker = gameMakeActorId(1, 5);
    game::Player* p = gameGetPlayerById(&taker);
    ASSERT_NE(p, nullptr);
    cm.m->state.status.setByte(game::MatchStatus::kRestartTakers, taker);
    cm.ball(-6000.0f, -28.0f, 2000.0f);
    struct Case {
        std::uint16_t facing;
    } cases[] = {{0}, {0x4000}, {0xA000}};
    for (const Case& c : cases) {
        p->st.facing = c.facing;
        cam->setMode(8);
        EXPECT_EQ(cam->event.subMode, 4);
        cam->event.update();
        const float a = static_cast<float>(static_cast<std::uint16_t>(c.facing + 0x4000)) * 3.1415f / 32768.0f;
        expectNear(cam->event.position, -6000.0f - std::sin(a) * 2572.0f, -644.0f, 2000.0f - std::cos(a) * 2572.0f,
                   "2572 back along the taker's direction", 0.5f);
        expectNear(cam->event.getTarget(), -6000.0f, -250.88f, 2000.0f, "the ball, low", 0.5f);
        EXPECT_NEAR(cam->event.fov, 2.0f * std::atan(480.0f / 2255.0f), 1e-5f);
    }
    // Frozen, the view stays where it was.
    const zqVec3 was = cam->event.position;
    cam->freeze();
    cm.ball(3000.0f, -28.0f, -2000.0f);
    cam->event.update();
    expectNear(cam->event.position, was.x, was.y, was.z, "frozen");
    cam->unfreeze();
    cam->setMode(0);
}

// ------------------------------------------------------------ retry records

TEST(GameCameraRecords, SaveLoadAndPackedForms)
{
    cameraStack* stack = cameraStackGet();
    auto cm = std::make_unique<gameCameraManager>();
    gameCameraBroadcast& b = cm->broadcast;
    b.nearDistance = 0.5f;
    b.setFov(0.4f);
    b.position = {100.0f, -5800.0f, 11000.0f};
    b.lookAt({300.0f, -100.0f, 20.0f});
    b.mode = 8;
    b.zoomStep = 3;
    b.changed = 1;
    b.lead = -656.0f;
    b.lastHolder = 14;
    b.lastPoint = {1.0f, 2.0f, 3.0f};
    std::uint8_t image[gameCameraBroadcast::kRecordSize];
    b.save(image);
    EXPECT_EQ(gameLe32(image + 32), 8u);
    EXPECT_EQ(image[44], 1);
    EXPECT_EQ(image[80], 14);

    gameCameraBroadcast copy;
    copy.load(sizeof image, image);
    expectNear(copy.position, 100.0f, -5800.0f, 11000.0f, "eye");
    expectNear(copy.getTarget(), 300.0f, -100.0f, 20.0f, "aim point", 0.1f);
    EXPECT_FLOAT_EQ(copy.fov, 0.4f);
    EXPECT_FLOAT_EQ(copy.nearDistance, 0.5f);
    EXPECT_EQ(copy.mode, 8);
    EXPECT_EQ(copy.zoomStep, 3u);
    EXPECT_FLOAT_EQ(copy.lead, -656.0f);
    EXPECT_EQ(copy.lastHolder, 14);
    EXPECT_FLOAT_EQ(copy.lastPoint.z, 3.0f);

    // A short image keeps the tail; a tiny near value is raised to 0.001.
    gameCameraBroadcast shortLoad;
    shortLoad.mode = 11;
    gamePutLeFloat(image, 0.0f);
    shortLoad.load(32, image);
    EXPECT_EQ(shortLoad.mode, 11) << "beyond the image";
    EXPECT_FLOAT_EQ(shortLoad.nearDistance, 0.001f);

    // Packed: 4-byte cells reversed, the two single bytes in cells of
    // their own; unpacking gives the image back.
    b.save(image);
    std::uint8_t packed[gameCameraBroadcast::kRecordSize];
    std::uint8_t back[gameCameraBroadcast::kRecordSize];
    b.packBigEndian(packed, image);
    EXPECT_EQ(gameBe32(packed + 32), 8u);
    EXPECT_EQ(packed[44], 1);
    EXPECT_EQ(packed[45], 0);
    EXPECT_EQ(packed[80], 14);
    b.unpackBigEndian(back, packed);
    EXPECT_EQ(std::memcmp(back, image, sizeof image), 0);

    // The event camera's record.
    cm->event.subMode = 6;
    cm->event.done = 3;
    cm->event.link = 9;
    cm->event.zoomNow = 1234.5f;
    std::uint8_t ev[gameCameraEvent::kRecordSize];
    cm->event.save(ev);
    gameCameraEvent evCopy;
    evCopy.load(sizeof ev, ev);
    EXPECT_EQ(evCopy.subMode, 6);
    EXPECT_EQ(evCopy.done, 3);
    EXPECT_EQ(evCopy.link, 9);
    EXPECT_FLOAT_EQ(evCopy.zoomNow, 1234.5f);

    // The manager's record: loading mode 7 pops the current camera and
    // pushes the event camera.
    cm->setMode(2);
    const std::size_t depth = stack->size();
    std::uint8_t modeImage[4];
    gamePutLe32(modeImage, 7);
    cm->record.load(4, modeImage);
    EXPECT_EQ(cm->getMode(), 7);
    EXPECT_EQ(stack->top(), &cm->event);
    EXPECT_EQ(stack->size(), depth);
    std::uint8_t saved[4], packedMode[4];
    cm->record.save(saved);
    cm->record.packBigEndian(packedMode, saved);
    EXPECT_EQ(gameBe32(packedMode), 7u);
    cm->setMode(0);
}

// A put-back must read back as it was taken: the cameras keep a direction
// and a distance, and the aim point rebuilt from them can miss the saved
// one by a bit, so a record saved again after a load has to give the very
// bytes it was loaded from while the camera has not moved, and a camera put
// back on the view it already has keeps its direction. Once it moves, it
// saves where it looks now.
TEST(GameCameraRecords, ALoadedCameraSavesTheImageItWasGivenUntilItMoves)
{
    struct View {
        zqVec3 eye, aim;
    };
    const View views[] = {
        {{5202.75f, 1191.0f, 2151.75f}, {-762.125f, 49.25f, -1421.0f}},
        {{-1488.0f, 2420.0625f, -2592.5f}, {2189.75f, 19.25f, 1862.5f}},
        {{5928.25f, 1361.4375f, 5871.5f}, {2062.5625f, 16.5f, -28.8125f}},
        {{8929.25f, 418.625f, 5956.0f}, {-155.125f, 86.5f, -508.5f}},
    };
    for (const View& v : views) {
        gameCameraDirectorCamera taken;
        taken.nearDistance = 0.5f;
        taken.setFov(0.4f);
        taken.position = v.eye;
        taken.lookAt(v.aim);
        taken.directorMode = 4;
        taken.programStep = 7;
        std::uint8_t image[gameCameraDirectorCamera::kRecordSize];
        taken.save(image);

        // Put back on itself (nothing moved since the capture): its own
        // direction and distance stay, to the bit.
        const zqVec3 dir = taken.direction;
        const float dist = taken.distance;
        taken.load(sizeof image, image);
        EXPECT_TRUE(taken.direction.x == dir.x && taken.direction.y == dir.y && taken.direction.z == dir.z &&
                    taken.distance == dist)
            << "eye " << v.eye.x << ": the put-back turned a camera that had not moved";

        gameCameraDirectorCamera back;
        back.load(sizeof image, image);
        std::uint8_t again[gameCameraDirectorCamera::kRecordSize];
        back.save(again);
        EXPECT_EQ(std::memcmp(again, image, sizeof image), 0)
            << "eye " << v.eye.x << " aim " << v.aim.x << ": the saved aim point moved by the load";

        // Moved after the load: the record follows the camera.
        back.lookAt({100.0f, 50.0f, -200.0f});
        back.save(again);
        EXPECT_NEAR(gameLeFloat(again + 20), 100.0f, 0.1f);
        EXPECT_NEAR(gameLeFloat(again + 24), 50.0f, 0.1f);
        EXPECT_NEAR(gameLeFloat(again + 28), -200.0f, 0.1f);
        back.position = {v.eye.x + 10.0f, v.eye.y, v.eye.z};
        back.lookAt(v.aim);
        back.save(again);
        EXPECT_NEAR(gameLeFloat(again + 8), v.eye.x + 10.0f, 0.01f);
        EXPECT_NEAR(gameLeFloat(again + 20), v.aim.x, 0.1f);
    }
}
