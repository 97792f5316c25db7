// The scorer's celebrations: the run to the celebration point, the
// pattern's motion started in step with his stride, the waits for a
// team-mate's hug and the hand-over to the walk back or a new pattern.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoGoalFacts.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/gameMatchState.h"
#include "prg/system/utility/sysMath.h"

namespace game {

using namespace celebration;

namespace {

// A 24-byte notice of the scene (kind, actor byte).
void postNotice(std::uint32_t kind, std::uint8_t actorByte)
{
    gameEventNotify n;
    gameNotifyBegin(&n, kind);
    gameNotifyWriter w{n};
    // The actor byte and three zero bytes are the whole payload. They have to be written between
    // gameNotifyBegin and gameNotifyEnd, and the notice is posted after that.
    w.u8(actorByte);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    gameNotifyEnd(&n, false);
    gameNotifyPost(n);
}

// id17 and id124 use this to hold back the switch to a random pattern while an actor is still
// counted under either id.
bool anyOn(std::uint16_t id1, std::uint16_t id2) { return demoCountActors(51, id1) + demoCountActors(51, id2) > 0; }

// ---- patterns 3, 1 and 2, 102-106

void id16(DemoPlayer* a, demoGoalScene& gs)
{
    gs.phase = 0;
    startRun(a, gs, 4);
    a->st.subState = 17;
}

void id17(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    demoCelebrationGroupRecord& g = group();
    // A team-mate has reached him. The approach class picks the hug motion, and the bounds test
    // keeps a class of 3 or more from reading past the table, giving 899 instead.
    if (g.hugState == 1) {
        static constexpr std::int32_t kHug[3] = {1874, 1876, 1878};
        hug(a, gs, g.approachClass < 3 ? kHug[g.approachClass] : 899);
        anchored(a) = 0;
        a->st.subState = 18;
        return;
    }
    // Tested after the hug, so a team-mate who arrives on the last frame of the run still gets it.
    if ((d2Target(a) < sq(10.0f) && a->demo.moveStatus == 4) || !onPitch(a)) {
        cutShort(a, gs);
        return;
    }
    // With nobody left on steps 19 and 20, the scorer far enough from the middle line of z and the
    // scene ready, the run turns into a random pattern rather than going on to its point.
    if (!anyOn(19, 20) && std::fabs(a->st.pos[2]) >= 2909.67f && sceneReady()) {
        a->demo.flags |= 0x40;
        demoPatternSwitchRandom(a);
        return;
    }
    if (d2Target(a) < sq(20.0f))
        a->demo.flags &= ~0x40u;
}

void id18(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    demoHugFrameHold(a);
    if (!finished(a))
        return;
    // After the hug the run is taken up again: phase 0, a gait change if the motion left him in
    // gait 1, and back to step 17, where another hug can follow.
    gs.phase = 0;
    restartLoop(a);
    if (demoGaitOfMotion(motionOf(a)) == 1)
        demoActorSetGait(a, 1, false);
    // The flag is set again when there is still ground to cover; id17 drops it inside sq(20).
    if (d2Target(a) > sq(8.0f))
        a->demo.flags |= 0x40;
    blendRestart(a, 0.2f);
    a->st.subState = 17;
}

void id123(DemoPlayer* a, demoGoalScene& gs)
{
    gs.phase = 0;
    startRun(a, gs, 4);
    move(a);
    a->st.subState = 124;
}

void id124(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    demoCelebrationGroupRecord& g = group();
    // The same run as id17, with other hugs. Any non-zero hugState starts one, and the scorer is
    // marked as hugging and anchored; id125 does not go back to the run.
    if (g.hugState != 0) {
        static constexpr std::int32_t kHug[3] = {1860, 1862, 1864};
        hug(a, gs, g.approachClass < 3 ? kHug[g.approachClass] : 899);
        hugFlag(a) = 1;
        anchored(a) = 255;
        a->st.subState = 125;
        return;
    }
    if ((d2Target(a) < sq(10.0f) && a->demo.moveStatus == 4) || !onPitch(a)) {
        cutShort(a, gs);
        return;
    }
    if (!anyOn(126, 127) && std::fabs(a->st.pos[2]) >= 2909.67f && sceneReady()) {
        a->demo.flags |= 0x40;
        demoPatternSwitchRandom(a);
        return;
    }
    if (d2Target(a) < sq(20.0f))
        a->demo.flags &= ~0x40u;
}

void id125(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    const std::int32_t m = motionOf(a);
    // Each hug motion has one frame at which it may leave for step 118; 0 means that the motion
    // has none.
    const float cue = m == 1860 ? 102.0f : m == 1862 ? 54.0f : m == 1864 ? 142.0f : 0.0f;
    if (cue != 0.0f && atFrame(a, cue) && sceneReady()) {
        // Pattern 2 leaves whenever the cue is met with the scene ready, pattern 1 half the time.
        // The random number is drawn for pattern 1 alone, and if the draw fails the hug plays to
        // its end.
        if (gs.pattern == 2 || (gs.pattern == 1 && sysRandomNext() % 2 == 0)) {
            a->st.subState = 118;
            return;
        }
    }
    if (finished(a)) {
        restartLoop(a);
        anchored(a) = 0;
        demoCelebrationEnd(a);
    }
}

void id129(DemoPlayer* a, demoGoalScene& gs)
{
    gs.phase = 0;
    startRun(a, gs, (sysRandomNext() & 1u) != 0 ? 4 : 3);
    // Set beyond sq(21) and cleared by id130 inside sq(16); the gap keeps the flag from flickering
    // around one distance.
    if (d2Target(a) > sq(21.0f))
        a->demo.flags |= 0x40;
    move(a);
    a->st.subState = 130;
}

void id130(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    if (d2Target(a) < sq(16.0f))
        a->demo.flags &= ~0x40u;
    // Patterns up to 104 start one of six motions from 2816 units away; 105 and 106 start 1844
    // from 1536. The start is tested before the give-up below, so it wins when both hold on the
    // same frame.
    const bool small = gs.pattern <= 104;
    const float l = small ? 2816.0f * 2816.0f : 1536.0f * 1536.0f;
    if (d2Target(a) < l && a->demo.moveStatus == 4) {
        static constexpr std::int32_t kMotions[6] = {1842, 1843, 1793, 1845, 1846, 1794};
        const std::int32_t m = small ? kMotions[sysRandomNext() % 6] : 1844;
        setMirror(a, demoHomeSide(a));
        startBlend(a, m, 8.0f, 2);
        gs.phase = 2;
        a->st.subState = 131;
        return;
    }
    // Still on his way. Past this point he came too near, or left the pitch, without starting a
    // motion, and the celebration ends in a run.
    if (d2Target(a) > sq(6.0f) && onPitch(a))
        return;
    earlyEnd(gs);
    demoCelebrationEndRun(a);
}

void id131(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    // The loop restarts but the step stays 131, so he goes on waiting for a hug.
    if (finished(a)) {
        restartLoop(a);
        return;
    }
    demoCelebrationGroupRecord& g = group();
    if (g.hugState == 1) {
        const std::int32_t m = motionOf(a);
        // The hug depends on the motion he is in and on whether the approach class is 1: from
        // motion 1838, class 1 gives 1868 and the others 1866. 899 remains when the motion is none
        // of the three.
        const bool c1 = g.approachClass == 1;
        std::int32_t h = 899;
        if (m == 1838)
            h = c1 ? 1868 : 1866;
        else if (m == 1839)
            h = c1 ? 1886 : 1885;
        else if (m == 1840)
            h = c1 ? 1884 : 1883;
        hug(a, gs, h);
        hugFlag(a) = 1;
        anchored(a) = 255;
        a->st.subState = 132;
        return;
    }
    // Patterns up to 104 stop waiting when he reaches the target or gets to the edge of the
    // allowed area, 7961 in z or 13209 in x.
    if (gs.pattern <= 104 && (d2Target(a) < sq(0.5f) || std::fabs(a->st.pos[2]) >= 7961.0f ||
                              std::fabs(a->st.pos[0]) >= 13209.0f)) {
        earlyEnd(gs);
        a->st.subState = 132;
        return;
    }
    const float key = loopKeyFrame(a);
    // A motion without a loop key leaves here, so the exit at ratio 8500 below is reached by
    // looping motions alone.
    if (key == 0.0f)
        return;
    if ((gs.pattern == 105 || gs.pattern == 106) && atRatio(a, 8500.0f) && sceneReady()) {
        a->st.subState = 118;
        return;
    }
    if (atFrame(a, key) && a->anime != nullptr)
        a->anime->setMotionAt(a->anime->f.motionId, loopStartFrame(a));
}

void id132(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    const std::int32_t m = motionOf(a);
    if ((gs.pattern == 103 || gs.pattern == 104) && sceneReady() &&
        ((m == 1866 && atFrame(a, 82.0f)) || (m == 1868 && atFrame(a, 118.0f)))) {
        a->st.subState = 118;
        return;
    }
    if (!finished(a))
        return;
    // These motions are played again from here and the step does not change, so they do not reach
    // the end of the celebration below. Other motions release the anchor and end it.
    const bool replays = m == 1793 || m == 1794 || m == 1842 || m == 1843 || m == 1845 || m == 1846 ||
                         (m >= 1883 && m <= 1886);
    if (replays) {
        if (a->anime != nullptr)
            plMotionReplay(a->anime);
        return;
    }
    restartLoop(a);
    anchored(a) = 0;
    demoCelebrationEnd(a);
}

// ---- pattern 108

void id136(DemoPlayer* a, demoGoalScene& gs)
{
    gs.phase = 0;
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    loopCounter(a, 0) = 0;
    a->demo.sceneKind = 0;
    a->demo.words[0] = a->demo.words[1] = a->demo.words[2] = 0;
    const std::int32_t rate = static_cast<std::int32_t>(fps());
    // The wait is two seconds plus a random part of up to about two more, counted in frames and
    // stored as whole seconds and left-over frames. At 60 frames per second a wait of 150 becomes
    // 2 and 30. A rate of 0 gives no wait and avoids the division.
    const std::int32_t wait = 2 * rate + gameRandomBelow(2 * rate);
    waitSeconds(a) = static_cast<std::uint8_t>(rate > 0 ? wait / rate : 0);
    waitFrames(a) = static_cast<std::uint8_t>(rate > 0 ? wait % rate : 0);
    // Cleared before demoActorSetMirrorRequest below reads sideFlag.
    group().sideFlag = 0;
    group().hugState = 0;
    setUp(a, 3, 0x20, 1, 1);
    if (gs.targetX * gs.targetZ > 0.0f)
        a->demo.flags |= 0x40;
    demoActorSetMirrorRequest(a, group().sideFlag);
    move(a);
    a->st.subState = 137;
}

bool countWait(DemoPlayer* a)
{
    if (waitFrames(a) != 0) {
        --waitFrames(a);
        return true;
    }
    // Borrows one second once the frames are used up. It stores rate - 1 because this call itself
    // spends a frame: 2 seconds and 30 frames at 60 return true 30 + 60 + 60 = 150 times.
    if (waitSeconds(a) != 0) {
        --waitSeconds(a);
        const std::uint32_t rate = fps();
        waitFrames(a) = static_cast<std::uint8_t>(rate > 0 ? rate - 1 : 0);
        return true;
    }
    return false;
}

void id137(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    // The wait runs down only while z is below 5160, because countWait is not called otherwise.
    // From 5160 on, the rest of the wait is ignored.
    if (a->st.pos[2] < 5160.0f && countWait(a))
        return;
    // The flag is dropped once the wait is over, and the following move runs without it before
    // anything is started.
    if ((a->demo.flags & 0x40u) != 0) {
        a->demo.flags &= ~0x40u;
        return;
    }
    if (a->demo.moveStatus != 4 && std::fabs(a->st.pos[2]) < std::fabs(gs.targetZ))
        return;
    demoCelebrationGroupRecord& g = group();
    const bool side = g.sideFlag != 0;
    // A team-mate of class 0 or 1 has arrived: the shared motion starts, and hugState becomes 2 so
    // that the same arrival is not taken twice. homeTarget comes before angleToPoint, which reads
    // the new target.
    if (g.hugState == 1 && g.approachClass <= 1) {
        gs.phase = 2;
        homeTarget(a);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
        setMirror(a, side);
        startBlend(a, g.approachClass == 0 ? 2502 : 2689, 8.0f, 2);
        demoGroupHugPoint(a, g.approachClass, static_cast<float>(g.slotFrames[g.approachClass]));
        anchored(a) = 255;
        g.hugState = 2;
    } else if (d2Target(a) < sq(14.0f)) {
        std::int32_t m = 0;
        // The motion depends on whether the target's x and z have the same sign. With the scene
        // ready it is drawn from two or three; otherwise it is a fixed one, 1735 or 1749. gs still
        // holds the point of the run here, as homeTarget changes the actor's own target.
        const bool sameSign = gs.targetX * gs.targetZ > 0.0f;
        if (sceneReady()) {
            if (!sameSign)
                m = (sysRandomNext() & 1u) != 0 ? 2504 : 1749;
            else {
                static constexpr std::int32_t kThree[3] = {1735, 2505, 2691};
                m = kThree[sysRandomNext() % 3];
            }
        } else {
            m = sameSign ? 1735 : 1749;
        }
        gs.phase = 2;
        setMirror(a, side);
        startBlend(a, m, 8.0f, 2);
        homeTarget(a);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    } else {
        return;
    }
    // Both ways of starting a motion meet here; the branch that keeps running has already
    // returned, so the notice goes out once per start.
    gs.flags |= 0x10u;
    postNotice(34, 1);
    a->st.subState = 138;
}

void id138(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    if (!finished(a))
        return;
    gs.phase = 4;
    anchored(a) = 0;
    restartLoop(a);
    // Step 139, set below, does nothing but move, so the gait and flags given here carry the rest
    // of the scene.
    setUp(a, 1, 0x40, 11, 2);
    a->st.subState = 139;
}

// ---- pattern 56

void id53(DemoPlayer* a, demoGoalScene& gs)
{
    const bool side = demoHomeSide(a);
    startRun(a, gs, 3);
    a->demo.flags |= 0x08 | 0x02;
    a->demo.mirrorRequest = side ? 0 : 1;
    move(a);
    a->st.subState = 54;
}

void id54(DemoPlayer* a, demoGoalScene& gs)
{
    a->demo.flags |= 0x02;
    // The request is the opposite of the home side and is renewed on each frame, so it holds for
    // the whole run.
    a->demo.mirrorRequest = demoHomeSide(a) ? 0 : 1;
    move(a);
    if (!onPitch(a)) {
        cutShort(a, gs);
        return;
    }
    demoCelebrationGroupRecord& g = group();
    const bool inMouth = std::fabs(a->st.pos[0]) > 13369.0f && std::fabs(a->st.pos[2]) <= 951.0f;
    // Besides a waiting team-mate, the start needs move status 4, a position outside the goal
    // mouth (|x| over 13369 with |z| up to 951) and nobody reported ahead in the goal.
    if (g.hugState != 0 && a->demo.moveStatus == 4 && !inMouth && !demoActorAheadInGoal(a, 0)) {
        // If he is not yet mirrored as requested, the arrival is dropped and has to be signalled
        // again. If he is, the start waits for stride ratio 3000. In both cases the random switch
        // below is skipped for this frame.
        if ((a->demo.mirrorRequest != 0) != mirrorOf(a)) {
            g.hugState = 0;
        } else if (atRatio(a, 3000.0f)) {
            gs.phase = 2;
            setMirror(a, a->demo.mirrorRequest != 0);
            startDefault(a, 2379);
            anchored(a) = 255;
            demoGroupHugPoint(a, 0, static_cast<float>(g.slotFrames[0]));
            a->st.subState = 32;
        }
        return;
    }
    if (d2Target(a) < sq(10.0f) && sceneReady())
        demoPatternSwitchRandom(a);
}

// ---- pattern 58

void originPoint(const demoGoalScene& gs, float* x, float* z)
{
    const demoCelebrationGroupRecord& g = group();
    // Gives the place where the scorer should start: an offset from the hug origin, turned by
    // hugFacing[1] and sided by sideFlag. All of these must be set before the call, as id102 does.
    demoOffsetPoint(gs.hugOriginX, gs.hugOriginZ, gs.hugFacing[1], g.sideFlag != 0, g.slotA[0], g.slotB[0], 100.0f, x,
                    z);
}

void id102(DemoPlayer* a, demoGoalScene& gs)
{
    const bool side = demoHomeSide(a);
    setUp(a, 4, turnFlag(gs) | 0x40, 1, 1);
    gs.hugOriginX = gs.targetX;
    gs.hugOriginZ = gs.targetZ;
    // The facing depends on the end he runs to: 0x4000 for negative z, 0xC000, the opposite way,
    // for the rest.
    gs.hugFacing[1] = gs.targetZ < 0.0f ? 0x4000 : 0xC000;
    group().sideFlag = side ? 1 : 0;
    originPoint(gs, &a->st.targetX, &a->st.targetZ);
    // When he begins close to the start point he takes gait 3 at once; on longer runs id103 makes
    // this change inside sq(10).
    if (d2Target(a) < sq(20.0f)) {
        demoActorSetGait(a, 3, false);
        a->demo.flags &= ~0x40u;
    }
    gs.flags |= 0x08u;
    move(a);
    waitByte(a) = 0;
    a->st.subState = 103;
}

void id103(DemoPlayer* a, demoGoalScene& gs)
{
    float ox = 0.0f, oz = 0.0f;
    originPoint(gs, &ox, &oz);
    // The ray runs from the hug origin through the start point, and the target is moved along it,
    // so he arrives already facing the right way. With other move statuses he heads for the start
    // point itself.
    if (a->demo.moveStatus == 4) {
        const float odist = std::sqrt(d2(gs.hugOriginX, gs.hugOriginZ, ox, oz));
        const std::uint16_t ray = gameAngleOfVector(static_cast<std::int32_t>(ox - gs.hugOriginX),
                                                    static_cast<std::int32_t>(gs.hugOriginZ - oz));
        const std::uint16_t toOrigin = a->angleToPoint(gs.hugOriginX, gs.hugOriginZ);
        const std::uint16_t u = diff(ray, toOrigin);
        const std::uint16_t w = diff(ray, a->st.facing);
        float b = 0.0f;
        // He is out along the ray with the origin behind him (over 157.5 degrees) and faces along
        // it within 22.5, so the target goes 2560 units beyond the start point to keep him
        // straight.
        if (u > 0x7000 && w < 4096) {
            b = odist + 2560.0f;
        } else {
            const float h = std::sqrt(d2(a->st.pos[0], a->st.pos[2], ox, oz));
            // Otherwise the distance along the ray mixes the start point's distance and his own
            // distance from it, each weighted by an angle error. With both errors at 0x4000 the
            // weights are 1.0 and b is odist + h; with both at 0 they are 1.5.
            b = (1.5f - static_cast<float>(u) / 32768.0f) * odist + (1.5f - static_cast<float>(w) / 32768.0f) * h;
        }
        a->st.targetX = gs.hugOriginX + static_cast<float>(gameAngleX(ray, static_cast<std::int32_t>(b)));
        a->st.targetZ = gs.hugOriginZ + static_cast<float>(gameAngleZ(ray, static_cast<std::int32_t>(b)));
    } else {
        a->st.targetX = ox;
        a->st.targetZ = oz;
    }
    move(a);
    // waitByte makes this happen once, when the extras are ready. The start below requires it to
    // be 1, so the motion cannot begin before them.
    if (waitByte(a) == 0 && demoExtrasReady(manager())) {
        demoViewScorerStep(manager());
        waitByte(a) = 1;
    }
    const float toO = d2(a->st.pos[0], a->st.pos[2], ox, oz);
    if (a->demo.gaitClass == 4 && toO < sq(10.0f)) {
        demoActorSetGait(a, 3, false);
        a->demo.flags &= ~0x40u;
    }
    // He has drawn level with the start point in z and faces within 22.5 degrees of the wanted
    // direction. The rest is then snapped: the facing is set exactly and the anchor stored before
    // demoGroupPairedPlace is called with its index.
    if (waitByte(a) == 1 && std::fabs(a->st.pos[2]) >= std::fabs(oz) && diff(a->st.facing, gs.hugFacing[1]) < 4096 &&
        a->demo.moveStatus == 4) {
        demoCelebrationGroupRecord& g = group();
        gs.phase = 2;
        g.sideFlag = demoHomeSide(a) ? 1 : 0;
        startBlend(a, 2488, 10.0f, 2);
        setMirror(a, g.sideFlag != 0);
        a->st.facing = gs.hugFacing[1];
        anchored(a) = 255;
        g.hugX[0] = gs.hugOriginX;
        g.hugY[0] = -128.0f;
        g.hugZ[0] = gs.hugOriginZ;
        demoGroupPairedPlace(a, 0, g.slotFrames[0], 0);
        a->st.subState = 104;
        return;
    }
    // Outside sq(5) the run ends early only if he leaves the pitch. Inside it a facing more than
    // 4096 off ends it, as there is no room left to correct the turn.
    if (toO > sq(5.0f)) {
        if (!onPitch(a))
            cutShort(a, gs);
    } else if (diff(a->st.facing, gs.hugFacing[1]) > 4096) {
        cutShort(a, gs);
    }
}

void id104(DemoPlayer* a)
{
    const std::int32_t t = demoMotionRetargetFrame(a);
    turn(a);
    if (frameOf(a) < 400.0f)
        demoViewScorerStep(manager());
    if (finished(a)) {
        restartLoop(a);
        demoCelebrationEnd(a);
        return;
    }
    // One branch at most runs per frame, and the retarget comes first, so a retarget frame of 300
    // or 190 would hide the release of the anchor or the notice.
    if (t != 0 && atFrame(a, static_cast<float>(t))) {
        homeTarget(a);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    } else if (atFrame(a, 300.0f)) {
        anchored(a) = 0;
    } else if (atFrame(a, 190.0f)) {
        postNotice(15, 9);
    }
}

// ---- the hand-over motions of patterns 36, 72, 76, 85 and 86

void hugPointsFromMotion(DemoPlayer* f)
{
    const demoCelebrationGroupRecord& g = group();
    // Sets a meeting point for each of the six slots. Both callers start the new motion first, so
    // the points belong to that motion and not to the one before it.
    for (std::uint32_t k = 0; k < 6; ++k)
        demoGroupHugPoint(f, k, static_cast<float>(g.slotFrames[k]));
}

void id70(DemoPlayer* a, demoGoalScene& gs)
{
    const std::int32_t t = demoMotionRetargetFrame(a);
    std::int32_t m = 0;
    float cue = 0.0f;
    // Each pattern has one frame at which a waiting team-mate can be taken into the shared motion.
    // With no hug signalled on that frame, the current motion plays to its end; with cue 0 the
    // hand-over is off.
    switch (gs.pattern) {
    case 36: m = 2332, cue = 240.0f; break;
    case 72: m = 2489, cue = 120.0f; break;
    case 76: m = 2646, cue = 110.0f; break;
    default: break;
    }
    turn(a);
    if (finished(a)) {
        restartLoop(a);
        demoCelebrationEnd(a);
        return;
    }
    if (cue != 0.0f && atFrame(a, cue) && group().hugState != 0) {
        anchored(a) = 255;
        startDefault(a, m);
        hugPointsFromMotion(a);
        // Step 32 finishes the shared motion and frees the anchor on the frame pairedRelease
        // gives: 300, 210 or 350 for these three.
        a->st.subState = 32;
        return;
    }
    if (t != 0 && atFrame(a, static_cast<float>(t))) {
        homeTarget(a);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    }
}

void id24(DemoPlayer* a, demoGoalScene& gs)
{
    const std::int32_t t = demoMotionRetargetFrame(a);
    turn(a);
    const float camFrame = gs.pattern == 85 ? 24.0f : 28.0f;
    if (atFrame(a, camFrame) && demoExtrasReady(manager()))
        demoViewScorerStep(manager());
    if (finished(a)) {
        // The move direction is matched to the facing before the loop restarts, so he walks off
        // the way he looks.
        a->st.moveDir = a->st.facing;
        restartLoop(a);
        demoCelebrationEnd(a);
        return;
    }
    // Frame 172 is the one chance for the hand-over. Motions 3201 and 3204 have no entry in
    // pairedRelease, so id32 keeps the anchor until they end, and it steps the view on each of
    // their frames.
    if (atFrame(a, 172.0f) && group().hugState == 1) {
        anchored(a) = 255;
        startDefault(a, gs.pattern == 85 ? 3201 : 3204);
        hugPointsFromMotion(a);
        demoViewScorerStep(manager());
        a->st.subState = 32;
        return;
    }
    if (t != 0 && atFrame(a, static_cast<float>(t))) {
        homeTarget(a);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    }
}

// ---- pattern 48 (the scorer after his first motion)

void id79(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    if (finished(a)) {
        restartLoop(a);
        demoCelebrationEnd(a);
        return;
    }
    demoCelebrationGroupRecord& g = group();
    if (g.hugState != 0) {
        demoHugPointStore(a);
        static constexpr std::int32_t kLead[6] = {2619, 2347, 2624, 2626, 2620, 2622};
        // The class selects the motion and the meeting slot; a class of 6 or more falls back to
        // motion 3219 and slot 0, so neither lookup leaves its range.
        const std::int32_t m = g.approachClass < 6 ? kLead[g.approachClass] : 3219;
        setMirror(a, g.sideFlag != 0);
        startBlend(a, m, 10.0f, 2);
        anchored(a) = 255;
        demoGroupHugPoint(a, g.approachClass < 6 ? g.approachClass : 0, hugFrameOf(a));
        a->st.subState = 80;
        return;
    }
    const float key = loopKeyFrame(a);
    if (key != 0.0f && atFrame(a, key)) {
        // The second team-mate of the group is preferred, then the first. He loops again only if
        // that one is within sq(8) and loops are left; otherwise, and also with an empty group,
        // the celebration ends early.
        const DemoPlayer* second = g.groupCount > 1 ? demoCastAt(manager(), g.members[1]) : nullptr;
        const DemoPlayer* first = g.groupCount > 0 ? demoCastAt(manager(), g.members[0]) : nullptr;
        const DemoPlayer* near = second != nullptr ? second : first;
        if (g.groupCount > 0 && loopCounter(a, 0) != 0 && near != nullptr && d2(a, near) < sq(8.0f)) {
            if (a->anime != nullptr)
                a->anime->setMotionAt(a->anime->f.motionId, loopStartFrame(a));
            --loopCounter(a, 0);
        } else {
            earlyEnd(gs);
        }
        return;
    }
    const float start = loopStartFrame(a);
    if (start != 0.0f && atFrame(a, start))
        demoActorSetGait(a, 2, false);
}

void id80(DemoPlayer* a)
{
    turn(a);
    const std::uint8_t c = group().approachClass;
    // Classes 1 to 3 have a frame at which he leaves for step 118 half the time; the other classes
    // play their motion to the end.
    const float cue = c == 1 ? 98.0f : c == 2 ? 38.0f : c == 3 ? 106.0f : 0.0f;
    if (cue != 0.0f && atFrame(a, cue) && sysRandomNext() % 2 == 0) {
        a->st.subState = 118;
        return;
    }
    if (finished(a)) {
        restartLoop(a);
        anchored(a) = 0;
        demoCelebrationEnd(a);
    }
}

// ---- pattern 49 (the ball)

void ballPathPoint(std::int32_t step, float out[3])
{
    demoManager* m = manager();
    out[0] = out[1] = out[2] = 0.0f;
    if (m == nullptr || m->ball == nullptr)
        return;
    // The step is clamped to the stored path, so a look-ahead past its end gives the last point.
    // Without a ball the point is the origin.
    const std::int32_t i = step < 0 ? 0 : (step >= kBallPathFrames ? kBallPathFrames - 1 : step);
    out[0] = m->ball->pathX[i];
    out[1] = m->ball->pathY[i];
    out[2] = m->ball->pathZ[i];
}

// The match's look-ahead along the ball's path: 44 frames at the full rate.
std::int32_t lookAheadStep()
{
    // A factor of 2 gives 22 steps; the fraction is cut off. A factor of 0 or less counts as 1,
    // which avoids dividing by zero.
    const float f = gameFrameFactor();
    return static_cast<std::int32_t>(44.0f / (f > 0.0f ? f : 1.0f));
}

void keepBallAtHand(DemoPlayer* a) { demoActorBallCarry(a); }

void id84(DemoPlayer* a)
{
    float p[3];
    ballPathPoint(lookAheadStep(), p);
    a->st.targetX = p[0];
    a->st.targetZ = p[2];
    const float bd = d2Target(a);
    setUp(a, bd > sq(4.0f) ? 4 : 3, 0, 1, 1);
    demoManager* m = manager();
    const bool ballFar = m != nullptr && m->ball != nullptr &&
                         d2(a->st.pos[0], a->st.pos[2], m->ball->pos[0], m->ball->pos[2]) > sq(10.0f);
    if (motionOf(a) == 860 || ballFar)
        a->demo.flags |= 0x20;
    // waitByte is cleared here for id87, which uses it to let the gesture towards a team-mate
    // happen once.
    waitByte(a) = 0;
    move(a);
    group().hugState = 0;
    a->st.subState = 85;
}

void id85(DemoPlayer* a, demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    demoManager* m = manager();
    // slotFrames[1] is used twice: as the look-ahead along the ball's path here, and in id86 as
    // the frame from which the ball is carried. So he picks it up where it will be when the motion
    // gets there.
    const std::int32_t i = g.slotFrames[1];
    float p[3];
    ballPathPoint(i, p);
    const float bx = m != nullptr && m->ball != nullptr ? m->ball->pos[0] : p[0];
    const float bz = m != nullptr && m->ball != nullptr ? m->ball->pos[2] : p[2];
    const float toBall = d2(a->st.pos[0], a->st.pos[2], bx, bz);
    const std::uint16_t ballDir = a->angleToPoint(bx, bz);
    std::uint8_t gait = 4;
    // Near the ball he slows to gait 3, or to 2 when it is more than 22.5 degrees off his facing,
    // so that he can turn to it.
    if (toBall < sq(8.0f))
        gait = diff(ballDir, a->st.facing) < 4096 ? 3 : 2;
    demoActorSetGait(a, gait, false);
    // He goes straight for the ball when he is level with the goal mouth or the ball is still in
    // front of x 13465. Otherwise he first aims at a point before the goal, just inside the post,
    // so as not to cut through its side.
    if (std::fabs(a->st.pos[2]) <= 951.0f || std::fabs(p[0]) < 13465.0f) {
        a->st.targetX = p[0];
        a->st.targetZ = p[2];
        a->demo.flags |= 0x10;
    } else {
        a->st.targetX = a->st.pos[0] < 0.0f ? -12953.0f : 12953.0f;
        a->st.targetZ = a->st.pos[2] < 0.0f ? -695.0f : 695.0f;
        a->demo.flags &= ~0x10u;
    }
    move(a);
    const float ax = std::fabs(a->st.pos[0]);
    // Too deep in the goal: he is moved back 16 units per frame and loses his speed in x.
    if (ax > 13778.0f) {
        a->st.pos[0] += a->st.pos[0] < 0.0f ? 16.0f : -16.0f;
        a->st.vel[0] = 0.0f;
    }
    const float az = std::fabs(a->st.pos[2]);
    // He is touching a post. He is pushed 16 units in z to the side he is on, inwards below 963
    // and outwards above: |z| of 940 becomes 924. The ball chase ends early.
    if (ax > 13337.0f && ax < 13906.0f && std::fabs(az - 951.0f) < 128.0f) {
        const float in = az < 963.0f ? -16.0f : 16.0f;
        a->st.pos[2] += a->st.pos[2] < 0.0f ? -in : in;
        a->st.vel[2] = 0.0f;
        earlyEnd(gs);
        return;
    }
    a->setHeadLook(1);
    a->setEyeLook(1);
    const float toP = d2(a->st.pos[0], a->st.pos[2], p[0], p[2]);
    // The pick-up needs the predicted point within sq(1), less than a quarter turn off, and p[1]
    // above -96. He is then faced to the ball, and the motion turns him towards the centre at (0,
    // 0): 1774 below 112.5 degrees, 1773 otherwise, mirrored by the direction of the turn.
    if (p[1] > -96.0f && diff(a->angleToPoint(p[0], p[2]), a->st.facing) < 0x4000 && toP < sq(1.0f)) {
        a->st.facing = a->st.moveDir = a->angleToPoint(p[0], p[2]);
        a->st.targetFacing = a->angleToPoint(0.0f, 0.0f);
        setMirror(a, ccw(a->st.targetFacing, a->st.facing));
        startBlend(a, diff(a->st.targetFacing, a->st.facing) < 20480 ? 1774 : 1773, 10.0f, 2);
        g.hugX[1] = p[0];
        g.hugZ[1] = p[2];
        demoGroupPairedPlace(a, 0, i, 1);
        gs.phase = 2;
        a->st.subState = 86;
        return;
    }
    // He gives up when he has overrun the ball, with the target more than a quarter turn behind,
    // or when the ball is outside |x| 14674 or |z| 2231.
    const bool behind = diff(a->angleToPoint(a->st.targetX, a->st.targetZ), a->st.facing) > 0x4000;
    if ((toBall < sq(3.0f) && behind) || std::fabs(bx) > 14674.0f || std::fabs(bz) > 2231.0f)
        earlyEnd(gs);
}

void id86(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    // From the pick-up frame on the ball goes with him, and he drifts 4 units per frame towards
    // the middle until |z| is within 823, which brings him clear of the post.
    if (frameOf(a) >= static_cast<float>(group().slotFrames[1])) {
        if (std::fabs(a->st.pos[2]) > 823.0f)
            a->st.pos[2] += a->st.pos[2] < 0.0f ? 4.0f : -4.0f;
        keepBallAtHand(a);
    }
    if (finished(a)) {
        restartLoop(a);
        a->st.targetX = a->st.targetZ = 0.0f;
        gs.phase = 3;
        a->st.subState = 87;
    }
}

void id87(DemoPlayer* a)
{
    const std::uint16_t to = a->angleToPoint(a->st.targetX, a->st.targetZ);
    // This step does not call move: facing, move direction and target facing are turned by the
    // same scaled amount, and the speed is raised by hand.
    a->st.facing = plTurnTowardScaled(176, a->st.facing, to);
    a->st.moveDir = plTurnTowardScaled(176, a->st.moveDir, to);
    a->st.targetFacing = plTurnTowardScaled(176, a->st.targetFacing, to);
    demoActorSetGait(a, 4, false);
    const std::int32_t v = a->st.speedPenalty;
    // With a penalty of 0 the speed rises by 14 * 32 / 10 = 44 per call, and it is held at 5888.
    const std::int32_t rate = 14 * (v + 32) / 10;
    if (a->st.speed < 5888)
        a->st.speed = a->st.speed + rate > 5888 ? 5888 : a->st.speed + rate;
    const float key = loopKeyFrame(a);
    if (key != 0.0f && atFrame(a, key) && a->anime != nullptr)
        a->anime->setMotionAt(a->anime->f.motionId, loopStartFrame(a));
    // Done before the returns below, so the ball stays with him even while the scene is not ready.
    keepBallAtHand(a);
    demoCelebrationGroupRecord& g = group();
    if (!sceneReady())
        return;
    if (g.hugState == 1) {
        startBlend(a, 2280, 10.0f, 2);
        anchored(a) = 255;
        demoGroupHugPoint(a, 0, static_cast<float>(g.slotFrames[0]));
        a->st.subState = 88;
        return;
    }
    // Once he is inside |x| 12057, and once per carry, he may signal to a team-mate as he runs.
    if (std::fabs(a->st.pos[0]) < 12057.0f && waitByte(a) == 0) {
        const std::uint8_t side = a->st.side <= 1 ? a->st.side : 0;
        // 255 ends the list. Entries that are missing, himself, or on the wrong side for his
        // mirror are passed over; the first one left is the only one tested, whether it passes or
        // not. He must be within 112.5 degrees and sq(4), at ratio 0 of the stride.
        for (std::uint8_t slot : a->st.nearBySide[side]) {
            if (slot == 255)
                break;
            const DemoPlayer* p = demoCastAt(manager(), slot);
            if (p == nullptr || p == a)
                continue;
            const std::uint16_t dp = dirTo(a, p);
            if (ccw(dp, a->st.facing) != mirrorOf(a))
                continue;
            if (diff(dp, a->st.facing) < 20480 && d2(a, p) < sq(4.0f) && atRatio(a, 0.0f)) {
                startDefault(a, 2279);
                waitByte(a) = 1;
                a->st.subState = 88;
            }
            break;
        }
    }
}

void id88(DemoPlayer* a)
{
    turn(a);
    keepBallAtHand(a);
    if (finished(a)) {
        restartLoop(a);
        // hugState is cleared before the return to step 87, or the same arrival would start motion
        // 2280 again at once.
        group().hugState = 0;
        a->st.subState = 87;
    }
}

// ---- the end of a paired motion (scorer and team-mates)

std::int32_t pairedRelease(std::int32_t m)
{
    // The frame at which a shared motion lets go of its anchor. Both sides of a pair have entries
    // where the numbers come in twos, such as 2280 and 2281; 0 means that the anchor holds until
    // the motion ends.
    switch (m) {
    case 2230: return 306;
    case 2231:
    case 2619:
    case 2620:
    case 2621:
    case 2622:
    case 2623:
    case 2628: return 170;
    case 2280:
    case 2281: return 40;
    case 2332:
    case 2333:
    case 2379:
    case 2380: return 300;
    case 2489:
    case 2490: return 210;
    case 2646:
    case 2647: return 350;
    default: return 0;
    }
}

void id32(DemoPlayer* a, DemoPlayer* f)
{
    turn(a);
    // Set on each frame the step runs and cleared below when the motion ends, together with the
    // anchor.
    hugFlag(a) = 1;
    const std::int32_t m = motionOf(a);
    if (m == 3201 || m == 3204)
        demoViewScorerStep(manager());
    const std::int32_t r = pairedRelease(m);
    if (r != 0 && atFrame(a, static_cast<float>(r)))
        anchored(a) = 0;
    if (!finished(a))
        return;
    anchored(a) = 0;
    hugFlag(a) = 0;
    restartLoop(a);
    // Scorer and team-mates share this step but part here: the scorer's celebration ends, while a
    // team-mate gets a home target, gives up his place in the group (255) and goes to step 52.
    if (a == f) {
        demoCelebrationEnd(a);
        return;
    }
    homeTarget(a);
    setUp(a, 2, 0x40, 4, 1);
    groupPos(a) = 255;
    a->st.subState = 52;
}

}  // namespace

// Gives other files the same release frames id32 uses, as the table itself is local to this one.
std::int32_t demoPairedReleaseFrame(std::int32_t motion) { return pairedRelease(motion); }

// Entry point for one actor's step. Ids without a case go to demoScorerRunHandler, so false means
// that neither knows the id, or that there is no scorer or scene.
bool demoScorerHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    switch (id) {
    case 16: id16(a, *gs); return true;
    case 17: id17(a, *gs); return true;
    case 18: id18(a, *gs); return true;
    case 24: id24(a, *gs); return true;
    case 32: id32(a, f); return true;
    case 53: id53(a, *gs); return true;
    case 54: id54(a, *gs); return true;
    case 70: id70(a, *gs); return true;
    case 79: id79(a, *gs); return true;
    case 80: id80(a); return true;
    case 84: id84(a); return true;
    case 85: id85(a, *gs); return true;
    case 86: id86(a, *gs); return true;
    case 87: id87(a); return true;
    case 88: id88(a); return true;
    case 102: id102(a, *gs); return true;
    case 103: id103(a, *gs); return true;
    case 104: id104(a); return true;
    case 123: id123(a, *gs); return true;
    case 124: id124(a, *gs); return true;
    case 125: id125(a, *gs); return true;
    case 129: id129(a, *gs); return true;
    case 130: id130(a, *gs); return true;
    case 131: id131(a, *gs); return true;
    case 132: id132(a, *gs); return true;
    case 136: id136(a, *gs); return true;
    case 137: id137(a, *gs); return true;
    case 138: id138(a, *gs); return true;
    case 139: move(a); return true;
    default: return demoScorerRunHandler(a, id);
    }
}

}  // namespace game
