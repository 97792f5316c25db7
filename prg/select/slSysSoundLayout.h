#pragma once
// The layout set-up that the sound, other and colour settings pages share:
// the tree of the page's layout, whose root's first child is the page's
// choice group with section 0 (the rows) and section 1 (the confirm row);
// the rows' pull-downs; the easy-help of the current row.
#include <cstdint>

class mnChoiceGroup;
class mnControl;
class mnNode;
class mnPullDown;
class mnWindow;

// Finds the layout, resolves its textures and makes its tree the page's
// root. Answers the choice group, or null (logged, naming the layout and
// what it lacks) when the layout is not loaded, has no choice group, or
// its section 0 has fewer than `rows` rows or (when asked for) section 1
// no confirm row.
mnChoiceGroup* slSysBuildPageTree(mnWindow* page, const char* layoutName, std::int32_t rows,
                                  bool confirmRow = true);
// The row item of section 0 / its pull-down (a slot of kind 10), or null.
mnNode* slSysRowItem(const mnChoiceGroup* group, std::int32_t row);
mnPullDown* slSysRowPullDown(const mnChoiceGroup* group, std::int32_t row);
// The easy-help panel shows the help of the controller's current row, or
// is hidden without a controller or a row.
void slSysShowRowHelp(const mnControl* control, const std::int32_t* helpIds, std::int32_t count);
