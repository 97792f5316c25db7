// Placeholders of the match records that feed the event log.
#include "prg/game/gameEventLog.h"

#include "zq/zqUnbuilt.h"

void gameRecordUpdate([[maybe_unused]] game::Manager* m)
{
    KLV_UNBUILT();
}
