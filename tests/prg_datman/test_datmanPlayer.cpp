// Player and team look-ups on tables filled in memory (no files): ids, edit
// and extra players, rosters, side records, ratings, pair values,
// conditions and stamina, and the team look-ups before and after a load.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanDefaultForm.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Holders made by hand, released after each test.
class Tables : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<datmanCore>();
        form = std::make_unique<datmanDefaultForm>();
        datmanDefaultFormReset(form.get());
        list = std::make_unique<datmanTeamList>();
        datmanTeamListReset(list.get());
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanCoreSet(core.get());
        datmanDefaultFormSet(form.get());
        datmanTeamListSet(list.get());
        datmanTeamInfoSet(info);
    }
    void TearDown() override
    {
        datmanCoreSet(nullptr);
        datmanDefaultFormSet(nullptr);
        datmanTeamListSet(nullptr);
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
    }

    // Loaded records 0..n-1 with ids base, base + 10, ...
    void fillPlayers(std::uint32_t base)
    {
        for (int i = 0; i < kDatmanPlayerSearched; ++i)
            datmanPut32(core->players[i], base + 10u * std::uint32_t(i));
    }
    void setRoster(int team, int slot, std::uint32_t id, std::uint8_t shirt)
    {
        int row = 0;
        std::uint8_t* ids = core->rosterRow(team, &row);
        ASSERT_NE(ids, nullptr);
        datmanPut32(ids + 4 * slot, id);
        core->rosterShirts[row][slot] = shirt;
    }
    // "Ready": the team list reads the core's records.
    void markLoaded()
    {
        list->records = &core->teamRecords[0][0];
        list->highestId = kDatmanTeamRows;
    }

    std::unique_ptr<datmanCore> core;
    std::unique_ptr<datmanDefaultForm> form;
    std::unique_ptr<datmanTeamList> list;
    datmanTeamInfo* info = nullptr;
};

}  // namespace

TEST_F(Tables, PlayerIdsFollowTheirRules)
{
    fillPlayers(5);
    EXPECT_EQ(datmanPlayerRecord(5), core->players[0]);
    EXPECT_EQ(datmanPlayerRecord(5 + 10u * 5165), core->players[5165]);
    EXPECT_EQ(datmanPlayerRecord(5 + 10u * 100), core->players[100]);
    EXPECT_EQ(datmanPlayerRecord(6), core->players[0]);          // between two ids
    EXPECT_EQ(datmanPlayerRecord(5 + 10u * 5166), core->players[0]);  // record 5166 is not searched
    EXPECT_EQ(datmanPlayerRecord(0), core->players[0]);
    EXPECT_EQ(datmanPlayerRecord(0x100005), core->players[kDatmanPlayerCount + 5]);
    EXPECT_EQ(datmanLe32(datmanPlayerRecord(0x100005)), 0x100005u);
    // An edit index from data beyond the 160 edit records: the empty player.
    EXPECT_EQ(datmanPlayerRecord(0x100000 + 160), core->players[0]);
    // Extra players by the exact id; an unknown extra id is not searched.
    datmanPut32(core->extraPlayers[7], 0x1000042);
    EXPECT_EQ(datmanPlayerRecord(0x1000042), core->extraPlayers[7]);
    EXPECT_EQ(datmanPlayerRecord(0x1000001), core->players[0]);
    // The base look-up knows no extra players.
    datmanCoreBase* base = core.get();
    EXPECT_EQ(base->datmanCoreBase::playerById(0x1000042), core->players[0]);
    EXPECT_EQ(datmanPlayerTable(), core->players[0]);
}

TEST_F(Tables, RostersAndRosterOnlyTeams)
{
    setRoster(3, 0, 77, 9);
    setRoster(292, 31, 88, 4);  // row 221
    EXPECT_EQ(datmanRosterPlayerId(3, 0), 77u);
    EXPECT_EQ(datmanRosterShirtNumber(3, 0), 9);
    EXPECT_EQ(datmanRosterPlayerId(292, 31), 88u);
    EXPECT_EQ(core->rosterShirts[221][31], 4);
    // Ids without a roster row and slots outside 0-31 read nothing.
    for (int team : {219, 250, 289, 295, 297, 1000})
        EXPECT_EQ(datmanRosterPlayerId(team, 0), 0u) << team;
    EXPECT_EQ(datmanRosterPlayerId(3, 32), 0u);
    EXPECT_EQ(datmanRosterPlayerId(3, -1), 0u);
    EXPECT_FALSE(datmanIsRosterOnlyTeam(290));
    EXPECT_TRUE(datmanIsRosterOnlyTeam(291));
    EXPECT_TRUE(datmanIsRosterOnlyTeam(294));
}

TEST_F(Tables, TeamLookupsResolveAndClamp)
{
    // Before the team file: highest id 0, every id above 0 reads row 191.
    datmanPut16(list->entries[191] + 4, 0x1919);
    datmanPut16(list->entries[0] + 4, 0x0101);
    EXPECT_EQ(datmanTeamWord(0), 0x0101);
    EXPECT_EQ(datmanTeamWord(5), 0x1919);
    const std::uint8_t* zero = datmanTeamRecordAt(5);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero[0], 0);

    markLoaded();
    std::strcpy(reinterpret_cast<char*>(core->teamRecords[297]), "Row 297");
    datmanPut16(list->entries[297] + 6, 2);
    list->bytes12[297][2] = 5;
    datmanPut16(list->pairs[297], 4242);
    EXPECT_STREQ(reinterpret_cast<const char*>(datmanTeamRecordAt(297)), "Row 297");
    EXPECT_EQ(datmanTeamFlag(297), 1);
    EXPECT_EQ(datmanTeamRegion(297), 5);
    EXPECT_EQ(datmanTeamValue16(297), 4242);
    EXPECT_EQ(datmanTeamWord(300), 0x1919);
    EXPECT_EQ(datmanTeamWord(65535), 0x1919);
    EXPECT_EQ(datmanTeamByteAt(0, 4), 1);  // the 12-byte entry defaults
    EXPECT_EQ(datmanTeamByteAt(0, 12), 0);
    EXPECT_EQ(datmanLe32(list->entries[10] + 12), 0x8000u);

    // 298 follows side 0's source team.
    datmanSideRecord* side0 = datmanSideRecordOf(0);
    side0->sourceTeamId = 297;
    EXPECT_EQ(datmanTeamFlag(298), 1);
    EXPECT_EQ(datmanTeamResolve(298), 297);
    side0->sourceTeamId = 0;
    EXPECT_EQ(datmanTeamWord(298), 0x0101);
    // Unset side 1 (-1) clamps to 191.
    EXPECT_EQ(datmanTeamResolve(299), 191);
    // 298/299 read the side record's own team record and team value.
    std::strcpy(reinterpret_cast<char*>(side0->teamRecord), "Side zero");
    side0->teamValue = 7;
    EXPECT_STREQ(reinterpret_cast<const char*>(datmanTeamRecordAt(298)), "Side zero");
    EXPECT_EQ(datmanTeamValue16(298), 7);

    // Pair levels in either order; reserved ids.
    EXPECT_EQ(datmanTeamPairLevel(74, 75), 1);
    EXPECT_EQ(datmanTeamPairLevel(75, 74), 1);
    EXPECT_EQ(datmanTeamPairLevel(74, 74), 0);
    EXPECT_EQ(datmanTeamPairLevel(44, 6), 3);
    side0->givenTeamId = 298;
    side0->sourceTeamId = 6;
    EXPECT_EQ(datmanTeamPairLevel(298, 31), 3);
    EXPECT_EQ(datmanReservedIdOf(6), 298);
    EXPECT_EQ(datmanReservedIdOf(7), 7);
    EXPECT_TRUE(datmanIsExtraTeam(271));
    EXPECT_TRUE(datmanIsExtraTeam(219));
    EXPECT_FALSE(datmanIsExtraTeam(218));
    EXPECT_FALSE(datmanIsExtraTeam(298));  // side 0 holds team 6

    const int pair[2] = {11, 22};
    EXPECT_EQ(datmanSideSelect(1, pair), 22);
    EXPECT_EQ(datmanSideSelect(2, pair), 0);
    EXPECT_STREQ(datmanNationName(16), "NORTHERN IRELAND");
    EXPECT_STREQ(datmanNationCode(16), "NIL");
    EXPECT_STREQ(datmanNationCode(55), "KSA");
    EXPECT_EQ(datmanNationName(56), nullptr);
}

TEST_F(Tables, SideRecordFromTheDatabase)
{
    fillPlayers(1000);
    markLoaded();
    // Team 4: slots 0-15 hold players with byte-95 values and a shared code.
    for (int s = 0; s < 16; ++s) {
        const int record = 10 + s;
        const std::uint32_t id = 1000 + 10u * std::uint32_t(record);
        std::uint8_t* r = core->players[record];
        std::strcpy(reinterpret_cast<char*>(r + 4), "Tester");
        r[95] = std::uint8_t(80 + (s % 2));
        datmanPut16(r + 164, s < 2 ? 0x0105 : 0x0100 + s);
        r[74] = std::uint8_t(50 + s);  // rating 0, score 1
        setRoster(4, s, id, std::uint8_t(s + 1));
    }
    form->tactics[4][37] = 9;
    form->tactics[4][39] = 0;
    form->settings[4][0] = 3;
    form->settings[4][6] = 7;
    std::strcpy(reinterpret_cast<char*>(core->teamRecords[4]), "Team four");
    datmanBuildSquadBlock(4, core->squads[4]);
    form->extraTactics[1][37] = 5;

    datmanSideRecord* side = datmanSideRecordOf(1);
    datmanFillSideRecord(4, side);
    EXPECT_EQ(side->givenTeamId, 4);
    EXPECT_EQ(side->sourceTeamId, 4);
    const datmanPlayerEntry& p0 = side->players[0];
    EXPECT_EQ(datmanPersonalPlayerId(p0.personal), 1100u);
    EXPECT_STREQ(reinterpret_cast<const char*>(p0.personal + kDatmanPersData), "Tester");
    EXPECT_EQ(p0.personal[kDatmanPersShirt], 1);
    EXPECT_EQ(datmanLe16(p0.personal + kDatmanPersCode), 0x105);
    EXPECT_EQ(p0.block[95 - 72], 80);
    EXPECT_EQ(side->players[20].personal[kDatmanPersEmpty], 1);
    EXPECT_EQ(datmanLe16(side->squad), 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(side->squad + 2), "Team four");
    EXPECT_EQ(side->squad[kDatmanSquadOffset + kDatmanSquadTakers], 3);
    EXPECT_EQ(side->squad[kDatmanSquadOffset + kDatmanSquadCaptain], 7);
    const std::uint8_t* f0 = side->squad + kDatmanSquadOffset + kDatmanSquadFormations;
    EXPECT_EQ(f0[77], 9);
    EXPECT_EQ(f0[76], 2);
    EXPECT_EQ(side->tactics[37], 9);

    // Pair values: 80 and 81 -> 80; same code -> 84; empty or self -> 0.
    EXPECT_EQ(datmanPersonalPair(side->players[0].personal, 2), 80);
    EXPECT_EQ(datmanPersonalPair(side->players[0].personal, 1), 84);
    EXPECT_EQ(datmanPersonalPair(side->players[0].personal, 0), 0);
    EXPECT_EQ(datmanPersonalPair(side->players[0].personal, 20), 0);

    // Rating 0: starters 0-10, both scores byte 74 = 50 + s and byte 88 = 70
    // (default): six best of (2 (50 + s) - 100) are 20, 18, ..., 10 -> 15;
    // byte 88 -> 40; (15 + 40) / 2 = 27, x 1.2 = 32.
    EXPECT_EQ(side->ratings[0], 32);
    std::uint8_t ratings[5];
    datmanTeamRatings(4, ratings);
    EXPECT_EQ(std::memcmp(ratings, side->ratings, 5), 0);
    datmanTeamRatings(299, ratings);
    EXPECT_EQ(std::memcmp(ratings, side->ratings, 5), 0);
    datmanTeamRatings(250, ratings);
    EXPECT_EQ(ratings[0] + ratings[4], 0);

    // A team from 219 up: tactics copied, no players or squad.
    datmanFillSideRecord(272, side);
    EXPECT_EQ(side->players[0].personal[kDatmanPersEmpty], 1);
    EXPECT_EQ(datmanLe16(side->squad), 0xFFFF);
    EXPECT_EQ(side->tactics[37], 5);
    // Reserved ids are not filled.
    datmanFillSideRecord(298, side);
    EXPECT_EQ(side->givenTeamId, 272);

    // Copy with a player pointer for one slot.
    std::unique_ptr<datmanSideRecord> copy(datmanSideRecordCreate());
    datmanFillSideRecord(4, side);
    const datmanPlayerEntry* players[32] = {};
    players[3] = &side->players[0];
    datmanCopySideRecord(copy.get(), side, players);
    EXPECT_EQ(datmanPersonalPlayerId(copy->players[3].personal), 1100u);
    EXPECT_EQ(datmanPersonalPlayerId(copy->players[4].personal), datmanPersonalPlayerId(side->players[4].personal));
    EXPECT_EQ(copy->ratings[0], 32);
}

TEST_F(Tables, ConditionsAndStamina)
{
    fillPlayers(1000);
    for (int s = 0; s < 3; ++s)
        setRoster(2, s, 1000 + 10u * std::uint32_t(s + 1), 1);
    datmanFillSideRecord(2, datmanSideRecordOf(0));
    datmanSetConditionOfSide(0, 4);
    EXPECT_EQ(datmanPlayerEntryOfSide(0, 1)->personal[kDatmanPersCondition], 3);
    EXPECT_EQ(datmanPlayerEntryOfSide(0, 10)->personal[kDatmanPersCondition], 2);  // empty: untouched
    datmanSetConditionOfSide(0, 7);  // counts as 3
    EXPECT_EQ(datmanPlayerEntryOfSide(0, 2)->personal[kDatmanPersCondition], 2);
    EXPECT_EQ(datmanPlayerEntryOf(datmanSideRecordOf(0), 32), nullptr);

    // The draw: r = next value mod 100, against class 3's percentages.
    sysRandomState saved = sysRandomProgram;
    const int r = int(sysRandomBelow(100));
    sysRandomProgram = saved;
    datmanPlayerEntry* e = datmanPlayerEntryOfSide(0, 0);
    datmanConditionDraw(e);
    const int p[5] = {10, 18, 45, 17, 10};
    int c = 100, expected = 0;
    for (int i = 0; i < 5; ++i) {
        c -= p[i];
        if (c <= r)
            break;
        expected = std::min(expected + 1, 4);
    }
    EXPECT_EQ(e->personal[kDatmanPersCondition], expected);

    // Stamina: a 70 at condition 2 with factor 10.
    std::uint8_t personal[kDatmanPersonalSize];
    datmanResetPersonal(personal);
    datmanSetStamina(personal, 70, 10);
    const int t = 14700, s = 20 * 10 * (200 * 70 + t + 120 * (40 + 0));
    EXPECT_EQ(datmanPersonalStamina(personal), s);
    EXPECT_EQ(std::int32_t(datmanLe32(personal + kDatmanPersMaxStamina)), s);
    personal[kDatmanPersCondition] = 4;
    datmanSetStamina(personal, 40, 10);
    EXPECT_EQ(datmanPersonalStamina(personal), 20 * 10 * (8000 + 14700 + 120 * (0 - 6)));
    datmanSetStamina(personal, 99, 1000000);  // wraps as signed 32-bit arithmetic does
    EXPECT_EQ(datmanLe32(personal + kDatmanPersThirdStamina),
              std::uint32_t(20u * 1000000u) * std::uint32_t(200 * 99 + 99 * (297 + 200) - 14000 + 120 * (98 - 6)));
}
