#pragma once
// File devices: named devices in a process-wide registry that turn paths into
// file objects; file objects open streams (zqFileStream.h). Devices, file
// objects, streams and directory lists are reference-counted requests: each
// runs one asynchronous request at a time on its device's job-queue worker
// and keeps the result of the last one in its status word.
//
// Paths are 8-bit (UTF-8) texts, or UTF-16 texts in the operations whose
// names end in W; "\" and "/" are both separators.
#include <atomic>
#include <cstdint>
#include <string>

#include "zq/zqJob.h"
#include "zq/zqModule.h"
#include "zq/zqRefObject.h"

// Result codes.
constexpr std::uint32_t zqFileResultOk = 0;
constexpr std::uint32_t zqFileResultFailed = 1;
constexpr std::uint32_t zqFileResultCancelled = 3;
constexpr std::uint32_t zqFileResultInvalid = 4;
constexpr std::uint32_t zqFileResultNoMore = 5;
constexpr std::uint32_t zqFileResultTooManyOpen = 6;
constexpr std::uint32_t zqFileResultBusy = 8;

constexpr std::uint32_t zqFileRetryUnlimited = 0xFFFFFFFFu;

// Engine attribute flags.
constexpr std::uint32_t zqFileAttrFolder = 0x01;
constexpr std::uint32_t zqFileAttrReadable = 0x10;
constexpr std::uint32_t zqFileAttrWritable = 0x20;
constexpr std::uint32_t zqFileAttrHidden = 0x80;
constexpr std::uint32_t zqFileAttrArchive = 0x100;
constexpr std::uint32_t zqFileAttrSystem = 0x200;

// File attribute record; times are 64-bit file times (100 ns since 1601).
struct zqFileAttributes {
    std::uint64_t lastWriteTime = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t lastAccessTime = 0;
    std::uint64_t size = 0;
    std::uint32_t flags = 0;
};

// One entry of a directory list; the name stays valid until the next request
// on the same list.
struct zqFileDirEntry {
    const char* name = nullptr;
    std::uint32_t nameLength = 0;
    std::uint32_t extra[2] = {0, 0};
    zqFileAttributes attributes;
};

class zqFileObject;
class zqFileStream;
class zqFileDirectoryList;
class zqFileDevice;

// Common base of devices, file objects, streams and directory lists.
class zqFileRequest : public zqRefObject {
public:
    // Waits until the object's job is idle: 0 idle, 1 time-out or failure.
    // An infinite time-out becomes the longest finite one; wait(0) is the
    // busy test.
    virtual std::uint32_t wait(std::uint32_t ms) { (void)ms; return 0; }
    virtual std::uint32_t wait() { return 0; }
    virtual bool query() { return false; }
    virtual void cancel() {}
    virtual void pause() {}
    virtual void resume() {}
    virtual void setPriority(std::uint32_t value) { priority.store(value); }
    virtual std::uint32_t getPriority() { return priority.load(); }
    virtual void setRetryLimit(std::uint32_t value) { (void)value; }
    virtual std::uint32_t getRetryLimit() { return 0; }

    std::uint32_t readStatus() { return status.load(); }

    std::atomic<std::uint32_t> status{0};
    std::atomic<std::uint32_t> priority{0};
};

// Shared helpers for requests that run on a job: wait-and-re-arm on the
// job's done semaphore.
std::uint32_t zqFileJobWait(zqJob* job, std::uint32_t ms);
std::uint32_t zqFileJobWait(zqJob* job);
// Queues a job whose done count the caller has taken. When the queue cannot
// run it any more (stopped), the job is finished as cancelled at once.
void zqFileJobSubmit(zqJobQueue* queue, zqJob* job);
// Retry rule for busy answers: true when the request is to be stepped again
// (the retry count was raised); otherwise the count is reset where due.
bool zqFileRetry(std::uint32_t answer, std::uint32_t limit, std::uint32_t& retryCount);

// ---------------------------------------------------------------- providers

class zqFileDeviceProvider {
public:
    virtual ~zqFileDeviceProvider() = default;
    // The device with one added reference.
    virtual zqFileDevice* getDevice(const char* name) = 0;
};

// Holds exactly one device; releases it when destroyed.
class zqFileDeviceStdProvider : public zqFileDeviceProvider {
public:
    explicit zqFileDeviceStdProvider(zqFileDevice* device) : device_(device) {}
    ~zqFileDeviceStdProvider() override;
    zqFileDevice* getDevice(const char* name) override;

private:
    zqFileDevice* device_;
};

// The program's path mapper: maps nothing.
class zqFilePathMapper {
public:
    virtual ~zqFilePathMapper() = default;
    virtual void releasePath(void* mapped) { (void)mapped; }
    // outDevice: 12 bytes, set empty by the caller; outPath: set to none.
    virtual void mapW(char* outDevice, char16_t** outPath, const char* device, const char16_t* path)
    {
        (void)outDevice, (void)outPath, (void)device, (void)path;
    }
    virtual void map(char* outDevice, char** outPath, const char* device, const char* path)
    {
        (void)outDevice, (void)outPath, (void)device, (void)path;
    }
};

zqFilePathMapper* zqFilePathMapperGet();

// ---------------------------------------------------------------- device

class zqFileDeviceJob : public zqJob {
public:
    std::uint32_t step() override;

    zqFileDevice* target = nullptr;
    std::uint32_t requestType = 0;
    std::uint32_t retryCount = 0;
    std::string first;
    std::string second;
    std::u16string firstW;
    std::u16string secondW;
    std::uint32_t option = 0;
};

class zqFileDevice : public zqFileRequest {
public:
    zqFileDevice();
    ~zqFileDevice() override;

    std::uint32_t wait(std::uint32_t ms) override;
    std::uint32_t wait() override;
    void cancel() override;
    void pause() override;
    void resume() override;
    void setRetryLimit(std::uint32_t value) override { retryLimit.store(value); }
    std::uint32_t getRetryLimit() override { return retryLimit.load(); }

    // New file object (count 1) or none.
    virtual zqFileObject* openW(const char16_t* path);
    virtual zqFileObject* open(const char* path);
    virtual zqFileDirectoryList* openDirectoryW(const char16_t* path);
    virtual zqFileDirectoryList* openDirectory(const char* path);
    virtual std::uint32_t removeW(const char16_t* path);
    virtual std::uint32_t remove(const char* path);
    virtual std::uint32_t removeTreeW(const char16_t* path);
    virtual std::uint32_t removeTree(const char* path);
    virtual std::uint32_t makeDirectoryW(const char16_t* path, std::uint32_t option);
    virtual std::uint32_t makeDirectory(const char* path, std::uint32_t option);
    virtual std::uint32_t moveW(const char16_t* source, const char16_t* destination);
    virtual std::uint32_t move(const char* source, const char* destination);
    // Queued requests: the result lands in the status word.
    virtual void removeAsyncW(const char16_t* path);
    virtual void removeAsync(const char* path);
    virtual void removeTreeAsyncW(const char16_t* path);
    virtual void removeTreeAsync(const char* path);
    virtual void makeDirectoryAsyncW(const char16_t* path, const std::uint32_t* option);
    virtual void makeDirectoryAsync(const char* path, const std::uint32_t* option);
    virtual void moveAsyncW(const char16_t* source, const char16_t* destination);
    virtual void moveAsync(const char* source, const char* destination);
    // Answers the bytes the full path needs, terminator included; copies it
    // only when it fits, else writes an empty text when there is room for one.
    virtual std::uint32_t getFullPathW(const char16_t* path, char16_t* buffer, std::uint32_t size) = 0;
    virtual std::uint32_t getFullPath(const char* path, char* buffer, std::uint32_t size) = 0;
    virtual void setChunkSize(std::uint32_t bytes) = 0;
    virtual std::uint32_t getChunkSize() = 0;
    // The device's job queue with one added reference (none without one).
    virtual zqJobQueue* getJobQueue();

    zqJobQueue* jobQueue = nullptr;
    std::atomic<std::uint32_t> retryLimit{0};
    zqFileDeviceJob* deviceJob = nullptr;
    std::atomic<std::uint32_t> chunkSize{0};

protected:
    // A device that forwards to another one needs no queue of its own.
    explicit zqFileDevice(bool withQueue);

private:
    void queueRequest(std::uint32_t type, const char* a, const char* b, const char16_t* aw,
                      const char16_t* bw, std::uint32_t option);
};

// ---------------------------------------------------------------- file object

class zqFileObjectJob : public zqJob {
public:
    std::uint32_t step() override;

    zqFileObject* target = nullptr;
    std::uint32_t requestType = 0;
    std::uint32_t retryCount = 0;
    void* out = nullptr;
    std::uint32_t flags = 0;
};

class zqFileObject : public zqFileRequest {
public:
    // Shares the device's job queue (without a reference: the device must
    // outlive the object).
    explicit zqFileObject(zqFileDevice* device);
    ~zqFileObject() override;

    std::uint32_t wait(std::uint32_t ms) override;
    std::uint32_t wait() override;
    void cancel() override;
    void pause() override;
    void resume() override;
    void setRetryLimit(std::uint32_t value) override { retryLimit.store(value); }
    std::uint32_t getRetryLimit() override { return retryLimit.load(); }

    virtual zqFileStream* openRead() { return nullptr; }
    virtual zqFileStream* openWrite() { return nullptr; }
    virtual zqFileStream* openUpdate() { return nullptr; }
    virtual std::uint32_t getSize(std::uint64_t* out) = 0;
    // The exact size where a device tells it apart; the local disk forwards.
    virtual std::uint32_t getExactSize(std::uint64_t* out) { return getSize(out); }
    virtual std::uint32_t exists(std::uint8_t* out) = 0;
    virtual std::uint32_t getAttributes(zqFileAttributes* out) = 0;
    virtual std::uint32_t setAttributes(std::uint32_t flags) = 0;
    // Queued requests (types 1, 3, 5, 6); out-pointers are written by the worker.
    virtual void getSizeAsync(std::uint64_t* out);
    virtual void existsAsync(std::uint8_t* out);
    virtual void getAttributesAsync(zqFileAttributes* out);
    virtual void setAttributesAsync(std::uint32_t flags);
    virtual void setChunkSize(std::uint32_t bytes) { chunkSize.store(bytes); }
    virtual std::uint32_t getChunkSize() { return chunkSize.load(); }

    void* mappedPath = nullptr;
    zqJobQueue* jobQueue = nullptr;
    std::atomic<std::uint32_t> retryLimit{0};
    zqFileObjectJob* fileJob = nullptr;
    std::atomic<std::uint32_t> chunkSize{0};

private:
    void queueRequest(std::uint32_t type, void* out, std::uint32_t flags);
};

// ---------------------------------------------------------------- prefix device

// Puts a base folder in front of every path and forwards to a backing
// device. Paths are kept below the base: a path with a ".." component or a
// drive (":") is refused.
class zqPrefixFileDevice : public zqFileDevice {
public:
    // Takes over one reference to the backing device; the base text is not
    // copied and must outlive the device.
    zqPrefixFileDevice(zqFileDevice* backing, const char* base);
    ~zqPrefixFileDevice() override;

    std::uint32_t wait(std::uint32_t) override { return 0; }
    std::uint32_t wait() override { return 0; }
    void cancel() override {}
    void pause() override {}
    void resume() override {}
    void setPriority(std::uint32_t value) override { backing->setPriority(value); }
    std::uint32_t getPriority() override { return backing->getPriority(); }
    void setRetryLimit(std::uint32_t value) override { backing->setRetryLimit(value); }
    std::uint32_t getRetryLimit() override { return backing->getRetryLimit(); }

    zqFileObject* openW(const char16_t* path) override;
    zqFileObject* open(const char* path) override;
    zqFileDirectoryList* openDirectoryW(const char16_t* path) override;
    zqFileDirectoryList* openDirectory(const char* path) override;
    std::uint32_t removeW(const char16_t* path) override;
    std::uint32_t remove(const char* path) override;
    std::uint32_t removeTreeW(const char16_t* path) override;
    std::uint32_t removeTree(const char* path) override;
    std::uint32_t makeDirectoryW(const char16_t* path, std::uint32_t option) override;
    std::uint32_t makeDirectory(const char* path, std::uint32_t option) override;
    std::uint32_t moveW(const char16_t* source, const char16_t* destination) override;
    std::uint32_t move(const char* source, const char* destination) override;
    void removeAsyncW(const char16_t* path) override;
    void removeAsync(const char* path) override;
    void removeTreeAsyncW(const char16_t* path) override;
    void removeTreeAsync(const char* path) override;
    void makeDirectoryAsyncW(const char16_t* path, const std::uint32_t* option) override;
    void makeDirectoryAsync(const char* path, const std::uint32_t* option) override;
    void moveAsyncW(const char16_t* source, const char16_t* destination) override;
    void moveAsync(const char* source, const char* destination) override;
    std::uint32_t getFullPathW(const char16_t* path, char16_t* buffer, std::uint32_t size) override;
    std::uint32_t getFullPath(const char* path, char* buffer, std::uint32_t size) override;
    void setChunkSize(std::uint32_t bytes) override { backing->setChunkSize(bytes); }
    std::uint32_t getChunkSize() override { return backing->getChunkSize(); }
    zqJobQueue* getJobQueue() override { return backing->getJobQueue(); }

    zqFileDevice* backing;
    const char* base;
};

// The base and the path joined with "\" separators; false for a missing path
// or one that would leave the base.
bool zqPrefixJoin(const char* base, const char* path, std::string* out);

// ---------------------------------------------------------------- registry

// Without a provider this unregisters; without a name it does nothing. An
// earlier provider of the name is replaced, not destroyed.
void zqFileDeviceRegister(const char* name, zqFileDeviceProvider* provider);
void zqFileDeviceUnregister(const char* name);
// Unregisters the name only while `provider` is what it holds; for an owner
// about to free a provider that someone else may have replaced since.
void zqFileDeviceUnregisterProvider(const char* name, zqFileDeviceProvider* provider);
// The device with one added reference, or none.
zqFileDevice* zqFileDeviceFind(const char* name);
// Cancels the requests of every registered device and of its queue.
void zqFileDeviceCloseAll();

// ---------------------------------------------------------------- opening

zqFileObject* zqFileOpen(const char* device, const char* path);
zqFileObject* zqFileOpenW(const char* device, const char16_t* path);
zqFileObject* zqFileOpenDeviceW(const char16_t* device, const char16_t* path);
// "DEVICE:path" (the device name has at most 8 characters); without such a
// prefix the whole text is a path on "LOCAL".
zqFileObject* zqFileOpenPath(const char* text);
// The device name of a UTF-16 text: units above 255 become "_", at most 8.
std::string zqFileNarrowDeviceName(const char16_t* device);

std::uint32_t zqFileGetFullPath(const char* device, const char* path, char* buffer,
                                std::uint32_t size);
std::uint32_t zqFileGetFullPathW(const char* device, const char16_t* path, char16_t* buffer,
                                 std::uint32_t size);
std::uint32_t zqFileGetFullPathDeviceW(const char16_t* device, const char16_t* path,
                                       char16_t* buffer, std::uint32_t size);
// A new text (free with delete[]) or none.
char* zqFileAllocFullPath(const char* device, const char* path);
char16_t* zqFileAllocFullPathW(const char16_t* device, const char16_t* path);

// Waits until the request is idle; writes its status (0 when the wait
// failed) and answers 0, or 1 when the wait failed.
std::uint32_t zqFileRequestResult(zqFileRequest* request, std::uint32_t* out);

// ---------------------------------------------------------------- making devices

// A provider holding a new local disk device with its own job queue.
zqFileDeviceProvider* zqLocalFileDeviceCreate();
// A provider holding a prefix device over a new local disk device.
zqFileDeviceProvider* zqPrefixFileDeviceCreate(const char* base);

// ---------------------------------------------------------------- module

class zqFileDeviceModule : public zqModule {
public:
    // Registers "HOST0" and "LOCAL" with new disk devices; those of an
    // earlier start are freed.
    std::uint32_t start1() override;
    // Cancels every device's requests and stops every job-queue worker. The
    // devices stay registered (and answer "cancelled") for what runs after.
    std::uint32_t stop7() override;

    // The providers this module made (the registry does not own them).
    zqFileDeviceProvider* host0 = nullptr;
    zqFileDeviceProvider* local = nullptr;
};

zqFileDeviceModule* zqFileDeviceModuleGet();

// The full path of a device that keeps paths as they are: the path copied
// with its terminator. Answers the bytes needed (0 for no path); a buffer too
// small for them gets an empty text.
std::uint32_t zqCopyFullPath(const char* path, char* buffer, std::uint32_t size);
std::uint32_t zqCopyFullPathW(const char16_t* path, char16_t* buffer, std::uint32_t size);
