#pragma once
// The match overlays' layouts in the layout source form (klvMenuWriter.h):
// "game_00" (the HUD: nodes 4 to 34 with poses 0 to 59, digit sprites
// showing the cells of a 24 x 32 digit sheet, and the radar's dot, marker
// and ball sprites as nodes 1 to 3), "game_01", "game_02",
// "enter", "replay" and "pk_score". Used by the default data set and by
// the tests.
#include <string>

namespace klvtools {

// The HUD's digit sheet picture: digit d in the 24 x 32 cell at
// (24 * (d % 8), 33 * (d / 8)).
constexpr int kOverlayDigitSheetWidth = 256;
constexpr int kOverlayDigitSheetHeight = 128;

// The picture of the side information board's display scene (node 32 of
// "game_02"): a quarter of the 1280 x 720 layout, its right edge 20 and its
// foot 40 layout pixels inside the screen's (layout units from the
// screen's middle).
constexpr int kOverlayScenePanelWidth = 320;
constexpr int kOverlayScenePanelHeight = 180;
constexpr int kOverlayScenePanelRight = 620;
constexpr int kOverlayScenePanelTop = 140;

// The source of a named layout ("" for another name).
std::string overlayLayoutSource(const std::string& name);

}  // namespace klvtools
