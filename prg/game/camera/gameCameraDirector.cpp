// The director camera as the manager sees it: its link word and the match
// messages it hears.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameEvent.h"

void gameCameraDirectorCamera::notify(std::int32_t flag, std::int32_t value)
{
    if (flag == 0)
        link = value;
}

std::int32_t gameCameraDirectorCamera::frameResult(std::int32_t flag) { return flag == 0 ? link : 0; }

bool gameCameraDirectorCamera::onMessage(sysActorMessage* message)
{
    // The penalty kick's notification of kind 12 tells mode 15 to turn.
    if (message != nullptr && message->code == gameMsg::kNotify &&
        static_cast<const gameEventNotify*>(message)->kind == 12)
        cameraFlags |= 1u;
    return true;
}
