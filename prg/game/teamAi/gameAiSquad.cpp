// The match's source of the team management's squad data: the team
// managers' squad entries and line-ups, the database's position ratings and
// aptitudes on each entry's working ability block, the zone statistics and
// the match ratings.
#include "prg/game/teamAi/gameAiSquad.h"

#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanLineupAuto.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanMatchAbility.h"
#include "prg/game/gameManager.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gamePositionMaps.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

// Squad entry bytes the management reads beside the named ones.
constexpr std::uint32_t kEntryNotAvailable = 16;
constexpr std::uint32_t kEntryGone = 64;
constexpr std::uint32_t kEntryCautions = 65;
constexpr std::uint32_t kEntryDismissals = 66;
constexpr std::uint32_t kEntryNoSubstitution = 67;

const game::SquadEntry* entryOf(std::uint8_t side, std::uint8_t p)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || side > 1 || p >= kGameSquadSize || m->teams[side] == nullptr)
        return nullptr;
    return &m->teams[side]->squad[p];
}

bool abilityOf(std::uint8_t side, std::uint8_t p, datmanAbilityBlock* b)
{
    const game::SquadEntry* e = entryOf(side, p);
    if (e == nullptr)
        return false;
    datmanAbilityFromRecord(b, e->workingAbility());
    return true;
}

// The change class the tired-player change weighs (above 30 it records
// reasons 2 and 3) is the fatigue the player brought into the match: the
// database's fatigue byte of his entry, the one the automatic line-up reads.
std::uint8_t changeClassOf(const game::SquadEntry& e) { return e.byte(game::injuryData::kFatigue); }

bool matchMember(std::uint8_t side, std::uint8_t p, gameAiSquadMember* out)
{
    const game::SquadEntry* e = entryOf(side, p);
    if (e == nullptr)
        return false;
    gameAiSquadMember m;
    m.present = true;
    // Whoever of the match squad has not left the match takes part in it.
    m.inMatch = e->byte(kEntryGone) == 0 ? 1 : 0;
    m.leaveFlagA = e->byte(game::SquadEntry::kLeavingA);
    m.leaveFlagB = e->byte(game::SquadEntry::kLeavingB);
    // The injury record's level: up to 20 a light injury, above a heavy one.
    const std::uint8_t level = e->byte(game::injuryData::kLevel);
    m.injuryLevel = level == 0 ? 0 : level <= 20 ? 1 : 2;
    m.bookings = e->byte(kEntryCautions);
    m.redCard = e->byte(kEntryDismissals);
    m.changeBlock = e->byte(kEntryNoSubstitution);
    m.benchBlock = e->byte(kEntryNotAvailable);
    m.quotaFlag = 0;  // the line-up counts nobody against the quota either
    m.changeClassByte = changeClassOf(*e);
    m.staminaNow = static_cast<std::int32_t>(e->word(game::SquadEntry::kCounter));
    m.staminaMax = static_cast<std::int32_t>(e->word(game::SquadEntry::kMaximum));
    datmanAbilityBlock b;
    datmanAbilityFromRecord(&b, e->workingAbility());
    m.form = static_cast<std::uint8_t>((datmanAbilityW8(&b) >> 8) & 7);
    m.outfieldBits = static_cast<std::uint8_t>(datmanRegisteredType(&b));
    m.keeperFlag = static_cast<std::uint8_t>(datmanPlayerCanPlay(&b, 0));
    m.sidePreference = static_cast<std::uint8_t>(datmanSideMode(&b));
    m.footBit = static_cast<std::uint8_t>(datmanStrongFoot(&b));
    *out = m;
    return true;
}

bool matchLineup(std::uint8_t side, gameAiLineup* out)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || side > 1 || m->teams[side] == nullptr)
        return false;
    const game::TeamManager* t = m->teams[side];
    std::memcpy(out->order, t->order, 32);
    std::memcpy(out->form, gameTeamFormationBlock(t) + kDatmanFormLayout, 53);
    return true;
}

// The coach's attack and defence minds stand for the two formation options
// the database's position score weighs.
std::int32_t option(std::uint8_t v) { return v <= 4 ? v : 4; }

std::int32_t matchRateAtRole(const gameAiCoachParams& coach, std::uint8_t side, std::uint8_t p, std::uint8_t role,
                             const std::uint32_t masks[3], std::int32_t fitness)
{
    datmanAbilityBlock b;
    if (!abilityOf(side, p, &b))
        return 0;
    return datmanPositionScore(option(coach.attackMind()), option(coach.defenceMind()), &b, role, masks, fitness);
}

std::int32_t matchRateDefault(const gameAiCoachParams& coach, std::uint8_t side, std::uint8_t p, std::uint8_t role,
                              std::int32_t fitness)
{
    datmanAbilityBlock b;
    if (!abilityOf(side, p, &b))
        return 0;
    return datmanPositionScoreOfGroup(option(coach.attackMind()), option(coach.defenceMind()), &b, role, fitness);
}

std::uint8_t matchBestPosition(std::uint8_t group, std::uint8_t side, std::uint8_t p)
{
    datmanAbilityBlock b;
    if (!abilityOf(side, p, &b))
        return 0;
    return static_cast<std::uint8_t>(datmanPositionGrade(&b, group));
}

std::uint8_t matchGroupAptitude(std::uint8_t side, std::uint8_t p, std::uint8_t group)
{
    datmanAbilityBlock b;
    if (!abilityOf(side, p, &b))
        return 0;
    return static_cast<std::uint8_t>(datmanPositionFit(&b, group));
}

// Each slot takes its role group's default triple: the database names no
// rule that adjusts it by the make-up of the formation.
void matchSlotMasks(const std::uint8_t roles[11], const std::uint8_t*, const std::uint8_t*, std::uint32_t out[11][3])
{
    for (int i = 0; i < 11; ++i)
        datmanLineupMasks(datmanPositionGroup(roles[i]), out[i]);
}

void matchZoneCounts(std::uint8_t side, std::int32_t out[48]) { gameZoneReadWins(side, out); }
void matchZoneValues(std::uint8_t side, std::int32_t out[48]) { gameZoneReadTravel(side, out); }

float matchRating(std::uint8_t side, std::uint8_t p)
{
    if (side > 1 || p > 31 || gameTeamMemberSlot(side, p) >= 18)
        return 0.0f;
    return gameRatingRaw(side, p);
}

// The ratings' mean is the reference a player's rating is measured against.
float matchReferenceRating() { return gameRatingsMean(); }

// The forward test's counters: the first 32-bit value of the player's
// statistics entry and of the side's.
std::uint32_t firstWord(const gameTeamStatsCounts& c)
{
    return static_cast<std::uint32_t>(c.periodGoals[0]) | static_cast<std::uint32_t>(c.periodGoals[1]) << 16;
}
std::uint32_t matchPlayerCounter(std::uint8_t side, std::uint8_t p)
{
    const std::uint8_t slot = side <= 1 && p <= 31 ? gameTeamMemberSlot(side, p) : 255;
    return slot < kTeamStatsSlots ? firstWord(gameTeamStats(side).players[slot]) : 0;
}
std::uint32_t matchTeamCounter(std::uint8_t side) { return side <= 1 ? firstWord(gameTeamStats(side).header) : 0; }

std::uint8_t matchSquadLimit() { return static_cast<std::uint8_t>(datmanSquadSizeValue()); }
std::uint8_t matchQuota() { return static_cast<std::uint8_t>(datmanFirstLimit()); }

const gameAiSquadSource kMatchSource = {
    matchMember,        matchLineup,       matchRateAtRole,   matchRateDefault,   matchBestPosition,
    matchGroupAptitude, matchSlotMasks,    matchZoneCounts,   matchZoneValues,    matchRating,
    matchReferenceRating, matchPlayerCounter, matchTeamCounter, matchSquadLimit, matchQuota,
};

gameAiSquadSource gSource = kMatchSource;

template <typename F>
void fill(F& to, F from, F fallback)
{
    to = from != nullptr ? from : fallback;
}

}  // namespace

const gameAiSquadSource& gameAiSquad() { return gSource; }

void gameAiSetSquadSource(const gameAiSquadSource* s)
{
    if (s == nullptr) {
        gSource = kMatchSource;
        return;
    }
    fill(gSource.member, s->member, kMatchSource.member);
    fill(gSource.lineup, s->lineup, kMatchSource.lineup);
    fill(gSource.rateAtRole, s->rateAtRole, kMatchSource.rateAtRole);
    fill(gSource.rateAtRoleDefault, s->rateAtRoleDefault, kMatchSource.rateAtRoleDefault);
    fill(gSource.bestPosition, s->bestPosition, kMatchSource.bestPosition);
    fill(gSource.groupAptitude, s->groupAptitude, kMatchSource.groupAptitude);
    fill(gSource.slotMasks, s->slotMasks, kMatchSource.slotMasks);
    fill(gSource.zoneCounts, s->zoneCounts, kMatchSource.zoneCounts);
    fill(gSource.zoneValues, s->zoneValues, kMatchSource.zoneValues);
    fill(gSource.matchRating, s->matchRating, kMatchSource.matchRating);
    fill(gSource.referenceRating, s->referenceRating, kMatchSource.referenceRating);
    fill(gSource.playerCounter, s->playerCounter, kMatchSource.playerCounter);
    fill(gSource.teamCounter, s->teamCounter, kMatchSource.teamCounter);
    fill(gSource.squadLimit, s->squadLimit, kMatchSource.squadLimit);
    fill(gSource.quota, s->quota, kMatchSource.quota);
}

gameAiSquadMember gameAiMemberOf(std::uint8_t side, std::uint8_t p)
{
    gameAiSquadMember m;
    if (p >= 32 || !gSource.member(side, p, &m))
        return gameAiSquadMember{};
    return m;
}

bool gameAiPlayerSuitsSide(std::uint8_t type, std::uint8_t side, std::uint8_t p)
{
    if (type != 1 && type != 2)
        return true;
    const gameAiSquadMember m = gameAiMemberOf(side, p);
    switch (m.sidePreference & 3) {
    case 0: return type == 1 ? m.footBit == 1 : m.footBit == 0;
    case 1: return type == 1 ? m.footBit == 0 : m.footBit == 1;
    case 2: return true;
    default: return false;
    }
}

std::int32_t gameAiRateForGroup(std::uint8_t group, std::uint8_t side, std::uint8_t p, const gameAiCoachParams& coach,
                                std::int32_t fitness)
{
    static constexpr std::uint8_t kCodes[13] = {0, 5, 4, 3, 8, 12, 15, 19, 22, 26, 29, 33, 38};
    std::uint8_t code = group <= 12 ? kCodes[group] : 0;
    if ((code == 8 || code == 15 || code == 22 || code == 29) && !gameAiPlayerSuitsSide(1, side, p))
        code = static_cast<std::uint8_t>(code + 1);
    return gSource.rateAtRoleDefault(coach, side, p, code, fitness);
}

std::int32_t gameAiStaminaPercent(std::uint8_t side, std::uint8_t p)
{
    const gameAiSquadMember m = gameAiMemberOf(side, p);
    // A maximum below 100 would divide by zero: such a player counts as fresh.
    const std::int32_t unit = m.staminaMax / 100;
    return unit > 0 ? m.staminaNow / unit : 100;
}

std::uint8_t gameAiSquadLimit() { return gSource.squadLimit(); }
