#pragma once
// The pad-port side of the exhibition flow and its player setting page, as
// entries of the scene flows' table.
struct mnSceneScreens;

void slPlayerSettingInstall(mnSceneScreens& screens);

// The entries themselves (the table holds them; tests call them).
// A new flow starts from the default controller assignment and frees the
// menu pad that the top menu held.
void slPadPrepareFlow();
// After the match settings' default set-up: the side record is checked
// (bytes out of range take their defaults) and its controlling ports are
// derived again.
void slPadPrepareSelection();
// Before the stadium and the match: the controlling ports follow the sides
// the pages chose.
void slPadStoreChoice();
// A page was backed out of, or the flow goes back to the title: the menu
// pad has no owner.
void slPadChildHidden();
void slPadReturnToTitle();
