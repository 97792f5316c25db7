// Small steps the restart takers share: the stand blend, the channel's own
// blend, the random-play switch, the taker and the end of a restart.
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace rtk {

// Gives the restart takers their shared steps: starting stand motions, looking up players and
// motions, and ending the restart by a posted event. Motion and player lookups accept a missing
// record and answer null or 0, so callers can chain them. A stand started from a motion numbered
// 2230 or higher passes 1.0 and 0 as its last two values, otherwise 3.0 and 2.
void startStandMirrored(gameAnime* c, std::int32_t motion, bool mirror)
{
    if (c == nullptr)
        return;
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(motion, 0.0f, mirror, late ? 1.0f : 3.0f, late ? 0 : 2);
}

void startStand(gameAnime* c, std::int32_t motion)
{
    if (c != nullptr)
        startStandMirrored(c, motion, c->f.mirror != 0);
}

void readyBlend(gameAnime* c, float seconds)
{
    if (c == nullptr)
        return;
    const bool ready = c->isReady();
    c->f.blendMode = ready ? 2 : 0;
    // A channel that is not ready gets a blend of 0.001, close to a direct cut but not zero.
    c->f.blend = ready ? seconds : 0.001f;
}

bool randomPlay()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

game::Player* playerOfId(std::uint8_t id)
{
    game::Manager* m = game::Manager::current();
    const std::uint8_t slot = gameRestartSlotOfId(id);
    if (m == nullptr || slot < 1 || slot > 22)
        return nullptr;
    return m->getPlayerRef(slot);
}

game::Player* taker() { return playerOfId(gameRestartTaker(0)); }

void updateAnglesToBall()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return;
    // Refreshes both sides, since ballAngle is stored and goes stale once the ball is placed
    // elsewhere.
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            p->st.ballAngle = p->angleToPoint(m->ball->pos[0], m->ball->pos[2]);
}

void postRestartEnd()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    gameEventRequest end;
    gameEventBuildHeader(&end, m->localPeer, 6);
    end.tag = 1;
    zqEventPostCopy(end);
}

std::int32_t keyFrameOf(std::int32_t motion)
{
    // The sign is tested before the cast, because -1 would turn into a huge unsigned index.
    const anmMotion* rec = motion >= 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
    return rec != nullptr ? rec->keyFrame() : 0;
}

std::int32_t framesOf(std::int32_t motion)
{
    return motion >= 0 ? anmArcEntryFrames(static_cast<std::uint32_t>(motion)) : 0;
}

void setKickClocks(float value) { gameTeamWorkSet(value); }

}  // namespace rtk

