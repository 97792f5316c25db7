#pragma once
// The selection backdrop behind the player setting page: made (with the
// exhibition background) and shown when the page builds, turned away
// (animation 3, state 3) when the page is cancelled.
class slPlayerSetting;

void slPlayerSettingBackdropShow(slPlayerSetting* page);
void slPlayerSettingBackdropClose(slPlayerSetting* page);
