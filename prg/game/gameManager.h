#pragma once
// The match manager: the one actor that runs a match. It owns the teams,
// ball, goals, officials, cursors, event queue and the match-wide records,
// and advances the match every frame through its run states, top states and
// phases. The object built is always the cut-scene manager (demoManager),
// which overrides the hooks that the base answers with "nothing to do".
//
// Virtual operations keep the order of the match's slot table; the position
// is in a comment at each (the cut-scene code names some by position).
// Actor slots: 0 update, 1 draw, 2 canEnd, 3 deliverMessage (the actor
// base's onMessage(code, param)), 4 destroy (the destructor), 5 kill,
// 6 actorTest (query), 7 onMessage (handleMessage here).
#include <cstdint>
#include <memory>

#include "prg/game/gameMatchState.h"
#include "prg/game/gameTypes.h"
#include "prg/system/task/sysActor.h"

class gameMatchTicker;
class gameStatsCollector;
class gameReplayManager;
class gameCameraManager;
struct gameEventNotify;

// A match message with an answer byte preset to 1 (start query, owner query
// and the like); the receiver clears it to say no.
struct gameMsgAnswer : sysActorMessage {
    std::uint8_t answer = 1;
};

// The pause request state of a side (0x3000033): the owner may clear the
// countdown to refuse the request.
struct gamePauseStateMsg : sysActorMessage {
    std::uint8_t side = 0;
    std::uint8_t on = 0;
    std::int32_t countdown = 30;
};

// Opening the pause screen (0x3000022): the pad byte of the asking cursor
// and its side; the owner answers a byte (0 unless it answers).
struct gameOpenPauseMsg : sysActorMessage {
    std::uint8_t pad = 0;
    std::uint8_t side = 0;
    std::uint8_t answer = 0;
};

// The pause summary request (0x300001F): two bytes and a word, handed to
// the record store's pause with the summary.
struct gamePauseSummaryMsg : sysActorMessage {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint32_t c = 0;
};

// A marker of the match information: side, index (255 none), a byte and a
// position.
struct gameMatchMarker {
    std::uint8_t side = 0;
    std::uint8_t index = 255;
    std::uint8_t flag = 0;
    float pos[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

// The team data (0x3000013): two values (at a period end the period index
// and the kick-off side) and one statistics byte per squad player, side 0's
// 32 first.
struct gameTeamDataMsg : sysActorMessage {
    std::int32_t values[2] = {0, 0};
    std::uint8_t players[2][32] = {};
};

// The match information the manager publishes to its owner after every
// frame (0x300002F).
struct gameMatchInfo : sysActorMessage {
    std::uint32_t words[4] = {};
    float ball[3] = {};
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
    std::uint8_t clockStopped = 0;
    gameMatchMarker markers[6];
    gameMatchMarker extraMarkers[2];
    std::uint8_t block64[64] = {};
    std::uint16_t tailValue = 0;
    std::uint8_t tailBytes[2] = {};
    std::uint8_t tables[2][11] = {};
    struct Cursor {
        std::uint8_t side = 0, position = 0, kit = 0;
        float head[3] = {};
    } cursors[8];
    std::uint8_t teamInfo[2][204] = {};
};
void gameEventMarkerInit(gameMatchMarker* marker);
// The start values: code 0x300002F, words 0, every marker reset, the block,
// the tail and both tables cleared.
void gameEventMessageInit(gameMatchInfo* info);
void gameEventMessageSetTail(gameMatchInfo* info, std::uint16_t a, std::uint8_t b, std::uint8_t c);

// The per-controller set-up block of the manager.
struct gamePadSetup {
    std::uint8_t flag = 1;
    std::uint8_t value = 0;
    std::uint8_t bytes[13] = {};
    std::uint8_t record[36] = {};  // the database's pad option record
};

// The actor table: a header (a word, the result point, a word) and 23
// entries {actor, two words}; entry 0 the referee, 1..22 the players by slot.
// Also called gamePlayerTable; the result point is also
// game::Manager::workPoint and gameTargetPoint there.
struct gameActorTable {
    std::uint32_t word0 = 0;
    float ballResultPoint[3] = {0.0f, 0.0f, 0.0f};  // where the last ball prediction ended
    std::uint32_t word1 = 0;
    struct Entry {
        game::Player* actor = nullptr;
        std::uint32_t words[2] = {0, 0};
    } entries[kGameSlots];
    void clear() { *this = gameActorTable{}; }
};

// The actor table's own snapshot record (slot 402): the header word and the
// result point, 16 bytes, packed as four big-endian cells.
class gameActorTableRecord : public snapshotBase {
public:
    explicit gameActorTableRecord(gameActorTable* table) : table_(table) {}
    std::uint32_t size() const override { return 16; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

protected:
    void takeImage(const std::uint8_t* image) override;

private:
    gameActorTable* table_;
};

// The match-event slot record: two slots {byte, byte, word}.
struct gameEventSlots {
    struct Slot {
        std::uint8_t a = 0, b = 0;  // request kind (0 free, 1..4), situation byte
        std::uint32_t word = 0;     // stamp
    } slots[2];
    // Highlight requests (prg/game/camera/gameCameraEventSlots.cpp).
    void init();
    // 0 or 1, or 2 when both are used.
    std::int32_t firstFree() const;
    void store(std::uint8_t kind, std::int32_t slot);
};

// The match ticker: runs the manager's run operation once per tick.
class gameMatchTicker {
public:
    void reset(std::uint32_t nowMs);
    std::uint32_t startMs = 0;
    std::uint32_t rate = 60;
    bool running = false;
    // Whether the pads may be read this frame (the input gate) and whether
    // the after-frame step is skipped.
    bool inputGate() const { return true; }
    bool skipAfterFrame() const { return false; }
};

namespace game {

// Queries asked of the manager without naming a slot, and the
// slot that answers each: the state query is isPlayMode (13); the freeze
// test isExtraStopFlag (the clock record's pause flag: players stop thinking
// only while the match is paused; the stop flag of slot 12 is set exactly
// while play may go on, so it cannot be the freeze); the phase-5 test mayJudge (113); the hold test
// mayProceed (88); the contact veto areFoulsOn (72); the stamina hook
// isSpecialMatch (53: no stamina is spent in a special match); the
// run-into-net hook goalLineOutOverride (63). changesAllowed, linesActive
// and stopDemonstration have no slot: they are non-virtual members added by
// the issues that build their callers.
class Manager : public sysActor {
public:
    // The current manager (null between matches). At most one exists.
    // Inline: the match asks for it thousands of times a frame.
    static Manager* current() { return current_; }

    Manager();
    ~Manager() override;  // slot 4 destroy

    // ---------------------------------------------------------- slots 0-7
    void update() override {}  // 0: the match runs through run
    void draw() override {}    // 1
    bool canEnd() override;    // 2: teardown
    // 3 deliverMessage: the actor base's onMessage(code, param).
    // 5 kill: the actor base's.
    bool query() override { return true; }                 // 6 actorTest
    bool handleMessage(sysActorMessage* message) override;  // 7 onMessage (match messages)

    // ---------------------------------------------------------- slots 8-12
    virtual void broadcastStop();  // 8
    virtual bool release() { return true; }  // 9
    virtual bool init();           // 10 (cut-scene)
    virtual bool askStart();       // 11
    virtual bool isStopFlagSet();  // 12

    // ---------------------------------------------------------- slots 13-48 (hooks)
    virtual bool isPlayMode();  // 13 (cut-scene)
    // 14-22: stoppage note hooks (cut-scene).
    virtual bool wantsNote4() { return false; }
    virtual bool wantsNote8() { return false; }
    virtual bool wantsNote9() { return false; }
    virtual bool wantsNote10() { return false; }
    virtual bool wantsNote5() { return false; }
    virtual bool wantsNote6() { return false; }
    virtual bool wantsNote2() { return false; }
    virtual Player* pickNote3Player() { return nullptr; }
    virtual bool wantsNote45() { return false; }
    virtual bool sceneWantsPlayer(Player*) { return false; }      // 23
    virtual bool sceneAlsoWantsPlayer(Player*) { return false; }  // 24
    virtual bool sceneHoldsAction(Player*) { return false; }      // 25
    virtual bool skipPresentation(int /*stage*/) { return false; }  // 26
    // 27-42: scene-kind tests (cut-scene: true while phase 5 plays that kind).
    virtual bool isScene0() { return false; }
    virtual bool isScene0Flagged() { return false; }
    virtual bool isScene1() { return false; }
    virtual bool isScene14() { return false; }
    virtual bool isScene15() { return false; }
    virtual bool isScene9() { return false; }
    virtual bool isScene10() { return false; }
    virtual bool isScene11() { return false; }
    virtual bool isScene12() { return false; }
    virtual bool isScene4() { return false; }
    virtual bool isScene7() { return false; }
    virtual bool isScene17() { return false; }
    virtual bool isScene3() { return false; }
    virtual bool isScene2() { return false; }
    virtual bool isScene5() { return false; }
    virtual bool isScene6() { return false; }
    virtual bool sceneCameraFlag1() { return true; }  // 43
    virtual bool sceneCameraFlag2() { return true; }  // 44
    virtual bool scenePlayerAction(Player*, std::int32_t, std::int32_t) { return false; }  // 45
    // 46: called for the first team-mate found offside at a kick. The
    // cut-scene manager keeps the base's empty answer: its scenes need no
    // offside note.
    virtual void onOffsidePosition(Player*) {}
    virtual bool wantsRestartCutScene() { return false; }  // 47
    virtual void onFoulWait() {}                           // 48

    // ---------------------------------------------------------- slots 49-72
    virtual TeamManager* makeTeam(int side);  // 49 (cut-scene)
    // 50 (cut-scene): the actor table and model slots, then 0x3000030 to the
    // owner. Also called refreshLineUp.
    virtual void buildActorTable();
    virtual void resetClockRate();       // 51
    virtual bool canStep();              // 52
    virtual bool isSpecialMatch() { return false; }  // 53
    // 54: the control mode (also called matchModeValue).
    virtual std::int32_t controlMode() { return 0; }
    // 55: also called isMode, and the restart query asked with 5.
    virtual bool isControlMode(std::int32_t mode) { return controlMode() == mode; }
    // The team shape's line fallbacks ask it: true in the match.
    bool linesActive() const { return true; }
    virtual bool makeEventQueue();       // 56
    virtual std::uint8_t padPause();     // 57
    virtual bool isExtraStopFlag();      // 58
    virtual void resetReplayWork(bool arm);        // 59
    // 60: the menus' set-up into the status, cursors, officials and coaches
    // (nothing for a null record).
    virtual void applyMatchSetup(const gameMatchSetup* record);
    // 61: both sides' sheets (sheets[0], sheets[1]); the current selection
    // pair becomes the previous one.
    virtual void fillTeamSheets(gameTeamSheet* sheets);
    virtual bool gameBallInGoal();                 // 62
    virtual std::int32_t goalLineOutOverride() { return 9; }   // 63: 9 no opinion
    virtual std::int32_t touchLineOutOverride() { return 9; }  // 64
    virtual std::int32_t onStoppage(std::uint8_t /*reason*/, std::uint8_t /*outKind*/) { return 0; }  // 65
    virtual void gameNotifyFreeKick();  // 66
    virtual void chooseTakers(std::uint8_t reason, std::uint8_t outKind);  // 67
    virtual void chooseRestartTaker();  // 68
    virtual void goalLineOutHook();     // 69
    virtual bool goalLineCheck();       // 70
    virtual bool isOffsideOn() { return true; }  // 71
    virtual bool areFoulsOn() { return true; }   // 72

    // ---------------------------------------------------------- slots 73-93
    // 73: also called gameRestartStateReady.
    virtual bool restartFlagsSet();
    virtual bool holdsStoppage() { return false; }  // 74
    virtual bool checkTimeUp();                     // 75: true when the end-of-period request was posted
    // 76: clock-running byte := 1, current selection pair and single byte :=
    // none. The restart actions call it resetTouchMarks.
    virtual void resumeClock();
    virtual void onDeadBall() {}                    // 77
    virtual bool onFreeKickSetUp() { return false; }  // 78
    // 79: the spot placement's area (x, y, z, w; y and w are not read).
    virtual bool spotAllowed(const float point[4]);
    virtual bool penaltyFromSpot();                 // 80
    virtual bool mayShowFreeKickAim() { return true; }  // 81
    // 82: the restart actions' chooseRestartPass is this query.
    // 0 a long kick, 1 or 2 a short pass (the restart takers' choice).
    virtual std::int32_t restartActionQuery();
    // 83: also called setPieceAllowed.
    virtual bool mayPlaceRestartTakers() { return true; }
    virtual bool mayNotifyFreeKick() { return true; }  // 84
    virtual void stepEventLog();                    // 85
    virtual bool hasMotionFlag(Player* player);     // 86
    virtual void stepAction45(Player* player);      // 87
    // 88: asked before the wait-dependent steps. The unnamed "hold test"
    // asked elsewhere is this query. True in a local match; in a linked
    // match the copies meet here (player/sync/gameSyncMeet.h).
    virtual bool mayProceed(std::int32_t, std::int32_t);
    virtual bool spareTest() { return true; }  // 89
    virtual void spareHook() {}                // 90
    virtual void enterPreMatch();              // 91
    virtual void updatePlayTime();             // 92
    virtual void onPlacementRecord() {}        // 93

    // ---------------------------------------------------------- slots 94-114
    virtual bool scenePlayerTurn(Player*) { return false; }      // 94
    virtual bool mayReportDownPlayer(Player*) { return false; }  // 95
    // 96: the restart code's class 0, 1 or 2 (also called mayPlacePlayer).
    virtual std::int32_t classifyForScene(Player* player);
    virtual std::uint16_t sceneCue() { return 0; }        // 97
    virtual std::uint16_t sceneCueAlt() { return 0; }     // 98
    virtual std::uint16_t sceneCueCamera() { return 0; }  // 99
    virtual std::uint8_t sceneNotify8() { return 0; }     // 100
    virtual std::uint8_t sceneNotify9() { return 0; }     // 101
    virtual std::uint8_t sceneNotify6() { return 0; }     // 102
    virtual bool spareTest2() { return true; }            // 103
    virtual bool askOwner();                              // 104
    virtual std::int32_t teamShortage(int side);          // 105
    virtual void gameRestartCountdownInit();              // 106
    // 107 (cut-scene): runs the ticker once. The cut-scene manager runs its
    // per-frame pause step first, then this.
    virtual void tick();
    virtual void run();                  // 108: the run-state machine
    virtual void onStarted();            // 109 (cut-scene)
    virtual bool makeReferees();         // 110 (cut-scene)
    virtual void makeRecordStore();      // 111
    virtual void makeCamera(std::int32_t argument);  // 112
    virtual bool mayJudge() { return true; }  // 113 (cut-scene: its phase step)
    virtual void spareHook2() {}              // 114
    // Match events 24 and 27 (an injured player back on his feet, his lying
    // time over): the cut-scene's injury scene takes them; a match without
    // one consumes them.
    virtual void injuryEvent(gameEventRequest* r);
    // The match event being shown, as the camera's event programs ask it:
    // its player's and the other player's slots, its flag word, card and
    // foul kinds, and its player list (up to `max` slots into `out`; the
    // answer is their count). A match without scenes shows none: slot 0 and
    // zeros; the cut-scene manager answers during its scenes.
    virtual std::uint8_t eventPlayer() { return 0; }
    virtual std::uint8_t eventOtherPlayer() { return 0; }
    virtual std::uint32_t eventFlags() { return 0; }
    virtual std::int32_t eventCardKind() { return 0; }
    virtual std::int32_t eventFoulKind() { return 0; }
    virtual std::int32_t eventPlayerList(std::uint8_t* /*out*/, std::int32_t /*max*/) { return 0; }

    // ---------------------------------------------------------- non-virtual
    // Entry index of the actor table (0 the referee, 1..22 the players); the
    // original read 23 and above as 1, so callers with outside numbers check
    // the range first (answers null for them here).
    Player* getPlayerRef(std::uint32_t index) const
    {
        return index < static_cast<std::uint32_t>(kGameSlots) ? actors.entries[index].actor : nullptr;
    }
    void requestReplay(std::int32_t type, std::int32_t parameter);
    bool ownerHandshake();
    void resetClock();
    void setClockRate(std::uint8_t fps);
    void publishMatchInfo();
    // Pause requests and the screens' records.
    void pauseRequest();
    std::uint8_t pauseOpen();
    void pauseReset();
    void pauseSummary(std::uint8_t a, std::uint8_t b, std::uint32_t c);
    void recordSummary(std::int32_t type, std::uint32_t argument);
    void eventNote(const gameEventNotify& note);
    void sendTeamData(std::int32_t a, std::int32_t b, sysActor* target);
    void refreshAfterMenu(bool reseat);
    // Ends a computer-against-computer demonstration: only in the
    // demonstration mode (demonstrationMode 4) the match stops running.
    void stopDemonstration();
    // The refresh message (0x300002E): the step messages again, the
    // animation players flushed, frame done and the match information.
    void refresh(sysActorMessage* message);
    void announceTeamChanges();
    // Delivers the queued event requests once (the drain of a state step).
    void drainEvents();
    // Event dispatch by type (code 0x3000010).
    void dispatchEvent(gameEventRequest* request);
    // The match set-up (init step 13).
    void matchSetUp();
    // The step parts of the frame.
    void frameStep();
    void matchStep();
    void topStateStep();
    void phaseStep();
    bool periodEndStep();
    void openPlayStep();
    void afterFrameStep();

    // The match-wide records, owned here and reset when the match is built.
    MatchState state;

    // ---------------------------------------------------------- record (saved-image order)
    std::uint32_t runState = 0;  // 0 idle/ended, 1 starting, 2 opening transition, 3 running
    std::uint8_t stateBytes[6] = {};  // topState, phase, subPhase, phaseWork[3]
    std::uint8_t& topState = stateBytes[0];
    std::uint8_t& phase = stateBytes[1];  // also called gameMatchPhase
    std::uint8_t& subPhase = stateBytes[2];
    std::uint8_t* phaseWork = &stateBytes[3];
    PhaseRecord stateRecord{stateBytes};  // the six bytes as a snapshot record (slot 6)
    std::uint32_t reservedWord0 = 0;
    MatchStatus* matchStatus = nullptr;
    MatchClock* matchClock = nullptr;
    void* statistics = nullptr;  // the database's statistics detail object
    gameEventQueue* eventQueue = nullptr;
    std::uint32_t reservedWords1[3] = {};
    MatchSettings* matchSettings = nullptr;
    CursorManager* cursors = nullptr;
    // Set when a person's pause button made a request, cleared once no pad
    // holds it: one press is one request. Escape is both the menu's back and
    // the pause button, so the press that closes the pause screen is still
    // held when play resumes and would open it again at once.
    bool pauseButtonLatched = false;
    // The replay manager (the record store whose playback stops the match
    // steps); both point to the same object.
    ReplayManager* recordStore = nullptr;
    ReplayManager* recordStoreView = nullptr;
    gameReplayManager* replay = nullptr;
    gameReplayManager* replayOwner = nullptr;
    // The live replay recorder (also the highlight store's recorder part).
    ReplayRecorder* recorder = nullptr;
    gamePadSetup padSetups[4];
    AiEventRecord* aiEvents = nullptr;
    RandomSnapshot* randomSwitch = nullptr;  // also called gameRandomSwitch
    TeamManager* teams[2] = {nullptr, nullptr};
    gameRetryLink* retryLink = nullptr;
    RefereeManager* referees = nullptr;
    gameAiTeam* teamWork[2] = {nullptr, nullptr};  // the team-AI work records
    Ball* ball = nullptr;
    gameActorTable actors;
    gameActorTableRecord actorsRecord{&actors};
    Player* modelSlots[kGameSlots] = {};
    // The squad players by player number 1..22 (side 0's eleven first).
    TeamPlayer* squadPlayers[22] = {};
    snapshotBase* setPieceRecord = nullptr;
    snapshotBase* restartRecord = nullptr;
    sysActor* statsCollector = nullptr;
    sysActor* situationWatcher = nullptr;  // gameSituationWatcher
    sysActor* statsActor = nullptr;
    sysActor* eventBookA = nullptr;
    sysActor* eventBookB = nullptr;
    sysActor* drawChildA = nullptr;
    sysActor* drawChildB = nullptr;
    gameMatchTicker* ticker = nullptr;
    snapshotBase* managerRecord = nullptr;
    Goal* goals[2] = {nullptr, nullptr};
    std::uint32_t reservedWord2 = 0;
    std::uint32_t playTimeMs = 0;
    std::uint32_t startTimeMs = 0;
    std::uint8_t network = 0;   // also called networkFlag, networkMatch
    // While set, the team management runs at every stoppage.
    std::uint8_t changesAllowed = 1;
    // The demonstration byte of the manager's mode record: the title's
    // demonstration host writes 4 into it; 0 in every other match.
    std::uint8_t demonstrationMode = 0;
    std::uint8_t netJudge = 1;
    std::uint8_t localPeer = 1;  // copied into requests as origin
    std::uint8_t spareFlag = 1;
    gameEventSlots eventSlots;
    std::uint32_t reservedWords3[2] = {};
    std::uint8_t judgePending = 0;
    std::uint8_t restartPending = 0;
    // The owner hand-shake byte (ownerHandshake) and the camera manager.
    std::uint8_t handshakeByte = 0;
    gameCameraManager* camera = nullptr;
    // The two team-AI work records and the ticker are owned here.
    std::unique_ptr<gameMatchTicker> ownTicker;
    std::unique_ptr<gameRetryLink> ownRetryLink;

private:
    void clearOwned();
    // Set while a manager exists (its constructor and destructor).
    static inline Manager* current_ = nullptr;
};

// A match is created by demoManager::createMatchObject (prg/demo): every
// match object is a cut-scene manager.

}  // namespace game
