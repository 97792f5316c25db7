// The team-mates who do not join the scorer (they stop, turn home or to
// him, cheer and walk back), the shooter's reaction to a goal that is sure
// to come, the celebration steered from the scorer's pad, and the walk
// back's gait and target.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqUnbuilt.h"

namespace game {

using namespace celebration;

namespace {

std::uint8_t sideOf(const Player* p) { return p->st.side <= 1 ? p->st.side : 0; }

// A view of one of the constant arrays below, which it does not own. n is used as a divisor when
// drawing, so a table must not be empty.
struct Table {
    const std::uint16_t* motions;
    std::uint32_t n;
};

constexpr std::uint16_t kT1[] = {1616, 1721};
constexpr std::uint16_t kT2[] = {1620, 1619, 1724};
constexpr std::uint16_t kT3[] = {1722, 1785, 1786, 1787, 1645};
constexpr std::uint16_t kT4[] = {1618, 1644};
constexpr std::uint16_t kT5[] = {1617, 1723, 1781, 1782, 1783};
constexpr std::uint16_t kW1[] = {1696, 1704, 1705};
constexpr std::uint16_t kW2[] = {1913};
constexpr std::uint16_t kW3[] = {1914, 1915};
constexpr std::uint16_t kW4[] = {1916, 1917};
constexpr std::uint16_t kC4[] = {1648, 1649, 1853, 1913};
constexpr std::uint16_t kC2[] = {1648, 1649};

// Takes the array by reference so that the length comes from its type; adding a motion to a list
// needs no other change.
template <std::size_t N>
constexpr Table table(const std::uint16_t (&m)[N])
{
    return {m, N};
}

// Picks by how far he must turn, with 0x10000 as a full circle: 12000, about 66 degrees, lies
// above 10240 and up to 0x4000, so kT3 is used. Upper bounds are inclusive.
Table turnTable(std::uint16_t f)
{
    if (f <= 4095)
        return table(kT1);
    if (f <= 10240)
        return table(kT2);
    if (f <= 0x4000)
        return table(kT3);
    if (f <= 0x6000)
        return table(kT4);
    return table(kT5);
}

// Unlike the bounds before it, the last one is exclusive: 22528 still gives kW3 and 22529 gives
// kW4.
Table walkTable(std::uint16_t f)
{
    if (f <= 10240)
        return table(kW1);
    if (f <= 0x4000)
        return table(kW2);
    if (f < 22529)
        return table(kW3);
    return table(kW4);
}

// The state of the motion source of the shooter's channel (the animation
// layer keeps no such state yet): until it does, it says so and answers 0,
// and the shooter keeps his drawn target.
std::int32_t demoAnimatorSourceState(const DemoPlayer*)
{
    KLV_UNBUILT();
    return 0;
}

// Matches an exact half turn and nothing near it. The subtraction wraps at 16 bits, so the order
// of the arguments does not matter: 0x1000 and 0x9000 match either way round.
bool anglesOpposite(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a - b) == 0x8000; }

void startCheer(DemoPlayer* a, std::uint16_t m, float blend, std::int32_t mode) { startBlend(a, m, blend, mode); }

}  // namespace

std::uint16_t demoDrawUnlike(const DemoPlayer* a, const std::uint16_t* motions, std::uint32_t n)
{
    // n must be at least 1, because it divides here before it is tested. A table with a single
    // entry still uses up one random number.
    std::uint32_t draw = sysRandomNext() % n;
    if (n <= 1)
        return motions[0];
    demoManager* m = manager();
    // Whether one of the n - 1 nearest team-mates already plays the motion.
    const auto taken = [&](std::uint16_t motion) {
        std::uint32_t seen = 0;
        for (std::uint8_t slot : a->st.nearBySide[sideOf(a)]) {
            if (slot == 255 || seen >= n - 1)
                break;
            const DemoPlayer* p = demoCastAt(m, slot);
            // Skipped entries do not add to seen, so the check covers up to n - 1 real team-mates,
            // not list places.
            if (p == nullptr || p == a)
                continue;
            ++seen;
            if (motionOf(p) == motion)
                return true;
        }
        return false;
    };
    // Drawn again while the draw is taken. n - 1 team-mates leave at least
    // one of n entries free, so after a few draws the first free entry is
    // taken instead of drawing on without end; only a table whose entries
    // are all taken (it repeats a motion) keeps the last draw.
    for (std::uint32_t tries = 0; tries < 4 * n; ++tries) {
        if (!taken(motions[draw]))
            return motions[draw];
        draw = sysRandomNext() % n;
    }
    for (std::uint32_t i = 0; i < n; ++i)
        if (!taken(motions[i]))
            return motions[i];
    return motions[draw];
}

// A scorer at speed 1152 or less counts as well, not just one whose moveDir lies in the half
// belonging to the sign of his z. At z = 0 the speed alone decides, and the listed patterns give
// false in every case.
bool demoScorerRunsAway()
{
    const demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    if (gs == nullptr || f == nullptr)
        return false;
    if (isPattern(gs->pattern, {1,  2,  8,  9,   10,  25,  40,  48,  57,  68,  74,  77,  78,  79,  80,  84, 102,
                                103, 104, 105, 106, 109, 110, 111, 112, 114, 115}))
        return false;
    const float z = f->st.pos[2];
    return f->st.speed <= 1152 || (z > 0.0f && f->st.moveDir > 0x8000) || (z < 0.0f && f->st.moveDir < 0x8000);
}

// The tests run from the most pressing to the most particular and the first that fits decides: in
// his own half he walks at 1, far behind a scorer who is no slower he goes one class up, to 6 at
// most. The angle tests at the end choose between 2 and 3.
std::uint8_t demoCelebrationWalkBackGait(DemoPlayer* a)
{
    DemoPlayer* f = scorer();
    if (f == nullptr)
        return 2;
    float hx = 0.0f, hz = 0.0f;
    demoActorHome(a, &hx, &hz);
    if (hx * a->st.pos[0] > 0.0f)
        return 1;
    if (f->demo.gaitClass >= a->demo.gaitClass && std::fabs(a->st.pos[0]) > std::fabs(f->st.pos[0]) + 2560.0f)
        return a->demo.gaitClass < 6 ? static_cast<std::uint8_t>(a->demo.gaitClass + 1) : 6;
    const float g = d2(f, a);
    if (g > sq(10.0f) && a->demo.gaitClass > 2)
        return a->demo.gaitClass;
    // This is the direction from the scorer to the actor. Close to the scorer's own moveDir it
    // means the actor is ahead of him, and far from it that he is behind.
    const std::uint16_t toA = dirTo(f, a);
    const std::uint16_t e = diff(toA, f->st.moveDir);
    if (e < 8192)
        return diff(f->st.moveDir, a->st.moveDir) < 0x3000 ? 3 : 2;
    if (e > 0x4FFF)
        return g >= sq(8.0f) ? 3 : 2;
    // To the side of the scorer he gets 3 when moving straight at him, which is the exact opposite
    // of the scorer's direction to him.
    return anglesOpposite(toA, a->st.moveDir) ? 3 : 2;
}

void demoWalkBackTarget(DemoPlayer* a)
{
    homeTarget(a);
    const demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    if (gs != nullptr && f != nullptr && std::fabs(a->st.pos[0]) <= 13209.0f && std::fabs(a->st.pos[2]) <= 8473.0f &&
        gs->pattern != 14 && a != f) {
        const float g = d2(f, a);
        // Inside the smaller radius the scorer draws him in regardless; out to the larger one just
        // when he has his back to the scorer, since the compared direction runs from the scorer to
        // him.
        if (gs->phase > 2 || g < sq(8.0f) || (g < sq(10.0f) && diff(dirTo(f, a), a->st.facing) < 0x4000))
            demoTargetBesidePlayer(a, f);
    }
    // The limit and the corrected value differ by 256 units: a target at 13400 is kept, while one
    // at 13500 is brought in to 13209. The z test below leaves the same margin.
    if (std::fabs(a->st.targetX) > 13465.0f)
        a->st.targetX = a->st.targetX < 0.0f ? -13209.0f : 13209.0f;
    if (std::fabs(a->st.targetZ) > 8729.0f)
        a->st.targetZ = a->st.targetZ < 0.0f ? -8473.0f : 8473.0f;
}

// A target is kept while it is both more than 4095 off his facing and beyond the sq(3.0f) bound,
// so he can finish turning to it. Once he faces it or is near it, a new one is wanted.
bool demoFreeSpotWanted(const DemoPlayer* a)
{
    const bool off = diff(a->angleToPoint(a->st.targetX, a->st.targetZ), a->st.facing) > 4095;
    return !(off && d2Target(a) > sq(3.0f));
}

void demoFreeSpotTarget(DemoPlayer* a)
{
    if (!demoFreeSpotWanted(a))
        return;
    // Each try looks 2048 units away, 45 to just under 90 degrees to either side of his facing.
    // The spot must not lie nearer the z = 0 line than he does and must keep inside the limits;
    // after 50 misses he is sent to the middle of the touchline on his side.
    for (int i = 0; i < 50; ++i) {
        const std::uint32_t low = sysRandomNext() & 0x1FFFu;
        const bool up = (sysRandomNext() & 1u) != 0;
        const std::uint16_t ang = up ? static_cast<std::uint16_t>(a->st.facing + 0x2000 + low)
                                     : static_cast<std::uint16_t>(a->st.facing - low - 8192);
        const float x = a->st.pos[0] + static_cast<float>(gameAngleX(ang, 2048));
        const float z = a->st.pos[2] + static_cast<float>(gameAngleZ(ang, 2048));
        if (std::fabs(z) >= std::fabs(a->st.pos[2]) && std::fabs(x) < 12185.0f && std::fabs(z) < 7449.0f) {
            a->st.targetX = x;
            a->st.targetZ = z;
            return;
        }
    }
    a->st.targetX = 0.0f;
    a->st.targetZ = a->st.pos[2] < 0.0f ? -8729.0f : 8729.0f;
}

namespace {

// Besides returning the angle this overwrites his target with home, and callers rely on that for
// the walk that follows.
std::uint16_t toHomeAngle(DemoPlayer* a)
{
    homeTarget(a);
    return a->angleToPoint(a->st.targetX, a->st.targetZ);
}

// The 16-bit difference tells the side: facing 0x5000 with t 0x1000 gives 0x4000 and mirrors, the
// reverse gives 0xC000 and does not. Equal angles and an exact half turn mirror too.
void mirrorToward(DemoPlayer* a, std::uint16_t t) { setMirror(a, static_cast<std::uint16_t>(a->st.facing - t) < 32769); }

void id145(DemoPlayer* a, DemoPlayer* f)
{
    if (a->st.speed > 1664) {
        const std::uint16_t h = toHomeAngle(a);
        const std::uint16_t fd = diff(a->st.facing, h);
        // With more than two counted in sub-state 149 the walk is certain and no random number is
        // drawn; otherwise it has a chance of four in ten.
        const bool walk = demoCountActors(51, 149) > 2 || sysRandomNext() % 10 < 4;
        Table t = walk ? walkTable(fd) : turnTable(fd);
        if (walk)
            a->st.targetFacing = h;
        mirrorToward(a, h);
        startCheer(a, demoDrawUnlike(a, t.motions, t.n), 8.0f, 2);
        a->st.subState = 149;
        return;
    }
    const std::uint16_t toF = dirTo(a, f);
    const std::uint16_t d = diff(toF, a->st.facing);
    std::uint16_t m = 1417;
    // Within 45 degrees of the scorer he keeps the plain motion with his facing and mirroring
    // untouched; beyond that one motion serves up to a quarter turn and another the rest.
    if (d > 8192) {
        m = d <= 0x4000 ? 1526 : 1527;
        a->st.targetFacing = toF;
        mirrorToward(a, toF);
    }
    startCheer(a, m, 8.0f, 1);
    a->st.subState = 148;
}

void id146(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    if (gs.phase != 0) {
        homeTarget(a);
    } else {
        // While the phase is 0 he aims 1280 units ahead of the scorer, along the scorer's facing,
        // and not at the scorer himself.
        a->st.targetX = f->st.pos[0] + static_cast<float>(gameAngleX(f->st.facing, 1280));
        a->st.targetZ = f->st.pos[2] + static_cast<float>(gameAngleZ(f->st.facing, 1280));
    }
    a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    const std::uint16_t fd = diff(a->st.targetFacing, a->st.facing);
    std::uint16_t m = 0;
    if (d2(f, a) > sq(6.0f) || gs.phase != 0) {
        const Table t = walkTable(fd);
        m = demoDrawUnlike(a, t.motions, t.n);
    } else {
        m = fd <= 0x3FFF ? 1910 : fd < 0x6000 ? 1909 : 1908;
    }
    mirrorToward(a, a->st.targetFacing);
    startCheer(a, m, 8.0f, 2);
    a->st.subState = 149;
}

void id147(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    const std::uint16_t h = toHomeAngle(a);
    a->st.targetFacing = h;
    std::uint16_t m = 0;
    bool keepMirror = false;
    // At gait 1 and some way from the scorer he keeps his present mirroring; the nearer case and
    // the drawn motions mirror him toward home. From phase 3 on the draw is limited to the two
    // motions of kC2.
    if (demoGaitForSpeed(a) == 1) {
        if (d2(f, a) > sq(3.0f)) {
            m = 1902;
            keepMirror = true;
        } else {
            m = diff(h, a->st.facing) <= 16384 ? 1426 : 1435;
        }
    } else {
        const Table t = gs.phase > 2 ? table(kC2) : table(kC4);
        m = demoDrawUnlike(a, t.motions, t.n);
        keepMirror = m == 1902;
    }
    if (!keepMirror)
        mirrorToward(a, h);
    startCheer(a, m, 8.0f, 2);
    a->st.subState = 149;
}

void id148(DemoPlayer* a, DemoPlayer* f)
{
    turn(a);
    if (!finished(a))
        return;
    const std::uint16_t h = toHomeAngle(a);
    a->st.targetFacing = h;
    mirrorToward(a, h);
    std::uint16_t m = 1418;
    // He needs a turning motion when home is more than 67.5 degrees off his facing. If he is then
    // looking at the scorer he cheers first, with 1 to 3 set in the loop counter.
    if (diff(h, a->st.facing) > 0x3000) {
        if (diff(dirTo(a, f), a->st.facing) < 8192) {
            loopCounter(a, 0) = static_cast<std::uint8_t>(1 + sysRandomNext() % 3);
            m = (sysRandomNext() & 1u) != 0 ? 1613 : 1614;
        } else {
            m = 1420;
        }
    }
    startCheer(a, m, 8.0f, 1);
    a->st.subState = 149;
}

void id149(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    turn(a);
    const float key = loopKeyFrame(a);
    // At the loop key he jumps back to the loop start and goes on cheering as long as the scorer
    // runs away in front of him. Motion 1880 repeats just while the scorer is more than 640 units
    // off (409600 is 640 squared).
    if (key != 0.0f && atFrame(a, key) && gs.phase == 2 && diff(dirTo(a, f), a->st.facing) < 4096 &&
        demoScorerRunsAway() && a->anime != nullptr) {
        if (motionOf(a) != 1880 || d2(a, f) > 409600.0f)
            a->anime->setMotionAt(a->anime->f.motionId, loopStartFrame(a));
    }
    if (!finished(a))
        return;
    restartLoop(a);
    // Motion 1880 stays in this sub-state and plays again after the restart, so other code has to
    // move him on.
    if (motionOf(a) == 1880)
        return;
    demoActorSetGait(a, 2, false);
    a->st.subState = gs.phase != 0 ? 51 : 5;
}

void id152(DemoPlayer* a)
{
    startCheer(a, a->st.speed < 6400 ? 1765 : 1608, 8.0f, 2);
    a->st.subState = 153;
}

bool goalSceneRunning()
{
    demoManager* m = manager();
    MatchState* s = gameMatch();
    return m != nullptr && s != nullptr && m->stateBytes[1] == 5 && m->currentKind == 0 && m->phaseWork[0] != 0;
}

// Aims near the corner ahead: x lies 12186 to 13465 out on the side he is on, z 7450 to 8729 out
// on the side given by moveDir.
void drawShooterTarget(DemoPlayer* a)
{
    const float r1 = static_cast<float>(sysRandomNext() % 1280);
    const float r2 = static_cast<float>(sysRandomNext() % 1280);
    a->st.targetX = (13465.0f - r1) * (a->st.pos[0] < 0.0f ? -1.0f : 1.0f);
    a->st.targetZ = a->st.moveDir > 0x8000 ? 8729.0f - r2 : r2 - 8729.0f;
}

void id154(DemoPlayer* a)
{
    drawShooterTarget(a);
    demoGoalScene* gs = demoGoalSceneOf();
    if (goalSceneRunning() && gs != nullptr) {
        const float zs = a->st.moveDir > 0x8000 ? 1.0f : -1.0f;
        switch (gs->pattern) {
        case 58: a->st.targetX = gs->targetX, a->st.targetZ = 8985.0f * zs; break;
        case 85:
        case 86: a->st.targetX = gs->targetX, a->st.targetZ = 8729.0f * zs; break;
        case 112:
        case 114: a->st.targetX = gs->targetX, a->st.targetZ = gs->targetZ; break;
        default: break;
        }
        // The chosen target is written back to the scene because id155 reads it from there on
        // every frame while the scene runs.
        gs->targetX = a->st.targetX;
        gs->targetZ = a->st.targetZ;
    }
    if (demoAnimatorSourceState(a) == 2 && diff(a->angleToPoint(a->st.targetX, a->st.targetZ), a->st.facing) < 16384)
        a->st.targetX = (std::fabs(a->st.pos[0]) - 1024.0f) * (a->st.pos[0] < 0.0f ? -1.0f : 1.0f);
    setUp(a, 4, 0x68, 1, 1);
    loopCounter(a, 0) = 0;
    a->st.subState = 155;
}

void id155(DemoPlayer* a)
{
    const bool inside = goalSceneRunning();
    demoGoalScene* gs = demoGoalSceneOf();
    // Without a running scene the target is drawn anew on each frame, so he heads for a moving
    // point near the corner; with one he follows the scene's stored target.
    if (!inside)
        drawShooterTarget(a);
    else if (gs != nullptr)
        a->st.targetX = gs->targetX, a->st.targetZ = gs->targetZ;
    move(a);
    // The count stops at 255 so that it cannot wrap to 0. It also advances while the scene runs,
    // so if the scene ends after 40 frames or more he stops on that same frame.
    if (loopCounter(a, 0) < 255)
        ++loopCounter(a, 0);
    if (inside) {
        if (a->demo.moveStatus == 4 && gs != nullptr) {
            gs->flags |= 0x08u;
            a->st.subState = 0;
        }
        return;
    }
    if (loopCounter(a, 0) >= 40)
        a->setAction(0, 0);
}

// ---- pattern 107: the scorer at his player's pad

const sysPadController* firstPad()
{
    // Null stands for no manager, suspended input and an unconnected pad alike. The caller then
    // reads both sticks as centred and takes no cheer.
    if (!sysPadManagerExists() || sysPadInputSuspended())
        return nullptr;
    const sysPadController* c = sysPadManagerGetPad(0);
    return c != nullptr && c->connected() ? c : nullptr;
}

void id156(DemoPlayer* a)
{
    startCheer(a, 1390, 8.0f, 2);
    a->st.speed = 0;
    a->st.subState = 157;
}

void id157(DemoPlayer* a)
{
    const sysPadController* pad = firstPad();
    const float s0 = pad != nullptr ? pad->stickX(0) : 0.0f;
    const float s1 = pad != nullptr ? pad->stickY(0) : 0.0f;
    // Just the sign of each axis is kept, so a slight push counts as a full one and there are
    // eight directions to run in.
    const std::int32_t b = s0 < 0.0f ? -256 : s0 > 0.0f ? 256 : 0;
    const std::int32_t c = s1 < 0.0f ? -256 : s1 > 0.0f ? 256 : 0;
    if (b != 0 || c != 0) {
        const std::uint16_t angle = gameAngleOfVector(-c, b);
        a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(angle, 2560));
        a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(angle, 2560));
        if (Manager* m = Manager::current()) {
            m->actors.ballResultPoint[0] = a->st.targetX;
            m->actors.ballResultPoint[2] = a->st.targetZ;
        }
        const bool sprint = pad != nullptr && pad->isHeld(2);
        a->ballStepA(sprint ? 8192 : 6400, sprint ? 1 : 0, angle);
    } else {
        a->st.targetX = a->st.pos[0];
        a->st.targetZ = a->st.pos[2];
        // The idle motion is looped at its end and started afresh only when he comes from another
        // motion; restarting it on each frame would hold him at its beginning.
        if (motionOf(a) == 1390) {
            if (a->anime != nullptr && finished(a))
                a->anime->loopMotion();
        } else {
            startCheer(a, 1390, 8.0f, 2);
        }
        a->st.speed = 0;
    }
    if (pad == nullptr)
        return;
    std::int32_t m = 0;
    // With several buttons held, 1 wins over 3 and 3 over 0. The cheer is started after the
    // steering above, so it replaces a run begun on the same frame.
    if (pad->isHeld(1))
        m = 1764;
    else if (pad->isHeld(3))
        m = 1858;
    else if (pad->isHeld(0))
        m = 1666;
    if (m != 0) {
        startCheer(a, m, 8.0f, 2);
        a->st.subState = 158;
    }
}

void id158(DemoPlayer* a)
{
    turn(a);
    if (finished(a)) {
        restartLoop(a);
        a->st.subState = 157;
    }
}

}  // namespace

bool demoClosingHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    // Handled before the scorer is looked up because these two must also work when there is no
    // scorer or goal scene; both test the scene themselves before using it.
    if (id == 154 || id == 155) {
        if (id == 154)
            id154(a);
        else
            id155(a);
        return true;
    }
    if (f == nullptr || gs == nullptr)
        return false;
    switch (id) {
    case 145: id145(a, f); return true;
    case 146: id146(a, f, *gs); return true;
    case 147: id147(a, f, *gs); return true;
    case 148: id148(a, f); return true;
    case 149: id149(a, f, *gs); return true;
    case 152: id152(a); return true;
    case 156: id156(a); return true;
    case 157: id157(a); return true;
    case 158: id158(a); return true;
    default: return false;
    }
}

}  // namespace game

// The celebration motions' handlers end a celebration through the shared
// end step, and the touchline run looks for a free spot.
void demoSequencerFinish(game::DemoPlayer* a) { game::demoCelebrationEnd(a); }
void demoSequencerNextAction(game::DemoPlayer* a) { game::demoCelebrationEnd(a); }
bool demoWanderTest(game::DemoPlayer* a) { return game::demoFreeSpotWanted(a); }
void demoWanderStep(game::DemoPlayer* a) { game::demoFreeSpotTarget(a); }
