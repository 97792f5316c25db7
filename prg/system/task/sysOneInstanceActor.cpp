/*
 * Ties a global pointer to an actor's lifetime; a later actor overwrites an earlier one's entry.
 */
#include "prg/system/task/sysOneInstanceActor.h"

sysOneInstanceActor::sysOneInstanceActor(sysOneInstanceActor** global) : global_(global)
{
    if (global_ != nullptr)
        *global_ = this;
}

sysOneInstanceActor::~sysOneInstanceActor()
{
    if (global_ != nullptr && *global_ == this)
        *global_ = nullptr;
}
