// The packed match option the scenes keep: bits 0-6 the game minute, bit 7
// set while the clock stands (the match clock's minute byte).
#include "prg/demo/demoScenes.h"

#include "prg/game/records/gameNotify.h"

std::uint8_t demoMatchOptionValue() { return gameClockStamp(); }
