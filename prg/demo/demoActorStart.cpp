// The start of a cut-scene actor's move: the turn motions that bring him
// round toward his target before he walks, the loop restart of the start
// delay, and the animation player's evaluation mode.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

constexpr float k50Degrees = 9102.22f;
constexpr float k110Degrees = 20024.889f;

// Turn sizes: up to 50 degrees, up to 110, more.
std::uint8_t turnSize(std::uint16_t facing, std::uint16_t toTarget)
{
    const float d = static_cast<float>(plAngleDiff(facing, toTarget));
    if (d <= k50Degrees)
        return 0;
    return d <= k110Degrees ? 1 : 2;
}

// The motion pools of the start are data of the cut-scene motion set. Every
// move kind shares these rows: the scenes that give other kinds their own
// turning come later, and a shared row keeps each kind able to turn.
//  - turns on the spot (the scene asked to face the target first), by size:
//    none for a small turn (the walk turns that far by itself), the short
//    and the long turn on the spot;
//  - turn starts (the first strides of the walk with the turn in them), by
//    size. The turn end step completes their turn at once.
constexpr std::uint16_t kTurnOnTheSpot[3][2] = {{0, 0}, {1505, 1506}, {1451, 1452}};
constexpr std::uint16_t kTurnStart[3] = {1370, 1374, 1398};

// Mirrored when the turn goes toward decreasing angles.
bool turnMirror(std::uint16_t facing, std::uint16_t toTarget)
{
    return static_cast<std::uint16_t>(toTarget - facing) > 0x8000;
}

}  // namespace

bool demoAnimatorRestartAtLoop(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return false;
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId));
    if (m == nullptr || m->rangeEnd() <= 0 || !ch->isAtFrame(static_cast<float>(m->rangeEnd())))
        return false;
    ch->startMotionAt(ch->f.motionId, static_cast<float>(m->startFrame()), ch->f.mirror != 0, 1.0f, 0);
    return true;
}

void demoActorRestartSourceMotion(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr || !ch->isFinished())
        return;
    const std::int32_t id = ch->f.motionId;
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(id));
    const std::int32_t n = anmArcEntryFrames(static_cast<std::uint32_t>(id));
    const std::int32_t start = m != nullptr ? m->startFrame() : 0;
    plMotionPlayAt(ch, id, n > 0 ? start * 10000 / n : 0);
}

bool demoActorStartTurnMotion(DemoPlayer* a, std::uint16_t toTarget)
{
    if (a->anime == nullptr)
        return false;
    const std::uint8_t size = turnSize(a->st.facing, toTarget);
    const std::uint16_t* pool = kTurnOnTheSpot[size];
    if (pool[0] == 0)
        return false;
    const std::uint16_t motion = pool[sysRandomNext() & 1];
    a->st.targetDir2 = toTarget;
    a->st.targetFacing = toTarget;
    a->anime->startMotionAt(motion, 0.0f, turnMirror(a->st.facing, toTarget), 8.0f, 2);
    return true;
}

bool demoActorStartTurnStart(DemoPlayer* a, std::uint16_t toTarget)
{
    if (a->anime == nullptr || static_cast<float>(plAngleDiff(a->st.facing, toTarget)) <= 0.0f)
        return false;
    const std::uint16_t motion = kTurnStart[turnSize(a->st.facing, toTarget)];
    a->st.targetDir2 = toTarget;
    a->st.targetFacing = toTarget;
    a->anime->startMotionAt(motion, 0.0f, turnMirror(a->st.facing, toTarget), 8.0f, 2);
    return true;
}

// The turn's end: what the motion left of the turn toward the turn target
// is closed here, so that the walk starts straight at the target whatever
// the motion's own turn came to.
bool demoActorTurnEndAgrees(DemoPlayer* a)
{
    a->st.facing = a->st.targetDir2;
    return true;
}

void demoActorSetAnimMode(DemoPlayer* a, std::uint8_t mode)
{
    if (a->anime != nullptr && a->anime->player != nullptr)
        a->anime->player->setEvalMode(mode);
}

}  // namespace game
