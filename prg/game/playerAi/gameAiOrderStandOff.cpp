// Order 17: a player who has come too close to his run target or to a
// team-mate stands off for a moment, a step away along the order's course,
// until his side's situation calls him back to his play.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameHelpers.h"

std::int32_t plAiOrderStandOff(std::int32_t, game::Player* player, gameAiPlayerOrder* entry)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    const game::MatchState* s = game::gameMatch();
    if (p == nullptr || entry == nullptr || s == nullptr)
        return 1;
    const std::int32_t F = static_cast<std::int32_t>(gameScaleFrames(60));
    const std::int32_t age = entry->age;
    const bool flag = age < F || age > 2 * F;
    const std::uint8_t side = mk::sideOf(p);
    const float d = mk::dirOf(p);
    std::uint16_t course = plAiOrderTail16(entry, 44);

    float tx = p->st.pos[0], tz = p->st.pos[2];
    const std::uint8_t mate = p->st.nearBySide[side][0];
    if (mate >= 1 && mate <= 22 && p->st.distSqTo[mate] < 1048576.0f && mk::at(mate) != nullptr) {
        // Crowded: step straight away from the nearest team-mate.
        course = mk::at(mate)->st.angleTo[p->st.slot];
        entry->tail[0] = static_cast<std::uint8_t>(course);
        entry->tail[1] = static_cast<std::uint8_t>(course >> 8);
        tx += gameAngleXf(course, 1024.0f);
        tz += gameAngleZf(course, 1024.0f);
    } else if (flag && p->formationByte != 0) {
        tx += gameAngleXf(course, 1024.0f);
        tz += gameAngleZf(course, 1024.0f);
    }

    std::int32_t W = F / 4;
    switch (plAiFatigueClass(p)) {
    case 1: W = F / 2; break;
    case 2: W = F; break;
    case 3: W = 2 * F; break;
    default: break;
    }
    const float homeX = p->aiRecord.homeX();
    const bool defends = s->gameSideLostBall[side] != 0;
    if (age > W) {
        if (p->aiRecord.markTarget() != 0)
            return 1;
        if (defends && d * p->st.pos[0] > d * homeX && (d * p->st.pos[0] > d * homeX + 2560.0f || p->formationByte < 10))
            return 1;
        if (gameIsPlayOn() && !defends) {
            const gameAiTeam* t = gameAiTeamOf(side);
            if (d * p->st.pos[0] < d * homeX || p->aiRecord.behaviour != 8 || (t != nullptr && t->roleCooldownA != 0))
                return 1;
        }
    }
    plAiSetUrgencyCapped(2, p);
    plAiMoveTo(p, tx, tz);
    return 3;
}
