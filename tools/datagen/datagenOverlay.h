#pragma once
// The match overlays' data of the default data set: the layouts "game_00"
// (HUD), "game_01", "game_02", "enter", "replay" and "pk_score", the HUD's
// digit sheet and the replay panel's picture.
#include <string>

#include "tools/datagen/datagenMenu.h"

namespace datagen {

bool addOverlayFiles(const MenuFileSink& add, std::string* error);

}  // namespace datagen
