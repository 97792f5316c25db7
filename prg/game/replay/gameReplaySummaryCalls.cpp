// What the match's summaries and stoppages hand to the replay side: the
// test that tells a shot's summary which scene it replays, the four bytes
// each summary leaves with the replay data, and the goal-line outs the
// highlight store records.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/restart/gameRestartFlow.h"

// A shot's summary replays scene 6 when this holds and 7 when it does not:
// the same goal-mouth test that tells a shot's highlight scene (6 or 7),
// on the spot the stoppage stored and the live recording.
bool gameReplayTest([[maybe_unused]] game::Manager* m)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return false;
    return game::gameHighlightGoalMouth(s->stoppageSpot);
}

// The least the replay data's summary asks: the four bytes are kept with
// the match's replay manager, where a replay made later finds them.
void gameReplayDataKeep(std::uint8_t modeByte1, std::uint8_t minute, std::uint8_t slotA, std::uint8_t slotB)
{
    game::ReplayManager* r = game::gameCurrentReplayManager();
    if (r == nullptr)
        return;
    r->summaryBytes[0] = modeByte1;
    r->summaryBytes[1] = minute;
    r->summaryBytes[2] = slotA;
    r->summaryBytes[3] = slotB;
}

// The highlight store records a goal-line out with its mode.
void gameHighlightGoalLineOut(game::Manager* m, std::int32_t mode)
{
    if (game::HighlightDataManager* h = game::gameHighlightStore(m))
        h->goalLineOut = static_cast<std::uint8_t>(mode);
}
