// Scene actions 50, 72 and 225: the players of a referee scene. F is the
// focus player, T his twin of the other side (the focus partner), R the
// referee (cast entry 0).
//
// The actor's fields as these steps use them: the contact byte is the
// contact state, the wait counter the loop count, the pending motion demo
// word b, the pending sub-state demo word c, the scene kind the demo scene
// kind byte, the face point the move state's face point. Demo bytes 3-4
// count the frames an actor spends in these actions outside the scene.
#include "prg/demo/demoRefereeActions.h"

#include <cmath>
#include <cstdio>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/demo/demoSceneState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ placeholders

// The referee manager's decision and hold bytes of the incident (the
// decision shown, the referee held at his spot): the referee's judgement
// does not keep them yet.
std::uint8_t demoRefereeDecisionByte()
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t demoRefereeHoldByte()
{
    KLV_UNBUILT();
    return 0;
}
// The match's no-reaction flag (the match rules hold the players' reactions
// back): never set yet.
bool demoNoReactionFlag()
{
    KLV_UNBUILT();
    return false;
}
// The open-play test of the scene queries (the incident came in open play
// and not at a set piece): the match rules do not tell it yet.
bool demoOpenPlayTest()
{
    KLV_UNBUILT();
    return false;
}
// The animation pre- and post-steps of the scene actions (the part
// targets of the paired motions and the looks) belong to the player
// models and animation.
void demoSceneAnimStep(game::DemoPlayer*, std::uint8_t) { KLV_UNBUILT(); }
// The player object's own steps of scene action 50 (its sub-states 10-12,
// the lying scene and the event check) come with the player object's scene
// steps; until then the step ends by the action's end check.
void demoCentrePlayerObjectStep(game::DemoPlayer*, std::uint8_t) { KLV_UNBUILT(); }

namespace game {

namespace {

DemoPlayer* referee() { return demoCastActor(0); }

// No motion has the number -1, so the comparisons with motion numbers below need no null test of
// their own.
std::int32_t motionOf(const Player* p) { return p != nullptr && p->anime != nullptr ? p->anime->f.motionId : -1; }

// An actor without animation counts as finished, so a step that waits for the end of a motion
// moves on instead of waiting for ever. The player himself must not be null.
bool trackDone(const Player* p) { return p->anime == nullptr || p->anime->isFinished(); }

bool specialMode()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->specialMode != 0;
}

// A missing player is put 1e9 units away: tests for being near fail and tests for being far pass,
// without a null check at the caller.
float dist(const Player* a, const Player* b) { return a != nullptr && b != nullptr ? std::sqrt(demoDistSq(a, b)) : 1e9f; }
float distTo(const Player* a, float x, float z)
{
    const float dx = a->st.pos[0] - x, dz = a->st.pos[2] - z;
    return std::sqrt(dx * dx + dz * dz);
}

// The order of the arguments matters: offFacing(a, r) tells how far r lies from where a looks,
// offFacing(r, a) how far a lies from where r looks. Neither player may be null.
std::int32_t offFacing(const Player* a, float x, float z) { return demoAngleDiffDeg(a->st.facing, a->angleToPoint(x, z)); }
std::int32_t offFacing(const Player* a, const Player* b) { return offFacing(a, b->st.pos[0], b->st.pos[2]); }

// Sets the walk target only, measured from the present position at 256 units to the metre. The
// caller still has to reset the move and set the facing it wants.
void ahead(Player* a, std::uint16_t angle, float length)
{
    a->st.targetX = a->st.pos[0] + gameAngleXf(angle, length);
    a->st.targetZ = a->st.pos[2] + gameAngleZf(angle, length);
}

void startDefault(DemoPlayer* a, std::int32_t motion) { demoStartMotion(motion, a, 0.0f); }

void restartMotion(DemoPlayer* a)
{
    if (a->anime != nullptr)
        plMotionReplay(a->anime);
}

// The motion is looped only once it has finished, so the steps can call this every frame without
// disturbing a motion in progress.
void loop(DemoPlayer* a)
{
    if (a->anime != nullptr && a->anime->isFinished())
        a->anime->loopMotion();
}

// A null player leaves the old face point in place.
void setFacePoint(DemoPlayer* a, const Player* to)
{
    if (to != nullptr) {
        a->demo.faceX = to->st.pos[0];
        a->demo.faceZ = to->st.pos[2];
    }
}

void placement(DemoPlayer* a) { demoActorTargetRefereeSide(a); }

// The values 0 and 255 are kept and any other becomes 3. It runs ahead of the step in its
// handlers, so a 0 or 255 that a step writes also survives the next frame's call.
void contactByte(DemoPlayer* a)
{
    if (a->st.contactState != 0 && a->st.contactState != 255)
        a->st.contactState = 3;
}

// Gives the actor a new action at once and clears the outside-the-scene counter, so a later stay
// starts from zero. A caller must not write the sub-state afterwards, as it would then belong to
// the new action.
void leaveForMatch(DemoPlayer* a)
{
    a->demo.bytes[3] = a->demo.bytes[4] = 0;
    Manager* m = Manager::current();
    if (a->st.slot == 0)
        a->setAction(224, 0);  // the referee's own action
    else if (m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(a))
        a->setAction(1, 0);
    else
        a->setAction(7, 0);
}

// While the referee's scene plays it ends these actions itself; anywhere
// else an actor is given back to the match after a few seconds.
bool inRefereeScene()
{
    const demoManager* d = demoManager::instance();
    return d != nullptr && d->phase == 5 && d->currentKind == 1;
}

// Keeps a 16-bit frame count in two demo bytes, low byte first: 44 and 1 stand for 300 frames.
// During the scene the count is written as 0, so only an unbroken stay outside adds up. True means
// the actor already has another action and the handler must stop.
bool heldTooLong(DemoPlayer* a)
{
    std::uint16_t frames = 0;
    if (!inRefereeScene())
        frames = static_cast<std::uint16_t>((a->demo.bytes[3] | (a->demo.bytes[4] << 8)) + 1);
    a->demo.bytes[3] = static_cast<std::uint8_t>(frames);
    a->demo.bytes[4] = static_cast<std::uint8_t>(frames >> 8);
    // The limit itself is still allowed; the actor leaves on the first frame above it.
    if (frames <= kDemoRefereeActionSeconds * demoFps())
        return false;
    std::fprintf(stderr, "referee scene: player %u left scene action %u after %u s outside the scene\n",
                 static_cast<unsigned>(a->st.slot), static_cast<unsigned>(a->st.action),
                 static_cast<unsigned>(kDemoRefereeActionSeconds));
    a->demo.bytes[3] = a->demo.bytes[4] = 0;
    leaveForMatch(a);
    return true;
}

std::uint16_t toCentre(const Player* a) { return a->angleToPoint(0.0f, 0.0f); }

// Posts a fresh query at each call and returns it by value. Without a demo manager nothing is
// posted and the query keeps its default values, which the callers then read as the answer.
demoSceneQuery ask()
{
    demoSceneQuery q;
    if (demoManager* m = demoManager::instance())
        sysActorPostMessage(&q, m);
    return q;
}

// The same limit is written out in gestureReaction() and, as "> 4351", in stopCheck(); a change
// has to be made in all three.
bool fast(const Player* a) { return a->st.speed >= 4352; }

void aiState55(DemoPlayer* a)
{
    if (Manager* m = Manager::current())
        plAiSetBehaviour(m->getPlayerRef(a->st.slot), 55);
}

// ------------------------------------------------------------ action 72

void defaultReaction(DemoPlayer* a)
{
    // The bits are added with |=, so they join whatever flags the reset leaves. The target is
    // chosen before sub-state 1 begins, because that step walks to it from its first frame.
    demoActorResetMove(a, demoGaitForSpeed(a) < 2 ? 1 : 0);
    a->demo.flags |= 9u;
    a->demo.moveKind = 7;
    demoActorSetAnimMode(a, 3);
    placement(a);
    a->st.subState = 1;
}

// True means a walk with a closing motion has been set up. False can still leave a new walk target
// behind, as placement() runs before the last tests.
bool gestureReaction(DemoPlayer* a, DemoPlayer* f)
{
    // A count above 0 for either of the two motions blocks both, and so does an actor slower than
    // 4352.
    if (demoNoReactionFlag() || demoCountMotion(1464) > 0 || demoCountMotion(1438) > 0 || a->st.speed < 4352)
        return false;
    // The focus player must be at least 6 m away (1536 / 256) and within 25 degrees of where the
    // actor looks.
    if (dist(a, f) < 1536.0f || offFacing(a, f) > 25)
        return false;
    placement(a);
    if (offFacing(a, a->st.targetX, a->st.targetZ) > 90)
        return false;
    std::int32_t motion = 0;
    const std::uint8_t state = demoRefereeStateByte();
    float sx = 0.0f, sz = 0.0f;
    gameGetRestartPosition(&sx, &sz);
    // Motion 1464 is for the focus player's opponents, while he is in action 20 or 79 and the
    // referee state is 1 or 2. Anyone else needs the restart position within 29 degrees of his
    // facing for 1438; at 30 there is no gesture.
    if (a->st.side != f->st.side && (f->st.action == 20 || f->st.action == 79) && (state == 1 || state == 2))
        motion = 1464;
    else if (offFacing(a, sx, sz) <= 29)
        motion = 1438;
    else
        return false;
    demoActorResetMove(a, 1);
    // 0x89 is bit 7 on top of the default reaction's bits 0 and 3. While bit 7 is set, sub-state 1
    // of bystanderStep() does no more than move the actor.
    a->demo.flags |= 0x89u;
    a->demo.moveKind = 7;
    demoActorSetAnimMode(a, 3);
    a->demo.closingMotion = static_cast<std::uint16_t>(motion);
    placement(a);
    // The walk target is replaced by the face point, so the actor walks toward the same point that
    // he is to face.
    a->st.targetX = a->demo.faceX;
    a->st.targetZ = a->demo.faceZ;
    a->st.targetFacing = a->angleToPoint(a->demo.faceX, a->demo.faceZ);
    a->st.subState = 1;
    return true;
}

// False comes only from the first test and leaves the actor untouched. Once past it the answer is
// true, even when the reaction set up is the default one. The reach is 16 m from the referee (4096
// / 256), with the focus player no more than 90 degrees off.
bool approachReaction(DemoPlayer* a, DemoPlayer* f, DemoPlayer* r)
{
    if (r == nullptr || demoNoReactionFlag() || dist(a, r) > 4096.0f || offFacing(a, f) > 90)
        return false;
    const std::uint16_t toR = a->angleToPoint(r->st.pos[0], r->st.pos[2]);
    const std::int32_t w = offFacing(a, f);
    const bool mates = a->st.side == f->st.side;
    if (demoOpenPlayTest() && a->data != nullptr) {
        std::int32_t motion = 0;
        const std::uint32_t k = sysRandomNext() % 3;
        if (fast(a) && mates)
            motion = k == 0 ? 1388 : k == 1 ? 1347 : (w >= 101 ? 1414 : 0);
        else if (fast(a))
            motion = w >= 101 ? 1492 : 0;
        else if (mates)
            motion = k == 0 ? (w >= 101 ? 1346 : 0) : k == 1 ? 1348 : (w < 110 ? 1356 : 1355);
        if (motion == 0 || demoCountMotion(motion) > 0) {
            defaultReaction(a);
            return true;
        }
        demoActorResetMove(a, 1);
        a->demo.flags |= 0x81u;
        a->demo.moveKind = 7;
        demoActorSetAnimMode(a, 3);
        a->demo.closingMotion = static_cast<std::uint16_t>(motion);
        a->st.subState = 1;
        if (motion == 1414 || motion == 1492 || motion == 1346) {
            ahead(a, a->st.facing, 256.0f);
            a->st.targetFacing = toR;
        } else {
            placement(a);
        }
        return true;
    }
    // An actor who looks within 50 degrees of the focus player just takes the default walk; from
    // 51 to 90 degrees he goes on to the reactions below.
    if (w < 51) {
        defaultReaction(a);
        return true;
    }
    a->st.subState = 1;
    std::int32_t motion = 0;
    if (!mates && demoRefereeDecisionByte() == 1) {
        motion = 1416;
    } else if (mates && fast(a) && demoCountMotion(1364) == 0) {
        // A fast team mate of the focus player takes 1364 if its count is 0. His sub-state 2 aims
        // at the referee anew every frame, while sub-state 1 keeps the target chosen here.
        motion = 1364;
        a->st.subState = 2;
    }
    demoActorResetMove(a, 1);
    a->demo.flags |= 0x89u;
    a->demo.moveKind = 7;
    demoActorSetAnimMode(a, 3);
    if (motion != 0) {
        a->demo.closingMotion = static_cast<std::uint16_t>(motion);
        a->st.targetX = r->st.pos[0];
        a->st.targetZ = r->st.pos[2];
    } else if (demoRefereeDecisionByte() != 1) {
        // Bit 5 is the other bit, beside bit 7, that keeps sub-state 1 to plain movement.
        a->demo.flags |= 0x20u;
        placement(a);
    }
    a->st.targetFacing = toR;
    return true;
}

// Another player within `reach` ahead of the actor.
bool someoneAhead(const DemoPlayer* a, float reach)
{
    // The test is a circle around a point ahead, with half the reach as radius. A reach of 512
    // looks 2 m ahead with a radius of 1 m, so straight in front it covers 1 to 3 m; a reach of
    // 256 covers 0.5 to 1.5 m.
    const float px = a->st.pos[0] + gameAngleXf(a->st.facing, reach);
    const float pz = a->st.pos[2] + gameAngleZf(a->st.facing, reach);
    // Entry 0 is included, so the referee counts as an obstacle too. Empty entries, inactive
    // players and the actor himself do not.
    for (std::uint32_t slot = 0; slot <= 22; ++slot) {
        const DemoPlayer* o = demoCastActor(slot);
        if (o == nullptr || o == a || o->st.active == 0)
            continue;
        if (distTo(o, px, pz) < reach * 0.5f)
            return true;
    }
    return false;
}

// A fast actor looks 2 m ahead and brakes through sub-state 11, which starts motion 1319. The
// limit of 32 degrees between movement and facing keeps sideways and backward runs out of that
// test. Whoever does not pass it is still tested at 1 m and has his speed cut to 0.
void stopCheck(DemoPlayer* a)
{
    if (a->st.speed > 4351 && motionOf(a) != 1319 && demoAngleDiffDeg(a->st.moveDir, a->st.facing) <= 32 &&
        someoneAhead(a, 512.0f)) {
        a->st.targetFacing = toCentre(a);
        a->demo.sceneKind = 3;
        a->st.subState = 11;
    } else if (someoneAhead(a, 256.0f)) {
        a->st.speed = 0;
        // Motion 1319 is the braking already under way, so it is left to play and only the speed
        // is cleared.
        if (motionOf(a) != 1319) {
            startDefault(a, 447);
            a->st.targetFacing = toCentre(a);
            a->st.subState = 10;
        }
    }
}

// Picks what follows a standing motion. From 1461 or 447 with the target over 2 m away it is 1572,
// 1573 or 1574 (a remainder of 2 gives 1574). The second group walks again in sub-state 1. Any
// other motion changes nothing, so the actor stands on and is asked again when it ends.
void standingChoice(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    if ((m == 1461 || m == 447) && distTo(a, a->st.targetX, a->st.targetZ) > 512.0f) {
        startDefault(a, 1572 + static_cast<std::int32_t>(sysRandomNext() % 3));
        a->st.subState = 12;
    } else if (m == 1466 || m == 1058 || m == 1333 || m == 1334 || m == 851) {
        demoActorResetMove(a, (m == 1466 || m == 1058) ? 1 : 2);
        a->demo.flags |= 0x49u;
        demoActorSetAnimMode(a, 3);
        a->st.subState = 1;
    }
}

// The sub-state machine of action 72: 0 chooses the reaction, 1 and 2 walk, 3 to 7 play motions, 8
// and 12 stand, 10 walks until the actor may leave. The set-up functions above write these numbers
// directly, so renumbering a case means changing them as well.
void bystanderStep(DemoPlayer* a)
{
    DemoPlayer* f = demoFocusPlayer();
    DemoPlayer* t = demoFocusPartner();
    DemoPlayer* r = referee();
    switch (a->st.subState) {
    case 0: demoBystanderReact(a); break;
    case 1: {
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        demoActorAvoidTarget(a);
        // With bit 5 or 7 set the approach is still running: the arrival, the return to the match
        // and the obstacle check all wait until both bits are gone.
        if ((a->demo.flags & 0xA0u) != 0)
            break;
        // Status 6 is taken as arrival. A new place is chosen: within 2 m the actor stands with
        // one of 1572 to 1574, farther off he starts another walk.
        if (a->demo.moveStatus == 6) {
            placement(a);
            if (a->st.role != 0 && std::fabs(a->st.targetX) > 9264.0f) {
                const float s = a->st.targetX < 0.0f ? -1.0f : 1.0f;
                // For a non-zero role a target beyond 9264 is pulled back in the same half. The
                // draw of 0 to 511 puts it between 7985 and 8496 from the centre, so the actors
                // concerned do not share one line.
                a->st.targetX = s * (9264.0f - 768.0f - static_cast<float>(sysRandomNext() % 512));
                float sx = 0.0f, sz = 0.0f;
                gameGetRestartPosition(&sx, &sz);
                a->demo.faceX = sx < 0.0f ? -10649.0f : 10649.0f;
                a->demo.faceZ = 0.0f;
            }
            if (distTo(a, a->st.targetX, a->st.targetZ) <= 512.0f) {
                startDefault(a, 1572 + static_cast<std::int32_t>(sysRandomNext() % 3));
                a->st.subState = 12;
                a->loopCount = 0;
            } else {
                demoActorResetMove(a, 1);
                a->demo.flags |= 9u;
                placement(a);
            }
        }
        // The return is needed: stopCheck() could otherwise write a sub-state into the action that
        // leaveForMatch() has just set.
        if (!specialMode()) {
            leaveForMatch(a);
            return;
        }
        stopCheck(a);
        break;
    }
    case 2:
        if (r != nullptr) {
            a->st.targetX = r->st.pos[0];
            a->st.targetZ = r->st.pos[2];
            a->st.targetFacing = a->angleToPoint(r->st.pos[0], r->st.pos[2]);
        }
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        // Once bit 7 is gone the actor stops following the referee, takes a place of his own and
        // goes on as an ordinary walker.
        if ((a->demo.flags & 0x80u) == 0) {
            placement(a);
            a->demo.flags |= 1u;
            a->st.subState = 1;
        }
        break;
    case 3:
        demoActorTurnByMotion(a);
        if (trackDone(a)) {
            // The target facing is taken after the motion has turned the actor, and the new walk
            // leads 8 m along it, so he runs on the way the motion left him.
            a->st.targetFacing = a->st.facing;
            a->st.contactState = 0;
            restartMotion(a);
            ahead(a, a->st.facing, 2048.0f);
            a->demo.sceneKind = 255;
            demoActorResetMove(a, 1);
            a->demo.flags |= 8u;
            demoActorSetAnimMode(a, 3);
            a->st.subState = 1;
        } else {
            loop(a);
        }
        break;
    case 4:
        demoActorTurnByMotion(a);
        demoActorStartPendingMotion(a, t);
        // Both conditions are needed. With the pending motion cleared but the track still running,
        // the motion just started would be cut short.
        if (a->demo.words[1] == 0 && trackDone(a))
            a->st.subState = 1;
        break;
    case 5:
        demoActorTurnByMotion(a);
        if (trackDone(a))
            a->st.subState = 1;
        break;
    case 6: {
        // Timed reaction: 1473 repeats its section while the counter lasts.
        if (motionOf(a) == 1473 && a->loopCount != 0 && a->loopCount != 255) {
            // When the counted repeats are over the counter becomes 0, and from the next frame the
            // other branch handles the motion. A count of 255 does not come here at all.
            if (demoActorLoopCount(a) == false)
                a->loopCount = 0;
        } else {
            loop(a);
        }
        // Read before the start call, so that the last test can tell a motion started in this
        // frame from none pending: only a change from non-zero to 0 leads to sub-state 5. Motion
        // 2447 is paired with the twin, 2445 and 2446 with the focus player.
        const std::uint16_t pending = a->demo.words[1];
        if (pending == 2447)
            demoActorStartPendingMotion(a, t);
        else if (pending == 2445 || pending == 2446)
            demoActorStartPendingMotion(a, f);
        else if (trackDone(a))
            a->st.subState = 1;
        if (pending != 0 && a->demo.words[1] == 0)
            a->st.subState = 5;
        break;
    }
    case 7:
        demoActorTurnByMotion(a);
        loop(a);
        demoActorStartPendingMotion(a, r);
        if (a->demo.words[1] == 0)
            a->st.subState = 5;
        break;
    case 8:
    case 12:
        demoActorTurnByMotion(a);
        if (trackDone(a)) {
            // The place is chosen anew after each standing motion. At 3 m or more the actor walks
            // there. Nearer, an actor coming out of 1319 runs on 8 m in sub-state 10, and any
            // other replays his motion and lets standingChoice() decide.
            placement(a);
            if (distTo(a, a->st.targetX, a->st.targetZ) >= 768.0f) {
                demoActorResetMove(a, 1);
                a->demo.flags |= 0x49u;
                demoActorSetAnimMode(a, 3);
                placement(a);
                a->st.subState = 1;
            } else if (motionOf(a) == 1319) {
                ahead(a, a->st.facing, 2048.0f);
                a->st.subState = 10;
                demoActorResetMove(a, 1);
                a->demo.flags |= 8u;
                demoActorSetAnimMode(a, 3);
            } else {
                restartMotion(a);
                standingChoice(a);
            }
        }
        break;
    case 9:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        demoActorAvoidTarget(a);
        stopCheck(a);
        break;
    case 10:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        demoActorAvoidTarget(a);
        // Special mode must be over and the walk finished as well, so an actor on his way is not
        // taken out of it.
        if (!specialMode() && a->demo.moveStatus == 6)
            leaveForMatch(a);
        break;
    case 11:
        // The scene kind tells which motion to start: stopCheck() writes 3 for 1319. Any kind but
        // 3 or 4 keeps the present motion and still goes on to sub-state 12.
        if (a->demo.sceneKind == 3)
            demoActorStartMotionAt(1319, a, 0.0f);
        else if (a->demo.sceneKind == 4)
            startDefault(a, 1390);
        a->st.subState = 12;
        break;
    default: leaveForMatch(a); break;
    }
}

// ------------------------------------------------------------ action 225

// The approach set-up: the move mode by the distance to the target, a walk
// target part of the way there (1 m ahead with the face point beside the
// target when it is near), and the mode as the next sub-state.
void approachSetUp(DemoPlayer* a, const Player* p, std::uint8_t mode, float factor)
{
    const float d = dist(a, p);
    if (d < 512.0f) {
        ahead(a, a->st.facing, 256.0f);
        a->demo.faceX = p->st.pos[0] + 256.0f;
        a->demo.faceZ = p->st.pos[2];
    } else {
        // With the partner 10 m off, a factor of 0.5 puts the target 5 m ahead and 0.8 puts it 8 m
        // ahead, so the walk is aimed short of him. At 10 m the reset gets 2, at 8 m or less 1.
        a->st.targetX = a->st.pos[0] + factor * (p->st.pos[0] - a->st.pos[0]);
        a->st.targetZ = a->st.pos[2] + factor * (p->st.pos[2] - a->st.pos[2]);
    }
    demoActorResetMove(a, d > 2048.0f ? 2 : 1);
    a->demo.flags |= 4u;
    demoActorSetAnimMode(a, 4);
    // The mode is the sub-state number itself, so it has to be one of the approach cases of
    // partnerStep(): 4, 6 or 7.
    a->st.subState = mode;
}

bool inReach(const Player* a, const Player* p) { return dist(a, p) < 1536.0f; }

void meetingPoint(DemoPlayer* a, const Player* p)
{
    (void)p;
    placement(a);
}

void partnerApproachCheck(DemoPlayer* a, const Player* p, std::uint16_t s)
{
    demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    setFacePoint(a, p);
    // In gait class 0 the actor keeps his target until the move reports 6; in any other class
    // target and facing are renewed every frame. The face point above follows the partner in both
    // cases.
    if (a->demo.gaitClass == 0 && a->demo.moveStatus != 6)
        return;
    if (dist(a, p) < 1024.0f && !inReach(a, p)) {
        ahead(a, a->st.facing, 256.0f);
        demoActorResetMove(a, 1);
        a->demo.flags |= 5u;
        demoActorSetAnimMode(a, 4);
        a->demo.words[2] = s;
        setFacePoint(a, p);
        a->st.subState = 16;
        return;
    }
    meetingPoint(a, p);
    a->st.targetFacing = a->angleToPoint(p->st.pos[0], p->st.pos[2]);
}

// Called every frame, but does nothing until the motion has ended. Then the actor is sent 8 m
// straight on and sub-state 5 waits for the last motion before it gives him back to the match.
void restartAndWalk(DemoPlayer* a)
{
    if (!trackDone(a))
        return;
    restartMotion(a);
    a->st.targetFacing = a->st.facing;
    ahead(a, a->st.targetFacing, 2048.0f);
    demoActorResetMove(a, 1);
    demoActorSetAnimMode(a, 4);
    a->st.subState = 5;
}

void turnToward(DemoPlayer* a, const Player* p)
{
    const std::uint16_t to = a->angleToPoint(p->st.pos[0], p->st.pos[2]);
    // The 16-bit subtraction wraps, so the shorter way round is found across zero: from facing
    // 65000 to 1000 the difference is 1536 and 1513 is chosen, the other way it is 64000 and gives
    // 1552. An exact half turn, 32768, takes 1513.
    const bool clockwise = static_cast<std::uint16_t>(to - a->st.facing) < 32769;
    startDefault(a, clockwise ? 1513 : 1552);
    // Cleared after the start, so the side of the turn comes from the choice of motion alone.
    if (a->anime != nullptr)
        a->anime->f.mirror = 0;
    a->setAction(225, 10);
    demoCameraCue(32);
}

// The sub-state machine of action 225. The approaches 4, 6 and 7 close in until the distance suits
// a paired motion, which then plays in 10, 11 or 14. From there the way out is 3 and 5, or a turn
// to the centre in 2, and each ends in leaveForMatch(). Sub-state 15 is the separate walk to the
// restart position.
void partnerStep(DemoPlayer* a)
{
    DemoPlayer* p = demoFocusPartner();
    DemoPlayer* f = demoFocusPlayer();
    // The referee approaches the focus player; the focus player's partner
    // approaches the focus player too.
    const Player* target = a == p || a == referee() ? static_cast<const Player*>(f) : p;
    // The steps below read the target without further tests, so a missing one, or an actor who
    // would be paired with himself, ends the action here.
    if (target == nullptr || target == a) {
        leaveForMatch(a);
        return;
    }
    switch (a->st.subState) {
    case 0: {
        // An actor moving more than 135 degrees away from his facing is going backward; he is
        // stopped with 1461 before the approach is worked out.
        if (demoAngleDiffDeg(a->st.facing, a->st.moveDir) > 135) {
            startDefault(a, 1461);
            a->st.speed = 0;
        }
        a->loopCount = 0;
        a->demo.words[1] = 0;
        const std::uint8_t state = demoRefereeStateByte();
        if ((state >= 2 && state <= 4) || demoOpenPlayTest()) {
            a->st.targetFacing = a->angleToPoint(target->st.pos[0], target->st.pos[2]);
            // The pattern of the query chooses the approach: 7 and 9 lead to sub-state 7, 8 and 29
            // to 34 to sub-state 6 with a target farther along the way, the rest to sub-state 4.
            const std::uint8_t c = ask().pattern;
            if (c == 7 || c == 9)
                approachSetUp(a, target, 7, 0.5f);
            else if (c == 8 || (c >= 29 && c <= 34))
                approachSetUp(a, target, 6, 0.8f);
            else
                approachSetUp(a, target, 4, 0.5f);
            a->demo.flags |= 2u;
            setFacePoint(a, target);
            a->demo.mirrorRequest = 0;
            break;
        }
        float x = 0.0f, z = 0.0f;
        gameGetRestartPosition(&x, &z);
        a->st.targetX = x;
        a->st.targetZ = z;
        a->st.subState = 15;
        demoActorResetMove(a, 1);
        a->demo.flags |= 0x81u;
        demoActorSetAnimMode(a, 4);
        const std::uint16_t fc = a->st.facing;
        // A full turn is 65536. Facings up to 12288 or from 49152 count as plus x, 20480 to 45056
        // as minus x. The two bands between, such as 16384, are neither and take the sideways
        // motions of the last branch.
        const bool plusX = fc < 12289 || fc > 0xBFFF, minusX = fc >= 20480 && fc <= 0xB000;
        const bool sideOne = target->st.side == 1;
        std::uint16_t closing = 0;
        if (plusX || minusX) {
            // The side of the target decides which way is onward. With a target of side 1, an
            // actor at facing 30000 looks the wrong way: he gets target facing 0 and closes with
            // 1308 when fast or 1310 when slow.
            const bool runsOn = sideOne ? plusX : minusX;
            closing = runsOn ? (fast(a) ? 1307 : 1311) : (fast(a) ? 1308 : 1310);
            if (!runsOn)
                a->st.targetFacing = sideOne ? 0 : 0x8000;
        } else {
            a->st.targetFacing = fc;
            closing = fast(a) ? 1309 : 1312;
            a->demo.flags |= 0x83u;
            // Only the two sideways bands get here, and 20480 separates them. Side 1 and a slow
            // actor each flip the result: facing 16384 with a target of side 1 and a slow actor
            // goes true, false, true, so the motion is mirrored.
            bool m = fc < 20480;
            if (sideOne)
                m = !m;
            if (!fast(a))
                m = !m;
            if (a->anime != nullptr)
                a->anime->f.mirror = m ? 1 : 0;
            a->demo.mirrorRequest = m ? 1 : 0;
        }
        a->demo.closingMotion = closing;
        break;
    }
    case 1: {
        demoActorTurnByMotion(a);
        meetingPoint(a, target);
        a->st.targetFacing = a->angleToPoint(target->st.pos[0], target->st.pos[2]);
        loop(a);
        const demoSceneQuery q = ask();
        // The pending motion waits for the focus player to be in 2301, so that the pair starts
        // together; motionOf() also answers for a missing focus player.
        if (q.status == 7 && q.pattern == 13 && a->demo.words[1] != 0 && motionOf(f) == 2301)
            demoActorStartPendingMotion(a, f);
        if (!trackDone(a))
            break;
        demoCameraCue(1040);
        const std::uint32_t w = gameMatch() != nullptr ? gameMatch()->events.mask[0] : 0;
        std::int32_t next = 0;
        // The event bits 0x12000 come first, then flag bit 6 before bit 7: with an event bit and
        // flags 0xC0 the motion is 2361. Without an event bit only bit 6 counts, giving 2454.
        // Where nothing fits, the actor turns to the centre instead.
        if ((w & 0x12000u) != 0)
            next = (q.flagWord() & 0x40u) != 0 ? 2361 : (q.flagWord() & 0x80u) != 0 ? 2362 : 0;
        else if ((q.flagWord() & 0x40u) != 0)
            next = 2454;
        if (next != 0) {
            demoActorStartMotion(a, const_cast<Player*>(target), next, 0);
            demoCameraCue(16);
            a->st.subState = 3;
        } else {
            // The difference wraps in 16 bits, so up to half a turn takes 3221 and more than that
            // 3222.
            const std::uint16_t turn = static_cast<std::uint16_t>(toCentre(a) - a->st.facing);
            startDefault(a, (turn <= 0x8000) ? 3221 : 3222);
            a->st.targetX = a->st.targetZ = 0.0f;
            a->st.subState = 2;
        }
        break;
    }
    case 2:
        demoActorTurnByMotion(a);
        if (trackDone(a)) {
            // A turn to the centre is over: back to the match.
            leaveForMatch(a);
            return;
        }
        break;
    case 3:
        demoActorTurnByMotion(a);
        restartAndWalk(a);
        break;
    case 4: {
        partnerApproachCheck(a, target, 4);
        if (a->st.subState != 4)
            break;
        const demoSceneQuery q = ask();
        if ((q.flagWord() & 0x200u) != 0 && inReach(a, target)) {
            const DemoMeeting mt =
                demoPartnerMeetingMotion(a->demo.gaitClass, (q.flagWord() & 0x800u) != 0, target->st.action == 79);
            const float d = dist(a, target);
            // The window depends on the gait: class 0 has u and v of 0 and accepts more than 256
            // and less than 768 units, that is 1 to 3 m.
            if (demoPartnerInWindow(d, mt.u, mt.v)) {
                demoActorStartMotion(a, const_cast<Player*>(target), mt.motion, 0);
                // The facing is set straight at the partner once the paired motion has started, so
                // that the two bodies line up whatever angle the walk ended with.
                a->st.facing = a->angleToPoint(target->st.pos[0], target->st.pos[2]);
                if (a->anime != nullptr)
                    a->anime->f.mirror = 0;
                a->st.subState = 14;
            } else if (d <= mt.v + 256.0f) {
                // Too near for this gait's motion. In class 1 with 1555 at 800 units, below the
                // 865.28 where its window opens, a slower gait is asked for, because the class 0
                // window lies nearer.
                demoActorGaitDown(a);
            }
        }
        break;
    }
    case 5:
        demoActorTurnByMotion(a);
        if (trackDone(a))
            leaveForMatch(a);
        break;
    case 6:
        partnerApproachCheck(a, target, 6);
        if (a->st.subState != 6)
            break;
        // Within 6 m the actor drops to gait 0 and turnToward() takes over. Farther off gait 1 is
        // requested only when he is not in it, so the gait is not set anew each frame.
        if (inReach(a, target)) {
            if (a->demo.gaitClass != 0)
                demoActorSetGait(a, 0, false);
            if (inReach(target, a))
                turnToward(a, target);
        } else if (a->demo.gaitClass != 1) {
            demoActorSetGait(a, 1, false);
        }
        break;
    case 7: {
        partnerApproachCheck(a, target, 7);
        if (a->st.subState != 7)
            break;
        std::uint8_t g = demoGaitForSpeed(a);
        if (!inReach(a, target))
            break;
        const float d = dist(a, target);
        std::int32_t motion = 0;
        float u = 0.0f, v = 0.0f;
        const std::uint8_t gc = a->demo.gaitClass;
        // Gait class 0 turns with 1513 between 512 and 1024 units. Classes 1 and 2 have 1556
        // between 916.48 and 1684.48, but only while the query status is 6. Faster classes have
        // 1557 between 1039.36 and 2063.36.
        if (gc == 0) {
            motion = 1513;
            v = 256.0f;
        } else if (gc <= 2) {
            if (ask().status == 6) {
                motion = 1556;
                u = 256.0f;
                v = 660.48f;
            }
        } else {
            motion = 1557;
            u = 512.0f;
            v = 783.36f;
        }
        // Adding to u moves only the far edge of the window: for 1557 it goes from 2063.36 to
        // 2524.16 while the near edge stays.
        if (target->st.action == 50 && target->st.subState == 12)
            u += 460.8f;
        if (motion != 0 || g >= 3) {
            if (demoPartnerInWindow(d, u, v) && motion != 0) {
                if (motion == 1513) {
                    turnToward(a, target);
                } else {
                    demoActorStartMotion(a, const_cast<Player*>(target), motion, 0);
                    a->st.subState = 11;
                    demoCameraCue(4);
                    if (motion == 1556)
                        a->demo.sceneKind = 255;
                }
                break;
            }
            // Too near for the chosen motion, so one gait slower. The test on g keeps the unsigned
            // value from wrapping below 0.
            if (d <= v + 256.0f && g > 0)
                --g;
        }
        // No paired motion fits and the actor is not fast: sub-state 4 carries on with its own set
        // of meeting motions.
        if (motion == 0 && g < 3)
            a->st.subState = 4;
        // The gait from the speed and the gait class of the move can differ even without slowing
        // above. For gait 0 only flag bit 0 is raised; any other gait is set and clears that bit
        // again.
        if (g != gc) {
            if (g == 0)
                a->demo.flags |= 1u;
            else {
                demoActorSetGait(a, g, false);
                a->demo.flags &= ~1u;
            }
        }
        break;
    }
    case 8:
    case 9:
    case 12:
        demoActorTurnByMotion(a);
        loop(a);
        demoActorStartPendingMotion(a, target);
        if (a->demo.words[1] == 0 && trackDone(a))
            a->st.subState = 3;
        break;
    case 10:
        // The turn toward the target: when it is over the walk goes on.
        demoActorTurnByMotion(a);
        if (trackDone(a))
            a->st.subState = 3;
        break;
    case 11:
        demoActorTurnByMotion(a);
        if (trackDone(a)) {
            if (motionOf(a) == 1557) {
                const std::uint32_t w = gameMatch() != nullptr ? gameMatch()->events.mask[0] : 0;
                // With event bit 13 set, 1557 is followed by 1570 in sub-state 14. The break
                // leaves the whole case, so the contact state, the centre target and the cue below
                // belong to the other endings alone.
                if ((w & 0x2000u) != 0) {
                    startDefault(a, 1570);
                    a->st.subState = 14;
                    break;
                }
                startDefault(a, 1571);
            } else {
                restartMotion(a);
            }
            a->st.contactState = 255;
            a->demo.sceneKind = 2;
            a->st.targetX = a->st.targetZ = 0.0f;
            a->st.targetFacing = toCentre(a);
            a->st.subState = 2;
            demoCameraCue(1024);
        }
        break;
    case 13:
        demoActorTurnByMotion(a);
        if (a->anime != nullptr && a->anime->isAtFrame(40.0f))
            demoCameraCue(1);
        restartAndWalk(a);
        break;
    case 14:
        meetingPoint(a, target);
        demoActorTurnByMotion(a);
        if (trackDone(a)) {
            demoCameraCue(1040);
            a->st.subState = 3;
        }
        break;
    case 15:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        // The walk ends with special mode and not with arrival, so an actor who is there early
        // stays in this step.
        if (!specialMode())
            a->setAction(a == referee() ? 224 : 7, 0);
        break;
    case 16:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        if (a->demo.moveStatus == 6) {
            a->demo.flags &= ~1u;
            a->st.subState = a->demo.words[2];
        }
        break;
    default: leaveForMatch(a); break;
    }
}

// ------------------------------------------------------------ action 50

void walkToReferee(DemoPlayer* a, std::int32_t motion, bool offset)
{
    DemoPlayer* r = referee();
    // Sets up the walk but not the sub-state, which the callers write right after it. Without a
    // referee the old target and face point stay, and a motion of 0 keeps the one in play.
    a->loopCount = 0;
    a->st.contactState = 3;
    a->demo.words[1] = 0;
    if (r != nullptr) {
        placement(a);
        a->st.targetFacing = a->angleToPoint(r->st.pos[0], r->st.pos[2]);
        setFacePoint(a, r);
    }
    aiState55(a);
    demoActorResetMove(a, 1);
    a->demo.moveKind = 6;
    demoActorSetAnimMode(a, 3);
    if (offset)
        a->demo.flags |= 1u;
    if (motion != 0)
        startDefault(a, motion);
}

// Nothing happens while special mode lasts. After it, a player held by a cursor gets action 1 at
// once, in the middle of his motion, while the others finish their motion first and then take
// action 7.
void endCheck(DemoPlayer* a)
{
    if (specialMode())
        return;
    Manager* m = Manager::current();
    if (m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(a))
        a->setAction(1, 0);
    else if (trackDone(a))
        a->setAction(7, 0);
}

void lyingStart(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    if (a->anime != nullptr) {
        // After 877 or 878 the motion starts with the mirror flag inverted; from any other motion
        // it gets the default start. The sub-state becomes 11 even for an actor without animation.
        if (m == 877 || m == 878)
            a->anime->startMotionAt(1472, 16.0f, a->anime->f.mirror == 0, 3.0f, 2);
        else
            startDefault(a, 1472);
    }
    a->setAction(50, 11);
}

void eventChoice(DemoPlayer* a)
{
    demoManager* d = demoManager::instance();
    const std::uint8_t c = ask().status;
    DemoPlayer* f = demoFocusPlayer();
    if (d != nullptr && d->scenePlayerTurn(a)) {
        const std::uint8_t state = demoRefereeStateByte();
        if (c == 4 || (c == 0 && demoOpenPlayTest())) {
            // In referee states 3 and 4 the player goes into 1472 through lyingStart(); in the
            // others he walks to the referee with 1499.
            if (state != 3 && state != 4) {
                walkToReferee(a, 1499, false);
                a->st.subState = 2;
            } else {
                lyingStart(a);
            }
            return;
        }
        demoCentrePlayerObjectStep(a, c == 8 ? 8 : 12);
        a->st.subState = 12;
        return;
    }
    // Motion 1472 is already in play, so only the sub-state is set and the motion is not started a
    // second time.
    if (motionOf(a) == 1472) {
        a->setAction(50, 11);
        return;
    }
    if (c == 8 && f != nullptr) {
        demoActorResetMove(a, 1);
        a->demo.moveKind = 6;
        demoActorSetAnimMode(a, 3);
        setFacePoint(a, f);
        a->demo.flags |= 1u;
        // A first step of 1 m toward the focus player; sub-state 16 chooses the real meeting place
        // once this short walk is over.
        ahead(a, a->angleToPoint(f->st.pos[0], f->st.pos[2]), 256.0f);
        a->st.subState = 16;
        return;
    }
    // The other events belong to the player object; the player walks to
    // the referee meanwhile.
    demoCentrePlayerObjectStep(a, 0);
    walkToReferee(a, 0, true);
    a->st.subState = 2;
}

// The sub-state machine of action 50: 0 chooses, 1 waits for a motion to end, 2 walks to the
// referee, 3 stays near him, 15 walks straight on until the move ends and returns to 2, 16 goes to
// the focus player. Referee and focus player can both be null, so each case that reads them tests
// first.
void centreStep(DemoPlayer* a)
{
    DemoPlayer* r = referee();
    DemoPlayer* f = demoFocusPlayer();
    switch (a->st.subState) {
    case 0: {
        const std::int32_t m = motionOf(a);
        // Motions 1406 and 1422 are played to their end in sub-state 1 before anything else is
        // chosen.
        if (m == 1406 || m == 1422) {
            a->st.subState = 1;
        } else if (!specialMode() && demoRefereeDecisionByte() != 1) {
            eventChoice(a);
        } else {
            walkToReferee(a, 0, true);
            a->st.subState = 2;
        }
        break;
    }
    case 1:
        demoActorTurnByMotion(a);
        if (trackDone(a)) {
            const Manager* m = Manager::current();
            if (m != nullptr && (m->phase == 3 || m->phase == 5)) {
                // The reset gets 1 only when there is a referee and the walk target lies within 50
                // degrees of the facing, else 0.
                demoActorResetMove(a, r != nullptr && offFacing(a, a->st.targetX, a->st.targetZ) <= 50 ? 1 : 0);
                a->demo.flags |= 1u;
                a->st.subState = 2;
            } else {
                a->setAction(0, 0);
            }
        }
        break;
    case 2:
        if (r == nullptr) {
            endCheck(a);
            break;
        }
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        // With the referee 91 degrees or more to the side or behind, the actor first goes 1 m
        // straight on with his face point on him; sub-state 15 then brings him back here.
        if (offFacing(a, r) >= 91) {
            ahead(a, a->st.facing, 256.0f);
            demoActorSetGait(a, 1, false);
            a->demo.flags |= 1u;
            a->demo.moveKind = 6;
            demoActorSetAnimMode(a, 3);
            setFacePoint(a, r);
            a->st.subState = 15;
        } else {
            placement(a);
            a->st.targetFacing = a->angleToPoint(r->st.pos[0], r->st.pos[2]);
            if (motionOf(a) == 1546 && trackDone(a)) {
                startDefault(a, 1370);
                a->demo.sceneKind = 1;
            } else {
                // Gait 1 is for an actor 3 m or more away, unless he already looks at the referee
                // while the referee looks elsewhere. At 5 m, 20 degrees off himself and with the
                // referee 100 degrees off, he gets gait 0.
                const bool far = dist(a, r) >= 768.0f;
                const bool facingR = offFacing(a, r) <= 45 && offFacing(r, a) >= 61;
                demoActorSetGait(a, far && !facingR ? 1 : 0, false);
            }
        }
        // The test on 1370 keeps that motion from being started over while the move still reports
        // 6.
        if (a->demo.moveStatus == 6 && motionOf(a) != 1370) {
            startDefault(a, 1370);
            a->st.subState = 3;
        }
        endCheck(a);
        aiState55(a);
        break;
    case 3: {
        const std::int32_t m = motionOf(a);
        if (m == 1370 || m == 1371) {
            demoActorTurnByMotion(a);
            if (trackDone(a)) {
                // The draw matters only with scene kind 1: then 1371 is replayed about half the
                // time and otherwise leads to sub-state 10. With any other kind both outcomes
                // replay the motion.
                if (m == 1371 && gameRandomPercent(50))
                    restartMotion(a);
                else if (a->demo.sceneKind == 1)
                    a->st.subState = 10;
                else
                    restartMotion(a);
            }
        } else if (m == 1417 || m == 1461) {
            demoActorTurnByMotion(a);
            if (trackDone(a) && a->anime != nullptr)
                a->anime->startMotionAt(1370, 0.0f, a->anime->f.mirror != 0, 8.0f, 1);
        } else if (m == 1466) {
            // Unlike 1417 and 1461, which play out before 1370, this motion is left at about 35
            // percent of its length for 1371. The mirror flag is carried over in both cases, so
            // the actor does not change sides.
            demoActorTurnByMotion(a);
            if (a->anime != nullptr && a->anime->isAtRatio(0.3529f))
                a->anime->startMotionAt(1371, 0.0f, a->anime->f.mirror != 0, 8.0f, 1);
        } else {
            demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
            if (a->demo.moveStatus == 6)
                startDefault(a, 1370);
        }
        break;
    }
    case 4:
    case 7:
        demoActorTurnByMotion(a);
        if (trackDone(a))
            endCheck(a);
        break;
    case 5:
    case 6:
        demoActorTurnByMotion(a);
        loop(a);
        demoActorStartPendingMotion(a, a->st.subState == 5 ? f : demoFocusPartner());
        break;
    case 8:
        demoActorTurnByMotion(a);
        if (trackDone(a)) {
            // The 8 m run along the target facing, not the facing the motion ended with, and the
            // gait is taken from the speed he has now.
            ahead(a, a->st.targetFacing, 2048.0f);
            demoActorResetMove(a, demoGaitForSpeed(a));
            a->demo.flags |= 0x41u;
            a->demo.moveKind = 6;
            a->st.subState = 13;
        }
        break;
    case 9: demoActorMoveTo(a, a->st.targetX, a->st.targetZ); break;
    case 10:
    case 11:
    case 12:
        demoCentrePlayerObjectStep(a, static_cast<std::uint8_t>(a->st.subState));
        endCheck(a);
        break;
    case 13:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        endCheck(a);
        break;
    case 14:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        // On arrival the referee must be within 90 degrees for 1370 to start at once; otherwise
        // the actor takes 1 m more straight on and comes to the referee through sub-states 15 and
        // 2.
        if (a->demo.moveStatus == 6 && r != nullptr) {
            if (offFacing(a, r) <= 90) {
                startDefault(a, 1370);
                a->st.subState = 3;
            } else {
                ahead(a, a->st.facing, 256.0f);
                a->st.subState = 15;
                a->demo.flags |= 1u;
            }
            demoActorResetMove(a, 1);
            demoActorSetAnimMode(a, 3);
            setFacePoint(a, r);
        }
        endCheck(a);
        break;
    case 15:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        if (a->demo.moveStatus == 6)
            a->st.subState = 2;
        break;
    case 16:
        // While 1338 plays the actor is neither moved nor given a new target.
        if (motionOf(a) != 1338) {
            demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
            if (a->demo.moveStatus == 6 && f != nullptr && f != a) {
                // The angle is taken from the focus player toward the actor, so the new target
                // lies 2 m from the focus player on the side the actor comes from, and he does not
                // have to pass him. Sub-state 3 then does the walking.
                const std::uint16_t from = f->angleToPoint(a->st.pos[0], a->st.pos[2]);
                a->st.targetX = f->st.pos[0] + gameAngleXf(from, 512.0f);
                a->st.targetZ = f->st.pos[2] + gameAngleZf(from, 512.0f);
                demoActorResetMove(a, 1);
                a->demo.flags |= 1u;
                a->demo.moveKind = 6;
                demoActorSetAnimMode(a, 3);
                setFacePoint(a, f);
                a->st.subState = 3;
            }
        }
        break;
    default: endCheck(a); break;
    }
}

}  // namespace

bool demoPartnerInWindow(float d, float u, float v) { return v + 256.0f < d && d < v + 768.0f + u; }

DemoMeeting demoPartnerMeetingMotion(std::uint8_t gaitClass, bool bit11, bool targetRuns79)
{
    // The second motion of a pair needs the flag bit and a target in action 79 together; gait
    // class 0 has one motion for all cases. Classes 2 and up share the last line.
    const bool second = bit11 && targetRuns79;
    if (gaitClass == 0)
        return {1553, 0.0f, 0.0f};
    if (gaitClass == 1)
        return second ? DemoMeeting{1576, 256.0f, 660.48f} : DemoMeeting{1555, 256.0f, 609.28f};
    return second ? DemoMeeting{1577, 512.0f, 1341.44f} : DemoMeeting{1554, 512.0f, 1320.96f};
}

// Tries the gesture, then the approach, then falls back on the default walk; the answer tells
// which: 1, 2 or 0. The order counts, since each one that succeeds sets flags, target and
// sub-state. The focus player himself, or a scene without one, goes straight to the default and
// keeps his contact state.
std::uint8_t demoBystanderReact(DemoPlayer* a)
{
    DemoPlayer* f = demoFocusPlayer();
    DemoPlayer* r = referee();
    aiState55(a);
    if (f == nullptr || a == f) {
        defaultReaction(a);
        return 0;
    }
    a->st.contactState = 3;
    if (gestureReaction(a, f))
        return 1;
    if (approachReaction(a, f, r))
        return 2;
    defaultReaction(a);
    return 0;
}

}  // namespace game

// ------------------------------------------------------------ the handlers

void demoSceneBystanders(game::DemoPlayer* a)
{
    // Must come before the step: when it answers true the actor already has another action, and
    // the step would write its sub-states into that.
    if (a == nullptr || game::heldTooLong(a))
        return;
    game::contactByte(a);
    game::demoCarryHeldBall(a);
    game::bystanderStep(a);
    // The step may have given the actor back to the match; the goal frame check is then no longer
    // this action's business.
    if (a->st.action == 72) {
        demoSceneAnimStep(a, 72);
        a->avoidGoalFrame();
    }
}

void demoSceneRefereePartner(game::DemoPlayer* a)
{
    if (a == nullptr || game::heldTooLong(a))
        return;
    demoSceneAnimStep(a, 225);
    game::partnerStep(a);
}

void demoSceneRefereeCentre(game::DemoPlayer* a)
{
    if (a == nullptr || game::heldTooLong(a))
        return;
    game::contactByte(a);
    game::demoCarryHeldBall(a);
    game::centreStep(a);
    const game::Manager* m = game::Manager::current();
    // Tested after the step, since it can end the action; even within action 50 the goal frame
    // matters here only in match phase 3.
    if (a->st.action == 50 && m != nullptr && m->phase == 3)
        a->avoidGoalFrame();
    // Stands outside the test on the action, so the focus player's twin is kept active and
    // bindable even in the frame in which the step gave him another action.
    if (a == game::demoFocusPartner()) {
        a->st.active = 1;
        if (a->anime != nullptr)
            a->anime->f.mayBind = 1;
    }
}
