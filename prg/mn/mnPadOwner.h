#pragma once
// The menu pad's owner words and its next-input hook. A screen that takes
// the menu pad for itself records its port and a second word (the music
// bar reads the second: 5 while the top menu owns the pad); -1 in both
// means no screen owns it. The next-input hook runs once on the next menu
// input recognised by the pad-port tests (a press or a repeat), then is
// cleared.
#include <cstdint>

#include "prg/mn/mnBgmName.h"

void mnPadSetOwner(std::int32_t port, std::int32_t word2);
// Back to no owner.
void mnPadResetOwner();
std::int32_t mnPadOwnerPort();
// mnPadOwnerWord2 and mnPadSetNextInputHook: mnBgmName.h.

// Runs and clears the next-input hook (the pad-port tests call it).
void mnPadNoteInput();
