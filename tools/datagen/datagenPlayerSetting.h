#pragma once
// The player setting page of the default data set: the layout
// "player_setting" (package 0x3F0), its picture package (0x3F1) and its
// texts in the six languages.
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

// The layout in the menu layout source form.
std::string playerSettingLayoutSource();
bool addPlayerSettingFiles(const MenuFileSink& add, std::string* error);
// The page's texts of a language (index into kDataLanguages), by unit.
std::vector<OverlayTextUnit> playerSettingTextUnits(int language);

}  // namespace datagen
