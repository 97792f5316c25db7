/*
 * Loads packs of compressed symbol pictures and turns single entries into images. The manager has
 * six reference-counted slots, two for each of the categories 0 to 2: acquire() starts a slot's
 * file read, onLoaded() checks the pack, and find() maps a 16-bit id to a slot and an entry.
 * Category 3 uses no slot; teamSymbolBuild makes its pictures. Until a slot's read has finished
 * its lookups give null, so callers acquire first and ask again later.
 */
#include "prg/draw/symbol/symbolData.h"

#include "prg/datman/team/datmanTeam.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileName.h"

#include <cstdio>
#include "prg/system/file/sysFileControl.h"
#include "zq/gpuSoftImage.h"

const float kSymbolFlagRect[8] = {0.0390625f, 0.1875f, 0.9609375f, 0.1875f,
                                  0.0390625f, 0.8125f, 0.9609375f, 0.8125f};
const std::uint16_t kSymbolSizes[2][4] = {{256, 256, 128, 128}, {128, 128, 64, 64}};

namespace {

symbolDataManager* gManager = nullptr;

// The order must match the slot find() computes, category * 2 + setIndex: slots 0 and 1 serve
// category 0, 2 and 3 category 1, 4 and 5 category 2.
constexpr sysFileId kFileIds[6] = {sysFileIdSymbols4, sysFileIdSymbols5, sysFileIdSymbols2,
                                   sysFileIdSymbols3, sysFileIdSymbols0, sysFileIdSymbols1};

// Reads little-endian byte by byte, so the offset needs no alignment.
std::uint32_t u32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

// Checks every entry's range once, so picture() can follow the offsets without testing them again.
bool symbolPackOpen(const std::uint8_t* d, std::size_t size, symbolPack* out)
{
    *out = symbolPack{};
    if (d == nullptr || size < 8)
        return false;
    const std::uint64_t table = u32(d + 4);
    if (table > size || size - table < 8)
        return false;
    const std::uint64_t n = u32(d + table), entries = u32(d + table + 4);
    // Dividing the room left by the 12-byte entry size avoids a product: with size 100 and entries
    // at 40, 60 / 12 allows 5 entries.
    if (entries > size || n > (size - entries) / 12)
        return false;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t at = u32(d + entries + 12 * i), length = u32(d + entries + 12 * i + 4);
        if (at > size || length > size - at)
            return false;
    }
    // The pack points into the file's bytes and holds no copy, so it is usable only as long as
    // that buffer.
    out->table = d;
    out->count = std::uint32_t(n);
    out->loaded = 1;
    return true;
}

symbolData::symbolData(sysFileId id)
{
    setup(id);
    startRead();
}

symbolData::~symbolData()
{
    delete pack;
    releaseBuffer();
}

bool symbolData::onLoaded()
{
    auto* p = new symbolPack();
    if (data != nullptr && !symbolPackOpen(data, dataSize, p))
        std::fprintf(stderr, "symbols: file 0x%08X refused\n", fileId);
    // A refused file gets a pack too. A non-null pack therefore means that the read has ended, not
    // that there are pictures; picture() tests the loaded field for that.
    pack = p;
    return true;
}

// The object may be deleted in here, so the caller must not touch it afterwards. An unfinished
// read is cancelled first; unless cancel() answers 1, the object goes to sysFileDropRequest and is
// not deleted here.
void symbolData::dispose()
{
    if (readState() == kDone) {
        delete this;
        return;
    }
    const std::uint8_t answer = cancel();
    if (answer == 1)
        delete this;
    else
        sysFileDropRequest(this);
}

gpuTex* symbolData::picture(std::uint32_t index, std::int32_t imageKind) const
{
    if (pack == nullptr || pack->loaded == 0 || index >= pack->count)
        return nullptr;
    const std::uint8_t* d = pack->table;
    const std::uint32_t entries = u32(d + u32(d + 4) + 4);
    const std::uint32_t at = u32(d + entries + 12 * index), length = u32(d + entries + 12 * index + 4);
    std::uint32_t size = 0;
    // Nothing is cached: each call unpacks the entry again and makes a new image.
    void* image = sysCompressUnpack(d + at, length, &size);
    if (image == nullptr)
        return nullptr;
    gpuImage* t = gpuImageCreate(static_cast<const std::uint8_t*>(image), size, imageKind);
    sysAlignedFree(image);
    return t;
}

symbolDataManager* symbolDataManager::instance()
{
    if (gManager == nullptr)
        gManager = new symbolDataManager();
    if (gManager->sets == nullptr) {
        gManager->fileIds = kFileIds;
        gManager->count = 6;
        // The trailing () sets the slots to null, which acquire() and release() read as empty.
        gManager->sets = new symbolData*[6]();
    }
    return gManager;
}

// Unlike instance() this never creates the manager, so it can return null.
symbolDataManager* symbolDataManager::peek() { return gManager; }

void symbolDataManager::destroy()
{
    if (gManager == nullptr)
        return;
    delete[] gManager->sets;
    delete gManager;
    gManager = nullptr;
}

std::uint16_t symbolDataManager::idOf(std::uint32_t value, std::int32_t kind)
{
    switch (kind) {
    case 0: return datmanTeamWord(int(value));
    // Values from 57 on move to category 1 and count from 0 again: 57 gives 0x1000, 60 gives
    // 0x1003.
    case 1: return value <= 56 ? std::uint16_t(value) : std::uint16_t(((value - 57) & 0xFFF) | 0x1000);
    case 2: return std::uint16_t(value | 0x2000);
    case 3: return std::uint16_t(value | 0x3000);
    // 0xFFFF has category 15, which find() answers with null.
    default: return 0xFFFF;
    }
}

void symbolDataManager::acquire(std::uint32_t slot)
{
    if (slot >= count)
        return;
    if (sets[slot] == nullptr)
        sets[slot] = new symbolData(fileIds[slot]);
    ++sets[slot]->refCount;
}

void symbolDataManager::release(std::uint32_t slot)
{
    if (slot >= count || sets[slot] == nullptr)
        return;
    if (--sets[slot]->refCount <= 0) {
        symbolData* s = sets[slot];
        // The slot is emptied before dispose(), so the manager no longer holds a set that may be
        // gone.
        sets[slot] = nullptr;
        s->dispose();
    }
}

symbolPack* symbolDataManager::loaded(std::uint32_t slot) const
{
    return slot < count && sets[slot] != nullptr ? sets[slot]->pack : nullptr;
}

gpuTex* symbolDataManager::find(std::uint16_t id, std::uint32_t setIndex, std::int32_t imageKind)
{
    const std::uint32_t category = (id >> 12) & 0xF;
    if (category > 3)
        return nullptr;
    gpuTex* t = nullptr;
    if (category == 3) {
        if (setIndex == 1)
            return nullptr;
        t = teamSymbolBuild(id & 0xFFFu, imageKind);
    } else {
        // Id 0x2005 with setIndex 1 has category 2, so it takes slot 5 and entry 5.
        const std::uint32_t slot = category * 2 + setIndex;
        if (slot >= count || sets[slot] == nullptr || sets[slot]->pack == nullptr)
            return nullptr;
        t = sets[slot]->picture(id & 0xFFFu, imageKind);
    }
    // The texture's id becomes the low 16 bits of the image's unique id, not the symbol id that
    // was asked for.
    if (t != nullptr)
        if (auto* image = dynamic_cast<gpuImage*>(t))
            t->id = std::uint16_t(image->uniqueId);
    return t;
}

gpuTex* symbolDataManager::findByKind(std::uint32_t value, std::int32_t kind, std::uint32_t setIndex,
                                       std::int32_t imageKind)
{
    return find(idOf(value, kind), setIndex, imageKind);
}
