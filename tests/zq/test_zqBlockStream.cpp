/*
 * Tests the block stream format through its two readers: zqBlockStreamDecode, which unpacks a
 * stream from memory in one call, and zqBlockStreamJob, which reads the stream piece by piece from
 * a zqFile as it is stepped. The klvtools writer builds the input, either whole or block by block,
 * and some tests then alter single bytes of it. For the job tests, MemoryFile plays the file,
 * readStream sets up a job and collects what it wrote, and runJob steps it on the test's own
 * thread. The last test hands the job to a real queue instead. In both readers an error word of 0
 * means success and 1 means refusal or failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/lib/klvDataTreeWriter.h"
#include "zq/zqBlockStream.h"
#include "zq/zqFileSystem.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Multiplying by 31 alone would repeat every 256 bytes; adding i / 256 shifts each further run by
// one. Byte 0 is 0 and byte 256 is 1, so data taken from 256 bytes too early or too late does not
// compare equal.
Bytes pattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
    return b;
}

// A stream held in memory, read through the zqFile protocol; each read can
// stay busy for a few polls, and every read is noted.
class MemoryFile : public zqFile {
public:
    // The two sizes are separate on purpose: bytes is the packed stream, while entrySize is the
    // unpacked length that size() reports. Tests can make them disagree.
    explicit MemoryFile(Bytes bytes, std::uint64_t entrySize)
        : bytes(std::move(bytes)), entrySize(entrySize)
    {
    }
    std::uint64_t size() override { return entrySize; }
    // The copy and the count are complete when this returns; only isBusy() pretends that the read
    // is still running. A job that looks at the buffer before isBusy() turns false would therefore
    // go unnoticed here.
    void read(void* buffer, std::uint32_t count, std::uint64_t offset,
              std::uint32_t* bytesRead) override
    {
        // Noted before the failure check, so an empty list proves that no read was even attempted.
        reads.emplace_back(offset, count);
        if (bytesRead)
            *bytesRead = 0;
        error = failReads ? 1 : 0;
        busyLeft = busyPolls;
        if (failReads)
            return;
        // Clips the read at the end of the stream: with 216 bytes, a read of 64 at offset 200
        // copies 16 and reports 16. At or past the end it reports 0 and still counts as a success,
        // as error stays 0.
        std::uint64_t n = offset >= bytes.size() ? 0 : bytes.size() - offset;
        if (n > count)
            n = count;
        std::memcpy(buffer, bytes.data() + offset, n);
        if (bytesRead)
            *bytesRead = static_cast<std::uint32_t>(n);
    }
    void write(const void*, std::uint32_t, std::uint64_t, std::uint32_t*) override {}
    bool isBusy() override
    {
        // Each poll uses up one count, so busyPolls = 2 answers true twice and then false.
        if (busyLeft > 0) {
            --busyLeft;
            return true;
        }
        return false;
    }
    std::uint32_t finish() override { return error; }
    // A cancelled read stops at once (it was copied when it started).
    void cancel() override { busyLeft = 0; }
    void setRequestPriority(std::uint32_t value) override { priority = value; }

    Bytes bytes;
    std::uint64_t entrySize;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> reads;
    bool failReads = false;
    int busyPolls = 0;
    int busyLeft = 0;
    std::uint32_t error = 0;
    std::uint32_t priority = 0;
};

// Steps a job on this thread; false when it did not end within a bound.
bool runJob(zqJob* job)
{
    // The semaphore is held while the job is stepped and given back afterwards, whether or not the
    // job ended.
    zqWaitForever(&job->doneSemaphore);
    bool ended = false;
    // The bound turns a job that never finishes into a failed expectation instead of a hanging
    // test run.
    for (int i = 0; i < 100000; ++i) {
        if (job->step() == zqJobFinished) {
            ended = true;
            break;
        }
    }
    zqSemaphoreRelease(&job->doneSemaphore);
    return ended;
}

// The error starts at 99, which is neither success nor failure, so a job that never writes its
// error word fails a check for 0 as well as one for 1.
struct JobResult {
    Bytes out;
    std::uint32_t delivered = 0;
    std::uint32_t error = 99;
    bool ended = false;
};

// Runs one job over the file's whole stream. The job gets pointers into r, so it is run and
// released before r is returned. The file stays with the caller.
JobResult readStream(MemoryFile& file, std::uint32_t wanted, std::uint32_t shift,
                     std::uint64_t offset = 0)
{
    JobResult r;
    // The fill makes bytes the job did not write stand out from zeroed memory.
    r.out.assign(wanted, 0xEE);
    auto* job = new zqBlockStreamJob(wanted, r.out.data(), offset, &r.delivered, &file,
                                     static_cast<std::uint32_t>(file.bytes.size()), shift,
                                     &r.error, 3);
    r.ended = runJob(job);
    job->release();
    return r;
}

TEST(zqBlockStreamDecode, StoredStreamOfTheExample)
{
    Bytes data = pattern(200);
    Bytes stream = klvtools::writeBlockStream(data, 100, 2, 0);
    // 8 bytes of stream header, then twice a 4-byte block header and 100 bytes of payload: 8 + 104
    // + 104 = 216. The second header needs no padding, as 112 is already a multiple of 4.
    ASSERT_EQ(stream.size(), 216u);
    // First block header at bytes 8-11 (0: stored), payload from byte 12;
    // the next header at 112-115, its payload from 116.
    EXPECT_EQ(std::memcmp(stream.data() + 8, "\0\0\0\0", 4), 0);
    EXPECT_EQ(stream[12], data[0]);
    EXPECT_EQ(stream[116], data[100]);

    // 150 bytes end in the middle of the second block, so the decoder must stop there without
    // overrunning the destination.
    Bytes out(150, 0);
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 150, stream.data(),
                                  static_cast<std::uint32_t>(stream.size())),
              0u);
    EXPECT_EQ(out, Bytes(data.begin(), data.begin() + 150));
}

TEST(zqBlockStreamDecode, FormatsAlignmentsAndRefusals)
{
    // 333 bytes in blocks of 64 make five full blocks and a last one of 13, so the short final
    // block is covered for each layout.
    Bytes data = pattern(333);
    for (std::uint8_t format : {0, 1}) {
        for (std::uint8_t shift : {0, 2, 3, 5}) {
            Bytes stream = klvtools::writeBlockStream(data, 64, shift, format);
            Bytes out(333, 0);
            EXPECT_EQ(zqBlockStreamDecode(out.data(), 333, stream.data(),
                                          static_cast<std::uint32_t>(stream.size())),
                      0u)
                << int(format) << "/" << int(shift);
            EXPECT_EQ(out, data);
        }
    }

    Bytes stream = klvtools::writeBlockStream(data, 100, 2, 0);
    auto m = static_cast<std::uint32_t>(stream.size());
    Bytes out(400, 0);
    // Asking for nothing succeeds before the stream is looked at, even when it is null.
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 0, nullptr, 0), 0u);
    // Eight bytes hold the stream header but no block, so the ten wanted bytes cannot come.
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 10, stream.data(), 8), 1u);
    EXPECT_EQ(zqBlockStreamDecode(nullptr, 10, stream.data(), m), 1u);
    // The stream ends before the destination is full; what came stays.
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 400, stream.data(), m), 1u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 333), data);

    Bytes badFormat = stream;
    // Byte 5 of the stream holds the format, and only 0 and 1 are accepted. Byte 4, changed below,
    // holds the alignment shift; 200 must be refused before it is used to shift a 32-bit value.
    badFormat[5] = 2;
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 10, badFormat.data(), m), 1u);
    Bytes badShift = stream;
    badShift[4] = 200;
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 10, badShift.data(), m), 1u);

    // Type 1 has no decoder; a stored block with a packed size is refused.
    Bytes typed = klvtools::blockStreamHeader(100, 2, 0);
    klvtools::appendBlock(typed, 2, 0, 1, pattern(20));
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 10, typed.data(),
                                  static_cast<std::uint32_t>(typed.size())),
              1u);
    Bytes oddStored = klvtools::writeBlockStream(pattern(50), 100, 3, 1);
    oddStored[16 - 1] = 5;  // packed size of the stored block
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 50, oddStored.data(),
                                  static_cast<std::uint32_t>(oddStored.size())),
              1u);
}

// Stands in for a real unpacker by copying the packed bytes. It does not advance destination_, so
// it gives the right result only when a block arrives in a single decode call.
class CopyDecoder : public zqBlockDecoder {
public:
    std::uint32_t begin(std::uint32_t limit, std::uint32_t, std::uint8_t* destination) override
    {
        limit_ = limit;
        destination_ = destination;
        return 0;
    }
    std::uint32_t decode(const std::uint8_t* packed, std::uint32_t size,
                         std::uint32_t* produced) override
    {
        std::uint32_t n = size < limit_ ? size : limit_;
        std::memcpy(destination_, packed, n);
        *produced = n;
        return 0;
    }
    std::uint32_t finish() override { return 0; }
    std::uint32_t limit_ = 0;
    std::uint8_t* destination_ = nullptr;
};

// Reports success but produces nothing. A caller that loops until the block is full would spin for
// ever unless it treats zero progress as an error.
class IdleDecoder : public CopyDecoder {
public:
    std::uint32_t decode(const std::uint8_t*, std::uint32_t, std::uint32_t* produced) override
    {
        *produced = 0;
        return 0;
    }
};

TEST(zqBlockStreamDecode, RegisteredDecodersAndDecodersThatMakeNoProgress)
{
    // The registrations are global and outlast this test, so they are cleared at its end. An
    // ASSERT added in between could return early and leave them in place for later tests.
    zqBlockStreamSetDecoder(7, [] { return static_cast<zqBlockDecoder*>(new CopyDecoder()); });
    zqBlockStreamSetDecoder(8, [] { return static_cast<zqBlockDecoder*>(new IdleDecoder()); });
    // The block size is 40, so the second block is a short last one and the total is 40 + 30 = 70.
    Bytes a = pattern(40), b = pattern(30);
    Bytes stream = klvtools::blockStreamHeader(40, 3, 1);
    klvtools::appendBlock(stream, 3, 1, 7, a);
    klvtools::appendBlock(stream, 3, 1, 7, b);
    Bytes out(70, 0);
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 70, stream.data(),
                                  static_cast<std::uint32_t>(stream.size())),
              0u);
    Bytes expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(out, expected);

    Bytes idle = klvtools::blockStreamHeader(40, 3, 1);
    klvtools::appendBlock(idle, 3, 1, 8, a);
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 40, idle.data(),
                                  static_cast<std::uint32_t>(idle.size())),
              1u);
    // Type 9 is never registered, so this covers the lookup that finds no decoder.
    Bytes unknown = klvtools::blockStreamHeader(40, 3, 1);
    klvtools::appendBlock(unknown, 3, 1, 9, a);
    EXPECT_EQ(zqBlockStreamDecode(out.data(), 40, unknown.data(),
                                  static_cast<std::uint32_t>(unknown.size())),
              1u);

    // The stream reader fails the same blocks instead of trying for ever.
    for (const Bytes* s : {&idle, &unknown}) {
        MemoryFile file(*s, 40);
        JobResult r = readStream(file, 40, 3);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.error, 1u);
    }
    MemoryFile good(stream, 70);
    JobResult r = readStream(good, 70, 3);
    EXPECT_EQ(r.error, 0u);
    EXPECT_EQ(r.out, expected);
    zqBlockStreamSetDecoder(7, nullptr);
    zqBlockStreamSetDecoder(8, nullptr);
}

TEST(zqBlockStreamJob, DeliversTheRangeForEveryLayout)
{
    // 350 bytes in blocks of 100 give three full blocks and one of 50.
    Bytes data = pattern(350);
    for (std::uint8_t format : {0, 1}) {
        for (std::uint8_t shift : {0, 1, 2, 3, 4, 5, 6}) {
            Bytes stream = klvtools::writeBlockStream(data, 100, shift, format);
            MemoryFile file(stream, data.size());
            // Two busy polls per read make the job return while a read is pending and pick up
            // again later.
            file.busyPolls = 2;
            JobResult r = readStream(file, 350, shift);
            EXPECT_TRUE(r.ended);
            EXPECT_EQ(r.error, 0u) << int(format) << "/" << int(shift);
            EXPECT_EQ(r.delivered, 350u);
            EXPECT_EQ(r.out, data) << int(format) << "/" << int(shift);
            // Must be an ASSERT, because reads[0] below would be out of bounds on an empty list.
            ASSERT_FALSE(file.reads.empty());
            // The first read covers one alignment unit but at least 16 bytes: shifts 0 to 4 give
            // 16, shift 5 gives 32 and shift 6 gives 64.
            std::uint32_t firstPiece = shift <= 3 ? 16u : 1u << shift;
            EXPECT_EQ(file.reads[0], std::make_pair(std::uint64_t(0), firstPiece));
            EXPECT_EQ(file.priority, 4u);  // the submit key + 1
        }
    }
}

TEST(zqBlockStreamJob, PartialRangeAndCutAtTheSourceSize)
{
    Bytes data = pattern(300);
    Bytes stream = klvtools::writeBlockStream(data, 100, 4, 0);
    MemoryFile file(stream, data.size());
    // The range ends halfway through the second block, yet delivered must count just the 150 bytes
    // asked for.
    JobResult part = readStream(file, 150, 4);
    EXPECT_EQ(part.error, 0u);
    EXPECT_EQ(part.delivered, 150u);
    EXPECT_EQ(part.out, Bytes(data.begin(), data.begin() + 150));

    std::uint32_t error = 0, delivered = 0;
    Bytes out(1000);
    auto* job = new zqBlockStreamJob(1000, out.data(), 0, &delivered, &file,
                                     static_cast<std::uint32_t>(stream.size()), 4, &error, 0);
    // Checked before any step: the constructor already cuts the 1000 wanted bytes to the 300 that
    // size() reports, so the smaller request ends as a success and not as a stream that is too
    // short.
    EXPECT_EQ(job->bytesWanted, 300u);
    EXPECT_TRUE(runJob(job));
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(delivered, 300u);
    job->release();
}

TEST(zqBlockStreamJob, FailuresEndTheJobWithTheErrorWordSet)
{
    Bytes data = pattern(300);
    Bytes stream = klvtools::writeBlockStream(data, 100, 4, 0);

    {  // the stream's alignment is not the reader's
        MemoryFile file(stream, 300);
        JobResult r = readStream(file, 300, 3);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.error, 1u);
    }
    {  // a read that fails is a failure, never a success
        MemoryFile file(stream, 300);
        file.failReads = true;
        JobResult r = readStream(file, 300, 4);
        EXPECT_EQ(r.error, 1u);
        EXPECT_EQ(r.delivered, 0u);
    }
    {  // only whole streams from their start: the refusal stays visible
        MemoryFile file(stream, 300);
        JobResult r = readStream(file, 100, 4, 50);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.error, 1u);
        // The offset is refused before the file is touched.
        EXPECT_TRUE(file.reads.empty());
    }
    {  // the entry says more than the stream holds
        // Three blocks of 100 are expected, but 150 bytes cannot hold even two, so the job runs
        // out of stream while size() still promises 300.
        Bytes shorter(stream.begin(), stream.begin() + 150);
        MemoryFile file(shorter, 300);
        JobResult r = readStream(file, 300, 4);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.error, 1u);
    }
    {  // a type-1 block
        Bytes typed = klvtools::blockStreamHeader(100, 4, 0);
        klvtools::appendBlock(typed, 4, 0, 1, pattern(60));
        MemoryFile file(typed, 100);
        JobResult r = readStream(file, 100, 4);
        EXPECT_EQ(r.error, 1u);
    }
    {  // hostile headers: block size 0, packed size beyond the stream
        Bytes zero = stream;
        // The block size is in the first four bytes. With 0, no block would bring the job any
        // further.
        std::memset(zero.data(), 0, 4);
        MemoryFile file(zero, 300);
        EXPECT_EQ(readStream(file, 300, 4).error, 1u);
        Bytes huge = klvtools::blockStreamHeader(100, 4, 1);
        klvtools::appendBlock(huge, 4, 1, 9, pattern(10));
        huge[16 - 4] = 0x7F;
        MemoryFile hostile(huge, 100);
        EXPECT_EQ(readStream(hostile, 100, 4).error, 1u);
    }
    {  // a 16 MB alignment over a few bytes: refused before anything is read
        Bytes tiny = klvtools::blockStreamHeader(100, 24, 0);
        MemoryFile file(tiny, 100);
        JobResult r = readStream(file, 100, 24);
        EXPECT_EQ(r.error, 1u);
        // The first read is as large as the alignment, here 1 << 24 bytes, so the check has to
        // come before that read and its buffer.
        EXPECT_TRUE(file.reads.empty());
    }
}

TEST(zqBlockStreamJob, ADetachedJobNoLongerWritesToItsOwner)
{
    Bytes data = pattern(300);
    Bytes stream = klvtools::writeBlockStream(data, 100, 4, 0);
    auto* file = new MemoryFile(stream, 300);  // taken over by the job
    // Far more polls than the test makes, so the first read is still pending when detach is
    // called.
    file->busyPolls = 1000;
    Bytes out(300, 0xEE);
    std::uint32_t error = 9, delivered = 5;
    auto* job = new zqBlockStreamJob(300, out.data(), 0, &delivered, file,
                                     static_cast<std::uint32_t>(stream.size()), 4, &error, 0);
    zqWaitForever(&job->doneSemaphore);
    EXPECT_EQ(job->step(), zqJobBusyHolding);  // the first read is on its way
    EXPECT_EQ(job->step(), zqJobBusyHolding);
    // From here on the file belongs to the job and must not be used by the test again.
    job->detach(file);
    // New values written after detach: if the job still stored its result or count, 77 or 78 would
    // be overwritten.
    error = 77;
    delivered = 78;
    bool ended = false;
    // Ten steps are far fewer than the 1000 busy polls, so the job can finish in time only if the
    // pending read is cancelled and not waited out. The loop stops at the first finished step, so
    // a finished job is not stepped again.
    for (int i = 0; i < 10 && !ended; ++i)
        ended = job->step() == zqJobFinished;
    zqSemaphoreRelease(&job->doneSemaphore);
    EXPECT_TRUE(ended);
    EXPECT_EQ(error, 77u);
    EXPECT_EQ(delivered, 78u);
    EXPECT_EQ(out, Bytes(300, 0xEE));
    job->release();
}

TEST(zqBlockStreamJob, RunsOnAJobQueue)
{
    Bytes data = pattern(1000);
    // 1000 bytes in blocks of 128 make seven full blocks and one of 104.
    Bytes stream = klvtools::writeBlockStream(data, 128, 5, 1);
    MemoryFile file(stream, data.size());
    file.busyPolls = 3;
    zqJobQueue* queue = zqJobQueue::create();
    Bytes out(1000);
    std::uint32_t error = 9, delivered = 0;
    auto* job = new zqBlockStreamJob(1000, out.data(), 0, &delivered, &file,
                                     static_cast<std::uint32_t>(stream.size()), 5, &error, 0);
    queue->submitTracked(job);
    // The queue does the stepping here, so out and error may be read only after this wait
    // succeeds. The time limit keeps a stuck job from blocking the run.
    EXPECT_EQ(zqWaitRearmTimed(&job->doneSemaphore, 5000), zqWaitSatisfied);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(out, data);
    // The submitter still holds its own reference after the queue is done with the job, and gives
    // it up here.
    job->release();
    queue->release();
}

}  // namespace
