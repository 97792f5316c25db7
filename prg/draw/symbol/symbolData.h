#pragma once
// Team symbols: six packed archives, two per symbol category, loaded on
// demand with a reference count. A 16-bit symbol id holds the category in
// bits 12-15 and the index in bits 0-11; category 3 are team symbols, made
// by the team-symbol builder.
//
// Archive layout (little-endian, offsets from the file start): u32 0, u32
// offset of the table; the table: u32 entry count, u32 offset of the
// entries; entries of 12 bytes whose first word is the offset of a
// compressed block holding an image record, the second its size. The file
// is checked once and read in place.
#include <cstddef>
#include <cstdint>

#include "prg/system/file/sysFileRequest.h"

class gpuTex;

struct symbolPack {
    const std::uint8_t* table = nullptr;
    std::uint32_t count = 0;
    std::uint8_t loaded = 0;
};

// Checks an archive; false when its table or any entry lies outside it.
bool symbolPackOpen(const std::uint8_t* data, std::size_t size, symbolPack* out);

class symbolData : public sysFileRequest {
public:
    explicit symbolData(sysFileId id);
    ~symbolData() override;
    bool onLoaded() override;
    bool onCancelled() override { return true; }
    // Deletes at once, or hands to the file system while the request runs.
    void dispose();
    // The picture of entry `index` as a texture, or null.
    gpuTex* picture(std::uint32_t index, std::int32_t imageKind) const;

    std::int32_t refCount = 0;
    symbolPack* pack = nullptr;
};

class symbolDataManager {
public:
    static symbolDataManager* instance();
    static symbolDataManager* peek();
    static void destroy();
    static std::uint16_t idOf(std::uint32_t value, std::int32_t kind);

    void acquire(std::uint32_t slot);
    void release(std::uint32_t slot);
    gpuTex* find(std::uint16_t id, std::uint32_t setIndex, std::int32_t imageKind);
    gpuTex* findByKind(std::uint32_t value, std::int32_t kind, std::uint32_t setIndex, std::int32_t imageKind);
    symbolPack* loaded(std::uint32_t slot) const;

    symbolData** sets = nullptr;
    const sysFileId* fileIds = nullptr;
    std::uint32_t count = 0;
};

// The emblem rectangle on a flag texture (u, v pairs of its four corners)
// and the symbol picture sizes (kind 2: 256 and 128, others 128 and 64).
extern const float kSymbolFlagRect[8];
extern const std::uint16_t kSymbolSizes[2][4];

// The symbol of a team (category 3): the picture its emblem word names in
// set 0 of categories 0-2; null when the word names no picture (category 3
// or above) or its set is not loaded.
gpuTex* teamSymbolBuild(std::uint32_t teamIndex, std::int32_t imageKind);
