// Small state questions about one player that the handlers, the think and
// the referee ask every frame: is he closed down, off balance, should he
// give up his kick to receive, has his duty toward the ball ended, and the
// possession and stamina values kept for him elsewhere.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr std::uint8_t kNoPlayer = 0xFF;

std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }

std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

// The nearest active opponent from the perception rows (none: null).
const Player* nearestOpponent(const Player& p, float& distSq)
{
    const std::uint8_t n = p.st.nearBySide[sideOf(p) ^ 1u][0];
    const Manager* m = Manager::current();
    if (m == nullptr || n < 1 || n > 22)
        return nullptr;
    distSq = p.st.distSqTo[n];
    return m->getPlayerRef(n);
}

// The id names a player (kind 0 or 1) other than none.
bool namesPlayer(std::uint8_t id) { return id != kNoPlayer && (id & 7u) <= 1u; }

}  // namespace

// Closed down: the nearest opponent stands within 2 m or plays the
// closing-in motion 588.
bool Player::isClosed()
{
    float d = 0.0f;
    const Player* o = nearestOpponent(*this, d);
    if (o == nullptr)
        return false;
    return d <= 262144.0f || motionOf(*o) == 588;
}

// Off balance: running fast, or facing well away from the ball. The four
// recovery motions hold him steady until 12 frames before their end.
bool Player::isOffBalance()
{
    const std::int32_t m = motionOf(*this);
    if ((m == 54 || m == 57 || m == 88 || m == 716) && plMotionFrame(anime) < plMotionLength(anime) - 12)
        return false;
    return st.speed > 4864 || plAngleDiff(st.facing, st.ballAngle) > 12543;
}

// A player on his way to a kick turns to receiving when someone else has
// taken the ball under control: his kick has nothing left to strike. The
// reception action itself (251) never asks it again.
bool Player::canReceive()
{
    if (st.action == 251)
        return false;
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return false;
    const std::uint8_t c = s->ballControllerId;
    return namesPlayer(c) && c != st.playerId;
}

// The duty of a supporting or covering player ends once he has the ball
// under control himself: the think then chooses afresh and the covering
// run stops covering. (The taker's id outlives the touch, so only the
// control id counts.)
std::int32_t Player::situationEvalL()
{
    const MatchState* s = gameMatch();
    return (s != nullptr && s->ballControllerId == st.playerId) ? 1 : 0;
}

// Nor can he keep a duty while a body contact has him reeling or down
// (actions 16 and 20).
std::int32_t Player::situationEvalM() { return (st.action == 16 || st.action == 20) ? 1 : 0; }

// A ball-holding time counts from the frame the ball was last taken under
// control; the holder's own play counter keeps it.
std::int32_t gamePlayerBallHoldTime(Player* player)
{
    if (player == nullptr)
        return 0;
    return static_cast<std::int32_t>(player->st.kickClock);
}

// The tackling motions 366 and 912 foul only when they carry the tackler
// into the other player (within 0x4000 squared) away from the ball's
// present path point (more than 0xFFFF squared from it).
bool plMotionContactTest(Player* a, Player* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    const std::int32_t m = plMotionId(a->anime);
    if (m != 366 && m != 912)
        return false;
    const float* pb = b->getPositionRef();
    if (a->distSqToPoint(pb[0], pb[2]) > 0x4000)
        return false;
    const Ball* ball = plact::ball();
    if (ball == nullptr)
        return true;
    return a->distSqToPoint(ball->pathX[0], ball->pathZ[0]) > 0xFFFF;
}

}  // namespace game

bool gamePlayerInMotionGroupC(game::Player* player) { return player != nullptr && player->isInMotionGroupC(); }

// The ball is knocked loose: neither the possessor nor the holder keeps it.
// A carried ball goes back to whoever holds it every step, so letting go of
// the possessor alone would leave a pushed or beaten player carrying it on
// wherever he stands. (The ball's own hold timer of the original record has
// no counterpart in our ball record: the take timer and the touch counters
// restart with the next touch.)
void gameBallHolderClear()
{
    game::MatchState* s = game::gameMatch();
    if (s != nullptr) {
        s->ballControllerId = 0xFF;
        s->ballHolderId = 0xFF;
    }
}

std::uint8_t gamePlayerLineSlot(std::uint8_t side) { return gameAiOffsideLinePlayer(side & 1u); }

std::int32_t gamePlayerStamina(const game::Player* player, std::int32_t* capacity)
{
    std::int32_t dummy = 0;
    std::int32_t& cap = capacity != nullptr ? *capacity : dummy;
    cap = 0;
    if (player == nullptr || player->data == nullptr)
        return 0;
    cap = static_cast<std::int32_t>(player->data->word(game::SquadEntry::kMaximum));
    return static_cast<std::int32_t>(player->data->word(game::SquadEntry::kCounter));
}
