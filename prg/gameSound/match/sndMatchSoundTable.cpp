// The match sound table: 127 crowd situations by index, each the cue of that
// situation in each crowd type's block of the cue table.
#include <cstring>
#include <string>

#include "prg/gameSound/match/sndGameStats.h"
#include "prg/gameSound/match/sndMatchIo.h"
#include "prg/gameSound/match/sndMatchScripts.h"
#include "prg/gameSound/sndCue.h"

namespace {

// Row suffixes; "+" marks the rows that take the CL_ block in every column.
const char* const kRows[kSndMatchSounds] = {
    "NORM_01", "", "", "ENTER", "START", "BOO_01", "BOO_02", "BOO_03", "GOOD_01", "GOOD_02", "GOOD_03", "OH_01",
    "OH_02", "OH_03", "OH_CLAP_01", "OH_CLAP_02", "OH_CLAP_04", "GOAL_PK_01", "BOO_FUE", "FOUL_01_PA1",
    "FOUL_01_PA2", "FOUL_02_PA1", "FOUL_02_PA2", "OH_BOO_01", "OH_BOO_02", "OH_BOO_03", "CLAP_01", "EXBOO_01",
    "OH_CLAP_03", "GOAL_01", "GOAL_02", "GOAL_03", "ANA_01", "CLAP_02", "END_01", "END_02", "MORI_01", "MORI_02",
    "MORI_03", "MORI_04", "MORI_05", "CTL_MORI_PLUS", "CLAP_04", "", "MORI_UP", "CTL_MORI_PLUS_A", "CLEAR_H01",
    "CLEAR_H02", "CLEAR_A01", "SHOT_01", "SHOT_02", "SHOT_03", "GKSAVE_01", "FK_PRE_01", "FOUL_03_01",
    "FOUL_DEMO_01", "FOUL_DEMO_02", "FOUL_DEMO_03", "FOUL_DEMO_04", "FOUL_DEMO_05", "FOUL_DEMO_06", "CORNER_01",
    "CORNER_02", "CARD_AY_01", "CARD_AR_01", "CARD_AW_01", "CARD_HY_01", "CARD_HR_01", "CARD_HM_01", "GOAL_04",
    "HALF_01", "HALF_02", "END_DEMO_01", "DEMO_01", "DEMO_02", "DEMO_03", "DEMO_04", "DEMO_05", "DEFF_H01",
    "DEFF_H02", "DEFF_H03", "DEFF_H04", "DEFF_H05", "DEFF_A01", "DEFF_A02", "DEFF_A03", "DEFF_A04", "DEFF_A05",
    "CUT_H02", "CUT_A02", "GK_ONLY_H01", "GK_ONLY_H02", "GK_ONLY_H03", "GK_ONLY_A01", "GK_ONLY_A02", "GK_ONLY_A03",
    "SUPP_01", "GK_KICK", "BUMP", "CROSS_H02", "CROSS_A02", "DODGE_H01", "DODGE_H02", "DODGE_A01", "DODGE_A02",
    "+ADD_AUD01", "+ADD_GK_ONLY", "+ADD_OFFSIDE", "+ADD_THROWIN", "+ADD_FOUL", "+ADD_CARD", "+ADD_BOO",
    "+ADD_NOGOAL", "+ADD_SAVE", "+ADD_EASY", "CLEAR_01", "OH_04", "FK_PRE_02", "OUT_C_H01", "OUT_C_A01",
    "OUT_K_H01", "OUT_K_A01", "COUNTER_H", "COUNTER_A", "FREE_H", "FREE_A", "BOX",
};

// Situations the cue sheets hold no cue of their own for take the nearest
// cue of the same family.
struct Alias {
    // Suffix exactly as it stands in kRows, without a crowd type prefix.
    const char* row;
    // Suffix searched in its place. The column's own prefix is put in front, so the replacement
    // comes from the same crowd type's block.
    const char* cue;
};
// Read by compiled() after a row's own name has missed. Keep a row name unique here: the search
// does not stop at a hit, so a later duplicate would overwrite the earlier result.
const Alias kAliases[] = {
    {"BOO_FUE", "BOO_03"},      {"FOUL_01_PA1", "FOUL_01"}, {"FOUL_01_PA2", "FOUL_01"}, {"FOUL_02_PA1", "FOUL_02"},
    {"FOUL_02_PA2", "FOUL_02"}, {"OH_CLAP_03", "OH_CLAP_02"}, {"OH_CLAP_04", "OH_CLAP_01"},
    {"OH_BOO_02", "OH_BOO_01"}, {"OH_BOO_03", "OH_BOO_01"},   {"CLAP_04", "CLAP_02"},
    {"MORI_03", "MORI_01"},     {"MORI_04", "MORI_02"},       {"MORI_05", "MORI_01"},
    {"MORI_UP", "MORI_02"},     {"CTL_MORI_PLUS", "CTL_MORI_01"}, {"CTL_MORI_PLUS_A", "CTL_MORI_01"},
    {"CLEAR_H01", "CLEAR_02"},  {"CLEAR_H02", "CLEAR_03"},    {"CLEAR_A01", "CLEAR_04"},
    {"CUT_H02", "CUT_02"},      {"CUT_A02", "CUT_03"},        {"CROSS_H02", "CROSS_02"},
    {"CROSS_A02", "CROSS_03"},  {"DODGE_H01", "DODGE_01"},    {"DODGE_H02", "DODGE_01"},
    {"DODGE_A01", "DODGE_02"},  {"DODGE_A02", "DODGE_02"},
};

// The position is the crowd type, so the order must match the columns of Compiled::ids.
const char* const kPrefix[4] = {"CZ_", "CS_", "CM_", "CL_"};

// Linear search by exact name, where the first of two equal names wins. The result is the position
// in the cue table; a miss gives 0xFFFFFFFF because position 0 is itself a valid result.
std::uint32_t findCue(const std::string& name)
{
    const sndCueEntry* t = sndCueTable();
    for (std::uint32_t n = 0; n < kSndCueCount; ++n)
        if (t[n].name != nullptr && name == t[n].name)
            return n;
    return 0xFFFFFFFFu;
}

// Starts at zero, so a skipped row reads as 0, the value that sndPlayIndex and sndStopIndex take
// as "no sound".
struct Compiled {
    std::uint32_t ids[kSndMatchSounds][4] = {};
};

// Built on the first call and kept for the rest of the run, so the string searches for 127 rows in
// 4 columns are paid once.
const Compiled& compiled()
{
    static const Compiled c = [] {
        Compiled out;
        for (int i = 0; i < kSndMatchSounds; ++i) {
            const char* row = kRows[i];
            if (row[0] == '\0')
                continue;
            // The mark is not part of the cue name: "+ADD_BOO" is searched as "CL_ADD_BOO" in all
            // four columns.
            const bool large = row[0] == '+';
            std::string suffix = large ? row + 1 : row;
            for (int col = 0; col < 4; ++col) {
                const std::string prefix = large ? "CL_" : kPrefix[col];
                std::uint32_t n = findCue(prefix + suffix);
                // The row's own cue has priority. If "CZ_BOO_FUE" is not in the cue table, column
                // 0 takes "CZ_BOO_03" through the alias; if that misses too, the cell becomes 0.
                if (n == 0xFFFFFFFFu)
                    for (const Alias& a : kAliases)
                        if (suffix == a.row)
                            n = findCue(prefix + a.cue);
                // A request id is the cue's position under 0x8C000000: position 0x25 gives
                // 0x8C000025. Position 0 gives 0x8C000000, which stays distinct from the 0 for
                // "none".
                out.ids[i][col] = n == 0xFFFFFFFFu ? 0 : (0x8C000000u | n);
            }
        }
        return out;
    }();
    return c;
}

// All zero until sndMatchSoundTableFill has run; until then play and stop requests by index do
// nothing.
std::uint32_t gTable[kSndMatchSounds] = {};
bool gEnabled = true;

// Needs a current status, its replay flag and a running playback together; without a status the
// answer is false.
bool replayShown()
{
    const sndGameStats* s = sndGameStats::current();
    return s != nullptr && s->has(sndStat::kReplay) && sndMatchIn().replayPlaying();
}

}  // namespace

std::uint32_t sndMatchSoundRow(std::int32_t index, std::int32_t crowdType)
{
    if (index < 0 || index >= kSndMatchSounds)
        return 0;
    // Tested after the index, so a bad index gives 0 whatever the type. A type outside 0..3 gives
    // silence even for the empty rows.
    if (crowdType < 0 || crowdType > 3)
        return kSndSilence;
    return compiled().ids[index][crowdType];
}

void sndMatchSoundTableFill(std::int32_t crowdType)
{
    for (int i = 0; i < kSndMatchSounds; ++i)
        gTable[i] = sndMatchSoundRow(i, crowdType);
    // The mode is sampled here, so a later change of mode takes effect at the next fill. Without a
    // status the table counts as enabled.
    const sndGameStats* s = sndGameStats::current();
    gEnabled = s == nullptr || s->mode != 7;
}

std::uint32_t sndMatchSoundId(std::int32_t index)
{
    return index >= 0 && index < kSndMatchSounds ? gTable[index] : 0;
}

bool sndMatchSoundTableEnabled() { return gEnabled; }

std::uint32_t sndMatchCueId(const char* name)
{
    // Takes the full name with its prefix and does not go through the aliases.
    const std::uint32_t n = name != nullptr ? findCue(name) : 0xFFFFFFFFu;
    return n == 0xFFFFFFFFu ? 0 : (0x8C000000u | n);
}

bool sndMatchHomeSide(std::int32_t side) { return side == 0; }

void sndPlayIndex(std::int32_t index)
{
    if (index < 0 || index >= kSndMatchSounds || !gEnabled || gTable[index] == 0 || replayShown())
        return;
    sndMatchOut().request(gTable[index]);
}

void sndStopIndex(std::int32_t index)
{
    // Unlike sndPlayIndex this does not test gEnabled, so a stop request still goes out while the
    // table is disabled.
    if (index < 0 || index >= kSndMatchSounds || gTable[index] == 0 || replayShown())
        return;
    sndMatchOut().stopRequest(gTable[index]);
}
