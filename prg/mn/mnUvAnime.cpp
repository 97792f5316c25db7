/*
 * Builds a player from a raw texture animation resource and turns its curves into one texture
 * matrix per animated material. Creation checks the header, resolves material ids to model indices
 * and only then reads the curves, because curve element indices are checked against the number of
 * resolved elements. The curves keep pointers into the resource rather than copies, so the
 * resource has to stay loaded as long as the player. At run time apply samples at the current
 * time, stores the results per element, advances the time and hands the matrices to the sink;
 * wrapping or stopping at the ends happens in setTime.
 */
#include "prg/mn/mnUvAnime.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kGlobalRate = 30.0f;
constexpr std::size_t kCurveRecordSize = 16;

// The top byte is widened to unsigned before the shift, since shifting it by 24 as an int could
// overflow the sign bit.
std::uint32_t rd32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t rd16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint64_t rd64(const std::uint8_t* p) { return rd32(p) | (std::uint64_t(rd32(p + 4)) << 32); }

// [offset, offset + length) lies inside [0, size).
bool inside(std::size_t size, std::uint64_t offset, std::uint64_t length)
{
    // Testing the offset first keeps size - offset from wrapping below zero. With size 100, offset
    // 96 and length 8, only 4 bytes remain and the range is rejected.
    return offset <= size && length <= size - offset;
}

bool refuse(const char* why)
{
    std::fprintf(stderr, "texture animation refused: %s\n", why);
    return false;
}

zqMatrix mul(const zqMatrix& a, const zqMatrix& b)
{
    zqMatrix o;
    zqMatrixMultiply(&o, &a, &b);
    return o;
}

zqMatrix translate(float x, float y)
{
    zqMatrix m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, 0, 1}}};
    return m;
}

// Reads the curves of the curve block at `at`; false when any does not fit.
bool readCurves(const std::uint8_t* data, std::size_t size, std::uint32_t at, std::size_t elements,
                std::vector<mnUvAnime::Curve>* out)
{
    if (!inside(size, at, 12))
        return refuse("curve block outside the resource");
    // The cursor is 64-bit so that a block offset near the 32-bit limit cannot wrap back into
    // range. The list has no count: it ends at the first zero entry, and running out of data
    // before that is an error.
    for (std::uint64_t p = std::uint64_t(at) + 8;; p += 4) {
        if (!inside(size, p, 4))
            return refuse("curve list runs off the resource");
        const std::uint32_t rel = rd32(data + p);
        if (rel == 0)
            break;
        const std::uint64_t rec = std::uint64_t(at) + rel;
        if (!inside(size, rec, kCurveRecordSize))
            return refuse("curve record outside the resource");
        const std::uint8_t* r = data + rec;
        mnUvAnime::Curve c;
        const std::int16_t kind = static_cast<std::int16_t>(rd16(r));
        if (kind < 0 || kind > 255 || zqAnimOutputKind(static_cast<std::uint8_t>(kind)) != zqAnimOutScalar)
            return refuse("curve kind is not a scalar curve");
        c.channel.format = static_cast<std::uint8_t>(kind);
        c.channel.keyCount = rd16(r + 4);
        c.target = r[6];
        c.element = r[7];
        // Target and element index the values array directly in apply, which does no check of its
        // own, so both limits must hold here.
        if (c.target > 4)
            return refuse("curve target out of range");
        if (c.element >= elements)
            return refuse("curve element index out of range");
        c.channel.keySize = zqAnimKeySize(c.channel.format);
        // Both offsets count from the curve record, not from the curve block or the resource
        // start.
        const std::uint64_t frames = rec + rd32(r + 8);
        const std::uint64_t keys = rec + rd32(r + 12);
        if (!inside(size, frames, 2ull * c.channel.keyCount) ||
            !inside(size, keys, std::uint64_t(c.channel.keySize) * c.channel.keyCount))
            return refuse("curve keys outside the resource");
        c.channel.frames = data + frames;
        c.channel.keys = data + keys;
        out->push_back(c);
    }
    return true;
}

}  // namespace

mnUvAnime* mnUvAnime::create(const std::uint8_t* data, std::size_t size,
                             const std::vector<std::uint64_t>& materialIds)
{
    if (data == nullptr || !inside(size, 0, 20)) {
        refuse("shorter than its header");
        return nullptr;
    }
    auto a = new mnUvAnime();
    a->frameCount = static_cast<std::int16_t>(rd16(data + 4));
    a->ownRate = static_cast<std::int32_t>(rd32(data + 8));
    a->flags = data[12];
    bool ok = true;
    // A positive frame count and rate keep length above zero and its division valid. The own rate
    // is tested only when bit 0 selects it; otherwise its value is irrelevant.
    if (a->frameCount <= 0)
        ok = refuse("frame count below 1");
    else if ((a->flags & 1) != 0 && a->ownRate <= 0)
        ok = refuse("own frame rate below 1");
    // The block list: entry 0 the material block, entry 1 the curve block.
    std::uint32_t blocks[2] = {0, 0};
    if (ok) {
        // A zero entry ends the list early, so a missing curve block leaves blocks[1] at 0 and the
        // entry after a zero is not read.
        for (std::size_t i = 0; i < 2; ++i) {
            if (!inside(size, 16 + 4 * i, 4)) {
                ok = refuse("block list runs off the resource");
                break;
            }
            blocks[i] = rd32(data + 16 + 4 * i);
            if (blocks[i] == 0)
                break;
        }
    }
    // No material block, or one with a different magic, is not an error: the player is still made,
    // with no elements and no curves.
    if (ok && blocks[0] != 0) {
        if (!inside(size, blocks[0], 8)) {
            ok = refuse("material block outside the resource");
        } else if (rd32(data + blocks[0]) == kMnUvMaterialMagic) {
            const std::int16_t n = static_cast<std::int16_t>(rd16(data + blocks[0] + 4));
            if (n < 0 || !inside(size, std::uint64_t(blocks[0]) + 8, 8ull * std::uint64_t(n))) {
                ok = refuse("material ids outside the resource");
            } else {
                // Element e of the resource maps to the first model material with the same id. One
                // id without a match rejects the whole resource.
                for (std::int16_t e = 0; e < n && ok; ++e) {
                    const std::uint64_t id = rd64(data + blocks[0] + 8 + 8 * e);
                    std::size_t m = 0;
                    while (m < materialIds.size() && materialIds[m] != id)
                        ++m;
                    if (m == materialIds.size())
                        ok = refuse("names a material the model lacks");
                    else
                        a->materialIndex.push_back(static_cast<std::uint32_t>(m));
                }
                a->values.assign(a->materialIndex.size(), {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
            }
        }
    }
    // Without elements the curves have nothing to drive and are not read.
    if (ok && blocks[0] != 0 && blocks[1] != 0 && !a->values.empty())
        ok = readCurves(data, size, blocks[1], a->values.size(), &a->curves);
    if (!ok) {
        delete a;
        return nullptr;
    }
    return a;
}

float mnUvAnime::rate() const { return (flags & 1) != 0 ? static_cast<float>(ownRate) : kGlobalRate; }

void mnUvAnime::setTime(float t)
{
    const float r = rate();
    const float len = length();
    time = t;
    const float frame = std::floor(time * r);
    if (frame >= static_cast<float>(frameCount)) {
        if (loop != 0) {
            time -= len;
        } else {
            ended = 1;
            time = len;
        }
    } else if (frame < 0.0f) {
        if (loop != 0) {
            time += len;
        } else {
            ended = 1;
            time = 0.0f;
        }
    }
}

// Sampling comes before the step is added, so the first call after setTime shows exactly the time
// that was set. The time is advanced here without a range test. A null sink still updates the
// values and the time; only the matrix output is skipped.
void mnUvAnime::apply(float step, mnUvMaterialSink* sink)
{
    const float position = time * rate();
    const std::int32_t frame = static_cast<std::int32_t>(std::floor(position));
    for (const Curve& c : curves) {
        zqAnimSample s;
        // A channel that yields no sample leaves the element's previous value in place.
        zqAnimSampleInit(&s);
        if (!zqAnimSampleChannel(c.channel, position, frame, &s))
            continue;
        // Offset v and rotation are stored negated: a sampled offset v of 0.25 becomes -0.25 in
        // values, and the matrix uses it as stored.
        const float v = (c.target == 1 || c.target == 4) ? -s.scalar : s.scalar;
        values[c.element][c.target] = v;
    }
    time += step;
    if (sink == nullptr)
        return;
    for (std::size_t e = 0; e < values.size(); ++e)
        sink->setTextureMatrix(materialIndex[e], mnUvAnimeMatrix(values[e]));
}

// The leftmost factor acts first. Scaling keeps the point (0, 1) fixed, and rotation turns about
// (0.5, 0.5) after the offset has been added. With both scales 2 and no offset or rotation, (0.5,
// 0.5) goes to (0.5, -0.5), then (1, -1), and ends at (1, 0).
zqMatrix mnUvAnimeMatrix(const std::array<float, 5>& v)
{
    const zqMatrix scale{{{v[2], 0, 0, 0}, {0, v[3], 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const float c = std::cos(v[4]), s = std::sin(v[4]);
    const zqMatrix rot{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    zqMatrix m = mul(translate(0.0f, -1.0f), scale);
    m = mul(m, translate(0.0f, 1.0f));
    m = mul(m, translate(v[0] - 0.5f, v[1] - 0.5f));
    m = mul(m, rot);
    return mul(m, translate(0.5f, 0.5f));
}
