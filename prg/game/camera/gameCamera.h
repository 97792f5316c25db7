#pragma once
// The match camera: the camera manager on the task tree and the three
// cameras it owns (the broadcast camera the player picks in the options, the
// event camera of set pieces and the director camera of television shots).
// The match asks the manager for a mode; the manager pushes the camera of
// that mode onto the draw camera stack and steps it on every match step.
//
// Positions are match units (1/256 m, y negative upwards); the cameras are
// pushed with a non-zero unit kind so the stack converts them for drawing.
// Main thread only.
#include <cstdint>

#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameSnapshot.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFilePool.h"
#include "prg/system/task/sysActor.h"
#include "zq/zqCamera.h"

namespace game {
class Manager;
class Player;
}  // namespace game

// The camera option triple of the game options (broadcast mode, follow key,
// zoom step); the options screen writes it, the manager reads it when built.
extern std::uint8_t gameCameraOptionTriple[3];

// ------------------------------------------------------------ broadcast

// The retry records of the cameras share one layout head: near value, field
// of view, eye and aim point (eye + direction x distance).
class gameCameraRecordHead : public cameraLookAt, public snapshotBase {
protected:
    void saveHead(std::uint8_t* dst) const;
    void takeHead(const std::uint8_t* image);
    // Packs or unpacks `size` bytes of 4-byte cells; the listed offsets hold
    // one byte in a cell of their own.
    static void swapCells(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t size, std::uint32_t byteA,
                          std::uint32_t byteB, bool toBig);

private:
    // The camera keeps a direction and a distance, not the aim point, and
    // the point rebuilt from them is not always the one they were made
    // from to the last bit. A camera that has not moved since a load saves
    // the aim point it was given, so a put-back reads back as it was taken.
    zqVec3 loadedAim{0.0f, 0.0f, 0.0f};
    zqVec3 loadedEye{0.0f, 0.0f, 0.0f};
    zqVec3 loadedDirection{0.0f, 0.0f, 0.0f};
    float loadedDistance = 0.0f;
    bool aimLoaded = false;
};

class gameCameraBroadcast : public gameCameraRecordHead {
public:
    static constexpr std::uint32_t kRecordSize = 100;
    std::uint32_t size() const override { return kRecordSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    static constexpr int kRows = 13;
    // One row per mode: lead, eye height, aim height, eye offset, aim z min,
    // aim z max, aim x limit, zoom base.
    struct Row {
        float lead, eyeY, aimY, eyeOffset, zMin, zMax, xLimit, zoomBase;
    };
    static const Row kModeRows[kRows];
    static const float kStandEye[5][3];

    gameCameraBroadcast();

    void setOptions(const std::uint8_t options[3]);
    void setMode(std::int32_t m);
    void setZoomStep(std::uint32_t n);
    void setFollowKey(std::int32_t key);
    void setChanged() { changed = 1; }
    void setReplay(std::int32_t r) { replay = r; }
    std::int32_t getStyle() const { return style; }
    std::uint32_t getZoomStep() const { return zoomStep; }
    std::int32_t getMode() const { return mode; }
    // 1 for the end cameras (9..11), 2 for the behind-player camera, else 0.
    std::int32_t isEndCamera() const;

    // One frame of the camera.
    void update();
    // The position of the player held by the cursor whose key is `key`; a
    // fixed default point when no cursor matches.
    zqVec3 followPoint(std::int32_t key) const;
    // The row in use this frame; also the lead and the hold countdown.
    std::int32_t selectRow();
    std::int32_t effectiveKey() const;
    void selectZone(const zqVec3& aim);

    std::int32_t replay = 0;
    std::int32_t mode = 2;
    std::int32_t followKey = 8;
    std::uint32_t zoomStep = 0;
    std::uint8_t changed = 1;
    std::int32_t style = 0;
    float lead = 0.0f;
    std::int32_t holdFrames = 0;
    float followLag = 20.0f;
    float pullBack = 0.0f;
    std::int32_t zone = 0;
    std::int32_t zoneFrames = 0;
    float yawNow = 0.0f;
    std::uint8_t lastHolder = 0xFF;
    zqVec3 lastPoint{0.0f, 0.0f, 0.0f};
    std::uint8_t live = 1;

protected:
    void takeImage(const std::uint8_t* image) override;

private:
    void sideFamily(const Row& row, std::int32_t key);
    void standFamily(const Row& row, std::int32_t key);
    void endFamily(const Row& row, std::int32_t key);
    void behindPlayer();
    zqVec3 aimPoint(std::int32_t key, bool followStyle, bool standFamily, float rowLead);
    void clampToScreen(zqVec3* aim, const Row& row, std::int32_t rowIndex) const;
    void place(const zqVec3& eye, const zqVec3& aim);
    void ease(const zqVec3& eye, const zqVec3& aim, const zqVec3& eyeRate, const zqVec3& aimRate);
};

// The yaw that looks from `from` toward `to` (eye = P - d (sin y, 0, cos y)).
float gameCameraYawBetween(const zqVec3& from, const zqVec3& to);
// a + d / (c - 0.9 e c), d = b - a wrapped, e = clamp(1 - |d| / pi, 0, 1).
float gameCameraAngleEase(float a, float b, float c);

// ------------------------------------------------------------ event

class gameCameraEvent : public gameCameraRecordHead {
public:
    static constexpr std::uint32_t kRecordSize = 60;
    std::uint32_t size() const override { return kRecordSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    gameCameraEvent();
    void activate() override;
    void deactivate() override;
    // The link word (flag 0 only).
    void notify(std::int32_t flag, std::int32_t value) override;
    std::int32_t frameResult(std::int32_t flag) override;

    void update();
    void scriptedStep();
    void zoomOutStep();
    void setPieceStep();
    void sideViewStep();
    void goalAreaStep();
    void highViewStep();

    std::int32_t subMode = 0;
    std::int32_t step = 0;
    std::int32_t zoomFrames = 0;
    std::int32_t done = 0;
    float zoomBase = 0.0f;
    float zoomNow = 0.0f;
    std::uint8_t placeNow = 1;
    std::int32_t link = 0;

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The move counter of the goal-area move (cleared by activation in
// sub-mode 5).
extern std::int32_t gameCameraEventMoveCounter;
// Moves an eye outside |x| <= 15257, |z| <= 10521 back along the line from
// the aim through it to the nearer wall.
// Pulls an eye outside |x| <= lx, |z| <= lz back along the line from `from`
// to the nearer wall (never past `from`).
void gameCameraPullEyeInside(zqVec3* eye, const zqVec3& from, float lx, float lz);
void gameCameraEventClampEye(zqVec3* eye, const zqVec3& aim);

// ------------------------------------------------------------ director

class gameCameraManager;

class gameCameraDirectorCamera : public gameCameraRecordHead {
public:
    // Retry record: the shared head, then directorMode, programStep,
    // cameraFlags and spareWord.
    static constexpr std::uint32_t kRecordSize = 48;
    std::uint32_t size() const override { return kRecordSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // A match message: notification kind 12 marks bit 0 of cameraFlags.
    // Every message is answered true.
    bool onMessage(sysActorMessage* message);

    void activate() override;
    void deactivate() override;
    void notify(std::int32_t flag, std::int32_t value) override;
    std::int32_t frameResult(std::int32_t flag) override;
    // One frame of the director camera's program.
    void step(gameCameraManager* context);
    // The card scene's program (director mode 2).
    void cardScene();
    // The penalty view scripts (director modes 16 and 17).
    void penaltyView();
    // Director mode 4: from the broadcast view on to the key player.
    void fromBroadcast(gameCameraManager* context);
    static constexpr float kFromBroadcastSeconds = 1.5f;
    // Director modes 5 and 6: event scripts and close-ups of a cut-scene.
    void cutsceneSequence();
    // The first frames of the event programs: mode 0 the cut-scene view of
    // the event player, 1 the cut-scene camera's pose, 7 the coach, 8 the
    // injury, 9 and 10 the player's reaction, 11 the foul, 13 the penalty
    // shoot-out's selection.
    void eventPlayerView();
    void cutsceneCameraPose();
    void coachView();
    void injuryView();
    void reactionView();
    void foulView();
    void shootoutSelection();
    // Director modes 14 and 15: the penalty kick scene.
    void penaltyScene();
    // The penalty view of the spot (modes 14 to 17): front, front during a
    // match, or back with the countdown to the turn.
    void startPenaltyView();

    std::int32_t directorMode = 0;
    std::int32_t link = 0;
    std::int32_t programStep = 0;
    std::uint32_t cameraFlags = 0;
    std::uint32_t spareWord = 0;
    // The penalty scene's random value, and the back view's countdown.
    std::uint32_t penaltyDraw = 0;
    std::int32_t penaltyCountdown = 0;
    std::int32_t penaltyLimit = 0;

protected:
    void takeImage(const std::uint8_t* image) override;
};

// ------------------------------------------------------------ manager

// The manager's retry record: its mode; a load sets the mode again so that
// the stack is rebuilt.
class gameCameraModeRecord : public snapshotBase {
public:
    std::uint32_t size() const override { return 4; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    gameCameraManager* owner = nullptr;

protected:
    void takeImage(const std::uint8_t* image) override;
};

// Retry slots of the manager's record and of its cameras.
constexpr std::uint32_t kGameCameraRetryManager = 383;
constexpr std::uint32_t kGameCameraRetryBroadcast = 384;
constexpr std::uint32_t kGameCameraRetryEvent = 385;
constexpr std::uint32_t kGameCameraRetryDirector = 386;

class gameCameraManager : public sysActor {
public:
    gameCameraManager();
    ~gameCameraManager() override;

    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    static gameCameraManager* create(sysActor* owner);
    static gameCameraManager* get();

    void acquireResources();
    bool isReady();
    gameCameraBroadcast* getBroadcastCamera() { return &broadcast; }
    void setMode(std::int32_t m);
    void changeMode(std::int32_t m);
    std::int32_t getMode() const { return mode; }
    void setFollowLag(float v) { broadcast.followLag = v; }
    void setHoldFrames(std::int32_t n) { broadcast.holdFrames = n; }
    void setBroadcastStyle(std::int32_t s);
    bool isEventDone() const { return event.done == 1; }
    void applyOptions(const std::uint8_t options[3]);
    // The per-frame step (match message 0x3000002). The task tree's own
    // update stays empty: the camera moves only when the match steps.
    void frameUpdate();
    void freeze();
    void unfreeze();

    gameCameraModeRecord record;
    std::int32_t mode = 0;
    gameCameraBroadcast broadcast;
    gameCameraEvent event;
    gameCameraDirectorCamera director;
    std::uint8_t popped = 0;
    // Set while the manager holds its reference to the camera data.
    std::uint8_t packHeld = 0;
};

// The stadium draw-mask request (0x2040003) the cameras post every frame:
// record index (0 means 1), merge (1 or-s, else replaces) and two masks.
// It is the stadium's preset record: key, mode, flag words A and B,
// values A and B.
using gameCameraStadiumMaskMsg = stPresetRequest;
// The stadium draw actor the requests go to; none (null) drops them.
extern zqNode* gameCameraStadiumTarget;
void gameCameraPostStadiumMask(std::uint32_t firstMask, std::uint32_t secondMask);

// ------------------------------------------------------------ what the cameras read of the match

// The raw pack of the camera data (file 231), held through the raw-pack
// pool while a match runs.
constexpr sysFileId kGameCameraRawPack = sysFileIdCameraPack;
// The view record's match reset and full reset.
void gameCameraViewResetForMatch();
void gameCameraViewResetAll();
// The restart set-up's facts about the taker of a set piece.
std::int32_t gameCameraTakerSetPieceRole(const game::Player* taker);
bool gameCameraTakerSetPieceFlag(const game::Player* taker);
std::int32_t gameCameraSetPieceCount();
bool gameCameraSetPieceStops();
// The behind-player camera's reads: the team entry flag of a player and
// logical input 10 pressed this frame on a cursor's controller record.
bool gameCameraTeamEntryFlag(const game::Player* player);
bool gameCameraInputPressed(std::int32_t cursor, std::int32_t input);
// A player's touch of the ball: the match camera's short touch effect.
void gameCameraTouchNotice();
// What the match's kicks, saves and restarts tell the camera manager: the
// broadcast camera's follow lag (its easing, in frames) and its hold count
// (frames during which it holds still). Nothing happens without a manager.
void gameCameraFollowLag(float lag);
void gameCameraHoldFrames(std::int32_t frames);
// A shot has left the foot: the camera follows it slowly and holds for
// `frames` (the shot passes 200 scaled frames).
void gameCameraShotReaction(std::int32_t frames);
// A restart's ball put at rest behind its taker: the value is the hold
// count (0x8000, the whole set-up).
void gameCameraReadyWord(std::uint32_t value);

// ------------------------------------------------------------ highlight requests

// Kind 1..4; answers 1 when a slot was written.
std::int32_t gameRequestEventSlot(std::int32_t kind);
// The scene flag of a slot for the lights.
void gameLightSetSceneFlag(std::int32_t slot);
