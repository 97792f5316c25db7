// The shot entries of the team AI: drive an attacker toward the goal he
// attacks and pick the moment to shoot, or give the shot up for a pass or
// a dribble. The shot itself is asked for through the shoot button.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"

// The answer 1 is the one the shot entries look for: gameAiShotRunIn and gameAiShotCutIn wait on
// any other answer while the ball is loose, and gameAiShotDrive turns it into a wish to shoot.
std::int32_t plAiChooseReceive(game::Player* player, float x, float z);
// True makes the calling entry end without pressing shoot.
bool plAiTryPassInstead(game::Player* player, std::int32_t mode);

namespace {

// Read from the low three bits of playerId: 1 means side 1, and any other value counts as side 0.
std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
std::int32_t fps() { return static_cast<std::int32_t>(game::gameFps()); }
std::int32_t sf(std::uint32_t n) { return static_cast<std::int32_t>(gameAiStepFrames(n)); }
std::uint8_t comLevel(const game::Player* p)
{
    const gameAiTeam* t = gameAiTeamOf(sideOf(p));
    return t != nullptr ? t->comLevel : 0;
}
std::uint8_t cost(game::Player* p, std::uint16_t a) { return gameAiOctantCost(a, p); }
void push(game::Player* p, std::uint16_t a, std::uint8_t dash) { plAiPushStick(a, p, dash); }
bool clear(game::Player* p, std::uint16_t a, std::uint16_t w, float r2) { return gameAiIsDirectionClear(p, a, w, r2); }
bool near(game::Player* p, float r2) { return plAiOpponentWithin(p, r2); }
float sq(float v) { return v * v; }
bool ballHeld()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}
game::Ball* ball()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->ball : nullptr;
}
// Only the presence of the switch object is tested, not its contents. Callers use a fixed result
// instead of a draw when it is absent.
bool randomSwitchOn()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
// The shooting skill 0..99 (ability byte 25 above 40).
std::int32_t shootingSkill(const game::Player* p) { return datmanScaleAbove(p->ability(25), 40); }
// A penalty of 0 gives 6400, one of 50 gives 5800.
std::int32_t fullSpeed(const game::Player* p) { return 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty); }
// Straight across the pitch: the target has the player's own x and z = 0.
std::uint16_t towardMiddle(const game::Player* p)
{
    return plAngleBetween(p->st.pos[0], p->st.pos[2], p->st.pos[0], 0.0f);
}
// The chosen running line is kept in the entry's tail, so it lasts from one call to the next; the
// drive and the cut-in refresh it only now and then.
std::uint16_t goalLine(const gameAiTacticEntry* e) { return gameAiTail::word(*e, gameAiShotTail::kGoalAngle); }
void setGoalLine(gameAiTacticEntry* e, std::uint16_t a) { gameAiTail::setWord(*e, gameAiShotTail::kGoalAngle, a); }

}  // namespace

// Asks for the shot at the first chance. The stick keeps his heading when that is within 0x2000 of
// the goal, and otherwise turns him to it.
std::int32_t gameAiShotNow(game::Player* p, gameAiTacticEntry*)
{
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t goal = p->st.goalAngle;
    push(p, plAngleDiff(goal, h) < 0x2000 ? h : goal, 0);
    // No shot out of the fixed motions: the entry waits for its timer.
    if (p->isInMotionGroupC())
        return 3;
    // The stick was pushed before this, so the press comes with a direction already given.
    plAiPressShoot(p, 1);
    return 4;
}

// Shoots when he faces within 0x2000 of the goal. Alone against the keeper, a draw may let him
// shoot from a worse angle.
std::int32_t gameAiShotOnSight(game::Player* p, gameAiTacticEntry*)
{
    const std::uint16_t goal = p->st.goalAngle;
    push(p, goal, 0);
    bool aim = plAngleDiff(goal, p->st.facing) < 0x2000;
    if (plAiKeeperOneOnOne(p)) {
        const std::int32_t c = p->ability(18);
        // Ability 30 or less gives no chance, 65 gives 50 percent, 100 gives 100. The draw is made
        // even when the aim is already good, so it uses up a random number either way.
        const std::int32_t chance = c > 30 ? (c - 30) * 100 / 70 : 0;
        if (static_cast<std::int32_t>(sysRandomNext() % 100) < chance)
            aim = true;
    }
    // A loose ball lying well behind him, seen from the goal's direction, rules out the shot
    // whatever the aim.
    if (!ballHeld() && plAngleDiff(goal, p->st.ballAngle) > 0x6000)
        return 3;
    if (!aim)
        return 3;
    plAiPressShoot(p, 3);
    return 4;
}

// Runs at the goal along one of eight directions and shoots once the facing is good enough and no
// reason to wait is left. Pressure widens the facing allowed; open space, a low speed or a badly
// placed loose ball holds the shot back.
std::int32_t gameAiShotRunIn(game::Player* p, gameAiTacticEntry* e)
{
    std::int32_t s = shootingSkill(p);
    if (game::Player::hasRoleKey(10, p))
        s = 99;
    const std::uint16_t goal = p->st.goalAngle;
    const std::uint16_t facing = p->st.facing;
    // Rounds to the nearest eighth of a turn: 0x2FFF becomes 0x2000, 0x3400 becomes 0x4000, and
    // 0xF800 wraps to 0.
    const auto oct = static_cast<std::uint16_t>((goal + 0x1000u) & 0xE000u);
    push(p, oct, 0);
    std::uint16_t w = 0;
    // The look-ahead grows with the skill, 1936 for 50 and 2328 for 99, so better shooters react
    // to a closed lane sooner.
    if (!clear(p, oct, 0x1000, sq(static_cast<float>(8 * s + 1536))))
        w = 0x1000;
    if (plAngleDiff(oct, facing) > 0x3000 && !clear(p, oct, 0x1000, sq(1024.0f)))
        w = static_cast<std::uint16_t>(w + 0x1800);
    // The facing limit is 0x2000 with a clear way, 0x3000 when the way is closed, and 0x4800 when
    // he is also badly turned and closed down within 1024.
    bool go = plAngleDiff(goal, facing) < w + 0x2000;
    const bool held = ballHeld();
    // In the entry's first second, a player who is slow or without the ball keeps running while
    // nobody is near and the way is open.
    if (e->age < fps()) {
        if (p->st.speed < (512 - static_cast<std::int32_t>(p->st.speedPenalty)) * 12 && !near(p, sq(1024.0f)) &&
            clear(p, oct, 0x2000, sq(2048.0f)))
            go = false;
        if (!held && !near(p, sq(1024.0f)) && clear(p, oct, 0x2000, sq(1792.0f)))
            go = false;
    }
    if (!held) {
        game::Ball* b = ball();
        // 0x24000 is 384 squared; a loose ball nearer than that stops the shot for this call.
        // Farther out, the ball must lie toward the goal, within a tighter angle from long range,
        // and must not be running toward the goal.
        if (p->st.ballDistSq >= 0x24000) {
            const std::uint16_t lim = p->st.goalDistSq > 7680 * 7680 ? 0x3000 : 0x4000;
            go = go && plAngleDiff(goal, p->st.ballAngle) <= lim && b != nullptr && plAngleDiff(goal, b->dir) > 0x3FFF;
        } else {
            go = false;
        }
    } else {
        // With the ball at his feet he waits while slow and unopposed, and from beyond 7680 he
        // does not shoot below a speed of 2048.
        if (p->st.speed < 4096 && clear(p, goal, 0x2000, sq(1280.0f)))
            go = false;
        if (p->st.goalDistSq > 7680 * 7680 && p->st.speed < 2048)
            go = false;
    }
    const bool busy = plAiIsBallControlBusy(p);
    bool lob = false;
    if (held && clear(p, oct, 0x2000, sq(3072.0f)) && clear(p, oct, 0x4000, sq(2048.0f)) && !near(p, sq(1280.0f)))
        lob = plAngleDiff(oct, facing) < 0x800;
    // Tested before go is used, so a strong enough player with plenty of room takes this branch
    // whether or not the plain shot was ready.
    if (p->ability2(25) >= 85 && lob) {
        gameAiAddShotTactic(2, p);
        gameAiAddMoveTactic(p, 10);
        return 3;
    }
    if (!held) {
        game::Ball* b = ball();
        if (b == nullptr || plAiChooseReceive(p, b->pos[0], b->pos[2]) != 1)
            return 3;
    }
    // The octant on the stick is replaced by his actual heading before the press.
    if (go && !busy) {
        push(p, plAiHeading(p), 0);
        plAiPressShoot(p, 1);
        return 4;
    }
    return 3;
}

// Carries the ball, or runs onto it, along the approach line while collecting reasons to shoot,
// then reasons to wait. The order matters: later tests overwrite earlier ones, and only the final
// value of shoot decides between driving on and the last choice of pass, turn or shot.
std::int32_t gameAiShotDrive(game::Player* p, gameAiTacticEntry* e)
{
    const bool chance = plAiShotLaneOpen(p);
    if (plAiTraitMoveRoll(p)) {
        gameAiAddMoveTactic(p, 14);
        return 3;
    }
    // The less likely the shot is to succeed, the larger this is: a stored chance of 70 gives 30.
    // It widens the cone and the distances that must be clear below.
    const std::int32_t miss = 100 - gameAiTail::byte(*e, gameAiShotTail::kSuccessChance);
    const std::uint16_t goal = p->st.goalAngle;
    const std::uint16_t facing = p->st.facing;
    const std::uint16_t dg = plAngleDiff(goal, facing);
    const std::uint8_t keeperSlot = p->st.slot <= 11 ? 12 : 1;
    const float kd = p->st.distSqTo[keeperSlot];
    game::Ball* b = ball();
    const bool held = ballHeld();
    const std::uint8_t level = comLevel(p);
    float bd = 0.0f;
    if (b != nullptr) {
        // The look-ahead is held to the last frame of the ball's path so the index stays inside
        // the arrays.
        const int n = sf(16) < game::kBallPathFrames ? sf(16) : game::kBallPathFrames - 1;
        bd = p->distSqToPointF(b->pathX[n], b->pathZ[n]);
    }
    // The approach's first flag is its dash.
    bool dash = false;
    bool onTarget = false;
    std::uint16_t r = plAiShotApproach(p, &dash, &onTarget);
    if (level >= 5 && !held && b != nullptr) {
        // Meets a loose ball that runs the same way as he does by turning up to 0x2000 toward
        // where it comes from, if that direction is cheap enough.
        const std::uint16_t back = plTurnToward(r, static_cast<std::uint16_t>(b->dir + 0x8000), 0x2000);
        if (plAngleDiff(b->dir, r) < 0x2000 && cost(p, back) <= 50)
            r = back;
    }
    const std::uint8_t act = p->st.action;
    // In these two actions he keeps his facing when it is near the goal and costs less than the
    // new line.
    if ((act == 19 || act == 25) && dg < 0x1800 && cost(p, r) > cost(p, facing))
        r = facing;

    // 0 drives on, 1 is a wish that the open-path test may withdraw, and 2 skips that test. The
    // vetoes further down can still clear either.
    std::int32_t shoot = 0;
    bool near1 = false;
    if (act == 11)
        near1 = b != nullptr && b->pathLength >= sf(6) && b->pathLength <= sf(32);
    else
        near1 = bd < sq(1024.0f) && p->st.ballDistSq > 1024 * 1024;
    // The line is renewed at intervals and held in between, which steadies the run. The first test
    // keeps the remainder from dividing by zero.
    if (sf(4) > 0 && e->age % sf(4) == 0)
        setGoalLine(e, r);
    if (held)
        near1 = true;
    if (plAiIsBallControlBusy(p) || near1) {
        if (level >= 4) {
            const std::uint16_t lim = plAngleDiff(p->st.baseFacing, goal) < 0x1500 ? 0x4000 : 0x3000;
            if (dg < lim && (near(p, sq(1024.0f)) || !clear(p, r, 0x2000, sq(1792.0f))))
                shoot = 1;
            // This withdraws only what was decided so far; the tests after it may ask for the shot
            // again.
            if (level >= 5 && p->st.goalDistSq > 4096 * 4096 && p->st.speed < fullSpeed(p))
                shoot = 0;
        }
        // The fresh approach has swung far from the stored line, so the run no longer fits and he
        // shoots. On a call that has just renewed the line the two are equal and this cannot fire.
        if (dg < 0x1800 && plAngleDiff(r, goalLine(e)) >= 0x1800)
            shoot = 1;
        if (dg < 0x3000) {
            // Without the random switch the roll is 0, so any positive rating passes.
            const std::uint32_t roll = randomSwitchOn() ? sysRandomNext() % 100 : 0;
            const std::uint32_t bonus = (p->ability(30) & 1) != 0 ? 5 : 0;
            if (roll < gameCheckSetPieceRole(p, 14) + bonus)
                shoot = 1;
            if (level <= 4 && miss > 0 && gameRandomPercent(static_cast<std::uint16_t>(miss)))
                shoot = 1;
            // Last call before the entry runs out: shoot now, past the open-path test.
            if (e->timer <= 1)
                shoot = 2;
        }
        if (chance) {
            shoot = 2;
        } else if (shoot == 1) {
            const gameAiTeam* t = gameAiTeamOf(sideOf(p));
            const float m = static_cast<float>(miss);
            // With miss = 30 the cone is 286 * 32 = 9152 wide and must be clear out to 222 * 8 =
            // 1776. If so there is room to carry on, and any one of the three tests inside
            // postpones the shot.
            if (t != nullptr && t->goalPathOpen != 0 &&
                clear(p, goal, static_cast<std::uint16_t>((miss + 256) * 32), sq(m + 192.0f) * 64.0f)) {
                const float reach = static_cast<float>((held ? 1792 : 1280) + 8 * miss);
                if (!near(p, sq(reach / 2.0f))) {
                    if (plAngleDiff(r, facing) > 0x2800)
                        shoot = 0;
                    if (clear(p, goal, 0x3000, sq(reach)))
                        shoot = 0;
                    if (kd > sq(2560.0f))
                        shoot = 0;
                }
            }
        }
    }
    // This stands outside the block above, so it can ask for a shot even when the ball was not
    // judged playable there. The loose-ball vetoes below still apply.
    if (b != nullptr && plAiChooseReceive(p, b->pos[0], b->pos[2]) == 1)
        shoot = 1;
    if (!chance && !held && b != nullptr) {
        // No shot at a loose ball that lies behind him or runs roughly the way he faces.
        if (plAngleDiff(goal, p->st.ballAngle) > 0x5000 || plAngleDiff(facing, p->st.ballAngle) > 0x5000 ||
            plAngleDiff(b->dir, facing) < 0x3000)
            shoot = 0;
        if (!near(p, sq(2304.0f))) {
            if (plAngleDiff(goal, p->st.ballAngle) > 0x3000)
                shoot = 0;
            // The second test reads an angle difference against 0xD000,
            // which the difference (at most 0x8000) is always below.
            if (e->timer > fps() && p->st.goalDistSq > 5120 * 5120 && plAngleDiff(goal, b->dir) < 0xD000)
                shoot = 0;
        }
    }
    if (act == 14 && p->st.subState == 192)
        shoot = 0;
    // Far out with his body turned from the goal he first moves toward the middle, whatever was
    // decided about the shot.
    if (plAngleDiff(p->st.baseFacing, goal) > 0x3000 && p->st.goalDistSq > 4096 * 4096) {
        gameAiAddStickEntry(p, 1, towardMiddle(p));
        return 3;
    }
    if (shoot == 0) {
        // Drives along the stored line, not the fresh r, which may differ until the next renewal.
        push(p, goalLine(e), dash ? 1 : 0);
        return 3;
    }
    if (level >= 4) {
        // From level 4 up, a pass is tried first when the run to goal is closed or his body is not
        // square to it.
        if ((plAiRunToGoalOpen(p) == 0 || plAngleDiff(p->st.baseFacing, goal) > 0x1800) && plAiTryPassInstead(p, 1))
            return 1;
        const std::uint16_t c = towardMiddle(p);
        const std::uint16_t t = plTurnToward(c, goal, 0x2000);
        // Wide and badly turned, he queues the shot with a turn in front of it instead of pressing
        // now. The turn takes the cheaper of straight inward and inward bent toward the goal,
        // inward on a tie, and is left out when even that costs 85 or more.
        if (plAngleDiff(goal, plAiHeading(p)) > 0x2400 && std::fabs(p->st.pos[2]) > 2344.0f) {
            gameAiAddShotTactic(2, p);
            const std::uint16_t pick = cost(p, t) < cost(p, c) ? t : c;
            if (cost(p, pick) < 85)
                gameAiAddStickEntry(p, 1, pick);
            return 4;
        }
    }
    plAiPressShoot(p, 1);
    return 4;
}

// ------------------------------------------------------------ the cut-in and the lay-off to a shooter

std::int32_t plAiGoalLaneBlockers(game::Player* player, std::uint16_t angle);

namespace {

// a limited to within lim of centre.
std::uint16_t limitWithin(std::uint16_t a, std::uint16_t centre, std::uint16_t lim)
{
    // The signed 16-bit difference makes this work across the wrap: 0xFF00 around 0x0200 with a
    // limit of 0x0100 is -768 and gives 0x0100.
    const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(a - centre));
    if (d > static_cast<std::int32_t>(lim))
        return static_cast<std::uint16_t>(centre + lim);
    if (d < -static_cast<std::int32_t>(lim))
        return static_cast<std::uint16_t>(centre - lim);
    return a;
}

bool abilityBit(const game::Player* p, int byte, int bit)
{
    return p->abilities != nullptr && ((p->abilities[byte] >> bit) & 1) != 0;
}

}  // namespace

// Looks for a team-mate with a clear shot when the player's own lane is closed. On success it has
// queued the pass for the player and a shot for the receiver, so the caller must not queue a shot
// as well. The first fit in slot order is taken, not the best placed one.
bool gameAiPassToShooter(game::Player* p)
{
    const std::uint16_t goal = p->st.goalAngle;
    if (clear(p, goal, 0x2000, static_cast<float>(p->st.goalDistSq)))
        return false;
    const bool wide = comLevel(p) >= 5 && std::fabs(p->st.pos[2]) > 2344.0f &&
                      plAngleDiff(p->st.baseFacing, goal) > 10240;
    const float dir = p->st.attackDir < 0 ? -1.0f : 1.0f;
    const std::uint32_t first = sideOf(p) == 0 ? 2 : 13;
    for (std::uint32_t n = first; n < first + 10; ++n) {
        game::Player* m = gameAiPlayerOfSlot(n);
        if (m == nullptr || m == p || !m->isActive() || m->st.action == 255 || std::fabs(m->st.pos[2]) > 2344.0f ||
            gameAiPassRatingOf(m) <= 19)
            continue;
        // The mate may be up to 1536 behind the passer, and his lane must be clear all the way to
        // the goal.
        bool pick = dir * m->st.pos[0] + 1536.0f > dir * p->st.pos[0] &&
                    clear(m, m->st.goalAngle, 0x2000, static_cast<float>(m->st.goalDistSq));
        // A wide, badly turned passer at level 5 or above accepts more: a mate with no blockers in
        // his lane and a narrower clear line to the goal's middle or to a point 963 either side of
        // it. How far back he stands no longer matters.
        if (!pick && wide && plAiGoalLaneBlockers(m, m->st.goalAngle) == 0) {
            const float gx = dir * 13465.0f;
            const float targets[3] = {963.0f, -963.0f, 0.0f};
            for (float tz : targets) {
                const std::uint16_t a = plAngleBetween(m->st.pos[0], m->st.pos[2], gx, tz);
                const float r2 = m->distSqToPointF(gx, tz);
                if (clear(m, a, 0x1000, r2))
                    pick = true;
            }
        }
        if (pick) {
            gameAiAddPassTactic(0, p, static_cast<std::uint8_t>(n));
            gameAiAddShotTactic(2, m);
            return true;
        }
    }
    return false;
}

// The cut-in. Its tests nest as follows: the keeper test (4) is one flag
// that needs every one of its parts (not turning, the shooting roll, and
// above level 4 a keeper moving across); the wait flag O (5) is set by any
// one of its reasons; the move turn (6) needs the cut, the roll and a
// facing within 0x0FFF of the goal with the way there closed; the first
// second of the entry's life then thins O (8) before the late reasons of
// 8 to 10 may set it again. Draws come in the order of the steps.
std::int32_t gameAiShotCutIn(game::Player* p, gameAiTacticEntry* e)
{
    // Returning 3 leaves the player running on the stored line for another call. A random number
    // is drawn at several steps, so moving a test across one changes the later draws.
    const std::uint8_t level = comLevel(p);
    const std::uint16_t goal = p->st.goalAngle;
    const std::uint16_t facing = p->st.facing;
    const std::uint16_t dg = plAngleDiff(goal, facing);
    const std::int32_t s = shootingSkill(p);
    // 1. Far out and running free: a run at goal first.
    if (level < 5 && e->timer > fps() && p->st.goalDistSq > 5120 * 5120 && p->st.speed > 6656 &&
        clear(p, goal, 0x2000, sq(3072.0f))) {
        gameAiAddRunEntry(p, 7, goal);
        return 3;
    }
    // 2. The running line.
    bool cut = false;
    std::uint16_t f = 0;
    if (std::fabs(p->st.pos[2]) > 939.0f && std::fabs(p->st.pos[0]) > 9264.0f) {
        f = limitWithin(facing, goal, 0x800);
        const std::uint16_t w = limitWithin(p->st.ownGoalAngle, f, 0x2000);
        // The line turned back from the goal wins even when it costs slightly more: against a cost
        // of 40, 44 is taken and 45 is not.
        if (cost(p, w) < cost(p, f) + 5) {
            f = w;
            cut = true;
        }
    } else {
        f = limitWithin(facing, goal, 0x1000);
    }
    // 3.
    if (sf(4) > 0 && e->age % sf(4) == 0)
        setGoalLine(e, f);
    push(p, goalLine(e), 0);
    // 4. The keeper test.
    game::Player* keeper = gameAiPlayerOfSlot(p->st.slot <= 11 ? 12 : 1);
    // Without a keeper this huge distance makes both the reach test and the lob test fail.
    float keeperDist = 1.0e9f;
    bool keeperTest = false;
    float reach = 1433.6f;
    if (keeper != nullptr) {
        const float kx = keeper->st.pos[0] + keeper->st.vel[0], kz = keeper->st.pos[2] + keeper->st.vel[2];
        keeperDist = std::sqrt(p->distSqToPointF(kx, kz));
        // A moving keeper reaches farther: a speed of 6400 adds 100, giving 1533.6.
        reach = static_cast<float>(keeper->st.speed) / 64.0f + 1433.6f;
        // Passes in s + 1 cases of 100: skill 70 needs a roll of 29 or more, and skill 99 passes
        // on any roll. It is drawn before the other parts are tested, so the number is used up
        // regardless.
        const bool rollOk = static_cast<std::int32_t>(sysRandomNext() % 100) >= 99 - s;
        keeperTest = !plAiIsBallControlBusy(p) && rollOk &&
                     (level <= 4 || (keeper->st.speed >= 256 && plAngleDiff(keeper->st.moveDir, p->st.moveDir) > 0x4000));
    }
    // 5. The wait flag.
    bool o = plAiCountInConeCore(p, goal, 0x1000, static_cast<float>(p->st.goalDistSq), 0) > 1 || keeperDist < reach ||
             near(p, sq(256.0f)) || !clear(p, goal, 0x4000, sq(1024.0f)) || !clear(p, goal, 0x3000, sq(1280.0f));
    // 6. The move turn.
    bool flag2 = false;
    if (cut) {
        const std::int32_t v = p->ability2(25);
        std::int32_t chance = (v >= 85 ? 99 - v : 0) + (abilityBit(p, 16, 7) ? 10 : 0);
        const std::uint32_t d1 = sysRandomNext() % 100;
        if (static_cast<std::int32_t>(sysRandomNext() % 60) < gameCheckSetPieceRole(p, 15))
            chance += 30;
        flag2 = static_cast<std::int32_t>(d1) < chance && dg <= 0x0FFF && !clear(p, goal, 0x3000, sq(1280.0f));
    }
    // 7.
    if (gameAiPassToShooter(p))
        return 1;
    // 8.
    if (e->timer > fps()) {
        // With nobody near, one blocker is not enough to keep the flag; two are needed. In this
        // branch the tests can only clear the flag, not set it.
        if (!near(p, sq(1536.0f)))
            o = o && plAiGoalLaneBlockers(p, goal) > 1;
        const std::uint8_t nearest = p->st.nearBySide[sideOf(p) ^ 1][0];
        const game::Player* np = nearest >= 1 && nearest <= 22 ? gameAiPlayerOfSlot(nearest) : nullptr;
        if (np != nullptr && np->st.action == 12 && (cost(p, f) < 31 || p->st.goalDistSq > 5120 * 5120))
            o = o && e->timer < 2;
        if (level >= 5)
            o = o && dg <= (plAngleDiff(p->st.baseFacing, goal) < 5376 ? 0x4000 : 0x3000);
    } else {
        const std::uint32_t oct = gameAiOctantOf(f);
        // The snapshot is indexed by the octant of the line, so the direction's cost is compared
        // with its own earlier value: a rise of more than 50 means the way is closing and he
        // should act.
        if (cost(p, f) > gameAiTail::byte(*e, gameAiShotTail::kCostSnapshot2 + oct) + 50)
            o = true;
    }
    // 9.
    if (level > 4 && dg < 10240 && plAngleDiff(plAiHeading(p), facing) < 6144 && plAngleDiff(f, facing) > 6144 &&
        !clear(p, goal, 0x2000, sq(2560.0f)))
        o = true;
    // 10. Beyond the keeper's reach: a lob.
    bool lob = false;
    // The keeper must be just out of reach: with a reach of 1533.6, between that and 3018.4.
    if (keeperTest && keeperDist > reach && keeperDist < reach + 1484.8f && plAngleDiff(p->st.baseFacing, goal) < 5120) {
        lob = true;
        o = true;
    }
    // 11, 12.
    if (!ballHeld()) {
        game::Ball* b = ball();
        if (b == nullptr || plAiChooseReceive(p, b->pos[0], b->pos[2]) != 1)
            return 3;
    }
    // Nothing calls for action yet; the stick already carries the running line.
    if (!o)
        return 3;
    // 13.
    if (level > 3 && (plAiRunToGoalOpen(p) == 0 || plAngleDiff(goal, p->st.baseFacing) > 0x1700) &&
        plAiTryPassInstead(p, 1))
        return 4;
    // 14.
    gameAiAddShotTactic(2, p);
    const float side = p->st.pos[2] * static_cast<float>(p->st.attackDir);
    // The ability bit swaps the side of the pitch on which the extra turn inward is made.
    const bool bit0 = (p->ability(0) & 1) != 0;
    if (!near(p, sq(1536.0f)) && ((!bit0 && side < 0.0f) || (bit0 && side > 0.0f)))
        gameAiAddStickEntry(p, 1, plTurnToward(facing, towardMiddle(p), 0x2000));
    // 15.
    std::int32_t kind = -1;
    // The lob goes before the move turn when both are possible.
    if (lob) {
        kind = 2;
    } else if (flag2) {
        const bool on = randomSwitchOn();
        // With the switch on this is true in two draws of three, so each move below gets through
        // one time in three. With it off it is false without a draw, and the first move whose
        // ability bits are present is taken, else 15. The draw stands before the bit test, so it
        // happens even for a player without the bits.
        auto r = [on]() { return on && sysRandomNext() % 3 != 0; };
        const bool bitsC000 = abilityBit(p, 33, 6) || abilityBit(p, 33, 7);
        const bool bit30 = abilityBit(p, 35, 6);
        if (!(r() || !bitsC000))
            kind = 16;
        else if (!(r() || !bit30))
            kind = 18;
        else if (!on || sysRandomNext() % 3 == 0)
            kind = 15;
    }
    if (kind < 0) {
        // With no move picked, the queued shot stands alone unless level 4 or below, at no more
        // than full speed and facing the goal, finds the way clear to 1280 but closed within 1792.
        // Then move 0 is added.
        if (p->st.speed > fullSpeed(p) || dg > 0x0FFF || !clear(p, goal, 0x3000, sq(1280.0f)) ||
            clear(p, goal, 0x3000, sq(1792.0f)) || level > 4)
            return 1;
        kind = 0;
    }
    // 16.
    gameAiAddMoveTactic(p, kind);
    return 4;
}
