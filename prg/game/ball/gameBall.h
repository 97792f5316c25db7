#pragma once
// The match ball: its motion, predicted path, touch records, goal-line
// bookkeeping, landing marker and model. Its state block (the visual spin to
// linePrevPos) is the ball's retry image.
//
// Names of other pieces: direction = dir; verticalSpeed, vSpeed = vspeed;
// touchState = touchKind; lastTouchState = firstTouchKinds[0]; goalDir =
// goalAngle; arriveFrames = pathLength (the pass-flight countdown; callers
// wanting "valid predicted frames" use 224); touchLock, ballNoTouchFrames,
// touchLockFrames = retouchDelay / contactDelay. predictPath(n) rebuilds n
// entries; the (height, mode) query other pieces call predictPath is
// findPathFrame, and their predictFromRest is predictPath.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/task/sysActor.h"

namespace game {

// The segment query the ball sends the match screen when it leaves the
// pitch and its margin: from and to in metres (height up); the stadium side
// answers a hit kind (0 none, 1 boards, 2 stands), the hit point and the
// unit surface normal, in metres.
struct gameBallSurroundQuery : sysActorMessage {
    static constexpr std::int32_t kCode = 0x30000F0;
    float from[3] = {};
    float to[3] = {};
    std::uint8_t hitKind = 0;
    float hitPoint[3] = {};
    float normal[3] = {};
};

constexpr int kBallPathFrames = 224;  // entry 0 is one step ahead

// The record of one physics step.
struct BallMotion {
    std::uint8_t state = 0;  // 0 rest, 1 flight, 2 roll, 3 carried, 4 settle, 5 held by a scene
    std::int32_t speed = 0;
    float vspeed = 0.0f;
    float x = 0.0f, y = -28.0f, z = 0.0f;
    std::int32_t spin = 0;
    std::uint16_t dir = 0;
    std::uint16_t curl = 0;
    std::uint8_t curlLeft = 0;
};

class Ball : public sysActor, public snapshotBase, public gameFieldObject {
public:
    static constexpr std::uint32_t kSize = 5656;
    static constexpr std::uint32_t kPackedSize = 6308;

    Ball();
    ~Ball() override;
    static Ball* create(sysActor* owner);

    // ---- actor slots
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;  // 7 onMessage
    virtual void frameUpdate();  // 8

    // ---- snapshot (slot 21)
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return kPackedSize; }

    // ---- reset and surroundings
    bool reset();
    bool createMarker();
    void createModel();
    void reboundAtSurroundings();  // gameBallBoundaryRebound
    // ---- physics step (f 0 is taken as 1; predict: no side effects)
    void step(BallMotion* m);  // the match's frame factor, real mode
    void step(BallMotion* m, float f, bool predict);
    void airStep(BallMotion* m);
    void airStep(BallMotion* m, float f);
    void bounce(BallMotion* m);
    void bounce(BallMotion* m, bool predict, float f);
    bool carryStep(BallMotion* m);
    bool carryStep(BallMotion* m, bool predict);
    static void spinAxis(std::int32_t spin, std::uint16_t dir, std::uint16_t curl, std::uint8_t curlLeft,
                         float* tilt, std::uint16_t* heading, float* rate);
    void setSpinVisual(float tilt, std::uint16_t heading, float rate);  // setSpinAxis, setRollDisplay
    void loadMotion(BallMotion* m) const;
    void storeMotion(const BallMotion& m);
    // ---- predicted path
    void predictPath(std::int32_t n);  // other pieces: predictFromRest
    void stepAhead(BallMotion* record, std::int32_t n);
    std::int32_t findPathFrame(std::int32_t height, std::int32_t mode);
    // ---- kicks and touches
    void kick(Player* player, std::int32_t speed, std::uint16_t dir, float lift);
    void launch(Player* player, std::uint16_t dir, std::int32_t speed, float lift, bool record);
    void setLastToucher(std::uint16_t kind);
    void takeByPlayer(Player* player);
    std::int32_t randomDeflect(std::uint16_t w, Player* player);
    std::uint16_t angleToPlayer(Player* player);
    void velocityToPoint(float n, float x, float y, float z, float* out);
    void touchHistoryPush(std::uint8_t slot);
    void resetKindHistory();
    void recordBallAsKicker();
    void notifyCamera();
    // ---- the ball object
    void update();
    void contactCheck();  // the players' contact check
    void applyRebound(const gameBallSurroundQuery& answer);
    bool isReady();
    void updateModel();
    void placeAt(float x, float z);
    void getPosition(float* out) const;  // copyPosition
    bool landingEffect(const float* from, const float* to, float* strength = nullptr);
    void goalLineWatch();
    void onRestored() override;
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    // ---- the two controller words of the match's controller table
    static std::uint32_t controllerWordA(std::uint32_t index);
    static std::uint32_t controllerWordC(std::uint32_t index);

    // ---- state block
    float visualSpin[3] = {};
    float pos[4] = {0.0f, -28.0f, 0.0f, 1.0f};
    float posHistory[20][4] = {};
    float vspeed = 0.0f;
    std::uint8_t visible = 1;
    std::int32_t speed = 0;
    std::uint16_t dir = 0, prevDir = 0;
    std::uint16_t goalAngle = 0;
    std::uint8_t state = 0, prevState = 0;
    std::uint8_t retouchDelay = 0;
    std::uint8_t carryFrames = 0;
    std::uint8_t contactDelay = 0;
    std::uint16_t curl = 0;
    std::uint8_t curlLeft = 0;
    std::uint16_t pathLength = 1;
    std::int32_t spin = 0;
    std::int32_t prevSpeed = 0;
    // touch records
    std::uint16_t touchKind = 0;
    std::int32_t touchKindFrames = 0;
    std::uint8_t touchKindLog[10] = {};
    std::uint8_t toucherLog[10] = {};
    std::uint16_t kindHistory[10] = {};
    std::int32_t kindDurations[10] = {};
    std::uint8_t firstTouchKinds[10] = {};
    float ballRollFriction = 0.0f;
    float pathSpeed[kBallPathFrames] = {};
    float pathX[kBallPathFrames] = {};
    float pathY[kBallPathFrames] = {};
    float pathZ[kBallPathFrames] = {};
    std::uint16_t pathDir[kBallPathFrames] = {};
    std::int32_t pathVspeed[kBallPathFrames] = {};
    std::int32_t lastSpeed = 0;
    float lastVspeed = 0.0f;
    std::uint16_t lastDir = 0;
    float lineCrossPoint[3] = {};
    std::uint8_t overLine = 0;
    std::uint8_t touchFrameCounter = 0;
    std::uint8_t loaded = 0;
    std::uint8_t landingMarkerOn = 0;  // other pieces: ballTargetFlag, eventFlag
    float landingPoint[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::uint8_t holdId = 0xFF;
    std::uint8_t holdKind = 0;
    float holdMatrix[16] = {};
    std::int32_t netMode = 0;
    std::int32_t frameHitKind = 0;
    float linePrevPos[4] = {};
    // Planning fields of the player code, inside the state block so that a
    // retry restores them. Other pieces' touch timer is touchFrameCounter;
    // their camera flag and pending camera effect, ballLostTouch,
    // ballTakeTimer, ballSpinSide, ballTargetHeight, ballHandDelay and the
    // second spin word are added here, in the block's slack, by the issues
    // that build their writers.
    std::uint8_t targetFrame = 0;
    std::int32_t probeFrame = 0;
    std::int32_t firstReachY = 0;
    std::uint8_t keeperState = 0;
    std::uint8_t kickMark = 0;  // cleared by every kick, 1 or 4 by set pieces
    std::uint8_t kickMark2 = 0;       // the second kick byte of the set pieces
    std::uint8_t cameraFlag = 0;
    std::int32_t cameraEffect[2] = {};  // the pending camera-effect pair
    std::uint8_t ballLostTouch = 0;
    std::uint8_t ballTakeTimer = 0;
    std::uint8_t ballSpinSide = 0;
    std::int32_t ballTargetHeight = 0;
    std::uint8_t ballHandDelay = 0;
    std::int32_t spin2 = 0;           // the second spin word
    std::uint8_t carryBlendFrames = 4;  // the blend length of a carry
    // ---- owned objects
    void* landingMarker = nullptr;
    BallModel* model = nullptr;
    std::uint8_t skipModel = 0;
    std::uint32_t ballKind = 0;  // the ball data kind of the match
    float replayPosition[3] = {0.0f, -28.0f, 0.0f};  // the replay's ball while playback is on
    std::uint8_t overLineThisFrame = 0;  // the watch saw the crossing of 13483 this update
    std::uint8_t markerShown = 0;  // the landing marker's visible byte
    std::uint32_t landingPuffs = 0;  // bounce puffs asked of the stadium side
    std::int32_t surroundQueries = 0;  // wraps from 99999 to 0
    std::int32_t lastReboundEvent = 0;  // AI decision sub-kind of the last board rebound (5, 12)
    // The ball mode and delay the ball asks of the match camera (0 follow
    // play, 1 follow a lofted kick); the camera reads them each frame.
    std::int32_t cameraBallMode = 0;
    std::int32_t cameraBallDelay = 0;
    // The retry recorders' references to the ball, cleared by canEnd.
    bool registered = false;  // no model for this ball (set before 0x3000007)

private:
    void rollStep(BallMotion* m, float f, bool predict);
    float rollFriction() const;
    void updateSpinVisual(const BallMotion& m);
    void postSync();
    void frameCollision();

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The ball's state block: offsets of the save image (5,656 bytes). Every
// field is written little-endian at its offset; the tail after the last
// field is zero.
namespace ballImage {
constexpr std::uint32_t kVisualSpin = 0, kPos = 12, kPosHistory = 28, kVelocity = 348, kVspeed = 352;
constexpr std::uint32_t kVisible = 364, kSpeed = 368, kDir = 372, kPrevDir = 374, kGoalAngle = 376;
constexpr std::uint32_t kState = 378, kPrevState = 379, kRetouchDelay = 380, kCarryFrames = 381;
constexpr std::uint32_t kContactDelay = 382, kCurl = 384, kCurlLeft = 386, kPathLength = 388, kSpin = 392;
constexpr std::uint32_t kPrevSpeed = 396, kTouchKind = 400, kTouchKindFrames = 404, kTouchKindLog = 408;
constexpr std::uint32_t kToucherLog = 418, kKindHistory = 428, kKindDurations = 448, kFirstTouchKinds = 488;
constexpr std::uint32_t kRollFriction = 500, kPathSpeed = 504, kPathX = 1400, kPathY = 2296, kPathZ = 3192;
constexpr std::uint32_t kPathDir = 4088, kPathVspeed = 4536, kLastSpeed = 5432, kLastVspeed = 5436;
constexpr std::uint32_t kLastDir = 5440, kLineCrossPoint = 5444, kOverLine = 5456, kTouchFrameCounter = 5457;
constexpr std::uint32_t kLoaded = 5458, kLandingMarkerOn = 5459, kLandingPoint = 5460, kHoldId = 5476;
constexpr std::uint32_t kHoldKind = 5477, kHoldMatrix = 5480, kNetMode = 5544, kFrameHitKind = 5548;
constexpr std::uint32_t kLinePrevPos = 5552;
// The fields other code reads, in the block's slack.
constexpr std::uint32_t kTargetFrame = 5568, kKeeperState = 5569, kKickMark = 5570, kKickMark2 = 5571;
constexpr std::uint32_t kProbeFrame = 5572, kFirstReachY = 5576, kCameraFlag = 5580, kBallLostTouch = 5581;
constexpr std::uint32_t kBallTakeTimer = 5582, kBallSpinSide = 5583, kCameraEffect = 5584;
constexpr std::uint32_t kBallTargetHeight = 5592, kBallHandDelay = 5596, kCarryBlendFrames = 5597;
constexpr std::uint32_t kSpin2 = 5600, kEnd = 5604;
}  // namespace ballImage

// sqrt(x^2 + z^2) of a vector: the height is left out.
float gameHorizontalLength(const float* v);

}  // namespace game
