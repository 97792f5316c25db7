// The small tests and steps the kick scene's sub-states ask for: the start
// point and settle tests (the shared motion tests of the event scenes), the
// skip, the ball put on its spot, the keyed walk-back and the run-out that
// ends the shoot-out.
#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoGestures.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

std::int32_t motionOf(const game::DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

// Null without a channel or when the archive has no entry for the motion, so callers test the
// result before use.
const anmMotion* recordOf(const game::DemoPlayer* p)
{
    return p->anime != nullptr ? anmArcEntry(static_cast<std::uint32_t>(p->anime->f.motionId)) : nullptr;
}

// Reads a little-endian signed 16-bit value byte by byte, so the pointer needs no alignment: bytes
// FE FF give -2.
std::int16_t s16(const std::uint8_t* b) { return static_cast<std::int16_t>(b[0] | (b[1] << 8)); }

}  // namespace

bool demoShootoutStartPoint(game::DemoPlayer* p) { return p != nullptr && game::demoOfficialCue(p->demo.sceneKind, p); }

bool demoShootoutSettled(game::DemoPlayer* p) { return p != nullptr && game::demoOfficialGestureStep(p); }

bool demoShootoutSkipAsked(game::DemoPlayer*)
{
    // The mask is set from the record's kicker byte before the press is read, so the test on the
    // next line is made under that mask.
    demoSkipMaskSet(demoShootoutByte(game::ShootoutState::kKicker));
    return (demoSkipPressed() & 0x8000008u) != 0;
}

bool demoShootoutFreeForScene(game::DemoPlayer* p)
{
    if (p == nullptr)
        return false;
    // A missing channel gives motion -1 here and still counts as free through the last line. A
    // motion that is neither idle, 1461 nor a gait has to finish first.
    const std::int32_t m = motionOf(p);
    if (game::demoIsIdleMotion(p) || m == 1461 || game::demoGaitOfMotion(m) != game::kDemoNoGait)
        return true;
    return p->anime == nullptr || p->anime->isFinished();
}

void demoShootoutPlaceBall(game::DemoPlayer* p)
{
    game::Manager* m = game::Manager::current();
    if (p == nullptr || p->anime == nullptr || m == nullptr || m->ball == nullptr)
        return;
    if (p->anime->currentFrame() < 88.0f)
        return;
    // The spot is where the shoot-out put the ball for this kick.
    game::Ball* b = m->ball;
    // x and z are read before placeAt is called, so the ball goes down on the ground point it
    // already had.
    const float x = b->pos[0], z = b->pos[2];
    b->placeAt(x, z);
    b->pos[3] = 1.0f;
    b->state = 5;
}

std::int32_t demoShootoutKeyLength(game::DemoPlayer* p)
{
    return p != nullptr && p->anime != nullptr ? anmArcEntryFrames(static_cast<std::uint32_t>(p->anime->f.motionId)) : 0;
}

std::int32_t demoShootoutMotionVariants(game::DemoPlayer* p)
{
    const anmMotion* r = p != nullptr ? recordOf(p) : nullptr;
    return r != nullptr ? r->frameRangeCount() : 1;
}

void demoShootoutKeyTarget(game::DemoPlayer* p)
{
    const anmMotion* r = p != nullptr ? recordOf(p) : nullptr;
    if (r == nullptr || r->rangeCount() != 2 || p->anime == nullptr)
        return;
    const std::uint8_t* key = r->range(0);
    // Bytes 2 and 3 of range 0 hold a frame number at half the channel's scale: a stored 20 fires
    // at channel frame 40. Records without exactly two ranges have no such key and are left alone.
    if (key != nullptr && p->anime->isAtFrame(2.0f * static_cast<float>(s16(key + 2))))
        demoShootoutBackTarget(p);
}

// Decides by motion set when the run is over. Sets 111 and 113 end past |z| 7705 while 1328 plays,
// otherwise at frame 0 of the running motion. Set 112 renews its target on each call and ends past
// |z| 2999.
void demoShootoutRunOut(game::DemoPlayer* p)
{
    if (p == nullptr)
        return;
    const std::uint32_t set = demoShootoutMotionSet();
    bool over = false;
    if (set == 111 || set == 113) {
        if (motionOf(p) == 1328) {
            if (p->anime != nullptr)
                p->anime->loopMotion();
            if (demoShootoutStartPoint(p))
                demoShootoutSetKind(p);
            over = std::fabs(p->st.pos[2]) > 7705.0f;
        } else {
            game::demoActorMoveTo(p, p->st.targetX, p->st.targetZ);
            over = p->anime != nullptr && p->anime->isAtFrame(0.0f);
        }
    } else if (set == 112) {
        demoShootoutBackTarget(p);
        game::demoActorMoveTo(p, p->st.targetX, p->st.targetZ);
        over = std::fabs(p->st.pos[2]) > 2999.0f;
    } else {
        // The other sets count passes through frame 0. A loopCount of 2 ends the run on the second
        // pass, 0 ends it at once, and 255 is not counted down, so it does not end here.
        game::demoActorMoveTo(p, p->st.targetX, p->st.targetZ);
        if (p->anime != nullptr && p->anime->isAtFrame(0.0f) && p->loopCount != 0 && p->loopCount != 255)
            --p->loopCount;
        over = p->loopCount == 0;
    }
    if (!over)
        return;
    demoShootoutSetFlag(demoShootoutBytes::kEndFlag, true);
    demoShootoutEndGather(p);
}
