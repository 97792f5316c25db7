#pragma once
// The match player: one object per footballer (and per official's body). The
// whole match state of a player is one plain block, plState, so that it can
// be copied, saved into a retry snapshot and packed as one unit. Two classes
// derive from it: game::TeamPlayer (the squad player, 32 per side) and
// game::DemoPlayer (the cut-scene player, prg/demo/demoPlayer.h).
//
// Members are grouped by topic; each group has a one-line heading.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"
#include "prg/system/task/sysActor.h"

class gameAnime;

// The common base of the match objects: an actor with one more word.
// Other slots of the match classes' tables: 8 initialise, 9 release,
// 10 creation check, 11 isLoaded.
class gameMatchActor : public sysActor {
public:
    std::uint32_t matchWord = 0;
};

// The interface through which the camera follows players, ball and
// officials.
class gameFieldObject {
public:
    virtual ~gameFieldObject() = default;
    virtual void getPoint(int part, float out[4]) const;
    virtual void getSecondPoint(float out[4]) const;
    virtual void fieldNoOp1() {}
    virtual void fieldNoOp2() {}
    virtual void fieldNoOp3() {}
};

// The second snapshot record of a player: the motion channel's replay
// record (520 bytes, packed 652), over the channel it works on.
class gameAnimeSnapshot : public snapshotBase {
public:
    std::uint32_t size() const override { return 520; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return 652; }
    gameAnime* anime2 = nullptr;
};

// The player's state block. Field order is that of the retry snapshot (528
// bytes there); names of other pieces are in the comments as aliases. A
// field is declared once under its own name: where an action gives a work
// field a meaning of its own, it reads it through an accessor pair in its
// own source file (kickDir() over workWordA, for example), never through a
// second field or a union.
struct plState {
    // ---- identity
    std::uint8_t slot = 0;          // plSlot: 0 none, 1..11, 12..22
    std::uint8_t loaded = 0;        // motion channel ready
    std::uint8_t lookHoldTime = 0;
    std::uint16_t workWord0 = 0;
    std::uint8_t role = 0;          // 0 the goalkeeper
    std::uint8_t playerId = 0;      // plPlayerId: kind bits 0-2, squad index 3-7
    std::uint8_t side = 0;
    std::int16_t attackDir = 1;
    // ---- action
    std::uint8_t action = 0;        // plAction; written only by setAction
    std::uint16_t subState = 0;     // plSubState
    std::uint16_t savedAction = 255;  // plSavedAction, 255 none
    // ---- movement
    std::int32_t speed = 0;         // plRunSpeed
    std::int32_t motionSpeed = 0;   // plMotionSpeed
    // 0 a pad, 2 the computer. Aliases: inputSource, plControlMode, the
    // field controlMode of other pieces (the operation keeps that name).
    std::uint8_t controlKind = 2;
    std::uint8_t jostleTime = 0;    // alias kickMode
    std::uint16_t facing = 0;       // plFacing
    std::uint16_t moveDir = 0;      // plMoveDir
    std::uint16_t baseFacing = 0;   // plBaseFacing, attackAngle
    std::uint16_t wantDir = 0;
    std::uint16_t workWordC = 0;    // aim direction; reach speed; giveWayDir
    std::uint16_t workWordA = 0;    // kickDir (plKickDir, planFacing, plStrikeDir, plGuardDir)
    std::uint16_t plannedDir = 0;   // plKickDir2, plPassRunHeading, planAimAngle
    std::uint16_t targetFacing = 0; // plTargetFacing, plTurnGoal
    std::uint16_t targetDir2 = 0;   // plTurnTarget
    std::int16_t turnRate = 0;
    std::uint16_t workWordB = 0;    // approachMode; duel values
    std::uint16_t gaitState = 0;
    // ---- countdowns and work bytes
    std::uint8_t countA = 0;        // run-up approach timer
    std::uint8_t countB = 0;
    std::uint8_t inputHoldTime = 0; // while set, think replays commandCopy (commandHold, plCmdHoldCount)
    std::uint8_t countD = 0;
    std::uint16_t heldFacing = 0;   // plKeptFacing, plTurnFromDir, turnFromFacing
    std::uint8_t countE = 0;        // followHold
    std::uint8_t workByteA = 0;     // lockCount; plKeeperMode, plReplanMark, guardStep
    std::uint8_t countF = 0;        // chaseTimer
    std::uint8_t padIndex = 8;      // plPadSlot, padSlot; 8 none
    std::uint8_t targetSlot = 0;    // plTargetSlot
    std::uint8_t prevTargetSlot = 0;
    std::uint8_t workByteB = 0;     // giveWayMode
    std::uint8_t workByteC = 0;
    std::uint8_t kickFlag = 0;      // shotFlag
    std::uint8_t kickPower = 0;     // plKickPower 0..128
    std::uint8_t workByteD = 0;     // chaseCount, setupTimer
    std::uint8_t workByteE = 0;     // chaseHold
    std::uint8_t workByteF = 0;     // touchFlags, plTouchFlags
    std::uint8_t touchTechnique = 0;
    // ---- abilities derived at set-up
    std::int32_t baseSpeed = 0;     // plBaseSpeed = plFastRunSpeed, plCruiseSpeed
    std::int32_t topSpeed = 0;      // plTopSpeed
    std::uint8_t speedPenalty = 0;  // plSpeedLoss, speedReduction
    std::uint8_t contactFrame = 0;  // plContactFrame
    std::uint8_t staminaPenalty2 = 129;
    std::uint8_t skillA = 0;        // plAbilityRatingA, ability2Scaled
    std::uint8_t skillB = 0;        // plDefenceRating = plReactionRating, formRating
    std::uint8_t skillC = 0;        // plAbilityRatingB
    std::uint8_t waitTimer = 0;     // plWaitCount, waitFrames
    std::uint8_t countG = 0;
    std::uint8_t workByte1 = 0;
    std::uint8_t countH = 0;
    std::uint8_t contactState = 0;  // plContactState, contactLock
    std::uint16_t reachSpeed = 0;   // plKickStrength
    // ---- targets
    float targetX = 0.0f, targetZ = 0.0f;  // plTargetPos, moveTarget
    float specialTargetA = 0.0f, specialTargetB = 0.0f;  // plActionTarget, keeperTarget
    std::int32_t actionWork[8] = {};  // [0] giveWayCause, [1-2] giveWayPoint, [3] giveWayFrom,
                                      // [2] kickSpeedPass, [5] kickSpeedShot, [7] chaseOrder
    // ---- commands: stickInput holds the stick bits and dash (other pieces'
    // held word, commandHeld), buttonInput the buttons (their newly pressed
    // word, commandPressed), commandCopy the kept word (commandSaved).
    std::uint32_t stickInput = 0;
    std::uint32_t buttonInput = 0;
    std::uint32_t commandCopy = 0;
    std::uint32_t stickBits = 0;
    std::uint32_t workWords[6] = {};  // plKickVariant/plPassRunSpeed, plShotStrength/plPassRunMode, ...
    // ---- position
    float pos[4] = {};     // plPosition: x, y (-height), z, w
    float prevPos[4] = {};
    float vel[3] = {};     // plVelocity
    std::uint16_t workHalf[2] = {};
    std::uint8_t workBytes5[5] = {};  // [0] pad option byte, [2] countI, [4] workByteH
    std::int32_t workInt = 0;
    // ---- perception (written once a frame before the players step)
    std::uint16_t ballAngle = 0;   // plAngleToBall
    std::int32_t ballDistSq = 0;
    std::int32_t ballDist = 0;
    std::uint16_t ownGoalAngle = 0;
    std::int32_t ownGoalDistSq = 0;
    std::uint16_t goalAngle = 0;   // attackGoalAngle
    std::int32_t goalDistSq = 0;
    std::uint16_t angleTo[kGameSlots] = {};
    float distSqTo[kGameSlots] = {};
    std::uint8_t nearBySide[2][11] = {};  // plSortedSlots, nearestIds
    // ---- calling for the ball
    std::int32_t callCount = 0;
    std::uint8_t callLevel = 0;
    std::uint8_t workBytes6[6] = {};
    std::uint8_t callTimer = 0;
    std::uint8_t workByte2 = 0;
    std::uint8_t workByteG = 0;    // stepCount of the run-up
    std::uint8_t workBytes2[2] = {};
    std::uint32_t workIntH = 0;
    std::uint32_t kickAim = 0;     // a u16 angle for the next first-time kick
    std::uint8_t workByte3 = 0;
    std::uint16_t workWordD = 0;
    std::int16_t waitX = 0, waitZ = 0;  // plWaitPoint, keeperHome
    std::uint16_t turnAbility = 0;
    std::uint8_t frameCountdown = 0;
    std::uint16_t workHalf2[2] = {};
    // ---- flags
    std::uint8_t workFlag = 0;
    std::uint32_t frameFlags = 0;  // plFrameFlags
    std::uint32_t stateFlags = 0;
    std::uint8_t active = 0;
    std::uint8_t actionStep = 0;   // plStepCount, stepCounter
    float syncBallX = 0.0f;        // plContactBallX, syncContactX
    float kickClock = 0.0f;        // play counter: plKickClock, plControlTime, ballTimer, sinceBallPlayed
    // ---- holding and scenes
    std::uint8_t holdIds[2] = {0xFF, 0xFF};
    std::int32_t holdParts[2] = {-1, -1};
    float holdPull = 0.0f;
    std::uint8_t sceneGroup = 0;
    std::uint8_t savedActive = 0;
    std::int32_t goalLineState = 0;
};

namespace game {

class Player : public gameMatchActor, public snapshotBase, public gameFieldObject {
public:
    Player(std::uint8_t side, std::uint8_t index, SquadEntry* data);
    ~Player() override;
    // Allocates a player without data and asks its creation check.
    static Player* create(std::uint8_t side, std::uint8_t index);

    // ---- actor slots 0-16 (slot 13, the player's update, is stepUpdate
    // so that the task tree does not step a player as well)
    void update() override {}                       // 0
    void draw() override {}                         // 1
    bool canEnd() override { return detach(); }     // 2
    virtual bool detach();                          // 2 (body)
    bool handleMessage(sysActorMessage* message) override;  // 7 onMessage
    virtual void initialise();                      // 8
    virtual bool release();                         // 9
    virtual bool creationCheck() { return true; }   // 10
    virtual bool isLoaded();                        // 11
    virtual void preUpdate();                       // 12
    virtual void stepUpdate();                      // 13 update
    virtual void postUpdate();                      // 14
    virtual bool slot15() { return true; }          // 15
    virtual void dispatchAction();                  // 16

    // ---- snapshot face (532 bytes, packed 884)
    std::uint32_t size() const override { return 532; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return 884; }
    void unregisterRetry();

    // ---- creation and the motion channel
    void createAnime(const void* modelDescription);
    // ---- per-frame step and action dispatch
    static void playersStep();       // the step of all players, run by every phase with play
    void think();
    std::int32_t controlMode();      // modes 0-15 (the field other pieces call controlMode is controlKind)
    // The only way an action code changes: (action, sub-state); other pieces
    // pass (player, sub-state, action).
    void setAction(std::uint16_t action, std::uint16_t subState);
    void tickTimers();
    void integrateMotion();          // message 0x3000003
    static void copyTargetSlots();
    void actGiveWay();
    void makeTeamMatesGiveWay();
    bool tryStartAction24(Player* other);
    void updateBallCall();
    void keeperThink();
    // ---- accessors
    bool isActive() const;
    void getPosition(float out[4]) const;
    const float* getPositionRef() const;
    std::uint16_t getFacing() const;
    std::uint8_t abilityBand() const;
    bool inTeamMask() const;
    bool isBehindLinePlayer() const;
    static std::uint8_t countKickOffReady(int side);
    static std::uint8_t nearestToGoal(int side);
    std::uint16_t angleToPoint(float x, float z) const;
    std::int32_t distSqToPoint(float x, float z) const;
    float distSqToPointF(float x, float z) const;
    float distToPoint(float x, float z) const;
    std::int32_t distToPointInt(float x, float z) const;
    void bodyPoint(float out[4], int part) const;
    std::uint8_t recordSlot() const;  // 22 for a player without a slot
    // ---- snapshots and recorded playback
    void saveSnapshot(std::uint8_t* dst) const;
    void loadSnapshot(std::uint32_t size, const std::uint8_t* src);
    void applySnapshot();
    void packSnapshot(std::uint8_t* dst, const std::uint8_t* src) const;
    void unpackSnapshot(std::uint8_t* dst, const std::uint8_t* src) const;
    std::uint32_t writeDemoState(void* record) const;
    void applyDemoState(const void* record);
    // ---- head and eye look
    void setHeadLook(Player* target);
    void setEyeLook(std::int32_t mode);
    void lookAtPlayer(Player* target);
    void eyeLookAtPlayer(Player* target);
    void lookAtOpposingKeeper(Player* keeper);
    void stopHeadLook();
    void chooseFreeLook();
    void stepLookHold();
    void updateEyeFromMotionKeys();
    // ---- hands, holding and body targets
    void updateHold(int hand, std::int32_t part);
    void moveBallToMotionHand();
    void aimHandsAtBallPath(std::int32_t motion, std::int32_t frame);
    void setPartTargetAtBallPath(std::int32_t frame, float offset, std::int32_t part, std::uint16_t angle);
    void setBallTouchTiming(Player* player);
    // ---- locomotion entries
    void moveStartChecked();
    void updateLocomotion();
    bool runStepChecked();
    void stepMotion();
    // ---- names with two bodies: the speed-target pick keeps
    // speedForDistance; the launch-speed search of the passes is
    // kickSpeedForDistance. isBallOutOfReach is the reach test of the
    // queries; the aerial test of the contact actions is
    // isBallOutOfAerialReach. clampJumpSpeed is the query's (D, w, Vy);
    // the action's clamp of vel.y is clampJumpVelocity.
    std::int32_t speedForDistance(std::int32_t a, std::int32_t b);
    std::int32_t kickSpeedForDistance(std::int32_t d, std::int32_t s, std::int32_t curl);
    bool isBallOutOfReach();
    bool isBallOutOfAerialReach();
    float clampJumpSpeed(float d, float w, float vy);
    void clampJumpVelocity();

    // ---- members after the bases
    plState st;
    gameAnime* anime = nullptr;
    gameAnimeSnapshot motionSnapshot;
    SquadEntry* data = nullptr;
    const std::uint8_t* abilities = nullptr;   // plAbility (7-bit values)
    const std::uint8_t* abilities2 = nullptr;  // plAbilityB
    Player* headLookTarget = nullptr;
    Player* eyeLookTarget = nullptr;
    std::uint8_t modelFlags = 0;  // bit 7: the channel's mirror-side option
};

// The squad player: the 88-byte AI block (offsets of the packed team AI
// image; names of the player AI), the owner used by the look choice, the
// team data.
struct gamePlayerAiRecord {
    std::uint8_t condition = 0;    // 0: 0..99
    std::uint8_t bytes1[23] = {};
    std::uint8_t behaviour = 0;    // 24: plAiBehaviour
    std::uint8_t subStep = 0;      // 25
    std::uint8_t pad26[2] = {};
    // 28..55: work words 1-7: holdingMode (= runPartner), holdingStep,
    // behaviourTarget (= markingSlot), aiStickWord, restartRole,
    // restartIndex, work word 7.
    std::int32_t workWords[7] = {};
    std::uint8_t rest[32] = {};    // 56..87: runOptions, passRating, flags, classes, two floats
};

class TeamPlayer : public Player {
public:
    TeamPlayer(std::uint8_t side, std::uint8_t index, SquadEntry* entry);
    ~TeamPlayer() override;
    void update() override {}
    std::uint32_t size() const override { return 628; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return 1048; }

    void chooseLook(bool force);  // other pieces: lookAtMate
    void setOwnerPlayer(Player* owner) { ownerPlayer = owner; }
    void updateCondition();

    gamePlayerAiRecord aiRecord;
    Player* ownerPlayer = nullptr;
    void* teamData = nullptr;
};

}  // namespace game
