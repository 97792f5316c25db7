/*
 * Runs file requests on named devices, either directly in the caller's thread or queued as a job
 * on a worker. A queued request waits for the target's single job to be idle, adds a reference to
 * the target, fills in the job and submits it; step() then calls the matching direct method,
 * stores the answer in the status word and drops the reference. Opening leads from a device name
 * through the path mapper to the registry, whose provider hands out a referenced device. A prefix
 * device puts its base in front of 8-bit paths and passes them to a backing device. The module
 * fills the registry at start, and at stop cancels requests before it stops the workers.
 */
#include "zq/zqFileDevice.h"

#include <cstring>
#include <map>
#include <new>
#include <thread>
#include <type_traits>

#include "platform/pfFile.h"
#include "zq/zqFileStream.h"
#include "zq/zqLocalFileDevice.h"

// ---------------------------------------------------------------- job helpers

std::uint32_t zqFileJobWait(zqJob* job, std::uint32_t ms)
{
    // A missing job counts as idle, so the caller gets 0 at once instead of blocking.
    if (!job)
        return 0;
    if (ms == zqInfinite)
        ms = zqLongestFinite;
    return zqWaitRearmTimed(&job->doneSemaphore, ms) == zqWaitSatisfied ? 0 : 1;
}

std::uint32_t zqFileJobWait(zqJob* job)
{
    if (!job)
        return 0;
    return zqWaitRearm(&job->doneSemaphore) == zqWaitSatisfied ? 0 : 1;
}

void zqFileJobSubmit(zqJobQueue* queue, zqJob* job)
{
    // A null queue is handled like a refused submit, so a queued request on an object without a
    // queue ends as cancelled.
    if (queue && queue->submit(job))
        return;
    // Nothing will ever step it: finish it as cancelled here, so that no
    // caller waits for it for ever.
    job->cancel();
    // The steps run here in the caller's thread. A step that finds the job cancelled stores
    // zqFileResultCancelled and drops the target's reference, so the clean-up is the same as on
    // the worker.
    while (job->step() != zqJobFinished) {
    }
    // The caller took the done count before submitting. It has to be given back here, or the next
    // request on the same job would wait for ever.
    zqSemaphoreRelease(&job->doneSemaphore);
}

bool zqFileRetry(std::uint32_t answer, std::uint32_t limit, std::uint32_t& retryCount)
{
    if (answer == zqFileResultBusy) {
        // With limit 2 a request that stays busy runs three times: the count goes 0 to 1, then 1
        // to 2, and the third busy answer finds 2 > 2 false and is final. Limit 0 means no retry
        // at all.
        if (limit == zqFileRetryUnlimited || limit > retryCount) {
            ++retryCount;
            return true;
        }
        retryCount = 0;
        return false;
    }
    // Other failures leave the count as it is; the queueRequest methods set it to 0 before the
    // next request.
    if (answer == zqFileResultOk)
        retryCount = 0;
    return false;
}

namespace {

bool toNarrow(const char16_t* text, std::string* out)
{
    // False for a null text as well as for one that cannot be converted. The UTF-16 methods of the
    // base device then pass a null path on, so the 8-bit method decides what to answer.
    return text && pf::utf16ToUtf8(text, out);
}

}  // namespace

// ---------------------------------------------------------------- providers and mapper

zqFileDeviceStdProvider::~zqFileDeviceStdProvider()
{
    // Gives back the reference taken over in the constructor. The device itself lives on while
    // someone else still holds one.
    if (device_)
        device_->release();
}

zqFileDevice* zqFileDeviceStdProvider::getDevice(const char*)
{
    // The name is ignored: the same device is handed out under whatever name the provider was
    // registered. The reference is added for the caller, who must release it.
    if (device_)
        device_->addRef();
    return device_;
}

zqFilePathMapper* zqFilePathMapperGet()
{
    static zqFilePathMapper mapper;
    return &mapper;
}

// ---------------------------------------------------------------- device job

namespace {

// Each value selects one case in zqFileDeviceJob::step(). The W types read firstW and secondW, the
// others first and second, so a type must be queued with the matching pair of texts.
enum : std::uint32_t {
    kDevRemove = 1,
    kDevRemoveW = 2,
    kDevRemoveTree = 3,
    kDevRemoveTreeW = 4,
    kDevMakeDir = 5,
    kDevMakeDirW = 6,
    kDevMove = 7,
    kDevMoveW = 8,
};

// Drops the job's reference on its device. This runs on the device's own
// worker, which the device's destruction stops and waits for: when the
// reference is the last one, another thread does the release.
void releaseFromWorker(zqFileDevice* device)
{
    for (;;) {
        // The count is lowered here only from 2 or more, so this thread never takes it to zero. If
        // the exchange fails because another thread changed the count, the loop reads it again. At
        // 1 nothing is subtracted here; the release() in the new thread does that.
        std::int32_t count = device->refCount.load();
        if (count <= 1) {
            std::thread([device]() { device->release(); }).detach();
            return;
        }
        if (device->refCount.compare_exchange_weak(count, count - 1))
            return;
    }
}

}  // namespace

// Makes one attempt at the stored request. Pause is tested first, so a paused job keeps its target
// and texts, and a cancel is acted on only when isPaused() no longer holds. The target stays set
// from queueRequest until finishRequest, which makes a null target mean that there is nothing to
// do.
std::uint32_t zqFileDeviceJob::step()
{
    if (isPaused())
        return zqJobWaiting;
    zqFileDevice* device = target;
    auto finishRequest = [this]() {
        first.clear();
        second.clear();
        firstW.clear();
        secondW.clear();
        // The pointer is moved out before the reference is dropped. After releaseFromWorker the
        // device may be destroyed by another thread, and its destructor releases this job, so
        // nothing after that call may use the device.
        zqFileDevice* held = target;
        target = nullptr;
        if (held)
            releaseFromWorker(held);
        return zqJobFinished;
    };
    if (!device)
        return zqJobFinished;
    if (isCancelled()) {
        device->status.store(zqFileResultCancelled);
        return finishRequest();
    }
    std::uint32_t answer;
    switch (requestType) {
    case kDevRemove:
        answer = device->remove(first.c_str());
        break;
    case kDevRemoveW:
        answer = device->removeW(firstW.c_str());
        break;
    case kDevRemoveTree:
        answer = device->removeTree(first.c_str());
        break;
    case kDevRemoveTreeW:
        answer = device->removeTreeW(firstW.c_str());
        break;
    case kDevMakeDir:
        answer = device->makeDirectory(first.c_str(), option);
        break;
    case kDevMakeDirW:
        answer = device->makeDirectoryW(firstW.c_str(), option);
        break;
    case kDevMove:
        answer = device->move(first.c_str(), second.c_str());
        break;
    case kDevMoveW:
        answer = device->moveW(firstW.c_str(), secondW.c_str());
        break;
    default:
        // An unknown type ends the request as failed, without a retry.
        device->status.store(zqFileResultFailed);
        return finishRequest();
    }
    // Stored before finishRequest gives up the reference that keeps the device alive. It is stored
    // on every attempt, so a reader can see zqFileResultBusy while retries are still going on.
    device->status.store(answer);
    if (zqFileRetry(answer, device->getRetryLimit(), retryCount)) {
        zqSleep(0);
        // Target, type and texts are left in place, so the next step repeats the same call.
        return zqJobBusyHolding;
    }
    return finishRequest();
}

// ---------------------------------------------------------------- device

zqFileDevice::zqFileDevice() : zqFileDevice(true) {}

// Without a queue jobQueue stays null. The job is made in either case, because cancel(), pause()
// and resume() use it without a test.
zqFileDevice::zqFileDevice(bool withQueue)
{
    if (withQueue)
        jobQueue = zqJobQueue::create();
    deviceJob = new zqFileDeviceJob();
}

zqFileDevice::~zqFileDevice()
{
    // A queued request holds a reference to its device until it is finished, so no request still
    // has this device as its target when the destructor runs.
    if (deviceJob)
        deviceJob->release();
    if (jobQueue)
        jobQueue->release();
}

std::uint32_t zqFileDevice::wait(std::uint32_t ms) { return zqFileJobWait(deviceJob, ms); }
std::uint32_t zqFileDevice::wait() { return zqFileJobWait(deviceJob); }
void zqFileDevice::cancel() { deviceJob->cancel(); }
void zqFileDevice::pause() { deviceJob->pause(); }
void zqFileDevice::resume() { deviceJob->resume(); }

zqFileObject* zqFileDevice::openW(const char16_t* path)
{
    std::string p;
    // The base UTF-16 forms convert the path and call the virtual 8-bit form, so a device that
    // overrides only the 8-bit form serves both. A null or unconvertible path arrives there as
    // null.
    return toNarrow(path, &p) ? open(p.c_str()) : open(nullptr);
}

zqFileObject* zqFileDevice::open(const char*) { return nullptr; }

zqFileDirectoryList* zqFileDevice::openDirectoryW(const char16_t* path)
{
    std::string p;
    return toNarrow(path, &p) ? openDirectory(p.c_str()) : openDirectory(nullptr);
}

zqFileDirectoryList* zqFileDevice::openDirectory(const char*) { return nullptr; }

std::uint32_t zqFileDevice::removeW(const char16_t* path)
{
    std::string p;
    return toNarrow(path, &p) ? remove(p.c_str()) : remove(nullptr);
}

std::uint32_t zqFileDevice::remove(const char*) { return 0; }

std::uint32_t zqFileDevice::removeTreeW(const char16_t* path)
{
    std::string p;
    return toNarrow(path, &p) ? removeTree(p.c_str()) : removeTree(nullptr);
}

std::uint32_t zqFileDevice::removeTree(const char*) { return 0; }

std::uint32_t zqFileDevice::makeDirectoryW(const char16_t* path, std::uint32_t option)
{
    std::string p;
    return toNarrow(path, &p) ? makeDirectory(p.c_str(), option) : makeDirectory(nullptr, option);
}

std::uint32_t zqFileDevice::makeDirectory(const char*, std::uint32_t) { return 0; }

std::uint32_t zqFileDevice::moveW(const char16_t* source, const char16_t* destination)
{
    std::string s, d;
    // The two texts are converted separately, so move() still gets the good one when the other
    // fails.
    bool okS = toNarrow(source, &s);
    bool okD = toNarrow(destination, &d);
    return move(okS ? s.c_str() : nullptr, okD ? d.c_str() : nullptr);
}

std::uint32_t zqFileDevice::move(const char*, const char*) { return 0; }

// Blocks the caller while an earlier request of this device is under way, then has the job's
// fields to itself until the submit. The texts are copied into the job, so the caller may free its
// own as soon as this returns.
void zqFileDevice::queueRequest(std::uint32_t type, const char* a, const char* b,
                                const char16_t* aw, const char16_t* bw, std::uint32_t option)
{
    zqFileDeviceJob* job = deviceJob;
    // One request at a time: the previous one of this device must be done.
    zqWaitForever(&job->doneSemaphore);
    // Keeps the device alive while the request is queued or running. It must come before the
    // submit, since the worker may finish the request and drop the reference before the submit
    // returns.
    addRef();
    job->orderKey = getPriority();
    job->target = this;
    job->requestType = type;
    job->retryCount = 0;
    // A null text is stored as an empty one, so on the queued path the direct method is called
    // with "" and not with null.
    job->first = a ? a : "";
    job->second = b ? b : "";
    job->firstW = aw ? aw : u"";
    job->secondW = bw ? bw : u"";
    job->option = option;
    zqFileJobSubmit(jobQueue, job);
}

void zqFileDevice::removeAsyncW(const char16_t* path)
{
    queueRequest(kDevRemoveW, nullptr, nullptr, path, nullptr, 0);
}

void zqFileDevice::removeAsync(const char* path)
{
    queueRequest(kDevRemove, path, nullptr, nullptr, nullptr, 0);
}

void zqFileDevice::removeTreeAsyncW(const char16_t* path)
{
    queueRequest(kDevRemoveTreeW, nullptr, nullptr, path, nullptr, 0);
}

void zqFileDevice::removeTreeAsync(const char* path)
{
    queueRequest(kDevRemoveTree, path, nullptr, nullptr, nullptr, 0);
}

void zqFileDevice::makeDirectoryAsyncW(const char16_t* path, const std::uint32_t* option)
{
    // The option is read now, so the pointer need not stay valid while the request is queued. A
    // null pointer means 0.
    queueRequest(kDevMakeDirW, nullptr, nullptr, path, nullptr, option ? *option : 0);
}

void zqFileDevice::makeDirectoryAsync(const char* path, const std::uint32_t* option)
{
    queueRequest(kDevMakeDir, path, nullptr, nullptr, nullptr, option ? *option : 0);
}

void zqFileDevice::moveAsyncW(const char16_t* source, const char16_t* destination)
{
    queueRequest(kDevMoveW, nullptr, nullptr, source, destination, 0);
}

void zqFileDevice::moveAsync(const char* source, const char* destination)
{
    queueRequest(kDevMove, source, destination, nullptr, nullptr, 0);
}

zqJobQueue* zqFileDevice::getJobQueue()
{
    if (jobQueue)
        jobQueue->addRef();
    return jobQueue;
}

// ---------------------------------------------------------------- file object job

namespace {

enum : std::uint32_t {
    kObjSize = 1,
    kObjExactSize = 2,
    kObjExists = 3,
    kObjGetAttributes = 5,
    kObjSetAttributes = 6,
};

}  // namespace

// Goes through the same stages as the device's step, but releases its target directly. Destroying
// a file object releases its job and not the queue, so the base destructor has no worker to wait
// for and needs no other thread.
std::uint32_t zqFileObjectJob::step()
{
    if (isPaused())
        return zqJobWaiting;
    zqFileObject* object = target;
    auto finishRequest = [this]() {
        zqFileObject* held = target;
        // Cleared before the release, which may destroy the object and with it the object's
        // reference to this job.
        target = nullptr;
        out = nullptr;
        if (held)
            held->release();
        return zqJobFinished;
    };
    if (!object)
        return zqJobFinished;
    if (isCancelled()) {
        object->status.store(zqFileResultCancelled);
        return finishRequest();
    }
    std::uint32_t answer;
    switch (requestType) {
    case kObjSize:
        // `out` has no type of its own: the request type alone decides what it points to. Each
        // queueing method therefore has to pair its type with the right pointer, as getSizeAsync
        // does with kObjSize and a 64-bit value.
        answer = object->getSize(static_cast<std::uint64_t*>(out));
        break;
    case kObjExactSize:
        answer = object->getExactSize(static_cast<std::uint64_t*>(out));
        break;
    case kObjExists:
        answer = object->exists(static_cast<std::uint8_t*>(out));
        break;
    case kObjGetAttributes:
        answer = object->getAttributes(static_cast<zqFileAttributes*>(out));
        break;
    case kObjSetAttributes:
        answer = object->setAttributes(flags);
        break;
    default:
        object->status.store(zqFileResultFailed);
        return finishRequest();
    }
    object->status.store(answer);
    if (zqFileRetry(answer, object->getRetryLimit(), retryCount)) {
        zqSleep(0);
        return zqJobBusyHolding;
    }
    return finishRequest();
}

// ---------------------------------------------------------------- file object

zqFileObject::zqFileObject(zqFileDevice* device)
{
    // Without a device there is no queue either, and queued requests on the object end at once as
    // cancelled.
    jobQueue = device ? device->jobQueue : nullptr;
    // The chunk size is copied once; a later setChunkSize on the device does not change objects
    // that are already open.
    if (device)
        chunkSize.store(device->getChunkSize());
    fileJob = new zqFileObjectJob();
}

zqFileObject::~zqFileObject()
{
    // openMapped sets this after a successful open. From then on the object owns the mapped path
    // and gives it back to the mapper here.
    if (mappedPath)
        zqFilePathMapperGet()->releasePath(mappedPath);
    if (fileJob)
        fileJob->release();
}

std::uint32_t zqFileObject::wait(std::uint32_t ms) { return zqFileJobWait(fileJob, ms); }
std::uint32_t zqFileObject::wait() { return zqFileJobWait(fileJob); }
void zqFileObject::cancel() { fileJob->cancel(); }
void zqFileObject::pause() { fileJob->pause(); }
void zqFileObject::resume() { fileJob->resume(); }

// Follows the same order as the device's queueRequest: take the done count, add a reference, fill
// the job, submit. `out` is kept as a bare pointer and written by the worker, so it must stay
// valid until the request is done.
void zqFileObject::queueRequest(std::uint32_t type, void* out, std::uint32_t flags)
{
    zqFileObjectJob* job = fileJob;
    zqWaitForever(&job->doneSemaphore);
    addRef();
    job->orderKey = getPriority();
    job->target = this;
    job->requestType = type;
    job->retryCount = 0;
    job->out = out;
    job->flags = flags;
    zqFileJobSubmit(jobQueue, job);
}

void zqFileObject::getSizeAsync(std::uint64_t* out) { queueRequest(kObjSize, out, 0); }
void zqFileObject::existsAsync(std::uint8_t* out) { queueRequest(kObjExists, out, 0); }
void zqFileObject::getAttributesAsync(zqFileAttributes* out)
{
    queueRequest(kObjGetAttributes, out, 0);
}
void zqFileObject::setAttributesAsync(std::uint32_t flags)
{
    queueRequest(kObjSetAttributes, nullptr, flags);
}

// ---------------------------------------------------------------- prefix device

bool zqPrefixJoin(const char* base, const char* path, std::string* out)
{
    // Cleared before the first test, and nothing is appended until all tests have passed, so a
    // refused path leaves the result empty.
    out->clear();
    if (!path)
        return false;
    // Keep every path below the base: no drive, no step up.
    if (std::strchr(path, ':'))
        return false;
    const char* component = path;
    // The loop also handles the terminator as the end of a component, so "a/.." is refused just
    // like "a/../b". Only a component of exactly two dots counts: "..." and "a..b" pass.
    for (const char* c = path;; ++c) {
        if (*c == '/' || *c == '\\' || *c == 0) {
            if (c - component == 2 && component[0] == '.' && component[1] == '.')
                return false;
            if (*c == 0)
                break;
            component = c + 1;
        }
    }
    std::size_t baseLength = base ? std::strlen(base) : 0;
    out->reserve(baseLength + std::strlen(path) + 2);
    if (base)
        out->append(base);
    // A separator is added only where none is present: "data" with "a/b" gives "data\a\b", "data\"
    // with "a" gives "data\a", and "data" with "/a" gives "data\a". An empty base adds none, so
    // the path stays relative. An empty path gives "data\".
    if (path[0] != '/' && path[0] != '\\' && baseLength != 0 && base[baseLength - 1] != '\\')
        out->push_back('\\');
    // Only the path's separators are changed; the base has been copied as it is.
    for (const char* c = path; *c; ++c)
        out->push_back(*c == '/' ? '\\' : *c);
    return true;
}

namespace {

// Calls the backing device with the path joined below the base; a path that
// would leave the base gets the refused answer and never reaches it.
template <class Answer, class Call>
Answer viaBase(const char* base, const char* path, Answer refused, Call call)
{
    // The joined text lives only until the call returns. That is enough for the base device's
    // queued requests too, since queueRequest copies its texts.
    std::string joined;
    if (!zqPrefixJoin(base, path, &joined))
        return refused;
    return call(joined.c_str());
}

}  // namespace

// Made without a queue of its own: accepted requests run on the backing device, and getJobQueue()
// hands out that device's queue.
zqPrefixFileDevice::zqPrefixFileDevice(zqFileDevice* backing, const char* base)
    : zqFileDevice(false), backing(backing), base(base)
{
}

zqPrefixFileDevice::~zqPrefixFileDevice()
{
    if (backing)
        backing->release();
}

// The UTF-16 forms are not served by a prefix device: status 1.
zqFileObject* zqPrefixFileDevice::openW(const char16_t*)
{
    status.store(zqFileResultFailed);
    return nullptr;
}

zqFileObject* zqPrefixFileDevice::open(const char* path)
{
    return viaBase(base, path, static_cast<zqFileObject*>(nullptr), [&](const char* p) { return backing->open(p); });
}

zqFileDirectoryList* zqPrefixFileDevice::openDirectoryW(const char16_t*)
{
    status.store(zqFileResultFailed);
    return nullptr;
}

zqFileDirectoryList* zqPrefixFileDevice::openDirectory(const char* path)
{
    return viaBase(base, path, static_cast<zqFileDirectoryList*>(nullptr), [&](const char* p) { return backing->openDirectory(p); });
}

std::uint32_t zqPrefixFileDevice::removeW(const char16_t*)
{
    status.store(zqFileResultFailed);
    return zqFileResultFailed;
}

std::uint32_t zqPrefixFileDevice::remove(const char* path)
{
    return viaBase(base, path, zqFileResultFailed, [&](const char* p) { return backing->remove(p); });
}

std::uint32_t zqPrefixFileDevice::removeTreeW(const char16_t*)
{
    status.store(zqFileResultFailed);
    return zqFileResultFailed;
}

std::uint32_t zqPrefixFileDevice::removeTree(const char* path)
{
    return viaBase(base, path, zqFileResultFailed, [&](const char* p) { return backing->removeTree(p); });
}

std::uint32_t zqPrefixFileDevice::makeDirectoryW(const char16_t*, std::uint32_t)
{
    status.store(zqFileResultFailed);
    return zqFileResultFailed;
}

std::uint32_t zqPrefixFileDevice::makeDirectory(const char* path, std::uint32_t option)
{
    return viaBase(base, path, zqFileResultFailed, [&](const char* p) { return backing->makeDirectory(p, option); });
}

std::uint32_t zqPrefixFileDevice::moveW(const char16_t*, const char16_t*)
{
    status.store(zqFileResultFailed);
    return zqFileResultFailed;
}

std::uint32_t zqPrefixFileDevice::move(const char* source, const char* destination)
{
    std::string s, d;
    // Both paths are checked before the backing device is called, so a refused destination leaves
    // the source untouched.
    if (!zqPrefixJoin(base, source, &s) || !zqPrefixJoin(base, destination, &d))
        return zqFileResultFailed;
    return backing->move(s.c_str(), d.c_str());
}

void zqPrefixFileDevice::removeAsyncW(const char16_t*) { status.store(zqFileResultFailed); }

// A refused path never reaches the backing device; its status word tells.
void zqPrefixFileDevice::removeAsync(const char* path)
{
    // An accepted request uses the backing device's job and status word. This device's own status
    // is written only when the path is refused.
    if (!viaBase(base, path, false, [&](const char* p) { backing->removeAsync(p); return true; }))
        status.store(zqFileResultFailed);
}

void zqPrefixFileDevice::removeTreeAsyncW(const char16_t*) { status.store(zqFileResultFailed); }

void zqPrefixFileDevice::removeTreeAsync(const char* path)
{
    if (!viaBase(base, path, false, [&](const char* p) { backing->removeTreeAsync(p); return true; }))
        status.store(zqFileResultFailed);
}

void zqPrefixFileDevice::makeDirectoryAsyncW(const char16_t*, const std::uint32_t*)
{
    status.store(zqFileResultFailed);
}

void zqPrefixFileDevice::makeDirectoryAsync(const char* path, const std::uint32_t* option)
{
    if (!viaBase(base, path, false, [&](const char* p) { backing->makeDirectoryAsync(p, option); return true; }))
        status.store(zqFileResultFailed);
}

void zqPrefixFileDevice::moveAsyncW(const char16_t*, const char16_t*)
{
    status.store(zqFileResultFailed);
}

void zqPrefixFileDevice::moveAsync(const char* source, const char* destination)
{
    std::string s, d;
    if (!zqPrefixJoin(base, source, &s) || !zqPrefixJoin(base, destination, &d)) {
        status.store(zqFileResultFailed);
        return;
    }
    backing->moveAsync(s.c_str(), d.c_str());
}

std::uint32_t zqPrefixFileDevice::getFullPathW(const char16_t*, char16_t* buffer,
                                               std::uint32_t size)
{
    if (buffer && size >= 2 * sizeof(char16_t))
        buffer[0] = 0;
    return 0;
}

std::uint32_t zqPrefixFileDevice::getFullPath(const char* path, char* buffer, std::uint32_t size)
{
    std::string joined;
    // A refused path answers 0 and empties the buffer, so a caller that ignores the answer still
    // reads a terminated text.
    if (!zqPrefixJoin(base, path, &joined)) {
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return backing->getFullPath(joined.c_str(), buffer, size);
}

// ---------------------------------------------------------------- registry

namespace {

// The lock guards the map. The provider pointers are borrowed: replacing or erasing an entry frees
// nothing, so whoever made a provider must unregister it before deleting it.
struct DeviceRegistry {
    zqRwLock lock;
    std::map<std::string, zqFileDeviceProvider*> providers;
};

// Being constinit, this is ready before any dynamic initialisation, so the registry does not
// depend on the order in which other files' static objects are built.
constinit zqCreateOnce<DeviceRegistry> registryOnce;

DeviceRegistry& registry()
{
    return *registryOnce.get([](void* storage) {
        auto* built = ::new (storage) DeviceRegistry();
        // The lock is set up before the builder hands the registry back, since every user takes it
        // first.
        built->lock.init();
        return built;
    });
}

}  // namespace

void zqFileDeviceRegister(const char* name, zqFileDeviceProvider* provider)
{
    if (!name)
        return;
    if (!provider) {
        zqFileDeviceUnregister(name);
        return;
    }
    DeviceRegistry& r = registry();
    r.lock.lockExclusive();
    r.providers[name] = provider;
    r.lock.unlockExclusive();
}

void zqFileDeviceUnregister(const char* name)
{
    if (!name)
        return;
    DeviceRegistry& r = registry();
    r.lock.lockExclusive();
    r.providers.erase(name);
    r.lock.unlockExclusive();
}

void zqFileDeviceUnregisterProvider(const char* name, zqFileDeviceProvider* provider)
{
    if (!name || !provider)
        return;
    DeviceRegistry& r = registry();
    r.lock.lockExclusive();
    auto found = r.providers.find(name);
    if (found != r.providers.end() && found->second == provider)
        r.providers.erase(found);
    r.lock.unlockExclusive();
}

zqFileDevice* zqFileDeviceFind(const char* name)
{
    if (!name)
        return nullptr;
    DeviceRegistry& r = registry();
    // The device is taken while the lock is held: an owner that unregisters
    // and frees its provider cannot free it under this lookup.
    r.lock.lockShared();
    auto found = r.providers.find(name);
    // getDevice() runs under the shared lock, so a provider must not register or unregister from
    // inside it: that needs the exclusive lock.
    zqFileDevice* device = found == r.providers.end() ? nullptr : found->second->getDevice(name);
    r.lock.unlockShared();
    return device;
}

void zqFileDeviceCloseAll()
{
    DeviceRegistry& r = registry();
    // Held for the whole loop, so the map cannot change under the iteration; registering and
    // unregistering wait until all devices have been cancelled.
    r.lock.lockShared();
    for (auto& [name, provider] : r.providers) {
        zqFileDevice* device = provider->getDevice(name.c_str());
        if (!device)
            continue;
        // This reaches only the device's own job. File objects have jobs of their own on the same
        // queue, which is why the queue's worker is told to cancel as well. For a prefix device
        // cancel() does nothing, and the queue is the backing device's.
        device->cancel();
        if (zqJobQueue* queue = device->getJobQueue()) {
            if (zqJobWorker* worker = zqAtomicRead(queue->worker))
                zqJobCancelAll(worker);
            queue->release();
        }
        device->release();
    }
    r.lock.unlockShared();
}

// ---------------------------------------------------------------- opening

namespace {

constexpr const char* kDefaultDevice = "LOCAL";
// Must stay equal to the 12 bytes that the mapper's interface promises for outDevice.
constexpr std::size_t kDeviceBuffer = 12;

// Steps 2 to 4 of opening: the device to use, the path mapping and the
// device lookup. The mapped path (or none) goes to `mapped`.
template <class Char>
zqFileDevice* resolveDevice(const char* device, const Char* path, Char** mapped)
{
    if (!device || device[0] == 0)
        device = kDefaultDevice;
    // Filled with zeros, so an empty text after the call means that the mapper chose no other
    // device and the requested name is used.
    char outDevice[kDeviceBuffer] = {};
    *mapped = nullptr;
    if constexpr (std::is_same_v<Char, char>)
        zqFilePathMapperGet()->map(outDevice, mapped, device, path);
    else
        zqFilePathMapperGet()->mapW(outDevice, mapped, device, path);
    // Ends the name even if a mapper fills all 12 bytes, so that at most 11 characters are looked
    // up.
    outDevice[kDeviceBuffer - 1] = 0;
    // A mapped path may have been set even when no device is found. Releasing it is left to the
    // callers, which have to do it on both outcomes.
    return zqFileDeviceFind(outDevice[0] ? outDevice : device);
}

}  // namespace

namespace {

// Opens the path on its (mapped) device; the object keeps the mapped path,
// which is given back when nothing was opened.
template <typename Char>
zqFileObject* openMapped(const char* device, const Char* path)
{
    if (!path)
        return nullptr;
    Char* mapped = nullptr;
    zqFileDevice* found = resolveDevice(device, path, &mapped);
    if (!found) {
        if (mapped)
            zqFilePathMapperGet()->releasePath(mapped);
        return nullptr;
    }
    zqFileObject* object;
    if constexpr (std::is_same_v<Char, char>)
        object = found->open(mapped ? mapped : path);
    else
        object = found->openW(mapped ? mapped : path);
    // Ends the reference taken by the lookup. zqFileObject borrows the device's queue without a
    // reference of its own, so the provider's reference has to keep the device alive for as long
    // as the object is used.
    found->release();
    if (object)
        object->mappedPath = mapped;
    else if (mapped)
        zqFilePathMapperGet()->releasePath(mapped);
    return object;
}

}  // namespace

zqFileObject* zqFileOpen(const char* device, const char* path) { return openMapped(device, path); }

zqFileObject* zqFileOpenW(const char* device, const char16_t* path) { return openMapped(device, path); }

std::string zqFileNarrowDeviceName(const char16_t* device)
{
    std::string name;
    // A null name gives an empty text, which resolveDevice then replaces with "LOCAL".
    if (!device)
        return name;
    for (std::size_t i = 0; device[i] != 0 && i < 8; ++i)
        name.push_back(device[i] < 256 ? static_cast<char>(device[i]) : '_');
    return name;
}

zqFileObject* zqFileOpenDeviceW(const char16_t* device, const char16_t* path)
{
    std::string name = zqFileNarrowDeviceName(device);
    return zqFileOpenW(name.c_str(), path);
}

zqFileObject* zqFileOpenPath(const char* text)
{
    if (!text)
        return nullptr;
    // Looks at indexes 0 to 8, so a colon is found after a name of up to 8 characters. "HOST0:a/b"
    // has it at index 5 and gives device "HOST0" and path "a/b". With a colon first the device
    // name is empty and becomes "LOCAL". A colon at index 9 or later is not seen, and the whole
    // text is the path.
    for (std::size_t i = 0; i < 9 && text[i] != 0; ++i) {
        if (text[i] == ':') {
            std::string device(text, i);
            return zqFileOpen(device.c_str(), text + i + 1);
        }
    }
    return zqFileOpen(kDefaultDevice, text);
}

std::uint32_t zqFileGetFullPath(const char* device, const char* path, char* buffer,
                                std::uint32_t size)
{
    if (!path)
        return 0;
    char* mapped = nullptr;
    zqFileDevice* found = resolveDevice(device, path, &mapped);
    std::uint32_t answer = 0;
    if (found) {
        answer = found->getFullPath(mapped ? mapped : path, buffer, size);
        found->release();
    } else if (buffer && size > 0) {
        buffer[0] = 0;
    }
    // Released only now, because getFullPath may have been reading the mapped path.
    if (mapped)
        zqFilePathMapperGet()->releasePath(mapped);
    return answer;
}

std::uint32_t zqFileGetFullPathW(const char* device, const char16_t* path, char16_t* buffer,
                                 std::uint32_t size)
{
    if (!path)
        return 0;
    char16_t* mapped = nullptr;
    zqFileDevice* found = resolveDevice(device, path, &mapped);
    std::uint32_t answer = 0;
    if (found) {
        answer = found->getFullPathW(mapped ? mapped : path, buffer, size);
        found->release();
    } else if (buffer && size >= sizeof(char16_t)) {
        buffer[0] = 0;
    }
    if (mapped)
        zqFilePathMapperGet()->releasePath(mapped);
    return answer;
}

std::uint32_t zqFileGetFullPathDeviceW(const char16_t* device, const char16_t* path,
                                       char16_t* buffer, std::uint32_t size)
{
    std::string name = zqFileNarrowDeviceName(device);
    return zqFileGetFullPathW(name.c_str(), path, buffer, size);
}

char* zqFileAllocFullPath(const char* device, const char* path)
{
    // The object is opened only to find out whether the device accepts the path; it is released on
    // every way out.
    zqFileObject* object = zqFileOpen(device, path);
    if (!object)
        return nullptr;
    // Asks first for the size without a buffer and then for the text. If the device keeps paths as
    // they are, "a.txt" answers 6 and the second call fills a block of 6 bytes.
    std::uint32_t size = zqFileGetFullPath(device, path, nullptr, 0);
    if (size == 0) {
        object->release();
        return nullptr;
    }
    char* block = new char[size];
    std::uint32_t again = zqFileGetFullPath(device, path, block, size);
    object->release();
    // The two calls look the device up separately, so the answer can change between them. A larger
    // one means that the text did not fit, and the block is dropped.
    if (again == 0 || again > size) {
        delete[] block;
        return nullptr;
    }
    return block;
}

char16_t* zqFileAllocFullPathW(const char16_t* device, const char16_t* path)
{
    zqFileObject* object = zqFileOpenDeviceW(device, path);
    if (!object)
        return nullptr;
    std::uint32_t size = zqFileGetFullPathDeviceW(device, path, nullptr, 0);
    if (size < sizeof(char16_t)) {
        object->release();
        return nullptr;
    }
    // Turns bytes into whole units, rounding up: 12 bytes give 6 units, 7 bytes give 4. The second
    // call is then offered units * 2 bytes, the true size of the block.
    std::uint32_t units = (size + 1) / 2;
    char16_t* block = new char16_t[units];
    std::uint32_t again = zqFileGetFullPathDeviceW(device, path, block, units * 2);
    object->release();
    if (again == 0 || again > units * 2) {
        delete[] block;
        return nullptr;
    }
    return block;
}

std::uint32_t zqFileRequestResult(zqFileRequest* request, std::uint32_t* out)
{
    // The status is read only after the wait, when the worker has finished with it. The return
    // value tells about the wait and `out` about the request: a cancelled request answers 0 with 3
    // in `out`.
    if (!request || request->wait() != 0) {
        if (out)
            *out = 0;
        return 1;
    }
    if (out)
        *out = request->status.load();
    return 0;
}

// ---------------------------------------------------------------- making devices

zqFileDeviceProvider* zqLocalFileDeviceCreate()
{
    // The provider takes over the new device's first reference, so deleting the provider also
    // destroys the device unless someone still holds it.
    return new zqFileDeviceStdProvider(new zqLocalFileDevice());
}

zqFileDeviceProvider* zqPrefixFileDeviceCreate(const char* base)
{
    auto* backing = new zqLocalFileDevice();
    // The provider owns the prefix device, which in turn owns the backing one. The base pointer is
    // passed on uncopied, so the caller's text must outlive them both.
    return new zqFileDeviceStdProvider(new zqPrefixFileDevice(backing, base));
}

// ---------------------------------------------------------------- module

std::uint32_t zqFileDeviceModule::start1()
{
    zqJobQueueRegistryLock();
    // On a repeated start the new providers take over the names before the old ones are deleted,
    // so a lookup in between finds either the old or the new device and never a missing name.
    zqFileDeviceProvider* previous[2] = {host0, local};
    host0 = zqLocalFileDeviceCreate();
    local = zqLocalFileDeviceCreate();
    zqFileDeviceRegister("HOST0", host0);
    zqFileDeviceRegister("LOCAL", local);
    // Those of an earlier start: out of the registry if still there, freed.
    zqFileDeviceUnregisterProvider("HOST0", previous[0]);
    zqFileDeviceUnregisterProvider("LOCAL", previous[1]);
    // On a first start both pointers are null, and delete does nothing. Devices that are still
    // referenced elsewhere outlive their provider.
    delete previous[0];
    delete previous[1];
    return 0;
}

std::uint32_t zqFileDeviceModule::stop7()
{
    // Cancelling comes before stopping, so that requests still queued are finished as cancelled
    // and not carried out. A request made after the stop is refused by its queue and ended by
    // zqFileJobSubmit.
    zqFileDeviceCloseAll();
    zqJobQueue::stopAll();
    zqSleep(1);
    return 0;
}

zqFileDeviceModule* zqFileDeviceModuleGet()
{
    static constinit zqCreateOnce<zqFileDeviceModule> once;
    return once.get();
}

std::uint32_t zqCopyFullPath(const char* path, char* buffer, std::uint32_t size)
{
    if (!path) {
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    // "ab" needs 3 bytes. A buffer of 3 gets the text, one of 2 gets an empty text, and both calls
    // answer 3, so the caller can try again with enough room. With size 0 nothing is written.
    std::uint32_t n = static_cast<std::uint32_t>(std::strlen(path)) + 1;
    if (buffer) {
        if (size >= n)
            std::memcpy(buffer, path, n);
        else if (size > 0)
            buffer[0] = 0;
    }
    return n;
}

std::uint32_t zqCopyFullPathW(const char16_t* path, char16_t* buffer, std::uint32_t size)
{
    if (!path) {
        if (buffer && size >= sizeof(char16_t))
            buffer[0] = 0;
        return 0;
    }
    std::uint32_t units = 0;
    while (path[units] != 0)
        ++units;
    // Counts bytes, not units: a text of two units needs (2 + 1) * 2 = 6. With size 5 the buffer
    // gets an empty text, and with size 1 it is left alone, since not even the terminator fits.
    std::uint32_t n = (units + 1) * 2;
    if (buffer) {
        if (size >= n)
            std::memcpy(buffer, path, n);
        else if (size >= sizeof(char16_t))
            buffer[0] = 0;
    }
    return n;
}
