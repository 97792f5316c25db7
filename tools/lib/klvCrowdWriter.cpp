/*
 * Turns optional stand descriptions into one byte block. crowdLayout starts with a zeroed table of
 * eight offsets, appends a header and the group records for each stand that is present, and writes
 * the stand's start into its table slot. crowdGroupRecord packs one group into a fixed 80 bytes,
 * and putFloat stores a float by its bit pattern.
 */
#include "tools/lib/klvCrowdWriter.h"

#include <cstring>

#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

void putFloat(std::vector<std::uint8_t>& out, std::size_t at, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(out, at, bits);
}

}  // namespace

std::vector<std::uint8_t> crowdGroupRecord(const CrowdGroup& g)
{
    std::vector<std::uint8_t> r(kCrowdGroupSize, 0);
    r[0] = g.type;
    r[1] = g.rows;
    r[2] = g.basePercent;
    r[3] = g.extraFill;
    putFloat(r, 4, g.facing[0]);
    putFloat(r, 8, g.facing[1]);
    put16(r, 12, g.spotFlags);
    put16(r, 14, g.spotUsed);
    for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 3; ++a)
            putFloat(r, std::size_t(16 + 12 * k + 4 * a), g.corners[k][a]);
        for (int c = 0; c < 4; ++c)
            r[std::size_t(64 + 4 * k + c)] = g.colours[k][c];
    }
    return r;
}

std::vector<std::uint8_t> crowdLayout(const std::array<std::optional<CrowdStand>, 8>& entries)
{
    std::vector<std::uint8_t> out(32, 0);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (!entries[k])
            continue;
        const CrowdStand& s = *entries[k];
        // The end of the block so far is the stand's offset. A first stand with two groups sits at
        // 32 and takes 28 + 2 * 80 = 188 bytes, so the next one starts at 220.
        const std::size_t at = out.size();
        put32(out, 4 * k, std::uint32_t(at));
        out.resize(at + kCrowdStandHeader, 0);
        put32(out, at, std::uint32_t(s.groups.size()));
        for (int a = 0; a < 3; ++a) {
            putFloat(out, at + 4 + 4 * std::size_t(a), s.centre[a]);
            putFloat(out, at + 16 + 4 * std::size_t(a), s.half[a]);
        }
        for (const CrowdGroup& g : s.groups) {
            const std::vector<std::uint8_t> r = crowdGroupRecord(g);
            out.insert(out.end(), r.begin(), r.end());
        }
    }
    return out;
}

}  // namespace klvtools
