#pragma once
// The drawing of a side's menu list: a window on the side's entry of the
// layout "formation" whose body holds the cursor bar, the title and nine
// item texts. The list record (formState.h) keeps the menu's data; the
// window follows it whenever the list changes. Without its entry the
// window is left out (a log line names it) and the menu still works.
#include <cstdint>

#include "prg/formation/formWindow.h"

struct formMenuList;

// Side 0's and side 1's entries.
constexpr std::uint32_t kFormMenuEntry[2] = {240, 241};

class formMenuWindow : public formEditorWindow {
public:
    bool setup(std::uint8_t variant);
    // Title, items (disabled ones dimmed), cursor bar and visibility as the
    // list has them.
    void draw(const formMenuList& menu);
    void showNodes(std::uint8_t visible) override;

    mnNode* cursorBar = nullptr;
    mnNode* title = nullptr;
    mnNode* items[9] = {};
    std::uint8_t hiddenBySide = 0;
};

formMenuWindow* formMenuWindowCreate(std::uint8_t variant);
// Draws the list in its window, making the window on first need as a child
// of the open data manager.
void formMenuWindowSync(formMenuList* menu);
// Ends the list's window (while it is still the manager's child).
void formMenuWindowRelease(formMenuList* menu);
