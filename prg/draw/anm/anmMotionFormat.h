#pragma once
// The motion data block as the game and the data builder both see it:
// header offsets, entry sizes, the motion classes the match code tests, the
// frame units, and our record of match marks in the extra block. Constants
// only, so the data builder can include it.
//
// Frames in a block are stored at 30 Hz; accessors answer 60 Hz frames
// (doubled). Motion-local space: metres, y up, the body faces +z and its
// right is +x. The tracked-point keys of table A hold model-space
// coordinates x 256 with y and z negated (a point d metres ahead at height h
// is stored as (0, -256 h, -256 d)).
#include <cstdint>

namespace anmfmt {

constexpr std::uint32_t kHeaderSize = 64;
constexpr std::uint32_t kMotionTableSize = 3419;  // ids 0..3418
constexpr std::uint16_t kNoMotion = 0xFFFF;

// Header offsets.
constexpr std::uint32_t kOffLoop = 0, kOffFlags = 1, kOffKind = 2, kOffClass = 3, kOffBlend = 4, kOffKick = 5,
                        kOffSwing = 6, kOffSupport = 7, kOffByte8 = 8, kOffTurnKind = 9, kOffFormat = 11,
                        kOffTrackedBone = 12, kOffId = 14, kOffTurnDegrees = 16, kOffContactFlags = 18,
                        kOffNextMotion = 20, kOffNextTime = 22, kOffRecover = 24, kOffRelease = 26,
                        kOffWindowFirst = 28, kOffWindowLast = 30, kOffSubFirst = 32, kOffSubSecond = 34,
                        kOffKey = 36, kOffBaseSpeed = 38, kOffTableA = 40, kOffFrameRanges = 42,
                        kOffRanges = 44, kOffContacts = 46, kOffExtra = 48, kOffTimeline = 50,
                        kOffKeyFrames = 52, kOffFrameTable = 54, kOffEffects = 56, kOffTableB = 58,
                        kOffSubRanges = 60, kOffBoneList = 62;

// Flag bits of byte 1.
constexpr std::uint8_t kFlagStartOffset = 0x01;
constexpr std::uint8_t kFlagWideFrameTable = 0x02;
constexpr std::uint8_t kFlagFloatTravel = 0x04;

// Turn kinds (byte 9).
constexpr std::uint8_t kTurnNone = 0, kTurnWhole = 1, kTurnAfterKey = 2, kTurnBeforeKey = 3, kTurnKeyed = 4;

// Motion classes (byte 3) as the match code tests them.
enum Class : std::uint8_t {
    kClassWalk = 0,        // walks and stands
    kClassTurn = 1,        // turns on the spot, pivots, stops
    kClassRun = 2,
    kClassIdle = 3,
    kClassBallWalk = 4,
    kClassKick = 5,
    kClassStrike = 6,
    kClassVolley = 7,
    kClassTrapThigh = 8,
    kClassTrapChest = 9,
    kClassTrapSole = 10,
    kClassTouch = 11,
    kClassLongKick = 12,
    kClassDribble = 13,
    kClassDribbleTouch = 14,
    kClassShoulder = 17,
    kClassTackle = 18,
    kClassSlide = 19,
    kClassStumble = 20,
    kClassFallen = 21,
    kClassSeparate = 22,
    kClassHeader = 24,
};

// The match-marks record in the extra block (little-endian): u16 version,
// u16 byte size, then u16 fields; the frame fields are 30 Hz.
constexpr std::uint16_t kMarksVersion = 1;
enum MarkField : std::uint32_t {
    kMarkRetime = 0,
    kMarkCancel,
    kMarkFirst,
    kMarkSecond,
    kMarkGetUp,
    kMarkTurnEnd,
    kMarkBrake,
    kMarkPhase,
    kMarkTakeOff,
    kMarkFrameFields,            // fields before this one are frames
    kMarkContact = kMarkFrameFields,  // in frame pairs, as stored
    kMarkClassValue,
    kMarkTouch,
    kMarkSecondSpeed,
    kMarkFieldCount
};
constexpr std::uint32_t kMarksSize = 4 + 2 * kMarkFieldCount;

// The look keys of a scene motion follow the marks when the record's byte
// size covers them: s16 the motion's own key value (negative: none), u16 the
// key count n, then n keys {u16 frame (30 Hz), s16 kind}. A kind of 0 or
// more names the partner whose motion has that own key value; -1 to -4 are
// the fixed looks (eyes off, straight ahead, the ball, the referee's
// designated player).
constexpr std::uint32_t kLookKeysAt = kMarksSize;
constexpr std::uint32_t kLookKeySize = 4;

// The mapped kind of byte 2.
constexpr std::uint8_t kKindMap[19] = {3, 0, 1, 2, 4, 5, 9, 11, 12, 14, 15, 10, 7, 8, 17, 18, 16, 19, 20};

}  // namespace anmfmt
