#pragma once
// The system menu's and its controller pages' data in the default data set:
// the layouts "sys_cursor" (package 0x402, picture 0x403),
// "sys_keycon_x36" (0x406, picture 0x407) and the background "bg_system"
// (728, picture 729) in the source form, and the texts
// the system menu, the port pages, the cursor and key configuration pages
// and the saved-data entry name, in the six languages.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

// The source of one of the layouts above by package layout id; empty for
// another id.
std::string sysMenuLayoutSource(std::uint32_t layoutPackage);
// The texts of a language (index into kDataLanguages).
std::vector<OverlayTextUnit> sysMenuTextUnits(int language);

}  // namespace datagen
