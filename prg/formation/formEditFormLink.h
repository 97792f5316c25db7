#pragma once
// What the slot setting screens ask of a side's edit-form controller (the
// large field with its selected slot, view modes and awareness switch).
// Every call is skipped, or answers 0 / false, while the side has none.
#include <cstdint>

struct formTeamWork;
class formLargeFieldWindow;

// Made once for the side (mirrored = the side, variant = sheet byte
// 1681), its field a child of the data manager, slot 1 selected. False
// when it cannot be made.
bool formEditFormOpen(formTeamWork* work);
bool formEditFormExists(const formTeamWork* work);
// The controller's field (none while the side has no controller).
const formLargeFieldWindow* formEditFormFieldOf(const formTeamWork* work);
void formEditFormClose(formTeamWork* work);
// 0 nothing, 1 cancel, 2 decide, 3 the slot moved, 4 the view changed.
std::int32_t formEditFormInput(formTeamWork* work, std::uint32_t keys);
std::int32_t formEditFormViewMode(const formTeamWork* work);
// The view mode set and the field redrawn in it.
void formEditFormSetViewMode(formTeamWork* work, std::int32_t mode);
void formEditFormRefresh(formTeamWork* work);
// The field redrawn with the member list's cursor slot.
void formEditFormFollowCursor(formTeamWork* work, std::int32_t slot);
void formEditFormShowFrames(formTeamWork* work, bool visible);
// The controller's selected slot with its position pair, the field's
// cursor there; `keeperSelectable` the field's goalkeeper flag.
void formEditFormSelect(formTeamWork* work, std::int32_t slot, bool keeperSelectable);
std::int32_t formEditFormSelected(const formTeamWork* work);
// The rectangle of a slot's marker on the field (x, y, w, h).
bool formEditFormMarkerRect(const formTeamWork* work, std::int32_t slot, float rect[4]);
// The awareness switch beside the selected slot: opened with the slot's
// level, its stored level, its input (0 nothing, 1 cancel, 2 decide, 3
// changed) and moved to another slot.
void formEditFormSwitchOpen(formTeamWork* work);
std::int32_t formEditFormSwitchLevel(const formTeamWork* work);
std::int32_t formEditFormSwitchInput(formTeamWork* work, std::uint32_t keys);
void formEditFormSwitchMove(formTeamWork* work, std::int32_t slot);
