/*
 * Keeps one heap-allocated record for the whole program, built on first access, and gives guarded
 * access to its handlers and notification pairs. The functions that touch the slots take the lock
 * and then call the getter, which takes it again, so the mutex has to be recursive. The getter's
 * pointer stays usable only until the record is freed; the next access after that builds a fresh,
 * zeroed one.
 */
#include "prg/observe/observe.h"

#include <mutex>
#include <new>

namespace {

// The observer is reached from the main thread, the display layer and the
// file system; one lock keeps its slots consistent.
std::recursive_mutex gLock;
observeRecord* gObserver = nullptr;

}  // namespace

observeRecord* observeGet()
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (!gObserver)
        gObserver = new (std::nothrow) observeRecord();
    return gObserver;
}

void observeReset()
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    observeRecord* o = observeGet();
    if (!o)
        return;
    for (auto& pair : o->pairs)
        pair[0] = pair[1] = nullptr;
    o->fatalHandler = nullptr;
    o->words[0] = o->words[1] = 0;
}

bool observeQuitRequested()
{
    observeRecord* o = observeGet();
    // The flag is atomic and is read without the lock; a record that could not be made counts as
    // no request.
    return o && o->quitRequest.load() != 0;
}

void observeSetFatalHandler(observeFatal handler)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (observeRecord* o = observeGet())
        o->fatalHandler = handler;
}

void observeCallFatal()
{
    observeFatal handler = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(gLock);
        if (observeRecord* o = observeGet())
            handler = o->fatalHandler;
    }
    // Called outside the lock: the handler normally ends the program.
    if (handler)
        handler(0);
}

bool observeAddPair(observeNotify first, observeNotify second, int* slot)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    observeRecord* o = observeGet();
    if (!o)
        return false;
    for (int i = 0; i < kObservePairCount; ++i) {
        // Both pointers must be null for a slot to count as free, so a pair with one null function
        // still occupies its slot.
        if (!o->pairs[i][0] && !o->pairs[i][1]) {
            o->pairs[i][0] = first;
            o->pairs[i][1] = second;
            if (slot)
                *slot = i;
            return true;
        }
    }
    return false;
}

bool observeRemovePair(observeNotify first, observeNotify second, int* slot)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    observeRecord* o = observeGet();
    if (!o)
        return false;
    for (int i = 0; i < kObservePairCount; ++i) {
        // The order matters: a slot holding (a, b) is not found by asking for (b, a).
        if (o->pairs[i][0] == first && o->pairs[i][1] == second) {
            o->pairs[i][0] = o->pairs[i][1] = nullptr;
            if (slot)
                *slot = i;
            return true;
        }
    }
    return false;
}

void observeFree()
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    delete gObserver;
    gObserver = nullptr;
}
