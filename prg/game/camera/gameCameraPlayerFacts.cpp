// What the shot plan reads of a player's team entry, and the lights' side of
// the highlight-request slots.
#include "prg/draw/scene/light.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameMatchHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// Null without a match or for an id outside 1 to 22; both callers below turn that into 0.
game::Player* slotPlayer(std::uint8_t id)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && id >= 1 && id <= 22 ? m->getPlayerRef(id) : nullptr;
}

}  // namespace

std::uint8_t gameCameraPlayerAttackParity(std::uint8_t id)
{
    const game::Player* p = slotPlayer(id);
    if (p == nullptr)
        return 0;
    const std::uint32_t secondTeam = gameActorKind(p->st.playerId) == 1 ? 1u : 0u;
    // Being in the second team and having side 1 cancel out: second team with side 1 gives 2 % 2 =
    // 0, first team with side 1 gives 1.
    return static_cast<std::uint8_t>((secondTeam + p->st.side) % 2u);
}

std::int32_t gameCameraPlayerClassValue(std::uint8_t id)
{
    const game::Player* p = slotPlayer(id);
    if (p == nullptr)
        return 0;
    const std::uint8_t team = gameActorKind(p->st.playerId);
    if (team > 1)
        return 0;
    // Takes bits 8 to 10 of the entry word, a value from 0 to 7: 0x0512 gives 5. A 0 can also mean
    // no player.
    return static_cast<std::int32_t>((gameTeamEntryWord(team, gameActorIndex(p->st.playerId)) >> 8) & 7u);
}

void gameLightSetSceneFlag(std::int32_t slot) { lightSetSceneFlag(static_cast<float>(slot)); }
