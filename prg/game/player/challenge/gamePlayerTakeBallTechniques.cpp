// The techniques of the take-ball decision once its gates have passed, in
// the order they are tried: the back touch, the holder's re-gather, the
// turn-back recovery, the side cases with the poke and the low-ball loop,
// the run-in families and the remaining reaches and running blocks.
//
// The windows this file chooses where the decision leaves them open:
//   remaining families (low side reach, running blocks, close reach, side
//   reach at speed): played along the facing (the turned variants 63 and
//   67 by their 45-degree turn toward the ball's side); accepted when the
//   contact point's way to the ball is within 40/256 of plMoveDir (only
//   checked above 3072) and within 48/256 of plFacing, and the needed
//   speed v lies within the family's cap and is at least plRunSpeed - 2560;
//   the ball frame is the number of steps from the start frame to the
//   motion's key frame at the decision's play speed (so that the motion
//   plays at that speed and its travel matches the speed it is given), and
//   the player must be first to it.
//   back touch and turn-back recovery: no retries of the speed.
//   re-gather: played with the limb on the ball's side; the 896/891 turn
//   is aimed at ref + 0x8000 plus the motion's own half-turn.
//   run-in: the movement aim is the ball's point at the contact frame (73,
//   674, 1185) or a quarter turn from dir to the ball's side (79, 1183),
//   played with the limb away from the ball's side.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/challenge/gamePlayerTakeBall.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace {
// The needed speed plus 2560, wrapping on purpose: the speed 0x7FFFFFFF of a
// motion that never reaches the ball then reads as far below any run speed,
// and every check below turns that motion down.
std::int32_t withMargin(std::int32_t v)
{
    // The sum is done in unsigned because a signed one would overflow. 0x7FFFFFFF + 2560 becomes
    // 0x800009FF, which reads back as -2147481089 and so fails a comparison with a run speed of
    // zero or more.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 2560u);
}
}  // namespace

namespace plcha {

using game::Ball;
using game::Player;
using game::plcContactPoint;
using game::plcT;
using plrecv::d8;

namespace {

bool inList(std::int32_t v, std::initializer_list<std::int32_t> l) { return std::find(l.begin(), l.end(), v) != l.end(); }
// A smaller y counts as higher here, so the result is true when the ball's y at path point i is
// less than the reach value. A ball exactly at the reach is not above it.
bool aboveAt(const Player& p, std::int32_t i, std::int32_t k) { return plBallPathAt(i).y < static_cast<float>(game::plcReach(p, k)); }
// The same strict test as aboveAt, but on the ball's present position instead of a point on its
// path.
bool aboveNow(const Player& p, const Ball& b, std::int32_t k) { return b.pos[1] < static_cast<float>(game::plcReach(p, k)); }
std::uint16_t toBallAt(const Player& p, std::int32_t i)
{
    // The angle runs from where the player stands now to where the ball will be at point i, so it
    // can differ from st.ballAngle, which the callers also use.
    const plBallPathPoint q = plBallPathAt(i);
    return plact::angleFrom(p.st.pos[0], p.st.pos[2], q.x, q.z);
}
bool bit13(const Player& p) { return ((game::plcAbilityWord(p.abilities, 32) >> 13) & 1u) != 0; }
bool bit30(const Player& p) { return ((game::plcAbilityWord(p.abilities, 32) >> 30) & 1u) != 0; }
bool button(const Player& p) { return (p.st.stickInput & 0x200u) != 0; }
bool dash(const Player& p) { return (p.st.stickInput & 0x800u) != 0; }
// The contact point lies within r of the ball's path point i.
bool contactWithin(std::int32_t i, float r)
{
    // Reads the shared contact point, so motionContactPoint must have run for the motion in
    // question first. Squared lengths are compared, which saves the root.
    const plBallPathPoint q = plBallPathAt(i);
    const float dx = q.x - plcContactPoint()[0], dz = q.z - plcContactPoint()[2];
    return dx * dx + dz * dz <= r * r;
}
void markLostTouch(const Player& p, Ball& b)
{
    // Both conditions are needed: a ball at or below reach 64, or a player who is not the
    // possessor, leaves lostTouch as it was.
    if (aboveNow(p, b, 64) && game::plcIsPossessor(p))
        b.lostTouch = 1;
}

// One candidate of the remaining families: timed to its contact frame,
// accepted within the windows named at the top of this file.
bool tryFamily(TakeContext& c, std::int32_t m, std::int32_t s0, std::uint16_t aim, std::int32_t mirror, std::int32_t cap,
               std::int32_t sub, std::int32_t blend)
{
    Player& p = c.p;
    // The steps run from the start frame to the key frame, with at least one frame left to play. A
    // key frame of 6 started at 6 gives 1 instead of 0.
    const std::int32_t i = plMotionFrameCount(std::max(plMotionKeyFrameOf(m) - s0, 1), c.x);
    // The range is tested before winsPathPoint and the path reads below, so that i is a usable
    // index into the ball path when they get it.
    if (i <= 0 || i >= static_cast<std::int32_t>(game::kBallPathFrames) || !p.winsPathPoint(i))
        return false;
    // This sets the shared contact point that contactAngleTo and takeSpeed measure from. Moved
    // below them, they would judge this candidate by the point of an earlier motion.
    p.motionContactPoint(m, 0, aim, mirror);
    const std::uint16_t way = plrecv::contactAngleTo(i);
    // In 256ths of a turn, 40 is about 56 degrees and 48 is about 67. At 3072 or slower the old
    // running direction no longer matters, but the facing window still holds.
    if ((p.st.speed > 3072 && d8(way, p.st.moveDir) > 40) || d8(way, p.st.facing) > 48)
        return false;
    const std::int32_t v = takeSpeed(m, s0, i, c.x, cap);
    // The needed speed may be above the present one up to the cap, or below it by up to 2560. A
    // player at 6000 can thus take a motion that needs 3440, but not one that needs 3439.
    if (v > cap || withMargin(v) < p.st.speed)
        return false;
    TakeStart s;
    s.motion = m;
    s.startFrame = s0;
    s.ballFrame = i;
    s.aim = aim;
    s.mirror = mirror;
    s.speed = v;
    s.targetFacing = c.dir;
    s.wordA = s.wordB = c.dir;
    s.subState = sub;
    // A negative blend asks for one that follows the contact frame: i = 9 blends over 9 and i = 15
    // over 12.
    s.blend = blend < 0 ? std::min(i, 12) : blend;
    // A refused commit gives false like a failed window, so the caller goes on to its next
    // candidate.
    return s.commit(p);
}

// 14. The back touch (588) away from a ball running with the player.
std::int32_t backTouch(TakeContext& c, bool& done)
{
    Player& p = c.p;
    Ball& b = c.ball;
    // The caller reads done together with the result. A 0 with done false lets the later
    // techniques be tried, while a 0 with done true ends the whole decision.
    done = false;
    // These gates decide whether the case applies at all, so failing one leaves done false. The
    // last asks for a tenth more than the base speed: a base of 5000 needs 5500.
    if (game::plcIsHolder(p) || c.stickless || c.a < (c.nearOpp ? 104 : 80) ||
        d8(p.evadeDirection(262144, p.st.facing), c.dir) > 64 || d8(b.dir, p.st.facing) > 32 ||
        p.st.speed < p.st.baseSpeed * 11 / 10)
        return 0;
    // From here the case belongs to the back touch, so each refusal below ends the decision unless
    // done is cleared again.
    done = true;
    const std::int32_t i = plMotionStepsFrom(588, 0, c.x);
    if (!p.winsPathPoint(i) || aboveAt(p, c.t, 96) || d8(p.st.ballAngle, p.st.facing) > 16 ||
        (plBallPathAt(c.t).speed > 8192 && d8(b.dir, c.dir) <= 16))
        return 0;
    // From 126 up the choice goes to the strong foot; below that the limb away from c.side is
    // used.
    const std::int32_t mirror = c.a >= 126 ? game::plcStrongFoot(p) : 1 - c.side;
    p.motionContactPoint(588, 0, p.st.ballAngle, mirror);
    if (d8(plrecv::contactAngleTo(c.t), p.st.moveDir) > 16)
        return 0;
    // With INT_MAX as the limit no speed is too high, so takeSpeed does not ask again with less
    // distance.
    const std::int32_t v = takeSpeed(588, 0, i, c.x, INT_MAX);
    // An unreachable ball gives 0x7FFFFFFF, which withMargin turns negative, so such a motion is
    // dropped here before the sums below.
    if (withMargin(v) < p.st.speed)
        return 0;
    // The second bound shifts with the penalty: none allows 512 over the top speed, 4 allows the
    // top speed itself, and 6 asks for 256 less.
    if (v <= p.st.speed + 1024 && v <= p.st.topSpeed + (4 - p.st.speedPenalty) * 128) {
        TakeStart s;
        s.motion = 588;
        s.ballFrame = i;
        s.aim = p.st.ballAngle;
        s.mirror = mirror;
        s.speed = v;
        s.targetFacing = p.st.ballAngle;
        s.wordA = s.wordB = static_cast<std::uint16_t>(c.ref + 0x8000);
        s.subState = 96;
        return s.commit(p) ? 1 : 0;
    }
    // Reached when the touch would need too much speed, not when a window failed.
    markLostTouch(p, b);
    // A fast runner ends the decision here with done still true. At or below the bound, 6400
    // without a penalty, done is cleared and the later steps get their turn.
    if (p.st.speed > 6400 - 12 * p.st.speedPenalty)
        return 0;
    done = false;
    return 0;
}

// 16. The holder's re-gather of his own ball that ran ahead.
std::int32_t regather(TakeContext& c, std::int32_t i, std::int32_t cap, bool& started)
{
    Player& p = c.p;
    Ball& b = c.ball;
    // When started is true the caller returns this result even if it is 0, and when it is false a
    // 0 sends the caller on to step 17.
    started = false;
    // A ball still faster than 8192 at the contact point and running within 16/256 of c.dir is
    // left to run.
    if (!p.winsPathPoint(i) || (plBallPathAt(i).speed > 8192 && d8(b.dir, c.dir) <= 16))
        return 0;
    const bool stick = !c.stickless;
    if (stick && button(p) && (p.st.speed < 4352 || d8(p.st.moveDir, c.dir) <= 32)) {
        // Set before the turn is chosen, so a selectDribbleTurn that gives 0 still ends the
        // decision. The sync event goes out just for a turn that gave a result.
        started = true;
        const std::int32_t r = p.selectDribbleTurn(1);
        if (r != 0)
            p.postSyncEvent(2);
        return r;
    }
    const std::int32_t mirror = c.side;
    const std::int32_t i16 = plcT(16);
    std::int32_t m = 0, s0 = 0;
    std::uint16_t aim = 0;
    if (stick) {
        const plBallPathPoint q10 = plBallPathAt(plcT(10));
        const bool far10 = p.distSqToPointF(q10.x, q10.z) > 28224.0f;
        // 487 is for a player already moving roughly the way he faces who is either over the cap
        // or more than 168 from the ball's point (168 squared is 28224). Others with the stick get
        // 891 or 896.
        if ((p.st.speed > cap || far10) && d8(p.st.moveDir, p.st.facing) <= 32 && p.st.speed > 2048) {
            m = 487;
            aim = static_cast<std::uint16_t>(c.dir + 0x8000);
            p.motionContactPoint(m, 0, aim, mirror);
            // If the contact point is already within 192 of the ball's point the motion starts at
            // frame 4. The test needs the contact point set just above.
            s0 = contactWithin(i16, 192.0f) ? 4 : 0;
        } else {
            m = bit13(p) ? 891 : 896;
            // The parameter is a copy, so this replaces the cap for this attempt and leaves the
            // caller's cap16 alone. Motion 487 keeps the value passed in.
            cap = m == 891 ? p.st.baseSpeed - 1024 : 5376;
            aim = static_cast<std::uint16_t>(c.ref + 0x8000 + plMotionTurnAngle(m, 180));
            p.motionContactPoint(m, 0, aim, mirror);
            s0 = m == 896 && contactWithin(i16, 96.0f) ? 6 : 0;
        }
    } else {
        if (aboveNow(p, b, 48))
            return 0;
        m = 58;
        aim = p.st.facing;
        // Allows 1024 more than the present speed but stops at 7424: 6000 gives 7024, 7000 gives
        // 7424.
        cap = std::min(p.st.speed + 1024, 7424);
    }
    // The extra contact check is made just while no player possesses the ball.
    if (!game::plcPossessorIsPlayer() &&
        p.checkContactMotion(static_cast<std::uint16_t>(m), 0, aim, p.st.speed * 9 / 10, mirror, s0, i, c.x, 0) == 0)
        return 0;
    // The branch without the stick has not set a contact point yet, so need() and the angle test
    // depend on this call.
    p.motionContactPoint(m, 0, aim, mirror);
    // takeSpeed is told not to retry, because the retries here have a softer rule: distance is cut
    // only while the speed is over both the cap and the present speed plus 512. Each cut is taken
    // from the full distance, so 100 becomes 84, then 68, and it cannot go below 0.
    auto need = [&](std::int32_t motion) {
        std::int32_t v = takeSpeed(motion, s0, i, c.x, INT_MAX);
        const std::int32_t d = contactDist(i);
        const std::int32_t travel = plMotionDistance(motion, static_cast<float>(s0), 0, c.x);
        for (std::int32_t cut = 16; cut <= 32 && v > p.st.speed + 512 && v > cap; cut += 16)
            v = game::plcSpeedFor(std::max(d - cut, 0), travel);
        return v;
    };
    std::int32_t v = need(m);
    // When 487 would need less than 1024 over the present speed, another motion takes its place.
    // It has its own contact point and travel, so both must be worked out again before v is used.
    if (m == 487 && v < p.st.speed + 1024) {
        m = bit13(p) ? 891 : 1155;
        if (m == 1155)
            aim = static_cast<std::uint16_t>(c.dir + 0x8000);
        p.motionContactPoint(m, 0, aim, mirror);
        v = need(m);
    }
    // If either the present or the needed speed is 3072 or less, about 101 degrees is allowed,
    // otherwise about 56.
    const std::int32_t lim = (p.st.speed <= 3072 || v <= 3072) ? 72 : 40;
    if ((p.st.speed > 3072 && d8(plrecv::contactAngleTo(i), p.st.moveDir) > lim) ||
        withMargin(v) < p.st.speed)
        return 0;
    // A ball above reach 64 at contact is not played with the ground motion. started is set first,
    // so the decision ends here even if both high techniques refuse.
    if (aboveAt(p, i, 64)) {
        started = true;
        if (p.selectSkilledTrap(c.dir, c.ref, c.x, c.side) != 0)
            return 1;
        return p.selectHighChallengeA(c.dir, c.ref, c.x, c.side) != 0 ? 1 : 0;
    }
    // Above 5376 the needed speed must also lie within 3072 of the present one. From 2000, a need
    // of 5400 is refused because 5400 is more than 5072, even under a higher cap.
    if (!(v <= cap && (v <= 5376 || v <= p.st.speed + 3072)))
        return 0;
    TakeStart s;
    s.motion = m;
    s.startFrame = s0;
    s.ballFrame = i;
    s.aim = aim;
    s.mirror = mirror;
    s.speed = v;
    s.targetFacing = aim;
    s.wordA = s.wordB = c.dir;
    if (!stick)
        s.subState = 82;
    else if (m == 487)
        s.subState = 88;
    else if (m == 891)
        s.subState = 216;
    else {
        // Left for 896 and 1155. For 1155 the aim was c.dir plus a half turn, so the further half
        // turn makes the facing c.dir again.
        s.subState = 89;
        s.facing = static_cast<std::uint16_t>(aim + 0x8000);
    }
    // A refused commit leaves started false and returns 0, so the caller carries on with its later
    // steps.
    started = s.commit(p);
    return started ? 1 : 0;
}

// The cap of the running blocks.
std::int32_t blockCap(const Player& p, const Player* lead)
{
    std::int32_t cap;
    // Stands for a lead player very far off, so a null lead takes the second branch below.
    float sq = 1.0e12f;
    if (lead != nullptr) {
        const float dx = lead->st.pos[0] - p.st.pos[0], dz = lead->st.pos[2] - p.st.pos[2];
        sq = dx * dx + dz * dz;
    }
    // 65536 is 256 squared. With the lead that close the cap is 95 percent of the present speed.
    // Further off it is 1.2 times the base speed, held between the present speed and 2048 above
    // it: base 5000 at speed 3000 gives 6000, cut to 5048.
    if (sq <= 65536.0f)
        cap = p.st.speed * 95 / 100;
    else
        cap = std::clamp(p.st.baseSpeed * 30 / 25, p.st.speed, p.st.speed + 2048);
    // The floor lets a slow or standing player still start a block.
    return std::max(cap, 3584);
}

// 25. The remaining families, each tried in its order of motions.
std::int32_t remainingFamilies(TakeContext& c)
{
    Player& p = c.p;
    Ball& b = c.ball;
    const bool stick = !c.stickless;
    const std::int32_t foot = game::plcStrongFoot(p);
    const std::int32_t C = p.ability2(10);
    const std::int32_t spBonus = datmanScaleAbove(p.ability(10), 40);
    const std::uint16_t face = p.st.facing;
    // With the ball nearer than 96 the close reach and the side reach skip their first four
    // frames.
    const std::int32_t s4 = p.st.ballDist < 96 ? 4 : 0;
    const bool contested = p.isContestWorthwhile(plcT(8), static_cast<std::uint16_t>(c.a));
    // The turn goes one way for a non-zero side and the other way for zero. The cast wraps the sum
    // into the 16-bit angle.
    const auto turned45 = [&](std::int32_t m) {
        const std::uint16_t t = plMotionTurnAngle(m, 45);
        return static_cast<std::uint16_t>(c.side != 0 ? face + t : face - t);
    };
    // Low side reach.
    if (c.a < 50 && b.speed <= 4096) {
        const std::int32_t mirror = 1 - c.side;
        const bool coming = !game::plcPossessorIsPlayer() && d8(b.dir, p.st.ballAngle) >= 96 && b.speed > 4352;
        const std::int32_t m = coming ? 1237 : 893;
        const std::int32_t cap = coming ? p.st.speed * 95 / 100 : 4096;
        const std::int32_t i = plMotionStepsFrom(m, 0, c.x);
        if (i > 0 && p.checkContactMotion(static_cast<std::uint16_t>(m), 0, face, cap, mirror, 0, i, c.x, 3) != 0 &&
            tryFamily(c, m, 0, face, mirror, std::max(cap, gameContactSpeed), 4, 8))
            return 1;
        const std::int32_t i892 = plMotionStepsFrom(892, 0, c.x);
        // 620 replaces 892 when the ball would be above reach 96 at 892's contact. tryFamily then
        // times the chosen motion by its own key frame.
        const std::int32_t alt = !aboveAt(p, i892, 96) ? 892 : 620;
        if (tryFamily(c, alt, 0, face, mirror, 4608, 4, 8))
            return 1;
    }
    // Running blocks.
    const game::Player* lead = game::plcPlayerAt(gameSideBallPlayer(p.st.slot > 11 ? 0 : 1, 0));
    const std::int32_t bcap = blockCap(p, lead);
    // The two branches mirror each other: motions 65, 67 and 599 or 66 on the strong side, 61 or
    // 675, 63 and 598 or 62 on the other, each with its own sub-states. The first candidate to
    // commit wins, so their order is the preference.
    if (c.side == foot) {
        const std::int32_t i65 = plMotionStepsFrom(65, 0, c.x);
        // A ball above reach 96 offers the skilled trap first. If that refuses, the blocks are
        // still tried.
        if (aboveAt(p, i65, 96) && p.selectSkilledTrap(c.dir, c.ref, c.x, c.side) != 0)
            return 1;
        if (tryFamily(c, 65, 0, face, c.side, bcap, 16, 8))
            return 1;
        if (contested && tryFamily(c, 67, 0, turned45(67), c.side, bcap, 152, 8))
            return 1;
        if (tryFamily(c, 923, 6, face, c.side, bcap, 152, 8))
            return 1;
        if (tryFamily(c, button(p) ? 599 : 66, 0, face, c.side, bcap, 16, 8))
            return 1;
    } else {
        if (tryFamily(c, dash(p) && bit30(p) ? 675 : 61, 0, face, c.side, bcap, 8, 8))
            return 1;
        if (contested && tryFamily(c, 63, 0, turned45(63), c.side, bcap, 136, 8))
            return 1;
        if (tryFamily(c, 923, 6, face, c.side, bcap, 136, 8))
            return 1;
        if (tryFamily(c, button(p) ? 598 : 62, 0, face, c.side, bcap, 8, 8))
            return 1;
    }
    // The side reach's choice without the stick decides the close reach's.
    std::int32_t sideReach;
    // The choice is made before either reach because the close reach maps it: 75 to 81, 714 to 82
    // and 31 to 32. At speed 6000 with a bonus of 50, for example, it is 714, so the close reach
    // is 82.
    if (!stick)
        sideReach = p.st.speed > 6592 ? 31 : ((spBonus > 80 || p.st.speed < 5888) ? 75 : 714);
    else
        sideReach = button(p) ? 658 : (dash(p) && bit30(p) ? 674 : (C >= 90 ? 137 : 71));
    // Close reach.
    {
        // The lower of 1.36 times the base speed and 2560 over the present one: base 5000 at speed
        // 3000 gives 5560, not 6800.
        const std::int32_t cap = std::min(p.st.baseSpeed * 34 / 25, p.st.speed + 2560);
        std::int32_t m;
        if (!stick)
            m = sideReach == 75 ? 81 : (sideReach == 714 ? 82 : 32);
        else
            m = button(p) ? 659 : (C >= 90 ? 267 : 77);
        const bool wide = m == 81 || m == 82 || m == 32;
        if (tryFamily(c, m, s4, face, c.side, cap, wide ? 50 : 40, wide ? 10 : 12))
            return 1;
        // A contested ball gets two more tries under a cap of at least 6401, above what the close
        // reach itself may have had.
        if (contested && (tryFamily(c, 923, 6, face, c.side, std::max(cap, 6401), 152, 8) ||
                          tryFamily(c, 67, 0, turned45(67), c.side, std::max(cap, 6401), 152, 8)))
            return 1;
    }
    // Side reach at speed.
    {
        std::int32_t cap = p.st.baseSpeed + 1024 + (plIsBallTouchMotion(static_cast<std::uint32_t>(sideReach)) ? 1024 : 0);
        // The gain over the present speed is limited first and the floor applied last, so a player
        // at 500 gets 3584 and not 3060.
        cap = std::max(std::min(cap, p.st.speed + 2560), 3584);
        const bool flick = sideReach == 75 || sideReach == 31 || sideReach == 714;
        // A motion entered at frame 4 must have more than five frames, or there would be next to
        // nothing left to play. Entered at frame 0 it needs no such test.
        if (s4 == 0 || plMotionFrames(sideReach) > s4 + 1) {
            if (tryFamily(c, sideReach, s4, face, c.side, cap, flick ? 50 : 48, flick ? 10 : -1))
                return 1;
        }
        if (contested && tryFamily(c, 63, 0, turned45(63), c.side, cap, 136, 8))
            return 1;
    }
    return 0;
}

}  // namespace

std::int32_t takeTechniques(TakeContext& c)
{
    Player& p = c.p;
    Ball& b = c.ball;
    const bool stick = !c.stickless;
    const bool controller = game::plcIsPossessor(p);
    const bool someoneHolds = game::plcPossessorIsPlayer();
    const std::int32_t foot = game::plcStrongFoot(p);
    // 14.
    bool done = false;
    // Either a started touch or a case the back touch claimed for itself ends the decision here.
    if (const std::int32_t r = backTouch(c, done); r != 0 || done)
        return r;
    // 15-17. The large turn.
    const std::int32_t q = p.challengeQuickness() / 2;
    const std::int32_t cap16 =
        (!bit13(p) && d8(b.dir, p.st.facing) >= 96 && plBallPathAt(plcT(8)).speed > 4096) ? 4864 : 4352;
    if (c.a >= (stick ? 80 : 88)) {
        const std::int32_t i = plMotionFrameCount(10 - q, c.x);
        // Each line below can add a reason to pass over the re-gather but cannot take one away,
        // since an already true skip stays true.
        bool skip = !controller;
        skip = skip || (p.st.kickClock > static_cast<float>(plcT(16)) && p.st.ballDist >= 160 && someoneHolds &&
                        p.st.speed >= 5376 && !c.stickless);
        // 147456 is 384 squared. Beyond that a player below 4864 passes over the re-gather, unless
        // he is below 4352 with the ball nearer than 176.
        skip = skip || (c.mSq >= 147456.0f && p.st.speed < 4864 && !(p.st.speed < 4352 && p.st.ballDist < 176));
        skip = skip || (b.speed >= 8192 && !someoneHolds) || (b.speed >= 4096 && someoneHolds && !c.stickless);
        // With the stick the re-gather needs a c.a of 104 or more, although the block is entered
        // from 80. Values from 80 to 103 go straight to step 17.
        skip = skip || (stick && ((p.ability2(10) < 60 && p.st.speed >= 5376) ||
                                  (p.st.speed >= 5376 && d8(b.dir, p.st.facing) > 48) || c.a < 104 ||
                                  std::abs(b.spin) >= 3008));
        if (!skip) {
            bool started = false;
            const std::int32_t r = regather(c, i, cap16, started);
            if (started || r != 0)
                return r;
        }
        // 17.
        if (d8(b.dir, p.st.facing) <= 16 && !aboveNow(p, b, 48)) {
            plact::ballStance(p) = 0;
            return 0;
        }
        // Without the stick the large turn has no more to offer and the decision ends. With it, a
        // slow player, one in motion 46, 73 or 79, or a ball coming against his facing ends it
        // too.
        if (!stick || p.st.speed < 1024 || inList(plMotionId(p.anime), {46, 73, 79}) || d8(b.dir, p.st.facing) >= 96)
            return 0;
        // 18. Turn-back recovery (57).
        if (c.a >= 112) {
            const std::int32_t i57 = plMotionStepsFrom(57, 0, c.x);
            if (aboveAt(p, i57, 96)) {
                // If both high techniques refuse, control leaves the block and goes on to the side
                // cases instead of returning.
                if (p.selectSkilledTrap(c.dir, c.ref, c.x, c.side) != 0 ||
                    p.selectHighChallengeA(c.dir, c.ref, c.x, c.side) != 0)
                    return 1;
            } else {
                // The holder may turn back only when slower than 3072 and first to the contact
                // point.
                if (game::plcIsHolder(p) && !(p.st.speed < 3072 && p.winsPathPoint(i57)))
                    return 0;
                if (!someoneHolds && plBallPathAt(i57).speed < 6144 && d8(b.dir, c.dir) <= 32)
                    return 0;
                const std::int32_t mirror =
                    (controller && c.a >= 124) ? foot : plrecv::sideOf(p.st.ballAngle, p.st.facing);
                const auto aim = static_cast<std::uint16_t>(c.dir + 0x8000);
                p.motionContactPoint(57, 0, aim, mirror);
                const std::int32_t v = takeSpeed(57, 0, i57, c.x, INT_MAX);
                if (v < 3072 ||
                    (p.st.speed > 2048 && v > 2048 && d8(plrecv::contactAngleTo(i57), p.st.moveDir) >= 32) ||
                    p.st.speed > v + 4096)
                    return 0;
                const std::int32_t lim =
                    std::min(cap16, p.st.topSpeed - 1022 + 10 * datmanScaleAbove(p.ability(11), 40));
                // A need below 4096 passes without these bounds. From 4096 up it must be within
                // 3072 of the present speed and under lim: at speed 1000 a need of 4200 is
                // refused, since 4072 is the most.
                if (v >= 4096 && (v > p.st.speed + 3072 || v > lim)) {
                    // With c.O within 256 and the ball running off his facing, the touch is not
                    // marked as lost. The decision ends either way.
                    const bool spared = d8(b.dir, p.st.facing) > 16 && c.O != nullptr && c.oSq <= 65536.0f;
                    if (!spared)
                        markLostTouch(p, b);
                    return 0;
                }
                TakeStart s;
                s.motion = 57;
                s.ballFrame = i57;
                s.aim = aim;
                s.mirror = mirror;
                s.speed = v;
                s.targetFacing = aim;
                s.wordA = s.wordB = c.dir;
                s.subState = 80;
                plact::setActFlag(p, 3, 0);
                return s.commit(p) ? 1 : 0;
            }
        }
    }
    // 19. Side cases.
    bool E1 = c.a >= (someoneHolds ? 86 : 80);
    // A free ball faster than 10240 that crosses his facing and already runs toward c.dir is not
    // treated as a side case, whatever c.a is.
    if (!someoneHolds && d8(b.dir, p.st.facing) >= 80 && d8(b.dir, c.dir) <= 32 && b.speed > 10240)
        E1 = false;
    bool toRunIn = false;
    if (!stick) {
        // 22.
        if (c.a <= 88 || p.st.speed <= 3328)
            toRunIn = true;
        else if (c.stickless)
            return p.startControlTouch(p.st.facing);
        else
            return 0;
    } else if (!E1) {
        toRunIn = true;
    }
    if (!toRunIn) {
        if (game::plcIsHolder(p) && p.st.speed >= 3072)
            return 0;
        const std::int32_t capE =
            bit13(p) ? 5376 : (d8(p.st.moveDir, p.st.facing) <= 48 ? 4352 : 4864);
        // Too fast for the running challenge does not end the case: the poke and the low-ball loop
        // are still tried.
        if (p.st.speed < capE) {
            const auto bdiff = static_cast<std::uint16_t>(d8(b.dir, p.st.ballAngle));
            if (p.selectRunningChallenge(c.ref, c.dir, static_cast<std::uint16_t>(c.a), bdiff, c.x) != 0) {
                p.postSyncEvent(2);
                return 1;
            }
        }
        if (p.st.speed < 2048)
            return 0;
        // 20. The poke (88).
        const bool pokeCase = (!someoneHolds && d8(b.dir, p.st.facing) >= 32 && d8(b.dir, p.st.facing) <= 72) ||
                              (datmanScaleAbove(p.ability(10), 40) >= 50 && controller) ||
                              (c.side == foot && b.speed < 3072);
        // 262144 is 512 squared. The last test adds the ball exactly at reach 48, which the strict
        // comparison in aboveNow lets through.
        const bool pokeBarred = (c.mSq >= 262144.0f && p.st.speed <= 4864) ||
                                p.st.kickClock > static_cast<float>(plcT(16)) || c.nearOpp || aboveNow(p, b, 48) ||
                                b.pos[1] == static_cast<float>(game::plcReach(p, 48));
        bool toLoop = true;
        if (pokeCase && !pokeBarred) {
            std::int32_t n = plMotionFrameCount(14 - q, c.x);
            if (p.winsPathPoint(n) && !aboveAt(p, n, 48)) {
                p.motionContactPoint(88, 0, p.st.facing, c.side);
                std::int32_t v = plrecv::contactNeed(n);
                std::int32_t s0 = 0;
                bool ok = true;
                if (p.st.speed > v + 4096) {
                    ok = false;
                    // Each pair is a start frame and the frames left to contact. When the poke
                    // would slow him by more than 4096, starting later leaves less time for the
                    // same way. At 8000 a need of 3000 leads here, and a later start must then
                    // need more than 5440.
                    const std::int32_t raised[2][2] = {{2, 12}, {4, 10}};
                    for (const auto& r : raised) {
                        s0 = r[0];
                        n = plMotionFrameCount(r[1], c.x);
                        v = plrecv::contactNeed(n);
                        if (p.st.speed < withMargin(v)) {
                            ok = true;
                            break;
                        }
                    }
                    if (!ok)
                        return 0;
                }
                // The slower both speeds are, the wider the angle: 90 degrees, then 45, then about
                // 22 at full run.
                const std::int32_t lim =
                    (p.st.speed < 4608 && v < 3072) ? 64 : ((p.st.speed <= 4096 && v <= 4096) ? 32 : 16);
                const std::uint16_t way = plrecv::contactAngleTo(n);
                // From 3584 up the need may exceed neither the present speed by more than 1024 nor
                // 1.08 times the base speed less 256, which is 5144 for a base of 5000. A poke
                // that fails here goes on to the loop below.
                if (d8(way, p.st.facing) <= lim && d8(way, p.st.moveDir) <= lim &&
                    !(v >= 3584 && (v > p.st.speed + 1024 || v > p.st.baseSpeed * 108 / 100 - 256))) {
                    TakeStart s;
                    s.motion = 88;
                    s.startFrame = s0;
                    s.ballFrame = n;
                    s.aim = p.st.facing;
                    s.mirror = c.side;
                    s.speed = v;
                    s.targetFacing = p.st.facing;
                    // The touch plays the ball along these words.
                    s.wordA = s.wordB = c.dir;
                    s.subState = 69;
                    return s.commit(p) ? 1 : 0;
                }
            }
        }
        // 21. The low-ball loop (54, 55).
        if (toLoop) {
            const std::int32_t last = someoneHolds ? 2 * p.challengeQuickness() : 8;
            std::int32_t v = 0;
            // Each pass enters the motion one frame later and so meets the ball at an earlier path
            // point. The first pass that fits every window is committed.
            for (std::int32_t s = 0; s <= last; ++s) {
                std::int32_t i = plMotionStepsFrom(54, s, c.x);
                // Losing the race to one point ends the search, while a wrong angle, height or
                // speed just moves on to the next start frame.
                if (!p.winsPathPoint(i))
                    break;
                const std::uint16_t toI = toBallAt(p, i);
                if ((!someoneHolds && d8(p.st.ballAngle, p.st.facing) >= 64) || d8(toI, p.st.facing) >= 32)
                    continue;
                // Tried on each pass before the height test, so a ball too high for 54 and 55 can
                // still be taken.
                if (p.selectHighChallengeA(c.dir, toI, c.x, c.side) != 0)
                    return 1;
                if (aboveAt(p, i, 96))
                    continue;
                const std::uint16_t d2 = plTurnToward(p.st.facing, c.dir, 0x6000);
                const bool crosses = !someoneHolds && b.speed > 4096 && d8(b.dir, d2) <= 72 &&
                                     d8(b.dir, p.st.facing) >= 32 && !aboveAt(p, i, 48);
                const bool low55 = !c.nearOpp && (crosses || (c.side == foot && !aboveAt(p, i, 48)));
                // 55 uses the limb on c.side and 54 the other one. Until the choice is made the
                // contact frame has been timed with 54.
                const std::int32_t m = low55 ? 55 : 54;
                const std::int32_t mirror = low55 ? c.side : 1 - c.side;
                p.motionContactPoint(m, 0, p.st.facing, mirror);
                std::int32_t s0 = s;
                const float bx = b.pos[0] - plcContactPoint()[0], bz = b.pos[2] - plcContactPoint()[2];
                // A slow ball, or one already within 192 of the contact point, is met from frame
                // 10. The path index must then be counted again for the chosen motion, as the old
                // one belonged to start frame s.
                if (b.speed < 2048 || bx * bx + bz * bz <= 192.0f * 192.0f) {
                    s0 = 10;
                    i = plMotionStepsFrom(m, 10, c.x);
                }
                const std::int32_t travel = plMotionDistance(m, static_cast<float>(s0), 0, c.x);
                // The four extra units of distance make the needed speed slightly higher than the
                // bare way to the ball would.
                v = game::plcSpeedFor(contactDist(i) + 4, travel);
                if ((plBallPathAt(i).speed < 4096 && plrecv::aboveContact(i, 16.0f)) ||
                    (p.st.speed > 1536 && d8(plrecv::contactAngleTo(i), p.st.moveDir) > 40) ||
                    p.st.speed > v + 4096 ||
                    v > std::max(4608, std::min(p.st.speed + 1024, p.st.baseSpeed)))
                    continue;
                TakeStart st;
                st.motion = m;
                st.startFrame = s0;
                st.ballFrame = i;
                st.aim = p.st.facing;
                st.mirror = mirror;
                st.speed = v;
                st.targetFacing = toI;
                st.wordA = d2;
                st.wordB = c.dir;
                st.subState = 64;
                // Whether or not the commit succeeds, the loop is over: a refusal gives 0 and
                // tries no later start frame.
                return st.commit(p) ? 1 : 0;
            }
            if (!E1) {
                if (aboveNow(p, b, 96) || v <= p.st.speed)
                    return 0;
                markLostTouch(p, b);
                if (d8(b.dir, p.st.facing) <= 32)
                    plact::ballStance(p) = 0;
                return 0;
            }
        }
    }
    // 23. The run-in family.
    if (d8(b.dir, p.st.ballAngle) >= 96 && c.a > 50 && d8(p.st.ballAngle, p.st.facing) <= 32 && c.mSq > 262144.0f &&
        plBallPathAt(6).speed >= 8192)
        return 0;
    const bool ok = !(d8(b.dir, p.st.facing) >= 32 && !controller && plBallPathAt(c.t).speed > 5120);
    // Besides slow players, one still in motion 58 qualifies at whatever speed he has. If the
    // chosen technique refuses, the run-in below follows.
    if (c.a >= 50 && ok && stick && (p.st.speed < 4096 || plMotionId(p.anime) == 58)) {
        const std::int32_t i895 = plMotionStepsFrom(895, 0, c.x);
        std::int32_t r;
        if (std::abs(b.spin) < 2256 && !aboveAt(p, i895, 64) && c.side == foot)
            r = p.selectLowPoke(c.dir, p.st.facing, i895, c.x, c.side);
        else
            r = p.selectReachTouch(c.dir, p.st.facing, c.side, c.x);
        if (r != 0) {
            p.postSyncEvent(2);
            return 1;
        }
    }
    // 24. The run-in toward goal.
    const std::int32_t s0 = p.isContestWorthwhile(plcT(8), static_cast<std::uint16_t>(c.a)) ? 8 : 0;
    const float x2 = (c.F + c.x) / 2.0f;
    // Clamped because i indexes the ball path in the lines below before anything else has checked
    // it.
    const std::int32_t i = std::clamp(plMotionStepsFrom(73, s0, x2), 0, static_cast<std::int32_t>(game::kBallPathFrames) - 1);
    // Both the ball's point and c.ref must lie within 40/256, about 56 degrees, of the goal's
    // direction.
    const bool useRun = stick && d8(p.st.goalAngle, toBallAt(p, i)) <= 40 && d8(p.st.goalAngle, c.ref) <= 40 &&
                        c.a >= 50 && !(p.st.speed > 6656 && b.speed > 7168);
    // A ball above reach 96 at contact does not end the decision; it passes on to the remaining
    // families.
    if (useRun && !aboveAt(p, i, 96)) {
        if ((!someoneHolds && plBallPathAt(i).speed >= 8192 && d8(b.dir, c.dir) <= 16) ||
            (b.speed > 6400 && b.speed > p.st.speed) || plMotionId(p.anime) == 46)
            return 0;
        // The motion uses the limb away from c.side, so that limb is compared with the strong
        // foot. Two classes of 5 or more make either limb good enough.
        const bool strongSide = (1 - c.side) == foot || (game::plcClassA(p) >= 5 && game::plcClassB(p) >= 5);
        TakeStart s;
        s.mirror = 1 - c.side;
        if (strongSide) {
            s.motion = button(p) ? 1185 : ((dash(p) && bit30(p)) ? 674 : 73);
            s.subState = s.motion == 674 ? 48 : 112;
            s.aim = toBallAt(p, i);
        } else {
            s.motion = button(p) ? 1183 : 79;
            s.subState = 116;
            s.aim = static_cast<std::uint16_t>(c.side != 0 ? c.dir + 0x4000 : c.dir - 0x4000);
            plact::setActFlag(p, 3, 1);
            // Half the speed above the top is shed, held between 512 and 1024: a top of 6000 at
            // 7600 gives 800. Without an excess, shed keeps its default of -1.
            if (p.st.speed > p.st.topSpeed)
                s.shed = std::clamp((p.st.speed - p.st.topSpeed) / 2, 512, 1024);
        }
        p.motionContactPoint(s.motion, 0, s.aim, s.mirror);
        if (d8(plrecv::contactAngleTo(i), p.st.facing) >= 48)
            return 0;
        const std::int32_t limit = p.st.speed + 1024;
        // i was counted at the play speed x2, so the needed speed must be worked out at x2 as
        // well, or travel and timing would not match.
        const std::int32_t v = takeSpeed(s.motion, s0, i, x2, limit);
        // A ball too far for the run-in even after the shorter tries: he
        // would have to run faster than he can, and a lunge at such a speed
        // carries him far past the ball, off the pitch.
        if (v > std::max(limit, p.st.topSpeed))
            return 0;
        // The run-in would slow him by more than 2560, so it is not started. In action 19 at 6400
        // or less he goes into motion 50 instead, and the result is still 0.
        if (p.st.speed > withMargin(v)) {
            if (p.st.action == 19 && p.st.speed <= 6400) {
                plact::startMotion(p, 50, 0.0f, 8);
                plact::holdTimer(p) = 8;
            }
            return 0;
        }
        s.startFrame = s0;
        s.ballFrame = i;
        s.speed = v;
        s.targetFacing = s.aim;
        s.wordA = s.wordB = c.dir;
        return s.commit(p) ? 1 : 0;
    }
    // 25.
    return remainingFamilies(c);
}

}  // namespace plcha
