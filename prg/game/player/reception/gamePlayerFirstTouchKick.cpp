// Around a reception: the kick of the first touch (controlled or bouncing
// off loose), the chain into a motion's follow-up motion, and what follows
// once a reception motion has played out.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/reception/gamePlayerReceiveFields.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Launches the ball off a first touch and later moves the player out of the touching motion. The
// kick settles direction, speed and lift first, launches the ball with them, then sets its
// controller, curl, height and spin and posts the sync event last. The other two methods work on
// the player's current motion: one chains the follow-up its record names, the other picks the next
// action once the motion has finished. The random helper drops the top bit, so the remainders and
// masks taken from it never go negative.
std::int32_t rnd() { return static_cast<std::int32_t>(sysRandomNext() & 0x7FFFFFFFu); }

}  // namespace

void Player::firstTouchDeflect(std::uint16_t direction, std::int32_t speed, std::int32_t liftLimit, std::int32_t lift)
{
    Ball* ball = plcBall();
    MatchState* ms = gameMatch();
    const Manager* mgr = Manager::current();
    if (ball == nullptr || ms == nullptr || mgr == nullptr)
        return;
    // 1. Only the machine that moves the ball plays it.
    if (mgr->network != 0 && !gameNetAiOverride() && (gameNetRemoteControl() || !plcPossessorIsPlayer()))
        return;
    // 2.
    std::int32_t curl = (rnd() & 15) + 72;
    // Taken before any random scatter below, so the curl side follows the intended direction. The
    // subtraction wraps at 16 bits: ball 0x1000 against direction 0xF000 gives 0x2000, which
    // counts as true.
    const bool curlSide = static_cast<std::uint16_t>(ball->dir - direction) <= 0x8000;
    // 3. A touch that would pop the ball up.
    bool deflect = false;
    if (lift > liftLimit && lift >= 32) {
        direction = static_cast<std::uint16_t>(direction + gameRandomSigned(10240));
        deflect = true;
        const float K = st.kickClock;
        const auto Kint = plcTrunc(K);
        if (static_cast<float>(gameScaleFrames(40)) < K &&
            ball->speed < (gameScaleStep(Kint) + 288) * 64) {
            // The lift above the limit is traded for speed at 188 a unit: lift 50 with limit 40
            // adds 1880 and leaves 40. The random turn of the direction stays, but the touch no
            // longer counts as a deflection.
            speed += (lift - liftLimit) * 188;
            lift = liftLimit;
            deflect = false;
        } else {
            const std::int32_t wanted = lift;
            // Keeps 20 to 79 percent of the lift. A draw of 30 halves a lift of 100 to 50 and adds
            // 50 * 188 / 2 = 4700 speed; if the sign is flipped as well, the difference is 150 and
            // 14100 is added.
            lift = lift * ((rnd() % 60) + 20) / 100;
            if (ball->vspeed > 0.0f && rnd() % 3 == 0)
                lift = -lift;
            speed += (wanted - lift) * 188 / 2;
            curl = (rnd() & 15) + 50;
        }
    }
    // 4-5.
    ball->kick(this, speed, direction, static_cast<float>(std::max(lift, -48)));
    ms->ballControllerId = st.playerId;
    plAiSetContactDecision(this, 1);
    setBallTouchTiming(this);
    // 6. Too hard a touch, or a deflection off an outfield player, runs loose.
    if (speed > 0x4000 || (deflect && st.role != 0)) {
        // Replaces the player id stored above. The speed tested already includes what the lost
        // lift added, so a pop-up can run loose through speed alone, even for role 0.
        ms->ballControllerId = 0xFF;
        ball->touchKind = 11;
        gameTeamWorkSet(-static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(8 - (rnd() & 3)))));
    } else {
        ball->touchKind = 5;
        gameTeamWorkSet(-static_cast<float>(gameScaleFrames(4)));
    }
    // 7.
    ball->curlLeft = curlSide ? 1 : 0;
    ball->curl = static_cast<std::uint16_t>(curl);
    ball->state = 4;
    const std::int32_t motion = plMotionId(anime);
    if (motion == 47 || motion == 480 || motion == 943)
        ball->pos[1] = plcContactPoint()[1];
    else
        ball->pos[1] = ball->pathY[0];
    // 8.
    st.motionSpeed = st.speed;
    gameCameraTouchNotice();
    // 9. The spin of the touching motion.
    const bool randomOn = mgr->randomSwitch != nullptr;
    // Uses the motion playing at the touch, and the adjusted speed rather than the one passed in.
    switch (motion) {
    case 160: case 455: case 544: case 545: case 970: case 971: case 1013: case 1017: case 1018: case 1021: case 1025:
        ball->spin = -256 - (rnd() & 255);
        break;
    case 511: case 713:
        ball->spin = -512 - (rnd() & 1023);
        break;
    case 955: case 956: case 1163:
        if (plcHolderSlot() == st.slot)
            ball->spin = -(rnd() & 255);
        else
            ball->spin = -1536 - 7 * datmanScaleAbove(ability(10), 40);
        break;
    case 981: {
        const std::int32_t r = randomOn ? (rnd() & 2047) : 0;
        ball->spin = randomOn ? -(35840 + 7 * r) / 10 : 0;
        break;
    }
    default: {
        const std::int32_t r = randomOn ? (rnd() & 2047) : 0;
        std::int32_t s = -5120 - r;
        // Slow touches spin less, without a jump at the threshold: speed 0 gives half, 1024 gives
        // two thirds (-5120 becomes -3413), and 3072 would give the full value.
        if (speed < 3072)
            s = s * (speed + 3072) / 6144;
        ball->spin = s;
        break;
    }
    }
    // 10.
    ball->retouchDelay = static_cast<std::uint8_t>(gameScaleFrames(4));
    plact::ballStance(*this) = 0;
    postBallSyncEvent(1);
}

std::int32_t Player::startFollowUpMotion()
{
    if (anime == nullptr)
        return 0;
    // The motion's own record names its follow-up; both 0 and 0xFFFF mean there is none, and then
    // nothing is changed.
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(plMotionId(anime)));
    if (r == nullptr || r->nextMotion() == 0 || r->nextMotion() == 0xFFFF)
        return 0;
    std::int32_t next = r->nextMotion();
    const std::int32_t at = r->nextTime();
    if (next == 656 || next == 657) {
        // The mirror follows the side the ball is on. A ball within 32 of the facing swaps 656 for
        // 655 and 657 for 654, but keeps that mirror.
        anime->f.mirror = static_cast<std::uint16_t>(st.ballAngle - st.facing) <= 0x8000 ? 1 : 0;
        if (plAngleDiff8(st.ballAngle, st.facing) <= 32)
            next = next == 656 ? 655 : 654;
    }
    plMotionPlayAtWrapped(anime, next, at);
    anime->f.baseAngle = anime->f.angle;
    const bool bound = anime->isReady();
    anime->f.blend = bound ? 8.0f / 60.0f : 0.001f;
    anime->f.blendMode = bound ? 2 : 0;
    setAction(131, 160);
    return 1;
}

std::int32_t Player::endReceiveMotion()
{
    if (anime == nullptr || !anime->isFinished())
        return 0;
    plMotionReplayBlend(anime);
    // 255 marks an empty slot. A saved action takes precedence over every choice below.
    if (st.savedAction != 255) {
        resumeSavedAction();
        return 1;
    }
    const Ball* ball = plcBall();
    // 147456 is 384 squared, so this is a ball more than 384 away and faster than the player. Past
    // the middle of the motion the mirror is flipped before motion 49 starts with it.
    if (ball != nullptr && st.ballDistSq > 147456 && ball->speed > st.speed) {
        if (anime->getNormTime() > 0.5f)
            anime->f.mirror ^= 1u;
        anime->startMotionAt(49, 0.0f, anime->f.mirror != 0, 3.0f, 2);
        setAction(25, 0);
        return 1;
    }
    if (plcIsPossessor(*this))
        setAction(19, 0);
    else if (st.slot == plcHolderSlot())
        setAction(1, 0);
    else
        setAction(24, 0);
    return 1;
}

}  // namespace game
