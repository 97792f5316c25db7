// The contact step of a block: whether the blocker's body meets the target
// opponent (a body contact, perhaps a foul) and whether his foot or body
// meets the ball, by the rule set of the technique.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

std::int32_t s4(const Player& p) { return datmanScaleAbove(p.ability(4), 50); }
std::int32_t s3(const Player& p) { return datmanScaleAbove(p.ability(3), 20); }

// The integer squared distance of the whole-unit differences.
std::int64_t sqInt(float ax, float az, float bx, float bz)
{
    // The cast drops fractions toward zero before squaring, so differences of 3.9 and -4.9 give 9
    // + 16 = 25.
    const std::int64_t dx = static_cast<std::int64_t>(ax - bx);
    const std::int64_t dz = static_cast<std::int64_t>(az - bz);
    return dx * dx + dz * dz;
}

// The player stands in the penalty area at the end the flag names (1 the
// end of positive x).
std::int32_t inPenaltyAreaAt(const Player& p, std::int32_t end)
{
    const float x = p.st.pos[0], z = p.st.pos[2];
    if (std::fabs(z) > 5160.0f)
        return 0;
    return (end != 0 ? x > 9264.0f : x < -9264.0f) ? 1 : 0;
}

}  // namespace

// Returns 1 when the body contact has been carried out, and callers then leave the ball alone. A 0
// means either a refusal at the top, which changes nothing and lets a later frame try again, or a
// failed attempt, which sets blockBodyTried and ends body attempts for this block.
std::int32_t Player::blockBodyContact(std::int32_t target, std::int32_t squaredDistance, std::int32_t forced)
{
    Player* T = (target >= 1 && target <= 22) ? plact::playerAt(static_cast<std::uint32_t>(target)) : nullptr;
    const Ball* b = plact::ball();
    if (T == nullptr || b == nullptr)
        return 0;
    if (T->isInMotionGroupC() || b->touchKind == 4)
        return 0;
    std::int32_t c = 0;
    bool miss = false;
    if (plMotionId(anime) == 910) {
        // With s4 of 60 against 40 the bar is 40, so rolls of 40 to 99 miss. Getting under the bar
        // is not yet a contact: c stays 0 for this motion, so one of the other two conditions must
        // hold. A miss overrides even forced.
        const std::int32_t bar = static_cast<std::int16_t>(s4(*this) - s4(*T) + 20);
        if (static_cast<std::int32_t>(sysRandomNext() % 100) >= bar)
            miss = true;
    } else {
        // A target who stands still, or a ball deep at the blocker's own end, cuts the chance of
        // contact from 30 percent to 1.
        const bool deep = b->pos[0] * static_cast<float>(st.attackDir) < -8496.0f &&
                          std::abs(static_cast<std::int32_t>(b->pos[2])) < 5416;
        c = (T->st.speed == 0 || deep) ? 1 : 30;
    }
    // 2304 is 48 squared. Modes 0, 2 and 3 call only from within that distance, so there a target
    // faster than 2048 is hit unless the roll above missed. Modes 4 and 6 call from farther out,
    // where the distance still counts.
    if (!miss && (static_cast<std::int32_t>(sysRandomNext() % 100) < c || forced != 0 ||
                  (squaredDistance <= 2304 && T->st.speed > 2048))) {
        contactRoll(T, this, inPenaltyAreaAt(*T, st.side ^ 1) * 100, 0);
        const Manager* m = Manager::current();
        const RefereeManager* r = m != nullptr ? m->referees : nullptr;
        // Read after contactRoll so that its outcome can count. With a judgement flag set, motion
        // 915 gives way to 1422 or 1406 at even odds, with the side swapped, and the blocker moves
        // on to action 50.
        if (r != nullptr && (r->judgementFlags[0] != 0 || r->judgementFlags[1] != 0) && plMotionId(anime) == 915 &&
            anime != nullptr) {
            const bool mirror = anime->f.mirror == 0;
            anime->f.mirror = mirror ? 1 : 0;
            anime->setMotionAt((sysRandomNext() & 1) != 0 ? 1422 : 1406, 6.0f);
            anime->setBlend(6, 2);
            setAction(50, 0);
            postSyncEvent(2);
        }
        return 1;
    }
    T->st.frameCountdown = 8;
    blockBodyTried(*this) = 1;
    return 0;
}

// Runs one frame of a block under the rule set given by mode. The body is generally tested before
// the ball, so a body contact ends the frame without a deflection. Once blockBallOpen is 0 the
// step does nothing more, body contact included.
void Player::blockContactStep(std::int32_t mode)
{
    Manager* mgr = Manager::current();
    MatchState* s = plact::match();
    Ball* b = plact::ball();
    if (mgr == nullptr || s == nullptr || b == nullptr || anime == nullptr)
        return;
    // Common gate.
    if (mgr->network != 0 && !isSyncOwner())
        return;
    const std::uint8_t ts = blockTarget(*this);
    Player* T = (ts >= 1 && ts <= 22) ? plact::playerAt(ts) : nullptr;
    if (T == nullptr)
        return;
    if (blockBallOpen(*this) == 0)
        return;
    if (gamePlayMode() != 0)
        return;

    const std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    // Points into the match state, so C shows whatever contactPoint or the foot code in mode 6
    // wrote last.
    const float* C = s->gameMotionContactPoint;
    auto contactPoint = [&]() {
        motionContactPoint(motion, frame, st.facing, anime->f.mirror);
        // Moves the contact point on by one step of the blocker's velocity.
        s->gameMotionContactPoint[0] += st.vel[0];
        s->gameMotionContactPoint[2] += st.vel[2];
    };
    // Copied before pushBall can overwrite path entry 0, so the distance tests use the ball's
    // position from before the push.
    const float bx = b->pathX[0], bz = b->pathZ[0];
    const bool low = b->pathY[0] >= static_cast<float>(plact::reachLevel(*this, 144));
    // Puts the ball's current point d (at least 40) away from the contact
    // point on its line toward the ball.
    auto pushBall = [&](std::int64_t cb) {
        // cb is a squared distance: 400 is 20 units and is raised to 40, while 2500 stays at 50.
        const std::int32_t d = std::max(static_cast<std::int32_t>(std::sqrt(static_cast<double>(cb))), 40);
        const std::uint16_t a = plAngleBetween(C[0], C[2], b->pos[0], b->pos[2]);
        b->pathX[0] = C[0] + static_cast<float>(gameAngleX(a, d));
        b->pathZ[0] = C[2] + static_cast<float>(gameAngleZ(a, d));
    };

    switch (mode) {
    case 0: {
        if ((motion == 976 || motion == 978) && !anime->isAtKeyFrame())
            return;
        if (!low) {
            ballContactMode() = 3;
            return;
        }
        contactPoint();
        const std::int32_t dC = T->distSqToPoint(C[0], C[2]);
        // Body contact needs the contact point within 48 of the target, no failed attempt so far
        // and a nonzero ballPlayHelperA.
        if (blockBodyTried(*this) == 0 && dC < 2304 && ballPlayHelperA(1) != 0 && blockBodyContact(ts, dC, 0) == 1)
            return;
        const std::int64_t cb = sqInt(C[0], C[2], bx, bz);
        // The reach to the ball is 96 when the contact point is nearer to it than the opponent is,
        // otherwise 52.
        const std::int64_t r = cb < T->distSqToPoint(bx, bz) ? 96 * 96 : 52 * 52;
        const bool near = distSqToPoint(bx, bz) < 4096;
        if (cb < r) {
            if (near)
                return;
            pushBall(cb);
            blockBallOpen(*this) = 0;
            blockDeflectBall(ts);
            st.workWordA = st.targetFacing;
            return;
        }
        // The ball was not reached. Mode 3 is set if it is 128 or more away or if the charge began
        // late, as tryBlockChargeFast marks in blockFlagA.
        ballContactMode() = (cb >= 16384 || blockFlagA(*this) != 0) ? 3 : 0;
        if (T->isInMotionGroupC())
            return;
        if (contactTest(T, 0))
            resolveContact(this, T, 0);
        return;
    }
    case 2: {
        // The blocker already has the ball and little time: only a contact with an opponent within
        // 64 is settled, and the ball is left alone.
        if (plact::holderSlot() == st.slot && st.kickClock <= static_cast<float>(plact::frames(16))) {
            contactPoint();
            if (T->distSqToPoint(C[0], C[2]) <= 4096)
                resolveContact(this, T, 2);
            return;
        }
        if (anime->isAtKeyFrame()) {
            // Each check that sets wear spares a target in motion 531 for this key frame at the
            // cost of skillC. At skillC 0 only the middle check can do so, two times in three;
            // otherwise the contact is resolved.
            bool wear = true;
            if (plMotionId(T->anime) == 531) {
                wear = false;
                if (sysRandomNext() % 6 != 0 && T->st.skillC != 0 &&
                    !gameRandomPercent(static_cast<std::uint16_t>(20 - s4(*T) + s4(*this))))
                    wear = true;
                if (!wear && sysRandomNext() % 3 != 0)
                    wear = true;
                if (!wear && T->abilities != nullptr && (T->abilities[24] & 0x80) != 0 && sysRandomNext() % 10 != 0 && T->st.skillC != 0)
                    wear = true;
                if (!wear) {
                    resolveContact(this, T, gameRandomPercent(static_cast<std::uint16_t>(s3(*this))) ? 2 : 0);
                    return;
                }
            }
            // Stops at 0 rather than wrapping the byte: 25 goes to 15, 5, then 0.
            if (wear)
                T->st.skillC = static_cast<std::uint8_t>(T->st.skillC > 10 ? T->st.skillC - 10 : 0);
        }
        contactPoint();
        const std::int32_t dC = T->distSqToPoint(C[0], C[2]);
        if (blockBodyTried(*this) == 0 && dC < 1024 && blockBodyContact(ts, dC, 0) == 1)
            return;
        if (plact::holderSlot() == st.slot && b->touchKind == 15)
            return;
        const std::int32_t g = evalGoalLineBall(27, 0, 0, 0, 254, 0);
        const std::int64_t cb = sqInt(C[0], C[2], bx, bz);
        // Within 16 and low, the ball is met, and is pushed clear only if g is 0. Out of reach, a
        // nonzero g still leads to the deflection below.
        if (low && cb < 256) {
            if (g == 0)
                pushBall(cb);
        } else if (g == 0) {
            return;
        }
        blockDeflectBall(ts);
        if (mgr->referees != nullptr)
            mgr->referees->decidePlayOn();
        ballContactMode() = 3;
        return;
    }
    case 3: {
        contactPoint();
        const std::int32_t dC = T->distSqToPoint(C[0], C[2]);
        // Forced: within 32 the contact happens without the percentage roll, unless motion 910
        // misses or the call refuses at the top.
        if (blockBodyTried(*this) == 0 && dC < 1024 && blockBodyContact(ts, dC, 1) == 1)
            return;
        if (blockBallOpen(*this) == 0)
            return;
        const std::int64_t cb = sqInt(C[0], C[2], bx, bz);
        std::int64_t r = 28 * 28;
        // Tested before the distance comparison, so with little time the reach is 24 even when the
        // blocker is nearer the ball; otherwise it is 36 when nearer and 28 when not.
        if (st.kickClock <= static_cast<float>(plact::frames(16)))
            r = 24 * 24;
        else if (cb < T->distSqToPoint(bx, bz))
            r = 36 * 36;
        if (low && cb < r)
            blockDeflectBall(ts);
        return;
    }
    case 4: {
        const std::int32_t k = plMotionKey(anime) - frame;
        // Leaves three frames, the key frame and one on either side. Closing the ball below limits
        // them to a single deflection.
        if (k >= 2 || k <= -2)
            return;
        if (!low) {
            ballContactMode() = 3;
            return;
        }
        contactPoint();
        const std::int32_t dC = T->distSqToPoint(C[0], C[2]);
        if (blockBodyTried(*this) == 0 && dC < 16384 && blockBodyContact(ts, dC, 0) == 1)
            return;
        if (sqInt(C[0], C[2], bx, bz) < 1600) {
            blockBallOpen(*this) = 0;
            blockDeflectBall(ts);
        }
        return;
    }
    case 6: {
        float foot[4] = {};
        // The foot bone, chosen by side, serves the body test on each frame. The ball test needs
        // the motion's contact point, so contactPoint overwrites the foot afterwards, and the ball
        // can be played only at frame 10.
        anime->bonePos(anime->f.mirror != 0 ? 20 : 19, foot);
        s->gameMotionContactPoint[0] = foot[0];
        s->gameMotionContactPoint[2] = foot[2];
        const std::int32_t dF = T->distSqToPoint(foot[0], foot[2]);
        if (dF < 4096 && blockBodyTried(*this) == 0 && blockBodyContact(ts, dF, 0) == 1)
            return;
        contactPoint();
        if (!anime->isAtFrame(10.0f) || !low)
            return;
        if (sqInt(C[0], C[2], bx, bz) < 4096) {
            blockDeflectBall(ts);
            ballContactMode() = 3;
        }
        return;
    }
    default:
        return;
    }
}

}  // namespace game
