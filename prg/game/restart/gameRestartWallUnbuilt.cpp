// What the free kick's set-up and the penalty area's clearing ask of the
// restart actions, named by the match code but with no behaviour of their
// own written down yet: each stands for its step until the restart actions
// give it one.
#include "prg/game/restart/gameRestartFlow.h"
#include "zq/zqUnbuilt.h"

// The camera manager's ready word, told 0x8000 as a restart's ball is put
// at rest behind its taker; what it does with the value is the camera's.
void gameCameraReadyWord(std::uint32_t);
void gameCameraReadyWord(std::uint32_t) { KLV_UNBUILT(); }
