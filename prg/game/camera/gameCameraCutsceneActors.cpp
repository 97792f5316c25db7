// The director's cut-scene camera actors, answered through the operations
// the cut-scene system registers (the match camera does not link it).
#include "prg/game/camera/gameCameraDirectorServices.h"

namespace {

const gameCameraCutsceneActorOps* gOps = nullptr;

}  // namespace

void gameCameraSetCutsceneActors(const gameCameraCutsceneActorOps* ops) { gOps = ops; }

void gameCameraCutsceneActorsStart()
{
    if (gOps != nullptr && gOps->start != nullptr)
        gOps->start();
}

void gameCameraCutsceneActorsStep()
{
    if (gOps != nullptr && gOps->step != nullptr)
        gOps->step();
}

void gameCameraCutsceneActorsRelease()
{
    if (gOps != nullptr && gOps->release != nullptr)
        gOps->release();
}
