#pragma once
// The screen behind the player setting page: the home/away frame that the
// team selection screens keep (shown when the page builds, closed with
// transition 3 when it is cancelled). It comes with the team selection
// screens; until then these answer through placeholders.
class slPlayerSetting;

void slPlayerSettingBackdropShow(slPlayerSetting* page);
void slPlayerSettingBackdropClose(slPlayerSetting* page);
