// What the match tells its camera: the follow lag and hold count that a
// shot, a save, a block and a restart's ball at rest leave the broadcast
// camera with, and how they slow its follow; the set-piece camera step of a
// placed restart; the stadium scene holding the director camera while it is
// on the stack.
#include <gtest/gtest.h>

#include <memory>

#include "prg_game/gameMatchFixture.h"
#include "prg_game/gameTestSupport.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "zq/zqCameraStack.h"
#include "zq/zqDisplayDevice.h"

namespace {

struct DisplaySize {
    zqDisplaySize2 saved = zqDisplayDeviceGet().backBuffer;
    DisplaySize(int w, int h)
    {
        zqDisplayDeviceGet().backBuffer.width = w;
        zqDisplayDeviceGet().backBuffer.height = h;
    }
    ~DisplaySize() { zqDisplayDeviceGet().backBuffer = saved; }
};

// A match in open play, the ball loose, nobody holding it, every player
// attacking toward +x.
struct OpenPlay {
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
            for (gameCursor& c : m->cursors->cursor) {
                c.held = 255;
                c.controller = 8;
            }
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (game::Player* p = m->getPlayerRef(slot))
                p->st.attackDir = 1;
        for (std::uint8_t kind = 0; kind < 2; ++kind)
            for (std::uint8_t i = 0; i < kGameSquadSize; ++i) {
                const std::uint8_t id = gameMakeActorId(kind, i);
                if (game::Player* p = gameGetPlayerById(&id))
                    p->st.attackDir = 1;
            }
        return m->camera != nullptr;
    }
    void ball(float x)
    {
        m->ball->pos[0] = x;
        m->ball->pos[1] = -28.0f;
        m->ball->pos[2] = 333.0f;
        m->ball->state = 0;
    }
};

}  // namespace

TEST(GameCameraReactions, EachReactionSetsTheBroadcastCamerasLagOrHold)
{
    // Without a manager nothing is told and nothing breaks.
    ASSERT_EQ(gameCameraManager::get(), nullptr);
    gameCameraShotReaction(200);
    gameCameraRequestEffect(6);
    gameCameraReadyWord(0x8000);
    gameCameraSaveReaction(16);
    gameCameraFollowLag(60.0f);

    auto cm = std::make_unique<gameCameraManager>();
    const gameCameraBroadcast& b = cm->broadcast;
    struct Case {
        const char* what;
        void (*tell)();
        float lag;
        std::int32_t hold;
    } cases[] = {
        {"a shot: slow follow, 200 frames held", [] { gameCameraShotReaction(200); }, 60.0f, 200},
        {"a block's effect: held only", [] { gameCameraRequestEffect(6); }, 20.0f, 6},
        {"a restart's ball at rest: held for the set-up", [] { gameCameraReadyWord(0x8000); }, 20.0f, 0x8000},
        {"a keeper takes the ball: both",
         [] {
             gameCameraFollowLag(60.0f);
             gameCameraSaveReaction(16);
         },
         60.0f, 16},
        {"a keeper parries: held only", [] { gameCameraSaveReaction(8); }, 20.0f, 8},
    };
    for (const Case& c : cases) {
        cm->broadcast.followLag = 20.0f;
        cm->broadcast.holdFrames = 0;
        c.tell();
        EXPECT_FLOAT_EQ(b.followLag, c.lag) << c.what;
        EXPECT_EQ(b.holdFrames, c.hold) << c.what;
    }
}

TEST(GameCameraReactions, AfterAShotTheCameraFollowsTheBallSlowly)
{
    DisplaySize display(640, 480);
    OpenPlay op;
    ASSERT_TRUE(op.start());
    gameCameraBroadcast& b = op.m->camera->broadcast;
    op.m->camera->setMode(2);
    b.style = 0;
    // Jump onto the ball at x 1001: aim x trunc8(1001 + lead 656) = 1656,
    // eye x trunc8(1657 / 1.03125) = 1600.
    op.ball(1001.0f);
    b.changed = 1;
    b.update();
    ASSERT_NEAR(b.getTarget().x, 1656.0f, 0.05f);
    ASSERT_NEAR(b.position.x, 1600.0f, 0.05f);

    // The ball flies to x 5001 (aim wanted 5656, eye 5480). After the shot
    // the lag is 60: one frame later 59, so the camera covers 1/60 of the
    // way (at the default lag 20 it would cover 1/20, to aim x 1856).
    gameCameraShotReaction(200);
    op.ball(5001.0f);
    b.update();
    EXPECT_FLOAT_EQ(b.followLag, 59.0f);
    EXPECT_EQ(b.holdFrames, 199) << "the hold counts down one a frame";
    EXPECT_NEAR(b.getTarget().x, 1656.0f + (5656.0f - 1656.0f) / 60.0f, 0.1f);  // 1722.67
    EXPECT_NEAR(b.position.x, 1600.0f + (5480.0f - 1600.0f) / 60.0f, 0.1f);     // 1664.67
    EXPECT_NEAR(b.position.y, -5800.0f, 0.05f);
    EXPECT_NEAR(b.position.z, 11512.0f, 0.05f);

    // While it holds, the lag does not fall below 18; once the hold has run
    // out it falls to 14.
    for (int i = 0; i < 100; ++i)
        b.update();
    EXPECT_FLOAT_EQ(b.followLag, 18.0f);
    EXPECT_EQ(b.holdFrames, 99);
    for (int i = 0; i < 99; ++i)
        b.update();
    EXPECT_EQ(b.holdFrames, 0);
    for (int i = 0; i < 10; ++i)
        b.update();
    EXPECT_FLOAT_EQ(b.followLag, 14.0f);
    op.m->camera->setMode(0);
}

namespace {

class SetPieceCamera : public gametest::StartedMatch {};

}  // namespace

TEST_F(SetPieceCamera, TheStepChoosesTheTakersView)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->camera, nullptr);
    ASSERT_NE(m->cursors, nullptr);
    for (gameCursor& c : m->cursors->cursor) {
        c.held = 255;
        c.controller = 8;
    }
    game::Player* taker = m->getPlayerRef(9);
    ASSERT_NE(taker, nullptr);
    gameSetRestartTaker(0, taker->st.playerId);
    m->phase = 7;
    cameraStack* stack = cameraStackGet();
    // A corner whose taker a pad holds: the event camera's corner view
    // (mode 8, sub-mode 4) replaces the broadcast view the placement left.
    m->camera->setMode(2);
    m->cursors->cursor[0].held = taker->st.slot;
    m->cursors->cursor[0].controller = 0;
    m->cursors->cursor[0].side = taker->st.side;
    ms->restartKind = 3;
    gameRestartSetPieceCameraStep(m, kRestartCorner);
    EXPECT_EQ(m->camera->getMode(), 8);
    EXPECT_EQ(stack->top(), &m->camera->event);
    EXPECT_EQ(m->camera->event.subMode, 4);
    // A penalty whose taker a pad holds and whose keeper nobody holds: the
    // director's penalty view from behind the taker (mode 20).
    m->camera->setMode(2);
    ms->restartKind = 4;
    gameRestartSetPieceCameraStep(m, kRestartPenalty);
    EXPECT_EQ(m->camera->getMode(), 20);
    EXPECT_EQ(stack->top(), &m->camera->director);
    EXPECT_EQ(m->camera->director.directorMode, 17);
    // A throw-in of the computer's: the broadcast view.
    m->cursors->cursor[0].held = 255;
    ms->restartKind = 2;
    gameRestartSetPieceCameraStep(m, kRestartThrowIn);
    EXPECT_EQ(m->camera->getMode(), 2);
    EXPECT_EQ(stack->top(), &m->camera->broadcast);
    m->camera->setMode(0);
}

TEST(GameCameraReactions, TheStadiumSceneHoldsTheDirectorCameraWhileItIsUp)
{
    const bool ownManager = dsSceneManagerGet() == nullptr;
    dsSceneManager* sm = dsSceneManagerCreate();
    ASSERT_NE(sm, nullptr);
    dsScene* scene = sm->find(1);
    const bool ownScene = scene == nullptr;
    if (ownScene)
        scene = sm->createScene(1, 1);
    ASSERT_NE(scene, nullptr);
    scene->cam = nullptr;

    auto cm = std::make_unique<gameCameraManager>();
    cm->setMode(13);  // the director camera, director mode 0
    EXPECT_EQ(scene->cam, &cm->director);
    cm->setMode(2);
    EXPECT_EQ(scene->cam, nullptr) << "let go as it comes off the stack";
    // Another camera the scene holds is not the director's to let go.
    scene->cam = &cm->broadcast;
    cm->setMode(13);
    cm->setMode(0);
    EXPECT_EQ(scene->cam, nullptr);
    scene->cam = &cm->event;
    cm->director.deactivate();
    EXPECT_EQ(scene->cam, &cm->event);
    // Torn down with the director camera up: the scene keeps nothing of it.
    cm->setMode(29);
    EXPECT_EQ(scene->cam, &cm->director);
    cm.reset();
    EXPECT_EQ(scene->cam, nullptr);

    if (ownScene)
        sm->destroyScene(1);
    if (ownManager)
        dsSceneManagerDestroy();
}
