// The player searches that leave their answer in a side's candidate pair:
// the first two of the ball-distance order, and the two who reach the ball
// first.
#include <cmath>
#include <cstdint>

#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Starting value for both costs and the cap on a computed one. Comparisons are strict, so a player
// whose cost reaches it never enters the pair.
constexpr std::uint32_t kNoCost = 0x7FFFFFFF;

// Points straight into the match state, so each search for a side overwrites the answer of the one
// before.
std::uint8_t* pairOf(int side)
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr || side < 0 || side > 1)
        return nullptr;
    return s->aiFrame.candidatePair[side];
}

// Free to be sent: action 53 only in sub-state 48, action 44 never, any
// other only in an active action.
bool isFree(const game::Player* p)
{
    if (p->st.action == 53)
        return p->st.subState == 48;
    if (p->st.action == 44)
        return false;
    return plIsActiveAction(p);
}

}  // namespace

const std::uint8_t* gameAiCandidatePair(int side)
{
    // Static, so the returned pointer stays valid when there is no match or the side is out of
    // range.
    static const std::uint8_t none[2] = {255, 255};
    const std::uint8_t* p = pairOf(side);
    return p != nullptr ? p : none;
}

void gameAiPickFirstTwoInOrder(int side, int withKeeper)
{
    std::uint8_t* pair = pairOf(side);
    const gameAiTeam* t = gameAiTeamOf(static_cast<std::uint8_t>(side));
    if (pair == nullptr || t == nullptr)
        return;
    const std::uint8_t start = static_cast<std::uint8_t>((side == 0 ? 2 : 13) - (withKeeper != 0 ? 1 : 0));
    // Both places are preset, so with one player found the second stays the start slot, which may
    // be that same player.
    pair[0] = pair[1] = start;
    int taken = 0;
    for (std::uint8_t slot : t->ballOrder) {
        if (slot == 255 || taken == 2)
            break;
        const game::Player* p = gameAiPlayerOfSlot(slot);
        if (p == nullptr || (p->st.role == 0 && withKeeper == 0))
            continue;
        pair[taken++] = slot;
    }
}

std::uint8_t gameAiFindBallChasers(std::uint8_t n, std::uint8_t side, std::uint8_t approachKind)
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    std::uint8_t* pair = pairOf(side);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (m == nullptr || s == nullptr || pair == nullptr || t == nullptr || m->ball == nullptr)
        return 0;
    // These stay if nobody qualifies. The first player found pushes the old first into second
    // place, so with a single find the pair may name one player twice.
    pair[0] = gameSideBallPlayer(side, 0);
    pair[1] = gameSideBallPlayer(side, 1);
    const std::uint8_t start = static_cast<std::uint8_t>((side == 0 ? 2 : 13) - (n == 1 ? 1 : 0));
    const std::uint8_t count = n == 1 ? 11 : 10;
    const std::int32_t speed = gameIsPlayOn() ? 7168 : 4352;
    std::uint32_t best = kNoCost, second = kNoCost;
    for (std::uint8_t slot = start; slot < start + count; ++slot) {
        game::Player* p = m->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        const std::uint8_t a = p->st.action;
        if (a == 9 || a == 26 || a == 53)
            continue;
        // Action 255 skips the free test.
        if (a != 255 && !isFree(p))
            continue;
        // At a corner the restart's second player waits for the short ball.
        if (s->restartKind == 3 && s->status.byte(game::MatchStatus::kRestartTakers + 1) == p->st.playerId)
            continue;
        // The corner's second taker waits for the short ball.
        if (t->cornerPick2 == slot)
            if (auto* tp = game::teamPlayerOf(p); tp != nullptr && tp->aiRecord.behaviour == 1)
                continue;
        // Must run for this player before the cost is formed, since the result point and target
        // frame are read from shared fields.
        p->findInterceptFrame(speed, approachKind, 128, -576);
        const float* r = m->actors.ballResultPoint;
        const float d = p->distSqToPointF(r[0], r[2]);
        // The frame outweighs the run: frame 10 with a run of 300 costs 655660, less than frame 11
        // with no run at 720896. The root is needed because the distance is squared.
        const double cost = std::sqrt(static_cast<double>(d)) + static_cast<double>(m->ball->targetFrame) * 65536.0;
        // Capped before the cast, as converting a double too large for the integer type is
        // undefined.
        const std::uint32_t c = cost >= static_cast<double>(kNoCost) ? kNoCost : static_cast<std::uint32_t>(cost);
        // Costs 500, 300, 400 for players A, B, C give A first, then B and A, then B and C. On a
        // tie for best the lower slot stays first.
        if (c < best) {
            pair[1] = pair[0];
            second = best;
            pair[0] = slot;
            best = c;
        } else if (c < second) {
            pair[1] = slot;
            second = c;
        }
    }
    return best < kNoCost ? 1 : 0;
}
