// A team into a side record of the match set-up.
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"

void datmanMatchTeamSet(int team, datmanSideRecord* side)
{
    if (side == nullptr || team < 0 || team >= kDatmanTeamsFull)
        return;
    // The fill resets the whole record, so the squad block and team record must follow it; the
    // ratings come last because they read the squad order and the players.
    datmanFillSideRecord(team, side);
    datmanBuildSquadBlock(team, side->squad);
    if (const std::uint8_t* record = datmanTeamRecordAt(team))
        std::memcpy(side->teamRecord, record, sizeof side->teamRecord);
    datmanComputeTeamRatings(side);
}
