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
    void reboundAtSurroundings();
    // ---- physics step
    void step(BallMotion* m);
    void airStep(BallMotion* m);
    void bounce(BallMotion* m);
    void carryStep(BallMotion* m);
    void setSpinVisual(float tilt, std::uint16_t heading, float rate);  // setSpinAxis, setRollDisplay
    // ---- predicted path
    void predictPath(std::int32_t n);
    void stepAhead(BallMotion* record, std::int32_t n);
    std::int32_t findPathFrame(std::int32_t height, std::int32_t mode);
    // ---- kicks and touches
    void kick(Player* player, std::int32_t speed, std::uint16_t dir, float lift);
    void launch(Player* player, std::uint16_t dir, std::int32_t speed, float lift, const void* record);
    void setLastToucher(std::uint16_t kind);
    void takeByPlayer(Player* player);
    void randomDeflect(std::int32_t w, Player* player);
    std::uint16_t angleToPlayer(Player* player);
    void velocityToPoint(std::int32_t n, float x, float y, float z);
    void touchHistoryPush(std::uint8_t slot);
    void recordBallAsKicker();
    // ---- the ball object
    void placeAt(float x, float y, float z);
    void landingEffect(const float* from, const float* to);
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
    std::uint8_t touchKindFrames = 0;
    std::uint8_t touchKindLog[10] = {};
    std::uint8_t toucherLog[10] = {};
    std::uint8_t kindHistory[10] = {};
    std::int32_t kindDurations[10] = {};
    std::uint8_t firstTouchKinds[2] = {};
    float ballRollFriction = 0.0f;
    float pathSpeed[kBallPathFrames] = {};
    float pathX[kBallPathFrames] = {};
    float pathY[kBallPathFrames] = {};
    float pathZ[kBallPathFrames] = {};
    std::uint16_t pathDir[kBallPathFrames] = {};
    float pathVspeed[kBallPathFrames] = {};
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
    // ---- owned objects
    void* landingMarker = nullptr;
    BallModel* model = nullptr;
};

// sqrt(x^2 + z^2) of a vector: the height is left out.
float gameHorizontalLength(const float* v);

}  // namespace game
