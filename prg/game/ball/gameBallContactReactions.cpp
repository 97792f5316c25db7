// What a touch does to the ball: the bounce off a body, the poke of a
// defender's foot, the dribble push, the touch too heavy to control and
// the low trap.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace contact;

namespace {

// Carries out the reactions that contactCheck and contactTest choose, changing the ball's path,
// the player's action and the match's touch records together. deflectOffBody names the kind of
// bounce, lets evalGoalLineBall accept it, and then calls heavyTouch for the player's stagger
// alone. contactTest calls trapLow, heavyTouch and pokeAway in that order, and the last two report
// whether they took the touch, so that the next step can follow. What they leave in retouchDelay,
// the toucher log and the lost-ball flags decides who may touch the ball afterwards and how hard a
// ball counts as heavy.
bool inList(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The deflection kind by the player's action, else by his motion.
std::int32_t deflectionKind(const Player* p)
{
    const std::int32_t m = motionOf(p);
    if (m == 400 || m == 401)
        return 27;
    const std::int32_t a = p->st.action;
    // The action is looked at before the long motion list, so a listed motion matters only when
    // the action has not already settled the kind. Motions 400 and 401 override both.
    if (inList(a, {30, 31, 32, 41, 42, 66}))
        return 24;
    if (inList(a, {34, 36, 37, 38, 39, 40})) {
        // Early in a reach, or in a body-contact motion, the touch is a
        // controlled one.
        const std::int32_t k = kindOf(p);
        // Early means kickClock is within sf(16) and subState is below 2; only then, or in contact
        // kinds 8 to 10, does a reach give 26 instead of 27.
        const bool early = p->st.kickClock <= static_cast<float>(sf(16)) && p->st.subState < 2;
        return early || (k >= 8 && k <= 10) ? 26 : 27;
    }
    if (a == 135)
        return 23;
    if (inList(m, {454, 975, 981, 985, 986, 987, 989, 990, 991, 995, 1002, 896, 978}))
        return 21;
    return 27;
}

}  // namespace

// ------------------------------------------------------------ off the body

bool Ball::deflectOffBody(Player* player)
{
    // Needs a ballDist of at most 384. Up to the evalGoalLineBall call nothing about the ball is
    // written here, so a false result lets contactCheck try contactTest on the same ball.
    MatchState* st = gameMatch();
    if (player == nullptr || st == nullptr || player->st.ballDist >= 385)
        return false;
    plState& s = player->st;
    const std::int32_t kind = deflectionKind(player);
    const std::uint16_t d = angleToPlayer(player);
    const std::int32_t fall = static_cast<std::int32_t>(-vspeed / 188.0f);
    std::int32_t lift;
    if (speed > 2047) {
        // A fast ball loses more of its vertical part than a slow one: vspeed -1880 gives fall 10,
        // and a draw of 10 makes the factor 60, so lift is 6 before the jitter is added or taken
        // away.
        lift = fall * (50 + static_cast<std::int32_t>(gameMatchRandom(30))) / 100;
        const auto jitter = static_cast<std::int32_t>(gameMatchRandom(4));
        lift += gameMatchRandom(2) != 0 ? jitter : -jitter;
    } else {
        lift = fall * (80 + static_cast<std::int32_t>(gameMatchRandom(20))) / 100;
        // A slow ball reaching a player early in his window drops off him.
        if (s.kickClock <= static_cast<float>(plShared().receptionLimitA))
            lift = std::max(lift - 12, fall);
    }
    std::int32_t v = speed;
    const Player* c = hasController(st) ? gameGetPlayerById(&st->ballControllerId) : nullptr;
    // For a teammate of the controller the speed mixes both movers and depends on the angle. With
    // the ball at 8000 and the player at 2000, a difference of 0 gives 5000 and one of 128 gives
    // 10000.
    if (c != nullptr && c != player && c->st.side == s.side)
        v = (speed + s.speed) * (diff8(d, s.facing) + 128) / 256;
    if (player->evalGoalLineBall(kind, d, v, lift, 0, 0) == 0)
        return false;
    // A hard shot turns a slow player it hits side-on.
    const std::int32_t from = diff8(s.ballAngle, s.facing);
    // Needs a standing or slow player, below 1024, and a ball at least 48 off his facing. Beyond
    // 96 one motion serves both sides; from 48 to 96 the side picks 745 or 746.
    if (speed > 24575 && s.speed < 1024 && from >= 48 && player->anime != nullptr) {
        const bool left = static_cast<std::uint16_t>(s.ballAngle - s.facing) <= 32768;
        const std::int32_t motion = from > 96 ? 386 : (left ? 745 : 746);
        player->anime->startMotionAt(motion, 0.0f, false, 3.0f, 2);
    }
    // Passing 0 makes the player react without a second kick. It has to run before the history
    // push, because heavyTouch returns at once for a player who is already the last toucher.
    heavyTouch(player, d, 0, touchKind);
    if (s.slot != st->gameToucherLog[0])
        touchHistoryPush(s.slot);
    setLastToucher(static_cast<std::uint16_t>(kind));
    return true;
}

// ------------------------------------------------------------ poke away

bool Ball::pokeAway(Player* player)
{
    // True means the ball was kicked and contactTest is done. False hands the touch on to the
    // first touch or the upper-body rebound.
    MatchState* st = gameMatch();
    if (player == nullptr || st == nullptr)
        return false;
    plState& s = player->st;
    // A side does not poke its own ball. The touch is counted instead, and the count goes back to
    // 0 when contactTest gives a player control.
    if (touchedLastBySide(st, player)) {
        ++st->repeatTouchCount;
        return false;
    }
    const std::uint8_t mode = player->ballContactMode();
    const std::int32_t m = motionOf(player);
    if (((mode == 5 || mode == 6) && s.subState > 1) || (m >= 1048 && m <= 1050))
        return false;
    cameraBallFollow = 60.0f;
    // The player's run adds to the poke as a square: speed 4352 adds 2176, while half that speed
    // adds 544. A ball above y = -96 gets a flat 1024.
    const std::int32_t push = pos[1] < -96.0f ? 1024 : s.speed * s.speed / 8704;
    // Half to about two thirds of the ball's speed is kept. A ball at 10000 with a draw of 1 gives
    // 6000, plus 2176 for a run of 4352 makes 8176. That beats the floor of 1.4 times the run,
    // 6092, and lies within the clamp.
    std::int32_t v = speed * (5 + static_cast<std::int32_t>(gameMatchRandom(3))) / 10 + push;
    v = std::max(v, s.speed * 14 / 10);
    v = std::clamp(v, 4096, 28672);
    // Near the facing: toward the ball when it lies within 15/256 turn of
    // it, else the facing turned toward the ball by at most that much.
    const std::uint16_t toBall = plAngleBetween(s.pos[0], s.pos[2], pos[0], pos[2]);
    const std::uint16_t k = plTurnToward(toBall, s.facing, 15 * 256);
    kick(player, v, k, 0.0f);
    spin = -3072 - static_cast<std::int32_t>(gameMatchRandom(1024));
    curl = static_cast<std::uint16_t>(48 + gameMatchRandom(48));
    curlLeft = static_cast<std::uint16_t>(k - s.facing) <= 32768 ? 1 : 0;
    setLastToucher(15);
    retouchDelay = plShared().receptionLimitA;
    player->postBallSyncEvent(5);
    return true;
}

// ------------------------------------------------------------ dribble push

void Ball::dribblePush(Player* player)
{
    MatchState* st = gameMatch();
    if (player == nullptr || st == nullptr)
        return;
    const plState& s = player->st;
    const bool isCtrl = isController(st, player);
    // The direction scatters four times as widely for a player who is not the controller.
    const std::uint16_t k = static_cast<std::uint16_t>(s.facing + gameRandomSigned(isCtrl ? 1024 : 4096));
    // A lower skillC pushes the ball further ahead: at speed 3000 a value of 511 gives 3400 before
    // the random part. For a player who is not the controller the result is raised to at least
    // 7424.
    std::int32_t v = s.speed + (611 - s.skillC) * 4 + gameRandomSigned(256);
    if (!isCtrl)
        v = std::max(v, 7424);
    kick(player, v, k, 0.0f);
    setLastToucher(5);
    const Manager* mgr = Manager::current();
    if (mgr != nullptr && mgr->randomSwitch != nullptr)
        spin = -5120 - static_cast<std::int32_t>(gameMatchRandom(2048));
    player->postBallSyncEvent(1);
}

// ------------------------------------------------------------ heavy touch

std::int32_t Ball::heavyTouch(Player* player, std::uint16_t a, std::int32_t c, std::int32_t kind)
{
    // Returns 1 when the ball is too heavy to control. The player's reaction follows in either
    // mode, but the ball is kicked only when c is nonzero.
    MatchState* st = gameMatch();
    if (player == nullptr || st == nullptr)
        return 0;
    plState& s = player->st;
    const float T = s.kickClock;
    const auto F = [](std::uint32_t n) { return static_cast<float>(sf(n)); };
    const std::int32_t d = diff8(a, s.facing);
    // A ball with a controller is not heavy for anyone, and neither is one slower than 5120 coming
    // in within 60 of the facing.
    if (hasController(st) || (d <= 60 && speed < 5120))
        return 0;
    const int side = sideOf(player);
    const bool last = isLastToucher(st, player);
    std::int32_t limit;
    // The limit depends on the side's lost-ball flag, on how long kickClock has run and on the
    // angle. While the flag is clear and kickClock lies between sf(16) and sf(24), a ball at angle
    // 10 may reach 12288, but one at angle 20 only 8192.
    if (st->gameSideLostBall[side] == 0) {
        const bool firstOfSide = s.slot == gameSideBallPlayer(static_cast<std::uint8_t>(side), 0) ||
                                 s.slot == (s.slot <= 11 ? 1 : 12);
        // These exemptions apply while the side has not lost the ball. In the other branch just
        // the last toucher and a kickClock of at least sf(64) escape the test.
        if (last || kind == 12 || (kind == 1 && firstOfSide) || isContactMotion(player) || T >= F(64))
            return 0;
        if (T <= F(16))
            limit = 6144;
        else if (T <= F(24))
            limit = d > 16 ? 8192 : 12288;
        else if (d <= 32)
            return 0;
        else
            limit = 18432;
    } else {
        if (T >= F(64) || last)
            return 0;
        // Past sf(22) and more than 32 off the facing, the limit rises with the clock: a
        // gameScaleStep result of 40 gives 40 * 384 - 6144 = 9216.
        if (T <= F(16))
            limit = 6144;
        else if (T <= F(22))
            limit = d <= 16 && s.speed <= 2048 ? 12288 : 5120;
        else if (d <= 32)
            return 0;
        else
            limit = gameScaleStep(static_cast<std::int32_t>(T)) * 384 - 6144;
    }
    if (s.speed == 0)
        limit += 2048;
    // The first entry of the path speeds is compared here, not the current speed used in the test
    // near the top.
    if (pathSpeed[0] <= limit)
        return 0;

    const std::int32_t m = motionOf(player);
    // Players in motion group C or with role 0 skip the stagger, yet the kick further down still
    // applies to them.
    if (!gamePlayerInMotionGroupC(player) && s.role != 0) {
        const bool high = (pos[1] < -160.0f || kind == 4) && kind != 11 && pathVspeed[0] < 3008 &&
                          pathSpeed[0] >= 19456 + static_cast<std::int32_t>(gameMatchRandom(1536));
        if (high) {
            const bool running = s.speed > 3072 && diff8(s.moveDir, s.facing) < 48;
            if (player->anime != nullptr) {
                player->anime->startMotionAt(running ? 264 : 265, 0.0f, player->anime->f.mirror != 0,
                                             running ? 6.0f : 18.0f, 2);
                player->anime->setBlend(8, 2);
            }
            player->setAction(16, 1);
            player->postSyncEvent(2);
        } else if (!(m == 270 || m == 555 || m == 719 || isContactMotion(player))) {
            const std::int32_t action = s.action;
            // The player is too busy to react but the ball still counts as heavy. With action 24
            // this also returns before the kick, so the ball and the lost-ball flag stay as they
            // were.
            if ((c == 0 && action != 1 && action != 3 && action != 27 && T >= F(28)) || (action == 24 && T <= F(8)))
                return 1;
            if (!isFreeForAction(player)) {
                if (s.speed > 2048)
                    player->runToward(s.facing);
                else
                    player->standStill(0);
                const std::int32_t wait = std::clamp(speed / 2048, 0, 32) + 8 + static_cast<std::int32_t>(gameMatchRandom(4));
                // The scaled wait is capped at 255 before the cast, because the timer is one byte
                // and a larger value would wrap to a short wait.
                s.waitTimer = static_cast<std::uint8_t>(std::min<std::uint32_t>(sf(static_cast<std::uint32_t>(wait)), 255));
                player->setAction(14, 64);
                player->postSyncEvent(2);
            }
        }
    }

    if (c != 0) {
        const std::uint16_t D = angleToPlayer(player);
        std::int32_t v = 0;
        std::int32_t r = 0;
        // Only a ball leaving within 40 of the running direction gets speed of its own: at speed
        // 3000, early and with a draw of 1, it is 3900 + 1024 = 4924. Otherwise v stays 0.
        if (diff8(s.moveDir, D) < 40) {
            if (T <= F(24))
                v = s.speed * (12 + static_cast<std::int32_t>(gameMatchRandom(3))) / 10 + 1024;
            else
                v = s.speed * (10 + static_cast<std::int32_t>(gameMatchRandom(4))) / 10;
            r = gameRandomSigned(8);
        }
        const float ground = std::sqrt(gameSquaredDistance(pos[0], pos[2], s.pos[0], s.pos[2]));
        // The ball is put at least 104 units from the player, so one that is 60 away is moved out
        // along a before the kick.
        const std::int32_t R = std::max(static_cast<std::int32_t>(ground), 104);
        // Only the owning machine moves and kicks the ball. The lost-ball flag after this block is
        // set on any machine that gets here.
        if (ownsBall()) {
            pos[0] = s.pos[0] + gameAngleXf(a, static_cast<float>(R));
            pos[2] = s.pos[2] + gameAngleZf(a, static_cast<float>(R));
            plReceptionKick(player, D, randomDeflect(D, player) + r, v, 0);
            setLastToucher(11);
            spin = -3072 - static_cast<std::int32_t>(gameMatchRandom(1024));
            retouchDelay = static_cast<std::uint8_t>(sf(1));
            gameTeamWorkSet(static_cast<float>(sf(0)));
            player->postBallSyncEvent(1);
        }
        st->gameSideLostBall[side] = 1;
    }
    return 1;
}

// ------------------------------------------------------------ low trap

void Ball::trapLow(Player* player, std::uint16_t a)
{
    // Stops the ball near the player, who either keeps it under control or lets it run loose with
    // a random turn.
    MatchState* st = gameMatch();
    Manager* mgr = Manager::current();
    if (player == nullptr || st == nullptr || mgr == nullptr)
        return;
    // In a network match the trap works only under gameNetAiOverride. contactTest still reports
    // contact after this return.
    if (mgr->network != 0 && !gameNetAiOverride())
        return;
    // contactTest lets balls up to factor 400 through, so those between 360 and 400 end up as a
    // bounce here.
    if (ballAbove(this, player, 360)) {
        deflectOffBody(player);
        return;
    }
    plState& s = player->st;
    const float T = s.kickClock;
    const bool isCtrl = isController(st, player);
    const std::int32_t m = motionOf(player);
    bool keep = false;
    if (!(gamePlayerInMotionGroupC(player) || m == 270 || m == 555)) {
        // A ball slower than 1024 is kept by its controller, or by a player who is himself slower
        // than 1024. He then goes without the waiting action, and control passes to him at the
        // end.
        if ((isCtrl || s.speed < 1024) && speed < 1024) {
            keep = true;
        } else {
            const std::int32_t k = datmanScaleAbove(player->ability(3), 20);
            // The controller recovers sooner: with k = 50 his wait is 4 plus a draw from 5,
            // against 8 plus a draw from 10 for others.
            const std::int32_t wait = isCtrl ? gameRandomBelow(k / 10) + 4 : gameRandomBelow(k / 5) + 8;
            s.waitTimer = static_cast<std::uint8_t>(std::min<std::uint32_t>(sf(static_cast<std::uint32_t>(wait)), 255));
            if (s.speed > 2048)
                player->runToward(plAngleMidway(s.ballAngle, s.facing));
            else
                player->standStill(0);
            player->setAction(14, 64);
            player->postSyncEvent(2);
        }
    }
    const std::uint16_t M = s.moveDir;
    std::int32_t v;
    if (touchKind == 11 && T > static_cast<float>(sf(16)) && speed < 8192) {
        gameTeamWorkSet(static_cast<float>(sf(12)));
        v = diff8(M, dir) * s.speed / 512;
    } else {
        // The push comes from the player's own speed, so one who stands still leaves the ball
        // dead. At speed 2048, with the ball heading 128 off his run and a 64 off it, the terms
        // are 1024 and 1024, giving 2048.
        v = diff8(M, dir) * s.speed / 256;
        gameTeamWorkSet(0.0f);
    }
    v += (128 - diff8(a, M)) * s.speed / 128;
    const auto spread = static_cast<std::int32_t>(gameMatchRandom(6144));
    // The turn is applied after v has been worked out from the true contact angle, so the scatter
    // changes the direction but not the speed.
    a = static_cast<std::uint16_t>(gameRandomPercent(50) ? a + spread : a - spread);
    std::int32_t w = gameRandomBelow(s.speed / 384);
    if (gameRandomPercent(50))
        w = -w;
    const auto lift = static_cast<std::int32_t>(static_cast<float>(w) - vspeed / 188.0f);
    plTrapMotionStart(player);
    retouchDelay = 1;
    plReceptionKick(player, a, lift, v, 0);
    const int side = sideOf(player);
    // Keeping the ball sets the controller and leaves the lost-ball flags alone. A loose ball
    // marks the side as having lost it only where attackDir times x is negative.
    if (keep) {
        st->ballControllerId = s.playerId;
        gameTeamWorkSet(static_cast<float>(sf(32)));
    } else {
        setLastToucher(11);
        if (s.attackDir * s.pos[0] < 0.0f) {
            st->gameSideLostBall[side] = 1;
            st->gameSideLostBall[side ^ 1] = 0;
        }
    }
    player->postBallSyncEvent(1);
    if (RefereeManager* r = referees())
        r->checkHandball(player);
}

}  // namespace game
