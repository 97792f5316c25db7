#pragma once
// Replay frame records: the 6,056-byte little-endian frames that the replay
// rings hold (and that packed rings deflate), with the reset, copy and pose
// operations on them.
//
//   240 e + 0     3 floats  actor entry e (0-24): position; x = 32767.0 marks
//                           an entry without data
//   240 e + 16    216       the actor's state block; its first 212 bytes are
//                           the entry state record
//   240 e + 232   2         16-bit value of the actor
//   240 e + 234   1         byte value of the actor
//   240 e + 235   1         byte copied with the frame
//   6000          3 floats  ball position; x = 32767.0 marks an empty frame
//   6012          4 floats  given with the frame
//   6028          4 floats  orientation quaternion (x, y, z, w)
//   6044          1         player slot of the ball holder (26: none)
//   6045          1         flag byte
//   6046          1         state code
//   6047..6049    3         bytes of the frame information
//   6050, 6052    2 x 16    values of the frame information
//   6054          16        copied with the frame
// Entries 0-10 are side 0's players, 11-21 side 1's, 22-24 the officials.
#include <bit>
#include <cstdint>

#include "zq/zqMath.h"

constexpr std::uint32_t kDatmanReplayFrameSize = 6056;
constexpr std::uint32_t kDatmanReplayEntrySize = 240;
constexpr std::uint32_t kDatmanReplayEntries = 25;
constexpr std::uint32_t kDatmanReplayStateBlockSize = 216;
constexpr std::uint32_t kDatmanReplayStateRecordSize = 212;
constexpr std::uint32_t kDatmanReplayHeaderSize = 3232;
constexpr std::uint32_t kDatmanReplayRecordFrames = 600;
constexpr std::uint32_t kDatmanReplayRecordSize =
    kDatmanReplayHeaderSize + kDatmanReplayRecordFrames * kDatmanReplayFrameSize;
constexpr float kDatmanReplayMarker = 32767.0f;

// Offsets.
constexpr std::uint32_t kDatmanReplayEntryStateBlock = 16;
constexpr std::uint32_t kDatmanReplayEntryValue16 = 232;
constexpr std::uint32_t kDatmanReplayEntryByteValue = 234;
constexpr std::uint32_t kDatmanReplayEntryByteCopied = 235;
constexpr std::uint32_t kDatmanReplayFrameBall = 6000;
constexpr std::uint32_t kDatmanReplayFrameFloats = 6012;
constexpr std::uint32_t kDatmanReplayFrameQuaternion = 6028;
constexpr std::uint32_t kDatmanReplayFrameHolder = 6044;
constexpr std::uint32_t kDatmanReplayFrameFlag = 6045;
constexpr std::uint32_t kDatmanReplayFrameState = 6046;
constexpr std::uint32_t kDatmanReplayFrameInfoByte1 = 6047;
constexpr std::uint32_t kDatmanReplayFrameInfoFirst16 = 6050;
constexpr std::uint32_t kDatmanReplayFrameInfoSecond16 = 6052;
constexpr std::uint32_t kDatmanReplayFrameCopied16 = 6054;

// Floats of a frame, little-endian at any offset. Inline: the replay reads
// and writes every field of every frame through them.
inline float datmanReplayLeFloat(const std::uint8_t* p)
{
    const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                            (std::uint32_t(p[3]) << 24);
    return std::bit_cast<float>(v);
}
inline void datmanReplayPutFloat(std::uint8_t* p, float f)
{
    const std::uint32_t v = std::bit_cast<std::uint32_t>(f);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}
inline std::uint16_t datmanReplayLe16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline void datmanReplayPut16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

// Position of actor entry e (0-24) and of the ball.
zqVec3 datmanReplayEntryPosition(const std::uint8_t* frame, std::uint32_t e);
void datmanReplaySetEntryPosition(std::uint8_t* frame, std::uint32_t e, const zqVec3& p);
zqVec3 datmanReplayBallPosition(const std::uint8_t* frame);
void datmanReplaySetBallPosition(std::uint8_t* frame, const zqVec3& p);
// True when the frame holds no data (its ball x is the marker).
bool datmanReplayFrameEmpty(const std::uint8_t* frame);

// Clears the entry state record (the first 212 bytes of a state block).
void datmanReplayClearEntryState(std::uint8_t* stateBlock);
// Frame record reset: every entry {32767.0, 0.0, 0.0}, its state record
// cleared, its 16-bit value and byte value 0; the ball 32767.0, 0.0, 0.0,
// the four given floats 0.0, the last four of the six bytes and the first
// two 16-bit values 0. The quaternion, the holder slot, the flag byte, the
// copied bytes and the unused bytes stay as they are.
void datmanReplayResetFrame(std::uint8_t* frame);
// Frame copy: field by field; the unused bytes of the entries (12-15 and
// 236-239) are not copied.
void datmanReplayCopyFrame(std::uint8_t* destination, const std::uint8_t* source);
// Replay record copy: the 3,232-byte header whole, then the 600 frames.
void datmanReplayCopyRecord(std::uint8_t* destination, const std::uint8_t* source);
// Frame pose: holder slot and flag byte, and the normalised quaternion of
// the rotation matrix.
void datmanReplaySetFramePose(std::uint8_t* frame, std::uint8_t holderSlot, std::uint8_t flag,
                        const zqMatrix& rotation);
