// The end of a celebration: the switch to the walk back (pattern 0) or to a
// new pattern, the scorer's walk home with at most one team-mate hugging
// him on the way, and the hug points the paired motions meet at.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoPredict.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/system/utility/sysMath.h"

namespace game {

using namespace celebration;

namespace {

// Brings a scorer from a finished motion onto his way home and runs one paired hug on that way.
// demoCelebrationEnd picks a gait and a waiting time, demoCelebrationRestart resets scene and
// group and chooses the step, and steps 109 and 110 lead through 111 into the walk of 112. The hug
// is a handshake over hugState in the shared group record: the partner's step 115 raises it from 0
// to 1, the scorer's step 112 starts his motion and sets 2, the partner answers and sets 3, and
// demoHugEnd puts it back to 0.
std::uint8_t sideOf(const Player* p) { return p->st.side <= 1 ? p->st.side : 0; }

// Pattern 0's hug motions by approach class: the scorer's and the
// partner's answer (0 none).
struct HugPair {
    std::int32_t scorer, partner;
};
// Both sides of the hug look their motion up here with the same approach class, so the two numbers
// of a row must stay a matching pair. Classes above 4 give the scorer 899 and no answer, in which
// case id115 starts no motion for the partner.
HugPair walkBackHug(std::uint8_t cls)
{
    switch (cls) {
    case 0: return {1870, 1871};
    case 1: return {1660, 1661};
    case 2: return {1872, 1873};
    case 3: return {1664, 1665};
    case 4: return {1662, 1663};
    default: return {899, 0};
    }
}

// Pattern, phase and archive index are left alone; callers set those themselves around this call.
void clearSceneFields(demoGoalScene& g)
{
    g.targetX = g.targetZ = 0.0f;
    g.hugX = g.hugZ = g.hugOriginX = g.hugOriginZ = 0.0f;
    g.hugFacing[0] = g.hugFacing[1] = 0;
    g.teamSlots[0] = g.teamSlots[1] = g.teamSlots[2] = 0;
}

void setUpPattern(demoGoalScene& g)
{
    demoPatternSetUp(g, group().joinCount);
}

// Every cast player of the side, skipping the inactive.
template <class F>
void forSide(std::uint8_t side, F&& fn)
{
    demoManager* m = manager();
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        DemoPlayer* p = demoCastAt(m, i);
        if (p != nullptr && p->st.active != 0 && sideOf(p) == side)
            fn(p);
    }
}

// Only savedAction is written, so a mate keeps his present step until something copies the saved
// id into subState, as demoRunInStep does when he joins.
void queueForMates(DemoPlayer* a, std::uint16_t id)
{
    forSide(sideOf(a), [&](DemoPlayer* p) {
        if (p != a)
            p->st.savedAction = id;
    });
}

// The pattern's motion archive is made resident in archive slot 5.
void makeResident(demoGoalScene& g, std::uint8_t pattern)
{
    // Patterns count from 1 and the archive table from 0, so pattern 102 asks for entry 101.
    // Pattern 0 has no archive.
    const std::uint32_t index =
        pattern >= 1 && pattern <= 117 ? demoCelebrationArchive(static_cast<std::uint32_t>(pattern) - 1u) : kDemoNoArchive;
    // An archive that is already the current one is not requested again, and an index above 138
    // leaves the slot as it is.
    if (index == g.archiveIndex || index > 138)
        return;
    g.archiveIndex = index;
    anmArcRequire(5, anmArcMotionSet(index));
    demoCelebrationSetAsked();
}

void moveKinds(DemoPlayer* a)
{
    forSide(sideOf(a), [&](DemoPlayer* p) { p->demo.moveKind = p == a ? 3 : 4; });
}

}  // namespace

// Samples where the root of the motion now playing will be at the given frame and keeps it as
// meeting point k. The motion, facing and mirroring must be set before the call, since all three
// go into the sample.
void demoGroupHugPoint(DemoPlayer* f, std::uint32_t k, float frame)
{
    if (f == nullptr || f->anime == nullptr || k >= kDemoCelebrationMembers)
        return;
    float s[3];
    demoRootSample(f, f->anime->f.motionId, frame, f->st.facing, mirrorOf(f), false, s);
    demoCelebrationGroupRecord& g = group();
    g.hugX[k] = s[0];
    g.hugY[k] = s[1];
    g.hugZ[k] = s[2];
}

// Makes the partner slide onto meeting point k: the gap between that point and his own sampled
// root is spread over the frames left. A gap of 60 units over 30 frames gives 2 units a frame,
// stored as 512 times the frame factor. The direction goes into words[3].
void demoGroupPairedPlace(DemoPlayer* a, std::int32_t frame, std::int32_t framesLeft, std::uint32_t k)
{
    if (a == nullptr || a->anime == nullptr || k >= kDemoCelebrationMembers)
        return;
    const demoCelebrationGroupRecord& g = group();
    float s[3];
    demoRootSample(a, a->anime->f.motionId, static_cast<float>(frame), a->st.facing, mirrorOf(a), false, s);
    const float dx = g.hugX[k] - s[0];
    const float dz = g.hugZ[k] - s[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    // Zero or negative frames left count as one, which avoids the division by zero and closes the
    // gap in a single frame.
    const float n = static_cast<float>(framesLeft > 0 ? framesLeft : 1);
    a->st.motionSpeed = static_cast<std::int32_t>(d / n * 256.0f * gameFrameFactor());
    a->demo.words[3] = gameAngleOfVector(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(-dz));
    turn(a);
}

void demoVariantBitDraw()
{
    demoGoalScene* g = demoGoalSceneOf();
    if (g == nullptr)
        return;
    g->variantBit = 0;
    // 135 is a multiple of 3, so the bit is set for 90 of the 135 remainders, two times in three.
    // Every other bit of variantBit was cleared just before.
    if ((sysRandomNext() % 135) % 3 != 0)
        g->variantBit |= 1;
}

// Turns the gait of the current motion into the gait to leave with: standing becomes 1, the
// classes 4 to 6 become 4, and 1 to 3 stay. A motion without a gait is sent through step 108
// first, which comes back here by way of demoCelebrationEndRun.
void demoCelebrationEnd(DemoPlayer* a)
{
    demoGoalScene* g = demoGoalSceneOf();
    if (g == nullptr)
        return;
    std::uint8_t c = demoGaitOfMotion(motionOf(a));
    switch (c) {
    case 0:
        a->st.speed = 0;
        c = 1;
        break;
    case 1:
    case 2:
    case 3: break;
    case 4:
    case 5:
    case 6: c = 4; break;
    default:
        if (motionOf(a) == 1461) {
            a->st.speed = 0;
            startDefault(a, 1390);
            c = 1;
            break;
        }
        setUp(a, 2, 0, 1, 1);
        a->st.subState = 108;
        return;
    }
    homeTarget(a);
    const std::int32_t rate = static_cast<std::int32_t>(fps());
    // The wait is drawn in frames, up to 3 seconds for gait 1 and 5 seconds for gaits 3 and 4;
    // gait 2 leaves without one.
    std::int32_t wait = 0;
    if (c == 1)
        wait = gameRandomBelow(3 * rate);
    else if (c == 3 || c == 4)
        wait = gameRandomBelow(5 * rate);
    // Seconds and rest are kept apart because each field holds only 8 bits. At 60 frames a second
    // a wait of 290 becomes 4 seconds and 50 frames, which id110 counts down.
    waitSeconds(a) = static_cast<std::uint8_t>(rate > 0 ? wait / rate : 0);
    waitFrames(a) = static_cast<std::uint8_t>(rate > 0 ? wait % rate : 0);
    setUp(a, c, 0x40, 1, 1);
    g->nextPattern = 0;
    demoCelebrationRestart(a);
    // Step 109 works out its own target straight ahead on each call, so only the other steps get
    // the home target here.
    if (a->st.subState != 109)
        demoGoalTargetHome(a);
    hugFlag(a) = 0;
}

void demoCelebrationEndRun(DemoPlayer* a)
{
    demoActorSetGait(a, 3, false);
    demoCelebrationEnd(a);
}

// Moves scene and group to nextPattern. If that pattern is already running, the actor just goes to
// step 111, which renews the walk back. A non-zero pattern gets its scene set up, but this method
// chooses no step for the actor in that case.
void demoCelebrationRestart(DemoPlayer* a)
{
    demoGoalScene* g = demoGoalSceneOf();
    if (g == nullptr)
        return;
    if (g->nextPattern == g->pattern) {
        a->st.subState = 111;
        return;
    }
    const std::uint8_t next = g->nextPattern;
    group().clear();
    moveKinds(a);
    if (next == 0) {
        // The step depends on how fast he is: gait 2 walks home at once in 112, gaits 3 to 6 need
        // the turn of 109 first, and the slow rest waits in 110.
        switch (a->demo.gaitClass) {
        case 2:
            demoVariantBitDraw();
            demoGoalTargetHome(a);
            a->demo.pendingGait = kDemoNoGait;
            a->st.subState = 112;
            break;
        case 3:
        case 4:
            a->demo.pendingGait = kDemoNoGait;
            demoVariantBitDraw();
            a->demo.flags &= ~0x40u;
            a->st.subState = 109;
            break;
        case 5:
        case 6:
            demoActorSetGait(a, 4, false);
            demoVariantBitDraw();
            a->demo.flags &= ~0x40u;
            a->st.subState = 109;
            break;
        default:
            demoActorSetGait(a, 1, false);
            demoVariantBitDraw();
            a->st.subState = 110;
            break;
        }
        demoTeamMatesReset(a);
    }
    clearSceneFields(*g);
    // The pattern has to be stored before the set-up, which is handed this scene, and nextPattern
    // is made equal so that another restart takes the short way through step 111.
    g->pattern = g->nextPattern = next;
    g->patternCopy = next;
    setUpPattern(*g);
    g->phase = 3;
}

// Sorts the mates of action 51 by distance when the walk back begins. Below 1536 a group member is
// taken out through step 49; a refused man (255) stays refused up to 2560, and beyond that he gets
// a fresh run-in. So a refused mate at 2000 is left alone and one at 3000 may try again.
void demoTeamMatesReset(DemoPlayer* f)
{
    demoCelebrationGroupRecord& grp = group();
    forSide(sideOf(f), [&](DemoPlayer* p) {
        if (p == f || p->st.action != 51)
            return;
        // A mate in the middle of a hug is not touched, or his paired motion would be cut off.
        if (hugFlag(p) == 1 && groupPos(p) != 0)
            return;
        const std::int32_t dist = p->demo.focusDistance;
        if (dist < 1536) {
            if (groupPos(p) == 255)
                return;
            if (groupPos(p) >= 1 && groupPos(p) <= 8) {
                demoGroupRemove(p);
                grp.groupCount = 0;
                return;
            }
        } else if (dist < 2560) {
            if (groupPos(p) == 255)
                return;
            const std::uint16_t id = p->st.subState;
            // Steps 51 and 52, running or queued, are kept for men in the middle distance.
            if (id == 51 || id == 52 || p->st.savedAction == 51 || p->st.savedAction == 52)
                return;
        }
        if (groupPos(p) != 0) {
            groupPos(p) = 0;
            grp.groupCount = 0;
            demoRunInTarget(p);
            const std::uint16_t id = demoRunInId(p);
            p->st.subState = id;
            anchored(p) = 0;
            // Run-in step 3 takes gait 4, step 4 takes gait 3 and step 5 takes gait 2.
            demoActorSetGait(p, id == 3 ? 4 : id == 4 ? 3 : 2, false);
        }
        // Step 114 is what demoRunInStep starts once this mate has been accepted into the group.
        p->st.savedAction = 114;
    });
}

// Draws one of the patterns 102 to 106. The first three involve the mates, so only they queue step
// 133 and rebuild the group; 105 and 106 keep the group record apart from hugState.
void demoPatternSwitchRandom(DemoPlayer* a)
{
    demoGoalScene* g = demoGoalSceneOf();
    if (g == nullptr)
        return;
    const std::uint8_t p = static_cast<std::uint8_t>(102 + sysRandomNext() % 5);
    a->st.subState = 130;
    if (p <= 104)
        queueForMates(a, 133);
    // The target lies 256 units further out than he stands, with the sign of his own half: from x
    // -4000 it is -4256.
    a->st.targetX = (std::fabs(a->st.pos[0]) + 256.0f) * (a->st.pos[0] < 0.0f ? -1.0f : 1.0f);
    a->st.targetZ = a->st.pos[2] < 0.0f ? -6937.0f : 6937.0f;
    clearSceneFields(*g);
    g->pattern = g->patternCopy = p;
    group().hugState = 0;
    if (p <= 104) {
        group().clear();
        setUpPattern(*g);
    }
    makeResident(*g, p);
}

// The new pattern follows from the motion being played: 1838 to 1840 lead to 102, 103 or 104, and
// 1841 to 105 or 106 with the opposite mirroring.
void demoPatternSwitchByMotion(DemoPlayer* a)
{
    demoGoalScene* g = demoGoalSceneOf();
    if (g == nullptr)
        return;
    const std::int32_t m = motionOf(a);
    bool b = false;
    std::uint8_t p = 0;
    if (m >= 1838 && m <= 1840) {
        a->st.subState = 131;
        b = demoHomeSide(a);
        p = static_cast<std::uint8_t>(102 + sysRandomNext() % 3);
    } else if (m == 1841) {
        a->st.subState = 131;
        b = !demoHomeSide(a);
        p = (sysRandomNext() & 1u) != 0 ? 106 : 105;
    }
    if (a->anime != nullptr && mirrorOf(a) != b) {
        const std::int32_t t = static_cast<std::int32_t>(a->anime->getNormTime() * 10000.0f);
        // Mirroring swaps left and right, so the same motion goes on half a cycle away to keep the
        // stride in step. At 0.7 of the cycle that is 7000 plus 5000, wrapped to 2000.
        plMotionPlayAt(a->anime, m, (t + 5000) % 10000);
        blendRestart(a);
    }
    setMirror(a, b);
    if (p != 105 && p != 106)
        queueForMates(a, 133);
    clearSceneFields(*g);
    g->pattern = g->patternCopy = p;
    group().hugState = 0;
    if (p >= 102 && p <= 104) {
        group().clear();
        group().sideFlag = b ? 1 : 0;
        setUpPattern(*g);
    }
    // In phase 2 demoRunInBlocked is active and keeps runners about 1536 units off the scorer.
    g->phase = 2;
    makeResident(*g, p);
}

// Index 0 of the hug facings and hugX, hugZ take the present place, index 1 and the origin the
// place predicted for the end of the motion.
void demoHugOriginStore(DemoPlayer* a, float frame)
{
    demoGoalScene* g = demoGoalSceneOf();
    if (g == nullptr)
        return;
    float x = a->st.pos[0], z = a->st.pos[2];
    const std::uint16_t endFacing = demoPredictMotionEndPos(a, static_cast<std::int32_t>(frame), &x, &z);
    g->hugOriginX = x;
    g->hugOriginZ = z;
    g->hugFacing[1] = endFacing;
    g->hugX = a->st.pos[0];
    g->hugZ = a->st.pos[2];
    g->hugFacing[0] = a->st.facing;
}

// Looks 768 units ahead along the movement. Where that point is near or past the edge the choice
// is fixed, otherwise it is random. For gaits other than 3 the limits are 384 units tighter.
std::uint16_t demoWalkBackTurnMotion(DemoPlayer* a)
{
    const float px = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.moveDir, 768));
    const float pz = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.moveDir, 768));
    if (a->demo.gaitClass == 3) {
        if (std::fabs(px) > 13465.0f || std::fabs(pz) > 8729.0f)
            return 1855;
        static constexpr std::uint16_t kTurns[3] = {1690, 1856, 1855};
        return kTurns[sysRandomNext() % 3];
    }
    if (std::fabs(px) > 13081.0f || std::fabs(pz) > 8345.0f)
        return 1853;
    return (sysRandomNext() & 1u) != 0 ? 1854 : 1853;
}

// True means that the hug can begin: the scorer is under way, clear of the side edge, and the
// partner stands on his target. In the other cases the result is false, and a partner who is
// already too close is dropped from the group and sent to step 146.
bool demoHugPartnerLeaveTest(DemoPlayer* a)
{
    DemoPlayer* f = scorer();
    if (f == nullptr)
        return false;
    float limit = 512.0f;
    if (f->demo.moveStatus == 4 && f->demo.gaitClass != 1) {
        if (!(std::fabs(f->st.pos[2]) > 8473.0f && group().approachClass <= 4))
            return d2Target(a) < sq(1.0f);
        // Close to the side edge, for approach classes up to 4, the partner gives up from three
        // times as far.
        limit = 1536.0f;
    }
    if (d2(a, f) < limit * limit && groupPos(a) != 0) {
        demoCelebrationGroupRecord& g = group();
        if (g.groupCount > 0)
            --g.groupCount;
        groupPos(a) = 255;
        hugFlag(a) = 0;
        a->st.subState = 146;
    }
    return false;
}

// Movement is aligned with the facing the hug ended in, because the following steps walk along
// moveDir. Clearing hugState lets a later partner start the handshake again.
void demoHugEnd(DemoPlayer* a)
{
    a->st.moveDir = a->st.facing;
    hugFlag(a) = 0;
    hugNext(a) = 0;
    anchored(a) = 0;
    group().hugState = 0;
    const std::uint8_t c = demoGaitOfMotion(motionOf(a));
    if (c < kDemoNoGait)
        demoActorSetGait(a, c, false);
}

// ------------------------------------------------------------ handlers

namespace {

// The scorer's half of the hug. The mirroring, facing and motion are set before demoGroupHugPoint
// samples the meeting point, and hugState 2 lets the partner answer in his own step.
void hugStart(DemoPlayer* f, demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    g.hugState = 2;
    demoHugPointStore(f);
    setMirror(f, g.sideFlag != 0);
    f->st.facing = f->st.moveDir;
    startDefault(f, walkBackHug(g.approachClass).scorer);
    blendRestart(f);
    const std::uint32_t k = g.approachClass < 6 ? g.approachClass : 0;
    demoGroupHugPoint(f, k, hugFrameOf(f));
    (void)gs;
    f->st.subState = 113;
}

// A direct way into the walk back for any pattern: it does the work of a restart to pattern 0 but
// goes straight to step 112 with gait 2.
void id33(DemoPlayer* a, demoGoalScene& gs)
{
    hugFlag(a) = 0;
    gs.pattern = gs.patternCopy = 0;
    demoVariantBitDraw();
    clearSceneFields(gs);
    group().clear();
    setUpPattern(gs);
    gs.phase = 3;
    demoTeamMatesReset(a);
    demoGoalTargetHome(a);
    setUp(a, 2, 0x20, 3, 1);
    a->st.subState = 112;
}

// Lets him run out 2048 units straight ahead until a gait is established. At x 12000 facing along
// x the point would be 14048, past 13465, so his home point is used instead.
void id108(DemoPlayer* a)
{
    float x = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.facing, 2048));
    float z = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.facing, 2048));
    if (std::fabs(x) > 13465.0f || std::fabs(z) > 8729.0f)
        demoActorHome(a, &x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
    move(a);
    if (a->demo.moveStatus == 2)
        a->demo.flags &= ~0x40u;
    else if (a->demo.moveStatus == 3 || a->demo.moveStatus == 4)
        demoCelebrationEndRun(a);
}

// These are exactly the motions demoWalkBackTurnMotion can return.
bool isWalkBackTurn(std::int32_t m) { return m == 1690 || (m >= 1853 && m <= 1856); }

void id109(DemoPlayer* a)
{
    a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.moveDir, 512));
    a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.moveDir, 512));
    // Until his turn starts he would walk on straight ahead: off the pitch
    // he heads home instead.
    if (std::fabs(a->st.targetX) > 13465.0f || std::fabs(a->st.targetZ) > 8729.0f)
        homeTarget(a);
    if (isWalkBackTurn(motionOf(a))) {
        turn(a);
        if (finished(a)) {
            restartLoop(a);
            homeTarget(a);
            a->st.subState = 111;
        }
        return;
    }
    move(a);
    float hx = 0.0f, hz = 0.0f;
    demoActorHome(a, &hx, &hz);
    const std::uint16_t toHome = a->angleToPoint(hx, hz);
    // Home within 67.5 degrees of his facing needs no turn motion.
    if (diff(toHome, a->st.facing) < 0x3000) {
        a->st.targetX = hx;
        a->st.targetZ = hz;
        a->st.subState = 110;
        return;
    }
    if (a->demo.moveStatus != 3 && a->demo.moveStatus != 4)
        return;
    // Drawn anew on each call until the stride fits, so the motion that finally starts is the one
    // of the last draw.
    const std::uint16_t turnMotion = demoWalkBackTurnMotion(a);
    a->st.targetFacing = toHome;
    const bool l = static_cast<std::uint16_t>(a->st.facing - toHome) <= 0x8000;
    // 65535: the last frame of the stride.
    const std::int32_t b = (turnMotion == 1853 || turnMotion == 1854) ? 65535 : 0;
    // The turn must start on the matching foot: with b at 0 he waits for ratio 0 if the mirroring
    // already agrees, else for 5000, half a stride later.
    const std::int32_t r = l == mirrorOf(a) ? b : (b + 5000) % 10000;
    if (!atRatio(a, static_cast<float>(r)))
        return;
    setMirror(a, l);
    startBlend(a, turnMotion, 4.0f, 2);
    // The step stays 109; the next call recognises the turn motion and waits for its end.
    setUp(a, 2, 0x40, 1, 1);
}

void id110(DemoPlayer* a)
{
    move(a);
    if (waitFrames(a) != 0) {
        --waitFrames(a);
    } else if (waitSeconds(a) != 0) {
        --waitSeconds(a);
        const std::uint32_t rate = fps();
        // This call counts as a frame itself, hence rate minus 1. One second and 2 frames at 60
        // take 2, 1 and 59 calls, 62 in all.
        waitFrames(a) = static_cast<std::uint8_t>(rate > 0 ? rate - 1 : 0);
    }
    if (waitFrames(a) == 0 && waitSeconds(a) == 0 && a->demo.moveStatus == 4)
        a->st.subState = 111;
}

// The common entry to the walk home: pattern 0 is forced, scene and group are rebuilt and the
// mates sorted again before step 112 takes over.
void id111(DemoPlayer* a, demoGoalScene& gs)
{
    if (gs.pattern != 0)
        gs.pattern = gs.patternCopy = 0;
    clearSceneFields(gs);
    group().clear();
    setUpPattern(gs);
    gs.phase = 3;
    demoTeamMatesReset(a);
    homeTarget(a);
    setUp(a, 2, motionOf(a) == 860 ? 0x60 : 0x40, 3, 1);
    move(a);
    a->st.subState = 112;
}

void id112(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    if (group().hugState == 1)
        hugStart(a, gs);
}

void id113(DemoPlayer* a)
{
    turn(a);
    demoHugFrameHold(a);
    if (!finished(a))
        return;
    // demoHugEnd comes first because the restart may choose by the gait it sets. demoHugPointStore
    // made nextPattern 0, so with pattern 0 running this leads to step 111.
    demoHugEnd(a);
    demoCelebrationRestart(a);
    restartLoop(a);
    if (demoGaitOfMotion(motionOf(a)) == 1)
        demoActorSetGait(a, 1, false);
    blendRestart(a);
}

void id114(DemoPlayer* a, DemoPlayer* f)
{
    demoCelebrationGroupRecord& g = group();
    demoVariantBitDraw();
    setUp(a, 2, motionOf(a) == 860 ? 0x60 : 0x40, 4, 1);
    // The angle between the partner and the scorer's way decides the hug: up to about 34 degrees a
    // random class 0 or 1, up to 56 class 2, below 90 class 3, else 4. At 8192, or 45 degrees, it
    // is class 2.
    const std::uint16_t c = diff(dirTo(f, a), f->angleToPoint(f->st.targetX, f->st.targetZ));
    if (c <= 6143)
        g.approachClass = static_cast<std::uint8_t>(sysRandomNext() & 1u);
    else if (c <= 10239)
        g.approachClass = 2;
    else if (c < 0x4000)
        g.approachClass = 3;
    else
        g.approachClass = 4;
    // Fixed once here, so that approach and both motions use the same side.
    g.sideFlag = ccw(dirTo(f, a), f->st.facing) ? 1 : 0;
    a->st.subState = 115;
}

void id115(DemoPlayer* a, DemoPlayer* f)
{
    demoCelebrationGroupRecord& g = group();
    const std::uint8_t u = g.approachClass < 6 ? g.approachClass : 0;
    // While still far off he aims further ahead for classes 0 to 2, and the extra falls away as he
    // closes in.
    float b = g.slotB[u];
    if (d2(f, a) >= sq(6.0f)) {
        if (u == 0)
            b += 1.0f;
        else if (u == 1)
            b += 2.5f;
        else if (u == 2)
            b += 5.0f;
    }
    demoActorOffsetTarget(a, f, g.slotA[u], b, 0.0f, 2, g.sideFlag != 0);
    const float rate = static_cast<float>(fps());
    // At 60 frames a second this is a squared distance above 775, about 28 units from the target;
    // at 30 it is about 39.
    if (d2Target(a) * (rate / 60.0f * 256.0f) / 6400.0f > 31.0f) {
        if (diff(a->st.facing, f->st.facing) < 0x3000 && a->demo.gaitClass == f->demo.gaitClass)
            demoActorGaitUp(a);
    } else {
        demoActorSetGait(a, 3, false);
    }
    move(a);
    if (d2Target(a) <= 3686399.0f) {
        a->demo.flags &= ~0x40u;
        f->demo.flags &= ~0x40u;
    }
    if (g.hugState == 0 && demoHugPartnerLeaveTest(a))
        g.hugState = 1;
    // The leave test may have moved him to another step, which must not be overwritten below.
    if (a->st.subState != 115)
        return;
    if (g.hugState == 2) {
        g.hugState = 3;
        demoActorHugReady(a);
        a->st.savedAction = 52;
        const std::uint16_t k = g.slotAngle[u];
        // hugStart has already turned the scorer to his movement, so the partner's facing is taken
        // relative to that, with the angle negated when mirrored.
        a->st.facing = static_cast<std::uint16_t>(mirrorOf(f) ? f->st.facing - k : f->st.facing + k);
        setMirror(a, mirrorOf(f));
        const std::int32_t answer = walkBackHug(u).partner;
        if (answer != 0)
            startDefault(a, answer);
        blendRestart(a);
        // Comes after the motion start, since it samples the motion now playing.
        demoGroupPairedPlace(a, 0, g.slotFrames[u], u);
        a->st.subState = 116;
        return;
    }
    if (u <= 2) {
        const auto leave = [&](std::uint16_t id) {
            if (g.groupCount > 0)
                --g.groupCount;
            groupPos(a) = 255;
            hugFlag(a) = 0;
            a->st.subState = id;
        };
        // Passing the scorer on the outside, or facing within 45 degrees of his direction, spoils
        // these front hugs, so the partner gives up.
        if (std::fabs(a->st.pos[0]) > std::fabs(f->st.pos[0]) || diff(a->st.facing, f->st.facing) < 8193)
            leave(146);
        else if (f->demo.moveStatus != 4 && d2(a, f) < sq(4.0f))
            leave(147);
    }
}

void id116(DemoPlayer* a)
{
    turn(a);
    demoHugFrameHold(a);
    if (!finished(a))
        return;
    // savedAction was set to 52 when the hug began. Position 255 keeps him from joining again
    // until a reset reopens it.
    a->st.subState = a->st.savedAction;
    hugFlag(a) = 0;
    hugNext(a) = 0;
    anchored(a) = 0;
    groupPos(a) = 255;
    restartLoop(a);
    if (a->st.subState == 52) {
        homeTarget(a);
        const std::uint8_t c = demoGaitOfMotion(motionOf(a));
        setUp(a, c < kDemoNoGait ? c : 1, 0x40, 2, 1);
    }
}

}  // namespace

// False without a scorer or scene, or for a foreign id, lets demoCelebrationHandler try its next
// handler.
bool demoGroupEndHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    switch (id) {
    case 33: id33(a, *gs); return true;
    case 108: id108(a); return true;
    case 109: id109(a); return true;
    case 110: id110(a); return true;
    case 111: id111(a, *gs); return true;
    case 112: id112(a, *gs); return true;
    case 113: id113(a); return true;
    case 114: id114(a, f); return true;
    case 115: id115(a, f); return true;
    case 116: id116(a); return true;
    default: return false;
    }
}

}  // namespace game
