// The automatic line-up: position scores, the order check and repair, the
// filling of the eleven and the bench on hand-made squads, and the line-ups
// of the free default data set's teams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanFormationBuild.h"
#include "prg/datman/formation/datmanLineupAuto.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/tactics/datmanSideTactics.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "test_datmanFixture.h"

namespace {

// Flag byte of position type t (type 1 has none).
int flagByte(int type) { return type == 0 ? 2 : type + 1; }

// A block registered for `type` holding only that type's flag, every ability
// stored as `value`.
datmanAbilityBlock blockFor(int type, int value = 70)
{
    datmanAbilityBlock b;
    datmanDefaultAbilityBlock(&b);
    for (int n = 2; n <= 27; ++n)
        b.bytes[n] = std::uint8_t(value);
    if (type != 1)
        b.bytes[flagByte(type)] |= 0x80;
    b.bytes[1] = std::uint8_t((b.bytes[1] & 0x0F) | (type << 4));
    return b;
}

std::vector<int> orderOf(const datmanLineupWork* w) { return std::vector<int>(w->order, w->order + 32); }

std::vector<int> identity()
{
    std::vector<int> v(32);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

struct WorkDeleter {
    void operator()(datmanLineupWork* w) const { datmanLineupWorkRelease(w); }
};
using Work = std::unique_ptr<datmanLineupWork, WorkDeleter>;

// A squad of 23 for the formation 0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36:
// players 0-10 fit their slots, 11 is a second keeper, 12-22 cover the lines
// (weaker), 23-31 are empty.
struct Squad {
    datmanAbilityBlock blocks[32];
    Work work{datmanLineupWorkCreate()};

    Squad()
    {
        static const int kTypes[23] = {0, 3, 3, 3, 5, 5, 6, 6, 9, 12, 12,
                                       0, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        static const std::uint8_t kCodes[11] = {0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36};
        datmanLineupWork* w = work.get();
        std::memcpy(w->codes, kCodes, 11);
        for (int p = 0; p < 23; ++p) {
            blocks[p] = blockFor(kTypes[p], p < 11 ? 80 : 60);
            w->blocks[p] = &blocks[p];
            w->notSelectable[p] = 0;
            w->available[p] = 1;
        }
    }
    datmanLineupWork* operator->() { return work.get(); }
    datmanLineupWork* get() { return work.get(); }
    int positionOf(int player) const
    {
        for (int i = 0; i < 32; ++i)
            if (work->order[i] == player)
                return i;
        return -1;
    }
};

}  // namespace

TEST(datmanAutoLineup, PositionScores)
{
    // The default block at the goalkeeper's place: formulas 18 (17, weight
    // 25) and 24 (609, weight 825), no aptitude: 626 * 1000 / 920 = 680,
    // then 19 * 680 / 30.
    datmanAbilityBlock b;
    datmanDefaultAbilityBlock(&b);
    EXPECT_EQ(datmanPositionScoreDefault(&b, 0), 430);
    // Low fitness cuts category 1 to 63 % and category 2 to 73 %.
    EXPECT_EQ(datmanPositionScoreOfGroup(2, 2, &b, 0, 45), 312);
    EXPECT_EQ(datmanPositionScoreOfGroup(2, 2, &b, 0, 90), 430);
    EXPECT_EQ(datmanPositionScoreDefault(nullptr, 0), 0);

    // A registered keeper fits with 11 and gains ten per step of the W8
    // value: (626 + 30) * 1000 / 920 = 713, then 30 * 713 / 30.
    datmanAbilityBlock keeper = b;
    keeper.bytes[2] |= 0x80;
    keeper.bytes[1] &= 0x0F;
    EXPECT_EQ(datmanPositionScoreDefault(&keeper, 0), 680);
    keeper.bytes[33] = std::uint8_t((keeper.bytes[33] & ~7) | 3);
    EXPECT_EQ(datmanPositionScoreDefault(&keeper, 0), 713);

    // Explicit masks: none selected leaves only the group bonus.
    const std::uint32_t none[3] = {0, 0, 0};
    EXPECT_EQ(datmanPositionScore(2, 2, &b, 38, none, 100), 1);  // (11 + 19) * 1 / 30

    // Options outside 0-4 add nothing, as options 2 do.
    const datmanAbilityBlock striker = blockFor(12);
    EXPECT_EQ(datmanPositionScoreOfGroup(7, 9, &striker, 38, 100), datmanPositionScoreOfGroup(2, 2, &striker, 38, 100));
    EXPECT_NE(datmanPositionScoreOfGroup(4, 0, &striker, 38, 100), datmanPositionScoreOfGroup(2, 2, &striker, 38, 100));

    // The side swap: a player who never suits a side is rated at the right.
    datmanAbilityBlock wide = blockFor(4);
    datmanPut32(wide.bytes + 28, (datmanLe32(wide.bytes + 28) & ~0xC000u) | (3u << 14));
    EXPECT_EQ(datmanPositionScoreSideSwap(2, 2, &wide, 8, 100), datmanPositionScoreOfGroup(2, 2, &wide, 9, 100));
    EXPECT_NE(datmanPositionScoreOfGroup(2, 2, &wide, 8, 100), datmanPositionScoreOfGroup(2, 2, &wide, 9, 100));
    datmanPut32(wide.bytes + 28, (datmanLe32(wide.bytes + 28) & ~0xC000u) | (2u << 14));
    EXPECT_EQ(datmanPositionScoreSideSwap(2, 2, &wide, 8, 100), datmanPositionScoreOfGroup(2, 2, &wide, 8, 100));
    EXPECT_EQ(datmanLineupGroupCode(10), 29);
    EXPECT_EQ(datmanLineupGroupCode(13), 0);
}

TEST(datmanAutoLineup, FitnessOfTheLineup)
{
    Squad s;
    s->fitness[4] = 80;
    s->fatigue[4] = 30;
    EXPECT_EQ(datmanLineupFitness(s.get(), 4), 100);
    s->condition = 1;
    EXPECT_EQ(datmanLineupFitness(s.get(), 4), 72);  // (100 - 10) * 80 / 100
    EXPECT_EQ(datmanLineupFitness(s.get(), 40), 100);
}

TEST(datmanAutoLineup, CheckOrderRepairs)
{
    struct Case {
        std::vector<std::pair<int, int>> writes;  // (position, byte)
        std::vector<std::pair<int, int>> expected;  // differences from 0..31
    };
    const Case cases[] = {
        // Bytes outside 0-31 become 0, then the duplicates of 0 take the
        // missing players: the highest to the last occurrence.
        {{{5, 40}, {7, 200}}, {}},
        // A duplicate above every missing player: the lowest missing player
        // replaces its first occurrence.
        {{{0, 31}}, {}},
        // Two duplicates: 1 (at 1 and 3) takes the highest missing, 4, at its
        // last occurrence; 8 (at 4 and 8) takes 3 at its first.
        {{{3, 1}, {4, 8}}, {{3, 4}, {4, 3}}},
        // Three of one player.
        {{{10, 3}, {20, 3}}, {}},
    };
    for (const Case& c : cases) {
        Squad s;
        for (auto [pos, value] : c.writes)
            s->order[pos] = std::uint8_t(value);
        EXPECT_TRUE(datmanLineupCheckOrder(s.get()));
        std::vector<int> expected = identity();
        for (auto [pos, value] : c.expected)
            expected[pos] = value;
        EXPECT_EQ(orderOf(s.get()), expected);
    }

    Squad s;
    s->notSelectable[5] = 1;
    EXPECT_TRUE(datmanLineupCheckOrder(s.get()));
    EXPECT_EQ(s->available[5], 0);
    s->blocks[7] = nullptr;
    EXPECT_FALSE(datmanLineupCheckOrder(s.get()));
    s->notSelectable[7] = 1;
    EXPECT_TRUE(datmanLineupCheckOrder(s.get()));
    s->codes[10] = 41;
    EXPECT_FALSE(datmanLineupCheckOrder(s.get()));
    s->codes[10] = 36;
    s->order[12] = 200;
    EXPECT_TRUE(datmanLineupFill(s.get()));
}

TEST(datmanAutoLineup, FillReplacesStartersWhoCannotPlay)
{
    {
        // An unavailable keeper gives way to the bench keeper, not to a
        // stronger outfield player.
        Squad s;
        s->available[0] = 0;
        ASSERT_TRUE(datmanLineupFill(s.get()));
        EXPECT_EQ(s->order[0], 11);
        EXPECT_GE(s.positionOf(0), 11);
        EXPECT_LT(s.positionOf(0), 23);
    }
    {
        // Nobody on the bench can play: the starter stays.
        Squad s;
        s->available[3] = 0;
        for (int p = 11; p < 23; ++p)
            s->available[p] = 0;
        ASSERT_TRUE(datmanLineupFill(s.get()));
        EXPECT_EQ(orderOf(s.get()), identity());
    }
    {
        // A restricted starter keeps his place in a human side, not in a
        // computer side; his replacement covers his line.
        Squad s;
        s->restricted[9] = 1;
        ASSERT_TRUE(datmanLineupFill(s.get()));
        EXPECT_EQ(s->order[9], 9);
        s->computer = 1;
        ASSERT_TRUE(datmanLineupFill(s.get()));
        EXPECT_EQ(s->order[9], 22);
    }
    {
        // A broken order is repaired before anything moves.
        Squad s;
        s->order[2] = 99;
        s->order[14] = 1;
        s->available[7] = 0;
        ASSERT_TRUE(datmanLineupFill(s.get()));
        std::vector<int> sorted = orderOf(s.get());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, identity());
        EXPECT_NE(s->order[7], 7);
    }
}

TEST(datmanAutoLineup, FillHonoursTheLimitOfFlaggedStarters)
{
    for (int limit : {0, 1}) {
        Squad s;
        s->squadSize = 12;
        s->limits[0] = std::uint8_t(limit);
        s->available[0] = 0;
        // The only other keeper stands beyond the squad and is flagged.
        std::swap(s->order[11], s->order[20]);
        s->limited[11] = 1;
        ASSERT_TRUE(datmanLineupFill(s.get()));
        if (limit == 0) {
            EXPECT_NE(s->order[0], 11);
        } else {
            EXPECT_EQ(s->order[0], 11);
        }
    }
    // Within the squad size a flagged player always counts.
    Squad s;
    s->squadSize = 23;
    s->limits[0] = 0;
    s->available[0] = 0;
    s->limited[11] = 1;
    ASSERT_TRUE(datmanLineupFill(s.get()));
    EXPECT_EQ(s->order[0], 11);
}

TEST(datmanAutoLineup, ComputerBenchAndEmptyPlaces)
{
    for (int size : {5, 23, 255}) {
        // The second keeper stands at the back; a computer side with a bench
        // of twelve (a size of 10 or less counts as 23) brings him forward.
        Squad s;
        s->computer = 1;
        s->squadSize = std::uint8_t(size);
        std::swap(s->order[11], s->order[22]);
        ASSERT_TRUE(datmanLineupFill(s.get()));
        if (size == 255) {
            EXPECT_EQ(s.positionOf(11), 22) << size;
        } else {
            EXPECT_EQ(s.positionOf(11), 11) << size;
            // One cover player for every group the eleven fields.
            std::vector<int> groups;
            for (int pos = 11; pos < 23; ++pos)
                groups.push_back(datmanRegisteredType(s->blocks[s->order[pos]]));
            for (int g : {0, 3, 5, 6, 9, 12})
                EXPECT_NE(std::find(groups.begin(), groups.end(), g), groups.end()) << g;
        }
    }
    {
        // An unavailable bench player within the squad size gives way to the
        // best player beyond it.
        Squad s;
        s->squadSize = 14;
        s->available[12] = 0;
        ASSERT_TRUE(datmanLineupFill(s.get()));
        EXPECT_GE(s.positionOf(12), 14);
        EXPECT_TRUE(s->available[s->order[12]]);
    }
    {
        // Empty places go behind every player.
        Squad s;
        std::swap(s->order[12], s->order[25]);
        std::swap(s->order[15], s->order[30]);
        ASSERT_TRUE(datmanLineupFill(s.get()));
        for (int pos = 0; pos < 23; ++pos)
            EXPECT_FALSE(s->notSelectable[s->order[pos]]) << pos;
    }
}

// ---------------------------------------------------------------------------
// The default data set.

namespace {

std::filesystem::path builtImages()
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    self[n] = 0;
    return std::filesystem::path(self).parent_path().parent_path() / "bin" / "img";
}

class DefaultLineup : public datmantest::Database {
protected:
    void SetUp() override
    {
        datmantest::Database::SetUp();
        const std::filesystem::path source = builtImages();
        ASSERT_TRUE(std::filesystem::exists(source / "cv_1.img")) << source;
        for (const char* name : {"cv_0.img", "cs.img", "rv_e.img", "rs_e.img", "cv_1.img"})
            std::filesystem::copy_file(source / name, std::filesystem::path("img") / name);
        ASSERT_TRUE(startAndLoad());
        datmanSideTacticsResetAll();
    }
    void TearDown() override
    {
        datmanSideTacticsResetAll();
        datmantest::Database::TearDown();
    }

    static std::uint8_t* squad(int side) { return datmanSideRecordOf(side)->squad + kDatmanSquadOffset; }
    static const std::uint8_t* codes(int side)
    {
        return squad(side) + kDatmanSquadFormations + kDatmanFormLayout + kDatmanLayoutCodes;
    }
    static std::unique_ptr<datmanAbilityBlock> block(int side, int player)
    {
        datmanSideRecord* r = datmanSideRecordOf(side);
        auto b = std::make_unique<datmanAbilityBlock>();
        datmanBuildAbilityBlock(b.get(), r->players[player].block, datmanPersonalPlayerId(r->players[player].personal));
        return b;
    }
    static int fit(int side, int player, int code) { return datmanPositionFitByCode(block(side, player).get(), code); }
    static bool empty(int side, int player)
    {
        return datmanSideRecordOf(side)->players[player].personal[kDatmanPersEmpty] != 0;
    }
    static void expectPermutation(const std::uint8_t* order)
    {
        std::vector<int> v(order, order + 32);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, identity());
    }
};

}  // namespace

TEST_F(DefaultLineup, ComputerPicksASensibleElevenAndBench)
{
    Work w{datmanLineupWorkCreate()};
    ASSERT_TRUE(w);
    for (int team = 0; team < kDatmanTeamsFull; team += 7) {
        datmanSideRecord* side = datmanSideRecordOf(0);
        datmanFillSideRecord(team, side);
        // Start from nonsense: the squad reversed.
        std::uint8_t* order = squad(0) + kDatmanSquadOrder;
        std::reverse(order, order + 32);
        datmanLineupPrepareComputerSide(w.get(), 0);
        expectPermutation(order);
        EXPECT_GE(fit(0, order[0], 0), 9) << team;
        int total = 0;
        for (int slot = 0; slot < 11; ++slot) {
            ASSERT_FALSE(empty(0, order[slot])) << team << "/" << slot;
            const int f = fit(0, order[slot], codes(0)[slot]);
            EXPECT_GE(f, 8) << team << " slot " << slot << " code " << int(codes(0)[slot]);
            total += f;
        }
        EXPECT_GE(total, 11 * 9) << team;
        for (int pos = 11; pos < 23; ++pos)
            EXPECT_FALSE(empty(0, order[pos])) << team << "/" << pos;
        // The bench holds a keeper.
        bool keeper = false;
        for (int pos = 11; pos < 23; ++pos)
            keeper = keeper || fit(0, order[pos], 0) >= 9;
        EXPECT_TRUE(keeper) << team;
        // Takers and captain are starters.
        auto starter = [&](int p) { return std::find(order, order + 11, p) != order + 11; };
        for (int k = 0; k < 6; ++k) {
            const int t = squad(0)[kDatmanSquadTakers + k];
            EXPECT_TRUE(starter(t) || (k == 2 && t == 255)) << team << " kind " << k;
        }
        EXPECT_TRUE(starter(squad(0)[kDatmanSquadCaptain])) << team;
    }
}

TEST_F(DefaultLineup, SideKeepsItsOrderAndReplacesWhoCannotPlay)
{
    Work w{datmanLineupWorkCreate()};
    ASSERT_TRUE(w);
    datmanSideRecord* side = datmanSideRecordOf(1);
    datmanFillSideRecord(40, side);
    std::uint8_t before[32];
    std::memcpy(before, squad(1), 32);

    // A healthy squad keeps its order.
    datmanLineupPrepareSide(w.get(), 1, false);
    EXPECT_EQ(0, std::memcmp(before, squad(1), 32));

    // A starter with an impairment flag gives way to cover for his place;
    // a broken order is repaired.
    const int out = before[4];
    side->players[out].personal[kDatmanPersImpair + kDatmanImpairFlagB] = 1;
    squad(1)[kDatmanSquadOrder + 20] = 250;
    squad(1)[kDatmanSquadOrder + 21] = before[2];
    datmanLineupPrepareSide(w.get(), 1, false);
    const std::uint8_t* order = squad(1) + kDatmanSquadOrder;
    expectPermutation(order);
    EXPECT_EQ(std::find(order, order + 11, out), order + 11);
    EXPECT_GE(fit(1, order[4], codes(1)[4]), 6);
    for (int slot = 0; slot < 11; ++slot) {
        if (slot != 4) {
            EXPECT_EQ(order[slot], before[slot]) << slot;
        }
    }
}

TEST_F(DefaultLineup, LoneWidePlayerMovesToHisSide)
{
    // A team playing wide midfielders on both sides (codes 15 and 16).
    int team = -1, left = -1, right = -1;
    for (int t = 0; t < kDatmanTeamsFull && team < 0; ++t) {
        datmanFillSideRecord(t, datmanSideRecordOf(0));
        const std::uint8_t* c = codes(0);
        const std::uint8_t* l = std::find(c + 1, c + 11, 15);
        const std::uint8_t* r = std::find(c + 1, c + 11, 16);
        if (l != c + 11 && r != c + 11) {
            team = t;
            left = int(l - c);
            right = int(r - c);
        }
    }
    ASSERT_GE(team, 0);
    datmanSideRecord* side = datmanSideRecordOf(0);
    std::uint8_t* layout = squad(0) + kDatmanSquadFormations + kDatmanFormLayout;
    // The right midfielder's place becomes a central one, and everyone else
    // who could play wide on the left is out: the right-footed one is left
    // alone on the left and goes over to his side.
    layout[kDatmanLayoutCodes + right] = 21;
    const int rightPlayer = squad(0)[right];
    for (int p = 0; p < 32; ++p) {
        if (!empty(0, p) && p != rightPlayer && fit(0, p, 15) >= 4)
            side->players[p].personal[kDatmanPersImpair + kDatmanImpairFlagA] = 1;
    }
    const std::uint8_t y = layout[kDatmanLayoutSpots + 2 * (left - 1) + 1];
    Work w{datmanLineupWorkCreate()};
    datmanLineupPrepareComputerSide(w.get(), 0);
    EXPECT_EQ(squad(0)[left], rightPlayer);
    EXPECT_EQ(layout[kDatmanLayoutCodes + left], 16);
    EXPECT_EQ(layout[kDatmanLayoutSpots + 2 * (left - 1) + 1], 104 - y);
}

TEST_F(DefaultLineup, BothSidesBeforeAMatch)
{
    std::uint8_t* condition = datmanConditionBlock();
    ASSERT_NE(condition, nullptr);
    datmanFillSideRecord(21, datmanSideRecordOf(0));
    datmanFillSideRecord(85, datmanSideRecordOf(1));

    // Side 0: run by the computer with its own line-up, told to attack.
    condition[kDatmanCondComputerSide0] = 255;
    condition[kDatmanCondComputerSide1] = 0;
    condition[kDatmanCondLineupSwitch] = 1;
    datmanSideTactics* tactics = datmanSideTacticsOf(0);
    tactics->state = 0;
    tactics->stance = 0;
    tactics->formationChange = 2;
    tactics->attackChange = 2;
    std::uint8_t* form0 = squad(0) + kDatmanSquadFormations;
    std::uint8_t expected[kDatmanFormationSummarySize];
    {
        datmanFormationWork w;
        ASSERT_TRUE(datmanShiftFormation(form0 + kDatmanFormLayout, &w, true));
        datmanCountGroups(expected, w.layout);
    }
    const int level77 = form0[77];
    std::reverse(squad(0) + kDatmanSquadOrder, squad(0) + kDatmanSquadOrder + 32);

    // Side 1: a person's side whose captain cannot play.
    std::uint8_t before1[32];
    std::memcpy(before1, squad(1), 32);
    datmanSideRecordOf(1)->players[before1[6]].personal[kDatmanPersStatusFlag] = 1;

    datmanFormationArea[0] = datmanFormationArea[1] = 0;
    datmanLineupPrepareBothSides();
    EXPECT_EQ(datmanFormationArea[0], 255);
    EXPECT_EQ(datmanFormationArea[1], 255);

    std::uint8_t counts[kDatmanFormationSummarySize];
    datmanCountGroups(counts, form0 + kDatmanFormLayout);
    EXPECT_EQ(0, std::memcmp(counts + 6, expected + 6, 14));
    EXPECT_EQ(form0[77], (level77 + 1) % 3);
    expectPermutation(squad(0));
    EXPECT_GE(fit(0, squad(0)[0], 0), 9);
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_FALSE(empty(0, squad(0)[slot])) << slot;

    expectPermutation(squad(1));
    EXPECT_EQ(std::find(squad(1), squad(1) + 11, before1[6]), squad(1) + 11);
    for (int slot = 0; slot < 11; ++slot) {
        if (slot != 6) {
            EXPECT_EQ(squad(1)[slot], before1[slot]) << slot;
        }
    }

    // Without the switch a computer side keeps its formation and its eleven
    // but gets its bench put in order.
    datmanFillSideRecord(21, datmanSideRecordOf(0));
    std::uint8_t layout0[kDatmanFormationLayoutSize];
    std::memcpy(layout0, form0 + kDatmanFormLayout, sizeof layout0);
    std::uint8_t before0[32];
    std::memcpy(before0, squad(0), 32);
    condition[kDatmanCondLineupSwitch] = 0;
    datmanLineupPrepareBothSides();
    EXPECT_EQ(0, std::memcmp(layout0, form0 + kDatmanFormLayout, sizeof layout0));
    EXPECT_EQ(0, std::memcmp(before0, squad(0), 11));
    expectPermutation(squad(0));
}
