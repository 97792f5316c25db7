#pragma once
// Formations built from line counts: a formation summary (datmanFormation.h)
// becomes a layout line by line from the back; the editor's 22 presets and
// their options become a summary; an existing formation shifts one player
// towards attack or defence while the lines whose count did not change keep
// their players where they stand; a match side's formation and attack-level
// bytes follow its side tactics record.
//
// Preset entry (5 bytes): back line, group-5 count, midfield count, group-10
// count, group-12 count.
// Formation choice (4 bytes): preset, back option (1: one central defender
// becomes a sweeper), midfield option (0-4), front option (1-3).
#include <cstddef>
#include <cstdint>

#include "prg/datman/datmanLayout.h"

constexpr int kDatmanPresetCount = 22;     // presets 0 to 21 build from the table
constexpr int kDatmanPresetDefault = 22;   // the team's own formation
constexpr int kDatmanPresetCancel = 23;
constexpr int kDatmanBaseNameCount = 10;   // "CANCEL", "4-5-1", ..., "DEFAULT"

// The five bytes of preset p (0 to 21), or null.
const std::uint8_t* datmanPresetEntry(int preset);

// Fills the layout from the summary: slot 0 the goalkeeper, then the back
// line (groups 2-4 together), groups 5 to 11 when present, then group 12,
// each slot placed with datmanFormationPlace. Never writes past slot 10.
void datmanBuildFormation(std::uint8_t* summary, std::uint8_t* layout);

// The summary of a preset entry with a formation choice, then the built
// layout. `summary` may be null.
void datmanSummaryFromPreset(const std::uint8_t* preset5, const std::uint8_t* choice4,
                             std::uint8_t* summary, std::uint8_t* layout);

// Preset 22 copies the team's own 53-byte layout (preset 0 when `own` is
// null); presets 0-21 build; 23 and higher leave the layout alone.
void datmanFormationFromPreset(const std::uint8_t* choice4, const std::uint8_t* own,
                               std::uint8_t* layout);

// Names. The base name of index 0-9 ("CANCEL", "4-5-1", ...); an index from
// 10 up writes nothing and answers false.
bool datmanFormationBaseName(int index, char* text, std::size_t size);
// "A-1" style: the preset's label and the number n + 1; presets outside
// 0-21 write nothing and answer false.
bool datmanFormationVariantName(int preset, int n, char* text, std::size_t size);
// Base name index (0 to 9) of a preset; 0 from 24 up.
int datmanPresetBaseName(int preset);

// Option lists of the base names: entries (preset, midfield option, front
// option).
struct datmanFormationOption {
    std::uint8_t preset;
    std::uint8_t midfield;
    std::uint8_t front;
};
// The first entry's preset and midfield option (a base name from 10 up
// counts as 9).
void datmanFirstOption(int base, int* preset, int* midfield);
// Entries of the base name's list (from 10 up counts as 1).
int datmanOptionCount(int base);
// Entry i of the list (same base rule as the count), or null.
const datmanFormationOption* datmanOptionAt(int base, int i);
// The next enabled option value (0-3) from v, stepping down when `down` is
// set; 0 for a base name above 9.
int datmanNextOption(int value, bool down, int base);

// Work record of a rebuild.
struct datmanFormationWork {
    std::uint8_t placed;                                  // slots placed so far
    std::uint8_t layout[kDatmanFormationLayoutSize];      // the new layout
    std::uint8_t old[kDatmanFormationLayoutSize];         // the old one
};

// Shifts one player towards attack (or defence). Answers whether the
// formation changed; when it did not, w->layout holds the old layout.
bool datmanShiftFormation(const std::uint8_t* oldLayout, datmanFormationWork* w, bool towardAttack);

// The side's formation 0 and attack-level bytes follow its side tactics
// record (side 0 or 1; other sides do nothing).
void datmanSideTacticalChange(int side);
