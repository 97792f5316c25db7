/*
 * Puts the goalkeeper opposite the calling player into one of two reactions, which share action 54
 * and differ in sub-state. Both entry points first resolve the keeper and stop when that fails.
 * The motion work comes next, and a shared last step changes the action, clears the stick word and
 * posts the sync event.
 */
#include "prg/game/player/object/gamePlayerKeeperReact.h"

#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionShortcuts.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

constexpr std::uint8_t kReactAction = 54;
constexpr std::int32_t kReactSyncEvent = 65;

// The opposing keeper when the caller may act for him here.
game::Player* opposingKeeper(game::Player* caller)
{
    if (caller == nullptr || !caller->isSyncOwner())
        return nullptr;
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return nullptr;
    game::Player* k = m->getPlayerRef(caller->st.slot < 12 ? 12 : 1);
    return k != nullptr && k->anime != nullptr ? k : nullptr;
}

void enterReaction(game::Player* k, std::uint16_t subState)
{
    k->setAction(kReactAction, subState);
    k->st.stickInput = 0;
    k->postSyncEvent(kReactSyncEvent);
}

}  // namespace

std::int32_t gameKeeperReactA(game::Player* caller)
{
    game::Player* k = opposingKeeper(caller);
    if (k == nullptr)
        return -1;
    gameAnime* a = k->anime;
    const std::uint16_t late = anmArcLateMotionId(std::uint32_t(a->f.motionId));
    if (late == 0xFFFF)
        return a->f.motionId;
    if (late == 1999) {
        const float end = float(anmArcEndFrame(late));
        // Past the range end the motion keeps running untouched, but the reaction below is still
        // entered.
        if (a->currentFrame() <= end) {
            gamePlayerSetMotionP(late, k, end);
            a->setBlend(8, 2);
        }
        enterReaction(k, 23);
    }
    // Late motions other than 1999 also end here, so this answer alone does not tell the caller
    // that a reaction began.
    return 0xFFFF;
}

void gameKeeperReactB(game::Player* caller)
{
    game::Player* k = opposingKeeper(caller);
    if (k == nullptr)
        return;
    gamePlayerSetMotionP(1150, k, 0.0f);
    // 0.1 s: six frames of 1/60 s.
    k->anime->setBlend(6, 2);
    k->st.moveDir = k->st.facing;
    k->st.motionSpeed = 2048;
    enterReaction(k, 17);
}
