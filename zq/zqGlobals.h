#pragma once
// Process-wide locks that must exist before the program's entry: they are
// built by static initialisation (and on first use, should another static
// initialiser ask earlier) and live until the process ends.
#include "zq/zqSync.h"

// Shared by the unique-id table and other graphics registries.
zqCriticalSection& gpuLock();
// Taken around every single call into the archive kit's file system.
zqCriticalSection& zqCriFsLock();
// The sound driver's request queue.
zqCriticalSection& sdRequestLock();
// The sound output stream.
zqCriticalSection& sdStreamLock();
// The texture job lists.
zqCriticalSection& gpuTextureJobLock();
// The list of slotted task groups.
zqCriticalSection& zqTaskGroupSlotsLock();

// Binary semaphore (count 1, maximum 1) taken and given back around every
// sound request.
zqHandle* sdRequestSemaphore();
