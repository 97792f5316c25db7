/*
 * Tests loading at two levels: zqFileLoadJob stepped by hand over a file held in memory, and
 * zqDataTreeLoader, which turns a stored tree into a file system. MemoryFile logs reads and can
 * report a wrong size or a failed read, and load() runs one job to its end and copies out what it
 * produced. The loader tests build trees with DataTreeWriter, start the loader on a device or on a
 * file system without a queue, and read entries back through the resulting tree.
 */
#include <gtest/gtest.h>

#include "support/klvTestLocalDevice.h"
#include "support/klvTestTempDir.h"

#include "support/klvTestWait.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tools/lib/klvDataTreeWriter.h"
#include "zq/zqDataTree.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileSystem.h"
#include "zq/zqLoadJob.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using klvtest::eventually;
using klvtools::DataTreeWriter;

// i * 13 alone would repeat every 256 bytes. Adding i / 300 breaks the repeat, so data from a
// wrong offset shows: byte 0 is seed, but byte 4096 is seed + 13.
Bytes pattern(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 13 + i / 300);
    return b;
}

// Overwrites four bytes in place, low byte first; b must already reach at + 4.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class MemoryFile : public zqFile {
public:
    // reads may be null for no log, and otherwise must outlive the file. The size is taken from
    // this->bytes because the parameter of the same name has been moved from by then, and bytes is
    // declared first so that it is ready.
    MemoryFile(Bytes bytes, std::vector<std::pair<std::uint64_t, std::uint32_t>>* reads)
        : bytes(std::move(bytes)), reads(reads), reportedSize(this->bytes.size())
    {
    }
    std::uint64_t size() override { return reportedSize; }
    void read(void* buffer, std::uint32_t count, std::uint64_t offset,
              std::uint32_t* bytesRead) override
    {
        if (reads)
            reads->emplace_back(offset, count);
        // Tested before subtracting, since an offset past the end would wrap the unsigned
        // difference to a huge count.
        std::uint64_t n = offset >= bytes.size() ? 0 : bytes.size() - offset;
        if (n > count)
            n = count;
        // An empty vector may return a null data(), which memcpy must not be given even for 0
        // bytes.
        if (n != 0)
            std::memcpy(buffer, bytes.data() + offset, n);
        *bytesRead = static_cast<std::uint32_t>(n);
        busy = 1;
    }
    void write(const void*, std::uint32_t, std::uint64_t, std::uint32_t*) override {}
    // Each look uses up one count, so after a read the first look answers busy and the second
    // idle.
    bool isBusy() override { return busy-- > 0; }
    // With failReads the bytes still arrive, and the failure is seen only in this result.
    std::uint32_t finish() override { return failReads ? 1 : 0; }

    Bytes bytes;
    std::vector<std::pair<std::uint64_t, std::uint32_t>>* reads;
    // May differ from bytes.size(), so that a file can claim more or less than it delivers.
    std::uint64_t reportedSize;
    bool failReads = false;
    int busy = 0;
};

struct Loaded {
    Bytes data;
    // Neither 0 nor 1, the two results the tests expect, so an error that was never set stands
    // out.
    std::uint32_t error = 99;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> reads;
};

// Runs one job to its end and returns its bytes, error and reads. The default reportedSize of ~0
// stands for the true size.
Loaded load(Bytes bytes, std::uint64_t reportedSize = ~0ull, bool failReads = false)
{
    Loaded result;
    auto* file = new MemoryFile(std::move(bytes), &result.reads);
    if (reportedSize != ~0ull)
        file->reportedSize = reportedSize;
    file->failReads = failReads;
    auto* job = new zqFileLoadJob(file);
    // Held while the job is stepped by hand and released once the loop is over.
    zqWaitForever(&job->doneSemaphore);
    // The condition does the stepping. The limit of 1000 makes a job that never finishes fail its
    // checks instead of hanging the test.
    for (int i = 0; i < 1000 && job->step() != zqJobFinished; ++i) {
    }
    zqSemaphoreRelease(&job->doneSemaphore);
    result.error = job->error;
    // The bytes are copied before release(), after which the job and its buffer must not be
    // touched. Without a buffer the data stays empty.
    if (job->buffer)
        result.data.assign(job->buffer, job->buffer + job->size);
    job->release();
    return result;
}

using Read = std::pair<std::uint64_t, std::uint32_t>;

TEST(zqFileLoadJob, ACancelledJobEndsOnlyOnceItsReadHasStopped)
{
    auto* file = new MemoryFile(pattern(100, 3), nullptr);
    auto* job = new zqFileLoadJob(file);
    zqWaitForever(&job->doneSemaphore);
    ASSERT_EQ(job->step(), zqJobBusy);  // the first read is under way
    // A step looks at the file once, so three steps answer busy and the fourth finishes the job.
    file->busy = 3;                     // and lasts three more looks
    job->cancel();
    int busySteps = 0;
    std::uint32_t answer;
    while ((answer = job->step()) == zqJobBusy && busySteps < 100)
        ++busySteps;
    EXPECT_EQ(answer, zqJobFinished);
    EXPECT_EQ(busySteps, 3);
    // A cancelled job ends with an error even though its read did not fail.
    EXPECT_EQ(job->error, 1u);
    zqSemaphoreRelease(&job->doneSemaphore);
    job->release();
}

TEST(zqFileLoadJob, ReadsWholeFilesOfAnyKind)
{
    Bytes small = pattern(100, 1);
    Loaded a = load(small);
    EXPECT_EQ(a.error, 0u);
    EXPECT_EQ(a.data, small);
    // The first read asks for 4096 bytes even of a 100 byte file, and getting fewer is no error
    // when they make up the reported size.
    EXPECT_EQ(a.reads, (std::vector<Read>{{0, 4096}}));

    // Not cut to the first piece: the whole 10000 bytes come in.
    Bytes large = pattern(10000, 2);
    Loaded b = load(large);
    EXPECT_EQ(b.error, 0u);
    EXPECT_EQ(b.data, large);
    // The second read fetches exactly the rest: 10000 - 4096 = 5904.
    EXPECT_EQ(b.reads, (std::vector<Read>{{0, 4096}, {4096, 5904}}));

    Bytes empty;
    Loaded c = load(empty);
    EXPECT_EQ(c.error, 0u);
    EXPECT_TRUE(c.data.empty());
}

TEST(zqFileLoadJob, TreeBlocksAreReadAsFarAsTheirHeaderSays)
{
    Bytes tree = pattern(12000, 3);
    put32(tree, 0, zqDataTreeStamp2006b);
    put32(tree, 8, 6000);
    // The header's 40 bytes, the 6000 at offset 8 and the 3960 set here add up to 10000, so the
    // last 2000 of the 12000 bytes are never asked for.
    put32(tree, 16, 10000 - 40 - 6000);
    put32(tree, 36, 0);
    Loaded a = load(tree);
    EXPECT_EQ(a.error, 0u);
    EXPECT_EQ(a.reads, (std::vector<Read>{{0, 4096}, {4096, 5904}}));
    EXPECT_EQ(a.data, Bytes(tree.begin(), tree.begin() + 10000));

    // A header that claims more than the file holds is damaged.
    Bytes lying = tree;
    // Now the header adds up to 40 + 6000 + 50000 = 56040, far beyond the 12000 bytes present.
    put32(lying, 16, 50000);
    EXPECT_EQ(load(lying).error, 1u);
}

TEST(zqFileLoadJob, FailedAndShortReadsAreErrors)
{
    EXPECT_EQ(load(pattern(100, 4), ~0ull, true).error, 1u);
    // The file says 10000 bytes but only 6000 come: no silent cut.
    EXPECT_EQ(load(pattern(6000, 5), 10000).error, 1u);
    // A size below what was read already cannot be trusted either.
    EXPECT_EQ(load(pattern(3000, 6), 1000).error, 1u);

    auto* job = new zqFileLoadJob(new MemoryFile(pattern(10, 7), nullptr));
    // Cancelled before its first step, the job finishes at that step instead of answering busy.
    job->cancel();
    EXPECT_EQ(job->step(), zqJobFinished);
    EXPECT_EQ(job->error, 1u);
    job->release();
}

TEST(zqFileLoadJob, CompressedTreesAreUnpacked)
{
    DataTreeWriter w;
    w.addFile(0, "f", 1, pattern(5000, 8));
    Bytes block = w.write();
    // compressBound gives room for the worst case. compress2 then replaces packedSize with the
    // size really used, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(block.size()));
    Bytes packed(packedSize);
    // The 40 byte header stays uncompressed, since the job needs it to learn how much to read;
    // packing starts right after it.
    ASSERT_EQ(compress2(packed.data(), &packedSize, block.data() + 40,
                        static_cast<uLong>(block.size() - 40), 9),
              Z_OK);
    packed.resize(packedSize);
    Bytes stored = klvtools::compressedDataTree(block, packed);
    stored.resize(stored.size() + 100, 0xAB);  // anything after the block is not read
    Loaded a = load(stored);
    EXPECT_EQ(a.error, 0u);
    // The result equals the block before packing, header included, so later code need not know
    // that the file was compressed.
    EXPECT_EQ(a.data, block);

    // Without its last 10 bytes the zlib stream cannot be completed, and the job reports an error
    // instead of a partial tree.
    Bytes broken = klvtools::compressedDataTree(block, Bytes(packed.begin(), packed.end() - 10));
    EXPECT_EQ(load(broken).error, 1u);
}

// ---------------------------------------------------------------- loader

using klvtest::TempDir;

using klvtest::FreshLocal;

// Reads from offset to the end; offset must not exceed the file size, or the unsigned difference
// wraps.
Bytes readFile(zqFile* file, std::uint64_t offset = 0)
{
    Bytes out(static_cast<std::size_t>(file->size() - offset));
    std::uint32_t got = 0;
    file->read(out.data(), static_cast<std::uint32_t>(out.size()), offset, &got);
    // The read may still be running after read() returns, so out must neither move nor shrink, and
    // got is not used, until the file is idle.
    bool idle = eventually([&] { return !file->isBusy(); });
    EXPECT_TRUE(idle);
    EXPECT_EQ(file->finish(), 0u);
    out.resize(got);
    return out;
}

TEST(zqDataTreeLoader, LoadsATreeFileAndServesItsEntries)
{
    TempDir dir;
    FreshLocal local;
    Bytes plain = pattern(7000, 9);
    Bytes packed = pattern(20000, 10);
    DataTreeWriter w;
    w.setBlockShift(6);
    std::uint32_t models = w.addDirectory(0, "models");
    w.addFile(models, "plain.bin", 1, plain);
    w.addFile(models, "packed.bin", 2, packed, true, 4096, 1);
    Bytes block = w.write();
    std::string path = dir / "set.tree";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));

    // Declared before the loaders, so it outlives them and the pointers they hold to it.
    zqDeviceFileSystem device;
    zqDataTreeLoader loader(path.c_str(), &device);
    loader.start();
    EXPECT_EQ(loader.wait(), 0u);
    EXPECT_FALSE(loader.isBusy());
    zqDataTreeFileSystem* fs = loader.getFileSystem();
    ASSERT_NE(fs, nullptr);
    // A second call gives the same file system, not another one built from the block.
    EXPECT_EQ(loader.getFileSystem(), fs);
    EXPECT_EQ(loader.currentJob, nullptr);

    std::unique_ptr<zqFile> a(fs->openFile("/models/plain.bin"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(readFile(a.get()), plain);
    // Offset 6990 of 7000 leaves the last 10 bytes, which shows that the offset counts from the
    // start of the entry.
    EXPECT_EQ(readFile(a.get(), 6990), Bytes(plain.end() - 10, plain.end()));

    std::unique_ptr<zqFile> b(fs->openFile("/models/packed.bin"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), packed.size());
    EXPECT_EQ(readFile(b.get()), packed);

    // Mounted in the device's file system and walked by path.
    device.mounts.push_back({"set", fs});
    // The first part of the path, set, picks the mount, and the rest is looked up inside the tree.
    std::unique_ptr<zqFile> c(zqFileSystemOpenFile(&device, "set/models/plain.bin"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(readFile(c.get()), plain);
    // The loader is destroyed before the device, so a mount left here would outlive the tree it
    // points to.
    device.mounts.clear();

    // A tree file cut short on disk reads as damaged: no file system.
    std::string cut = dir / "cut.tree";
    // 100 bytes hold the whole 40 byte header but not the data it announces, so the length check
    // has to catch this.
    std::ofstream(cut, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), 100);
    zqDataTreeLoader cutLoader(cut.c_str(), &device);
    cutLoader.start();
    EXPECT_EQ(cutLoader.wait(), 1u);
    EXPECT_EQ(cutLoader.getFileSystem(), nullptr);

    // The loader keeps the name pointer, so the name must outlive it.
    const std::string none = dir / "none.tree";
    zqDataTreeLoader missing(none.c_str(), &device);
    missing.start();
    EXPECT_EQ(missing.wait(), 1u);
    EXPECT_EQ(missing.getFileSystem(), nullptr);

    std::string text = dir / "text.txt";
    // Ten bytes of text are shorter than a tree header, and no file system comes of them.
    std::ofstream(text) << "not a tree";
    zqDataTreeLoader notTree(text.c_str(), &device);
    notTree.start();
    EXPECT_EQ(notTree.getFileSystem(), nullptr);
}

// A file system without a queue: the loader runs the job itself.
class OneFileFs : public zqFileSystem {
public:
    explicit OneFileFs(Bytes bytes) : bytes(std::move(bytes)) {}
    zqDirectory* openDirectory(const char*) override { return nullptr; }
    zqDirectory* openDirectoryByNode(std::uint32_t) override { return nullptr; }
    zqFile* openFile(const char* path) override
    {
        // A null file stands for a name that cannot be found, which the second loader below runs
        // into.
        if (std::string(path) != "tree")
            return nullptr;
        // Each open gets its own copy of the bytes, so files do not share any read state.
        return new MemoryFile(bytes, nullptr);
    }
    zqFile* openFileByNode(std::uint32_t) override { return nullptr; }
    zqDirectory* openRoot() override { return nullptr; }
    Bytes bytes;
};

TEST(zqDataTreeLoader, RunsWithoutAQueue)
{
    DataTreeWriter w;
    Bytes entry = pattern(900, 11);
    w.addFile(0, "e", 5, entry);
    OneFileFs fs(w.write());
    zqDataTreeLoader loader("tree", &fs);
    EXPECT_EQ(loader.wait(), 0u);  // nothing started yet
    loader.start();
    // start() has already run the job to its end here, so the loader is idle without a wait().
    EXPECT_FALSE(loader.isBusy());
    zqDataTreeFileSystem* tree = loader.getFileSystem();
    ASSERT_NE(tree, nullptr);
    std::unique_ptr<zqFile> e(tree->openFile("/e"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(readFile(e.get()), entry);

    zqDataTreeLoader unknown("other", &fs);
    unknown.start();
    // The file could not be opened, so no job is left behind, and asking for the file system gives
    // null.
    EXPECT_EQ(unknown.currentJob, nullptr);
    EXPECT_EQ(unknown.getFileSystem(), nullptr);
}

}  // namespace
