#pragma once
// Save storage: save files in one folder of the local disk. A storage object
// holds the folder, the files found there by the last listing and one
// pending operation, which the storage watcher thread runs at its next step
// (about every 16 ms). The caller posts an operation, leaves the item alone
// until the object is idle again and then reads the status: all words 0
// after a success, the error code in word 2 after a failure. Nothing throws.
//
// Save file: a 256-byte header (a zero-terminated UTF-16 little-endian title,
// the rest zero) followed by the item's data. A file is replaced as a whole:
// a failed or interrupted write leaves the previous file as it was.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr std::size_t kSysSaveHeaderSize = 256;

// Error codes (status word 2).
constexpr std::uint32_t kSysStorageOk = 0;
constexpr std::uint32_t kSysStorageNoSpace = 4;        // not enough free disk space
constexpr std::uint32_t kSysStorageNoFolderList = 5;   // listing: no folder
constexpr std::uint32_t kSysStorageFileError = 11;     // create, open, write or read failed
constexpr std::uint32_t kSysStorageNoFolderWrite = 12; // writing: no folder
constexpr std::uint32_t kSysStorageDeleteError = 13;   // not deleted, or no such entry

// Operation codes.
constexpr std::uint32_t kSysStorageOpNone = 0;
constexpr std::uint32_t kSysStorageOpIdle = 1;
constexpr std::uint32_t kSysStorageOpList = 2;
constexpr std::uint32_t kSysStorageOpWrite = 3;
constexpr std::uint32_t kSysStorageOpRead = 4;
constexpr std::uint32_t kSysStorageOpRemove = 5;
constexpr std::uint32_t kSysStorageOpReserve = 6;
constexpr std::uint32_t kSysStorageOpCreateFolder = 7;

// The record an operation works on.
struct sysSaveItem {
    std::string name;  // file name inside the folder (UTF-8, no path)
    std::array<std::uint8_t, kSysSaveHeaderSize> header{};
    std::vector<std::uint8_t> data;
    std::uint32_t size = 0;  // bytes of data

    // The header's title, up to its terminator (at most 127 units).
    std::u16string title() const;
    // Writes the title little-endian, cut to 127 units, rest zero.
    void setTitle(const std::u16string& text);
};

// A file found by the last listing: its name, length and time, and its
// first 256 bytes.
struct sysStorageEntry {
    std::string name;
    std::uint64_t fileSize = 0;
    std::int64_t modified = 0;
    std::array<std::uint8_t, kSysSaveHeaderSize> header{};
};

// Something deleted together with the storage object.
class sysStorageOwner {
public:
    virtual ~sysStorageOwner() = default;
};

class sysStorage {
public:
    sysStorage() = default;
    virtual ~sysStorage() = default;
    sysStorage(const sysStorage&) = delete;
    sysStorage& operator=(const sysStorage&) = delete;

    // Posts an operation for the watcher; the item must stay alive and
    // untouched until busy() answers false. False (nothing posted) while an
    // operation is still pending.
    bool post(std::uint32_t op, sysSaveItem* item = nullptr);
    bool busy() const { return operation.load() != kSysStorageOpNone; }
    std::uint32_t error() const { return status[2]; }

    bool folderExists() const;
    // Creates the folder; 0 or the system's error number.
    int createFolder();
    // Copies the path and creates the folder when missing; 0 or the system's
    // error number.
    int setFolder(const std::string& path);

    // The operations; each sets the status and completes the operation.
    void write(sysSaveItem* item);
    void read(sysSaveItem* item);
    void remove(sysSaveItem* item);
    void list();

    // The entry named exactly (case-sensitive) like the item, or null.
    const sysStorageEntry* findEntry(const sysSaveItem* item) const;

    // Clears the operation and the status (success).
    void complete();
    void fail(std::uint32_t code);

    std::atomic<std::uint32_t> operation{kSysStorageOpNone};
    std::array<std::uint32_t, 4> status{};
    sysSaveItem* argument = nullptr;
    std::vector<std::string> filter;  // when not empty, only these names are listed
    std::unique_ptr<sysStorageOwner> owner;
    std::string folder;
    std::vector<sysStorageEntry> entries;
};

// True when a name may be used inside the save folder: not empty, not "."
// or "..", no "..", no "/" or "\" and no NUL, so no path leaves the folder.
bool sysStorageNameValid(const std::string& name);

// Runs the pending operation (on the watcher thread); an unknown code is
// reset to none.
void sysStorageStep(sysStorage* storage);

// True when the file system holding `folder` has at least `bytes` free for
// this user; false when it cannot be asked.
bool sysStorageHasFreeSpace(const std::string& folder, std::uint64_t bytes);

// Completes the operation when the item's file (header and data) fits the
// free space, else fails with 4.
void sysStorageReserve(sysStorage* storage, sysSaveItem* item);

// Takes the object off the watcher's list (without creating the watcher),
// then frees its folder and entries, empties the filter, deletes the owner
// object and the storage object.
void sysStorageClose(sysStorage* storage);

// The C library's time in seconds.
std::int64_t sysTimeNow();
