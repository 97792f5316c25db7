#pragma once
// Stoppages and restarts: the restart state record the match flow shares
// with the taker actions, the throw-in record's packed form, the dead-ball
// and restart values of the match, and the operations of the stoppage
// decision, the dead-ball sequence, the restart sequence, the restart set-up,
// the placement of the players for a restart and the kick-off.
#include <array>
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

#include "prg/game/gameEvent.h"
#include "prg/draw/st/stCommandRecords.h"

// Draw request 0x2020006 to the stadium's router: a goal net's command
// (none here) and the goal, 0 or 1 (the stadium's record).
using gameNetDrawRequest = stGoalnetRequest;

// Message 0x3000034 to the owner: 1, the taker plays for side 1, the
// taker's side xor 1, 0 and the last flag.
struct gameRestartSideMsg : sysActorMessage {
    std::uint8_t bytes[5] = {};
};

// The placement record (event 12, 596 bytes): the current cursor, the slot
// each of the eight cursors holds, and per actor (the referee first, then
// slots 1..22) position, move target, motion id, action and sub-state.
struct gameEventPlacementRequest : gameEventRequest {
    std::uint8_t currentCursor = 0xFF;  // 32
    std::uint8_t cursorSlots[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // 33..40
    struct Entry {                      // 44 + 24 x actor
        float x = 0.0f, z = 0.0f;
        float targetX = 0.0f, targetZ = 0.0f;
        std::int32_t motion = 0;
        std::uint8_t action = 0;
        std::uint16_t subState = 0;
    } entries[23];
    std::unique_ptr<gameEventRequest> clone() const override
    {
        return std::make_unique<gameEventPlacementRequest>(*this);
    }
    std::uint32_t wireSize() const override { return 596; }
};

namespace game {

// The restart state record (24 bytes, retry slot 380, packed 64): every
// field in its own big-endian cell in field order, except `reserved21`,
// which is neither packed nor unpacked.
class RestartState : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 24;
    static constexpr std::uint32_t kPackedSize = 64;
    static constexpr std::uint32_t kRetrySlot = 380;

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    std::uint8_t head[4] = {};            // 0..3; head[2] is restartCount
    std::uint8_t& restartCount() { return head[2]; }
    std::uint8_t restartCount() const { return head[2]; }
    std::uint32_t waitTimer = 0;          // 4
    std::uint8_t waitDone = 0;            // 8
    std::uint8_t whistleMsgState = 0;     // 9
    // 10: set when a change of players leaves someone parked off the pitch
    // during a stoppage; the next frame of the dead-ball walk stands the
    // parked players, sends everybody to his place again and clears it.
    std::uint8_t standPending = 0;
    std::uint8_t spare11 = 0;             // 11
    std::uint32_t restartTimer = 0;       // 12
    std::uint8_t kickAllowed = 0;         // 16: also gameRestartTakerMayAct
    std::uint8_t takerIdAtSetUp = 0;      // 17
    std::uint8_t kickTaken = 0;           // 18
    std::uint8_t setUpDone = 0;           // 19
    std::uint8_t notificationSent = 0;    // 20
    std::uint8_t reserved21 = 0;          // 21: never set
    std::uint16_t freeKickTimer = 0;      // 22

    // Every field to 0 (the retry registration stays).
    void clearFields();

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The throw-in record (18 data bytes, packed 48): data byte 0 in cell 0,
// the 16-bit value of bytes 2-3 in cell 1, bytes 4..13 in cells 2..11.
// Bytes 1 and 14..17 are neither packed nor unpacked.
class ThrowInRecord : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 18;
    static constexpr std::uint32_t kPackedSize = 48;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    std::array<std::uint8_t, kSize> data{};

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The stoppage clock (gameStoppageClock): the byte the stoppage request
// carries and whether the match clock was stopped in this stoppage. Data 2
// bytes, packed 8.
class StoppageClock : public snapshotBase {
public:
    std::uint32_t size() const override { return 2; }
    void save(std::uint8_t* dst) const override
    {
        dst[0] = byte0;
        dst[1] = clockStopped;
    }
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return 8; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    std::uint8_t byte0 = 0;
    std::uint8_t clockStopped = 0;

protected:
    void takeImage(const std::uint8_t* image) override
    {
        byte0 = image[0];
        clockStopped = image[1];
    }
};

// The dead-ball and restart values of one match (reset with it).
struct RestartFlow {
    RestartState state;
    ThrowInRecord throwIn;
    StoppageClock stoppageClock;
    // ---- stoppage decision
    std::uint8_t indirectFreeKick = 0;             // gameIndirectFreeKick
    std::uint8_t preferredTakers[6] = {0xFF, 0xFF, 0, 0, 0, 0};  // gamePreferredTakers
    std::uint8_t preferredNumber = 255;            // the preferred number byte
    std::uint8_t cardState = 0;
    // The referee's foul class byte (0..4) as the stoppage carries it; the
    // foul judgement writes it.
    std::uint8_t foulClass = 0;
    std::uint8_t answersPresent = 0;               // an end-of-period answer came
    // ---- dead-ball sequence
    std::int32_t presentationCountdown = 0;
    std::uint8_t restartDone = 0;
    std::uint8_t takerChanged = 0;
    std::uint8_t pauseMenuOpen = 0;
    std::uint8_t substitutionRequest = 0;
    std::uint8_t replayRequest = 0;                // the restart record's replay request flag
    std::uint32_t replayCount = 0;
    // ---- restart sequence
    std::uint8_t sideFlags[2] = {0, 0};            // gameRestartSideFlags
    std::uint8_t sideFlagsMirror[2] = {0, 0};
    std::uint8_t aiPlacement = 0;                  // gameRestartAiPlacement
    std::uint16_t takerFacing = 0;                 // gameRestartTakerFacing
    std::uint8_t takerIdCopy = 0xFF;               // gameRestartTakerIdCopy
    std::uint8_t ceremonyDone = 0;                 // gameRestartCeremonyDone
    std::uint8_t followUp = 0;                     // the restart's follow-up byte
    std::uint8_t placeNext = 0;                    // gameRestartPlaceNext
    std::uint8_t waitReferee = 0;                  // gameRestartWaitReferee
    std::uint32_t readyFrames = 0;                 // the restart's frame counter
    std::uint32_t readySeconds = 0;
    // ---- kick-off
    std::uint8_t lastHolder[2] = {0xFF, 0xFF};     // the last holder pair
    std::uint32_t waitFrames = 0;                  // gameRestartWaitFrames
    std::uint8_t kickOffCounter[2] = {0, 0};
    std::uint8_t lastContactId = 0xFF;
    // ---- restart framework
    std::uint8_t restartKickFlag = 0;
    std::uint8_t defendingSide[2] = {0, 1};        // gameDefendingSide
    std::uint8_t ballPlayers[2][2] = {{255, 255}, {255, 255}};
    // ---- the taker choice: the previous takers, the first taker chosen for
    // the present restart and whether the present one differs from it, and
    // the match's pending player id (gamePendingPlayerId).
    std::uint8_t previousTakers[2] = {0xFF, 0xFF};
    std::uint8_t firstTaker = 0xFF;
    std::uint8_t firstTakerChanged = 0;
    std::uint8_t pendingId = 0xFF;
    // ---- the special mode of the cut-scene manager: its sub-state and its
    // designated player (slot 1..22, 0 none).
    std::uint8_t specialSubState = 0;
    std::uint8_t specialPlayer = 0;
    // The point where a held ball is kept (x 32767: none) and the two
    // presentation bytes the pending whistle message clears.
    std::int32_t ballHoldPoint[2] = {32767, 0};
    std::uint8_t whistlePresentation[2] = {0, 0};
    // ---- the consequences of the notes: the foul-award bytes (award, side,
    // squad index, flag), the referee's reaction-pending byte, the players
    // sent off and the goal-line answer kept for the highlights.
    std::uint8_t foulAward[4] = {0, 255, 255, 0};
    std::uint8_t reactionPending = 0;
    std::uint8_t sentOffCount = 0;
    std::uint8_t goalLineAnswer = 0;
    // Set once the end-of-restart routine has posted the restart's end
    // (game event 6); cleared by each set-up.
    std::uint8_t standInPosted = 0;
    // ---- the corner: each side's post guard (slot, 0 none), chosen with the
    // corner's placement, and the far-post flag the taker's stick sets.
    std::uint8_t cornerPostGuard[2] = {0, 0};
    std::uint8_t cornerFarPost[2] = {0, 0};
    // ---- the penalty kick: the target class 0..5 (gamePenaltyTargetClass),
    // the flag of a kick that missed its placement (gamePenaltyKickFlag) and
    // the kick motion's contact frame (gameKickContactFrame of the penalty).
    std::uint8_t penaltyTargetClass = 0;
    std::uint8_t penaltyKickFlag = 0;
    std::int32_t penaltyContactFrame = 0;
    // ---- the free kick: whether the taker's aim is shown, the two display
    // flags (indirect, direct) and whether the wall's long-wait request
    // (event 23 after 15 seconds) has gone.
    std::uint8_t aimDisplay = 0;
    std::uint8_t freeKickDisplay[2] = {0, 0};
    std::uint8_t wallWaitPosted = 0;
    // The replay manager was armed for the free kick of this set-up.
    std::uint8_t replayArmed = 0;
    // The motion archive the restart asked for (a set index, 0 none) until
    // its slot holds it.
    std::uint32_t wantedArchive = 0;
    // ---- what the player AI's placement shares with the restart actions:
    // the current restart object (three listed player numbers, 255 none,
    // and its state flag), the free-kick object's no-wall byte, the
    // nominated free-kick player (255 none) and the repeat byte of a free
    // kick taken again. The wall's members themselves are the set-piece
    // record's wall slots (gameWallListAt), the one list that the AI's wall,
    // the free-kick set-up and the wall edits all use.
    struct RestartObject {
        std::uint8_t listed[3] = {255, 255, 255};
        std::uint8_t stateFlag = 0;
        std::uint8_t noWallFlag = 0;
        std::uint8_t freeKickNominee = 255;
        std::uint8_t repeatFlag = 0;
    } object;

    void reset();
};

}  // namespace game

// ---- restart framework
// The taker (entry 0) and partner (entry 1) ids, kept in the match status.
std::uint8_t gameRestartTaker(int i);
void gameSetRestartTaker(int i, std::uint8_t id);
// The slot of an id: 255 for the none id, 0 for the ball, else the player
// number of the player with that id (0 when none has it).
std::uint8_t gameRestartSlotOfId(std::uint8_t id);
void gameSetRestartType(std::uint8_t type);
void gameRestartStateReset();
void gameRestartStateClear();
void gameSetPlayersRestartMark(std::uint8_t value);
void gameClearPlayersHoldMark();
void gameResetAfterRestartEvent(game::Manager* m);
void gameOnRestartKickTaken(game::Manager* m);
void gamePostRestartEvent();
void gamePostRestartNotification();
bool gameRestartStateReady();

// The restart placement callback of a type (the player AI's placement).
void gameAiCallRestartPlacement(std::uint8_t type);
// Stands every player at his target for the restart (after the placement
// callback, and only once the restart state is ready).
void gameStandPlayersForRestart();
// Resets every player for a set-up, then stands them.
void gamePrepareRestartPlayers();
// Stands every player parked off the pitch (position x 32767).
void gameStandDeadBallPlayers();
// One frame of the dead-ball walk (match phase 3).
void gameDeadBallStep(game::Manager* m);
// After the placement: the players a cursor holds are let go again.
void gameReleasePlayersAfterRestart();
// The camera mode of the restart.
void gameSetRestartCamera(game::Manager* m);
// Message 0x3000034 with the taker's side; the pending whistle message.
void gameSendRestartSideMessage(game::Manager* m, std::uint8_t last);
void gameSendPendingWhistleMessage(game::Manager* m);
// Each side's two ball players nearest to a point.
void gamePickRestartBallPlayers(float x, float z);

// ---- stoppage decision and situation notes
std::uint8_t gameRestartTypeFor(std::uint8_t reason, std::uint8_t outKind, std::uint8_t foulClass, std::int32_t dir,
                                std::int32_t areaSide);
std::uint8_t gameRestartKindFor(std::uint8_t reason, std::uint8_t outKind, std::uint8_t foulClass, std::int32_t dir,
                                std::int32_t areaSide);
// The notification value of an end of period: 3 the match goes on, 8 over.
std::uint8_t gameEndOfPeriodValue(std::int32_t period, std::uint8_t winner, bool ruleA, bool ruleB, bool over);
void gameBuildStoppageRequest(gameEventStoppageRequest* r, std::uint8_t origin, std::uint8_t reason,
                              std::uint8_t periodResult, const game::EventRegister& events, std::uint8_t foulClass,
                              std::uint8_t cardState);
void gameBuildTakersRequest(gameEventWordsRequest* r, std::uint8_t origin, const std::uint8_t* preferred6,
                            std::uint8_t taker, std::uint8_t second, std::uint8_t preferredNumber);
void gameBuildTeamEventRequest(gameEventPlacementRequest* r, std::uint8_t origin);
void gameNoteEndOfPeriod(game::Manager* m);
void gameNoteGoal(game::Manager* m);
void gameNoteShootout(game::Manager* m);
// The referee's foul of a foul stoppage (codes 11..15, 19 and 47) and a
// foul held back by advantage and booked after all (16..18).
void gameNoteFoul(game::Manager* m);
void gameNoteAdvantageFoul(game::Manager* m);
// The card of the stoppage (codes 20..27; withF false: the carded player is
// never counted as the fouled one), the player to be replaced for an injury
// (28, 29), a treated player coming back (30), offside (7) and the referee's
// stoppage judgement (31, 43).
void gameNoteCard(game::Manager* m, std::uint8_t reason, bool withF);
void gameNoteInjury(game::Manager* m);
void gameNoteInjuryReturn(game::Manager* m);
void gameNoteOffside(game::Manager* m);
void gameNoteDiscipline(game::Manager* m);
// The match data of the first two carded or injured players noted, carried
// in the stoppage request, and put back from it (numbers 1..22 only).
void gameStoppageCarryPlayers(game::Manager* m, gameEventStoppageRequest* r);
void gameStoppageRestoreCarried(game::Manager* m, const gameEventStoppageRequest& r);
// What the entry into the dead-ball state draws from the notes.
void gameApplySituationConsequences(game::Manager* m);
// The notes read back: the first and second player of a code (swapped for
// the foul codes 11..18), the 48 flags, clearing and testing the flags of
// codes (null: all) whose players pass the filters (255: any), the distinct
// players of the flagged codes, the players of a foul stoppage (255
// otherwise) and the ball's position.
std::uint8_t gameSituationFirstPlayer(std::uint32_t code);
std::uint8_t gameSituationSecondPlayer(std::uint32_t code);
void gameSituationFlags(std::uint8_t flags[48]);
void gameSituationClear(const std::uint8_t* codes, std::uint32_t count, std::uint8_t flags[48],
                        std::uint8_t firstFilter, std::uint8_t secondFilter);
bool gameSituationAny(const std::uint8_t* codes, std::uint32_t count, const std::uint8_t flags[48],
                      std::uint8_t firstFilter, std::uint8_t secondFilter);
std::uint32_t gameSituationPlayers(std::uint8_t* out, const std::uint8_t flags[48]);
std::uint8_t gameFoulFirstPlayer();
std::uint8_t gameFoulSecondPlayer();
void gameBallPositionCopy(float out[3]);
// A player's injury marker (his down byte), or both sides' markers.
void gameClearInjuryMarker(game::Player* p);
void gameClearInjuryMarkers(int side);
// The fouled player's reaction to a foul of a kind: the referee records
// the foul against its offender (his foul points take the total worked out
// when the foul was judged, which the card levels of his later fouls start
// from).
void gameStartFoulReaction(game::Player* p, std::uint8_t kind);

// ---- record converters (packed bytes to one word per byte and back)
void gameRecord31ToWords(const std::uint8_t* bytes31, std::uint32_t* words31);
void gameWordsToRecord31(const std::uint32_t* words31, std::uint8_t* bytes31);
void gameRecord50ToWords(const std::uint8_t* bytes50, std::uint32_t* words54);
void gameWordsToRecord50(const std::uint32_t* words54, std::uint8_t* bytes50);

// ---- dead-ball sequence
void gameChooseTakers(game::Manager* m, std::uint8_t reason, std::uint8_t outKind);
void gameStopClockOnce(game::Manager* m);

// ---- restart sequence, set-up and placement
void gameSetupRestart(game::Manager* m);
// Sub-phases 19 (retake A) and 18 (retake B, which also cycles the
// set-piece mode): the whole sequence runs again for the same restart.
void gameRestartRetake(game::Manager* m, bool cycleMode);
// The set-piece record's mode byte (36): set (0 also sets byte 41), cycle
// 0 -> 1 -> 2 -> 0, and whether it is 1 or 2.
// The set-piece record's skip-ceremony byte: a free kick taken at once
// skips the referee's ceremony.
constexpr std::uint32_t kSetPieceSkipCeremony = 48;
// The set-piece record's taker mode (0 one taker, 1 and 2 a two-man free
// kick, 3 a quick free kick) and the byte that says the restart has been
// released and play goes on: the skip-ceremony byte, which the same events
// set (the record's layout is in gameSetPieceRecord.h).
constexpr std::uint32_t kSetPieceTakerMode = 36;
constexpr std::uint32_t kSetPieceKickReleased = kSetPieceSkipCeremony;
std::uint8_t gameSetPieceByte(std::uint32_t i);
void gameSetSetPieceByte(std::uint32_t i, std::uint8_t v);
// The free-kick wall: entry i (0..9) of the set-piece record's wall slots,
// a player number or 255 for empty; an index beyond the ten reads 255 and
// writes nothing.
std::uint8_t gameWallListAt(std::uint32_t i);
void gameSetWallListAt(std::uint32_t i, std::uint8_t number);
void gameSetPieceSetMode(std::uint8_t mode);
void gameSetPieceCycleMode();
bool gameSetPieceModeActive();
std::uint8_t gameRestartPlacePlayers(game::Manager* m);

// ---- kick-off
void gameKickOffSetup(game::Manager* m);
void gameKickOffPlaceAll(game::Manager* m);
// Orders eleven player numbers by descending role, roles 29 and 30 last,
// keeping the given order among equals.
void gameKickOffSortByRole(game::Manager* m, std::uint8_t numbers[11]);
void gameResumeAfterKickOff(game::Manager* m);

// ---- what the stoppage and restart work asks of the other subsystems
// The player AI's restart placement of a type (the dead-ball sequence) and
// the restart actions' placement callback of a type.
void gameAiRestartPlacement(std::uint8_t type);
void gameAiRestartPlacementCallback(std::uint8_t type);
// The team AI: told a code, its restart reset, its placement table refresh.
void gameTeamAiTell(std::int32_t code);
void gameTeamAiRestartReset();
void gameTeamAiPlacementRefresh();
// The player AI's restart reset, its two finishing steps and its set-up
// steps A, B and the marker pulse after a placement.
void plAiRestartReset();
void plAiRestartFinish();
void plAiRestartSetUpSteps();
// The highlight store: the stoppage presentation ends; play restarts (0)
// or a period result was reached (1); a highlight replay from a time; a
// goal-line out.
void gameHighlightStoppageEnd(game::Manager* m);
void gameHighlightRestart(game::Manager* m, std::int32_t flag);
void gameHighlightStart(game::Manager* m, float time);
void gameHighlightGoalLineOut(game::Manager* m, std::int32_t mode);
// The goal-line check of a ball out, kept by the highlight store: a type-2
// replay request offers a shot only after a ball out that it found near the
// goal.
void gameHighlightSetGoalLine(game::Manager* m, std::uint8_t answer);
// The highlight store's answer for a note: the candidate slot that keeps a
// player's incident (kind 1 a foul, 2 a player watch with its value), 255
// when it keeps none.
std::uint8_t gameHighlightQuery(game::Manager* m, std::int32_t kind, std::uint8_t playerId, std::int32_t value);
void gameStatisticsRestart(game::Manager* m);
void gameLinesmanStoppageSignal(game::Manager* m);
// The restart actions: their state prepared for a stoppage, the free-kick
// ceremony step, the set-up of a type other than the kick-off and the free
// kick, and the placement finish step of event 12.
void gameRestartActionPrepare();
void gameRestartCeremonyStep(game::Manager* m);
void gameRestartTypeSetUp(game::Manager* m, std::uint8_t type);
void gameRestartPlacementFinish(game::Manager* m);
// The takers' own steps when a placement is applied: the taker-position
// step (throw-in, goal kick, corner, free kick), the set-piece camera step
// (throw-in, corner, free kick, penalty) and the free-kick object step.
void gameRestartTakerPositionStep(game::Manager* m, std::uint8_t type);
void gameRestartSetPieceCameraStep(game::Manager* m, std::uint8_t type);
void gameRestartFreeKickObjectStep(game::Manager* m);
// Whether the restart presentation of the restart sequence is done.
bool gameRestartPresentationDone(game::Manager* m);
// A team applies its pending changes; true when it changed something.
bool gameTeamApplyPendingChanges(game::TeamManager* team, bool allowed);
// The records side's replay work of a restart: the live recording started
// again and, with arm, the replay manager armed unless it is. Clearing the
// shared replay data's count and cursor is left to the replay data's owner
// (the record kept here has neither).
void gameReplayRestartWork(game::Manager* m, bool arm);

// ---- the out-of-play bookkeeping in the match status: the scorer of the
// last goal (for other out kinds the taker's number), the team-mate
// credited with the assist (255 none) and the own-goal byte.
std::uint8_t gameGoalScorer();
std::uint8_t gameGoalAssist();
std::uint8_t gameOwnGoal();

// ---- what the dead-ball walk asks of the player object and the player AI
// The path check that bends a walking direction round obstacles.
std::uint16_t plCheckWalkPath(game::Player* p, std::uint16_t direction);
// The player AI's dead-ball place of a restart kind (into his team's
// restart aim point) and that aim point (false: none, the target stays).
void plAiPlaceForRestart(game::Player* p, std::uint8_t kind);
bool gameAiRestartAimPoint(std::uint8_t side, float* x, float* z);
void plSpecialModeLook(game::Player* p);
void plDeadBallObstacleStep(game::Player* p);
void plFaceOwnPost(game::Player* p);

// ---- the restart taker choice
// The taker of the restart for the side of `player` (recorded as taker 0);
// with none, `out` takes the id of squad index 0 of that side.
std::uint8_t gameChooseRestartTaker(std::uint8_t* out, game::Player* player);
// The actor id of the set-piece taker the team chose for the player's side.
std::uint8_t plSetPieceTakerOf(game::Player* player);
void gameRestartTakersSetFirst(std::uint8_t id);
void gameRestartTakersReset();
void gameRestartTakersClearCurrent();
void gameRestartTakersSnapshot();
bool gameRestartTakerChanged(int i);
void gameRestartTakerSet(int i, std::uint8_t id);
std::uint8_t gameRestartTakerChangedFlag();
// The database's set-piece taker of a class (0..5) for a side's line-up:
// a squad index, 255 none.
std::uint8_t datmanPickSetPieceTaker(const game::TeamManager* team, std::uint8_t klass);

// The player of a slot reset for his restart; what the reset answers is
// kept in his restart step word.
void gameRestartResetTaker(std::uint8_t slot);

// ---- the set-up's helpers of the set pieces
// The aim point on the goal line along the taker's aim direction.
void gameFreeKickAimPoint(game::Player* p);
std::int32_t gameRestartBallDistSqToGoal();
bool gameFreeKickNearGoal();
// The throw-in action's taker of the side whose first number is given (a
// player number, 23 or more: none).
std::uint8_t gameThrowInTakerFor(std::uint8_t firstNumber);
// The team AI's marker pulse and the player AI's restart-kind step.
void plAiMarkerPulse();
void plAiRestartKindStep(std::int32_t a, std::int32_t b);
// The throw-in's marking: the player AI's restart set-up steps A and B, the
// team AI's restart step, the marking set-up, the marking assignment of one
// player and whether a side's markers take its restart aim point.
void plAiRestartSetUpStepA();
void plAiRestartSetUpStepB();
void gameTeamAiRestartStep();
void plAiMarkingSetUp();
void plAiMarkingAssign(game::Player* p);
bool gameAiMarkerTakesAim(std::uint8_t side);

// ---- the free kick's set-up and the helpers its actions call back into
void gameSetupFreeKick(game::Manager* m);
// Places the second player of a two-man free kick beside the ball, or
// switches the set-piece mode off when the side has none.
void gameFreeKickSecondPlayer(game::Manager* m);
bool gameFreeKickMayShowAim();
// True once the referee's free-kick signal has ended, or once the taker or
// the second player is within the last 10 frames of his motion past its
// release, or the taker of restart step 2 is within (speed / 40 + 192) of
// the ball.
bool gameRestartTakersReady();
// The second player takes the free kick over from the taker.
void gameRestartSwapTakers();
// Actions 43..49 but 46, and 54: the restart takers' actions.
bool gameIsRestartTakingAction(std::uint8_t action);
// The reach of a player's stature byte (ability 40, 0..127) scaled into
// 0..40; and the position group of a role: 0 the keeper and the defenders
// (roles 0..9), 1 the midfield (10..28), 2 the forwards (29 and above). The
// penalty area's clearing widens its band by them.
std::int32_t gameStatureReach(const game::Player* p);
std::int32_t gamePositionGroup(std::uint8_t role);

// ---- what the free kick's set-up asks of the restart actions (their
// bodies come with the takers' actions): the free-kick preparation, the
// spot step, the wall step of the ready frames, a player's restart
// hand-over, the placement of all players round the taker, the penalty
// taker's step and a taker's restart step before the area is cleared.
void gameFreeKickPrepare();
void gameFreeKickSpotStep();
void gameWallStep(game::Manager* m);
void gameRestartHandOver(game::Player* p);
void gamePlaceAllForRestart(float x, float z);
void gamePenaltyTakerStep(game::Player* p);
void gamePlayerRestartTakerStep(game::Player* p);

// ---- the free kick's game events (21 the kick decided, 8 the quick free
// kick, 9 its pass) and their requests. Event 21 carries after the header
// the taker's stick word, the kick, the lofted-pass and aim directions, the
// ground-pass direction, the kick sub-kind and the power (48 bytes); event
// 8 the receiver flag, the taker's and the receiver's slots and the target
// point (44 bytes); event 9 the two slots and the direction (36 bytes).
struct gameEventWordsRequest;
void gameMakeFreeKickDecidedRequest(gameEventWordsRequest* r, std::uint8_t origin);
void gameFreeKickDecidedFill(gameEventWordsRequest* r, std::uint32_t stick, std::uint32_t kick,
                             std::uint16_t loftDir, std::uint16_t aim, std::uint16_t passDir, std::uint8_t kickKind,
                             std::uint8_t power);
void gameMakeQuickFreeKickRequest(gameEventWordsRequest* r, std::uint8_t origin, std::uint8_t hasReceiver,
                                  std::uint8_t takerSlot, std::uint8_t receiverSlot, float x, float z);
void gameMakeQuickPassRequest(gameEventWordsRequest* r, std::uint8_t origin, std::uint8_t takerSlot,
                              std::uint8_t receiverSlot, std::uint16_t direction);
// Where a point lies for a player while a free kick is taken: 3 in the
// strip 768 either side of the taker's run to the ball, 1 within 2560 of
// the ball (768 for a cursor player of the taker's side), 2 within 768 of
// the taker, else 0.
std::int32_t gameFreeKickSpotCheck(const game::Player* player, float x, float z);
