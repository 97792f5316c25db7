#include "prg/draw/pm/plModelTask.h"

#include "prg/draw/pm/plBase.h"
#include "prg/draw/pm/plManager.h"

void plVisibilityPass::update() { plBaseVisibilityPass(); }

plModelTask::plModelTask() : pass(new plVisibilityPass()) {}

plModelTask::~plModelTask()
{
    delete pass;
    pass = nullptr;
}

void plModelTask::ensureManager() { plManager::ensure(this); }
