#pragma once
// Compressed blocks and compression jobs.
//
// A compressed block is a 16-byte little-endian header followed by the data:
//   0  2  not interpreted
//   2  1  method: 0 stored, 1 deflate (one zlib stream)
//   3  5  not interpreted
//   8  4  packed size: bytes of data after the header
//   12 4  unpacked size (method 1); method 0 holds packed-size bytes
// Blocks come from files and are never trusted: every size is checked
// against the bytes actually present before anything is allocated or read.
//
// Beside the synchronous unpacking, compression and decompression jobs run
// on the one worker of the job queue "zqCompressJobQueue".
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "zq/zqJob.h"
#include "zq/zqSync.h"

constexpr std::uint32_t sysCompressHeaderSize = 16;
constexpr std::uint8_t sysCompressMethodStored = 0;
constexpr std::uint8_t sysCompressMethodDeflate = 1;
constexpr std::uint32_t sysCompressMethodCount = 2;
// Deflate never expands data by more than about 1032 to 1; a header that
// claims more lies, and its size is not allocated.
constexpr std::uint64_t sysCompressMaxRatio = 1040;

struct sysCompressHeader {
    std::uint8_t method = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t unpackedSize = 0;  // as stored (meaningful for method 1)
};

// Reads the header of a block of `available` bytes. False when the block is
// shorter than a header, its packed data runs past the bytes present, the
// method is unknown or (method 1) the unpacked size cannot come from the
// packed data.
bool sysCompressReadHeader(const void* block, std::size_t available, sysCompressHeader* out);
// The size of the data once unpacked: the packed size for method 0.
std::uint32_t sysCompressOutputSize(const sysCompressHeader& header);
// Writes a header (for writers and tests): method, packed and unpacked size.
void sysCompressWriteHeader(void* block, std::uint8_t method, std::uint32_t packedSize,
                            std::uint32_t unpackedSize);

// Unpacks a whole block: a new 16-byte aligned buffer (free with
// sysAlignedFree) of the output size in *size, or null when the block is
// refused or the data does not unpack to exactly that size. Either method.
void* sysCompressUnpack(const void* block, std::size_t available, std::uint32_t* size);

// Unpacks a method-1 block into a new buffer of its unpacked size; null for a
// null block, a method other than 1 or any failure.
void* sysCompressUnpackBlock(const void* block, std::size_t available);

// zlib's one-call decompression. True when the stream ends within the
// capacity; *produced gets the bytes written.
bool sysCompressUncompress(const void* source, std::uint64_t sourceSize, void* destination,
                           std::uint64_t capacity, std::uint64_t* produced);
// zlib's one-call compression at level 6. True on success, *produced the
// bytes written.
bool sysCompressCompress(const void* source, std::uint64_t sourceSize, void* destination,
                         std::uint64_t capacity, std::uint64_t* produced);
// The largest output the compression of `sourceSize` bytes can produce.
std::uint64_t sysCompressBound(std::uint64_t sourceSize);

// Progress callback of the chunked loops, called after each step.
using sysCompressProgress = void (*)(void* argument);

// Chunked zlib loops. Chunk sizes of 0 mean all that remains. *size holds
// the destination capacity on entry and the bytes produced on success.
// Answer 0 on success, 1 on error. Without a callback the whole buffer is
// handled in one call.
std::uint32_t sysCompressInflateChunked(const void* source, std::uint64_t sourceSize,
                                        void* destination, std::uint64_t* size,
                                        std::uint64_t inputChunk, std::uint64_t outputChunk,
                                        sysCompressProgress progress, void* argument);
std::uint32_t sysCompressDeflateChunked(const void* source, std::uint64_t sourceSize,
                                        void* destination, std::uint64_t* size,
                                        std::uint64_t inputChunk, std::uint64_t outputChunk,
                                        sysCompressProgress progress, void* argument);

// ---------------------------------------------------------------- jobs

// The work of one compression or decompression on the job queue. The job
// keeps copies of what it needs, so that the record it belongs to may be
// released at any time: a job released before it ran is skipped, and a
// release while it runs waits for it to finish.
class sysCompressJob : public zqFifoJob {
public:
    static constexpr std::uint8_t kWaiting = 0;
    static constexpr std::uint8_t kRunning = 1;
    static constexpr std::uint8_t kDone = 2;
    static constexpr std::uint8_t kDropped = 3;

    std::uint32_t execute() override;

    bool compress = false;
    const void* source = nullptr;
    void* destination = nullptr;
    std::uint64_t sourceSize = 0;
    std::uint64_t capacity = 0;
    std::uint64_t inputChunk = 0;
    std::uint64_t outputChunk = 0;
    sysCompressProgress progress = nullptr;
    void* argument = nullptr;
    // 1 until the job has run (or was dropped).
    std::atomic<std::uint8_t> busy{1};
    std::atomic<std::uint8_t> phase{kWaiting};
    std::uint32_t resultCode = 0;      // 0 success, 1 error
    std::uint64_t producedSize = 0;    // valid once busy is 0
};

// One compression or decompression handed to the job queue.
struct sysCompressRecord {
    const void* source = nullptr;
    void* destination = nullptr;
    std::uint64_t sourceSize = 0;
    std::uint64_t capacity = 0;
    sysCompressJob* job = nullptr;
    // The capacity until the job has run, then the bytes produced (0 after a
    // failure); brought up to date by sysCompressIsDone.
    std::uint64_t resultSize = 0;
    sysCompressRecord* next = nullptr;  // the manager's list
};

// Compresses the record's source into its destination now; the bytes
// produced, or 0.
std::uint64_t sysCompressNow(sysCompressRecord* record);
// Hands the record to the compression manager; false when it has a job
// already or the queue does not take it (the record is then left alone).
bool sysCompressLater(sysCompressRecord* record, std::uint64_t inputChunk = 0,
                      std::uint64_t outputChunk = 0, sysCompressProgress progress = nullptr,
                      void* argument = nullptr);
bool sysDecompressLater(sysCompressRecord* record, std::uint64_t inputChunk = 0,
                        std::uint64_t outputChunk = 0, sysCompressProgress progress = nullptr,
                        void* argument = nullptr);
// True when the record's job has run (or it has none); copies the result
// size into the record. *failed (optional) tells whether the job failed.
bool sysCompressIsDone(sysCompressRecord* record, bool* failed = nullptr);
// Takes the record out of the manager's list and releases its job (a job not
// yet run never runs; one running is waited for).
void sysCompressRelease(sysCompressRecord* record);
// Release, then delete the record (made with new); null is allowed.
void sysCompressReleaseAndFree(sysCompressRecord* record);

// ---------------------------------------------------------------- manager

class sysCompressManager {
public:
    sysCompressManager();
    ~sysCompressManager();

    void add(sysCompressRecord* record);
    void remove(sysCompressRecord* record);
    std::uint32_t count();

    zqCriticalSection lock;
    sysCompressRecord* head = nullptr;
    zqFifoJobQueue* queue = nullptr;
};

// The manager, created on first use (with its queue and worker started).
sysCompressManager* sysCompressManagerGet();
// The manager when it exists, else null (creates nothing).
sysCompressManager* sysCompressManagerPeek();
// Game shutdown: empties the list, releases the queue and deletes the
// manager.
void sysCompressManagerShutdown();

// ---------------------------------------------------------------- unpack descriptor

// Unpacking described by a block header; the destination belongs to the
// caller.
class sysCompress {
public:
    sysCompress() = default;
    // Releases and frees the job record of an asynchronous unpack.
    virtual ~sysCompress();

    // Fills the descriptor from a block's header; false for a refused block.
    bool setFromBlock(const void* block, std::size_t available);
    // Runs the method table entry of `method` into `destination` (which must
    // hold destinationSize bytes). True when exactly destinationSize bytes
    // resulted.
    bool runMethod();
    // setFromBlock, a new destination of destinationSize bytes (16-byte
    // aligned, the caller frees it with sysAlignedFree), runMethod. On
    // failure the destination is freed and cleared.
    bool unpack(const void* block, std::size_t available);
    // As unpack, but a method-1 block is inflated by the job queue; poll
    // isDone. A stored block is copied at once.
    bool unpackLater(const void* block, std::size_t available);
    // True once an asynchronous unpack has run; *ok tells whether it gave
    // exactly destinationSize bytes.
    bool isDone(bool* ok = nullptr);

    const std::uint8_t* source = nullptr;
    std::uint8_t* destination = nullptr;
    std::uint32_t sourceSize = 0;
    std::uint32_t destinationSize = 0;
    std::uint32_t parameter = 1;
    std::uint8_t method = 0;
    sysCompressRecord* job = nullptr;
};
