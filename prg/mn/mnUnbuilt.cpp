#include "prg/mn/mnUnbuilt.h"

#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "zq/zqUnbuilt.h"

// Screen transitions: nothing loads, so nothing is waited for.
void transManagerInit() { KLV_UNBUILT(); }
void transManagerDelete() { KLV_UNBUILT(); }
void transLoad(std::int32_t) { KLV_UNBUILT(); }
bool transIsLoaded(std::int32_t)
{
    KLV_UNBUILT();
    return true;  // nothing to wait for
}
void transUnload(std::int32_t) { KLV_UNBUILT(); }
void transIn(std::int32_t, std::int32_t, float) { KLV_UNBUILT(); }

// Font character textures.
void mnFontCharTexManagerCreate() { KLV_UNBUILT(); }
void mnFontCharTexManagerDelete() { KLV_UNBUILT(); }
void mnFontCharTexSetup(std::int32_t, bool) { KLV_UNBUILT(); }
void mnFontCharTexFlush() { KLV_UNBUILT(); }
void mnFontCharTexTrim() { KLV_UNBUILT(); }

// The loading light and the screen singletons (header, footer, black cover,
// music bar, easy help, loading screen): none exists yet.
void mnLoadingLightAllow() { KLV_UNBUILT(); }
void mnScreenSingletonsDelete() { KLV_UNBUILT(); }

// Pad-port button texts and callbacks.
void mnPadPortTextsInit() { KLV_UNBUILT(); }
void mnPadPortCallbacksRegister() { KLV_UNBUILT(); }

// The commentary level of the option data, handed to the sound system.
void mnSoundApplyCommentaryLevel() { KLV_UNBUILT(); }

// Widgets of slot kinds 1 to 16 and text nodes: not made yet.
mnObject* mnSlotWidgetCreate(mnNode*, const mnSlotRec&, std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

mnObject* mnTextNodeCreate(mnNode*, std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

const std::uint8_t* mnColourTableEntry(std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

