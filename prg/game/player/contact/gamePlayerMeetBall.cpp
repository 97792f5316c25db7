// Before any kick, pass, shot, header or first touch: can this motion,
// started now at this frame and side, meet the ball where its predicted
// path will be when the motion reaches its key frame, at a run speed the
// motion allows? On success the run speed and direction are left for the
// starter to apply.
#include <cmath>
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Decides whether one candidate motion can reach the ball at path frame i, through a chain of
// refusals that ends in a run speed and direction. canMotionMeetBall first rules out situations
// such as a fresh kick, a teammate's ball or an opponent in the way. It then asks limitByMotion
// for the speed limit, and that limit feeds heightWindow as well as the final speed test. The
// contact point must be worked out before the height window, the direction and the distance, which
// are all measured from it. Results go out through plContactRunSpeed and plContactRunDir, and are
// meaningful only after a return of 1.
template <std::size_t N>
bool among(std::int32_t v, const std::int32_t (&list)[N])
{
    for (std::int32_t x : list)
        if (x == v)
            return true;
    return false;
}

// The run speed limit of a candidate motion (its speed rule).
std::int32_t limitByMotion(const Player& p, std::int32_t m, std::int32_t limit, std::uint16_t a)
{
    const std::int32_t s = p.st.speed;
    const std::int32_t s95 = s * 95 / 100;
    // cap only ever lowers the limit, while floor below can lift it above what the caller passed
    // in. Where a rule uses both, floor comes last and wins.
    auto cap = [&](std::int32_t n) { limit = limit > n ? n : limit; };
    auto floor = [&](std::int32_t n) { limit = limit < n ? n : limit; };
    // True when he is already running the way he faces, or when the ball's point lies ahead of his
    // facing. Only the two kRun lists use it, and in opposite senses: one allows less speed when
    // straight, the other more.
    const bool straight = (s > 1024 && plcD8(p.st.moveDir, p.st.facing) < 32) || plcD8(a, p.st.facing) < 32;
    static const std::int32_t k6400[] = {74, 223, 235, 252, 262, 731, 732, 733, 802, 908, 1084, 1157};
    static const std::int32_t k5120[] = {280, 840, 1052, 1053, 1054, 1056, 1057};
    static const std::int32_t kRun4096[] = {37, 76, 224, 225, 231, 259, 457, 727, 1020, 1158};
    static const std::int32_t kRun3584[] = {263, 836, 837, 838, 1042};
    // The first matching branch decides, so the motion-kind rule at the end reaches only numbers
    // that are not named before it.
    if (among(m, k6400)) {
        cap(6400);
    } else if (m >= 179 && m <= 181) {
        if (s > 6400)
            limit = s < p.st.topSpeed - 512 ? s : p.st.topSpeed - 512;
        else
            cap(6400);
    } else if (m == 203 || m == 220 || m == 222 || m == 236) {
        cap(p.st.topSpeed - 512);
    } else if (m == 209 || m == 219 || m == 249) {
        cap(s95);
    } else if (m >= 210 && m <= 212) {
        cap(s95);
        // At a speed of 4000 the cap gives 3800 and this lifts it to 4352, so a slow player may
        // still speed up into the motion.
        floor(4352);
    } else if (m == 221 || m == 257) {
        cap(s95);
        cap(6400);
        floor(2560);
    } else if (m == 226 || m == 232) {
        cap(4096);
    } else if (m == 227 || m == 228) {
        cap(4864);
    } else if (m == 233) {
        cap(2048);
    } else if (m == 234) {
        cap(4608);
    } else if (among(m, k5120)) {
        cap(5120);
    } else if (among(m, kRun4096)) {
        cap(straight ? 4096 : 5120);
    } else if (among(m, kRun3584)) {
        cap(straight ? 3584 : 2048);
    } else if (m == 662 || m == 1173 || m == 1186) {
        cap(7424);
        // Bounds the gain over the present speed: from a standstill the limit is at most 1024.
        cap(s + 1024);
    } else if (m == 395) {
        cap(7424);
        cap(s + 2048);
    } else if (m == 1234) {
        cap(s95);
        cap(7424);
        floor(4352);
    } else if (m == 734 || m == 735) {
        cap(s95);
        cap(4352);
        floor(2560);
    } else if (m == 304) {
    } else if (plMotionKindOf(m) == 5) {
        // Motion 304 has its own empty branch just above, so it keeps the caller's limit whatever
        // its kind.
        cap(plcD8(a, p.st.ballAngle) < 32 ? 4096 : 2048);
    }
    return limit;
}

// The candidate's height window: h the ball's height at the path frame,
// c the contact point's.
bool heightWindow(const Player& p, std::int32_t m, float hF, float cF, std::int32_t limit)
{
    // Both heights lose their fraction before comparing, so the bounds below work on whole units.
    const std::int32_t h = static_cast<std::int32_t>(hF), c = static_cast<std::int32_t>(cF);
    const std::int32_t g = std::abs(h - c);
    static const std::int32_t kLess128[] = {37, 666, 667, 672, 673, 1209, 1210};
    static const std::int32_t kUpTo128[] = {246, 250, 251, 252, 257, 258, 263, 280, 360, 445,
                                            517, 801, 802, 818, 1052, 1053, 1054, 1056, 1057};
    static const std::int32_t kLess72[] = {237, 253, 255, 256, 449, 926, 927, 928, 1279, 1280};
    if (among(m, kLess128))
        return g < 128;
    if (among(m, kUpTo128))
        return g <= 128;
    if (among(m, kLess72))
        return g < 72;
    if (m == 215 || m == 221 || m == 222 || m == 223)
        return h >= c - 80;
    if (m == 220)
        return g <= 40;
    if (m == 231 || m == 305)
        return c - 40 <= h && h <= c + 88;
    // The two tests together allow c - 64 to c + 16.
    if (m == 232)
        return h <= c + 16 && g <= 64;
    if (m == 233 || m == 234)
        return c - 96 <= h && h <= c + 32;
    // No lower bound here; the caller has already refused anything below c - 160.
    if (m == 457)
        return h < c + 48;
    if (m == 734 || m == 735)
        return c - 40 <= h && h <= c + 74;
    if (m == 862)
        return h > c - 16;
    if (m == 1020)
        return h >= c - 48;
    // limit is the value after limitByMotion and the caller's additions. If this test fails, the
    // motion falls through to the general rule below.
    if ((m == 713 || m == 924) && limit >= 2 * p.st.topSpeed && h > -256)
        return true;
    const std::int32_t r = plcReach(p, 96);
    if (h >= r)
        return true;
    // Here h < r < c, which is refused however small the gap. With r = -100, c = -50 and h = -120
    // the answer is no, though h and c are only 70 apart.
    if (r < c)
        return false;
    return g <= 128;
}

// The player stops trying: action 24, sync code 3.
void stopTrying(Player& p)
{
    p.st.contactState = 0;
    p.setAction(24, 0);
    p.postSyncEvent(3);
}

// Picks out the actions that a refusal breaks off through stopTrying; in other actions, 7
// included, the caller just gets 0.
bool inKickAction(const Player& p)
{
    const std::uint8_t a = p.st.action;
    return a == 4 || a == 5 || a == 6 || a == 8 || a == 9 || a == 10;
}

}  // namespace

// Returns 1 or 0, but a 0 may still have changed the player: it can start a dribble touch, stop
// his action or clear his saved one. A nonzero free skips the stopping of kick actions, one
// opponent test and the turning limits.
std::int32_t Player::canMotionMeetBall(std::uint16_t m, std::int32_t mirror, std::int32_t k, std::int32_t i,
                                       std::uint16_t dir, std::int32_t limit, float f, std::int32_t free)
{
    Ball* ball = plcBall();
    const MatchState* ms = gameMatch();
    if (ball == nullptr || ms == nullptr)
        return 0;
    // 1-3.
    if (i < 1)
        return 0;
    if (ball->speed < 4096 && plcD8(st.ballAngle, st.facing) >= 72)
        return 0;
    // Set before the later refusals, so that a refusal does not leave a speed from an earlier
    // candidate.
    plContactRunSpeed = st.speed;
    // 4.
    if (plcIsHolder(*this)) {
        dribbleTouch();
        return 0;
    }
    const plBallPathPoint b = plBallPathAt(i);
    const float h = b.y;
    // 5-7.
    if (ball->kickMark != 0 || h < -544.0f)
        return 0;
    // The ball is running away from him faster than he moves. With a top speed of 7000, a ball at
    // 7600 is refused at any time, one at 7200 only while the kick clock is within plcT(16).
    if (plcD8(ball->dir, st.ballAngle) < 16 && ball->speed > st.speed && ball->speed > 4352 &&
        (ball->speed > st.topSpeed + 512 || st.kickClock <= static_cast<float>(plcT(16))))
        return 0;
    if (plcHolderSlot() == st.slot && plcIsPossessor(*this) && st.speed > 4096 && plcLowTouchCount() <= 1 &&
        st.kickClock < static_cast<float>(plcT(6)) &&
        (distToNearestOpponent() >= 0x24000 || st.kickClock < static_cast<float>(plcT(4))))
        return 0;
    // A possessor counts against him only when it is a player, so a ball nobody possesses is not
    // another's by the second test.
    const bool othersBall = (plcHolderSlot() != st.slot && st.kickClock <= static_cast<float>(plcT(2))) ||
                            (plcPossessorIsPlayer() && !plcIsPossessor(*this));
    // 8.
    if (isTouchRecovering()) {
        if (free == 0 && getBallAction() != 65 && inKickAction(*this) && othersBall)
            stopTrying(*this);
        return 0;
    }
    // 9.1-9.2.
    if (ball->touchKind == 5 && plcLowTouchCount() == 0 && st.kickClock <= 0.0f)
        return 0;
    {
        // Uses half of his travel over i frames: at velocity 20 and i = 10 he is placed 100 ahead,
        // not 200. The limit 0x64000 is 640 squared.
        const float px = st.pos[0] + st.vel[0] * static_cast<float>(i) * 0.5f;
        const float pz = st.pos[2] + st.vel[2] * static_cast<float>(i) * 0.5f;
        if (gameSquaredDistance(px, pz, b.x, b.z) > static_cast<float>(0x64000))
            return 0;
    }
    // 9.3.
    const std::int32_t K = plMotionKeyFrameOf(m);
    // 9.4: the own goalkeeper in the way below the ball.
    {
        Player* keeper = plcPlayerAt(st.slot <= 11 ? 1 : 12);
        if (keeper != nullptr && keeper != this && keeper->anime != nullptr && keeper->anime->isReady()) {
            float bone[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            keeper->anime->bonePos(16, bone);
            if (h > bone[1] && keeper->distSqToPoint(b.x, b.z) < 0x9000)
                return 0;
        }
    }
    // 9.5: the opponent nearest the ball's point.
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    // Fills the shared candidatePair that the next line reads, so the call must come first.
    gameAiFindNearestTwoNearBall(0, other, b.x, b.z);
    const std::uint8_t oSlot = ms->aiFrame.candidatePair[other][0];
    const Player* O = plcPlayerAt(oSlot);
    if (O != nullptr) {
        if (O->distSqToPoint(b.x, b.z) < 0x14400 && distSqToPoint(b.x, b.z) > 0x40000 &&
            plcD8(ball->dir, O->st.ballAngle) >= 48)
            return 0;
        if (O->st.ballDist < 288 && st.ballDist > 384 && plcD8(ball->dir, O->st.ballAngle) >= 96)
            return 0;
        // 9.6-9.7.
        const std::uint16_t e = st.angleTo[oSlot];
        const auto dO = static_cast<std::int32_t>(st.distSqTo[oSlot]);
        if (dO < st.ballDistSq && plcD8(ball->dir, st.ballAngle) >= 96) {
            // An opponent nearer than an oncoming ball blocks it in a narrow cone at any distance,
            // or in a wide one when within 256 units (0x10000 squared).
            if (plcD8(e, st.ballAngle) < 12 || (dO <= 0x10000 && plcD8(e, st.ballAngle) < 48))
                return 0;
        }
        if (free == 0 && plcD8(e, st.ballAngle) < 16 && plcD8(e, angleToPoint(b.x, b.z)) < 16 &&
            st.ballDistSq > dO + 1024)
            return 0;
    }
    // 9.8-9.10.
    if (plShared().contactVeto != 0 && st.action != 251)
        return 0;
    if (ms->restartKind == 2)
        return 0;
    if (!plcIsHolder(*this) && plShared().contactHoldOff != 0) {
        // Already in action 24, he is not put into it again and no second sync event is posted.
        if (st.action == 24)
            st.savedAction = 255;
        else
            stopTrying(*this);
        return 0;
    }
    if (getBallAction() != 65 && free == 0 && othersBall && inKickAction(*this)) {
        stopTrying(*this);
        return 0;
    }
    // 10. The candidate's speed limit.
    if ((m == 734 || m == 735) && contestAtPathFrame(i, 0x6400) != 0)
        return 0;
    const std::uint16_t a = angleToPoint(b.x, b.z);
    // The additions below come after the motion's cap, so a 6400 cap becomes 6912 for a ball touch
    // motion.
    limit = limitByMotion(*this, m, limit, a);
    if (m == 238)
        limit += 1024;
    else if (plIsBallTouchMotion(m))
        limit += 512;
    // 11. Contact point and height window.
    motionContactPoint(m, 0, dir, mirror);
    footSideShift(mirror, this, m, dir);
    const float* cp = plcContactPoint();
    // Read only after footSideShift, so that the height, distance and direction all use the point
    // for the chosen foot.
    const float P[3] = {cp[0], cp[1], cp[2]};
    const float c = P[1];
    if (h < c - 160.0f)
        return 0;
    if (!heightWindow(*this, m, h, c, limit))
        return 0;
    const std::int32_t T = plMotionDistance(m, static_cast<float>(k), K, f);
    const std::uint16_t g = gameAngleOfVector(plcTrunc(b.x - P[0]), -plcTrunc(b.z - P[2]));
    // 12. The ball comes along the facing or the line to its point.
    if (plcD8(ball->dir, st.facing) < 64 || plcD8(ball->dir, a) < 64) {
        if (m != 666 && m != 673) {
            const std::int32_t bd = plcD8(dir, ball->dir);
            const std::int32_t bs = b.speed;
            const bool fast552 = (m != 552 && m != 553) || bs > (bd + 96) * 128;
            // The refusal speed grows with the angle between dir and the ball's path: above 10240
            // at bd = 0 and above 14336 at bd = 32. Motions 552 and 553 need more than 12288 at bd
            // = 0.
            if (plcD8(st.moveDir, st.facing) < 32 && bs > (bd + 80) * 128 && fast552 && bd <= 32 &&
                plcD8(st.ballAngle, st.facing) >= 48)
                return 0;
        }
        const std::int32_t dx = plcTrunc(b.x - P[0]), dz = plcTrunc(b.z - P[2]);
        const double sq = static_cast<double>(dx) * dx + static_cast<double>(dz) * dz;
        const auto d = static_cast<std::int32_t>(std::sqrt(sq));
        if (T <= 0)
            return 0;  // a motion without travel never gets there
        const std::int32_t v = plcSpeedFor(d, T);
        plContactRunSpeed = v;
        // Compared as unsigned, a negative v turns into a huge number and is refused.
        if (static_cast<std::uint32_t>(v) > static_cast<std::uint32_t>(limit))
            return 0;
        if (checkContactMotion(m, 0, dir, st.speed, mirror, k, i, f, 2) == 0)
            return 0;
        ball->touchDir = g;
        // Written again after checkContactMotion, so the starter gets v whatever that call left
        // there. Only this branch sets the ball's touchDir.
        plContactRunSpeed = v;
        plContactRunDir = g;
        return 1;
    }
    // 13. The ball crosses or comes against the player.
    if (T <= 0)
        return 0;
    const float fx = b.x - P[0], fz = b.z - P[2];
    const std::int32_t d = plcTrunc(std::sqrt(fx * fx + fz * fz));
    std::int32_t v = plcSpeedFor(d, T);
    // The relaxed speed, not the one first computed, is both tested against the limit and handed
    // on.
    v = plcRelaxContactSpeed(v, m, *this, d, T);
    if (v > limit)
        return 0;
    const std::int32_t t = plcD8(g, st.moveDir);
    if (free == 0) {
        static const std::int32_t kTurning[] = {100, 101, 102, 240, 399, 515, 717, 735, 834, 879, 923, 924, 925};
        // These motions allow little turning, so the ball must lie close to his movement, facing
        // and dir. Motions 98 and 99 join them only once the present or needed speed reaches 2048.
        if (among(m, kTurning) || ((m == 98 || m == 99) && (st.speed >= 2048 || v >= 2048))) {
            if (t >= 16 || plcD8(g, st.facing) >= 32 || plcD8(g, dir) >= 48)
                return 0;
        }
    }
    if (m == 929 && t >= 32)
        return 0;
    // Checked at nine tenths of his speed, 4500 for 5000, where the branch above uses the full
    // speed.
    if (checkContactMotion(m, 0, dir, st.speed * 9 / 10, mirror, k, i, f, 2) == 0)
        return 0;
    plContactRunSpeed = v;
    plContactRunDir = g;
    return 1;
}

}  // namespace game
