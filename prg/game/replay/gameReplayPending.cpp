// What the match keeps with the replay manager of the replays to come: the
// arming of the incident replays, the pending flags and count that the
// match's summaries read and clear, and the referee's notice of a foul; and
// where the offside replay's line stands.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

ReplayManager* pendingOf(Manager* m) { return m != nullptr ? m->recordStore : nullptr; }

}  // namespace

// Armed once, by the first restart or scene that asks, with the hold byte
// and the count cleared; a later arming finds it armed and keeps them. The
// byte of the match's state that the arming also hands to the shared
// replay data object is left to that object's owner: the replay record
// kept here has no place for it.
void gameReplayArm(Manager* m)
{
    ReplayManager* r = pendingOf(m);
    if (r == nullptr || r->armed != 0)
        return;
    r->armed = 1;
    r->hold = 0;
    r->pendingCount = 0;
}

// A replay of the live recording asked for after a cut-scene: the arming
// ends when replays were counted under it, and the count starts again. The
// emptying of the stored clips that an unarmed release also asks for is
// left out: the live ring is what this replay is about to play and the
// kept clips are the match's highlights, and nothing says which others
// are meant.
void gameHighlightIncidentRelease(Manager* m)
{
    ReplayManager* r = pendingOf(m);
    if (r == nullptr)
        return;
    if (r->armed != 0 && r->pendingCount > 0)
        r->armed = 0;
    r->pendingCount = 0;
}

// The referee has decided on a foul (the whistle or the advantage): the
// newest frame the live recording holds (0xFFFF while it holds none), as an
// offside marking keeps it, and the foul's two players (none: 255).
void gameReplayNoteFoul(Player* offender, Player* victim)
{
    ReplayManager* r = pendingOf(Manager::current());
    if (r == nullptr)
        return;
    const std::uint32_t next = gameReplayCurrentFrame();
    r->foulFrame = datmanReplayPosSize(next) != 0 ? datmanReplayPosIndex(datmanReplayPosBack(next)) : 0xFFFFu;
    r->foulOffender = offender != nullptr ? offender->st.playerId : gameNoneId;
    r->foulVictim = victim != nullptr ? victim->st.playerId : gameNoneId;
}

// The line of the referee's last offside judgement (the offside replay
// follows its player to that line); 0 before any.
float gameReplayRefereeMarkerValue(const Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return 0.0f;
    return refrec::getF(m->referees->offsideRecord, refrec::kOffsideLine);
}

}  // namespace game

// The summaries' side: a pause or a shoot-out clears the pending flags and
// count. The shared replay data object that a clear second flag also
// clears is left to that object's owner: the replay record kept here has
// no count or cursor of its own, and its live ring is still needed by the
// replays and clips of the stoppage.
void gameReplayResetPending(game::Manager* m)
{
    game::ReplayManager* r = game::pendingOf(m);
    if (r == nullptr)
        return;
    r->pendingFlags[0] = r->pendingFlags[1] = 0;
    r->pendingCount = 0;
}

bool gameReplayFlag(game::Manager* m, int which)
{
    const game::ReplayManager* r = game::pendingOf(m);
    return r != nullptr && which >= 0 && which <= 1 && r->pendingFlags[which] != 0;
}

std::uint32_t gameReplayCount(game::Manager* m)
{
    const game::ReplayManager* r = game::pendingOf(m);
    return r != nullptr ? r->pendingCount : 0;
}

// The cut-scenes arm the incident replay. The live recording that the
// arming would also start again, from a reset write position, is left to
// the stoppage's presentation, which starts and stops it: restarted here it
// would record the scene itself into the ring that the scene's replay plays.
void gameHighlightArmIncident(game::Manager* m) { game::gameReplayArm(m); }
