// The dribbler's cut motions on the run to the ball point: the left cuts
// 21-23 and the right cuts 33-35, switched by the size of the wanted change
// of direction and a countdown, back to the run (17) when the change is done.
#include <algorithm>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The difference wraps modulo 65536, so a turn across zero still works: facing 0xF000 and a 0x1000
// give 0x2000, which is left. Straight ahead (0) and exactly behind (32768) both count as left.
bool leftOf(std::uint16_t a, std::uint16_t facing) { return static_cast<std::uint16_t>(a - facing) <= 32768; }

// A cut change: the new motion at the present frame, the countdown set,
// a 4-frame blend.
std::int32_t cutChange(Player& p, std::int32_t m, std::int32_t countdown)
{
    p.anime->startMotionAt(m, p.anime->currentFrame(), p.anime->f.mirror != 0, 4.0f, 2);
    p.st.countH = static_cast<std::uint8_t>(countdown);
    return 0;
}

// The run resumes: motion 17 a little ahead of the present normalised time.
std::int32_t resumeRun(Player& p)
{
    // The time goes in as ten-thousandths: a normalised time of 0.50 gives about 5800. From 0.92
    // on, the sum reaches 10000 or more.
    plMotionPlayAtWrapped(p.anime, 17, static_cast<std::int32_t>((p.anime->getNormTime() + 0.08f) * 10000.0f));
    p.anime->setBlend(4, 2);
    p.st.countH = 0;
    return 0;
}

// Called while a cut should be held: raising countH puts off the moment the "cd <= plcT(n)" tests
// let the motion change. It stops at 255 because one more would wrap the byte to 0, which those
// tests read as run out.
void countUp(Player& p)
{
    if (p.st.countH < 255)
        ++p.st.countH;
}

std::int32_t accelRate(const Player& p)
{
    return p.st.staminaPenalty2 - datmanScaleAbove(p.ability(7), 50) / 10 + 40;
}

}  // namespace

// Returns 1 where the step has set the speed itself, through updateLocomotion or accelerate, and 0
// where it only handled the cut motion or there is no anime. The size of the wanted change, c,
// picks the motion; a gives its direction and side.
std::int32_t Player::dribbleCutStep(std::uint16_t a, std::uint16_t cArg, std::int32_t d)
{
    if (anime == nullptr)
        return 0;
    const std::int32_t c = cArg;
    const std::int32_t cd = st.countH;
    // True while the playing motion's mirror flag still matches the side that a lies on. When a
    // crosses to the other side, the cut steps back down toward the run instead of deepening.
    const bool agree = (anime->f.mirror != 0) == leftOf(a, st.facing);
    const std::uint16_t face = gameIsPlayOn() ? st.ballAngle : a;
    auto moveStep = [&](std::int32_t speed) {
        updateLocomotion(a, face, speed, d);
        return 1;
    };
    const std::int32_t m = anime->f.motionId;
    switch (m) {
    case 21:
        // Too large a change for a cut goes back to plain steering. Each point of speedPenalty
        // costs 12 here: a penalty of 50 gives 5800.
        if (c >= 41)
            return moveStep(6400 - 12 * st.speedPenalty);
        if (c != 0 && agree) {
            if (c > 8 && cd <= plcT(6))
                return cutChange(*this, 23, plcT(9));
            if (c <= 8)
                countUp(*this);
            return 0;
        }
        return resumeRun(*this);
    case 22:
        // 23 deepens to 22 only from 17 on, while 22 is held down to 13, so a change wavering
        // around one limit does not flip the motion.
        if (c > 12 && agree)
            countUp(*this);
        else if (cd <= plcT(2))
            return cutChange(*this, 23, plcT(6));
        return 0;
    case 23:
        if (c > 1 && agree) {
            if (c < 17)
                countUp(*this);
            else if (cd <= plcT(4))
                return cutChange(*this, 22, plcT(6));
        } else if (cd <= plcT(2)) {
            return cutChange(*this, 21, plcT(6));
        }
        return 0;
    case 33:
        if (c >= 41)
            return moveStep(6400);
        if (c != 0 && agree) {
            if (c > 8 && cd <= plcT(2))
                return cutChange(*this, 35, plcT(6));
            if (c <= 8)
                countUp(*this);
            return 0;
        }
        return resumeRun(*this);
    // The deepest right cut, held only for a change of 17 to 39 on the agreeing side; otherwise it
    // falls back to 35 once the countdown is low enough.
    case 34:
        if (c < 17 || c > 39 || !agree) {
            if (cd <= plcT(2))
                return cutChange(*this, 35, plcT(6));
        } else {
            countUp(*this);
        }
        return 0;
    case 35:
        if (c > 8 && agree) {
            if (c < 17)
                countUp(*this);
            else if (cd <= plcT(2))
                return cutChange(*this, 34, plcT(6));
        } else if (cd <= plcT(2)) {
            return cutChange(*this, 33, plcT(6));
        }
        return 0;
    case 24: {
        st.facing = plTurnTowardScaled(256, st.facing, a);
        st.moveDir = plTurnTowardScaled(256, st.moveDir, a);
        if (anime->isFinished()) {
            anime->startMotionAt(842, 2.0f, anime->f.mirror != 0, 4.0f, 2);
        } else {
            st.countH = 1;
        }
        std::int32_t target = st.baseSpeed;
        const Ball* ball = plcBall();
        // Close to the ball (136 * 136 = 18496) he aims no faster than the ball rolls, so that he
        // does not overrun it.
        if (ball != nullptr && st.ballDistSq <= 18496)
            target = std::min(target, ball->speed);
        accelerate(target, accelRate(*this));
        return 1;
    }
    case 49:
        if (anime->isFinished()) {
            anime->switchMotionKeepPhase(17);
            anime->setBlend(4, 2);
            st.countH = 0;
        }
        accelerate(st.topSpeed, accelRate(*this));
        return 1;
    default:
        break;
    }
    // Near the point the largest change allowed is smaller: c = 30 starts a cut at d = 800 but not
    // at d = 700.
    if (c < 7 || c > 36 || (d <= 768 && c > 24) || st.speed < 5889)
        return moveStep(6400);
    if (m != 17 && m != 20 && m != 190 && m != 809 && m != 1170 && plcD8(st.moveDir, st.facing) > 16)
        return moveStep(6400);
    // A cut starts.
    st.countH = static_cast<std::uint8_t>(plcT(10));
    const bool sameSide = leftOf(face, st.facing) == leftOf(a, st.facing);
    // With play stopped face equals a, so the cut is then 21.
    const std::int32_t cut = (plcD8(face, a) <= 24 || sameSide) ? 21 : 33;
    anime->setMirrorKeepPhase(cut, 0, leftOf(a, st.facing));
    // Must follow the two side tests and the mirror choice above, which need the old facing. The
    // next call measures agree against this new one.
    st.facing = st.moveDir;
    anime->setBlend(6, 2);
    return 0;
}

}  // namespace game
