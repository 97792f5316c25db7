#pragma once
// The referee's foul judgement: the fields of the referee manager's foul,
// advantage and offside records it reads and writes, the foul score of a
// contact, the loose-ball prediction of the play-on decision, and the
// services of the player, team AI and replay sides it asks.
#include <cstdint>

#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/gameTypes.h"

struct gameEventRequest;

namespace game {

// Fields of the referee manager's member records, under the names the
// judgement code uses (the offsets live with the foul records).
namespace refFoul {
constexpr std::uint32_t kContactMark = refrec::kContactMark;
constexpr std::uint32_t kContactFrame = refrec::kContactFrame;
constexpr std::uint32_t kFreshness = refrec::kFoulFreshness;
constexpr std::uint32_t kContactJudged = refrec::kContactJudged;
constexpr std::uint32_t kWhistleCountdown = refrec::kWhistleCountdown;  // 16-bit
constexpr std::uint32_t kCardLevel = refrec::kCardLevel;
constexpr std::uint32_t kFoulKind = refrec::kFoulKind;
constexpr std::uint32_t kOffenderId = refrec::kOffenderId;
constexpr std::uint32_t kVictimId = refrec::kVictimId;
constexpr std::uint32_t kHolderWindow = refrec::kHolderWindow;
constexpr std::uint32_t kNewFoul = refrec::kNewFoul;
constexpr std::uint32_t kWhistleDelay = refrec::kWhistleDelay;      // 16-bit
}  // namespace refFoul
namespace refAdvantage {
constexpr std::uint32_t kRunning = refrec::kAdvantageRunning;
constexpr std::uint32_t kBallTouched = refrec::kBallTouched;
constexpr std::uint32_t kHolderChanged = refrec::kHolderChanged;
constexpr std::uint32_t kTouchKindChanged = refrec::kTouchKindChanged;
constexpr std::uint32_t kWorkByte = refrec::kAdvantageWork;
constexpr std::uint32_t kOutcome = refrec::kAdvantageOutcome;
constexpr std::uint32_t kHolderAtStart = refrec::kHolderAtStart;
constexpr std::uint32_t kTouchKindAtStart = refrec::kTouchKindAtStart;   // 16-bit
constexpr std::uint32_t kFrames = refrec::kAdvantageFrames;            // 32-bit
constexpr std::uint32_t kKind = refrec::kAdvantageKind;              // 32-bit
}  // namespace refAdvantage
namespace refOffside {
constexpr std::uint32_t kMarkAge = refrec::kMarkAge;            // 32-bit
constexpr std::uint32_t kDelay = refrec::kOffsideDelay;             // 16-bit: offsideDelay
}  // namespace refOffside

// Reads and writes of those fields.
std::uint8_t refByte(const std::uint8_t* record, std::uint32_t at);
void refSetByte(std::uint8_t* record, std::uint32_t at, std::uint8_t v);
std::uint16_t refHalf(const std::uint8_t* record, std::uint32_t at);
void refSetHalf(std::uint8_t* record, std::uint32_t at, std::uint16_t v);
std::uint32_t refWord(const std::uint8_t* record, std::uint32_t at);
void refSetWord(std::uint8_t* record, std::uint32_t at, std::uint32_t v);

// The foul score of a contact (returned by value). `severity` travels with
// `frontalFlag` in bits 16-23 of the severity word.
struct gameFoulScore {
    std::int32_t decision = 0;  // 0 ordinary (none when severity 0), 2 contact-frame rule, 3 obstruction
    std::uint16_t severity = 0;
    std::uint8_t frontalFlag = 0;
    std::uint16_t impactOffender = 0;
    std::uint16_t impactVictim = 0;
    std::uint32_t severityWord() const { return severity | static_cast<std::uint32_t>(frontalFlag) << 16; }
};

// The raw scores of the three contact groups before the referee's own
// adjustment: W the approach class (0 front .. 8 behind), c the contact
// frame, inArea the fouled player inside the area he attacks, notFallen
// his motion not a fall.
std::int32_t gameTripScore(std::int32_t w, bool behind, bool notFallen, bool inArea, std::int32_t offenderSpeed,
                           bool marksVictim, std::int32_t c);
std::int32_t gameStandingChallengeScore(std::int32_t w, bool notFallen, bool inArea, bool inAction27, std::int32_t c);
// The referee's adjustment of a raw score by the mean of his judgement bytes.
std::int32_t gameRefereeAdjustedScore(std::int32_t raw, float meanBytes);

gameFoulScore gameContactFoulScore(Player* offender, Player* victim, std::int32_t contactFrame);
// Player number 1..22 expected to reach the loose ball first, 255 none.
std::uint8_t gamePredictNextBallWinner(Player* player);
// Its parts: the frames left of a contact reaction (actions 16 and 20; 0
// otherwise), the frames a player needs to reach a point (start-up, the
// reaction's rest, then 33 units a frame), and the winner among the
// player's side's candidate pair for the point (x, z) the ball reaches at
// path frame i (the candidate pairs already chosen for that point).
std::int32_t gameLooseBallReactionFrames(Player* player);
std::int64_t gameLooseBallFrames(Player* player, float x, float z);
std::uint8_t gameLooseBallWinnerAt(Player* player, float x, float z, std::int32_t i);
bool gameFreeBallWillBeWon();
// The foul spot of the stoppage (x, y, z).
float* gameStoppageFoulSpot();

// ---- services of the player, team AI and replay sides that the judgement
// asks (placeholders until their sides build them)
bool gamePlayerIsFreeForAction(Player* player);
// The player's ball-holding time value.
std::int32_t gamePlayerBallHoldTime(Player* player);
// Whether a's motion brings him within reach of b away from the ball.
bool plMotionContactTest(Player* a, Player* b);
// Whether the player stands in the penalty area of the given side.
bool plAiInPenaltyAreaAt(Player* player, std::int32_t side);
float gameAiOffsideLine(int side);
// The replay side's foul notice: the replay manager keeps the live
// recording's newest frame and the foul's two players.
void gameReplayNoteFoul(Player* offender, Player* victim);
// The fouled player's discipline byte (set when he is to be protected
// from further fouls) and the partner slot byte of a player: the team-mate
// a squad player runs with (0 none, and for every other player).
bool gamePlayerDisciplineFlag(Player* player);
std::uint8_t gamePlayerPartnerSlot(Player* player);
// The contact-type byte of a player (0 obstruction or plain, 1 standing
// challenge, 2 trip).
void gamePlayerSetContactType(Player* player, std::uint8_t type);

}  // namespace game
