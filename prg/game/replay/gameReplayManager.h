#pragma once
// The replay manager: plays the last seconds of the match again from the
// replay store's frame records. While it plays, the match stands still
// (its steps are skipped) and the position accessors of the ball and the
// players answer the replayed positions.
//
// Channels: 0 the ball, 1..11 the home players in squad order, 12..22 the
// away players, 23 the referee, 24 and 25 the linesmen. A replay may make
// characters of its own from the store's match snapshot (ownCharacters);
// otherwise it borrows the live characters' motion channels and the live
// ball model, and gives back what it borrowed when the channels are
// released. Either way a replay leaves the match as it found it.
#include <cstdint>
#include <vector>

#include "prg/draw/anm/anmPoseSet.h"
#include "prg/system/task/sysActor.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqMath.h"

struct datmanReplayRing;
class gameAnime;
class gameCameraReplay;
class anmPlayer;
class anmPlayerUpdater;
class gameTeamProp;

namespace game {

class Manager;
class Player;
class BallModel;

constexpr std::int32_t kReplayChannels = 26;
constexpr std::int32_t kReplayTimeline = 600;

// One node of the timeline: a frame of the played record with its
// neighbours in ring order; the start node's previous link and the end
// node's next link point at the node itself.
struct ReplayNode {
    std::int32_t index = 0;
    ReplayNode* previous = nullptr;
    ReplayNode* next = nullptr;
    std::uint8_t* frame = nullptr;
};

// ------------------------------------------------------------ channels

class ReplayChannel {
public:
    virtual ~ReplayChannel() = default;
    virtual void getPosition(float out[4], std::int32_t which) const;
    // One step of the release; true once the channel may be deleted.
    virtual bool releaseStep() = 0;
    virtual void createStep() = 0;
    virtual void setFrame(const ReplayNode* a, const ReplayNode* b, float fraction) = 0;
    virtual void apply(const ReplayNode* node, float fraction, float distance, bool firstFrame, bool primary);
    virtual bool isReady() = 0;
    virtual void setVisible(bool on) { visible = on ? 1 : 0; }
    virtual std::uint16_t facingAngle() const { return 0; }
    virtual std::uint16_t movementDirection() const { return 0; }

    std::uint8_t ready = 0;
    std::uint8_t visible = 0;
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float targetPoint[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

// Channel 0: the ball, on a ball model of its own (of the snapshot's ball
// kind), or on the live ball model, whose rotation it gives back.
class ReplayBallChannel : public ReplayChannel {
public:
    explicit ReplayBallChannel(BallModel* borrowed);
    // A ball of its own of the kind, its model made by its first createStep
    // (withModel clear: none, as in a match whose ball has no model).
    ReplayBallChannel(std::int32_t ballKind, bool withModel);
    ~ReplayBallChannel() override;
    bool releaseStep() override;
    void createStep() override;
    void setFrame(const ReplayNode* a, const ReplayNode* b, float fraction) override;
    void apply(const ReplayNode* node, float fraction, float distance, bool firstFrame, bool primary) override;
    bool isReady() override;
    void setVisible(bool on) override;

    BallModel* model = nullptr;
    bool owned = false;
    bool wantsModel = false;
    std::int32_t kind = 0;
    float savedWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Channels 1..25: a character, on a motion channel and model of its own
// made from the snapshot's records, or on the live character's motion
// channel.
class ReplayPlayerChannel : public ReplayChannel {
public:
    ReplayPlayerChannel(std::int32_t channelIndex, gameAnime* borrowed);
    // A character of its own: its motion channel and model are made by its
    // first createStep from the snapshot's record of the channel.
    static ReplayPlayerChannel* own(std::int32_t channelIndex);
    ~ReplayPlayerChannel() override;
    void getPosition(float out[4], std::int32_t which) const override;
    bool releaseStep() override;
    void createStep() override;
    void setFrame(const ReplayNode* a, const ReplayNode* b, float fraction) override;
    void apply(const ReplayNode* node, float fraction, float distance, bool firstFrame, bool primary) override;
    bool isReady() override;
    void setVisible(bool on) override;
    std::uint16_t facingAngle() const override { return facing; }
    std::uint16_t movementDirection() const override { return moveDir; }

    gameAnime* anime = nullptr;
    std::int32_t entry = 0;  // channel index - 1
    // The motion channel is the channel's own (made and released by it).
    bool owned = false;
    // The shirt name its model prints (the model keeps the pointer).
    char shirtName[17] = {};
    // What the replay may pose: its own character, or a borrowed one whose
    // state was saved to be put back.
    bool posable() const { return anime != nullptr && (owned || saved.taken); }
    // Makes the channel's own motion channel and model (createStep).
    virtual void makeOwn();
    std::uint8_t framePending = 0;
    std::uint16_t facing = 0;
    std::uint16_t moveDir = 0;
    // The body pose the rebuild showed last, which the next frame's pose
    // keeps a share of.
    anmPoseBuffer lastPose;

    // The borrowed motion channel as the match left it (its record, its
    // animation player's running image and its model's placement), put
    // back when the channel is released.
    struct Saved {
        bool taken = false;
        std::vector<std::uint8_t> record;
        std::vector<std::uint8_t> running;
        float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        std::uint8_t modelVisible = 0;
        const void* motionRecord = nullptr;
        // What the pose sets (body and three parts) last sampled and
        // evaluated, as they are: the running image names only the motions
        // of the tracks.
        struct Set {
            bool present = false;
            anmPoseBuffer tags[anmPoseSet::kSlots];
            anmPoseSet::Source source;
            anmPoseSet::Evaluated evaluated;
        } sets[4];
        // A linesman's flag prop as it was before the replay moved it.
        struct Prop {
            bool taken = false;
            std::uint8_t visible = 0;
            const zqMatrix* parentMatrix = nullptr;
            std::int32_t parentBone = -1;
            zqMatrix root{};
            std::uint8_t held = 0;
        } prop;
    } saved;
    void saveBorrowed();
    void restoreBorrowed();
};

// Channels 23..25: the officials (the linesmen's flag hand goes with the
// pose).
class ReplayOfficialChannel : public ReplayPlayerChannel {
public:
    using ReplayPlayerChannel::ReplayPlayerChannel;
    static ReplayOfficialChannel* own(std::int32_t channelIndex);
    void setFrame(const ReplayNode* a, const ReplayNode* b, float fraction) override;
    // An official's own figure: the judge figure in the official's looks
    // and the snapshot's costume variant.
    void makeOwn() override;
};

// ------------------------------------------------------------ camera

// The replay camera as the replay drives it: its type, its target record
// and the values the kinds read. How each type moves the view belongs to
// the match camera's replay camera (`view`), which this actor puts on the
// draw camera stack for as long as it lives.
class ReplayCamera : public sysActor {
public:
    ReplayCamera();
    ~ReplayCamera() override;
    bool canEnd() override;
    bool handleMessage(sysActorMessage*) override { return true; }

    void setType(std::int32_t type);
    void frameUpdate();       // the camera's per-frame update
    void secondUpdate();      // its second per-frame operation
    bool padControl(std::uint8_t pad);  // true when it acted
    void copyMatchView();

    std::int32_t type = 30;
    std::int32_t modeWord = 0;        // 0: it follows a channel
    std::uint8_t currentTarget = 0;
    std::uint8_t previousTarget = 0xFF;
    ReplayChannel* target = nullptr;
    std::uint8_t done = 0;
    std::uint8_t active = 1;
    std::uint8_t modeByte = 0;
    float speedValue = 1.0f;
    float stepDistance = 0.0f;
    std::uint16_t angle = 0;
    float distance = 6144.0f;
    std::int32_t eventRequest = -1;  // the match-event request given at the end scan

    gameCameraReplay* view = nullptr;
    std::uint8_t packHeld = 0;
    std::uint8_t pushed = 0;
    // The match camera's view record as the replay found it, given back
    // when the camera leaves the stack (a replay leaves the match as it
    // found it).
    std::vector<std::uint8_t> matchView;
    void leaveStack();
};

// ------------------------------------------------------------ manager

// Values of the match that the replay kinds read, taken when a playback
// begins.
struct ReplayMatchFacts {
    std::uint32_t fps = 60;
    float frameFactor = 1.0f;
    std::uint8_t scorerSlot = 0;      // the last goal's scorer, 1..22
    std::uint8_t foulSlot = 0;        // the referee's foul player
    std::uint8_t referenceSlot = 0;
    std::uint8_t touchSlot = 0;       // the reference side's recorded touch player, when it differs
    std::uint8_t refereeRecordSlot = 0;
    std::uint8_t controlByte0 = 0;
    std::uint8_t controlByte1 = 0;
    std::uint8_t clipExtension = 0;
    std::uint8_t sceneCode = 0;
    std::uint8_t rateByte = 0;        // bit 7: recorded in half-rate mode
    std::uint32_t foulLength = 0;     // R
    float foulSpot[2] = {0.0f, 0.0f};
    float markerValue = 0.0f;         // where the offside replay's line stands
    std::uint8_t highlightPlayer = 0;
    bool halfRateGame = false;
};

class ReplayManager : public sysActor {
public:
    // The replay states.
    static constexpr std::uint8_t kIdle = 0, kInit = 1, kLoadWait = 2, kSetup = 3, kFadeIn = 4, kPlay = 5,
                                  kFadeOut = 6, kEnd = 7, kEndWait = 8;

    ReplayManager();
    ~ReplayManager() override;
    // The match runs the state machine from its frame tick (see step).
    void update() override {}
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    // One frame of the state machine.
    void step();
    void request(std::uint8_t padIndex);
    bool attachStore();
    virtual bool loadChannels(bool stepwise);
    virtual bool isPlaybackDone() { return true; }
    virtual void restoreAfter();
    virtual bool isSkipRequested();
    virtual void selectClipRecord() {}

    bool advance(float speed);
    void seek(std::int32_t frame);
    void playFrame();
    bool releaseChannels();
    bool channelsReady();
    void cycleTarget(std::int32_t d);
    float stepDistance() const;

    // The kinds.
    std::uint8_t focusPlayer() const;
    void beginPlayback();
    void setupKind();
    bool stepPlayback();
    bool finish();
    bool padControl();
    // Requires the motion archives that the recorded frames from start to
    // end name into animation archive slots 4, 5 and 6.
    void requireRecordArchives(std::int32_t start, std::int32_t end);

    // Frames of the played range.
    std::int32_t ringSize() const { return static_cast<std::int32_t>(headPos >> 16); }
    std::int32_t headIndex() const { return static_cast<std::int32_t>(headPos & 0xFFFF); }
    std::int32_t startIndex() const { return static_cast<std::int32_t>(startPos & 0xFFFF); }
    std::int32_t endIndex() const { return static_cast<std::int32_t>(endPos & 0xFFFF); }
    std::uint8_t* frameAt(std::int32_t index) const;
    datmanReplayRing* playedRing() const;
    void buildTimeline();
    void closeReplay();
    void postOwner(std::int32_t code, std::uint8_t forward = 0, std::uint8_t direction = 0, bool status = false);

    std::uint32_t headPos = 600u << 16;
    std::uint32_t startPos = 600u << 16;
    std::uint32_t endPos = 600u << 16;
    std::uint8_t slow = 0;
    std::uint8_t kind = 0;
    std::uint8_t followUp = 13;
    std::uint8_t targetChannel = 0;
    std::uint8_t targetCycle = 0;
    std::uint8_t focus = 0;
    std::uint8_t pad = 16;
    std::uint8_t state = kIdle;
    std::uint8_t idleTimer = 0;
    std::uint8_t loadStep = 0;
    std::uint8_t fadeKind = 2;
    std::uint8_t savedView = 0;
    std::int32_t slowPoint = 0;
    std::int32_t playedRecord = 0;
    std::uint8_t playing = 0;
    std::uint8_t overlay = 1;
    std::uint8_t reverse = 0;
    std::uint8_t firstFrame = 1;
    std::uint8_t ended = 0;
    std::uint8_t highlight = 0;
    std::uint8_t requested = 0;
    // The store's caption record: a byte kept as it is, the clock value of
    // the highlight shown, and the store player indices (0..21, 22 none) of
    // the first and the second player its caption names. The show rebuilds
    // it for each scene; the score display has no caption globals to take
    // it yet, so it is only kept.
    std::uint8_t captionRecord[4] = {0, 0, 22, 22};
    // The four bytes every match summary leaves with the shared replay
    // data: the clock record's second mode byte, the timer's minute byte and
    // the slots (22 none) of the two selection bytes. Nothing reads them
    // back yet.
    std::uint8_t summaryBytes[4] = {0, 0, 22, 22};
    // The mode byte of the match's display object, kept here with the
    // replay manager, which lives as long as the match: each recorded frame
    // notes it, and a replay saves it as the camera-view setting and gives
    // it back at its end. Nothing of the match writes it yet, so it stays 0.
    std::uint8_t displayModeByte = 0;
    // What the match keeps with the replay manager of the replays to come
    // (gameReplayPending.cpp): the arming of the incident replays with its
    // hold byte, the two pending flags, the pending count (the replay count
    // of a type-3 summary) and the notice of the last foul (the live
    // recording's frame when the referee decided, and its two players). The
    // restarts and the cut-scenes arm, the summaries clear, the referee
    // notes; nothing of the match sets a pending flag, the hold byte or the
    // count yet, so they hold 0 from the match's start. The retry image
    // leaves them out: a retry reads none of them back.
    std::uint8_t armed = 0;
    std::uint8_t hold = 0;
    std::uint8_t pendingFlags[2] = {0, 0};
    std::uint32_t pendingCount = 0;
    std::uint32_t foulFrame = 0;
    std::uint8_t foulOffender = 255, foulVictim = 255;
    float playPosition = 0.0f;
    float previousPosition = 0.0f;
    std::uint8_t eligible[kReplayChannels] = {};
    ReplayNode timeline[kReplayTimeline];
    ReplayChannel* channels[kReplayChannels] = {};
    // While the replay shows characters of its own, the live characters'
    // motion channels as the match left them (hidden, never posed), put
    // back when the channels are released: their animation players run on
    // while the match stands still.
    ReplayPlayerChannel* liveKept[kReplayChannels] = {};
    std::int32_t targetOrder[kReplayChannels] = {};
    // The head coaches the replay makes of its own (gameReplayCoaches.cpp):
    // per side a figure on a motion channel, bound once its model has
    // loaded, and the kit-coloured prop beside him; each may be missing.
    gameAnime* coachCharacters[2] = {nullptr, nullptr};
    std::uint8_t coachBound[2] = {0, 0};
    gameTeamProp* coachModels[2] = {nullptr, nullptr};
    std::uint8_t endScan = 0;
    ReplayCamera* camera = nullptr;
    std::int32_t teamIds[2] = {0, 0};
    // Whether a stepwise load makes characters of the replay's own from the
    // snapshot (off: it borrows the live characters).
    bool ownCharacters = true;
    // The scene code of the last request (the kind its summary gives).
    std::uint8_t sceneCode = 0;

    // Facts of the match for the kinds; filled at each begin (a test may
    // set them and clear takeFacts).
    ReplayMatchFacts facts;
    bool takeFacts = true;
    // The frame step of the states 5 and 6 (frames played this replay).
    std::uint32_t framesPlayed = 0;
    // The foul replay's marker frame, whether it was shown and how long the
    // head has stood on it.
    std::int32_t markerFrame = 0;
    std::uint8_t markerShown = 0;
    std::int32_t markerHold = 0;
    // The played record's positions are absolute (decoded) until the end.
    bool decoded = false;
    // The camera's start angle comes from a generator of the replay's own,
    // so that a replay draws nothing from the match's.
    sysRandomState random;

private:
    bool holdsStore_ = false;
    std::uint8_t setupHeld_ = 0;
    bool storeReady_ = false;
    // Set by a request; the channels are made from the next frame on, when
    // the frame that asked has ended and the characters stand as the
    // match will go on from them.
    bool requestFresh_ = false;
};

// The animation queue set aside while the replay works on characters of
// its own, and put back as it was afterwards.
class gameReplayQueueAside {
public:
    explicit gameReplayQueueAside(bool on);
    ~gameReplayQueueAside();
    gameReplayQueueAside(const gameReplayQueueAside&) = delete;
    gameReplayQueueAside& operator=(const gameReplayQueueAside&) = delete;

private:
    anmPlayerUpdater* updater_ = nullptr;
    std::vector<anmPlayer*> waiting_;
};

// The replay manager of the running match (null: none).
ReplayManager* gameCurrentReplayManager();
// The replay's channels borrow the live ball model and characters, which
// may go before the replay manager when a match ends during a replay: the
// one going says so first, and the channels' release leaves it alone.
void gameReplayForgetBorrowed(const BallModel* model, const gameAnime* anime);
// The facts of the match the kinds read.
ReplayMatchFacts gameReplayTakeFacts(Manager* m);
// The standard clip length L and the foul replay length R.
std::int32_t gameReplayClipLength(float frameFactor);
std::uint32_t gameReplayFoulLength(Manager* m);

// Playback accessors.
const float* gameReplayBallPosition();
std::int32_t gameReplayTargetForMatch();
std::int32_t gameReplayGoalLineFrame();
// One step of the one-dimensional move profile: v and s are updated.
void gameReplayMoveProfileStep(float* v, float* s, float ve, float D, float V, float T, float dt);

}  // namespace game

// The match's side: the frame tick runs the replay's state machine.
void gameReplayFrame(game::Manager* m);
