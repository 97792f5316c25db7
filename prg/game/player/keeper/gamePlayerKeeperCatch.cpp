// The goalkeeper's catch (action 145): a catching motion, the ball taken
// into the hands in the motion's catch window, the holding continuation,
// and the early throw, punt or turn away from an opponent a person or the
// situation asks for.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlanMath.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// Pairs a catch motion with the one that continues it with the ball held; a motion without its own
// partner goes to 436.
std::int32_t holdingOf(std::int32_t m)
{
    switch (m) {
    case 439: return 440;
    case 785: return 786;
    case 977: return 1038;
    default: return 436;
    }
}

// A bone point's direction from the keeper.
std::uint16_t toBone(game::Player* k, std::int32_t bone)
{
    // Without an animation the point stays at zero, so the angle is then the one toward the origin
    // of the pitch.
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (k->anime != nullptr)
        k->anime->bonePos(bone, p);
    return k->angleToPoint(p[0], p[2]);
}

// The catch and run motions turn the keeper toward the facing their plan
// chose (toward the ball's meeting point), not toward the release
// direction he kept from his last hold: turning to that one can leave him
// facing his own goal while his hands are meant to meet the ball.
void turnToPlan(game::Player* k, std::uint16_t step)
{
    k->st.facing = plTurnToward(gameKeeper::planFacing(k), k->st.facing, step);
}

}  // namespace

namespace game {

// Carries a catch over into its holding motion. a is the catch's end mark and b its current frame,
// and the holding motion is entered as many frames in as the catch has run past the mark: mark 20
// and frame 26 enter at frame 6.
void Player::keeperCatchToHold(std::int32_t a, std::int32_t b)
{
    if (anime == nullptr)
        return;
    const std::int32_t next = holdingOf(motionOf(this));
    const std::int32_t start = b - a;
    // Before the end mark, or too far past it for the holding motion's entry part, nothing changes
    // and the catch plays on.
    if (start < 0 || anmArcEntryFrames(static_cast<std::uint32_t>(next)) < start)
        return;
    const float blend = static_cast<float>(frames(next >= 2230 ? 1 : 3));
    anime->startMotionAt(next, static_cast<float>(start), mirrorOf(this) != 0, blend, 0);
}

// Returns 1 only when action 131 has been started; the caller must then leave at once, as its own
// sub-states no longer apply.
std::int32_t Player::keeperTurnAwayWithBall()
{
    // Heights grow downward from zero, so the negated value is the ball's height, and a ball more
    // than 56 up is too high for the turn.
    const Ball* b = ball();
    if (b == nullptr || anime == nullptr || !isPossessor(this) || st.speed > 3584 || -b->pos[1] > 56.0f)
        return 0;
    const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
    // The pick fills the candidate pair read on the next line, so the two calls must stay in this
    // order.
    plAiPickNearestTwoOfSide(this, other, 0);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* o = pair != nullptr ? slotPlayer(pair[0]) : nullptr;
    if (o == nullptr)
        return 0;
    // An opponent in motion 460 triggers the turn without the facing and distance tests.
    if (motionOf(o) != 460) {
        if (d8(o->st.facing, st.facing) > 31)
            return 0;
        const std::int32_t n = frames(32);
        const float px = std::fabs(pathX(n)), pz = std::fabs(pathZ(n));
        // Looks 32 steps along the ball's path for a point outside the box. Either that or an
        // opponent within 448 is enough to turn away.
        const bool out = px > static_cast<float>(kGoalLine) || px < static_cast<float>(kBoxDepth) ||
                         pz > static_cast<float>(kBoxHalfWidth);
        if (!(gameSquaredDistance(st.pos[0], st.pos[2], o->st.pos[0], o->st.pos[2]) <= 448.0f * 448.0f || out))
            return 0;
    }
    anime->startMotionAt(441, 8.0f, mirrorOf(this) != 0, static_cast<float>(frames(8)), 0);
    toGround(this);
    st.turnRate = static_cast<std::int16_t>(turnPerFrame(180) * anime->f.frameStep / gameFrameFactor());
    setAction(131, 113);
    return 1;
}

// Sets turn and speed for one frame of the catch. Motions 920 and 1256 have their own long braking
// phase; the rest turn toward the plan up to the end mark and brake mainly at frame 18.
void Player::keeperCatchMotionStep()
{
    if (anime == nullptr)
        return;
    const std::int32_t m = motionOf(this), frame = frameOf(this), end = endMarkOf(this);
    auto ballTouchSpeed = [&]() {
        if (plIsBallTouchMotion(static_cast<std::uint32_t>(m)))
            updateMotionSpeed();
    };
    if (m == 920 || m == 1256) {
        if (frame < end)
            turnToPlan(this, static_cast<std::uint16_t>(st.turnRate));
        else
            applyMotionTurn();
        const std::int32_t last = m == 920 ? 48 : 42;
        // The loss compounds frame by frame: 5 percent for 920, so 4000 becomes 3800 and then
        // 3610, and 2 percent for 1256.
        if (frame >= 9 && frame <= last)
            st.speed = st.speed * (m == 920 ? 95 : 98) / 100;
        else
            ballTouchSpeed();
        return;
    }
    if (frame < end) {
        turnToPlan(this, 4096);
        ballTouchSpeed();
    }
    // One sharp brake at the moment the hands can close on the ball: 4000 drops to 3400, or to
    // 3680 while he is being jostled. It comes before the steady 8 percent loss of motion 439.
    if (frame == 18)
        st.speed = st.speed * (st.jostleTime != 0 ? 92 : 85) / 100;
    else if (m == 439 && frame <= plMotionFirstMarkOf(m))
        st.speed = st.speed * 92 / 100;
    else
        updateMotionSpeed();
}

// The motion step of the catch motions and their holding continuations.
std::int32_t Player::stepKeeperMotion()
{
    keeperCatchMotionStep();
    return 0;
}

// Sub-state 0 runs to frame 9, then 920 and 1256 go to 5 and the others to 1. Sub-state 1 runs to
// frame 13, 2 holds the catch window, and 3 and 4 continue with or without the ball. Paths that do
// not return early end in the shared body contact.
void Player::keeperCatchStep()
{
    Ball* b = ball();
    if (b == nullptr || anime == nullptr)
        return;
    setHeadLook(1);
    setEyeLook(1);
    addStamina(-1000);
    // Read before stepMotion, so this is the motion the frame began with. Branches that need the
    // state after the step read it again.
    const std::int32_t m = motionOf(this);
    std::int32_t frame = frameOf(this);
    std::uint16_t sub = st.subState;
    // An unknown sub-state is handled as the start of the catch.
    if (sub > 5)
        sub = 0;
    switch (sub) {
    case 0:
        b->keeperState = 1;
        stepMotion();
        keeperApproachStep(ballPlayer(sideOf(this), 0), 1);
        if (frameOf(this) >= 9)
            st.subState = (m == 920 || m == 1256) ? 5 : 1;
        break;
    case 1:
        b->keeperState = 1;
        stepMotion();
        if (frameOf(this) >= 13) {
            st.contactState = 0;
            st.subState = 2;
        }
        break;
    case 2: {
        b->keeperState = 1;
        stepMotion();
        frame = frameOf(this);
        const std::int32_t reach = m == 977 ? 128 : (frame < 18 ? 56 : 64);
        const Player* t = taker();
        // A fast ball still far off in time is left alone when its taker is within 512 of it. The
        // speed limit falls with his penalty: 20 lowers 7342 to 7022.
        const bool skip = st.kickClock > static_cast<float>(frames(36)) && t != nullptr &&
                          b->speed > 7342 - 16 * st.speedPenalty && b->touchKind == 0 && t->st.ballDist < 512;
        // targetSlot at zero means the ball has not been dealt with yet. The attempt opens at
        // frame 18, and the first pass at 19 or later still gets one before it moves on.
        if (!skip && st.targetSlot == 0 && frame >= 18 && canCatchNow(reach)) {
            // A ball that must be parried is knocked toward the dive side, unless he already holds
            // the holder's slot; then he takes it.
            if (keeperMustParry() && !isHolderSlot(this)) {
                reboundBall(towardDiveSide(this, guardDir(this), 4096), keeperLiftFromBall(), st.speed, 20);
                deflectOffKeeper();
                st.targetSlot = 1;
            } else {
                takeBallInHands();
            }
            postBallSyncEvent(3);
        }
        if (frame >= 19) {
            // Only a keeper who really has the ball goes over to holding; after a miss or a parry
            // the catch motion plays out.
            if (isPossessor(this)) {
                keeperCatchToHold(endMarkOf(this), frame);
                st.targetSlot = 1;
            }
            st.contactState = 3;
            st.subState = 3;
        }
        break;
    }
    case 3:
    case 4: {
        // Sub-state 3 lasts for one pass, so the motion's end position is worked out once.
        if (sub == 3) {
            motionEndPos();
            st.subState = 4;
        }
        stepMotion();
        frame = frameOf(this);
        const std::int32_t now = motionOf(this);
        // The turn away is open until 18 frames past the end mark, so with a mark of 20 up to
        // frame 38.
        if (frame <= endMarkOf(this) + 18 && keeperTurnAwayWithBall() != 0)
            return;
        if (frame >= plMotionFirstMarkOf(now))
            toGround(this);
        if (knockBallAway() != 0)
            keeperCatchToHold(endMarkOf(this), frame);
        if (now == 440 || now == 786) {
            isKickReady();
            if (specialActHelperA(32, 0, toBone(this, 16)) == 0 && restartEvalC(104, 80))
                return;
        } else if (now == 977 && isPossessor(this)) {
            isKickReady();
            specialActHelperA(56, 4, toBone(this, 16));
        }
        // Requests count only with the ball in hand and before the motion's key frame.
        if (isPossessor(this) && frame < keyOf(this) && (st.stickInput & 0x100u) == 0) {
            if ((st.buttonInput & 0xA000u) != 0)
                st.savedAction = 148;
            // Tested after the kick, so the throw wins when both are pressed.
            if ((st.buttonInput & 0x4000u) != 0) {
                throwCharge(this) = 0;
                st.savedAction = 146;
            }
            if (st.savedAction == 148 && resumeSavedAction() != 0)
                return;
            if (st.savedAction == 146) {
                // Goes ahead on release, or once the charge exceeds a quarter of a second, 15 at
                // 60 frames a second. With no receiver the request stays and is tried again next
                // frame.
                if ((st.stickInput & 0x4000u) == 0 || throwCharge(this) > gameFps() / 4) {
                    if (chooseThrowReceiver() != 0) {
                        setAction(146, 0);
                        return;
                    }
                } else {
                    ++throwCharge(this);
                }
            }
        }
        if (motionDone(this)) {
            if (now == 436) {
                startAction132();
            } else if (inList(now, {439, 785, 787, 977})) {
                plMotionReplayBlend(anime);
                setAction(129, 0);
            } else if (now == 783) {
                // 783 has no ending of its own: it leads into 436, whose end then starts action
                // 132.
                anime->startMotionAt(436, 0.0f, mirrorOf(this) != 0, static_cast<float>(frames(4)), 0);
                st.targetSlot = 1;
            } else {
                stopToStand();
            }
        }
        break;
    }
    case 5:
        stepMotion();
        frame = frameOf(this);
        if (m == 783 || m == 1256) {
            if (frame == 60) {
                st.specialTargetA = pathX(6);
                st.specialTargetB = pathZ(6);
                specialActHelperA(72, 4, st.facing);
            }
        } else if (m == 920) {
            isKickReady();
            if (frame == 76) {
                st.specialTargetA = pathX(6);
                st.specialTargetB = pathZ(6);
            }
            // A restart accepted here returns before the contact part below, which belongs to the
            // catch.
            if (specialActHelperA(76, 4, st.facing) == 0 &&
                (restartEvalC(60, 76) || (frame >= 46 && frame <= 52 && specialActHelperB() != 0)))
                return;
        }
        if (motionDone(this))
            stopToStand();
        break;
    default:
        break;
    }
    // The contact tail.
    specialActHelperD();
    // Read again because a branch above may have started another motion.
    frame = frameOf(this);
    std::uint16_t dir = 0;
    const std::uint16_t g = guardDir(this);
    if (isHolderSlot(this)) {
        dir = b->angleToPlayer(this);
    } else {
        const std::uint16_t rev = static_cast<std::uint16_t>(b->dir + 0x8000);
        // Starts from the guard direction and turns toward the ball's travel by a quarter of the
        // gap between the reversed travel and the guard. With travel 0x8000 and guard 0x1000 the
        // gap is 0x1000, the step 0x400 and the result 0x1400. The random part then spreads it by
        // up to 6143 either way.
        dir = plTurnToward(b->dir, g, static_cast<std::uint16_t>(plAngleDiff(rev, g) / 4));
        const std::int32_t by = static_cast<std::int32_t>(rnd() % 6144u);
        dir = static_cast<std::uint16_t>(rnd() % 2u == 0 ? dir + by : dir - by);
    }
    const Player* t = taker();
    const bool noTeamHolder = t == nullptr || sideOf(t) != sideOf(this);
    std::int32_t set = 25;
    // A ball well off the guard direction takes set 27, except early in the motion when the kick
    // clock is still long and no team mate is the taker.
    if (!(frame <= 20 && st.kickClock >= static_cast<float>(frames(24)) && noTeamHolder) && d8(b->dir, g) > 64)
        set = 27;
    if (noTeamHolder && st.kickClock <= static_cast<float>(frames(16)))
        set = 27;
    std::int32_t lift = keeperLiftFromBall();
    // For such a ball his own speed adds random lift: 5120 at a frame factor of 1 gives a bound of
    // 20.
    if (d8(b->dir, g) >= 80)
        lift += gameRandomBelow(trunc(static_cast<float>(st.speed) * gameFrameFactor() / 256.0f));
    // A slow ball not yet dealt with is kept off his body until frame 18, so that it is not
    // knocked away before the hands can take it. A contact sets targetSlot, which rules out a
    // later catch in this action.
    if ((st.targetSlot != 0 || frame >= 18 || b->speed > 4096) && bodyBallContact(set, dir, st.speed, lift, 0, 0) != 0) {
        st.targetSlot = 1;
        b->contactDelay = 4;
    }
    if (!isPossessor(this) && frame >= 12 && frame <= 19)
        specialActHelperC(0);
    pushNearbyPlayers();
    postSyncEvent(69);
}

}  // namespace game
