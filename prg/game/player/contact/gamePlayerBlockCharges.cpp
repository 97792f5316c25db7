// The body charges of the block: the defender runs his body into the line
// between the target opponent and the ball, as a fast charge (206), a
// shoulder charge (32) or a charge run (36), chosen by run speed and
// ability.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/contact/gamePlayerBlockTarget.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// Set while a pass has been chosen and not yet struck (the pass executor
// clears it when the ball leaves the foot).
std::uint8_t gamePassPending = 0;

namespace game {

namespace {

// A motion missing from the archive counts as key frame 0. The fast charge can live with that
// because it divides by n + 1 and by max(n, 1), never by the bare frame number.
std::int32_t keyFrameOf(std::int32_t m)
{
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(m));
    return r != nullptr ? r->keyFrame() : 0;
}
// Negative counts become 0 before the unsigned cast, which would otherwise turn them into huge
// frame numbers; a key frame shortened by a late start can get there.
std::int32_t scaled(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n < 0 ? 0 : n))); }
std::int32_t F(std::int32_t n) { return plact::frames(n); }
// Steps past the end of the predicted path read its last entry and negative ones its first, so
// frame counts can serve as indices unchecked.
std::int32_t idx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }
// Expects the difference of two 16-bit angles, where wrapping gives the right side across zero:
// 0x1000 - 0xF000 becomes 0x2000, which is left. Exactly 0 and exactly 0x8000 count as left too.
bool leftOf(std::uint16_t v) { return v <= 0x8000; }
// Two scales of angle difference are in use: d8 is compared with small limits such as 48, full
// with 16-bit ones such as 12288. A limit cannot be moved from one to the other unconverted.
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
std::int32_t full(std::uint16_t a, std::uint16_t b) { return plAngleDiff(a, b); }
float truncF(float v) { return static_cast<float>(plcTrunc(v)); }

// A slot outside 1 to 22 gives null, and each charge then returns false before it has changed any
// field.
Player* targetOf(const plBlockTarget& r) { return (r.slot >= 1 && r.slot <= 22) ? plact::playerAt(r.slot) : nullptr; }

// The ball is low at path step k: at or below the player's knee reach.
bool lowAt(const Player& p, const Ball& b, std::int32_t k)
{
    // Heights are negative upward, so low means greater or equal: for a height of 180 the limit is
    // -144, a ball at -100 is low and one at -150 is not.
    const float knee = -0.8f * static_cast<float>(p.heightCm());
    return b.pathY[idx(k)] >= knee;
}

// need(m, n, s, P) over the motion's travel to frame n.
std::int32_t needOver(Player& p, std::int32_t m, std::int32_t n, float s, float px, float pz)
{
    // Measures from the shared contact point, so motionContactPoint must have run for the same
    // motion just before the call.
    const float* C = plcContactPoint();
    const float dx = C[0] - px, dz = C[2] - pz;
    return plcSpeedFor(plcTrunc(std::sqrt(dx * dx + dz * dz)), plMotionDistance(m, 0.0f, n, s));
    (void)p;
}

bool controllerIsPlayer() { return plact::controllerIsPlayer(); }

}  // namespace

// Filters out situations where no charge makes sense, then hands the same record to one starter
// and returns its answer. A starter that refuses is not followed by another, so the block attempt
// ends there for this call. Nothing on the player is changed here; the starters do that after
// their own checks have passed.
bool Player::tryBlockBodyCharge(void* recordPtr)
{
    const plBlockTarget* r = static_cast<const plBlockTarget*>(recordPtr);
    const Ball* b = plact::ball();
    Player* T = r != nullptr ? targetOf(*r) : nullptr;
    if (T == nullptr || b == nullptr || anime == nullptr)
        return false;
    const std::int32_t ab2 = ability2(3);
    const std::int32_t s3 = datmanScaleAbove(ability(3), 20);
    // 1-2.
    if (st.ballDist < 128 || st.kickClock < static_cast<float>(scaled(6 - ab2 / 20)))
        return false;
    // Looks ten scaled frames ahead: an opponent within 192 of a ball that will be slower than
    // 2048 has it under close control, and the body charge is refused.
    const std::int32_t k = scaled(10);
    if (T->st.ballDist < 192 && b->pathSpeed[idx(k)] < 2048)
        return false;
    // 3.
    std::int32_t p = d8(b->dir, T->st.facing) >= 80 ? full(T->st.facing, st.ballAngle) : full(b->dir, st.ballAngle);
    p = std::min(p, full(T->st.facing, st.facing));
    // 4.
    std::uint16_t w = angleToPoint(b->pathX[idx(k)], b->pathZ[idx(k)]);
    // On a 65536-unit turn 8192 is 45 degrees: both players face much the same way and the ball is
    // heading for the blocker's own goal side.
    if (full(st.ownGoalAngle, w) <= 8192 && full(T->st.facing, st.facing) <= 8192)
        return false;
    // 5.
    if (d8(st.facing, w) >= 48)
        w = st.ballAngle;
    // Must follow the fallback above, since q is to measure the direction finally chosen, either
    // the future ball point or the present ball.
    const std::int32_t q = full(w, st.facing);
    // 6.
    if (!(r->shoulder == 0 && q <= 12288)) {
        // Only a record with shoulder set can pass this branch. With shoulder 0 it is entered
        // because q is above 12288, and the q test below refuses exactly that.
        if (r->contest != 0 || r->targetKick != 0)
            return false;
        // Better ability accepts a shorter clock: s3 of 90 needs 8 - 3 = 5 frames, s3 of 30 needs
        // 7.
        if (st.kickClock < static_cast<float>(scaled(8 - s3 / 30)))
            return false;
        if (d8(st.facing, st.ballAngle) > 64 || q > 12288)
            return false;
        if (d8(T->st.moveDir, st.moveDir) < 32 && d8(st.angleTo[T->st.slot], w) < 32)
            return false;
        // 112896 is 336 squared, so this narrow band of angles is refused only when the target is
        // farther than 336.
        if (p >= 18432 && p <= 20479 && r->distSq > 112896)
            return false;
    }
    // 7: exactly one starter.
    const std::int32_t run = st.speed;
    // From 6912 up the fast charge is taken at any distance, between 6401 and 6911 only within
    // 336. A run of 6500 at distance 400 therefore falls through, is too quick for the shoulder
    // charge and ends in the charge run.
    if (run > 6400 && (run >= 6912 || r->distSq <= 112896))
        return tryBlockChargeFast(recordPtr);
    if (ab2 >= 50 && run < 5120)
        return tryBlockShoulderCharge(recordPtr);
    return tryBlockChargeRun(recordPtr);
}

// Keeps the blocker's momentum: the needed speed may not exceed his present or top speed, and he
// may turn only when there is plenty of time. All tests come before the first write, so a refusal
// leaves the player as he was.
bool Player::tryBlockChargeFast(void* recordPtr)
{
    const plBlockTarget* r = static_cast<const plBlockTarget*>(recordPtr);
    const Ball* b = plact::ball();
    Player* T = r != nullptr ? targetOf(*r) : nullptr;
    if (T == nullptr || b == nullptr || anime == nullptr)
        return false;
    const std::int32_t ab2 = ability2(3);
    const std::int32_t s3 = datmanScaleAbove(ability(3), 20);
    // 1.
    if (st.speed < 6400)
        return false;
    // Refuses a charge from behind: nearly equal facings, or moderately close ones with the
    // opponent and the ball in almost the same direction.
    const std::int32_t e = d8(T->st.facing, st.facing);
    if (e <= 16 || (e <= 48 && d8(st.angleTo[T->st.slot], st.ballAngle) <= 24))
        return false;
    // 2.
    std::int32_t kf = keyFrameOf(1077);
    // With little time left, half of the shortfall comes off the key frame: with F(12) at 12, a
    // clock of 6 and key frame 10 give 7. This only places the first estimate; step 5 takes n from
    // the full key frame of the chosen motion.
    if (st.kickClock <= static_cast<float>(F(12)))
        kf = plcTrunc(static_cast<float>(kf) - (static_cast<float>(F(12)) - st.kickClock) * 0.5f);
    std::int32_t ki = idx(scaled(kf));
    float px = truncF(b->pathX[ki]), pz = truncF(b->pathZ[ki]);
    // 3.
    if (st.ballDist + 192 < T->st.ballDist && T->distSqToPoint(px, pz) > 147456)
        return false;
    // 4.
    std::uint16_t w = angleToPoint(px, pz);
    if (d8(st.facing, w) >= 48)
        w = st.ballAngle;
    // The same test as above, now on the fallback: if the present ball is also too far to the
    // side, neither direction is usable.
    if (d8(st.facing, w) >= 48)
        return false;
    // 5.
    const std::int32_t m = (d8(w, st.facing) >= 10 && d8(T->st.facing, w) >= 80) ? 1078 : 1077;
    const std::int32_t n = scaled(keyFrameOf(m));
    if (!lowAt(*this, *b, n))
        return false;
    // 6.
    px = truncF(b->pathX[idx(n)]);
    pz = truncF(b->pathZ[idx(n)]);
    const std::uint16_t a = angleToPoint(px, pz);
    const bool M = leftOf(static_cast<std::uint16_t>(a - st.facing));
    motionContactPoint(m, n, a, M ? 1 : 0);
    const float* C = plcContactPoint();
    const float Cx = C[0], Cz = C[2];
    // 7.
    const float dx = Cx - px, dz = Cz - pz;
    std::int32_t need =
        plcTrunc(static_cast<float>(plcTrunc(std::sqrt(dx * dx + dz * dz))) * plcSpeedScale() / static_cast<float>(n + 1));
    const std::int32_t cap = std::min(st.speed, st.topSpeed);
    // He can shed at most 2048: at speed 7000 a need of 3000 is raised to 4952. The cap test has
    // to come afterwards, because the raised value can still exceed the top speed.
    if (st.speed > need + 2048)
        need = st.speed - 2048;
    if (need > cap)
        return false;
    // 8.
    std::uint16_t u = st.facing, v = st.moveDir;
    // Below 32 frames he keeps his present facing and run direction, so the contact depends on his
    // line already being good.
    if (st.kickClock >= static_cast<float>(F(32))) {
        u = plTurnToward(a, st.facing, 2048);
        const std::uint16_t bdir = plAngleBetween(Cx, Cz, px, pz);
        // The permitted change of run direction grows slightly with ability: s3 of 60 gives 572 *
        // 5 = 2860, about 16 degrees. If controllerIsPlayer is false a larger turn refuses the
        // charge; otherwise the turn is cut to this limit.
        const std::int32_t lim = (s3 + 512) * 5;
        if (!controllerIsPlayer() && full(st.moveDir, bdir) > lim)
            return false;
        v = plTurnToward(bdir, st.moveDir, static_cast<std::uint16_t>(lim));
    }
    // 9: start.
    plact::ballStance(*this) = 0;
    blockTarget(*this) = T->st.slot;
    // blockContactStep does nothing while this is 0, and a body attempt that failed in an earlier
    // block would leave the next flag at 1 and bar a new one. All three starters therefore reset
    // both.
    blockBallOpen(*this) = 1;
    blockBodyTried(*this) = 0;
    anime->f.mirror = M ? 1 : 0;
    st.workWordA = st.moveDir = v;
    st.targetFacing = u;
    blockFlagA(*this) = 0;
    float f = gameFrameFactor();
    // A late start by a blocker with ab2 under 90 plays at 0.8 of the normal rate. The flag value
    // 2 also reaches blockContactStep, where mode 0 then sets contact mode 3 whenever the ball is
    // missed.
    if (st.kickClock < static_cast<float>(F(20)) && ab2 < 90) {
        plact::ballStance(*this) = 3;
        blockFlagA(*this) = 2;
        f = 0.8f * gameFrameFactor();
    }
    anime->setMotion(m);
    anime->setBlend(6, 2);
    st.speed = need;
    // Spreads the turn over the frames up to contact: 2048 over 8 frames is 256 per frame. The
    // lower bound of 1 covers a key frame of 0.
    st.turnRate = static_cast<std::int16_t>(full(u, st.facing) / std::max(n, 1));
    anime->f.frameStep = f;
    // Action 12 is common to the three charges and the second number tells them apart.
    // tryBlockShoulderCharge also refuses a target who is in action 12 himself.
    setAction(12, 206);
    postSyncEvent(2);
    return true;
}

// Plans for contact at frame 10 of the motion, computes the speed needed to bring the contact
// point onto the ball's path, and starts only if a bounded change of speed can deliver it.
bool Player::tryBlockShoulderCharge(void* recordPtr)
{
    const plBlockTarget* r = static_cast<const plBlockTarget*>(recordPtr);
    const Ball* b = plact::ball();
    const MatchState* s = plact::match();
    Player* T = r != nullptr ? targetOf(*r) : nullptr;
    if (T == nullptr || b == nullptr || s == nullptr || anime == nullptr)
        return false;
    const std::int32_t s3 = datmanScaleAbove(ability(3), 20);
    // 1-2.
    if (r->contest != 0 || st.kickClock < static_cast<float>(F(8)))
        return false;
    if (st.kickClock <= static_cast<float>(F(12)) && b->speed > 3584 && st.speed > 3584 && d8(st.ballAngle, st.facing) >= 64)
        return false;
    // 3-4.
    if (d8(b->dir, st.ballAngle) <= 64 && r->distSq > 102400)
        return false;
    const std::int32_t tm = plMotionId(T->anime);
    if (tm == 54 || tm == 57 || tm == 71 || tm == 77 || T->st.action == 12)
        return false;
    // 5.
    if (!(gamePassPending <= 1 && d8(b->dir, st.ownGoalAngle) >= 96) && st.speed >= 4352 && T->st.speed > 3840)
        return false;
    // 6.
    std::int32_t e = scaled(10);
    // Inside the last ten frames the lead shrinks with the clock: with F(10) at 10, a clock of 7
    // gives 7 frames before scaling. The floor of F(2) below keeps some time for blend and turn.
    if (st.kickClock < static_cast<float>(F(10)))
        e = scaled(plcTrunc(10.0f - (static_cast<float>(F(10)) - st.kickClock)));
    e = std::max(e, F(2));
    // 7.
    const float px = b->pathX[idx(e)], pz = b->pathZ[idx(e)];
    const std::uint16_t a = angleToPoint(px, pz);
    const std::int32_t d = d8(b->dir, a);
    if ((d <= 48 && T->st.speed > 4352) || (d <= 32 && b->speed > 2048))
        return false;
    // 8-10.
    const std::int32_t f = d8(a, st.facing);
    if (f > 40)
        return false;
    // A slow ball with time to spare lifts this extra aim test; s3 of 69 needs 3 + 32 = 35 scaled
    // frames. Otherwise a charge under player control is refused when both the record's angle and
    // the ball point are more than 24 off his facing.
    if (!(b->speed <= 2048 && plcTrunc(st.kickClock) >= scaled((99 - s3) / 10 + 32)) && controllerIsPlayer() &&
        d8(r->angle, st.facing) > 24 && f > 24)
        return false;
    if (st.speed > 2048 && (f >= 40 || d8(st.moveDir, a) >= 48))
        return false;
    // 11: the motion.
    std::int32_t m = 0;
    // Ability is the percentage for motion 1152, and one in eight of the remaining cases gets it
    // too: s3 of 60 gives about 65 percent, with the rest split evenly between 448 and 915.
    // blockBodyContact gives 915 its own reaction to a judged foul.
    if (gameRandomPercent(static_cast<std::uint16_t>(s3)) || (sysRandomNext() & 7u) == 0)
        m = 1152;
    else
        m = (sysRandomNext() & 1u) != 0 ? 448 : 915;
    // 12.
    const std::int32_t mirror0 = plcStrongFoot(*this);
    motionContactPoint(m, 10, a, mirror0);
    const float Cx = plcContactPoint()[0], Cz = plcContactPoint()[2];
    std::int32_t need = needOver(*this, m, 10, r->speedFactor, px, pz);
    const std::uint16_t g = plAngleBetween(Cx, Cz, px, pz);
    // 13.
    if (d8(st.angleTo[T->st.slot], st.ballAngle) <= 24 && d8(T->st.facing, st.facing) <= 32 && need >= 2048)
        need -= 2048;
    // 14.
    std::int32_t cap = d8(st.moveDir, a) >= 80 ? 512 : limitSpeedByTurn(5120, st.moveDir, a, 64, 0);
    // The floor of 3584 is applied last and wins: at speed 1000 the cap is first 1512, then 3584,
    // while at 4000 a limit of 5120 becomes 4512. It overrides the 512 for a wrong run direction
    // as well.
    cap = std::max(std::min(cap, st.speed + 512), 3584);
    if (need > cap)
        return false;
    // 15.
    if (st.speed >= 1536 && d8(st.moveDir, g) > 32)
        return false;
    // 16: start.
    plact::ballStance(*this) = 0;
    blockTarget(*this) = T->st.slot;
    blockBallOpen(*this) = 1;
    blockBodyTried(*this) = 0;
    anime->f.mirror = static_cast<std::uint8_t>(mirror0);
    applyStepTurn();
    // Speeding up is limited to 2048 in one go: from 500 with a need of 3000 he gets 2548. A need
    // more than 2048 below his speed matches neither branch and leaves the speed unchanged.
    if (need > st.speed + 2048)
        st.speed += 2048;
    else if (need + 2048 >= st.speed)
        st.speed = need;
    st.motionSpeed = st.speed;
    st.targetFacing = a;
    blockFlagA(*this) = 0;
    anime->setMotion(m);
    anime->setBlend(plcTrunc(static_cast<float>(e) * gameFrameFactor()), 2);
    // Blend and turn both run over e, so he faces the ball point at about the time the contact is
    // due.
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(a, std::max(e, 1)));
    st.moveDir = g;
    if (plIsBallTouchMotion(static_cast<std::uint32_t>(m)))
        updateMotionSpeed();
    setAction(12, 32);
    postSyncEvent(2);
    return true;
}

// Picks a step n on the ball's path, checks that the opponent will be around that point too, then
// tries two motions for one whose needed speed and direction fit the present run. Later tests use
// the adjusted n, so its corrections must stay ahead of them.
bool Player::tryBlockChargeRun(void* recordPtr)
{
    const plBlockTarget* r = static_cast<const plBlockTarget*>(recordPtr);
    const Ball* b = plact::ball();
    const MatchState* s = plact::match();
    Player* T = r != nullptr ? targetOf(*r) : nullptr;
    if (T == nullptr || b == nullptr || s == nullptr || anime == nullptr)
        return false;
    const std::int32_t ab2 = ability2(3);
    const std::int32_t s3 = datmanScaleAbove(ability(3), 20);
    // 1.
    if (!(st.kickClock > static_cast<float>(F(4))))
        return false;
    if (st.kickClock <= static_cast<float>(F(8)) && b->speed > 3584 && st.speed > 3584)
        return false;
    // 2.
    std::int32_t n = plMotionFrameCount(16, gameFrameFactor());
    const std::int32_t h = b->speed >= 8192 ? b->speed / 4096 + F(16) : F(14);
    // The clock below which the run counts as late; ability lowers it. For a slower ball with
    // F(14) at 14 and ab2 of 80 it is 14 - 4 = 10, and a clock of 6 then takes 2 frames off the
    // shorter plan.
    const std::int32_t W = h - scaled(ab2 / 20);
    if (st.kickClock < static_cast<float>(W)) {
        n = plMotionFrameCount(10, gameFrameFactor()) - plcTrunc((static_cast<float>(W) - st.kickClock) * 0.5f);
        if (n < F(2))
            return false;
    }
    // 3.
    auto offRun = [&](std::int32_t i) { return d8(angleToPoint(b->pathX[idx(i)], b->pathZ[idx(i)]), st.moveDir); };
    if (offRun(n) >= 24) {
        if (n <= 12) {
            n = 12;
        } else {
            // Finds the first step where the ball stops coming closer to his run line: differences
            // of 30, 22 and 25 at steps 12, 13 and 14 give 13. Without such a step n stays as it
            // was.
            for (std::int32_t i = 12; i < n; ++i) {
                if (offRun(i) <= offRun(i + 1)) {
                    n = i;
                    break;
                }
            }
        }
    }
    // 4.
    const float px = truncF(b->pathX[idx(n)]), pz = truncF(b->pathZ[idx(n)]);
    // Playback rate that brings frame 10 of the motion to step n; for n of 16 it is 0.625.
    const float rate = 10.0f / static_cast<float>(n);
    std::uint16_t w = angleToPoint(px, pz);
    if (d8(st.facing, w) >= 96)
        w = st.ballAngle;
    const std::int32_t e = d8(b->dir, w);
    const bool free = !controllerIsPlayer();
    // 5-9.
    if (free && d8(T->st.facing, w) <= 96)
        return false;
    const std::int32_t sp = b->pathSpeed[idx(n)];
    if ((sp > 3072 || T->st.ballDist < 256) && e <= 96 && d8(b->dir, st.ballAngle) <= 96)
        return false;
    if (e <= 96 && d8(b->dir, st.moveDir) <= 96 && T->st.ballDist <= 256 && b->speed < 1024)
        return false;
    if (T->st.ballDist <= 192 && T->st.action == 2)
        return false;
    if (e <= 80 && d8(b->dir, st.ballAngle) <= 32 && st.kickClock <= static_cast<float>(F(18)) && sp > 4096)
        return false;
    if (free && d8(w, T->st.facing) <= 64)
        return false;
    // 10: the side.
    const std::int32_t l = d8(b->dir, st.ballAngle);
    // When the ball crosses his view roughly sideways, its travel direction decides the side;
    // otherwise the position of the meeting point does.
    const bool M = (l >= 80 && l <= 120) ? leftOf(static_cast<std::uint16_t>(b->dir - st.ballAngle))
                                         : leftOf(static_cast<std::uint16_t>(angleToPoint(px, pz) - st.facing));
    // 11.
    const std::int32_t dT = T->distSqToPoint(px, pz);
    if (dT > 262144)
        return false;
    if (dT > 147456 && st.controlKind != 0 && gameComLevelSetting() <= 2)
        return false;
    if (st.speed < 4352 && st.ballDist + 128 < T->st.ballDist && dT > 147456)
        return false;
    // 12-13.
    if (!lowAt(*this, *b, n))
        return false;
    // Limits the turn to 6144, about 34 degrees. From here on w is the facing he can reach, not
    // the direction of the point, which is why u is computed afresh below.
    w = plTurnToward(w, st.facing, 6144);
    if (st.speed > 2048 && d8(st.moveDir, w) >= 32)
        return false;
    // 14: the race to the point.
    const float fn = static_cast<float>(n);
    const float qx = truncF(st.pos[0] + fn * st.vel[0]), qz = truncF(st.pos[2] + fn * st.vel[2]);
    const float tx = truncF(T->st.pos[0] + fn * T->st.vel[0]), tz = truncF(T->st.pos[2] + fn * T->st.vel[2]);
    // Both players are carried forward n steps at their present velocity. 409600 is 640 squared
    // and is added to a squared distance: if the blocker ends 300 from the point, the opponent may
    // end up to about 707 from it.
    if ((tx - px) * (tx - px) + (tz - pz) * (tz - pz) > (qx - px) * (qx - px) + (qz - pz) * (qz - pz) + 409600.0f)
        return false;
    // 15: the motion.
    std::int32_t m = 0, need2 = 0;
    std::uint16_t ef = 0;
    float Cx = 0.0f, Cz = 0.0f;
    // The order is a preference: 706 is taken if it fits, and 900 is tried only after it fails and
    // under the conditions below.
    for (std::int32_t cand : {706, 900}) {
        if (cand == 900 && !(st.ballDist <= 448 || T->st.ballDist >= 256 || st.speed >= 7424))
            continue;
        const std::uint16_t efc = plMotionEndFacing(w, cand, M ? 1 : 0);
        motionContactPoint(cand, plMotionDuration(cand), efc, M ? 1 : 0);
        const float cx = plcContactPoint()[0], cz = plcContactPoint()[2];
        const std::int32_t need = needOver(*this, cand, 10, rate, px, pz);
        std::int32_t n2 = need;
        // Slowing is limited to 2048, so a need far below the present speed is raised. When
        // controllerIsPlayer is false the raised value rules the motion out, as he would overrun
        // the point.
        if (st.speed > 2048 && need <= st.speed - 2048)
            n2 = st.speed - 2048;
        if (free && n2 > need)
            continue;
        const std::int32_t x = ability(3) <= 20 ? 0 : (ability(3) - 20) * 100 / 80;
        const std::int32_t lim =
            std::clamp(limitSpeedByTurn(std::max(st.speed, 2 * x + 2560), st.moveDir, w, 64, 0), 3584, 7424);
        if (n2 > lim)
            continue;
        // The contact point is copied along with the motion because the shared one holds whatever
        // the last motionContactPoint call computed.
        m = cand;
        need2 = n2;
        ef = efc;
        Cx = cx;
        Cz = cz;
        break;
    }
    if (m == 0)
        return false;
    // 16-17.
    const std::uint16_t u = angleToPoint(px, pz);
    if (st.speed > 2048 && d8(st.moveDir, u) >= 48)
        return false;
    std::uint16_t g = plAngleBetween(0.0f, 0.0f, truncF(px - Cx), truncF(pz - Cz));
    std::int32_t d = d8(st.moveDir, g);
    if (d >= 32) {
        // A poor line to the contact is accepted only at speed when the ball point itself lies
        // ahead; he then runs straight at that point.
        if (!(st.speed > 4352 && d8(st.moveDir, u) < 32))
            return false;
        g = u;
        d = d8(st.moveDir, u);
    }
    if (d >= 16 && st.speed > 5376)
        return false;
    // 18.
    const std::int32_t blend = scaled((99 - s3) / 10 + 8) >= plcTrunc(st.kickClock) ? 16 : n;
    // 19: start.
    anime->setMotion(m);
    anime->f.frameStep = motionProgress(blend);
    plact::ballStance(*this) = 0;
    blockFlagA(*this) = 0;
    blockTarget(*this) = T->st.slot;
    blockBodyTried(*this) = 0;
    blockBallOpen(*this) = 1;
    anime->f.mirror = M ? 1 : 0;
    // Facing jumps straight to the end facing of the motion and the turn rate is 0, unlike the
    // other two charges, which turn over several frames.
    st.facing = st.targetFacing = ef;
    st.turnRate = 0;
    st.moveDir = g;
    st.motionSpeed = st.speed = need2;
    if (plIsBallTouchMotion(static_cast<std::uint32_t>(m)))
        updateMotionSpeed();
    anime->setBlend(plcTrunc(static_cast<float>(blend) * gameFrameFactor()), 2);
    setAction(12, 36);
    postSyncEvent(2);
    return true;
}

}  // namespace game
