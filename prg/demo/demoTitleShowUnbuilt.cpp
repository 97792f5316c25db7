// What the title replay show uses of work still to come.
#include "prg/demo/demoTitleShow.h"

#include "zq/zqUnbuilt.h"

// The players' records of the replay header (appearance block, kit and
// captain mark) come with the replay's own characters, rebuilt from them;
// until then the recorded looks stay as the clip has them.
void demoTitleRefreshPlayerLooks([[maybe_unused]] std::uint8_t* header) { KLV_UNBUILT(); }
