#pragma once
// The motion channel as the match sees it: one per player, through which
// every motion is played and the model is placed. The match player's
// channel is the derived match channel (gameAnimeChannelNew), which adds the
// replay interface. The animation manager and the motion-table accessors
// belong to the drawing side; the match reaches them only through this
// class.
//
// Other names in use: cutBlend, clearBlend = stopBlend; switchMotion,
// switchMotionMirror = setMirrorKeepPhase (motion, channel, mirror: mind the
// order); trackedPointPos = pointAt / partTargetAt; takeSnapshot = the
// replay interface's save.
#include <cstdint>

#include "prg/draw/st/stCommandRecords.h"
#include "prg/gameAnime/gameAnimeChannelSnapshot.h"

#include "prg/system/task/sysActorMessage.h"

class anmPlayer;

// The channel's own fields in the order of the saved state record (316
// bytes, bytes 204-519 of the replay record; see gameAnime.cpp).
struct gameAnimeFields {
    float frameStep = 1.0f;
    std::uint8_t visible = 0;
    std::uint8_t mayBind = 0;
    std::uint8_t ready = 0;
    std::uint8_t mirror = 0;
    std::uint8_t owner0 = 0;
    std::int32_t frame = 0;
    std::uint16_t tickCount = 0;
    std::int32_t motionId = 447;
    float time = 0.0f;
    float blend = 0.001f;
    std::int32_t blendMode = 0;
    std::uint16_t baseAngle = 0;
    std::uint8_t owner1 = 0;
    std::uint16_t angle = 0;
    std::uint8_t owner2[2] = {};
    std::int32_t headLook = 0;
    std::int32_t eyeLook = 0;
    std::uint8_t owner3[2] = {};
    std::uint8_t targetMode[5] = {};
    std::uint8_t targetActive[5] = {};
    float targetFadeParam = 0.0f;
    float targetFade = -1.0f;
    float targetPos[5][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    float targetBone[5][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    float targetSpare[5][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    std::uint16_t targetStartAngle = 0;
};

constexpr std::uint32_t gameAnimeStateSize = 316;
constexpr std::uint32_t gameAnimeRecordSize = 520;
constexpr std::uint32_t gameAnimePackedSize = 652;

// The state record's bytes and back (little-endian, padding zeroed).
void gameAnimeFieldsWrite(const gameAnimeFields& f, std::uint8_t* dst);
void gameAnimeFieldsRead(gameAnimeFields& f, const std::uint8_t* src);
// The 520-byte replay record to the 652-byte big-endian record and back.
void gameAnimeRecordToBigEndian(std::uint8_t* out, const std::uint8_t* record);
void gameAnimeRecordFromBigEndian(std::uint8_t* record, const std::uint8_t* in);

// The channel state record (bytes 204-519 of the 520-byte replay record).
struct gameAnimeState {
    std::int32_t motionId = -1;
    float frame = 0.0f;
    float speed = 1.0f;
    std::uint8_t mirror = 0;
    std::uint8_t active = 0;
    std::uint8_t slot = 0;  // the player slot byte of the actor table
    std::uint8_t blendMode = 0;
    std::int32_t blendFrames = 0;
    std::uint8_t rest[296] = {};
};

class anmModel;

// A tracked point of a motion asked for at a frame, facing and place
// (`gameAnime::bonePointPos`); the channel gives the model's bone scales.
struct gameAnimePointQuery {
    const class gameAnime* channel = nullptr;
    float frame = 0.0f;
    bool mirror = false;
    std::uint16_t angle = 0;
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // game units
};

// The contact of a body part with a goal frame, as the goals code tests it:
// the point (game units), its radius, the half of the pitch the model
// stands in (0 at x <= 0, 1 above) and the caller's goal argument. Set by
// the goals code; without it no contact is tested.
using gameAnimeGoalTest = void (*)(const float point[4], float radius, std::int32_t half, std::int32_t goalArgument);
extern gameAnimeGoalTest gameAnimeGoalBodyContact;

// The stadium's effects actor that takes the turf effects (message
// 0x2020010); none posts nothing.
extern zqNode* gameAnimeEffectsActor;
// The smallest scale of a turf effect (a tunable value, 0.2 at start).
extern float gameAnimeMinTurfScale;

// The turf effect message posted to the effects actor: the stadium's
// splash record (positions in metres, at the ground).
using gameAnimeTurfMessage = stSplashRequest;

class gameAnime {
public:
    gameAnime() { mirrorState(); }
    virtual ~gameAnime();
    virtual void slot1() {}
    virtual void slot2() {}
    virtual void slot3() {}
    virtual void slot4() {}

    // ---- channel and binding
    bool isReady() const;
    // Lets the model load its data and marks the channel bindable.
    bool allowBind();
    // Takes ownership of the model (the graphics model, or a model of
    // skeletons only in a headless run); a previous one is released.
    void attachModel(anmModel* m);
    // Creates the animation player (false without a model).
    bool bindPlayer();
    // The same with a player made by the caller (owned from here on).
    void bindPlayer(anmPlayer* p);
    void readBackPlayer();
    // Restores the animation player from a snapshot (the flag passed on to
    // its restore), then reads its state back.
    void readBackPlayer(const std::uint8_t* snapshot, std::uint32_t size, bool flag);
    void syncPlayer();
    void stopPlayer();
    // Destroys the player and the model and gives up the archives; false
    // while the archives cannot be released yet (the owner asks again).
    bool release();
    // Pushes the state, copies the visible flag into the model and queues
    // the player on the updater; `markDirty` asks for a fresh evaluation.
    // Binding clears the visible flag: the owner sets f.visible to show the
    // character, and only a shown body is posed.
    void submit(bool markDirty = false);
    void setModelActive(bool on);
    // ---- motions
    void startMotion(std::int32_t motion, float speed, std::int32_t blendFrames, std::int32_t mode);
    // The core start: start frame, mirror, blend frames and blend mode.
    void startMotionAt(std::int32_t motion, float startFrame, bool mirror, float blendFrames, std::int32_t mode);
    void setMotionAt(std::int32_t motion, float startFrame);
    float currentFrame() const;
    void startMotionBlend(std::int32_t motion, std::int32_t blendFrames);
    // The held item of a coach-like figure (item index + 199 on the model,
    // the item re-bound when given), then motion 1578 with the default blend.
    void startMotionHold(std::uint8_t itemIndex, const void* item);
    void setMotion(std::int32_t motion);
    void loopMotion();
    void resetMotion();
    void setFrame(float frame);
    void setBlend(std::int32_t frames, std::int32_t mode);
    void stopBlend();
    void setMirrorKeepPhase(std::int32_t motion, std::int32_t channel, bool mirror);
    void switchMotionKeepPhase(std::int32_t motion);
    void syncAndStep();
    // ---- placement
    void setPosition(const float* pos);
    void setPosition(float x, float y, float z);
    void setAngle(std::uint16_t angle);
    void setAngleFloat(float angle);
    void setAngleBlended(std::uint16_t angle, std::int32_t frames);
    // ---- queries
    bool isFinished() const;
    bool isAtFrame(float frame) const;
    bool isAtKeyFrame(std::int32_t key) const;
    // isAtFrame at the key frame of the current motion record.
    bool isAtKeyFrame() const;
    bool isAtRatio(float ratio) const;
    float getNormTime() const;
    float getBlendLeft() const;
    float getBlendProgress() const;
    float previousFrame() const;
    std::uint16_t getBodyAngle() const;
    // Which foot the motion stands on at a frame: 1 or 0, 5 for none.
    std::uint8_t footSupportAt(float frame) const;
    // ---- body points and targets (game units: 1/256 m, height down)
    void bonePointPos(std::int32_t bone, float out[4]) const;
    // The tracked point of a motion at a frame, from its stored keys.
    static void bonePointPos(const gameAnimePointQuery& q, std::int32_t motion, float out[4]);
    float boneAxisAngle(std::int32_t bone) const;
    // A body part (0..25; the pair kinds 3, 5, 8, 10, 15, 17, 20, 22 are
    // midpoints) added to out.
    void bodyPartPos(std::int32_t part, float out[4]) const;
    // The screen position (pixels) of a point above a bone, for markers
    // drawn over characters; all zero without model, player or view.
    void screenPosAboveBone(std::int32_t bone, float out[4], float lift) const;
    // A bone's world position (0, 0, 0, 1 without model or player).
    void bonePos(std::int32_t bone, float out[4]) const;
    // The ball-contact point of the current motion (bone 69 for which = 1,
    // else 70).
    void motionBonePos(float out[4], std::int32_t which) const;
    // The tracked point at `frame`, or the target of the first slot with a
    // target mode (see partTargetAt).
    void pointAt(std::int32_t frame, float out[4]) const;
    void pointAt(float out[4], std::int32_t motion, bool mirror, float frame) const;
    // The slot's target position as set.
    void partTargetAt(std::int32_t part, float out[4]) const;
    // The slot's target, kept in its bone's frame, where that bone is in a
    // motion at a frame (game units).
    void partTargetAt(std::int32_t slot, std::int32_t motion, bool mirror, float frame, float out[4]) const;
    // A bone's matrix (model space, metres) in a motion at a time in
    // seconds, posed apart from the channel; false without a model or
    // motion. The world form multiplies it by the model's world matrix.
    bool boneMatrixAt(float out[16], std::int32_t bone, std::int32_t motion, bool mirror, float time) const;
    bool boneWorldMatrixAt(float out[16], std::int32_t bone, std::int32_t motion, bool mirror, float time) const;
    // How far a bone moves in the world between two frames of a motion
    // (b's position minus a's, game units).
    void displacementBetween(std::int32_t bone, float out[4], std::int32_t motion, bool mirror, float frameA,
                             float frameB) const;
    void setPartTarget(std::int32_t part, const float* target);
    void setPartTargetTimed(std::int32_t part, const float* target, std::int32_t frames);
    void setPartTargetTimed(std::int32_t part, const float* target, std::int32_t frames, float fadeParam);
    float getTargetWeight(std::int32_t part) const;
    void goalContact(std::int32_t goalArgument) const;
    // The look starts over: the animation player's look cleared, the look
    // weight 0 and its blend step 0.001.
    void restartLook();
    // The channel's look with the model's mirror-side option.
    void look(bool mirrorSide);
    // A turf effect at a foot moving from `other` to `foot`.
    void footEffect(const float foot[4], const float other[4]);
    static void spawnTurfEffect(const float direction[4], const float position[4]);
    void setModelSwitchA(bool on);
    void setModelSwitchB(bool on);
    void setModelSwitchC(bool on);
    // ---- replay record
    void saveRecord(std::uint8_t* dst) const;  // 520 bytes
    void loadRecord(std::uint32_t n, const std::uint8_t* src);
    // From a record of the animation player's snapshot (204 bytes) followed
    // by the facing (16 bits at 204): the angle and base angle, then the
    // player read back with the flag. A record too short for both is
    // refused.
    void restoreSnapshot(const std::uint8_t* record, std::uint32_t size, bool flag);
    // The replay snapshot of a channel, written into a frame record's
    // 216-byte entry state block (the animation player's replay record).
    static void takeSnapshot(std::uint8_t* snapshot, const gameAnime* channel);

    gameAnimeState state;
    gameAnimeFields f;
    // The human channel's retry snapshot (its three words).
    gameAnimeChannelSnapshot retrySnapshot;

private:
    // Keeps the match-facing summary in `state` in step with `f`.
    void mirrorState();
    void applyPartTargets();
    // A skeleton of the model's bones to pose motions on apart from the
    // channel; made on first use.
    mutable class anmSkeleton* scratch_ = nullptr;

public:
    anmModel* model = nullptr;
    anmPlayer* player = nullptr;
    const void* motionRecord = nullptr;

    // The player's look and hands on this channel (not part of the record):
    // the glance kind of the eyes' glances (0..4), and per hand the grip
    // byte the motion keeps (2 holds), its grip flag and its hand state (1
    // pulling).
    std::uint8_t glanceKind = 0;
    std::uint8_t handGrip[2] = {0, 0};
    std::uint8_t handGripFlag[2] = {0, 0};
    std::uint8_t handState[2] = {0, 0};
};

// The model description of a match player: the appearance request that
// dresses his model (null pointers keep what the model has).
struct gameAnimeRequest {
    const std::uint8_t* appearance = nullptr;  // the packed 60-byte appearance
    const char* nameText = nullptr;            // the name on the shirt
    std::uint32_t nameValue = 0;
    std::uint32_t team = 0;                    // the team whose uniform he wears
    const void* uniformChoice = nullptr;       // the side's uniform choice record
    std::uint32_t keeper = 0;                  // non-zero for a goalkeeper
    std::uint8_t numberSwitch = 0;             // shirt-number display
    std::uint8_t suppressRefresh = 0;
    std::uint8_t refreshByte = 0;
};

// Applies a request to the channel's player model (nothing without a model).
void gameAnimeApplyRequest(gameAnime* channel, const gameAnimeRequest* request);

// Makes the channel's motion object (a model of skeletons only) and its
// animation player; false when the player could not be made.
bool gameAnimeCreateMotionObject(gameAnime* channel);
// A new channel with its motion object; null (nothing left behind) when the
// motion object could not be made.
gameAnime* gameAnimeCreateWithMotionObject();

// A match player's channel. Its model is a player model once the shared
// appearance loads exist; a match or scene that runs without graphics keeps
// a model of skeletons only (the 71 body bones), for which the description
// is unused.
gameAnime* gameAnimeChannelNew(const void* modelDescription);

// A match run without graphics is one that nothing draws: the models of
// skeletons only it makes for its players, officials and scene characters
// skip the drawing-only animation (anmModel::drawn). A test that compares
// the two kinds of animation asks for the drawn kind with `on`; it holds for
// the models made from then on.
void gameAnimeSetUndrawnAsDrawn(bool on);
// The drawn flag of a model of skeletons only made now.
std::uint8_t gameAnimeSkeletonModelDrawn();
// A change between outfield player and goalkeeper makes the model anew
// (other outfit and hands); nothing while the channel is not ready or the
// keeper flag stays.
void gameAnimeRebuildForRequest(gameAnime* channel, const gameAnimeRequest* request);
// The props in the hands of a figure that carries them (the judge): both
// hidden, with the held-item flag set; or one shown in the right hand
// (bone 20) or the left (bone 19), the flag cleared.
void gameAnimeHidePropsHands(gameAnime* channel);
void gameAnimeShowPropInHand(gameAnime* channel, bool right);
