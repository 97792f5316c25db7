// The scorer's celebration group: who may join him, the team-mates' run-in
// toward him and the leave-the-group steps.
#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActionHandlers.h"

namespace game {

using namespace celebration;

namespace {

// Decides which team-mate may join the scorer, steers the others toward him and takes men out
// again. demoRunInStep does this for each runner: it sets target and run-in step, checks for
// blocking, then lets demoGroupJoinTest and demoGroupAppend admit him. A mate's group position is
// the shared state: 0 means he may still try, 1 and up is his place in the list, and 255 means
// refused or finished. Whoever leaves passes through step 49, with a turn in step 50, on to step
// 51 or 145. The hug helpers further down serve the paired motions.
std::uint8_t sideOf(const Player* p) { return p->st.side <= 1 ? p->st.side : 0; }

DemoPlayer* member(std::uint8_t slot) { return demoCastAt(manager(), slot); }

// Rank of the actor in the scorer's list of his side by distance: 0..10,
// 11 when absent.
std::uint32_t rankOf(const DemoPlayer* f, const DemoPlayer* a)
{
    const std::uint8_t* list = f->st.nearBySide[sideOf(a)];
    for (std::uint32_t i = 0; i < 11; ++i)
        if (list[i] == a->st.slot)
            return i;
    return 11;
}

// The limits lie 256 units inside the 13465 and 8729 used for the other targets.
void clampRunIn(float* x, float* z)
{
    if (std::fabs(*x) > 13209.0f)
        *x = *x < 0.0f ? -13209.0f : 13209.0f;
    if (std::fabs(*z) > 8473.0f)
        *z = *z < 0.0f ? -8473.0f : 8473.0f;
}

void along(const Player* from, std::uint16_t angle, std::int32_t length, float* x, float* z)
{
    *x = from->st.pos[0] + static_cast<float>(gameAngleX(angle, length));
    *z = from->st.pos[2] + static_cast<float>(gameAngleZ(angle, length));
}

// Players of action 51 on the run-in ids.
std::int32_t runnersInRunIn()
{
    return demoCountActors(51, 3) + demoCountActors(51, 4) + demoCountActors(51, 5);
}

void clearJoinWords(DemoPlayer* a)
{
    a->demo.words[0] = 0;
    a->demo.words[2] = 0;
}

// The faster gait belongs to the lower step number. demoTeamMatesReset uses the same mapping, so
// the two must change together.
std::uint8_t gaitOfRunIn(std::uint16_t id) { return id == 3 ? 4 : id == 4 ? 3 : 2; }

}  // namespace

bool demoGroupAppend(DemoPlayer* a)
{
    demoCelebrationGroupRecord& g = group();
    if (!g.append(a->st.slot))
        return false;
    // Taken after the append, so positions count from 1 while the list counts from 0. A full or
    // refusing list leaves the position untouched.
    groupPos(a) = g.groupCount;
    return true;
}

// Chooses the run-in step from distance, rank and whether he is in front of the scorer. Rank
// starts at 0, so with a capacity of 3 the five nearest men, ranks 0 to 4, count as contenders and
// the rest are held to the slower steps.
std::uint16_t demoRunInId(DemoPlayer* a)
{
    DemoPlayer* f = scorer();
    if (f == nullptr)
        return 5;
    const float g = d2(f, a);
    const std::uint32_t rank = rankOf(f, a);
    const std::uint32_t cap = group().capacity;
    // Below 0x4000 the mate is in the scorer's front half; a surplus man there takes step 5
    // instead of 4.
    const std::uint16_t h = diff(dirTo(f, a), f->st.facing);
    if (g >= sq(15.0f)) {
        if (g >= sq(30.0f))
            return 4;
        if (rank > cap + 1)
            return h < 0x4000 ? 5 : 4;
        return 3;
    }
    const std::uint16_t id = a->st.subState;
    // Once within the middle distance a slowed runner stays slowed, which stops him from switching
    // back and forth at the limits.
    if (id == 4 || id == 5)
        return id;
    if (rank > cap + 1 || g < sq(4.0f))
        return 5;
    if (g < sq(8.0f))
        return 4;
    return 3;
}

// Places the runner's target next to the scorer, on the side the runner is already on, so that he
// does not cross the scorer's path. A scorer who is not in action 51 is simply approached to 512
// units.
void demoRunInTarget(DemoPlayer* a)
{
    DemoPlayer* f = scorer();
    const demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return;
    std::uint16_t d = dirTo(f, a);
    std::int32_t e = 512;
    float x = 0.0f, z = 0.0f;
    if (f->st.action != 51) {
        along(f, d, e, &x, &z);
        a->st.targetX = x;
        a->st.targetZ = z;
        return;
    }
    const std::uint8_t phase = gs->phase;
    if (phase != 0) {
        d = ccw(d, f->st.facing) ? static_cast<std::uint16_t>(f->st.facing + 0x4000)
                                 : static_cast<std::uint16_t>(f->st.facing - 0x4000);
        // In phases 3 and 4 the target is 1536 units ahead of the scorer and slightly to the side,
        // because the scorer is on the move.
        if (phase == 3 || phase == 4) {
            along(f, d, 64, &x, &z);
            x += static_cast<float>(gameAngleX(f->st.facing, 1536));
            z += static_cast<float>(gameAngleZ(f->st.facing, 1536));
            // A mate at least 512 units nearer the middle line than the scorer heads home instead
            // of chasing him.
            if (std::fabs(f->st.pos[0]) - 512.0f >= std::fabs(a->st.pos[0]))
                demoActorHome(a, &x, &z);
            clampRunIn(&x, &z);
            a->st.targetX = x;
            a->st.targetZ = z;
            return;
        }
        const demoCelebrationGroupRecord& g = group();
        // With a full group the runner looks for a member no closer than himself whose target lies
        // within 22.5 degrees of his own, and shifts to 28 degrees beside it. A member's target at
        // 16384 moves him to 21504 or 11264. The first such member settles it.
        if (g.capacity != 0 && g.groupCount == g.capacity) {
            for (std::uint8_t i = 0; i < g.groupCount && i < kDemoCelebrationMembers; ++i) {
                const DemoPlayer* p = member(g.members[i]);
                if (p == nullptr || p->demo.focusDistance < a->demo.focusDistance)
                    continue;
                const std::uint16_t l = f->angleToPoint(p->st.targetX, p->st.targetZ);
                if (diff(l, d) < 4096) {
                    d = ccw(d, l) ? static_cast<std::uint16_t>(l + 5120) : static_cast<std::uint16_t>(l - 5120);
                    break;
                }
            }
        }
        e = 64;
    } else {
        const bool left = ccw(d, f->st.facing);
        // If the scorer is moving within 30 degrees of the mate's direction, the target goes
        // further forward and 768 units out, leaving him room.
        if (diff(f->st.moveDir, d) < 5461) {
            d = left ? static_cast<std::uint16_t>(f->st.facing + 0x3000) : static_cast<std::uint16_t>(f->st.facing - 0x3000);
            e = 768;
        } else {
            d = left ? static_cast<std::uint16_t>(f->st.facing + 0x4000) : static_cast<std::uint16_t>(f->st.facing - 0x4000);
            e = 64;
        }
    }
    along(f, d, e, &x, &z);
    clampRunIn(&x, &z);
    a->st.targetX = x;
    a->st.targetZ = z;
}

void demoGoalTargetHome(DemoPlayer* a)
{
    // These bounds are 1024 units inside the outer limits. Past them he heads for the centre
    // first, which brings him off the edge.
    if (std::fabs(a->st.pos[0]) > 12441.0f || std::fabs(a->st.pos[2]) > 7705.0f) {
        a->st.targetX = 0.0f;
        a->st.targetZ = 0.0f;
        return;
    }
    homeTarget(a);
}

// Only asked of a man at full gait whose home lies more than 90 degrees off his facing. The draw
// succeeds 3 times in 10 and is repeated on each call, so the runners drop out one after another.
bool demoRunInFacingAway(DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    if (gs == nullptr || (gs->phase != 3 && gs->phase != 4) || a->demo.moveStatus != 4)
        return false;
    float hx = 0.0f, hz = 0.0f;
    demoActorHome(a, &hx, &hz);
    if (diff(a->angleToPoint(hx, hz), a->st.facing) < 0x4000)
        return false;
    return sysRandomNext() % 10 <= 2;
}

// Finds runner and scorer facing nearly opposite ways. Close by, about 146 degrees is enough;
// between 8 and 15 it must be almost 169.
bool demoRunInFacingScorer(DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    if (gs == nullptr || f == nullptr || gs->phase == 1 || gs->phase == 2 || a->demo.moveStatus != 4)
        return false;
    const float g = d2(f, a);
    const std::uint16_t dd = diff(f->st.facing, a->st.facing);
    if (g < sq(8.0f))
        return dd >= 0x6800;
    if (g < sq(15.0f))
        return dd >= 30720;
    return false;
}

bool demoRunInBlocked(DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    if (gs == nullptr || f == nullptr || (gs->phase != 1 && gs->phase != 2) || a->demo.moveStatus == 2)
        return false;
    const std::uint32_t r = sysRandomNext();
    // 0x240000 is 1536 squared and its low bits are zero, so the random part is simply added. It
    // moves the radius by less than half a unit.
    return d2(f, a) < static_cast<float>((r % 1280) | 0x240000u);
}

// A height difference matters only in phases 0 and 1; later phases accept a gap of any size.
bool demoGroupStatureGap(DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    if (gs == nullptr || f == nullptr || gs->phase > 1)
        return false;
    return demoStatureDiff(a, f) > 15;
}

// Admits one runner at a time. A plain false leaves him a candidate for the next call, while
// refuse() marks him 255 and lets the next nearest man be considered.
bool demoGroupJoinTest(DemoPlayer* a)
{
    demoCelebrationGroupRecord& g = group();
    DemoPlayer* f = scorer();
    const demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    if (g.hugState == 255 || a->st.savedAction == 159 || g.groupCount >= g.capacity || groupPos(a) != 0 ||
        demoGroupStatureGap(a))
        return false;
    // Near the scorer a slow runner has to wait, since he would not arrive with enough pace.
    if (a->demo.focusDistance < 3072 && (a->demo.gaitClass == 1 || a->st.speed < 2969))
        return false;
    const std::uint8_t* list = f->st.nearBySide[sideOf(a)];
    // The list runs by distance and 255 ends it. The first man without a position who is on a
    // run-in step is the only one allowed to go on, so those further out cannot jump the queue.
    const DemoPlayer* first = nullptr;
    for (std::uint32_t i = 0; i < 11; ++i) {
        if (list[i] == 255)
            break;
        DemoPlayer* p = member(list[i]);
        if (p == nullptr || groupPos(p) != 0)
            continue;
        const std::uint16_t id = p->st.subState;
        if (p->st.action == 51 && id >= 3 && id <= 5) {
            first = p;
            break;
        }
    }
    if (first != a)
        return false;
    const auto refuse = [&] {
        groupPos(a) = 255;
        return false;
    };
    const std::uint16_t fid = f->st.subState;
    float limit = 0.0f;
    switch (gs->pattern) {
    case 0:
        if (fid != 112)
            return false;
        // A mate behind the scorer who faces the same way could only follow him, so he is refused
        // for the walk-back hug.
        if (std::fabs(f->st.pos[0]) >= std::fabs(a->st.pos[0]) && diff(f->st.facing, a->st.facing) <= 0x4000)
            return refuse();
        return true;
    case 3: return fid == 17;
    case 43: {
        if (fid != 74)
            return false;
        const std::uint16_t toA = dirTo(f, a);
        const std::uint16_t toT = f->angleToPoint(f->st.targetX, f->st.targetZ);
        // The scorer's target must lie more than 112.5 degrees away from the mate, or he would
        // come from the wrong side.
        if (diff(toA, toT) <= 20480)
            return refuse();
        limit = sq(8.0f);
        break;
    }
    case 48:
        if (fid != 79)
            return false;
        // The motion's opening part has to be over before anyone may join; until then he stays a
        // candidate.
        if (motionOf(f) == 1668 && frameOf(f) < loopStartFrame(f))
            return false;
        limit = sq(4.0f);
        break;
    case 102:
    case 103:
    case 104:
        if (fid != 131 || loopKeyFrame(f) == 0.0f)
            return false;
        if (diff(dirTo(a, f), a->st.facing) < 0x4000)
            return true;
        return refuse();
    default: return a->demo.moveStatus == 4;
    }
    // Only patterns 43 and 48 get here: the mate needs this minimum distance for his approach.
    if (d2(f, a) >= limit)
        return true;
    return refuse();
}

// Tests whether a mate beyond x 6732.5 fits the opening of a pattern. He must stand in a sector
// around the scorer's line to the scene target: 78.75 degrees to each side for patterns 1 and 2,
// and 67.5 for pattern 3.
bool demoOpeningJoinTest(DemoPlayer* a)
{
    demoCelebrationGroupRecord& g = group();
    DemoPlayer* f = scorer();
    const demoGoalScene* gs = demoGoalSceneOf();
    if (f == nullptr || gs == nullptr)
        return false;
    if (g.groupCount >= g.capacity || groupPos(a) != 0 || std::fabs(a->st.pos[0]) <= 6732.5f)
        return false;
    std::uint16_t c = f->angleToPoint(gs->targetX, gs->targetZ);
    const std::uint16_t toA = dirTo(f, a);
    std::uint32_t half = 0;
    switch (gs->pattern) {
    case 1:
    case 2: half = 0x3800; break;
    case 3: half = 0x3000; break;
    case 108:
        // Wider than any 16-bit angle, so the sector accepts every direction and the comparison
        // along x decides instead.
        half = 0x10000;
        if (std::fabs(f->st.pos[0]) < std::fabs(a->st.pos[0]))
            return false;
        break;
    default: return false;
    }
    if (static_cast<std::uint32_t>(diff(toA, c)) >= half)
        return false;
    if (gs->pattern == 1) {
        // The scorer's home side taken with his facing as the reference.
        float hx = 0.0f, hz = 0.0f;
        demoActorHome(f, &hx, &hz);
        const bool homeLeft = ccw(f->angleToPoint(hx, hz), f->st.facing);
        if (homeLeft != ccw(toA, f->st.facing))
            return false;
    }
    const float g2 = d2(f, a);
    // Less than 1792 units, whose square is 0x310000, is too near to start from.
    if (g2 <= static_cast<float>(0x30FFFF))
        return false;
    // The nearer man must already face the scorer, and a man well off the line must not be too far
    // away.
    if (g2 < sq(10.0f) && diff(a->st.facing, dirTo(a, f)) > 0x3000)
        return false;
    if (diff(toA, c) > 8704 && g2 > sq(16.0f))
        return false;
    return true;
}

// Closes the gap in the list and passes the steps down with it: if the first of three leaves, the
// second becomes position 1 with the first one's step, and the third becomes position 2 with the
// second's. A man not in the list is still marked 255 and sent to step 49.
void demoGroupRemove(DemoPlayer* a)
{
    demoCelebrationGroupRecord& g = group();
    std::uint8_t i = 0;
    const std::uint8_t n = g.groupCount < kDemoCelebrationMembers ? g.groupCount : kDemoCelebrationMembers;
    while (i < n && g.members[i] != a->st.slot)
        ++i;
    if (i < n) {
        // Must be read before step 49 is written below, since it is the step the next member
        // inherits.
        std::uint16_t handed = a->st.subState;
        for (std::uint8_t j = i + 1; j < n; ++j) {
            DemoPlayer* p = member(g.members[j]);
            g.members[j - 1] = g.members[j];
            if (p != nullptr) {
                // Index j minus 1 is position j, as positions count from 1.
                groupPos(p) = j;
                const std::uint16_t own = p->st.subState;
                p->st.subState = handed;
                handed = own;
            }
        }
        g.members[n - 1] = 0;
        g.groupCount = static_cast<std::uint8_t>(n - 1);
    }
    groupPos(a) = 255;
    hugNext(a) = 0;
    anchored(a) = 0;
    a->st.subState = 49;
}

// Sends the actor along beside another player who is within 3072 units and faces roughly the same
// way. The point is 3072 units ahead, 22.5 degrees to the side the actor is on. Otherwise his
// target stays as it was.
void demoTargetBesidePlayer(DemoPlayer* a, const Player* o)
{
    if (o == nullptr || a->st.slot >= kGameSlots)
        return;
    if (d2(o, a) > static_cast<float>(0x900000) || diff(o->st.facing, a->st.facing) >= 0x3000)
        return;
    const bool left = ccw(dirTo(o, a), o->st.facing);
    const std::uint16_t dir = static_cast<std::uint16_t>(o->st.facing + (left ? 4096 : -4096));
    float x = o->st.pos[0] + static_cast<float>(gameAngleX(dir, 3072));
    float z = o->st.pos[2] + static_cast<float>(gameAngleZ(dir, 3072));
    x = x > 13465.0f ? 13465.0f : (x < -13465.0f ? -13465.0f : x);
    z = z > 8729.0f ? 8729.0f : (z < -8729.0f ? -8729.0f : z);
    a->st.targetX = x;
    a->st.targetZ = z;
}

// Zero means that the motion has no release frame, so demoHugFrameHold leaves the anchor as it is.
std::int32_t demoHugReleaseFrame(std::int32_t motion)
{
    switch (motion) {
    case 1660:
    case 1661: return 92;
    case 1662:
    case 1663: return 88;
    case 1664:
    case 1665: return 140;
    default: return 0;
    }
}

// Up to the release frame the pair stays anchored unless a free mate stands close by; from that
// frame on the anchor is off. The walk-back motions 1870 to 1873 have no release, so their anchor
// holds until the end step clears it.
void demoHugFrameHold(DemoPlayer* a)
{
    const std::int32_t motion = motionOf(a);
    const std::int32_t release = demoHugReleaseFrame(motion);
    if (motion >= 2230 || release == 0)
        return;
    if (frameOf(a) >= static_cast<float>(release))
        anchored(a) = 0;
    else
        anchored(a) = demoGroupFreeNearby(a) ? 0 : 255;
}

bool demoGroupFreeNearby(DemoPlayer* a)
{
    for (std::uint8_t slot : a->st.nearBySide[sideOf(a)]) {
        if (slot == 255)
            break;
        DemoPlayer* p = member(slot);
        if (p == nullptr || p == a || hugFlag(p) != 0)
            continue;
        // Only the nearest mate without a hug flag is measured, within 160 units; those behind him
        // in the list are further away.
        return d2(a, p) < 25600.0f;
    }
    return false;
}

bool demoActorScorerSide(DemoPlayer* a)
{
    DemoPlayer* f = scorer();
    return f != nullptr && ccw(dirTo(f, a), a->st.facing);
}

void demoActorHugReady(DemoPlayer* a)
{
    hugFlag(a) = 1;
    anchored(a) = 255;
    a->setHeadLook(0);
    a->setEyeLook(1);
}

void demoActorGroupClear(DemoPlayer* a)
{
    hugFlag(a) = 0;
    hugNext(a) = 0;
    groupPos(a) = 255;
    anchored(a) = 0;
}

// The actor's own flags are set even without a scene. Point and origin start out equal, and
// nextPattern 0 makes the restart after the hug lead to the walk back.
void demoHugPointStore(DemoPlayer* a)
{
    demoGoalScene* gs = demoGoalSceneOf();
    hugFlag(a) = 1;
    anchored(a) = 255;
    a->demo.flags = 0;
    a->demo.faceX = 0.0f;
    a->demo.faceZ = 0.0f;
    if (gs == nullptr)
        return;
    gs->hugX = gs->hugOriginX = a->st.pos[0];
    gs->hugZ = gs->hugOriginZ = a->st.pos[2];
    gs->hugFacing[0] = gs->hugFacing[1] = a->st.facing;
    gs->nextPattern = 0;
}

// ------------------------------------------------------------ pre-steps

void demoRunInStep(DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    if (gs == nullptr || f == nullptr)
        return;
    demoRunInTarget(a);
    // Worked out before the tests but applied only at the end, if none of them took him out of the
    // run-in.
    const std::uint16_t r = demoRunInId(a);
    if ((gs->flags & 0x10u) != 0) {
        a->st.subState = 143;
        return;
    }
    const std::uint8_t p = gs->pattern;
    if (demoRunInBlocked(a)) {
        // For the listed patterns a blocked runner simply stays on his step; for the others he
        // turns off to 145 if home lies well to the side of his line from the scorer.
        if (!isPattern(p, {1, 2, 8, 9, 10, 25, 40, 48, 68, 74, 84, 102, 103, 104, 105, 106, 112, 114})) {
            float hx = 0.0f, hz = 0.0f;
            demoActorHome(a, &hx, &hz);
            if (diff(f->angleToPoint(hx, hz), dirTo(f, a)) > 6143 && d2(f, a) > sq(4.0f)) {
                a->st.subState = 145;
                return;
            }
        }
        return;
    }
    if ((p == 49 || p == 57 || p == 111) && std::fabs(a->st.pos[0]) >= 12953.0f) {
        a->st.subState = 145;
        return;
    }
    if (demoGroupJoinTest(a)) {
        if (demoGroupAppend(a)) {
            // The step he joins with was queued earlier in savedAction, for example 114 for the
            // walk-back hug.
            a->st.subState = a->st.savedAction;
            clearJoinWords(a);
        }
        return;
    }
    if (demoRunInFacingScorer(a)) {
        a->st.subState = 6;
        return;
    }
    if (!demoRunInFacingAway(a)) {
        // The gait is touched only when the step changes, so a steady run is not restarted on
        // every call.
        if (r != a->st.subState) {
            a->st.subState = r;
            demoActorSetGait(a, gaitOfRunIn(r), false);
        }
        return;
    }
    a->st.subState = 147;
}

// Keeps a following mate aimed at the scorer and waits for a reason to change: room in the run-in,
// a scorer who can be hugged head on, a blocked way, or the time to go home.
void demoId13Step(DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    if (gs == nullptr || f == nullptr)
        return;
    demoCelebrationGroupRecord& g = group();
    a->st.targetX = f->st.pos[0];
    a->st.targetZ = f->st.pos[2];
    if ((gs->flags & 0x10u) != 0) {
        a->st.subState = 143;
        return;
    }
    const bool keeper = a->st.role == 0;
    if (a->demo.moveStatus == 4) {
        // At least three runners are allowed even if the pattern's group is smaller.
        const std::int32_t cap = g.capacity > 3 ? g.capacity : 3;
        if ((d2(f, a) < sq(15.0f) && runnersInRunIn() < cap) ||
            std::fabs(a->st.pos[0]) > std::fabs(f->st.pos[0]) + 256.0f) {
            demoActorSetGait(a, 2, false);
            a->demo.flags &= ~0x40u;
            a->st.subState = 5;
            return;
        }
        const bool faceEachOther = diff(dirTo(a, f), a->st.facing) <= 10240 && diff(dirTo(f, a), f->st.facing) <= 10240;
        // Both face each other within about 56 degrees while the scorer walks home, so the mate
        // goes straight into the hug approach without demoGroupJoinTest.
        if (f->st.subState == 112 && f->demo.moveStatus == 4 && faceEachOther && !keeper && g.groupCount < g.capacity) {
            if (demoGroupAppend(a)) {
                a->st.subState = 114;
                clearJoinWords(a);
                return;
            }
        }
        const bool faceWithin = diff(dirTo(a, f), a->st.facing) <= 8192 && diff(dirTo(f, a), f->st.facing) <= 8192;
        const bool actorLeft = ccw(dirTo(f, a), f->st.facing);
        if (f->st.subState == 87 && faceWithin && mirrorOf(f) == actorLeft && std::fabs(a->st.pos[2]) <= 2344.0f &&
            !keeper && g.groupCount < g.capacity) {
            if (demoGroupAppend(a)) {
                a->st.subState = 89;
                return;
            }
        }
        if (demoRunInFacingScorer(a)) {
            a->st.subState = 6;
            return;
        }
        if (demoRunInBlocked(a)) {
            a->st.subState = 145;
            return;
        }
        const std::uint32_t rate = fps();
        // In the first half of the scene he stays. Later each call has one chance in three
        // seconds' worth of frames, 1 in 180 at 60, which spreads the departures.
        const bool early = gs->frameCount <= gs->endFrame / 2 ||
                           gameRandomBelow(static_cast<std::int32_t>(3 * rate)) != 0;
        // An actor of role 0 nearer than 4488.33 to the middle line leaves at once, whatever the
        // draw says.
        if (early && (!keeper || std::fabs(a->st.pos[0]) >= 4488.33f))
            return;
        a->st.subState = 51;
        return;
    }
    if (a->demo.moveStatus == 6) {
        demoActorSetGait(a, 1, false);
        if (demoGaitOfMotion(motionOf(a)) == 1)
            a->demo.gaitMotion = static_cast<std::uint16_t>(motionOf(a));
    }
}

// ------------------------------------------------------------ handlers

namespace {

// Takes a man away from the group: a standing man turns round on the spot, a running man peels off
// with motion 1721 if there is room, and the rest go to 145 or slow down first.
void id49(DemoPlayer* a, DemoPlayer* f)
{
    move(a);
    groupPos(a) = 255;
    hugFlag(a) = 0;
    anchored(a) = 0;
    float hx = 0.0f, hz = 0.0f;
    demoActorHome(a, &hx, &hz);
    const std::uint16_t toHome = a->angleToPoint(hx, hz);
    if (a->demo.moveStatus == 6 || motionOf(a) == 1461) {
        // If home is less than 160 degrees away he makes an exact half turn, else he turns right
        // to it. The motions that follow are half turns, so a smaller angle would not suit them.
        a->st.targetFacing = diff(toHome, a->st.facing) < 29127 ? static_cast<std::uint16_t>(a->st.facing + 0x8000) : toHome;
        setMirror(a, demoActorScorerSide(a));
        static constexpr std::int32_t kTurns[3] = {1614, 1646, 1647};
        startDefault(a, kTurns[(sysRandomNext() % 255) % 3]);
        a->st.subState = 50;
        return;
    }
    // Peeling off needs a man close to the scorer, running away from him within 22.5 degrees and
    // fast enough, with a scorer who is not too quick.
    if (a->demo.focusDistance >= 768 || diff(a->st.moveDir, dirTo(f, a)) >= 4096 || f->st.speed >= 3328 ||
        a->st.speed < 1920) {
        a->st.subState = 145;
        return;
    }
    a->st.targetFacing = toHome;
    setMirror(a, demoActorScorerSide(a));
    const float px = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.facing, 1536));
    const float pz = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.facing, 1536));
    const float az = std::fabs(a->st.pos[2]);
    const std::uint8_t zone = az <= 5160.0f ? 0 : az <= 6184.0f ? 2 : 1;
    const bool inside = std::fabs(px) <= 13465.0f && std::fabs(pz) <= 8729.0f;
    // Up to z 5160 there is room in any direction; beyond that the point 1536 units ahead must
    // still lie within the limits.
    if ((zone == 0 || inside) && diff(a->st.targetFacing, a->st.facing) < 29127) {
        startBlend(a, 1721, 16.0f, 2);
        a->st.subState = 50;
        return;
    }
    // Otherwise he is brought to gait 0 and stays on this step, so a later call can use the
    // standing turn.
    if (a->demo.gaitClass == 0)
        a->demo.pendingGait = kDemoNoGait;
    else
        demoActorSetGait(a, 0, false);
}

// Waits for the turn to finish, then points him home and hands over to step 51 with the gait
// renewed if the motion is of gait 1.
void id50(DemoPlayer* a)
{
    turn(a);
    if (!finished(a))
        return;
    homeTarget(a);
    restartLoop(a);
    if (demoGaitOfMotion(motionOf(a)) == 1)
        demoActorSetGait(a, 1, false);
    hugFlag(a) = 0;
    a->st.subState = 51;
}

}  // namespace

// Claims only steps 49 and 50; false passes the id on to the next handler.
bool demoGroupHandler(DemoPlayer* a, std::uint16_t id)
{
    DemoPlayer* f = scorer();
    if (f == nullptr)
        return false;
    switch (id) {
    case 49: id49(a, f); return true;
    case 50: id50(a); return true;
    default: return false;
    }
}

}  // namespace game
