#pragma once
// File requests: the one object through which game data is loaded.
//
// A request is bound to a file id (an entry of a data archive, or a block of
// the memory registry) or to a path, started on the file thread set of its
// priority class, read by that set's read thread, unpacked from the
// compressed-block form unless it is raw, and finished on the set's
// completion thread, which calls onLoaded (or onCancelled). Callers derive
// their own request classes and override those two.
//
// Typical use (any loader):
//
//     struct MyLoad : sysFileRequest {
//         bool onLoaded() override { /* data, dataSize are ours now */ return true; }
//         bool onCancelled() override { /* cancelled, or failed() */ return true; }
//     };
//     auto* r = new MyLoad();
//     r->priorityClass = 0;               // 0, 1 or 2 (2 most urgent)
//     r->setup(sysFileIdDbTeams);         // or setupByName("./img/x.bin")
//     r->startRead();
//     ... later, on the main thread: r->readState() == sysFileRequest::kDone
//     ... the data stays with the request until the caller takes it
//         (clears `data`; free it later with sysAlignedFree) or calls
//         releaseBuffer(); then delete r.
//
// raw = 1 keeps the bytes as read (whole 2048-byte sectors, no unpacking);
// with callerBuffer = 1 as well they are read into `data`, which the caller
// sets after setup together with its size in `dataCapacity`.
//
// A request is deleted only when it is not in progress: in state 0, 1 or 7,
// or after cancel() answered 1. When cancel() answers 2, hand the request to
// sysFileDropRequest, which deletes it once the file threads let go.
//
// A file that is missing, an archive entry that does not exist and data that
// does not unpack are not retried: the failure is logged once, failed()
// becomes true and the completion thread calls onCancelled. A read that
// fails for another reason is tried again every 10 ms, a bounded number of
// times (sysFileRetryLimit), and then fails the same way.
#include <atomic>
#include <cstdint>

#include "prg/system/file/sysFileId.h"
#include "zq/zqSync.h"

class zqFileObject;
class zqFileStream;
class zqFile;
class sysFileThreadSet;
struct sysFileMemoryEntry;

// Further tries of a read that failed for a passing reason, one every 10 ms.
constexpr std::uint32_t sysFileRetryLimit = 50;

class sysFileRequest {
public:
    // States.
    static constexpr std::int32_t kNew = 0;
    static constexpr std::int32_t kReady = 1;
    static constexpr std::int32_t kQueued = 2;
    static constexpr std::int32_t kRunning = 3;
    static constexpr std::int32_t kReading = 4;
    static constexpr std::int32_t kRead = 5;
    static constexpr std::int32_t kLoaded = 6;
    static constexpr std::int32_t kDone = 7;

    // Modes.
    static constexpr std::uint8_t kModeRead = 1;
    static constexpr std::uint8_t kModeFence = 3;

    // Sources.
    static constexpr std::uint8_t kSourceNone = 0;
    static constexpr std::uint8_t kSourceNamed = 1;
    static constexpr std::uint8_t kSourceArchive = 2;
    static constexpr std::uint8_t kSourceMemory = 3;

    // What a failed read step means.
    static constexpr std::uint8_t kFailNone = 0;
    static constexpr std::uint8_t kFailRetry = 1;  // may work on a later try
    static constexpr std::uint8_t kFailFinal = 2;  // will never work

    using RunOp = bool (*)(sysFileRequest*);
    using SizeOp = std::uint64_t (*)(sysFileRequest*, std::uint32_t);
    using ProbeOp = bool (*)(sysFileRequest*);

    sysFileRequest();
    // Releases the file, stream and archive entry; never frees `data`. A
    // request still waiting in a queue is taken out first.
    virtual ~sysFileRequest();
    sysFileRequest(const sysFileRequest&) = delete;
    sysFileRequest& operator=(const sysFileRequest&) = delete;

    // Completion thread. True when done, false to be called again.
    virtual bool onLoaded() { return true; }
    // Completion thread: the read was cancelled or failed (see failed()).
    virtual bool onCancelled() { return true; }

    // Binds a file id (not 0) in state 0, 1 or 7: redirected by the patch
    // table to a path, served from the memory registry, or read from the
    // kind's archive.
    bool setup(sysFileId id);
    // Binds a path (used as it stands) in state 0, 1 or 7.
    bool setupByName(const char* path);
    // Queues a bound request (state 1) on the thread set of its class; false
    // while the file control refuses requests.
    bool startRead();
    // Queues a fence (state 0, 1 or 7): completes after every request queued
    // before it on the same thread set.
    bool startFence();
    bool isInProgress();
    // 1: taken out of the queues (or never queued), state 7 at once, no
    // completion call. 2: in progress; it aborts at its next check point and
    // onCancelled is called.
    std::uint8_t cancel();
    // Frees loaded data the request allocated; a caller's buffer is left
    // alone. `data` becomes null.
    void releaseBuffer();

    // The bound operations (a fence, or a request never bound: run answers
    // true, size 0, probe false). size(0) is the exact size, size(1) what a
    // read transfers.
    bool run();
    std::uint64_t size(std::uint32_t kind);
    bool probe();

    std::int32_t readState() { return zqAtomicRead(state); }
    bool failed() const { return failedFlag.load() != 0; }

    // Suspends / resumes the transfer in flight for a higher class (file
    // thread sets only). Suspend answers false when nothing can be held.
    bool suspendTransfer();
    void resumeTransfer();

    // Binds run/size/probe from mode and source.
    void bindOperations();

    // --------------------------------------------------------------- record
    char* name = nullptr;
    sysFileId fileId = 0;
    // Before the start: the caller's buffer (with callerBuffer and raw) of
    // dataCapacity bytes; after loading: the loaded (unpacked) bytes.
    std::uint8_t* data = nullptr;
    std::uint32_t dataSize = 0;
    // Size of the caller's buffer: a read that does not fit fails.
    std::uint32_t dataCapacity = 0;
    std::uint8_t ownsBuffer = 0;
    zqFileObject* file = nullptr;
    zqFileStream* stream = nullptr;
    zqFile* archiveEntry = nullptr;
    zqCriticalSection fileLock;
    zqCriticalSection streamLock;
    zqCriticalSection entryLock;
    sysFileThreadSet* threadSet = nullptr;
    const sysFileMemoryEntry* memoryEntry = nullptr;
    std::atomic<std::int32_t> suspended{0};
    std::atomic<std::int32_t> cancelRequested{0};
    std::uint8_t cancelled = 0;
    std::uint8_t raw = 0;
    std::uint8_t priorityClass = 0;
    std::uint8_t callerBuffer = 0;
    std::uint8_t mode = kModeRead;
    std::uint8_t source = kSourceNone;
    std::atomic<std::int32_t> state{kNew};
    RunOp runOp = nullptr;
    SizeOp sizeOp = nullptr;
    ProbeOp probeOp = nullptr;
    char* resolvedPath = nullptr;

    // Failure bookkeeping of the read thread.
    std::uint8_t failure = kFailNone;
    std::uint32_t retries = 0;
    std::atomic<std::uint8_t> failedFlag{0};
    const char* failureText = nullptr;  // static text for the log
    // The data pointer was allocated by the request (loaded data).
    std::uint8_t dataAllocated = 0;
    // onLoaded has answered true (only onCancelled is left to call).
    std::uint8_t loadedCalled = 0;

    // Reset on every (re)start.
    void resetForStart();
    // Records a failure of the current run; answers false for run.
    bool fail(std::uint8_t kind, const char* why);

    // Opening a named file: with retry the read's open, else once.
    bool openNamed(bool forRead);
    void releaseFileAndStream();
    void destroyEntry();
    // Stores the read bytes (raw) or unpacks them; frees the read buffer
    // when owned and no longer needed.
    bool storeData(std::uint8_t* buffer, std::uint32_t readSize, std::uint32_t available);
    // A read buffer of `readSize` bytes: the caller's or a new one.
    std::uint8_t* readBuffer(std::uint32_t readSize);
    void freeReadBuffer(std::uint8_t* buffer);
    // The thread that runs this request asked to stop.
    bool stopRequested();
    // A read that ended suspended: its set stays paused, in plain mode.
    void repauseOwnSet();
};
