#pragma once
// The formation editor's data in the default data set: the layout
// "formation" (in package 0x359, beside the environment page's), the
// editor's pictures (markers, the icon sheet and the button cells, in the
// textures package 0x200002E) and its texts in the six languages (the
// ability and menu texts it names, the message definitions and the help
// texts of unit 0x11E).
#include <vector>

#include "tools/datagen/datagenOverlayTexts.h"
#include "tools/lib/klvMenuWriter.h"

namespace datagen {

// The layout's package entry.
klvtools::MenuPackageEntry formationLayoutEntry();
// The editor's pictures, in the order of its texture list.
std::vector<klvtools::MenuPackageEntry> formationTextureEntries();
// The editor's texts of a language (index into kDataLanguages), by unit.
std::vector<OverlayTextUnit> formationTextUnits(int language);

}  // namespace datagen
