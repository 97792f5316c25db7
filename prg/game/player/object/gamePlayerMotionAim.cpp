// The rest of the later motion families: the ball holder's aim at the
// predicted ball, airborne headers and jumps, the control and carry
// motions, the single-motion steps left, the steps of the set-piece and
// keeper motions, and the step of the set-piece and special motions.
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/object/gamePlayerMotionContext.h"
#include "prg/game/player/object/gamePlayerMotionSteps.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace motionStep;

// Passes a frame count through gameScaleFrames, so spans written as T(4), T(8) or T(16) follow its
// scaling. The argument is cast to unsigned first, so n must not be negative: -1 would arrive as
// 4294967295.
std::int32_t T(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

// Falls back to 0 when there is no manager or no ball. Since 0 is also an ordinary direction,
// callers cannot tell the two apart.
std::uint16_t ballDir()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->ball != nullptr ? m->ball->dir : 0;
}

// The fallback of 0 makes the test for touch kind 5 in motion 394 fail when there is no ball.
std::uint16_t ballTouch()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->ball != nullptr ? m->ball->touchKind : 0;
}

// Only x and z of the path point count, so the height of the predicted ball plays no part. Callers
// in this file pass an index already scaled with T().
std::uint16_t angleToPredicted(const Player& p, std::int32_t i)
{
    const plBallPathPoint b = plBallPathAt(i);
    return p.angleToPoint(b.x, b.z);
}

// Tests for the position one frame factor after K, not K itself; the cases that call isAtKeyFrame
// use a separate test. Without an animation it is false, so work that hangs on it is skipped.
bool justPastKey(const Player& p, const Ctx& c)
{
    return p.anime != nullptr && p.anime->isAtFrame(static_cast<float>(c.K) + gameFrameFactor());
}

// Acts only on the update that justPastKey picks out, and leaves direction and rate alone on the
// others, so what it stores carries on afterwards. Where it follows aimPredicted and both apply on
// one update, this aim wins.
void aimAtKey(Player& p, const Ctx& c, std::uint16_t angle)
{
    if (!justPastKey(p, c))
        return;
    p.st.wantDir = angle;
    p.setTurnRateToAngle(angle);
}

// The ball holder's aim at the predicted ball point i when `when` holds:
// the rate reaches it over the updates left, at least `floor`.
bool aimPredicted(Player& p, const Ctx& c, bool when, std::int32_t i, std::int32_t floor)
{
    // On false, wantDir and turnRate are left as they were, which lets callers use the result to
    // choose between this aim and another turn.
    if (!when || !isHolder(p))
        return false;
    // Frames left divided by the step, cut to whole updates: 10 frames left at step 2 gives 5.
    // With a floor of 4, 4 frames left gives 2, which is raised to 4 so the turn does not become
    // too sharp near the end. A step of zero or less counts as 1 to avoid a bad division.
    std::int32_t u = static_cast<std::int32_t>(static_cast<float>(c.N - c.F) / (c.step > 0.0f ? c.step : 1.0f));
    if (u < floor)
        u = floor;
    // The floor itself comes from scaled frames and could be 0, so the divisor is held at 1 or
    // more separately.
    if (u < 1)
        u = 1;
    // Direction and rate are worked out again on each update while the condition holds, so the aim
    // follows a changing prediction. The direction is stored first because the rate is derived
    // from it.
    p.st.wantDir = angleToPredicted(p, i);
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(p.st.wantDir, u));
    return true;
}

// True for the last n frames, with the boundary included: for N = 60 and n = 10 it holds from
// frame 50 on. Here n is a plain frame count, not scaled with T().
bool windowN(const Ctx& c, std::int32_t n) { return c.F >= c.N - n; }

// The holder's contactState is left as it was, not cleared; a case that needs 0 has to set it
// itself.
void contactUnlessHolder(Player& p)
{
    if (!isHolder(p))
        p.st.contactState = 3;
}

// Multiplies before dividing, since percent / 100 alone would be 0 in integers. A speed of 1000 at
// 98 becomes 980. The cut compounds when called on successive updates, so a small percentage adds
// up.
void brake(Player& p, std::int32_t percent) { p.st.speed = p.st.speed * percent / 100; }

// up to K touch-speed, after K speed (and contact 3 when asked).
std::int32_t touchThenSpeed(Player& p, const Ctx& c, bool contact)
{
    // Frame K itself still belongs to the touch phase. After it the result of speed() is dropped
    // and 1 is returned, unlike cases that return speed() directly.
    if (c.F <= c.K)
        return touchSpeed(p, c);
    speed(p);
    if (contact)
        contactUnlessHolder(p);
    return 1;
}

// Ball-touch motions, recognised by c.id, take speed() from their first frame; the others get
// stop() until K has passed.
std::int32_t speedWhenTouchOrPastKey(Player& p, const Ctx& c)
{
    return (plIsBallTouchMotion(static_cast<std::uint32_t>(c.id)) || c.F > c.K) ? speed(p) : stop();
}

// The vertical velocity that brings the height back to 0 at the end of the
// motion.
void landingVelocity(Player& p, const Ctx& c)
{
    // Shares the current height over the updates left: at height 200 with 10 updates left the
    // velocity is -20 per update. It must be called while pos[1] still holds the height to lose.
    const std::int32_t u = updatesOf(static_cast<float>(c.N - c.F), c.step);
    p.st.vel[1] = -p.st.pos[1] / static_cast<float>(u);
}

// The speed limit given to accelerate: a penalty of 50 lowers it from 6400 to 5800.
std::int32_t carryTop(const Player& p) { return 6400 - 12 * p.st.speedPenalty; }
// The second value given to accelerate. The penalty raises it while lowering the limit above: a
// penalty of 20 with a scaled ability of 40 gives 20 - 4 + 28 = 44.
std::int32_t carryStep(const Player& p) { return p.st.speedPenalty - datmanScaleAbove(p.ability(7), 50) / 10 + 28; }

}  // namespace

// Reads the motion context once, then picks one case by the motion number; a number not listed
// gets stop(). Most turning cases set an aim first and then call toward, so the new aim counts on
// the same update. The switch goes by the argument, while speedWhenTouchOrPastKey and the contact
// point use c.id.
std::int32_t Player::stepAimFlightControlMotion(std::int32_t motion)
{
    Player& p = *this;
    const Ctx c = gamePlayerMotionContextOf(p);
    // Frame K counts as up to the key, so the later phase begins strictly after it. Both flags are
    // fixed here for the whole step.
    const bool upToKey = c.F <= c.K;
    const bool holder = isHolder(p);
    switch (motion) {
    // ---- the holder aims at the predicted ball
    case 29: case 30:
        aimPredicted(p, c, c.F > c.K, T(8), T(4));
        toward(p);
        return upToKey ? stop() : speed(p);
    case 63:
        aimPredicted(p, c, c.F > 34, T(8), T(4));
        // Limits the aim to 16384 from the present facing, a quarter of the 65536-unit circle,
        // even if workWordC lies farther round.
        aimAtKey(p, c, plTurnToward(st.workWordC, st.facing, 16384));
        toward(p);
        if (upToKey)
            return stop();
        // speed() is called for its effect only; this motion still returns the result of stop().
        speed(p);
        contactUnlessHolder(p);
        return stop();
    case 530: case 533: case 991: case 985: case 1008: case 1010: case 1014:
        // Turns the facing directly and does not depend on holding the ball. The rate is signed
        // but the limit is unsigned, so abs is needed: -300 cast as it stands would become 65236.
        if (c.F > c.K && c.F >= 25)
            st.facing = plTurnToward(angleToPredicted(p, T(4)), st.facing, static_cast<std::uint16_t>(std::abs(st.turnRate)));
        if (upToKey) {
            toward(p);
            return stop();
        }
        return speed(p);
    case 54: case 55:
        // From frame 25 the holder's aim is renewed on each update. The key aim below comes later,
        // so it replaces this one on the update where it fires.
        if (holder && c.F >= 25) {
            st.wantDir = angleToPredicted(p, T(8));
            setTurnRateToAngle(st.wantDir);
        }
        aimAtKey(p, c, st.workWordC);
        toward(p);
        return speed(p);
    case 61: case 62: case 69: case 70: case 85: case 86: case 598: case 599: case 674: case 675: case 703:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        aimAtKey(p, c, st.workWordC);
        toward(p);
        return touchThenSpeed(p, c, false);
    case 65: case 66: case 87: case 715:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        aimAtKey(p, c, st.workWordC);
        toward(p);
        if (upToKey)
            return touchSpeed(p, c);
        speed(p);
        contactUnlessHolder(p);
        // The push waits until 8 frames past the key: with K = 20 it starts at frame 28.
        if (c.F >= c.K + 8)
            dribblePush(st.wantDir);
        return 1;
    case 71: case 137: case 502: case 504: case 84:
        // Motion 84 differs from its group twice: it aims over the last 18 frames instead of 14,
        // and its key aim is offset in steps of 2048, which is 11.25 degrees.
        aimPredicted(p, c, windowN(c, motion == 84 ? 18 : 14), T(16), T(4));
        aimAtKey(p, c, motion == 84 ? static_cast<std::uint16_t>(st.workWordA - c.M * 2048) : st.workWordA);
        toward(p);
        return touchThenSpeed(p, c, true);
    case 77: case 267: case 503: case 659:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        // Motion 77 takes the stored direction whoever has the ball. In the other three only the
        // holder takes the ball's direction; anyone else keeps the aim already set.
        if (motion == 77)
            aimAtKey(p, c, st.workWordC);
        else if (holder)
            aimAtKey(p, c, ballDir());
        toward(p);
        return touchThenSpeed(p, c, false);
    case 90: case 92: case 94: case 95: case 644: case 645: case 650: case 651: case 652:
        // The later of the two limits decides: K = 3 starts the aim at frame 16, K = 10 at frame
        // 20.
        aimPredicted(p, c, c.F >= 16 && c.F >= c.K + 10, T(8), T(4));
        // Passing wantDir back in keeps the direction and only sets the rate again for it.
        aimAtKey(p, c, st.wantDir);
        toward(p);
        return touchThenSpeed(p, c, true);
    case 96: case 646:
        aimPredicted(p, c, c.F >= 8, T(8), T(4));
        toward(p);
        return touchThenSpeed(p, c, true);
    case 548: case 549: case 551: case 554: case 587:
        // These five set the contact state from the first frame and for the holder too, then share
        // the rest of the step with the group below.
        st.contactState = 3;
        [[fallthrough]];
    case 268: case 374: case 375: case 463: case 464: case 476: case 483: case 490: case 519: case 520:
    case 542: case 543: case 930: case 931: case 932: case 933: case 934:
        aimPredicted(p, c, windowN(c, 18), T(16), T(2));
        // The limit of 25088 is about 137.8 degrees; the next group does the same with 18432, or
        // 101.25 degrees, and a shorter aiming window.
        aimAtKey(p, c, plTurnToward(st.workWordA, st.facing, 25088));
        toward(p);
        return speedWhenTouchOrPastKey(p, c);
    case 361: case 475: case 482: case 485: case 518: case 935: case 936: case 937: case 1237:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        aimAtKey(p, c, plTurnToward(st.workWordA, st.facing, 18432));
        toward(p);
        return speedWhenTouchOrPastKey(p, c);
    case 620: case 892: case 893: case 387: case 390: {
        if (motion == 620 || motion == 892 || motion == 893)
            aimAtKey(p, c, st.wantDir);
        // For the holder from frame 16 on, motion 892 keeps the predicted direction but replaces
        // the derived rate with a fixed 640 per frame factor. The result must be tested so that
        // other updates keep their rate.
        if (aimPredicted(p, c, c.F >= 16, T(8), T(4)) && motion == 892)
            st.turnRate = static_cast<std::int16_t>(gameFrameFactor() * 640.0f);
        toward(p);
        dribblePush(st.workWordA);
        // Motions 387 and 390 take this branch from the start; the other three wait until K has
        // passed.
        if (c.F > c.K || motion == 387 || motion == 390) {
            speed(p);
            st.contactState = 3;
            // In the last ten frames the holder's movement is lined up with the facing, so it
            // follows the turn toward the ball.
            if (holder && c.F >= c.N - 10)
                st.moveDir = st.facing;
            return 1;
        }
        return stop();
    }
    case 394:
        // aimPredicted comes last because it changes wantDir and turnRate; the tests before it
        // keep it from running at the wrong time. If any of them fails after the key, the fixed
        // turn below is used. Up to the key neither turn happens.
        if (c.F > c.K && st.slot == plcHolderSlot() && ballTouch() == 5 &&
            aimPredicted(p, c, true, T(16), T(4)))
            st.facing = plTurnToward(st.wantDir, st.facing, static_cast<std::uint16_t>(std::abs(st.turnRate)));
        else if (c.F > c.K)
            afterKeyTurn(p, c, -90);
        return speed(p);
    case 471: case 524: case 526: case 528: case 544: case 545: case 954: case 958: case 960:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        // Leaves before the turn and before the contact state is cleared, so a finished motion
        // keeps both as they are.
        if (c.finished)
            return stop();
        toward(p);
        st.contactState = 0;
        return upToKey ? stop() : speed(p);
    case 474: case 507: case 894:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        if (holder)
            aimAtKey(p, c, ballDir());
        toward(p);
        // Motion 474 does not wait for the key; the other two get stop() until it has passed.
        return (motion == 474 || !upToKey) ? speed(p) : stop();
    case 496: case 497:
        // The turn is chosen at frame 16 and the facing of that moment is kept in heldFacing. On
        // other updates toward just continues with the stored aim.
        if (anime != nullptr && anime->isAtFrame(16.0f)) {
            const std::int32_t r = afterKeyRate(c, 90);
            if (holder)
                aimPredicted(p, c, true, T(16), T(4));
            else
                turnBy(p, c, r, 1);
            st.heldFacing = st.facing;
        }
        toward(p);
        return upToKey ? stop() : speed(p);
    case 505:
        aimPredicted(p, c, windowN(c, 20), T(16), T(4));
        if (holder)
            aimAtKey(p, c, ballDir());
        toward(p);
        return speed(p);
    case 534: case 535: case 536: case 537: case 992: case 993: {
        // Once the holder is aiming at the predicted ball, the step returns here: the
        // ball-direction aim is skipped and speed() applies even if the key has not passed.
        if (aimPredicted(p, c, windowN(c, 10), T(16), T(4))) {
            toward(p);
            return speed(p);
        }
        // The offset goes in steps of 512, or 2.8125 degrees. Motion 993 takes no aim from the
        // ball's direction.
        if (motion != 993 && holder)
            aimAtKey(p, c, static_cast<std::uint16_t>(ballDir() + c.M * 512));
        toward(p);
        return upToKey ? stop() : speed(p);
    }
    case 986: case 987:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        // The two motions use the same 2048 offset with opposite signs, so one mirrors the other
        // about the ball's direction.
        if (holder)
            aimAtKey(p, c, static_cast<std::uint16_t>(ballDir() + (motion == 986 ? 1 : -1) * c.M * 2048));
        toward(p);
        return upToKey ? stop() : speed(p);
    case 569: case 570:
        aimPredicted(p, c, windowN(c, 10), T(16), T(4));
        toward(p);
        return upToKey ? stop() : speed(p);
    case 1022:
        if (c.F > c.K && holder) {
            st.wantDir = angleToPredicted(p, T(4));
            toward(p, afterKeyRate(c, 45));
        }
        return speed(p);
    case 887: case 891:
        // Outside the holder's last ten frames, turning happens only while the gap is wider than
        // one step of the rate; a smaller gap is left as it is.
        if (holder && c.F >= c.N - 10) {
            st.wantDir = angleToPredicted(p, T(16));
            toward(p);
        } else if (plAngleDiff(st.facing, st.wantDir) > std::abs(st.turnRate)) {
            toward(p);
        }
        // Placed after the turn, so the direction and rate set here first take effect on the next
        // update.
        aimAtKey(p, c, st.workWordC);
        if (upToKey)
            return stop();
        speed(p);
        contactUnlessHolder(p);
        return 1;
    case 888:
        if (holder && c.F >= 25) {
            st.wantDir = angleToPredicted(p, T(16));
            // A fixed rate of 512 per frame factor, 2.8125 degrees at factor 1, is used instead of
            // one derived from the time left. The movement direction then follows the turned
            // facing.
            st.turnRate = static_cast<std::int16_t>(gameFrameFactor() * 512.0f);
            toward(p);
            st.moveDir = st.facing;
        }
        aimAtKey(p, c, st.wantDir);
        if (upToKey)
            return stop();
        speed(p);
        contactUnlessHolder(p);
        return 1;
    case 890:
        if (c.F > c.K && holder && c.F >= 29) {
            st.wantDir = angleToPredicted(p, T(8));
            toward(p);
        }
        aimAtKey(p, c, st.workWordC);
        if (upToKey)
            return stop();
        speed(p);
        contactUnlessHolder(p);
        return 1;
    case 895: case 896: {
        // The call changes the aim, so it runs first and its result is kept to choose the kind of
        // turn below. Motion 895 aims over its last 14 frames, 896 from frame 24 on.
        const bool applies = aimPredicted(p, c, motion == 895 ? windowN(c, 14) : c.F >= 24, T(8), T(4));
        // Motion 896 takes the stored direction at the key frame in any case, 895 only while
        // kickFlag is 0. This replaces the predicted aim if both apply on the same update.
        if (anime != nullptr && anime->isAtKeyFrame() && (motion == 896 || st.kickFlag == 0)) {
            st.wantDir = st.workWordC;
            setTurnRateToAngle(st.wantDir);
        }
        if (applies)
            toward(p);
        else
            steadyTurn(p, c, 1);
        return upToKey ? stop() : speed(p);
    }

    // ---- airborne
    case 794:
        // Motion 794 does its own turning and braking here, then runs on into the shared height
        // steps. That is why the shared part leaves out toward for it.
        if (upToKey) {
            toward(p, 4096);
        } else if (c.F <= c.R) {
            // Takes 2 percent off on each update between K and R, so the loss compounds.
            brake(p, 98);
        } else if (c.F >= 54) {
            st.facing = plTurnToward(st.ballAngle, st.facing, 512);
            speed(p);
        }
        [[fallthrough]];
    case 458: case 1055:
        if (upToKey) {
            if (motion != 794)
                toward(p);
            // Height builds up by the stored velocity on each update up to the key. At the key
            // frame the velocity is replaced by the one that leads back to the ground, after this
            // update's height is added, so the whole height is counted.
            st.pos[1] += st.vel[1];
            if (anime != nullptr && anime->isAtKeyFrame())
                landingVelocity(p, c);
            return stop();
        }
        // From R on the height is set to exactly 0 and the velocity cleared, so no remainder of
        // the flight is carried into the running phase.
        if (c.F >= c.R) {
            st.vel[1] = 0.0f;
            st.pos[1] = 0.0f;
        }
        if (endTest(p))
            return stop();
        return speed(p);
    case 398: case 839: case 840:
        if (upToKey) {
            toward(p);
            return stop();
        }
        // Worked out once, just after the key, from the height at that moment; repeating it on
        // each update is not needed.
        if (justPastKey(p, c))
            landingVelocity(p, c);
        if (c.F >= c.R) {
            st.vel[1] = 0.0f;
            st.pos[1] = 0.0f;
        }
        if (motion == 398)
            wholeTurn(p, c, 180);
        else if (motion == 839)
            wholeTurn(p, c, -330);
        else
            afterKeyTurn(p, c, -180);
        // Frame R itself still brakes, by 1 percent per update; speed() takes over only after it.
        if (c.F > c.R)
            return speed(p);
        brake(p, 99);
        return stop();

    // ---- control and carry motions
    case 455: case 456: case 546: case 970: case 971: case 973: case 974: case 975: case 976: case 978:
    case 979: case 980: case 981: case 982: case 983: case 984: case 1021: case 1023: case 1024: case 1025: {
        if (upToKey) {
            toward(p);
            return stop();
        }
        // Motions 970 and 1024 follow the ball's own direction, the others the angle in ballAngle.
        // A player without the ball gets the present facing instead, so turning toward the aim
        // changes nothing.
        std::uint16_t aim = (motion == 970 || motion == 1024) ? ballDir() : st.ballAngle;
        if (holder) {
            st.contactState = 0;
        } else {
            st.contactState = 3;
            aim = st.facing;
        }
        auto carry = [&]() {
            if (plAngleDiff8(st.facing, aim) < 25)
                st.facing = plTurnTowardScaled(256, st.facing, aim);
            if (plAngleDiff8(st.facing, ballDir()) >= 49 && st.speed <= carryTop(p))
                return stop();
            accelerate(carryTop(p), carryStep(p));
            return stop();
        };
        switch (motion) {
        case 455: case 546: case 1021: case 1023:
            break;
        case 456:
            st.facing = plTurnToward(st.ballAngle, st.facing, static_cast<std::uint16_t>(std::abs(st.turnRate)));
            break;
        case 970: case 1025: {
            // Order matters: the facing is turned first, then speed() runs, and the contact point
            // is computed with the new facing before contacts are resolved. Without an animation
            // the mirror value passed is 0.
            st.facing = plTurnTowardScaled(256, st.facing, aim);
            speed(p);
            motionContactPoint(c.id, static_cast<std::int32_t>(std::lround(static_cast<float>(c.F))), st.facing,
                               anime != nullptr ? anime->f.mirror : 0);
            resolveContacts();
            return stop();
        }
        case 971:
            steadyTurn(p, c, -1);
            break;
        case 973: case 974: case 980:
            if (c.F >= 31)
                st.facing = plTurnTowardScaled(128, st.facing, st.ballAngle);
            break;
        case 975: case 978: case 979: case 981: case 982: case 983: case 984:
            // The holder turns toward the predicted ball only when that direction is at least 8
            // plAngleDiff8 units from the ball's own direction; smaller differences are ignored.
            if (holder) {
                const std::uint16_t a = angleToPredicted(p, T(16));
                if (plAngleDiff8(a, ballDir()) >= 8)
                    st.facing = plTurnTowardScaled(1024, st.facing, a);
            }
            break;
        case 976:
            toward(p);
            break;
        case 1024:
            st.facing = plTurnTowardScaled(256, st.facing, aim);
            // Facing and movement turn by the same amount on each update, so the movement follows
            // the aim along with the body.
            st.moveDir = plTurnTowardScaled(256, st.moveDir, aim);
            // Acceleration is skipped only if the facing is 49 or more units off the ball's
            // direction and the speed is not above topSpeed. At 60 units off, a speed of 5000
            // against a topSpeed of 6000 is skipped, while 10 units off accelerates.
            if (!(plAngleDiff8(st.facing, ballDir()) >= 49 && st.topSpeed >= st.speed))
                accelerate(carryTop(p), carryStep(p));
            return stop();
        default:
            return carry();
        }
        return speed(p);
    }
    case 916: {
        if (c.F < 11)
            st.facing = plTurnTowardScaled(4096, st.facing, st.targetFacing);
        // Slots above 11 look at side 0 and the rest at side 1, which gives the opposing side's
        // ball player.
        const std::uint8_t other = st.slot > 11 ? 0 : 1;
        const std::uint8_t o = gameSideBallPlayer(other, 0);
        // Only 1 to 22 is a usable index. With no such player the distance becomes the largest
        // value, so the far case applies.
        const std::int32_t d = (o >= 1 && o <= 22) ? static_cast<std::int32_t>(st.distSqTo[o]) : 0x7FFFFFFF;
        const auto drop = static_cast<std::int32_t>(gameFrameFactor() * 1024.0f);
        // An opponent farther away means gentler braking: at factor 1 the reduction is 512 when
        // far and 1024 when near.
        reduceSpeed(d >= 12545 ? drop / 2 : drop);
        // Tests the speed after the reduction. Below 9216, which is 96 squared, there is no lower
        // limit; otherwise this branch holds it at 512 or more. A player far from the opponent but
        // already under 1025 also lands here, so it is not lifted to the 2048 minimum of the
        // branch below.
        if (d < 12544 || st.speed < 1025) {
            if (d < 9216)
                return stop();
            if (st.speed < 512)
                st.speed = 512;
        } else if (st.speed < 2048) {
            st.speed = 2048;
        }
        return stop();
    }
    case 1041:
        if (st.kickClock >= static_cast<float>(T(16)))
            st.facing = plTurnTowardScaled(512, st.facing, st.ballAngle);
        return speed(p);

    // ---- single motions left
    case 59:
        // The target is shifted once, in steps of 4608 or 25.3125 degrees. The update count leaves
        // out the last two frames and is held at 2 or more, so a key close to the end cannot lead
        // to a division by zero.
        if (justPastKey(p, c)) {
            st.wantDir = static_cast<std::uint16_t>(st.wantDir + c.M * 4608);
            std::int32_t u = updatesOf(static_cast<float>(c.N - c.F - 2), c.step);
            if (u < 2)
                u = 2;
            st.turnRate = static_cast<std::int16_t>((static_cast<std::uint16_t>(st.wantDir - (st.facing + 0x8000)) + 32768) / u);
        }
        if (upToKey)
            return stop();
        // Down toward the target only while farther than a step.
        if (plAngleDiff(st.facing, st.wantDir) > std::abs(st.turnRate))
            st.facing = static_cast<std::uint16_t>(st.facing - c.M * std::abs(st.turnRate));
        speed(p);
        contactUnlessHolder(p);
        return stop();
    case 89:
        if (c.F < 40) {
            // Within one step of the target the facing is set to it exactly; another steady turn
            // would go past it.
            if (plAngleDiff(st.facing, st.wantDir) <= std::abs(st.turnRate))
                st.facing = st.wantDir;
            else
                steadyTurn(p, c, 1);
        } else if (holder) {
            st.wantDir = angleToPredicted(p, T(16));
            // The holder turns a fifth faster than the stored rate. Multiplying first matters, as
            // 12 / 10 alone is 1: a rate of 500 becomes 600.
            toward(p, std::abs(st.turnRate) * 12 / 10);
        } else {
            wholeTurn(p, c, 320);
        }
        return upToKey ? stop() : speed(p);
    case 465:
        if (upToKey) {
            toward(p);
            return stop();
        }
        // 130 degrees at 182 units per degree is 23660, shared over the updates of the whole
        // motion: 20 updates give 1183 each. It is applied only after the key, so the turn made is
        // less than the full 130 degrees.
        st.turnRate = static_cast<std::int16_t>(130 * 182 / updatesOf(static_cast<float>(c.N), c.step));
        st.facing = static_cast<std::uint16_t>(st.facing - c.M * st.turnRate);
        return stop();
    case 938:
        if (upToKey) {
            toward(p);
        } else {
            absoluteRecordedTurn(p, c, -1);
            // From frame 19, once the key has passed, a player who is not the holder also runs to
            // the ball target.
            if (c.F >= 19 && st.slot != plcHolderSlot())
                runToBallTarget();
        }
        return speed(p);
    case 951:
        clampMotionEnd();
        if (endTest(p))
            return stop();
        if (upToKey) {
            toward(p);
            return stop();
        }
        return speed(p);
    case 1228: case 1229:
        if (upToKey) {
            toward(p);
            return stop();
        }
        // The target facing is read again on each update after the key, so the turn follows it if
        // it changes.
        st.wantDir = st.targetFacing;
        setTurnRateToAngle(st.wantDir);
        toward(p);
        return speed(p);

    // ---- steps of other parts
    case 48: case 78: case 254: case 284: case 345: case 346: case 347: case 348: case 349: case 350:
    case 353: case 354: case 500: case 501: case 568: case 573: case 574: case 575: case 576: case 577:
    case 578: case 679: case 739: case 752: case 754: case 764: case 765: case 766: case 770: case 774:
    case 775: case 777: case 784: case 793: case 817: case 863: case 886: case 944: case 998: case 1046:
    case 1091: case 1094: case 1095: case 1096: case 1097: case 1098: case 1099: case 1100: case 1101:
    case 1102: case 1103: case 1104: case 1105: case 1106: case 1107: case 1108: case 1109: case 1110:
    case 1111: case 1112: case 1114: case 1116: case 1117: case 1118: case 1120: case 1122: case 1123:
    case 1124: case 1126: case 1127: case 1129: case 1130: case 1135: case 1137: case 1138: case 1140:
    case 1142: case 1143: case 1144: case 1146: case 1147: case 1159: case 1169: case 1222: case 1231:
    case 1232: case 1233: case 1270: case 1273: case 1278: case 1306:
        // These motions have no work here: the result goes back unchanged, and the context built
        // above is not passed on.
        return stepSetPieceMotion();
    case 436: case 439: case 440: case 783: case 785: case 786: case 787: case 920: case 977: case 1038:
    case 1256:
        return stepKeeperMotion();
    default:
        return stop();
    }
}

// Takes the motion from the context's id, not from an argument. The turning cases differ mainly in
// where the rate comes from: a fixed amount, the recorded whole rate, or the motion source's share
// for this update. An id not listed gets stop().
std::int32_t Player::stepSpecialMotion()
{
    Player& p = *this;
    const Ctx c = gamePlayerMotionContextOf(p);
    const std::int32_t m = c.id;
    // Stores the rate only; a steadyTurn has to follow for the player to turn.
    auto recordedRate = [&]() { st.turnRate = static_cast<std::int16_t>(wholeRate(c, c.T)); };
    // This update's share of the turn the motion source records.
    auto sourceRate = [&]() { st.turnRate = static_cast<std::int16_t>(motionTurnStep()); };
    switch (m) {
    case 1943:
        if (c.F <= c.K)
            toward(p, 4096);
        return speed(p);
    case 1944:
        wholeTurn(p, c, 45);
        return speed(p);
    case 1947:
        wholeTurn(p, c, 202);
        return speed(p);
    case 1955: case 1959: case 1960: case 1962: case 1965: case 1966: case 1967:
        // Between Ls and K, both included, the rate is not refreshed, and steadyTurn goes on with
        // the one last stored.
        if (c.F < c.Ls || c.F > c.K)
            recordedRate();
        steadyTurn(p, c, 1);
        return speed(p);
    case 1957:
        st.facing = plTurnTowardScaled(512, st.facing, st.wantDir);
        return speed(p);
    case 1934: case 1935: case 1936: case 1937: case 1939: case 1940: case 1941: case 1942: case 1952:
    case 1953: case 1954: case 1956: case 1958: case 1961: case 1972: case 1973: case 1977: case 1978:
    case 2001: case 2002: case 2007: case 2013: case 2014: case 2015: case 2016: case 2017: case 2018:
    case 2019: case 2020:
        // The rate must be set before the turn, or steadyTurn would use the value left by the
        // previous update.
        sourceRate();
        steadyTurn(p, c, 1);
        return speed(p);
    case 1984:
        // Up to the key neither the rate nor the facing is touched; only speed() runs.
        if (c.F > c.K) {
            sourceRate();
            steadyTurn(p, c, 1);
        }
        return speed(p);
    case 2004:
        steadyTurn(p, c, 1);
        // At frame Ls the player is looked up by slot through the manager and given a new motion
        // in the direction of wantDir. This comes after the turn, so the turn still belongs to the
        // old motion. With no animation, manager or player, the change is skipped and stop() is
        // still returned.
        if (anime != nullptr && anime->isAtFrame(static_cast<float>(c.Ls))) {
            Manager* mgr = Manager::current();
            Player* own = mgr != nullptr ? mgr->getPlayerRef(st.slot) : nullptr;
            if (own != nullptr)
                own->setMotionToBallFrame(st.wantDir, 0, c.K);
        }
        return stop();
    default:
        return stop();
    }
}

}  // namespace game
