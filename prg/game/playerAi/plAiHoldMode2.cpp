// Holding mode 2 of the computer's ball holder: under pressure near his
// own or the middle zones he shoots or passes when he can, otherwise
// shields and turns, and hands over to mode 1 or mode 3.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHoldSteps.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

using namespace carry;
using namespace holdstep;

namespace {

std::int32_t seconds(std::int32_t n) { return n * static_cast<std::int32_t>(F()); }
bool inModeTwo(game::Player* p) { return squad(p)->aiRecord.workWords[0] == 2; }
// Without the limits the cast would wrap: 0x11000 would turn into a narrow 0x1000 cone.
std::uint16_t clampWidth(std::int32_t w) { return static_cast<std::uint16_t>(w < 0 ? 0 : w > 0xFFFF ? 0xFFFF : w); }

}  // namespace

// Tells whether the pressure still justifies mode 2. It needs an opponent near, a closed goal
// path, a position away from the touch line and an attack situation other than 1 to 3.
bool plAiHoldModeTwoKeep(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = team(p);
    if (t == nullptr || squad(p) == nullptr)
        return false;
    // The margin makes mode 2 harder to leave than to enter and so prevents flicker. The opponent
    // counts as near within 1280 before entry but within 1792 once inside, and the |z| limit grows
    // from 7193 to 7705.
    const float m = inModeTwo(p) ? 512.0f : 0.0f;
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const game::Player* o = opposingLead(p);
    if (o != nullptr && clearSq(p, p->st.baseFacing, 0x2000, 4096.0f * 4096.0f) && d * x - m > d * o->st.pos[0])
        return false;
    if (t->goalPathOpen != 0 || gameAiWidePlayFlag(const_cast<gameAiTeam*>(t)) != 0 || absf(z) > 7193.0f + m)
        return false;
    const float r = 1280.0f + m;
    const std::uint8_t k = t->attackSituation;
    // The random draw applies to entering the mode. A holder already in mode 2 passes without it.
    return near(p, r) && k != 1 && k != 2 && k != 3 && (inModeTwo(p) || roll(scale(p, 10, 40)) < 20);
}

// Returns 0 with the direction stored in carrierStickAngle, 1 when the frame has been settled by a
// pass or a change of mode, and 255 when there is no usable direction. The caller must read the
// angle only after 0.
std::int32_t plAiHoldModeTwoDirection(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = team(p);
    if (t == nullptr)
        return 255;
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    const std::uint16_t back = add(B, 0x8000);
    const float z = p->st.pos[2];
    const game::Player* o = opposingLead(p);
    // Without an opposing player the huge value fails each distance test below, which means no
    // pressure.
    const float e = o != nullptr ? perceivedSq(p, o->st.slot) : 1.0e12f;
    const bool facesBack = t->ballPlayerFacesBack != 0;
    if (e < 1280.0f * 1280.0f && facesBack && plAiBallInAttackHalf(p)) {
        const std::uint8_t m = gameAiCompareSideValues(sideOf(p));
        const std::uint8_t r = gameAiStepRate(gameAiPassRiskSetting(sideOf(p)), 1);
        if (plAiTryPassToReceiverList(p, m != 0 && r < 40))
            return 1;
    }
    if (e < 768.0f * 768.0f) {
        for (std::int32_t w : {10240, 16384})
            if (w < 0x5800 && gameAiTryPass(p, f, 80, static_cast<std::uint16_t>(w)) != 0)
                return 1;
        // Under close pressure, level 3 and above gets pass tactic 6 in a passing situation and
        // otherwise leaves for mode 1. Lower levels also leave, except in their own middle zone,
        // where the search for a direction goes on.
        if (t->comLevel >= 3 || !plAiBallInOwnMid(p)) {
            if (!(t->comLevel >= 3 && plAiPassSituation(p, G))) {
                plAiSetHoldMode(p, 1);
                return 1;
            }
            gameAiAddPassTactic(6, p, 255);
            return 1;
        }
    }
    std::uint16_t c = gameAiFirstCheapOctant(p, plAiHoldAheadRow(p), 8, 30);
    // Facing back, with the ball close and the cheap direction almost equal to the heading, the
    // holder gives that direction up. From the fifth touch he first tries a pass, and otherwise
    // 255 is returned.
    if (facesBack && e < 2048.0f * 2048.0f && p->st.ballDist <= 256 && c != 0xFFFF && diff(c, h) < 0x2000) {
        if (game::TeamPlayer* tp = squad(p))
            tp->aiRecord.workWords[3] = 0;
        if (plAiConsecutiveTouches(p) >= 5 && gameAiTryPass(p, f, 80, 0x4000) != 0)
            return 1;
        c = 0xFFFF;
    }
    // Close to the touch line a direction across the pitch is swapped for one along the line. The
    // pressure turn angle decides between base facing and its reverse, with the split at 90
    // degrees.
    if (c != 0xFFFF && absf(z) > 7961.0f && (diff(c, 0x4000) < 0x3000 || diff(c, 0xC000) < 0x3000)) {
        const std::uint16_t tt = gamePlayerPressureTurnAngle(p, c, 0x40000);
        c = diff(tt, B) > 0x3FFF ? back : B;
    }
    if (c == 0xFFFF)
        return 255;
    // A turn above 112.5 degrees is softened by up to 90 degrees toward the heading if this costs
    // less than 10 extra. For a cost of 12, the softer direction may cost up to 21.
    if (diff(c, h) > 20480) {
        const std::uint16_t u = toward(c, h, 0x4000);
        if (cost(p, u) < cost(p, c) + 10)
            c = u;
    }
    if (plAiDirectionStillGood(p, c) && facesBack && p->st.speed > 2048 && diff(c, G) < 0x2000 && diff(G, h) > 0x4000)
        gameAiAddMoveTactic(p, 7);
    t->carrierStickAngle = c;
    return 0;
}

void plAiHoldBallMode2(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr || squad(p) == nullptr)
        return;
    std::uint16_t dir = 0xFFFF;
    if (stepOf(p) == 0) {
        plAiSetHoldStep(p, 1);
        plAiHoldCountdown(p) = fr(16);
    }
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    if (gameAiTryShot(p) != 0)
        return;
    if (plAiRoleClass(p->st.slot) == 4) {
        plAiSetHoldMode(p, 3);
        return;
    }
    if (plAiTryThroughPass(p, 0))
        return;
    // Neither this stick entry nor the next one ends the frame, so the step 1 rules below still
    // run.
    if (t->goalPathOpen != 0 && absf(x) < 9264.0f)
        gameAiAddStickEntry(p, 0, B);
    if (plAiGoalRunChance(p, 0) && absf(z) < 5160.0f && !clearSq(p, B, 0x1800, 1536.0f * 1536.0f))
        gameAiAddStickEntry(p, 3, G);
    if (stepOf(p) == 1) {
        if (diff(h, B) < 0x3000 && plAiPassOpening(p)) {
            gameAiAddPassTactic(6, p, 255);
            return;
        }
        const std::int32_t r = plAiHoldModeTwoDirection(p);
        if (r == 1)
            return;
        if (r == 0)
            dir = t->carrierStickAngle;
        const std::int32_t since = static_cast<std::int32_t>(t->framesSinceKick);
        if (dir != 0xFFFF && since > seconds(4) && cost(p, add(dir, 0x8000)) < 30) {
            gameAiAddStickEntry(p, 1, add(dir, 0x8000));
            plAiSetHoldMode(p, 1);
        }
        if (plAiBallInOwnHalf(p) && (dir == 0xFFFF || diff(f, B) < 0x2000) && plAiTryPassKindD(p))
            return;
        std::int32_t n = plAiConsecutiveTouches(p);
        if (dir == 0xFFFF) {
            if (gameAiTryPass(p, 0xFFFF, 80, 0x4800) != 0 || gameAiTryPass(p, B, 50, 0x3800) != 0)
                return;
            // The limit rises from 0, so a free octant is preferred to a merely tolerable one, and
            // the search stops at the first hit.
            for (std::uint32_t limit : {0u, 30u, 50u}) {
                dir = gameAiFirstCheapOctant(p, plAiHoldAheadRow(p), 8, limit);
                if (dir != 0xFFFF)
                    break;
            }
        } else if (diff(dir, f) > 0x3FFF || (diff(dir, B) > 0x4800 && t->ballPlayerFacesBack == 0) ||
                   since > seconds(3)) {
            // More touches make the holder less choosy. With 2 touches R is 54 and the cone
            // 0x3000; with 12 touches R is 24 and the cone reaches its cap of 0x8000. R never
            // falls below 1.
            std::int32_t R = (20 - n) * 3;
            if (R < 1)
                R = 1;
            std::int32_t W = (n + 4) * 0x800;
            if (W > 0x8000)
                W = 0x8000;
            if (gameAiTryPass(p, dir, R, clampWidth(W)) != 0 || gameAiTryPass(p, dir, R, clampWidth(W + 0x1800)) != 0 ||
                (plAiBallInOwnHalf(p) && gameAiTryPass(p, dir, R + 30, clampWidth(W + 0x1800)) != 0))
                return;
        }
        // More than nine touches, or still no direction, ends mode 2 whatever the countdown says.
        if (n > 9 || dir == 0xFFFF) {
            plAiSetHoldMode(p, 1);
            return;
        }
        if (plAiPassSituation(p, dir) || (d * x < -9264.0f && plAiHoldBackPassAngle(p, dir))) {
            gameAiAddPassTactic(6, p, 255);
            return;
        }
        if (t->ballPlayerFacesBack == 0 && diff(dir, add(B, 0x8000)) < 0x3000 && gameAiTryPass(p, h, 35, 0x3800) != 0)
            return;
        push(p, dir, false);
    }
    // The countdown guarantees a minimum stay; after that plAiHoldModeTwoKeep decides each frame.
    // While he stays, the goal direction is preferred to the chosen one, provided its cost is at
    // most 30.
    if (plAiHoldCountdown(p) != 0 || plAiHoldModeTwoKeep(p)) {
        if (plAiIsBallControlBusy(p))
            return;
        if (cost(p, G) <= 30)
            gameAiAddStickEntry(p, 1, G);
        else if (dir != 0xFFFF && cost(p, dir) <= 30)
            gameAiAddStickEntry(p, 1, dir);
        return;
    }
    plAiSetHoldMode(p, 1);
}
