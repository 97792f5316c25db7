#pragma once
// What the team tasks' sources share: the squad player's AI block read by
// its offsets, slot and side rules, the ball, and small counts and tests
// over the players.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace aitask {

constexpr float kPitchEnd = 13465.0f;
constexpr float kPitchSide = 8729.0f;

gameAiFrameGlobals* globals();
game::Player* playerAt(std::uint32_t slot);
// The squad player in the slot (null for a slot without one).
game::TeamPlayer* teamPlayerAt(std::uint32_t slot);
game::TeamPlayer* asTeamPlayer(game::Player* p);

inline std::uint8_t sideOfSlot(std::uint32_t slot) { return slot >= 12 ? 1 : 0; }
inline std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
inline std::uint32_t firstOutfield(std::uint8_t side) { return side == 0 ? 2 : 13; }
inline std::uint32_t keeperSlot(std::uint8_t side) { return side == 0 ? 1 : 12; }
inline float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
// The side's attack direction from its first outfield player.
float sideDir(std::uint8_t side);

// Bytes of the squad player's AI block (0 for a player without one).
std::uint8_t attackDrive(const game::Player* p);
std::uint8_t pairTimer(const game::Player* p);
std::uint8_t markTarget(const game::Player* p);
std::uint8_t pairSlot(const game::Player* p);
std::uint8_t runOption(const game::Player* p);
std::uint8_t behaviour(const game::Player* p);
std::uint8_t runOptions(const game::Player* p);
std::uint8_t passRating(const game::Player* p);
std::uint8_t roleClass(const game::Player* p);
std::int32_t markingSlot(const game::Player* p);
// The role class of the player in the slot (0 and slots above 22 read slot 1).
std::uint8_t roleClassOfSlot(std::uint32_t slot);

// The ball: position, and the player in possession (null when nobody).
float ballX();
float ballZ();
game::Player* possessor();
// The side's first and second ball players (255 none).
std::uint8_t ballPlayer(std::uint8_t side, int which);
bool isBallPair(const game::Player* p);

std::uint8_t strategyLevel(std::uint8_t side);
// Count of the side's eleven players (active) in the behaviour.
std::int32_t countBehaviour(std::uint8_t side, std::uint8_t id);
// The side's outfield players below role 10 (defenders), with near: only
// those within 4096 in x of the side's offside line.
std::int32_t countDefenders(std::uint8_t side, bool near);
// The side's outfield players above role 28 (forwards), with near: within
// 6144 in x of the other side's offside line.
std::int32_t countForwards(std::uint8_t side, bool near);
// The ball's place seen from the side: more than 3008 into the half it
// attacks, and into its own half.
bool ballInAttackZone(std::uint8_t side);
bool ballInOwnZone(std::uint8_t side);
bool ballInAttackHalf(std::uint8_t side);
bool ballPastOwnLine(std::uint8_t side);
// One of the player's two nearest opponents nearer than the range.
bool opponentWithin(const game::Player* p, float rangeSq);
// No active opponent within the squared range inside angle +- width (the
// width grows by 1024 below 1024 and by 512 below 2048) as seen from the
// player's point two frames ahead.
bool directionClear(const game::Player* p, std::uint16_t angle, std::uint16_t halfWidth, float rangeSq);
// The drive roll: attackDrive at least 2 and a draw % 100 below drive + 20.
bool traitRoll(const game::Player* p);
// 2 for runs forward, 1 for the wing runs 9..11, 0 otherwise.
std::int32_t behaviourClass(const game::Player* p);
// The other full-back (role 9 for 8, 8 for 9) of the side is on a run.
bool otherFullBackRunning(const game::Player* p);
// Whether the player is busy with the ball: his side's first ball player,
// or one of the defending side's pair.
bool engaged(const game::Player* p);
// The top bit (0x80) of ability byte n.
bool topBit(const game::Player* p, int n);
// datmanScaleAbove of ability byte n with the floor.
std::int32_t scaled(const game::Player* p, int n, int floor);
// 0 for run options 0, 1, 7; 2 for 3..5; 1 otherwise.
std::int32_t lineGroup(const game::Player* p);
// The run at the attacked goal: 0 blocked, 1 tight, 2 open.
std::int32_t runToGoalOpen(const game::Player* p);
// Whether the behaviour (17, 22, 23, 28, 51 or 52) should end for the player.
bool behaviourShouldEnd(const game::Player* p, std::uint8_t id);
// The squared distance across the pitch from the player to the ball.
float acrossSq(const game::Player* p);
// May the player press the ball carrier.
bool canPress(const game::Player* p);
// The end tests of the pressing (51) and the goal-cover (52) behaviours.
bool pressShouldEnd(const game::Player* p);
bool coverShouldEnd(const game::Player* p);

}  // namespace aitask
