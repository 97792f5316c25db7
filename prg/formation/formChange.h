#pragma once
// Picking one of the built-in formations from a two-level list while the
// pitch previews it (states 5 and 6), applying it to the current formation
// set, refitting the positions to the members of an alternative set, and
// the placement of the eleven on the large pitch (state 7).
//
// Formation bytes: {code, mirror, variant, value}. Codes 0..21 are the
// database's built-in formations, 22 the team's own formation as it was,
// 23 the list's return entry. The mirror byte is the database's back
// option (a sweeper), the variant its line option, the value its front
// option (0..3, limited per formation).
#include <cstdint>

#include "prg/formation/formDataManage.h"

class formChangeFormWin;
class formLargeField;

struct formChangePicker {
    std::uint8_t top = 0;      // the top list's entry 0..9
    std::uint8_t entry = 0;    // the entry within the chosen list
    std::uint8_t mirror = 0;
    std::uint8_t variant = 0;
    std::uint8_t value = 0;
    std::uint8_t side = 0;
    formChangeFormWin* window = nullptr;
};

// The side's picker, its work copy of the sheet (for the preview) and its
// large field editor.
formChangePicker* formChangePickerOf(const formTeamWork* work);
std::uint8_t* formChangeCopyOf(const formTeamWork* work);
formLargeField*& formLargeFieldOf(const formTeamWork* work);
// Ends the side's picker window and large field editor (the editor closing).
void formChangeRelease(formTeamWork* work);

// The list of a formation code: 0..2 → 1, 3..5 → 2, 6..8 → 3, 9 and 10 →
// 4, 11 and 12 → 5, 13..15 → 6, 16..18 → 7, 19..21 → 8, 22 → 9, 23 → 0.
std::int32_t formChangeListOfCode(std::int32_t code);
// The value limited to what the formation allows.
std::int32_t formChangeValueClamp(std::int32_t code, std::int32_t value);

void formChangeSetTop(formChangePicker* picker, std::int32_t entry);
std::int32_t formChangeFromCurrent(formChangePicker* picker, const std::uint8_t bytes[4]);
// 0 nothing, 1 cancel, 2 decide, 3 moved, 4 the mirror or value changed,
// 6 the extra key 0x20000.
std::int32_t formChangeTopInput(formChangePicker* picker, std::uint32_t keys);
std::int32_t formChangeListInput(formChangePicker* picker, std::uint32_t keys);
// The formation bytes of the chosen list's highlighted entry.
void formChangeBytes(const formChangePicker* picker, std::uint8_t out[4]);
// Applies formation bytes to the current set of a sheet (codes below 22
// from the database, 22 the team's own formation), nothing above.
void formChangeApplyToSheet(std::uint8_t* sheet, const std::uint8_t bytes[4]);
void formChangeApply(const std::uint8_t bytes[4], formTeamWork* work);
bool formChangeApplyCurrent(formTeamWork* work);

// How well a member fits a position code (higher is better).
using formAptitudeFn = std::int32_t (*)(const formTeamWork* work, std::uint8_t member, std::int32_t code);
std::int32_t formAptitude(const formTeamWork* work, std::uint8_t member, std::int32_t code);
// The positions of the current set move to the members best suited to
// them; the members keep their slots.
void formSetRefit(formTeamWork* work, std::uint8_t* sheet, formAptitudeFn aptitude = &formAptitude);

std::int32_t formStateChangeForm(formTeamWork* work, std::int32_t phase);    // 5
std::int32_t formStateChangeForm2(formTeamWork* work, std::int32_t phase);   // 6
std::int32_t formStatePlacement(formTeamWork* work, std::int32_t phase);     // 7
