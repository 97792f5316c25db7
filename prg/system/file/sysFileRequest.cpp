/*
 * Takes a load from its binding to bytes in memory, whether the source is a named file, an archive
 * entry or the memory registry. Binding picks the source, bindOperations turns it into function
 * pointers, and a start queues the request on a thread set whose read thread calls run(). The run
 * functions read, unpack unless raw, and record through fail() whether another try makes sense. A
 * read must be bound, then started. Other threads may pause or cancel it meanwhile, so the stream,
 * file and entry pointers change under their own locks, while state, suspended and cancelRequested
 * are atomic.
 */
#include "prg/system/file/sysFileRequest.h"

#include <cstring>

#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/file/sysPatchInfo.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"
#include "zq/zqFileSystem.h"

namespace {

constexpr std::uint64_t kMaxReadSize = 0xFFFFF800u;  // largest sector-rounded 32-bit size

// Works only while the sector size is a power of two, since the mask clears the low bits. With
// 2048-byte sectors 0 stays 0, 1 gives 2048, 2048 stays 2048 and 2049 gives 4096.
std::uint64_t roundToSector(std::uint64_t n)
{
    return (n + sysFileSectorSize - 1) & ~static_cast<std::uint64_t>(sysFileSectorSize - 1);
}

// The copy belongs to the caller, who frees it with sysAlignedFree; null means the allocation
// failed. The text itself must not be null.
char* copyText(const char* text)
{
    std::size_t n = std::strlen(text);
    auto* out = static_cast<char*>(sysAlignedAlloc(n + 1));
    if (out)
        std::memcpy(out, text, n + 1);
    return out;
}

bool isStateIn(std::int32_t s, std::int32_t a, std::int32_t b) { return s >= a && s <= b; }

// ---------------------------------------------------------------- named file

bool runNamed(sysFileRequest* r)
{
    if (!r->openNamed(true))
        return false;
    zqFileStream* s = r->file->openRead();
    if (!s) {
        r->releaseFileAndStream();
        return r->fail(sysFileRequest::kFailRetry, "no read stream");
    }
    {
        // suspendTransfer looks at the stream from another thread under this lock.
        zqLockGuard guard(r->streamLock);
        r->stream = s;
    }
    std::uint64_t size = 0;
    if (r->file->getSize(&size) != 0 || size == 0) {
        r->releaseFileAndStream();
        return r->fail(sysFileRequest::kFailFinal, "the file is empty or cannot be sized");
    }
    if (size > kMaxReadSize) {
        r->releaseFileAndStream();
        return r->fail(sysFileRequest::kFailFinal, "the file is too large");
    }
    auto readSize = static_cast<std::uint32_t>(size);
    std::uint8_t* buffer = r->readBuffer(readSize);
    if (!buffer) {
        r->releaseFileAndStream();
        return false;  // readBuffer said why
    }
    // The last look at a cancel before the transfer; the wait loop below does not test for one, so
    // a later cancel takes effect only when the transfer has ended.
    if (zqAtomicRead(r->cancelRequested) != 0) {
        r->freeReadBuffer(buffer);
        r->releaseFileAndStream();
        // This flag tells the read thread that the false answer is an ending; without it the
        // request would be counted as failed and tried again.
        r->cancelled = 1;
        return false;
    }
    std::uint32_t done = 0;
    s->transferAsync(buffer, readSize, &done);
    // Set only after the transfer has begun, because a suspending pause holds a request only in
    // kReading.
    zqAtomicExchange(r->state, sysFileRequest::kReading);
    while (s->wait(0) == 1) {
        s->readCounter(&done);
        // A thread told to stop must not stay behind a held transfer.
        if (zqAtomicRead(r->suspended) != 0 && r->stopRequested())
            r->resumeTransfer();
        zqSleep(1);
    }
    std::uint32_t status = 0;
    // Both the query and the reported status must be 0. The buffer is given up here because a
    // retry runs this function from the start and asks for a new one.
    if (zqFileRequestResult(s, &status) != 0 || status != 0) {
        r->freeReadBuffer(buffer);
        r->releaseFileAndStream();
        return r->fail(sysFileRequest::kFailRetry, "read error");
    }
    // Leaving kReading comes first: a pause that looks from now on falls back to the plain step
    // pause. A hold that came just before is then undone by repauseOwnSet.
    zqAtomicExchange(r->state, sysFileRequest::kRead);
    if (zqAtomicRead(r->suspended) != 0)
        r->repauseOwnSet();
    r->releaseFileAndStream();
    if (zqAtomicRead(r->cancelRequested) != 0) {
        r->freeReadBuffer(buffer);
        r->cancelled = 1;
        return false;
    }
    return r->storeData(buffer, readSize, readSize);
}

std::uint64_t sizeNamed(sysFileRequest* r, std::uint32_t kind)
{
    // Goes through the request's own file and stream slots and empties them afterwards, so it must
    // not be called while a read of the same request is running. An answer of 0 can also mean that
    // the file could not be opened.
    if (!r->openNamed(false))
        return 0;
    std::uint64_t size = 0;
    std::uint32_t rc = kind == 0 ? r->file->getExactSize(&size) : r->file->getSize(&size);
    r->releaseFileAndStream();
    return rc == 0 ? size : 0;
}

// On success the file stays open in the request until the next openNamed, releaseFileAndStream or
// the destructor releases it.
bool probeNamed(sysFileRequest* r) { return r->openNamed(false); }

// ---------------------------------------------------------------- archive entry

bool runArchive(sysFileRequest* r)
{
    std::uint32_t kind = sysFileIdKind(r->fileId);
    if (!sysFileArchiveExists(kind))
        return r->fail(sysFileRequest::kFailFinal, "the file's archive is missing");
    zqFile* entry = sysFileArchiveEntry(kind, sysFileIdIndex(r->fileId));
    if (!entry)
        return r->fail(sysFileRequest::kFailFinal, "no such entry in the archive");
    {
        // From here on the entry can be found by suspendTransfer, which takes the same lock.
        zqLockGuard guard(r->entryLock);
        r->archiveEntry = entry;
    }
    std::uint64_t size = entry->size();
    if (size == 0 || size > kMaxReadSize) {
        r->destroyEntry();
        return r->fail(sysFileRequest::kFailFinal, "the entry is empty or too large");
    }
    auto readSize = static_cast<std::uint32_t>(size);
    std::uint8_t* buffer = r->readBuffer(readSize);
    if (!buffer) {
        r->destroyEntry();
        return false;
    }
    if (zqAtomicRead(r->cancelRequested) != 0) {
        r->freeReadBuffer(buffer);
        r->destroyEntry();
        r->cancelled = 1;
        return false;
    }
    std::uint32_t bytesRead = 0;
    entry->read(buffer, readSize, 0, &bytesRead);
    zqAtomicExchange(r->state, sysFileRequest::kReading);
    for (;;) {
        // A held entry is not polled until resumeTransfer clears the flag, unless the thread has
        // been told to stop.
        if (zqAtomicRead(r->suspended) != 0 && !r->stopRequested()) {
            zqSleep(1);
            continue;
        }
        if (entry->isBusy()) {
            entry->readCounter();
            zqSleep(1);
            continue;
        }
        break;
    }
    if (entry->finish() != 0) {
        r->freeReadBuffer(buffer);
        r->destroyEntry();
        return r->fail(sysFileRequest::kFailRetry, "read error");
    }
    zqAtomicExchange(r->state, sysFileRequest::kRead);
    if (zqAtomicRead(r->suspended) != 0)
        r->repauseOwnSet();
    r->destroyEntry();
    if (zqAtomicRead(r->cancelRequested) != 0) {
        r->freeReadBuffer(buffer);
        r->cancelled = 1;
        return false;
    }
    return r->storeData(buffer, readSize, readSize);
}

std::uint64_t sizeArchive(sysFileRequest* r, std::uint32_t kind)
{
    // Opens an entry of its own and leaves archiveEntry alone, unlike sizeNamed, which uses the
    // request's slots.
    zqFile* entry = sysFileArchiveEntry(sysFileIdKind(r->fileId), sysFileIdIndex(r->fileId));
    if (!entry)
        return 0;
    std::uint64_t size = kind == 0 ? entry->exactSize() : entry->size();
    delete entry;
    return size;
}

bool probeArchive(sysFileRequest* r)
{
    zqFile* entry = sysFileArchiveEntry(sysFileIdKind(r->fileId), sysFileIdIndex(r->fileId));
    delete entry;
    return entry != nullptr;
}

// ---------------------------------------------------------------- memory registry

bool runMemory(sysFileRequest* r)
{
    // There is no transfer to hold, so kReading is skipped and a pause never tries to suspend this
    // request.
    zqAtomicExchange(r->state, sysFileRequest::kRead);
    if (zqAtomicRead(r->cancelRequested) != 0) {
        r->cancelled = 1;
        return false;
    }
    sysFileMemoryRegistry* registry = sysFileMemoryRegistryGet();
    // Under the registry's lock: the entry may be replaced or cleared from
    // another thread.
    zqLockGuard guard(registry->lock);
    // Looked up again by id instead of using memoryEntry from setup, which may be out of date by
    // the time the read thread gets here.
    const sysFileMemoryEntry* e = registry->find(r->fileId);
    if (!e)
        return r->fail(sysFileRequest::kFailFinal, "the memory entry is gone");
    if (r->raw) {
        // A copy: loaded data always belongs to the caller, and the
        // registry's block must never be freed through the request.
        std::uint8_t* buffer = r->readBuffer(e->size);
        if (!buffer)
            return false;
        // memcpy needs valid pointers even for a length of zero.
        if (e->size)
            std::memcpy(buffer, e->data, e->size);
        return r->storeData(buffer, e->size, e->size);
    }
    std::uint32_t size = 0;
    // Unpacks straight from the registry's block into a new one, so no copy is made, but the
    // registry stays locked for as long as the unpacking takes.
    void* out = sysCompressUnpack(e->data, e->size, &size);
    if (!out)
        return r->fail(sysFileRequest::kFailFinal, "the data does not unpack");
    r->data = static_cast<std::uint8_t*>(out);
    r->dataSize = size;
    r->dataAllocated = 1;
    return true;
}

std::uint64_t sizeMemory(sysFileRequest* r, std::uint32_t kind)
{
    sysFileMemoryRegistry* registry = sysFileMemoryRegistryGet();
    zqLockGuard guard(registry->lock);
    const sysFileMemoryEntry* e = registry->find(r->fileId);
    if (!e)
        return 0;
    // An entry of 3000 bytes answers 3000 for kind 0 and, with 2048-byte sectors, 4096 for other
    // kinds.
    return kind == 0 ? e->size : roundToSector(e->size);
}

bool probeMemory(sysFileRequest*) { return true; }

// ---------------------------------------------------------------- nothing bound

bool runNone(sysFileRequest*) { return true; }
std::uint64_t sizeNone(sysFileRequest*, std::uint32_t) { return 0; }
bool probeNone(sysFileRequest*) { return false; }

}  // namespace

// ---------------------------------------------------------------- life

sysFileRequest::sysFileRequest()
{
    fileLock.init();
    streamLock.init();
    entryLock.init();
    // Until enqueue stores the real set, class 0 stands in, so a size or probe call before the
    // start uses that set's stream device.
    threadSet = sysFileThreadSetGet(0);
}

sysFileRequest::~sysFileRequest()
{
    // A request deleted while it still waits in a queue must not be left
    // there for a thread to find.
    if (zqAtomicRead(state) == kQueued && threadSet)
        threadSet->takeOut(this);
    // Both calls take the request's locks, so they must come before the locks are destroyed.
    releaseFileAndStream();
    destroyEntry();
    sysAlignedFree(name);
    name = nullptr;
    sysAlignedFree(resolvedPath);
    resolvedPath = nullptr;
    fileLock.destroy();
    streamLock.destroy();
    entryLock.destroy();
}

// ---------------------------------------------------------------- binding

bool sysFileRequest::setup(sysFileId id)
{
    std::int32_t s = zqAtomicRead(state);
    if ((s != kNew && s != kReady && s != kDone) || id == 0)
        return false;
    sysAlignedFree(name);
    name = nullptr;
    fileId = id;
    sysFilePatchTableGet();
    // True means the redirect has done the binding itself, and the steps below must not overwrite
    // it. The old name is freed before this call, since a redirect binds a path.
    if (sysFilePatchRedirect(this))
        return true;
    // Cleared without being freed: data from an earlier load has to be taken or released before
    // the request is bound again.
    data = nullptr;
    memoryEntry = nullptr;
    sysFileMemoryRegistry* registry = sysFileMemoryRegistryGet();
    {
        zqLockGuard guard(registry->lock);
        memoryEntry = registry->find(id);
    }
    source = memoryEntry ? kSourceMemory : kSourceArchive;
    bindOperations();
    // Comes last, because startRead accepts only kReady and must find the binding complete.
    zqAtomicExchange(state, kReady);
    return true;
}

bool sysFileRequest::setupByName(const char* path)
{
    std::int32_t s = zqAtomicRead(state);
    if ((s != kNew && s != kReady && s != kDone) || !path)
        return false;
    // Copied before the old name is freed, so a failed allocation leaves the old binding intact
    // and path may even point at the request's own name.
    char* copy = copyText(path);
    if (!copy)
        return false;
    sysAlignedFree(name);
    name = copy;
    fileId = 0;
    data = nullptr;
    memoryEntry = nullptr;
    source = kSourceNamed;
    bindOperations();
    zqAtomicExchange(state, kReady);
    return true;
}

void sysFileRequest::bindOperations()
{
    // A fence keeps these defaults: its run succeeds at once, and its only effect is to pass
    // through the queues in order.
    runOp = &runNone;
    sizeOp = &sizeNone;
    probeOp = &probeNone;
    if (mode != kModeRead)
        return;
    switch (source) {
    case kSourceNamed:
        runOp = &runNamed;
        sizeOp = &sizeNamed;
        probeOp = &probeNamed;
        break;
    case kSourceArchive:
        runOp = &runArchive;
        sizeOp = &sizeArchive;
        probeOp = &probeArchive;
        break;
    case kSourceMemory:
        runOp = &runMemory;
        sizeOp = &sizeMemory;
        probeOp = &probeMemory;
        break;
    default:
        break;
    }
}

bool sysFileRequest::run() { return runOp ? runOp(this) : true; }
std::uint64_t sysFileRequest::size(std::uint32_t kind) { return sizeOp ? sizeOp(this, kind) : 0; }
bool sysFileRequest::probe() { return probeOp ? probeOp(this) : false; }

// ---------------------------------------------------------------- starting

void sysFileRequest::resetForStart()
{
    // A request used again starts clean: an old cancel or failure must not
    // end the new read.
    zqAtomicExchange(cancelRequested, 0);
    zqAtomicExchange(suspended, 0);
    cancelled = 0;
    failure = kFailNone;
    failureText = nullptr;
    // Gives the new start its full allowance: with sysFileRetryLimit at 50, the first try and 50
    // more may fail for a passing reason, and the 51st such failure is final.
    retries = 0;
    failedFlag.store(0);
    loadedCalled = 0;
}

bool sysFileRequest::startRead()
{
    sysFileControl* control = sysFileControlPeek();
    if (!control || control->enable.load() == 0)
        return false;
    sysFileThreadSet* set = sysFileThreadSetGet(priorityClass);
    // Only kReady will do, so a request that has reached kDone must be bound again before another
    // read.
    if (!set || zqAtomicRead(state) != kReady)
        return false;
    // An earlier fence may have left its mode behind; bindOperations chooses by mode and so has to
    // follow this line.
    mode = kModeRead;
    resetForStart();
    bindOperations();
    // Must precede enqueue: the read thread may take the request as soon as it is listed, and a
    // later store would overwrite its kRunning.
    zqAtomicExchange(state, kQueued);
    set->enqueue(this);
    return true;
}

bool sysFileRequest::startFence()
{
    sysFileControl* control = sysFileControlPeek();
    if (!control || control->enable.load() == 0)
        return false;
    sysFileThreadSet* set = sysFileThreadSetGet(priorityClass);
    std::int32_t s = zqAtomicRead(state);
    // A fence reads nothing, so unlike a read it needs no binding and may start from kNew or
    // kDone.
    if (!set || (s != kNew && s != kReady && s != kDone))
        return false;
    mode = kModeFence;
    resetForStart();
    bindOperations();
    zqAtomicExchange(state, kQueued);
    set->enqueue(this);
    return true;
}

bool sysFileRequest::isInProgress()
{
    std::int32_t s = zqAtomicRead(state);
    if (isStateIn(s, kRunning, kLoaded))
        return true;
    // A queued request counts only when it is current or at the head of the read queue, where the
    // thread may take it at any moment. One waiting third in line answers false and can still be
    // cancelled at once.
    if (s == kQueued)
        return threadSet && threadSet->isFirstOrCurrent(this);
    return false;
}

std::uint8_t sysFileRequest::cancel()
{
    // Raised before the state is read, so a thread that takes the request in between still finds
    // the cancel.
    zqAtomicExchange(cancelRequested, 1);
    std::int32_t s = zqAtomicRead(state);
    if (isStateIn(s, kRunning, kLoaded))
        return 2;
    if (s == kQueued && threadSet) {
        // Decided under the read queue's lock, so that the read thread
        // cannot take the request between the test and the removal.
        if (threadSet->cancelQueued(this) == 2)
            return 2;
        // Covers a request that cancelQueued did not find listed: if it has moved on, its state
        // must not be overwritten with kDone.
        if (isStateIn(zqAtomicRead(state), kRunning, kLoaded))
            return 2;
    }
    // This also applies to a request that was bound but never started, which then needs a new
    // setup before startRead.
    zqAtomicExchange(state, kDone);
    return 1;
}

void sysFileRequest::releaseBuffer()
{
    if (mode != kModeRead || !data)
        return;
    // The pointer is dropped in either case, so a second call does nothing.
    if (dataAllocated)
        sysAlignedFree(data);
    dataAllocated = 0;
    data = nullptr;
}

// ---------------------------------------------------------------- helpers of the read step

bool sysFileRequest::fail(std::uint8_t kind, const char* why)
{
    // The kind steers the read thread: kFailFinal ends the request at once, while kFailRetry uses
    // up one of its tries. The text is kept by pointer and must outlive the request.
    failure = kind;
    failureText = why;
    return false;
}

bool sysFileRequest::stopRequested()
{
    // Queue 0 belongs to the read thread, the one that executes run().
    sysFileThreadSet* set = threadSet;
    sysFileThread* t = set ? set->queues[0].thread : nullptr;
    return t && t->stopRequested();
}

void sysFileRequest::repauseOwnSet()
{
    if (sysFileThreadSet* set = threadSet)
        set->suspendToPause(this);
}

bool sysFileRequest::openNamed(bool forRead)
{
    // With forRead false nothing is recorded in failure, so size and probe calls leave the read's
    // bookkeeping alone.
    if (!name)
        return forRead ? fail(kFailFinal, "no file name") : false;
    char* resolved = copyText(name);
    if (!resolved)
        return forRead ? fail(kFailRetry, "out of memory") : false;
    sysAlignedFree(resolvedPath);
    resolvedPath = resolved;
    {
        zqLockGuard guard(fileLock);
        if (file) {
            file->release();
            file = nullptr;
        }
    }
    // The stream device of the request's set; a set pointer left from an
    // earlier run of the file layer is never followed.
    const char* device = "kvstream0";
    // Compares pointers with the sets that exist now and reads deviceName only on a match: set 2
    // gives "kvstream2", and no match keeps "kvstream0".
    for (std::uint32_t i = 0; i < sysFileThreadSetCount; ++i)
        if (threadSet && threadSet == sysFileThreadSetGet(i))
            device = threadSet->deviceName;
    zqFileObject* f = zqFileOpen(device, resolvedPath);
    if (!f)
        return forRead ? fail(kFailFinal, "no device for the file") : false;
    std::uint8_t present = 0;
    if (f->exists(&present) != 0 || present != 1) {
        f->release();
        return forRead ? fail(kFailFinal, "the file is missing") : false;
    }
    // Stored only once the file is known to exist, so the failure paths above leave the request
    // without a file.
    zqLockGuard guard(fileLock);
    file = f;
    return true;
}

void sysFileRequest::releaseFileAndStream()
{
    {
        zqLockGuard guard(streamLock);
        if (stream) {
            // A held transfer is let go before its stream is closed.
            if (zqAtomicRead(suspended) != 0)
                stream->resume();
            stream->release();
            stream = nullptr;
        }
    }
    zqLockGuard guard(fileLock);
    if (file) {
        file->release();
        file = nullptr;
    }
}

void sysFileRequest::destroyEntry()
{
    zqFile* entry;
    {
        // Detached under the lock and deleted outside it. A suspendTransfer in progress finishes
        // first, and a later one finds null instead of an entry being deleted.
        zqLockGuard guard(entryLock);
        entry = archiveEntry;
        archiveEntry = nullptr;
    }
    delete entry;
}

std::uint8_t* sysFileRequest::readBuffer(std::uint32_t readSize)
{
    // callerBuffer counts only together with raw, because unpacked data gets a block of its own.
    if (raw && callerBuffer) {
        if (!data || readSize > dataCapacity) {
            fail(kFailFinal, "the caller's buffer is too small");
            return nullptr;
        }
        // Makes freeReadBuffer leave the block alone; storeData also copies it into dataAllocated,
        // so releaseBuffer does not free it either.
        ownsBuffer = 0;
        return data;
    }
    // Zero-filled, so that bytes a short sector read left alone are defined.
    auto* buffer = static_cast<std::uint8_t*>(sysAllocZero(roundToSector(readSize)));
    if (!buffer) {
        fail(kFailRetry, "out of memory");
        return nullptr;
    }
    ownsBuffer = 1;
    return buffer;
}

void sysFileRequest::freeReadBuffer(std::uint8_t* buffer)
{
    if (ownsBuffer && buffer)
        sysAlignedFree(buffer);
}

bool sysFileRequest::storeData(std::uint8_t* buffer, std::uint32_t readSize,
                               std::uint32_t available)
{
    // The read buffer itself becomes the data here, and its ownership goes with it.
    if (raw) {
        data = buffer;
        dataSize = readSize;
        dataAllocated = ownsBuffer;
        return true;
    }
    std::uint32_t size = 0;
    void* out = sysCompressUnpack(buffer, available, &size);
    // The packed bytes are no longer needed whether or not the unpacking worked, so they are freed
    // before the result is tested.
    freeReadBuffer(buffer);
    if (!out)
        return fail(kFailFinal, "the data does not unpack");
    data = static_cast<std::uint8_t*>(out);
    dataSize = size;
    dataAllocated = 1;
    return true;
}

// ---------------------------------------------------------------- suspending

bool sysFileRequest::suspendTransfer()
{
    {
        // Held across both the pause and the flag, so the read thread cannot release the stream in
        // the middle.
        zqLockGuard guard(streamLock);
        if (stream) {
            stream->pause();
            zqAtomicExchange(suspended, 1);
            return true;
        }
    }
    zqLockGuard guard(entryLock);
    if (archiveEntry) {
        archiveEntry->pause();
        zqAtomicExchange(suspended, 1);
        return true;
    }
    // With nothing to hold, the pausing set falls back to stopping its thread at the next step.
    return false;
}

void sysFileRequest::resumeTransfer()
{
    {
        zqLockGuard guard(streamLock);
        if (stream)
            stream->resume();
    }
    {
        zqLockGuard guard(entryLock);
        if (archiveEntry)
            archiveEntry->resume();
    }
    // Cleared last, so the archive read loop goes back to polling only after its entry has been
    // resumed. When the transfer is already gone, this is all that happens.
    zqAtomicExchange(suspended, 0);
}
