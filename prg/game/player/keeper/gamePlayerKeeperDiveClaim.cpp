// The goalkeeper's planned dive with a claim (action 143): a save motion
// its starter planned, the claim at its key frame, and the hold and get-up
// or the recovery into action 132. Every frame the ball's reflection off
// his body is offered to the body contact.
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// The contact phase of this action (cleared at its start).
std::uint8_t& contactPhase(game::Player* k) { return k->st.workByteD; }

// Pairs a dive motion with the one that follows a missed claim; -1 means no partner, and the
// caller leaves the running motion alone. 1119 gives 1139, and both stand in the special list of
// the claim step, so that handling carries over the switch.
std::int32_t recoveryOf(std::int32_t m)
{
    switch (m) {
    case 1113: return 1134;
    case 1115: return 1136;
    case 1119: return 1139;
    case 1121: return 1141;
    case 1125: return 1145;
    default: return -1;
    }
}

}  // namespace

namespace game {

// Swaps the running dive for its recovery motion at the same frame number: a miss at frame 14 of
// 1113 goes on at frame 14 of 1134. In a match that is not local only the sync owner does this,
// and the event goes out only after a switch.
void Player::keeperDiveRecover()
{
    if (anime == nullptr)
        return;
    if (!isLocalMatch() && !isSyncOwner())
        return;
    const std::int32_t next = recoveryOf(motionOf(this));
    if (next < 0)
        return;
    anime->startMotionAt(next, static_cast<float>(frameOf(this)), mirrorOf(this) != 0, 0.0f, 0);
    postSyncEvent(2);
}

// The contact offers the ball's reflection off the body: no deflection aim
// of its own is worked out for this save.
void Player::keeperDiveClaimStep()
{
    Ball* b = ball();
    if (b == nullptr || anime == nullptr)
        return;
    addStamina(-1000);
    setEyeLook(2);
    std::uint16_t sub = st.subState;
    // An unknown state counts as 0 and starts the dive afresh. sub keeps the state the frame began
    // with, so the one-time entry steps of 2 and 128 below wait for the next frame.
    if (sub != 1 && sub != 2 && sub != 3 && sub != 4 && sub != 128 && sub != 129)
        sub = 0;
    switch (sub) {
    case 0:
        setHeadLook(0);
        setEyeLook(0);
        contactPhase(this) = 0;
        st.motionSpeed = st.speed;
        st.contactState = 0;
        st.pos[1] = 0.0f;
        motionContactPoint(keeper.planMotion, frames(18), guardDir(this), keeper.motionMirror);
        if (diveFresh(this) == 0 &&
            st.kickClock >= static_cast<float>(frames(gameBallStateClass(this) + 15) + frames(4)))
            motionForSlot(motionOf(this), this, frames(18));
        st.subState = 1;
        [[fallthrough]];
    case 1:
        stepMotion();
        setHeadLook(0);
        setEyeLook(0);
        // In frames 0 to 4 the dive can still be dropped for action 130; the return keeps the
        // contact code below from running for an action already left.
        if (frameOf(this) < 5 && st.kickClock <= static_cast<float>(frames(4)) && b->touchKind == 11) {
            st.vel[1] = 0.0f;
            setAction(130, 0);
            return;
        }
        if (atKeyFrame(this)) {
            // The claim must run first, as its outcome is read from possession. A miss enters 128
            // even when no recovery motion was found, and targetSlot 1 moves the body contact
            // below from 23 to 27.
            keeperClaimBall();
            if (!isPossessor(this)) {
                keeperDiveRecover();
                st.targetSlot = 1;
                st.subState = 128;
                postSyncEvent(2);
            } else {
                st.subState = 2;
            }
        } else if (frameOf(this) > endMarkOf(this)) {
            st.motionSpeed = st.speed;
            st.subState = 3;
        }
        break;
    case 2:
    case 3:
        if (sub == 2) {
            motionEndPos();
            st.subState = 3;
        }
        stepMotion();
        if (frameOf(this) >= endMarkOf(this)) {
            toGround(this);
            if (startGetUp() == 0)
                st.subState = 4;
        }
        if (knockBallAway() != 0)
            st.targetSlot = 1;
        if (motionDone(this))
            startAction132();
        break;
    case 4:
        stepMotion();
        if (motionDone(this))
            startAction132();
        break;
    case 128:
    case 129: {
        if (sub == 128) {
            motionEndPos();
            st.subState = 129;
        }
        stepMotion();
        const std::int32_t frame = frameOf(this);
        if (frame >= endMarkOf(this)) {
            toGround(this);
            if (specialActHelperB() != 0)
                break;
        }
        // With a motion length of 60 and frames(10) equal to 10, the get-up is asked for from
        // frame 50 on.
        if (anime != nullptr && frame >= plMotionLength(anime) - frames(10) && startGetUp() != 0)
            break;
        if (isPossessor(this)) {
            if (motionDone(this))
                startAction132();
        } else if (gameIsPlayOn() && atKeyFrame(this)) {
            startFaceBall();
        } else if (motionDone(this)) {
            startAction132();
        }
        break;
    }
    default:
        break;
    }
    // A case above may have started another action, whose state the contact code for 143 must not
    // touch.
    if (st.action != 143)
        return;
    specialActHelperD();
    const std::int32_t m = motionOf(this);
    const bool special = inList(m, {772, 1119, 1139, 1227});
    const std::uint16_t dir = b->angleToPlayer(this);
    if (bodyBallContact(st.targetSlot != 0 ? 27 : 23, dir, 0, b->randomDeflect(dir, this), 0, 0) != 0) {
        b->retouchDelay = 0;
        if (special)
            specialActHelperC(0);
        postBallSyncEvent(1);
    }
    if (special) {
        // Reads the state as it is now, not sub: a claim missed this frame has already set 128, so
        // without the ball he takes the second branch at once.
        if (isPossessor(this) || st.subState < 4)
            keeperContactSweep();
        else
            specialActHelperC(0);
    }
    postSyncEvent(69);
}

}  // namespace game
