// The goalkeeper's view of a ball he may take: the situation record, the
// class of the ball by height and reach, and whether he is ready to start
// the motion a catch or deflect plan chose.
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperBallSituation.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// The keeper's stature (ability 40) stretches his reach and heights.
std::int32_t statureScale(const game::Player* k) { return stature(k) + 148; }

// A height value: a point higher than height(v) has a height value below it
// (up is negative).
float height(const game::Player* k, std::int32_t v) { return static_cast<float>(-(statureScale(k) * v / 180)); }

// A distance of v units at his stature, squared the way his tables do it.
std::int32_t reachSquared(const game::Player* k, std::int32_t v)
{
    const std::int64_t s = statureScale(k);
    const std::int64_t r = (v * s / 180) * s * v / 180;
    return static_cast<std::int32_t>(std::min<std::int64_t>(r, 0x7FFFFFFF));
}

std::int32_t squareOf(std::int64_t dx, std::int64_t dz)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(dx * dx + dz * dz, 0x7FFFFFFF));
}

float absX(std::int32_t step) { return std::fabs(pathX(step)); }

std::int32_t pathSpeedAt(std::int32_t step)
{
    const game::Ball* b = ball();
    return b != nullptr ? b->pathSpeed[plBallPathIndex(step)] : 0;
}

}  // namespace

namespace game {

std::int32_t Player::keeperBallSituation(Player* o, void* record)
{
    const Ball* b = ball();
    if (b == nullptr || record == nullptr)
        return 0;
    const std::int32_t f12 = frames(12);
    const float t = st.kickClock;
    const std::int32_t rf = gameBallStateClass(this);
    const std::int32_t bs = b->speed;
    const std::int32_t sp = st.speed;
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t w = keeper.watchAngle;
    // 1. A quick keeper looks for the first point that comes toward him
    // while the ball is still low and crossing his line of sight.
    std::int32_t e = f12;
    if (ability2(27) > 75 && pathY(f12) > height(this, 592) && d8(b->dir, st.ballAngle) >= 64 &&
        t <= static_cast<float>(2 * f12)) {
        for (std::int32_t i = frames(2); i < f12; ++i) {
            if (d8(angleToPoint(pathX(i), pathZ(i)), b->dir) <= 64) {
                e = i;
                break;
            }
        }
    }
    // 2.
    if (distSqToPoint(pathX(e), pathZ(e)) >= reachSquared(this, 480))
        return 0;
    // 3. A fast ball already past the goal line is met before it crosses.
    std::int32_t g = e;
    if (bs > 6144 && std::abs(trunc(pathX(e))) > 13529) {
        for (std::int32_t j = frames(6); j < e; ++j) {
            if (std::abs(trunc(pathX(j + 1))) >= 13529) {
                g = j;
                break;
            }
        }
    }
    const float gx = pathX(g), gy = pathY(g), gz = pathZ(g);
    // 4. A quarter metre inside the box's front line; for a still ball he
    // may handle, the line itself.
    const float front = stillBallInHisBox(this) ? static_cast<float>(kBoxDepth) : 9328.0f;
    if (std::fabs(gz) > 5160.0f || std::fabs(gx) < front)
        return 0;
    const std::int32_t ts = frames(rf + 20 + bs / 4096);
    // 5.
    if (isHolderSlot(this) && t <= static_cast<float>(ts))
        return 0;
    // 6. At the goal line only a ball low, central and in front of him.
    if (std::fabs(gx) > 13521.0f) {
        if (t >= static_cast<float>(ts) || absX(frames(2)) > 13593.0f || (absX(e / 2) > 13465.0f && std::fabs(gx) > 13721.0f) ||
            gy < -624.0f || std::fabs(gz) > 939.0f || d8(w, st.facing) >= 88)
            return 0;
    }
    // 7. Where his run takes him by then.
    float vx = st.vel[0], vz = st.vel[2];
    if (sp > 6400) {
        const float scale = 256.0f * static_cast<float>(gameFps()) / 60.0f;
        vx = static_cast<float>(gameAngleX(st.moveDir, 6400)) / scale;
        vz = static_cast<float>(gameAngleZ(st.moveDir, 6400)) / scale;
    }
    const float kpx = st.pos[0] + static_cast<float>(e) * vx;
    const float kpz = st.pos[2] + static_cast<float>(e) * vz;
    const std::int32_t distPred = squareOf(trunc(kpx - gx), trunc(kpz - gz));
    const std::int32_t distNow = distSqToPoint(gx, gz);
    // Without an opposing lead player nobody contests the point.
    const std::int32_t qo = o != nullptr ? o->distSqToPoint(gx, gz) : 0x7FFFFFFF;
    // 8. He runs out of his area past a ball going back toward goal,
    // with no opponent near it.
    if (std::fabs(gx) < 9520.0f && sp > 2560 && std::fabs(kpx) < 9264.0f && std::fabs(st.pos[0]) > std::fabs(gx) &&
        absX(e + 1) > std::fabs(gx) && qo > 768 * 768)
        return 0;
    // 9.
    const std::uint16_t angG = angleToPoint(gx, gz);
    if (sp > 4864 && d8(st.moveDir, angG) >= 96)
        return 0;
    // 10. A ball on its way into the goal counts as on his line.
    std::int32_t offG = d8(b->dir, angG);
    if (d8(b->dir, w) <= 32 && keeper.ballOnTarget == 1 && pathX(f12 / 2) * dir > -13465.0f &&
        pathX(e + 1) * dir < -13465.0f)
        offG = 51;
    // 11.
    const std::uint16_t angN = angleToPoint(pathX(e + 1), pathZ(e + 1));
    const std::int32_t offN = d8(b->dir, angN);
    // 12.
    std::int32_t reach = (sp < 1024 && b->touchKind == 11) ? 384 : 464;
    if (d8(st.moveDir, st.facing) <= 32)
        reach += sp / 64;
    const std::int32_t r = statureScale(this) * reach / 180;
    const std::int32_t reachSq = squareOf(r, 0);
    // 13. Running straight into the ball's line.
    std::int32_t off18 = d8(b->dir, angleToPoint(pathX(frames(18)), pathZ(frames(18))));
    const std::int32_t ballToRun = d8(b->dir, st.moveDir);
    if (sp > 3840 && d8(st.moveDir, st.facing) <= 32 && d8(st.moveDir, angG) < d8(st.moveDir, angN) && ballToRun >= 33 &&
        ballToRun <= 64 && d8(st.moveDir, angG) <= 16) {
        off18 = 51;
        offG = 51;
    }
    if (distPred > reachSquared(this, 832))
        off18 = 128;
    // 14.
    auto* s = static_cast<BallSituation*>(record);
    s->gx = gx;
    s->gy = gy;
    s->gz = gz;
    s->nx = absX(e + 1);
    s->nz = pathZ(e + 1);
    s->angG = angG;
    s->angN = angN;
    s->off18 = static_cast<std::uint16_t>(off18);
    s->offG = static_cast<std::uint16_t>(offG);
    s->offN = static_cast<std::uint16_t>(offN);
    s->distPred = distPred;
    s->distNow = distNow;
    s->reachSq = reachSq;
    return 1;
}

std::int32_t Player::keeperClassifyBall(void* record)
{
    const Ball* b = ball();
    if (b == nullptr || record == nullptr)
        return 9;
    const auto* s = static_cast<const BallSituation*>(record);
    const float t = st.kickClock;
    const std::int32_t rf = gameBallStateClass(this);
    const std::int32_t bs = b->speed;
    const std::int32_t sp = st.speed;
    const std::int32_t sc = datmanScaleAbove(ability(27), 20);
    const std::int32_t facingToG = d8(s->angG, st.facing);
    const std::int32_t runToG = d8(st.moveDir, s->angG);
    // 1. How near the point must be for a catch where he stands.
    std::int32_t d = 192 * 192;
    if (s->gy < height(this, 295) && s->gy > height(this, 476)) {
        if (t >= static_cast<float>(frames(40)) && facingToG <= 16 && sp >= 4096)
            d = bs <= 26624 ? 480 * 480 : 192 * 192;
        else
            d = (motionOf(this) == 1065 || sp < 1024) ? 160 * 160 : 192 * 192;
    } else if (sp <= 4096 || (bs >= 12288 && d8(keeper.watchAngle, b->dir) < 96) || bs >= 24576) {
        d = 192 * 192;
    } else {
        d = (s->gy > height(this, 520) && facingToG <= 16 && runToG <= 16) ? 448 * 448 : 288 * 288;
    }
    // 2.
    if (t > static_cast<float>(frames(48)) && s->distPred > d && s->distPred > reachSquared(this, 384))
        return 9;
    // 3. A low ball.
    if (s->gy > height(this, 176)) {
        if (s->distNow < d || s->distNow < reachSquared(this, 224) || s->offG < 40)
            return 1;
        if (s->distNow > s->reachSq && s->distNow > reachSquared(this, 480) && s->off18 >= 48)
            return 9;
        std::int32_t r = 2;
        if (sp > 4352 && s->offN > 44 && runToG > 4 && runToG > d8(s->angN, st.moveDir))
            r = 1;
        std::int32_t bound = t >= static_cast<float>(frames(rf + 14)) ? 68 : 64;
        if (t >= static_cast<float>(frames(40)) && sp >= 4352 && bs < (sc + 640) * 32 && d8(st.moveDir, st.facing) <= 32)
            bound += sp / 192;
        if (pathX(0) * static_cast<float>(st.attackDir) < -13529.0f || (s->nx < 13529.0f && s->offG > bound))
            return 1;
        return r;
    }
    // 4. A higher ball: met at his side, or in front of him.
    const bool reachable =
        !(s->gy < height(this, 688)) || (s->gy > height(this, 864) && st.ownGoalDistSq < 1536 * 1536);
    const bool side = s->distNow >= d && s->distNow >= reachSquared(this, 224) && s->offG >= 40 && s->offG < 80;
    if (s->gy > height(this, 476))
        return side ? 4 : 3;
    if (reachable)
        return side ? 6 : 5;
    return 9;
}

std::int32_t Player::keeperMotionReady()
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float t = st.kickClock;
    // 1.
    if ((isHolderSlot(this) && t >= static_cast<float>(frames(20))) || holderIsPlayer())
        return 1;
    const std::int32_t rf = gameBallStateClass(this);
    const std::int32_t bs = b->speed;
    const std::int32_t sc = datmanScaleAbove(ability(27), 20);
    const std::int32_t hs = pathSpeedAt(frames(12));
    // 2. A slow ball: a fixed reaction time.
    if (hs < (sc + 640) * 224 / 10)
        return t >= static_cast<float>(frames(rf + 16)) ? 1 : 0;
    // 3. Otherwise each motion has its own reaction time.
    const std::int32_t ts = frames(rf + 20 + bs / 4096);
    const std::int32_t m = keeper.planMotion;
    const bool hardShot = ability2(27) < 98 && bs > sc * 40 + 18432;
    if (inList(m, {568, 770, 771, 774, 775, 777, 1114, 1116, 1117, 1118, 1120, 1122, 1123, 1124, 1126, 1127, 1222,
                   1231, 1232, 1233}))
        return t >= static_cast<float>(frames(rf + 4)) ? 1 : 0;
    if (inList(m, {254, 793, 863, 886, 998, 1159}))
        return t >= static_cast<float>(frames(rf + 16)) ? 1 : 0;
    if (inList(m, {353, 1101, 1108, 1109})) {
        if (t < static_cast<float>(frames(rf + 24)))
            return 0;
        const std::int32_t p = static_cast<std::int32_t>(static_cast<std::int64_t>(hs) * 100 / 30340);
        if (p > 90 || (t <= static_cast<float>(frames(48)) && p > 70))
            return 0;
        if (t >= static_cast<float>(ts + frames(10) + frames(12) - frames(4)))
            return 1;
        return hs <= (sc + 576) * 32 ? 1 : 0;
    }
    if (inList(m, {1107, 1110, 1111, 1112})) {
        const std::int32_t tt = frames(rf + 24 + bs / 4096);
        return t > static_cast<float>(tt) ? 1 : 0;
    }
    if (inList(m, {573, 574, 575, 576, 577, 679, 1098, 1099, 1100, 1102, 1103, 1104, 1105, 1106, 1270, 1273, 1278})) {
        if (hardShot && t <= static_cast<float>(ts))
            return 0;
        if (t < static_cast<float>(frames(rf + 14)))
            return 0;
        if (bs <= (sc + 832) * 32)
            return 1;
        return t > static_cast<float>(ts) ? 1 : 0;
    }
    return t >= static_cast<float>(ts) ? 1 : 0;
}

}  // namespace game
