// What the match tells the in-match menu: that a stoppage began (event 6
// and the stoppage's entry) and that the menu's team sheets were applied.
// The in-match menu here is the pause page of the match host, and the host
// holds the match for as long as that page is open (it opens it only while
// the match waits, holds it, and applies the page's sheets back while
// closing it). So no stoppage can begin while a menu exists, and the sheets
// come back from a page that is closing, which takes both teams afresh
// from the match the next time it opens: there is no open menu to tell.
#include "prg/game/gameManagerHooks.h"

void gamePauseMenuStoppage([[maybe_unused]] game::Manager* m) {}

void gameMatchMenuRefresh() {}
