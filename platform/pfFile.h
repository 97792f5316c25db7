#pragma once
// Operating-system stand-in: files and folders.
//
// The engine's paths may use "\" or "/" between components; both are turned
// into "/" before they reach the system. Every failing call leaves an error
// code for the calling thread in lastFileError (codes below, with the numeric
// values the engine's file layer maps to its own result codes).
//
// The system's files have no share modes of their own, so opens made through
// this layer check each other: a file opened for writing by one handle can be
// opened by no other handle of this process, and the other way round, while
// readers share with readers.
#include <cstdint>
#include <string>

namespace pf {

// Error codes (0 none).
constexpr std::uint32_t kFileErrorNone = 0;
constexpr std::uint32_t kFileErrorNotFound = 2;
constexpr std::uint32_t kFileErrorPathNotFound = 3;
constexpr std::uint32_t kFileErrorTooManyOpen = 4;
constexpr std::uint32_t kFileErrorAccessDenied = 5;
constexpr std::uint32_t kFileErrorInvalidHandle = 6;
constexpr std::uint32_t kFileErrorNoMoreFiles = 18;
constexpr std::uint32_t kFileErrorGeneral = 31;
constexpr std::uint32_t kFileErrorSharing = 32;
constexpr std::uint32_t kFileErrorExists = 80;
constexpr std::uint32_t kFileErrorInvalidParameter = 87;
constexpr std::uint32_t kFileErrorDiskFull = 112;
constexpr std::uint32_t kFileErrorNotEmpty = 145;

std::uint32_t lastFileError();
void setLastFileError(std::uint32_t code);

// Attribute bits of a file or folder.
constexpr std::uint32_t kFileAttrReadOnly = 0x01;
constexpr std::uint32_t kFileAttrHidden = 0x02;
constexpr std::uint32_t kFileAttrSystem = 0x04;
constexpr std::uint32_t kFileAttrDirectory = 0x10;
constexpr std::uint32_t kFileAttrArchive = 0x20;
constexpr std::uint32_t kFileAttrNormal = 0x80;

// Times are counted in 100 ns steps since 1 January 1601 (UTC).
struct FileInfo {
    std::uint32_t attributes = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t lastAccessTime = 0;
    std::uint64_t lastWriteTime = 0;
    std::uint64_t size = 0;
};

// Access wanted by an open.
constexpr std::uint32_t kFileAccessNone = 0;  // size and attributes only
constexpr std::uint32_t kFileAccessRead = 1;
constexpr std::uint32_t kFileAccessWrite = 2;

// Sharing allowed to other opens.
constexpr std::uint32_t kFileShareNone = 0;
constexpr std::uint32_t kFileShareRead = 1;
constexpr std::uint32_t kFileShareWrite = 2;

enum class FileCreation : std::uint32_t {
    OpenExisting = 0,  // fails when missing
    CreateAlways = 1,  // creates, or truncates an existing file
    OpenAlways = 2,    // opens, or creates a missing file
};

// Move methods of fileSeek.
constexpr std::uint32_t kSeekBegin = 0;
constexpr std::uint32_t kSeekCurrent = 1;
constexpr std::uint32_t kSeekEnd = 2;

using FileId = std::intptr_t;
constexpr FileId kInvalidFile = -1;

// The engine path with every "\" turned into "/".
std::string nativePath(const char* path);

// Opens a file (never a folder). kInvalidFile on failure.
FileId fileOpen(const char* path, std::uint32_t access, std::uint32_t share, FileCreation creation);
bool fileClose(FileId file);
// `done` receives the bytes moved (0 on failure).
bool fileRead(FileId file, void* buffer, std::uint32_t count, std::uint32_t* done);
bool fileWrite(FileId file, const void* buffer, std::uint32_t count, std::uint32_t* done);
// Signed distance from the start, the current position or the end; the new
// position goes to `position` when given.
bool fileSeek(FileId file, std::int64_t distance, std::uint32_t method, std::uint64_t* position);
bool fileSize(FileId file, std::uint64_t* size);

// Attributes and times of a path (files and folders).
bool fileGetInfo(const char* path, FileInfo* info);
bool fileGetAttributes(const char* path, std::uint32_t* attributes);
// Only the read-only bit has an effect on this system; the others are ignored.
bool fileSetAttributes(const char* path, std::uint32_t attributes);

// Removes a file (not a folder, not a read-only file).
bool fileDelete(const char* path);
// Moves or renames a file or folder; an existing destination is not replaced.
bool fileMove(const char* source, const char* destination);
bool directoryCreate(const char* path);
// Removes an empty folder.
bool directoryRemove(const char* path);
// Removes a folder and everything below it. Symbolic links are removed
// themselves and never followed; a read-only file stops the walk (the answer
// is then false and the folder stays).
bool directoryRemoveTree(const char* path);

// Folder listing without the entries "." and "..".
struct FindData {
    std::string name;
    FileInfo info;
};

class FindHandle;
// Opens a listing of the folder (an empty path is the working folder) and
// gives its first entry. Null on failure; an empty folder fails with
// kFileErrorNoMoreFiles.
FindHandle* findFirst(const char* folder, FindData* data);
// The next entry; false at the end (kFileErrorNoMoreFiles) or on failure.
bool findNext(FindHandle* handle, FindData* data);
bool findClose(FindHandle* handle);

// Text conversions for the UTF-16 forms of the file operations. The 8-bit
// form is UTF-8. Malformed input (an unpaired surrogate, a bad byte sequence)
// fails.
bool utf16ToUtf8(const char16_t* text, std::string* out);
bool utf8ToUtf16(const char* text, std::u16string* out);

}  // namespace pf
