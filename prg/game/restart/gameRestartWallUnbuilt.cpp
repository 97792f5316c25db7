// What the free kick's set-up and the penalty area's clearing ask of the
// restart actions, named by the match code but with no behaviour of their
// own written down yet: each stands for its step until the restart actions
// give it one.
#include "prg/game/restart/gameRestartFlow.h"
#include "zq/zqUnbuilt.h"

