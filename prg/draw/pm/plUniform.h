#pragma once
// One kit as one player wears it (the uniform record), the wrapper through
// which players, cut-scene figures and the kit-coloured prop build it from a
// team's kit data, and the kit textures shared by everybody who wears the
// same kit (plDataUni).
//
// A colour is a 32-bit word whose low 16 bits hold three 5-bit channels
// (bits 0-4 first) and the opaque flag in bit 15; copies and keys use only
// those 16 bits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/pm/plDataRes.h"
#include "prg/system/file/sysFileIds.h"

class gpuTex;

struct plUniRecord {
    std::int32_t keeperFlag = 0;
    std::uint8_t bodyModel = 0;
    std::uint8_t meshChoiceA = 0;
    std::uint8_t meshChoiceB = 0;
    std::uint8_t nameShown = 0;
    std::uint8_t nameLayout = 0;
    std::uint8_t unreadA = 0;  // not read by the models
    std::uint8_t kitStyle = 0;
    std::uint8_t detailSwitch = 0;
    std::uint8_t unreadB = 0;
    std::uint8_t unreadC = 0;
    std::uint8_t meshChoiceC = 0;
    std::uint32_t teamId = 0;
    std::uint8_t contrastChoice = 0;
    std::array<std::uint8_t, 2> decalImage{};
    std::array<std::uint8_t, 2> decalMaskBit{};
    std::int32_t kitSource = 0;
    std::int32_t kitFile = 0;
    std::array<std::int32_t, 10> partValue{};
    std::uint16_t fontNumber = 0;
    std::uint8_t numberFontKind = 0;
    std::uint8_t nameFontKind = 0;
    std::array<std::uint32_t, 8> textColour{};
    std::array<std::uint8_t, 3> regionChoice{};
    std::array<std::uint32_t, 15> partColour{};
};

constexpr std::uint8_t kPlNoDecal = 255;
constexpr std::int32_t kPlKitReady = 0;     // a ready-made kit file
constexpr std::int32_t kPlKitComposed = 1;  // composed from part images
constexpr std::int32_t kPlKitInvalid = 2;   // matches no record

// Copies every field, the colours by their low 16 bits only.
void plUniCopy(plUniRecord* destination, const plUniRecord& source);
// The uniform key: team, source, kit file and part values, then the region
// choices (ready-made kits) or the part colours and decals (other sources).
bool plUniMatches(const plUniRecord& a, const plUniRecord& b);
inline bool operator==(const plUniRecord& a, const plUniRecord& b) { return plUniMatches(a, b); }

// ---- building from a team's kit data -----------------------------------------------

// The team's 512-byte kit data: four 128-byte sub-blocks (first kit outfield,
// first kit keeper, second kit outfield, second kit keeper). Teams 271 to
// 286 read the edited kits; a team without kit data wears the built-in set.
constexpr std::size_t kPlKitDataSize = 512;
constexpr std::size_t kPlKitSubBlockSize = 128;
const std::uint8_t* plTeamKitData(std::uint32_t teamId);

struct plUniform {
    plUniRecord record;
};

// Clears the wrapper and builds the record for a keeper flag, a team and the
// kit choice flags of the match set-up.
void uniformBuild(plUniform* wrapper, std::int32_t keeper, std::uint32_t teamId, std::uint8_t kitChoice);
void uniformRelease(plUniform* wrapper);
// The loaded (ready) uniform resource whose key matches, else null.
class plDataUniRes;
plDataUniRes* uniformFindResource(const plUniRecord& record);

// What the builder asks of the game database, in the database's own terms.
// The kit decoder: the stored sub-block already holds the decoded layout
// (decals at 0..3, 23 colour words from 8, kit values from 100).
void datmanKitDecode(const std::uint8_t* subBlock, std::uint8_t* out128);
// Colour n (0..22) of a decoded kit as a colour word; 0 outside.
std::uint32_t datmanKitColour(std::uint32_t n, const std::uint8_t* decoded);
// The database's uniform detail switch.
bool datmanUniformDetail();

// ---- kit textures ----------------------------------------------------------------------

constexpr std::uint32_t kPlKitFile = sysFileIdIndex(sysFileIdPlKitBase);
// Kit files 7523 + index for indices 0 .. count - 1; others read nothing.
constexpr std::int32_t kPlKitFileCount = 512;
constexpr std::uint32_t kPlKitPartFileBase[5] = {
    sysFileIdIndex(sysFileIdPlKitPart0), sysFileIdIndex(sysFileIdPlKitPartKind1),
    sysFileIdIndex(sysFileIdPlKitPartKind2), sysFileIdIndex(sysFileIdPlKitPartKind3),
    sysFileIdIndex(sysFileIdPlKitPartKind4)};
constexpr std::uint8_t kPlKitPartKind[11] = {0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
// Part values above these read no file (the ranges the builder yields).
constexpr std::int32_t kPlKitPartValueLimit[5] = {1, 48, 36, 24, 12};
constexpr std::uint32_t kPlKitSize = 512;
constexpr std::uint32_t kPlKitReducedSize = 256;

struct plKitRect {
    std::uint32_t x, y, w, h;
};
constexpr plKitRect kPlKitRegion[3] = {{0, 0, 512, 512}, {1, 180, 480, 141}, {389, 321, 122, 190}};
// The file of a ready-made kit, 0 (none) for an index outside the set.
constexpr std::uint32_t plKitFileOf(std::int32_t kitFile)
{
    return kitFile >= 0 && kitFile < kPlKitFileCount ? kPlKitFile + std::uint32_t(kitFile) : 0;
}
// The file of part j (0..10) with part value v, 0 when the part has none.
constexpr std::uint32_t plKitPartFileOf(std::uint32_t part, std::int32_t value)
{
    if (part > 10)
        return 0;
    if (part == 0)
        return kPlKitPartFileBase[0];
    const std::uint32_t kind = kPlKitPartKind[part];
    if (value <= 0 || value > kPlKitPartValueLimit[kind])
        return 0;
    return kPlKitPartFileBase[kind] + std::uint32_t(value) - 1;
}
// A part colour made bright for tinting: 8-bit channels c x 255 / 31, each
// raised by (255 - the largest) / 5, alpha 255 when bit 15 is set.
std::array<std::uint8_t, 4> plKitBrightColour(std::uint32_t colour);

class plDataUniRes : public plDataResOf<plUniRecord> {
public:
    static plDataCache& cacheList();
    ~plDataUniRes() override;
    // The records' keys compare field by field (plUniMatches).
    std::uint32_t fileIndex() const override;
    void start(plDataSlot* slot) override;
    void build(std::uint8_t* data, std::size_t size) override;
    bool isComplete() override;
    void unregister() override;
    void invalidateKey() override { key.kitSource = kPlKitInvalid; }
    // Composes once every part's read is done.
    bool poll() override;

    gpuTex* mainTexture = nullptr;     // 512 x 512, 32-bit
    gpuTex* reducedTexture = nullptr;  // 256 x 256, 32-bit
    gpuTex* emblemTexture = nullptr;
    // The draw ids handed out to the textures made here.
    std::vector<std::uint16_t> drawIds;

    // The part reads of a composed kit (part 0 is the resource's own read).
    struct PartRead {
        std::uint32_t part = 0;
        plDataRequest request;
    };
    std::vector<PartRead*> partReads;

    // Composition steps, open to tests.
    void composeReady(std::uint8_t* data, std::size_t size);
    void composePart(std::uint32_t part, std::uint8_t* data, std::size_t size);
    void placeDecal(std::uint32_t place);
    void finish();
};

class plDataUni : public plDataSlotOf<plUniRecord, plDataUniRes> {
public:
    // Copies the owner's uniform record.
    void computeKey() override;
};
using plDataUniOps = plDataKindOps<plDataUni>;

// The uniform record of a player model (its builder keeps it).
const plUniRecord* plWorkUniform(const plWork* owner);
