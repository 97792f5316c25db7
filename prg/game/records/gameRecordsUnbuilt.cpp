// Placeholders of what the event sources ask of the player and ball side.
#include "prg/game/records/gameRecords.h"

#include "zq/zqUnbuilt.h"

// The typing of a ball contact as a play event belongs to the player object.
std::int32_t gamePlayEventBuild([[maybe_unused]] gamePlayEventRecord* out,
                                [[maybe_unused]] const gameBallTouchEntry* newest)
{
    KLV_UNBUILT();
    return 0;
}
