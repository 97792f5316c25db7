#pragma once
// The team selection page's data in the default data set: the layouts
// "tmsl_exhibition" and "tmsl_common" (the page's package 0x40F, beside the
// exhibition flow's own) and "home_away" and "tmsl_teampara" (the shared
// selection package 0x367, which every selection page holds, since the
// home/away frame outlives one page), and the page's texts in the six
// languages.
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

// The layouts in the source form, by name ("" for another name).
std::string teamSelectLayoutSource(const std::string& name);
bool addTeamSelectFiles(const MenuFileSink& add, std::string* error);
std::vector<OverlayTextUnit> teamSelectTextUnits(int language);

}  // namespace datagen
