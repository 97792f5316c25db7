#pragma once
// The match camera's view record: the one record through which every match
// camera speaks to the draw camera. Cameras, the director and the cut-scenes
// write requests into it (subjects, chase times, moves, frame size, shake);
// once per drawn frame the view pipeline copies the draw camera in, lets the
// move, the framing, the chase and the shake work on the copies and writes
// the result back.
//
// Units: match space (1/256 m, y negative upwards); field of view in radians
// (full vertical angle); roll in degrees; times in frames of 1/60 s; the
// frame size is the picture height at the target distance in centimetres.
// Main thread only.
#include <cstdint>
#include <vector>

#include "prg/game/gameSnapshot.h"
#include "zq/zqCamera.h"
#include "zq/zqMath.h"

namespace game {
class Player;
}
class sysActor;

// ------------------------------------------------------------ move items

// One key of a keyed move: position in metres (y up), pitch, yaw and roll in
// radians, field of view (radians; zero or negative: minus a frame size in
// centimetres) and time in seconds.
struct gameCameraMoveKey {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
    float fov = 0.35f;
    float time = 0.0f;
};

// What a move request hands in: keys (kinds 0-3), a camera animation (kind
// 4) or a fixed position number (kind 5).
class gameCameraMoveItem {
public:
    gameCameraMoveItem() { reset(); }
    // One key at time 0, field of view 0.35; it becomes current.
    void reset();
    // The key at time t, inserted in time order when there is none. A time
    // before the first key inserts a new first key (the list stays sorted).
    gameCameraMoveKey* keyAt(float t);
    // Key i limited to the list; it becomes current.
    gameCameraMoveKey* keyAtIndex(std::int32_t i);

    std::vector<gameCameraMoveKey> keys;
    std::uint32_t current = 0;
    const cameraAnimData* animation = nullptr;
    std::uint32_t position = 0;
};

// The scratch camera that turns a key's angles into a target point: a draw
// camera record in metres.
class keyCamera : public camera {
public:
    keyCamera() { setKeyDefaults(); }
    // Field of view 0.33248523, at (0, 39, 19.53) looking at the origin.
    void setKeyDefaults();
    // Both angles wrapped into -pi..pi; direction := third row of Rx(p) Ry(y).
    void aimFrom(float pitchAngle, float yawAngle);
};

// ------------------------------------------------------------ fixed positions

class gameCameraPosition {
public:
    static constexpr std::int32_t kCount = 43;
    // A rail routine: moves the base point towards its goal for the subject;
    // rate and aim (either may be absent) are its working state.
    using Hook = void (*)(zqVec4* base, zqVec4* rate, zqVec4* aim, std::int32_t index, std::uint8_t subject,
                          float t, float railSpeed);
    struct Entry {
        float x, y, z;
        std::uint32_t flags;
        Hook hook;
    };
    static const Entry kTable[kCount];

    static void resetAll();
    // Metres, y up.
    static void setOffset(std::int32_t i, float x, float y, float z);
    // Metres per second.
    static void setRailSpeed(std::int32_t i, float v);
    static void clearSubjects();
    // Null for an index outside 0..42.
    static const Entry* getEntry(std::int32_t i);
    static zqVec4 getPoint(std::int32_t i, std::uint8_t subject, zqVec4* rate, zqVec4* aim, float t);
    static zqVec4 touch(std::int32_t i, std::uint8_t subject);
    static std::int32_t mirrorZ(std::int32_t i);
    static std::int32_t mirrorX(std::int32_t i);

    static zqVec4 base[kCount];
    static zqVec4 offset[kCount];
    static float railSpeed[kCount];
    static std::uint8_t subject[kCount];
};

// The camera-work data's first shake set: camera animations by shake number.
// The camera-work loader hands it in; none means no shake plays.
struct gameCameraShakeSet {
    std::vector<const cameraAnimData*> entries;
};
extern const gameCameraShakeSet* gameCameraShakeSetCurrent;

// The move list of the loaded camera-work data: entry 0 carries the byte
// table of camera works (first item, item count).
struct gameCameraWorkMoves {
    std::vector<std::uint8_t> workTable;
    std::vector<gameCameraMoveItem*> items;
};
extern const gameCameraWorkMoves* gameCameraWorkMovesCurrent;

// ------------------------------------------------------------ the record

struct gameCameraSubjectShape {
    float lower[4];
    float upper[4];
    float size;
};

// Window smoother: two rolling windows of averages.
struct gameCameraWindowSmoother {
    float output, sum, prevSum;
    std::uint16_t count, prevCount, flags;
    float maximum, minimum, prevMaximum, prevMinimum, lastOutput, reserved;
};

// Turn smoother: damps a value that swings to and fro.
struct gameCameraTurnSmoother {
    float output, inputSum;
    std::uint16_t frameCount, flags;
    float turnSum, segmentSum, oldSum, sinceTurn, segmentFrames, oldFrames;
    float maximum, minimum, lastChange, lastBlended;
    std::uint16_t plateau;
    float prevResult;
};

// The record's fields in their order (zero-filled as a whole).
struct gameCameraViewFields {
    // ---- header
    std::uint32_t playbackSubjects;
    float displayAspect;
    float aspect;
    float timeScale;
    float frameStep;
    float secondStep;
    cameraLookAt* drawCamera;
    std::uint32_t sceneWord;
    std::uint32_t flags;
    void (*frameHook)();

    // ---- subjects
    std::uint8_t mainSubject[2];
    std::uint8_t aimSubject[2];
    std::uint8_t mainCount;
    std::uint8_t aimCount;
    std::uint8_t subjectFlags;
    std::uint16_t framingFlags;
    std::uint32_t extraSubjectMask;
    std::uint32_t subjectMask;
    float framingTime;
    float framingValue;
    float framingScale;
    float maskChangeTime;
    float facingLead;
    float motionLead;
    float lift;
    float screenShift[2];
    sysActor* extraSubject[4];
    gameCameraSubjectShape fixedPoint;
    zqVec4 aimPoint;
    std::uint16_t aimAngle;
    float shapeScale;
    std::uint8_t mainOnScreen;
    zqVec4 mainDrift;
    float lastFrame[2];
    gameCameraSubjectShape mainShape;
    float boxHalfWidth;
    float boxHalfHeight;
    std::uint8_t subjectOrder[29];
    std::uint8_t subjectReserved[29];
    zqVec3 subjectScreen[29];
    zqVec3 subjectHalfSize[29];

    // ---- camera move
    std::uint32_t movePosition;
    std::uint8_t moveMode;
    std::uint8_t moveState;
    std::uint8_t moveNext;
    std::uint8_t moveOption;
    zqVec4 keyTarget[4];
    zqVec4 keyEye[4];
    float keyFov[4];
    float keyTime[4];
    float keyRange[4];
    float moveRoll;
    cameraAnim* moveAnimation;
    float moveTime;
    float moveLength;
    gameCameraMoveItem* queuedMove[5];
    float queuedEnd[5];
    std::uint8_t moveCount;
    std::uint8_t moveIndex;

    // ---- shake
    cameraAnim* shakeAnimation;
    float shakeTime;
    float shakeAmount;
    std::uint16_t shakeId;
    std::uint16_t shakeKind;
    float shakeLast[3];
    float shakeFade;

    // ---- chase state
    float panBuild, tiltBuild, chaseReserved[2];
    float errX, errY, errZ, zoomErr;
    zqVec3 targetScreen;
    float targetDistance;
    float posX, posY, posZ, zoomPos;
    float chaseX, chaseY, chaseZ, zoomChase;
    float moveX, moveY, moveZ, zoomMove;
    float driftX, driftY, driftZ, driftSquare;
    float halfWidth, zoomScale;
    gameCameraWindowSmoother smoothX, smoothY, smoothWindowReserved[2];
    gameCameraTurnSmoother smoothTurnReservedA, smoothDrift, smoothTurnReservedB;

    // ---- chase settings
    std::uint8_t panStage, zoomStage, panFlags, zoomFlags;
    float panTime, tiltTime, zoomTime, timeReserved;
    float panDead, tiltDead, zoomDead, zoomBand;
    float panBase, tiltBase, zoomBase, zoomBaseLimit;
    float panEase, tiltEase, zoomEase, zoomCap;
    float panResponse, tiltResponse, zoomResponse, capResponse;
    float panHold, tiltHold, zoomHold, capHold;
    std::uint16_t panHolding, tiltHolding, zoomHolding, capHolding;

    // ---- stored lens settings
    std::uint32_t lensWord;
    float lensDistance;
    float lensFactor;
    std::uint8_t lensSwitch;
    float lensReserved[18];

    // ---- view
    std::uint16_t boundFlags;
    std::uint16_t lookOffsetMode;
    zqVec4 lookOffset;
    float elapsed;
    float frameSize;
    float maxFov;
    float currentFrameSize;
    float focusDistance;
    float focusValue;
    float nearLimit;
    float viewBasis[16];
    float prevBasis[16];
    zqVec4 prevTarget;
    float prevFov;
    zqVec4 chaseTarget;
    float chaseFov;
    zqVec4 prevEye;
    float frameLimits[4];
    zqVec4 frameDrift;
    zqVec4 target;
    zqVec4 eye;
    float roll;
    float fov;

    // ---- not part of the record's image: keepInPitch's ease counters
    std::uint8_t easeX;
    std::uint8_t easeZ;
    // The chase's per-frame speed limits (half frames), handed to measureChase.
    float lastSpeedX;
    float lastSpeedY;
};

class gameCameraView : public gameCameraViewFields {
public:
    static constexpr float kMaxAspect = 1.3333334f;
    static constexpr std::uint8_t kNoSubject = 29;

    enum : std::uint32_t {
        kFlagBroadcastRule = 0x1,
        kFlagFocus = 0x2,
        kFlagKeepFocus = 0x4,
        kFlagNearTenth = 0x8,
        kFlagPitchOff = 0x10,
        kFlagGoalEnds = 0x20,
        kFlagFrameAngle = 0x100,
        kFlagReaim = 0x200,
        kFlagMoving = 0x400,
        kFlagClose = 0x800,
    };

    // The record the camera work moves: the match camera's own, except
    // while the work plays on another camera (gameCameraScriptCamera.h).
    static gameCameraView* current;

    // Zero-filled.
    gameCameraView();
    ~gameCameraView();
    gameCameraView(const gameCameraView&) = delete;
    gameCameraView& operator=(const gameCameraView&) = delete;

    // ---- start-up and resets
    void init();
    void reset();
    void resetAll();
    void resetForMatch();
    void resetMotion();
    void resetMove();
    void resetChase();

    // ---- setters and getters
    void setPlaybackSubjects() { playbackSubjects = 1; }
    std::uint32_t getPlaybackSubjects() const { return playbackSubjects; }
    void bindCamera(cameraLookAt* cam, std::uint32_t word);
    void setTimeScale(float s);
    std::uint32_t getFlags() const { return flags; }
    void setFlagsWord(std::uint32_t w);
    void setFlags(std::uint32_t b);
    void clearFlags(std::uint32_t b);
    void replaceLowFlags(std::uint8_t b);
    void setFrameHook(void (*fn)()) { frameHook = fn; }
    // The draw camera's focus switch from flag 0x2 (when one is bound).
    void syncFocus();

    void setMainSubject(std::uint8_t id);
    void setFrameSubject(std::uint8_t id);
    void setAimSubject(std::uint8_t id);
    std::uint8_t getSubject(std::int32_t list, std::int32_t i) const;
    std::uint8_t getSubjectCount(std::int32_t list) const { return list == 0 ? mainCount : aimCount; }
    std::uint8_t getMainSubject() const { return mainSubject[0]; }
    std::uint8_t getAimSubject() const { return aimSubject[0]; }
    std::uint8_t getSubjectFlags() const { return subjectFlags; }
    void setSubjectFlags(std::uint8_t b);
    void markSubjectKept() { framingFlags = static_cast<std::uint16_t>(framingFlags | 0x100u); }
    void setFramingMode(std::uint32_t mode, float time, float value);
    void clearFramingMode();
    void setFacingLead(float v);
    void setMotionLead(float v);
    void setLift(float v) { lift = v; }
    void setFramingScale(float v) { framingScale = v; }
    float getFacingLead() const { return facingLead; }
    float getMotionLead() const { return motionLead; }
    float getLift() const { return lift; }
    float getFramingScale() const { return framingScale; }
    float getFramingTime() const { return framingTime; }
    float getFramingValue() const { return framingValue; }
    void setAimAngle(std::uint16_t a) { aimAngle = a; }
    std::uint16_t getAimAngle() const { return aimAngle; }
    // i outside 0..3 is ignored (null answered).
    void setExtraSubject(std::int32_t i, sysActor* actor);
    sysActor* getExtraSubject(std::int32_t i) const;
    void setFixedPoint(float x, float y, float z);
    void setAimPoint(float x, float y, float z);

    void setFrameSize(float s);
    void setFrameAngle(float a);
    float getFrameSize() const;
    float getRequestedFrameSize() const { return frameSize; }
    void setFocusValue(float v) { focusValue = v; }

    void setChaseTimes(float t, float dead);
    void setPanTimes(float t, float ease, float dead);
    void setZoomTimes(float t, float ease, float dead);
    void setChaseLimit(float v);
    void setChaseSpeed(float v);
    void setChaseCap(float v);
    float getZoomBand() const { return zoomBand; }
    float getPanTime() const { return panTime; }
    void resetZoomChase();
    void resetChaseStages();

    void setBoundFlags(std::uint16_t b) { boundFlags = b; }
    std::uint16_t getBoundFlags() const { return boundFlags; }
    void setLookOffset(float x, float y, float z) { lookOffset = {x, y, z, 0.0f}; }
    void getLookOffset(float* x, float* y, float* z) const;
    void getEye(zqVec4* out) const;

    // i outside 0..3 is ignored.
    void setKeyTarget(std::int32_t i, float x, float y, float z);
    void setKeyEye(std::int32_t i, float x, float y, float z);
    void setKeyFov(std::int32_t i, float v);
    void setKeyTime(std::int32_t i, float v);
    void setKeyRange(std::int32_t i, float v);
    void setMoveRoll(float v) { moveRoll = v; }
    void setMoveOption(std::uint8_t o) { moveOption = o; }
    void setMoveLength(float n);
    void setMoveFraction(float f) { moveTime = moveLength * f; }
    float getMoveLength() const { return moveLength; }
    void setMoveMode(std::uint8_t m) { moveMode = m; }
    std::uint32_t getMoveKind() const { return moveMode & 15u; }
    std::uint32_t getMoveKeyCount() const;
    void setMoveState(std::uint8_t s);
    std::uint32_t getMovePosition() const;

    // ---- camera moves
    void startMove(gameCameraMoveItem* item, std::uint8_t mode);
    void queueMove(gameCameraMoveItem* item);
    float bindMoveItem(gameCameraMoveItem* item, std::uint8_t mode);
    void startPositionMove(std::uint32_t p);
    void startKeyedMove(std::uint8_t sf, std::uint8_t mode, gameCameraMoveItem* item, float length);
    void startCameraWork(std::uint32_t n);
    bool stepMove();
    void evaluateMove();

    // ---- shake
    void setShakeAmount(float a) { shakeAmount = a; }
    void resetShake();
    void requestShake(std::uint16_t kind);
    void startShake(std::uint16_t id);
    void shakeStep();

    // ---- per-frame pipeline
    bool frame();
    void recompute();
    void updateAim();
    void updateLens();
    void applyFrameSize(float d);
    void applyLookOffset();
    float groundDistance() const;
    void visibleStands(std::uint32_t* a, std::uint32_t* b, std::uint32_t* c) const;
    void buildBasis(const zqVec4& from, const zqVec4& to, float* out) const;
    void rebuildBasis() { buildBasis(eye, target, viewBasis); }
    // Point with weight w into view space (x right, y down on screen, depth).
    zqVec4 toView(const zqVec4& p) const;
    zqVec4 fromView(const zqVec4& v) const;

    // ---- subjects and framing (ids above 28 answer the neutral value)
    game::Player* subjectActor(std::uint8_t id) const;
    zqVec4 subjectPosition(std::uint8_t id) const;
    std::uint16_t subjectFacing(std::uint8_t id) const;
    zqVec4 subjectVelocity(std::uint8_t id) const;
    bool subjectPresent(std::uint8_t id) const;
    // Body height in centimetres; 0 without an actor.
    float subjectBodyHeight(std::uint8_t id) const;
    void subjectShape(std::uint8_t id, gameCameraSubjectShape* out) const;
    void personShape(std::uint8_t id, bool force, gameCameraSubjectShape* out) const;
    // The mean position of the aim subjects (w 1).
    zqVec4 aimCentre() const;
    void updateSubjectScreen();
    void projectShape(const gameCameraSubjectShape& s, float W, float H, zqVec4* centre, zqVec3* half);
    std::uint32_t buildSubjectMask(std::uint32_t mode, std::uint8_t main) const;
    std::uint32_t filterNearMain(std::uint32_t mask, std::uint8_t main, float scale) const;
    // Answers the smallest gap met, in metres, at most 10.
    float chainSubjects(std::uint32_t* mask, float gap, std::int32_t n) const;
    std::uint32_t filterByMotion(std::uint32_t mask, std::uint8_t main, float rate) const;
    void pickExtraSubjects();
    void chooseExtraSubjects();
    float fitFrameSize() const;
    float countNear(float scale, float gap);
    zqVec4 frameTarget(zqVec4* drift, float* limits);
    void placeOnScreen(zqVec4* point, float W, float H, float* limits);
    // With bit 0x4 and an eye inside the widened pitch, a group of the
    // polygon rule may find no crossing: a group without one sets no limit
    // on its side, and with neither group the target stays free.
    void keepInPitch(zqVec4* point);
    void pitchCornerLimit(float px, float pz, float nx, float nz, float W, float H, float py, float* ox, float* oz,
                          float* flag) const;
    void polygonLimit(zqVec4* point, float W, float H);

    // ---- chase
    void chaseStep();
    void zoomChaseStep();
    void resetChaseState();
    void measureChase(float rx, float ry, float W, float H);
    void commitChase(float W, float H);
    void rebuildBasis2(const zqVec4& to);

private:
    void clearRecord();
};

// The holder of the view record in the retry recorders: a 2252-byte image
// (the record's 32-bit layout, pointers written as 0) and a 2460-byte packed
// big-endian form. Loading restores data fields only, never pointers.
class gameCameraViewBlock : public snapshotBase {
public:
    static constexpr std::uint32_t kRawSize = 2252;
    static constexpr std::uint32_t kPackedSize = 2460;
    std::uint32_t size() const override { return kRawSize; }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    gameCameraView* view = gameCameraView::current;
};
// The one holder of the view record (made on first use); the cut-scene
// set-up registers it with the retry recorders.
gameCameraViewBlock* gameCameraViewHolder();

// ------------------------------------------------------------ helpers

// The Overview's angle of a ground direction (x = cos a, z = -sin a).
std::uint16_t gameCameraGroundAngle(float dx, float dz);
std::int32_t gameCameraSubjectToChannel(std::int32_t id);
std::int32_t gameCameraChannelToSubject(std::int32_t c);
bool gameCameraCrossLines(float px, float pz, float qx, float qz, float ax, float az, float bx, float bz, float* t1,
                          float* t2);
// One coordinate of the key path through n (3 or 4) points at key coordinate z.
float gameCameraSplineAt(const float* points, int n, float z);
float gameCameraZoomRatio(float a, float b);
float gameCameraZoomScale(float r, float b);
float gameCameraSmoothWindow(gameCameraWindowSmoother* f, float value, float time, float secondStep);
float gameCameraSmoothTurns(gameCameraTurnSmoother* f, float value, float a, float b, float secondStep);
void gameCameraShiftTurns(gameCameraTurnSmoother* f, float d);
// The ease of one chase axis (pan and tilt, or zoom); a step of 0 or less
// changes nothing.
void gameCameraEaseStep(float* move, float* current, float goal, float lead, float step, float* T, float* R,
                        bool zoom);
// The view message (0x2040003) to the stadium drawing.
void gameCameraPostViewMessage(std::uint32_t sceneWord, std::uint32_t a, std::uint32_t b, std::uint32_t c);

// A playback channel of the replay and cut-scene player as the camera reads
// it; false when the channel is not present.
struct gameCameraPlaybackSubject {
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::uint16_t facing = 0;
    std::uint8_t mirrored = 0;
};
bool gameCameraPlaybackChannel(std::int32_t channel, gameCameraPlaybackSubject* out);
// The replay's speed factor for subject velocities (1 in live play).
float gameCameraReplaySpeedFactor();

// Plain and packed sizes the image walk yields (2252 and 2460).
std::uint32_t gameCameraViewLayoutRawSize();
std::uint32_t gameCameraViewLayoutPackedSize();
