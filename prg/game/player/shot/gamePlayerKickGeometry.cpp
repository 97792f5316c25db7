// How a player's motion meets the ball and where a kick goes: the contact
// distances of a started motion, the random error of a kick direction, the
// reach window at a path step, the aim at the attacked goal, the strike at
// the contact frame (with the contest against a ball holder) and the choice
// of the first-time play for a player the ball comes to.
#include <cmath>

#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

using namespace plshot;

// The sum is taken in 64 bits because the squares of three map-sized distances can overflow 32.
// The height difference comes last in the argument order, and the root is cut to a whole number:
// 30, 40, 0 gives 50.
std::int32_t isqrt3(std::int64_t dx, std::int64_t dz, std::int64_t dy)
{
    return static_cast<std::int32_t>(std::sqrt(static_cast<double>(dx * dx + dz * dz + dy * dy)));
}

// The strike's height tolerance by motion: 0 refuses (the ball above the
// foot of motions 119 and 146), -1 asks for the near-height window instead.
std::int32_t strikeTolerance(std::int32_t m, float ballY, float cy)
{
    switch (m) {
    case 119:
    case 146:
        // Height grows toward negative y, so a ball above the foot has the smaller y. With the
        // foot at -100, a ball at -110 is below the -104 limit and refused, while one at -102
        // passes with tolerance 60.
        return ballY < cy - 4.0f ? 0 : 60;
    case 173:
    case 255:
    case 263:
    case 541:
        return 96;
    case 280:
    case 412:
    case 415:
    case 416:
    case 1052:
    case 1053:
    case 1054:
    case 1056:
    case 1057:
        return -1;
    default:
        return 60;
    }
}

}  // namespace

// Compares where the contact point will be after frames(2) of the present run with the ball's path
// entry 1. Each axis is cut to whole units before squaring, and the vertical speed is divided by a
// scale that follows the frame rate: 256 at 60 fps, 128 at 30.
std::int32_t Player::contactDistanceAtStart()
{
    const float* C = plcContactPoint();
    const plBallPathPoint b = plBallPathAt(1);
    const float speedScale = 256.0f * static_cast<float>(fps()) / 60.0f;
    const std::int32_t dx = plcTrunc(C[0] + static_cast<float>(frames(2)) * st.vel[0] - b.x);
    const std::int32_t dz = plcTrunc(C[2] + static_cast<float>(frames(2)) * st.vel[2] - b.z);
    const std::int32_t dy = plcTrunc(std::fabs(st.vel[1] / speedScale + C[1] - b.y));
    return isqrt3(dx, dz, dy);
}

// Pairs the contact point one step ahead with path entry 0, the same pairing strikeBallAtContact
// uses. Besides returning the distance with height, it leaves the flat distance in the shared kick
// geometry, so a call overwrites what an earlier player's call left there.
std::int32_t Player::contactDistanceNow()
{
    const float* C = plcContactPoint();
    const plBallPathPoint b = plBallPathAt(0);
    const std::int32_t dx = plcTrunc(st.vel[0] + C[0] - b.x);
    const std::int32_t dz = plcTrunc(st.vel[2] + C[2] - b.z);
    const std::int32_t dy = plcTrunc(std::fabs(C[1] - b.y));
    plShared().kickGeometry.contactDist2D = isqrt3(dx, dz, 0);
    return isqrt3(dx, dz, dy);
}

// Builds an error width E from base b, ability, foot, speed, pressure and the ball's own motion,
// then shifts direction a by a random amount drawn from it. Angles are 16-bit and wrap, so a full
// turn is 65536 and the casts back to 16 bits are part of the arithmetic.
std::uint16_t Player::kickDirectionError(std::uint16_t a, std::int32_t b, std::int32_t c)
{
    const Ball* ball = plMatchBall();
    const std::int32_t s18 = sc(*this, 18, 30);
    std::int32_t E0;
    // A nonzero c picks the ability 16 scale at 20 per missing point, and a kick off the stronger
    // foot skips classPercent. Zero picks ability 21 at 10 per point. A scaled value of 79 thus
    // gives 400 or 200.
    if (c != 0) {
        E0 = 20 * (99 - sc(*this, 16, 30));
        if (!strongFoot(*this))
            E0 = classPercent(E0);
    } else {
        E0 = 10 * (99 - sc(*this, 21, 50));
    }
    std::int32_t E = b + E0;
    // strikeBallAtContact leaves 0x800 when the ball was won from a holder. Such a kick gains 6144
    // to 10239 of error, roughly 34 to 56 degrees.
    if (strikeResult == 0x800)
        E += 0x1800 + static_cast<std::int32_t>(sysRandomNext() & 0xFFFu);
    if (st.speed >= 6400 - 12 * st.speedPenalty)
        E += 1444 - 12 * s18;
    if (contactCountdown(*this) != 0 || distToOpponentLead() < 0x10000)
        E += 0x1400;
    const std::uint16_t bdir = ball != nullptr ? ball->dir : a;
    // Playing the ball on along its own path costs accuracy, most when the directions agree: a
    // difference of 0 adds 819, a difference of 0x1000 adds 409.
    if (d8(a, bdir) < 32)
        E += (0x2000 - static_cast<std::int32_t>(plAngleDiff(a, bdir))) / 10;
    const float vs = ball != nullptr ? ball->vspeed : 0.0f;
    E = static_cast<std::uint16_t>(plcTrunc(std::fabs(vs) * 32.0f / 188.0f + static_cast<float>(E)));
    if (st.speed >= 4096)
        E += d8(st.moveDir, st.facing) * (16 - s18 / 25);
    // The reduction comes after every addition, so it takes 30 percent off the whole error: 1000
    // becomes 700.
    if ((ability(30) & 1) != 0)
        E = E * 7 / 10;
    // Near the line of the run the side of the error is an even draw. A slower player, at 5888 or
    // less, gets this even draw over a wider angle, 48 instead of 32.
    const std::int32_t g = d8(st.moveDir, a);
    if (g < 32 || (g < 48 && st.speed <= 5888)) {
        if (sysRandomNext() % 100u < 50u)
            return static_cast<std::uint16_t>(a + rnd(E));
        return static_cast<std::uint16_t>(a - rnd(E));
    }
    // Off the run the error pulls toward the way the player moves.
    if (static_cast<std::uint16_t>(a - st.moveDir) > 0x8000)
        return static_cast<std::uint16_t>(a + rnd(E));
    // With moveDir 0x4000, an aim of 0 differs by 0xC000, past half a turn, and is raised; an aim
    // of 0x8000 differs by 0x4000 and is lowered here. Both move toward 0x4000.
    return static_cast<std::uint16_t>(a - rnd(E));
}

// True when the other player stands within 32 angle steps of the ball's direction and nearer than
// the ball. Slots outside 1 to 22 are turned away before they index distSqTo.
bool Player::isPlayerInBallLine(Player* other)
{
    if (other == nullptr || other->st.slot < 1 || other->st.slot > 22)
        return false;
    const std::uint16_t to = plAngleBetween(st.pos[0], st.pos[2], other->st.pos[0], other->st.pos[2]);
    return d8(to, st.ballAngle) <= 32 && plcTrunc(st.distSqTo[other->st.slot]) < st.ballDistSq;
}

// Tests whether the contact point can meet the ball at path step i: 0 is no, 1 is yes with a
// height step written to st.vel[1], 2 is yes with no height step needed. k sets how strict the
// height test is, m the kind of reach, and L the largest squared distance for the wider reach.
// Because it can write st.vel[1], it is more than a query.
std::int32_t Player::ballReachableAtFrame(std::int32_t i, std::int32_t k, std::int32_t m, std::int32_t L)
{
    const Ball* ball = plMatchBall();
    const MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr)
        return 0;
    const plBallPathPoint Bi = plBallPathAt(i);
    const plBallPathPoint Bn = plBallPathAt(i + 1);
    const bool isHolder = s->ballHolderId == st.playerId;
    if (gameIsPlayerId(&s->ballHolderId) && Bi.y > -352.0f && getBallAction() != 65 && !isHolder)
        return 0;
    if (Bi.y < static_cast<float>(plcReach(*this, 880)))
        return 0;
    // An outfield player leaves the ball to his own side's slot 1 or 12 when that man is within
    // 288 units of him (0x14400 is 288 squared).
    if (st.role != 0 && ball->keeperState == 2 && plShared().kickGeometry.sideKeeperFlag[plcSideIndex(*this)] == 1 &&
        Bi.x * static_cast<float>(st.attackDir) >= -13465.0f) {
        const Player* own = plcPlayerAt(st.slot <= 11 ? 1 : 12);
        if (own != nullptr && own != this &&
            gameSquaredDistanceInt(st.pos[0], st.pos[2], own->st.pos[0], own->st.pos[2]) < 0x14400)
            return 0;
    }
    // A ball just played by somebody else is left alone for frames(12), unless its touch kind is
    // 11. The player who touched it last is not held back.
    if (plcHolderSlot() != st.slot && ball->touchKind != 11 && st.kickClock <= static_cast<float>(frames(12)))
        return 0;
    const float* C = plcContactPoint();
    const std::int32_t bx = plcTrunc(Bi.x), bh = plcTrunc(Bi.y), bz = plcTrunc(Bi.z);
    const std::int32_t ex = plcTrunc(C[0] - static_cast<float>(bx)), ez = plcTrunc(C[2] - static_cast<float>(bz));
    const std::int64_t D2 = static_cast<std::int64_t>(ex) * ex + static_cast<std::int64_t>(ez) * ez;
    if (m == -128 && D2 > 1024)
        return 0;
    // Within 40 units across, only height is left to settle. k 0 accepts any height, k 2 allows 88
    // units, and the other values 52.
    if (D2 < 1600) {
        if (k == 0)
            return 2;
        const std::int32_t t = k == 2 ? 88 : 52;
        const std::int32_t dy = plcTrunc(C[1] - static_cast<float>(bh));
        if (m == -128 && !(C[1] - static_cast<float>(bh) < 56.0f))
            return 0;
        if (std::abs(dy) < t) {
            // Step 0 is reached at once: the height step then takes one frame.
            const std::int32_t steps = i > 0 ? i : 1;
            // Spreads the height difference over the steps left, so point and ball meet at step i.
            // A ball 40 units above the point with i at 4 gives -10 a step, which is upward.
            st.vel[1] = static_cast<float>(-(dy / steps));
            return 1;
        }
        if ((m == 1 || m == -2 || m == -1) && bh < -592 && static_cast<float>(bh) > C[1] - static_cast<float>(bh)) {
            st.vel[1] = 0.0f;
            return 2;
        }
        return 0;
    }
    // From here the ball is farther than 40 units across. Mode -2 needs only the distance limit,
    // mode 0 never reaches this far, and the others must pass all the tests below.
    if (m == -2 && D2 < L)
        return 2;
    if (m == 0 || D2 > L)
        return 0;
    const float mx = C[0] + static_cast<float>(i) * st.vel[0];
    const float mz = C[2] + static_cast<float>(i) * st.vel[2];
    const std::int32_t Dv = gameSquaredDistanceInt(mx, mz, static_cast<float>(bx), static_cast<float>(bz));
    const std::int32_t lowLine = scaleByStature(-288);
    // D2 above Dv means the run itself is bringing the point closer. With no opponent near and a
    // low, slow ball, the reach is refused so that the run can go on.
    if (D2 > Dv && distToOpponentLead() > 0x40000 && Bi.y > static_cast<float>(lowLine) && ball->speed < 0x3800)
        return 0;
    if (k != 0 && std::fabs(C[1] - static_cast<float>(bh)) > 120.0f)
        return 0;
    const std::int32_t Dn = gameSquaredDistanceInt(mx, mz, Bn.x, Bn.z);
    // The next step is no farther across and closer in height, so this one is passed over for it.
    if (Dv >= Dn && std::fabs(Bi.y - C[1]) <= 32.0f && std::fabs(Bn.y - C[1]) < std::fabs(Bi.y - C[1]))
        return 0;
    if (ball->speed < 0x2800)
        return 0;
    if (gameSquaredDistanceInt(C[0], C[2], Bn.x, Bn.z) < D2)
        return 0;
    // The upper height limit grows with ability 40: a value of 32 gives -256 - 180 * 544 / 180 =
    // -800, and 77 gives -936. A ball at or above the limit is refused.
    if (bh <= -256 - (ability(40) + 148) * 544 / 180 || C[1] - static_cast<float>(bh) >= 512.0f)
        return 0;
    if (m == -1 || isOffBall() || Bi.y < static_cast<float>(lowLine))
        return 2;
    return ball->speed > st.baseSpeed ? 2 : 0;
}

// Returns the angle from the ball at path step i to a point on the attacked goal line. The cases
// run from the most constrained to the freest, and the first that applies decides; several draw
// random numbers, so two calls can give different aims.
std::uint16_t Player::aimAtGoal(std::int32_t i, std::int32_t k)
{
    const plBallPathPoint B = plBallPathAt(i);
    const float dir = static_cast<float>(st.attackDir);
    // A ball almost on the line or past it, between the posts, is aimed at a point 256 units
    // farther on. With dir 1 and the ball at 13600, the fixed line at 13513 would lie behind it
    // and turn the aim round; the moved one is at 13856.
    const float G = (B.x * dir > 13337.0f && std::fabs(B.z) < 939.0f) ? B.x + 256.0f * dir : 13513.0f * dir;
    const auto toGoal = [&](float z) { return plAngleBetween(B.x, B.z, G, z); };
    const std::uint16_t A = toGoal(0.0f);
    if (st.pos[0] * dir < 0.0f)
        return A;
    const std::int32_t F = d8(A, st.facing);
    if (std::fabs(B.x - G) < 768.0f || d8(A, st.baseFacing) > 48)
        return std::fabs(B.z) >= 896.0f ? A : toGoal(st.pos[2]);
    const float s = st.pos[2] >= 0.0f ? 1.0f : -1.0f;
    const bool low = B.y > -320.0f;
    if (st.pos[0] * dir > 9264.0f && ((low && F <= 48) || (!low && (k == 1 || k == 2)))) {
        // The goal's middle and a point near each post, tried in the order
        // of their angles from the ball.
        struct Candidate {
            float sign;  // 0 the middle, else the side of the post
            std::uint16_t angle;
        } c[3] = {{0.0f, A},
                  {s, toGoal(s * static_cast<float>(640 + gameRandomSigned(224)))},
                  {-s, toGoal(-s * static_cast<float>(640 + gameRandomSigned(224)))}};
        // The order matters because the first candidate that passes the loop below is returned,
        // even if a later one is also open.
        std::stable_sort(std::begin(c), std::end(c), [](const Candidate& x, const Candidate& y) { return x.angle < y.angle; });
        const std::int32_t w = getBallAction() == 4 ? 24 : 20;
        for (const Candidate& cand : c) {
            // The post offset is drawn again here, so the angle tested and returned can differ
            // from the one that was sorted.
            const float z = cand.sign == 0.0f ? 0.0f : cand.sign * static_cast<float>(640 + gameRandomSigned(224));
            const std::uint16_t a = toGoal(z);
            if (d8(a, st.facing) <= 48 &&
                !opponentInLane(i, a, gameSquaredDistanceInt(B.x, B.z, G, z), w))
                return a;
        }
    }
    // The stick decides only when the close-range candidates did not apply or none of them was
    // open.
    if (controlMode() == 0)
        return toGoal(static_cast<float>(aimOffsetByStick()));
    if (k == 2) {
        const std::int32_t z = gameRandomBelow(768 + gameRandomSigned(224));
        return toGoal(static_cast<float>(st.pos[2] > 0.0f ? z : -z));
    }
    if (k == 1 && F >= 48) {
        const float r = static_cast<float>(640 + gameRandomSigned(224));
        const std::uint16_t a1 = toGoal(r), a2 = toGoal(-r);
        return d8(a2, st.facing) < d8(a1, st.facing) ? a2 : a1;
    }
    // The post across from the player's side is tried first, then the near one. Openness is judged
    // from the player's position, but the returned angle starts at the ball.
    const float z1 = -s * static_cast<float>(640 + gameRandomSigned(224));
    const float gx = 13465.0f * dir;
    for (const float z : {z1, -z1}) {
        const std::uint16_t a = plAngleBetween(st.pos[0], st.pos[2], gx, z);
        if (gameAiIsDirectionClearFor(0x1000, a, this, gameSquaredDistance(st.pos[0], st.pos[2], gx, z)))
            return toGoal(z);
    }
    float z;
    // No open line was found. One time in four the aim is spread over the whole goal; otherwise it
    // goes near the post on the player's side, swapped half the time for the far one if he faces
    // the goal within 40.
    if ((sysRandomNext() & 3u) == 0) {
        z = static_cast<float>(gameRandomSigned(896));
    } else {
        z = s * static_cast<float>(640 + gameRandomSigned(224));
        if ((sysRandomNext() & 1u) == 0 && F <= 40)
            z = -z;
    }
    return toGoal(z);
}

// Returns 1 when the player gets the ball and 0 otherwise. strikeResult tells more: 0x1000 for a
// miss by distance, 0x800 for a ball won from a holder, else the contact distance. The early
// refusals leave its old value in place.
std::int32_t Player::strikeBallAtContact(std::int32_t heightTest)
{
    Ball* ball = plMatchBall();
    const MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr || anime == nullptr)
        return 0;
    const std::int32_t m = plshot::motionId(*this);
    if (m == 400 || m == 401)
        return 0;
    plMatchShared::KickGeometry& g = plShared().kickGeometry;
    const bool holder = plcIsHolder(*this);
    const bool held = ball->state == 4;
    const bool someoneHolds = gameIsPlayerId(&s->ballHolderId);
    // A holder, or a ball in state 4, skips the timing test. Anyone else needs the strike lock
    // open and either a current holder or a last kick older than frames(6), which stops a second
    // strike on a ball just played.
    if (!(holder || held || (g.strikeLock == 0 && (someoneHolds || st.kickClock > static_cast<float>(frames(6))))))
        return 0;
    // Adding 0.4 before the cut favours the coming frame: 11.7 becomes 12, while 11.5 stays 11.
    const auto frame = static_cast<std::uint8_t>(plcTrunc(anime->currentFrame() + 0.4f));
    motionContactPoint(m, frame, st.facing, plshot::mirror(*this));
    const float* cp = plcContactPoint();
    // motionContactPoint must run first, as it refreshes the point read here. One step of velocity
    // is added because the ball is also taken at its next step.
    const float C[3] = {cp[0] + st.vel[0], cp[1] + st.vel[1], cp[2] + st.vel[2]};
    // The ball where it is met: its next step.
    const plBallPathPoint b0 = plBallPathAt(0);
    const float bx = b0.x, by = b0.y, bz = b0.z;
    const std::int32_t tol = strikeTolerance(m, by, C[1]);
    if (tol == 0)
        return 0;
    if (tol < 0) {
        if (std::fabs(by - C[1]) > 136.0f)
            return 0;
    } else if (heightTest != 0 && std::fabs(C[1] - by) > static_cast<float>(tol)) {
        strikeResult = 0x1000;
        return 0;
    }
    const std::int32_t ex = plcTrunc(C[0] - bx), ez = plcTrunc(C[2] - bz);
    const std::int64_t D2 = static_cast<std::int64_t>(ex) * ex + static_cast<std::int64_t>(ez) * ez;
    // The near-height motions meet the ball wherever it lies across.
    if (tol > 0) {
        if (m == 143 && by > C[1] && D2 > 256)
            return 0;
        // 2500 is 50 units squared, the widest gap across at which the foot still meets the ball.
        if (D2 > 2500) {
            strikeResult = 0x1000;
            return 0;
        }
    }
    const float dy = C[1] - by;
    // The distance has to be stored before the contest below, which compares it with the holder's
    // own strikeResult.
    strikeResult = plcTrunc(std::sqrt(static_cast<float>(D2) + dy * dy));
    // The ball is drawn halfway to the contact point; the lifting motions
    // raise it to the point when they meet it from below.
    const auto takeBall = [&]() {
        ball->pos[0] = (bx + C[0]) / 2.0f;
        ball->pos[1] = by;
        ball->pos[2] = (bz + C[2]) / 2.0f;
        postBallSyncEvent(1);
        if ((m == 119 || m == 131 || m == 170) && C[1] < by) {
            ball->pos[1] = C[1];
            postBallSyncEvent(1);
        }
    };
    if (!held) {
        takeBall();
        return 1;
    }
    const std::uint8_t hs = plcHolderSlot();
    if (hs == 1 || hs == 12)
        return 0;
    const Player* h = plcPlayerAt(hs);
    // The closer contact wins: 20 against the holder's 35 takes the ball, and a tie leaves it
    // lost. Touch kind 11 wins without comparing.
    if (ball->touchKind == 11 || (h != nullptr && strikeResult < h->strikeResult)) {
        takeBall();
        if (MatchState* ms = gameMatch())
            ms->gameToucherLog[0] = g.holderSlotNext;
        strikeResult = 0x800;
        return 1;
    }
    // Lost the contest: the ball is knocked loose.
    ball->dir = static_cast<std::uint16_t>(ball->dir + gameRandomSigned(0x2000));
    ball->vspeed += static_cast<float>(gameRandomSigned(1880));
    // A knock slows the ball but never turns it round.
    ball->speed = std::max(ball->speed - 1504, 0);
    // Direction and speed have just changed, so the path has to be predicted again before anything
    // reads it.
    ball->predictPath(kBallPathFrames);
    if (Manager* mgr = Manager::current()) {
        g.knockPoint[0] = static_cast<std::int16_t>(plcTrunc(mgr->actors.ballResultPoint[0]));
        g.knockPoint[1] = static_cast<std::int16_t>(plcTrunc(mgr->actors.ballResultPoint[2]));
        if (s->gameReplayBallFlag != 0) {
            ball->replayPosition[0] = static_cast<float>(g.knockPoint[0]);
            ball->replayPosition[2] = static_cast<float>(g.knockPoint[1]);
        }
    }
    postBallSyncEvent(1);
    // The ball has moved, yet the result is 0: the caller must not treat this as the player's own
    // kick.
    return 0;
}

// ------------------------------------------------------------ first-time play

bool Player::oneTouchStartTest(std::int32_t code)
{
    switch (code) {
    case 30: return tryStartOneTouchShot();
    case 31: return tryStartSideVolley();
    case 32: return tryStartTurnVolley();
    case 33: return tryStartHeader();
    case 66: return tryStartDivingHeader();
    // 41 is the first-time shot at knee height. It is played as the shot
    // itself (action 4 entered at sub-state 39, the shot's handler), so no
    // player is ever left in an action 41 that nothing would step.
    case 41: return tryStartFirstTimeShot();
    default: return false;
    }
}

// Returns the action code of the first-time play, or 255 for none. The tests run in order of
// preference and stop at the first success, so reordering them changes which motion is played.
std::int32_t Player::tryStartShot(std::int32_t shootAllowed)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 255;
    if (plrun::isNetworkMatch() && !isSyncOwner())
        return 255;
    if (oneTouchPrecondition() == 0)
        return 255;
    const plBallPathPoint Bt = plBallPathAt(frames(10));
    const float dir = static_cast<float>(st.attackDir);
    if (st.pos[0] * dir < 0.0f) {
        if (getBallAction() == 4)
            return 255;
        // Code 10 is only reported in the own half; unlike the codes from oneTouchStartTest, no
        // start routine has been called for it here.
        if (controlMode() != 0)
            return 10;
        if (!gameAiBallLowCentral() && ball->pos[1] < static_cast<float>(plcReach(*this, 160)))
            return (st.ballDistSq <= 0x100000 || ball->pos[1] <= static_cast<float>(plcReach(*this, 384))) ? 10 : 255;
        if (st.ballDist > 3072 || shootAllowed == 0 || (st.stickInput & 0x8000u) == 0)
            return 255;
        return 10;
    }
    if (isBallOutOfReach())
        return 255;
    // The top four bits split the circle into 16 sectors, and side 1 is turned by half a circle so
    // one set of limits serves both sides: 0x9000 is sector 9, then 1.
    std::int32_t sector = plAngleBetween(st.pos[0], st.pos[2], Bt.x, Bt.z) >> 12;
    if (plcSideIndex(*this) == 1)
        sector = (sector + 8) & 15;
    const std::uint16_t Ag = plAngleBetween(ball->pos[0], ball->pos[2], 13465.0f * dir, 0.0f);
    const std::int32_t gb = d8(Ag, ball->dir);
    if (sector >= 3 && sector <= 13) {
        std::int32_t cap = 18 * datmanScaleAbove(ability(18), 30) + 0x2800;
        if ((ability(30) & 1) != 0)
            cap += 0x1000;
        // Start 32 suits slower balls. The limit is 2048 higher when the ball is not heading
        // toward the goal, that is, with gb above 48.
        if (ball->speed < cap + 2048 && (gb > 48 || ball->speed < cap) && oneTouchStartTest(32))
            return 32;
        if (gb > 24 || d8(Ag, st.facing) >= 24) {
            if (oneTouchStartTest(30))
                return 30;
            if (oneTouchStartTest(31))
                return 31;
        }
        if (oneTouchStartTest(33))
            return 33;
    } else {
        if (ball->speed < 0x2800 && (gb > 48 || ball->speed < 0x1800) && oneTouchStartTest(32))
            return 32;
        if (oneTouchStartTest(30))
            return 30;
        if (oneTouchStartTest(33))
            return 33;
    }
    const std::int32_t shared = oneTouchSharedTest();
    if (shared != 255)
        return shared;
    if (oneTouchStartTest(66))
        return 66;
    if (oneTouchStartTest(41))
        return 41;
    // Last resort, reached only when each earlier start has refused.
    return actionStartTest68() != 0 ? 68 : 255;
}

}  // namespace game
