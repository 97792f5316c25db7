/*
 * Builds data trees from blocks that a writer makes in memory and checks what can be read back out
 * of them. A block goes through builtSize, which answers 0 for a block it refuses, then through
 * build, which fills memory of the caller, and then a file system over the tree opens files and
 * directories by path, by node index or through links. Further tests damage or compress the block,
 * or make it claim sizes it does not hold. File entries may point into segments, which live in one
 * table shared by the whole process, so tests that register an id see to it that the id is gone
 * again at their end.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tools/lib/klvDataTreeWriter.h"
#include "zq/zqBlockStream.h"
#include "zq/zqDataTree.h"
#include "zq/zqFileSystem.h"
#include "zq/zqSegmentTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using klvtools::DataTreeWriter;

// Makes n test bytes that depend on both the seed and the position. The term i * 7 alone would
// repeat after 256 bytes; i / 200 breaks that repetition, so data read from a place 256 bytes off
// does not compare equal. With seed 1, byte 0 is 1, while byte 256 is 1 + 1792 + 1, which leaves 2
// in eight bits. Two different seeds below 256 give blocks that differ at each position.
Bytes pattern(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 200);
    return b;
}

// Stores v with its low byte first, so 0x12345678 becomes 78 56 34 12. The caller must leave four
// bytes from at on, since nothing checks the range.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get32(const Bytes& b, std::size_t at)
{
    // The top byte is made unsigned before the shift: as an int, a byte of 0x80 or more shifted by
    // 24 would reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// A built tree over a block in memory, with its file system.
struct Built {
    // Takes the block over first, because the tree is built from the member's bytes and not from
    // the argument. When builtSize answers 0 or build fails, tree and fs stay null, so tests check
    // one of them before they go on.
    explicit Built(Bytes blockBytes) : block(std::move(blockBytes))
    {
        std::uint32_t need = zqDataTree::builtSize(block.data(), block.size());
        if (need == 0)
            return;
        // Memory from new[] of bytes is aligned for any object that fits into it, and build
        // refuses memory that is not aligned.
        memory.reset(new std::uint8_t[need]);
        tree = zqDataTree::build(block.data(), block.size(), memory.get(), need, nullptr);
        if (tree)
            fs = std::make_unique<zqDataTreeFileSystem>(tree, nullptr, nullptr, block.data(),
                                                        block.size());
    }
    // The order of these members matters. They are destroyed from the last to the first, so the
    // file system goes while the tree's memory and the block it was given are still there. The
    // tree pointer owns nothing.
    Bytes block;
    std::unique_ptr<std::uint8_t[]> memory;
    zqDataTree* tree = nullptr;
    std::unique_ptr<zqDataTreeFileSystem> fs;
};

// Reads a whole file synchronously (in-memory trees complete at once).
Bytes readAll(zqFile* file, std::uint32_t* error = nullptr)
{
    // The buffer has the full size the file claims and is cut to the delivered count at the end,
    // so a short read shows up as an unequal length when the caller compares.
    Bytes out(static_cast<std::size_t>(file->size()));
    std::uint32_t got = 0;
    file->read(out.data(), static_cast<std::uint32_t>(out.size()), 0, &got);
    while (file->isBusy()) {
    }
    // finish is called once the file is no longer busy and gives the outcome of the read: 0 for
    // success, 1 in the failing reads of these tests.
    std::uint32_t e = file->finish();
    if (error)
        *error = e;
    out.resize(got);
    return out;
}

// The tree that most path tests walk. Nodes are numbered in the order they are added, after the
// root as node 0: tex is 1, texture 2, data 3, sub 4, readme.txt 5, the two a.bin files 6 and 7,
// deep.bin 8, alias.bin 9 and t2 10. Tests below count on these numbers, so a new node belongs at
// the end.
struct Sample {
    Sample()
    {
        tex = w.addDirectory(0, "tex");
        texture = w.addDirectory(0, "texture");
        data = w.addDirectory(0, "data");
        sub = w.addDirectory(data, "sub");
        readme = w.addFile(0, "readme.txt", 1, texA);
        // Both files are named a.bin but hold different patterns, so a path that ends in the wrong
        // directory is noticed by its content. Their keys, 3 and 2, differ as well.
        w.addFile(texture, "a.bin", 3, texB);
        texFile = w.addFile(tex, "a.bin", 2, texA);
        w.addFile(sub, "deep.bin", 4, deep, true, 64, 1);
        // The first number is the kind of link: 3 looks its target up by key, 4 by node index.
        // Here key 2 leads to tex/a.bin, and t2 leads to the node of tex. The last argument tells
        // whether the link is listed among the files or among the subdirectories of its parent.
        w.addLink(0, "alias.bin", 3, 2, true);
        w.addLink(0, "t2", 4, tex, false);
        w.setInfo(data, 11, 12, 13);
    }
    // These initialisers run before the body of the constructor, so the patterns and the writer
    // are ready when the nodes are added.
    Bytes texA = pattern(300, 1);
    Bytes texB = pattern(300, 2);
    Bytes deep = pattern(1000, 3);
    DataTreeWriter w;
    std::uint32_t tex, texture, data, sub, readme, texFile;
};

TEST(zqDataTree, WriterTreeIsBuiltAndWalkedByPath)
{
    Sample s;
    Built b(s.w.write());
    ASSERT_NE(b.tree, nullptr);
    // Both static calls read the raw block and need no built tree. For a block that is not
    // compressed, the unpacked size is simply the size of the block.
    EXPECT_EQ(zqDataTree::nodeCountOf(b.block.data(), b.block.size()), b.tree->nodeCount());
    EXPECT_EQ(zqDataTree::unpackedSize(b.block.data(), b.block.size()), b.block.size());
    zqFileSystem* fs = b.fs.get();

    // The opened object belongs to the caller, hence the unique_ptr around each open that
    // succeeds.
    std::unique_ptr<zqFile> f(fs->openFile("/tex/a.bin"));
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name(), "a.bin");
    EXPECT_EQ(f->size(), 300u);
    std::uint32_t error = 9;
    EXPECT_EQ(readAll(f.get(), &error), s.texA);
    EXPECT_EQ(error, 0u);
    // The entry lies in memory uncompressed, so its bytes can also be reached directly, without a
    // read.
    ASSERT_NE(f->dataPointer(), nullptr);
    EXPECT_EQ(std::memcmp(f->dataPointer(), s.texA.data(), 300), 0);

    // Equal length is required: tex is not texture.
    std::unique_ptr<zqFile> g(fs->openFile("/texture/a.bin"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(readAll(g.get()), s.texB);
    EXPECT_EQ(fs->openFile("tex/a.bin"), nullptr);  // no leading "/"
    // The opposite case to texture: te is only the beginning of tex and must not match it.
    EXPECT_EQ(fs->openFile("/te/a.bin"), nullptr);
    EXPECT_EQ(fs->openFile("/tex"), nullptr);       // a directory is no file
    // A file cannot serve as a step in the middle of a path.
    EXPECT_EQ(fs->openFile("/readme.txt/x"), nullptr);

    // Links: by key among the files, by node among the subdirectories.
    std::unique_ptr<zqFile> alias(fs->openFile("/alias.bin"));
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(readAll(alias.get()), s.texA);
    std::unique_ptr<zqFile> viaLink(fs->openFile("/t2/a.bin"));
    ASSERT_NE(viaLink, nullptr);
    EXPECT_EQ(readAll(viaLink.get()), s.texA);

    // Packed entries are block streams.
    std::unique_ptr<zqFile> deep(fs->openFile("/data/sub/deep.bin"));
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(dynamic_cast<zqBlockStreamFile*>(deep.get()), nullptr);
    EXPECT_EQ(readAll(deep.get(), &error), s.deep);
    EXPECT_EQ(error, 0u);

    std::unique_ptr<zqDirectory> root(fs->openRoot());
    EXPECT_EQ(root->fileCount(), 2u);          // readme.txt, alias.bin
    EXPECT_EQ(root->subdirectoryCount(), 4u);  // tex, texture, data, t2
    // A trailing "/" is accepted for directories, and "/" alone opens the root, as checked further
    // down.
    std::unique_ptr<zqDirectory> data(fs->openDirectory("/data/"));
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->name(), "data");
    // The three words given to setInfo come back by index, so index 0 gives 11 and index 2 gives
    // 13.
    EXPECT_EQ(data->infoWord(0), 11u);
    EXPECT_EQ(data->infoWord(2), 13u);
    std::unique_ptr<zqDirectory> sub(data->openSubdirectoryAt(0));
    ASSERT_NE(sub, nullptr);
    EXPECT_STREQ(sub->name(), "sub");
    std::unique_ptr<zqFile> first(sub->openFileAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name(), "deep.bin");
    // sub holds a single file, so index 1 is the first one past the end and gives null.
    EXPECT_EQ(sub->openFileAt(1), nullptr);
    std::unique_ptr<zqDirectory> whole(fs->openDirectory("/"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->subdirectoryCount(), 4u);

    // The search by key goes down through the subdirectories: key 4 belongs to deep.bin, two
    // levels below the root.
    const zqDataTreeNode* byKey = b.tree->findByKey(b.tree->root(), 4);
    ASSERT_NE(byKey, nullptr);
    EXPECT_STREQ(byKey->name, "deep.bin");
    EXPECT_EQ(b.tree->findByKey(b.tree->root(), 99), nullptr);
    std::unique_ptr<zqFile> byNode(fs->openFileByNode(s.texFile));
    ASSERT_NE(byNode, nullptr);
    EXPECT_EQ(readAll(byNode.get()), s.texA);
    // A node index opens a file only if the node is one. The directory tex is refused, and so is
    // 1000, far past the eleven nodes of this tree.
    EXPECT_EQ(fs->openFileByNode(s.tex), nullptr);
    EXPECT_EQ(fs->openFileByNode(1000), nullptr);
    // Entries served straight from the block do not count as loaded, even while files opened on
    // them are still held.
    EXPECT_EQ(fs->loadedEntryCount(), 0u);
}

TEST(zqDataTree, TreesAreMountedInOtherFileSystems)
{
    Sample s;
    Built b(s.w.write());
    ASSERT_NE(b.tree, nullptr);
    zqDeviceFileSystem outer("NODEVICE");
    // The mount refers to the file system that b still owns. outer is declared after b and
    // therefore goes first, so the mount does not outlive the tree.
    outer.mounts.push_back({"data", b.fs.get()});
    // The first step names the mount and is taken off before the tree sees the path. The tree has
    // a directory data of its own, but that one holds no tex, so the file is found only if the
    // rest is looked up from the tree's root.
    std::unique_ptr<zqFile> f(zqFileSystemOpenFile(&outer, "data/tex/a.bin"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f.get()), s.texA);
    // The name of a mount alone is no file.
    EXPECT_EQ(zqFileSystemOpenFile(&outer, "data"), nullptr);
    // A node index carries no mount name, so the outer file system has to pass the request on to
    // its mounts.
    std::unique_ptr<zqFile> byNode(zqFileSystemOpenFileByNode(&outer, s.readme));
    ASSERT_NE(byNode, nullptr);
    EXPECT_STREQ(byNode->name(), "readme.txt");
}

TEST(zqDataTree, EntrySizesAndSegments)
{
    // Sized so that seg.bin ends exactly at the end of the segment. A shift of 11 makes units of
    // 2048 bytes; the entry starts at unit 1, which is byte 2048, and holds 3 * 2048 + 100 = 6244
    // bytes.
    Bytes segment(2048 + 6244);
    for (std::size_t i = 0; i < segment.size(); ++i)
        segment[i] = static_cast<std::uint8_t>(i);
    zqSegmentTable& table = zqSegmentTable::get();
    table.setMemorySegment(77, 11, segment.data(), segment.size());

    DataTreeWriter w;
    // After the key come the start unit, the number of whole blocks, the bytes after them and the
    // segment id. Id 78 of the next entry is not registered in this test.
    w.addFileEntry(0, "seg.bin", 1, 1, 3, 100, 77, 0);
    w.addFileEntry(0, "nowhere.bin", 2, 0, 1, 0, 78, 0);
    // Start unit 100 is byte 204800, far behind the 8292 bytes of the segment.
    w.addFileEntry(0, "outside.bin", 3, 100, 1, 0, 77, 0);
    // A start of 0xFFFFFFFF marks the entry itself as invalid. The file still opens, but isValid
    // answers false.
    w.addFileEntry(0, "invalid.bin", 4, 0xFFFFFFFF, 1, 0, 77, 0);
    Built b(w.write());
    ASSERT_NE(b.tree, nullptr);

    std::unique_ptr<zqFile> f(b.fs->openFile("/seg.bin"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size(), 6244u);  // 3 blocks of 2048 and 100 bytes
    Bytes buffer(10000, 0);
    std::uint32_t got = 0;
    // Asks for far more than is left. From offset 6000 the entry has 6244 - 6000 = 244 bytes, and
    // the read is cut to them without an error.
    f->read(buffer.data(), 10000, 6000, &got);
    EXPECT_EQ(f->finish(), 0u);
    EXPECT_EQ(got, 244u);
    EXPECT_EQ(buffer[0], segment[2048 + 6000]);
    EXPECT_EQ(f->dataPointer(), segment.data() + 2048);

    // No record for the id: nothing delivered, and the read says it failed.
    std::unique_ptr<zqFile> none(b.fs->openFile("/nowhere.bin"));
    none->read(buffer.data(), 10, 0, &got);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(none->finish(), 1u);
    // An entry outside its memory segment is refused, not read.
    std::unique_ptr<zqFile> outside(b.fs->openFile("/outside.bin"));
    outside->read(buffer.data(), 10, 0, &got);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(outside->finish(), 1u);
    EXPECT_EQ(outside->dataPointer(), nullptr);
    std::unique_ptr<zqFile> invalid(b.fs->openFile("/invalid.bin"));
    EXPECT_FALSE(invalid->isValid());

    // Registering the id again replaces the record: the data pointer is gone, and the name and
    // shift take its place.
    table.setNamedSegment(77, "some/file", 11);
    EXPECT_EQ(table.dataOf(77), nullptr);
    EXPECT_EQ(table.nameOf(77), "some/file");
    EXPECT_EQ(table.shiftOf(77), 11u);
    // Id 0 stands for no segment, so it is neither found nor added. find takes a null record when
    // the caller wants to know just whether the id exists.
    EXPECT_FALSE(table.find(0, nullptr));
    EXPECT_FALSE(table.findOrAdd(0));
    // A named segment without a source file system cannot be read.
    std::unique_ptr<zqFile> named(b.fs->openFile("/seg.bin"));
    named->read(buffer.data(), 10, 0, &got);
    EXPECT_EQ(named->finish(), 1u);
    // The table outlives this test, so the id is taken out for the tests that follow.
    table.remove(77);
}

TEST(zqDataTree, BuildRegistersTheTreeSegment)
{
    DataTreeWriter w;
    w.setSegmentId(501);
    w.setBlockShift(5);
    w.addFile(0, "x", 1, pattern(40, 9));
    Bytes block = w.write();
    std::uint32_t need = zqDataTree::builtSize(block.data(), block.size());
    // Words of 64 bits give the alignment that build asks for. Dividing by 8 and adding one rounds
    // up, so a need of 100 bytes gets 13 words, or 104 bytes.
    std::vector<std::uint64_t> memory(need / 8 + 1);
    // With a name, build registers the tree's segment under that name. With null, as further down,
    // the record points at the block in memory instead and replaces the named one.
    ASSERT_NE(zqDataTree::build(block.data(), block.size(), memory.data(), need, "trees/x.tree"),
              nullptr);
    zqSegmentRecord r;
    ASSERT_TRUE(zqSegmentTable::get().find(501, &r));
    EXPECT_EQ(r.name, "trees/x.tree");
    EXPECT_EQ(r.shift, 5u);
    ASSERT_NE(zqDataTree::build(block.data(), block.size(), memory.data(), need, nullptr), nullptr);
    ASSERT_TRUE(zqSegmentTable::get().find(501, &r));
    EXPECT_FALSE(r.hasName);
    EXPECT_EQ(r.data, block.data());
    zqSegmentTable::get().remove(501);
    // Too little memory, or memory that is not aligned, builds nothing.
    EXPECT_EQ(zqDataTree::build(block.data(), block.size(), memory.data(), need - 1, nullptr),
              nullptr);
    // Four bytes past an address aligned to 8 is aligned to 4 at best. The size passed is right,
    // so the refusal comes from the alignment.
    EXPECT_EQ(zqDataTree::build(block.data(), block.size(),
                                reinterpret_cast<std::uint8_t*>(memory.data()) + 4, need, nullptr),
              nullptr);
    // The block dies with this test, so its id is removed once more, whatever the refused builds
    // did to the table.
    zqSegmentTable::get().remove(501);
}

TEST(zqDataTree, SizesClaimedBeyondTheDataAllocateNothingLarge)
{
    // A packed size and a block size of nearly 4 GB over a kilobyte of data:
    // the stream's buffers stay within the bytes that are there.
    for (std::uint8_t format : {0, 1}) {
        DataTreeWriter w;
        std::uint32_t n = w.addFile(0, "s.bin", 1, pattern(1000, 4), true, 256, format);
        Bytes block = w.write();
        // Finds the stream by hand, as a reader would: the header holds the shift at byte 34 and
        // the start of the data at byte 20, and the node record holds the start unit at byte 12.
        // The unit shifted left and added to the data start gives the first byte of the stream.
        const std::size_t rec = DataTreeWriter::nodeRecordOffset(n);
        const std::uint32_t shift = block[34] | (block[35] << 8);
        const std::size_t stream = get32(block, 20) + (std::size_t(get32(block, rec + 12)) << shift);
        // Byte 24 of the record is the packed size. The value is the same 0xFFFFFF00 as the block
        // size below, but stored with its low byte first.
        put32(block, rec + 24, 0xFFFFFF00u);
        const std::uint8_t huge[4] = {0xFF, 0xFF, 0xFF, 0x00};  // big-endian block size
        std::memcpy(block.data() + stream, huge, 4);
        Built b(block);
        // The tree is still built with these sizes, so the limit on memory has to hold when the
        // stream is read.
        ASSERT_NE(b.fs, nullptr) << int(format);
        std::unique_ptr<zqFile> f(b.fs->openFile("/s.bin"));
        auto* streamFile = dynamic_cast<zqBlockStreamFile*>(f.get());
        ASSERT_NE(streamFile, nullptr);
        Bytes out(1000, 0);
        std::uint32_t got = 0;
        f->read(out.data(), 1000, 0, &got);
        // The result is not checked, because a damaged stream may fail. What counts is how large
        // the buffers became and that no more than the requested 1000 bytes are reported.
        f->finish();
        ASSERT_NE(streamFile->job, nullptr);
        EXPECT_LE(streamFile->job->capacities[0], block.size()) << int(format);
        EXPECT_LE(streamFile->job->capacities[1], block.size()) << int(format);
        EXPECT_LE(got, 1000u);
    }
}

TEST(zqDataTree, AMemorySegmentGoesWithItsBlock)
{
    zqSegmentTable& table = zqSegmentTable::get();
    {
        DataTreeWriter w;
        w.setSegmentId(601);
        w.addFile(0, "own.bin", 1, pattern(64, 3));
        // Built passes no name, so its build registers the block in memory under 601. The end of
        // this scope destroys the file system, and that takes the record out.
        Built b(w.write());
        ASSERT_NE(b.tree, nullptr);
        ASSERT_NE(table.dataOf(601), nullptr);
    }
    // The block is gone, and so is its segment: a later tree that names it
    // reads nothing instead of freed memory.
    EXPECT_FALSE(table.find(601, nullptr));
    DataTreeWriter later;
    // No whole blocks and 64 bytes at unit 0 of segment 601, which is where the data of the
    // destroyed tree was registered.
    later.addFileEntry(0, "other.bin", 1, 0, 0, 64, 601, 0);
    Built reader(later.write());
    ASSERT_NE(reader.fs, nullptr);
    std::unique_ptr<zqFile> f(reader.fs->openFile("/other.bin"));
    ASSERT_NE(f, nullptr);
    Bytes buffer(64, 0);
    // Starts at 7 so that the 0 checked below proves that the failed read did write the count.
    std::uint32_t got = 7;
    f->read(buffer.data(), 64, 0, &got);
    EXPECT_EQ(f->finish(), 1u);
    EXPECT_EQ(got, 0u);

    // An owner without a file system releases the segment itself; one that
    // another owner registered since under the same id stays.
    DataTreeWriter w;
    w.setSegmentId(602);
    w.addFile(0, "own.bin", 1, pattern(64, 5));
    Bytes block = w.write();
    std::uint32_t need = zqDataTree::builtSize(block.data(), block.size());
    std::vector<std::uint64_t> memory(need / 8 + 1);
    zqDataTree* tree = zqDataTree::build(block.data(), block.size(), memory.data(), need, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(table.dataOf(602), block.data());
    Bytes other(16, 1);
    // Takes over id 602 with other data. releaseSegment is told which block it stands for and
    // removes the record only while that record still points there, so this call leaves the new
    // owner alone.
    table.setMemorySegment(602, 0, other.data(), other.size());
    tree->releaseSegment(block.data());
    EXPECT_EQ(table.dataOf(602), other.data());
    // Building again registers the block in place of other, and now the release does remove the
    // id. Nothing in the table points at these local buffers when the test ends.
    ASSERT_NE(zqDataTree::build(block.data(), block.size(), memory.data(), need, nullptr), nullptr);
    tree->releaseSegment(block.data());
    EXPECT_FALSE(table.find(602, nullptr));
}

TEST(zqDataTree, DamagedAndHostileBlocksAreRefused)
{
    Sample s;
    const Bytes good = s.w.write();
    // The untouched block must be accepted, so that each refusal below can be put down to its one
    // change.
    ASSERT_NE(zqDataTree::builtSize(good.data(), good.size()), 0u);
    const std::size_t root = DataTreeWriter::nodeRecordOffset(0);
    const std::size_t tex = DataTreeWriter::nodeRecordOffset(s.tex);

    struct Case {
        const char* what;
        Bytes block;
    };
    std::vector<Case> cases;
    // Works on a fresh copy of the good block for each case, so the changes do not add up.
    auto mutate = [&](const char* what, auto change) {
        Bytes b = good;
        change(b);
        cases.push_back({what, b});
    };
    mutate("truncated", [](Bytes& b) { b.resize(b.size() - 1); });
    // The header takes 40 bytes, so 39 is the longest block that is too short for one.
    mutate("shorter than a header", [](Bytes& b) { b.resize(39); });
    mutate("unknown stamp", [](Bytes& b) { put32(b, 0, 0x12345678); });
    mutate("still compressed", [](Bytes& b) { put32(b, 36, 100); });
    mutate("node table outside", [](Bytes& b) { put32(b, 4, static_cast<std::uint32_t>(b.size())); });
    // Byte 8 lies within the block but inside the 40 bytes of the header, so a check against the
    // end of the block alone would let it pass.
    mutate("node table inside the header", [](Bytes& b) { put32(b, 4, 8); });
    mutate("root index beyond the nodes", [](Bytes& b) { b[14] = 0xFF; });
    mutate("root is a file", [&](Bytes& b) { b[root] = 1; });
    mutate("unknown kind", [&](Bytes& b) { b[tex] = 9; });
    // An offset this close to the top of 32 bits wraps around when a length is added in 32 bits,
    // and the sum would then seem to lie inside the block.
    mutate("name outside", [&](Bytes& b) { put32(b, tex + 4, 0xFFFFFFF0); });
    mutate("child list outside", [&](Bytes& b) { put32(b, root + 20, 0xFFFFFFF0); });
    // Child indexes take 4 bytes, and 0x40000000 * 4 is exactly 2 to the power of 32. Computed in
    // 32 bits, the list would seem to take no room at all.
    mutate("child count too large", [&](Bytes& b) { put32(b, root + 16, 0x40000000); });
    mutate("child index beyond the nodes", [&](Bytes& b) {
        // The root record holds at byte 20 the offset of its child list, so this overwrites the
        // first index in that list.
        put32(b, get32(b, root + 20), 5000);
    });
    mutate("link to a node beyond the nodes", [&](Bytes& b) {
        // tex is node 1, so this is node 10, the link t2. Byte 8 of its record holds the target,
        // which for this kind of link is a node index and can be checked at build time.
        put32(b, DataTreeWriter::nodeRecordOffset(s.tex + 9) + 8, 7777);
    });
    for (const Case& c : cases) {
        EXPECT_EQ(zqDataTree::builtSize(c.block.data(), c.block.size()), 0u) << c.what;
        // builtSize gives no size to go by for a refused block, so a roomy buffer of 4096 words,
        // or 32768 bytes, is offered.
        std::vector<std::uint64_t> memory(1 << 12);
        EXPECT_EQ(zqDataTree::build(c.block.data(), c.block.size(), memory.data(),
                                    memory.size() * 8, nullptr),
                  nullptr)
            << c.what;
    }

    // Cycles and shared children: a directory listed twice, the root as a
    // child, and two directories that hold each other away from the root.
    {
        DataTreeWriter w;
        std::uint32_t a = w.addDirectory(0, "a");
        std::uint32_t b = w.addDirectory(a, "b");
        // Lists the existing node a a second time, now below its own child b, so a has two parents
        // and a walk down from the root would not end.
        w.addChild(b, a, false);
        Bytes block = w.write();
        EXPECT_EQ(zqDataTree::builtSize(block.data(), block.size()), 0u) << "a inside b inside a";
    }
    {
        DataTreeWriter w;
        std::uint32_t a = w.addDirectory(0, "a");
        w.addChild(a, 0, false);
        Bytes block = w.write();
        EXPECT_EQ(zqDataTree::builtSize(block.data(), block.size()), 0u) << "root as a child";
    }
    {
        DataTreeWriter w;
        std::uint32_t a = w.addDirectory(0, "a");
        std::uint32_t b = w.addDirectory(a, "b");
        w.addChild(b, a, false);
        Bytes block = w.write();
        // Sets the child count of the root to 0. Now a and b are each listed exactly once, by each
        // other, so neither a walk from the root nor a search for nodes with two parents would
        // find the loop.
        put32(block, DataTreeWriter::nodeRecordOffset(0) + 16, 0);  // the root lets go of a
        EXPECT_EQ(zqDataTree::builtSize(block.data(), block.size()), 0u) << "detached cycle";
    }
    {
        DataTreeWriter w;
        std::uint32_t f = w.addFile(0, "f", 1, pattern(4, 0));
        // The simplest shared child: the same file twice in the list of one parent, without any
        // loop.
        w.addChild(0, f, true);
        Bytes block = w.write();
        EXPECT_EQ(zqDataTree::builtSize(block.data(), block.size()), 0u) << "file listed twice";
    }

    // A header without a node table builds to the bare 28-byte record.
    Bytes bare(good.begin(), good.begin() + 40);
    put32(bare, 4, 0);
    put32(bare, 8, 0);
    put32(bare, 16, 0);
    EXPECT_EQ(zqDataTree::builtSize(bare.data(), bare.size()), 28u);
}

TEST(zqDataTree, LinkLoopsResolveToNothing)
{
    DataTreeWriter w;
    // Node 1 links to node 2, node 2 back to node 1.
    w.addLink(0, "one", 4, 2, true);
    w.addLink(0, "two", 4, 1, true);
    // Node 3 names itself and is listed among the subdirectories, so this loop is met when a
    // directory is opened.
    w.addLink(0, "self", 4, 3, false);
    // Looks for key 12345, which no node here has. A missing key does not stop the build; the link
    // just leads nowhere.
    w.addLink(0, "lost", 3, 12345, true);
    Built b(w.write());
    // The link targets are existing nodes, so the block is accepted, and the loops have to be
    // caught when a link is followed.
    ASSERT_NE(b.tree, nullptr);
    EXPECT_EQ(b.tree->resolveLink(b.tree->node(1)), nullptr);
    EXPECT_EQ(b.tree->resolveLink(b.tree->node(3)), nullptr);
    EXPECT_EQ(b.fs->openFile("/one"), nullptr);
    EXPECT_EQ(b.fs->openFile("/lost"), nullptr);
    EXPECT_EQ(b.fs->openDirectory("/self"), nullptr);
    // The key a link looks for is not a key of the link itself, so the search must not return the
    // node named lost.
    EXPECT_EQ(b.tree->findByKey(b.tree->root(), 12345), nullptr);
}

TEST(zqDataTree, CompressedBlocksAreUnpacked)
{
    Sample s;
    Bytes block = s.w.write();
    // The first 40 bytes are the header and stay uncompressed. packedSize goes into compress2 as
    // the room available and comes back as the bytes used, which is why the buffer is cut
    // afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(block.size() - 40));
    Bytes packed(packedSize);
    ASSERT_EQ(compress2(packed.data(), &packedSize, block.data() + 40,
                        static_cast<uLong>(block.size() - 40), 9),
              Z_OK);
    packed.resize(packedSize);
    Bytes stored = klvtools::compressedDataTree(block, packed);
    EXPECT_EQ(zqDataTree::compressedSize(stored.data(), stored.size()), stored.size());
    // A compressed block cannot be built directly. It has to go through unpack first, and the
    // result is a plain block equal to the original.
    EXPECT_EQ(zqDataTree::builtSize(stored.data(), stored.size()), 0u);

    std::uint64_t size = 0;
    // unpack returns a new array that the caller owns and stores its length in size.
    std::unique_ptr<std::uint8_t[]> unpacked(zqDataTree::unpack(stored.data(), stored.size(), &size));
    ASSERT_NE(unpacked, nullptr);
    ASSERT_EQ(size, block.size());
    EXPECT_EQ(Bytes(unpacked.get(), unpacked.get() + size), block);

    Bytes old = stored;
    // Just the stamp changes, the stream stays intact: unpack does not take a compressed block
    // under this stamp.
    put32(old, 0, zqDataTreeStamp2006a);
    EXPECT_EQ(zqDataTree::unpack(old.data(), old.size(), &size), nullptr);
    Bytes damaged = stored;
    // Changes two bytes in the middle of the block. What the decoder itself does not notice is
    // caught by the checksum that ends a zlib stream.
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0x55;
    EXPECT_EQ(zqDataTree::unpack(damaged.data(), damaged.size(), &size), nullptr);
    Bytes lying = stored;
    put32(lying, 16, 0x7FFFFFFF);  // claims far more than the stream holds
    EXPECT_EQ(zqDataTree::unpack(lying.data(), lying.size(), &size), nullptr);
    // The copy is now 5 bytes shorter than the size its header states.
    Bytes cut(stored.begin(), stored.end() - 5);
    EXPECT_EQ(zqDataTree::unpack(cut.data(), cut.size(), &size), nullptr);
    EXPECT_EQ(zqDataTree::unpack(block.data(), block.size(), &size), nullptr);  // not compressed
}

TEST(zqDataTree, BlockStreamEntriesReadOnlyFromTheirStart)
{
    Sample s;
    Built b(s.w.write());
    ASSERT_NE(b.tree, nullptr);
    std::unique_ptr<zqFile> deep(b.fs->openFile("/data/sub/deep.bin"));
    Bytes part(100);
    std::uint32_t got = 0;
    // Reading less than the whole entry is fine as long as the read starts at offset 0.
    deep->read(part.data(), 100, 0, &got);
    EXPECT_EQ(deep->finish(), 0u);
    EXPECT_EQ(got, 100u);
    EXPECT_EQ(part, Bytes(s.deep.begin(), s.deep.begin() + 100));
    // An offset of 10 is refused, though the entry has 1000 bytes. The count falls from 100 to 0,
    // so the caller does not take the old bytes in the buffer for new ones.
    deep->read(part.data(), 100, 10, &got);
    EXPECT_EQ(deep->finish(), 1u);
    EXPECT_EQ(got, 0u);
}

}  // namespace
