#pragma once
// The match ball: its motion, predicted path, touch records, goal-line
// bookkeeping, landing marker and model. Its state block (the visual spin to
// linePrevPos) is the ball's retry image.
//
// Other names in use: direction = dir; verticalSpeed, vSpeed = vspeed;
// touchState = touchKind; lastTouchState = firstTouchKinds[0]; goalDir =
// goalAngle; arriveFrames = pathLength (the pass-flight countdown; callers
// wanting "valid predicted frames" use 224); touchLock, ballNoTouchFrames,
// touchLockFrames = retouchDelay / contactDelay. predictPath(n) rebuilds n
// entries; the (height, mode) query elsewhere called predictPath is
// findPathFrame, and their predictFromRest is predictPath.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/task/sysActor.h"

namespace game {

// The segment query the ball sends the match screen when it leaves the
// pitch and its margin: from and to in metres (height up); the stadium side
// answers a hit kind (0 none, 1 boards, 2 stands), the hit point in metres
// and the ball's unit direction reflected at the surface it met, and sets
// `answered`. Unanswered, the default stadium's surroundings answer
// (stSurroundingsQuery).
struct gameBallSurroundQuery : sysActorMessage {
    static constexpr std::int32_t kCode = 0x30000F0;
    float from[3] = {};
    float to[3] = {};
    std::uint8_t answered = 0;
    std::uint8_t hitKind = 0;
    float hitPoint[3] = {};
    float reflected[3] = {};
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
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    // The packed image's rows, built from the one list of state fields.
    gameCellLayout cellLayout() const;

    // ---- reset, surroundings, model and landing marker
    bool reset();
    void reboundAtSurroundings();  // gameBallBoundaryRebound
    // The rebound from the stadium side's answer.
    void applyRebound(const gameBallSurroundQuery& answer);
    void createModel();   // on match message 0x3000007
    bool createMarker();  // run once the model is built; answers ready
    bool isReady();
    void updateModel();
    // ---- physics step. f is the frame factor (0 taken as 1); predict runs
    // the same step with no side effects. The one-argument forms run the
    // real step at the match's frame factor.
    void step(BallMotion* m);
    void step(BallMotion* m, float f, bool predict);
    void airStep(BallMotion* m);
    void airStep(BallMotion* m, float f);
    void bounce(BallMotion* m);
    void bounce(BallMotion* m, bool predict, float f);
    // True when it placed the ball itself; false: the step goes on as a roll.
    bool carryStep(BallMotion* m);
    bool carryStep(BallMotion* m, bool predict);
    // While the carrier's motion grips the ball with a hand, the ball
    // follows that hand bone; false when no hand holds it.
    bool followHand(BallMotion* m, Player* carrier);
    // The motion fields to and from a step record.
    void loadMotion(BallMotion* m) const;
    void storeMotion(const BallMotion& m);
    // The visual spin from the motion values; setSpinVisual turns the model
    // by it (also called setSpinAxis, setRollDisplay).
    static void spinAxis(std::int32_t spin, std::uint16_t dir, std::uint16_t curl, std::uint8_t curlLeft,
                         float* tilt, std::uint16_t* heading, float* rate);
    void setSpinVisual(float tilt, std::uint16_t heading, float rate);
    // ---- predicted path
    void predictPath(std::int32_t n);
    void stepAhead(BallMotion* record, std::int32_t n);  // also called stepRecord
    std::int32_t findPathFrame(std::int32_t height, std::int32_t mode);
    // ---- kicks and touches
    void kick(Player* player, std::int32_t speed, std::uint16_t dir, float lift);
    // record: write the touch as kind 0 (the kicker's touch).
    void launch(Player* player, std::uint16_t dir, std::int32_t speed, float lift, bool record);
    void setLastToucher(std::uint16_t kind);
    void takeByPlayer(Player* player);
    // A lift adjustment in -64..64 for a ball leaving a player at angle w.
    std::int32_t randomDeflect(std::uint16_t w, Player* player);
    std::uint16_t angleToPlayer(Player* player);
    // The velocity (x, y, z into out) that carries the ball to the point in
    // n frames.
    void velocityToPoint(float n, float x, float y, float z, float* out);
    void touchHistoryPush(std::uint8_t slot);
    void recordBallAsKicker();
    void notifyCamera();      // after lofted kicks
    void resetKindHistory();  // kindHistory all 255
    // The possession record the dribble code asks for (player, 0): the
    // possessor id, the reaction values and the repeat-touch count. It has
    // no body of its own yet; the issue that builds the dribble touches
    // decides whether it is takeByPlayer.
    void gainBy(Player* player, std::int32_t mode);
    // ---- the ball object and its update
    void placeAt(float x, float z);
    // The bounce puff; answers whether one was asked for (and its strength).
    bool landingEffect(const float* from, const float* to, float* strength = nullptr);
    void onRestored() override;
    // The replay's ball position while a replay plays, else pos.
    const float* getPosition() const;
    void copyPosition(float out[4]) const;
    // The ball's own update (run by frameUpdate, the LAN ball sync and the
    // catch-up of game event 1). Not the task tree's update, which stays
    // empty so that the tree does not step the ball a second time.
    void stepUpdate();
    // ---- ball-player contact
    // Once per update while contactDelay is 0: every player near enough
    // meets the ball through his contact mode; the walk stops once a
    // reaction has set contactDelay, so no second player touches the ball
    // in the same step.
    void contactCheck();
    // True when the player dealt with the ball (a reaction ran or was
    // refused); radiusSq is the caller's reach, which the motion and the
    // ball's height may widen or narrow.
    bool contactTest(Player* player, std::int32_t radiusSq);
    // 1 when the ball escapes the player's upper body, 0 when he takes it
    // on; a is the weight of the angle term.
    std::int32_t ballEscapes(Player* player, std::int32_t a);
    bool deflectOffBody(Player* player);
    bool playerKeepsBall(Player* player);
    bool isContactMotion(Player* player);  // motion kind 8..10
    bool withinReach(Player* player);
    bool pokeAway(Player* player);
    void dribblePush(Player* player);
    // 1 when it acted (the touch was too heavy to control); dir is the
    // direction of the reaction, kickFlag 0 for the deflection's call.
    std::int32_t heavyTouch(Player* player, std::uint16_t dir, std::int32_t kickFlag, std::int32_t kind);
    void trapLow(Player* player, std::uint16_t dir);
    // The y value a player of the given stature byte reaches at factor n:
    // ((-148 - stature) x n) / 180; the ball is above it when its y is less.
    static std::int32_t reachHeight(std::int32_t stature, std::int32_t n);
    // ---- goal line
    void goalLineWatch();  // once per update
    // ---- the two controller words of the match's controller table
    static std::uint32_t controllerWordA(std::uint32_t index);
    static std::uint32_t controllerWordC(std::uint32_t index);

    // ---- state block: the retry image (5656 bytes, little-endian, every
    // field at its natural alignment; packed 6308 bytes by the database's
    // ball layout, one big-endian cell per field). The offset of each field
    // in the image is given on its line. The slots between the named
    // fields hold what the player, keeper and set-piece code keep in the
    // ball, so that a retry restores them; free slots are `spare`.
    float visualSpin[3] = {};            //    0 tilt, heading, rate
    float pos[4] = {0.0f, -28.0f, 0.0f, 1.0f};  //   12
    float posHistory[20][4] = {};        //   28 newest first
    float velocityX = 0.0f;              //  348 a velocity record of four
    float vspeed = 0.0f;                 //  352 words; only vspeed is used
    float velocityZW[2] = {};            //  356
    std::uint8_t visible = 1;            //  364
    std::uint8_t cameraFlag = 0;         //  365 the camera's ball flag
    std::uint8_t touchPart = 0;          //  366 the body part of the last touch
    std::int32_t speed = 0;              //  368
    std::int32_t launchValue = 0;        //  372 kept by the kick code
    std::int32_t spin2 = 0;              //  376 the second spin word
    std::uint8_t kickMark = 0;           //  380 cleared by every kick, 1 or 4 by set pieces
    std::uint8_t kickMark2 = 0;          //  381 cleared with kickMark
    std::uint16_t dir = 0;               //  382
    std::uint16_t prevDir = 0;           //  384
    float cameraEffect[2] = {};          //  388 the pending camera-effect pair
    std::uint16_t goalAngle = 0;         //  396
    std::uint16_t touchDir = 0;          //  398 written by the contact motion test
    std::uint16_t passState = 0;         //  400
    std::uint16_t spareH0[2] = {};       //  402
    std::uint8_t state = 0;              //  406 also called holdState, flight state
    std::uint8_t prevState = 0;          //  407
    std::uint8_t retouchDelay = 0;       //  408 touchLock, ballNoTouchFrames
    std::uint8_t carryFrames = 0;        //  409
    std::uint8_t contactDelay = 0;       //  410 ballKickNoTouchFrames
    std::uint8_t lostTouch = 0;          //  411 ballLostTouch: a re-gather failed
    std::uint8_t takeTimer = 0;          //  412 ballTakeTimer
    std::uint16_t curl = 0;              //  414
    std::uint8_t curlLeft = 0;           //  416
    std::uint16_t pathLength = 1;        //  418 the pass-flight countdown
    std::uint8_t spinSide = 0;           //  420 ballSpinSide, written by a poke
    std::uint8_t handDelay = 0;          //  421 ballHandDelay
    std::uint8_t stateFlags = 0;         //  422 the state flag byte
    std::int32_t spin = 0;               //  424
    std::int32_t prevSpeed = 0;          //  428
    std::int32_t targetHeight = 0;       //  432 ballTargetHeight: y of the last off-ball plan
    std::int32_t probeFrame = 0;         //  436 planFrame (int copy)
    // touch records
    std::uint16_t touchKind = 0;         //  440 touchState
    std::int32_t touchKindFrames = 0;    //  444
    std::uint8_t touchKindLog[10] = {};  //  448 ballTouchKindHistory, ballContactKind
    std::uint8_t toucherLog[10] = {};    //  458 ballToucherHistory; [0] toucherSlot
    std::uint16_t kindHistory[10] = {};  //  468 255 empty
    std::uint16_t spareH1[2] = {};       //  488
    std::int32_t kindDurations[10] = {}; //  492
    std::uint8_t firstTouchKinds[10] = {};  //  532 [0] lastTouchState
    float ballRollFriction = 0.0f;       //  544
    std::int32_t firstReachY = 0;        //  548
    std::int32_t spareW0[2] = {};        //  552
    // predicted path; entry 0 is one step ahead
    std::int32_t pathSpeed[kBallPathFrames] = {};  //  560
    float pathX[kBallPathFrames] = {};   // 1456
    float pathY[kBallPathFrames] = {};   // 2352 pathHeight
    float pathZ[kBallPathFrames] = {};   // 3248
    std::uint16_t pathDir[kBallPathFrames] = {};  // 4144
    std::int32_t pathVspeed[kBallPathFrames] = {};  // 4592 pathVSpeed
    std::int32_t lastSpeed = 0;          // 5488
    float lastVspeed = 0.0f;             // 5492
    std::int32_t spareW1 = 0;            // 5496
    std::uint16_t lastDir = 0;           // 5500
    std::uint8_t targetFrame = 0;        // 5502 the interception frame byte, planFrame
    std::uint8_t keeperState = 0;        // 5503
    std::uint16_t spareH2 = 0;           // 5504
    std::uint8_t spareB0 = 0;            // 5506
    float lineCrossPoint[3] = {};        // 5508
    std::int32_t spareW2[4] = {};        // 5520
    std::uint8_t overLine = 0;           // 5536
    std::uint16_t spareH3 = 0;           // 5538
    std::uint8_t touchFrameCounter = 0;  // 5540 the touch timer
    std::uint8_t loaded = 0;             // 5541
    std::uint8_t landingMarkerOn = 0;    // 5542 ballTargetFlag, eventFlag
    float landingPoint[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // 5544 x, spare, z, spare; eventPoint
    std::uint8_t holdId = 0xFF;          // 5560 an actor id
    std::uint8_t holdKind = 0;           // 5561
    float holdMatrix[16] = {};           // 5564
    std::int32_t netMode = 0;            // 5628
    std::int32_t frameHitKind = 0;       // 5632
    std::int32_t spareW3 = 0;            // 5636
    float linePrevPos[4] = {};           // 5640 (w is 1.0 again after unpacking)
    // ---- owned objects
    void* landingMarker = nullptr;
    BallModel* model = nullptr;

    // ---- outside the state block
    std::uint8_t skipModel = 0;      // no model for this ball (set before 0x3000007)
    std::uint32_t ballKind = 0;      // the ball data kind of the match
    float replayPosition[4] = {0.0f, -28.0f, 0.0f, 1.0f};  // the replay's ball while playback is on
    std::uint8_t markerShown = 0;    // the landing marker's visible byte
    std::uint8_t overLineThisFrame = 0;  // the watch saw the crossing of 13483 this update
    std::uint8_t carryBlendFrames = 4;   // the blend length of a carry
    std::uint32_t landingPuffs = 0;  // bounce puffs asked of the stadium side
    std::int32_t surroundQueries = 0;    // wraps from 99999 to 0
    std::int32_t lastReboundEvent = 0;   // AI decision sub-kind of the last board rebound (5, 12)
    // The restart byte and word: cleared by each restart set-up and when its
    // placement is applied.
    std::uint8_t restartByte = 0;
    std::uint32_t restartWord = 0;
    // Set by the shoot-out after each kick: the ball takes no further part.
    std::uint8_t dead = 0;
    // The ball's sub-kind byte, which names the set piece the highlights'
    // set-piece scene is about (1, 5, 10, 15; 3; 4). No rule of the match
    // writes it, so it stays 0 and the scene is the plain one.
    std::uint8_t subKind = 0;
    // The ball mode and delay the ball asks of the match camera (0 follow
    // play, 1 follow a lofted kick); the camera reads them each frame.
    std::int32_t cameraBallMode = 0;
    std::int32_t cameraBallDelay = 0;
    // The follow time the ball asks of the current camera (60.0 after a
    // poke-away).
    float cameraBallFollow = 0.0f;
    // How the ball left over a goal line, noted by the out-of-play event
    // for the stoppage notes: the touch kind it left with and the one
    // before, and its speed then.
    std::uint16_t outTouchKind = 0;
    std::uint16_t outPrevTouchKind = 0;
    std::int32_t outSpeed = 0;

private:
    void rollStep(BallMotion* m, float f, bool predict);
    float rollFriction() const;
    void updateSpinVisual(const BallMotion& m);
    void postSync();

protected:
    void takeImage(const std::uint8_t* image) override;
};

// sqrt(x^2 + z^2) of a vector: the height is left out.
float gameHorizontalLength(const float* v);

}  // namespace game
