#pragma once
// The uniform page's and the exhibition background's data of the default
// data set: the layouts "uniform_select" and "uniform_mdltex" (layout
// package 0x350), "bg_exhibition" (one more layout in package 728, beside
// the system menu's background) and the page's texts in the six
// languages. The figures' pictures are the team models' 400 x 400 targets,
// bound at run time into texture slots 2 and 3 of "uniform_select" and 0
// and 1 of "uniform_mdltex".
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"
#include "tools/lib/klvMenuWriter.h"

namespace datagen {

// The layouts in the source form (for the reader tests).
std::string uniformSelectLayoutSource();
std::string uniformMdlTexLayoutSource();
std::string bgExhibitionLayoutSource();

// Package 0x350: "uniform_select" and "uniform_mdltex".
bool addUniformFiles(const MenuFileSink& add, std::string* error);
// Appends "bg_exhibition" to the entries of package 728.
bool appendBgExhibition(std::vector<klvtools::MenuPackageEntry>* entries, std::string* error);
// The uniform page's texts of a language, by unit.
std::vector<OverlayTextUnit> uniformTextUnits(int language);

// The flat colour of the exhibition background (red, green, blue), so that
// a test can find it on the display.
constexpr std::uint8_t kBgExhibitionColour[3] = {24, 60, 40};

}  // namespace datagen
