#pragma once
// Key-frame animation resources (motions, animated cameras and objects) and
// the player that runs their time and samples one channel at a time.
//
// Resource blocks (little-endian; every block starts with a 32-bit tag;
// offsets are from the start of the root block):
//   0xFF010001 root: +4 u32 frame value handed to every track, +16 a
//              zero-terminated list of u32 block offsets
//   0xFF010002 track group: +8 a zero-terminated list of channel record
//              offsets (from the group's start)
//   0xFF010006 track group of exactly six channels: +8 six offsets
//   0xFF010003 key frame table: +4 u16 count, +8 u32 offset of the u16 frames
// Channel record (16 bytes): +0 key format, +4 u16 key count, +6 target (the
// bone the channel drives), +7 key stride (0, or the format's key size),
// +8 u32 offset of the key data, +12 u32 offset of the u16 key frame numbers
// (both from the record's start).
//
// The decoded object points into the resource and copies none of it but the
// packed rotation keys, decoded once (see zqAnimChannel::rotations); every
// offset, count and size is checked against the resource's size when it is
// created, so a damaged resource gives no object rather than a bad read.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "zq/zqMath.h"

constexpr std::uint32_t zqAnimTagRoot = 0xFF010001u;
constexpr std::uint32_t zqAnimTagTrackGroup = 0xFF010002u;
constexpr std::uint32_t zqAnimTagKeyTable = 0xFF010003u;
constexpr std::uint32_t zqAnimTagTrackGroup6 = 0xFF010006u;

// Output kinds of a sample.
constexpr std::int32_t zqAnimOutNone = 0;
constexpr std::int32_t zqAnimOutRotation = 1;
constexpr std::int32_t zqAnimOutTranslation = 2;
constexpr std::int32_t zqAnimOutScalar = 3;
constexpr std::int32_t zqAnimOutInteger = 4;

// Bytes of one key of a format, 0 for a format that has no interpolator.
std::uint32_t zqAnimKeySize(std::uint8_t format);
// The output kind of a format (zqAnimOutNone when it samples nothing).
std::int32_t zqAnimOutputKind(std::uint8_t format);

// A channel's decoded key rotations, made by whichever thread samples the
// channel first (should two race, the table that lands first is kept; both
// hold the same values).
struct zqAnimKeyRotations {
    std::atomic<const zqQuaternion*> table{nullptr};
    zqAnimKeyRotations() = default;
    zqAnimKeyRotations(const zqAnimKeyRotations&) = delete;
    zqAnimKeyRotations& operator=(const zqAnimKeyRotations&) = delete;
    ~zqAnimKeyRotations() { delete[] table.load(); }
};

// A channel's key search answered beforehand for every whole frame before
// its last key: entry f holds the key the search finds for frame f (low 16
// bits) and the key it blends towards (high 16 bits). Made like the
// rotations, on the first sample, and only for channels whose last key frame
// is small beside the key count.
struct zqAnimKeyIndex {
    std::atomic<const std::uint32_t*> table{nullptr};
    zqAnimKeyIndex() = default;
    zqAnimKeyIndex(const zqAnimKeyIndex&) = delete;
    zqAnimKeyIndex& operator=(const zqAnimKeyIndex&) = delete;
    ~zqAnimKeyIndex() { delete[] table.load(); }
};

struct zqAnimChannel {
    std::uint8_t format = 0;
    std::uint8_t target = 0;
    std::uint16_t keyCount = 0;
    std::uint32_t keySize = 0;
    const std::uint8_t* keys = nullptr;    // keyCount keys of keySize bytes
    const std::uint8_t* frames = nullptr;  // keyCount u16 frame numbers
    // The rotations of a packed rotation format's keys (one a key, two for
    // the paired formats 23 and 24), decoded on the channel's first sample;
    // none on a channel made by hand, which decodes its keys as it samples.
    std::shared_ptr<zqAnimKeyRotations> rotations;
    // The key search's answers (see zqAnimKeyIndex); none on a channel made
    // by hand, which searches its keys as it samples.
    std::shared_ptr<zqAnimKeyIndex> index;

    std::uint16_t frameAt(std::uint32_t i) const
    {
        return static_cast<std::uint16_t>(frames[2 * i] | (frames[2 * i + 1] << 8));
    }
};

struct zqAnimTrack {
    std::uint32_t frameValue = 0;  // the root's value: the track's frame count
    float rate = 30.0f;
    std::vector<zqAnimChannel> channels;
};

struct zqAnimData {
    std::vector<zqAnimTrack> tracks;
    std::uint32_t frameValue = 0;
    // The key frame table (none without a 0xFF010003 block).
    std::uint16_t keyTableCount = 0;
    const std::uint8_t* keyTable = nullptr;

    // One more than the highest channel target of every track (0 without
    // channels).
    std::uint32_t targetCount() const;
    // targetCount() as it was when the resource was decoded (a decoded
    // resource never changes; the samplers ask it of every pose); 0 on an
    // object made by hand, which counts its channels each time.
    std::uint32_t decodedTargets = 0;
};

// Decodes a resource of `size` bytes; null when it is not a root block or
// any offset, count or size in it does not fit.
zqAnimData* zqAnimDataCreate(const void* resource, std::size_t size);
void zqAnimDataDestroy(zqAnimData* data);
// The first track group (0xFF010002) of a resource's block list: its offset
// from the root, or 0 when there is none or the list does not fit.
std::uint32_t zqPackFindTrackGroup(const void* resource, std::size_t size);

// The global default frame rate of animations without a rate of their own.
void zqAnimSetDefaultRate(float rate);
float zqAnimDefaultRate();

struct zqAnimSample {
    std::int32_t kind = zqAnimOutNone;
    std::int32_t target = -1;
    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec4 translation{0.0f, 0.0f, 0.0f, 1.0f};
    float scalar = 0.0f;
    std::int32_t integer = 0;
};
void zqAnimSampleInit(zqAnimSample* sample);

// Samples one channel at frame position x (the key search uses frame, the
// whole frame number of x). A channel without keys or without an
// interpolator leaves the record unchanged and answers false.
bool zqAnimSampleChannel(const zqAnimChannel& channel, float x, std::int32_t frame, zqAnimSample* out);

// A playing instance of one animation: the data (not owned), its frame
// count, its own rate and the flag that says the rate is its own.
struct zqAnimInstance {
    const zqAnimData* data = nullptr;
    std::uint32_t frameCount = 0;
    float ownRate = 0.0f;
    std::uint32_t flags = 0;  // bit 0: ownRate holds
    float rate() const;
    float duration() const;
};

class zqAnimPlayer {
public:
    static constexpr std::uint32_t kModeLoop = 0x2;
    static constexpr std::uint32_t kStatusEnd = 0x1;
    static constexpr std::uint32_t kStatusWrapped = 0x2;

    explicit zqAnimPlayer(const zqAnimData* data = nullptr) { rebind(data); }

    void advance(float dt, float factor);
    void setTime(float t);
    // A new instance for the data (frame count from the first track).
    void rebind(const zqAnimData* data);
    void setInstance(const zqAnimInstance& i) { instance = i; }
    void setMode(std::uint32_t m) { mode = m; }
    void addMode(std::uint32_t m) { mode |= m; }
    void setStatus(std::uint32_t s) { status = s; }
    void addStatus(std::uint32_t s) { status |= s; }
    std::uint32_t frameCount() const { return instance.frameCount; }
    const zqAnimData* data() const { return instance.data; }
    // Samples channel `channel` of the first track at the player's time.
    bool sample(std::uint32_t channel, zqAnimSample* out) const;

    zqAnimInstance instance;
    std::uint32_t mode = 0;
    std::uint32_t status = 0;
    float time = 0.0f;
    float previousTime = 0.0f;
    float speed = 1.0f;

private:
    void place(float h, std::int32_t frame);
};
