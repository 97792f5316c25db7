/*
 * Turns per-frame positions and actor state into rings of fixed-size records, and moves whole
 * rings between recorded, decoded, copied and deflated forms. The write functions fill the slot at
 * next and recode the slot before it, but leave next and newest for the caller to move. Saving a
 * ring unpacks the source, copies its newest frames and can pack both again; polling then collects
 * the queued result. A packing job reads the ring's own frame buffer, so code that changes or
 * frees those frames first gives the job up, or declines while it is unfinished. One program-wide
 * manager with a use count holds the rings.
 */
#include "prg/system/replay/datmanReplayDataManager.h"

#include <algorithm>
#include <cstring>

#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysCompress.h"
#include "zq/zqSync.h"

namespace {

datmanReplayDataManager* gReplayManager = nullptr;
void (*gHeaderReset)(std::uint8_t* header) = nullptr;

// The lowest quality keeps the live rings at half their length.
bool lowDetail() { return sysEnvQuality().level == 0; }

std::uint32_t ringSize(const datmanReplayRing* ring) { return datmanReplayPosSize(ring->next); }

std::uint8_t* frameAt(datmanReplayRing* ring, std::uint32_t word)
{
    return datmanReplayFrame(ring, datmanReplayPosIndex(word));
}

// Holds when newest sits directly behind next: next 5 with newest 4, or next 0 with newest 599 in
// a ring of 600. A freshly cleared ring has both at index 0 and fails this test for any size above
// 1.
bool complete(const datmanReplayRing* ring)
{
    return ringSize(ring) != 0 && ring->newest == datmanReplayPosBack(ring->next);
}

bool isMarker(float x) { return x == kDatmanReplayMarker; }

// (own - newer) x 16, each step rounded to a float.
zqVec3 difference(const zqVec3& own, const zqVec3& newer)
{
    // Own 10.5 against newer 10.25 gives 0.25, stored as 4.0; undifference turns 4.0 back into
    // 0.25 and returns 10.5.
    float dx = own.x - newer.x, dy = own.y - newer.y, dz = own.z - newer.z;
    return zqVec3{dx * 16.0f, dy * 16.0f, dz * 16.0f};
}

// newer + stored x 0.0625, each step rounded to a float.
zqVec3 undifference(const zqVec3& newer, const zqVec3& stored)
{
    float sx = stored.x * 0.0625f, sy = stored.y * 0.0625f, sz = stored.z * 0.0625f;
    return zqVec3{newer.x + sx, newer.y + sy, newer.z + sz};
}

// Position slot of the ball (entry 25) or of actor entry e.
std::uint32_t positionOffset(std::uint32_t e)
{
    return e < kDatmanReplayEntries ? kDatmanReplayEntrySize * e : kDatmanReplayFrameBall;
}

zqVec3 positionAt(const std::uint8_t* frame, std::uint32_t e)
{
    const std::uint8_t* p = frame + positionOffset(e);
    return zqVec3{datmanReplayLeFloat(p), datmanReplayLeFloat(p + 4), datmanReplayLeFloat(p + 8)};
}

void setPositionAt(std::uint8_t* frame, std::uint32_t e, const zqVec3& v)
{
    std::uint8_t* p = frame + positionOffset(e);
    datmanReplayPutFloat(p, v.x);
    datmanReplayPutFloat(p + 4, v.y);
    datmanReplayPutFloat(p + 8, v.z);
}

// The previous frame's position becomes a difference to the one just
// written, unless either holds no data: a difference never refers to an
// entry without data, and the older entry stays absolute instead.
void codePrevious(datmanReplayRing* ring, std::uint8_t* current, std::uint32_t e)
{
    std::uint8_t* previous = frameAt(ring, datmanReplayPosBack(ring->next));
    // In a ring of one frame the slot behind next is next itself; a difference to itself would
    // replace the position with zeros.
    if (!previous || previous == current)
        return;
    zqVec3 own = positionAt(previous, e);
    zqVec3 newer = positionAt(current, e);
    if (isMarker(own.x) || isMarker(newer.x))
        return;
    // An entry may be written just once per slot: a second write before next moves would take a
    // difference of the stored difference.
    setPositionAt(previous, e, difference(own, newer));
}

std::uint8_t* allocateFrames(std::uint32_t count)
{
    auto* frames = new std::uint8_t[std::size_t(count) * kDatmanReplayFrameSize]();
    for (std::uint32_t i = 0; i < count; ++i)
        datmanReplayResetFrame(frames + std::size_t(i) * kDatmanReplayFrameSize);
    return frames;
}

// Drops the job record of a packing together with its output.
void dropJob(datmanReplayRing* ring)
{
    if (sysCompressRecord* record = ring->job) {
        ring->job = nullptr;
        // A queued job never runs; a running one is waited for, so the
        // output can go.
        sysCompressRelease(record);
        // The record outlives sysCompressRelease, so its destination can still be read here; the
        // output has to go before the record that points to it.
        delete[] static_cast<std::uint8_t*>(record->destination);
        sysCompressReleaseAndFree(record);
    }
}

// Frames are about to change: a packing still in flight would deflate a
// mix of old and new frames, so it is given up and the ring stays unpacked
// (it is packed again after playing).
void settle(datmanReplayRing* ring)
{
    if (ring->job)
        dropJob(ring);
}

}  // namespace

// ---------------------------------------------------------------- positions

std::uint32_t datmanReplayPos(std::int32_t n, std::uint32_t size)
{
    // The word has 16 bits for the size, so 65536 becomes 0 and yields the word 0.
    size &= 0xFFFFu;
    if (size == 0)
        return 0;
    std::int32_t s = std::int32_t(size);
    // The second modulo brings a negative n into range: with size 600, -1 gives (-1 + 600) % 600 =
    // 599, while 600 gives 0.
    std::int32_t index = ((n % s) + s) % s;
    return (size << 16) | std::uint32_t(index);
}

std::uint32_t datmanReplayPosForward(std::uint32_t w)
{
    std::uint32_t size = datmanReplayPosSize(w);
    if (size == 0)
        return w;
    return (size << 16) | ((datmanReplayPosIndex(w) + 1) % size);
}

std::uint32_t datmanReplayPosBack(std::uint32_t w)
{
    std::uint32_t size = datmanReplayPosSize(w);
    if (size == 0)
        return w;
    std::uint32_t index = datmanReplayPosIndex(w);
    // Index 0 is handled apart because the unsigned subtraction would wrap to a huge value instead
    // of size - 1.
    return (size << 16) | (index == 0 ? size - 1 : index - 1);
}

// ---------------------------------------------------------------- frames

std::uint8_t* datmanReplayFrame(datmanReplayRing* ring, std::uint32_t index)
{
    // The two bounds differ: at the lowest quality ring 0 has size 300 over a buffer of 600
    // records, and index 300 is already outside the ring.
    if (!ring || !ring->frames || index >= ringSize(ring) || index >= ring->frameCapacity)
        return nullptr;
    return ring->frames + std::size_t(index) * kDatmanReplayFrameSize;
}

void datmanReplayWriteFrame(datmanReplayRing* ring, const zqVec3& position, const zqVec4& floats,
                            const zqMatrix& rotation, std::uint8_t stateCode,
                            std::uint8_t holderSlot, std::uint8_t flag)
{
    // A null ring gives a null frame, so the one check below covers a missing ring, missing frames
    // and size 0.
    std::uint8_t* frame = frameAt(ring, ring ? ring->next : 0);
    if (!frame)
        return;
    settle(ring);
    datmanReplaySetBallPosition(frame, position);
    std::uint8_t* f = frame + kDatmanReplayFrameFloats;
    datmanReplayPutFloat(f, floats.x);
    datmanReplayPutFloat(f + 4, floats.y);
    datmanReplayPutFloat(f + 8, floats.z);
    datmanReplayPutFloat(f + 12, floats.w);
    frame[kDatmanReplayFrameState] = stateCode;
    datmanReplaySetFramePose(frame, holderSlot, flag, rotation);
    codePrevious(ring, frame, kDatmanReplayEntries);
}

void datmanReplayWriteEntry(datmanReplayRing* ring, std::uint32_t e, const zqVec3& position,
                            const std::uint8_t* stateBlock, bool recorded, std::uint16_t value16,
                            std::uint8_t byteValue)
{
    if (e >= kDatmanReplayEntries)
        return;
    std::uint8_t* frame = frameAt(ring, ring ? ring->next : 0);
    if (!frame)
        return;
    settle(ring);
    std::uint8_t* entry = frame + kDatmanReplayEntrySize * e;
    std::uint8_t* block = entry + kDatmanReplayEntryStateBlock;
    if (recorded) {
        datmanReplaySetEntryPosition(frame, e, position);
        if (stateBlock)
            std::memcpy(block, stateBlock, kDatmanReplayStateBlockSize);
        else
            std::memset(block, 0, kDatmanReplayStateBlockSize);
        datmanReplayPut16(entry + kDatmanReplayEntryValue16, value16);
        entry[kDatmanReplayEntryByteValue] = byteValue;
    } else {
        // The marker in x is what makes the entry count as one without data; codePrevious sees it
        // below and leaves the previous frame's entry absolute.
        datmanReplaySetEntryPosition(frame, e, zqVec3{kDatmanReplayMarker, 0.0f, 0.0f});
        datmanReplayClearEntryState(block);
        datmanReplayPut16(entry + kDatmanReplayEntryValue16, 0);
        entry[kDatmanReplayEntryByteValue] = 0;
    }
    codePrevious(ring, frame, e);
}

// Touches no position, so unlike the other two writers it leaves the previous frame alone and may
// be called again for the same slot.
void datmanReplaySetFrameInfo(datmanReplayRing* ring, std::uint16_t first16,
                              std::uint16_t second16, std::uint8_t byte1, std::uint8_t byte2,
                              std::uint8_t byte3)
{
    std::uint8_t* frame = frameAt(ring, ring ? ring->next : 0);
    if (!frame)
        return;
    settle(ring);
    datmanReplayPut16(frame + kDatmanReplayFrameInfoFirst16, first16);
    datmanReplayPut16(frame + kDatmanReplayFrameInfoSecond16, second16);
    frame[kDatmanReplayFrameInfoByte1] = byte1;
    frame[kDatmanReplayFrameInfoByte1 + 1] = byte2;
    frame[kDatmanReplayFrameInfoByte1 + 2] = byte3;
}

// Overwrites the pointers without freeing anything, so the ring must not own buffers or have a job
// when it gets here.
void datmanReplayRingInit(datmanReplayRing* ring, std::uint8_t* frames, std::uint32_t size)
{
    if (!ring)
        return;
    ring->job = nullptr;
    ring->packed = nullptr;
    ring->packedSize = 0;
    ring->owned = 0;
    ring->releasePending = 0;
    ring->frames = frames;
    ring->frameCapacity = frames ? size : 0;
    std::uint32_t s = lowDetail() ? size / 2 : size;
    ring->next = ring->newest = datmanReplayPos(0, s);
}

bool datmanReplayRingAllocate(datmanReplayRing* ring, std::uint32_t count)
{
    if (ring && !ring->frames) {
        // Every index of the ring must lie inside the buffer.
        std::uint32_t n = std::max(count, ringSize(ring));
        ring->frames = allocateFrames(n);
        ring->frameCapacity = n;
        ring->owned = 1;
    }
    // True also for a null ring or one that already had frames, so the result does not tell
    // whether a buffer was made.
    return true;
}

bool datmanReplayIsValid(datmanReplayRing* ring)
{
    if (!ring)
        return false;
    if (ring->packed)
        return true;
    if (!ring->frames)
        return false;
    // The slot behind next decides alone: older frames with data do not make the ring valid when
    // this one is empty.
    const std::uint8_t* frame = frameAt(ring, datmanReplayPosBack(ring->next));
    return frame && !datmanReplayFrameEmpty(frame);
}

bool datmanReplayRingHasFrames(datmanReplayRing* ring)
{
    // A packed ring is valid but has no frames to read, so it answers false until it is unpacked.
    return ring && ring->frames && datmanReplayIsValid(ring);
}

// Walks back from the slot behind next and stops at the first empty frame, so data beyond a gap is
// not counted. With next at 3 and slot 599 empty, slots 2, 1 and 0 give 3. A packed ring gives 0.
std::uint16_t datmanReplayCountFrames(datmanReplayRing* ring)
{
    if (!ring || !ring->frames)
        return 0;
    std::uint32_t size = ringSize(ring);
    std::uint32_t p = datmanReplayPosBack(ring->next);
    std::uint32_t count = 0;
    while (count < size) {
        const std::uint8_t* frame = frameAt(ring, p);
        if (!frame || datmanReplayFrameEmpty(frame))
            break;
        ++count;
        p = datmanReplayPosBack(p);
    }
    return std::uint16_t(count);
}

std::uint32_t datmanReplaySeekBack(std::int32_t n)
{
    datmanReplayRing* ring = gReplayManager ? gReplayManager->currentRing : nullptr;
    if (!ring)
        return 0;
    std::int32_t size = std::int32_t(ringSize(ring));
    // An n past the end is cut to the last index, while the forward seek wraps it: in a ring of
    // 600, 700 starts at 599 here and at 100 there. A negative n still wraps.
    n = std::min(n, size - 1);
    std::uint32_t p = datmanReplayPos(n, std::uint32_t(size));
    std::uint32_t start = p;
    for (;;) {
        const std::uint8_t* frame = frameAt(ring, p);
        if (!frame || !datmanReplayFrameEmpty(frame))
            break;
        p = datmanReplayPosBack(p);
        // After a full lap without data the starting word is returned, so the caller can receive
        // the position of an empty slot.
        if (p == start)
            break;
    }
    return p;
}

std::uint32_t datmanReplaySeekForward(datmanReplayRing* ring, std::int32_t n)
{
    if (!ring)
        return 0;
    // From next, a full ring starts on its oldest frame. With just slots 0 to 2 filled and next at
    // 3, the walk passes the empty slots up to the end and wraps to 0.
    std::uint32_t p = datmanReplayPos(n, ringSize(ring));
    std::uint32_t start = p;
    for (;;) {
        const std::uint8_t* frame = frameAt(ring, p);
        if (!frame || !datmanReplayFrameEmpty(frame))
            break;
        p = datmanReplayPosForward(p);
        if (p == start)
            break;
    }
    return p;
}

// Expects absolute positions throughout. Encoding a ring twice would take differences of
// differences, and the ring has no field that tells which form it is in, so calls must pair with
// datmanReplayRingDecode.
void datmanReplayRingEncode(datmanReplayRing* ring)
{
    if (!ring || !ring->frames || !complete(ring))
        return;
    settle(ring);
    std::uint32_t size = ringSize(ring);
    // From the oldest frame to the one before the newest: the newer frame
    // is still absolute when it is read.
    for (std::uint32_t e = 0; e <= kDatmanReplayEntries; ++e) {
        std::uint32_t p = datmanReplayPosForward(ring->newest);
        // Makes size - 1 steps and so leaves the newest frame absolute. With size 4 and newest 1,
        // slots 2, 3 and 0 are recoded against 3, 0 and 1.
        for (std::uint32_t k = 0; k + 1 < size; ++k) {
            std::uint32_t q = datmanReplayPosForward(p);
            std::uint8_t* own = frameAt(ring, p);
            std::uint8_t* newer = frameAt(ring, q);
            zqVec3 a = positionAt(own, e), b = positionAt(newer, e);
            if (!isMarker(a.x) && !isMarker(b.x))
                setPositionAt(own, e, difference(a, b));
            p = q;
        }
    }
}

// Runs from the newest frame to the oldest, against the direction of the encoder, because each
// difference needs its newer neighbour already rebuilt. A ring that is already absolute must not
// be passed in.
void datmanReplayRingDecode(datmanReplayRing* ring)
{
    if (!ring || !ring->frames || !complete(ring))
        return;
    settle(ring);
    std::uint32_t size = ringSize(ring);
    for (std::uint32_t e = 0; e <= kDatmanReplayEntries; ++e) {
        zqVec3 newer = positionAt(frameAt(ring, ring->newest), e);
        bool newerEmpty = isMarker(newer.x);
        std::uint32_t p = datmanReplayPosBack(ring->newest);
        for (std::uint32_t k = 0; k + 1 < size; ++k) {
            std::uint8_t* frame = frameAt(ring, p);
            zqVec3 stored = positionAt(frame, e);
            if (isMarker(stored.x)) {
                // The value in newer is stale from here on; the flag makes the next older entry
                // with data supply a fresh absolute one.
                newerEmpty = true;
            } else if (newerEmpty) {
                // The newest entry of a run after an entry without data was
                // kept absolute.
                newer = stored;
                newerEmpty = false;
            } else {
                // With the newest x at 10, a stored -16 gives 10 - 1 = 9, and a stored 8 in the
                // frame before that gives 9 + 0.5 = 9.5.
                newer = undifference(newer, stored);
                setPositionAt(frame, e, newer);
            }
            p = datmanReplayPosBack(p);
        }
    }
}

bool datmanReplayCopyRing(datmanReplayRing* destination, datmanReplayRing* source,
                          std::uint16_t count, std::uint16_t capacity)
{
    if (!destination || !source || destination == source || capacity == 0)
        return false;
    std::uint32_t sourceSize = ringSize(source);
    // A count of 0 needs no source frames and goes on to leave the destination empty.
    if (count > 0 && (!source->frames || sourceSize == 0))
        return false;
    // A buffer that the ring does not own stays; it must hold the new size.
    if (destination->frames && !destination->owned && destination->frameCapacity < capacity)
        return false;
    // No frame is copied twice.
    std::uint32_t n = std::min<std::uint32_t>(count, sourceSize);
    n = std::min<std::uint32_t>(n, capacity);
    // Clearing frees buffers the destination owns, so a new one of the right capacity is made
    // below. While its packing job is unfinished the clear fails, and so does the copy, with
    // releasePending left set.
    if (!datmanReplayClear(destination))
        return false;
    if (!destination->frames) {
        destination->frames = allocateFrames(capacity);
        destination->frameCapacity = capacity;
        destination->owned = 1;
    }
    // The newest n frames of the source, oldest first.
    std::uint32_t start =
        datmanReplayPos(std::int32_t(datmanReplayPosIndex(source->next)) - std::int32_t(n),
                        sourceSize);
    // With next at 2, n 5 and a source of 600, start is 2 - 5 = -3, wrapped to 597; slots 597,
    // 598, 599, 0 and 1 land in 0 to 4.
    std::uint8_t* out = destination->frames;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t* frame =
            frameAt(source, datmanReplayPos(std::int32_t(datmanReplayPosIndex(start) + i), sourceSize));
        // Stored differences remain usable as they are: neighbours stay neighbours, and the last
        // frame copied is the source's newest, which is absolute.
        datmanReplayCopyFrame(out + std::size_t(i) * kDatmanReplayFrameSize, frame);
    }
    // Slots past the copy hold no data, whatever the buffer held before.
    for (std::uint32_t i = n; i < capacity; ++i)
        datmanReplayResetFrame(out + std::size_t(i) * kDatmanReplayFrameSize);
    if (destination->packed && destination->owned) {
        delete[] destination->packed;
        destination->packed = nullptr;
        destination->packedSize = 0;
    }
    // Newest lands directly behind next in each case, as encoding and decoding require. Three
    // frames in a capacity of 5 give next 3 and newest 2; a full copy gives next 0 and newest 4.
    destination->next = datmanReplayPos(std::int32_t(n % capacity), capacity);
    destination->newest = datmanReplayPos(std::int32_t(n) - 1, capacity);
    return true;
}

void datmanReplayPack(datmanReplayRing* ring, bool later)
{
    // Rings over a borrowed buffer are left alone, because a finished packing deletes the frames.
    // An existing job is not started a second time.
    if (!ring || !ring->frames || ring->packed || !ring->owned || ring->job)
        return;
    std::uint32_t size = std::min(ringSize(ring), ring->frameCapacity);
    if (size == 0)
        return;
    std::uint64_t bytes = std::uint64_t(size) * kDatmanReplayFrameSize;
    auto* record = new sysCompressRecord();
    record->source = ring->frames;
    record->destination = new std::uint8_t[bytes];
    record->sourceSize = bytes;
    record->capacity = bytes;
    record->resultSize = bytes;
    ring->job = record;
    if (later && sysCompressLater(record))
        return;
    // At once (or when the queue does not take the job).
    record->resultSize = sysCompressNow(record);
    // Packing at once ends in the same function that polling uses, so frames are exchanged for
    // packed bytes in one place.
    datmanReplayFinishPack(ring);
}

// False means that no job is left, not that packing worked: it is also the answer without a job
// and after a failed compression, where the ring keeps its frames.
bool datmanReplayFinishPack(datmanReplayRing* ring)
{
    if (!ring || !ring->job)
        return false;
    sysCompressRecord* record = ring->job;
    bool failed = false;
    if (!sysCompressIsDone(record, &failed))
        return true;
    // A failed compression counts as one that produced nothing.
    if (!failed && record->resultSize != 0) {
        delete[] ring->frames;
        ring->frames = nullptr;
        ring->frameCapacity = 0;
        // The job's output buffer is as large as the raw frames, so the stream is copied into a
        // buffer of its exact length.
        ring->packed = new std::uint8_t[record->resultSize];
        std::memcpy(ring->packed, record->destination, record->resultSize);
        ring->packedSize = record->resultSize;
    }
    delete[] static_cast<std::uint8_t*>(record->destination);
    sysCompressReleaseAndFree(record);
    ring->job = nullptr;
    return false;
}

void datmanReplayUnpack(datmanReplayRing* ring)
{
    if (!ring || ring->frames || !ring->packed)
        return;
    std::uint32_t size = ringSize(ring);
    if (size == 0)
        return;
    std::uint64_t bytes = std::uint64_t(size) * kDatmanReplayFrameSize;
    auto* frames = new std::uint8_t[bytes];
    std::uint64_t produced = 0;
    // The stream must give back the whole ring, not part of it.
    if (!sysCompressUncompress(ring->packed, ring->packedSize, frames, bytes, &produced) ||
        produced != bytes) {
        // On failure the ring keeps its packed bytes and has no frames, so a caller has to check
        // for frames afterwards.
        delete[] frames;
        return;
    }
    delete[] ring->packed;
    ring->packed = nullptr;
    ring->packedSize = 0;
    ring->frames = frames;
    // A buffer that was allocated larger than the ring comes back at the ring's size.
    ring->frameCapacity = size;
}

bool datmanReplayRingRelease(datmanReplayRing* ring)
{
    if (!ring || !ring->owned)
        return true;
    // The job still uses the frames and its output, so nothing is freed yet. The flag lets
    // datmanReplayReleaseIfPending or datmanReplayReleasePending try again later.
    if (ring->job && !sysCompressIsDone(ring->job)) {
        ring->releasePending = 1;
        return false;
    }
    // A job that has finished but was not collected is thrown away with its result.
    if (sysCompressRecord* record = ring->job) {
        delete[] static_cast<std::uint8_t*>(record->destination);
        sysCompressReleaseAndFree(record);
        ring->job = nullptr;
    }
    delete[] ring->frames;
    ring->frames = nullptr;
    ring->frameCapacity = 0;
    delete[] ring->packed;
    ring->packed = nullptr;
    ring->packedSize = 0;
    ring->owned = 0;
    ring->releasePending = 0;
    return true;
}

void datmanReplayReleaseIfPending(datmanReplayRing* ring)
{
    if (ring && ring->releasePending)
        datmanReplayClear(ring);
}

bool datmanReplayClear(datmanReplayRing* ring)
{
    if (!ring || !datmanReplayRingRelease(ring))
        return false;
    // Frames are left here just when the ring does not own them, as with rings 0 and 1 over the
    // manager's arrays; those are emptied in place.
    if (ring->frames) {
        std::uint32_t n = std::min(ringSize(ring), ring->frameCapacity);
        for (std::uint32_t i = 0; i < n; ++i)
            datmanReplayResetFrame(ring->frames + std::size_t(i) * kDatmanReplayFrameSize);
    }
    ring->next = datmanReplayPos(0, datmanReplayPosSize(ring->next));
    ring->newest = datmanReplayPos(0, datmanReplayPosSize(ring->newest));
    return true;
}

// ---------------------------------------------------------------- manager

datmanReplayDataManager* datmanReplayManager() { return gReplayManager; }

void datmanReplaySetHeaderReset(void (*reset)(std::uint8_t* header)) { gHeaderReset = reset; }

datmanReplayDataManager* datmanReplayAcquire()
{
    if (gReplayManager) {
        ++gReplayManager->useCount;
        return gReplayManager;
    }
    auto* manager = new datmanReplayDataManager();
    datmanReplayConstruct(manager);
    gReplayManager = manager;
    return manager;
}

void datmanReplayRelease()
{
    datmanReplayDataManager* manager = gReplayManager;
    if (!manager)
        return;
    if (manager->useCount > 1) {
        --manager->useCount;
        return;
    }
    // This also clears gReplayManager, so a later acquire builds a new manager instead of
    // returning the one deleted here.
    datmanReplayDestroyRings(manager);
    delete manager;
}

void datmanReplayConstruct(datmanReplayDataManager* manager)
{
    if (!manager)
        return;
    manager->useCount = 1;
    for (datmanReplayRing& ring : manager->rings)
        ring.next = ring.newest = datmanReplayPos(0, kDatmanReplayLiveFrames);
    // The reset reads each ring's owned flag and may free its buffers, so the manager's rings must
    // hold their default values before this call, not raw memory.
    datmanReplayReset(manager);
}

void datmanReplayReset(datmanReplayDataManager* manager)
{
    if (!manager)
        return;
    // Buffers the saved rings still own are given back, not lost.
    for (datmanReplayRing& ring : manager->rings) {
        if (ring.owned) {
            // With the job gone the release below cannot be refused; a refusal would leave buffers
            // whose pointers are overwritten further down.
            dropJob(&ring);
            datmanReplayRingRelease(&ring);
        }
    }
    if (gHeaderReset)
        gHeaderReset(manager->record);
    for (std::uint32_t i = 0; i < kDatmanReplayRecordFrames; ++i)
        datmanReplayResetFrame(manager->record + kDatmanReplayHeaderSize +
                               std::size_t(i) * kDatmanReplayFrameSize);
    for (std::uint32_t i = 0; i < kDatmanReplayShortFrames; ++i)
        datmanReplayResetFrame(manager->shortFrames + std::size_t(i) * kDatmanReplayFrameSize);
    std::uint32_t live = lowDetail() ? kDatmanReplayLiveFrames / 2 : kDatmanReplayLiveFrames;
    for (datmanReplayRing& ring : manager->rings) {
        // Saved rings get the live size as well; it is a placeholder until datmanReplayCopyRing
        // sets their size to the capacity of the copy.
        ring = datmanReplayRing{};
        ring.next = ring.newest = datmanReplayPos(0, live);
    }
    manager->currentRingNumber = 0;
    manager->currentRing = &manager->rings[0];
    datmanReplayRing& ring0 = manager->rings[0];
    // Ring 0 records straight into the replay record, so loading or saving needs no separate copy
    // of its frames. Its owned flag stays 0, which keeps release and packing away from this
    // memory.
    ring0.frames = manager->record + kDatmanReplayHeaderSize;
    ring0.frameCapacity = kDatmanReplayRecordFrames;
    datmanReplayRing& ring1 = manager->rings[1];
    ring1.frames = manager->shortFrames;
    ring1.frameCapacity = kDatmanReplayShortFrames;
    std::uint32_t shortSize =
        lowDetail() ? kDatmanReplayShortFrames / 2 : kDatmanReplayShortFrames;
    ring1.next = ring1.newest = datmanReplayPos(0, shortSize);
}

void datmanReplayDestroyRings(datmanReplayDataManager* manager)
{
    if (!manager)
        return;
    if (gReplayManager == manager)
        gReplayManager = nullptr;
    // A queued packing is dropped and a running one waited for, so the
    // passes below end even when the compression worker is gone.
    for (datmanReplayRing& ring : manager->rings)
        if (ring.job)
            sysCompressRelease(ring.job);
    // Each pass visits every ring even after a refusal; rings released earlier answer true at once
    // because owned is 0.
    for (;;) {
        bool all = true;
        for (datmanReplayRing& ring : manager->rings)
            if (!datmanReplayRingRelease(&ring))
                all = false;
        if (all)
            break;
        zqSleep(1);
    }
}

// A ring that is being packed, or whose release is pending, still has its frames and is therefore
// not offered.
std::uint32_t datmanReplayFindFreeRing(datmanReplayDataManager* manager)
{
    if (!manager)
        return kDatmanReplayRings;
    for (std::uint32_t i = kDatmanReplayFirstSaved; i < kDatmanReplayRings; ++i)
        if (!manager->rings[i].frames && !manager->rings[i].packed)
            return i;
    return kDatmanReplayRings;
}

bool datmanReplayLoadRecord(datmanReplayDataManager* manager, const std::uint8_t* record,
                            std::uint64_t size)
{
    if (!manager || !record || size < kDatmanReplayRecordSize)
        return false;
    datmanReplayCopyRecord(manager->record, record);
    datmanReplayRing& ring0 = manager->rings[0];
    // The length follows the loaded header and not the current quality, so a recording of 300
    // frames keeps that size at a higher quality.
    std::uint32_t s = (manager->record[7] & 0x80) ? kDatmanReplayLiveFrames / 2
                                                 : kDatmanReplayLiveFrames;
    if (ring0.frames)
        s = std::min(s, ring0.frameCapacity);
    // The modulo keeps a stored index inside the ring: 605 with size 600 gives 5.
    std::uint32_t index = s ? datmanReplayLe16(manager->record + 4) % s : 0;
    ring0.next = datmanReplayPos(std::int32_t(index), s);
    ring0.newest = datmanReplayPosBack(ring0.next);
    return true;
}

const std::uint8_t* datmanReplaySaveRecord(datmanReplayDataManager* manager)
{
    if (!manager)
        return nullptr;
    // Loading reads the index back from these same two bytes. The returned pointer is the live
    // record, so later writes to ring 0 show through it.
    datmanReplayPut16(manager->record + 4, datmanReplayPosIndex(manager->rings[0].next));
    return manager->record;
}

bool datmanReplayPollPacking(datmanReplayDataManager* manager)
{
    if (!manager)
        return false;
    bool busy = false;
    // Does not stop at the first busy ring, so a slow job does not hold up collecting the finished
    // ones.
    for (std::uint32_t i = kDatmanReplayFirstSaved; i < kDatmanReplayRings; ++i)
        if (datmanReplayFinishPack(&manager->rings[i]))
            busy = true;
    return busy;
}

void datmanReplayReleasePending(datmanReplayDataManager* manager)
{
    if (!manager)
        return;
    for (std::uint32_t i = kDatmanReplayFirstSaved; i < kDatmanReplayRings; ++i)
        if (manager->rings[i].releasePending)
            datmanReplayClear(&manager->rings[i]);
}

bool datmanReplaySaveRing(datmanReplayDataManager* manager, std::uint32_t a, std::uint32_t d,
                          std::uint16_t maxFrames, bool pack)
{
    if (!manager || a >= kDatmanReplayRings || d >= kDatmanReplayRings || a == d)
        return false;
    datmanReplayRing* source = &manager->rings[a];
    datmanReplayRing* destination = &manager->rings[d];
    // A packed ring counts 0 frames, so without this step nothing would be copied from it.
    datmanReplayUnpack(source);
    std::uint16_t n = datmanReplayCountFrames(source);
    bool result = false;
    if (n > 0) {
        // A saved ring is made just as long as the copy needs, while a live one keeps its size as
        // the limit. With 450 frames and maxFrames 300, a saved ring gets capacity 300 and the
        // newest 300 frames.
        std::uint32_t capacity = d >= kDatmanReplayFirstSaved ? n : ringSize(destination);
        capacity = std::min<std::uint32_t>(capacity, maxFrames);
        result = datmanReplayCopyRing(destination, source, n, std::uint16_t(capacity));
    }
    // Done even when nothing was copied, so that a source unpacked above is deflated again. A live
    // ring passes through unchanged because it does not own its frames.
    if (pack) {
        datmanReplayPack(source, false);
        datmanReplayPack(destination, true);
    }
    return result;
}
