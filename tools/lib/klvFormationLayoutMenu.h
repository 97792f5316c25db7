#pragma once
// The editor's menu-list windows in the layout "formation": one entry per
// side, each a frame over a body whose children are the cursor bar, the
// title and nine item texts.
#include <cstdint>

#include "tools/lib/klvMenuWriter.h"

namespace klvtools {

// The entries of side 0's and side 1's menu list: the windows' own
// entries stop at 239, so they follow them.
constexpr std::uint16_t kFormationMenuEntry[2] = {240, 241};

void formationLayoutMenu(MenuLayout& layout);

}  // namespace klvtools
