/*
 * Writes small archive files into a temporary directory and reads them back through two loaders:
 * the game side's partitions and the engine's archives with a directory image. Both find an entry
 * by index or by path, read it in whole 2048-byte sectors and count references, so that an open
 * file keeps its archive alive. Many tests change a single field of a good file and check whether
 * the archive is refused, loads without names, or fails only when the entry is read. Others build
 * directory tables in memory to pin down the lookup order and the end of loops. The read hold, the
 * segment registry and the archive identifiers are program-wide, so the tests restore them.
 */
#include <gtest/gtest.h>

#include "support/klvTestTempDir.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvDataTreeWriter.h"
#include "zq/zqArchive.h"
#include "zq/zqCriModule.h"
#include "zq/zqSegmentTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using klvtest::TempDir;

void writeFile(const std::string& path, const Bytes& bytes)
{
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a loader opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in little-endian order. The buffer is not grown, so at + 4 must not pass
// its end.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// Every byte is seed + i * 13 modulo 256. Two different seeds differ at every position, so data
// from the wrong entry cannot pass a comparison.
Bytes pattern(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 13);
    return b;
}

Bytes deflate(const std::uint8_t* data, std::size_t size)
{
    // compressBound gives the worst case. compress2 then stores the real length in the same
    // variable, and the buffer is cut to it.
    uLongf bound = compressBound(static_cast<uLong>(size));
    Bytes out(bound);
    EXPECT_EQ(compress2(out.data(), &bound, data, static_cast<uLong>(size), 6), Z_OK);
    out.resize(bound);
    return out;
}

// Reads a whole entry through the game-side entry object.
Bytes readEntry(zqFile* entry)
{
    // The buffer needs size(), which is whole sectors, not the exact length: an entry of 5000
    // bytes reads 6144 and is cut to 5000 at the end. The count is looked at only after finish,
    // since the read may still be under way before that.
    Bytes buffer(static_cast<std::size_t>(entry->size()));
    std::uint32_t got = 0;
    entry->read(buffer.data(), static_cast<std::uint32_t>(buffer.size()), 0, &got);
    EXPECT_EQ(entry->finish(), 0u);
    EXPECT_EQ(got, buffer.size());
    buffer.resize(static_cast<std::size_t>(entry->exactSize()));
    return buffer;
}

class zqArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::uint32_t flags = 0;
        zqCriSetupFileSystem(&flags);
        pf::kitFsHoldReads(false);
    }
    // An ASSERT that fails leaves its test at once and could leave the reads held, which would
    // stall the tests after it.
    void TearDown() override { pf::kitFsHoldReads(false); }
    TempDir dir;
};

// ---------------------------------------------------------------- game side

TEST_F(zqArchiveTest, PartitionEntriesByIndexThroughTheNameDirectory)
{
    // The builder puts the name directory into entry 0, so files count from 1 and three additions
    // make four entries.
    klvtools::AfsArchiveBuilder builder;
    Bytes a = pattern(5000, 1), b = pattern(2048, 2), c = pattern(10, 3);
    EXPECT_EQ(builder.addFile("menu/a.bin", a), 1u);
    EXPECT_EQ(builder.addFile("menu/deep/b.bin", b), 2u);
    // This entry is in the table but has no name, so it gets no file node.
    EXPECT_EQ(builder.addUnnamed(c), 3u);
    writeFile(dir / "cv_0.img", builder.write());

    zqArchivePartition* p = zqArchivePartition::load((dir / "cv_0.img").c_str(), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->partitionId(), 0);
    EXPECT_EQ(p->entryCount(), 4u);
    EXPECT_EQ(p->tableSize(1), 5000u);
    ASSERT_NE(p->tree(), nullptr);

    zqFile* e = p->openEntry(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->exactSize(), 5000u);
    // 5000 bytes take three sectors, 3 * 2048 = 6144.
    EXPECT_EQ(e->size(), 6144u);
    EXPECT_TRUE(e->isValid());
    EXPECT_EQ(readEntry(e), a);
    delete e;

    e = p->openEntry(2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(readEntry(e), b);
    delete e;

    // With a name directory only indices that have a file node make entries.
    EXPECT_EQ(p->openEntry(3), nullptr);
    EXPECT_EQ(p->openEntry(0), nullptr);
    EXPECT_EQ(p->openEntry(99), nullptr);

    // Paths walk the name directory.
    zqFile* byPath = p->openFile("menu/deep/b.bin");
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(readEntry(byPath), b);
    delete byPath;
    // A path that ends on a folder opens nothing, and neither does one that gives just the start
    // of a file's name.
    EXPECT_EQ(p->openFile("menu/deep"), nullptr);
    EXPECT_EQ(p->openFile("menu/a.bi"), nullptr);
    zqDirectory* root = p->openRoot();
    ASSERT_NE(root, nullptr);
    // Only direct children count: "deep" lies in "menu" and is not seen from the root. In the same
    // way b.bin is missing from the file count of "menu".
    EXPECT_EQ(root->subdirectoryCount(), 1u);
    zqDirectory* menu = root->openSubdirectoryAt(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->name(), "menu");
    EXPECT_EQ(menu->fileCount(), 1u);
    delete menu;
    delete root;
    // Partitions are counted references, so they are released where entries and directories are
    // deleted.
    p->release();
}

TEST_F(zqArchiveTest, PartitionWithoutNameDirectoryServesEveryIndex)
{
    klvtools::AfsWriter afs;
    afs.add(Bytes{1, 2, 3});  // shorter than 4 bytes: no name directory
    Bytes one = pattern(3000, 5);
    afs.add(one);
    writeFile(dir / "rs_e.img", afs.write());
    zqArchivePartition* p = zqArchivePartition::load((dir / "rs_e.img").c_str(), 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tree(), nullptr);
    zqFile* e = p->openEntry(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->exactSize(), 3000u);
    EXPECT_EQ(readEntry(e), one);
    delete e;
    e = p->openEntry(0);
    ASSERT_NE(e, nullptr);
    // Without names entry 0 is an ordinary entry of 3 bytes.
    EXPECT_EQ(e->exactSize(), 3u);
    delete e;
    EXPECT_EQ(p->openEntry(2), nullptr);
    p->release();
}

TEST_F(zqArchiveTest, LargeEntryTablesAreReadWhole)
{
    // 255 entries fit the first sector (8 + 8n = 2048); 300 do not.
    for (std::uint32_t count : {255u, 300u}) {
        klvtools::AfsWriter afs;
        // Sizes run from 0 to 6, so many entries are empty. Entry 0 is among them, so there is no
        // name directory and each index can be opened.
        for (std::uint32_t i = 0; i < count; ++i)
            afs.add(Bytes(i % 7, static_cast<std::uint8_t>(i)));
        std::string path = dir / ("big" + std::to_string(count) + ".img");
        writeFile(path, afs.write());
        zqArchivePartition* p = zqArchivePartition::load(path.c_str(), 4);
        ASSERT_NE(p, nullptr) << count;
        EXPECT_EQ(p->entryCount(), count);
        // With 300 entries the table takes 8 + 8 * 300 = 2408 bytes, so the last sizes come from
        // the second sector.
        for (std::uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(p->tableSize(i), i % 7) << count << " " << i;
        // The last entry is the first to be lost if the table is cut short; its sizes are 254 % 7
        // = 2 and 299 % 7 = 5.
        zqFile* e = p->openEntry(count - 1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->exactSize(), (count - 1) % 7);
        delete e;
        p->release();
    }
}

TEST_F(zqArchiveTest, PartitionMountsAreAskedFirst)
{
    klvtools::AfsWriter base, overlay;
    base.add({1, 2, 3});
    base.add(pattern(100, 1));
    overlay.add({1, 2, 3});
    // The same index and length as in the base but another seed, so the bytes alone tell which
    // archive answered.
    overlay.add(pattern(100, 9));
    writeFile(dir / "base.img", base.write());
    writeFile(dir / "overlay.img", overlay.write());
    zqArchivePartition* p = zqArchivePartition::load((dir / "base.img").c_str(), 1);
    zqArchivePartition* o = zqArchivePartition::load((dir / "overlay.img").c_str(), 2);
    ASSERT_TRUE(p && o);
    p->mounts.push_back({"patch", o});
    zqFile* e = p->openEntry(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(readEntry(e), pattern(100, 9));
    delete e;
    // Once the list is empty the partition answers from its own file again. The mount is dropped
    // before the overlay is released, so the list never holds a partition the test has let go.
    p->mounts.clear();
    e = p->openEntry(1);
    EXPECT_EQ(readEntry(e), pattern(100, 1));
    delete e;
    o->release();
    p->release();
}

TEST_F(zqArchiveTest, EntriesKeepTheirPartitionAlive)
{
    klvtools::AfsArchiveBuilder builder;
    Bytes a = pattern(4000, 7);
    builder.addFile("a.bin", a);
    writeFile(dir / "keep.img", builder.write());
    zqArchivePartition* p = zqArchivePartition::load((dir / "keep.img").c_str(), 0);
    ASSERT_NE(p, nullptr);
    zqFile* e = p->openEntry(1);
    ASSERT_NE(e, nullptr);
    p->release();  // the owner lets go; the entry still reads
    EXPECT_EQ(readEntry(e), a);
    delete e;
}

TEST_F(zqArchiveTest, BusyWhileTheKitReads)
{
    klvtools::AfsArchiveBuilder builder;
    Bytes a = pattern(3000, 7);
    builder.addFile("a.bin", a);
    writeFile(dir / "busy.img", builder.write());
    zqArchivePartition* p = zqArchivePartition::load((dir / "busy.img").c_str(), 0);
    ASSERT_NE(p, nullptr);
    zqFile* e = p->openEntry(1);
    Bytes buffer(static_cast<std::size_t>(e->size()));
    // Starts at 99 so that the 0 below is seen to come from the read, not from the setup.
    std::uint32_t got = 99;
    // Set before the read starts; otherwise it might be done by the time isBusy is asked.
    pf::kitFsHoldReads(true);
    e->read(buffer.data(), static_cast<std::uint32_t>(buffer.size()), 0, &got);
    EXPECT_TRUE(e->isBusy());
    EXPECT_TRUE(e->isBusy());
    EXPECT_EQ(got, 0u);
    pf::kitFsHoldReads(false);
    EXPECT_EQ(e->finish(), 0u);
    EXPECT_FALSE(e->isBusy());
    // The count covers whole sectors: 3000 bytes lie in two of them, 4096.
    EXPECT_EQ(got, 4096u);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), buffer.begin()));

    // A read that starts inside a sector fails instead of answering bytes
    // from before it.
    e->read(buffer.data(), 2048, 100, &got);
    // A refused read is not busy either, so only finish tells it from one that is done.
    EXPECT_FALSE(e->isBusy());
    EXPECT_EQ(e->finish(), 1u);
    // A read past the entry's sectors is short, and a failure.
    Bytes twice(3 * 2048);
    // The entry has two sectors and three are asked for.
    e->read(twice.data(), 3 * 2048, 0, &got);
    EXPECT_EQ(e->finish(), 1u);
    delete e;
    p->release();
}

TEST_F(zqArchiveTest, CompressedAndDamagedNameDirectories)
{
    klvtools::DataTreeWriter tree;
    tree.setBlockShift(11);
    tree.addFileEntry(0, "x.bin", 1, 0, 0, 700, 0, 0);
    Bytes plain = tree.write();
    // The first 40 bytes are the header, which stays unpacked; only what follows is compressed.
    Bytes body(plain.begin() + 40, plain.end());
    Bytes packed = klvtools::compressedDataTree(plain, deflate(body.data(), body.size()));

    struct Case {
        const char* name;
        Bytes directory;
        bool hasTree;
    };
    Bytes badStamp = plain;
    put32(badStamp, 0, 0x12345678);
    Bytes badNodes = plain;
    put32(badNodes, 4, 0x7FFFFFF0u);  // node table far outside the block
    Bytes packedOld = packed;
    put32(packedOld, 0, 0x20060105);  // this variant cannot be unpacked
    Bytes brokenPack = packed;
    // Byte 45 lies behind the 40-byte header, so the header still reads well and the failure comes
    // from unpacking.
    brokenPack[45] ^= 0xFF;
    std::vector<Case> cases = {
        {"plain", plain, true},          {"packed", packed, true},
        {"bad stamp", badStamp, false},  {"bad node table", badNodes, false},
        {"packed 2006a", packedOld, false}, {"broken pack", brokenPack, false},
    };
    for (const Case& c : cases) {
        klvtools::AfsWriter afs;
        afs.add(c.directory);
        afs.add(pattern(700, 4));
        afs.add(pattern(10, 4));
        std::string path = dir / "names.img";
        // The same file is written again for each case, which works because the partition is
        // released at the end of every round.
        writeFile(path, afs.write());
        zqArchivePartition* p = zqArchivePartition::load(path.c_str(), 2);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->tree() != nullptr, c.hasTree) << c.name;
        zqFile* e = p->openEntry(1);
        ASSERT_NE(e, nullptr) << c.name;
        // The name directory and the entry table both say 700, so losing the names changes neither
        // the size nor the data.
        EXPECT_EQ(e->exactSize(), 700u) << c.name;
        EXPECT_EQ(readEntry(e), pattern(700, 4)) << c.name;
        delete e;
        // Without a tree every index below the count makes an entry.
        zqFile* other = p->openEntry(2);
        // Entry 2 has no node. It opens exactly when the name directory was dropped, which shows
        // which of the two ways was taken.
        EXPECT_EQ(other != nullptr, !c.hasTree) << c.name;
        delete other;
        p->release();
    }
}

TEST_F(zqArchiveTest, MissingAndHostileArchivesFailToLoad)
{
    EXPECT_EQ(zqArchivePartition::load((dir / "none.img").c_str(), 0), nullptr);
    EXPECT_EQ(zqArchivePartition::load(nullptr, 0), nullptr);
    EXPECT_EQ(zqArchivePartition::load("", 0), nullptr);

    klvtools::AfsArchiveBuilder builder;
    builder.addFile("a.bin", pattern(100, 1));
    Bytes good = builder.write();
    writeFile(dir / "good.img", good);
    // The file itself is good; the identifier 256 is refused.
    EXPECT_EQ(zqArchivePartition::load((dir / "good.img").c_str(), 256), nullptr);

    Bytes noMagic = good;
    noMagic[1] = 'X';
    writeFile(dir / "magic.img", noMagic);
    EXPECT_EQ(zqArchivePartition::load((dir / "magic.img").c_str(), 0), nullptr);

    Bytes count = good;
    // The table would take 8 + 8 * 0x40000000 bytes, which wraps to 8 in 32 bits, so a narrow
    // calculation would take it for a tiny table.
    put32(count, 4, 0x40000000u);  // an entry table far larger than the file
    writeFile(dir / "count.img", count);
    EXPECT_EQ(zqArchivePartition::load((dir / "count.img").c_str(), 0), nullptr);

    // A name directory entry that points outside the file: loaded without
    // names; the damaged entry cannot be read.
    Bytes outside = good;
    // This offset is a multiple of 2048, so it is its distance that makes it bad, not its
    // alignment.
    put32(outside, klvtools::AfsWriter::offsetField(0), 0x7FFFF800u);
    writeFile(dir / "outside.img", outside);
    zqArchivePartition* p = zqArchivePartition::load((dir / "outside.img").c_str(), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tree(), nullptr);
    zqFile* e = p->openEntry(0);
    ASSERT_NE(e, nullptr);
    // The extra sector makes room for the 2048 bytes asked for below, whatever size the damaged
    // entry reports.
    Bytes buffer(static_cast<std::size_t>(e->size()) + 2048);
    std::uint32_t got = 0;
    e->read(buffer.data(), 2048, 0, &got);
    EXPECT_EQ(e->finish(), 1u);
    delete e;
    p->release();

    // An entry larger than the file fails its read.
    Bytes large = good;
    // The table now claims 8 MiB for a file of 100 bytes. The entry still opens, because its size
    // comes from the name directory, but even a read of its first sector fails.
    put32(large, klvtools::AfsWriter::sizeField(1), 0x00800000u);
    writeFile(dir / "large.img", large);
    p = zqArchivePartition::load((dir / "large.img").c_str(), 0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->tree(), nullptr);
    e = p->openEntry(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->exactSize(), 100u);  // the name directory's size
    Bytes one(2048);
    e->read(one.data(), 2048, 0, &got);
    EXPECT_EQ(e->finish(), 1u);
    delete e;
    p->release();

    // A name directory that gives a file more sectors than its entry holds:
    // no entry is made (a read could never complete).
    klvtools::AfsArchiveBuilder lying;
    lying.addFile("b.bin", pattern(5000, 2));
    Bytes shortEntry = lying.write();
    // 5000 bytes need three sectors and the entry now holds one. Unlike the damage above, this is
    // caught when the entry is opened, by index as well as by path.
    put32(shortEntry, klvtools::AfsWriter::sizeField(1), 2048);
    writeFile(dir / "short.img", shortEntry);
    p = zqArchivePartition::load((dir / "short.img").c_str(), 0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->tree(), nullptr);
    EXPECT_EQ(p->openEntry(1), nullptr);
    EXPECT_EQ(p->openFile("b.bin"), nullptr);
    p->release();
}

// ---------------------------------------------------------------- engine archives

// An image with two folders and three files; files are entries 1..3.
klvtools::DirImageWriter sampleImage(std::uint32_t stamp = klvtools::DirImageWriter::kStamp2006b)
{
    klvtools::DirImageWriter w(stamp);
    // A size is given as a count of units and a rest. With shift 11 the unit is 2048 bytes, so 2
    // and 100 mean 2 * 2048 + 100 = 4196.
    w.setSizeShift(11);
    std::uint32_t shaders = w.addDirectory(0, "shaders");
    std::uint32_t high = w.addDirectory(shaders, "high");
    w.addFile(0, "readme.txt", 1, 0, 300);
    w.addFile(shaders, "pack.bin", 2, 2, 100);
    // Both folders have a pack.bin, so a lookup that ends in the wrong folder shows up as entry 2
    // instead of 3.
    w.addFile(high, "pack.bin", 3, 1, 0);
    // The name begins with "readme.txt", so a lookup has to compare whole names to tell the two
    // files apart.
    w.addFile(0, "readme.txt.old", 4, 0, 1);
    return w;
}

std::string writeEngineArchive(const TempDir& dir, const std::string& name, const Bytes& image)
{
    // The image is entry 0 and the other four follow the numbers and sizes given in sampleImage; a
    // change to one of the two functions needs the same change in the other.
    klvtools::AfsWriter afs;
    afs.add(image);
    afs.add(pattern(300, 1));
    afs.add(pattern(2 * 2048 + 100, 2));
    afs.add(pattern(2048, 3));
    afs.add(pattern(1, 4));
    std::string path = dir / name;
    writeFile(path, afs.write());
    return path;
}

TEST_F(zqArchiveTest, EngineArchivePathsResolveThroughTheImage)
{
    std::string path = writeEngineArchive(dir, "engine.img", sampleImage().write());
    zqArchive* archive = zqArchiveCreate(path.c_str(), true, true);
    ASSERT_NE(archive, nullptr);
    // Engine archives take their identifiers from 128 up, apart from the low numbers the tests
    // pass to the game's partitions.
    EXPECT_GE(archive->partitionId(), 128);
    EXPECT_EQ(archive->entryCount(), 5u);
    ASSERT_NE(archive->table(), nullptr);
    EXPECT_EQ(archive->sizeShift(), 11);
    zqDirNode* root = archive->table()->root;
    ASSERT_NE(root, nullptr);

    // The length is passed beside the text, since the lookup goes by it and not by the closing
    // zero.
    auto open = [&](const char* p) { return zqArchiveOpenPath(archive, root, p, static_cast<std::uint32_t>(std::strlen(p))); };
    zqArchiveFile* f = open("shaders/pack.bin");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->entry(), 2u);
    EXPECT_EQ(f->size(), 2u * 2048 + 100);
    // 4196 bytes round up to three sectors, and the buffer has to hold them all although the file
    // ends earlier.
    EXPECT_EQ(f->sectorSize(), 3u * 2048);
    Bytes buffer(static_cast<std::size_t>(f->sectorSize()));
    ASSERT_EQ(f->startRead(buffer.data(), static_cast<std::uint32_t>(buffer.size()), 0), 0u);
    EXPECT_EQ(f->wait(), 0);
    Bytes expect = pattern(2 * 2048 + 100, 2);
    EXPECT_TRUE(std::equal(expect.begin(), expect.end(), buffer.begin()));
    // From the second sector.
    ASSERT_EQ(f->startRead(buffer.data(), 2048, 2048), 0u);
    EXPECT_EQ(f->wait(), 0);
    EXPECT_TRUE(std::equal(expect.begin() + 2048, expect.begin() + 4096, buffer.begin()));
    // Not on a sector: refused.
    EXPECT_EQ(f->startRead(buffer.data(), 2048, 10), 1u);
    // The refusal stays readable on the file object after startRead has returned.
    EXPECT_EQ(f->error(), 1);
    delete f;

    f = open("shaders/high/pack.bin/");
    ASSERT_NE(f, nullptr);  // a "/" at the end ends the path
    EXPECT_EQ(f->entry(), 3u);
    delete f;
    f = open("readme.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->entry(), 1u);
    delete f;
    // An empty part matches no name, whether it comes from a leading slash or from a doubled one
    // as in "shaders//pack.bin".
    EXPECT_EQ(open("/readme.txt"), nullptr);
    EXPECT_EQ(open("readme"), nullptr);         // a prefix is no match
    EXPECT_EQ(open("shaders"), nullptr);        // a folder is no file
    EXPECT_EQ(open("readme.txt/x"), nullptr);
    EXPECT_EQ(open("shaders//pack.bin"), nullptr);
    EXPECT_EQ(open("Shaders/pack.bin"), nullptr);  // case matters
    // Only the first 6 characters count, so this asks for "readme", which does not exist.
    EXPECT_EQ(zqArchiveOpenPath(archive, root, "readme.txt", 6), nullptr);

    zqArchiveDir* d = zqArchiveOpenDir(archive, root, "shaders/high", 12);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->node, nullptr);
    EXPECT_EQ(d->node->name, "high");
    zqArchiveFile* inDir = zqArchiveOpenPath(archive, d->node, "pack.bin", 8);
    ASSERT_NE(inDir, nullptr);
    EXPECT_EQ(inDir->entry(), 3u);
    delete inDir;
    delete d;
    // A name that exists but is a file gives an object with a null node, while an unknown name
    // gives no object at all. A caller has to check both.
    d = zqArchiveOpenDir(archive, root, "readme.txt", 10);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->node, nullptr);
    delete d;
    EXPECT_EQ(zqArchiveOpenDir(archive, root, "nothing", 7), nullptr);

    // Files without a node: sizes from the size table.
    zqArchiveFile byIndex(archive, 4u);
    EXPECT_EQ(byIndex.size(), 1u);
    // An index past the table still makes an object: its size is 0, its error is set and its reads
    // are refused.
    zqArchiveFile beyond(archive, 40u);
    EXPECT_EQ(beyond.size(), 0u);
    EXPECT_EQ(beyond.error(), 1);
    Bytes one(2048);
    EXPECT_EQ(beyond.startRead(one.data(), 2048, 0), 1u);
    // The two file objects above live until the end of the test; each holds the archive on its
    // own, so it may be released here already.
    archive->release();
}

TEST_F(zqArchiveTest, FileObjectsKeepTheArchiveAndWaitForTheirRead)
{
    std::string path = writeEngineArchive(dir, "keep.img", sampleImage().write());
    // With both switches off neither the directory image nor the size table is kept, so files can
    // be opened by index only.
    zqArchive* archive = zqArchiveCreate(path.c_str(), false, false);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->table(), nullptr);
    EXPECT_FALSE(archive->hasSizeTable());
    auto* f = new zqArchiveFile(archive, 2u);
    // From here on the file object is the archive's only holder.
    archive->release();
    // Without a size table the kit tells the size.
    EXPECT_EQ(f->size(), 2u * 2048 + 100);
    Bytes buffer(3 * 2048);
    pf::kitFsHoldReads(true);
    ASSERT_EQ(f->startRead(buffer.data(), 3 * 2048, 0), 0u);
    EXPECT_TRUE(f->poll());
    // The hold is lifted before the delete, which waits for the read to end.
    pf::kitFsHoldReads(false);
    delete f;  // waits for the read
    Bytes expect = pattern(2 * 2048 + 100, 2);
    // The data is compared after the object is gone, which shows that the delete did not leave the
    // read half done. The buffer has to live at least that long.
    EXPECT_TRUE(std::equal(expect.begin(), expect.end(), buffer.begin()));
}

TEST_F(zqArchiveTest, PackedImagesAndStamps)
{
    for (std::uint32_t stamp : {klvtools::DirImageWriter::kStamp2005, klvtools::DirImageWriter::kStamp2006a,
                                klvtools::DirImageWriter::kStamp2006b}) {
        Bytes plain = sampleImage(stamp).write();
        // As with the name directories, the 40-byte header stays plain and only the body is
        // packed.
        Bytes body(plain.begin() + 40, plain.end());
        Bytes packed = klvtools::packedDirImage(plain, deflate(body.data(), body.size()));
        for (bool usePacked : {false, true}) {
            std::string path = writeEngineArchive(dir, "img.img", usePacked ? packed : plain);
            zqArchive* archive = zqArchiveCreate(path.c_str(), true, true);
            ASSERT_NE(archive, nullptr);
            // Of the six combinations only the packed 2006a image cannot be used. Its archive
            // still loads, but without a table.
            bool expected = !(usePacked && stamp == klvtools::DirImageWriter::kStamp2006a);
            ASSERT_EQ(archive->table() != nullptr, expected) << std::hex << stamp << " " << usePacked;
            if (expected) {
                // After loading, a packed image looks the same as a plain one: the packed size is
                // 0 and the total is that of the unpacked image.
                EXPECT_EQ(archive->imagePackedSize(), 0u);
                EXPECT_EQ(archive->imageTotalSize(), plain.size());
                zqArchiveFile* f = zqArchiveOpenPath(archive, archive->table()->root, "shaders/high/pack.bin", 21);
                ASSERT_NE(f, nullptr) << std::hex << stamp;
                EXPECT_EQ(f->entry(), 3u);
                delete f;
            }
            archive->release();
        }
    }
}

TEST_F(zqArchiveTest, ImageRegistersArchivesAndNames)
{
    zqSegmentTable& registry = zqSegmentTable::get();
    // The registry outlives each test, so entries left under these identifiers would change the
    // result.
    registry.remove(0x4301);
    registry.remove(0x4302);
    registry.remove(0x4303);
    // Only 0x4302 is known in advance. An image fills in records that exist, and its own, but adds
    // none for other archives, so 0x4303 stays unknown.
    registry.findOrAdd(0x4302);

    klvtools::DirImageWriter w;
    w.setArchiveId(0x4301);
    w.setSizeShift(4);
    w.setRegistration(1);
    w.addFile(0, "other.bin", 1, 3, 5, 0x4302);  // its size counts in the other archive's units
    w.addRegistration(0x4302, 6, std::string("second.img"));
    w.addRegistration(0x4303, 2, std::string("unknown.img"));  // not known: ignored
    Bytes image = w.write();

    std::unique_ptr<zqDirTable> table = zqDirImageBuild(image.data(), image.size(), nullptr);
    ASSERT_NE(table, nullptr);
    zqSegmentRecord record;
    ASSERT_TRUE(registry.find(0x4301, &record));
    EXPECT_EQ(record.shift, 4);
    // The record points into the caller's image and not at a copy, so it is good only as long as
    // that image lives.
    EXPECT_EQ(record.data, image.data());
    ASSERT_TRUE(registry.find(0x4302, &record));
    EXPECT_EQ(record.name, "second.img");
    EXPECT_EQ(record.shift, 6);
    EXPECT_FALSE(registry.find(0x4303, &record));

    // A node of another archive takes that archive's unit.
    std::string path = writeEngineArchive(dir, "reg.img", image);
    zqArchive* archive = zqArchiveCreate(path.c_str(), true, true);
    ASSERT_NE(archive, nullptr);
    zqArchiveFile* f = zqArchiveOpenPath(archive, archive->table()->root, "other.bin", 9);
    ASSERT_NE(f, nullptr);
    // The unit shift 6 of archive 0x4302 applies: 3 * 64 + 5 = 197. With the image's own shift 4
    // it would be 3 * 16 + 5 = 53.
    EXPECT_EQ(f->size(), (3u << 6) + 5);
    delete f;
    archive->release();
    registry.remove(0x4301);
    registry.remove(0x4302);
}

TEST_F(zqArchiveTest, DamagedImagesAreDroppedWithoutHarm)
{
    Bytes image = sampleImage().write();
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    // The word at 4 tells where the node section starts, and several cases count from there. The
    // child count lies behind the four files, so another file in sampleImage moves it by 20 bytes.
    std::uint32_t node = get32(image, 4);
    std::vector<Case> cases = {
        {"node section outside", 4, 0xFFFFFFF0u},
        {"group count", node, 0xFFFFFFFFu},
        {"name pool outside", node + 12, 0x7FFFFFFFu},
        {"first body size", 8, 0xFFFFFFFFu},
        {"registration outside", 12, 0xFFFFFF00u},
        // The four files (20 bytes each) come first, then the root folder.
        {"child count", node + 20 + 12 + 4 * 20 + 8, 0x40000000u},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so a refusal has a single cause.
        Bytes bad = image;
        put32(bad, c.at, c.value);
        EXPECT_EQ(zqDirImageBuild(bad.data(), bad.size(), nullptr), nullptr) << c.name;
        std::string path = writeEngineArchive(dir, "bad.img", bad);
        zqArchive* archive = zqArchiveCreate(path.c_str(), true, true);
        // A bad image costs the archive its table and nothing else; the archive itself still
        // loads.
        ASSERT_NE(archive, nullptr) << c.name;
        EXPECT_EQ(archive->table(), nullptr) << c.name;
        archive->release();
    }
    // Truncated images and random damage never read outside the image.
    for (std::size_t n = 0; n < image.size(); n += 3) {
        // Every shortened image has to be refused, starting with an empty one.
        Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(zqDirImageBuild(cut.data(), cut.size(), "x"), nullptr) << n;
    }
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        Bytes bad = image;
        for (int k = 0; k < 4; ++k)
            bad[random() % bad.size()] = static_cast<std::uint8_t>(random());
        // The archive id and the registration offset stay, so that the
        // program-wide registry is left alone.
        std::copy(image.begin() + 12, image.begin() + 16, bad.begin() + 12);
        // Bytes 32 and 33 hold the archive id, bytes 12 to 15 the registration offset.
        std::copy(image.begin() + 32, image.begin() + 34, bad.begin() + 32);
        // Either outcome is accepted, a table or none. A table that was built is then walked from
        // the root's children, since damage may show only when an id is resolved.
        std::unique_ptr<zqDirTable> table = zqDirImageBuild(bad.data(), bad.size(), "x");
        if (table && table->root)
            for (std::uint32_t id : table->root->children)
                (void)zqDirResolve(table.get(), id);
    }
    // A packed image that claims a huge body is refused before allocating.
    Bytes body(image.begin() + 40, image.end());
    Bytes packed = klvtools::packedDirImage(image, deflate(body.data(), body.size()));
    // The size is close to 4 GiB, and adding the 40 header bytes in 32 bits would wrap it to 24.
    put32(packed, 8, 0xFFFFFFF0u);
    std::uint64_t size = 0;
    EXPECT_EQ(zqDirImageUnpack(packed.data(), packed.size(), &size), nullptr);
}

TEST_F(zqArchiveTest, LinksAndMountsAreFollowedWithoutLooping)
{
    zqDirTable main, other;
    // Puts a node into the table, which then owns it, and also into the further list, without
    // which a lookup would not find it. The pointer returned lives as long as the table.
    auto make = [](zqDirTable& t, std::uint32_t id, std::uint8_t kind) {
        auto n = std::make_unique<zqDirNode>();
        n->id = id;
        n->kind = kind;
        zqDirNode* placed = t.addNode(std::move(n));
        t.further.push_back(placed);
        return placed;
    };
    zqDirNode* file = make(main, 10, zqDirKindFile);
    zqDirNode* link = make(main, 11, zqDirKindLink);
    link->target = 10;
    EXPECT_EQ(zqDirResolve(&main, 11), file);
    // Lookup gives the link itself; only resolve goes on to its target.
    EXPECT_EQ(zqDirLookup(&main, 11), link);

    zqDirNode* otherRoot = make(other, 1, zqDirKindDirectory);
    other.root = otherRoot;
    zqDirNode* mount = make(main, 12, zqDirKindMount);
    mount->mount = &other;
    // A mount stands for the root of the table it names, so resolving it crosses into the other
    // table.
    EXPECT_EQ(zqDirResolve(&main, 12), otherRoot);

    // Loops end with none.
    zqDirNode* selfLink = make(main, 13, zqDirKindLink);
    selfLink->target = 13;
    EXPECT_EQ(zqDirResolve(&main, 13), nullptr);
    zqDirNode* selfMount = make(other, 2, zqDirKindMount);
    selfMount->mount = &other;
    // The other table's root is now a mount of that same table, so each step leads back to the
    // same node and the search has to give up.
    other.root = selfMount;
    EXPECT_EQ(zqDirResolve(&main, 12), nullptr);
    // Sub-tables that contain each other.
    main.subTables.push_back(&other);
    other.subTables.push_back(&main);
    // An id that exists nowhere forces a search through both tables, which would go round forever
    // if visited tables were not noticed or the depth not limited.
    EXPECT_EQ(zqDirLookup(&main, 999), nullptr);
}

TEST_F(zqArchiveTest, LookupAsksTheFirstGroupThenFurtherNodesThenSubTables)
{
    zqDirTable main, sub;
    auto node = [](zqDirTable& t, std::uint32_t id) {
        auto n = std::make_unique<zqDirNode>();
        n->id = id;
        n->kind = zqDirKindFile;
        return t.addNode(std::move(n));
    };
    // Group [10, 14) with a node only at 10; a second group overlapping it.
    zqDirTable::Group g;
    g.first = 10;
    g.end = 14;
    // Slots are found by id minus first: id 10 is slot 0, and 11 to 13 are empty.
    g.slots.assign(4, nullptr);
    g.slots[0] = node(main, 10);
    main.groups.push_back(g);
    zqDirTable::Group overlap;
    overlap.first = 11;
    overlap.end = 12;
    // Id 11 does have a node here, but the first group already covers the id, so this one is never
    // asked.
    overlap.slots.assign(1, node(main, 11));
    main.groups.push_back(overlap);
    zqDirNode* further = node(main, 12);
    main.further.push_back(further);
    zqDirNode* inSub = node(sub, 13);
    sub.further.push_back(inSub);
    main.subTables.push_back(&sub);

    EXPECT_EQ(zqDirLookup(&main, 10), g.slots[0]);
    // An empty slot of the first group passes the id on, never to a later
    // group ...
    EXPECT_EQ(zqDirLookup(&main, 11), nullptr);
    // ... but to the further nodes and then the sub-tables.
    EXPECT_EQ(zqDirLookup(&main, 12), further);
    EXPECT_EQ(zqDirLookup(&main, 13), inSub);
    EXPECT_EQ(zqDirResolve(&main, 13), inSub);
}

TEST_F(zqArchiveTest, IdentifiersRunOutAfter128)
{
    std::vector<std::int32_t> taken;
    for (;;) {
        // There are 128 identifiers, 128 to 255, and 0 means that none is left.
        std::int32_t id = zqArchiveIdAlloc();
        if (id == 0)
            break;
        EXPECT_GE(id, 128);
        EXPECT_LT(id, 256);
        taken.push_back(id);
        // Ends the test if the allocator never answers 0, where the loop would otherwise go on
        // forever.
        ASSERT_LE(taken.size(), 128u);
    }
    EXPECT_EQ(zqArchiveIdAlloc(), 0);
    // An archive without an identifier cannot load now.
    std::string path = writeEngineArchive(dir, "ids.img", sampleImage().write());
    EXPECT_EQ(zqArchiveCreate(path.c_str(), true, true), nullptr);
    zqArchiveIdFree(taken.back());
    // Only one identifier is free at this point, so the allocator has to hand out that one again.
    EXPECT_EQ(zqArchiveIdAlloc(), taken.back());
    for (std::int32_t id : taken)
        zqArchiveIdFree(id);
    zqArchiveIdFree(5);  // below 128: not ours
}

TEST_F(zqArchiveTest, DescriptorRemembersFailure)
{
    zqArchiveDesc missing((dir / "missing.img").c_str(), true, true);
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_TRUE(missing.failed());
    std::string path = writeEngineArchive(dir, "later.img", sampleImage().write());
    ::rename(path.c_str(), (dir / "missing.img").c_str());
    // The file is now in place and a new attempt would succeed, so the null shows that the first
    // failure was remembered.
    EXPECT_EQ(missing.get(), nullptr);  // not tried again

    // The failure belongs to the descriptor and not to the path: a new one loads the same file.
    zqArchiveDesc present((dir / "missing.img").c_str(), true, true);
    zqArchive* a = present.get();
    ASSERT_NE(a, nullptr);
    // The second call hands back the archive already loaded.
    EXPECT_EQ(present.get(), a);
}

TEST(zqArchiveHelpers, MemoryStreamAndTexts)
{
    Bytes data = pattern(10, 1);
    zqMemStream s(data.data(), data.size());
    Bytes out(20, 0);
    std::uint64_t done = 0, at = 0;
    EXPECT_EQ(s.read(out.data(), 4, &done), 0u);
    EXPECT_EQ(done, 4u);
    // Moves past the end stop at the end: 4 + 100 becomes 10.
    EXPECT_EQ(s.skip(100, &at), 0u);
    EXPECT_EQ(at, 10u);
    // Reading at the end is no failure. The answer is 0 and only the byte count, also 0, shows
    // that nothing is left.
    EXPECT_EQ(s.read(out.data(), 4, &done), 0u);
    EXPECT_EQ(done, 0u);
    // From 10 back to 7, so the read of 20 gets the last three bytes, beginning with data[7].
    EXPECT_EQ(s.back(3), 0u);
    EXPECT_EQ(s.read(out.data(), 20, &done), 0u);
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(out[0], data[7]);
    EXPECT_EQ(s.back(100), 0u);
    EXPECT_EQ(s.position(), 0u);
    EXPECT_EQ(s.seek(50), 0u);
    EXPECT_EQ(s.position(), 10u);
    EXPECT_EQ(s.size(&at), 0u);
    EXPECT_EQ(at, 10u);
    // Without memory every call fails with 1, whatever size was given.
    zqMemStream none(nullptr, 10);
    EXPECT_EQ(none.read(out.data(), 1, &done), 1u);
    EXPECT_EQ(none.seek(0), 1u);
    EXPECT_EQ(none.skip(1, &at), 1u);
    EXPECT_EQ(none.back(1), 1u);
    EXPECT_EQ(none.size(&at), 1u);

    char* joined = zqPathJoin("img", "cv_0.img");
    EXPECT_STREQ(joined, "img/cv_0.img");
    // The joined text is the caller's and is freed with delete[], as is the copy below.
    delete[] joined;
    char* copy = zqStrDup("abc");
    EXPECT_STREQ(copy, "abc");
    delete[] copy;
    EXPECT_EQ(zqPathJoin(nullptr, "a"), nullptr);
    EXPECT_EQ(zqStrDup(nullptr), nullptr);
}

}  // namespace
