#pragma once
// Operating-system stand-in: folders, whole-file reads and writes for the
// save storage, and the free space of a file system.
//
// Paths are UTF-8 byte strings joined with "/".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

bool folderExists(const std::string& path);
// Creates one folder; answers 0 on success (or when it is already there as a
// folder), else the system's error number.
int folderCreate(const std::string& path);

struct FolderEntry {
    std::string name;
    bool directory = false;
    bool regular = false;  // a plain file (after following a link)
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970
};

// The entries of a folder other than "." and "..", in the order the system
// gives them. False when the folder cannot be opened.
bool folderList(const std::string& path, std::vector<FolderEntry>* out);

// Reads up to `size` bytes from the start of a plain file. Answers the number
// of bytes read (short when the file is shorter) or -1 when the file cannot
// be opened or read or is not a plain file; `fileSize` (when not null)
// receives the file's length.
std::int64_t fileReadHead(const std::string& path, void* buffer, std::size_t size,
                          std::uint64_t* fileSize = nullptr);

// Replaces folder/name with exactly `size` bytes so that the old file
// survives any failure part-way: the bytes go to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the old name.
// On failure the temporary file is removed and the old file is untouched.
bool fileReplace(const std::string& folder, const std::string& name, const void* data,
                 std::size_t size);

// True for the names of fileReplace's temporary files (left behind only by
// a crash in the middle of a write).
bool isReplaceTempName(const std::string& name);

bool fileRemove(const std::string& path);

// Bytes available to this user on the file system that holds `path`.
bool diskFreeBytes(const std::string& path, std::uint64_t* bytes);

}  // namespace pf
