// The stop of a move (step 7): the arrival motion plays out by its own rule,
// and the walk goes on once it has ended.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

constexpr float k110Degrees = 20024.889f;
constexpr float kNine = 5308416.0f;  // 0x510000: 9 m squared
constexpr float kFour = 1048576.0f;  // 0x100000: 4 m squared

float distSq(const DemoPlayer* a, float x, float z)
{
    const float dx = x - a->st.pos[0];
    const float dz = z - a->st.pos[2];
    return dx * dx + dz * dz;
}

bool finished(const DemoPlayer* a) { return a->anime == nullptr || a->anime->isFinished(); }

bool atLoopFrame(const DemoPlayer* a)
{
    if (a->anime == nullptr)
        return false;
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(a->anime->f.motionId));
    return m != nullptr && m->rangeEnd() > 0 && a->anime->isAtFrame(static_cast<float>(m->rangeEnd()));
}

void restartFrom(DemoPlayer* a, float frame)
{
    a->anime->startMotionAt(a->anime->f.motionId, frame, a->anime->f.mirror != 0, 1.0f, 0);
}

// The general stop: the arrival plays to its end turning with its motion;
// then it is remembered as the previous arrival and the walk goes on. A
// motion that is no arrival (the walk, a stand, the arrival's follow-on)
// hands back at once.
bool generalStop(DemoPlayer* a)
{
    DemoFields& d = a->demo;
    const std::int32_t id = a->anime != nullptr ? a->anime->f.motionId : 0;
    const bool arrival = d.targetMotion != 0 && id == d.targetMotion;
    if (arrival && !finished(a)) {
        demoActorTurnByMotion(a);
        return false;
    }
    if (d.targetMotion != 0)
        d.motionA = d.targetMotion;
    d.targetMotion = 0;
    d.gaitVariant = 0;
    return true;
}

}  // namespace

// Stopping classes of the cut-scene motion set are data: of the classes
// only the looping stop 1593 (class 1) is in our motion set; every other id
// takes the general stop (class 10). Classes 4-8 (the stops that pick a
// follow-on motion part-way, and the one that speeds back up to its gait)
// have no member in our set, so they have no branch here: a motion given
// one of them must bring its rule with it.
std::uint8_t demoStopClass(std::int32_t motionId) { return motionId == 1593 ? 1 : 10; }

bool demoActorStop(DemoPlayer* a, float x, float z)
{
    DemoFields& d = a->demo;
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return generalStop(a);
    const std::int32_t id = ch->f.motionId;
    switch (id) {
    case 1347:
    case 1348:
        demoActorTurnByMotion(a);
        if (finished(a)) {
            const bool wide = static_cast<float>(plAngleDiff(a->st.facing, a->angleToPoint(x, z))) >= k110Degrees;
            const bool pick = (sysRandomNext() & 1) != 0;
            const std::uint16_t next = wide ? (pick ? 1431 : 1349) : (pick ? 1430 : 1350);
            ch->startMotionAt(next, 0.0f, ch->f.mirror != 0, 8.0f, 2);
        }
        return false;
    case 1494:
        demoActorTurnByMotion(a);
        if (finished(a))
            plMotionReplay(ch);
        return false;
    case 1508:
    case 1528:
    case 1529:
    case 1550:
    case 1551:
    case 1566:
    case 1567:
        if (id != 1566 && id != 1567)
            demoActorTurnByMotion(a);
        if (finished(a))
            plMotionReplay(ch);
        return false;
    case 1538:
        if (atLoopFrame(a) && (d.sceneBytes[8] == 0 || distSq(a, x, z) <= kNine)) {
            restartFrom(a, 0.0f);
            a->st.targetDir2 = a->angleToPoint(x, z);
            return false;
        }
        return generalStop(a);
    case 1565:
        if (distSq(a, x, z) <= kFour) {
            if (finished(a)) {
                plMotionReplay(ch);
                a->st.speed = 0;
                d.targetMotion = 0;
                d.gaitVariant = 0;
                return true;
            }
            demoActorTurnByMotion(a);
            return false;
        }
        if (atLoopFrame(a)) {
            const anmMotion* m = anmArcEntry(1565);
            restartFrom(a, static_cast<float>(m != nullptr ? m->startFrame() : 0));
            return false;
        }
        return generalStop(a);
    default:
        break;
    }
    if (demoStopClass(id) == 1) {
        // Away from the target the stop goes round its loop again.
        if (atLoopFrame(a) && distSq(a, x, z) > kFour) {
            restartFrom(a, 0.0f);
            return false;
        }
    }
    return generalStop(a);
}

}  // namespace game
