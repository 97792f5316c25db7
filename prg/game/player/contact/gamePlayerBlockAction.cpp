// The block action (12): every defensive body play of an outfield player
// against an opponent or the ball he plays. Each technique enters at its
// own sub-state; the handler plays its motion, lets the contact step meet
// the opponent and the ball, and hands the player on when the motion ends.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Waits measured against kickClock, and timers loaded by hand, mostly pass their nominal frame
// count through here. Animation frame numbers such as 22 or 26 are compared raw, so the two kinds
// of number must not be mixed.
std::int32_t F(std::int32_t n) { return plact::frames(n); }

// Slots run from 1 to 22, so 0 and 255 both fail. Ask this before turning a stored or looked-up
// slot into a player.
bool validSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
std::int32_t frameOf(const Player& p) { return plMotionFrame(p.anime); }
// A player without an animation object never counts as finished, so no sub-state ends through this
// test for him.
bool finished(const Player& p) { return p.anime != nullptr && p.anime->isFinished(); }
void replayBlend(Player& p)
{
    if (p.anime != nullptr)
        plMotionReplayBlend(p.anime);
}
void motionZero(Player& p, std::int32_t blend)
{
    if (p.anime == nullptr)
        return;
    p.anime->setMotion(0);
    p.anime->setBlend(blend, 2);
}
bool isHolderSlot(const Player& p) { return plact::holderSlot() == p.st.slot; }
// Without a ball this gives 0, which matches none of the touch kinds compared in this file.
std::int32_t touchState()
{
    const Ball* b = plact::ball();
    return b != nullptr ? b->touchKind : 0;
}
std::int32_t ab2(const Player& p) { return p.ability2(3); }

// What the block's frame has found so far: the frame goes on to the tail,
// or ends at once.
enum class Step { Tail, End };

// Gives 0 when there is no animation object or no table entry. The caller tests for a frame beyond
// this value, so then every frame after 0 counts as past the range.
std::int32_t activeEnd(const Player& p)
{
    const anmMotion* r = p.anime != nullptr ? anmArcEntry(static_cast<std::uint32_t>(plMotionId(p.anime))) : nullptr;
    return r != nullptr ? r->rangeEnd() : 0;
}

// A decision that started another action ends the block's own work for
// the frame.
bool decidedElse(Player& p, std::int32_t nextMode)
{
    // The order is a priority: each later decision is asked only when the earlier ones declined,
    // so two of them cannot both start an action in the same frame.
    if (p.decideNextAction(nextMode) != 0)
        return true;
    return p.tryResumeOrChallenge() != 0 || p.decideLooseBall(p.st.ballAngle) != 0;
}

// Sub-state 80: marking the opposing lead player after a step-in.
Step markAfterStepIn(Player& p)
{
    // Only a default for the exit below. Once an opponent is found, the facing worked out from him
    // and the ball replaces it.
    p.st.targetFacing = p.st.facing;
    p.ballContactMode() = 3;
    Player* O = blockOpposingLead(p);
    if (O == nullptr) {
        p.setAction(1, 0);
        p.postSyncEvent(2);
        return Step::Tail;
    }
    // Two counters keep him here: hold keeps him marking while it is nonzero, and mark buys single
    // frames. The tests below mostly clear them, and the end of the function acts on what is left,
    // so a new test belongs before that point.
    std::uint8_t& hold = blockHoldTimer(p);
    std::uint8_t& mark = blockMarkCount(p);
    const std::int32_t d2 = static_cast<std::int32_t>(p.st.distSqTo[O->st.slot]);
    const std::uint16_t aO = p.st.angleTo[O->st.slot];
    const Ball* b = plact::ball();

    if (p.st.speed > 4352 && plAngleDiff8(p.st.moveDir, aO) >= 48) {
        hold = 0;
        mark = 0;
    }
    // He looks at the opponent, shifted towards the ball by at most 1024 of the 65536 units in a
    // full turn, about 5.6 degrees.
    const std::uint16_t t = plTurnToward(p.st.ballAngle, aO, 1024);
    p.st.targetFacing = t;
    if (frameOf(p) >= 22)
        hold = 0;
    // What the opponent is doing can cancel the hold. Action 2 does so only while he controls the
    // ball, it travels roughly along his own line to it, and kickClock has reached 16.
    switch (O->st.action) {
    case 1: case 4: case 5: case 6: case 8: case 9: case 10: case 65:
        hold = 0;
        break;
    case 2:
        if (plact::isController(*O) && b != nullptr && plAngleDiff8(b->dir, O->st.ballAngle) <= 48 &&
            p.st.kickClock >= 16.0f)
            hold = 0;
        break;
    default:
        break;
    }
    if (plact::isController(*O) && O->st.ballDist > 288)
        hold = 0;

    const std::int32_t m = motionOf(p);
    if (m == 368 || m == 916) {
        p.stepMotion();
    } else if (m == 389) {
        if (touchState() == 11) {
            hold = 0;
            mark = 0;
        }
        p.stepMotion();
    }
    // The limits on d2 are squared distances: 82944 is 288 squared, 36864 is 192 squared and 30976
    // is 176 squared.
    if (d2 <= 82944) {
        if (m == 368) {
            if (frameOf(p) > activeEnd(p) && plAngleDiff8(t, p.st.ballAngle) >= 32) {
                mark = 0;
                hold = 0;
            }
        } else if (m == 916) {
            if (frameOf(p) > 20 && d2 > 30976 && O->st.speed > 1024 && plAngleDiff8(O->st.moveDir, p.st.facing) <= 48)
                hold = 0;
            // This stands after the clears above and so overrides them. A hold of 2 blocks both
            // ways out further down: the change to sub-state 81 needs 0, and the release by
            // distance needs 1.
            if (b != nullptr && b->cameraFlag != 0 && !finished(p) && d2 < 30976 && hold < 2)
                hold = 2;
        }
    }
    if (decidedElse(p, 22))
        return Step::Tail;
    // A savedAction of 255 means that nothing is waiting to be resumed, so another technique may
    // be picked without dropping a stored action.
    if (p.st.savedAction == 255 && p.st.kickClock >= static_cast<float>(F(16)) && ab2(p) > 90 && d2 < 36864 &&
        p.selectBlockTechnique())
        return Step::Tail;
    p.st.moveDir = plTurnTowardScaled(2048, p.st.moveDir, t);
    // From here on only the sync owner goes further. On other machines he keeps marking and
    // neither changes to 81 nor releases himself.
    if (!p.isSyncOwner())
        return Step::Tail;
    // Going over to holding the line needs all of this at once: opponent within 176 and in
    // control, no hold left, own speed low, facing roughly to his own goal and that goal nearer
    // than 5120.
    if (d2 < 30976 && hold == 0 && p.st.kickClock >= 8.0f && p.st.speed < 3072 && plact::isController(*O) &&
        plAngleDiff8(p.st.facing, p.st.ownGoalAngle) <= 80 && p.st.ownGoalDistSq < 26214400) {
        p.setAction(12, 81);
        // The same timer now serves sub-state 81, which lets him go once it reads 0. Without this
        // fresh value it would still be 0 from the test above, and he could be released at once.
        hold = static_cast<std::uint8_t>(F(16));
        p.postSyncEvent(3);
        return Step::Tail;
    }
    // The increment is taken back a few lines down. With mark at 0 it becomes 1, then 0 again, and
    // the function returns, so he stays for as long as this condition holds.
    if (d2 <= 36864 && p.st.ballDist > O->st.ballDist && plAngleDiff8(aO, p.st.ballAngle) <= 64)
        mark = static_cast<std::uint8_t>(mark + 1);
    // Must come before the two tests below: a finished motion clears both counters, so neither can
    // keep him and he is released in this frame.
    if (finished(p)) {
        hold = 0;
        mark = 0;
    }
    if (mark != 0) {
        mark = static_cast<std::uint8_t>(mark - 1);
        return Step::Tail;
    }
    // A hold keeps him only while he is in the first six motion frames or faces within 40 units of
    // the wanted direction. With hold 5 at frame 10, an error of 30 keeps him and an error of 45
    // releases him. A hold of 1 with the opponent beyond 208 releases him regardless.
    if (hold != 0 && !(hold == 1 && d2 > 43264)) {
        if (frameOf(p) <= 6 || plAngleDiff8(p.st.facing, t) < 40)
            return Step::Tail;
    }
    // A player still moving goes on in action 1. A slower one is stopped dead and blended to
    // motion 0 before action 0 takes over.
    if (p.st.speed >= 1024) {
        p.setAction(1, 0);
    } else {
        p.st.speed = 0;
        motionZero(p, 6);
        p.setAction(0, 0);
    }
    p.postSyncEvent(2);
    return Step::Tail;
}

// Sub-state 81: holding the line in front of the ball carrier.
Step holdLine(Player& p)
{
    Player* O = blockOpposingLead(p);
    if (O == nullptr) {
        p.setAction(1, 0);
        p.postSyncEvent(3);
        return Step::Tail;
    }
    // The point to hold lies 192 from the opponent on the line to the centre of the player's own
    // goal. With attackDir 1 and the opponent at 0, 0 the goal is at x -13465 and the point is
    // about -192, 0.
    const float gx = static_cast<float>(p.st.attackDir * -13465);
    const std::uint16_t g = plAngleBetween(O->st.pos[0], O->st.pos[2], gx, 0.0f);
    const float px = O->st.pos[0] + static_cast<float>(gameAngleX(g, 192));
    const float pz = O->st.pos[2] + static_cast<float>(gameAngleZ(g, 192));
    p.startMotion865(p.angleToPoint(px, pz), p.st.angleTo[O->st.slot], 3072,
                     static_cast<std::int32_t>(std::sqrt(p.distSqToPointF(px, pz))));
    if (decidedElse(p, 22))
        return Step::Tail;
    // A finished motion ends the hold even while the opponent is in action 14. Before that, action
    // 14 keeps the player here although the timer may have run out.
    if (finished(p))
        blockHoldTimer(p) = 0;
    else if (O->st.action == 14)
        return Step::Tail;
    if (!p.isSyncOwner() || blockHoldTimer(p) != 0)
        return Step::Tail;
    p.setAction((p.st.stickInput & 0x40000u) != 0 ? 15 : 1, 0);
    p.postSyncEvent(3);
    return Step::Tail;
}

}  // namespace

// Slots 1 to 11 are side 0 and slots 12 to 22 are side 1, so slot 5 asks for the first ball player
// of side 1. The result is null when that side has no valid one, and callers must check it.
Player* blockOpposingLead(const Player& p)
{
    const std::uint8_t other = p.st.slot > 11 ? 0 : 1;
    const std::uint8_t lead = gameSideBallPlayer(other, 0);
    return validSlot(lead) ? plact::playerAt(lead) : nullptr;
}

// Prefers the target stored for this block and falls back to the opposing lead when the stored
// slot is not valid. It can still be null.
Player* blockTargetOf(Player& p)
{
    const std::uint8_t t = blockTarget(p);
    if (validSlot(t))
        return plact::playerAt(t);
    return blockOpposingLead(p);
}

bool blockIsLead(const Player& p)
{
    const std::uint8_t own = p.st.slot > 11 ? 1 : 0;
    return validSlot(p.st.slot) && gameSideBallPlayer(own, 0) == p.st.slot;
}

// The contact steps can move a player into one of these actions in the middle of his own handler.
// The handler asks this afterwards and leaves, so that its finishing code does not overwrite the
// reaction.
bool plInContactReaction(const Player& p) { return p.st.action == 16 || p.st.action == 20; }

// Where a lead player goes after a block on a ball he may still win. If the opposing lead is
// strictly nearer he drops to action 0; on equal distance, or with no such opponent, he goes after
// the ball in action 27.
void Player::blockFollowUp()
{
    const Player* O = blockOpposingLead(*this);
    if (O != nullptr && st.ballDistSq > O->st.ballDistSq) {
        setAction(0, 0);
    } else {
        blockTouchCooldown(*this) = static_cast<std::uint8_t>(F(8));
        // The cooldown, the cleared entry sub-state and the target are all prepared before action
        // 27 is set.
        plchase::entrySubState(*this) = plchase::kNoEntry;
        const Ball* b = plact::ball();
        if (b != nullptr) {
            const std::int32_t k = plBallPathIndex(F(8));
            postTargetPoint(b->pathX[k], b->pathZ[k]);
        }
        // Read after the target point has been posted, so that the direction belongs to the new
        // point. Without a ball it is taken from the target already stored.
        st.targetDir2 = angleToPoint(st.targetX, st.targetZ);
        setAction(27, 0);
    }
    postSyncEvent(3);
}

// Returns true only when another action has taken over. While a player controls the ball, the
// waiting time and the distance to the ball are not tested; for a loose ball the path point F(10)
// ahead must lie within 1024.
bool Player::tryBlockToAction13()
{
    const bool controlled = plact::controllerIsPlayer();
    if (!controlled && !(st.kickClock > static_cast<float>(F(8))))
        return false;
    // A nonzero controlKind is settled entirely by restartEvalB; the distance and button tests
    // below apply only to kind 0.
    if (st.controlKind != 0)
        return restartEvalB() != 0;
    if (!controlled) {
        const Ball* b = plact::ball();
        if (b != nullptr) {
            const std::int32_t k = plBallPathIndex(F(10));
            if (distSqToPoint(b->pathX[k], b->pathZ[k]) > 1048576)
                return false;
        }
    }
    if ((st.buttonInput & 0x20000u) == 0)
        return false;
    setAction(13, 0);
    postSyncEvent(3);
    return true;
}

// Says whether a block may be cut short. Enough time since the kick, or a ball roughly in front of
// him, is sufficient alone. Otherwise the countdown must have run out and the target must be a
// valid player more than 320 away.
bool Player::canBlockEndEarly(std::int32_t target)
{
    const std::int32_t s = datmanScaleAbove(ability(3), 20);
    const float ff = gameFrameFactor();
    std::int32_t w = 25 - s / 10;
    // Converts the wait to the current frame factor and rounds to nearest. A scaled ability of 79
    // gives 25 - 7 = 18 frames; at factor 0.5 that is 36.5, cut to 36, and at factor 2 it is 9.5,
    // cut to 9. The test for a positive factor keeps the division valid.
    if (ff != 1.0f && ff > 0.0f)
        w = static_cast<std::int32_t>((ff * 0.5f + static_cast<float>(25 - s / 10)) / ff);
    if (st.kickClock >= static_cast<float>(w))
        return true;
    if (plAngleDiff8(st.ballAngle, st.facing) <= 56)
        return true;
    if (st.frameCountdown != 0)
        return false;
    const Player* T = validSlot(static_cast<std::uint32_t>(target)) ? plact::playerAt(static_cast<std::uint32_t>(target)) : nullptr;
    if (T == nullptr)
        return false;
    return distToPoint(T->st.pos[0], T->st.pos[2]) > 320.0f;
}

// Runs one frame of the block: shared work first, then the branch for the sub-state, then a common
// tail. Branches differ mainly in when they allow ball contact, which argument they give the
// contact step, and which finisher picks the next action.
void Player::actBlock()
{
    Player* self = this;
    // Every frame first.
    setHeadLook(1);
    setEyeLook(1);
    addStamina(-400);
    // May be null, so branches that use the target test it first.
    Player* T = blockTargetOf(*this);
    // Taken before the motion advances. Branches that call frameOf after stepMotion see the new
    // frame instead, so the two are not interchangeable in the frame windows below.
    const std::int32_t f0 = frameOf(*this);
    ballTargetReach();

    // Both values are fixed before any branch can change the action. The finishers and the tail
    // rely on this lead, and the 192 to 196 branch compares with action0 to see whether anything
    // changed.
    const bool lead = blockIsLead(*this);
    const std::uint8_t action0 = st.action;

    // With another player in control he waits in action 0. A lead who is not off the ball follows
    // it up, and everyone else goes on in action 1.
    auto finishA = [&]() {
        replayBlend(*self);
        if (!isHolderSlot(*self) && plact::controllerIsPlayer()) {
            ballContactMode() = 3;
            setAction(0, 0);
        } else if (!isOffBall() && lead) {
            blockFollowUp();
        } else {
            setAction(1, 0);
        }
        postSyncEvent(2);
    };
    auto finishB = [&]() {
        replayBlend(*self);
        if (!isHolderSlot(*self) && plact::controllerIsPlayer()) {
            setAction(1, 0);
        } else {
            // He leaves along the way he now faces, whatever direction the block carried him in.
            st.moveDir = st.facing;
            if (lead) {
                setAction(1, 0);
                blockTouchCooldown(*self) = static_cast<std::uint8_t>(F(8));
            } else {
                setAction(7, 0);
            }
        }
        postSyncEvent(2);
    };
    auto leadOr7 = [&]() {
        if (lead)
            blockFollowUp();
        else
            setAction(7, 0);
    };
    auto finishC = [&]() {
        replayBlend(*self);
        const std::int32_t ts = touchState();
        // Touch kind 11 counts whoever made it, but kind 15 only when this player is the holder
        // slot. Either one means following up instead of returning to action 1.
        if (ts == 11 || (isHolderSlot(*self) && ts == 15)) {
            leadOr7();
        } else {
            ballContactMode() = 3;
            setAction(1, 0);
        }
        postSyncEvent(2);
    };
    // The action passed in is used only when another player controls the ball and this one is off
    // it. Otherwise the choice between follow-up and action 7 applies.
    auto finishD = [&](std::uint16_t x) {
        replayBlend(*self);
        if (isHolderSlot(*self) || !plact::controllerIsPlayer() || !isOffBall()) {
            leadOr7();
        } else {
            setAction(x, 0);
        }
        postSyncEvent(2);
    };
    auto contactSwitched = [&]() { return plInContactReaction(*self); };

    Step step = Step::Tail;
    // Leaving a branch with break still runs the tail, even if the action has just changed; return
    // skips it. Keep that difference when editing a branch, because the tail stores heldFacing and
    // posts event 22.
    switch (st.subState) {
    case 0:
        ballContactMode() = 0;
        stepMotion();
        blockContactStep(0);
        if (contactSwitched())
            return;
        if (finished(*this)) {
            replayBlend(*this);
            if (plact::controllerIsPlayer())
                setAction(1, 0);
            else
                leadOr7();
        }
        break;

    case 1: {
        // Comes on top of the 400 taken above, so this sub-state costs 700 a frame.
        addStamina(-300);
        if (contactSwitched())
            return;
        if (f0 >= blockReachFrame(*this) && anime != nullptr) {
            // The turn is spread over the motion less its last two frames;
            // a motion that short has no turn left to spread.
            const std::int32_t n = plMotionLength(anime) - 2;
            // 24576 is three eighths of a 65536 turn, or 135 degrees. A motion of 26 frames leaves
            // 24 and turns 1024 a frame. Until the reach frame, the facing moves by whatever
            // turnRate already holds.
            st.turnRate = static_cast<std::int16_t>(n > 0 ? 24576 / n : 0);
        }
        const bool mirrored = anime != nullptr && anime->f.mirror != 0;
        // A mirrored motion turns the opposite way. The cast back to 16 bits lets the angle wrap
        // past a full turn.
        st.facing = static_cast<std::uint16_t>(mirrored ? st.facing + st.turnRate : st.facing - st.turnRate);
        updateMotionSpeed();
        blockContactStep(3);
        if (contactSwitched())
            return;
        if (isSettledForPlay() && runToBallTarget() != 0)
            break;
        if (finished(*this)) {
            replayBlend(*this);
            setAction(1, 0);
        }
        break;
    }

    // Driven by steering, not by stepMotion: after F(8) the facing turns to the ball, the moving
    // direction follows the facing, and the higher speed is allowed only once he faces within 40
    // units of the ball. It ends at frame 24 whether or not the motion has finished.
    case 10: {
        if (st.kickClock >= static_cast<float>(F(8)))
            st.facing = plTurnToward(st.ballAngle, st.facing, 640);
        st.moveDir = plTurnToward(st.facing, st.moveDir, 1024);
        const bool fast = st.kickClock >= static_cast<float>(F(8)) && plAngleDiff8(st.facing, st.ballAngle) <= 40;
        accelerate(fast ? 5888 : 4352, st.speedPenalty + 32);
        const std::int32_t f = frameOf(*this);
        if (f >= 24) {
            replayBlend(*this);
            setAction(1, 0);
            postSyncEvent(2);
        } else if (f >= 2) {
            ballContactMode() = 3;
        }
        avoidGoalFrame();
        break;
    }

    case 11:
        stepMotion();
        if (finished(*this))
            finishA();
        else if (frameOf(*this) >= 2)
            ballContactMode() = 3;
        break;

    case 18:
        stepMotion();
        blockContactStep(2);
        if (contactSwitched())
            return;
        if (isSettledForPlay() && runToBallTarget() != 0)
            break;
        if (finished(*this))
            finishB();
        break;

    case 32: {
        stepMotion();
        const std::uint16_t aT = T != nullptr ? st.angleTo[T->st.slot] : st.ballAngle;
        if (T != nullptr) {
            const std::int32_t dx = static_cast<std::int32_t>(st.pos[0]) - static_cast<std::int32_t>(T->st.pos[0]);
            const std::int32_t dz = static_cast<std::int32_t>(st.pos[2]) - static_cast<std::int32_t>(T->st.pos[2]);
            // He brakes when the target is within 192 and lies in nearly the same direction as the
            // ball. The amount grows with the frame factor, so slower updates brake more in each
            // one.
            if (static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dz) * dz <= 36864 &&
                plAngleDiff8(aT, st.ballAngle) <= 24)
                reduceSpeed(static_cast<std::int32_t>(gameFrameFactor() * 1024.0f));
        }
        const std::int32_t m = motionOf(*this);
        // Motion 359 gets ball contact mode 3 and no contact step; other motions here get the
        // reverse.
        if (m == 359) {
            ballContactMode() = 3;
        } else {
            ballContactMode() = 0;
            blockContactStep(2);
        }
        if (tryBlockToAction13())
            break;
        if (contactSwitched())
            return;
        const std::int32_t tm = T != nullptr ? motionOf(*T) : 0;
        // The early end also depends on the target's own motion: 0, which stands for no target
        // too, and the three listed numbers rule it out.
        const bool k = tm != 0 && tm != 111 && tm != 531 && tm != 969;
        if (m == 359 && frameOf(*this) >= plMotionKey(anime) + 4 && plAngleDiff8(aT, st.ballAngle) >= 48 &&
            runToBallTarget() != 0)
            return;
        if (k && T != nullptr && canBlockEndEarly(T->st.slot) && isKickReady())
            break;
        if (finished(*this))
            finishA();
        runBodyContact();
        break;
    }

    case 36:
        stepMotion();
        // The contact window opens at frame 4 and closes four frames after the key. With the key
        // at 10, the frames 4 to 13 count.
        if (f0 >= 4 && f0 - plMotionKey(anime) < 4)
            blockContactStep(0);
        if (contactSwitched())
            return;
        if ((ab2(*this) >= 80 || isHolderSlot(*this)) && isKickReady())
            break;
        if (f0 > 10)
            ballContactMode() = 3;
        if (finished(*this))
            finishC();
        break;

    case 37: {
        stepMotion();
        const std::int32_t key = plMotionKey(anime);
        // The window is centred on the key frame, read after the step: with the key at 12, frames
        // 8 to 16 make contact.
        const std::int32_t d = key - frameOf(*this);
        if (d <= 4 && d >= -4)
            blockContactStep(3);
        if (contactSwitched())
            return;
        if (f0 > key)
            ballContactMode() = 3;
        if (finished(*this))
            finishC();
        break;
    }

    case 40: {
        stepMotion();
        // For the sync owner, ball contact mode 3 applies up to F(16) after the kick and again
        // after motion frame 10, with 0 in between. Elsewhere it stays 0.
        if (isSyncOwner())
            ballContactMode() = (st.kickClock <= static_cast<float>(F(16)) || frameOf(*this) > 10) ? 3 : 0;
        else
            ballContactMode() = 0;
        blockContactStep(6);
        if (contactSwitched())
            return;
        startJostle();
        if (decideNextAction(3) != 0)
            break;
        // A slow controller with an opponent close by does not wait for the motion to end: in its
        // last 14 frames he settles on the ball, and the tail is skipped.
        if (plact::isController(*this) && st.speed < 3072 && anime != nullptr &&
            frameOf(*this) >= plMotionLength(anime) - 14 && distToNearestOpponent() <= 65536) {
            settleOnBall();
            return;
        }
        if (finished(*this)) {
            replayBlend(*this);
            st.targetDir2 = st.moveDir;
            // A stored action takes precedence over the normal finish. 255 means none is stored.
            if (st.savedAction != 255) {
                resumeSavedAction();
                break;
            }
            finishB();
        }
        makeTeamMatesGiveWay(0);
        tryResumeOrChallenge();
        break;
    }

    case 64: {
        ballContactMode() = 3;
        const std::int32_t m = motionOf(*this);
        // Only these five motions are advanced here and may lead into a kick. For others the
        // branch just makes contact and waits for the finish.
        if (m == 417 || m == 556 || m == 557 || m == 918 || m == 919) {
            stepMotion();
            if (isKickReady())
                break;
        }
        blockContactStep(3);
        if (contactSwitched())
            return;
        if (finished(*this)) {
            motionZero(*this, 4);
            if (isHolderSlot(*this) || !isOffBall()) {
                leadOr7();
            } else {
                ballContactMode() = 3;
                setAction(1, 0);
            }
            postSyncEvent(2);
        }
        break;
    }

    case 80:
        step = markAfterStepIn(*this);
        break;

    case 81:
        step = holdLine(*this);
        break;

    case 96:
        ballContactMode() = 0;
        stepMotion();
        blockContactStep(4);
        if (contactSwitched())
            return;
        startJostle();
        makeTeamMatesGiveWay(0);
        if (isKickReady())
            break;
        // Frame 26 is a fixed upper limit, so a longer motion is cut off and blended out over 8.
        if (finished(*this) || f0 >= 26) {
            motionZero(*this, 8);
            setAction(0, 0);
            postSyncEvent(2);
        }
        break;

    case 144:
        stepMotion();
        ballContactMode() = 3;
        if (std::trunc(st.kickClock) >= static_cast<float>(F(24)) && isKickReady())
            break;
        if (finished(*this))
            finishD(7);
        runBodyContact();
        break;

    case 160:
        stepMotion();
        ballContactMode() = 3;
        if (motionOf(*this) == 924 && anime != nullptr && anime->isAtFrame(50.0f) && tryAction13Start())
            return;
        if (finished(*this))
            finishD(1);
        runBodyContact();
        break;

    // Apart from action 16, which breaks to the tail, this branch returns by itself and posts
    // event 2 only when the action really changed.
    case 192: case 193: case 194: case 195: case 196:
        stepMotion();
        blockKickContactStep();
        if (st.action == 16)
            break;
        if (finished(*this)) {
            motionZero(*this, 4);
            setAction(7, 0);
        }
        avoidGoalFrame();
        runBodyContact();
        if (st.action != action0)
            postSyncEvent(2);
        return;

    // These three never reach the tail, so heldFacing and event 22 are left alone while they run.
    case 203: case 204: case 205:
        stepMotion();
        if (isKickReady())
            return;
        if (finished(*this)) {
            replayBlend(*this);
            setAction(7, 0);
            postSyncEvent(3);
        } else {
            avoidGoalFrame();
            runBodyContact();
        }
        return;

    case 206:
        stepMotion();
        blockContactStep(motionOf(*this) == 1078 ? 3 : 0);
        ballContactMode() = 3;
        if (contactSwitched() || isKickReady())
            return;
        if (finished(*this)) {
            replayBlend(*this);
            if (plact::controllerIsPlayer()) {
                setAction(1, 0);
                postSyncEvent(2);
            } else {
                st.moveDir = st.facing;
                if (lead) {
                    blockFollowUp();
                    postSyncEvent(2);
                } else {
                    setAction(7, 0);
                    postSyncEvent(2);
                }
            }
        }
        break;

    // A sub-state without a branch goes straight to action 7, so a wrong entry value cannot leave
    // him stuck in the block.
    default:
        setAction(7, 0);
        break;
    }

    if (step == Step::End)
        return;
    // The tail.
    st.heldFacing = st.moveDir;
    // Read again here because the branch may have changed the touch. A lead player refreshes his
    // ball target before the situation is evaluated, for kinds 3, 4 and 11 from anyone and kind 15
    // only as holder.
    const std::int32_t ts = touchState();
    if (lead && (ts == 3 || ts == 4 || ts == 11 || (ts == 15 && isHolderSlot(*this)))) {
        getBallTarget(this);
        situationEvalC();
    }
    postSyncEvent(22);
}

}  // namespace game
