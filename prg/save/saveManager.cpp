/*
 * Advances queued save jobs through their states and hands out zeroed buffers that are allocated
 * on first request. Each update call sweeps the finished list and then works on the front job
 * alone, so a job that waits holds up those behind it. One mutex guards the runner pointer and the
 * buffer pointers, but not the queue, the jobs or the bytes in the buffers. The raw pointers
 * handed out stay valid until saveShutdown frees the buffers.
 */
#include "prg/save/saveManager.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/pfOs.h"

namespace {

std::mutex gLock;
saveJobRunner* gRunner = nullptr;
std::unique_ptr<std::uint8_t[]> gBlockA;
std::unique_ptr<std::uint8_t[]> gBlockB;
std::unique_ptr<std::uint8_t[]> gKindA;
std::unique_ptr<std::uint8_t[]> gKindB;
std::atomic<std::uint8_t> gBusy{0};

// The caller must hold gLock, as the test and the allocation are separate steps. A failed
// allocation leaves the block empty and answers null, so the next call tries again.
std::uint8_t* lazyBlock(std::unique_ptr<std::uint8_t[]>& block, std::size_t size)
{
    if (!block)
        block.reset(new (std::nothrow) std::uint8_t[size]());
    return block.get();
}

}  // namespace

void saveJobRunner::push(saveJob* job)
{
    if (job)
        queue.push_back(job);
}

void saveJobRunner::update()
{
    // Finished jobs that their owner has let go of are deleted.
    for (auto it = finished.begin(); it != finished.end();) {
        saveJob* job = *it;
        if (job->cancel == 1 && job->state == 3) {
            it = finished.erase(it);
            delete job;
        } else {
            ++it;
        }
    }
    if (queue.empty())
        return;
    saveJob* job = queue.front();
    // A cancelled job that is waiting or done goes straight to the finished list in this same
    // call, without start or finish. A running one is still stepped until it reports done.
    if (job->cancel && job->state != 1)
        job->state = 3;
    switch (job->state) {
    case 0: {
        std::int32_t request = job->fileRequestState();
        // Negative states and 7 let the job start; any other value keeps it waiting.
        if (request >= 0 && request != kSaveFileRequestCancelled)
            return;  // wait for the file request
        job->start();
        job->state = 1;
        break;
    }
    case 1:
        // A job cancelled while running goes to 3, which skips finish and its result.
        if (job->step())
            job->state = job->cancel ? 3 : 2;
        break;
    case 2: {
        job->finish();
        std::uint32_t result = job->result();
        if (result != kSaveResultNone)
            lastResult = result;
        job->state = 3;
        break;
    }
    case 3:
        // A job whose first step answers true needs four updates: 0 to 1, 1 to 2, 2 to 3, then the
        // move to this list.
        finished.push_back(job);
        queue.pop_front();
        break;
    default:
        // A state outside 0 to 3 cannot advance: finish the job.
        job->state = 3;
        break;
    }
}

void saveSetJobRunner(saveJobRunner* runner)
{
    std::lock_guard<std::mutex> guard(gLock);
    gRunner = runner;
}

saveJobRunner* saveGetJobRunner()
{
    std::lock_guard<std::mutex> guard(gLock);
    return gRunner;
}

std::uint8_t* saveBlockA()
{
    std::lock_guard<std::mutex> guard(gLock);
    return lazyBlock(gBlockA, kSaveBlockASize);
}

std::uint8_t* saveBlockB()
{
    std::lock_guard<std::mutex> guard(gLock);
    return lazyBlock(gBlockB, kSaveBlockBSize);
}

std::size_t saveKindSize(std::uint32_t kind)
{
    if (kind == kSaveKindA)
        return kSaveKindASize;
    if (kind == kSaveKindB)
        return kSaveKindBSize;
    return 0;
}

std::uint8_t* saveKindBuffer(std::uint32_t kind, std::uint32_t slot)
{
    if ((kind != kSaveKindA && kind != kSaveKindB) || slot >= kSaveSlotCount)
        return nullptr;
    std::lock_guard<std::mutex> guard(gLock);
    // Calling saveBlockB here would lock gLock twice, which std::mutex does not allow.
    lazyBlock(gBlockB, kSaveBlockBSize);
    std::uint8_t* base = kind == kSaveKindA
                             ? lazyBlock(gKindA, kSaveKindAStride * kSaveSlotCount)
                             : lazyBlock(gKindB, kSaveKindBStride * kSaveSlotCount);
    if (!base)
        return nullptr;
    // Strides are 4 bytes longer than the slot sizes: slot 2 of kind 8 starts at 0x80088.
    return base + slot * (kind == kSaveKindA ? kSaveKindAStride : kSaveKindBStride);
}

std::uint8_t* saveKindFlag(std::uint32_t kind)
{
    saveJobRunner* runner = saveGetJobRunner();
    if (!runner)
        return nullptr;
    if (kind == kSaveKindA)
        return &runner->record.bytes[0];
    if (kind == kSaveKindB)
        return &runner->record.bytes[1];
    return nullptr;
}

void saveRecordReset()
{
    saveJobRunner* runner = saveGetJobRunner();
    if (!runner)
        return;
    runner->record.words[0] = -1;
    runner->record.words[1] = -1;
    for (std::uint8_t& b : runner->record.bytes)
        b = 0;
}

bool saveRequestSave(std::uint32_t kind, std::uint32_t slot)
{
    (void)kind;
    (void)slot;
    return false;
}

bool saveRequestLoad(std::uint32_t kind, std::uint32_t slot)
{
    (void)kind;
    (void)slot;
    return false;
}

std::uint32_t saveQuery(std::uint32_t kind)
{
    (void)kind;
    return 0;
}

bool saveBusy() { return gBusy.load() != 0; }

void saveShutdown()
{
    // Nothing in this game sets the busy byte; the wait is kept for a save
    // that might still be running.
    while (saveBusy())
        pf::sleepMs(1);
    std::lock_guard<std::mutex> guard(gLock);
    gBlockB.reset();
    gBlockA.reset();
    gKindA.reset();
    gKindB.reset();
}
