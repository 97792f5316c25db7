// Celebrations at a place of the stadium (a run ahead, a ring round the
// celebration point, the corner, the end of the pitch) and the scorer's
// celebrations with a partner who comes up behind him.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoGestures.h"
#include "zq/zqUnbuilt.h"

namespace game {

using namespace celebration;

namespace {

// The stadium's two end lines (metres, the negative end first). The
// stadium's query is answered by the stadium commands, which are not kept
// yet; until then both ends stay 0, as a stadium that does not answer
// leaves them.
void demoStadiumEnds(float out[2])
{
    KLV_UNBUILT();
    out[0] = out[1] = 0.0f;
}

bool walking(const DemoPlayer* a) { return a->demo.moveStatus == 4; }

// ---- pattern 4

void id61(DemoPlayer* a)
{
    // He aims 2048 units straight ahead, which is 8 m at 256 units to the metre. A player slower
    // than 1665 gets gait 0, a faster one gait 1.
    a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.facing, 2048));
    a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.facing, 2048));
    setUp(a, a->st.speed < 1665 ? 0 : 1, 0, 1, 1);
    move(a);
    a->st.subState = 62;
}

void id62(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    const std::uint8_t s = a->demo.moveStatus;
    // Reaching status 3, 4 or 6 is not enough: he must also have dropped below 1665, the limit
    // id61 used, or he keeps moving in this state.
    if ((s == 3 || s == 4 || s == 6) && a->st.speed < 1665) {
        // The home target has to be set first, because the facing and then the mirror are worked
        // out from it.
        homeTarget(a);
        startBlend(a, 1654, 10.0f, 2);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
        setMirror(a, static_cast<std::uint16_t>(a->st.facing - a->st.targetFacing) < 32769);
        gs.phase = 2;
        a->st.subState = 63;
    }
}

// ---- pattern 35

void id65(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    // Group positions above 8 (255 marks a player outside the group) share position 0, so the slot
    // stays within the ring of 11.
    const std::uint8_t e = groupPos(a) <= 8 ? groupPos(a) : 0;
    const std::uint32_t h = demoRingSlot(e);
    // A slot is an eleventh of a turn, and the random part adds at most 5956 / 11 = 541 angle
    // units. Position 3 gets slot 9, so its angle starts at 9 * 65536 / 11 = 53620.
    std::uint32_t ang = ((h % 11) * 65536u + sysRandomNext() % 5957) / 11u;
    // The ring is turned back by an eighth of a turn, then by a half or quarter turn according to
    // the signs of the celebration point, so its layout turns with the quarter of the pitch. The
    // unsigned sum may wrap; the cast to 16 bits brings it back into one turn.
    ang -= 8192;
    if (gs.targetX < 0.0f)
        ang += 0x8000;
    if (gs.targetX * gs.targetZ < 0.0f)
        ang += 0x4000;
    const std::uint16_t angle = static_cast<std::uint16_t>(ang);
    a->st.targetX = gs.targetX + static_cast<float>(gameAngleX(angle, 768));
    a->st.targetZ = gs.targetZ + static_cast<float>(gameAngleZ(angle, 768));
    a->demo.words[3] = a->angleToPoint(gs.targetX, gs.targetZ);
    std::uint8_t gait = 4;
    // The distances compared are squared: half the scorer's value means about 0.7 of his distance.
    // The farther a team-mate has to go compared with the scorer, the higher his gait: 2, 3 or 4.
    if (a != f) {
        const float e2 = d2Target(a);
        const float d = d2(f->st.pos[0], f->st.pos[2], f->st.targetX, f->st.targetZ);
        gait = e2 < d / 2.0f ? 2 : e2 < d ? 3 : 4;
    }
    setUp(a, gait, 0x49 | turnFlag(gs), a == f ? 1 : 2, 1);
    move(a);
    a->st.subState = 66;
}

void id66(DemoPlayer* a, DemoPlayer* f, demoGoalScene& gs)
{
    move(a);
    // 0x18FFFF is 1280 squared less one, so a scene that is not ready is waited for only while he
    // is more than about 5 m from his place. Scene flag 0x02 ends the wait at any distance.
    if ((gs.flags & 0x02u) == 0 && (sceneReady() || d2Target(a) > static_cast<float>(0x18FFFF))) {
        if (a->demo.moveStatus != 6)
            return;
        a->st.targetFacing = a->angleToPoint(gs.targetX, gs.targetZ);
        demoSetTurnRate(a->st.targetFacing, a, 132);
        // Three counters get 1 to 3 each at random, so players on the ring need not repeat their
        // motions in step.
        for (int i = 0; i < 3; ++i)
            loopCounter(a, i) = static_cast<std::uint8_t>(1 + sysRandomNext() % 3);
        startDefault(a, 2614);
        gs.phase = 2;
        a->st.subState = 67;
        return;
    }
    // Only the scorer may cut the scene short; a team-mate just leaves for state 145.
    if (a == f)
        cutShort(a, gs);
    else
        a->st.subState = 145;
}

// ---- pattern 55

void id90(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    setUp(a, 3, 0x08 | turnFlag(gs), 1, 1);
    move(a);
    a->st.subState = 91;
}

void id91(DemoPlayer* a, demoGoalScene& gs)
{
    // The side is read before the move, so the choice below rests on where he stood at the start
    // of this step.
    const bool h = demoHomeSide(a);
    move(a);
    if (d2Target(a) > sq(10.0f) && onPitch(a)) {
        // The stride point at which the motion may start depends on whether his present mirroring
        // already matches the wanted one. Until it comes round he runs on, and the distance and
        // pitch tests above bound the wait.
        if (sceneReady() && walking(a) && atRatio(a, mirrorOf(a) == h ? 8500.0f : 3500.0f)) {
            startDefault(a, 2274);
            setMirror(a, h);
            loopCounter(a, 0) = 0;
            gs.phase = 2;
            a->st.subState = 92;
        }
        return;
    }
    cutShort(a, gs);
}

void id93(DemoPlayer* a)
{
    turn(a);
    // The finished test comes first, so the step that ends the celebration does no more turning
    // towards home.
    if (finished(a)) {
        restartLoop(a);
        demoCelebrationEnd(a);
        return;
    }
    homeTurnAtRetarget(a);
}

// ---- pattern 57

void id94(DemoPlayer* a, demoGoalScene& gs)
{
    float ends[2];
    demoStadiumEnds(ends);
    a->st.targetX = 256.0f * (a->st.pos[0] >= 0.0f ? ends[1] : ends[0]);
    a->st.targetZ = gs.targetZ;
    loopCounter(a, 0) = 0;
    // 13465 is the x of the corners, about 52.6 m out. Beyond it no run to the end is left, so he
    // stops before any movement is set up.
    if (std::fabs(a->st.pos[0]) > 13465.0f) {
        cutShort(a, gs);
        return;
    }
    // Bit 0x20 is given only when turning is allowed and he is still more than 768 units, or 3 m,
    // short of the corner's x.
    setUp(a, 4, (!noTurn(gs) && std::fabs(a->st.pos[0]) < 12697.0f) ? 0x20u : 0u, 1, 1);
    move(a);
    a->st.subState = 95;
}

void id95(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    if (std::fabs(a->st.pos[2]) > 1219.0f)
        a->demo.flags |= 0x10;
    // 0x23FFFF is 1536 squared less one. An unready scene is therefore cut short once he is within
    // 6 m, while a ready one lets him run on to the closer limit below.
    if (sceneReady() || d2Target(a) > static_cast<float>(0x23FFFF)) {
        if (d2Target(a) >= sq(4.0f))
            return;
        // Scaling x by 1.2 with z unchanged gives a point straight outward from him. If he faces
        // within about 22 degrees of it, either motion may be drawn; otherwise 2377 is used.
        const std::uint16_t toP = a->angleToPoint(1.2f * a->st.pos[0], a->st.pos[2]);
        std::int32_t m = 2377;
        if (diff(toP, a->st.facing) <= 4095)
            m = (sysRandomNext() & 1u) != 0 ? 2377 : 2376;
        startDefault(a, m);
        blendRestart(a);
        const float tz = a->st.targetZ < 0.0f ? -8729.0f : 8729.0f;
        // The wrapped difference tells on which side of his facing the corner lies. Facing 20000
        // with the corner at 10000 gives 10000 and mirrors; the reverse gives 55536 and does not.
        setMirror(a, static_cast<std::uint16_t>(a->st.facing - a->angleToPoint(a->st.targetX, tz)) < 32769);
        gs.phase = 2;
        a->st.subState = 96;
        return;
    }
    cutShort(a, gs);
}

void id96(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    if (finished(a)) {
        restartLoop(a);
        gs.phase = 3;
        setUp(a, 3, 0x40, 1, 1);
        a->st.subState = 97;
        return;
    }
    // Frame 0 means the motion has no retarget frame. Otherwise the target moves at that frame to
    // his own side of the pitch, 256 units beyond the 8729 side line, and id97 later measures its
    // arrival against it.
    const std::int32_t t = demoMotionRetargetFrame(a);
    if (t != 0 && atFrame(a, static_cast<float>(t))) {
        const float x = std::fabs(a->st.targetX) + 128.0f;
        a->st.targetX = a->st.pos[0] < 0.0f ? -x : x;
        a->st.targetZ = a->st.pos[2] < 0.0f ? -8985.0f : 8985.0f;
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    }
}

void id97(DemoPlayer* a)
{
    move(a);
    if (d2Target(a) < sq(1.0f)) {
        demoCelebrationEnd(a);
        return;
    }
    // Bit 0x40 is set again on each step in which no target motion is pending and more than the
    // 8.0 limit remains.
    if (a->demo.targetMotion == 0 && d2Target(a) > sq(8.0f))
        a->demo.flags |= 0x40;
}

// ---- pattern 111

void id98(DemoPlayer* a, demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    // 12569 lies 896 units, or 3.5 m, short of the corner's x. A scorer already past it has no
    // room for the run and turn.
    if (std::fabs(a->st.pos[0]) > 12569.0f) {
        cutShort(a, gs);
        return;
    }
    setUp(a, 4, 0x34, 1, 1);
    move(a);
    a->st.subState = 99;
}

void id99(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    // Arrival is tested before the overshoot test, so a player who is both near the target and
    // past its x still goes on to id100. Absolute values let one test serve both ends.
    if (d2Target(a) < sq(3.0f)) {
        a->st.subState = 100;
        return;
    }
    if (std::fabs(a->st.targetX) <= std::fabs(a->st.pos[0]))
        cutShort(a, gs);
}

void id100(DemoPlayer* a, demoGoalScene& gs)
{
    float ends[2];
    demoStadiumEnds(ends);
    // The position is copied before the move; heading, remaining distance and mirror all come from
    // this one place, even though move(a) changes the player.
    const float x = a->st.pos[0], z = a->st.pos[2];
    std::uint16_t ang = 0;
    // The four headings are one angle mirrored for each quarter of the pitch: 6371 is about 35
    // degrees, 59164 is as much short of a full turn, and the other two lie as far either side of
    // the half turn.
    if (x < 0.0f)
        ang = z < 0.0f ? 26396 : 39139;
    else
        ang = z < 0.0f ? 6371 : 59164;
    a->st.targetX = x + static_cast<float>(gameAngleX(ang, 1536));
    a->st.targetZ = z + static_cast<float>(gameAngleZ(ang, 1536));
    const float w = std::fabs(256.0f * (x >= 0.0f ? ends[1] : ends[0])) - std::fabs(x);
    move(a);
    const bool m = !((x < 0.0f && z > 0.0f) || (x > 0.0f && z < 0.0f));
    // This must come before the 608 test: 608 lies inside 1152, so an unready scene is cut short
    // here and never starts the motion.
    if (!sceneReady() && w < 1152.0f) {
        cutShort(a, gs);
        return;
    }
    if (w < 608.0f) {
        setMirror(a, m);
        startDefault(a, 2707);
        blendRestart(a);
        gs.phase = 2;
        a->st.subState = 101;
    }
}

void id101(DemoPlayer* a, demoGoalScene& gs)
{
    turn(a);
    // At frame 138 half of the draws branch to state 118. The other half play the motion to its
    // end, and only then does the phase become 3.
    if (atFrame(a, 138.0f) && sysRandomNext() % 2 == 0) {
        a->st.subState = 118;
        return;
    }
    if (finished(a)) {
        restartLoop(a);
        gs.phase = 3;
        demoCelebrationEnd(a);
    }
}

// ---- the scorer with a partner (patterns 36, 72, 76, 85, 86 and 43)

struct PartnerSet {
    // The scorer's first motion, the one he changes to, and the partner's motion that answers it.
    // The cue is a frame of the first motion.
    std::int32_t lead, handOver, partner;
    float cue;
};
// A pattern without a set returns zeros, so callers must test lead or handOver against 0 before
// comparing motions.
PartnerSet partnerSet(std::uint8_t p)
{
    switch (p) {
    case 36: return {2331, 2332, 2333, 240.0f};
    case 72: return {2492, 2489, 2490, 120.0f};
    case 76: return {2645, 2646, 2647, 110.0f};
    case 85: return {3200, 3201, 3202, 172.0f};
    case 86: return {3203, 3204, 3205, 172.0f};
    default: return {0, 0, 0, 0.0f};
    }
}

void id68(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    const std::uint8_t p = gs.pattern;
    setUp(a, p == 36 ? 3 : (p == 72 || p == 76) ? 4 : 7, 0x08 | turnFlag(gs), 1, 1);
    // A long way out he starts with bit 0x40 set; id69 clears it on the approach and starts no
    // motion while it is set.
    if (d2Target(a) > sq(20.0f))
        a->demo.flags |= 0x40;
    move(a);
    a->st.subState = 69;
}

void id69(DemoPlayer* a, demoGoalScene& gs)
{
    std::int32_t m = 0, r = 0, s = 2304;
    switch (gs.pattern) {
    case 36: m = 2331, r = 6000; break;
    case 72: m = 2492, r = 5000; break;
    case 76: m = 2645, r = 9444, s = 3072; break;
    default: break;
    }
    const bool h = demoHomeSide(a);
    move(a);
    if (d2Target(a) > static_cast<float>(0x18FFFF) && onPitch(a)) {
        // The bit is dropped 1280 units before the motion's own distance: 2304 + 1280 = 3584
        // units, or 14 m, and 17 m for pattern 76. That step returns, so the motion starts on a
        // later step at the earliest.
        const float s5 = static_cast<float>(s + 1280) * static_cast<float>(s + 1280);
        if ((a->demo.flags & 0x40u) != 0 && d2Target(a) < s5) {
            a->demo.flags &= ~0x40u;
            return;
        }
        if (sceneReady() && strideStart(a, gs, m, r, h, static_cast<float>(s) * static_cast<float>(s))) {
            demoHugOriginStore(a, 0.0f);
            a->st.subState = 70;
        }
        return;
    }
    cutShort(a, gs);
}

}  // namespace

// The distance run in the frames left, scaled by share. At speed 3712 with 240 frames at 60 a
// second, the run is 14848 and a share of 0.8 gives 11878. A rate of 0 counts as 30. The product
// is taken before the division, so it must fit 32 bits.
float demoCueDistance(std::int32_t runSpeed, std::int32_t framesLeft, std::uint32_t frameRate, float share)
{
    const std::int32_t rate = frameRate != 0 ? static_cast<std::int32_t>(frameRate) : 30;
    const std::int32_t run = runSpeed * framesLeft / rate;
    return std::floor(share * static_cast<float>(run));
}

// Positions alternate on both sides of slot 0 in a ring of 11: 0, 1, 2, 3, 4 give slots 0, 10, 1,
// 9, 2. The first to arrive thus stand closest together. Positions 0 to 8 get different slots.
std::uint32_t demoRingSlot(std::uint8_t groupPosition)
{
    return (groupPosition % 2 == 0) ? groupPosition / 2u : 10u - groupPosition / 2u;
}

namespace {

void id71(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    const std::uint8_t p = gs.pattern;
    const PartnerSet set = partnerSet(p);
    const bool known = set.lead != 0;
    const std::int32_t c = (p == 85 || p == 86) ? 4864 : 3712;
    // Frames left until the cue; before the scorer begins his lead motion the whole cue counts. A
    // cue already past is clamped to 0 below, which puts the target on the scorer himself.
    const std::int32_t g = motionOf(f) == set.lead ? static_cast<std::int32_t>(set.cue - frameOf(f))
                                                   : static_cast<std::int32_t>(set.cue);
    // With a known set the partner aims behind the scorer, half a turn from his facing; with any
    // other pattern he aims ahead of him.
    const std::uint16_t o = known ? static_cast<std::uint16_t>(f->st.facing + 0x8000) : f->st.facing;
    float t = demoCueDistance(c, g > 0 ? g : 0, fps(), 0.8f);
    a->st.targetX = f->st.pos[0] + static_cast<float>(gameAngleX(o, static_cast<std::int32_t>(t)));
    a->st.targetZ = f->st.pos[2] + static_cast<float>(gameAngleZ(o, static_cast<std::int32_t>(t)));
    // A target almost reached is pulled in to 0.7 of its distance from the scorer.
    if (d2Target(a) < sq(4.0f)) {
        t = std::floor(0.7f * t);
        a->st.targetX = f->st.pos[0] + static_cast<float>(gameAngleX(o, static_cast<std::int32_t>(t)));
        a->st.targetZ = f->st.pos[2] + static_cast<float>(gameAngleZ(o, static_cast<std::int32_t>(t)));
    }
    demoActorFollowGait(f, a);
    a->demo.flags &= ~0x40u;
    a->demo.flags |= 0x04;
    move(a);
    const bool playsLead = known && motionOf(f) == set.lead;
    if ((gs.flags & 0x02u) == 0 && !playsLead)
        return;
    // This is decided on the first step the scorer plays his lead: the cue not past, the partner
    // within 5 m, facing within about 45 degrees of the scorer's way, and no more than 22.5
    // degrees off the line behind him. Failing one test sends him to state 145 for good.
    if (playsLead && g >= 0 && d2Target(a) < static_cast<float>(0x190000) && diff(o, a->st.facing) > 0x5FFF &&
        diff(o, dirTo(f, a)) <= 4096) {
        a->st.subState = 72;
        return;
    }
    a->st.subState = 145;
}

void id72(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    const std::uint8_t p = gs.pattern;
    const PartnerSet set = partnerSet(p);
    const demoCelebrationGroupRecord& g = group();
    const std::uint8_t k = (p == 85 || p == 86) ? 1 : 0;
    float x = 0.0f, z = 0.0f;
    demoOffsetPoint(gs.hugOriginX, gs.hugOriginZ, gs.hugFacing[1], mirrorOf(f), g.slotA[k], g.slotB[k], 100.0f, &x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
    // The fallback to 1 keeps the division below from meeting a zero or negative frame step. With
    // cue 240, frame 200 and a step of 2, 20 steps are left to reach the place.
    const float speed = f->anime != nullptr && f->anime->f.frameStep > 0.0f ? f->anime->f.frameStep : 1.0f;
    demoActorGaitForDistance((set.cue - frameOf(f)) / speed, a, a->demo.gaitClass);
    move(a);
    if (motionOf(f) == set.lead && atFrame(f, set.cue - 1.0f))
        group().cueByte = 1;
    if (set.handOver != 0 && motionOf(f) == set.handOver) {
        setMirror(a, mirrorOf(f));
        const std::uint16_t off = g.slotAngle[k];
        // Mirroring swaps the side of the offset, and the cast wraps the result: facing 1000 with
        // an offset of 3000 gives 63536 when mirrored. The partner's own mirror is set to match
        // just before.
        a->st.facing = static_cast<std::uint16_t>(mirrorOf(f) ? f->st.facing - off : f->st.facing + off);
        anchored(a) = 255;
        startBlend(a, set.partner, 10.0f, 2);
        demoActorSpeedToPoint(a, 0, g.slotFrames[k], 0);
        a->st.subState = 32;
    }
}

void id73(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    setUp(a, 3, 0x48 | turnFlag(gs), 1, 1);
    move(a);
    a->st.subState = 74;
}

void id74(DemoPlayer* a, demoGoalScene& gs)
{
    const bool h = demoHomeSide(a);
    move(a);
    const bool cue = group().cueByte != 0;
    if ((d2Target(a) > static_cast<float>(0x18FFFF) || !walking(a)) && onPitch(a)) {
        // While bit 0x40 is set he only waits for the cue or for the 10.0 limit, and returns
        // either way, so the motion cannot start on the step that clears it.
        if ((a->demo.flags & 0x40u) != 0) {
            if (cue || d2Target(a) < sq(10.0f))
                a->demo.flags &= ~0x40u;
            return;
        }
        // The cue byte is written by the partner in id75: the scorer starts only when the partner
        // is in place, he himself is walking, and the goal is not ahead within 1792 units.
        if (cue && walking(a) && !demoActorAheadInGoal(a, 1792) &&
            atRatio(a, mirrorOf(a) == h ? 3333.0f : 8333.0f)) {
            setMirror(a, h);
            startDefault(a, 2230);
            anchored(a) = 255;
            gs.phase = 2;
            demoHugOriginStore(a, 0.0f);
            // The root table as if he stood where his motion ends.
            const float kx = a->st.pos[0], kz = a->st.pos[2];
            const std::uint16_t kf = a->st.facing;
            a->st.pos[0] = gs.hugOriginX;
            a->st.pos[2] = gs.hugOriginZ;
            a->st.facing = gs.hugFacing[1];
            demoRootTable(a);
            // His real place and facing go back as soon as the table is built, or he would jump to
            // the end of his motion.
            a->st.pos[0] = kx;
            a->st.pos[2] = kz;
            a->st.facing = kf;
            a->st.subState = 32;
        }
        return;
    }
    cutShort(a, gs);
}

void id75(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    const demoCelebrationGroupRecord& g = group();
    const float cueF = static_cast<float>(g.slotStart[0]);
    const float t = demoCueDistance(3712, static_cast<std::int32_t>(cueF), fps(), 0.8f);
    const std::uint16_t o = static_cast<std::uint16_t>(f->st.facing - 0x8000);
    a->st.targetX = f->st.pos[0] + static_cast<float>(gameAngleX(o, static_cast<std::int32_t>(t)));
    a->st.targetZ = f->st.pos[2] + static_cast<float>(gameAngleZ(o, static_cast<std::int32_t>(t)));
    demoActorFollowGait(f, a);
    a->demo.flags &= ~0x44u;
    move(a);
    // Motion 2230 is the scorer's answer to the cue, set in id74. It is tested first, so a partner
    // whose scorer has begun goes on to id76 even if flag 0x02 is up.
    if (motionOf(f) == 2230) {
        a->st.subState = 76;
        return;
    }
    if ((gs.flags & 0x02u) != 0) {
        a->st.subState = 145;
        return;
    }
    // A target more than a quarter turn off his facing means he has run past it. He gives up his
    // place: the count drops but not below 0, and position 255 marks him as outside the group.
    if (diff(a->angleToPoint(a->st.targetX, a->st.targetZ), a->st.facing) > 0x4000) {
        demoCelebrationGroupRecord& gg = group();
        if (gg.groupCount > 0)
            --gg.groupCount;
        groupPos(a) = 255;
        hugFlag(a) = 0;
        demoActorSetGait(a, 2, false);
        a->st.subState = 5;
        return;
    }
    // The cue is rewritten on each waiting step, 0 as well as 1, so it falls again if the partner
    // drifts out of place or line before the scorer starts.
    std::uint8_t cue = 0;
    if (sceneReady() && d2Target(a) < sq(2.0f) &&
        diff(a->angleToPoint(a->st.targetX, a->st.targetZ), a->st.facing) <= 8191 &&
        diff(a->st.facing, f->st.facing) <= 8192)
        cue = 1;
    group().cueByte = cue;
}

void id76(DemoPlayer* a, DemoPlayer* f, const demoGoalScene& gs)
{
    const demoCelebrationGroupRecord& g = group();
    const float cueF = static_cast<float>(g.slotStart[0]);
    float x = 0.0f, z = 0.0f;
    // Unlike id72, the place is built from the stored hug point and its facing, so it does not
    // shift with the scorer's present position.
    demoOffsetPoint(gs.hugX, gs.hugZ, gs.hugFacing[0], mirrorOf(f), g.slotA[0], g.slotB[0], 100.0f, &x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
    const float speed = f->anime != nullptr && f->anime->f.frameStep > 0.0f ? f->anime->f.frameStep : 1.0f;
    demoActorGaitForDistance((cueF - frameOf(f)) / speed, a, a->demo.gaitClass);
    move(a);
    if (motionOf(f) == 2230 && atFrame(f, cueF)) {
        setMirror(a, mirrorOf(f));
        const std::uint16_t off = g.slotAngle[0];
        // The facing comes from the stored hugFacing[1], not from the scorer's present facing,
        // with the offset's side swapped when mirrored.
        a->st.facing = static_cast<std::uint16_t>(mirrorOf(f) ? gs.hugFacing[1] - off : gs.hugFacing[1] + off);
        anchored(a) = 255;
        startBlend(a, 2231, 10.0f, 2);
        demoActorSpeedToPoint(a, 0, g.slotFrames[0], 0);
        a->st.subState = 32;
    }
}

void id77(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    demoActorResetMove(a, 0);
    a->demo.moveKind = 1;
    a->demo.sceneBytes[7] = 1;
    move(a);
    loopCounter(a, 0) = 3;
    a->st.subState = 78;
}

void id78(DemoPlayer* a, demoGoalScene& gs)
{
    move(a);
    // Nothing else happens until the move reports status 6; the home target must then be set
    // before the facing is taken from it.
    if (a->demo.moveStatus == 6) {
        setMirror(a, demoHomeSide(a));
        homeTarget(a);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
        startDefault(a, 1668);
        gs.phase = 2;
        a->st.subState = 79;
    }
}

}  // namespace

// False means the state was not handled: either the id has no case here, or there is no scorer or
// goal scene, which is checked before any handler takes a reference to it.
bool demoPlacesHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    switch (id) {
    case 61: id61(a); return true;
    case 62: id62(a, *gs); return true;
    case 65: id65(a, f, *gs); return true;
    case 66: id66(a, f, *gs); return true;
    case 68: id68(a, *gs); return true;
    case 69: id69(a, *gs); return true;
    case 71: id71(a, f, *gs); return true;
    case 72: id72(a, f, *gs); return true;
    case 73: id73(a, *gs); return true;
    case 74: id74(a, *gs); return true;
    case 75: id75(a, f, *gs); return true;
    case 76: id76(a, f, *gs); return true;
    case 77: id77(a, *gs); return true;
    case 78: id78(a, *gs); return true;
    case 90: id90(a, *gs); return true;
    case 91: id91(a, *gs); return true;
    case 93: id93(a); return true;
    case 94: id94(a, *gs); return true;
    case 95: id95(a, *gs); return true;
    case 96: id96(a, *gs); return true;
    case 97: id97(a); return true;
    case 98: id98(a, *gs); return true;
    case 99: id99(a, *gs); return true;
    case 100: id100(a, *gs); return true;
    case 101: id101(a, *gs); return true;
    default: return false;
    }
}

}  // namespace game
