// A runner steps across another player's path (motion 368): the block of a
// fast runner that the jostle cannot meet body to body.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

// Built to the least its callers need. The crossing point is the foot of
// the mover on the other's line of run; the mover goes when he can be
// there no later than the other (his speed for it no higher than his top
// speed). Mode 1 skips the checks of the way: the crossing within 4 m and
// a turn of at most a quarter from his facing.
void Player::startCutAcross(Player* other, std::int32_t mode)
{
    if (other == nullptr || other == this || anime == nullptr)
        return;
    const float ux = static_cast<float>(gameAngleX(other->st.moveDir, 4096)) / 4096.0f;
    const float uz = static_cast<float>(gameAngleZ(other->st.moveDir, 4096)) / 4096.0f;
    const float rx = st.pos[0] - other->st.pos[0], rz = st.pos[2] - other->st.pos[2];
    const float along = rx * ux + rz * uz;
    // Only a path that still runs toward him can be crossed.
    if (along <= 0.0f)
        return;
    const float cx = other->st.pos[0] + along * ux, cz = other->st.pos[2] + along * uz;
    const float gx = cx - st.pos[0], gz = cz - st.pos[2];
    const float gap = std::sqrt(gx * gx + gz * gz);
    const std::uint16_t across =
        gap >= 1.0f ? plAngleBetween(st.pos[0], st.pos[2], cx, cz) : static_cast<std::uint16_t>(other->st.moveDir + 0x4000);
    if (mode != 1 && (gap > 1024.0f || plAngleDiff8(across, st.facing) > 64))
        return;
    const float scale = std::max(plcSpeedScale(), 1.0f);
    const float otherPerFrame = static_cast<float>(std::max(other->st.speed, 1)) / scale;
    const float framesLeft = std::max(along / otherPerFrame, 1.0f);
    const std::int32_t need = plcTrunc(gap * scale / framesLeft);
    if (need > st.topSpeed)
        return;
    st.moveDir = across;
    st.speed = std::max(st.speed, need);
    const bool mirror = static_cast<std::int16_t>(across - st.facing) < 0;
    anime->startMotionAt(368, 0.0f, mirror, 6.0f, 2);
    postSyncEvent(2);
}

}  // namespace game
