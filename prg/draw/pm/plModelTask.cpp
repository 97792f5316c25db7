/*
 * Keeps one player-model task: the first ensure call creates it, and its destructor clears the
 * pointer, so a later ensure builds a new one.
 */
#include "prg/draw/pm/plModelTask.h"

#include "prg/draw/pm/plBase.h"
#include "prg/draw/pm/plManager.h"

void plVisibilityPass::update() { plBaseVisibilityPass(); }

namespace {

plModelTask* g_task = nullptr;

}  // namespace

plModelTask::plModelTask() : pass(new plVisibilityPass()) {}

plModelTask::~plModelTask()
{
    if (g_task == this)
        g_task = nullptr;
    delete pass;
    pass = nullptr;
}

plModelTask* plModelTaskEnsure(sysActor* owner)
{
    // The owner counts only on the creating call; later calls ignore it.
    if (g_task == nullptr) {
        g_task = new plModelTask();
        if (owner != nullptr)
            sysActor::attachTo(owner, g_task);
    }
    return g_task;
}

plModelTask* plModelTaskPeek() { return g_task; }

void plModelTask::ensureManager() { plManager::ensure(this); }
