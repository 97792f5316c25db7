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
#include "prg/draw/anm/anmArc.h"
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
#include "zq/zqUnbuilt.h"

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

// ---- the pairs and groups of ids 32-38

// The pair finder of id 1: a partner and a shared group block for a paired
// or group motion. The group blocks' motion tables (the members' motions,
// angles, cue frames and frame counts) are not in the motion data yet, so
// no pair is found and nobody enters ids 32-38.
bool demoTimeUpPairFinder(DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}

// Ids 32-38 wait for those tables: an actor that reaches them (a damaged
// snapshot) walks back to his stand target at once.
void demoTimeUpGroupStep(DemoPlayer* a)
{
    KLV_UNBUILT();
    if (a->demo.sceneBytes[6] != 0) {
        demoGroupClear(a->demo.sceneBytes[6]);
        a->demo.sceneBytes[6] = 0;
    }
    walkOn(a, 1, 0x20);
    a->st.subState = 1;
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
