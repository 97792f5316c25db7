// The run mode a computer runner asks for while he runs to his move target:
// dash, the near-ball run, an easy run, a jog or the full run, from his
// urgency, his per-player orders, the dash bit of his stick word and his
// nearness to a free ball.
#include <cstdint>

#include "prg/game/playerAi/plAiHolderCommon.h"

using namespace hold;

namespace {

std::int32_t urgency(game::Player* p)
{
    game::TeamPlayer* t = squad(p);
    return t != nullptr ? t->aiRecord.urgency() : 0;
}

std::int32_t behaviour(game::Player* p)
{
    game::TeamPlayer* t = squad(p);
    return t != nullptr ? t->aiRecord.behaviour : 0;
}

}  // namespace

std::uint8_t plAiRunModeChoice(game::Player* p, std::uint16_t a, std::int32_t D, std::int32_t B, std::uint8_t m)
{
    if (p == nullptr)
        return 0;
    // 1. The dash bit comes first.
    if (gameIsPlayOn() && (p->st.stickInput & 0x800u) != 0)
        return 4;
    // 2., 3. Near the ball, unless running about straight at the goal g
    // names, far from both goals.
    const std::uint16_t g = p->isOffBall() ? p->st.ownGoalAngle : p->st.goalAngle;
    const std::int32_t e = diff(g, a) >> 8;
    bool nearBall = p->st.ballDist < 3072;
    if (e < 32 && static_cast<float>(p->st.goalDistSq) > 16777216.0f && static_cast<float>(p->st.ownGoalDistSq) > 67108864.0f)
        nearBall = false;
    // 4. Not among the four of his side nearest the ball.
    const gameAiTeam* t = team(p);
    if (t != nullptr) {
        const game::Player* fourth = slotPlayer(t->ballOrder[3]);
        if (fourth != nullptr && fourth->st.ballDist < p->st.ballDist)
            nearBall = false;
    }
    // 5., 6.
    const std::int32_t beh = behaviour(p);
    if (beh == 7 || beh == 39)
        nearBall = false;
    if (plAiOrderHas(18, p) || nearBall)
        return 5;
    // 7. to 10.
    if (plAiRunEaseTest(p, 5 * B / 4, m))
        return 0;
    if (urgency(p) == 4)
        return 1;
    if (m == 1)
        return plAiRunJogTest(p, D, B) ? 1 : 3;
    return plAiRunJogTest(p, 4 * D / 5, B) ? 1 : 3;
}

bool plAiRunEaseTest(game::Player* p, std::int32_t x, std::uint8_t m)
{
    if (p == nullptr || plAiOrderHas(2, p))
        return false;
    if (plAiOrderHas(18, p))
        return true;
    const std::int32_t u = urgency(p);
    if (u <= 2)
        return true;
    if (u > 3 || m > 3)
        return false;
    // Urgency 3: easy only far from the ball.
    const game::Ball* b = ball();
    const float bz = b != nullptr ? b->pos[2] : 0.0f;
    return x > 76195441 || absf(p->st.pos[2] - bz) > 5819.33f;
}

bool plAiRunJogTest(game::Player* p, std::int32_t D, std::int32_t B)
{
    if (p == nullptr)
        return false;
    if (!possession() && B < 147456)
        return true;
    if (plAiOrderHas(2, p) && D > 1048576)
        return false;
    return urgency(p) <= 3;
}
