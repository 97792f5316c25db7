// The animation side of the match start: the archives' user count that the
// match holds, the wait for the archives before the match may end, and the
// update spread and start flags set when the match starts running.
#include "prg/gameAnime/gameAnimeMatchStart.h"

#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/records/gameStatsCollector.h"

gameAnimeStartSettings& gameAnimeStartSettingsGet()
{
    static gameAnimeStartSettings s;
    return s;
}

// The match is one more holder of the motion archives while it exists.
void gameAnimeManagerAddUser() { anmArcAddUser(); }

// The match gives up its hold when it ends; the last holder releases the
// situation slots 4 to 8, which refuse while a file is still loading into
// them, and then the match must wait and ask again.
bool gameAnimeArchivesLoading() { return anmArcWaitResident(true) == 0; }

void gameAnimeMatchStartSettings()
{
    gameAnimeStartSettings& s = gameAnimeStartSettingsGet();
    if (s.updateSpread > 16)
        s.updateSpread = 16;
    else if (s.updateSpread >= 1 && s.updateSpread <= 3)
        s.updateSpread = 4;
    else
        s.updateSpread = 8;
    s.startFlags[0] = 1;
    s.startFlags[1] = 1;
}
