#pragma once
// Key-framed values: an animation is a list of tracks; each track holds key
// times and key values for one target value (a rotation, a position, a
// scalar) and an interpolation handler chosen by its channel id. A player
// advances a time and writes the interpolated values of all (or of
// selected) tracks into a target block.
//
// Key values are little-endian data as loaded; the loader that builds a
// track checks that its arrays hold keyCount entries of the channel's key
// size (zqKeyValueSize).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"

// (destination, key values, key index i, key index j, factor 0..1).
using zqKeyHandler = void (*)(void* destination, const void* keys, std::uint32_t i,
                              std::uint32_t j, float factor);

// The handler of a channel id, or null for an id outside the channel table.
zqKeyHandler zqKeyHandlerFor(std::uint8_t channelId);
// Bytes of one key of a channel (0 for an unknown channel).
std::size_t zqKeyValueSize(std::uint8_t channelId);

// The interpolation handlers by channel id.
void zqKeyRotation(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                   float f);  // 1
void zqKeyRotationPair(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                       float f);  // 2
void zqKeyVector(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                 float f);  // 4, 10
void zqKeyNothing(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                  float f);  // 7, 11
void zqKeyScalar(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                 float f);  // 8
void zqKeyAxisAngle(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                    float f);  // 22
void zqKeyAxisAnglePair(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                        float f);  // 23
void zqKeyHalfVector(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                     float f);  // 25
void zqKeyPackedRotation(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                         float f);  // 26
void zqKeyStep(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
               float f);  // 27

// Spherical interpolation along the shorter arc; nearly equal rotations are
// interpolated linearly.
zqQuaternion zqKeySlerp(const zqQuaternion& a, const zqQuaternion& b, float t);

// Compact key decoders.
float zqKeyHalfToFloat(std::uint16_t half);               // bias 15 -> 127, no special values
zqVec3 zqKeyDecodeHalfVector(const std::uint8_t* key);    // 6 bytes
zqQuaternion zqKeyDecodeAxisAngle(const std::uint8_t* key);  // 8 bytes
zqQuaternion zqKeyDecodePackedRotation(const std::uint8_t* key);  // 8 bytes

struct zqKeyTrack {
    std::uint16_t keyCount = 0;
    std::uint8_t channelId = 0;
    std::uint8_t maskBit = 0;
    std::uint32_t targetOffset = 0;
    const std::uint16_t* times = nullptr;  // keyCount ascending frame numbers
    const void* values = nullptr;
    zqKeyHandler handler = nullptr;
};

// A track with the handler of its channel id.
zqKeyTrack zqKeyTrackMake(std::uint16_t keyCount, std::uint8_t channelId, std::uint8_t maskBit,
                          std::uint32_t targetOffset, const std::uint16_t* times,
                          const void* values);

// The process-wide animation rate (frames per second): 59.97 at program
// load; the game sets 30.
float zqKeyAnimationRate();
void zqKeySetAnimationRate(float rate);

struct zqKeyAnimation {
    std::uint32_t value = 0;
    float keyRate = 0.0f;
    std::uint16_t lengthFrames = 0;
    std::uint8_t trackCount = 0;
    std::vector<zqKeyTrack> tracks;
};

// An animation at the current animation rate; null for no tracks or more
// than 255.
zqKeyAnimation* zqKeyAnimationCreate(std::uint32_t value, std::uint16_t lengthFrames,
                                     std::vector<zqKeyTrack> tracks);

// Key search: the last key at or before the frame (0 before the first key).
std::uint32_t zqKeySearch(const zqKeyTrack& track, std::int32_t frame);

struct zqKeySegment {
    std::uint32_t i = 0;
    std::uint32_t j = 0;
    float factor = 0.0f;
};
zqKeySegment zqKeySegmentAt(const zqKeyTrack& track, std::int32_t frame, float x);

// A channel mask: bit b of word b / 32, for every 8-bit mask bit.
using zqKeyChannelMask = std::array<std::uint32_t, 8>;

// An object whose block the player can write into.
struct zqKeyTargetHolder {
    void* block = nullptr;
};

class zqKeyPlayer {
public:
    static constexpr std::uint32_t kModeLoop = 0x2;
    static constexpr std::uint32_t kStatusEnd = 0x1;
    static constexpr std::uint32_t kStatusWrapped = 0x2;

    virtual ~zqKeyPlayer() = default;
    virtual void advance(float seconds);
    // Without a mask as apply.
    virtual void applyMasked(void* target, const zqKeyChannelMask* mask);
    virtual void apply(void* target);
    virtual void applyMaskedTo(zqKeyTargetHolder* holder, const zqKeyChannelMask* mask);
    virtual void applyTo(zqKeyTargetHolder* holder);
    virtual void setAnimation(const zqKeyAnimation* animation);

    const zqKeyAnimation* animation = nullptr;  // not owned
    std::uint32_t mode = 0;
    std::uint32_t status = 0;
    float time = 0.0f;
    float previousTime = 0.0f;
};
