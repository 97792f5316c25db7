// What the team AI reads of the touch history and of the two sides' match
// values: single entries of the history, the strength comparison, the
// squad status of a side's eleven, the team settings the line comes from,
// and the forward run that follows a pass.
#include <cstdint>

#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

constexpr std::uint32_t kHistorySize = 20;
// Entry layout: kind (32-bit) at 0, toucher slot at 4, frame at 20.
constexpr std::uint32_t kSlotAt = 4;
constexpr std::uint32_t kFrameAt = 20;

const gameAiDecisionEntry* historyEntry(std::uint32_t index)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && index < kHistorySize ? &s->aiDecision.history[index] : nullptr;
}

std::int32_t kindOf(const gameAiDecisionEntry& e) { return static_cast<std::int32_t>(gameLe32(&e.kind)); }
std::uint8_t slotOf(const gameAiDecisionEntry& e) { return (&e.kind)[kSlotAt]; }

}  // namespace

bool gameAiTouchEntry(std::uint32_t index, std::uint8_t* kind, std::uint8_t* slot, std::int32_t* frame)
{
    const gameAiDecisionEntry* e = historyEntry(index);
    const std::int32_t k = e != nullptr ? kindOf(*e) : 0;
    if (kind != nullptr)
        *kind = static_cast<std::uint8_t>(k);
    if (slot != nullptr)
        *slot = e != nullptr ? slotOf(*e) : 0;
    if (frame != nullptr)
        *frame = e != nullptr ? static_cast<std::int32_t>(gameLe32(&e->kind + kFrameAt)) : 0;
    return k != 0;
}

std::uint8_t gameAiNewestTouchKind(std::uint8_t* slot)
{
    const gameAiDecisionEntry* e = historyEntry(0);
    if (slot != nullptr)
        *slot = e != nullptr ? slotOf(*e) : 0;
    return e != nullptr ? static_cast<std::uint8_t>(kindOf(*e)) : 0;
}

// ------------------------------------------------------------ the two sides

std::int32_t gameAiSideStrength(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || side > 1)
        return 0;
    std::int32_t sum = 0;
    for (const std::int8_t v : s->teamStrength[side])
        sum += v;
    return sum;
}

std::uint8_t gameAiCompareSideValues(std::uint8_t side)
{
    const std::uint8_t own = side != 0 ? 1 : 0;
    const std::int32_t a = gameAiSideStrength(own);
    const std::int32_t b = gameAiSideStrength(own ^ 1);
    if (a - b > 40)
        return 0;
    if (b - a > 40)
        return 1;
    return 2;
}

bool gameAiSideHasOutPlayer(std::uint8_t side)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || side > 1)
        return false;
    const std::uint32_t first = side == 0 ? 1 : 12;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        if (p != nullptr && p->data != nullptr && p->data->byte(game::SquadEntry::kAvailable) == 0)
            return true;
    }
    return false;
}

// The line and depth settings from the side's tactic bytes
// (gameTeamSettings.h): the line setting 0..13 (its rate 5 x setting + 33
// stays within 0..99), the depth 0..99, the shifts and the hold three-way.
std::uint8_t gameAiTeamSetting(std::uint8_t side, gameAiLineSettingId id)
{
    switch (id) {
    case gameAiLineSettingId::lineSetting: return gameTeamTacticAround(side, kGameTacticLine, 3, 0, 13);
    case gameAiLineSettingId::depthSetting: return gameTeamTacticAround(side, kGameTacticDepth, 50, 0, 99);
    case gameAiLineSettingId::lineShift: return gameTeamTacticThreeWay(side, kGameTacticLineShift);
    case gameAiLineSettingId::depthShift: return gameTeamTacticThreeWay(side, kGameTacticDepthShift);
    case gameAiLineSettingId::lineHold: return gameTeamTacticThreeWay(side, kGameTacticLineHold);
    }
    return 1;
}

// ------------------------------------------------------------ after a pass

// The frame a pass enters the history, its passer may follow it with a
// forward run.
void gameAiFollowDecision()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || (s->aiDecision.flags & 1u) == 0)
        return;
    const gameAiDecisionEntry& e = s->aiDecision.history[0];
    if (kindOf(e) != 1)
        return;
    std::uint8_t slot = slotOf(e);
    if (slot == 0 || slot > 22)
        slot = 1;
    game::Player* p = gameAiPlayerOfSlot(slot);
    if (p != nullptr && gameAiCanMakeForwardRun(p))
        gameAiAddPlayerOrder(p, 4, 10, 0);
}
