/*
 * Answers questions about motions by id and keeps count of who needs the motion archives. Each
 * query asks the current manager through peek and falls back to a fixed answer when there is none.
 * Turn and speed both decode the per-frame table through frameTableOf, and root travel adds them
 * up frame by frame. The residency functions load and release archive slots, with the two global
 * counters deciding when slots 4 to 8 are let go.
 */
#include "prg/draw/anm/anmArc.h"

#include <cmath>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/system/file/sysFileIds.h"

std::int32_t anmArcBoundPlayers = 0;
std::int32_t anmArcUsers = 0;

namespace {

const std::uint8_t kBodyPoints[26][2] = {
    {3, 64},  {1, 64},  {4, 48},  {7, 68},  {7, 56},  {2, 56},  {5, 64},  {5, 48},  {8, 68},
    {8, 56},  {9, 56},  {16, 68}, {15, 58}, {18, 56}, {18, 48}, {20, 48}, {20, 50}, {14, 56},
    {17, 56}, {17, 48}, {19, 48}, {19, 50}, {10, 56}, {8, 48},  {16, 32}, {16, 32},
};

// The ids are not in ascending order (491 follows 1627), so the lookup has to scan them all.
constexpr std::uint16_t kPhaseIds[] = {17,  20,  21,  22,   23,   33,   34,   35,   38,   39,   42,   43,
                                       45,  51,  52,  182,  190,  191,  194,  195,  196,  197,  198,  199,
                                       484, 842, 846, 851,  852,  853,  854,  1058, 1065, 1153, 1154, 1332,
                                       1333, 1334, 1335, 1336, 1458, 1459, 1627, 491,  704,  705,  712};

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The per-frame table of a motion (or motion 0's) with its entry count and
// form, checked against the block.
struct FrameTable {
    const std::uint8_t* entries = nullptr;
    std::int32_t count = 0;
    bool wide = false;
};

FrameTable frameTableOf(std::uint32_t id)
{
    // A count of 0 stands for no usable table. Callers test it before clampIndex, which would
    // answer -1 for an empty table.
    FrameTable t;
    anmManager* m = anmManager::peek();
    if (!m)
        return t;
    const anmMotion* owner = nullptr;
    const std::uint8_t* p = m->frameTable(id, &owner);
    if (!p || !owner || owner->frameTableBytes() < 2)
        return t;
    t.wide = (owner->flags() & anmfmt::kFlagWideFrameTable) != 0;
    // The block starts with a signed 16-bit entry count. A negative count reads as empty and one
    // that overruns the block is cut to what fits: 42 bytes hold at most 10 wide entries of four
    // bytes or 20 narrow ones of two.
    const std::int32_t stored = std::int16_t(get16(p));
    const std::int32_t fits = std::int32_t((owner->frameTableBytes() - 2) / (t.wide ? 4 : 2));
    t.count = stored < 0 ? 0 : (stored < fits ? stored : fits);
    t.entries = p + 2;
    return t;
}

// Entry index i clamped to the table.
std::int32_t clampIndex(const FrameTable& t, std::int32_t i) { return i < 0 ? 0 : (i >= t.count ? t.count - 1 : i); }

}  // namespace

const anmMotion* anmArcEntry(std::uint32_t id)
{
    anmManager* m = anmManager::peek();
    if (!m || !m->hasTables())
        return nullptr;
    // An id without a motion of its own gets motion 0, so null is still possible when that is
    // absent too.
    const anmMotion* e = m->motion(id);
    return e ? e : m->motion(0);
}

std::int32_t anmArcEntryFrames(std::uint32_t id)
{
    anmManager* m = anmManager::peek();
    return m ? m->frames(id) : 1;
}

std::int32_t anmArcEndFrame(std::uint32_t id)
{
    anmManager* m = anmManager::peek();
    return m ? m->endFrame(id) : 0;
}

const std::uint8_t* anmArcFrameTable(std::uint32_t id)
{
    anmManager* m = anmManager::peek();
    return m ? m->frameTable(id) : nullptr;
}

// Ids from 1934 to 2230 come back unchanged; 0xFFFF marks one outside that range.
std::uint16_t anmArcLateMotionId(std::uint32_t id) { return id >= 1934 && id <= 2230 ? std::uint16_t(id) : 0xFFFF; }

bool anmArcIsPhaseMotion(std::uint32_t id)
{
    // A listed id counts whatever its class byte says, and even without a manager.
    for (std::uint16_t p : kPhaseIds)
        if (p == id)
            return true;
    anmManager* m = anmManager::peek();
    const anmMotion* r = m ? m->motion(id) : nullptr;
    if (!r)
        return false;
    // The kind the match code tests is the class byte (byte 3).
    const std::uint8_t k = r->classByte();
    return k == 0 || k == 2 || k == 13;
}

float anmArcFrameAt(std::uint32_t id, float fraction, bool whole)
{
    anmManager* m = anmManager::peek();
    if (!m)
        return 0.0f;
    const float n = float(m->frames(id));
    const float start = whole ? 0.0f : float(m->startFrame(id));
    const float length = whole ? n : float(m->playFrames(id));
    // The fraction runs over all frames from 0, or over the play range from its start frame. A
    // fractional result gets half a frame added, so that a caller who truncates it rounds to
    // nearest: start 10, length 25 and fraction 0.5 give 22.5, returned as 23.0 when the motion
    // has 40 frames.
    float v = length * fraction + start;
    if (v != std::floor(v))
        v += 0.5f;
    return v < n ? v : n;
}

float anmArcEntryNormTime(std::uint32_t id, float frame)
{
    anmManager* m = anmManager::peek();
    if (!m)
        return 1.0f;
    const float start = float(m->startFrame(id)), end = float(m->endFrame(id));
    // The start is tested before the end, so a motion of no length still answers 0 at its start
    // and 1 after it. With start 10 and end 30, frame 15 gives 0.25.
    if (frame <= start)
        return 0.0f;
    if (end > 0.0f && frame >= end)
        return 1.0f;
    const float length = end - start;
    if (!(length > 0.0f))
        return 1.0f;
    return (frame - start) / length;
}

std::int32_t anmArcFrameTurn(std::uint32_t id, std::int32_t frame)
{
    const FrameTable t = frameTableOf(id);
    if (t.count == 0)
        return 0;
    if (t.wide)
        return std::int32_t(std::int16_t(get16(t.entries + 4 * clampIndex(t, frame))));
    // A narrow entry covers two frames and holds the angle's high byte: 64 becomes 16384, a
    // quarter turn. The wide form has one signed entry for each frame.
    return std::int32_t(t.entries[2 * clampIndex(t, frame / 2)]) * 256;
}

float anmArcFrameSpeed(std::uint32_t id, std::int32_t frame, float base)
{
    const FrameTable t = frameTableOf(id);
    if (t.count == 0)
        return 0.0f;
    if (t.wide) {
        const std::uint32_t v = get16(t.entries + 4 * clampIndex(t, frame) + 2);
        return v ? base * float(v + 1) / 65536.0f : 0.0f;
    }
    auto share = [&](std::int32_t i) {
        const std::uint32_t v = t.entries[2 * clampIndex(t, i) + 1];
        // Adding 1 lets the largest byte mean the full base speed (255 gives 256/256, 127 gives
        // half), while 0 is kept apart as standing still.
        return v ? base * float(v + 1) / 256.0f : 0.0f;
    };
    float s = share(frame / 2);
    anmManager* m = anmManager::peek();
    const std::int32_t n = m ? m->frames(id) : 0;
    // An odd frame lies between two narrow entries, so frame 5 averages entries 2 and 3. The
    // average is skipped near the motion's end, at the last entry, and when the next entry is 0,
    // so that a coming stop does not halve the speed early.
    if ((frame & 1) && frame < n - 2 && frame / 2 + 1 < t.count) {
        const float next = share(frame / 2 + 1);
        if (next != 0.0f)
            s = (s + next) * 0.5f;
    }
    return s;
}

void anmArcRootTravel(zqVec4* out, std::uint32_t id, std::int32_t first, std::int32_t count, std::uint16_t startAngle,
                      bool mirror)
{
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    anmManager* m = anmManager::peek();
    const anmMotion* r = m ? m->motion(id) : nullptr;
    const float base = r ? float(r->baseSpeed()) : 0.0f;
    // The frame count bounds the walk: a caller's huge count costs nothing.
    const std::int32_t n = m ? m->frames(id) : 0;
    if (count > n + 1)
        count = n + 1;
    for (std::int32_t f = first < 0 ? 0 : first; f < count; ++f) {
        const std::int32_t turn = anmArcFrameTurn(id, f);
        // The turn is taken from startAngle for each frame, not added to the previous one. The
        // cast wraps the sum to a full circle: 60000 plus 16384 gives 10848. Mirroring only
        // reverses the turn's sign.
        const std::uint16_t o = std::uint16_t(mirror ? std::uint32_t(startAngle) - std::uint32_t(turn)
                                                     : std::uint32_t(startAngle) + std::uint32_t(turn));
        const float speed = anmArcFrameSpeed(id, f, base);
        const float a = float(o) * (6.28318531f / 65536.0f);
        out->x += speed * zqCosf(a);
        out->z -= speed * zqSinf(a);
    }
}

std::uint8_t anmArcBodyPointBone(std::uint32_t point) { return point < 26 ? kBodyPoints[point][0] : 0; }
std::uint8_t anmArcBodyPointByte(std::uint32_t point) { return point < 26 ? kBodyPoints[point][1] : 0; }

std::uint32_t anmArcMotionSetIndex(std::uint32_t set)
{
    for (std::uint32_t i = 0; i < anmArcMotionSetCount; ++i)
        if (sysFileMotionSets[i] == set)
            return i;
    // The count itself, one past the last index, means the set was not found; anmArcMotionSet
    // answers 0 for it.
    return anmArcMotionSetCount;
}

std::uint32_t anmArcMotionSet(std::uint32_t index) { return index < anmArcMotionSetCount ? sysFileMotionSets[index] : 0; }

bool anmArcEntryReady(std::uint32_t slot)
{
    anmManager* m = anmManager::peek();
    if (!m)
        return false;
    // An empty slot counts as ready because there is nothing to wait for.
    return !m->archive(slot) || m->isArchiveLoaded(slot);
}

std::uint32_t anmArcLoadedSet(std::uint32_t slot)
{
    anmManager* m = anmManager::peek();
    return m ? sysFileIdIndex(m->archiveFileId(slot)) : 0;
}

bool anmArcRequire(std::uint32_t slot, std::uint32_t set)
{
    anmManager* m = anmManager::peek();
    if (!m || slot >= anmManager::kMotionSlots)
        return false;
    // This compares file ids only; whether the archive has finished loading is for
    // anmArcEntryReady to tell.
    if (anmArcLoadedSet(slot) == set)
        return true;
    if (!m->releaseArchive(slot))
        return false;
    return m->createArchive(slot, sysFileIdMotionSet(set)) != nullptr;
}

bool anmArcReleaseSlot6()
{
    anmManager* m = anmManager::peek();
    return !m || m->releaseArchive(6);
}

bool anmArcAllReady()
{
    anmManager* m = anmManager::peek();
    // With no user counted the answer is false, even if the archives happen to be loaded.
    if (anmArcUsers == 0 || !m)
        return false;
    for (std::uint32_t s = 0; s < 4; ++s)
        if (!m->isArchiveLoaded(s))
            return false;
    for (std::uint32_t s = 0; s < anmManager::kPartSlots; ++s)
        if (!m->isPartArchiveLoaded(s))
            return false;
    return true;
}

void anmArcAddUser()
{
    if (anmManager::peek())
        ++anmArcUsers;
}

std::int32_t anmArcAddPlayer()
{
    ++anmArcBoundPlayers;
    return 1;
}

std::int32_t anmArcWaitResident(bool releasingUser)
{
    anmManager* m = anmManager::peek();
    // Players are still counted but the manager is gone, so there is nothing left to release and
    // the player count starts over.
    if (anmArcBoundPlayers != 0 && !m) {
        anmArcBoundPlayers = 0;
        return 1;
    }
    if (releasingUser && anmArcUsers != 0) {
        --anmArcUsers;
        if (anmArcUsers == 0 && m) {
            for (std::uint32_t s = 4; s <= 8; ++s) {
                if (!m->releaseArchive(s)) {
                    // A slot that cannot be released yet puts the user back and returns 0, so the
                    // caller can call again and pass through the whole release once more. The
                    // player count is lowered only after this point, so repeated tries do not
                    // lower it twice.
                    ++anmArcUsers;
                    return 0;
                }
            }
        }
    }
    if (anmArcBoundPlayers > 0)
        --anmArcBoundPlayers;
    return 1;
}
