#pragma once
// The in-game overlay director: one actor beside the match that makes the
// standing overlays (score and clock, "game_01", "game_02"), the occasional
// ones (penalty score, replay panel, "enter") and hands each the match
// messages it needs.

class sysActor;

// Makes the director under `parent` with its three standing overlays and
// registers it with the match's listener registry; null when the registry
// does not exist or a part cannot be made.
sysActor* giOverlayDirectorCreate(sysActor* parent);

// Makes the "enter" overlay once, with its parameter.
void giOverlayDirectorEnter(sysActor* director, int parameter);
