// Action 2, the challenge: a player who does not hold the ball plays it
// with a contact technique. Each frame the handler reads the motion's
// frames, lets the technique's family step the motion and play the ball at
// the key frame, and hands the player on when the motion is done.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace plcha {

using game::Player;

// The result is signed, so it compares directly with clocks and motion frames.
std::int32_t frames(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

// Heights are negative going up, and a higher ability(40) puts the level higher. With ability 80
// and k 90 it is (-148 - 80) * 90 / 180 = -114.
std::int32_t heightLevel(const Player& p, std::int32_t k) { return ((-148 - p.ability(40)) * k) / 180; }

// True when y is at the level or nearer the ground, since up is negative: against a level of -114,
// a y of -100 passes and -120 does not.
bool ballBelow(const Player& p, float y, std::int32_t k) { return !(y < static_cast<float>(heightLevel(p, k))); }

void commonTail(Player& p)
{
    const game::Ball* b = plact::ball();
    // With no ball, only isOffBall() can satisfy the second half of the test; the null check
    // guards the touchKind read.
    if (!plact::isController(p) && p.st.kickClock <= static_cast<float>(frames(8)) &&
        (p.isOffBall() || (b != nullptr && b->touchKind != 1)))
        plact::ballStance(p) = 3;
    p.checkTackledWhileRunning();
    p.updateKickPower();
    p.showKickPower(p.st.kickPower);
    p.makeTeamMatesGiveWay(0);
    p.ballTargetReach();
    p.postPosition();
    p.avoidGoalFrame();
    p.postSyncEvent(14);
}


}  // namespace plcha

namespace game {

using plcha::frames;

// Gathers the motion's frames once into fr, then gives the frame to exactly one family chosen by
// subState. Without an animation or a ball nothing is stepped, and only sync event 14 goes out.
void Player::actChallenge()
{
    if (anime == nullptr || plcBall() == nullptr) {
        postSyncEvent(14);
        return;
    }
    // Frame start: the looks, the motion's frames and a grounded body.
    setHeadLook(1);
    setEyeLook(1);
    plcha::Frame fr;
    fr.f0 = plMotionFrame(anime);
    fr.K = plMotionKey(anime);
    fr.E0 = plMotionRelease(anime);
    const std::int32_t m = plMotionId(anime);
    // E starts as the motion's own release frame E0. Four motions replace it with a fixed distance
    // after the key frame: motion 502 with key 10 gets E = 22, whatever E0 says. E0 keeps the
    // unadjusted value for the families.
    fr.E = fr.E0;
    if (m == 502 || m == 505)
        fr.E = fr.K + 12;
    else if (m == 503 || m == 504)
        fr.E = fr.K + 14;
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    // Early means the touch is still to come: not yet the possessor, before the key frame, and
    // kickClock within 16 scaled frames.
    fr.early = !plcIsPossessor(*this) && fr.f0 < fr.K && st.kickClock <= static_cast<float>(frames(16));
    addStamina(-300);
    // The dash charge grows up to the key frame while the stick is pushed.
    std::uint8_t& c = plact::chargeCount(*this);
    // The charge gains at most one per frame and stops at 8. It needs a pushed stick with input
    // bit 0x800 set and 0x100 clear.
    if (fr.f0 <= fr.K && plact::stick() != 0 && (st.stickInput & 0x100u) == 0 && (st.stickInput & 0x800u) != 0 &&
        c < 8)
        ++c;
    if (c > 8)
        c = 8;

    // Every listed case returns at once, so a family has to do its own closing work; the shared
    // tail below is not run for it.
    switch (st.subState) {
    case 210:
        plcha::runVolley(*this, fr);
        return;
    case 212:
        plcha::runPokeOrTackle(*this, fr);
        return;
    case 0: case 4:
        plcha::runFirstTouch(*this, fr);
        return;
    case 8:
        plcha::runRunningTouchA(*this, fr);
        return;
    case 160:
        plcha::runChainedTouch(*this, fr);
        return;
    case 16:
        plcha::runRunningTouchB(*this, fr);
        return;
    case 24: case 25:
        plcha::runSprintTouch(*this, fr);
        return;
    case 40: plcha::runFirstTimeKick(*this, fr); return;
    case 48: plcha::runPaceKick(*this, fr); return;
    case 50: plcha::runSideFlick(*this, fr); return;
    case 57: plcha::runFirstTimePass(*this, fr); return;
    case 64: plcha::runLayOff(*this, fr); return;
    case 68: plcha::runContestedTouch(*this, fr); return;
    case 69: plcha::runTrapPush(*this, fr); return;
    case 80: plcha::runFlickOn(*this, fr); return;
    case 81: plcha::runLob(*this, fr); return;
    case 82: plcha::runCushion(*this, fr); return;
    case 88: plcha::runShortTouch(*this, fr); return;
    case 89: plcha::runGroundTouch(*this, fr); return;
    case 96: plcha::runSoftTouch(*this, fr); return;
    case 112: case 116: plcha::runTurningTouch(*this, fr); return;
    case 136: case 152: plcha::runTurningFirstTouch(*this, fr); return;
    case 176: plcha::runTakeAndKnock(*this, fr); return;
    case 208: plcha::runTrap(*this, fr); return;
    case 213: plcha::runTrapTurn(*this, fr); return;
    case 216: plcha::runTouchRunOn(*this, fr); return;
    case 217: plcha::runShieldStep(*this, fr); return;
    case 240: plcha::runSweepTurn(*this, fr); return;
    case 241: plcha::runSteal(*this, fr); return;
    default:
        break;
    }
    // Reached only by a sub-state without a case above, and skipped if the action has changed from
    // 2 during this frame.
    if (st.action == 2)
        plcha::commonTail(*this);
}

// Gives two results: the height is returned, the speed is left in gameContactSpeed. A caller must
// read that global before the next call overwrites it.
std::int32_t Player::contactBallSpeed(std::int32_t v, float h)
{
    const Ball* b = plcBall();
    const std::int32_t sc = datmanScaleAbove(ability(24), 40);
    const std::int32_t span = 99 - sc;
    std::int32_t r = 0;
    // A span of 0 would make the modulo divide by zero, so r stays 0 and no random number is
    // drawn. With a span of 20, r is 0 to 19; r = 10 and a vertical speed of 400 add 10 * 400 /
    // 200 = 20 to v.
    if (span != 0) {
        const std::uint32_t mag = static_cast<std::uint32_t>(std::abs(span));
        r = static_cast<std::int32_t>(sysRandomNext() % mag);
        if (span < 0)
            r = -r;
    }
    const float vs = b != nullptr ? std::fabs(b->vspeed) : 0.0f;
    std::int32_t speed =
        static_cast<std::int32_t>(static_cast<std::uint16_t>(v + plcTrunc(static_cast<float>(r) * vs / 200.0f)));
    // Stored before the early return, so a possessor's touch has its speed set too.
    gameContactSpeed = speed;
    std::int32_t height = plcTrunc(h);
    if (plcIsPossessor(*this) || b == nullptr)
        return height;
    std::int32_t delta = b->speed - speed;
    const float t = st.kickClock;
    // A late or slow ball gets 4096 of slack before its extra speed counts. Ball 20000 against
    // contact 10000 leaves 5904 with the slack; without it, the 10000 is capped at 8192.
    if (t >= static_cast<float>(frames(40)) || b->speed < 12288 ||
        (t >= static_cast<float>(frames(24)) && b->speed < 16384))
        delta -= 4096;
    delta = std::min(delta, 8192);
    if (delta > 0) {
        speed += kickMotionAdjust(delta, 8);
        // The height grows with the same surplus on a smaller scale: 5904 / 188 gives 31, and a
        // surplus under 188 passes 0.
        height += kickMotionAdjust(delta / 188, 8);
        speed = static_cast<std::int32_t>(static_cast<std::uint16_t>(speed));
        gameContactSpeed = speed;
    }
    return height;
}

// Settles the follow-up motion first, then picks the next action. The tests run in priority order
// and the first match returns, so moving one changes which action wins.
void Player::finishTouchMotion()
{
    if (anime == nullptr)
        return;
    const std::int32_t sign = gamePlayerMirrorSign(anime);
    const std::int32_t m0 = plMotionId(anime);
    // 1. The motion's follow-up.
    if (m0 == 62 || m0 == 502 || m0 == 894) {
        // The phase is read before the replay so that motion 51 can take over at the same point,
        // in ten-thousandths: 0.37 becomes 3700.
        const std::int32_t t = static_cast<std::int32_t>(anime->getNormTime() * 10000.0f);
        plMotionReplay(anime);
        plMotionPlayAt(anime, 51, t);
        anime->setBlend(4, 2);
    } else {
        // 0x4000 is a quarter turn, its side given by the mirror sign. The 16-bit cast wraps the
        // sum: 0xE000 + 0x4000 becomes 0x2000.
        if (m0 == 594)
            plact::holdAngle(*this) = static_cast<std::uint16_t>(plact::holdAngle(*this) + sign * 0x4000);
        else if (m0 == 595)
            st.facing = static_cast<std::uint16_t>(plact::holdAngle(*this) + sign * 0x4000);
        else if (m0 == 79 || m0 == 592 || m0 == 599 || m0 == 1172 || m0 == 1183 || m0 == 1194)
            anime->f.mirror ^= 1u;
        plMotionReplayBlend(anime);
    }
    if (plMotionId(anime) == 704 && (anime->f.mirror != 0 ? 1 : 0) != plcStrongFoot(*this)) {
        const std::int32_t t = static_cast<std::int32_t>(anime->getNormTime() * 10000.0f);
        anime->f.mirror ^= 1u;
        // The phase is reflected about the half cycle, and the double modulo keeps it in 0 to
        // 9999: t = 7000 gives -2000, which becomes 8000.
        plMotionPlayAtWrapped(anime, 704, (((5000 - t) % 10000) + 10000) % 10000);
        anime->setBlend(4, 2);
    }
    // 2. The player keeps the play.
    const bool keeps = plcIsPossessor(*this) || plcHolderSlot() == st.slot ||
                       (st.kickClock > static_cast<float>(frames(16)) && plAngleDiff8(st.facing, st.ballAngle) <= 40);
    if (!keeps) {
        plact::writeAction(*this, 24, 0);
        postSyncEvent(3);
        return;
    }
    // Read again because the follow-up above may have changed the motion; m0 is out of date from
    // here on.
    const std::int32_t m = plMotionId(anime);
    if (m == 0 || m == 25)
        st.speed = 0;
    // 255 means no action is saved. A saved one goes ahead of every choice below.
    if (st.savedAction != 255) {
        resumeSavedAction();
        return;
    }
    if (decideTakeBall() != 0) {
        postSyncEvent(2);
        return;
    }
    if (m == 0 || m == 25 || m == 951) {
        plact::writeAction(*this, 0, 0);
        postSyncEvent(3);
        return;
    }
    if (m == 46) {
        // The field is one byte, so the cap at 255 keeps a larger frame count from wrapping to a
        // short hold.
        plact::holdTimer(*this) = static_cast<std::uint8_t>(std::min(frames(60), 255));
        plact::touchCooldown(*this) = static_cast<std::uint8_t>(frames(2));
        plact::dashCount(*this) = 0;
        plact::writeAction(*this, 19, 48);
        postSyncEvent(2);
        return;
    }
    const Ball* b = plcBall();
    const std::int32_t R = st.speed, T = st.topSpeed;
    if (isSyncOwner() && plact::stick() == 0 && R < 4864 && b != nullptr && b->speed < 1024) {
        plact::startMotion(*this, 25, 0.0f, 4);
        reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        setAction(0, 0);
        postSyncEvent(2);
        return;
    }
    // Near top speed with some charge left, he goes on into action 25. With T = 8000, R must
    // exceed 7744.
    if (R > T - 256 && plact::chargeCount(*this) != 0) {
        // Past half of the cycle the mirror side is swapped before the new motion starts, except
        // in motion 17 at 384 or more above top speed.
        if (!(m == 17 && R >= T + 384) && anime->getNormTime() > 0.5f)
            anime->f.mirror ^= 1u;
        if (R > T * 75 / 100)
            plact::startMotion(*this, 49, 8.0f, 4);
        else
            plact::startMotion(*this, 614, 0.0f, 4);
        setPlaySpeedByAbility(0.0f);
        setAction(25, 0);
        postSyncEvent(2);
        return;
    }
    setAction(19, 0);
    postSyncEvent(3);
}

}  // namespace game
