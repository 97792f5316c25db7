// The match keeps no caption request, HUD hold flag or play mode yet (they
// come with the match's records of the screens' requests): until then no
// caption is asked for, the HUD is never held and the play mode is the
// ordinary 0.
#include "prg/online2D/mnHudMatch.h"

#include "zq/zqUnbuilt.h"

std::uint8_t mnHudMatchCaptionRequest()
{
    KLV_UNBUILT();
    return 0;
}

void mnHudMatchClearCaptionRequest() { KLV_UNBUILT(); }

bool mnHudMatchHoldFlag()
{
    KLV_UNBUILT();
    return false;
}

std::uint8_t mnHudMatchPlayMode()
{
    KLV_UNBUILT();
    return 0;
}
