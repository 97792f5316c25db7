// The late choice of the holding modes once a direction is picked: shoot,
// dribble straight at goal, pass, or go to holding mode 3.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"

using namespace carry;

namespace {

// The cast drops any fraction of F() before the multiplication, so callers compare frame counts
// with a whole multiple of the truncated value.
std::int32_t seconds(std::int32_t n) { return n * static_cast<std::int32_t>(F()); }

}  // namespace

// Runs a fixed list of tests, and the first that succeeds settles the decision and returns true;
// false leaves it to the caller. The order is therefore the priority: shots, the run at goal,
// passes, then mode 3. In dir, 0xFFFF means that no direction was picked. Angles are 16 bits with
// 0x10000 to the full turn, so 0x2000 is 45 degrees.
bool plAiHoldPassOrRun(game::Player* player, std::uint16_t dir)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const std::int32_t L = t->comLevel;
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing, own = p->st.ownGoalAngle;
    const std::int32_t since = static_cast<std::int32_t>(t->framesSinceKick);

    // Set-up.
    std::int32_t b = scale(p, 25, 40);
    if (trait(p, 16))
        b += 30;
    // This replaces the sum built so far, so a key role with push level 0 ends at 99 - 30 = 69.
    if (roleKey(p, 2) || roleKey(p, 3) || roleKey(p, 10))
        b = 99;
    if (gameAiPushLevel(side) == 0)
        b -= 30;
    // Clamping comes last, so an overshoot still counts against the deduction: 80 + 30 - 30 stays
    // 80. The result serves as a percentage in the random tests below.
    b = b < 0 ? 0 : b > 99 ? 99 : b;
    const std::uint16_t across = inward(p);
    const std::uint8_t nearest = nearestOpponent(p, 0);
    const bool mate = plAiHasRatedTeamMate(p);
    const std::uint16_t h = plAiHeading(p);
    std::uint16_t turn = dir != 0xFFFF ? diff(dir, h) : 0x8000;
    const std::uint16_t g = diff(G, h);
    // While the heading is within 45 degrees of goal, a direction pointing almost straight away
    // from goal is discarded, which sends it into the own-goal branch below.
    if (g < 0x2000 && dir != 0xFFFF && diff(dir, G) >= 0x7001)
        dir = 0xFFFF;
    std::uint16_t gd;
    // The 0xFFFF test must precede the last clause, which would otherwise measure an angle from
    // the marker value.
    if ((L >= 5 && dir != 0xFFFF && diff(dir, across) >= 0x5800 && absf(x) > 9264.0f) || dir == 0xFFFF ||
        (since > seconds(2) && diff(dir, B) >= 0x7001)) {
        // From here on dir is a real angle. Setting turn and gd to a half turn, the largest
        // difference, makes the later "at least this far off" tests pass whatever the true angles
        // are.
        dir = own;
        turn = 0x8000;
        gd = 0x8000;
    } else {
        turn = diff(dir, h);
        gd = diff(dir, G);
    }

    // Shot and run at goal while the goal path is open.
    if (t->goalPathOpen != 0) {
        // Multiplying by d makes larger values mean further forward for either side. Better
        // abilities allow earlier shots: scaled values of 20 and 30 lower the limit from 8240 to
        // 7940.
        if (absf(z) < 4392.0f && d * x > static_cast<float>(8240 - 6 * (scale(p, 17, 30) + scale(p, 25, 40)))) {
            // The division is whole: b = 50 gives 1280 * 12 + 256 = 15616. At the cap of 99 it is
            // 30664, so the 16-bit cast below loses nothing.
            const std::int32_t w = ((b * 256) / 10) * 12 + 256;
            if (g < 0x1800 && (!clearSq(p, G, static_cast<std::uint16_t>(w), 768.0f * 768.0f) || gd >= 0x2000)) {
                gameAiAddShotTactic(0, p);
                return true;
            }
            // A heading further off goal, up to 56 degrees, is accepted only when dir leads at
            // least 135 degrees away from it.
            if (g < 0x2800 && gd >= 0x6000) {
                gameAiAddShotTactic(0, p);
                return true;
            }
        }
        if (!(L >= 5 && !possession())) {
            const float gsq = static_cast<float>(p->st.goalDistSq);
            // The draw comes first, so a random number is consumed whenever this line is reached,
            // even if the angles then fail.
            if (static_cast<std::int32_t>(sysRandomNext() % 100) < b && diff(f, G) < 0x1000 && diff(dir, f) > 0x1C00 &&
                plAiCountInConeCore(p, G, 0x1000, gsq, 1) < 2 && plAiCountInConeAhead16(p, G, gsq) >= 2) {
                gameAiAddRunEntry(p, 7, G);
                gameAiAddMoveTactic(p, 1);
                return true;
            }
        }
    }

    // Shot from close range.
    const bool nearGoal = absf(z) < 3880.0f && d * x > static_cast<float>(10288 - 256 * L);
    // The close-range limit falls with level, from 10288 at level 0 to 9008 at level 5. The first
    // alternative has no limit on z but needs the base facing to be near the goal angle.
    if ((L >= 5 && diff(B, G) < 0x1800 && d * x > 8496.0f) || nearGoal) {
        // A shot needs dir to demand a real turn away from the heading; the worse the heading is
        // for goal, the larger that turn must be. A small turn leaves the dribble possible.
        if ((g < 0x2000 && turn >= 0x1801) || (g < 0x5000 && turn >= 0x5001) ||
            (dir == own && !possession() && p->st.goalDistSq < 2560 * 2560 && diff(B, G) < 0x2000)) {
            gameAiAddShotTactic(0, p);
            return true;
        }
    }

    // Dribble straight at goal.
    bool run = false;
    const std::int32_t gsq = p->st.goalDistSq;
    if (t->goalPathOpen != 0 || plAiGoalRunChance(p, 0)) {
        // The squared limits stand for distances between 4096 and 10240; the tighter test below
        // stops at 6144.
        if (gsq > 0x1000000 && gsq < 0x6400000 && diff(B, G) < 5888 && gd >= 0x2000) {
            run = g < 0x1800;
            if (p->st.action == 14)
                run = true;
        }
        if (gsq > 0x1000000 && gsq < 0x2400000 && diff(B, G) < 0x1800 && gd >= 0x3800 && g < 0x2800)
            run = true;
    }
    const std::int32_t rc = plAiRoleClass(p->st.slot);
    if ((rc == 4 || rc == 5) && ((gd >= 0x2000 && g < 0x1800) || (gd >= 0x7000 && g < 0x4000)))
        run = true;
    // The player must beat the nearest opponent by more than 10: 46 against 35 passes, 45 does
    // not. Without a valid opponent the other value is 0.
    if (plAiGoalRunChance(p, 2) && turn >= 0x1801 && ((gd >= 0x4000 && g < 0x3000) || (gd >= 0x3800 && g < 0x1000))) {
        const game::Player* o = validSlot(nearest) ? slotPlayer(nearest) : nullptr;
        const std::int32_t other = o != nullptr ? scale(o, 6, 40) : 0;
        if (scale(p, 6, 40) > other + 10 && gameRandomPercent(static_cast<std::uint16_t>(b)))
            run = true;
    }
    // This cancels whatever the tests above decided, so it has to follow all of them.
    if (L < 2)
        run = false;
    const bool skipRun = L >= 5 && absf(z) > 5160.0f && diff(h, B) < 0x1000 && cost(p, G) >= 80;
    if (run && !skipRun) {
        // A facing within 2048 of the goal angle is kept; otherwise the stick aims at an angle
        // taken from goal towards the facing, which avoids a sharp swing.
        std::uint16_t a = diff(f, G) <= 2048 ? f : toward(G, f, 2048);
        if ((plAiInAttackedPenaltyArea(p) || absf(x) > 10288.0f) && diff(G, B) > 0x2000)
            a = L >= 5 ? G : across;
        // It cannot undo the choice just above, since that one needs G and B more than 0x2000
        // apart.
        if (L >= 5 && diff(G, B) < 0x1000)
            a = B;
        gameAiAddStickEntry(p, 0, a);
        return true;
    }

    // Passes when the direction is poor.
    if (t->ballPlayerFacesBack == 0) {
        bool poor = diff(dir, B) >= 0x5000;
        if (plAiBallInOwnZone(p) && absf(z) > 5160.0f && diff(dir, across) >= 0x6000)
            poor = true;
        if (cost(p, dir) >= 51)
            poor = true;
        // Role 0 passes sooner, from a cost of 31 instead of 51.
        if (poor || (p->st.role == 0 && cost(p, dir) >= 31)) {
            // The attempts run from the receiver list to passes aimed by angle, and the first that
            // succeeds ends the search.
            if (plAiTryPassToReceiverList(p, false))
                return true;
            if (plAiBallInOwnHalf(p) && plAiTryPassToReceiverList(p, true))
                return true;
            if (scale(p, 25, 40) < 50 && gameAiTryPass(p, f, 80, 0x4800) != 0)
                return true;
            const std::uint16_t m = toward(G, f, static_cast<std::uint16_t>(diff(G, f) / 2));
            if (gameAiTryPass(p, m, 50, 0x2800) != 0)
                return true;
        }
    }
    if (gd >= 0x4000 && g <= 0x3000) {
        const std::int32_t setting = gameAiHolderSetting(side);
        // Only the part of the setting above 50 counts: 80 gives 30 percent, or 60 with role key
        // 5.
        std::int32_t tt = setting >= 50 ? setting - 50 : 0;
        if (roleKey(p, 5))
            tt += 30;
        if (gameRandomPercent(static_cast<std::uint16_t>(tt)) && plAiTryOneTwo(p, 1))
            return true;
    }
    if (plAiBallInOwnHalf(p)) {
        const bool first = turn >= 0x4001 && !clearSq(p, G, 0x2000, 1536.0f * 1536.0f);
        const bool second = diff(G, h) < 0x1000 && diff(G, dir) > 0x1000;
        const std::uint8_t k = t->attackSituation;
        const bool both = k == 2 || k == 10 || k == 11;
        // The second condition counts only in situations 2, 10 and 11; the first, a pressed player
        // facing a turn beyond 90 degrees, counts in each.
        if ((first || (both && second)) && plAiTryPassToReceiverList(p, false))
            return true;
    }
    bool back = dir == own && possession();
    // Starting at 1 keeps the block below shut unless the cone count really ran and found nobody,
    // or back is set.
    std::int32_t count = 1;
    if (cost(p, dir) >= 31) {
        if (absf(x - game::gameAiOffsideLine(side)) < 2048.0f)
            back = true;
        if (p->st.role != 0) {
            const std::uint8_t keeperSlot = side == 0 ? 1 : 12;
            count = static_cast<std::int32_t>(plAiCountInConeCore(p, perceivedAngle(p, keeperSlot), 0x2000,
                                                                  perceivedSq(p, keeperSlot), 2));
        }
    }
    if (count == 0 || back) {
        const bool ownZone = plAiBallInOwnZone(p);
        const std::uint16_t w = toward(G, h, ownZone ? 0x2000 : 0x3000);
        const std::int32_t R = ownZone ? 80 : 50;
        // The angle widens with time since the kick: 300 frames give 3000 + 12288 = 15288, or
        // 19384 in situations 4 to 6. The clamp keeps the 16-bit cast from wrapping.
        std::int32_t width = static_cast<std::int16_t>(static_cast<std::uint16_t>(since)) * 10 + 0x3000;
        if (t->attackSituation >= 4 && t->attackSituation <= 6)
            width += 4096;
        width = width < 0 ? 0 : width > 0xFFFF ? 0xFFFF : width;
        if (gameAiTryPass(p, w, R, static_cast<std::uint16_t>(width)) != 0)
            return true;
        if (diff(h, B) < 0x2800 && diff(dir, B) > 0x2800 && gameAiTryPass(p, h, 20, 0x3000) != 0)
            return true;
        if (plAiBallInOwnHalf(p) && t->ballPlayerFacesBack != 0 && since > seconds(3) &&
            gameAiTryPass(p, h, 1, 0x5000) != 0)
            return true;
    }
    if (turn >= 0x2000 && plAiTryThroughPass(p, 3))
        return true;
    if (plAiDirectionStillGood(p, dir) && t->ballPlayerFacesBack != 0 && !near(p, 1024.0f)) {
        // With the goal direction blocked the hold entry is made only when
        // dir itself points near the goal.
        if (clearSq(p, G, 0x2000, 1536.0f * 1536.0f) || diff(dir, G) < 0x1000)
            gameAiAddMoveTactic(p, 7);
        // Returns true even if no entry was added, so the keeper pass and the tests after it are
        // not tried.
        return true;
    }
    if (plAiCanPassBackToKeeper(p, dir) != 0) {
        gameAiAddPassTactic(0, p, side == 0 ? 1 : 12);
        return true;
    }
    if ((!mate || diff(dir, G) >= 0x4801) && plAiTryPassKindB(p, 1))
        return true;
    if (rc == 4 && plAiHoldWideRunRoll(p)) {
        // Mode 3 needs the facing already turned fairly well inward while dir points outward, or a
        // facing close to inward with a high cost that way.
        if ((diff(across, f) < 0x4800 && diff(dir, across) >= 0x6000) || (diff(across, f) < 0x2000 && cost(p, across) >= 80)) {
            plAiSetHoldMode(p, 3);
            return true;
        }
    }
    if (plAiCountTouchTurns(p) >= 2 && plAiTryPassKind(p, 5))
        return true;
    return false;
}
