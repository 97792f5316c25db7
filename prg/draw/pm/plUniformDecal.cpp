/*
 * Blends a 256 x 256 decal picture into a kit texture in place, after cutting its alpha by one bit
 * of each mask index.
 */
#include "prg/draw/pm/plUniformDecal.h"

#include "zq/gpuTex.h"

std::uint8_t plDecalMaskAlpha(std::uint8_t index, std::uint8_t maskBit)
{
    // An 8-bit index has no bits 8 to 31, so such a choice leaves the decal opaque: index 5 with
    // bit 2 gives 0, with bit 31 gives 255.
    const std::uint32_t k = maskBit & 31u;
    return k < 8 && ((index >> k) & 1u) ? 0 : 255;
}

void plKitApplyDecal(gpuTex* kit, std::vector<std::uint8_t> d, const std::uint8_t* mask, std::uint8_t maskBit,
                     std::uint32_t place)
{
    constexpr std::size_t kBytes = std::size_t(kPlDecalSize) * kPlDecalSize * 4;
    if (kit == nullptr || kit->pixels == nullptr || kit->format != kGpuTex32 || place > 1 || d.size() != kBytes)
        return;
    if (mask != nullptr)
        for (std::size_t i = 0; i < std::size_t(kPlDecalSize) * kPlDecalSize; ++i)
            d[i * 4 + 3] = std::uint8_t(d[i * 4 + 3] * plDecalMaskAlpha(mask[i], maskBit) / 255u);
    // The square (cx - 128, cy - 128, 256, 256), clipped to the kit.
    const std::int32_t x0 = std::int32_t(kPlDecalCentre[place][0]) - 128;
    // Place 0 starts at (26, -35), so its top 35 rows fall outside and are skipped below.
    const std::int32_t y0 = std::int32_t(kPlDecalCentre[place][1]) - 128;
    for (std::int32_t y = 0; y < std::int32_t(kPlDecalSize); ++y)
        for (std::int32_t x = 0; x < std::int32_t(kPlDecalSize); ++x) {
            const std::int32_t kx = x0 + x, ky = y0 + y;
            if (kx < 0 || ky < 0 || kx >= kit->width || ky >= kit->height)
                continue;
            const std::uint8_t* s = &d[(std::size_t(y) * kPlDecalSize + x) * 4];
            std::uint8_t* p = kit->pixels + (std::size_t(ky) * kit->width + kx) * 4;
            const std::uint32_t a = s[3];
            // The kit's own alpha stays; 200 over 100 with alpha 128 gives 150.
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t((s[c] * a + p[c] * (255u - a)) / 255u);
        }
}
