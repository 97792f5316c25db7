#pragma once
// The appearance resource kinds of body models, body texture, overlay
// texture, texture pack and hair model. A slot owned by a player model
// computes its key from the owner's appearance (plWorkAppearance) or, for
// the body models, from the owner's body model number
// (plWorkBodyModel); preload slots are keyed by their creator.
#include <array>
#include <cstdint>

#include "prg/draw/pm/plData.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/system/file/sysFileIds.h"

class plWork;

// What the slots read of their owning player model (the player model
// builder keeps them).
const plData* plWorkAppearance(const plWork* owner);
std::uint16_t plWorkBodyModel(const plWork* owner);

// ---- body models: 1079 + model number; numbers above 191 have no file
constexpr std::uint32_t kPlBodyModelFile = sysFileIdIndex(sysFileIdPlBodyModelBase);
constexpr std::uint32_t kPlBodyModelCount = 192;
// The file of a model number, 0 (none) above 191.
std::uint32_t plBodyModelFile(std::uint32_t modelNumber);

class plDataBodyRes : public plDataResOf<std::uint32_t> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return plBodyModelFile(key); }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key = 0xFFFFFFFFu; }
    // Every entry's data, in entry order (null for an empty entry).
    std::vector<const std::uint8_t*> entryData;
};
class plDataBody : public plDataSlotOf<std::uint32_t, plDataBodyRes> {
public:
    void computeKey() override;
};

// ---- body texture: 2359 + (bodyType mod 9) x 2 + (bodyVariant AND 1)
class plDataBodyTexRes : public plDataResOf<std::uint32_t> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return key; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key = 0xFFFFFFFFu; }
};
class plDataBodyTex : public plDataSlotOf<std::uint32_t, plDataBodyTexRes> {
public:
    void computeKey() override;
};

// ---- overlay texture: 5704 + file index, palette replaced and tinted
struct plOverlayKey {
    std::uint32_t fileIndex = 0;
    std::uint32_t palette = 0;
    std::array<std::uint8_t, 3> tint{};
    bool operator==(const plOverlayKey&) const = default;
};
constexpr std::uint32_t kPlOverlayFile = sysFileIdIndex(sysFileIdPlOverlayBase);
plOverlayKey plOverlayKeyOf(const plData& record);

class plDataOverlayRes : public plDataResOf<plOverlayKey> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return kPlOverlayFile + key.fileIndex; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key.fileIndex = 0xFFFFFFFFu; }
};
class plDataOverlay : public plDataSlotOf<plOverlayKey, plDataOverlayRes> {
public:
    void computeKey() override;
};
// A 6-bit level scaled to 8 bits, and a palette channel tinted by it.
std::uint8_t plLevelTo8(std::uint8_t level);
std::uint8_t plTintChannel(std::uint8_t channel, std::uint8_t tint);

// ---- texture pack: one texture per entry; its creator sets the file id
class plDataTexPackRes : public plDataResOf<std::uint32_t> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return key; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key = 0xFFFFFFFFu; }
};
class plDataTexPack : public plDataSlotOf<std::uint32_t, plDataTexPackRes> {
public:
    // The slot computes no key and its own acquire does nothing: its
    // creator sets the key and binds it through plDataTexPackAcquire.
    void acquire() override {}
};
void plDataTexPackAcquire(plDataTexPack* slot);

// ---- hair model: auxId + (5400, 4449)[extraFlag]
struct plHigeKey {
    std::uint32_t fileId = 0;
    std::uint8_t style = 0;
    std::array<std::uint8_t, 3> hair{};
    std::array<std::uint8_t, 3> accessory{};
    std::array<std::int32_t, 3> shape{};
    bool operator==(const plHigeKey&) const = default;
};
constexpr std::uint32_t kPlHairFile[2] = {sysFileIdIndex(sysFileIdPlHairBase), sysFileIdIndex(sysFileIdPlHairAltBase)};
plHigeKey plHigeKeyOf(const plData& record);

// A material colour modifier of the hair model: the material it colours
// (by name id), the colour as 6-bit levels and the style flag (1: the
// modifier does nothing).
struct plColourModifier {
    std::uint64_t nameId = 0;
    std::array<std::uint8_t, 3> colour{};
    std::uint8_t style = 0;
    // The material colour it gives: ((c + f) AND 255) / 63 per channel with
    // f = (945 - 15 max) / 100, alpha 1; false (nothing to change) for
    // style 1.
    bool apply(float* rgba4) const;
};

class plDataHigeRes : public plDataResOf<plHigeKey> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return key.fileId; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key.fileId = 0xFFFFFFFFu; }
    // "mat_hair" and "mat_accessories"; the model draws with them.
    plColourModifier modifiers[2];
    gpuTex* textureA = nullptr;
    gpuTex* textureB = nullptr;
};
class plDataHige : public plDataSlotOf<plHigeKey, plDataHigeRes> {
public:
    void computeKey() override;
};

using plDataBodyOps = plDataKindOps<plDataBody>;
using plDataBodyTexOps = plDataKindOps<plDataBodyTex>;
using plDataOverlayOps = plDataKindOps<plDataOverlay>;
using plDataTexPackOps = plDataKindOps<plDataTexPack>;
using plDataHigeOps = plDataKindOps<plDataHige>;
