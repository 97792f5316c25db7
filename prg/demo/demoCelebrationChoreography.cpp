// Choreographed group celebrations: the scorer leads three to five
// team-mates, each playing his own motion from a fixed place and facing
// around the leader; those not yet there run in to arrive at their cue.
#include <utility>

#include "prg/demo/demoCelebrationKit.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/task/sysActorMessage.h"

namespace game {

using namespace celebration;

namespace {

// Member entries: motion and the gait class of the run to the start point.
struct MemberEntry {
    std::int32_t motion;
    std::uint8_t gait;
};

// One row casts one pattern and approach class. Entry 0 of members is the leader's and n counts
// him too, so n = 4 means a leader and three team-mates; the lookups compare their index with n
// before they read an entry.
struct MemberTable {
    std::uint8_t pattern;
    std::uint8_t cls;  // 255: any approach class
    std::uint8_t n;
    MemberEntry members[7];
};

constexpr std::uint8_t kAny = 255;
// Rows with a class belong to the patterns named in usesApproachClass, and the two lists have to
// agree. Pattern 48 has classes 1 to 3 while 103 and 104 have 0 and 1; a class without a row gives
// a count of 0, and the setup then cancels.
constexpr MemberTable kTables[] = {
    {1, 0, 4, {{2657, 0}, {2659, 0}, {2660, 0}, {2661, 2}}},
    {1, 1, 4, {{2662, 0}, {2664, 0}, {2665, 0}, {2666, 0}}},
    {1, 2, 4, {{2667, 0}, {2669, 0}, {2670, 0}, {2671, 0}}},
    {2, 0, 4, {{2657, 0}, {2659, 0}, {2660, 0}, {2661, 2}}},
    {2, 1, 4, {{2662, 0}, {2664, 0}, {2665, 0}, {2666, 0}}},
    {2, 2, 4, {{2667, 0}, {2669, 0}, {2670, 0}, {2671, 0}}},
    {48, 1, 4, {{2738, 0}, {2740, 0}, {2741, 3}, {2742, 3}}},
    {48, 2, 4, {{2743, 0}, {2745, 0}, {2746, 0}, {2747, 3}}},
    {48, 3, 4, {{2748, 0}, {2750, 0}, {2751, 0}, {2752, 0}}},
    {77, kAny, 5, {{2421, 0}, {2422, 0}, {2423, 0}, {2424, 0}, {2425, 0}}},
    {78, kAny, 5, {{2411, 0}, {2412, 0}, {2413, 4}, {2414, 4}, {2415, 4}}},
    {79, kAny, 5, {{2416, 0}, {2417, 4}, {2418, 4}, {2419, 4}, {2420, 4}}},
    {80, kAny, 5, {{2401, 4}, {2402, 3}, {2403, 3}, {2404, 3}, {2405, 2}}},
    {103, 0, 4, {{2718, 0}, {2720, 0}, {2721, 2}, {2722, 2}}},
    {103, 1, 4, {{2728, 0}, {2730, 0}, {2731, 0}, {2732, 3}}},
    {104, 0, 4, {{2723, 0}, {2725, 0}, {2726, 0}, {2727, 0}}},
    {104, 1, 4, {{2733, 0}, {2735, 0}, {2736, 0}, {2737, 3}}},
    {105, kAny, 5, {{2697, 0}, {2698, 0}, {2699, 0}, {2700, 2}, {2701, 2}}},
    {106, kAny, 5, {{2702, 0}, {2703, 0}, {2704, 0}, {2705, 0}, {2706, 0}}},
    {109, kAny, 5, {{2692, 0}, {2693, 0}, {2694, 0}, {2695, 3}, {2696, 3}}},
    {110, kAny, 5, {{2708, 0}, {2709, 0}, {2710, 0}, {2711, 0}, {2712, 0}}},
    {111, kAny, 5, {{2713, 0}, {2714, 0}, {2715, 0}, {2716, 0}, {2717, 3}}},
    {112, kAny, 6, {{2672, 0}, {2673, 0}, {2674, 0}, {2675, 0}, {2676, 3}, {2677, 3}}},
    {114, kAny, 6, {{2678, 0}, {2679, 0}, {2680, 0}, {2681, 0}, {2682, 3}, {2683, 3}}},
    {115, kAny, 5, {{2684, 0}, {2685, 0}, {2686, 0}, {2687, 3}, {2688, 3}}},
    {116, kAny, 5, {{2753, 0}, {2754, 0}, {2755, 0}, {2756, 3}, {2757, 3}}},
};

// The first matching row wins and a kAny row matches whatever class is passed, so a kAny row put
// ahead of a class row of the same pattern would hide it. Null means that no row fits.
const MemberTable* tableFor(std::uint8_t pattern, std::uint8_t cls)
{
    for (const MemberTable& t : kTables)
        if (t.pattern == pattern && (t.cls == kAny || t.cls == cls))
            return &t;
    return nullptr;
}

bool usesApproachClass(std::uint8_t p) { return p == 1 || p == 2 || p == 48 || p == 103 || p == 104; }

// Drops the low three bits of the id, so 43 gives 5. The result is what the record's members list
// holds, where 0 is read as an empty entry.
std::uint8_t teamIndex(const Player* p) { return static_cast<std::uint8_t>(p->st.playerId >> 3); }

// Null covers a missing manager or team, a side above 1, an index outside the squad, and a squad
// player who is not a DemoPlayer, which the dynamic_cast turns into null.
DemoPlayer* byTeamIndex(std::uint8_t side, std::uint8_t index)
{
    demoManager* m = manager();
    if (m == nullptr || side > 1 || m->teams[side] == nullptr || index >= kGameSquadSize)
        return nullptr;
    return dynamic_cast<DemoPlayer*>(m->teams[side]->players[index]);
}

std::uint8_t sideOf(const Player* p) { return p->st.side <= 1 ? p->st.side : 0; }

// Sub-states of action 51 that bar a player from being cast: the setup moves him behind the places
// it needs, and cancels if the search still returns him.
bool onPartnerId(const DemoPlayer* p)
{
    const std::uint16_t id = p->st.subState;
    return p->st.action == 51 && (id == 83 || id == 128 || id == 135);
}

}  // namespace

// One record shared by every caller, built on first use. It holds the cast, the mirror flag, the
// leader's facing and the state, so a new setup replaces the previous choreography.
demoChoreographyRecord& demoChoreography()
{
    static demoChoreographyRecord r;
    return r;
}

void demoChoreographyReset()
{
    demoChoreographyRecord& c = demoChoreography();
    c = demoChoreographyRecord{};
}

// A result of 0 means no row or a k outside it, and gait is then left unwritten. The gait pointer
// may be null when the caller wants just the motion.
std::int32_t demoChoreographyMotion(std::uint8_t pattern, std::uint8_t cls, std::uint8_t k, std::uint8_t* gait)
{
    const MemberTable* t = tableFor(pattern, cls);
    if (t == nullptr || k >= t->n)
        return 0;
    if (gait != nullptr)
        *gait = t->members[k].gait;
    return t->members[k].motion;
}

std::uint8_t demoChoreographyCount(std::uint8_t pattern, std::uint8_t cls)
{
    const MemberTable* t = tableFor(pattern, cls);
    return t != nullptr ? t->n : 0;
}

// Decodes contact i of a motion byte by byte in little-endian order. The angle is signed degrees:
// bytes A6 FF give 0xFFA6, which is -90. Callers double start and frames to get motion frames. On
// failure out is not written, so the result must be checked first.
bool demoPlacementRecord(std::int32_t motion, std::int32_t i, demoPlacement* out)
{
    const anmMotion* m = motion >= 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
    if (m == nullptr || i < 0 || i >= m->contactCount())
        return false;
    const std::uint8_t* c = m->contact(i);
    if (c == nullptr)
        return false;
    out->x = gameLeFloat(c);
    out->z = gameLeFloat(c + 4);
    out->start = static_cast<std::uint16_t>(c[8] | (c[9] << 8));
    out->angle = static_cast<std::int16_t>(static_cast<std::uint16_t>(c[12] | (c[13] << 8)));
    out->frames = static_cast<std::uint16_t>(c[14] | (c[15] << 8));
    return true;
}

// Returns the first slot in the actor's near list that is loaded, animated and not yet cast, or
// 255. It records nothing itself: the caller has to enter the player in the members list before
// the next call, or the same slot comes back.
std::uint8_t demoChoreographyNextMember(DemoPlayer* a)
{
    const demoChoreographyRecord& c = demoChoreography();
    for (std::uint8_t slot : a->st.nearBySide[sideOf(a)]) {
        if (slot == 255)
            return 255;
        const DemoPlayer* p = demoCastAt(manager(), slot);
        if (p == nullptr || p->st.loaded == 0 || p->anime == nullptr)
            continue;
        bool member = false;
        for (std::uint8_t k = 0; k < 7; ++k)
            if (c.members[k] != 0 && c.members[k] == teamIndex(p))
                member = true;
        if (member || p == a)
            continue;
        return slot;
    }
    return 255;
}

namespace {

// The actor's member index (0 the leader), 255 when he is none.
std::uint8_t memberIndex(const DemoPlayer* a)
{
    const demoChoreographyRecord& c = demoChoreography();
    const DemoPlayer* f = scorer();
    // The leader is recognised by being the scorer, not through the record, so the search below
    // can start at 1.
    if (a == f)
        return 0;
    for (std::uint8_t k = 1; k < 7; ++k)
        if (c.members[k] != 0 && c.members[k] == teamIndex(a))
            return k;
    return 255;
}

// Reads the approach class from the group record, which is why the setup has to put that class
// back after clearing the group. Null means no scene, no row, or an actor outside the cast.
const MemberEntry* entryOf(const DemoPlayer* a)
{
    const demoGoalScene* gs = demoGoalSceneOf();
    if (gs == nullptr)
        return nullptr;
    const MemberTable* t = tableFor(gs->pattern, group().approachClass);
    const std::uint8_t k = memberIndex(a);
    if (t == nullptr || k >= t->n)
        return nullptr;
    return &t->members[k];
}

// State 2 makes demoChoreographyStartMember send a team-mate to sub-state 5 instead of performing.
// The leader goes on to a sub-state chosen by pattern, or ends his run with flag 0x02 set.
void cancel(DemoPlayer* leader, demoGoalScene& gs)
{
    demoChoreography().state = 2;
    switch (gs.pattern) {
    case 1:
    case 2: leader->st.subState = 125; break;
    case 103: leader->st.subState = 132; break;
    case 48:
    case 104: leader->st.subState = 80; break;
    default:
        gs.flags |= 0x02u;
        demoCelebrationEndRun(leader);
        break;
    }
}

}  // namespace

void demoChoreographyPlace(DemoPlayer* a)
{
    const demoChoreographyRecord& c = demoChoreography();
    DemoPlayer* f = scorer();
    const MemberEntry* e = entryOf(a);
    demoPlacement r;
    if (f == nullptr || e == nullptr || !demoPlacementRecord(e->motion, 0, &r))
        return;
    setMirror(a, c.mirror != 0);
    demoActorOffsetTarget(a, f, r.x, r.z, static_cast<float>(r.angle), 0, c.mirror != 0);
    if (r.start == 0)
        return;
    // The mark itself becomes the run target before the position is moved back from it below;
    // taken afterwards, the target would be his starting point.
    a->st.targetX = a->st.pos[0];
    a->st.targetZ = a->st.pos[2];
    a->st.speed = demoGaitSpeed(e->gait);
    startDefault(a, 1461);
    // Back along his way by the run of 2 x start frames, so that he reaches
    // the point at the cue.
    const float step = a->anime != nullptr && a->anime->f.frameStep > 0.0f ? a->anime->f.frameStep : 1.0f;
    // Start is doubled into motion frames and divided by the frame step, giving game frames: start
    // 30 with step 2 is 30 frames. A missing or non-positive step counts as 1, which also avoids a
    // division by zero.
    const float frames = 2.0f * static_cast<float>(r.start) / step;
    // Turns a speed into distance per game frame. At 60 fps the divisor is 256, so speed 1280
    // covers 5 units a frame and 30 frames put him 150 units back.
    const float scale = static_cast<float>(fps()) / 60.0f * 256.0f;
    const float vx = static_cast<float>(gameAngleX(a->st.moveDir, a->st.speed)) / scale;
    const float vz = static_cast<float>(gameAngleZ(a->st.moveDir, a->st.speed)) / scale;
    a->st.pos[0] -= frames * vx;
    a->st.pos[2] -= frames * vz;
}

// The leader has to start before the others: his branch stores leaderFacing, and theirs turns from
// it. The group counts must be set by then as well, since his branch loops over them.
void demoChoreographyStartMotion(DemoPlayer* a)
{
    demoChoreographyRecord& c = demoChoreography();
    demoGoalScene* gs = demoGoalSceneOf();
    DemoPlayer* f = scorer();
    const MemberEntry* e = entryOf(a);
    if (gs == nullptr || f == nullptr || e == nullptr)
        return;
    startDefault(a, e->motion);
    setMirror(a, c.mirror != 0);
    anchored(a) = 255;
    blendRestart(a);
    if (a != f) {
        demoPlacement r;
        if (demoPlacementRecord(e->motion, 0, &r)) {
            // 65536 / 360 converts degrees to the 16-bit angle, so 90 becomes 16384. A mirrored
            // choreography subtracts the offset instead of adding it, and the cast to 16 bits
            // wraps the sum round the circle.
            const std::int32_t off = static_cast<std::int32_t>(static_cast<float>(r.angle) * 182.04444885253906f);
            a->st.facing = static_cast<std::uint16_t>(c.mirror != 0 ? c.leaderFacing - off : c.leaderFacing + off);
            demoGroupPairedPlace(a, 0, 2 * r.frames, memberIndex(a) - 1u);
        }
        if ((gs->pattern == 112 || gs->pattern == 114) && a->st.active == 0)
            a->setActive(1);
        return;
    }
    c.leaderFacing = a->st.facing;
    const std::int32_t frames = static_cast<std::int32_t>(anmArcEntryFrames(static_cast<std::uint32_t>(e->motion)));
    const float step = a->anime != nullptr && a->anime->f.frameStep > 0.0f ? a->anime->f.frameStep : 1.0f;
    // Takes 80 to 99 percent of the motion less 16 frames: 216 frames at step 2 give 100, hence 80
    // to 99 game frames. The random number is drawn for every pattern, although the length is used
    // for 77 to 80 alone.
    const std::int32_t duration =
        static_cast<std::int32_t>(static_cast<float>(frames - 16) / step) * static_cast<std::int32_t>(80 + sysRandomNext() % 20) / 100;
    const demoCelebrationGroupRecord& g = group();
    // In patterns with an approach class the leader's contacts for the team-mates begin at record
    // 1, in the others at record 0. Group index i stays zero-based in both.
    const std::int32_t base = usesApproachClass(gs->pattern) ? 1 : 0;
    for (std::int32_t i = 0; i + 1 < g.choreographyCount + 1 && i < 6; ++i) {
        demoPlacement r;
        if (demoPlacementRecord(e->motion, i + base, &r))
            demoGroupHugPoint(a, static_cast<std::uint32_t>(i), static_cast<float>((r.frames & 0x7FFF) * 2));
    }
    if (gs->pattern >= 77 && gs->pattern <= 80)
        gs->endFrame = gs->frameCount + static_cast<std::uint32_t>(duration > 0 ? duration : 0);
}

void demoChoreographyStartMember(DemoPlayer* a)
{
    const demoChoreographyRecord& c = demoChoreography();
    DemoPlayer* f = scorer();
    if (c.state == 2) {
        demoActorSetGait(a, 2, false);
        move(a);
        if (a->st.action != 51)
            a->setAction(51, 5);
        a->st.subState = 5;
        return;
    }
    // Placement comes first because it leaves a runner short of his mark; the same start value
    // then decides between running in (119) and performing at once (120).
    if (a != f)
        demoChoreographyPlace(a);
    const MemberEntry* e = entryOf(a);
    demoPlacement r;
    const bool run = e != nullptr && demoPlacementRecord(e->motion, 0, &r) && r.start != 0;
    if (run) {
        setUp(a, e->gait, 0x04, 2, 1);
        move(a);
        // Set again after move, because the run-in distance was worked out from exactly this
        // speed. At another speed he would reach his mark before or after the cue.
        a->st.speed = demoGaitSpeed(e->gait);
        anchored(a) = 255;
        if (a->st.action != 51)
            a->setAction(51, 119);
        a->st.subState = 119;
    } else {
        demoChoreographyStartMotion(a);
        if (a->st.action != 51)
            a->setAction(51, 120);
        a->st.subState = 120;
    }
    if (a->anime != nullptr && a->anime->player != nullptr)
        a->anime->player->resetTrack();
    anchored(a) = 255;
}

void demoChoreographySetUp(DemoPlayer* leader)
{
    demoGoalScene* gs = demoGoalSceneOf();
    if (gs == nullptr)
        return;
    demoCelebrationGroupRecord& g = group();
    demoChoreographyRecord& c = demoChoreography();
    // Saved before g.clear() and put back below for the patterns that choose their row by it;
    // without it tableFor would search with the cleared value.
    const std::uint8_t cls = g.approachClass;
    demoChoreographyReset();
    g.clear();
    c.state = 1;
    c.members[0] = teamIndex(leader);
    c.mirror = mirrorOf(leader) ? 1 : 0;
    if (usesApproachClass(gs->pattern))
        g.approachClass = cls;
    const std::uint8_t n = demoChoreographyCount(gs->pattern, g.approachClass);
    // Without a member table the choreography cannot be performed (the
    // capacity n - 1 would be no group size): it is cancelled.
    if (n == 0) {
        cancel(leader, *gs);
        return;
    }
    // This is the leader's own list and not a copy, so the swaps below change the order in which
    // demoChoreographyNextMember offers the players.
    std::uint8_t* list = leader->st.nearBySide[sideOf(leader)];
    demoManager* m = manager();
    // Bringing secondSlot to the front makes him the first candidate, so he takes member entry 1
    // if he can be cast.
    if (gs->pattern == 110 && m != nullptr) {
        for (std::uint32_t i = 1; i < 11; ++i)
            if (list[i] == m->secondSlot) {
                std::swap(list[0], list[i]);
                break;
            }
    }
    if (usesApproachClass(gs->pattern)) {
        std::int32_t found = -1;
        for (std::uint32_t i = 0; i < 11; ++i) {
            const DemoPlayer* p = list[i] != 255 ? demoCastAt(m, list[i]) : nullptr;
            if (p != nullptr && onPartnerId(p))
                found = static_cast<std::int32_t>(i);
        }
        // Moves the barred player to index n, behind n other entries, so that the n - 1 picks can
        // be filled before the search reaches him. If the swap brings a 255 forward, the list
        // would end at that place, and the choreography is cancelled.
        if (found >= 0 && n < 11) {
            std::swap(list[found], list[n]);
            if (list[found] == 255) {
                cancel(leader, *gs);
                return;
            }
        }
    }
    for (std::uint8_t i = 1; i < n; ++i) {
        const std::uint8_t k = i - 1;
        DemoPlayer* p = nullptr;
        // In these two patterns members 1 to 3 are named by teamSlots, where 0 stands for nobody,
        // and the remaining two come from the near list.
        if ((gs->pattern == 112 || gs->pattern == 114) && i <= 3) {
            const std::uint8_t idx = gs->teamSlots[i - 1];
            p = idx != 0 ? byTeamIndex(sideOf(leader), idx) : nullptr;
        } else {
            const std::uint8_t slot = demoChoreographyNextMember(leader);
            p = slot != 255 ? demoCastAt(m, slot) : nullptr;
            if (p != nullptr && onPartnerId(p)) {
                cancel(leader, *gs);
                return;
            }
        }
        // Nobody found, or a bench place that names nobody (or somebody
        // already performing): the choreography cannot be staged.
        bool twice = p == leader;
        for (std::uint8_t j = 1; p != nullptr && j < i; ++j)
            twice = twice || c.members[j] == teamIndex(p);
        if (p == nullptr || twice) {
            cancel(leader, *gs);
            return;
        }
        c.members[i] = teamIndex(p);
        // The group's count below counts the performers: its list names
        // them, so that count and list agree.
        g.members[k] = p->st.slot;
        const MemberTable* t = tableFor(gs->pattern, g.approachClass);
        demoPlacement r;
        if (t != nullptr && demoPlacementRecord(t->members[i].motion, 0, &r)) {
            g.slotA[k] = r.x;
            g.slotB[k] = r.z;
            // Going through a signed integer keeps negative angles defined, since a negative float
            // must not be converted straight to unsigned: -90 gives -16383, stored as 49153.
            g.slotAngle[k] = static_cast<std::uint16_t>(static_cast<std::int32_t>(static_cast<float>(r.angle) * 182.04f));
            g.slotStart[k] = static_cast<std::uint16_t>(r.start * 2);
            g.slotFrames[k] = static_cast<std::uint16_t>(r.frames * 2);
        }
    }
    // The leader is not counted. This has to precede his start, which reads choreographyCount to
    // decide how many points to set.
    g.choreographyCount = g.groupCount = g.capacity = static_cast<std::uint8_t>(n - 1);
    demoChoreographyStartMotion(leader);
    for (std::uint8_t i = 1; i < n; ++i)
        if (DemoPlayer* p = byTeamIndex(sideOf(leader), c.members[i]))
            demoChoreographyStartMember(p);
}

namespace {

void id117(DemoPlayer* a, const demoGoalScene& gs)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    setUp(a, 6, 0x68, 1, 1);
    move(a);
    a->st.subState = 118;
}

// The bench trio of patterns 112 and 114 is asked to come on.
bool benchTrioAccepts(DemoPlayer* leader, const demoGoalScene& gs)
{
    // Everyone is asked even after a refusal, so those who accept are activated although the
    // result is false. The action test keeps a player already in action 51 from being restarted
    // when this runs again on the next frame.
    bool all = true;
    for (std::uint8_t idx : gs.teamSlots) {
        DemoPlayer* p = byTeamIndex(sideOf(leader), idx);
        if (p == nullptr) {
            all = false;
            continue;
        }
        sysActorMessage msg;
        msg.code = 0x03000009;
        msg.param = 1;
        if (!p->handleMessage(&msg)) {
            all = false;
            continue;
        }
        p->setActive(1);
        if (p->st.action != 51)
            p->setAction(51, 122);
    }
    return all;
}

void id118(DemoPlayer* a, demoGoalScene& gs)
{
    const std::uint8_t p = gs.pattern;
    if (p == 1 || p == 2 || p == 48 || (p >= 103 && p <= 106) || p == 111) {
        // Sub-state 120 is written before the setup because a cancel inside it may choose another
        // sub-state, which a later write would overwrite. The same order is kept at the end of
        // this method.
        a->st.subState = 120;
        demoChoreographySetUp(a);
        return;
    }
    std::int32_t q = 0;
    switch (p) {
    case 79: q = 4444; break;
    case 80: q = 5555; break;
    case 109:
    case 116: q = 6666; break;
    case 115: q = 2222; break;
    default: break;
    }
    // r is the distance within which the choreography may start and s the one below which the run
    // is given up. Patterns 112 and 114 use a tighter pair once the bench trio has accepted; until
    // then held blocks the start while the run continues.
    float r = 3584.0f, s = 1792.0f;
    bool held = false;
    if (p == 112 || p == 114) {
        if (benchTrioAccepts(a, gs)) {
            r = 1280.0f;
            s = 768.0f;
        } else {
            held = true;
        }
    }
    move(a);
    const float b2 = d2Target(a);
    if (b2 < s * s || (std::fabs(a->st.pos[0]) > 13465.0f && a->demo.moveStatus == 4) ||
        std::fabs(a->st.pos[2]) > 8729.0f) {
        gs.flags |= 0x02u;
        demoCelebrationEndRun(a);
        return;
    }
    // Slows him once on the approach, 2048 units outside r. Clearing flag 0x40 keeps this branch
    // from being taken again on the following frames.
    if (b2 < (r + 2048.0f) * (r + 2048.0f) && (a->demo.flags & 0x40u) != 0) {
        demoActorSetGait(a, 4, false);
        a->demo.flags &= ~0x40u;
        return;
    }
    if (!sceneReady() || b2 >= r * r || held || gs.frameCount <= 2 * fps() || a->demo.moveStatus != 4)
        return;
    const bool h = demoHomeSide(a);
    // The wanted point of the stride moves by half a cycle when his mirroring differs from the
    // home side: 6666 becomes 1666.
    const std::int32_t m = mirrorOf(a) == h ? q : (q + 5000) % 10000;
    // Between the two bounds he waits for the matching point of the stride; inside the nearer one
    // he starts at whatever point he has reached.
    if ((atRatio(a, static_cast<float>(m)) && b2 < sq(10.0f)) || b2 < sq(9.0f)) {
        gs.phase = 2;
        // Must come before the setup, which copies the leader's mirroring into the record for the
        // whole cast.
        setMirror(a, h);
        a->st.subState = 120;
        demoChoreographySetUp(a);
    }
}

void id119(DemoPlayer* a)
{
    move(a);
    const MemberEntry* e = entryOf(a);
    if (e != nullptr)
        a->st.speed = demoGaitSpeed(e->gait);
    DemoPlayer* f = scorer();
    demoPlacement r;
    if (f == nullptr || e == nullptr || !demoPlacementRecord(e->motion, 0, &r)) {
        a->st.subState = 120;
        return;
    }
    // The cue is read from the leader's motion and not from the runner's own progress, so start 30
    // means the leader's frame 60 and the cast stays in step with him.
    if (atFrame(f, static_cast<float>(2 * r.start))) {
        demoChoreographyStartMotion(a);
        a->st.subState = 120;
    }
}

void id120(DemoPlayer* a)
{
    turn(a);
    // A motion still at frame 0 does not count as ended, so one that has just been started is not
    // closed at once.
    if (!finished(a) || frameOf(a) == 0.0f)
        return;
    restartLoop(a);
    a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.facing, 4096));
    a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.facing, 4096));
    setUp(a, 2, 0x40, a == scorer() ? 3 : 4, 1);
    groupPos(a) = 255;
    a->st.subState = 121;
}

void id121(DemoPlayer* a)
{
    move(a);
    // 40000 is 200 squared: within 200 units of the point ahead he takes his home target and
    // leaves the choreography's sub-states.
    if (d2Target(a) < 40000.0f) {
        homeTarget(a);
        a->st.subState = 52;
    }
}

}  // namespace

// False means that the id is not one of these five, or that there is no scene or scorer; the steps
// dereference the scene and need no check of their own.
bool demoChoreographyHandler(DemoPlayer* a, std::uint16_t id)
{
    demoGoalScene* gs = demoGoalSceneOf();
    if (gs == nullptr || scorer() == nullptr)
        return false;
    switch (id) {
    case 117: id117(a, *gs); return true;
    case 118: id118(a, *gs); return true;
    case 119: id119(a); return true;
    case 120: id120(a); return true;
    case 121: id121(a); return true;
    default: return false;
    }
}

}  // namespace game
