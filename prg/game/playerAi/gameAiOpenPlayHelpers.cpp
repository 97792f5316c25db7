// Small questions the open-play behaviours share: whether a player may push
// on, whether a forward stays up after his side lost the ball, the step
// back onside, and a plain squared distance.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"

using namespace op;

float gameAiPointDistSq(float x1, float z1, float x2, float z2)
{
    const float dx = x1 - x2, dz = z1 - z2;
    return dx * dx + dz * dz;
}

// Leaves placePoint alone unless he is strictly past the other side's line, so calling it for an
// onside player changes nothing.
void plAiOnsideStep(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return;
    const float d = dirOf(p);
    // Multiplying by d lets one comparison serve both attack directions: with d = -1, a player at
    // -9000 and a line at -8500 compare as 9000 > 8500, so he is beyond it.
    if (d * p->st.pos[0] <= d * C(sideOf(p) ^ 1))
        return;
    // Angles are 16-bit, so adding 0x8000 is half a turn and the cast wraps it: 0xC000 becomes
    // 0x4000.
    const auto back = static_cast<std::uint16_t>(p->st.baseFacing + 0x8000u);
    const std::uint16_t a = plTurnToward(back, p->st.moveDir, 8192);
    t->placePoint[0] = p->st.pos[0] + gameAngleXf(a, 1024.0f);
    t->placePoint[1] = p->st.pos[2] + gameAngleZf(a, 1024.0f);
    p->aiRecord.setTargetOffset(0.0f, 0.0f);
}

bool plAiMayGoForward(game::Player* player, std::int32_t useLine)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    game::Ball* b = ball();
    if (p == nullptr || b == nullptr)
        return false;
    const float d = dirOf(p);
    float m = 0.0f;
    // m is how far past x = 0, along the attack, the ball must be; a negative m already lets him
    // go with the ball in his own half.
    if (useLine != 0) {
        const std::uint8_t c = p->lineCode;
        if (c == 0 || c == 1 || c == 7)
            m = 2560.0f;
        else if (c == 2 || c == 6 || c == 255)
            m = 0.0f;
        else
            m = -2560.0f;
    }
    // Levels 0 and 4 decide outright and 1 and 3 shift the threshold: line code 0 at level 1 needs
    // 5120, line code 3 at level 3 only -5120.
    switch (gameAiPushLevel(sideOf(p))) {
    case 0: return false;
    case 1: m += 2560.0f; break;
    case 3: m -= 2560.0f; break;
    case 4: return true;
    default: break;
    }
    const float bx = b->pos[0];
    if (d * bx > m)
        return true;
    // The ball is not far enough up, so he must lead it by more than m; a negative m accepts a
    // player somewhat behind the ball.
    if (d * p->st.pos[0] > m + d * bx)
        return true;
    game::Player* Q = holder();
    if (Q == nullptr || sgn(b->pos[2]) != sgn(p->st.pos[2]))
        return false;
    // The allowed angle off the holder's facing: a scaled ability of 80 gives 8 + 32 = 40, or 56
    // with flag 20.
    const std::int32_t k =
        datmanScaleAbove(p->ability(12), 30) / 10 + (topBit(p, 20) ? 48 : 32);
    return static_cast<std::int32_t>(plAngleDiff8(Q->st.angleTo[p->st.slot], Q->st.facing)) < k;
}

bool plAiStayForwardChance(game::Player* player)
{
    if (player == nullptr)
        return false;
    const float d = dirOf(player);
    const float x = player->st.pos[0];
    if (!(d * x > 7984.0f && absf(player->st.pos[2]) < 4392.0f && d * x > 0.0f))
        return false;
    // Flag 18 or a line group of 2 and above skips the draw, so only the zone and holder tests at
    // the end remain.
    if (!topBit(player, 18) && plAiLineGroup(player) < 2) {
        const std::int32_t c = datmanScaleAbove(player->ability(25), 40);
        // A better ability shrinks the bound of the draw: a scaled 80 gives 50 - 20 = 30, or 35
        // with flag 22. A bound of 0 or less draws nothing and passes.
        const std::int32_t n = 5 * (10 + (topBit(player, 22) ? 1 : 0)) - c / 4;
        const std::int32_t draw = n > 0 ? static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(n))) : 0;
        if (draw >= 25)
            return false;
    }
    return gameAiBallInAttackZone(player) && holder() == nullptr;
}

bool plAiYieldToBallPlay(game::Player* player)
{
    game::TeamPlayer* p = player != nullptr ? squad(player) : nullptr;
    const gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    bool c1 = false, c2 = false, c3 = false;
    for (std::uint32_t i = 0; i < 4; ++i) {
        c1 = c1 || t->phaseFlags[i] == 1 || t->phaseFlags[i] == 6;
        c2 = c2 || t->phaseFlags[i] == 2;
        c3 = c3 || t->phaseFlags[i] == 3;
    }
    const std::uint8_t slot = p->st.slot;
    // A slot is excused only while the phase that belongs to its role is among the four flags.
    const bool excused = (c3 && t->roleSlot9 == slot) || (c2 && t->roleSlot10 == slot) || (c1 && t->roleSlot11 == slot);
    game::Player* H = holder();
    // A team-mate close by on his run in behind leaves the ball play to him.
    bool near = false;
    if (gameAiPushLevel(side) <= 3 && !excused) {
        // Side 0 owns slots 1 to 11 and side 1 slots 12 to 22.
        const std::uint32_t first = side == 0 ? 1 : 12;
        for (std::uint32_t n = first; n < first + 11 && !near; ++n) {
            game::TeamPlayer* q = squad(slotPlayer(n));
            // 1638400 is 1280 squared; the distances are kept squared.
            if (q == nullptr || q == H || q == p || p->st.distSqTo[n] >= 1638400.0f)
                continue;
            near = q->aiRecord.behaviour == 18 && (q->aiRecord.subStep == 1 || q->aiRecord.subStep == 4);
        }
    }
    if (H != p && !isFirstBallPlayer(p) && !near)
        return false;
    plAiEndBehaviour(p);
    return true;
}
