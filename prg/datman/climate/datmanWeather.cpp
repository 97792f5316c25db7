/*
 * Turns a weather request into finished match weather in two steps. datmanWeatherPrepare settles
 * the kind, month and hour and copies them into the settings; datmanWeatherMake then looks up the
 * stadium's row, loads its zone into the state and computes the result from both. The state
 * carries the modulus and the zone's parameters between the helpers. Draws come from one running
 * sequence, so adding, dropping or reordering a draw changes the values that follow it.
 */
#include "prg/datman/climate/datmanWeather.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Row 5, for example, uses zone 5, a base of 15.00 degrees and a pressure of 1000 - 5 * 12 = 940.
// The zone is not always the row's index: row 16 uses zone 7.
constexpr datmanStadiumClimate kStadiums[kDatmanWeatherStadiums] = {
    {0, 0, 2500, 2, 0},  {1, 1, 2600, 0, 0},  {2, 0, 1700, 0, 0},  {3, 0, 1600, 2, 0},   {4, 0, 1000, 1, 0},
    {5, 12, 1500, 1, 0}, {6, 2, 2300, 2, 0},  {7, 3, 600, 0, 0},   {8, 1, 1200, 3, 0},   {9, 6, 1770, 2, 0},
    {10, 0, 1800, 2, 0}, {11, 0, 1200, 1, 0}, {12, 4, 1400, 1, 0}, {13, 6, 2300, 0, 0},  {14, 0, 1900, 2, 0},
    {15, 0, 2000, 0, 0}, {7, 4, 950, 4, 0},   {3, 0, 1000, 0, 0},  {9, 0, 2300, 0, 0},   {16, 0, 1200, 0, 0},
};

struct Zone {
    std::int8_t seasonal, daily, swing;
    std::int32_t baseHumidity;
    std::int8_t hemisphere;
};
// Row 0 serves zone 0 (and every zone without a row of its own up to 17).
constexpr Zone kZones[18] = {
    {2, 6, 3, 70, -1},   {3, 3, 15, 60, -1},  {2, 3, 0, 50, 1},    {9, 2, 12, 60, 1},   {10, 5, 10, 60, 1},
    {8, 2, 3, 65, 1},    {6, 2, 15, 55, 1},   {7, 5, 5, 65, 1},    {8, 5, 18, 65, 1},   {8, 8, 13, 35, 1},
    {11, 4, 12, 60, -1}, {4, 2, 5, 60, -1},   {10, 2, 3, 65, -1},  {6, 2, 15, 60, -1},  {6, 10, 13, 34, -1},
    {15, 0, 25, 50, 1},  {13, 2, 12, 65, 1},  {9, 2, 12, 55, 1},
};
constexpr int kZoneOwnDaily = 15;  // its daily amplitude is drawn
constexpr int kDryZone = 2;        // no wind, no precipitation by chance

sysRandomState* generator(datmanClimateState* state)
{
    return state->random ? state->random : &sysRandomProgram;
}

// April to October by the calendar, whatever the hemisphere.
bool summerHalf(int month) { return month >= 4 && month <= 10; }

// Daily curve from -1 at midnight through 0 at 6 and 18 hours to 1 at noon.
double dayWave(double hour) { return std::sin(2.0 * kPi * hour / 24.0 - kPi / 2.0); }

// Not a plain probability: the caller multiplies it by a draw and needs at least 0.5. So 0.81 asks
// for a draw of about 0.62 or more and 0.55 for about 0.91, while 127 lets nearly every draw
// through.
float precipitationChance(float humidity)
{
    if (humidity >= 90.0f)
        return 127.0f;
    if (humidity >= 80.0f)
        return 0.81f;
    if (humidity >= 70.0f)
        return 0.76f;
    if (humidity >= 60.0f)
        return 0.7f;
    if (humidity >= 50.0f)
        return 0.66f;
    if (humidity >= 40.0f)
        return 0.63f;
    if (humidity >= 30.0f)
        return 0.6f;
    if (humidity >= 20.0f)
        return 0.57f;
    return 0.55f;
}

}  // namespace

const datmanStadiumClimate& datmanStadiumClimateRow(int stadium)
{
    return stadium >= 0 && stadium < kDatmanWeatherStadiums ? kStadiums[stadium] : kStadiums[1];
}

float datmanWeatherRandom(datmanClimateState* state)
{
    const std::uint32_t value = sysRandomNext(generator(state));
    // A modulus below 2 leaves nothing to divide by.
    if (state->modulus < 2)
        return 0.0f;
    // With modulus 100, a value of 250 leaves 50 and gives 50/99, about 0.505. Dividing by one
    // less than the modulus makes 1.0 reachable.
    return float(value % state->modulus) / float(state->modulus - 1);
}

int datmanWeatherPrepare(datmanClimateState* state, datmanWeatherRequest* request, datmanWeatherSettings* settings)
{
    const std::uint32_t m = request->modulus;
    // Has to be stored before the first draw, which reads it.
    state->modulus = m;
    const float r = datmanWeatherRandom(state);
    // The requested kind survives only a draw at or below the limit. With modulus 100 and chance
    // 49, remainders 0 to 49 keep it and 50 to 99 switch to kind 3.
    if (m >= 2 && r > float(request->chance) / float(m - 1))
        request->kind = 3;
    settings->stadium = request->stadium;
    settings->kind = request->kind;
    if (request->month == 255)
        request->month = std::uint8_t(sysRandomNext(generator(state)) % 12 + 1);
    if (request->hour == 255)
        request->hour = std::uint8_t(sysRandomNext(generator(state)) % 24 + 1);
    settings->month = request->month;
    // Halving drops odd hours: 13 is stored as 6, and datmanWeatherMake works with 12.
    settings->halfHour = std::uint8_t(request->hour / 2);
    // With flip 0, the seasonal curves and the cold-season flag ignore the hemisphere.
    settings->flip = 0;
    settings->modulus = m;
    settings->blend = request->blend;
    return 1;
}

void datmanColdSeason(const datmanWeatherSettings* settings, const datmanClimateState* state,
                      datmanWeatherResult* result)
{
    const bool summer = summerHalf(settings->month);
    // With the flip set, the hemisphere decides: July gives 1 for hemisphere -1 and 0 for
    // hemisphere 1.
    if (!settings->flip)
        result->coldSeason = summer ? 0 : 1;
    else if (summer)
        result->coldSeason = state->hemisphere <= 0 ? 1 : 0;
    else
        result->coldSeason = state->hemisphere > 0 ? 1 : 0;
}

int datmanWeatherMake(const datmanWeatherSettings* settings, datmanClimateState* state, datmanWeatherResult* result)
{
    const datmanStadiumClimate& row = datmanStadiumClimateRow(settings->stadium);
    const int zone = row.zone;
    state->modulus = settings->modulus;
    state->hour = float(2 * settings->halfHour);
    if (zone <= 17) {
        const Zone& z = kZones[zone];
        state->seasonal = z.seasonal;
        // Truncated to whole degrees, 0 to 5, with 5 only at a draw of exactly 1.0.
        state->daily = zone == kZoneOwnDaily ? std::int8_t(5.0f * datmanWeatherRandom(state)) : z.daily;
        state->humiditySwing = z.swing;
        state->baseHumidity = z.baseHumidity;
        state->hemisphere = z.hemisphere;
    }

    // Counts months from February so that the curve peaks in August (6) and bottoms out in
    // February (12). June gives 4, and the sine of 120 - 90 degrees adds half the seasonal
    // amplitude.
    int m = int(settings->month) - 2;
    if (m <= 0)
        m += 12;
    // A negative sign shifts the seasonal curves by half a year.
    const double s = (state->hemisphere <= 0 && settings->flip) ? -1.0 : 1.0;
    const double h = state->hour;

    // Temperature from the season and the time of day.
    double temperature = row.base / 100.0 + state->seasonal * std::sin(2.0 * kPi * m / 12.0 - s * kPi / 2.0) +
                         state->daily * dayWave(h);
    temperature += 2.0 * datmanWeatherRandom(state);

    // Humidity by the weather kind; kinds above 3 are decided by chance too.
    const int kind = settings->kind > 3 ? 3 : settings->kind;
    double humidity;
    if (kind == 1) {
        humidity = 18.0 * datmanWeatherRandom(state) + 75.0;
    } else if (kind == 2) {
        humidity = state->baseHumidity;
    } else {
        // The phase is opposite to the temperature's, so a positive swing makes February the most
        // humid month and August the least.
        humidity = state->baseHumidity + state->humiditySwing * std::sin(2.0 * kPi * m / 12.0 + s * kPi / 2.0);
        humidity *= 1.0 + 0.1 * datmanWeatherRandom(state);
        humidity += state->daily * dayWave(h);
        humidity += 3.0 * datmanWeatherRandom(state);
    }

    // Also scales the wind below: at 940 the top speed is 18 * 1000 / 940, cut to 19 instead of
    // 18.
    const int pressure = 1000 - 5 * row.pressureX;
    result->pressure = std::uint16_t(pressure);

    // Wind.
    if (zone == kDryZone)
        result->windSpeed = 0;
    else if (row.windType == 4)
        result->windSpeed = std::uint8_t(int(18.0 * datmanWeatherRandom(state) * 1000.0 / pressure + 3.0));
    else
        result->windSpeed = std::uint8_t(int(18.0 * datmanWeatherRandom(state) * 1000.0 / pressure));
    // Drawn even when wind types 2 and 3 replace it, so those types use one draw more.
    double angle = 2.0 * kPi * datmanWeatherRandom(state);
    if (row.windType == 3)
        angle = datmanWeatherRandom(state);
    else if (row.windType == 2)
        angle = (settings->month >= 4 && settings->month <= 9) ? 0.7 * datmanWeatherRandom(state)
                                                               : 0.7 * datmanWeatherRandom(state) + kPi;
    result->windSin = float(std::sin(angle));
    result->windCos = float(std::sin(angle + kPi / 2.0));

    // Precipitation: given, or by chance from the humidity.
    if (kind != 3) {
        result->precipitation = std::uint8_t(kind);
    } else {
        float p = precipitationChance(float(humidity));
        if (row.precipitationType == 2)
            p = 0.54f;
        else if (row.precipitationType == 3)
            p = 0.74f;
        // Comes last so that it overrides the row's precipitation type; a product of 0 never
        // reaches 0.5.
        if (zone == kDryZone)
            p = 0.0f;
        state->precipitationChance = p;
        result->precipitation = datmanWeatherRandom(state) * p >= 0.5f ? 1 : 0;
    }

    // Needs the hemisphere loaded from the zone above.
    datmanColdSeason(settings, state, result);

    // Blend towards the season's typical match temperature.
    const double w = settings->blend / 255.0;
    double target;
    if (summerHalf(settings->month))
        target = zone == kDryZone ? 2.0 * datmanWeatherRandom(state) + 17.0 : 10.0 * datmanWeatherRandom(state) + 20.0;
    else
        target = zone == kDryZone ? 2.0 * datmanWeatherRandom(state) + 12.0 : 5.0 * datmanWeatherRandom(state);
    temperature = (1.0 - w) * temperature + w * target;

    // Rain cools the air and fills it with moisture; a dry day the reverse.
    if (result->precipitation == 0) {
        // Adds 2 to 5 degrees; rain takes off as much and redraws the humidity between 75 and 93.
        // Precipitation 2 leaves both as they are.
        temperature += 5.0 - 3.0 * datmanWeatherRandom(state);
        humidity -= 5.0 - 2.0 * datmanWeatherRandom(state);
    } else if (result->precipitation == 1) {
        temperature -= 5.0 - 3.0 * datmanWeatherRandom(state);
        humidity = 18.0 * datmanWeatherRandom(state) + 75.0;
    }

    result->temperature = float(temperature);
    result->humidity = float(humidity);
    return 1;
}
