/*
 * Builds each image in a zero-filled byte vector and pokes values in at fixed offsets, so whatever
 * no line sets stays zero. particleResource sizes its whole buffer first and gives putEmitter the
 * start of each record, to which the field offsets are added. particlePack lays down the table and
 * the name fields, then appends the payloads and goes back to fill in each table entry once its
 * position is known. Both throw std::invalid_argument when a frame list or an entry name is too
 * long for its place.
 */
#include "tools/lib/klvParticleWriter.h"

#include <cstring>
#include <stdexcept>

#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

void putFloat(ParticleBytes& out, std::size_t at, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    put32(out, at, u);
}

void putVec(ParticleBytes& out, std::size_t at, const ParticleVec& v)
{
    for (std::size_t i = 0; i < 3; ++i)
        putFloat(out, at + 4 * i, v[i]);
}

// Writes no terminator and pads nothing: the zeros after a short string come from the buffer's
// initial fill. A string longer than the field is cut silently.
void putText(ParticleBytes& out, std::size_t at, const std::string& s, std::size_t field)
{
    std::memcpy(out.data() + at, s.data(), s.size() < field ? s.size() : field);
}

// Rounds up to a multiple of 16: 33 becomes 48, while 32 stays 32.
std::size_t align16(std::size_t n) { return (n + 15) & ~std::size_t(15); }

void putEmitter(ParticleBytes& out, std::size_t at, const ParticleEmitter& e)
{
    // Eight frames of 8 bytes from offset 604 end at 668, exactly the record size; a ninth would
    // spill into the next emitter or past the buffer.
    if (e.frames.size() > 8)
        throw std::invalid_argument("a particle emitter holds at most 8 frames");
    putText(out, at, e.renderer, 16);
    put32(out, at + 16, e.type);
    putVec(out, at + 40, e.position);
    putVec(out, at + 52, e.second);
    putVec(out, at + 64, e.rotation);
    putVec(out, at + 76, e.box);
    putVec(out, at + 88, e.velocity);
    putVec(out, at + 100, e.acceleration);
    putVec(out, at + 124, e.boxGrowth);
    put32(out, at + 136, std::uint32_t(e.perBurst));
    putFloat(out, at + 140, e.firstBurst);
    putFloat(out, at + 144, e.period);
    putFloat(out, at + 148, e.interval);
    putFloat(out, at + 152, e.lifetime);
    putFloat(out, at + 160, e.fadeIn);
    putFloat(out, at + 164, e.fadeOut);
    putFloat(out, at + 168, e.phase1X);
    putFloat(out, at + 172, e.phase3X);
    putFloat(out, at + 176, e.phase1Y);
    putFloat(out, at + 180, e.phase3Y);
    putFloat(out, at + 184, e.colourMiddle);
    // Nine packed bytes, 195 to 203: colour k starts at 195 + 3k, so the last one sits at 201.
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t c = 0; c < 3; ++c)
            out[at + 195 + 3 * k + c] = e.colours[k][c];
    for (std::size_t k = 0; k < 3; ++k) {
        putFloat(out, at + 212 + 4 * k, e.alpha[k]);
        putFloat(out, at + 228 + 4 * k, e.sizeX[k]);
        putFloat(out, at + 424 + 4 * k, e.sizeY[k]);
    }
    putText(out, at + 260, e.texture, 32);
    put32(out, at + 292, e.frameMode);
    // Independent of frames.size(): the stored count and the corners written below may differ.
    out[at + 300] = e.frameCount;
    putFloat(out, at + 304, e.frameWidth);
    putFloat(out, at + 308, e.frameHeight);
    putFloat(out, at + 316, e.randomXZ);
    putFloat(out, at + 320, e.randomY);
    putFloat(out, at + 328, e.drag);
    putVec(out, at + 332, e.baseVelocity);
    put32(out, at + 368, e.randomSpin);
    put32(out, at + 372, e.randomStartAngle);
    put32(out, at + 376, e.randomSpinChange);
    putFloat(out, at + 380, e.spin);
    putFloat(out, at + 384, e.startAngle);
    putFloat(out, at + 388, e.startAngleTest);
    putFloat(out, at + 392, e.spinChange);
    put32(out, at + 532, e.uniformSize);
    for (std::size_t i = 0; i < e.frames.size(); ++i) {
        putFloat(out, at + 604 + 8 * i, e.frames[i][0]);
        putFloat(out, at + 608 + 8 * i, e.frames[i][1]);
    }
}

}  // namespace

ParticleBytes particleResource(const ParticleResource& r)
{
    ParticleBytes out(kParticleHeaderSize + kParticleEmitterSize * r.emitters.size(), 0);
    std::memcpy(out.data(), "PMDB0920", 8);
    putFloat(out, 80, r.duration);
    put32(out, 84, std::uint32_t(r.emitters.size()));
    for (std::size_t i = 0; i < r.emitters.size(); ++i)
        putEmitter(out, kParticleHeaderSize + kParticleEmitterSize * i, r.emitters[i]);
    return out;
}

ParticleBytes particlePack(const std::vector<ParticlePackEntry>& entries)
{
    // With 3 entries the table ends at 44, the names start at 48 and the first payload lands at
    // 144. Names of 32 bytes keep that start on a 16-byte boundary.
    const std::size_t names = align16(8 + 12 * entries.size());
    ParticleBytes out(names + 32 * entries.size(), 0);
    put32(out, 0, std::uint32_t(entries.size()));
    put32(out, 4, 8);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The 32nd byte of the field stays zero, so even the longest name is terminated.
        if (entries[i].name.size() > 31)
            throw std::invalid_argument("a particle pack entry name has at most 31 characters");
        putText(out, names + 32 * i, entries[i].name, 31);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Taken before the append, while the size is still the payload's start; the padding after
        // the previous payload has already aligned it.
        const std::size_t at = out.size();
        out.insert(out.end(), entries[i].bytes.begin(), entries[i].bytes.end());
        out.resize(align16(out.size()), 0);
        put32(out, 8 + 12 * i, std::uint32_t(at));
        // The size without padding: a 20-byte payload fills 32 bytes of the pack but is recorded
        // as 20.
        put32(out, 12 + 12 * i, std::uint32_t(entries[i].bytes.size()));
        put32(out, 16 + 12 * i, std::uint32_t(names + 32 * i));
    }
    return out;
}

}  // namespace klvtools
