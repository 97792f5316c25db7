// After the uniform page changes the kit bytes, what the match set-up
// derives from them is worked out again: the shirt colours each side shows
// (the HUD's team colours), moved apart when the two kits clash.
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/datman/uniform/datmanUniform.h"

void slUniformTeamRefresh() { datmanSideShirtColours(datmanTeamInfoGet()); }
