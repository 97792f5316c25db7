// Scene action 46: the people on the pitch at the end of a period. The
// players walk to a standing place chosen by how their side came out of the
// match and play their reactions, one of them fetches the ball for the
// referee, and the referee blows the whistle and walks to the ball or off.
// The actor's demo action id (his sub-state) selects the step.
#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoTimeUp.h"
#include "prg/demo/demoGroup.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using game::DemoPlayer;
using game::Player;

constexpr float kDeg50 = 9102.22f;
constexpr float kDeg110 = 20024.889f;
// Where the referee walks off to: the middle of the far touch line.
constexpr float kOffX = 0.0f;
constexpr float kOffZ = 15712.199f;
constexpr float kPitchX = 13465.0f;
constexpr float kPitchZ = 8729.0f;
// The demo flag the referee walks off with.
constexpr std::uint32_t kWalkOff = 0x08;

std::uint32_t fps() { return game::demoFps(); }

demoManager* manager() { return demoManager::instance(); }

demoTimeUpPlayer* scene() { return demoTimeUpPlayerOf(manager()); }

std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : 0; }

std::int32_t resultOf(const Player* p)
{
    const demoTimeUpPlayer* t = scene();
    return t != nullptr && p->st.side <= 1 ? t->result[p->st.side] : 0;
}

std::int32_t standCaseOf(const Player* p)
{
    const demoTimeUpPlayer* t = scene();
    return t != nullptr && p->st.side <= 1 ? t->standCase[p->st.side] : 0;
}

std::int32_t sceneMode()
{
    const demoTimeUpPlayer* t = scene();
    return t != nullptr ? t->mode : 0;
}

game::Ball* ball()
{
    demoManager* m = manager();
    return m != nullptr ? m->ball : nullptr;
}

float distSqTo(const Player* p, float x, float z)
{
    const float dx = x - p->st.pos[0];
    const float dz = z - p->st.pos[2];
    return dx * dx + dz * dz;
}

float ballDistSq(const Player* p)
{
    const game::Ball* b = ball();
    return b != nullptr ? distSqTo(p, b->pos[0], b->pos[2]) : 0.0f;
}

std::uint16_t toTarget(const DemoPlayer* a) { return a->angleToPoint(a->st.targetX, a->st.targetZ); }

bool ballInsidePitch()
{
    const game::Ball* b = ball();
    return b == nullptr || (std::fabs(b->pos[0]) <= kPitchX && std::fabs(b->pos[2]) <= kPitchZ);
}

bool ballStill()
{
    const game::Ball* b = ball();
    return b != nullptr && std::fabs(b->pos[1]) < 56.0f && b->speed < 256;
}

DemoPlayer* referee() { return game::demoCastAt(manager(), 0); }

DemoPlayer* chosen()
{
    const demoTimeUpPlayer* t = scene();
    return t != nullptr && t->chosenSlot != 0 ? game::demoCastAt(manager(), t->chosenSlot) : nullptr;
}

// Starts a motion with a blend of `blend` frames in mode 2.
void play(DemoPlayer* a, std::int32_t motion, bool mirror, float blend, float frame = 0.0f)
{
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, frame, mirror, blend, 2);
}

bool motionEnded(const DemoPlayer* a) { return a->anime == nullptr || a->anime->isFinished(); }

// The per-tick turn of a motion the step waits on.
void turnByMotion(DemoPlayer* a)
{
    if (motionOf(a) <= 1933)
        game::demoActorTurnByMotion(a);
    else
        game::demoActorTurnByMotionEx(a);
}

// Mirrored toward a point: the point lies on the actor's left.
bool mirrorToward(const DemoPlayer* a, float x, float z) { return game::demoActorTargetOnLeft(a, x, z); }

// The walk keeps its movement type, animation mode and the count of
// reactions played over a new move: the count limits his reactions for the
// whole scene, and a walk on is no new scene.
void walkOn(DemoPlayer* a, std::uint8_t gait, std::uint32_t flags)
{
    const std::uint8_t kind = a->demo.moveKind;
    const std::uint8_t animMode = a->demo.sceneBytes[7];
    const std::uint8_t played = a->demo.sceneBytes[9];
    game::demoActorResetMove(a, gait);
    a->demo.moveKind = kind;
    a->demo.sceneBytes[7] = animMode;
    a->demo.sceneBytes[9] = played;
    a->demo.flags |= flags;
}

// The animation mode by the match result: 4 after a draw, 2 for the side
// that did not win, 1 otherwise.
std::uint8_t animationMode(const Player* a)
{
    const std::int32_t w = gameMatchWinner();
    if (w != 0 && w != 1)
        return 4;
    return a->st.side <= 1 && a->st.side != w ? 2 : 1;
}

// Facing within `limit` of the angle.
bool facesWithin(const Player* a, std::uint16_t angle, std::uint16_t limit) { return plAngleDiff(a->st.facing, angle) <= limit; }

// A new target 8 m ahead along a random direction when the target lies
// 22.5 to 135 degrees off the facing while walking on.
void wanderWhenOff(DemoPlayer* a)
{
    const std::uint16_t off = plAngleDiff(a->st.facing, toTarget(a));
    if (a->demo.moveStatus != 4 || off <= 0x1000 || off > 0x6000)
        return;
    const std::uint16_t dir = static_cast<std::uint16_t>(sysRandomNext());
    a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(dir, 2048));
    a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(dir, 2048));
}

void setReaction(DemoPlayer* a)
{
    const std::uint16_t r = demoTimeUpReaction(resultOf(a), sysRandomNext());
    // The same reaction twice in a row is not played: the word is cleared.
    a->demo.words[1] = r == a->demo.words[1] ? 0 : r;
}

// The player's sharp turn toward his stand target: the turn is large and he
// runs faster than 3072. The turn is not started by the player object's run
// turn (it would take his sub-state, which is his demo action id here): the
// scene's stop motion (step 4) turns him instead.
bool sharpTurn(const DemoPlayer* a)
{
    return a->st.speed > 3072 && plAngleDiff(a->st.facing, toTarget(a)) > 0x4000;
}

// The side's ball player: the side's first designated player of the ball.
bool designated(const Player* a) { return a->st.side <= 1 && gameSideBallPlayer(a->st.side, 0) == a->st.slot; }

bool fetchesTheBall(DemoPlayer* a)
{
    demoTimeUpPlayer* t = scene();
    demoManager* m = manager();
    if (t == nullptr || m == nullptr || a->st.slot == 0 || a->st.side > 1 || gameMatchTypeByte() == 4)
        return false;
    if (a->ability2(24) <= 89 || (sysRandomNext() & 1u) != 0)
        return false;
    const game::TeamManager* own = m->teams[a->st.side];
    const game::TeamManager* other = m->teams[a->st.side ^ 1];
    if (own == nullptr || other == nullptr || own->scoreWord <= other->scoreWord)
        return false;
    const std::uint8_t last = m->state.ballControllerId;
    if (last != 0xFF)
        return last == a->st.playerId;
    if (!designated(a))
        return false;
    const DemoPlayer* c = chosen();
    return c == nullptr || ballDistSq(a) < ballDistSq(c);
}

// ---- player steps

void stepStart(DemoPlayer* a)
{
    a->st.contactState = 3;
    for (std::uint16_t& w : a->demo.words)
        w = 0;
    for (std::uint8_t& b : a->demo.bytes)
        b = 0;
    a->demo.sceneBytes[9] = 0;
    float x = 0.0f, z = 0.0f;
    demoTimeUpStandTarget(a, standCaseOf(a), &x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
    const bool moving = a->st.speed > 0 && (a->st.speed < 1664 || game::demoGaitSpeedTest(1, a) == 1);
    const std::uint8_t gait = moving && plAngleDiff(a->st.facing, toTarget(a)) <= kDeg50 ? 1 : 0;
    game::demoActorResetMove(a, gait);
    a->demo.sceneBytes[7] = animationMode(a);
    const std::uint32_t f = fps();
    a->st.countB = static_cast<std::uint8_t>(sysRandomNext() % (f + (gait == 0 ? f / 4 : f / 2)));
    if ((gameMatchPresentationFlags() & 0xA00u) != 0)
        a->st.countB = 0;
    if (a->st.slot == 0) {
        const std::int32_t mode = sceneMode();
        if (mode >= 2 && mode <= 6)
            a->st.subState = 244;
        else if (mode == 1)
            a->st.subState = (sysRandomNext() & 1u) != 0 ? 244 : 240;
        else
            a->st.subState = 240;
        return;
    }
    if (a->st.speed > 1664 && sharpTurn(a)) {
        play(a, 1319, mirrorToward(a, 0.0f, a->st.pos[2]), 8.0f);
        a->st.subState = 4;
        return;
    }
    if (fetchesTheBall(a)) {
        if (demoTimeUpPlayer* t = scene())
            t->chosenSlot = a->st.slot;
        a->st.subState = a->st.speed > 3711 ? 17 : 16;
        return;
    }
    a->demo.moveKind = demoTimeUpMoveKind(resultOf(a));
    if (sysRandomNext() % 3 == 0)
        a->demo.flags |= 0x80;
    a->demo.flags |= 0x20;
    if (standCaseOf(a) == 2)
        a->demo.flags |= 0x01;
    setReaction(a);
    a->st.subState = 1;
}

void stepWalk(DemoPlayer* a)
{
    // The queued step the pair finder gave the partner (the player's saved
    // action; 255 none): only the group steps are queued here.
    if (a->st.savedAction >= 32 && a->st.savedAction <= 38) {
        a->st.subState = a->st.savedAction;
        a->st.savedAction = 255;
        return;
    }
    game::demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    game::DemoFields& d = a->demo;
    const std::int32_t result = resultOf(a);
    const bool farFromTarget = distSqTo(a, a->st.targetX, a->st.targetZ) > static_cast<float>(0x18FFFF);
    if (result == 2 || (result != 4 && result != 5 && standCaseOf(a) == 2)) {
        if (d.moveStatus == 6 && farFromTarget) {
            walkOn(a, 1, 0x61);
            d.flags &= ~0x04u;
        }
    } else if (result == 4 || result == 5) {
        if (d.gaitClass != 0 && d.gaitClass != 1) {
            a->st.subState = 3;
        } else if (d.gaitClass == 1 && d.moveStatus == 4 && sysRandomNext() % (3 * fps()) == 0) {
            game::demoActorSetGait(a, 2, false);
            a->st.subState = 3;
        } else if (d.gaitClass == 0 && d.moveStatus == 6) {
            game::demoActorSetGait(a, 1, false);
        }
    } else if (d.moveStatus == 6) {
        walkOn(a, 1, 0x60);
    } else if (d.gaitClass == 2 && d.moveStatus == 4) {
        game::demoActorSetGait(a, 0, false);
    }
    const bool facing = facesWithin(a, toTarget(a), 0x1000);
    if (facing)
        d.flags |= 0x40;
    const demoTimeUpPlayer* t = scene();
    if (t != nullptr && t->isFollowUp() && d.words[1] != 0 && d.sceneBytes[9] < 2 && d.moveStatus == 4 && facing &&
        (sysRandomNext() & 3u) == 0) {
        const std::uint16_t r = d.words[1];
        play(a, r, a->anime != nullptr && a->anime->f.mirror != 0, 8.0f);
        if (r == 2638 && a->anime != nullptr)
            a->anime->f.frameStep *= 0.9411f;
        ++d.sceneBytes[9];
        a->st.subState = 2;
        return;
    }
    if (a->st.subState == 1)
        wanderWhenOff(a);
    if (t != nullptr && t->isFollowUp() && resultOf(a) < 3 && d.sceneBytes[6] == 0 && demoTimeUpPairFinder(a))
        a->st.subState = 32;
}

void stepReaction(DemoPlayer* a)
{
    turnByMotion(a);
    if (!motionEnded(a))
        return;
    setReaction(a);
    walkOn(a, 1, 0x20);
    a->demo.moveKind = demoTimeUpMoveKind(resultOf(a));
    a->st.subState = 1;
}

void stepKeepWalking(DemoPlayer* a)
{
    game::demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    wanderWhenOff(a);
}

void stepStop(DemoPlayer* a)
{
    turnByMotion(a);
    if (!motionEnded(a))
        return;
    // The stop motion ends standing.
    a->st.speed = 0;
    a->st.subState = 0;
}

void faceReferee(DemoPlayer* a)
{
    if (const DemoPlayer* r = referee())
        a->st.targetFacing = a->angleToPoint(r->st.pos[0], r->st.pos[2]);
}

void stepToBall(DemoPlayer* a, bool running)
{
    demoTimeUpPlayer* t = scene();
    game::Ball* b = ball();
    if (t == nullptr || t->chosenSlot != a->st.slot || b == nullptr) {
        if (t != nullptr && t->chosenSlot == a->st.slot)
            t->chosenSlot = 0;
        walkOn(a, 1, 0x20);
        a->demo.moveKind = demoTimeUpMoveKind(resultOf(a));
        a->st.subState = 1;
        return;
    }
    const std::uint8_t gait = running ? 2 : 1;
    if (a->demo.gaitClass != gait)
        game::demoActorSetGait(a, gait, false);
    a->st.targetX = b->pos[0];
    a->st.targetZ = b->pos[2];
    game::demoActorMoveTo(a, b->pos[0], b->pos[2]);
    const float d = ballDistSq(a);
    if (!running) {
        if (d > static_cast<float>(0x190000)) {
            a->st.subState = 17;
            return;
        }
        const bool near = d < 184.0f * 184.0f || (d >= 412.0f * 412.0f && d <= 512.0f * 512.0f && b->speed < 256);
        if (near) {
            play(a, (sysRandomNext() & 1u) != 0 ? 1796 : 1455, a->anime != nullptr && a->anime->f.mirror != 0, 20.0f);
            faceReferee(a);
            a->st.subState = 18;
        }
        return;
    }
    if (d < 2048.0f * 2048.0f && ballInsidePitch()) {
        play(a, 1401, a->anime != nullptr && a->anime->f.mirror != 0, 20.0f);
        faceReferee(a);
        a->st.subState = 18;
    }
}

void stepPickUp(DemoPlayer* a)
{
    turnByMotion(a);
    if (!motionEnded(a))
        return;
    const DemoPlayer* r = referee();
    const std::uint16_t to = r != nullptr ? a->angleToPoint(r->st.pos[0], r->st.pos[2]) : a->st.facing;
    a->st.targetFacing = to;
    const bool mirror = r != nullptr && mirrorToward(a, r->st.pos[0], r->st.pos[2]);
    play(a, plAngleDiff(a->st.facing, to) < kDeg110 ? 1453 : 1403, mirror, 8.0f);
    walkOn(a, 1, 0);
    a->st.subState = 19;
}

void stepToReferee(DemoPlayer* a)
{
    if (!motionEnded(a) && (motionOf(a) == 1453 || motionOf(a) == 1403)) {
        turnByMotion(a);
        return;
    }
    const DemoPlayer* r = referee();
    if (r == nullptr || distSqTo(a, r->st.pos[0], r->st.pos[2]) < static_cast<float>(0x100000)) {
        a->st.targetX = a->st.pos[0];
        a->st.targetZ = a->st.pos[2];
    } else {
        a->st.targetX = r->st.pos[0];
        a->st.targetZ = r->st.pos[2];
    }
    game::demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
}

// ---- referee steps

void refereeToBall(DemoPlayer* a)
{
    game::Ball* b = ball();
    if (b == nullptr || !ballInsidePitch()) {
        walkOn(a, 1, kWalkOff);
        a->st.subState = 242;
        return;
    }
    if (const DemoPlayer* c = chosen()) {
        float x = b->pos[0], z = b->pos[2];
        if (c->st.subState == 19) {
            x = c->st.targetX;
            z = c->st.targetZ;
        }
        const std::uint8_t gait = distSqTo(a, x, z) >= static_cast<float>(0x90000) ? 1 : 0;
        if (a->demo.gaitClass != gait)
            game::demoActorSetGait(a, gait, false);
        a->st.targetX = x;
        a->st.targetZ = z;
        game::demoActorMoveTo(a, x, z);
        return;
    }
    const float d = ballDistSq(a);
    if (d < static_cast<float>(0x40000) && ballStill() && a->st.countB == 0) {
        if (facesWithin(a, a->angleToPoint(b->pos[0], b->pos[2]), 0x1000) && d >= 169744.0f) {
            play(a, 1796, mirrorToward(a, kOffX, kOffZ), 20.0f);
            a->st.subState = 241;
        } else {
            walkOn(a, 1, kWalkOff);
            a->st.subState = 242;
        }
        return;
    }
    a->st.targetX = b->pos[0];
    a->st.targetZ = b->pos[2];
    game::demoActorMoveTo(a, b->pos[0], b->pos[2]);
}

void refereePickUp(DemoPlayer* a)
{
    turnByMotion(a);
    if (!motionEnded(a))
        return;
    const std::uint16_t to = a->angleToPoint(kOffX, kOffZ);
    a->st.targetFacing = to;
    play(a, plAngleDiff(a->st.facing, to) < kDeg110 ? 1453 : 1403, mirrorToward(a, kOffX, kOffZ), 8.0f);
    a->st.subState = 243;
}

void refereeWalkOff(DemoPlayer* a)
{
    a->demo.flags |= kWalkOff;
    a->st.targetX = kOffX;
    a->st.targetZ = kOffZ;
    game::demoActorMoveTo(a, kOffX, kOffZ);
}

void refereeCarryOff(DemoPlayer* a)
{
    a->st.targetX = kOffX;
    a->st.targetZ = kOffZ;
    const std::int32_t motion = motionOf(a);
    if (motion == 1403 || motion == 1453) {
        turnByMotion(a);
        if (motionEnded(a))
            play(a, 1405, a->anime != nullptr && a->anime->f.mirror != 0, 8.0f);
        return;
    }
    if (motion == 1405) {
        a->st.targetFacing = a->angleToPoint(kOffX, kOffZ);
        a->st.facing = plTurnToward(a->st.targetFacing, a->st.facing, 0x200);
        turnByMotion(a);
        if (motionEnded(a) && a->anime != nullptr)
            a->anime->setFrame(0.0f);
    }
}

void refereeWhistle(DemoPlayer* a, std::int32_t motion)
{
    std::uint16_t toCentre = a->angleToPoint(0.0f, 0.0f);
    if (sceneMode() != 1)
        toCentre = static_cast<std::uint16_t>(toCentre + 20480);
    a->st.targetFacing = toCentre;
    play(a, motion, a->anime != nullptr && a->anime->f.mirror != 0, 8.0f);
    a->demo.bytes[0] = 0;
    a->st.subState = 246;
}

void refereeBlow(DemoPlayer* a)
{
    if (plAngleDiff(a->st.facing, a->st.moveDir) > 0x4000) {
        a->st.subState = 245;
        return;
    }
    const std::int32_t s = a->st.speed;
    refereeWhistle(a, s > 4864 ? 1325 : s > 640 ? 1326 : 1327);
}

void refereeTurnFirst(DemoPlayer* a)
{
    // He turns his facing to his way of moving before he blows.
    a->st.facing = plTurnToward(a->st.moveDir, a->st.facing, 0x400);
    if (plAngleDiff(a->st.facing, a->st.moveDir) <= 0x1000)
        refereeWhistle(a, 1327);
}

// The frames at which the whistle goes to the mouth and comes out again.
void whistleFrames(std::int32_t motion, float* in, float* out)
{
    *in = motion == 1325 ? 20.0f : 28.0f;
    *out = motion == 1325 ? 160.0f : motion == 1326 ? 144.0f : 172.0f;
}

void refereeWhistleStep(DemoPlayer* a)
{
    const std::int32_t motion = motionOf(a);
    a->st.facing = plTurnToward(a->st.targetFacing, a->st.facing, 0x200);
    if (a->anime != nullptr && (motion == 1325 || motion == 1326 || motion == 1327)) {
        float in = 0.0f, out = 0.0f;
        whistleFrames(motion, &in, &out);
        const float frame = a->anime->currentFrame();
        a->demo.bytes[0] = frame >= in && frame < out ? 1 : 0;
    }
    if (!motionEnded(a))
        return;
    a->demo.bytes[0] = 0;
    walkOn(a, 1, 0);
    a->st.subState = 240;
}

void look(DemoPlayer* a)
{
    a->setHeadLook(0);
    const std::uint16_t id = a->st.subState;
    const bool quiet = id == 16 || id == 17 || id == 18 || id == 38 || id == 240 || id == 241;
    if (!quiet)
        a->setEyeLook(3);
}

}  // namespace

// ------------------------------------------------------------ tables

std::uint8_t demoTimeUpMoveKind(std::int32_t result)
{
    switch (result) {
    case 1: return 13;
    case 2: return 14;
    case 3: return 15;
    case 4: return 16;
    case 5: return 17;
    case 6: return 19;
    case 7: return 20;
    case 8: return 18;
    case 9: return 21;
    case 10: return 22;
    default: return 0;
    }
}

std::uint16_t demoTimeUpReaction(std::int32_t result, std::uint32_t draw)
{
    if (result == 2) {
        static constexpr std::uint16_t kWon[6] = {2637, 2638, 2634, 2633, 3219, 3220};
        return kWon[draw % 6];
    }
    static constexpr std::uint16_t kOther[4] = {2634, 2633, 3219, 3220};
    return kOther[draw & 3u];
}

void demoTimeUpStandTarget(const DemoPlayer* a, std::int32_t standCase, float* x, float* z)
{
    const float fx = a->st.pos[0], fz = a->st.pos[2];
    const float ax = std::fabs(fx);
    switch (standCase) {
    case 1:
        *x = 0.0f;
        *z = ax > 2693.0f ? 4364.5f : ax > 1923.5714f ? 5819.3335f : ax > 1346.5f ? 8729.0f : 15712.199f;
        break;
    case 2:
        if (a->st.slot == 0) {
            *x = 0.0f;
            *z = -2560.0f;
        } else {
            game::demoActorHome(a, x, z);
            *x = -*x;
            *z = -*z;
        }
        break;
    case 3:
    case 4: {
        const bool side1 = a->st.side == 1;
        if (standCase == 3 && !side1) {
            *x = 4488.3335f;
            *z = 8729.0f;
            break;
        }
        // The nearest player of his side: within 6 m the near place, else
        // that player's position.
        const Player* near = nullptr;
        demoManager* m = manager();
        if (m != nullptr && a->st.side <= 1) {
            const std::uint8_t slot = a->st.nearBySide[a->st.side][0];
            const Player* p = slot != 0 ? m->getPlayerRef(slot) : nullptr;
            if (p == a)
                p = a->st.nearBySide[a->st.side][1] != 0 ? m->getPlayerRef(a->st.nearBySide[a->st.side][1]) : nullptr;
            near = p;
        }
        if (standCase == 3 || near == nullptr || game::demoDistSq(a, near) < 2359297.0f) {
            *x = side1 ? -4488.3335f : 4488.3335f;
            *z = 8729.0f;
        } else {
            *x = near->st.pos[0];
            *z = near->st.pos[2];
        }
        break;
    }
    case 5:
        *x = fx;
        *z = 15712.199f;
        break;
    case 6:
        *x = fx;
        *z = -15712.199f;
        break;
    case 7:
        *x = -13465.0f;
        *z = fz;
        break;
    case 8:
        *x = 13465.0f;
        *z = fz;
        break;
    default:
        *x = 0.0f;
        *z = ax > 2693.0f ? 6110.3f : ax > 1346.5f ? 8729.0f : 15712.199f;
        break;
    }
    if (standCase != 2 && *z < fz)
        *z = fz;
}

bool demoTimeUpWhistleInMouth(const DemoPlayer* referee)
{
    return referee != nullptr && referee->st.action == 46 && referee->st.subState == 246 && referee->demo.bytes[0] != 0;
}

std::int32_t demoTimeUpCameraHint(std::uint8_t slot)
{
    const DemoPlayer* p = game::demoCastAt(manager(), slot);
    if (p == nullptr || p->st.action != 46)
        return 0;
    switch (p->st.subState) {
    case 2: {
        const std::int32_t motion = motionOf(p);
        bool close = false;
        if (motion > 1933)
            close = motion == 2637 || motion == 2638;
        else
            close = resultOf(p) == 4 || resultOf(p) == 5;
        return close ? 80 : 30;
    }
    case 18:
    case 38: return 100;
    case 33: return 60;
    default: return 0;
    }
}

// ------------------------------------------------------------ the pairs and groups

namespace {

// The group kinds: the leader's group motion (its contact table is the
// members' table) and the gait of the members' approach. The one kind is
// the pair greeting face to face.
struct TimeUpGroupKind {
    std::uint16_t leaderMotion;
    std::uint8_t gait;
};
constexpr TimeUpGroupKind kGroupKinds[kDemoTimeUpGroupKinds] = {{2635, 1}};

// Block states (the group slot's group byte).
constexpr std::uint8_t kGathering = 1;
constexpr std::uint8_t kReady = 2;
constexpr std::uint8_t kPlaying = 3;
constexpr std::uint8_t kCancelled = 12;

// The group word: the kind in the low byte, the block's mirror flag in bit 8.
constexpr std::uint32_t kMirrorBit = 0x100;

// Where the pair finder looks: inside these bounds of the pitch.
constexpr float kPairX = 12441.0f;
constexpr float kPairZ = 7705.0f;
// The partner stands farther than 4 m (squared).
constexpr float kPartnerMinSq = 1024.0f * 1024.0f;
// Within 1 m of his group point (squared).
constexpr float kNearSq = 256.0f * 256.0f;

constexpr std::uint16_t kGreeting = 2631;
constexpr std::uint16_t kGreetingWide = 2632;

std::uint8_t groupOf(const DemoPlayer* a) { return a->demo.sceneBytes[6]; }

std::uint8_t kindOf(std::uint8_t g)
{
    const std::uint32_t w = demoGroupWord(g) & 0xFFu;
    return w < kDemoTimeUpGroupKinds ? static_cast<std::uint8_t>(w) : 0;
}

DemoPlayer* memberAt(std::uint8_t g, std::uint8_t k)
{
    const demoGroupSlot* slot = demoGroup(g);
    if (slot == nullptr || k >= kDemoGroupMembers || slot->members[k] == kDemoNoMember)
        return nullptr;
    return game::demoCastAt(manager(), slot->members[k]);
}

// The member's point: the group's place moved by his entry, to the side
// (a quarter turn clockwise of the place's angle) and ahead.
bool groupPoint(std::uint8_t g, std::uint8_t k, float* x, float* z)
{
    demoTimeUpMember e;
    if (!demoTimeUpGroupMember(kindOf(g), k, &e))
        return false;
    float px = 0.0f, pz = 0.0f;
    std::uint16_t angle = 0;
    demoGroupPlace(g, &px, &pz, &angle);
    const std::uint16_t right = static_cast<std::uint16_t>(angle - 0x4000);
    *x = px + static_cast<float>(gameAngleX(angle, static_cast<std::int32_t>(e.ahead))) +
         static_cast<float>(gameAngleX(right, static_cast<std::int32_t>(e.side)));
    *z = pz + static_cast<float>(gameAngleZ(angle, static_cast<std::int32_t>(e.ahead))) +
         static_cast<float>(gameAngleZ(right, static_cast<std::int32_t>(e.side)));
    return true;
}

// A member leaves his group for the walk to his stand target: the group's
// points took his target, so it is his stand case's again (from where he
// stands now), and the scene's contact state of step 0 comes back in place
// of the group motion's anchor.
void leaveGroup(DemoPlayer* a)
{
    const std::uint8_t g = groupOf(a);
    if (g != 0 && demoGroupInUse(g) != 0) {
        // The leader frees the group; a partner who leaves before it plays
        // calls it off, so that the leader does not wait for him.
        if (demoGroupMemberIndex(g, a) == 0)
            demoGroupClear(g);
        else if (demoGroupByte(g) != kPlaying)
            demoGroupSetByte(g, kCancelled);
    }
    a->demo.sceneBytes[6] = 0;
    a->st.contactState = 3;
    float x = 0.0f, z = 0.0f;
    demoTimeUpStandTarget(a, standCaseOf(a), &x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
    walkOn(a, 1, 0x20);
    a->demo.moveKind = demoTimeUpMoveKind(resultOf(a));
    a->st.subState = 1;
}

// The default blend of a scene motion: 3 frames blended below motion 2230,
// else 1 frame at once.
void playDefault(DemoPlayer* a, std::int32_t motion, bool mirror, float frame = 0.0f)
{
    if (a->anime == nullptr)
        return;
    if (motion < 2230)
        a->anime->startMotionAt(motion, frame, mirror, 3.0f, 2);
    else
        a->anime->startMotionAt(motion, frame, mirror, 1.0f, 0);
}

void startGroupMotion(DemoPlayer* a, std::uint8_t g, std::uint8_t k)
{
    demoTimeUpMember e;
    if (!demoTimeUpGroupMember(kindOf(g), k, &e)) {
        leaveGroup(a);
        return;
    }
    const bool mirror = (demoGroupWord(g) & kMirrorBit) != 0;
    if (k != 0)
        if (const DemoPlayer* leader = memberAt(g, 0)) {
            const bool leaderMirrored = leader->anime != nullptr && leader->anime->f.mirror != 0;
            const std::int32_t turn = static_cast<std::int32_t>(static_cast<float>(e.degrees) * 182.04445f);
            a->st.facing = static_cast<std::uint16_t>(leader->st.facing + (leaderMirrored ? -turn : turn));
            a->st.targetFacing = a->st.facing;
        }
    playDefault(a, e.motion, mirror);
    a->st.speed = 0;
    a->st.contactState = 255;
    a->demo.words[2] = e.motion;
    if (demoGroupSlot* slot = demoGroup(g))
        slot->holdFrames[k] = e.frames;
    a->st.subState = 38;
}

bool arrivedAt(const DemoPlayer* a, float x, float z)
{
    return a->demo.moveStatus == 6 || distSqTo(a, x, z) < kNearSq;
}

// The leader's current motion has reached its key frame (a motion without
// one is there at once).
bool pastKey(const DemoPlayer* a)
{
    if (a->anime == nullptr || a->anime->f.motionId <= 0)
        return true;
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(a->anime->f.motionId));
    return m == nullptr || m->keyFrame() <= 0 || a->anime->currentFrame() >= static_cast<float>(m->keyFrame());
}

// A candidate partner: a player of the scene on his way to his stand
// target, in no group and not fetching the ball.
bool mayPair(const DemoPlayer* p)
{
    const demoTimeUpPlayer* t = scene();
    return p != nullptr && p->st.slot != 0 && p->st.active != 0 && p->st.action == 46 && p->st.subState == 1 &&
           groupOf(p) == 0 && (t == nullptr || t->chosenSlot != p->st.slot) &&
           !(p->st.savedAction >= 32 && p->st.savedAction <= 38);
}

// Walks him toward member k's point of group g; true once he is on it
// (within 1 m, or where his walk stopped him on the point). A group that
// has no such point any more is left.
bool walkToGroupPoint(DemoPlayer* a, std::uint8_t g, std::uint8_t k)
{
    float x = 0.0f, z = 0.0f;
    if (!groupPoint(g, k, &x, &z)) {
        leaveGroup(a);
        return false;
    }
    a->st.targetX = x;
    a->st.targetZ = z;
    game::demoActorMoveTo(a, x, z);
    return arrivedAt(a, x, z);
}

// id 32: the leader walks to his point and waits there (33); the partner
// goes to meet him (35).
void groupWalk(DemoPlayer* a, std::uint8_t g, std::uint8_t k)
{
    if (k != 0) {
        a->st.subState = 35;
        return;
    }
    if (!walkToGroupPoint(a, g, 0))
        return;
    a->st.targetX = a->st.pos[0];
    a->st.targetZ = a->st.pos[2];
    a->st.speed = 0;
    switch (demoGroupByte(g)) {
    case kCancelled:
        demoGroupClear(g);
        a->st.subState = 34;
        return;
    case kPlaying: startGroupMotion(a, g, 0); return;
    default: a->st.subState = 33; return;
    }
}

// id 33: the leader waits for his partner.
void groupLeaderWait(DemoPlayer* a, std::uint8_t g)
{
    if (const DemoPlayer* p = memberAt(g, 1))
        a->st.targetFacing = a->angleToPoint(p->st.pos[0], p->st.pos[2]);
    a->st.facing = plTurnToward(a->st.targetFacing, a->st.facing, 0x200);
    switch (demoGroupByte(g)) {
    case kReady:
        if (pastKey(a)) {
            demoGroupSetByte(g, kPlaying);
            startGroupMotion(a, g, 0);
        }
        return;
    case kCancelled:
        demoGroupClear(g);
        a->st.subState = 34;
        return;
    default: return;
    }
}

// id 34: the pair is off; the greeting, then back to the walk.
void groupGreetAlone(DemoPlayer* a)
{
    const std::int32_t motion = motionOf(a);
    if (motion == kGreeting || motion == 2635 || motion == 2636) {
        turnByMotion(a);
        if (motionEnded(a))
            leaveGroup(a);
        return;
    }
    const std::uint8_t g = groupOf(a);
    float x = a->st.pos[0], z = a->st.pos[2];
    if (g != 0 && groupPoint(g, demoGroupMemberIndex(g, a), &x, &z) && !arrivedAt(a, x, z)) {
        game::demoActorMoveTo(a, x, z);
        return;
    }
    a->st.speed = 0;
    playDefault(a, kGreeting, a->anime != nullptr && a->anime->f.mirror != 0,
                anmArcFrameAt(kGreeting, 9411.0f / 10000.0f, false));
}

// id 35: the partner sets off toward the leader.
void groupApproachStart(DemoPlayer* a, std::uint8_t g)
{
    const std::uint8_t gait = kGroupKinds[kindOf(g)].gait;
    if (a->demo.gaitClass != gait)
        game::demoActorSetGait(a, gait, false);
    a->st.subState = 36;
}

// id 36: the partner walks to his point facing the leader.
void groupApproach(DemoPlayer* a, std::uint8_t g, std::uint8_t k)
{
    demoTimeUpMember e;
    if (demoGroupByte(g) == kPlaying) {
        if (demoTimeUpGroupMember(kindOf(g), k, &e) && e.cue != 0)
            a->st.subState = 37;
        else
            startGroupMotion(a, g, k);
        return;
    }
    const DemoPlayer* leader = memberAt(g, 0);
    if (leader == nullptr) {
        leaveGroup(a);
        return;
    }
    if (!walkToGroupPoint(a, g, k))
        return;
    const std::uint16_t off = plAngleDiff(a->st.facing, a->angleToPoint(leader->st.pos[0], leader->st.pos[2]));
    if (off > 0x2FFF) {
        // Turned away from him at the meeting: the pair is off, with a
        // greeting on the way when he walks.
        demoGroupSetByte(g, kCancelled);
        a->demo.sceneBytes[6] = 0;
        float sx = 0.0f, sz = 0.0f;
        demoTimeUpStandTarget(a, standCaseOf(a), &sx, &sz);
        a->st.targetX = sx;
        a->st.targetZ = sz;
        if (a->demo.gaitClass == 1) {
            const std::uint16_t greeting = off > 0x3FFF ? kGreetingWide : kGreeting;
            playDefault(a, greeting, a->anime != nullptr && a->anime->f.mirror != 0, 10.0f);
            a->st.subState = 2;
        } else {
            a->st.subState = 3;
        }
        return;
    }
    a->st.targetX = a->st.pos[0];
    a->st.targetZ = a->st.pos[2];
    a->st.speed = 0;
    demoGroupSetByte(g, kReady);
}

// id 37: the member waits for the leader's motion to reach his cue; a
// member of a lower slot than the leader's is stepped first in a frame, so
// he starts one leader's step early.
void groupCueWait(DemoPlayer* a, std::uint8_t g, std::uint8_t k)
{
    demoTimeUpMember e;
    const DemoPlayer* leader = memberAt(g, 0);
    if (leader == nullptr || leader->anime == nullptr || !demoTimeUpGroupMember(kindOf(g), k, &e)) {
        leaveGroup(a);
        return;
    }
    float cue = static_cast<float>(e.cue);
    if (a->st.slot < leader->st.slot)
        cue -= leader->anime->f.frameStep;
    if (leader->anime->f.motionId == static_cast<std::int32_t>(demoTimeUpGroupMotion(kindOf(g))) &&
        leader->anime->currentFrame() < cue)
        return;
    startGroupMotion(a, g, k);
}

// id 38: the group motion plays to its end; then the walk again.
void groupPlay(DemoPlayer* a)
{
    turnByMotion(a);
    if (!motionEnded(a))
        return;
    leaveGroup(a);
    a->demo.sceneBytes[7] = animationMode(a);
}

}  // namespace

std::uint16_t demoTimeUpGroupMotion(std::uint8_t kind)
{
    return kind < kDemoTimeUpGroupKinds ? kGroupKinds[kind].leaderMotion : 0;
}

bool demoTimeUpGroupMember(std::uint8_t kind, std::uint8_t k, demoTimeUpMember* out)
{
    const std::uint16_t id = demoTimeUpGroupMotion(kind);
    const anmMotion* m = id != 0 ? anmArcEntry(id) : nullptr;
    if (m == nullptr || out == nullptr || k >= kDemoGroupMembers || k >= m->contactCount())
        return false;
    const std::uint8_t* c = m->contact(k);
    if (c == nullptr)
        return false;
    demoTimeUpMember e;
    e.side = gameLeFloat(c) * 100.0f;
    e.ahead = gameLeFloat(c + 4) * 100.0f;
    e.cue = gameLe16(c + 8);
    e.motion = gameLe16(c + 10);
    e.degrees = static_cast<std::int16_t>(gameLe16(c + 12));
    e.frames = gameLe16(c + 14);
    // The entry names a motion of the data, and a place on the pitch.
    if (e.motion == 0 || anmArcEntry(e.motion) == nullptr || !std::isfinite(e.side) || !std::isfinite(e.ahead) ||
        std::fabs(e.side) > 4096.0f || std::fabs(e.ahead) > 4096.0f)
        return false;
    *out = e;
    return true;
}

bool demoTimeUpPairFinder(DemoPlayer* a)
{
    const demoTimeUpPlayer* t = scene();
    if (a == nullptr || t == nullptr || !t->isFollowUp() || a->st.active == 0 || a->st.slot == 0 ||
        a->st.side > 1 || resultOf(a) >= 3 || groupOf(a) != 0)
        return false;
    if (std::fabs(a->st.pos[0]) > kPairX || std::fabs(a->st.pos[2]) > kPairZ)
        return false;
    if (!facesWithin(a, toTarget(a), 0x1000))
        return false;
    const std::uint8_t g = demoGroupFirstFree();
    demoTimeUpMember lead, second;
    if (g == 0 || !demoTimeUpGroupMember(0, 0, &lead) || !demoTimeUpGroupMember(0, 1, &second))
        return false;
    // The partner: the nearest player farther than 4 m in the distance
    // lists of both sides.
    DemoPlayer* partner = nullptr;
    float best = 0.0f;
    for (std::uint8_t s = 0; s < 2; ++s)
        for (std::uint8_t slot : a->st.nearBySide[s]) {
            if (slot == 0 || slot >= kGameSlots || slot == a->st.slot)
                continue;
            const float d = a->st.distSqTo[slot];
            if (!(d > kPartnerMinSq))
                continue;
            DemoPlayer* p = game::demoCastAt(manager(), slot);
            if (!mayPair(p))
                continue;
            if (partner == nullptr || d < best) {
                partner = p;
                best = d;
            }
            break;
        }
    if (partner == nullptr)
        return false;
    const std::uint16_t angle = a->angleToPoint(partner->st.pos[0], partner->st.pos[2]);
    demoGroupTake(g, a, 0);
    demoGroupAddSecond(g, partner, second.frames);
    if (demoGroupSlot* slot = demoGroup(g))
        slot->holdFrames[0] = lead.frames;
    demoGroupSetPlace(g, angle, a->st.pos[0], a->st.pos[2]);
    demoGroupSetWord(g, mirrorToward(a, partner->st.pos[0], partner->st.pos[2]) ? kMirrorBit : 0u);
    demoGroupSetByte(g, kGathering);
    demoGroupSetFlag(g);
    a->demo.words[2] = lead.motion;
    partner->demo.words[2] = second.motion;
    partner->st.savedAction = 32;
    return true;
}

void demoTimeUpGroupStep(DemoPlayer* a)
{
    const std::uint16_t id = a->st.subState;
    const std::uint8_t g = groupOf(a);
    // Off the group (released by the leader, or a damaged snapshot): the
    // steps that play on without it finish their motion.
    if (id == 34) {
        groupGreetAlone(a);
        return;
    }
    if (id == 38 && (g == 0 || demoGroup(g) == nullptr || demoGroupInUse(g) == 0)) {
        groupPlay(a);
        return;
    }
    const std::uint8_t k = g != 0 && demoGroupInUse(g) != 0 ? demoGroupMemberIndex(g, a) : kDemoGroupMembers;
    if (k >= kDemoGroupMembers) {
        leaveGroup(a);
        return;
    }
    switch (id) {
    case 32: groupWalk(a, g, k); break;
    case 33:
        if (k == 0)
            groupLeaderWait(a, g);
        else
            a->st.subState = 35;
        break;
    case 35: groupApproachStart(a, g); break;
    case 36: groupApproach(a, g, k); break;
    case 37: groupCueWait(a, g, k); break;
    case 38: groupPlay(a); break;
    default: leaveGroup(a); break;
    }
}

// ------------------------------------------------------------ the step

void demoTimeUpStep(DemoPlayer* a)
{
    if (a == nullptr)
        return;
    if (a->st.countB > 0)
        --a->st.countB;
    look(a);
    switch (a->st.subState) {
    case 0: stepStart(a); break;
    case 1: stepWalk(a); break;
    case 2: stepReaction(a); break;
    case 3: stepKeepWalking(a); break;
    case 4: stepStop(a); break;
    case 16: stepToBall(a, false); break;
    case 17: stepToBall(a, true); break;
    case 18: stepPickUp(a); break;
    case 19: stepToReferee(a); break;
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38: demoTimeUpGroupStep(a); break;
    case 240: refereeToBall(a); break;
    case 241: refereePickUp(a); break;
    case 242: refereeWalkOff(a); break;
    case 243: refereeCarryOff(a); break;
    case 244: refereeBlow(a); break;
    case 245: refereeTurnFirst(a); break;
    case 246: refereeWhistleStep(a); break;
    default: break;
    }
}

void demoSceneTimeUpReaction(DemoPlayer* a) { demoTimeUpStep(a); }
