// Placeholders of the officials' work that later match issues build.
#include "prg/game/referee/gameReferee.h"

#include "zq/zqUnbuilt.h"






// The match's referee-visible byte: the cut-scenes that hide the officials
// set it (the restart, time-up and referee scenes); no one else writes it,
// so the officials show until those scenes are built.
std::uint8_t gameRefereeVisible() { KLV_UNBUILT(); return 1; }


