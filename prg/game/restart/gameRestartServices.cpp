// The small restart services the rest of the match asks of the restart
// code: the restart wait count the controller commands raise and the cursor
// switching clears, the two-man free kick, the restart-taken flag the
// offside marking reads, the extra-time mode, the kinds that count as set
// pieces, the restart actions' preparation before a set-up and their
// end-of-restart routine, the aim flag of a person's restart pass, and the
// match flow's answers to the player AI's free-kick nominee.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameRestartServices.h"

std::uint8_t& gameRestartAimFlag()
{
    static std::uint8_t flag = 0;
    return flag;
}

void gameRestartWaitRaise()
{
    if (game::MatchState* s = game::gameMatch())
        ++s->restartWait;
}

void gameRestartWaitClear()
{
    if (game::MatchState* s = game::gameMatch())
        s->restartWait = 0;
}

// A free kick whose set-piece mode is one of the two-man modes (the mode
// outlives its free kick until the next free kick's set-up).
bool gameRestartTwoManFreeKick()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->restartType == kRestartFreeKick && gameSetPieceModeActive();
}

bool gameRestartKindIsSetPiece()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return false;
    const std::uint8_t k = s->restartKind;
    return k == 1 || k == 2 || k == 3 || k == 6;
}

// Before the set-up the restart record starts afresh: no set-up counted, no
// kick taken, no notification sent and nobody sent to a dead-ball place yet,
// so the walk sends every player to the place the new placement gives him.
void gameRestartPrepare(game::Manager*) { gameRestartStateClear(); }

// Built to the least its callers need: the restart is held while the
// manager holds the stoppage.
bool gameRestartHoldTest()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->holdsStoppage();
}

// Built to the least its callers need: the referee names the player of the
// preferred number byte (the player he wants to take the free kick), or
// nobody.
std::uint8_t gameRefereeFreeKickChoice(game::Player*)
{
    const std::uint8_t n = gameRestartPreferredNumber();
    return n >= 1 && n <= 22 ? n : 255;
}

namespace {

// A throw-in is released, and its end posted, only on the machine of a LAN
// match that holds the ball token. On the others the thrower keeps his
// throwing action for the rest of his motion and his walk back, over a
// second, while the ball, thrown, comes with the token holder's frames: once
// it has left his hands here, the restart is over here too.
bool thrownByTheTokenHolder(const game::Manager& m, const game::MatchState& s, const game::Player& taker)
{
    return m.network != 0 && !gameIsSyncHost() && taker.st.action == 44 && s.ballHolderId != taker.st.playerId &&
           m.ball != nullptr && m.ball->speed > 0;
}

// Where a restart's taker stands still waiting: for the machine that
// drives him to choose his kick (the kick-off 43/17, the throw-in 44/5, the
// goal kick 45/1, the corner 47/1, the free kick 48/1), or for that choice
// to be marked taken (43/33, 44/16, 45/5). Anywhere else in those actions
// his kick is under way.
bool waitsForHisMachine(const game::Player& p)
{
    const std::uint16_t sub = p.st.subState;
    switch (p.st.action) {
    case 43: return sub == 17 || sub == 33;
    case 44: return sub == 5 || sub == 16;
    case 45: return sub == 1 || sub == 5;
    case 47:
    case 48: return sub == 1;
    default: return false;
    }
}

// Any other restart's kick is struck, and its end posted, on the machine
// that drives the taker, which is the token holder for a keeper. Another
// machine moves its copy of him only on his sync turns, 22 frames apart at
// the full rate: a kick begun and struck between two turns never plays
// there, his copy stays waiting (or is moved on past the kick) and nothing
// there marks the kick taken, so the restart waited there for good while
// the match played on at the token holder. The kicked ball comes with the
// token holder's frames: once it runs free of the taker here, the restart
// is over here too, unless his copy is in his kick itself, whose strike
// here ends it on the same frame (a second end would reset the players'
// saved actions in open play).
bool kickedByTheTokenHolder(const game::Manager& m, const game::MatchState& s, game::Player& taker)
{
    if (m.network == 0 || gameIsSyncHost() || taker.isSyncOwner() || s.ballHolderId == taker.st.playerId ||
        m.ball == nullptr || m.ball->speed <= 0)
        return false;
    return !gameIsRestartTakingAction(taker.st.action) || waitsForHisMachine(taker);
}

}  // namespace

// A taker's kick posts the restart's end as it strikes the ball. A taker who
// leaves his kick without striking it posts nothing: his foot missed the
// ball, or his run-up was handed to the chase of the ball (a long goal kick
// with no kick chosen). The restart would then wait for good, with the
// ball dead where it lies; here it ends and play goes on from there.
void gameRestartEndStep(game::Manager* m)
{
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    game::RestartFlow& f = s->restart;
    // The once-per-set-up mark of the end (cleared by each set-up).
    std::uint8_t& posted = f.standInPosted;
    if (posted != 0 || f.state.kickAllowed == 0)
        return;
    game::Player* takers[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(i));
        takers[i] = slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    }
    const bool kickedThere = takers[0] != nullptr && kickedByTheTokenHolder(*m, *s, *takers[0]);
    if (f.state.kickTaken == 0 && !kickedThere)
        return;
    for (int i = 0; i < 2; ++i) {
        if (takers[i] != nullptr && gameIsRestartTakingAction(takers[i]->st.action) &&
            !thrownByTheTokenHolder(*m, *s, *takers[i]) && !(i == 0 && kickedThere))
            return;  // his own kick ends it
    }
    // A taker who has gone on to a pass of his own ends it with the kick;
    // until the ball moves it is still his to play.
    const bool ballMoving = m->ball != nullptr && m->ball->speed > 0;
    if (!ballMoving && takers[0] != nullptr && (takers[0]->st.action == 5 || takers[0]->st.action == 6))
        return;
    gameEventRequest end;
    gameEventBuildHeader(&end, m->localPeer, 6);
    end.tag = 1;
    zqEventPostCopy(end);
    posted = 1;
}

namespace game {

// Set by the restart's kick (game event 11, or the free kick's own kick) and
// cleared when the restart ends.
bool gameRestartTakenFlag()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->restart.restartKickFlag != 0;
}

std::uint8_t gameExtraTimeMode()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return 0;
    const std::uint32_t mode = s->status.settings.extraTime;
    return static_cast<std::uint8_t>(mode > 255 ? 255 : mode);
}

}  // namespace game
