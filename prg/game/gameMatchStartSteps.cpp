// The small steps around the phase switch of every match step: the period
// clock with the added-time announcement, the players' look step before the
// phases and the motion-event step after them, open play's idling of
// players out of the line-up, and the state tests of the restart code.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

void gameClockAddedTimeStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    game::MatchTimer& timer = s.status.timer;
    if (timer.tick() != 0)
        s.clockRunning = 0;
    const std::uint32_t r = timer.remainingFrames;
    if (r == 0)
        return;
    std::uint32_t perMinute = game::gameFramesPerGameMinute(timer.period, s.status.settings.matchLength);
    if (perMinute == 0)
        perMinute = 1;
    // Once per period, in its last game minute, after a random delay.
    if (s.start.addedTimeAnnounced != 0 || r >= perMinute || gameMatchRandom(r) != 0)
        return;
    const std::int32_t added = static_cast<std::int32_t>(gameComputeAddedTime());
    gameEventNotify note;
    note.kind = 18;
    note.payload.assign(4, 0);
    gamePutLe32(note.payload.data(), static_cast<std::uint32_t>(added / static_cast<std::int32_t>(perMinute)));
    note.bytes = 24;
    gameMsgPostCopy24(note);
    s.start.addedTimeAnnounced = 1;
}

void gamePlayersLookStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    if (gameIsPlaybackStore() || s.gameReplayPlayerFlag != 0)
        return;
    // 0: heads still; 1: everybody watches the ball; 2: the squad players
    // choose where to look.
    int a = 0;
    if (s.status.byte(0) == 0 && m->topState == 2) {
        if (s.start.lookMode == 0)
            a = 1;
        else if (s.start.lookMode == 1 || s.start.lookMode == 3)
            a = 2;
    }
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        for (int position = 0; position < kGameLineUp; ++position) {
            const std::uint8_t index = t->order[position];
            game::TeamPlayer* p = index < kGameSquadSize ? t->players[index] : nullptr;
            if (p == nullptr)
                continue;
            if (a == 0) {
                p->setHeadLook(0);
                p->st.lookHoldTime = 128;
                continue;
            }
            p->setEyeLook(1);
            if (p->st.active == 0)
                continue;
            if (a == 1 && plIdEquals(&p->st.playerId, &s.ballControllerId))
                plLookRefresh(p);
            else if (a == 2)
                p->chooseLook(false);
        }
    }
}

// Nothing in this game queues motion events on a character, so a
// character has none to advance.
void plMotionEventStep([[maybe_unused]] game::Player* character) {}

void gameMotionEventStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    // The players of both squads, the officials, then both benches.
    constexpr int kSquadFigures = 23;
    for (const game::TeamManager* t : m->teams) {
        if (t == nullptr)
            continue;
        for (int i = 0; i < kSquadFigures; ++i)
            if (t->players[i] != nullptr)
                plMotionEventStep(t->players[i]);
    }
    if (const game::RefereeManager* r = m->referees) {
        const game::Official* officials[4] = {r->referee, r->linesmen[0], r->linesmen[1], r->fourthOfficial};
        for (const game::Official* o : officials)
            if (o != nullptr && o->body != nullptr)
                plMotionEventStep(o->body);
    }
    for (const game::TeamManager* t : m->teams)
        if (t != nullptr && t->touchline != nullptr && t->touchline->getPlayer() != nullptr)
            plMotionEventStep(t->touchline->getPlayer());
}

void gameOpenPlayCursorStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchState& s = m->state;
    const std::int32_t mode = m->controlMode();
    const std::uint8_t* takers = &s.status.data[game::MatchStatus::kRestartTakers];
    // Players out of the line-up who are still busy with something are
    // idled, unless they have the ball at their feet.
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || !p->isBusy() || p->inTeamMask() || p->st.action == 255 ||
            plIdEquals(&p->st.playerId, &s.ballHolderId))
            continue;
        if (mode > 1) {
            if (plIdEquals(&p->st.playerId, &takers[0]) || plIdEquals(&p->st.playerId, &takers[1]))
                continue;
        } else if (s.start.restartHold != 0) {
            continue;
        }
        if (plIdEquals(&p->st.playerId, &s.ballControllerId))
            s.ballControllerId = gameNoneId;
        p->setAction(255, 0);
    }
    // Every cursor in use on an idle player gets request type 0; the cursor
    // manager itself turns down requests for a player in action 255.
    if (m->cursors == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || p->st.action != 255)
            continue;
        for (const gameCursor& c : m->cursors->cursor)
            if (c.controller != 255 && c.held == p->st.slot)
                m->cursors->request(p, 0);
    }
}

// ------------------------------------------------------------ state tests

namespace {

bool stoppageWithRestart(std::uint8_t type, bool needsPhase7)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->topState != 2 || (needsPhase7 && m->phase != 7))
        return false;
    return m->state.status.byte(game::MatchStatus::kStoppageActive) == 1 && m->state.restartType == type;
}

}  // namespace

bool gameIsThrowInDead() { return stoppageWithRestart(kRestartThrowIn, false); }
bool gameIsCornerSetUp() { return stoppageWithRestart(kRestartCorner, true); }
bool gameIsFreeKickSetUp() { return stoppageWithRestart(kRestartFreeKick, true); }
