#pragma once
// The data builder's check that a text can be drawn: every glyph of it is
// in one of the menu fonts, its codes read as the menus read them (each
// character's UTF-8 bytes packed into one code, first byte highest).
#include <string>
#include <vector>

#include "tools/lib/klvMenuWriter.h"

namespace klvtools {

// False, with an error naming the label, the character and the text, when
// a glyph is in none of the fonts or the text ends inside a character.
bool textGlyphsPresent(const std::vector<const MenuFont*>& fonts, const std::string& label, const std::string& text,
                       std::string* error);

}  // namespace klvtools
