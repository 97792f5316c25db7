// Where and when a player meets the ball: the walk along the ball's
// predicted path (findInterceptFrame), the wrappers that choose speed,
// reach and height limit for the player's situation, and the two queries of
// the opposing side's ball player that the walk needs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The root is 38400 units, so a metre is 256 units and squared distances here are in those units.
// The value still fits a signed 32-bit integer, and it exceeds the fixed limits that lead is
// tested against, such as 4194304 (2048 units).
constexpr std::int32_t kNoPlayerDistSq = 1474560000;  // 150 m squared: nobody there
constexpr std::int32_t kPathFrames = static_cast<std::int32_t>(kBallPathFrames);

// The count passes through an unsigned type, so n must not be negative.
std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

bool someoneHoldsBall()
{
    const MatchState* s = gameMatch();
    // 0xFF means no controller and is ruled out before the id is used to look up an actor kind;
    // only kinds 0 and 1 count as holding the ball.
    return s != nullptr && s->ballControllerId != 0xFF && gameActorKind(s->ballControllerId) <= 1;
}

std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

// The opposing side's first ball player, or its second when the first is
// in action 16 (unless plain); 255 when the slot is none.
std::uint8_t opponentLeadSlot(const Player& p, bool plain)
{
    const std::uint8_t other = sideOf(p) ^ 1;
    std::uint8_t o = gameSideBallPlayer(other, 0);
    // The range test comes before the player lookup. The second ball player is taken as he is,
    // even if he is in action 16 too.
    if (!plain && o >= 1 && o <= 22) {
        const Player* op = plact::playerAt(o);
        if (op != nullptr && op->st.action == 16)
            o = gameSideBallPlayer(other, 1);
    }
    // Every slot outside 1 to 22 becomes 255, so callers need one test before they use the result
    // as an index into distSqTo.
    return (o >= 1 && o <= 22) ? o : 255;
}

bool kindIn(std::int32_t kind, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t k : list)
        if (k == kind)
            return true;
    return false;
}

}  // namespace

namespace {

// The acceptance rules of a player who has reacted to the ball, for the
// kinds that have rules of their own.
bool acceptReacted(const Player& p, std::int32_t kind, std::int32_t U, std::int32_t q, std::int32_t y, std::int32_t ax,
                           std::int32_t az, std::int32_t sp, std::int32_t g, std::int32_t bAng, bool near,
                           std::int32_t lead, std::int32_t est, std::int32_t heightLimit, std::int32_t h96,
                           std::int32_t h336)
{
    (void)heightLimit;
    const plState& st = p.st;
    const Manager* m = Manager::current();
    const Ball* b = m->ball;
    const float kick = st.kickClock;
    const auto Ff = [](std::int32_t n) { return static_cast<float>(F(n)); };
    // Speed divided by this scale gives units per game frame: at 60 fps the scale is 256, so speed
    // 5376 covers 21 units; at 30 fps it is 128 and the same speed covers 42.
    const float speedScale = 256.0f * static_cast<float>(gameFps()) / 60.0f;
    const std::int32_t vAbs = std::abs(b->pathVspeed[U]);

    // Shared by kinds 2, 3 and 8. Points with ax above 9584 must first pass one of three tests:
    // inside the mouth window, a slow ball, or an opponent about as close as the player once the
    // kick is old enough. Heights are negative upwards, so y between -708 and -624 is a band above
    // the ground.
    const auto kind2 = [&]() {
        if (ax > 9584) {
            const bool inMouth = ax > 13381 && y > -708 && y < -624 && az < 995;
            const bool pressed = lead < q + 262144 && Ff(40) <= kick && sp < 12289;
            if (!(inMouth || sp < 8193 || pressed))
                return false;
        }
        // The path height 16 ticks later; past the path's end its last frame.
        std::int32_t later = U + F(16);
        if (later > kPathFrames - 1)
            later = kPathFrames - 1;
        const MatchState* s = gameMatch();
        const float contactY = s != nullptr ? s->gameMotionContactPoint[1] : 0.0f;
        // Accepts when the ball will still be more than 16 units above the motion's contact point
        // at the later frame, provided the kick clock has reached a limit that depends on the ball
        // state class.
        if (Ff(gameBallStateClass(&p) + 22) <= kick && b->pathY[later] + 16.0f < contactY)
            return true;
        if (g <= 64 || near || sp < 5121)
            return true;
        // Reached only with g above 64, a point that is not near and a ball speed of at least
        // 5121. The point must then lie within 963 units of the middle of the goal line on the
        // side opposite attackDir; comparing squares saves a root.
        const float gx = -13465.0f * static_cast<float>(st.attackDir);
        const float dx = b->pathX[U] - gx;
        const float dz = b->pathZ[U];
        return bAng <= 80 && dx * dx + dz * dz <= 963.0f * 963.0f;
    };

    switch (kind) {
    case 1: {
        if (sp < 4096)
            return true;
        const auto root = static_cast<std::int32_t>(std::sqrt(static_cast<double>(q)));
        // The pace needed to cover the distance by frame U, turned back into speed units. At 60
        // fps a root of 1024 with U = 63 gives 1024 * 256 / 64 = 4096, which passes the limit of
        // 4352 below. Adding 1 also keeps the divisor above zero.
        const auto needed = static_cast<std::int32_t>(static_cast<float>(root) * speedScale / static_cast<float>(U + 1));
        if (st.ballDist > 512 && est >= F(48) && needed < 4352 && sp < 9216)
            return true;
        // A ball whose direction is nearly opposite to the player's ball angle is accepted late:
        // the first guess plus the time since the kick must reach F(96), and the point must be no
        // higher than h96.
        if (sp < 15360 && plAngleDiff8(b->dir, st.ballAngle) >= 120 && Ff(96) <= static_cast<float>(est) + kick &&
            y >= h96 && b->pathVspeed[U] < -1504)
            return true;
        return sp < 8192 || vAbs > 12032 || near || g <= 64;
    }
    case 2:
        return kind2();
    case 3:
    case 8:
        if (kind == 8 && ax < 9616)
            return false;
        // Kind 3, and kind 8 once past its ax gate, go on to the kind 2 rules only if one of these
        // holds: the ball is far, an opponent is near enough, or the player is already within 512
        // of top speed on a short run. Otherwise the point is refused. This relies on lead having
        // been filled in for both kinds.
        if (st.ballDist > 3072 || (g < 96 && st.ballDist > 2048) || (q > 1638400 && lead < 6553600) ||
            lead < 4194304 || (st.topSpeed - 512 < st.speed && q < 4194304))
            return kind2();
        return false;
    case 5:
        if (near || g <= 64)
            return true;
        return kick >= 96.0f && ((q > 147456 && y >= h336) || (sp < 4096 && y >= -384));
    case 9:
        if (ax < 9616)
            return false;
        if (sp < 8192 || vAbs > 12032)
            return true;
        return near || g <= 64;
    default:
        // Kinds without rules here accept any point that passed the reach and height tests of the
        // walk.
        return true;
    }
}

}  // namespace

std::int32_t Player::distToOpponentLead()
{
    // Looks past a first ball player in action 16 to the second one; distToOpponentLeadPlain
    // always measures to the first.
    const std::uint8_t o = opponentLeadSlot(*this, false);
    // No ball player on the other side: nobody is near.
    if (o == 255)
        return kNoPlayerDistSq;
    return static_cast<std::int32_t>(st.distSqTo[o]);
}

std::int32_t Player::distToOpponentLeadPlain()
{
    const std::uint8_t o = opponentLeadSlot(*this, true);
    if (o == 255)
        return kNoPlayerDistSq;
    return static_cast<std::int32_t>(st.distSqTo[o]);
}

std::int32_t Player::approachReach(std::int32_t c)
{
    // The holder in action 157 gets the longest reach, 256, as long as he moves within 32 of the
    // ball's direction. This must come before the general formula, which would give him at most
    // 128.
    if (st.action == 157 && st.slot == plact::holderSlot() && c <= 32)
        return 256;
    if (c >= 96)
        return 64;
    // Peaks when the ball crosses the player's movement: c = 64 gives 192, c = 0 gives 64 and c =
    // 95 gives 130. From 96 on, the flat 64 above applies.
    return 192 - 2 * std::abs(64 - c);
}

// Walks the path from a first guess in strides that shrink near the player, and stops at the first
// frame he can both reach and accept. The answer is left in shared state: targetFrame holds the
// frame and ballResultPoint the last point probed. The return value is the first guess, except at
// the edge of play, where it is the running time, and 0 without a ball.
std::int32_t Player::findInterceptFrame(std::int32_t runSpeed, std::int32_t kind, std::int32_t reach,
                                        std::int32_t heightLimit)
{
    Manager* m = Manager::current();
    Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr)
        return 0;
    float* wp = m->actors.ballResultPoint;

    // 1-2: the speed floor and the distance covered in one game frame.
    const std::int32_t floor = (st.action == 7 || st.action == 16) ? 2048 : 5376;
    if (runSpeed < floor)
        runSpeed = floor;
    const float speedScale = 256.0f * static_cast<float>(gameFps()) / 60.0f;
    std::int32_t perFrame = static_cast<std::int32_t>(static_cast<float>(runSpeed) / speedScale);
    if (perFrame < 1)
        perFrame = 1;

    // 3-4: the first stride, the reaction and the lead opponent.
    b->firstReachY = 0;
    // This stride serves until a point gets as far as the distance calculation. The gates by kind
    // also use it to tell whether the next stride would leave the path.
    std::int32_t step = F(st.ballDist / 256 + 1);
    const bool reacted = hasReactedToBall();
    // Before the player has reacted, points more than 640 units up are passed over; afterwards the
    // caller's height limit takes over. Slot 0 gets no reaction flag.
    std::int32_t f = -640;
    if (reacted) {
        f = heightLimit;
        if (st.slot != 0)
            plBallTargetOf(st.playerId, st.slot)->reactFlag = 1;
    }
    // Of the kinds with acceptance rules, only 2, 3 and 8 read lead; the others get 0 and must not
    // depend on it.
    const std::int32_t lead = kindIn(kind, {2, 3, 8, 11}) ? distToOpponentLead() : 0;

    // 5: the first guess.
    const std::int32_t closing = std::max(b->speed + st.speed, 6400);
    std::int32_t est = st.ballDist / (closing / 16 + 1);
    est = std::clamp(est, 1, 216);
    b->targetFrame = static_cast<std::uint8_t>(est);

    const std::int32_t pathLength = b->pathLength;
    const bool holds = someoneHoldsBall();
    const float kick = st.kickClock;
    const auto kickAtMost = [kick](std::int32_t n) { return kick <= static_cast<float>(F(n)); };
    const std::int32_t h160 = plact::reachLevel(*this, 160), h384 = plact::reachLevel(*this, 384);
    const std::int32_t h96 = plact::reachLevel(*this, 96), h336 = plact::reachLevel(*this, 336);
    const float ballX = b->pos[0], ballZ = b->pos[2];

    // U and targetFrame start equal and must advance by the same step, since callers read the
    // frame from targetFrame.
    std::int32_t U = est;
    while (U < kPathFrames) {
        b->probeFrame = U;
        wp[0] = b->pathX[U];
        wp[1] = b->pathY[U];
        wp[2] = b->pathZ[U];
        const std::uint16_t toPoint = angleToPoint(wp[0], wp[2]);

        // Gate by kind.
        bool evaluate = true;
        // Holds the player back until the ball's path is nearly over. With pathLength 100, F(32) =
        // 32 and step 3, frames up to 67 are refused, 68 to 96 pass only if he already faces the
        // point within 4, and from 97 on all pass.
        const auto gate6 = [&]() {
            if (U + F(32) < pathLength)
                return false;
            if (U + step < pathLength)
                return plAngleDiff8(toPoint, st.baseFacing) < 4;
            return true;
        };
        switch (kind) {
        case 6:
            evaluate = gate6();
            break;
        case 10:
            evaluate = plAngleDiff8(toPoint, b->dir) <= 32 || U + step >= pathLength;
            break;
        case 11:
            evaluate = plAngleDiff8(toPoint, st.baseFacing) >= 96 || plAngleDiff8(toPoint, st.facing) < 32;
            break;
        // The order matters: a ball too fast for the player is refused first, then a slow one from
        // frame 32 on is let through before the height test can refuse it. If no branch decides,
        // the point is evaluated.
        case 32:
            if (b->pathSpeed[U] > st.topSpeed + 512)
                evaluate = false;
            else if (U >= 32 && b->pathSpeed[U] <= 5375)
                evaluate = true;
            else if (b->pathY[U] < static_cast<float>(h160) && b->pathVspeed[U] < -1504)
                evaluate = false;
            else if (!isOffBall())
                evaluate = gate6();
            break;
        case 34:
            evaluate = !(plAngleDiff8(toPoint, st.baseFacing) > 15 || U + step < pathLength);
            break;
        case 37:
            evaluate = (plAngleDiff8(toPoint, b->dir) < 9 && distSqToPointF(wp[0], wp[2]) >= 262144.0f) ||
                       U + step >= pathLength;
            break;
        default:
            break;
        }

        bool accept = false;
        if (evaluate) {
            const auto x = static_cast<std::int32_t>(wp[0]);
            const auto y = static_cast<std::int32_t>(wp[1]);
            const auto z = static_cast<std::int32_t>(wp[2]);
            const std::int32_t ax = std::abs(x), az = std::abs(z);
            const std::int32_t sp = b->pathSpeed[U];

            // 8: the point at the edge of play ends the search with the
            // running time to it.
            const bool atGoalMouth = kind == 2 && ax >= 13209 && az <= 960 && (y > -704 || ax >= 13273);
            // The ball itself must still be inside, with 32 units between the two limits, while
            // the path point is out. A ball already past the line therefore doesn't end the search
            // here.
            const bool overGoalLine = std::fabs(ballX) <= 13433.0f && ax >= 13465;
            const bool overTouchLine = std::fabs(ballZ) <= 8697.0f && az >= 8729;
            if (atGoalMouth || overGoalLine || overTouchLine) {
                if (b->firstReachY == 0)
                    b->firstReachY = y;
                const float dx = st.pos[0] - static_cast<float>(x), dz = st.pos[2] - static_cast<float>(z);
                // Running time from the player's position: 2100 units at 21 a frame give 100. It
                // replaces the path frame in targetFrame and is capped at 223, the value also used
                // when the walk finds nothing.
                std::int32_t t = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz)) / perFrame;
                if (t > 223)
                    t = 223;
                b->targetFrame = static_cast<std::uint8_t>(t);
                return t;
            }

            // 9: how much the ball comes across the player's line to it.
            const std::int32_t q = distSqToPoint(static_cast<float>(x), static_cast<float>(z));
            const std::uint16_t a = toPoint;
            std::int32_t g = 0;
            // For kind 0 after the reaction g usually stays 0, which switches off the
            // crossing-angle tests below; it is measured only while nobody holds the ball and the
            // kick is within F(16).
            if (kind != 0 || !reacted || (!holds && kickAtMost(16)))
                g = plAngleDiff8(a, b->pathDir[U]);
            const std::int32_t aHeld = plAngleDiff8(a, st.heldFacing);
            // A point skipped here keeps the previous stride, because the new one is worked out
            // only afterwards.
            bool skip = kickAtMost(32) && isOffBall() && st.speed > 4352 && plAngleDiff8(st.moveDir, b->dir) <= 48 &&
                        aHeld >= 32 && aHeld <= 64;

            if (!skip) {
                // 10: the new stride.
                const auto root = static_cast<std::int32_t>(std::sqrt(static_cast<double>(q)));
                // Far points are passed in longer strides and near ones frame by frame. For most
                // kinds, a root of 1024 gives F(4) + 1, and anything under 384 units gives 1.
                // Kinds 35 and 36 stride half as far but also go frame by frame for high points
                // within 4096 units.
                if (kind != 35 && kind != 36)
                    step = q < 147456 ? 1 : F(root / 256) + 1;
                else
                    step = (q < 16777216 && (y <= -512 || q < 4194304)) ? 1 : F(root / 512);
                // The walk ends only because U grows, so the stride must never drop to zero.
                if (step < 1)
                    step = 1;
                skip = (kind == 36 && g > 95) || y < f;
            }

            if (!skip) {
                // 11: the reach test.
                const std::int32_t bAng = plAngleDiff8(st.baseFacing, b->pathDir[U]);
                std::int32_t turn = 0;
                // Frames lost to turning grow with both angle and speed: 64 * 5120 / 32768 = 10. A
                // turn longer than U is dropped, which keeps the running time below from going
                // negative.
                if (st.ballDist > 256)
                    turn = static_cast<std::int32_t>(static_cast<std::int64_t>(plAngleDiff8(a, st.moveDir)) *
                                                     st.speed / 32768);
                if (turn > U)
                    turn = 0;
                std::int32_t R = reach;
                // A ball crossing at a middling angle, near the own goal or towards the goal
                // angle, gets a long reach of 896. The kind 36 test after it can override this
                // with -256, which asks the player to have distance to spare.
                if (kindIn(kind, {4, 7, 11, 36}) &&
                    (st.ownGoalDistSq < 16777216 || plAngleDiff8(a, st.goalAngle) <= 48) && bAng >= 40 &&
                    bAng <= 88 && sp > 8192 && g >= 17 && g <= 67)
                    R = 896;
                if (kind == 36 && st.goalDistSq < 26214400 && plAngleDiff8(a, st.goalAngle) > 47)
                    R = -256;
                // Distance the player can cover by frame U, plus his reach. With U = 40, turn =
                // 10, perFrame = 21 and R = 64 it is 694, so a squared distance of 480000 is
                // reached and 490000 is not. 64 bits keep the square from overflowing.
                const std::int64_t V = static_cast<std::int64_t>(U - turn) * perFrame + R;
                if (kind == 2 && b->pathY[U] < static_cast<float>(heightLimit + 128) && b->pathVspeed[U] < -3008)
                    skip = true;
                else if (!reacted && kind != 35 && kind != 36 && g > 71 && q > 262144 && b->pathY[0] > -384.0f &&
                         std::fabs(b->vspeed) < 6016.0f && (kickAtMost(16) || y < h384))
                    skip = true;
                else if (V * V < static_cast<std::int64_t>(q))
                    skip = true;

                if (!skip) {
                    // 12: reachable.
                    if (b->firstReachY == 0)
                        b->firstReachY = y;
                    const std::int32_t sq = sp / 256;
                    // Near means closer than sp / 256 units: at speed 8192 the limit is 32 units,
                    // so q must be under 1024.
                    const bool near = static_cast<std::int64_t>(q) < static_cast<std::int64_t>(sq) * sq;
                    // The order decides: these kinds take the first reachable point, and a slow
                    // ball on the ground that nobody holds is taken next, both before the angle,
                    // height and reaction rules can refuse them.
                    if (kindIn(kind, {10, 35, 36, 37})) {
                        accept = true;
                    } else if (!holds && kind != 8 && sp <= 2048 && y >= -56 && b->pathVspeed[U] < 1504) {
                        accept = true;
                    } else if (!holds && g > 68 && q > 262144 && !reacted && b->speed > 5120 && kickAtMost(24)) {
                        accept = false;
                    } else if (g > 64 && y < heightLimit) {
                        accept = false;
                    } else if (!reacted) {
                        // 13: acceptance.
                        accept = (kick >= 32.0f && q < 262144) || (b->speed < 8192 && q < 262144) || near || g <= 64;
                    } else {
                        accept = acceptReacted(*this, kind, U, q, y, ax, az, sp, g, bAng, near, lead, est, heightLimit,
                                               h96, h336);
                    }
                }
            }
        }
        if (accept)
            return est;
        b->targetFrame = static_cast<std::uint8_t>(b->targetFrame + step);
        U += step;
    }
    // The path ran out without an accepted point. ballResultPoint still holds the last one probed,
    // so 223 is the only sign of it.
    b->targetFrame = 223;
    return est;
}

// Chooses speed and reach from the player's situation and runs the search as kind 0, which has no
// acceptance rules of its own after the reaction. The result goes to storage if store is nonzero,
// and in action 7 regardless.
std::int32_t Player::ballTargetStep(std::int32_t heightLimit, std::int32_t store)
{
    const MatchState* s = gameMatch();
    const Ball* b = plact::ball();
    if (s == nullptr || b == nullptr)
        return 0;
    std::int32_t speed = 0, reach = 0;
    if (s->ballControllerId == st.playerId) {
        if (st.action == 2) {
            speed = st.topSpeed;
            reach = 256;
        } else {
            speed = st.speed;
            reach = 160;
        }
    } else {
        // With the ball held, a fixed short reach replaces the angle-based one. Branches below
        // that set only the speed keep whichever was chosen here.
        reach = someoneHoldsBall() ? 32 : approachReach(plAngleDiff8(b->dir, st.moveDir));
        if (st.slot != 0 && st.slot == gameSideBallPlayer(sideOf(*this), 0))
            plBallTargetOf(st.playerId, st.slot)->ownFlag = 2;
        const std::int32_t motion = plMotionId(anime);
        if (motion == 1066) {
            speed = 1024;
            reach = 0;
        } else if (motion == 1074) {
            speed = 2048 - 8 * plAngleDiff8(st.ballAngle, st.facing);
            reach = 0;
        } else if (st.action == 7) {
            // Running against the ball's direction costs speed: a difference of 0 gives 6912 and
            // 64 gives 6656.
            speed = 6912 - 4 * plAngleDiff8(b->dir, st.moveDir);
        } else if (st.action == 16 && plAngleDiff8(st.ballAngle, st.moveDir) >= 16) {
            speed = 4352 - 8 * plAngleDiff8(st.ballAngle, st.moveDir);
            reach = 16;
        } else if (plIsActiveAction(this)) {
            speed = st.topSpeed * 97 / 100;
        } else {
            speed = 4352 - 8 * plAngleDiff8(st.ballAngle, st.facing);
            reach = 16;
        }
    }
    const std::int32_t r = findInterceptFrame(speed, 0, reach, heightLimit);
    if (store != 0 || st.action == 7)
        storeBallTarget();
    return r;
}

void Player::ballTargetReachWith(std::int32_t heightLimit)
{
    // A target already available is kept only while the ball is more than 288 units away; closer
    // in, it is worked out anew on every call.
    if (getBallTarget(this) && st.ballDist > 288)
        return;
    ballTargetStep(heightLimit, 1);
}

void Player::ballTargetReachByGoal()
{
    if (getBallTarget(this) && st.ballDist > 288)
        return;
    // More than 4096 units from the own goal the height level is taken for 420, nearer for 544.
    // With store 0, only action 7 saves the result.
    ballTargetStep(plact::reachLevel(*this, st.ownGoalDistSq > 16777216 ? 420 : 544), 0);
}

void Player::ballTargetInContact()
{
    Manager* m = Manager::current();
    Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr)
        return;
    const std::int32_t k = plMotionContactKind(anime);
    // During these contact motions, and up to 4 frames past the contact frame, the search is
    // bypassed and the target is simply the ball's path point 4 ticks ahead. Only x and z are set;
    // the height keeps its previous value.
    if ((k == 8 || k == 9 || k == 10) && plMotionFrame(anime) <= plMotionContactFrame(anime) + 4) {
        std::int32_t n = F(4);
        if (n > kPathFrames - 1)
            n = kPathFrames - 1;
        m->actors.ballResultPoint[0] = b->pathX[n];
        m->actors.ballResultPoint[2] = b->pathZ[n];
        b->targetFrame = 4;
        storeBallTarget();
        return;
    }
    // Unlike the two wrappers above, an available target is kept here at any distance.
    if (getBallTarget(this))
        return;
    ballTargetStep(plact::reachLevel(*this, 420), 1);
}

std::int32_t Player::opponentLeadBallFrame()
{
    Manager* m = Manager::current();
    Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr)
        return 0;
    const std::uint8_t o = gameSideBallPlayer(sideOf(*this) ^ 1, 0);
    Player* op = plact::playerAt(o);
    if (op == nullptr)
        return b->targetFrame;
    // The opponent's search writes to the same ball and result point as the player's own, so the
    // frame and the x and z are saved here and put back after reading. The height, probeFrame and
    // firstReachY are not restored.
    const std::uint8_t savedFrame = b->targetFrame;
    const float savedX = m->actors.ballResultPoint[0], savedZ = m->actors.ballResultPoint[2];
    if (!op->getBallTarget(this))
        op->findInterceptFrame(op->st.topSpeed, 0, 96, plact::reachLevel(*this, 420));
    const std::uint8_t frame = b->targetFrame;
    b->targetFrame = savedFrame;
    m->actors.ballResultPoint[0] = savedX;
    m->actors.ballResultPoint[2] = savedZ;
    return frame;
}

}  // namespace game
