#include "prg/mn/mnWindow.h"
#include "prg/select/slEnvSetting.h"
#include "zq/zqUnbuilt.h"

// The system settings menu comes with its own screens.
mnWindow* slSysMenuCreate()
{
    KLV_UNBUILT();
    return nullptr;
}
