#pragma once
// The menu fonts of the default data set: glyph bitmaps rasterised from a
// free TrueType font of the system (DejaVu, through FreeType) at a given
// pixel height, 4 bits a pixel; the bold font also carries the icon ranges
// drawn here.
#include <string>
#include <vector>

#include "tools/lib/klvMenuWriter.h"

namespace datagen {

// The system's DejaVu font files ("" when not installed).
std::string dejavuPath(bool bold);
// Printable ASCII and the letters of the six languages from the font file;
// false with the reason.
bool trueTypeFont(const std::string& path, int pixelHeight, bool icons, klvtools::MenuFont* out, std::string* error);
// The code points beyond ASCII that the fonts carry for the six languages.
std::vector<std::uint32_t> languageCodePoints();
// The icon codes (UTF-8 packed) of the four icon ranges.
std::vector<std::uint32_t> iconCodes();

}  // namespace datagen
