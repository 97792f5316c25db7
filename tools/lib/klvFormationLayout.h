#pragma once
// The formation editor's layout "formation" as the default data set holds
// it: plain coloured plates and text boxes for every entry the editor's
// windows create (node index = entry number), frames opened at time 38.
#include <cstdint>

#include "tools/lib/klvMenuWriter.h"

namespace klvtools {

// The number of entries below which every node is an entry of its own
// (windows' subtrees follow them).
constexpr std::uint32_t kFormationEntryCount = 242;

MenuLayout formationLayout();
// The pitch windows' entries (large field, change form, awareness switch).
void formationLayoutField(MenuLayout& layout);
// The tactics, support and quick setting windows.
void formationLayoutTactics(MenuLayout& layout);
// The pop-ups of the formation screens (sub-menus, player and status
// boxes, strategy lists, the direction grid).
void formationLayoutPopups(MenuLayout& layout);
// The stored team settings list (entries 176 and 182).
void formationLayoutStored(MenuLayout& layout);

}  // namespace klvtools
