#pragma once
// The result statistics screen's and the shoot-out order page's data of
// the default data set: the layouts "result_stats" and "pk", the digit
// picture "game2d_number" and the texts of both pages in the six
// languages.
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

bool addResultFiles(const MenuFileSink& add, std::string* error);
// The layouts in the source form (for the reader tests).
std::string resultStatsLayoutSource();
std::string pkOrderLayoutSource();
// The pages' texts of a language, by unit.
std::vector<OverlayTextUnit> resultTextUnits(int language);

// Digit cells of "game2d_number": 62 x 84 pixels, four a row.
constexpr int kResultDigitW = 62, kResultDigitH = 84;
constexpr int kResultDigitSheetW = 256, kResultDigitSheetH = 256;

}  // namespace datagen
