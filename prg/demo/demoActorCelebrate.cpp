// The actor steps of the focus player's team-mates: choosing and playing
// the celebration-like motions, idling with waits and short walks, walking
// off, pair motions, and the tests between two actors.
#include "prg/demo/demoActorSteps.h"

#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorMood.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// The demo manager's side test of the scene's event.
bool demoSceneSideTest();

namespace game {

namespace {

// Drives the team-mates through a small state machine: each step looks at the motion now playing
// and at st.subState, starts the next motion or walk, and writes the new subState. reactionKind
// carries the choice from one step to the one that starts the motion, loopCount holds waits and
// repeats with 255 as a special value, and demo.words[1] holds a motion still waiting to start.
// Many choices are measured against the focus player, and the helpers give neutral answers when
// there is none.
std::int32_t motionOf(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->f.motionId : -1; }

bool finished(const DemoPlayer* a) { return a->anime != nullptr && a->anime->isFinished(); }

std::uint32_t sceneFlagWord()
{
    const demoSceneState* s = demoSceneStateOf();
    return s != nullptr ? s->flagWord : 0;
}

std::uint16_t angleToFocus(const DemoPlayer* a)
{
    const DemoPlayer* f = demoFocusPlayer();
    // Without a focus player his own facing is returned, so the callers see no turn to make.
    return f != nullptr ? a->angleToPoint(f->st.pos[0], f->st.pos[2]) : a->st.facing;
}

float distToFocus(const DemoPlayer* a)
{
    const DemoPlayer* f = demoFocusPlayer();
    // A distance of 0 makes the "far enough" tests of the callers fail when there is no focus
    // player.
    return f != nullptr ? a->distToPoint(f->st.pos[0], f->st.pos[2]) : 0.0f;
}

std::uint16_t pick(std::uint16_t a, std::uint16_t b) { return (sysRandomNext() & 1u) == 0 ? a : b; }

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t v : list)
        if (v == m)
            return true;
    return false;
}

}  // namespace

void demoCelebrationStep(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    // Read before the turn step, which may change the speed; the limits below are measured from
    // this value.
    const std::int32_t speed0 = a->st.speed;
    demoActorTurnStep(a);
    const std::int32_t m = motionOf(a);
    // When the loop count takes over, the step ends here: neither the speed limits nor the focus
    // cues at the end are reached. Motions 1319 and 1338 skip this test and handle their own
    // course below.
    if (m != 1319 && m != 1338 && demoActorLoopCount(a))
        return;
    // Recomputed on each step: 255 keeps 1338 looping while the focus player is in a motion other
    // than 1337. Once he plays 1337, or is gone, 0 sends 1338 to the replay branch.
    if (m == 1338) {
        const DemoPlayer* f = demoFocusPlayer();
        a->loopCount = f != nullptr && motionOf(f) != 1337 ? 255 : 0;
    }
    // The turn may not make him start off or pull up sharply.
    const std::int32_t b = m == 1319 && ch->f.frame <= 28 ? 0 : 512;
    // From speed 1000 the result stays between 744 and 1512. In motion 1319 up to frame 28 the
    // upper limit is 1000 itself, so he cannot gain speed.
    if (a->st.speed > speed0 + b)
        a->st.speed = speed0 + b;
    else if (a->st.speed < speed0 - 256)
        a->st.speed = speed0 - 256;

    const bool plain = inList(m, {1313, 1353, 1372, 1373, 1394, 1412, 1425, 1448, 1509, 1549, 1558, 1559, 1560});
    if (plain || (m == 1338 && a->loopCount == 0)) {
        if (ch->isFinished()) {
            plMotionReplay(ch);
            a->loopCount = 0;
        }
    } else if (m == 1338) {
        ch->loopMotion();
    } else if (m == 1319) {
        if (ch->isFinished()) {
            demoSetWalkTargetAhead(2048, a->st.facing, a, a);
            a->st.subState = 9;
            // The move kind is set after the reset, so it stands whatever the reset writes.
            demoActorResetMove(a, 1);
            a->demo.moveKind = 3;
        }
    } else if (m == 1361 || m == 1461) {
        if (ch->isFinished()) {
            const DemoPlayer* f = demoFocusPlayer();
            // He follows the focus player's side, or his own when there is no focus player.
            demoTeamStep(a, f != nullptr ? f->st.side : a->st.side);
            demoActorResetMove(a, 1);
            a->demo.flags |= 0x40u;
            a->returnMode = 6;
            a->demo.moveKind = 3;
            a->st.subState = 13;
        }
    } else if (m == 1374 || m == 1472) {
        ch->loopMotion();
    } else if (m == 1417) {
        // Does not wait for the motion's end: a new celebration is asked for on each step that
        // finds 1417 playing.
        demoStartRandomCelebration(a);
    } else {
        demoFinishTurnWalk(a);
    }
    demoSendFocusCues(a);
}

void demoChooseReaction(DemoPlayer* a)
{
    const std::int32_t diff = demoAngleDiffDeg(a->st.facing, angleToFocus(a));
    // On the move, a focus player at least 512 away and 100 degrees or more off his facing gets a
    // reaction motion. Nearer or more in front, he turns and walks on a short way instead.
    if (demoGaitForSpeed(a) != 0) {
        if (diff >= 100 && distToFocus(a) >= 512.0f) {
            const std::int32_t motion = demoPlayerMood(a) == 2 ? 1414 : pick(1407, 1408);
            demoStartFacingFocus(a, motion);
            a->st.subState = 12;
        } else {
            demoTurnChoice(a, angleToFocus(a), true);
            demoSetWalkTargetAhead(256, a->st.facing, a, a);
            a->st.subState = 14;
        }
        return;
    }
    std::int32_t motion = 0;
    // Standing, the side test decides first. Without it, 110 degrees or more leads to a turn alone
    // and subState 2, leaving the reaction itself for later.
    if (demoSceneSideTest()) {
        motion = diff < 100 ? 1361 : 1402;
    } else if (diff >= 110) {
        demoTurnChoice(a, angleToFocus(a), false);
        a->st.subState = 2;
        return;
    } else {
        motion = pick(1320, 1321);
    }
    demoStartFacingFocus(a, motion);
    a->st.subState = 12;
}

std::uint16_t demoChooseCelebration(DemoPlayer* a, std::int32_t motion)
{
    const DemoPlayer* f = demoFocusPlayer();
    // Kind 1 keeps the motion it was given. Other kinds keep it only if joining is allowed and the
    // focus player, at least 384 away, faces him; failing that, bit 15 starts a move toward the
    // focus player, and otherwise one of three motions is drawn.
    if (a->reactionKind != 1) {
        if (demoSceneAllowsJoining() && distToFocus(a) >= 384.0f && f != nullptr && demoActorFaces(f, a)) {
            // kept
        } else if ((sceneFlagWord() & (1u << 15)) != 0) {
            demoStartMoveTowardFocus(a);
            motion = motionOf(a);
        } else {
            static const std::uint16_t kChoice[3] = {1353, 1549, 1361};
            motion = kChoice[sysRandomNext() % 3];
        }
    }
    const DemoSceneAnswer answer = demoSceneAsk();
    bool mirror = (sceneFlagWord() & (1u << 15)) != 0;
    // An answer kind below 64 replaces the mirror taken from bit 15 by the side on which the pitch
    // centre lies for the focus player.
    if (answer.kind < 64)
        mirror = f != nullptr && static_cast<std::uint16_t>(f->angleToPoint(0.0f, 0.0f) - f->st.facing) >= 32769;
    // Mark 1 leaves the mirror alone and mark 2 also turns him. Motions outside 1353 to 1549, such
    // as 1313 or 1558, are not looked up and get 2.
    const std::uint8_t mark = motion >= 1353 && motion <= 1549 ? demoMirrorMark(motion) : 2;
    if (mark != 1 && a->anime != nullptr)
        a->anime->f.mirror = mirror ? 1 : 0;
    if (mark == 2 && f != nullptr)
        demoActorTurnTowardStep(f, a);
    demoActorSetTargetFacingByMotion(motion, a);
    // Near the lines a turn that points off the pitch becomes the walk off.
    const float x = a->st.pos[0], z = a->st.pos[2];
    if ((std::fabs(x) > 12185.0f || std::fabs(z) > 7449.0f) &&
        demoAngleDiffDeg(a->st.targetFacing, a->angleToPoint(x, 0.0f)) >= 91) {
        // The caller leaves this kind in place for 1417, whereas other motions set it to 255.
        a->reactionKind = 2;
        return 1417;
    }
    return static_cast<std::uint16_t>(motion);
}

void demoStartCelebration(DemoPlayer* a)
{
    std::int32_t motion = 0;
    // Kind 4 and kinds above 11 do nothing. That includes 255, written once a motion has started,
    // so calling again has no effect until a new kind is set.
    switch (a->reactionKind) {
    case 0: motion = pick(1353, 1549); break;
    case 1: motion = pick(1372, 1373); break;
    case 2: motion = 1361; break;
    case 3: motion = 1319; break;
    case 5: motion = 1394; break;
    case 6: motion = 1313; break;
    case 7: motion = pick(1559, 1560); break;
    case 8: motion = 1425; break;
    case 9: motion = 1448; break;
    case 10: motion = 1412; break;
    case 11: motion = 1558; break;
    default: return;
    }
    // Kinds 2 and 3 keep their fixed motion, with no mirror or facing worked out for them.
    if (a->reactionKind != 2 && a->reactionKind != 3)
        motion = demoChooseCelebration(a, motion);
    // The move toward the focus player has started instead.
    if (a->st.subState == 3)
        return;
    if (motion == 1417) {
        if (a->anime != nullptr)
            plMotionPlayClamped(1417, a->anime, 4705);
    } else {
        demoStartMotion(motion, a, 0.0f);
        a->reactionKind = 255;
    }
    a->loopCount = 0;
    a->st.subState = 11;
}

void demoIdleCountdown(DemoPlayer* a)
{
    if (a->st.speed > 0)
        a->st.speed = 0;
    // 255 is an open-ended wait: each call has 6 chances in 100 (0 to 5) of ending it with
    // reaction kind 1.
    if (a->loopCount == 255) {
        if (sysRandomNext() % 100 <= 5) {
            a->reactionKind = 1;
            a->st.subState = 4;
        }
        return;
    }
    // The test for 0 keeps the 8-bit count from wrapping to 255. A count of 3 waits through two
    // calls and starts the walk on the third; 0 starts it at once.
    if (a->loopCount != 0)
        --a->loopCount;
    if (a->loopCount != 0)
        return;
    // A quarter turn from his facing; the cast wraps it within 16 bits.
    a->st.targetFacing = static_cast<std::uint16_t>(a->st.facing + 16384);
    demoSetWalkTargetAhead(1280, a->st.targetFacing, a, a);
    a->reactionKind = 0;
    a->st.subState = 4;
}

bool demoIsNearAndFacing(DemoPlayer* a, std::uint8_t slot)
{
    const DemoPlayer* p = demoCastActor(slot);
    if (p == nullptr || a->distSqToPointF(p->st.pos[0], p->st.pos[2]) > 2048.0f * 2048.0f)
        return false;
    // The slot's player must lie within 67.5 degrees (12288) of straight ahead, on either side.
    return plAngleDiff(a->angleToPoint(p->st.pos[0], p->st.pos[2]), a->st.facing) <= 12288;
}

bool demoIsNearAndBehind(DemoPlayer* a, std::uint8_t slot)
{
    const DemoPlayer* p = demoCastActor(slot);
    if (p == nullptr || a->distSqToPointF(p->st.pos[0], p->st.pos[2]) > 2048.0f * 2048.0f)
        return false;
    // Compares the two facings, which must differ by 90 degrees or more; the direction in which
    // the other player stands is not tested.
    return plAngleDiff(a->st.facing, p->st.facing) >= 16384;
}

void demoLookAtFocus(DemoPlayer* a)
{
    // Cleared first, so the head look is not left over when there is nobody to look at.
    a->setHeadLook(0);
    const std::uint8_t slot = demoLookSlot();
    DemoPlayer* p = slot < kGameSlots ? demoCastActor(slot) : nullptr;
    if (p != nullptr && p->anime != nullptr) {
        a->eyeLookAtPlayer(p);
        a->lookAtPlayer(p);
    }
    Manager* m = Manager::current();
    // Comes last because it must undo the eye look just set for the manager's player 0; his head
    // look stays.
    if (m != nullptr && m->getPlayerRef(0) == a)
        a->setEyeLook(0);
}

void demoPickIdleAction(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    // These motions lead back into a move, with reset mode 3 for 1334 and 851 and mode 1 for the
    // other two. Motions named in neither test leave him as he is.
    if (m == 1334 || m == 851 || m == 1058 || m == 1466) {
        a->st.subState = 0;
        demoActorResetMove(a, m == 1334 || m == 851 ? 3 : 1);
        a->demo.moveKind = 4;
        return;
    }
    if (m != 447 && m != 1461)
        return;
    // Within 512 of his target he takes the open-ended wait of demoIdleCountdown.
    if (a->distSqToPointF(a->st.targetX, a->st.targetZ) <= 512.0f * 512.0f) {
        a->loopCount = 255;
        a->st.subState = 1;
        return;
    }
    // Someone close with his back turned: wander off along his line.
    const demoNearestQuery q = demoAskNearest(a);
    // The first match in this order wins, with slot 0 tried last. A slot without an actor fails
    // the test, so p below is not null.
    for (std::uint8_t slot : {q.first, q.second, std::uint8_t{0}}) {
        if (!demoIsNearAndBehind(a, slot))
            continue;
        const DemoPlayer* p = demoCastActor(slot);
        a->st.targetFacing = static_cast<std::uint16_t>(p->st.facing + 0x3000);
        demoSetWalkTargetAhead(1280, a->st.targetFacing, a, a);
        a->reactionKind = 1;
        a->st.subState = 4;
        return;
    }
    // A wait of one or two gameScaleFrames(1) spans, counted down by demoIdleCountdown.
    a->loopCount = static_cast<std::uint8_t>((sysRandomNext() % 2 + 1) * gameScaleFrames(1));
    a->st.subState = 1;
}

void demoIdleMotionStep(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    if (m == 447 || m == 1461) {
        a->loopCount = 0;
        std::uint16_t pool[4] = {1572, 1573, 1574, 1569};
        // 1569 stands last in the pool, so drawing from 3 leaves it out once the count for it
        // reaches 2.
        const std::uint32_t n = demoCountMotion(1569) >= 2 ? 3 : 4;
        demoStartMotion(pool[sysRandomNext() % n], a, 0.0f);
        a->st.subState = 3;
        return;
    }
    // 2560 or more from his target, he walks again rather than idling on the spot.
    if (a->distSqToPointF(a->st.targetX, a->st.targetZ) >= 2560.0f * 2560.0f) {
        a->loopCount = 0;
        demoActorRestartIdleWalk(a);
        a->st.subState = 2;
        return;
    }
    a->loopCount = static_cast<std::uint8_t>(sysRandomNext() % 10);
    // 1461 is one of the two motions tested above, so finding it on a later call leads to a draw
    // from the pool.
    demoStartMotion(1461, a, 0.0f);
    a->st.subState = 3;
}

void demoStartWalkOff(DemoPlayer* a)
{
    std::int32_t motion = 0;
    if (a->reactionKind == 0)
        motion = 1417;
    else if (a->reactionKind == 1)
        motion = demoWithinTurn(a) ? 1418 : 1420;
    else
        return;
    if (a->anime != nullptr) {
        bool mirror = a->anime->f.mirror != 0;
        // Already facing the target he keeps his present side. Otherwise facing 0x3000 with target
        // 0x1000 gives 0x2000, mirrored; the reverse gives 0xE000, not mirrored.
        if (a->st.facing != a->st.targetFacing)
            mirror = static_cast<std::uint16_t>(a->st.facing - a->st.targetFacing) <= 0x8000;
        a->anime->startMotionAt(motion, 0.0f, mirror, 8.0f, 2);
    }
    a->loopCount = 0;
    // Drops any waiting motion, which demoStartPendingMotion could otherwise start over the walk.
    a->demo.words[1] = 0;
    a->st.subState = 5;
}

void demoFinishMotionThenPick(DemoPlayer* a)
{
    // finished() is false without an anime, so the replay below has one to work on.
    if (!finished(a))
        return;
    plMotionReplay(a->anime);
    demoPickIdleAction(a);
}

void demoStartPendingMotion(DemoPlayer* a)
{
    const std::uint16_t pending = a->demo.words[1];
    if (pending == 0 || a->anime == nullptr)
        return;
    const demoNearestQuery q = demoAskNearest(a);
    const DemoPlayer* partner = demoCastActor(q.first);
    DemoSyncRecord r;
    // The key is doubled before it is compared: a record frame of 20 waits for the partner's frame
    // 40. Without a partner the motion stays pending and is tried again on the next call.
    if (pending >= 2230 && pending <= 3419 && demoSyncRecordOf(a, pending, &r) && r.frame != 0) {
        // Waits for the partner to reach the key (30 a second).
        if (partner == nullptr || partner->anime == nullptr || partner->anime->f.frame < 2 * r.frame)
            return;
    }
    a->anime->startMotionAt(pending, 0.0f, a->anime->f.mirror != 0, 8.0f, 2);
    // Cleared once started, so that the next call does not start it again.
    a->demo.words[1] = 0;
}

void demoStartPair(std::uint8_t slotA, std::uint8_t slotB)
{
    DemoPlayer* a = demoCastActor(slotA);
    DemoPlayer* b = demoCastActor(slotB);
    if (a == nullptr || b == nullptr || a->anime == nullptr || b->anime == nullptr)
        return;
    demoStartMotion(1466, b, 48.0f);
    // The side is copied from a before b is placed by the shared motion below.
    b->anime->f.mirror = a->anime->f.mirror;
    b->st.active = 1;
    b->anime->f.mayBind = 1;
    // demoKeepApart treats 255 as anchored, so b is not pushed away from his partner.
    b->st.contactState = 255;
    b->loopCount = 255;
    b->st.speed = 1408;
    // Left pending for demoStartPendingMotion; 2384 lies in its range of motions that can wait for
    // the partner's key.
    b->demo.words[1] = 2384;
    demoActorPlaceBySyncMotion(2384, b, a);
    DemoSyncRecord r;
    if (demoSyncRecordOf(b, 2384, &r))
        demoSetPositionAtKey(b, 2384);
    // Action 78 also makes demoNextFreeMate pass over b in scene kind 10.
    b->setAction(78, 5);
}

void demoStartMotionNoBlend(DemoPlayer* a, std::int32_t motion, float frame)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    demoStartMotion(motion, a, frame);
    if (ch->isReady() && ch->player != nullptr)
        ch->player->resetTrack();
    // Set after the start so that these values replace whatever blend the start chose.
    ch->f.blendMode = 0;
    ch->f.blend = 0.001f;
}

void demoTurnThenIdle(DemoPlayer* a)
{
    demoActorTurnStep(a);
    // The result is not used here, unlike in demoCelebrationStep: the end of the motion is tested
    // either way.
    demoActorLoopCount(a);
    if (finished(a))
        demoIdleMotionStep(a);
}

}  // namespace game
