// Small tests and planners that the goalkeeper's decisions and saves ask:
// an own-goal risk, the restart phase, his reaction time, the lift a save
// gives the ball, team-mates and posts in the ball's way, the deflection
// aim, the dive set-up, whether the ball is too strong to hold, and the
// stance input of a keeper a person may steer.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameGoal.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace game {

// Answers the keeper's questions about the ball's coming path and turns ratings and random rolls
// into delays, angles and limits, so asking twice can give different answers. Most results are
// plain return values, but diveSetUp also stores a direction in guardPlanDir, keeperMustParry may
// move catchPoint, and keeperStanceHelper changes control and stick state. keeperDeflectAim builds
// a direction and may hand it to keeperParryAim, which keeps or replaces it. Methods that fetch
// the ball return 0, false or an unadjusted direction when there is none.
std::int32_t Player::keeperOwnGoalRisk(std::int32_t k, std::uint16_t dir)
{
    const Ball* b = ball();
    if (b == nullptr || st.workWordB != 0 || isHolderTeamKeeper())
        return 0;
    if (d8(b->dir, st.baseFacing) > 56)
        return 0;
    const std::uint16_t t = plTurnToward(static_cast<std::uint16_t>(st.baseFacing + 0x8000), dir, 4096);
    // Turns a speed into units per frame: at 60 frames a second the divisor is 256, so a component
    // of 2560 is 10 a frame. That step is truncated before it is multiplied out over frames(16).
    const float scale = static_cast<float>(gameFps()) * 256.0f / 60.0f;
    const std::int32_t speed12 = b->pathSpeed[plBallPathIndex(frames(12))];
    const std::int32_t m = trunc(static_cast<float>(gameAngleX(t, speed12)) / scale) * frames(16);
    // Multiplying by attackDir folds both ends into one test; the result is 1 when the point k
    // plus the projected travel lies beyond his own goal line.
    return (static_cast<float>(m) + pathX(k)) * static_cast<float>(st.attackDir) < -static_cast<float>(kGoalLine) ? 1 : 0;
}

bool Player::isRestartPhase()
{
    if (gameRefereeStopCounter() > 0)
        return false;
    const std::uint8_t phase = matchPhase();
    if (phase == 0) {
        if (std::abs(trunc(pathX(0))) > 13529)
            return false;
        // A player with role 0 passes whatever the flag says; the others pass while it is clear.
        return !(st.role != 0 && plShared().keeperBallFlag != 0);
    }
    if (phase == 5) {
        // Low bits of 1 mean side 1, and any other value counts as side 0.
        const std::uint8_t side = (st.playerId & 7u) == 1 ? 1 : 0;
        return gameManagerHook27() && side == plShared().hookSide;
    }
    return false;
}

std::int32_t Player::keeperReactionFrames()
{
    const std::int32_t handling = handlingOf(this);
    std::int32_t b = handling / 4;
    switch (gameTeamPlayerStyle(this)) {
    case 0: b += 10; break;
    case 1: b += 2; break;
    case 3: b -= 10; break;
    case 4: b = 0; break;
    default: break;
    }
    // This comes after the style bonus, so a low rating wipes the bonus out too.
    if (ability(27) <= 20 || reflexOf(this) < 75)
        b = 0;
    // Handling of 79 or less costs the full 6; above that the cost drops to 4 at 80 and to 0 at 96
    // and up.
    const std::int32_t base = 99 - handling >= 20 ? 6 : (99 - handling) / 4;
    const std::int32_t part = gameRandomBelow((35 - b) / 4) + base;
    // A higher b helps twice, with a narrower random part and a better chance of the shorter
    // delay. Handling 90 with style 1 gives b 24, hence a 6 in 100 chance of adding 2 instead of
    // 4.
    const std::int32_t n = static_cast<std::int32_t>(rnd() % 100u) < b / 4 ? part + 2 : part + 4;
    return framesDirect(n);
}

std::int32_t Player::keeperLiftFromBall()
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    // The asking keeper's own reflex counts.
    const std::int32_t r = reflexOf(this);
    const std::int32_t d = trunc(b->vspeed / 188.0f);
    const bool risingFast = b->vspeed < -3008.0f;
    const bool high = b->pos[1] < -368.0f;
    if (risingFast && high) {
        // Reverses the ball's vertical movement by 80 to 199 percent: d of -20 gives 16 to 39. The
        // two returns in this block skip the clamp at the end.
        if (b->speed > (r + 640) * 32)
            return -(d * (80 + static_cast<std::int32_t>(rnd() % 120u)) / 100);
        return gameRandomSigned(d / 4) - d;
    }
    std::int32_t e = gameRandomBelow(d >> 1) - d;
    // A weak lift on a high ball is scattered both ways. Otherwise the roll pushes the lift
    // further in the direction it already has, with twice the range on the negative side: at speed
    // 15360 the bounds are 20 and 10.
    if (std::abs(e) < 24 && !risingFast && high)
        e += gameRandomSigned(b->speed / 384);
    else if (e > 0)
        e += gameRandomBelow(b->speed / 1536);
    else
        e -= gameRandomBelow(b->speed / 768);
    return std::clamp(e, -64, 64);
}

std::int32_t Player::teammateInBallPath(std::int32_t k)
{
    // Heights are negative upward, so a ball above 384 at that moment is taken to pass over
    // everyone.
    if (pathY(k) < -384.0f)
        return 0;
    const std::int32_t toPoint = distSqToPoint(pathX(k), pathZ(k));
    const std::uint16_t a = angleToPoint(pathX(k), pathZ(k));
    for (int which = 0; which < 2; ++which) {
        const Player* p = ballPlayer(sideOf(this), which);
        if (p == nullptr || p == this || p->st.slot >= kGameSlots)
            continue;
        // A mate is in the way when he is no further off than the path point and within 32 of its
        // direction. Both distances are squared, so they compare directly.
        if (static_cast<float>(toPoint) >= st.distSqTo[p->st.slot] && d8(st.angleTo[p->st.slot], a) < 32)
            return 1;
    }
    return 0;
}

std::int32_t Player::pathPointByPost(std::int32_t k)
{
    const float x = pathX(k), y = pathY(k), z = pathZ(k);
    const std::int32_t dp = isqrt(static_cast<float>(distSqToPoint(x, z)));
    if (dp > 1536)
        return 0;
    const float nx = static_cast<float>(st.attackDir * -kGoalLine);
    // Takes the post on the side of the middle where the keeper stands; exactly on the middle
    // counts as the positive side.
    const float nz = 951.0f * (st.pos[2] < 0.0f ? -1.0f : 1.0f);
    const std::int32_t dn = isqrt(static_cast<float>(distSqToPoint(nx, nz)));
    // The post hides the point when both lie in nearly the same direction and the point is further
    // away. Failing that, the goal frame itself is tested.
    if (d8(angleToPoint(nx, nz), angleToPoint(x, z)) < 8 && dp > dn)
        return 1;
    return Goal::frameHitTest(x, y, z) != 0 ? 1 : 0;
}

std::uint16_t Player::angleToPostPoint(std::uint16_t a)
{
    // The two posts are aimed at differently: 955 on one side, -923 on the
    // other.
    const float z = a >= 0x8000 ? 955.0f : -923.0f;
    return angleToPoint(static_cast<float>(st.attackDir * -13401), z);
}

std::uint16_t Player::keeperParryAim(std::uint16_t dir)
{
    const Ball* b = ball();
    if (b == nullptr || reflexB(this) < 60)
        return dir;
    const float bz = pathZ(0);
    const float side = bz < 0.0f ? -1.0f : 1.0f;
    // The post on the ball's side: 923 on the side he faces away from.
    const std::uint16_t toSide = angleToPoint(st.pos[0], 8729.0f * side);
    const bool facesAway = d8(st.facing, toSide) > 64;
    const float postZ = (facesAway ? 923.0f : 955.0f) * side;
    // True when the mirror flag matches the ball's side: set for negative z, clear for the rest. A
    // ball wider than the post on that side keeps the direction passed in.
    const bool mirroredSide = (side < 0.0f) == (mirrorOf(this) != 0);
    if (std::fabs(bz) > std::fabs(postZ) && mirroredSide)
        return dir;
    const float gap = std::fabs(bz - postZ);
    float tx = 13401.0f;
    // The further the ball is inside the post, the shallower the target. At z 0 with the post at
    // 955 the gap gives 13081 to 13336, and at z 500 it gives 13337 to 13400.
    if (std::fabs(bz) < 935.0f) {
        if (gap > 939.0f)
            tx = 13081.0f + static_cast<float>(rnd() % 256u);
        else if (gap > 64.0f)
            tx = 13337.0f + static_cast<float>(rnd() % 64u);
    }
    tx *= static_cast<float>(-st.attackDir);
    const std::uint16_t toTarget = angleToPoint(tx, postZ);
    std::uint16_t aim = 0;
    if (std::fabs(bz) > 939.0f) {
        const std::uint16_t touch = angleToPoint(st.pos[0], 8729.0f * side);
        aim = plTurnToward(toTarget, touch, static_cast<std::uint16_t>(4096 + rnd() % 2048u));
    } else {
        const std::uint16_t centre = angleToPoint(static_cast<float>(st.attackDir * -kGoalLine), 0.0f);
        aim = plTurnToward(toTarget, static_cast<std::uint16_t>(centre + 0x8000), 20480);
    }
    // An aim more than 2048 off his facing is pushed another 2048 the same way, so 3000 becomes
    // 5048. It happens before the final comparison, which makes the original direction more likely
    // to win.
    if (plAngleDiff(aim, st.facing) > 2048) {
        const std::uint16_t d = static_cast<std::uint16_t>(aim - st.facing);
        aim = static_cast<std::uint16_t>(d < 0x8000 ? aim + 2048 : aim - 2048);
    }
    // The new aim replaces dir when it asks for a smaller turn from his present facing.
    return plAngleDiff(aim, st.facing) < plAngleDiff(dir, st.facing) ? aim : dir;
}

std::uint16_t Player::keeperDeflectAim(std::int32_t a, std::int32_t flagB)
{
    const Ball* b = ball();
    if (b == nullptr)
        return guardDir(this);
    const std::int32_t m = mirrorOf(this);
    std::uint16_t base = static_cast<std::uint16_t>(m == 0 ? guardDir(this) - a : guardDir(this) + a);
    const std::uint16_t back = static_cast<std::uint16_t>(b->dir + 0x8000);
    const std::int32_t g = plShared().keeperPlanValue;
    if (flagB != 0 && g > 44) {
        // k sets the share of the angle between the ball's direction and base, in 256ths. A plan
        // value of 64 gives 154 to 169, about three fifths. This path returns without the offset
        // or the parry aim below.
        const std::int32_t k = (g - 44) / 2 + static_cast<std::int32_t>(rnd() & 15u) + 144;
        const std::uint16_t t = plTurnToward(b->dir, base, static_cast<std::uint16_t>(plAngleDiff(b->dir, base) * k / 256));
        return plTurnTowardDir(t, back, m ^ 1, 0x7200);
    }
    // The save's direction stays within a sector on the mirror side of the
    // ball's reverse, so the ball is turned aside rather than sent back.
    base = plTurnTowardDir(base, back, m ^ 1, 0x6800);
    const std::int32_t composure = st.skillC;
    // Two separate chances for a wide deflection: composure plus 10 percent once the ball has been
    // long enough on its way, and composure less 20 percent at any time.
    const bool large = (st.kickClock >= static_cast<float>(framesDirect(gameBallStateClass(this) + 48)) &&
                        static_cast<std::int32_t>(rnd() % 100u) < composure + 10) ||
                       static_cast<std::int32_t>(rnd() % 100u) < composure - 20;
    std::int32_t off = 0;
    // At speed 16384 a large offset is 2048 to 3008 and a small one 512.
    if (large)
        off = (static_cast<std::int32_t>(rnd() & 15u) + 16) * b->speed / 256 + 1024;
    else
        off = b->speed / 32;
    // The sign follows the mirror flag as it did for a above, so the offset adds to that turn.
    base = static_cast<std::uint16_t>(m != 0 ? base + off : base - off);
    const std::int32_t reflex = reflexOf(this);
    const bool aimAway =
        static_cast<std::int32_t>(rnd() % 100u) < reflex - 10 || (b->touchKind == 9 && reflexB(this) > 80) ||
        st.kickClock >= static_cast<float>(framesDirect(gameBallStateClass(this) + 32)) || d8(b->dir, st.moveDir) >= 80 ||
        (st.kickClock >= static_cast<float>(frames(gameBallStateClass(this) + 28)) &&
         b->speed < 0x6000 + 10 * rating(ability(27), 20));
    return aimAway ? keeperParryAim(base) : base;
}

std::uint16_t Player::diveSetUp(std::int32_t f, std::int32_t k)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const std::int32_t sx = st.pos[0] < 0.0f ? -1 : 1;
    const std::int32_t s = f == 0 ? 1 : -1;
    // Picks the touchline from his end and from f: at negative x with f 0 it is +1, and a nonzero
    // f or the other end flips it.
    const std::int32_t z0 = -(s * sx);
    const std::uint16_t a1 = angleToPoint(0.8f * st.pos[0], static_cast<float>(z0 * 8729));
    const float px = static_cast<float>(sx * kGoalLine), pz = static_cast<float>(z0 * 971);
    // A reference, so every assignment to plan below changes the keeper's stored direction as
    // well.
    std::uint16_t& plan = guardPlanDir(this);
    plan = gameAngleOfVector(trunc(px - pathX(k)), -trunc(pz - pathZ(k)));
    // Beyond 0x4800 from a1 the direction is set to exactly that limit, on the side given by s.
    if (plAngleDiff(plan, a1) > 0x4800)
        plan = static_cast<std::uint16_t>(a1 - s * 0x4800);
    std::uint16_t cls = 0;
    // Taller keepers get a more negative, thus higher, limit: a stature of 32 gives -528. A path
    // point below the limit can earn the fixed class 48.
    const std::int32_t reach = 64 - (stature(this) + 148) * 592 / 180;
    const std::int32_t db = d8(b->dir, st.baseFacing);
    if (pathY(k) > static_cast<float>(reach) && db < 112 &&
        db < d8(saveRefDir(this), static_cast<std::uint16_t>(st.baseFacing + 0x8000)))
        cls = 48;
    else
        cls = static_cast<std::uint16_t>(d8(plan, b->dir) + 2);
    const bool keep = static_cast<std::int32_t>(rnd() % 100u) >= st.skillC - 10 && b->speed > 0x6000 &&
                      st.kickClock < static_cast<float>(frames(32));
    // The class was worked out from the earlier plan and is returned unchanged, so this must stay
    // after it. The plan survives as it was just for a fast, recent shot that also passes the
    // roll.
    if (!keep)
        plan = plTurnToward(a1, plan, static_cast<std::uint16_t>(4096 + (rnd() & 0xFFFu)));
    return cls;
}

bool Player::keeperMustParry()
{
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    if (b->touchKind == 9)
        return true;
    const std::int32_t m = motionOf(this);
    if (inList(m, {568, 1212, 1217, 1222, 1223, 1226, 1227}) || inRange(m, 768, 770) || inRange(m, 772, 777) ||
        inRange(m, 1231, 1233))
        return true;
    // In these motions the hands, moved on by one step of his velocity, must be within 24 of the
    // ball's first path point on the ground plane; 576 is 24 squared.
    if (inList(m, {1113, 1115, 1119, 1121, 1125})) {
        const float* cp = contactPoint();
        const std::int64_t dx = trunc(st.vel[0] + cp[0] - b->pathX[0]);
        const std::int64_t dz = trunc(st.vel[2] + cp[2] - b->pathZ[0]);
        if (dx * dx + dz * dz > 576)
            return true;
    }
    if (keeperFumbles())
        return true;
    std::int32_t c = trunc(st.kickClock);
    if (c < frames(32 - gameBallStateClass(this)) && b->speed >= 0x3000)
        return true;
    if (holderIsPlayer())
        c += frames(static_cast<std::int32_t>(rnd() & 31u) + 16);
    // Applied after the 16 to 47 extra frames above, so that bonus cannot lift the clock past the
    // cap.
    if (b->touchKind == 4)
        c = std::min(c, frames(80));
    const std::int32_t reflex = reflexOf(this);
    // h is the fastest ball he can hold. Reflex 80 gives 25600 plus a roll, and the clock term
    // lowers it while the scaled step is under 56 and raises it above.
    std::int32_t h = (2 * reflex + 640) * 32 + gameRandomBelow(40 * reflex) + (gameScaleStep(c) - 56) * 256;
    if (reflex >= 95)
        h += gameRandomBelow((3 * reflex - 270) * 64) + 1024;
    if (inList(m, {254, 863, 886, 998}))
        h += 4 * reflex;
    // Within 192 of his goal line the limit drops by a tenth, unless a roll against reflex less 40
    // spares him.
    if (!(static_cast<std::int32_t>(rnd() % 100u) < reflex - 40) &&
        std::abs(trunc(b->pathX[0] - static_cast<float>(st.attackDir * -kGoalLine))) <= 192)
        h = 9 * h / 10;
    if ((plShared().matchModeBits & 1u) != 0)
        h = 7 * h / 10;
    if (b->speed <= h)
        return false;
    // The catch point moves to the ball's first path point on this exit alone; the earlier true
    // returns leave it as it was.
    float* cpt = catchPoint();
    cpt[0] = b->pathX[0];
    cpt[1] = b->pathY[0];
    cpt[2] = b->pathZ[0];
    return true;
}

void Player::keeperStanceHelper()
{
    // Clearing controlKind first lets a cursor's player pass the test below, which could otherwise
    // send him away before his pad is read.
    if (gameIsCursorPlayer(this))
        st.controlKind = 0;
    if (st.controlKind != 0) {
        const Player* lead = ballPlayer(sideOf(this), 0);
        if (lead != nullptr && lead->st.controlKind == 1)
            return;
    }
    const std::uint8_t a = st.action;
    const bool padActions = inRange(a, 0, 6) || inRange(a, 8, 11) || inList(a, {14, 19, 25, 27}) ||
                            inRange(a, 30, 34) || inRange(a, 36, 42) || inList(a, {45, 47, 48, 49, 66, 68, 129, 148, 149, 151});
    // These actions end here for everyone, and the pad is turned into commands when a cursor has
    // the player.
    if (padActions) {
        if (gameIsCursorPlayer(this))
            plPadToCommands(this);
        return;
    }
    const Player* t = taker();
    if (t != nullptr && (t->st.playerId & 7u) <= 1u && sideOf(t) == sideOf(this))
        return;
    const Manager* m = mgr();
    if (m == nullptr || m->cursors == nullptr)
        return;
    for (const gameCursor& c : m->cursors->cursor) {
        if (c.controller > 7 || c.held != st.slot)
            continue;
        // Only the five pad records exist.
        if (c.padRecord > 4)
            continue;
        // The first cursor holding this player with the bit set decides. stickInput is overwritten
        // with that bit, so nothing else in it survives.
        if ((gamePadRecord(c.padRecord).words[2] & 0x10000u) != 0) {
            st.stickInput = 0x10000;
            return;
        }
    }
}

}  // namespace game
