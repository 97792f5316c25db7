#pragma once
// Small types every match file shares: actor ids and player numbers, the
// match message codes, the restart and stoppage codes, and forward
// declarations of the match classes (each is declared whole in its own
// header).
#include <cstdint>

namespace game {
class Manager;
class TeamManager;
class SquadEntry;
class Ball;
struct BallMotion;
class Goal;
class BallModel;
class Player;
class TeamPlayer;
class DemoPlayer;
class CursorManager;
class RefereeManager;
class Official;
struct OfficialData;
class Referee;
class Linesman;
class ReplayRecorder;
class ReplayManager;
class FourthReferee;
class MatchClock;
class MatchStatus;
class MatchTimer;
class PhaseRecord;
class RandomSnapshot;
class EventRegister;
struct AiEventRecord;
struct MatchSettings;
struct MatchState;
class StaffActor;
}  // namespace game

class demoManager;
class gameAnime;
class gameAnimeSnapshot;
class gameEventQueue;
class gameListenerRegistry;
struct gameEventRequest;
struct gameRetryLink;
struct gameAiTeam;
struct gameAiDecision;
struct gameMatchSetup;
struct gameTeamSheet;
struct datmanPlayerEntry;

// Actor id byte: bits 0-2 the kind (0 side 0, 1 side 1, 2 the ball), bits
// 3-7 the index (the squad index for players). Two ids are equal when kind
// and index agree; compare with plIdEquals, never with ==.
using gameActorId = std::uint8_t;
// Player number (slot): 1..11 side 0, 12..22 side 1, 0 none.
using gamePlayerNumber = std::uint8_t;

// The none id. A byte written once and compared against, never a literal in
// match code (also called gameNoPlayerId).
extern const std::uint8_t gameNoneId;

constexpr std::uint8_t gameActorKind(gameActorId id) { return id & 7u; }
constexpr std::uint8_t gameActorIndex(gameActorId id) { return id >> 3; }
constexpr gameActorId gameMakeActorId(std::uint8_t kind, std::uint8_t index)
{
    return static_cast<gameActorId>((kind & 7u) | (index << 3));
}
constexpr gameActorId kGameBallId = 2;  // kind 2, index 0

constexpr int kGameSlots = 23;       // referee + 22 players
constexpr int kGameSquadSize = 32;   // squad players per side
constexpr int kGameLineUp = 11;      // players of a side on the pitch

// Match message codes (sysActorMessage::code) the match sends or answers.
namespace gameMsg {
constexpr std::int32_t kChildEnded = 3;
constexpr std::int32_t kRunEnded = 7;
constexpr std::int32_t kStepDone = 0x3000001;
constexpr std::int32_t kCameraStep = 0x3000002;
constexpr std::int32_t kIntegrate = 0x3000003;
constexpr std::int32_t kStepPosted = 0x3000004;
constexpr std::int32_t kFrameDone = 0x3000005;
constexpr std::int32_t kPeriodEnded = 0x3000006;
constexpr std::int32_t kSetUp = 0x3000007;
constexpr std::int32_t kFrameTick = 0x3000008;
constexpr std::int32_t kStartQuery = 0x3000009;
constexpr std::int32_t kStarted = 0x300000A;
constexpr std::int32_t kNotify = 0x300000F;
constexpr std::int32_t kEventRequest = 0x3000010;
constexpr std::int32_t kTeamData = 0x3000013;
constexpr std::int32_t kOwnerQuery = 0x3000019;
constexpr std::int32_t kHandshakeA = 0x300001A;
constexpr std::int32_t kHandshakeB = 0x300001B;
constexpr std::int32_t kRecordSummary = 0x300001C;
constexpr std::int32_t kPauseSummary = 0x300001F;
constexpr std::int32_t kApplyFormation = 0x3000021;
constexpr std::int32_t kOpenPause = 0x3000022;
constexpr std::int32_t kRefresh = 0x300002E;
constexpr std::int32_t kMatchInfo = 0x300002F;
constexpr std::int32_t kActorTableBuilt = 0x3000030;
constexpr std::int32_t kPauseState = 0x3000033;
constexpr std::int32_t kRestored = 0x3000046;
}  // namespace gameMsg

// A match message with an answer byte (start query, owner query, handshake):
// the receiver clears `answer` to say no.
struct gameMsgAnswer;

// Restart types and kinds, out kinds and stoppage reasons.
enum gameRestartType : std::uint8_t {
    kRestartKickOff = 0,
    kRestartThrowIn = 1,
    kRestartGoalKick = 2,
    kRestartCorner = 3,
    kRestartFreeKick = 4,
    kRestartPenalty = 5,
};
enum gameStoppageReason : std::uint8_t {
    kStoppagePeriodStart = 0,
    kStoppagePeriodEnd = 1,
    kStoppageGoal = 2,
    kStoppageOut = 3,
    kStoppageFoul = 4,
    kStoppageOffside = 5,
    kStoppageShootOut = 6,
};
// 0 in play, 1 and 2 touch line, 3 and 4 goal kick, 5 and 6 corner, 7 goal
// at positive x, 8 goal at negative x.
using gameOutKind = std::uint8_t;
