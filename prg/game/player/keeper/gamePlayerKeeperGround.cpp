// The goalkeeper after a dive or a save on the ground (action 132): he
// lands and rolls back to his feet, lands holding the ball and goes on to
// hold it, or gets up and at once looks for the next chance; and the quick
// get-up after the dives of action 143.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

using namespace gameKeeper;

namespace {

// Runs one frame of the keeper's time on the ground, picked by st.subState, and decides which
// action comes next. A sub-state moves and turns him until motionDone, then passes him on to
// holding (129), a halt in motion 820, action 158 or standing; some sub-states also look for an
// earlier way out toward the ball. The ball contact steps after the switch are shared, but a
// branch that returns early skips them. startGetUp feeds sub-states 176 and 192: it starts the
// motion and prepares speed and turn before it sets action 132.
std::int32_t getUpFrameOf(const game::Player* k)
{
    const anmMotion* r = recordOf(motionOf(k));
    return r != nullptr ? r->releaseFrame() : 0;
}

void look(game::Player* k)
{
    k->setHeadLook(1);
    k->setEyeLook(1);
}

// Land: a quarter turn toward the side he fell to when the motion ends.
bool land(game::Player* k)
{
    if (!motionDone(k))
        return false;
    // Adding 0xC000 in 16 bits equals taking 0x4000 away, so the two sides turn opposite ways:
    // facing 0x1000 becomes 0x5000 when mirrored and 0xD000 when not.
    k->st.facing = static_cast<std::uint16_t>(k->st.facing + (mirrorOf(k) != 0 ? 0x4000 : 0xC000));
    return true;
}

// Starts motion 344 before the change of action, because sub-state 0 of action 129 starts it only
// when another motion is running. Without a motion record it begins at frame 0.
void toHolding(game::Player* k)
{
    if (k->anime != nullptr) {
        const anmMotion* r = recordOf(344);
        k->anime->startMotionAt(344, r != nullptr ? static_cast<float>(r->startFrame()) : 0.0f, mirrorOf(k) != 0,
                                4.0f, 2);
    }
    k->setAction(129, 0);
}

void standUp(game::Player* k)
{
    k->st.speed = 0;
    k->stopToStand();
}

// Mirrored motions add to the facing and the others subtract, the same handedness as land(); the
// cast lets the angle wrap at a full turn.
void turnByRate(game::Player* k)
{
    k->st.facing = static_cast<std::uint16_t>(mirrorOf(k) != 0 ? k->st.facing + k->st.turnRate
                                                              : k->st.facing - k->st.turnRate);
}

void haltWith(game::Player* k, float blend, std::int32_t mode)
{
    if (k->anime != nullptr)
        k->anime->startMotionAt(820, 0.0f, mirrorOf(k) != 0, blend, mode);
    k->startHalt();
}

}  // namespace

namespace game {

void Player::actKeeperGround()
{
    addStamina(-600);
    const std::int32_t frame = frameOf(this);
    switch (st.subState) {
    case 0:
        look(this);
        st.speed = st.speed * 94 / 100;
        if (land(this))
            haltWith(this, 8.0f, 2);
        break;
    case 4:
        look(this);
        // The rate is set anew each frame before it is used. On the last frame land() adds its
        // quarter turn on top of this step.
        st.turnRate = static_cast<std::int16_t>(turnPerFrame(45));
        turnByRate(this);
        updateMotionSpeed();
        if (land(this)) {
            if (motionOf(this) == 819) {
                if (anime != nullptr)
                    anime->startMotionAt(828, 0.0f, mirrorOf(this) != 0, 2.0f, 2);
                setAction(158, 0);
            } else {
                haltWith(this, 4.0f, 2);
            }
        }
        break;
    case 8:
        look(this);
        turnByRate(this);
        st.speed = st.speed * 95 / 100;
        // Until frame 22 the slide may not drop below 1024: a speed of 1050 would fall to about
        // 997 and is put back to 1024. After that it dies away freely.
        if (frame < 22 && st.speed < 1024)
            st.speed = 1024;
        if (land(this))
            haltWith(this, 2.0f, 1);
        break;
    case 64:
        st.speed = st.speed * 90 / 100;
        if (motionDone(this))
            toHolding(this);
        break;
    case 128:
        // Three stages by frame: he turns until 17, slows down until 69, and then moves at a fixed
        // 768 the way he now faces.
        if (frame < 17)
            turnByRate(this);
        if (frame < 69) {
            st.speed = st.speed * 90 / 100;
        } else {
            st.moveDir = st.facing;
            st.speed = 768;
        }
        if (motionDone(this))
            toHolding(this);
        break;
    case 132:
    case 133:
        updateMotionSpeed();
        if (motionDone(this)) {
            st.speed = 0;
            toHolding(this);
        }
        break;
    case 136:
    case 137: {
        look(this);
        updateMotionSpeed();
        const bool state = isSettledForPlay();
        // Being settled ends the get-up early, even when the motion still has frames left.
        if (state || motionDone(this)) {
            standUp(this);
            break;
        }
        const bool first = st.subState == 136;
        if (restartEvalC(first ? 20 : 28, 40)) {
            postSyncEvent(2);
            // Returns instead of breaking, so that the ball contact steps after the switch do not
            // run once this event has been posted.
            return;
        }
        if (first && state && runToBallTarget() != 0)
            break;
        specialActHelperA(first ? 18 : 26, 4, st.facing);
        break;
    }
    case 138:
        look(this);
        updateMotionSpeed();
        if (motionDone(this)) {
            standUp(this);
            break;
        }
        keeperPushOpponent();
        // Before frame 11 this way out is not tried at all; when it succeeds, the search for the
        // ball below is skipped.
        if (frame >= 11 && specialActHelperB() != 0)
            break;
        if (mayComeForBall()) {
            if (restartEvalC(20, 40)) {
                postSyncEvent(2);
                return;
            }
            if (specialActHelperA(10, 4, st.facing) == 0 && isSettledForPlay())
                runToBallTarget();
        }
        break;
    case 139: {
        look(this);
        updateMotionSpeed();
        if (motionDone(this)) {
            standUp(this);
            break;
        }
        if (frame >= 5 && specialActHelperB() != 0)
            break;
        if (mayComeForBall()) {
            if (restartEvalC(20, 40)) {
                postSyncEvent(2);
                return;
            }
            // The angle comes from the animated body here, not from st.facing as in the sub-states
            // above; st.facing only stands in when there is no animation.
            const std::uint16_t body = anime != nullptr ? anime->getBodyAngle() : st.facing;
            if (specialActHelperA(18, 24, body) == 0)
                isKickReady();
        }
        break;
    }
    case 160:
    case 176:
        updateMotionSpeed();
        if (motionDone(this))
            stopToStand();
        break;
    case 192:
        updateMotionSpeed();
        if (frame >= 59)
            look(this);
        if (motionDone(this))
            stopToStand();
        break;
    case 208:
    case 209:
        st.facing = plTurnToward(st.baseFacing, st.facing, 256);
        updateMotionSpeed();
        // The run to the ball waits for the motion's release frame. With no motion record that
        // frame counts as 0, so the wait falls away.
        if (!isPossessor(this) && frame >= getUpFrameOf(this))
            runToBallTarget();
        if (motionDone(this))
            toHolding(this);
        break;
    default:
        break;
    }
    if (isPossessor(this))
        knockBallAway();
    const Ball* b = ball();
    // Contact is left out only while he is the holder and the ball moves at 768 or less.
    if (b != nullptr && (!isHolderSlot(this) || b->speed > 768)) {
        const std::uint16_t dir = angleToPoint(b->pos[0], b->pos[2]);
        if (bodyBallContact(27, dir, 0, 0, 0, 0) != 0)
            specialActHelperC(0);
    }
    specialActHelperD();
}

// Returns 1 only when a quick get-up has been started. A return of 0 can still leave changes
// behind: contactState is 3 by then, and motion 309 has also turned him a quarter.
std::int32_t Player::startGetUp()
{
    st.contactState = 3;
    const std::int32_t m = motionOf(this);
    const bool mirror = mirrorOf(this) != 0;
    if (m == 309) {
        st.facing = static_cast<std::uint16_t>(mirror ? st.facing + 0x4000 : st.facing - 0x4000);
        return 0;
    }
    const bool ruleA = m == 1141;
    const bool ruleB = m == 1134 || m == 1136 || m == 1145;
    if (!ruleA && !ruleB)
        return 0;
    if (isPossessor(this) || isHolderSlot(this))
        return 0;
    if (st.speed <= 3072)
        return 0;
    // Up to 3072 he never gets up quickly and above 3840 speed no longer stops him; in between the
    // lowest random bit decides, so at 3500 a draw of 6 refuses and 7 goes on.
    if (st.speed <= 3840 && (sysRandomNext() & 1u) == 0)
        return 0;
    if (gameIsPlayOn()) {
        const std::uint16_t diveAim = static_cast<std::uint16_t>(actionParam(this));
        if (d8(st.baseFacing, diveAim) <= 80)
            return 0;
        // Rule B motions are compared as if the quarter turn were already made; st.facing itself
        // is not changed here. The result must lie within 32 of the way he slides.
        const std::uint16_t facing =
            ruleA ? st.facing : static_cast<std::uint16_t>(mirror ? st.facing + 0x4000 : st.facing - 0x4000);
        if (d8(facing, st.moveDir) > 32)
            return 0;
    }
    if (anime == nullptr)
        return 0;
    if (ruleA) {
        anime->startMotionAt(799, 0.0f, mirror, 8.0f, 2);
        st.motionSpeed = st.speed;
        st.facing = static_cast<std::uint16_t>(mirror ? st.moveDir + 1024 : st.moveDir - 1024);
        toGround(this);
        setAction(132, 192);
    } else {
        anime->startMotionAt(798, 0.0f, mirror, 8.0f, 2);
        st.motionSpeed = st.speed;
        // A motion too short to spread the turn over turns in one frame.
        std::int32_t span = gameScaleFrames(static_cast<std::uint32_t>(std::max(0, anmArcEntryFrames(798) - 2)));
        if (span < 1)
            span = 1;
        // Spreads a half turn over the span: 16 frames give 2048 a frame. A span of 1 would give
        // 0x8000, which does not fit the signed 16-bit rate, hence the cap.
        st.turnRate = static_cast<std::int16_t>(std::min(0x7FFF, 0x8000 / span));
        toGround(this);
        setAction(132, 176);
    }
    return 1;
}

}  // namespace game
