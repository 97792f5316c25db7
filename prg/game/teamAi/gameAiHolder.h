#pragma once
// The computer ball holder's first think (holding mode 0), the side's tempo
// for the possession, and giving the ball holder room; with the services
// they ask under the names the team tactics use for them.
//
// Names. The holder's "think style" is the holding mode of the carrier's
// think (work word 1, runPartner), his "keep-ball mode" the holding step
// (work word 2), the side's holder-think flag its carrierStopFlag and its
// holder step counter its dribbleCount; turnFlag = ballPlayerFacesBack,
// holderTempo = attackSituation, holderTempoTimer = carrierFlag.
#include <cstdint>

namespace game {
class Player;
}

// ------------------------------------------------------------ the holder's think

void gameAiHolderThink(game::Player* player);
bool plAiWantsEarlyClear(game::Player* player);
// The ball deep in the player's own half and the last three touches not
// all his side's. (The selection's gameAiOwnHalfThreat () is another test.)
bool gameAiOwnHalfThreat(game::Player* player);
// The dribble, shot or pass the holder falls back on; true when it acted.
bool plAiHolderFallback(game::Player* player);

// ------------------------------------------------------------ tempo and space

std::uint8_t gameAiChooseHolderTempo(game::Player* player);
// The chance (0..100) of the special tempo codes 10..13 and 15; 0 for any
// other code.
std::uint8_t gameAiTempoChance(game::Player* player, std::uint8_t code);
// A computer player too close to the ball or its holder steps out of the way.
void plAiGiveSpace(game::Player* player);
// The player runs out of the way toward the point (the ball player's slot
// is the one he makes room for).
void plAiMoveAway(game::Player* player, std::uint8_t ballPlayerSlot, float x, float z);

// ------------------------------------------------------------ services under the team tactics' names

// The holder's octant costs (the ball player's pressure map).
void gameAiHolderSetup(game::Player* player, std::int32_t mode);
// Direction search order set 0..3 (mirrored rows, restored rows, the two
// sideways rows).
void gameAiLoadOrderSet(game::Player* player, std::int32_t type);
// The holding mode (think style) with step 0; marks the side's holder-think
// flag.
void plAiSetThinkStyle(game::Player* player, std::int32_t style);
// The holding step (keep-ball mode).
void plAiKeepBall(game::Player* player, std::int32_t mode);
std::int32_t plAiKeepBallMode(game::Player* player);
bool plAiBusyTurning(game::Player* player);
std::int32_t gameAiClearanceChance(game::Player* player);
bool gameAiChanceTest(game::Player* player, std::int32_t mode);
std::uint16_t gameAiPreferredDirection(game::Player* player, std::uint16_t facing);
// The slot of the nearest active team-mate (0 none).
std::uint8_t plAiNearestMate(game::Player* player);

// Decisions and tests of the ball holder the think asks: A with its out
// value 0..2, B the one-two when hemmed in (whether it acted), C the
// long-ball decision.
std::int32_t plAiHolderDecisionA(game::Player* player, std::int32_t* out);
bool plAiHolderDecisionB(game::Player* player);
bool plAiHolderDecisionC(game::Player* player, std::int32_t longBall);
bool plAiDirectPlayTest(game::Player* player);
bool gameAiReceptionTest(game::Player* player, std::uint16_t dir);
bool plAiDangerTest(game::Player* player, float x, float z);
// Giving space asks: the assisted person's side switch, and whether the
// player's side has the ball with him on it or as its first ball player.
std::int32_t gameAiAssistTest(game::Player* player);
bool plAiSideHasBallTest(game::Player* player);

// Team settings and match values the tempo and the think read.
std::uint8_t gameAiTacticSliderA(std::uint8_t side);
std::uint8_t gameAiTacticSliderB(std::uint8_t side);
std::uint8_t gameAiTacticSliderD(std::uint8_t side);
std::uint8_t gameAiTacticSliderE(std::uint8_t side);
std::uint8_t gameAiForwardRunRate(std::uint8_t side);
std::uint8_t gameAiForwardRunStep(std::uint8_t side);
// 0 a timed match.
std::uint8_t gameMatchTypeByte();
