// The player AI's two set-up steps after the players are placed for a
// restart, and the team AI's marker pulse while a free kick or a throw-in
// waits. The player AI's restart reset has already cleared what it keeps
// for a restart; the placement drivers and the restart marking set-up give
// every player his behaviour, move target and mark; and the restart
// behaviours walk the markers to their places afresh every frame. So the
// steps and the pulse have nothing left to set: each ends at once.
#include "prg/game/restart/gameRestartFlow.h"

void plAiRestartSetUpStepA() {}
void plAiRestartSetUpStepB() {}
void plAiMarkerPulse() {}
