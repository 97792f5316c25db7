#pragma once
// The match overlays' data of the default data set: the layouts "game_00"
// (HUD), "game_01", "game_02", "enter", "replay" and "pk_score", the HUD's
// digit sheet and the replay panel's picture.
#include <string>

#include "tools/datagen/datagenMenu.h"

namespace datagen {

// The layouts in the source form (also read by the tests).
std::string overlayLayoutSource(const std::string& name);
bool addOverlayFiles(const MenuFileSink& add, std::string* error);

}  // namespace datagen
