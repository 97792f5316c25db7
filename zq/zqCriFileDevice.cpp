/*
 * Serves files of the zqCri calls through the file device interface, reading in whole sectors and
 * refusing writes at the handle. A device turns a path into a file object, the object wraps a
 * handle in a stream, and the handle opens its kit file at the first operation that needs it, so a
 * missing file shows up there and not when the stream is made. Size and existence queries open and
 * close a kit file of their own. The last part registers such devices by name, for numbered
 * streams and for the module.
 */
#include "zq/zqCriFileDevice.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "zq/zqCriModule.h"
#include "zq/zqLocalFileDevice.h"
#include "zq/zqRefObject.h"
#include "zq/zqSync.h"

namespace {

constexpr std::uint32_t kSector = pf::kKitSectorSize;

std::string withBackslashes(const char* path)
{
    std::string out = path;
    // Only the separators change: a/b.bin becomes a\b.bin.
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

}  // namespace

// ---------------------------------------------------------------- handle

zqCriFileHandle::zqCriFileHandle(const char* path, std::uint32_t mode)
    : path(path ? path : ""), mode(mode)
{
}

zqCriFileHandle::~zqCriFileHandle() { close(); }

bool zqCriFileHandle::ensureOpen()
{
    // Every operation starts afresh: an earlier failure (a read past the end)
    // does not fail the ones after it.
    lastError = 0;
    if (kitFile)
        return true;
    // In any other mode nothing is opened, so kitFile stays null and the operation fails with
    // lastError 1.
    if (mode == zqStreamModeRead)
        kitFile = zqCriOpen(path.c_str());
    if (!kitFile)
        lastError = 1;
    return kitFile != nullptr;
}

std::uint32_t zqCriFileHandle::read(void* buffer, std::uint32_t count, std::uint32_t* done)
{
    if (done)
        *done = 0;
    if (!ensureOpen())
        return 1;
    // Rounds up to whole sectors, so the buffer needs room for the rounded size and not just for
    // count: kSector + 1 bytes ask for two sectors. The 64-bit sum keeps a count near the 32-bit
    // limit from wrapping.
    std::int32_t sectors = static_cast<std::int32_t>((std::uint64_t(count) + kSector - 1) / kSector);
    if (zqCriReadNw(kitFile, sectors, buffer) == 0) {
        lastError = 1;
        return 1;
    }
    std::int32_t status;
    // The request above only starts the read. Waiting until the status is no longer "reading"
    // keeps the buffer from going back to the caller while it is still being filled.
    do {
        zqSleep(0);
        status = zqCriGetStat(kitFile);
    } while (status == pf::kKitStatReading);
    if (status == pf::kKitStatError) {
        lastError = 1;
        return 1;
    }
    // The sectors the kit really read: fewer than asked at the end of the
    // file, so a stream never counts bytes that are not there.
    std::int32_t got = zqCriGetNumReadSct(kitFile);
    if (done)
        *done = static_cast<std::uint32_t>(std::max(got, 0)) * kSector;
    return 0;
}

std::uint32_t zqCriFileHandle::write(const void*, std::uint32_t, std::uint32_t* done)
{
    if (done)
        *done = 0;
    return 1;
}

std::uint32_t zqCriFileHandle::seek(std::int64_t distance, std::uint32_t method, std::uint64_t*)
{
    // A distance that is not a multiple of the sector size is refused before the file is opened,
    // leaving the position and lastError as they were.
    if (distance % kSector != 0)
        return 1;
    if (!ensureOpen())
        return 1;
    std::int64_t sectors = distance / kSector;
    std::int32_t origin = method == 1 ? pf::kKitSeekCurrent : method == 2 ? pf::kKitSeekEnd : pf::kKitSeekStart;
    // The range test has to stand first, because it guards the narrowing to 32 bits in the same
    // condition. The new position is not reported through the third argument; tell gives it.
    if (sectors < INT32_MIN || sectors > INT32_MAX ||
        zqCriSeek(kitFile, static_cast<std::int32_t>(sectors), origin) < 0) {
        lastError = 1;
        return 1;
    }
    return 0;
}

std::uint32_t zqCriFileHandle::tell(std::uint64_t* position)
{
    if (!ensureOpen())
        return 1;
    std::int32_t sector = zqCriTell(kitFile);
    if (sector < 0) {
        lastError = 1;
        return 1;
    }
    if (position)
        *position = std::uint64_t(sector) * kSector;
    return 0;
}

std::uint32_t zqCriFileHandle::isAtEnd(std::uint8_t* out)
{
    // Preset to 1 so that a loop reading until the end also stops when the file cannot be opened.
    if (out)
        *out = 1;
    if (!ensureOpen())
        return 1;
    // At the end once the position has reached the size in sectors.
    std::int32_t size = zqCriGetFsizeSct(kitFile);
    std::int32_t at = zqCriTell(kitFile);
    if (out)
        *out = at >= size ? 1 : 0;
    return 0;
}

std::uint32_t zqCriFileHandle::close()
{
    if (kitFile) {
        zqCriClose(kitFile);
        // Makes a second close do nothing, such as the one from the destructor, and lets a later
        // operation open the file again.
        kitFile = nullptr;
    }
    return 0;
}

// ---------------------------------------------------------------- device

zqFileObject* zqCriFileDevice::open(const char* path)
{
    if (!path)
        return nullptr;
    std::string kitPath = withBackslashes(path);
    return new zqCriFileObject(this, kitPath.c_str());
}

std::uint32_t zqCriFileDevice::getFullPath(const char* path, char* buffer, std::uint32_t size)
{
    return zqCopyFullPath(path, buffer, size);
}

std::uint32_t zqCriFileDevice::getFullPathW(const char16_t* path, char16_t* buffer, std::uint32_t size)
{
    return zqCopyFullPathW(path, buffer, size);
}

// ---------------------------------------------------------------- file object

zqCriFileObject::zqCriFileObject(zqCriFileDevice* device, const char* path)
    : zqFileObject(device), path(path ? path : ""), hasPath(path != nullptr)
{
    chunkSize.store(device->getChunkSize());
}

zqFileStream* zqCriFileObject::openRead()
{
    auto* handle = new zqCriFileHandle(hasPath ? path.c_str() : nullptr, zqStreamModeRead);
    return new zqFileStream(this, handle, zqStreamModeRead);
}

std::uint32_t zqCriFileObject::getExactSize(std::uint64_t* out)
{
    if (out)
        *out = 0;
    if (!hasPath)
        return 1;
    pf::KitFile* file = zqCriOpen(path.c_str());
    if (!file)
        return 1;
    std::int64_t size = zqCriGetFsize(file);
    // Closed before the size is judged, so the error return leaves no file open.
    zqCriClose(file);
    if (size < 0)
        return 1;
    if (out)
        *out = static_cast<std::uint64_t>(size);
    return 0;
}

std::uint32_t zqCriFileObject::getSize(std::uint64_t* out)
{
    std::uint64_t exact = 0;
    std::uint32_t answer = getExactSize(&exact);
    // Rounds up to the full sectors that reads work in: kSector + 1 gives 2 x kSector, and 0 stays
    // 0. The mask needs a sector size that is a power of two.
    if (out)
        *out = answer == 0 ? (exact + kSector - 1) & ~std::uint64_t(kSector - 1) : 0;
    return answer;
}

std::uint32_t zqCriFileObject::exists(std::uint8_t* out)
{
    if (out)
        *out = 0;
    if (!hasPath)
        return 1;
    // A file that cannot be opened is still an answer: the call returns 0 with out at 0. Only an
    // object without a path returns 1.
    pf::KitFile* file = zqCriOpen(path.c_str());
    if (file) {
        if (out)
            *out = 1;
        zqCriClose(file);
    }
    return 0;
}

std::uint32_t zqCriFileObject::getAttributes(zqFileAttributes* out)
{
    std::uint64_t size = 0;
    std::uint32_t answer = getSize(&size);
    if (out) {
        *out = zqFileAttributes{};
        if (answer == 0)
            out->size = size;
    }
    return answer;
}

std::uint32_t zqCriFileObject::setAttributes(std::uint32_t) { return 0; }

// ---------------------------------------------------------------- making devices

zqFileDeviceProvider* zqCriFileDeviceCreate()
{
    return new zqFileDeviceStdProvider(new zqCriFileDevice());
}

zqCriStreamDevice* zqCriStreamDeviceCreate(std::int32_t number)
{
    // The records live as long as the process; one per number keeps them
    // from piling up however often the file layer starts.
    static std::mutex lock;
    static std::map<std::int32_t, std::unique_ptr<zqCriStreamDevice>> records;
    std::lock_guard<std::mutex> guard(lock);
    // A new number gets an empty entry here, which the block below fills; number 3 is named
    // kvstream3. The record sits behind a unique_ptr, so the returned pointer stays good when
    // other numbers are added.
    std::unique_ptr<zqCriStreamDevice>& record = records[number];
    if (!record) {
        record = std::make_unique<zqCriStreamDevice>();
        record->number = number;
        record->name = "kvstream" + std::to_string(number);
        record->provider = zqCriFileDeviceCreate();
    }
    // Done on every call, also for a record made earlier, so that the name is registered again
    // when the file layer restarts.
    zqFileDeviceRegister(record->name.c_str(), record->provider);
    return record.get();
}

// ---------------------------------------------------------------- module

std::uint32_t zqCriFileDeviceModule::start1()
{
    // The old provider is remembered because the new one takes its place first. It is deleted
    // last: the unregister call still needs its pointer to tell the two apart under the same name.
    zqFileDeviceProvider* previous = provider;
    provider = zqCriFileDeviceCreate();
    zqFileDeviceRegister("ADX", provider);
    zqFileDeviceUnregisterProvider("ADX", previous);
    delete previous;
    return 0;
}

zqCriFileDeviceModule* zqCriFileDeviceModuleGet()
{
    // The holder is initialised at compile time, so it is ready even for a call made while other
    // globals are still being constructed.
    static constinit zqCreateOnce<zqCriFileDeviceModule> once;
    return once.get();
}
