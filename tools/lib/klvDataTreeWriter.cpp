/*
 * Collects a tree of files, directories and links in memory and serialises it in one go. The nodes
 * sit in one flat vector whose index is the node number, and directories hold the numbers of their
 * children. The adding methods go through add(), so a parent has to exist before its children. Set
 * the block shift before adding files: addFile() splits sizes with the shift of that moment, while
 * write() places the data with the current one. The free functions build the block streams that
 * addFile() can store, and the compressed form of a finished tree.
 */
#include "tools/lib/klvDataTreeWriter.h"
#include "tools/lib/klvBytes.h"

#include <stdexcept>

namespace klvtools {

namespace {

// Big-endian, for the block stream headers only; the tree itself is written with the little-endian
// put16 and put32.
void putBe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Next multiple of a at or above v: roundUp(21, 16) is 32 and roundUp(32, 16) stays 32. a must not
// be 0.
std::size_t roundUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }

constexpr std::uint8_t kFile = 1;
constexpr std::uint8_t kDirectory = 2;

}  // namespace

// The root goes in at once, so index 0 is a valid parent from the start and write() can give 0 as
// the root index.
DataTreeWriter::DataTreeWriter(std::uint32_t stamp) : stamp_(stamp)
{
    Node root;
    root.kind = kDirectory;
    nodes_.push_back(root);
}

void DataTreeWriter::setBlockShift(std::uint16_t shift)
{
    if (shift > 16)
        throw std::invalid_argument("block shift above 16");
    blockShift_ = shift;
}

// The checks come before the push, so a refused node leaves the tree as it was. The returned index
// is the node's position in nodes_, which is also its record number in the written block.
std::uint32_t DataTreeWriter::add(std::uint32_t parent, Node node, bool amongFiles)
{
    if (parent >= nodes_.size() || nodes_[parent].kind != kDirectory)
        throw std::invalid_argument("parent is no directory");
    if (node.name.size() > 0xFFFF)
        throw std::invalid_argument("name too long");
    auto index = static_cast<std::uint32_t>(nodes_.size());
    if (index > 0xFFFF)
        throw std::invalid_argument("too many nodes");
    nodes_.push_back(std::move(node));
    addChild(parent, index, amongFiles);
    return index;
}

void DataTreeWriter::addChild(std::uint32_t parent, std::uint32_t child, bool amongFiles)
{
    // at() throws std::out_of_range for an unknown parent. The child number goes in unchecked, and
    // a repeated one is listed again.
    Node& p = nodes_.at(parent);
    (amongFiles ? p.files : p.subdirectories).push_back(child);
}

std::uint32_t DataTreeWriter::addDirectory(std::uint32_t parent, const std::string& name)
{
    Node n;
    n.kind = kDirectory;
    n.name = name;
    return add(parent, std::move(n), false);
}

std::uint32_t DataTreeWriter::addFile(std::uint32_t parent, const std::string& name,
                                      std::uint32_t key, const std::vector<std::uint8_t>& bytes,
                                      bool asBlockStream, std::uint32_t streamBlockSize,
                                      std::uint8_t streamFormat)
{
    Node n;
    n.kind = kFile;
    n.name = name;
    n.words[0] = key;
    n.hasData = true;
    std::uint64_t size = bytes.size();
    // With shift 4, 100 bytes give 6 whole blocks and a remainder of 4. Both describe the unpacked
    // bytes, even when a block stream is stored. words[1] is left at 0 because write() works out
    // the first block from the placement.
    n.words[2] = static_cast<std::uint32_t>(size >> blockShift_);               // block count
    n.remainder = static_cast<std::uint16_t>(size & ((1u << blockShift_) - 1));  // remainder
    if (asBlockStream) {
        n.data = writeBlockStream(bytes, streamBlockSize, static_cast<std::uint8_t>(blockShift_),
                                  streamFormat);
        // Size of the whole stream with its header and padding. It stays 0 for bytes stored as
        // they are.
        n.words[4] = static_cast<std::uint32_t>(n.data.size());  // packed size
    } else {
        n.data = bytes;
    }
    return add(parent, std::move(n), true);
}

// hasData stays false, so write() takes the first block from words[1] as given and adds nothing to
// the data part.
std::uint32_t DataTreeWriter::addFileEntry(std::uint32_t parent, const std::string& name,
                                           std::uint32_t key, std::uint32_t firstBlock,
                                           std::uint32_t blockCount, std::uint16_t remainder,
                                           std::uint16_t segmentId, std::uint32_t packedSize)
{
    Node n;
    n.kind = kFile;
    n.name = name;
    n.words[0] = key;
    n.words[1] = firstBlock;
    n.words[2] = blockCount;
    n.remainder = remainder;
    n.segmentId = segmentId;
    n.words[4] = packedSize;
    return add(parent, std::move(n), true);
}

std::uint32_t DataTreeWriter::addLink(std::uint32_t parent, const std::string& name,
                                      std::uint8_t kind, std::uint32_t value, bool amongFiles)
{
    // Files and directories need fields that a link lacks, so their kinds are refused here. The
    // value is not checked against the existing nodes.
    if (kind != 3 && kind != 4)
        throw std::invalid_argument("link kind is 3 or 4");
    Node n;
    n.kind = kind;
    n.name = name;
    n.words[0] = value;
    return add(parent, std::move(n), amongFiles);
}

void DataTreeWriter::setInfo(std::uint32_t directory, std::uint32_t a, std::uint32_t b,
                             std::uint32_t c)
{
    // write() puts these three words at offsets 24, 28 and 32 of a directory record. The kind is
    // not checked: in a file node words[4] is the packed size, so pass a directory index.
    Node& d = nodes_.at(directory);
    d.words[4] = a;
    d.words[5] = b;
    d.words[6] = c;
}

// Works in two passes: the first adds up the lists, names and data so that the part offsets are
// final, the second fills the records. Both must count the same things, or the parts would
// overlap.
std::vector<std::uint8_t> DataTreeWriter::write() const
{
    const std::size_t count = nodes_.size();
    std::size_t listsAt = kHeaderSize + count * kNodeSize;
    std::size_t listBytes = 0;
    std::size_t nameBytes = 0;
    for (const Node& n : nodes_) {
        listBytes += 4 * (n.files.size() + n.subdirectories.size());
        nameBytes += n.name.size();
    }
    std::size_t namesAt = listsAt + listBytes;
    std::size_t dataAt = roundUp(namesAt + nameBytes, 16);

    // Place the entries' bytes in the data part.
    const std::size_t unit = std::size_t(1) << blockShift_;
    std::vector<std::size_t> placed(count, 0);
    std::size_t dataSize = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The test is hasData and not the size, so an empty file still gets a place and a first
        // block number.
        if (!nodes_[i].hasData)
            continue;
        // Each entry starts on a whole block, so its offset can be stored as a block number. With
        // shift 4, entries of 20 and 5 bytes land at 0 and 32, which are blocks 0 and 2, and the
        // data part is 37 bytes long.
        dataSize = roundUp(dataSize, unit);
        placed[i] = dataSize;
        dataSize += nodes_[i].data.size();
    }

    // The zero fill supplies the padding and the header and record bytes that are not written
    // below.
    std::vector<std::uint8_t> out(dataAt + dataSize, 0);
    put32(out, 0, stamp_);
    put32(out, 4, kHeaderSize);
    // Runs up to the data part, so it includes the padding after the names.
    put32(out, 8, static_cast<std::uint32_t>(dataAt - kHeaderSize));
    put16(out, 12, static_cast<std::uint32_t>(count));
    put16(out, 14, 0);
    put32(out, 16, static_cast<std::uint32_t>(dataSize));
    put32(out, 20, static_cast<std::uint32_t>(dataAt));
    put16(out, 32, segmentId_);
    put16(out, 34, blockShift_);
    // 0 for an uncompressed tree; compressedDataTree() sets this word.
    put32(out, 36, 0);

    // Write positions for the lists and names, counted from the block start. They move on from
    // node to node, so each node's entries follow those of the node before.
    std::size_t list = listsAt;
    std::size_t name = namesAt;
    for (std::size_t i = 0; i < count; ++i) {
        const Node& n = nodes_[i];
        std::size_t r = kHeaderSize + i * kNodeSize;
        out[r] = n.kind;
        put16(out, r + 2, static_cast<std::uint32_t>(n.name.size()));
        put32(out, r + 4, static_cast<std::uint32_t>(name));
        for (char c : n.name)
            out[name++] = static_cast<std::uint8_t>(c);
        if (n.kind == kFile) {
            std::uint32_t firstBlock = n.hasData ? static_cast<std::uint32_t>(placed[i] >> blockShift_)
                                                 : n.words[1];
            put32(out, r + 8, n.words[0]);
            put32(out, r + 12, firstBlock);
            put32(out, r + 16, n.words[2]);
            put16(out, r + 20, n.remainder);
            put16(out, r + 22, n.segmentId);
            put32(out, r + 24, n.words[4]);
            if (n.hasData) {
                for (std::size_t k = 0; k < n.data.size(); ++k)
                    out[dataAt + placed[i] + k] = n.data[k];
            }
        } else if (n.kind == kDirectory) {
            put32(out, r + 8, static_cast<std::uint32_t>(n.files.size()));
            // An empty list still gets an offset, the current position, next to its count of 0.
            // The subdirectory list follows the file list directly.
            put32(out, r + 12, static_cast<std::uint32_t>(list));
            for (std::uint32_t child : n.files) {
                put32(out, list, child);
                list += 4;
            }
            put32(out, r + 16, static_cast<std::uint32_t>(n.subdirectories.size()));
            put32(out, r + 20, static_cast<std::uint32_t>(list));
            for (std::uint32_t child : n.subdirectories) {
                put32(out, list, child);
                list += 4;
            }
            put32(out, r + 24, n.words[4]);
            put32(out, r + 28, n.words[5]);
            put32(out, r + 32, n.words[6]);
        } else {
            put32(out, r + 8, n.words[0]);
        }
    }
    return out;
}

std::vector<std::uint8_t> compressedDataTree(const std::vector<std::uint8_t>& block,
                                             const std::vector<std::uint8_t>& packedBody)
{
    if (block.size() < DataTreeWriter::kHeaderSize)
        throw std::invalid_argument("block shorter than its header");
    std::vector<std::uint8_t> out(block.begin(), block.begin() + DataTreeWriter::kHeaderSize);
    out.insert(out.end(), packedBody.begin(), packedBody.end());
    // The compressed size counts the header too: a packed body of 100 bytes gives 140. The other
    // header words keep describing the unpacked block.
    put32(out, 36, static_cast<std::uint32_t>(out.size()));
    return out;
}

std::vector<std::uint8_t> blockStreamHeader(std::uint32_t blockSize, std::uint8_t alignmentShift,
                                            std::uint8_t headerFormat)
{
    std::vector<std::uint8_t> out(8, 0);
    putBe32(out, 0, blockSize);
    out[4] = alignmentShift;
    out[5] = headerFormat;
    return out;
}

void appendBlock(std::vector<std::uint8_t>& stream, std::uint8_t alignmentShift,
                 std::uint8_t headerFormat, std::uint8_t type,
                 const std::vector<std::uint8_t>& payload)
{
    if (stream.size() < 8)
        throw std::invalid_argument("stream without header");
    std::size_t b = headerFormat == 0 ? 4 : 6;
    // Leaves room for the block header first, then aligns the payload, so any padding lies before
    // the header. With shift 4 and format 0, the first payload after the 8-byte stream header
    // starts at roundUp(12, 16) = 16 and its header is at 12.
    std::size_t o = roundUp(stream.size() + b, std::size_t(1) << alignmentShift);
    stream.resize(o, 0);
    // A stored block has packed size 0. Format 0 has no type byte, so there this 0 is what marks
    // type 0.
    auto packed = static_cast<std::uint32_t>(type == 0 ? 0 : payload.size());
    if (headerFormat == 0) {
        if (type > 1)
            throw std::invalid_argument("format 0 has types 0 and 1 only");
        putBe32(stream, o - 4, packed);
    } else {
        // Byte 3 of an 8-byte header that would start at o - 8. Type and size fill the last 5
        // bytes before the payload, within the 6 reserved above, so they do not touch the previous
        // payload.
        stream[o - 5] = type;
        putBe32(stream, o - 4, packed);
    }
    stream.insert(stream.end(), payload.begin(), payload.end());
}

std::vector<std::uint8_t> writeBlockStream(const std::vector<std::uint8_t>& bytes,
                                           std::uint32_t blockSize, std::uint8_t alignmentShift,
                                           std::uint8_t headerFormat)
{
    // A size of 0 would keep the loop below from moving on.
    if (blockSize == 0)
        throw std::invalid_argument("block size 0");
    std::vector<std::uint8_t> out = blockStreamHeader(blockSize, alignmentShift, headerFormat);
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        // The last block takes what is left: 600 bytes in blocks of 256 give 256, 256 and 88.
        // Empty input gives just the stream header.
        std::size_t n = bytes.size() - at < blockSize ? bytes.size() - at : blockSize;
        std::vector<std::uint8_t> payload(bytes.begin() + at, bytes.begin() + at + n);
        appendBlock(out, alignmentShift, headerFormat, 0, payload);
    }
    return out;
}

}  // namespace klvtools
