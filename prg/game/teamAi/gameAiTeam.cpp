// The team AI record's raw image and its packed cells.
#include "prg/game/teamAi/gameAiTeam.h"

#include <initializer_list>
#include <type_traits>

namespace {

// Calls f(raw offset, field) for every field of the record up to the tactic
// entries (head) and after the player orders (end), in image order.
template <class Team, class F>
void visitHead(Team& t, F&& f)
{
    // The offsets are positions in the little-endian image, written as literals, so the members of
    // gameAiTeam may sit elsewhere in memory. The sequence matters for Rows, which gives out
    // packed cells in visiting order: swapping two lines moves both fields in the packed form,
    // while Saver and Loader go by the offset and would not notice.
    f(0, t.setPieceGroupCount);
    f(2, t.advanceTimer);
    f(4, t.roleSlot20);
    f(5, t.roleSlot53);
    f(6, t.roleSlot22);
    f(7, t.roleSlot28);
    f(8, t.roleSlot23);
    f(9, t.roleSlot51);
    f(10, t.roleSlot52);
    f(11, t.roleSlot16);
    f(12, t.roleSlot16Next);
    f(13, t.roleSlot13);
    f(14, t.roleSlot31);
    f(15, t.lastPossession);
    f(16, t.cornerPick1);
    f(17, t.cornerPick2);
    f(18, t.roleCooldownA);
    f(19, t.roleCooldownB);
    f(20, t.roleSlot19);
    f(21, t.roleSlot45);
    f(22, t.phaseFlags);
    f(27, t.playTicks);
    f(28, t.taskCounter36);
    f(29, t.roleSlot17);
    f(36, t.markingDepth);
    f(40, t.markingCount);
    f(41, t.restartPermutation);
    f(48, t.cornerInputFlag);
    f(49, t.possessionTicks);
    f(50, t.roleSlot9);
    f(51, t.roleSlot10);
    f(52, t.roleSlot11);
    f(53, t.roleSlot29);
    f(54, t.possessionLongFlag);
    f(55, t.possessionShortFlag);
    f(56, t.pressingCountdown);
    f(57, t.roleSlot15);
    f(58, t.lineBias);
    f(60, t.shapeValueA);
    f(64, t.shapeValueB);
    f(68, t.placePoint);
    f(76, t.attackDir);
    f(80, t.formationOffsetX);
    f(84, t.formationOffsetZ);
    f(88, t.markingSlots);
    f(100, t.framesSinceKick);
    f(104, t.passRequestSlot);
    f(105, t.passCount);
    f(106, t.ballPlayerFacesBack);
    f(107, t.octantCost);
    f(115, t.carrierFlag);
    f(116, t.attackSituation);
    f(117, t.comLevel);
    f(118, t.matchStateLevel);
    f(120, t.carrierStickAngle);
    f(122, t.dribbleCount);
    f(123, t.pickedSlot);
    f(124, t.supportFlag);
    f(125, t.carrierDash);
    f(126, t.lineReceiverFlag);
    f(127, t.spaceAhead);
    f(128, t.spaceAheadHold);
    f(129, t.carrierStopFlag);
    f(130, t.directionOrderSet);
    f(131, t.holdCount);
    f(132, t.markingFlag);
    f(133, t.restartMarkingFlag);
    f(134, t.workBytes134);
    f(141, t.distanceCacheSlot);
    f(142, t.distanceCacheValues);
    f(148, t.distanceCache);
    f(192, t.distanceCacheStamp);
    f(196, t.directionOrders);
    f(286, t.occupancyGrid);
    f(745, t.planFlag);
    f(746, t.wallCount);
    f(747, t.taskFlag);
    f(748, t.formationGrid);
    // Each pair spans 12 raw bytes: a at +0, b at +1, x at +4, z at +8, with +2 and +3 as padding.
    // Pair 3 therefore uses 804, 805, 808 and 812. Visiting pair by pair also keeps the four cells
    // of one pair together in the packed form.
    for (std::uint32_t i = 0; i < 10; ++i) {
        f(768 + 12 * i, t.pairs[i].a);
        f(769 + 12 * i, t.pairs[i].b);
        f(772 + 12 * i, t.pairs[i].x);
        f(776 + 12 * i, t.pairs[i].z);
    }
    f(888, t.pairByte);
    f(889, t.ratedBallPlayer);
    f(890, t.passRatings);
    f(901, t.ballOrderByte);
    f(902, t.ballOrder);
    f(913, t.possessionTimer);
}

// Split from visitHead because the packed form puts these cells behind the entries and orders, so
// teamHeadLayout has to move the cursor between the two visits.
template <class Team, class F>
void visitEnd(Team& t, F&& f)
{
    f(3132, t.closingBytes);
    f(3140, t.defensiveLineX);
    f(3144, t.goalPathOpen);
    f(3145, t.goalPathHold);
}

// The head of an entry (24 cells) and of an order (26 cells).
template <class Entry, class F>
void visitEntryHead(Entry& e, std::uint32_t at, F&& f)
{
    // `at` is the record's base in the image: 0 when a layout for a single entry is built, the
    // entry's place in the team image for save and takeImage. subKind and the tail are left out
    // because their packed place depends on the type.
    f(at + 0, e.type);
    f(at + 4, e.startX);
    f(at + 8, e.startZ);
    f(at + 12, e.ownerSlot);
    f(at + 13, e.level);
    f(at + 14, e.startFacing);
    f(at + 16, e.timer);
    f(at + 20, e.age);
    f(at + 24, e.costSnapshot);
    f(at + 32, e.spare);
}

// Seven scalars take seven of the 26 cells and params the other 19. The code plays the part that
// the type plays in a tactic entry and selects the tail region.
template <class Order, class F>
void visitOrderHead(Order& o, std::uint32_t at, F&& f)
{
    f(at + 0, o.code);
    f(at + 4, o.age);
    f(at + 8, o.countdown);
    f(at + 12, o.startX);
    f(at + 16, o.startZ);
    f(at + 20, o.slot);
    f(at + 21, o.level);
    f(at + 22, o.params);
}

template <class T>
void putField(std::uint8_t* p, const T& v)
{
    // The float test has to come before the size tests: a float is also four bytes wide and would
    // otherwise be converted by value, 1.5 being stored as 1. Integers keep their bit pattern
    // through the unsigned cast, so a 16-bit -2 is stored as FE FF.
    if constexpr (std::is_same_v<T, float>)
        gamePutLeFloat(p, v);
    else if constexpr (sizeof(T) == 1)
        p[0] = static_cast<std::uint8_t>(v);
    else if constexpr (sizeof(T) == 2)
        gamePutLe16(p, static_cast<std::uint16_t>(v));
    else
        gamePutLe32(p, static_cast<std::uint32_t>(v));
}

// Reverse of putField with the same choice by type and size; the cast back to T restores the sign,
// so FE FF read into a signed 16-bit field gives -2 again.
template <class T>
void getField(const std::uint8_t* p, T& v)
{
    if constexpr (std::is_same_v<T, float>)
        v = gameLeFloat(p);
    else if constexpr (sizeof(T) == 1)
        v = static_cast<T>(p[0]);
    else if constexpr (sizeof(T) == 2)
        v = static_cast<T>(gameLe16(p));
    else
        v = static_cast<T>(gameLe32(p));
}

// Writes a field (or every element of an array field) little-endian.
struct Saver {
    // Borrowed from the caller. It must cover every offset visited, since nothing here checks a
    // length.
    std::uint8_t* image;
    template <class T>
    void operator()(std::uint32_t at, const T& field) const
    {
        if constexpr (std::is_array_v<T>) {
            using E = std::remove_all_extents_t<T>;
            // Arrays of several dimensions are walked as one flat run of their innermost element:
            // a 2 by 3 array of 16-bit values gives six elements at `at` + 0, 2, 4, 6, 8 and 10.
            const E* e = reinterpret_cast<const E*>(&field);
            for (std::uint32_t k = 0; k < sizeof(T) / sizeof(E); ++k)
                putField(image + at + k * sizeof(E), e[k]);
        } else {
            putField(image + at, field);
        }
    }
};

// Counterpart of Saver over the same offsets, so an image written by one fills the same fields
// through the other. Bytes between fields are not read.
struct Loader {
    const std::uint8_t* image;
    template <class T>
    void operator()(std::uint32_t at, T& field) const
    {
        if constexpr (std::is_array_v<T>) {
            using E = std::remove_all_extents_t<T>;
            E* e = reinterpret_cast<E*>(&field);
            for (std::uint32_t k = 0; k < sizeof(T) / sizeof(E); ++k)
                getField(image + at + k * sizeof(E), e[k]);
        } else {
            getField(image + at, field);
        }
    }
};

// Rows of packed cells, one cell per field element, laid end to end from
// `packed` on: bytes in cell byte 0, 16-bit values high byte first in cell
// bytes 0-1, 32-bit values and floats as big-endian words.
struct Rows {
    gameCellLayout rows;
    // Next free byte of the packed form. The visitors take Rows by reference, so the cursor
    // carries on from one visit to the next until somebody sets it.
    std::uint32_t packed = 0;

    // Appends one row and moves the cursor four bytes per element, whatever the width. The eight
    // one-byte costs at raw 24 of a tactic entry follow eight head cells, so they fill packed
    // bytes 32 to 63.
    void add(std::uint32_t native, std::uint32_t count, std::uint32_t width)
    {
        const gameCell enc = width == 1 ? gameCell::B0 : width == 2 ? gameCell::H0 : gameCell::BE32;
        rows.push_back({packed, count, native, width, enc});
        packed += 4 * count;
    }
    template <class T>
    void operator()(std::uint32_t at, [[maybe_unused]] const T& field)
    {
        // Works from the field's type alone and never reads its value, which is why a
        // default-constructed record is enough to build a layout.
        if constexpr (std::is_array_v<T>) {
            using E = std::remove_all_extents_t<T>;
            add(at, sizeof(T) / sizeof(E), sizeof(E));
        } else {
            add(at, 1, sizeof(T));
        }
    }
};

// A tail field: raw offset inside the record, count, width.
struct TailField {
    std::uint32_t at, count, width;
};
// `packed` is the region's start inside the packed record. The list behind `fields` lives as long
// as the table it is written in; a TailRegion built in a function and copied out would be left
// with a dangling list.
struct TailRegion {
    std::int32_t type;
    std::uint32_t packed;
    std::initializer_list<TailField> fields;
};

// Every region of a tactic entry starts with `subKind` (raw 40).
const TailRegion kTacticRegions[] = {
    {1, 96, {{40, 1, 4}, {44, 1, 2}, {46, 1, 1}, {47, 1, 1}, {48, 1, 4}, {52, 4, 1}, {56, 1, 2}, {58, 14, 1}}},
    {5, 192, {{40, 1, 4}, {44, 1, 2}, {46, 1, 1}, {47, 1, 1}, {48, 1, 2}, {50, 22, 1}}},
    {3, 300, {{40, 1, 4}, {44, 8, 1}, {52, 1, 2}, {54, 1, 1}, {55, 17, 1}}},
    {4, 412, {{40, 1, 4}, {44, 1, 1}, {45, 1, 1}, {46, 1, 2}, {48, 1, 4}, {52, 1, 1}, {53, 19, 1}}},
    {2, 512, {{40, 1, 4}, {44, 4, 1}, {48, 1, 2}, {50, 2, 1}, {52, 1, 2}, {54, 18, 1}}},
    {6, 620, {{40, 1, 4}, {44, 28, 1}}},
};

// Regions lie end to end after the 26 head cells, which end at 104: type 1 has 21 cells, 84 bytes,
// so type 8 starts at 188. The last one, type 17, ends at 372, the packed size of an order. Adding
// a cell to a region means moving all regions behind it and everything placed after the orders.
const TailRegion kOrderRegions[] = {
    {1, 104, {{44, 21, 1}}},
    {8, 188, {{44, 1, 1}}},
    {2, 192, {{44, 2, 1}, {46, 1, 2}, {48, 3, 4}, {60, 1, 1}, {64, 1, 4}}},
    {4, 224, {{44, 1, 4}, {48, 1, 2}, {50, 1, 1}}},
    {5, 236, {{44, 1, 4}}},
    {6, 240, {{44, 1, 4}, {48, 1, 1}, {52, 2, 4}, {60, 1, 2}}},
    {7, 260, {{44, 1, 4}, {48, 1, 1}, {52, 1, 4}, {56, 2, 2}, {60, 1, 4}}},
    {9, 284, {{44, 1, 4}}},
    {10, 288, {{44, 2, 4}}},
    {11, 296, {{44, 1, 4}, {48, 1, 1}}},
    {14, 304, {{44, 1, 4}}},
    {13, 308, {{44, 3, 4}}},
    {12, 320, {{44, 1, 1}, {46, 1, 2}, {48, 1, 4}}},
    {15, 332, {{44, 3, 4}}},
    {16, 344, {{44, 1, 1}, {48, 1, 4}}},
    {18, 352, {{44, 1, 2}, {46, 1, 1}, {48, 2, 4}}},
    {17, 368, {{44, 1, 2}}},
    // Order type 3 has a region of no cells.
};

// Jumps the cursor to the region of the given type and adds its cells: tactic type 4 starts at 412
// and its 25 cells end at 512. A type without a region, such as 0, adds nothing, so just the head
// is converted.
template <std::size_t N>
void addRegion(Rows& r, const TailRegion (&regions)[N], std::int32_t type)
{
    for (const TailRegion& region : regions) {
        if (region.type != type)
            continue;
        r.packed = region.packed;
        for (const TailField& f : region.fields)
            r.add(f.at, f.count, f.width);
        return;
    }
}

// Built on each call because the rows after the head depend on the type.
gameCellLayout tacticLayout(std::int32_t type)
{
    Rows r;
    gameAiTacticEntry shape;
    visitEntryHead(shape, 0, r);
    addRegion(r, kTacticRegions, type);
    return r.rows;
}

gameCellLayout orderLayout(std::int32_t type)
{
    Rows r;
    gameAiPlayerOrder shape;
    visitOrderHead(shape, 0, r);
    addRegion(r, kOrderRegions, type);
    return r.rows;
}

// Independent of the record's contents, hence built once on first use and shared afterwards.
const gameCellLayout& teamHeadLayout()
{
    static const gameCellLayout layout = [] {
        Rows r;
        gameAiTeam shape;
        visitHead(shape, r);
        // The end cells follow the 22 orders: 10388 + 22 * 372 = 18572.
        r.packed = 18572;
        visitEnd(shape, r);
        return r.rows;
    }();
    return layout;
}

// The type is the first word in both forms, little-endian in the raw image and big-endian in the
// packed one, so each direction needs its own reader.
std::int32_t rawType(const std::uint8_t* raw) { return static_cast<std::int32_t>(gameLe32(raw)); }
std::int32_t packedType(const std::uint8_t* packed) { return static_cast<std::int32_t>(gameBe32(packed)); }

}  // namespace

void gameAiPackTacticEntry(std::uint8_t* packed, const std::uint8_t* raw)
{
    gamePackCells(tacticLayout(rawType(raw)), packed, gameAiTacticEntry::kPackedSize, raw, gameAiTacticEntry::kSize);
}

// The type has to come from the packed side here, because the raw record is still to be filled.
void gameAiUnpackTacticEntry(std::uint8_t* raw, const std::uint8_t* packed)
{
    gameUnpackCells(tacticLayout(packedType(packed)), raw, gameAiTacticEntry::kSize, packed,
                    gameAiTacticEntry::kPackedSize);
}

void gameAiPackPlayerOrder(std::uint8_t* packed, const std::uint8_t* raw)
{
    gamePackCells(orderLayout(rawType(raw)), packed, gameAiPlayerOrder::kPackedSize, raw, gameAiPlayerOrder::kSize);
}

void gameAiUnpackPlayerOrder(std::uint8_t* raw, const std::uint8_t* packed)
{
    gameUnpackCells(orderLayout(packedType(packed)), raw, gameAiPlayerOrder::kSize, packed,
                    gameAiPlayerOrder::kPackedSize);
}

// Packed order is head cells from 0, ten tactic entries from 3028, 22 orders from 10388, then the
// end cells.
void gameAiPackTeam(std::uint8_t* packed, const std::uint8_t* raw)
{
    gamePackCells(teamHeadLayout(), packed, gameAiTeam::kPackedSize, raw, gameAiTeam::kSize);
    // Each packed entry takes 736 bytes, so entry 3 starts at 5236 and the tenth ends at 10388,
    // where the orders begin. The layout is chosen anew per entry, as neighbours may differ in
    // type.
    for (std::uint32_t i = 0; i < 10; ++i)
        gameAiPackTacticEntry(packed + 3028 + gameAiTacticEntry::kPackedSize * i,
                              raw + gameAiTeam::kTacticsAt + gameAiTacticEntry::kSize * i);
    for (std::uint32_t i = 0; i < 22; ++i)
        gameAiPackPlayerOrder(packed + 10388 + gameAiPlayerOrder::kPackedSize * i,
                              raw + gameAiTeam::kOrdersAt + gameAiPlayerOrder::kSize * i);
}

// The offsets must stay equal to those in gameAiPackTeam, or the two forms no longer convert back
// into each other.
void gameAiUnpackTeam(std::uint8_t* raw, const std::uint8_t* packed)
{
    gameUnpackCells(teamHeadLayout(), raw, gameAiTeam::kSize, packed, gameAiTeam::kPackedSize);
    for (std::uint32_t i = 0; i < 10; ++i)
        gameAiUnpackTacticEntry(raw + gameAiTeam::kTacticsAt + gameAiTacticEntry::kSize * i,
                                packed + 3028 + gameAiTacticEntry::kPackedSize * i);
    for (std::uint32_t i = 0; i < 22; ++i)
        gameAiUnpackPlayerOrder(raw + gameAiTeam::kOrdersAt + gameAiPlayerOrder::kSize * i,
                                packed + 10388 + gameAiPlayerOrder::kPackedSize * i);
}

void gameAiTeam::save(std::uint8_t* dst) const
{
    // Has to run before the visits, which skip the gaps: otherwise old buffer contents would
    // remain there and two equal records could give different images.
    for (std::uint32_t i = 0; i < kSize; ++i)
        dst[i] = 0;  // padding bytes are written as zeros
    Saver s{dst};
    visitHead(*this, s);
    for (std::uint32_t i = 0; i < 10; ++i) {
        const std::uint32_t at = kTacticsAt + gameAiTacticEntry::kSize * i;
        visitEntryHead(tacticEntries[i], at, s);
        // The raw image holds the tail as plain bytes whatever the type, so no region table is
        // needed here; the tail accessors already keep wider values little-endian.
        s(at + 40, tacticEntries[i].subKind);
        s(at + 44, tacticEntries[i].tail);
    }
    for (std::uint32_t i = 0; i < 22; ++i) {
        const std::uint32_t at = kOrdersAt + gameAiPlayerOrder::kSize * i;
        visitOrderHead(playerOrders[i], at, s);
        s(at + 44, playerOrders[i].tail);
    }
    visitEnd(*this, s);
}

// Overwrites the visited fields in place. retryId is not among them, so it is neither saved nor
// loaded.
void gameAiTeam::takeImage(const std::uint8_t* img)
{
    Loader l{img};
    visitHead(*this, l);
    for (std::uint32_t i = 0; i < 10; ++i) {
        const std::uint32_t at = kTacticsAt + gameAiTacticEntry::kSize * i;
        visitEntryHead(tacticEntries[i], at, l);
        l(at + 40, tacticEntries[i].subKind);
        l(at + 44, tacticEntries[i].tail);
    }
    for (std::uint32_t i = 0; i < 22; ++i) {
        const std::uint32_t at = kOrdersAt + gameAiPlayerOrder::kSize * i;
        visitOrderHead(playerOrders[i], at, l);
        l(at + 44, playerOrders[i].tail);
    }
    visitEnd(*this, l);
}

// Converts between the two buffers passed in; the fields of this object are neither read nor
// changed.
void gameAiTeam::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const { gameAiPackTeam(dst, src); }

void gameAiTeam::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const { gameAiUnpackTeam(dst, src); }

void gameAiTeam::reset()
{
    // Kept aside so that the identity survives the assignment of a fresh record.
    const std::uint32_t id = retryId;
    *this = gameAiTeam{};
    retryId = id;
}
