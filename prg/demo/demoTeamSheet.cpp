// The team sheet: its defaults, the fill from a team's player records and
// its image at the fixed offsets.
#include "prg/demo/demoTeamSheet.h"

#include <cstring>

namespace {

// Fills a team sheet with defaults, copies a team's player records into its parallel arrays, and
// writes the result as a byte image. The resets nest: the full reset runs the header reset, which
// resets each entry. A build starts with the full reset, then fills entry i from record i and adds
// the few arrays and the count that the entry fill leaves alone. Display names are looked up
// through the team pointer kept in the sheet, so that team must outlive any such lookup.
constexpr char kDefaultName = 'F';
constexpr char kTestName[] = "test";

// A percentage of the maximum (at most 100). The stored value is scaled up
// before the division so that a maximum below 100 does not divide by zero.
std::uint8_t percentOf(std::uint32_t value, std::uint32_t maximum, std::uint8_t noMaximum)
{
    // With no maximum the caller picks the answer: condition passes 100, the second value 0.
    if (maximum == 0)
        return noMaximum;
    // Rounds down: 45 of 60 gives 4500 / 60 = 75, 2 of 3 gives 66. The sources are 16-bit, so the
    // product stays below 6.6 million and fits.
    const std::uint32_t p = value * 100u / maximum;
    return static_cast<std::uint8_t>(p > 100u ? 100u : p);
}

void put8(std::uint8_t* out, std::uint32_t at, std::uint8_t v) { out[at] = v; }
void put16(std::uint8_t* out, std::uint32_t at, std::uint16_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* out, std::uint32_t at, std::uint32_t v)
{
    put16(out, at, static_cast<std::uint16_t>(v));
    put16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}
void putBytes(std::uint8_t* out, std::uint32_t at, const std::uint8_t* v, std::uint32_t n) { std::memcpy(out + at, v, n); }

}  // namespace

void demoTeamSheetResetEntry(demoTeamSheet* s, std::uint32_t i)
{
    if (s == nullptr || i >= kSheetEntries)
        return;
    // Condition and available are left out because their defaults are not zero.
    for (std::uint8_t* a : {s->valueA, s->valueB, s->second, s->rating, s->valueC, s->valueD, s->valueE, s->valueF,
                            s->absent, s->valueG})
        a[i] = 0;
    s->word[i] = 0;
    s->condition[i] = 100;
    s->available[i] = 1;
    // All 32 bytes become 'F' with no terminator, so a reader must stop at the field's length.
    std::memset(s->names[i], kDefaultName, kSheetNameBytes);
    s->displayName[i] = kSheetNameTest;
}

void demoTeamSheetResetHeader(demoTeamSheet* s)
{
    if (s == nullptr)
        return;
    s->teamId = 0;
    s->settingA = 23;
    s->settingB = 3;
    s->settingC = 3;
    for (std::uint32_t i = 0; i < kSheetEntries; ++i)
        demoTeamSheetResetEntry(s, i);
    s->reserved = 0;
}

void demoTeamSheetResetAll(demoTeamSheet* s)
{
    if (s == nullptr)
        return;
    demoTeamSheetResetHeader(s);
    s->teamIdCopy = 0;
    // One per entry; the build counts down from here.
    s->availableCount = 32;
    s->settings[0] = 5;
    s->settings[1] = 255;
    s->settings[2] = 0;
    s->settings[3] = 0;
    s->restartSetting = 7;
    for (std::uint32_t i = 0; i < kSheetEntries; ++i) {
        s->inPlay[i] = 1;
        s->byteH[i] = 0;
        s->byteI[i] = 0;
    }
    // The starting order is entries 0 to 10 in sequence.
    for (std::uint8_t k = 0; k < 11; ++k)
        s->order[k] = k;
    s->flag = 0;
    // 257 is 0x0101, so the image holds two bytes of 1.
    s->flags = 257;
    s->flag2 = 1;
    s->value = 0xFFFF;
    s->value2 = 0;
    s->value3 = 255;
    s->value4 = 0;
    std::memset(s->formation, 0, sizeof s->formation);
    s->source = nullptr;
}

void demoTeamSheetFillEntry(demoTeamSheet* s, std::uint32_t i, const demoSheetTeam& team, std::uint32_t record)
{
    // The bound on the record also keeps it within the signed byte of the display handle.
    if (s == nullptr || i >= kSheetEntries || record >= kSheetEntries)
        return;
    const demoSheetPlayer& p = team.players[record];
    s->valueA[i] = p.valueA;
    s->valueB[i] = p.valueB;
    s->condition[i] = percentOf(p.condition, p.conditionMax, 100);
    // Measured against the condition's maximum, as the record has no separate one for it.
    s->second[i] = percentOf(p.second, p.conditionMax, 0);
    s->rating[i] = p.rating;
    s->valueC[i] = p.valueC;
    s->valueD[i] = p.valueD;
    s->valueE[i] = static_cast<std::uint8_t>(p.valueE + (p.marker == 1 ? 1 : 0));
    s->valueF[i] = p.valueF;
    s->word[i] = p.word;
    s->valueG[i] = p.valueG;
    s->available[i] = p.absent ? 0 : 1;
    s->absent[i] = p.absent ? 1 : 0;
    std::memcpy(s->names[i], p.name, kSheetNameBytes);
    s->displayName[i] = static_cast<std::int8_t>(record);
    // There is one source per sheet: a fill from another team redirects the handles of entries
    // filled earlier.
    s->source = &team;
}

void demoTeamSheetBuild(demoTeamSheet* s, const demoSheetTeam& team, const std::uint8_t* settings)
{
    if (s == nullptr)
        return;
    // Must come first, since the loop below only lowers the available count.
    demoTeamSheetResetAll(s);
    s->teamId = team.teamId;
    s->teamIdCopy = team.teamId;
    // A settings record needs at least four bytes. Without one the value is 255, not the reset's
    // 23.
    s->settingA = settings != nullptr ? settings[3] : 255;
    std::memcpy(s->formation, team.formation, kSheetFormationBytes);
    for (std::uint32_t i = 0; i < kSheetEntries; ++i) {
        demoTeamSheetFillEntry(s, i, team, i);
        const demoSheetPlayer& p = team.players[i];
        s->inPlay[i] = p.absent ? 0 : 1;
        // Three absent players leave 32 - 3 = 29.
        if (p.absent && s->availableCount > 0)
            --s->availableCount;
        s->byteH[i] = p.byteH;
        s->byteI[i] = p.byteI;
    }
}

std::string_view demoTeamSheetName(const demoTeamSheet& s, std::uint32_t i)
{
    if (i >= kSheetEntries)
        return {};
    const char* n = s.names[i];
    // The view points into the sheet and is valid only while the sheet lives.
    return {n, strnlen(n, kSheetNameBytes)};
}

std::string_view demoTeamSheetDisplayName(const demoTeamSheet& s, std::uint32_t i)
{
    if (i >= kSheetEntries)
        return {};
    const std::int8_t h = s.displayName[i];
    // An unfilled entry gives "test", while an index out of range gives an empty view.
    if (h < 0 || static_cast<std::uint32_t>(h) >= kSheetEntries || s.source == nullptr)
        return kTestName;
    // Read from the team itself, so a later change to the record's name shows here but not in the
    // sheet's copy.
    const char* n = s.source->players[h].name;
    return {n, strnlen(n, kSheetNameBytes)};
}

void demoTeamSheetImage(const demoTeamSheet& s, std::uint8_t out[kSheetImageBytes])
{
    // Clears the bytes no field writes, such as 355, 1542, 1543 and 1791.
    std::memset(out, 0, kSheetImageBytes);
    put16(out, 0, s.teamId);
    put8(out, 2, s.settingA);
    // The order here fixes the offsets: condition, third in the list, starts at 3 + 2 * 32 = 67.
    // The eleven arrays end at 355.
    const std::uint8_t* arrays[] = {s.valueA, s.valueB,  s.condition, s.second, s.rating, s.available,
                                    s.valueC, s.valueD, s.valueE,    s.valueF, s.absent};
    std::uint32_t at = 3;
    for (const std::uint8_t* a : arrays) {
        putBytes(out, at, a, kSheetEntries);
        at += kSheetEntries;
    }
    for (std::uint32_t i = 0; i < kSheetEntries; ++i)
        put32(out, 356 + 4 * i, s.word[i]);
    putBytes(out, 484, s.valueG, kSheetEntries);
    put8(out, 516, s.settingB);
    put8(out, 517, s.settingC);
    for (std::uint32_t i = 0; i < kSheetEntries; ++i)
        std::memcpy(out + 518 + kSheetNameBytes * i, s.names[i], kSheetNameBytes);
    // Handles widen from one byte to four, and a negative one becomes all ones.
    for (std::uint32_t i = 0; i < kSheetEntries; ++i)
        put32(out, 1544 + 4 * i, s.displayName[i] < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(s.displayName[i]));
    put32(out, 1672, s.reserved);
    put16(out, 1676, s.teamIdCopy);
    put8(out, 1678, s.availableCount);
    putBytes(out, 1679, s.settings, 4);
    put8(out, 1683, s.restartSetting);
    putBytes(out, 1684, s.inPlay, kSheetEntries);
    putBytes(out, 1716, s.order, 11);
    putBytes(out, 1727, s.byteH, kSheetEntries);
    putBytes(out, 1759, s.byteI, kSheetEntries);
    put8(out, 1792, s.flag);
    // 1793: the two words of the shared empty list stay 0.
    put16(out, 1801, s.flags);
    put8(out, 1803, s.flag2);
    put16(out, 1804, s.value);
    put8(out, 1806, s.value2);
    put8(out, 1807, s.value3);
    put32(out, 1808, s.value4);
    // The last field: 1812 + 428 = 2240, exactly the image's size.
    putBytes(out, 1812, s.formation, kSheetFormationBytes);
}
