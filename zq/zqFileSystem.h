#pragma once
// The engine's virtual file system: a file system opens directories and
// files by path or by node number, a directory lists and opens its entries,
// and a file reads asynchronously. One implementation sits on a named file
// device ("LOCAL" by default); the data trees (zqDataTree.h) and the data
// archives serve others. A file system may carry mounts: a path whose first
// component names a mount goes on to the mount's target.
#include <cstdint>
#include <string>
#include <vector>

class zqJobQueue;
class zqFile;
class zqDirectory;
class zqFileSystem;
class zqFileObject;
class zqFileStream;

struct zqMountEntry {
    std::string name;
    zqFileSystem* target = nullptr;  // not owned
};

class zqFileSystem {
public:
    virtual ~zqFileSystem() = default;

    virtual zqDirectory* openDirectory(const char* path) = 0;
    virtual zqDirectory* openDirectoryByNode(std::uint32_t node) = 0;
    virtual zqFile* openFile(const char* path) = 0;
    virtual zqFile* openFileByNode(std::uint32_t node) = 0;
    virtual zqDirectory* openRoot() = 0;
    virtual std::uint32_t loadedEntryCount() { return 0; }
    virtual void setChunkSize(std::uint32_t bytes) { (void)bytes; }
    // The queue that serves this file system, with one added reference.
    virtual zqJobQueue* jobQueue() { return nullptr; }

    std::vector<zqMountEntry> mounts;
};

class zqDirectory {
public:
    virtual ~zqDirectory() = default;
    virtual std::uint32_t fileCount() { return 0; }
    virtual std::uint32_t subdirectoryCount() { return 0; }
    virtual const char* name() { return ""; }
    // Three further words of the entry (the first is -1, the others 0 when
    // there is nothing behind them).
    virtual std::uint32_t infoWord(std::uint32_t index) { return index == 0 ? 0xFFFFFFFFu : 0; }
    virtual zqFile* openFile(const char* name) { (void)name; return nullptr; }
    virtual zqFile* openFileAt(std::uint32_t index) { (void)index; return nullptr; }
    virtual zqDirectory* openSubdirectory(const char* name) { (void)name; return nullptr; }
    virtual zqDirectory* openSubdirectoryAt(std::uint32_t index) { (void)index; return nullptr; }
};

// A file with asynchronous transfers: start one, poll isBusy (or call
// finish) before the next.
class zqFile {
public:
    virtual ~zqFile() = default;
    virtual std::uint64_t size() { return 0; }
    virtual std::uint64_t exactSize() { return size(); }
    virtual const char* name() { return ""; }
    virtual bool isValid() { return true; }
    // Starts a read; the bytes read land in *bytesRead when it completes.
    virtual void read(void* buffer, std::uint32_t count, std::uint64_t offset,
                      std::uint32_t* bytesRead) = 0;
    virtual void write(const void* buffer, std::uint32_t count, std::uint64_t offset,
                       std::uint32_t* bytesWritten) = 0;
    virtual bool isBusy() = 0;
    // The error of the finished transfer, 0 on success.
    virtual std::uint32_t finish() = 0;
    virtual std::uint32_t status() { return 0; }
    virtual void pause() {}
    virtual void resume() {}
    virtual void cancel() {}
    virtual std::uint32_t readCounter() { return 0; }
    virtual void setRequestPriority(std::uint32_t value) { (void)value; }
    virtual std::uint32_t storedStatus() { return 0; }
    // The file's bytes when they lie in memory, else none.
    virtual const void* dataPointer() { return nullptr; }
};

// Opens a file by path through the mounts of the file system (and of the
// mounts' targets). A path that names a mount exactly opens nothing.
zqFile* zqFileSystemOpenFile(zqFileSystem* fs, const char* path);
// Opens a file by node number: the mounts' targets first, depth first, then
// the file system itself.
zqFile* zqFileSystemOpenFileByNode(zqFileSystem* fs, std::uint32_t node);

// ---------------------------------------------------------------- device file system

class zqDeviceFileSystem : public zqFileSystem {
public:
    explicit zqDeviceFileSystem(const char* device = "LOCAL");

    zqDirectory* openDirectory(const char* path) override;
    zqDirectory* openDirectoryByNode(std::uint32_t) override { return nullptr; }
    zqFile* openFile(const char* path) override;
    zqFile* openFileByNode(std::uint32_t) override { return nullptr; }
    zqDirectory* openRoot() override;
    void setChunkSize(std::uint32_t bytes) override;
    zqJobQueue* jobQueue() override;

    std::string deviceName;
};

class zqDeviceDirectory : public zqDirectory {
public:
    zqDeviceDirectory(const std::string* device, std::string path)
        : device(device), path(std::move(path))
    {
    }

    zqFile* openFile(const char* name) override;
    zqDirectory* openSubdirectory(const char* name) override;

    const std::string* device;  // the file system's, not copied
    std::string path;
};

class zqDeviceFile : public zqFile {
public:
    zqDeviceFile(const char* device, const char* path);
    ~zqDeviceFile() override;

    std::uint64_t size() override;
    bool isValid() override { return fileObject != nullptr; }
    void read(void* buffer, std::uint32_t count, std::uint64_t offset,
              std::uint32_t* bytesRead) override;
    // Not supported: status 1.
    void write(const void* buffer, std::uint32_t count, std::uint64_t offset,
               std::uint32_t* bytesWritten) override;
    bool isBusy() override;
    std::uint32_t finish() override;
    std::uint32_t status() override;
    void pause() override;
    void resume() override;
    void cancel() override;
    std::uint32_t readCounter() override;
    void setRequestPriority(std::uint32_t value) override;
    std::uint32_t storedStatus() override { return statusWord; }

    zqFileObject* fileObject;
    zqFileStream* readStream = nullptr;
    zqFileStream* writeStream = nullptr;  // never made by this class
    std::uint32_t statusWord = 0;
    std::uint32_t requestPriority = 0;
    std::uint32_t* lastCounter = nullptr;

private:
    zqFileStream* currentStream() { return readStream ? readStream : writeStream; }
    void dropCurrent();
};
