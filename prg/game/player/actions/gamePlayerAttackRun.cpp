// The attacking run into the box (action 21): the timed run toward the
// front of goal in step with a partner, which a restart's set-up starts,
// and the run to the point of a cross, which the cross target choice
// starts.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// Maps ability 3 from 20..100 onto 0..100 in whole numbers, with 20 and below giving 0: a value of
// 60 gives 40 * 100 / 80 = 50.
std::int32_t r3Of(const Player& p)
{
    const std::int32_t v = p.ability(3);
    return v > 20 ? (v - 20) * 100 / 80 : 0;
}

// Bit 18 of the fourth ability word.
std::int32_t b18Of(const Player& p) { return static_cast<std::int32_t>((plcAbilityWord(p.abilities, 12) >> 18) & 1u); }

// The run's partner: the slot the player's team entry names (0 none).
Player* partnerOf(Player& p)
{
    const TeamPlayer* tp = p.asTeamPlayer();
    if (tp == nullptr)
        return nullptr;
    const std::int32_t slot = tp->aiRecord.workWords[0];
    // A player named as his own partner counts as having none, so the run never measures itself
    // against its own position.
    if (slot < 1 || slot > 22 || slot == p.st.slot)
        return nullptr;
    return plcPlayerAt(static_cast<std::uint32_t>(slot));
}

std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

// Writes the action fields directly instead of going through setAction. The step counter restarts
// only when the action really changes.
void setCode(Player& p, std::uint8_t action, std::uint16_t sub)
{
    if (p.st.action != action)
        p.st.actionStep = 0;
    p.st.action = action;
    p.st.subState = sub;
}

}  // namespace

void Player::actAction21() { actAttackRun(); }

// Sub-state 0 draws a wait, 1 stands until it is spent, 2 makes the timed run and 255 runs to the
// target point. waitTimer is the wait in 1 and becomes the run's budget in 2.
void Player::actAttackRun()
{
    Ball* ball = plMatchBall();
    MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (ball == nullptr || s == nullptr || m == nullptr)
        return;
    const std::int32_t fps = gameFps();
    const float dir = static_cast<float>(st.attackDir);
    setHeadLook(1);
    setEyeLook(1);
    Player* partner = partnerOf(*this);
    const std::int32_t r3 = r3Of(*this), b18 = b18Of(*this);

    switch (st.subState) {
    case 0:
        runToward(st.ballAngle);
        st.waitTimer = static_cast<std::uint8_t>(
            restartKind() == 4 ? plcT(2 + static_cast<std::int32_t>(sysRandomNext() & 3))
                               : plcT(static_cast<std::int32_t>(sysRandomNext() % 24)));
        postSyncEvent(2);
        st.subState = 1;
        break;
    case 1: {
        standStill(0);
        if (partner != nullptr && partner->st.action == 21) {
            // Multiplying by dir makes a larger x mean further up the attack for either side. With
            // r3 50 and b18 1 the partner must lead by more than 1024 - 150 = 874 before the wait
            // is stretched.
            const float ahead = partner->st.pos[0] * dir - 1024.0f + static_cast<float>(2 * r3 + 50 * b18);
            if (ahead > st.pos[0] * dir &&
                (plShared().frameCounter % std::max(1, plcT(32))) != (st.slot % std::max(1, plcT(32))) &&
                st.waitTimer < 255)
                ++st.waitTimer;
            // A partner already on his timed run and close in x shortens the wait by a quarter
            // each frame. Whole-number division takes it down to 0: 3, 2, 1, 0.
            if (partner->st.speed != 0 && partner->st.subState >= 2 && partner->st.subState != 255 &&
                std::fabs(partner->st.pos[0] - st.pos[0]) < static_cast<float>(2 * (r3 + 25 * b18) + 512))
                st.waitTimer = static_cast<std::uint8_t>(st.waitTimer * 3 / 4);
        }
        if (st.waitTimer != 0)
            break;
        // The run starts.
        st.waitTimer = static_cast<std::uint8_t>(std::min(255, fps / 2 + gameRandomBelow(fps / 2)));
        // The first stretch is 20 to 27 before plcT. On a side with the defendingSide flag set, a
        // facing 64/256 of a turn off the ball's direction adds 8.
        std::int32_t n = 20 + static_cast<std::int32_t>(sysRandomNext() & 7);
        if (s->restart.defendingSide[plcSideIndex(*this)] != 0)
            n += d8(st.baseFacing, ball->dir) / 8;
        plsp::actionTally(*this) = plcT(n);
        plsp::runMode(*this) = (sysRandomNext() & 1) != 0 ? 4 : 3;
        plsp::kickTurn(*this) = static_cast<std::uint8_t>(
            std::min(255, plcT(gameRandomBelow(datmanScaleAbove(ability(8), 50)))));
        float D = std::sqrt(gameSquaredDistance(ball->pos[0], ball->pos[2], st.pos[0], st.pos[2]));
        if (D > 8192.0f)
            D -= 8192.0f;
        float limit = 12057.0f - D / 4.0f;
        // The limit leaves at least 1024 of running room. With the ball 4096 away it starts at
        // 11033, but a player at x 10500 gets 11524.
        limit = std::max(limit, std::fabs(st.pos[0]) + 1024.0f);
        plsp::runLimit(*this) = static_cast<std::uint32_t>(limit);
        st.subState = 2;
        break;
    }
    case 2: {
        postPosition();
        const float ax = 13465.0f * (st.pos[0] >= 0.0f ? 1.0f : -1.0f);
        float az = st.pos[2];
        // Restart kind 4 aims at the middle of the goal line's width; otherwise a higher r3 draws
        // the aim toward the partner's z.
        if (restartKind() == 4)
            az = 0.0f;
        else if (partner != nullptr)
            az = gameAiBlend(st.pos[2], partner->st.pos[2], static_cast<float>(r3) / 100.0f);
        m->actors.ballResultPoint[0] = ax;
        m->actors.ballResultPoint[2] = az;
        const plBallPathPoint b0 = plBallPathAt(0);
        const std::uint16_t a = angleToPoint(b0.x, b0.z);
        const std::uint16_t g = angleToPoint(ax, az);
        const std::int32_t full = 6400 - 12 * st.speedPenalty;
        if (plsp::actionTally(*this) > 0)
            --plsp::actionTally(*this);
        // Three stretches follow one another: actionTally, then kickTurn, then ballStepA. A
        // counter that reaches 0 hands over in the same frame.
        if (plsp::actionTally(*this) != 0) {
            if (plsp::runMode(*this) == 4)
                steerRun(g, a, 4352 - 12 * st.speedPenalty, 1024);
            else
                moveStepF(g, a, full, 1024);
        } else {
            if (plsp::kickTurn(*this) > 0)
                --plsp::kickTurn(*this);
            if (plsp::kickTurn(*this) != 0)
                updateLocomotion(g, a, full, 1024);
            else
                ballStepA(st.topSpeed, 1, 0);
        }
        // The run's time budget.
        std::int32_t w = st.waitTimer;
        if (gameIsPlayerId(&s->ballHolderId) && ball->state == 0)
            ++w;
        std::int32_t less = 0;
        if (ball->touchKind == 1)
            ++less;
        if (partner != nullptr) {
            if (partner->st.action == 7)
                ++less;
            if (partner->st.speed == 0)
                ++less;
            if ((st.pos[0] - partner->st.pos[0]) * dir > 768.0f)
                ++less;
        }
        if (std::fabs(st.pos[0]) > 12057.0f)
            ++less;
        // Clamped before the cast, since -1 would wrap to 255 and renew the budget.
        w = std::clamp(w - less, 0, 255);
        st.waitTimer = static_cast<std::uint8_t>(w);
        const float lineX = static_cast<float>(gameSetPieceShared().targetX);
        // The run ends past the target line, with the budget spent, or when sixteen steps at the
        // present velocity would cross the run limit.
        if (std::fabs(st.pos[0]) > std::fabs(lineX) || st.waitTimer == 0 ||
            std::fabs(st.pos[0] + 16.0f * st.vel[0]) > static_cast<float>(plsp::runLimit(*this)))
            setCode(*this, 24, 0);
        break;
    }
    case 255: {
        std::uint16_t g = angleToPoint(st.targetX, st.targetZ);
        // A target a quarter turn or more off both his body and his movement does not turn him
        // sharply; he keeps his present direction.
        if (d8(st.baseFacing, g) >= 64 && d8(g, st.moveDir) >= 64)
            g = st.moveDir;
        const auto w = static_cast<std::int32_t>(std::sqrt(gameSquaredDistance(st.pos[0], st.pos[2], st.targetX, st.targetZ)));
        if (d8(g, st.facing) >= 48)
            steerRun(g, st.ballAngle, 5376, w);
        else
            updateLocomotion(g, st.ballAngle, 6400, w);
        break;
    }
    default:
        break;
    }
    // A run that has just passed to action 24 must not be sent on to 7 by the checks below.
    if (st.action != 21)
        return;
    // End of every frame.
    if (plShared().keeperBallFlag != 0) {
        // The goalkeeper in a special mode keeps his target, rounded to 16 bits, in waitX and
        // waitZ for action 163; anyone else goes to 7.
        const bool keeper = st.role == 0 && s->specialMode != 0;
        if (keeper) {
            st.waitX = static_cast<std::int16_t>(std::lround(st.targetX));
            st.waitZ = static_cast<std::int16_t>(std::lround(st.targetZ));
        }
        st.workByteF = 0;
        setCode(*this, keeper ? 163 : 7, 0);
    } else if (gameIsPlayOn() && st.kickClock >= static_cast<float>(plcT(8)) && ball->touchKind != 2 &&
               ball->touchKind != 3) {
        setAction(7, 0);
    }
    // Both posts also go out on the frame that changes the action just above.
    postPosition();
    postSyncEvent(34);
}

}  // namespace game
