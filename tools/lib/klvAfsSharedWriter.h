#pragma once
// A data archive of the game (as AfsArchiveBuilder writes it: the name
// directory at entry 0, files from index 1) in which several indexes may
// share one file's bytes: a shared entry's table offset and size are those
// of the file it names, and its directory node carries that file's size.
// The motion sets use it: 139 set numbers serve one archive of motions.
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

class AfsSharedArchiveBuilder {
public:
    // Each answers the new entry's index.
    std::uint32_t addFile(const std::string& path, std::vector<std::uint8_t> bytes);
    std::uint32_t addUnnamed(std::vector<std::uint8_t> bytes);
    // An entry that serves the bytes of entry `target` (an earlier file).
    std::uint32_t addShared(const std::string& path, std::uint32_t target);

    std::vector<std::uint8_t> write() const;
    bool save(const std::string& path) const;

private:
    struct File {
        std::string path;
        bool named = false;
        std::uint32_t target = 0;  // 0: own bytes
        std::vector<std::uint8_t> bytes;
    };
    std::vector<File> files_;
};

}  // namespace klvtools
