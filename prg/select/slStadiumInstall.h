#pragma once
// Installs the stadium and environment pages of the exhibition flow and
// the flow's entries that go with them.
struct mnSceneScreens;

void slStadiumInstall(mnSceneScreens& s);

// Until the formation editor exists the flow's match preparation opens a
// window that closes at once (message 7), keeping the automatic line-ups.
class mnWindow;
mnWindow* slFormationEditorStandIn(int mode);
