// The free-kick wall's member list: the set-piece record's wall slots. The
// player AI's wall, the free-kick set-up that puts the members into the
// wall and the wall edits of the defending side's players all read and
// write these ten bytes, so a wall that the AI builds is the wall that
// forms.
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameWallEvents.h"

std::uint8_t gameWallListAt(std::uint32_t i)
{
    return i < kGameWallSlots ? gameSetPieceByte(kGameWallSlotFirst + i) : 255;
}

void gameSetWallListAt(std::uint32_t i, std::uint8_t number)
{
    if (i < kGameWallSlots)
        gameSetSetPieceByte(kGameWallSlotFirst + i, number);
}
