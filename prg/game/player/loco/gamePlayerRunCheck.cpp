// The run pre-check: before a run is steered for the frame, the turn,
// stop and step motions that must play out are carried one frame on; when
// the run may be steered, a large enough change of direction starts a turn
// of the run.
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/loco/gamePlayerRunFacing.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plrun;

namespace {

void startAt(Player& p, std::int32_t motion, float frame, float blend)
{
    // The new motion keeps the side the player already has, as mirrorOf is read before the start.
    p.anime->startMotionAt(motion, frame, mirrorOf(p), blend, 2);
}

void blend(Player& p, std::int32_t frames) { p.anime->setBlend(frames, 2); }

void brakeWhole(Player& p)
{
    // The loss is scaled by the frame factor and the speed stops at 0: at factor 1, a speed of 700
    // ends at 0 rather than at -324.
    p.st.speed -= static_cast<std::int32_t>(1024.0f * gameFrameFactor());
    if (p.st.speed < 0)
        p.st.speed = 0;
}

// The direction of the ball's predicted point k (framesTable[k] steps on).
std::uint16_t ballPointAngle(Player& p, std::int32_t k);

}  // namespace

namespace {

// The turn test: a change of direction of r (1/256 turn) large enough for
// the run's state starts a turn of the run.
std::int32_t runTurnTest(Player& p, std::uint16_t a, std::int32_t r, std::int32_t lim)
{
    // How far the wanted direction lies from the ball; a run toward the ball is judged differently
    // from one away from it.
    const std::int32_t q = d8(p.st.ballAngle, a);
    const std::int32_t motion = plMotionId(p.anime);
    std::int32_t T = 0;
    const std::uint16_t mode = runMode(p);
    if ((q <= 32 || lim > 1024 || d8(p.st.ballAngle, p.st.moveDir) >= 32) && lim > 512 && (mode == 0 || mode == 2) &&
        plrun::isRunMotion(p)) {
        // A plain run tolerates the widest change: 112 is 157.5 degrees, and above speed 6912 the
        // turn already starts at 96, or 135 degrees.
        T = p.st.speed <= 6912 ? 112 : 96;
    } else if (motion == 1 || motion == 2) {
        T = 80;
    } else if (motion == 287 && q <= 32 && p.st.speed > 3584) {
        T = 32;
    } else {
        // Slow players need a larger change before a turn motion starts: at speed 2192 the limit
        // is 56 + 2160 / 72 = 86.
        T = 56;
        if (p.st.speed < 4352)
            T += (4352 - p.st.speed) / 72;
    }
    if (r >= T)
        return p.turnRunContinue(a, r, lim);
    return 0;
}

}  // namespace

std::int32_t Player::turnPreCheck(std::uint16_t angle, std::int32_t dist) { return runStepChecked(angle, dist); }

// A return of 1 means the current motion keeps the frame, while 0 lets the run be steered. A case
// that breaks out of the switch goes on to the turn test, whose result is then returned.
std::int32_t Player::runStepChecked(std::uint16_t a, std::int32_t lim)
{
    if (anime == nullptr)
        return 0;
    // Measured before any case rewrites refDir, so the turn test at the end still judges the
    // change against the direction held when the frame began.
    const std::int32_t r = d8(refDir(*this), a);
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    const bool end = anime->isFinished();
    // A reference, so assignments change the player's own value. Several cases use a nonzero value
    // to stay in their turn or braking on the next frame.
    std::uint8_t& counter = turnFrames(*this);
    // tt and tt2 are copies from the start of the frame; writing turnTarget below does not change
    // them.
    const std::uint16_t tt = turnTarget(*this);
    const std::uint16_t tt2 = turnTarget2(*this);
    switch (motion) {
    case 0:
    case 18:
    case 302:
    case 423:
    case 864:
    case 865:
    case 866:
    case 867:
    case 868:
    case 869:
    // These motions return before the turn test, so no turn of the run can start from them here.
    case 870: return 0;
    case 104:
    case 107:
    case 274:
    case 282:
    case 606:
    case 619:
    case 641:
    case 643:
    case 856:
        // The direction the motion was turning to becomes the reference, so the next change is
        // measured from there.
        refDir(*this) = tt;
        counter = 0;
        return 0;
    case 52:
        st.moveDir = st.facing;
        refDir(*this) = st.facing;
        return 0;
    case 108:
    case 111:
    case 183:
    case 187:
    case 531: refDir(*this) = st.moveDir; return 0;
    case 1:
        // Once braking begins the nonzero counter keeps it going, whatever the frame. A speed of
        // 3000 falls to 1976 and holds the frame, then to 952, where the run is released in the
        // body's direction.
        if (frame > mark(*this) + 2 || counter != 0) {
            turnTarget(*this) = st.facing;
            counter = 2;
            st.speed = st.speed > 1024 ? st.speed - 1024 : 0;
            if (st.speed >= 1024)
                return 1;
            st.moveDir = turnTarget(*this);
            refDir(*this) = turnTarget(*this);
            counter = 0;
            return 0;
        }
        break;
    case 2:
        // Here braking needs a change of over a quarter turn or a braking already under way, and
        // the loss follows the frame factor. The frame is held only while the speed stays above
        // 1024.
        if ((counter != 0 || r > 64) && frame > mark(*this)) {
            st.speed -= static_cast<std::int32_t>(1024.0f * gameFrameFactor());
            if (st.speed < 0)
                st.speed = 0;
            if (st.speed > 1024) {
                counter = 2;
                return 1;
            }
            counter = 0;
            return 0;
        }
        if (frame >= 46) {
            counter = 0;
            return 0;
        }
        if (counter != 0 && end) {
            plMotionReplay(anime);
            counter = 0;
            st.speed = 0;
            return 0;
        }
        break;
    case 19:
        counter = 2;
        holdStep(*this) = 0;
        stepToward(*this, tt, 1);
        // Body and run turn separately: the facing steps toward tt while the run bends toward tt2
        // by a smaller scaled step, and refDir follows the run.
        st.moveDir = plTurnTowardScaled(256, st.moveDir, tt2);
        refDir(*this) = st.moveDir;
        if (end) {
            plMotionReplayBlend(anime);
            st.motionSpeed = st.speed;
            counter = 0;
            return 0;
        }
        updateMotionSpeed();
        return 1;
    case 26:
    case 844:
        counter = 2;
        turnByRate(*this, tt);
        updateMotionSpeed();
        if (end) {
            counter = 0;
            plMotionReplay(anime);
            return 1;
        }
        // A small shift of the wanted direction is absorbed by retargeting the turn: under 9 on
        // either side, under 33 only on the clip's own side. As tt2 is not moved here, repeated
        // shifts cannot carry the target further than that from it.
        if (d8(a, tt2) < 9 || (mirrorOf(*this) == sideOf(st.facing, a) && d8(a, tt2) < 33)) {
            turnTarget(*this) = a;
            setTurnRateToAngle(a);
            return 1;
        }
        counter = 0;
        break;
    case 36: {
        counter = 2;
        stepMotion();
        // In the first six frames a lim of 256 or more may leave early; from frame 6 the motion is
        // held up to its limit.
        if ((lim < 256 || frame >= 6) && frame <= limit(*this))
            return 1;
        if (frame >= 30) {
            counter = 0;
            return 0;
        }
        // After the limit, and before frame 30, the motion is still held while the body is more
        // than a quarter turn off.
        if (d8(st.facing, a) > 64)
            return 1;
        counter = 0;
        blend(*this, 4);
        return 0;
    }
    case 184:
        counter = 2;
        turnBy(*this, -1);
        updateMotionSpeed();
        if (!end)
            return 1;
        plMotionReplay(anime);
        blend(*this, 6);
        st.moveDir = st.facing;
        refDir(*this) = st.facing;
        // The side is flipped as the clip ends, so the next motion continues on the other foot
        // side; motion 186 ends without this flip.
        anime->f.mirror ^= 1;
        counter = 0;
        return 0;
    case 185:
        counter = 2;
        turnBy(*this, 1);
        updateMotionSpeed();
        // Motion 185 has no release of its own: at its end the turn motion is restarted and the
        // frame is still held.
        if (end)
            restartTurnMotion(0);
        return 1;
    case 186:
        counter = 2;
        turnBy(*this, 1);
        updateMotionSpeed();
        if (!end)
            return 1;
        plMotionReplay(anime);
        blend(*this, 6);
        st.moveDir = st.facing;
        refDir(*this) = st.facing;
        counter = 0;
        return 0;
    case 188:
        refDir(*this) = tt;
        // A counter of 0 means no turn is being carried here, so only the reference is updated.
        if (counter == 0)
            return 0;
        ++counter;
        if (frame < 20)
            stepToward(*this, tt2, 1);
        updateMotionSpeed();
        if (frame <= 14)
            return 1;
        plMotionReplayBlend(anime);
        refDir(*this) = st.facing;
        counter = 0;
        return 0;
    case 189:
        counter = 2;
        turnBy(*this, 1);
        updateMotionSpeed();
        // The turn ends at frame 18, or sooner if the speed falls below 1280, and the wanted
        // direction itself becomes the reference.
        if (frame < 18 && st.speed >= 1280)
            return 1;
        plMotionReplay(anime);
        blend(*this, 4);
        refDir(*this) = a;
        counter = 0;
        return 0;
    case 192:
        counter = 2;
        if (end) {
            startAt(*this, 0, 0.0f, 4.0f);
            refDir(*this) = tt;
            counter = 0;
            return 0;
        }
        turnBy(*this, 1);
        updateMotionSpeed();
        return 1;
    case 1072:
        counter = 2;
        turnBy(*this, 1);
        updateMotionSpeed();
        if (!end)
            return 1;
        plMotionReplay(anime);
        blend(*this, 4);
        refDir(*this) = tt;
        counter = 0;
        return 0;
    case 193:
        holdStep(*this) = 0;
        stepToward(*this, tt, 1);
        if (st.motionSpeed > 5888)
            st.motionSpeed = 5888;
        st.moveDir = plTurnTowardScaled(1024, st.moveDir, tt2);
        refDir(*this) = st.moveDir;
        if (end) {
            plMotionPlayAtWrapped(anime, 287, 400);
            plMotionReplayBlend(anime);
            return 0;
        }
        updateMotionSpeed();
        // From frame 8 a wanted direction a quarter turn or more from tt2 may break into another
        // turn; otherwise the clip keeps the frame.
        if (frame < 8 || d8(a, tt2) < 64)
            return 1;
        break;
    case 200:
        turnByRate(*this, tt);
        updateMotionSpeed();
        // Motion 0 is started but the frame is still held; a later call that finds motion 0
        // returns 0 at once.
        if (end) {
            startAt(*this, 0, 0.0f, 4.0f);
            return 1;
        }
        return (frame < limit(*this) || lim <= 512) ? 1 : 0;
    case 276:
        if (frame > mark(*this)) {
            // The body is turned toward a direction formed from the ball's predicted point and the
            // line a quarter turn to one side of the run.
            const auto g = plTurnToward(ballPointAngle(*this, 4),
                                        static_cast<std::uint16_t>(st.moveDir + sOf(*this) * 16384), 4096);
            st.facing = plTurnTowardScaled(4096, st.facing, g);
            // The speed loses 15 percent per call: 2000 goes 1700, 1445, 1228, 1043 and then 886,
            // where motion 0 takes over.
            st.speed = st.speed * 85 / 100;
            if (st.speed >= 1024) {
                counter = 2;
                return 1;
            }
            startAt(*this, 0, 0.0f, 4.0f);
            counter = 0;
            return 0;
        }
        break;
    case 288:
        counter = 2;
        updateMotionSpeed();
        // The turn is kept for its first frames or while the wanted direction stays within 40 of
        // the body. Only a clip played to its end flips the mirror; breaking off early goes to the
        // turn test instead.
        if (frame <= 8 || d8(a, st.facing) < 40) {
            if (end) {
                plMotionReplayBlend(anime);
                anime->f.mirror ^= 1;
                st.moveDir = st.facing;
                refDir(*this) = st.facing;
                counter = 0;
                return 0;
            }
            return 1;
        }
        blend(*this, 4);
        counter = 0;
        break;
    case 289:
        counter = 2;
        updateMotionSpeed();
        if (frame <= 10 || d8(a, tt) < 64) {
            if (end) {
                plMotionReplayBlend(anime);
                anime->f.mirror ^= 1;
                refDir(*this) = st.moveDir;
                counter = 0;
                return 0;
            }
            return 1;
        }
        // Breaking off takes the body's facing as reference, whereas a clip that ends takes the
        // run direction.
        refDir(*this) = st.facing;
        counter = 0;
        blend(*this, 4);
        break;
    case 295:
        counter = 2;
        updateMotionSpeed();
        if (frame >= 12) {
            startAt(*this, 0, 0.0f, 4.0f);
            counter = 0;
            return 0;
        }
        if (d8(a, tt2) < 56 || frame < 8)
            return 1;
        blend(*this, 4);
        counter = 0;
        break;
    case 303:
        st.facing = plTurnTowardScaled(2048, st.facing, tt);
        counter = 2;
        updateMotionSpeed();
        // During the first frames the target can still be bent toward the wanted direction; after
        // that, run and reference are fixed to it. A change of 32 or more in this phase returns 0
        // with the counter left set.
        if (frame <= 4) {
            if (d8(a, tt) >= 32)
                return 0;
            turnTarget(*this) = plTurnToward(a, tt, 1024);
        } else {
            st.moveDir = turnTarget(*this);
            refDir(*this) = turnTarget(*this);
        }
        if (end) {
            counter = 0;
            anime->startMotionAt(285, 6.0f, !mirrorOf(*this), 4.0f, 2);
            return 0;
        }
        return 1;
    case 367:
        holdStep(*this) = 0;
        // Only a change of up to 16 bends the target, so the turn follows small corrections
        // without being restarted.
        if (d8(a, tt) <= 16)
            turnTarget(*this) = plTurnToward(a, tt, 1024);
        turnByRate(*this, turnTarget(*this));
        accelerate(5376, st.speedPenalty + 32);
        st.moveDir = turnTarget(*this);
        refDir(*this) = turnTarget(*this);
        if (end) {
            // The lock is set before the run resumes, for 8 scaled frames.
            turnLock(*this) = plrun::frames(8);
            plMotionReplayBlend(anime);
            return 0;
        }
        if (d8(a, turnTarget(*this)) < 64)
            return 1;
        break;
    case 421:
        if (counter != 0) {
            st.speed = st.speed * 85 / 100;
            if (st.speed >= 1024) {
                counter = 2;
                return 1;
            }
            startAt(*this, 0, 0.0f, 4.0f);
            counter = 0;
            return 0;
        }
        break;
    case 422:
        if (counter != 0) {
            // Unlike motion 421, the braking here returns 0, so the run is steered while the speed
            // drops.
            brakeWhole(*this);
            if (st.speed == 0)
                counter = 0;
            return 0;
        }
        break;
    case 843:
        counter = 2;
        if (end) {
            plMotionReplay(anime);
            blend(*this, 4);
            counter = 0;
            return 0;
        }
        if (lim > 512 && d8(a, tt) >= 64)
            return 0;
        updateMotionSpeed();
        return 1;
    case 845:
        counter = 2;
        turnByRate(*this, tt);
        updateMotionSpeed();
        if (end) {
            counter = 0;
            plMotionReplay(anime);
            blend(*this, 6);
            return 1;
        }
        // The comparison is with tt, the target this case itself moves, so small shifts over
        // several frames can add up.
        if (mirrorOf(*this) == sideOf(st.facing, a) && d8(a, tt) < 33) {
            turnTarget(*this) = a;
            setTurnRateToAngle(a);
            return 1;
        }
        counter = 0;
        blend(*this, 6);
        break;
    case 847:
        counter = 2;
        updateMotionSpeed();
        if (end) {
            plMotionReplay(anime);
            counter = 0;
            // Motion 842 is entered at the phase already reached, so the stride carries on; motion
            // 848 enters it at a fixed phase of 8000 instead.
            anime->switchMotionKeepPhase(842);
            blend(*this, 6);
            return 1;
        }
        if (frame <= 8)
            return 1;
        if (mirrorOf(*this) == sideOf(st.facing, a) && d8(a, tt2) < 48) {
            turnTarget(*this) = a;
            setTurnRateToAngle(a);
            return 1;
        }
        counter = 0;
        break;
    case 848:
        counter = 2;
        turnByRate(*this, tt);
        updateMotionSpeed();
        if (end) {
            counter = 0;
            plMotionPlayAtWrapped(anime, 842, 8000);
            blend(*this, 4);
            return 1;
        }
        if (mirrorOf(*this) == sideOf(st.facing, a) && d8(a, tt2) < 33) {
            turnTarget(*this) = a;
            setTurnRateToAngle(a);
            return 1;
        }
        counter = 0;
        break;
    case 849: {
        counter = 2;
        // The step is multiplied by the clip's frame step, so the turn keeps pace with playback.
        // The casts wrap the sum: 65000 plus 1000 becomes 464.
        const float f = static_cast<float>(st.facing) +
                        static_cast<float>(turnStep(*this)) * anime->f.frameStep;
        st.facing = static_cast<std::uint16_t>(static_cast<std::int32_t>(f));
        updateMotionSpeed();
        if (end) {
            plMotionReplay(anime);
            counter = 0;
            return 0;
        }
        // The turn is held until the body is within a quarter turn of the wanted direction, then
        // blended out.
        if (d8(st.facing, a) > 64)
            return 1;
        counter = 0;
        blend(*this, 4);
        return 0;
    }
    case 850:
        if (end) {
            plMotionReplayBlend(anime);
            return 0;
        }
        refDir(*this) = st.moveDir;
        updateMotionSpeed();
        return 1;
    case 857:
        stepMotion();
        // The first five frames must play; after that the usual turn test applies.
        if (frame < 5)
            return 1;
        break;
    default: break;
    }
    return runTurnTest(*this, a, r, lim);
}

namespace {

std::uint16_t ballPointAngle(Player& p, std::int32_t k)
{
    const Manager* m = Manager::current();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    // With no ball to predict from, the player's stored angle to the ball stands in.
    if (b == nullptr)
        return p.st.ballAngle;
    std::int32_t i = plrun::frames(k);
    // The scaled index is held to the last predicted point so that it cannot run past the path
    // arrays.
    if (i >= kBallPathFrames)
        i = kBallPathFrames - 1;
    return p.angleToPoint(b->pathX[i], b->pathZ[i]);
}

}  // namespace

}  // namespace game
