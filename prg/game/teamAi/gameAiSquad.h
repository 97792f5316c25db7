#pragma once
// What the team management reads of a side's squad, its line-up, the
// player ratings of the database and the match statistics, behind one
// source of plain functions. The match's own source reads the team
// managers, the database's rating formulas and the statistics; tests put
// in a source of their own.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeamPlan.h"

// One squad player's team entry as the management reads it.
struct gameAiSquadMember {
    bool present = false;  // a player stands at this squad index
    std::uint8_t inMatch = 0;
    std::uint8_t leaveFlagA = 0, leaveFlagB = 0;  // nonzero: he had to leave the match
    std::uint8_t injuryLevel = 0;                 // 0 none, 1 light, 2 heavy
    std::uint8_t bookings = 0, redCard = 0;
    std::uint8_t changeBlock = 0;  // not to be brought on nor replaced by the attacking change
    std::uint8_t benchBlock = 0;   // a bench player not to be brought on
    std::uint8_t quotaFlag = 0;    // counts against the competition's quota
    std::uint8_t changeClassByte = 0;
    std::int32_t staminaNow = 0, staminaMax = 0;
    std::uint8_t form = 0;          // 0..7
    std::uint8_t outfieldBits = 0;  // bits 12-15 of the first ability word
    std::uint8_t keeperFlag = 0;    // may keep goal (registered position 0)
    std::uint8_t sidePreference = 0;  // 0..3
    std::uint8_t footBit = 0;
};

struct gameAiSquadSource {
    // False when the squad index holds nobody.
    bool (*member)(std::uint8_t side, std::uint8_t p, gameAiSquadMember* out) = nullptr;
    // The team's current line-up (order and formation block); false without a team.
    bool (*lineup)(std::uint8_t side, gameAiLineup* out) = nullptr;
    // Rating of p at a role with a mask triple and a fitness percent
    // (larger is better, 0 without a player).
    std::int32_t (*rateAtRole)(const gameAiCoachParams& coach, std::uint8_t side, std::uint8_t p, std::uint8_t role,
                               const std::uint32_t masks[3], std::int32_t fitness) = nullptr;
    // The same with the default masks of the role's group.
    std::int32_t (*rateAtRoleDefault)(const gameAiCoachParams& coach, std::uint8_t side, std::uint8_t p,
                                      std::uint8_t role, std::int32_t fitness) = nullptr;
    // Aptitude 0..9 of p for a role group from his registered positions, and
    // the raised form the database gives (below 6: unsuited).
    std::uint8_t (*bestPosition)(std::uint8_t group, std::uint8_t side, std::uint8_t p) = nullptr;
    std::uint8_t (*groupAptitude)(std::uint8_t side, std::uint8_t p, std::uint8_t group) = nullptr;
    // One mask triple per starting slot from the roles, whether each slot's
    // player is not sent off, and the places.
    void (*slotMasks)(const std::uint8_t roles[11], const std::uint8_t notSentOff[11], const std::uint8_t places[20],
                      std::uint32_t out[11][3]) = nullptr;
    // The match statistics: zone counts and float zone values (band x 6 +
    // lane), the player's match rating (0 without a statistics slot) and
    // the reference rating it is measured against, and the counters of the
    // forward test.
    void (*zoneCounts)(std::uint8_t side, std::int32_t out[48]) = nullptr;
    void (*zoneValues)(std::uint8_t side, std::int32_t out[48]) = nullptr;
    float (*matchRating)(std::uint8_t side, std::uint8_t p) = nullptr;
    float (*referenceRating)() = nullptr;
    std::uint32_t (*playerCounter)(std::uint8_t side, std::uint8_t p) = nullptr;
    std::uint32_t (*teamCounter)(std::uint8_t side) = nullptr;
    // The competition's squad limit and quota (255 without a record).
    std::uint8_t (*squadLimit)() = nullptr;
    std::uint8_t (*quota)() = nullptr;
};

// The source in use: the match's unless one was put in; a null member of a
// source put in falls back to the match's.
const gameAiSquadSource& gameAiSquad();
void gameAiSetSquadSource(const gameAiSquadSource* source);

gameAiSquadMember gameAiMemberOf(std::uint8_t side, std::uint8_t p);
bool gameAiPlayerSuitsSide(std::uint8_t type, std::uint8_t side, std::uint8_t p);
// The rating at the group's representative code (mirrored side codes for a
// player who does not suit the first side).
std::int32_t gameAiRateForGroup(std::uint8_t group, std::uint8_t side, std::uint8_t p, const gameAiCoachParams& coach,
                                std::int32_t fitness);
// Stamina percent (100 when the maximum is below 100).
std::int32_t gameAiStaminaPercent(std::uint8_t side, std::uint8_t p);
std::uint8_t gameAiSquadLimit();
