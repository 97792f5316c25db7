// The goal scene's demo actions of the team-mates' reactions and of the
// walk back to position.
#include <cmath>

#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

constexpr float k2m = 0x40000;
constexpr float k3m = 0x90000;
constexpr float k4m = 0x100000;
constexpr float k5m = 0x190000;
constexpr float k6_5m = 0x2A4000;
constexpr float k8m = 0x400000;
constexpr float k14m = 0xC40000;
constexpr float k15m = 0xE10000;
constexpr float k18m = 0x1440000;
constexpr float k30m = 0x3840000;

demoManager* manager() { return demoManager::instance(); }

DemoPlayer* focusPlayer()
{
    demoManager* m = manager();
    if (m == nullptr || m->castList == nullptr)
        return nullptr;
    return dynamic_cast<DemoPlayer*>(m->castList->cast[m->focusSlot < kGameSlots ? m->focusSlot : 1]);
}

float d2(float ax, float az, float bx, float bz)
{
    const float dx = ax - bx;
    const float dz = az - bz;
    return dx * dx + dz * dz;
}
float d2(const Player* a, const Player* b) { return d2(a->st.pos[0], a->st.pos[2], b->st.pos[0], b->st.pos[2]); }

std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

bool mirrorOf(const Player* p) { return p->anime != nullptr && p->anime->f.mirror != 0; }

void setMirror(Player* p, bool on)
{
    if (p->anime != nullptr)
        p->anime->f.mirror = on ? 1 : 0;
}

void startM(Player* p, std::int32_t motion, float frame = 0.0f)
{
    if (p->anime != nullptr)
        p->anime->startMotionAt(motion, frame, mirrorOf(p), 8.0f, 2);
}

// The default blend: 3 frames in mode 2 below motion 2230, else 1 frame in
// mode 0.
void startDefault(Player* p, std::int32_t motion, float frame)
{
    if (p->anime == nullptr)
        return;
    const bool match = motion < 2230;
    p->anime->startMotionAt(motion, frame, mirrorOf(p), match ? 3.0f : 1.0f, match ? 2 : 0);
}

const anmMotion* motionRecord(const Player* p)
{
    return p->anime != nullptr ? anmArcEntry(static_cast<std::uint32_t>(p->anime->f.motionId)) : nullptr;
}
float firstMark(const Player* p)
{
    const anmMotion* r = motionRecord(p);
    return r != nullptr ? static_cast<float>(r->startFrame()) : 0.0f;
}
float secondMark(const Player* p)
{
    const anmMotion* r = motionRecord(p);
    return r != nullptr ? static_cast<float>(r->rangeEnd()) : 0.0f;
}

void loopSection(Player* p)
{
    if (p->anime == nullptr)
        return;
    const float second = secondMark(p);
    if (second > 0.0f && p->anime->isAtFrame(second))
        startDefault(p, p->anime->f.motionId, firstMark(p));
}

bool trackDone(const Player* p) { return p->anime == nullptr || p->anime->isFinished(); }

void restartMotion(Player* p)
{
    if (p->anime != nullptr)
        plMotionPlayAt(p->anime, p->anime->f.motionId, 0);
}

void restartAtSecondMark(Player* p, bool eightFrames)
{
    if (p->anime == nullptr)
        return;
    if (eightFrames)
        p->anime->startMotionAt(p->anime->f.motionId, secondMark(p), mirrorOf(p), 8.0f, 2);
    else
        startDefault(p, p->anime->f.motionId, secondMark(p));
}

void mirrorToward(Player* p, std::uint16_t t) { setMirror(p, static_cast<std::uint16_t>(t - p->st.facing) < 32769); }
void mirrorAway(Player* p, std::uint16_t t) { setMirror(p, static_cast<std::uint16_t>(p->st.facing - t) < 32769); }

void moveSetUp(DemoPlayer* a, std::uint8_t mode, std::uint32_t flags, std::uint8_t kind, std::uint8_t animMode)
{
    demoActorResetMove(a, mode);
    a->demo.flags |= flags;
    a->demo.moveKind = kind;
    a->demo.sceneBytes[7] = animMode;
}

void move(DemoPlayer* a) { demoActorMoveTo(a, a->st.targetX, a->st.targetZ); }

std::uint8_t& waitCounter(DemoPlayer* a) { return a->demo.bytes[0]; }
std::uint8_t& retryCounter(DemoPlayer* a) { return a->demo.bytes[1]; }

std::uint16_t dirTo(const Player* a, const Player* b) { return a->angleToPoint(b->st.pos[0], b->st.pos[2]); }

// Turned by half a turn when the mirror disagrees with the turn's side.
std::uint16_t turnedForMirror(const Player* a, std::uint16_t t)
{
    const bool left = static_cast<std::uint16_t>(t - a->st.facing) < 32769;
    return left == mirrorOf(a) ? t : static_cast<std::uint16_t>(t + 0x8000);
}

bool anyPlays1905()
{
    demoManager* m = manager();
    if (m == nullptr || m->castList == nullptr)
        return false;
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        const DemoPlayer* p = dynamic_cast<const DemoPlayer*>(m->castList->cast[i]);
        if (p != nullptr && (motionOf(p) == 1905 || p->demo.targetMotion == 1905 || p->demo.gaitMotion == 1905))
            return true;
    }
    return false;
}

void home(DemoPlayer* a)
{
    float x = 0.0f, z = 0.0f;
    demoWalkBackHome(a, &x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
}

void id6(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& g)
{
    float px = g.targetX, pz = g.targetZ;
    if (f->st.action == 4 || f->st.action == 54) {
        std::int32_t keys = 0, v = 0;
        if (demoAnimatorKeyOne(f, &keys, &v) && keys >= 2 && v != 0) {
            const float r = static_cast<float>(sysRandomNext() % 1280);
            pz = f->st.moveDir > 0x8000 ? 8729.0f - r : r - 8729.0f;
        }
    } else if (f->st.action == 51 && f->st.subState == 154) {
        const float r = static_cast<float>(sysRandomNext() % 1280);
        pz = f->st.moveDir > 0x8000 ? 8729.0f - r : r - 8729.0f;
    } else if (f->st.action == 51 && f->st.subState != 0) {
        px = f->st.targetX, pz = f->st.targetZ;
    }
    const float df = d2(a, f);
    const std::int32_t speed = a->st.speed;
    if (df < k14m && speed >= 3712) {
        a->st.targetFacing = dirTo(a, f);
        if (std::fabs(f->st.pos[0]) > std::fabs(a->st.pos[0])) {
            if (anyPlays1905()) {
                waitCounter(a) = static_cast<std::uint8_t>(10 + sysRandomNext() % 10);
                a->st.subState = 10;
                return;
            }
            const std::uint16_t toP = a->angleToPoint(px, pz);
            if (plAngleDiff(toP, a->st.targetFacing) < plAngleDiff(toP, a->st.facing))
                a->st.targetFacing = a->st.facing;
            mirrorToward(a, a->st.targetFacing);
            startM(a, 1905);
            a->st.subState = 9;
        } else {
            mirrorAway(a, a->st.targetFacing);
            startM(a, 1834);
            a->st.subState = 7;
        }
        return;
    }
    if (df >= k18m && std::fabs(a->st.pos[0]) < 12697.0f && std::fabs(a->st.pos[2]) < 7961.0f) {
        startM(a, speed == 0 ? 1899 : speed < 3712 ? 1902 : 1900);
    } else {
        a->st.targetFacing = dirTo(a, f);
        mirrorAway(a, a->st.targetFacing);
        startM(a, speed < 3712 ? 1835 : 1834);
    }
    a->st.subState = 7;
}

void id7(DemoPlayer* a, DemoPlayer* f)
{
    demoActorTurnByMotion(a);
    if (motionOf(a) == 1834 && d2(a, f) < k14m && a->anime != nullptr && a->anime->isAtFrame(36.0f)) {
        a->st.targetFacing = turnedForMirror(a, f->angleToPoint(f->st.targetX, f->st.targetZ));
        a->anime->startMotionAt(1905, 68.0f, mirrorOf(a), 8.0f, 2);
        const float ahead = f->st.pos[0] + std::cos(static_cast<float>(f->st.moveDir) * 3.14159265f / 32768.0f) * 640.0f;
        if (std::fabs(f->st.pos[0]) > std::fabs(a->st.pos[0]) || std::fabs(ahead) > std::fabs(a->st.pos[0]))
            setMirror(a, !mirrorOf(a));
        a->st.subState = 9;
        return;
    }
    if (trackDone(a)) {
        restartMotion(a);
        a->st.subState = 8;
    }
}

void id8(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& g)
{
    demoActorTurnByMotion(a);
    loopSection(a);
    if (d2(a->st.pos[0], a->st.pos[2], f->st.targetX, f->st.targetZ) <= k8m) {
        // The restart's blend, reset: 0.1333 s (8 frames) in mode 2 on a
        // ready channel, else 0.001 s in mode 0.
        if (a->anime != nullptr) {
            const bool ready = a->anime->isReady();
            a->anime->startMotionAt(a->anime->f.motionId, secondMark(a), mirrorOf(a), ready ? 8.0f : 0.06f, ready ? 2 : 0);
        }
        a->st.subState = 9;
        return;
    }
    const float df = d2(a, f);
    if (motionOf(a) == 1880) {
        a->st.facing = plTurnTowardScaled(256, a->st.facing, dirTo(a, f));
        a->st.moveDir = a->st.facing;
        const std::uint16_t gdir = f->angleToPoint(f->st.targetX, f->st.targetZ);
        const float r = static_cast<float>(gdir) * 3.14159265f / 32768.0f;
        const float axp = f->st.pos[0] + std::cos(r) * 512.0f;
        const float azp = f->st.pos[2] - std::sin(r) * 512.0f;
        if (df > k6_5m && df >= d2(a->st.pos[0], a->st.pos[2], axp, azp)) {
            if (g.phase == 2 || g.pattern == 105 || g.pattern == 106) {
                restartAtSecondMark(a, true);
                a->st.subState = 9;
            }
            return;
        }
        a->st.targetFacing = gdir;
        mirrorToward(a, gdir);
        startM(a, df > k3m ? 1901 : 1621);
        a->st.subState = 9;
        return;
    }
    if (plAngleDiff(dirTo(a, f), a->st.facing) < 5120 && df > k4m) {
        const std::uint16_t gdir = f->angleToPoint(f->st.targetX, f->st.targetZ);
        const float r = static_cast<float>(gdir) * 3.14159265f / 32768.0f;
        const float axp = f->st.pos[0] + std::cos(r) * 256.0f;
        const float azp = f->st.pos[2] - std::sin(r) * 256.0f;
        if (df >= d2(a->st.pos[0], a->st.pos[2], axp, azp) && (g.flags & 0x10u) == 0)
            return;
        restartAtSecondMark(a, false);
        a->st.subState = 9;
        return;
    }
    a->st.targetFacing = static_cast<std::uint16_t>(dirTo(a, f) + 4096);
    mirrorAway(a, a->st.targetFacing);
    startM(a, df > k4m ? 1837 : 1836);
    a->st.subState = 9;
}

void id9(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& g)
{
    const std::int32_t motion = motionOf(a);
    if (motion == 1905 && a->anime != nullptr && a->anime->isAtFrame(40.0f))
        a->st.targetFacing = turnedForMirror(a, f->angleToPoint(f->st.targetX, f->st.targetZ));
    demoActorTurnByMotion(a);
    if (!trackDone(a))
        return;
    const bool walkBack = (g.flags & 0x10u) != 0;
    if (motion == 1621 || motion == 1836 || motion == 1837 || motion == 1901 || motion == 1905) {
        restartMotion(a);
        if (walkBack) {
            a->st.subState = 143;
            return;
        }
        moveSetUp(a, 2, 0x40, 2, 1);
        if (g.phase == 0 && std::fabs(a->st.pos[2]) > std::fabs(f->st.pos[2]))
            a->st.subState = 11;
        else if (f->st.action == 51 && (f->st.subState == 25 || f->st.subState == 26) &&
                 std::fabs(f->st.pos[2]) < std::fabs(a->st.pos[2]))
            a->st.subState = 11;
        else
            a->st.subState = 5;
        return;
    }
    if (a->anime != nullptr)
        plMotionReplay(a->anime);
    a->st.subState = walkBack ? 143 : 51;
}

void id10(DemoPlayer* a)
{
    if (waitCounter(a) != 0)
        --waitCounter(a);
    loopSection(a);
    if (waitCounter(a) != 0 && !trackDone(a))
        return;
    setMirror(a, static_cast<std::uint16_t>(a->st.targetFacing - a->st.facing) < 32769);
    startM(a, 1905);
    a->st.subState = 9;
}

void id11(DemoPlayer* a)
{
    a->st.targetX = a->st.pos[0];
    a->st.targetZ = a->st.pos[2] > 0.0f ? 7705.0f : -7705.0f;
    move(a);
    const float dt = d2(a->st.pos[0], a->st.pos[2], a->st.targetX, a->st.targetZ);
    if (dt < k8m)
        a->demo.flags &= ~0x40u;
    if (dt < k5m)
        a->st.subState = 147;
}

void id12(DemoPlayer* a, DemoPlayer* f)
{
    a->st.targetX = f->st.pos[0];
    a->st.targetZ = f->st.pos[2];
    if (a->st.speed < 1664 || sysRandomNext() % 10 >= 6) {
        moveSetUp(a, 1, 0, a->demo.moveKind, a->demo.sceneBytes[7]);
        if (a->st.speed >= 6400) {
            a->demo.closingMotion = static_cast<std::uint16_t>(1918 + sysRandomNext() % 3);
            a->demo.flags |= 0x80;
        }
    } else {
        moveSetUp(a, 0, 0x80, a->demo.moveKind, a->demo.sceneBytes[7]);
    }
    a->demo.flags |= 0x60;
    a->demo.moveKind = 2;
    a->demo.sceneBytes[7] = 1;
    move(a);
    a->st.subState = 13;
}

void id14(DemoPlayer* a, DemoPlayer* f)
{
    const std::int32_t s = a->st.speed;
    if (s >= 6400) {
        startM(a, 1608);
    } else if (s >= 1) {
        startM(a, 1765);
    } else {
        a->st.targetFacing = a->angleToPoint(f->st.pos[0], a->st.pos[2]);
        startM(a, plAngleDiff(a->st.targetFacing, a->st.facing) <= 20480 ? 1881 : 1882);
    }
    a->st.subState = 15;
}

std::uint32_t fpsByte() { return gameFps() != 0 ? gameFps() : 30; }

void id51(DemoPlayer* a)
{
    home(a);
    a->st.moveDir = a->st.facing;
    retryCounter(a) = 0;
    moveSetUp(a, demoWalkBackGait(a), 0, 4, 1);
    if (a->st.speed < 554)
        a->demo.flags |= 0x20;
    if (std::fabs(a->st.pos[2]) < 7705.0f)
        a->demo.flags |= 0x40;
    home(a);
    move(a);
    a->st.subState = 52;
}

void id52(DemoPlayer* a, const demoGoalScene& g)
{
    home(a);
    if ((a->st.pos[0] < 0.0f) == (a->st.targetX < 0.0f))
        a->demo.flags |= 1u;
    move(a);
    if (a->demo.moveStatus == 6) {
        a->setAction(0, 0);
        return;
    }
    if (a->demo.gaitClass != 1) {
        if (g.phase == 3 || g.phase == 4)
            demoActorSetGait(a, demoWalkBackGait(a), false);
        return;
    }
    if (a->demo.moveStatus == 4 && d2(a->st.pos[0], a->st.pos[2], a->st.targetX, a->st.targetZ) > k30m) {
        const std::uint8_t previous = retryCounter(a)++;
        if (previous > 2 * fpsByte()) {
            a->demo.pendingGait = kDemoNoGait;
            demoActorSetGait(a, 2, true);
        }
    }
}

void id143(DemoPlayer* a)
{
    home(a);
    if (sysRandomNext() % 3 != 0 || a->st.speed < 3712)
        moveSetUp(a, 0, 0x80, 12, 2);
    else
        moveSetUp(a, 2, 0x20, 12, 2);
    a->demo.flags |= 0x60;
    move(a);
    a->st.subState = 144;
}

void id144(DemoPlayer* a)
{
    move(a);
    if (a->demo.moveStatus == 6 && d2(a->st.pos[0], a->st.pos[2], a->st.targetX, a->st.targetZ) > k2m)
        moveSetUp(a, 1, 0x21, 12, a->demo.sceneBytes[7]);
}

void id150(DemoPlayer* a)
{
    const float x = a->st.pos[0];
    const float z = a->st.pos[2];
    float tx = x < 0.0f ? x + 1280.0f : x - 1280.0f;
    float tz = z < 0.0f ? z - 4096.0f : z + 4096.0f;
    if (std::fabs(tx) > 13465.0f)
        tx = tx < 0.0f ? -13209.0f : 13209.0f;
    if (std::fabs(tz) > 8729.0f)
        tz = tz < 0.0f ? -8473.0f : 8473.0f;
    a->st.targetX = tx;
    a->st.targetZ = tz;
    moveSetUp(a, 2, 0x60, 2, 1);
    move(a);
    a->st.subState = 151;
}

void id151(DemoPlayer* a)
{
    move(a);
    if (d2(a->st.pos[0], a->st.pos[2], a->st.targetX, a->st.targetZ) < k3m) {
        home(a);
        retryCounter(a) = 0;
        a->st.subState = 52;
    }
}

void id153(DemoPlayer* a)
{
    demoActorTurnByMotion(a);
    if (!trackDone(a))
        return;
    moveSetUp(a, 2, 0x60, 2, 1);
    home(a);
    move(a);
    retryCounter(a) = 0;
    a->st.subState = 52;
}

void id345(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& g)
{
    static constexpr std::uint8_t kSlowing[] = {8, 9, 10, 25, 40, 48, 68, 74, 84, 98, 102, 103, 104, 105, 106};
    if (g.phase == 1 || g.phase == 2) {
        if (d2(a, f) < k8m)
            a->demo.flags &= ~0x40u;
    } else if ((a->demo.flags & 0x40u) == 0) {
        a->demo.flags |= 0x40u;
        a->demo.moveKind = g.phase == 0 ? 2 : 4;
    }
    for (std::uint8_t p : kSlowing)
        if (p == g.pattern) {
            if (d2(a, f) < k15m && std::fabs(a->st.pos[2]) > 4364.5f && a->demo.gaitClass > 1)
                demoActorGaitDown(a);
            break;
        }
    move(a);
}

}  // namespace

bool demoHandlerBuilt(std::uint16_t id)
{
    return (id >= 1 && id <= 14) || id == 51 || id == 52 || id == 143 || id == 144 || id == 150 || id == 151 ||
           id == 153;
}

void demoHandleTeamMate(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = focusPlayer();
    demoManager* m = manager();
    if (f == nullptr || m == nullptr)
        return;
    const demoGoalScene& g = m->goalScene;
    switch (id) {
    case 1:
        a->runToward(a->st.facing);
        a->st.subState = 2;
        break;
    case 2:
        if (a->standStill(0) != 0)
            a->st.subState = 0;
        break;
    case 3:
    case 4:
    case 5: id345(a, f, g); break;
    case 6: id6(a, f, g); break;
    case 7: id7(a, f); break;
    case 8: id8(a, f, g); break;
    case 9: id9(a, f, g); break;
    case 10: id10(a); break;
    case 11: id11(a); break;
    case 12: id12(a, f); break;
    case 13:
        if (plAngleDiff(dirTo(a, f), a->st.facing) < 6144 && d2(a, f) < k18m)
            a->demo.flags &= ~0x40u;
        move(a);
        break;
    case 14: id14(a, f); break;
    case 51: id51(a); break;
    case 52: id52(a, g); break;
    case 143: id143(a); break;
    case 144: id144(a); break;
    case 150: id150(a); break;
    case 151: id151(a); break;
    case 153: id153(a); break;
    default: break;
    }
}

void demoRunHandler(DemoPlayer* a)
{
    const std::uint16_t id = a->st.subState;
    if (id == 0 || id == 122 || (id >= 56 && id <= 58) || id > 158)
        return;
    if (demoHandlerBuilt(id))
        demoHandleTeamMate(a, id);
    else
        demoLaterHandler(a);
}

}  // namespace game
