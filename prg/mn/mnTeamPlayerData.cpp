// The team player data loader's services: a key's player drawing data (his
// look, his shirt name and number on his side's kit) through the player
// models' preload slots, and a team's shared kit data, one part for the
// outfield kit and one for the goalkeeper's.
#include "prg/mn/mnTeamPlayerData.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/pm/plData.h"
#include "prg/draw/pm/plUniform.h"
#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plDataKit.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plWork.h"

namespace {

// Record bytes of the database player record.
constexpr std::size_t kShortNameAt = 50;
constexpr std::size_t kShortNameSize = 16;
constexpr std::size_t kAppearanceAt = 108;

struct Drawn {
    plData look;
    plUniRecord uniform;
    std::uint8_t number = 0;
    std::string name;
};

// The kits held for the teams whose players were loaded: {team, kit, part}.
struct HeldKit {
    std::uint16_t team;
    std::uint8_t kit;
    std::int32_t part;
};
std::vector<HeldKit> gKits;

std::uint8_t shirtNumberOf(std::uint32_t player, std::uint16_t team)
{
    for (int side = 0; side < 2; ++side) {
        const datmanSideRecord* r = datmanSideRecordOf(side);
        if (r == nullptr || std::uint16_t(r->givenTeamId) != team)
            continue;
        for (const datmanPlayerEntry& e : r->players)
            if (datmanPersonalPlayerId(e.personal) == player)
                return e.personal[kDatmanPersShirt];
    }
    return 0;
}

Drawn describe(const mnPlayerKey& key)
{
    Drawn d;
    const std::uint8_t* record = datmanPlayerRecord(key.player);
    plData::unpack(record + kAppearanceAt, d.look);
    const std::uint16_t team = mnPlayerKeyTeam(key);
    plUniform u;
    uniformBuild(&u, mnPlayerKeyFirst(key) ? 1 : 0, team, mnPlayerKeyKit(key));
    d.uniform = u.record;
    d.number = shirtNumberOf(key.player, team);
    // The shirt prints the short name in capitals, cut at its field's end.
    const std::uint8_t* shortName = record + kShortNameAt;
    for (std::size_t i = 0; i < kShortNameSize && shortName[i] != 0; ++i)
        d.name.push_back(char(std::toupper(shortName[i])));
    return d;
}

void holdKit(std::uint16_t team, std::uint8_t kit, std::int32_t part)
{
    for (const HeldKit& h : gKits)
        if (h.team == team && h.kit == kit && h.part == part)
            return;
    preloadKit(part, team, kit);
    gKits.push_back({team, kit, part});
}

}  // namespace

std::uint16_t mnPlayerKeyTeam(const mnPlayerKey& key) { return std::uint16_t(key.packed & 0xFFFFu); }
std::uint8_t mnPlayerKeyKit(const mnPlayerKey& key) { return std::uint8_t((key.packed >> 24) & 0x7Fu); }
bool mnPlayerKeyFirst(const mnPlayerKey& key) { return (key.packed & 0x80000000u) != 0; }

// A player's own drawing data: his shirt number and name, colour, face,
// hair, body texture and overlay. The kit-part models are the player
// models' shared data, held by them for the whole program: a release by
// key here could let go of their hold instead of ours, so they are not
// preloaded.
void mnPlayerDataLoad(const mnPlayerKey& key)
{
    const Drawn d = describe(key);
    holdKit(mnPlayerKeyTeam(key), mnPlayerKeyKit(key), mnPlayerKeyFirst(key) ? 1 : 0);
    plDataNumPreload(plNumKeyOf(d.uniform, d.number));
    plDataNamePreload(plNameKeyOf(d.uniform, d.name.c_str(), 0));
    plDataColourTexOps::preload(plColourKeyOf(d.look, 0));
    plDataHigeOps::preload(plHigeKeyOf(d.look));
    plDataBodyTexOps::preload(plBodyTextureFile(d.look));
    plDataFacePreload(d.look);
    plDataOverlayOps::preload(plOverlayKeyOf(d.look));
}

void mnPlayerDataUnload(const mnPlayerKey& key)
{
    const Drawn d = describe(key);
    plDataNumReleaseByKey(plNumKeyOf(d.uniform, d.number));
    plDataNameReleaseByKey(plNameKeyOf(d.uniform, d.name.c_str(), 0));
    plDataColourTexOps::releaseByKey(plColourKeyOf(d.look, 0));
    plDataHigeOps::releaseByKey(plHigeKeyOf(d.look));
    plDataBodyTexOps::releaseByKey(plBodyTextureFile(d.look));
    plDataFaceReleaseByKey(d.look);
    plDataOverlayOps::releaseByKey(plOverlayKeyOf(d.look));
}

bool mnPlayerDataLoaded(const mnPlayerKey& key)
{
    const Drawn d = describe(key);
    return plDataNumIsLoadedByKey(plNumKeyOf(d.uniform, d.number)) &&
           plDataNameIsLoadedByKey(plNameKeyOf(d.uniform, d.name.c_str(), 0)) &&
           plDataColourTexOps::isLoadedByKey(plColourKeyOf(d.look, 0)) &&
           plDataHigeOps::isLoadedByKey(plHigeKeyOf(d.look)) &&
           plDataBodyTexOps::isLoadedByKey(plBodyTextureFile(d.look)) && plDataFaceIsLoadedByKey(d.look) &&
           plDataOverlayOps::isLoadedByKey(plOverlayKeyOf(d.look));
}

void mnTeamDataRelease(std::int32_t team, std::int32_t part)
{
    for (auto it = gKits.begin(); it != gKits.end();) {
        if (it->team == std::uint16_t(team) && it->part == part) {
            releaseKit(part, it->team, it->kit);
            it = gKits.erase(it);
        } else {
            ++it;
        }
    }
}
