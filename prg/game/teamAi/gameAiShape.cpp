// The team shape: per side the foremost outfield player, the offside line
// (second-last player), the third-last player, the middle line between the
// first two and the width of the outfield players, measured every frame;
// and which side has the ball for the team tasks.
#include <cmath>
#include <cstdint>

#include "prg/game/gameEnds.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"

namespace {

constexpr float kEnd = 13465.0f;

gameAiFrameGlobals* globals()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? &s->aiFrame : nullptr;
}

game::Player* playerAt(std::uint32_t slot)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->getPlayerRef(slot) : nullptr;
}

void clearAiFlagBit2(game::Player* p)
{
    if (auto* tp = game::teamPlayerOf(p); tp != nullptr)
        tp->aiRecord.setFlagWord(tp->aiRecord.flagWord() & ~4u);
}

// One side measured in its own frame: v = x for side 0 and -x for side 1,
// so that "back" is always the low v; w likewise for z.
void measureSide(std::uint8_t side, gameAiShapeSide& out, const gameAiShapeSide& other, bool otherDone,
                 bool linesActive)
{
    const float m = static_cast<float>(gameSideAttackDir(side));
    const std::uint32_t first = side == 0 ? 1 : 12;
    float low[3] = {kEnd, kEnd, kEnd};
    std::uint8_t lowSlot[3] = {0, 0, 0};
    int counted = 0;
    float front = -kEnd;
    bool anyOutfield = false;
    float wLow = 0.0f, wHigh = 0.0f;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        game::Player* p = playerAt(slot);
        if (p == nullptr)
            continue;
        clearAiFlagBit2(p);
        if (!p->isActive())
            continue;
        const float v = m * p->st.pos[0];
        ++counted;
        // Keep the three lowest, the earlier of equals first.
        for (int k = 0; k < 3; ++k) {
            if (v < low[k]) {
                for (int j = 2; j > k; --j) {
                    low[j] = low[j - 1];
                    lowSlot[j] = lowSlot[j - 1];
                }
                low[k] = v;
                lowSlot[k] = static_cast<std::uint8_t>(slot);
                break;
            }
        }
        if (slot == first)
            continue;
        anyOutfield = true;
        if (v > front)
            front = v;
        const float w = m * p->st.pos[2];
        if (w < wLow)
            wLow = w;
        if (w > wHigh)
            wHigh = w;
    }
    // The offside line: the second-last, the last when only one counts.
    float line = counted >= 2 ? low[1] : low[0];
    std::uint8_t lineSlot = counted >= 2 ? lowSlot[1] : lowSlot[0];
    // Side 1, measured second, keeps its line a little behind side 0's front
    // (toward its own goal) while the lines are not yet drawn.
    if (side == 1 && !linesActive && otherDone) {
        line = m * other.frontX - 1024.0f;
        lineSlot = 0;
    }
    out.lineX = m * line;
    out.lineSlot = lineSlot;
    out.thirdX = m * low[2];
    out.thirdSlot = counted >= 3 ? lowSlot[2] : 0;
    if (anyOutfield)
        out.frontX = m * front;
    else if (side == 1 && otherDone)
        out.frontX = other.lineX - m * 1024.0f;
    else
        out.frontX = m * -kEnd;
    out.midX = (out.frontX + out.lineX) / 2.0f;
    out.lowZ = m * wLow;
    out.highZ = m * wHigh;

    // The thirds of the width: in real z, from the smaller to the larger.
    const float zMin = std::fmin(out.lowZ, out.highZ);
    const float zMax = std::fmax(out.lowZ, out.highZ);
    const float third = (zMax - zMin) / 3.0f;
    for (int k = 0; k < 3; ++k) {
        out.flankFront[k] = out.lineX;
        out.flankRear[k] = out.frontX;
    }
    for (std::uint32_t slot = first + 1; slot < first + 11; ++slot) {
        game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive())
            continue;
        const float z = p->st.pos[2];
        const int k = z < zMin + third ? 0 : (z > zMax - third ? 2 : 1);
        const float v = m * p->st.pos[0];
        if (v > m * out.flankFront[k])
            out.flankFront[k] = p->st.pos[0];
        if (v < m * out.flankRear[k])
            out.flankRear[k] = p->st.pos[0];
    }
}

std::uint8_t sideOfSlot(std::uint32_t slot) { return slot >= 12 ? 1 : 0; }

}  // namespace

void gameAiUpdateTeamShape()
{
    gameAiFrameGlobals* g = globals();
    game::Manager* m = game::Manager::current();
    if (g == nullptr || m == nullptr)
        return;
    measureSide(0, g->shape[0], g->shape[1], false, m->linesActive());
    measureSide(1, g->shape[1], g->shape[0], true, m->linesActive());
}

// The free kick's placement sees the lines where its players are going:
// the shape measured from the move targets.
void gameAiUpdateLines() { gameAiShapeFromTargets(); }

const gameAiShapeSide& gameAiShapeOf(std::uint8_t side)
{
    static const gameAiShapeSide none{};
    const gameAiFrameGlobals* g = globals();
    return g != nullptr && side < 2 ? g->shape[side] : none;
}

float gameAiFrontLineX(std::uint8_t side) { return gameAiShapeOf(side).frontX; }
float gameAiMidLineX(std::uint8_t side) { return gameAiShapeOf(side).midX; }
float gameAiThirdLineX(std::uint8_t side) { return gameAiShapeOf(side).thirdX; }
std::uint8_t gameAiOffsideLinePlayer(std::uint8_t side) { return gameAiShapeOf(side).lineSlot; }
std::uint8_t gameAiThirdLinePlayer(std::uint8_t side) { return gameAiShapeOf(side).thirdSlot; }

namespace game {
float gameAiOffsideLine(int side) { return gameAiShapeOf(side == 0 ? 0 : 1).lineX; }
}  // namespace game

std::uint8_t gameAiTeamPlayers(std::uint8_t a)
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return a == 0 ? 2 : 13;
    const std::uint8_t* flags = s->gameSideLostBall;
    auto answer = [a](std::uint8_t possessing) -> std::uint8_t {
        const std::uint8_t side = a != 0 ? possessing ^ 1 : possessing;
        return side == 0 ? 2 : 13;
    };
    // By the possession bytes alone: the side whose byte equals a, side 0 first.
    auto byFlags = [&]() -> std::uint8_t { return flags[0] == a ? 2 : 13; };

    // The ball-holder slot is the newest toucher in the touch history.
    const std::uint8_t h = s->gameToucherLog[0];
    if (h < 1 || h > 22)
        return byFlags();
    const std::uint8_t holderSide = sideOfSlot(h);
    const gameAiTeam* t0 = gameAiTeamOf(0);
    const gameAiTeam* t1 = gameAiTeamOf(1);
    const std::uint8_t n0 = t0 != nullptr ? t0->ballOrder[0] : 0;
    const std::uint8_t n1 = t1 != nullptr ? t1->ballOrder[0] : 0;
    const bool valid0 = n0 >= 1 && n0 <= 22;
    const bool valid1 = n1 >= 1 && n1 <= 22;
    if (flags[0] != flags[1])
        return byFlags();
    if (!valid0 || !valid1)
        return answer(holderSide);
    game::Player* p0 = playerAt(n0);
    game::Player* p1 = playerAt(n1);
    if (p0 == nullptr || p1 == nullptr)
        return answer(holderSide);
    constexpr std::int64_t kNear = 1280 * 1280;
    if (p0->st.ballDistSq < kNear || p1->st.ballDistSq < kNear) {
        const game::Player* nearer = p0->st.ballDistSq < p1->st.ballDistSq ? p0 : p1;
        return answer(sideOfSlot(nearer->st.slot));
    }
    return answer(holderSide);
}
