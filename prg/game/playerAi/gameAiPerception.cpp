// The players' perception: where the ball and both goals lie, the angle and
// distance to every other active player with each side's players ordered
// nearest first, and each side's order of players by their distance to the
// ball.
#include <atomic>
#include <cmath>

#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysMath.h"

namespace {

constexpr float kGoalLineX = 13465.0f;
constexpr std::uint8_t kNone = 0xFF;

// The bubble sort both orders use: pass j compares the neighbours at
// 0..j, ends at the first empty entry and swaps only on strictly greater,
// so equal keys keep player-number order and a NaN never swaps. Where the
// keys are ordered (no NaN among them) that is the one stable order of the
// entries before the first empty one, which an insertion sort reaches with
// fewer comparisons; keys with a NaN among them take the bubble sort's own
// passes.
template <class Greater>
void sortRow(std::uint8_t row[11], Greater greater, bool ordered)
{
    if (ordered) {
        for (int i = 1; i < 11 && row[i] != kNone; ++i) {
            const std::uint8_t x = row[i];
            int j = i;
            for (; j > 0 && greater(row[j - 1], x); --j)
                row[j] = row[j - 1];
            row[j] = x;
        }
        return;
    }
    for (int j = 10; j >= 1; --j) {
        for (int i = 0; i < j; ++i) {
            if (row[i + 1] == kNone)
                break;
            if (greater(row[i], row[i + 1])) {
                const std::uint8_t t = row[i];
                row[i] = row[i + 1];
                row[i + 1] = t;
            }
        }
    }
}

// The angles between the players, once for each pair a step. The vector from
// j to i is the opposite of the one from i to j (float subtraction and the
// truncation toward zero are both symmetric), so the atan2 of one side gives
// the other's by adding or taking away pi. The kept angle is within 1e-12 of
// atan2's (sysAtan2ForFloat), so the sum is within 1e-12 of what atan2
// itself answers for the opposite vector; wherever a float rounding step
// lies within kSlack of it the angle could come out one unit apart, and
// atan2 is asked after all.
// The players sense in slot order, so a player keeps what he worked out for
// the higher slots and reads what the lower ones kept for him. An entry is
// used only for the exact vector it was made for or its exact opposite, so
// a stale one never is: the table saves work, it never changes an angle.
struct PairAngle {
    std::int32_t a = 0, b = 0;
    double radians = 0.0;  // within 1e-12 of atan2's, rounding to its float
    bool made = false;
};
constexpr std::uint32_t kPairSlots = 23;
thread_local PairAngle pairAngles[kPairSlots][kPairSlots];
// A match put back to an earlier frame starts every table afresh, so that
// what a thread kept from the frames played after it can never be read.
std::atomic<std::uint32_t> pairAnglesEpoch{0};
thread_local std::uint32_t pairAnglesEpochSeen = 0;

void pairAnglesCheckEpoch()
{
    const std::uint32_t now = pairAnglesEpoch.load(std::memory_order_relaxed);
    if (now == pairAnglesEpochSeen)
        return;
    for (auto& row : pairAngles)
        for (PairAngle& e : row)
            e = PairAngle{};
    pairAnglesEpochSeen = now;
}

constexpr double kPi = 3.141592653589793;
constexpr double kSlack = 1e-9;

bool opposite(std::int32_t x, std::int32_t y)
{
    return static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y) == 0u;
}

std::uint16_t pairAngle(std::uint32_t from, std::uint32_t to, std::int32_t a, std::int32_t b)
{
    if (from >= kPairSlots || to >= kPairSlots)
        return gameAngleOfVector(a, b);
    pairAnglesCheckEpoch();
    if (to < from) {
        const PairAngle& kept = pairAngles[to][from];
        if (kept.made && opposite(kept.a, a) && opposite(kept.b, b) && (a != 0 || b != 0)) {
            const double turned = kept.radians > 0.0 ? kept.radians - kPi : kept.radians + kPi;
            if (static_cast<float>(turned - kSlack) == static_cast<float>(turned + kSlack))
                return gameAngleOfRadians(turned);
        }
    }
    // A pair neither of whom moved since the last step has the same vector
    // and so the same angle. The row of the higher slot keeps its own
    // vectors there, where no lower slot ever looks.
    PairAngle& mine = pairAngles[from][to];
    if (mine.made && mine.a == a && mine.b == b)
        return gameAngleOfRadians(mine.radians);
    const double radians = sysAtan2ForFloat(static_cast<double>(b), static_cast<double>(a));
    mine = PairAngle{a, b, radians, true};
    return gameAngleOfRadians(radians);
}

bool isBallPlayer(const game::Player& p)
{
    const std::uint8_t side = (p.st.playerId & 7) == 1 ? 1 : 0;
    return p.st.slot == gameSideBallPlayer(side, 0) || p.st.slot == gameSideBallPlayer(side, 1);
}

}  // namespace

void gameAiPairAnglesForget() { pairAnglesEpoch.fetch_add(1, std::memory_order_relaxed); }

std::uint32_t gameAiTeamFrameCounter() { return static_cast<std::uint32_t>(plShared().frameCounter); }

std::uint32_t gameAiStepFrames(std::uint32_t n) { return gameScaleFrames(n); }

std::uint8_t gameSideBallPlayer(std::uint8_t side, int which)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->cursors == nullptr || side > 1 || which < 0 || which > 1)
        return kNone;
    return m->cursors->ballPlayerPair(side)[which];
}

void plAiSense(game::Player* player, std::uint8_t full)
{
    if (player == nullptr)
        return;
    game::Manager* m = game::Manager::current();
    game::Ball* ball = m != nullptr ? m->ball : nullptr;
    plState& s = player->st;
    const bool whole = full != 0 || (s.slot & 1u) == (gameAiTeamFrameCounter() & 1u) || isBallPlayer(*player);

    // The ball: its present place, and the predicted place of this moment.
    if (ball != nullptr) {
        s.ballAngle = player->angleToPoint(ball->pos[0], ball->pos[2]);
        std::uint32_t step = gameAiStepFrames(0);
        if (step >= static_cast<std::uint32_t>(game::kBallPathFrames))
            step = game::kBallPathFrames - 1;
        const float d = player->distSqToPointF(ball->pathX[step], ball->pathZ[step]);
        const auto sq = static_cast<std::uint32_t>(static_cast<std::int64_t>(d));
        s.ballDistSq = static_cast<std::int32_t>(sq);
        s.ballDist = static_cast<std::int32_t>(std::sqrt(static_cast<double>(sq)));
    }
    if (!whole)
        return;

    const float dir = s.attackDir < 0 ? -1.0f : 1.0f;
    s.ownGoalAngle = player->angleToPoint(-dir * kGoalLineX, 0.0f);
    s.ownGoalDistSq = static_cast<std::int32_t>(player->distSqToPointF(-dir * kGoalLineX, 0.0f));
    s.goalAngle = player->angleToPoint(dir * kGoalLineX, 0.0f);
    s.goalDistSq = static_cast<std::int32_t>(player->distSqToPointF(dir * kGoalLineX, 0.0f));

    if (m == nullptr)
        return;
    const float* own = player->getPositionRef();
    for (int row = 0; row < 2; ++row) {
        std::uint8_t* list = s.nearBySide[row];
        for (int i = 0; i < 11; ++i)
            list[i] = kNone;
        int n = 0;
        for (std::uint32_t number = 1 + 11u * row; number <= 11u + 11u * row; ++number) {
            const game::Player* other = m->getPlayerRef(number);
            if (other == nullptr || other == player || other->st.active == 0)
                continue;
            list[n++] = static_cast<std::uint8_t>(number);
            const float* p = other->getPositionRef();
            const auto across = static_cast<std::int32_t>(p[0] - own[0]);
            const auto against = static_cast<std::int32_t>(own[2] - p[2]);
            s.angleTo[number] = pairAngle(s.slot, number, across, against);
            const float dx = own[0] - p[0];
            const float dz = own[2] - p[2];
            s.distSqTo[number] = dx * dx + dz * dz;
        }
        bool ordered = true;
        for (int i = 0; i < n; ++i)
            ordered = ordered && !std::isnan(s.distSqTo[list[i]]);
        sortRow(list, [&s](std::uint8_t a, std::uint8_t b) { return s.distSqTo[a] > s.distSqTo[b]; }, ordered);
    }
}

void plAiSenseAll()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t number = 1; number <= 22; ++number)
        if (game::Player* p = m->getPlayerRef(number); p != nullptr)
            plAiSense(p, 1);
}

void gameAiOrderByBallDistance()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (int row = 0; row < 2; ++row) {
        const std::uint32_t first = 1 + 11u * row;
        const game::Player* lead = m->getPlayerRef(first);
        // The record of the side of the walk's first player.
        const int side = lead != nullptr ? ((lead->st.playerId & 7) == 1 ? 1 : 0) : row;
        gameAiTeam* team = m->teamWork[side];
        if (team == nullptr)
            continue;
        std::uint8_t* order = team->ballOrder;
        for (int i = 0; i < 11; ++i)
            order[i] = kNone;
        int n = 0;
        for (std::uint32_t number = first; number < first + 11u; ++number) {
            const game::Player* p = m->getPlayerRef(number);
            if (p != nullptr && p->st.active != 0)
                order[n++] = static_cast<std::uint8_t>(number);
        }
        sortRow(order, [m](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint32_t>(m->getPlayerRef(a)->st.ballDistSq) >
                   static_cast<std::uint32_t>(m->getPlayerRef(b)->st.ballDistSq);
        }, true);
    }
}

// The restart AI step of the players' pass: with the perception pass right
// after it, it brings the sides' ball-distance order up to date.
void gameAiRestartStep() { gameAiOrderByBallDistance(); }
