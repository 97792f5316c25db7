// The touch played under an opponent's pressure: by how near an opponent
// comes to the ball's point, a sideways touch (925, 929) or one of four
// further groups of poke, stab and stretch motions.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// dist(P, ball at n) x speedScale / (n + 1), truncated.
std::int32_t speedToPoint(const float* P, std::int32_t n)
{
    // Dividing by n + 1 counts frame 0 as a step, so n = 0 is valid: 300 units with n = 5 make 50
    // a step before scaling.
    const plBallPathPoint b = plBallPathAt(n);
    const float dx = b.x - P[0], dz = b.z - P[2];
    const auto d = static_cast<float>(plcTrunc(std::sqrt(dx * dx + dz * dz)));
    return plcTrunc(d * plcSpeedScale() / static_cast<float>(n + 1));
}

void startAt(Player& p, std::int32_t m, std::int32_t k)
{
    // This looks at the motion being left, which the start on the next line replaces. Leaving a
    // motion numbered 2230 or higher uses the arguments 1.0 and 0 in place of 3.0 and 2.
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, static_cast<float>(k), p.anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

}  // namespace

// Returns 1 once a motion is started, otherwise 0 with the player's state and animation unchanged.
// It first settles R, the foot and the opponent's distance d0, then tries the sideways touch and
// after it the four groups. The first motion and start frame that pass canMotionMeetBall() win.
std::int32_t Player::startContestedTouch(std::int32_t foot, std::int32_t dirTouchArg, std::int32_t dirBallArg,
                                         std::int32_t limit, std::int32_t flag, std::int32_t dist)
{
    const auto dirTouch = static_cast<std::uint16_t>(dirTouchArg), dirBall = static_cast<std::uint16_t>(dirBallArg);
    const Ball* ball = plcBall();
    MatchState* ms = gameMatch();
    if (anime == nullptr || ball == nullptr || ms == nullptr)
        return 0;
    // 1.
    if ((!gameIsPlayOn() && ball->speed == 0) || st.action == 251)
        return 0;
    // 2.
    std::int32_t R = 0;
    {
        // An ability of 80 gives p = 60 and a window of 18 - 3 = 15 frames before scaling; at 50
        // or less it is 18. R = 1 refuses the sideways touch and shuts the last two groups.
        const std::int32_t v = ability(8);
        const std::int32_t p = v > 50 ? (v - 50) * 100 / 50 : 0;
        if (plcLowTouchCount() <= 1 && st.kickClock <= static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(18 - p / 20))))
            R = 1;
    }
    // 3-4.
    const std::int32_t t0 = plcD8(dirBall, dirTouch);
    const std::int32_t strong = plcStrongFoot(*this);
    if (t0 <= 16)
        foot = strong;
    const std::int32_t action = getBallAction();
    const bool shot = action == 4;
    if (shot) {
        if (ball->speed < 4352 && plcD8(ball->dir, dirTouch) >= 72)
            return 0;
        const std::int32_t g = goalOrKeeperDistSq();
        // The limits are 4352 and 2560 units squared. Between them the ball's direction must lie
        // within 16 of its bearing from the player.
        if (g > 0x1210000 || (g > 0x640000 && plcD8(ball->dir, st.ballAngle) > 16))
            return 0;
    }
    // 5.
    const float f = motionSpeedFactor();
    // The contest distance is measured at the key frame of 923, whichever motion is chosen later.
    const std::int32_t i = plMotionFrameCount(plMotionKeyFrameOf(923), f);
    const plBallPathPoint pi = plBallPathAt(i);
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    gameAiFindNearestTwo(other, pi.x, pi.z, 0x81, 1);
    const Player* O1 = plcPlayerAt(ms->aiFrame.candidatePair[other][0]);
    std::int32_t d0 = 0x7FFFFFFF;  // nobody to contest the ball
    if (O1 != nullptr) {
        // The opponent is carried on at half his velocity: 40 units a frame over 10 frames move
        // him 200.
        const float ox = O1->st.pos[0] + O1->st.vel[0] * 0.5f * static_cast<float>(i) - pi.x;
        const float oz = O1->st.pos[2] + O1->st.vel[2] * 0.5f * static_cast<float>(i) - pi.z;
        d0 = plcTrunc(std::sqrt(ox * ox + oz * oz));
    }
    const std::uint16_t a = angleToPoint(pi.x, pi.z);
    // The 16-bit difference wraps, so turning from 0xF000 to 0x1000 counts as 0x2000 and gives s =
    // 1.
    const std::int32_t s = static_cast<std::uint16_t>(dirTouch - dirBall) <= 0x8000 ? 1 : 0;
    const std::uint8_t o2Slot = st.nearBySide[other][0];
    const Player* O2 = plcPlayerAt(o2Slot);
    // An opponent in nearly the same direction as the meeting point, and nearer than it, stands in
    // the way. O2 comes from the player's own list and need not be O1, who was searched around the
    // point.
    if (O2 != nullptr && plcD8(st.angleTo[o2Slot], a) < 32 &&
        st.distSqTo[o2Slot] < static_cast<float>(distSqToPoint(pi.x, pi.z)))
        return 0;
    // 6-7.
    std::int32_t m = (t0 >= 40 || (t0 >= 24 && st.speed > 4352 && st.kickClock >= static_cast<float>(plcT(12)))) ? 925 : 924;
    if (m == 925) {
        // The sideways touch needs the meeting point on the side he turns to. The foot then
        // follows the turn and replaces the earlier choice.
        const bool pointOnTurn = static_cast<std::uint16_t>(a - dirBall) <= 0x8000;
        if (pointOnTurn != (s == 1))
            return 0;
        foot = s;
    }
    const std::int32_t iM = plMotionFrameCount(plMotionKeyFrameOf(m), f);
    if (contestAtPathFrame(iM, 0x10000) == 2)
        R = 1;
    // 8. Overrides of the contest distance.
    bool longKick = false;
    // From here d0 may stop being a measured distance: 0, 16 or 256 is put in to steer the limits
    // below. Later rules overwrite earlier ones, so their order decides.
    if (prefersHeader(dirTouch, iM) == 1) {
        d0 = ball->speed > 8192 ? 0 : 16;
    } else if (!shot && O2 != nullptr && (O2->st.action == 12 || O2->st.action == 13) &&
               plcD8(O2->st.moveDir, O2->st.ballAngle) < 40 && O2->st.speed > 5376 &&
               plcD8(O2->st.facing, st.facing) >= 72 && st.distSqTo[o2Slot] < static_cast<float>(0x110401)) {
        d0 = 256;
    }
    const std::int32_t g = plcD8(ball->dir, dirTouch);
    if (action == 4) {
        if (g >= 32 && g <= 96 && ball->speed > 6144 && st.goalDistSq <= 0x400000)
            d0 = 0;
    } else if (action == 5 || action == 6) {
        // longKick shuts the first two groups.
        longKick = dist > 3072;
        if ((plcD8(ball->dir, st.ballAngle) < 96 || ball->speed <= 4096) && m != 925 && st.speed < 3584 &&
            st.ballDist > 256 && dist < 2560)
            d0 = 16;
    } else if (action == 9) {
        longKick = dist > 4608;
    }
    {
        const plBallPathPoint p8 = plBallPathAt(plcT(8)), p16 = plBallPathAt(plcT(16));
        const float ad = static_cast<float>(st.attackDir);
        // With attackDir 1, a ball at -13300 that the touch carries 300 further back ends at
        // -13600, behind his own goal line. d0 becomes 0 if the ball gets there by itself by
        // plcT(16), otherwise 16.
        if (std::fabs(p8.z) < 939.0f && ad * (p8.x + static_cast<float>(gameAngleX(dirTouch, 512))) < -13465.0f)
            d0 = ad * p16.x < -13465.0f ? 0 : 16;
    }
    // 9.
    if (flag != 0 && d0 > 16) {
        // Taking this branch also skips the two refusals in the other one.
        d0 = 16;
    } else {
        // An opponent 192 or more away who is not moving towards the point does not count as
        // pressure.
        if (O1 != nullptr && d0 >= 192 && plcD8(O1->st.moveDir, O1->angleToPoint(pi.x, pi.z)) >= 32)
            return 0;
        const bool o2Far = O2 == nullptr || st.distSqTo[o2Slot] >= static_cast<float>(0x10000);
        if (O1 != nullptr && d0 >= 128 && (st.speed > 4864 || o2Far) &&
            plcD8(st.angleTo[O1->st.slot], dirTouch) >= 104)
            return 0;
    }
    // 10. The sideways touch.
    if (m == 925) {
        if (R == 1)
            return 0;
        if (st.speed < st.topSpeed * 9 / 10 && d0 > 512)
            m = 929;
        if (shot ? d0 > 320 : d0 > st.speed / 64 + 256)
            return 0;
        if (plcD8(dirTouch, st.ballAngle) >= 104 && g <= 32)
            return 0;
        // With d0 = 0 the meeting test is given twice the top speed as its limit, but the speed
        // set on success is still capped by limit.
        std::int32_t L = (d0 == 0 && m == 925) ? 2 * st.topSpeed : limit;
        const std::int32_t sigma = foot == 1 ? -1 : 1;
        // He is set off the touch direction by the motion's own turn, to the side the foot
        // decides.
        std::uint16_t t = static_cast<std::uint16_t>(dirTouch + sigma * plMotionTurnAngle(m, 90));
        motionContactPoint(m, 0, t, foot);
        // Copied, because the contact point is shared and another measurement would replace it.
        float P[3] = {plcContactPoint()[0], plcContactPoint()[1], plcContactPoint()[2]};
        // k is the frame at which the motion is entered, and n the steps left from there to the
        // contact.
        for (std::int32_t k = 0; k <= 4; k += 2) {
            const std::int32_t n = plMotionStepsFrom(m, k, f);
            const std::int32_t v = speedToPoint(P, n);
            if (v + 2048 < st.speed || v < 4608)
                continue;
            const plBallPathPoint pn = plBallPathAt(n);
            // limit itself is overwritten, so the result carries into the next start frames and
            // into Lp further down.
            limit = limitSpeedByTurn(limit, st.moveDir, plAngleBetween(P[0], P[2], pn.x, pn.z), 96, 0);
            if (m == 929 && v > limit) {
                m = 925;
                t = static_cast<std::uint16_t>(dirTouch + sigma * plMotionTurnAngle(925, 90));
                if (d0 == 0)
                    L = 2 * st.topSpeed;
            }
            if (canMotionMeetBall(static_cast<std::uint16_t>(m), foot, k, n, t, L, f, 0) != 1)
                continue;
            startAt(*this, m, k);
            // Set after the start, because startAt() hands the old mirror value on.
            anime->f.mirror = static_cast<std::uint8_t>(foot);
            anime->setBlend(6, 2);
            anime->f.frameStep = motionProgress(n);
            st.turnRate = static_cast<std::int16_t>(facingDiffDiv(t, n));
            st.wantDir = t;
            setMotionToBallFrame(t, 0, n);
            st.speed = std::min(st.speed, limit);
            st.motionSpeed = std::min(st.speed, limit);
            const std::int32_t p = datmanScaleAbove(ability(18), 30);
            std::int32_t pct = foot == strong ? gameRandomSigned((99 - p) / 2)
                                              : gameRandomBelow(classPercent((99 - p) / 2));
            // A draw of 10 becomes 50 with the ability bit, and 20 if the goalkeeper also blocks
            // the path.
            if (abilities != nullptr && (abilities[30] & 1u) != 0)
                pct += 40;
            if (keeperBlocksPath(this) != 0)
                pct -= 30;
            const bool ownHalf = static_cast<float>(st.attackDir) * st.pos[0] < 0.0f;
            // The floor at 0 is needed because -5 would turn into 65531 in the cast. In his own
            // half the contact frame is set regardless; elsewhere a failed draw leaves the earlier
            // value.
            if (gameRandomPercent(static_cast<std::uint16_t>(pct < 0 ? 0 : pct)) || ownHalf)
                st.contactFrame = static_cast<std::uint8_t>(n);
            postSyncEvent(2);
            return 1;
        }
        // The sideways touch was chosen at a turn of 24 or more, so just turns of 24 to 31 go on
        // to the groups, keeping the foot set for it.
        if (plcD8(dirTouch, dirBall) >= 32)
            return 0;
        m = 924;
    }
    // 11. The other groups.
    if (shot && st.kickFlag == 2) {
        // This leaves the first two groups as the candidates and lifts the limit L.
        d0 = 0;
        R = 1;
    }
    if (plcD8(dirTouch, st.facing) >= 32)
        return 0;
    if ((action == 5 || action == 6 || action == 8 || action == 9) && d0 > 480)
        return 0;
    if (R == 1 && d0 > 320)
        return 0;
    // Without R the opponent may be up to 576 away, but 384 is the limit when a slow ball is
    // already within 288 units.
    if (R == 0 && (d0 > 576 || (st.ballDist < 288 && ball->speed < 6144 && d0 > 384)))
        return 0;
    const std::int32_t cA = contestAtPathFrame(plMotionSteps(923, f), 0x1000);
    const std::int32_t nB = plMotionSteps(924, f);
    const std::int32_t cB = contestAtPathFrame(nB, 0x1000);
    const plBallPathPoint pB = plBallPathAt(nB);
    const std::int32_t Lp = std::min(limitSpeedByTurn(limit + 1024, st.moveDir, angleToPoint(pB.x, pB.z), 96, 0), st.topSpeed);
    // L is what the meeting test may assume; the player's speed is capped by Lp even when d0 is 0.
    const std::int32_t L = d0 == 0 ? 2 * st.topSpeed : Lp;
    // The groups are tried in order, and the first two ask for the nearest opponent, within 288
    // and 320.
    for (int group = 0; group < 4; ++group) {
        std::int32_t gm = 0, kFirst = 0, kLast = 0;
        if (group == 0) {
            if (d0 > 288 || longKick)
                continue;
            gm = isRunningKick(515, 0, dirTouch, foot, f) != 0 ? 515 : 605;
        } else if (group == 1) {
            if (d0 > 320 || longKick)
                continue;
            gm = isRunningKick(399, 1, dirTouch, foot, f) != 0 ? 399 : 604;
        } else if (group == 2) {
            if (R == 1 || cA != 0)
                continue;
            const bool far = (shot && dist > 3072) || dist > 5120;
            gm = far ? 1239 : 923;
            kFirst = far ? 0 : 2;
            kLast = 4;
            // If no running kick is possible the group falls back to 603, tried from frame 0
            // alone.
            if (isRunningKick(gm, 2, dirTouch, foot, f) == 0) {
                gm = 603;
                kFirst = kLast = 0;
            }
        } else {
            if (R == 1 || (cB != 0 && O1 != nullptr && O1->st.role == 0))
                continue;
            gm = 713;
            if (cB == 0 && st.speed > 7424 && plcD8(st.moveDir, st.facing) < 32 &&
                (O2 == nullptr || plMotionId(O2->anime) != 924))
                gm = 924;
            kLast = 4;
        }
        motionContactPoint(gm, 0, dirTouch, foot);
        const float P[3] = {plcContactPoint()[0], plcContactPoint()[1], plcContactPoint()[2]};
        for (std::int32_t k = kFirst; k <= kLast; k += 2) {
            std::int32_t mk = gm;
            std::int32_t n = plMotionStepsFrom(mk, k, f);
            const std::int32_t v = speedToPoint(P, n);
            if (shot && mk == 923 && v >= st.speed + 1024 && v >= st.topSpeed) {
                mk = 1239;
                // The step count belongs to the motion, so it is taken again for 1239.
                n = plMotionStepsFrom(1239, k, f);
            }
            // The first group has no lower speed limit, the second needs 2560, and the last two
            // also refuse when v is more than 1536 below his present speed.
            if ((group >= 2 && v + 1536 < st.speed) || (group >= 1 && v < 2560) ||
                (plcD8(ball->dir, st.ballAngle) >= 96 && v > Lp))
                continue;
            if (canMotionMeetBall(static_cast<std::uint16_t>(mk), foot, k, n, dirTouch, L, f, 1) != 1)
                continue;
            startAt(*this, mk, k);
            anime->f.frameStep = motionProgress(n);
            anime->f.mirror = static_cast<std::uint8_t>(foot);
            anime->setBlend(4, 2);
            // Unlike the sideways touch, which turns over n frames, he faces the touch direction
            // at once and needs no turn rate.
            st.facing = dirTouch;
            st.wantDir = dirTouch;
            setMotionToBallFrame(dirTouch, 0, n);
            st.turnRate = 0;
            st.speed = std::min(st.speed, Lp);
            st.motionSpeed = std::min(st.speed, Lp);
            st.contactFrame = static_cast<std::uint8_t>(n);
            postSyncEvent(2);
            return 1;
        }
    }
    return 0;
}

}  // namespace game
