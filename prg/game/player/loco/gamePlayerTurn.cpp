// Turning in place and from standing, and the arrival test of a move.
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Leaving a motion with this id or a higher one gets blend arguments 1.0 and 0 in startDefault
// instead of 3.0 and 2.
constexpr std::int32_t kCutSceneMotions = 2230;

// Starts a motion with the default blend of the motion being left.
void startDefault(gameAnime* c, std::int32_t motion, float frame)
{
    const bool cut = c->f.motionId >= kCutSceneMotions;
    c->startMotionAt(motion, frame, c->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

// The facing step of a playing turn: frame step x turn rate, up when the
// mirror flag is set.
void stepTurnFacing(Player& p)
{
    // The product is cut toward zero: a frame step of 0.5 with a turn rate of 301 moves the facing
    // by 150. The 16-bit cast on the next line makes the angle wrap, so 65500 + 100 comes out as
    // 64.
    const auto step = static_cast<std::int32_t>(p.anime->f.frameStep * static_cast<float>(p.st.turnRate));
    p.st.facing = static_cast<std::uint16_t>(p.anime->f.mirror != 0 ? p.st.facing + step : p.st.facing - step);
}

// Starts a turn motion of `amount` toward `angle`.
void beginTurnMotion(Player& p, std::int32_t motion, std::uint16_t angle, std::int32_t amount)
{
    startDefault(p.anime, motion, 0.0f);
    p.anime->setBlend(6, 2);
    // Written after startDefault, which passes on the mirror flag of the motion being left. The
    // flag must agree with the sign used in stepTurnFacing: from facing 60000 to angle 2000 the
    // difference wraps to 7536, so the flag is set and the facing climbs through zero.
    p.anime->f.mirror = static_cast<std::uint16_t>(angle - p.st.facing) <= 0x8000 ? 1 : 0;
    std::int32_t len = anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2;
    if (len < 1)
        len = 1;  // a motion of two frames or less turns in one
    // Spreads the turn evenly: 24576 over a 26-frame motion gives 24576 / 24 = 1024 a frame.
    p.st.turnRate = static_cast<std::int16_t>(amount / len);
}

}  // namespace

// Returns 1 while motion 1049 is being started or stepped and 0 when the player needs no turn
// motion. The motion id itself carries the state between calls, so once 1049 plays, the angle
// passed in no longer matters; side and rate stay as beginTurnMotion set them.
std::int32_t Player::startTurn(std::uint16_t angle)
{
    if (anime == nullptr)
        return 0;
    if (st.speed == 0)
        st.heldFacing = st.facing;
    const std::int32_t d = plAngleDiff(angle, st.facing);
    const std::int32_t m = plMotionId(anime);
    // With play stopped and at most a quarter turn to go, motion 447 is left running while the
    // speed runs down. This has to return before the standing test, which does not list 447 and
    // would replace it with motion 0.
    if (d <= 16384 && !gameIsPlayOn() && m == 447) {
        st.speed -= static_cast<std::int32_t>(gameFrameFactor() * 1024.0f);
        if (st.speed < 0)
            st.speed = 0;
        return 0;
    }
    if (m == 1049) {
        stepTurnFacing(*this);
        st.speed = 0;
        if (anime->isFinished())
            plMotionReplay(anime);
        postSyncEvent(2);
        return 1;
    }
    static constexpr std::int32_t kStanding[] = {0, 25, 302, 423, 626, 638, 665, 668, 683};
    bool standing = false;
    for (std::int32_t s : kStanding)
        standing = standing || s == m;
    if (!standing) {
        anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 6.0f, 1);
    }
    st.speed = 0;
    // Under an eighth of a turn no motion is started; the facing is moved directly, except for
    // role 0, which keeps its facing.
    if (d < 8192) {
        if (st.role != 0)
            st.facing = plTurnToward(angle, st.facing, 512);
        return 0;
    }
    // The cap of 24576 also keeps the rate within its signed 16 bits when the motion counts as one
    // frame; a half turn of 32768 would not fit.
    beginTurnMotion(*this, 1049, angle, d > 24576 ? 24576 : d);
    postSyncEvent(2);
    return 1;
}

// Works like startTurn, but with motion 1050 and 447 as the standing motion. Below the threshold,
// about 65 degrees, the facing is left alone, and the sync event is posted only on the frame that
// starts the turn.
std::int32_t Player::startStandingTurn(std::uint16_t angle)
{
    if (anime == nullptr)
        return 0;
    const std::int32_t d = plAngleDiff(angle, st.facing);
    const std::int32_t m = plMotionId(anime);
    if (m == 1050) {
        stepTurnFacing(*this);
        st.speed = 0;
        if (anime->isFinished())
            plMotionReplay(anime);
        return 1;
    }
    if (m != 447 && m != 626 && m != 638 && m != 665)
        anime->startMotionAt(447, 0.0f, anime->f.mirror != 0, 6.0f, 1);
    st.speed = 0;
    if (static_cast<float>(d) < 11832.8896484375f)
        return 0;
    beginTurnMotion(*this, 1050, angle, d > 24576 ? 24576 : d);
    postSyncEvent(2);
    return 1;
}

// The tests run from special motions through an outer limit and a speed-widened window to checks
// on the motion's frame, so their order matters. Besides answering, it can start motion 0 when a
// settling motion has ended.
bool Player::hasArrived(std::int32_t dist, std::int32_t radius)
{
    const std::int32_t s = st.speed;
    const std::int32_t m = plMotionId(anime);
    const std::int32_t f = plMotionFrame(anime);
    if (m == 17 || m == 18 || m == 19 || m == 36) {
        const Manager* mgr = Manager::current();
        const std::uint16_t ballDir = (mgr != nullptr && mgr->ball != nullptr) ? mgr->ball->dir : 0;
        if (plAngleDiff8(st.facing, st.ballAngle) < 10 && plAngleDiff8(ballDir, st.ballAngle) >= 96) {
            if (dist < s / 64 + 256)
                return true;
        } else {
            radius = 256;
        }
    } else if (m == 111 || m == 188 || m == 200 || m == 531 || m == 1072) {
        return dist <= radius + 256;
    } else if (m == 192 || m == 849) {
        return false;
    }
    // For speed 6400 and radius 100 the outer limit is 50 + 200 = 250. The earlier returns for
    // special motions are not subject to it or to countD.
    if (dist > s / 128 + 2 * radius || st.countD != 0)
        return false;
    // Faster players arrive from farther out. At speed 6400 and radius 100, motion 1 accepts
    // distances below 80 + 100 + 32 = 212, while the default accepts those below 25 + 100 - 8 =
    // 117.
    switch (m) {
    case 1: case 2: case 107: case 193:
        if (dist < s / 80 + radius + 32)
            return true;
        break;
    case 17: case 18: case 19: case 36:
        if (dist < s / 64 + 320)
            return true;
        radius = 320;
        break;
    case 420:
        if (dist < s / 80 + 32)
            return true;
        radius = 32;
        break;
    case 276: case 282:
        // Before the loop end only a near-exact arrival counts: at speed 2560 the distance must be
        // below 10 + 16 - 8 = 18.
        if (f < plMotionLoopEnd(anime))
            radius = 16;
        if (dist < s / 256 + radius - 8)
            return true;
        break;
    default:
        if (dist < s / 256 + radius - 8)
            return true;
        break;
    }
    bool settle = false;
    if (m == 856 || m == 857) {
        if (f >= 8 && dist > 3 * radius)
            return false;
        settle = true;
    } else if (m == 858) {
        settle = true;
    }
    if (settle) {
        // The settling motion counts as arrived until it finishes. The call that finds it finished
        // starts motion 0 and answers false, leaving the next call to judge by the rules for
        // motion 0.
        if (anime != nullptr && !anime->isFinished())
            return true;
        if (anime != nullptr) {
            startDefault(anime, 0, 0.0f);
            anime->setBlend(4, 2);
        }
        return false;
    }
    if (dist > 2 * radius)
        return false;
    const std::int32_t loopEnd = plMotionLoopEnd(anime);
    switch (m) {
    case 0: case 107: case 274: case 302: case 423: case 1047: case 1049:
        // Regains the margin that the default window leaves out: at speed 0 and radius 100 that
        // window ends below 92, but here 100 still counts.
        return dist <= radius;
    case 1: case 1128:
        return f > loopEnd;
    case 2:
        if (f <= loopEnd)
            return false;
        // Past the loop end, arrival holds until the last ten frames: with a length of 40 and a
        // loop end of 20, that is frames 21 to 30.
        return dist < radius || f <= plMotionLength(anime) - 10;
    case 276:
        if (radius < 32 && dist > 3 * radius / 2)
            return false;
        return f >= loopEnd;
    default:
        return false;
    }
}

}  // namespace game
