#pragma once
// The match's screen transitions played by the menus' transition manager
// (row 0, the whole screen): the host installs it while it lives, so that
// the cover the loading screen leaves is taken away when the match is ready
// to kick off, and the match's own fades play.
class gameFadeTransitions;

// The adapter (one for the program); installing twice is harmless.
gameFadeTransitions* gmFadeTransitions();
void gmFadeTransitionsInstall();
void gmFadeTransitionsUninstall();
