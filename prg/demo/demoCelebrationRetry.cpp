// The celebration group and the choreography in a retry frame: a frame put
// back in the middle of a goal scene plays on with the group as it stood.
// Image: the group's 288 bytes at the offsets written down at its record,
// then the choreography (state, mirror, leader facing, seven members), then
// the glances of the walk back (hold time, target, mode for each of the 23
// slots), whose looks would otherwise start afresh after a put-back, and
// last the pattern set's state: whether the handlers count it as there
// this step, and the set archive slot 5 held. A put-back asks for that set
// again, or lets go of the slot's set when it held none, so that the slot
// holds what the uninterrupted match had there and the scenes after it find
// the same set in place.
#include <cstring>

#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoCelebration.h"
#include "prg/demo/demoCelebrationChoice.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

namespace {

constexpr std::uint32_t kGroupBytes = 288;
constexpr std::uint32_t kChoreoBytes = 12;
constexpr std::uint32_t kGlanceBytes = 8;
constexpr std::uint32_t kSetBytes = 8;
constexpr std::uint32_t kSetAt = kGroupBytes + kChoreoBytes + kGlanceBytes * kGameSlots;
constexpr std::uint32_t kImageBytes = kSetAt + kSetBytes;
constexpr std::uint32_t kSceneSlot = 5;

// Whether the handlers count the pattern's set (and the scene's models) as
// there during the current step.
std::uint8_t gSetReady = 0;

void putFloats(std::uint8_t* d, const float* v, int n)
{
    for (int i = 0; i < n; ++i)
        gamePutLeFloat(d + 4 * i, v[i]);
}
void getFloats(const std::uint8_t* d, float* v, int n)
{
    for (int i = 0; i < n; ++i)
        v[i] = gameLeFloat(d + 4 * i);
}
void put16s(std::uint8_t* d, const std::uint16_t* v, int n)
{
    for (int i = 0; i < n; ++i)
        gamePutLe16(d + 2 * i, v[i]);
}
void get16s(const std::uint8_t* d, std::uint16_t* v, int n)
{
    for (int i = 0; i < n; ++i)
        v[i] = gameLe16(d + 2 * i);
}

class demoCelebrationState : public snapshotBase {
public:
    std::uint32_t size() const override { return kImageBytes; }
    void save(std::uint8_t* d) const override
    {
        std::memset(d, 0, kImageBytes);
        demoCelebrationGroupImage(demoCelebrationGroup(), d);
        const game::demoChoreographyRecord& c = game::demoChoreography();
        std::uint8_t* e = d + kGroupBytes;
        e[0] = c.state;
        e[1] = c.mirror;
        gamePutLe16(e + 2, c.leaderFacing);
        std::memcpy(e + 4, c.members, 7);
        const game::demoGlanceEntry* gl = game::demoGlanceTable();
        for (std::uint32_t i = 0; i < kGameSlots; ++i) {
            std::uint8_t* q = d + kGroupBytes + kChoreoBytes + kGlanceBytes * i;
            gamePutLe16(q, gl[i].holdTime);
            q[2] = gl[i].target;
            gamePutLe32(q + 4, gl[i].mode);
        }
        d[kSetAt] = gSetReady;
        gamePutLe32(d + kSetAt + 4, anmArcEntryReady(kSceneSlot) ? anmArcLoadedSet(kSceneSlot) : 0);
    }
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }

protected:
    void takeImage(const std::uint8_t* d) override
    {
        demoCelebrationGroupFromImage(demoCelebrationGroup(), d);
        game::demoChoreographyRecord& c = game::demoChoreography();
        const std::uint8_t* e = d + kGroupBytes;
        c.state = e[0] <= 2 ? e[0] : 0;
        c.mirror = e[1] != 0 ? 1 : 0;
        c.leaderFacing = gameLe16(e + 2);
        std::memcpy(c.members, e + 4, 7);
        game::demoGlanceEntry* gl = game::demoGlanceTable();
        for (std::uint32_t i = 0; i < kGameSlots; ++i) {
            const std::uint8_t* q = d + kGroupBytes + kChoreoBytes + kGlanceBytes * i;
            gl[i].holdTime = gameLe16(q);
            gl[i].target = q[2];
            gl[i].mode = gameLe32(q + 4);
        }
        gSetReady = d[kSetAt] != 0 ? 1 : 0;
        // The load itself runs on the file threads; a goal scene going on
        // from here asks again every step until the slot holds its set.
        const std::uint32_t held = gameLe32(d + kSetAt + 4);
        if (held != 0) {
            if (anmArcLoadedSet(kSceneSlot) != held)
                anmArcRequire(kSceneSlot, held);
        } else if (anmManager* m = anmManager::peek()) {
            // The slot held no set then: one asked for since is let go, or
            // the next scene would find it in place where the uninterrupted
            // match had to wait for it. A set still on its way cannot be let
            // go and stays.
            m->releaseArchive(kSceneSlot);
        }
    }
};

}  // namespace

void demoCelebrationGroupImage(const demoCelebrationGroupRecord& g, std::uint8_t* d)
{
    std::memset(d, 0, kGroupBytes);
    d[0] = g.cueByte;
    std::memcpy(d + 1, g.firstWordRest, 3);
    putFloats(d + 4, g.hugX, 8);
    putFloats(d + 36, g.hugY, 8);
    putFloats(d + 68, g.hugZ, 8);
    putFloats(d + 100, g.slotA, 6);
    putFloats(d + 136, g.slotB, 6);
    put16s(d + 172, g.slotAngle, 6);
    put16s(d + 248, g.slotStart, 6);
    put16s(d + 260, g.slotFrames, 6);
    d[272] = g.capacity;
    d[273] = g.hugState;
    d[274] = g.joinCount;
    std::memcpy(d + 275, g.members, kDemoCelebrationMembers);
    d[283] = g.choreographyCount;
    d[284] = g.approachClass;
    d[285] = g.groupCount;
    d[286] = g.sideFlag;
}

void demoCelebrationGroupFromImage(demoCelebrationGroupRecord& g, const std::uint8_t* d)
{
    g.cueByte = d[0];
    std::memcpy(g.firstWordRest, d + 1, 3);
    getFloats(d + 4, g.hugX, 8);
    getFloats(d + 36, g.hugY, 8);
    getFloats(d + 68, g.hugZ, 8);
    getFloats(d + 100, g.slotA, 6);
    getFloats(d + 136, g.slotB, 6);
    get16s(d + 172, g.slotAngle, 6);
    get16s(d + 248, g.slotStart, 6);
    get16s(d + 260, g.slotFrames, 6);
    // The capacity and counts index the members: kept within them.
    g.capacity = d[272] <= kDemoCelebrationMembers ? d[272] : kDemoCelebrationMembers;
    g.hugState = d[273];
    g.joinCount = d[274];
    std::memcpy(g.members, d + 275, kDemoCelebrationMembers);
    g.choreographyCount = d[283] <= kDemoCelebrationMembers ? d[283] : kDemoCelebrationMembers;
    g.approachClass = d[284];
    g.groupCount = d[285] <= kDemoCelebrationMembers ? d[285] : kDemoCelebrationMembers;
    g.sideFlag = d[286];
}

snapshotBase* demoCelebrationStateRecord()
{
    static demoCelebrationState record;
    return &record;
}

// The handlers must not ask the slot themselves: whether a set asked for in
// this step has arrived answers by how far the file threads have got, and a
// retried match would not take the course of the uninterrupted one. The
// answer is settled here, before the scene's step, and a set asked for in a
// step counts as there from a later step only. The match waits in frames:
// that these waits last the same in every run of a match is the file
// threads' part (the match benchmark and the match tests wait for the slot
// between frames, as for the restart's slot 4).
void demoCelebrationSceneStep(const demoGoalScene& g, bool starting)
{
    if (starting) {
        // The scene asks for its set in this step.
        gSetReady = 0;
        return;
    }
    bool asked = false;
    if (g.archiveIndex < kDemoNoArchive) {
        // Asked again while the slot does not hold it: a put-back, or an
        // ask refused while the slot was still taking another set.
        const std::uint32_t set = anmArcMotionSet(g.archiveIndex);
        if (anmArcLoadedSet(kSceneSlot) != set) {
            anmArcRequire(kSceneSlot, set);
            asked = true;
        }
    }
    gSetReady = !asked && g.ready() ? 1 : 0;
}

bool demoCelebrationSetReady() { return gSetReady != 0; }

void demoCelebrationSetAsked() { gSetReady = 0; }
