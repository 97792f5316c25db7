#pragma once
// Block streams: data stored as a sequence of blocks of one uncompressed
// size, each behind a small header that says how it is stored.
//
// Format (big-endian numbers): an 8-byte stream header {block size (32),
// alignment shift (8), header format 0 or 1 (8), two bytes not read}; then
// the blocks. With p the end of the previous payload (8 for the first), a
// block's payload starts at o = p + B rounded up to the alignment, and its
// header is the S bytes before o:
//   format 0 (B 4, S 4): the packed size; 0 a stored block, else type 1;
//   format 1 (B 6, S 8): byte 3 the type, bytes 4-7 the packed size.
// A stored block holds the block size in raw bytes (fewer at the end); any
// other block holds its packed size of bytes for the decoder of its type.
// Type 1 has no decoder here; types 2 to 255 use the decoder table.
#include <cstdint>
#include <mutex>

#include "zq/zqJob.h"

class zqFile;

class zqBlockDecoder {
public:
    virtual ~zqBlockDecoder() = default;
    // Each of these answers 0 on success.
    virtual std::uint32_t begin(std::uint32_t outputLimit, std::uint32_t packedSize,
                                std::uint8_t* destination) = 0;
    virtual std::uint32_t decode(const std::uint8_t* packed, std::uint32_t packedSize,
                                 std::uint32_t* produced) = 0;
    virtual std::uint32_t finish() = 0;
    virtual void destroy() { delete this; }
};

using zqBlockDecoderFactory = zqBlockDecoder* (*)();

// The decoder table, read atomically. Nothing in the game registers one.
void zqBlockStreamSetDecoder(std::uint32_t type, zqBlockDecoderFactory factory);
zqBlockDecoderFactory zqBlockStreamDecoder(std::uint32_t type);

// Decodes a whole stream held in memory into the destination: 0 when the
// destination was filled (or either size is 0), 1 on any failure or when the
// source ends first; what was written stays.
std::uint32_t zqBlockStreamDecode(std::uint8_t* destination, std::uint32_t destinationSize,
                                  const std::uint8_t* source, std::uint32_t sourceSize);

// Delivers a byte range of a block stream held in a zqFile, reading block by
// block into two buffers so that the next block is read while the current
// one is delivered.
class zqBlockStreamJob : public zqJob {
public:
    // Only reading from the start of a stream is supported: another start
    // offset fails the job (error word 1). Bytes wanted beyond the source's
    // size are cut. `sourceBytesLeft` must be what the source really holds:
    // no buffer grows beyond it, whatever the stream's headers claim.
    zqBlockStreamJob(std::uint32_t bytesWanted, std::uint8_t* destination,
                     std::uint64_t startOffset, std::uint32_t* deliveredCounter, zqFile* source,
                     std::uint32_t sourceBytesLeft, std::uint32_t alignmentShift,
                     std::uint32_t* errorFlag, std::uint32_t submitKey);
    ~zqBlockStreamJob() override;

    std::uint32_t step() override;

    // For an owner that goes away while the job may still run: cancels the
    // job and, once no step is running, points it away from the owner's
    // error word and counter, so it never writes to them again. The job
    // takes over `source` (deleted with the job).
    void detach(zqFile* source);

    std::uint8_t* destination;
    std::uint32_t bytesWanted;
    std::uint64_t filePosition = 0;
    std::uint32_t* deliveredCounter;
    zqFile* source;
    std::uint32_t sourceBytesLeft;
    std::uint32_t* errorFlag;
    std::uint32_t submitKey;
    std::uint8_t* buffers[2] = {nullptr, nullptr};
    std::uint32_t capacities[2] = {0, 0};
    std::uint32_t alignment;
    std::uint32_t alignmentShift;
    std::uint32_t blockSize = 0;
    std::uint32_t bytesRead[2] = {0, 0};
    std::uint32_t payloadSize[2] = {0, 0};
    std::uint8_t blockType[2] = {0, 0};
    std::uint8_t readPending[2] = {0, 0};
    std::uint8_t current = 0;
    std::uint8_t phase = 0;
    std::uint8_t failed = 0;
    std::uint32_t blockHeaderSize = 4;
    std::uint32_t headerWindow = 4;
    std::uint8_t headerFormat = 0;
    std::uint32_t firstPiece = 0;
    // A source handed over by an owner that went away while the job ran;
    // deleted with the job.
    zqFile* ownedSource = nullptr;

private:
    std::uint32_t stepLocked();
    std::mutex stepLock;
    std::uint32_t detachedError = 0;

    std::uint32_t fail();
    bool grow(int index, std::uint32_t size);
    bool startRead(int index, std::uint32_t size);
    // Reads the header that ends at `end` in buffer i and starts the read of
    // that block into the other buffer.
    bool prepareFrom(int i, std::uint32_t end);
    std::uint32_t deliver();
};
