#pragma once
// The title screens and the top menu of the default data set: the maker
// logo and licence layouts ("title_zorvan", "title_licence_00"), the title
// ("title_main"), the top menu's 2D layout ("top_2d") with their pictures,
// and their texts in the six languages.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

// The flat colour each screen shows (red, green, blue), so that a test can
// tell the screens apart on the display.
struct TitleColour {
    std::uint8_t r, g, b;
};
constexpr TitleColour kTitleLogoColour{150, 30, 40};
constexpr TitleColour kTitleLicenceColour{30, 120, 60};
constexpr TitleColour kTitleMainColour{30, 50, 140};
constexpr TitleColour kTopMenuColour{170, 130, 20};

// The layout sources (the menu layout source form) of the four layouts.
std::string titleLayoutSource(const std::string& name);

bool addTitleFiles(const MenuFileSink& add, std::string* error);

// The title screens' and the top menu's texts of a language, by unit.
std::vector<OverlayTextUnit> titleTextUnits(int language);

}  // namespace datagen
