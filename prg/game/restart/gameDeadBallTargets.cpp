// Where a player walks while the ball is dead: the player AI's place for the
// kind of restart, kept in his team's restart aim point; and the throw-in's
// taker of a side.
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiTeam.h"

// At a corner the player AI's own placement for behaviour 1 is the same
// corner place (its per-frame positioning takes it from there), so every
// player at a corner is placed by it.
void plAiPlaceForRestart(game::Player* p, std::uint8_t kind)
{
    if (p == nullptr)
        return;
    switch (kind) {
    case 1:
    case 5: {
        std::uint8_t id = gameRestartTaker(0);
        const game::Player* taker = gameGetPlayerById(&id);
        plAiPlaceRestart1(p, taker != nullptr ? taker->st.side : 0);
        break;
    }
    case 2: plAiPlaceRestart2(p); break;
    case 3: plAiPlaceRestart3(p); break;
    case 6: plAiPlaceRestart6(p); break;
    default: break;
    }
}

// The AI placement of a restart type at the stoppage: the placement
// callback of the type.
void gameAiRestartPlacement(std::uint8_t type) { gameAiRestartPlacementCallback(type); }

bool gameAiRestartAimPoint(std::uint8_t side, float* x, float* z)
{
    const gameAiTeam* t = side <= 1 ? gameAiTeamOf(side) : nullptr;
    if (t == nullptr || x == nullptr || z == nullptr)
        return false;
    *x = t->placePoint[0];
    *z = t->placePoint[1];
    return true;
}

// The throw-in's taker of the side whose first number is given (1 or 12).
std::uint8_t* gameNoteThrowInTaker(std::uint8_t slot, std::uint8_t* out);
std::uint8_t gameThrowInTakerFor(std::uint8_t firstNumber)
{
    if (firstNumber != 1 && firstNumber != 12)
        return 255;
    std::uint8_t id = gameNoneId;
    gameNoteThrowInTaker(firstNumber, &id);
    const std::uint8_t number = id == gameNoneId ? 0 : gamePlayerNumberOfId(&id);
    return number >= 1 && number <= 22 ? number : 255;
}
