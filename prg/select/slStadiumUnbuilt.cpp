#include "prg/mn/mnWindow.h"
#include "prg/select/slEnvSetting.h"
#include "prg/select/slStadiumBackdrop.h"
#include "zq/zqUnbuilt.h"

// The selection backdrop comes with the exhibition background.
void slStadiumBackdropPlay(std::int32_t, std::int32_t) { KLV_UNBUILT(); }
void slStadiumBackdropEnter() { KLV_UNBUILT(); }

// The system settings menu comes with its own screens.
mnWindow* slSysMenuCreate()
{
    KLV_UNBUILT();
    return nullptr;
}
