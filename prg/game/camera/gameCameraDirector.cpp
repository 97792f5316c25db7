// The director camera as the manager sees it: its mode and its link word.
#include "prg/game/camera/gameCamera.h"

void gameCameraDirectorCamera::notify(std::int32_t flag, std::int32_t value)
{
    if (flag == 0)
        link = value;
}

std::int32_t gameCameraDirectorCamera::frameResult(std::int32_t flag) { return flag == 0 ? link : 0; }
