#include "prg/mn/mnUnbuilt.h"

#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "zq/zqUnbuilt.h"

// The picture of a display scene for a transition's capture node: the
// scene's capture flags and its layer-128 draw target belong to the display
// scenes. Until they exist the capture node keeps its own texture.
gpuTex* transSceneCapture(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

// The cover level in the shared screen-effect record of the match set-up:
// the record does not exist yet; the transition manager keeps the level.
void transPublishCover(float) { KLV_UNBUILT(); }

// The loading light and the screen singletons (header, footer, black cover,
// music bar, easy help, loading screen): none exists yet.
void mnLoadingLightAllow() { KLV_UNBUILT(); }
void mnScreenSingletonsDelete() { KLV_UNBUILT(); }

// Pad-port button texts and callbacks.
void mnPadPortTextsInit() { KLV_UNBUILT(); }
void mnPadPortCallbacksRegister() { KLV_UNBUILT(); }

// The commentary level of the option data, handed to the sound system.
void mnSoundApplyCommentaryLevel() { KLV_UNBUILT(); }

// Team emblems come with the stadium's symbol data and the team database's
// emblem numbers: until then a unit finds no emblem and shows none.
gpuTex* mnSymbolFind(std::int32_t, std::int32_t, std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

std::uint32_t mnTeamEmblemNumber(std::uint16_t)
{
    KLV_UNBUILT();
    return 0;
}

// Widgets of the slot kinds not made yet (cursor, scroll bars, choices,
// sliders, frames, pull-downs, check boxes, movies, condition icons).
mnObject* mnSlotWidgetCreateOther(mnNode*, const mnSlotRec&, std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

const std::uint8_t* mnColourTableEntry(std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}

