// The target of a ball played ahead of the receiver: how far in front of
// him it lands, searched step by step against the opponents who could get
// there first, with the wing ball, the sideways offsets and the early ball
// into space, then the spread by skill and the limits of the pitch.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/pass/gamePlayerPassCommon.h"

namespace game {

namespace {

using namespace plshot;
using namespace plpass;

struct Pt {
    float x = 0.0f, z = 0.0f;
};
Pt along(Pt p, std::uint16_t a, std::int32_t len)
{
    return {p.x + gameAngleXf(a, static_cast<float>(len)), p.z + gameAngleZf(a, static_cast<float>(len))};
}
// Zero and negative input give 0, so sqrt is not handed a negative number; the fraction is cut
// off, not rounded.
std::int32_t isqrtI(std::int32_t v) { return v > 0 ? static_cast<std::int32_t>(std::sqrt(static_cast<float>(v))) : 0; }
std::int32_t distPt(Pt a, Pt b) { return isqrtI(gameSquaredDistanceInt(a.x, a.z, b.x, b.z)); }
std::uint16_t angleFrom(Pt a, Pt b) { return plAngleBetween(a.x, a.z, b.x, b.z); }
Pt posOf(const Player& p) { return {p.st.pos[0], p.st.pos[2]}; }
std::uint8_t* candidatePairOf(std::uint8_t side)
{
    // The fallback lets callers index the result without a null check. It is one shared, writable
    // array, so a write through the returned pointer would change the fallback for both sides.
    static std::uint8_t none[2] = {255, 255};
    MatchState* s = gameMatch();
    return s != nullptr ? s->aiFrame.candidatePair[side & 1] : none;
}
// A z moved toward the centre line by d.
float towardCentre(float z, float d) { return z >= 0.0f ? z - d : z + d; }

// Frames a player needs for dist at his base run speed; a player without
// a run speed never gets there.
constexpr std::int32_t kNever = 0x7FFF;
std::int32_t framesToCover(std::int32_t dist, std::int32_t c, const Player* p)
{
    // A speed of zero or below would otherwise divide by zero or give negative times. The product
    // is formed in 64 bits, since dist times c could overflow 32 bits; with c = 256, a dist of
    // 3000 at speed 25600 takes 30.
    if (p == nullptr || p->st.baseSpeed <= 0)
        return kNever;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(dist) * c / p->st.baseSpeed);
}

}  // namespace

// Works in stages on shared locals: a smallest lead n, a direction w, then a loop that lengthens
// the lead while the receiver wins the race to the landing point. What stopped the loop (t, i, P,
// F) decides the wing, sidestep and early-ball cases, and only afterwards come the floor at n, the
// spread, the aim correction and the pitch limits. Without a ball it returns before writing
// anything, so the earlier target stays.
void computeLeadTarget(Player& p, Player& R, std::int32_t dR, std::int32_t r)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return;
    const std::uint8_t rid = R.st.slot;
    // Multiplying an x by dir makes larger values mean deeper in the attacking direction, so one
    // comparison serves both teams.
    const std::int32_t dir = p.st.attackDir;
    const std::uint16_t att = p.st.baseFacing;
    const std::uint8_t other = plcSideIndex(p) ^ 1;
    const std::int32_t kind = passKind(p);
    const bool lofted = kind == 3 || kind == 7;
    // Measured against the reverse of the attack, so a small g means the receiver lies behind the
    // passer.
    const std::int32_t g = d8(p.st.angleTo[rid], static_cast<std::uint16_t>(att + 0x8000));
    const std::int32_t s = datmanScaleAbove(p.ability(12), 30);
    // A reference: each assignment to lead below, including those during the search, lands
    // directly in the passer's stored lead.
    std::int32_t& lead = leadDist(p);

    // The smallest lead.
    std::int32_t n = 0;
    if (lofted) {
        const std::int32_t base = pct(s - 20) ? dR / 8 : dR / 6;
        n = std::max(base + 8 * g + 512, 1536);
        // goalDistSq is squared, so 0x1900000 stands for 5120 units; closer than that, the
        // computed lead is replaced by a short 640.
        if (R.st.goalDistSq < 0x1900000)
            n = 640;
    } else {
        const std::int32_t q = rnd(2 * (198 - r - s));
        if (d8(p.st.angleTo[rid], p.st.facing) <= 32 || p.ability2(12) >= 80 || pct(s - 50))
            n = q + dR / 10 + 512;
        else
            n = q + dR / 8 + 1024;
        // Near the goal (under 5120) or for a ball played backwards the lead is 640; between 5120
        // and 8192 it is 1024, and only beyond that does the value from the roll survive.
        if (R.st.goalDistSq < 0x1900000 || g <= 56)
            n = 640;
        else if (R.st.goalDistSq < 0x4000000)
            n = 1024;
    }

    // The search starts from where the receiver will be after frames(32) at his present velocity,
    // not from where he stands; only z is held inside the pitch here.
    Pt L{R.st.pos[0] + R.st.vel[0] * static_cast<float>(frames(32)),
         std::clamp(R.st.pos[2] + R.st.vel[2] * static_cast<float>(frames(32)), -8729.0f, 8729.0f)};
    lead = n;
    std::int32_t o = 0;
    if (p.st.distSqTo[rid] >= static_cast<float>(0x900000) && std::fabs(L.z) > 7961.0f)
        L.z = towardCentre(L.z, 128.0f);
    // Four tenths of the distance from the passer to the shortest landing point, at most 1536: a
    // distance of 3000 gives 1200. It is used near the end, against leads that are too small for
    // the pass.
    const std::int32_t e4 = std::min(4 * distPt(posOf(p), along(L, att, n)) / 10, 1536);

    std::int32_t M = r >= 60 ? 8192 : 5120;
    const std::int32_t room = static_cast<std::int32_t>(std::fabs(13465.0f * static_cast<float>(dir) - L.x));
    // The search may use only part of the room left to the goal line, half for a lofted ball and
    // two thirds otherwise. With 6000 left the caps are 3000 and 4000.
    M = std::min(M, lofted ? room / 2 : room * 2 / 3);

    // The lead direction; only the third case may be reset to the attack.
    std::uint16_t w = att;
    bool resetAllowed = false;
    if (R.st.action == 5 && kickVariant(R) == 1) {
        w = kickDir(R);
        // With n equal to M the loop below runs exactly one step, so this lead is checked but not
        // lengthened; the next case does the same with M = n.
        n = M = lead = 512;
    } else if (R.st.goalDistSq <= 0x2400000 && static_cast<float>(dir) * p.st.pos[0] + static_cast<float>(n) < 13465.0f) {
        w = att;
        M = n;
    } else {
        w = static_cast<float>(dir) * L.x > 5376.0f ? angleFrom(L, {13337.0f * static_cast<float>(dir), 0.0f}) : att;
        resetAllowed = true;
    }

    const std::int32_t c = fps() * 256 / 60;
    std::int32_t t = 0, i = 0, l = n;
    const Player* F = nullptr;
    Pt P;
    bool endRules = false;
    // Captures w and o by reference, so a point computed before either changes is stale. That is
    // why P is recomputed after w is reset.
    auto pointAt = [&](std::int32_t len) {
        Pt q = along(L, w, len);
        q.z += static_cast<float>(o);
        return q;
    };
    for (i = 0, l = n; l <= M; ++i, l += 512) {
        P = pointAt(l);
        // Deep enough: the ball goes no further in.
        if (std::fabs(P.z) >= 3112.0f && static_cast<float>(dir) * P.x > 11417.0f) {
            // This lead can be smaller than n, and the floor after the search would then raise it
            // again. Halving n lets more of it through: with L.x at 10500 the lead is 917, which n
            // = 1536 would overrule but 768 does not.
            lead = 11417 - static_cast<std::int32_t>(std::fabs(L.x));
            if (pct(s - 60))
                n = std::max(n * 5 / 10, 512);
            break;
        }
        if (std::fabs(P.z) < 3112.0f && static_cast<float>(dir) * P.x > 9520.0f) {
            lead = 512;
            if (pct(s - 60))
                n = std::max(n * 5 / 10, 512);
            break;
        }
        if (gameMatch() != nullptr && gameMatch()->clock.modeByte1 == 4)
            break;
        const Pt probe = along(P, w, 8 * g + 512);
        // The result is ignored; the call is made for the candidate pair read on the next line, so
        // the two must stay in this order.
        p.nearestOpponentAhead(probe.x, probe.z);
        F = plcPlayerAt(candidatePairOf(other)[0]);
        // t is the receiver's advantage in frames: the opponent's time to P minus his own, an
        // allowance by role, and 2 per step. With 60 against 40, a role other than 0 and i = 3, t
        // = 60 - (40 + 4 + 6) = 10.
        t = (F != nullptr ? framesToCover(distPt(posOf(*F), P), c, F) : kNever) -
            (framesToCover(l, c, &R) + (R.st.role == 0 ? frames(32) : 4) + 2 * i);
        const std::uint16_t ballToP = angleFrom({ball->pos[0], ball->pos[2]}, P);
        // An opponent already running along the ball's own line to P counts as 16 frames quicker,
        // but only from the second step and when that line is well off the attack direction.
        if (i > 0 && d8(ballToP, att) >= 32 && F != nullptr && d8(angleFrom(posOf(*F), P), ballToP) <= 32 &&
            d8(F->st.moveDir, ballToP) <= 32)
            t -= 16;
        if (i <= 2 && resetAllowed && w != att) {
            // The direction toward goal survives the first three steps only with a clear margin, a
            // larger one for a wide receiver, and no opponent within 2048 units (0x400000
            // squared).
            const bool fine = t > 12 && (std::fabs(R.st.pos[2]) <= 5160.0f || t > 24) &&
                              p.nearestOpponentAhead(P.x, P.z) > 0x400000;
            if (!fine) {
                w = att;
                P = pointAt(l);
                resetAllowed = false;
            }
        }
        // The margin demanded grows with the length and shrinks with lower skill: s = 59 and i = 3
        // need 1 - 4 + 16 = 13. On failure lead is not updated, so it keeps the last accepted
        // length, or n at the first step.
        if (t < i / 2 - (99 - s) / 10 + 16) {
            endRules = true;
            break;
        }
        lead = l;
        // Takes effect from the next step, as P is already computed; the shift toward the centre
        // adds up with each accepted step.
        if (L.z > 4136.0f && pct(s))
            o -= 192;
        else if (L.z < -4136.0f && pct(s))
            o += 192;
        if (t <= 6 && w != att)
            break;
    }

    if (endRules) {
        const std::int32_t sigma = R.st.pos[2] >= 0.0f ? 1 : -1;
        bool wing = false;
        if (t < 0 || i <= 4) {
            const std::uint16_t toLine = angleFrom(posOf(R), {R.st.pos[0], 8729.0f * static_cast<float>(sigma)});
            const float rz = std::fabs(R.st.pos[2]);
            if (d8(toLine, p.st.angleTo[rid]) <= 64 && t < 4 && rz >= 1832.0f && rz < 7705.0f && w == att && F != nullptr &&
                rz > std::fabs(F->st.pos[2])) {
                wing = true;
                if (i <= 4 && t < -4) {
                    // Overrides the rejected step: the length that lost the race is used after
                    // all, because the sideways offset takes the ball away from the opponent.
                    lead = l;
                    if (static_cast<float>(dir) * R.st.pos[0] > 9264.0f) {
                        o = 384 * sigma;
                    } else {
                        // Aims at z 7961 on the receiver's side, within the limit. From z 6000 the
                        // offset wanted is 1961, but l = 640 caps it at 1280 or less.
                        std::int32_t off = static_cast<std::int32_t>(7961.0f * static_cast<float>(sigma) - R.st.pos[2]);
                        const std::int32_t lim = std::min(p.crossLateralLimit(&R, w), 2 * l);
                        off = std::clamp(off, -lim, lim);
                        o = off;
                    }
                    // Bit 2 also exempts this ball from the pull toward the centre applied to long
                    // lofted passes below.
                    setPassFlags(p, passFlags(p) | 2u);
                } else {
                    w = att;
                    P = pointAt(l);
                    if (p.st.controlKind != 0 && R.st.role > 7)
                        setPassFlags(p, passFlags(p) | 8u);
                }
            }
        }
        std::int32_t best = F != nullptr ? distPt(posOf(*F), P) : 0;
        if (t <= 4 && !wing) {
            // The first two offsets go toward the centre. The outward ones join only where they
            // keep the ball in: 7705 + 512 = 8217 and 6681 + 1024 = 7705. An offset must strictly
            // beat the current distance, so ties keep the earlier choice.
            std::int32_t tries[4] = {-512 * sigma, -1024 * sigma, 0, 0};
            std::int32_t count = 2;
            if (!(lofted && std::fabs(P.z) >= 6681.0f)) {
                if (std::fabs(P.z) < 7705.0f)
                    tries[count++] = 512 * sigma;
                if (std::fabs(P.z) < 6681.0f)
                    tries[count++] = 1024 * sigma;
            }
            for (std::int32_t k = 0; k < count; ++k) {
                const std::int32_t d = isqrtI(p.nearestOpponentAhead(P.x, P.z + static_cast<float>(tries[k])));
                if (d > best) {
                    best = d;
                    o = tries[k];
                }
            }
        }
        if (i == 0 && (kind == 1 || p.st.distSqTo[rid] < static_cast<float>(0x1000000))) {
            const std::uint16_t forward =
                angleFrom(posOf(p), {p.st.pos[0] + 2048.0f * static_cast<float>(dir), p.st.pos[2]});
            // Only a clearly lost race at the very first step qualifies, and the bar drops further
            // by a roll that widens with lower skill. The lead becomes twice the best gap found
            // above, so 900 gives 1800.
            if (t <= -12 - rnd((99 - s) / 5) && d8(forward, w) <= 64) {
                setPassFlags(p, passFlags(p) | 4u);
                lead = 2 * best;
            }
        }
    }
    if (lead < n || lead < 0)
        lead = n;

    // The spread by the passer's skill, wider for an awkward pass.
    const std::int32_t e = d8(p.st.angleTo[rid], p.st.facing);
    const std::int32_t cls = (99 - s) / 10;
    const bool wide = (cls <= 1 ? e >= 80 : cls <= 3 ? e >= 72 : e >= 64) || kickCountdown(p) != 0 ||
                      (passFlags(p) & 1u) != 0;
    std::int32_t spread = 0;
    if (cls <= 1) {
        spread = wide ? rnd(dR / 4) : 0;
    } else if (cls <= 3) {
        spread = 64 + static_cast<std::int32_t>(sysRandomNext() & 31u);
        if (wide)
            spread += rnd(dR / 3);
    } else {
        spread = 64 + rnd(4 * (99 - s));
        if (wide)
            spread += rnd(dR / 2);
    }
    const std::int32_t v = d8(att, p.st.angleTo[rid]);
    // Full spread straight along the attack, less as the pass turns away from it: at v = 64 a
    // spread of 100 becomes 75.
    spread = spread * (256 - v) / 256;

    // Aim correction: away from the first opponent when he stands nearer the
    // line to the receiver than the aim does.
    {
        const plBallPathPoint b8 = plBallPathAt(frames(8));
        const std::uint16_t A = plAngleMidway(angleFrom({b8.x, b8.z}, P), w);
        // Asked again at P because the calls above used other points, and F must be the opponent
        // nearest the final one.
        p.nearestOpponentAhead(P.x, P.z);
        F = plcPlayerAt(candidatePairOf(other)[0]);
        if (F != nullptr && d8(att, A) <= 32 && t < -4) {
            const std::int32_t rawF = plAngleDiff(angleFrom({b8.x, b8.z}, posOf(*F)), p.st.angleTo[rid]);
            const std::int32_t rawA = plAngleDiff(A, p.st.angleTo[rid]);
            if (rawF < rawA) {
                // The turn is only what rawF lacks up to a limit: n = 640 gives 448 + 1024 = 1472,
                // so rawF = 500 turns w by 972.
                const std::int32_t step = std::min(7 * n / 10 + 1024, 3072) - rawF;
                if (step > 0)
                    w = plTurnToward(angleFrom(posOf(*F), posOf(R)), w, static_cast<std::uint16_t>(step));
            }
        }
    }
    const std::int32_t toR = d8(att, p.st.angleTo[rid]);
    if (toR <= 48 && !(R.st.action == 5 && kickVariant(R) != 0))
        lead += (48 - toR) * spread / 48;
    if (lofted && dR <= 4096)
        lead = std::max(lead, e4);

    Pt T = along(L, w, lead);
    T.z += static_cast<float>(o);
    // A lead still short of e4 is made up sideways by half the shortfall: 640 against 1200 moves
    // the target 280.
    if (lead < e4)
        T = along(T, L.z >= 0.0f ? 0x4000 : 0xC000, std::min((e4 - lead) / 2, 1024));
    if (lofted && dR >= 5120 && (passFlags(p) & 2u) == 0) {
        if (r100() < s && std::fabs(T.z) > std::fabs(p.st.pos[2]) && std::fabs(T.z) > 5657.0f) {
            T.z = towardCentre(T.z, 1024.0f);
        } else if (std::fabs(T.z) > 8217.0f) {
            T.z = towardCentre(T.z, 512.0f);
            // A second pull is needed for very wide targets: 8900 becomes 8388, still beyond 8217,
            // and then 7876.
            if (std::fabs(T.z) > 8217.0f)
                T.z = towardCentre(T.z, 512.0f);
        }
    }
    // The limit is tighter in the central band before the goal. The rule on staying ahead of the
    // receiver runs after this clamp and takes precedence over it.
    const float xl = std::fabs(T.z) >= 2344.0f ? 12441.0f : 11929.0f;
    T.x = std::clamp(T.x, -xl, xl);
    // At least 256 in front of the receiver.
    if (dir > 0)
        T.x = std::max(T.x, R.st.pos[0] + 256.0f);
    else
        T.x = std::min(T.x, R.st.pos[0] - 256.0f);
    targetX(p) = static_cast<std::int32_t>(T.x);
    targetZ(p) = static_cast<std::int32_t>(T.z);
}

}  // namespace game
