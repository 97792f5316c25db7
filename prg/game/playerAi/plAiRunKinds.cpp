// The three run kinds the ball holder's run-entry choice tests.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

// A penalty of 50 gives 6400 - 600 = 5800.
std::int32_t fullSpeed(const game::Player* p) { return 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty); }

// An ability byte scaled above floor 0: its 7-bit value.
std::int32_t scaled(const game::Player* p, int n) { return datmanScaleAbove(p->ability(n), 0); }

// The callers treat null differently: the flank run fails without an opposing lead, while the wide
// run goes ahead.
const game::Player* opposingLead(const game::Player* p)
{
    const std::uint8_t o = gameSideBallPlayer(plai::sideOf(p) ^ 1, 0);
    return plai::isNumber(o) ? plai::player(o) : nullptr;
}

}  // namespace

bool plAiFlankRunTest(const game::Player* player)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(plai::sideOf(player)) : nullptr;
    if (t == nullptr)
        return false;
    const plState& s = player->st;
    // Two checks in the same direction: a narrow one out to 3072 units (12 m) and a wider one for
    // the first 512 (2 m).
    if (!gameAiIsDirectionClear(player, s.baseFacing, 6144, 3072.0f * 3072.0f) ||
        !gameAiIsDirectionClear(player, s.baseFacing, 0x3800, 512.0f * 512.0f))
        return false;
    if (t->supportFlag == 0 && !(s.action == 3 || s.action == 25) && s.speed < fullSpeed(player))
        return false;
    if (plAngleDiff(s.facing, s.baseFacing) > 0x2000)
        return false;
    const float dir = plai::dirOf(player);
    // A higher ability 6 lets him start further inside: a value of 40 moves the limit from 7193 to
    // 7073. His position eight velocity steps on must still be short of 9264.
    if (!(std::fabs(s.pos[2]) > static_cast<float>(7193 - 3 * scaled(player, 6)) &&
          dir * (s.pos[0] + 8.0f * s.vel[0]) < 9264.0f))
        return false;
    const std::int32_t chance = scaled(player, 25) - 10;
    // The chance is held at 0 or more before the cast, as a negative number would wrap to a huge
    // percentage.
    if (!gameAiIsDirectionClear(player, s.goalAngle, 0x2000, 1536.0f * 1536.0f) ||
        !gameRandomPercent(static_cast<std::uint16_t>(chance < 0 ? 0 : chance)))
        return false;
    if (t->spaceAhead != 0)
        return true;
    // Without space ahead he must beat the opposing lead in ability 6; a tie is not enough.
    const game::Player* o = opposingLead(player);
    return o != nullptr && scaled(o, 6) < scaled(player, 6);
}

bool plAiGoalRunTest(const game::Player* player)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(plai::sideOf(player)) : nullptr;
    if (t == nullptr)
        return false;
    const plState& s = player->st;
    // The last two tests belong together: the way to goal is clear for 2816 units (11 m), while
    // the way he faces is blocked within 1024 (4 m).
    return std::fabs(s.pos[2]) > 4136.0f && std::fabs(s.pos[0]) < 8240.0f && gameAiBallInAttackZone(player) &&
           t->supportFlag != 0 && t->ballPlayerFacesBack == 0 && plAngleDiff(s.goalAngle, s.facing) > 0x2000 &&
           gameAiIsDirectionClear(player, s.goalAngle, 0x2000, 2816.0f * 2816.0f) &&
           !gameAiIsDirectionClear(player, s.facing, 0x2000, 1024.0f * 1024.0f);
}

bool plAiWideRunTest(const game::Player* player)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(plai::sideOf(player)) : nullptr;
    if (t == nullptr)
        return false;
    const plState& s = player->st;
    float r = 2048.0f;
    // Higher levels demand more free ground ahead, from 8 m by default up to 16 m at levels 4 and
    // 5.
    switch (t->comLevel) {
    case 2: r = 2816.0f; break;
    case 3: r = 3328.0f; break;
    case 4: case 5: r = 4096.0f; break;
    default: break;
    }
    if (!(std::fabs(s.pos[2]) < 2344.0f))
        return false;
    if (const game::Player* o = opposingLead(player); o != nullptr && o->st.speed >= fullSpeed(player))
        return false;
    // He must face within 2048 (about 11 degrees) of one of two opposite directions.
    if (plAngleDiff(s.facing, 0x4000) > 2048 && plAngleDiff(s.facing, 0xC000) > 2048)
        return false;
    // The run needs a clear way ahead and also an opponent within 512 units (2 m), so an unmarked
    // player does not qualify.
    return gameAiIsDirectionClear(player, s.facing, 0x3000, r * r) && plai::opponentWithin(player, 512.0f * 512.0f);
}
