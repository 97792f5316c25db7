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
struct gameAnimeRequest;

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
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    gameAnime* anime2 = nullptr;
};

// The player's state block. Field order is that of the retry snapshot (528
// bytes there); other names in use are in the comments as aliases. A
// field is declared once under its own name: where an action gives a work
// field a meaning of its own, it reads it through an accessor pair in its
// own source file (kickDir() over workWordA, for example), never through a
// second field or a union.
// The shot (actions 4 and 251) and the kick feint (64) keep: kick kind in
// workBytes5[1], shot marks (kick flags) in kickFlag, aiming frames in
// workBytes2[1], kick turn (kick offset, the feint's side) in workBytes5[3]
// and the byte after it in workBytes5[4], run-up speed in actionWork[4],
// ball distance at the start in actionWork[3], strike strength (elevation)
// in actionWork[5], shot turn in actionWork[6], aim offset in
// actionWork[2], ball angle at the kick in workWordC, feint mark in
// workByteA and feint frames in workByteC (gamePlayerShotFields.h); the
// general kick's step value in actionWork[7], the trick kind in workByteB,
// the trick side in workBytes5[3] and the kick feint's tried start frames
// in workByteD (gamePlayerShotStart.h); the trick's first and second touch
// directions in workWordA and plannedDir, its step tally in workBytes2[1]
// and its dash flag in actionWork[0] (gamePlayerKickFeint.cpp).
// The work fields of the other actions are listed beside their code: the
// challenge (2) in gamePlayerChallengeFields.h, the block (12) in
// gamePlayerBlockFields.h, the slides (13, 68) in gamePlayerSlideFields.h
// (the holder's slot when the slide started in actionWork[0], the move
// direction of the frame before in heldFacing, the slide direction in
// workWordA, the turn-round's goal and rate in targetFacing and turnRate),
// the chase (27) in gamePlayerChaseFields.h, the marking and positioning
// runs (22, 23; the press 15 and 67 shares them) in gamePlayerDefendFields.h
// (run target actionWork[0-1], side margin [2], kept mark distance [3], run
// frames [4], press skill [5], mark distance [6], overrun flag [7]; press
// timer workBytes2[1], dash timer workByteC, press slot workByteG, cover
// timer touchTechnique and react delay sceneGroup, both counted down by the
// player update), the pass (5, 6) in
// gamePlayerPassFields.h (kick distance actionWork[6], arguments A-F in
// actionWork[0-5], G the chase entry actionWork[7], aim in kickAim, flags
// A-D in workWords[1], flag E in workByte2, ball frame mark countE), the
// dribble, idle, run, reception and set pieces in their own *Fields.h.
// The restart takers (throw-in 44, goal kick 45, corner 47, penalty 54 and
// its keeper 49), the corner run (29) and the post guard (26) keep: kick
// direction in workWordA, aim in actionWork[5], kick sub-kind in
// workBytes5[1], goal-kick variant in workWords[0], throw kind in
// workByteC, turn request in workByteG, corner aim offset in workHalf2[0],
// penalty phase in workByte1, penalty kick type in actionWork[6], penalty
// aim in plannedDir, keeper mode in workByteA, the guard's spot z in
// actionWork[2], his hold in countF, ball stance in workBytes6[3] and the
// clearance's contact frame in workByteD (gameRestartTakerFields.h).
// The first-time strikes keep (gamePlayerOneTouchCommon.h): ball stance
// plBallStance in workBytes6[3] (30, 31, 32, 33, 42, 66); the one-touch
// shot's (30) head-look delay plCountdownA in waitTimer and its aim turn
// plActionWordB in workWordD; the header's (33) contact frame, the diving
// header's and the first-time shot's frame count plActFlagB in
// workBytes5[4]; the turning volley's (32) planned contact frame plActFrame
// in workByteD; the diving header's (66) gap to the ball plActDistance in
// actionWork[2] and its one-strike latch in workByteB; the one-touch
// kick's (42) run speed at the start plActArgA in actionWork[0] and wanted
// direction plActArgB in actionWork[1] (its pass point plActArgD/E is the
// cross's kick target, targetX and targetZ). The aim plKickAim is kickAim
// (30, 33, 34, 38-40). The volley (34) and the headers (38-40) keep
// (gamePlayerAerialCommon.h): run speed at the take-off plTakeoffSpeed in
// reachSpeed, the planned facing at the contact plStrikeDir in workWordA,
// the countdown after a contact plContactCountdown in countG, and the
// contact frame in contactFrame.
struct plState {
    // ---- identity
    std::uint8_t slot = 0;          // plSlot: 0 none, 1..11, 12..22
    std::uint8_t loaded = 0;        // motion channel ready
    std::uint8_t lookHoldTime = 0;
    std::uint16_t workWord0 = 0;    // plTouchMode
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
    // field also called controlMode (the operation keeps that name).
    std::uint8_t controlKind = 2;
    std::uint8_t jostleTime = 0;    // alias kickMode
    std::uint16_t facing = 0;       // plFacing
    std::uint16_t moveDir = 0;      // plMoveDir
    std::uint16_t baseFacing = 0;   // plBaseFacing, attackAngle
    std::uint16_t wantDir = 0;      // plAimAngle (keeper release direction); the chase's side mode
    std::uint16_t workWordC = 0;    // aim direction; reach speed; giveWayDir; plRushAngle
    std::uint16_t workWordA = 0;    // kickDir (plKickDir, planFacing, plStrikeDir, plGuardDir); plActionWordA
                                    // (idle: the shielded opponent; dash: run direction; sprint dribble: knock level)
    std::uint16_t plannedDir = 0;   // plKickDir2, plPassRunHeading, planAimAngle, plGuardPlanDir
    std::uint16_t targetFacing = 0; // plTargetFacing, plTurnGoal
    std::uint16_t targetDir2 = 0;   // plTurnTarget
    std::int16_t turnRate = 0;
    std::uint16_t workWordB = 0;    // approachMode (plChaseSide); duel values; plMoveMode; the chase's run mode
    std::uint16_t gaitState = 0;
    // ---- countdowns and work bytes
    std::uint8_t countA = 0;        // run-up approach timer
    std::uint8_t countB = 0;        // plCountdownB
    std::uint8_t inputHoldTime = 0; // while set, think replays commandCopy (commandHold, plCmdHoldCount)
    std::uint8_t countD = 0;
    std::uint16_t heldFacing = 0;   // plKeptFacing, plTurnFromDir, turnFromFacing
    std::uint8_t countE = 0;        // followHold
    std::uint8_t workByteA = 0;     // lockCount; plKeeperMode, plReplanMark, guardStep (the keeper's
                                    // situation mode, also called keeperMode, is keeper.situationMode)
    std::uint8_t countF = 0;        // chaseTimer, the chase hold; plHoldTimer (block 12: the step-in's hold)
    std::uint8_t padIndex = 8;      // plPadSlot, padSlot; 8 none
    std::uint8_t targetSlot = 0;    // plTargetSlot
    std::uint8_t prevTargetSlot = 0;
    std::uint8_t workByteB = 0;     // giveWayMode
    std::uint8_t workByteC = 0;     // plDiveFresh (keeper saves); plDribbleStraight; block 12: plActArgF, the target slot
    std::uint8_t kickFlag = 0;      // shotFlag
    std::uint8_t kickPower = 0;     // plKickPower 0..128
    std::uint8_t workByteD = 0;     // chaseCount, setupTimer; the contact phase of keeper action 143; plHoldFrames;
                                    // block 12: plActFrame (the turning reach's frame)
    std::uint8_t workByteE = 0;     // chaseHold; plThrowCharge (keeper with the ball)
    std::uint8_t workByteF = 0;     // touchFlags, plTouchFlags (the sprint dribble's last knock level)
    std::uint8_t touchTechnique = 0;  // plCoverTimer of the defensive runs (a countdown)
    // ---- abilities derived at set-up
    std::int32_t baseSpeed = 0;     // plBaseSpeed = plFastRunSpeed, plCruiseSpeed
    std::int32_t topSpeed = 0;      // plTopSpeed
    std::uint8_t speedPenalty = 0;  // plSpeedLoss, speedReduction
    std::uint8_t contactFrame = 0;  // plContactFrame
    std::uint8_t staminaPenalty2 = 129;
    std::uint8_t skillA = 0;        // plAbilityRatingA, ability2Scaled
    std::uint8_t skillB = 0;        // plDefenceRating = plReactionRating, formRating
    std::uint8_t skillC = 0;        // plAbilityRatingB
    std::uint8_t waitTimer = 0;     // plWaitCount, waitFrames; the halt's plCountdownA
    std::uint8_t countG = 0;        // plCountdownC; plTouchCooldown; plKickWait
    std::uint8_t workByte1 = 0;
    std::uint8_t countH = 0;
    std::uint8_t contactState = 0;  // plContactState, contactLock; block 12: plActArgD (body contact tried)
    std::uint16_t reachSpeed = 0;   // plKickStrength; the off-ball run's word A; aerial actions 34, 38-40:
                                    // plTakeoffSpeed (aerialStartSpeed)
    // ---- targets
    float targetX = 0.0f, targetZ = 0.0f;  // plTargetPos, moveTarget, plFacePointX/Z (halt)
    float specialTargetA = 0.0f, specialTargetB = 0.0f;  // plActionTarget, keeperTarget
    std::int32_t actionWork[8] = {};  // [0] giveWayCause, [1-2] giveWayPoint, [3] giveWayFrom,
                                      // [2] kickSpeedPass, [5] kickSpeedShot, [7] chaseOrder,
                                      // [5] plActionClock of the keeper's special actions,
                                      // [6] plActionParam2 (a keeper dive's target y);
                                      // [1-2] the chase's pressing point, [4] plKeptSpeed, [7] chase kind
                                      // reception: [0] speed shed, [1] dash flag, [6] chase mark
                                      // block 12: [2] plActArgC (the stretch's needed speed)
                                      // chase (27): [0] reach, [1] active, [2-3] run point,
                                      // [4] planned height, [5] run speed, [6] first plan, [7] entry
    // ---- commands: stickInput holds the stick bits and dash (the held
    // word, also called commandHeld), buttonInput the buttons (the newly
    // pressed word, commandPressed), commandCopy the kept word (commandSaved).
    std::uint32_t stickInput = 0;
    std::uint32_t buttonInput = 0;
    std::uint32_t commandCopy = 0;
    std::uint32_t stickBits = 0;
    std::uint32_t workWords[6] = {};  // plKickVariant/plPassRunSpeed, plShotStrength/plPassRunMode, ...
                                      // [5] plPlanMotion
                                      // pass run (11): [0] plPassRunSpeed, [1] plKickTargetX,
                                      // [2] plPassRunCursor; actionWork[2] plPassRunMode (the
                                      // pass follow-up's receiver kind), workWordA plPassRunDir,
                                      // plannedDir plPassRunHeading, workWordB plMoveMode,
                                      // workBytes5[2] plMoveModeHold, workByteA plReplanMark,
                                      // workByteC plPassRunMark, workByteE plTouchHold,
                                      // actionWork[7] plEntrySubState, workByte2 the run flag byte
    // ---- position
    float pos[4] = {};     // plPosition: x, y (-height), z, w
    float prevPos[4] = {};
    float vel[3] = {};     // plVelocity
    std::uint16_t workHalf[2] = {};  // [0] plSaveRefDir (keeper saves); [1] plPassAngle
    std::uint8_t workBytes5[5] = {};  // [0] pad option byte, [1] the off-ball run's mode (the chase kind), [2] countI, [3] plSideFlag, [4] workByteH
                                      // block 12: [1] plActArgB (ball contact open), [3] plActFlagA,
                                      // [4] plActFlagB (the step-in's marking count)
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
    std::uint8_t workBytes6[6] = {};  // [3] plBallStance, [4] plChargeCount (dash: its count byte), [5] plDashCount
    std::uint8_t callTimer = 0;
    std::uint8_t workByte2 = 0;
    std::uint8_t workByteG = 0;    // stepCount of the run-up
    std::uint8_t workBytes2[2] = {};  // [0] the sprint dribble's re-arm flag
    std::uint32_t workIntH = 0;    // plCarryFrames
    std::uint32_t kickAim = 0;     // a u16 angle for the next first-time kick
    std::uint8_t workByte3 = 0;    // the sprint start's motion-busy byte
    std::uint16_t workWordD = 0;
    std::int16_t waitX = 0, waitZ = 0;  // plWaitPoint, keeperHome
    std::uint16_t turnAbility = 0;
    std::uint8_t frameCountdown = 0;  // pressTimer, plChallengedTimer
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
    std::uint8_t sceneGroup = 0;      // plReactDelay of the defensive runs (a countdown)
    std::uint8_t savedActive = 0;
    std::int32_t goalLineState = 0;
};

// The off-pitch place request (0x300003E) sent to the match's owner: the
// player's team index and attack direction; the owner answers the sit flag
// (non-zero: the player sits) and the place (1/256 m). Unanswered, the
// place is the one the player already has.
struct gamePlayerPlaceMsg : sysActorMessage {
    static constexpr std::int32_t kCode = 0x300003E;
    gamePlayerPlaceMsg() { code = kCode; }
    std::uint8_t teamIndex = 0;
    std::int16_t attackDir = 1;
    std::uint8_t sit = 0;
    float x = 0.0f, z = 0.0f;
};

// The pitch-edge question (0x300003D) sent to the match's owner for a point
// beyond the lines: the point in metres (height down); an owner that lets
// the player go there sets the answer byte to 1.
struct gamePitchEdgeMsg : sysActorMessage {
    static constexpr std::int32_t kCode = 0x300003D;
    gamePitchEdgeMsg() { code = kCode; }
    std::int32_t zero = 0;
    std::uint8_t answer = 0;
    std::uint8_t spare = 0;
    float pos[3] = {};
};

// The cut-scene state record exchanged with the cut-scene system.
struct gamePlayerDemoState {
    std::uint8_t animation[204] = {};  // the animation player's snapshot
    std::uint16_t angle = 0;
    float pos[4] = {};
    float prevPos[4] = {};
    std::uint16_t facing = 0;
    std::uint16_t subState = 0;
    std::uint8_t action = 0;
};

namespace game {
// The shot start's working values handed to the technique families.
struct plShotWork;

// One player's interception in the goalkeeper's loose-ball race: the point
// (y negative is up), his squared distance to it, the ball path step at
// which the ball gets there and the point's squared distance to the centre
// of the keeper's own goal line.
struct KeeperIntercept {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t dist = 0;
    std::int32_t frame = 0;
    std::int32_t goalDist = 0;
};

struct SlideSearch;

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
    // The camera's point: body point 16 for part 1, else 0.
    void getPoint(int part, float out[4]) const override;

    // ---- snapshot face (532 bytes, packed 884)
    std::uint32_t size() const override { return 532; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return 884; }
    void onRestored() override;
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unregisterRetry();

    // ---- creation and the motion channel
    void createAnime(const gameAnimeRequest* modelDescription);
    // ---- per-frame step and action dispatch
    static void playersStep();       // the step of all players, run by every phase with play
    void think();
    std::int32_t controlMode();      // modes 0-15 (the field also called controlMode is controlKind)
    // The only way an action code changes: (action, sub-state); callers
    // elsewhere pass (player, sub-state, action).
    void setAction(std::uint16_t action, std::uint16_t subState);
    void tickTimers();
    void integrateMotion();          // message 0x3000003
    static void copyTargetSlots();
    void actGiveWay();
    void makeTeamMatesGiveWay(std::int32_t far);  // also called startAction69
    bool tryStartAction24(Player* other);
    void updateBallCall();
    void keeperThink();
    // ---- accessors
    bool isActive() const;
    void getPosition(float out[4]) const;
    // The position (live, or recorded during playback): see the accessors.
    const float* getPosition() const;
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
    void setHeadLook(std::int32_t mode);
    void setEyeLook(std::int32_t mode);
    // The hands' holds of the end-of-frame step: hand 0 with part 0, hand 1
    // with part 1 (updateHold).
    void updateLook(std::int32_t hand, std::int32_t part);
    void lookAtPlayer(Player* target);
    void eyeLookAtPlayer(Player* target);
    void lookAtOpposingKeeper(Player* keeper);
    void stopHeadLook();
    void chooseFreeLook();
    // 1 when a hold of exactly 128 frames ends in a standing action.
    std::int32_t stepLookHold();
    void updateEyeFromMotionKeys();
    // ---- hands, holding and body targets
    void updateHold(int hand, std::int32_t part);
    // 1 when the ball was sent toward the hand point of the release frame.
    std::int32_t moveBallToMotionHand();
    void aimHandsAtBallPath(std::int32_t motion, std::int32_t frame);
    void setPartTargetAtBallPath(std::int32_t frame, float offset, std::int32_t part, std::uint16_t angle);
    void setBallTouchTiming(Player* player);
    // ---- locomotion entries
    // a: aim direction, w: wanted (face) direction, v: wanted speed.
    void moveStartChecked(std::uint16_t a, std::uint16_t w, std::int32_t v, std::int32_t limit);
    void updateLocomotion(std::uint16_t a, std::uint16_t w, std::int32_t v, std::int32_t limit);
    // The general rules of updateLocomotion (d: |u - w| in 1/256 turn, dp
    // the step-choice difference).
    void locomotionRules(std::uint16_t u, std::uint16_t w, std::int32_t v, std::int32_t limit, std::int32_t d,
                         std::int32_t dp);
    // 1 when it handled the current motion this frame (the caller stops).
    std::int32_t runStepChecked(std::uint16_t a, std::int32_t limit);
    // The same pre-check under the name the steering callers use.
    std::int32_t turnPreCheck(std::uint16_t angle, std::int32_t dist);
    // Non-zero when it started a turn of the running player toward dir2.
    std::int32_t heldFacingTurnStep(std::uint16_t dir2, std::int32_t diff, std::int32_t dist);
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


    // ======== Operations of the player's actions, decisions and queries,
    // grouped by topic. Most are placeholders until the issue that builds
    // the topic; their parameter types follow the arguments the callers
    // pass and are refined when the body is written.
    // ---- Kick-off positioning
    // counter: the side's kick-off counter (0 the kicker next, 1 the partner).
    void placeForKickOff(std::uint8_t& counter, bool defending, std::int32_t n);
    // ---- Angle, turn, speed and contact-point helpers
    std::int32_t accelerate(std::int32_t target, std::int32_t n);
    std::uint16_t addTurnMotionFacing();
    std::uint16_t aimFootAtBallFrame(std::int32_t trajectoryFrameIndex);
    std::uint16_t angleFromPlayer(Player* player, Player* playerB);
    std::int32_t approachMotionSpeed(std::int32_t target, std::int32_t n);
    std::int32_t approachRunSpeed(std::int32_t target, std::int32_t n);
    std::int32_t makeOthersLook(std::int32_t headLookMode);
    // The motion's tracked point at a frame for this player's position, the
    // facing and mirror given; the result is left in gameMotionContactPoint.
    void motionContactPoint(std::int32_t motionId, std::int32_t frame, std::uint16_t facing, std::int32_t mirrorFlag);
    std::int32_t motionContactPointAt(std::int32_t motionId, std::int32_t frame, std::uint16_t facing, std::int32_t mirrorFlag);
    void motionContactPointAtTime(std::int32_t motionId, float timeT, std::uint16_t facing, std::int32_t mirrorFlag);
    void motionContactPointHere(std::int32_t motionId, std::int32_t frame);
    std::uint16_t preTurnForMotion(std::int32_t nextMotionId, std::uint16_t targetAngle);
    std::int32_t reduceSpeed(std::int32_t a);
    std::int32_t scaleRunSpeed(std::int32_t p);
    std::int32_t setMotionSpeedMin(std::int32_t a, std::int32_t b);
    std::int32_t setMotionTime(std::int32_t f);
    std::uint16_t turnBySteps(std::uint16_t targetAngle);
    std::int32_t validatePosition();
    // ---- Free running (action 7)
    std::uint16_t chooseLookDirection();
    std::uint16_t chooseRunDirection();
    std::int32_t decisionDelay();
    void freeRun();
    void leaveRunForBall();
    // The run direction lies 80/256 turn or more off a fast run's movement:
    // the wide running turn toward the look direction, or a stop first.
    void turnWhileRunning(std::uint16_t lookDirection);
    void updateRunTargets();
    // ---- Locomotion: standing, stopping and walking
    std::int32_t restartTurnMotion(std::int32_t none);
    std::uint16_t runToward(std::uint16_t wantedDirection);
    std::int32_t standStill(std::int32_t standMode);
    // One frame of a walk toward d; 1 when it started motion 1063 or ended
    // the walk.
    std::int32_t walkStep(std::uint16_t directionD);
    // ---- Player separation and body contact
    // The reaction of this player to his contact with o: pushed toward a,
    // body distance d (0..136).
    void bodyContact(Player* o, std::uint16_t a, std::int32_t d);
    // Who wins a body contact: 0 to 4.
    static std::int32_t contactPriority(Player* a, Player* b);
    // ---- Free-running motion steps
    // 0 the frame is done, 1 go on deciding, 2 the target lies within
    // the braking distance. D: squared distance to the target.
    std::int32_t runContinue(std::int32_t D, std::uint16_t runDirection);
    void sideStep(std::int32_t D);
    // f: |r - facing| (0..32768).
    void turnOnSpot(std::uint16_t lookDirection, std::uint16_t runDirection, std::int32_t f, std::int32_t D);
    void walkBackStep(std::int32_t D);
    // ---- Run steering
    std::int32_t ballHighApproach(std::uint16_t turn, std::uint16_t direction);
    std::int32_t duelSpeedTarget(std::int32_t wantedSpeed);
    void moveStepF(std::uint16_t aimDirection, std::uint16_t wantedDirection, std::int32_t speed, std::int32_t limit);
    void steerMovement(std::uint16_t direction, std::int32_t limitValue, std::int32_t speed);
    std::uint16_t turnRateOverMotion(std::uint16_t direction);
    // ---- Run turns and run steps
    // 1 handled, 0 not handled, 255 handled as nothing to do.
    std::int32_t sideStepContinue(std::uint16_t ballAngleB, std::uint16_t aimDirection);
    // k: the step motion (182, 198, 704, 842 or 1627), m: mirror flag, v:
    // the wanted speed.
    void stepContinue(std::int32_t k, std::uint16_t w, std::int32_t m, std::int32_t v);
    // r: |reference direction - a| in 1/256 turn; 1 when a turn started or
    // went on.
    std::int32_t turnRunContinue(std::uint16_t a, std::int32_t r, std::int32_t limit);
    // ---- Small player queries and value helpers
    std::uint16_t angleToOtherDiff(Player* otherPlayer);
    std::int32_t clampMotionEnd();
    std::int32_t classBonus(std::int32_t v);
    std::int32_t classPercent(std::int32_t v);
    std::int32_t dataFlagA();
    std::int32_t dataFlagB();
    std::uint16_t facingDiffDiv(std::uint16_t angle, std::int32_t b);
    std::int32_t framesForMotionFrames(std::int32_t a);
    std::int32_t framesToMotionFrame(std::int32_t targetFrame);
    std::int32_t getBallAction();
    bool isHolderTeamKeeper();
    std::int32_t motionFirstMark();
    float motionProgress(std::int32_t n);
    float motionSpeedFactor();
    std::int32_t noteSpecialKickSpeed();
    std::int32_t reactionDelay();
    std::int32_t scaleByStature(std::int32_t v);
    std::int32_t setPlaySpeedByAbility(float x);
    std::uint16_t turnFacingStep();
    std::uint16_t turnFacingToward(std::int32_t step);
    std::uint16_t turnFromMoveDir(std::int32_t a, std::int32_t b);
    std::int32_t unscaleByStature(std::int32_t v);
    // ---- Motion, turn and ball-approach helpers of the player
    std::uint16_t bodyFacingFromBones();
    std::int32_t capApproachSpeed(std::int32_t speed, std::int32_t motionIdM, std::int32_t distanceC, std::int32_t travelD);
    std::int32_t checkMotionEnd();
    // A kick the player is about to play: the motion, where it starts, its
    // frame step, the ball path entry it meets and the facing it is played in.
    struct KickMotionRequest {
        std::int32_t motion = 0;
        std::int32_t startFrame = 0;
        std::int32_t frameStep = 1;
        std::int32_t pathIndex = 0;
        std::uint16_t facing = 0;
    };
    static std::int32_t chooseKickMotion(const KickMotionRequest& request, Player* player);
    std::int32_t continueTurn(std::uint16_t targetAngleB, std::int32_t speedTargetC);
    std::uint16_t facingForBall(std::uint16_t angle, std::int32_t pathCountN);
    std::int32_t forwardToHelperC(std::int32_t a);
    // The special-action routine the keeper chain forwards to.
    std::int32_t specialActHelperC(std::int32_t a);
    std::int32_t keepBallOffContact();
    std::int32_t keeperBallFrame();
    std::int32_t landOnMark();
    std::int32_t resumeAfterMotion704(std::int32_t b);
    std::int32_t resumeKeeperChain(std::int32_t a, std::int32_t b);
    std::int32_t setLandingVelocity();
    std::int32_t speedToBallWithMotion(std::int32_t mirrorFlag, std::uint16_t facing, std::int32_t motionIdM, std::int32_t pathIndexI, std::int32_t startFrame, std::int32_t endFrame, std::int32_t frameStepX);
    std::int32_t startTurnMotion(std::uint16_t targetAngle, std::uint16_t ballAngle, std::int32_t speedClassC, std::int32_t secondSpeedD);
    std::int32_t startTurnOrPivot(std::uint16_t fromAngleB, std::uint16_t angleC, std::int32_t speed, std::int32_t d = 0);
    std::int32_t steerAlongMotion(std::int32_t targetFrame);
    std::int32_t substituteFocusMotion(std::int32_t motionTypeT);
    // ---- Player object
    void applyAbilities(std::int32_t role, std::int32_t level);
    void leaveMatch();
    void onRetryRegister(std::int32_t message);
    void registerRetry();
    void setActive(std::int32_t on);
    void setSide(std::int32_t side);
    void setStaminaPenalty(std::int32_t stamina, std::int32_t maximum);
    // ---- Jump-clear action
    void actJumpClear();
    // motionSpeed moved toward the target over the frames of `ticks`.
    void easeMotionSpeed(std::int32_t target, std::int32_t ticks);
    // ---- Off-pitch action
    void actOffPitch();
    void initPosition();
    void requestOffPitchPlace();
    // ---- Network sync records
    // True when this machine drives the player this frame.
    bool decideSyncOwner();
    bool isLocalCursorPlayer();
    bool isOwnTeamMachine();
    bool isSyncOwner();
    bool isSyncOwnerOnBallSide();
    std::uint8_t syncOwnerMachine();
    // ---- Sync event posting
    void copyActionDetail();
    bool isFarRunner();
    void postBallSyncEvent(std::int32_t type);
    void postSyncEvent(std::int32_t code);
    // ---- Sync applying
    void applyActionDetail();
    void applyReceivedSync();
    void applySyncPosition(std::int32_t withHeight, std::int32_t mode);
    void applySyncRecord(std::int32_t mode);
    void stepSyncCorrection();
    // The ball services a received ball record asks: the player takes the
    // ball; the ball goes into its after-touch state off the player.
    void seizeBall();
    void deflectAfterTouch();
    // ---- Play-on after a ball action
    void actPlayOn();
    // ---- Ball call and small player helpers
    static bool hasRoleKey(std::int32_t id, Player* player);
    bool isBallCaller(std::int32_t cursorIndex);
    std::int32_t prepareAngledRun();
    std::int32_t relationTo(Player* other);
    std::int32_t stepMotionTurnDecay();
    std::int32_t zoneRoleKey();
    // ---- Ball interception planning
    std::int32_t approachReach(std::int32_t angleClass);
    void ballTargetInContact();
    void ballTargetReach();
    void ballTargetReachByGoal();
    void ballTargetReachWith(std::int32_t heightLimit);  // also called ballTargetOrStep
    std::int32_t ballTargetStep(std::int32_t heightLimitInt, std::int32_t storeBool);
    std::int32_t findInterceptFrame(std::int32_t runSpeedInt, std::int32_t kindInt, std::int32_t reachInt, std::int32_t heightLimitInt);
    std::int32_t opponentLeadBallFrame();
    // ---- Kick values, touch corrections and ability rolls
    std::int32_t abilityRoll();
    static void footSideShift(std::int32_t mirror, Player* p, std::int32_t motion, std::uint16_t angle);
    std::int32_t halfSpread(std::int32_t a);
    std::int32_t kickMotionAdjust(std::int32_t a, std::int32_t classArg);
    std::int32_t kickMotionAdjustAbs(std::int32_t a);
    std::int32_t kickSpeedByAbility(std::int32_t a);
    std::int32_t kickValueVariance(std::int32_t a, std::int32_t b);
    std::uint16_t limitKickDirByMotion(std::uint16_t dir);
    static std::int32_t minKickSpeedByMotion(std::int32_t a, Player* p);
    static void retimeTouchMotion(std::uint16_t angle, std::int32_t key, Player* p, std::int32_t motion, std::int32_t mirror, float frameFloat, std::int32_t index, float stepFloat);
    std::int32_t touchLift();
    void turnTowardBallOffset(std::int32_t offset);
    // ---- Opponent queries, speed rules and small player helpers
    void addStamina(std::int32_t amount);
    std::uint16_t angleToOpponentLead();
    std::uint16_t awayFromOpponentDir(std::int32_t limit);
    std::int32_t distToNearestOpponent();
    std::int32_t distToOpponentLead();
    std::int32_t distToOpponentLeadPlain();
    // The same squared distance with both players moved n frames ahead
    // along their velocities.
    std::int32_t distToOpponentLeadAhead(std::int32_t n);
    std::int32_t goalOrKeeperDistSq();
    std::int32_t limitSpeedByTurn(std::int32_t speed, std::uint16_t a, std::uint16_t b, std::int32_t k, std::int32_t strict);
    std::int32_t markerSpeedLimit(std::int32_t speed);
    // The start of a body contact of this player against the victim.
    void startBodyContact(Player* victim);
    std::int32_t nearestOpponentAhead(float x, float z);
    std::int32_t nearestOpponentTo(float x, float z);
    std::int32_t nextBallActionGate();
    std::int32_t opponentLeadBallGap();
    std::int32_t otherBallPlayer();
    std::int32_t otherCandidate();
    void postTargetPoint(float x, float z);
    std::uint16_t receiveFacing(std::int32_t defaultArg);
    void returnToPitch(std::int32_t action, std::int32_t subState);
    std::uint16_t scaleSpeedByTurn(std::int32_t a);
    std::int32_t stepFraction(std::int32_t a);
    // Stops the dead-ball walk short of the pitch's edge; the fast stop's
    // motion 1319 is mirrored toward the restart spot (mirror set when the
    // spot lies within the half turn counter-clockwise of the facing).
    void stopAtRestartPlace();
    std::int32_t switchTo484();
    void targetAhead();
    std::int32_t teamMateFrontX(std::uint16_t dir);
    std::int32_t turnPerFrame(std::int32_t deg);
    std::int32_t turnPerFrameLeft(std::uint16_t angle);
    // The walking turns from standing (motions 898 and 897).
    void startTurn898(std::uint16_t a);
    void startTurn897(std::uint16_t a);
    std::int32_t turnPerFrameOf(std::int32_t motion, std::int32_t deg);
    std::int32_t turnPerFrameToKey(std::int32_t deg);
    std::int32_t turnRateByMotion();
    // ---- Players against the goal frame
    void avoidGoalFrame();
    void keepKeeperOutOfFrame();
    bool mayRunIntoNet();
    bool postBumpTest();
    bool startPostBump();
    // ---- Run-up to the ball for an on-ball action
    std::int32_t onBallStep(std::int32_t allowDashBool);
    bool preferPlanPoint();
    // What the run-up asks of the kick actions' code: the action-11 run-up
    // test (the action-27 test of a changed target is acceptNewRunTarget),
    // the kick decision at the last step, the jockey test and the cross
    // request.
    std::int32_t runUpTest();
    // The kick decision is known only as the last step's hand-over: it is
    // the next-action decision's on-ball start and no more (see there).
    std::int32_t runUpKickDecision(std::int32_t mode);
    bool shouldJockey(std::uint16_t a, std::uint16_t b, std::int32_t dist, std::int32_t speed);
    bool crossRequested();
    void runToBallPoint(std::int32_t speedInt, std::int32_t allowDashBool, std::int32_t modeU8);
    std::uint16_t runUpSpeed(std::int32_t c);
    std::int32_t speedByBallState();
    std::int32_t speedToLanding();  // also called ballPlayHelperE
    // ---- Ball possession bookkeeping, dribble start and cursor hand-over
    void clearSavedAction();
    void dribblePush(std::uint16_t dir);
    void handCursorToBallChasers(std::int32_t both);
    void handCursorToBallPlayers(std::int32_t mode, std::int32_t request, float x, float z);
    void releaseIfHolder();
    void saveBallAction();
    void startDribble();  // also called startMotion484
    std::int32_t takeBall();
    // ---- Locomotion steering
    // a: the direction to move in, b: the one to face, dist: the distance
    // still to go (1/256 m).
    void steerBackpedal(std::uint16_t a, std::uint16_t b, std::int32_t speed, std::int32_t dist);
    void steerRun(std::uint16_t a, std::uint16_t b, std::int32_t speed, std::int32_t dist);
    void steerRunLimited(std::uint16_t a, std::uint16_t b, std::int32_t speed, std::int32_t dist);
    void steerSlow(std::uint16_t a, std::uint16_t b);
    void steerToPoint();
    // ---- Ball-contact motion timing
    void applyContactRun();
    void applyContactTiming();
    // The one-touch kick evaluators: 1 started and timed, 0 no candidate
    // (A: 2 when the foot kick started it). B and C take the run speed cap
    // in their last argument.
    std::int32_t ballTouchEvalA(std::uint16_t d, std::int32_t r, std::uint16_t s, std::int32_t foot, std::int32_t ballFrame, std::int32_t q);
    std::int32_t ballTouchEvalB(std::uint16_t d, std::uint16_t b, std::int32_t foot, std::int32_t limit);
    std::int32_t ballTouchEvalC(std::uint16_t d, std::uint16_t r, std::int32_t foot, std::int32_t limit);
    void setMotionToBallFrame(std::uint16_t angleU16, std::int32_t contactKeyInt, std::int32_t indexInt);
    // ---- Duel motions
    std::int32_t dribbleCutStep(std::uint16_t u16WantedDirection, std::uint16_t cU16AngleClass, std::int32_t dIntDistanceStill);
    void jockeySteer(std::int32_t u16, std::int32_t bU16, std::int32_t speedInt, std::int32_t distInt);
    std::int32_t runAlongside(std::int32_t u16, std::int32_t speedInt);  // also called startMotion913
    void startJostle();  // also called startMotion915
    // O steps across the player's path (motion 368).
    void startCutAcross(Player* other, std::int32_t mode);
    // ---- Stopping and facing
    std::int32_t stopAndFace(std::int32_t modeInt);
    bool stopFacingBall();
    // ---- Walking gait
    // One frame of walking toward a: facing it, facing b, or with the
    // given walk or jog motion; the turning step of the walk.
    void walkFacing(std::uint16_t a, std::uint16_t b);
    void walkToward(std::uint16_t a);
    void walkTurnStep(std::uint16_t a);
    void walkWithMotion(std::uint16_t a, std::uint16_t motion);
    // ---- Ball-reach planner (actions 36 and 37)
    std::int32_t avoidSameReachMotion(std::int32_t w);
    std::uint16_t chooseReachMotion(float pX, std::int32_t s, std::int32_t d, std::int32_t f, std::uint16_t a,
                                    std::uint16_t u, std::uint16_t b, std::uint16_t m, std::int32_t side,
                                    std::int32_t n);
    void doBallReach();
    bool isReachOpponentClose();
    std::int32_t pickReachPassTarget();
    std::int32_t pressureTest();
    // Leaves the run speed in plContactRunSpeed and the vertical speed in
    // plReachVSpeedOut (mode 1: the run speed only).
    void reachJumpSpeeds(std::uint16_t d, std::int32_t r, std::int32_t vy, std::int32_t mode);
    void reachVerticalAdjust();
    void clampVerticalSpeed();
    std::int32_t startBallReach(float playSpeedFloat);
    std::uint16_t steerClearOfOwnGoal(std::uint16_t a);
    std::uint16_t supportDirection();
    // The follow-up of a first-time strike that met the ball.
    void strikeFollowUp();
    // ---- Body contact
    std::int32_t bumpNearestOpponent();
    std::int32_t chooseFallMotion(Player* victim, void* recordNone);
    bool chooseFallSide(Player* victim, void* recordNone);
    void doContactReaction();
    void endContactReaction();
    void touchFollowUp();  // the ball-play actions' follow-up of a fresh touch
    void fallNearBallPlayer(std::int32_t motion, std::int32_t mirror);
    std::int32_t fallRecoveryVariant(std::int32_t kind, std::int32_t mirror);
    void fillContactRecord(void* record, Player* toucher);
    bool isNearKeyFrame();
    bool reactToBallHit();
    void reactToBody(Player* victim, void* recordNone);
    std::int32_t recoverEarly(std::int32_t releaseFrame);
    void resolveContact(Player* toucher, Player* victim, std::int32_t mode);
    void resolveContacts();
    std::int32_t shrugOffChallenge();
    void startFall(std::int32_t motion, Player* victim, std::int32_t mirror);
    // ---- Push reactions
    void bumpReaction(Player* toucher, Player* victim, std::int32_t kind);
    std::int32_t choosePushMotion(Player* victim, void* record);
    void contactRoll(Player* victim, Player* toucher, std::int32_t chance, std::int32_t type);
    void doPushReaction();
    bool isAerialFoulContact(Player* other);
    void letOpponentHurdle();
    void pushContact(Player* victim, Player* toucher, std::int32_t kind);
    void pushEnd();
    void reactToContact(std::int32_t motion, std::int32_t mirror);
    // A contact reaction motion (871, 389 ...) with a mirror flag.
    void contactReaction(std::int32_t motion, std::int32_t mirror);
    bool repeatPush();
    void staggerNearOpponent(std::int32_t mirror);
    // ---- Player state queries
    bool hasReactedToBall();
    bool isBallChaser();
    bool isBallOrRestartPlayer();
    bool isBusy();
    bool isBusyRef(std::int32_t handle);
    bool isDesignatedSlot();
    bool isInActionGroupA();
    bool isInBallControl();
    bool isInContactKindSet();
    bool isInMotionGroup0();
    bool isInMotionGroup209();
    std::int32_t isInMotionGroup39();
    bool isInMotionGroup46();
    bool isInMotionGroupB();
    bool isInSideHalf();
    bool isInterruptible();
    bool isLocked();
    bool isLockedRef(std::int32_t handle);
    bool isMovingAhead();
    bool isOffBall();
    bool isInMotionGroupC();
    bool teamAiQueryB();  // true: a motion that refuses a pass to him
    bool isOpponentInPossession();
    bool isOpposingKeeperOccupied();
    bool isOwnKeeperOccupied();
    bool isSettledForPlay();
    bool motionClassA();
    std::int32_t motionSideClass();
    bool shouldLeaveBall();
    std::int32_t staminaPercent();
    bool teamEntryMark();
    // ---- Ball target table
    void clearBallTarget();
    bool getBallTarget(Player* asker);
    void stampBallTarget();
    void storeBallTarget();
    void storeBallTargetFor(float xFloat, float yFloat, float zFloat, std::int32_t frameInt);
    // ---- Ball situation tests
    std::int32_t contestAtPathFrame(std::int32_t frameN, std::int32_t squaredRadiusR);
    std::int32_t extraSpeedFromBall(std::uint16_t directionB);
    std::int32_t followSpeed();
    std::int32_t isAheadOffPitch(std::int32_t distanceD);
    std::int32_t isBallCrossingFast();
    std::int32_t isBallDroppingOnPlayer();
    std::int32_t isBallHighAtGoalMouth();
    std::int32_t isBallNearOwnGoalLine();
    bool isBallTakenByOther();
    std::int32_t isChasingGame();
    std::int32_t isFreeToSupport();
    bool isInPenaltyArea();
    std::int32_t isOpponentLeadInWay();
    std::uint16_t isPressedFromBehind();  // also called situationEvalK
    std::int32_t isRunningKick(std::int32_t motionM, std::int32_t startFrame, std::uint16_t facingB, std::int32_t mirrorC, float playSpeedX);
    std::int32_t isTurnRequestedUnpressed();
    void markDirectTurn();
    std::int32_t needsTurnTo(std::uint16_t angle, std::int32_t amountB);
    std::int32_t opponentLeadRef();
    std::int32_t pressureRoll();
    std::int32_t resolveSlot(std::int32_t slotS);
    std::int32_t rollHeavyTouch();
    std::int32_t skillCheck();
    std::uint16_t steerAwayFromTouchline(std::uint16_t angle);
    // ---- Body-part contact test
    // This player's parts (A) against the other's (B) by contact mode.
    bool contactTest(const Player* other, std::int32_t mode);
    // ---- Ball arrival judgements
    std::int32_t firstTouchSpread(std::uint16_t directionBU16);
    bool mayPlayBallNow();
    // ---- Ball chase coordination
    bool handOverJudge(std::int32_t t, Player* o, std::int32_t dP, std::int32_t dT, std::int32_t dO, std::int32_t tP, std::int32_t tT, std::int32_t tO);
    bool isAvailableForChase(std::int32_t t);
    bool mayLeaveChase(float x, std::int32_t intArg, std::int32_t bInt);
    void sendSupport(std::int32_t t, std::int32_t intArg, std::int32_t bInt);
    bool updateBallChase();
    void updateBallChaseIfLoose();
    // ---- Ball contest helpers
    bool avoidKeeperAhead();
    void bodyPartPos(std::int32_t partK, float* outFloat);
    bool claimBallFirst();
    std::uint16_t clearShotAngle(std::int32_t aimX, std::int32_t aimZ);
    std::uint16_t closestHeightMotion(std::int32_t frameN);
    // An opponent within width/256 turn of the angle and the squared range.
    bool hasNearOpponent(std::uint16_t angle, std::int32_t width, float rangeSq);
    // The other side's search around ball point n by angle, width/256 turn
    // and squared range found an opponent.
    bool hasOpponentNearPathPoint(std::int32_t frameN, std::uint16_t angle, std::int32_t width, std::int32_t rangeSq);
    bool hasShotChance();
    bool isLeavingTouch();
    bool isWayToPathPointClear(std::int32_t frameN, std::int32_t modeM);
    bool mayStrikeBall();
    bool winsPathPoint(std::int32_t frameN);
    // ---- Go-for-ball decision
    bool isBallOffGroundUnpressed();
    bool isFarForMotion732(std::int32_t frameN, std::int32_t startFrame, std::int32_t playSpeedX);
    bool tryGoForBall();
    bool trySupportChase();
    bool tryTeamPress();
    bool updateFollowTarget();
    // ---- Ball-winning judgement
    bool canWinBall();
    bool takeBallFromHolder(std::int32_t holderH, std::int32_t t0, std::int32_t t1);
    bool willBallCrossTouchline();
    // ---- Run-on and approach judgements
    // t: the answer of the previous frame, which keeps the side of the bend.
    std::uint16_t approachAngle(std::uint16_t u16WantedDirection, std::uint16_t t);
    bool canRunOntoBall(std::uint16_t u16WantedDirection);
    bool isCloseToBall();
    bool shouldKeepChasing(std::uint16_t u16WantedDirection);
    // ---- Turn helpers
    std::int32_t ballReachSpeed(std::int32_t limit);
    std::int32_t chooseRunTurn(std::uint16_t dir, std::uint16_t dir2, std::int32_t dist);
    bool endRunTurn(std::uint16_t dir, std::uint16_t dir2);
    bool startRunCut(std::uint16_t dir, std::uint16_t dir2);
    bool startRunReverse(std::uint16_t dir, std::uint16_t dir2);
    bool startBackpedalTurn(std::uint16_t dir, std::uint16_t dir2);
    bool startRunTurn(std::uint16_t dir);
    bool hasArrived(std::int32_t dist, std::int32_t radius);
    std::int32_t startStandingTurn(std::uint16_t angle);
    std::int32_t startTurn(std::uint16_t angle);
    // ---- Ball-touch starters
    std::int32_t prefersHeader(std::int32_t dirTouch, std::int32_t pathFrameI);  // also called ballTouchStartH
    std::int32_t startControlTouch(std::int32_t dirTouch);
    std::int32_t startFootKick(std::int32_t dirBall, std::int32_t dirTouch, std::int32_t foot, std::int32_t limit, std::int32_t distSq);
    std::int32_t startHeadReception(std::int32_t value0, std::int32_t dirTouch);
    std::int32_t startHeader(float x, std::int32_t dirTouch, std::int32_t dirRef, std::int32_t free);
    std::int32_t startLargeTurnKick(std::int32_t dirBall, std::int32_t dirTouch, std::int32_t foot, std::int32_t limit);
    std::int32_t startShotKick(std::int32_t dirBall, std::int32_t dirTouch, std::int32_t limit);
    std::int32_t startStraightKick(std::int32_t dirBall, std::int32_t dirTouch, std::int32_t foot, std::int32_t limit);
    std::int32_t startTurnSideKick(std::int32_t dirBall, std::int32_t dirTouch, std::int32_t foot, std::int32_t limit, std::int32_t distSq, std::int32_t flag);
    // ---- Contact motion test (the kick callers name it situationEvalA)
    std::int32_t canMotionMeetBall(std::uint16_t m, std::int32_t mirror, std::int32_t k, std::int32_t i, std::uint16_t dir,
                                   std::int32_t limit, float f, std::int32_t free);
    std::int32_t situationEvalA(std::uint16_t m, std::int32_t mirror, std::int32_t k, std::int32_t i, std::uint16_t dir,
                                std::int32_t limit, float f, std::int32_t free)
    {
        return canMotionMeetBall(m, mirror, k, i, dir, limit, f, free);
    }
    // ---- Running to the ball target
    std::int32_t runToBallAfterRelease();
    std::int32_t runToBallTarget();
    // The goalkeeper's positioning step by his mode byte (the chase asks it).
    void keeperReposition();
    // ---- Ball holder touches and push helpers
    std::int32_t canReachBallPath(std::int32_t ticksU8);
    std::int32_t checkFootClash();
    void dribbleTouch();  // also called ballPlayHelperC
    std::int32_t loopControlMotion();
    void pushNearbyPlayers();
    void pushOpponentAhead();
    std::int32_t takeBallAtContact(std::int32_t mode);
    // Non-zero when this blocking player started his special reaction to
    // the fast opponent given (the opponent's push then does nothing more).
    std::int32_t startBlockerReaction(Player* opponent);
    // ---- Contested and control touches
    std::int32_t startContestedTouch(std::int32_t foot, std::int32_t dirTouch, std::int32_t dirBall, std::int32_t limit, std::int32_t flag, std::int32_t dist);
    // ---- Restart framework
    bool checkDataState();
    std::int32_t chooseGoalKickStyle(std::int32_t takerSlot);
    std::int32_t standForRestart(Player* playerHandle);
    // ---- Goal kick
    void startLongGoalKick();
    void startShortGoalKick();
    // ---- Corner kick
    void chooseCornerStyle(std::int32_t takerSlot);
    // ---- Dead-ball walk and wait
    std::int32_t chooseRestartTarget();
    // The restart class 0..6 of the current restart spot for this player.
    std::uint8_t restartClass() const;
    std::int32_t leaveToMark();
    std::int32_t returnToWaiting();
    std::int32_t stopToStand();
    // ---- Free-kick wall
    std::int32_t countWallChargers();
    std::int32_t isInWall();
    // Puts the player into the wall at his wall spot; 0 when his side's
    // wall already has its ten members.
    std::int32_t joinWall();
    void startWallStance();
    void chooseWallReaction();
    void timeWallJump();
    // ---- Goalkeeper ready action
    bool keeperBallPassing();
    void keeperMoveStep(std::int32_t speed, std::uint16_t angleTarget, std::uint16_t guardAngle, std::int32_t distance);
    void keeperReadyDecide();
    // ---- Free-kick taker
    void runFreeKick();
    void retimeKickClocks();
    bool startQuickFreeKick();
    void checkQuickPass();
    void setQuickPassTarget();
    void kickSetPiecePass();
    // ---- Set-piece kick choice and aim
    std::int32_t adjustFreeKickShotSpeed();
    std::int32_t aimFreeKickShot();
    bool chargeSetPieceKick();
    std::int32_t chooseSetPieceKick();
    std::int32_t chooseSetPieceReceiver();
    std::int32_t decideSetPieceKick();
    bool endSetPiecePractice();
    std::int32_t prepareFreeKickShot();
    std::int32_t readSetPieceButtons();
    std::int32_t setSetPieceCurl(std::uint16_t direction);
    std::int32_t startStandingKick();
    std::int32_t startStyle2RunUp();
    std::int32_t stepSetPieceApproach();
    std::int32_t turnSetPieceAim();
    // ---- Restart placement and free-kick events
    // Behind the ball for a kick in direction a.
    void placeForRestart(std::uint16_t a);
    std::int32_t resetForRestart();
    std::int32_t simulateRunUp();
    std::int32_t startQuickTurnKick(std::int32_t trueArg);
    // ---- Throw-in
    // An angle kept within the limit (degrees) of straight in.
    std::int32_t clampThrowAngle(std::uint16_t angle, std::int32_t limitDegrees);
    void predictThrowLanding(std::int32_t speed, std::int32_t lift, std::int32_t n);
    std::int32_t runThrowIn();
    void sendChipReceiver(std::int32_t r, std::int32_t speed, std::int32_t lift);
    std::int32_t startThrowIn(std::int32_t x, std::int32_t z);
    std::int32_t throwSpeedForDistance(std::int32_t lift, std::int32_t distance);
    void turnThrowInFacing();
    std::int32_t throwInMotion();
    void longThrowSpeed(std::int32_t* speed, std::int32_t* lift);
    std::uint8_t pickThrowInReceiverAi();
    void decideThrowIn();
    std::uint16_t aimThrowIn(std::uint8_t kind);
    std::int32_t chargeThrowIn();
    void chooseThrow();
    void releaseThrowIn(std::uint8_t receiverSlot);
    // ---- Penalty kick set-up and the goalkeeper's wait
    std::int32_t runPenaltyKeeperWait();
    // ---- Penalty taker (action 54)
    std::int32_t runPenaltyTaker();
    // The goalkeeper facing this taker held for the run-up (54, 23), and
    // his stance for the strike (motion 1150, 54, 17).
    void holdPenaltyKeeper();
    void startPenaltyKeeperStance();
    // The spread of a set-piece post guard's spot across the goal: 688 and
    // a random part.
    std::int32_t randomAimSpread();
    // The taker's run-up (sub-state 6) and strike (2, 3).
    void penaltyRunUp();
    void penaltyStrike();
    // ---- Shot action
    bool canReceive();
    std::int32_t situationEvalC();
    void stepShot();
    // ---- Shot strike
    void strikeShot(std::int32_t a, std::int32_t b, std::int32_t c);
    // ---- Shared kick steps
    std::uint16_t aimAgainstCurl(std::uint16_t direction, std::int32_t speed, std::int32_t lift, std::int32_t g);
    std::int32_t feintPassTest();
    std::int32_t feintShot();
    std::int32_t framesToGoalLine(std::int32_t speed, std::uint16_t direction, std::int32_t lift);
    std::int32_t kickFootClash(std::int32_t reportOnly);
    bool mayCurlShot(std::uint16_t direction);
    std::int32_t mayLeaveKick();
    std::int32_t mustShootNow();
    void scaleCurlBySpeed(std::int32_t speed, std::int32_t lift);
    void setCurlAmount();
    std::int32_t shotBlockContact();
    // ---- Pass run (action 11)
    std::int32_t chaseNeedsReapproach();
    // Runs at the run point (the manager's result point) keeping the nearest
    // opponent on the other side; 1 when it took the run.
    std::int32_t chaseShieldRun(std::uint16_t direction);
    void checkLetBallRun();
    // The finish of the approach (sub-state 20): p the angle to the planned
    // point, a the angle to the pass target, b the ball angle, s the speed,
    // d and e the ball's distances to the planned point and to the target.
    std::int32_t choosePassRunFinish(std::uint16_t p, std::uint16_t a, std::uint16_t b, std::int32_t s,
                                     std::int32_t d, std::int32_t e);
    // The locomotion mode of the run to the point: d the distance, v the
    // speed, a1 and a2 the turns (1/256) from the ball angle and the facing.
    std::int32_t choosePassRunMove(std::int32_t d, std::int32_t v, std::int32_t a1, std::int32_t a2);
    std::int32_t choosePassRunMoveB(std::int32_t d, std::int32_t v, std::uint16_t look, std::uint16_t a, std::int32_t n);
    std::int32_t firstTouchSpeed();
    void setPassRunStartDelay(std::uint16_t direction);
    std::int32_t speedToLowBall();
    void stepPassRun();
    void touchBallAhead();
    // Plans where a runner meets the ball; writes the manager's result point.
    void meetPointPlanner(std::uint16_t ballDir, std::uint16_t secondDir, std::int32_t speed, float x, float z,
                          float vspeed, std::int32_t mode);
    // The planner run with the ball's reversed direction from the player's
    // position `ahead` frames on; the result goes to the pass target.
    void planMeetPoint(std::int32_t ahead, std::int32_t mode);
    std::uint16_t steerHeading(float x, float z);
    // One locomotion step toward a direction with the facing kept.
    void moveStepE(std::int32_t speed, std::uint16_t direction, std::uint16_t facing, std::int32_t limit);
    // The tests of chaseNeedsReapproach in their order (they may replan).
    std::int32_t reapproachTests(Ball& ball);
    // ---- Slide tackle and slide at the ball
    // The handler of actions 13 and 68.
    void plActSlideTackle();
    void slideContact(std::int32_t kind);
    std::uint8_t slideMissTurn();
    void slidePoke();
    std::int32_t slideShot();
    // The start step; `player` is the slider (called with a target slot
    // right after a decision started action 13). 1 when the slide goes on.
    static std::int32_t slideStartStep(std::int32_t targetSlot, Player* player);
    void slideStoreBallPoint(std::int32_t mode);
    void slideOpponentReact();
    std::int32_t slideEarlyRecover(std::int32_t frame);
    void startAction69(std::int32_t mode);
    bool ballIntoOwnGoalMouth();
    void clearSideFlag();
    // ---- Slide motion search and slide tests
    bool maySlideAtDistance(std::int32_t squaredDistance);
    bool slideMotionSearch(std::int32_t sliderSlot, std::int32_t targetSlot);
    void slideSearchInit(SlideSearch& record);
    bool slideSearchSetup(std::int32_t sliderSlot, std::int32_t targetSlot, SlideSearch& record);
    std::int32_t slideCandidates(std::int32_t* list, SlideSearch& record);
    bool slideTryMotion(SlideSearch& record);
    bool slidePokeTest(SlideSearch& record);
    bool teamMateSliding();
    bool meetPointAtTouchLine();
    // This player is the opponent O; the slider S.
    bool jumpOverSlide(Player* slider);
    // ---- Computer slide decisions
    std::uint8_t decideSlideAtBall(std::int32_t loose);
    std::uint8_t decideSlideTackle();
    // ---- Second dispatcher
    void dispatchSpecialAction();
    void specialActionPrestep();
    // A general countdown of the player, run down by the second dispatcher.
    std::uint8_t& specialWait() { return st.workBytes2[1]; }
    // The goalkeeper's special actions without a handler of their own above.
    void actKeeperHold();      // 129
    void actKeeperReady();     // 130, 157, 163
    void actKeeperComeOut();   // 131
    void actKeeperGround();    // 132
    void actKeeperGather();    // 136
    void actKeeperThrow();     // 146
    void actKeeperPunt();      // 148
    void actKeeperCarry();     // 149
    void actKeeperStep();      // 150
    void actKeeperRelease();   // 151
    void actKeeperGetSet();    // 158
    // ---- Reading an opponent's strike
    static bool isOpponentCommitted(Player* opponent, Player* keeper, std::int32_t n);
    bool isStrikeImminent(Player* opponent, std::int32_t type);
    std::int32_t strikeTimingClass(Player* opponent);
    // ---- Goalkeeper holding the ball
    std::int32_t chooseThrowReceiver();
    // The player cannot start a new action now.
    bool isBusyForAction();
    void dropBallToFeet();
    // ---- Goalkeeper throw and kick from the hands
    std::uint16_t clampKeeperThrowDir(std::int32_t a);
    // The corrected direction of a throw, its launch speed, and the ball let
    // go from the hands at the current motion frame.
    std::uint16_t throwDirection(std::uint16_t angle, std::int32_t distance, std::int32_t mode);
    std::int32_t solvePassSpeed(Player* receiver, std::uint16_t direction, std::int32_t spin, std::int32_t baseSpeed,
                                std::int32_t cap, std::int32_t a, std::int32_t b, std::int32_t distance,
                                std::int32_t c, std::int32_t lift, std::int32_t d);
    // moveBallToMotionHand under the name the keeper's throw uses.
    void placeBallAtHands();
    // ---- Goalkeeper coming for the ball
    bool mayComeForBall();
    // True when the opponent jumps over the keeper.
    static bool opponentHurdle(Player* o, Player* keeper);
    static void resolveKeeperContact(Player* o, Player* keeper);
    void keeperContactPair(Player* o);
    void keeperPushOpponent();
    static void opponentStumble(Player* o, Player* keeper);
    // (first frame of the caller's window, start frame of the run, the angle the caller faces)
    std::int32_t specialActHelperA(std::int32_t window, std::int32_t startFrame, std::int32_t angle);
    std::int32_t specialActHelperB();
    std::int32_t startFaceBall();
    // ---- Goalkeeper landing and getting up
    std::int32_t startGetUp();
    // ---- Goalkeeper stepping and facing a penalty
    static void keeperPenaltyDive();
    void setKeeperForPenalty();
    // ---- Goalkeeper ball-handling helpers
    bool canCatchNow(std::int32_t radiusR);
    void deflectOffKeeper();
    float diveHeightStep();
    std::int32_t knockBallAway();
    bool mayHandleBall(std::int32_t checkArea);
    // The ball off any part of the body: direction, lift (-80..80), extra
    // speed and the touching kind (a bone code, or 20 for a parry).
    void reboundBall(std::uint16_t directionB, std::int32_t heightC, std::int32_t extraSpeedD, std::int32_t kind);
    void specialActHelperD();
    void takeBallInHands();
    // ---- Body-ball contact
    // pointSet 20..27, mode 0 deflect, 254 trap, 255 report; 1 on a touch.
    std::int32_t bodyBallContact(std::int32_t pointSet, std::uint16_t direction, std::int32_t speed, std::int32_t lift,
                                 std::int32_t mode, std::int32_t usePreviousFlag);
    bool ballClearsBody(std::int32_t pointIndex, float pointHeight, std::int32_t distance);
    std::int32_t contactRadiusBonus(std::int32_t pointSet);
    std::int32_t kickingFootBonus(std::int32_t pointIndex);
    bool nearestBodyPoint(float x, float y, float z);
    // ---- Goalkeeper diving save (action 137)
    void keeperDiveRun(std::uint16_t guardDirection);
    void keeperDiveStep();
    std::int32_t keeperInterceptFrame();
    std::uint16_t keeperParryAim(std::uint16_t direction);
    bool keeperPrefersAltSave();
    bool keeperStillReacting();
    // ---- Goalkeeper catch (action 145)
    void keeperCatchMotionStep();
    void keeperCatchStep();
    void keeperCatchToHold(std::int32_t a, std::int32_t b);
    std::int32_t keeperTurnAwayWithBall();
    // ---- Goalkeeper block and jump saves (actions 138 and 135)
    void keeperBlockStep();
    bool keeperCrowded();
    bool keeperFumbles();
    void keeperJumpStep();
    bool keeperNotHoldingMotion();
    void keeperRecoverMotion();
    void keeperSaveMotionStep();
    static void motionForSlot(std::int32_t motion, Player* player, std::int32_t frames);
    // ---- Goalkeeper planned dive with claim (action 143)
    void keeperDiveClaimStep();
    void keeperDiveRecover();
    // ---- Goalkeeper reaction saves (actions 140, 144 and 173)
    void keeperReactStep();
    // ---- Goalkeeper rush out (action 147)
    void keeperRushMotionStep();
    void keeperRushRun();
    void keeperRushSetup();
    void keeperRushStep();
    // ---- What the saves ask of the player object, the contact actions,
    // the keeper's decision chain and his coming-out and penalty actions
    void keeperIdleStep();
    std::int32_t followUpPoseStep();
    bool restartEvalC(std::int32_t a, std::int32_t b);
    bool isKickReady();
    void slowRunSpeed(std::int32_t percent);
    void startPlannedMotion();
    void motionEndPos();
    void keeperContactSweep();
    std::int32_t keeperRunSpeedRule();
    // ---- Goalkeeper decision helpers
    std::uint16_t angleToPostPoint(std::uint16_t direction);
    std::uint16_t diveSetUp(std::int32_t sideFlagF, std::int32_t pathFrameK);
    std::int32_t isBallOnTarget();
    bool isRestartPhase();
    std::uint16_t keeperDeflectAim(std::int32_t offset, std::int32_t flagB);
    // Reads the reflex of the keeper it is asked for.
    std::int32_t keeperLiftFromBall();
    bool keeperMustParry();
    std::int32_t keeperOwnGoalRisk(std::int32_t pathFrameK, std::uint16_t directionD);
    std::int32_t keeperReactionFrames();
    void keeperStanceHelper();
    std::int32_t pathPointByPost(std::int32_t pathFrameK);
    std::int32_t teammateInBallPath(std::int32_t pathFrameK);
    // ---- Goalkeeper claim, parry and landing choice
    std::int32_t keeperClaimBall();
    void keeperParryKick(std::int32_t heightH, std::uint16_t directionD, std::int32_t powerP);
    void keeperParryOrCatch(std::uint16_t offsetA, std::int32_t powerP, std::int32_t heightH);
    std::int32_t startAction132();
    // ---- Aerial volley shot
    void actVolleyShot();
    std::int32_t airStub();
    static bool canVolleyFacing(std::int32_t aim, Player* player, std::int32_t ballPointAngle, std::int32_t runTurn, std::int32_t approach);
    std::int32_t chooseAirShot();
    bool clampRunTurn(std::uint16_t angle);
    std::int32_t pickVolleyMotion(std::int32_t aim, std::int32_t ballPointAngle, std::int32_t approach, std::int32_t frame);
    static std::int32_t refineVolleyMotion(std::int32_t runDir, Player* player, std::int32_t motion, std::int32_t need, std::int32_t need0, std::int32_t reachable, std::int32_t motionDir, std::int32_t ballPointAngle, std::int32_t aim, std::int32_t mirror, std::int32_t contactFrames, std::int32_t frame);
    bool startLandingRecovery();
    bool tryLandingReaction();
    bool tryRecoverToBall();
    bool tryStartVolleyShot();
    std::int32_t volleyLift(std::int32_t kickDir);
    // The take-off planner of the aerial run-ups (the speed kept while
    // turning into the run; mode 0 also the take-off's vertical speed),
    // left in the motion-choice record.
    std::int32_t planTakeoff(std::uint16_t dir, std::int32_t speed, std::int32_t vz, std::int32_t mode);
    // ---- Cross
    void actCross();
    std::uint16_t crossDirWithError(std::uint16_t direction);
    void executeCross();
    bool tryStartCross();
    // ---- Headers
    void headerAction();
    // ---- Cross target choice
    // On the crosser: the receiver's slot (0 for a point); the target point
    // goes into the crosser's kick target.
    std::int32_t chooseCrossTarget();
    bool isCrossReceiver(Player* candidate);
    std::int32_t tryCutbackTarget();
    // ---- Attacking run into the box
    void actAttackRun();
    // ---- Kick motion and speed helpers
    static std::int32_t kickSpeedToPoint(std::int32_t mode, Player* player, std::uint16_t direction, std::int32_t lengthD, std::int32_t liftC, float heightH);
    static std::int32_t pickKickMotion(std::int32_t mirrorM, Player* player, std::uint16_t bodyDirectionE, std::uint16_t kickDirectionC, std::int32_t squaredLengthD2);
    std::int32_t pickKickMotionAt(std::uint16_t bodyDirectionE, std::int32_t frameOffsetJ, std::uint16_t kickDirectionC, std::int32_t sideS);
    void setPieceLanding(std::int32_t targetX, std::int32_t targetZ);
    // ---- Lofted pass
    // The lofted kick at the key frame (kick kinds 0 to 8; 5 to 8 also serve
    // the one-touch kick and the kick feint).
    void kickLofted();
    std::int32_t loftedKickLift(std::uint16_t direction, std::int32_t distance, std::int32_t mode);
    std::int32_t pickPassReceiver(std::uint16_t referenceDirection);
    void runLoftedPass();
    std::int32_t startLoftedPass();
    float freestLane(float x, float z);
    std::int32_t chipSpeed(std::int32_t length, std::int32_t baseSpeed, std::int32_t flag);
    // ---- Kick aim input
    std::int32_t checkPadOption(std::int32_t mode);
    std::uint16_t curlAimOffset(std::uint16_t angle, std::int32_t amount);
    void initKickInput();
    std::int32_t isAimAHeld();
    std::int32_t isAimBActive();
    std::int32_t isAimModifierOn();
    std::int32_t isChargingKick();
    std::uint16_t kickAimDirection();
    void readKickAim();
    // ---- Kick feint and dribble tricks
    void clearTrickGestures();
    std::int32_t readTrickGestures();
    std::int32_t runKickFeint();
    std::int32_t startDragBack();
    std::int32_t startFlickTrick();
    std::int32_t startStandTrick();
    void startTackleHop();
    std::int32_t startTrickFromGesture();
    std::int32_t tackleThreatNear();
    // ---- Long clearance
    std::uint16_t chooseClearanceDir();
    void kickClearance();
    void runClearance();
    std::int32_t startClearance();
    std::int32_t tryCloseClearance();
    std::uint16_t aimPastDefender(std::uint16_t direction);
    bool defenderInLane();
    // Services the clearance asks (gamePlayerClearanceServicesUnbuilt.cpp).
    std::int32_t tryReachBall();
    bool turnBlocked(std::int32_t limit, std::uint16_t facing, float x, float z);
    std::int32_t tryOneTouchPlay(std::int32_t squaredLength);
    bool canStartClearanceHeader();
    bool kickFollowOk();
    std::uint16_t adjustKickDir(std::uint16_t direction);
    void setPieceHelperA(std::int32_t mode, std::int32_t flag, float x, float z);
    void correctRunUp(std::int32_t contactFrame);
    bool tryLandingContact();
    // ---- Idle action
    void actIdle();
    // ---- Dribble action
    void actDribble();
    std::int32_t checkTackledWhileRunning();
    std::int32_t decideNextAction(std::int32_t mode);
    std::uint16_t dribbleTouchDirection(std::uint16_t direction);
    std::int32_t steerDribbleTarget(std::uint16_t a);
    std::int32_t tryDribbleDodge(std::int32_t inPlace);
    // ---- Challenge action: frame loop, running touches and hand-over
    void actChallenge();
    std::int32_t contactBallSpeed(std::int32_t speedV, float heightH);
    void finishTouchMotion();
    std::int32_t startRunningTouchA();
    std::int32_t startRunningTouchB();
    // The touch helpers the running touches use, and the kick feint's
    // starter that the traps hand on to.
    std::int32_t touchPowerBonus();
    void noteChainTouchInput();
    std::int32_t tryStartKickFeint();
    // The facing across the body after a lay-off; the push of the other
    // side's lead player when he stands within 1.5 m.
    std::uint16_t bodyCrossAngle();
    void pushLeadOpponent(std::int32_t motion, std::int32_t mirror);
    // ---- Free run action
    void actRun();
    std::uint16_t clampRunDirection(std::uint16_t direction);
    // ---- Dash and sprint dribble actions
    void actDash();
    void actSprintDribble();
    // Their neighbours: the per-frame contact follow-up of kick motions and
    // the steady stick of the pad.
    void isContactFrame();
    std::int32_t stickHeldSteady(std::uint16_t facing);
    // ---- Challenge action: kick and flick families
    std::int32_t checkFootContact();
    // ---- Pass action
    void actPass();
    // Its steps: the wait for the pass start, the technique motion, the
    // start of the run after the pass and the run, the receiver's run.
    void passWait();
    void passTechnique();
    void startRunAfterPass();
    void runAfterPass();
    void receiverRun();
    // ---- Pass and kick helpers
    static std::uint16_t adjustPassForOpponents(Player* passer, std::uint16_t dir, std::int32_t w, std::int32_t n);
    static bool canTakePassRun(Player* receiver, std::int32_t ask);
    void checkPassRunRequest();
    bool isChargingPass();
    // d: the kick's distance (1/256 m); the player's motion and abilities
    // shape the lift.
    static std::int32_t kickLift(std::int32_t a, Player* player, std::int32_t d);
    std::int32_t passMotionLiftCap();
    std::int32_t passSkill();
    void preparePassAim();
    bool runsOnAfterPass();
    static std::int32_t searchLeadPassSpeed(Player* passer, Player* receiver, std::uint16_t dir, std::int32_t curl, std::int32_t maxSpeed, std::int32_t minArrival, std::int32_t runSpeed, std::int32_t start, std::int32_t d, std::int32_t lead, std::int32_t lift, std::int32_t strict);
    // slot names the reference player; a slot outside 1..22 is none, and
    // then the tests that read him are skipped.
    void searchPassPoint(std::int32_t dirStart, std::int32_t dirAim, std::int32_t v, std::int32_t tx, std::int32_t tz, std::int32_t vs, std::int32_t slot, std::int32_t mode);
    void setPassDistanceFromGauge();
    // Services of the pass from its neighbours: the ball placed for the
    // kick within the given frames; run on to the ball target after the
    // kick; the ball no longer playable in the action; the re-plan after a
    // kick; the side's first candidate other than this player (else his own
    // slot); the side's chasers refreshed.
    std::int32_t ballPlayHelperD(std::int32_t frames);
    std::int32_t ballPlayHelperB();
    bool isBallUnplayable();
    void replanAfterKick();
    std::uint8_t otherCandidateSlot();
    void assignOwnChasers(std::int32_t mode);
    // ---- Pass kick executor
    std::int32_t decideCurl();
    // A receiver slot outside 1..22 is none (the pass loses its receiver).
    // The turn step toward the freer direction, 8388608 / distance, is
    // taken as its upper clamp (4096) when the pass point lies on the ball.
    void executePass();
    std::uint16_t situationEvalJ(std::uint16_t direction);
    // ---- Pass follow-up
    static void followUpPass(Player* passer);
    bool isNearerOwnMark(Player* q);
    static void trimBallPathToTarget();
    // ---- Off-ball run target decisions
    // 1 to take the new run-up point B, 0 to keep the old point A (A.x
    // 32767: there is none); d2 the squared distance between them.
    std::int32_t acceptNewRunTarget(std::uint16_t dir, std::int32_t d2, float ax, float az, float bx, float bz);
    std::int32_t decideOffBallMove(Player* playerP, std::int32_t flagG);
    std::int32_t keepsRunTarget();
    std::int32_t pickBallPathPointAhead();
    std::int32_t planOffBallTarget(std::int32_t a1, std::int32_t a2, std::int32_t a3);
    void steerOffBallTarget();
    void updateOffBallMode();
    // ---- Corner run action (action 29)
    void actCornerRun();
    // ---- Off-ball run locomotion mode
    std::int32_t chooseRunMoveMode(std::int32_t a, std::int32_t b, std::uint16_t c, std::uint16_t d, std::int32_t e, std::int32_t f);
    void setRunMoveMode(std::int32_t a, std::int32_t b, std::uint16_t c, std::uint16_t d, std::uint32_t u, std::int32_t e, std::int32_t f);
    // ---- Off-ball run stops, turns and follow-ups
    bool checkRunFollowUp(std::int32_t r, std::int32_t t, std::int32_t s, std::int32_t u, std::int32_t q);
    bool checkRunStop(std::int32_t n, std::int32_t r, std::int32_t t, std::int32_t s, std::int32_t u, std::int32_t v, std::int32_t w);
    void checkRunTurnBack(std::int32_t r, std::int32_t u);
    void finishOffBallRun(std::int32_t t);
    bool startOvertakeMotion(std::int32_t r);
    // ---- Block action (action 12)
    void actBlock();
    void blockFollowUp();
    bool canBlockEndEarly(std::int32_t target);
    bool tryBlockToAction13();
    // Services the block action calls that later topics build: the running
    // body contact with the nearest opponent, the per-frame step of the
    // block of an opponent's kick, the start of action 13 from the end of
    // a block run, and the computer's restart evaluator B.
    void runBodyContact();
    void blockKickContactStep();
    bool tryAction13Start();
    std::int32_t restartEvalB();
    // Fast (run above 4864) or facing well off the ball: a block knocks
    // him down.
    bool isOffBalance();
    // ---- Block technique selection
    bool isShoulderToShoulder(void* record);
    bool pickBlockTarget(void* record);
    bool selectBlockTechnique();
    // ---- Block contact step
    std::int32_t blockBodyContact(std::int32_t target, std::int32_t squaredDistance, std::int32_t forced);
    void blockContactStep(std::int32_t mode);
    // ---- Block ball deflection
    void blockDeflectBall(std::int32_t t);
    // ---- Block starters: poke, step-in, turning reach, leg out
    bool tryBlockLeadOpponent();
    bool tryBlockLegOut(void* record);
    bool tryBlockPokeHolder(void* record);
    bool tryBlockStepIn(std::int32_t t, std::int32_t skipChecks);
    bool tryBlockTurnReach();
    // ---- Block starters: stretch and running reach
    void applyStepTurn();
    bool tryBlockRunReach();
    bool tryBlockStretch(void* record);
    // ---- Block starters: body charges
    bool tryBlockBodyCharge(void* record);
    bool tryBlockChargeFast(void* record);
    bool tryBlockChargeRun(void* record);
    bool tryBlockShoulderCharge(void* record);
    // ---- One-touch shot start test
    // y: the ball's height value at the contact frame; nearList: the
    // close-range (or pressed) motions.
    std::uint16_t pickOneTouchShotMotion(std::int32_t y, bool nearList);
    bool tryStartOneTouchShot();
    // 1 when neither of the opponents nearest the player (only the first
    // for a = 2) threatens the ball's point at path frame i.
    std::int32_t situationEvalI(std::int32_t a, std::int32_t i);
    // ---- One-touch shot action
    void actOneTouchShot();
    // ---- Jumping volley and diving header actions
    std::int32_t actDivingHeader();
    std::int32_t actSideVolley();
    std::int32_t actTurnVolley();
    std::int32_t notifyKick(std::int32_t value0);
    // ---- Header action
    void actHeader();
    // ---- One-touch kick action
    void actOneTouchKick();
    // the one-touch kick's start services (gamePlayerOneTouchKick.cpp)
    std::uint8_t pickPassPoint();
    std::uint16_t touchDirection(std::uint16_t direction, std::int32_t pathFrame);
    std::int32_t ballTouchStartD(std::uint16_t wanted, std::uint16_t meet, std::int32_t side, std::int32_t runSpeed,
                                 std::int32_t range);
    // ---- Header and one-touch kick start tests
    std::uint16_t avoidOwnGoalDir(std::uint16_t direction);
    bool tryStartHeader();
    bool tryStartOneTouchKick(std::int32_t squaredDistanceFromCaller);
    // ---- Volley, diving header and first-time shot start tests
    std::uint16_t pickSideVolleyMotion(std::int32_t ballHeightY);
    bool tryStartDivingHeader();
    bool tryStartFirstTimeShot();
    bool tryStartSideVolley();
    bool tryStartTurnVolley();
    // ---- Motion turn and contact geometry
    void applyMotionTurn();
    bool contactDistanceAtFrame(std::int32_t motionIdM, std::int32_t motionFrameF, std::uint16_t directionC, std::int32_t trajectoryFrameI);
    std::uint16_t pickLowTurnMotion(std::int32_t trajectoryFrameI);
    std::uint16_t pickMotionByHeight(float heightY, std::int32_t firstMotion, std::int32_t secondMotion);
    std::uint16_t pickReceiveMotionByHeight(std::int32_t trajectoryFrameI);
    std::uint16_t pickRunningTouchMotion(std::int32_t trajectoryFrameI);
    std::uint16_t setTurnRateToAngle(std::uint16_t targetAngle);
    void setTurnRateToTarget();
    // ---- Contact motion check
    // A start frame e past the contact frame leaves the motion no travel:
    // such a motion is refused (with the give-up flag, no later path frame
    // can change that).
    std::int32_t checkContactMotion(std::uint16_t m, std::int32_t f, std::uint16_t b, std::int32_t c, std::int32_t d,
                                    std::int32_t e, std::int32_t i, float x, std::int32_t k);
    // ---- Ball-path blocked test
    std::int32_t isBallPathBlocked(std::int32_t mode);
    // ---- Contact situation tests and touch directions
    bool canAdjustRun();
    bool canTurnReceive(std::int32_t directions, std::int32_t b);
    bool isBallCrossingFront(std::uint16_t direction);
    bool isBallFromBehind(std::int32_t trajectoryFrameI, std::int32_t directions, std::int32_t b, std::int32_t magnitudeC);
    bool isOpponentLeadBehind();
    bool isPointIntoOwnGoal(const float* pointFloats, std::uint16_t direction, std::int32_t length);
    bool isRunningStraight();
    std::uint16_t keepTouchDirInside(std::uint16_t direction);
    std::uint16_t receiveTouchDir();
    std::uint16_t steerDirFromTouchLine(std::uint16_t direction, std::int32_t step);
    // ---- Halt action
    void actHalt();
    void endHaltMotion();
    bool isHaltDone();
    void startHalt();
    void startHaltMotion();
    void startRestartStance();
    bool tryHaltTurn();
    // ---- Ball-contact decision entry
    std::int32_t decideGoForBall();
    // 1 when it started a short touch of a ball at the player's feet.
    std::int32_t tryNearBallTouch(std::int32_t foot, std::uint16_t facing);
    // ---- Reception decision
    std::int32_t decideBallReceive(std::int32_t a);
    // angle, or angle turned by 0x6000 away from an opponent who runs at
    // the player (the conditions of awayFromOpponentDir). The turn toward
    // the shielding side is receiveFacing.
    std::uint16_t evadeDirection(std::int32_t rangeRSquared, std::uint16_t angle);
    // ---- Touch decision
    std::int32_t decideBallTouch(std::int32_t a, std::int32_t b, std::int32_t mode);
    // ---- Running first touch
    std::int32_t selectRunningTouch();
    std::int32_t situationEvalB(std::int32_t frameI, std::int32_t squaredRangeR);
    std::int32_t tryRunningTouch();
    // ---- Running reception
    std::int32_t tryRunningReceive();
    // ---- Mid-height reception motion
    std::int32_t pickMidReceiveMotion(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t turnBase, std::int32_t aBall, std::int32_t s, std::int32_t leadDist, std::int32_t preferTurn, std::int32_t flagK);
    // ---- Back flick and fallback touch
    std::int32_t tryBackFlick(std::int32_t a, std::int32_t delay, std::int32_t s, std::int32_t speedFactor);
    std::int32_t tryFallbackTouch();
    // ---- Low receptions and the reception start
    static std::int32_t startReceiveMotion(std::int32_t savedSpeed, Player* player, std::int32_t motion, std::int32_t aim, std::int32_t startFrame, std::int32_t s, std::int32_t mirror);
    static std::int32_t tryFrontReceive(std::int32_t flagK, Player* player, std::int32_t g, std::int32_t u, std::int32_t u2, std::int32_t side, std::int32_t s, std::int32_t savedSpeed, std::int32_t delay);
    std::int32_t tryLowReceive(std::int32_t g, std::int32_t u, std::int32_t a, std::uint16_t dir, std::int32_t turnBase, std::int32_t s, std::int32_t savedSpeed, std::int32_t delay);
    static std::int32_t tryTurnReceive(std::int32_t v, std::int32_t a, Player* player, std::int32_t g, std::uint16_t facing, std::int32_t side, std::int32_t s, std::int32_t savedSpeed, std::int32_t delay);
    // ---- Lunge for a passing ball
    std::int32_t tryLungeForBall(std::int32_t a, std::int32_t b);
    // ---- Touch selectors
    std::int32_t selectReceiveTechniqueA();
    // m: 955 or 961; b the turn target, a the caller's direction, side the
    // mirror side, i the contact frame.
    std::int32_t selectReceiveTechniqueB(std::int32_t motionM, std::uint16_t b, std::uint16_t a, std::int32_t side,
                                         std::int32_t i);
    std::int32_t tryTurnTouch(std::uint16_t baseDirection, std::uint16_t directionB);
    // ---- First-touch kick, follow-up motion and reception end
    std::int32_t endReceiveMotion();
    void firstTouchDeflect(std::uint16_t direction, std::int32_t speed, std::int32_t liftLimit, std::int32_t lift);
    std::int32_t startFollowUpMotion();
    // ---- Reception action (action 14)
    void actReceive();
    // The take at the motion's contact point (takeBallAtContact): the
    // reception, challenge, kick and set-piece handlers ask it by this name
    // at their contact frame.
    std::int32_t situationEvalE(std::int32_t mode);
    // Non-zero when the ball lies in the contact zone of the running motion
    // now; the contact point is left in gameMotionContactPoint. The trick
    // action asks it at its key frames and takes the ball itself.
    std::int32_t ballInContactZone();
    // Services the reception's hand-overs call that later topics build.
    std::int32_t ballPlayHelperA(std::int32_t mode);
    void ballPlayHelperF(std::uint16_t direction);
    std::int32_t tryContactStep();
    std::int32_t endTouchMotion();
    void checkNearContact();
    void touchRecoverStep(std::int32_t frames);
    void startAfterTouchRun();
    // ---- Loose-ball decision
    std::int32_t decideLooseBall(std::int32_t a);
    bool tryBlockKicker();
    // ---- Post guard action (action 26)
    void actGuardPost();
    // The post guard's goal-line clearance check at the end of his frame;
    // false when the frame ends without the goal-frame guard.
    bool guardPostClearance();
    // ---- Block run into the ball's path
    std::int32_t startBlockRun(std::int32_t r, std::int32_t b, std::int32_t aim, std::int32_t m, std::int32_t ap, std::int32_t free);
    // ---- First touch of the reception, families 8 and 16 to 21
    // ---- First touch of the reception, families 48 to 176
    // ---- Pressing the opposing ball player (actions 15 and 67)
    void actPress();
    // Sub-state 1 of the press up to its decisions (L the look angle, D the
    // dash of this frame).
    void pressRun(std::uint16_t look, bool dash);
    // ---- Marking run (action 22)
    void actMarkRun();
    // ---- Positioning run (action 23)
    void actPositionRun();
    // ---- Marking plan and hand-over decision
    void decideMarkSwitch();
    // ---- Decision to press the ball player (from marking)
    std::int32_t decideMarkPress(std::uint16_t lookAngle);
    // ---- Covering position and hand-over decision
    void decidePositionSwitch();
    std::int32_t situationEvalL();
    std::int32_t situationEvalM();
    // ---- Press, dash and reaction tests
    bool canChallengeHolder(Player* o, std::int32_t d);
    bool decideAutoDash(std::int32_t d);
    bool decideClearance(void* aISlotRecord, float x, float z);
    // L the look angle, R the run direction, d the ball distance; may knock
    // the ball loose from an opposing dribbler.
    bool decideDash(std::int32_t l, std::int32_t r, std::int32_t d);
    // The opposing ball player stands in the way of a clearance.
    bool isBallPlayerInWay();
    bool isBallOvertaking();
    bool keepPressing(std::int32_t l);
    bool mayReplan();
    bool pressHoldsOff(Player* o, std::int32_t fP, std::int32_t fO);
    std::int32_t reactionFrames();
    // ---- Marking and covering geometry
    bool adjustCoverPoint();
    std::int32_t ballZone();
    bool canApproachBall();
    bool canCutIn(Player* o, std::int32_t a, float x, float z);
    bool chooseTurnRun(std::int32_t a, std::int32_t w, std::int32_t c);
    bool chooseWalkMode(std::int32_t dT, std::int32_t b);
    std::int32_t coverSpacing(Player* other, std::int32_t step);
    std::int32_t markDistance();
    std::int32_t markLimitByOpponent(Player* c, std::int32_t a);
    std::int32_t markLimitByZone();
    std::int32_t markSpacing(std::int32_t flag);
    bool needsSideStep(std::int32_t aT, std::int32_t l, std::int32_t dT, std::int32_t s);
    void placeMarkPoint(std::int32_t m, std::int32_t a);
    bool tryStartRun(std::int32_t m, std::int32_t a);
    // ---- Kick power gauge
    void prepareResumedKick();
    void updateKickPower();
    // ---- Take-ball decision
    std::int32_t decideTakeBall();
    // ---- Resumption of a saved on-ball action
    bool isKickBlocked(std::int32_t frame);
    bool isTouchRecovering();
    std::int32_t resumeSavedAction();
    std::int32_t tryResumeOrChallenge();
    // ---- Next-action decision
    std::int32_t pickComputerAction();
    std::int32_t pickInputAction(std::int32_t flag);
    void settleOnBall();
    // ---- Neighbour services the idle action, the free run and the
    // decisions above call (locomotion starters, ball-play helpers and
    // situation tests of the player object)
    std::int32_t canStartRun();
    std::int32_t capSpeedBehindOpponent(std::int32_t speed);
    std::int32_t findRunPartner();
    bool isBallAwayFromInput();
    bool isBallRunningAway();
    bool isInFreeRunMotion();
    bool isTurnOffLine();
    bool isClosed();
    bool isTargetReachable(std::uint16_t angle);
    std::int32_t moveStart(std::int32_t mode);
    void postPosition();
    std::int32_t prepareKickAim();
    void prepareRestartStance();
    void runFrameTail();
    std::int32_t situationEvalH();
    std::int32_t runSpeedTarget();
    // The frame's ball-winning judgement (canWinBall) under the name the
    // chase, the run and the kick's break-off ask it by: "is the free ball
    // his to win now". It is the once-a-frame evaluation those callers
    // describe, so the name maps to it rather than to a body of its own.
    std::int32_t situationEvalD();
    std::int32_t situationEvalG();
    std::int32_t startKick8();
    std::int32_t startKick8Second();
    std::int32_t startKick9();
    std::int32_t startKick10();
    void startMotion865(std::uint16_t angle, std::uint16_t heading, std::int32_t speed, std::int32_t dist);
    std::int32_t turnEndCheck(std::int32_t dist, std::int32_t limit);
    // ---- Challenge technique selectors and helpers
    std::int32_t challengeQuickness();
    std::int32_t continueChallenge();
    bool isContestWorthwhile(std::int32_t frameI, std::uint16_t angleDifference);
    // The opponent nearest a point of the ball's path (none without one).
    Player* findOpponentAtBall(float x, float z);
    std::int32_t prepareAerialPass();
    std::int32_t selectDribbleTurn(std::int32_t flag);
    std::int32_t selectHighBlock(std::uint16_t dir, std::int32_t side);
    std::int32_t selectHighChallengeA(std::uint16_t dir, std::uint16_t referenceAngle, float x, std::int32_t side);
    std::int32_t selectLowPoke(std::uint16_t dir, std::int32_t aim, std::int32_t frame, float x, std::int32_t side);
    std::int32_t selectReachTouch(std::uint16_t dir, std::int32_t aim, std::int32_t side, float x);
    std::int32_t selectRunningChallenge(std::uint16_t referenceAngle, std::uint16_t dir, std::uint16_t turn, std::uint16_t ballDirectionDifference, float x);
    std::int32_t selectSkilledTrap(std::uint16_t dir, std::uint16_t referenceAngle, float x, std::int32_t side);
    // ---- Goalkeeper think step and action chain
    std::int32_t chooseKeeperAction();
    std::int32_t isKeeperSteeredByPerson();
    std::int32_t keeperKickAlertOf();
    std::int32_t keeperRushOver();
    std::int32_t keeperShouldResumeGuard();
    std::int32_t keeperTakeOverFromMate();
    void startKeeperMotion();
    // ---- Goalkeeper situation step
    void keeperOpponentBall();
    void keeperOwnBall();
    void keeperSituation();
    // ---- Goalkeeper target step and guarding arc
    void keeperArcKind(std::int32_t kind);
    void keeperArcPoint(std::int32_t radius, std::int32_t kind);
    std::int32_t keeperArcRadius();
    void keeperClampToGoalFrame();
    std::int32_t keeperPathHitsPost();
    void keeperRushTarget();
    void keeperSetTarget();
    // ---- Goalkeeper rush decision (the keeper is this player)
    std::int32_t keeperRushDecision(Player* opposingLead, std::int32_t distSq);
    // ---- Goalkeeper and team-mate give way
    void keeperMateGiveWay(Player* mate, std::int32_t flag);
    // ---- Goalkeeper loose-ball race
    std::int32_t isHighBallNear();
    void keeperLooseBall();
    void keeperAerialRecord(KeeperIntercept& K);
    std::int32_t keeperClaimHighBall(const KeeperIntercept& K);
    void rivalAerialRecord(KeeperIntercept& R);
    std::int32_t keeperAerialDuel(const KeeperIntercept& R, const KeeperIntercept& K, Player* lead);
    void keeperGroundRecord(KeeperIntercept& K);
    Player* keeperPickRival(Player* first);
    // Plans the player's point (approach 0x100, reach -704, his base run
    // speed; stored while he is in action 7) and fills R.
    void fillInterceptRecord(KeeperIntercept& R, Player* player);
    std::int32_t keeperMateTakes(KeeperIntercept& M, Player* mate, Player* rival, const KeeperIntercept& K);
    std::int32_t keeperRaceWon(const KeeperIntercept& R, Player* rival, const KeeperIntercept& K, bool inside);
    void keeperLoseRace(Player* rival, bool inside, const KeeperIntercept& K, const KeeperIntercept& M,
                        const KeeperIntercept& R);
    std::int32_t keeperCommitCheck(Player* rival, const KeeperIntercept& K, const KeeperIntercept& R, std::int32_t& flag);
    std::int32_t keeperMateEarlier(const KeeperIntercept& K, const KeeperIntercept& M);
    std::int32_t keeperWatchGate();
    // ---- Goalkeeper covering position
    void keeperCoverPosition(Player* reference);
    std::int32_t keeperMateCoversRival(Player* reference);
    std::int32_t keeperRivalApart(Player* reference);
    // ---- Services the keeper's think step asks of other areas: the kick
    // alert of a ball player and a person's pad copied into the keeper.
    std::int32_t kickAlert();
    void keeperHumanInput();
    // How far along the line from the reference player to goal the player
    // reaches in time.
    std::int32_t reachAlongLine(Player* reference, std::int32_t n);
    // ---- Goalkeeper ready action helpers
    std::int32_t keeperKeepsWaitPoint();
    std::int32_t keeperRushOut(Player* ballPlayer, std::uint16_t angle, std::int32_t distance);
    std::int32_t keeperRunKindFor(std::int32_t distance, std::uint16_t guard, std::uint16_t angle);
    std::int32_t keeperStepKindFor(std::int32_t distance, std::uint16_t facing, std::uint16_t angle);
    std::int32_t keeperShouldAdvanceFor(std::int32_t distance, std::int32_t stage);
    // Steps of other areas the ready action moves him with: a stance
    // motion toward an angle, the approach step against a ball player, the
    // ball step and the side step keeping his facing.
    void startStanceMotion(std::int32_t motion, std::uint16_t toward);
    void keeperApproachStep(Player* ballPlayer, std::int32_t stepMode);
    void keeperBallStep(std::int32_t speed);
    void keeperSideStep(std::int32_t speed, std::uint16_t direction, std::uint16_t facing);
    // ---- Goalkeeper think fields. They live outside the state block: the
    // think step recomputes most of them every frame.
    struct KeeperWork {
        // The situation mode 0..32 that the situation step chooses and the
        // target step reads. The keeper decisions also call it keeperMode; that name
        // is taken by the guard step's byte (workByteA), so it is named for
        // what it holds here.
        std::uint8_t situationMode = 0;
        std::uint8_t mayHandle = 0;       // keeperMayHandle
        std::uint16_t ballOnTarget = 0;   // actionWord: the ball's path enters his goal
        std::uint16_t watchAngle = 0;     // keeperWatchAngle
        std::int32_t countdown = 0;       // keeperCountdown
        std::int16_t stayFrames = 0;      // keeperStayFrames
        std::uint8_t holdFrames = 0;      // keeperHoldFrames
        std::uint8_t arcMode = 0;         // keeperArcMode, 28..32
        std::uint8_t stepDelay = 0;       // keeperStepDelay
        std::uint8_t stepCount = 0;       // keeperStepCount
        std::int32_t wantedSpeed = 0;     // keeperWantedSpeed
        std::int32_t planMotion = 0;      // the motion a decision step chose
        std::uint8_t motionMirror = 0;    // its mirror flag
        std::uint8_t markKind = 0;        // the mark order's kind
        std::uint16_t moveKind = 0;       // the ready action's movement kind
        std::uint8_t readyFrame = 0;      // the ready action's frame byte
        std::uint8_t netInputSlot = 255;  // network input slot, 255 none
        std::uint8_t moveMode = 0;        // the covering move's mode
        std::uint8_t readyAnswer = 0;     // the ready mode step started a rush
    } keeper;
    // ---- Goalkeeper decision step 1
    std::int32_t keeperDecideBoxSave();
    // Its motion choice, from the plan record the gates fill.
    std::int32_t keeperBoxSaveRun(void* plan);
    // Whether path point i is near him beyond the near post or on the frame.
    bool ballNearPostCheck(std::int32_t i);
    // Non-zero when this player is about to strike the ball.
    std::int32_t restartEvalA(std::int32_t mode);
    // ---- Goalkeeper decision step 2
    std::int32_t keeperDecideMeetBall();
    // ---- Keeper tests and set-ups the decision steps share with the keeper
    // actions
    // Path point i is low and a team-mate ball player stands between the
    // keeper and it (nearer him, within 32/256 turn of its direction).
    bool mateBlocksBallPoint(std::int32_t i);
    // Without the on-target flag and the ball: the given direction (his run,
    // or his angle to the ball point) lies within 56/256 turn of his attack
    // angle while the ball is behind his own goal line 16 steps after i.
    bool ballWideOfGoalCheck(std::int32_t i, std::uint16_t angle);
    // 1 when o is in a kicking action at the ball in the keeper's half.
    std::int32_t opponentStrikeCheck(Player* o);
    // His save motion still runs (795 before frame 34, 828 before 16).
    bool keeperMotionBusy();
    // The first step from frames(2) below frames(16) at which the ball is
    // behind a goal line or past his predicted position; frames(16) when none.
    std::int32_t keeperBallPassStep();
    // A random reaction delay in frames, longer for slower reflexes: up to
    // (100 - reflex rating) / 25 steps. His team's setting byte is not
    // known to the match yet and is left out.
    std::int32_t keeperWaitDelay();
    // The plan set-up of the intercept run (action 147, motion 778).
    void keeperInterceptSetup();
    // ---- Goalkeeper decision step 3
    std::int32_t keeperDecideCatch();
    // ---- Goalkeeper shot reaction
    std::int32_t keeperShotReaction(Player* o, void* record, std::int32_t a, std::int32_t mode);
    std::int32_t keeperShotReactionSide(std::int32_t a, std::int32_t f);
    // ---- Goalkeeper reach catch and facing choice
    void keeperChooseFacing(std::int32_t pathStepN);
    std::int32_t keeperReachCatch();
    // ---- Goalkeeper catch plans (record: gameKeeper::KeeperPlan)
    std::int32_t keeperCatchKind(std::int32_t q, float px, float py, float pz);
    std::int32_t keeperCatchPlanA(void* plan);
    std::int32_t keeperCatchPlanB(void* plan);
    std::int32_t keeperCatchPlanC(void* situation, void* plan);
    std::int32_t keeperPickContactMotion(std::int32_t pathStepN, std::int32_t mirror);
    std::int32_t keeperPickMotionE();
    std::int32_t keeperPickMotionF(float h, std::int32_t pathStepN);
    std::int32_t keeperPickMotionG(std::int32_t pathStepN, std::int32_t flag);
    std::int32_t keeperPickMotionH(std::int32_t pathStepN);
    std::int32_t keeperRunCatchCheck(std::int32_t q);
    // ---- Goalkeeper deflect plans
    std::int32_t keeperDeflectPlan(void* situation, void* plan);
    std::int32_t keeperHighDeflect(void* situation, void* plan);
    std::int32_t keeperLowDeflectPlan(void* plan);
    std::int32_t keeperMidDeflect(void* situation, void* plan);
    std::int32_t keeperPickMotionA(std::int32_t h);
    std::int32_t keeperPickMotionB(std::int32_t h);
    std::int32_t keeperPickMotionC(std::int32_t h);
    std::int32_t keeperPickMotionD(std::int32_t h);
    // ---- Goalkeeper ball situation and readiness
    std::int32_t keeperBallSituation(Player* o, void* record);
    std::int32_t keeperClassifyBall(void* record);
    std::int32_t keeperMotionReady();
    // ---- Goalkeeper decision step 4
    bool keeperBackPedalCheck();
    bool keeperCloseSaveCheck();
    bool keeperFastShotStance(std::uint16_t angle, std::int32_t squaredDistanceQ);
    bool keeperRunningShotStance(std::uint16_t angle, std::int32_t squaredDistanceQ);
    // Step 4. For a ball along his goal line from an opponent, while he
    // stands 960 or more off the middle, it leaves his own x and z as the AI
    // ball point: the point means only "the ball is his to watch from where
    // he stands" to whatever reads the AI ball point later in the same frame;
    // it moves no target of his and the next writer replaces it.
    std::int32_t keeperStep4();
    // The close-save plan: fills the plan record for the planned motion,
    // facing and target; 0 when the motion cannot reach the target.
    std::int32_t keeperCloseSaveTurn(void* record);
    // ---- Kick geometry helpers (gamePlayerKickGeometry.cpp)
    // From the ball at path step i to the attacked goal; k 1 or 2 lets a
    // high ball try the goal points too.
    std::uint16_t aimAtGoal(std::int32_t i, std::int32_t k);
    // Whether the probed contact point meets the ball at step i: 0 no,
    // 1 within the height window (the vertical velocity set), 2 reachable.
    // k: 0, 1 or 2; m: -128, -2, -1, 0, 1 or other; L a squared distance.
    std::int32_t ballReachableAtFrame(std::int32_t i, std::int32_t k, std::int32_t m, std::int32_t L);
    std::int32_t contactDistanceAtStart();
    std::int32_t contactDistanceNow();
    bool isPlayerInBallLine(Player* otherPlayer);
    std::uint16_t kickDirectionError(std::uint16_t aimAngle, std::int32_t baseSpreadB, std::int32_t footKickFlagC);
    std::int32_t strikeBallAtContact(std::int32_t heightTestFlag);
    std::int32_t tryStartShot(std::int32_t shootAllowedFlag);
    // The one-touch start tests the first-time play asks (30-33, 41, 66).
    bool oneTouchStartTest(std::int32_t code);
    std::int32_t oneTouchPrecondition();
    std::int32_t oneTouchSharedTest();
    std::int32_t actionStartTest68();
    // An opponent in the lane from the ball at step i along a, up to the
    // squared length L, half-width w (1/256 turn).
    bool opponentInLane(std::int32_t i, std::uint16_t a, std::int32_t L, std::int32_t w);
    // ---- Goalkeeper save choice
    std::int32_t keeperCatchInPlaceCheck(std::int32_t q, std::int32_t n);
    std::int32_t keeperChooseSave(std::int32_t qn, std::int32_t qn1, std::int32_t q, std::uint16_t a, std::uint16_t w);
    std::int32_t keeperDivePlan(void* record);
    std::int32_t keeperJumpPlan(void* record);
    std::int32_t keeperLeapPlan(void* record);
    // The vertical speed that brings the planned motion's contact point to
    // the target height at its contact frame: the dive's height step.
    float keeperLift();
    std::int32_t keeperOpponentAtTarget(std::uint16_t diveDirectionD, std::uint16_t a);
    std::int32_t keeperReachCatchCheck(std::int32_t n, std::int32_t q, std::uint16_t a);
    std::int32_t keeperUnderBarCheck(std::int32_t startStepI);
    std::int32_t keeperLobCheck(std::uint16_t a);
    // ---- Goalkeeper covering move
    void keeperCatchMotion();
    std::int32_t keeperChooseCover(std::int32_t q, std::int32_t qn1, std::uint16_t a, std::uint16_t w);
    std::int32_t keeperCoverMotionA(float targetHeight);
    std::int32_t keeperCoverMotionB(std::int32_t motionM, std::int32_t neededSpeedV, std::int32_t currentSpeedS0, std::uint16_t moveDirectionMd);
    std::int32_t keeperCoverMotionC(std::int32_t currentSpeed);
    std::int32_t keeperCoverPlan(void* record);
    std::int32_t keeperCoverTurnCheck(float targetHeight);
    bool keeperFacingSideTest(std::int32_t side, std::uint16_t angle);
    // ---- Pass start
    bool canSkillPass();
    std::int32_t choosePassReceiver();
    void computePassTarget();
    std::int32_t crossLateralLimit(Player* otherPlayer, std::uint16_t direction);
    void notifyPassReceiver(Player* passer);
    std::uint16_t pickGroundPassMotion(std::uint16_t wantedDirection, std::uint16_t targetFacing, std::uint16_t approachFacing, std::uint16_t rawTurn, std::int32_t footFlag, std::int32_t pathFrame, std::int32_t lateralValue, std::int32_t playSpeed, std::int32_t length, std::int32_t startFrame, std::int32_t wideFlag);
    std::int32_t startPass();
    // ---- Kick speed and strike at contact
    std::uint16_t clampToFootLine(std::uint16_t direction, const float* point);
    std::int32_t computeKickSpeed(std::int32_t wantedSpeedW, std::int32_t liftL, std::int32_t upperMarginM, std::int32_t lowerMarginQ);
    std::uint16_t kickDirectionNoise(std::uint16_t direction);
    std::uint16_t limitKickDirection(std::uint16_t wantedDirection);
    void strikeAtContact();
    // ---- Block reaction
    std::int32_t startBlockReaction(std::int32_t mode);
    // ---- Kick aim and lane helpers
    std::int32_t capRunSpeedForMotion(std::int32_t motionId, std::int32_t speed);
    std::uint16_t chooseOneTouchAim();
    std::uint16_t clearanceAim(std::uint16_t wantedDirection);
    std::int32_t passUnderPressure();
    // ---- Aerial one-touch start
    std::uint16_t aerialContactFacing(std::int32_t a, std::uint16_t ballAngle, std::int32_t a2);
    std::int32_t isBallPointFree(std::int32_t n);
    std::int32_t pickTurnVolley(std::int32_t m, std::int32_t w, std::int32_t a, std::int32_t a3, std::int32_t value4, std::int32_t inLine);
    std::int32_t preferBlock(std::int32_t cappedSpeed, std::int32_t neededSpeed, std::uint16_t facing, std::uint16_t ballAngle);
    std::int32_t refineAerialMotion(std::int32_t g, std::int32_t m, std::int32_t v, std::int32_t n, std::int32_t w, std::int32_t a, std::int32_t value6);
    std::int32_t startAerialOneTouch(std::uint16_t wantedDirectionU16, std::int32_t flagB);
    std::int32_t startStretchReach(std::int32_t a, std::int32_t b);
    // ---- Shot start (its work fields: prg/game/player/shot/gamePlayerShotFields.h)
    std::int32_t aimOffsetByStick();
    std::uint16_t computeShotAim();
    std::uint16_t rollAimOffset();
    std::int32_t startShot();
    // The body direction with which a kick toward the direction meets the
    // ball at the given path frame.
    std::uint16_t trajectoryFrameSearch(std::uint16_t direction, std::int32_t frames);
    // ---- Kick error, shot direction, computer kick power and power gauge
    static std::int32_t applyKickError(std::uint16_t kickDirection, Player* player, std::int32_t baseError);
    std::int32_t computeAiKickPower();
    std::uint16_t computeShotDirection(std::int32_t baseSpread, std::int32_t elevation);
    std::int32_t showKickPower(std::int32_t power);
    // ---- Blocked path, jump clear and the after-kick notice
    std::int32_t isKeeperScreened(Player* player);
    std::int32_t keeperBlocksPath(Player* player);
    std::int32_t tryJumpClear(std::int32_t skipPlayTestFlag);
    // ---- Shot technique families, quick strike and curled finish
    static bool isBallCrossing(std::uint16_t direction, Player* player);
    std::int32_t startShotFromRun(const plShotWork& w);
    std::int32_t startShotFromTouch(const plShotWork& w);
    std::int32_t tryCurlFinish();
    std::int32_t tryQuickShot(std::uint16_t turn, std::uint16_t targetDirection, std::int32_t foot);
    // ---- Shot kind switches
    std::int32_t cancelShotOnDash();
    std::int32_t checkShotKindLine();
    std::int32_t tryShotKind1(std::int32_t restartFlag);
    std::int32_t tryShotKind2(std::int32_t restartFlag);
    std::int32_t tryShotKindPlain(std::int32_t restartFlag);
    // ---- Pass receiver rating and choice
    std::uint16_t passClass(std::int32_t u8);
    // ---- Motion turn step
    std::int32_t motionTurnStep();
    // ---- Locomotion steps of the referee's action (a: the direction to
    // move toward; moveStepC walks with the given gait motion).
    void moveStepC(std::uint16_t a, std::int32_t motion);
    void moveStepD(std::uint16_t a);
    void moveStepG(std::uint16_t a);
    void moveStepH(std::uint16_t a);
    // Walks along a while facing b.
    void moveStepSide(std::uint16_t a, std::uint16_t b);
    // Turns on the spot toward w, or stands when already facing it.
    void turnStop(std::uint16_t w);

    // ---- Ball contact: how the player would meet a loose ball (1 or 2, 3
    // on the ball, 4 just taken, 5..8, 255; the action code sets it, also
    // called plBallStance), and the ball-play evaluation of a deflection or
    // reception (kinds 20 to 27; non-zero when it acted or the play is due).
    std::uint8_t& ballContactMode() { return st.workBytes6[3]; }
    std::uint8_t ballContactMode() const { return st.workBytes6[3]; }
    std::int32_t evalGoalLineBall(std::int32_t kind, std::uint16_t dir, std::int32_t a, std::int32_t b,
                                  std::int32_t c, std::int32_t d);
    // ---- Player object: messages, small accessors and the goal line
    void updateModelTransform();
    void syncModel();
    void checkGoalLineCross();
    void createAnimeFromRecord(const void* appearance, std::uint8_t option);
    std::uint16_t getMoveDir() const { return st.moveDir; }
    std::int32_t heightCm() const;
    std::int32_t teamIndexOfSlot() const;
    std::uint8_t modelMirrorBit() const { return static_cast<std::uint8_t>(modelFlags >> 7); }
    std::int32_t headLookMode() const;
    bool isHolding() const { return st.holdIds[0] != 0xFF || st.holdIds[1] != 0xFF; }
    void setHold(int hand, std::uint8_t id, std::int32_t part);
    void clearWorkFlag() { st.workFlag = 0; }
    // The 7-bit ability value n of the working block (stature is 40).
    std::int32_t ability(int n) const;
    std::int32_t ability2(int n) const;
    // ---- Action dispatch: the handlers the code table reaches that no
    // other group names (their own issues give them bodies).
    void actKickToReceiver();
    void actKickToBox();
    void actKick10();
    void actAction21();
    void actOffBallMove();  // action 27, plActChaseBall
    // Action 27's sub-states, its re-planning test and locomotion executor.
    void chaseEntry(std::uint16_t m);
    void chaseFromAfar(std::uint16_t m, std::int32_t S);
    void chaseRun(std::uint16_t m, std::int32_t S);
    void chaseToPoint(std::uint16_t m);
    void chaseFinalRun(std::uint16_t m);
    void chaseAlongBall(std::uint16_t m, std::int32_t S);
    void chaseFromBehind(std::uint16_t m, std::int32_t S);
    // Ends the chase with the ball at his feet: the dribble (19) or the
    // action he was in before.
    void chaseDribbleHandOver();
    // The first path frame along the ball's way low enough for his reach;
    // the point goes into the result point.
    std::int32_t chaseFrameAlongPath();
    std::int32_t chaseChooseCloseMode(std::uint16_t u, std::int32_t d, std::int32_t s, std::uint16_t m, std::int32_t j,
                                      std::int32_t f, std::int32_t S);
    // x / (n - k) when n > k, else x.
    std::int32_t framesToDivide(std::int32_t x, std::int32_t n, std::int32_t k);
    void chaseStandOff(std::uint16_t m);
    void chaseCover(std::uint16_t m, std::int32_t S);
    // 0 when his next position leaves the pitch, or his point is within
    // 512 and the ball slower than 4096; else 1.
    std::int32_t chaseSprintAllowed();
    void chaseLastSteps(std::uint16_t m, std::int32_t S);
    void chaseToReach(std::uint16_t m);
    void chaseTimedMotion();
    bool chaseReplanTest(std::uint16_t m, std::int32_t h, std::int64_t e, float newY);
    void chaseExecute(std::uint16_t mode, std::uint16_t a, std::uint16_t m, std::int32_t v, std::int32_t u,
                      std::int32_t S);
    // Steps of the chase, called only by its handler.
    void chaseSteerOffset();
    void chaseUpdateKind();
    std::int32_t chaseCutIn(std::uint16_t m, std::int32_t u);
    std::int32_t chaseChooseMoveMode(std::int32_t u, std::int32_t speed, std::uint16_t m, std::uint16_t a,
                                     std::int32_t f, std::int32_t S);
    std::int32_t chaseTurnAround(std::uint16_t m);
    std::int32_t chasePlanPoint(std::int32_t speed, std::int32_t kind, std::int32_t cost);
    void chaseRunStep(std::int32_t v, std::uint16_t a, std::uint16_t m, std::int32_t u, std::int32_t dsq);
    void chaseReachStep(std::uint16_t m);
    std::int32_t chaseCloseStep(std::int32_t f, std::uint16_t m, std::uint16_t u, std::int32_t s, std::int32_t d,
                                std::int32_t ballDist);
    bool chaseContactMove(std::uint16_t a, std::uint16_t m, std::int32_t u, std::int32_t speed);
    // Tests and steps the chase asks of the player.
    bool isSideBallPlayer();
    std::int32_t turnRunCost(std::int32_t d);
    std::int32_t speedRuleA(std::int32_t c);
    bool ballComesPast();
    bool ballDropsOnRun();
    // False with the opposing lead within 512; else the ball's path passes
    // him high: at the first path point within 256 of him (up to 32 ticks
    // ahead) it is above his stature-scaled 384.
    bool ballHighAhead();
    std::int32_t yieldToKeeper();
    void moveStepB();
    void ballStepA(std::int32_t speed, std::int32_t sprint, std::int32_t heading);
    void actOneTouch30();
    void actOneTouch31();
    void actOneTouch32();
    void actOneTouch33();
    void actOneTouch34();
    void actOneTouch38();
    void actOneTouch42();
    void actOneTouch66();
    void actKickOff();
    void actThrowIn();
    void actGoalKick();
    void actCornerKick();
    void actFreeKick();
    void actPenaltyKick();
    void actFreeKickWall();  // 53
    void actKickFeint();
    void actDeadBallMove();
    void actStandAfter();
    void computerThink();
    void keeperControlSource(std::int32_t* answer);
    // ---- Motion state machine and speed rules
    std::int32_t stepSpecialMotion();
    // The steps of the set-piece and special motions and of the keeper's
    // motions (their own actions' parts).
    std::int32_t stepSetPieceMotion();
    std::int32_t stepKeeperMotion();
    std::int32_t stepTurnPassMotion();
    // Families 9-15 of the state machine (aims, braking, airborne,
    // dribbling, control and single-motion steps).
    std::int32_t stepMotionLaterFamily(std::int32_t motion);
    std::int32_t stepAimFlightControlMotion(std::int32_t motion);
    void updateMotionSpeed();
    void applyMotionTravel(std::int32_t mode, std::int32_t withSpeed, std::uint16_t angle, std::int32_t blend);
    void setTurnRate(std::uint16_t step);
    void reduceSpeedScaled(std::int32_t p);

    // The squad player this object is, or null. Set by the squad player's
    // constructor: the look-ups made many times a step need no run-time cast.
    TeamPlayer* asTeamPlayer() { return teamSelf; }
    const TeamPlayer* asTeamPlayer() const { return teamSelf; }

    // ---- members after the bases
    plState st;
    gameAnime* anime = nullptr;
    gameAnimeSnapshot motionSnapshot;
    SquadEntry* data = nullptr;
    const std::uint8_t* abilities = nullptr;   // plAbility (7-bit values)
    const std::uint8_t* abilities2 = nullptr;  // plAbilityB
    Player* headLookTarget = nullptr;
    Player* eyeLookTarget = nullptr;
    TeamPlayer* teamSelf = nullptr;  // see asTeamPlayer
    std::uint8_t modelFlags = 0;  // bit 7: the channel's mirror-side option
    // Frames the computer player expects to need to his move target at the
    // wanted speed (written by the run helpers).
    std::int32_t aiFramesToTarget = 0;
    // The last strike at the contact frame: 0x1000 a miss (or none yet),
    // 0x800 the ball won from its holder, else the contact distance.
    std::int32_t strikeResult = 0x1000;
    // The player's current referee record, which a highlight watch on him
    // asks whether the referee still holds it: the watch's value, his id and
    // the top byte (positive while held). No rule of the referee fills it,
    // so it stays empty and holds no watch.
    struct RefereeRecord {
        std::int32_t value = 0;
        std::uint8_t playerId = 0;
        std::int8_t top = 0;
    } refereeRecord;

    // ---- line-up place (written by the team manager, gamePlayerFormation.cpp)
    // Not part of the retry image: the team manager rebuilds them from its
    // own record whenever the line-up is applied.
    void setFormationPosition(std::uint8_t position, std::uint8_t formationByte, std::uint8_t flag);
    std::uint8_t formationPosition = 255;  // line-up position 0..10, 255 none
    std::uint8_t formationByte = 0;        // the position's code in the formation
    std::uint8_t formationFlag = 0;
    std::uint8_t positionBytes[3] = {};    // the formation's three bytes of the position
    std::uint8_t markedSlot = 0;           // plAiMarkSlot: the opponent's slot, 0 none
    std::uint8_t positionSetting = 0;      // taken from the formation only while set
    std::uint8_t lineUpChanged = 0;        // came on or went off in a substitution

    // ---- match start: the follow-up a stoppage left pending for the
    // player, let go of when a period starts (gameReleaseFollowUps).
    void* followUp = nullptr;

    // ---- restarts: sent to his dead-ball place (plRestartMark), the
    // set-up's second mark (plHoldMark) and the kick-off flag byte the
    // kick-off set-up gives the partner.
    std::uint8_t restartMark = 0;
    std::uint8_t holdMark = 0;
    std::uint8_t kickOffFlag = 0;
    // The restart kick style chosen for the taker (plKickStyle, 0..15).
    std::uint32_t kickStyle = 0;
    // The taker's restart step word: what the player object's restart reset
    // answered; cleared for everybody when a restart's placement is applied.
    std::uint32_t restartStep = 0;
    // The set-piece taker's choice: the chosen kick (plSetPieceKick; the x
    // of the pass target in a quick free kick), the directions of a lofted
    // and of a ground set-piece pass (plLoftDir, plPassDir), the no-aim
    // byte and the restart flag word. The kick sub-kind (plKickKind) and
    // the aim (plActionClock) are work fields: see gameSetPieceFields.h.
    std::int32_t setPieceKick = 0;
    std::uint16_t loftDir = 0;
    std::uint16_t passDir = 0;
    std::uint8_t noAim = 0;
    std::uint32_t restartFlags = 0;
    // Frames during which a person's player keeps the move target the
    // restart adjustment gave him (not part of the retry image).
    std::uint8_t restartTargetHold = 0;
    // A keeper's free-kick place and a wall member's place, whole units.
    std::int16_t keeperSpot[2] = {};
    std::int16_t wallSpot[2] = {};
    // The wall member's reaction (plWallReaction: 1 jump, 2 hold, 3-5
    // charge, 255 none). A wall member's set-piece kick word (above) is 1
    // for his side's first charger.
    std::uint32_t wallReaction = 255;
};

// The squad player: the 88-byte AI block (offsets of the packed team AI
// image; names of the player AI), the owner used by the look choice, the
// team data.
struct gamePlayerAiRecord {
    std::uint8_t condition = 0;    // 0: 0..99
    std::uint8_t bytes1[23] = {};
    std::uint8_t behaviour = 0;    // 24: plAiBehaviour
    // 16: the marking countdown (markWait) the players' pass lowers.
    std::uint8_t& pairTimer() { return bytes1[15]; }
    std::uint8_t subStep = 0;      // 25
    std::uint8_t pad26[2] = {};
    // 28..55: work words 1-7: holdingMode (= runPartner), holdingStep,
    // behaviourTarget (= markingSlot), aiStickWord, restartRole,
    // restartIndex, work word 7.
    std::int32_t workWords[7] = {};
    std::uint8_t rest[32] = {};    // 56..87: runOptions, passRating, flags, classes, two floats
    // 68: the AI flag word, little-endian like the rest of the block. Bit 0:
    // the behaviour changed this frame; bits 1-3: the behaviour handlers'
    // own per-frame flags.
    std::uint32_t flagWord() const
    {
        return static_cast<std::uint32_t>(rest[12]) | static_cast<std::uint32_t>(rest[13]) << 8 |
               static_cast<std::uint32_t>(rest[14]) << 16 | static_cast<std::uint32_t>(rest[15]) << 24;
    }
    void setFlagWord(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            rest[12 + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // 44: work word 5, the restart role the set-piece placement hands out.
    std::int32_t& restartRole() { return workWords[4]; }
    // 17, 18: the opponent this player marks (0 none) and how the mark was
    // made; 16 (pairTimer) is the marking wait.
    std::uint8_t& markTarget() { return bytes1[16]; }
    std::uint8_t& markKind() { return bytes1[17]; }
    std::uint8_t& markWait() { return bytes1[15]; }
    // 57: how hard the computer player runs (plAiUrgency, 0..7).
    std::uint8_t& urgency() { return rest[1]; }
    // 36: work word 3, the slot the behaviour follows (behaviourTarget).
    std::int32_t& behaviourTarget() { return workWords[2]; }
    // 4, 8: the target offset every run target gets; 80, 84: the role
    // position (homeX, homeZ).
    float floatAt(std::uint32_t raw) const;
    void setFloatAt(std::uint32_t raw, float v);
    float targetOffsetX() const { return floatAt(4); }
    float targetOffsetZ() const { return floatAt(8); }
    void setTargetOffset(float x, float z) { setFloatAt(4, x); setFloatAt(8, z); }
    float homeX() const { return floatAt(80); }
    float homeZ() const { return floatAt(84); }
    void setHome(float x, float z) { setFloatAt(80, x); setFloatAt(84, z); }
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
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    void chooseLook(bool force);  // also called lookAtMate, lookStep
    void setOwnerPlayer(Player* owner) { ownerPlayer = owner; }
    void updateCondition();

    gamePlayerAiRecord aiRecord;
    // The dead-ball pace byte (plRestartPace: 2, 5 or 7).
    std::uint8_t restartPace = 0;
    // The marking block beside the mark in the AI block: how urgently this
    // player must be marked while his side has the ball (0..99), how the
    // tactics preset lets him mark (0, 1 take part in the assignment; 2, 3
    // follow the preset, whose target is markedSlot), the nearest opponent
    // marking him (0 nobody) and his occupancy-grid cell (255 off the grid).
    std::uint8_t threatLevel = 0;
    std::uint8_t presetMarkMode = 0;
    // The opponent's slot the tactics preset tells him to mark (0 none).
    std::uint8_t presetMarkTarget = 0;
    std::uint8_t markedBy = 0;
    // How far goal-side of his target the marker stands (markDistance of
    // the marking spot, smoothed call by call; not the marking run's
    // Player::markDistance).
    float aiMarkDistance = 0.0f;
    // Meeting the ball: the countdown while the mode may not change, the
    // mode (0 not started, 1 chase, 2 first-touch control) and the step of
    // the first-touch control machine.
    std::uint8_t meetTimer = 0;
    std::uint8_t meetMode = 0;
    std::uint8_t controlStep = 0;
    std::uint8_t gridCol = 255;
    std::uint8_t gridRow = 255;
    // The band 0..5 in which the ball lies as the team AI sees it for this
    // player (rewritten every match frame); the preset duty (0..2), the line code (0..7) and the tendency
    // percentage. The role position is the AI block's (homeX, homeZ).
    std::uint8_t ballZoneClass = 0;
    std::uint8_t presetDuty = 0;
    std::uint8_t lineCode = 0;
    std::uint8_t aiTendency = 0;
    // The team-mate slot the player AI asks this player to look at (0 none).
    std::uint8_t lookAtSlot = 0;
    Player* ownerPlayer = nullptr;
    void* teamData = nullptr;
};

// The squad player behind a player pointer (null for none or a bare player).
inline TeamPlayer* teamPlayerOf(Player* p) { return p != nullptr ? p->asTeamPlayer() : nullptr; }
inline const TeamPlayer* teamPlayerOf(const Player* p) { return p != nullptr ? p->asTeamPlayer() : nullptr; }

// The touchline player: an actor owning one player of side 3 that stands
// by the touchline; it passes the match messages on to him, except the
// update steps, so he never runs an action.
class TouchlinePlayer : public sysActor, public gameFieldObject {
public:
    static TouchlinePlayer* create(std::uint8_t side);
    ~TouchlinePlayer() override;
    void update() override {}
    void draw() override {}
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;
    void initialise();
    bool release();
    bool creationCheck() { return true; }
    bool isLoaded() { return true; }
    void setPosition(const float* point);
    Player* getPlayer() { return player; }
    void attachTo(sysActor* owner);

    std::uint32_t workWord = 0;
    Player* player = nullptr;
    std::uint8_t appearance[60] = {};
    std::uint8_t appearanceOption = 0;

private:
    TouchlinePlayer() = default;
};

}  // namespace game
