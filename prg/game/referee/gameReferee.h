#pragma once
// The referee manager and the four officials: the referee, two linesmen and
// the fourth official, each around a game::Player body of side 2.
//
// Operations called on a "game::Referee" belong here under the
// names of their own bodies: isContactFoul is gamePostContactEvent,
// reportPushContact gamePostContactImpactEvent, isRuleBit
// RefereeManager::isOffsideCategory; decideFoul, checkBallPlay and
// headerDuelTest are judge, decidePlayOn and judgeContact; clearJudgement and
// flaggedPlayerMask are the offside mask of the offside step. The foul,
// advantage and card operations are the manager's members: they work on its
// foul and advantage records.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/task/sysActor.h"

namespace game {

// A small member record of the referee manager: `bytes` of state saved whole
// and packed one byte per cell (record ids 374, 404, 405, 403, 406).
template <std::uint32_t N, std::uint32_t Packed>
class RefereeRecord : public snapshotBase {
public:
    std::uint32_t size() const override { return N; }
    void save(std::uint8_t* dst) const override
    {
        for (std::uint32_t i = 0; i < N; ++i)
            dst[i] = bytes[i];
    }
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return Packed; }
    std::uint8_t bytes[N] = {};

protected:
    void takeImage(const std::uint8_t* img) override
    {
        for (std::uint32_t i = 0; i < N; ++i)
            bytes[i] = img[i];
    }
};

// One official's data, copied in by the match set-up: two words, two
// half-words, a byte cleared at construction, the model's 60-byte
// appearance record and the parameter bytes the rules read (judgement
// abilities 0-5, hand-check reach 7, obstruction chance 8, card thresholds
// 14-17, own-area chance 18, marginal offsides 19, offside error 21).
struct OfficialData {
    std::uint32_t words[2] = {};
    std::uint16_t halves[2] = {};
    std::uint8_t cleared = 0;
    std::uint8_t appearance[60] = {};
    std::uint8_t params[32] = {};
};

class RefereeManager : public sysActor {
public:
    RefereeManager();
    ~RefereeManager() override;
    bool handleMessage(sysActorMessage* message) override;
    // Lets go of the officials (their actors end with the match's children).
    bool canEnd() override;

    // Made by the manager's makeReferees; none when out of memory.
    static RefereeManager* create(sysActor* owner);

    // ---- foul records, advantage and cards (the referee's open-play step
    // and the dead-ball state call these)
    void resetFoulState();
    bool canJudge();
    std::int32_t whistleDelay(Player* offender);
    bool recordFoul(Player* offender, Player* fouled, std::int32_t kind, std::int16_t severity,
                    std::uint16_t whistleDelay);
    void recordHandball(Player* player);
    bool handCheckInOwnArea(Player* player);
    void noteAdvantage(std::int32_t code);  // codes 4..7
    void restoreAdvantageFoul();
    bool endAdvantage(std::int32_t outKind);  // 0 none
    void blowForFoul();
    bool isHeldBackCardFoul();
    void noteCardDue(Player* player);
    void giveCard(std::int32_t level, Player* player);
    void removeIfSentOff(Player* player);
    // ---- foul judgement. The name decideFoul in use elsewhere is judge, checkBallPlay
    // is decidePlayOn, headerDuelTest is judgeContact.
    bool isIncidentalContact(Player* fouled, Player* offender);
    bool isTackleFoul(Player* offender, Player* fouled, std::int32_t mode);  // 1 standing challenge, 0 trip
    std::int32_t ballArrivalFrames(Player* player);
    bool advantageTest();
    bool lastTouchAdvantageTest();
    bool ballStaysInPlay();
    bool ballNotDeepInOwnHalf(std::int32_t side);
    bool playOnTest();
    // (decision, severity word with the frontal flag)
    std::int32_t judgeContact(Player* offender, Player* victim, bool withImpact, std::uint32_t* severity);
    bool checkHandball(Player* player);  // true when a hand foul was recorded
    bool judge();                        // true when the whistle was blown this frame
    std::int32_t decidePlayOn();         // code 0..7
    bool applyDecision(std::int32_t code);
    // ---- offside. Also called isRuleBit is isOffsideCategory;
    // checkFlaggedPlayer(player, delay) is startOffsideCountdown;
    // flaggedPlayerMask reads the offside mask; clearJudgement is
    // clearOffsideWatch (the mask and the delay, the two judgement words).
    bool isOffsideCategory(Player* p, std::int32_t kick, std::int32_t category);
    void markOffsidePositions(Player* kicker);
    bool noteOffsideTouch(Player* player);
    bool startOffsideCountdown(Player* player, std::int32_t delay);
    bool watchOffside();
    bool stepOffside();
    void clearOffsideWatch();
    std::uint32_t flaggedPlayerMask() const;  // 22 bits, one per player number

    std::uint8_t officialsState[4] = {};  // [0] the created state (2 once the four exist)
    Referee* referee = nullptr;
    Linesman* linesmen[2] = {nullptr, nullptr};
    FourthReferee* fourthOfficial = nullptr;
    std::uint8_t tableBytes[4] = {0, 10, 20, 30};  // not read by the referee code
    std::uint8_t bodyVariant = 0;
    // [0] the referee's (the fourth official shows it too), [1] and [2] the
    // linesmen's; no official shows [3].
    OfficialData officialData[4];
    std::uint8_t strictness = 0;
    std::uint8_t level = 0;
    std::uint8_t mode = 0;
    std::uint8_t resultByte = 0;
    // The two judgement flag bytes, cleared by the referee's resets; while
    // either is set a block's shoulder contact turns into a stumble.
    std::uint8_t judgementFlags[2] = {};
    // The state of the incident scenes (the cut-scenes' referee incident
    // controller; 1 once an incident is withdrawn before its scene, 3 and 4
    // the states in which the players' reactions are keyed).
    std::uint8_t incidentState = 0;
    // The referee's hold on the incident scenes: while set, the scenes ask
    // no side of the restart and show no query of the focus player. No part
    // of the match sets it, so it keeps its start value 0 for the whole
    // match, like the incident state beside it, which only the scenes write.
    std::uint8_t incidentHold = 0;
    // How long the foul replay runs (with its shortest length and one more
    // second, see gameReplayRefereeFacts): the referee's wait byte and his
    // counter, whose sum a replay of the last foul may reach back. Nothing
    // of the referee's own steps sets them yet, so they hold 0 from the
    // match's start and every foul replay runs for its shortest length.
    std::uint8_t replayWait = 0;
    std::uint16_t replayCounter = 0;
    // The stop counter: while it is above 0 no goalkeeper counts the play
    // as a restart phase. Nothing in the officials' work raises it yet, so
    // it stays 0 and the keeper's test goes on as without it.
    std::int32_t refStopCounter = 0;
    std::uint32_t counters[4][15] = {};
    RefereeRecord<3, 12> offsideErrorRecord;  // 374
    RefereeRecord<28, 76> foulRecord;         // 404
    RefereeRecord<44, 84> advantageRecord;    // 405
    RefereeRecord<108, 160> offsideRecord;    // 403
    RefereeRecord<6, 12> gameTimeUpRecord;    // 406
};

// The officials' base: an actor with a field-object face, a spare word, the
// body (a Player of side 2) and its index: 0 for the referee and the fourth
// official (who shows the referee's data), 1 and 2 for the linesmen.
class Official : public sysActor, public gameFieldObject {
public:
    Official(Player* body, std::uint8_t index);
    ~Official() override;
    bool handleMessage(sysActorMessage* message) override;
    // Takes the body's records out of the retry recorders, then asks the body.
    bool canEnd() override;
    // The body's position.
    void getPoint(int part, float out[4]) const override;
    // The retry slots of the body's records (289, 297 and 301 + index).
    void registerRecords();
    void unregisterRecords();
    virtual void setUpBody();            // 8
    virtual void start();                // 9
    virtual bool init() { return true; } // 10
    virtual bool askStart() { return true; }  // 11
    virtual void placeForKickOff();      // 12
    virtual void signal(std::int32_t kind);  // 13
    virtual bool isFree();               // 14
    virtual std::int32_t getFlagHand() { return 0; }  // 15
    virtual std::int32_t postDistance() { return 0; }  // 16

    std::uint32_t spare = 0;
    Player* body = nullptr;
    std::uint8_t officialIndex = 0;
};

class Referee : public Official {
public:
    explicit Referee(Player* body) : Official(body, 0) {}
};

class Linesman : public Official {
public:
    Linesman(Player* body, std::uint8_t index) : Official(body, index), side(static_cast<std::uint8_t>(index - 1)) {}
    bool handleMessage(sysActorMessage* message) override;
    void placeForKickOff() override;
    void signal(std::int32_t code) override;
    bool isFree() override;
    std::int32_t getFlagHand() override { return flagHand; }
    std::int32_t postDistance() override { return kLineDistance; }
    static constexpr std::int32_t kLineDistance = 9241;  // from the halfway line's middle to his touch line
    // The linesman's point for this step (linesmanTarget), x and z.
    void target(float* x, float* z) const;
    // One match step: target, look and the body's sub-state machine.
    void step();
    std::uint8_t flagPending = 0;
    std::uint8_t side = 0;
    std::uint8_t signalKind = 0;
    std::uint8_t flagPose = 0;
    std::uint8_t flagHand = 0;
};

class FourthReferee : public Official {
public:
    explicit FourthReferee(Player* body) : Official(body, 0) {}
    std::int32_t postDistance() override { return kStandDistance; }
    static constexpr std::int32_t kStandDistance = 9625;
    virtual void fourthStep() {}  // the last slot, the fourth official's own
};

// Builds an official's body: a player of side 2 with the official's kind.
using gameOfficialBodyFactory = Player* (*)(std::uint8_t kind);

// Creates the referee, both linesmen and the fourth official under the
// manager (once; a second call answers true at once). Plain player bodies
// without a factory.
bool gameRefereesCreate(Manager* manager, gameOfficialBodyFactory factory);

// ---- what the referee's foul, offside and out-of-play work asks of the
// teams, the replay side, the restart actions and the player AI
// Both sides' team managers refresh after a card.
void gameRefreshBothTeams(Manager* manager);
// The replay manager's pending player notices: an actor id added, or all
// flushed; its last-kick byte; the shared replay data's current frame word
// (the live ring's next slot as a ring position word, 0 without one).
void gameReplayNoticeAdd(Manager* manager, std::uint8_t actorId);
void gameReplayNoticeFlush(Manager* manager);
void gameReplaySetLastKick(Manager* manager, std::uint8_t code);
std::uint32_t gameReplayCurrentFrame();
// Whether the restart action of the current free kick has been taken.
bool gameRestartTakenFlag();
// The competition's home-bias flag (false outside competitions).
bool gameHomeBiasFlag();
// The extra-time mode of the match result rules (2 golden goal).
std::uint8_t gameExtraTimeMode();
// The player AI: the scorer of the goal just scored (player number 1..22;
// his assist is gameAiAssistProvider); the AI event list entry i of 20
// (false when empty; its player number and flag byte otherwise). One
// behaviour for all 22 players is plAiSetAllBehaviours (gameAiBehaviour.h).
std::uint8_t plAiGoalScorer();
bool gameAiEventListEntry(int i, std::uint8_t* number, std::uint8_t* flags);
// The team AI's notes of a goal and of a shot that went wide.
void gameAiGoalNote(std::uint8_t scorer, std::uint8_t assist);
void gameAiShotWideNote(std::uint8_t number);
// ---- The officials on the pitch: the linesmen's signals at a stoppage
// (reason 3 out of play with its out kind, 4 foul, 5 offside; x and z the
// ball's or the foul's spot, or the offside line's x).
void gameLinesmenSignalStoppage(std::int32_t reason, std::int32_t outKind, float x, float z);

// ---- The referee's movement (action 224) and signals.
// The edge of the referee's diagonal band at x: kind 1 its upper edge,
// kind 2 its lower edge, other kinds its middle.
float gameRefereeBand(float x, std::int32_t kind);
// Sets the body's target point (and, at a restart, its targetDirection);
// in open play the target stays on three of four steps unless forced.
void gameRefereeTarget(Player* body, bool forced);
void gameRefereeMoveAction(Player* body);
void gameRefereePlaceForRestart();
void gameRefereeCountSignalKicks(Player* body);
void gameRefereeStartSignal(Player* body);
// True when the advantage signal started.
bool gameRefereeAdvantageSignal(Player* body);
// The free-kick signal flag (data byte 37 of the set-piece record).
std::uint8_t gameFreeKickSignalFlag();
void gameSetFreeKickSignalFlag(std::uint8_t on);

}  // namespace game

// ---- What the officials read of the neighbouring services.
// The restart spot of the current restart.
void gameGetRestartPosition(float* x, float* z);
// The player number (1..22) of a side's offside-line player, 0 none.
std::uint8_t gameAiLinePlayer(std::int32_t side);
// The match's presentation flags (0x200, 0x400, 0x800 while the dead-ball
// presentation runs).
std::uint32_t gameMatchPresentationFlags();
// 1 when the current free kick is indirect.
std::uint8_t gameIndirectFreeKick();
// The match's referee-visible byte (1 without a match) and its two display
// flag words.
std::uint8_t gameRefereeVisible();
std::uint32_t gameDisplayFlagWord(std::int32_t i);
