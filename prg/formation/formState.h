#pragma once
// The menu list the editor's menu screens share (a title and up to nine
// items, a cursor, one enabled byte per item), its input, and the plain
// menu screens: member menu (2), per-slot flags (3), formation view (4),
// formation-set menu (8), formation menu (24) and its sub-menu (25).
#include <cstdint>

#include "prg/formation/formDataManage.h"

constexpr int kFormMenuItems = 9;

struct formMenuList {
    std::uint8_t variant = 0;
    std::uint8_t count = 0;
    std::uint8_t cursor = 0;
    std::uint8_t enabled[kFormMenuItems] = {};
    std::uint32_t title = 0;
    std::uint32_t items[kFormMenuItems] = {};
    std::uint8_t framesShown = 0;
    std::uint8_t cursorShown = 0;
    std::uint8_t port = 4;  // the controller whose menu sounds it raises
    mnWindow* window = nullptr;  // the list's drawing, when made
    std::uint8_t windowTried = 0;  // made once: a layout without it leaves it out
};

// Text lists end with 0xFF; the first id is the title.
extern const std::uint32_t kFormMemberMenuTexts[];
extern const std::uint32_t kFormSetMenuTexts[];
extern const std::uint32_t kFormFormationMenuTexts[];
extern const std::uint32_t kFormSubMenuTexts[];

formMenuList* formMenuCreate(std::uint8_t variant);
void formMenuSetTexts(const std::uint32_t* list, formMenuList* menu);
void formMenuSetCursor(formMenuList* menu, std::int32_t item);
// 0 nothing, 1 cancel, 2 decide, 3 cursor moved, 5 decide refused, 6 the
// extra key 0x20000.
std::int32_t formMenuInput(std::uint32_t keys, formMenuList* menu);
void formMenuDisableItem(std::int32_t item, formMenuList* menu);
void formMenuShowFrame(formMenuList* menu, bool visible);

std::int32_t formStateMemberMenu(formTeamWork* work, std::int32_t phase);   // 2
std::int32_t formStateSlotFlags(formTeamWork* work, std::int32_t phase);    // 3
std::int32_t formStateFormView(formTeamWork* work, std::int32_t phase);     // 4
std::int32_t formStateSetMenu(formTeamWork* work, std::int32_t phase);      // 8
std::int32_t formStateFormationMenu(formTeamWork* work, std::int32_t phase);  // 24
std::int32_t formStateSubMenu(formTeamWork* work, std::int32_t phase);      // 25

// A slot's per-slot flag after a decide on it; false (refusal) when it is
// the last one that may stay set.
bool formSlotFlagToggle(formTeamWork* work, std::int32_t slot);
// Makes set 1 or 2 current, created from set 0 the first time.
void formSetChoose(std::uint8_t* sheet, std::int32_t set);
