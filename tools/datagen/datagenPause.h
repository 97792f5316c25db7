#pragma once
// The pause menu's data in the default data set: the layouts "pause_ctrl",
// "pause_member", "pause_kicker" and "pause_operation" (package
// 0x2000066, one in each language's archive) and the texts of the pause
// pages, the controls page's headings and lines included, in the six
// languages. The texts go into the language's common text package, beside
// the other in-match texts, so that they follow the language.
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

// The pause pages' layouts in the source form, by name.
std::string pauseLayoutSource(const std::string& name);
// The layout package.
bool addPauseFiles(const MenuFileSink& add, std::string* error);
// The pause pages' texts of a language (index into kDataLanguages).
std::vector<OverlayTextUnit> pauseTextUnits(int language);

}  // namespace datagen
