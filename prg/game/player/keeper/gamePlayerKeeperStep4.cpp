// Goalkeeper decision step 4: the last try of his action chain, for a ball
// that flies at or over him. It chooses a stance or a run back for a high
// ball (action 150), hands over to the save and covering choices, or makes
// a close save (action 173) for a ball already on him.
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"
#include "prg/game/player/plMotionTiming.h"

using namespace gameKeeper;

namespace {

// plFrameFlags bits: each check runs at most once a frame.
constexpr std::uint32_t kBackPedalTried = 0x800;
constexpr std::uint32_t kFastStanceTried = 0x1000;
constexpr std::uint32_t kRunningStanceTried = 0x2000;

bool onceThisFrame(game::Player* k, std::uint32_t bit)
{
    if ((k->st.frameFlags & bit) != 0)
        return false;
    k->st.frameFlags |= bit;
    return true;
}

std::int32_t topSpeed(const game::Player* k) { return 6400 - 12 * k->st.speedPenalty; }

// The conditions the two shot stances share (1, 5, 6, 7 and 8).
bool stanceBasics(const game::Player* k, const game::Ball* b, std::uint16_t a)
{
    if (k->keeper.ballOnTarget == 0 || b->speed < 0x3000)
        return false;
    if (d8(k->st.facing, k->st.baseFacing) > 48 || k->st.ballDist <= 640)
        return false;
    if (d8(k->keeper.watchAngle, b->dir) < 80)
        return false;
    const std::int32_t da = d8(a, b->dir);
    return da >= 24 && da <= 56;
}

// The stance and run-back starts write the action directly.
void startHighBall(game::Player* k, std::int32_t motion, std::uint16_t subState)
{
    if (motion >= 0)
        k->keeper.planMotion = motion;
    k->st.motionSpeed = k->st.speed;
    k->st.vel[1] = 0.0f;
    storeAction(k, 150, subState);
}

std::int32_t add64(std::int32_t a, std::int32_t b)
{
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return s > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(s);
}

}  // namespace

namespace game {

bool Player::keeperFastShotStance(std::uint16_t a, std::int32_t q)
{
    const Ball* b = ball();
    if (b == nullptr || !onceThisFrame(this, kFastStanceTried))
        return false;
    if (!stanceBasics(this, b, a))
        return false;
    const float t = st.kickClock;
    if (!(q > reachSq(this, 896) || (t <= 8.0f && q > reachSq(this, 640))))
        return false;
    if (t < static_cast<float>(frames(2)) || st.speed >= 3072)
        return false;
    storeAction(this, 150, 0);
    return true;
}

bool Player::keeperRunningShotStance(std::uint16_t a, std::int32_t q)
{
    const Ball* b = ball();
    if (b == nullptr || !onceThisFrame(this, kRunningStanceTried))
        return false;
    if (!stanceBasics(this, b, a))
        return false;
    if (q <= reachSq(this, 896) || st.kickClock < static_cast<float>(frames(16)) || st.speed <= 3072)
        return false;
    if (!motionClassA())
        return false;
    keeper.motionMirror = static_cast<std::uint8_t>(mirrorOf(this));
    startHighBall(this, 410, 208);
    return true;
}

bool Player::keeperBackPedalCheck()
{
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    const float t = st.kickClock;
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t w = keeper.watchAngle;
    // 1.
    if (t >= static_cast<float>(frames(gameBallStateClass(this) + 68)) || b->speed < 0x1800)
        return false;
    // 2. A shot on target: a run back while he already runs back fast.
    if (keeper.ballOnTarget != 0) {
        if (!onceThisFrame(this, kBackPedalTried))
            return false;
        const std::int32_t m = frames(20);
        std::int32_t c = m + 1;
        for (std::int32_t i = 0; i <= m; ++i) {
            if (std::fabs(pathX(i)) > static_cast<float>(kGoalLine)) {
                c = i;
                break;
            }
        }
        if (pathX(m) * dir >= -static_cast<float>(kGoalLine))
            return false;
        if (std::fabs(pathY(c) + 624.0f) >= 128.0f && std::fabs(std::fabs(pathZ(c)) - 939.0f) >= 128.0f &&
            st.speed > 5888 && d8(st.moveDir, st.facing) <= 16 && b->speed > st.speed && b->speed < 0x4000 &&
            st.ballDist < 1536 && distToOpponentLead() >= 0x24000 && d8(b->dir, st.facing) <= 32 &&
            distSqToPoint(pathX(m), pathZ(m)) >= 0xC4000 && t > static_cast<float>(frames(8))) {
            startHighBall(this, 426, 192);
            return true;
        }
    }
    // 3.
    const std::uint16_t att = st.baseFacing;
    if (!(d8(b->dir, w) < 96 && st.ballDist > 768 && st.speed >= 2048 && st.speed <= topSpeed(this) &&
          d8(att, w) < 96 && d8(att, st.facing) < 80 && d8(att, b->dir) > 96 && t > static_cast<float>(frames(16)) &&
          st.ownGoalDistSq <= 0x1440000 && b->speed >= 0x3000))
        return false;
    // 4.
    const std::int32_t tt = frames(28);
    if (!(pathX(tt) * dir >= -15513.0f && pathX(frames(16)) * dir >= -static_cast<float>(kGoalLine) &&
          (d8(att, st.moveDir) < 96 || st.pos[0] * dir >= -12441.0f)))
        return false;
    if (nearestOpponentTo(pathX(tt), pathZ(tt)) <= 0x1000000)
        return false;
    // 5. The ball drops into the goal behind him: turn and run back.
    if (pathX(tt) * dir < -static_cast<float>(kGoalLine)) {
        const std::int32_t turn = diff16(att, st.facing);
        if (turn <= 0x2800) {
            const std::uint8_t s = sideOf(st.moveDir, att);
            const std::uint16_t side = static_cast<std::uint16_t>(s == 1 ? st.facing + 0x4000 : st.facing - 0x4000);
            if (st.speed < 4352 || d8(st.moveDir, side) >= 64)
                return false;
            keeper.motionMirror = s;
            st.turnRate = static_cast<std::int16_t>(std::max(turn, 0x3000) / 28);
            startHighBall(this, pathY(0) < -640.0f ? 427 : 429, 192);
            return true;
        }
    }
    // 6. A ball over him from the side: back-pedal toward the far post area.
    if (d8(angleToPoint(pathX(frames(10)), pathZ(frames(10))), att) > 64 && t > static_cast<float>(frames(48))) {
        keeper.motionMirror = sideOf(w, att);
        const std::uint16_t u = angleToPoint(pathX(frames(20)), pathZ(frames(20)));
        const std::uint16_t v = angleToPoint(-13305.0f * dir, u > 0x8000 ? 1475.0f : -1475.0f);
        st.moveDir = d8(att, v) < d8(att, u) ? v : u;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(st.moveDir, 52));
        startHighBall(this, 430, 192);
        return true;
    }
    return false;
}

std::int32_t Player::keeperCloseSaveTurn(void* record)
{
    auto* rec = static_cast<KeeperPlan*>(record);
    const Ball* b = ball();
    if (rec == nullptr || b == nullptr)
        return 0;
    const std::int32_t m = keeper.planMotion;
    const bool met = meetFlag(this) != 0;
    const std::uint16_t pf = planFacing(this);
    const std::uint16_t att = st.baseFacing;
    const float tx = st.specialTargetA, tz = st.specialTargetB;
    // 1. Mirror and aim.
    std::uint8_t mirror = static_cast<std::uint8_t>(mirrorOf(this));
    if (m == 413 && !met) {
        const std::uint16_t a = static_cast<std::uint16_t>(mirrorOf(this) == 0 ? st.facing + 0x2000 : st.facing - 0x2000);
        const std::uint16_t post = plTurnToward(att, angleToPostPoint(a), 0x1000);
        const std::uint16_t aim = d8(post, att) < d8(a, att) ? post : a;
        planAim(this) = aim;
        mirror = sideOf(st.facing, aim);
    } else if ((m == 808 || m == 972) && met) {
        planAim(this) = pf;
        mirror = keeper.motionMirror;
    } else if (m == 413 || m == 808 || m == 972) {
        planAim(this) = pf;
        mirror = sideOf(pf, st.ballAngle);
    } else if (m == 805 || m == 1043) {
        mirror = sideOf(pf, att);
    }
    // 2. The speed that brings the motion's point onto the target.
    const std::int32_t n = frames(18);
    const float factor = gameFrameFactor();
    motionContactPoint(m, 0, pf, mirror);
    const float cx = contactPoint()[0], cz = contactPoint()[2];
    const std::int32_t gap = isqrt((tx - cx) * (tx - cx) + (tz - cz) * (tz - cz));
    std::int32_t v = trunc(static_cast<float>(gap) * (256.0f / factor)) / (n + 1);
    const std::uint16_t md = plAngleBetween(cx, cz, tx, tz);
    // 3. A plan of his own must make the contact.
    if (!met) {
        const std::int32_t kind = std::fabs(pathX(n + 1)) <= 13401.0f ? 0 : 2;
        if (v > st.baseSpeed * (kind == 0 ? 12 : 14) / 10)
            return 0;
        if (checkContactMotion(static_cast<std::uint16_t>(m), 0, pf, st.speed, mirror, 0, n, factor, kind) == 0)
            return 0;
    }
    // 4. Turn toward the planned facing.
    if (turnBySteps(pf) == 0)
        st.facing = plTurnToward(pf, st.facing, 0x2000);
    // 5. Speed cap.
    std::int32_t cap;
    switch (m) {
    case 808: case 413: case 972: cap = st.baseSpeed; break;
    case 805: cap = 6400; break;
    case 1043: cap = st.baseSpeed * 92 / 100; break;
    default: cap = 6144 + 5 * rating(ability(22), 50); break;
    }
    v = std::min(v, cap);
    // 6.
    rec->speed = v;
    rec->motion = static_cast<std::uint16_t>(m);
    rec->moveDir = md;
    rec->facing = pf;
    rec->mirror = mirror;
    return 1;
}

bool Player::keeperCloseSaveCheck()
{
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    // 1.
    if (st.kickClock <= static_cast<float>(frames(48)) || st.speed < 5376 || st.ballDist > 1280 ||
        std::fabs(pathX(frames(18))) > 13721.0f)
        return false;
    // 2. Where the ball is when motion 805 has played.
    const std::int32_t k = plMotionSteps(805, gameFrameFactor());
    const float kx = pathX(k), ky = pathY(k), kz = pathZ(k);
    const std::uint16_t ak = angleToPoint(kx, kz);
    // 3.
    if (!(d8(ak, st.baseFacing) > 64 && d8(ak, b->dir) < 64 && d8(ak, st.facing) < 24 && d8(st.ballAngle, ak) < 104 &&
          (std::fabs(kz) <= 939.0f || std::fabs(st.pos[2]) >= 939.0f)))
        return false;
    // 4. The path is read through the clamped accessor: 2k may lie past its end.
    if (std::fabs(pathX(2 * k)) < static_cast<float>(kGoalLine)) {
        if (keeper.ballOnTarget == 0 || pathSpeed(k) < 0x2000 || st.ownGoalDistSq >= 0x400000)
            return false;
    }
    // 5.
    const std::int32_t m = pickMotionByHeight(ky, 805, keeper.ballOnTarget != 0 ? 413 : 1043);
    // 6.
    if (m == 413 && d8(b->dir, ak) >= 40)
        return false;
    if ((m == 805 || m == 1043) && distToNearestOpponent() <= 0x640000)
        return false;
    if (m == 805 || m == 1043) {
        motionContactPoint(m, 0, st.facing, mirrorOf(this));
        const float cy = contactPoint()[1];
        if (m == 1043 && std::fabs(ky - cy) >= 192.0f)
            return false;
        if (m == 805 && cy - ky >= 224.0f)
            return false;
    }
    // 7.
    keeper.planMotion = m;
    planFacing(this) = ak;
    setTarget(this, kx, ky, kz);
    KeeperPlan rec;
    if (keeperCloseSaveTurn(&rec) == 0)
        return false;
    applyPlan(this, rec);
    setAction(173, 0);
    st.vel[1] = static_cast<float>(keeperLift());
    return true;
}

std::int32_t Player::keeperStep4()
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::uint16_t w = keeper.watchAngle;
    // The look-ahead step e: a keeper of quick reflexes looks only as far as
    // the ball is still coming to him.
    const std::int32_t n = frames(18);
    std::int32_t e = n;
    if (ability2(27) > 75 && pathY(n) > reachHeight(this, 592)) {
        const std::int32_t f12 = frames(12);
        if (f12 > n) {
            e = f12;
        } else {
            e = n + 1;
            for (std::int32_t i = f12; i <= n; ++i) {
                if (d8(angleToPoint(pathX(i), pathZ(i)), b->dir) <= 64) {
                    e = i;
                    break;
                }
            }
        }
    }
    float bx = pathX(e);
    const float bz = pathZ(e);
    const float x1 = pathX(e + 1), z1 = pathZ(e + 1);
    const std::uint16_t a1 = angleToPoint(x1, z1);
    const std::int32_t g = d8(b->dir, a1);
    const std::int32_t q = distSqToPoint(bx, bz);
    const float px = st.pos[0] + st.vel[0], pz = st.pos[2] + st.vel[2];
    const std::int32_t qn = sqDist(px, pz, bx, bz);
    const std::int32_t qn1 = sqDist(px, pz, x1, z1);
    const std::uint16_t ae = angleToPoint(bx, bz);
    // 1. Outside his box, or his save already decided.
    const bool inZone = std::fabs(bx) >= 9328.0f && std::fabs(bx) <= 13657.0f && std::fabs(bz) <= 5160.0f;
    if (!inZone || b->keeperState == 3) {
        if (g <= 64 && keeperLobCheck(a1))
            return 1;
        if (keeperBackPedalCheck())
            return 1;
    }
    // 2.
    if (keeperCloseSaveCheck())
        return 1;
    // 3. The ball goes over the line at e.
    if (std::fabs(bx) > 13593.0f) {
        if (std::fabs(pathX(frames(2))) > static_cast<float>(kGoalLine) && std::fabs(bx) > 13721.0f)
            return keeperBackPedalCheck() ? 1 : 0;
        if (keeperFastShotStance(a1, q))
            return 1;
    }
    // 4.
    if (bx * dir < -13497.0f)
        bx = -13497.0f * dir;
    // 5. A ball along his goal line from an opponent: wide of the posts he
    // leaves his place as the AI ball point for the next steps of the frame.
    const std::uint8_t hs = holderSlot();
    if (std::fabs(pathX(e + 2)) > static_cast<float>(kGoalLine) && keeper.ballOnTarget == 0 && hs >= 1 && hs <= 22 &&
        (hs <= 11 ? 1 : 12) != st.slot) {
        if (std::fabs(st.pos[2]) >= 960.0f)
            setAiPoint(st.pos[0], st.pos[2]);
        return g <= 64 && keeperLobCheck(a1) ? 1 : 0;
    }
    // 6.
    if (!(std::fabs(bx) >= 9328.0f && std::fabs(bx) <= 13657.0f && std::fabs(bz) <= 5128.0f))
        return 0;
    // 7. The opponent at the ball; none means nobody is near the point.
    const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
    Player* opp = ballPlayer(other, 0);
    if (opp != nullptr && (opp->st.action == 16 || opp->st.action == 20))
        opp = ballPlayer(other, 1);
    const std::int32_t dopp = opp != nullptr ? opp->distSqToPoint(bx, bz) : 0x7FFFFFFF;
    // 8. High ball.
    if (pathY(e) < reachHeight(this, 864)) {
        if (g <= 64 && keeperLobCheck(a1))
            return 1;
        return keeperUnderBarCheck(e) ? 1 : 0;
    }
    // 9. Out of reach.
    if (q > reachSq(this, 896) || (t <= static_cast<float>(frames(4)) && q > reachSq(this, 640))) {
        if (pathX(e - 2) * dir > -static_cast<float>(kGoalLine) && d8(st.facing, a1) > 32 &&
            t <= static_cast<float>(frames(48))) {
            if (keeperBackPedalCheck() || keeperFastShotStance(a1, q))
                return 1;
            return keeperRunningShotStance(a1, q) ? 1 : 0;
        }
    }
    // 10. Too early to react to a ball across him.
    if (t < static_cast<float>(frames(gameBallStateClass(this) + 8)) && std::fabs(x1) < static_cast<float>(kGoalLine) &&
        g > 48 && qn1 < reachSq(this, 832))
        return 0;
    // 11. He is nearer than the opponent and the ball goes across him.
    if ((q > qn1 || q > reachSq(this, 656)) && dopp > add64(q, 0x40000) &&
        (q > reachSq(this, 656) || (q > 4096 && d8(b->dir, w) >= 112))) {
        if (pathY(e + 1) > reachHeight(this, 476) && std::fabs(x1) < static_cast<float>(kGoalLine) &&
            g > 64)
            return 0;
    }
    // 12. The opponent is nearer and the ball goes his way.
    if (opp != nullptr && keeper.ballOnTarget == 0 && q > dopp && pathY(e) > -640.0f &&
        d8(b->dir, st.ballAngle) >= 96 &&
        d8(opp->angleToPoint(st.pos[0], st.pos[2]), st.ballAngle) <= 32 &&
        b->pathVspeed[plBallPathIndex(e)] < pathSpeed(e))
        return 0;
    // 13.
    if (keeperChooseSave(qn, qn1, q, ae, w) != 0)
        return 1;
    if (keeperChooseCover(q, qn1, ae, w) != 0)
        return 1;
    return keeperBackPedalCheck() ? 1 : 0;
}

}  // namespace game
