// The formation place of a computer outfield player: his two grid codes
// read against a reference point (the ball, where it will land, the
// restart spot or a fixed point, by the kind of restart), so that the
// whole side slides with the play.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"

namespace {

constexpr float kHalfLength = 13465.0f;
constexpr float kHalfWidth = 8729.0f;
constexpr std::uint32_t kLastCell = 104;

// The centre of grid cell c along the pitch and across it. A code beyond
// the grid (team data is not trusted) reads the last cell.
float cellX(std::uint32_t c)
{
    if (c > kLastCell)
        c = kLastCell;
    return -kHalfLength + (static_cast<float>(c) + 0.5f) * (2.0f * kHalfLength / 105.0f);
}

float cellZ(std::uint32_t c)
{
    if (c > kLastCell)
        c = kLastCell;
    return -kHalfWidth + (static_cast<float>(c) + 0.5f) * (2.0f * kHalfWidth / 105.0f);
}

float limit(float v, float l) { return v > l ? l : (v < -l ? -l : v); }
float absf(float v) { return v < 0.0f ? -v : v; }

// Where the play is in open play: the held ball's spot, the landing point,
// just ahead of the player on the ball, or where the ball is about to be.
void openPlayReference(const game::Manager* m, const game::MatchState* s, float* x, float* z)
{
    const game::Ball* b = m->ball;
    if (b->touchKind == 1) {
        *x = gameAiBallPointX();
        *z = gameAiBallPointZ();
        return;
    }
    if (s->ballLandingPoint[0] != 0x7FFF) {
        *x = static_cast<float>(s->ballLandingPoint[0]);
        *z = static_cast<float>(s->ballLandingPoint[1]);
        return;
    }
    if (gameIsPlayerId(&s->ballControllerId)) {
        if (const game::Player* h = gameGetPlayerById(&s->ballControllerId); h != nullptr) {
            const float ahead = static_cast<float>(h->st.speed / 4 + 1024);
            *x = h->st.pos[0] + gameAngleXf(h->st.facing, ahead);
            *z = h->st.pos[2] + gameAngleZf(h->st.facing, ahead);
            return;
        }
    }
    std::uint32_t n = gameAiStepFrames(10);
    if (n >= static_cast<std::uint32_t>(game::kBallPathFrames))
        n = game::kBallPathFrames - 1;
    *x = b->pathX[n];
    *z = b->pathZ[n];
}

}  // namespace

void gameAiFormationTarget(game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (player == nullptr || m == nullptr || m->ball == nullptr || s == nullptr)
        return;
    const std::uint8_t side = (player->st.playerId & 7) == 1 ? 1 : 0;
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    const float a = player->st.attackDir < 0 ? -1.0f : 1.0f;
    const std::uint32_t index = (static_cast<std::uint32_t>(player->st.slot) + 11u - 2u) % 11u;
    const std::uint32_t e = index < 10 ? t->formationGrid[0][index] : 0;
    const std::uint32_t d = index < 10 ? t->formationGrid[1][index] : 0;

    const float zLow = cellZ(d) - 2048.0f;
    const float zHigh = cellZ(d) + 2048.0f;
    const float xDef = cellX(e);
    const float xAtt = cellX(e + 40);

    const game::Ball* b = m->ball;
    float rx = 0.0f, rz = 0.0f;
    switch (s->restartKind) {
    case 0:
        openPlayReference(m, s, &rx, &rz);
        // Small moves of the play keep the old reference so the side does
        // not jitter.
        if (absf(rx - t->formationOffsetX) < 1536.0f)
            rx = t->formationOffsetX;
        if (absf(rz - t->formationOffsetZ) < 1536.0f)
            rz = t->formationOffsetZ;
        break;
    case 1: case 2: case 3:
        gameGetRestartPosition(&rx, &rz);
        break;
    case 6:
        rx = b->pos[0] < 0.0f ? -12057.0f : 12057.0f;
        rz = b->pos[2] < 0.0f ? -2344.0f : 2344.0f;
        break;
    case 7:
        rx = -a * 6732.5f;
        rz = 0.0f;
        break;
    default:
        rx = b->pos[0];
        rz = b->pos[2];
        break;
    }
    rx = limit(rx, kHalfLength);
    rz = limit(rz, kHalfWidth);
    t->formationOffsetX = rx;
    t->formationOffsetZ = rz;

    const float f = rx * 30.0f / kHalfLength;
    // The places are drawn for the side's end in this period: the formation
    // grid runs from the goal a side defends to the one it attacks.
    const bool towardPlusX = a > 0.0f;
    const float l = !towardPlusX ? rz * 20.0f / 10777.0f : rz * 20.0f / -10777.0f;
    float x = 0.0f, z = 0.0f;
    if (towardPlusX) {
        x = ((30.0f - f) * xDef + (30.0f + f) * xAtt) / 60.0f;
        z = ((20.0f - l) * zHigh + (l + 20.0f) * zLow) / 40.0f;
    } else {
        x = ((30.0f + f) * xDef + (30.0f - f) * xAtt) / -60.0f;
        z = ((20.0f - l) * zHigh + (l + 20.0f) * zLow) / -40.0f;
    }
    t->placePoint[0] = limit(x, 13337.0f);
    t->placePoint[1] = limit(z, 8601.0f);
}
