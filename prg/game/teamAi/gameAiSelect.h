#pragma once
// The team AI's ball players and what they stand on: the player searches
// that fill a side's candidate pair, the ball-player selection with its
// support planning and chase tests, the ball-zone classes and the
// forward-or-hold test, the computer skill level, the push level and the
// strategies.
#include <cstdint>

#include "prg/game/gameTypes.h"

// ------------------------------------------------------------ searches

// The side's candidate pair (first, second player number; 255 none) that
// the searches below leave.
const std::uint8_t* gameAiCandidatePair(int side);
// The first two of the side's ball-distance order (keepers only with the
// flag); with fewer, the side's outfield start slot (the keeper's with the
// flag).
void gameAiPickFirstTwoInOrder(int side, int withKeeper);
// The two of the side who reach the ball first (n = 1: keeper included),
// by the interception frame and then the run; the pair starts as the side's
// ball-player pair. 1 when someone was found.
std::uint8_t gameAiFindBallChasers(std::uint8_t n, std::uint8_t side, std::uint8_t approachKind);
// The side's two players nearest to the point 16 frames ahead (n: 0
// outfield, 1 with the keeper; bit 0x80 keeps those no farther from the
// ball than the side's second nearest, at least 2560; mode 1 also skips
// actions 20, 70 and 79). Equal costs go to the later player; with fewer
// than two the walk's start slot fills the pair.
void gameAiFindNearestTwo(std::uint8_t side, float x, float z, std::uint8_t n, std::int32_t mode);
void gameAiFindNearestTwoNearBall(std::uint8_t n, std::uint8_t side, float x, float z);
void gameAiFindNearestTwoPlain(std::uint8_t n, std::uint8_t side, float x, float z);
// Players on the pitch whatever their action, 16 ticks ahead; and active
// outfield players where they stand.
void gameAiFindNearestTwoAhead(std::uint8_t n, std::uint8_t side, float x, float z);
void gameAiFindNearestTwoStatic(std::uint8_t side, float x, float z);
// The first two of the player's nearest-first row of a side that are
// active and free (keepers only with the flag); the pair starts as the
// row's first two.
void plAiPickNearestTwoOfSide(game::Player* player, std::uint8_t side, std::int32_t keepers);
// The asking player's side's two nearest to the point by mode 0..5 (255
// when fewer qualify).
void plAiPickNearestTwoToPoint(std::int32_t withKeeper, game::Player* player, float x, float z, std::int32_t mode);
// The two nearest inside a narrowing cone from the point within squared
// range r (the one in possession, or the excluded player, left out);
// answers the first (255 none).
std::uint8_t gameAiFindNearestTwoInCone(std::uint8_t side, float x, float z, std::uint16_t angle, std::uint8_t w,
                                        std::int32_t r);
std::uint8_t gameAiFindNearestTwoInConeExcept(std::uint8_t side, const game::Player* except, float x, float z,
                                              std::uint16_t angle, std::uint8_t w, std::int32_t r);
// The players of side s standing in the lane from (x, z) along d: within
// 5 m those within 48/256 turn and w + 16, farther those within w, all
// within the squared range L (the ball holder and players without motion
// never). The pair gets the nearest (within 5 m all count as nearest) and
// the one closest to the lane's line (or the next closest when that is
// the first); answers the first, 255 when nobody is in the lane.
std::uint8_t gameAiFindInLane(std::uint8_t s, float x, float z, std::uint16_t d, std::int32_t w, std::int32_t L);
// The outfield player best placed along the ball's line to the point; the
// second is the one he displaced.
void gameAiFindNearestAlongBall(const game::Player* except, std::uint8_t side, float x, float z);

// ------------------------------------------------------------ ball players

// The flags every selection recomputes.
std::uint8_t gameAiOwnHalfThreat();
std::uint8_t gameAiFirstBeaten();
std::uint8_t gameAiCoverBehind();
// The support planning that replaces the selection while the other side
// holds the ball (slot 2 or 13).
void gameAiPlanSupport(std::uint8_t firstSlot);
// How freely the player may leave his place to chase: 3 free, 1
// constrained, 0 bound.
std::uint8_t gameAiMayChase(game::Player* player);
// The class 0..4 of a candidate for the second press.
std::uint8_t gameAiSupportClass(game::Player* player);
// A second-press cost scaled by the angle class c (0..128).
std::uint32_t gameAiScaleSupportCost(std::uint32_t c, std::uint32_t cost, game::Player* player);
// 0 when no controller cursor holds the player; 1 for a person's
// controller, 2 for the computer's.
std::uint8_t gameAiCursorHold(const game::Player* player);

// ------------------------------------------------------------ ball zones

// The side that attacks now (0 or 1) and the one that defends.
std::uint8_t gameAiAttackingSide();
// The first outfield player (2 or 13) of the defending side.
game::Player* gameAiDefendingFirstOutfielder();
// The ball-zone class of a player (0 for a player without one), and that of
// the defending side's first outfielder: the attacking side's class.
std::uint8_t plAiRoleClass(const game::Player* player);
std::uint8_t gameAiAttackZoneClass();
// Where the ball counts as being for a player's positioning, and whether
// that point (with the ball) lies in the half he attacks or his own, or
// more than 3008 into his own half.
void plAiBallPoint(const game::Player* player, float* x, float* z);
bool plAiBallInAttackHalf(const game::Player* player);
bool plAiBallInOwnHalf(const game::Player* player);
bool plAiBallInOwnZone(const game::Player* player);
// The AI ball point more than 6016 into the player's own half.
bool plAiBallInOwnMid(const game::Player* player);
// The AI ball point more than 6016 (mid) or 3008 (zone) into the half the
// player's side attacks.
bool plAiBallInAttackMid(const game::Player* player);
bool gameAiBallInAttackZone(const game::Player* player);
// The band 0..5 of a ball point seen from a player of the given side byte
// for whom `attackHalf` tells whether the point lies in the half he attacks.
std::uint8_t gameAiBallZoneBand(float x, float z, bool attackHalf);

// What the forward-or-hold test reads, gathered for one player.
struct gameAiPushInputs {
    std::uint32_t ownGoalDistSq = 0;
    float pathX0 = 0.0f;         // the ball's predicted x at step 0
    std::int32_t attackDir = 1;
    std::uint8_t zoneClass = 0;
    std::uint8_t ownPressingCountdown = 0;
    std::uint8_t otherPossessionTicks = 0;
    bool ballInOwnHalf = false;
    std::uint32_t frame = 0;
    std::uint32_t framesPerSecond = 60;
    std::int32_t goalsOwn = 0, goalsOther = 0;
    std::int32_t strengthOwn = 0, strengthOther = 0;
    bool someoneOut = false;     // a squad-entry status byte of the side is 0
    std::int32_t period = 0;
    std::int32_t minute = 0;
};
// 1 play forward, 0 hold back.
std::uint8_t gameAiPushForwardFor(const gameAiPushInputs& in);
std::uint8_t plAiPushForward(game::Player* player);
// The side's strength (the sum of its five signed strength bytes) and
// whether one of its eleven has a zero squad-entry status byte.
std::int32_t gameAiSideStrength(std::uint8_t side);
bool gameAiSideHasOutPlayer(std::uint8_t side);

// ------------------------------------------------------------ skill level

std::int32_t gameComLevelSetting();
// The computer skill level 0..5 from the setting and an ability byte 10.
std::uint8_t gameAiComLevelFor(std::int32_t setting, std::uint8_t ability10);
std::uint8_t gameAiComLevel(const game::Player* player);

// ------------------------------------------------------------ push level and strategies

std::uint8_t gameAiPushLevel(std::uint8_t side);
std::uint8_t gameAiStrategyActive(std::uint8_t side);
std::uint8_t gameAiPushButton(std::uint8_t pad, std::uint8_t side);
void gameAiStrategyButton(std::uint8_t pad, std::uint8_t side);
void gameAiActivateStrategy(std::uint8_t side, std::uint8_t bit);
// The strategy codes of both sides' four slots := those of their team
// settings; a code outside 1..11 leaves its slot empty.
void gameAiLoadStrategySlots();
std::uint8_t gameAiStepPushLevel(game::Player* player, std::uint8_t requested);
// The level the computer asks for, from the pass-style share f (0..100),
// the time class (0..2), the score class (0 leading, 1 level, 2 behind) and
// the tactics advice (0..4); the play-on adjustment is not part of it.
std::uint8_t gameAiPushLevelWanted(std::uint32_t share, std::uint8_t timeClass, std::uint8_t scoreClass,
                                   std::uint8_t advice);
// The time class (0..2) of the match period (0 the first half) and the
// minutes left, and the score class (0 leading, 1 level, 2 behind).
std::uint8_t gameAiPushTimeClass(std::int32_t period, std::int32_t minutesLeft);
std::uint8_t gameAiPushScoreClass(std::int32_t lead);
// The last step of the computer's choice: one step toward the wanted level
// while play is on; otherwise the level nudged by the score and the
// possession and then up to four steps toward it.
std::uint8_t gameAiSettlePushLevel(game::Player* player, std::uint8_t wanted, std::int32_t lead, bool playOn);
// The computer's push level and strategies for the side of the player, at
// the set-up of a phase.
void gameAiChoosePushLevel(game::Player* player);
void gameAiChooseStrategies(game::Player* player, bool all);
// At the set-up of a phase or a restart: for each side whose choices are
// the computer's (a computer side without a pad, or as its tactics control
// record asks), the strategies and the push level are chosen afresh.
void gameAiPhaseTactics();
std::uint8_t gameAiStrategyChanceAttack(std::uint8_t code, game::Player* player);
std::uint8_t gameAiStrategyChanceDefend(game::Player* player, std::uint8_t code);
// How alternative formation k (1 or 2) of the side differs from the main
// one: 1 more forward, 2 more defensive, 3 or 4 wider on one wing, 5
// narrower, 0 no telling change.
std::uint8_t gameAiCompareFormation(std::uint8_t side, std::uint8_t k);
// Team settings the choices read that the team manager does not keep yet:
// the pass-style setting and the byte after it, the two wing settings, and
// the side's tactics advice (0..4).
std::uint8_t gameAiPassStyleSetting(std::uint8_t side);
std::uint8_t gameAiPassStyleSettingNext(std::uint8_t side);
std::uint8_t gameAiWingSetting(std::uint8_t side, std::uint8_t which);
std::uint8_t gameAiTacticsAdvice(std::uint8_t side);

// ------------------------------------------------------------ read of the marking and the team tactics

// The marking block of a player: the slot he marks (0 none), his threat
// level 0..99 and his preset mark mode; the attacking side's count of
// outfield players whose threat level is above 66.
std::uint8_t plAiMarkTarget(const game::Player* player);
std::uint8_t plAiThreatLevel(const game::Player* player);
std::uint8_t plAiPresetMarkMode(const game::Player* player);
std::uint8_t gameAiCountThreats();
// The side's goal-line-open byte, and the step of a first ball player who
// wears behaviour 37.
std::uint8_t gameAiGoalLineOpen(std::uint8_t side);
void gameAiBehaviour37Step(game::Player* player);
