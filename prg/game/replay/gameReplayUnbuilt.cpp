// Placeholders of what the replay uses of work still to come: the replay's
// own characters (and the followed player's name in their records), the
// menus' dialogs, the stadium's display
// object, the referee's foul-replay facts and the highlight candidates.
#include "prg/game/replay/gameReplayParts.h"

#include <cstring>
#include <string>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

bool gameReplayRebuildCharacters([[maybe_unused]] ReplayManager* r)
{
    KLV_UNBUILT();
    return false;
}

bool gameReplayDialogAllowsSkip()
{
    KLV_UNBUILT();
    return true;
}

// The followed player's name and shirt number belong to his record in the
// store's match snapshot, which comes with the replay's own characters.
// Until then this stands for it: the replay borrows the live characters,
// so the same player's name and number are read from his side's record.
bool gameReplaySnapshotPlayer(std::uint8_t channel, std::string* name, std::uint8_t* number)
{
    KLV_UNBUILT();
    if (channel < 1 || channel > 22)
        return false;
    const Player* p = gameReplayCharacter(Manager::current(), channel - 1u);
    const datmanSideRecord* side = datmanSideRecordOf(channel <= 11 ? 0 : 1);
    if (p == nullptr || side == nullptr)
        return false;
    const std::uint32_t squad = gameActorIndex(p->st.playerId);
    if (squad >= std::uint32_t(kDatmanRosterSlots))
        return false;
    const std::uint8_t* personal = side->players[squad].personal;
    if (personal[kDatmanPersEmpty] != 0)
        return false;
    const char* text = reinterpret_cast<const char*>(personal + kDatmanPersData);
    if (name != nullptr)
        name->assign(text, strnlen(text, 46));
    if (number != nullptr)
        *number = personal[kDatmanPersShirt];
    return true;
}

void gameReplayFoulMarker([[maybe_unused]] std::uint32_t frame, [[maybe_unused]] float value,
                          [[maybe_unused]] bool on)
{
    KLV_UNBUILT();
}

// The summary's player, kit and official records in the snapshot come with
// the replay's own characters (the replay borrows the live ones until then).
void gameReplaySnapshotRecords([[maybe_unused]] const gameMatchSummary& summary) { KLV_UNBUILT(); }

// The match display object (its mode byte) comes with the stadium's display
// of the match.
std::uint8_t gameReplayPresentationByte([[maybe_unused]] Manager* m)
{
    KLV_UNBUILT();
    return 0;
}

// The incident's arming of the first replay object (its armed byte and clip
// count) and the kept highlight clips come with highlight selection: a
// replay request after a cut-scene lets go of them here.
void gameHighlightIncidentRelease([[maybe_unused]] Manager* m) { KLV_UNBUILT(); }

// The stoppage facts that the replays of a stoppage read (the referee's
// foul player, spot, marker and foul length; the reference player and the
// recorded touches) are not taken from the match yet: until they are, no
// foul or last-stoppage replay is asked for after a cut-scene.
bool gameReplayStoppageFactsReady()
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game
