#pragma once
// Texture (UV) animation of a menu model's materials. The resource
// (little-endian, offsets from its start): +4 s16 frame count, +8 s32 own
// frame rate, +12 flags (bit 0: the own rate holds, else the global 30),
// +16 a zero-terminated list of block offsets: entry 0 the material block
// (u32 0xFF010008, +4 s16 element count n, +8 n 64-bit material ids),
// entry 1 the curve block (+8 a zero-terminated list of u32 curve record
// offsets from the curve block). Curve record: +0 s16 curve kind (a scalar
// key format of the animation evaluator), +4 u16 key count, +6 target (0
// offset u, 1 offset v, 2 scale u, 3 scale v, 4 rotation), +7 element
// index, +8 u32 offset of the u16 key frames, +12 u32 offset of the key
// values (both from the curve record).
//
// The resource is untrusted: every offset, count and index is checked when
// the player is made, and a damaged one gives no player.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zq/zqAnimData.h"
#include "zq/zqMath.h"

constexpr std::uint32_t kMnUvMaterialMagic = 0xFF010008u;

// Where the player writes: one texture matrix and one changed byte per
// material of the model.
class mnUvMaterialSink {
public:
    virtual ~mnUvMaterialSink() = default;
    virtual void setTextureMatrix(std::uint32_t material, const zqMatrix& matrix) = 0;
};

class mnUvAnime {
public:
    struct Curve {
        zqAnimChannel channel;
        std::uint8_t target = 0;
        std::uint8_t element = 0;
    };

    // The player of `size` bytes of resource against the model's material
    // ids (index = material); null when the resource is damaged or names a
    // material the model lacks. The resource must outlive the player.
    static mnUvAnime* create(const std::uint8_t* data, std::size_t size,
                             const std::vector<std::uint64_t>& materialIds);

    // Sets the time (seconds); past either end it wraps once by the length
    // with the loop flag, else it is held there and the player ends.
    void setTime(float t);
    // Evaluates every curve at the time, advances the time by `step` and
    // writes every element's texture matrix into the sink.
    void apply(float step, mnUvMaterialSink* sink);
    float rate() const;
    float length() const { return static_cast<float>(frameCount) / rate(); }

    std::vector<std::uint32_t> materialIndex;
    std::vector<std::array<float, 5>> values;  // offset u, offset v, scale u, scale v, rotation
    std::vector<Curve> curves;
    std::int16_t frameCount = 0;
    std::int32_t ownRate = 0;
    std::uint8_t flags = 0;
    std::uint8_t loop = 1;
    std::uint8_t ended = 0;
    float time = 0.0f;
};

// T(0, -1) S(su, sv) T(0, 1) T(ou - 0.5, ov - 0.5) Rz(r) T(0.5, 0.5), row
// vectors; the neutral values (0, 0, 1, 1, 0) give the identity.
zqMatrix mnUvAnimeMatrix(const std::array<float, 5>& v);
