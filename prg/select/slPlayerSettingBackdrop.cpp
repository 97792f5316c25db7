#include "prg/select/slPlayerSettingBackdrop.h"

#include "zq/zqUnbuilt.h"

// The home/away frame comes with the team selection screens.
void slPlayerSettingBackdropShow(slPlayerSetting*) { KLV_UNBUILT(); }
void slPlayerSettingBackdropClose(slPlayerSetting*) { KLV_UNBUILT(); }
