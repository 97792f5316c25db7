// The goalkeeper's reach catch (a low ball a few steps away, taken on the
// run while he turns toward it) and the facing he plans before a catch,
// deflection or save is chosen.
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// plFrameFlags: the reach catch was already tried this frame.
constexpr std::uint32_t kReachCatchTried = 0x8000;

// The squared distance from a path point to the probed contact point, in
// the unsigned 32-bit arithmetic the facing comparison uses.
std::uint32_t probeScore(float x, float z)
{
    const float* c = contactPoint();
    const auto dx = static_cast<std::uint32_t>(trunc(x - c[0]));
    const auto dz = static_cast<std::uint32_t>(trunc(z - c[2]));
    return dx * dx + dz * dz;
}

}  // namespace

namespace game {

void Player::keeperChooseFacing(std::int32_t pathStepN)
{
    const Ball* b = ball();
    if (b == nullptr)
        return;
    const std::int32_t n = pathStepN & 0xFF;
    const float xn = pathX(n), zn = pathZ(n);
    std::uint16_t& planned = st.workWordA;  // planFacing
    // 1. With the ball at his feet he just faces where it goes.
    if (isHolderId(this)) {
        planned = angleToPoint(xn, zn);
        return;
    }
    const std::uint16_t w = keeper.watchAngle;
    const std::uint16_t back = static_cast<std::uint16_t>(b->dir + 0x8000);
    // 2. Of three facings, the one whose contact point comes nearest the
    // ball's point.
    auto score = [&](std::uint16_t f) {
        motionContactPoint(1270, 12, f, 0);
        return probeScore(xn, zn);
    };
    std::uint16_t best = angleToPoint(pathX(n / 2), pathZ(n / 2));
    std::uint32_t bestScore = score(best);
    if (const std::uint32_t s = score(w); s < bestScore) {
        best = w;
        bestScore = s;
    }
    if (score(back) < bestScore)
        best = back;
    // 3. Against a quick ball from the side, face it.
    if (d8(b->dir, w) >= 96 && b->speed > 4096)
        best = plTurnToward(best, back, 4096);
    // 4.
    planned = best;
    // 5.
    const std::uint16_t a = angleToPoint(xn, zn);
    if (d8(st.facing, w) <= 32 && d8(a, st.facing) <= 16 && st.speed > 2048) {
        planned = a;
        return;
    }
    // 6.
    const std::int32_t across = d8(b->dir, w);
    if (d8(a, planned) <= 32 && across >= 64 && across <= 124 && d8(a, w) <= 32)
        planned = plTurnToward(a, back, 4096);
    // 7. Never plan a turn he cannot make in time.
    const std::int32_t e = d8(planned, st.facing);
    if ((e >= 96 && d8(w, st.facing) <= 32) || (e >= 64 && b->speed < 4096))
        planned = st.facing;
}

std::int32_t Player::keeperReachCatch()
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    // 1. Several callers may ask in one frame; only the first is answered.
    if ((st.frameFlags & kReachCatchTried) != 0)
        return 0;
    st.frameFlags |= kReachCatchTried;
    const std::int32_t f12 = frames(12);
    const float dir = static_cast<float>(st.attackDir);
    const float x12 = pathX(f12), z12 = pathZ(f12);
    const float t = st.kickClock;
    const bool someoneHolds = holderIsPlayer();
    const bool lastHis = isHolderSlot(this);
    // 2. A ball at his goal mouth or out wide.
    const bool edge = (x12 * dir < -13449.0f && std::fabs(z12) < 939.0f) || std::fabs(z12) > 5128.0f;
    // 3.
    if (b->speed > 4096 && !someoneHolds && t < static_cast<float>(frames(8)))
        return 0;
    // 4.
    if (!(b->touchKind == 11 || distToOpponentLead() <= 1536 * 1536) &&
        (x12 + static_cast<float>(frames(24)) * st.vel[0]) * dir > -13209.0f)
        return 0;
    // 5.
    if (t >= static_cast<float>(frames(16)) && b->getPosition()[0] * dir < -13497.0f)
        return 0;
    // 6. A team-mate nearer the ball takes it.
    const std::uint8_t side = sideOf(this);
    Player* mate = ballPlayer(side, 0);
    if (mate != nullptr && !mate->isInMotionGroupC() && distSqToPoint(x12, z12) > mate->distSqToPoint(x12, z12))
        return 0;
    // 7.
    if (someoneHolds && !isHolderId(this))
        return 0;
    // 8.
    const std::int32_t bf = d8(b->dir, st.facing);
    if (!edge) {
        if (b->speed >= 768 && !lastHis && bf >= 80)
            return 0;
        if (!lastHis && b->speed > 4096 && bf >= 32 && keeper.ballOnTarget != 0)
            return 0;
    }
    // 9. Only a low ball.
    if (pathY(f12) < -80.0f)
        return 0;
    // 10.
    const std::int32_t tx = trunc(x12), tz = trunc(z12);
    if (std::abs(tz) >= 5160 || static_cast<float>(tx) * dir > -9392.0f)
        return 0;
    if (!lastHis && pathX(f12 + 2) * dir < -13465.0f)
        return 0;
    // 11.
    const float fx = static_cast<float>(tx), fz = static_cast<float>(tz);
    const std::uint16_t at = angleToPoint(fx, fz);
    if (d8(at, st.baseFacing) < 64 && st.pos[0] * dir < -13209.0f)
        return 0;
    if (std::abs(tz + gameAngleZ(at, 128)) > 5160)
        return 0;
    // 12. An opponent nearer the point wins it, unless he is busy striking.
    if (Player* o = ballPlayer(static_cast<std::uint8_t>(side ^ 1), 0)) {
        const std::int64_t qo = o->distSqToPoint(fx, fz);
        if (qo < 256 * 256) {
            const std::int64_t qk = distSqToPoint(fx, fz);
            const std::int64_t e = lastHis ? 128 * 128 : 0;
            const bool striking = (o->st.action == 13 || o->st.action == 68) && frameOf(o) > 16;
            if (qk > qo + e && !striking)
                return 0;
        }
    }
    // 13. Behind his line, not through the near post.
    if (std::fabs(st.pos[0]) > 13465.0f) {
        const float pz = st.pos[2] < 0.0f ? -939.0f : 939.0f;
        if (d8(angleToPoint(-13465.0f * dir, pz), at) <= 32)
            return 0;
    }
    // 14.
    std::uint16_t ref = st.facing;
    const std::int32_t current = motionOf(this);
    if ((current == 341 || current == 751 || current == 920) && anime != nullptr) {
        float head[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        anime->bonePos(16, head);
        ref = angleToPoint(head[0], head[2]);
    }
    if (d8(at, ref) >= 80)
        return 0;
    // 15.
    std::int32_t m = 352;
    std::int32_t mirror = mirrorOf(this);
    if (d8(at, ref) >= 32) {
        m = 351;
        mirror = static_cast<std::uint16_t>(at - st.facing) <= 0x8000 ? 1 : 0;
    }
    // 16. The speed that brings the motion's contact point onto the ball.
    motionContactPoint(m, 12, at, mirror);
    const float* c = contactPoint();
    const float cx = c[0], cz = c[2];
    const std::int32_t gap = isqrt((cx - fx) * (cx - fx) + (cz - fz) * (cz - fz));
    const std::int32_t r = 256 * gameFps() / 60;
    const std::int32_t v = static_cast<std::int32_t>(static_cast<std::int64_t>(gap) * r / (f12 + 1));
    if (v > st.baseSpeed - 256 || v < st.speed - 2560 || v > st.speed + 2560)
        return 0;
    // 17.
    const std::int32_t a = datmanScaleAbove(ability(3), 20);
    if (current == 780) {
        if (v > 6400 - 12 * st.speedPenalty && v >= st.speed + 1024 + 2 * a)
            return 0;
    } else if (v > 7168 && v >= st.speed + 3072 + 2 * a) {
        return 0;
    }
    // 18.
    const std::uint16_t mv = plAngleBetween(cx, cz, fx, fz);
    if (st.speed > 1024 && m == 351 && d8(mv, st.moveDir) >= 96)
        return 0;
    if (!(isHolderTeamKeeper() || st.speed <= 1024) && d8(mv, st.facing) > 32)
        return 0;
    // 19.
    st.facing = ref;
    st.targetSlot = 0;    // coverFlag
    st.contactState = 0;  // contactLock
    st.pos[1] = 0.0f;
    st.speed = v;
    keeper.motionMirror = static_cast<std::uint8_t>(mirror);
    st.workWordA = at;  // planFacing
    // The gather turns him toward the ball point through the turn step,
    // which steers by wantDir: without it he would turn to whatever the
    // last release or run left there, and go down with his back to the ball.
    st.wantDir = at;
    st.moveDir = mv;
    turnBySteps(at);
    keeper.planMotion = m;
    setAction(136, 0);
    st.vel[1] = static_cast<float>(keeperLift());
    return 1;
}

}  // namespace game
