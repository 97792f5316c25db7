/*
 * Decodes key-frame animation resources into tracks of channels, samples a channel at a frame
 * position, and runs a player's clock over them. Decoding checks offsets and sizes first, so the
 * samplers read key bytes without further bounds checks; the resource must outlive the decoded
 * data because channels point into it. Sampling finds the two keys around a frame, works out a
 * blend factor and interpolates by key format. Decoded rotations and key search tables are built
 * on first use and published atomically, so threads can share a channel. The player turns time
 * into frames with the instance's rate, then wraps or stops at the ends.
 */
#include "zq/zqAnimData.h"

#include <cmath>
#include <cstring>

#include "zq/zqKeyTrack.h"

namespace {

// Tracks copy this when they are decoded, but instances without a rate of their own read it on
// each call, so a change alters their speed at once.
float gDefaultRate = 30.0f;

// Built byte by byte, so the data needs no alignment and reads as little-endian on any host.
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

float getFloat(const std::uint8_t* p)
{
    const std::uint32_t bits = get32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

zqQuaternion getQuaternion(const std::uint8_t* p) { return {getFloat(p), getFloat(p + 4), getFloat(p + 8), getFloat(p + 12)}; }

struct FormatRow {
    std::uint8_t format;
    std::int32_t kind;
    std::uint8_t keySize;
};

// keySize drives both the bounds checks and the step from key to key. A new format needs a row
// here and a case in zqAnimSampleChannel. Formats 7 and 11 decode but give no sample, as their
// kind is zqAnimOutNone.
constexpr FormatRow kFormats[] = {
    {1, zqAnimOutRotation, 16},    {2, zqAnimOutRotation, 32},    {3, zqAnimOutRotation, 16},
    {4, zqAnimOutTranslation, 12}, {5, zqAnimOutTranslation, 12}, {6, zqAnimOutTranslation, 12},
    {7, zqAnimOutNone, 12},        {8, zqAnimOutScalar, 4},       {10, zqAnimOutTranslation, 12},
    {11, zqAnimOutNone, 12},       {22, zqAnimOutRotation, 8},    {23, zqAnimOutRotation, 16},
    {24, zqAnimOutRotation, 16},   {25, zqAnimOutTranslation, 6}, {26, zqAnimOutRotation, 8},
    {27, zqAnimOutInteger, 4},
};

// Every format byte's row (or none), made once: the samplers look a row up
// for each channel of each pose.
struct FormatIndex {
    const FormatRow* rows[256] = {};
    constexpr FormatIndex()
    {
        for (const FormatRow& r : kFormats)
            rows[r.format] = &r;
    }
};

constexpr FormatIndex kFormatIndex{};

const FormatRow* formatRow(std::uint8_t format) { return kFormatIndex.rows[format]; }

// [offset, offset + length) lies inside a block of `size` bytes.
bool fits(std::uint64_t offset, std::uint64_t length, std::size_t size)
{
    // Subtracting after the first test avoids overflow in offset + length. With size 100, offset
    // 96 takes a length of 4 but not 5; offset 100 takes only 0.
    return offset <= size && length <= size - offset;
}

// The rotations a channel's keys stand for, worked out on its first sample:
// every body that plays the motion samples them again each frame, and most
// motions of an archive are never played at all.
const zqQuaternion* makeKeyRotations(const zqAnimChannel& c);

inline const zqQuaternion* keyRotations(const zqAnimChannel& c)
{
    if (!c.rotations)
        return nullptr;
    // The acquire pairs with the release in makeKeyRotations, so a thread that sees the pointer
    // also sees the filled table.
    if (const zqQuaternion* t = c.rotations->table.load(std::memory_order_acquire))
        return t;
    return makeKeyRotations(c);
}

[[gnu::noinline]] const zqQuaternion* makeKeyRotations(const zqAnimChannel& c)
{
    // Formats 23 and 24 hold two 8-byte rotations a key, stored side by side: key 3 fills entries
    // 6 and 7.
    const std::uint32_t per = c.format == 23 || c.format == 24 ? 2 : 1;
    auto* r = new zqQuaternion[std::size_t{c.keyCount} * per];
    for (std::uint32_t i = 0; i < c.keyCount; ++i) {
        const std::uint8_t* k = c.keys + std::size_t{i} * c.keySize;
        if (c.format == 26) {
            r[i] = zqKeyDecodePackedRotation(k);
        } else if (per == 1) {
            r[i] = zqKeyDecodeAxisAngle(k);
        } else {
            r[2 * i] = zqKeyDecodeAxisAngle(k);
            r[2 * i + 1] = zqKeyDecodeAxisAngle(k + 8);
        }
    }
    const zqQuaternion* first = nullptr;
    // If another thread published first, the exchange fails and puts that table into first; this
    // copy is then dropped. The published table belongs to the channel's shared holder, which
    // deletes it.
    if (c.rotations->table.compare_exchange_strong(first, r, std::memory_order_acq_rel, std::memory_order_acquire))
        return r;
    delete[] r;
    return first;
}

// The key whose frame is the last one at or before `frame` (the first key
// when `frame` lies before it) of a channel whose last key lies after
// `frame`, by halving; keys out of order give whichever the halving meets.
std::uint32_t searchKey(const zqAnimChannel& c, std::int32_t frame)
{
    // Needs at least one key, or hi would wrap around. With keys on frames 0, 10, 20, 30 and frame
    // 15, mid 1 moves lo to 1, mid 2 moves hi to 2, and key 1 is the answer.
    std::uint32_t lo = 0, hi = c.keyCount - 1u;  // the answer lies in [lo, hi)
    while (lo + 1 < hi) {
        const std::uint32_t mid = (lo + hi) / 2;
        if (std::int32_t{c.frameAt(mid)} <= frame)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// The key after i to blend towards: the next one on another frame, or i
// itself when every key after it lies on its frame.
std::uint32_t nextKey(const zqAnimChannel& c, std::uint32_t i)
{
    const std::uint32_t n = c.keyCount;
    if (i + 1 >= n)
        return i;
    // Skipping keys on the same frame means that a result other than i has a different frame, so
    // the sampler never divides by zero. With frames 5, 5, 9, key 0 blends towards key 2.
    std::uint32_t j = i + 1;
    while (j < n && c.frameAt(j) == c.frameAt(i))
        ++j;
    return j == n ? i : j;
}

// Channels whose last key frame passes this, or this many frames a key, keep
// searching: the table stays small beside the keys it answers for.
constexpr std::uint32_t kIndexFrames = 4096;
constexpr std::uint32_t kIndexFramesPerKey = 32;

const std::uint32_t* makeKeyIndex(const zqAnimChannel& c);

// The table of a channel with keys, or null.
inline const std::uint32_t* keyIndex(const zqAnimChannel& c)
{
    if (!c.index)
        return nullptr;
    if (const std::uint32_t* t = c.index->table.load(std::memory_order_acquire))
        return t;
    return makeKeyIndex(c);
}

[[gnu::noinline]] const std::uint32_t* makeKeyIndex(const zqAnimChannel& c)
{
    const std::uint32_t n = c.keyCount;
    if (n < 2)
        return nullptr;
    const std::uint32_t last = c.frameAt(n - 1);
    // Ten keys may reach frame 320 at most. A refusal is not stored, so this cheap test runs again
    // on each sample of such a channel.
    if (last > kIndexFrames || last > kIndexFramesPerKey * n)
        return nullptr;
    auto* t = new std::uint32_t[last + 1u];
    for (std::uint32_t f = 0; f < last; ++f) {
        const std::uint32_t i = searchKey(c, std::int32_t(f));
        // Key counts are 16-bit, so both numbers fit in one word: key 1 blending towards key 2 is
        // stored as 0x00020001.
        t[f] = i | nextKey(c, i) << 16;
    }
    // Fills the final slot only; the sampler answers frames from the last key onwards without the
    // table.
    t[last] = 0;
    const std::uint32_t* first = nullptr;
    if (c.index->table.compare_exchange_strong(first, t, std::memory_order_acq_rel, std::memory_order_acquire))
        return t;
    delete[] t;
    return first;
}

bool readChannel(const std::uint8_t* base, std::size_t size, std::uint64_t record, zqAnimChannel* out)
{
    if (!fits(record, 16, size))
        return false;
    const std::uint8_t* r = base + record;
    const FormatRow* row = formatRow(r[0]);
    if (!row)
        return false;
    // A stride of 0 means the format's own key size; another value has to match it, since keys are
    // stepped by that size.
    const std::uint8_t stride = r[7];
    if (stride != 0 && stride != row->keySize)
        return false;
    const std::uint16_t count = get16(r + 4);
    // Both offsets count from the record, not the root. 64-bit sums keep a large 32-bit offset
    // from wrapping past the check below.
    const std::uint64_t keys = record + get32(r + 8);
    const std::uint64_t frames = record + get32(r + 12);
    if (!fits(keys, std::uint64_t{count} * row->keySize, size) || !fits(frames, std::uint64_t{count} * 2, size))
        return false;
    out->format = r[0];
    out->target = r[6];
    out->keyCount = count;
    out->keySize = row->keySize;
    out->keys = base + keys;
    out->frames = base + frames;
    // Only the holder is made here; the keys are decoded on the first sample. Copies of the
    // channel share it through the shared pointer.
    if (count != 0 && (out->format == 22 || out->format == 26 || out->format == 23 || out->format == 24))
        out->rotations = std::make_shared<zqAnimKeyRotations>();
    if (count >= 2)
        out->index = std::make_shared<zqAnimKeyIndex>();
    return true;
}

zqQuaternion packedPairSquad(const std::uint8_t* ki, const std::uint8_t* kj, float t)
{
    const zqQuaternion a = zqKeySlerp(zqKeyDecodeAxisAngle(ki), zqKeyDecodeAxisAngle(kj), t);
    const zqQuaternion b = zqKeySlerp(zqKeyDecodeAxisAngle(ki + 8), zqKeyDecodeAxisAngle(kj + 8), t);
    // The weight is 0 at both ends and peaks at 0.5 halfway, so each key is met exactly on its
    // first rotation while the second bends the path between. At t = 0.25 it is 0.375.
    return zqKeySlerp(a, b, 2.0f * t * (1.0f - t));
}

// A half float whose low 15 bits are 0 is a zero, not 2^-15.
float halfToFloat(std::uint16_t h) { return (h & 0x7FFFu) == 0 ? ((h & 0x8000u) ? -0.0f : 0.0f) : zqKeyHalfToFloat(h); }

zqVec3 halfVector(const std::uint8_t* k)
{
    zqVec3 v = zqKeyDecodeHalfVector(k);
    v.x = halfToFloat(get16(k));
    v.y = halfToFloat(get16(k + 2));
    // Only a zero z is replaced, and it loses its sign; x and y are decoded anew and keep theirs.
    if ((get16(k + 4) & 0x7FFFu) == 0)
        v.z = 0.0f;
    return v;
}

}  // namespace

std::uint32_t zqAnimKeySize(std::uint8_t format)
{
    const FormatRow* r = formatRow(format);
    return r ? r->keySize : 0;
}

std::int32_t zqAnimOutputKind(std::uint8_t format)
{
    const FormatRow* r = formatRow(format);
    return r ? r->kind : zqAnimOutNone;
}

std::uint32_t zqAnimData::targetCount() const
{
    // Zero doubles as "not counted yet", so a decoded resource without channels simply counts
    // again.
    if (decodedTargets != 0)
        return decodedTargets;
    std::uint32_t n = 0;
    for (const zqAnimTrack& t : tracks)
        for (const zqAnimChannel& c : t.channels)
            if (std::uint32_t{c.target} + 1 > n)
                n = std::uint32_t{c.target} + 1;
    return n;
}

zqAnimData* zqAnimDataCreate(const void* resource, std::size_t size)
{
    // 20 bytes are the 16 before the block list plus one list entry.
    if (!resource || size < 20)
        return nullptr;
    const auto* base = static_cast<const std::uint8_t*>(resource);
    if (get32(base) != zqAnimTagRoot)
        return nullptr;
    auto* data = new zqAnimData();
    data->frameValue = get32(base + 4);
    bool ok = true;
    bool haveKeyTable = false;
    for (std::uint64_t at = 16;; at += 4) {
        if (!fits(at, 4, size)) {
            ok = false;  // the list runs off the resource
            break;
        }
        const std::uint32_t block = get32(base + at);
        if (block == 0)
            break;
        // 12 bytes cover the tag and the fields read from a key table. Blocks with other tags, and
        // key tables after the first, are passed over.
        if (!fits(block, 12, size)) {
            ok = false;
            break;
        }
        const std::uint32_t tag = get32(base + block);
        if (tag == zqAnimTagTrackGroup || tag == zqAnimTagTrackGroup6) {
            zqAnimTrack track;
            track.frameValue = data->frameValue;
            track.rate = gDefaultRate;
            for (std::uint32_t i = 0;; ++i) {
                // The six-channel group has no terminator, so the count ends it and a zero offset
                // there is read as a record like the others.
                if (tag == zqAnimTagTrackGroup6 && i == 6)
                    break;
                const std::uint64_t slot = std::uint64_t{block} + 8 + 4u * i;
                if (!fits(slot, 4, size)) {
                    ok = false;
                    break;
                }
                const std::uint32_t record = get32(base + slot);
                if (record == 0 && tag == zqAnimTagTrackGroup)
                    break;
                zqAnimChannel channel;
                if (!readChannel(base, size, std::uint64_t{block} + record, &channel)) {
                    ok = false;
                    break;
                }
                track.channels.push_back(channel);
            }
            if (!ok)
                break;
            data->tracks.push_back(std::move(track));
        } else if (tag == zqAnimTagKeyTable && !haveKeyTable) {
            haveKeyTable = true;
            const std::uint16_t count = get16(base + block + 4);
            const std::uint32_t frames = get32(base + block + 8);
            if (!fits(frames, std::uint64_t{count} * 2, size)) {
                ok = false;
                break;
            }
            data->keyTableCount = count;
            data->keyTable = base + frames;
        }
    }
    // One bad offset rejects the whole resource, including tracks already decoded.
    if (!ok) {
        delete data;
        return nullptr;
    }
    // decodedTargets is still 0 here, so this call really counts the channels.
    data->decodedTargets = data->targetCount();
    return data;
}

void zqAnimDataDestroy(zqAnimData* data) { delete data; }

std::uint32_t zqPackFindTrackGroup(const void* resource, std::size_t size)
{
    if (!resource || size < 20)
        return 0;
    const auto* base = static_cast<const std::uint8_t*>(resource);
    if (get32(base) != zqAnimTagRoot)
        return 0;
    for (std::uint64_t at = 16; fits(at, 4, size); at += 4) {
        const std::uint32_t block = get32(base + at);
        if (block == 0 || !fits(block, 4, size))
            return 0;
        // Six-channel groups do not match. Returning 0 for none is unambiguous, because a zero
        // offset ends the list.
        if (get32(base + block) == zqAnimTagTrackGroup)
            return block;
    }
    return 0;
}

void zqAnimSetDefaultRate(float rate)
{
    // Zero, negative and not-a-number rates are ignored, which keeps the division in duration()
    // from meeting a zero rate.
    if (rate > 0.0f)
        gDefaultRate = rate;
}

float zqAnimDefaultRate() { return gDefaultRate; }

void zqAnimSampleInit(zqAnimSample* sample) { *sample = zqAnimSample{}; }

bool zqAnimSampleChannel(const zqAnimChannel& c, float x, std::int32_t frame, zqAnimSample* out)
{
    const FormatRow* row = formatRow(c.format);
    if (!row || c.keyCount == 0 || row->kind == zqAnimOutNone)
        return false;
    const std::uint32_t n = c.keyCount;
    std::uint32_t i = 0, j = 0;
    // At or past the last key the pose holds: i equals j and t stays 0.
    if (std::int32_t{c.frameAt(n - 1)} <= frame) {
        i = n - 1;
        j = i;
    } else if (const std::uint32_t* table = frame >= 0 ? keyIndex(c) : nullptr) {
        // frame lies before the last key's frame, inside the table.
        i = table[frame] & 0xFFFFu;
        j = table[frame] >> 16;
    } else {
        i = searchKey(c, frame);
        j = nextKey(c, i);
    }
    float t = 0.0f;
    if (j != i) {
        // Keys on frames 10 and 20 with x = 12.5 give t = 0.25. The fraction comes from x, while
        // the keys were chosen by the whole frame.
        t = (x - float(c.frameAt(i))) / float(c.frameAt(j) - c.frameAt(i));
        if (!(t >= 0.0f))
            t = 0.0f;  // before the first key, or not a number
        if (t > 1.0f)
            t = 1.0f;
    }
    const std::uint8_t* ki = c.keys + std::size_t{i} * c.keySize;
    const std::uint8_t* kj = c.keys + std::size_t{j} * c.keySize;
    switch (c.format) {
    case 1:
    case 3: {
        const zqQuaternion a = getQuaternion(ki), b = getQuaternion(kj);
        // Close to either key the stored quaternion is returned as it is, without a slerp.
        out->rotation = t < 0.001f ? a : t > 0.999f ? b : zqKeySlerp(a, b, t);
        break;
    }
    case 2: {
        const zqQuaternion q = zqKeySlerp(getQuaternion(ki), getQuaternion(kj), t);
        const zqQuaternion a = zqKeySlerp(getQuaternion(ki + 16), getQuaternion(kj + 16), t);
        // Each key holds two quaternions, 16 bytes apart, blended with the same weight as in
        // packedPairSquad.
        out->rotation = zqKeySlerp(q, a, 2.0f * t * (1.0f - t));
        break;
    }
    case 4:
    case 5:
    case 6:
    case 10:
        out->translation = {getFloat(ki) + (getFloat(kj) - getFloat(ki)) * t,
                            getFloat(ki + 4) + (getFloat(kj + 4) - getFloat(ki + 4)) * t,
                            getFloat(ki + 8) + (getFloat(kj + 8) - getFloat(ki + 8)) * t, 1.0f};
        break;
    case 8:
        out->scalar = getFloat(ki) * (1.0f - t) + getFloat(kj) * t;
        break;
    case 22:
    case 26: {
        // Only the keys the answer uses are decoded: a body sampled on a
        // stored frame (every other frame at 60 a second) needs one.
        const zqQuaternion* r = keyRotations(c);
        auto decode = [&c, r](std::uint32_t k) {
            // Channels made by hand have no table, so their keys are decoded on the spot.
            if (r)
                return r[k];
            const std::uint8_t* key = c.keys + std::size_t{k} * c.keySize;
            return c.format == 22 ? zqKeyDecodeAxisAngle(key) : zqKeyDecodePackedRotation(key);
        };
        out->rotation = t < 0.0001f ? decode(i) : t > 0.9999f ? decode(j) : zqKeySlerp(decode(i), decode(j), t);
        break;
    }
    case 23:
    case 24:
        if (const zqQuaternion* r = keyRotations(c)) {
            const zqQuaternion a = zqKeySlerp(r[2 * i], r[2 * j], t);
            const zqQuaternion b = zqKeySlerp(r[2 * i + 1], r[2 * j + 1], t);
            out->rotation = zqKeySlerp(a, b, 2.0f * t * (1.0f - t));
        } else {
            out->rotation = packedPairSquad(ki, kj, t);
        }
        break;
    case 25: {
        const zqVec3 a = halfVector(ki), b = halfVector(kj);
        out->translation = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, 1.0f};
        break;
    }
    case 27:
        // Integers step instead of blending: the earlier key holds until t reaches exactly 1.
        out->integer = std::int32_t(get32(t == 1.0f ? kj : ki));
        break;
    default:
        return false;
    }
    // Written only on success, so a refused format leaves kind and target as they were.
    out->kind = row->kind;
    out->target = c.target;
    return true;
}

float zqAnimInstance::rate() const { return (flags & 1u) && ownRate > 0.0f ? ownRate : gDefaultRate; }

float zqAnimInstance::duration() const { return float(frameCount) / rate(); }

void zqAnimPlayer::rebind(const zqAnimData* data)
{
    // Clears the own rate and its flag as well. Time, mode, status and speed carry over to the new
    // data.
    instance = zqAnimInstance{};
    instance.data = data;
    if (data)
        instance.frameCount = data->tracks.empty() ? data->frameValue : data->tracks.front().frameValue;
}

// Brings a time h and its frame number into the animation's range. Status bits are only added
// here, so clearing them is left to the caller.
void zqAnimPlayer::place(float h, std::int32_t frame)
{
    const float duration = instance.duration();
    if (frame >= std::int32_t(instance.frameCount)) {
        if (mode & kModeLoop) {
            // With 60 frames at 30 a second the duration is 2, so h = 2.1 (frame 63) becomes 0.1.
            // Only one duration is taken off.
            h -= duration;
            status |= kStatusWrapped;
        } else {
            status |= kStatusEnd;
            h = duration;
        }
    } else if (frame < 0) {
        if (!(mode & kModeLoop)) {
            status |= kStatusEnd;
            time = 0.0f;
            return;
        }
        // The rounding in advance() can give frame -1 for a tiny positive h, which is still inside
        // the animation and must not wrap.
        if (h <= 0.0f) {
            h += duration;
            status |= kStatusWrapped;
        }
    }
    // A whole wrap can still leave h outside [0, duration] after a huge
    // step; the time never goes negative.
    time = h < 0.0f ? 0.0f : h;
}

void zqAnimPlayer::advance(float dt, float factor)
{
    previousTime = time;
    const float step = speed * factor * dt;
    const float h = time + step;
    const float rate = instance.rate();
    // The 0.005 frame margin lets a step that falls just short count as arrived. Going forward,
    // 59.997 becomes frame 60, so a 60-frame loop wraps: h = 1.9999 minus 2 is slightly negative,
    // and place() makes it 0. Going backward, 0.003 becomes frame -1.
    const float f = step >= 0.0f ? std::floor(rate * h + 0.005f) : std::floor(rate * h - 0.005f);
    // Clamped first because converting an out-of-range float to an integer is undefined;
    // infinities and not-a-number count as frame 0.
    const std::int32_t frame = std::isfinite(f) ? std::int32_t(std::fmax(std::fmin(f, 2.0e9f), -2.0e9f)) : 0;
    place(h, frame);
}

void zqAnimPlayer::setTime(float t)
{
    // Jumps use no margin and leave previousTime alone. The end rules still apply: setting time 2
    // on a looping 2-second animation gives 0.
    const float f = std::floor(instance.rate() * t);
    const std::int32_t frame = std::isfinite(f) ? std::int32_t(std::fmax(std::fmin(f, 2.0e9f), -2.0e9f)) : 0;
    place(t, frame);
}

bool zqAnimPlayer::sample(std::uint32_t channel, zqAnimSample* out) const
{
    if (!instance.data || instance.data->tracks.empty())
        return false;
    const zqAnimTrack& track = instance.data->tracks.front();
    if (channel >= track.channels.size())
        return false;
    const float x = time * instance.rate();
    // floor, not a cast, so a negative x would land on the frame below it and not on 0.
    return zqAnimSampleChannel(track.channels[channel], x, std::int32_t(std::floor(x)), out);
}
