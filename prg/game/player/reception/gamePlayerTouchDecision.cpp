// Whether a running or dribbling player plays the ball with a touch on the
// run: a push of the ball ahead (953 to 965 and their family), a turn with
// the ball (394), a dash touch (1044); or whether the case goes to the
// reception decision, the take-ball decision, the running first touch or a
// touch selector.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/game/playerAi/plAi.h"

namespace game {

namespace {

using namespace plrecv;

bool inList(std::int32_t v, std::initializer_list<std::int32_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// The pace a touch motion started at its first frame plays at to reach its
// contact frame in S frames; the plain pace when the motion has none.
float touchPace(std::int32_t m, std::int32_t S, float plain)
{
    // A missing entry counts as contact frame 0 and gives the plain pace. With contact frame 12
    // and S of 6 the pace is 2.0, two motion frames per game frame. The test on S also prevents a
    // division by zero.
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(m));
    const std::int32_t k = r != nullptr ? r->keyFrame() : 0;
    return k > 0 && S > 0 ? static_cast<float>(k) / static_cast<float>(S) : plain;
}

}  // namespace

// Works as a chain of gates. Early steps hand the case to another decision and return its result;
// what remains gets a touch motion, which is refined by needed speed, ball direction and stick,
// checked for contact and started. The result is 1 when something has taken over the player and 0
// when he just carries on. Several helpers start motions themselves, so their success has to end
// the call at once.
std::int32_t Player::decideBallTouch(std::int32_t aArg, std::int32_t bArg, std::int32_t mode)
{
    const Ball* ball = plcBall();
    const Manager* mgr = Manager::current();
    if (anime == nullptr || ball == nullptr || mgr == nullptr)
        return 0;
    const auto a = static_cast<std::uint16_t>(aArg), b = static_cast<std::uint16_t>(bArg);
    // Speed before the start changes it; the turn with the ball limits its final speed against
    // this value.
    const std::int32_t decisionSpeed = st.speed;
    // 1-3.
    if (mgr->network != 0 && st.slot < kGameSlots && plShared().syncOwner[st.slot] == 0)
        return 0;
    // A player not under a cursor gets his evading direction written as stick input. This must
    // come before the stick is read below, so that both kinds of player go through the same rules.
    if (st.controlKind == 0 && !gameIsCursorPlayer(this))
        setStick(octantBits(evadeDirection(1048576, st.facing)));
    // Being pressed from behind is mostly treated like having no stick input, hence the repeated
    // pair of tests below.
    const bool flagK = isPressedFromBehind() != 0;
    // 4.
    if (inList(getBallAction(), {4, 5, 6, 8, 9, 10, 36, 38, 65}) || !mayPlayBallNow())
        return 0;
    // 5. The opposing lead player between him and the ball.
    const std::uint8_t own = st.slot > 11 ? 1 : 0;
    const std::uint8_t leadSlot = gameSideBallPlayer(own ^ 1u, 0);
    const Player* lead = plcPlayerAt(leadSlot);
    if (lead != nullptr) {
        const auto dx = static_cast<std::int64_t>(st.pos[0] - lead->st.pos[0]);
        const auto dz = static_cast<std::int64_t>(st.pos[2] - lead->st.pos[2]);
        // The block is for an opponent on nearly the same bearing as the ball but farther away
        // than it. Both sides of the comparison are squared distances in 64 bits, so the sum
        // cannot overflow.
        if (d8(st.angleTo[leadSlot], st.ballAngle) <= 32 && static_cast<std::int64_t>(st.ballDistSq) < dx * dx + dz * dz &&
            tryBlockLeadOpponent())
            return 1;
    }
    // 6-7.
    if (isBallPathBlocked(0) != 0)
        return 0;
    const float sf = motionSpeedFactor();
    if (st.action == 11 && st.speed > 5888 && d8(a, st.targetFacing) <= 48 && st.savedAction != 255)
        return 0;
    // 8.
    if (tryNearBallTouch(plcStrongFoot(*this), st.facing) != 0)
        return 1;
    const std::int32_t S6 = plMotionFrameCount(6, sf);
    const plBallPathPoint p6 = plBallPathAt(S6);
    // 9.
    if (mode != 0 && p6.y < static_cast<float>(plcReach(*this, 144)) &&
        (tryRunningReceive() != 0 || selectRunningTouch() != 0))
        return 1;
    // 10.
    if (d8(ball->dir, st.ballAngle) <= 16 && isInMotionGroup39() != 0) {
        // In this motion group the take-ball decision has the last word, and its refusal ends the
        // call with no touch tried.
        if (decideTakeBall() != 0) {
            postSyncEvent(2);
            return 1;
        }
        return 0;
    }
    const auto receive = [&](std::uint16_t dir) { return decideBallReceive(dir) != 0 ? 1 : 0; };
    const bool stick = plact::stick() != 0;
    const bool held200 = (st.stickInput & 0x200u) != 0;
    const bool dash = (st.stickInput & 0x800u) != 0;
    const std::uint16_t input = plInputDirection(this);
    // Turn set-up.
    const std::int32_t ballDiff = d8(ball->dir, st.ballAngle);
    bool leadCloser = false;
    if (lead != nullptr && isOffBall()) {
        const plBallPathPoint p4 = plBallPathAt(F(4));
        // Compares both players at the ball's coming position, not its present one. The result
        // later lets him push a ball that would otherwise be too slow or too straight.
        leadCloser = lead->distSqToPoint(p4.x, p4.z) < distSqToPoint(p4.x, p4.z);
    }
    const std::uint16_t aBall = angleToPoint(p6.x, p6.z);
    std::uint16_t turnDir = st.facing;
    bool tried = false;
    bool toChoice = false;
    // With the stick free to act, the turn direction is the input. Otherwise the 0x200 input is
    // needed to go on with the turn tests: it takes the input direction when he is not pressed and
    // keeps his facing when he is.
    if (!stick || flagK) {
        if (!held200)
            toChoice = true;
        else if (!flagK)
            turnDir = input;
    } else {
        turnDir = input;
    }
    const std::int32_t turnDiff = d8(turnDir, st.facing);
    const std::int32_t ballFace = d8(ball->dir, st.facing);
    // Without the 0x200 input, the turn tests need a savedAction of 255, a turn of at least 14 and
    // a direction b near his facing. Other cases go straight to the touch choice.
    if (!toChoice && !((st.savedAction == 255 && turnDiff >= 14 && d8(b, st.facing) <= 32) || held200))
        toChoice = true;
    if (!toChoice) {
        // 3.
        tried = true;
        if (decideTakeBall() != 0) {
            postSyncEvent(2);
            return 1;
        }
        // 4.
        if ((!stick || flagK) && ball->pos[1] > -72.0f && std::fabs(ball->vspeed) < 3008.0f && !dash && held200)
            return 0;
        // 5.
        if (st.speed >= 4352 &&
            !(ball->speed > 5888 && turnDiff <= 48 && stick && !flagK && d8(turnDir, ball->dir) <= 16)) {
            // The mark scales with the player and is negative because height is negative y:
            // stature 180 gives -48. A path value above it means a lower ball.
            const float lowReach = static_cast<float>(-(ability(40) + 148) * 48 / 180);
            if (yAt(F(8)) > lowReach && yAt(F(6)) > lowReach) {
                if (turnDiff >= 36 && ballDiff >= 120)
                    return 0;
                const std::int32_t n949 = plMotionSteps(949, sf);
                const float z = plBallPathAt(n949).z + static_cast<float>(gameAngleZ(ball->dir, 512));
                if (d8(turnDir, aBall) >= 32 && d8(ball->dir, st.ballAngle) <= 24 && std::fabs(z) >= 8729.0f)
                    return 0;
            }
        }
        // 6.
        if (plcIsPossessor(*this) && turnDiff >= 36)
            return 0;
        if (turnDiff >= 21 && ballDiff <= 32 && (plcIsPossessor(*this) || d8(ball->dir, st.moveDir) <= 16)) {
            // On a turn away from a ball running his way, a control touch is started when the ball
            // moves fast enough up or down by then; a calmer ball is left alone.
            if (std::abs(plBallPathAt(F(8)).vspeed) < 4512)
                return 0;
            return startControlTouch(st.facing);
        }
        // 7.
        if (turnDiff > 48 && ballDiff <= 40 && ballFace <= 40 && st.speed >= 3072)
            return 0;
        const std::int32_t bt = d8(ball->dir, turnDir);
        if (turnDiff > 48 && st.speed >= 3072 && bt >= 32 &&
            !(ballDiff < 96 && ball->speed >= 6400 && isOffBall())) {
            if (bt <= 64 && ballFace >= 32) {
                if (ballDiff <= 96 || ball->speed <= 4096)
                    return 0;
            } else {
                return receive(st.ballAngle);
            }
        }
        // 8.
        if (!(ballDiff < 96 && isOffBall())) {
            if (d8(turnDir, b) <= 64 && ball->speed < 4096 && turnDiff > 48 && st.speed < 5888)
                return 0;
            if (turnDiff > 48 && st.speed < 6400 && d8(ball->dir, a) >= 112)
                return receive(st.ballAngle);
        }
    }
    // Touch choice.
    // 1-2.
    if (isOffBall() && st.kickClock <= static_cast<float>(F(22)))
        return 0;
    if (selectReceiveTechniqueA() != 0)
        return 1;
    // 3.
    const std::uint16_t aim0 = turn(st.moveDir, aBall, 3072);
    const std::int32_t side = sideOf(st.ballAngle, b);
    // These helpers start their own motion on success, so their order is their priority: turn
    // touch first, then 955, then 961.
    if (d8(ball->dir, st.facing) <= 36 && tryTurnTouch(b, st.ballAngle) != 0)
        return 1;
    if (selectReceiveTechniqueB(955, b, a, side, S6) != 0 || selectReceiveTechniqueB(961, b, a, side, S6) != 0)
        return 1;
    // 4.
    std::int32_t m = 959;
    std::int32_t mirror;
    if (d8(aim0, st.ballAngle) >= 9)
        mirror = sideOf(aim0, st.ballAngle);
    else
        mirror = anime->getNormTime() < 0.5001f ? (mirrorOf(*this) ^ 1) : mirrorOf(*this);
    // Sets the motion up as well as measuring it. Contact checks after a call refer to the last
    // motion measured, so the code sets up the real choice again before them.
    const auto needOf = [&](std::int32_t mm, std::uint16_t aim, std::int32_t mir) {
        setUp(*this, mm, aim, mir);
        return contactNeed(S6);
    };
    std::int32_t need = needOf(959, aim0, mirror);
    // 5.
    const std::int32_t leadDist = distToOpponentLead();
    // Steps from 959 to 957 to 953 while the needed speed is too high. At speed 4000 the limit is
    // 6048: a need of 6200 rules out 959, and 6100 for 957 leads on to 953.
    if ((leadDist <= 262144 || !stick || flagK || d8(aBall, ball->dir) <= 80) && need > st.speed + 2048 && need >= 4353) {
        const std::int32_t n957 = needOf(957, aim0, mirror);
        m = 957;
        need = n957;
        if (n957 >= 4353 && n957 > st.speed + 2048) {
            if (d8(ball->dir, aBall) <= 2)
                return 0;
            if (leadDist >= 262144 && stick && !flagK && d8(aBall, ball->dir) > 80)
                return receive(a);
            m = 953;
            need = needOf(953, aim0, mirror);
        }
    }
    // 6.
    setUp(*this, m, aim0, mirror);
    const std::uint16_t aBallC = contactAngleTo(S6);
    std::uint16_t aBallX = aBall;
    // At a fast run with the ball roughly ahead he keeps his line and doesn't swerve to the exact
    // bearing.
    if (st.speed > 6656 && d8(st.facing, aBall) <= 32 && d8(st.moveDir, aBall) <= 32)
        aBallX = st.moveDir;
    std::uint16_t aim = aBallX;
    if (st.speed > 2048 && d8(st.moveDir, st.facing) <= 32)
        aim = turn(st.facing, aBallX, 8192);
    // 7-8.
    if ((d8(st.moveDir, st.facing) >= 96 && st.speed >= 1024) || (st.speed < 1024 && d8(ball->dir, st.facing) >= 96) ||
        st.speed < 2048)
        return receive(a);
    if ((motionClassA() || d8(st.moveDir, st.facing) >= 32) && d8(turnDir, aim) >= 40)
        return receive(a);
    // 9.
    const std::int32_t stature = ability(40) + 148;
    if ((!stick || flagK || (st.speed < 2048 && d8(turnDir, aim) <= 40)) && !dash && ball->speed > 6144 &&
        d8(st.facing, a) <= 48 && d8(ball->dir, a) >= 96) {
        if (receive(a) != 0)
            return 1;
        if (stick && !flagK && d8(a, turnDir) >= 56)
            return 0;
        if (p6.y > static_cast<float>(-(stature * 64 / 180)) && st.speed < 4352)
            return 0;
    }
    // 10.
    if ((!stick || flagK) && !dash && startControlTouch(st.facing) != 0)
        return 1;
    // 11. Touch-line and goal-line guard.
    if (std::fabs(p6.x + static_cast<float>(gameAngleX(aim, 896))) > 13593.0f)
        return receive(a);
    if (d8(ball->dir, a) >= 112 && d8(ball->dir, st.facing) >= 112 && mode != 0 && (!stick || flagK) && !dash &&
        (st.speed < 2048 || d8(st.facing, a) <= 32) &&
        (!stick || flagK || d8(st.moveDir, st.facing) >= 32 || ball->speed >= 24576)) {
        if (receive(a) != 0)
            return 1;
        if (ball->touchKind == 12 || d8(ball->dir, a) >= 112)
            return 0;
    }
    // 12.
    const plBallPathPoint p61 = plBallPathAt(S6 + 1);
    const std::uint16_t aNext = angleToPoint(p61.x, p61.z);
    // The need so far was measured for aim0. It has to be measured again for the new aim, because
    // the motion refinement compares it with his speed.
    need = needOf(m, aim, mirror);
    // Without steering or dash, a control touch toward b is tried first; its aim is turned from
    // the running aim with a step of 2048.
    if (!inList(st.action, {4, 5, 6, 8, 9, 10, 65}) && (!stick || flagK) && d8(ball->dir, b) <= 80 && !dash) {
        const std::uint16_t t = turn(aim, b, 2048);
        if (startControlTouch(t) != 0)
            return 1;
        if (st.action == 11 && st.speed >= 5376)
            return receive(a);
        if (st.speed <= 6400 && (d8(t, ball->dir) >= 96 || isOffBall() || ball->touchKind == 10 || ball->touchKind == 15))
            return 0;
    }
    // 13.
    if (!plcIsPossessor(*this) && p6.y < static_cast<float>(-(stature * 96 / 180)) && receive(a) != 0)
        return 1;
    if (p6.y < static_cast<float>(-(stature * 176 / 180)))
        return receive(a);
    // 14.
    if (!tried && decideTakeBall() != 0) {
        postSyncEvent(2);
        return 1;
    }
    // Motion refinement.
    const std::uint16_t turnAim = turn(turn(turnDir, b, 6144), aim, 8192);
    // 1.
    if (m == 953) {
        if (need + 2048 < st.speed)
            m = 957;
    } else if (m == 957) {
        if (need >= 5377 && (need > st.topSpeed || need > st.speed + 1536))
            m = 953;
        else if (need + 2048 < st.speed || need < 3584)
            m = 959;
    } else if (m == 959) {
        if ((need >= 5121 && need > st.speed + 2048) || need >= st.topSpeed * 98 / 100)
            m = 957;
    }
    // 2.
    std::int32_t bd = d8(ball->dir, aim);
    if (bd >= 104 && st.speed < 4352 && ball->speed > 10240 && leadDist >= 262144 && d8(aim, turnDir) <= 24 &&
        d8(ball->dir, turnDir) >= 104 && (!stick || flagK))
        return receive(a);
    // 3. Side touches.
    if ((ball->speed > 5120 || st.speed > 4352) && (d8(aim, st.ballAngle) >= 48 || d8(aim, aBallC) >= 14) && bd < 97 &&
        (bd >= 32 || (bd >= 6 && st.speed < ball->speed + 4096))) {
        if (st.speed > 2048 && d8(st.moveDir, st.facing) <= 16)
            aim = turn(st.facing, aim, 3072);
        if (d8(aim, st.moveDir) >= 17 && d8(aim0, st.moveDir) < d8(aim, st.moveDir))
            aim = aim0;
        const std::int32_t mirrorBallAngle = sideOf(aim, st.ballAngle);
        // Steering near the aim, or a dash, selects 962 to 964; otherwise 965, 452 and 453 are
        // used. The 0x200 input rules out the first group.
        const bool strong = !held200 && (dash || (stick && !flagK && d8(turnDir, aim) <= 32));
        if (d8(ball->dir, aim) <= 16)
            aim = turn(turn(turnDir, aim, 3072), aBall, 2048);
        if (m == 953) {
            m = strong ? 962 : 965;
            mirror = strong ? (mirrorBallAngle ^ 1) : mirrorBallAngle;
        } else if (m == 957) {
            m = strong ? 963 : 452;
            mirror ^= 1;
        } else if (m == 959) {
            m = strong ? 964 : 453;
            mirror ^= 1;
        }
    }
    // 4. Chest trap.
    if (d8(aim, st.ballAngle) <= 48 && (d8(ball->dir, aim) <= 24 || ball->speed < 6144) &&
        (ball->pos[1] < static_cast<float>(-(stature * 96 / 180)) || ball->vspeed > 3008.0f)) {
        m = 1162;
        aim = aim0;
        mirror = contactDistanceAtFrame(1162, 0, aim, S6) ? 1 : 0;
        // Both limits must be passed: at speed 5000 a need of 6500 gives 1161, while 6300 keeps
        // 1162.
        if (needOf(1162, aim, mirror) >= 6401 && needOf(1162, aim, mirror) > st.speed + 1024)
            m = 1161;
    }
    // 5. Checks by motion.
    setUp(*this, m, aim, mirror);
    if (m == 1161 || m == 1162) {
        if (aboveContact(S6, 32.0f)) {
            // The ball is above the contact point of the first choice, so the matching motion is
            // swapped in. That one is checked below with its own contact point.
            m = m == 1161 ? 544 : 545;
            if (d8(ball->dir, st.ballAngle) <= 16) {
                setUp(*this, m, aim, mirror);
                if (aboveContact(S6, 32.0f))
                    return 0;
            }
        }
    }
    if (m == 544 || m == 545) {
        setUp(*this, m, aim, mirror);
        if (st.speed < 1536 || aboveContact(S6, 32.0f))
            return 0;
    }
    if (m == 953 || m == 954 || m == 965) {
        const std::int32_t bdr = d8(aim, ball->dir);
        // A push is useless on a ball crossing too sharply, or on one straight ahead that he can
        // barely gain on; the first case may still become a control touch.
        if (bdr >= 72 || (ball->speed < st.topSpeed + 1024 && bdr < 5)) {
            if (held200 && bdr >= 72 && startControlTouch(turnDir) != 0)
                return 1;
            return 0;
        }
        if (!((ball->speed >= st.speed || bdr >= 9) && bdr < 96 &&
              (leadCloser || (ball->speed >= 4096 && (ball->speed >= 8192 || bdr >= 17) && (bdr >= 17 || ball->speed >= st.speed))) &&
              !inList(st.action, {4, 5, 6})))
            return 0;
    }
    // 6. Final aim.
    aim = steerDirFromTouchLine(aim, 4096);
    setUp(*this, m, aim, mirror);
    if (aboveContact(S6, 128.0f))
        return 0;
    need = contactNeed(S6);
    if (m == 941) {
        if (d8(aBallC, ball->dir) <= 16 && need > st.speed && need >= 6401)
            return selectRunningTouch();
        if (need < 4864 && aboveContact(S6, 0.0f))
            return 0;
    }
    // 7. Stick turn variants.
    if (stick && !flagK && d8(aim, turnDir) >= 8) {
        // A small turn keeps the plain turning variant and a larger one gets its own: from 957, a
        // gap of 10 gives 958 and 20 gives 526. 959 and 964 share 960 for both.
        const std::int32_t td = d8(aim, turnDir);
        if (m == 953 || m == 962)
            m = td < 18 ? 954 : 524;
        else if (m == 957 || m == 963)
            m = td < 18 ? 958 : 526;
        else if (m == 959 || m == 964)
            m = 960;
        mirror = sideOf(aim, turnDir);
    }
    // 8. Facing tests.
    if (st.speed > 2048 && d8(st.moveDir, st.facing) > 32) {
        if (d8(aim, st.facing) >= 48)
            return receive(a);
    } else if (st.speed > 2048) {
        if (d8(aim, st.facing) >= 32 &&
            (!(d8(aim0, st.facing) < d8(aNext, st.facing)) || (d8(turnDir, ball->dir) <= 32 && d8(st.facing, ball->dir) <= 32)))
            return 0;
    } else if (d8(aim, st.facing) >= 48) {
        return receive(a);
    }
    // 9.
    if (!plcPossessorIsPlayer() && stick && !flagK && (d8(input, a) <= 32 || st.speed < ball->speed + 2048) &&
        st.ballDist >= 257 && ball->speed > 6400 - 12 * st.speedPenalty && d8(ball->dir, aim) <= 16 && d8(ball->dir, input) <= 4)
        return 0;
    // 10. Speed variants.
    {
        const std::int32_t before = m;
        need = needOf(m, aim, mirror);
        if (m == 962)
            m = need < 3072 ? 963 : (need > st.topSpeed ? 451 : 962);
        else if (m == 963)
            m = need < 3328 ? 964 : (need > st.speed + 1024 ? 962 : 963);
        else if (m == 453 && need > st.speed)
            m = 452;
        else if (m == 954 && need > st.topSpeed)
            m = 451;
        else if (m == 955)
            m = need > st.topSpeed ? 451 : (need + 2048 < st.speed ? 958 : 955);
        else if (m == 958 && need + 2048 < st.speed)
            m = 960;
        // A variant is kept if he can reach the speed it needs; otherwise the earlier motion comes
        // back. Note that need still holds the value of that earlier motion.
        if (m != before && needOf(m, aim, mirror) > st.topSpeed)
            m = before;
    }
    // 11. Turn with the ball.
    std::int32_t S = S6;
    // Turning with the ball needs a fast ball crossing in front of him, the stick along its path,
    // 8 m of pitch ahead of it and no opponent close by.
    if (m != 394 && stick && !flagK && !isInMotionGroup0() && !isOffBall() && d8(ball->dir, turnDir) <= 24 &&
        ball->speed >= 6401 && p6.speed < st.topSpeed + 1024 && d8(ball->dir, aBall) >= 40 && d8(ball->dir, aBall) <= 88) {
        const float ax = ball->pos[0] + static_cast<float>(gameAngleX(ball->dir, 2048));
        const float az = ball->pos[2] + static_cast<float>(gameAngleZ(ball->dir, 2048));
        if (std::fabs(ax) <= 13465.0f && std::fabs(az) <= 8729.0f && distToNearestOpponent() >= 0xC4000) {
            m = 394;
            aim = turn(aBall, ball->dir, plMotionTurnAngle(394, 90));
            mirror = sideOf(turnDir, aim);
            // 394 has its own number of frames to contact. From here on S replaces S6, and mixing
            // the two would aim at the wrong path point.
            S = plMotionSteps(394, sf);
        }
    }
    // 12.
    if (d8(aim, st.ballAngle) >= 72 && !inList(m, {452, 453, 965}))
        return 0;
    // 13.
    setUp(*this, m, aim, mirror);
    const std::uint16_t aC = contactAngleTo(S);
    if (m == 962) {
        const plBallPathPoint q = plBallPathAt(S + 1);
        // Moves the contact point on by one frame of his velocity and compares it with the next
        // path point. If that fits direction b better, say a gap of 5 after 8, he waits a frame.
        const std::uint16_t a1 = plAngleBetween(plcContactPoint()[0] + st.vel[0], plcContactPoint()[2] + st.vel[2], q.x, q.z);
        if (d8(b, a1) < d8(b, aC))
            return 0;
    }
    if (d8(aim, ball->dir) < d8(aC, ball->dir) && d8(aC, aim) >= 16)
        return 0;
    // 14.
    // The touch plays at the pace that brings its contact frame to path
    // frame S, so its reach is judged at that pace: at the plain motion pace
    // the check would count many more frames than the touch has and accept
    // balls he cannot get to, leaving him in a touch that misses.
    if (checkContactMotion(static_cast<std::uint16_t>(m), 0, aim, st.speed, mirror, 0, S, touchPace(m, S, sf), 1) == 0) {
        // The touch can't reach the ball. A path that is about to end sets a short input hold, and
        // a quick closing pace may still lead to the running receive or the running first touch.
        const std::int32_t len = gameBallTrajLen();
        if (len >= 2 && len <= F(8))
            st.inputHoldTime = 2;
        if (ball->speed + st.speed < 8192 || (need < 9216 && !isOffBall() && len > F(10)))
            return 0;
        if (tryRunningReceive() != 0)
            return 1;
        return selectRunningTouch();
    }
    // 15. Start.
    startDefault(*this, m, 0.0f, mirror);
    anime->f.frameStep = progress(*this, S);
    anime->f.mirror = static_cast<std::uint8_t>(mirror);
    anime->setBlend(static_cast<std::int32_t>(static_cast<float>(S) * gameFrameFactor()), 2);
    st.targetFacing = aim;
    setMotionToBallFrame(aim, 0, S);
    plAiSetContactDecision(this, 1);
    postBallSyncEvent(1);
    // Leaves a small margin under full pace: a top speed of 7000 caps the touch at 6650.
    st.speed = std::min(st.speed, st.topSpeed * 95 / 100);
    plact::ballStance(*this) = 0;
    plact::actionWordA(*this) = turnAim;
    saveBallAction();
    if (m == 394) {
        // The turn starts from aim0 and is spread over S frames, whereas an ordinary touch is put
        // on its aim at once. The two action words replace the one written above.
        st.facing = aim0;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(aim, S));
        st.speed = std::min(st.speed, decisionSpeed + 1024);
        plact::actionWordB(*this) = ball->dir;
        plact::actionWordA(*this) = ball->dir;
        plact::kickKind(*this) = 0;
        plact::writeAction(*this, 2, 212);
        postSyncEvent(2);
        return 1;
    }
    st.facing = aim;
    st.turnRate = 0;
    // The current action is tested here, so this has to stay ahead of writeAction, which replaces
    // it.
    if (!isOffBall() && (ball->touchKind == 0 || ball->touchKind == 1 || ball->touchKind == 3) && st.action == 11 &&
        d8(st.moveDir, aim) <= 16 && !stick && !flagK && dash) {
        // Takes over from the motion just started, at the same frame and side. The frame step is
        // worked out again because it belongs to the motion that is playing.
        anime->startMotionAt(1044, anime->currentFrame(), anime->f.mirror != 0, 3.0f, 2);
        anime->f.frameStep = progress(*this, S);
        st.targetFacing = aim;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(b, S));
        plrecv::dashFlag(*this) = 0;
        plact::writeAction(*this, 14, 131);
        postSyncEvent(2);
        return 1;
    }
    aimLimbAtBall(*this, S);
    plrecv::dashFlag(*this) = 0;
    plact::writeAction(*this, 14, 128);
    postSyncEvent(2);
    return 1;
}

}  // namespace game
