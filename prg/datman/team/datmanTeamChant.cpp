#include "prg/datman/team/datmanTeamChant.h"

#include "prg/datman/team/datmanTeam.h"

std::uint16_t datmanTeamChantNumber(int team)
{
    // A resolved id is never a reserved one, so this reads the table's pair
    // and not the side record's own team value.
    return datmanTeamValue16(datmanTeamResolve(team));
}
