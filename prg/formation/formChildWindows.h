#pragma once
// The windows the tactics, support and quick setting screens add to the data
// manager's children, and the team setting panel those screens show beside
// their own window. A window that cannot be made is left out.
#include <cstdint>

class mnWindow;
struct formTeamWork;

// Adds a window to the open manager's children (false without a manager).
bool formChildAdd(mnWindow* window);
// Ends the window while it is still the open manager's child (a window
// the task tree has already ended is gone) and clears the handle.
void formChildEnd(mnWindow*& window);

// The team setting panel of the side, filled from the current formation
// set (its two letters the set's bytes 77 and 79 as "A" + value), and its
// release.
void formTeamSettingShow(formTeamWork* work);
void formTeamSettingRelease(formTeamWork* work);
// The side's panel, none when not shown.
class formTeamSettingWindow* formTeamSettingOf(const formTeamWork* work);
