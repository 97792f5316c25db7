/*
 * Resets, reads, writes and copies replay frames as plain bytes at fixed offsets. Multi-byte
 * numbers go through the little-endian helpers, so a frame pointer needs no alignment. Nothing is
 * kept between calls, and neither pointers nor indexes are checked, so the caller must pass
 * buffers of full size. The reset writes an x of 32767.0 to mark missing data, and storing a real
 * position over it ends that mark.
 */
#include "prg/system/replay/datmanReplayFrame.h"

#include <bit>
#include <cstring>

#include "prg/system/utility/sysMath.h"

namespace {

zqVec3 getVec3(const std::uint8_t* p)
{
    return zqVec3{datmanReplayLeFloat(p), datmanReplayLeFloat(p + 4), datmanReplayLeFloat(p + 8)};
}

void putVec3(std::uint8_t* p, const zqVec3& v)
{
    datmanReplayPutFloat(p, v.x);
    datmanReplayPutFloat(p + 4, v.y);
    datmanReplayPutFloat(p + 8, v.z);
}

}  // namespace

// Entry 2 starts at 240 * 2 = 480. The index must stay below 25, because 25 * 240 = 6000 is
// already the ball.
zqVec3 datmanReplayEntryPosition(const std::uint8_t* frame, std::uint32_t e)
{
    return getVec3(frame + kDatmanReplayEntrySize * e);
}

void datmanReplaySetEntryPosition(std::uint8_t* frame, std::uint32_t e, const zqVec3& p)
{
    putVec3(frame + kDatmanReplayEntrySize * e, p);
}

zqVec3 datmanReplayBallPosition(const std::uint8_t* frame)
{
    return getVec3(frame + kDatmanReplayFrameBall);
}

// Storing an x other than 32767.0 also makes datmanReplayFrameEmpty answer false for the frame.
void datmanReplaySetBallPosition(std::uint8_t* frame, const zqVec3& p)
{
    putVec3(frame + kDatmanReplayFrameBall, p);
}

bool datmanReplayFrameEmpty(const std::uint8_t* frame)
{
    // Exact comparison works here: 32767.0 has an exact float form and its bits are stored
    // unchanged.
    return datmanReplayLeFloat(frame + kDatmanReplayFrameBall) == kDatmanReplayMarker;
}

void datmanReplayClearEntryState(std::uint8_t* stateBlock)
{
    // The last 4 of the block's 216 bytes keep their value, although a frame copy carries them
    // along.
    std::memset(stateBlock, 0, kDatmanReplayStateRecordSize);
}

void datmanReplayResetFrame(std::uint8_t* frame)
{
    for (std::uint32_t e = 0; e < kDatmanReplayEntries; ++e) {
        std::uint8_t* entry = frame + kDatmanReplayEntrySize * e;
        putVec3(entry, zqVec3{kDatmanReplayMarker, 0.0f, 0.0f});
        datmanReplayClearEntryState(entry + kDatmanReplayEntryStateBlock);
        datmanReplayPut16(entry + kDatmanReplayEntryValue16, 0);
        entry[kDatmanReplayEntryByteValue] = 0;
    }
    putVec3(frame + kDatmanReplayFrameBall, zqVec3{kDatmanReplayMarker, 0.0f, 0.0f});
    for (std::uint32_t i = 0; i < 4; ++i)
        datmanReplayPutFloat(frame + kDatmanReplayFrameFloats + 4 * i, 0.0f);
    std::memset(frame + kDatmanReplayFrameState, 0, 4);
    datmanReplayPut16(frame + kDatmanReplayFrameInfoFirst16, 0);
    datmanReplayPut16(frame + kDatmanReplayFrameInfoSecond16, 0);
}

void datmanReplayCopyFrame(std::uint8_t* destination, const std::uint8_t* source)
{
    for (std::uint32_t e = 0; e < kDatmanReplayEntries; ++e) {
        std::uint32_t o = kDatmanReplayEntrySize * e;
        // Each entry takes two copies to step over bytes 12-15: first 0-11, then 216 + 4 = 220
        // bytes from 16 to 235. Both use memcpy, so the two frames must not overlap.
        std::memcpy(destination + o, source + o, 12);
        std::memcpy(destination + o + kDatmanReplayEntryStateBlock,
                    source + o + kDatmanReplayEntryStateBlock,
                    kDatmanReplayStateBlockSize + 4);  // state block, 16-bit value, two bytes
    }
    // Eleven floats, six bytes and three 16-bit values.
    std::memcpy(destination + kDatmanReplayFrameBall, source + kDatmanReplayFrameBall,
                kDatmanReplayFrameSize - kDatmanReplayFrameBall);
}

void datmanReplayCopyRecord(std::uint8_t* destination, const std::uint8_t* source)
{
    std::memcpy(destination, source, kDatmanReplayHeaderSize);
    for (std::uint32_t i = 0; i < kDatmanReplayRecordFrames; ++i) {
        std::uint32_t o = kDatmanReplayHeaderSize + i * kDatmanReplayFrameSize;
        datmanReplayCopyFrame(destination + o, source + o);
    }
}

// A reset leaves these fields alone, so a reused frame keeps its former holder, flag and
// quaternion until this runs.
void datmanReplaySetFramePose(std::uint8_t* frame, std::uint8_t holderSlot, std::uint8_t flag,
                              const zqMatrix& rotation)
{
    frame[kDatmanReplayFrameHolder] = holderSlot;
    frame[kDatmanReplayFrameFlag] = flag;
    zqQuaternion q;
    sysMatrixToQuaternion(&rotation, &q);
    sysQuaternionNormalize(&q, &q);
    std::uint8_t* p = frame + kDatmanReplayFrameQuaternion;
    datmanReplayPutFloat(p, q.x);
    datmanReplayPutFloat(p + 4, q.y);
    datmanReplayPutFloat(p + 8, q.z);
    datmanReplayPutFloat(p + 12, q.w);
}
