// The walking gait: walking to a place, walking while facing elsewhere and
// walking or jogging with a given motion, with the turns on the walk, the
// slowing from a run and the hand-over to the running controller. The
// state lives in the player's gait word.
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

using namespace plloco;

namespace {

// Values of st.gaitState. The walking methods follow a state that has a motion of its own only
// while that motion is playing; if something else has replaced it, they drop to their general
// rule, which picks a fresh state from speed and angle.
enum : std::uint16_t {
    kGaitNone = 0,
    kGaitBackTurn = 22,
    kGaitTurnAbout = 23,
    kGaitStopFacing = 24,
    kGaitLookA = 25,
    kGaitLookB = 26,
    kGaitWalk = 128,
    kGaitStopping = 129,
    kGaitTurning = 130,
    kGaitTurnFirst = 131,
    kGaitTurnSecond = 132,
    kGaitSlowing = 133,
    kGaitStandTurn = 134,
    kGaitOwnMotion = 135,
    kGaitLookAround = 136,
    kGaitRunTurn = 137,
    kGaitRunTurnWide = 138,
    kGaitWalkInPlay = 144,
    kGaitShortStop = 147,
};

// The motion a gait state plays (-1: the state has none of its own).
std::int32_t gaitMotion(std::uint16_t state)
{
    // Walking and turning on the walk share 1058, so going between them needs no new motion. The
    // -1 states cannot be checked against a motion by number, and each caller decides how to treat
    // them.
    switch (state) {
    case kGaitTurnAbout: return 897;
    case kGaitWalk: case kGaitTurning: return 1058;
    case kGaitTurnFirst: return 1063;
    case kGaitTurnSecond: return 1064;
    case kGaitSlowing: return 861;
    case kGaitStandTurn: return 898;
    case kGaitWalkInPlay: return 1065;
    case kGaitShortStop: return 274;
    case kGaitLookAround: return 1059;
    case kGaitRunTurn: return 852;
    case kGaitRunTurnWide: return 853;
    default: return -1;
    }
}

std::int32_t firstMark(const gameAnime* c) { return plMotionFirstMarkOf(plMotionId(c)); }

// The turn rate's step against the mirror direction (added when mirrored).
void stepByRate(Player& p)
{
    p.st.facing = add(p.st.facing, p.anime->f.mirror != 0 ? p.st.turnRate : -p.st.turnRate);
}

// The rate is widened to int before it is negated, so even -32768 comes out right, as 32768.
std::uint16_t rate(const Player& p) { return static_cast<std::uint16_t>(p.st.turnRate < 0 ? -p.st.turnRate : p.st.turnRate); }

// The wait before a walker looks round: one to four seconds.
std::uint8_t walkWait(bool half)
{
    const std::int32_t b = gameFps();
    // At 60 frames a second the full wait is 60 plus a draw below 180; half starts from 30
    // instead. The cap at 255 keeps the result within the byte timer at higher frame rates.
    const std::int32_t w = (half ? b / 2 : b) + gameRandomBelow(3 * b);
    return static_cast<std::uint8_t>(w > 255 ? 255 : w);
}

bool playOn() { return gameIsPlayOn(); }

}  // namespace

// One step of a turn on the walk. It turns toward the target stored by the previous call and only
// then stores a, so the target trails the request by one call.
void Player::walkTurnStep(std::uint16_t a)
{
    if (anime == nullptr)
        return;
    const std::uint16_t oldTarget = st.targetFacing;
    st.facing = plTurnTowardScaled(165, st.facing, st.targetFacing);
    st.moveDir = st.facing;
    updateMotionSpeed();
    // The turn ends when the stored target is reached, or when the new direction lies on the other
    // side of the facing from the old one. Without the second test he would go on turning after a
    // request that has swung across him.
    if (st.facing == st.targetFacing || sideUp(a, st.facing) != sideUp(oldTarget, st.facing))
        st.gaitState = kGaitWalk;
    st.targetFacing = a;
}

// Close to the target: slow steps toward it. Facing well away from it, he
// sets off at a jog through the run steps, which turn him on the way;
// otherwise the walk turns toward it. The turn on the walk only steers a
// walk under way: a player standing still starts the walk first, or he
// would turn on the spot and never come nearer.
void Player::moveStepG(std::uint16_t a)
{
    if (st.speed < 1024 && plAngleDiff8(a, st.facing) > 64) {
        moveStepF(a, a, 3072, 1024);
        return;
    }
    if (anime != nullptr && st.speed == 0) {
        const std::uint16_t gait = playOn() ? kGaitWalkInPlay : kGaitWalk;
        // Started only when another motion is playing. A restart on each call would hold the walk
        // at its first frame while the speed is still zero.
        if (plMotionId(anime) != gaitMotion(gait)) {
            startBlend(anime, gaitMotion(gait), 0.0f, gait == kGaitWalk ? 2 : 4);
            st.gaitState = gait;
            st.motionSpeed = 3072;
            st.moveDir = st.facing;
        } else {
            anime->loopMotion();
        }
    }
    // The animation may still be null here; the turn step returns on that by itself.
    walkTurnStep(a);
}

// Each call either carries the current gait state one step on and returns, or reaches the general
// rule at the end, which chooses the next state. Angles in d are in 1/65536 of a turn, so 8192 is
// 45 degrees.
void Player::walkToward(std::uint16_t a)
{
    if (anime == nullptr)
        return;
    // A non-zero answer from the pre-check ends this call before any gait state is touched.
    if (st.countD != 0 && turnPreCheck(a, 256) != 0)
        return;
    st.heldFacing = st.moveDir;
    const std::int32_t d = plAngleDiff(a, st.facing);
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    const bool finished = anime->isFinished();
    const std::uint16_t state = st.gaitState;
    const std::int32_t own = gaitMotion(state);
    // A state with no motion of its own passes this test and is handled by its case below.
    bool general = own >= 0 && own != motion;
    if (!general) {
        switch (state) {
        case kGaitTurnAbout:
            if (!finished) {
                // The facing swings at the fixed rate while moveDir stays as it was; the two are
                // joined again only when the motion ends.
                stepByRate(*this);
                updateMotionSpeed();
            } else {
                plMotionPlayAt(anime, 1058, 0);
                st.moveDir = st.facing;
                st.gaitState = kGaitWalk;
            }
            return;
        case kGaitStopFacing:
            // Zero means the stop is still under way. Once it is over, the general rule picks the
            // next gait in the same call.
            if (standStill(0) == 0)
                return;
            general = true;
            break;
        case kGaitWalk:
            anime->loopMotion();
            // More than 18432, about 101 degrees, is not turned on the walk: he stops first and
            // starts again from standing.
            if (d > 18432) {
                runToward(a);
                st.gaitState = kGaitStopping;
                postSyncEvent(2);
                return;
            }
            // A turn on the walk waits for the motion's first mark, some speed and an error of at
            // least 2048, about 11 degrees. Smaller errors are eased out by the gentle turn below.
            if (frame >= firstMark(anime) && st.speed >= 832 && d >= 2048) {
                st.targetFacing = a;
                st.gaitState = kGaitTurning;
                accelerate(1331, st.speedPenalty + 32);
                return;
            }
            // The heading is held through the first 12 frames of the motion.
            if (frame >= 12) {
                st.facing = plTurnTowardScaled(192, st.facing, a);
                st.moveDir = st.facing;
            }
            updateMotionSpeed();
            return;
        case kGaitStopping:
            if (standStill(0) != 0) {
                // With the state cleared and speed at zero, the next call lands in the default
                // case, and the general rule takes its standing branch.
                st.speed = 0;
                st.gaitState = kGaitNone;
            }
            return;
        case kGaitTurning:
            anime->loopMotion();
            walkTurnStep(a);
            return;
        case kGaitTurnFirst:
            anime->loopMotion();
            // He keeps his back to the goal, so the facing is drawn to the direction opposite a.
            st.facing = plTurnTowardScaled(1024, st.facing, add(a, 32768));
            updateMotionSpeed();
            // The second half starts only at the loop point of the first. The mirror flag and the
            // rate must both be set before stepByRate, which reads them for the first step.
            if (anime->isAtRatio(0.0f)) {
                startBlend(anime, 1064, 0.0f, 6);
                anime->f.mirror = sideUp(a, st.ballAngle) ? 1 : 0;
                st.targetFacing = a;
                st.turnRate = static_cast<std::int16_t>(turnPerFrameLeft(a));
                stepByRate(*this);
                st.gaitState = kGaitTurnSecond;
            }
            return;
        case kGaitTurnSecond:
        case kGaitStandTurn:
            // Here the side comes from the target, so only the size of the rate is used as the
            // largest step.
            st.facing = plTurnToward(st.targetFacing, st.facing, rate(*this));
            updateMotionSpeed();
            if (finished) {
                plMotionReplay(anime);
                st.gaitState = kGaitWalk;
            }
            return;
        case kGaitSlowing: {
            // Loses three hundredths per call and holds at 1792: 3072 goes to 2979. The floor
            // leaves him walking when the motion ends.
            const std::int32_t slower = st.speed * 97 / 100;
            st.speed = slower > 1792 ? slower : 1792;
            if (finished) {
                plMotionReplay(anime);
                anime->setBlend(4, 2);
                st.gaitState = kGaitWalk;
            }
            return;
        }
        case kGaitWalkInPlay:
            anime->loopMotion();
            if (d > 18432) {
                // With the ball in play the stop is made toward the ball, not toward the place he
                // walks to.
                runToward(st.ballAngle);
                st.gaitState = kGaitStopping;
                postSyncEvent(2);
                return;
            }
            if (frame >= 12) {
                st.facing = plTurnTowardScaled(160, st.facing, a);
                st.moveDir = st.facing;
            }
            updateMotionSpeed();
            return;
        case kGaitShortStop:
            brake(*this);
            // Only during frames 0 to 2 can the general rule replace the short stop; from frame 3
            // on the braking keeps the call.
            if (frame >= 3)
                return;
            general = true;
            break;
        default:
            general = true;
            break;
        }
    }
    (void)general;

    // The general rule.
    const std::int32_t pen = st.speedPenalty;
    // Too fast to walk, or already in motion 18, so the running controller takes over. A penalty
    // of 32 lowers the limit from 6400 to 6016 and the speed handed on from 5376 to 4992.
    if (st.speed > 6400 - 12 * pen || plMotionId(anime) == 18) {
        moveStartChecked(st.moveDir, st.ballAngle, 5376 - 12 * pen, 2048);
        return;
    }
    const std::int32_t now = plMotionId(anime);
    // From near standing the angle alone chooses: up to 45 degrees he walks off, up to 135 he
    // turns on the spot, and beyond that he turns about.
    if (st.speed < 1024) {
        if (d <= 8192) {
            // A walker already in 1058 keeps it even with play on, which avoids a change of motion
            // in the middle of the walk.
            if (playOn() && now != 1058) {
                if (now != 1065)
                    startBlend(anime, 1065, 0.0f, 4);
                st.gaitState = kGaitWalkInPlay;
            } else {
                if (now != 1058)
                    startBlend(anime, 1058, 0.0f, 2);
                st.gaitState = kGaitWalk;
            }
            st.motionSpeed = 3072;
            st.moveDir = st.facing;
            st.waitTimer = walkWait(false);
        } else if (d <= 24576) {
            // About one wide turn in three starts with the two-part backward turn, so that players
            // do not all turn alike.
            startTurn898(a);
        } else if (sysRandomNext() % 3 == 0) {
            startBlend(anime, 1063, 0.0f, 6);
            st.motionSpeed = 1664;
            st.gaitState = kGaitTurnFirst;
        } else {
            startTurn897(a);
        }
        return;
    }
    // While moving, an error above 45 degrees or a body turned away from its path calls for a
    // stop. Otherwise he slows from above 3072, or changes straight to the walk in step.
    if (d > 8192 || plAngleDiff8(st.moveDir, st.facing) >= 16) {
        runToward(st.ballAngle);
        st.gaitState = kGaitStopping;
    } else if (st.speed > 3072) {
        startDefault(anime, 861, 0.0f);
        st.gaitState = kGaitSlowing;
    } else {
        anime->switchMotionKeepPhase(playOn() ? 1065 : 1058);
        st.gaitState = playOn() ? kGaitWalkInPlay : kGaitWalk;
    }
    postSyncEvent(2);
}

// Walks along a while b is the wanted face direction; c, the angle between them in 1/256 of a
// turn, decides between a forward and a backward walk. The states run much as in walkToward, but c
// can break out of them into the general rule.
void Player::walkFacing(std::uint16_t a, std::uint16_t b)
{
    if (anime == nullptr)
        return;
    if (st.countD != 0 && turnPreCheck(a, 256) != 0)
        return;
    st.heldFacing = st.moveDir;
    const std::int32_t c = plAngleDiff8(b, a);
    const std::int32_t d = plAngleDiff(a, st.facing);
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    const bool finished = anime->isFinished();
    const std::uint16_t state = st.gaitState;
    const std::int32_t own = gaitMotion(state);
    if (own < 0 || own == motion) {
        switch (state) {
        // This state has no motion of its own, because the turn is made on whichever walk was
        // playing. When that ends, the backward walk is entered at frame 18 instead of from its
        // start.
        case kGaitBackTurn:
            if (!finished) {
                stepMotion();
            } else {
                startDefault(anime, 1063, 18.0f);
                st.motionSpeed = 1664;
                st.gaitState = kGaitTurnFirst;
            }
            return;
        case kGaitTurnAbout:
            if (!finished) {
                stepByRate(*this);
                updateMotionSpeed();
            } else {
                plMotionReplay(anime);
                st.moveDir = st.facing;
                st.gaitState = kGaitWalk;
            }
            return;
        case kGaitStopFacing:
            if (standStill(0) == 0)
                return;
            break;
        case kGaitWalk:
            anime->loopMotion();
            // Unlike walkToward, a wide error forces a stop only above 1024, so a very slow walker
            // goes on and turns gently.
            if (st.speed > 1024 && d > 18432) {
                runToward(a);
                st.gaitState = kGaitStopping;
                postSyncEvent(2);
                return;
            }
            if (frame >= firstMark(anime) && st.speed >= 832 && d >= 2048) {
                st.targetFacing = a;
                st.gaitState = kGaitTurning;
                accelerate(1664, st.speedPenalty + 32);
                return;
            }
            if (frame >= 12) {
                st.facing = plTurnTowardScaled(32, st.facing, a);
                st.moveDir = st.facing;
            }
            updateMotionSpeed();
            // If the face direction has swung far behind the walk, the call goes on to the general
            // rule, which starts the backward turn at once.
            if (c < 96)
                return;
            break;
        case kGaitStopping:
            if (standStill(0) != 0) {
                st.speed = 0;
                st.gaitState = kGaitNone;
            }
            return;
        case kGaitTurning:
            anime->loopMotion();
            walkTurnStep(a);
            return;
        case kGaitTurnFirst:
            // A backward walk starts at 96 but is kept down to 89. The gap stops him flipping
            // between the two walks when the angle hovers near the limit: at 92 he stays as he is.
            if (c > 88) {
                // The motion repeats from its first mark, so the lead-in is played only once.
                if (finished)
                    startDefault(anime, 1063, static_cast<float>(firstMark(anime)));
                st.facing = plTurnTowardScaled(1024, st.facing, a);
                updateMotionSpeed();
                return;
            }
            break;
        case kGaitTurnSecond: case kGaitStandTurn:
            st.facing = plTurnToward(st.targetFacing, st.facing, rate(*this));
            updateMotionSpeed();
            if (finished) {
                if (state == kGaitTurnSecond)
                    plMotionPlayAt(anime, 1058, 0);
                else
                    plMotionReplay(anime);
                st.gaitState = kGaitWalk;
            }
            return;
        case kGaitSlowing: {
            const std::int32_t slower = st.speed * 97 / 100;
            st.speed = slower > 1792 ? slower : 1792;
            if (finished) {
                plMotionPlayAt(anime, 1058, 0);
                st.gaitState = kGaitWalk;
            }
            return;
        }
        case kGaitShortStop:
            brake(*this);
            if (frame >= 3)
                return;
            break;
        default:
            break;
        }
    }

    // The general rule.
    const std::int32_t pen = st.speedPenalty;
    const std::int32_t now = plMotionId(anime);
    if (st.speed > 6400 - 12 * pen || now == 18) {
        moveStartChecked(st.moveDir, b, 5376 - 12 * pen, 2048);
        return;
    }
    if (c >= 96) {
        // Walking away from where he faces: a backward turn first.
        if (now == 1058 || now == 1065) {
            // The target is the way opposite to his movement, so he ends with his back to it. The
            // mirror comes from b relative to that target, and it and the rate must be set before
            // stepByRate.
            st.targetFacing = add(st.moveDir, 32768);
            anime->f.mirror = static_cast<std::uint16_t>(b - st.targetFacing) > 32768 ? 1 : 0;
            st.turnRate = static_cast<std::int16_t>(turnPerFrameLeft(st.targetFacing));
            st.motionSpeed = 1664;
            st.gaitState = kGaitBackTurn;
            stepByRate(*this);
            postSyncEvent(4);
        } else if (st.speed >= 1024) {
            runToward(b);
            st.gaitState = kGaitStopFacing;
            postSyncEvent(2);
        } else {
            startBlend(anime, 1063, 0.0f, 6);
            // Nearly standing, he has no movement worth keeping, so the new direction is taken
            // over directly.
            st.moveDir = a;
            st.motionSpeed = 1664;
            st.gaitState = kGaitTurnFirst;
            postSyncEvent(4);
        }
        return;
    }
    if (st.speed < 1024) {
        if (d >= 24576) {
            startTurn897(a);
        } else if (d >= 8192) {
            startTurn898(a);
        } else {
            // Facing the walk with the face direction 57/256 of a turn or
            // more off it (a look across the walk) would leave him standing
            // for ever: he sets off all the same.
            startBlend(anime, 1058, 0.0f, 8);
            // The path starts along the body, and later calls bring both round to a.
            st.moveDir = st.facing;
            st.waitTimer = walkWait(false);
            st.gaitState = kGaitWalk;
        }
        return;
    }
    if (st.speed > 3072 && plAngleDiff8(st.moveDir, st.facing) <= 16) {
        // The phase is read from the old walk before the slowing motion replaces it. Its half of
        // the cycle then decides the mirror, so that the new motion carries on from the matching
        // step.
        const bool early = anime->getNormTime() < 0.5f;
        startDefault(anime, 861, 0.0f);
        anime->f.mirror = early ? 1 : 0;
        st.gaitState = kGaitSlowing;
        return;
    }
    // Reached when the backward walk is no longer wanted, since c is below 96 here: the second
    // part of the turn brings the facing round to a.
    if (now == 1063) {
        startDefault(anime, 1064, 0.0f);
        anime->f.mirror = sideUp(a, b) ? 1 : 0;
        st.targetFacing = a;
        st.turnRate = static_cast<std::int16_t>(turnPerFrameLeft(a));
        st.gaitState = kGaitTurnSecond;
        stepByRate(*this);
        postSyncEvent(2);
        return;
    }
    // Still moving with the body too far off the walk or off the path: he stops first, and the
    // state returns to this rule once he stands.
    if (d > 8192 || plAngleDiff8(st.moveDir, st.facing) > 32) {
        runToward(b);
        st.gaitState = kGaitStopFacing;
        postSyncEvent(2);
        return;
    }
    anime->switchMotionKeepPhase(1058);
    st.gaitState = kGaitWalk;
    postSyncEvent(2);
}

namespace {

// Whether the facing has reached or passed the turn target on the side the
// mirror flag turns to.
bool turnReached(const Player& p)
{
    return p.anime->f.mirror == 0 ? sideUp(p.st.facing, p.st.targetFacing) : sideUp(p.st.targetFacing, p.st.facing);
}

// Target speed for each motion a caller may ask for. Motions not listed get 5120, and
// walkWithMotion uses that value to choose the quicker acceleration.
std::int32_t ownMotionSpeed(std::int32_t motion)
{
    if (motion == 851 || (motion >= 1334 && motion <= 1336))
        return 4352;
    if (motion == 1332 || motion == 1459)
        return 6400;
    if (motion == 1458)
        return 7424;
    if (motion == 1333 || motion == 1496)
        return 3328;
    return 5120;
}

}  // namespace

// Brings the player from whatever he is doing into the motion given, with 1058, 1059 and the turns
// as steps between. Once there, kGaitOwnMotion steers him, and wider errors go through the two
// running turns.
void Player::walkWithMotion(std::uint16_t a, std::uint16_t given)
{
    if (anime == nullptr)
        return;
    if (plMotionId(anime) == 859) {
        updateMotionSpeed();
        if (anime->isFinished())
            plMotionReplay(anime);
    }
    if (turnPreCheck(a, 256) != 0)
        return;
    const bool on = playOn();
    // With play on he looks to the ball, otherwise along his way; this angle picks mirror sides
    // and is passed to the run and to walkFacing.
    const std::uint16_t face = on ? st.ballAngle : a;
    const std::int32_t d = plAngleDiff(a, st.facing);
    const std::int32_t pen = st.speedPenalty;
    // A penalty of 32 gives 1.4 times 64, cut to 89, against 64 for the plain acceleration.
    const auto quick = static_cast<std::int32_t>(1.4f * static_cast<float>(pen + 32));
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    const bool finished = anime->isFinished();
    const std::uint16_t state = st.gaitState;
    // Enters the turn in step with the motion now playing. countH holds the state for a few
    // frames, since the changes out of it wait for zero.
    auto turnOnRun = [&] {
        anime->setMirrorKeepPhase(852, 0, sideUp(st.facing, a));
        st.targetFacing = a;
        st.gaitState = kGaitRunTurn;
        st.countH = frames(6);
    };
    bool plays;
    switch (state) {
    case kGaitLookA: plays = motion == 1344 || motion == 1498; break;
    case kGaitLookB: plays = motion == 1497; break;
    case kGaitOwnMotion:
        // 1333 and 1496 count as the same motion, because the look at another player further down
        // swaps one for the other.
        plays = motion == given || ((given == 1333 || given == 1496) && (motion == 1333 || motion == 1496));
        break;
    case kGaitStopping: plays = true; break;
    // A state with no motion of its own counts as not playing, so it goes to the general rule.
    default: plays = gaitMotion(state) >= 0 && gaitMotion(state) == motion; break;
    }
    if (plays) {
        switch (state) {
        case kGaitTurnAbout:
            if (finished) {
                plMotionReplay(anime);
                anime->setBlend(4, 2);
                st.moveDir = st.facing;
                st.gaitState = kGaitWalk;
            } else {
                stepByRate(*this);
                updateMotionSpeed();
            }
            return;
        case kGaitLookA: case kGaitLookB: case kGaitLookAround:
            updateMotionSpeed();
            if (finished) {
                plMotionReplay(anime);
                st.gaitState = kGaitOwnMotion;
            }
            return;
        case kGaitWalk: {
            anime->loopMotion();
            const MatchState* ms = gameMatch();
            // The player taking one of these restarts has his wait cleared, so he looks round at
            // the next point of the cycle that allows it.
            if (ms != nullptr && ms->restartKind >= 1 && ms->restartKind <= 3 &&
                ms->status.byte(MatchStatus::kRestartTakers) == st.playerId)
                st.waitTimer = 0;
            const bool atStart = anime->isAtRatio(0.0f);
            if (st.waitTimer == 0 && (atStart || anime->isAtRatio(5000.0f))) {
                // The look-round can start at the loop point or half way through. At the loop
                // point it takes the opposite mirror and half way the present one, so it begins on
                // the matching side either way.
                const bool mirror = atStart ? anime->f.mirror == 0 : anime->f.mirror != 0;
                anime->startMotionAt(1059, 0.0f, mirror, 3.0f, 2);
                anime->setBlend(4, 2);
                st.gaitState = kGaitLookAround;
            } else if (frame >= 12) {
                st.facing = plTurnTowardScaled(32, st.facing, a);
                st.moveDir = st.facing;
            }
            updateMotionSpeed();
            return;
        }
        case kGaitStopping:
            if (standStill(0) != 0) {
                st.speed = 0;
                st.gaitState = kGaitNone;
            }
            return;
        case kGaitTurnFirst:
            st.facing = plTurnTowardScaled(512, st.facing, add(a, 32768));
            // Moving opposite to the facing while the facing is drawn away from a makes him back
            // toward a.
            st.moveDir = add(st.facing, 32768);
            updateMotionSpeed();
            if (frame >= 24) {
                startDefault(anime, 1064, 0.0f);
                anime->f.mirror = sideUp(a, face) ? 1 : 0;
                st.targetFacing = a;
                st.turnRate = static_cast<std::int16_t>(turnPerFrameLeft(a));
                st.gaitState = kGaitTurnSecond;
                stepByRate(*this);
            }
            return;
        case kGaitTurnSecond:
            // The second part of the turn is left to walkFacing, whose case for this state
            // finishes the turn and returns to the plain walk.
            walkFacing(a, face);
            return;
        case kGaitStandTurn:
            st.facing = plTurnToward(st.targetFacing, st.facing, rate(*this));
            updateMotionSpeed();
            if (finished) {
                plMotionReplay(anime);
                st.gaitState = kGaitWalk;
            }
            return;
        case kGaitOwnMotion: {
            anime->loopMotion();
            st.facing = plTurnTowardScaled(128, st.facing, a);
            st.moveDir = st.facing;
            const std::int32_t target = ownMotionSpeed(given);
            accelerate(target, target == 5120 && given != 1333 ? quick : pen + 32);
            if ((given == 1333 || given == 1496) && headLookMode() == 4 && headLookTarget != nullptr) {
                const Player* o = headLookTarget;
                const std::uint16_t his = angleToPoint(o->st.pos[0], o->st.pos[2]);
                // 1048576 is 1024 squared, which tests for a distance below 1024 without a square
                // root.
                const bool close = distSqToPointF(o->st.pos[0], o->st.pos[2]) < 1048576.0f;
                if (close && plAngleDiff(his, st.facing) > 8192) {
                    const bool mirror = sideUp(st.facing, his);
                    if (plMotionId(anime) != 1496 || (anime->f.mirror != 0) != mirror) {
                        float t = anime->getNormTime();
                        // Changing the mirror swaps the sides, so the phase moves by half a cycle
                        // to stay in step. From 0.7 this gives 12000 of 10000, which is why the
                        // wrapping call is used.
                        if ((anime->f.mirror != 0) != mirror)
                            t += 0.5f;
                        plMotionPlayAtWrapped(anime, 1496, static_cast<std::int32_t>(t * 10000.0f));
                        anime->f.mirror = mirror ? 1 : 0;
                        anime->setBlend(6, 2);
                    }
                } else if (plMotionId(anime) != 1333) {
                    anime->startMotionAt(1333, anime->currentFrame(), anime->f.mirror != 0, 4.0f, 2);
                }
            }
            if (d >= 3072 && st.speed > 3328)
                turnOnRun();
            return;
        }
        case kGaitRunTurn: case kGaitRunTurnWide: {
            const bool wide = state == kGaitRunTurnWide;
            const auto step = static_cast<std::int32_t>(static_cast<float>(wide ? 576 : 320) * gameFrameFactor());
            // An unmirrored motion adds here, the opposite of stepByRate. The step is scaled by
            // the frame factor.
            st.facing = add(st.facing, anime->f.mirror == 0 ? step : -step);
            st.moveDir = st.facing;
            accelerate((wide ? 4352 : 4864) - 12 * pen, quick);
            // The test uses the target of the previous call, and the target is renewed only while
            // it has not been reached. With 4096 or more still to go and the hold run out, the
            // turn widens to 853.
            if (!turnReached(*this)) {
                st.targetFacing = a;
                if (!wide && plAngleDiff(a, st.facing) >= 4096 && st.countH == 0) {
                    anime->startMotionAt(853, anime->currentFrame(), anime->f.mirror != 0, 6.0f, 2);
                    st.gaitState = kGaitRunTurnWide;
                    st.countH = frames(4);
                }
            } else if (st.countH == 0) {
                // A wide turn is not left directly: it goes back through 852 for another hold, and
                // only from there into the given motion.
                if (wide) {
                    anime->startMotionAt(852, anime->currentFrame(), anime->f.mirror != 0, 3.0f, 2);
                    st.gaitState = kGaitRunTurn;
                    st.countH = frames(6);
                } else {
                    anime->switchMotionKeepPhase(given);
                    anime->setBlend(4, 2);
                    st.gaitState = kGaitOwnMotion;
                }
            }
            return;
        }
        case kGaitShortStop:
            brake(*this);
            if (frame >= 3)
                return;
            break;
        default:
            break;
        }
    }

    // The general rule.
    if (st.speed > 6400 - 12 * pen || plMotionId(anime) == 18) {
        moveStartChecked(st.moveDir, face, 5376 - 12 * pen, 2048);
        return;
    }
    // Between 45 and about 124 degrees the speed decides: a turn on the spot when slow, the
    // look-round motion in between, and the running turn from 3840.
    if (d > 8192 && d <= 22528) {
        if (st.speed <= 1024) {
            startTurn898(a);
        } else if (st.speed < 3840) {
            startDefault(anime, 1059, 0.0f);
            st.gaitState = kGaitLookAround;
        } else {
            turnOnRun();
        }
        return;
    }
    if (d > 22528) {
        if (st.speed > 1024) {
            turnOnRun();
        } else if (sysRandomNext() % 3 == 0) {
            startBlend(anime, 1063, 0.0f, 6);
            st.motionSpeed = 1664;
            st.gaitState = kGaitTurnFirst;
        } else {
            startTurn897(a);
        }
        return;
    }
    if (st.speed <= 1024) {
        if (plMotionId(anime) != 1058)
            startBlend(anime, 1058, 0.0f, 4);
        st.moveDir = st.facing;
        // The shorter wait lets the look-round, and with it the way into the given motion, come
        // sooner.
        st.waitTimer = walkWait(true);
        st.gaitState = kGaitWalk;
        return;
    }
    if (st.speed >= 2688) {
        anime->switchMotionKeepPhase(given);
        anime->setBlend(4, 2);
        st.gaitState = kGaitOwnMotion;
        return;
    }
    // Between walking and the given motion he passes through 1059, entered near the present phase.
    // The second half of a cycle is treated as the first half mirrored: at 0.7, t goes from 7000
    // to 2000, the mirror flips, and the start is 2500 / 1000 * 2 + 2 = 6.
    bool mirror = sideUp(st.facing, face);
    auto t = static_cast<std::int32_t>(anime->getNormTime() * 10000.0f);
    if (t >= 5000) {
        t -= 5000;
        mirror = !mirror;
    }
    anime->startMotionAt(1059, static_cast<float>((t + 500) / 1000 * 2 + 2), mirror, 3.0f, 2);
    anime->setBlend(4, 2);
    st.gaitState = kGaitLookAround;
}

}  // namespace game
