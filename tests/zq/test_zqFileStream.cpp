/*
 * Runs file streams and directory lists against real files in a temporary folder, through a local
 * device obtained for each test. Several tests wrap the stream's handle in one that notes its
 * reads and closes in a log shared with the test thread, so that chunk sizes, the order of two
 * transfers and the moment a transfer stops can be checked. Reads happen on a worker, so such
 * tests wait on the stream or poll with eventually() before they judge the log. Streams are
 * released before the file object they came from.
 */
#include <gtest/gtest.h>

#include "support/klvTestTempDir.h"

#include "support/klvTestWait.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"
#include "zq/zqLocalFileDevice.h"

namespace {

using klvtest::eventually;

using klvtest::TempDir;

using klvtest::pattern;

using klvtest::writeText;

// Gives an empty string for a file that cannot be opened, so a missing file and an empty one look
// the same to the caller.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A local handle that notes every chunk it reads (on the worker) and can be
// slowed down.
struct ReadLog {
    // Guards reads, which the worker appends to while a test looks at it; closes is atomic and
    // needs no lock.
    std::mutex lock;
    std::vector<std::pair<char, std::uint32_t>> reads;
    std::atomic<int> closes{0};

    void add(char tag, std::uint32_t n)
    {
        std::lock_guard<std::mutex> guard(lock);
        reads.emplace_back(tag, n);
    }
    // Returns a snapshot made under the lock, so a test can index and walk it while the worker
    // goes on adding.
    std::vector<std::pair<char, std::uint32_t>> copy()
    {
        std::lock_guard<std::mutex> guard(lock);
        return reads;
    }
};

// Hands the real work to the base class and logs around it. The tag tells apart the handles that
// write into one log.
class LoggingHandle : public zqWin32FileHandle {
public:
    LoggingHandle(const char* path, std::uint32_t mode, ReadLog* log, char tag, int delayMs)
        : zqWin32FileHandle(path, mode), log(log), tag(tag), delayMs(delayMs)
    {
    }
    std::uint32_t read(void* buffer, std::uint32_t count, std::uint32_t* done) override
    {
        // The delay comes before the read and its log entry, so a transfer of n chunks takes at
        // least n times delayMs and a test has time to step in.
        if (delayMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        std::uint32_t answer = zqWin32FileHandle::read(buffer, count, done);
        // Logs the bytes that were really moved, not the count asked for; a short last chunk shows
        // up with its true size.
        log->add(tag, done ? *done : 0);
        return answer;
    }
    std::uint32_t close() override
    {
        // Must be asked before the base class closes the handle. A close() on a handle that is not
        // open is not counted, so closes == 1 means one real close.
        if (isOpen())
            ++log->closes;
        return zqWin32FileHandle::close();
    }
    // Borrowed from the fixture and not owned; it has to outlive the handle, which the worker may
    // still use after the test has let go of the stream.
    ReadLog* log;
    char tag;
    int delayMs;
};

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        provider = zqLocalFileDeviceCreate();
        device = provider->getDevice("T");
    }
    void TearDown() override
    {
        device->release();
        delete provider;
    }
    // The caller releases the object. A path that does not exist still gives an object; the
    // failure shows only when a stream on it is used.
    zqFileObject* open(const std::string& path)
    {
        return device->open(path.c_str());
    }
    // Builds the stream by hand instead of through openRead(), which is what lets the test choose
    // the handle. The caller releases the stream; no test deletes the handle.
    zqFileStream* logged(zqFileObject* object, const std::string& path, char tag, int delayMs = 0)
    {
        return new zqFileStream(object,
                                new LoggingHandle(path.c_str(), zqStreamModeRead, &log, tag, delayMs),
                                zqStreamModeRead);
    }

    // A 64 KB read in 1 KB chunks with slow steps, seen to have begun.
    struct LongRead {
        zqFileObject* object;
        zqFileStream* stream;
        // The worker writes into buffer and done while the transfer runs, so a LongRead must stay
        // in place until the transfer has stopped.
        std::vector<char> buffer;
        std::uint32_t done = 0;
    };
    // 64 chunks with a delay of 2 ms each take at least 128 ms. The struct is filled by reference
    // because the addresses of its members go to the transfer.
    void startLongRead(LongRead& r, char tag)
    {
        std::string data = pattern(64 * 1024);
        writeText(dir / "long", data);
        device->setChunkSize(1024);
        r.object = open(dir / "long");
        r.stream = logged(r.object, dir / "long", tag, 2);
        r.buffer.resize(data.size());
        r.stream->transferAsync(r.buffer.data(), static_cast<std::uint32_t>(r.buffer.size()), &r.done);
        // Waits for the first logged read, so that what the caller does next meets a transfer
        // under way and not one still waiting in the queue.
        EXPECT_TRUE(eventually([&] { return !log.copy().empty(); }));
    }

    TempDir dir;
    zqFileDeviceProvider* provider = nullptr;
    zqFileDevice* device = nullptr;
    ReadLog log;
};

TEST_F(StreamTest, ChunkedReadMovesOneChunkPerStep)
{
    std::string data = pattern(20000);
    writeText(dir / "big", data);
    device->setChunkSize(4096);
    zqFileObject* object = open(dir / "big");
    EXPECT_EQ(object->getChunkSize(), 4096u);
    zqFileStream* s = logged(object, dir / "big", 'A');
    std::string buffer(10000, 0);
    // Starts at a wrong value, so the check below fails if transfer() leaves the count alone.
    std::uint32_t done = 1;
    EXPECT_EQ(s->transfer(buffer.data(), 10000, &done), 0u);
    EXPECT_EQ(done, 10000u);
    EXPECT_EQ(s->readStatus(), 0u);
    EXPECT_EQ(buffer, data.substr(0, 10000));
    auto reads = log.copy();
    // 10000 bytes in chunks of 4096 are 4096 + 4096 + 1808: three reads, the last cut to what was
    // asked for, though the file goes on to 20000.
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].second, 4096u);
    EXPECT_EQ(reads[1].second, 4096u);
    EXPECT_EQ(reads[2].second, 1808u);

    // Sequential transfers go on from where the last one ended.
    std::uint64_t at = 0;
    EXPECT_EQ(s->tell(&at), 0u);
    EXPECT_EQ(at, 10000u);
    EXPECT_EQ(s->transfer(buffer.data(), 100, &done), 0u);
    EXPECT_EQ(buffer.substr(0, 100), data.substr(10000, 100));
    s->release();
    object->release();
}

TEST_F(StreamTest, ReadingAtTheEndMovesNothing)
{
    writeText(dir / "f", pattern(100));
    zqFileObject* object = open(dir / "f");
    zqFileStream* s = object->openRead();
    // The position just past the last byte of a 100-byte file. Setting it is allowed, and a read
    // from there succeeds with a count of 0 instead of failing.
    std::uint64_t end = 100;
    EXPECT_EQ(s->setPosition(&end), 0u);
    char buffer[100];
    std::uint32_t done = 9;
    EXPECT_EQ(s->transfer(buffer, 100, &done), 0u);
    EXPECT_EQ(done, 0u);
    std::uint8_t atEnd = 0;
    EXPECT_EQ(s->atEnd(&atEnd), 0u);
    EXPECT_EQ(atEnd, 1);
    s->release();
    object->release();
}

TEST_F(StreamTest, EndTestPositionsAndRewind)
{
    writeText(dir / "f", pattern(50));
    writeText(dir / "empty", "");
    zqFileObject* object = open(dir / "f");
    zqFileStream* s = object->openRead();
    std::uint8_t atEnd = 9;
    EXPECT_EQ(s->atEnd(&atEnd), 0u);
    EXPECT_EQ(atEnd, 0);

    // Skipping 30 from the start gives 30, and rewinding by 10 gives 20. Both take their distance
    // through a pointer.
    std::int64_t forward = 30;
    std::uint64_t at = 0;
    EXPECT_EQ(s->skip(&forward, &at), 0u);
    EXPECT_EQ(at, 30u);
    std::uint64_t back = 10;
    EXPECT_EQ(s->rewind(&back), 0u);
    EXPECT_EQ(s->tell(&at), 0u);
    EXPECT_EQ(at, 20u);
    // 2^63 is one more than a signed 64-bit offset can hold. The rewind is refused and the
    // position stays at 20.
    std::uint64_t huge = 1ull << 63;
    EXPECT_EQ(s->rewind(&huge), zqFileResultInvalid);
    EXPECT_EQ(s->tell(&at), 0u);
    EXPECT_EQ(at, 20u);

    char buffer[64];
    std::uint32_t done = 0;
    // Asks for 64 bytes of a 50-byte file: a short read is a success, done tells the true count,
    // and the stream then stands at the end.
    EXPECT_EQ(s->transferAt(buffer, 64, 0, &done), 0u);
    EXPECT_EQ(done, 50u);
    EXPECT_EQ(s->atEnd(&atEnd), 0u);
    EXPECT_EQ(atEnd, 1);
    s->release();
    object->release();

    zqFileObject* empty = open(dir / "empty");
    s = empty->openRead();
    atEnd = 0;
    EXPECT_EQ(s->atEnd(&atEnd), 0u);
    EXPECT_EQ(atEnd, 1);
    s->release();
    empty->release();
}

TEST_F(StreamTest, WritingStreamsTruncateOrKeep)
{
    writeText(dir / "w", "0123456789");
    zqFileObject* object = open(dir / "w");
    // An update stream keeps the old bytes: "ab" replaces only the first two of the ten.
    zqFileStream* update = object->openUpdate();
    std::uint32_t done = 0;
    EXPECT_EQ(update->transfer(const_cast<char*>("ab"), 2, &done), 0u);
    // An explicit close() has finished when it returns, so the file can be read back right away,
    // without polling.
    EXPECT_EQ(update->close(), 0u);
    update->release();
    EXPECT_EQ(readText(dir / "w"), "ab23456789");

    // A write stream truncates; had the old bytes been kept, the file would read "xyz3456789".
    zqFileStream* write = object->openWrite();
    EXPECT_EQ(write->transfer(const_cast<char*>("xyz"), 3, &done), 0u);
    EXPECT_EQ(done, 3u);
    write->release();  // the handle is closed on the worker
    object->release();
    EXPECT_TRUE(eventually([&] { return readText(dir / "w") == "xyz"; }));

    zqFileObject* fresh = open(dir / "grown");
    update = fresh->openUpdate();
    // The file does not exist yet. Writing 4 bytes at offset 100 creates it with 104 bytes, and
    // the first byte of the gap reads as zero.
    EXPECT_EQ(update->transferAt(const_cast<char*>("tail"), 4, 100, &done), 0u);
    EXPECT_EQ(update->close(), 0u);
    update->release();
    fresh->release();
    std::string grown = readText(dir / "grown");
    ASSERT_EQ(grown.size(), 104u);
    EXPECT_EQ(grown.substr(100), "tail");
    EXPECT_EQ(grown[0], 0);
}

TEST_F(StreamTest, FailuresAreReportedAsFailures)
{
    zqFileObject* missing = open(dir / "missing");
    zqFileStream* s = missing->openRead();
    char buffer[8];
    std::uint32_t done = 5;
    EXPECT_EQ(s->transfer(buffer, 8, &done), zqFileResultFailed);
    EXPECT_EQ(done, 0u);
    std::uint8_t atEnd = 0;
    EXPECT_EQ(s->atEnd(&atEnd), zqFileResultFailed);
    s->release();
    missing->release();

    // A read-only file refuses a writing stream and keeps its bytes.
    writeText(dir / "ro", "abc");
    ::chmod((dir / "ro").c_str(), 0444);
    zqFileObject* object = open(dir / "ro");
    zqFileStream* w = object->openWrite();
    EXPECT_EQ(w->transfer(const_cast<char*>("xyz"), 3, &done), zqFileResultFailed);
    EXPECT_EQ(done, 0u);
    w->release();
    object->release();
    // A writing stream would empty the file on a successful open, so the unchanged bytes show that
    // the refusal comes before any truncation.
    EXPECT_EQ(readText(dir / "ro"), "abc");
}

TEST_F(StreamTest, ReleasingAStreamStopsItsTransferAndClosesTheHandle)
{
    LongRead r;
    startLongRead(r, 'L');
    r.stream->release();
    r.object->release();
    EXPECT_TRUE(eventually([&] { return log.closes.load() == 1; }));
    // Counted only after the close was seen. Fewer than 64 chunks means the transfer was cut
    // short, and the 20 ms pause below would be room for several more 2 ms steps.
    std::size_t chunks = log.copy().size();
    EXPECT_LT(chunks, 64u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(log.copy().size(), chunks);  // nothing more was read
}

TEST_F(StreamTest, CancellingAStreamStopsItsTransferWithStatus3)
{
    LongRead r;
    startLongRead(r, 'C');
    r.stream->cancel();
    // wait() itself succeeds for a cancelled transfer; the cancel is told by readStatus() alone.
    EXPECT_EQ(r.stream->wait(), 0u);
    EXPECT_EQ(r.stream->readStatus(), zqFileResultCancelled);
    EXPECT_LT(r.done, r.buffer.size());
    r.stream->release();

    // An idle stream tells of its cancel at once.
    zqFileObject* object = r.object;
    zqFileStream* idle = object->openRead();
    EXPECT_EQ(idle->readStatus(), 0u);
    idle->cancel();
    EXPECT_EQ(idle->readStatus(), zqFileResultCancelled);
    idle->release();
    object->release();
}

TEST_F(StreamTest, EqualPrioritiesRunOneTransferAfterTheOther)
{
    std::string data = pattern(8 * 512);
    writeText(dir / "f", data);
    device->setChunkSize(512);
    zqFileObject* object = open(dir / "f");
    for (int round = 0; round < 2; ++round) {
        log.reads.clear();
        // The 1 ms delay keeps A's eight chunks running for at least 8 ms, so B is queued while A
        // still has chunks left.
        zqFileStream* a = logged(object, dir / "f", 'A', 1);
        zqFileStream* b = logged(object, dir / "f", 'B', 1);
        if (round == 1)
            b->setPriority(5);
        std::vector<char> ba(data.size()), bb(data.size());
        std::uint32_t da = 0, db = 0;
        a->transferAsync(ba.data(), static_cast<std::uint32_t>(ba.size()), &da);
        b->transferAsync(bb.data(), static_cast<std::uint32_t>(bb.size()), &db);
        EXPECT_EQ(a->wait(), 0u);
        EXPECT_EQ(b->wait(), 0u);
        EXPECT_EQ(da, data.size());
        EXPECT_EQ(db, data.size());
        auto reads = log.copy();
        // firstB == reads.size() stands for "no B seen yet". Eight A reads followed by eight B
        // reads give lastA 7 and firstB 8; a B read between A's chunks makes firstB the smaller.
        std::size_t lastA = 0, firstB = reads.size();
        for (std::size_t i = 0; i < reads.size(); ++i) {
            if (reads[i].first == 'A')
                lastA = i;
            else if (firstB == reads.size())
                firstB = i;
        }
        if (round == 0) {
            EXPECT_LT(lastA, firstB) << "B started before A's last chunk";
        } else {
            EXPECT_LT(firstB, lastA) << "a higher priority should overtake";
        }
        a->release();
        b->release();
    }
    object->release();
}

TEST_F(StreamTest, DirectoryListsEnumerateAFolder)
{
    writeText(dir / "a", "1");
    writeText(dir / "b", "22");
    ::mkdir((dir / "c").c_str(), 0777);
    zqFileDirectoryList* list = device->openDirectory(dir.path.c_str());
    ASSERT_NE(list, nullptr);
    std::uint8_t there = 0;
    EXPECT_EQ(list->folderExists(&there), 0u);
    EXPECT_EQ(there, 1);
    EXPECT_EQ(list->checkFolder(), 0u);

    // A set, because the order of entries is not part of the check. With three entries taken, the
    // next call must say there are no more, so "." and ".." may not be listed.
    std::set<std::string> names;
    zqFileDirEntry entry;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(list->next(&entry), 0u);
        std::string name(entry.name, entry.nameLength);
        names.insert(name);
        EXPECT_EQ(entry.extra[0], 0u);
        EXPECT_EQ((entry.attributes.flags & zqFileAttrFolder) != 0, name == "c");
        if (name == "b") {
            EXPECT_EQ(entry.attributes.size, 2u);
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list->next(&entry), zqFileResultNoMore);

    EXPECT_EQ(list->restart(), 0u);
    EXPECT_EQ(list->next(&entry), 0u);
    zqFileAttributes attributes;
    EXPECT_EQ(list->getFolderAttributes(&attributes), 0u);
    EXPECT_NE(attributes.flags & zqFileAttrFolder, 0u);
    list->closeAsync();
    list->closeAsync();  // pending: not queued twice
    EXPECT_EQ(list->wait(), 0u);
    list->release();

    zqFileDirectoryList* missing = device->openDirectory((dir / "nope").c_str());
    EXPECT_EQ(missing->checkFolder(), zqFileResultFailed);
    // A missing folder is a valid answer here: the call succeeds and there goes from 1 to 0, while
    // checkFolder() and next() report a failure.
    EXPECT_EQ(missing->folderExists(&there), 0u);
    EXPECT_EQ(there, 0);
    EXPECT_EQ(missing->next(&entry), zqFileResultFailed);
    missing->release();
}

}  // namespace
