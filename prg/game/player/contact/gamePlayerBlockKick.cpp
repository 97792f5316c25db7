// The contact step of a block thrown at an opponent's kick (block
// sub-states 192 to 196): once the blocked opponent has kicked, the ball
// may meet the blocker's contact point as it passes; a roll on his ability
// decides whether it does, and a ball that meets him is deflected as every
// block deflects it.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// How close the ball must pass the blocker's contact point: a foot or leg
// thrown across its line reaches about as far as the widest block contact.
constexpr std::int64_t kMeetReach = 96;

std::int64_t sqInt(float ax, float az, float bx, float bz)
{
    const std::int64_t dx = static_cast<std::int64_t>(ax - bx);
    const std::int64_t dz = static_cast<std::int64_t>(az - bz);
    return dx * dx + dz * dz;
}

}  // namespace

void Player::blockKickContactStep()
{
    Manager* mgr = Manager::current();
    MatchState* s = plact::match();
    Ball* b = plact::ball();
    if (mgr == nullptr || s == nullptr || b == nullptr || anime == nullptr)
        return;
    if (mgr->network != 0 && !isSyncOwner())
        return;
    // Only the blocked opponent's kick, while it flies untouched since.
    const std::uint8_t ts = blockTarget(*this);
    if (ts < 1 || ts > 22 || s->gameToucherLog[0] != ts || b->touchKind != 4 || b->speed <= 0)
        return;
    // Not above the height the block reaction reaches (its start test).
    if (b->pathY[0] < static_cast<float>(plact::reachLevel(*this, 320)))
        return;
    // The contact point of the block motion now, carried by his run.
    motionContactPoint(plMotionId(anime), plMotionFrame(anime), st.facing, anime->f.mirror);
    const float cx = s->gameMotionContactPoint[0] + st.vel[0];
    const float cz = s->gameMotionContactPoint[2] + st.vel[2];
    // One chance as the ball passes: the frame of its nearest approach,
    // when its next point lies no nearer.
    const std::int64_t now = sqInt(cx, cz, b->pathX[0], b->pathZ[0]);
    const std::int64_t next = sqInt(cx, cz, b->pathX[1], b->pathZ[1]);
    if (now >= kMeetReach * kMeetReach || next < now)
        return;
    // Half the kicks that pass that close meet an untried blocker; his
    // tackling skill (ability 3) takes it to all of them.
    const std::int32_t skill = datmanScaleAbove(ability(3), 20);
    if (!gameRandomPercent(static_cast<std::uint16_t>(50 + skill / 2)))
        return;
    blockDeflectBall(ts);
    ballContactMode() = 3;
}

}  // namespace game
