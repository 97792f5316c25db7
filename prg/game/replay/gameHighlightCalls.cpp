// The referee's and the restarts' calls into the highlight store: a player
// due a card is watched as a foul candidate, and the referee's reset and
// each restart let the matured candidates go.
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameHighlightShow.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/replay/gameReplayRecorder.h"

namespace game {

void gameReplayNoticeAdd(Manager* manager, std::uint8_t actorId)
{
    if (HighlightDataManager* h = gameHighlightStore(manager))
        h->registerFoul(manager, actorId);
}

void gameReplayNoticeFlush(Manager* manager)
{
    if (HighlightDataManager* h = gameHighlightStore(manager))
        h->flushFouls();
}

}  // namespace game

// Play restarts (0) or a period has ended (1): the foul candidates are let
// go, and so are the player watches, which a period's end lets go even
// while the referee still holds them.
void gameHighlightRestart(game::Manager* m, std::int32_t flag)
{
    game::HighlightDataManager* h = game::gameHighlightStore(m);
    if (h == nullptr)
        return;
    h->flushFouls();
    h->flushPlayerWatches(m, flag != 0);
}

// The record store keeps both teams' score words with each summary the
// match takes of itself.
void gameRecordStoreScores(game::Manager* m, std::uint16_t side0, std::uint16_t side1)
{
    if (game::HighlightManager* h = game::gameHighlightShow(m)) {
        h->scoreWords[0] = side0;
        h->scoreWords[1] = side1;
    }
}

// The record store's pause with the pause summary's bytes: the match host
// asks with a first byte of 1 when the highlights begin, and the show then
// starts (highlight flag from that byte, loop flag from the second); a
// period's end asks with both bytes 0, which starts nothing.
void gameRecordStorePause(game::Manager* m, std::uint8_t a, std::uint8_t a2, std::uint8_t b, std::uint32_t)
{
    if (a == 0)
        return;
    if (game::HighlightManager* h = game::gameHighlightShow(m))
        h->startShow(b, a2);
}

// A stoppage's presentation: the live recording runs on for the given
// seconds (at least a frame) and then stops, so that the ring keeps the
// moment play stopped for the replays of the stoppage.
void gameHighlightStart(game::Manager* m, float time)
{
    if (m == nullptr || m->recorder == nullptr)
        return;
    const std::uint32_t fps = m->state.clock.fps != 0 ? m->state.clock.fps : 60;
    m->recorder->stopAfter(time, static_cast<std::uint8_t>(fps));
}

// The stoppage's presentation has ended: nothing more is recorded until
// play restarts.
void gameHighlightStoppageEnd(game::Manager* m)
{
    if (m != nullptr && m->recorder != nullptr)
        m->recorder->stop();
}

// Each restart's set-up: the live recording starts again, and with the arm
// flag the replay manager is armed for the incident replays when it is not
// yet. Clearing the shared replay data object's count and cursor is left to
// that object's owner: the replay record kept here has neither (its live
// ring runs on through the restart, which the replays read back across).
void gameReplayRestartWork(game::Manager* m, bool arm)
{
    if (m != nullptr && m->recorder != nullptr)
        m->recorder->start(0);
    if (arm)
        game::gameReplayArm(m);
}

void gameHighlightSetGoalLine(game::Manager* m, std::uint8_t answer)
{
    if (game::HighlightDataManager* h = game::gameHighlightStore(m))
        h->attackFlag = answer != 0 ? 1 : 0;
}

std::uint8_t gameHighlightQuery(game::Manager* m, std::int32_t kind, std::uint8_t playerId, std::int32_t value)
{
    game::HighlightDataManager* h = game::gameHighlightStore(m);
    return h != nullptr ? h->findCandidate(kind, playerId, value, m) : 255;
}
