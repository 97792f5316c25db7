// The goalkeeper going down to gather the ball (action 136) and getting set
// before a save (action 158).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

using namespace gameKeeper;

namespace {

// The ball's contact with his body, as the keeper actions test it.
void keeperBallTouch(game::Player* k)
{
    const game::Ball* b = ball();
    // A ball he holds is tested only once it moves faster than 768: at 700 it is left alone, at
    // 800 it can strike him. A ball he does not hold is tested at any speed.
    if (b == nullptr || (isHolderSlot(k) && b->speed <= 768))
        return;
    const std::uint16_t dir = k->angleToPoint(b->pos[0], b->pos[2]);
    if (k->bodyBallContact(27, dir, 0, 0, 0, 0) != 0)
        k->specialActHelperC(0);
}

// The ready motion while play is stopped: 831 two times in three, else 830.
void readyMotion(game::Player* k)
{
    const bool other = sysRandomNext() % 3 != 0;
    if (k->anime != nullptr)
        k->anime->startMotionAt(other ? 831 : 830, 0.0f, mirrorOf(k) != 0, 8.0f, 2);
    k->st.subState = other ? 16 : 32;
}

// The set turn toward the ball's coming point g.
void setTurn(game::Player* k, std::uint16_t g)
{
    // The difference wraps at 16 bits, so a value above half a turn is a shorter turn the other
    // way. Facing 0x1000 with g at 0x0800 gives 0xF800 and mirrors the motion; g at 0x3000 gives
    // 0x2000 and does not.
    const bool mirror = static_cast<std::uint16_t>(g - k->st.facing) > 0x8000;
    if (k->anime != nullptr)
        k->anime->startMotionAt(829, 0.0f, mirror, 8.0f, 2);
    k->st.subState = 8;
    // A motion too short to spread the turn over turns in one frame.
    std::int32_t span = anmArcEntryFrames(829) - 2;
    if (span < 1)
        span = 1;
    // With 12 entry frames the span is 10, and a difference of 12000 becomes 1200 a frame. The cap
    // matters at a span of 1, where 0x8000 would turn negative in the signed 16-bit cast.
    k->st.turnRate = static_cast<std::int16_t>(std::min(0x7FFF, diff16(g, k->st.facing) / span));
}

}  // namespace

namespace game {

// The state moves on by motion frame, 1 to 2 at frame 11 and 2 to 3 at frame 21, and state 3 ends
// in action 129. The catch and sweep after the switch run whatever the state, except on a frame
// where restartEvalC returns early.
void Player::actKeeperGather()
{
    addStamina(-800);
    Player* approach = ballPlayer(sideOf(this), 0);
    std::int32_t frame = frameOf(this);
    switch (st.subState) {
    case 0:
        st.subState = 1;
        keeperApproachStep(approach, 0);
        st.turnRate = static_cast<std::int16_t>(diff16(aimAngle(this), st.facing) / std::max(1, frames(12)));
        holdFrames(this) = 0;
        [[fallthrough]];
    case 1:
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        keeperApproachStep(approach, 1);
        if (frameOf(this) >= 11)
            st.subState = 2;
        break;
    case 2:
        updateMotionSpeed();
        if (frame >= 21)
            st.subState = 3;
        break;
    case 3: {
        ++holdFrames(this);
        const bool has = isPossessor(this);
        // With the ball he is held at speed 0 at first: if frames(16) is 16, counts 1 to 15 stand
        // still and the 16th lets the motion run out. Without the ball there is no such wait.
        if (!has || holdFrames(this) >= frames(16)) {
            updateMotionSpeed();
            if (motionDone(this)) {
                if (anime != nullptr)
                    anime->startMotionAt(344, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
                setAction(129, 0);
            }
        } else {
            st.speed = 0;
        }
        if (has) {
            knockBallAway();
        } else {
            setHeadLook(1);
            setEyeLook(1);
            const std::int32_t m = motionOf(this);
            if (m == 352 && specialActHelperA(40, 20, st.facing) != 0)
                break;
            if (restartEvalC(30, 40)) {
                postSyncEvent(2);
                return;
            }
            if ((m == 351 || m == 352) && frameOf(this) >= 45)
                runToBallTarget();
        }
        break;
    }
    default:
        break;
    }
    frame = frameOf(this);
    if (frame >= 12 && frame <= 32 && canCatchNow(96)) {
        takeBallInHands();
        postBallSyncEvent(3);
    }
    keeperContactSweep();
    specialActHelperD();
    // Before frames(12) the body contact is skipped if he holds the ball or the kick clock is
    // beyond frames(16); from then on neither matters.
    if (frame < frames(12) && (isHolderSlot(this) || st.kickClock > static_cast<float>(frames(16))))
        return;
    if (bodyBallContact(27, st.facing, st.speed, keeperLiftFromBall(), 0, 0) != 0) {
        st.targetSlot = 1;
        specialActHelperC(0);
    }
}

void Player::actKeeperGetSet()
{
    addStamina(-400);
    const std::int32_t n = frames(38);
    const std::uint16_t g = angleToPoint(pathX(n), pathZ(n));
    // 8192 is an eighth of a full 65536 turn, so a gap below 45 degrees needs no set turn.
    const std::int32_t h = diff16(g, st.facing);
    const Ball* b = ball();
    const std::int32_t frame = frameOf(this);
    switch (st.subState) {
    case 0:
        if (!isRestartPhase()) {
            readyMotion(this);
            break;
        }
        aimAngle(this) = g;
        if (b != nullptr && b->touchKind == 4) {
            if (anime != nullptr)
                anime->startMotionAt(1076, 0.0f, mirrorOf(this) != 0, 8.0f, 2);
            st.subState = 4;
            // Two seconds of frames plus a random part of a third: at 60 frames a second about 120
            // to 179, which still fits the 8-bit timer.
            st.waitTimer = static_cast<std::uint8_t>(2 * gameFps() + gameRandomBelow(gameFps()));
        } else if (h < 8192) {
            st.subState = 1;
        } else {
            setTurn(this, g);
        }
        break;
    case 1:
        if (motionDone(this))
            stopToStand();
        updateMotionSpeed();
        if (restartEvalC(8, 20)) {
            postSyncEvent(2);
            return;
        }
        if (specialActHelperA(4, 4, st.facing) == 0 && frame >= 18 && gameIsPlayOn())
            runToBallTarget();
        break;
    case 4:
        st.speed = st.speed * 90 / 100;
        // The wait holds only while play is on, the touch kind is still 4 and the timer has time
        // left; the first to fail sends him on to a choice like that of state 0, made with this
        // frame's g and h.
        if (gameIsPlayOn() && b != nullptr && b->touchKind == 4 && st.waitTimer > 0)
            break;
        if (!isRestartPhase()) {
            readyMotion(this);
        } else if (h >= 8192) {
            setTurn(this, g);
        } else {
            if (anime != nullptr && motionOf(this) != 828)
                anime->startMotionAt(828, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
            st.subState = 1;
        }
        break;
    case 8:
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        updateMotionSpeed();
        if (motionDone(this))
            stopToStand();
        if (restartEvalC(8, 20)) {
            postSyncEvent(2);
            return;
        }
        // From frame 14 on the run to the ball is tried first, and the helper is asked only if
        // that gave 0. The break still reaches the ball touch after the switch.
        if (frame >= 14 && runToBallTarget() != 0)
            break;
        specialActHelperA(8, 4, st.facing);
        break;
    case 16:
        updateMotionSpeed();
        if (motionDone(this)) {
            if (anime != nullptr)
                anime->startMotionAt(447, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
            stopToStand();
        }
        break;
    case 32:
        updateMotionSpeed();
        if (motionDone(this))
            stopToStand();
        break;
    default:
        break;
    }
    keeperBallTouch(this);
    specialActHelperD();
}

}  // namespace game
