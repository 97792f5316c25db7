// The replay a finished cut-scene kind asks for: the match starts it.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/replay/datmanReplayDataManager.h"

void demoReplayRequest(demoManager* m, std::int32_t form, std::uint8_t type, std::uint8_t index)
{
    game::gameReplayIncidentRequest(m, form, type, index);
}

// Whether the highlight store holds a clip record at a replay index: a
// filled candidate whose clip names a saved ring that still holds a replay.
bool demoReplayHasClip(std::uint8_t index)
{
    game::HighlightDataManager* h = game::gameHighlightStore(demoManager::instance());
    if (h == nullptr || index >= game::kHighlightEntries)
        return false;
    const game::HighlightCandidate& c = h->candidates[index];
    const std::int32_t clip = c.entry.mainClip;
    datmanReplayDataManager* store = datmanReplayManager();
    if (c.kind == 0 || store == nullptr || clip < 0 || clip >= static_cast<std::int32_t>(kDatmanReplayRings))
        return false;
    return datmanReplayIsValid(&store->rings[clip]);
}
