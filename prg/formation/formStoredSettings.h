#pragma once
// The stored team settings list: for one side the team's current settings,
// its two further formation sets, its default settings and the ten stored
// records of the match set-up; one entry is picked and copied onto
// another, a stored record can be emptied. States 20 and 21 drive it.
//
// Entries: 10 the current settings, 11 and 12 formation sets 1 and 2, 13
// the defaults, 0 to 9 the stored records (two rows of five).
#include <cstdint>
#include <string>

#include "prg/formation/formDataManage.h"
#include "prg/formation/formWindow.h"

class mnNode;

class formStoredSettingsWindow : public formEditorWindow {
public:
    explicit formStoredSettingsWindow(std::uint8_t side);
    bool setup(const std::uint8_t* sheet);
    bool message(std::int32_t code, const formShowRecord* record) override;
    void showNodes(std::uint8_t visible) override;
    // Selection frame, picked highlight and label after a change.
    void showSelection();

    std::uint8_t side = 0;
    std::uint16_t teamId = 0xFFFF, realTeamId = 0xFFFF;
    std::int32_t rowIds[kFormStoredRecords];
    std::string rowNames[kFormStoredRecords];
    std::uint8_t category = 0, index = 0;
    std::uint8_t picked = 0xFF;
    std::uint32_t closeNotice = 0;
    std::uint8_t padFocus = 0;
    // The entry a copy takes from (kept when the pick is dropped by it).
    std::uint8_t copyFrom = 0xFF;
    formTeamWork* work = nullptr;
    mnNode* labels[5] = {};
    mnNode* frames[3] = {};
    mnNode* cells[kFormStoredRecords] = {};
    // What the label shows now, for reading back.
    std::string label;
};

// The entry of a cursor position (255 for none).
std::int32_t storedEntryOf(std::int32_t category, std::int32_t index);
// The window for a side (added to the manager's children); none when its
// layout entry is missing.
formStoredSettingsWindow* storedListCreate(std::uint8_t side, const std::uint8_t* sheet);
void storedListSetRow(formStoredSettingsWindow* window, std::int32_t row, const char* name, std::int32_t id);
// Up and down step 5, left and right 1; true when the cursor moved.
bool storedListMove(formStoredSettingsWindow* window, std::int32_t step);
// 0 nothing, 1 leave, 2 copy the picked entry onto the current one, 3 the
// cursor moved, 5 refused, 6 delete the current record.
std::int32_t storedListKeys(formStoredSettingsWindow* window, std::uint32_t keys);
void storedListPreview(formTeamWork* work);
void storedListRefresh(formTeamWork* work);
void storedRecordClear(formTeamWork* work, std::int32_t n);
// The ten rows again from the manager's records (an unknown team id is
// shown as an empty row).
void storedListFill(formStoredSettingsWindow* window);

// Applies a 500-byte settings record to a team sheet: its settings bytes,
// and for the sheet's own team (mode above 0) the members still in the
// squad kept in their stored places; takers and captain follow.
void settingsRecordApply(formTeamWork* work, std::uint8_t* sheet, std::uint16_t id, const std::uint8_t* record,
                         std::int32_t mode);
// A settings record from entry `source` (0..13) onto entry `target`: 1 when
// moved, 0 when refused.
std::int32_t formSettingsTransfer(formTeamWork* work, std::int32_t source, std::int32_t target);
// The 500-byte record of entry 10..13 of a side, or of stored record 0..9.
bool formSettingsRecordOf(formTeamWork* work, std::int32_t entry, std::uint8_t* record500);

std::int32_t formStateStoredMenu(formTeamWork* work, std::int32_t phase);  // 20
std::int32_t formStateStoredList(formTeamWork* work, std::int32_t phase);  // 21

extern const std::uint32_t kFormStoredMenuTexts[];
// The window of a side while a stored list is open, or none.
formStoredSettingsWindow* formStoredListOf(const formTeamWork* work);
// The sheet the side's stored-settings list previews (its own sheet with
// the entry under the cursor applied), or none while no list is open.
const std::uint8_t* formStoredPreviewSheet(const formTeamWork* work);
// A side without the controller whose list is open shows the ten stored
// records read-only; the list goes once the side has the controller or the
// list is closed.
void formPassiveStoredList(formTeamWork* work);
// The side's field shows a stored record applied to a copy of its sheet
// (the sheet itself is not changed).
void formStoredShowRecord(formTeamWork* work, const std::uint8_t* record500);
