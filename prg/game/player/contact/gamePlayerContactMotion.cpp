// The contact reaction: a stumble or a run through a bump (motions 871,
// 389, 1070 and the like) played on the spot, the player's action kept.
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr std::int32_t kCutSceneMotions = 2230;

}  // namespace

void Player::contactReaction(std::int32_t motion, std::int32_t mirror)
{
    if (anime == nullptr)
        return;
    // Leaving a cut-scene motion cuts over at once; otherwise the usual
    // short blend.
    const bool cut = anime->f.motionId >= kCutSceneMotions;
    anime->startMotionAt(motion, 0.0f, mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    // He goes on at his run speed through the reaction.
    st.motionSpeed = st.speed;
    postSyncEvent(2);
}

}  // namespace game
