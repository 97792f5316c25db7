#pragma once
// The home/away frame on the player setting page: shown in its pose for
// the controller sides (mode 1) when the page builds, made under the page
// when no page has made it yet, so that the team page that follows finds
// it; closed (transition 3) when the page is cancelled.
class slPlayerSetting;

void slPlayerSettingFrameShow(slPlayerSetting* page);
void slPlayerSettingFrameClose();
