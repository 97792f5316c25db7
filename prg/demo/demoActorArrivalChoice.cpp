// The arrival motion of a move: drawn from the pool of the move kind and
// gait, then started in step with the gait motion, on the side its rule
// gives, while the actor heads for his target.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

constexpr std::uint32_t kFlagArriveAtStart = 1u << 7;
constexpr float k30Degrees = 5461.3335f;
constexpr float kFarForKindOne = 9437184.0f;  // 0x900000: 12 m squared

struct Pool {
    std::uint8_t count;
    std::uint16_t ids[12];
};

// Arrival pools by gait class. The pools of the cut-scene motion set are
// data; every move kind (with or without the early choice of flag bit 7)
// draws from these rows, those of move kind 1: the scenes that give the
// other kinds pools of their own come later.
constexpr Pool kArrivalPools[kDemoGaitClasses] = {
    {0, {}},
    {2, {1342, 1675}},
    {3, {1750, 1737, 1736}},
    {12, {1693, 1694, 1713, 1657, 1754, 1755, 1760, 1635, 1636, 1714, 1715, 1762}},
    {10, {1630, 1631, 1695, 1666, 1667, 1764, 1763, 1857, 1858, 1859}},
    {0, {}},
    {8, {1823, 1822, 1733, 1806, 1807, 1812, 1821, 1805}},
};

bool markedFor1714(const DemoPlayer*)
{
    // No player record of ours carries the mark that allows 1714 and 1715.
    return false;
}

}  // namespace

std::uint16_t demoArrivalPhase(std::uint16_t motion)
{
    switch (motion) {
    case 1316: return 5588;
    case 1317: return 2058;
    case 1342:
    case 1386:
    case 1491: return 9411;
    case 1363: return 9715;
    case 1478: return 7647;
    case 1528:
    case 1567: return 4705;
    case 1529:
    case 1538: return 9705;
    case 1566:
    case 1736: return 4583;
    case 1635:
    case 1636:
    case 1693:
    case 1713:
    case 1714: return 9000;
    default: return 0;
    }
}

bool demoArrivalMirror(const DemoPlayer* a, std::uint16_t motion)
{
    const bool current = a->anime != nullptr && a->anime->f.mirror != 0;
    // The side of the point on the centre line at 0.8 x the actor's x.
    const auto pointSide = [a]() {
        const std::uint16_t to = a->angleToPoint(0.8f * a->st.pos[0], 0.0f);
        return static_cast<std::uint16_t>(a->st.facing - to) < 0x8001;
    };
    switch (motion) {
    case 1630:
    case 1631:
    case 1635:
    case 1666:
    case 1667:
    case 1702:
    case 1750:
    case 1755:
    case 1821:
    case 1822:
        return a->abilities != nullptr && (a->abilities[0] & 1u) != 0;
    case 1636:
    case 1657:
    case 1695:
    case 1714:
    case 1715:
    case 1736:
    case 1737:
        return pointSide();
    case 1693:
    case 1694:
    case 1713:
    case 1806:
        return !pointSide();
    case 1805:
    case 1812:
        return a->st.side != 0;
    default:
        return current;
    }
}

std::uint16_t demoArrivalPoolMotion(const DemoPlayer* a)
{
    const std::uint8_t g = a->demo.gaitClass < kDemoGaitClasses ? a->demo.gaitClass : 6;
    const Pool& pool = kArrivalPools[g];
    if (pool.count == 0)
        return 0;
    const std::uint16_t previous = a->demo.motionA;
    const auto allowed = [a, previous](std::uint16_t m) {
        return m != previous && !((m == 1714 || m == 1715) && !markedFor1714(a));
    };
    // A pool that holds nothing else gives up at once. Otherwise draw again
    // while the draw repeats the previous arrival or is not allowed for the
    // actor: a capped number of draws could end with no arrival at all
    // (one draw in 256 of a pool of two).
    bool any = false;
    for (std::uint32_t i = 0; i < pool.count; ++i)
        any = any || allowed(pool.ids[i]);
    if (!any)
        return 0;
    for (;;) {
        const std::uint16_t m = pool.ids[sysRandomNext() % pool.count];
        if (allowed(m))
            return m;
    }
}

bool demoActorChooseArrival(DemoPlayer* a, float x, float z)
{
    DemoFields& d = a->demo;
    std::uint8_t& counter = d.sceneBytes[8];
    if (counter >= demoArrivalLimit(d.moveKind))
        return false;
    gameAnime* ch = a->anime;
    if (d.targetMotion == 0) {
        std::uint16_t m = d.closingMotion;
        d.closingMotion = 0;
        if (m == 0)
            m = demoArrivalPoolMotion(a);
        if (m != 0 && m == d.motionA)
            return false;
        if (m == 1538)
            a->st.targetDir2 = static_cast<std::uint16_t>(a->st.targetDir2 + 0x8000);
        d.targetMotion = m;
        if ((d.flags & kFlagArriveAtStart) == 0 || m == 0 || ch == nullptr)
            return false;
        const bool mirror = static_cast<std::uint16_t>(a->st.facing - a->st.targetDir2) < 0x8001;
        ch->startMotionAt(m, 0.0f, mirror, 8.0f, 2);
        ++counter;
        return true;
    }
    if (ch == nullptr)
        return false;
    const std::uint16_t m = d.targetMotion;
    const bool c = demoArrivalMirror(a, m);
    std::uint32_t p = demoArrivalPhase(m);
    if ((ch->f.mirror != 0) != c)
        p = (p + 5000) % 10000;
    if (!ch->isAtRatio(static_cast<float>(p)))
        return false;
    const float dx = x - a->st.pos[0];
    const float dz = z - a->st.pos[2];
    if (d.moveKind == 1 && !(dx * dx + dz * dz > kFarForKindOne))
        return false;
    if (static_cast<float>(plAngleDiff(a->angleToPoint(x, z), a->st.facing)) > k30Degrees)
        return false;
    ch->startMotionAt(m, 0.0f, c, 8.0f, 2);
    const anmMotion* r = anmArcEntry(m);
    if (r != nullptr && r->startFrame() > 0 && !demoActorAheadOffPitch(a))
        d.gaitVariant = static_cast<std::uint8_t>(sysRandomNext() % 5);
    ++counter;
    return true;
}

}  // namespace game
