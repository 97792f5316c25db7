// The demo manager's hooks of a stoppage's restart: whether a restart's
// cut-scene may hold the stoppage's own players' step, and putting a player
// into the walk-in's closing motion.
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/player/gamePlayer.h"

bool demoManager::wantsRestartCutScene()
{
    // Status byte 1 is the special mode's state: in its states 1 and 2 the
    // match walks its players itself.
    const std::uint8_t special = state.status.byte(1);
    return special != 1 && special != 2;
}

bool demoManager::scenePlayerAction(game::Player* player, std::int32_t value, std::int32_t queued)
{
    if (player == nullptr)
        return true;
    game::DemoPlayer* a = game::demoCastAt(this, player->st.slot);
    if (a == nullptr)
        return true;
    // Word b is the motion the walk-in's step 11 starts; the saved action is
    // where its step 12 goes back to.
    a->demo.words[1] = static_cast<std::uint16_t>(value);
    a->st.savedAction = static_cast<std::uint16_t>(queued);
    a->setAction(71, 11);
    return true;
}
