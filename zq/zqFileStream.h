#pragma once
// File streams and directory lists. A stream keeps an open file handle of its
// device kind inside its own job and offers every operation twice: queued on
// the device's worker, and as a synchronous wrapper that queues the same
// request and waits for it. Large transfers are cut into chunks, one chunk
// per step, so that other streams of the device are served in between.
#include <atomic>
#include <cstdint>

#include "zq/zqFileDevice.h"
#include "zq/zqJob.h"

// ---------------------------------------------------------------- handles

// The file handle interface of a device kind. Answers are result codes.
class zqFileHandle {
public:
    virtual ~zqFileHandle() = default;
    // The result code of the last error (0 none).
    virtual std::uint32_t resultCode() = 0;
    virtual std::uint32_t read(void* buffer, std::uint32_t count, std::uint32_t* done) = 0;
    virtual std::uint32_t write(const void* buffer, std::uint32_t count, std::uint32_t* done) = 0;
    // Method 0 from the start, 1 from the current position, 2 from the end.
    virtual std::uint32_t seek(std::int64_t distance, std::uint32_t method,
                               std::uint64_t* position) = 0;
    virtual std::uint32_t tell(std::uint64_t* position) { return seek(0, 1, position); }
    virtual std::uint32_t isAtEnd(std::uint8_t* out) = 0;
    virtual std::uint32_t close() = 0;
    virtual std::uint32_t getAttributes(zqFileAttributes* record)
    {
        *record = zqFileAttributes{};
        return 0;
    }
    virtual std::uint32_t setAttributes(std::uint32_t flags) { (void)flags; return 0; }
    // False for handles that cannot tell their position (a stream then seeks
    // before every chunk).
    virtual bool reportsPosition() { return true; }
};

// The folder enumeration handle of a device kind.
class zqFindHandle {
public:
    virtual ~zqFindHandle() = default;
    virtual std::uint32_t resultCode() = 0;
    virtual std::uint32_t restart() = 0;
    virtual std::uint32_t next(zqFileDirEntry* entry) = 0;
    virtual std::uint32_t folderExists(std::uint8_t* out) = 0;
    virtual std::uint32_t checkFolder() = 0;
    virtual std::uint32_t close() = 0;
    virtual std::uint32_t getFolderAttributes(zqFileAttributes* record) = 0;
    virtual std::uint32_t setFolderAttributes(std::uint32_t flags) = 0;
};

// ---------------------------------------------------------------- streams

// The abstract stream: transferAt is setPosition then transfer, and every
// queued form runs its synchronous twin at once, keeping the answer in the
// status word. Streams that do not live on a device derive from it.
class zqFileStreamBase : public zqFileRequest {
public:
    virtual std::uint32_t transfer(void* buffer, std::uint32_t count, std::uint32_t* done) = 0;
    virtual std::uint32_t skip(const std::int64_t* offset, std::uint64_t* position) = 0;
    virtual std::uint32_t atEnd(std::uint8_t* out) = 0;
    virtual std::uint32_t close() = 0;
    virtual void transferAsync(void* buffer, std::uint32_t count, std::uint32_t* done)
    {
        status.store(transfer(buffer, count, done));
    }
    virtual void skipAsync(const std::int64_t* offset, std::uint64_t* position)
    {
        status.store(skip(offset, position));
    }
    virtual void atEndAsync(std::uint8_t* out) { status.store(atEnd(out)); }
    virtual void closeAsync() { status.store(close()); }
    // The counter's value, read atomically.
    virtual std::uint32_t readCounter(std::uint32_t* counter);
    virtual std::uint32_t rewind(const std::uint64_t* distance) = 0;
    virtual std::uint32_t setPosition(const std::uint64_t* position) = 0;
    virtual std::uint32_t tell(std::uint64_t* out) = 0;
    virtual void rewindAsync(const std::uint64_t* distance) { status.store(rewind(distance)); }
    virtual void setPositionAsync(const std::uint64_t* position)
    {
        status.store(setPosition(position));
    }
    virtual void tellAsync(std::uint64_t* out) { status.store(tell(out)); }
    virtual void transferAtAsync(void* buffer, std::uint32_t count, std::uint64_t position,
                                 std::uint32_t* done)
    {
        status.store(transferAt(buffer, count, position, done));
    }
    virtual std::uint32_t transferAt(void* buffer, std::uint32_t count, std::uint64_t position,
                                     std::uint32_t* done);
};

// Stream request types.
constexpr std::uint32_t zqStreamReadHere = 1;
constexpr std::uint32_t zqStreamWriteHere = 2;
constexpr std::uint32_t zqStreamSkip = 3;
constexpr std::uint32_t zqStreamAtEnd = 4;
constexpr std::uint32_t zqStreamRewind = 5;
constexpr std::uint32_t zqStreamSetPosition = 6;
constexpr std::uint32_t zqStreamTell = 7;
constexpr std::uint32_t zqStreamClose = 8;
constexpr std::uint32_t zqStreamReadChunk = 9;
constexpr std::uint32_t zqStreamWriteChunk = 10;

// Stream kinds (the open mode of the handle).
constexpr std::uint32_t zqStreamModeRead = 0;
constexpr std::uint32_t zqStreamModeWrite = 1;
constexpr std::uint32_t zqStreamModeAppend = 2;
constexpr std::uint32_t zqStreamModeUpdate = 3;

class zqFileStream;

class zqFileStreamJob : public zqJob {
public:
    // Takes over the handle; adds a reference to the file object.
    zqFileStreamJob(zqFileHandle* handle, zqFileObject* fileObject);
    // Deletes the handle (closing it when open) and releases the file object.
    ~zqFileStreamJob() override;

    std::uint32_t step() override;

    zqFileHandle* handle;
    std::atomic<zqFileStream*> requester{nullptr};
    zqFileObject* fileObject;
    std::atomic<std::uint32_t> requestType{0};
    std::uint32_t retryCount = 0;
    std::uint64_t position = 0;
    std::uint8_t* buffer = nullptr;
    void* out = nullptr;  // out-pointer of the skip, at-end and tell requests
    std::uint32_t* doneCounter = nullptr;
    std::uint32_t bytesRemaining = 0;
    std::uint32_t chunkSize = 0;

private:
    std::uint32_t endRequest();
    std::uint32_t chunk(std::uint32_t type);
    void setStatus(std::uint32_t value);
    bool retry(std::uint32_t answer);
};

// A stream of a device: reading (openRead), writing that creates or truncates
// (openWrite) or updating that opens or creates without truncating
// (openUpdate).
class zqFileStream : public zqFileStreamBase {
public:
    // Takes over the handle; the queue is the device's (kept without a
    // reference) and the chunk size the file object's.
    zqFileStream(zqFileObject* fileObject, zqFileHandle* handle, std::uint32_t mode);
    // Closes the handle on the worker, then drops the job.
    ~zqFileStream() override;

    std::uint32_t wait(std::uint32_t ms) override;
    std::uint32_t wait() override;
    void cancel() override;
    void pause() override;
    void resume() override;
    void setRetryLimit(std::uint32_t value) override { retryLimit.store(value); }
    std::uint32_t getRetryLimit() override { return retryLimit.load(); }

    std::uint32_t transfer(void* buffer, std::uint32_t count, std::uint32_t* done) override;
    std::uint32_t skip(const std::int64_t* offset, std::uint64_t* position) override;
    std::uint32_t atEnd(std::uint8_t* out) override;
    std::uint32_t close() override;
    void transferAsync(void* buffer, std::uint32_t count, std::uint32_t* done) override;
    void skipAsync(const std::int64_t* offset, std::uint64_t* position) override;
    void atEndAsync(std::uint8_t* out) override;
    void closeAsync() override;
    std::uint32_t rewind(const std::uint64_t* distance) override;
    std::uint32_t setPosition(const std::uint64_t* position) override;
    std::uint32_t tell(std::uint64_t* out) override;
    void rewindAsync(const std::uint64_t* distance) override;
    void setPositionAsync(const std::uint64_t* position) override;
    void tellAsync(std::uint64_t* out) override;
    void transferAtAsync(void* buffer, std::uint32_t count, std::uint64_t position,
                         std::uint32_t* done) override;
    std::uint32_t transferAt(void* buffer, std::uint32_t count, std::uint64_t position,
                             std::uint32_t* done) override;

    zqJobQueue* jobQueue;
    std::atomic<std::uint32_t> chunkSize{0};
    std::atomic<std::uint32_t> retryLimit{0};
    zqFileStreamJob* streamJob;
    std::uint32_t mode;

private:
    // Steps 2 to 4 of queuing (the caller has dealt with a pending close).
    void queue(std::uint32_t type);
    std::uint32_t syncResult();
};

// ---------------------------------------------------------------- directory lists

constexpr std::uint32_t zqDirRestart = 1;
constexpr std::uint32_t zqDirNext = 2;
constexpr std::uint32_t zqDirExists = 3;
constexpr std::uint32_t zqDirCheck = 4;
constexpr std::uint32_t zqDirGetAttributes = 5;
constexpr std::uint32_t zqDirSetAttributes = 6;
constexpr std::uint32_t zqDirClose = 7;

class zqFileDirectoryList;

class zqFileDirectoryJob : public zqJob {
public:
    explicit zqFileDirectoryJob(zqFindHandle* handle) : handle(handle) {}
    ~zqFileDirectoryJob() override;

    std::uint32_t step() override;

    zqFindHandle* handle;
    zqFileDirectoryList* requester = nullptr;
    std::atomic<std::uint32_t> requestType{0};
    std::uint32_t retryCount = 0;
    void* out = nullptr;
    std::uint32_t flags = 0;
};

class zqFileDirectoryList : public zqFileRequest {
public:
    // Takes over the handle; the queue is the device's, kept without a
    // reference.
    zqFileDirectoryList(zqJobQueue* queue, zqFindHandle* handle, const char* path);
    ~zqFileDirectoryList() override;

    std::uint32_t wait(std::uint32_t ms) override;
    std::uint32_t wait() override;
    void cancel() override;
    void pause() override;
    void resume() override;
    void setRetryLimit(std::uint32_t value) override { retryLimit.store(value); }
    std::uint32_t getRetryLimit() override { return retryLimit.load(); }

    std::uint32_t restart();
    // Status 5 at the end of the folder.
    std::uint32_t next(zqFileDirEntry* entry);
    std::uint32_t folderExists(std::uint8_t* out);
    std::uint32_t checkFolder();
    void restartAsync();
    void nextAsync(zqFileDirEntry* entry);
    void folderExistsAsync(std::uint8_t* out);
    void checkFolderAsync();
    std::uint32_t close();
    void closeAsync();
    std::uint32_t getFolderAttributes(zqFileAttributes* out);
    void getFolderAttributesAsync(zqFileAttributes* out);
    std::uint32_t setFolderAttributes(std::uint32_t flags);
    void setFolderAttributesAsync(std::uint32_t flags);

    zqJobQueue* jobQueue;
    std::atomic<std::uint32_t> retryLimit{0};
    zqFileDirectoryJob* directoryJob;
    std::string path;

private:
    void queue(std::uint32_t type, void* out, std::uint32_t flags);
    std::uint32_t syncResult();
};
