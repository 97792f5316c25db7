// The first-time play of a ball that arrives in the air (headers, flicks,
// volleys and turning volleys, actions 38 to 40): the contact search over
// contact frames 10 down to 6 with its motion choice, facing, run speed and
// jump, the block reaction it may give way to, and the stretching reach
// tried when no contact plan works.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/player/shot/gamePlayerAerialCommon.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

using namespace plair;

namespace {

// The contact frame of the try being planned (the probes of the motion
// refinement use it).
std::int32_t gContactFrame = 10;

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t v : list)
        if (v == m)
            return true;
    return false;
}

// The speed that carries the contact point onto path point n in n + 1
// frames, and the direction from the contact point to it.
std::int32_t needTo(const plBallPathPoint& P, std::int32_t n) { return contactNeedTo(P.x, P.z, n); }

// Turns w by t to the side sigma names: added when sigma is nonzero, subtracted when it is 0,
// wrapping at 16 bits. With w 0x1000, t 0x2000 and sigma 0 the result is 0xF000.
std::uint16_t plus(std::uint16_t w, std::int32_t sigma, std::uint16_t t) { return u16(sigma != 0 ? w + t : w - t); }

// The motion-refinement answer: direction and foot.
void answer(std::uint16_t dir, std::int32_t foot)
{
    choiceDir() = dir;
    gameKickMotionOut().foot = foot;
}

// Writable access to the contact point, null without a match. The start functions move it along
// with the planned run, so a new probe is needed before distances are measured from it again.
float* contactPointRW()
{
    MatchState* s = gameMatch();
    return s != nullptr ? s->gameMotionContactPoint : nullptr;
}

}  // namespace

// Picks the facing for the contact: a wanted facing T is derived from the ball point A, the
// bearing B and the wanted direction a, and his present facing is then either kept or turned
// toward T by a limited amount. Without a ball the present facing is the answer.
std::uint16_t Player::aerialContactFacing(std::int32_t Aarg, std::uint16_t B, std::int32_t aArg)
{
    const Ball* ball = plMatchBall();
    const std::uint16_t A = u16(Aarg), a = u16(aArg);
    if (ball == nullptr)
        return st.facing;
    // 1.
    if (plMotionContactKind(anime) == 1)
        return st.facing;
    // 2. Two thirds of the way from the ball toward the point, or facing
    // the incoming ball.
    const std::int32_t raw = std::abs(static_cast<std::int32_t>(A) - static_cast<std::int32_t>(B));
    std::uint16_t T = 0;
    // A ball flying almost straight back along B, 112/256 of a turn or more from it, is simply
    // faced; the blend is for balls that pass at an angle. With raw at 9000 the turn limit is
    // 6000.
    if (d8(a, A) <= 56 && d8(ball->dir, B) < 112 && raw <= 18432)
        T = plTurnToward(A, B, u16(2 * raw / 3));
    else
        T = u16(ball->dir + 0x8000);
    // 3.
    if (st.speed > (448 - st.speedPenalty) * 12 && d8(st.moveDir, st.facing) <= 32)
        return st.facing;
    // 4.
    const std::int32_t m = motionOf(*this);
    // For these three motions the turn starts from a facing shifted by 7168, 28/256 of a turn, to
    // the side given by the mirror flag.
    if (d8(T, st.facing) >= 64 && (m == 182 || m == 198 || m == 199))
        return plTurnToward(T, u16(st.facing + (mirrorOf(*this) != 0 ? -7168 : 7168)), 1024);
    // 5.
    if (d8(a, T) < d8(st.facing, T) && atOrLeftOf(a, T) == atOrLeftOf(st.facing, T))
        return st.facing;
    // 8192 is an eighth of a turn, the most the facing changes in one plan.
    return plTurnToward(T, st.facing, 8192);
}

// Answers 0 when the nearest opponent found stands within 64 units (0x1000 squared) of path point
// n. With no candidate the point counts as free.
std::int32_t Player::isBallPointFree(std::int32_t n)
{
    const plBallPathPoint P = plBallPathAt(n);
    const std::uint8_t other = sideOf(*this) ^ 1;
    gameAiFindNearestTwo(other, P.x, P.z, 0x81, 1);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    const Player* o = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
    if (o != nullptr && gameSquaredDistanceInt(o->st.pos[0], o->st.pos[2], P.x, P.z) < 0x1000)
        return 0;
    return 1;
}

// Answers 1 when a block should replace the header or volley. s1 is the planned speed and s2 the
// need before capping; step 6 wants s1 below s2, so a caller that passes the same value twice can
// get 1 just from the keeper rule in step 2.
std::int32_t Player::preferBlock(std::int32_t s1, std::int32_t s2, std::uint16_t W, std::uint16_t B)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 0;
    // 1.
    const std::int32_t dW = d8(ball->dir, W);
    if (dW >= 66)
        return 0;
    // 2. The opposing keeper gets there first.
    const plBallPathPoint P18 = plBallPathAt(frames(18));
    if (const Player* k = opposingKeeper(*this); k != nullptr && k != this &&
        gameSquaredDistanceInt(k->st.pos[0], k->st.pos[2], P18.x, P18.z) < distSqToPoint(P18.x, P18.z))
        return 1;
    // 3.
    if (dW <= 48 && ball->speed < st.speed * 14 / 10)
        return 0;
    // 4.
    const std::int32_t k12 = frames(12);
    const plBallPathPoint P12 = plBallPathAt(k12);
    // 0x51000 is 576 squared: both the nearest opponent and the player himself must be within 576
    // units of the ball's point twelve frames on.
    if (!(nearestOpponentTo(P12.x, P12.z) < 0x51000 && distSqToPoint(P12.x, P12.z) < 0x51000))
        return 0;
    // Negative is up, so this drops a ball that will be lower than the height scaled from 384; a
    // block is meant for a high one.
    if (P12.y > static_cast<float>(scaleByStature(-384)))
        return 0;
    const std::int32_t dB = d8(ball->dir, B);
    if (dB >= 112)
        return 0;
    // 5.
    const float qx = st.pos[0] + static_cast<float>(k12) * st.vel[0];
    const float qz = st.pos[2] + static_cast<float>(k12) * st.vel[2];
    // Projects his present velocity twelve frames ahead. If that alone brings him within 320 units
    // of the ball and dB is 80 or more, no block is needed.
    if (gameSquaredDistanceInt(qx, qz, P12.x, P12.z) < 0x19000 && dB >= 80)
        return 0;
    // 6.
    if (!(P12.speed > 12288 && s1 < s2 && s2 < 16384 && dW <= 80))
        return 0;
    // 7.
    return st.speed > 6912 || plAiInPenaltyAreaAt(this, sideOf(*this) ^ 1) ? 1 : 0;
}

// Swaps the planned motion for 723, 724 or 725 by the angle d between wanted direction and ball
// point, or returns m unchanged. Direction and foot go back through the shared record, which is
// filled with the caller's own values first so that it is valid on each early return.
std::int32_t Player::pickTurnVolley(std::int32_t m, std::int32_t W, std::int32_t Aarg, std::int32_t aArg,
                                    std::int32_t sigma, std::int32_t inLine)
{
    const Ball* ball = plMatchBall();
    const std::uint16_t A = u16(Aarg), a = u16(aArg);
    answer(u16(W), sigma);
    if (ball == nullptr)
        return m;
    // 1.
    if (!(inLine != 0 || d8(ball->dir, st.ballAngle) < 96 || d8(a, st.moveDir) < 96 || d8(a, st.ballAngle) > 32))
        return m;
    // 2.
    if (!(d8(A, st.facing) < 48 && d8(A, st.moveDir) < 40))
        return m;
    // 3.
    const std::int32_t d = d8(a, A);
    const std::int32_t s3 = atOrLeftOf(a, A) ? 1 : 0;
    if (!(d < 56 || distToOpponentLead() < 0x19000 || ball->speed >= 6400))
        return m;
    // 4.
    if ((getBallAction() == 4 || m != 168) && d > 83)
        return m;
    // 725 needs both a wide angle and a ball within a quarter turn of the wanted direction. With d
    // at 60 and the ball 70 off, the choice falls through to 724.
    if (d > 48 && d8(st.ballAngle, a) <= 64) {
        answer(plus(A, s3, plMotionTurnAngle(725, 90)), s3);
        return 725;
    }
    if (d <= 16) {
        answer(A, s3);
        return 723;
    }
    answer(plus(A, s3, plMotionTurnAngle(724, 45)), s3);
    return 724;
}

// Corrects the first motion choice once the run direction g and needed speed v are known. Step 1
// may change m and passes it on to the later steps, steps 2 and 3 return as soon as they match,
// and step 4 works from the original W. The motion is returned; direction and foot are left in the
// shared record.
std::int32_t Player::refineAerialMotion(std::int32_t gArg, std::int32_t m, std::int32_t v, std::int32_t n,
                                        std::int32_t Warg, std::int32_t aArg, std::int32_t sigma)
{
    const Ball* ball = plMatchBall();
    const std::uint16_t g = u16(gArg), W = u16(Warg), a = u16(aArg);
    std::uint16_t W2 = W;
    std::int32_t s2 = sigma;
    if (ball == nullptr) {
        answer(W2, s2);
        return m;
    }
    // Set by the search before each call, so the probes here use the contact frame of the current
    // try.
    const std::int32_t e = gContactFrame;
    const std::int32_t dgW = d8(g, W), dgF = d8(g, st.facing), dgM = d8(g, st.moveDir);
    // 1. Variants.
    if ((dgM <= 32 || dgW <= 52) && (dgF <= 56 || dgM <= 32) && dgF <= 40 && v > 3584) {
        // The 364 answer is provisional: the search drops the try if the ball is slower than 8192
        // or flies within 64 of the facing W.
        if (inList(m, {170, 465, 72, 711})) {
            m = 364;
        } else {
            const bool wide = inList(m, {172, 175, 178});
            W2 = g;
            s2 = atOrLeftOf(a, g) ? 1 : 0;
            const std::int32_t dA = d8(g, a);
            // The foot that suits the run must also suit his present facing, otherwise the plain
            // 164 is used. The wide motions skip this test.
            const bool footOff = !wide && s2 != (atOrLeftOf(a, st.facing) ? 1 : 0);
            if (dA < 16 || footOff) {
                m = 164;
            } else if (dA < 48) {
                // By the angle dA between run and wanted direction: 10 gives 164, 30 gives 165 and
                // 60 gives 166, provided the foot fits.
                m = 165;
            } else {
                m = 166;
                W2 = plTurnToward(g, a, 18432);
            }
        }
    }
    // 2. The side step.
    if (inList(m, {166, 172, 174, 175})) {
        // contact() and contactAngleTo read the last probe, so the chosen motion has to be probed
        // before anything is measured.
        motionContactPoint(m, e, W2, s2);
        const std::int32_t k10 = frames(10);
        const plBallPathPoint P10 = plBallPathAt(k10);
        const std::uint16_t g10 = contactAngleTo(P10.x, P10.z);
        const float dx = P10.x - contact()[0], dz = P10.z - contact()[2];
        // The contactNeedTo formula with i at 10: the distance covered in eleven frames.
        const std::int32_t vs =
            plcTrunc(static_cast<float>(plcTrunc(std::sqrt(dx * dx + dz * dz))) * speedScale() / 11.0f);
        if (st.speed < 6912 && d8(a, st.ballAngle) <= 96 && (d8(g10, st.moveDir) <= 40 || st.speed < 2048) &&
            d8(a, ball->dir) >= 24 && d8(st.ballAngle, st.facing) <= 40 && d8(g10, a) >= 104 &&
            (vs > 3072 || (vs > 2560 && vs > st.speed + 1536))) {
            std::int32_t s = atOrLeftOf(a, W2) ? 1 : 0;
            // D lies a quarter turn to one side of a. If he faces away from it, both D and the
            // foot flip: a at 0x8000 with s 1 gives 0x4000, flipped to 0xC000 with s 0.
            std::uint16_t D = u16(s != 0 ? a - 0x4000 : a + 0x4000);
            if (d8(st.facing, D) >= 64) {
                D = u16(D + 0x8000);
                s ^= 1;
            }
            const std::uint16_t dir = plMotionEndFacing(D, 168, s);
            motionContactPoint(168, e, dir, s);
            answer(dir, s);
            return 168;
        }
    }
    // 3. The long reach.
    if (inList(m, {171, 172, 177, 178})) {
        motionContactPoint(m, e, W2, s2);
        const plBallPathPoint Pn = plBallPathAt(n);
        // The ball point lies well behind the facing and the need is over 5120, more than a run
        // alone is asked to cover, so the reaching motion 722 takes over.
        if (d8(contactAngleTo(Pn.x, Pn.z), W2) >= 80 && needTo(Pn, n) > 5120) {
            answer(plMotionEndFacing(W2, 722, s2), s2);
            return 722;
        }
    }
    // 4. The body turn.
    if (d8(W, st.facing) <= 40 && dgW >= 25 && dgW <= 95 && d8(W, a) <= 32 && v > 3072 &&
        inList(m, {164, 165, 166, 168, 169, 171, 172, 173, 174, 176, 177, 178, 541, 917})) {
        m = 167;
        s2 = atOrLeftOf(g, W) ? 1 : 0;
        W2 = W;
        // Keeps at least 40/256 of a turn between facing and run direction. With dgW at 30 the
        // facing moves 10 * 256 = 2560 away from g.
        if (dgW < 40)
            W2 = u16(s2 != 0 ? W - (40 - dgW) * 256 : W + (40 - dgW) * 256);
    }
    answer(W2, s2);
    return m;
}

// Plans a first-time play by trying contact frames 10 down to 6. Each try picks a motion, corrects
// it for height and geometry, limits the run and tests the result; a failed test moves on to the
// next frame. The player's motion and run are written once a try has passed everything. Answers 1
// when the play or a block has started, and falls back to the stretching reach otherwise.
std::int32_t Player::startAerialOneTouch(std::uint16_t wanted, std::int32_t b)
{
    Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return 0;
    const float gff = gameFrameFactor();
    // Gate. 1. The ball was played by somebody just now.
    if (!(st.kickClock > static_cast<float>(frames(16))))
        return 0;
    // 2.
    const std::int32_t f10 = frames(10);
    // 0x90000 is 768 squared. Two path points four frames apart are looked at, and it is enough
    // that one lies within 768 units of him.
    const plBallPathPoint Q1 = plBallPathAt(f10), Q2 = plBallPathAt(f10 - frames(4));
    if (!(distSqToPoint(Q1.x, Q1.z) < 0x90000 || distSqToPoint(Q2.x, Q2.z) < 0x90000))
        return 0;
    // 3.
    if (isBallOutOfAerialReach())
        return 0;
    // 4.
    if (ball->speed < 2048 && plBallPathAt(0).y < -1880.0f)
        return 0;
    // 5. A ball rising fast, unless it comes from straight behind.
    if (!(d8(ball->dir, st.ballAngle) > 112 && d8(ball->dir, st.facing) > 112) && plBallPathAt(frames(8)).vspeed < -3760)
        return 0;
    Player* lead = opposingLead(*this);
    const bool inLine = lead != nullptr && isPlayerInBallLine(lead);
    const bool press = pressureTest() != 0;
    // A working copy: step 3 may bend it, and the bent direction then carries over into the later
    // tries and into startStretchReach.
    std::uint16_t a = wanted;

    for (std::int32_t i = 0; i < 5; ++i) {
        const std::int32_t e = 10 - i;
        // Must be set before refineAerialMotion, which probes with this frame.
        gContactFrame = e;
        // Game frames until motion frame e. A count of 0 is skipped below, since the frame step
        // and jump speed divide by n.
        const std::int32_t n = plMotionFrameCount(e, gff);
        const plBallPathPoint Pn = plBallPathAt(n);
        const float h = Pn.y;
        // 1.
        if (n == 0 || h > static_cast<float>(plcReach(*this, 144)))
            continue;
        // 2.
        const std::int32_t dL =
            lead != nullptr ? gameSquaredDistanceInt(lead->st.pos[0], lead->st.pos[2], Pn.x, Pn.z) : 0x7FFFFFFF;
        const std::uint16_t A = angleToPoint(Pn.x, Pn.z);
        // W0 stays untouched while W is shifted to suit a motion, so the height re-pick can start
        // again from the plain facing.
        const std::uint16_t W0 = aerialContactFacing(A, st.ballAngle, a);
        std::uint16_t W = W0;
        Player* L = lead;
        // 3. Under pressure near the own goal the wanted direction bends
        // toward the ball point.
        if (press && st.ownGoalDistSq < 0xC40000 && distSqToPoint(Pn.x, Pn.z) >= 0x24000 && ball->speed > 16384)
            a = plTurnToward(a, A, 10240);
        // 4.
        const std::int32_t d = d8(a, W);
        std::int32_t sigma = atOrLeftOf(a, W) ? 1 : 0;
        // 5. The first motion.
        std::int32_t m = 0;
        // The ordinary motions do not serve a wanted direction nearly opposite the facing. With d
        // at 110 and W close to his present facing, a slow ball leads to 465; a fast one flying
        // almost against W is still ordinary up to d 115.
        const bool normal = d < 108 || d8(W, st.facing) > 80 || (d < 116 && d8(ball->dir, W) > 112 && ball->speed >= 16384);
        if (!normal) {
            if (ball->speed > 16384) {
                m = 170;
            } else {
                m = 465;
                W = plus(W, sigma, plMotionTurnAngle(465, 130));
            }
        } else {
            if (b == 0 && st.targetSlot != 0 && st.targetSlot != 255)
                L = plcPlayerAt(st.targetSlot);
            const bool volleyOk = situationEvalI(1, n) != 0;
            if (d >= 40) {
                m = (b != 0 || press) && volleyOk ? 172 : 178;
                W = plus(W, sigma, plMotionTurnAngleById(m));
            } else if ((b != 0 || press || ball->speed < 4096) && ball->speed <= 24576 && volleyOk) {
                m = d > 22 ? 171 : (st.action == 40 ? 726 : 169);
            } else if (d > 22) {
                W = plTurnToward(a, W, 3094);
                m = 177;
            } else {
                // d counts 256ths of a turn, so d * 128 is half the angle in 16-bit units: d 20
                // gives 2560 out of 5120.
                W = plTurnToward(a, W, u16(d * 128));
                m = 176;
                sigma = atOrLeftOf(A, W) ? 1 : 0;
            }
        }
        // 6.
        motionContactPoint(m, e, W, sigma);
        // 7. The height re-pick.
        bool repick = false;
        // A larger y is lower, so this is a ball more than 32 units below the contact point, too
        // low for the first motion. The motion stays if the lead opponent is within 48 of the
        // facing and within 256 units.
        if (h > contact()[1] + 32.0f) {
            L = lead;
            const bool held = L != nullptr && d8(st.angleTo[L->st.slot], W) <= 48 && plcTrunc(st.distSqTo[L->st.slot]) <= 0x10000;
            repick = !held;
        } else {
            repick = st.action == 40 && h >= contact()[1];
        }
        if (repick) {
            if (getBallAction() == 4 && Pn.speed < 4096 && dL > 0x24000)
                continue;
            if (m == 169 || m == 176 || m == 726) {
                m = pickMotionByHeight(h, 541, 173);
            } else if (m == 170 || m == 465) {
                // The replacements 711 and 72 need a fast ball that is not rising quickly; without
                // one the try is dropped.
                if (ball->vspeed < -3008.0f || ball->speed < 10240)
                    continue;
                m = pickMotionByHeight(h, 711, 72);
                W = W0;
            } else if (m == 171 || m == 177) {
                m = pickMotionByHeight(h, 174, 541);
                W = plTurnToward(a, W0, plMotionTurnAngle(m, 45));
            } else if (m == 172 || m == 178) {
                m = 175;
                W = plTurnToward(a, W0, plMotionTurnAngle(175, 50));
            }
            // Motion and facing may both have changed, so the contact point is taken again before
            // the need is measured.
            motionContactPoint(m, e, W, sigma);
        }
        // 8. Geometry.
        std::int32_t v = needTo(Pn, n);
        const std::uint16_t g = contactAngleTo(Pn.x, Pn.z);
        const std::int32_t m2 = refineAerialMotion(g, m, v, n, W, a, sigma);
        if (m2 == 364 && (d8(W, ball->dir) <= 64 || ball->speed < 8192))
            continue;
        m = m2;
        // Direction and foot come from the shared record refineAerialMotion has just filled; read
        // them before another call writes to it.
        W = choiceDir();
        sigma = gameKickMotionOut().foot;
        motionContactPoint(m, e, W, sigma);
        v = needTo(Pn, n);
        if (m == 166 && v < 2560) {
            m = 172;
            W = plus(W, sigma, plMotionTurnAngle(172, 90));
            motionContactPoint(m, e, W, sigma);
            v = needTo(Pn, n);
        }
        // 9.
        std::uint16_t gC = contactAngleTo(Pn.x, Pn.z);
        // The speed handed to the contact check, a little below the present one; 170 and 465 lower
        // it further.
        std::int32_t sK = st.speed * 95 / 100;
        std::int32_t s = 0, vPre = 0;
        // 10.
        const bool runThrough = d8(A, st.moveDir) < 32 && v > 4864 && d8(A, st.facing) < 40 && st.speed >= 3328;
        // Running on through the ball: the point lies ahead of both his run and his facing, he is
        // already moving, and the need is above 4864. The other case keeps the refined motion and
        // caps the run more tightly.
        if (runThrough) {
            // 11.1 An opponent at the ball point: the block, in the first try.
            if (i == 0 && isBallPointFree(n) == 0) {
                if (preferBlock(v, v, W, st.ballAngle) == 1 && startBlockReaction(2) == 1) {
                    st.vel[1] = 0.0f;
                    return 1;
                }
                continue;
            }
            // 11.2
            const std::int32_t sigma2 = atOrLeftOf(a, A) ? 1 : 0;
            const std::int32_t d2 = d8(a, A);
            // With d2 at 18 the choice is 157, at 30 it is 158 and at 40 it is 159.
            m = d2 <= 18 ? 157 : d2 < 40 ? 158 : 159;
            if (m == 159 && ball->speed > 8192 && d8(ball->dir, u16(sigma2 != 0 ? A + 0x4000 : A - 0x4000)) <= 32)
                m = 158;
            motionContactPoint(m, e, A, sigma2);
            W = A;
            sigma = sigma2;
            // 11.3
            const std::int32_t cap = std::min(st.speed + 2048, st.baseSpeed * 9 / 10);
            v = needTo(Pn, n);
            if (v < 4352)
                continue;
            // 11.4
            if (h > contact()[1] + 32.0f) {
                if (m == 157)
                    m = d8(st.ballAngle, A) < 24 || h < -256.0f ? 160 : pickMotionByHeight(h, 157, 161);
                else if (m == 158)
                    m = pickMotionByHeight(h, 158, 161);
                else
                    m = d8(A, st.ballAngle) > 16 && u16(st.ballAngle - A) > 0x8000 ? pickMotionByHeight(h, 159, 161) : 162;
                motionContactPoint(m, e, A, sigma2);
                v = needTo(Pn, n);
            }
            // 11.5
            gC = contactAngleTo(Pn.x, Pn.z);
            // The floor of 3072 is applied after the turn limit, so a sharp turn cannot push the
            // allowed speed below it.
            s = std::max(limitSpeedByTurn(cap, st.moveDir, gC, 80, 0), 3072);
            vPre = v;
            // 11.6
            if (i == 0 && preferBlock(v, v, A, st.ballAngle) == 1 && startBlockReaction(2) == 1) {
                st.vel[1] = 0.0f;
                return 1;
            }
        } else {
            // 12. Standing.
            s = std::max(limitSpeedByTurn(std::min(v, st.speed + 2048), st.moveDir, gC, 80, 0), 3072);
            if (m == 166) {
                if (d8(ball->dir, a) <= 48 && Pn.vspeed < 752)
                    continue;
                s = std::clamp(s, 3840, 5632);
            } else if (m == 168) {
                s = std::clamp(s, 3840, 5632);
            } else if (m == 170 || m == 465) {
                s = std::min(s, 3072);
                sK = st.speed * 9 / 10;
            } else {
                s = std::min(s, 5120);
            }
            // Keeps the need before capping. With speed 3000 and a need of 6000, v comes down to
            // 5048 at most while vPre stays 6000; the block test and steps 15 and 16 rely on that
            // gap.
            vPre = v;
            v = std::min(v, s);
            if (i == 0 && preferBlock(v, vPre, W, st.ballAngle) == 1 && startBlockReaction(2) == 1) {
                st.vel[1] = 0.0f;
                return 1;
            }
        }
        // 13. The contact check, away from both goals' danger.
        if (dL > 0x64000 && st.goalDistSq >= 0x400000 && checkContactMotion(u16(m), e, W, sK, sigma, 0, n, gff, 3) == 0) {
            // This flag ends the whole search: the remaining contact frames are skipped and the
            // reach is tried at once.
            if (gameContactGiveUp != 0)
                return startStretchReach(a, b);
            continue;
        }
        // 14.
        if (inLine && L != nullptr && d8(L->st.goalAngle, L->st.facing) >= 80)
            continue;
        // 15. The turning volley.
        bool ask = false;
        if (inLine && st.ownGoalDistSq <= 0xC40000)
            ask = true;
        else if (!(!inLine && d8(ball->dir, st.moveDir) > 96 && d8(ball->dir, st.ballAngle) > 96))
            ask = vPre > 4608 && (v < vPre || v > s);
        if (ask) {
            const std::int32_t m3 = pickTurnVolley(m, W, A, a, sigma, inLine ? 1 : 0);
            // A new motion moves the contact point, so run direction and need are worked out again
            // and vPre is replaced; step 16 must not judge the new motion by the old need.
            if (m3 != m) {
                m = m3;
                W = choiceDir();
                sigma = gameKickMotionOut().foot;
                motionContactPoint(m, e, W, sigma);
                gC = contactAngleTo(Pn.x, Pn.z);
                v = needTo(Pn, n);
                if (dL >= 0x40000 && d8(ball->dir, gC) >= 64 && ball->speed > 4096 && v > s)
                    continue;
                vPre = v;
            }
        }
        // 16. The run speed.
        if (vPre > s) {
            // The need exceeds what he can run. The cut to s is accepted if the ball's direction
            // is 49 to 79 off the run, or up to 48 off with a ball at least as fast as s.
            const std::int32_t dg = d8(ball->dir, gC);
            if ((dg <= 48 && ball->speed < s) || dg >= 80)
                continue;
            v = s;
        } else if (v + 2560 < st.speed) {
            // A plan may slow him by 2560 at most: at speed 7000 a need of 3000 becomes 4440.
            v = st.speed - 2560;
        }
        // 17.
        if (st.speed >= 2048 && !clampRunTurn(gC))
            gC = gameKickMotionOut().facing;
        // 18. The contact point carried by the run.
        motionContactPoint(m, e, W, sigma);
        float* C = contactPointRW();
        if (C == nullptr)
            return 0;
        // The inverse of contactNeedTo: speed v over n + 1 frames carries the point along the run.
        // If v is the full need along the direct line, it ends on the ball's path point. The probe
        // just above makes the shift start from an unmoved point.
        C[0] += gameAngleXf(gC, static_cast<float>(v)) * static_cast<float>(n + 1) / speedScale();
        C[2] += gameAngleZf(gC, static_cast<float>(v)) * static_cast<float>(n + 1) / speedScale();
        const float cy = C[1];
        // 19.
        const std::int32_t nb =
            std::fabs(st.pos[0]) > 9264.0f && std::fabs(st.pos[2]) < 5160.0f && ball->speed > 4096 && v > st.speed - 2560 ? 1 : 0;
        // 20. Height acceptance.
        if ((m == 72 || m == 711) && !(Pn.vspeed >= 752 && h >= cy - 24.0f))
            continue;
        // The ball may be above the contact point by 8 units per frame of approach, room for the
        // jump. With n at 10 that is 80, or 112 when nb is set.
        const float n8 = static_cast<float>(8 * n);
        if (h < cy - 32.0f - n8 || (nb == 0 && h < cy - n8))
            continue;
        if (ball->speed < 4096) {
            const float here = std::fabs(h - cy);
            // Far from his own goal he lets a slow ball come: if the next path point is nearer the
            // contact height, this try is dropped.
            if (st.ownGoalDistSq > 0x1900000 && here > 8.0f && std::fabs(plBallPathAt(n + 1).y - cy) < here)
                continue;
            if (b != 0 && h < cy - 24.0f && distToOpponentLead() >= 0x24000)
                continue;
        }
        // A ball more than 56 below the contact point is accepted for 173, for a ball not rising
        // near the goal, or under pressure near his own goal. Beyond 112 nothing is accepted.
        if (h > cy + 56.0f && !(m == 173 || (st.goalDistSq <= 0xC40000 && Pn.vspeed >= 0) ||
                                (press && st.ownGoalDistSq <= 0xC40000)))
            continue;
        if (h > cy + 112.0f)
            continue;
        if (d8(ball->dir, W) <= 16 && st.ownGoalDistSq > 0x400000 && h > cy + 32.0f)
            continue;
        if (m == 1020 && h > static_cast<float>(plcReach(*this, 272)))
            continue;
        // 21.
        if (ballReachableAtFrame(n, 0, nb, 0x9000) == 0)
            continue;

        // 22. Start.
        turnBySteps(W);
        if (m == 174)
            st.facing = st.ballAngle;
        else if (inList(m, {164, 723, 724, 725}))
            st.facing = A;
        anime->startMotionAt(m, 0.0f, sigma != 0, 6.0f, 2);
        // Spreads the motion frames up to e over n game frames: from frame 0 to 8 in 16 frames
        // gives a step of 0.5.
        anime->f.frameStep = (static_cast<float>(e) - anime->currentFrame()) / static_cast<float>(n);
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(W, n));
        st.moveDir = gC;
        strikeDir(*this) = W;
        st.wantDir = W;  // the facing the motion steps turn toward
        st.speed = st.motionSpeed = v;
        takeoffSpeed(*this) = static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF));
        st.contactFrame = static_cast<std::uint8_t>(e);
        st.contactState = 3;
        strikeResult = 0x1000;
        // Under pressure the jump is planned 32 units lower, and a ball within those 32 units
        // needs none. With n at 10 and the ball 60 above the contact point, the speed is -2.8 in
        // place of -6; negative is up.
        if (press)
            st.vel[1] = (cy - 32.0f < h && h < cy) ? 0.0f : (h + 32.0f - cy) / static_cast<float>(n);
        else
            st.vel[1] = (h - cy) / static_cast<float>(n);
        clampJumpVelocity();
        if (m == 541 && st.vel[1] < 0.0f)
            st.vel[1] = 0.0f;
        setPartTargetAtBallPath(n, 0.0f, 4, st.facing);
        std::uint8_t action = 38;
        if (b != 0)
            action = 39;
        else if (press || st.action == 40)
            action = 40;
        setActionDirect(*this, action, 3);
        postSyncEvent(2);
        const Manager* mgr = Manager::current();
        if (mgr != nullptr && mgr->network != 0)
            st.syncBallX = Pn.x;
        return 1;
    }
    return startStretchReach(a, b);
}

// The fallback when no contact frame works. The contact stays at motion frame 10, but the motion
// may begin at frame 2, 1 or 0, the soonest contact being tried first. Answers 1 when a reach has
// started and 0 when none fits.
std::int32_t Player::startStretchReach(std::int32_t aArg, std::int32_t b)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return 0;
    const std::uint16_t a = u16(aArg);
    const float gff = gameFrameFactor();
    const std::int32_t t = plain(*this, 22);
    for (std::int32_t i = 2; i >= 0; --i) {
        // 1. No frames to reach over: no reach.
        const std::int32_t n = plMotionFrameCount(10 - i, gff);
        if (n == 0)
            continue;
        const plBallPathPoint Pn = plBallPathAt(n);
        const std::uint16_t A = angleToPoint(Pn.x, Pn.z);
        // 2.
        std::uint16_t B = st.ballAngle;
        // If the bearing is more than 32/256 of a turn off the flight, the direction back along
        // the flight is used instead.
        if (d8(st.ballAngle, ball->dir) > 32)
            B = u16(ball->dir + 0x8000);
        if (d8(st.facing, B) >= 96)
            continue;
        // The turn allowed is 0x3000 up to speed 4352 and 0x2000 above it. B becomes his facing at
        // the start, so this bounds the snap.
        B = plTurnToward(B, st.facing, st.speed <= 4352 ? 0x3000 : 0x2000);
        // 3.
        const std::int32_t d = d8(a, B);
        std::int32_t sigma = atOrLeftOf(a, B) ? 1 : 0;
        if (d > 104 && !plAiInPenaltyAreaAt(this, sideOf(*this)))
            continue;
        // 4.
        gContactFrame = 10;
        std::int32_t m = 0;
        std::uint16_t D = 0;
        // With d at 20 the choice is 133, whose foot follows the ball point; at 30 it is 134 and
        // at 48 it is 135.
        if (d < 24) {
            m = 133;
            D = a;
            sigma = atOrLeftOf(A, B) ? 1 : 0;
        } else if (d < 48) {
            m = 134;
            D = B;
        } else {
            m = 135;
            D = plTurnToward(a, B, 3640);
        }
        motionContactPoint(m, 10, D, sigma);
        // 5.
        const float h = Pn.y;
        float cy = contact()[1];
        // The height window runs from 80 units above the contact point to 48 below it.
        if (!(h >= cy - 80.0f && h <= cy + 48.0f))
            continue;
        // 6.
        const std::int32_t v = needTo(Pn, n);
        const std::uint16_t gN = contactAngleTo(Pn.x, Pn.z);
        if (checkContactMotion(u16(m), 10, D, st.speed, sigma, i, n, gff, 3) == 0) {
            if (gameContactGiveUp != 0)
                return 0;
            continue;
        }
        // Probed again after the check, so that step 12 shifts the point of this motion and
        // facing.
        motionContactPoint(m, 10, D, sigma);
        cy = contact()[1];
        // 7.
        std::int32_t s = limitSpeedByTurn(std::min({v, st.speed * 9 / 10, 3840}), st.moveDir, gN, 64, 0);
        s = std::min(s, st.speed + 1024);
        // The floor comes last: from speed 2000 the cap would be 1800, but s becomes 3584. The
        // speed r still does not exceed the need v.
        s = std::max(s, 3584);
        std::int32_t r = std::min(v, s);
        // 8.
        float vz = static_cast<float>(plcTrunc((h - cy) * speedScale() / static_cast<float>(n + 1)));
        // The ability sets how hard he may leave the ground: t at 60 allows -812 upward, while
        // downward the bound is 512.
        vz = std::clamp(vz, static_cast<float>(-512 - 5 * t), 512.0f);
        // 9.
        if (ball->speed < 4096 && st.ownGoalDistSq > 0x1900000) {
            const float here = std::fabs(h - cy);
            if (here > 8.0f && std::fabs(plBallPathAt(n + 1).y - cy) < here)
                continue;
        }
        // 10.
        const std::int32_t dd = plAngleDiff(A, st.moveDir);
        // Up to 10240 off his run he keeps nine tenths of his speed, at least 3584. Beyond that
        // the loss grows with the angle: at 16384 and speed 6000 about 5100 remains. The product
        // is taken in 64 bits.
        std::int32_t p = dd <= 10240 ? std::max(st.speed * 9 / 10, 3584)
                                     : static_cast<std::int32_t>(static_cast<std::int64_t>(32768 - ((dd - 8192) * 60) / 100) *
                                                                 st.speed / 32768);
        p = std::max(p, 1536 + 10 * t);
        r = std::min(r, p);
        // 11. The jump, limited by the run and the turn.
        if (vz < 0.0f) {
            std::int32_t k = -5 * t;
            // 0xC400 is 224 squared. With the lead opponent that close, a draw against two ratings
            // can lower the jump factor: both at 80 give a limit of 20, so it happens in 80 of 100
            // cases.
            if (distToOpponentLead() < 0xC400 && r100() >= (st.skillA + plain(*this, 4)) / 2 - 60)
                k = -3 * t;
            const std::int32_t div = st.baseSpeed - 512;
            if (div == 0)
                continue;
            const float lim = static_cast<float>(st.speed * k / div);
            if (lim < vz)
                vz = lim;
            const std::int32_t turn = std::max<std::int32_t>(plAngleDiff(A, st.facing), plAngleDiff(A, st.moveDir));
            // Turning costs height: a quarter turn, 16384, halves the vertical speed.
            vz = vz * static_cast<float>(32768 - turn) / 32768.0f;
        }
        // 12.
        choiceSpeed() = r;
        choiceVSpeed() = plcTrunc(vz);
        float* C = contactPointRW();
        if (C == nullptr)
            return 0;
        const float steps = static_cast<float>(n + 1);
        // The point is moved by the run and, through C[1], by the jump as well, before the reach
        // test below.
        C[0] += gameAngleXf(gN, static_cast<float>(r)) * steps / speedScale();
        C[1] += static_cast<float>(plcTrunc(vz)) * steps / speedScale();
        C[2] += gameAngleZf(gN, static_cast<float>(r)) * steps / speedScale();
        // 13.
        const std::int32_t mode = nearestOpponentTo(Pn.x, Pn.z) <= 0x10000 ? 1 : 0;
        if (ballReachableAtFrame(n, 1, mode, 0x9000) == 0)
            continue;
        // 14. Start.
        anime->startMotionAt(m, static_cast<float>(i), sigma != 0, 6.0f, 2);
        st.facing = B;
        strikeDir(*this) = D;
        st.wantDir = D;
        st.moveDir = gN;
        st.turnRate = static_cast<std::int16_t>(plAngleDiff(B, D) / n);
        float vy = static_cast<float>(plcTrunc(vz));
        // A downward speed is dropped, so a ball below the contact point starts no fall; upward
        // the speed stops at 5 units per frame.
        if (vy > 0.0f)
            vy = 0.0f;
        st.vel[1] = std::max(vy / speedScale(), -5.0f);
        st.contactFrame = 10;
        st.speed = r;
        setAimDir(*this, a);
        strikeResult = 0x1000;
        setActionDirect(*this, b != 0 ? 39 : 38, 3);
        st.contactState = 3;
        postSyncEvent(2);
        const Manager* mgr = Manager::current();
        if (mgr != nullptr && mgr->network != 0)
            st.syncBallX = Pn.x;
        return 1;
    }
    return 0;
}

}  // namespace game
