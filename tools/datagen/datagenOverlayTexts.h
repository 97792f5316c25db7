#pragma once
// The texts of the match overlays, the name textures and the ball choice
// in the six languages of the default data set (English, French, German,
// Italian, Spanish, Portuguese: the archives rv_e, rv_f, rv_g, rv_i, rv_s
// and rv_q). Each is a string unit entry of the common language texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// The languages of the data set, by archive letter.
constexpr const char* kDataLanguages[] = {"e", "f", "g", "i", "s", "q"};
constexpr int kDataLanguageCount = 6;

struct OverlayTextUnit {
    std::uint16_t unit;
    std::vector<std::pair<std::uint16_t, std::string>> entries;
};
// One text of a screen in the six languages, under its 32-bit id (unit in
// the high half, entry in the low half).
struct DataText {
    std::uint32_t id;
    const char* text[kDataLanguageCount];  // e, f, g, i, s, q
};
// A screen's texts of a language (index into kDataLanguages; anything else
// reads as the first), grouped by unit in unit order.
std::vector<OverlayTextUnit> textUnitsOf(const DataText* texts, std::size_t count, int language);

// The overlay texts of a language (index into kDataLanguages), by unit.
std::vector<OverlayTextUnit> overlayTextUnits(int language);

}  // namespace datagen
