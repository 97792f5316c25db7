/*
 * Packs and unpacks data with zlib, either at once or as jobs on a queue, and handles the small
 * header in front of a stored or deflated block. One-call routines take whole buffers; chunkedLoop
 * takes over when a progress callback is given. For deferred work submit turns a caller's record
 * into a job, the queue runs execute, and sysCompressIsDone copies the result size back to the
 * record. Source and destination stay the caller's and must remain valid until sysCompressIsDone
 * reports completion or sysCompressRelease returns. sysCompress wraps the same steps for a block
 * with a header.
 */
#include "prg/system/file/sysCompress.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "prg/system/file/sysFileName.h"
#include "zq/zqMemory.h"

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters; the hex
// bytes 10 27 00 00 give 10000.
std::uint32_t readLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void writeLe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// zlib counts in 32-bit units; larger amounts are fed in pieces.
constexpr std::uint64_t kZlibMaxChunk = UINT_MAX;

std::uint64_t nextChunk(std::uint64_t chunk, std::uint64_t remaining)
{
    // A chunk of 0 means all that remains. With a chunk of 4096 and 10000 bytes the pieces are
    // 4096, 4096 and 1808; 0 comes back only when nothing is left.
    std::uint64_t n = (chunk == 0 || chunk > remaining) ? remaining : chunk;
    return std::min(n, kZlibMaxChunk);
}

void initStream(z_stream& stream)
{
    std::memset(&stream, 0, sizeof stream);
    stream.zalloc = &zq::zlibAlloc;
    stream.zfree = &zq::zlibFree;
    stream.opaque = nullptr;
}

// The shared loop of inflate and deflate. `isInflate` picks the zlib calls.
std::uint32_t chunkedLoop(bool isInflate, const void* source, std::uint64_t sourceSize,
                          void* destination, std::uint64_t* size, std::uint64_t inputChunk,
                          std::uint64_t outputChunk, sysCompressProgress progress, void* argument)
{
    // A null buffer is accepted only with a size of 0. On entry *size is the room in the
    // destination; it is overwritten only on success, so a failed call leaves it as it was.
    if (!size || (!source && sourceSize) || (!destination && *size))
        return 1;
    const std::uint64_t capacity = *size;
    z_stream stream;
    initStream(stream);
    int rc = isInflate ? inflateInit(&stream) : deflateInit(&stream, 6);
    if (rc != Z_OK)
        return 1;
    auto* in = static_cast<const std::uint8_t*>(source);
    auto* out = static_cast<std::uint8_t*>(destination);
    std::uint64_t inGiven = 0;
    std::uint64_t outGiven = 0;
    auto end = [&] { return isInflate ? inflateEnd(&stream) : deflateEnd(&stream); };
    // Refills a side only once zlib has emptied it, and reports false when a side needs more and
    // has none. Both sides are still handled in that case, so when the input runs out the
    // finishing loop may already have fresh room.
    auto feed = [&](bool& fed) {
        fed = true;
        if (stream.avail_in == 0) {
            std::uint64_t n = nextChunk(inputChunk, sourceSize - inGiven);
            if (n == 0)
                fed = false;
            stream.next_in = const_cast<Bytef*>(in + inGiven);
            stream.avail_in = static_cast<uInt>(n);
            inGiven += n;
        }
        if (stream.avail_out == 0) {
            std::uint64_t n = nextChunk(outputChunk, capacity - outGiven);
            if (n == 0)
                fed = false;
            stream.next_out = out + outGiven;
            stream.avail_out = static_cast<uInt>(n);
            outGiven += n;
        }
        return fed;
    };

    bool ended = false;
    for (;;) {
        bool fed = false;
        if (!feed(fed))
            break;
        // Z_NO_FLUSH lets deflate gather input, so it never reports the end here and leaves that
        // to the finishing loop. A complete inflate stream can end right here.
        rc = isInflate ? inflate(&stream, Z_NO_FLUSH) : deflate(&stream, Z_NO_FLUSH);
        if (rc < 0) {
            end();
            return 1;
        }
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        // Called after each pass that neither fails nor ends the stream, and not in the finishing
        // loop. Deflating 10000 bytes in pieces of 4096 with ample room calls it three times.
        if (progress)
            progress(argument);
    }
    // Finish: keep giving room (and any input left) while the stream makes
    // progress.
    while (!ended) {
        // Unlike in feed, an empty side is no reason to stop here: the input is normally used up,
        // and zlib may still hold output to write.
        if (stream.avail_in == 0) {
            std::uint64_t n = nextChunk(inputChunk, sourceSize - inGiven);
            stream.next_in = const_cast<Bytef*>(in + inGiven);
            stream.avail_in = static_cast<uInt>(n);
            inGiven += n;
        }
        if (stream.avail_out == 0) {
            std::uint64_t n = nextChunk(outputChunk, capacity - outGiven);
            stream.next_out = out + outGiven;
            stream.avail_out = static_cast<uInt>(n);
            outGiven += n;
        }
        uLong inBefore = stream.total_in;
        uLong outBefore = stream.total_out;
        rc = isInflate ? inflate(&stream, Z_FINISH) : deflate(&stream, Z_FINISH);
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        // Z_BUF_ERROR only says that this call could not finish, so it is not a failure by itself.
        // The totals decide: if neither moves in a whole pass, another pass would not help.
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
        if (stream.total_in == inBefore && stream.total_out == outBefore)
            break;  // stuck: the data or the room has run out
    }
    std::uint64_t produced = stream.total_out;
    // end() stands first so that it runs, and frees zlib's state, even when the stream did not
    // finish.
    if (end() != Z_OK || !ended)
        return 1;
    *size = produced;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- block header

bool sysCompressReadHeader(const void* block, std::size_t available, sysCompressHeader* out)
{
    if (!block || available < sysCompressHeaderSize)
        return false;
    // The method is in byte 2, the packed size in bytes 8 to 11 and the unpacked size in bytes 12
    // to 15, both little-endian. The length test above also keeps the subtraction below from
    // wrapping.
    auto* p = static_cast<const std::uint8_t*>(block);
    sysCompressHeader h;
    h.method = p[2];
    h.packedSize = readLe32(p + 8);
    h.unpackedSize = readLe32(p + 12);
    if (h.method >= sysCompressMethodCount)
        return false;
    if (h.packedSize > available - sysCompressHeaderSize)
        return false;
    // Limits what a damaged size field can make sysCompressUnpack allocate. The product is formed
    // in 64 bits because two 32-bit factors could overflow; stored blocks skip the test, as their
    // output size is the packed size.
    if (h.method == sysCompressMethodDeflate &&
        h.unpackedSize > static_cast<std::uint64_t>(h.packedSize) * sysCompressMaxRatio)
        return false;
    if (out)
        *out = h;
    return true;
}

std::uint32_t sysCompressOutputSize(const sysCompressHeader& header)
{
    return header.method == sysCompressMethodStored ? header.packedSize : header.unpackedSize;
}

void sysCompressWriteHeader(void* block, std::uint8_t method, std::uint32_t packedSize,
                            std::uint32_t unpackedSize)
{
    auto* p = static_cast<std::uint8_t*>(block);
    std::memset(p, 0, sysCompressHeaderSize);
    p[2] = method;
    writeLe32(p + 8, packedSize);
    writeLe32(p + 12, unpackedSize);
}

// ---------------------------------------------------------------- one-call paths

bool sysCompressUncompress(const void* source, std::uint64_t sourceSize, void* destination,
                           std::uint64_t capacity, std::uint64_t* produced)
{
    if (produced)
        *produced = 0;
    if ((!source && sourceSize) || (!destination && capacity))
        return false;
    // zlib's one call wants a non-null buffer even for no room.
    Bytef spare = 0;
    // On entry length is the room, on success the bytes written. Too little room or a stream cut
    // short fails; bytes following the end of the stream do not, as the consumed count in inLength
    // is not compared.
    uLongf length = static_cast<uLongf>(capacity);
    uLong inLength = static_cast<uLong>(sourceSize);
    int rc = uncompress2(destination ? static_cast<Bytef*>(destination) : &spare, &length,
                         static_cast<const Bytef*>(source), &inLength);
    if (rc != Z_OK)
        return false;
    if (produced)
        *produced = length;
    return true;
}

bool sysCompressCompress(const void* source, std::uint64_t sourceSize, void* destination,
                         std::uint64_t capacity, std::uint64_t* produced)
{
    if (produced)
        *produced = 0;
    // A destination is needed even for empty input, since a zlib stream always has at least its
    // header and trailer.
    if ((!source && sourceSize) || !destination)
        return false;
    uLongf length = static_cast<uLongf>(capacity);
    int rc = compress2(static_cast<Bytef*>(destination), &length,
                       static_cast<const Bytef*>(source), static_cast<uLong>(sourceSize), 6);
    if (rc != Z_OK)
        return false;
    if (produced)
        *produced = length;
    return true;
}

std::uint64_t sysCompressBound(std::uint64_t sourceSize)
{
    return compressBound(static_cast<uLong>(sourceSize));
}

namespace {

// Without a progress callback the whole block goes through in one call;
// with one, chunk by chunk.
std::uint32_t chunkedOrWhole(bool inflate, const void* source, std::uint64_t sourceSize,
                             void* destination, std::uint64_t* size, std::uint64_t inputChunk,
                             std::uint64_t outputChunk, sysCompressProgress progress, void* argument)
{
    if (!progress) {
        if (!size)
            return 1;
        std::uint64_t produced = 0;
        bool ok = inflate ? sysCompressUncompress(source, sourceSize, destination, *size, &produced)
                          : sysCompressCompress(source, sourceSize, destination, *size, &produced);
        if (!ok)
            return 1;
        *size = produced;
        return 0;
    }
    return chunkedLoop(inflate, source, sourceSize, destination, size, inputChunk, outputChunk,
                       progress, argument);
}

}  // namespace

std::uint32_t sysCompressInflateChunked(const void* source, std::uint64_t sourceSize,
                                        void* destination, std::uint64_t* size,
                                        std::uint64_t inputChunk, std::uint64_t outputChunk,
                                        sysCompressProgress progress, void* argument)
{
    return chunkedOrWhole(true, source, sourceSize, destination, size, inputChunk, outputChunk,
                          progress, argument);
}

std::uint32_t sysCompressDeflateChunked(const void* source, std::uint64_t sourceSize,
                                        void* destination, std::uint64_t* size,
                                        std::uint64_t inputChunk, std::uint64_t outputChunk,
                                        sysCompressProgress progress, void* argument)
{
    return chunkedOrWhole(false, source, sourceSize, destination, size, inputChunk, outputChunk,
                          progress, argument);
}

// ---------------------------------------------------------------- whole blocks

namespace {

// The method table: copy and inflate. Both must yield exactly `size` bytes.
bool methodCopy(const std::uint8_t* source, std::uint32_t sourceSize, std::uint8_t* destination,
                std::uint32_t size)
{
    if (sourceSize < size)
        return false;
    if (size)
        std::memcpy(destination, source, size);
    return true;
}

bool methodInflate(const std::uint8_t* source, std::uint32_t sourceSize,
                   std::uint8_t* destination, std::uint32_t size)
{
    std::uint64_t produced = 0;
    // A stream that ends early is a failure too: 9999 bytes where the header promised 10000 are
    // refused.
    return sysCompressUncompress(source, sourceSize, destination, size, &produced) &&
           produced == size;
}

using MethodFn = bool (*)(const std::uint8_t*, std::uint32_t, std::uint8_t*, std::uint32_t);
// Indexed by the method number from the header, so the order must match the method constants;
// callers check the range first.
constexpr MethodFn kMethods[sysCompressMethodCount] = {&methodCopy, &methodInflate};

}  // namespace

void* sysCompressUnpack(const void* block, std::size_t available, std::uint32_t* size)
{
    if (size)
        *size = 0;
    sysCompressHeader h;
    if (!sysCompressReadHeader(block, available, &h))
        return nullptr;
    std::uint32_t outSize = sysCompressOutputSize(h);
    auto* out = static_cast<std::uint8_t*>(sysAlignedAlloc(outSize));
    if (!out)
        return nullptr;
    auto* data = static_cast<const std::uint8_t*>(block) + sysCompressHeaderSize;
    if (!kMethods[h.method](data, h.packedSize, out, outSize)) {
        sysAlignedFree(out);
        return nullptr;
    }
    if (size)
        *size = outSize;
    return out;
}

void* sysCompressUnpackBlock(const void* block, std::size_t available)
{
    sysCompressHeader h;
    if (!sysCompressReadHeader(block, available, &h) || h.method != sysCompressMethodDeflate)
        return nullptr;
    return sysCompressUnpack(block, available, nullptr);
}

// ---------------------------------------------------------------- jobs

std::uint32_t sysCompressJob::execute()
{
    std::uint8_t expected = kWaiting;
    // The exchange from waiting to running competes with the one to dropped in sysCompressRelease,
    // and only one of them wins. A dropped job therefore skips the work and never touches buffers
    // the caller may have freed already.
    if (phase.compare_exchange_strong(expected, kRunning)) {
        std::uint64_t size = capacity;
        resultCode = compress ? sysCompressDeflateChunked(source, sourceSize, destination, &size,
                                                          inputChunk, outputChunk, progress,
                                                          argument)
                              : sysCompressInflateChunked(source, sourceSize, destination, &size,
                                                          inputChunk, outputChunk, progress,
                                                          argument);
        producedSize = resultCode == 0 ? size : 0;
        phase.store(kDone);
    }
    // Cleared after resultCode, producedSize and phase are set, so sysCompressIsDone sees final
    // values once it reads 0. A dropped job clears it as well.
    busy.store(0);
    result.store(resultCode);
    pending.store(0);
    return resultCode;
}

namespace {

bool submit(sysCompressRecord* record, bool compress, std::uint64_t inputChunk,
            std::uint64_t outputChunk, sysCompressProgress progress, void* argument)
{
    // One job per record: a record must be released before it can be submitted again.
    if (!record || record->job)
        return false;
    auto* job = new sysCompressJob();
    job->compress = compress;
    job->source = record->source;
    job->destination = record->destination;
    job->sourceSize = record->sourceSize;
    job->capacity = record->capacity;
    job->inputChunk = inputChunk;
    job->outputChunk = outputChunk;
    job->progress = progress;
    job->argument = argument;
    record->resultSize = record->capacity;
    sysCompressManager* manager = sysCompressManagerGet();
    record->job = job;
    manager->add(record);
    if (!manager->queue || manager->queue->enqueue(job) != 0) {
        // The steps above are undone, so the record can be submitted again and the caller keeps
        // sole use of the buffers.
        manager->remove(record);
        record->job = nullptr;
        job->release();
        return false;
    }
    return true;
}

}  // namespace

std::uint64_t sysCompressNow(sysCompressRecord* record)
{
    if (!record)
        return 0;
    std::uint64_t produced = 0;
    if (!sysCompressCompress(record->source, record->sourceSize, record->destination,
                             record->capacity, &produced))
        return 0;
    return produced;
}

bool sysCompressLater(sysCompressRecord* record, std::uint64_t inputChunk,
                      std::uint64_t outputChunk, sysCompressProgress progress, void* argument)
{
    return submit(record, true, inputChunk, outputChunk, progress, argument);
}

bool sysDecompressLater(sysCompressRecord* record, std::uint64_t inputChunk,
                        std::uint64_t outputChunk, sysCompressProgress progress, void* argument)
{
    return submit(record, false, inputChunk, outputChunk, progress, argument);
}

bool sysCompressIsDone(sysCompressRecord* record, bool* failed)
{
    if (failed)
        *failed = false;
    if (!record || !record->job)
        return true;
    sysCompressJob* job = record->job;
    if (job->busy.load() != 0)
        return false;
    // A dropped job ends with busy at 0 but never reaches kDone, so it counts as failed with size
    // 0.
    bool ok = job->phase.load() == sysCompressJob::kDone && job->resultCode == 0;
    record->resultSize = ok ? job->producedSize : 0;
    if (failed)
        *failed = !ok;
    return true;
}

void sysCompressRelease(sysCompressRecord* record)
{
    if (!record)
        return;
    if (sysCompressJob* job = record->job) {
        std::uint8_t expected = sysCompressJob::kWaiting;
        // A job still waiting is marked dropped and needs no wait; execute will pass over it. If
        // the exchange fails, the job is running or over.
        if (!job->phase.compare_exchange_strong(expected, sysCompressJob::kDropped)) {
            // Running: its buffers are the caller's, so wait for it to end.
            while (job->phase.load() == sysCompressJob::kRunning)
                zqSleep(1);
        }
        // Reads the job, so it has to precede the detaching; resultSize changes only if busy is
        // already 0.
        sysCompressIsDone(record);
        record->job = nullptr;
        job->release();
    }
    // The manager may be gone already at shutdown; nothing to remove then.
    if (sysCompressManager* manager = sysCompressManagerPeek())
        manager->remove(record);
}

void sysCompressReleaseAndFree(sysCompressRecord* record)
{
    if (!record)
        return;
    sysCompressRelease(record);
    delete record;
}

// ---------------------------------------------------------------- manager

namespace {
sysCompressManager* gManager = nullptr;
}

sysCompressManager* sysCompressManagerPeek() { return gManager; }

sysCompressManager::sysCompressManager()
{
    lock.init();
    queue = zqFifoJobQueue::create();
    queue->setName("zqCompressJobQueue");
    queue->setAffinity(0x10);
    queue->setStackSize(65536);
    queue->setPriority(0);
    queue->start(0);
}

sysCompressManager::~sysCompressManager()
{
    {
        zqLockGuard guard(lock);
        // The records belong to their callers, so the list is dropped without deleting them.
        head = nullptr;
    }
    if (queue) {
        queue->release();
        queue = nullptr;
    }
    lock.destroy();
}

void sysCompressManager::add(sysCompressRecord* record)
{
    zqLockGuard guard(lock);
    // The list runs through the records' own next field, so a record must not be added twice.
    record->next = head;
    head = record;
}

void sysCompressManager::remove(sysCompressRecord* record)
{
    zqLockGuard guard(lock);
    // link points at the pointer leading to a record, so the head needs no special case. A record
    // that is not listed changes nothing, which sysCompressRelease relies on for one that was
    // never submitted.
    for (sysCompressRecord** link = &head; *link; link = &(*link)->next) {
        if (*link == record) {
            *link = record->next;
            record->next = nullptr;
            return;
        }
    }
}

std::uint32_t sysCompressManager::count()
{
    zqLockGuard guard(lock);
    std::uint32_t n = 0;
    for (sysCompressRecord* r = head; r; r = r->next)
        ++n;
    return n;
}

sysCompressManager* sysCompressManagerGet()
{
    // Created on the main thread during start-up (or first use).
    if (!gManager)
        gManager = new sysCompressManager();
    return gManager;
}

void sysCompressManagerShutdown()
{
    delete gManager;
    gManager = nullptr;
}

// ---------------------------------------------------------------- unpack descriptor

sysCompress::~sysCompress()
{
    // Releasing waits for a running inflate, so the destination is not written to afterwards. That
    // buffer is not freed here and stays with the descriptor's user.
    if (job) {
        sysCompressReleaseAndFree(job);
        job = nullptr;
    }
}

bool sysCompress::setFromBlock(const void* block, std::size_t available)
{
    sysCompressHeader h;
    if (!sysCompressReadHeader(block, available, &h))
        return false;
    // Points into the block itself, so the block must stay in place until the unpacking is over.
    source = static_cast<const std::uint8_t*>(block) + sysCompressHeaderSize;
    sourceSize = h.packedSize;
    destinationSize = sysCompressOutputSize(h);
    method = h.method;
    parameter = 1;
    return true;
}

bool sysCompress::runMethod()
{
    if (method >= sysCompressMethodCount || (!destination && destinationSize) ||
        (!source && sourceSize))
        return false;
    // Gives the method a valid pointer when the output is empty and there is no destination.
    std::uint8_t spare = 0;
    return kMethods[method](source, sourceSize, destination ? destination : &spare,
                            destinationSize);
}

bool sysCompress::unpack(const void* block, std::size_t available)
{
    if (!setFromBlock(block, available))
        return false;
    destination = static_cast<std::uint8_t*>(sysAlignedAlloc(destinationSize));
    if (!destination)
        return false;
    if (!runMethod()) {
        sysAlignedFree(destination);
        // Nulled because isDone takes a non-null destination as success when there is no job.
        destination = nullptr;
        return false;
    }
    return true;
}

bool sysCompress::unpackLater(const void* block, std::size_t available)
{
    if (job || !setFromBlock(block, available))
        return false;
    // A stored block is copied at once; no job arises and isDone reports true on the first call.
    if (method == sysCompressMethodStored)
        return unpack(block, available);
    destination = static_cast<std::uint8_t*>(sysAlignedAlloc(destinationSize));
    if (!destination)
        return false;
    auto* record = new sysCompressRecord();
    record->source = source;
    record->destination = destination;
    record->sourceSize = sourceSize;
    record->capacity = destinationSize;
    if (!sysDecompressLater(record)) {
        delete record;
        sysAlignedFree(destination);
        destination = nullptr;
        return false;
    }
    job = record;
    return true;
}

bool sysCompress::isDone(bool* ok)
{
    // This value stands only when there is no job; while one is running it says nothing yet about
    // success.
    if (ok)
        *ok = destination != nullptr;
    if (!job)
        return true;
    bool failed = false;
    if (!sysCompressIsDone(job, &failed))
        return false;
    // The size has to match exactly: with 9999 bytes for an expected 10000, isDone returns true
    // but sets *ok to false.
    if (ok)
        *ok = !failed && job->resultSize == destinationSize;
    return true;
}
