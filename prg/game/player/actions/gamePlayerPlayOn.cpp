// Action 24, the play-on after a ball action: the player finishes or breaks
// off his follow-through, runs on, slows down or turns with his eyes on the
// ball, and hands over to standing (0), running (1, 7), the off-ball move
// (27) or the next decision.
#include <cmath>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The limits come in steps of 128. The predicted goal line is 13465 + 128, playOnSlowDown passes
// 8857 (the touch line + 128) for the looked-ahead position, and playOnEaseOff uses 8601 (the
// touch line - 128).
constexpr float kGoalLine = 13465.0f;
constexpr float kPredictedGoalLine = 13593.0f;
constexpr float kTouchLine = 8729.0f;
constexpr std::int32_t kRunOnMotion = 408;
constexpr std::int32_t kSlowDownMotion = 854;

bool keeperHolds()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->status.byte(MatchStatus::kKeeperHolds) != 0;
}

bool possessorIsPlayer()
{
    const MatchState* s = gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}

bool isPossessor(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballControllerId == p.st.playerId;
}

bool isFootHolder(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballHolderId == p.st.playerId;
}

// Without a ball this reads 0, so the tail's tests for touch states 5 and 11 fail.
std::uint16_t touchState()
{
    const Ball* b = plact::ball();
    return b != nullptr ? b->touchKind : 0;
}

// Returned as a float because the results are compared with the kick clock or multiplied by a
// velocity.
float ticks(std::int32_t n) { return static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

bool ballWithin(const Player& p, std::int32_t n) { return plAngleDiff8(p.st.ballAngle, p.st.facing) <= n; }

std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }

// A player without an anime counts as finished, so a sub-state that waits for the end of a motion
// moves on instead of hanging.
bool motionFinished(const Player& p) { return p.anime == nullptr || p.anime->isFinished(); }

std::int32_t fps() { return gameFps(); }

// Integer division: a skillA of 87 gives 8. The higher it is, the shorter the slow-down wait.
std::int32_t ability10(const Player& p) { return p.st.skillA / 10; }

// 16 ticks and up to 7 more, the handler's usual pause.
std::int32_t pause() { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(16 + gameRandomBelow(8)))); }

// Adds to what is still on the timer instead of replacing it. The sum is kept in eight bits, so
// keep the additions small.
void addWait(Player& p, std::int32_t n) { p.st.waitTimer = static_cast<std::uint8_t>(p.st.waitTimer + n); }

// Nearer the ball than the side's other ball player (always, without one).
bool nearerThanPartner(Player& p)
{
    const Player* o = plact::playerAt(static_cast<std::uint32_t>(p.otherBallPlayer()));
    // The comparison is strict: at equal distances neither of the two counts as nearer. Getting
    // himself back from the lookup counts as having no partner.
    return o == nullptr || o == &p || p.st.ballDistSq < o->st.ballDistSq;
}

const Player* partner(Player& p)
{
    const Player* o = plact::playerAt(static_cast<std::uint32_t>(p.otherBallPlayer()));
    return o != &p ? o : nullptr;
}

bool humanPlayer(const Player& p)
{
    const Manager* m = Manager::current();
    return m != nullptr && m->cursors != nullptr && m->cursors->isHumanPlayer(&p);
}

// The ball's next path point, and where his velocity takes him in 32
// ticks, are inside the pitch.
bool aheadInside(const Player& p, float zLimit)
{
    const Ball* b = plact::ball();
    // Just the x of the path point is tested here; the sideways limit below concerns the player
    // alone.
    if (b != nullptr && std::fabs(b->pathX[0]) > kGoalLine)
        return false;
    // With ticks(32) at 32, a player at x 13000 moving 20 a tick is expected at 13640, past 13593,
    // so the answer is false although he is still inside now.
    const float n = ticks(32);
    return std::fabs(p.st.pos[0] + n * p.st.vel[0]) <= kPredictedGoalLine &&
           std::fabs(p.st.pos[2] + n * p.st.vel[2]) <= zLimit;
}

// Motion 0 with his present mirroring kept, so he does not swap sides when he stops. The blend
// mode has to go to both calls.
void standMotion(Player& p, std::int32_t blendMode)
{
    if (p.anime != nullptr) {
        p.anime->startMotionAt(0, 0.0f, p.anime->f.mirror != 0, 4.0f, blendMode);
        p.anime->setBlend(4, blendMode);
    }
}

// The run-on motion 408 (sub-states 0 and 7): from frame 4 when he leads
// his partner to the ball, else from its start.
void startRunOn(Player& p)
{
    const Player* o = partner(p);
    // A partner already in motion 36 takes the lead from him even if he is nearer the ball.
    const bool lead = nearerThanPartner(p) && (o == nullptr || motionOf(*o) != 36);
    plact::startMotion(p, kRunOnMotion, lead ? 4.0f : 0.0f, 4);
    p.st.motionSpeed = p.st.speed;
    // The tail leaves sub-state 3 out of its hand-over tests, so playOnRunOn alone decides how
    // this run ends.
    p.st.subState = 3;
    p.postSyncEvent(2);
}

// Braking done and inside the pitch: walk on for half a second, else stand.
void walkOnOrStand(Player& p)
{
    const bool inside = std::fabs(p.st.pos[0]) <= kGoalLine && std::fabs(p.st.pos[2]) <= kTouchLine;
    // Sub-state 8 ends on the same two lines, so a player already outside them would stop there at
    // once. Below speed 1024, or with role 0, he goes straight to standing.
    if (inside && p.st.speed >= 1024 && p.st.role != 0) {
        p.st.waitTimer = static_cast<std::uint8_t>(fps() / 2);
        p.st.subState = 8;
    } else {
        p.setAction(0, 0);
    }
    p.postSyncEvent(3);
}

void keeperStandsOrStop(Player& p)
{
    p.st.contactState = 1;
    if (p.st.role == 0) {
        p.stopToStand();
    } else {
        standMotion(p, 2);
        p.setAction(0, 0);
    }
    p.postSyncEvent(3);
}

}  // namespace

// The side has two ball-player entries. If the first is this player the second is returned;
// otherwise the first, also when he is neither of them. The result can still be himself if both
// entries name him, which is why the callers compare the pointers.
std::int32_t Player::otherBallPlayer()
{
    const std::uint8_t first = gameSideBallPlayer(st.side, 0);
    return first == st.slot ? gameSideBallPlayer(st.side, 1) : first;
}

// Sub-state 0: how the play-on starts. Answers false when the frame ends
// without the common tail.
static bool playOnEntry(Player& p)
{
    MatchState* s = gameMatch();
    // If the ball is still held at his foot, it is released first: pushed along his facing 1024
    // faster than he runs, so that it rolls ahead of him. At speed 4000 it leaves with 5024.
    if (isFootHolder(p)) {
        if (Ball* b = plact::ball()) {
            b->kick(&p, p.st.speed + 1024, p.st.facing, 0.0f);
            plAiDecideFromEvents(&p);
            p.postBallSyncEvent(1);
        }
    }
    const bool playOn = gameIsPlayOn();
    const bool stoppage = s != nullptr && s->status.byte(MatchStatus::kStoppageActive) == 1;
    // The quick way out to action 7: ball in front, less than 384 away, and 24 ticks on the kick
    // clock. The squared distance is compared with 384 * 384, so no root is needed.
    if (playOn && !stoppage && p.st.kickClock >= ticks(24) && !keeperHolds() && ballWithin(p, 32) &&
        p.st.ballDistSq < 384 * 384) {
        p.setAction(7, 0);
        return true;
    }
    const bool straight = plAngleDiff8(p.st.moveDir, p.st.facing) <= 32;
    if (straight && p.st.speed >= p.st.baseSpeed && keeperHolds()) {
        startRunOn(p);
        return true;
    }
    const std::int32_t motion = motionOf(p);
    // Motion 408 is started only if it is not playing yet; a running one keeps its frame.
    // Sub-state 9 then carries it to its end.
    if ((straight && p.st.speed > 6912) || motion == kRunOnMotion) {
        if (motion != kRunOnMotion)
            plact::startMotion(p, kRunOnMotion, 0.0f, 4);
        p.st.motionSpeed = p.st.speed;
        p.st.subState = 9;
        return true;
    }
    // For a slower player the motion he is in decides how he comes out of it. The cases that
    // answer false also skip the tail, and with it sync event 19 for this frame.
    switch (motion) {
    case 0:
    case 106:
        // A person's player waits here for the ball or his pad. Nothing
        // else ends the play-on of a computer player who already stands
        // (his team-mate on the ball, the ball not coming to him, or, for
        // his side's key player, a loose ball behind him): he runs out and
        // stands like any slow finisher, and his run takes over, or he
        // would stand here for the rest of the match.
        if (p.st.controlKind == 0)
            return true;
        p.steerToPoint();
        p.st.subState = 16;
        return false;
    case 188:
    case 189:
        p.standStill(0);
        p.st.subState = 18;
        return false;
    // No sub-state is set here, so unless walkWithMotion changes it, the next frame comes through
    // this entry again.
    case 852:
    case 853:
        p.walkWithMotion(p.st.targetFacing, 851);
        return false;
    case 193: case 274: case 276: case 295: case 296: case 299:
    case 421: case 422: case 861: case 1058: case 1065:
        p.steerToPoint();
        p.st.subState = 16;
        return false;
    default:
        break;
    }
    // The follow-through is over once the motion passed its recover frame.
    const std::int32_t recover = plMotionRecover(p.anime);
    // A recover frame of 0 means that the motion has none; such a follow-through is never taken as
    // over.
    const bool followThroughOver = recover != 0 && plMotionFrame(p.anime) >= recover;
    // Above 5376 the speed alone is enough. From 4609 to 5376 the follow-through must still be
    // running with the ball within 64: at 5000 he comes in here before the recover frame, but
    // steers and goes to sub-state 16 after it.
    if (p.st.speed > 5376 || (!followThroughOver && ballWithin(p, 64) && p.st.speed > 4608)) {
        // The match's hold test always answers no, so the slow-down is open.
        if (ballWithin(p, 32)) {
            // Faster players need longer and abler ones less. Speed 6000 and skillA 80 give 5 - 8
            // + 20 = 17 ticks before scaling. The max keeps a negative sum from turning into a
            // huge unsigned count.
            p.st.waitTimer = static_cast<std::uint8_t>(
                gameScaleFrames(static_cast<std::uint32_t>(std::max(0, p.st.speed / 1024 - ability10(p) + 20))));
            // Switching keeps the phase of the stride, so the feet do not jump; a slow-down motion
            // that already plays is not blended again.
            if (motion != kSlowDownMotion && p.anime != nullptr) {
                p.anime->switchMotionKeepPhase(kSlowDownMotion);
                p.anime->setBlend(8, 2);
            }
            p.st.subState = 1;
            return true;  // sub-state 1 runs in the same frame
        }
        p.st.subState = 16;
        return true;
    }
    p.steerToPoint();
    p.st.subState = 16;
    return false;
}

// Sub-state 1: the slow-down run. Answers false for no tail.
static bool playOnSlowDown(Player& p)
{
    if (p.anime != nullptr)
        p.anime->loopMotion();
    // A new action 24 started here ends the slow-down for this frame, but the tail still runs.
    if (p.tryStartAction24(nullptr))
        return true;
    // Direction is set before the speed, so that he slows along his facing and not sideways. A
    // speedPenalty of 20 lowers the target to 5376 - 240 = 5136.
    p.st.moveDir = p.st.facing;
    p.accelerate(5376 - 12 * p.st.speedPenalty, 24);
    if (p.tryJumpClear(0) != 0)
        return false;
    // Tested before the timer, so a whistle or the edge of the pitch ends the slow-down even while
    // the wait still runs.
    if (!gameIsPlayOn() || !aheadInside(p, 8857.0f)) {
        addWait(p, pause());
        p.st.subState = 16;
        p.postSyncEvent(3);
        return true;
    }
    if (p.st.waitTimer != 0)
        return true;
    // At level settings up to 2 a player with controlKind 1 brakes here, before the two tests that
    // would hand him over to running.
    if (p.st.controlKind == 1 && gameComLevelSetting() <= 2) {
        addWait(p, pause());
        p.st.subState = 2;
        return true;
    }
    if (p.st.ballDist < 384 && p.st.kickClock >= ticks(10) && ballWithin(p, 48)) {
        p.setAction(1, 0);
        p.postSyncEvent(3);
        return true;
    }
    const Ball* b = plact::ball();
    const float ballX = b != nullptr ? b->pos[0] : 0.0f;
    // Multiplying by attackDir lets one limit serve both directions. With the ball at x 5000,
    // attackDir 1 gives 5000 and fails, attackDir -1 gives -5000 and passes.
    if (p.isOffBall() && p.st.kickClock >= ticks(10) && possessorIsPlayer() &&
        static_cast<float>(p.st.attackDir) * ballX < 4096.0f) {
        p.setAction(1, 0);
        p.postSyncEvent(3);
        return true;
    }
    addWait(p, pause());
    // With a small penalty, two draws may send him running on (16) instead of braking (2). The
    // second number, a one-in-three chance, is drawn only if the skillA roll fails.
    if (p.st.speedPenalty < gameScaleFrames(20))
        p.st.subState = (gameRandomPercent(p.st.skillA) || gameRandomBelow(0x8000) % 3 == 0) ? 16 : 2;
    else
        p.st.subState = 2;
    p.postSyncEvent(3);
    return true;
}

// Sub-state 2: he brakes until stopAndFace answers non-zero and the timer has run out, then hands
// over.
static void playOnBrake(Player& p)
{
    const bool playOn = gameIsPlayOn();
    if (p.stopAndFace(playOn ? 2 : 0) == 0) {
        // Clearing the timer means that the first frame with a non-zero answer can hand over
        // without a further wait.
        p.st.waitTimer = 0;
        return;
    }
    p.reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
    const std::int32_t motion = motionOf(p);
    // Shortly after the kick, with the ball loose, he keeps running straight in the slow-down
    // motion; turning to the ball comes later, and just while play is on. The listed motions are
    // left alone.
    if (p.st.kickClock < ticks(24) && !possessorIsPlayer() && motion != 447 && motion != 0 && motion != 274 &&
        motion != 1047 && p.st.speed != 0) {
        if (p.anime != nullptr)
            p.anime->switchMotionKeepPhase(kSlowDownMotion);
        p.st.moveDir = p.st.facing;
    } else if (playOn) {
        p.startTurn(p.st.ballAngle);
    }
    if (p.st.waitTimer != 0)
        return;
    // In play he goes straight to standing, with a blend if his motion was cut short. Out of play
    // walkOnOrStand may first let him walk.
    if (playOn) {
        if (p.anime != nullptr && !p.anime->isFinished())
            p.anime->setBlend(4, 2);
        p.setAction(0, 0);
        return;
    }
    walkOnOrStand(p);
}

// Sub-state 3: plays the run-on motion out while he already goes for the ball or jostles.
static void playOnRunOn(Player& p)
{
    if (motionFinished(p)) {
        if (motionOf(p) == kRunOnMotion) {
            plMotionReplayBlend(p.anime);
            p.st.subState = 16;
        } else {
            // Any other motion than 408 ends in a stand of between half a second and just under
            // one and a half: 30 to 89 ticks at 60 fps. Sub-state 80 waits for it.
            p.st.waitTimer = static_cast<std::uint8_t>(gameRandomBelow(fps()) + fps() / 2);
            p.st.speed = 0;
            standMotion(p, 2);
            p.st.subState = 80;
            p.postSyncEvent(2);
        }
    } else {
        p.stepMotion();
    }
    // With the ball in the keeper's hands there is nothing to chase or jostle for, so just the
    // motion goes on.
    if (keeperHolds())
        return;
    if (possessorIsPlayer() && p.isOffBall())
        p.runToBallTarget();
    else
        p.startJostle();
}

// Sub-state 4 has two stages, told apart by the motion itself: slowing down in 854, then motion
// 859 until its key frame or its end.
static void playOnEaseOff(Player& p)
{
    if (motionOf(p) == kSlowDownMotion) {
        p.accelerate(4864 - 12 * p.st.speedPenalty, p.st.speedPenalty - ability10(p) + 28);
        const Ball* b = plact::ball();
        const bool ballOut = b != nullptr && std::fabs(b->pathX[0]) > kGoalLine;
        // The second stage starts early if the ball's next path point or the player himself is
        // near or past the edge, so that he does not ease off over the line.
        if (p.st.waitTimer == 0 || ballOut || std::fabs(p.st.pos[0]) > kGoalLine || std::fabs(p.st.pos[2]) > 8601.0f) {
            plact::startMotion(p, 859, 0.0f, 0);
            plMotionSetSpeedPercent(p.anime, gameRandomSigned(8));
            p.st.motionSpeed = p.st.speed;
            p.postSyncEvent(4);
        }
        return;
    }
    p.updateMotionSpeed();
    // In play he may leave as soon as the key frame is passed. During a stoppage he finishes the
    // motion and walks on for up to a second in sub-state 8.
    if (gameIsPlayOn() && plMotionFrame(p.anime) > plMotionKey(p.anime)) {
        p.setAction(1, 0);
        p.postSyncEvent(3);
        return;
    }
    if (motionFinished(p)) {
        plMotionReplay(p.anime);
        p.st.waitTimer = static_cast<std::uint8_t>(fps());
        p.st.subState = 8;
        p.postSyncEvent(2);
    }
}

// Sub-state 7: watching the opposing keeper after a shot. Answers false
// for no tail.
static bool playOnWatchKeeper(Player& p)
{
    Player* keeper = plact::playerAt(p.st.side == 0 ? 12 : 1);
    // 0x400000 is 2048 squared: within 2048 his head follows the keeper, farther away it returns
    // to the setting 1.
    const bool near = keeper != nullptr && p.distSqToPoint(keeper->st.pos[0], keeper->st.pos[2]) <= 0x400000;
    if (near)
        p.lookAtPlayer(keeper);
    else
        p.setHeadLook(1);
    p.setEyeLook(1);
    plMotionSetSpeedPercent(p.anime, gameRandomSigned(40));
    if (p.st.speed >= 6656) {
        startRunOn(p);
        return true;
    }
    p.st.wantDir = p.st.ballAngle;
    if (p.stopFacingBall())
        p.startTurn(p.st.wantDir);
    // This must stay ahead of the lines below, which read the keeper without testing the pointer
    // again.
    if (keeper == nullptr) {
        p.setAction(1, 0);
        p.postSyncEvent(3);
        return true;
    }
    // The angle is taken to bone 16 of the keeper as posed now, and to his ground position if he
    // has no anime.
    float bone[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (keeper->anime != nullptr)
        keeper->anime->bonePos(16, bone);
    else
        bone[0] = keeper->st.pos[0], bone[2] = keeper->st.pos[2];
    const std::uint16_t toKeeper = plAngleBetween(p.st.pos[0], p.st.pos[2], bone[0], bone[2]);
    if (p.isOwnKeeperOccupied() || p.isOpposingKeeperOccupied() || plAngleDiff8(toKeeper, p.st.facing) > 95) {
        p.setAction(1, 0);
        p.postSyncEvent(3);
        return true;
    }
    const std::int32_t keeperDistSq = p.distSqToPoint(keeper->st.pos[0], keeper->st.pos[2]);
    // A keeper in action 157 within 256 (0x10000 is 256 squared) keeps him watching: even a timer
    // that has run out does not end it, and the tail is skipped.
    if (keeper->st.action == 157 && keeperDistSq <= 0x10000)
        return false;
    if (p.st.waitTimer == 0) {
        p.setAction(7, 0);
        p.postSyncEvent(3);
        return true;
    }
    const MatchState* s = gameMatch();
    const std::uint8_t holderSlot = s != nullptr ? s->gameToucherLog[0] : 0;
    const bool keeperFarther = keeper->st.ballDistSq > p.st.ballDistSq;
    // At 60 fps this opens once fewer than 50 ticks are left, so the two tests that use it cannot
    // cut the watching short before that.
    const bool early = p.st.waitTimer < fps() - 10;
    // Any one of three causes ends the watching: the keeper, farther from the ball, is its logged
    // toucher in touch state 11; an off-ball player while a player has the ball; or a ball within
    // 512 that is out of his view.
    if ((touchState() == 11 && keeper->st.slot == holderSlot && keeper->st.action != 130 && keeper->st.action != 157 &&
         keeperFarther) ||
        (early && possessorIsPlayer() && p.isOffBall()) ||
        (early && keeperFarther && !ballWithin(p, 95) && p.st.ballDistSq < 0x40000)) {
        p.setAction(1, 0);
    }
    p.postSyncEvent(3);
    return true;
}

// Sub-states 16 and 17: run on toward the ball (or the restart spot, or
// straight on), then stand.
static void playOnRunOut(Player& p, bool straightOn)
{
    // The ball is the default aim. A restart replaces it with the restart spot, but for kind 1 the
    // taker himself still goes by the ball, and a restartHold other than 0 leaves the ball as the
    // aim.
    std::uint16_t dir = p.st.ballAngle;
    if (straightOn) {
        dir = p.st.facing;
    } else {
        const MatchState* s = gameMatch();
        const std::uint8_t kind = s != nullptr ? s->restartKind : 0;
        const bool taker = s != nullptr && s->status.byte(MatchStatus::kRestartTakers) == p.st.playerId;
        const bool restart = (kind == 1 && !taker) || kind == 2 || kind == 3 || kind == 6;
        if (restart && s != nullptr && s->start.restartHold == 0) {
            float x = 0.0f, z = 0.0f;
            gameGetRestartPosition(&x, &z);
            dir = p.angleToPoint(x, z);
        }
    }
    // An unscaled pause of 16 to 23 becomes 8 to 11 ticks. It is set afresh and not added.
    p.st.waitTimer = static_cast<std::uint8_t>(pause() / 2);
    p.runToward(dir);
    // A role 0 player whose countF is 0 and whose motion is over stops here at once; the others go
    // through the stand in sub-state 18.
    if (p.st.role == 0 && p.st.countF == 0 && (p.anime == nullptr || p.anime->isFinished()))
        p.stopToStand();
    else
        p.st.subState = 18;
    p.postSyncEvent(2);
}

// Sub-state 18: stand still, then hand over. Answers false for no tail.
static bool playOnStand(Player& p)
{
    p.lookAtOpposingKeeper(nullptr);
    p.standStill(0);
    // Handing over waits for a full stop, while the decision calls at the end run in the frames
    // before that too.
    if (p.st.speed == 0) {
        if (gameIsPlayOn()) {
            p.st.contactState = 1;
            if (p.st.slot == 1 || p.st.slot == 12) {
                p.stopToStand();
                p.st.savedAction = 255;
            } else {
                standMotion(p, 2);
                const bool cursorLocked = p.st.controlKind == 0 && gameIsCursorPlayer(&p) && keeperHolds();
                if (cursorLocked)
                    p.setAction(1, 48);
                else
                    p.setAction(7, 0);
                p.st.savedAction = 255;
            }
        } else {
            // Out of play he stays in this action and moves to sub-state 19, which turns him to
            // the ball and waits.
            ++p.st.subState;
        }
        p.postSyncEvent(3);
    }
    p.decideNextAction(22);
    // A non-zero answer means that something else took over, so the tail must not work on this
    // player any more.
    return p.tryResumeOrChallenge() == 0;
}

// Sub-state 19: he turns to where the ball will be in 16 ticks, not to where it is, and leaves
// once he has stopped and the timer is out.
static void playOnFaceBall(Player& p)
{
    const bool playOn = gameIsPlayOn();
    const Ball* b = plact::ball();
    const std::int32_t i = plBallPathIndex(static_cast<std::int32_t>(gameScaleFrames(16)));
    const std::uint16_t toPoint =
        b != nullptr ? p.angleToPoint(b->pathX[i], b->pathZ[i]) : p.st.ballAngle;
    const std::int32_t started = p.startTurn(toPoint);
    // 0x19000 is 320 squared: a ball in front and closer than 320 cancels the wait. So does order
    // 2.
    if (playOn && ballWithin(p, 32) && p.st.ballDistSq < 0x19000)
        p.st.waitTimer = 0;
    if (plAiOrderHas(2, &p))
        p.st.waitTimer = 0;
    // This comes after the two resets, so a turn begun during a stoppage puts one tick back and
    // keeps him here for this frame.
    if (started != 0 && !playOn)
        addWait(p, 1);
    if (p.st.speed != 0 || p.st.waitTimer != 0)
        return;
    if (playOn) {
        keeperStandsOrStop(p);
        return;
    }
    const MatchState* s = gameMatch();
    if (s != nullptr && s->restartKind == 2) {
        p.setAction(7, 0);
        return;
    }
    walkOnOrStand(p);
}

// The common end of a frame: the hand-over tests while play runs on, the
// ball target and the goal frame, and sync event 19.
static void playOnTail(Player& p, std::int32_t startBallDistSq)
{
    if (isPossessor(p))
        gameBallHolderClear();
    const std::int32_t motion = motionOf(p);
    const bool playOn = gameIsPlayOn();
    // Sub-states 3 and 7 have exits of their own, and a handler that already changed the action
    // fails the test for 24, so the tail does not override its choice.
    if (p.st.action == 24 && playOn && p.st.countF == 0 && motion != 856 && motion != 36 && p.st.subState != 3 &&
        p.st.subState != 7 && !keeperHolds()) {
        const std::uint16_t touch = touchState();
        // Uses the distance from the start of the frame, taken before the sub-state moved him;
        // 0x90000 is 768 squared.
        if (possessorIsPlayer() && p.isOffBall() && ballWithin(p, 64) && startBallDistSq < 0x90000 &&
            p.st.kickClock >= ticks(12)) {
            p.setAction(1, 0);
            p.postSyncEvent(3);
        } else if (!possessorIsPlayer() || touch == 5) {
            // A person's player gets this earlier run to a loose ball if he is slow or nearer than
            // his partner. A speedPenalty of 50 lowers the speed limit to 6400 - 600 = 5800.
            if (p.st.waitTimer == 0 && humanPlayer(p) && touch != 4 && p.st.speed < 6400 - 12 * p.st.speedPenalty &&
                (p.st.speed < 2048 || nearerThanPartner(p)) && p.st.kickClock >= ticks(16) && ballWithin(p, 61)) {
                p.setAction(1, 0);
                p.postSyncEvent(3);
            }
        }
        // Then the ball flying on (touch state 11): an off-ball move for
        // a slow player facing it, a braking stop for a fast one.
        if (p.st.action == 24 && p.st.waitTimer == 0 && touch == 11) {
            if (p.st.speed < 4352) {
                if (p.st.kickClock >= ticks(18) && ballWithin(p, 57) && p.st.ballDistSq < 0x40000) {
                    p.setAction(27, 0);
                    p.st.actionWork[7] = 255;
                    p.postSyncEvent(3);
                }
            } else if (p.st.subState != 2 && p.st.subState != 3) {
                if (p.stopAndFace(0) == 1)
                    standMotion(p, 2);
                p.st.waitTimer = static_cast<std::uint8_t>(pause());
                p.st.subState = 2;
                p.postSyncEvent(3);
            }
        }
    }
    // From here on it runs for every sub-state that reaches the tail, also after a hand-over in
    // this frame.
    p.targetAhead();
    p.st.contactState = 3;
    if (humanPlayer(p)) {
        p.ballTargetReach();
        p.updateBallChase();
    }
    p.st.heldFacing = p.st.moveDir;
    p.avoidGoalFrame();
    p.postSyncEvent(19);
}

void Player::actPlayOn()
{
    setHeadLook(1);
    setEyeLook(1);
    addStamina(-200);
    // Height and vertical speed are cleared every frame, which keeps him on the ground whatever
    // the previous action left behind.
    st.vel[1] = 0.0f;
    st.kickPower = 0;
    st.pos[1] = 0.0f;
    // Must be read before the switch, since the sub-states may move him; the tail relies on the
    // earlier value.
    const std::int32_t startBallDistSq = st.ballDistSq;

    bool tail = true;
    switch (st.subState) {
    case 1:
        tail = playOnSlowDown(*this);
        break;
    case 2:
        playOnBrake(*this);
        break;
    case 3:
        playOnRunOn(*this);
        break;
    case 4:
        playOnEaseOff(*this);
        break;
    case 5:
        reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        if (st.speed < 1024) {
            standMotion(*this, 2);
            setAction(0, 0);
            postSyncEvent(2);
        }
        break;
    case 6:
        if (motionFinished(*this)) {
            plact::startMotion(*this, 1063, 0.0f, 8);
            plact::writeAction(*this, 253, 21);
        } else {
            reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        }
        // Both branches leave without the tail; after the motion's end writeAction has already set
        // up what follows.
        return;
    case 7:
        tail = playOnWatchKeeper(*this);
        break;
    case 8:
        walkToward(st.facing);
        // Started by walkOnOrStand or the end of sub-state 4; the line tests stop the walk before
        // its time is up.
        if (st.waitTimer == 0 || std::fabs(st.pos[0]) > kGoalLine || std::fabs(st.pos[2]) > kTouchLine) {
            setAction(0, 0);
            postSyncEvent(3);
        }
        break;
    case 9:
        updateMotionSpeed();
        if (motionFinished(*this)) {
            plMotionReplay(anime);
            st.subState = 16;
        }
        break;
    case 16:
    case 17:
        playOnRunOut(*this, st.subState == 17);
        break;
    case 18:
        tail = playOnStand(*this);
        break;
    case 19:
        playOnFaceBall(*this);
        break;
    case 32:
        if (motionFinished(*this)) {
            st.speed = 0;
            standMotion(*this, 1);
            setAction(0, 0);
        }
        break;
    case 48:
        st.facing = plTurnToward(st.ballAngle, st.facing, 0x4000);
        steerRun(st.ballAngle, st.ballAngle, 6400 - 12 * st.speedPenalty, 2048);
        if (ballWithin(*this, 64) || possessorIsPlayer()) {
            setAction(1, 0);
            postSyncEvent(3);
        }
        break;
    case 64:
        if (motionFinished(*this)) {
            plMotionPlayAt(anime, 1058, 4411);
            st.subState = 16;
        } else {
            stepMotion();
        }
        break;
    // Sub-state 80 ends when motion and timer are both done. Meanwhile he turns with the ball and
    // may already set off toward his ball target.
    case 80:
        startTurn(st.ballAngle);
        if ((anime == nullptr || anime->isFinished()) && st.waitTimer == 0) {
            setAction(0, 0);
            postSyncEvent(3);
        }
        if (!keeperHolds() && possessorIsPlayer() && isOffBall())
            runToBallTarget();
        break;
    case 96:
    case 97:
        if (!motionFinished(*this)) {
            if (st.subState == 96) {
                // In 96 the motion keeps its speed up to the key frame, then drops to 2304 and
                // skips the tail. In 97 it follows the motion's base speed throughout.
                if (plMotionFrame(anime) > plMotionKey(anime)) {
                    st.motionSpeed = 2304;
                    updateMotionSpeed();
                    return;
                }
            } else {
                st.motionSpeed = plMotionBaseSpeed(anime);
            }
            updateMotionSpeed();
        } else {
            plMotionReplay(anime);
            if (anime != nullptr)
                anime->setBlend(8, 2);
            plact::writeAction(*this, 253, 21);
            postSyncEvent(2);
        }
        break;
    default:
        if (!playOnEntry(*this))
            return;
        // The entry may have just chosen the slow-down; running it now saves a frame, and its
        // answer then decides about the tail.
        if (st.action == 24 && st.subState == 1)
            tail = playOnSlowDown(*this);
        break;
    }
    if (tail)
        playOnTail(*this, startBallDistSq);
}

}  // namespace game
