// The scorer's run to the celebration point and the pattern's motion,
// started at the right moment of his stride, then played to its end.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActorRoot.h"

namespace game {

using namespace celebration;

namespace {

// 0x400000 is 2048 squared; it is compared with d2Target, which gives squared distances, so no
// square root is needed.
constexpr float k8m = 0x400000;

// How the wanted mirror is chosen: the home side, its negation, bit 0 of
// the player's data byte 0, his data byte 45, the channel's own, or none.
enum class Mirror : std::uint8_t { Home, NotHome, P0, P45, Own, Off };

// Resolves a mirror rule against the player as he is now, so the same rule can give a different
// answer on a later frame.
bool mirrorBy(Mirror m, const DemoPlayer* a)
{
    switch (m) {
    case Mirror::Home: return demoHomeSide(a);
    case Mirror::NotHome: return !demoHomeSide(a);
    case Mirror::P0: return playerByte0(a);
    case Mirror::P45: return playerByte45(a);
    case Mirror::Own: return mirrorOf(a);
    case Mirror::Off: return false;
    }
    // Reached when the value is no enumerator. ruleMirror casts a raw table byte, so an unknown
    // rule ends up as not mirrored.
    return false;
}

}  // namespace

// Linear search by pattern; the first match wins. The result refers to static storage, so it stays
// valid and callers need no null check. id26 takes its motion, start ratio, mirror rule and
// distances from here, and id27 its loop distance.
const demoRunRowA& demoRunTableA(std::uint8_t pattern)
{
    static constexpr demoRunRowA kRows[] = {
        {5, 1746, 9000, 4, 0x3000, 2048, 10.0f},     {12, 1754, 5000, 4, 0x3000, 2048, 10.0f},
        {19, 2653, 3333, 3, 0x3000, 2048, 10.0f},    {23, 2649, 3000, 0, 0x3000, 2048, 10.0f},
        {24, 2648, 4583, 4, 0x3000, 2048, 10.0f},    {25, 3215, 9000, 2, 2816, 1536, 3.0f},
        {27, 2346, 5555, 2, 0x3000, 2048, 10.0f},    {29, 2485, 9444, 1, 0x3000, 2048, 10.0f},
        {37, 2656, 7000, 2, 0x3000, 2048, 10.0f},    {39, 2616, 4000, 2, 0x3000, 2048, 10.0f},
        {51, 2232, 6666, 4, 0x3000, 2048, 10.0f},    {62, 2375, 4500, 4, 0x3000, 2304, 7.0f},
        {63, 2481, 9000, 2, 0x3000, 2048, 14.0f},    {64, 2483, 8000, 4, 0x3000, 2048, 14.0f},
        {67, 2629, 8000, 4, 0x3000, 2048, 14.0f},    {69, 2287, 0, 4, 0x3000, 2048, 14.0f},
        {70, 2569, 8000, 5, 0x3000, 2048, 14.0f},    {73, 2285, 6000, 4, 0x3000, 2048, 10.0f},
        {81, 2568, 3333, 2, 0x3000, 2048, 10.0f},    {83, 3211, 8000, 2, 0x3000, 2048, 10.0f},
        {84, 3210, 8000, 0, 0x3000, 2048, 7.0f},     {88, 3217, 10000, 2, 0x3000, 2048, 11.0f},
        {94, 3214, 5000, 2, 0x3000, 2048, 10.0f},    {95, 3207, 3500, 1, 0x3000, 2048, 7.0f},
        {96, 3212, 5500, 4, 0x3000, 2048, 7.0f},     {97, 3198, 3500, 2, 0x3000, 2048, 10.0f},
        {98, 3197, 5500, 2, 0x3000, 2048, 6.0f},     {99, 3218, 10000, 2, 0x3000, 1536, 10.0f},
        {117, 2571, 0, 0, 0x3000, 2048, 10.0f},
    };
    // Fallback for a pattern without a row: motion 0 and ratio 0, but usable distances, so the
    // run's tests still work.
    static constexpr demoRunRowA kOther = {255, 0, 0, 4, 0x3000, 2048, 10.0f};
    for (const demoRunRowA& r : kRows)
        if (r.pattern == pattern)
            return r;
    return kOther;
}

// The same kind of lookup for id29, without a loop distance: the motions started from this table
// repeat by loopCounter in id30, not by distance.
const demoRunRowB& demoRunTableB(std::uint8_t pattern)
{
    static constexpr demoRunRowB kRows[] = {
        {8, 2263, 4000, 4, 2304, 1280},   {9, 2264, 7000, 4, 3328, 1280},   {10, 2265, 5500, 4, 3840, 1280},
        {11, 2266, 6000, 0, 3840, 1280},  {13, 2484, 4500, 4, 2048, 1280},  {15, 2322, 8500, 0, 2304, 1280},
        {16, 1714, 9000, 0, 4096, 1280},  {17, 1715, 8500, 0, 4096, 1280},  {18, 2652, 5000, 3, 4096, 1280},
        {20, 2276, 4000, 2, 2304, 1280},  {21, 2378, 1666, 2, 1792, 1280},  {26, 2651, 4000, 0, 3328, 1280},
        {28, 2566, 1111, 0, 2304, 1280},  {30, 2639, 7222, 1, 2304, 1280},  {31, 2565, 6000, 3, 4352, 1280},
        {32, 2289, 7500, 0, 2304, 1280},  {33, 2392, 2000, 4, 4096, 1280},  {34, 2391, 4500, 1, 2304, 1280},
        {38, 2615, 4500, 0, 2304, 1280},  {40, 2284, 4000, 0, 2304, 1280},  {41, 2641, 4000, 4, 2304, 1280},
        {42, 2567, 3888, 2, 3584, 1280},  {44, 2390, 3888, 0, 2304, 1280},  {45, 2618, 8000, 4, 4096, 1280},
        {46, 2500, 555, 2, 2304, 1280},   {47, 2644, 4500, 2, 2304, 1280},  {50, 2655, 0, 4, 4864, 1280},
        {52, 2313, 0, 0, 2304, 1280},     {53, 2330, 4500, 0, 2304, 1280},  {54, 2607, 4000, 0, 2304, 1280},
        {59, 2288, 7000, 2, 2304, 1280},  {60, 2314, 4000, 0, 2304, 1280},  {61, 2323, 4500, 0, 1792, 1280},
        {65, 2494, 6000, 0, 2304, 1280},  {66, 2506, 7000, 4, 2304, 1280},  {68, 2640, 4000, 3, 3328, 1280},
        {71, 2315, 8333, 0, 2304, 1280},  {74, 2334, 0, 2, 2816, 1280},     {75, 2570, 9000, 2, 4096, 2048},
        {82, 2654, 2222, 4, 2304, 1280},  {87, 3208, 0, 2, 2304, 1280},     {89, 3206, 0, 0, 2304, 1280},
        {90, 3209, 0, 2, 4864, 2048},     {91, 3199, 0, 0, 2560, 2048},     {92, 3213, 4000, 2, 2304, 1280},
        {93, 3216, 7777, 0, 2304, 1280},  {113, 2602, 3333, 2, 4608, 1280},
    };
    static constexpr demoRunRowB kOther = {255, 0, 0, 4, 2304, 1280};
    for (const demoRunRowB& r : kRows)
        if (r.pattern == pattern)
            return r;
    return kOther;
}

// Ratios count in ten-thousandths of the stride cycle. When the channel's mirror differs from the
// wanted one, left and right are swapped, so the matching moment lies half a cycle away: 9000
// becomes 14000 % 10000 = 4000, and 0 becomes 5000. r is expected to be zero or more.
std::int32_t demoStrideStartRatio(std::int32_t r, bool channelMirror, bool wanted)
{
    return channelMirror == wanted ? r : (r + 5000) % 10000;
}

namespace {

bool ruleMirror(std::uint8_t rule, const DemoPlayer* a) { return mirrorBy(static_cast<Mirror>(rule), a); }

bool finishedGaitMotion(std::int32_t m) { return m >= 1333 && m <= 1336; }

// Call this after restartLoop, since it looks at the motion the channel holds by then. Outside
// 1333 to 1336 gaitMotion keeps its value.
void afterRestartGait(DemoPlayer* a)
{
    const std::int32_t m = motionOf(a);
    if (finishedGaitMotion(m))
        a->demo.gaitMotion = static_cast<std::uint16_t>(m);
}

// far is already squared. The jump back happens on the key frame alone, so the loop section
// repeats without a visible cut, and a key frame of 0 means the motion has no loop.
void loopWhileFar(DemoPlayer* a, float far)
{
    const float key = loopKeyFrame(a);
    if (d2Target(a) > far && key != 0.0f && atFrame(a, key) && a->anime != nullptr)
        a->anime->setMotionAt(a->anime->f.motionId, loopStartFrame(a));
}

// ---- the team-mates' steps

void id15(DemoPlayer* a, DemoPlayer* f)
{
    turn(a);
    if (!finished(a))
        return;
    // Nothing is decided before the current motion has ended; until then the step just keeps
    // turning.
    const std::int32_t m = motionOf(a);
    if (m == 1608) {
        a->st.targetFacing = dirTo(a, f);
        // The unsigned 16-bit subtraction wraps, so it tells on which side the scorer lies: facing
        // 0x1000 and target 0xF000 give 0x2000, below 32769, so the mirror is set. With 65536 to a
        // full turn, 7281.778 is 40 degrees and picks the motion for the small turn.
        setMirror(a, static_cast<std::uint16_t>(a->st.facing - a->st.targetFacing) < 32769);
        startDefault(a, diff(a->st.targetFacing, a->st.facing) < 7281.778f ? 1611 : 1609);
        return;
    }
    // These two repeat and the step stays 15; motions other than these and 1608 lead on to step 5.
    if (m == 1881 || m == 1882) {
        restartLoop(a);
        return;
    }
    restartLoop(a);
    setUp(a, 2, 0x40, 2, 1);
    a->st.subState = 5;
}

void id60(DemoPlayer* a, DemoPlayer* f)
{
    // The target is a point 512 units from the scorer, 0x3000 (67.5 degrees) off his facing.
    // 0xD000 is the same angle the other way, as the cast wraps: 0xF000 + 0x3000 gives 0x2000. It
    // is worked out anew on each call, so it follows him as he moves.
    const std::uint16_t dir = static_cast<std::uint16_t>(f->st.facing + (mirrorOf(f) ? 0x3000 : 0xD000));
    a->st.targetX = f->st.pos[0] + static_cast<float>(gameAngleX(dir, 512));
    a->st.targetZ = f->st.pos[2] + static_cast<float>(gameAngleZ(dir, 512));
    move(a);
    if (d2Target(a) < sq(1.0f) && diff(a->st.facing, f->st.facing) < 4096) {
        demoActorSetGait(a, 2, false);
        a->st.subState = 5;
        return;
    }
    // Second way into step 5: frame 160 of the scorer's motion 2485 ends the approach even when
    // the team-mate has not arrived.
    if (motionOf(f) == 2485 && atFrame(f, 160.0f)) {
        demoActorSetGait(a, 2, false);
        a->st.subState = 5;
    }
}

// ---- patterns 85 and 86

void id22(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    // 0x1900000 is 5120 squared. Flag 0x40 is set beyond that distance, and id23 drops it again
    // inside 3072 (0x900000).
    setUp(a, 4, 0x08 | turnFlag(gs), 1, 1);
    if (d2Target(a) > static_cast<float>(0x1900000))
        a->demo.flags |= 0x40;
    move(a);
    a->st.subState = 23;
}

void id23(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    const float d = d2Target(a);
    if (d < static_cast<float>(0x900000))
        a->demo.flags &= ~0x40u;
    // With the scene not ready, or bit 0x02 set, the pattern's motion is not started. He runs on
    // until he is within 2560 units (0x63FFFF is 2560 squared less one) or off the pitch, and the
    // celebration is then cut short.
    if (!sceneReady() || (gs.flags & 0x02u) != 0) {
        if (d > static_cast<float>(0x63FFFF) && onPitch(a))
            return;
        cutShort(a, gs);
        return;
    }
    const float near = gs.pattern == 85 ? 532.0f * 532.0f : 616.0f * 616.0f;
    if (d >= near)
        return;
    setMirror(a, demoHomeSide(a));
    startBlend(a, gs.pattern == 85 ? 3200 : 3203, 10.0f, 2);
    demoCelebrationGroupRecord& g = group();
    // The anchor is a fixed point in the quarter of the pitch he stands in, its signs taken from
    // his position. It must be stored before demoGroupPairedPlace, which is given index 0 of these
    // points.
    g.hugX[0] = a->st.pos[0] < 0.0f ? -13465.0f : 13465.0f;
    g.hugY[0] = -384.0f;
    g.hugZ[0] = a->st.pos[2] < 0.0f ? -8729.0f : 8729.0f;
    demoGroupPairedPlace(a, 0, g.slotFrames[0], 0);
    gs.phase = 2;
    demoHugOriginStore(a, 0.0f);
    a->st.subState = 24;
}

// ---- case 4 and case 9 patterns

std::uint8_t gait25(std::uint8_t p, bool* far)
{
    *far = false;
    // The lists here cover the patterns that have a row in demoRunTableA; anything else falls
    // through to gait 7. Keep the two in step when adding a pattern.
    if (isPattern(p, {5, 12, 23, 37, 39, 62, 63, 64, 67, 69, 70, 73, 83, 84, 88, 94, 95, 96, 97, 98, 99, 117}))
        return 3;
    if (isPattern(p, {19, 27, 29, 81}))
        return 4;
    if (p == 24 || p == 51)
        return 2;
    // Pattern 25 alone asks for flag 0x40 at the start of its run; id26 clears it on the way.
    if (p == 25) {
        *far = true;
        return 3;
    }
    return 7;
}

void id25(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    bool far = false;
    const std::uint8_t gait = gait25(gs.pattern, &far);
    setUp(a, gait, 0x08 | turnFlag(gs), 1, 1);
    if (far)
        a->demo.flags |= 0x40;
    move(a);
    a->st.subState = 26;
}

void id26(DemoPlayer* a, demoGoalScene& gs)
{
    const demoRunRowA& r = demoRunTableA(gs.pattern);
    // Three squared radii around the target: s is handed to strideStart as the start distance, n
    // is where the run gives up, and sPlus, 1024 units further out than s, is where flag 0x40 is
    // dropped. With a start of 2816 that happens inside 3840.
    const float s = static_cast<float>(r.start) * static_cast<float>(r.start);
    const float n = static_cast<float>(r.nearDist) * static_cast<float>(r.nearDist);
    const float sPlus = static_cast<float>(r.start + 1024) * static_cast<float>(r.start + 1024);
    if (d2Target(a) < sPlus)
        a->demo.flags &= ~0x40u;
    move(a);
    // Measured again because move has just changed the position. While he is beyond n and on the
    // pitch, the step retries until strideStart accepts the stride; if it never does, crossing n
    // cuts the celebration short.
    if (d2Target(a) > n && onPitch(a)) {
        if (sceneReady() && strideStart(a, gs, r.motion, r.ratio, ruleMirror(r.mirror, a), s))
            a->st.subState = 27;
        return;
    }
    cutShort(a, gs);
}

void id27(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    const std::uint8_t p = gs.pattern;
    if (finished(a)) {
        restartLoop(a);
        // These patterns go on to another pattern chosen by the motion; the others end in a run.
        // afterRestartGait comes last, so its gait motion stands over what either call leaves.
        if (isPattern(p, {25, 62, 63, 84, 88, 94, 98}))
            demoPatternSwitchByMotion(a);
        else
            demoCelebrationEndRun(a);
        afterRestartGait(a);
        return;
    }
    const float start = loopStartFrame(a);
    const float key = loopKeyFrame(a);
    // Pattern 99 skips the loop section: within 2048 units of the target it jumps from the loop's
    // start frame straight to its key frame.
    if (p == 99 && d2Target(a) < k8m && atFrame(a, start) && key != 0.0f && a->anime != nullptr) {
        a->anime->setMotionAt(a->anime->f.motionId, key);
        return;
    }
    const float l = demoRunTableA(p).loopDistance;
    // At the key frame the motion goes back to its loop start while the target is still further
    // than the row's loop distance and lies within 4095 (about 22.5 degrees) of his facing.
    // Otherwise it plays on to its end.
    if (key != 0.0f && atFrame(a, key) && diff(a->angleToPoint(a->st.targetX, a->st.targetZ), a->st.facing) < 4095 &&
        d2Target(a) > sq(l) && a->anime != nullptr)
        a->anime->setMotionAt(a->anime->f.motionId, start);
}

// ---- case 6 patterns

std::uint8_t gait28(std::uint8_t p)
{
    // Together the two lists match the patterns of demoRunTableB; 7 is left for a pattern without
    // a row.
    if (isPattern(p, {8,  9,  10, 11, 13, 15, 16, 17, 18, 20, 26, 32, 34, 38, 40, 41, 45, 47,
                      50, 52, 53, 54, 59, 60, 61, 65, 66, 68, 74, 75, 87, 89, 90, 91, 92}))
        return 3;
    if (isPattern(p, {21, 28, 30, 31, 33, 42, 44, 46, 71, 82, 93, 113}))
        return 4;
    return 7;
}

void id28(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    setUp(a, gait28(gs.pattern), 0x08 | turnFlag(gs), 1, 1);
    // 0x1000000 is 4096 squared; id29 clears the flag nearer the target.
    if (d2Target(a) > static_cast<float>(0x1000000))
        a->demo.flags |= 0x40;
    move(a);
    a->st.subState = 29;
}

void id29(DemoPlayer* a, demoGoalScene& gs)
{
    // Rolled anew on each frame of the run, so the roll that counts is the one made on the frame
    // the motion starts. Patterns 32 and 53 get 0 to 2 extra loops, the others none.
    loopCounter(a, 0) = (gs.pattern == 32 || gs.pattern == 53) ? static_cast<std::uint8_t>(sysRandomNext() % 3) : 0;
    const demoRunRowB& r = demoRunTableB(gs.pattern);
    move(a);
    const float s = static_cast<float>(r.start) * static_cast<float>(r.start);
    // Here near is subtracted from start, unlike nearDist in id26, which is measured from the
    // target. With start 2304 and near 1280 the run is cut short inside 1024, and flag 0x40 is
    // dropped inside 3584.
    const float sj = static_cast<float>(r.start - r.near) * static_cast<float>(r.start - r.near);
    const float s5 = static_cast<float>(r.start + 1280) * static_cast<float>(r.start + 1280);
    if (d2Target(a) >= sj && onPitch(a)) {
        // Returning after the flag is cleared gives the next move one frame without it before a
        // start is tried.
        if ((a->demo.flags & 0x40u) != 0 && d2Target(a) < s5) {
            a->demo.flags &= ~0x40u;
            return;
        }
        if (sceneReady() && strideStart(a, gs, r.motion, r.ratio, ruleMirror(r.mirror, a), s))
            a->st.subState = 30;
        return;
    }
    cutShort(a, gs);
}

void id30(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    const std::uint8_t p = gs.pattern;
    if (finished(a)) {
        restartLoop(a);
        if (isPattern(p, {8, 9, 10, 21, 31, 40, 41, 59, 66, 68, 74, 75, 82, 87, 90, 92, 113})) {
            demoPatternSwitchByMotion(a);
        } else if (p == 18) {
            demoCelebrationEndRun(a);
            a->demo.gaitMotion = 1335;
        } else if (p == 33) {
            // Pattern 33 chains into 34: the pattern number changes first, so id29 reads the row
            // of 34 and runs on towards the target already set.
            gs.pattern = 34;
            demoActorSetGait(a, 3, false);
            a->st.subState = 29;
        } else if (p == 50) {
            setUp(a, 3, 0x40, 1, 1);
            a->demo.targetMotion = 1746;
            a->st.subState = 31;
        } else if (demoMotionRetargetFrame(a) != 0) {
            demoCelebrationEnd(a);
        } else {
            demoCelebrationEndRun(a);
        }
        return;
    }
    const float key = loopKeyFrame(a);
    // Each pass at the key frame uses up one extra loop, so a count of 2 plays the loop section
    // three times.
    if (loopCounter(a, 0) != 0 && key != 0.0f && atFrame(a, key) && a->anime != nullptr) {
        --loopCounter(a, 0);
        a->anime->setMotionAt(a->anime->f.motionId, loopStartFrame(a));
    }
    homeTurnAtRetarget(a);
}

// ---- case 5 patterns

void id105(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    const std::uint8_t p = gs.pattern;
    const std::uint8_t gait = (p == 6 || p == 7 || p == 100) ? 4 : p == 101 ? 3 : 7;
    setUp(a, gait, 0x08 | turnFlag(gs), 1, 1);
    move(a);
    a->st.subState = 106;
}

void id106(DemoPlayer* a, demoGoalScene& gs)
{
    std::int32_t m = 0, r = 0;
    bool h = mirrorOf(a);
    switch (gs.pattern) {
    case 6: m = 1630; break;
    case 7: m = 1631; break;
    case 100: m = 1695, r = 7777; break;
    case 101: m = 1657; break;
    default: break;
    }
    // The listed patterns take their mirror from the player's data; others keep motion 0 and the
    // mirror the channel already has.
    if (m != 0)
        h = playerByte0(a);
    move(a);
    if (d2Target(a) > k8m && onPitch(a)) {
        // 3.0e38 is beyond any real squared distance, so the start does not wait for a radius,
        // only for the stride. The motion must begin before he is within 2048 units of the target.
        if (strideStart(a, gs, m, r, h, 3.0e38f))
            a->st.subState = 107;
        return;
    }
    cutShort(a, gs);
}

void id107(DemoPlayer* a)
{
    turn(a);
    const std::int32_t m = motionOf(a);
    if (finished(a)) {
        restartLoop(a);
        demoCelebrationEndRun(a);
        afterRestartGait(a);
        return;
    }
    // Drawn on each unfinished frame, though just two branches use it. Moving it into them would
    // change how many random numbers are consumed.
    const bool bit = (sysRandomNext() & 1u) != 0;
    // While far from the target the motion loops; once near, it leaves at one of the listed ratios
    // for a follow-up motion that fits that moment. The step stays 107, and as the follow-ups have
    // no case here, they play to their end and take the finished branch above.
    switch (m) {
    case 1630:
        if (d2Target(a) > sq(13.0f))
            loopWhileFar(a, sq(13.0f));
        else if (atRatio(a, 0.0f))
            startDefault(a, 1706);
        else if (atRatio(a, 7777.0f))
            startDefault(a, 1716);
        else if (atRatio(a, 8888.0f))
            startDefault(a, 1707);
        break;
    case 1631:
        if (d2Target(a) > sq(13.0f))
            loopWhileFar(a, sq(13.0f));
        else if (atRatio(a, 3333.0f))
            startDefault(a, 1669);
        else if (atRatio(a, 5555.0f))
            startDefault(a, bit ? 1771 : 1795);
        break;
    case 1657:
        if (d2Target(a) > sq(11.0f))
            loopWhileFar(a, sq(11.0f));
        else if (atRatio(a, 2222.0f))
            startDefault(a, 1710);
        else if (atRatio(a, 6666.0f))
            startDefault(a, 1711);
        else if (atRatio(a, 7777.0f))
            startDefault(a, bit ? 1701 : 1712);
        break;
    case 1695:
        // 0x844000 is 2944 squared, used both as the test and as the loop distance.
        if (d2Target(a) > static_cast<float>(0x844000))
            loopWhileFar(a, static_cast<float>(0x844000));
        else if (atRatio(a, 7777.0f)) {
            static constexpr std::int32_t kFour[4] = {1726, 1727, 1728, 1729};
            startDefault(a, kFour[sysRandomNext() % 4]);
        }
        break;
    default: break;
    }
}

}  // namespace

// Runs one step for one actor; the steps choose the next by writing subState. False means that
// there is no scorer or scene, or that the id is not one of these; demoScorerHandler passes on the
// ids it does not know and returns this result.
bool demoScorerRunHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    switch (id) {
    case 15: id15(a, f); return true;
    case 22: id22(a, *gs); return true;
    case 23: id23(a, *gs); return true;
    case 25: id25(a, *gs); return true;
    case 26: id26(a, *gs); return true;
    case 27: id27(a, *gs); return true;
    case 28: id28(a, *gs); return true;
    case 29: id29(a, *gs); return true;
    case 30: id30(a, *gs); return true;
    case 60: id60(a, f); return true;
    case 105: id105(a, *gs); return true;
    case 106: id106(a, *gs); return true;
    case 107: id107(a); return true;
    default: return false;
    }
}

}  // namespace game
