// The team-mates who joined the scorer: the run to their place beside him,
// the word that they have arrived (hug state 1), the answer to his hug
// motion and the way off afterwards.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActorOffsets.h"

namespace game {

using namespace celebration;

namespace {

// The side flag: the actor lies counter-clockwise of the reference
// direction as seen from the scorer.
std::uint8_t sideAgainst(std::uint16_t ref, const DemoPlayer* f, const DemoPlayer* a)
{
    // The result is 1 when (ref - direction to the mate) mod 65536 is at most 32768. With ref 0, a
    // mate at 60000 gives 5536 and so 1, and a mate at 8192 gives 57344 and so 0. Equal and
    // exactly opposite directions both give 1.
    return ccw(ref, dirTo(f, a)) ? 1 : 0;
}

// The clamp matches the one in hug(), so scorer and mate index the slot arrays with the same
// class.
std::uint8_t cls() { return group().approachClass < 6 ? group().approachClass : 0; }

// The extra distance goes onto slotB alone, and the mirror comes from the group's side flag, not
// from the scorer's motion. Callers follow this with move(), which runs to st.targetX/Z.
void slotTarget(DemoPlayer* a, const DemoPlayer* f, std::uint8_t k, float extra)
{
    const demoCelebrationGroupRecord& g = group();
    demoActorOffsetTarget(a, f, g.slotA[k], g.slotB[k] + extra, 0.0f, 2, g.sideFlag != 0);
}

// The same with the scorer's facing taken toward another direction.
void slotTargetFacing(DemoPlayer* a, DemoPlayer* f, std::uint8_t k, float extra, std::uint16_t facing)
{
    // The scorer's own facing is borrowed for the calculation and must be put back before
    // returning, or the mate's handler would turn the scorer.
    const std::uint16_t kept = f->st.facing;
    f->st.facing = facing;
    slotTarget(a, f, k, extra);
    f->st.facing = kept;
}

// Starts the mate's half of a paired hug from the scorer's present mirror and facing, so the
// scorer's motion must already be running when this is called.
void answer(DemoPlayer* a, const DemoPlayer* f, std::int32_t motion, std::uint8_t k, bool tenFrames,
            std::int32_t frame = 0)
{
    const demoCelebrationGroupRecord& g = group();
    // The mirror has to be copied before the motion starts, because startBlend() and
    // startDefault() pass the actor's current mirror on.
    setMirror(a, mirrorOf(f));
    const std::uint16_t off = g.slotAngle[k];
    // The offset changes sign with the mirror, and the cast keeps the angle within 16 bits. A
    // scorer facing 1000 with offset 2000 gives 3000 unmirrored, or 64536 mirrored.
    a->st.facing = static_cast<std::uint16_t>(mirrorOf(f) ? f->st.facing - off : f->st.facing + off);
    hugFlag(a) = 1;
    anchored(a) = 255;
    if (tenFrames)
        startBlend(a, motion, 10.0f, 2);
    else
        startDefault(a, motion);
    blendRestart(a);
    demoGroupPairedPlace(a, frame, g.slotFrames[k], k);
}

// Takes the mate out of the group and hands him to another state. Each call takes one off the
// count, so a handler must not reach it twice in one step. The test for zero keeps the count from
// wrapping.
void leave(DemoPlayer* a, std::uint16_t id)
{
    demoCelebrationGroupRecord& g = group();
    if (g.groupCount > 0)
        --g.groupCount;
    hugFlag(a) = 0;
    groupPos(a) = 255;
    a->st.subState = id;
}

// Reads the bit that the kit's function of the same name sets. Unqualified calls inside this
// unnamed namespace find this one first.
bool earlyEnd(const demoGoalScene& gs) { return (gs.flags & 0x02u) != 0; }
// At 256 units to the metre this is beyond about 50.6 m in x and within about 3.8 m of the centre
// line in z, at either end of the pitch.
bool nearGoal(const DemoPlayer* a) { return std::fabs(a->st.pos[0]) > 12953.0f && std::fabs(a->st.pos[2]) < 963.0f; }
bool inGoalMouth(const DemoPlayer* p) { return demoActorAheadInGoal(p, 0); }

// The end of a hug: back to the walk home.
void toWalkBack(DemoPlayer* a)
{
    anchored(a) = 0;
    hugFlag(a) = 0;
    restartLoop(a);
    homeTarget(a);
    setUp(a, 2, 0x40, 4, 1);
    groupPos(a) = 255;
    a->st.subState = 52;
}

// ---- pattern 3

void id19(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    const std::uint16_t toT = f->angleToPoint(gs.targetX, gs.targetZ);
    // A full turn is 65536, so the limits are 11.25, 33.75 and 45 degrees off the line to the
    // target. Between the last two, distance decides: 7000 gives class 1 at 8 m but class 2 at 12
    // m.
    const std::uint16_t d = diff(dirTo(f, a), toT);
    if (d <= 2048)
        g.approachClass = 0;
    else if (d <= 6144)
        g.approachClass = 1;
    else if (d > 8192)
        g.approachClass = 2;
    else
        g.approachClass = d2(f, a) < sq(10.0f) ? 1 : 2;
    setUp(a, 4, 0x20, 2, 1);
    // id20() tests for hug state 2 before anything else, so a value left from an earlier hug would
    // start the answer at once.
    g.hugState = 0;
    g.sideFlag = sideAgainst(toT, f, a);
    a->st.subState = 20;
}

// Runs the mate to his slot and shakes hands with the scorer through hugState: this handler sets 1
// on arrival, hug() sets 2 when the scorer's motion starts, and the next step here then plays the
// answer.
void id20(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    const std::uint8_t k = cls();
    if (g.hugState == 2) {
        static constexpr std::int32_t kAnswer[3] = {1875, 1877, 1879};
        // The class can be as high as 5 but there are only three answers, so a higher class takes
        // the first motion.
        answer(a, f, kAnswer[k < 3 ? k : 0], k, false);
        // answer() sets only the facing, so the move direction is brought in line here.
        a->st.moveDir = a->st.facing;
        a->st.subState = 21;
        return;
    }
    const bool on17 = f->st.subState == 17;
    // From 5 m outward he aims at a point further out along the slot's offset. Inside 5 m the
    // extra is zero and he closes on the slot itself.
    float extra = 0.0f;
    if (d2(f, a) >= sq(5.0f))
        extra = k == 0 ? 1.5f : k == 1 ? 3.5f : 5.5f;
    // Until the scorer is in state 17 with move status 4, his facing need not point along the run,
    // so the slot is laid out as if he already faced the celebration target.
    if (on17 && f->demo.moveStatus == 4)
        slotTarget(a, f, k, extra);
    else
        slotTargetFacing(a, f, k, extra, f->angleToPoint(gs.targetX, gs.targetZ));
    demoActorFollowGait(f, a);
    move(a);
    if (earlyEnd(gs) || d2(f, a) < sq(1.0f)) {
        leave(a, 146);
        return;
    }
    // For classes 1 and 2, a slot more than 90 degrees off the scorer's facing means the mate has
    // overrun it, so he gives up.
    if (k != 0 && on17 && diff(a->angleToPoint(a->st.targetX, a->st.targetZ), f->st.facing) > 0x4000) {
        leave(a, 146);
        return;
    }
    if (on17 && f->demo.moveStatus == 4 && diff(f->st.moveDir, f->st.facing) < 8192) {
        leave(a, 146);
        return;
    }
    // He keeps running this close to the goal, but no arrival is reported. The tests for leaving
    // above still apply.
    if (nearGoal(a))
        return;
    if (on17 && d2Target(a) < sq(k != 0 ? 1.5f : 1.0f)) {
        if (f->demo.moveStatus == 4)
            g.hugState = 1;
        else
            leave(a, 146);
    }
}

void id21(DemoPlayer* a)
{
    demoCelebrationGroupRecord& g = group();
    turn(a);
    demoHugFrameHold(a);
    // An actor without an animator counts as finished, so he cannot stick in this state.
    if (!finished(a))
        return;
    hugFlag(a) = 0;
    hugNext(a) = 0;
    groupPos(a) = 255;
    anchored(a) = 0;
    if (g.groupCount > 0)
        --g.groupCount;
    g.hugState = 0;
    restartLoop(a);
    // Read after restartLoop(), so that the gait comes from the motion now playing and not from
    // the finished hug. A motion without a gait falls back to 1.
    const std::uint8_t c = demoGaitOfMotion(motionOf(a));
    setUp(a, c < kDemoNoGait ? c : 1, 0x40, 2, 1);
    a->st.subState = 3;
}

// ---- pattern 56

void id55(DemoPlayer* a, DemoPlayer* f)
{
    demoCelebrationGroupRecord& g = group();
    float x = 0.0f, z = 0.0f;
    demoOffsetPoint(f->st.pos[0], f->st.pos[2], f->st.facing, f->demo.mirrorRequest != 0, g.slotA[0], g.slotB[0],
                    100.0f, &x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
    demoActorFollowGait(f, a);
    a->demo.flags &= ~0x40u;
    move(a);
    // Arrival is judged afresh each step: it is cleared here and set again below only while the
    // mate is within 1 m of his slot and within 45 degrees of the scorer's facing.
    g.hugState = 0;
    if (f->st.subState != 54 && f->st.subState != 32) {
        a->st.subState = 145;
        return;
    }
    // The scorer's motion itself is the cue here, since the hug state has just been cleared.
    if (motionOf(f) == 2379) {
        answer(a, f, 2380, 0, false);
        a->st.subState = 32;
        return;
    }
    if (sceneReady() && d2Target(a) < sq(1.0f) && diff(a->st.facing, f->st.facing) < 8192)
        g.hugState = 1;
}

// ---- pattern 29

void id59(DemoPlayer* a, const demoGoalScene& gs)
{
    setUp(a, 4, (gs.flags & 0x08u) != 0 ? 0u : 0x20u, 1, 1);
    a->st.subState = 60;
}

// ---- pattern 48

void id81(DemoPlayer* a, DemoPlayer* f)
{
    demoCelebrationGroupRecord& g = group();
    a->demo.flags |= 0x04;
    move(a);
    // The class limits are 33.75, 56.25, 101.25 and 135 degrees off the scorer's facing. A
    // difference of 20000, about 110 degrees, gives class 4. Almost straight ahead, classes 0 and
    // 1 are drawn at random.
    const std::uint16_t d = diff(dirTo(f, a), f->st.facing);
    if (d < 6144)
        g.approachClass = static_cast<std::uint8_t>(sysRandomNext() & 1u);
    else if (d < 10240)
        g.approachClass = 2;
    else if (d < 0x4800)
        g.approachClass = 3;
    else if (d < 0x6000)
        g.approachClass = 4;
    else
        g.approachClass = 5;
    g.sideFlag = sideAgainst(f->st.facing, f, a);
    a->st.subState = 82;
}

void id82(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    a->st.targetX = f->st.pos[0];
    a->st.targetZ = f->st.pos[2];
    const std::int32_t fm = motionOf(f);
    const float loopStart = loopStartFrame(f);
    // Before the loop starts, the gait is chosen from the frames left: at frame 60 with a loop
    // start of 90, that is 30 frames.
    if (fm == 1668 && frameOf(f) < loopStart)
        demoActorGaitForDistance(loopStart - frameOf(f), a, 3);
    else if (fm == 1668)
        demoActorFollowGait(f, a);
    else
        demoActorSetGait(a, 2, false);
    a->demo.flags &= ~0x40u;
    move(a);
    if (earlyEnd(gs)) {
        if (g.groupCount > 0)
            --g.groupCount;
        groupPos(a) = 255;
        a->st.subState = 145;
        return;
    }
    static constexpr std::int32_t kLead[6] = {2619, 2347, 2624, 2626, 2620, 2622};
    static constexpr std::int32_t kAnswer[6] = {2628, 2348, 2625, 2627, 2621, 2623};
    // The scorer's motion, not the stored class, picks the answer and the slot, so the pair fits
    // whichever lead he plays. Lead 2624 is entry 2, answered by 2625 at slot 2.
    for (std::uint8_t k = 0; k < 6; ++k)
        if (fm == kLead[k]) {
            answer(a, f, kAnswer[k], k, true);
            a->st.subState = 83;
            return;
        }
    if (fm == 1668 && d2Target(a) > sq(1.0f)) {
        if (d2(f, a) < sq(0.5f)) {
            leave(a, 146);
            return;
        }
        // Between 1 and 2 m away he waits for the loop to start. Arrival counts only from the loop
        // start up to the loop key frame, so at 1.5 m he reports it inside that window, while at 3
        // m he just keeps running.
        if (d2Target(a) > sq(2.0f) || (sceneReady() && frameOf(f) >= loopStart)) {
            if (inGoalMouth(f))
                leave(a, 146);
            else if (sceneReady() && frameOf(f) >= loopStart && frameOf(f) < loopKeyFrame(f) &&
                     d2Target(a) <= sq(2.0f))
                g.hugState = 1;
        }
        return;
    }
    // Reached when the scorer plays neither a lead nor 1668, or when the mate is already within 1
    // m without a lead having begun.
    leave(a, 146);
}

void id83(DemoPlayer* a, DemoPlayer* f)
{
    turn(a);
    demoHugFrameHold(a);
    // Once the follow-up has started, the mate's motion no longer matches a case, so the blend is
    // not restarted on later steps.
    if (f->st.subState == 118) {
        const std::int32_t m = motionOf(a);
        const std::int32_t to = m == 2348 ? 2739 : m == 2625 ? 2744 : m == 2627 ? 2749 : 0;
        if (to != 0)
            startBlend(a, to, 8.0f, 2);
    }
    if (finished(a))
        toWalkBack(a);
}

// ---- pattern 49

void id89(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    // More than 10 m away he aims 8 further out along the slot's offset. The mirror here follows
    // the scorer's motion, not the side flag.
    const float extra = d2(f, a) > sq(10.0f) ? 8.0f : 0.0f;
    demoActorOffsetTarget(a, f, g.slotA[0], g.slotB[0] + extra, 0.0f, 2, mirrorOf(f));
    demoActorFollowGait(f, a);
    move(a);
    if (motionOf(f) == 2280) {
        answer(a, f, 2281, 0, false);
        a->st.subState = 32;
        return;
    }
    // A difference above 135 degrees means the two are nearly face to face.
    if (d2Target(a) < sq(1.5f) && diff(a->st.facing, f->st.facing) > 0x6000) {
        if (f->st.subState == 87)
            g.hugState = 1;
        else
            leave(a, 146);
        return;
    }
    // He keeps running only while he is no further from the halfway line than the scorer and their
    // facings differ by at least 67.5 degrees. Otherwise he has passed his chance and leaves.
    if (!earlyEnd(gs) && std::fabs(a->st.pos[0]) <= std::fabs(f->st.pos[0]) &&
        diff(a->st.facing, f->st.facing) > 0x2FFF)
        return;
    leave(a, 146);
}

// ---- patterns 1 and 2

void id126(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    const std::uint16_t toT = f->angleToPoint(gs.targetX, gs.targetZ);
    const std::uint16_t d = diff(dirTo(f, a), toT);
    // The limits are 22.5 and 45 degrees: 4096 is still class 0, 8192 still class 1 and 8193
    // already class 2.
    g.approachClass = d <= 4096 ? 0 : d < 8193 ? 1 : 2;
    setUp(a, 4, 0x24, 2, 1);
    // setUp() can only add flags through its argument, so 0x40 is cleared separately after it.
    a->demo.flags &= ~0x40u;
    g.hugState = 0;
    // The scorer's home side with his facing toward the celebration target.
    const std::uint16_t kept = f->st.facing;
    f->st.facing = toT;
    g.sideFlag = demoHomeSide(f) ? 1 : 0;
    f->st.facing = kept;
    a->st.subState = 127;
}

void id127(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    const std::uint8_t k = cls();
    if (g.hugState == 2) {
        static constexpr std::int32_t kAnswer[3] = {1861, 1863, 1865};
        answer(a, f, kAnswer[k < 3 ? k : 0], k, false);
        a->st.subState = 128;
        return;
    }
    const bool on124 = f->st.subState == 124;
    float extra = 0.0f;
    if (d2(f, a) >= sq(6.0f))
        extra = k == 0 ? 2.5f : k == 1 ? 3.5f : 5.5f;
    if (on124 && f->demo.moveStatus == 4)
        slotTarget(a, f, k, extra);
    else
        slotTargetFacing(a, f, k, extra, f->angleToPoint(gs.targetX, gs.targetZ));
    demoActorFollowGait(f, a);
    move(a);
    if (earlyEnd(gs) || d2(f, a) < sq(1.0f)) {
        leave(a, 146);
        return;
    }
    if (on124) {
        if ((k != 0 && diff(a->angleToPoint(a->st.targetX, a->st.targetZ), f->st.facing) > 0x4000) ||
            (f->demo.moveStatus == 4 && diff(f->st.moveDir, f->st.facing) < 8192)) {
            leave(a, 146);
            return;
        }
        // Class 2 arrives alongside: the two must be level to within 1 m in z as well as near the
        // slot. The return keeps the arrival tests below for the other classes.
        if (k == 2) {
            if (std::fabs(std::fabs(a->st.pos[2]) - std::fabs(f->st.pos[2])) < 256.0f && f->demo.moveStatus == 4 &&
                !inGoalMouth(f) && d2Target(a) < sq(2.0f))
                g.hugState = 1;
            return;
        }
    }
    // 20992 is about 115 degrees. A smaller difference means the mate is not running against the
    // scorer's direction closely enough for these answers.
    if (k != 2 && a->demo.moveStatus == 4 && diff(a->st.facing, f->st.moveDir) < 20992) {
        leave(a, 146);
        return;
    }
    if (nearGoal(a) || !on124)
        return;
    if (d2Target(a) < sq(k == 1 ? 2.0f : 1.0f)) {
        if (f->demo.moveStatus == 4 && !inGoalMouth(f)) {
            g.hugState = 1;
        } else {
            if (g.groupCount > 0)
                --g.groupCount;
            a->st.subState = 146;
        }
    }
}

void id128(DemoPlayer* a, DemoPlayer* f)
{
    turn(a);
    demoHugFrameHold(a);
    if (motionOf(f) >= 2230) {
        const std::int32_t m = motionOf(a);
        // Each answer has its own continuation for when the scorer moves on to a motion from 2230
        // up: 1863 goes to 2663 over 8 frames.
        const std::int32_t to = m == 1861 ? 2658 : m == 1863 ? 2663 : m == 1865 ? 2668 : 0;
        if (to != 0)
            startBlend(a, to, 8.0f, 2);
    }
    if (finished(a)) {
        restartLoop(a);
        anchored(a) = 0;
        a->st.subState = 51;
    }
}

// ---- patterns 102-104

void id133(DemoPlayer* a, DemoPlayer* f)
{
    demoCelebrationGroupRecord& g = group();
    g.approachClass = diff(dirTo(f, a), f->st.facing) > 0x6000 ? 1 : 0;
    a->demo.flags &= ~0x44u;
    g.hugState = 0;
    g.sideFlag = demoHomeSide(f) ? 1 : 0;
    a->st.subState = 134;
}

void id134(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    // This approach has two answers only, so any class above 1 is treated as 0.
    const std::uint8_t k = cls() <= 1 ? cls() : 0;
    if (g.hugState == 2) {
        answer(a, f, k == 0 ? 1867 : 1869, k, false);
        a->st.moveDir = a->st.facing;
        a->st.subState = 135;
        return;
    }
    slotTarget(a, f, k, 0.0f);
    demoActorFollowGait(f, a);
    move(a);
    if (earlyEnd(gs)) {
        if (g.groupCount > 0)
            --g.groupCount;
        groupPos(a) = 255;
        a->st.subState = 146;
        return;
    }
    if (sceneReady() && d2Target(a) < sq(1.0f) && f->st.subState == 131 && f->demo.moveStatus == 4 && !inGoalMouth(f))
        g.hugState = 1;
}

void id135(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    turn(a);
    // The continuation depends on the pattern as well as the mate's motion: 1867 becomes 2719 in
    // pattern 103 and 2724 in the others.
    if (motionOf(f) >= 2230) {
        const std::int32_t m = motionOf(a);
        std::int32_t to = 0;
        if (m == 1867)
            to = gs.pattern == 103 ? 2719 : 2724;
        else if (m == 1869)
            to = gs.pattern == 103 ? 2729 : 2734;
        if (to != 0)
            startBlend(a, to, 8.0f, 2);
    }
    if (finished(a)) {
        restartLoop(a);
        anchored(a) = 0;
        a->st.subState = 51;
    }
}

// ---- pattern 108

void id140(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    a->st.targetX = f->st.pos[0];
    a->st.targetZ = f->st.pos[2];
    // Class 1 is a mate less than 112.5 degrees off the scorer's line to the target, class 0 one
    // further behind.
    g.approachClass = diff(f->angleToPoint(gs.targetX, gs.targetZ), dirTo(f, a)) < 20480 ? 1 : 0;
    setUp(a, 5, 0x24, 2, 1);
    move(a);
    a->st.subState = 141;
}

void id141(DemoPlayer* a, DemoPlayer* f, demoGoalScene& gs)
{
    demoCelebrationGroupRecord& g = group();
    const std::uint8_t k = cls();
    // A hug that has begun is exempt, because the scorer is already in his motion and needs the
    // answer.
    if ((gs.flags & 0x10u) != 0 && g.hugState != 2) {
        a->st.subState = 143;
        return;
    }
    // The product is positive only when both target coordinates have the same sign. A target on
    // either axis gives zero and does not count.
    if (f->st.subState == 137 && f->st.targetX * f->st.targetZ > 0.0f) {
        setUp(a, 2, 0, a->demo.moveKind, 1);
        a->st.subState = 5;
        return;
    }
    if (k == 1 && d2(f, a) > sq(6.0f))
        slotTarget(a, f, 1, 3.5f);
    else
        slotTarget(a, f, k, 0.0f);
    demoActorFollowGait(f, a);
    move(a);
    if (g.hugState == 2) {
        // Only classes 0 and 1 have an answer motion, so a higher class is sent off instead of
        // being paired.
        if (k > 1) {
            setUp(a, 2, 0, a->demo.moveKind, 1);
            a->st.subState = 5;
            return;
        }
        answer(a, f, k == 0 ? 2503 : 2690, k, true);
        a->st.subState = 142;
        return;
    }
    g.hugState = 0;
    if (k == 1 && (std::fabs(f->st.pos[2]) > std::fabs(a->st.pos[2]) ||
                   (a->demo.moveStatus == 4 && diff(f->st.moveDir, a->st.facing) < 0x4800))) {
        leave(a, 146);
        return;
    }
    // 32400 is 180 squared, so the limit is about 0.7 m: closer than that there is no room left
    // for the approach.
    if (d2(f, a) <= 32400.0f) {
        leave(a, 146);
        return;
    }
    if (d2Target(a) < sq(2.0f) && f->demo.moveStatus == 4 && sceneReady()) {
        g.hugState = 1;
        // This changes the scorer's flags, not the mate's, in the same step that reports the
        // arrival.
        f->demo.flags &= ~0x40u;
    }
}

void id142(DemoPlayer* a)
{
    turn(a);
    if (!finished(a))
        return;
    anchored(a) = 0;
    restartLoop(a);
    setUp(a, 1, 0x40, 12, 2);
    a->st.subState = 51;
}

}  // namespace

// Runs one step for a mate in the given state. The handlers use the scorer and the scene without
// testing them, so both are checked here, and false means that nothing was done. Handlers move on
// by writing st.subState.
bool demoMateHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    switch (id) {
    case 19: id19(a, f, *gs); return true;
    case 20: id20(a, f, *gs); return true;
    case 21: id21(a); return true;
    case 55: id55(a, f); return true;
    case 59: id59(a, *gs); return true;
    case 81: id81(a, f); return true;
    case 82: id82(a, f, *gs); return true;
    case 83: id83(a, f); return true;
    case 89: id89(a, f, *gs); return true;
    case 126: id126(a, f, *gs); return true;
    case 127: id127(a, f, *gs); return true;
    case 128: id128(a, f); return true;
    case 133: id133(a, f); return true;
    case 134: id134(a, f, *gs); return true;
    case 135: id135(a, f, *gs); return true;
    case 140: id140(a, f, *gs); return true;
    case 141: id141(a, f, *gs); return true;
    case 142: id142(a); return true;
    default: return false;
    }
}

}  // namespace game
