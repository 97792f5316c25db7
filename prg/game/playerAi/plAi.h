#pragma once
// The player AI's input, its decisions on the ball and its situation
// questions: the virtual controller (stick, pass and shot input as the
// computer writes it), the decisions that describe each touch in the
// decision record, and the side-effect-free questions about the touch
// history, positions, zones, counts and the state of play.
//
// Names. The team tactics (the other share of the AI) call several of the
// operations here and in the team AI by other names; the name of the code
// that specifies an operation holds, and the team tactics call it so:
//   gameAiAddTactic1          = gameAiAddStickEntry
//   gameAiAddTactic5          = gameAiAddRunEntry
//   plAiPassDecision          = plAiTryPassKind
//   plAiWingDelivery          = plAiPressCross
//   plAiClearanceTest         = plAiStopTest
//   plAiBackPassTest          = plAiKeeperBackPassTest
//   plAiTouchCount            = plAiConsecutiveTouches
//   plAiShotChance            = plAiShotLaneOpen
//   plAiLobChance             = plAiKeeperOneOnOne
//   plAiHoldUpChance          = plAiTraitMoveRoll
//   plAiOnStrongSide          = plAiOnFootSide
//   plAiShotRunDirection (player, dash) = plAiShotApproach (player,
//                               dash = its first flag, its second flag)
//   gameAiGoalChanceTest      = plAiGoalRunChance
//   gameAiSearchDirection     = gameAiPickOpenDirection
//   gameAiPickPassReceiverWith = gameAiPickReceiverInCone (both names kept)
//   gameAiAddTactic6          = gameAiAddType6Entry
//   gameAiProfileValue6, gameAiProfileValue2 = gameAiMemoryRateType6,
//                               gameAiMemoryMinimum
//   gameAiFindFreeDirection (player) = gameAiFreeDirection (player, 0)
//                               = gameAiEscapeDirection (player, 0)
//   gameAiTeamModeFlag        = gameAiTeam::taskFlag
//   plAiShorterPassAlternative = plAiCloserReceiver
//   plAiHolderFeintPhase      = gameAiHolderFeintKind
//   gameAiEventList           = the touch history of gameAiDecision
//   gameAiClearanceChance     = plAiLevelPenaltyPercent
//   plAiGoalAssist            = gameAiAssistProvider
//   plAiCountInCone (player, angle, range, side, width) = plAiCountInCone
//                               (player, angle, width, range, side code)
//   gameAiDecision::flagWord  = gameAiDecision::flags
//   gameAiMeasureTeamShape    = gameAiUpdateTeamShape
//   gameAiAttackStateTask     = gameAiUpdateAttackState
//   gameAiSpaceAheadTask      = gameAiUpdateRunOn
//   gameAiTrackPossession     = gameAiUpdateAttackTimers
//   plAiPassDecision's (player, kind) and the decision record's
//   plAiSetPassDecision (player, mode, target, type) are different
//   operations; plAiRoleClass takes a player or a player number.
// and of the team record (field names of the team record hold):
//   passClock = framesSinceKick, longBallFlag = lineReceiverFlag,
//   runOn = spaceAhead, runOnHold = spaceAheadHold,
//   attackLaneOpen = goalPathOpen, laneHold = goalPathHold,
//   attackPhase = pressingCountdown, possessionClock = possessionTicks,
//   longPossession = possessionShortFlag, settledPossession =
//   possessionLongFlag, attackTimer = advanceTimer, attackTimerSide =
//   lastPossession, attackCountdown = possessionTimer,
//   defLineX = defensiveLineX.
// Bit 0 of the decision record's flags is set by the flag step that runs
// after each commit: the newest history entry was made this frame. The
// move and pass tactics read that same bit; a restart's set-up enters the
// history as a kind-11 entry and sets it on that frame like any touch.
#include <cstdint>

namespace game {
class Player;
}
struct gameAiDecision;

// ------------------------------------------------------------ virtual controller

// Stick bits of octant 0..7 (0 along +x, 2 toward -z).
std::uint32_t plAiStickBits(std::uint32_t octant);
// The stick word toward the angle's octant (dash adds 0x800); a player in
// behaviour 12 also keeps it as his saved stick word and gives his side its
// carrier stick angle and dash.
std::uint32_t plAiPushStick(std::uint16_t angle, game::Player* player, std::uint8_t dash);
void plAiReleaseStick(game::Player* player);
// Pass input: target slot, kick kind, button word; leave-mode ends the
// holding mode first.
void plAiPressPass(game::Player* player, std::uint8_t target, std::uint8_t kind, std::uint32_t buttons,
                   std::uint8_t leaveMode);
// Shot input (button 0x8000; kick kind 1 for type 3, 2 for type 4). Answers 0.
std::int32_t plAiPressShoot(game::Player* player, std::int32_t type);

// The holding mode and step of the ball holder (a stopped stick marks the
// side's carrier stop flag).
void plAiSetHoldStep(game::Player* player, std::int32_t step);
void plAiSetHoldMode(game::Player* player, std::int32_t mode, std::int32_t step = 0);

// ------------------------------------------------------------ decisions on the ball
// Each describes the present touch in the decision record's current entry,
// on this machine only when it writes decisions (a local match or the
// host). The regain and interception test runs first in most of them.

void plAiSetInterceptDecision(std::uint8_t flag);
void plAiSetClearanceDecision(game::Player* player, std::uint8_t subKind);
void plAiSetKeeperDecision(game::Player* player, std::int32_t subKind, std::int32_t value);
bool plAiWasChallengedOnBall(const game::Player* player);
// 1 when it decided (regain or interception), else 0.
std::int32_t plAiPrecheck(game::Player* player, std::uint8_t refuse);
void plAiDecideFromEvents(game::Player* player);
void plAiSetContactDecision(game::Player* player, std::uint8_t value);
void plAiAssessOnBall(game::Player* player);
void plAiSetShotDecision(game::Player* player, std::int32_t kind);
void plAiSetPassDecision(game::Player* player, std::int32_t mode, std::uint8_t target, std::uint8_t type);
void plAiSetShotFollowDecision(game::Player* player, std::int32_t value);
bool plAiIsClearance(const game::Player* player);
bool plAiIsPassOnGoal(const game::Player* player, std::uint8_t target);
// Where the ball's predicted path crosses a goal line: 1 on target, 2 wide,
// 0 neither.
std::int32_t gameAiShotPathOutcome();
bool plAiIsStrikeAtGoal(const game::Player* player);

// ------------------------------------------------------------ positions and the touch history

bool plAiInAttackedPenaltyArea(const game::Player* player);
bool plAiInOwnPenaltyArea(const game::Player* player);
// -1, +1 for the penalty area at -x, +x; 0 outside both.
std::int32_t gameAiPenaltyAreaSide(float x, float z);
bool plAiGuardsOwnGoal(const game::Player* player);
// One of the player's two nearest opponents nearer than the squared range.
bool plAiOpponentWithin(const game::Player* player, float rangeSq);
// The ball-zone class of a player number (255: of the defending side's
// first outfielder).
std::uint8_t plAiRoleClass(std::uint8_t number);

std::int32_t gameAiCountHistoryKind(std::int32_t kind, std::int32_t subKind);
std::int32_t plAiConsecutiveTouches(const game::Player* player);
std::int32_t plAiCountStraightTouches(const game::Player* player);
std::uint8_t gameAiFindHistoryKick(std::int32_t variant);
std::uint32_t gameAiHolderPossessionTime(const gameAiDecision* record);
std::int32_t gameAiHolderRunState();
bool gameAiHolderRecentFeint();
bool gameAiHolderEnteredBox();
std::int32_t gameAiBallPlayerContactState();
std::int32_t gameAiBallBounceStrength();
bool gameAiRestartFreshKick();
std::uint8_t gameAiAssistProvider(std::uint8_t number);
bool plAiTouchIsOwnPlay(const game::Player* player);
std::uint8_t plAiAttributeTouch(const game::Player* player);
bool plAiWonBallFromOpponent(const game::Player* player);
bool plAiJustLostBall(const game::Player* player);
// How often the player's on-ball touches turned him round: the number of
// times his kept facing went from within 0x3000 of his base facing to more
// than 0x5000 away from it, or back.
std::int32_t plAiCountTouchTurns(const game::Player* player);

// ------------------------------------------------------------ ball point, zones and counts
// A player is passed as his record; the handle forms of these questions
// (the ...ById and ...ByHandle names) are the same operations here.

// The AI ball point more than 8752 into the attacked / the own half.
bool plAiBallInAttackDeep(const game::Player* player);
bool plAiBallInOwnDeep(const game::Player* player);
// Players of the own side (side code 2) or opponents (any other code) in
// the cone a +- (w + 1280 below 1024^2, + 768 below 2048^2) within the
// squared range, the asking player left out.
std::uint32_t plAiCountInConeCore(const game::Player* player, std::uint16_t a, std::uint16_t w, float r,
                                  std::uint8_t sideCode);
std::uint32_t plAiCountInCone(const game::Player* player, std::uint16_t a, std::uint16_t w, float r,
                              std::uint8_t sideCode);
// Opponents in the cone with every position taken n frames ahead.
std::uint32_t plAiCountInConeAhead(const game::Player* player, std::uint16_t a, std::uint16_t w, float r,
                                   std::int32_t n);
std::uint32_t plAiCountInConeAhead16(const game::Player* player, std::uint16_t a, float r);
std::uint32_t plAiCountInRoleCone(const game::Player* player, std::uint16_t a);
// Players of side s (the asking player's own when s is his side) within
// range r (a plain distance) and a +- w; their numbers appended to list.
std::uint8_t plAiListInCone(const game::Player* player, std::uint8_t s, std::uint16_t a, std::uint16_t w, float r,
                            std::uint8_t* list);
std::int32_t plAiCountOpponentsWithin(const game::Player* player, float r);
std::int32_t gameAiCountInPenaltyArea(std::uint8_t side, std::uint8_t end);
std::int32_t plAiCountBehindCentral(const game::Player* player, std::uint8_t mode);
std::int32_t plAiCountGoodReceivers(const game::Player* player);
bool plAiMayKeepDribbling(const game::Player* player);
bool plAiFacesWithin(const game::Player* player, std::uint16_t a);

// ------------------------------------------------------------ possession, touches and match state

std::int32_t gameAiHolderChallenge();
std::int32_t gameAiTouchZone(std::uint8_t side, float x, float z);
std::uint8_t gameAiHolderFeintKind();
std::int32_t gameAiBoxContactAfterPass();
std::int32_t gameAiHolderInContact();
bool plAiShouldWasteTime(const game::Player* player);
std::uint8_t gameAiGoalLineToucher();
bool plAiFreeToShoot(const game::Player* player);
std::uint8_t gameAiFirstInAction13NearBall(std::uint8_t side);
bool plAiIsUnpressed(const game::Player* player);
bool gameAiHolderAdvancesFree();
bool gameAiDangerousAttack(std::uint8_t side);
std::uint8_t gameAiRecentSideSuccess(const game::Player* player, std::uint8_t* flag);

// ------------------------------------------------------------ run kinds of the ball holder

// Kind 2, a run down the flank; kind 0, a run at goal from wide; kind 1, a
// run across the pitch through the middle.
bool plAiFlankRunTest(const game::Player* player);
bool plAiGoalRunTest(const game::Player* player);
bool plAiWideRunTest(const game::Player* player);
