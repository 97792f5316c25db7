// Action 27 close to the ball: coming at a moving ball along its line or
// from the side (32 to 34), and from behind a rolling ball (40). The player
// bends his run so that he arrives beside the ball's line, side-steps onto
// it, and hands over to the dribble when the ball is at his feet.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

// Both counters stop at zero, so a plan that has run out stays at zero instead of wrapping to a
// large frame count.
void countDownFrames(Player& p)
{
    if (chaseFrame(p) != 0)
        --chaseFrame(p);
    if (chaseFrameB(p) != 0)
        --chaseFrameB(p);
}

// Heights are negative upward, so each test means lower than 256 units. Only three samples are
// looked at: now, frames(10) and frames(20) ahead. A hop between them goes unnoticed.
bool staysLow(const Ball& b)
{
    return b.pathY[0] > -256.0f && b.pathY[pathIndex(frames(10))] > -256.0f && b.pathY[pathIndex(frames(20))] > -256.0f;
}

// The ball's direction turned a quarter turn toward the player's side.
std::uint16_t towardPlayerSide(const Ball& b, std::uint16_t m)
{
    // Angles are 16-bit with 0x10000 to the full turn, and the cast makes the difference wrap.
    // With the ball's direction 0x1000 and m 0xF000 the difference is 0x2000, so the result is
    // 0x5000; with m 0x3000 it is 0xE000, so the result is 0xD000.
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(b.dir - m) <= 0x8000 ? b.dir + 0x4000 : b.dir - 0x4000);
}

// Moves the position itself and leaves speed and direction alone. With the direction from
// towardPlayerSide, a negative amount brings him closer to the ball's line and a positive one
// takes him away from it.
void shiftPosition(Player& p, std::uint16_t dir, float amount)
{
    p.st.pos[0] += gameAngleXf(dir, amount);
    p.st.pos[2] += gameAngleZf(dir, amount);
}

// The ball's lateral offset from the player's look line.
std::int32_t lateralOffset(const Player& p, const Ball& b, std::uint16_t m)
{
    // The direction is read at the trajectory-length index of the path, not from the ball's
    // present direction, so a curving ball is judged by the later line. The result is the part of
    // the ball distance that lies across that line.
    const std::uint16_t pd = b.pathDir[pathIndex(gameBallTrajLen())];
    return std::abs(gameAngleZ(plAngleDiff(static_cast<std::uint16_t>(pd + 0x8000), m), p.st.ballDist));
}

}  // namespace

// Spreads x over the frames left after a margin of k: 2400 over 20 frames with a margin of 8 gives
// 200. When n does not exceed k, x comes back undivided, which rules out a zero or negative
// divisor.
std::int32_t Player::framesToDivide(std::int32_t x, std::int32_t n, std::int32_t k) { return n > k ? x / (n - k) : x; }

// Finds the first path point that lies roughly ahead in the ball's direction and that he can play,
// and returns its index. It also overwrites x and z of the shared result point, so a caller that
// still needs the old point must copy it first.
std::int32_t Player::pickBallPathPointAhead()
{
    Ball* b = theBall();
    if (b == nullptr)
        return 0;
    std::int32_t i = 0;
    for (; i < kBallPathFrames; ++i) {
        const std::uint16_t a = angleToPoint(b->pathX[i], b->pathZ[i]);
        // plcD8 measures in 1/256 of a turn, so 40 is about 56 degrees. A point with positive
        // vertical speed counts only if the ball is lower there than his reach, so reach must be
        // set before this search.
        if (plcD8(a, b->dir) < 40 && (b->pathVspeed[i] <= 0 || b->pathY[i] > static_cast<float>(-reach(*this))))
            break;
    }
    // Without a match the loop ends one past the last entry; the last path point is then used, so
    // the index stays valid.
    if (i >= kBallPathFrames)
        i = kBallPathFrames - 1;
    float* rp = resultPoint();
    rp[0] = b->pathX[i];
    rp[2] = b->pathZ[i];
    return i;
}

std::int32_t Player::chaseFrameAlongPath() { return pickBallPathPointAhead(); }

std::int32_t Player::chaseChooseCloseMode(std::uint16_t u, std::int32_t d, std::int32_t s, std::uint16_t m,
                                          std::int32_t j, std::int32_t f, std::int32_t S)
{
    (void)j;
    (void)S;
    return chooseRunMoveMode(d, s, m, u, f, 1);
}

void Player::chaseDribbleHandOver()
{
    const Ball* b = theBall();
    // Multiplying by attackDir makes the test the same for both sides: x = -5000 with attackDir -1
    // counts as 5000, which is beyond 4096.
    if (b != nullptr && staysLow(*b) && static_cast<float>(st.attackDir) * st.pos[0] > 4096.0f)
        plSideBallClaim[sideOf(*this)] = 0;
    // 255 marks that no action was saved; then action 19 starts. Otherwise the saved action goes
    // on, so a caller can't assume that 19 is running afterwards.
    if (st.savedAction == 255) {
        setAction(19, 0);
        postSyncEvent(3);
    } else {
        resumeSavedAction();
    }
}

// ---- sub-states 32, 33 and 34: along the ball

void Player::chaseAlongBall(std::uint16_t m0, std::int32_t S)
{
    Ball* b = theBall();
    if (b == nullptr)
        return;
    std::uint16_t m = m0;
    float* rp = resultPoint();
    // The speed penalty lowers the limit: a penalty of 100 gives 5200 instead of 6400.
    const std::int32_t V0 = 6400 - 12 * st.speedPenalty;
    active(*this) = (isOffBall() || b->touchKind != 2) ? 1 : 0;
    st.contactState = (st.speed > V0 || (b->speed >= V0 && plcD8(b->dir, m) < 64)) ? 2 : 1;
    if (nobodyHolds() && situationEvalD() == 0) {
        moveStepB();
        decideNextAction(17);
        return;
    }
    // Keeps the facing from before this frame's steering; the test for joining the ball's line
    // below compares against it.
    refDir(*this) = st.facing;
    // Zero when he moves square to the ball's direction, 64 when he moves along it either way. The
    // unscaled reach below therefore runs from 240 to 496.
    const std::int32_t t = std::abs(plcD8(b->dir, st.moveDir) - 64);
    const std::int32_t c = plcD8(b->dir, st.ballAngle);

    // The reach height.
    std::int32_t y0 = 0;
    if (c <= 48 && st.ballDistSq < 640 * 640 && ballHighAhead()) {
        y0 = -44;
        reach(*this) = 64;
    } else {
        y0 = -scaleByStature(240 + 4 * t);
        // Changes under 33 units are ignored, so small turns don't make the reach, and with it the
        // meeting point, jitter from frame to frame.
        if (std::abs(-y0 - reach(*this)) < 33)
            y0 = -reach(*this);
        else
            reach(*this) = -y0;
    }

    // The meeting point.
    if (getBallTarget(this)) {
        // A ball target he already holds is taken as stored; the search for a new one is made only
        // without it.
        rp[0] = static_cast<float>(targetX(*this));
        rp[2] = static_cast<float>(targetZ(*this));
    } else {
        // The search overwrites the result point and the ball's target frame, so both are kept for
        // a possible return to the old plan.
        const float R0[3] = {rp[0], rp[1], rp[2]};
        const std::int32_t b0 = b->targetFrame;
        findInterceptFrame(st.topSpeed, chaseSide(*this) == 0 ? 6 : 32, 192, y0);
        const std::int32_t b1 = b->targetFrame;
        // Late in the kick clock, a gain of less than frames(8) isn't worth a new plan. If
        // frames(8) is 8 and the old frame is 30, a new frame of 25 keeps the old point, while 20
        // replaces it.
        if (st.kickClock >= 24.0f && b1 < b0 && b0 < b1 + frames(8)) {
            rp[0] = R0[0], rp[1] = R0[1], rp[2] = R0[2];
            b->targetFrame = static_cast<std::uint8_t>(b0);
        }
        const float tx = static_cast<float>(targetX(*this)), tz = static_cast<float>(targetZ(*this));
        if (plcD8(b->dir, gameBallAngleToPoint(tx, tz)) <= 48) {
            const std::int64_t e = intDistSq(tx, tz, rp[0], rp[2]);
            const std::int32_t dNew = gameBallDistSqToPoint(plcTrunc(rp[0]), plcTrunc(rp[2]));
            const std::int32_t dOld = gameBallDistSqToPoint(plcTrunc(tx), plcTrunc(tz));
            // Squared distances: 0x4000 is 128 units and 0x24000 is 384. The old target stays if
            // the new point is within 128 of it, or within 384 and nearer to the ball.
            if (e < 0x4000 || (e < 0x24000 && dNew < dOld)) {
                rp[0] = tx;
                rp[2] = tz;
            }
        }
        height(*this) = std::abs(roundToInt(rp[1]));
        chaseFrame(*this) = b->targetFrame;
        if (isSyncOwner())
            postTargetPoint(rp[0], rp[2]);
        // The point is read back from the posted target, so an instance that isn't the sync owner
        // steers by that target and not by its own search.
        rp[0] = st.targetX;
        rp[2] = st.targetZ;
        storeBallTarget();
    }
    countDownFrames(*this);
    std::int32_t f = chaseFrame(*this);
    std::uint16_t a = angleToPoint(rp[0], rp[2]);
    // With no opponent within 640 units he may take longer for a path off the ball's line. The
    // difference is in full 16-bit angle units, so the cap comes quickly: if frames(8) is 8, a
    // difference of 48 already reaches it.
    if (distToOpponentLead() >= 640 * 640) {
        const std::int32_t ad = plAngleDiff(b->dir, a);
        if (ad >= 16)
            f += std::min((ad - 16) / 4, frames(8));
    }
    // f divides the distance further down, so it must not be zero; the copy in the ball is a byte
    // and is capped at 255.
    f = std::max(f, 1);
    b->targetFrame = static_cast<std::uint8_t>(std::min(f, 255));
    if (chaseFrame(*this) > frames(32) && chaseNeedsReapproach() != 0) {
        toSubState(*this, 8);
        chaseFrame(*this) = b->targetFrame;
        decideNextAction(17);
        return;
    }
    if (static_cast<float>(st.attackDir) * st.pos[0] < 2048.0f && runSpeed(*this) < 6144 &&
        plcD8(a, st.baseFacing) >= 40) {
        decideOffBallMove(this, 1);
        // An earlier frame found by the decision is stored and moves him to sub-state 8, but the
        // present frame still runs to its end with the new f.
        if (b->targetFrame < f) {
            storeBallTarget();
            toSubState(*this, 8);
            chaseFrame(*this) = b->targetFrame;
            f = std::max<std::int32_t>(b->targetFrame, 1);
        }
    }

    // Working copy of the meeting point: the calls below may write to the shared result point,
    // which is set again before the run.
    const float P[3] = {rp[0], rp[1], rp[2]};
    std::int32_t d = plcTrunc(distToPoint(P[0], P[2]));
    targetX(*this) = roundToInt(P[0]);
    targetZ(*this) = roundToInt(P[2]);
    // The decisions come before any steering, so that an action one of them has started isn't
    // disturbed by this run.
    if (decideNextAction(17) != 0 || decideLooseBall(m) != 0 || decideGoForBall() != 0)
        return;

    const std::uint16_t bA = angleToPoint(P[0], P[2]);
    const std::int32_t w = lateralOffset(*this, *b, m);
    if (w < 128 && chaseTurnAround(m) != 0)
        return;
    // Horizontal to vertical speed in 1/256, with 1 added against division by zero. The range 192
    // to 512 below means a ratio from 0.75 to 2; such a ball sets side 3, which skips the whole
    // approach along the line.
    const std::int32_t r = b->speed * 256 / (static_cast<std::int32_t>(std::fabs(b->vspeed)) + 1);
    const std::int32_t fi = pathIndex(f);
    // Only the distance is shortened, not P, so he runs slower toward the same point.
    if (b->pathSpeed[fi] <= 4096 && b->pathVspeed[fi] > 3008 && d > 160)
        d -= 160;
    const std::int32_t j = plAngleDiff(b->dir, bA);
    const std::int32_t n = plAngleDiff(st.moveDir, m);
    std::uint16_t& side = chaseSide(*this);
    if (j >= 1024 && r >= 192 && r <= 512)
        side = 3;
    // The speed that covers d in f frames, plus a tenth of the lateral offset. Only the sync owner
    // works it out; the others run on the stored value.
    if (isSyncOwner())
        runSpeed(*this) = d * speedScale() / f + w / 10;
    std::int32_t v = runSpeed(*this);
    std::uint16_t u = bA;

    bool direct = true;  // the run goes straight at P
    float Q[3] = {P[0], P[1], P[2]};
    if (side != 3) {
        const std::uint16_t pathDirL = b->pathDir[pathIndex(gameBallTrajLen())];
        bool go = true;
        if (side == 0) {
            // He joins the line only if his facing and his way to the point are both within 24/256
            // of a turn of the path's direction, and he and the ball are fast enough.
            if (plcD8(pathDirL, refDir(*this)) <= 24 && plcD8(pathDirL, bA) <= 24 && v > 4608 && b->speed > 4096 &&
                j <= 8192)
                side = 1;
            else
                go = false;
        }
        if (go) {
            direct = false;
            // The closer his movement is to his look at the ball, the further the stage goes: up
            // to 6144 it becomes 3, up to 10240 it becomes 2, and beyond that it stays.
            if (side == 1 || side == 2)
                side = static_cast<std::uint16_t>(n <= 6144 ? 3 : n <= 10240 ? 2 : side);
            const std::uint16_t pathDir2 = b->pathDir[pathIndex(2)];
            bool stepC = true;
            // The allowed offset grows with the angle: n = 8192 gives 32 + 320, so an offset up to
            // 352 counts.
            const bool wide = n / 256 + 320 >= w || (w < 384 && n > 18432);
            if (wide && side == 2 && (w >= 225 || b->speed < st.speed)) {
                if (st.waitTimer == 0)
                    st.waitTimer = static_cast<std::uint8_t>(frames(32));
            } else if (wide && (side <= 1 || n > 14336 || st.speed >= b->speed) && (side <= 1 || j > 12288 || n > 6144)) {
                if (st.waitTimer == 0) {
                    // Takes the ball's own direction as heading. The search also moves the result
                    // point, and d is measured to that new point if it comes later than f.
                    const std::int32_t g = chaseFrameAlongPath();
                    u = pathDir2;
                    if (f < g) {
                        f = g;
                        d = plcTrunc(distToPoint(rp[0], rp[2]));
                        v = d * speedScale() / std::max(g, 1) + w / 10;
                        if (n > 10240)
                            v = std::min(v, b->speed * 80 / 100);
                    }
                    stepC = false;
                }
            } else if (st.waitTimer == 0) {
                st.waitTimer = static_cast<std::uint8_t>(frames(32));
            }
            // Near the line of a fast ball he keeps almost to the ball's direction and turns
            // toward his aim by at most w + 2048, which is about 11 degrees when w is zero.
            if (stepC && w <= 512 && b->speed > V0 && (j >= 0x4000 || n >= 0x3000 || st.ballDist < 512))
                u = plTurnToward(pathDir2, u, static_cast<std::uint16_t>(w + 2048));

            Q[0] = st.pos[0] + static_cast<float>(gameAngleX(u, d));
            Q[2] = st.pos[2] + static_cast<float>(gameAngleZ(u, d));
            aimDir(*this) = u;
            const std::uint16_t k = towardPlayerSide(*b, m);
            // Small sidesteps of 3 units a frame: away from the line when he is close to it,
            // slower than the ball and heading well off his look, otherwise in toward it.
            if (w < 240 && st.speed < b->speed && plcD8(u, m) > 40) {
                shiftPosition(*this, k, 3.0f);
            } else if (w >= 273 || (side == 3 && w >= 9) ||
                       (j >= 4096 && b->speed < st.topSpeed + 2048 && plcD8(st.moveDir, m) <= 40) ||
                       (j >= 129 && plcD8(k, m) <= 32)) {
                shiftPosition(*this, k, -3.0f);
            }
            if (st.speed < b->speed && v > 6144 - 12 * st.speedPenalty)
                m = plTurnToward(u, m, 6144);
        }
    }

    // The speed.
    std::int32_t s = 0;
    // A ball moving the way he looks is running away from him, so he takes his top speed while it
    // is far or low and calm.
    if (plcD8(m, st.facing) <= 32 && plcD8(m, b->dir) <= 32 &&
        (d > 1024 || (b->pathY[0] > -160.0f && std::fabs(b->vspeed) < 3760.0f)))
        s = st.topSpeed;
    else
        s = speedForDistance(v, d);
    if (st.ballDist < 288 && b->pathY[pathIndex(10)] < static_cast<float>(-scaleByStature(96)) &&
        plcD8(st.ballAngle, u) >= 48 && plcD8(b->dir, m) <= 16)
        s = b->speed * 105 / 100;
    // Behind a ball that runs away, d is kept at 384 or more, so the turn on the spot below, which
    // needs d under 120, can't start.
    if (plcD8(b->dir, m) <= 16)
        d = std::max(d, 384);

    if (direct) {
        rp[0] = P[0], rp[1] = P[1], rp[2] = P[2];
    } else {
        rp[0] = Q[0], rp[1] = Q[1], rp[2] = Q[2];
    }
    const bool owner = isSyncOwner();
    // A chosen move mode is held for frames(8), so he doesn't change his way of running every
    // frame.
    if (owner && moveModeHold(*this) == 0) {
        moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
        moveMode(*this) = static_cast<std::uint16_t>(chaseChooseCloseMode(u, d, s, m, j, f, S));
    }
    if (owner && d < 120 && turnEndCheck(d, 80) != 0) {
        if (canStartRun() != 0)
            startTurn(m);
    } else {
        const std::uint16_t mode = moveMode(*this);
        // Every mode but 0 gets a speed of at least 2048.
        const std::int32_t sp = mode == 0 ? s : std::max(s, 2048);
        switch (mode) {
        case 0: ballStepA(S != 0 ? sp : std::min(sp, 6400), 1, 4); break;
        case 1:
            // A nonzero result means that runAlongside has already made this frame's step; a
            // second step on top would move him twice.
            if (runAlongside(u, sp) == 0)
                moveStartChecked(u, m, sp, d);
            break;
        case 3:
            if (runAlongside(u, sp) == 0)
                moveStepF(u, m, sp, d);
            break;
        case 4:
            if (runAlongside(u, sp) == 0) {
                if (st.speed <= 6912 - 12 * st.speedPenalty || d < 513)
                    steerRun(u, m, sp, d);
                else
                    updateLocomotion(u, m, sp, d);
            }
            break;
        default: {
            const std::uint16_t look = plTurnToward(u, m, 0x3000);
            if (runAlongside(u, sp) == 0)
                updateLocomotion(u, look, sp, d);
            break;
        }
        }
    }
    if (chaseCloseStep(f, m, u, s, d, st.ballDist) != 0)
        return;
    // Uses the look angle passed in, because m may have been turned toward the heading above.
    if (st.ballDist < 512 && plcD8(b->dir, m0) <= 32 && staysLow(*b)) {
        chaseDribbleHandOver();
        if (st.action == 19)
            makeTeamMatesGiveWay(0);
        return;
    }
    makeTeamMatesGiveWay(0);
}

// ---- sub-state 40: from behind a rolling ball

void Player::chaseFromBehind(std::uint16_t m, std::int32_t S)
{
    Ball* b = theBall();
    if (b == nullptr)
        return;
    float* rp = resultPoint();
    active(*this) = (isOffBall() || b->touchKind != 2) ? 1 : 0;
    st.contactState = 6;
    // Set before the path search, which compares the ball's height with it. An opponent within
    // 1024 units gives the larger reach.
    reach(*this) = scaleByStature(distToOpponentLead() >= 1024 * 1024 ? 288 : 384);

    std::int32_t f = chaseFrameAlongPath();
    chaseFrame(*this) = static_cast<std::uint8_t>(std::min(f, 255));
    float R[2] = {rp[0], rp[2]};
    // The point before it is pulled back; the distance is measured to it again further down.
    const float kept[2] = {R[0], R[1]};
    bool E = true;
    // For a ball that has slowed by then, the aim is pulled back toward him by at most half his
    // distance and he gets frames(12) more. At 300 units and a later ball height of -100 the pull
    // is the smaller of 150 and 178.
    if (b->pathSpeed[pathIndex(f)] <= 6144) {
        const float toR = distToPoint(R[0], R[1]);
        const float pull = std::min(toR / 2.0f, 128.0f - 0.5f * b->pathY[pathIndex(frames(16))]);
        R[0] -= gameAngleXf(m, pull);
        R[1] -= gameAngleZf(m, pull);
        f += frames(12);
        E = false;
    }
    std::int32_t d = plcTrunc(distToPoint(R[0], R[1]));
    std::int32_t z = framesToDivide(d * speedScale(), f, frames(8));
    countDownFrames(*this);
    refDir(*this) = st.facing;

    std::uint16_t a = angleToPoint(R[0], R[1]);
    const std::int32_t j = plAngleDiff(b->dir, a);
    const std::int32_t c = plcD8(b->dir, m);
    const std::int32_t w = lateralOffset(*this, *b, m);
    std::int32_t w2 = w;
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t k8 = pathIndex(frames(8));
    if (motion != 276 && motion != 287 && motion != 421) {
        // Enlarging the offset makes the tests for joining the line harder to pass and the later
        // sidestep toward it more likely.
        if (b->pathY[k8] > static_cast<float>(-scaleByStature(96)) && plcD8(m, a) <= 48 && b->speed < st.topSpeed)
            w2 = w + 48;
    } else if (b->pathY[k8] > -384.0f && st.ballDist < 288) {
        w2 = w + 192;
    }
    std::uint16_t& side = chaseSide(*this);
    if (E || st.speed > 4352) {
        if (j <= 4096 && b->vspeed > 0.0f && b->pathY[0] > static_cast<float>(-scaleByStature(336))) {
            // Leaves two thirds of the angle to the ball's direction: 3000 becomes 2000, so he
            // swings onto the line gradually.
            a = plTurnToward(b->dir, a, static_cast<std::uint16_t>(j * 2 / 3));
            side = 2;
        } else if (w2 < plcD8(st.moveDir, m) + 320) {
            if (w2 <= 256 && (b->pathY[k8] <= static_cast<float>(-scaleByStature(64)) || c > 40))
                a = b->pathDir[pathIndex(2)];
            else
                a = plTurnToward(b->dir, a, 2048);
        }
    }
    // A faster ball gets more frames, one for each 2048 of speed up to frames(8): 6144 adds 3.
    const std::int32_t g = std::min(b->speed / 2048, frames(8)) + chaseFrame(*this);
    d = plcTrunc(distToPoint(kept[0], kept[1]));
    if (E && chaseFrame(*this) < g) {
        chaseFrame(*this) = static_cast<std::uint8_t>(std::min(g, 255));
        z = d * speedScale() / std::max(g, 1) + w2 / 10;
    }
    const bool owner = isSyncOwner();
    if (owner && moveModeHold(*this) == 0) {
        moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
        std::uint16_t mode = 0;
        if (z <= 6912 - 12 * st.speedPenalty || d < 513) {
            if (z < 6400 && b->pathY[pathIndex(frames(16))] > static_cast<float>(-scaleByStature(160)) &&
                st.savedAction != 255)
                mode = 4;
            else if (z >= 4352)
                mode = 2;
            else
                mode = b->pathY[k8] < static_cast<float>(-scaleByStature(432)) ? 4 : 2;
        }
        moveMode(*this) = mode;
    }
    if (owner)
        runSpeed(*this) = z;
    std::int32_t e = runSpeed(*this);
    // The contact move overrides the mode chosen above and is held twice as long, so the regular
    // choice doesn't replace it at once.
    if (e < 4352 && chaseContactMove(a, m, d, e)) {
        moveMode(*this) = 5;
        moveModeHold(*this) = static_cast<std::uint8_t>(2 * frames(8));
    }
    // The posted target is a point 1024 units ahead on his heading, not the meeting point.
    if (owner)
        postTargetPoint(st.pos[0] + gameAngleXf(a, 1024.0f), st.pos[2] + gameAngleZf(a, 1024.0f));
    rp[0] = st.targetX;
    rp[2] = st.targetZ;
    // When the ball moves 45 degrees or more off his look, he runs at most a tenth faster than it.
    if (c >= 32)
        e = std::min(e, b->speed * 110 / 100);
    const std::uint16_t k = plTurnToward(a, m, 8192);

    // He turns on the spot only if he is slow, within 64 units and the turn check agrees; in all
    // other cases he keeps running.
    if (e >= 4352 || d >= 64 || turnEndCheck(d, 40) == 0) {
        if (runAlongside(a, e) == 0) {
            switch (moveMode(*this)) {
            case 0: ballStepA(S != 0 ? speedToLanding() : std::min(speedToLanding(), 6400), 1, 4); break;
            case 4: steerRun(a, m, e, d); break;
            case 5: startMotion865(a, m, e, d); break;
            case 6:
                moveStepG(a);
                if (b->pathY[0] >= -256.0f && plcD8(k, st.facing) <= 32) {
                    setAction(27, 98);
                    return;
                }
                break;
            default: updateLocomotion(a, k, e, d); break;
            }
        }
    } else if (canStartRun() != 0) {
        startTurn(m);
    }
    // The step above may have started another action, and the sidesteps and decisions below belong
    // to action 27 only.
    if (st.action != 27 || chaseTurnAround(k) != 0)
        return;

    const std::uint16_t q = towardPlayerSide(*b, m);
    const std::int32_t V74 = 7424 - 12 * st.speedPenalty, V64 = 6400 - 12 * st.speedPenalty;
    if (c <= 16 || (w2 >= 128 && b->speed < V74 && st.speed < V64 && c <= 48))
        side = 1;
    // Once a side is set he closes in on the line, provided he is moving and isn't already looking
    // along it.
    if (w2 >= 193 || side != 0) {
        if (st.speed > 2048 && c >= 8)
            shiftPosition(*this, q, -3.0f);
    } else if (st.speed <= 2048 || w2 >= 160) {
        const bool lowNear = w2 < 176 && b->pathY[pathIndex(frames(4))] > static_cast<float>(-scaleByStature(96));
        const float high = static_cast<float>(-scaleByStature(232) - 1);
        // The ball has to be high at all three samples before he slips toward the line early.
        if (!lowNear && j > 144 && st.speed > 2048 && b->pathY[0] < high && b->pathY[pathIndex(frames(10))] < high &&
            b->pathY[pathIndex(frames(20))] < high && plcD8(refDir(*this), k) <= 32) {
            shiftPosition(*this, q, -3.0f);
            side = 1;
        }
    } else {
        shiftPosition(*this, q, 3.0f);
    }

    if (decideNextAction(17) != 0 || decideGoForBall() != 0 || decideLooseBall(m) != 0)
        return;
    // 1 is a ball slower than 4096, 2 one below 6400 that is also slower than he is, 0 any other.
    // A ball at 5000 and a player at 5500 give 2.
    const std::int32_t e2 = b->speed < 4096 ? 1 : (b->speed < 6400 && b->speed < st.speed) ? 2 : 0;
    makeTeamMatesGiveWay(0);
    if (st.action != 27)
        return;
    if (e <= 4096 || (st.speed <= 6400 && plcD8(st.moveDir, k) < 24)) {
        if (e2 == 1 && b->pathY[0] > -384.0f && std::fabs(b->vspeed) < 6016.0f) {
            // The lock is loaded with one second's worth of frames before the last steps in
            // sub-state 98 begin.
            chaseLock(*this) = static_cast<std::uint8_t>(framesPerSecond());
            toSubState(*this, 98);
            return;
        }
        if (e2 != 0 && plcD8(a, k) >= 80) {
            chaseLock(*this) = static_cast<std::uint8_t>(framesPerSecond());
            toSubState(*this, 98);
        } else if (st.ballDistSq < 0x40000 && plMotionId(anime) != 51 && plcD8(b->dir, m) <= 32 && staysLow(*b)) {
            chaseDribbleHandOver();
        }
    }
}

}  // namespace game
