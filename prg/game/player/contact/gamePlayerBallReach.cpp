// The ball-reach planner: whether a player who does not hold the ball can
// meet it first time with one committed motion (a lunge, a stretch, a jump
// or a dive) timed to a frame of its predicted path, and the start of that
// reach as action 36 (or 37 under pressure near the own goal).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerReach.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

using namespace plreach;

namespace {

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
// 1 when (a - b) as u16 is at most half a turn.
inline std::int32_t sideOf(std::uint16_t a, std::uint16_t b) { return u16(a - b) <= 0x8000 ? 1 : 0; }
inline std::uint16_t thirdToward(std::uint16_t from, std::uint16_t to)
{
    // The gap is divided in whole numbers: from 0 to 0x3000 the step is 0x1000.
    return plTurnToward(to, from, u16(plAngleDiff(to, from) / 3));
}
inline std::int32_t wholeDist(float x1, float z1, float x2, float z2)
{
    const float dx = x2 - x1, dz = z2 - z1;
    return plcTrunc(std::sqrt(dx * dx + dz * dz));
}
inline std::int32_t speedOver(std::int32_t d, std::int32_t n)
{
    // The distance is covered in n + 1 frames, which also keeps the divisor above zero for frame
    // 0. A distance of 300 with n = 9 needs 30 per frame, times the scale that turns it into the
    // stored speed unit.
    return plcTrunc(static_cast<float>(d) * plcSpeedScale() / static_cast<float>(n + 1));
}
inline float* contactPoint()
{
    MatchState* s = gameMatch();
    return s != nullptr ? s->gameMotionContactPoint : nullptr;
}

// The contact point C of motion w and the angle D and speed R from it to
// the ball point P in n + 1 frames.
struct Contact {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint16_t D = 0;
    std::int32_t R = 0;
};
// The contact point is copied out at once because the next query, from here or from heightHere,
// writes to the same shared place.
Contact probe(Player& p, std::int32_t w, std::int32_t f, std::uint16_t H, std::int32_t v, const plBallPathPoint& P,
              std::int32_t n)
{
    p.motionContactPoint(w, f, H, v);
    const float* c = plcContactPoint();
    Contact C;
    C.x = c[0], C.y = c[1], C.z = c[2];
    C.D = plAngleBetween(C.x, C.z, P.x, P.z);
    C.R = speedOver(wholeDist(C.x, C.z, P.x, P.z), n);
    return C;
}

// The height of motion w's contact point at frame f for the player's own
// facing and the channel's mirror flag.
float heightHere(Player& p, std::int32_t w, std::int32_t f)
{
    p.motionContactPoint(w, f, p.st.facing, p.anime != nullptr ? p.anime->f.mirror : 0);
    return plcContactPoint()[1];
}

}  // namespace

// Picks a motion number, or 0 for none. Here d and f are the approach direction's offsets from the
// aim and from the facing in 1/256 turns, and s is the speed needed to get there. Steps 1 to 3
// make a first choice and steps 4 to 6 may replace it, so their order matters. Besides the result
// it may change st.wantDir and plReachMirrorOut.
std::uint16_t Player::chooseReachMotion(float pX, std::int32_t s, std::int32_t d, std::int32_t f, std::uint16_t a,
                                        std::uint16_t u, std::uint16_t b, std::uint16_t m, std::int32_t side,
                                        std::int32_t n)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 0;
    // Along the attacking direction negative means his own half: x = 10000 with attackDir -1 gives
    // -10000.
    const float ax = static_cast<float>(st.attackDir) * st.pos[0];
    const std::uint16_t rev = u16(ball->dir + 0x8000);
    // Three bands by angle: up to 23 gives 136, 24 to 47 gives 138, and 48 or more gives 139.
    auto byD = [](std::int32_t x) -> std::int32_t { return x <= 23 ? 136 : x <= 47 ? 138 : 139; };
    std::int32_t w = 0;
    // 1. The ball comes from behind the run.
    if (d >= 96 && d8(ball->dir, st.facing) >= 80 && !(d8(ball->dir, st.baseFacing) > 32 && ax <= -9264.0f)) {
        if (d8(ball->dir, a) >= 96 && ball->speed > 12288) {
            w = 119;
            // Step 5 compares wantDir with the direction of the own goal, so this write already
            // influences the rest of the choice.
            st.wantDir = rev;
        } else {
            w = 120;
        }
    } else if (static_cast<float>(st.attackDir) * pX < -9264.0f) {
        // 2. Near the own goal.
        const bool first = gameSideBallPlayer(static_cast<std::uint8_t>(sideIndex(*this)), 0) == st.slot;
        if (first && sideOf(a, b) == side && d >= 48 && d <= 96 && d8(a, st.facing) <= 48) {
            w = 139;
            // For d from 48 to 64 two draws in three change to 130; from 65 to 96 it stays 139.
            if (d <= 64 && sysRandomNext() % 3u != 0)
                w = 130;
        } else if ((sysRandomNext() & 1u) != 0 && f <= 32) {
            if (s < 1536)
                w = d < 24 ? 129 : 121;
            else
                w = d < 24 ? 118 : 121;
        } else {
            w = byD(d);
        }
    } else {
        // 3. Elsewhere.
        const std::int32_t dm = d8(m, st.facing);
        // The coin is drawn before the angles are looked at, so a number is used up even when they
        // fail. Reordering the tests would shift later random results.
        if ((sysRandomNext() & 1u) != 0 && d <= 32 && f <= 32) {
            if (s < 1536)
                w = byD(d);
            else
                w = d < 24 ? 136 : 138;
        } else if (st.speed > 2560 && dm >= 96) {
            w = 143;
        } else {
            // The larger of the two offsets decides, so an aim far from the facing gets the wider
            // stretch even when the approach itself is nearly straight.
            w = byD(std::max(d, dm));
        }
    }
    // 4. A low ball is met with the sliding reach.
    const plBallPathPoint Pn = plBallPathAt(n);
    if (Pn.y > heightHere(*this, w, 0) + 32.0f && d < 96 &&
        (ability2(1) > 60 || static_cast<std::int32_t>(sysRandomNext() % 100u) < s50(*this, 1))) {
        // A ball rising at 376 or more and slower than 8192 gets no motion at all; the caller then
        // tries its next contact frame.
        if (ball->vspeed <= -376.0f && ball->speed < 8192)
            return 0;
        w = d < 24 ? 362 : 450;
    }
    // 5. Against a close opponent, the shielding stretches.
    Player* O = plreach::opposingFirst(*this);
    if (O != nullptr && O->st.slot < kGameSlots) {
        const std::uint16_t toO = st.angleTo[O->st.slot];
        const std::int32_t e = d8(toO, u);
        if ((e > 48 || d8(st.baseFacing, u) > 48 || st.ownGoalDistSq < 0x900000) &&
            !(e > 96 && d8(st.ownGoalAngle, st.wantDir) >= 64) && d8(toO, b) <= 32 && isReachOpponentClose()) {
            // The caller uses this side only for motion 145; for 147 and 148 it works the side out
            // anew.
            plReachMirrorOut = side;
            if (st.speed > 4352 && d8(st.moveDir, st.facing) <= 32) {
                st.wantDir = st.moveDir;
                plReachMirrorOut = sideOf(u16(st.kickAim), toO);
            }
            // The angle e between the opponent and the approach picks the stretch: 20 gives 145,
            // 40 gives 147, 80 gives 148 and 110 gives 146. If the opponent is already playing
            // that motion, the next line swaps it.
            w = e <= 24 ? 145 : e <= 48 ? 147 : e <= 96 ? 148 : 146;
            if (plays(O, w))
                w = w == 146 ? 119 : w == 147 ? 148 : 147;
        }
    }
    // 6. No copy of a neighbour's motion.
    if (plays(plreach::otherBallPlayer(*this), w)) {
        // Only one swap is made and the replacement is not compared again. The opponent's motion
        // matters only when the other ball player is not playing w, and a motion without an entry,
        // such as 139, stays as it is.
        switch (w) {
        case 118: case 129: case 362: w = 136; break;
        case 136: case 145: w = 129; break;
        case 138: w = 121; break;
        case 146: w = 119; break;
        case 147: w = 148; break;
        case 148: w = 147; break;
        case 450: w = 362; break;
        default: break;
        }
    } else if (plays(O, w)) {
        switch (w) {
        case 118: case 129: w = 136; break;
        case 136: w = 129; break;
        case 138: w = 121; break;
        case 146: w = 119; break;
        default: break;
        }
    }
    return u16(w);
}

// Tries up to three contact frames and starts the first motion that passes every test. Inside the
// loop a return of 0 gives up the whole reach, while continue only drops the present frame. It
// answers 1 when a reach or a block reaction has started. Speed, action and animation are set only
// in step 16, but a failed try may leave st.wantDir and the shared contact point changed.
std::int32_t Player::startBallReach(float playSpeed)
{
    Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr || gameMatch() == nullptr)
        return 0;
    // The reach is for a ball the player does not hold: a lunge at the ball
    // at his own feet would only knock it away from him.
    if (plcIsHolder(*this))
        return 0;
    // 1.
    const std::int32_t L = distToOpponentLead();
    const std::uint16_t A = st.ballAngle;
    const std::uint16_t rev = u16(ball->dir + 0x8000);
    // Forward speed against vertical speed in 1/256 units, with 1 added so that a level ball does
    // not divide by zero. Speed 3072 and vertical speed 2047 give 384, a ratio of 1.5.
    const std::int32_t flatness = ball->speed * 256 / (plcTrunc(std::fabs(ball->vspeed)) + 1);
    const float scale = plcSpeedScale();
    // 2. Out of reach.
    const std::int32_t q16 = plMotionFrameCount(16, playSpeed);
    const plBallPathPoint B16 = plBallPathAt(q16);
    const plBallPathPoint B12 = plBallPathAt(q16 - plcT(4));
    // True for a ball lower than 320 at the contact frame or with the opposing lead at 0x24000 or
    // more. It decides whether a block reaction may stand in for a reach that is out of range or
    // too fast.
    const bool lowOrPressed = B16.y > -320.0f || L >= 0x24000;
    // 0x90000 is 768 squared. Both the contact point and the one four time units earlier must be
    // outside it, since a fast ball may be in range at only one of them.
    if (distSqToPoint(B16.x, B16.z) >= 0x90000 && distSqToPoint(B12.x, B12.z) >= 0x90000)
        return lowOrPressed ? (startBlockReaction(0) != 0 ? 1 : 0) : 0;
    // 3. A team-mate better placed keeps the ball.
    const std::int32_t q8 = plMotionFrameCount(8, playSpeed);
    const plBallPathPoint B8 = plBallPathAt(q8);
    if (Player* mate = plreach::otherBallPlayer(*this); mate != nullptr && mate->st.slot < kGameSlots) {
        if (d8(mate->st.ballAngle, A) <= 32 && B8.y > -544.0f && mate->isInActionGroupA()) {
            const std::int32_t mine = wholeDist(st.pos[0], st.pos[2], B8.x, B8.z);
            const std::int32_t his = wholeDist(mate->st.pos[0], mate->st.pos[2], B8.x, B8.z);
            const std::int32_t ba = mate->getBallAction();
            // He gives way only to a team-mate who is nearer to the point, at least 256 units away
            // from him and already in action 10 or 37.
            if (his < mine && st.distSqTo[mate->st.slot] >= static_cast<float>(0x10000) && (ba == 10 || ba == 37))
                return 0;
        }
    }
    // 4.
    std::uint16_t m = u16(st.kickAim);
    // H and m live outside the loop. The aim m is settled on the first try and kept, while H
    // enters a later try as the one before left it.
    std::uint16_t H = st.facing;
    Player* O = plreach::opposingFirst(*this);
    for (std::int32_t k = 0; k <= 4; k += 2) {
        // The contact frame goes 16, 14, 12, so each further try meets the ball earlier on its
        // path.
        const std::int32_t f = 16 - k;
        // 5.
        const std::int32_t n = plMotionFrameCount(f, playSpeed);
        const plBallPathPoint P = plBallPathAt(n);
        // Upwards is negative, so this is a ball climbing faster than 3008; it ends the whole
        // reach, not just this frame.
        if ((flatness < 384 || d8(ball->dir, A) <= 112) && P.vspeed < -3008)
            return 0;
        const std::uint16_t B = angleToPoint(P.x, P.z);
        const std::int32_t S = speedOver(wholeDist(st.pos[0], st.pos[2], P.x, P.z), n);
        // 6. Aim and face, fixed on the first try.
        if (k == 0) {
            const float apx = static_cast<float>(st.attackDir) * P.x;
            if (S >= 3584 && d8(B, st.baseFacing) >= 96 && apx < -9264.0f && d8(B, st.facing) <= 48) {
                if (d8(B, st.baseFacing) < 72) {
                    H = B;
                    m = plTurnToward(m, B, u16(0x4000 + static_cast<std::int32_t>(sysRandomNext() & 15u) * 256));
                } else {
                    const float s = st.pos[2] < 0.0f ? -1.0f : 1.0f;
                    // The target lies at 0.8 or 0.9 of his x beside the touchline on his side of
                    // the pitch: from x = -10000 that is -8000 or -9000.
                    float tx = static_cast<float>(9 - static_cast<std::int32_t>(sysRandomNext() & 1u)) / 10.0f * st.pos[0];
                    float tz = s * 8729.0f;
                    if (d8(angleToPoint(tx, tz), ball->dir) <= 32) {
                        // If the touchline target lies nearly along the ball's own path, the aim
                        // moves to the nearer goal line, halfway between him and the touchline: z
                        // = 1000 gives 4864.5.
                        tx = -13465.0f * (st.pos[0] < 0.0f ? -1.0f : 1.0f);
                        tz = (st.pos[2] + s * 8729.0f) / 2.0f;
                    }
                    H = m = plTurnToward(angleToPoint(tx, tz), B, 0x2000);
                }
            } else {
                const std::int32_t kind = plMotionContactKind(anime);
                if (kind == 0 || kind == 3 || kind == 4 || kind == 13) {
                    // A fast run away from the base facing cannot be turned into a play back
                    // against it when the own goal is over 4096 units off. The speed limit falls
                    // by 12 per point of penalty, so 20 points lower it to 5648.
                    if (st.ownGoalDistSq > 0x1000000 && d8(st.moveDir, st.baseFacing) >= 80 && d8(m, st.moveDir) >= 96 &&
                        st.speed >= 5888 - 12 * st.speedPenalty)
                        return 0;
                    // The aim has to be corrected before H is derived from it, or he would still
                    // turn towards the old one.
                    m = steerClearOfOwnGoal(m);
                    H = thirdToward(st.facing, m);
                } else {
                    H = plTurnToward(thirdToward(rev, m), st.facing, 0x2000);
                }
            }
        }
        // 7.
        const float px = std::clamp(P.x, -13481.0f, 13481.0f);
        // The approach direction falls back to the ball's angle. A fast, straight run comes first
        // because he cannot leave it quickly, then the line the ball comes along, then the contact
        // point if he already faces it.
        std::uint16_t U = A;
        if (d8(st.moveDir, st.facing) <= 32 && st.speed > 4352)
            U = st.moveDir;
        else if (d8(A, rev) <= 32)
            U = rev;
        else if (d8(B, st.facing) <= 32)
            U = B;
        // 8.
        std::int32_t w = chooseReachMotion(px, S, d8(U, m), d8(U, st.facing), A, U, B, m, sideOf(U, m), n);
        if (w == 0)
            continue;
        std::int32_t v = sideOf(U, m);
        // When the approach lies more than 80/256 off his facing, a straight reach gives way to
        // turning motion 149, or 150 if the ball's direction is 96 or more off the aim. This also
        // replaces the mirror flag set before the call.
        auto behindCheck = [&] {
            H = U;
            if (d8(U, st.facing) > 80 && d8(ball->dir, m) >= 48) {
                const bool wide = d8(ball->dir, m) >= 96;
                w = wide ? 150 : 149;
                H = plTurnToward(st.facing, U, 0x4000);
                v = sideOf(wide ? st.facing : st.moveDir, H);
            }
        };
        switch (w) {
        case 119: case 131: case 139: case 450: v ^= 1; H = U; break;
        // The flag has to be flipped first, because its new value gives the sign of the offset: 0
        // becomes 1, and H lies 0x2000 (1/8 turn) below U.
        case 120: v ^= 1; H = u16(v == 1 ? U - 0x2000 : U + 0x2000); break;
        case 130: v ^= 1; H = u16(v == 1 ? U - 0x800 : U + 0x800); break;
        case 121: case 138: v ^= 1; behindCheck(); break;
        case 118: case 129: case 136: behindCheck(); break;
        case 143: v = sideOf(m, anime->getBodyAngle()); break;
        case 145: v = plReachMirrorOut; break;
        case 147: case 148: v = sideOf(B, H); break;
        default: break;
        }
        // 9. Contact test mode and radius.
        const float ax = static_cast<float>(st.attackDir) * st.pos[0];
        const float az = std::fabs(st.pos[2]);
        // These are only the first values. Step 15 may replace them, and its last test, for a ball
        // behind the own goal line or a slow one, has the final word.
        std::int32_t mode = -1;
        std::int32_t rad = 0x9000;
        if (ax <= -9264.0f && (az <= 2344.0f || (az <= 5160.0f && L < 0x400000))) {
            rad = 0x14400;
            // Without an opposing first player the way counts as free; with one, all the
            // conditions below must hold.
            bool free = true;
            if (O != nullptr && O->st.slot < kGameSlots) {
                const plBallPathPoint B32 = plBallPathAt(plcT(32));
                free = O->st.action != 34 && O->getBallAction() != 4 &&
                       st.distSqTo[O->st.slot] >= static_cast<float>(0x40000) &&
                       O->distSqToPoint(B32.x, B32.z) >= 0x40000 && d8(O->st.ballAngle, ball->dir) <= 96 &&
                       (static_cast<float>(st.attackDir) * P.x >= -13465.0f || std::fabs(P.z) >= 963.0f) &&
                       distSqToPoint(P.x, P.z) <= O->distSqToPoint(P.x, P.z);
            }
            mode = free ? 0 : -1;
        } else {
            const float line = gameAiSideLineX(static_cast<std::uint8_t>(sideIndex(*this)));
            mode = (ax <= -6732.5f || std::fabs(st.pos[0] - line) <= 3072.0f) ? 0 : -1;
        }
        // 10.
        plReachContactFrame = static_cast<std::uint8_t>(f);
        Contact C = probe(*this, w, f, H, v, P, n);
        // Kept from the first probe, since later ones overwrite C; step 17 compares it with the
        // speed limit.
        const std::int32_t needed = C.R;
        // When he would have to speed up and the contact point lies off to the side of H, the
        // straight motion is exchanged for one that turns.
        if (C.R > st.speed && C.R > 2560) {
            const std::int32_t dh = d8(C.D, H);
            bool changed = false;
            if (w == 118 || w == 136) {
                if (dh >= 96) {
                    w = 124, changed = true;
                } else if (dh >= 32) {
                    w = 149, v = sideOf(st.moveDir, H), changed = true;
                }
            } else if (w == 121 || w == 130 || w == 138 || w == 139) {
                if (dh >= 96) {
                    w = 125, changed = true;
                } else if (d8(m, H) >= 32) {
                    w = 150;
                    const std::uint16_t t = plMotionTurnAngle(150, 90);
                    // H is offset by the motion's own turn on the side given by the old v, so v
                    // may only be worked out again afterwards.
                    H = u16(v == 0 ? U - t : U + t);
                    v = sideOf(m, U);
                    changed = true;
                }
            }
            // The contact point depends on motion, angle and mirror, so a change in them makes the
            // earlier D and R useless.
            if (changed)
                C = probe(*this, w, f, H, v, P, n);
        }
        if (d8(m, H) >= 96 && P.y < C.y - 16.0f) {
            if (ball->speed < 4096)
                continue;
            w = 400;
        }
        // 11. The run speed cap.
        std::int32_t D = C.D, R = C.R;
        std::int32_t V = 0;
        // Below 4352 he may gain 1024, and a run straight ahead is allowed at least 3840: speed
        // 2000 gives 3840, speed 4000 gives 5024. Above that he keeps nine tenths, so 6000 gives
        // 5400.
        if (st.speed < 4352)
            V = std::max(std::min(st.speed + 1024, 6912), 3840 - 8 * d8(u16(D), st.moveDir));
        else
            V = std::clamp(st.speed * 9 / 10, 5376, 7424);
        // Moving straight on adds a quarter of his speed: 5400 at speed 6000 becomes 6900. The
        // limit of 7680 comes after this bonus.
        if (d8(u16(D), st.moveDir) <= 16 && d8(u16(D), st.facing) <= 16)
            V += st.speed / 4;
        V = std::min(V, 7680);
        if (plays(this, 368) || plays(this, 916))
            V = std::max(std::min(V, 7 * st.speed / 10), 3584);
        // 12. The second motion choice.
        bool straightTo14 = false;
        bool abandon = false;
        // Handles a ball coming straight at him that he must speed up to meet. True means w and H
        // are settled and the caller's other tests are skipped. Far from the own goal or from the
        // opposing lead it takes 125, otherwise 119 two times in three and 720 the third.
        auto firstClause = [&]() -> bool {
            if (d8(rev, U) <= 40 && R > st.speed && d8(B, ball->dir) <= 32 && R > 2048) {
                if (st.ownGoalDistSq > 0x1900000 || L > 0x40000) {
                    w = 125, H = U;
                } else if (sysRandomNext() % 3u != 0) {
                    w = 119, H = U;
                } else {
                    w = 720;
                    const std::uint16_t t = plMotionTurnAngle(720, 180);
                    H = u16(v == 0 ? U - t : U + t);
                }
                return true;
            }
            return false;
        };
        auto orHigher = [&](std::int32_t first, std::int32_t second) {
            // Smaller y is higher. If the first motion touches at -100, a ball at -150 is more
            // than 40 above it and takes the second.
            return P.y < heightHere(*this, first, f) - 40.0f ? second : first;
        };
        switch (w) {
        case 143:
            C = probe(*this, 143, f, H, v, P, n);
            D = C.D, R = C.R;
            // Dropped when he is already far too fast for the meeting: at speed 6000 a needed 4400
            // fails, as 4400 + 1536 is less than 6000.
            abandon = R + 1536 < st.speed;
            break;
        case 119: case 120:
            if ((w == 119 || R >= 3584) && R > 2048 && d8(u16(D), st.facing) <= 32) {
                w = 143;
                H = st.facing;
                v = sideOf(m, st.facing);
                abandon = R + 1536 < st.speed;
                if (!abandon)
                    C = probe(*this, 143, f, H, v, P, n);
                straightTo14 = true;
            }
            break;
        case 148:
            if (d8(u16(D), st.facing) <= 32) {
                w = 145;
                if (st.speed > 4352 && d8(st.moveDir, st.facing) <= 32) {
                    H = st.moveDir;
                    if (O != nullptr && O->st.slot < kGameSlots)
                        v = sideOf(m, st.angleTo[O->st.slot]);
                }
            }
            break;
        case 130: case 139:
            if (firstClause())
                break;
            if ((R > 4096 || st.speed > 4864) && d8(u16(D), st.facing) <= 32 && d8(u16(D), st.moveDir) <= 32) {
                w = 142, H = B, v = sideOf(m, u16(D));
            } else if ((d8(u16(D), A) >= 112 || d8(u16(D), st.facing) >= 112) && R > 2560) {
                w = 125, H = U;
            } else if (pressureTest() != 0 && d8(m, B) <= 40 && d8(u16(D), st.moveDir) <= 32 && R > 2560) {
                w = 151, H = A;
            }
            break;
        case 121: case 129: case 136: case 138:
            if (firstClause())
                break;
            if (R > 2560 && d8(u16(D), H) <= 40) {
                // The further the aim is from H, the more the motion turns: 40 or more gives 142,
                // 20 to 39 gives 721, less gives 140, each with a partner for a higher ball.
                const std::int32_t e = d8(m, H);
                if (e >= 40)
                    w = orHigher(142, 1246);
                else if (e >= 20)
                    w = orHigher(721, 141);
                else
                    w = orHigher(140, 1245);
                v = sideOf(m, H);
            }
            break;
        case 118:
            if (R > 2560 && d8(u16(D), H) <= 32) {
                w = 140;
                v = sideOf(H, u16(st.kickAim)) ^ 1;
            }
            break;
        case 450:
            abandon = isMovingAhead() && st.speed >= 6912;
            break;
        default:
            break;
        }
        if (abandon)
            continue;
        if (w == 140 || w == 141 || w == 142 || w == 144 || w == 721) {
            // The final motion test: a ball off to the side is met with the
            // turning reach.
            if (d8(st.ballAngle, u16(D)) >= 72 && d8(st.ballAngle, H) >= 72) {
                w = 1160;
                // The turning reach is tried only on a ball no more than 4 above its contact
                // height.
                if (P.y < heightHere(*this, 1160, f) - 4.0f)
                    continue;
                const std::int32_t cur = plMotionId(anime);
                const bool keepMirror = cur == 21 || cur == 22 || cur == 23 || cur == 182 || cur == 183 || cur == 190 ||
                                        (cur >= 194 && cur <= 199);
                v = keepMirror ? anime->f.mirror : sideOf(H, st.facing);
            }
        }
        if (!straightTo14) {
            // 13.
            w = avoidSameReachMotion(w);
            // The substitution may have changed w, so the direction and speed are measured again
            // before the contact test.
            C = probe(*this, w, f, H, v, P, n);
            D = C.D, R = C.R;
            if (L > 0x24000 && checkContactMotion(u16(w), f, H, V, v, 0, n, playSpeed, 3) == 0) {
                // A refused contact normally costs only this frame; the flag marks a refusal that
                // ends the reach.
                if (gameContactGiveUp != 0)
                    return 0;
                continue;
            }
            if (st.speed >= 2048 && !clampRunTurn(u16(D)))
                D = plContactRunDir;
            R = std::min(R, capRunSpeedForMotion(w, limitSpeedByTurn(V, u16(D), st.moveDir, 128, 1)));
            // The floor comes after the cap and wins over it, so he never drops more than 3584 at
            // once: from 6000 he keeps at least 2416.
            R = std::max(R, st.speed - 3584);
        }
        // 14. Height.
        const float y = P.y;
        float c = C.y;
        // With the opposing lead more than 576 units away (0x51000 squared) he can be choosy: an
        // oncoming ball over 32 above or 48 below the contact height drops this frame.
        if ((y < c - 32.0f || y > c + 48.0f) && L > 0x51000 && (L > 0xC4000 || d8(ball->dir, u16(D)) >= 96) &&
            d8(ball->dir, A) >= 96)
            continue;
        // The vertical speed that brings the contact height to the ball in n + 1 frames: from -100
        // to -200 with n = 9 it is -10 per frame, times the scale.
        std::int32_t Vy = plcTrunc((y - c) * scale / static_cast<float>(n + 1));
        if (pressureTest() != 0) {
            // Positive is downwards, so pressure takes 192 to 319 off the jump.
            Vy += 192 + static_cast<std::int32_t>(sysRandomNext() & 127u);
        } else if (ball->speed < 4096 && st.ownGoalDistSq > 0x1900000 && std::fabs(y - c) > 8.0f &&
                   std::fabs(plBallPathAt(n + 1).y - c) < std::fabs(y - c)) {
            // A slow ball far from the own goal that would be nearer the contact height one frame
            // later drops this try.
            continue;
        }
        if (d8(ball->dir, u16(D)) >= 112 && Vy > 768)
            continue;
        if (ball->speed < 16384 && d8(ball->dir, A) >= 96 && st.ownGoalDistSq > 0x1900000 && Vy > 768)
            continue;
        // 15. The jump.
        Vy = plcTrunc(clampJumpSpeed(static_cast<float>(D), static_cast<float>(w), static_cast<float>(Vy)));
        const std::int32_t k5 = k5For(*this, L);
        bool limited = false;
        if (R > 1024) {
            jumpSpeeds(*this, u16(D), R, Vy, 0, k5);
            // The limiter hands its two results back through shared variables, so they are read
            // straight after the call.
            R = plContactRunSpeed;
            Vy = plReachVSpeedOut;
            limited = true;
        }
        // From here c is the height the limited jump really reaches. If the -10 per frame above is
        // cut to -5, c becomes -150 and stays 50 short of the ball; the tests below judge that
        // gap.
        c += static_cast<float>(Vy) * static_cast<float>(n + 1) / scale;
        if (!(Vy < 768 && y >= c - 72.0f && d8(ball->dir, A) <= 96)) {
            if ((d8(st.facing, A) <= 48 || ball->speed < 8192) && d8(st.moveDir, st.facing) <= 32 &&
                isWayToPathPointClear(n, 2))
                mode = 0;
        }
        if (static_cast<float>(st.attackDir) * P.x < -13529.0f && y < c + 32.0f) {
            mode = -2;
            rad = 0x90000;
        } else if (ball->speed < 5632) {
            mode = 128;
        }
        if (float* cp = contactPoint()) {
            // The contact point is carried along the run for n + 1 frames. It is stored before the
            // last tests, so a failed try leaves its point behind until the next one overwrites
            // it.
            cp[0] = C.x + gameAngleXf(u16(D), static_cast<float>(R)) * static_cast<float>(n + 1) / scale;
            cp[1] = c;
            cp[2] = C.z + gameAngleZf(u16(D), static_cast<float>(R)) * static_cast<float>(n + 1) / scale;
        }
        // These four motions need a ball falling at 752 or more and a height within 24 of the
        // contact.
        if ((w == 119 || w == 120 || w == 131 || w == 146) && (P.vspeed < 752 || std::fabs(y - c) > 24.0f))
            continue;
        // 16. Start.
        if (ballReachableAtFrame(n, 1, mode, rad) != 0) {
            // Asked before the state changes below and kept for the choice between action 37 and
            // 36.
            const bool under = pressureTest() != 0;
            turnBySteps(H);
            anime->startMotionAt(w, 0.0f, v != 0, 6.0f, 2);
            anime->f.frameStep = playSpeed;
            st.contactState = 3;
            st.wantDir = H;
            if (!limited && R > 1024) {
                reachJumpSpeeds(u16(D), R, Vy, 0);
                R = plContactRunSpeed;
                Vy = plReachVSpeedOut;
            }
            // The turn is spread over the frames up to contact, 0x2000 over 16 frames being 512
            // each; the lower limit of 1 avoids a division by zero.
            st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, H) / std::max(n, 1));
            st.kickAim = m;
            st.moveDir = u16(D);
            st.speed = R;
            st.motionSpeed = R;
            st.vel[1] = static_cast<float>(Vy) / scale;
            reachVerticalAdjust();
            // Taken after the adjustment, so the first frame's height includes whatever that call
            // did to the vertical speed.
            st.pos[1] = st.vel[1];
            st.workWordC = u16(R);
            st.contactFrame = static_cast<std::uint8_t>(f);
            setAction(under ? 37 : 36, 3);
            st.stateFlags |= 0x1000u;
            postSyncEvent(2);
            return 1;
        }
        // 17. A ball too fast to reach from the first try: block it.
        if (k == 0 && needed > k5 && lowOrPressed && startBlockReaction(0) != 0)
            return 1;
    }
    // None of the three contact frames passed, and no reach was started.
    return 0;
}

}  // namespace game
