// A player reaches for a ball that passes him at a wide angle with a body
// motion: a stretch, slide, block or lunge. Every start hands the motion to
// the challenge action, which plays it out.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using namespace plrecv;

// Looks for a body motion that meets the ball and starts the first one that passes the contact
// check. Three start frames are tried in turn; for each, the ball's path is predicted and a motion
// is picked, from the reach family when the two argument angles are close, or from the late-ball
// family when they are far apart. The gameContact values read here are, but for one restart, not
// assigned here: they come from the contact calls just before, so those calls must keep their
// order. A successful start writes action 2 and posts the sync event.
bool inList(std::int32_t v, std::initializer_list<std::int32_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// a turned toward b by (at most) the signed step; a negative step turns away.
std::uint16_t turnSigned(std::uint16_t a, std::uint16_t b, std::int32_t step)
{
    // Only a step of zero or more goes through turn. The away turn moves by the whole step without
    // a stop: with -1000, a becomes a - 1000 when sideOf is set and a + 1000 when it is not.
    if (step >= 0)
        return turn(a, b, step);
    return static_cast<std::uint16_t>(a - (sideOf(b, a) != 0 ? -step : step));
}

}  // namespace

// Returns 1 once a motion or a substitute touch has been started, and 0 when the ball is left
// alone; the early control touch returns its own answer. Both angles are cut to 16 bits. In most
// starts b becomes the new facing, while a goes into the action words, turned first for a late
// ball.
std::int32_t Player::tryLungeForBall(std::int32_t aArg, std::int32_t bArg)
{
    // 1. Once a frame.
    if ((st.frameFlags & kFrameLunge) != 0)
        return 0;
    // Set before the remaining tests, so a refused attempt also uses up the frame.
    st.frameFlags |= kFrameLunge;
    const Ball* ball = plcBall();
    MatchState* ms = gameMatch();
    if (anime == nullptr || ball == nullptr || ms == nullptr)
        return 0;
    const auto a = static_cast<std::uint16_t>(aArg), b = static_cast<std::uint16_t>(bArg);
    const std::int32_t bd = d8(b, a);
    // 2.
    if (inList(getBallAction(), {4, 5, 6, 8, 9, 10, 36, 38, 65}) || !mayPlayBallNow() || bd < 32)
        return 0;
    // 3.
    if (d8(ball->dir, st.facing) <= 64 || d8(ball->dir, st.ballAngle) <= 80)
        return startControlTouch(st.facing);
    // 4.
    if (st.speed >= 6401 && d8(ball->dir, st.facing) <= 80 && d8(st.facing, st.ballAngle) >= 24)
        return 0;
    const std::int32_t cur = plMotionId(anime);
    bool wide = false;
    if (cur == 19) {
        // Motion 19 reaches to one side: the ball must lie within 47 of a direction 0x3000 (67.5
        // degrees) off the facing, on the side its mirror gives.
        const std::uint16_t side = static_cast<std::uint16_t>(st.facing + (anime->f.mirror != 0 ? -0x3000 : 0x3000));
        if (d8(st.ballAngle, side) > 47)
            return 0;
    } else if (cur == 188 || cur == 189 || cur == 200) {
        if (!(plMotionFrame(anime) >= 8 || d8(st.ballAngle, st.facing) <= 64))
            return 0;
    } else {
        // Only set for motions outside the two special cases above. It shuts off the reach family,
        // so with bd below 97 no start frame yields a motion, and it sends late balls straight to
        // the behind-and-low choice.
        wide = (st.action == 14 && d8(b, st.facing) >= 25) || d8(b, st.facing) >= 41 ||
               (d8(st.facing, st.ballAngle) >= 33 && d8(b, st.ballAngle) >= 33);
    }
    // 5.
    const bool fromBehind = d8(ball->dir, st.ballAngle) >= 96 && d8(st.moveDir, st.facing) <= 32 && st.speed >= 6912;
    const bool fastSide = st.speed >= 4353 && d8(ball->dir, st.facing) >= 80 && d8(st.moveDir, ball->dir) <= 32;
    const bool bit200 = (st.stickInput & 0x200u) != 0;
    const bool dash = (st.stickInput & 0x800u) != 0;
    // Scales the height limits below, which are written for a stature of 180. Heights grow more
    // negative upward: the 48 limit is -48 at stature 180 and -45 at 170.
    const std::int32_t stature = ability(40) + 148;
    const std::uint16_t rev = static_cast<std::uint16_t>(ball->dir + 0x8000);
    const float sf = motionSpeedFactor();
    const std::int32_t strong = plcStrongFoot(*this);
    // Kept from before the motion starts, as the floor for the motion speed is worked out from it
    // afterwards.
    const std::int32_t savedSpeed = st.speed;
    // Has a side effect: the motion asked about is the one left set up, and contactNeed then
    // answers for that one.
    const auto need = [&](std::int32_t m, std::uint16_t aim, std::int32_t mirror, std::int32_t l) {
        setUp(*this, m, aim, mirror);
        return contactNeed(l);
    };
    // Tries start frames 4, 2 and 0. A continue means that this start frame has failed, while a
    // return ends the search for the whole call.
    for (std::int32_t d = 4; d >= 0; d -= 2) {
        // The steps to contact are measured on motion 475 whichever motion is picked later, so the
        // ball point is the same for all candidates of one start frame.
        const std::int32_t l = plMotionStepsFrom(475, d, sf);
        const plBallPathPoint pl = plBallPathAt(l);
        std::uint16_t aim0 = angleToPoint(pl.x, pl.z);
        if (d8(aim0, st.facing) >= 96)
            aim0 = st.facing;
        std::int32_t m = 0, mirror = 0;
        std::uint16_t aim = 0;
        bool reachStart = false, late = true;
        // 1. The reach family.
        if (bd < 97) {
            if (pl.y < static_cast<float>(plcReach(*this, 144)) || wide)
                continue;
            m = bit200 ? 475 : 935;
            const std::int32_t side = static_cast<std::uint16_t>(a - b) <= 0x8000 ? 1 : 0;
            // Scales the motion's turn with the angle between a and b: bd 32 gives half the turn
            // angle, 64 all of it and 96 one and a half times.
            std::int32_t turnBy = static_cast<std::int32_t>(plMotionTurnAngle(m, 90)) * 4 * bd / 256;
            aim = turnSigned(a, b, turnBy);
            mirror = side;
            std::int32_t v = need(m, aim, mirror, l);
            // From here the motion is overridden step by step, and the last condition that holds
            // wins. For instance, 937 for a ball from behind is still replaced by 935 or 361 when
            // the player moves along with both a and the ball.
            if (v >= 4865 || (v >= 4353 && v > st.speed + 1024))
                m = 361;
            if (fastSide)
                m = m == 475 ? 482 : (v >= 4865 ? 361 : 936);
            if (fromBehind && (v >= 4353 || st.speed >= 6400)) {
                m = 937;
                aim = plMotionEndFacing(b, 937, mirror);
            }
            if (st.speed >= 3073 && std::fabs(ball->vspeed) < 3008.0f && d8(st.moveDir, a) <= 48 &&
                d8(st.moveDir, ball->dir) <= 48) {
                turnBy = static_cast<std::int32_t>(plMotionTurnAngle(486, 90)) * 4 * bd / 256;
                aim = turnSigned(a, b, turnBy);
                m = need(935, aim, mirror, l) >= 5376 ? 361 : 935;
            }
            bool sideStep = pl.speed <= 4096;
            if (!sideStep) {
                const std::uint16_t t935 = turnSigned(a, b, 4 * bd * 6188 / 256);
                // This call must come before the next test, which reads gameContactGap. A limb on
                // the wrong side matters there only with a gap of at least 129.
                const std::int32_t limb = contactDistanceAtFrame(935, 0, t935, l) ? 1 : 0;
                sideStep = limb != side && !fromBehind && !fastSide && gameContactGap >= 129 && !bit200 &&
                           pl.y >= static_cast<float>(-(stature * 64 / 180)) && d8(ball->dir, st.facing) > 80;
            }
            if (sideStep) {
                if (bit200) {
                    m = 485;
                } else if (pl.speed >= 6145 && (side != strong || plcClassA(*this) - 1 >= 3)) {
                    m = 518;
                    aim = turnSigned(a, b, static_cast<std::int32_t>(plMotionTurnAngle(518, 90)) * 4 * bd / 256);
                } else {
                    m = side == strong ? 895 : 894;
                    // Aims a quarter turn off a: with side 1, a = 0x1000 gives 0xD000. The start
                    // code below sets this aim as the facing at once and makes a the target.
                    aim = static_cast<std::uint16_t>(side != 0 ? a - 0x4000 : a + 0x4000);
                }
                mirror = m == 894 ? 1 - side : side;
            }
            if (pl.y >= static_cast<float>(-(stature * 96 / 180)) &&
                checkContactMotion(static_cast<std::uint16_t>(m), 0, aim, st.speed * 95 / 100, mirror, d, l, sf, 0) != 0) {
                reachStart = true;
                late = false;
            }
            // 2. The side-step fallback.
            if (!reachStart && d == 0 && gameContactGap >= 97 &&
                ((d8(st.moveDir, a) >= 60 && st.speed >= 1025) || (d8(gameContactDir, a) >= 60 && gameContactSpeed >= 4353)) &&
                pl.y > static_cast<float>(-(stature * 48 / 180)) && d8(ball->dir, a) >= 32 &&
                (st.speed < 1024 || d8(a, st.moveDir) >= 48)) {
                // Reached only at start frame 0, the last try, and run at 90 percent of the speed
                // instead of 95. If 518 fails too, a successful fallback touch ends the call
                // without any start from here.
                const std::uint16_t t518 = turnSigned(a, b, static_cast<std::int32_t>(plMotionTurnAngle(518, 90)) * 4 * bd / 256);
                if (checkContactMotion(518, 0, t518, st.speed * 9 / 10, side, d, l, sf, 0) != 0) {
                    m = 518;
                    aim = t518;
                    mirror = side;
                    reachStart = true;
                    late = false;
                } else if (tryFallbackTouch() != 0) {
                    return 1;
                }
            }
        }
        if (!reachStart && late) {
            // 3. The late ball.
            if (!(fromBehind || pl.speed >= 4097))
                continue;
            if (pl.speed < 2049)
                continue;
            // Ends the search for good: a point speed from 2049 to 5120 is answered by
            // decideTakeBall alone, unless the player runs at 5889 or more with the ball direction
            // at least 112 off the ball angle.
            if (pl.speed < 5121 && !(st.speed >= 5889 && d8(ball->dir, st.ballAngle) >= 112)) {
                if (decideTakeBall() != 0) {
                    postSyncEvent(2);
                    return 1;
                }
                return 0;
            }
            // Below 94 only the reach family applies, so the next start frame is tried. A bd of 94
            // to 96 can fail there and still be served as a late ball.
            if (bd < 94)
                continue;
            const bool lowNow = ball->pos[1] > static_cast<float>(-(stature * 48 / 180));
            m = lowNow && pl.y >= -1504.0f ? (bit200 ? 476 : 519) : (bit200 ? 542 : 543);
            mirror = sideOf(a, b);
            // With a and b almost opposite, the side is close to arbitrary, so the limb found by
            // the contact test decides instead.
            if (bd >= 124 && d8(a, b) >= 127)
                mirror = contactDistanceAtFrame(m, 0, a, l) ? 1 : 0;
            std::int32_t sign = mirror != 0 ? -1 : 1;
            // Share of a motion's turn, in 256ths: 0 when a equals rev, 128 at a quarter turn
            // (0x4000 / 128) and 256 when they are opposite.
            const std::int32_t k = std::min(plAngleDiff(a, rev) / 128, 256);
            const bool clear = ((ball->pos[1] >= -256.0f && std::fabs(ball->vspeed) < 1504.0f) || pl.speed <= 7680 || dash) &&
                               !bit200 && (d8(ball->dir, st.baseFacing) <= 63 || st.ownGoalDistSq >= 26214400);
            // Slots 1 to 11 look up side 1, and slots above 11 look up side 0.
            const std::uint8_t other = st.slot > 11 ? 0 : 1;
            gameAiFindNearestTwoNearBall(0, other, pl.x, pl.z);
            const Player* O = plcPlayerAt(ms->aiFrame.candidatePair[other][0]);
            bool behindLow = wide;
            if (!behindLow && bd > 104 && clear && ball->pos[1] >= static_cast<float>(-(stature * 288 / 180))) {
                const plBallPathPoint p6 = plBallPathAt(l + F(6));
                const plBallPathPoint p2 = plBallPathAt(F(2) * l);
                const plBallPathPoint p3 = plBallPathAt(F(3) * l);
                // Passes if there is no such player, if he lies within 48 of the ball angle, if he
                // is at least 512 from the second point (262144 is 512 squared), or if this player
                // is that far from the third. The null test must stay first, as the later ones
                // read O.
                const bool oTest = O == nullptr || (st.slot >= 1 && st.slot <= 22 && d8(st.angleTo[O->st.slot], st.ballAngle) <= 48) ||
                                   O->distSqToPoint(p2.x, p2.z) >= 262144 || distSqToPoint(p3.x, p3.z) >= 262144;
                if (distSqToPoint(p6.x, p6.z) >= 25600 && oTest &&
                    ((dash && !isOffBall() && st.ownGoalDistSq >= 37748736) || pl.speed < 7680))
                    behindLow = true;
            }
            if (!behindLow) {
                if (pl.y < static_cast<float>(plcReach(*this, 144)))
                    continue;
                aim = static_cast<std::uint16_t>(rev - sign * k * static_cast<std::int32_t>(plMotionTurnAngle(519, 180)) / 256);
                const std::int32_t limb = contactDistanceAtFrame(m, 0, aim, l) ? 1 : 0;
                if (fromBehind) {
                    if (m == 476) {
                        m = 490;
                        aim = static_cast<std::uint16_t>(b - sign * k * 9472 / 256);
                    } else {
                        m = 934;
                        aim = plMotionEndFacing(b, 934, mirror);
                    }
                } else if (m == 519 && limb != mirror && gameContactGap >= 97 &&
                           (st.speed < 2048 || limb == sideOf(a, st.facing) || d8(rev, st.facing) <= 40)) {
                    if (bd > 112) {
                        m = 931;
                        aim = static_cast<std::uint16_t>(rev - limb * k * static_cast<std::int32_t>(plMotionTurnAngle(931, 180)) / 256);
                    } else {
                        m = 520;
                        aim = static_cast<std::uint16_t>(rev - limb * k * static_cast<std::int32_t>(plMotionTurnAngle(520, 135)) / 256);
                    }
                } else if (fastSide) {
                    // Tests the limb again with the aim straight at rev. The mirror follows it
                    // only when the gap is at least 49, and the sign must then be worked out again
                    // before the aim uses it.
                    const std::int32_t limbRev = contactDistanceAtFrame(m, 0, rev, l) ? 1 : 0;
                    if (gameContactGap >= 49)
                        mirror = limbRev;
                    sign = mirror != 0 ? -1 : 1;
                    m = m == 476 ? 483 : 933;
                    aim = static_cast<std::uint16_t>(rev - sign * k * static_cast<std::int32_t>(plMotionTurnAngle(933, 180)) / 256);
                }
            } else {
                // 4. Behind and low.
                if (d8(rev, st.facing) > 32)
                    continue;
                if (pl.y < static_cast<float>(-(stature * 96 / 180)) || std::abs(pl.vspeed) > 3008)
                    m = 551;
                else
                    m = fromBehind ? 587 : (fastSide ? 548 : 549);
                const std::uint16_t t = plMotionTurnAngle(m, 180);
                // Turns off rev toward the side where the predicted ball point lies; aim0 is used
                // for nothing else.
                aim = static_cast<std::uint16_t>(sideOf(aim0, rev) != 0 ? rev + t : rev - t);
            }
            // 5.
            const std::int32_t speed = inList(m, {374, 375, 394, 463, 548, 549, 587}) ? st.speed : st.speed * 9 / 10;
            if (checkContactMotion(static_cast<std::uint16_t>(m), 0, aim, speed, mirror, d, l, sf, 1) == 0)
                continue;
        }
        // Starts: the challenge action plays the motion.
        startDefault(*this, m, static_cast<float>(d), mirror);
        // Comes before writeAction, which puts the challenge action in place.
        saveBallAction();
        plact::kickKind(*this) = 0;
        if (reachStart) {
            anime->f.frameStep = progress(*this, l);
            anime->f.mirror = static_cast<std::uint8_t>(mirror);
            plact::actionWordA(*this) = a;
            plact::actionWordB(*this) = a;
            st.motionSpeed = gameContactSpeed;
            st.targetFacing = aim;
            std::uint16_t sub = 210;
            // 894 and 895 swap the usual roles of facing and target. Motions 482, 485 and 518 are
            // in none of these lists, so they keep the player's facing and speed and use
            // sub-action 210.
            if (m == 894 || m == 895) {
                st.targetFacing = a;
                plact::actionWordA(*this) = a;
                st.facing = aim;
                st.speed = gameContactSpeed;
                sub = m == 894 ? 208 : 213;
            } else if (inList(m, {935, 936, 937, 361, 475})) {
                st.facing = b;
                st.speed = gameContactSpeed;
            } else if (m == 520) {
                st.facing = b;
                sub = 212;
            }
            st.moveDir = gameContactDir;
            plact::ballStance(*this) = 0;
            // Must follow the changes to the facing above, since the turn still left to the aim is
            // spread over the l steps to contact.
            st.turnRate = static_cast<std::int16_t>(facingDiffDiv(aim, l));
            anime->setBlend(8, 2);
            plact::writeAction(*this, 2, sub);
            postSyncEvent(2);
            return 1;
        }
        anime->f.frameStep = progress(*this, l);
        anime->f.mirror = static_cast<std::uint8_t>(mirror);
        if (m == 930 && gameContactSpeed >= 2049 && d8(gameContactDir, ball->dir) >= 96) {
            const std::int32_t k = std::min(plAngleDiff(a, rev) / 128, 256);
            const std::int32_t t = k * static_cast<std::int32_t>(plMotionTurnAngle(931, 180)) / 256;
            aim = static_cast<std::uint16_t>(mirror != 0 ? rev + t : rev - t);
            startDefault(*this, 931, static_cast<float>(d), mirror);
            anime->f.frameStep = progress(*this, l);
            anime->f.mirror = static_cast<std::uint8_t>(mirror);
            setUp(*this, 931, aim, mirror);
            gameContactSpeed = contactNeed(l);
            gameContactDir = contactAngleTo(l);
        }
        const std::uint16_t turned = plTurnTowardDir(a, rev, 1 - mirror, 33280);
        plact::actionWordB(*this) = turned;
        plact::actionWordA(*this) = turned;
        st.motionSpeed = gameContactSpeed;
        if (inList(m, {374, 375, 463, 548, 549, 587}))
            st.motionSpeed = std::max(st.motionSpeed, savedSpeed - 1536);
        // Ball-touch motions get their speed through updateMotionSpeed, so the motion speed has to
        // be final by this point.
        if (plIsBallTouchMotion(static_cast<std::uint32_t>(m)))
            updateMotionSpeed();
        else
            st.speed = gameContactSpeed;
        st.facing = b;
        st.targetFacing = aim;
        st.moveDir = gameContactDir;
        plact::ballStance(*this) = 0;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(aim, l));
        anime->setBlend(4, 2);
        aimLimbAtBall(*this, l);
        plact::writeAction(*this, 2, 212);
        postSyncEvent(2);
        return 1;
    }
    // No start frame worked, and no action has been written here.
    return 0;
}

}  // namespace game
