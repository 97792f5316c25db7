// Whether a defender of a side without the ball steps out to engage the
// attack (behaviour 41): not while the ball is in the half his side
// attacks, and then by his ball-zone class, how near the other side's ball
// player is to goal, and how free the way to goal is.
#include <cstdint>

#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

using namespace op;

namespace {

// Steps 9 and 10 of the test: the ball in the own half and the other side's
// ball player close enough to goal, or the ball right at his feet.
std::int32_t closeTest(game::TeamPlayer* p, bool flagA, bool flagB)
{
    const float d = dirOf(p);
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* o = otherTeam(p);
    if (plAiBallInOwnHalf(p)) {
        if (p->st.action != 7)
            return 1;
        game::Player* O = storedPlayer(gameSideBallPlayer(side ^ 1, 0));
        game::Player* F = storedPlayer(gameSideBallPlayer(side, 0));
        // The defensive line's depth: the line setting and its shift, whose
        // rate 5 x setting + 33 stays within 0..99. The 0..99 depth setting
        // in that rate would pass a byte and wrap (50 read as 27, 45 as 2).
        const std::int32_t r = gameAiStepRate(
            static_cast<std::uint8_t>(5 * gameAiTeamSetting(side, gameAiLineSettingId::lineSetting) + 33),
            gameAiTeamSetting(side, gameAiLineSettingId::lineShift));
        float R = 24.0f * static_cast<float>(r) + 4096.0f;
        if (O != nullptr && F != nullptr && plAngleDiff(O->st.goalAngle, O->st.angleTo[F->st.slot]) > 0x1000)
            R += 1024.0f;
        const float bz = ballZ();
        if (d * bz < -5160.0f && flagA)
            R += 3072.0f;
        if (d * bz > 5160.0f && flagB)
            R += 3072.0f;
        if (O != nullptr && static_cast<float>(O->st.goalDistSq) < R * R)
            return 1;
        if (o != nullptr && o->goalPathOpen != 0)
            return 1;
        if (o != nullptr && o->spaceAhead != 0 && plAiRoleClass(static_cast<const game::Player*>(p)) >= 3)
            return 1;
        if (p->aiRecord.behaviour == 39 && O != nullptr && p->aiRecord.markTarget() == O->st.slot)
            return 1;
        if (p->aiRecord.behaviour == 41)
            return 1;
    }
    return p->st.ballDist < 512 ? 1 : 0;
}

// Step 8: the fall-through of class 5.
std::int32_t class5Tail(game::TeamPlayer* p)
{
    if (p->st.action != 7)
        return 1;
    return plAiAttackerRunTest(p) ? 0 : 1;
}

}  // namespace

std::int32_t plAiEngageTest(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    game::Ball* b = ball();
    if (p == nullptr || b == nullptr)
        return 0;
    const float d = dirOf(p);
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* o = otherTeam(p);
    if (d * gameAiBallPointX() > 0.0f)
        return 0;
    game::Player* H = holder();
    const std::uint8_t rc = plAiRoleClass(static_cast<const game::Player*>(p));
    if (p->aiRecord.behaviour != 41 && H == nullptr) {
        if (b->touchKind == 2 || b->touchKind == 3)
            return 0;
        if (rc == 4 && absf(b->pos[2]) > 5160.0f)
            return 0;
    }
    if (p->st.controlKind == 1 && gameAiComLevel() < 2)
        return 0;
    if (H == nullptr) {
        game::Player* O = storedPlayer(gameSideBallPlayer(side ^ 1, 0));
        if (O != nullptr) {
            if (o != nullptr && o->goalPathOpen == 0 && O->st.goalDistSq > 26625600)
                return 0;
            if (absf(O->st.pos[2]) > 5160.0f)
                return 0;
        }
    }
    if (!plAiBallInOwnHalf(p))
        return 0;
    const std::int32_t w = gameAiObservedFlank(p);
    const bool flagA = w == 2, flagB = w == 3;

    if (rc == 5) {
        if (H == nullptr)
            return class5Tail(p);
        game::Player* F = slotPlayer(gameSideBallPlayer(side, 0));
        const std::int32_t h = H->st.goalDistSq;
        if (F != nullptr && h - F->st.ownGoalDistSq < 1638400 && absf(H->st.pos[2]) > 2580.0f)
            return class5Tail(p);
        if (h < p->st.ownGoalDistSq)
            return 1;
        if (h < 5494336 && plAngleDiff(H->st.goalAngle, p->st.ownGoalAngle) < 0x1000 &&
            H->st.distSqTo[p->st.slot] < 1638400.0f)
            return 1;
        if (h < 17648401 && F != nullptr && game::contact::isFreeForAction(F))
            return 1;
        if (F != nullptr && h < F->st.ownGoalDistSq && h < 7929856)
            return 1;
        if (o != nullptr && o->goalPathOpen != 0)
            return 1;
        return class5Tail(p);
    }
    if (rc == 4) {
        game::Player* K = slotPlayer(side == 0 ? 1 : 12);
        if (K != nullptr) {
            const float r = 6144.0f * 6144.0f;
            const std::uint32_t a = plAiCountInConeCore(K, K->st.goalAngle, 0x1800, r, 1);
            const std::uint32_t bOwn = plAiCountInConeCore(K, K->st.goalAngle, 0x1800, r, 2);
            if (a >= bOwn)
                return p->st.ballDist < 512 ? 1 : 0;
        }
        if (p->st.action != 7)
            return closeTest(p, flagA, flagB);
        if (plAiAttackerRunTest(p))
            return 0;
        const float bz = ballZ();
        if ((d * bz >= 0.0f && flagB) || (d * bz < 0.0f && flagA) || absf(bz) <= 5160.0f ||
            (o != nullptr && o->goalPathOpen != 0))
            return closeTest(p, flagA, flagB);
        return p->st.ballDist < 512 ? 1 : 0;
    }
    return closeTest(p, flagA, flagB);
}
