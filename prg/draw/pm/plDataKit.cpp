/*
 * Builds the kit part and the three-texture kind from file packs, and composes the colour texture
 * from paletted images the manager already holds. Composition runs in a fixed order: base pixels,
 * palette, strips, then the custom tint, which scans the finished pixels to learn which palette
 * entries to change. Each finished texture also goes into the resource's textures list.
 */
#include "prg/draw/pm/plDataKit.h"

#include <cstring>

#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plPack.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"

namespace {

// A missing record becomes a default one, so computeKey still gives a usable key.
plData appearanceOf(const plWork* owner)
{
    if (const plData* d = plWorkAppearance(owner))
        return *d;
    return plData{};
}

gpuTex* textureFrom(const plPackItem& it)
{
    if (it.data == nullptr)
        return nullptr;
    gpuTex* t = gpuTex::gpuTexFromImage(it.data, it.size, 0);
    plTexStandard(t);
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------- kit part

plDataCache& plDataKitRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataKitRes::build(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    const plPackItem m = pack.item(0);
    // Without a model the list stays empty and model() returns null; the textures are still read.
    if (m.data != nullptr)
        if (zqModel* model = zqModelCreate(m.data, m.size, 0, nullptr))
            models.push_back(model);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // The index stays tied to the pack entry: if entry 2 is empty, kitTextures[1] is null
        // while textures holds just the other two.
        kitTextures[i] = textureFrom(pack.item(1 + i));
        if (kitTextures[i] != nullptr)
            textures.push_back(kitTextures[i]);
    }
}

void plDataKit::computeKey() { key = plKitKeyOf(appearanceOf(owner)); }

// Uses the same key function as computeKey, so the record must still hold the kitModelSelect it
// was preloaded with.
void plDataKitReleaseByRecord(const plData& record) { plDataKitOps::releaseByKey(plKitKeyOf(record)); }

// ------------------------------------------------------------------------ colour texture

plColourKey plColourKeyOf(const plData& r, std::uint32_t custom)
{
    plColourKey k;
    for (int i = 0; i < 6; ++i)
        k.select[i] = r.colourSelect[i];
    // The custom colour counts only when the fifth selector asks for it; otherwise it is zeroed,
    // so that records differing in an unused colour share one texture.
    k.custom = r.colourSelect[4] == kPlCustomColour ? custom : 0;
    return k;
}

plDataCache& plDataColourTexRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataColourTexRes::build(std::uint8_t*, std::size_t)
{
    constexpr std::uint32_t kSize = 128;
    auto* t = new gpuTex(kGpuTexPaletted, kSize, kSize, 0);
    plManager* m = plManager::peek();
    // Gives an image only if it is paletted and has both pixels and palette, so the copies below
    // need to test just for null and size.
    const auto image = [m](std::uint32_t i) -> const gpuTex* {
        const gpuTex* s = m != nullptr ? m->image(i) : nullptr;
        return s != nullptr && s->format == kGpuTexPaletted && s->pixels != nullptr && s->palette != nullptr ? s
                                                                                                               : nullptr;
    };
    // The size must match exactly because all rows are copied as one block.
    if (const gpuTex* base = image(4); base != nullptr && base->width == kSize && base->height == kSize)
        std::memcpy(t->pixels, base->pixels, kSize * kSize);
    // Pixels are palette indices. The strips bring only indices, and this one palette colours them
    // all; the strip images' own palettes are not read.
    if (const gpuTex* pal = image(5))
        std::memcpy(t->palette, pal->palette, 1024);
    // Seven strips of columns, each from the image its selector picks; a
    // strip image is as high as the texture and at least as wide as the
    // strip, and is read from its first column.
    for (std::uint32_t s = 0; s < 7; ++s) {
        // The mask keeps the choice within eight images. For strip 4 the selector is select[3]; a
        // value of 2 reads image 30 + 2 = 32 into columns 64 to 79.
        const std::uint32_t select = key.select[kPlColourStripSelector[s]] & 7u;
        const gpuTex* src = image(kPlColourStripImage[s] + select);
        // A strip whose image is absent or too small is skipped, which leaves the base pixels in
        // its columns.
        if (src == nullptr || src->height < kSize || src->width < kPlColourStripWidth[s])
            continue;
        for (std::uint32_t y = 0; y < kSize; ++y)
            std::memcpy(t->pixels + y * kSize + kPlColourStripFirst[s], src->pixels + std::size_t(y) * src->width,
                        kPlColourStripWidth[s]);
    }
    if (key.select[4] == kPlCustomColour) {
        // The last strip takes the custom colour: the palette entries it
        // uses are tinted by it (5-bit channels widened to 8 bits).
        const std::uint8_t tint[3] = {std::uint8_t((key.custom & 31u) * 255u / 31u),
                                      std::uint8_t(((key.custom >> 5) & 31u) * 255u / 31u),
                                      std::uint8_t(((key.custom >> 10) & 31u) * 255u / 31u)};
        // Marks the indices found in columns 96 to 127, the last strip, so this must follow the
        // strip copies. A custom value of 31 gives the tint 255, 0, 0, and alpha is left alone.
        // The palette serves the whole texture, so a marked index changes wherever it appears.
        bool used[256] = {};
        for (std::uint32_t y = 0; y < kSize; ++y)
            for (std::uint32_t x = 96; x < kSize; ++x)
                used[t->pixels[y * kSize + x]] = true;
        for (std::uint32_t e = 0; e < 256; ++e)
            if (used[e])
                for (std::uint32_t c = 0; c < 3; ++c)
                    t->palette[e * 4 + c] = plTintChannel(t->palette[e * 4 + c], tint[c]);
    }
    // Kept in memory (a mip chain, uncompressed) so that it can be composed
    // again.
    t->params.freeAfterLoad = 0;
    t->params.singleLevel = 0;
    t->params.compression = 3;
    t->params.reduction = 0;
    // The settings above must be in place before the update and the upload request.
    t->update();
    t->requestUpload();
    textures.push_back(t);
}

// customColour belongs to the slot, not the record, so it must be set before the key is computed.
void plDataColourTex::computeKey() { key = plColourKeyOf(appearanceOf(owner), customColour); }

// ------------------------------------------------------------------------- three textures

plDataCache& plDataTriTexRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataTriTexRes::build(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // An empty entry leaves null here, so tex[i] is entry i of the file even when textures
        // holds fewer.
        tex[i] = textureFrom(pack.item(i));
        if (tex[i] != nullptr)
            textures.push_back(tex[i]);
    }
}

// Adds no test of its own to the base class's; the loaded textures are in the common textures list
// as well as in tex.
bool plDataTriTexRes::isComplete() { return plDataRes::isComplete(); }
