// Demo group slots and the small retry snapshot objects.
#include "prg/demo/demoGroup.h"

#include <cstring>
#include <new>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"

namespace {

// Packed cells of a group slot's save image: every field a cell; the spare
// words stay in the record as cells of their own, the seven spare bytes at
// the end as three empty cells.
const gameCellLayout& groupLayout()
{
    // Each row gives a packed offset, a cell count, an image offset, an image step and a cell
    // type; packed cells are four bytes wide. Hold frame 3, for example, sits at image byte 126
    // (120 + 2 * 3) and at packed byte 172 (160 + 4 * 3).
    static const gameCellLayout rows = {
        {0, 22, 0, 4, gameCell::BE32},    {88, 4, 88, 4, gameCell::BE32}, {104, 2, 104, 2, gameCell::H0},
        {112, 4, 108, 1, gameCell::B0},   {128, 8, 112, 1, gameCell::B0}, {160, 8, 120, 2, gameCell::H0},
        {192, 1, 136, 4, gameCell::BE32}, {196, 1, 140, 1, gameCell::B0},
    };
    return rows;
}

// The 72 words, then empty cells up to the record size.
const gameCellLayout& hugLayout()
{
    static const gameCellLayout rows = {{0, demoHugTable::kWords, 0, 4, gameCell::BE32}};
    return rows;
}

// Every byte of the queue copy in a cell of its own.
const gameCellLayout& queueLayout()
{
    // The 16-bit value has no row of its own: its two little-endian bytes travel as separate cells
    // at packed offsets 256 and 260, low byte first.
    static const gameCellLayout rows = {{0, demoQueueCopy::kSize, 0, 1, gameCell::B0}};
    return rows;
}

game::DemoPlayer* castMember(demoManager* m, std::uint32_t i)
{
    if (m == nullptr || m->castList == nullptr || i >= kGameSlots)
        return nullptr;
    // The cast turns an empty entry or an actor of another type into null, so callers test the
    // result before touching demo data.
    return dynamic_cast<game::DemoPlayer*>(m->castList->cast[i]);
}

}  // namespace

// ------------------------------------------------------------ group slot

void demoGroupSlot::save(std::uint8_t* d) const
{
    // Zeroing first gives the bytes without a field (0-3, 88-95, 106-107, 111 and 141-147) a fixed
    // value.
    std::memset(d, 0, kSize);
    for (int k = 0; k < 7; ++k)
        for (int a = 0; a < 3; ++a)
            gamePutLeFloat(d + 4 + 12 * k + 4 * a, points[k][a]);
    gamePutLeFloat(d + 96, placeX);
    gamePutLeFloat(d + 100, placeZ);
    gamePutLe16(d + 104, placeAngle);
    d[108] = inUse;
    d[109] = groupByte;
    d[110] = groupValue;
    std::memcpy(d + 112, members, kDemoGroupMembers);
    for (int i = 0; i < kDemoGroupMembers; ++i)
        gamePutLe16(d + 120 + 2 * i, holdFrames[i]);
    gamePutLe32(d + 136, groupWord);
    d[140] = groupFlag;
}

void demoGroupSlot::takeImage(const std::uint8_t* d)
{
    // The offsets must stay equal to those in save(). Bytes without a field are ignored, and
    // kindWord, which the image does not hold, keeps its value.
    for (int k = 0; k < 7; ++k)
        for (int a = 0; a < 3; ++a)
            points[k][a] = gameLeFloat(d + 4 + 12 * k + 4 * a);
    placeX = gameLeFloat(d + 96);
    placeZ = gameLeFloat(d + 100);
    placeAngle = gameLe16(d + 104);
    inUse = d[108];
    groupByte = d[109];
    groupValue = d[110];
    std::memcpy(members, d + 112, kDemoGroupMembers);
    for (int i = 0; i < kDemoGroupMembers; ++i)
        holdFrames[i] = gameLe16(d + 120 + 2 * i);
    groupWord = gameLe32(d + 136);
    groupFlag = d[140];
}

void demoGroupSlot::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    gamePackCells(groupLayout(), dst, kPackedSize, src, kSize);
}

void demoGroupSlot::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kSize);
    gameUnpackCells(groupLayout(), dst, kSize, src, kPackedSize);
}

void demoGroupSlot::clear()
{
    // Running a zero image through takeImage() resets every field the image holds. The members
    // become 0, not kDemoNoMember, so a free slot is recognised by inUse and not by its member
    // list.
    std::uint8_t zero[kSize] = {};
    takeImage(zero);
}

// ------------------------------------------------------------ hug point table

void demoHugTable::save(std::uint8_t* d) const
{
    for (std::uint32_t i = 0; i < kWords; ++i)
        gamePutLeFloat(d + 4 * i, words[i]);
}

void demoHugTable::takeImage(const std::uint8_t* d)
{
    for (std::uint32_t i = 0; i < kWords; ++i)
        words[i] = gameLeFloat(d + 4 * i);
}

void demoHugTable::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    gamePackCells(hugLayout(), dst, kPackedSize, src, kSize);
}

void demoHugTable::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kSize);
    gameUnpackCells(hugLayout(), dst, kSize, src, kPackedSize);
}

// ------------------------------------------------------------ queue copy

demoQueueCopy::demoQueueCopy()
{
    // Zero is a real kind, the goal scene, so the current kind (byte 0) and the 19 queue slots
    // (bytes 3 to 21) need the explicit no-kind value; the other bytes start at zero.
    bytes[0] = demoManager::kNoKind;
    for (int i = 3; i < 22; ++i)
        bytes[i] = demoManager::kNoKind;
}

void demoQueueCopy::save(std::uint8_t* d) const
{
    std::memcpy(d, bytes, 64);
    gamePutLe16(d + 64, value);
}

void demoQueueCopy::takeImage(const std::uint8_t* d)
{
    std::memcpy(bytes, d, 64);
    value = gameLe16(d + 64);
}

void demoQueueCopy::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // The 66 cells of four bytes fill all 264 packed bytes, so no zeroing is needed first.
    gamePackCells(queueLayout(), dst, kPackedSize, src, kSize);
}

void demoQueueCopy::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(queueLayout(), dst, kSize, src, kPackedSize);
}

snapshotBase* demoQueueSnapshotCreate(demoManager*) { return new (std::nothrow) demoQueueCopy(); }

// ------------------------------------------------------------ group slots

demoGroupSlot* demoGroup(std::uint8_t group)
{
    demoManager* m = demoManager::instance();
    // Numbers start at 1 because 0 in an actor's sceneBytes[6] means no group; group 4 is
    // groups[3].
    if (m == nullptr || group < 1 || group > kDemoGroupSlots)
        return nullptr;
    return &m->groups[group - 1];
}

demoGroupSlot* demoGroupBase() { return demoGroup(1); }

void demoGroupTake(std::uint8_t group, game::DemoPlayer* actor, std::uint8_t value)
{
    demoGroupSlot* g = demoGroup(group);
    if (g == nullptr || actor == nullptr)
        return;
    // The place, hold frames, word, byte and flag are not touched here and keep what the slot
    // already held.
    g->inUse = 1;
    g->groupValue = value;
    g->members[0] = actor->st.slot;
    // Zeros left by clear() would match the actor in slot 0, so the open places are overwritten
    // with 255.
    for (int i = 1; i < kDemoGroupMembers; ++i)
        g->members[i] = kDemoNoMember;
    actor->demo.sceneBytes[6] = group;
}

void demoGroupAddSecond(std::uint8_t group, game::DemoPlayer* actor, std::uint16_t frame)
{
    demoGroupSlot* g = demoGroup(group);
    if (g == nullptr || actor == nullptr)
        return;
    // Call this after demoGroupTake(), which empties member 1 again. It neither marks the slot in
    // use nor checks whether the place is taken.
    g->members[1] = actor->st.slot;
    g->holdFrames[1] = frame;
    actor->demo.sceneBytes[6] = group;
}

std::uint8_t demoGroupMemberIndex(std::uint8_t group, const game::DemoPlayer* actor)
{
    const demoGroupSlot* g = demoGroup(group);
    if (g == nullptr || actor == nullptr)
        return kDemoGroupMembers;
    // The first match wins. The result 8, also given for a null actor or a bad group number, is
    // one past the arrays and must be checked before use as an index.
    for (std::uint8_t i = 0; i < kDemoGroupMembers; ++i)
        if (g->members[i] == actor->st.slot)
            return i;
    return kDemoGroupMembers;
}

std::uint8_t demoGroupLeader(std::uint8_t group)
{
    const demoGroupSlot* g = demoGroup(group);
    return g != nullptr ? g->members[0] : kDemoNoMember;
}

void demoGroupPlace(std::uint8_t group, float* x, float* z, std::uint16_t* angle)
{
    // All three outputs are written even without a group, as zeros, so none of the pointers may be
    // null.
    const demoGroupSlot* g = demoGroup(group);
    *x = g != nullptr ? g->placeX : 0.0f;
    *z = g != nullptr ? g->placeZ : 0.0f;
    *angle = g != nullptr ? g->placeAngle : 0;
}

void demoGroupSetPlace(std::uint8_t group, std::uint16_t angle, float x, float z)
{
    if (demoGroupSlot* g = demoGroup(group)) {
        g->placeAngle = angle;
        g->placeX = x;
        g->placeZ = z;
    }
}

std::uint32_t demoGroupWord(std::uint8_t group)
{
    const demoGroupSlot* g = demoGroup(group);
    return g != nullptr ? g->groupWord : 0;
}

void demoGroupSetWord(std::uint8_t group, std::uint32_t word)
{
    if (demoGroupSlot* g = demoGroup(group))
        g->groupWord = word;
}

std::uint8_t demoGroupByte(std::uint8_t group)
{
    const demoGroupSlot* g = demoGroup(group);
    return g != nullptr ? g->groupByte : 0;
}

void demoGroupSetByte(std::uint8_t group, std::uint8_t value)
{
    if (demoGroupSlot* g = demoGroup(group))
        g->groupByte = value;
}

std::uint8_t demoGroupInUse(std::uint8_t group)
{
    const demoGroupSlot* g = demoGroup(group);
    return g != nullptr ? g->inUse : 0;
}

void demoGroupSetInUse(std::uint8_t group, std::uint8_t value)
{
    // Only the mark changes; the members and their sceneBytes[6] stay as they are, unlike with
    // demoGroupClear().
    if (demoGroupSlot* g = demoGroup(group))
        g->inUse = value;
}

std::uint8_t demoGroupFlag(std::uint8_t group)
{
    const demoGroupSlot* g = demoGroup(group);
    return g != nullptr ? g->groupFlag : 0;
}

void demoGroupSetFlag(std::uint8_t group)
{
    if (demoGroupSlot* g = demoGroup(group))
        g->groupFlag = 1;
}

std::uint8_t demoGroupFirstFree()
{
    // The lowest free number wins, and nothing is reserved: two calls without a demoGroupTake()
    // between them give the same answer.
    for (std::uint8_t i = 1; i <= kDemoGroupSlots; ++i) {
        const demoGroupSlot* g = demoGroup(i);
        if (g != nullptr && g->inUse == 0)
            return i;
    }
    return 0;
}

void demoGroupClear(std::uint8_t group)
{
    demoGroupSlot* g = demoGroup(group);
    if (g == nullptr)
        return;
    // The members leave the group: their group byte no longer names it.
    demoManager* m = demoManager::instance();
    // This loop must run before g->clear(), which wipes the member list it walks.
    for (std::uint8_t slot : g->members) {
        game::DemoPlayer* p = slot < kGameSlots ? castMember(m, slot) : nullptr;
        // A player who has since joined another group keeps that number: listed in group 1 but
        // holding 2, he stays in 2.
        if (p != nullptr && p->demo.sceneBytes[6] == group)
            p->demo.sceneBytes[6] = 0;
    }
    g->clear();
}

void demoGroupClearAll()
{
    demoManager* m = demoManager::instance();
    if (m == nullptr)
        return;
    // The lists can be wiped first because the loop below goes through the whole cast instead of
    // the members.
    for (demoGroupSlot& g : m->groups)
        g.clear();
    for (std::uint32_t i = 0; i < kGameSlots; ++i)
        if (game::DemoPlayer* p = castMember(m, i))
            p->demo.sceneBytes[6] = 0;
}
