// Match-day weather: seeded determinism, the draws the request receives, the
// special zone, pressure, the seasonal term, precipitation by humidity and
// a modulus that leaves nothing to divide by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "prg/datman/climate/datmanWeather.h"

namespace {

datmanWeatherRequest request(int stadium, int kind, int month, int hour, std::uint32_t modulus = 100,
                             int chance = 255, int blend = 0)
{
    datmanWeatherRequest r;
    r.stadium = std::uint8_t(stadium);
    r.kind = std::uint8_t(kind);
    r.chance = std::uint8_t(chance);
    r.month = std::uint8_t(month);
    r.hour = std::uint8_t(hour);
    r.modulus = modulus;
    r.blend = std::uint8_t(blend);
    return r;
}

struct Weather {
    datmanWeatherRequest request;
    datmanWeatherSettings settings;
    datmanClimateState state;
    datmanWeatherResult result;
};

// Prepares and makes the weather on a generator of its own.
Weather makeWeather(datmanWeatherRequest in, sysRandomState* random)
{
    Weather r;
    r.request = in;
    r.state.random = random;
    EXPECT_EQ(datmanWeatherPrepare(&r.state, &r.request, &r.settings), 1);
    EXPECT_EQ(datmanWeatherMake(&r.settings, &r.state, &r.result), 1);
    return r;
}

bool sameResult(const datmanWeatherResult& a, const datmanWeatherResult& b)
{
    return a.temperature == b.temperature && a.humidity == b.humidity && a.precipitation == b.precipitation &&
           a.pressure == b.pressure && a.windSpeed == b.windSpeed && a.windSin == b.windSin &&
           a.windCos == b.windCos && a.coldSeason == b.coldSeason;
}

// r as the generator gives it: (next mod M) / (M - 1).
float draw(sysRandomState* s, std::uint32_t m) { return float(sysRandomNext(s) % m) / float(m - 1); }

}  // namespace

TEST(datmanWeather, SameSeedSameWeatherAndOnlyTheGivenGeneratorDraws)
{
    const sysRandomState programBefore = sysRandomProgram;
    for (std::uint32_t seed : {1u, 5489u, 20060515u}) {
        sysRandomState a = sysRandomSeeded(seed), b = sysRandomSeeded(seed);
        const Weather x = makeWeather(request(9, 3, 255, 255, 100, 128, 127), &a);
        const Weather y = makeWeather(request(9, 3, 255, 255, 100, 128, 127), &b);
        EXPECT_TRUE(sameResult(x.result, y.result)) << seed;
        EXPECT_EQ(x.request.month, y.request.month);
        EXPECT_EQ(x.request.hour, y.request.hour);
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
    }
    EXPECT_EQ(0, std::memcmp(&programBefore, &sysRandomProgram, sizeof programBefore));

    // Different seeds give different weather (the seasons are drawn too).
    sysRandomState a = sysRandomSeeded(1), b = sysRandomSeeded(2);
    EXPECT_FALSE(sameResult(makeWeather(request(9, 3, 255, 255), &a).result, makeWeather(request(9, 3, 255, 255), &b).result));

    // Without a generator of its own the program's generator draws.
    datmanClimateState state;
    state.modulus = 100;
    datmanWeatherRandom(&state);
    EXPECT_NE(0, std::memcmp(&programBefore, &sysRandomProgram, sizeof programBefore));
}

TEST(datmanWeather, PrepareDrawsMonthAndHourIntoTheRequestInOrder)
{
    std::set<int> months, hours;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        sysRandomState s = sysRandomSeeded(seed), replay = sysRandomSeeded(seed);
        datmanClimateState state;
        state.random = &s;
        datmanWeatherRequest in = request(4, 0, 255, 255, 100, 10, 200);
        datmanWeatherSettings settings;
        datmanWeatherPrepare(&state, &in, &settings);
        // The chance draw first, then the month, then the hour.
        const float r = draw(&replay, 100);
        const int month = int(sysRandomNext(&replay) % 12) + 1;
        const int hour = int(sysRandomNext(&replay) % 24) + 1;
        ASSERT_EQ(in.month, month);
        ASSERT_EQ(in.hour, hour);
        ASSERT_EQ(in.kind, r > 10.0f / 99.0f ? 3 : 0);
        EXPECT_EQ(settings.month, month);
        EXPECT_EQ(settings.halfHour, hour / 2);
        EXPECT_EQ(settings.kind, in.kind);
        EXPECT_EQ(settings.stadium, 4);
        EXPECT_EQ(settings.flip, 0);
        EXPECT_EQ(settings.modulus, 100u);
        EXPECT_EQ(settings.blend, 200);
        months.insert(month);
        hours.insert(hour);
    }
    EXPECT_EQ(months.size(), 12u);
    EXPECT_EQ(*months.begin(), 1);
    EXPECT_EQ(hours.size(), 24u);
    EXPECT_EQ(*hours.rbegin(), 24);

    // Given month and hour are kept and nothing more is drawn; chance 255
    // over M - 1 = 99 is never exceeded.
    sysRandomState s = sysRandomSeeded(7), replay = sysRandomSeeded(7);
    datmanClimateState state;
    state.random = &s;
    datmanWeatherRequest in = request(4, 1, 6, 13);
    datmanWeatherSettings settings;
    datmanWeatherPrepare(&state, &in, &settings);
    sysRandomNext(&replay);
    EXPECT_EQ(0, std::memcmp(&s, &replay, sizeof s));
    EXPECT_EQ(in.kind, 1);
    EXPECT_EQ(settings.halfHour, 6);
}

TEST(datmanWeather, SeasonalTermFollowsTheMonth)
{
    // Stadium 3 (zone 3: seasonal 9, daily 2, base 16.00), kind 2 (no drawn
    // humidity, no dry or wet adjustment), no blend, noon: the temperature is
    // 16 + 9 sin(2 pi m / 12 - pi / 2) + 2 + 2r with r the first draw.
    for (std::uint32_t seed : {3u, 99u}) {
        for (int month : {2, 8, 5}) {
            sysRandomState s = sysRandomSeeded(seed);
            Weather x;
            x.state.random = &s;
            x.settings = datmanWeatherSettings{3, 2, std::uint8_t(month), 6, 100, 0, 0};
            sysRandomState replay = s;
            datmanWeatherMake(&x.settings, &x.state, &x.result);
            const float r = draw(&replay, 100);
            const double seasonal = month == 2 ? -9.0 : month == 8 ? 9.0 : 0.0;
            EXPECT_NEAR(x.result.temperature, 16.0 + seasonal + 2.0 + 2.0 * r, 1e-4) << month;
            EXPECT_FLOAT_EQ(x.result.humidity, 60.0f);
            EXPECT_EQ(x.result.precipitation, 2);
        }
    }
}

TEST(datmanWeather, DryZoneAndPressure)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        sysRandomState s = sysRandomSeeded(seed);
        const int month = int(seed % 7) + 4;  // 4 to 10
        const Weather x = makeWeather(request(2, 3, month, 2 * int(seed % 12) + 1, 100, 0, 255), &s);
        ASSERT_EQ(x.result.windSpeed, 0);
        ASSERT_EQ(x.result.precipitation, 0);
        ASSERT_EQ(x.state.precipitationChance, 0.0f);
        ASSERT_EQ(x.result.coldSeason, 0);
        // Blend target 17 to 19, then the dry day's 2 to 5 degrees.
        ASSERT_GE(x.result.temperature, 19.0f - 1e-4f);
        ASSERT_LE(x.result.temperature, 24.0f + 1e-4f);
    }
    sysRandomState s = sysRandomSeeded(11);
    EXPECT_EQ(makeWeather(request(5, 0, 6, 12), &s).result.pressure, 940);
    EXPECT_EQ(makeWeather(request(0, 0, 6, 12), &s).result.pressure, 1000);
    EXPECT_EQ(makeWeather(request(16, 0, 6, 12), &s).result.pressure, 980);
}

TEST(datmanWeather, WindDirection)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        // Stadium 0: wind type 2, from within 0.7 rad of 0 (April to
        // September) or of pi.
        for (int month : {4, 9, 10, 1}) {
            sysRandomState s = sysRandomSeeded(seed);
            const Weather x = makeWeather(request(0, 0, month, 12), &s);
            EXPECT_NEAR(x.result.windSin * x.result.windSin + x.result.windCos * x.result.windCos, 1.0f, 1e-5f);
            if (month >= 4 && month <= 9) {
                EXPECT_GE(x.result.windSin, 0.0f);
                EXPECT_GT(x.result.windCos, 0.7f);
            } else {
                EXPECT_LE(x.result.windSin, 1e-6f);
                EXPECT_LT(x.result.windCos, -0.7f);
            }
            EXPECT_LE(x.result.windSpeed, 18);
        }
        // Stadium 16: wind type 4 blows at least 3.
        sysRandomState s = sysRandomSeeded(seed);
        EXPECT_GE(makeWeather(request(16, 0, 6, 12), &s).result.windSpeed, 3);
    }
}

TEST(datmanWeather, PrecipitationByChanceFollowsHumidity)
{
    // Stadium 8 (zone 8: base humidity 65, swing 18, daily 5; wind type 3),
    // February at noon, kind 3: draws are temperature, humidity factor,
    // humidity addend, wind speed, wind angle, its second draw (type 3),
    // then precipitation.
    int wet = 0, certain = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        sysRandomState s = sysRandomSeeded(seed);
        Weather x;
        x.state.random = &s;
        x.settings = datmanWeatherSettings{8, 3, 2, 6, 100, 0, 0};
        sysRandomState replay = s;
        datmanWeatherMake(&x.settings, &x.state, &x.result);
        float r[7];
        for (float& v : r)
            v = draw(&replay, 100);
        const float humidity = float((65.0 + 18.0) * (1.0 + 0.1 * r[1]) + 5.0 + 3.0 * r[2]);
        const float p = humidity >= 90.0f ? 127.0f : humidity >= 80.0f ? 0.81f : 0.0f;
        ASSERT_EQ(x.state.precipitationChance, p) << seed;
        ASSERT_EQ(x.result.precipitation, r[6] * p >= 0.5f ? 1 : 0) << seed;
        wet += x.result.precipitation;
        certain += p == 127.0f;
        if (x.result.precipitation == 1) {
            ASSERT_GE(x.result.humidity, 75.0f);
        }
    }
    EXPECT_GT(certain, 250);
    EXPECT_GT(wet, 250);
}

TEST(datmanWeather, ColdSeasonFlag)
{
    datmanClimateState north, south;
    north.hemisphere = 1;
    south.hemisphere = -1;
    for (int month = 1; month <= 12; ++month) {
        const bool summer = month >= 4 && month <= 10;
        datmanWeatherSettings settings{};
        settings.month = std::uint8_t(month);
        datmanWeatherResult result;
        datmanColdSeason(&settings, &south, &result);
        EXPECT_EQ(result.coldSeason, summer ? 0 : 1) << month;
        settings.flip = 1;
        datmanColdSeason(&settings, &north, &result);
        EXPECT_EQ(result.coldSeason, summer ? 0 : 1) << month;
        datmanColdSeason(&settings, &south, &result);
        EXPECT_EQ(result.coldSeason, summer ? 1 : 0) << month;
    }
}

TEST(datmanWeather, ModulusBelowTwoAndStadiumOutsideTheTableAreSafe)
{
    for (std::uint32_t m : {0u, 1u}) {
        sysRandomState s = sysRandomSeeded(5), replay = sysRandomSeeded(5);
        datmanClimateState state;
        state.random = &s;
        state.modulus = m;
        EXPECT_EQ(datmanWeatherRandom(&state), 0.0f);
        sysRandomNext(&replay);
        EXPECT_EQ(0, std::memcmp(&s, &replay, sizeof s));  // the draw still happens

        const Weather x = makeWeather(request(9, 0, 6, 12, m, 0, 127), &s);
        EXPECT_EQ(x.request.kind, 0);  // nothing to compare the chance with
        EXPECT_TRUE(std::isfinite(x.result.temperature));
        EXPECT_TRUE(std::isfinite(x.result.humidity));
        EXPECT_TRUE(std::isfinite(x.result.windSin));
    }
    // A stadium index beyond the 20 climate rows reads row 1.
    sysRandomState a = sysRandomSeeded(8), b = sysRandomSeeded(8);
    EXPECT_TRUE(sameResult(makeWeather(request(200, 3, 6, 12), &a).result, makeWeather(request(1, 3, 6, 12), &b).result));
    EXPECT_EQ(datmanStadiumClimateRow(-1).zone, 1);
    EXPECT_EQ(datmanStadiumClimateRow(19).zone, 16);
}
