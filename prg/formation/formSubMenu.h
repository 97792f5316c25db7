#pragma once
// The controllers the editor's states hand the pad code to while a pop-up
// list is open: each moves its cursor, raises the menu sound, updates its
// window and answers a result (0 nothing, 1 cancelled, 2 decided, 3 cursor
// moved, 4 scrolled, 5 refused, 6 decided with the extra strategy button,
// 9 decided, second kind). This one is the pop-up sub-menu beside the
// field; `formListCursorStep` steps the member list's cursor.
#include <cstdint>

#include "prg/formation/formListCursor.h"
#include "prg/formation/formSubMenuWindow.h"

// One step of a scrolling list: `code` 0x1 up, 0x2 down, 0x4 page up, 0x8
// page down; `minRow` the first row the cursor may take, `count` the items,
// `shown` the rows in view. Answers 0, 3 (moved) or 4 (scrolled).
std::int32_t formListCursorStep(formListCursor* cursor, std::uint32_t code, std::int32_t minRow,
                                std::int32_t count, std::int32_t shown);
void formListCursorReset(formListCursor* cursor);

// What a fill callback writes for a menu id (cleared before each call).
struct formSubMenuEntries {
    std::int32_t lead = 0;
    const char* texts[kFormSubMenuRows] = {};
    std::uint8_t windowKind = 0;
    std::uint8_t valuesGiven = 0;
    std::int32_t values[kFormSubMenuRows] = {};
    std::uint8_t keepCursor = 0;
    std::uint8_t enabledGiven = 0;  // 0: every entry enabled
    std::uint8_t enabled[kFormSubMenuRows] = {};
    std::int32_t current = 0;       // the entry of this value gets the cursor
    std::int32_t marked = 0;
};

using formSubMenuFill = void (*)(void* context, std::int32_t menuId, formSubMenuEntries* record);
using formSubMenuPlace = void (*)(void* context, std::int32_t menuId, float rect[4]);
// 0 refused, 1 decided, 2 decided (second kind).
using formSubMenuCheck = std::int32_t (*)(void* context, std::int32_t menuId, std::int32_t value);

class formSubMenu {
public:
    using PlaceFn = formSubMenuPlace;
    virtual ~formSubMenu();

    // Every operation does nothing (or answers 0) on a missing controller.
    static bool open(formSubMenu* m, std::int32_t menuId);
    static bool openAt(formSubMenu* m, std::int32_t menuId);
    static void setCursor(formSubMenu* m, std::int32_t entry);
    static std::int32_t check(formSubMenu* m);
    static std::int32_t input(formSubMenu* m, std::uint32_t code);
    // Deletes the pop-up (the callbacks stay).
    static void close(formSubMenu* m);
    static void setCallbacks(formSubMenu* m, formSubMenuFill fill, formSubMenuCheck chosen, void* context);
    // The same on this controller.
    std::int32_t input(std::uint32_t code) { return input(this, code); }
    void setCheck(formSubMenuCheck check, void* context)
    {
        checkFn = check;
        checkContext = context;
    }

    std::uint8_t count = 0;
    std::uint8_t cursor = 0;
    std::uint8_t home = 0xFF;
    std::uint8_t menuId = 0;
    std::uint8_t enabled[kFormSubMenuRows] = {};
    std::int32_t values[kFormSubMenuRows] = {};
    formSubMenuFill fill = nullptr;
    void* fillContext = nullptr;
    formSubMenuPlace place = nullptr;
    void* placeContext = nullptr;
    formSubMenuCheck checkFn = nullptr;
    void* checkContext = nullptr;
    formSubMenuWindow* window = nullptr;
    // The port whose menu sounds the controller raises (the side's).
    std::uint8_t side = 0;

private:
    static bool build(formSubMenu* m, std::int32_t menuId, bool placed);
};

formSubMenu* formSubMenuCreate();
