// Playing the ball with the head: the once-a-frame judgement whether the
// ball at a path frame is better headed than played with the foot, and the
// header start of the pass, shot and cross starters.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// These two bits of frameFlags keep one frame's answer, so prefersHeader() works through its steps
// once.
constexpr std::uint32_t kHeaderAsked = 1u << 4;
constexpr std::uint32_t kHeaderYes = 1u << 5;

}  // namespace

// The first step that matches decides. After step 2 the stored answer is returned whatever
// direction or path frame is passed, so the first caller in a frame settles it for startHeader()
// and startHeadReception() alike; only the height test of step 1 is made anew.
std::int32_t Player::prefersHeader(std::int32_t dirTouchArg, std::int32_t i)
{
    const auto dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return 0;
    const plBallPathPoint p = plBallPathAt(i);
    const float h = p.y;
    const std::int32_t s = p.speed;
    const std::int32_t vNow = plBallPathAt(0).vspeed;
    // 1. A ball falling or rising steeply that is above a header's reach.
    if (vNow != 0 && static_cast<float>(s) / static_cast<float>(std::abs(vNow)) < 2.0f) {
        motionContactPoint(928, 0, st.facing, anime != nullptr ? anime->f.mirror : 0);
        if (h < plcContactPoint()[1] - 16.0f)
            return 0;
    }
    // 2. Asked already this frame.
    if ((st.frameFlags & kHeaderAsked) != 0)
        return (st.frameFlags & kHeaderYes) != 0 ? 1 : 0;
    // Set before any answer is known, so each plain return 0 below is remembered as a no; only
    // yes() adds the second bit.
    st.frameFlags |= kHeaderAsked;
    auto yes = [&]() {
        st.frameFlags |= kHeaderYes;
        return 1;
    };
    // 3.
    const plBallPathPoint p8 = plBallPathAt(i + plcT(8));
    if (std::fabs(p8.x) > 13465.0f && plcD8(ball->dir, dirTouch) < 48)
        return yes();
    // 4.
    if (st.ballDist < 320 && ball->speed < 6656 && plcD8(st.ballAngle, st.facing) < 32)
        return 0;
    // 5.
    const std::uint16_t a = angleToPoint(p.x, p.z);
    // The height limit rises with ability 40: a value of 92 gives -(240 * 144 / 180) = -192, so
    // the ball must be more than 192 units up.
    if (plcD8(ball->dir, a) < 48 && s > 8192 &&
        (p.vspeed < -4512 || h < static_cast<float>(-(ability(40) + 148) * 144 / 180)))
        return yes();
    // 6.
    const std::int32_t e = plcD8(a, dirTouch);
    const std::int32_t g = plcD8(ball->dir, dirTouch);
    // The ball speed limit used here and in step 8. It is halved for a fast runner when the ball
    // crosses the touch direction at 24 to 64.
    const std::int32_t W = (g >= 24 && g <= 64 && st.speed > 6400) ? 6144 : 12288;
    const plBallPathPoint p1 = plBallPathAt(i + 1);
    const std::int32_t e1 = plcD8(dirTouch, angleToPoint(p1.x, p1.z));
    // One frame later the ball lies almost exactly in the touch direction, and better than now, so
    // a ball below the limit is left for the foot.
    if (e1 <= 8 && s < W && e1 < e)
        return 0;
    // 7.
    const bool nearGoal = st.ownGoalDistSq < 0x1000000 || goalOrKeeperDistSq() < 0x1000000;
    if (st.speed < s + 512 && nearGoal && (ball->pos[1] <= -160.0f || std::abs(vNow) >= 3760) && g <= 32 && e <= 32 &&
        st.ballDist > 256)
        return yes();
    // 8.
    if (s <= W - 2048 && s > st.speed)
        return 0;
    if (g <= 32 && s <= W - 1024)
        return 0;
    if (std::fabs(p.z) > 939.0f && std::fabs(p.x) > 13497.0f && getBallAction() == 10)
        return 0;
    if (e > 56 || (e > 40 && st.speed >= 3840))
        return 0;
    if (s <= W && st.speed <= 5376)
        return 0;
    // 9.
    if (g >= 16 && g <= 88)
        return yes();
    return 0;
}

// Returns 1 once a header motion is running and 0 if none fits. Refusals that return end the
// search, while those that continue only drop one of the three timings. There is no setAction()
// call here, unlike in startHeadReception().
std::int32_t Player::startHeader(float, std::int32_t dirTouchArg, std::int32_t dirRefArg, std::int32_t free)
{
    const auto dirTouch = static_cast<std::uint16_t>(dirTouchArg), dirRef = static_cast<std::uint16_t>(dirRefArg);
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1-2.
    if ((plcLowTouchCount() <= 1 && st.kickClock <= static_cast<float>(plcT(16))) || st.action == 251)
        return 0;
    if (ball->speed < 4352 && plcD8(ball->dir, dirTouch) >= 72)
        return 0;
    if (isBallPathBlocked(1) != 0)
        return 0;
    const float f = motionSpeedFactor();
    const std::int32_t i10 = plMotionFrameCount(10, f);
    if (contestAtPathFrame(i10, 0x9000) != 0)
        return 0;
    // 3.
    const plBallPathPoint p10 = plBallPathAt(i10);
    // A squared distance: the limits below, 0xC400, 0x24000 and 0x90000, are 224, 384 and 768
    // units squared.
    std::int32_t d0 = nearestOpponentTo(p10.x, p10.z);
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    const MatchState* ms = gameMatch();
    const Player* O = ms != nullptr ? plcPlayerAt(ms->aiFrame.candidatePair[other][0]) : nullptr;
    // Overwriting the distance with 0 or 16 makes him count as closely pressed: the two refusals
    // for open space in the loop can't apply, and the pressure test before the start passes.
    if (prefersHeader(dirTouch, i10) == 1)
        d0 = ball->speed > 8192 ? 0 : 16;
    const plBallPathPoint p8 = plBallPathAt(plcT(8));
    // The ball, carried 512 units (2 m) on in the touch direction, would be over his own goal
    // line, with its path between the posts. This also counts as being pressed.
    if (std::fabs(p8.z) < 939.0f &&
        static_cast<float>(st.attackDir) * (p8.x + static_cast<float>(gameAngleX(dirTouch, 512))) < -13465.0f)
        d0 = 0;
    // 4.
    static const std::int32_t kTries[3][2] = {{6, 4}, {8, 2}, {10, 0}};
    for (const auto& nk : kTries) {
        const std::int32_t i = plMotionFrameCount(nk[0], f);
        const std::int32_t k = nk[1];
        const plBallPathPoint p = plBallPathAt(i);
        // More than 384 units up the ball is too high; a later try may find it lower, so the
        // search goes on.
        if (p.y < -384.0f)
            continue;
        std::uint16_t a = angleToPoint(p.x, p.z);
        const std::int32_t bd = plcD8(ball->dir, dirTouch);
        if (O != nullptr && d0 > 0x90000 && st.ballDistSq < O->st.ballDistSq)
            return 0;
        if (d0 >= 0x24000 && (ball->speed < 4096 || st.goalDistSq >= 0x1000000))
            return 0;
        if (free == 0) {
            // Motion 926 sets the ceiling of his reach, with 64 units to spare. A nonzero free
            // skips this test.
            motionContactPointHere(926, 0);
            if (p.y < plcContactPoint()[1] - 64.0f)
                continue;
        }
        std::int32_t foot = plcStrongFoot(*this);
        std::int32_t m = closestHeightMotion(i);
        if (m == 923)
            continue;
        // The ball comes from too far to the side of dirRef, so a turning motion replaces the
        // straight one. The wrapped difference gives the side: dirRef 60000 and a 6000 differ by
        // 11536, so foot is 1 and the motion's own turn is added to a. The facing test below has
        // to use this shifted angle.
        if (plcD8(dirRef, a) >= 40) {
            m = (m == 928 || m == 1279 || m == 1280) ? 449 : 927;
            foot = static_cast<std::uint16_t>(a - dirRef) <= 0x8000 ? 1 : 0;
            const std::uint16_t turn = plMotionTurnAngle(m, 45);
            a = foot == 1 ? static_cast<std::uint16_t>(a + turn) : static_cast<std::uint16_t>(a - turn);
        }
        if (st.speed > 6912 || plcD8(a, st.facing) >= 40)
            continue;
        // Tried at 95% of his present speed. plContactRunSpeed holds the run this check needs, and
        // one more than 1024 below his speed would brake him too hard.
        if (canMotionMeetBall(static_cast<std::uint16_t>(m), foot, k, i, a, st.speed * 95 / 100, f, 0) != 1 ||
            plContactRunSpeed + 1024 < st.speed)
            continue;
        const std::int32_t s = st.speed < 3072 ? 3072 : (st.speed > 6912 ? 6912 : st.speed);
        if (plContactRunSpeed > 12288)
            continue;
        if (plcD8(ball->dir, a) >= 64 && plContactRunSpeed > s)
            continue;
        // One reason is enough: a fast ball crossing the touch direction that isn't his, an
        // opponent within 224 units, or a run no faster than s.
        if (!((p.speed >= 8192 && !plcIsPossessor(*this) && bd > 32) || d0 <= 0xC400 || plContactRunSpeed <= s))
            continue;
        // Read before startMotionAt(), as it asks about the motion he is leaving. The old mirror
        // goes into the start too, and foot replaces it only afterwards.
        const bool cut = anime->f.motionId >= 2230;
        anime->startMotionAt(m, static_cast<float>(k), anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
        anime->f.frameStep = motionProgress(i);
        anime->f.mirror = static_cast<std::uint8_t>(foot);
        setMotionToBallFrame(a, 0, i);
        // Speeds are only lowered here: at 2000, s is 3072 and he keeps 2000.
        if (st.speed > s)
            st.speed = s;
        if (st.motionSpeed > s)
            st.motionSpeed = s;
        st.wantDir = a;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(a, i));
        anime->setBlend(4, 2);
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

// Runs from cheap refusals through the team-mate and opponent tests to a search over three start
// frames. As in startHeader(), continue tries the next start frame and return 0 gives up for this
// call.
std::int32_t Player::startHeadReception(std::int32_t, std::int32_t dirTouchArg)
{
    const auto dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    const Manager* mgr = Manager::current();
    MatchState* ms = gameMatch();
    if (anime == nullptr || ball == nullptr || mgr == nullptr || ms == nullptr)
        return 0;
    // 1-3.
    if (mgr->network != 0 && st.slot < kGameSlots && plShared().syncOwner[st.slot] == 0)
        return 0;
    if (plcLowTouchCount() <= 1 && st.kickClock <= static_cast<float>(plcT(16)))
        return 0;
    // A ball held by a player rules the header out, unless he is the holder himself and touchKind
    // is 5.
    const bool inHand = st.slot == plcHolderSlot() && ball->touchKind == 5;
    if (plcPossessorIsPlayer() && !inHand)
        return 0;
    if ((plcD8(ball->dir, dirTouch) >= 112 && ball->speed > 2048) || ball->speed <= 512)
        return 0;
    {
        // Refuses when the ball ten scaled frames ahead, sent 0x600 units (6 m) on in the touch
        // direction, would end in his own goal. startHeader() takes a similar case as a reason to
        // hurry instead.
        const plBallPathPoint p10 = plBallPathAt(plcT(10));
        const float x = p10.x + static_cast<float>(gameAngleX(dirTouch, 0x600));
        const float z = p10.z + static_cast<float>(gameAngleZ(dirTouch, 0x600));
        if (static_cast<float>(st.attackDir) * x <= -13465.0f && std::fabs(z) < 939.0f)
            return 0;
    }
    if (isBallPathBlocked(0) != 0)
        return 0;
    // 4. The team-mate sent to the ball already heads it.
    const std::uint8_t own = st.slot > 11 ? 1 : 0;
    const std::uint8_t other = own ^ 1u;
    {
        // If he is his side's first ball player himself, the second is looked at; if that is him
        // too, there is no team-mate to give way to.
        std::uint8_t t = gameSideBallPlayer(own, 0);
        if (t == st.slot)
            t = gameSideBallPlayer(own, 1);
        const Player* T = t != st.slot ? plcPlayerAt(t) : nullptr;
        if (T != nullptr && (st.distSqTo[t] <= static_cast<float>(0x64000) || T->st.ballDistSq < st.ballDistSq) &&
            T->st.action == 14 && (T->st.subState == 192 || T->st.subState == 144))
            return 0;
    }
    // 5-9.
    const float f = motionSpeedFactor();
    const std::int32_t i = plMotionStepsFrom(10, 4, f);
    const std::int32_t hp = prefersHeader(dirTouch, i);
    const std::uint8_t oSlot = gameSideBallPlayer(other, 0);
    const Player* O = plcPlayerAt(oSlot);
    const plBallPathPoint pi = plBallPathAt(i);
    if (O != nullptr) {
        // The angle table is read only for slots 1 to 22; any other slot gets 0.
        const std::uint16_t oToMe = st.slot >= 1 && st.slot <= 22 ? O->st.angleTo[st.slot] : 0;
        if (hp == 0 && O->st.ballDist < 0x100000 && plcD8(O->st.ballAngle, st.ballAngle) < 96 &&
            plcD8(angleToPoint(pi.x, pi.z), oToMe) >= 64)
            return 0;
        const std::int32_t ff = plcD8(O->st.facing, st.facing);
        // The ball is running away from him while both players face much the same way, so there is
        // nothing to meet with the head.
        if (plcD8(ball->dir, st.ballAngle) < 32 && ff < 32)
            return 0;
        if (ff <= 32 && plcD8(ball->dir, st.ballAngle) >= 96 && plcD8(st.ballAngle, st.facing) < 32)
            return 0;
        if (ball->speed < 6144 && plcD8(O->st.moveDir, st.moveDir) < 32 && plcD8(O->st.ballAngle, st.ballAngle) < 32)
            return 0;
        if (plcD8(ball->dir, dirTouch) < 40 && st.slot != plcHolderSlot() && st.ballDistSq > O->st.ballDistSq)
            return 0;
        if (ball->speed < 5120 && plcD8(st.angleTo[oSlot], st.ballAngle) >= 48)
            return 0;
        if (O->st.action == 16 || plcD8(O->st.moveDir, O->st.ballAngle) >= 88)
            return 0;
        if (plcD8(st.angleTo[oSlot], dirTouch) < 16 && ff <= 32 && static_cast<std::int32_t>(st.distSqTo[oSlot]) < st.ballDistSq)
            return 0;
    }
    // 10.
    if (hp == 0 && contestAtPathFrame(i, 0x31000) == 0)
        return 0;
    const std::int32_t q = nearestOpponentTo(pi.x, pi.z);
    // O2 comes from the candidate pair and O from gameSideBallPlayer(), so they need not be the
    // same player, and each has its own null test.
    const Player* O2 = plcPlayerAt(ms->aiFrame.candidatePair[other][0]);
    // 11.
    const Player* G = plcPlayerAt(st.slot <= 11 ? 12 : 1);
    const std::int32_t strong = plcStrongFoot(*this);
    // A later start frame means an earlier contact, so the soonest meeting with the ball is tried
    // first.
    for (const std::int32_t k : {4, 2, 0}) {
        const std::int32_t n = plMotionStepsFrom(928, k, f);
        const plBallPathPoint pn = plBallPathAt(n);
        if (G != nullptr) {
            const float gx = G->st.pos[0] + G->st.vel[0] * static_cast<float>(n);
            const float gz = G->st.pos[2] + G->st.vel[2] * static_cast<float>(n);
            // Moves the other side's first slot forward n updates at his present velocity. If he
            // would then be within 192 units of the ball, this timing is dropped.
            if (gameSquaredDistance(gx, gz, pn.x, pn.z) < static_cast<float>(0x9000))
                continue;
        }
        if (pn.y < -384.0f)
            continue;
        const std::uint16_t a = angleToPoint(pn.x, pn.z);
        if (plcD8(ball->dir, a) >= 96 && st.speed < 2048)
            return 0;
        if (plcD8(a, st.facing) >= 32)
            continue;
        // When the header is preferred, this contact is skipped if one frame later the ball would
        // lie closer to his line of movement or nearer to him.
        if (hp == 1) {
            const plBallPathPoint pn1 = plBallPathAt(n + 1);
            if (plcD8(a, st.moveDir) > plcD8(angleToPoint(pn1.x, pn1.z), st.moveDir))
                continue;
            if (distSqToPoint(pn.x, pn.z) > distSqToPoint(pn1.x, pn1.z))
                continue;
            const plBallPathPoint p10 = plBallPathAt(10);
            if (O != nullptr && O->distSqToPoint(p10.x + static_cast<float>(gameAngleX(a, 512)),
                                                 p10.z + static_cast<float>(gameAngleZ(a, 512))) < 0x40000)
                return 0;
        }
        // Within 1024 units (4 m) of his own goal he must not head toward it. The forbidden cone
        // reaches from the goal's centre to 1024 units beside it, which takes in the posts at 939,
        // and applies on both sides.
        if (st.ownGoalDistSq < 0x100000) {
            const float gx = -13465.0f * static_cast<float>(st.attackDir);
            const std::uint16_t g0 = angleToPoint(gx, 0.0f), g1 = angleToPoint(gx, 1024.0f);
            if (plcD8(a, g0) <= plcD8(g1, g0))
                return 0;
        }
        if (hp == 0 && O2 != nullptr) {
            if (O2->st.speed < 7424 && O2->distSqToPoint(pn.x, pn.z) >= 0x10000)
                continue;
            if (q > 0x40000 && st.ballDistSq < O2->st.ballDistSq)
                return 0;
        }
        motionContactPointHere(926, 0);
        if (pn.y < plcContactPoint()[1] - 64.0f)
            continue;
        if (q > 0x10000 && hp == 0 && pn.speed <= 6144)
            return 0;
        std::int32_t m = closestHeightMotion(n);
        std::int32_t v = st.speed * 95 / 100;
        // A quick straight run turns motion 923 into 713 with extra speed: 4000 gives 3800 + 2048
        // = 5848 for the meeting check.
        if (m == 923 && plcD8(st.moveDir, st.facing) < 32 && st.speed > 3840) {
            m = 713;
            v += 2048;
        }
        if (canMotionMeetBall(static_cast<std::uint16_t>(m), strong, k, n, a, v, f, 1) != 1)
            continue;
        if (hp == 1 && plContactRunSpeed < 4864)
            continue;
        if (hp == 0 && q > 0x40000 && (plContactRunSpeed + 1024 < st.speed || plContactRunSpeed < 4864))
            continue;
        const std::int32_t s = st.speed < 3072 ? 3072 : (st.speed > 6912 ? 6912 : st.speed);
        if (plContactRunSpeed > 12288 || (plcD8(ball->dir, a) >= 80 && plContactRunSpeed > s))
            continue;
        if (!((pn.speed >= 8192 && !plcIsPossessor(*this) && plcD8(ball->dir, dirTouch) > 32) || q <= 0xC400 ||
              plContactRunSpeed <= s))
            continue;
        const bool cut = anime->f.motionId >= 2230;
        anime->startMotionAt(m, static_cast<float>(k), anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
        anime->f.frameStep = motionProgress(n);
        anime->f.mirror = static_cast<std::uint8_t>(strong);
        // He never ends up slower than before the contact run. From 2000, with s at 3072, a run of
        // 5000 is cut to 3072; from 8000 he keeps 8000, while motionSpeed is held to 6912.
        const std::int32_t before = st.speed;
        applyContactRun();
        st.speed = std::max(before, std::min(st.speed, s));
        st.motionSpeed = std::min(st.motionSpeed, s);
        st.wantDir = a;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(a, n));
        anime->setBlend(4, 2);
        // Against an opponent also in motion 713, or when he is the holder, 713 gives way to 879.
        // If O2 already plays 879 he keeps 713, so he does not copy him. The mirror passed on is
        // by now the strong foot set above.
        if (m == 713 && O2 != nullptr && plMotionId(O2->anime) != 879 &&
            (st.slot == plcHolderSlot() || plMotionId(O2->anime) == 713)) {
            anime->startMotionAt(879, static_cast<float>(k), anime->f.mirror != 0, 3.0f, 2);
            st.contactState = 3;
        }
        // Action 14 with sub-state 192 is what the team-mate test near the top looks for, so it
        // lets a team-mate who asks later give way to him.
        setAction(14, 192);
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

}  // namespace game
