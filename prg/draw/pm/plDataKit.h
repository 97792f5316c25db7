#pragma once
// Further appearance resource kinds: the kit part (the kind-5 part model
// chosen by `kitModelSelect`, with three textures), the colour texture
// composed from the manager's images by the six `colourSelect` values, and
// the three-texture kind of the match code.
#include <array>
#include <cstdint>

#include "prg/draw/pm/plData.h"
#include "prg/draw/pm/plDataRes.h"

// ---- kit part: 7493 + kitModelSelect below 9, else 7493
class plDataKitRes : public plDataResOf<std::uint32_t> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return key; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key = 0xFFFFFFFFu; }
    // The part model (entry 0) and its three textures (entries 1 to 3).
    zqModel* model() const { return models.empty() ? nullptr : models.front(); }
    gpuTex* kitTextures[3] = {nullptr, nullptr, nullptr};
};
class plDataKit : public plDataSlotOf<std::uint32_t, plDataKitRes> {
public:
    void computeKey() override;
};
using plDataKitOps = plDataKindOps<plDataKit>;
// The kit part key of an appearance.
inline std::uint32_t plKitKeyOf(const plData& r) { return plKitPartFile(r.kitModelSelect); }
// Deletes the first preload slot of the kit part the record names.
void plDataKitReleaseByRecord(const plData& record);

// ---- colour texture: a 128 x 128 paletted texture composed from the
// manager's images by the six selectors (and the custom colour when the
// fifth is 7)
struct plColourKey {
    std::array<std::uint8_t, 6> select{};
    std::uint32_t custom = 0;  // only when select[4] is 7
    bool operator==(const plColourKey&) const = default;
};
plColourKey plColourKeyOf(const plData& record, std::uint32_t customColour);

class plDataColourTexRes : public plDataResOf<plColourKey> {
public:
    static plDataCache& cacheList();
    // Composed from images already loaded: no file.
    std::uint32_t fileIndex() const override { return 0; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key.custom = 0xFFFFFFFFu, key.select[0] = 0xFF; }
};
class plDataColourTex : public plDataSlotOf<plColourKey, plDataColourTexRes> {
public:
    // Set by the player model builder beside the appearance.
    std::uint32_t customColour = 0;
    void computeKey() override;
};
using plDataColourTexOps = plDataKindOps<plDataColourTex>;
// The image a strip of columns comes from: strip s (0..6) of the colour
// texture reads manager image kStripImage[s] + selector kStripSelector[s].
constexpr std::uint32_t kPlColourStripFirst[7] = {0, 16, 32, 48, 64, 80, 96};
constexpr std::uint32_t kPlColourStripWidth[7] = {16, 16, 16, 16, 16, 16, 32};
constexpr std::uint32_t kPlColourStripImage[7] = {6, 14, 22, 22, 30, 30, 38};
constexpr std::uint32_t kPlColourStripSelector[7] = {5, 5, 1, 0, 3, 2, 4};

// ---- three textures named by file id (entries 0 to 2 of the file)
class plDataTriTexRes : public plDataResOf<std::uint32_t> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return key; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key = 0xFFFFFFFFu; }
    // Complete only when none of the three is still loading.
    bool isComplete() override;
    gpuTex* tex[3] = {nullptr, nullptr, nullptr};
};
class plDataTriTex : public plDataSlotOf<std::uint32_t, plDataTriTexRes> {};
using plDataTriTexOps = plDataKindOps<plDataTriTex>;
