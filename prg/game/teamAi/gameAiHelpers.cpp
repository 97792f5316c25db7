// The computer skill level's global value and the AI helpers around it.
#include "prg/game/teamAi/gameAiHelpers.h"

#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Answers questions about a single player for the computer's decisions: where he is heading,
// whether he is busy, how the ball or an opponent moves relative to him, and whether a chance roll
// succeeds. The small helpers here feed the public ones; multiplying by the attack direction lets
// one set of pitch limits serve both ends. Angles are 16-bit with a full turn of 0x10000, so
// differences wrap by themselves. Null players give 0 or false, and several answers rest on
// plAiHeading.
std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
std::int32_t fullSpeed(const game::Player* p) { return 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty); }
// A number outside 1..22 falls back to player 1 instead of null, so callers that index by slot
// must check the range themselves.
game::Player* playerAt(std::uint32_t n)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->getPlayerRef(n >= 1 && n <= 22 ? n : 1) : nullptr;
}
bool inPossession()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}
std::uint32_t framesPerSecond() { return gameScaleFrames(60); }
// The foot bit and the on-side test of the foot-side helpers.
bool footOnSide(const game::Player* p)
{
    const std::uint8_t foot = p->abilities != nullptr ? (p->abilities[0] & 1u) : 0;
    const float dz = dirOf(p) * p->st.pos[2];
    // The sign of z is turned to the player's attacking direction first. A player exactly on z = 0
    // is on neither foot's side.
    return foot == 0 ? dz < 0.0f : dz > 0.0f;
}

}  // namespace

std::int32_t gameAiComLevel()
{
    const std::int32_t l = gameComLevelSetting();
    return l >= 5 ? 5 : l <= 0 ? 0 : l;
}

// Picks a base heading from the action, then turns it toward the goal angle by at most 16 units.
// Base 0x1000 with goal 0x2000 gives 0x1010, while goal 0x1008 is returned as it is.
std::uint16_t plAiHeading(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    const plState& s = player->st;
    std::uint16_t h = s.facing;
    switch (s.action) {
    case 2: h = s.workWordA; break;  // the challenge's direction
    case 19: h = s.subState == 48 ? s.moveDir : s.facing; break;
    default:
        if (!inPossession() && s.speed > fullSpeed(player) / 2)
            h = s.moveDir;
        break;
    }
    const std::uint16_t g = s.goalAngle;
    // The signed 16-bit difference takes the shorter way round: from 0xFFF0 to 0x0010 it is 32,
    // not a near full turn back, and the result wraps to 0.
    const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(g - h));
    std::uint16_t r = g;
    if (d > 16 || d < -16)
        r = static_cast<std::uint16_t>(h + (d > 0 ? 16 : -16));
    // 0xFFFF stands for "no direction" among the team AI's angles, so a real heading must not
    // carry that value.
    return r == 0xFFFF ? 0 : r;
}

// For action 2 the sub-state sets how far the heading may differ from the facing before he counts
// as busy. With nobody in possession he is busy whatever the angle, except in the sub-states that
// return directly from the switch.
bool plAiIsBallControlBusy(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const plState& s = player->st;
    if (s.action == 14)
        return s.subState == 21 || s.subState == 24;
    if (s.action != 2)
        return false;
    std::uint32_t w = 0x2000;
    switch (s.subState) {
    case 8: w = 0xE00; break;
    case 16: w = 0x1C00; break;
    case 88: w = 0x4000; break;
    case 160: return false;
    case 48: case 50: case 82: case 241: return gameAiComLevel(player) == 5;
    default: break;
    }
    return plAngleDiff(plAiHeading(player), s.facing) > w || !inPossession();
}

bool plAiIsTurning(const game::Player* player)
{
    return player != nullptr && (player->st.action == 3 || player->st.action == 25);
}

bool plAiIsChallenging(const game::Player* player) { return player != nullptr && player->st.action == 2; }

bool plAiHasRatedTeamMate(const game::Player* player)
{
    if (player == nullptr)
        return false;
    // The ten slots after each side's first are searched: 2..11 or 13..22, leaving out 1 and 12.
    const std::uint32_t first = sideOf(player) == 0 ? 2 : 13;
    for (std::uint32_t n = first; n < first + 10; ++n) {
        const auto* q = dynamic_cast<const game::TeamPlayer*>(playerAt(n));
        if (q != nullptr && q != player && q->isActive() && q->aiRecord.rest[6] >= 20)
            return true;
    }
    return false;
}

std::int32_t plAiLevelPenaltyPercent(const game::Player* player)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(sideOf(player)) : nullptr;
    if (t == nullptr || player->st.role == 0)
        return 0;
    // With s at 40 the penalty is 40 percent at levels 0 and 1, 22 at level 2 and 16 at level 3.
    // Other levels, like role 0, give 0.
    const std::int32_t s = datmanScaleAbove(player->ability(12), 30);
    switch (t->comLevel) {
    case 0: case 1: return 50 - s / 4;
    case 2: return 30 - s / 5;
    case 3: return 20 - s / 10;
    default: return 0;
    }
}

// Builds a percentage from the trait, raises it when the side is not leading, cuts it by position
// and squad byte, then rolls. A successful roll still counts only for the ball holder under
// pressure.
bool plAiTraitMoveRoll(game::Player* player)
{
    const game::MatchState* st = game::gameMatch();
    const game::Manager* m = game::Manager::current();
    if (player == nullptr || st == nullptr || m == nullptr)
        return false;
    const std::uint8_t side = sideOf(player);
    const std::uint32_t minutes = st->status.timer.remainingFrames / (60u * framesPerSecond());
    const std::int32_t own = m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
    const std::int32_t other = m->teams[side ^ 1] != nullptr ? m->teams[side ^ 1]->scoreWord : 0;
    const std::int32_t d = own - other;
    // The 2-bit trait: bits 27-28 of the ninth ability word.
    static constexpr std::int32_t kChance[4] = {0, 5, 10, 20};
    std::int32_t c = player->abilities != nullptr ? kChance[(player->abilities[35] >> 3) & 3u] : 0;
    const std::int32_t period = st->status.timer.period;
    // Whole-number steps: a chance of 5 becomes 7 here and 20 becomes 30, while the later periods
    // double it to 10 and 40.
    if (period == 0 && d <= 0 && minutes >= 35)
        c = 15 * c / 10;
    else if (period >= 1 && d <= 0)
        c = 2 * c;
    if (!plAiInAttackedPenaltyArea(player)) {
        const float e = dirOf(player) * player->st.pos[0];
        // Outside the area a fifth of the chance remains in the central zone before it, so 40
        // becomes 8. Elsewhere it is 0 and no roll can succeed.
        c = e > 9008.0f && std::fabs(player->st.pos[2]) < 5288.0f ? 2 * c / 10 : 0;
    }
    if (const game::TeamManager* t = m->teams[side]; t != nullptr && player->st.slot >= 1 && player->st.slot <= 22) {
        // Both sides' slots map to places 0..10, so slots 2 and 13 both read place 1.
        const std::uint32_t pos = (player->st.slot - 1u) % 11u;
        if (gameTeamSquadByte(t, t->order[pos]) != 0)
            c = c / 10;
    }
    // The random number is drawn before the holder is tested, so moving that test ahead of it
    // would change how many numbers are used up.
    const bool roll = static_cast<std::int32_t>(sysRandomNext() % 100u) < c;
    const bool holder = gameIsPlayerId(&st->ballControllerId) && st->ballControllerId == player->st.playerId;
    return roll && holder && (player->st.jostleTime != 0 || plAiOpponentWithin(player, 16384.0f));
}

bool plAiOnFootSide(const game::Player* player)
{
    if (player == nullptr || player->abilities == nullptr || ((player->abilities[28] >> 3) & 7u) == 7u)
        return false;
    const bool onSide = footOnSide(player);
    // Facing within 45 degrees of the base direction keeps the foot's side, and facing within 45
    // degrees of its opposite swaps it. Anything sideways between the two is false.
    if (plAngleDiff(player->st.facing, player->st.baseFacing) < 0x2000)
        return onSide;
    if (plAngleDiff(player->st.facing, static_cast<std::uint16_t>(player->st.baseFacing + 0x8000)) < 0x2000)
        return !onSide;
    return false;
}

bool plAiHasFootAngleOnGoal(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const plState& s = player->st;
    return std::fabs(s.pos[2]) < 4392.0f && dirOf(player) * s.pos[0] > 9264.0f &&
           plAngleDiff(s.baseFacing, s.goalAngle) >= 0x1000 && footOnSide(player) &&
           plAngleDiff(s.goalAngle, plAiHeading(player)) <= 0x3000;
}

bool plAiOpposingKeeperOffLine(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const game::Player* k = playerAt(sideOf(player) == 0 ? 12 : 1);
    if (k == nullptr)
        return false;
    const float e = dirOf(k);
    // In the keeper's own frame his goal centre lies at x = -13465, so dx and dz measure how far
    // he has left it. The limit works out at about 2734 units.
    const float dx = -13465.0f - e * k->st.pos[0];
    const float dz = e * k->st.pos[2];
    return dx * dx + dz * dz > 2344.0f * 2344.0f + 1982464.0f;
}

std::int32_t plAiBallRelativeMotion(const game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    if (player == nullptr || m == nullptr || m->ball == nullptr)
        return 0;
    const game::Ball* b = m->ball;
    // At 60 frames a second the divisor is 256, so a ball speed of 512 becomes 2 before the
    // player's velocity is taken off it.
    const float v = static_cast<float>(b->speed) / (256.0f * static_cast<float>(framesPerSecond()) / 60.0f);
    const float vx = gameAngleXf(b->dir, v);
    const float vz = gameAngleZf(b->dir, v);
    const std::uint16_t a = gameAiVectorAngleDiff(player->st.vel[0], player->st.vel[2], vx, vz, player->st.ballAngle);
    // Less than a quarter turn from the ball angle means the ball's motion relative to the player
    // runs along that angle (1); more means against it (-1).
    return a < 0x4000 ? 1 : a == 0x4000 ? 0 : -1;
}

bool plAiBallTargetLow(game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    // The target search stands last in the test, so probeFrame is read below only after the search
    // has succeeded.
    if (player == nullptr || m == nullptr || m->ball == nullptr || !player->getBallTarget(player))
        return false;
    const game::Ball* b = m->ball;
    const std::int32_t step = b->probeFrame;
    if (step < 0 || step >= game::kBallPathFrames)
        return false;
    // Ability 32 gives a limit of 144: a path height of -100 passes and -200 does not, as height
    // grows toward negative y.
    const std::int32_t limit = (player->ability(40) + 148) * 144 / 180;
    return b->pathY[step] > -static_cast<float>(limit);
}

bool plAiChaserBehindChance(const game::Player* player, const game::Player* chaser)
{
    if (player == nullptr || chaser == nullptr)
        return false;
    const std::uint8_t side = sideOf(player);
    const gameAiTeam* t = gameAiTeamOf(side);
    const std::uint16_t h = plAiHeading(player);
    if (t == nullptr || plAiRoleClass(player) != 4 || t->comLevel < 3)
        return false;
    const bool trait = player->abilities != nullptr && (player->abilities[16] & 0x80) != 0;
    // The chance is 75 percent with the trait and 50 without. It is drawn before the geometry is
    // looked at, so a number is spent even when the positions then refuse.
    if (sysRandomNext() % 100u >= (trait ? 75u : 50u))
        return false;
    const std::uint8_t q = chaser->st.slot;
    if (q > 22)
        return false;
    const plState& s = player->st;
    const std::uint16_t toQ = s.angleTo[q];
    // The chaser must be more than a quarter turn off the base facing and between 256 and 512
    // units away, both ends excluded. The slot check above keeps these array reads in range.
    if (plAngleDiff(s.goalAngle, h) < 0x1000 || plAngleDiff(toQ, s.baseFacing) <= 0x4000 ||
        !(s.distSqTo[q] > 65536.0f && s.distSqTo[q] < 262144.0f))
        return false;
    if (!(chaser->st.speed > fullSpeed(player) / 2 && plAngleDiff(chaser->st.moveDir, h) < 0x2000))
        return false;
    if (plAngleDiff(toQ, s.goalAngle) > 0x5000 && gameAiGoalLineOpen(side ^ 1) != 0)
        return false;
    if (chaser->st.action == 15 || chaser->st.action == 67)
        return false;
    // A chaser running straight at the player differs by 0x8000 from the angle toward him, so this
    // turns down anyone within 0x1000 of that line.
    return plAngleDiff(chaser->st.moveDir, toQ) <= 0x7000;
}

std::uint16_t plAiAngleBehindRunner(const game::Player* player, const game::Player* runner)
{
    if (player == nullptr || runner == nullptr)
        return 0;
    // The faster the runner, the closer behind him the point lies: speed 4352 leaves a length of
    // 4096, speed 6400 only 2048.
    const std::int32_t len = 0x2100 - runner->st.speed;
    const float dx = static_cast<float>(gameAngleX(runner->st.moveDir, len)) * 0.0625f;
    const float dz = static_cast<float>(gameAngleZ(runner->st.moveDir, len)) * 0.0625f;
    const auto n = static_cast<float>(gameAiStepFrames(4));
    return player->angleToPoint(runner->st.pos[0] - n * dx, runner->st.pos[2] - n * dz);
}

// Returns the slot of the opposing side's first ball player when he runs alongside or just behind,
// otherwise 0, which is never a valid slot. A nonzero wide moves the rear limit from 0x3D00 to
// 0x5D00.
std::uint8_t plAiChasingBallPlayer(std::uint16_t a, const game::Player* player, std::uint8_t wide)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t o = gameSideBallPlayer(sideOf(player) ^ 1, 0);
    if (plAiCountInConeCore(player, a, 0x4000, 768.0f * 768.0f, 1) != 1 || o < 1 || o > 22)
        return 0;
    const game::Player* op = playerAt(o);
    const plState& s = player->st;
    const std::uint16_t mv = s.moveDir;
    const std::uint32_t side = plAngleDiff(s.angleTo[o], mv);
    if (op->st.speed > 0x1100 && side > 0x3000 && side <= (wide != 0 ? 0x5D00u : 0x3D00u) &&
        plAngleDiff(op->st.moveDir, mv) < 0x2000 && plAngleDiff(op->st.facing, mv) < 0x3000 &&
        s.distSqTo[o] < 147456.0f && static_cast<std::uint32_t>(s.ballDistSq) < 0x10000u)
        return o;
    return 0;
}

std::uint16_t gameAiVectorAngleDiff(float x1, float z1, float x2, float z2, std::uint16_t e)
{
    // Takes the direction from the first point to the second. Fractions are cut off, so
    // differences below one unit count as no movement.
    const auto dx = static_cast<std::int32_t>(x2 - x1);
    const auto dz = static_cast<std::int32_t>(z2 - z1);
    return plAngleDiff(gameAngleOfVector(dx, -dz), e);
}

std::int32_t gameAiSquaredDistanceInt(float x1, float z1, float x2, float z2)
{
    const auto dx = static_cast<std::int32_t>(x1 - x2);
    const auto dz = static_cast<std::int32_t>(z1 - z2);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(dx * dx) + static_cast<std::uint32_t>(dz * dz));
}

// Solves for the frames with square root and whole-number division. At 60 frames a second, a = 512
// and d = 1000 give k = 256, step = 512 and c = 7; the radicand is 500 - 49 = 451, its root 21,
// and the answer 14.
std::int32_t gameAiFramesToCover(std::int32_t a, std::int32_t d)
{
    const std::int64_t f = framesPerSecond();
    const std::int64_t k = 256 * f / 60;
    if (k == 0)
        return 0;
    const std::int64_t step = 256 * static_cast<std::int64_t>(a) / k;
    // A step of 0 at this frame rate, or a distance shorter than the
    // approach itself, needs no frames.
    if (step == 0)
        return 0;
    const std::int64_t c = 4000 / step;
    const std::int64_t radicand = k * static_cast<std::int64_t>(d) / step - c * c;
    // A short distance ends here: with the same a, d = 50 gives 25 - 49, which must not reach the
    // square root.
    if (radicand < 0)
        return 0;
    const auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(radicand)));
    return root - c > 0 ? static_cast<std::int32_t>(root - c) : 0;
}
