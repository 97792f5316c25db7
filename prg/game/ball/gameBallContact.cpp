// The ball meets the players: the per-step check of who is near enough to
// touch the ball, the contact test of one player with the reactions it
// tries in order, and the small tests they share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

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

// ------------------------------------------------------------ shared steps

namespace contact {

// Decides which player gets a touch and what that touch does to the ball. contactCheck goes
// through slots 1 to 22, drops the players who may not touch now, and by contact mode hands the
// rest to deflectOffBody or contactTest. contactTest gates on height and distance, then tries
// trapLow, heavyTouch and pokeAway in turn before it kicks the ball off the foot or the upper body
// itself. Two counters tie the steps together: a nonzero contactDelay ends the walk, and
// retouchDelay holds back the last toucher or the controller. The helpers at the top read the
// controller id, the toucher log and the network role that these decisions share.
std::int32_t motionOf(const Player* p) { return p != nullptr && p->anime != nullptr ? p->anime->f.motionId : -1; }

std::int32_t kindOf(const Player* p) { return p != nullptr ? plMotionContactKind(p->anime) : 0; }

std::int32_t statureOf(const Player* p) { return p != nullptr ? p->ability(40) : 0; }

// Heights are negative upward, so "above" means a smaller y. A ball exactly at the reach height
// does not count as above.
bool ballAbove(const Ball* b, const Player* p, std::int32_t n)
{
    return b->pos[1] < static_cast<float>(Ball::reachHeight(statureOf(p), n));
}

bool hasController(const MatchState* st) { return st != nullptr && gameIsPlayerId(&st->ballControllerId); }

bool isController(const MatchState* st, const Player* p)
{
    return hasController(st) && plIdEquals(&st->ballControllerId, &p->st.playerId);
}

// Slot 0 is ruled out first, so a zero in the toucher log cannot match a player without a slot.
bool isLastToucher(const MatchState* st, const Player* p)
{
    return st != nullptr && p->st.slot != 0 && st->gameToucherLog[0] == p->st.slot;
}

int sideOf(const Player* p) { return p->st.slot > 11 ? 1 : 0; }

// The log entry must be a slot from 1 to 22 before it is turned into a side; without this test a 0
// would count as a touch by side 0.
bool touchedLastBySide(const MatchState* st, const Player* p)
{
    if (st == nullptr)
        return false;
    const std::uint8_t t = st->gameToucherLog[0];
    if (t < 1 || t > 22)
        return false;
    return (t > 11 ? 1 : 0) == sideOf(p);
}

// Without a manager, or with network 0, this machine counts as the owner, so local play does not
// reach the sync host query.
bool ownsBall()
{
    const Manager* m = Manager::current();
    return m == nullptr || m->network == 0 || gameIsSyncHost();
}

// A machine that does not own the ball still runs contacts itself when the ball has a controller
// and remote control is off.
bool leavesContactsToOwner(const MatchState* st)
{
    if (ownsBall())
        return false;
    return gameNetRemoteControl() || !hasController(st);
}

RefereeManager* referees()
{
    Manager* m = Manager::current();
    return m != nullptr ? m->referees : nullptr;
}

void offsideStep(Player* p)
{
    RefereeManager* r = referees();
    if (r != nullptr && !r->noteOffsideTouch(p))
        r->markOffsidePositions(p);
}

bool isFreeForAction(Player* p)
{
    // The player queries call a player free for a new action when his
    // channel is active and his action is not a busy one.
    return p->anime != nullptr && p->st.active != 0 && !p->isBusy();
}

}  // namespace contact

using namespace contact;

// n scales the height in parts of 180. With stature 32, n = 180 gives -180 and n = 96 gives -96; a
// taller stature or a larger n gives a more negative result, which is higher up.
std::int32_t Ball::reachHeight(std::int32_t stature, std::int32_t n) { return ((-148 - stature) * n) / 180; }

// ------------------------------------------------------------ tests

bool Ball::isContactMotion(Player* player)
{
    const std::int32_t k = kindOf(player);
    return k >= 8 && k <= 10;
}

// True for a ball low enough to be played with the foot. contactTest uses it to choose between the
// first touch and the rebound off the upper body.
bool Ball::withinReach(Player* player)
{
    return isContactMotion(player) || !ballAbove(this, player, 96) || motionOf(player) == 47;
}

// Three ways to keep the ball, tried in turn: he touched it last and the touch kind is neither 11
// nor 13; he runs fast, above 5887, or above 4352 with the ball going roughly his way; or he moves
// at 2304 or more in nearly the direction he faces, outside a contact motion.
bool Ball::playerKeepsBall(Player* player)
{
    const MatchState* st = gameMatch();
    const plState& s = player->st;
    if (touchKind != 13 && touchKind != 11 && isLastToucher(st, player))
        return true;
    if (s.speed > 5887 || (s.speed > 4352 && diff8(dir, s.moveDir) < 64))
        return true;
    return !isContactMotion(player) && s.speed >= 2304 && diff8(s.facing, s.moveDir) < 32;
}

// Returns 1 when the ball is too fast for the player to hold. The early returns settle the clear
// cases, and what remains is measured against a speed limit that grows with his kickClock.
std::int32_t Ball::ballEscapes(Player* player, std::int32_t a)
{
    const MatchState* st = gameMatch();
    const plState& s = player->st;
    const std::int32_t m = motionOf(player);
    const bool sideHasBall = st != nullptr && st->gameSideLostBall[sideOf(player) & 1] == 0;
    if ((sideHasBall && (m == 0 || m == 949 || m == 950)) || touchKind == 1)
        return 0;
    const std::int32_t angle = diff8(dir, s.moveDir);
    if (angle < 64 && speed < 4608)
        return 0;
    if (s.kickClock <= static_cast<float>(sf(16)) || speed > 17407)
        return 1;
    // A longer kickClock raises the limit, while vertical speed and a, scaled by the angle, lower
    // it. With kickClock 40, a = 5, angle 64 and no vertical speed it is 2560 + 7168 - 5 = 9723,
    // so a ball at 10000 escapes.
    std::int32_t limit = static_cast<std::int32_t>(s.kickClock) * 64 + 7168 - a * angle * 2 / 128 -
                         std::abs(static_cast<std::int32_t>(vspeed / 2.0f));
    if (angle < 33)
        limit += 4096;
    return speed > limit ? 1 : 0;
}

// ------------------------------------------------------------ the check

void Ball::contactCheck()
{
    MatchState* st = gameMatch();
    Manager* mgr = Manager::current();
    if (st == nullptr || mgr == nullptr)
        return;
    if (st->status.byte(MatchStatus::kKeeperHolds) != 0)
        return;
    if (leavesContactsToOwner(st))
        return;
    const plMatchShared& shared = plShared();
    // Slots are tried in ascending order, so when two players could touch the ball in the same
    // pass, the lower slot goes first.
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        // A reaction that held the ball off the others ends the walk.
        if (contactDelay != 0)
            break;
        // A trap earlier in the walk may have given the ball a controller.
        const bool controlled = hasController(st);
        const Player* controller = controlled ? gameGetPlayerById(&st->ballControllerId) : nullptr;
        Player* p = mgr->getPlayerRef(slot);
        if (p == nullptr || p->anime == nullptr || p->st.active == 0)
            continue;
        const std::uint8_t mode = p->ballContactMode();
        // The holder is passed over so that he does not collide with the ball he already has; mode
        // 3 is let through.
        if (gameIsPlayerId(&st->ballHolderId) && plIdEquals(&st->ballHolderId, &p->st.playerId) && mode != 3)
            continue;
        if (gameIsPlayOn() && mgr->hasMotionFlag(p))
            continue;
        const int side = sideOf(p);
        // Keeps the costlier tests to players who matter: the two that gameSideBallPlayer names
        // for the side, slots 0, 1 and 12, players with ballDist up to 256, and designated ones.
        const bool candidate = p->st.slot == gameSideBallPlayer(static_cast<std::uint8_t>(side), 0) ||
                               p->st.slot == gameSideBallPlayer(static_cast<std::uint8_t>(side), 1) ||
                               p->st.slot == 1 || p->st.slot == 12 || p->st.slot == 0 || p->st.ballDist <= 256 ||
                               p->isDesignatedSlot();
        if (!candidate)
            continue;
        const bool isCtrl = isController(st, p);
        // Who may touch depends on the controller. A loose ball shuts out its last toucher while
        // retouchDelay runs, and a controlled ball shuts out the controller for the same time.
        // Opponents of the controller pass; his teammates do not.
        if (!controlled) {
            if (isLastToucher(st, p) && retouchDelay != 0 && mode != 3)
                continue;
        } else if (isCtrl) {
            const bool handled = mode == 3 && gameIsPlayerId(&st->ballHolderId);
            if (!handled && retouchDelay != 0)
                continue;
        } else if (controller != nullptr) {
            const bool human = mgr->cursors != nullptr && mgr->cursors->isHumanPlayer(p);
            // The exception for teammates: a human player may take over a ball of touch kind 5
            // once the controller is more than 384 from it, unless his own action is 7.
            const bool handled = touchKind == 5 && p->st.action != 7 && controller->st.ballDist > 384 && human;
            if (!handled && controller->st.side == p->st.side)
                continue;
        }

        const float T = p->st.kickClock;
        const std::int32_t m = motionOf(p);
        // A loose ball faster than 1024 that arrives while kickClock is still at or below sf(4)
        // can only bounce off the player. The last toucher and motions 1044 and 1045 are exempt.
        if (!(isLastToucher(st, p) || m == 1044 || m == 1045 || controlled || speed <= 1024 ||
              T > static_cast<float>(sf(4)))) {
            deflectOffBody(p);
            continue;
        }
        const float limitA = static_cast<float>(shared.receptionLimitA);
        const float limitB = static_cast<float>(shared.receptionLimitB);
        // The mode sets how generous the contact is. The radii are squared distances: 5184 is 72
        // units, 4096 is 64 and 3136 is 56. Modes without a case leave the ball alone.
        switch (mode) {
        case 1:
        case 2:
            // Above 24576 the ball bounces even off the controller. Others also fail to play it
            // while kickClock is within limitB and either the ball is faster than 9216 or
            // kickClock is within limitA.
            if (speed > 24576 || (!isCtrl && (speed > 9216 || T <= limitA) && T <= limitB))
                deflectOffBody(p);
            else
                contactTest(p, 5184);
            break;
        case 3:
        case 8:
        case 255:
            deflectOffBody(p);
            break;
        case 4:
            contactTest(p, 4096);
            break;
        case 5:
            contactTest(p, 3136);
            break;
        case 6:
        case 7: {
            // Mode 7 is mode 6 for balls up to 9216 fast.
            const std::int32_t fast = mode == 6 ? 24576 : 9216;
            // When the ball is too fast or the player too late, the bounce goes first and the
            // contact test runs only if it was declined. At speed 10000 with kickClock 40, mode 6
            // goes straight to the contact test, whereas mode 7 tries the bounce first.
            if (speed <= fast && (isCtrl || T > 32.0f))
                contactTest(p, 3136);
            else if (!deflectOffBody(p))
                contactTest(p, 3136);
            break;
        }
        default:
            break;
        }
    }
}

// ------------------------------------------------------------ the contact test

bool Ball::contactTest(Player* player, std::int32_t radiusSq)
{
    MatchState* st = gameMatch();
    Manager* mgr = Manager::current();
    if (player == nullptr || st == nullptr || mgr == nullptr)
        return false;
    if (leavesContactsToOwner(st))
        return false;
    plState& s = player->st;
    const std::int32_t m = motionOf(player);
    // Height gate: only two jumping motions reach a ball this high.
    if (ballAbove(this, player, 464)) {
        if ((m != 1018 && m != 1032) || ballAbove(this, player, 528))
            return false;
    }
    // The caller's radius is a starting value. Wide motions replace it with 30976, which is 176
    // squared, and a raised ball gets about 128 units.
    std::int32_t r2 = radiusSq;
    if (isContactMotion(player) || m == 531 || m == 47 || m == 111 || m == 1018 || m == 1032)
        r2 = 30976;
    else if (ballAbove(this, player, 64))
        r2 = speed > 24575 ? 16384 : 16128;
    // This comes last on purpose: a ball above factor 384 shrinks the radius to 72 units, even for
    // the motions that were just given 176.
    if (ballAbove(this, player, 384))
        r2 = 5184;
    r2 &= 0xFFFF;
    const std::int32_t d2 =
        gameBallDistSqToPoint(static_cast<std::int32_t>(s.pos[0]), static_cast<std::int32_t>(s.pos[2]));
    plShared().contactWindow = 255;
    // Such balls skip the r2 test altogether. deflectOffBody applies its own limit, a ballDist
    // below 385, and its answer becomes the result.
    if (ballAbove(this, player, 400) || speed > 18432)
        return deflectOffBody(player);

    const bool isCtrl = isController(st, player);
    const float T = s.kickClock;
    const float limitA = static_cast<float>(plShared().receptionLimitA);
    const float limitB = static_cast<float>(plShared().receptionLimitB);
    const std::uint8_t mode = player->ballContactMode();
    // Outside the radius a touch is still possible, but evalGoalLineBall must agree. Players who
    // are neither controller nor designated are cut off beyond 82944, which is 288 squared.
    if (d2 > r2) {
        if (!isCtrl && !player->isDesignatedSlot() && d2 > 82944)
            return false;
        if (player->evalGoalLineBall(mode == 6 ? 20 : 27, s.facing, 0, 0, 254, 0) == 0)
            return false;
    } else if (m != 38 && m != 49) {
        // Inside the radius evalGoalLineBall is asked only in doubtful cases, such as modes 4 and
        // 5 with a raised ball or one more than 52 units off (2704 is 52 squared), or a kickClock
        // still within the reception limits. Otherwise being near is enough.
        const bool ask = ((mode == 4 || mode == 5) && (ballAbove(this, player, 64) || d2 > 2704)) ||
                         (isCtrl && T <= limitA) || ((m == 50 || m == 52) && d2 > 1599) ||
                         (!isCtrl && ((speed > 4095 && T <= limitB &&
                                       (hasController(st) || diff8(dir, s.facing) > 31)) ||
                                      (touchKind != 11 && T <= limitA)));
        if (ask && player->evalGoalLineBall(27, s.facing, 0, 0, 254, 0) == 0)
            return false;
    }

    // Contact.
    if (mgr->cursors != nullptr)
        mgr->cursors->request(player, 9);
    // From here on the result is true, whichever reaction answers and even if the ball's path is
    // left as it was.
    st->ballLandingPoint[0] = 32767;
    landingMarkerOn = 0;
    const std::uint16_t a = plAngleBetween(s.pos[0], s.pos[2], pos[0], pos[2]);
    // attackDir gives the position its sign: with attackDir -1 at x = 5000 the product is -5000,
    // which is deep. Steps 1 and 2 then leave out the offside step.
    const bool ownHalfDeep = s.attackDir * s.pos[0] <= -4096.0f;
    RefereeManager* refs = referees();

    // 1. Turn and trap a ball that comes in wide of the player.
    {
        const Player* c = hasController(st) ? gameGetPlayerById(&st->ballControllerId) : nullptr;
        const bool humanHeld = c != nullptr && mgr->cursors != nullptr && mgr->cursors->isHumanPlayer(c);
        const std::int32_t wide = gameIsPlayOn() && humanHeld ? 72 : 56;
        // The ball must be off both the facing and the running direction, so a player running
        // toward a ball he is not facing does not trap it here.
        if (diff8(a, s.facing) > wide && diff8(a, s.moveDir) > 48) {
            // The raised ball is set 76 units in front of the player before the trap. The angle a
            // still describes where it came from, and trapLow relies on that.
            if (state != 4 && pos[1] < -36.0f && !ballAbove(this, player, 400)) {
                pos[0] = s.pos[0] + gameAngleXf(s.facing, 76.0f);
                pos[2] = s.pos[2] + gameAngleZf(s.facing, 76.0f);
            }
            trapLow(player, a);
            if (!ownHalfDeep)
                offsideStep(player);
            return true;
        }
    }
    // 2. A ball too fast to control.
    carryFrames = 0;
    if (cameraBallMode != 0) {
        cameraBallMode = 0;
        cameraBallDelay = static_cast<std::int32_t>(sf(6));
    }
    // Passing 1 lets heavyTouch kick the ball as well as make the player react. It must come
    // before pokeAway, which would otherwise strike the ball first.
    if (heavyTouch(player, a, 1, touchKind) != 0) {
        if (refs != nullptr)
            refs->checkHandball(player);
        if (!ownHalfDeep)
            offsideStep(player);
        return true;
    }
    // 3. A defender's foot reaches the ball.
    if (refs != nullptr)
        refs->checkHandball(player);
    if (pokeAway(player))
        return true;

    // 4. The body meets the ball.
    const int side = sideOf(player);
    // The lost-ball flags are written as a pair. heavyTouch reads them to pick its speed limits,
    // so a change here shifts what counts as too heavy on later touches.
    st->gameSideLostBall[side] = 0;
    st->gameSideLostBall[side ^ 1] = 1;
    if (s.controlKind != 2)
        st->plSteerOverride = plPadDirForCamera(s.stickInput, s.padIndex);
    // A repeat touch by the last toucher outside a contact motion returns without a kick, which
    // keeps his own ball from being struck again.
    if (withinReach(player)) {
        const bool last = isLastToucher(st, player);
        if (!isContactMotion(player) && last)
            return true;
        if (!last)
            touchHistoryPush(s.slot);
        offsideStep(player);
        if (s.action == 19 || s.action == 25 || diff8(s.facing, a) < 32 || m == 478)
            return true;
        // The first touch takes the ball on.
        const std::int32_t turn = diff8(s.facing, a);
        const std::uint16_t sub = turn >= 64 ? 16 : (s.speed > 2048 ? 112 : 64);
        player->setAction(14, sub);
        const auto k = static_cast<std::uint16_t>(s.facing + gameRandomSigned(512));
        // The lift grows with ball height: y = -92 gives height 64 and lift 10. The clamp holds it
        // between 2 and 32, so a ball on the ground still rises a little.
        const std::int32_t height = static_cast<std::int32_t>(-pos[1]) - 28;
        const float lift = static_cast<float>(std::clamp(2 + height / 8, 2, 32));
        const std::int32_t v = s.speed + 512 + static_cast<std::int32_t>(gameMatchRandom(512));
        kick(player, v, k, lift);
        setLastToucher(5);
        spin = -3072 - static_cast<std::int32_t>(gameMatchRandom(1024));
        // retouchDelay keeps this player off the ball and contactDelay keeps the others off,
        // because contactCheck stops its walk while the latter is nonzero.
        retouchDelay = plShared().receptionLimitA;
        contactDelay = plShared().receptionLimitB;
        st->ballControllerId = s.playerId;
        st->ballLandingPoint[0] = 32767;
        st->repeatTouchCount = 0;
        // A ball closer than 64 units is moved out to exactly 64 along the facing, so that it does
        // not start inside the player.
        if (gameSquaredDistance(pos[0], pos[2], s.pos[0], s.pos[2]) < 64.0f * 64.0f) {
            pos[0] = s.pos[0] + gameAngleXf(s.facing, 64.0f);
            pos[2] = s.pos[2] + gameAngleZf(s.facing, 64.0f);
        }
        player->postBallSyncEvent(1);
        return true;
    }

    // 5. Off the upper body.
    const bool high = ballAbove(this, player, 256);
    // Vertical speed and height both add to the lift: vspeed -752 gives 2 and y = -220 gives 192 /
    // 64 = 3, so 5. High or fast balls replace this with a small random lift.
    std::int32_t lift = static_cast<std::int32_t>(-vspeed / 376.0f) + (static_cast<std::int32_t>(-pos[1]) - 28) / 64;
    if (high || speed > 12288)
        lift = 4 + static_cast<std::int32_t>(gameMatchRandom(4));
    std::int32_t sideways = 0;
    if (speed > 4096) {
        // The scatter is capped by speed: at 5120 it is at most 5. Multiplied by 256, that turns
        // the direction by up to 1280 out of 65536.
        sideways = std::min<std::int32_t>(2 + static_cast<std::int32_t>(gameMatchRandom(15)), speed / 1024);
        if (gameMatchRandom(2) != 0)
            sideways = -sideways;
    }
    if (!isLastToucher(st, player))
        touchHistoryPush(s.slot);
    const auto k = static_cast<std::uint16_t>(angleToPlayer(player) + sideways * 256);
    // A wider scatter lowers the limit in ballEscapes, so a ball glancing off sideways gets away
    // more easily. It then keeps its full speed.
    if (ballEscapes(player, std::abs(sideways)) != 0) {
        plReceptionKick(player, k, lift, speed, 0);
        spin = -speed / 6;
        s.workByteF = 1;  // the touch flags: the ball got away
        retouchDelay = plShared().receptionLimitA;
        return true;
    }
    // The rebound has half the ball's speed but is no slower than the player: a ball at 9000
    // against a player at 2000 leaves at 4500.
    kick(player, std::max(s.speed, speed / 2), k, static_cast<float>(lift));
    st->gameSideLostBall[side] = 0;
    st->gameSideLostBall[side ^ 1] = 1;
    spin = -3072 - static_cast<std::int32_t>(gameMatchRandom(1024));
    curl = static_cast<std::uint16_t>(diff8(k, s.facing) * 2);
    // The cast wraps the difference to 16 bits, which makes the side test hold across the zero
    // angle: k = 4096 and facing = 61440 give 8192, so the flag is 1.
    curlLeft = static_cast<std::uint16_t>(k - s.facing) <= 32768 ? 1 : 0;
    setLastToucher(5);
    contactDelay = 1;
    return true;
}

}  // namespace game
