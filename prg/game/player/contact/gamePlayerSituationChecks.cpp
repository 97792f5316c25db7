// More of the small questions the handlers ask before a kick, a touch or a
// chase: does a kick motion need a run-up, would a step take the player off
// the pitch, may he leave his place to support, must his side chase the
// game, and the two skill rolls of the turn and the touch.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

}  // namespace

// ------------------------------------------------------------ the run-up test

std::int32_t Player::isRunningKick(std::int32_t m, std::int32_t a, std::uint16_t b, std::int32_t c, float x)
{
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return 0;
    const std::int32_t n = pathIdx(plMotionFrameCount(plMotionKeyFrameOf(m) - a, x));
    const std::int32_t t = (m == 179 || m == 834) ? 4096 : m == 313 ? 3072 : m == 1084 ? 2560 : 3584;
    const std::int32_t w = (m == 203 || m == 236) ? 96 : 49;

    motionContactPoint(m, 0, b, c);
    const float* cp = plcContactPoint();
    const float cx = cp[0], cz = cp[2];
    const float bx = ball->pathX[n], bz = ball->pathZ[n];
    // The direction from the contact point to the ball (x along, z against).
    const std::uint16_t g = gameAngleOfVector(plcTrunc(bx - cx), -plcTrunc(bz - cz));
    const float D = std::sqrt((bx - cx) * (bx - cx) + (bz - cz) * (bz - cz));
    // A motion without travel can never cover a distance: the largest
    // needed speed stands for that (it needs the run-up); no distance needs
    // no speed.
    const std::int32_t dist = plcTrunc(D);
    const std::int32_t u = dist == 0 ? 0 : plcSpeedFor(dist, plMotionDistance(m, static_cast<float>(a), 0, x));

    const std::int32_t e = plcD8(st.moveDir, st.facing);
    if (e < 32 && (st.speed > 5632 || (st.speed > 4608 && st.speed - 512 < u)))
        return 1;
    if (e < 66 && plcD8(b, st.facing) <= w && plcD8(g, st.facing) <= w && plcD8(g, st.moveDir) < 41)
        return u >= t ? 1 : 0;
    return 0;
}

// ------------------------------------------------------------ the pitch edge

std::int32_t Player::isAheadOffPitch(std::int32_t d)
{
    const float qx = st.pos[0] + static_cast<float>(gameAngleX(st.moveDir, d));
    const float qz = st.pos[2] + static_cast<float>(gameAngleZ(st.moveDir, d));
    if (std::fabs(qx) < 13465.0f && std::fabs(qz) < 8729.0f)
        return 0;
    // Beyond the lines the match's owner (the stadium) may still allow the
    // point; it is refused unless the owner says so.
    gamePitchEdgeMsg msg;
    msg.pos[0] = qx / 256.0f;
    msg.pos[1] = st.pos[1] / 256.0f;
    msg.pos[2] = qz / 256.0f;
    Manager* m = Manager::current();
    if (m != nullptr && m->owner != nullptr)
        zqNode::sendMessage(m->owner, msg.code, &msg);
    return msg.answer == 1 ? 0 : 1;
}

// ------------------------------------------------------------ support and the score

std::int32_t Player::isFreeToSupport()
{
    const MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (s == nullptr || m == nullptr)
        return 0;
    if (!isOffBall() && gameIsPlayerId(&s->ballControllerId))
        return 1;
    const std::uint8_t side = sideOf(*this);
    // The side's defending byte: set while the other side has the ball.
    if (s->gameSideLostBall[side] != 0)
        return 0;
    for (int i = 0; i < 2; ++i)
        if (gameRestartTaker(i) == st.playerId)
            return 0;
    if (m->cursors != nullptr && m->cursors->isHumanPlayer(this))
        return 0;
    // The other side's ball player has open space ahead of him.
    const gameAiTeam* o = gameAiTeamOf(side ^ 1);
    if (o != nullptr && o->spaceAhead != 0)
        return 0;
    if (gameSideBallPlayer(side, 0) == st.slot || gameSideBallPlayer(side, 1) == st.slot)
        return 0;
    return 1;
}

std::int32_t Player::isChasingGame()
{
    if (st.ownGoalDistSq < 104857600)
        return 0;
    Manager* m = Manager::current();
    if (m == nullptr)
        return 0;
    const std::uint8_t side = sideOf(*this);
    const TeamManager* own = m->teams[side];
    const TeamManager* other = m->teams[side ^ 1];
    if (own == nullptr || other == nullptr)
        return 0;
    const std::int32_t g = static_cast<std::int32_t>(own->scoreWord) - static_cast<std::int32_t>(other->scoreWord);
    // His own level: the match's setting moved by his ability.
    if (gameAiComLevel(this) < 2 || (plShared().optionWord & 1u) == 0)
        return 0;
    const std::int32_t minute = gameAiGameMinute();
    return (g == -2 && minute > 20) || (g == -1 && minute > 30) ? 1 : 0;
}

// ------------------------------------------------------------ skill rolls

void Player::markDirectTurn()
{
    const std::int32_t motion = plMotionId(anime);
    if (motion == 85 || motion == 86 || motion == 612 || st.savedAction != 255)
        return;
    if (ability2(10) <= 84 || plcStickWord() == 0)
        return;
    const std::uint16_t in = plInputDirection(this);
    const bool mirrored = anime != nullptr && anime->f.mirror != 0;
    const auto want = static_cast<std::uint16_t>(mirrored ? in - 0x2000 : in + 0x2000);
    // The kick direction word of the touch motions.
    if (st.workWordA == want)
        st.workByteF |= 2;
}

std::int32_t Player::skillCheck()
{
    if ((plcAbilityWord(abilities, 32) & (1u << 26)) != 0)
        return 1;
    const std::int32_t v24 = ability2(24), v10 = ability2(10);
    if (v24 >= 90 || v10 >= 90)
        return 1;
    if (static_cast<std::int32_t>(sysRandomNext() % 100) < v24 - 40)
        return 1;
    return gameRandomPercent(static_cast<std::uint16_t>(std::max(v10 - 40, 0))) ? 1 : 0;
}

}  // namespace game

std::int32_t gameCapByBallSpeed(std::int32_t a)
{
    const game::Ball* b = game::plcBall();
    return b != nullptr ? std::min(a, b->speed) : a;
}
