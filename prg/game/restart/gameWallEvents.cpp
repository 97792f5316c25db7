// The free-kick wall edited by the defending side: a member added from the
// team AI's wall candidates, the shortest member taken out, and the buttons
// that ask for either (or, for the taker's side near goal, for the quick
// start of the kick).
#include "prg/game/restart/gameWallEvents.h"

#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

constexpr std::uint8_t kEmpty = 255;
constexpr std::uint32_t kHeldWallEdit = 0x100;
constexpr std::uint32_t kPressedAdd = 0x10;
constexpr std::uint32_t kPressedRemove = 0x40;
constexpr std::uint32_t kPressedQuick = 0x800;
constexpr std::uint32_t kHeldQuick = 0x400;
constexpr std::int64_t kQuickReach = 10240;

std::uint8_t wallSlot(std::uint32_t i) { return gameSetPieceByte(kGameWallSlotFirst + i); }
void setWallSlot(std::uint32_t i, std::uint8_t v) { gameSetSetPieceByte(kGameWallSlotFirst + i, v); }

// The first player number of the side that does not take the kick: 12
// when the taker is a player of numbers 1..11 or the ball, else 1.
std::uint32_t defendingFirst()
{
    std::uint8_t id = gameRestartTaker(0);
    if (id == gameNoneId)
        return 1;
    const std::uint8_t number = gamePlayerNumberOfId(&id);
    if (number == 0)
        return 12;
    return number >= 1 && number <= 11 ? 12 : 1;
}

// After an edit the wall is formed again: sub-phase 19 from its start.
void reformWall(game::Manager* m)
{
    m->subPhase = 19;
    std::memset(m->phaseWork, 0, 3);
    m->state.clock.pauseFlag = 0;
}

void postRequest(game::Manager* m, std::int32_t request)
{
    gameEventKindRequest r;
    gameEventBuildRestartRequest(&r, m->localPeer, request);
    gameEventPostKind(r);
}

}  // namespace

void gameAddWallPlayer()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    const std::uint32_t first = defendingFirst();
    const auto side = static_cast<std::uint8_t>(first == 12 ? 1 : 0);
    gameAiTeam* team = gameAiTeamOf(side);
    if (team == nullptr)
        return;
    // The wall has ten places: a full wall takes nobody more.
    if (team->wallCount >= kGameWallSlots)
        return;
    const bool freeKick = m->state.restartKind == 1;
    std::uint8_t candidates[10];
    gameAiPickWallPlayers(side, candidates);
    for (const std::uint8_t c : candidates) {
        if (c == 0 || c > 22)
            continue;
        bool listed = false;
        for (std::uint32_t i = 0; freeKick && i < kGameWallSlots && !listed; ++i)
            listed = wallSlot(i) == c;
        if (listed)
            continue;
        setWallSlot(team->wallCount, c);
        ++team->wallCount;
        reformWall(m);
        return;
    }
}

void gameRemoveWallPlayer()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->state.restartKind != 1)
        return;
    const std::uint32_t first = defendingFirst();
    gameAiTeam* team = gameAiTeamOf(first == 12 ? 1 : 0);
    std::int32_t best = 768;
    std::uint32_t chosen = kGameWallSlots;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        std::uint32_t at = kGameWallSlots;
        for (std::uint32_t i = 0; i < kGameWallSlots && at == kGameWallSlots; ++i)
            if (wallSlot(i) == n)
                at = i;
        if (at == kGameWallSlots)
            continue;
        const game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        const std::int32_t stature = p->heightCm();
        if (stature < best) {
            best = stature;
            chosen = at;
        }
    }
    if (chosen == kGameWallSlots)
        return;
    for (std::uint32_t i = chosen; i + 1 < kGameWallSlots; ++i)
        setWallSlot(i, wallSlot(i + 1));
    setWallSlot(kGameWallSlots - 1, kEmpty);
    if (team != nullptr && team->wallCount > 0)
        --team->wallCount;
    reformWall(m);
}

// The wall-edit flags of the two sides are the defending-side bytes the
// taker's placement sets (0 for the taker's side, 1 for the other).
void gameReadWallInput()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || m->cursors == nullptr)
        return;
    std::uint8_t takerId = gameRestartTaker(0);
    const std::uint8_t takerNumber = takerId == gameNoneId ? 255 : gamePlayerNumberOfId(&takerId);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || !m->cursors->isPlayerLocked(p))
            continue;
        const int side = p->st.side <= 1 ? p->st.side : 0;
        if (s->restart.defendingSide[side] == 1) {
            if (m->network != 0 && !p->isSyncOwner())
                continue;
            if ((p->st.stickInput & kHeldWallEdit) != 0) {
                const gameAiTeam* team = gameAiTeamOf(static_cast<std::uint8_t>(side));
                if ((p->st.buttonInput & kPressedAdd) != 0)
                    postRequest(m, 1);
                else if ((p->st.buttonInput & kPressedRemove) != 0 && team != nullptr && team->wallCount != 0)
                    postRequest(m, 2);
            }
            return;
        }
        if (n != takerNumber || (m->network != 0 && !gameIsSyncHost()))
            continue;
        if (static_cast<std::int64_t>(gameRestartBallDistSqToGoal()) > kQuickReach * kQuickReach)
            continue;
        if (p->st.padIndex <= 3 && (p->st.buttonInput & kPressedQuick) != 0 && (p->st.stickInput & kHeldQuick) != 0)
            postRequest(m, 3);
    }
}

// The wall step of the restart's ready step: the defending side's edits
// of the formed wall, read once a frame.
void gameWallStep(game::Manager*) { gameReadWallInput(); }
