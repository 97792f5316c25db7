#pragma once
// Writers of AFS archives, of their name directory (entry 0 of the game's
// data archives) and of directory images (entry 0 of the engine's archives).
//
// AFS archive (little-endian): "AFS" and a zero byte, u32 entry count n,
// n × {u32 byte offset, u32 byte size}; the entries follow, each starting on
// a multiple of 2048 and padded with zeros to the next one.
//
// Name directory: a node-tree data block (klvDataTreeWriter.h) with block
// shift 11 whose file nodes carry the archive index as key and the entry
// size as 2048-byte blocks plus a remainder.
//
// Directory image: see zq/zqArchive.h for the layout. The writer puts the
// node section at offset 40 (one group per 65535 ids), the first name pool
// after it, and the name registration section with its pool as the second
// body part.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/lib/klvDataTreeWriter.h"

namespace klvtools {

constexpr std::uint32_t kAfsSector = 2048;

class AfsWriter {
public:
    // Appends an entry; answers its index.
    std::uint32_t add(std::vector<std::uint8_t> bytes);
    // Replaces an entry's bytes (the index must exist).
    void replace(std::uint32_t index, std::vector<std::uint8_t> bytes);
    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }

    // The archive file.
    std::vector<std::uint8_t> write() const;
    // Writes it to a file; false on failure.
    bool save(const std::string& path) const;

    // Offsets of entry i's fields in the header.
    static std::uint32_t offsetField(std::uint32_t index) { return 8 + index * 8; }
    static std::uint32_t sizeField(std::uint32_t index) { return 12 + index * 8; }

private:
    std::vector<std::vector<std::uint8_t>> entries_;
};

// A data archive of the game: entry 0 is the name directory, files follow
// from index 1 in the order they are added.
class AfsArchiveBuilder {
public:
    explicit AfsArchiveBuilder(std::uint32_t stamp = DataTreeWriter::kStamp) : stamp_(stamp) {}

    // A file at a path of "/"-separated names (folders made as needed);
    // answers its archive index.
    std::uint32_t addFile(const std::string& path, std::vector<std::uint8_t> bytes);
    // A file without a name (no node in the name directory); answers its
    // index.
    std::uint32_t addUnnamed(std::vector<std::uint8_t> bytes);

    std::vector<std::uint8_t> nameDirectory() const;
    std::vector<std::uint8_t> write() const;
    bool save(const std::string& path) const;

private:
    struct File {
        std::string path;
        bool named;
        std::vector<std::uint8_t> bytes;
    };
    std::uint32_t stamp_;
    std::vector<File> files_;
};

class DirImageWriter {
public:
    static constexpr std::uint32_t kStamp2005 = 0x20051125;
    static constexpr std::uint32_t kStamp2006a = 0x20060105;
    static constexpr std::uint32_t kStamp2006b = 0x20060515;

    // The root directory (handle 0, unnamed) is made here.
    explicit DirImageWriter(std::uint32_t stamp = kStamp2006b);

    void setArchiveId(std::uint16_t id) { archiveId_ = id; }
    void setSizeShift(std::uint16_t shift) { sizeShift_ = shift; }
    void setRegistration(std::uint32_t word) { registration_ = word; }

    // Answers a handle for children. Directories get ids after the largest
    // file id when the image is written.
    std::uint32_t addDirectory(std::uint32_t parent, const std::string& name);
    // A file node whose id is its archive entry number.
    std::uint32_t addFile(std::uint32_t parent, const std::string& name, std::uint32_t entry,
                          std::uint32_t sizeUnits, std::uint16_t remainder,
                          std::uint16_t archiveId = 0);
    // Optional values A, B and C of a node.
    void setValues(std::uint32_t handle, std::optional<std::uint32_t> a,
                   std::optional<std::uint32_t> b, std::optional<std::uint32_t> c);
    // An entry of the name registration section (name: none when absent).
    void addRegistration(std::uint16_t archiveId, std::uint16_t shift,
                         std::optional<std::string> name);

    // The plain image.
    std::vector<std::uint8_t> write() const;
    // The node id of a handle in the written image.
    std::uint32_t idOf(std::uint32_t handle) const;

private:
    struct Node {
        std::uint8_t kind = 0;
        std::string name;
        std::uint32_t id = 0;  // files; directories are numbered at write
        std::uint32_t sizeUnits = 0;
        std::uint16_t remainder = 0;
        std::uint16_t archiveId = 0;
        std::optional<std::uint32_t> values[3];
        std::vector<std::uint32_t> children;  // handles
    };
    struct Registration {
        std::uint16_t archiveId;
        std::uint16_t shift;
        std::optional<std::string> name;
    };

    std::uint32_t stamp_;
    std::uint16_t archiveId_ = 0;
    std::uint16_t sizeShift_ = 11;
    std::uint32_t registration_ = 0;
    std::vector<Node> nodes_;
    std::vector<Registration> registrations_;
};

// A packed image: the header of `image` with the packed size set, followed
// by `packedBody` (a zlib stream of the image's bytes after the header).
std::vector<std::uint8_t> packedDirImage(const std::vector<std::uint8_t>& image,
                                         const std::vector<std::uint8_t>& packedBody);

}  // namespace klvtools
