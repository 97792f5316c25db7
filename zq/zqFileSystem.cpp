/*
 * Finds files through mounts and reads device files asynchronously. A path lookup walks from file
 * system to file system as long as a mount matches, then asks the last one reached; a node lookup
 * searches the mounts' targets first. A device file opens a stream on the first read and queues
 * transfers on it. isBusy and finish collect the result into the status word and drop the stream,
 * so the next read opens a new one.
 */
#include "zq/zqFileSystem.h"

#include <cstring>

#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"

// ---------------------------------------------------------------- mount lookups

zqFile* zqFileSystemOpenFile(zqFileSystem* fs, const char* path)
{
    if (!fs || !path)
        return nullptr;
    const char* rest = path;
    // Each pass consumes at least one character of the path, so mounts that point at each other
    // still come to an end here.
    for (;;) {
        const zqMountEntry* match = nullptr;
        for (const zqMountEntry& entry : fs->mounts) {
            // An empty name would match every path without consuming any of
            // it: never a mount.
            if (!entry.target || entry.name.empty())
                continue;
            std::size_t n = entry.name.size();
            // The name must end where a component ends: a mount "/data" takes "/data/a" but not
            // "/database/a". The first match in list order wins.
            if (std::strncmp(rest, entry.name.c_str(), n) == 0 && (rest[n] == '/' || rest[n] == 0)) {
                match = &entry;
                break;
            }
        }
        if (!match)
            return fs->openFile(rest);
        if (rest[match->name.size()] == 0)
            return nullptr;
        // The slash stays with the rest: past the mount "/data", the path "/data/a" goes on as
        // "/a".
        rest += match->name.size();
        fs = match->target;
    }
}

namespace {

// Mounts that point back at each other must not recurse for ever.
constexpr int kMountDepthLimit = 32;

zqFile* openByNode(zqFileSystem* fs, std::uint32_t node, int depth)
{
    // Node numbers are not consumed on the way down as paths are, so only the depth ends a cycle;
    // depths 0 to 32 are searched.
    if (depth > kMountDepthLimit)
        return nullptr;
    for (const zqMountEntry& entry : fs->mounts) {
        if (!entry.target)
            continue;
        if (zqFile* file = openByNode(entry.target, node, depth + 1))
            return file;
    }
    return fs->openFileByNode(node);
}

}  // namespace

zqFile* zqFileSystemOpenFileByNode(zqFileSystem* fs, std::uint32_t node)
{
    return fs ? openByNode(fs, node, 0) : nullptr;
}

// ---------------------------------------------------------------- device file system

zqDeviceFileSystem::zqDeviceFileSystem(const char* device) : deviceName(device ? device : "LOCAL")
{
}

zqDirectory* zqDeviceFileSystem::openDirectory(const char* path)
{
    if (!path)
        return nullptr;
    // The directory keeps a pointer to deviceName, so this file system must outlive it and the
    // subdirectories opened from it.
    return new zqDeviceDirectory(&deviceName, path);
}

zqFile* zqDeviceFileSystem::openFile(const char* path)
{
    if (!path)
        return nullptr;
    // An object comes back even when the device file cannot be opened; isValid then answers false.
    return new zqDeviceFile(deviceName.c_str(), path);
}

zqDirectory* zqDeviceFileSystem::openRoot() { return new zqDeviceDirectory(&deviceName, "/"); }

void zqDeviceFileSystem::setChunkSize(std::uint32_t bytes)
{
    if (zqFileDevice* device = zqFileDeviceFind(deviceName.c_str())) {
        device->setChunkSize(bytes);
        // Gives back the reference that the lookup handed out.
        device->release();
    }
}

zqJobQueue* zqDeviceFileSystem::jobQueue()
{
    zqFileDevice* device = zqFileDeviceFind(deviceName.c_str());
    if (!device)
        return nullptr;
    zqJobQueue* queue = device->getJobQueue();
    device->release();
    return queue;
}

zqFile* zqDeviceDirectory::openFile(const char* name)
{
    if (!name)
        return nullptr;
    std::string joined = path + "/" + name;
    return new zqDeviceFile(device->c_str(), joined.c_str());
}

zqDirectory* zqDeviceDirectory::openSubdirectory(const char* name)
{
    if (!name)
        return nullptr;
    return new zqDeviceDirectory(device, path + "/" + name);
}

// ---------------------------------------------------------------- device file

zqDeviceFile::zqDeviceFile(const char* device, const char* path)
    : fileObject(zqFileOpen(device, path))
{
}

zqDeviceFile::~zqDeviceFile()
{
    // The streams go before the file object they were opened from.
    if (readStream)
        readStream->release();
    if (writeStream)
        writeStream->release();
    if (fileObject)
        fileObject->release();
}

std::uint64_t zqDeviceFile::size()
{
    if (!fileObject) {
        statusWord = zqFileResultFailed;
        return 0;
    }
    std::uint64_t bytes = 0;
    statusWord = fileObject->getSize(&bytes);
    // A failed query also gives 0; only the status word tells it from an empty file.
    return statusWord == 0 ? bytes : 0;
}

void zqDeviceFile::read(void* buffer, std::uint32_t count, std::uint64_t offset,
                        std::uint32_t* bytesRead)
{
    // Cleared before the checks, so a refused read leaves no stale count.
    if (bytesRead)
        *bytesRead = 0;
    if (!fileObject || writeStream) {
        statusWord = zqFileResultFailed;
        return;
    }
    if (!readStream) {
        readStream = fileObject->openRead();
        if (!readStream) {
            statusWord = zqFileResultFailed;
            return;
        }
        // The stream may be opened long after setRequestPriority was called, so it takes the
        // stored value here.
        readStream->setPriority(requestPriority);
    }
    // Kept for readCounter, so the caller's counter must stay valid until the stream is dropped.
    lastCounter = bytesRead;
    readStream->transferAtAsync(buffer, count, offset, bytesRead);
}

void zqDeviceFile::write(const void*, std::uint32_t, std::uint64_t, std::uint32_t* bytesWritten)
{
    if (bytesWritten)
        *bytesWritten = 0;
    statusWord = zqFileResultFailed;
}

void zqDeviceFile::dropCurrent()
{
    if (readStream) {
        readStream->release();
        readStream = nullptr;
    } else if (writeStream) {
        writeStream->release();
        writeStream = nullptr;
    }
    lastCounter = nullptr;
}

bool zqDeviceFile::isBusy()
{
    zqFileStream* stream = currentStream();
    if (!stream)
        return false;
    if (stream->wait(0) == 1)
        return true;
    // The result must be taken before dropCurrent releases the stream; a result that cannot be
    // fetched counts as a failure.
    if (zqFileRequestResult(stream, &statusWord) != 0)
        statusWord = zqFileResultFailed;
    dropCurrent();
    return false;
}

std::uint32_t zqDeviceFile::finish()
{
    zqFileStream* stream = currentStream();
    // When isBusy has already collected the result, the stored word still answers.
    if (!stream)
        return statusWord;
    if (zqFileRequestResult(stream, &statusWord) != 0)
        statusWord = zqFileResultFailed;
    dropCurrent();
    return statusWord;
}

std::uint32_t zqDeviceFile::status()
{
    if (zqFileStream* stream = currentStream())
        return stream->status.load();
    return statusWord;
}

void zqDeviceFile::pause()
{
    if (zqFileStream* stream = currentStream())
        stream->pause();
}

void zqDeviceFile::resume()
{
    if (zqFileStream* stream = currentStream())
        stream->resume();
}

void zqDeviceFile::cancel()
{
    if (zqFileStream* stream = currentStream())
        stream->cancel();
}

std::uint32_t zqDeviceFile::readCounter()
{
    zqFileStream* stream = currentStream();
    return stream ? stream->readCounter(lastCounter) : 0;
}

void zqDeviceFile::setRequestPriority(std::uint32_t value)
{
    // Stored for streams opened later, then passed to the file object and the stream in use.
    requestPriority = value;
    if (fileObject)
        fileObject->setPriority(value);
    if (zqFileStream* stream = currentStream())
        stream->setPriority(value);
}
