// What the uniform page calls of later work.
#include "zq/zqUnbuilt.h"

// Refreshing the team data from the match set-up (datmanTeamRefresh) comes
// with the team data services of the team selection page.
void slUniformTeamRefresh() { KLV_UNBUILT(); }
