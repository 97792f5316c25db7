#pragma once
// Free helpers of the player code: the state block's set-up and copy, the
// counted handles, the sync precedence rule, angle and turn helpers, the
// motion classes, the motion-play helpers, the ball target table and the
// play-state queries.
#include <cstdint>

#include "prg/game/gameTypes.h"

struct plState;
class gameAnime;
struct gameEventRequest;

// ------------------------------------------------------------ state block

// id := (kind & 7) | (index << 3), the whole block cleared, the id set.
void plIdInit(plState* state, std::uint8_t kind, std::uint8_t index);
void plStateAssign(plState* destination, const plState* source);

// The state block's save image (528 bytes, the record's native layout) and
// its packed cells; pack and unpack work image to image.
constexpr std::uint32_t kPlStateSize = 528;
void plStateWrite(const plState& s, std::uint8_t* dst);
void plStateRead(plState& s, const std::uint8_t* src);

// ------------------------------------------------------------ counted handles

// A shared block {value, alive, count}; a handle is a pointer to one.
struct sysRefBlock {
    void* value = nullptr;
    std::uint8_t alive = 0;
    std::int32_t count = 0;
};
using sysRefHandle = sysRefBlock*;

// A new owned block holding the value with a count of 1 (null when memory
// runs out).
sysRefHandle gamePlayerHandleMake(void* value);
void gamePlayerHandleRelease(sysRefHandle* handle);
// Lowers the count of a live block and frees it at 0 (the handle becomes
// null then); a null handle or a dead block is left alone.
void sysRefHandleRelease(sysRefHandle* handle);
// Compare a's value with b's and release b (taken by value).
bool sysRefHandleDiffers(sysRefHandle a, sysRefHandle b);
bool sysRefHandleEquals(sysRefHandle a, sysRefHandle b);

// Whether a new sync code may replace the one still pending for a player.
bool gameSyncCodeMayReplace(std::uint16_t pending, std::uint16_t next);

// A stoppage request (type 6) from the given origin.
void gameStoppageRequestInit(gameEventRequest* request, std::uint8_t origin);

// ------------------------------------------------------------ angles

std::uint16_t plAngleDiff(std::uint16_t a, std::uint16_t b);
std::uint16_t plAngleDiff8(std::uint16_t a, std::uint16_t b);
std::uint16_t plTurnToward(std::uint16_t target, std::uint16_t current, std::uint16_t step);
std::uint16_t plTurnTowardScaled(std::uint16_t step, std::uint16_t current, std::uint16_t target);
// direction 0 turns toward increasing angles, 1 toward decreasing ones.
std::uint16_t plTurnTowardDir(std::uint16_t target, std::uint16_t current, std::int32_t direction, std::uint16_t step);
// The number of updates that play `frames` motion frames at `step` frames
// an update: rounded at the frame factor itself, otherwise the first count
// that passes the end less half a frame factor (at most 255).
std::int32_t plMotionFrameCount(std::int32_t frames, float step);

// ------------------------------------------------------------ motion classes

bool plIsBallTouchMotion(std::uint32_t id);

// ------------------------------------------------------------ motion play

std::int32_t plMotionPlayAt(gameAnime* channel, std::int32_t motion, std::int32_t time);
std::int32_t plMotionPlayAtWrapped(gameAnime* channel, std::int32_t motion, std::int32_t time);
std::int32_t plMotionPlayClamped(std::int32_t motion, gameAnime* channel, std::int32_t time);
std::int32_t plMotionSwitch(std::int32_t motion, gameAnime* channel, float frame);
std::int32_t plMotionReplay(gameAnime* channel);
bool plMotionReplayBlend(gameAnime* channel);
std::int32_t plMotionSetSpeedPercent(gameAnime* channel, std::int32_t p);
// Travel of a motion between two frames (see the speed rules); leaves the
// largest single-frame travel in plContactRunSpeed.
std::int32_t plMotionDistance(std::int32_t motion, float from, std::int32_t to, float step);
extern std::int32_t plContactRunSpeed;

// The running motion's values through the channel (0 without one).
std::int32_t plMotionId(const gameAnime* channel);
std::int32_t plMotionFrame(const gameAnime* channel);
std::int32_t plMotionKey(const gameAnime* channel);
std::int32_t plMotionRecover(const gameAnime* channel);
std::int32_t plMotionRelease(const gameAnime* channel);
std::int32_t plMotionLoopStart(const gameAnime* channel);
std::int32_t plMotionLoopEnd(const gameAnime* channel);
std::int32_t plMotionLength(const gameAnime* channel);
std::int32_t plMotionBaseSpeed(const gameAnime* channel);
std::int32_t plMotionTurnDegrees(const gameAnime* channel);
std::int32_t plMotionContactKind(const gameAnime* channel);
// The contact frame of the running motion (the tracked-point window start).
std::int32_t plMotionContactFrame(const gameAnime* channel);
// +1, or -1 when the channel plays mirrored.
std::int32_t gamePlayerMirrorSign(const gameAnime* channel);

// ------------------------------------------------------------ ball target table

struct plBallTargetEntry {
    std::uint8_t ownFlag = 255;
    std::uint8_t reactFlag = 255;
    float ownPoint[3] = {};
    float sharedPoint[3] = {};
    std::uint16_t ownFrame = 0;
    std::uint16_t sharedFrame = 0;
    std::int32_t stamp = 0;
};
// The table's entry of a player: side (kind bits of his id) x 11 + the
// slot's place in its side; slot 0 reads entry side x 11.
plBallTargetEntry* plBallTargetOf(std::uint8_t playerId, std::uint8_t slot);

// The values the player code keeps for the whole match (reset when a new
// match is built): the ball target table, the planned path frame and the
// match frame counter and the player-step switch.
struct plMatchShared {
    plBallTargetEntry ballTargets[22];
    std::int32_t frameCounter = 0;        // the match frame counter
    std::uint8_t playerStepSwitch = 1;    // players are stepped while set
    std::uint8_t optionByte = 0;          // the match option byte of the control scan
    std::uint8_t flagByte436 = 0;         // the match flag byte of the blend-2 rule
    // Per side: calls for the ball are refused while set (the ball's kick
    // code sets and clears it).
    std::uint8_t callBlock[2] = {0, 0};
    // Per slot: 1 while this machine drives the slot's player (a network
    // match recomputes it every frame).
    std::uint8_t syncOwner[kGameSlots] = {};
    // Per side the close-support pair of the team AI, 255 none.
    std::uint8_t closeSupport[2][2] = {{255, 255}, {255, 255}};
    // ---- the ball contact's globals: the two reception limits (frame
    // counts the player code sets; a play counter is within a limit when
    // not greater) and the contact-window byte the contact test opens.
    // The kick helpers' result record (plMotionChoice): the chosen motion's
    // direction and mirror flag, and the lift the speed search settled on.
    std::uint16_t motionChoiceDir = 0;
    std::uint8_t motionChoiceMirror = 0;
    std::int32_t motionChoiceLift = 0;
    // The kick kind of the last after-kick notice (4, 6, 7, 12, 14 from a shot).
    std::uint8_t lastKickKind = 0;
    std::uint8_t receptionLimitA = 0;
    std::uint8_t receptionLimitB = 0;
    std::uint8_t contactWindow = 0;
    // The match manager's contact veto and hold-off flag that the contact
    // motion test obeys (no mode of the base match sets them).
    std::uint8_t contactVeto = 0;
    std::uint8_t contactHoldOff = 0;
    // The match's play counter byte (gamePlayCounter): the ball-play
    // handlers set it to 0 or 1 and raise it by one.
    std::uint8_t playCounter = 0;
    // The zone of the ball (0..4) that the pressing and marking runs write
    // every frame and their dash tests read (gameDefendZone).
    std::int32_t defendZone = 0;
    // The hold-off time beside the hold-off flag (the body pushes read both),
    // the touch stick bits the touch decision leaves, and the word every
    // take test clears.
    float contactHoldOffTime = 0.0f;
    std::uint8_t touchStickBits = 0;
    std::uint32_t takeTestWord = 0;
    // The match option word (bit 0: kick values vary) and the kick-assist
    // byte, set at match start.
    std::uint32_t optionWord = 0;
    std::uint8_t kickAssist = 0;
    // Per side the look switch: the squad players' look choice runs while
    // it is 1.
    std::uint8_t lookSwitch[2] = {0, 0};
    // ---- goalkeepers: the copy of the ball's keeper state the think step
    // takes each frame (gameKeeperSaveFlagCopy), and per side the claim
    // flags (bit 0: the side's keeper has committed to a loose ball).
    std::uint8_t keeperSaveFlagCopy = 0;
    std::uint8_t keeperClaimFlags[2] = {0, 0};
    // ---- saves and body contact: the ball point the catch test (or the
    // parry test) caught and its horizontal distance from the hand; the
    // touching point's angle and bone code and the nearest body point the
    // body-ball contact leaves; per team the touch flag
    // (gameTeamTouchFlag). Values the match mode and the keeper's
    // decision chain set for the save helpers: the chain's plan value
    // (gameKeeperPlanValue), the match mode bits (gameMatchModeBits, bit 0
    // weakens the hold), the keeper-ball flag (gameKeeperBallFlag), the
    // hook side (gameHookSide) and the penalty variant byte
    // (gameKeeperActVariant).
    float keeperCatchPoint[3] = {};
    std::int32_t keeperCatchDistance = 0;
    std::uint16_t contactAngle = 0;
    std::uint8_t contactBone = 0;
    std::uint8_t nearestBodyPoint = 0;
    std::uint8_t teamTouchFlag[2] = {0, 0};
    std::int32_t keeperPlanValue = 0;
    std::uint32_t matchModeBits = 0;
    std::uint8_t keeperBallFlag = 0;
    std::uint8_t hookSide = 0;
    std::uint8_t keeperActVariant = 0;
    // The dribble's flags (gameDribbleFlags; bit 0: a slow touch from motion
    // 38 goes on).
    std::uint8_t dribbleFlags = 0;
    // The point the restart and special-action code means the ball to be
    // played to (gamePlanPoint), x and z.
    std::int32_t planPoint[2] = {0, 0};
    // The pad hold counter the sprint dribble re-arms (steady-stick frames).
    std::uint8_t padHoldCount = 0;
    // The kick geometry's globals: the horizontal part of the last contact
    // distance (gameContactDist2D); the strike lock (gameStrikeLock: while
    // set only the holder or a held ball is struck) and the slot that takes
    // over a ball won from its holder (gameHolderSlotNext), which nothing in
    // the match sets yet; per side the flag that lets the side's keeper
    // handle the ball (gameSideKeeperFlag), for the restart and match-flow
    // code to write; and where a ball knocked loose from its holder ends.
    struct KickGeometry {
        std::int32_t contactDist2D = 0;
        std::uint8_t strikeLock = 0;
        std::uint8_t holderSlotNext = 0;
        std::uint8_t sideKeeperFlag[2] = {0, 0};
        std::int16_t knockPoint[2] = {0, 0};
    } kickGeometry;
};
plMatchShared& plShared();

// ------------------------------------------------------------ play state

bool gameIsPlayOn();
std::uint8_t gamePlayMode();
std::int32_t gameCountPlayersInAction(std::uint8_t side, std::uint8_t action);
// A player's reaction frames, added to the frame counts of the keeper and
// the interception planner: 5, 2, 1, -1 or -2 by his reflexes (ability 27
// above 20: up to 50, 80, 90, 95, above), plus the ball speed / 2048 while
// the ball is loose after a touch (touch state 11). 0 without a player.
std::int32_t gameBallStateClass(const game::Player* player);

// ------------------------------------------------------------ neighbours

// A recorded entry of the replay's record store: position and facing.
struct gamePlayerRecordedEntry {
    float pos[4] = {};
    std::uint16_t facing = 0;
};
// The record store's entry for record slot 0..22 this frame (null when
// missing); the record store belongs to the replay side.
const gamePlayerRecordedEntry* gamePlayerRecorded(std::uint8_t recordSlot);
// The side's line-player slot that the team AI keeps.
std::uint8_t gamePlayerLineSlot(std::uint8_t side);
// The team AI update of both sides, the ball call levels of the
// cursor-held players, the restart AI step, the perception pass of one
// player and the locomotion after-step: the players step runs them.
void gameAiTeamUpdate();
void gameUpdateBallCallLevels();
void gameAiRestartStep();
void plAiSense(game::Player* player, std::uint8_t full);
void gameLocomotionAfterStep();
// The network side of the pre-update: a received record applied once its
// stamp and sender pass, and the slot's record cleared after it (its
// network half: the record's bytes to zero, no code, no sender).
void gamePlayerApplyReceivedRecord(game::Player* player);
void gameSyncSlotReset(std::uint8_t slot);
void gameSyncClearPlayerRecord(std::uint8_t slot);
// A hold of an opponent by one hand, once the hand holds someone: the grip
// test, the pull and the hand's body-part target.
void gamePlayerHoldStep(game::Player* player, int hand, std::int32_t part);
// The player AI: a behaviour change, the look-at slot's clear and the
// off-ball step with the pass-receiver rating (the keeper's source 3).
void plAiChangeBehaviour(game::Player* player, std::int32_t behaviour);
void plAiClearLookAt(game::Player* player);
void gameAiOffBallStep(game::Player* player);
// The control scan's questions: the restart test of restart kind 5,
// whether the player is one of his side's two ball players or its
// close-support pair, and whether he must think this frame.
bool gamePlayerRestartTest(game::Player* player);
bool gamePlayerIsLeadOrTaker(game::Player* player);
bool gamePlayerAcceptsControl(game::Player* player);
// The player AI's side of those questions: 1 when a computer-driven player
// must think this frame (his staggered frame, a behaviour flag, a pending
// order or an arrival at his move target); the code of his first pending
// order (0 none); the behaviour setters; whether he is busy with the ball.
std::int32_t plAiNeedsThink(game::Player* player);
std::int32_t plAiOrderFirstCode(game::Player* player);
void plAiSetBehaviour(game::Player* player, std::int32_t behaviour);
bool plAiInOwnSetPiece(game::Player* player);
bool plAiBallBusy(game::Player* player);
bool plAiSideAttacking(game::Player* player);
bool gameAiBallLowCentral();
std::int32_t gameAiPlayerEntryType(game::Player* player);
// The player AI's kick choice (0..3) of a marking player's team entry;
// non-zero lets the off-ball move decision start the marking run.
std::int32_t plAiMarkKickChoice(game::TeamPlayer* entry);
// The side's close-support pair: the two outfield players, other than its
// ball players, nearest the ball within 2 m. The search takes the side's
// first outfield slot (2 or 13); the pair reads 255 where empty.
void gameAiFindCloseSupport(std::uint8_t firstSlot);
std::uint8_t gameAiCloseSupportSlot(std::uint8_t side, int which);
// The name of the handler that the dispatch runs for an action code.
const char* gamePlayerActionHandlerName(std::uint32_t code);
// The restart code's frame counter, cleared while input is locked, and its
// restart counter; the referee's designated player's rule bit.
void gameRestartFrameCounterClear();
std::uint32_t gameRestartCounter();
bool gameRefereeDesignatedRuleBit(std::int32_t bit);
// Per side the slots of the first and second ball player (team AI).
std::uint8_t gameSideBallPlayer(std::uint8_t side, int which);
// The slot of the restart's taker (the status taker id): 255 when nobody is
// named, 0 for the ball or a player not on the pitch.
std::uint8_t gameRestartTakerSlot();
// The stamina counter and capacity of a squad entry (0 capacity: none).
std::int32_t gamePlayerStamina(const game::Player* player, std::int32_t* capacity);

// ------------------------------------------------------------ ball contact
//
// What the ball's contact code asks of the player code and the network
// layer. The network questions are asked only in a network match.
//
// Whether this machine owns the ball (always in a local match).
bool gameIsSyncHost();
// The network layer's remote-control flag: set while a machine that does
// not own the ball only mirrors it.
bool gameNetRemoteControl();
// The network override of the AI decisions (a network match decides
// contacts on one machine unless it is set).
bool gameNetAiOverride();
// The reception's kick of the ball (lift limited to +-80 by the kick);
// `mark` is a byte of the ball-play code. Non-zero when it acted.
std::int32_t plReceptionKick(game::Player* player, std::uint16_t dir, std::int32_t lift, std::int32_t speed,
                             std::int32_t mark);
// The trap motion of a low reception.
void plTrapMotionStart(game::Player* player);
// ------------------------------------------------------------ look choices

// Whether the attacking side's team record is in its state 4, and the
// player the referee manager designates (null none): the look choices ask.
bool gameAiAttackingTeamInState4();
game::Player* gameRefereeDesignatedPlayer();
