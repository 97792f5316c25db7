// The goalkeeper's rush out at the opposing ball player, the stance and side
// steps of his ready action, a person's pad copied into him and the kick
// alert a ball player raises for the other side's keeper.
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"

using namespace gameKeeper;

namespace {

std::int32_t behaviourOf(game::Player* p)
{
    auto* tp = game::teamPlayerOf(p);
    return tp != nullptr ? tp->aiRecord.behaviour : 0;
}

// Signed a - b in -0x8000..0x7FFF.
std::int32_t signedDiff(std::uint16_t a, std::uint16_t b) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b)); }

}  // namespace

namespace game {

std::int32_t Player::keeperRushOut(Player* bp, std::uint16_t u, std::int32_t w)
{
    const Ball* b = ball();
    if (bp == nullptr || b == nullptr || b->state == 4)
        return 0;
    const std::uint16_t toBp = angleToPoint(bp->st.pos[0], bp->st.pos[2]);
    if (w > 1536 && d8(toBp, st.facing) > 63)
        return 0;
    const std::int32_t beh = behaviourOf(this);
    const bool alwaysOn = beh == 8 || beh == 15 || beh == 16 || beh == 24 || beh == 25;
    if (!alwaysOn) {
        // Only a ball player coming at him draws him out; the faster the
        // man, the straighter he must come. One who stands or barely moves
        // has no run to read and is no reason to leave the spot: nothing
        // here measures how far away he is, so a standing taker anywhere on
        // the pitch would otherwise draw a settled keeper out again and
        // again.
        const std::int32_t s = bp->st.speed;
        const std::int32_t at = d8(bp->st.moveDir, bp->angleToPoint(st.pos[0], st.pos[2]));
        const bool coming = s > 1152 && ((s <= 2047 && at < 112) || (s <= 7167 && at < 96));
        if (w > 159 || !coming)
            return 0;
    }
    const std::int32_t diff = diff16(toBp, u);
    std::uint8_t mode;
    if (diff < 0x2000 || diff > 0x6FFF || w < 128) {
        if (anime != nullptr)
            anime->startMotionAt(1150, 0.0f, anime->f.mirror != 0, 4.0f, 2);
        if (st.speed < 1024)
            st.speed = 1024;
        if (w < 64)
            st.facing = toBp;
        mode = 96;
    } else {
        const std::int32_t turn = signedDiff(toBp, u);
        const bool mirror = turn < 0;
        if (anime != nullptr)
            anime->startMotionAt(1150, 0.0f, mirror, 4.0f, 2);
        std::int32_t len = anime != nullptr ? plMotionLength(anime) - 2 : 1;
        if (len < 1)
            len = 1;
        st.turnRate = static_cast<std::int16_t>(std::abs(turn) / len);
        if (st.speed < 2048)
            st.speed = 2048;
        const float nextX = st.pos[0] + static_cast<float>(gameAngleX(st.moveDir, st.speed / 256));
        if (static_cast<float>(st.attackDir) * nextX < -13337.0f)
            st.speed = 2048;
        mode = 97;
    }
    setAction(157, 0);
    st.workByteA = mode;
    st.heldFacing = bp->st.moveDir;
    st.topSpeed = st.speed;
    st.waitX = static_cast<std::int16_t>(trunc(st.pos[0]));
    st.waitZ = static_cast<std::int16_t>(trunc(st.pos[2]));
    postSyncEvent(2);
    return 1;
}

void Player::startStanceMotion(std::int32_t motion, std::uint16_t toward)
{
    // A stance is held, not restarted: only a different motion starts anew.
    st.targetFacing = toward;
    if (anime != nullptr && plMotionId(anime) != motion)
        anime->startMotionAt(motion, 0.0f, anime->f.mirror != 0, 4.0f, 2);
    st.facing = plTurnToward(toward, st.facing, 1024);
    reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
}

// Walks along the direction while the facing stays on the given angle.
void Player::keeperSideStep(std::int32_t speed, std::uint16_t direction, std::uint16_t facing)
{
    updateLocomotion(direction, facing, speed, 0);
}

void Player::keeperHumanInput()
{
    // The pad's held word carries the call-out command (the rush bit) too.
    if (gameIsCursorPlayer(this))
        plPadToCommands(this);
}

std::int32_t Player::kickAlert()
{
    // 1 while he plays a kick motion that has not yet reached its contact.
    if (anime == nullptr || !plIsBallTouchMotion(static_cast<std::uint32_t>(plMotionId(anime))))
        return 0;
    return plMotionFrame(anime) < plMotionContactFrame(anime) ? 1 : 0;
}

}  // namespace game
