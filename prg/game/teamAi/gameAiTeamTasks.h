#pragma once
// The team tactics' side-wide judgements that the team tasks keep and the
// decisions, behaviours and placements read: the team shape and its lines,
// the side with the ball, the common gate of the team decisions, the
// possession reset and the player orders the tasks hand out.
#include <cstdint>

#include "prg/game/gameTypes.h"

// One side's shape, rebuilt every frame from the players' positions. For
// side 0 "back" is low x; for side 1 every comparison is mirrored.
struct gameAiShapeSide {
    float frontX = 0.0f;   // foremost outfield player
    float midX = 0.0f;     // (frontX + lineX) / 2
    float lineX = 0.0f;    // second-last player, keeper included (the offside line)
    float thirdX = 0.0f;   // third-last player, keeper included
    float lowZ = 0.0f;     // side 0: smallest z of the outfield players; side 1: largest
    float highZ = 0.0f;    // side 0: largest z; side 1: smallest
    // Foremost and rearmost x of the outfield players in the low-z, middle
    // and high-z thirds of the side's width.
    float flankFront[3] = {};
    float flankRear[3] = {};
    std::uint8_t lineSlot = 0;
    std::uint8_t thirdSlot = 0;
};

// The side's shape as the last measure left it (a zero shape without a match).
const gameAiShapeSide& gameAiShapeOf(std::uint8_t side);
float gameAiFrontLineX(std::uint8_t side);
float gameAiMidLineX(std::uint8_t side);
float gameAiThirdLineX(std::uint8_t side);
std::uint8_t gameAiOffsideLinePlayer(std::uint8_t side);
std::uint8_t gameAiThirdLinePlayer(std::uint8_t side);

// The first outfield slot (2 or 13) of the side with the ball (a = 0) or of
// the side without it (a = 1); the ten outfield players follow it.
std::uint8_t gameAiTeamPlayers(std::uint8_t a);
inline std::uint8_t gameAiSideOfFirstSlot(std::uint8_t slot) { return slot >= 12 ? 1 : 0; }
// The side of gameAiTeamPlayers(a).
inline std::uint8_t gameAiTeamPlayersSide(std::uint8_t a) { return gameAiSideOfFirstSlot(gameAiTeamPlayers(a)); }

// The gate every team decision tests first: the match not in mode 4, no AI
// hold, play on and side 0's play clock past the start threshold.
bool gameAiTeamDecisionsAllowed();

// What happens on each change of possession: counters of both records back
// to zero, the urgency of each side from the score and the clock.
void gameAiPossessionReset();
// The target man of each side (its record's pickedSlot), part of the reset.
void gameAiPickTargetMen();
// The deep players of a side sent back toward their places (orders of kind 5).
void gameAiSweepBack(std::uint8_t side);

// A per-player order of the given kind for the player: refused (false) when
// he already owns one of that kind or his side has no free order. The
// countdown is seconds x frames per second; the start point is his position.
bool gameAiAddPlayerOrder(game::Player* player, std::int32_t kind, std::int32_t seconds, std::uint8_t extra);
// Whether the player owns an order of the kind; how many the side owns.
bool gameAiHasPlayerOrder(const game::Player* player, std::int32_t kind);
std::int32_t gameAiCountPlayerOrders(std::uint8_t side, std::int32_t kind);

// The pair run of the player (from the counters' task for the ball holder):
// a team-mate to run with him becomes the side's roleSlot16, he its partner.
void gameAiPickPairRun(game::Player* player);

// Whether the player may start a forward run now (within the side's run
// budget, moving forward, not yet near the goal, by his role and line group).
bool gameAiCanMakeForwardRun(const game::Player* player);
// The overlap the behaviour hand-out may order (kind 11) for a player on
// no run.
bool plAiWantsOverlap28(const game::Player* player);

// The behaviour hand-outs for a computer player in action 7: the short form
// (presser, loose ball, marking, deep support, goal cover, pair run) and
// the whole one (the designated players, then the free runs of a player in
// behaviour 8). True when a behaviour or order was handed out.
bool plAiAssignTeamBehaviour(game::Player* player);
bool plAiAssignBehaviour(game::Player* player);
// The free runs a player in behaviour 8 may be sent on: a marking run
// (order 7), the far post (behaviour 32), cutting inside (order 16), the
// wide channel (behaviour 24) and dropping deep (behaviour 29).
bool plAiWantsMarkRun(game::Player* player);
bool plAiWantsFarPostRun(game::Player* player);
bool plAiWantsCutInside(game::Player* player);
bool plAiWantsWideRun(game::Player* player);
bool plAiWantsDropDeep(game::Player* player);
// Whether the player suits the close support run around the ball player
// in the attacked half (behaviour 19); a player already on it gets more room.
bool plAiBallSupportCandidate(const game::Player* player);
// The pass-lane check the side runs make of their ball player: it asks
// only that the handle is a live player on his motion channel.
bool plAiPassLaneTest(const game::Player* player);

// The step-up judgement for the defending side's nearest defender: sets
// the side's step-up flag, which the next change of possession clears.
void gameAiUpdateStepUp();
// The three-way shift of a 0..99 team rate: setting 0 raises it by 50,
// setting 2 lowers it by 50 (not below 0), any other keeps it; at most 99.
std::uint8_t gameAiStepRate(std::uint8_t rate, std::uint8_t setting);
