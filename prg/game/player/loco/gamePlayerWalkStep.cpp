// One frame of a walking, side-stepping or back-pedalling player toward a
// direction, and the walk turns that hand over to the walking motion 1063.
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plloco;

namespace {

// The brake of the walks: below 1024 the walk takes the new direction.
void walkBrake(Player& p, std::uint16_t d)
{
    brake(p);
    if (p.st.speed < 1024)
        p.st.moveDir = d;
}

bool isNetworkMatch()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->network != 0;
}

}  // namespace

// Picks the step by the motion now playing. It answers 1 only when the walk hands over: motions
// 183 and 188 finish into 1063, or 1063 itself asks for substate 16. No anime or an unlisted
// motion answers 0.
std::int32_t Player::walkStep(std::uint16_t d)
{
    if (anime == nullptr)
        return 0;
    const std::uint16_t look = st.action == 7 ? lookDir(*this) : st.ballAngle;
    const std::int32_t md = plAngleDiff8(d, st.moveDir);
    const std::int32_t s = sign(anime);
    const std::int32_t m = plMotionId(anime);
    switch (m) {
    case 183:
        // The rate carries a sign but plTurnToward takes an unsigned step; casting -256 unchanged
        // would give 65280, nearly a full turn.
        st.facing = plTurnToward(st.targetDir2, st.facing, static_cast<std::uint16_t>(st.turnRate < 0 ? -st.turnRate : st.turnRate));
        st.moveDir = plTurnTowardScaled(8192, st.moveDir, st.targetFacing);
        accelerate(2048, st.speedPenalty + 32);
        if (!anime->isFinished())
            return 0;
        startDefault(anime, 1063, 18.0f);
        st.motionSpeed = st.speed;
        st.targetFacing = st.moveDir;
        return 1;
    case 188:
        // For the first 20 frames the body turns by a fixed step whose side follows the anime's
        // sign. Once the angle left is within one step it lands on the target, so with a rate of
        // 1000 and 600 left it does not swing 400 past.
        if (plMotionFrame(anime) < 20) {
            const std::int32_t r = st.turnRate;
            if (plAngleDiff(st.facing, st.targetDir2) <= (r < 0 ? -r : r))
                st.facing = st.targetDir2;
            else
                st.facing = add(st.facing, s * r);
        }
        updateMotionSpeed();
        if (!anime->isFinished())
            return 0;
        // The speed is cleared before motionSpeed copies it, so 1063 starts from rest here, while
        // after 183 it goes on at the current speed.
        st.speed = 0;
        startDefault(anime, 1063, 0.0f);
        st.motionSpeed = st.speed;
        return 1;
    case 277: case 279:
        if (m == 279)
            anime->f.frameStep = static_cast<float>(100 + gameRandomSigned(10)) * gameFrameFactor() / 100.0f;
        anime->loopMotion();
        st.targetFacing = d;
        if (md > 80) {
            walkBrake(*this, d);
            return 0;
        }
        st.moveDir = plTurnTowardScaled(1024, st.moveDir, d);
        // Motion 277 walks backward, facing away from the way it goes.
        st.facing = plTurnTowardScaled(1024, st.facing, m == 277 ? add(d, 32768) : d);
        st.heldFacing = st.moveDir;
        updateMotionSpeed();
        return 0;
    case 281:
        anime->loopMotion();
        st.targetFacing = d;
        // The side-step must come to a full stop before it takes a far-off direction, where
        // walkBrake lets go below 1024.
        if (md > 64) {
            brake(*this);
            if (st.speed == 0)
                st.moveDir = d;
            return 0;
        }
        st.moveDir = d;
        // The body aims a quarter turn (16384) to the side of travel, leaned up to 2048 toward
        // look.
        st.facing = plTurnTowardScaled(1024, st.facing, plTurnToward(look, add(d, s * 16384), 2048));
        updateMotionSpeed();
        return 0;
    case 283: case 290: case 285: case 292:
        anime->loopMotion();
        st.targetFacing = d;
        if (md > 80) {
            walkBrake(*this, d);
            return 0;
        }
        st.moveDir = st.speed < 1024 ? d : plTurnTowardScaled(2048, st.moveDir, d);
        st.heldFacing = st.moveDir;
        st.facing = plTurnTowardScaled(2048, st.facing, (m == 283 || m == 290) ? add(d, 32768) : d);
        updateMotionSpeed();
        return 0;
    case 287: case 294:
        anime->loopMotion();
        st.targetFacing = d;
        if (md > 80) {
            walkBrake(*this, d);
            return 0;
        }
        st.facing = plTurnTowardScaled(1024, st.facing, add(d, s * 16384));
        if (st.speed < 1024) {
            st.moveDir = d;
            updateMotionSpeed();
        } else if (md > 64) {
            // A difference of 65 to 80 at speed lands here: moveDir holds while braking, then
            // jumps to d once the speed is under 1024.
            brake(*this);
        } else {
            st.moveDir = plTurnTowardScaled(1024, st.moveDir, d);
            updateMotionSpeed();
        }
        return 0;
    case 1063: {
        anime->loopMotion();
        // In a network match only the sync owner may break off the walk and post the event; the
        // others fall through and keep turning.
        const bool owned = !isNetworkMatch() || isSyncOwner();
        if (owned && plAngleDiff8(d, st.moveDir) >= 64 && st.speed > 2048) {
            st.subState = 16;
            postSyncEvent(3);
            return 1;
        }
        st.targetFacing = d;
        if (st.speed > 1152) {
            st.moveDir = plTurnTowardScaled(512, st.moveDir, d);
            st.facing = plTurnTowardScaled(512, st.facing, add(st.moveDir, 32768));
        }
        updateMotionSpeed();
        return 0;
    }
    case 1065:
        anime->loopMotion();
        st.targetFacing = d;
        st.facing = plTurnTowardScaled(256, st.facing, d);
        st.motionSpeed = 2048;
        // The test is against the facing just turned, not d, so travel follows the body. A wide
        // gap brakes until the speed is under 512, then travel snaps to the facing.
        if (plAngleDiff8(st.moveDir, st.facing) >= 96) {
            brake(*this);
            if (st.speed < 512)
                st.moveDir = st.facing;
        } else {
            updateMotionSpeed();
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace game
