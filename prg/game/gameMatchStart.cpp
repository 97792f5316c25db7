// The start of every period (top state 0) and the bringing up of the match
// (top state 1): the period clock, the players' actions, the stoppage
// person records, the side-bound bytes of the second half, the opening
// transition, and the start into the kick-off or straight into a shoot-out.
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

std::uint8_t gameStartRequest = 0;

namespace {

// The match mode of set-piece practice: the ball is placed before play.
constexpr std::uint8_t kSetPieceMatchMode = 4;

// The squad player at a line-up position of a side.
game::TeamPlayer* lineUpPlayer(const game::Manager* m, int side, int position)
{
    const game::TeamManager* t = m->teams[side];
    if (t == nullptr)
        return nullptr;
    const std::uint8_t index = t->order[position];
    return index < kGameSquadSize ? t->players[index] : nullptr;
}

// A player number seen from the other side once the sides have changed
// their numbering: 1..11 and 12..22 trade places. Anything else (0 none,
// 255 none) is no player number and stays.
std::uint8_t otherSideNumber(std::uint8_t n)
{
    if (n >= 1 && n <= 11)
        return static_cast<std::uint8_t>(n + 11);
    if (n >= 12 && n <= 22)
        return static_cast<std::uint8_t>(n - 11);
    return n;
}

// At the start of a later period the two sides' players at the same
// line-up position trade the four position-bound bytes of their AI block
// (pairing countdown, marked player, marking mode and the byte after it);
// the marked player's number is turned round first.
void exchangeSideBytes(game::Manager* m)
{
    for (int position = 0; position < kGameLineUp; ++position) {
        game::TeamPlayer* a = lineUpPlayer(m, 0, position);
        game::TeamPlayer* b = lineUpPlayer(m, 1, position);
        if (a == nullptr || b == nullptr || a == b)
            continue;
        std::uint8_t* x = &a->aiRecord.pairTimer();
        std::uint8_t* y = &b->aiRecord.pairTimer();
        x[1] = otherSideNumber(x[1]);
        y[1] = otherSideNumber(y[1]);
        for (int k = 0; k < 4; ++k) {
            const std::uint8_t t = x[k];
            x[k] = y[k];
            y[k] = t;
        }
    }
}

void postNotification(std::uint32_t kind, std::int32_t value)
{
    gameEventNotify note;
    note.kind = kind;
    note.payload.assign(4, 0);
    gamePutLe32(note.payload.data(), static_cast<std::uint32_t>(value));
    note.bytes = 24;
    gameMsgPostCopy24(note);
}

}  // namespace

void gameTopInit(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    game::MatchStatus& status = s.status;
    status.timer.start(status.settings.matchLength, status.timer.period);
    s.clockRunning = 0;
    gameTimeUpCountersClear(m->referees);
    s.start.addedTimeAnnounced = 0;
    gameAiTeamManagementInit(m);
    if (status.timer.period != 0)
        exchangeSideBytes(m);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kGameSlots); ++i) {
        game::Player* p = m->getPlayerRef(i);
        if (p == nullptr)
            continue;
        if (p->st.action != 0)
            p->setAction(0, 0);
        p->st.subState = 0;
    }
    s.start.card.present = 0;
    s.start.card.id = gameNoneId;
    s.start.second.flag = 0;
    s.start.second.id = gameNoneId;
    s.start.third.flag = 0;
    s.start.third.values[0] = s.start.third.values[1] = 0;
    s.start.third.ids[0] = s.start.third.ids[1] = gameNoneId;
    game::gameResetDownBytes();
    game::gameInitRecoveryTimes();
    gameHighlightReset(m);
    // The period notification carries the period that starts. Its readers
    // (the HUD's clock and boards, the info board) take it as the period;
    // the settings' type byte, which a status reset leaves at 1, made them
    // show the first half as the second, the sides on the wrong boards.
    postNotification(13, static_cast<std::int32_t>(status.timer.period));
}

void gameTopPreMatch(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    switch (m->phase) {
    case 0:
        // The opening transition; nothing else while it covers the screen.
        gameFadeStart(1, m, 0.5f);
        if (gameFadeIsBusy())
            return;
        s.start.cutSceneRequest = 0;
        gameStatisticsCollectorReset(m);
        gameReleaseFollowUps();
        gameSetPhase(m, 1);
        return;
    case 1:
        if (m->askStart()) {
            m->onStarted();
            gameSetPhase(m, 2);
        }
        return;
    case 2:
        if (!m->mayProceed(0, 0))
            return;
        gameSetTopState(m, 2);
        if (s.status.byte(0) == 6) {
            // Straight into the penalty shoot-out: no kick-off stoppage.
            if (gameStartRequest != 2)
                gameStartRequest = 1;
            s.status.settings.kind = (s.status.settings.kind & ~0xFFFFu) | 4u;
            gameSetPhase(m, 1);
        } else if (s.status.byte(0) == kSetPieceMatchMode) {
            // The set-piece mode places the ball first; its confirmation
            // orders the restart.
            gameEnterSpotPlacement(m);
        } else {
            gameSetPhase(m, 3);
            gameDecideStoppage(m, kStoppagePeriodStart);
        }
        s.start.changesLeft = 0;
        return;
    default: return;
    }
}

void gameReleaseFollowUps()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            p->followUp = nullptr;
}

void gameNoteCardMinute(game::Player* player, int slot)
{
    // The two card minutes are the squad entry's words 316 and 320, -1
    // until a card is shown.
    if (player == nullptr || player->data == nullptr || (slot != 0 && slot != 1))
        return;
    const std::uint32_t at = 316u + 4u * static_cast<std::uint32_t>(slot);
    if (player->data->word(at) != 0xFFFFFFFFu)
        return;
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    const game::MatchTimer& t = s->status.timer;
    const std::uint8_t length = s->status.settings.matchLength;
    std::uint32_t perMinute = game::gameFramesPerGameMinute(t.period, length);
    if (perMinute == 0)
        perMinute = 1;
    player->data->setWord(at, game::gameMatchTimeFrames(t.period, length, t.remainingFrames) / perMinute);
}
