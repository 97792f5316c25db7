#pragma once
// The match object of every match: the match manager plus the cut-scene
// machinery. It builds every squad player and official as a cut-scene
// player, keeps the cast list of the 23 people on the pitch and, in the
// cut-scene phase, turns the incidents of the last passage of play into a
// queue of cut-scene kinds that it plays one after another.
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameSnapshot.h"
#include "prg/demo/demoCeremony.h"
#include "prg/demo/demoGroup.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoRestartScene.h"

// The cast list: entry 0 the referee's body, 1..22 the players in cast order.
struct demoCastList {
    game::Player* cast[kGameSlots] = {};
    std::uint32_t spare = 0;
};

// The demo manager's 72-byte retry state (kind word 3; record size 272).
class demoStateSnapshot : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 72;
    explicit demoStateSnapshot(demoManager* owner) : owner_(owner) {}
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t kindWord = 3;

protected:
    void takeImage(const std::uint8_t* img) override;

private:
    demoManager* owner_;
};

class demoManager : public game::Manager {
public:
    static constexpr std::uint8_t kNoKind = 19;
    // The pause step's messages to the scene actors: every frame, and once
    // when the whistle countdown runs out.
    static constexpr std::int32_t kPauseMessage = 0x0300002C;
    static constexpr std::int32_t kPauseEndMessage = 0x0300002D;
    static demoManager* instance();
    // The creator the match screens use (see gameCreateMatch).
    static game::Manager* createMatchObject(sysActor* scene);

    demoManager();
    ~demoManager() override;

    bool init() override;                              // 10
    game::TeamManager* makeTeam(int side) override;    // 49
    void buildActorTable() override;                   // 50
    bool makeReferees() override;                      // 110
    bool mayJudge() override;                          // 113: the cut-scene phase step
    void injuryEvent(gameEventRequest* r) override;    // events 24 and 27: the injury scene
    void tick() override;                              // 107: pause step, then the base
    // Overrides of the match hooks (the cut-scene answers).
    bool handleMessage(sysActorMessage* message) override;
    bool isPlayMode() override;
    void onStarted() override;
    std::int32_t classifyForScene(game::Player* player) override;  // 96
    // 45: the player's cast member goes into the walk-in's closing motion
    // (scene action 71): value is the motion it plays, queued the action it
    // goes back to afterwards.
    bool scenePlayerAction(game::Player* player, std::int32_t value, std::int32_t queued) override;
    bool wantsRestartCutScene() override;  // 47
    // 14-22: the stoppage wait's note hooks.
    bool wantsNote4() override;
    bool wantsNote8() override;
    bool wantsNote9() override;
    bool wantsNote10() override;
    bool wantsNote5() override;
    bool wantsNote6() override;
    bool wantsNote2() override;
    game::Player* pickNote3Player() override;
    bool wantsNote45() override;
    bool sceneWantsPlayer(game::Player* player) override;           // 23: readiness
    bool sceneAlsoWantsPlayer(game::Player* player) override;       // 24: the goal-side test
    bool sceneHoldsAction(game::Player* player) override;           // 25
    bool skipPresentation(int stage) override;                      // 26: the stoppage's kind filter
    // 27-42: this kind is playing (phase 5 and the current kind).
    bool isScene0() override;
    bool isScene0Flagged() override;
    bool isScene1() override;
    bool isScene14() override;
    bool isScene15() override;
    bool isScene9() override;
    bool isScene10() override;
    bool isScene11() override;
    bool isScene12() override;
    bool isScene4() override;
    bool isScene7() override;
    bool isScene17() override;
    bool isScene3() override;
    bool isScene2() override;
    bool isScene5() override;
    bool isScene6() override;
    // 94: the player's reaction window (a kind-19 animator just past key 1).
    bool scenePlayerTurn(game::Player* player) override;
    // 95: the player's motion stands at its key frame.
    bool mayReportDownPlayer(game::Player* player) override;
    bool isPlaying(std::uint8_t kind) const;
    // 97-102: the answers of the running scene objects (zero without one).
    std::uint16_t sceneCue() override;
    std::uint16_t sceneCueAlt() override;
    std::uint16_t sceneCueCamera() override;
    std::uint8_t sceneNotify8() override;
    std::uint8_t sceneNotify9() override;
    std::uint8_t sceneNotify6() override;
    // The cut-scene class's own slot 115.
    virtual bool sceneActionFlag(game::Player* player);
    // The match event of the running cut-scene (the base's answers outside
    // the cut-scene phase): its focus and second slots; while a referee
    // incident plays, its flag word, type, scene pattern and the players
    // its scene announced.
    std::uint8_t eventPlayer() override;
    std::uint8_t eventOtherPlayer() override;
    std::uint32_t eventFlags() override;
    std::int32_t eventCardKind() override;
    std::int32_t eventFoulKind() override;
    std::int32_t eventPlayerList(std::uint8_t* out, std::int32_t max) override;

    // Queue.
    void queuePush(std::uint8_t kind);
    void queueReset();
    // Sub-phase 0: builds the queue from the incident words and starts slot 0.
    void buildQueue(std::uint32_t w1, std::uint32_t w2);
    void lookUpSlots(std::uint8_t kind);
    // Replay look-up of a kind: 0 none, 1 or 2 the request form.
    std::int32_t replayLookUp(std::uint8_t kind, std::uint8_t* type, std::uint8_t* index) const;
    void fillCastList();
    // Sub-phase 1: one play step of the current kind, then the next kind
    // once it has finished.
    void playStep();
    // The child actor that plays kind 1, 9-12 or 14 (null for other kinds,
    // or while that child is missing).
    sysActor* childOf(std::uint8_t kind) const;

    // ---- the 72 bytes of the retry state
    std::uint8_t currentKind = kNoKind;
    std::uint8_t kindFinished = 0;
    std::uint8_t queuePosition = 0;
    std::uint8_t queue[19] = {};
    std::uint8_t focusSlot = 0;
    std::uint8_t secondSlot = 0;
    std::uint8_t savedActive[22] = {};
    std::uint8_t currentMark = 2;
    std::uint8_t marks[18] = {};
    std::uint8_t spare = 0;
    // Also the demo window's timer: the close-up's frames left.
    std::uint8_t whistleCountdown = 0;
    std::int32_t savedViewType = -1;
    // ---- the rest of the record
    demoCastList* castList = nullptr;
    snapshotBase* queueSnapshot = nullptr;
    demoGoalScene goalScene;  // the kind-0 runner (with the celebration pattern)
    // The celebration group the goal scene and its handlers share, the goal
    // scene's two shared counters and the camera mode it found.
    demoCelebrationGroupRecord celebrationGroup;
    std::uint32_t goalCounters[2] = {};
    std::int32_t goalCameraMode = 0;
    sysActor* kind1Player = nullptr;
    sysActor* kind9to12Sequencer = nullptr;
    demoRestartScene restartScene;  // the kinds 2-8 and 17 runner
    sysActor* kind15Player = nullptr;
    sysActor* kind18Player = nullptr;
    sysActor* substitutionTask = nullptr;
    demoStateSnapshot* retryState = nullptr;
    sysActor* demoWindow = nullptr;
    std::uint8_t noReset = 0;
    // Fields the scene players use beyond those above.
    std::uint8_t fadeKind = 0;
    std::uint8_t modeByte = 0;
    sysActor* companion = nullptr;
    sysActor* extras = nullptr;
    std::uint8_t cursorRefresh = 0;
    // The ceremony's prop timetable and the figure's prop bits.
    game::DemoCeremony ceremony;
    // The kick of the interlude's restart: the run-up kind (0 or 1) and the
    // frame its taker starts at, set by the interlude.
    std::uint8_t restartKickKind = 0;
    std::uint16_t restartKickFrame = 0;
    // The four demo group slots and the hug point table (retry snapshot
    // objects of their own).
    demoGroupSlot groups[kDemoGroupSlots];
    demoHugTable hugTable;
    // The running scene's path table: frames up to which actors hold their
    // path direction, and the entry in use. No celebration set-up writes it
    // (their camera cases set nothing here), so every entry stays 0 and a
    // path hold ends at once: the actor turns by his motion's keys instead.
    std::uint16_t pathHoldFrame[5] = {};
    std::uint8_t pathIndex = 0;
    // Root samples of a motion at frames 0, 2, 4 ... (x, y, z) for the
    // prediction helpers.
    static constexpr std::uint32_t kRootSamples = 32;
    float rootTable[kRootSamples][3] = {};
    // The running cut-scene's flag word (bit 1: a character's motion has
    // ended the celebration early).
    std::uint32_t sceneFlags = 0;
    // One bit per player that the running cut-scene singles out.
    std::uint32_t playerMask = 0;
};

// The animator is a keyed one (kind 24) with a second key, and the motion
// stands just past twice that key's frame value (within four steps).
bool demoJustPastKeyFrame(game::Player* player);
// The ball-watch test of the restart class: a player in a goal or time-up
// scene, or one who watches the ball come his way.
bool demoBallWatch(demoManager* m, game::Player* player);
