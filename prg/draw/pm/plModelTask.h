#pragma once
// The player-model task: one actor that the game creates at start-up for
// the player models. Its construction places the visibility pass (a
// display-scene object whose update runs the visibility step of every
// player-like model) in the current display scene; its destruction deletes
// that object. The player-model manager is created on first use and
// attached to it.
#include "prg/draw/scene/dsSceneObj.h"
#include "prg/system/task/sysActor.h"

class plVisibilityPass : public dsSceneObj {
public:
    plVisibilityPass() : dsSceneObj(dsRegisterInCurrentScene{}) {}
    void update() override;
};

class plModelTask : public sysActor {
public:
    plModelTask();
    ~plModelTask() override;
    // Creates plManager on first use and attaches it to this task.
    void ensureManager();

    plVisibilityPass* pass = nullptr;
};

// The game's player-model task, created on first call and attached to
// `owner` (null: left unattached); later calls answer it unchanged.
plModelTask* plModelTaskEnsure(sysActor* owner);
// The task when it exists, else null.
plModelTask* plModelTaskPeek();
