// Two block techniques against a ball an opponent has just played: the
// stretch, a leg thrown across the ball's line (64), and the running reach
// of a defender who runs beside the ball (37).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/contact/gamePlayerBlockTarget.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Tests whether a defender may start one of two block motions and, when the gates pass, starts it
// as action 12. tryBlockStretch searches the predicted ball path for a contact frame, while
// tryBlockRunReach compares two motions at their own key frames. Both have motionContactPoint work
// out the motion's contact point, read it from the shared gameMotionContactPoint in the match
// state, and turn the gap to the ball into a speed and a direction. Refusals come before the
// writes to facing, speed and block fields.
std::int32_t keyFrameOf(std::int32_t m)
{
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(m));
    return r != nullptr ? r->keyFrame() : 0;
}

// Negative counts become 0 before the cast, since -1 as unsigned would be a huge frame count.
std::int32_t scaled(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n < 0 ? 0 : n))); }

// Takes a 16-bit angle difference that has already wrapped: 0x0100 - 0xFF00 gives 0x0200 and
// counts as left. So do 0 and an exact half turn.
bool leftOf(std::uint16_t v) { return v <= 0x8000; }

}  // namespace

// Shifts facing by 7168, about 39 degrees, while one of the listed motions plays: down when
// mirrored, up otherwise. It reads the playing motion and its mirror flag, so it must run before
// either is replaced.
void Player::applyStepTurn()
{
    if (anime == nullptr)
        return;
    const std::int32_t m = plMotionId(anime);
    const bool turning = m == 3 || (m >= 21 && m <= 23) || m == 182 || m == 183 || m == 190 || (m >= 194 && m <= 199);
    if (!turning)
        return;
    st.facing = static_cast<std::uint16_t>(anime->f.mirror != 0 ? st.facing - 7168 : st.facing + 7168);
}

bool Player::tryBlockStretch(void* recordPtr)
{
    const plBlockTarget* record = static_cast<const plBlockTarget*>(recordPtr);
    const MatchState* s = plact::match();
    const Ball* b = plact::ball();
    if (record == nullptr || s == nullptr || b == nullptr || anime == nullptr)
        return false;
    Player* T = (record->slot >= 1 && record->slot <= 22) ? plact::playerAt(record->slot) : nullptr;
    if (T == nullptr)
        return false;
    // 1.
    if (!plact::controllerIsPlayer() || b->speed < 1024)
        return false;
    // 2.
    const float t = st.kickClock;
    const std::int32_t run = st.speed;
    const std::int32_t ab2 = ability2(3);
    if (ab2 < 90 && run > 2048 && !(t > static_cast<float>(plact::frames(6))))
        return false;
    // The faster he runs, the further kickClock must have got: speed 4096 asks for more than 4096
    // / 256 + 8 = 24 frames, before scaling.
    if (run > 2048 && !(t > static_cast<float>(scaled(run / 256 + 8))))
        return false;
    if (run > 6400)
        return false;
    // 3: the contact frame, where the ball comes nearest.
    auto distAt = [&](std::int32_t i) {
        const std::int32_t k = plBallPathIndex(i);
        return distSqToPointF(b->pathX[k], b->pathZ[k]);
    };
    // A higher ability starts the search later: 99 gives frame 10, 75 gives 10 - 24 / 6 = 6.
    const std::int32_t i0 = 10 - (99 - ab2) / 6;
    const std::int32_t L = scaled(10);
    std::int32_t i = i0;
    if (i0 <= L) {
        // Stays L + 1 if no tested frame has a farther successor; otherwise the first frame after
        // which the ball moves away wins.
        i = L + 1;
        for (std::int32_t j = i0; j <= L; ++j) {
            if (distAt(j) < distAt(j + 1)) {
                i = j;
                break;
            }
        }
    }
    // 4: the late cap.
    const std::int32_t w = plact::frames(20) - scaled(ab2 / 20);
    std::int32_t c = scaled(10);
    if (t < static_cast<float>(w)) {
        // While t is short of w, the contact frame is capped, one frame for each two missing.
        // Unscaled, ability 80 gives w = 16, and t = 10 gives c = 10 - 3 = 7. A cap below 2 frames
        // refuses the block.
        c = scaled(10) - static_cast<std::int32_t>((static_cast<float>(w) - t) / 2.0f);
        if (c < plact::frames(2))
            return false;
    }
    i = std::min(i, c);
    const std::int32_t ki = plBallPathIndex(i);
    // 5.
    if (!(b->pathY[ki] >= static_cast<float>(plact::reachLevel(*this, 144))))
        return false;
    // 6.
    const float px = static_cast<float>(static_cast<std::int32_t>(b->pathX[ki]));
    const float pz = static_cast<float>(static_cast<std::int32_t>(b->pathZ[ki]));
    std::uint16_t a = angleToPoint(px, pz);
    const std::int32_t K = plAngleDiff8(a, st.ballAngle);
    const bool M = leftOf(static_cast<std::uint16_t>(a - st.ballAngle));
    // 7.
    if (K < 24 || K > 120) {
        const std::int32_t N = plAngleDiff8(a, st.facing);
        if (N < 40 || N > 120)
            return false;
        if (N < 64) {
            // With N = 50 the bearing moves 14 * 256 = 3584 toward side M, which makes up what is
            // missing to a quarter turn when the point lies on that side of facing.
            const std::int32_t move = (64 - N) * 256;
            a = static_cast<std::uint16_t>(M ? a + move : a - move);
        }
    }
    // 8.
    if (plAngleDiff8(b->dir, st.ballAngle) < 64)
        return false;
    // 9.
    const std::int32_t dT = T->distSqToPoint(px, pz);
    if (dT > 1048576)
        return false;
    // A slower player already nearer the ball by more than 128 units needs the opponent within 768
    // units of the contact point, 768 * 768 = 589824.
    if (run < 4352 && st.ballDist + 128 < T->st.ballDist && dT > 589824)
        return false;
    // 10.
    if (plAngleDiff8(T->st.facing, st.facing) < 32 || plAngleDiff8(st.ballAngle, st.facing) > 56)
        return false;
    // 11.
    const std::uint16_t a2 = static_cast<std::uint16_t>(M ? a - 16384 : a + 16384);
    // a2 is the contact bearing turned by a quarter, so he stands side-on to the ball. The start
    // sets it as his facing in one step, so a difference of 24, about 34 degrees, or more is
    // refused.
    if (plAngleDiff8(a2, st.facing) >= 24)
        return false;
    // 12.
    std::int32_t m = distSqToPoint(px, pz) < 36864 ? 556 : 557;
    motionContactPoint(m, 10, a2, M ? 1 : 0);
    const float* cp = s->gameMotionContactPoint;
    const float dx = px - cp[0], dz = pz - cp[2];
    // need is the speed that closes the gap between the motion's contact point and the ball, and g
    // below is the direction to close it in.
    std::int32_t need = blockPokeNeed(dx * dx + dz * dz, plMotionDistance(m, 0.0f, 10, gameFrameFactor()),
                                      s->clock.unitsPerFrame);
    std::uint16_t g = plAngleBetween(cp[0], cp[2], px, pz);
    // 13: run corrections.
    if (plAngleDiff8(g, st.moveDir) >= 96 && run > 1024 && plAngleDiff8(st.ballAngle, g) >= 64) {
        // The gap would pull him almost back against his run, so he keeps his direction and gives
        // up a tenth of his speed: 4000 becomes 3600. g then equals moveDir, so the next
        // correction can't also apply.
        need = run * 90 / 100;
        g = st.moveDir;
    }
    if (plAngleDiff8(g, st.moveDir) >= 80 && need < 2048 && run > 1024) {
        m = 417;
        g = st.moveDir;
        need = run - 1024;
    }
    if (plAngleDiff8(g, st.moveDir) >= 32 && run > 4352)
        g = plTurnToward(g, st.moveDir, 8192);
    // 14.
    if (need > 5888 || (need > 3584 && need > run + 1024))
        return false;
    // Bounds the braking: a run of 5000 with a need of 1000 starts at 2952.
    if (need + 2048 < run)
        need = run - 2048;
    if (plAngleDiff8(g, st.moveDir) >= 80 && run > 2048)
        return false;
    // 15: the reach test.
    const float f4 = static_cast<float>(plact::frames(4)), f2 = static_cast<float>(plact::frames(2));
    // Two ways to pass: his own position after 4 scaled frames of drift within 256 units of the
    // point or, failing that, the motion's contact point after 2 within 128.
    const float qx = static_cast<float>(static_cast<std::int32_t>(st.pos[0] + f4 * st.vel[0]));
    const float qz = static_cast<float>(static_cast<std::int32_t>(st.pos[2] + f4 * st.vel[2]));
    if (gameSquaredDistance(qx, qz, px, pz) > 65536.0f) {
        const float q2x = static_cast<float>(static_cast<std::int32_t>(cp[0] + f2 * st.vel[0]));
        const float q2z = static_cast<float>(static_cast<std::int32_t>(cp[2] + f2 * st.vel[2]));
        if (gameSquaredDistance(q2x, q2z, px, pz) > 16384.0f)
            return false;
    }
    // 16: start.
    applyStepTurn();
    anime->f.mirror = M ? 1 : 0;
    ballContactMode() = 0;
    anime->setMotion(m);
    // Slows the motion when the ball is close and t is early: with a limit of 12 frames and t = 2
    // the step is 10 / 20 = 0.5. As t is below the limit, the step stays below 1.
    if (st.ballDist < 320 && ab2 < 90 && t < static_cast<float>(plact::frames(12)))
        anime->f.frameStep = 10.0f / (static_cast<float>(plact::frames(12)) - t + 10.0f);
    st.facing = st.targetFacing = a2;
    blockTarget(*this) = T->st.slot;
    blockBallOpen(*this) = 1;
    blockBodyTried(*this) = 0;
    st.workWordA = st.moveDir = g;
    blockNeedSpeed(*this) = need;
    anime->setBlend(4, 2);
    st.speed = std::min(run, need);
    st.motionSpeed = need;
    blockFlagA(*this) = 2;
    setAction(12, 64);
    postSyncEvent(2);
    return true;
}

// Takes the opponent from the ball controller id instead of a target record. The gates drop balls
// that move off with the player and balls that come almost straight at him.
bool Player::tryBlockRunReach()
{
    const MatchState* s = plact::match();
    const Ball* b = plact::ball();
    if (s == nullptr || b == nullptr || anime == nullptr)
        return false;
    // 1.
    if (!(st.kickClock > static_cast<float>(plact::frames(16))) || !plact::controllerIsPlayer())
        return false;
    const std::uint8_t hs = gamePlayerNumberOfId(&s->ballControllerId);
    Player* H = (hs >= 1 && hs <= 22) ? plact::playerAt(hs) : nullptr;
    if (H == nullptr)
        return false;
    const std::uint16_t aH = st.angleTo[H->st.slot];
    // 2-6.
    if ((b->speed > 5120 || H->st.speed > 5120) && plAngleDiff8(b->dir, st.facing) <= 48)
        return false;
    if (plAngleDiff8(aH, st.ballAngle) <= 48 &&
        (plAngleDiff8(b->dir, st.ballAngle) <= 40 || plAngleDiff8(b->dir, st.moveDir) <= 40))
        return false;
    const std::int32_t sp = b->pathSpeed[plBallPathIndex(plact::frames(10))];
    if (sp > 5120 && plAngleDiff8(st.ballAngle, st.facing) >= 56)
        return false;
    // The start sets facing to moveDir in one step, so the two must already be less than 16, about
    // 22 degrees, apart.
    if (plAngleDiff8(st.facing, st.moveDir) >= 16)
        return false;
    const std::int32_t l = plAngleDiff8(b->dir, st.ballAngle);
    if (l >= 112 || (sp > 8192 && l >= 96))
        return false;
    // 7.
    const std::int32_t k = plBallPathIndex(scaled(10));
    if (plAngleDiff8(angleToPoint(b->pathX[k], b->pathZ[k]), st.ballAngle) <= 10)
        return false;
    if (!(b->pathY[k] >= static_cast<float>(plact::reachLevel(*this, 96))))
        return false;
    // 8.
    const std::int32_t side = leftOf(static_cast<std::uint16_t>(st.ballAngle - st.moveDir)) ? 1 : 0;
    // 9-11: the motion whose contact point runs straighter at the ball.
    struct Try {
        std::int32_t n = 0;
        std::uint16_t w = 0;
        std::int32_t G = 0;
    };
    auto tryMotion = [&](std::int32_t m) {
        Try r;
        r.n = plBallPathIndex(scaled(keyFrameOf(m)));
        motionContactPoint(m, r.n, st.moveDir, side);
        const float* c = s->gameMotionContactPoint;
        r.w = plAngleBetween(c[0], c[2], b->pathX[r.n], b->pathZ[r.n]);
        r.G = plAngleDiff8(st.moveDir, r.w);
        return r;
    };
    const Try t978 = tryMotion(978);
    const Try t976 = tryMotion(976);
    // A tie goes to 978.
    const std::int32_t v = t976.G < t978.G ? 976 : 978;
    // 10: the own-goal test on 976's direction whichever is taken.
    if (plAngleDiff8(st.ownGoalAngle, t976.w) >= 64 && st.speed < 6656)
        return false;
    // Repeats the chosen try because the last one left 976's point in gameMotionContactPoint, and
    // the gap below is measured from that shared point.
    const Try tv = tryMotion(v);
    const std::uint16_t w = tv.w;
    // 12-13.
    if (plAngleDiff8(b->dir, w) <= 20 && plAngleDiff8(aH, w) <= 32 && H->st.ballDist < 288)
        return false;
    if (plAngleDiff8(w, st.moveDir) > 16)
        return false;
    // 14.
    const float* c = s->gameMotionContactPoint;
    const float dx = b->pathX[tv.n] - c[0], dz = b->pathZ[tv.n] - c[2];
    std::int32_t need = blockPokeNeed(dx * dx + dz * dz, plMotionDistance(v, 0.0f, tv.n, gameFrameFactor()),
                                      s->clock.unitsPerFrame);
    // The sum is taken in 64 bits. He may gain less than 1024 over his current speed, and with a
    // topSpeed of 6000 need may not pass 5700.
    if (static_cast<std::int64_t>(need) >= static_cast<std::int64_t>(st.speed) + 1024 || need > st.topSpeed * 95 / 100)
        return false;
    if (st.speed > 2048 && need < st.speed - 2048) {
        if (st.ballDist < 288)
            return false;
        need = st.speed - 2048;
    }
    // 15: start, keeping the run.
    anime->setMotion(v);
    anime->setBlend(8, 2);
    anime->f.mirror = static_cast<std::uint8_t>(side);
    ballContactMode() = 3;
    blockBallOpen(*this) = 1;
    // Order matters: facing takes the old running direction before moveDir is overwritten with the
    // reach direction.
    st.facing = st.moveDir;
    st.moveDir = st.targetFacing = w;
    blockTarget(*this) = H->st.slot;
    blockBodyTried(*this) = 0;
    blockFlagA(*this) = 0;
    st.speed = need;
    st.turnRate = 0;
    setAction(12, 37);
    postSyncEvent(2);
    return true;
}

}  // namespace game
