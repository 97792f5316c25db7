// The recording backend's occlusion queries: no pixel is drawn, so an ended
// query answers the count the script holds at its end, after the scripted
// number of "not yet" reads.
#include <mutex>

#include "platform/pfGpuRecording.h"

namespace pf {

// Refusals are logged too, because the log line comes before the checks. The script can turn
// queries off, which gives the same kGpuNone as a missing device or an unknown kind.
GpuHandle GpuRecordingBackend::createQuery(std::uint32_t kind)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CreateQuery %u", kind);
    if (!device_ || kind != kGpuQueryOcclusion || !script.queriesAvailable)
        return kGpuNone;
    Resource r;
    r.object = Resource::Object::Query;
    r.pool = kGpuPoolDefault;
    return add(std::move(r));
}

std::uint32_t GpuRecordingBackend::issueQuery(GpuHandle query, std::uint32_t flags)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const bool begin = (flags & kGpuIssueBegin) != 0;
    log("IssueQuery %u %s", query, begin ? "begin" : "end");
    Resource* r = find(query);
    if (!device_ || !r || r->object != Resource::Object::Query)
        return kGpuErrInvalidCall;
    if (begin) {
        // Only one query can be open at a time. Beginning the open one again restarts it, and
        // beginning an ended one drops its result, since reads need state 2.
        if (activeQuery_ != kGpuNone && activeQuery_ != query)
            return kGpuErrInvalidCall;
        activeQuery_ = query;
        r->queryState = 1;
        return kGpuOk;
    }
    if (r->queryState != 1)
        return kGpuErrInvalidCall;
    activeQuery_ = kGpuNone;
    r->queryState = 2;
    // The count and the number of pending reads are copied here, so later script changes do not
    // alter a query that has ended.
    r->queryPixels = script.queryPixels;
    r->queryPending = script.queryPendingReads;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::getQueryData(GpuHandle query, std::uint32_t* result,
                                                std::uint32_t flags)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("GetQueryData %u %u", query, flags);
    Resource* r = find(query);
    if (!device_ || !r || r->object != Resource::Object::Query || r->queryState != 2)
        return kGpuErrInvalidCall;
    if (lostState_ != 0)
        return kGpuErrDeviceLost;
    // With queryPendingReads at 2, the first two reads answer kGpuFalse and the third gives the
    // count. A read on a lost device uses up none of them.
    if (r->queryPending > 0) {
        --r->queryPending;
        return kGpuFalse;
    }
    if (result)
        *result = r->queryPixels;
    return kGpuOk;
}

}  // namespace pf
