// Action 20, the push reaction: a player bumped on his feet staggers,
// is pushed aside or turns away, and plays on. reactToContact starts the
// push motion with its own start frame, speed and turn rules; the handler
// runs it until the player may run again and ends it with a stop.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Starts and runs the stagger of a bumped player. reactToContact looks up the start values of the
// motion asked for, starts it, applies its speed and turn rules and sets the blend. doPushReaction
// then steps it by sub-state: 2 ends in pushEnd's standstill, 3 ends in action 1 so that he runs
// on. repeatPush may restart the motion from either function, and its callers then skip their own
// blend or step. The player's possession is cleared both at the start and on each step.
struct PushStart {
    std::int32_t motion;
    float frame;
    std::uint16_t subState;
    std::int32_t blend;
};

// The push motion played for the one asked for, its start frame, sub-state
// and blend frames before the recover-frame rule.
PushStart pushStartOf(std::int32_t asked)
{
    // An id not listed plays 386, so later code must go by the motion returned and not by the one
    // asked for.
    switch (asked) {
    case 293: return {293, 12.0f, 2, 8};
    case 298: case 388: return {asked, 0.0f, 3, 8};
    case 365: return {365, 4.0f, 3, 10};
    case 381: return {381, 4.0f, 2, 8};
    case 466: case 467: return {asked, 0.0f, 2, 8};
    case 571: return {571, 6.0f, 3, 4};
    case 738: return {738, 2.0f, 2, 8};
    case 741: return {741, 6.0f, 2, 8};
    case 743: return {743, 8.0f, 2, 4};
    case 745: case 746: return {asked, 0.0f, 3, 8};
    case 832: return {832, 6.0f, 2, 8};
    case 921: return {921, 0.0f, 2, 8};
    default: return {386, 2.0f, 2, 8};
    }
}

Player* firstOpponent(Player& p)
{
    const std::uint8_t other = p.st.slot > 11 ? 0 : 1;
    gameAiFindNearestTwo(other, p.st.pos[0], p.st.pos[2], 0, 1);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    return pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
}

}  // namespace

void Player::reactToContact(std::int32_t motion, std::int32_t mirror)
{
    if (anime == nullptr)
        return;
    // 1.
    if (st.action != 20)
        st.actionStep = 0;
    // The action step was reset only if the player came from another action; a push on top of a
    // push keeps it.
    st.action = 20;
    st.subState = 0;
    // The body angle is read before the new motion starts, since it is to become the facing and
    // move direction of the old pose.
    const std::uint16_t body = anime->getBodyAngle();
    st.contactState = 3;
    // 2.
    const PushStart ps = pushStartOf(motion);
    // This too must be read before the start, because it decides the blend at the end from the
    // motion being left.
    const std::int32_t kindBefore = plMotionContactKind(anime);
    const bool cut = anime->f.motionId >= 2230;
    // Motion 921 takes the mirror flag the other way round from the others.
    const bool mirrored = ps.motion == 921 ? mirror == 0 : mirror != 0;
    anime->startMotionAt(ps.motion, ps.frame, mirrored, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    st.facing = st.moveDir = body;
    anime->f.mirror = mirrored ? 1 : 0;
    st.motionSpeed = st.speed;
    st.subState = ps.subState;
    const std::int32_t base = plMotionBaseSpeed(anime);
    // A player who stands still is pushed along too: the motion speed is at least a quarter of the
    // new motion's base, so a base of 4000 gives 1000.
    st.motionSpeed = std::max(st.motionSpeed, base / 4);
    // 3. Speed and turn rules of the new motion.
    const std::int32_t turn = plMotionTurnDegrees(anime);
    const float play = anime->f.frameStep;
    const std::int32_t s2 = datmanScaleAbove(ability(2), 20);
    switch (ps.motion) {
    case 381:
        st.turnRate = static_cast<std::int16_t>(turnPerFrame(turn));
        [[fallthrough]];
    case 293: case 386:
        // The current speed is kept if it is less than 1024 below the base, otherwise the base is
        // used. With a base of 4096, a speed of 3500 stays and 3000 becomes 4096. Motion 381 gets
        // this on top of its turn.
        st.motionSpeed = st.speed > base - 1024 ? st.speed : base;
        break;
    case 738:
        st.motionSpeed = st.speed > 3072 ? st.speed : 4096;
        break;
    case 298: case 365: case 466: case 467:
        st.turnRate = static_cast<std::int16_t>(turnPerFrame(turn));
        break;
    case 388:
        st.speed = std::max(st.speed, 4608);
        break;
    case 571:
        st.turnRate = static_cast<std::int16_t>(static_cast<std::int32_t>(static_cast<float>(motionTurnStep()) * play));
        break;
    case 741:
        st.motionSpeed = std::clamp(st.motionSpeed, 6400, 8704);
        break;
    case 743: {
        // The motion starts at frame 8, so the turn is spread over the frames left, and the lower
        // limit of 1 prevents a division by zero. A turn of 90 degrees over 38 frames leaves 30,
        // about 546 angle units each.
        const std::int32_t n = std::max(plMotionFrames(743) - 8, 1);
        const std::int32_t perFrame = static_cast<std::int32_t>(static_cast<float>(turn) * 182.04444f / static_cast<float>(n));
        st.turnRate = static_cast<std::int16_t>(static_cast<std::int32_t>(static_cast<float>(perFrame) * play));
        break;
    }
    case 745: case 746: {
        // The scaled ability changes the playing speed: 0 gives 0.99 times the step and 100 gives
        // 1.21 times.
        anime->f.frameStep = play * 1.1f * static_cast<float>(90 + s2 / 5) / 100.0f;
        if (ps.motion == 746) {
            st.motionSpeed = base;
            if (st.speed <= 1664) {
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(45));
            } else {
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(15));
                // At speed 4000 this adds 3024; the addition reaches its limit of 4096 at speed
                // 6144.
                st.motionSpeed += std::min(st.speed / 2 + 1024, 4096);
            }
        }
        break;
    }
    case 832:
        st.motionSpeed = std::clamp(st.motionSpeed, base - 1536, base + 1536);
        break;
    default:
        break;
    }
    // 4. Blend frames.
    std::int32_t B = ps.blend;
    if (ps.motion == 466) {
        B = 6;
    } else if (ps.motion != 388 && ps.motion != 745) {
        // For the remaining motions the blend is meant to end at the recover frame: starting at
        // frame 2 with recovery at 20 gives 18. Without a recover frame the table's value stays.
        const std::int32_t rec = plMotionRecover(anime);
        if (rec != 0)
            B = rec - plMotionFrame(anime);
    }
    // 5.
    if (!repeatPush()) {
        std::int32_t mode = 2;
        if (kindBefore == 5 || kindBefore == 6) {
            // Coming from a motion of kind 5 or 6, the push starts from frame 0 with a blend of 12
            // to 20 frames.
            B = std::clamp(B, 12, 20);
            anime->setFrame(0.0f);
            mode = 3;
        }
        anime->setBlend(B, mode);
    }
    // 6. Nobody keeps the ball while pushed.
    if (plcIsPossessor(*this))
        gameBallHolderClear();
    postSyncEvent(2);
}

// Answers true when the motion was restarted, and then it has already set the blend, action and
// sub-state itself.
bool Player::repeatPush()
{
    if (anime == nullptr)
        return false;
    Player* o = firstOpponent(*this);
    if (o == nullptr || o->anime == nullptr || plMotionContactKind(o->anime) != 24)
        return false;
    const std::int32_t m = plMotionId(anime);
    // Only the opening of motion 298 or 365, up to frame 6, can be repeated. The contact test
    // comes first in the condition, so it runs for other motions too.
    if (!o->contactTest(this, 4) || (m != 298 && m != 365) || plMotionFrame(anime) > 6)
        return false;
    anime->setMotionAt(298, 6.0f);
    anime->setBlend(10, 2);
    if (st.action != 20)
        st.actionStep = 0;
    st.action = 20;
    st.subState = 3;
    return true;
}

void Player::pushEnd()
{
    Manager* m = Manager::current();
    st.skillC = static_cast<std::uint8_t>(datmanScaleAbove(ability(4), 50));
    // In these phases a restart sends the player into the halt and skips the standing motion and
    // the wait below.
    const bool phaseOk = m != nullptr && (m->phase == 0 || (m->phase == 5 && m->isControlMode(5)));
    if (phaseOk && isRestartPhase()) {
        startHalt();
        postSyncEvent(2);
        return;
    }
    if (anime != nullptr) {
        const bool cut = anime->f.motionId >= 2230;
        anime->startMotionAt(1051, 0.0f, anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
        anime->f.baseAngle = anime->f.angle;
        if (anime->isReady())
            anime->setBlend(6, 2);
        else
            anime->setBlend(0, 0);
    }
    st.speed = 0;
    // At 60 frames per second this is a random 0 to 29 plus four scaled frames, so players pushed
    // together need not move off together.
    st.waitTimer = static_cast<std::uint8_t>(gameRandomBelow(gameFps() / 2) + static_cast<std::int32_t>(gameScaleFrames(4)));
    setAction(17, 10);
    postSyncEvent(2);
}

void Player::letOpponentHurdle()
{
    if (anime == nullptr)
        return;
    // His head (bone 16 of his posed model) at most 0.75 m up: he is down.
    float bone[4] = {};
    anime->bonePos(16, bone);
    // Heights are negative upward, so a value below -192 means the bone is still too high to be
    // jumped over.
    if (bone[1] < -192.0f)
        return;
    Player* o = plcPlayerAt(gameSideBallPlayer(st.slot > 11 ? 0 : 1, 0));
    if (o == nullptr || o->anime == nullptr || o == this)
        return;
    // A busy opponent is left alone, unless motion 803 is what he is playing.
    if (plMotionId(o->anime) != 803 && o->isBusy())
        return;
    const std::uint16_t toMe = o->st.angleTo[st.slot < kGameSlots ? st.slot : 0];
    // He must be moving toward this player, within about 44 degrees, at speed 2048 or more and
    // less than 256 units away.
    if (plAngleDiff8(toMe, o->st.moveDir) <= 31 && o->st.speed >= 2048 &&
        o->distSqToPoint(st.pos[0], st.pos[2]) < 0x10000) {
        o->anime->startMotionAt(555, 0.0f, o->anime->f.mirror != 0, 3.0f, 2);
        o->setAction(18, 1);
    }
}

void Player::doPushReaction()
{
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    st.contactState = 3;
    addStamina(-400);
    if (anime == nullptr) {
        postSyncEvent(33);
        return;
    }
    switch (st.subState) {
    case 0: {
        // In 8-bit angles, 112 and up is a push from 157.5 degrees or more against the facing, and
        // 48 to 80 is one from the side, 67.5 to 112.5 degrees.
        const std::int32_t t = plAngleDiff8(st.moveDir, st.facing);
        if (t >= 112) {
            reactToContact(745, anime->f.mirror);
        } else if (t >= 48 && t <= 80) {
            reactToContact(746, anime->f.mirror);
            // The side is set after reactToContact, which writes the mirror flag itself and would
            // overwrite it.
            anime->f.mirror = static_cast<std::uint16_t>(st.moveDir - st.facing) <= 0x8000 ? 1 : 0;
        } else {
            reactToContact(386, anime->f.mirror);
        }
        break;
    }
    case 2:
        if (!repeatPush()) {
            stepMotion();
            if (anime->getBlendLeft() <= 0.0f)
                pushEnd();
            letOpponentHurdle();
        }
        break;
    case 3:
        if (!repeatPush()) {
            stepMotion();
            // The player may leave the push early once he can run for the ball; otherwise he waits
            // until the motion has finished.
            if (runToBallAfterRelease() != 0) {
                anime->setBlend(6, 2);
                setAction(1, 0);
            } else if (anime->isFinished()) {
                plMotionReplay(anime);
                anime->setBlend(6, 2);
                setAction(1, 0);
            }
            letOpponentHurdle();
        }
        break;
    default:
        reactToContact(386, anime->f.mirror);
        break;
    }
    // The player the foul left down is reported at his fall's key frame.
    gameReportFallenPlayer(this);
    // The common end.
    if (isAheadOffPitch(48) != 0)
        st.speed = 0;
    avoidGoalFrame();
    Manager* m = Manager::current();
    if (m != nullptr && m->cursors != nullptr && m->cursors->isHumanPlayer(this) && m->ball != nullptr) {
        // For a human player's man the last point of the predicted path becomes the result point.
        // It is written before the target is stored and the chase updated.
        m->actors.ballResultPoint[0] = m->ball->pathX[kBallPathFrames - 1];
        m->actors.ballResultPoint[2] = m->ball->pathZ[kBallPathFrames - 1];
        storeBallTarget();
        updateBallChase();
    }
    if (plcIsPossessor(*this))
        gameBallHolderClear();
    postSyncEvent(33);
}

}  // namespace game
