// The situation between a player and the ball that the reception, touch
// and take-ball decisions share (running straight, able to adjust, the ball
// crossing, from behind, out of reach, someone in the way) and the rules
// that keep a first touch inside the pitch and away from the own goal.
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Distances from the pitch centre in 1/256 m: about 34.1 m to the touch line, 52.6 m to the goal
// line and 3.7 m to a post.
constexpr float kTouchLine = 8729.0f;
constexpr std::int32_t kGoalLine = 13465;
constexpr std::int32_t kPost = 939;


float ownX(const Player& p) { return p.st.pos[0]; }

}  // namespace

// ------------------------------------------------------------ blocked path

std::int32_t Player::isBallPathBlocked(std::int32_t mode)
{
    // The answer is kept in two bits of frameFlags. While kAsked is set, later calls get the first
    // answer back, even if they pass another mode. kAsked is set before the tests, so an early 0
    // is remembered too.
    constexpr std::uint32_t kAsked = 1u << 16, kBlocked = 1u << 17;
    if ((st.frameFlags & kAsked) != 0)
        return (st.frameFlags & kBlocked) != 0 ? 1 : 0;
    st.frameFlags |= kAsked;
    auto blocked = [&]() {
        st.frameFlags |= kBlocked;
        return 1;
    };
    const plBallPathPoint p = plBallPathAt(plcT(2));
    const std::uint16_t a2 = angleToPoint(p.x, p.z);
    const std::int32_t d2 = distSqToPoint(p.x, p.z);
    auto dSq = [&](std::uint32_t slot) { return static_cast<std::int32_t>(std::lround(st.distSqTo[slot])); };
    // 3. The opposing goalkeeper.
    const std::uint32_t K = st.slot >= 12 ? 1 : 12;
    const Player* keeper = plcPlayerAt(K);
    // The keeper blocks when he stands in nearly the same direction as the ball point and nearer
    // than it. This comes before the high-ball exit, so a high ball does not cancel it.
    if (keeper != nullptr && keeper->isActive() && plcD8(st.angleTo[K], a2) <= 24 && dSq(K) < d2)
        return blocked();
    // 4. A high ball passing close by.
    const Ball* b = plcBall();
    const plBallPathPoint p5 = plBallPathAt(plcT(5)), p10 = plBallPathAt(plcT(10));
    // Negative y is up: the ball is above 2.25 m both now and at step 5, and its point at step 10
    // is within 1 m of him. Such a ball passes over the players tested below.
    if (b != nullptr && b->pos[1] < -576.0f && p5.y < -576.0f && distSqToPoint(p10.x, p10.z) <= 65536)
        return 0;
    // 5. The own lead player.
    const std::uint8_t side = plcSideIndex(*this);
    std::uint8_t L = gameSideBallPlayer(side, 0);
    // When he is himself the side's first ball player, the second one is compared instead.
    if (L == st.slot)
        L = gameSideBallPlayer(side, 1);
    // A team-mate who is giving way (action 69) is clearing the room, not
    // going for the ball: counted as a block, he and the side's first ball
    // player he makes room for would each wait for the other beside a free
    // ball for good.
    const Player* lead = plcPlayerAt(L);
    if (L >= 1 && L <= 22 && L != st.slot && lead != nullptr && lead->st.action != 69 &&
        plcD8(st.angleTo[L], a2) <= 40 && dSq(L) < d2)
        return blocked();
    // 6. The opposing lead player.
    const std::uint8_t O = gameSideBallPlayer(side ^ 1u, 0);
    const Player* o = plcPlayerAt(O);
    if (o == nullptr)
        return 0;
    const std::int32_t dO = dSq(O);
    if (plcD8(st.angleTo[O], a2) >= 32)
        return 0;
    const plBallPathPoint p4 = plBallPathAt(plcT(4));
    // An opponent within 288 (82944 is its square) of the ball's point at step 4, moving and
    // facing the ball, blocks even if he is farther away than this player.
    if (o->distSqToPoint(p4.x, p4.z) < 82944 && o->st.speed > 1024 && plcD8(o->st.ballAngle, o->st.facing) <= 32)
        return blocked();
    // In mode 1, or when the ball comes toward him, it is enough that the ball point is nearer to
    // him than the opponent is. The opponent's own distance to that point counts only in the test
    // below.
    if ((mode == 1 || (b != nullptr && plcD8(a2, b->dir) >= 96)) && d2 < dO)
        return 0;
    if (d2 > o->distSqToPoint(p.x, p.z) || d2 > dO)
        return blocked();
    return 0;
}

// ------------------------------------------------------------ situation tests

bool Player::canAdjustRun()
{
    const std::int32_t m = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    if (m == 996 || (m == 935 && frame > plMotionKeyFrameOf(935)))
        return false;
    const std::int32_t s = st.speed;
    // Must precede the direction test: a slow possessor with the ball within 1 m can adjust even
    // while the ball rolls away from him.
    if (plcIsPossessor(*this) && s < 1024 && st.ballDist < 256)
        return true;
    const Ball* b = plcBall();
    // The ball travels along his line of sight to it, so it is running away from him.
    if (b != nullptr && plcD8(b->dir, st.ballAngle) <= 32)
        return false;
    // Below 1536 he can adjust and above 4608 he cannot; the motion decides only the speeds
    // between.
    if (s < 1536)
        return true;
    if (s > 4608)
        return false;
    switch (m) {
    case 0:
        return s <= 3584;
    case 2:
        return frame >= plMotionPhaseFrameOf(2);
    case 191: case 303:
        if (s > 3584)
            return false;
        return plcD8(st.moveDir, st.facing) >= 32;
    case 200:
        // A ball close by and more than 2 m up needs no wait; otherwise motion 200 must have
        // reached frame 18 and the speed be at most 3584.
        if (st.ballDist < 320 && plBallPathAt(0).y < -512.0f)
            return true;
        if (frame < 18)
            return false;
        return s <= 3584;
    default:
        return plcD8(st.facing, st.moveDir) >= 32;
    }
}

bool Player::isBallCrossingFront(std::uint16_t a)
{
    const std::int32_t s = st.speed;
    if (s >= 7424 || s <= 1024 || (st.stickInput & 0x200u) != 0)
        return false;
    const std::int32_t m = plMotionId(anime);
    if ((m == 19 || m == 193) && plMotionFrame(anime) >= 8)
        return true;
    // Apart from the two motions above, he must be moving clearly aside from his facing.
    if (plcD8(st.moveDir, st.facing) <= 24)
        return false;
    const Ball* b = plcBall();
    const std::uint16_t bd = b != nullptr ? b->dir : 0;
    // The ball's travel has to cut across either his run or the direction passed in; near-parallel
    // and near-opposite courses fail both ranges.
    const std::int32_t t = plcD8(bd, st.moveDir);
    if (t >= 32 && t <= 96)
        return true;
    const std::int32_t u = plcD8(bd, a);
    return u >= 33 && u <= 111;
}

// A chain of refusals: one match is enough for false, and only a case that passes them all reaches
// the final test of the ball's direction against his facing.
bool Player::canTurnReceive(std::int32_t aArg, std::int32_t bArg)
{
    const auto a = static_cast<std::uint16_t>(aArg), b = static_cast<std::uint16_t>(bArg);
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return false;
    const std::int32_t s = st.speed;
    if (ball->speed > 10240 && plcD8(st.moveDir, ball->dir) >= 48)
        return false;
    // 21233664 is 4608 squared, so this refuses the turn within 18 m of the goal that goalDistSq
    // measures, in the central strip, when he already faces close to baseFacing.
    if (st.goalDistSq <= 21233664 && std::fabs(st.pos[2]) < 2344.0f && plcD8(st.baseFacing, st.facing) <= 32)
        return false;
    if (plBallPathAt(plcT(10)).vspeed < -1504)
        return false;
    if (st.savedAction != 255)
        return false;
    if (s < 5888 && ((ball->speed > 10240 && plcD8(a, ball->dir) >= 48) || plcD8(a, st.facing) >= 32))
        return false;
    // The least speed is 3072 for the possessor and 2048 for others.
    if ((plcIsPossessor(*this) && s < 3072) || s < 2048)
        return false;
    if (plcD8(b, ball->dir) <= 16)
        return false;
    // A point 6 m along the turn direction must stay inside the touch line.
    if (std::fabs(st.pos[2] + static_cast<float>(gameAngleZ(a, 1536))) >= kTouchLine)
        return false;
    if (plcD8(b, st.facing) <= 16 && ball->speed < 4096 && st.ballDistSq <= 82944)
        return false;
    // The raw direction test is kept as it stands.
    if (b <= 16 && plcD8(ball->dir, st.facing) <= 16)
        return false;
    return plcD8(st.facing, ball->dir) < 96;
}

bool Player::isOpponentLeadBehind()
{
    const std::uint8_t O = gameSideBallPlayer(plcSideIndex(*this) ^ 1u, 0);
    // The slot is checked before it indexes the distance and angle tables. 102400 below is 320
    // squared, 1.25 m.
    if (O < 1 || O > 22)
        return false;
    return std::lround(st.distSqTo[O]) < 102400 && plcD8(st.angleTo[O], st.facing) >= 88;
}

bool Player::isBallFromBehind(std::int32_t i, std::int32_t aArg, std::int32_t bArg, std::int32_t cArg)
{
    const auto a = static_cast<std::uint16_t>(aArg), b = static_cast<std::uint16_t>(bArg);
    const auto c = static_cast<std::uint16_t>(cArg);
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return false;
    const std::int32_t s = st.speed;
    if (!plcIsPossessor(*this)) {
        // A player without the ball must let some time pass since the kick, and longer for a
        // faster ball: speed 10240 gives 2 + 22 = 24 frames, which a frame factor of 2 turns into
        // 12.
        std::int32_t n = ball->speed / 4096 + 22;
        const float ff = gameFrameFactor();
        if (ff != 1.0f)
            n = static_cast<std::int32_t>(std::lround(static_cast<float>(n) / ff));
        if (!(st.kickClock > static_cast<float>(n)))
            return false;
    }
    if (s > 5888 && plcD8(st.moveDir, st.facing) <= 32) {
        const std::uint16_t in = plInputDirection(this);
        const plBallPathPoint p = plBallPathAt(i);
        // At a fast straight run, input toward the ball's point or along the run means he wants to
        // keep running, so the case is refused.
        if (plcD8(angleToPoint(p.x, p.z), in) <= 24 || plcD8(st.moveDir, in) <= 24)
            return false;
    }
    if (c < 6144 && plAngleDiff(ball->dir, b) > 26624)
        return false;
    if (plcD8(ball->dir, st.facing) < 64 || plcD8(ball->dir, a) < 64)
        return false;
    // A ball faster than 3072 qualifies as it is. A slower one also needs him above 2048 and the
    // ball travelling back toward him.
    if (ball->speed > 3072)
        return true;
    if (s <= 2048)
        return false;
    return plcD8(ball->dir, st.ballAngle) >= 80;
}

bool Player::isBallOutOfAerialReach()
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return false;
    const plBallPathPoint p10 = plBallPathAt(plcT(10)), p18 = plBallPathAt(plcT(18));
    // Either the ball stays above 3 m at all three moments, or he is more than 3.5 m from it now
    // and at least 3 m from its points at steps 10 and 18.
    if (b->pos[1] < -768.0f && p10.y < -768.0f && p18.y < -768.0f)
        return true;
    return st.ballDist > 896 && distSqToPoint(p18.x, p18.z) >= 589824 && distSqToPoint(p10.x, p10.z) >= 589824;
}

// ------------------------------------------------------------ touch directions

std::uint16_t Player::keepTouchDirInside(std::uint16_t a)
{
    const bool mirrored = anime != nullptr && anime->f.mirror != 0;
    const auto r = static_cast<std::uint16_t>(mirrored ? st.facing - 0x4800 : st.facing + 0x4800);
    const float z0 = plBallPathAt(0).z;
    if (std::fabs(z0 + static_cast<float>(gameAngleZ(a, 768))) < kTouchLine) {
        if (std::fabs(z0 + static_cast<float>(gameAngleZ(a, 1280))) < kTouchLine)
            return a;
        return plTurnToward(r, a, 4096);
    }
    return plTurnToward(r, a, 0x4000);
}

// point holds x and z, not x and y. Multiplying by attackDir puts the own goal on the negative
// side for either direction of play. With attackDir 1, a touch of 768 straight back from x -13000
// ends at -13768, past the line, and counts if z lies between the posts.
bool Player::isPointIntoOwnGoal(const float* point, std::uint16_t dir, std::int32_t len)
{
    const float x = point[0] + static_cast<float>(gameAngleX(dir, len));
    const float z = point[1] + static_cast<float>(gameAngleZ(dir, len));
    return x * static_cast<float>(st.attackDir) <= -static_cast<float>(kGoalLine) && std::abs(std::lround(z)) < kPost;
}

std::uint16_t Player::steerDirFromTouchLine(std::uint16_t a, std::int32_t step)
{
    // The axis is whichever direction along the pitch, 0 or 0x8000, lies nearer to a, so the
    // correction runs beside the touch line without reversing the play. A touch that crosses only
    // at the longer distance gets half the step.
    const std::uint16_t axis = (a >= 0x4001 && a <= 0xBFFF) ? 0x8000 : 0;
    const float z0 = plBallPathAt(0).z;
    if (std::fabs(z0 + static_cast<float>(gameAngleZ(a, 896))) > kTouchLine)
        return plTurnToward(axis, a, static_cast<std::uint16_t>(step));
    if (std::fabs(z0 + static_cast<float>(gameAngleZ(a, 1280))) > kTouchLine)
        return plTurnToward(axis, a, static_cast<std::uint16_t>(step / 2));
    return a;
}

std::uint16_t Player::receiveTouchDir()
{
    const std::int32_t sign = gamePlayerMirrorSign(anime);
    const std::uint32_t stick = plcStickWord();
    std::uint16_t aim;
    // Within 1.5 m of the own goal line and near the goal, the aim is baseFacing, whatever the
    // stick or an opponent would suggest.
    const bool deep = ownX(*this) * static_cast<float>(st.attackDir) <= -13081.0f && std::fabs(st.pos[2]) < 1056.0f;
    if (deep) {
        aim = st.baseFacing;
    } else {
        if (stick != 0)
            aim = plPadDirectionAngle(stick);
        else if (st.action == 2)
            aim = st.targetFacing;
        else
            aim = st.facing;
        std::uint16_t q = aim;
        // The aim may differ from the direction away from the opponent by at most 0x3800, about 79
        // degrees. With q 0 an aim of 0x5000 becomes 0x3800, and one of 0xB000 becomes 0xC800.
        if (plcAwayFromOpponent(*this, 589824, q) && plAngleDiff(aim, q) > 0x3800) {
            const bool up = static_cast<std::uint16_t>(aim - q) <= 0x8000;
            aim = static_cast<std::uint16_t>(up ? q + 0x3800 : q - 0x3800);
        }
    }
    // A side offset from his facing, flipped for a mirrored motion.
    const auto off = [&](std::int32_t n) { return static_cast<std::uint16_t>(st.facing - sign * n); };
    // Each motion sets a base direction and how far the aim may pull the touch away from it; those
    // that return off() or the facing alone ignore the aim.
    switch (plMotionId(anime)) {
    case 534: case 536: case 569: case 570: {
        const std::int32_t t = (plMotionTurnDegrees(plMotionId(anime)) >= 0 ? 1 : -1) * sign;
        const auto r = static_cast<std::uint16_t>(st.facing + t * 0x5000);
        return stick != 0 ? plTurnToward(aim, r, 2048) : r;
    }
    case 535: case 537:
        return plTurnToward(aim, off(0x4000), 0x3800);
    case 986: case 987: {
        // An eighth of the angle between run and facing widens both offset and limit: a difference
        // of 0x2000 gives 0x400, so the offset is 0x2400 and the limit 0x1400.
        const std::int32_t g = plAngleDiff(st.moveDir, st.facing) / 8;
        return plTurnToward(aim, off(g + 0x2000), static_cast<std::uint16_t>(g + 0x1000));
    }
    case 988: case 994:
        return off(0x3000);
    case 989: case 1016:
        return st.facing;
    case 991:
        return plTurnToward(aim, off(0x800), 4096);
    case 992: case 1018:
        return plTurnToward(aim, off(0x2800), 0x2000);
    case 993: case 1028: case 1029: case 1031:
        return plTurnToward(aim, off(0x3000), 4096);
    case 1033:
        return off(0x3800);
    default:
        return plTurnToward(aim, st.facing, 6144);
    }
}

}  // namespace game
