/*
 * Checks the unpacking of compressed blocks, the chunked deflate and inflate loops, and the
 * records and descriptors that run the same work on a queue. Data made by pattern() is packed,
 * unpacked again and compared with the original, while damaged blocks must give null, false or an
 * error code. Buffers stay the property of the caller, so a record with a job has to be released
 * before its buffers are deleted. Unpacked blocks are allocated for the caller, who returns them
 * with sysAlignedFree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/system/file/sysCompress.h"
#include "prg/system/file/sysFileName.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvCompressedBlockWriter.h"

namespace {

// Fills n bytes from a multiply-and-add sequence that wraps at 32 bits, so the same length and
// seed give the same data on every run. Keeping four bits of the top byte limits the values to 0
// to 15, which leaves deflate something to save.
std::vector<std::uint8_t> pattern(std::size_t n, std::uint32_t seed = 1)
{
    std::vector<std::uint8_t> v(n);
    std::uint32_t x = seed;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        // Runs of repeated bytes so that deflate has something to do.
        b = static_cast<std::uint8_t>((x >> 24) & 0x0F);
    }
    return v;
}

// Copies the unpacked bytes into a vector and frees the block. Success is reported through ok
// because an empty vector is ambiguous: a valid block of no bytes and a refused block both produce
// one.
std::vector<std::uint8_t> unpackAll(const std::vector<std::uint8_t>& block, bool* ok)
{
    std::uint32_t size = 0;
    void* out = sysCompressUnpack(block.data(), block.size(), &size);
    *ok = out != nullptr;
    std::vector<std::uint8_t> v;
    if (out) {
        auto* p = static_cast<std::uint8_t*>(out);
        v.assign(p, p + size);
        sysAlignedFree(out);
    }
    return v;
}

}  // namespace

TEST(sysCompress, StoredAndDeflateBlocksUnpackToTheirData)
{
    std::vector<std::uint8_t> data = pattern(100);
    bool ok = false;
    EXPECT_EQ(unpackAll(klvtools::compressedBlockStored(data), &ok), data);
    EXPECT_TRUE(ok);
    std::vector<std::uint8_t> big = pattern(70000, 7);
    EXPECT_EQ(unpackAll(klvtools::compressedBlockDeflate(big), &ok), big);
    EXPECT_TRUE(ok);
    // An empty stored block is a valid block of no bytes.
    unpackAll(klvtools::compressedBlockStored({}), &ok);
    EXPECT_TRUE(ok);

    // The method-1 helper refuses stored blocks and unpacks deflated ones.
    auto stored = klvtools::compressedBlockStored(data);
    EXPECT_EQ(sysCompressUnpackBlock(stored.data(), stored.size()), nullptr);
    EXPECT_EQ(sysCompressUnpackBlock(nullptr, 100), nullptr);
    auto packed = klvtools::compressedBlockDeflate(data);
    void* out = sysCompressUnpackBlock(packed.data(), packed.size());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::memcmp(out, data.data(), data.size()), 0);
    sysAlignedFree(out);
}

TEST(sysCompress, HostileBlocksAreRefused)
{
    std::vector<std::uint8_t> data = pattern(5000, 3);
    std::vector<std::uint8_t> stream = klvtools::zlibStream(data);
    auto n = static_cast<std::uint32_t>(stream.size());
    std::vector<std::uint8_t> corrupt = stream;
    // Starting at 2 leaves the two-byte zlib header intact, so the damage sits in the data behind
    // it and is not caught by the header check alone.
    for (std::size_t i = 2; i < corrupt.size(); i += 3)
        corrupt[i] ^= 0x5A;
    std::vector<std::uint8_t> truncated(stream.begin(), stream.begin() + n / 2);

    // The raw writer takes method, packed size, unpacked size and payload, so a header can claim
    // what the payload does not hold. The size near 4 GB is chosen for its overflow: 0xFFFFFFF0
    // plus the 16 header bytes wraps to 0 in 32 bits, and a bounds check done that way would let
    // the block through.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> block;
    } cases[] = {
        {"shorter than a header", std::vector<std::uint8_t>(15, 0)},
        {"stored size past the end", klvtools::compressedBlockRaw(0, 200, 200, pattern(100))},
        {"packed size past the end", klvtools::compressedBlockRaw(1, n + 1, 5000, stream)},
        {"packed size near 4 GB", klvtools::compressedBlockRaw(1, 0xFFFFFFF0u, 5000, stream)},
        {"unknown method", klvtools::compressedBlockRaw(2, n, 5000, stream)},
        {"unpacked size too small", klvtools::compressedBlockRaw(1, n, 4999, stream)},
        {"unpacked size too large", klvtools::compressedBlockRaw(1, n, 5001, stream)},
        {"impossible unpacked size", klvtools::compressedBlockRaw(1, n, 0xFFFFFFFFu, stream)},
        {"corrupt stream", klvtools::compressedBlockRaw(1, n, 5000, corrupt)},
        {"truncated stream", klvtools::compressedBlockRaw(1, n / 2, 5000, truncated)},
        {"empty stream", klvtools::compressedBlockRaw(1, 0, 0, {})},
    };
    for (const Case& c : cases) {
        // Starts as true so that the check passes only if unpackAll() really clears it.
        bool ok = true;
        unpackAll(c.block, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(sysCompressUnpackBlock(c.block.data(), c.block.size()), nullptr) << c.what;
        sysCompress descriptor;
        EXPECT_FALSE(descriptor.unpack(c.block.data(), c.block.size())) << c.what;
        // After a refusal the descriptor holds no block, so there is nothing for the caller to
        // free.
        EXPECT_EQ(descriptor.destination, nullptr) << c.what;
    }
}

TEST(sysCompress, DescriptorTakesItsFieldsFromTheHeader)
{
    std::vector<std::uint8_t> data = pattern(3000, 5);
    auto block = klvtools::compressedBlockDeflate(data);
    sysCompress d;
    ASSERT_TRUE(d.unpack(block.data(), block.size()));
    EXPECT_EQ(d.method, 1);
    EXPECT_EQ(d.destinationSize, 3000u);
    EXPECT_EQ(d.sourceSize, block.size() - 16);
    // source points into the caller's block behind the 16-byte header and is no copy, so the block
    // has to outlive any use of it. sourceSize leaves the header out for the same reason.
    EXPECT_EQ(d.source, block.data() + 16);
    EXPECT_EQ(std::memcmp(d.destination, data.data(), data.size()), 0);
    sysAlignedFree(d.destination);

    auto stored = klvtools::compressedBlockStored(data);
    sysCompress s;
    ASSERT_TRUE(s.unpack(stored.data(), stored.size()));
    EXPECT_EQ(s.method, 0);
    EXPECT_EQ(s.destinationSize, 3000u);
    EXPECT_EQ(std::memcmp(s.destination, data.data(), data.size()), 0);
    sysAlignedFree(s.destination);
}

namespace {
// The argument must point to an int. It is a plain counter, so the tests read it only once the
// call has returned or the job is reported done.
void countCall(void* argument) { ++*static_cast<int*>(argument); }
}  // namespace

TEST(sysCompress, ChunkedLoopsRoundTripAndReportProgress)
{
    std::vector<std::uint8_t> data = pattern(40000, 11);
    // Limits for the input and output taken per step. The pairs cover zero on either side, uneven
    // sizes that do not divide the data, and single bytes as the smallest possible step.
    struct Chunks {
        std::uint64_t in, out;
    } chunks[] = {{0, 0}, {7, 0}, {0, 13}, {100, 333}, {1, 1}};
    for (const Chunks& c : chunks) {
        std::vector<std::uint8_t> packed(sysCompressBound(data.size()));
        // Goes in as the room available and comes back as the bytes produced, which is why packed
        // is cut to it before inflating. Without the cut, unused bytes would follow the stream.
        std::uint64_t size = packed.size();
        int calls = 0;
        ASSERT_EQ(sysCompressDeflateChunked(data.data(), data.size(), packed.data(), &size, c.in,
                                            c.out, &countCall, &calls),
                  0u)
            << c.in << "/" << c.out;
        packed.resize(size);
        std::vector<std::uint8_t> back(data.size());
        std::uint64_t got = back.size();
        int inflateCalls = 0;
        ASSERT_EQ(sysCompressInflateChunked(packed.data(), packed.size(), back.data(), &got, c.in,
                                            c.out, &countCall, &inflateCalls),
                  0u)
            << c.in << "/" << c.out;
        EXPECT_EQ(got, data.size());
        EXPECT_EQ(back, data);
        // Feeding one byte at a time must call back again and again; a single call at the end
        // would not pass.
        if (c.in == 1) {
            EXPECT_GT(inflateCalls, 100);
        }
    }

    // Too little room, or a damaged stream, is an error, never an overrun.
    std::vector<std::uint8_t> packed = klvtools::zlibStream(data);
    // Room is given as 39999 bytes, one too few for the data, while the buffer really has 40063.
    // The extra 64 bytes hold 0xEE, and the loop below finds any write past the stated room.
    std::vector<std::uint8_t> small(data.size() - 1 + 64, 0xEE);
    std::uint64_t room = data.size() - 1;
    int calls = 0;
    EXPECT_EQ(sysCompressInflateChunked(packed.data(), packed.size(), small.data(), &room, 64, 64,
                                        &countCall, &calls),
              1u);
    for (std::size_t i = data.size() - 1; i < small.size(); ++i)
        ASSERT_EQ(small[i], 0xEE);
    // Set again because the call before may have changed it. This run repeats the shortage without
    // a callback, so null has to be accepted there.
    room = data.size() - 1;
    EXPECT_EQ(sysCompressInflateChunked(packed.data(), packed.size(), small.data(), &room, 0, 0,
                                        nullptr, nullptr),
              1u);
    packed[packed.size() / 2] ^= 0xFF;
    // The buffer has full size here, so the error can come only from the flipped byte and not from
    // a lack of room.
    std::vector<std::uint8_t> back(data.size());
    room = back.size();
    EXPECT_EQ(sysCompressInflateChunked(packed.data(), packed.size(), back.data(), &room, 0, 0,
                                        &countCall, &calls),
              1u);
}

TEST(sysCompress, JobsRunOnTheQueueAndMayBeReleasedEarly)
{
    std::vector<std::uint8_t> data = pattern(60000, 13);
    std::vector<std::uint8_t> packed(sysCompressBound(data.size()));
    sysCompressRecord record;
    record.source = data.data();
    record.sourceSize = data.size();
    record.destination = packed.data();
    record.capacity = packed.size();
    int progressCalls = 0;
    ASSERT_TRUE(sysCompressLater(&record, 4096, 1024, &countCall, &progressCalls));
    EXPECT_FALSE(sysCompressLater(&record));  // one job per record
    EXPECT_EQ(sysCompressManagerGet()->count(), 1u);
    bool failed = true;
    ASSERT_TRUE(klvtest::eventually([&] { return sysCompressIsDone(&record, &failed); }));
    EXPECT_FALSE(failed);
    ASSERT_GT(record.resultSize, 0u);
    // The job may still be counting until it is done, so this is checked after the wait.
    EXPECT_GT(progressCalls, 0);
    packed.resize(record.resultSize);
    sysCompressRelease(&record);
    EXPECT_EQ(record.job, nullptr);
    EXPECT_EQ(sysCompressManagerGet()->count(), 0u);

    // This record lives on the heap because sysCompressReleaseAndFree() also deletes the record
    // itself. A record on the stack, like the one above, goes to sysCompressRelease() instead.
    auto* back = new sysCompressRecord();
    std::vector<std::uint8_t> out(data.size());
    back->source = packed.data();
    back->sourceSize = packed.size();
    back->destination = out.data();
    back->capacity = out.size();
    ASSERT_TRUE(sysDecompressLater(back));
    ASSERT_TRUE(klvtest::eventually([&] { return sysCompressIsDone(back); }));
    EXPECT_EQ(back->resultSize, data.size());
    EXPECT_EQ(out, data);
    sysCompressReleaseAndFree(back);
    sysCompressReleaseAndFree(nullptr);

    // Records released at once: their jobs never touch the buffers after
    // the release returns.
    for (int i = 0; i < 20; ++i) {
        auto* r = new sysCompressRecord();
        auto* src = new std::vector<std::uint8_t>(data);
        auto* dst = new std::vector<std::uint8_t>(sysCompressBound(data.size()));
        r->source = src->data();
        r->sourceSize = src->size();
        r->destination = dst->data();
        r->capacity = dst->size();
        ASSERT_TRUE(sysCompressLater(r));
        sysCompressReleaseAndFree(r);
        delete src;
        delete dst;
    }

    // A failing job reports failure and a result size of 0.
    sysCompressRecord bad;
    // A zlib stream has 8 in the low four bits of its first byte. 0x42 has 2 there, so this cannot
    // pass for one.
    std::vector<std::uint8_t> junk(100, 0x42);
    bad.source = junk.data();
    bad.sourceSize = junk.size();
    bad.destination = out.data();
    bad.capacity = out.size();
    ASSERT_TRUE(sysDecompressLater(&bad));
    ASSERT_TRUE(klvtest::eventually([&] { return sysCompressIsDone(&bad, &failed); }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(bad.resultSize, 0u);
    sysCompressRelease(&bad);

    // Compress now.
    sysCompressRecord now;
    std::vector<std::uint8_t> dest(sysCompressBound(data.size()));
    now.source = data.data();
    now.sourceSize = data.size();
    now.destination = dest.data();
    now.capacity = dest.size();
    // Returns the number of bytes produced, with 0 for failure, and needs neither a wait nor a
    // release.
    std::uint64_t produced = sysCompressNow(&now);
    ASSERT_GT(produced, 0u);
    std::uint64_t got = 0;
    ASSERT_TRUE(sysCompressUncompress(dest.data(), produced, out.data(), out.size(), &got));
    EXPECT_EQ(got, data.size());
    // No zlib stream fits into 4 bytes: its header and checksum alone take 6.
    now.capacity = 4;
    EXPECT_EQ(sysCompressNow(&now), 0u);

    // An asynchronous descriptor unpack.
    auto block = klvtools::compressedBlockDeflate(data);
    {
        sysCompress d;
        // The block is declared outside this scope so that it outlives the descriptor and the job
        // reading from it. The destination may be freed before the descriptor is destroyed because
        // the job is already done.
        ASSERT_TRUE(d.unpackLater(block.data(), block.size()));
        bool ok = false;
        ASSERT_TRUE(klvtest::eventually([&] { return d.isDone(&ok); }));
        EXPECT_TRUE(ok);
        EXPECT_EQ(std::memcmp(d.destination, data.data(), data.size()), 0);
        sysAlignedFree(d.destination);
    }  // the destructor releases its record
    EXPECT_EQ(sysCompressManagerGet()->count(), 0u);

    // Comes last, once the count is back to 0 and no job is left that would need the manager.
    sysCompressManagerShutdown();
    EXPECT_EQ(sysCompressManagerPeek(), nullptr);
}
