#pragma once
// Placing all 22 players for a restart: the keep-away helpers round the
// spot, the per-kind placements (free kick, throw-in, corner, goal kick,
// penalty), the set-piece roles and the wall, the drivers that run them
// once per restart, and the restart marking set-up they finish with.
#include <cstdint>

namespace game {
class Player;
}

// ---- helpers round the spot
// How far the player keeps from the spot of the present restart.
float plAiRestartKeepRadius(const game::Player* player);
float gameAiPlanarDistSq(float x1, float z1, float x2, float z2);
// Kind 0..4: a point beside the throw-in spot for the player.
void plAiRestartSidePoint(game::Player* player, std::int32_t kind, float* x, float* z);
// The throw-in receivers into the restart object; the first names the
// partner.
void plAiPickThrowInReceivers();
std::uint8_t plAiPickThrowInReceiver();
// The players the current restart object lists (at a throw-in the
// receivers the AI chose): slot i (0..2) holds a player number, 255 none;
// an index beyond the three reads 255 and writes nothing.
std::uint8_t gameThrowInReceiverSlot(int which);
void gameSetThrowInReceiverSlot(int which, std::uint8_t number);
// The index 0..2 under which the restart object lists the player, 255 none.
std::uint8_t gameRestartListsPlayer(const game::Player* player);
bool gameRestartHasPlayer(const game::Player* player);
// The move target of a player a person's cursor holds, from his pad.
void plAiCursorRunStep(game::Player* player);
// True during a free kick for a player listed in the wall.
bool gameFreeKickWallMember(const game::Player* player);

// ---- the per-frame walk of the restart behaviours
// The player's place for the pending corner, free kick, throw-in or goal
// kick, shaped for his side, and a straight run there.
void plAiRestartPositioning(game::Player* player);
// The throw-in's offer runs for the listed receivers; everybody else is
// walked by plAiRestartPositioning.
void plAiThrowInPositioning(game::Player* player);
// At an opposing free kick deep in the own half: nobody of the side guards
// the front of the goal.
bool plAiGoalFrontUncovered(game::Player* player);

// ---- per-player placements: each writes the player's side's placePoint
void plAiPlaceRestart1(game::Player* player, std::uint8_t restartSide);
void plAiPlaceRestart2(game::Player* player);
void plAiPlaceRestart3(game::Player* player);
void plAiPlaceRestart4(game::Player* player);
void plAiPlaceRestart6(game::Player* player);
void plAiPlaceKeeperAtFreeKick();
void gameAiPickCornerPartner();
void gameAiPlaceCornerPostMen();

// ---- set-piece roles and the wall
// shuffle: byte; type 0 free kick, 1 corner, 2 counting run.
void gameAiAssignRestartRoles(std::uint8_t shuffle, std::uint8_t type);
std::uint8_t gameAiWallSize(std::uint8_t restartSide);
std::int32_t gameAiWallForwardQuota(std::uint8_t number);
void gameAiPickWallPlayers(std::uint8_t defendingSide, std::uint8_t out[10]);
void gameAiBuildWall();

// ---- drivers and their finishing steps
// Stores a move target, up to 1024 beyond the touch and goal lines.
void plAiSetTarget(game::Player* player, float x, float z);
void plAiPlaceFreeKick();
void plAiPlaceCorner();
void plAiPlaceThrowIn();
void plAiPlaceGoalKick();
void plAiPlacePenalty();
void gameAiRestartMarking();
void gameAiKeepClearOfSpot();
void gameAiNominateFreeKickPlayer();

// ---- the defending side's markers for the restart
// A defender's preset target that names a listed attacker forces that
// pairing (cost 0); an attacker's own preset never does.
void gameAiSetUpRestartMarking();

// ---- services of other areas the placement reads
// The per-side line values from the present players' move targets.
void gameAiUpdateLines();
// The zone 0..3 of a point round the free-kick taker and the ball while
// the kick is taken.
std::int32_t gameFreeKickZoneOf(const game::Player* player, float x, float z);
// The players' per-frame contact step, run once after a penalty placement.
void gamePlayersContactStep();
// The match flow's restart-hold test and the referee's free-kick choice for
// the taker (a player number, 255 none).
bool gameRestartHoldTest();
std::uint8_t gameRefereeFreeKickChoice(game::Player* taker);
// The goal kick's partner: the team-mate whose formation place lies nearest
// the spot.
void gamePickGoalKickPartner();
// Whether the match is in its special throw-in state.
bool gameIsSpecialThrowIn();
