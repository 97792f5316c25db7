/*
 * Runs the completions of database file requests and drops requests, with one process-wide lock
 * between the two. A completion tests the cancel flag and delivers inside the same lock, so an
 * owner cannot go away between test and delivery.
 */
#include "prg/datman/core/datmanRequest.h"

#include <cstdint>

#include "prg/system/file/sysFileControl.h"

std::mutex& datmanCompletionLock()
{
    static std::mutex lock;
    return lock;
}

void datmanRequest::reachOwner()
{
    std::lock_guard<std::mutex> guard(datmanCompletionLock());
    if (!cancelRequested.load())
        deliver();
}

bool datmanRequest::onLoaded()
{
    reachOwner();
    releaseBuffer();
    return true;
}

bool datmanRequest::onCancelled()
{
    // A failed marker still delivers; a cancelled one is stopped by the flag test in reachOwner().
    if (marker_)
        reachOwner();
    releaseBuffer();
    return true;
}

void datmanDropRequest(sysFileRequest* r)
{
    if (!r)
        return;
    std::uint8_t cancelled;
    {
        std::lock_guard<std::mutex> guard(datmanCompletionLock());
        cancelled = r->cancel();
    }
    if (cancelled == 2)
        sysFileDropRequest(r);  // deleted once the file threads let go
    else
        delete r;
}
