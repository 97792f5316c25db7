// Scene action 74: the players around each shoot-out kick. The line waits
// on the halfway line, the kicker and the goalkeeper react to the kick by
// its outcome, the score and whether the shoot-out is decided, and each
// reaction's motions chain to the next. A player's scene kind names his
// reaction; its class gives the first sub-state.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/demo/demoShootoutWait.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using game::DemoPlayer;
using game::ShootoutState;

constexpr std::uint8_t kNoKind = 255;
// 100 x 65536 / 360 = 18204.44 in heading units, so a difference of 18204 is inside and 18205 is
// not.
constexpr float kWithin100Degrees = 18204.44f;

ShootoutState* state() { return gameShootoutState(); }

// Reads 0 when there is no shoot-out state. isKicker and isKeeper must therefore exclude slot 0,
// or a player without a slot would match.
std::uint8_t stByte(std::uint32_t i)
{
    const ShootoutState* r = state();
    return r != nullptr ? (*r)[i] : 0;
}

void setStByte(std::uint32_t i, std::uint8_t v)
{
    if (ShootoutState* r = state())
        (*r)[i] = v;
}

std::uint8_t step()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr ? m->subPhase : 0;
}

std::uint8_t matchPhase()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr ? m->phase : 0;
}

std::uint32_t phaseFrames()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->phaseFrames : 0;
}

std::int16_t goalsOf(int side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side >= 0 && side <= 1 ? s->result.shootOutGoals[side] : 0;
}

bool decided() { return gameShootoutIsDecided(goalsOf(1), goalsOf(0)); }
std::uint8_t outcome() { return stByte(ShootoutState::kResult); }
bool isKicker(const DemoPlayer* p) { return p->st.slot != 0 && p->st.slot == stByte(ShootoutState::kKicker); }
bool isKeeper(const DemoPlayer* p) { return p->st.slot != 0 && p->st.slot == stByte(ShootoutState::kKeeper); }
int sideOf(const DemoPlayer* p) { return p->st.side == 1 ? 1 : 0; }
bool teamLeads(const DemoPlayer* p) { return goalsOf(sideOf(p)) > goalsOf(sideOf(p) ^ 1); }
std::int32_t motion(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }
bool ended(const DemoPlayer* p) { return p->anime != nullptr && p->anime->isFinished(); }
float frameOf(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->currentFrame() : 0.0f; }
std::uint32_t draw() { return sysRandomNext(); }

bool within100(const DemoPlayer* p)
{
    return static_cast<float>(plAngleDiff(p->st.targetFacing, p->st.facing)) < kWithin100Degrees;
}

// From frame 0 with an 8-frame blend, keeping the mirror flag.
void play8(DemoPlayer* p, std::int32_t m)
{
    if (p->anime != nullptr)
        p->anime->startMotionAt(m, 0.0f, p->anime->f.mirror != 0, 8.0f, 2);
}

// The default blend: 3 frames in mode 2 below motion 2230, else 1 frame.
void playDefault(DemoPlayer* p, std::int32_t m)
{
    if (p->anime == nullptr)
        return;
    const bool cut = p->anime->f.motionId >= 2230;
    p->anime->startMotionAt(m, 0.0f, p->anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

void turn(DemoPlayer* p) { game::demoActorTurnByMotion(p); }

void cappedTurn(DemoPlayer* p) { game::demoActorTurnByMotionCapped(p); }

// The motion loops while the loop counter is not 0 (255 for ever); true
// while it is not 0.
bool loopWhileCounted(DemoPlayer* p)
{
    if (p->loopCount == 0)
        return false;
    if (ended(p) && p->anime != nullptr) {
        p->anime->loopMotion();
        // A count of 1 still repeats the motion once before it reaches 0, so the caller gets false
        // on the very tick the last repeat begins; a count of 2 gives two repeats.
        if (p->loopCount != 255)
            --p->loopCount;
    }
    return p->loopCount != 0;
}

// The run speed moves toward the target by at most `rate` a tick.
void accelerateToward(DemoPlayer* p, std::int32_t target, std::int32_t rate)
{
    // Clamped from both sides: with target 4352 and rate 44, a speed of 4300 becomes 4344 and then
    // 4352, so it settles instead of swinging about the target.
    if (p->st.speed < target)
        p->st.speed = std::min(target, p->st.speed + rate);
    else
        p->st.speed = std::max(target, p->st.speed - rate);
}

// Callers run this before chain, which decides by the motion that is current afterwards.
void nextMotion(DemoPlayer* p)
{
    if (p->anime != nullptr)
        plMotionReplayBlend(p->anime);
}

void faceTarget(DemoPlayer* p) { p->st.targetFacing = p->angleToPoint(p->st.targetX, p->st.targetZ); }

void setTarget(DemoPlayer* p, float x, float z)
{
    p->st.targetX = x;
    p->st.targetZ = z;
    faceTarget(p);
}

}  // namespace

// The class decides which sub-states a kind runs through. The test for 38 to 46 has to precede the
// one for 50 and below, which would otherwise take those kinds too. Kinds above 50, kNoKind
// included, are class 4.
std::uint8_t demoShootoutClassOf(std::uint8_t kind)
{
    switch (kind) {
    case 0: case 1: case 3: case 4: case 8: case 9: case 12: case 37: return 0;
    case 15: case 16: case 17: return 2;
    default: break;
    }
    if (kind >= 38 && kind <= 46)
        return 3;
    if (kind <= 50)
        return 1;
    return 4;
}

// Only enters the class's first sub-state; the motion starts on the next demoShootoutStep. Kind 37
// is class 0, so it enters 14, where startClass0 picks 1418 or 1420. Class 4 goes back to the
// waiting sub-state 0.
void demoShootoutSetKind(DemoPlayer* p)
{
    static const std::uint8_t kFirst[5] = {14, 12, 17, 21, 0};
    p->setAction(74, kFirst[demoShootoutClassOf(p->demo.sceneKind)]);
}

std::uint32_t demoShootoutMotionSet()
{
    // The set's place in the archive's set table, not its file.
    const std::uint32_t set = anmArcLoadedSet(5);
    // With nothing loaded the answer is 139, outside 110 to 115, so the gathering and its stages
    // leave the players alone.
    return set != 0 ? anmArcMotionSetIndex(set) : 139;
}

// Chooses where the player heads by three cases: undecided, decided with his team ahead, decided
// without. setTarget also writes the target facing, so a caller that wants another facing must set
// it afterwards, as demoShootoutBackKind2 does.
void demoShootoutBackTarget(DemoPlayer* p)
{
    const float dir = static_cast<float>(p->st.attackDir);
    if (!decided()) {
        if (isKeeper(p))
            setTarget(p, -12441.0f, -dir * 5160.0f);
        else
            setTarget(p, 0.0f, -dir * 5004.5f);
        return;
    }
    if (teamLeads(p)) {
        const std::uint32_t set = demoShootoutMotionSet();
        const float sz = p->st.pos[2] >= 0.0f ? 1.0f : -1.0f;
        if (set == 111 || set == 113) {
            setTarget(p, -13465.0f, sz * 8729.0f);
        } else if (set == 112) {
            // Sub-state 8 writes this as 0, 1 or -1. The -1 is stored as 65535 and the cast brings
            // its sign back, so a player beyond the line at positive z aims for z -3255.
            const std::int16_t flag = static_cast<std::int16_t>(p->demo.words[2]);
            if (flag == 0)
                setTarget(p, -13209.0f, sz * 3255.0f);
            else
                setTarget(p, -12185.0f, static_cast<float>(flag) * 3255.0f);
        } else {
            setTarget(p, 0.0f, -dir * 1745.8f);
        }
        return;
    }
    const float ax = std::fabs(p->st.pos[0]);
    setTarget(p, ax <= 8192.0f ? ax : 0.0f, 8729.0f);
}

namespace {

std::uint8_t kindA(std::uint32_t chance)
{
    static const std::uint8_t t[3] = {17, 20, 21};
    return draw() % 100u < chance ? t[draw() % 3u] : 37;
}

std::uint8_t kindC(std::uint32_t chance)
{
    static const std::uint8_t t[4] = {15, 9, 8, 6};
    return draw() % 100u < chance ? t[draw() & 3u] : 37;
}

bool beyondLine(const DemoPlayer* p, float axis)
{
    return std::fabs(p->st.pos[0]) >= 13337.0f && std::fabs(p->st.pos[2]) > axis;
}

// The kind must be stored first, since demoShootoutSetKind reads it to find the class.
void takeKind(DemoPlayer* p, std::uint8_t kind)
{
    p->demo.sceneKind = kind;
    demoShootoutSetKind(p);
    plAiSetBehaviour(p, 55);
}

}  // namespace

void demoShootoutBackKind(DemoPlayer* p, bool returning)
{
    demoShootoutBackTarget(p);
    if (returning) {
        static const std::uint8_t t[3] = {7, 2, 10};
        p->demo.sceneKind = t[draw() % 3u];
        if (p->demo.sceneKind != 7)
            p->loopCount = 255;
        return;
    }
    // A player beyond the line gets kind 8. For the others 70 draws in 100 share kinds 8, 15 and
    // 6, and the rest give 37.
    static const std::uint8_t t[4] = {8, 15, 6, 37};
    std::uint32_t r;
    if (beyondLine(p, 234.75f))
        r = 0;
    else
        r = draw() % 100u < 70u ? draw() % 3u : 3u;
    p->demo.sceneKind = t[r];
    // Zero to four repeats. startClass0 leaves the count as it is, and sub-state 15 counts it
    // down.
    if (p->demo.sceneKind == 8)
        p->loopCount = static_cast<std::uint8_t>(draw() % 5u);
}

void demoShootoutBackKind2(DemoPlayer* p)
{
    demoShootoutBackTarget(p);
    if (beyondLine(p, 234.75f)) {
        p->st.targetFacing = 0;
        p->demo.sceneKind = 33;
        p->loopCount = 5;
    } else {
        p->demo.sceneKind = 37;
    }
}

// The kind depends on whether the shoot-out is decided, how many kicks were taken, how close the
// score is and whether he is slower than 3328. The call may end without taking a kind; he then
// keeps his sub-state, and a later tick tries again with fresh draws.
void demoShootoutKickerReact0(DemoPlayer* p, bool isDecided)
{
    demoShootoutBackTarget(p);
    const bool slow = p->st.speed < 3328;
    const std::uint32_t kicks = stByte(ShootoutState::kKicks);
    std::uint8_t kind;
    if (!isDecided) {
        const std::int16_t own = goalsOf(sideOf(p)), other = goalsOf(sideOf(p) ^ 1);
        const std::int32_t diff = std::abs(static_cast<std::int32_t>(own) - other);
        // Asks whether one more goal for his side would have decided it: at 3-3 a side 1 player is
        // tested with 4 and 3.
        std::int16_t a = goalsOf(1), b = goalsOf(0);
        if (sideOf(p) == 1)
            ++a;
        else
            ++b;
        const bool tight = diff == 1 || (diff == 0 && (kicks & 1u) != 0) || gameShootoutIsDecided(a, b);
        // Clearing the low bit treats both kicks of a pair alike: counts 4 and 5 both read as 4.
        // The tight score plays no part until the count reaches 6.
        if ((kicks & 254u) < 6)
            kind = slow ? kindC(70) : (draw() % 100u >= 50u ? 13 : 12);
        else if (tight)
            kind = slow ? (draw() % 100u >= 50u ? 4 : 1) : ((draw() & 1u) != 0 ? 0 : 3);
        else
            kind = slow ? kindC(100) : (draw() % 100u >= 50u ? 13 : 12);
    } else if (slow) {
        switch (draw() % 3u) {
        case 0: kind = 10; p->loopCount = 255; break;
        case 1: kind = 2; p->loopCount = 255; break;
        default: kind = 7; p->loopCount = static_cast<std::uint8_t>(5 + draw() % 5u); break;
        }
    } else {
        static const std::uint8_t t[3] = {3, 0, 11};
        kind = t[draw() % 3u];
    }
    // Some reactions may only begin at their frames of the kick.
    const float f = frameOf(p);
    // Tested before takeKind, so a draw outside its frames leaves the kind untouched: kind 12 is
    // refused at frame 30 and begins at frame 20.
    if ((kind == 0 && f < 16.0f) || ((kind == 3 || kind == 12) && (f < 18.0f || f > 28.0f)) ||
        (kind == 13 && (f < 12.0f || f > 22.0f)))
        return;
    takeKind(p, kind);
}

// False means that no kind was taken and he carries on with his motion. When he is slow or the
// shoot-out is decided he is stopped and given a new target, even if no kind follows; otherwise
// his speed and target stay as they are.
bool demoShootoutKickerReact1(DemoPlayer* p, bool isDecided)
{
    const bool slow = p->st.speed < 3328;
    if (slow || isDecided) {
        demoShootoutBackTarget(p);
        p->st.speed = 0;
    }
    std::uint8_t kind;
    if (isDecided) {
        const std::uint32_t set = demoShootoutMotionSet();
        kind = set == 110 || set == 114 ? 18 : 19;
        p->loopCount = 0;
    } else {
        const std::uint32_t kicks = stByte(ShootoutState::kKicks);
        if ((kicks & 254u) < 6) {
            if (!slow)
                return false;
            kind = 37;
        } else if (teamLeads(p) || p->st.slot >= 12 || (kicks & 1u) != 0) {
            if (!slow) {
                // Drawn anew on each call, so the 34 in 100 holds per call and not per kick. A
                // kind 27 drawn before frame 32 is dropped further down.
                if (draw() % 100u >= 34u)
                    return false;
                kind = 27;
            } else {
                kind = kindA(95);
            }
        } else {
            if (!slow)
                return false;
            kind = kindA(20);
        }
    }
    if (kind == 27 && frameOf(p) < 32.0f)
        return false;
    takeKind(p, kind);
    return true;
}

// Called at step 12 for players who are neither kicker nor goalkeeper. A leading team's player is
// only hidden, for role 0, or stopped and turned; he stays in sub-state 0, so this repeats while
// the step lasts. The others draw a kind and leave sub-state 0.
void demoShootoutLineEnd(DemoPlayer* p)
{
    if (teamLeads(p)) {
        if (p->st.role == 0)
            p->setActive(0);
        else {
            p->st.speed = 0;
            p->st.facing = 32768;
        }
        return;
    }
    const float dir = static_cast<float>(p->st.attackDir);
    // Holds for ids 0 to 7. The move comes before the facing below, which is worked out from where
    // he stands.
    if ((p->st.playerId >> 3) == 0) {
        p->st.pos[0] = -12953.0f;
        p->st.pos[2] = -dir * 5160.0f;
    }
    p->st.facing = p->angleToPoint(-13465.0f, 0.0f);
    demoShootoutBackTarget(p);
    static const std::uint8_t t[6] = {8, 1, 15, 9, 6, 2};
    p->demo.sceneKind = t[draw() % 6u];
    if (p->demo.sceneKind != 9)
        p->loopCount = static_cast<std::uint8_t>(draw() & 3u);
    demoShootoutSetKind(p);
}

namespace {

// True for a short window after the doubled key frame while the player is at height 0: key 20 with
// a frame step of 1 gives the frames between 40 and 44, both ends excluded. A motion with one key
// or none does not count.
bool keyedMotionPassed(DemoPlayer* p)
{
    std::int32_t keys = 0, v = 0;
    if (p->anime == nullptr || !game::demoAnimatorKeyOne(p, &keys, &v) || keys <= 1)
        return false;
    const float f = frameOf(p);
    const float stepF = p->anime->f.frameStep;
    return f > 2.0f * v && f < 2.0f * v + 4.0f * stepF && p->st.pos[1] == 0.0f;
}

// Picks what follows from the motion that nextMotion has just left current. A motion not listed
// changes nothing, though a random number is still used up.
void chain(DemoPlayer* p)
{
    const std::uint32_t d = draw() % 100u;
    switch (motion(p)) {
    case 1058: case 1466: case 1467: case 1468: {
        if (isKeeper(p)) {
            static const std::uint8_t t0[4] = {5, 22, 34, 35};
            static const std::uint8_t t1[2] = {5, 22};
            // A failed draw, or a result other than 0 and 1, leaves the earlier kind in place for
            // sub-state 4 to start. Players outside the kick get kNoKind instead, so there they
            // take no reaction while the shoot-out is undecided.
            if (gameRandomPercent(50)) {
                if (outcome() == 0)
                    p->demo.sceneKind = t0[d & 3u];
                else if (outcome() == 1)
                    p->demo.sceneKind = t1[d & 1u];
            }
        } else if (isKicker(p)) {
            static const std::uint8_t t0[2] = {5, 14};
            static const std::uint8_t t1[4] = {34, 35, 22, 23};
            if (outcome() == 0 && gameRandomPercent(40))
                p->demo.sceneKind = t0[d & 1u];
            else if (outcome() == 1 && gameRandomPercent(20))
                p->demo.sceneKind = t1[d & 3u];
        } else {
            p->demo.sceneKind = kNoKind;
        }
        game::demoActorResetMove(p, 1);
        p->demo.flags |= 0x14u;
        p->setAction(74, 4);
        return;
    }
    case 1328: {
        static const std::uint8_t t[4] = {29, 30, 31, 32};
        p->st.targetFacing = p->st.facing;
        p->demo.sceneKind = t[d & 3u];
        p->st.speed = 6400;
        p->setAction(74, 9);
        return;
    }
    case 1332:
        game::demoActorResetMove(p, 4);
        p->demo.flags |= 0x4u;
        p->loopCount = 3;
        p->setAction(74, 9);
        return;
    case 1333: p->setAction(74, 5); return;
    case 1334:
        // The end flag goes up even when the set has no gathering here; demoShootoutEndGather then
        // returns with the players unchanged.
        demoShootoutSetFlag(demoShootoutBytes::kEndFlag, true);
        demoShootoutEndGather(p);
        return;
    case 1387:
        p->demo.sceneKind = 10;
        // Sub-state 13 is entered directly, because 12 would run startClass1, which clears this
        // count and starts the motion again.
        p->loopCount = 255;
        p->setAction(74, 13);
        return;
    case 447: case 1461:
        demoShootoutBackTarget(p);
        p->demo.sceneKind = 37;
        demoShootoutSetKind(p);
        return;
    default: return;
    }
}

// The first sub-state of each class: the kind's motion.
void startClass0(DemoPlayer* p)
{
    demoFaceTurnSide(p);
    const bool near = within100(p);
    std::int32_t m = 0;
    switch (p->demo.sceneKind) {
    case 0: m = 1347; break;
    case 1: m = 1348; break;
    case 3: m = 1354; break;
    case 4: m = near ? 1358 : 1357; break;
    case 8: m = 1370; break;
    case 9: m = 1381; break;
    case 12: m = 1388; break;
    default: m = near ? 1418 : 1420; break;  // 37
    }
    play8(p, m);
    const std::uint8_t k = p->demo.sceneKind;
    // Kinds 4 and 37 have already chosen by angle and go to 16. The others pass through 15, which
    // picks a second motion: kind 3 plays 1354 and then the 1358 or 1357 that kind 4 begins with.
    p->st.subState = k == 4 || k == 37 ? 16 : 15;
}

void startClass1(DemoPlayer* p)
{
    p->loopCount = 0;
    const std::uint8_t k = p->demo.sceneKind;
    std::int32_t m = 0;
    bool looped = false;
    switch (k) {
    case 2: m = 1352; break;
    case 5: m = 1360; break;
    case 6: m = 1361; break;
    case 7: m = 1362; break;
    case 10: m = 1387; break;
    case 11: m = 1494; break;
    case 13: m = 1389; break;
    case 14: m = 1386; break;
    case 18: m = 2316; break;
    case 19: m = 1756; break;
    case 20: m = 1640; break;
    case 21: m = 1643; break;
    case 22: m = 1317; break;
    case 23: m = 1316; break;
    case 27: m = 1658; break;
    case 29: m = 1733; break;
    case 30: m = 1806; break;
    case 31: m = 1807; break;
    case 32: m = 1821; break;
    case 33: m = 1668; break;
    case 34: m = 1342; break;
    case 35: m = 1675; break;
    case 47: m = 2554; break;
    case 48: m = 2555; break;
    case 49: m = 2556; break;
    case 50: m = 2557; break;
    case 24: m = 2551; looped = true; break;
    case 25: m = 2549; looped = true; break;
    case 26: m = 2550; looped = true; break;
    case 28: m = 2562; looped = true; break;
    case 36: m = 2563; looped = true; break;
    default: m = 0; break;
    }
    if (!looped && k != 49)
        demoFaceTurnSide(p);
    if (looped) {
        playDefault(p, m);
        // Written after the start so that it replaces the blend given there. With the count at 255
        // loopWhileCounted repeats the motion without end, and sub-state 13 does not chain these
        // kinds.
        if (p->anime != nullptr)
            p->anime->f.blend = 0.001f;
        p->loopCount = 255;
    } else {
        play8(p, m);
    }
    p->st.subState = 13;
}

void startClass2(DemoPlayer* p)
{
    demoFaceTurnSide(p);
    const bool near = within100(p);
    switch (p->demo.sceneKind) {
    case 15: play8(p, 1395); break;
    case 16: play8(p, near ? 1323 : 1324); break;
    default: play8(p, near ? 1881 : 1882); break;  // 17
    }
    // Kinds 16 and 17 have already chosen by angle, so they skip 18, where kind 15 gets its second
    // motion.
    p->st.subState = p->demo.sceneKind == 15 ? 18 : 19;
}

void startClass3(DemoPlayer* p)
{
    static const std::int32_t one[9] = {1375, 1376, 1379, 1437, 1378, 1815, 1816, 1817, 1818};
    static const std::int32_t many[9] = {1586, 1579, 1581, 1582, 1580, 1583, 1587, 1588, 1589};
    // Kinds 38 to 46 become 0 to 8: kind 42 plays 1580 when there are several variants, otherwise
    // 1378.
    const std::uint32_t i = static_cast<std::uint32_t>(p->demo.sceneKind - 38) % 9u;
    play8(p, demoShootoutMotionVariants(p) > 1 ? many[i] : one[i]);
    p->st.pos[1] = 0.0f;
    p->st.vel[1] = 0.0f;
    p->st.subState = 22;
}

// Sub-state 5: the kicker runs back to his team.
void runBack(DemoPlayer* p)
{
    // Taken before any steering, so a turn made below shows in the run direction a tick later.
    p->st.moveDir = p->st.facing;
    const std::int32_t m = motion(p);
    const std::int32_t reduction = p->st.speedPenalty;
    // Integer arithmetic: no penalty gives 32 x 14 / 10 = 44 a tick, a penalty of 8 gives 56.
    const std::int32_t rate = (reduction + 32) * 14 / 10;
    if (m == 1334 || m == 1335) {
        if (p->anime != nullptr && ended(p))
            p->anime->loopMotion();
        demoShootoutBackTarget(p);
        // 0 while he runs straight on; it becomes 1 once he has passed x -11161, and from then on
        // he turns toward the target by up to 128 a tick.
        std::uint8_t& counter = p->demo.bytes[0];
        if (counter == 0) {
            accelerateToward(p, 4352, rate);
            if (p->st.pos[0] < -11161.0f)
                counter = 1;
        } else {
            accelerateToward(p, 4096, rate);
            p->st.facing = plTurnToward(p->st.targetFacing, p->st.facing, 128);
        }
        if (phaseFrames() <= 5)
            return;
        // 135 to 225 degrees, 45 either side of 32768. Once he is turning, a reaction in an
        // undecided shoot-out waits for this facing.
        const bool facingBack = p->st.facing >= 24576 && p->st.facing <= 40960;
        std::uint8_t out = outcome();
        if (out == 1) {
            if (decided()) {
                if (demoShootoutKickerReact1(p, true))
                    demoShootoutSetFlag(demoShootoutBytes::kStatus, false);
            } else if (p->demo.sceneKind == 0 && (counter == 0 || facingBack)) {
                demoShootoutKickerReact1(p, false);
                if (counter == 1)
                    counter = 2;
            }
            return;
        }
        // A result that is neither 0 nor 1 is given three seconds, 180 frames at 60 a second. One
        // still at 255 is then recorded as 0, and the reaction for 0 follows.
        if (out != 0 && phaseFrames() <= 3u * game::gameFps())
            return;
        if (out == 255)
            setStByte(ShootoutState::kResult, 0);
        if (decided())
            demoShootoutKickerReact0(p, true);
        else if (counter == 0 || facingBack)
            demoShootoutKickerReact0(p, false);
        else if (counter == 1)
            counter = 2;
        return;
    }
    if (p->anime != nullptr && ended(p))
        p->anime->loopMotion();
    if (m == 1333) {
        // Settles on exactly 3328. The kicker reactions call him slow only below that, so he still
        // counts as running.
        accelerateToward(p, 3328, 32);
        return;
    }
    accelerateToward(p, 5120 - 12 * reduction, rate);
    if (m == 1332 && step() == 12) {
        demoShootoutBackTarget(p);
        p->st.facing = plTurnToward(p->st.targetFacing, p->st.facing, 128);
    }
}

}  // namespace

// One tick of the action. The sub-state is read once, so one set during this call takes effect on
// the next tick: 12, 14, 17 and 21 begin a motion, and the sub-states after them follow it to its
// end.
void demoShootoutStep(DemoPlayer* p)
{
    if (p == nullptr)
        return;
    p->setHeadLook(0);
    const std::uint16_t sub = p->st.subState;
    p->setEyeLook(sub == 1 ? 2 : (sub >= 9 && sub <= 11) ? 0 : 3);
    switch (sub) {
    case 0: {
        const std::uint8_t s = step();
        if ((s == 10 || s == 11 || s == 12) && isKicker(p)) {
            const std::int32_t m = motion(p);
            // Motions 1334 and 1335 are the ones runBack steers and reacts from, so he goes
            // straight there; with any other motion he is first slowed down in sub-state 3.
            p->st.subState = m == 1334 || m == 1335 ? 5 : 3;
        } else if (s == 12 && !isKeeper(p) && !isKicker(p)) {
            demoShootoutLineEnd(p);
        }
        return;
    }
    case 1:
        turn(p);
        demoShootoutPlaceBall(p);
        if (!gameFadeIsOff() && demoShootoutSkipAsked(p))
            setStByte(demoShootoutBytes::kMayEnd, 1);
        return;
    case 2:
        turn(p);
        // Allows the end from 30 frames before the key length: with a length of 120, once the
        // frame passes 90.
        if (p->anime != nullptr && frameOf(p) > static_cast<float>(demoShootoutKeyLength(p) - 30))
            setStByte(demoShootoutBytes::kMayEnd, 1);
        return;
    case 3: {
        if (p->anime != nullptr && ended(p))
            p->anime->loopMotion();
        p->st.speed -= static_cast<std::int32_t>(1024.0f * game::gameFrameFactor());
        if (p->st.speed < 0)
            p->st.speed = 0;
        if (phaseFrames() <= 5)
            return;
        const std::uint8_t out = outcome();
        const std::uint32_t fps = game::gameFps();
        // Result 1 waits for motion 0 or for two seconds, result 0 is answered at once, and any
        // other result is handled like 0 after six seconds.
        if (out == 1) {
            if (motion(p) == 0 || phaseFrames() > fps * 2) {
                const bool d = decided();
                demoShootoutKickerReact1(p, d);
                if (d)
                    demoShootoutSetFlag(demoShootoutBytes::kStatus, false);
            }
        } else if (out == 0 || phaseFrames() > fps * 6) {
            demoShootoutKickerReact0(p, decided());
        } else if (motion(p) == 0) {
            p->st.speed = 0;
        }
        return;
    }
    case 4: {
        if (matchPhase() != 1) {
            p->setAction(7, 28);
            return;
        }
        game::demoActorMoveTo(p, p->st.targetX, p->st.targetZ);
        if (!decided()) {
            if (p->demo.sceneKind != kNoKind && demoShootoutStartPoint(p)) {
                p->st.targetFacing = p->st.facing;
                demoShootoutSetKind(p);
            }
            return;
        }
        if (isKicker(p)) {
            if (outcome() == 0)
                demoShootoutKickerReact0(p, true);
            else if (outcome() == 1)
                demoShootoutKickerReact1(p, true);
        } else if (outcome() == 0) {
            p->setAction(74, 8);
            plAiSetBehaviour(p, 55);
        } else if (outcome() == 1) {
            if (demoShootoutFreeForScene(p)) {
                demoShootoutBackKind(p, true);
                demoShootoutSetKind(p);
                plAiSetBehaviour(p, 55);
            }
            p->demo.bytes[1] = 3;
        }
        return;
    }
    case 5: runBack(p); return;
    case 6:
    case 7: {
        p->updateMotionSpeed();
        const std::int32_t m = motion(p);
        // Waits for one of these motions or for a settled player. Sub-state 6 then starts the kind
        // he already has, while 7 goes on to 8, which picks a new one.
        if (m == 0 || m == 423 || m == 302 || m == 447 || demoShootoutSettled(p)) {
            if (sub == 6)
                demoShootoutSetKind(p);
            else
                p->st.subState = 8;
        }
        return;
    }
    case 8: {
        const bool beyond = std::fabs(p->st.pos[0]) >= 13337.0f && std::fabs(p->st.pos[2]) > 469.5f;
        // Must be written before demoShootoutBackTarget, which reads it for set 112. The sign is
        // opposite to his own z, so he is sent toward the other side.
        p->demo.words[2] = static_cast<std::uint16_t>(beyond ? (p->st.pos[2] >= 0.0f ? -1 : 1) : 0);
        demoShootoutBackTarget(p);
        p->demo.bytes[1] = 3;
        p->loopCount = 0;
        const std::uint32_t set = demoShootoutMotionSet();
        const bool keyed = keyedMotionPassed(p);
        // 16384 is 90 degrees: a player turned further than that from his target gets kind 18,
        // otherwise 50.
        if (set == 110 || set == 115)
            p->demo.sceneKind = keyed ? 48 : (plAngleDiff(p->st.targetFacing, p->st.facing) > 16384 ? 18 : 50);
        else
            p->demo.sceneKind = keyed ? 49 : 47;
        demoShootoutSetKind(p);
        return;
    }
    case 9: demoShootoutRunOut(p); return;
    case 10:
        turn(p);
        demoShootoutCelebrationLead(p);
        return;
    case 11: turn(p); return;
    case 12: startClass1(p); return;
    case 13: {
        cappedTurn(p);
        const bool looping = loopWhileCounted(p);
        const std::uint8_t k = p->demo.sceneKind;
        if (k == 24 || k == 25 || k == 26 || k == 28 || k == 36)
            return;
        if (!looping && ended(p)) {
            nextMotion(p);
            chain(p);
        }
        return;
    }
    case 14: startClass0(p); return;
    case 15: {
        cappedTurn(p);
        const bool looping = loopWhileCounted(p);
        const std::int32_t m = motion(p);
        // Motion 1370 breaks off at its key frame, even with repeats left; the other motions play
        // to their end.
        if (m == 1370 && p->anime != nullptr && p->anime->isAtKeyFrame()) {
            play8(p, within100(p) ? 1373 : 1372);
            p->st.subState = 16;
            return;
        }
        if (looping || !ended(p))
            return;
        // Measured again here because he has been turning since the first motion began.
        const bool near = within100(p);
        switch (m) {
        case 1347: play8(p, near ? 1350 : 1349); break;
        case 1348: play8(p, near ? 1430 : 1431); break;
        case 1354: play8(p, near ? 1358 : 1357); break;
        case 1381: play8(p, near ? 1384 : 1383); break;
        case 1388: play8(p, near ? 1392 : 1391); break;
        default: break;
        }
        p->st.subState = 16;
        return;
    }
    case 16:
        cappedTurn(p);
        if (ended(p)) {
            nextMotion(p);
            chain(p);
        }
        return;
    case 17: startClass2(p); return;
    case 18: {
        cappedTurn(p);
        const bool looping = loopWhileCounted(p);
        if (!looping && ended(p)) {
            if (motion(p) == 1395)
                play8(p, within100(p) ? 1397 : 1396);
            p->st.subState = 19;
        }
        return;
    }
    case 19:
        cappedTurn(p);
        if (ended(p)) {
            nextMotion(p);
            p->st.subState = 20;
        }
        return;
    case 20:
        turn(p);
        if (ended(p)) {
            nextMotion(p);
            // 1398 is not chained, so he stays in this sub-state and nextMotion runs again when it
            // ends.
            if (motion(p) != 1398)
                chain(p);
        }
        return;
    case 21: startClass3(p); return;
    case 22: {
        turn(p);
        // Loses an eighth a tick: 800, 700, 613. Integer division takes nothing from a speed below
        // 8, so a small remainder can stay.
        if (frameOf(p) < 16.0f)
            p->st.speed -= p->st.speed / 8;
        if (p->demo.sceneKind != 42)
            demoShootoutKeyTarget(p);
        if (ended(p)) {
            nextMotion(p);
            chain(p);
        }
        return;
    }
    default: return;
    }
}

void demoSceneShootOutKick(DemoPlayer* actor) { demoShootoutStep(actor); }
