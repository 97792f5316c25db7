#pragma once
// The computer player's think: the per-frame think with its pre-check and
// staggered role-position step, the behaviour flags and setters, the
// behaviour hand-over, the per-player order store and its dispatcher, the
// ball player's pressure map, and the behaviour handlers the think
// dispatches to by behaviour id.
#include <cstdint>

#include "prg/game/gameTypes.h"

struct gameAiPlayerOrder;

// ------------------------------------------------------------ the think

// The whole think of a computer-driven player for this frame.
void plAiThink(game::Player* player);
// 0 go on, 1 a behaviour was set (the player's orders are cleared), 2 the
// think stops for this frame.
std::int32_t plAiBehaviourPrecheck(game::Player* player);
// The role position for the present situation, into the player's home.
void plAiRefreshRolePosition(game::Player* player);
// Bits 0 and 1 of the behaviour flags, and bit 3 unless marking (39).
void plAiClearFrameFlags(game::Player* player);
// The handler the think runs for a behaviour id (null: the id has none).
using plAiBehaviourHandler = void (*)(game::Player*);
plAiBehaviourHandler plAiBehaviourHandlerOf(std::uint32_t id);

// ------------------------------------------------------------ small helpers

// Bit n (0..3) of the behaviour flags; n of 4 or more reads false and
// writes nothing.
bool plAiTestFlag(game::Player* player, std::uint32_t bit);
void plAiSetFlag(game::Player* player, std::uint32_t bit, std::uint32_t value);
void plAiSetAllBehaviours(std::int32_t behaviour);
void plAiChangeAllBehaviours(std::int32_t behaviour);
// Percent and tenths blends of x toward y, and b moved toward a by c
// (a itself once within c).
float gameAiBlend(float x, float y, float t);
float gameAiBlendTenths(float x, float y, float t);
float gameAiStepToward(float a, float b, float c);
// The marked opponent cleared.
void plAiClearMarking(game::Player* player);
// The side's number for player n (1..22) with that position code, 0 none.
std::uint8_t gameAiPlayerWithPositionCode(std::uint32_t n, std::uint8_t code);
// The side's present outfield player nearest its own goal line (the
// goalkeeper's number when none is present).
std::uint8_t gameAiDeepestOutfielder(std::uint8_t side);
// The opponent outfielder nearest the player (ball players of both sides
// skipped with the flag); the first walked number when none qualifies.
std::uint8_t plAiNearestOpponent(game::Player* player, std::uint8_t skipBallPlayers);

// ------------------------------------------------------------ hand-over

// Ends the player's behaviour and picks the next one.
void plAiEndBehaviour(game::Player* player);
// Whether the player should leave an attacking or support position.
bool plAiAttackRoleOver(game::Player* player);
// Whether a defending side's player takes (or keeps) behaviour 41.
std::int32_t plAiEngageTest(game::Player* player);
// The role position while the side attacks (into the side's placePoint;
// run there with move 1) and while it defends.
void plAiRolePositionTarget(game::Player* player, std::int32_t move);
void plAiDefensiveRolePosition(game::Player* player);
// Whether the player stands within r of his side's front line (in x).
bool plAiNearFrontLine(game::Player* player, float r);
// The role evaluators of a side that attacks, by position code.
void plAiAttackPosBackLine(game::Player* player);
void plAiAttackPosWideBack(game::Player* player);
void plAiAttackPosHoldingMid(game::Player* player);
void plAiAttackPosWideMid(game::Player* player);
void plAiAttackPosCentralMid(game::Player* player);
void plAiAttackPosAttackMid(game::Player* player);
void plAiAttackPosForward(game::Player* player);
// The role evaluators of a side that defends, by position code, and the
// two steps the back evaluators share.
void plAiDefendPosKeeperAndForward(game::Player* player);
void plAiDefendPosBackLine(game::Player* player);
void plAiDefendPosBackCentre(game::Player* player);
void plAiDefendPosWide(game::Player* player);
void plAiDefendPosHoldingMid(game::Player* player);
void plAiDefendPosMidfield(game::Player* player);
void plAiDefendPosAttackMid(game::Player* player);
void plAiDefendBackLineHold(game::Player* player);
void plAiDefendLineDepth(game::Player* player);
// The side's own offside line, 0 when it lies in the half the side attacks.
float plAiOwnBackLine(game::Player* player);
// The player's speed-reduction class 0 (fresh) .. 4.
std::uint8_t plAiFatigueClass(game::Player* player);
// Whether the player is his team's key player (team settings).
bool gameAiIsKeyPlayer(const game::Player* player);
// The marker's judgements: team-mates within the squared range r; whether
// the player in a slot is about to get a kick; markers of a kicker keep on
// him; the marker who drops in front of a dangerous run; taking up the
// assigned mark; the fixed places at throw-ins and corners (false when
// nothing was placed).
std::int32_t plAiCountMatesWithin(game::Player* player, float r);
bool plAiIsKickTarget(std::int32_t slot);
void plAiReleaseMarkers(std::int32_t slot);
bool plAiIsDangerMarker(game::Player* player);
bool plAiSwitchToAssignedMark(game::Player* player);
bool plAiMarkAtRestart(game::Player* player);
// Leaves behaviour 39 for the restart's placement behaviour or holding the
// defensive role position, and runs on.
void plAiLeaveMarking(game::Player* player);
// The marking spot goal-side of the target slot into the side's placePoint.
void gameAiMarkPosition(game::Player* player, std::uint8_t target);
// The mark distance of this call: by the restart kind, halved toward 128
// inside the own penalty area.
float plAiMarkDistanceFor(game::Player* player);
// The marking spot's depth pulled toward the side's line by the marker's
// line-holding weight (moved a step toward its new value each call).
void plAiHoldLineBlend(game::TeamPlayer* player, float backLine);
// Runs the player straight to a point (no offset, no clamps; a pending
// restart may push the target out), with the urgency of straight runs.
void plAiRunDirect(game::Player* player, float x, float z);
// The side's players within r of (x, z) in both x and z.
std::int32_t gameAiCountInBox(std::uint8_t side, float x, float z, std::int32_t n);

// ------------------------------------------------------------ orders

bool plAiOrderHas(std::int32_t code, game::Player* player);
gameAiPlayerOrder* plAiOrderFind(game::Player* player, std::int32_t code);
std::int32_t plAiOrderCountOnSide(std::int32_t code, game::Player* player);
gameAiPlayerOrder* plAiOrderFreeEntry(game::Player* player);
std::uint8_t plAiOrderMaxLevel(game::Player* player);
void plAiOrderRaiseAll(game::Player* player);
void plAiOrderClear(gameAiPlayerOrder* entry);
void plAiOrderClearPlayer(game::Player* player);
void plAiOrderClearAll();
void plAiOrderClearGoToPoint(game::Player* player);
bool plAiHasOrderTwo(game::Player* player);
// Serves the player's orders, highest level first; 1 when one was handled.
std::int32_t plAiOrderServe(game::Player* player);
// The issuers: each answers 1 when it made an entry, 0 when it refused (no
// free entry, or the player already holds that kind).
std::int32_t plAiIssueFallBack(game::Player* player);
std::int32_t plAiIssueStandOff(game::Player* player, std::int32_t raise);
std::int32_t plAiIssueCentreForward(game::Player* player);
std::int32_t plAiIssueGoToPoint(game::Player* player, float x, float z, std::int32_t mode);
std::int32_t plAiIssueGoalSide(game::Player* player, std::int32_t target);
std::int32_t plAiIssueThroughRun(game::Player* player);
std::int32_t plAiIssueCurlRun(game::Player* player);
std::int32_t plAiIssueAttackRun(game::Player* player);
std::int32_t plAiIssueDropToLine(game::Player* player);
std::int32_t plAiIssueWingRun(game::Player* player, std::int32_t value);
std::int32_t plAiIssueStepUp(game::Player* player);
std::int32_t plAiIssueHoldCourse(game::Player* player);
// Keep off player `slot` by `distance` (below 0: 2342.4); a held kind-2
// order for another slot is replaced.
std::int32_t plAiIssueKeepOff(game::Player* player, std::uint8_t slot, float distance);
// The common stop test of the run orders.
bool plAiOrderStop(game::Player* player, const gameAiPlayerOrder* entry);
// With urgency 5 or more: the dash bit and full target speed.
void plAiOrderDash(game::Player* player);
// An order's own fields by their raw offset in the entry (44 on).
std::uint16_t plAiOrderTail16(const gameAiPlayerOrder* entry, std::uint32_t raw);
std::uint32_t plAiOrderTail32(const gameAiPlayerOrder* entry, std::uint32_t raw);
float plAiOrderTailFloat(const gameAiPlayerOrder* entry, std::uint32_t raw);
// An order handler: (parameter, player, entry) -> 1 clear, 2 handled,
// 3 handled and stop, 4 clear and stop, anything else go on.
using plAiOrderHandler = std::int32_t (*)(std::int32_t, game::Player*, gameAiPlayerOrder*);
plAiOrderHandler plAiOrderHandlerOf(std::uint32_t slot);

// ------------------------------------------------------------ pressure map

// Rates the eight octants round the player from 0 (free) to 99 (blocked)
// into his side's octantCost.
void plAiPressureMap(game::Player* player);

// ------------------------------------------------------------ services of other areas

void gameAiClearOwnTacticEntries(game::Player* player);
void gameAiRunningPlayerStep(game::Player* player);
void gameAiRoleHandOut(game::Player* player);
// The press on the opposing holder, else the chase of a loose ball, for
// the side's second ball player or a close support.
void gameAiSupportPressStep(game::Player* player);
void gameAiRoleCheck(game::Player* player);
bool plAiBallInOwnHalf(const game::Player* player);
bool plAiBallInAttackHalf(const game::Player* player);
// The duty class of the player (0 none, 1, 2 strongest forward duty).
std::uint8_t plAiDutyClass(game::Player* player, bool fromPreset);
float gameAiMidLineX(std::uint8_t side);
float gameAiFrontLineX(std::uint8_t side);
// The player's formation place for the present situation into his side's
// placePoint; the side's strategies applied to it.
void gameAiFormationTarget(game::Player* player);
// Both sides' kick-off places from their formation targets, into the team
// managers' kick-off tables.
void gameAiKickOffTargets();
void gameAiApplyStrategies(game::Player* player);
// The team's line and pressing settings applied to the player's role
// position (the last step of the strategies); the side's forward-pass
// setting and its three-way shift (0 up, 1 as set, 2 down).
void gameAiApplyTeamSettings(game::Player* player);
std::uint8_t gameAiForwardPassRate(std::uint8_t side);
std::uint8_t gameAiForwardPassShift(std::uint8_t side);
// Runs a moving player to a point (target offset, field clamps, urgency).
void plAiRunTo(game::Player* player, float x, float z);
std::uint8_t gameAiPushLevel(std::uint8_t side);
// The computer skill level global.
std::int32_t gameAiComLevel();
// An entry of the touch history (0 newest): its kind, toucher slot and
// frame; false when the entry is not in use.
bool gameAiTouchEntry(std::uint32_t index, std::uint8_t* kind, std::uint8_t* slot, std::int32_t* frame);

// ------------------------------------------------------------ behaviour handlers

void plAiBehCornerKick(game::Player* player);
void plAiBehFreeKick(game::Player* player);
void plAiBehThrowIn(game::Player* player);
void plAiBehGoalKick(game::Player* player);
void plAiBehShootOut(game::Player* player);
void plAiBehPenaltyKick(game::Player* player);
void plAiBehKeeperBallShape(game::Player* player);
void plAiBehAttackShape(game::Player* player);
void plAiWingPlay(game::Player* player, std::int32_t side);
void plAiBehHoldLine(game::Player* player);
void plAiBehBallCarrier(game::Player* player);
void plAiBehRunMaker(game::Player* player);
void plAiBehChaseBall(game::Player* player);
void plAiBehStrikerRun(game::Player* player);
void plAiBehCoverMate(game::Player* player);
void plAiBehSupportAngle(game::Player* player);
void plAiBehRunBehind(game::Player* player);
void plAiBehBallSupport(game::Player* player);
void plAiBehHoldingMid(game::Player* player);
void plAiBehOverlap(game::Player* player);
void plAiBehBoxFront(game::Player* player);
void plAiBehWideChannel(game::Player* player);
void plAiBehForwardRun(game::Player* player);
void plAiBehWideDefender(game::Player* player);
void plAiBehSweeper(game::Player* player);
void plAiBehEdgeOfBox(game::Player* player);
void plAiBehPlayOffMarker(game::Player* player);
void plAiBehCover(game::Player* player);
// False while the player, as his side's last man, may leave the shape line
// because the ball is held or beyond the third-last player.
bool plAiHoldsShapeLine(game::Player* player);
// The other side's last available opponent with a threat above 66 inside
// |z| < 2344 and no near marker; and its first outfield runner in a pass
// run (action 5, sub-state 129 or 130) without a near marker. 0 none.
std::uint8_t gameAiFindCentralThreat(game::Player* player);
std::uint8_t gameAiFindFreeRunner(game::Player* player);
// The team AI's role test of a behaviour id (true: the role is over).
bool plAiRoleCheckFor(game::Player* player, std::int32_t behaviour);
// Meeting the ball: the per-frame step between chasing it and the first
// touch, the chase, and the first-touch control machine.
void plAiMeetBall(game::Player* player);
void plAiChaseBall(game::Player* player);
void plAiFirstTouchControl(game::Player* player);
// The first-touch decisions (0 nothing, 2 a pass, 3 a shot or clearance;
// 4 a strike to time), the receive choice (-1 out of reach, 0 no shot, 1
// shoot first time) and whether the off-ball runner should clear the ball
// at the point. The outlet pass and the race are in plAiHolder.h.
std::int32_t plAiFirstTouchDefend(game::Player* player);
std::int32_t plAiFirstTouchAttack(game::Player* player);
std::int32_t plAiChooseReceive(game::Player* player, float x, float z);
bool plAiShouldClearBall(game::Player* player, float x, float z);
// Spreads the player from a team-mate crowding his run within r.
void plAiAvoidCrowding(game::Player* player, float r);
void plAiBehMeet(game::Player* player);
void plAiBehMark(game::Player* player);
void plAiBehHold(game::Player* player);
void plAiBehEngage(game::Player* player);
void plAiBehGuardBall(game::Player* player);
void plAiBehDeepCover(game::Player* player);
void plAiBehGuardGoal(game::Player* player);
void plAiBehScreen(game::Player* player);

// ------------------------------------------------------------ order handlers

std::int32_t plAiOrderStepOut(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderKeepOff(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderStepUp(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderWingRun(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderDropToLine(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderAttackRun(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderLoseMarker(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderCurlRun(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderChannelRun(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderThroughRun(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderFallBack(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderGoalMouth(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderGoalSide(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderGoToPoint(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderCentreForward(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderStandOff(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
std::int32_t plAiOrderHoldCourse(std::int32_t parameter, game::Player* player, gameAiPlayerOrder* entry);
