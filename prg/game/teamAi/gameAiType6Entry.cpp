// The follow-up entry of a pass receiver (type 6): made for the team-mate a
// pass goes to, it settles on its first useful frame how he takes the ball
// on (hold it, turn out of a crowded goal line, cut back, or let it run) and
// ends once anybody has the ball or no opponent is close enough to matter.
//
// Names: the other share of the team tactics calls the maker
// gameAiAddTactic6. Of the services it reads, the profile values of kinds 6
// and 2 are the match memory's type-6 rate and pass minimum, the free
// direction is the escape direction without the goal bias, and the side's
// mode flag is its task flag.
#include <cstdint>

#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiTactics.h"

using namespace carry;

namespace {

// After the sub-kind: the profile value, then the state the first useful
// frame settles.
constexpr std::uint32_t kProfile = 0;
constexpr std::uint32_t kState = 1;

bool ownsType6(const gameAiTeam* t, const game::Player* p)
{
    for (const gameAiTacticEntry& e : t->tacticEntries)
        if (e.type == 6 && e.ownerSlot == p->st.slot)
            return true;
    return false;
}

// State 0: nothing settled yet; 1 hold; 2 free direction; 3 cut back;
// 4 let it run.
std::uint8_t settle(game::Player* p, std::uint16_t e)
{
    if (p->st.action != 11)
        return 1;
    const std::int32_t len = gameBallTrajLen();
    if (len < static_cast<std::int32_t>(S(16)) || len > static_cast<std::int32_t>(S(24)))
        return 0;
    const std::int32_t base = level(p) >= 5 ? 1280 : 1024;
    const std::int32_t L = gameAiMemoryMinimum(p, 0);
    const float r = static_cast<float>((80 - L) * 3 + base);
    std::uint8_t state = 1;
    if (!clear(p, p->st.goalAngle, 0x3000, r))
        state = 4;
    if (diff(p->st.goalAngle, p->st.facing) > 0x6000 && cost(p, p->st.goalAngle) > 75) {
        state = 2;
        if (cost(p, e) < 75)
            state = 3;
    }
    return state;
}

}  // namespace

std::int32_t gameAiAddType6Entry(game::Player* player)
{
    if (player == nullptr)
        return 0;
    gameAiTeam* t = team(player);
    if (t == nullptr || ownsType6(t, player))
        return 0;
    gameAiTacticEntry* e = gameAiFreeTacticEntry(player);
    if (e == nullptr)
        return 0;
    const std::uint8_t top = gameAiTopTacticLevel(player);
    *e = gameAiTacticEntry{};
    e->type = 6;
    e->startX = player->st.pos[0];
    e->startZ = player->st.pos[2];
    e->ownerSlot = player->st.slot;
    e->level = static_cast<std::uint8_t>(top + 1);
    e->startFacing = player->st.facing;
    e->timer = 3 * static_cast<std::int32_t>(F());
    for (int i = 0; i < 8; ++i)
        e->costSnapshot[i] = t->octantCost[i];
    e->subKind = 0;
    e->tail[kProfile] = gameAiMemoryRateType6(player, 0);
    return 1;
}

std::int32_t gameAiType6Handler(game::Player* player, gameAiTacticEntry* entry)
{
    game::Player* p = player;
    if (p == nullptr || entry == nullptr)
        return 1;
    const std::uint16_t e = inward(p);
    if (entry->tail[kState] == 0)
        entry->tail[kState] = settle(p, e);
    switch (entry->tail[kState]) {
    case 1:
        setStick(p, 0x200);
        break;
    case 2: {
        const std::uint16_t a = gameAiEscapeDirection(p, 0);
        if (a != 0xFFFF)
            push(p, a, false);
        break;
    }
    case 3: {
        const std::uint16_t t = toward(p->st.baseFacing, p->st.ownGoalAngle, 0x2000);
        const std::uint16_t a = gameAiLeastCostOctant(t, p, 1);
        if (a != 0xFFFF)
            push(p, a, false);
        break;
    }
    case 4:
        plAiReleaseStick(p);
        break;
    default:
        break;
    }
    if (possession())
        return 1;
    const std::uint8_t n = nearestOpponent(p, 0);
    if (!validSlot(n))
        return 1;
    const float d = p->st.distSqTo[n];
    if (d > 4194304.0f)
        return 1;
    if (static_cast<std::uint32_t>(p->st.goalDistSq) > 26214400u && d < 262144.0f)
        return 1;
    if (!clearSq(p, p->st.goalAngle, 0x2000, 409600.0f))
        return 1;
    if (d > 262144.0f && clearSq(p, p->st.goalAngle, 0x2000, 2359296.0f))
        return 1;
    const gameAiTeam* t = team(p);
    return t != nullptr && t->taskFlag == 0 ? 3 : 1;
}
