#pragma once
// The motion channel as the match sees it: one per player, through which
// every motion is played and the model is placed. The match player's
// channel is the derived match channel (gameAnimeChannelNew), which adds the
// replay interface. The animation manager and the motion-table accessors
// belong to the drawing side; the match reaches them only through this
// class.
//
// Names of other pieces: cutBlend, clearBlend = stopBlend; switchMotion,
// switchMotionMirror = setMirrorKeepPhase (motion, channel, mirror: mind the
// order); trackedPointPos = pointAt / partTargetAt; takeSnapshot = the
// replay interface's save.
#include <cstdint>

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
    bool allowBind() const;
    void bindPlayer(anmPlayer* p);
    void readBackPlayer();
    void syncPlayer();
    void stopPlayer();
    void release();
    void submit();
    void setModelActive(bool on);
    // ---- motions
    void startMotion(std::int32_t motion, float speed, std::int32_t blendFrames, std::int32_t mode);
    // The core start: start frame, mirror, blend frames and blend mode.
    void startMotionAt(std::int32_t motion, float startFrame, bool mirror, float blendFrames, std::int32_t mode);
    void setMotionAt(std::int32_t motion, float startFrame);
    float currentFrame() const;
    void startMotionBlend(std::int32_t motion, std::int32_t blendFrames);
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
    void setAngle(std::uint16_t angle);
    void setAngleBlended(std::uint16_t angle, std::int32_t frames);
    // ---- queries
    bool isFinished() const;
    bool isAtFrame(float frame) const;
    bool isAtKeyFrame(std::int32_t key) const;
    bool isAtRatio(float ratio) const;
    float getNormTime() const;
    float getBlendLeft() const;
    std::uint16_t getBodyAngle() const;
    bool footSupportAt(std::int32_t foot) const;
    // ---- body points and targets
    void bonePointPos(std::int32_t bone, float out[4]) const;
    float boneAxisAngle(std::int32_t bone) const;
    void bodyPartPos(std::int32_t part, float out[4]) const;
    void pointAt(std::int32_t point, float out[4]) const;
    void partTargetAt(std::int32_t part, float out[4]) const;
    void setPartTarget(std::int32_t part, const float* target);
    void setPartTargetTimed(std::int32_t part, const float* target, std::int32_t frames);
    float getTargetWeight(std::int32_t part) const;
    bool goalContact() const;
    void footEffect(std::int32_t foot);
    void setModelSwitchA(bool on);
    void setModelSwitchB(bool on);
    void setModelSwitchC(bool on);
    // ---- replay record
    void saveRecord(std::uint8_t* dst) const;  // 520 bytes
    void loadRecord(std::uint32_t n, const std::uint8_t* src);
    void restoreSnapshot();

    gameAnimeState state;
    gameAnimeFields f;

private:
    // Keeps the match-facing summary in `state` in step with `f`.
    void mirrorState();

public:
    void* model = nullptr;
    anmPlayer* player = nullptr;
    const void* motionRecord = nullptr;
};

// The match player's channel (the derived match channel); null until built.
gameAnime* gameAnimeChannelNew(const void* modelDescription);
