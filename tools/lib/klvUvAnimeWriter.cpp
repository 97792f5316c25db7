/*
 * Serialises an animation description into one byte vector: header, material block, then curve
 * block with its records behind an offset table. The start of a part is read from the current size
 * before the vector grows, and offsets are patched in once known. Block offsets count from the
 * resource's start, record offsets from the curve block and key offsets from their record, while
 * the optional layout receives absolute ones.
 */
#include "tools/lib/klvUvAnimeWriter.h"

#include <cstring>

#include "tools/lib/klvBytes.h"

namespace klvtools {

std::vector<std::uint8_t> writeUvAnime(const UvAnimeDesc& d, UvAnimeLayout* layout)
{
    std::vector<std::uint8_t> out(32, 0);
    put32(out, 0, 0xFF010001u);
    put16(out, 4, static_cast<std::uint16_t>(d.frameCount));
    put32(out, 8, static_cast<std::uint32_t>(d.ownRate));
    out[12] = d.flags;

    const std::uint32_t material = static_cast<std::uint32_t>(out.size());
    out.resize(out.size() + 8 + 8 * d.materialIds.size(), 0);
    put32(out, material, d.materialMagic);
    put16(out, material + 4, static_cast<std::uint16_t>(d.materialIds.size()));
    for (std::size_t i = 0; i < d.materialIds.size(); ++i) {
        // Low half first, high half four bytes on: the first id fills 40 to 47.
        put32(out, material + 8 + 8 * i, static_cast<std::uint32_t>(d.materialIds[i]));
        put32(out, material + 12 + 8 * i, static_cast<std::uint32_t>(d.materialIds[i] >> 32));
    }

    const std::uint32_t curves = static_cast<std::uint32_t>(out.size());
    // One slot more than there are curves, so a 0 follows the last offset. With two curves the
    // first record starts 8 + 12 = 20 bytes into the block.
    out.resize(out.size() + 8 + 4 * (d.curves.size() + 1), 0);
    put32(out, curves, 0xFF010002u);
    std::vector<std::uint32_t> records;
    for (std::size_t c = 0; c < d.curves.size(); ++c) {
        const UvCurve& k = d.curves[c];
        const std::uint32_t rec = static_cast<std::uint32_t>(out.size());
        records.push_back(rec);
        put32(out, curves + 8 + 4 * c, rec - curves);
        out.resize(out.size() + 16, 0);
        put16(out, rec, static_cast<std::uint16_t>(k.kind));
        // The count comes from the key frames, so the caller must supply as many values.
        put16(out, rec + 4, static_cast<std::uint16_t>(k.frames.size()));
        out[rec + 6] = k.target;
        out[rec + 7] = k.element;
        const std::uint32_t frames = static_cast<std::uint32_t>(out.size());
        // Rounds up to a multiple of 4 to keep the floats behind aligned: 3 frames take 6 bytes,
        // padded to 8.
        out.resize(out.size() + ((2 * k.frames.size() + 3) & ~std::size_t(3)), 0);
        for (std::size_t i = 0; i < k.frames.size(); ++i)
            put16(out, frames + 2 * i, k.frames[i]);
        const std::uint32_t values = static_cast<std::uint32_t>(out.size());
        out.resize(out.size() + 4 * k.values.size(), 0);
        for (std::size_t i = 0; i < k.values.size(); ++i) {
            std::uint32_t bits;
            std::memcpy(&bits, &k.values[i], 4);
            put32(out, values + 4 * i, bits);
        }
        put32(out, rec + 8, frames - rec);
        put32(out, rec + 12, values - rec);
    }
    // The word at 24 stays 0 and ends the block list.
    put32(out, 16, material);
    put32(out, 20, curves);
    if (layout != nullptr) {
        layout->materialBlock = material;
        layout->curveBlock = curves;
        layout->curveRecords = records;
    }
    return out;
}

}  // namespace klvtools
