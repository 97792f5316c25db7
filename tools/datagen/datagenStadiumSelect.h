#pragma once
// The stadium selection page and the match environment setting page of the
// default data set: the layouts "stadium_select" (package 0x3FC) and
// "env_setting_ex" (package 0x359), the page's background and the fifteen
// stadium pictures "sta_x..." (package 0x3FD), and the pages' texts in the
// six languages.
#include <string>
#include <vector>

#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenOverlayTexts.h"

namespace datagen {

// The layout sources of "stadium_select" and "env_setting_ex".
std::string stadiumSelectLayoutSource();
std::string envSettingLayoutSource();
// The picture names of package 0x3FD.
std::vector<std::string> stadiumPictureNames();

bool addStadiumSelectFiles(const MenuFileSink& add, std::string* error);
std::vector<OverlayTextUnit> stadiumTextUnits(int language);

}  // namespace datagen
