// The role position while a side attacks: the formation place pushed up by
// the side's push level, moved by the role of the player's position code
// and the side's strategies, and kept onside against the other side's line.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"

namespace {

std::uint8_t aiSide(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

// The attacking evaluator of a position code.
void attackEvaluator(game::Player* p)
{
    const std::uint8_t code = p->formationByte;
    if (code == 8 || code == 9)
        plAiAttackPosWideBack(p);
    else if (code >= 10 && code <= 14)
        plAiAttackPosHoldingMid(p);
    else if (code == 15 || code == 16 || code == 22 || code == 23)
        plAiAttackPosWideMid(p);
    else if (code >= 17 && code <= 21)
        plAiAttackPosCentralMid(p);
    else if (code >= 24 && code <= 28)
        plAiAttackPosAttackMid(p);
    else if (code >= 29 && code <= 40)
        plAiAttackPosForward(p);
    else
        plAiAttackPosBackLine(p);
}

}  // namespace

bool plAiNearFrontLine(game::Player* player, float r)
{
    if (player == nullptr)
        return false;
    const float gap = gameAiFrontLineX(aiSide(player)) - player->st.pos[0];
    return (gap < 0.0f ? -gap : gap) < r;
}

void plAiRolePositionTarget(game::Player* player, std::int32_t move)
{
    if (player == nullptr)
        return;
    const std::uint8_t side = aiSide(player);
    gameAiTeam* t = gameAiTeamOf(side);
    const game::Manager* m = game::Manager::current();
    if (t == nullptr || m == nullptr)
        return;
    const float dir = player->st.attackDir < 0 ? -1.0f : 1.0f;
    gameAiFormationTarget(player);
    t->attackDir = dir;
    float& px = t->placePoint[0];
    px += dir * 2304.0f;

    // Pushed toward the side's front line by its push level, unless he is
    // already up there.
    float w = static_cast<float>(8 * gameAiPushLevel(side));
    if (plAiNearFrontLine(player, 256.0f))
        w = 0.0f;
    px = gameAiBlend(px, gameAiFrontLineX(side), w);

    attackEvaluator(player);
    gameAiApplyStrategies(player);

    // The other side's line, moved up by its running players (where they
    // will be rather than where they stand); nobody is offside in his own
    // half.
    const std::uint8_t other = side ^ 1;
    float line = game::gameAiOffsideLine(other);
    const std::uint32_t first = other != 0 ? 13 : 2;
    for (std::uint32_t n = first; n < first + 10; ++n) {
        const game::Player* q = m->getPlayerRef(n);
        if (q == nullptr || !q->isActive() || q->st.action == 255 || q->st.speed == 0)
            continue;
        const float ahead = (2.0f * q->st.pos[0] + q->st.targetX) / 3.0f;
        if (dir * ahead > dir * line)
            line = ahead;
    }
    if (dir * line < 0.0f)
        line = 0.0f;
    const float margin = static_cast<float>(256 - 2 * datmanScaleAbove(player->ability(2), 20));
    if (dir * px > 11775.4f)
        px = dir * 11775.4f;
    if (dir * px > dir * line - margin)
        px = line - dir * margin;

    if (move == 1)
        plAiRunTo(player, t->placePoint[0], t->placePoint[1]);
}
