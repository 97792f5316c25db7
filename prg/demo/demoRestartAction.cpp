// Scene action 71 frame by frame: the steps of the walk-in to a restart,
// the collision stop and the end check that hands the actors back to the
// match once the restart is taken.
#include <cmath>

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRestartPoses.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// 50 degrees in 16-bit angle units, 65536 to the full turn: 50 / 360 * 65536 is about 9102.
constexpr float kDeg50 = 9102.0f;

std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : 0; }
float frameOf(const Player* p) { return p->anime != nullptr ? p->anime->currentFrame() : 0.0f; }

std::uint8_t restartKind()
{
    // No match reads as kind 0, which restartSet() takes as no restart being set.
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

// Squared distance on the ground plane, so callers compare it with squared limits. At 256 units to
// the metre, 262144 is 512 squared, or 2 m, and 6553600 is 2560 squared, or 10 m.
float distSqTo(const Player* p, float x, float z)
{
    const float dx = x - p->st.pos[0];
    const float dz = z - p->st.pos[2];
    return dx * dx + dz * dz;
}

float targetDistSq(const DemoPlayer* a) { return distSqTo(a, a->st.targetX, a->st.targetZ); }

std::uint16_t toTarget(DemoPlayer* a) { return a->angleToPoint(a->st.targetX, a->st.targetZ); }

bool targetWide(DemoPlayer* a) { return static_cast<float>(plAngleDiff(toTarget(a), a->st.facing)) > kDeg50; }

// Keeps the mirror flag of the motion already playing, so the blend does not swap the actor's left
// and right.
void startBlend8(DemoPlayer* a, std::int32_t motion, float frame = 0.0f)
{
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, frame, a->anime->f.mirror != 0, 8.0f, 2);
}

// Players sit in slots 1..22. Any other number gives null, which lets freeKickWalkIn() pass an
// unset slot and fall back to the taker.
Player* slotPlayer(std::uint32_t slot)
{
    Manager* m = Manager::current();
    return m != nullptr && slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
}

Player* playerById(std::uint8_t id)
{
    // 0xFF means no player. Without this return a slot whose own id is 0xFF would match.
    if (id == 0xFF)
        return nullptr;
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (Player* p = slotPlayer(n); p != nullptr && p->st.playerId == id)
            return p;
    return nullptr;
}

bool isTaker(const Player* p)
{
    // The 0xFF test keeps a player without an id from counting as the taker when there is none.
    const std::uint8_t t = gameRestartTaker(0);
    return t != 0xFF && p->st.playerId == t;
}

// The restart's focus player: the cast entry of the demo manager's focus
// slot.
Player* focusPlayer()
{
    demoManager* m = demoManager::instance();
    // The slot is checked before it indexes the cast. The entry found may itself be null, so
    // callers test the result.
    if (m == nullptr || m->castList == nullptr || m->focusSlot >= kGameSlots)
        return nullptr;
    return m->castList->cast[m->focusSlot];
}

// The first point of the ball's predicted path, or (0, 0), the centre of the pitch, when there is
// no match or ball.
void ballPredicted(float* x, float* z)
{
    Manager* m = Manager::current();
    *x = m != nullptr && m->ball != nullptr ? m->ball->pathX[0] : 0.0f;
    *z = m != nullptr && m->ball != nullptr ? m->ball->pathZ[0] : 0.0f;
}

bool behindInScore(const Player* p)
{
    // Only sides 0 and 1 have an opponent at 1 - side; a side of 2 would ask for the score of -1.
    if (p->st.side > 1)
        return false;
    return gameTeamScoreForDisplay(p->st.side) < gameTeamScoreForDisplay(1 - p->st.side);
}

// The gait for a long walk: 4 for a player with a role whose side is
// behind, else 3.
std::uint8_t farGait(const DemoPlayer* a) { return behindInScore(a) && a->st.role != 0 ? 4 : 3; }

// The moment an event key of the motion passes goes to the match's replay
// recording as a mark, while it records.
void replayMarkMoment()
{
    Manager* m = Manager::current();
    // A mark is left only while a recording runs; otherwise the flag stays untouched.
    if (m == nullptr || m->recorder == nullptr || m->recorder->active == 0)
        return;
    m->recorder->markFlag = 1;
    m->recorder->markValue = gameFps();
}

// ---- the start of the walk-in (sub-state 0)

void takerStart(DemoPlayer* a)
{
    // Comes before the tests below, which measure the angle and distance to targetX and targetZ.
    demoRestartTarget(a);
    // The turn is tested before the distance: a taker facing more than 50 degrees away starts at
    // gait 0 even when he is far off. Otherwise he takes the long-walk gait beyond 10 m and gait 1
    // within it.
    if (targetWide(a)) {
        demoActorResetMove(a, 0);
        a->demo.moveKind = 8;
    } else if (targetDistSq(a) > 6553600.0f) {
        demoActorResetMove(a, farGait(a));
    } else {
        demoActorResetMove(a, 1);
    }
    a->demo.flags |= 0xA0;
    // takerWalkStep() takes over on the next call, because the running call has already chosen its
    // step.
    a->st.subState = 5;
}

// Sorts the players into three groups around r: r himself, team-mates within 8 m of him, and
// everyone else. All of them end in sub-state 4, so walkStep() carries them on.
void freeKickWalkIn(DemoPlayer* a)
{
    const MatchState* s = gameMatch();
    // The restart's special player comes first, and the taker stands in when that slot gives
    // nobody. A taker with a non-zero role has already gone to takerStart(), so r == a here means
    // the special player or a taker with role 0.
    Player* r = s != nullptr ? slotPlayer(s->restart.specialPlayer) : nullptr;
    if (r == nullptr)
        r = playerById(gameRestartTaker(0));
    demoRestartTarget(a);
    if (r == a) {
        demoActorResetMove(a, targetWide(a) ? 0 : 1);
        a->demo.flags |= 0x01;
        a->demo.moveKind = 11;
        // Sets one bit or the other: 0x80 one time in three, otherwise 0x20.
        a->demo.flags |= sysRandomNext() % 3 == 0 ? 0x80u : 0x20u;
        a->st.subState = 4;
        return;
    }
    // 4194304 is 2048 squared, or 8 m.
    if (r != nullptr && r->st.side == a->st.side && distSqTo(a, r->st.pos[0], r->st.pos[2]) < 4194304.0f) {
        demoActorResetMove(a, targetWide(a) ? 0 : 1);
        a->demo.flags |= 0x01;
        a->demo.moveKind = 8;
        if (sysRandomNext() % 3 == 0)
            a->demo.flags |= 0x80;
        a->st.subState = 4;
        // A copy of where r stands at this moment; the point does not follow him if he moves.
        a->demo.faceX = r->st.pos[0];
        a->demo.faceZ = r->st.pos[2];
        return;
    }
    const std::uint16_t dir = toTarget(a);
    const std::uint16_t turn = plAngleDiff(dir, a->st.facing);
    std::uint16_t closing = 0;
    // Motion 1359 is for a player running straight ahead whose target lies well behind him: facing
    // within 3 degrees of his movement, speed at least 4865 and a turn of more than 100 degrees
    // (18204.4). The count keeps it from being chosen while demoCountMotion() already finds one.
    if (plAngleDiff(a->st.facing, a->st.moveDir) < 512 && a->st.speed >= 4865 && static_cast<float>(turn) > 18204.4f &&
        demoCountMotion(1359) == 0)
        closing = 1359;
    const bool wide = static_cast<float>(turn) > kDeg50;
    // Gait 0 for a wide turn that 1359 does not cover, or for speed above 7423. With 1359 chosen,
    // a player 120 degrees off at speed 5000 gets gait 1, while the same player at 8000 still gets
    // gait 0.
    demoActorResetMove(a, (wide && closing == 0) || a->st.speed > 7423 ? 0 : 1);
    if (closing != 0) {
        a->demo.closingMotion = closing;
        a->st.targetFacing = dir;
        a->demo.flags |= 0x81;
    }
    a->demo.flags |= 0x01;
    a->demo.moveKind = 8;
    a->st.subState = 4;
    // With neither a special player nor a taker there is nobody to face, and the face point is
    // left as it was.
    if (r != nullptr) {
        a->demo.faceX = r->st.pos[0];
        a->demo.faceZ = r->st.pos[2];
    }
}

void startWalkIn(DemoPlayer* a)
{
    const MatchState* s = gameMatch();
    const std::uint8_t kind = restartKind();
    // The taker of the side that restarts, unless he is the goalkeeper.
    if (isTaker(a) && a->st.role != 0 && s != nullptr) {
        // Must come before the switch, so that an outfield taker gets the taker's walk whatever
        // the restart kind.
        takerStart(a);
        return;
    }
    switch (kind) {
    case 3:
        // The corner walk-in of the players without a role is the keeper's
        // reaction; the others walk in by the default body.
        if (a->st.role == 0)
            demoKeeperReaction(a, 0);
        else
            demoRestartWalkIn(a);
        break;
    case 5: freeKickWalkIn(a); break;
    case 6: {
        // Without a ball the touch reads as 0, which is not among the goal-kick kinds below.
        const std::uint16_t touch = Manager::current() != nullptr && Manager::current()->ball != nullptr
                                        ? Manager::current()->ball->touchKind
                                        : 0;
        const bool goalKickTouch = touch == 4 || touch == 7 || touch == 9 || touch == 13;
        // Takers with a non-zero role have already returned above, so this branch is reached by a
        // taker with role 0. It has to precede the plain role 0 test, or he would get the keeper's
        // reaction instead.
        if (goalKickTouch && isTaker(a)) {
            demoGoalKickTaker(a);
            if (Manager* m = Manager::current(); m != nullptr && m->ball != nullptr)
                m->ball->setLastToucher(7);
        } else if (a->st.role == 0) {
            demoKeeperReaction(a, 0);
        } else if (goalKickTouch) {
            demoGoalKickRunner(a);
        } else {
            demoRestartWalkIn(a);
        }
        break;
    }
    default: demoRestartWalkIn(a); break;
    }
}

// ---- the steps

void standThenTurn(DemoPlayer* a)
{
    // While standStill() returns 0 the actor stays in sub-state 1 and asks again on the next call.
    if (a->standStill(0) == 0)
        return;
    // Mirrored at random half the time. turnAndEnd() then plays 1399 out, unless endCheck()
    // releases the actor from frame 68.
    if (a->anime != nullptr)
        a->anime->startMotionAt(1399, 0.0f, (sysRandomNext() & 1u) != 0, 8.0f, 2);
    a->st.subState = 2;
}

// The marks of a motion in frames (its first and second key).
bool motionMarks(const DemoPlayer* a, float* first, float* second)
{
    // The id is tested for being negative before the cast, which would turn it into a huge index.
    // On false the outputs are not written, so callers set them beforehand.
    const anmMotion* rec = a->anime != nullptr && a->anime->f.motionId >= 0
                               ? anmArcEntry(static_cast<std::uint32_t>(a->anime->f.motionId))
                               : nullptr;
    if (rec == nullptr || rec->boneListCount() < 2)
        return false;
    // The key list holds 60 Hz frames.
    *first = static_cast<float>(rec->boneListValue(0));
    *second = static_cast<float>(rec->boneListValue(1));
    return true;
}

void turnAndEnd(DemoPlayer* a)
{
    demoActorTurnStep(a);
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    const std::int32_t m = ch->f.motionId;
    // These two motions repeat the stretch between their keys: with keys at 40 and 90, reaching 90
    // jumps back to 40. Without two keys they play through to the end.
    if (m == 1487 || m == 1465) {
        float first = 0.0f, second = 0.0f;
        if (motionMarks(a, &first, &second) && ch->isAtFrame(second))
            ch->setFrame(first);
    }
    if (!ch->isFinished())
        return;
    // The motions walkStep() starts close to the target. Once one is over the actor goes back to
    // walkStep(), which may pick another, so he keeps moving at his place.
    if (m >= 1572 && m <= 1574) {
        demoActorRestartSourceMotion(a);
        a->st.subState = 4;
    } else if (m == 1376 || m == 1579) {
        // Sub-state 2 is kept here, unlike above.
        demoActorRestartSourceMotion(a);
    } else {
        // Leaves action 71; the caller sees the change and skips the rest of its frame.
        a->setAction(253, 0);
    }
}

void standReady(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    // Waits in sub-state 3 until one of these motions is playing, so another motion is not cut
    // short.
    if (!(m == 0 || m == 302 || m == 423 || m == 447) || a->anime == nullptr)
        return;
    demoRestartTarget(a);
    // The point level with him on the half-way line, so d runs along the length of the pitch.
    const std::uint16_t d = a->angleToPoint(0.0f, a->st.pos[2]);
    const std::uint16_t off = plAngleDiff(d, a->st.facing);
    std::uint16_t closing = 0;
    // 15 * 256 is about 21 degrees and 63 * 256 about 89. Up to 21 gives 1819, between them 1436,
    // and beyond 89 none: 45 degrees is 8192 and gives 1436.
    if (off > 15 * 256)
        closing = off > 63 * 256 ? 0 : 1436;
    else
        closing = 1819;
    demoActorResetMove(a, targetWide(a) && closing == 0 ? 0 : 1);
    a->demo.flags |= 0x01;
    if (closing != 0) {
        a->demo.flags |= 0x80;
        a->demo.closingMotion = closing;
        a->st.targetFacing = d;
    }
    a->st.subState = 4;
}

bool nearFocusTeamMate(DemoPlayer* a)
{
    // The focus player must be a team-mate within 5 m of the restart position (1280 squared), and
    // the actor within 24 m of him (6144 squared).
    const Player* f = focusPlayer();
    if (f == nullptr || f == a || f->st.side != a->st.side)
        return false;
    float sx = 0.0f, sz = 0.0f;
    gameGetRestartPosition(&sx, &sz);
    return distSqTo(f, sx, sz) < 1638400.0f && distSqTo(a, f->st.pos[0], f->st.pos[2]) < 37748736.0f;
}

void walkStep(DemoPlayer* a)
{
    demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    const std::uint8_t kind = restartKind();
    // Each call has a 1 in 200 chance of matching the gait to the current speed, so the players do
    // not all change together.
    if ((kind == 5 || kind == 6) && sysRandomNext() % 200 == 0)
        demoActorSetGait(a, demoGaitForSpeed(a), false);
    // Everything below waits for move status 6; until then the call just steers.
    if (a->demo.moveStatus != 6)
        return;
    const bool tired = a->staminaPercent() < 10;
    // Status 6 with more than 2 m still to go: the walk is set up afresh, with a closing motion if
    // one fits.
    if (targetDistSq(a) > 262144.0f) {
        std::uint16_t closing = 0;
        // Both motions must be uncounted, so one player with either 1508 or 1550 rules out the
        // pair for the others.
        if (a->demo.moveKind == 8 && kind != 3 && nearFocusTeamMate(a) && demoCountMotion(1508) == 0 &&
            demoCountMotion(1550) == 0) {
            closing = (sysRandomNext() & 1u) ? 1550 : 1508;
        } else if (Player* f = focusPlayer(); f != nullptr && f != a && a->st.role >= 1 && a->st.role <= 9 &&
                                               plrun::restartStateTest(*a) && plrun::restartStateTest(*f)) {
            float sx = 0.0f, sz = 0.0f;
            gameGetRestartPosition(&sx, &sz);
            // The restart must lie more than 6732.5 units from the half-way line, towards either
            // goal.
            if (std::fabs(sx) > 6732.5f && demoCountMotion(1551) == 0 && sysRandomNext() % 3 == 0)
                closing = 1551;
        }
        // Replaces whatever was chosen above, in 31 of 100 draws, and without a count of players
        // already using it.
        if (tired && sysRandomNext() % 100 < 31)
            closing = 1361;
        // Saved across demoActorResetMove() so that the new walk keeps its kind, which the test
        // for 1508 and 1550 reads.
        const std::uint8_t kindKeep = a->demo.moveKind;
        demoActorResetMove(a, 1);
        a->demo.moveKind = kindKeep;
        // 0xC1 is 0x41 with 0x80 added, the bit that goes with a chosen closing motion.
        a->demo.flags |= closing != 0 ? 0xC1u : 0x41u;
        a->demo.closingMotion = closing;
        ballPredicted(&a->demo.faceX, &a->demo.faceZ);
        return;
    }
    std::int32_t m = 0;
    if (tired && sysRandomNext() % 100 < 31) {
        // turnAndEnd() does not send 1361 back to walking as it does 1572 to 1574, so a tired
        // player's walk-in ends with this motion.
        m = 1361;
    } else {
        const std::uint32_t r = sysRandomNext() % 3;
        m = r == 0 ? 1574 : r == 1 ? 1572 : 1573;
    }
    startBlend8(a, m);
    a->st.subState = 2;
}

void takerWalkStep(DemoPlayer* a)
{
    demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    const float d = targetDistSq(a);
    // Beyond 10 m he takes up the long-walk gait and between 2 and 10 m gait 1. Within 2 m each
    // call has a 1 in 20 chance of starting 1569, so the wait before it varies.
    if (a->demo.moveStatus == 6) {
        if (d > 6553600.0f) {
            demoActorSetGait(a, farGait(a), false);
        } else if (d > 262144.0f) {
            // Skipped when a gait 1 motion is already playing, which would otherwise be set again
            // on every call.
            if (demoGaitOfMotion(motionOf(a)) != 1)
                demoActorSetGait(a, 1, true);
        } else if (sysRandomNext() % 20 == 0) {
            startBlend8(a, 1569);
            a->st.subState = 6;
        }
        return;
    }
    // Still under way. Beyond 3 m (768 squared) a valid gait is left alone; an invalid one is
    // replaced by gait 1 once he is within 11 m (2816 squared).
    if (d > 589824.0f || a->demo.gaitClass >= kDemoGaitClasses) {
        if (!(d > 7929856.0f) && a->demo.gaitClass >= kDemoGaitClasses)
            demoActorSetGait(a, 1, false);
        return;
    }
    // Within 3 m he drops to gait 0, once, except in move status 1 or 2.
    if (a->demo.moveStatus != 1 && a->demo.moveStatus != 2 && a->demo.gaitClass != 0)
        demoActorSetGait(a, 0, false);
}

void loopInPlace(DemoPlayer* a)
{
    demoActorTurnStep(a);
    if (a->anime == nullptr)
        return;
    a->anime->loopMotion();
    if (a->anime->isFinished())
        demoActorRestartSourceMotion(a);
}

void pendingMotion(DemoPlayer* a)
{
    if (a->anime != nullptr) {
        // The motion number has to be in words[1] before the actor enters sub-state 11.
        demoStartMotion(a->demo.words[1], a, 0.0f);
        // A motion that is not ready gets a near-zero blend and mode 0 in place of the normal
        // blend.
        const bool ready = a->anime->isReady();
        a->anime->f.blend = ready ? 0.1333f : 0.001f;
        a->anime->f.blendMode = ready ? 2 : 0;
    }
    // Moves on at once, so the motion is started a single time and pendingThenBack() waits for its
    // end.
    a->st.subState = 12;
}

void pendingThenBack(DemoPlayer* a)
{
    demoActorTurnStep(a);
    if (a->anime == nullptr || !a->anime->isFinished())
        return;
    demoActorRestartSourceMotion(a);
    // Hands over to the saved action from its sub-state 0, after the source motion has been
    // restored.
    a->setAction(a->st.savedAction, 0);
}

// ---- after every step

bool restartSet() { return restartKind() != 0; }

bool restartIdle()
{
    const MatchState* s = gameMatch();
    // No match counts as idle, and decisionPending() is false then too, so a missing match does
    // not hold an actor in the scene.
    return s == nullptr || s->restart.state.restartCount() == 0;
}

bool decisionPending()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->restartRequested != 0;
}

void endCheck(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    const float f = frameOf(a);
    // These motions return early below, so the later checks cannot cut them off. The actor is
    // released at frame 50 or 60 once no restart is set or requested: 1409 holds at frame 55 and
    // may go from 60.
    if ((m == 1329 || m == 1433) || (m == 1409 || m == 1410)) {
        const float end = m == 1329 || m == 1433 ? 50.0f : 60.0f;
        if (f >= end && !decisionPending() && !restartSet()) {
            if (a->anime != nullptr)
                a->anime->startMotionAt(447, 0.0f, a->anime->f.mirror != 0, 8.0f, 2);
            a->setAction(7, 0);
        }
        return;
    }
    if (m == 1399) {
        // As above from frame 68, but action 7 is set without starting 447 first.
        if (f >= 68.0f && !decisionPending() && !restartSet())
            a->setAction(7, 0);
        return;
    }
    Manager* mm = Manager::current();
    // A player locked to a cursor goes to action 1 as soon as no restart is set, without waiting
    // for the restart count or a pending request.
    if (!restartSet() && mm != nullptr && mm->cursors != nullptr && mm->cursors->isPlayerLocked(a)) {
        a->setAction(1, 0);
        return;
    }
    // Sub-states 1 and 2 are left out because standThenTurn() and turnAndEnd() bring their own
    // motions to an end.
    if (!restartSet() && restartIdle() && a->st.subState != 1 && a->st.subState != 2)
        a->setAction(253, 0);
}

}  // namespace

}  // namespace game

void demoSceneRestartWalkIn(game::DemoPlayer* a)
{
    using namespace game;
    // Read once, before the step runs: a sub-state set by a step is carried out on the next call,
    // while the checks after the switch read the new value.
    const std::uint8_t sub = a->st.subState;
    // 1.
    a->st.contactState = sub == 8 || sub == 9 ? 255 : 3;
    // 2. The ball goes with a player who holds it.
    demoCarryHeldBall(a);
    // 3.
    a->setHeadLook(0);
    a->setEyeLook(0);
    // 4.
    switch (sub) {
    case 0: startWalkIn(a); break;
    case 1: standThenTurn(a); break;
    case 2: turnAndEnd(a); break;
    case 3: standReady(a); break;
    case 4: walkStep(a); break;
    case 5: takerWalkStep(a); break;
    case 6: loopInPlace(a); break;
    case 7:
    case 8:
    case 9: demoRestartPoseStep(a); break;
    case 10: demoActorTurnByMotion(a); break;
    case 11: pendingMotion(a); break;
    case 12: pendingThenBack(a); break;
    default: break;
    }
    // A step may have handed the actor to another action, and the work below would then disturb
    // it.
    if (a->st.action != 71)
        return;
    // 5. The collision stop of the player object.
    if (a->st.subState != 7)
        a->stopAtRestartPlace();
    if (a->st.action != 71)
        return;
    // 6.
    if (a->anime != nullptr && motionOf(a) >= 1307) {
        float first = 0.0f, second = 0.0f;
        // Passing the first key marks the moment for the replay; the second key is fetched but
        // plays no part here.
        if (motionMarks(a, &first, &second) && a->anime->isAtFrame(first))
            replayMarkMoment();
    }
    // 7.
    a->avoidGoalFrame();
    // 8.
    if (a->st.speed < 4864 && motionOf(a) == 860) {
        // Motion 860 that has slowed below 4864 is stopped dead and blended into 1390, then the
        // walk is set up again towards a fresh target, facing the ball.
        a->st.speed = 0;
        startBlend8(a, 1390);
        demoRestartTarget(a);
        demoActorResetMove(a, 1);
        a->demo.flags |= 0x01;
        ballPredicted(&a->demo.faceX, &a->demo.faceZ);
        // Resumes in walkStep() on the next call. endCheck() still runs in this one and may end
        // the action at once.
        a->setAction(71, 4);
    }
    // 9.
    endCheck(a);
}
