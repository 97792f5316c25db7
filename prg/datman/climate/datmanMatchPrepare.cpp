/*
 * Refreshes the current climate record for the given match mode.
 */
#include "prg/datman/climate/datmanMatchPrepare.h"

#include "prg/datman/climate/datmanClimateRevision.h"

void datmanMatchPrepare(int matchMode)
{
    if (datmanClimateRevision* climate = datmanClimateGet())
        datmanClimateSetForMatch(climate, matchMode);
}
