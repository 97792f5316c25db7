// The facing turn of one game frame while the player's motion turns the body.
#include "prg/draw/anm/anmManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/player/object/gamePlayerMotionTurn.h"

std::int32_t gameMotionTurnScaled(std::int32_t turnPer60, float frameFactor)
{
    // The motion gives its turn per 1/60 s; a game frame lasts factor times
    // that. Float product, truncated toward zero.
    const float v = static_cast<float>(turnPer60) * frameFactor;
    return static_cast<std::int32_t>(v);
}

namespace game {

std::int32_t Player::motionTurnStep()
{
    if (anime == nullptr)
        return 0;
    const anmManager* m = anmManager::peek();
    if (m == nullptr)
        return 0;
    // The channel's frame in 1/60 s as it stands, not rounded: a channel
    // just past the end of the turning section has stopped turning.
    const float frame = anime->f.time * 60.0f;
    const std::int32_t turn = m->turnPerFrameAt(static_cast<std::uint32_t>(anime->f.motionId), frame);
    return gameMotionTurnScaled(turn, gameFrameFactor());
}

}  // namespace game
