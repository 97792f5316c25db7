#include "prg/mn/mnUnbuilt.h"

#include "prg/mn/mnBgmName.h"

#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "zq/zqUnbuilt.h"

// The cover level in the shared screen-effect record of the match set-up:
// the record does not exist yet; the transition manager keeps the level.
void transPublishCover(float) { KLV_UNBUILT(); }


// The loading screen's controller guide names each button place by the
// key configuration's action texts, which come with the key configuration
// page: until then no place has a text, so no guide is made.
std::uint32_t mnLoadingGuideTextId(std::int32_t, std::uint32_t)
{
    KLV_UNBUILT();
    return 0;
}

// The commentary level of the option data, handed to the sound system.
void mnSoundApplyCommentaryLevel() { KLV_UNBUILT(); }

// Widgets of the slot kinds not made yet (movies).
mnObject* mnSlotWidgetCreateOther(mnNode*, const mnSlotRec&, std::uint32_t)
{
    KLV_UNBUILT();
    return nullptr;
}



// The footer and the black cover come with the menu services: meanwhile
// they are absent and nothing waits for them.
