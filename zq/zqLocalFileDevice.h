#pragma once
// The local disk device behind "HOST0", "LOCAL" and every prefix device: the
// device, file object, stream and directory list operations over the pf file
// operations. Paths may use "\" or "/"; the disk sees "/".
#include <cstdint>
#include <string>

#include "platform/pfFile.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"

// Engine attribute flags from the system's attribute bits, and back (only
// read-only, from a clear readable flag, and archive are written).
std::uint32_t zqLocalFileFlags(std::uint32_t systemAttributes);
std::uint32_t zqLocalFileSystemAttributes(std::uint32_t flags);
void zqLocalFileAttributes(const pf::FileInfo& info, zqFileAttributes* record);

// The file handle inside a local stream's job. Opened lazily by the first
// read, write, seek or end test.
class zqWin32FileHandle : public zqFileHandle {
public:
    // Open modes.
    static constexpr std::uint32_t kRead = 0;
    static constexpr std::uint32_t kWrite = 1;
    static constexpr std::uint32_t kAppend = 2;
    static constexpr std::uint32_t kUpdate = 3;

    // Without a path every operation fails.
    zqWin32FileHandle(const char* path, std::uint32_t mode);
    ~zqWin32FileHandle() override;

    std::uint32_t resultCode() override;
    std::uint32_t read(void* buffer, std::uint32_t count, std::uint32_t* done) override;
    std::uint32_t write(const void* buffer, std::uint32_t count, std::uint32_t* done) override;
    std::uint32_t seek(std::int64_t distance, std::uint32_t method,
                       std::uint64_t* position) override;
    std::uint32_t isAtEnd(std::uint8_t* out) override;
    std::uint32_t close() override;
    std::uint32_t getAttributes(zqFileAttributes* record) override;
    std::uint32_t setAttributes(std::uint32_t flags) override;

    bool isOpen() const { return file != pf::kInvalidFile; }

    std::string path;
    bool hasPath;
    std::uint32_t mode;
    pf::FileId file = pf::kInvalidFile;
    std::uint32_t lastError = 0;

private:
    bool ensureOpen();
};

// Result code of a system error: 6 too many open files, 5 no more files,
// 1 any other error, 0 none.
std::uint32_t zqLocalResultCode(std::uint32_t systemError);

// The enumeration handle inside a local directory list's job.
class zqWin32FindHandle : public zqFindHandle {
public:
    // An empty folder path means the working folder.
    explicit zqWin32FindHandle(const char* folder);
    ~zqWin32FindHandle() override;

    std::uint32_t resultCode() override;
    std::uint32_t restart() override;
    std::uint32_t next(zqFileDirEntry* entry) override;
    std::uint32_t folderExists(std::uint8_t* out) override;
    std::uint32_t checkFolder() override;
    std::uint32_t close() override;
    std::uint32_t getFolderAttributes(zqFileAttributes* record) override;
    std::uint32_t setFolderAttributes(std::uint32_t flags) override;

    pf::FindData current;
    pf::FindHandle* find = nullptr;
    std::string folder;
    std::uint32_t lastError = 0;

private:
    const char* folderOrDot() const { return folder.empty() ? "." : folder.c_str(); }
};

class zqLocalFileDevice : public zqFileDevice {
public:
    zqFileObject* open(const char* path) override;
    zqFileDirectoryList* openDirectory(const char* path) override;
    std::uint32_t remove(const char* path) override;
    std::uint32_t removeTree(const char* path) override;
    std::uint32_t makeDirectory(const char* path, std::uint32_t option) override;
    std::uint32_t move(const char* source, const char* destination) override;
    std::uint32_t getFullPathW(const char16_t* path, char16_t* buffer, std::uint32_t size) override;
    std::uint32_t getFullPath(const char* path, char* buffer, std::uint32_t size) override;
    void setChunkSize(std::uint32_t bytes) override { chunkSize.store(bytes); }
    std::uint32_t getChunkSize() override { return chunkSize.load(); }
};

class zqLocalFileObject : public zqFileObject {
public:
    zqLocalFileObject(zqLocalFileDevice* device, const char* path);

    zqFileStream* openRead() override;
    zqFileStream* openWrite() override;
    zqFileStream* openUpdate() override;
    std::uint32_t getSize(std::uint64_t* out) override;
    std::uint32_t exists(std::uint8_t* out) override;
    std::uint32_t getAttributes(zqFileAttributes* out) override;
    std::uint32_t setAttributes(std::uint32_t flags) override;

    std::string path;
    bool hasPath;

private:
    zqFileStream* openStream(std::uint32_t mode);
};
