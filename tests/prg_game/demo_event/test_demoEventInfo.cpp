// Who a demo event shows: the featured member, the seeded shuffle of the
// starters with him first, the four order commands, the showcase order
// from the competition record, and the cast's slots by kind.
#include "demoEventFixture.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "prg/demo/event/demoEventCast.h"
#include "prg/demo/event/demoEventInfo.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoEventInfo : public demoeventtest::World {
protected:
    void TearDown() override
    {
        for (sysActor* a : made)
            sysActor::killTree(a, true);
        demoeventtest::World::TearDown();
    }
    demoEventInfo* create(std::int32_t kind, std::int32_t variant, std::int32_t mode)
    {
        auto* owner = new sysActor();
        made.push_back(owner);
        return demoEventInfo::create(owner, kind, variant, mode);
    }
    // The reference shuffle of positions 0 to 10.
    std::array<std::uint8_t, 16> shuffled()
    {
        std::array<std::uint8_t, 16> o{};
        for (int i = 0; i < 16; ++i)
            o[i] = static_cast<std::uint8_t>(i);
        for (int j = 0; j < 11; ++j)
            std::swap(o[j], o[next() % 11]);
        return o;
    }
    static void toFront(std::array<std::uint8_t, 16>& o, std::uint8_t position)
    {
        for (int j = 0; j < 11; ++j)
            if (o[j] == position)
                std::swap(o[0], o[j]);
    }
    static std::array<std::uint8_t, 16> orderOf(const demoEventInfo* info, int side)
    {
        std::array<std::uint8_t, 16> o{};
        std::copy(info->order[side], info->order[side] + 16, o.begin());
        return o;
    }
    std::vector<sysActor*> made;
};

TEST_F(DemoEventInfo, TheCaptainIsFeaturedAndLeadsTheShuffledStarters)
{
    // A member list that is not the identity: member position p holds
    // entry 31 - p.
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 32; ++p)
            member(s, p) = static_cast<std::uint8_t>(31 - p);
    captain(0) = 24;  // member position 7
    captain(1) = 29;  // member position 2
    const demoEventInfo* info = create(2, 0, 0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->featuredCode[0], 2);
    EXPECT_EQ(info->featured[0], 24);
    EXPECT_EQ(info->featuredCode[1], 2);
    EXPECT_EQ(info->featured[1], 29);
    // One draw picks each side's featured member, then eleven shuffle each
    // side's order.
    next();
    next();
    auto o0 = shuffled();
    auto o1 = shuffled();
    toFront(o0, 7);
    toFront(o1, 2);
    EXPECT_EQ(orderOf(info, 0), o0);
    EXPECT_EQ(orderOf(info, 1), o1);
    EXPECT_EQ(info->order[0][0], 7);
    EXPECT_EQ(info->member(0, 0), 24);
    // Positions 11 to 15 stay where they were.
    for (int i = 11; i < 16; ++i)
        EXPECT_EQ(info->order[0][i], i);
    EXPECT_EQ(info->member(2, 0), 255);
    EXPECT_EQ(info->member(0, 16), 255);
}

TEST_F(DemoEventInfo, AFeaturedMemberOffTheStartersIsNotMoved)
{
    captain(0) = 20;
    const demoEventInfo* info = create(3, 0, 0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->featured[0], 20);
    next();
    next();
    EXPECT_EQ(orderOf(info, 0), shuffled());
}

TEST_F(DemoEventInfo, PresentationModesDrawAmongTheirCandidates)
{
    // Distinct grades up to entry 4, the best: no tie draws.
    const int grades[11] = {1, 2, 3, 4, 7, 0, 1, 2, 3, 4, 5};
    for (int p = 0; p < 11; ++p)
        setGrade(0, p, grades[p]);
    entryByte(0, 9, 228) = 8;  // flag bit 3: code 3
    for (std::uint32_t s = 1; s <= 10; ++s) {
        SCOPED_TRACE(s);
        seed(s);
        const demoEventInfo* info = create(0, 0, 1);
        const bool second = next() % 2 == 1;
        EXPECT_EQ(info->featuredCode[0], second ? 3 : 1);
        EXPECT_EQ(info->featured[0], second ? 9 : 4);
    }
    // Mode 3 with codes 5 and 4 (bits 2 and 0): the first of the largest
    // grade among those with the bit.
    entryByte(0, 9, 228) = 0;
    entryByte(0, 2, 228) = 4;
    entryByte(0, 8, 228) = 4 | 1;
    entryByte(0, 3, 228) = 1;
    seed(3);
    const demoEventInfo* info = create(1, 0, 3);
    const std::uint32_t pick = next() % 2;
    // Code 5: entries 2 and 8 share grade 3, the first wins; code 4: entry
    // 3 (grade 4) over entry 8.
    EXPECT_EQ(info->featuredCode[0], pick == 0 ? 5 : 4);
    EXPECT_EQ(info->featured[0], pick == 0 ? 2 : 3);
}

TEST_F(DemoEventInfo, TheOrderCommands)
{
    captain(0) = 3;
    const int grades[11] = {1, 2, 6, 4, 7, 0, 1, 2, 3, 4, 5};
    for (int p = 0; p < 11; ++p)
        setGrade(0, p, grades[p]);
    demoEventInfo* info = create(2, 0, 0);
    const std::array<std::uint8_t, 16> start = {5, 3, 8, 0, 1, 2, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15};
    std::copy(start.begin(), start.end(), info->order[0]);
    std::copy(start.begin(), start.end(), info->order[1]);
    info->featured[0] = 6;
    captain(1) = 31;  // side 1's captain is no starter: its first stays

    info->applyOrderCommand(kDemoOrderRebuild);
    const std::array<std::uint8_t, 16> rebuilt = {3, 5, 8, 0, 1, 2, 4, 10, 7, 9, 6, 11, 12, 13, 14, 15};
    EXPECT_EQ(orderOf(info, 0), rebuilt);
    EXPECT_EQ(info->order[1][0], 5);
    info->applyOrderCommand(kDemoOrderRestore);
    EXPECT_EQ(orderOf(info, 0), start);

    // Reversed after the rebuild; the restore gives back what it saved.
    info->applyOrderCommand(kDemoOrderMoveFirstLast);
    const std::array<std::uint8_t, 16> moved = {5, 3, 8, 10, 1, 2, 4, 6, 7, 9, 0, 11, 12, 13, 14, 15};
    EXPECT_EQ(orderOf(info, 0), moved);
    info->applyOrderCommand(kDemoOrderRebuildReversed);
    std::array<std::uint8_t, 16> reversed = {3, 5, 8, 10, 1, 2, 4, 0, 7, 9, 6, 11, 12, 13, 14, 15};
    std::reverse(reversed.begin(), reversed.begin() + 11);
    EXPECT_EQ(orderOf(info, 0), reversed);
    info->applyOrderCommand(kDemoOrderRestore);
    EXPECT_EQ(orderOf(info, 0), moved);

    // The featured captain: the best starter (entry 4) goes last instead;
    // nothing moves when the captain is the best too.
    std::copy(start.begin(), start.end(), info->order[0]);
    info->featured[0] = 3;
    info->applyOrderCommand(kDemoOrderRebuild);
    const std::array<std::uint8_t, 16> best = {3, 5, 8, 0, 1, 2, 10, 6, 7, 9, 4, 11, 12, 13, 14, 15};
    EXPECT_EQ(orderOf(info, 0), best);
    std::copy(start.begin(), start.end(), info->order[0]);
    captain(0) = 4;
    info->featured[0] = 4;
    info->applyOrderCommand(kDemoOrderRebuild);
    const std::array<std::uint8_t, 16> captainFirst = {4, 3, 8, 0, 1, 2, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(orderOf(info, 0), captainFirst);
}

TEST_F(DemoEventInfo, TheShowcaseOrderComesFromTheCompetitionAndIsChecked)
{
    const demoEventInfo* none = create(7, 3, 0);
    ASSERT_NE(none, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(none->order[0][i], 0);
    std::uint8_t* c = competitionBytes();
    for (int i = 0; i < 16; ++i)
        c[474 + i] = static_cast<std::uint8_t>(31 - i);
    const demoEventInfo* info = create(7, 3, 0);
    ASSERT_NE(info, nullptr);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(info->order[0][i], 31 - i);
        EXPECT_EQ(info->order[1][i], 31 - i);
    }
    // A member position past the list is refused.
    c[489] = 32;
    EXPECT_EQ(create(7, 3, 0), nullptr);
    c[489] = 0;
    c[474] = 255;
    EXPECT_EQ(create(7, 3, 0), nullptr);
}

class DemoEventCast : public DemoEventInfo {
protected:
    void TearDown() override
    {
        for (auto& [s, c] : cast)
            delete c;
        cast.clear();
        DemoEventInfo::TearDown();
    }
    std::set<std::int32_t> slots() const
    {
        std::set<std::int32_t> s;
        for (const auto& [slot, c] : cast)
            s.insert(slot);
        return s;
    }
    static std::set<std::int32_t> range(std::int32_t a, std::int32_t b, std::set<std::int32_t> s = {})
    {
        for (std::int32_t i = a; i <= b; ++i)
            s.insert(i);
        return s;
    }
    demoEventCast cast;
};

TEST_F(DemoEventCast, TheSlotsOfEachKind)
{
    struct Row {
        std::int32_t kind, variant;
        std::set<std::int32_t> slots;
    };
    const Row rows[] = {
        {0, 0, range(0, 14, range(16, 26))},
        {6, 0, range(0, 14, range(16, 26))},
        {10, 402, range(0, 31)},
        {1, 0, range(0, 21, {27})},
        {5, 0, range(0, 21, {27})},
        {8, 0, {}},
        {9, 0, {}},
        {7, 30, range(0, 8, {16, 17})},
        {7, 55, {0, 1, 16, 17}},
        {7, 36, {16, 17}},
        {7, 39, {16, 17}},
        {7, 41, {16, 17}},
        {7, 51, {16, 17}},
        {7, 40, {0, 16, 17}},
    };
    // The kind-7 orders read the competition's member positions 0 to 15.
    std::uint8_t* c = competitionBytes();
    for (int i = 0; i < 16; ++i)
        c[474 + i] = static_cast<std::uint8_t>(i);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " " << r.variant);
        const demoEventInfo* info = create(r.kind, r.variant, 0);
        demoEventBuildCast(cast, info, r.kind, r.variant, 0);
        EXPECT_EQ(slots(), r.slots);
        for (auto& [s, ch] : cast) {
            EXPECT_NE(ch->channel, nullptr);
            delete ch;
        }
        cast.clear();
    }
}

TEST_F(DemoEventCast, FiguresPastTheAppearanceRecordsAreNotBuilt)
{
    option(16606) = 80;
    option(16607) = 81;
    option(16608) = 255;
    option(16609) = 0;
    demoEventBuildCast(cast, create(0, 0, 0), 0, 0, 0);
    EXPECT_EQ(cast.count(11), 1u);
    EXPECT_EQ(cast.count(12), 0u);
    EXPECT_EQ(cast.count(13), 0u);
    EXPECT_EQ(cast.count(14), 1u);
}

TEST_F(DemoEventCast, PlayersCarryTheirFirstAndCaptainFlags)
{
    captain(0) = 4;
    entryByte(0, 12, 249) = 0x10;  // entry 12's look word has a bit of 12-15
    entryByte(0, 3, 158) = 9;
    demoEventBuildCast(cast, create(1, 0, 0), 1, 0, 0);
    EXPECT_EQ(cast.at(0)->firstFlag, 0);
    EXPECT_EQ(cast.at(1)->firstFlag, 1);
    EXPECT_EQ(cast.at(4)->captainFlag, 1);
    EXPECT_EQ(cast.at(5)->captainFlag, 0);
    EXPECT_EQ(cast.at(11)->firstFlag, 0);
    EXPECT_EQ(cast.at(12)->firstFlag, 1);
    EXPECT_EQ(cast.at(27)->kind, demoEventCharacter::kCoach);
    // The entry's byte 158 went to its byte 339.
    EXPECT_EQ(entryByte(0, 3, 339), 9);
    // Kinds 1 to 4 switch the extras on after loading; the command switches
    // them off.
    demoEventCastSetExtras(cast, false);
    demoEventCastPostLoad(cast, 1);
    for (std::int32_t s = 11; s <= 15; ++s)
        EXPECT_EQ(cast.at(s)->active, 1);
    demoEventCastSetExtras(cast, false);
    EXPECT_EQ(cast.at(13)->active, 0);
    EXPECT_EQ(cast.at(10)->active, 1);
}

}  // namespace
