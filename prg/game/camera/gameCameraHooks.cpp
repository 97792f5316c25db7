// Where the match meets its camera: the manager's creation, the step gate,
// the mode requests and the messages handed on to the camera manager.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameControllerRecords.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/restart/gameRestartFlow.h"

zqNode* gameCameraStadiumTarget = nullptr;

void gameCameraPostStadiumMask(std::uint32_t firstMask, std::uint32_t secondMask)
{
    if (gameCameraStadiumTarget == nullptr)
        return;
    gameCameraStadiumMaskMsg msg;
    msg.key = 0;
    msg.mode = 0;
    msg.flagsA = firstMask;
    msg.flagsB = secondMask;
    sysActorPostMessage(&msg, gameCameraStadiumTarget);
}

void game::Manager::makeCamera(std::int32_t)
{
    camera = gameCameraManager::create(this);
    // The retry recorders keep the mode and the three cameras' records (the
    // registration is skipped without a retry link).
    if (camera != nullptr) {
        gameRetryRegister(&camera->record, kGameCameraRetryManager);
        gameRetryRegister(&camera->broadcast, kGameCameraRetryBroadcast);
        gameRetryRegister(&camera->event, kGameCameraRetryEvent);
        gameRetryRegister(&camera->director, kGameCameraRetryDirector);
    }
}

// The manager holds no frame back: a match with a camera always steps.
bool gameCameraCanStep(game::Manager* m) { return m != nullptr && m->camera != nullptr; }

void gameCameraEnsureMode(game::Manager* m, std::int32_t mode)
{
    if (m != nullptr && m->camera != nullptr)
        m->camera->changeMode(mode);
}

void gameCameraForward(game::Manager* m, sysActorMessage* message)
{
    if (m == nullptr || m->camera == nullptr || message == nullptr)
        return;
    sysActorPostMessage(message, m->camera);
}

// After a menu closes during a stoppage the restart's camera choice runs
// again: the menu may have handed the taker to another controller.
bool gameRestartCameraStep(game::Manager* m)
{
    if (m == nullptr || m->camera == nullptr)
        return false;
    const std::int32_t before = m->camera->getMode();
    gameSetRestartCamera(m);
    return m->camera->getMode() != before;
}

// The camera step of a throw-in, corner, free kick or penalty once its
// players stand placed and the restart's own set-up has run: the restart's
// one camera choice, made again on the settled taker and cursors. The
// restart actions name this step without giving it work of its own beyond
// that choice.
void gameRestartSetPieceCameraStep(game::Manager* m, std::uint8_t)
{
    if (m != nullptr)
        gameSetRestartCamera(m);
}

// A touch of the ball holds the broadcast camera's follow for 8 frames at
// 60 a second.
void gameCameraTouchNotice()
{
    if (gameCameraManager* c = gameCameraManager::get())
        c->setHoldFrames(static_cast<std::int32_t>(gameScaleFrames(8)));
}

// The controller records are one per local pad: a cursor steered from
// elsewhere (or by the computer) presses nothing here.
bool gameCameraInputPressed(std::int32_t cursor, std::int32_t input)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->cursors == nullptr || cursor < 0 || cursor >= 8 || input < 0 || input >= 32)
        return false;
    const std::uint8_t pad = m->cursors->cursor[cursor].controller;
    return pad < kGameControllerCount && ((gameControllerRecords[pad].pressed >> input) & 1u) != 0;
}
