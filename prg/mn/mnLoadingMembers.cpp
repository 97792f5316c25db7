// What the loading screen, the emblems and the colours read of the match
// set-up, the option data and the team symbols.
#include "prg/mn/mnLoadingMembers.h"

#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/slSysOption.h"

namespace {

constexpr std::int32_t kStatusGallery = 12;

// The name at the start of a record, when it ends inside the given size.
const char* boundedName(const std::uint8_t* p, std::size_t size)
{
    if (p == nullptr || std::memchr(p, 0, size) == nullptr)
        return nullptr;
    return reinterpret_cast<const char*>(p);
}

}  // namespace

std::int32_t mnLoadingGuideOption()
{
    if (mnMainStatus() == kStatusGallery)
        return 4;
    const std::uint8_t* s = slOptionMatchSettings();
    if (s == nullptr)
        return 0;
    return std::int32_t(std::uint32_t(s[0]) | std::uint32_t(s[1]) << 8 | std::uint32_t(s[2]) << 16 |
                        std::uint32_t(s[3]) << 24);
}

const char* mnLoadingTeamName(std::int32_t side)
{
    if (mnMainStatus() == kStatusGallery) {
        const mnGalleryMatch* g = mnGalleryMatchRecord();
        if (g == nullptr || (side != 0 && side != 1))
            return nullptr;
        return boundedName(reinterpret_cast<const std::uint8_t*>(g->teamNames[side]), sizeof g->teamNames[side]);
    }
    const datmanSideRecord* r = datmanSideRecordOf(side);
    return r != nullptr ? boundedName(r->teamRecord, sizeof r->teamRecord) : nullptr;
}

std::int32_t mnLoadingTeamId(std::int32_t side)
{
    if (mnMainStatus() == kStatusGallery) {
        const mnGalleryMatch* g = mnGalleryMatchRecord();
        return g != nullptr && (side == 0 || side == 1) ? g->teamIds[side] : -1;
    }
    const datmanSideRecord* r = datmanSideRecordOf(side);
    return r != nullptr ? r->givenTeamId : -1;
}

bool mnLoadingMember(std::int32_t side, std::int32_t place, mnLoadingMemberRow* out)
{
    if (out == nullptr || place < 0 || place >= 11)
        return false;
    if (mnMainStatus() == kStatusGallery) {
        const mnGalleryMatch* g = mnGalleryMatchRecord();
        if (g == nullptr || (side != 0 && side != 1))
            return false;
        const mnGalleryPlayer& p = g->players[side][place];
        *out = mnLoadingMemberRow{};
        out->number = p.number;
        out->group = p.group;
        out->name = boundedName(reinterpret_cast<const std::uint8_t*>(p.name), sizeof p.name);
        return true;
    }
    datmanSideRecord* r = datmanSideRecordOf(side);
    if (r == nullptr)
        return false;
    // The first eleven of the squad's order start.
    const std::uint8_t slot = r->squad[kDatmanSquadOffset + kDatmanSquadOrder + place];
    if (slot >= kDatmanRosterSlots)
        return false;
    const datmanPlayerEntry* e = datmanPlayerEntryOf(r, slot);
    if (e == nullptr)
        return false;
    const std::uint8_t* p = e->personal;
    out->id = std::uint32_t(p[kDatmanPersPlayerId]) | std::uint32_t(p[kDatmanPersPlayerId + 1]) << 8 |
              std::uint32_t(p[kDatmanPersPlayerId + 2]) << 16 | std::uint32_t(p[kDatmanPersPlayerId + 3]) << 24;
    out->number = p[kDatmanPersShirt];
    const int code = (p[kDatmanPersCode] | p[kDatmanPersCode + 1] << 8) & 0x1FF;
    out->positionCode = std::uint8_t(code <= 40 ? code : 0);
    out->group = datmanPositionGroup(out->positionCode);
    out->name = boundedName(p + kDatmanPersData, 66);
    return true;
}

std::uint32_t mnTeamEmblemNumber(std::uint16_t team) { return datmanTeamWord(team); }

gpuTex* mnSymbolFind(std::int32_t smallVariant, std::int32_t kind, std::uint32_t symbol)
{
    symbolDataManager* m = symbolDataManager::peek();
    if (m == nullptr)
        return nullptr;
    return m->find(std::uint16_t(symbol), smallVariant != 0 ? 1u : 0u, kind);
}

// The menus' colour table (R, G, B, A): entry 0 is the text colour and
// entry 1 the edge colour that text nodes start with, so that naming them
// changes nothing; the others are the colours the screens name.
namespace {
constexpr std::uint8_t kColours[16][4] = {
    {255, 255, 255, 255},  // 0 white: text
    {0, 0, 0, 191},        // 1 black, three quarters: text edge
    {160, 160, 160, 255},  // 2 grey: unavailable
    {80, 80, 80, 255},     // 3 dark grey
    {232, 40, 40, 255},    // 4 red
    {255, 220, 0, 255},    // 5 yellow
    {39, 179, 0, 255},     // 6 green
    {0, 120, 255, 255},    // 7 blue
    {255, 156, 0, 255},    // 8 orange
    {0, 195, 255, 255},    // 9 sky blue
    {255, 154, 206, 255},  // 10 pink
    {132, 44, 247, 255},   // 11 purple
    {232, 197, 71, 255},   // 12 gold
    {0, 0, 0, 255},        // 13 black
    {255, 255, 255, 128},  // 14 white, half
    {0, 0, 0, 0},          // 15 clear
};
}  // namespace

const std::uint8_t* mnColourTableEntry(std::uint32_t index) { return index < 16 ? kColours[index] : nullptr; }
