// The referee's and the restarts' calls into the highlight store: a player
// due a card is watched as a foul candidate, and the referee's reset and
// each restart let the matured candidates go.
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/restart/gameRestartFlow.h"

namespace game {

void gameReplayNoticeAdd(Manager* manager, std::uint8_t actorId)
{
    if (HighlightDataManager* h = gameHighlightStore(manager))
        h->registerFoul(manager, actorId);
}

void gameReplayNoticeFlush(Manager* manager)
{
    if (HighlightDataManager* h = gameHighlightStore(manager))
        h->flushFouls();
}

}  // namespace game

// Play restarts (0) or a period has ended (1): the foul candidates are let
// go, and so are the player watches, which a period's end lets go even
// while the referee still holds them.
void gameHighlightRestart(game::Manager* m, std::int32_t flag)
{
    game::HighlightDataManager* h = game::gameHighlightStore(m);
    if (h == nullptr)
        return;
    h->flushFouls();
    h->flushPlayerWatches(m, flag != 0);
}
