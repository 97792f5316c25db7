// Match climate: the holder, the validation of the settings, the season
// band, and setting the climate for a match from the condition block or
// from the record's own match settings.
#include <gtest/gtest.h>

#include <memory>

#include "prg/datman/climate/datmanClimateRevision.h"
#include "prg/datman/climate/datmanMatchPrepare.h"
#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeam.h"

namespace {

struct ClimateTest : ::testing::Test {
    void SetUp() override
    {
        record = datmanClimateRecordCreate();
        ASSERT_NE(record, nullptr);
        record->state.random = &random;
    }
    void TearDown() override
    {
        datmanClimateRecordDestroy(record);
        if (datmanTeamListGet() == &list)
            datmanTeamListSet(nullptr);
    }
    // A loaded team list with the given home region for one team.
    void homeRegion(int team, std::uint8_t region)
    {
        datmanTeamListReset(&list);
        list.highestId = kDatmanTeamRows;
        list.bytes12[team][2] = region;
        datmanTeamListSet(&list);
    }

    sysRandomState random = sysRandomSeeded(2024);
    datmanClimateRevision* record = nullptr;
    datmanTeamList list;
    std::uint8_t block[kDatmanConditionSize] = {};
};

}  // namespace

TEST_F(ClimateTest, CreateAppliesTheDefaultsAndRegistersTheHolder)
{
    EXPECT_EQ(datmanClimateGet(), record);
    EXPECT_EQ(record->valid, 1u);
    EXPECT_EQ(record->condition.stadium, 5);
    EXPECT_EQ(record->condition.kind, 3);
    EXPECT_EQ(record->condition.month, 6);
    EXPECT_EQ(record->condition.halfHour, 6);
    EXPECT_EQ(record->condition.modulus, 100u);
    EXPECT_EQ(record->condition.blend, 0);
    EXPECT_EQ(record->result.pressure, 940);  // stadium 5

    datmanClimateRecordDestroy(record);
    EXPECT_EQ(datmanClimateGet(), nullptr);
    record = datmanClimateRecordCreate();
}

TEST_F(ClimateTest, ApplyValidatesTheSettings)
{
    struct Case {
        int region, weather;
        std::uint32_t value;
        int stadium, kind;
        std::uint32_t modulus;
    };
    const Case cases[] = {
        {19, 0, 255, 19, 0, 255}, {20, 1, 100, 1, 1, 100}, {255, 2, 0, 1, 3, 1},
        {0, 3, 256, 0, 3, 1},     {7, 200, 2, 7, 3, 2},
    };
    for (const Case& c : cases) {
        datmanClimateSettings s;
        s.region = std::uint8_t(c.region);
        s.weather = std::uint8_t(c.weather);
        s.threshold = 255;
        s.month = 3;
        s.hour = 21;
        s.value = c.value;
        s.blend = 9;
        datmanClimateApply(record, s);
        EXPECT_EQ(record->condition.stadium, c.stadium) << c.region;
        EXPECT_EQ(record->condition.kind, c.kind) << c.weather;
        EXPECT_EQ(record->condition.modulus, c.modulus) << c.value;
        EXPECT_EQ(record->condition.halfHour, 10);
        EXPECT_EQ(record->condition.blend, 9);
    }
}

TEST_F(ClimateTest, ColdAndSeasonBand)
{
    record->result.temperature = 15.0f;
    EXPECT_TRUE(datmanClimateIsCold(record));
    record->result.temperature = 15.1f;
    EXPECT_FALSE(datmanClimateIsCold(record));
    EXPECT_FALSE(datmanClimateIsCold(nullptr));

    EXPECT_FLOAT_EQ(datmanClimateSeasonAdjust(7.0f, 0), 16.0f);
    EXPECT_FLOAT_EQ(datmanClimateSeasonAdjust(15.0f, 0), 18.0f);
    EXPECT_FLOAT_EQ(datmanClimateSeasonAdjust(15.5f, 0), 15.5f);
    EXPECT_FLOAT_EQ(datmanClimateSeasonAdjust(21.0f, 1), 15.0f);
    EXPECT_FLOAT_EQ(datmanClimateSeasonAdjust(15.0f, 1), 15.0f);
    EXPECT_FLOAT_EQ(datmanClimateSeasonAdjust(-4.0f, 2), -4.0f);

    const std::uint8_t classes[13] = {2, 2, 2, 2, 2, 0, 0, 0, 1, 1, 2, 2, 2};
    for (int h = 0; h < 13; ++h)
        EXPECT_EQ(datmanClimateTimeClass(std::uint8_t(h)), classes[h]) << h;
}

TEST_F(ClimateTest, SetForMatchFromTheConditionBlock)
{
    struct Case {
        int stadium, time, weather, season;
        int region, halfHour, month, kind;
    };
    const Case cases[] = {
        {5, 1, 0, 0, datmanStadiumRegion(5), 9, 8, 0},
        {12, 0, 1, 1, datmanStadiumRegion(12), 6, 2, 1},
        {3, 2, 2, 0, datmanStadiumRegion(3), 10, 8, 3},
        {16, 0, 0, 1, 1, 6, 2, 0},  // no stadium row 16: region 1
    };
    for (int round = 0; round < 20; ++round) {
        for (const Case& c : cases) {
            block[kDatmanCondStadium] = std::uint8_t(c.stadium);
            block[kDatmanCondTimeClass] = std::uint8_t(c.time);
            block[kDatmanCondClimate] = std::uint8_t(c.weather);
            block[kDatmanCondCold] = std::uint8_t(c.season);
            datmanClimateSetForMatch(record, 0, block);
            EXPECT_EQ(record->condition.stadium, c.region);
            EXPECT_EQ(record->condition.halfHour, c.halfHour);
            EXPECT_EQ(record->condition.month, c.month);
            EXPECT_EQ(record->condition.kind, c.kind);
            EXPECT_EQ(record->condition.blend, 127);
            // Summer stays above 15 degrees, winter at most 15.
            if (c.season == 0)
                EXPECT_GT(record->result.temperature, 15.0f);
            else
                EXPECT_LE(record->result.temperature, 15.0f);
            // The block is only read in this mode.
            EXPECT_EQ(block[kDatmanCondTimeClass], c.time);
        }
    }

    // Time and season outside their settings: month and hour drawn.
    block[kDatmanCondTimeClass] = 3;
    block[kDatmanCondCold] = 2;
    datmanClimateSetForMatch(record, 4, block);
    EXPECT_GE(record->condition.month, 1);
    EXPECT_LE(record->condition.month, 12);
    EXPECT_LE(record->condition.halfHour, 12);

    // Without a condition block nothing changes.
    const datmanWeatherResult before = record->result;
    const sysRandomState randomBefore = random;
    datmanClimateSetForMatch(record, 0, nullptr);
    EXPECT_EQ(record->result.temperature, before.temperature);
    EXPECT_EQ(random.index, randomBefore.index);
}

TEST_F(ClimateTest, SetForMatchFromTheMatchSettingsWritesTheConditionBlock)
{
    homeRegion(40, 13);
    record->homeTeam = 40;
    record->stadium = 8;
    record->weatherSetting = 1;
    record->seasonSetting = 11;

    struct Case {
        int stadiumKind, time, region, halfHour, timeClass;
    };
    const Case cases[] = {
        {0, 0, datmanStadiumRegion(8), 6, 0}, {44, 1, datmanStadiumRegion(8), 9, 1},
        {58, 2, datmanStadiumRegion(8), 10, 2}, {1, 7, 13, 10, 2},
        {43, 1, 13, 9, 1},
    };
    for (int mode = 1; mode <= 3; ++mode) {
        for (const Case& c : cases) {
            block[kDatmanCondStadium] = 4;
            record->stadiumKind = std::uint8_t(c.stadiumKind);
            record->timeSetting = std::uint8_t(c.time);
            datmanClimateSetForMatch(record, mode, block);
            EXPECT_EQ(record->condition.stadium, c.region) << c.stadiumKind;
            EXPECT_EQ(record->condition.month, 11);
            EXPECT_EQ(record->condition.halfHour, c.halfHour);
            EXPECT_EQ(record->condition.kind, 1);
            EXPECT_EQ(block[kDatmanCondStadium], 4);
            EXPECT_EQ(block[kDatmanCondTimeClass], c.timeClass);
            EXPECT_EQ(block[kDatmanCondClimate], datmanClimateDerivedByte(record));
            EXPECT_EQ(block[kDatmanCondClimate], 1);  // given precipitation
            EXPECT_EQ(block[kDatmanCondCold], datmanClimateIsCold(record) ? 1 : 0);
        }
    }
    // A home team region beyond the climate rows is validated to 1.
    homeRegion(40, 77);
    record->stadiumKind = 2;
    datmanClimateSetForMatch(record, 2, block);
    EXPECT_EQ(record->condition.stadium, 1);
}

// The match preparation sets the current climate for the coming match: an
// exhibition (mode 0) from the option record's condition block as the menus
// left it, the modes 1 to 3 from the record's own match settings, which
// write the time class, the climate byte and the cold flag back.
TEST_F(ClimateTest, MatchPreparationSetsTheClimateOfTheComingMatch)
{
    void* option = datmanOptionRecordCreate();
    ASSERT_NE(option, nullptr);
    std::uint8_t* c = datmanConditionBlock();
    ASSERT_NE(c, nullptr);
    datmanConditionReset(c);
    c[kDatmanCondStadium] = 5;
    c[kDatmanCondTimeClass] = 1;  // evening: 18 o'clock
    c[kDatmanCondClimate] = 1;    // rain
    c[kDatmanCondCold] = 1;       // winter: month 2, at most 15 degrees
    datmanMatchPrepare(0);
    EXPECT_EQ(record->valid, 1u);
    EXPECT_EQ(record->condition.stadium, datmanStadiumRegion(5));
    EXPECT_EQ(record->condition.kind, 1);
    EXPECT_EQ(record->condition.halfHour, 9);
    EXPECT_EQ(record->condition.month, 2);
    EXPECT_LE(record->result.temperature, 15.0f);
    EXPECT_EQ(c[kDatmanCondTimeClass], 1);  // only read in this mode

    homeRegion(40, 13);
    record->homeTeam = 40;
    record->stadiumKind = 1;  // no region of its own: the home team's
    record->weatherSetting = 0;
    record->timeSetting = 0;  // noon: half-hour 6, class 0
    record->seasonSetting = 7;
    datmanMatchPrepare(2);
    EXPECT_EQ(record->condition.stadium, 13);
    EXPECT_EQ(record->condition.month, 7);
    EXPECT_EQ(record->condition.kind, 0);
    EXPECT_EQ(c[kDatmanCondStadium], 5);
    EXPECT_EQ(c[kDatmanCondTimeClass], 0);
    EXPECT_EQ(c[kDatmanCondClimate], datmanClimateDerivedByte(record));
    EXPECT_EQ(c[kDatmanCondCold], datmanClimateIsCold(record) ? 1 : 0);
    datmanOptionRecordDestroy(option);

    // Without a climate record the preparation leaves everything alone.
    datmanClimateRecordDestroy(record);
    record = nullptr;
    datmanMatchPrepare(0);
    EXPECT_EQ(datmanClimateGet(), nullptr);
}
