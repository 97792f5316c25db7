// The cue table: 1,961 rows built once from the layout of the cue sheets.
// Rows that name no sound of their own (placeholders) stand in sheet 0 with
// index 0 and no flags, so asking for them plays nothing.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "prg/gameSound/sndCue.h"

namespace {

// Each set packs the flag bytes of a cue entry into one word, lowest byte first, and table()
// splits it again: kPlaced (0x10001) becomes 1, 0, 1, 0 and kReaction (0x101) becomes 1, 1, 0, 0.
constexpr std::uint32_t kPlain = 0x0;
constexpr std::uint32_t kEffect = 0x1;
constexpr std::uint32_t kReaction = 0x101;
constexpr std::uint32_t kPlaced = 0x10001;

// The rows of one crowd block of 45 (CL_, CM_, CS_, CZ_ share the order).
const char* const kCrowdMain[45] = {
    "NORM_01",   "ENTER",     "CLAP_01",    "CLAP_02",    "GOOD_01",    "GOOD_02",  "GOOD_03",  "CTL_MORI_01",
    "CTL_BOOI_01", "MORI_01", "MORI_02",    "START",      "OH_01",      "OH_02",    "OH_03",    "OH_BOO_01",
    "OH_CLAP_01", "OH_CLAP_02", "BOO_01",   "BOO_02",     "BOO_03",     "EXBOO_01", "FOUL_01",  "FOUL_02",
    "GOAL_01",   "GOAL_02",   "GOAL_03",    "GOAL_PK_01", "END_01",     "END_02",   "END_03",   "END_04",
    "END_05",    "END_06",    "END_07",     "ANA_01",     "ANA_02",     "ANA_03",   "ANA_04",   "ANA_05",
    "ANA_06",    "ANA_07",    "ANA_08",     "ANA_09",     "ANA_10",
};

// The order here is part of the cue numbering: buildRows walks the list once per prefix, so
// CL_CARD_AR_01 is cue 1580 and CM_CARD_AR_01 is 1607. An inserted row shifts every later cue.
const char* const kCrowdEvent[27] = {
    "CARD_AR_01",   "CARD_AW_01",   "CARD_AY_01",   "CARD_HM_01",   "CARD_HR_01",   "CARD_HY_01",   "CLEAR_01",
    "CORNER_01",    "CORNER_02",    "END_DEMO_01",  "FK_PRE_01",    "FOUL_03_01",   "FOUL_DEMO_01", "FOUL_DEMO_02",
    "FOUL_DEMO_03", "FOUL_DEMO_04", "FOUL_DEMO_05", "FOUL_DEMO_06", "GK_ONLY_01",   "GK_ONLY_02",   "GKSAVE_01",
    "GOAL_04",      "HALF_01",      "HALF_02",      "SHOT_01",      "SHOT_02",      "SHOT_03",
};

const char* const kCrowdSituation[57] = {
    "BUMP",         "CLEAR_02",     "CLEAR_03",     "CLEAR_04",     "CROSS_01",     "CROSS_02",   "CROSS_03",
    "CUT_01",       "CUT_02",       "CUT_03",       "DEFF_A01",     "DEFF_A02",     "DEFF_A03",   "DEFF_A04",
    "DEFF_A05",     "DEFF_H01",     "DEFF_H02",     "DEFF_H03",     "DEFF_H04",     "DEFF_H05",   "DODGE_01",
    "DODGE_02",     "GK_KICK",      "GK_ONLY_A01",  "GK_ONLY_A02",  "GK_ONLY_A03",  "GK_ONLY_H01", "GK_ONLY_H02",
    "GK_ONLY_H03",  "SUPP_01",      "DEMO_01",      "DEMO_02",      "DEMO_03",      "DEMO_04",    "DEMO_05",
    "DEMO_06",      "DEMO_07",      "DEMO_08",      "DEMO_09",      "ADD_ENTER",    "ADD_FOUL",   "ADD_CARD",
    "ADD_GK_ONLY",  "ADD_END",      "ADD_GOAL_H",   "ADD_GOAL_A",   "ADD_OFFSIDE",  "ADD_THROWIN", "ADD_BOO",
    "ADD_NOGOAL",   "ADD_SAVE",     "ADD_EASY",     "ADD_AUD01",    "ADD_AUD02",    "ADD_AUD03",  "ADD_AUD04",
    "ADD_AUD05",
};
// Also the position of ADD_ENTER, so the CL_-only ADD_ rows must stay at the end of the list. The
// blocks take 57 + 3 * 39 = 174 numbers.
constexpr int kSituationShared = 39;  // CM_, CS_ and CZ_ stop after DEMO_09

const char* const kCrowdLate[15] = {
    "OH_04",     "FK_PRE_02", "OUT_C_H01", "OUT_C_A01", "OUT_K_H01", "OUT_K_A01", "COUNTER_H", "COUNTER_A",
    "FREE_H",    "FREE_A",    "GET_H01",   "GET_A01",   "GET_H02",   "GET_A02",   "BOX",
};

const char* const kPrefixes[4] = {"CL_", "CM_", "CS_", "CZ_"};

// A row before it gets its sheet index; its position in Builder::rows is its cue number.
struct Row {
    std::string name;
    std::int32_t sheet = 0;
    std::uint32_t flags = 0;
    // Keeps the row from using up an index of its sheet.
    bool placeholder = false;
};

// Rows are only ever appended, so the order of calls in buildRows is the cue numbering.
struct Builder {
    std::vector<Row> rows;

    void add(std::string name, std::int32_t sheet, std::uint32_t flags)
    {
        rows.push_back({std::move(name), sheet, flags, false});
    }
    void placeholder(std::string name) { rows.push_back({std::move(name), 0, 0, true}); }
    // Both ends are included and the number is zero-padded to at least the given digits:
    // "SE_POST_", 1, 2, 2 gives SE_POST_01 and SE_POST_02. With hold set, sheet and flags are
    // ignored and placeholders are made.
    void numbered(const char* stem, int first, int last, int digits, std::int32_t sheet, std::uint32_t flags,
                  bool hold = false)
    {
        for (int i = first; i <= last; ++i) {
            char text[96];
            std::snprintf(text, sizeof text, "%s%0*d", stem, digits, i);
            if (hold)
                placeholder(text);
            else
                add(text, sheet, flags);
        }
    }
};

// The ranges noted below hold only while the row counts before them stay the same; the whole must
// come to kSndCueCount rows.
void buildRows(Builder& b)
{
    // 0-8 menu sounds.
    for (const char* n : {"DECIDE", "PAUSE", "CANCEL", "SELECT_01", "SELECT_02", "ERROR", "INPUT_01", "INPUT_02",
                          "SILENCE"})
        b.add(n, 0, kPlain);
    // 9-48 match and menu effects.
    for (const char* n : {"SE_PASS_01", "SE_PASS_01_A", "SE_PASS_01_B", "SE_PASS_02", "SE_PASS_02_A", "SE_PASS_02_B"})
        b.add(n, 1, kEffect);
    b.numbered("SE_KANBAN_", 1, 2, 2, 1, kEffect);
    b.numbered("SE_POST_", 1, 2, 2, 1, kEffect);
    b.numbered("SE_WHISTLE_", 1, 9, 2, 1, kEffect);
    // Sheet and flags are independent: this row and the SE_HANABI_ rows stand in the effects sheet
    // but carry the crowd reaction flag.
    b.add("SE_AME_01", 1, kReaction);
    b.add("SE_PAI_01", 1, kEffect);
    b.numbered("SE_TR_GOOD_", 1, 4, 2, 1, kEffect);
    b.add("SE_PAI_02", 1, kEffect);
    b.add("SE_TR_OK_01", 1, kEffect);
    b.add("SE_TR_NG_01", 1, kEffect);
    b.numbered("SE_HANABI_", 1, 3, 2, 1, kReaction);
    b.numbered("SE_KOE_", 1, 2, 2, 1, kEffect);
    b.numbered("SE_EDT_JURA_", 1, 4, 2, 1, kEffect);
    b.add("SE_EDT_PENG_01", 1, kEffect);
    b.numbered("SE_EDT_DACH_", 1, 2, 2, 1, kEffect);
    // 49-54 online sounds without a sound of their own.
    b.numbered("SE_ONLINE_", 1, 6, 2, 0, kPlain, true);
    // 55-56, then the placeholders RDC_03 .. RDC_72 (57-126).
    b.add("CL_RDC_01", 2, kReaction);
    b.add("CL_RDC_02", 2, kReaction);
    b.numbered("RDC_", 3, 72, 2, 0, kPlain, true);
    // 127.
    b.add("EDIT_BGM_ON_MEM", 0, kPlain);
    // 128-307 the four main crowd blocks. The CZ_ block plays plain cues;
    // a few control rows have no sound of their own.
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 45; ++r) {
            std::string name = std::string(kPrefixes[p]) + kCrowdMain[r];
            // Rows 7 and 8 of kCrowdMain are CTL_MORI_01 and CTL_BOOI_01. CL_ and CM_ hold row 8
            // (cues 136 and 181), CZ_ holds both (270 and 271), and CS_ plays both.
            const bool hold = (r == 8 && p <= 1) || (p == 3 && (r == 7 || r == 8));
            if (hold)
                b.placeholder(name);
            else
                b.add(name, 2, p == 3 ? kEffect : kReaction);
        }
    }
    // 308-962 English voice placeholders: eight groups, each for both kinds.
    {
        const char* groups[8] = {"AFL", "AFW", "ANF", "ANG", "BOO", "CHA", "JOY", "NOR"};
        int left = 655;
        for (int k = 0; k < 2; ++k) {
            for (int g = 0; g < 8; ++g) {
                // Fifteen groups of 41 take 615 of the 655 rows; the last, Y_ENG_F_NOR_A_, gets
                // the remaining 40, so the next row lands on 963.
                const int count = (k * 8 + g) < 15 ? 41 : left;
                std::string stem = std::string("Y_ENG_") + (k == 0 ? "R_" : "F_") + groups[g] + "_A_";
                b.numbered(stem.c_str(), 1, count, 3, 0, kPlain, true);
                left -= count;
            }
        }
    }
    // 963-1171 English crowd voice lines.
    b.numbered("Y_ENG_F_PLY_A_", 1, 209, 3, 3, kPlaced);
    // 1172-1379 further voice placeholders.
    b.numbered("Y_ENG_F_PLY_OFFSIDE", 1, 208, 3, 0, kPlain, true);
    // 1380-1552 crowd instruments and wordless voices.
    {
        const char* groups[11] = {"Y_N_R_PAP_A_", "Y_N_R_SEK_A_", "Y_N_F_TAI_A_", "Y_N_R_TAI_A_",
                                  "Y_N_R_CLP_A_", "Y_N_R_HAN_A_", "Y_N_F_FUE_A_", "Y_N_R_FUE_A_",
                                  "Y_N_R_PET_A_", "Y_N_F_HRN_A_", "Y_N_R_HRN_A_"};
        // Eight groups of 16 and three of 15 make the 173 rows.
        for (int g = 0; g < 11; ++g)
            b.numbered(groups[g], 1, g < 8 ? 16 : 15, 3, 4, kPlaced);
    }
    // 1553-1579.
    b.numbered("Y_N_F_DMY_A_", 1, 27, 3, 0, kPlain, true);
    // 1580-1687 crowd event cues.
    for (int p = 0; p < 4; ++p)
        for (const char* r : kCrowdEvent)
            b.add(std::string(kPrefixes[p]) + r, 2, p == 3 ? kEffect : kReaction);
    // 1688-1693.
    for (const char* n : {"DECIDE_02", "WCLOSE", "WOPEN", "SELECT_03", "HANYO_01", "HANYO_02"})
        b.add(n, 0, kPlain);
    // 1694-1709 player and ball effects.
    for (const char* n : {"SE_P_BALLTOUCH", "SE_P_STRONGSHOOT", "SE_P_DRIBLE", "SE_P_HEAD", "SE_P_SLIDING",
                          "SE_P_TACKLE01", "SE_P_TACKLE02", "SE_P_VOICE", "SE_P_SERI", "SE_P_THROW", "SE_P_PUNCH",
                          "SE_P_TRAP", "SE_P_FOOTTRAP", "SE_BAKTIK", "SE_BOUND", "SE_GOALNET"})
        b.add(n, 1, kEffect);
    // 1710-1883 crowd situation cues.
    for (int p = 0; p < 4; ++p) {
        const int count = p == 0 ? 57 : kSituationShared;
        // Unlike in the main and event blocks, CZ_ rows carry the reaction flag here, as they do
        // in the kCrowdLate block.
        for (int r = 0; r < count; ++r)
            b.add(std::string(kPrefixes[p]) + kCrowdSituation[r], 2, kReaction);
    }
    // 1884-1900.
    b.add("SE_P_DRIBLE02", 1, kEffect);
    // Continues HANYO_01 and HANYO_02 (cues 1692 and 1693) at 1885. The cue numbers have a gap,
    // but the sheet 0 indices run on from 15 to 16, as no sheet 0 row lies between.
    b.numbered("HANYO_", 3, 9, 2, 0, kPlain);
    b.numbered("SE_QL_LV_", 0, 6, 1, 0, kPlain);
    b.add("SE_P_HEAD_SHOOT", 1, kEffect);
    b.add("SE_P_VOICE_F", 1, kEffect);
    // 1901-1960.
    for (int p = 0; p < 4; ++p)
        for (const char* r : kCrowdLate)
            b.add(std::string(kPrefixes[p]) + r, 2, kReaction);
}

// names owns the text that the name pointers in rows refer to, so the two must live together.
struct Table {
    std::vector<std::string> names;
    std::array<sndCueEntry, kSndCueCount> rows{};
    bool complete = false;
};

// Built on the first call; the language runs a static local's initialiser once even when several
// threads arrive together.
const Table& table()
{
    static const Table t = [] {
        Table out;
        Builder b;
        buildRows(b);
        out.complete = b.rows.size() == kSndCueCount;
        out.names.reserve(kSndCueCount);
        // The next free index of each sheet; a row's sheet must be 0 to 4 because it selects the
        // counter.
        std::int32_t next[5] = {};
        for (std::size_t i = 0; i < kSndCueCount; ++i) {
            // Should buildRows supply too few rows, ERR_STR placeholders fill the rest; rows
            // beyond the table size are not copied.
            const Row row = i < b.rows.size() ? b.rows[i] : Row{"ERR_STR", 0, 0, true};
            out.names.push_back(row.name);
            sndCueEntry& e = out.rows[i];
            e.sheet = row.sheet;
            // Placeholders do not advance the counter: SILENCE is index 8 of sheet 0 and
            // EDIT_BGM_ON_MEM, 119 cues later, is 9. A placeholder reads index 0 just as DECIDE
            // does, so the index alone does not identify one.
            e.index = row.placeholder ? 0 : next[row.sheet]++;
            e.flags[0] = static_cast<std::uint8_t>(row.flags);
            e.flags[1] = static_cast<std::uint8_t>(row.flags >> 8);
            e.flags[2] = static_cast<std::uint8_t>(row.flags >> 16);
            e.flags[3] = 0;
        }
        // Pointers are taken once names has stopped growing, since a reallocation would move the
        // strings and leave earlier pointers dangling.
        for (std::size_t i = 0; i < kSndCueCount; ++i)
            out.rows[i].name = out.names[i].c_str();
        // The vector's buffer survives a move, so the name pointers stay good; a copy of the table
        // would still point into the strings of its source.
        return out;
    }();
    return t;
}

}  // namespace

// The rows and their names stay in place until the program ends, so callers may keep the pointer.
const sndCueEntry* sndCueTable() { return table().rows.data(); }
