/*
 * Answers a team's default settings, formation, tactics and 16-byte record as pointers into a
 * table. The table installed with datmanDefaultFormSet() is used when there is one, otherwise a
 * built-in table made on first use. The choice is made anew at each call, so a pointer got earlier
 * still points into the table of that time.
 */
#include "prg/datman/formation/datmanDefaultForm.h"

#include <cstring>

#include "prg/datman/formation/datmanFormation.h"

const std::uint8_t kDatmanRecord16Default[kDatmanRecord16Size] = {2, 2, 2, 2, 2, 2, 2, 0,
                                                                   2, 2, 2, 2, 2, 2, 2, 0};

namespace {

datmanDefaultForm* gTable = nullptr;

// The built-in default formation as a file formation record.
void defaultFileFormation(std::uint8_t* out)
{
    // Splits the layout's interleaved x, y pairs into separate runs. For slot 1 with code 7 at 10,
    // 72, out[0] is 7, out[10] is 10 and out[20] is 72. Slot 0's code is left out, as the record
    // has no place for it.
    std::uint8_t layout[kDatmanFormationLayoutSize];
    datmanSetDefaultFormation(layout);
    for (int i = 0; i < 10; ++i) {
        out[i] = layout[kDatmanLayoutCodes + 1 + i];
        out[10 + i] = layout[kDatmanLayoutSpots + 2 * i];
        out[20 + i] = layout[kDatmanLayoutSpots + 2 * i + 1];
    }
    std::memcpy(out + 30, layout + kDatmanLayoutRowA, 11);
    std::memcpy(out + 41, layout + kDatmanLayoutRowB, 11);
}

const datmanDefaultForm& builtIn()
{
    // Built once, even with several threads calling, and not freed, so pointers into it stay valid
    // until the program ends.
    static const datmanDefaultForm* table = [] {
        auto* t = new datmanDefaultForm;
        datmanDefaultFormReset(t);
        return t;
    }();
    return *table;
}

const datmanDefaultForm& table()
{
    return gTable ? *gTable : builtIn();
}

bool isExtra(int team) { return team >= kDatmanExtraTeamFirst && team < kDatmanExtraTeamFirst + kDatmanExtraTeams; }
bool isFull(int team) { return team >= 0 && team < kDatmanTeamsFull; }

}  // namespace

void datmanDefaultFormReset(datmanDefaultForm* t)
{
    // The clearing must come first; it also supplies the zero tactics, which nothing below writes.
    std::memset(t, 0, sizeof(*t));
    std::uint8_t formation[kDatmanFileFormationSize];
    defaultFileFormation(formation);
    for (int i = 0; i < kDatmanTeamsFull; ++i) {
        t->settings[i][2] = kDatmanNone;
        std::memcpy(t->formations[i], formation, sizeof(formation));
        std::memcpy(t->records16[i], kDatmanRecord16Default, kDatmanRecord16Size);
    }
    for (int i = 0; i < kDatmanExtraTeams; ++i) {
        std::memcpy(t->extraFormations[i], formation, sizeof(formation));
        std::memcpy(t->extraRecords16[i], kDatmanRecord16Default, kDatmanRecord16Size);
    }
}

datmanDefaultForm* datmanDefaultFormGet() { return gTable; }
void datmanDefaultFormSet(datmanDefaultForm* t) { gTable = t; }

// The extra teams have no settings rows, so team 275 reads row 211 here, as does a negative id.
const std::uint8_t* datmanTeamSettings(int team)
{
    return table().settings[isFull(team) ? team : kDatmanSettingsFallbackTeam];
}

// Team 275 reads extra row 4, while team 250 lies in neither range and reads row 211.
const std::uint8_t* datmanTeamFileFormation(int team)
{
    if (isExtra(team))
        return table().extraFormations[team - kDatmanExtraTeamFirst];
    return table().formations[isFull(team) ? team : kDatmanSettingsFallbackTeam];
}

const std::uint8_t* datmanTeamTactics(int team)
{
    if (isExtra(team))
        return table().extraTactics[team - kDatmanExtraTeamFirst];
    return table().tactics[isFull(team) ? team : kDatmanSettingsFallbackTeam];
}

const std::uint8_t* datmanTeamRecord16(int team)
{
    if (isExtra(team))
        return table().extraRecords16[team - kDatmanExtraTeamFirst];
    return table().records16[isFull(team) ? team : kDatmanSettingsFallbackTeam];
}
