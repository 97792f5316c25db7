// What the match, the referee, the models and the sound read of the
// database: the competition's rules, the venue, the match environment, the
// named edit slots and the teams' chant numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "prg/datman/climate/datmanClimateRevision.h"
#include "prg/datman/climate/datmanMatchEnvironment.h"
#include "prg/datman/core/datmanCore.h"
#include "prg/datman/core/datmanEditData.h"
#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/lcInfo/datmanCompetitionRules.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanVenueSettings.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamChant.h"
#include "prg/datman/team/datmanTeamInfo.h"

namespace {

TEST(MatchServicesWithoutRecords, AnswerTheirDefaults)
{
    ASSERT_EQ(datmanLCInfoGet(), nullptr);
    EXPECT_EQ(datmanHomeBias(), 0);
    EXPECT_EQ(datmanTieEvaluationFlag(), 0);
    EXPECT_EQ(datmanCompetitionTypeBits(), 0);
    EXPECT_EQ(datmanCompetitionTier(), 0);
    EXPECT_EQ(datmanCompetitionFlag(), 0);
    EXPECT_EQ(datmanCompetitionEntry(0), nullptr);
    EXPECT_FALSE(datmanTieEvaluate(0, 3, 1, 1));

    // The condition block's reset values: stadium 4, both crowds at 100.
    ASSERT_EQ(datmanConditionBlock(), nullptr);
    EXPECT_EQ(datmanVenueSettings(), 0x64640004u);

    // No climate: the default climate's starting temperature, warm.
    ASSERT_EQ(datmanClimateGet(), nullptr);
    EXPECT_FLOAT_EQ(datmanMatchEnvironmentValue(), 21.0f);
    EXPECT_FALSE(datmanUniformDetail());

    ASSERT_EQ(datmanCoreGet(), nullptr);
    EXPECT_EQ(datmanEditNamedSlot(0), nullptr);
}

class CompetitionRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        record = datmanLCInfoCreate();
        ASSERT_NE(record, nullptr);
        r = datmanLCInfoGet();
        datmanLCInfoReset();
    }
    void TearDown() override
    {
        for (int slot = 0; slot < 7; ++slot)
            datmanCallbackRegister(slot, nullptr);
        datmanLCInfoDestroy(record);
    }
    void* record = nullptr;
    datmanLCInfo* r = nullptr;
};

TEST_F(CompetitionRules, FlagsTierAndTypeBitsReadTheirBytes)
{
    // After the reset the side-0 byte is 0x1B: setting 3, marks, level 0.
    EXPECT_EQ(datmanCompetitionTypeBits(), 3);
    EXPECT_EQ(datmanCompetitionTier(), 0);
    EXPECT_EQ(datmanHomeBias(), 0);
    EXPECT_EQ(datmanTieEvaluationFlag(), 0);

    // A paired match of level 2 clears the settings of both sides.
    datmanLCInfoSetPairLevel(2);
    EXPECT_EQ(r->bytes[1], 0x98);
    EXPECT_EQ(datmanCompetitionTier(), 2);
    EXPECT_EQ(datmanCompetitionTypeBits(), 0);

    r->bytes[kDatmanLCHomeBias] = 1;
    r->bytes[kDatmanLCTieEvaluation] = 1;
    r->bytes[460] = 1;  // flag C
    EXPECT_EQ(datmanHomeBias(), 1);
    EXPECT_EQ(datmanTieEvaluationFlag(), 1);
    EXPECT_EQ(datmanCompetitionFlag(), 1);
    // Neither lies in a field that has a name of its own.
    EXPECT_EQ(datmanLCByteH(), 0);
    EXPECT_EQ(datmanCompetitionCode(), 0);
}

TEST_F(CompetitionRules, EntriesAreTheLeagueEntriesOnly)
{
    r->bytes[0] = 1;  // league
    std::uint8_t* body = r->bytes + kDatmanLCBody;
    body[0] = 2;
    body[1] = 1;
    body[86] = 2;
    body[87] = 0;
    const std::uint8_t* e0 = datmanCompetitionEntry(0);
    const std::uint8_t* e1 = datmanCompetitionEntry(1);
    ASSERT_EQ(e0, body);
    ASSERT_EQ(e1, body + 86);
    EXPECT_EQ(e0[0], 2);
    EXPECT_EQ(e0[1], 1);
    EXPECT_EQ(e1[1], 0);
    EXPECT_EQ(datmanCompetitionEntry(2), nullptr);
    EXPECT_EQ(datmanCompetitionEntry(-1), nullptr);

    r->bytes[0] = 2;  // a cup has no such entries
    EXPECT_EQ(datmanCompetitionEntry(0), nullptr);
}

TEST_F(CompetitionRules, TieEvaluationCallsTheRegisteredSlotInTheGivenOrder)
{
    static int seen[3];
    datmanCallbackRegister(4, [](int flag, int first, int second) {
        seen[0] = flag;
        seen[1] = first;
        seen[2] = second;
        return first > second ? 1 : 0;
    });
    // Order flag set: (own, other) as given.
    EXPECT_TRUE(datmanTieEvaluate(4, 3, 1, 1));
    EXPECT_EQ(seen[1], 3);
    EXPECT_EQ(seen[2], 1);
    // Order flag clear: swapped, so 3 against 1 does not advance.
    EXPECT_FALSE(datmanTieEvaluate(4, 3, 1, 0));
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 3);
    // An empty slot and slots outside the table evaluate to false.
    EXPECT_FALSE(datmanTieEvaluate(3, 3, 1, 1));
    EXPECT_FALSE(datmanTieEvaluate(7, 3, 1, 1));
    EXPECT_FALSE(datmanTieEvaluate(-1, 3, 1, 1));
}

TEST(VenueSettings, StadiumAndBothCrowdsFromTheConditionBlock)
{
    void* current = datmanOptionRecordCreate();
    ASSERT_NE(current, nullptr);
    std::uint8_t* c = datmanConditionBlock();
    ASSERT_NE(c, nullptr);
    datmanConditionReset(c);
    EXPECT_EQ(datmanVenueSettings(), 0x64640004u);
    c[kDatmanCondStadium] = 7;
    c[kDatmanCondTimeClass] = 2;  // not part of the venue
    c[kDatmanCondClimate] = 1;
    c[kDatmanCondCrowdFirst] = 50;
    c[kDatmanCondCrowdSecond] = 20;
    EXPECT_EQ(datmanVenueSettings(), 0x14320007u);
    datmanOptionRecordDestroy(current);
}

TEST(MatchEnvironment, TemperatureOfTheClimateAndTheColdSwitch)
{
    datmanClimateRevision* record = datmanClimateRecordCreate();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(datmanClimateGet(), record);
    ASSERT_NE(record->valid, 0u);
    // 15 degrees counts as cold, 15.1 does not.
    const struct {
        float temperature;
        bool cold;
    } cases[] = {{15.0f, true}, {15.1f, false}, {-3.0f, true}, {28.5f, false}};
    for (const auto& k : cases) {
        record->result.temperature = k.temperature;
        EXPECT_FLOAT_EQ(datmanMatchEnvironmentValue(), k.temperature);
        EXPECT_EQ(datmanUniformDetail(), k.cold) << k.temperature;
    }
    datmanClimateRecordDestroy(record);
}

TEST(EditData, NamedSlotsAreTheCoresFirstEighteen77ByteRecords)
{
    auto core = std::make_unique<datmanCore>();
    datmanCoreSet(core.get());
    std::memcpy(core->records77[17], "Home End", 9);
    core->records77[17][76] = 1;
    const std::uint8_t* s0 = datmanEditNamedSlot(0);
    const std::uint8_t* s17 = datmanEditNamedSlot(17);
    EXPECT_EQ(s0, core->records77[0]);
    ASSERT_EQ(s17, core->records77[17]);
    EXPECT_STREQ(reinterpret_cast<const char*>(s17), "Home End");
    EXPECT_EQ(s17[76], 1);
    EXPECT_EQ(datmanEditNamedSlot(18), nullptr);
    datmanCoreSet(nullptr);
}

TEST(TeamChant, ReservedIdsReadTheMatchSetUpsSourceTeams)
{
    auto list = std::make_unique<datmanTeamList>();
    datmanTeamListReset(list.get());
    list->highestId = 298;
    datmanPut16(list->pairs[12], 7);
    datmanPut16(list->pairs[40], 3);
    datmanPut16(list->pairs[191], 9);
    datmanTeamListSet(list.get());
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    datmanSideRecordOf(0)->sourceTeamId = 12;
    datmanSideRecordOf(1)->sourceTeamId = 40;
    // The side record's own team value is not the chant.
    datmanSideRecordOf(0)->teamValue = 5;

    EXPECT_EQ(datmanTeamChantNumber(12), 7);
    EXPECT_EQ(datmanTeamChantNumber(298), 7);
    EXPECT_EQ(datmanTeamChantNumber(299), 3);
    EXPECT_EQ(datmanTeamChantNumber(300), 9);  // past the tables: row 191

    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
    datmanTeamListSet(nullptr);
}

}  // namespace
