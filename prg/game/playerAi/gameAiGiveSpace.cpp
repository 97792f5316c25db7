// Giving the ball room: a computer player who stands too close to the ball
// holder (or, at a kick-in, to the ball) moves out of the way, the radius
// by how the holder faces him.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

using namespace aitask;

namespace {

std::uint16_t angDiff(std::uint16_t a, std::uint16_t b)
{
    const auto d = static_cast<std::uint16_t>(a - b);
    return d > 0x8000u ? static_cast<std::uint16_t>(0x10000u - d) : d;
}

bool defends(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side < 2 && s->gameSideLostBall[side] != 0;
}

// A player of a person's side.
bool personSide(const game::Player* p) { return p->st.controlKind == 1; }

// The first touch-history entry is a restart of type 1 whose kick byte
// (byte 33) is 5..8 or 12: the radius stays at its least.
bool tightRestartEntry()
{
    const gameAiDecision* d = gameAiDecisionRecord();
    if (d == nullptr || d->history[0].kindValue() != 1)
        return false;
    const std::uint8_t v = d->history[0].u8(33);
    return (v >= 5 && v <= 8) || v == 12;
}

}  // namespace

// The run out of the way: his move target becomes the point.
void plAiMoveAway(game::Player* player, std::uint8_t, float x, float z)
{
    if (player != nullptr)
        plAiMoveTo(player, x, z);
}

void plAiGiveSpace(game::Player* player)
{
    game::Player* p = player;
    const game::MatchState* s = game::gameMatch();
    const gameAiFrameGlobals* g = globals();
    const game::Manager* m = game::Manager::current();
    if (p == nullptr || s == nullptr || g == nullptr || m == nullptr || m->ball == nullptr)
        return;
    if (g->aiHold != 0 || s->restartType > 1)
        return;
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* o = gameAiTeamOf(side ^ 1);
    if (o == nullptr)
        return;
    const std::uint8_t beh = behaviour(p);
    // His own level: the match's setting moved by his ability.
    const std::int32_t level = gameAiComLevel(p);
    if (s->restartType == 0) {
        if (defends(side)) {
            if (beh == 39 || o->goalPathOpen != 0 || o->spaceAhead != 0)
                return;
            if (personSide(p) && (level > 4 || (level > 3 && gameAiAssistTest(p) != 0)) &&
                (beh == 51 || beh == 53 || p->st.role < 8))
                return;
        } else {
            game::TeamPlayer* tp = asTeamPlayer(p);
            const std::uint8_t sub = tp != nullptr ? tp->aiRecord.subStep : 0;
            if (beh == 0 || (beh == 8 && sub == 0) || beh == 12)
                return;
        }
    }

    game::Player* holder = possessor();
    const game::Player* R = holder != nullptr ? holder : gameAiPlayerOfSlot(ballPlayer(side, 0));
    float px = 0.0f, pz = 0.0f, radius = 1536.0f;
    if (s->restartType == 1) {
        px = m->ball->pos[0];
        pz = m->ball->pos[2];
        radius = 2342.4f;
    } else {
        if (R == nullptr)
            return;
        px = R->st.pos[0];
        pz = R->st.pos[2];
        if (!plAiSideHasBallTest(p)) {
            radius = personSide(p) && level == 0 ? 2560.0f : 1536.0f;
        } else {
            const std::uint16_t a = angDiff(R->st.facing, R->angleToPoint(p->st.pos[0], p->st.pos[2]));
            if (a > 0x1000)
                radius = 2304.0f - static_cast<float>((a - 0x1000) / 16);
            else if (a < 0x1000)
                radius = 2304.0f + static_cast<float>((0x1000 - a) / 8);
            else
                radius = 2304.0f;
            if (radius < 1536.0f || (holder == nullptr && tightRestartEntry()))
                radius = 1536.0f;
        }
    }
    const float tx = p->st.targetX - px, tz = p->st.targetZ - pz;
    if (tx * tx + tz * tz > 5120.0f * 5120.0f) {
        radius -= 512.0f;
        if (radius < 1536.0f)
            radius = 1536.0f;
    }
    const float dx = p->st.pos[0] - px, dz = p->st.pos[2] - pz;
    if (!(dx * dx + dz * dz < radius * radius))
        return;
    const std::uint8_t first = ballPlayer(side, 0);
    const game::Player* F = gameAiPlayerOfSlot(first);
    if (F != nullptr && (F->st.action == 5 || F->st.action == 6))
        return;
    plAiMoveAway(p, first, px + 1024.0f, pz);
}
