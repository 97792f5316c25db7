// Scene action 79: a player's reaction to the scene once his ball-contact
// or fall motion has run: he turns to the scene's players, cheers, walks
// off or toward them, and goes back to play when the walk ends.
#include <cstdint>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneLooks.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Runs a player's reaction as three sub-states: 0 picks it from the motion he has just played, 1
// loops or walks, and 2 turns him until the motion ends. From 2 the principal moves on to action
// 50 unless his end decision takes over, while the others go back to 1 for the walk. The facing
// target, the walk target and the loop count on the actor carry the choice from one call to the
// next. The scene record and the demo manager's answer steer the choice, and both may be at rest.
constexpr std::uint16_t kRepeatMotion = 1051;

// Without an animation channel the result is -1, which matches none of the motion numbers tested
// here.
std::int32_t motionOf(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->f.motionId : -1; }

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t v : list)
        if (v == m)
            return true;
    return false;
}

std::uint16_t angleTo(const DemoPlayer* a, const Player* other)
{
    // With no other player the angle is his own facing, so the difference comes out as zero and no
    // turn is asked for.
    return other != nullptr ? a->angleToPoint(other->st.pos[0], other->st.pos[2]) : a->st.facing;
}

void startReaction(DemoPlayer* a, std::int32_t motion)
{
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, 0.0f, a->anime->f.mirror != 0, 8.0f, 2);
    a->st.subState = 2;
}

// The walk off: a fresh move, walked in move mode 4 from sub-state 1.
void walkEnding(DemoPlayer* a)
{
    demoActorResetMove(a, 1);
    a->demo.flags |= 1u;
    a->demo.moveKind = 4;
    a->st.subState = 1;
}

// The greeting toward `other`: a motion (0 none), with the facing target
// and the repeat count set for it.
std::uint16_t greeting(DemoPlayer* a, const DemoPlayer* other, std::uint32_t r, std::uint8_t repeat)
{
    if (other == nullptr)
        return 0;
    const std::uint16_t to = angleTo(a, other);
    const std::int32_t d = demoAngleDiffDeg(a->st.facing, to);
    if (d < 46) {
        a->st.targetFacing = to;
        return 1445;
    }
    if (d < 135) {
        // `r` is the number of choices for a player side-on, and 0 must return before the modulo
        // divides by it. With r 2 the draw gives 1446 or 1447; only r 3 can reach the repeat
        // motion, which keeps his facing and stores `repeat`.
        if (r < 1)
            return 0;
        switch (sysRandomNext() % r) {
        case 0: return 1446;
        case 1: return 1447;
        case 2:
            a->st.targetFacing = a->st.facing;
            a->loopCount = repeat;
            return kRepeatMotion;
        default: return 0;
        }
    }
    a->st.targetFacing = to;
    if (a != demoPrincipalPlayer())
        return 1442;
    // The distances are compared squared, which saves the root: the principal takes 1568 beyond
    // 1024 units (4 m at 256 units to the metre) and otherwise one of the two side motions at even
    // odds.
    if (a->distSqToPointF(other->st.pos[0], other->st.pos[2]) > 1024.0f * 1024.0f)
        return 1568;
    return (sysRandomNext() & 1u) != 0 ? 1447 : 1446;
}

// The chosen reaction: mirrored toward the facing target, a walk target
// for all but the principal (and the 1337 turn), then started, or the walk
// off for 1051 and for no motion.
void playChosen(DemoPlayer* a, std::uint16_t motion)
{
    if (motion == 0) {
        walkEnding(a);
        return;
    }
    // The 16-bit difference wraps, so anything above 0x8000 is the shorter turn the other way:
    // from facing 0x1000 a target of 0xF000 gives 0xE000 and mirrors, one of 0x3000 gives 0x2000
    // and does not. It has to be set before startReaction, which passes the channel's mirror on to
    // the new motion.
    if (a->anime != nullptr)
        a->anime->f.mirror = static_cast<std::uint16_t>(a->st.targetFacing - a->st.facing) > 0x8000 ? 1 : 0;
    if (a != demoPrincipalPlayer() && motion != 1337)
        demoReactionWalkTarget(a);
    if (motion == kRepeatMotion)
        walkEnding(a);
    else
        startReaction(a, motion);
}

// A free-kick scene: the players of both sides turn to its principal.
void freeKickReaction(DemoPlayer* a)
{
    const DemoPlayer* p = demoPrincipalPlayer();
    const DemoPlayer* second = demoSecondPlayer();
    const bool calm = demoIsCalm(a);
    std::uint16_t motion = 0;
    if (demoPrincipalAttacks()) {
        if (p != nullptr && motionOf(p) == 1472) {
            a->st.targetFacing = a->st.facing;
            motion = 1473;
        } else if (calm) {
            motion = (sysRandomNext() & 1u) != 0 ? 1447 : 1446;
        } else if (sysRandomNext() % 10 < 8) {
            // Eight times in ten he turns along the pitch's length: the point on the halfway line
            // at his own z lies straight ahead of or behind him in x.
            a->st.targetFacing = a->angleToPoint(0.0f, a->st.pos[2]);
            motion = 1493;
        } else {
            motion = greeting(a, second, 2, 0);
        }
    } else {
        const DemoSceneAnswer answer = demoSceneAsk();
        // The principal's motion 1338 or answer kind 8 comes before the flag word and the
        // temperament, so then everyone who gets here turns to the principal with 1337, which
        // playChosen starts without a new walk target.
        if ((p != nullptr && motionOf(p) == 1338) || answer.kind == 8) {
            a->st.targetFacing = angleTo(a, p);
            motion = 1337;
        } else if ((answer.flags & 0x800u) != 0) {
            motion = greeting(a, second, 3, 0);
        } else if (!calm) {
            // The repeat count is drawn from 0 to 2, where the branch above passes 0; walkOrWait
            // holds the repeat motion only while the count is not zero.
            motion = greeting(a, second, 3, static_cast<std::uint8_t>(sysRandomNext() % 3));
        } else {
            switch (sysRandomNext() % 3) {
            case 0: motion = 1446; break;
            case 1: motion = 1447; break;
            default:
                a->st.targetFacing = a->st.facing;
                a->loopCount = static_cast<std::uint8_t>(sysRandomNext() % 3);
                motion = kRepeatMotion;
                break;
            }
        }
    }
    playChosen(a, motion);
}

// Without a scene: a player of the side whose half he stands in, not a
// defender, may greet the second player now and then.
bool mayGreet(const DemoPlayer* a)
{
    // The halfway line itself counts as half 0, the half of side 0.
    const std::uint8_t half = a->st.pos[0] >= 0.0f ? 0 : 1;
    demoManager* m = demoManager::instance();
    if (m == nullptr || a->st.side != half || m->state.status.byte(1) == 4 || demoRoleClass(a->st.role) == 1)
        return false;
    // The random draw stands last, so a number is used up only when no scene kind runs and the
    // other tests have passed; three draws in ten allow the greeting.
    return m->currentKind == demoManager::kNoKind && sysRandomNext() % 10 < 3;
}

void chooseReaction(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    const demoSceneState* s = demoSceneStateOf();
    const bool inScene = s != nullptr && s->sceneFlag != 0;
    if (inList(m, {298, 365, 571, 746})) {
        if (!inScene) {
            a->setAction(20, 3);
            return;
        }
        std::int32_t motion = 1427;
        if (!demoIsCalm(a)) {
            const std::int32_t d = demoAngleDiffDeg(a->st.facing, angleTo(a, demoSecondPlayer()));
            // The second player's bearing picks the motion: 30 degrees off gives 1367, 90 gives
            // 1427 and 120 gives 1404. A calm player keeps 1427 whatever the angle.
            motion = d < 46 ? 1367 : (d < 105 ? 1427 : 1404);
        }
        startReaction(a, motion);
        return;
    }
    if (m == 383) {
        a->setAction(16, 1);
        return;
    }
    if (m == 388 || m == 745) {
        a->setAction(17, 35);
        a->startHaltMotion();
        return;
    }
    // Only motions 820 and 1051 go on to the free-kick reaction or the greeting; any other, -1
    // included, hands the player to action 17.
    if (m != 820 && m != kRepeatMotion) {
        a->setAction(17, 0);
        return;
    }
    if (inScene && s->sceneType == 4) {
        freeKickReaction(a);
        return;
    }
    if (!inScene && mayGreet(a)) {
        Manager* mgr = Manager::current();
        const Ball* ball = mgr != nullptr ? mgr->ball : nullptr;
        std::uint16_t motion = 0;
        // He greets only from 1280 units (5 m) or more from the ball. Passing 0 for `r` rules out
        // the side motions, so a second player between 46 and 134 degrees off gives no greeting
        // and he falls through to the halt motion.
        if (ball != nullptr && a->distSqToPointF(ball->pos[0], ball->pos[2]) >= 1280.0f * 1280.0f && !demoIsCalm(a))
            motion = greeting(a, demoSecondPlayer(), 0, 0);
        if (motion != 0) {
            playChosen(a, motion);
            return;
        }
    }
    a->startHaltMotion();
}

void walkOrWait(DemoPlayer* a)
{
    if (motionOf(a) == kRepeatMotion) {
        demoActorLoopCount(a);
        // Remaining loops keep him here, but the principal breaks off early once the second actor
        // is in his pose. Motion 826 then leads to sub-state 2, where its end is awaited.
        if (a->loopCount != 0 && !(a == demoPrincipalPlayer() && demoSecondActorInPose()))
            return;
        if (a->anime != nullptr)
            a->anime->startMotionAt(826, 0.0f, a->anime->f.mirror != 0, 3.0f, 2);
        a->st.subState = 2;
        return;
    }
    demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    const demoSceneState* s = demoSceneStateOf();
    const std::uint8_t phase = s != nullptr ? s->phase : 0;
    const std::uint8_t walk = a->demo.moveStatus;
    // In the phases other than 0 and 7 the scene still holds the player: move status 6 passes him
    // to action 72, and status 4 is ignored. In phases 0 and 7 either status releases him through
    // action 0.
    if (phase != 0 && phase != 7) {
        if (walk == 6) {
            a->loopCount = 0;
            a->setAction(72, 8);
        }
        return;
    }
    if (walk == 4 || walk == 6)
        a->setAction(0, 0);
    else if (a->anime != nullptr)
        a->anime->f.frameStep = gameFrameFactor() * 1.5f * demoSceneWalkingSpeed();
}

void reactToEnd(DemoPlayer* a)
{
    // The turn runs on each call, before the test for the end, so that he goes on turning while
    // the motion plays.
    demoActorTurnStep(a);
    if (a->anime == nullptr || !a->anime->isFinished())
        return;
    DemoPlayer* p = demoPrincipalPlayer();
    const DemoPlayer* second = demoSecondPlayer();
    if (a == p) {
        const demoSceneState* s = demoSceneStateOf();
        // The record needs no null test here: `p` equals a real actor, and demoPrincipalPlayer
        // returns one only when the record exists.
        if ((s->flagWord & (1u << 14)) != 0) {
            plMotionReplay(a->anime);
            a->st.targetFacing = angleTo(a, second);
            a->setAction(50, 3);
            return;
        }
        if (demoPrincipalEndDecision(a))
            return;
        // Within 768 units (3 m) of the second player he follows with step 15; farther off, or
        // with no second player, he approaches with step 2.
        if (second != nullptr && a->distSqToPointF(second->st.pos[0], second->st.pos[2]) < 768.0f * 768.0f) {
            demoPrincipalFollowSetUp(a);
            a->setAction(50, 15);
        } else {
            demoPrincipalApproachSetUp(a);
            a->setAction(50, 2);
        }
        return;
    }
    walkEnding(a);
    // The walk target is written after walkEnding has reset the move. For kind 8 it is the
    // principal's exact position, without the pitch limits that demoReactionWalkTarget applies.
    if (p != nullptr && demoSceneAsk().kind == 8) {
        a->st.targetX = p->st.pos[0];
        a->st.targetZ = p->st.pos[2];
        a->st.targetFacing = angleTo(a, p);
    } else {
        demoReactionWalkTarget(a);
    }
}

}  // namespace

}  // namespace game

// The actor must not be null. A sub-state above 2 does nothing, so he stays in it until something
// else changes his action.
void demoSceneOwnerAction(game::DemoPlayer* actor)
{
    switch (actor->st.subState) {
    case 0: game::chooseReaction(actor); break;
    case 1: game::walkOrWait(actor); break;
    case 2: game::reactToEnd(actor); break;
    default: break;
    }
}
