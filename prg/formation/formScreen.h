#pragma once
// A side's formation screen: the member list's cursor, first selection and
// scroll range over the side's team sheet, the display mode each editor
// state sets on entry, and the input the states read through it. Its
// windows (member list, small field, parameter window) are made by the
// screen's preparation; a window that could not be made is left out and
// the calls on it are skipped.
#include <cstddef>
#include <cstdint>

#include "prg/formation/formMemberList.h"
#include "prg/formation/formScreenPick.h"
#include "prg/mn/mnWindow.h"

struct formTeamWork;

class formEditScreen : public mnWindow {
public:
    formEditScreen();
    ~formEditScreen() override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;

    std::uint8_t side = 0;
    std::uint8_t mode = 0;
    std::uint8_t overlay = 1;
    std::uint8_t selectionStore = 0xFF;
    std::uint8_t selectionKind = 3;
    std::uint8_t selectionShown = 0;
    std::uint8_t listKind = 0;
    std::uint8_t captionFlag = 0;
    std::uint16_t minRow = 0;
    // The member list: visible rows, cursor row, top, first selection.
    std::uint8_t visibleRows = 11;
    std::uint8_t cursorRow = 0;
    std::uint8_t cursorShown = 0;
    std::uint16_t top = 0;
    std::uint8_t firstSelection = 0xFF;
    std::uint8_t pickable[32];  // 1: the row may be picked
    std::uint8_t openState = 0;
    std::uint8_t pageShown = 1;
    // The sheet the screen shows (the side's), null before the first copy.
    formTeamWork* shown = nullptr;
    // Called with the absolute row when the cursor moves (the preparation
    // sets it to show the row's member); none for nothing.
    void (*cursorCallback)(formTeamWork* work, std::int32_t row) = nullptr;
    // The second callback the preparation sets: it takes the shown member
    // off the parameter window's second column and the small field.
    void (*clearCallback)(formTeamWork* work) = nullptr;
    // The sheet the other side puts up as this side's opponent.
    const std::uint8_t* opponentSheet = nullptr;
    // The display copy of the sheet and the member list drawn from it.
    formMemberDisplay display;
    formMemberListWindow* list = nullptr;
    // The pop-up beside the list (made on first use, deleted with the
    // screen).
    class formSubMenu* popup = nullptr;
    formScreenPick pick;
};

// The sheet's members, order, slots, takers and captain into the display
// copy (names from the players' records).
void formScreenCopySheet(formTeamWork* work);
// The member list follows the screen's cursor, top and first selection.
void formScreenSyncList(formEditScreen* screen);

formEditScreen* formEditScreenCreate();
// Once per side when editing starts: binds the side's sheet, windows.
void formScreenPrepare(formTeamWork* work);
void formScreenRefresh(formTeamWork* work);
void formScreenRefreshFull(formTeamWork* work);
void formScreenSetMode(formEditScreen* screen, std::int32_t mode);
// 0 nothing, 1 cancel, 2 decide, 5 decide refused, 6 key 0x20000, 7 key
// 0x10000, 3 the cursor moved.
std::int32_t formScreenInput(formEditScreen* screen, std::uint32_t keys, std::int32_t selection);
std::int32_t formScreenCursorSlot(const formEditScreen* screen);
void formScreenSetCursor(formEditScreen* screen, std::int32_t row);
void formScreenSetMinRow(formEditScreen* screen, std::int32_t row);
void formScreenEndSelect(formEditScreen* screen);
void formScreenMarkSlot(formEditScreen* screen, std::int32_t slot);
void formScreenShowOverlay(formEditScreen* screen, bool on);
void formScreenShowSelection(formEditScreen* screen, bool on);
// 2 the row may be picked, 5 not.
std::int32_t formScreenRowPickable(const formEditScreen* screen, std::int32_t row);
void formScreenShowPage(formEditScreen* screen, bool on);

// Redraws the screen's list with `value` when `flag` is set; answers the
// value.
std::int32_t formScreenRedrawIf(formEditScreen* screen, bool flag, std::int32_t value);
// Bounded formatting into the editor's 70-byte text buffers.
constexpr std::size_t kFormTextSize = 70;
int formTextFormat(char (&buffer)[kFormTextSize], const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- the other side and the parameter window ---------------------------------
// In a match (the per-side manager): the other side's order becomes this
// side's with the first and second eleven exchanged, its withdrawn starters'
// marks cleared, its takers recomputed and its screens refreshed.
void formScreenMatchMirror(formTeamWork* work);
// In a match on side 0: the other side takes this side's automatic line-up.
void formScreenMatchFollow(formTeamWork* work);
// The automatic line-up of the side's sheet, followed by the other side
// where the match asks it.
void formScreenLineupAuto(formTeamWork* work);
// The other side's markings of players who can no longer be marked are
// dropped; its screens take this side's sheet (or the stored-settings
// preview) as their opponent.
void formScreenOtherFollow(formTeamWork* work);
// The sheet the other side sees as its opponent.
const std::uint8_t* formScreenOpponentSheet(const formTeamWork* work);
// The parameter window shows the member under the list's cursor (a
// withdrawn member: an empty window).
void formScreenShowCursorMember(formTeamWork* work);
// The parameter window's flags for a side, from the caller's flags.
std::uint8_t formScreenHelpFlags(const formTeamWork* work, std::uint8_t flags, bool view);
// The side's parameter window, made on first use, set up with those flags.
void formScreenHelp(formTeamWork* work, std::uint8_t flags, bool view);
// The member of a line-up slot in the parameter window and the small field.
void formScreenShowSlot(formTeamWork* work, std::int32_t slot);
// The parameter window's second column cleared, the small field's zones
// hidden and its marked slot taken away.
void formScreenClearShown(formTeamWork* work);
