#pragma once
// Installs the stadium and environment pages of the exhibition flow and
// the flow's entries that go with them.
struct mnSceneScreens;

void slStadiumInstall(mnSceneScreens& s);

// The flow's match preparation opens the formation editor with its kind
// (5, 3 or 4); when it cannot open, a window that closes at once (message
// 7) lets the match start with the line-ups as they are.
class mnWindow;
mnWindow* slFormationEditorOpen(int kind);
