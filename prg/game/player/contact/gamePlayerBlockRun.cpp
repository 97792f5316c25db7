// The block run: a player throws himself into the path of a ball or of an
// opponent's kick, running (sub-states 160 and 203) or standing and
// stepping (144); a free ball straight at him may get a block reaction.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// Starts a block against opponent r, as a running block when the player already moves fast toward
// the target point and as a standing or stepping one otherwise. Gates for a free ball and for a
// team-mate in the same action run first; then angles, distances and random draws pick a motion,
// and the block fields, turn rate and action 12 are set. gameTargetPoint is shared input: its x
// and z feed the distance and direction tests, so it must be filled before the call. The result is
// 1 when a block started, 0 when not.
float gameTargetPoint[3] = {};

namespace game {

namespace {

std::int32_t F(std::int32_t k) { return plBallPathIndex(plact::frames(k)); }
bool halfTurnLeft(std::uint16_t v) { return v <= 0x8000; }

}  // namespace

// The angle arguments are cut to 16 bits, so they wrap like the stored ones. A slot r outside 1 to
// 22 returns 0, and a nonzero free turns on the extra free-ball gates.
std::int32_t Player::startBlockRun(std::int32_t r, std::int32_t b32, std::int32_t aim32, std::int32_t m, std::int32_t ap32,
                                   std::int32_t free)
{
    const Ball* ball = plact::ball();
    Player* R = (r >= 1 && r <= 22) ? plact::playerAt(static_cast<std::uint32_t>(r)) : nullptr;
    if (ball == nullptr || R == nullptr || anime == nullptr)
        return 0;
    const std::uint16_t b = static_cast<std::uint16_t>(b32);
    const std::uint16_t aim = static_cast<std::uint16_t>(aim32);
    const std::uint16_t ap = static_cast<std::uint16_t>(ap32);
    const std::int32_t dR = static_cast<std::int32_t>(st.distSqTo[R->st.slot]);

    // 1: free-ball gates.
    if (free != 0) {
        if (st.ballDist < 288)
            return 0;
        // Refuses when the ball lies between him and the opponent on nearly one line.
        if (plAngleDiff8(st.angleTo[R->st.slot], st.ballAngle) <= 32 && st.ballDistSq < dR)
            return 0;
        if ((st.ownGoalDistSq <= 26214400 || static_cast<float>(st.attackDir) * st.pos[0] < -9264.0f) &&
            plAngleDiff8(st.ownGoalAngle, ball->dir) >= 40)
            return 0;
    }
    // 2: a team-mate already runs a block.
    const std::uint8_t own = st.slot > 11 ? 1 : 0;
    const std::uint8_t first = gameSideBallPlayer(own, 0);
    // When he is first of his side's pair himself, the second is checked. 144, 160 and 203 are the
    // sub-states this method sets, so a team-mate already in one keeps him from starting another.
    const std::uint8_t m2slot = first == st.slot ? gameSideBallPlayer(own, 1) : first;
    const Player* M2 = (m2slot >= 1 && m2slot <= 22) ? plact::playerAt(m2slot) : nullptr;
    if (M2 != nullptr && M2->st.action == 12 &&
        (M2->st.subState == 144 || M2->st.subState == 160 || M2->st.subState == 203))
        return 0;
    // 3.
    const std::int32_t s = halfTurnLeft(static_cast<std::uint16_t>(aim - b)) ? 1 : 0;
    const std::int32_t e = angleToOtherDiff(R);
    const std::int32_t dT = distSqToPoint(gameTargetPoint[0], gameTargetPoint[2]);
    // A slower free ball coming almost dead at him ends here, so the block reaction further down,
    // which needs an angle of 120 or more, is tried only for balls at 28672 or faster.
    if (free != 0 && ball->speed < 28672 && plAngleDiff8(ball->dir, st.ballAngle) >= 116)
        return 0;
    // 4.
    std::uint16_t t = angleToPoint(gameTargetPoint[0], gameTargetPoint[2]);
    if (st.speed >= 5888)
        t = plTurnToward(st.targetFacing, st.moveDir, 6144);
    const std::uint8_t oppLead = gameSideBallPlayer(static_cast<std::uint8_t>(own ^ 1), 0);

    // 5: the running block.
    if (st.speed > 4352 && plAngleDiff8(t, b) <= 64 && dT > 82944 && plAngleDiff8(st.moveDir, st.facing) <= 32 &&
        plAngleDiff8(t, st.facing) <= 32 &&
        !(m > 80 && st.speed <= 5888 && dT <= 147456 && plAngleDiff8(st.facing, b) < 32)) {
        // The distances in the test are squared: 82944 is 288 units, 147456 is 384. Past this
        // point the running block always starts.
        st.targetFacing = t;
        std::int32_t motion = 0;
        if (plAngleDiff8(R->st.baseFacing, b) <= 40) {
            if ((sysRandomNext() & 3) == 0 && dR > 147456 && free == 0)
                motion = 4;
            else
                motion = (sysRandomNext() & 1) != 0 ? 5 : 924;
        } else if (ball->pathY[0] < -56.0f && (free == 0 || ball->pathY[F(10)] < -160.0f)) {
            motion = 4;
        } else if (sysRandomNext() % 3 == 0 && plAngleDiff8(angleToPoint(ball->pathX[F(4)], ball->pathZ[F(4)]), st.moveDir) < 8 &&
                   dT <= 147456) {
            motion = 691;
        } else {
            motion = (sysRandomNext() & 1) != 0 ? 5 : 924;
        }
        anime->setMotion(motion);
        ballContactMode() = 0;
        blockBallOpen(*this) = 1;
        blockBodyTried(*this) = 0;
        blockFlagA(*this) = 5;
        anime->f.mirror = static_cast<std::uint8_t>(s);
        const std::int32_t f8 = plact::frames(8);
        // Spreads the turn over 8 scaled frames: a difference of 4096 over 8 gives 512 a frame.
        // The test avoids a division by zero.
        st.turnRate = static_cast<std::int16_t>(f8 > 0 ? plAngleDiff(st.targetFacing, st.facing) / f8 : 0);
        anime->setBlend(4, 2);
        st.motionSpeed = st.speed;
        blockTarget(*this) = R->st.slot;
        setAction(12, motion == 691 ? 203 : 160);
        postSyncEvent(2);
        return 1;
    }

    // 6: the standing or stepping block.
    if (plAngleDiff8(aim, st.facing) <= 48)
        return 0;
    // Angle between the ball's path and the line from the ball to him, folded so that both sides
    // give the same size: 0xF000 becomes 0x1000.
    std::uint16_t v = static_cast<std::uint16_t>(ball->pathDir[0] - st.ballAngle + 0x8000);
    if (v > 0x8000)
        v = static_cast<std::uint16_t>(0x10000 - v);
    const std::int32_t lat = std::abs(gameAngleZ(v, st.ballDist));
    if (free != 0 && lat <= 320)
        return 0;
    // Kept because mirror and targetFacing are changed before the block reaction is tried, and go
    // back if it refuses.
    const std::uint8_t keptMirror = anime->f.mirror;
    const std::uint16_t keptFacing = st.targetFacing;
    std::uint8_t mirror = keptMirror;
    std::int32_t D = dT;
    if (plAngleDiff8(aim, b) >= 80) {
        const std::uint16_t aN = angleToPoint(ball->pathX[F(10)], ball->pathZ[F(10)]);
        if (plAngleDiff8(aim, aN) <= 48) {
            mirror = e >= 8 ? static_cast<std::uint8_t>(s) : (halfTurnLeft(static_cast<std::uint16_t>(aN - ap)) ? 1 : 0);
        } else if (st.ownGoalDistSq >= 21233664 && e >= 4) {
            if (plAngleDiff8(aim, ap) >= 120) {
                if (st.speed < 2048 || plAngleDiff8(st.moveDir, ap) <= 32)
                    return 0;
                mirror = halfTurnLeft(static_cast<std::uint16_t>(aim - st.moveDir + 0x8000)) ? 1 : 0;
            } else {
                const float qx = ball->pathX[0] + static_cast<float>(gameAngleX(aim, 512));
                const float qz = ball->pathZ[0] + static_cast<float>(gameAngleZ(aim, 512));
                mirror = halfTurnLeft(static_cast<std::uint16_t>(angleToPoint(qx, qz) - ap)) ? 1 : 0;
            }
        } else {
            mirror = halfTurnLeft(static_cast<std::uint16_t>(aim - ap)) ? 1 : 0;
        }
        st.targetFacing = plTurnToward(st.facing, static_cast<std::uint16_t>(aim + 0x8000), 6144);
        // D measures to the opponent in this branch and to the target point in the other; the
        // motion thresholds below use it.
        D = dR;
    } else {
        mirror = halfTurnLeft(static_cast<std::uint16_t>(aim - ap)) ? 1 : 0;
        // Side-on to the target point: a quarter turn to the side the mirror selects. If that is a
        // quarter turn or more from his facing, he keeps his facing.
        std::uint16_t f = static_cast<std::uint16_t>(angleToPoint(gameTargetPoint[0], gameTargetPoint[2]) +
                                                     (mirror != 0 ? 0xC000 : 0x4000));
        if (plAngleDiff8(f, st.facing) >= 64)
            f = st.facing;
        st.targetFacing = f;
        D = dT;
    }
    // For these actions of the opponent the side chosen above is dropped and taken from aim
    // against ap alone.
    switch (R->st.action) {
    case 5: case 6: case 8: case 10: case 65:
        mirror = halfTurnLeft(static_cast<std::uint16_t>(aim - ap)) ? 1 : 0;
        break;
    default:
        break;
    }
    anime->f.mirror = mirror;
    const std::int32_t x = plAngleDiff8(b, st.targetFacing);
    if (free != 0 && plAngleDiff8(ball->dir, st.ballAngle) >= 120) {
        if (startBlockReaction(3) != 0)
            return 1;
        anime->f.mirror = keptMirror;
        st.targetFacing = keptFacing;
        return 0;
    }
    // Integer arithmetic: an ability value of 32 gives -180 * 64 / 180 = -64, and higher values
    // push the level further below zero.
    const float L = static_cast<float>(-(148 + ability(40)) * 64 / 180);
    const float h8 = ball->pathY[F(8)];
    std::int32_t motion = 8;
    float frame = 0.0f;
    if (plAngleDiff8(R->st.baseFacing, b) <= 40) {
        if ((sysRandomNext() & 3) == 0 && D > 1048576) {
            motion = 7;
        } else if (h8 <= -160.0f) {
            motion = 7;
        } else if (h8 <= L && (D >= 409600 || x > 32)) {
            motion = 8;
            frame = 2.0f;
        } else if (D < 65536 || (D < 262144 && x <= 8)) {
            motion = 919;
            frame = 4.0f;
        } else {
            motion = 918;
            frame = 4.0f;
        }
    } else if ((sysRandomNext() & 1) != 0 && dR <= 1048576 && h8 <= -160.0f) {
        motion = 7;
    } else if (D < 147456 && x <= 32) {
        // 919 is kept for the tight case: e at most 8, at most 16 left to turn, and D under 256
        // units, or under 512 with x at most 8.
        const bool take918 = e > 8 || plAngleDiff8(st.facing, st.targetFacing) > 16 ||
                             (D >= 65536 && (D >= 262144 || x > 8));
        motion = take918 ? 918 : 919;
        frame = 4.0f;
    } else if (gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(ability(3), 20))) && D < 1638400 && x <= 10 &&
               (sysRandomNext() & 1) != 0) {
        motion = 918;
        frame = 4.0f;
    } else {
        motion = 8;
    }
    anime->setMotionAt(motion, frame);
    // Can replace the motion just set, so it must follow it: the second test reads the id now
    // playing. Moving fast enough toward the mirror's side gives 417; otherwise only motion 8 can
    // become 153.
    if (st.speed > 2048 &&
        plAngleDiff8(static_cast<std::uint16_t>(st.facing + (mirror != 0 ? 0xC000 : 0x4000)), st.moveDir) <= 56)
        anime->setMotionAt(417, 0.0f);
    else if (ball->pathY[F(10)] > -96.0f && plMotionId(anime) == 8)
        anime->setMotionAt(153, 0.0f);
    // 10.
    ballContactMode() = 0;
    blockTarget(*this) = oppLead;
    blockBallOpen(*this) = 1;
    blockBodyTried(*this) = 0;
    blockFlagA(*this) = 5;
    anime->setBlend(4, 2);
    const std::int32_t f10 = plact::frames(10);
    // As in the running block, but over 10 scaled frames.
    st.turnRate = static_cast<std::int16_t>(f10 > 0 ? plAngleDiff(st.targetFacing, st.facing) / f10 : 0);
    st.motionSpeed = st.speed;
    setAction(12, 144);
    postSyncEvent(2);
    return 1;
}

}  // namespace game
