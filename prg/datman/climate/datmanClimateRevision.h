#pragma once
// The match climate record: the conditions of the coming match and the
// weather generated for them. The database creates it with fixed settings;
// before a match it is set again, either from the option record's
// condition block or from its own match settings.
#include <cstdint>

#include "prg/datman/climate/datmanWeather.h"

// Input of the generator.
struct datmanClimateSettings {
    std::uint8_t region = 0;     // the climate table's stadium index, 0 to 19
    std::uint8_t weather = 0;
    std::uint8_t threshold = 255;
    std::uint8_t month = 0;      // 255: drawn 1 to 12
    std::uint8_t hour = 0;       // 255: drawn 1 to 24
    std::uint32_t value = 100;   // the generator's modulus
    std::uint8_t blend = 127;
};

struct datmanClimateRevision {
    datmanClimateState state;
    std::uint32_t valid = 0;            // 1 once weather has been generated
    datmanWeatherSettings condition;    // the generated condition
    datmanWeatherResult result;
    // Match settings (set by the match set-up screens).
    std::int16_t homeTeam = 0;
    std::uint8_t stadium = 0;
    std::uint8_t stadiumKind = 0;
    std::uint8_t weatherSetting = 0;
    std::uint8_t timeSetting = 0;
    std::uint8_t matchByte = 0;
    std::uint8_t seasonSetting = 0;
};

// The database's holder: zeroed, then the default settings applied (region
// 5, weather 3, threshold 255, month 6, hour 12, value 100, byte 0). Null
// when it cannot be allocated. Also makes it the record datmanClimateGet
// answers.
datmanClimateRevision* datmanClimateRecordCreate();
// Frees it (and forgets it when it is the current one).
void datmanClimateRecordDestroy(datmanClimateRevision* record);
datmanClimateRevision* datmanClimateGet();

// Region above 19 -> 1, weather above 1 -> 3, value 0 or above 255 -> 1;
// then the weather generator prepares and makes the weather.
void datmanClimateApply(datmanClimateRevision* record, const datmanClimateSettings& settings);

// Sets the climate for a match.
//   mode outside 1-3: from the condition block (stadium, time, weather and
//     season bytes); then the temperature is moved into the band of the
//     season. Without a condition block nothing happens.
//   mode 1-3: from the record's match settings; the time-of-day class, the
//     derived byte and the cold flag are then written into the condition
//     block (when there is one).
// The region of a stadium is the stadium table's (datmanStadium.h); a
// stadium outside the table answers 255, which the validation makes 1.
void datmanClimateSetForMatch(datmanClimateRevision* record, int mode, std::uint8_t* conditionBlock);
// The same on the current option record's condition block.
void datmanClimateSetForMatch(datmanClimateRevision* record, int mode);

// Moves a temperature into the band of a season in steps of 3 degrees:
// season 0 (summer) above 15, season 1 (winter) at most 15; other seasons
// unchanged.
float datmanClimateSeasonAdjust(float temperature, std::uint8_t season);
// Temperature at most 15 degrees.
bool datmanClimateIsCold(const datmanClimateRevision* record);
// The byte the condition block receives: the generated precipitation.
std::uint8_t datmanClimateDerivedByte(const datmanClimateRevision* record);
// Time-of-day class of a half-hour value: below 5 -> 2, 5-7 -> 0, 8-9 -> 1,
// above 9 -> 2.
std::uint8_t datmanClimateTimeClass(std::uint8_t halfHour);
