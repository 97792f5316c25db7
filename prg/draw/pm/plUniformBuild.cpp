// The uniform record of a player, a cut-scene figure or the kit-coloured
// prop, built from a team's kit data and the match's kit choice.
#include <cstring>

#include "prg/datman/uniform/datmanKitColour.h"
#include "prg/datman/uniform/datmanUniform.h"
#include "prg/draw/pm/plUniform.h"

namespace {

constexpr std::uint32_t kLow16 = 0xFFFFu;

// Kit data is read through these: a byte or a 16-bit value past the 512
// bytes reads 0 (the region-0 reads at 132 and 134 reach into the next
// sub-block, and past the end for the second keeper kit).
std::uint8_t byteAt(const std::uint8_t* data, std::size_t offset)
{
    return offset < kPlKitDataSize ? data[offset] : 0;
}

std::uint16_t u16At(const std::uint8_t* data, std::size_t offset)
{
    return std::uint16_t(byteAt(data, offset) | (byteAt(data, offset + 1) << 8));
}

std::uint32_t u32At(const std::uint8_t* data, std::size_t offset)
{
    return std::uint32_t(u16At(data, offset)) | (std::uint32_t(u16At(data, offset + 2)) << 16);
}

// The contrast colours, each compared in the database's colour space.
constexpr kitRgb kContrast[2] = {{164, 0, 0}, {136, 210, 78}};

// Returns the index in kContrast of the colour that the shirt is farther from; equal distances
// give 0. A 5-bit channel is scaled by 8, so 0x001F becomes (248, 0, 0) and full intensity reaches
// 248 rather than 255.
std::uint8_t contrastOf(std::uint32_t word)
{
    const kitRgb shirt{std::uint8_t((word & 31u) * 8u), std::uint8_t(((word >> 5) & 31u) * 8u),
                       std::uint8_t(((word >> 10) & 31u) * 8u)};
    const kitLab s = kitRgbToLab(shirt);
    const double d0 = kitLabDistance(s, kitRgbToLab(kContrast[0]), true);
    const double d1 = kitLabDistance(s, kitRgbToLab(kContrast[1]), true);
    return d1 > d0 ? 1 : 0;
}

void buildComposed(plUniRecord& r, const std::uint8_t* sub, std::uint8_t f0)
{
    r.regionChoice = {f0, f0, f0};
    r.kitSource = kPlKitComposed;
    r.kitFile = 0;
    r.unreadA = 0;
    std::uint8_t v[kPlKitSubBlockSize];
    datmanKitDecode(sub, v);
    r.kitStyle = v[100];
    // The remainders keep the values inside kPlKitPartValueLimit: 49 allows 0 to 48, 37 up to 36,
    // 25 up to 24 and 13 up to 12. A stored 50 therefore becomes 1. Value 0 means no image for
    // that part.
    r.partValue[0] = v[104] % 49;
    r.partValue[1] = v[103] % 49;
    r.partValue[2] = v[102] % 49;
    r.partValue[3] = v[101] % 49;
    r.partValue[4] = v[107] % 37;
    r.partValue[5] = v[106] % 37;
    r.partValue[6] = v[105] % 37;
    r.partValue[7] = v[109] % 25;
    r.partValue[8] = v[108] % 25;
    r.partValue[9] = v[110] % 13;
    // The last part must have an image, since plKitPartFileOf gives no file for 0.
    if (r.partValue[9] == 0)
        r.partValue[9] = 1;
    // Maps the record's part order to the decoded colour order: partColour[1] takes colour 5.
    // Colours 15 to 22 follow as the eight text colours.
    static constexpr std::uint8_t kPartColourOf[15] = {0, 5, 9, 4, 3, 2, 1, 8, 7, 6, 11, 10, 12, 13, 14};
    for (int i = 0; i < 15; ++i)
        r.partColour[i] = datmanKitColour(kPartColourOf[i], v) & kLow16;
    for (int i = 0; i < 8; ++i)
        r.textColour[i] = datmanKitColour(15u + i, v) & kLow16;
    // The word is split again below: byte 113 is the name layout and 114 the number font kind,
    // while 115 and 116 are read directly as mesh choices.
    const std::uint32_t at113 = std::uint32_t(v[113]) | (std::uint32_t(v[114]) << 8) |
                                (std::uint32_t(v[115]) << 16) | (std::uint32_t(v[116]) << 24);
    r.nameShown = v[111];
    r.numberFontKind = std::uint8_t(at113 >> 8);
    r.nameFontKind = v[112];
    r.nameLayout = v[111] == 2 ? 0 : std::uint8_t(at113);
    r.unreadB = v[117];
    r.meshChoiceC = v[119];
    r.meshChoiceB = v[115];
    r.unreadC = v[118];
    r.meshChoiceA = v[116];
    r.fontNumber = 0;
    r.decalImage = {v[0], v[1]};
    r.decalMaskBit = {v[2], v[3]};
    // Gives 1 to 8: the base is 1 or 5 by kit style, then 2 and 1 are added by the two conditions.
    // Kit style 2 with v[125] set and nameShown 2 gives 5 + 2 + 1 = 8.
    r.bodyModel = std::uint8_t((r.kitStyle > 1 ? 5 : 1) + (v[125] != 0 ? 2 : 0) + (r.nameShown == 2 ? 1 : 0));
}

void buildReady(plUniRecord& r, const std::uint8_t* data, std::uint32_t keeper, std::uint8_t choice)
{
    r.kitSource = kPlKitReady;
    r.kitFile = -1;
    // With -1 plKitPartFileOf yields no file for parts 1 to 10, and ready-made kits do not differ
    // in this part of the key.
    r.partValue.fill(-1);
    // Region 0; an outfield player's bit 3 also chooses regions 1 and 2.
    const std::uint8_t k0 = keeper ? (choice & 1u) : ((choice >> 3) & 1u);
    r.regionChoice[0] = k0;
    if (!keeper)
        r.regionChoice[1] = r.regionChoice[2] = k0;
    const std::size_t s0 = (std::size_t(k0) * 2 + keeper) * kPlKitSubBlockSize;
    r.bodyModel = byteAt(data, s0 + 132);
    // A value with the top bit set is stored inverted: 0xFFFE becomes 1. The file index then
    // interleaves outfield and keeper, so 5 gives file 10 or 11, while the font number counts four
    // per value, 20 to 23.
    std::uint16_t d = u16At(data, s0 + 134);
    if (d & 0x8000u)
        d = std::uint16_t(~d);
    r.kitFile = std::int32_t(keeper + 2u * d);
    r.meshChoiceB = byteAt(data, s0 + 123);
    r.unreadA = 0;
    r.kitStyle = byteAt(data, s0 + 108);
    r.fontNumber = std::uint16_t(k0 + 2 * keeper + 4u * d);
    r.numberFontKind = r.nameFontKind = 0;
    r.nameShown = byteAt(data, s0 + 119);
    r.nameLayout = r.nameShown == 2 ? 0 : std::uint8_t(u32At(data, s0 + 121));
    // The colours at 76 and 80 go to slots 0 and 1, those at 84 to 96 to slots 2 to 5; slots 6 and
    // 7 come from region 1's kit.
    static constexpr std::uint8_t kTextSlot[6] = {2, 3, 4, 5, 0, 1};
    static constexpr std::uint8_t kTextAt[6] = {84, 88, 92, 96, 76, 80};
    for (int i = 0; i < 6; ++i)
        r.textColour[kTextSlot[i]] = u16At(data, s0 + kTextAt[i]);
    r.decalImage = {kPlNoDecal, kPlNoDecal};
    // Region 1.
    const std::uint8_t k1 = keeper ? ((choice >> 1) & 1u) : ((choice >> 4) & 1u);
    if (keeper)
        r.regionChoice[1] = k1;
    // Region 1 may come from the other kit than region 0: a keeper with choice 2 reads region 0
    // from 128 and region 1 from 384.
    const std::size_t s1 = (keeper + 2 * std::size_t(k1)) * kPlKitSubBlockSize;
    r.partColour[1] = u16At(data, s1 + 36);
    r.meshChoiceA = byteAt(data, s1 + 124);
    r.textColour[6] = u16At(data, s1 + 100);
    r.textColour[7] = u16At(data, s1 + 104);
    // Region 2 takes nothing but its choice.
    if (keeper)
        r.regionChoice[2] = (choice >> 2) & 1u;
}

}  // namespace

void plUniCopy(plUniRecord* d, const plUniRecord& s)
{
    if (d == nullptr)
        return;
    *d = s;
    for (auto& c : d->textColour)
        c &= kLow16;
    for (auto& c : d->partColour)
        c &= kLow16;
}

bool plUniMatches(const plUniRecord& a, const plUniRecord& b)
{
    if (a.teamId != b.teamId || a.kitSource != b.kitSource || a.kitFile != b.kitFile || a.partValue != b.partValue)
        return false;
    // A ready-made kit is told apart by its file and regions, so its colours and decals stay out
    // of the key. Names, fonts and mesh choices count for neither kind.
    if (a.kitSource == kPlKitReady)
        return a.regionChoice == b.regionChoice;
    for (int i = 0; i < 15; ++i)
        if ((a.partColour[i] & kLow16) != (b.partColour[i] & kLow16))
            return false;
    return a.decalImage == b.decalImage && a.decalMaskBit == b.decalMaskBit;
}

const std::uint8_t* plTeamKitData(std::uint32_t teamId)
{
    // Teams 271 to 286 are the edited teams; the database answers their
    // edited kits under the same ids.
    const std::uint8_t* set = teamId <= 0xFFFFu ? datmanUniformSetOf(int(teamId)) : nullptr;
    return set != nullptr ? set : datmanUniformDefaultSet();
}

void datmanKitDecode(const std::uint8_t* subBlock, std::uint8_t* out)
{
    if (out == nullptr)
        return;
    if (subBlock == nullptr)
        std::memset(out, 0, kPlKitSubBlockSize);
    else
        std::memcpy(out, subBlock, kPlKitSubBlockSize);
}

std::uint32_t datmanKitColour(std::uint32_t n, const std::uint8_t* decoded)
{
    return n < 23 && decoded != nullptr ? datmanUniformColour(decoded, int(n)) : 0;
}

void uniformBuild(plUniform* w, std::int32_t keeperFlag, std::uint32_t teamId, std::uint8_t choice)
{
    if (w == nullptr)
        return;
    w->record = plUniRecord{};
    plUniRecord& r = w->record;
    r.keeperFlag = keeperFlag;
    const std::uint32_t keeper = keeperFlag != 0 ? 1 : 0;
    const std::uint8_t* data = plTeamKitData(teamId);
    // After the shift, bit 0 of f is the region 0 choice for either role, the same bit buildReady
    // takes itself: an outfield choice of 8 gives f = 1 and sub-block 2.
    const std::uint8_t f = keeper ? choice : std::uint8_t(choice >> 3);
    const std::size_t chosen = (std::size_t(f & 1u) * 2 + keeper) * kPlKitSubBlockSize;
    // Bit 15 of the sub-block's last 16-bit value, at 126, tells a composed kit from a ready-made
    // one.
    if (u16At(data, chosen + kPlKitSubBlockSize - 2) & 0x8000u)
        buildComposed(r, data + chosen, f & 1u);
    else
        buildReady(r, data, keeper, choice);
    r.detailSwitch = datmanUniformDetail() ? 1 : 0;
    r.teamId = teamId;
    // These two teams take the contrast by kit choice; the others get it from the first colour
    // word of the chosen sub-block.
    if (teamId == 212 || teamId == 213)
        r.contrastChoice = f & 1u;
    else
        r.contrastChoice = contrastOf(u32At(data, chosen + 8));
}

void uniformRelease(plUniform* w)
{
    if (w == nullptr)
        return;
    // Just the colours are cleared; key fields such as teamId keep their values.
    w->record.textColour.fill(0);
    w->record.partColour.fill(0);
}

plDataUniRes* uniformFindResource(const plUniRecord& record)
{
    // Takes no hold on the result. An entry that is not ready is passed over even when its key
    // matches.
    for (plDataRes* r : plDataUniRes::cacheList()) {
        auto* u = static_cast<plDataUniRes*>(r);
        if (plUniMatches(u->key, record) && u->ready.load() == 1)
            return u;
    }
    return nullptr;
}
