// What the situation observer reads of the match that the match keeps: the
// player AI's decision record (its flag word and its newest entry) and the
// special-mode byte.
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

const gameAiDecisionEntry* newestEntry()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return nullptr;
    const gameAiDecisionEntry& e = s->aiDecision.history[0];
    return e.kindValue() != 0 ? &e : nullptr;
}

}  // namespace

// Bit 0: an entry was added this frame (copy it); bit 2: the record was
// cleared (clear the copies).
std::uint32_t gameSituationAiFlags()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->aiDecision.flags : 0;
}

// The newest entry while it holds an event, else none.
const std::uint8_t* gameSituationFirstAiEvent()
{
    const gameAiDecisionEntry* e = newestEntry();
    return e != nullptr ? e->raw() : nullptr;
}

// The actor id of the player the newest entry names (its slot byte); 255
// when it names none.
std::uint8_t gameSituationFirstAiEventPlayer()
{
    const gameAiDecisionEntry* e = newestEntry();
    game::Manager* m = game::Manager::current();
    if (e == nullptr || m == nullptr || e->slot() < 1 || e->slot() > 22)
        return 255;
    const game::Player* p = m->getPlayerRef(e->slot());
    return p != nullptr ? p->st.playerId : 255;
}

std::uint8_t gameSituationSpecialMode()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->specialMode : 0;
}
