/*
 * Keeps the current match climate record and refills it by running the weather generator.
 * datmanClimateSetForMatch picks the source by mode, turns its codes into generator settings and
 * hands them to datmanClimateApply, which brings them into range and runs the generator's two
 * steps on the record. The condition block is input or output depending on the mode: outside modes
 * 1 to 3 it is read, within them it receives the outcome.
 */
#include "prg/datman/climate/datmanClimateRevision.h"

#include <new>

#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeam.h"

namespace {

datmanClimateRevision* gClimate = nullptr;

// Stadium kinds whose climate is the stadium's own; the others take the
// home team's region.
bool kindHasOwnRegion(std::uint8_t kind)
{
    switch (kind) {
    case 0: case 9: case 44: case 45: case 56: case 57: case 58: return true;
    default: return false;
    }
}

// A season's temperature may only be a few steps of 3 away from its band;
// the bound keeps a damaged value from looping for long.
constexpr int kSeasonSteps = 64;

}  // namespace

datmanClimateRevision* datmanClimateRecordCreate()
{
    auto* record = new (std::nothrow) datmanClimateRevision{};
    if (!record)
        return nullptr;
    datmanClimateSettings defaults;
    defaults.region = 5;
    defaults.weather = 3;
    // With modulus 100 the generator compares its draw with 255/99, about 2.58, which no draw
    // exceeds, so the threshold never changes the weather kind.
    defaults.threshold = 255;
    defaults.month = 6;
    defaults.hour = 12;
    defaults.value = 100;
    defaults.blend = 0;
    datmanClimateApply(record, defaults);
    gClimate = record;
    return record;
}

void datmanClimateRecordDestroy(datmanClimateRevision* record)
{
    if (record && record == gClimate)
        gClimate = nullptr;
    delete record;
}

datmanClimateRevision* datmanClimateGet() { return gClimate; }

void datmanClimateApply(datmanClimateRevision* record, const datmanClimateSettings& in)
{
    if (!record)
        return;
    datmanWeatherRequest request;
    request.stadium = in.region > 19 ? 1 : in.region;
    // Weather 2 also becomes 3, so the precipitation made through here is 0 or 1.
    request.kind = in.weather > 1 ? 3 : in.weather;
    request.chance = in.threshold;
    request.month = in.month;
    request.hour = in.hour;
    // Modulus 1 makes every fractional draw 0.0.
    request.modulus = (in.value == 0 || in.value > 255) ? 1 : in.value;
    request.blend = in.blend;
    // Must come before datmanWeatherMake, which reads the condition filled here.
    datmanWeatherPrepare(&record->state, &request, &record->condition);
    datmanWeatherMake(&record->condition, &record->state, &record->result);
    record->valid = 1;
}

void datmanClimateSetForMatch(datmanClimateRevision* record, int mode, std::uint8_t* block)
{
    if (!record)
        return;
    datmanClimateSettings settings;
    settings.threshold = 255;
    settings.value = 100;
    settings.blend = 127;

    if (mode < 1 || mode > 3) {
        if (!block)
            return;
        settings.region = datmanStadiumRegion(block[kDatmanCondStadium]);
        const std::uint8_t time = block[kDatmanCondTimeClass];
        // Other codes pass 255, which has the generator draw the hour; the month below works the
        // same way.
        settings.hour = time == 0 ? 12 : time == 1 ? 18 : time == 2 ? 20 : 255;
        const std::uint8_t season = block[kDatmanCondCold];
        settings.month = season == 0 ? 8 : season == 1 ? 2 : 255;
        settings.weather = block[kDatmanCondClimate];
        datmanClimateApply(record, settings);
        // Draws and the blend can leave the temperature outside the season's band, so this runs
        // after generation. Only the temperature moves; humidity and wind stay as made.
        record->result.temperature = datmanClimateSeasonAdjust(record->result.temperature, season);
        return;
    }

    settings.region = kindHasOwnRegion(record->stadiumKind) ? datmanStadiumRegion(record->stadium)
                                                            : datmanTeamRegion(record->homeTeam);
    settings.hour = record->timeSetting == 0 ? 12 : record->timeSetting == 1 ? 18 : 20;
    settings.month = record->seasonSetting;
    settings.weather = record->weatherSetting;
    datmanClimateApply(record, settings);
    if (block) {
        // The hours chosen above map back to their codes: 12 halves to 6, class 0; 18 to 9, class
        // 1; 20 to 10, class 2.
        block[kDatmanCondTimeClass] = datmanClimateTimeClass(record->condition.halfHour);
        block[kDatmanCondClimate] = datmanClimateDerivedByte(record);
        block[kDatmanCondCold] = datmanClimateIsCold(record) ? 1 : 0;
    }
}

void datmanClimateSetForMatch(datmanClimateRevision* record, int mode)
{
    datmanClimateSetForMatch(record, mode, datmanConditionBlock());
}

float datmanClimateSeasonAdjust(float t, std::uint8_t season)
{
    if (season == 0) {
        // A value of exactly 15 is still stepped: 9 goes to 12, 15, then 18.
        for (int i = 0; i < kSeasonSteps && t <= 15.0f; ++i)
            t += 3.0f;
    } else if (season == 1) {
        for (int i = 0; i < kSeasonSteps && t > 15.0f; ++i)
            t -= 3.0f;
    }
    return t;
}

bool datmanClimateIsCold(const datmanClimateRevision* record)
{
    return record && record->result.temperature <= 15.0f;
}

std::uint8_t datmanClimateDerivedByte(const datmanClimateRevision* record)
{
    return record ? record->result.precipitation : 0;
}

std::uint8_t datmanClimateTimeClass(std::uint8_t h)
{
    if (h < 5)
        return 2;
    if (h <= 7)
        return 0;
    if (h <= 9)
        return 1;
    return 2;
}
