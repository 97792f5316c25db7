#include "zq/zqBlockStream.h"

#include <cstring>
#include <new>

#include "zq/zqFileSystem.h"

namespace {

// Alignments above this are refused: no stream of the game needs them, and
// they would make every read huge.
constexpr std::uint32_t kMaxAlignmentShift = 24;

std::atomic<zqBlockDecoderFactory> decoderTable[256];

std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

std::uint64_t roundUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// The decoder of block type 1, which this game does not have.
class UnavailableDecoder : public zqBlockDecoder {
public:
    std::uint32_t begin(std::uint32_t, std::uint32_t, std::uint8_t*) override { return 0; }
    std::uint32_t decode(const std::uint8_t*, std::uint32_t, std::uint32_t* produced) override
    {
        if (produced)
            *produced = 0;
        return 1;
    }
    std::uint32_t finish() override { return 0; }
};

zqBlockDecoder* makeDecoder(std::uint32_t type)
{
    if (type == 1)
        return new UnavailableDecoder();
    zqBlockDecoderFactory factory = zqBlockStreamDecoder(type);
    return factory ? factory() : nullptr;
}

// Runs one decoder over a packed block; the bytes produced, or false.
bool decodeBlock(std::uint32_t type, const std::uint8_t* packed, std::uint32_t packedSize,
                 std::uint8_t* destination, std::uint32_t limit, std::uint32_t* produced)
{
    *produced = 0;
    zqBlockDecoder* decoder = makeDecoder(type);
    if (!decoder)
        return false;
    std::uint32_t made = 0;
    bool ok = decoder->begin(limit, packedSize, destination) == 0 &&
              decoder->decode(packed, packedSize, &made) == 0 && decoder->finish() == 0;
    decoder->destroy();
    // More than the limit is a fault of the decoder; nothing at all while
    // bytes are wanted would never finish.
    if (!ok || made > limit || (made == 0 && limit > 0))
        return false;
    *produced = made;
    return true;
}

}  // namespace

void zqBlockStreamSetDecoder(std::uint32_t type, zqBlockDecoderFactory factory)
{
    if (type >= 2 && type < 256)
        decoderTable[type].store(factory);
}

zqBlockDecoderFactory zqBlockStreamDecoder(std::uint32_t type)
{
    return type < 256 ? decoderTable[type].load() : nullptr;
}

// ---------------------------------------------------------------- in memory

std::uint32_t zqBlockStreamDecode(std::uint8_t* destination, std::uint32_t destinationSize,
                                  const std::uint8_t* source, std::uint32_t sourceSize)
{
    if (destinationSize == 0 || sourceSize == 0)
        return 0;
    if (!destination || !source)
        return 1;
    if (sourceSize <= 8)
        return 1;
    const std::uint64_t m = sourceSize;
    std::uint32_t blockSize = be32(source);
    std::uint32_t shift = source[4];
    std::uint32_t format = source[5];
    if (shift > kMaxAlignmentShift)
        return 1;
    std::uint64_t a = 1ull << shift;
    std::uint64_t b, s;
    if (format == 0) {
        b = 4;
        s = 4;
    } else if (format == 1) {
        b = 6;
        s = 8;
    } else {
        return 1;
    }
    std::uint64_t wanted = destinationSize;
    std::uint64_t p = 8;
    for (;;) {
        std::uint64_t o = roundUp(p + b, a);
        if (o > m)
            return 1;
        const std::uint8_t* h = source + (o - s);
        std::uint32_t type, packed;
        if (format == 0) {
            packed = be32(h);
            type = packed != 0 ? 1 : 0;
        } else {
            type = h[3];
            packed = be32(h + 4);
            if (type == 0 && packed != 0)
                return 1;
        }
        if (type == 0) {
            std::uint64_t k = m - o;
            if (k > blockSize)
                k = blockSize;
            if (k > wanted)
                k = wanted;
            std::memcpy(destination, source + o, k);
            destination += k;
            wanted -= k;
            p = o + k;
        } else {
            if (packed > m - o)
                return 1;
            std::uint32_t limit = static_cast<std::uint32_t>(wanted < blockSize ? wanted : blockSize);
            std::uint32_t produced = 0;
            if (!decodeBlock(type, source + o, packed, destination, limit, &produced))
                return 1;
            destination += produced;
            wanted -= produced;
            p = o + packed;  // on after the packed payload
        }
        if (wanted == 0)
            return 0;
        if (p >= m)
            return 1;
    }
}

// ---------------------------------------------------------------- stream job

zqBlockStreamJob::zqBlockStreamJob(std::uint32_t bytesWanted, std::uint8_t* destination,
                                   std::uint64_t startOffset, std::uint32_t* deliveredCounter,
                                   zqFile* source, std::uint32_t sourceBytesLeft,
                                   std::uint32_t alignmentShift, std::uint32_t* errorFlag,
                                   std::uint32_t submitKey)
    : destination(destination),
      bytesWanted(bytesWanted),
      deliveredCounter(deliveredCounter),
      source(source),
      sourceBytesLeft(sourceBytesLeft),
      errorFlag(errorFlag),
      submitKey(submitKey),
      alignment(alignmentShift <= kMaxAlignmentShift ? 1u << alignmentShift : 1u),
      alignmentShift(alignmentShift)
{
    if (errorFlag)
        *errorFlag = 0;
    if (deliveredCounter)
        std::atomic_ref<std::uint32_t>(*deliveredCounter).store(0);
    if (startOffset != 0 || !source || alignmentShift > kMaxAlignmentShift) {
        // Only whole streams from their start can be read; the caller learns
        // of the refusal through its error word, which stays 1.
        failed = 1;
        if (errorFlag)
            *errorFlag = 1;
        phase = 4;
        return;
    }
    std::uint64_t size = source->size();
    if (std::uint64_t(this->bytesWanted) > size)
        this->bytesWanted = static_cast<std::uint32_t>(size);
    if (this->bytesWanted == 0)
        phase = 4;
}

zqBlockStreamJob::~zqBlockStreamJob()
{
    if (ownedSource && (readPending[0] || readPending[1])) {
        // The source is ours to end: a cancelled read that no longer runs
        // cannot land any more, so its buffer can go with the job.
        ownedSource->cancel();
        if (!ownedSource->isBusy())
            readPending[0] = readPending[1] = 0;
    }
    for (int i = 0; i < 2; ++i) {
        // A read that may still land in a buffer keeps it (see step).
        if (!readPending[i])
            delete[] buffers[i];
    }
    // A device file may go while its read runs: its stream finishes on its
    // own, into the buffer kept above.
    delete ownedSource;
}

std::uint32_t zqBlockStreamJob::fail()
{
    failed = 1;
    if (errorFlag)
        *errorFlag = 1;
    // A read still on its way must land before the buffers can go.
    if (readPending[0] || readPending[1]) {
        phase = 5;
        return zqJobBusyHolding;
    }
    phase = 4;
    return zqJobFinished;
}

bool zqBlockStreamJob::grow(int index, std::uint32_t size)
{
    if (capacities[index] >= size)
        return true;
    delete[] buffers[index];
    buffers[index] = new (std::nothrow) std::uint8_t[size];
    capacities[index] = buffers[index] ? size : 0;
    return buffers[index] != nullptr;
}

bool zqBlockStreamJob::startRead(int index, std::uint32_t size)
{
    bytesRead[index] = 0;
    readPending[index] = 1;
    source->read(buffers[index], size, filePosition, &bytesRead[index]);
    return true;
}

bool zqBlockStreamJob::prepareFrom(int i, std::uint32_t end)
{
    if (bytesRead[i] < end || end < headerWindow)
        return false;
    const std::uint8_t* h = buffers[i] + (end - headerWindow);
    std::uint32_t type, packed;
    if (headerFormat == 0) {
        packed = be32(h);
        type = packed != 0 ? 1 : 0;
    } else {
        type = h[3];
        packed = be32(h + 4);
    }
    int j = 1 - i;
    std::uint32_t payload;
    if (type == 0) {
        payload = blockSize < sourceBytesLeft ? blockSize : sourceBytesLeft;
    } else {
        if (packed > sourceBytesLeft)
            return false;  // cannot be in the source
        payload = packed;
    }
    std::uint64_t readSize = roundUp(std::uint64_t(payload) + blockHeaderSize, alignment);
    if (readSize > 0xFFFFFFFFull || !grow(j, static_cast<std::uint32_t>(readSize)))
        return false;
    blockType[j] = static_cast<std::uint8_t>(type);
    payloadSize[j] = payload;
    return startRead(j, static_cast<std::uint32_t>(readSize));
}

std::uint32_t zqBlockStreamJob::deliver()
{
    int i = current;
    std::uint32_t produced;
    if (blockType[i] == 0) {
        produced = payloadSize[i] < bytesWanted ? payloadSize[i] : bytesWanted;
        std::memcpy(destination, buffers[i], produced);
    } else {
        std::uint32_t limit = blockSize < bytesWanted ? blockSize : bytesWanted;
        if (!decodeBlock(blockType[i], buffers[i], payloadSize[i], destination, limit, &produced))
            return fail();
    }
    destination += produced;
    bytesWanted -= produced;
    if (deliveredCounter)
        std::atomic_ref<std::uint32_t>(*deliveredCounter).fetch_add(produced);
    if (bytesWanted != 0) {
        current = static_cast<std::uint8_t>(1 - current);
        phase = 2;
        return zqJobBusyHolding;
    }
    phase = 4;
    return zqJobFinished;
}

void zqBlockStreamJob::detach(zqFile* owned)
{
    cancel();
    std::lock_guard<std::mutex> guard(stepLock);
    errorFlag = &detachedError;
    deliveredCounter = nullptr;
    ownedSource = owned;
}

std::uint32_t zqBlockStreamJob::step()
{
    std::lock_guard<std::mutex> guard(stepLock);
    return stepLocked();
}

std::uint32_t zqBlockStreamJob::stepLocked()
{
    if (isCancelled() && phase != 4) {
        // No waiting here: the reads of a cancelled queue may never be
        // served. A buffer with a read still pending is kept (see the
        // destructor) rather than freed under it.
        failed = 1;
        if (errorFlag)
            *errorFlag = 1;
        phase = 4;
        return zqJobFinished;
    }
    switch (phase) {
    case 0: {
        orderKey = submitKey;
        source->setRequestPriority(submitKey + 1);
        // Up to an alignment of 8 the first piece is 16 bytes, which covers
        // the stream header and the first block header of either format.
        std::uint32_t piece = alignment <= 8 ? 16 : alignment;
        // Beyond an alignment of 8 the first payload starts at the
        // alignment: a source shorter than that cannot be a stream, and
        // nothing is allocated for it.
        if (alignment > 8 && sourceBytesLeft < alignment)
            return fail();
        firstPiece = piece;
        if (!grow(0, piece))
            return fail();
        filePosition = 0;
        startRead(0, piece);
        phase = 1;
        return zqJobBusyHolding;
    }
    case 1: {
        if (source->isBusy())
            return zqJobBusyHolding;
        readPending[0] = 0;
        if (source->finish() != 0)
            return fail();
        std::uint32_t got = bytesRead[0];
        if (got < 8)
            return fail();
        const std::uint8_t* header = buffers[0];
        blockSize = be32(header);
        if (header[4] != alignmentShift)
            return fail();
        headerFormat = header[5];
        if (headerFormat == 0) {
            blockHeaderSize = 4;
            headerWindow = 4;
        } else if (headerFormat == 1) {
            blockHeaderSize = 6;
            headerWindow = 8;
        } else {
            return fail();
        }
        if (blockSize == 0)
            return fail();
        std::uint64_t firstPayload = roundUp(8 + blockHeaderSize, alignment);
        if (got < firstPayload || sourceBytesLeft < firstPayload)
            return fail();
        sourceBytesLeft -= static_cast<std::uint32_t>(firstPayload);
        filePosition = firstPayload;
        if (!prepareFrom(0, static_cast<std::uint32_t>(firstPayload)))
            return fail();
        current = 1;
        phase = 2;
        return zqJobBusyHolding;
    }
    case 2: {
        int i = current;
        if (!readPending[i])
            return fail();  // the stream ended before the range was delivered
        if (source->isBusy())
            return zqJobBusyHolding;
        readPending[i] = 0;
        if (source->finish() != 0)
            return fail();
        std::uint32_t got = bytesRead[i];
        std::uint64_t padded = roundUp(std::uint64_t(payloadSize[i]) + blockHeaderSize, alignment);
        if (got != payloadSize[i] && got != padded)
            return fail();
        filePosition += got;
        sourceBytesLeft -= got < sourceBytesLeft ? got : sourceBytesLeft;
        phase = 3;
        if (bytesWanted > blockSize) {
            if (!prepareFrom(i, static_cast<std::uint32_t>(padded)))
                return fail();
            return zqJobBusyHolding;
        }
        return deliver();
    }
    case 3:
        return deliver();
    case 5:
        // Draining a read after a failure.
        if (source->isBusy())
            return zqJobBusyHolding;
        source->finish();
        readPending[0] = readPending[1] = 0;
        phase = 4;
        return zqJobFinished;
    default:
        if (errorFlag)
            *errorFlag = failed ? 1 : 0;
        return zqJobFinished;
    }
}
