#pragma once
// Named fields of the referee manager's foul, advantage and offside records,
// the out-of-play values of the match status block, and the referee's
// open-play judgement steps.
//
// The three records are kept as their native byte images: the retry
// recorders save them whole and the foul whistle event carries the foul
// record's 28 bytes as they stand. Every field is therefore read and
// written at its own offset (little-endian, natural alignment).
#include <cstdint>

#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameSnapshot.h"

namespace game::refrec {

// ---- foul record (28 bytes)
constexpr std::uint32_t kContactMark = 0;
constexpr std::uint32_t kContactFrame = 1;
constexpr std::uint32_t kFoulByte2 = 2;
constexpr std::uint32_t kFoulFreshness = 3;
constexpr std::uint32_t kFoulWork0 = 4;   // 32-bit
constexpr std::uint32_t kFoulWork1 = 8;   // 32-bit
constexpr std::uint32_t kFoulByte12 = 12;
constexpr std::uint32_t kContactJudged = 13;
constexpr std::uint32_t kWhistleCountdown = 14;  // 16-bit
constexpr std::uint32_t kCardLevel = 16;
constexpr std::uint32_t kFoulKind = 17;
constexpr std::uint32_t kOffenderId = 18;
constexpr std::uint32_t kVictimId = 19;
constexpr std::uint32_t kHumanCursor = 20;
constexpr std::uint32_t kHolderWindow = 21;
constexpr std::uint32_t kNewFoul = 22;
constexpr std::uint32_t kWhistleDelay = 24;  // 16-bit

// ---- advantage record (44 bytes)
constexpr std::uint32_t kAdvantageRunning = 0;
constexpr std::uint32_t kBallTouched = 1;
constexpr std::uint32_t kHolderChanged = 2;
constexpr std::uint32_t kTouchKindChanged = 3;
constexpr std::uint32_t kAdvantageEnded = 4;
constexpr std::uint32_t kAdvantageWork = 5;
constexpr std::uint32_t kAdvantageOutcome = 6;
constexpr std::uint32_t kHolderAtStart = 7;
constexpr std::uint32_t kTouchKindAtStart = 8;     // 16-bit
constexpr std::uint32_t kAdvantageStartTime = 12;  // 32-bit
constexpr std::uint32_t kAdvantageFrames = 16;     // 32-bit
constexpr std::uint32_t kSavedFoulSpot = 20;       // 3 floats
constexpr std::uint32_t kSavedFoul = 32;           // 6 bytes: card level, kind, offender, victim, cursor, window
constexpr std::uint32_t kAdvantageKind = 40;       // 32-bit

// ---- offside record (108 bytes)
constexpr std::uint32_t kOffsideMask = 0;     // 16-bit
constexpr std::uint32_t kMarkAge = 4;         // 32-bit
constexpr std::uint32_t kMarkedSide = 8;
constexpr std::uint32_t kFlaggedSlot = 9;
constexpr std::uint32_t kKickerSlot = 10;
constexpr std::uint32_t kOffsideLine = 12;    // float
constexpr std::uint32_t kTouchKindAtKick = 16;
constexpr std::uint32_t kDistanceBeyond = 20; // 11 floats
constexpr std::uint32_t kOffsideDelay = 64;   // 16-bit
constexpr std::uint32_t kReplayMark = 66;     // 16-bit
constexpr std::uint32_t kReplayWork = 68;     // 2 bytes
constexpr std::uint32_t kKickSide = 70;       // 2 bytes: current, previous
constexpr std::uint32_t kCategoryMasks = 72;  // 7 x (current, previous) 16-bit
constexpr std::uint32_t kKickBallX = 100;     // float
constexpr std::uint32_t kKickBallZ = 104;     // float

template <std::uint32_t N, std::uint32_t P>
inline std::uint16_t get16(const RefereeRecord<N, P>& r, std::uint32_t at)
{
    return gameLe16(&r.bytes[at]);
}
template <std::uint32_t N, std::uint32_t P>
inline void set16(RefereeRecord<N, P>& r, std::uint32_t at, std::uint32_t v)
{
    gamePutLe16(&r.bytes[at], v);
}
template <std::uint32_t N, std::uint32_t P>
inline std::uint32_t get32(const RefereeRecord<N, P>& r, std::uint32_t at)
{
    return gameLe32(&r.bytes[at]);
}
template <std::uint32_t N, std::uint32_t P>
inline void set32(RefereeRecord<N, P>& r, std::uint32_t at, std::uint32_t v)
{
    gamePutLe32(&r.bytes[at], v);
}
template <std::uint32_t N, std::uint32_t P>
inline float getF(const RefereeRecord<N, P>& r, std::uint32_t at)
{
    return gameLeFloat(&r.bytes[at]);
}
template <std::uint32_t N, std::uint32_t P>
inline void setF(RefereeRecord<N, P>& r, std::uint32_t at, float v)
{
    gamePutLeFloat(&r.bytes[at], v);
}

// The referee's error range and bias (signed byte 0 of the error record).
inline std::int8_t offsideErrorRange(const RefereeManager& r)
{
    return static_cast<std::int8_t>(r.offsideErrorRecord.bytes[0]);
}
inline std::uint16_t offsideDelay(const RefereeManager& r) { return get16(r.offsideRecord, kOffsideDelay); }
inline void setOffsideDelay(RefereeManager& r, std::uint32_t v) { set16(r.offsideRecord, kOffsideDelay, v); }
inline std::uint16_t offsideMask(const RefereeManager& r) { return get16(r.offsideRecord, kOffsideMask); }
inline void setOffsideMask(RefereeManager& r, std::uint32_t v) { set16(r.offsideRecord, kOffsideMask, v); }
inline std::uint16_t whistleCountdown(const RefereeManager& r) { return get16(r.foulRecord, kWhistleCountdown); }

// The referee's parameter byte i (the referee's official data record).
inline std::uint8_t refereeParam(const RefereeManager& r, int i) { return r.officialData[0].params[i]; }

}  // namespace game::refrec

// ---- match status bytes of the out-of-play decision
namespace game::outplay {
constexpr std::uint32_t kOutToucher = 79;
constexpr std::uint32_t kLastKickCode = 113;
constexpr std::uint32_t kOwnGoal = 260;
constexpr std::uint32_t kGoldenGoal = 1241;
constexpr std::uint32_t kBallNetted = 1243;
constexpr std::uint32_t kIndirectFreeKickTouch = 1249;
constexpr std::uint32_t kGoalSide = 1544;
constexpr std::uint32_t kGoalAssist = 1547;
constexpr std::uint32_t kDirectFreeKickTouch = 1829;
constexpr std::uint32_t kGoalScorer = 1845;
}  // namespace game::outplay

// The referee's judgement requests. Each builder fills the header (origin
// the manager's localPeer, the play time, tag 3, the type) and the payload;
// each poster refuses a request whose code is not a game event request and
// otherwise posts a copy of exactly its size.
struct gameEventRequest;
struct gameEventJudgeRequest;
struct gameEventContactRequest;
struct gameEventDecisionBlock;
void gameEventBuildOutJudgement(gameEventJudgeRequest* r, const gameEventDecisionBlock& block);  // 19, 3
void gameEventPostOutJudgement(const gameEventJudgeRequest& r);                                  // 76 bytes
// 19, 2: the spot and the 28 bytes of the foul record.
void gameEventBuildFoulJudgement(gameEventJudgeRequest* r, const float spot[3], const std::uint8_t record[28]);
void gameEventPostFoulJudgement(const gameEventJudgeRequest& r);  // 76 bytes
void gameEventBuildContact(gameEventContactRequest* r, std::int32_t subKind, std::uint8_t first, std::uint8_t second);
void gameEventPostContact(const gameEventContactRequest& r);  // 40 bytes
// An actor id request (type 14 a player down, 24 a scene), 36 bytes.
void gameEventPostActor(std::uint32_t type, std::uint8_t actorId);

// A player's discipline in his squad entry: accumulated foul points, the
// new total waiting for the foul stoppage, cautions and dismissals (0 for a
// player without an entry).
std::int32_t gameFoulPoints(const game::Player* p);
void gameSetFoulPoints(game::Player* p, std::int32_t points);
std::int32_t gamePendingFoulPoints(const game::Player* p);
std::uint8_t gameCautions(const game::Player* p);
std::uint8_t gameDismissals(const game::Player* p);

// The out kind of the ball now (0 in play, 1..8 as in the stoppage).
std::uint8_t gameDetectBallOut(game::Manager* m);
// The out kind of a ball that went into a goal, for the latest toucher's
// side s.
std::uint8_t gameGoalLineOutKind(game::Manager* m, std::int32_t s);
// The referee's out-of-play step: the out kind posted (0 nothing).
std::uint8_t gameRefereeWatchOut(game::Manager* m);
// The whole-number line of a kicking side: the defending side's line, never
// short of 64 past halfway.
float gameOffsideLineFor(game::Manager* m, std::int32_t kickingSide);
// The defending side's offside line as the team AI measures it: the x of the
// side's second-last player toward its own goal.
float gameRefereeSideLine(game::Manager* m, std::int32_t side);
// Posts the offside judgement for the flagged player (false when this
// machine may not judge or nobody is flagged).
bool gamePostOffsideJudgement(game::Manager* m);
// The contact event posters.
void gamePostContactEvent(game::Player* first, game::Player* second);
void gamePostContactImpactEvent(game::Player* first, game::Player* second);
// Whether the match has one side short of players: 1 when a side answers
// 1, else 2 when a side answers 2, else 0.
std::int32_t gameTeamShortageAny(game::Manager* m);
