#include "prg/mn/mnUnbuilt.h"

#include "prg/mn/mnBgmName.h"
#include "prg/mn/mnLoadingMembers.h"

#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "zq/zqUnbuilt.h"

// The cover level in the shared screen-effect record of the match set-up:
// the record does not exist yet; the transition manager keeps the level.
void transPublishCover(float) { KLV_UNBUILT(); }


// The gallery keeps its stored match with the replays: until it does, the
// gallery holds none and its member panels stay empty.
const mnGalleryMatch* mnGalleryMatchRecord()
{
    KLV_UNBUILT();
    return nullptr;
}

// The commentary level of the option data, handed to the sound system.
void mnSoundApplyCommentaryLevel() { KLV_UNBUILT(); }




// The footer and the black cover come with the menu services: meanwhile
// they are absent and nothing waits for them.
