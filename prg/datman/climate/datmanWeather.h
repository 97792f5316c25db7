#pragma once
// Match-day weather: temperature, humidity, air pressure, wind, precipitation
// and the cold season, from a built-in climate row per stadium, the
// parameters of the stadium's climate zone, the month and hour and draws
// from the program's MT19937 generator.
#include <cstdint>

#include "prg/system/utility/sysRandom.h"

constexpr int kDatmanWeatherStadiums = 20;

// Filled by the match set-up.
struct datmanWeatherRequest {
    std::uint8_t stadium = 0;    // 0 to 19
    std::uint8_t kind = 0;       // 0 fine, 1 precipitation, 2 second precipitation kind, 3 by chance
    std::uint8_t chance = 0;
    std::uint8_t month = 0;      // 1 to 12, 255 draw
    std::uint8_t hour = 0;       // 1 to 24, 255 draw
    std::uint32_t modulus = 0;   // M, at least 2
    std::uint8_t blend = 0;      // 0 to 255
};

struct datmanWeatherSettings {
    std::uint8_t stadium = 0;
    std::uint8_t kind = 0;
    std::uint8_t month = 0;
    std::uint8_t halfHour = 0;
    std::uint32_t modulus = 0;
    std::uint8_t flip = 0;       // hemisphere flip
    std::uint8_t blend = 0;
};

// Working record of the generator. `random` is the generator the draws come
// from: null means the program-wide one.
struct datmanClimateState {
    std::int8_t seasonal = 0;
    std::int8_t daily = 0;
    std::int8_t humiditySwing = 0;
    std::int8_t hemisphere = 0;  // 1 or -1
    std::int32_t baseHumidity = 0;
    float hour = 0.0f;
    float precipitationChance = 0.0f;
    std::uint32_t modulus = 0;
    sysRandomState* random = nullptr;
};

struct datmanWeatherResult {
    float temperature = 0.0f;
    float humidity = 0.0f;
    std::uint8_t precipitation = 0;  // 0 none, else the kind
    std::uint16_t pressure = 0;
    std::uint8_t windSpeed = 0;
    float windSin = 0.0f;
    float windCos = 0.0f;
    std::uint8_t coldSeason = 0;
};

// Built-in climate row of a stadium (0 to 19).
struct datmanStadiumClimate {
    std::uint8_t zone;
    std::uint8_t pressureX;
    std::int16_t base;           // temperature x 100
    std::uint16_t windType;
    std::uint16_t precipitationType;
};
// Row of a stadium index; indices outside 0 to 19 read row 1.
const datmanStadiumClimate& datmanStadiumClimateRow(int stadium);

// Fills the settings from the request (drawing month and hour when 255 and
// writing them back into the request); answers 1.
int datmanWeatherPrepare(datmanClimateState* state, datmanWeatherRequest* request, datmanWeatherSettings* settings);
// Computes the weather; answers 1.
int datmanWeatherMake(const datmanWeatherSettings* settings, datmanClimateState* state, datmanWeatherResult* result);
// (next value mod M) / (M - 1): 0.0 to 1.0. A modulus below 2 still draws
// and answers 0.
float datmanWeatherRandom(datmanClimateState* state);
// The cold-season flag, stored in the result.
void datmanColdSeason(const datmanWeatherSettings* settings, const datmanClimateState* state,
                      datmanWeatherResult* result);
