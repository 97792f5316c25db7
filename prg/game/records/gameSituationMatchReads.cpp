// What the situation observer reads of the match that the match keeps: the
// player AI's decision record (its flag word and its newest entry), the
// special-mode byte with the phase it runs in, and the result of the
// present shoot-out kick.
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameShootout.h"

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

// The phase the special mode runs in (its sub-state byte beside the mode
// byte); 0 without a match.
std::uint8_t gameSituationSpecialPhase()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restart.specialSubState : 0;
}

// The present shoot-out kick's result: 255 until it is judged, 1 scored,
// anything else not scored. 255 without a match: no kick to tell of.
std::uint8_t gameSituationShootOutByte()
{
    const game::ShootoutState* so = gameShootoutState();
    return so != nullptr ? (*so)[game::ShootoutState::kResult] : std::uint8_t(255);
}
