#pragma once
// Writer of the patch information file "pinfo.img": a compressed block
// (klvCompressedBlockWriter.h) whose content is, little-endian:
//   0  u32 entry count n
//   4  u32 offset of the entry table (8 here)
//   8 + 12i: u32 language key (0xFFFFFFFF for the shared archive kinds 0, 1
//            and 4; the language index for kinds 2 and 3), u32 file id,
//            u32 offset of the zero-terminated path
//   the paths follow the table.
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

class PatchInfoWriter {
public:
    static constexpr std::uint32_t kAnyLanguage = 0xFFFFFFFFu;

    // Entries are written in the order they are added (the first match
    // wins when the game looks an id up).
    void add(std::uint32_t languageKey, std::uint32_t fileId, const std::string& path);

    // The unpacked content.
    std::vector<std::uint8_t> content() const;
    // The file: the content as a compressed block (deflated, or stored).
    std::vector<std::uint8_t> write(bool deflate = true) const;
    bool save(const std::string& path, bool deflate = true) const;

private:
    struct Entry {
        std::uint32_t languageKey;
        std::uint32_t fileId;
        std::string path;
    };
    std::vector<Entry> entries_;
};

}  // namespace klvtools
