#pragma once
// File thread sets. Each of the three priority classes has a set with a read
// thread "sysFileThreadRU", which runs the read step of one request at a
// time, and a completion thread "sysFileThreadC", which calls the completion
// operations in queue order. Queuing a request of a higher class pauses the
// lower sets until the higher set has completed everything; class 2 also
// suspends a transfer already in flight.
#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "zq/zqSync.h"
#include "zq/zqThread.h"

class sysFileRequest;
class sysFileThreadSet;
struct zqCriStreamDevice;

constexpr std::uint32_t sysFileThreadSetCount = 3;
constexpr std::uint32_t sysFileThreadMask = 0x10;

// Pause modes of a queue.
constexpr std::uint8_t sysFilePauseNone = 0;
constexpr std::uint8_t sysFilePauseStep = 1;     // the thread stops at its next step
constexpr std::uint8_t sysFilePauseSuspend = 2;  // the read in flight is held

class sysFileThread : public zqThread {
public:
    static constexpr std::uint8_t kRead = 0;
    static constexpr std::uint8_t kCompletion = 1;
    static constexpr std::uint32_t kFlagConstructed = 0x1;
    static constexpr std::uint32_t kFlagPaused = 0x2;

    sysFileThread(sysFileThreadSet* set, std::uint8_t kind);
    ~sysFileThread() override;

    std::uint32_t run(std::uint32_t argument) override;
    void step();
    // Sets the stop byte and wakes the thread wherever it waits.
    void requestStop();
    bool stopRequested() { return stop.load() != 0; }
    bool isPaused();

    zqHandle workSemaphore = nullptr;  // one count per queued request (and per retry)
    zqHandle gateSemaphore = nullptr;  // held by the thread itself while paused
    zqCriticalSection threadLock;
    zqCriticalSection flagsLock;
    std::uint32_t flags = kFlagConstructed;
    sysFileThreadSet* set;
    std::uint8_t kind;
    std::atomic<std::uint8_t> stop{0};
    // The loop has ended (for bounded waits at shutdown).
    std::atomic<std::uint8_t> ended{0};

private:
    void pauseCheck();
    void readStep();
    void completionStep();
};

struct sysFileQueue {
    sysFileThread* thread = nullptr;
    zqCriticalSection queueLock;
    sysFileRequest* current = nullptr;
    sysFileRequest* suspendedRequest = nullptr;
    std::deque<sysFileRequest*> requests;
    std::uint8_t pauseMode = sysFilePauseNone;
    zqCriticalSection pauseLock;

    // Removes every occurrence; true when one was there.
    bool removeLocked(sysFileRequest* request);
};

class sysFileThreadSet {
public:
    explicit sysFileThreadSet(std::uint32_t index);
    // Stops both threads (bounded), empties the queues.
    virtual ~sysFileThreadSet();

    // Builds the stream device and starts both threads once.
    void start();
    // Stops both threads, waiting at most about `limitMs` for each; false
    // when a thread did not end (it is then left running, detached).
    bool stopThreads(std::uint32_t limitMs);

    // Pauses in mode 1 or 2; true when a queue's mode was set.
    bool pause(std::uint8_t mode);
    void resume();
    // A read that ended while suspended: when the read queue is still held
    // for this request, the hold becomes a plain pause (mode 1), so that the
    // set stays paused until the pausing set resumes it. Done in one step
    // under the pause lock: a resume in between cannot be lost.
    void suspendToPause(sysFileRequest* request);
    // Binds the request to this set and appends it to both queues; the
    // higher classes pause the lower sets first.
    void enqueue(sysFileRequest* request);
    // Takes every occurrence of the request out of both queues, taking back
    // the matching wake-up counts; true when it was listed.
    bool takeOut(sysFileRequest* request);
    // Cancel of a queued request: 2 when it is in progress (current or first
    // in line of the read queue, or past the queue), 1 when it was taken out
    // of both queues, 0 when it was not listed.
    std::uint8_t cancelQueued(sysFileRequest* request);
    // True when the request is this set's current read or first in line, or
    // has been taken by the read thread (read under the queue lock).
    bool isFirstOrCurrent(sysFileRequest* request);
    // Sorts the queues by file id (stable): mode 1 both, 2 queue 0.
    void resort(std::uint8_t mode);
    // Both queues empty with no current request.
    bool idle();
    // At shutdown, once the threads are told to stop: every request still
    // waiting (state 2) will never be served; it leaves the queues and is
    // marked done.
    void abandonQueued();
    // Resumes every set this one paused and forgets them.
    void resumePausedSets();

    std::uint32_t index;
    zqCriStreamDevice* streamDevice = nullptr;
    char deviceName[16] = {};
    std::uint8_t started = 0;
    sysFileQueue queues[2];
    std::vector<sysFileThreadSet*> pausedSets;
    zqCriticalSection pausedLock;
};

// The set of a priority class (null before the start or for a class above
// 2).
sysFileThreadSet* sysFileThreadSetGet(std::uint32_t priorityClass);

// True when no queue of any set has a request or a current request.
bool sysFileThreadsIdle();
// Only while idle: pauses every set, re-sort mode 0, global pause on; true.
bool sysFilePauseAll();
// With the global pause on: re-sorts (by the re-sort mode) and resumes every
// set.
void sysFileResumeAll();
// Re-sort mode used by the next sysFileResumeAll: 0 none, 1 both queues, 2
// read queue only.
void sysFileSetResortMode(std::uint8_t mode);
// Cancels every request of a set (queued ones leave the queues at once).
void sysFileCancelAll(sysFileThreadSet* set);
