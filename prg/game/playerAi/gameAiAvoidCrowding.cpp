// Keeps two team-mates from running for the same spot: in attack the
// player spreads away from his nearest team-mate; otherwise he stands off
// when a team-mate nearer his own target is in his way.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/gameHelpers.h"

// Picks between two cures for crowding and issues at most one order. The loop notes a team-mate
// close by whose own target is further off, and the spreading branch is tried first. Once that
// branch is entered it returns even when no order was needed, so the stand-off is reached only
// when spreading does not apply. The parameter r is the range within which the nearest team-mate
// counts.
void plAiAvoidCrowding(game::Player* player, float r)
{
    game::Manager* m = mk::manager();
    const game::MatchState* s = game::gameMatch();
    if (player == nullptr || m == nullptr || s == nullptr)
        return;
    const std::uint8_t side = mk::sideOf(player);
    const std::uint32_t first = player->st.slot <= 11 ? 1 : 12;
    const std::uint32_t ownTarget = static_cast<std::uint32_t>(player->distSqToPoint(player->st.targetX, player->st.targetZ));

    // The last team-mate within 1 m who is further from his own target.
    game::Player* crowd = nullptr;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::Player* q = m->getPlayerRef(n);
        if (q == nullptr || q == player || !q->isActive() || player->st.distSqTo[n] >= 65536.0f)
            continue;
        if (ownTarget < static_cast<std::uint32_t>(q->distSqToPoint(q->st.targetX, q->st.targetZ)))
            crowd = q;
    }

    const float d = mk::dirOf(player);
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    const std::uint8_t nearest = player->st.nearBySide[first == 1 ? 0 : 1][0];
    // Slot numbers run from 1 to 22, so any other value means there is no near team-mate and rules
    // out spreading.
    game::Player* R = nearest >= 1 && nearest <= 22 ? m->getPlayerRef(nearest) : nullptr;
    if (s->gameSideLostBall[side] == 0 && plAiOrderFirstCode(player) == 0 && ownTarget < 1048576u &&
        (d * player->st.pos[0] > d * bx || d * player->st.pos[0] > 0.0f) && R != nullptr && !plAiOrderHas(15, R) &&
        player->st.distSqTo[nearest] < r * r) {
        const std::uint16_t aR = R->st.angleTo[player->st.slot < kGameSlots ? player->st.slot : 0];
        const std::uint16_t at = R->angleToPoint(player->st.targetX, player->st.targetZ);
        const float L = std::floor(std::sqrt(R->distSqToPointF(player->st.targetX, player->st.targetZ)));
        const float step = plAngleDiff(at, aR) < 0x2000 ? L : 1792.0f;
        // His bearing from R is turned toward the target by at most 45 degrees. With aR 0 and at
        // 0x4000 he gets 0x2000 at 1792; within 45 degrees the result is the target's own bearing
        // and distance.
        const std::uint16_t a = plTurnToward(at, aR, 0x2000);
        const float nx = R->st.pos[0] + gameAngleXf(a, step);
        const float nz = R->st.pos[2] + gameAngleZf(a, step);
        // Points within 512 of him get no order.
        if (player->distSqToPointF(nx, nz) > 262144.0f)
            plAiIssueGoToPoint(player, nx, nz, 0);
        return;
    }
    if (crowd != nullptr && player->formationByte >= 10 && !plAiOrderHas(17, crowd) && !plAiOrderHas(17, player))
        plAiIssueStandOff(player, 1);
}
