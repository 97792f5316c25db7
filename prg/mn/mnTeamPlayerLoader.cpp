/*
 * Keeps the player data of two sides loaded to match the elevens that callers ask for. Setting a
 * side compares the wanted keys with those already started: matches stay in current, dropped ones
 * go to toUnload and new ones wait in requested. An update then starts at most one load per side,
 * once that side's current keys all report loaded, and afterwards empties the shared toUnload
 * list. Load, unload and line-up calls go through gServices, a replaceable table of functions.
 */
#include "prg/mn/mnTeamPlayerLoader.h"

#include <algorithm>
#include <new>

#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnLoadingMembers.h"
#include "prg/mn/mnTeamPlayerData.h"

namespace {

mnTeamPlayerLoader* gLoader = nullptr;

void defaultLoad(const mnPlayerKey& key) { mnPlayerDataLoad(key); }
void defaultUnload(const mnPlayerKey& key) { mnPlayerDataUnload(key); }
bool defaultLoaded(const mnPlayerKey& key) { return mnPlayerDataLoaded(key); }
void defaultTeamRelease(std::int32_t team, std::int32_t part) { mnTeamDataRelease(team, part); }

// The side's eleven of the match set-up, each with his position code as
// his place byte.
bool defaultMatchSide(std::int32_t side, std::uint32_t* ids, std::uint8_t* places, std::uint16_t* team,
                      std::uint8_t* kit)
{
    // A negative team id is refused because the cast to 16 bits below would turn it into a
    // plausible one, -1 into 65535.
    const datmanSideRecord* r = datmanSideRecordOf(side);
    if (r == nullptr || r->givenTeamId < 0)
        return false;
    // A failure partway leaves ids and places partly written, so the caller must not use them
    // after a false.
    for (int place = 0; place < 11; ++place) {
        mnLoadingMemberRow row;
        if (!mnLoadingMember(side, place, &row))
            return false;
        ids[place] = row.id;
        places[place] = row.positionCode;
    }
    *team = std::uint16_t(r->givenTeamId);
    *kit = r->kitChoice;
    return true;
}

mnTeamPlayerServices defaults()
{
    mnTeamPlayerServices s;
    s.load = &defaultLoad;
    s.unload = &defaultUnload;
    s.loaded = &defaultLoaded;
    s.teamRelease = &defaultTeamRelease;
    s.matchSide = &defaultMatchSide;
    return s;
}

mnTeamPlayerServices gServices = defaults();

bool contains(const std::vector<mnPlayerKey>& list, const mnPlayerKey& key)
{
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool validSide(std::int32_t side) { return side == 0 || side == 1; }

}  // namespace

mnPlayerKey mnPlayerKeyMake(std::uint32_t player, bool first, std::uint8_t kit, std::uint8_t place,
                            std::uint16_t team)
{
    // The mask drops the top bit of the kit, since bit 31 of the packed word belongs to the first
    // mark. First player, kit 1, place 3, team 20: middle is 0x103 and the word 0x81030014.
    const std::uint32_t middle = ((std::uint32_t{kit} << 8) | place) & 0x7FFFu;
    return {player, (first ? 0x80000000u : 0u) | middle << 16 | team};
}

void mnTeamPlayerServicesSet(const mnTeamPlayerServices* services)
{
    gServices = services != nullptr ? *services : defaults();
}

mnTeamPlayerLoader::mnTeamPlayerLoader() { gLoader = this; }

mnTeamPlayerLoader::~mnTeamPlayerLoader()
{
    // The lists are emptied without unload calls; canEnd is where the data is given back.
    for (Side& s : sides)
        s.requested.clear(), s.current.clear(), s.spare.clear();
    toUnload.clear();
    // A newer loader may have taken over gLoader, and its pointer must outlive this one.
    if (gLoader == this)
        gLoader = nullptr;
}

mnTeamPlayerLoader* mnTeamPlayerLoaderGet(sysActor* parent)
{
    if (gLoader != nullptr)
        return gLoader;
    if (parent == nullptr)
        return nullptr;
    auto* loader = new (std::nothrow) mnTeamPlayerLoader();
    if (loader != nullptr)
        sysActor::attachTo(parent, loader);
    return loader;
}

mnTeamPlayerLoader* mnTeamPlayerLoaderPeek() { return gLoader; }

bool mnTeamPlayerLoader::sideIdle(const Side& s) const
{
    // An empty current list counts as idle, which lets a side's very first request start.
    for (const mnPlayerKey& k : s.current)
        if (!gServices.loaded(k))
            return false;
    return true;
}

void mnTeamPlayerLoader::startFirst(Side& s)
{
    // Copied before the erase, after which a reference to the front would no longer mean this key.
    const mnPlayerKey key = s.requested.front();
    s.requested.erase(s.requested.begin());
    gServices.load(key);
    // The key enters current when its load starts, not when it finishes; sideIdle asks the service
    // about the rest.
    s.current.push_back(key);
}

void mnTeamPlayerLoader::unloadPending()
{
    for (const mnPlayerKey& k : toUnload)
        gServices.unload(k);
    toUnload.clear();
}

void mnTeamPlayerLoader::update()
{
    // Loads go out before unloads, so a key that was dropped and asked for again gets its new
    // load, if its side is idle, before the old one is undone.
    for (Side& s : sides)
        if (!s.requested.empty() && sideIdle(s))
            startFirst(s);
    unloadPending();
}

bool mnTeamPlayerLoader::canEnd()
{
    for (Side& s : sides) {
        for (auto* list : {&s.current, &s.spare})
            toUnload.insert(toUnload.end(), list->begin(), list->end());
        s.requested.clear(), s.current.clear(), s.spare.clear();
    }
    unloadPending();
    if (!toUnload.empty())
        return false;
    for (Side& s : sides) {
        if (s.teamResource != -1) {
            gServices.teamRelease(s.teamResource, 0);
            gServices.teamRelease(s.teamResource, 1);
        }
        // With -1 in place, a second canEnd does not release the same team again.
        s.teamResource = -1;
    }
    return true;
}

void mnTeamPlayerLoader::setSide(std::int32_t side, const std::uint32_t ids[11], const std::uint8_t places[11],
                                 std::uint16_t team, std::uint8_t kit)
{
    if (!validSide(side) || ids == nullptr || places == nullptr)
        return;
    Side& s = sides[side];
    std::vector<mnPlayerKey> wanted;
    // Slot 0 takes the first mark, so a player moving into or out of it gets another key and is
    // loaded anew, as with a change of place, kit or team.
    for (int i = 0; i < 11; ++i)
        wanted.push_back(mnPlayerKeyMake(ids[i], i == 0, kit, places[i], team));
    std::vector<mnPlayerKey> kept;
    for (const mnPlayerKey& k : s.current) {
        if (contains(wanted, k))
            kept.push_back(k);
        else
            toUnload.push_back(k);
    }
    s.current = kept;
    // Keys still waiting hold no load, so they are dropped without an unload.
    s.requested.clear();
    for (const mnPlayerKey& k : wanted)
        if (!contains(kept, k) && !contains(s.requested, k))
            s.requested.push_back(k);
    s.teamResource = team;
    s.kit = kit;
}

void mnTeamPlayerLoader::setSideFromMatchSetup(std::int32_t side)
{
    if (!validSide(side))
        return;
    std::uint32_t ids[11] = {};
    std::uint8_t places[11] = {};
    std::uint16_t team = 0;
    std::uint8_t kit = 0;
    // Without a line-up the side keeps the keys it had.
    if (gServices.matchSide(side, ids, places, &team, &kit))
        setSide(side, ids, places, team, kit);
}

void mnTeamPlayerLoader::refreshPlayer(std::int32_t side, const mnPlayerKey& key)
{
    if (!validSide(side))
        return;
    Side& s = sides[side];
    if (contains(s.current, key) || contains(s.requested, key))
        return;
    const auto samePlace = [&](const mnPlayerKey& k) { return k.packed == key.packed; };
    auto it = std::find_if(s.current.begin(), s.current.end(), samePlace);
    if (it != s.current.end()) {
        toUnload.push_back(*it);
        s.current.erase(it);
    } else {
        auto r = std::find_if(s.requested.begin(), s.requested.end(), samePlace);
        if (r != s.requested.end())
            s.requested.erase(r);
    }
    // A key queued for unloading is wanted again: it stays loaded.
    auto queued = std::find(toUnload.begin(), toUnload.end(), key);
    // toUnload is shared, so the entry may come from the other side. One entry stands for one
    // load, and moving it into this side's current keeps loads and unloads paired.
    if (queued != toUnload.end()) {
        toUnload.erase(queued);
        s.current.push_back(key);
        return;
    }
    s.requested.push_back(key);
}

void mnTeamPlayerLoader::startAll()
{
    // The count runs across both sides: with 4 keys waiting on side 0 and 5 on side 1, it starts 4
    // and 2 and leaves 3. Unlike update, this does not wait for earlier loads.
    int started = 0;
    for (Side& s : sides)
        while (!s.requested.empty() && started < 6) {
            startFirst(s);
            ++started;
        }
}

bool mnTeamPlayerLoader::allLoaded(std::int32_t side) const
{
    if (!validSide(side))
        return false;
    // A side with no keys at all also answers true.
    return sides[side].requested.empty() && sideIdle(sides[side]);
}

// teamResource and kit stay as they are, so canEnd still releases the team's shared data after a
// side was cleared.
void mnTeamPlayerLoader::clearSide(std::int32_t side)
{
    if (!validSide(side))
        return;
    Side& s = sides[side];
    // What the side had loaded is unloaded, not forgotten.
    for (auto* list : {&s.current, &s.spare})
        toUnload.insert(toUnload.end(), list->begin(), list->end());
    s.requested.clear();
    s.current.clear();
    s.spare.clear();
}
