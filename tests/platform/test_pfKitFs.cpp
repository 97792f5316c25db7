/*
 * Tests a file layer that reads in sectors of 2048 bytes, using real files in a temporary folder.
 * Files are opened by path or by index from a loaded archive partition; a read is then started,
 * and its outcome is learned from the handle's status. Reads can be held back to make the busy
 * state visible. The archives are built byte by byte, so a test can damage single header fields.
 * Set-up, partitions, folder caches and the hold switch are shared by the process, so the fixture
 * sets the layer up and lifts the hold for each test.
 */
#include <gtest/gtest.h>

#include "support/klvTestTempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pfKitFs.h"

namespace {

using klvtest::TempDir;

using Bytes = std::vector<std::uint8_t>;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// opened on the next line. An existing file is replaced. A failed write is not reported here.
void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Stores the value lowest byte first, overwriting in place and growing the buffer only if the four
// bytes do not fit. Tests use it to build headers and to damage them.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Byte i is seed + 7 * i, cut to 8 bits; seed 3 gives 3, 10, 17. Different seeds let a test notice
// data from the wrong file or entry.
Bytes pattern(std::size_t n, std::uint8_t seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

// A small AFS archive: entries at multiples of 2048 after the header.
Bytes afs(const std::vector<Bytes>& entries)
{
    // One sector holds the magic, the count and the table of offset and size pairs. It has room
    // for (2048 - 8) / 8 = 255 entries; more would overwrite the first entry's data.
    Bytes out(2048, 0);
    // The literal is four bytes long with its closing zero, and that zero belongs to the magic.
    std::memcpy(out.data(), "AFS", 4);
    put32(out, 4, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The buffer always ends on a sector boundary here, so its size is the entry's offset. It
        // has to be taken before the data is appended.
        put32(out, 8 + i * 8, static_cast<std::uint32_t>(out.size()));
        put32(out, 12 + i * 8, static_cast<std::uint32_t>(entries[i].size()));
        out.insert(out.end(), entries[i].begin(), entries[i].end());
        // Rounds up to a whole sector: after a 4-byte entry 2052 becomes 4096, and an exact
        // multiple stays as it is.
        out.resize((out.size() + 2047) / 2048 * 2048, 0);
    }
    return out;
}

// Sets the layer up again before each test, since some tests shut it down. The hold is also lifted
// in TearDown, which runs even when an ASSERT ends the test early.
class pfKitFsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::uint32_t flags = 0;
        pf::kitFsSetup(&flags);
        pf::kitFsHoldReads(false);
    }
    void TearDown() override { pf::kitFsHoldReads(false); }
    TempDir dir;
};

TEST_F(pfKitFsTest, NothingOpensBeforeSetUp)
{
    writeFile(dir / "a.bin", pattern(10, 1));
    writeFile(dir / "a.img", afs({pattern(10, 1)}));
    // The files already exist, so the refusals below come from the missing set-up and not from a
    // missing file.
    pf::kitFsShutdown();
    EXPECT_FALSE(pf::kitFsIsSetUp());
    EXPECT_EQ(pf::kitFsOpen((dir / "a.bin").c_str()), nullptr);
    EXPECT_EQ(pf::kitFsLoadPartition(3, (dir / "a.img").c_str()), -1);
    EXPECT_EQ(pf::kitFsCacheCreate(dir.path.c_str(), 0), nullptr);
    EXPECT_NE(pf::kitFsLastError().find("not set up"), std::string::npos);
    std::uint32_t flags = 0;
    pf::kitFsSetup(&flags);
    pf::KitFile* f = pf::kitFsOpen((dir / "a.bin").c_str());
    EXPECT_NE(f, nullptr);
    pf::kitFsClose(f);
}

TEST_F(pfKitFsTest, ReadsWholeSectorsAndZeroesPastTheEnd)
{
    Bytes data = pattern(5000, 3);
    writeFile(dir / "f.bin", data);
    // Backslashes are the engine's separators.
    std::string kitName = dir.path + "\\f.bin";
    pf::KitFile* f = pf::kitFsOpen(kitName.c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatIdle);
    // 5000 bytes are two full sectors and 904 bytes more, so the size in sectors is 3.
    EXPECT_EQ(pf::kitFsGetFsizeSct(f), 3);
    EXPECT_EQ(pf::kitFsGetFsizeByte64(f), 5000);

    // The filler shows that the read itself clears the rest of the last sector, bytes 5000 to
    // 6143.
    Bytes buffer(3 * 2048, 0xEE);
    EXPECT_EQ(pf::kitFsReadNw(f, 3, buffer.data()), 3);
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatComplete);
    EXPECT_EQ(pf::kitFsGetNumReadSct(f), 3);
    EXPECT_EQ(pf::kitFsGetNumReqSct(f), 3);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
    for (std::size_t i = 5000; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0) << i;

    // At the end nothing starts.
    EXPECT_EQ(pf::kitFsReadNw(f, 1, buffer.data()), 0);
    // Seeks are in sectors and stay inside the file.
    EXPECT_EQ(pf::kitFsSeek(f, 1, pf::kKitSeekStart), 1);
    Bytes one(2048);
    EXPECT_EQ(pf::kitFsReadNw(f, 1, one.data()), 1);
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatComplete);
    EXPECT_TRUE(std::equal(one.begin(), one.end(), data.begin() + 2048));
    EXPECT_EQ(pf::kitFsTell(f), 2);
    // The end is sector 3, so -1 from there gives 2. Steps that go too far are clamped to 3 and 0,
    // while an unknown origin gives -1 and no move.
    EXPECT_EQ(pf::kitFsSeek(f, -1, pf::kKitSeekEnd), 2);
    EXPECT_EQ(pf::kitFsSeek(f, 100, pf::kKitSeekCurrent), 3);
    EXPECT_EQ(pf::kitFsSeek(f, -100, pf::kKitSeekCurrent), 0);
    EXPECT_EQ(pf::kitFsSeek(f, 0, 7), -1);

    // Asking for more than is left reads what is there.
    EXPECT_EQ(pf::kitFsSeek(f, 2, pf::kKitSeekStart), 2);
    Bytes big(4 * 2048);
    // The return value is the number of sectors asked for, 4, although one is left after sector 2.
    // What really arrived is told by kitFsGetNumReadSct.
    EXPECT_EQ(pf::kitFsReadNw(f, 4, big.data()), 4);
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatComplete);
    EXPECT_EQ(pf::kitFsGetNumReadSct(f), 1);
    EXPECT_EQ(pf::kitFsGetNumReqSct(f), 4);

    EXPECT_EQ(pf::kitFsReadNw(f, 0, big.data()), 0);
    EXPECT_EQ(pf::kitFsReadNw(f, 1, nullptr), 0);
    pf::kitFsClose(f);
    EXPECT_EQ(pf::kitFsOpen((dir / "missing").c_str()), nullptr);
    EXPECT_EQ(pf::kitFsOpen(dir.path.c_str()), nullptr);  // a folder
}

TEST_F(pfKitFsTest, PartitionEntriesReadByIndex)
{
    // The sizes cover less than one sector, a partly filled second sector, and exactly one sector.
    std::vector<Bytes> entries = {pattern(4, 9), pattern(3000, 1), pattern(2048, 2)};
    writeFile(dir / "p.img", afs(entries));
    ASSERT_EQ(pf::kitFsLoadPartition(5, (dir / "p.img").c_str()), 0);
    EXPECT_EQ(pf::kitFsGetPtStat(5), pf::kKitPartitionLoaded);
    EXPECT_EQ(pf::kitFsGetPtNumFiles(5), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        pf::KitFile* f = pf::kitFsOpenEntry(5, i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(pf::kitFsGetFsizeByte64(f), static_cast<std::int64_t>(entries[i].size()));
        std::int32_t sectors = pf::kitFsGetFsizeSct(f);
        Bytes buffer(static_cast<std::size_t>(sectors) * 2048);
        EXPECT_EQ(pf::kitFsReadNw(f, sectors, buffer.data()), sectors);
        EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatComplete);
        EXPECT_TRUE(std::equal(entries[i].begin(), entries[i].end(), buffer.begin())) << i;
        pf::kitFsClose(f);
    }
    // Refused in turn: the index just past the last, a negative index, a partition that was not
    // loaded, and a partition number out of range.
    EXPECT_EQ(pf::kitFsOpenEntry(5, 3), nullptr);
    EXPECT_EQ(pf::kitFsOpenEntry(5, -1), nullptr);
    EXPECT_EQ(pf::kitFsOpenEntry(6, 0), nullptr);
    EXPECT_EQ(pf::kitFsOpenEntry(999, 0), nullptr);
    EXPECT_EQ(pf::kitFsLoadPartition(256, (dir / "p.img").c_str()), -1);
    pf::kitFsStopPtLd(5);
    EXPECT_EQ(pf::kitFsGetPtStat(5), pf::kKitPartitionNone);
    EXPECT_EQ(pf::kitFsOpenEntry(5, 0), nullptr);
}

TEST_F(pfKitFsTest, HostileArchivesAreRefused)
{
    Bytes good = afs({pattern(100, 1), pattern(100, 2)});

    Bytes noMagic = good;
    noMagic[0] = 'X';
    writeFile(dir / "nomagic.img", noMagic);
    // The load returns 0 even for a bad archive; the failure shows up in the partition status. A
    // result of -1 is kept for calls refused outright, such as a bad partition number.
    ASSERT_EQ(pf::kitFsLoadPartition(7, (dir / "nomagic.img").c_str()), 0);
    EXPECT_EQ(pf::kitFsGetPtStat(7), pf::kKitPartitionError);
    EXPECT_EQ(pf::kitFsLastError(), pf::kKitErrorNotAfs);

    Bytes hugeCount = good;
    // A table for this many entries could not fit in the file, so the count must be checked before
    // it is used.
    put32(hugeCount, 4, 0xFFFFFFFFu);
    writeFile(dir / "count.img", hugeCount);
    ASSERT_EQ(pf::kitFsLoadPartition(7, (dir / "count.img").c_str()), 0);
    EXPECT_EQ(pf::kitFsGetPtStat(7), pf::kKitPartitionError);

    writeFile(dir / "tiny.img", Bytes{'A', 'F', 'S'});
    ASSERT_EQ(pf::kitFsLoadPartition(7, (dir / "tiny.img").c_str()), 0);
    EXPECT_EQ(pf::kitFsGetPtStat(7), pf::kKitPartitionError);

    ASSERT_EQ(pf::kitFsLoadPartition(7, (dir / "none.img").c_str()), 0);
    EXPECT_EQ(pf::kitFsGetPtStat(7), pf::kKitPartitionError);

    // Entries whose bytes are not inside the file cannot be opened; the
    // others still can.
    Bytes badEntries = good;
    // Entry i has its offset at 8 + 8 * i and its size at 12 + 8 * i, so byte 8 is the offset of
    // entry 0 and byte 20 the size of entry 1.
    put32(badEntries, 8, 0xFFFFF000u);       // entry 0 starts past the end
    put32(badEntries, 20, 0x7FFFFFFFu);      // entry 1 larger than the file
    writeFile(dir / "entries.img", badEntries);
    ASSERT_EQ(pf::kitFsLoadPartition(7, (dir / "entries.img").c_str()), 0);
    EXPECT_EQ(pf::kitFsGetPtStat(7), pf::kKitPartitionLoaded);
    EXPECT_EQ(pf::kitFsOpenEntry(7, 0), nullptr);
    EXPECT_EQ(pf::kitFsOpenEntry(7, 1), nullptr);
}

TEST_F(pfKitFsTest, OpenHandlesOutliveReloadsAndSeeFileDamage)
{
    Bytes first = pattern(3000, 10);
    writeFile(dir / "one.img", afs({first}));
    writeFile(dir / "two.img", afs({pattern(3000, 20)}));
    ASSERT_EQ(pf::kitFsLoadPartition(9, (dir / "one.img").c_str()), 0);
    pf::KitFile* f = pf::kitFsOpenEntry(9, 0);
    ASSERT_NE(f, nullptr);
    // Replaces the partition and then shuts the layer down while f is open. The handle must go on
    // reading the first archive, so it cannot depend on the partition's current contents.
    ASSERT_EQ(pf::kitFsLoadPartition(9, (dir / "two.img").c_str()), 0);
    pf::kitFsShutdown();
    Bytes buffer(4096);
    EXPECT_EQ(pf::kitFsReadNw(f, 2, buffer.data()), 2);
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatComplete);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), buffer.begin()));
    pf::kitFsClose(f);
    std::uint32_t flags = 0;
    pf::kitFsSetup(&flags);

    // A file cut short after the load gives the error status.
    ASSERT_EQ(pf::kitFsLoadPartition(9, (dir / "one.img").c_str()), 0);
    f = pf::kitFsOpenEntry(9, 0);
    ASSERT_NE(f, nullptr);
    // Leaves the header sector and 100 of the entry's 3000 bytes. The handle was opened before the
    // cut, so the read still starts and returns 2, and only the status tells of the failure.
    ASSERT_EQ(::truncate((dir / "one.img").c_str(), 2048 + 100), 0);
    EXPECT_EQ(pf::kitFsReadNw(f, 2, buffer.data()), 2);
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatError);
    pf::kitFsClose(f);
}

TEST_F(pfKitFsTest, HeldReadsStayBusyUntilReleased)
{
    Bytes data = pattern(2048, 4);
    writeFile(dir / "h.bin", data);
    pf::kitFsHoldReads(true);
    pf::KitFile* f = pf::kitFsOpen((dir / "h.bin").c_str());
    ASSERT_NE(f, nullptr);
    Bytes buffer(2048, 0);
    EXPECT_EQ(pf::kitFsReadNw(f, 1, buffer.data()), 1);
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatReading);
    EXPECT_EQ(pf::kitFsReadNw(f, 1, buffer.data()), 0);  // one read at a time
    // Seeking is refused while a read is pending.
    EXPECT_EQ(pf::kitFsSeek(f, 0, pf::kKitSeekStart), -1);
    // Running the server does not finish a read while the hold is on; it takes both lifting the
    // hold and another run.
    pf::kitFsExecServer();
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatReading);
    pf::kitFsHoldReads(false);
    pf::kitFsExecServer();
    EXPECT_EQ(pf::kitFsGetStat(f), pf::kKitStatComplete);
    EXPECT_EQ(buffer, data);

    // A held read dropped by the close never writes its buffer.
    pf::kitFsHoldReads(true);
    // The finished read left the position at the end of this one-sector file. Without the seek the
    // next read would return 0 and nothing would be pending at the close.
    pf::kitFsSeek(f, 0, pf::kKitSeekStart);
    Bytes untouched(2048, 0x55);
    EXPECT_EQ(pf::kitFsReadNw(f, 1, untouched.data()), 1);
    pf::kitFsClose(f);
    pf::kitFsHoldReads(false);
    // Gives the dropped read a chance to run, so the unchanged buffer proves that the close
    // cancelled it.
    pf::kitFsExecServer();
    EXPECT_EQ(untouched, Bytes(2048, 0x55));
}

TEST_F(pfKitFsTest, DirectoryCachesListFiles)
{
    ::mkdir((dir / "sub").c_str(), 0777);
    writeFile(dir / "a.img", pattern(1, 1));
    writeFile(dir / "sub/b.img", pattern(1, 1));
    std::string kitFolder = dir.path + "\\";
    // Depth 0 lists the folder itself, and -1 below takes in its subfolders. The folder name may
    // end in a separator or not.
    pf::KitDirCache* flat = pf::kitFsCacheCreate(kitFolder.c_str(), 0);
    ASSERT_NE(flat, nullptr);
    // Both separators must find the same cached name.
    EXPECT_TRUE(pf::kitFsCacheContains((dir.path + "\\a.img").c_str()));
    EXPECT_TRUE(pf::kitFsCacheContains((dir / "a.img").c_str()));
    EXPECT_FALSE(pf::kitFsCacheContains((dir / "sub/b.img").c_str()));
    EXPECT_FALSE(pf::kitFsCacheContains((dir / "c.img").c_str()));
    pf::KitDirCache* deep = pf::kitFsCacheCreate(dir.path.c_str(), -1);
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(pf::kitFsCacheContains((dir.path + "\\sub\\b.img").c_str()));
    // Removes only the names this cache brought in. The file still exists on disk, so the answer
    // comes from the caches that are alive and not from the file system.
    pf::kitFsCacheDestroy(deep);
    EXPECT_FALSE(pf::kitFsCacheContains((dir / "sub/b.img").c_str()));
    pf::kitFsCacheDestroy(flat);
    EXPECT_FALSE(pf::kitFsCacheContains((dir / "a.img").c_str()));
    EXPECT_EQ(pf::kitFsCacheCreate((dir / "missing").c_str(), 0), nullptr);
}

}  // namespace
