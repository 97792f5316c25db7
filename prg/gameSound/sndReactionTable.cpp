// The crowd reaction table: which crowd samples each reaction cue sets off.
//
// Sample pools: the crowd voice lines (sheet 3) are split in four moods by
// their numbers (joy, anger, surprise, chatter); the instrument and
// wordless samples (sheet 4) are grouped by kind (drums, horns, trumpets,
// whistles, claps, hands, paper, rattles).
//
// Reaction kinds, each a set of slots (one table row a slot):
//   ambience  4 continuous slots (drums, horns, chatter, claps), faded in
//   goal      6 slots over 10 s, chance decaying; not interruptible
//   swell     4 slots over 6 s rising and falling (enter, start, half, end)
//   boo       2 slots over 4 s (anger voices, whistles); 3 for EXBOO
//   oh        2 short interruptible slots (surprise voices, claps); 3 for
//             a keeper's save
//   clap      2 short interruptible slots of claps and hands
//   mori      3 slots over 5 s rising (excitement)
//   tension   2 short interruptible slots (surprise voices, drums) for set
//             pieces, chances and defending
// The slots of a reaction sound from four directions (90, 195, 270, 345
// degrees) with their own spreads, so that the stands surround the pitch.
#include <map>
#include <string>
#include <vector>

#include "prg/gameSound/sndCue.h"
#include "prg/gameSound/sndReaction.h"

namespace {

// Added to an index in the cue table to make the cue's id, so index 963 becomes 0x8C0003C3.
constexpr std::uint32_t kCueBase = 0x8C000000;

// Named groups of cue ids. The finished rows point straight into these vectors, so they must
// neither move nor change once the table is built.
struct Pools {
    std::map<std::string, std::vector<std::uint32_t>> byName;
    // at() throws on an unknown name, so a misspelt pool in kinds() shows up at the first use of
    // the table instead of leaving a silent slot.
    const std::vector<std::uint32_t>& operator[](const char* name) const { return byName.at(name); }
};

// Cue ids of a sheet whose names start with one of the prefixes, or whose
// numbers lie in [first, last].
std::vector<std::uint32_t> byPrefix(std::initializer_list<const char*> prefixes)
{
    std::vector<std::uint32_t> ids;
    const sndCueEntry* table = sndCueTable();
    for (std::uint32_t n = 0; n < kSndCueCount; ++n) {
        // A nameless cue has to be passed over before a std::string is made from its name, which a
        // null pointer does not allow.
        if (table[n].sheet != kSndSheetInstruments || table[n].name == nullptr)
            continue;
        // rfind from position 0 is a starts-with test. There is no break, so prefixes that overlap
        // would enter a cue twice and double its odds.
        for (const char* p : prefixes)
            if (std::string(table[n].name).rfind(p, 0) == 0)
                ids.push_back(kCueBase + n);
    }
    return ids;
}

// Both ends are included, and numbers belonging to another sheet are left out, so 963..1012 gives
// at most 50 ids.
std::vector<std::uint32_t> voiceRange(std::uint32_t first, std::uint32_t last)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t n = first; n <= last; ++n)
        if (sndCueSheet(n) == kSndSheetVoices)
            ids.push_back(kCueBase + n);
    return ids;
}

const Pools& pools()
{
    // Built on the first call and kept at a fixed address for the whole run, as the raw pointers
    // in the rows require.
    static const Pools p = [] {
        Pools out;
        // The four ranges join without overlap, so a voice line has one mood: 50 numbers each for
        // the first three and 59 for the last.
        out.byName["joy"] = voiceRange(963, 1012);
        out.byName["anger"] = voiceRange(1013, 1062);
        out.byName["oh"] = voiceRange(1063, 1112);
        out.byName["chat"] = voiceRange(1113, 1171);
        out.byName["drums"] = byPrefix({"Y_N_F_TAI_", "Y_N_R_TAI_"});
        out.byName["horns"] = byPrefix({"Y_N_F_HRN_", "Y_N_R_HRN_"});
        out.byName["trumpets"] = byPrefix({"Y_N_R_PET_"});
        out.byName["whistles"] = byPrefix({"Y_N_F_FUE_", "Y_N_R_FUE_"});
        out.byName["claps"] = byPrefix({"Y_N_R_CLP_"});
        out.byName["hands"] = byPrefix({"Y_N_R_HAN_"});
        out.byName["paper"] = byPrefix({"Y_N_R_PAP_"});
        out.byName["rattles"] = byPrefix({"Y_N_R_SEK_"});
        return out;
    }();
    return p;
}

enum Envelope { Flat, Decay, Swell, Rise };

// One table row before it is tied to a trigger. kinds() fills it by position, so reordering or
// inserting a field shifts the numbers of the entries there.
struct SlotSpec {
    std::vector<const char*> lists;
    bool continuous;
    // The duration starts counting after the delay and is ignored for continuous slots; a fade of
    // 0 means full volume from the first fire.
    std::int32_t delayMs, durationMs, intervalMs, fadeMs;
    Envelope envelope;
    std::uint8_t chance, volumeSpread, baseVolume, directionSpread;
    std::int16_t direction;
    bool interruptible;
};

using Kind = std::vector<SlotSpec>;

const std::map<std::string, Kind>& kinds()
{
    // The first goal slot reads: joy voices, not continuous, no delay, 10000 ms long, a fire each
    // 150 ms, no fade, decaying from a chance of 90, volume spread 30 below a base of 110,
    // direction spread 100 around 195 degrees, not interruptible.
    static const std::map<std::string, Kind> k = {
        {"ambience",
         {{{"drums"}, true, 0, 0, 900, 2000, Flat, 55, 30, 70, 40, 90, false},
          {{"horns"}, true, 400, 0, 2300, 2000, Flat, 35, 40, 60, 60, 270, false},
          {{"chat"}, true, 200, 0, 1200, 2000, Flat, 50, 40, 80, 80, 195, false},
          {{"claps", "hands"}, true, 700, 0, 1700, 2000, Flat, 40, 30, 65, 60, 345, false}}},
        {"goal",
         {{{"joy"}, false, 0, 10000, 150, 0, Decay, 90, 30, 110, 100, 195, false},
          {{"horns"}, false, 200, 10000, 400, 0, Decay, 70, 30, 90, 60, 90, false},
          {{"trumpets"}, false, 300, 9000, 500, 0, Decay, 60, 30, 85, 60, 270, false},
          {{"drums"}, false, 0, 10000, 200, 0, Decay, 85, 20, 95, 40, 345, false},
          {{"whistles"}, false, 500, 8000, 600, 0, Decay, 50, 40, 70, 80, 90, false},
          {{"claps", "paper"}, false, 100, 10000, 200, 0, Decay, 70, 30, 80, 80, 270, false}}},
        {"swell",
         {{{"drums"}, false, 0, 6000, 300, 500, Swell, 80, 20, 85, 40, 90, false},
          {{"horns", "trumpets"}, false, 200, 6000, 700, 500, Swell, 60, 30, 80, 60, 270, false},
          {{"claps", "rattles"}, false, 0, 6000, 250, 500, Swell, 70, 30, 75, 80, 345, false},
          {{"joy", "chat"}, false, 100, 6000, 500, 500, Swell, 60, 40, 90, 100, 195, false}}},
        {"boo",
         {{{"anger"}, false, 0, 4000, 200, 0, Decay, 80, 30, 100, 100, 195, false},
          {{"whistles"}, false, 100, 4000, 300, 0, Decay, 70, 30, 85, 80, 345, false}}},
        {"exboo",
         {{{"anger"}, false, 0, 5000, 150, 0, Decay, 90, 20, 110, 100, 195, false},
          {{"whistles"}, false, 100, 5000, 250, 0, Decay, 80, 30, 90, 80, 345, false},
          {{"horns"}, false, 300, 4000, 600, 0, Decay, 50, 30, 70, 60, 90, false}}},
        {"oh",
         {{{"oh"}, false, 0, 2500, 150, 0, Decay, 80, 30, 100, 100, 195, true},
          {{"claps"}, false, 200, 2500, 300, 0, Decay, 50, 30, 70, 60, 90, true}}},
        {"save",
         {{{"oh"}, false, 0, 2500, 150, 0, Decay, 85, 30, 100, 100, 195, true},
          {{"claps", "hands"}, false, 300, 3000, 200, 0, Decay, 70, 30, 80, 80, 270, true},
          {{"joy"}, false, 600, 2500, 300, 0, Decay, 50, 30, 85, 60, 345, true}}},
        {"clap",
         {{{"claps"}, false, 0, 3000, 120, 0, Flat, 85, 20, 80, 80, 270, true},
          {{"hands"}, false, 100, 3000, 200, 0, Flat, 60, 30, 70, 60, 90, true}}},
        {"mori",
         {{{"joy"}, false, 0, 5000, 250, 0, Rise, 70, 30, 95, 100, 195, false},
          {{"drums"}, false, 0, 5000, 250, 0, Rise, 70, 20, 85, 40, 90, false},
          {{"horns"}, false, 300, 5000, 800, 0, Rise, 40, 30, 70, 60, 270, false}}},
        {"tension",
         {{{"oh"}, false, 0, 3000, 250, 0, Flat, 60, 30, 85, 100, 195, true},
          {{"drums"}, false, 0, 3000, 300, 0, Flat, 50, 20, 75, 40, 345, true}}},
    };
    return k;
}

// Trigger cues (the CL_ reactions) and their kinds, in table order.
const std::vector<std::pair<const char*, const char*>>& triggers()
{
    // The order decides which rows a trigger gets, and the last ones lose out if rows run short.
    // The 70 names ask for 190 rows when all are found in the cue table, which leaves 66 of the
    // 256 free.
    static const std::vector<std::pair<const char*, const char*>> t = {
        {"CL_NORM_01", "ambience"},   {"CL_ENTER", "swell"},         {"CL_START", "swell"},
        {"CL_CLAP_01", "clap"},       {"CL_CLAP_02", "clap"},         {"CL_GOOD_01", "oh"},
        {"CL_GOOD_02", "oh"},         {"CL_GOOD_03", "oh"},           {"CL_MORI_01", "mori"},
        {"CL_MORI_02", "mori"},       {"CL_OH_01", "oh"},             {"CL_OH_02", "oh"},
        {"CL_OH_03", "oh"},           {"CL_OH_BOO_01", "boo"},        {"CL_OH_CLAP_01", "clap"},
        {"CL_OH_CLAP_02", "clap"},    {"CL_BOO_01", "boo"},           {"CL_BOO_02", "boo"},
        {"CL_BOO_03", "boo"},         {"CL_EXBOO_01", "exboo"},       {"CL_FOUL_01", "boo"},
        {"CL_FOUL_02", "boo"},        {"CL_GOAL_01", "goal"},         {"CL_GOAL_02", "goal"},
        {"CL_GOAL_03", "goal"},       {"CL_GOAL_PK_01", "goal"},      {"CL_END_01", "swell"},
        {"CL_END_02", "swell"},       {"CL_END_03", "swell"},         {"CL_END_04", "swell"},
        {"CL_END_05", "swell"},       {"CL_END_06", "swell"},         {"CL_END_07", "swell"},
        {"CL_CARD_AR_01", "boo"},     {"CL_CARD_AW_01", "boo"},       {"CL_CARD_AY_01", "boo"},
        {"CL_CARD_HM_01", "boo"},     {"CL_CARD_HR_01", "boo"},       {"CL_CARD_HY_01", "boo"},
        {"CL_CLEAR_01", "tension"},   {"CL_CORNER_01", "tension"},    {"CL_CORNER_02", "tension"},
        {"CL_END_DEMO_01", "swell"},  {"CL_FK_PRE_01", "tension"},    {"CL_FOUL_03_01", "boo"},
        {"CL_GK_ONLY_01", "tension"}, {"CL_GK_ONLY_02", "tension"},   {"CL_GKSAVE_01", "save"},
        {"CL_GOAL_04", "goal"},       {"CL_HALF_01", "swell"},        {"CL_HALF_02", "swell"},
        {"CL_SHOT_01", "oh"},         {"CL_SHOT_02", "oh"},           {"CL_SHOT_03", "oh"},
        {"CL_DEFF_A01", "tension"},   {"CL_DEFF_A02", "tension"},     {"CL_DEFF_A03", "tension"},
        {"CL_DEFF_A04", "tension"},   {"CL_DEFF_A05", "tension"},     {"CL_DEFF_H01", "tension"},
        {"CL_DEFF_H02", "tension"},   {"CL_DEFF_H03", "tension"},     {"CL_DEFF_H04", "tension"},
        {"CL_DEFF_H05", "tension"},   {"CL_GK_ONLY_A01", "tension"},  {"CL_GK_ONLY_A02", "tension"},
        {"CL_GK_ONLY_A03", "tension"}, {"CL_GK_ONLY_H01", "tension"}, {"CL_GK_ONLY_H02", "tension"},
        {"CL_GK_ONLY_H03", "tension"},
    };
    return t;
}

// Writes 32 percentages, one per equal part of the duration; the sequencer scales the slot's
// chance by them, so they must stay within 0..100.
void shape(Envelope e, std::uint8_t* out)
{
    for (int i = 0; i < kSndReactionEnvelopeSteps; ++i) {
        int v = 100;
        switch (e) {
        case Flat: v = 100; break;
        // 100 at the start, 57 at step 16 and 15 at step 31; a chance of 90 therefore ends at 13.
        case Decay: v = 100 - i * 85 / 31; break;
        // Climbs from 30 to 100 by step 7, holds to step 20, then drops 6 a step to 34 at step 31.
        case Swell: v = i < 8 ? 30 + i * 10 : (i < 20 ? 100 : 100 - (i - 20) * 6); break;
        case Rise: v = 30 + i * 70 / 31; break;
        }
        out[i] = static_cast<std::uint8_t>(v);
    }
}

struct Table {
    // Full size from the start, because the sequencer reads a row for each slot up to 255. Rows
    // left at their defaults have trigger 0 and no samples, so they neither match a cue nor play.
    std::vector<sndReactionRow> rows = std::vector<sndReactionRow>(kSndReactionSlots);
    std::int32_t used = 0;
    std::int32_t triggerCount = 0;
};

const Table& table()
{
    static const Table t = [] {
        Table out;
        std::map<std::string, std::uint32_t> numbers;
        const sndCueEntry* cues = sndCueTable();
        for (std::uint32_t n = 0; n < kSndCueCount; ++n)
            if (cues[n].name != nullptr)
                numbers.emplace(cues[n].name, n);
        const Pools& p = pools();
        for (const auto& [name, kindName] : triggers()) {
            const auto number = numbers.find(name);
            // A trigger missing from the cue table gets no rows and is not counted.
            if (number == numbers.end())
                continue;
            ++out.triggerCount;
            for (const SlotSpec& spec : kinds().at(kindName)) {
                // Leaves only the inner loop: later triggers are still counted although they get
                // no rows.
                if (out.used >= kSndReactionSlots)
                    break;
                // Rows are handed out in sequence, so one trigger's slots are neighbours: if both
                // names are found, CL_NORM_01 takes rows 0..3 and CL_ENTER 4..7.
                sndReactionRow& row = out.rows[static_cast<std::size_t>(out.used++)];
                row.trigger = kCueBase + number->second;
                row.continuous = spec.continuous ? 1 : 0;
                row.delayMs = spec.delayMs;
                row.durationMs = spec.durationMs;
                row.intervalMs = spec.intervalMs;
                row.fadeMs = spec.fadeMs;
                // Mode 0 makes the sequencer use the plain chance; the envelope is filled with 100
                // all the same.
                row.envelopeMode = spec.envelope == Flat ? 0 : 1;
                shape(spec.envelope, row.envelope);
                int l = 0;
                for (const char* pool : spec.lists) {
                    // A reference, not a copy: the pointer taken below must lead to the vector
                    // kept by pools(), not to a temporary.
                    const std::vector<std::uint32_t>& ids = p[pool];
                    // An empty pool takes no list place, so the lists in use stay packed; a row
                    // whose pools are all empty stays silent.
                    if (ids.empty() || l >= kSndReactionLists)
                        continue;
                    row.lists[l].ids = ids.data();
                    // Weighting by count makes the samples of a row about equally likely: pools of
                    // 8 and 4 share the picks two to one.
                    row.lists[l].weight = static_cast<std::int32_t>(ids.size());
                    ++l;
                }
                row.chance = spec.chance;
                // Gives a pan of 0..5 to either side once fire() scales it by a roll of 0..99.
                row.panSpread = 6;
                row.volumeSpread = spec.volumeSpread;
                row.baseVolume = spec.baseVolume;
                row.directionSpread = spec.directionSpread;
                row.directionCentre = spec.direction;
                row.interruptible = spec.interruptible ? 1 : 0;
            }
        }
        return out;
    }();
    return t;
}

}  // namespace

const sndReactionRow* sndReactionDesignedTable() { return table().rows.data(); }

std::int32_t sndReactionRowsInUse() { return table().used; }

std::int32_t sndReactionTriggerCount() { return table().triggerCount; }
