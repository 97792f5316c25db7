// The team questions over both sides' players and shapes.
#include "prg/game/teamAi/gameAiTeamPredicates.h"

#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"

using aitask::dirOf;
using aitask::playerAt;
using aitask::sideOf;

namespace {

// The x of the goal lines, taken with the sign of the attacking direction. In the shape code it is
// also the starting extreme of the minimum and maximum searches.
constexpr float kEnd = 13465.0f;

// Slots 1 to 11 are side 0 and 12 to 22 side 1, each block starting with its keeper.
std::uint8_t sideOfSlot(std::uint32_t slot) { return slot >= 12 ? 1 : 0; }

}  // namespace

bool plAiLineNearOwn(const game::Player* player, float d)
{
    // Measured along x only and in either direction, against the front of his own side and not its
    // lineX.
    return player != nullptr && std::fabs(gameAiShapeOf(sideOf(player)).frontX - player->st.pos[0]) < d;
}

float gameAiOwnLineInOwnHalf(const game::Player* player)
{
    if (player == nullptr)
        return 0.0f;
    const float line = gameAiShapeOf(sideOf(player)).lineX;
    // Multiplying by the attacking direction makes the own half negative for both sides: with
    // direction -1 a line at 3000 gives -3000 and is returned, while one at -500 gives 500 and
    // yields 0.
    return line * dirOf(player) <= 0.0f ? line : 0.0f;
}

std::uint8_t gameAiSlotsOpposed(std::uint8_t a, std::uint8_t b)
{
    if (b == 0)
        return 255;
    return (a < 12) != (b < 12) ? 1 : 0;
}

std::int32_t plAiBehaviourClass(const game::Player* player) { return player != nullptr ? aitask::behaviourClass(player) : 0; }

std::int32_t plAiCursorState(const game::Player* player)
{
    game::Manager* m = game::Manager::current();
    if (player == nullptr || m == nullptr || m->cursors == nullptr)
        return 0;
    // The first cursor with a controller that holds him decides; cursors with controller 255 are
    // passed over.
    for (const gameCursor& c : m->cursors->cursor)
        if (c.controller != 255 && c.held == player->st.slot)
            return c.mode <= 1 ? 2 : 1;
    return 0;
}

bool gameAiIsWingRunner(const game::Player* player)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(sideOf(player)) : nullptr;
    if (t == nullptr)
        return false;
    const std::uint8_t s = player->st.slot;
    return s == t->roleSlot9 || s == t->roleSlot10 || s == t->roleSlot11;
}

std::int32_t gameAiCountBehaviour(std::uint8_t behaviour, std::uint8_t sideFlag)
{
    return aitask::countBehaviour(sideFlag != 0 ? 1 : 0, behaviour);
}

bool plAiTraitRoll(const game::Player* player) { return player != nullptr && aitask::traitRoll(player); }

bool plAiStandsStill(const game::Player* player)
{
    if (player == nullptr || player->st.speed > 3584)
        return false;
    return aitask::markTarget(player) != 0 || player->st.speed == 0 || aitask::pairTimer(player) > 5;
}

std::int32_t gameAiCountForwardClass2(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t side = sideOf(player);
    const float mid = gameAiShapeOf(side).midX;
    std::int32_t n = 0;
    for (std::uint32_t slot = aitask::keeperSlot(side); slot < aitask::keeperSlot(side) + 11; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q == nullptr || q == player || !q->isActive())
            continue;
        const float d = dirOf(q);
        // Both sides of the comparison carry the direction, so "level with or ahead of the middle"
        // works for either end: with d -1 and mid -1000, a man at -1500 counts as 1500 >= 1000.
        if (aitask::behaviourClass(q) == 2 && d * q->st.pos[0] >= d * mid)
            ++n;
    }
    return n;
}

// The slot only picks the side, so every slot of a side gives the same count.
std::int32_t gameAiCountDefenders(std::uint8_t slot, bool near) { return aitask::countDefenders(sideOfSlot(slot), near); }

std::int32_t gameAiCountForwards(std::uint8_t slot, bool near) { return aitask::countForwards(sideOfSlot(slot), near); }

bool plAiAheadOfPlay(const game::Player* player)
{
    const game::MatchState* s = game::gameMatch();
    if (player == nullptr || s == nullptr)
        return false;
    const std::uint8_t side = sideOf(player);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr || gameAiBallInAttackZone(player) || s->gameSideLostBall[side] == 1)
        return false;
    const float d = t->attackDir;
    const float extra = aitask::behaviour(player) == 29 ? 512.0f : 0.0f;
    // With the ball at 3000 and d 1 he must be at 952 or further on; behaviour 29 lowers that to
    // 440. Being exactly on the limit counts as ahead.
    return !(aitask::ballX() * d - 2048.0f - extra > player->st.pos[0] * d) && aitask::behaviourClass(player) == 0;
}

void gameAiAimBehindOffside(game::Player* player)
{
    if (player == nullptr)
        return;
    const std::uint8_t side = sideOf(player);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    const float d = t->attackDir;
    // Only a player beyond the other side's line gets a new point; otherwise the team's placePoint
    // stays as it was.
    if (!(player->st.pos[0] * d > gameAiShapeOf(side ^ 1).lineX * d))
        return;
    // 1024 back toward his own goal, kept within 0x2000 of where he runs.
    const auto back = static_cast<std::uint16_t>(player->st.baseFacing + 0x8000);
    // The signed 16-bit difference wraps to the shorter turn. With back 0x8000 and moveDir 0x1000
    // it is 0x7000, so the angle is held to 0x3000, 45 degrees off his run; with moveDir 0x7000 it
    // is 0x1000 and back is used unchanged.
    const auto off = static_cast<std::int16_t>(static_cast<std::uint16_t>(back - player->st.moveDir));
    std::uint16_t a = back;
    if (off > 0x2000)
        a = static_cast<std::uint16_t>(player->st.moveDir + 0x2000);
    else if (off < -0x2000)
        a = static_cast<std::uint16_t>(player->st.moveDir - 0x2000);
    // The point belongs to the team, not the player, so a later call for a team-mate overwrites
    // it.
    t->placePoint[0] = player->st.pos[0] + gameAngleXf(a, 1024.0f);
    t->placePoint[1] = player->st.pos[2] + gameAngleZf(a, 1024.0f);
    if (auto* tp = dynamic_cast<game::TeamPlayer*>(player); tp != nullptr)
        tp->aiRecord.setTargetOffset(0.0f, 0.0f);
}

// True as soon as one active opponent other than the ball holder is either running at goal or
// within reach of the ball. Players with a role above 9 always get false.
bool gameAiOpponentBreaking(const game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (player == nullptr || m == nullptr || m->ball == nullptr || s == nullptr || player->st.role > 9)
        return false;
    const std::uint8_t side = sideOf(player);
    const std::uint8_t other = side ^ 1;
    const float line = gameAiShapeOf(side).lineX;
    const game::Player* holder = gameIsPlayerId(&s->ballControllerId) ? gameGetPlayerById(&s->ballControllerId) : nullptr;
    for (std::uint32_t slot = aitask::keeperSlot(other); slot < aitask::keeperSlot(other) + 11; ++slot) {
        const game::Player* o = playerAt(slot);
        if (o == nullptr || o == holder || !o->isActive())
            continue;
        const float od = dirOf(o);
        const auto goalSq = static_cast<std::uint32_t>(o->st.goalDistSq);
        // The running test needs more than half of this: above 3200 without a penalty, above 2600
        // with a penalty of 100.
        const std::int32_t full = 6400 - 12 * static_cast<std::int32_t>(o->st.speedPenalty);
        // The second distance is what he still has to run to this side's line, negative once he is
        // past it. With od 1, the line at 5000 and him at 3000 it is 2000, near enough. He must
        // also be heading within 45 degrees of the goal.
        const bool running = (goalSq < 6654u * 6654u || od * (line - o->st.pos[0]) < 2560.0f) &&
                             plAngleDiff(o->st.moveDir, o->st.goalAngle) < 8192 && o->st.speed > full / 2;
        // The ball-to-goal distance squared / 8448 times his speed squared
        // needs 64 bits.
        const float gx = od * kEnd;
        const float bdx = m->ball->pos[0] - gx, bdz = m->ball->pos[2];
        const auto ballGoalSq = static_cast<std::int64_t>(bdx * bdx + bdz * bdz);
        // The division comes first and drops the remainder, so a squared distance below 8448 gives
        // a reach of 0, as does a speed of 0; the strict comparison below then fails.
        const std::int64_t reach = ballGoalSq / 8448 * static_cast<std::int64_t>(o->st.speed) * o->st.speed;
        const bool ontoBall = static_cast<std::int64_t>(static_cast<std::uint32_t>(o->st.ballDistSq)) < reach;
        if (running || ontoBall)
            return true;
    }
    return false;
}

void gameAiShapeFromTargets()
{
    game::MatchState* st = game::gameMatch();
    game::Manager* m = game::Manager::current();
    if (st == nullptr || m == nullptr)
        return;
    // Side 0 must be worked out first, because side 1 may take its line or front from side 0's
    // fresh values.
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiShapeSide& out = st->aiFrame.shape[side];
        const gameAiShapeSide& other = st->aiFrame.shape[side ^ 1];
        const float mirror = static_cast<float>(gameSideAttackDir(side));
        // The two lowest targets, seen in the side's own attacking direction. Targets of -13000,
        // -9000 and -8500 leave -13000 and -9000, and the second becomes the line.
        float low[2] = {kEnd, kEnd};
        int counted = 0;
        float front = -kEnd;
        bool anyOutfield = false;
        for (std::uint32_t slot = aitask::keeperSlot(side); slot < aitask::keeperSlot(side) + 11; ++slot) {
            const game::Player* p = playerAt(slot);
            if (p == nullptr || !p->isActive())
                continue;
            const float v = mirror * p->st.targetX;
            ++counted;
            if (v < low[0]) {
                low[1] = low[0];
                low[0] = v;
            } else if (v < low[1]) {
                low[1] = v;
            }
            // The keeper counts toward the line but never toward the front.
            if (slot == aitask::keeperSlot(side))
                continue;
            anyOutfield = true;
            if (v > front)
                front = v;
        }
        float line = counted >= 2 ? low[1] : low[0];
        if (side == 1 && !m->linesActive())
            line = -(other.frontX + 1024.0f);
        out.lineX = mirror * line;
        if (anyOutfield)
            out.frontX = mirror * front;
        else if (side == 1)
            out.frontX = other.lineX + 1024.0f;
        else
            out.frontX = mirror * -kEnd;
        out.midX = (out.frontX + out.lineX) / 2.0f;
    }
}

std::int32_t gameAiFrontReceiversInto(const game::Player* player, std::int32_t mode, std::uint8_t marks[10])
{
    if (player == nullptr)
        return 0;
    const float d = dirOf(player);
    const std::uint16_t b = player->angleToPoint(d * 12057.0f, 0.0f);
    // This early return leaves marks untouched, so a caller that reads them must clear them
    // beforehand.
    if (plAiCountInConeCore(player, b, 8192, kEnd * kEnd, 2) == 0)
        return 0;
    for (int i = 0; i < 10; ++i)
        marks[i] = 0;
    const std::uint8_t side = sideOf(player);
    // The opposing keeper, whose facing the mode 1 test uses; if he is missing, that test is
    // skipped.
    const game::Player* keeper = playerAt(side == 0 ? 12 : 1);
    const float pz = player->st.pos[2];
    std::int32_t count = 0;
    for (std::uint32_t k = 0; k < 10; ++k) {
        const game::Player* q = playerAt(aitask::firstOutfield(side) + k);
        if (q == nullptr || q == player || !q->isActive())
            continue;
        const float qx = q->st.pos[0], qz = q->st.pos[2];
        if (std::fabs(qx) < 8240.0f || std::fabs(qz) >= 4904.0f)
            continue;
        // On the player's own side of the pitch, a team-mate wider than 2856 or wider than the
        // player is dropped. With pz 1000, a qz of 1500 is out and 800 stays, while -4000 lies
        // across the pitch and stays.
        if ((qz < 0.0f) == (pz < 0.0f) && (std::fabs(qz) > 2856.0f || std::fabs(qz) > std::fabs(pz)))
            continue;
        // Mode 1 drops a team-mate faster than 5376 whose heading is within 90 degrees of the way
        // that keeper faces.
        if (mode == 1 && keeper != nullptr && plAngleDiff(keeper->st.baseFacing, plAiHeading(q)) < 0x4000 &&
            q->st.speed > 5376)
            continue;
        // The distance check above accepts both ends of the pitch; this keeps only the attacked
        // one.
        if (qx * d > 0.0f) {
            ++count;
            marks[k] = 1;
        }
    }
    return count;
}

std::int32_t gameAiFindFrontReceiver(const game::Player* player, std::int32_t mode)
{
    std::uint8_t marks[10] = {};
    return gameAiFrontReceiversInto(player, mode, marks);
}
