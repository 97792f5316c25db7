#pragma once
// Operating-system stand-in: threads created suspended, their priority and
// processor mask.
//
// A thread is a waitable handle (see pfSync.h): a wait is satisfied once its
// procedure has returned. Closing the handle of a running thread lets it run
// on; closing the handle of a thread that was never resumed lets it end
// without calling its procedure.
#include <cstdint>

#include "platform/pfSync.h"

namespace pf {

using ThreadProc = std::uint32_t (*)(void* argument);

// Thread priority levels, with the numeric values the engine's priority
// mapping relies on.
enum class ThreadPriority : std::int32_t {
    Idle = -15,
    Lowest = -2,
    BelowNormal = -1,
    Normal = 0,
    AboveNormal = 1,
    Highest = 2,
    TimeCritical = 15,
};

// Creates a suspended thread that will call proc(argument) once resumed.
// `stackSize` 0 means the default; a smaller request than the default is
// raised to the default (the size is a minimum, never a limit). Answers null
// when no thread could be created. `threadId` receives the system's id.
Handle threadCreateSuspended(ThreadProc proc, void* argument, std::uint32_t stackSize,
                             std::uint32_t* threadId);

// Test hook: while set, thread creation on the calling thread fails (answers
// null), as when the system has no room for another thread.
void threadCreationFailsForTest(bool fails);

// Lowers the suspend count; the thread starts when it reaches 0. Answers the
// previous suspend count, or -1 when the handle is not a thread.
std::int32_t threadResume(Handle thread);

// Raises the suspend count of a thread that has not started yet, or suspends
// the calling thread itself until it is resumed; answers the previous suspend
// count. Another thread that is already running cannot be stopped from outside
// on this system: -1.
std::int32_t threadSuspend(Handle thread);

// Best effort: the level is recorded, then applied as a nice value of the
// thread; the system may refuse (raising needs privileges), which is not an
// error. Answers false only when the handle is not a thread.
bool threadSetPriority(Handle thread, ThreadPriority priority);
// The level last set through threadSetPriority (Normal at creation).
ThreadPriority threadGetPriority(Handle thread);

// Best effort: the mask is recorded, then applied to the processors that
// exist. Answers false only when the handle is not a thread.
bool threadSetAffinity(Handle thread, std::uint32_t mask);
// The mask last set through threadSetAffinity (0 when never set).
std::uint32_t threadGetAffinity(Handle thread);

}  // namespace pf
