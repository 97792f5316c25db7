#pragma once
// The database's preparation of a coming match, run by the match host when
// it makes the match objects, with the match mode.

// Sets the match climate for the match (datmanClimateSetForMatch on the
// current climate record and option record): modes 1 to 3 from the
// climate record's own match settings, every other mode from the option
// record's condition block. Nothing happens without a climate record.
void datmanMatchPrepare(int matchMode);
