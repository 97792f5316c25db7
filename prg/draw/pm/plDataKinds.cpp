/*
 * Turns a player model's appearance record into resource keys, and loaded file blocks into models
 * and textures. A slot's computeKey derives its key from the owner; the resource's build then
 * opens the block as a pack and picks entries by number. Equal keys mean a shared resource, so a
 * key leaves out or zeroes what does not matter for its kind. The overlay also reads a palette
 * held by the manager, and tints the image's own palette when that one is not ready.
 */
#include "prg/draw/pm/plDataKinds.h"

#include <algorithm>
#include <cstring>

#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plPack.h"
#include "zq/gpuTex.h"
#include "zq/zqMath.h"
#include "zq/zqModel.h"
#include "zq/zqTexKey.h"

namespace {

// Returns a copy, with a default record when the owner has none, so the key functions need no null
// test.
plData appearanceOf(const plWork* owner)
{
    if (const plData* d = plWorkAppearance(owner))
        return *d;
    return plData{};
}

// A texture from a pack item's image record, given the standard settings;
// an absent item gives none.
gpuTex* textureFrom(const plPackItem& it)
{
    if (it.data == nullptr)
        return nullptr;
    gpuTex* t = gpuTex::gpuTexFromImage(it.data, it.size, 0);
    plTexStandard(t);
    return t;
}

zqModel* modelFrom(const plPackItem& it)
{
    if (it.data == nullptr)
        return nullptr;
    return zqModelCreate(it.data, it.size, 0, nullptr);
}

}  // namespace

// -------------------------------------------------------------------------- body models

std::uint32_t plBodyModelFile(std::uint32_t n) { return n < kPlBodyModelCount ? kPlBodyModelFile + n : 0; }

// The list is constructed on the first call, so the start-up order of source files does not
// matter. Each kind returns its own, which keeps equal numbers of different kinds apart.
plDataCache& plDataBodyRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataBodyRes::build(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    for (std::uint32_t i = 0; i < pack.count(); ++i) {
        const plPackItem it = pack.item(i);
        // Both lists grow on every pass, with null for an empty entry, so entryData[i] and
        // models[i] stay the same pack entry. Only the pointer is stored, so the bytes must
        // outlive this list.
        entryData.push_back(it.data);
        models.push_back(modelFrom(it));
    }
}

void plDataBody::computeKey() { key = plWorkBodyModel(owner); }

// ------------------------------------------------------------------------ body texture

plDataCache& plDataBodyTexRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataBodyTexRes::build(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    if (gpuTex* t = textureFrom(pack.item(0)))
        textures.push_back(t);
}

// The key is the file index itself, unlike the body models' key, so records that lead to the same
// file share one texture.
void plDataBodyTex::computeKey() { key = plBodyTextureFile(appearanceOf(owner)); }

// ----------------------------------------------------------------------------- overlay

plOverlayKey plOverlayKeyOf(const plData& r)
{
    plOverlayKey k;
    const std::uint32_t a = r.auxValue;
    // Values from 1 up run through four palettes per file: 4 gives file 1, palette 3, and 5 gives
    // file 2, palette 0. Zero leaves the default key, tint included, so such records compare equal
    // whatever their levels.
    if (a != 0) {
        k.fileIndex = (a + 3) / 4;
        k.palette = (a - 1) & 3u;
        k.tint = {r.levels[6], r.levels[7], r.levels[8]};
    }
    return k;
}

// Levels above 63 count as 63, so the result stays within a byte: 63 gives 255 and 32 gives 129.
std::uint8_t plLevelTo8(std::uint8_t level) { return std::uint8_t(std::min<std::uint32_t>(level, 63) * 255u / 63u); }

// The product is taken in 32 bits and rounded down: 200 tinted by 129 gives 101. A tint of 255
// changes nothing.
std::uint8_t plTintChannel(std::uint8_t c, std::uint8_t t) { return std::uint8_t(std::uint32_t(c) * t / 255u); }

plDataCache& plDataOverlayRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataOverlayRes::build(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    const plPackItem it = pack.item(0);
    gpuTex* t = it.data != nullptr ? gpuTex::gpuTexFromImage(it.data, it.size, 0) : nullptr;
    if (t == nullptr)
        return;
    // Only a paletted image is tinted; one of another format is stored with its colours as loaded.
    if (t->format == kGpuTexPaletted && t->palette != nullptr) {
        // The shared palette of the key's number replaces the image's own.
        plManager* m = plManager::peek();
        const gpuTex* shared = m != nullptr ? m->readyTexture(key.palette) : nullptr;
        if (shared != nullptr && shared->format == kGpuTexPaletted && shared->palette != nullptr)
            std::memcpy(t->palette, shared->palette, 1024);
        // The fourth tint value of 255 keeps each entry's alpha. The tint is applied to the
        // texture's own copy, so the shared palette stays unchanged for other overlays.
        const std::uint8_t tint[4] = {plLevelTo8(key.tint[0]), plLevelTo8(key.tint[1]), plLevelTo8(key.tint[2]), 255};
        for (std::uint32_t e = 0; e < 256; ++e)
            for (std::uint32_t k = 0; k < 4; ++k)
                t->palette[e * 4 + k] = plTintChannel(t->palette[e * 4 + k], tint[k]);
    }
    plTexStandard(t);
    textures.push_back(t);
}

void plDataOverlay::computeKey() { key = plOverlayKeyOf(appearanceOf(owner)); }

// ------------------------------------------------------------------------ texture pack

plDataCache& plDataTexPackRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataTexPackRes::build(std::uint8_t* data, std::size_t size)
{
    // The textures of an earlier load go; the block the pack is read from
    // stays (it is the data being built from).
    for (gpuTex* t : textures) {
        // Empty pack entries were stored as null by the loop at the end of this method.
        if (t == nullptr)
            continue;
        if (t->loadState.load() == kGpuTexLoadNone && t->pendingJobs.load() == 0)
            delete t;  // never handed to the job lists
        else
            t->release();
    }
    // Emptied before refilling, so no freed pointer stays behind and an index is again the entry
    // number.
    textures.clear();
    plPack pack;
    pack.open(data, size);
    for (std::uint32_t i = 0; i < pack.count(); ++i)
        textures.push_back(textureFrom(pack.item(i)));
}

void plDataTexPackAcquire(plDataTexPack* slot) { plDataAcquire(slot); }

// ------------------------------------------------------------------------------- hair

plHigeKey plHigeKeyOf(const plData& r)
{
    plHigeKey k;
    // Only the lowest bit counts, so it can index the two file bases. With it set the colours stay
    // zero, and records that differ only in hair or accessory colour get equal keys.
    const std::uint32_t flag = r.extraFlag & 1u;
    k.fileId = r.auxId + kPlHairFile[flag];
    k.style = std::uint8_t(flag);
    if (flag == 0) {
        k.hair = {r.levels[0], r.levels[1], r.levels[2]};
        k.accessory = {r.levels[3], r.levels[4], r.levels[5]};
    }
    k.shape = {r.faceShape[1], r.faceShape[2], r.faceShape[27]};
    return k;
}

bool plColourModifier::apply(float* rgba) const
{
    if (style == 1)
        return false;
    // The brightest channel sets one offset for all three, which lifts dark colours most. Levels
    // 20, 10, 0 give f = 645 / 100 = 6 and so 26, 16 and 6 over 63; a maximum of 63 gives f = 0.
    const std::int32_t m = std::max({colour[0], colour[1], colour[2]});
    const std::int32_t f = (945 - 15 * m) / 100;
    for (int c = 0; c < 3; ++c)
        rgba[c] = float((colour[c] + f) & 255) / 63.0f;
    rgba[3] = 1.0f;
    return true;
}

plDataCache& plDataHigeRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataHigeRes::build(std::uint8_t* data, std::size_t size)
{
    // Both modifiers carry the style, so style 1 switches off both at once. They are set even when
    // the pack holds no model.
    modifiers[0] = {zqMakeNameId("mat_hair"), key.hair, key.style};
    modifiers[1] = {zqMakeNameId("mat_accessories"), key.accessory, key.style};
    plPack pack;
    pack.open(data, size);
    if (zqModel* m = modelFrom(pack.item(0))) {
        models.push_back(m);
        // The first three bones get the inverse of their bind matrix.
        for (std::uint32_t b = 0; b < 3 && b < m->boneCount(); ++b) {
            auto* record = const_cast<std::uint8_t*>(m->boneRecord(b));
            if (record == nullptr)
                continue;
            // The matrix is read at byte 16 of the bone record and its inverse written at byte 80
            // of the same record. A matrix without an inverse leaves the stored bytes as they
            // were.
            zqMatrix bind, inverse;
            std::memcpy(&bind, record + 16, sizeof bind);
            if (zqMatrixInverse(&inverse, &bind) != nullptr)
                std::memcpy(record + 80, &inverse, sizeof inverse);
        }
    }
    // The two members keep their entry's role and may be null, while the textures list takes only
    // those present, so a position in that list does not tell which entry it came from.
    textureA = textureFrom(pack.item(1));
    textureB = textureFrom(pack.item(2));
    for (gpuTex* t : {textureA, textureB})
        if (t != nullptr)
            textures.push_back(t);
}

void plDataHige::computeKey() { key = plHigeKeyOf(appearanceOf(owner)); }
