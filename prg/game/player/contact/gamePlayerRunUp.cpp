// The run-up to the ball for a kick: each frame the meeting point is
// planned (or kept), the line to it is held steady, the run-up's own
// motions are played, the player stops for the kick when the ball is at
// his foot, and otherwise one of six ways of approach moves him on.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The run-up's work fields.
std::uint16_t& approachMode(Player& p) { return p.st.workWordB; }
// 128 makes the next plan be taken without the line test, after which step 10 turns it into 129.
// Either value holds k at 0 in step 7, and 0 releases the lock.
std::uint8_t& lockCount(Player& p) { return p.st.workByteA; }

std::int32_t motionOf(const Player& p) { return p.anime != nullptr ? p.anime->f.motionId : -1; }
std::int32_t frameOf(const Player& p) { return plMotionFrame(p.anime); }
bool finished(const Player& p) { return p.anime != nullptr && p.anime->isFinished(); }
std::int32_t a7(const Player& p) { return datmanScaleAbove(p.ability(7), 50) / 10; }
std::int32_t pathIndex(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

// In a network match only the owner of the player may choose his approach mode.
bool drivesHere(Player& p) { return !plrun::isNetworkMatch() || p.isSyncOwner(); }

// The player slows by 1024 a frame at 60 frames a second.
void slow(Player& p) { p.reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor())); }

// The standing motion starts unless it plays (mirror kept, blend 4).
void standMotion(Player& p)
{
    // Starting it again while it plays would put it back to frame 0 on every call.
    if (p.anime != nullptr && p.anime->f.motionId != 0)
        p.anime->startMotionAt(0, 0.0f, p.anime->f.mirror != 0, 4.0f, 2);
}

void faceAndSlow(Player& p, std::uint16_t b)
{
    p.st.facing = plTurnTowardScaled(4096, p.st.facing, b);
    slow(p);
}

// The ball is higher than `above` (a y value, negative up) at a path frame.
bool higherAt(std::int32_t frame, float above) { return plcHeightAt(pathIndex(frame)) < above; }

// The speed for a distance: the top speed far off, the given one close, at
// least the running speed between.
std::int32_t approachSpeed(const Player& p, std::int32_t v, std::int32_t dist)
{
    // With v 3000 and a speed penalty of 50, a distance of 1000 gives 5800, one of 512 gives 3000,
    // and one beyond 2048 gives the top speed.
    if (dist > 2048)
        return p.st.topSpeed;
    if (dist <= 512)
        return v;
    return std::max(v, 6400 - 12 * p.st.speedPenalty);
}

// The absolute values make this true for the area at either end.
bool inPenaltyArea(const Player& p) { return std::fabs(p.st.pos[0]) > 9264.0f && std::fabs(p.st.pos[2]) < 5160.0f; }

bool oppositeSides(std::uint16_t a, std::uint16_t b, std::uint16_t ref)
{
    // The signed 16-bit difference handles the wrap: against a ref of 65000, 200 lies at +736 and
    // 64000 at -1000, so they are on opposite sides. A difference of zero counts with the positive
    // side.
    const auto da = static_cast<std::int16_t>(static_cast<std::uint16_t>(a - ref));
    const auto db = static_cast<std::int16_t>(static_cast<std::uint16_t>(b - ref));
    return (da < 0) != (db < 0);
}

}  // namespace

// On success the shared result point is overwritten with the plan point, so the caller must read
// it again. On failure nothing is changed.
bool Player::preferPlanPoint()
{
    Manager* mg = Manager::current();
    const Ball* b = plcBall();
    if (mg == nullptr || b == nullptr || b->touchKind != 1 || gameBallTrajLen() <= 1)
        return false;
    float* w = mg->actors.ballResultPoint;
    const float gx = static_cast<float>(plShared().planPoint[0]);
    const float gz = static_cast<float>(plShared().planPoint[1]);
    const auto sq = [](float x, float z) { return x * x + z * z; };
    // The plan point is refused when it lies nearer the ball than the result point does.
    if (sq(w[0] - b->pos[0], w[2] - b->pos[2]) > sq(gx - b->pos[0], gz - b->pos[2]))
        return false;
    if (st.action == 4 && plcD8(b->dir, st.ballAngle) >= 112)
        return false;
    if (plcD8(st.baseFacing, st.moveDir) > 32 || st.speed <= 2048)
        return false;
    // The plan point must also ask for a smaller turn from his present run than the result point.
    if (plcD8(angleToPoint(gx, gz), st.moveDir) >= plcD8(angleToPoint(w[0], w[2]), st.moveDir))
        return false;
    w[0] = gx;
    w[2] = gz;
    return true;
}

// Returns 1 when he has ended up in action 16 or 20 at the last exit or the turn-round exit, or
// whatever the kick decision gives in motion 46. The other exits return 0, which also covers a
// frame that was fully handled by a motion.
std::int32_t Player::onBallStep(std::int32_t allowDash)
{
    Manager* mg = Manager::current();
    MatchState* ms = gameMatch();
    Ball* b = plcBall();
    if (mg == nullptr || ms == nullptr || b == nullptr || anime == nullptr)
        return 0;
    float* w = mg->actors.ballResultPoint;
    const bool holder = plcIsHolder(*this);
    // The action at entry is kept for the tests below, since the calls in between may change
    // st.action; the closing returns read st.action itself.
    const std::uint8_t action = st.action;
    // 1.
    std::int32_t c0 = plcD8(b->dir, st.ballAngle);
    // c0 sets the ball's direction against the bearing to it: near 0 the ball runs away from him,
    // while a large value means it is coming at him. c1 does the same against his own run.
    const std::int32_t c1 = plcD8(b->dir, st.moveDir);
    // 2.
    std::int32_t k;
    const float gx = static_cast<float>(plShared().planPoint[0]);
    const float gz = static_cast<float>(plShared().planPoint[1]);
    // Chooses k, the planning mode handed to findInterceptFrame; the steps up to 8 may still
    // replace it.
    if (!isOffBall() && b->touchKind == 1 && action == 4) {
        if (plcD8(angleToPoint(gx, gz), st.moveDir) > 48 && plcD8(b->dir, st.wantDir) == 0) {
            if (runUpTest() != 0) {
                k = 0;
                lockCount(*this) = 0;
                if (isSyncOwner())
                    approachMode(*this) = 128;
            } else if (approachMode(*this) < 128) {
                k = 1;
            } else {
                k = 0;
                // 128 pins approach mode 0: step j leaves values from 128 to 254 alone, and the
                // switch at the end masks the high bit off.
                if (isSyncOwner())
                    approachMode(*this) = 128;
            }
        } else {
            k = 6;
        }
    } else if (inPenaltyArea(*this)) {
        k = c0 <= 32 ? 0 : 4;
    } else {
        k = 1;
    }
    // A fast ball coming at him switches to mode 1 when it is within 512 units now, or will be
    // after plcT(8) or plcT(16) frames.
    if (k != 4 && k != 6 && c0 >= 96 && b->speed > 12288) {
        const auto near = [&](std::int32_t i) {
            return distSqToPointF(b->pathX[pathIndex(i)], b->pathZ[pathIndex(i)]) <= 262144.0f;
        };
        if (distSqToPointF(b->pos[0], b->pos[2]) <= 262144.0f || near(plcT(8)) || near(plcT(16)))
            k = 1;
    }
    // 3.
    const std::int32_t lead = distToOpponentLead();
    // The entry may be null, so each later use of it checks first.
    plBallTargetEntry* entry = plBallTargetOf(st.playerId, st.slot);
    if (lead < 65536 && entry != nullptr)
        entry->ownFlag = 2;
    const int side = st.slot >= 12 ? 1 : 0;
    // Locks the plan when the run-up test passes, or when he is his side's first ball player and
    // his entry carries the flag that a close opponent sets above.
    if (k != 0 && k != 6 &&
        (runUpTest() != 0 ||
         (st.slot == gameSideBallPlayer(static_cast<std::uint8_t>(side), 0) && entry != nullptr && entry->ownFlag == 2))) {
        lockCount(*this) = 128;
        k = 0;
    }
    // 4.
    std::int32_t height;
    bool footOffset = false;
    const std::int32_t toBall = plcD8(st.ballAngle, b->dir);
    if (action == 10 || action == 65) {
        height = plcReach(*this, 544);
    } else if (action == 4 && lead > 147456 && st.goalDistSq > 16777216 && b->speed + st.speed > 5120 && toBall >= 96) {
        // A ball coming at him with the opponent beyond 384 units and the goal beyond 4096 is
        // planned for a low contact, and step 11 then moves the point beside his foot.
        height = plcReach(*this, 232);
        footOffset = true;
    } else if (toBall <= 32) {
        height = plcReach(*this, 248);
    } else {
        height = plcReach(*this, action == 5 ? 544 : 432);
    }
    ms->gameMotionContactPoint[1] = static_cast<float>(height);
    // 5.
    const bool hasTarget = getBallTarget(this);
    // Taken before planning, because findInterceptFrame can move the shared point; step 10
    // compares this old point with the new one.
    float sx = w[0], sz = w[2];
    // A cleared entry has no old point, only the leftovers of an earlier
    // plan: the line test below then takes the new point (judged against
    // the leftovers it could send him back to a point he never planned).
    const bool noOldPoint = !hasTarget && entry != nullptr && entry->ownFlag == 255;
    if (noOldPoint)
        sx = 32767.0f;
    std::int32_t F = b->targetFrame;
    // 6.
    std::int32_t s = runUpSpeed(c0 < 40 ? c0 : c1);
    // 7.
    if (lockCount(*this) == 128 || lockCount(*this) == 129)
        k = 0;
    // Running against the ball with the opponent beyond 320 units, he takes mode 1 if the ball
    // will pass within 256. This comes after step 7 and so overrides a lock of 129, but not a
    // fresh 128.
    if (lockCount(*this) != 128 && lead > 102400 && c1 >= 112) {
        const std::int32_t i = pathIndex(plcT(4) + plcT(10));
        if (distSqToPointF(b->pathX[i], b->pathZ[i]) <= 65536.0f)
            k = 1;
    }
    // 8.
    if (action == 4 && c0 >= 120 && plcD8(st.baseFacing, st.ballAngle) >= 32) {
        // Facing well away from a ball that comes nearly straight at him, he goes at top speed
        // with the plain plan.
        s = st.topSpeed;
        k = 0;
    } else if (action == 4 || action == 10 || action == 65) {
        if (k == 0 || k == 6)
            k = 7;
        if (st.ballDist < 512 && st.speed > 3840 && plcD8(b->dir, st.facing) <= 32)
            k = 11;
    }
    if (action == 251)
        k = 33;
    // 9.
    if (!hasTarget || st.ballDist < 640) {
        // With a stored target and the ball 640 or more away the old plan stands; nearer than that
        // it is made anew on each call. F must be read again because planning changes the target
        // frame.
        findInterceptFrame(s, k, 192, height);
        F = b->targetFrame;
        if (action == 10 || action == 65)
            decideOffBallMove(this, 0);
    }
    if (preferPlanPoint()) {
        // Old and new point become the same here, so the distance in step 10 is zero and the plan
        // point is not pulled back to the earlier one.
        sx = w[0];
        sz = w[2];
        F = gameBallTrajLen();
    }
    // 10.
    const float dx = sx - w[0], dz = sz - w[2];
    const std::int32_t d2 = static_cast<std::int32_t>(std::min(dx * dx + dz * dz, 2147483520.0f));
    if (lockCount(*this) != 128) {
        if (acceptNewRunTarget(st.ballAngle, d2, sx, sz, w[0], w[2]) != 0) {
            if (!hasTarget) {
                // The frame is stored in a byte, hence the clamp to 0 to 255.
                b->targetFrame = static_cast<std::uint8_t>(std::clamp(F, 0, 255));
                storeBallTarget();
            }
        } else {
            // The new point was refused, so the old one goes back into the shared point and he
            // keeps his line.
            w[0] = sx;
            w[2] = sz;
            if (!hasTarget) {
                b->targetFrame = static_cast<std::uint8_t>(std::clamp(F, 0, 255));
                if (st.slot != 0)
                    stampBallTarget();
            }
        }
    } else {
        if (!hasTarget) {
            b->targetFrame = static_cast<std::uint8_t>(std::clamp(F, 0, 255));
            storeBallTarget();
        }
        // The forced plan is used up; from here the lock only holds k at 0 and the line test
        // applies again.
        lockCount(*this) = 129;
    }
    // 11.
    if (footOffset && plcD8(st.baseFacing, st.ballAngle) <= 32) {
        const float f = plcStrongFoot(*this) != 0 ? -1.0f : 1.0f;
        // Beside the strong foot, as the player faces the end he attacks.
        w[2] += st.attackDir >= 0 ? -152.0f * f : 152.0f * f;
    }
    // 12.
    postTargetPoint(w[0], w[2]);
    // The rest works on the posted target, so the point is read back from the player's state.
    w[0] = st.targetX;
    w[2] = st.targetZ;
    std::uint16_t a = angleToPoint(w[0], w[2]);
    std::uint16_t bb = st.ballAngle;
    // When the new heading nearly reverses the held one while he runs along with the ball, he
    // keeps his present direction rather than swinging round.
    if (plcD8(a, st.heldFacing) >= 96 && plcD8(st.moveDir, st.facing) <= 32 && plcD8(b->dir, st.moveDir) <= 16)
        a = st.moveDir;
    // 13.
    bool straight = false;
    {
        const std::int32_t e = plcD8(b->dir, a);
        const float off = gameWrapAngleRadians(static_cast<std::uint16_t>(b->dir + 0x8000u - st.ballAngle));
        // q is how far he stands to the side of the ball's line: 500 units away and 10 degrees off
        // gives about 87, which passes the limit of 96 but not the one of 48.
        const float q = std::fabs(static_cast<float>(st.ballDist) * std::sin(off));
        if (plcD8(a, st.ballAngle) >= 8 && plcD8(st.facing, a) <= 32 && e <= 32) {
            const float d = distToPoint(w[0], w[2]);
            if (e >= 8 && plcD8(st.moveDir, a) <= 16 && q <= 96.0f && plcD8(st.moveDir, st.facing) <= 32 &&
                oppositeSides(b->dir, a, st.moveDir)) {
                // The point is moved straight ahead at the same distance, so small differences
                // between heading and ball line do not make him weave. The other branch lays it
                // along the ball's direction instead.
                w[0] = st.pos[0] + gameAngleXf(st.moveDir, d);
                w[2] = st.pos[2] + gameAngleZf(st.moveDir, d);
                a = bb = st.moveDir;
                straight = e == 32;
            } else if (q <= 48.0f && plcD8(st.facing, st.moveDir) <= 32 && plcD8(st.facing, st.ballAngle) <= 32 &&
                       (e <= 16 || plcD8(b->dir, st.ballAngle) <= 32)) {
                w[0] = st.pos[0] + gameAngleXf(b->dir, d);
                w[2] = st.pos[2] + gameAngleZf(b->dir, d);
                a = bb = b->dir;
            }
        }
    }
    const std::int32_t g = plAngleDiff(a, bb);
    // 14.
    if (higherAt(plcT(10), -128.0f) && plcD8(st.baseFacing, st.moveDir) <= 48 && plcD8(st.baseFacing, b->dir) <= 96 &&
        (b->speed < 8192 || plcD8(st.moveDir, b->dir) >= 32) && plcD8(st.moveDir, b->dir) <= 96 && action == 4) {
        // For a ball that will still be more than 128 up after plcT(10) frames he aims short of
        // the point, by less when the ball is fast. The heading and the distance must then be
        // worked out again.
        const float back = b->speed >= 8192 ? 128.0f : 256.0f;
        w[0] -= gameAngleXf(a, back);
        w[2] -= gameAngleZf(a, back);
        a = angleToPoint(w[0], w[2]);
    }
    std::int32_t dist = plcTrunc(distToPoint(w[0], w[2]));
    const bool high = higherAt(static_cast<std::int32_t>(gameScaleFrames(10)), static_cast<float>(plcReach(*this, 420)));
    // 15.
    const std::int32_t T =
        (st.ballDistSq >= 4096 && plcD8(b->dir, st.facing) > 32 && b->speed >= 4096) ? 64 : 16;
    // 16. The run-up's own motions.
    const std::int32_t m = motionOf(*this);
    bool standingEnd = false;
    if (m == 0 || m == 25) {
        if (isTouchRecovering())
            return 0;
        slow(*this);
        if (holder && b->speed < 512) {
            const std::uint32_t btn = st.stickInput;
            // With the ball almost still at his feet he stands while the button is held and the
            // kick is not charged enough. For action 4 that means power below 64 and speed at most
            // 1024; action 9 waits on its step count instead.
            const bool waits = (action == 4 && (btn & 0x8000u) != 0 && st.kickPower < 64 && st.speed <= 1024) ||
                               (action == 5 && (btn & 0x4000u) != 0 && st.speed <= 2048) ||
                               (action == 6 && (btn & 0x1000u) != 0 && st.speed <= 2048) ||
                               (action == 8 && (btn & 0x2000u) != 0 && st.kickPower < 120 && st.speed == 0) ||
                               (action == 9 && st.actionStep < plcT(8) && st.speed == 0);
            if (waits)
                return 0;
        }
        standingEnd = true;
    } else if (m == 18) {
        // Too fast, he loses 3 percent a call; otherwise he gathers speed toward s, but not past
        // 6400.
        if (st.speed > s)
            st.speed = st.speed * 97 / 100;
        else
            accelerate(std::min(s, 6400), st.speedPenalty + 32);
        if ((frameOf(*this) >= 8 && s > 6912) || finished(*this)) {
            plMotionReplay(anime);
            return 0;
        }
        // These returns keep the motion going. He moves on to the common end only within 192 of
        // the point, and not while a fast ball runs along his line.
        if (b->speed > 5120 && plcD8(b->dir, a) < 16)
            return 0;
        if (!hasArrived(dist, 192))
            return 0;
    } else if (m == 24 || m == 36) {
        const std::int32_t until = m == 24 ? 12 : plMotionRelease(anime);
        // Until frame 12, or the release frame for motion 36, he is only steered; afterwards the
        // common end may pick another approach.
        if (frameOf(*this) < until) {
            updateLocomotion(a, a, s, dist);
            return 0;
        }
    } else if (m == 46) {
        // He faces a quarter turn off the ball's direction, on the side the mirror flag gives,
        // while his run is steered to where the ball will be after plcT(16) frames.
        const std::uint16_t side16 = anime->f.mirror != 0 ? 16384 : static_cast<std::uint16_t>(-16384);
        st.facing = plTurnTowardScaled(1024, st.facing, static_cast<std::uint16_t>(b->dir + side16));
        approachRunSpeed(st.baseSpeed, st.speedPenalty - a7(*this) + 28);
        const std::int32_t i16 = pathIndex(plcT(16));
        st.moveDir = plTurnToward(angleToPoint(b->pathX[i16], b->pathZ[i16]), st.moveDir, 2048);
        const std::int32_t onBall = getBallAction();
        const bool nearGoal = st.goalDistSq < 37748736 && plcD8(st.facing, st.workWordA) < 32;
        if (onBall == 8 || onBall == 9 || onBall == 10 || (onBall == 4 && !nearGoal)) {
            // Set before the kick decision so that the decision works with the direction he wants.
            ms->plSteerOverride = plAngleToPadBits(st.wantDir);
            return runUpKickDecision(0);
        }
        return 0;
    } else if (m == 47) {
        if (finished(*this)) {
            anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 2);
            return 0;
        }
        if (frameOf(*this) <= 10 && st.slot == plcHolderSlot())
            slow(*this);
        st.contactState = 4;
        // Before frame 10 the turn rate is renewed and the contact state returns to 0; from frame
        // 10 on it stays at 4.
        if (frameOf(*this) < 10) {
            setTurnRate(static_cast<std::uint16_t>(st.turnRate));
            st.contactState = 0;
        }
        if (holder)
            b->retouchDelay = 1;
        return 0;
    } else if (m == 111 || m == 447 || m == 531 || m == 868 || m == 869) {
        standingEnd = true;
        slow(*this);
    } else if (m == 274) {
        if (finished(*this))
            anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 2);
    } else if (m == 477 || m == 478) {
        stepMotion();
        if (m == 478) {
            st.facing = plTurnTowardScaled(384, st.facing, a);
            st.moveDir = plTurnTowardScaled(768, st.moveDir, a);
            approachRunSpeed(st.baseSpeed, st.speedPenalty - a7(*this) + 28);
        }
        if (finished(*this))
            plMotionReplayBlend(anime);
    } else if (m == 856 || m == 857) {
        // A holder more than 80 from his point may break off from frame 7 and fall through to the
        // common end; otherwise the motion plays out first.
        if (!(holder && dist > 80 && frameOf(*this) >= 7)) {
            if (finished(*this)) {
                anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 2);
            } else {
                stepMotion();
                return 0;
            }
        }
    }
    if (standingEnd) {
        // The standing motions: a holder standing at his point waits for a
        // dropping ball; close to the point he jockeys or turns to it.
        if (holder && st.speed == 0 && dist < 64 && higherAt(plcT(8), static_cast<float>(plcReach(*this, 420))))
            return 0;
        if (dist < T) {
            // An opponent within 288 units makes him jockey; without one he starts a turn only
            // when the ball is more than 512 away.
            if (lead < 82944) {
                if (entry != nullptr)
                    entry->ownFlag = 2;
                jockeySteer(a, bb, s, dist);
            } else if (k != 6 && st.ballDistSq > 262144) {
                startTurn(bb);
            } else if (b->speed < 4096 && plcD8(st.ballAngle, st.facing) >= 72) {
                // A slow ball at his feet behind him: no kick meets a slow
                // ball that far off his facing, and no turn motion starts
                // this close, so he turns to it on the spot as he does when
                // he faces and stops; else he would stand there for good.
                st.facing = plTurnTowardScaled(4096, st.facing, bb);
            }
            return 0;
        }
    }
    // 17. The common end.
    const std::int32_t i4 = pathIndex(plcT(4));
    // A squared distance. Set against T below, 64 therefore means within 8 units and 16 within 4.
    const std::int32_t d4 = plcTrunc(distSqToPointF(b->pathX[i4], b->pathZ[i4]));
    // a.
    if (((motionOf(*this) == 25 && holder) || (high && st.speed <= 1536)) && d4 < T) {
        standMotion(*this);
        faceAndSlow(*this, bb);
        if (holder)
            b->retouchDelay = 1;
        return 0;
    }
    // b.
    bool A = high;
    // A says that he may check his run and wait at the ball. Action 4 replaces the value taken
    // from high, while the other actions can only turn it on.
    const std::uint32_t btn = st.stickInput;
    if (action == 4) {
        // A ball 72 or more up, or moving fast up or down, lets him wait. Failing that, A needs
        // the button held with less than 64 of power charged.
        if ((holder || st.ballDist < 320) && (plcHeightAt(0) <= -72.0f || std::abs(b->vspeed) >= 3008.0f))
            A = true;
        else
            A = plcPossessorIsPlayer() && st.controlKind == 0 && (btn & 0x8000u) != 0 && st.kickPower < 64;
    } else if (action == 5 || action == 6) {
        const std::uint32_t button = action == 5 ? 0x4000u : 0x1000u;
        if ((holder && st.controlKind == 0 && st.workByteG <= gameFps() / 4 && (btn & button) != 0) ||
            (st.kickFlag == 8 && st.kickPower < 128 && checkPadOption(1) != 0))
            A = true;
    } else if (action == 8) {
        if (crossRequested() && st.controlKind == 0 && plcD8(b->dir, st.ballAngle) <= 24 && st.kickPower < 112)
            A = true;
    } else if (action == 9) {
        if (holder && st.controlKind == 0 && st.actionStep < plcT(8))
            A = true;
    }
    if (plrun::isNetworkMatch() && !isSyncOwner())
        A = true;
    // c.
    const std::int32_t e1 = plcD8(a, st.facing);
    // r is the stopping radius: 56 for a ball crossing his line, 160 for a slow ball he may wait
    // at, and 0 for no stop at all.
    std::int32_t r = 0;
    if (plcD8(b->dir, bb) > 48 && b->speed >= 1024)
        r = 56;
    else if (A && b->speed < 1536)
        r = 160;
    // d.
    if (r != 0 &&
        (plcHeightAt(0) <= -160.0f || std::abs(b->vspeed) >= 3760.0f ||
         (action != 64 && plcD8(b->dir, bb) <= 32 && (A || b->speed >= 1024))) &&
        hasArrived(dist, r)) {
        if (stopAndFace(0) == 1)
            startTurn(bb);
        return 0;
    }
    // e.
    if (dist <= T && ((c1 >= 120 && !A && plcD8(st.moveDir, a) >= 112) || (c1 >= 122 && st.speed == 0) || c1 >= 127)) {
        if (plcD8(a, bb) <= 16) {
            if (stopAndFace(0) == 1)
                standMotion(*this);
        } else {
            standMotion(*this);
        }
        faceAndSlow(*this, bb);
        // Once he is slow his run takes on his facing, so that his next steps do not carry on in
        // the old direction.
        if (st.speed < 3584)
            st.moveDir = st.facing;
        return (st.action == 16 || st.action == 20) ? 1 : 0;
    }
    // f.
    if (b->targetFrame == 0)
        b->targetFrame = 1;
    // F divides the distance just below, so it must not be zero. A distance of 600 over 10 frames
    // asks for 60 units a frame before the speed scale.
    if (F == 0)
        F = 1;
    c0 = plcD8(b->dir, st.ballAngle);
    s = approachSpeed(*this, plcTrunc(static_cast<float>(dist) * plcSpeedScale() / static_cast<float>(F)), dist);
    // g.
    if (st.kickClock <= static_cast<float>(plcT(14)))
        A = true;
    // h.
    const std::int32_t i16 = pathIndex(plcT(16));
    // Zero means that he may wait, the ball is not coming at him and he is close enough. With
    // speed 4800 against a path speed of 3200 the allowance is 100 + 176 = 276 units; motion 50
    // skips that test.
    std::int32_t mm = (c0 > 64 ? 1 : 0) + (!A ? 2 : 0);
    if (motionOf(*this) != 50 && plcTrunc(std::sqrt(static_cast<float>(d4))) > (st.speed - b->pathSpeed[i16]) / 16 + 176)
        mm += 8;
    // i.
    if (mm == 0) {
        // He is held to the ball's own coming speed so that he does not overrun it, with another
        // tenth off within 192 units. The running motions then set a floor of 2048 or 4352.
        s = std::min(s, b->pathSpeed[pathIndex(4)]);
        if (st.ballDist < 192)
            s = s * 90 / 100;
        const std::int32_t cur = motionOf(*this);
        if (cur == 50)
            s = std::max(s, 2048);
        else if (cur == 24 || cur == 36 || cur == 408)
            s = std::max(s, 4352);
        if (s == 0 && dist < 256) {
            if (stopAndFace(0) == 1) {
                standMotion(*this);
                faceAndSlow(*this, bb);
            }
            return 0;
        }
        if (isInMotionGroupB() && s < 6912 && anime->f.motionId != 24) {
            // The phase is kept so that the stride carries on instead of starting over.
            anime->switchMotionKeepPhase(24);
            anime->setBlend(4, 2);
        }
    }
    // j.
    std::uint16_t& mode = approachMode(*this);
    // A chosen mode is held while countA runs, which keeps him from switching approach on every
    // frame.
    if (drivesHere(*this) && st.countA == 0 && (mode == 255 || mode < 128)) {
        st.countA = static_cast<std::uint8_t>(plcT(4));
        const auto ballState = [&] {
            const bool slowGround = b->speed < 6144 && plcHeightAt(0) > -72.0f && std::abs(b->vspeed) < 3008.0f;
            if (slowGround) {
                st.countA = static_cast<std::uint8_t>(std::min(2 * st.countA, 255));
                // Mode 4 starts below a speed of 3072 but, once chosen, holds up to 3584, so a
                // speed near the limit does not flip it back and forth.
                mode = (st.ballDist < 512 && plcD8(a, bb) > 32 && (s < 3072 || (mode == 4 && s < 3584))) ? 4 : 2;
            } else if (c0 >= 64 && dist < 192) {
                mode = (action == 4 && mode != 4 && plcD8(st.baseFacing, a) <= 48) ? 3 : 4;
            } else if (c0 >= 32 && b->speed > 10240 && ((dist < 768 && s <= 4352) || dist < 4 * e1 + 256)) {
                mode = 4;
            } else {
                mode = 3;
            }
        };
        if (st.kickClock < static_cast<float>(plcT(16)) && !holder) {
            ballState();
        } else if (s < 3840 && dist <= 1024 && st.speed <= 6400 - 12 * st.speedPenalty) {
            // A slow approach within 1024 units is judged by the state of the ball, just like the
            // first moments after a kick by someone who is not the holder.
            ballState();
        } else if ((g >= 16384 && dist < 192) || (g >= 28672 && dist < 448)) {
            // A quarter turn or more within 192 units, or about 157 degrees within 448, calls for
            // mode 4.
            mode = 4;
        } else if (c0 > 112 && plcHeightAt(0) > static_cast<float>(plcReach(*this, 432)) && d4 < 147456) {
            mode = 3;
        } else if (s > 6656 && (dist > 512 || plcD8(b->dir, bb) <= 32) && ((mode == 0 && dist > 384) || g < 24576)) {
            // Once in mode 0 he may keep it beyond 384 units even with a large angle g; to enter
            // it, g must be below 24576.
            mode = 0;
            if (holder && plcHeightAt(0) > -160.0f && std::abs(b->vspeed) < 3760.0f)
                st.countA = static_cast<std::uint8_t>(std::min(2 * plcT(8), 255));
        } else if (s < 4352 && dist < 384 && plcD8(a, bb) >= 112) {
            mode = 4;
        } else {
            mode = 2;
        }
    }
    // Applies on every call, so it overrides both a mode still being held and the pinned 128.
    if (plcD8(b->dir, bb) >= 96 && plcD8(st.heldFacing, a) >= 56)
        mode = 4;
    // k.
    st.plannedDir = a;
    // l.
    if (plcD8(b->dir, a) >= 96 && dist < 512 && s > 5376)
        s = 5376;
    // m.
    if (straight && st.ballDistSq < 65536)
        s = std::max(std::min(s, b->speed), 2048);
    // n.
    if (plcHeightAt(0) < static_cast<float>(plcReach(*this, 96)) && !A &&
        (b->speed < 6400 || plcD8(b->dir, st.facing) <= 8)) {
        // A ball above his reach height for 96 gets its own speed, and within 512 units with the
        // opponent beyond 384 the speed to its landing point replaces that.
        s = ballReachSpeed(s);
        if (st.ballDistSq < 262144 && lead > 147456)
            s = speedToLanding();
    }
    // o.
    if (shouldJockey(a, bb, dist, s)) {
        // Jockeying overrides whatever was chosen above and then holds for plcT(8) frames.
        mode = 5;
        st.countA = static_cast<std::uint8_t>(plcT(8));
    }
    // p.
    if (A && s < 2048 && (motionOf(*this) == 0 || s < 1024)) {
        // Allowed to wait and nearly still, he settles facing the ball instead of creeping forward
        // at the 2048 minimum set below.
        if (stopFacingBall()) {
            faceAndSlow(*this, bb);
            if (st.speed < 3584)
                st.moveDir = st.facing;
        }
        return 0;
    }
    // q.
    const std::int32_t least = std::max(s, 2048);
    // The mask turns the pinned 128 into mode 0, while 255 becomes 127 and takes the default. Mode
    // 0 gets s as it is; the others get at least 2048.
    switch (mode & 0x7F) {
    case 0: runToBallPoint(s, allowDash, 0); break;
    case 2: updateLocomotion(a, bb, least, dist); break;
    case 3: steerBackpedal(a, bb, least, dist); break;
    // This approach is given a fifth more speed: 3000 becomes 3600.
    case 4: steerRun(a, bb, least * 12 / 10, dist); break;
    case 5: jockeySteer(a, bb, least, dist); break;
    default: moveStartChecked(a, bb, least, dist); break;
    }
    // r.
    return (st.action == 16 || st.action == 20) ? 1 : 0;
}

}  // namespace game
