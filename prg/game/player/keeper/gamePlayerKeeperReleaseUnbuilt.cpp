// Placeholders of the pass and ball services the keeper's throw and kick
// from the hands ask for, still to come.
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

#include "zq/zqUnbuilt.h"

bool gameIsCutSceneMatch() { KLV_UNBUILT(); return false; }
std::int32_t gameMotionEventCode(const game::Player*) { KLV_UNBUILT(); return 0; }

namespace game {

std::uint16_t Player::throwDirection(std::uint16_t angle, std::int32_t, std::int32_t) { KLV_UNBUILT(); return angle; }
std::int32_t Player::solvePassSpeed(Player*, std::uint16_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}

}  // namespace game
