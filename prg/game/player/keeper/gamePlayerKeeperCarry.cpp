// The goalkeeper running with the ball in his hands inside his area
// (action 149): forward, sideways or turning back, until he holds it again,
// throws it or kicks it out of his hands.
#include <cmath>
#include <cstdlib>

#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

using namespace gameKeeper;

namespace {

std::int32_t fps() { return game::gameFps(); }
bool isPerson(const game::Player* k) { return k->st.controlKind == 0; }

// The carry's zone: |x| >= 10032 and |z| <= 4776.
bool inCarryZone(float x, float z) { return std::fabs(x) >= 10032.0f && std::fabs(z) <= 4776.0f; }

// The keeper's position S(16) frames of his velocity ahead.
void lookAhead(const game::Player* k, float& x, float& z)
{
    const float n = static_cast<float>(frames(16));
    x = k->st.pos[0] + k->st.vel[0] * n;
    z = k->st.pos[2] + k->st.vel[2] * n;
}

// The direction bits of the octant of an angle (octant (angle + 0x1000) >> 13).
std::uint32_t octantBits(std::uint16_t angle)
{
    static const std::uint32_t bits[8] = {32, 48, 16, 144, 128, 192, 64, 96};
    // Half an octant is added first, so each sector is centred on its direction. The cast back to
    // 16 bits wraps the top half sector round to index 0: 0xF800 + 0x1000 becomes 0x0800 and gives
    // 32, where an uncast sum would give index 8, past the table.
    return bits[static_cast<std::uint16_t>(angle + 0x1000) >> 13];
}

// The throw attempt: true when a throw started.
enum class Attempt { Waits, NoReceiver, Thrown };
Attempt throwAttempt(game::Player* k)
{
    // A held button adds one to the charge per call and waits while the count is within a quarter
    // of a second. At 60 frames a second, calls 1 to 15 wait and the 16th looks for a receiver. A
    // released button skips the wait and looks at once.
    if ((k->st.stickInput & kThrowButton) != 0) {
        ++throwCharge(k);
        if (throwCharge(k) <= fps() / 4)
            return Attempt::Waits;
    }
    const std::int32_t slot = k->chooseThrowReceiver();
    // Slot 0 stands for no receiver. It is stored before the test, so a failed search also clears
    // the previous target.
    k->st.targetSlot = static_cast<std::uint8_t>(slot);
    if (slot != 0) {
        k->setAction(146, 0);
        k->st.savedAction = 255;
        return Attempt::Thrown;
    }
    return Attempt::NoReceiver;
}

// A run, turn or side step goes on: the stick condition for a keeper
// driven here, and the bounds of the look-ahead point for every keeper.
template <typename Stick, typename Bounds>
bool keepsGoing(game::Player* k, Stick stick, Bounds bounds)
{
    if (k->isSyncOwner()) {
        // A spent carryFrames count ends the move just as a released stick does. That is how a
        // computer keeper's run can end while his pad is still forced.
        if (forcedPad() == 0 || carryFrames(k) == 0 || !stick(plInputDirection(k)))
            return false;
    }
    float x, z;
    lookAhead(k, x, z);
    return bounds(x, z);
}

// Clears the request before changing action. Callers return at once, since the sub-state they were
// working on belongs to the carry.
void kickNow(game::Player* k)
{
    k->st.savedAction = 255;
    k->setAction(148, 0);
}

// The shared end of the turn back and the side step (sub-states 33, 49).
void stepEnd(game::Player* k)
{
    aimAngle(k) = k->st.baseFacing;
    k->setTurnRate(4096);
    k->updateMotionSpeed();
    // Once he has stopped, a held stick already sets his direction of travel, so the stance that
    // follows starts from the new direction.
    if (k->st.speed == 0 && forcedPad() != 0)
        k->st.moveDir = plInputDirection(k);
    // The charge keeps counting while the closing motion plays, so a throw asked for earlier does
    // not begin its wait again at the end of it.
    if (k->st.savedAction == 146 && (k->st.stickInput & kThrowButton) != 0)
        ++throwCharge(k);
    if (!motionDone(k))
        return;
    if (k->st.savedAction == 146) {
        const Attempt a = throwAttempt(k);
        // Waiting and thrown both stay out of the stance. Without a receiver he goes on to
        // sub-state 8 with the request still set, and the stance tries once more before dropping
        // it.
        if (a != Attempt::NoReceiver)
            return;
    } else if (k->st.savedAction == 148) {
        if (k->anime != nullptr)
            k->anime->startMotionAt(344, 0.0f, mirrorOf(k) != 0, 4.0f, 2);
        k->st.facing = k->st.baseFacing;
        kickNow(k);
        return;
    }
    // The computer's remaining carry is cut to at most a third of a second, 20 frames at 60 a
    // second. A smaller remainder is kept, so a stop never lengthens the carry.
    if (!isPerson(k))
        carryFrames(k) = std::min<std::uint32_t>(carryFrames(k), static_cast<std::uint32_t>(fps() / 3));
    k->st.subState = 8;
}

// The standing point between moves. An ended carry comes first, then a pending throw or kick, and
// the stick is read last, so a request cannot be lost to a new run.
void stance(game::Player* k)
{
    if (k->anime != nullptr && motionOf(k) != 344) {
        const anmMotion* r = recordOf(344);
        k->anime->startMotionAt(344, r != nullptr ? static_cast<float>(r->startFrame()) : 0.0f, mirrorOf(k) != 0,
                                4.0f, 2);
    }
    k->st.speed = 0;
    // For a person carryFrames is refilled only while he holds the pad with the release open, so
    // letting go soon leads back to action 129. The computer also goes back once its clock reaches
    // two seconds.
    if (carryFrames(k) == 0 || (!isPerson(k) && actionClock(k) >= 2 * fps())) {
        if (!isPerson(k))
            actionClock(k) = 6 * fps();
        k->setAction(129, 0);
        return;
    }
    if (k->st.savedAction == 146) {
        if (throwAttempt(k) == Attempt::NoReceiver)
            k->st.savedAction = 255;
        return;
    }
    if (k->st.savedAction == 148) {
        if (k->anime != nullptr)
            k->anime->startMotionAt(344, 0.0f, mirrorOf(k) != 0, 4.0f, 2);
        kickNow(k);
        setForcedPad(0);
        return;
    }
    if (forcedPad() == 0)
        return;
    const std::uint16_t l = plInputDirection(k);
    // At 60 frames a second the scale is 256, so 6400 becomes 25 units a frame, and the 16 frames
    // tested below reach 400 units ahead.
    const float scale = static_cast<float>(fps()) / 60.0f * 256.0f;
    const float o = static_cast<float>(gameAngleX(l, 6400)) / scale;
    const float t = static_cast<float>(gameAngleZ(l, 6400)) / scale;
    const float x = std::round(k->st.pos[0]), z = std::round(k->st.pos[2]);
    // The turn from the base facing picks the move: up to 32 runs forward (16), 33 to 95 steps
    // sideways (48), 96 and more turns back (32). Each branch tests its own limits before touching
    // any state, so a refused move leaves him in the stance.
    const std::int32_t d = d8(l, k->st.baseFacing);
    if (k->anime == nullptr)
        return;
    if (d <= 32) {
        if (!inCarryZone(x + 16.0f * o, z + 16.0f * t))
            return;
        k->anime->startMotionAt(779, 0.0f, mirrorOf(k) != 0, 4.0f, 2);
        k->st.motionSpeed = 5376;
        k->st.moveDir = l;
        k->st.waitTimer = static_cast<std::uint8_t>(frames(4));
        k->st.subState = 16;
    } else if (d <= 95) {
        // The side step is for a person only; a computer keeper whose pad falls in this band stays
        // standing.
        if (!isPerson(k) || std::fabs(z + 16.0f * t) > 4776.0f)
            return;
        // The unsigned difference tells the side even across the wrap. From base 0x1000, a stick
        // at 0x5000 gives 0x4000 and is mirrored, while one at 0xD000 gives 0xC000 and is not.
        const bool mirror = static_cast<std::uint16_t>(l - k->st.baseFacing) <= 0x8000;
        k->anime->startMotionAt(670, 0.0f, mirror, 4.0f, 2);
        // Keeps the stick direction the step began with; carrySideStep compares later input with
        // this and not with the body's facing.
        k->st.targetFacing = l;
        k->st.moveDir = l;
        k->st.waitTimer = static_cast<std::uint8_t>(frames(4));
        k->st.subState = 48;
    } else {
        if (std::fabs(x + 16.0f * o) > 12953.0f)
            return;
        // The old direction of travel is needed here, so this must come before moveDir takes the
        // new one.
        aimAngle(k) = static_cast<std::uint16_t>(k->st.moveDir + 0x8000);
        k->anime->startMotionAt(306, 0.0f, mirrorOf(k) != 0, 4.0f, 2);
        k->st.moveDir = l;
        k->st.waitTimer = static_cast<std::uint8_t>(frames(4));
        k->st.subState = 32;
    }
}

// Jumps to the closing part of the running motion and hands over to the sub-state that waits for
// its end. The motion number stays the same, so frame must be a point inside that motion.
void playFrom(game::Player* k, float frame, std::uint16_t sub)
{
    if (k->anime != nullptr)
        k->anime->startMotionAt(motionOf(k), frame, mirrorOf(k) != 0, 6.0f, 2);
    k->st.subState = sub;
    k->postSyncEvent(2);
}

// Loops the running motion once it has finished.
void loop(game::Player* k)
{
    if (k->anime != nullptr && motionDone(k))
        k->anime->startMotionAt(motionOf(k), 0.0f, mirrorOf(k) != 0, 0.0f, 0);
}

void run(game::Player* k)
{
    k->setTurnRate(1024);
    loop(k);
    const anmMotion* r = recordOf(motionOf(k));
    // Up to the motion's entry frames the animation sets the pace; after them, or without a motion
    // record, he accelerates toward 5632.
    if (r != nullptr && frameOf(k) < anmArcEntryFrames(static_cast<std::uint32_t>(motionOf(k))))
        k->updateMotionSpeed();
    else
        k->accelerate(5632, k->st.speedPenalty + 32);
    // Travel follows the body as it turns, so the run curves instead of sliding sideways.
    k->st.moveDir = k->st.facing;
    const bool computer = !isPerson(k);
    // The computer has no stick, so the octant nearest its base facing is forced onto the pad,
    // which lets the stick test in keepsGoing pass.
    if (computer) {
        if (std::fabs(k->st.pos[0]) > 10032.0f)
            setForcedPad(octantBits(k->st.baseFacing));
        // Out wide near the front of the area, with the turn toward the aim unfinished, the timer
        // is held at one so that the exit tests below wait for the turn.
        if (std::fabs(k->st.pos[0]) > 9776.0f && std::fabs(k->st.pos[2]) > 4904.0f &&
            d8(aimAngle(k), k->st.baseFacing) >= 17)
            k->st.waitTimer = 1;
    }
    if (k->st.waitTimer > 0)
        return;
    float x, z;
    lookAhead(k, x, z);
    // A computer keeper about to leave the zone does not stop. His clock jumps to eight seconds,
    // and the end of actKeeperCarry weighs it against his holding limit in the same frame.
    if (computer && k->st.savedAction == 255 && !inCarryZone(x, z)) {
        actionClock(k) = 8 * fps();
        return;
    }
    if (k->st.savedAction == 148) {
        kickNow(k);
        k->postSyncEvent(2);
        return;
    }
    if (k->st.savedAction == 146) {
        // Only a started throw leaves here. While the charge builds, or when nobody can receive,
        // the run goes on under its usual tests.
        const Attempt a = throwAttempt(k);
        if (a == Attempt::Thrown) {
            k->postSyncEvent(2);
            return;
        }
    }
    const bool going = keepsGoing(
        k, [&](std::uint16_t in) { return d8(in, k->st.baseFacing) < 36; },
        [](float px, float pz) { return inCarryZone(px, pz); });
    if (!going)
        playFrom(k, 86.0f, 17);
}

void runStop(game::Player* k)
{
    k->updateMotionSpeed();
    if (k->st.speed == 0 && forcedPad() != 0)
        k->st.moveDir = plInputDirection(k);
    if (k->st.savedAction == 146 && (k->st.stickInput & kThrowButton) != 0)
        ++throwCharge(k);
    if (!motionDone(k))
        return;
    plMotionReplayBlend(k->anime);
    // In a cut scene match the stop always ends in a kick, replacing a pending throw.
    if (gameIsCutSceneMatch())
        k->st.savedAction = 148;
    if (k->st.savedAction == 146) {
        if (throwAttempt(k) != Attempt::Thrown)
            return;  // waits, or takes the last branch on a later frame
        return;
    }
    if (k->st.savedAction == 148) {
        k->st.facing = k->st.baseFacing;
        kickNow(k);
        return;
    }
    if (!isPerson(k))
        carryFrames(k) = std::min<std::uint32_t>(carryFrames(k), static_cast<std::uint32_t>(fps() / 3));
    k->st.subState = 8;
}

void turnBack(game::Player* k)
{
    aimAngle(k) = static_cast<std::uint16_t>(aimAngle(k) + 0x8000);
    k->setTurnRate(1024);
    loop(k);
    k->updateMotionSpeed();
    if (!isPerson(k)) {
        const std::uint16_t back = static_cast<std::uint16_t>(k->st.baseFacing + 0x8000);
        // The pad points backwards only until |x| reaches 10032. After that it is cleared, which
        // fails the stick test and ends the turn for a computer keeper driven here.
        setForcedPad(std::fabs(k->st.pos[0]) < 10032.0f ? octantBits(static_cast<std::uint16_t>(back)) : 0);
    }
    if (k->st.waitTimer > 0)
        return;
    // Any pending throw or kick ends the turn, because only the closing sub-state 33 carries it
    // out.
    const bool going = k->st.savedAction == 255 &&
                       keepsGoing(
                           k, [&](std::uint16_t in) { return d8(in, k->st.baseFacing) >= 93; },
                           [](float px, float pz) { return std::fabs(px) <= 12697.0f && std::fabs(pz) <= 4776.0f; });
    if (!going)
        playFrom(k, 54.0f, 33);
}

void carrySideStep(game::Player* k)
{
    // The body keeps its base facing while moveDir carries him sideways.
    aimAngle(k) = k->st.baseFacing;
    k->setTurnRate(1024);
    loop(k);
    k->accelerate(5376, k->st.speedPenalty + 32);
    float x, z;
    lookAhead(k, x, z);
    // This limit lies 128 inside the 4776 used elsewhere and is tested before the timer, so a step
    // toward the side edge can end within its first frames.
    if (std::fabs(z) > 4648.0f) {
        if (k->anime != nullptr)
            k->anime->startMotionAt(motionOf(k), 60.0f, mirrorOf(k) != 0, 6.0f, 2);
        k->st.subState = 49;
        return;
    }
    if (k->st.waitTimer > 0)
        return;
    const bool going = k->st.savedAction == 255 &&
                       keepsGoing(
                           k, [&](std::uint16_t in) { return d8(in, k->st.targetFacing) < 40; },
                           [](float, float pz) { return std::fabs(pz) <= 4776.0f; });
    if (!going)
        playFrom(k, 60.0f, 49);
}

}  // namespace

namespace game {

// Runs once a frame: aim first, then the sub-state, then new requests, then the counters. A
// request is stored after the switch, so a sub-state acts on it no earlier than the next frame.
void Player::actKeeperCarry()
{
    Manager* mg = mgr();
    if (mg != nullptr && mg->cursors != nullptr)
        mg->cursors->request(this, 4);
    addStamina(-200);
    const bool open = releaseOpen(this);
    if (!isPerson(this)) {
        if (open) {
            aimAngle(this) = st.baseFacing;
        } else {
            // With the release closed he aims an eighth of a turn (8192 of 65536) to the side
            // where ownGoalAngle lies. From base 0x1000 and an own goal angle of 0x5000 the aim
            // becomes 0x3000.
            const std::uint16_t own = static_cast<std::uint16_t>(st.ownGoalAngle);
            aimAngle(this) = static_cast<std::uint16_t>(own - st.baseFacing) <= 0x8000
                                 ? static_cast<std::uint16_t>(st.baseFacing + 8192)
                                 : static_cast<std::uint16_t>(st.baseFacing - 8192);
        }
    } else if (open && forcedPad() != 0) {
        aimAngle(this) = plInputDirection(this);
        // Refilled on each such frame, so a short gap in the input does not end a person's carry.
        carryFrames(this) = static_cast<std::uint32_t>(frames(10));
    }
    switch (st.subState) {
    case 0: {
        st.contactState = 0;
        Ball* b = ball();
        if (b != nullptr)
            b->handDelay = static_cast<std::uint8_t>(frames(16));
        holdFrames(this) = 0;
        // The computer gets three seconds plus a random part of three more, at 60 frames a second
        // 180 plus a draw below 180. A person starts at zero and is filled by his stick.
        carryFrames(this) =
            isPerson(this) ? 0u : static_cast<std::uint32_t>(3 * fps() + gameRandomBelow(3 * fps()));
        // A nearly standing keeper takes his aim as direction; a faster one keeps his course.
        if (st.speed < 1024)
            st.moveDir = aimAngle(this);
        st.subState = 8;
        break;
    }
    case 8:
        stance(this);
        break;
    case 16:
        run(this);
        break;
    case 17:
        runStop(this);
        break;
    case 32:
        turnBack(this);
        break;
    case 33:
    case 49:
        stepEnd(this);
        break;
    case 48:
        carrySideStep(this);
        break;
    default:
        break;
    }
    if (isPerson(this)) {
        // The modifier holds back kick and throw for the first four seconds only. Past them the
        // kick is requested even with no button pressed.
        const bool held = (st.stickInput & kModifier) != 0 && actionClock(this) <= 4 * fps();
        if (st.savedAction == 255 && !held) {
            if ((st.buttonInput & kKickButtons) != 0 || actionClock(this) > 4 * fps()) {
                st.savedAction = 148;
            } else if ((st.buttonInput & kThrowButton) != 0) {
                st.savedAction = 146;
                // Starts the count throwAttempt waits on; an old value would cut the wait short.
                throwCharge(this) = 0;
            }
        }
    } else if (actionClock(this) > holdingLimit(this)) {
        // The draw is 0 to 99, so a percentage of 0 never throws and 100 passes every time. A
        // failed draw, a flagged player or no receiver leaves slot 0 and leads to the kick.
        const bool roll = static_cast<std::int32_t>(rnd() % 100) < gameTeamKeeperThrowPercent(sideOf(this));
        std::int32_t slot = 0;
        if (roll && noFlaggedPlayers())
            slot = chooseThrowReceiver();
        if (slot != 0) {
            st.targetSlot = static_cast<std::uint8_t>(slot);
            st.savedAction = 146;
            return;
        }
        st.savedAction = 148;
    }
    // The count is unsigned, so a decrement at zero would wrap to a huge carry.
    if (carryFrames(this) > 0)
        --carryFrames(this);
    actionClock(this) += 1;
    // The ball's contact count starts again while it is carried.
    if (MatchState* s = gameMatch(); s != nullptr)
        s->repeatTouchCount = 0;
    specialActHelperD();
    makeTeamMatesGiveWay(0);
    postSyncEvent(69);
}

}  // namespace game
