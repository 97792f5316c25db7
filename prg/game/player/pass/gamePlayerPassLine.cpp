// The turn of a pass away from the opponents who threaten its line: up to
// two interceptors are found, and the line is moved in steps of 768 until
// it clears them or the tries run out.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/pass/gamePlayerPassServices.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using plshot::d8;
using plshot::sc;

using plpass::framesAt;

// Turns the angle of a pass until the one or two opponents near its line no longer block it. The
// lane scan leaves up to two slots in the match state's candidate pair; these are filtered,
// written back and used for the tries. Margin, number of tries and direction of turning are
// settled first, and a loop then tests one angle per round against where each opponent will be.
// The result is an angle only: the input angle when no turn applies, otherwise a clear one, the
// one with the widest gap, or the middle between the two opponents.
bool validSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

// (a - b) taken as a 16-bit value is at most half a turn.
bool onPositiveSide(std::uint16_t a, std::uint16_t t) { return static_cast<std::uint16_t>(a - t) <= 0x8000; }

// The on-line threshold by the frames the interceptor needs (in 128s).
std::int32_t onLineThreshold(std::int32_t f)
{
    static const std::int32_t kTable[] = {18, 18, 16, 12, 10, 8};
    // Distances of six steps or more fall outside the table and take 6: 700 units give 700 / 128 =
    // 5 and a threshold of 8, while 800 give 6 and a threshold of 6.
    return f >= 0 && f <= 5 ? kTable[f] : 6;
}

}  // namespace

std::uint16_t Player::adjustPassForOpponents(Player* passer, std::uint16_t dir, std::int32_t w, std::int32_t n)
{
    Ball* b = plMatchBall();
    MatchState* ms = gameMatch();
    if (passer == nullptr || b == nullptr || ms == nullptr)
        return dir;
    Player& P = *passer;
    const std::uint8_t rs = P.st.targetSlot;
    Player* R = validSlot(rs) ? plcPlayerAt(rs) : nullptr;
    const plBallPathPoint p10 = plBallPathAt(framesAt(10));
    // A ball still low after ten frames, with a pass 80/256 of a turn or more off the facing,
    // keeps its angle.
    if (p10.y < static_cast<float>(plcReach(P, 144)) && d8(dir, P.st.facing) >= 80)
        return dir;
    if (R == nullptr)
        return dir;
    const std::uint16_t attack = P.st.baseFacing;
    // The turn goes on if any one of these holds: the receiver is more than 4608 from goal, the
    // pass is within 48/256 of the attack direction, or fewer than two opponents are within 1024.
    if (!(R->st.goalDistSq > 21233664 || d8(dir, attack) < 48 || plAiCountOpponentsWithin(&P, 1048576.0f) < 2))
        return dir;
    const std::int32_t kind = plpass::kickKind(P);
    const bool high = kind == 3 || kind == 7;
    const bool across = d8(0, dir) >= 48 && d8(0, dir) <= 80;
    if (high) {
        // High kinds ignore the caller's w, so both the lane scan and the side probes below use
        // the width set here.
        if (across && R->st.goalDistSq <= 21233664)
            w = 1024;
        else
            w = plshot::pct(datmanScaleAbove(P.ability(25), 40)) ? 1024 : 716;
    }
    const std::uint8_t other = static_cast<std::uint8_t>((P.st.side & 1u) ^ 1u);
    // The interceptors are the lane scan's pair: within w of the passer, lead
    // point within 24/256 of the line (48 close by).
    const std::int64_t w2 = static_cast<std::int64_t>(w) * w;
    // The square is taken in 64 bits and clamped because the range argument has 32; a w of 46341
    // would already overflow it.
    gameAiFindInLane(other, P.st.pos[0], P.st.pos[2], dir, 24,
                     static_cast<std::int32_t>(std::min<std::int64_t>(w2, 0x7FFFFFFF)));
    const std::uint8_t* found = gameAiCandidatePair(other);
    std::uint8_t c1 = validSlot(found[0]) ? found[0] : 255;
    std::uint8_t c2 = validSlot(found[1]) ? found[1] : 255;
    // The test for 255 comes first because the slot indexes angleTo. When the first is dropped the
    // second moves up, so a single remaining opponent is held in c1.
    if (c1 != 255 && d8(P.st.angleTo[c1], dir) >= 48) {
        c1 = c2;
        c2 = 255;
    } else if (c2 != 255 && d8(P.st.angleTo[c2], dir) >= 48) {
        c2 = 255;
    }
    if (c1 == 255)
        return dir;

    // The margin and the number of tries.
    const std::uint8_t flagB = plpass::flag(P, 1);
    std::int32_t m = 0;
    if (P.st.frameCountdown == 0 && (flagB & plpass::kFirstTime) == 0 && plpass::argA(P) < 64)
        m = kind == 1 ? 4 : 2;
    if (c2 == 255)
        m += (kind == 1 && d8(dir, attack) <= 16) ? 8 : 2;
    // A value of 99 gives 14 tries and 50 gives 14 - 49 / 16 = 11. The caller's n caps this, and
    // an n of zero or less skips the loop and returns dir.
    std::int32_t k = 14 - (99 - sc(P, 12, 30)) / 16;
    if (k > n)
        k = n;
    if (P.st.goalDistSq <= 67108864 && d8(dir, attack) >= 32 && d8(dir, attack) <= 96 && k > 8)
        k = 8;

    // The step between tries (0: both sides in turn).
    const std::uint16_t L = P.st.workHalf[1];  // the line the pass decision chose
    std::int32_t s = 0;
    if (P.st.controlKind == 0 && n > 5 && (plcStickWord() != 0 || d8(L, dir) >= 20) && d8(L, dir) >= 4) {
        // The sign leads back towards L: with L at 0x4000 and dir at 0x3800 the difference wraps
        // to 0xF800, so the step is +768.
        s = static_cast<std::uint16_t>(dir - L) > 0x8000 ? 768 : -768;
    } else if (!high && n > 5 && across) {
        m /= 2;
        k /= 2;
        if (kind == 1 || kind == 4) {
            if (std::fabs(R->st.pos[2]) < std::fabs(P.st.pos[2]) &&
                static_cast<float>(P.st.attackDir) * R->st.pos[0] > 9264.0f) {
                // A receiver far forward and nearer the middle than the passer gets a negative
                // margin, so opponents may be closer to the line: a threshold of 16 blocks only
                // below 8.
                m = -8;
                s = 0;
            } else {
                s = static_cast<std::uint16_t>(dir - attack) > 0x8000 ? 768 : -768;
            }
        } else {
            s = 0;
        }
    } else if (plshot::pct(sc(P, 12, 30)) && d8(dir, attack) <= 16 && (kind == 1 || kind == 4)) {
        // Probes two points w away from the ball, 8/256 of a turn to either side, and turns to the
        // side whose nearest opponent is farther off; a tie goes to the minus side.
        const auto dm = static_cast<std::uint16_t>(dir - 2048), dp = static_cast<std::uint16_t>(dir + 2048);
        const std::int32_t nm = P.nearestOpponentTo(b->pos[0] + static_cast<float>(gameAngleX(dm, w)),
                                                    b->pos[2] + static_cast<float>(gameAngleZ(dm, w)));
        const std::int32_t np = P.nearestOpponentTo(b->pos[0] + static_cast<float>(gameAngleX(dp, w)),
                                                    b->pos[2] + static_cast<float>(gameAngleZ(dp, w)));
        s = nm >= np ? -768 : 768;
    }
    if (d8(dir, attack) <= 24 && (flagB & 4u) != 0) {
        m /= 2;
        k /= 2;
        const float rz = R->st.pos[2];
        std::int32_t v = rz > 5160.0f ? -768 : rz < -5160.0f ? 768 : (dir > 0x8000 ? -768 : 768);
        if ((P.st.side & 1u) != 0)
            v = -v;
        s = v;
    }
    // The pair is shared state: choosePassReceiver and computePassTarget read it through
    // candidatePairOf, so they see the filtered slots until it is next written.
    ms->aiFrame.candidatePair[other][0] = c1;
    ms->aiFrame.candidatePair[other][1] = c2;

    const bool X = s != 0 && R->st.goalDistSq <= 21233664 && d8(dir, attack) >= 32 && d8(dir, attack) <= 96;
    const bool onLine = d8(P.st.angleTo[R->st.slot], dir) <= 14;
    const plBallPathPoint p0 = plBallPathAt(0);
    const plBallPathPoint p4 = plBallPathAt(framesAt(4));
    std::uint16_t T = dir, best = dir;
    std::int32_t bestGap = 0;
    std::uint16_t lastT = T;
    bool anyClear = false;
    for (std::int32_t i = 0; i < k; ++i) {
        // T moves on at the end of a round, so the angle actually tested is kept for the choice
        // after the loop.
        lastT = T;
        const std::uint8_t cands[2] = {c1, c2};
        bool firstBlocks = false, blocked = false;
        std::int32_t gLast = 0;
        for (int j = 0; j < 2; ++j) {
            Player* O = cands[j] != 255 ? plcPlayerAt(cands[j]) : nullptr;
            if (O == nullptr)
                continue;
            const std::int32_t f =
                plcTrunc(std::sqrt(gameSquaredDistance(O->st.pos[0], O->st.pos[2], p4.x, p4.z))) / 128;
            const float qx = O->st.pos[0] + O->st.vel[0] * static_cast<float>(f);
            const float qz = O->st.pos[2] + O->st.vel[2] * static_cast<float>(f);
            const std::int32_t g = d8(plAngleBetween(p0.x, p0.z, qx, qz), T);
            std::int32_t th = 16;
            if (onLine)
                th = onLineThreshold(f) + (O->st.role == 0 ? 4 : 0);
            gLast = g;
            // With a threshold of 16 and a margin of 4, a gap of 19 blocks and 20 does not. The
            // first blocker ends the check, so gLast is then his gap.
            if (g < th + m) {
                blocked = true;
                firstBlocks = j == 0;
                break;
            }
        }
        if (!firstBlocks && c2 == 255)
            return T;
        const bool clear = !blocked;
        anyClear = anyClear || clear;
        // Only a strictly wider gap replaces the best, so the earlier angle wins a tie.
        if (gLast > bestGap) {
            best = T;
            bestGap = gLast;
        }
        if (X) {
            // Near goal the walk must not lead away from L: it ends at T when the next step would
            // widen the difference. A clear T is probed with a step of 1.
            const std::int32_t sp = clear ? 1 : s;
            const auto next = static_cast<std::uint16_t>(T + sp);
            if (plAngleDiff(L, T) < plAngleDiff(L, next))
                return T;
        }
        if (clear)
            break;
        // Without a fixed step the growing jumps swing around the start: +768, -1536, +2304 and
        // -3072 give offsets of +768, -768, +1536 and -1536.
        if (s != 0)
            T = static_cast<std::uint16_t>(T + s);
        else
            T = static_cast<std::uint16_t>((i % 2 == 0) ? T + 768 * (i + 1) : T - 768 * (i + 1));
    }
    if (c2 == 255 || n <= 5)
        return best;
    Player* O1 = plcPlayerAt(c1);
    Player* O2 = plcPlayerAt(c2);
    if (O1 == nullptr || O2 == nullptr)
        return best;
    const auto a1 = static_cast<std::uint16_t>(O1->st.ballAngle + 0x8000);
    const auto a2 = static_cast<std::uint16_t>(O2->st.ballAngle + 0x8000);
    // Turning by half the difference gives the middle: 0x1000 and 0x3000 differ by 0x2000, so M is
    // 0x2000.
    const std::uint16_t M = plTurnToward(a2, a1, static_cast<std::uint16_t>(plAngleDiff(a1, a2) / 2));
    // Opposite answers mean that one opponent lies on each side of the angle, so the gap between
    // them is the way out when no try was clear.
    if (!anyClear && onPositiveSide(a1, lastT) != onPositiveSide(a2, lastT))
        return M;
    if (onPositiveSide(a1, L) != onPositiveSide(a2, L) && d8(lastT, L) > d8(M, L))
        return M;
    return best;
}

}  // namespace game
