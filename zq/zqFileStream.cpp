#include "zq/zqFileStream.h"

#include <atomic>

namespace {

void addDone(std::uint32_t* counter, std::uint32_t amount)
{
    if (counter)
        std::atomic_ref<std::uint32_t>(*counter).fetch_add(amount);
}

void clearDone(std::uint32_t* counter)
{
    if (counter)
        std::atomic_ref<std::uint32_t>(*counter).store(0);
}

// Drops the job's reference on a requester. When it is the last one (the
// owner has let go), `last` runs first, so that the destructor that follows
// finds the close already done and never waits for this very job.
template <class Request, class Last>
void dropRequester(Request* r, Last last)
{
    for (;;) {
        std::int32_t count = r->refCount.load();
        if (count <= 1) {
            last();
            r->release();
            return;
        }
        if (r->refCount.compare_exchange_weak(count, count - 1))
            return;
    }
}

}  // namespace

// ---------------------------------------------------------------- abstract stream

std::uint32_t zqFileStreamBase::readCounter(std::uint32_t* counter)
{
    return counter ? std::atomic_ref<std::uint32_t>(*counter).load() : 0;
}

std::uint32_t zqFileStreamBase::transferAt(void* buffer, std::uint32_t count,
                                           std::uint64_t position, std::uint32_t* done)
{
    std::uint32_t answer = setPosition(&position);
    if (answer != 0) {
        clearDone(done);
        return answer;
    }
    return transfer(buffer, count, done);
}

// ---------------------------------------------------------------- stream job

zqFileStreamJob::zqFileStreamJob(zqFileHandle* handle, zqFileObject* fileObject)
    : handle(handle), fileObject(fileObject)
{
    if (fileObject)
        fileObject->addRef();
}

zqFileStreamJob::~zqFileStreamJob()
{
    delete handle;
    if (fileObject)
        fileObject->release();
}

void zqFileStreamJob::setStatus(std::uint32_t value)
{
    if (zqFileStream* r = requester.load())
        r->status.store(value);
}

bool zqFileStreamJob::retry(std::uint32_t answer)
{
    zqFileStream* r = requester.load();
    return zqFileRetry(answer, r ? r->getRetryLimit() : 0, retryCount);
}

std::uint32_t zqFileStreamJob::endRequest()
{
    requestType.store(0);
    zqFileStream* r = requester.exchange(nullptr);
    if (r) {
        dropRequester(r, [this, r]() {
            // Nobody else holds the stream: close its handle now.
            requestType.store(zqStreamClose);
            r->retryLimit.store(0);
            resume();
            handle->close();
        });
    }
    return zqJobFinished;
}

std::uint32_t zqFileStreamJob::chunk(std::uint32_t type)
{
    zqFileStream* r = requester.load();
    if (r && r->refCount.load() == 1)
        return endRequest();  // the owner let go: stop the transfer here

    std::uint32_t n = bytesRemaining;
    if (chunkSize != 0 && n > chunkSize)
        n = chunkSize;

    auto failed = [this]() {
        std::uint32_t code = handle->resultCode();
        setStatus(code);
        if (retry(code)) {
            zqSleep(0);
            return zqJobBusyHolding;
        }
        return endRequest();
    };

    bool needSeek = true;
    if (handle->reportsPosition()) {
        std::uint64_t at = 0;
        if (handle->tell(&at) != 0)
            return failed();
        needSeek = at != position;
    }
    if (needSeek) {
        if (position > static_cast<std::uint64_t>(INT64_MAX)) {
            setStatus(zqFileResultInvalid);
            return endRequest();
        }
        if (handle->seek(static_cast<std::int64_t>(position), 0, nullptr) != 0)
            return failed();
    }

    std::uint32_t moved = 0;
    std::uint32_t answer = type == zqStreamReadChunk ? handle->read(buffer, n, &moved)
                                                     : handle->write(buffer, n, &moved);
    addDone(doneCounter, moved);
    std::uint32_t code = handle->resultCode();
    if (answer != 0 && code == 0)
        code = zqFileResultFailed;  // a failure is never reported as success
    setStatus(code);

    auto advance = [this, moved]() {
        position += moved;
        buffer += moved;
        bytesRemaining -= moved;
    };
    if (retry(code)) {
        if (moved > bytesRemaining)
            return endRequest();
        advance();
        zqSleep(0);
        return zqJobBusyHolding;
    }
    std::uint32_t remaining = moved > bytesRemaining ? 0 : bytesRemaining - moved;
    if (moved == 0 || answer != 0 || remaining == 0)
        return endRequest();
    advance();
    return zqJobBusyHolding;
}

std::uint32_t zqFileStreamJob::step()
{
    if (isPaused())
        return zqJobWaiting;
    std::uint32_t type = requestType.load();
    if (isCancelled()) {
        if (type == zqStreamClose && !requester.load())
            return zqJobFinished;  // the handle closes with the job
        setStatus(zqFileResultCancelled);
        return endRequest();
    }

    auto after = [this](std::uint32_t answer) {
        std::uint32_t code = handle->resultCode();
        if (answer != 0 && code == 0)
            code = zqFileResultFailed;
        setStatus(code);
        if (retry(code)) {
            zqSleep(0);
            return zqJobBusyHolding;
        }
        return endRequest();
    };

    switch (type) {
    case zqStreamReadHere:
    case zqStreamWriteHere: {
        std::uint64_t at = 0;
        std::uint32_t answer = handle->tell(&at);
        position = at;
        std::uint32_t code = handle->resultCode();
        if (answer != 0 && code == 0)
            code = zqFileResultFailed;
        setStatus(code);
        if (answer != 0) {
            if (retry(code)) {
                zqSleep(0);
                return zqJobBusyHolding;
            }
            return endRequest();
        }
        std::uint32_t chunkType =
            type == zqStreamReadHere ? zqStreamReadChunk : zqStreamWriteChunk;
        std::uint32_t expected = type;
        if (!requestType.compare_exchange_strong(expected, chunkType))
            return endRequest();
        return chunk(chunkType);
    }
    case zqStreamReadChunk:
    case zqStreamWriteChunk:
        return chunk(type);
    case zqStreamSkip:
        return after(handle->seek(static_cast<std::int64_t>(position), 1,
                                  static_cast<std::uint64_t*>(out)));
    case zqStreamAtEnd:
        return after(handle->isAtEnd(static_cast<std::uint8_t*>(out)));
    case zqStreamRewind:
        if (position >= (1ull << 63)) {
            setStatus(zqFileResultInvalid);
            return endRequest();
        }
        return after(handle->seek(-static_cast<std::int64_t>(position), 1, nullptr));
    case zqStreamSetPosition:
        if (position > static_cast<std::uint64_t>(INT64_MAX)) {
            setStatus(zqFileResultInvalid);
            return endRequest();
        }
        return after(handle->seek(static_cast<std::int64_t>(position), 0, nullptr));
    case zqStreamTell:
        return after(handle->tell(static_cast<std::uint64_t*>(out)));
    case zqStreamClose: {
        std::uint32_t answer = handle->close();
        if (!requester.load())
            return zqJobFinished;
        std::uint32_t code = handle->resultCode();
        if (answer != 0 && code == 0)
            code = zqFileResultFailed;
        setStatus(code);
        return endRequest();
    }
    default:
        setStatus(zqFileResultFailed);
        return endRequest();
    }
}

// ---------------------------------------------------------------- stream

zqFileStream::zqFileStream(zqFileObject* fileObject, zqFileHandle* handle, std::uint32_t mode)
    : jobQueue(fileObject ? fileObject->jobQueue : nullptr),
      streamJob(new zqFileStreamJob(handle, fileObject)),
      mode(mode)
{
    if (fileObject)
        chunkSize.store(fileObject->getChunkSize());
}

zqFileStream::~zqFileStream()
{
    zqFileStreamJob* job = streamJob;
    // A transfer still running stops at its next step.
    std::uint32_t old = job->requestType.exchange(zqStreamClose);
    if (old != zqStreamClose) {
        zqWaitForever(&job->doneSemaphore);
        zqFileStream* stale = job->requester.exchange(nullptr);
        if (stale && stale != this)
            stale->release();
        job->requestType.store(zqStreamClose);
        job->retryCount = 0;
        job->orderKey = priority.load();
        zqFileJobSubmit(jobQueue, job);
    }
    job->release();
}

std::uint32_t zqFileStream::wait(std::uint32_t ms) { return zqFileJobWait(streamJob, ms); }
std::uint32_t zqFileStream::wait() { return zqFileJobWait(streamJob); }
// The stream is the requester of every request its job runs.
void zqFileStream::cancel()
{
    streamJob->cancel();
    status.store(zqFileResultCancelled);
}
void zqFileStream::pause() { streamJob->pause(); }
void zqFileStream::resume() { streamJob->resume(); }

void zqFileStream::queue(std::uint32_t type)
{
    zqFileStreamJob* job = streamJob;
    zqWaitForever(&job->doneSemaphore);
    addRef();
    job->orderKey = getPriority();
    if (zqFileStream* previous = job->requester.exchange(this))
        previous->release();
    job->requestType.store(type);
    job->retryCount = 0;
}

std::uint32_t zqFileStream::syncResult()
{
    std::uint32_t answer = 0;
    if (zqFileRequestResult(this, &answer) != 0)
        return zqFileResultFailed;
    return answer;
}

void zqFileStream::transferAsync(void* buffer, std::uint32_t count, std::uint32_t* done)
{
    queue(mode == zqStreamModeRead ? zqStreamReadHere : zqStreamWriteHere);
    zqFileStreamJob* job = streamJob;
    job->buffer = static_cast<std::uint8_t*>(buffer);
    job->bytesRemaining = count;
    job->doneCounter = done;
    clearDone(done);
    job->chunkSize = chunkSize.load();
    job->position = 0;
    zqFileJobSubmit(jobQueue, job);
}

void zqFileStream::transferAtAsync(void* buffer, std::uint32_t count, std::uint64_t position,
                                   std::uint32_t* done)
{
    queue(mode == zqStreamModeRead ? zqStreamReadChunk : zqStreamWriteChunk);
    zqFileStreamJob* job = streamJob;
    job->buffer = static_cast<std::uint8_t*>(buffer);
    job->bytesRemaining = count;
    job->doneCounter = done;
    clearDone(done);
    job->chunkSize = chunkSize.load();
    job->position = position;
    zqFileJobSubmit(jobQueue, job);
}

void zqFileStream::skipAsync(const std::int64_t* offset, std::uint64_t* position)
{
    queue(zqStreamSkip);
    streamJob->position = static_cast<std::uint64_t>(offset ? *offset : 0);
    streamJob->out = position;
    zqFileJobSubmit(jobQueue, streamJob);
}

void zqFileStream::atEndAsync(std::uint8_t* out)
{
    queue(zqStreamAtEnd);
    streamJob->out = out;
    zqFileJobSubmit(jobQueue, streamJob);
}

void zqFileStream::closeAsync()
{
    if (streamJob->requestType.load() == zqStreamClose)
        return;  // a close is pending
    queue(zqStreamClose);
    zqFileJobSubmit(jobQueue, streamJob);
}

void zqFileStream::rewindAsync(const std::uint64_t* distance)
{
    queue(zqStreamRewind);
    streamJob->position = distance ? *distance : 0;
    zqFileJobSubmit(jobQueue, streamJob);
}

void zqFileStream::setPositionAsync(const std::uint64_t* position)
{
    queue(zqStreamSetPosition);
    streamJob->position = position ? *position : 0;
    zqFileJobSubmit(jobQueue, streamJob);
}

void zqFileStream::tellAsync(std::uint64_t* out)
{
    queue(zqStreamTell);
    streamJob->out = out;
    zqFileJobSubmit(jobQueue, streamJob);
}

std::uint32_t zqFileStream::transfer(void* buffer, std::uint32_t count, std::uint32_t* done)
{
    transferAsync(buffer, count, done);
    return syncResult();
}

std::uint32_t zqFileStream::skip(const std::int64_t* offset, std::uint64_t* position)
{
    skipAsync(offset, position);
    return syncResult();
}

std::uint32_t zqFileStream::atEnd(std::uint8_t* out)
{
    atEndAsync(out);
    return syncResult();
}

std::uint32_t zqFileStream::close()
{
    closeAsync();
    return syncResult();
}

std::uint32_t zqFileStream::rewind(const std::uint64_t* distance)
{
    rewindAsync(distance);
    return syncResult();
}

std::uint32_t zqFileStream::setPosition(const std::uint64_t* position)
{
    setPositionAsync(position);
    return syncResult();
}

std::uint32_t zqFileStream::tell(std::uint64_t* out)
{
    tellAsync(out);
    return syncResult();
}

std::uint32_t zqFileStream::transferAt(void* buffer, std::uint32_t count, std::uint64_t position,
                                       std::uint32_t* done)
{
    transferAtAsync(buffer, count, position, done);
    return syncResult();
}

// ---------------------------------------------------------------- directory job

zqFileDirectoryJob::~zqFileDirectoryJob() { delete handle; }

std::uint32_t zqFileDirectoryJob::step()
{
    if (isPaused())
        return zqJobWaiting;
    std::uint32_t type = requestType.load();
    zqFileDirectoryList* r = requester;
    auto end = [this, r]() {
        requestType.store(0);
        requester = nullptr;
        if (r) {
            dropRequester(r, [this]() {
                requestType.store(zqDirClose);
                handle->close();
            });
        }
        return zqJobFinished;
    };
    if (isCancelled()) {
        if (r)
            r->status.store(zqFileResultCancelled);
        return end();
    }
    std::uint32_t answer;
    switch (type) {
    case zqDirRestart:
        answer = handle->restart();
        break;
    case zqDirNext:
        answer = handle->next(static_cast<zqFileDirEntry*>(out));
        break;
    case zqDirExists:
        answer = handle->folderExists(static_cast<std::uint8_t*>(out));
        break;
    case zqDirCheck:
        answer = handle->checkFolder();
        break;
    case zqDirGetAttributes:
        answer = handle->getFolderAttributes(static_cast<zqFileAttributes*>(out));
        break;
    case zqDirSetAttributes:
        answer = handle->setFolderAttributes(flags);
        break;
    case zqDirClose:
        answer = handle->close();
        break;
    default:
        if (r)
            r->status.store(zqFileResultFailed);
        return end();
    }
    if (!r)
        return end();
    std::uint32_t code = handle->resultCode();
    if (answer != 0 && code == 0)
        code = zqFileResultFailed;
    r->status.store(code);
    if (zqFileRetry(code, r->getRetryLimit(), retryCount)) {
        zqSleep(0);
        return zqJobBusyHolding;
    }
    return end();
}

// ---------------------------------------------------------------- directory list

zqFileDirectoryList::zqFileDirectoryList(zqJobQueue* queue, zqFindHandle* handle,
                                         const char* path)
    : jobQueue(queue), directoryJob(new zqFileDirectoryJob(handle)), path(path ? path : "")
{
}

zqFileDirectoryList::~zqFileDirectoryList()
{
    zqFileDirectoryJob* job = directoryJob;
    std::uint32_t old = job->requestType.exchange(zqDirClose);
    if (old != zqDirClose) {
        zqWaitForever(&job->doneSemaphore);
        job->requester = nullptr;
        job->requestType.store(zqDirClose);
        job->retryCount = 0;
        job->orderKey = priority.load();
        zqFileJobSubmit(jobQueue, job);
    }
    job->release();
}

std::uint32_t zqFileDirectoryList::wait(std::uint32_t ms) { return zqFileJobWait(directoryJob, ms); }
std::uint32_t zqFileDirectoryList::wait() { return zqFileJobWait(directoryJob); }
void zqFileDirectoryList::cancel() { directoryJob->cancel(); }
void zqFileDirectoryList::pause() { directoryJob->pause(); }
void zqFileDirectoryList::resume() { directoryJob->resume(); }

void zqFileDirectoryList::queue(std::uint32_t type, void* out, std::uint32_t flags)
{
    zqFileDirectoryJob* job = directoryJob;
    if (type == zqDirClose && job->requestType.load() == zqDirClose)
        return;
    zqWaitForever(&job->doneSemaphore);
    addRef();
    job->orderKey = getPriority();
    job->requester = this;
    job->requestType.store(type);
    job->retryCount = 0;
    job->out = out;
    job->flags = flags;
    zqFileJobSubmit(jobQueue, job);
}

std::uint32_t zqFileDirectoryList::syncResult()
{
    std::uint32_t answer = 0;
    if (zqFileRequestResult(this, &answer) != 0)
        return zqFileResultFailed;
    return answer;
}

void zqFileDirectoryList::restartAsync() { queue(zqDirRestart, nullptr, 0); }
void zqFileDirectoryList::nextAsync(zqFileDirEntry* entry) { queue(zqDirNext, entry, 0); }
void zqFileDirectoryList::folderExistsAsync(std::uint8_t* out) { queue(zqDirExists, out, 0); }
void zqFileDirectoryList::checkFolderAsync() { queue(zqDirCheck, nullptr, 0); }
void zqFileDirectoryList::closeAsync() { queue(zqDirClose, nullptr, 0); }
void zqFileDirectoryList::getFolderAttributesAsync(zqFileAttributes* out)
{
    queue(zqDirGetAttributes, out, 0);
}
void zqFileDirectoryList::setFolderAttributesAsync(std::uint32_t flags)
{
    queue(zqDirSetAttributes, nullptr, flags);
}

std::uint32_t zqFileDirectoryList::restart()
{
    restartAsync();
    return syncResult();
}

std::uint32_t zqFileDirectoryList::next(zqFileDirEntry* entry)
{
    nextAsync(entry);
    return syncResult();
}

std::uint32_t zqFileDirectoryList::folderExists(std::uint8_t* out)
{
    folderExistsAsync(out);
    return syncResult();
}

std::uint32_t zqFileDirectoryList::checkFolder()
{
    checkFolderAsync();
    return syncResult();
}

std::uint32_t zqFileDirectoryList::close()
{
    closeAsync();
    return syncResult();
}

std::uint32_t zqFileDirectoryList::getFolderAttributes(zqFileAttributes* out)
{
    getFolderAttributesAsync(out);
    return syncResult();
}

std::uint32_t zqFileDirectoryList::setFolderAttributes(std::uint32_t flags)
{
    setFolderAttributesAsync(flags);
    return syncResult();
}
