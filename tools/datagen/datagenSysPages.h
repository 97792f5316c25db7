#pragma once
// The settings pages of the default data set: "sys_2d" (data file 1022),
// "sys_other" (0x408, pictures 0x409), "sys_sound" (0x40C, 0x40D),
// "sys_color" (0x400, 0x401) and "cursor_fixed" (738), with the rows and
// animations the pages play, and their texts in the six languages.
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

// A page's layout in the menu layout source form, by layout name; empty
// for a name this file does not make.
std::string sysPageLayoutSource(const std::string& name);
bool addSysPageFiles(const MenuFileSink& add, std::string* error);
// The pages' texts of a language (index into kDataLanguages), by unit.
std::vector<OverlayTextUnit> sysPageTextUnits(int language);

}  // namespace datagen
