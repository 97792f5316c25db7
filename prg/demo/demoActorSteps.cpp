// The actor steps of the demo actions 41, 44 and 46, and the steps that
// turn an actor toward the focus player, approach, join and follow him.
#include "prg/demo/demoActorSteps.h"

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Picks the next motion for an actor from his distance and angle to the focus player, to the line
// x = 0 or to a target point, and records the choice in his sub-state or action. A step usually
// sets the target facing first, since the mirror of the new motion is derived from it. The small
// helpers supply neutral values when something is absent: no focus player reads as distance 0 and
// the actor's own facing, no scene state as no flags. The follow step ties the approach, join and
// walk choices together once a motion has ended.
std::int32_t motionOf(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->f.motionId : -1; }

// The mirror that turns the short way from the facing toward `t`.
bool mirrorToward(const DemoPlayer* a, std::uint16_t t) { return static_cast<std::uint16_t>(a->st.facing - t) <= 0x8000; }

void start(DemoPlayer* a, std::int32_t motion, bool mirror, float blendFrames, std::int32_t mode)
{
    // Without a channel nothing starts, yet callers still go on to set their sub-state or action.
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, 0.0f, mirror, blendFrames, mode);
}

bool kindPairsOther()
{
    const demoManager* m = demoManager::instance();
    return m != nullptr && (m->currentKind == 8 || m->currentKind == 15);
}

std::uint32_t sceneFlagWord()
{
    const demoSceneState* s = demoSceneStateOf();
    return s != nullptr ? s->flagWord : 0;
}

// The aim point shares the actor's z, so the direction runs straight along x to the line x = 0.
std::uint16_t toHalfwayLine(const DemoPlayer* a) { return a->angleToPoint(0.0f, a->st.pos[2]); }

std::uint16_t angleToFocus(const DemoPlayer* a)
{
    const DemoPlayer* f = demoFocusPlayer();
    return f != nullptr ? a->angleToPoint(f->st.pos[0], f->st.pos[2]) : a->st.facing;
}

float distToFocus(const DemoPlayer* a)
{
    const DemoPlayer* f = demoFocusPlayer();
    return f != nullptr ? a->distToPoint(f->st.pos[0], f->st.pos[2]) : 0.0f;
}

// The actor's AI record (slot 1's for an actor without a player slot)
// waits for the scene.
void holdAi(DemoPlayer* a)
{
    const std::uint8_t slot = a->st.slot >= 1 && a->st.slot <= 22 ? a->st.slot : 1;
    if (Manager* m = Manager::current())
        plAiSetBehaviour(m->getPlayerRef(slot), 55);
}

void faceFocusSetUp(DemoPlayer* a)
{
    a->loopCount = 0;
    a->st.contactState = 3;
    // Clearing word 1 drops any motion left there for the settling step, which then takes its
    // default.
    a->demo.words[1] = 0;
    a->st.targetFacing = angleToFocus(a);
    holdAi(a);
}

}  // namespace

void demoReactRandom(DemoPlayer* a)
{
    if (a->anime == nullptr)
        return;
    const std::uint16_t toLine = toHalfwayLine(a);
    const std::uint32_t k = sysRandomNext() % 7;
    const anmMotion* rec = anmArcEntry(static_cast<std::uint32_t>(motionOf(a)));
    // Read before the new motion replaces the current one: with at most one sub-range the first id
    // of the pair below is played, otherwise the second.
    const bool single = rec == nullptr || rec->subRangeCount() <= 1;
    std::int32_t first = 0, second = 0;
    bool asFour = false;
    switch (k) {
    case 0: first = 1379, second = 1581; break;
    case 1:
        if (kindPairsOther())
            first = 1379, second = 1581;
        else
            first = 1377, second = 1592;
        break;
    case 2: first = 1378, second = 1580; break;
    case 3: first = 1375, second = 1586; break;
    case 4: asFour = true; break;
    case 5: first = 1437, second = 1582; break;
    default:
        // Already facing within half a turn of the line: as k = 4 toward it.
        if (static_cast<std::uint16_t>(a->st.facing - toLine) <= 0x8000) {
            a->st.targetFacing = toLine;
            asFour = true;
        } else if (kindPairsOther()) {
            asFour = true;
        } else {
            first = 1443, second = 1584;
        }
        break;
    }
    // Draw 6 sets the target facing itself only in its first branch; in the other two the earlier
    // target stays and decides the mirror.
    if (k != 6)
        a->st.targetFacing = toLine;
    if (asFour) {
        first = 1376, second = 1579;
        // Only this pair gets a new loop count, from 0 to 4.
        a->loopCount = static_cast<std::uint8_t>(sysRandomNext() % 5);
    }
    start(a, single ? first : second, mirrorToward(a, a->st.targetFacing), 8.0f, 2);
    a->st.subState = 42;
}

void demoReactToWorkPoint(DemoPlayer* a)
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    a->st.targetX = m->actors.ballResultPoint[0];
    a->st.targetZ = m->actors.ballResultPoint[2];
    demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    const float d = a->distSqToPointF(a->st.targetX, a->st.targetZ);
    const std::uint16_t toLine = toHalfwayLine(a);
    // A quarter turn or more to the line counts as wide, which selects both the starting distance
    // and the motion.
    const bool wide = plAngleDiff(toLine, a->st.facing) > 16383;
    // Beyond the limit of his angle class nothing starts yet.
    if (d > (wide ? 248004.0f : 52441.0f))
        return;
    a->st.targetFacing = toLine;
    a->st.contactState = 0;
    start(a, wide ? 1475 : 1474, mirrorToward(a, toLine), 8.0f, 2);
    a->st.subState = 47;
}

void demoWalkToTargetAndSettle(DemoPlayer* a)
{
    demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    // 3136 is 56 squared, so he must come within about 0.2 m before settling.
    if (a->distSqToPointF(a->st.targetX, a->st.targetZ) > 3136.0f)
        return;
    // Setting bit 2 over two random bits gives 4 to 7 loops.
    a->loopCount = static_cast<std::uint8_t>((sysRandomNext() & 3u) | 4u);
    const float x = a->st.pos[0], z = a->st.pos[2];
    a->st.facing = a->st.moveDir = x >= 0.0f ? 0 : 0x8000;
    a->st.targetFacing = toHalfwayLine(a);
    const std::uint16_t pending = a->demo.words[1];
    // Word 1 may ask for 1469 or 1470; any other value, 0 included, plays 1471.
    const std::int32_t motion = pending == 1469 || pending == 1470 ? pending : 1471;
    // Mirrored when x and z have the same sign, zero counting as positive: (-100, -50) is
    // mirrored, (100, -50) is not.
    const bool mirror = (x >= 0.0f && z >= 0.0f) || (x < 0.0f && z < 0.0f);
    start(a, motion, mirror, 8.0f, 2);
    a->st.subState = 45;
}

void demoApproachFocus(DemoPlayer* a)
{
    faceFocusSetUp(a);
    const DemoSceneAnswer answer = demoSceneAsk();
    const float dist = distToFocus(a);
    // During motion 876 the body angle replaces the stored facing. It has to be read before the
    // new motion starts, and is written back as the facing below.
    const std::uint16_t m = motionOf(a) == 876 && a->anime != nullptr ? a->anime->getBodyAngle() : a->st.facing;
    const std::int32_t diff = demoAngleDiffDeg(m, a->st.targetFacing);
    const bool side = static_cast<std::uint16_t>(a->st.targetFacing - m) <= 32768;
    const bool mirror = a->anime != nullptr && a->anime->f.mirror != 0;
    float extra = 2734.08f;
    if ((answer.flags & (1u << 12)) != 0 || dist <= 1024.0f)
        extra = 0.0f;
    else if (dist <= 3072.0f)
        extra = 785.92f;
    // The reach grows with the distance band: 1313.28 up to 1024 units or with bit 12, 2099.2 up
    // to 3072, 4047.36 beyond. Without the bit, 2500 therefore takes a far motion, 3500 a near one
    // and 4100 a far one again.
    const float reach = 384.0f + 929.28f + extra;
    std::int32_t motion = 0;
    // The far motions depend on whether the turn is 91 degrees or more, and on whether its side
    // matches the mirror, which is kept as it is.
    if (dist >= reach) {
        if (diff >= 91)
            motion = side == mirror ? 1591 : 1440;
        else
            motion = side == mirror ? 1590 : 1547;
    } else if (diff >= 91) {
        motion = 1546;
    } else if ((sceneFlagWord() & (1u << 14)) != 0) {
        // Bit 14 replaces the facing toward the focus player with a quarter turn from the present
        // angle, on the side the mirror gives.
        a->st.targetFacing = static_cast<std::uint16_t>(m + (mirror ? -16384 : 16384));
        motion = 1546;
    } else {
        motion = 1509;
    }
    a->st.facing = m;
    start(a, motion, mirror, 8.0f, 1);
}

void demoStartFacingFocus(DemoPlayer* a, std::int32_t motion)
{
    faceFocusSetUp(a);
    start(a, motion, static_cast<std::uint16_t>(a->st.targetFacing - a->st.facing) > 0x8000, 8.0f, 1);
}

void demoTurnToFocusWithMotion(DemoPlayer* a)
{
    if (a->anime == nullptr)
        return;
    // Started first, so that the mirror read below is the one this motion runs with.
    demoStartMotion(1338, a, 0.0f);
    const DemoPlayer* f = demoFocusPlayer();
    const std::uint16_t away = f != nullptr ? f->angleToPoint(a->st.pos[0], a->st.pos[2]) : a->st.facing;
    const bool mirror = a->anime->f.mirror != 0;
    float t = static_cast<float>(static_cast<std::uint16_t>(mirror ? a->st.facing - away : away - a->st.facing));
    // The turn, measured in the mirror's direction, is held between 95 and 185 degrees. From
    // facing 0 with the away angle at 8192, an unmirrored turn of 8192 is raised to 17294;
    // mirrored, 57344 is cut to 33678.
    t = t < 17294.2f ? 17294.2f : (t > 33678.2f ? 33678.2f : t);
    const std::uint16_t turn = static_cast<std::uint16_t>(t);
    a->st.targetFacing = static_cast<std::uint16_t>(mirror ? a->st.facing - turn : a->st.facing + turn);
    a->st.subState = 11;
}

void demoStartMoveTowardFocus(DemoPlayer* a)
{
    const float dist = distToFocus(a);
    // A slow actor, or one within 1.5 m, takes 1370 with his mirror kept; a missing focus player
    // reads as distance 0 and ends here too.
    if (a->st.speed < 512 || dist < 384.0f)
        start(a, 1370, a->anime != nullptr && a->anime->f.mirror != 0, 8.0f, 1);
    else
        demoStartMotion(dist < 768.0f ? 1417 : 1466, a, 0.0f);
    a->reactionKind = 1;
    a->setAction(50, 3);
}

bool demoJoinFocus(DemoPlayer* a)
{
    const DemoSceneAnswer answer = demoSceneAsk();
    // False means that nothing was started, so the caller has to supply a move of its own.
    if ((answer.flags & ((1u << 9) | (1u << 10))) == 0 || !demoSceneJoinTest())
        return false;
    // Tested before the flag word, so an actor 2 m or more away joins by action 50, 10 even when
    // bit 14 or 15 is set.
    if (demoSceneAllowsJoining() && distToFocus(a) >= 512.0f) {
        a->setAction(50, 10);
        return true;
    }
    if ((sceneFlagWord() & ((1u << 15) | (1u << 14))) != 0) {
        demoStartMoveTowardFocus(a);
        return true;
    }
    if (demoGaitForSpeed(a) == 0) {
        a->setAction(50, 10);
        return true;
    }
    demoStartMotion(1417, a, 0.0f);
    a->loopCount = 0;
    a->setAction(50, 11);
    return true;
}

void demoFollowStep(DemoPlayer* a)
{
    // The turn advances on every call; the choices below wait for the motion to end.
    demoActorTurnStep(a);
    if (a->anime == nullptr || !a->anime->isFinished())
        return;
    DemoPlayer* f = demoFocusPlayer();
    const DemoSceneAnswer answer = demoSceneAsk();
    if (answer.kind == 17) {
        if (demoAngleDiffDeg(a->st.facing, angleToFocus(a)) < 91) {
            demoStartMoveTowardFocus(a);
            // Must come after the move start, which sets the kind to 1.
            a->reactionKind = 255;
        } else {
            demoTurnAway(a);
            a->st.subState = 14;
        }
    } else if (motionOf(a) != 1546 && f != nullptr && distToFocus(a) >= 768.0f) {
        // Far off: walk to the meeting point, facing him.
        demoSetWalkTargetToFocus(a);
        a->st.targetFacing = angleToFocus(a);
        demoActorResetMove(a, 1);
        // Changed after the reset so that it cannot undo them: bit 0 is cleared and bit 5 set, and
        // the face point below is the focus player's position at this moment, not a live link.
        a->demo.flags = (a->demo.flags & ~1u) | 0x20u;
        a->demo.moveKind = 3;
        a->demo.faceX = f->st.pos[0];
        a->demo.faceZ = f->st.pos[2];
        a->st.subState = 2;
        // The test itself performs the join when it succeeds; only a refusal falls through to the
        // plain move.
        holdAi(a);
    } else if (!demoJoinFocus(a)) {
        demoStartMoveTowardFocus(a);
    }
    // Runs after whichever branch was taken, so a scene that has ended can still replace the
    // action just set.
    demoFollowUp(a);
}

}  // namespace game
