/*
 * Computes positions from closed formulas, packs them into one fixed-size record and compresses
 * it. titleClipPosition gives absolute coordinates; titleClipRecord asks it for a frame and the
 * one after, and stores scaled differences in all but the newest frame. An older position can be
 * recovered only by walking back from the newest, so scale, sign and frame order belong together.
 */
#include "tools/lib/klvTitleClipWriter.h"

#include <bit>
#include <cstring>

#include "tools/lib/klvBytes.h"
#include "tools/lib/klvCompressedBlockWriter.h"

namespace klvtools {

namespace {

constexpr std::uint32_t kEntries = 25;
constexpr std::uint32_t kEntrySize = 240;
// Right behind the entries: 25 * 240 = 6000.
constexpr std::uint32_t kBall = 6000;
constexpr float kAbsent = 32767.0f;
constexpr std::uint32_t kMotion = 1063;

void putFloat(std::vector<std::uint8_t>& out, std::size_t at, float v) { put32(out, at, std::bit_cast<std::uint32_t>(v)); }

}  // namespace

void titleClipPosition(std::uint32_t clip, std::uint32_t entry, std::uint32_t frame, float out[3])
{
    const float d = (clip % 2) == 0 ? 1.0f : -1.0f;
    const float n = static_cast<float>(frame);
    out[1] = 0.0f;
    if (entry < 22) {
        // Entry 14 gives s = 1 and k = 3: x starts at 4096, and z is 6144 - 3072 + 512 = 3584 for
        // clip 0.
        const std::uint32_t s = entry / 11, k = entry % 11;
        out[0] = (s != 0 ? 1.0f : -1.0f) * static_cast<float>(1024 + 1024 * k) + 4.0f * d * n;
        // The signed casts let the sum go below zero: entry 0 of clip 0 gives -3072, which
        // unsigned arithmetic would wrap.
        out[2] = static_cast<float>(2048 * static_cast<std::int32_t>(k % 4) - 3072 + 512 * static_cast<std::int32_t>(s) +
                                    128 * static_cast<std::int32_t>(clip % 5));
    } else if (entry == 22) {
        out[0] = 2.0f * d * n;
        out[2] = -1024.0f;
    } else if (entry < kEntries) {
        out[0] = kAbsent;
        out[2] = 0.0f;
    } else {
        out[0] = 8.0f * d * n;
        out[2] = static_cast<float>(256 * (clip % 5));
    }
}

std::vector<std::uint8_t> titleClipRecord(std::uint32_t clip)
{
    std::vector<std::uint8_t> r(kTitleClipRecordSize, 0);
    // Header: write index 0, the scene code byte, the rate byte (mode 1,
    // full rate), the settings block of a reset header.
    put16(r, 4, 0);
    r[6] = 23;
    r[7] = 1;
    static const std::uint8_t kSettings[15] = {8, 0, 0, 0, 4, 0, 100, 100, 0xFF, 0xFF, 0, 10, 20, 30, 0};
    std::memcpy(r.data() + 2976, kSettings, sizeof kSettings);

    const std::uint16_t facing = (clip % 2) == 0 ? 0x4000 : 0xC000;
    for (std::uint32_t n = 0; n < kTitleClipFrames; ++n) {
        const std::size_t f = kTitleClipHeaderSize + std::size_t(n) * kTitleClipFrameSize;
        const bool newest = n + 1 == kTitleClipFrames;
        // Frame n holds its own position when it is the newest, else 16
        // times its difference to frame n + 1.
        auto stored = [&](std::uint32_t entry, float out[3]) {
            titleClipPosition(clip, entry, n, out);
            // The newest frame has no successor to differ from. An absent entry keeps its marker
            // in every frame, as 32767 - 32767 would store 0, an ordinary coordinate.
            if (newest || out[0] == kAbsent)
                return;
            float next[3];
            titleClipPosition(clip, entry, n + 1, next);
            // Older minus newer: a player in clip 0 moves +4 a frame, so x is stored as 16 * -4 =
            // -64. Adding a sixteenth of that to the newer position gives the older one.
            for (int i = 0; i < 3; ++i)
                out[i] = 16.0f * (out[i] - next[i]);
        };
        for (std::uint32_t e = 0; e < kEntries; ++e) {
            const std::size_t a = f + e * kEntrySize;
            float p[3];
            stored(e, p);
            for (int i = 0; i < 3; ++i)
                putFloat(r, a + 4 * i, p[i]);
            // The two absent entries keep motion and facing 0.
            if (e >= 23)
                continue;
            put16(r, a + 16 + 20, kMotion);
            put16(r, a + 232, facing);
        }
        float b[3];
        // Index 25, one past the entries, selects the ball in titleClipPosition.
        stored(kEntries, b);
        for (int i = 0; i < 3; ++i)
            putFloat(r, f + kBall + 4 * i, b[i]);
        // The ball's rotation and its rotation in the hand: identity.
        putFloat(r, f + 6012 + 12, 1.0f);
        // Sets the fourth float; the three before it stay 0 from the fill.
        putFloat(r, f + 6028 + 12, 1.0f);
        r[f + 6044] = 26;
        put16(r, f + 6050, 139);
        put16(r, f + 6052, 139);
    }
    return r;
}

std::vector<std::uint8_t> titleClipFile(const std::vector<std::uint8_t>& record) { return zlibStream(record, 9); }

}  // namespace klvtools
