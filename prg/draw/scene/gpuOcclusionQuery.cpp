/*
 * Measures how many pixels pass between begin and end, using a device occlusion query. A query
 * moves from Idle to Counting, Ended and Read, and read yields a number only in the last two
 * states. Each query remembers the backend that made it and refuses to work with another. The pair
 * holds two queries and ties them to device resets, releasing them before and creating them again
 * after.
 */
#include "prg/draw/scene/gpuOcclusionQuery.h"

#include <chrono>
#include <thread>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuResource.h"

gpuOcclusionQuery::~gpuOcclusionQuery() { release(); }

bool gpuOcclusionQuery::create()
{
    // Frees an earlier handle first, so create can be called repeatedly without leaking one.
    release();
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (b == nullptr)
        return false;
    handle = b->createQuery(pf::kGpuQueryOcclusion);
    backend = handle != pf::kGpuNone ? b : nullptr;
    return handle != pf::kGpuNone;
}

void gpuOcclusionQuery::release()
{
    // A query made on a device that is gone went with it.
    if (handle != pf::kGpuNone && backend != nullptr && zqGpuBackendIfDevice() == backend)
        backend->release(handle);
    handle = pf::kGpuNone;
    backend = nullptr;
    state = State::Idle;
    pixels = 0;
}

bool gpuOcclusionQuery::begin()
{
    if (!available() || zqGpuBackendIfDevice() != backend)
        return false;
    // A refused begin leaves the state alone, so a count already read stays available. A
    // successful one drops any earlier result, read or not.
    if (backend->issueQuery(handle, pf::kGpuIssueBegin) != pf::kGpuOk)
        return false;
    state = State::Counting;
    return true;
}

bool gpuOcclusionQuery::end()
{
    if (!available() || state != State::Counting || zqGpuBackendIfDevice() != backend)
        return false;
    if (backend->issueQuery(handle, pf::kGpuIssueEnd) != pf::kGpuOk) {
        state = State::Idle;
        return false;
    }
    state = State::Ended;
    return true;
}

// Waits at most about kReadWaitMs for the device, polling at least once. On a timeout the state
// stays Ended, so a later call polls again; after success the count comes from pixels without
// asking the device. When it returns false, out is not written.
bool gpuOcclusionQuery::read(std::uint32_t* out)
{
    if (!available())
        return false;
    if (state == State::Ended) {
        if (zqGpuBackendIfDevice() != backend)
            return false;
        std::uint32_t passed = 0;
        std::uint32_t answer = pf::kGpuFalse;
        const auto start = std::chrono::steady_clock::now();
        for (std::uint32_t i = 0;; ++i) {
            answer = backend->getQueryData(handle, &passed, pf::kGpuGetDataFlush);
            if (answer != pf::kGpuFalse ||
                std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kReadWaitMs))
                break;
            // A result is usually there within a few polls; past them the
            // wait leaves the processor to the driver's threads.
            if (i < 64)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (answer == pf::kGpuFalse)
            return false;  // still counting on the device: asked again next time
        if (answer != pf::kGpuOk) {
            // Lost with the device: this query has nothing more to give.
            state = State::Idle;
            return false;
        }
        pixels = passed;
        state = State::Read;
    }
    if (state != State::Read)
        return false;
    if (out != nullptr)
        *out = pixels;
    return true;
}

// A result of 0 means either that no pixel passed or that no count was available; callers that
// must tell these apart need read itself.
std::uint32_t gpuOcclusionQueryResult(gpuOcclusionQuery& slot)
{
    std::uint32_t pixels = 0;
    return slot.read(&pixels) ? pixels : 0;
}

gpuOcclusionQueryPair::gpuOcclusionQueryPair()
{
    create();
    // The callbacks hold this object's address, so the pair must stay in place until its
    // destructor removes them.
    zqGpuAddPreResetCallback(&onPreReset, this);
    zqGpuAddPostResetCallback(&onPostReset, this);
}

gpuOcclusionQueryPair::~gpuOcclusionQueryPair()
{
    zqGpuRemovePreResetCallback(&onPreReset, this);
    zqGpuRemovePostResetCallback(&onPostReset, this);
    release();
}

bool gpuOcclusionQueryPair::create()
{
    // Both calls are made before the results are combined, so a failure of the first does not skip
    // the second.
    const bool a = slots[0].create();
    const bool b = slots[1].create();
    return a && b;
}

void gpuOcclusionQueryPair::release()
{
    slots[0].release();
    slots[1].release();
}

// Releasing also sets both queries to Idle, so a count from before the reset cannot be read after
// it.
void gpuOcclusionQueryPair::onPreReset(void* user) { static_cast<gpuOcclusionQueryPair*>(user)->release(); }

void gpuOcclusionQueryPair::onPostReset(void* user) { static_cast<gpuOcclusionQueryPair*>(user)->create(); }
