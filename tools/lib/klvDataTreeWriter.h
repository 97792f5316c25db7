#pragma once
// Writer of node-tree data blocks (and of the block streams their packed
// entries use).
//
// Block layout (little-endian): a 40-byte header {stamp, node table offset,
// node part size, node count (16) and root index (16), data part size, data
// part offset, 0, 0, segment id (16) and block shift (16), compressed size};
// the node part: 40-byte node records, then the child lists (32-bit node
// indices), then the names; the data part: the entries' bytes, each at a
// multiple of 1 << block shift from the data part's start.
//
// Node record: kind (1 file, 2 directory, 3 link by key, 4 link by node
// index), 0, name length (16), name offset from the block start; a file
// {key, first block, block count, remainder (16), segment id (16), packed
// size}; a directory {file count, file list offset, subdirectory count,
// subdirectory list offset, three further words}; a link {key or index}.
//
// Block stream: an 8-byte big-endian header {block size, alignment shift,
// header format, 0, 0}; each block's payload starts at the end of the
// previous one plus the block header size (4 for format 0, 6 for format 1),
// rounded up to the alignment; its header is the 4 (format 0) or 8
// (format 1: type in byte 3, packed size in bytes 4-7) bytes before it.
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

class DataTreeWriter {
public:
    static constexpr std::uint32_t kStamp = 0x20060515;
    static constexpr std::uint32_t kHeaderSize = 40;
    static constexpr std::uint32_t kNodeSize = 40;

    // The root is node 0, a directory with an empty name.
    explicit DataTreeWriter(std::uint32_t stamp = kStamp);

    void setSegmentId(std::uint16_t id) { segmentId_ = id; }
    // Throws std::invalid_argument above 16 (remainders are 16-bit).
    void setBlockShift(std::uint16_t shift);

    std::uint32_t addDirectory(std::uint32_t parent, const std::string& name);
    // A file whose bytes lie in the tree's own data part. As a block stream
    // the bytes are stored in stored blocks of `streamBlockSize`, with the
    // tree's block shift as alignment and header format `streamFormat`.
    std::uint32_t addFile(std::uint32_t parent, const std::string& name, std::uint32_t key,
                          const std::vector<std::uint8_t>& bytes, bool asBlockStream = false,
                          std::uint32_t streamBlockSize = 256, std::uint8_t streamFormat = 0);
    // A file entry with the given fields (its bytes elsewhere).
    std::uint32_t addFileEntry(std::uint32_t parent, const std::string& name, std::uint32_t key,
                               std::uint32_t firstBlock, std::uint32_t blockCount,
                               std::uint16_t remainder, std::uint16_t segmentId,
                               std::uint32_t packedSize);
    // A link of kind 3 (value: key) or 4 (value: node index), listed among
    // the parent's files or its subdirectories.
    std::uint32_t addLink(std::uint32_t parent, const std::string& name, std::uint8_t kind,
                          std::uint32_t value, bool amongFiles);
    void setInfo(std::uint32_t directory, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Adds an existing node to a directory's list once more (to build
    // damaged trees).
    void addChild(std::uint32_t parent, std::uint32_t child, bool amongFiles);

    // The whole tree file: header, node part and data part.
    std::vector<std::uint8_t> write() const;

    // Offset of node i's record in a written block.
    static std::uint32_t nodeRecordOffset(std::uint32_t index) { return kHeaderSize + index * kNodeSize; }

private:
    struct Node {
        std::uint8_t kind = 0;
        std::string name;
        std::uint32_t words[7] = {0, 0, 0, 0, 0, 0, 0};  // kind-specific, see write()
        std::vector<std::uint32_t> files;
        std::vector<std::uint32_t> subdirectories;
        std::vector<std::uint8_t> data;  // a file's own bytes (stored)
        bool hasData = false;
        std::uint16_t remainder = 0;
        std::uint16_t segmentId = 0;
    };

    std::uint32_t add(std::uint32_t parent, Node node, bool amongFiles);

    std::uint32_t stamp_;
    std::uint16_t segmentId_ = 0;
    std::uint16_t blockShift_ = 4;
    std::vector<Node> nodes_;
};

// A compressed tree block: the header of `block` with the compressed size
// word set, followed by `packedBody` (a zlib stream of the block's bytes
// after the header).
std::vector<std::uint8_t> compressedDataTree(const std::vector<std::uint8_t>& block,
                                             const std::vector<std::uint8_t>& packedBody);

// A block stream of stored blocks.
std::vector<std::uint8_t> writeBlockStream(const std::vector<std::uint8_t>& bytes,
                                           std::uint32_t blockSize, std::uint8_t alignmentShift,
                                           std::uint8_t headerFormat);

// A single block of a given type and payload, appended to a stream being
// built by hand (for decoder tests); `stream` must hold at least the header.
void appendBlock(std::vector<std::uint8_t>& stream, std::uint8_t alignmentShift,
                 std::uint8_t headerFormat, std::uint8_t type,
                 const std::vector<std::uint8_t>& payload);
// The 8-byte stream header.
std::vector<std::uint8_t> blockStreamHeader(std::uint32_t blockSize, std::uint8_t alignmentShift,
                                            std::uint8_t headerFormat);

}  // namespace klvtools
