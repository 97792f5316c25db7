/*
 * Turns arrays of timed keys into interpolated values written into a target block. A player first
 * moves its time with advance; an apply call then converts that time to a frame, finds the
 * surrounding keys of each track and hands their indices and a factor to the track's handler. The
 * handler is looked up by channel id when the track is made, decodes the keys and stores the
 * result at the track's offset. Animations copy the process-wide rate when they are created, and
 * decoded axis-angle keys are remembered per thread.
 */
#include "zq/zqKeyTrack.h"

#include <cmath>
#include <cstring>

namespace {

float gAnimationRate = 59.97f;

// Assembled from single bytes, so neither the alignment of the key data nor the byte order of the
// machine matters.
std::uint16_t get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t get32(const std::uint8_t* p)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

float bitsToFloat(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

float getFloat(const std::uint8_t* p) { return bitsToFloat(get32(p)); }

const std::uint8_t* keyAt(const void* keys, std::uint32_t index, std::size_t size)
{
    return static_cast<const std::uint8_t*>(keys) + std::size_t{index} * size;
}

zqQuaternion getQuaternion(const std::uint8_t* p)
{
    return {getFloat(p), getFloat(p + 4), getFloat(p + 8), getFloat(p + 12)};
}

// The destination may sit at any offset of its block: stored by bytes.
void putFloats(void* destination, const float* values, std::size_t count)
{
    std::memcpy(destination, values, count * sizeof(float));
}

void putQuaternion(void* destination, const zqQuaternion& q)
{
    const float v[4] = {q.x, q.y, q.z, q.w};
    putFloats(destination, v, 4);
}

void putQuaternionPair(void* destination, const zqQuaternion& a, const zqQuaternion& b)
{
    const float v[8] = {a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w};
    putFloats(destination, v, 8);
}

// The factor is not clamped here; 0 gives a exactly.
zqVec3 lerp3(const zqVec3& a, const zqVec3& b, float f)
{
    return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
}

void putVec3(void* destination, const zqVec3& v)
{
    const float values[3] = {v.x, v.y, v.z};
    putFloats(destination, values, 3);
}

// A rotation that takes a key as it is near either end of the segment.
void putRotation(void* destination, const zqQuaternion& a, const zqQuaternion& b, float f,
                 float low, float high)
{
    // Near an end the key is copied as stored, sign included, and the trigonometry of the slerp is
    // saved.
    if (f < low)
        putQuaternion(destination, a);
    else if (f > high)
        putQuaternion(destination, b);
    else
        putQuaternion(destination, zqKeySlerp(a, b, f));
}

// keySize must equal the stride the handler passes to keyAt, since loaders size their arrays by
// it.
struct ChannelRow {
    std::uint8_t id;
    zqKeyHandler handler;
    std::uint8_t keySize;
};

// Ids 7 and 11 have a real handler that writes nothing, which keeps them distinct from unknown
// ids, whose handler is null.
constexpr ChannelRow kChannelTable[] = {
    {1, &zqKeyRotation, 16},      {2, &zqKeyRotationPair, 32}, {4, &zqKeyVector, 12},
    {7, &zqKeyNothing, 12},       {8, &zqKeyScalar, 4},        {10, &zqKeyVector, 12},
    {11, &zqKeyNothing, 12},      {22, &zqKeyAxisAngle, 8},    {23, &zqKeyAxisAnglePair, 16},
    {25, &zqKeyHalfVector, 6},    {26, &zqKeyPackedRotation, 8}, {27, &zqKeyStep, 4},
};

const ChannelRow* channelRow(std::uint8_t id)
{
    for (const ChannelRow& row : kChannelTable)
        if (row.id == id)
            return &row;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- decoders

zqQuaternion zqKeySlerp(const zqQuaternion& a, const zqQuaternion& b, float t)
{
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float sign = 1.0f;
    // q and -q are the same rotation, so a negative dot is flipped and b is negated through its
    // weight to take the shorter arc.
    if (dot < 0.0f) {
        dot = -dot;
        sign = -1.0f;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close to parallel, sin(theta) nears 0 and the divisions would blow up, so the linear weights
    // stay. The test also keeps acos away from a dot that rounding pushed above 1.
    if (1.0f - dot > 0.001f) {
        float theta = std::acos(dot);
        float s = std::sin(theta);
        // With dot 0 and t 0.5, theta is a quarter turn and both weights are about 0.7071. The
        // result is not normalised again.
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wb *= sign;
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

float zqKeyHalfToFloat(std::uint16_t half)
{
    // Adding 0x38000000 raises the exponent by 112. 0x3C00 becomes 0x07800000, then 0x3F800000,
    // which is 1.0; a zero half becomes 2^-15, not 0.
    std::uint32_t bits = ((std::uint32_t{half} & 0x7FFFu) << 13) + 0x38000000u;
    bits |= (std::uint32_t{half} & 0x8000u) << 16;
    return bitsToFloat(bits);
}

zqVec3 zqKeyDecodeHalfVector(const std::uint8_t* key)
{
    std::uint32_t z = get16(key + 4);
    // The same conversion as zqKeyHalfToFloat, done field by field: sign, exponent plus 112,
    // mantissa.
    std::uint32_t bits = ((z & 0x8000u) << 16) | ((((z >> 10) & 0x1Fu) + 112u) << 23) |
                         ((z & 0x3FFu) << 13);
    return {zqKeyHalfToFloat(get16(key)), zqKeyHalfToFloat(get16(key + 2)), bitsToFloat(bits)};
}

namespace {

// The angle is the low 20 bits of w0, and the full field gives about 3.14159. The magnitude of x
// straddles both words: the low 8 bits of w1 sit above the top 12 bits of w0.
zqQuaternion decodeAxisAngle(std::uint32_t w0, std::uint32_t w1)
{
    float angle = static_cast<float>(w0 & 0xFFFFFu) * 2.9960593e-6f;
    float x = static_cast<float>(((w1 << 12) & 0xFFFFFu) | (w0 >> 20)) * 9.536752e-7f;
    float y = static_cast<float>((w1 >> 8) & 0xFFFFFu) * 9.536752e-7f;
    // The three magnitudes add up to 1, so z needs no storage. This must come before the signs are
    // applied. With x and y at 0.25, z is 0.5, and the normalised axis is about (0.408, 0.408,
    // 0.816).
    float z = 1.0f - x - y;
    if (w1 & (1u << 28))
        x = -x;
    if (w1 & (1u << 29))
        y = -y;
    if (w1 & (1u << 30))
        z = -z;
    float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    return zqQuaternionRotationAxisXYZ(x / length, y / length, z / length, angle);
}

// The same keys are decoded again and again (every body that plays a
// motion, every frame between two keys): a small table by key value keeps
// the rotations a thread has worked out. An entry answers only the exact
// eight bytes it was made from, so it gives what the decoding gives.
struct DecodedKey {
    std::uint32_t w0 = 0, w1 = 0;
    zqQuaternion rotation{};
    // Tells an unused entry from a real key whose eight bytes are all zero.
    bool made = false;
};
constexpr std::uint32_t kDecodedKeyBits = 12;
// One table of 4096 entries per thread, so lookups need no lock.
thread_local DecodedKey decodedKeys[1u << kDecodedKeyBits];

}  // namespace

zqQuaternion zqKeyDecodeAxisAngle(const std::uint8_t* key)
{
    const std::uint32_t w0 = get32(key);
    const std::uint32_t w1 = get32(key + 4);
    // The multiplications mix both words, and the top 12 bits of the result give an index from 0
    // to 4095, which cannot leave the table.
    DecodedKey& e = decodedKeys[(w0 * 0x9E3779B1u ^ w1 * 0x85EBCA77u) >> (32 - kDecodedKeyBits)];
    if (e.made && e.w0 == w0 && e.w1 == w1)
        return e.rotation;
    const zqQuaternion q = decodeAxisAngle(w0, w1);
    // A different key that falls on the same entry simply replaces the old one; there is no
    // chaining.
    e.w0 = w0;
    e.w1 = w1;
    e.rotation = q;
    e.made = true;
    return q;
}

// Three components are stored in 15 bits each; the fourth is rebuilt from unit length, and the low
// two bits of the first word say which one it is.
zqQuaternion zqKeyDecodePackedRotation(const std::uint8_t* key)
{
    std::uint32_t a = get32(key);
    std::uint32_t b = get32(key + 4);
    constexpr float c = 23169.768f;
    // The offset comes to about 16383.5, so a raw 0 decodes to about -0.7071 and a raw 32767 to
    // about 0.7071.
    const float offset = c / std::sqrt(2.0f);
    auto value = [&](std::uint32_t v) { return (static_cast<float>(v) - offset) / c; };
    float e = value((a >> 17) & 0x7FFFu);
    float g = value((a >> 2) & 0x7FFFu);
    float f = value(b & 0x7FFFu);
    // Damaged keys could make the sum pass 1; the root then stays 0.
    float rest = 1.0f - e * e - f * f - g * g;
    // The positive root is enough, because negating a whole quaternion leaves its rotation
    // unchanged.
    float h = rest > 0.0f ? std::sqrt(rest) : 0.0f;
    // The selector places h at x, y, z or w; f, e and g fill the other places in that order.
    switch (a & 3u) {
    case 0:
        return {h, f, e, g};
    case 1:
        return {f, h, e, g};
    case 2:
        return {f, e, h, g};
    default:
        return {f, e, g, h};
    }
}

// ---------------------------------------------------------------- handlers

void zqKeyRotation(void* destination, const void* keys, std::uint32_t i, std::uint32_t j, float f)
{
    putRotation(destination, getQuaternion(keyAt(keys, i, 16)), getQuaternion(keyAt(keys, j, 16)),
                f, 0.001f, 0.999f);
}

// Writes 32 bytes. Without the shortcut near the ends, the second key may come out negated at
// factor 1, which is still the same rotation.
void zqKeyRotationPair(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                       float f)
{
    const std::uint8_t* ki = keyAt(keys, i, 32);
    const std::uint8_t* kj = keyAt(keys, j, 32);
    putQuaternionPair(destination, zqKeySlerp(getQuaternion(ki), getQuaternion(kj), f),
                      zqKeySlerp(getQuaternion(ki + 16), getQuaternion(kj + 16), f));
}

void zqKeyVector(void* destination, const void* keys, std::uint32_t i, std::uint32_t j, float f)
{
    const std::uint8_t* ki = keyAt(keys, i, 12);
    const std::uint8_t* kj = keyAt(keys, j, 12);
    zqVec3 a{getFloat(ki), getFloat(ki + 4), getFloat(ki + 8)};
    zqVec3 b{getFloat(kj), getFloat(kj + 4), getFloat(kj + 8)};
    putVec3(destination, lerp3(a, b, f));
}

// The destination keeps whatever it held before.
void zqKeyNothing(void* destination, const void* keys, std::uint32_t i, std::uint32_t j, float f)
{
    (void)destination;
    (void)keys;
    (void)i;
    (void)j;
    (void)f;
}

void zqKeyScalar(void* destination, const void* keys, std::uint32_t i, std::uint32_t j, float f)
{
    // Weighting both keys gives key j exactly at factor 1, which a + f * (b - a) may miss by
    // rounding.
    float v = getFloat(keyAt(keys, i, 4)) * (1.0f - f) + f * getFloat(keyAt(keys, j, 4));
    putFloats(destination, &v, 1);
}

void zqKeyAxisAngle(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                    float f)
{
    // Only the keys the answer uses are decoded.
    if (f < 0.0001f)
        putQuaternion(destination, zqKeyDecodeAxisAngle(keyAt(keys, i, 8)));
    else if (f > 0.9999f)
        putQuaternion(destination, zqKeyDecodeAxisAngle(keyAt(keys, j, 8)));
    else
        putRotation(destination, zqKeyDecodeAxisAngle(keyAt(keys, i, 8)), zqKeyDecodeAxisAngle(keyAt(keys, j, 8)),
                    f, 0.0001f, 0.9999f);
}

// Each 16-byte key holds two packed rotations, which expand to 32 bytes at the destination.
void zqKeyAxisAnglePair(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                        float f)
{
    const std::uint8_t* ki = keyAt(keys, i, 16);
    const std::uint8_t* kj = keyAt(keys, j, 16);
    putQuaternionPair(
        destination, zqKeySlerp(zqKeyDecodeAxisAngle(ki), zqKeyDecodeAxisAngle(kj), f),
        zqKeySlerp(zqKeyDecodeAxisAngle(ki + 8), zqKeyDecodeAxisAngle(kj + 8), f));
}

// A 6-byte key expands to three floats, 12 bytes at the destination.
void zqKeyHalfVector(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                     float f)
{
    putVec3(destination, lerp3(zqKeyDecodeHalfVector(keyAt(keys, i, 6)),
                               zqKeyDecodeHalfVector(keyAt(keys, j, 6)), f));
}

void zqKeyPackedRotation(void* destination, const void* keys, std::uint32_t i, std::uint32_t j,
                         float f)
{
    putRotation(destination, zqKeyDecodePackedRotation(keyAt(keys, i, 8)),
                zqKeyDecodePackedRotation(keyAt(keys, j, 8)), f, 0.0001f, 0.9999f);
}

void zqKeyStep(void* destination, const void* keys, std::uint32_t i, std::uint32_t j, float f)
{
    // No blending: key i holds until the factor is exactly 1. The four bytes are copied untouched,
    // so they need not be a float.
    std::memcpy(destination, keyAt(keys, f == 1.0f ? j : i, 4), 4);
}

// ---------------------------------------------------------------- tracks

zqKeyHandler zqKeyHandlerFor(std::uint8_t channelId)
{
    const ChannelRow* row = channelRow(channelId);
    return row ? row->handler : nullptr;
}

std::size_t zqKeyValueSize(std::uint8_t channelId)
{
    const ChannelRow* row = channelRow(channelId);
    return row ? row->keySize : 0;
}

// The times and values pointers are stored, not copied, so both arrays must outlive the track. An
// unknown channel id leaves the handler null, and the player skips such a track.
zqKeyTrack zqKeyTrackMake(std::uint16_t keyCount, std::uint8_t channelId, std::uint8_t maskBit,
                          std::uint32_t targetOffset, const std::uint16_t* times,
                          const void* values)
{
    zqKeyTrack track;
    track.keyCount = keyCount;
    track.channelId = channelId;
    track.maskBit = maskBit;
    track.targetOffset = targetOffset;
    track.times = times;
    track.values = values;
    track.handler = zqKeyHandlerFor(channelId);
    return track;
}

float zqKeyAnimationRate() { return gAnimationRate; }

// Affects only animations created afterwards; existing ones keep the rate they copied.
void zqKeySetAnimationRate(float rate) { gAnimationRate = rate; }

zqKeyAnimation* zqKeyAnimationCreate(std::uint32_t value, std::uint16_t lengthFrames,
                                     std::vector<zqKeyTrack> tracks)
{
    // trackCount has 8 bits, so a larger list could not be counted in it.
    if (tracks.empty() || tracks.size() > 255)
        return nullptr;
    auto* animation = new zqKeyAnimation();
    animation->value = value;
    animation->keyRate = gAnimationRate;
    animation->lengthFrames = lengthFrames;
    // The size has to be read before the vector is moved away on the next line.
    animation->trackCount = static_cast<std::uint8_t>(tracks.size());
    animation->tracks = std::move(tracks);
    return animation;
}

std::uint32_t zqKeySearch(const zqKeyTrack& track, std::int32_t frame)
{
    if (track.keyCount == 0 || !track.times)
        return 0;
    const std::uint32_t n = track.keyCount - 1u;
    // Settles frames at or past the last key, so the loop below can rely on times[n] being later
    // than the frame.
    if (std::int32_t{track.times[n]} <= frame)
        return n;
    std::uint32_t lo = 0;
    std::uint32_t len = n;
    // Key lo + len is always later than the frame, and key lo is not, unless lo is still 0. For
    // times 0, 10, 20, 30 and frame 15, lo goes to 1, then len shrinks to 1, and 1 is the answer.
    while (len > 1) {
        std::uint32_t half = len / 2;
        if (std::int32_t{track.times[lo + half]} <= frame) {
            lo += half;
            len -= half;
        } else {
            len = half;
        }
    }
    return lo;
}

zqKeySegment zqKeySegmentAt(const zqKeyTrack& track, std::int32_t frame, float x)
{
    zqKeySegment segment;
    if (track.keyCount == 0 || !track.times)
        return segment;
    std::uint32_t i = zqKeySearch(track, frame);
    std::uint32_t j = i + 1;
    // Before the first key the search answers 0 even when key 1 has the same time. Skipping equal
    // times keeps the divisor below from being 0.
    while (j < track.keyCount && track.times[j] == track.times[i])
        ++j;
    if (j < track.keyCount) {
        segment.i = j - 1;
        segment.j = j;
        // x keeps its fraction of a frame: between keys at 10 and 20, x 12.5 gives 0.25.
        segment.factor = (x - static_cast<float>(track.times[i])) /
                         static_cast<float>(track.times[j] - track.times[i]);
    } else {
        // No later key exists, so both indices name the last one and factor 0 holds its value.
        segment.i = segment.j = track.keyCount - 1u;
        segment.factor = 0.0f;
    }
    return segment;
}

// ---------------------------------------------------------------- player

void zqKeyPlayer::advance(float seconds)
{
    if (!animation)
        return;
    const float rate = animation->keyRate;
    // Written as a negation so that a NaN rate is refused too; time and previousTime then stay as
    // they were.
    if (!(rate > 0.0f))
        return;  // no rate: the time cannot be measured in frames
    previousTime = time;
    const float frames = static_cast<float>(animation->lengthFrames);
    const float length = frames / rate;
    float t = time + seconds;
    const bool loop = (mode & kModeLoop) != 0;
    // The frame is nudged by 0.005 in the direction of play, so rounding cannot hide a boundary.
    // At 30 frames per second, 0.0333 s counts as frame 1, and playing backwards to exactly 0
    // already counts as before the start.
    float k = std::floor(seconds >= 0.0f ? rate * t + 0.005f : rate * t - 0.005f);
    if (k >= frames) {
        // One length is taken off per call: 30 frames at rate 30, time 0.9 and a step of 0.2 give
        // 1.1, then 0.1. Status bits are only added here, so they stay set until a caller clears
        // them.
        if (loop) {
            t -= length;
            status |= kStatusWrapped;
        } else {
            t = length;
            status |= kStatusEnd;
        }
    }
    if (k < 0.0f) {
        if (!loop) {
            status |= kStatusEnd;
            time = 0.0f;
            return;
        }
        status |= kStatusWrapped;
        // The nudge can make k negative while t is still slightly above 0; adding a length would
        // then overshoot, so t is set to the end itself.
        if (t <= 0.0f)
            t += length;
        else
            t = length;
    }
    // A forward wrap may trigger just before the end, leaving t slightly negative, which is raised
    // to 0.
    time = t < 0.0f ? 0.0f : t;
}

void zqKeyPlayer::applyMasked(void* target, const zqKeyChannelMask* mask)
{
    if (!animation)
        return;
    const float x = animation->keyRate * time;
    // The whole frame selects the keys, while x supplies the fraction. The limits below keep the
    // conversion to int defined; 2147483520 is the largest float under 2^31.
    const float fl = std::floor(x);
    // Far outside any key range the frame only has to stay past the last key.
    const std::int32_t f = fl >= 2147483520.0f    ? 2147483520
                           : fl <= -2147483520.0f ? -2147483520
                                                  : static_cast<std::int32_t>(fl);
    auto* block = static_cast<std::uint8_t*>(target);
    for (const zqKeyTrack& track : animation->tracks) {
        // The handlers do not check their arguments, so incomplete tracks are dropped here.
        if (!track.handler || track.keyCount == 0 || !track.times || !track.values)
            continue;
        // Mask bit 37 is bit 5 of word 1. An 8-bit number cannot go past the eight words.
        if (mask && !(((*mask)[track.maskBit / 32] >> (track.maskBit % 32)) & 1u))
            continue;
        zqKeySegment segment = zqKeySegmentAt(track, f, x);
        // The block must have room for the decoded value, which can be larger than the key: an
        // 8-byte rotation key writes 16 bytes.
        track.handler(block + track.targetOffset, track.values, segment.i, segment.j,
                      segment.factor);
    }
}

void zqKeyPlayer::apply(void* target) { applyMasked(target, nullptr); }

void zqKeyPlayer::applyMaskedTo(zqKeyTargetHolder* holder, const zqKeyChannelMask* mask)
{
    if (!animation || !holder)
        return;
    applyMasked(holder->block, mask);
}

void zqKeyPlayer::applyTo(zqKeyTargetHolder* holder) { applyMaskedTo(holder, nullptr); }

// Time, mode and status carry over to the new animation, which must stay alive while the player
// uses it. Null makes advance and the apply methods do nothing.
void zqKeyPlayer::setAnimation(const zqKeyAnimation* next) { animation = next; }
