#pragma once
// The side's tactic entries: short-lived instructions for one player (carry
// the ball past somebody, shoot when the way opens, pass to a named mate),
// their makers and queries, the walk that runs a player's entries once a
// frame, and the move, shot and pass handlers; beside them the rating of a
// ball player's pass receivers and the small pass questions of the team AI.
//
// A player is passed as his record. Entry types: 1 stick, 2 pass, 3 shot,
// 4 move (hold), 5 run, 6 the follow-up entry of a pass receiver.
//
// Handler answers (what the walk does with the entry and with itself):
//   1 cleared, the walk goes on; 2 kept, the walk goes on and the player's
//   input counts as settled; 3 kept, the walk stops; 4 cleared, the walk
//   stops; anything else kept, the walk goes on.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeam.h"

namespace game {
class Player;
}

// ------------------------------------------------------------ entry tails
// The bytes after `subKind` by type, read and written little-endian at
// their raw offsets (44..71) in the entry.
namespace gameAiTail {
inline std::uint8_t& byte(gameAiTacticEntry& e, std::uint32_t raw) { return e.tail[raw - 44]; }
inline std::uint8_t byte(const gameAiTacticEntry& e, std::uint32_t raw) { return e.tail[raw - 44]; }
inline std::uint16_t word(const gameAiTacticEntry& e, std::uint32_t raw)
{
    return static_cast<std::uint16_t>(e.tail[raw - 44] | e.tail[raw - 43] << 8);
}
inline void setWord(gameAiTacticEntry& e, std::uint32_t raw, std::uint16_t v)
{
    e.tail[raw - 44] = static_cast<std::uint8_t>(v);
    e.tail[raw - 43] = static_cast<std::uint8_t>(v >> 8);
}
inline std::int32_t dword(const gameAiTacticEntry& e, std::uint32_t raw)
{
    std::uint32_t v = 0;
    for (std::uint32_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(e.tail[raw - 44 + i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}
inline void setDword(gameAiTacticEntry& e, std::uint32_t raw, std::int32_t v)
{
    for (std::uint32_t i = 0; i < 4; ++i)
        e.tail[raw - 44 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}
}  // namespace gameAiTail

// Move entries (type 4).
namespace gameAiMoveTail {
constexpr std::uint32_t kSideFlag = 44, kStep = 45, kWorkAngle = 46, kCounter = 48, kSuccessChance = 52;
}
// Shot entries (type 3): the second cost copy is 8 bytes at 44.
namespace gameAiShotTail {
constexpr std::uint32_t kCostSnapshot2 = 44, kGoalAngle = 52, kSuccessChance = 54;
}
// Pass entries (type 2).
namespace gameAiPassTail {
constexpr std::uint32_t kPartner = 44, kPartnerRating = 45, kKindFive = 46, kSuccessChance = 47,
                        kWorkAngle = 48, kLaneOpenAtStart = 50, kHolderSlot = 51, kPartnerAngle = 52,
                        kLaneCheckOff = 54, kPassFlag = 55, kPassCountdown = 56;
}

// ------------------------------------------------------------ queries
// An entry belongs to the player when its ownerSlot is his slot.
bool gameAiHasTacticEntry(std::int32_t type, game::Player* player);
bool gameAiHasMoveTactic(std::int32_t subKind, game::Player* player);
bool gameAiHasPassTactic(std::int32_t subKind, game::Player* player);
bool gameAiHasShotTactic(std::int32_t subKind, game::Player* player);
// The type of the player's first entry in array order, 0 when none.
std::int32_t gameAiPlayerTacticType(game::Player* player);
// The highest level among the entries of the player's side that have an
// owner (whoever owns them); 0 when there is none.
std::uint8_t gameAiTopTacticLevel(game::Player* player);
// The first free entry of the player's side, or null.
gameAiTacticEntry* gameAiFreeTacticEntry(game::Player* player);

// ------------------------------------------------------------ clearing
void gameAiClearTacticEntry(gameAiTacticEntry* entry);
void gameAiClearPlayerTactics(game::Player* player);
void gameAiClearAllTactics();

// ------------------------------------------------------------ makers (1 made, 0 not)
// Move entries are made without a test for the same sub-kind; shot and pass
// entries refuse a second one of the same sub-kind for the same player.
std::int32_t gameAiAddMoveTactic(game::Player* player, std::int32_t subKind);
std::int32_t gameAiAddShotTactic(std::int32_t subKind, game::Player* player);
std::int32_t gameAiAddPassTactic(std::int32_t subKind, game::Player* player, std::uint8_t partner);

// ------------------------------------------------------------ the walk
// Runs the player's entries from the side's top level down to 0; 1 when
// his input for the frame is settled (an entry answered 2, 3 or 4, he
// still owns an entry, or his stick or button word is not 0).
std::int32_t gameAiRunTacticEntries(game::Player* player);
// The type dispatchers: the handler row is subKind modulo the row count,
// taken on the unsigned value so that a damaged negative sub-kind still
// names a row of the table.
std::int32_t gameAiTacticNone(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiRunTactic1(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiRunPassTactic(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiRunShotTactic(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiRunMoveTactic(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiRunTactic5(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiRunTactic6(game::Player* player, gameAiTacticEntry* entry);
// The row a sub-kind selects in a table of n rows.
inline std::uint32_t gameAiTacticRow(std::int32_t subKind, std::uint32_t n)
{
    return static_cast<std::uint32_t>(subKind) % n;
}

// ------------------------------------------------------------ move handlers
using gameAiTacticHandler = std::int32_t (*)(game::Player*, gameAiTacticEntry*);
// True when the direction's octant has become at least 50 cheaper than when
// the entry was made.
bool gameAiMoveSpaceOpened(std::uint16_t angle, const gameAiTacticEntry* entry, const game::Player* player);
std::int32_t gameAiMoveFeintCut(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveSideTurn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveKickFeint(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveSideStep(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveDrift(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveSpin(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveTurnBack(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveShield(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiMoveGoalTurn(game::Player* player, gameAiTacticEntry* entry);

// The move request the ball-play actions read (code 0 none; 1 a side turn,
// 4 a spin) with its direction, and the kick feint's option word.
std::uint8_t& plAiMoveCode(const game::Player* player);
std::uint16_t& plAiMoveAngle(const game::Player* player);
void plAiClearMoveRequests();
extern std::uint32_t plFeintOptionBits;

// ------------------------------------------------------------ shot handlers
std::int32_t gameAiShotDrive(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiShotOnSight(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiShotNow(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiShotRunIn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiShotCutIn(game::Player* player, gameAiTacticEntry* entry);
bool gameAiPassToShooter(game::Player* player);

// ------------------------------------------------------------ pass handlers
std::int32_t gameAiPassPlay(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassOneTwo(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassWithTrick(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassWhenReady(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassOrShot(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassReturn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassBack(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassLineUp(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiPassFindPartner(game::Player* player, gameAiTacticEntry* entry);
std::uint16_t gameAiPartnerAngleError(game::Player* player, std::uint8_t slot);
bool gameAiPartnerUnusable(game::Player* player, game::Player* partner, const gameAiTacticEntry* entry);
bool gameAiPassLaneBlocked(game::Player* player, std::uint8_t slot, std::int32_t mode, const gameAiTacticEntry* entry);
bool gameAiPassNow(game::Player* player, std::uint8_t slot, std::uint16_t angle, std::int32_t miss);
std::uint8_t gameAiPickPartner(game::Player* player, const gameAiTacticEntry* entry);
std::uint16_t gameAiPassRunLine(game::Player* player, game::Player* partner, const gameAiTacticEntry* entry);
bool gameAiWantReturnPass(game::Player* player);
std::int32_t gameAiChoosePassKind(game::Player* player, game::Player* partner, std::int32_t mode);

// ------------------------------------------------------------ receivers
// Ratings 0 (ruled out), 1 (not usable), 2..99 and classes (1 forward,
// 4 wide, 0 backward) of the ball player's eleven.
void gameAiRatePassReceivers(game::Player* player);
std::uint8_t& gameAiPassRatingOf(const game::Player* player);
std::uint8_t& gameAiPassClassOf(const game::Player* player);
std::uint8_t& gameAiPassBonusOf(const game::Player* player);
// The rating spread width at a distance from the ball player.
std::int32_t gameAiPassSpread(std::int32_t distance);
void gameAiListPassCandidates(game::Player* player, std::uint16_t dir, std::int32_t minRating, std::uint16_t half);
std::uint8_t gameAiChoosePassReceiver(game::Player* player, std::int32_t filter, std::int32_t mode);
std::uint8_t gameAiPickPassReceiverWith(game::Player* player, std::uint16_t dir, std::int32_t minRating,
                                        std::uint16_t half, std::int32_t filter, std::int32_t mode);
std::uint8_t gameAiPickPassReceiver(game::Player* player, std::uint16_t dir, std::uint16_t half,
                                    std::int32_t minRating);
std::int32_t gameAiTryPass(game::Player* player, std::uint16_t dir, std::int32_t minRating, std::uint16_t half);

// ------------------------------------------------------------ choosers
std::uint8_t gameAiCountOpenMates(game::Player* player);
std::int32_t plAiCanPassBackToKeeper(game::Player* player, std::uint16_t dir);
std::int32_t plAiCanWallPass(game::Player* a, game::Player* b);
std::int32_t plAiThroughPassKind(game::Player* a, game::Player* b, std::int32_t flag);
std::int32_t plAiCanPassWide(game::Player* a, game::Player* b);
std::int32_t plAiCanPassIntoRun(game::Player* a, game::Player* b);
std::int32_t plAiCanPassForward(game::Player* a, game::Player* b);
std::int32_t plAiCanPassToRunner(game::Player* a, game::Player* b);
std::int32_t gameAiTryOneTwo(game::Player* a, game::Player* b, float distSq);

// ------------------------------------------------------------ entries of the carrier's think
// Stick (type 1), hold rows of the carrier's own (type 4) and run (type 5)
// entries and the receiver's follow-up entry (type 6): made and worked by
// the ball carrier's think.
std::int32_t gameAiAddStickEntry(game::Player* player, std::int32_t subKind, std::uint16_t angle);
std::int32_t gameAiAddRunEntry(game::Player* player, std::int32_t subKind, std::uint16_t angle);
std::int32_t gameAiAddType6Entry(game::Player* player);
std::int32_t gameAiType6Handler(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickGoalDrive(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickRun(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickZigZag(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickTakeOn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickHoldCourse(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickBurstDribble(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickFreeRun(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickGoPast(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickWideRun(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldDashReceive(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldControlTurn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldStopAndGo(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldAngledRun(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldLookAround(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldSprint(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldCarry(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldStepOver(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldDribbleOn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldSideCut(game::Player* player, gameAiTacticEntry* entry);
using gameAiRunHandler = std::int32_t (*)(game::Player*, float, gameAiTacticEntry*);
std::int32_t gameAiRunToGoal(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunWide(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunFlank(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunOverlap(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunBack(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunIntoSpace(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunCounter(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunStraight(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunKnockOn(game::Player* player, float distSq, gameAiTacticEntry* entry);
std::int32_t gameAiRunClearOrHold(game::Player* player, float distSq, gameAiTacticEntry* entry);
