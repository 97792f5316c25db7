// Which locomotion routine carries an off-ball run: 0 the plain or dash
// run, 1 the walk start, 2 the run, 3 the step, 4 the turn-and-run. The
// chase re-chooses it whenever its mode hold has run out.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"

namespace game {

namespace {

using namespace chasecommon;

// Negative y is up, so this asks for a ball near the ground without much vertical speed.
bool groundLow(const Ball& b) { return b.pathY[0] > -160.0f && std::fabs(b.vspeed) < 3760.0f; }

}  // namespace

// a distance to the run point, b the speed the run needs, c the run's
// reference direction, d the direction to the run point, e the frames left
// until the ball gets there, f 1 for the mode-keeping rules.
std::int32_t Player::chooseRunMoveMode(std::int32_t a, std::int32_t b, std::uint16_t c, std::uint16_t d, std::int32_t e,
                                       std::int32_t f)
{
    const Ball* ball = theBall();
    if (ball == nullptr)
        return 2;
    // The previous mode is read because several limits below depend on it, which keeps the choice
    // from flickering between two modes.
    const std::int32_t T = plchase::moveMode(*this);
    // Most speed limits below drop by 12 per penalty point: with a penalty of 50, 5888 becomes
    // 5288.
    const std::int32_t R = st.speedPenalty;
    const std::int32_t g = plcD8(d, c);
    const std::int32_t m = plcD8(st.facing, d);
    const std::int32_t bs = ball->speed;
    const std::int32_t rs = st.speed;

    // Once in mode 4, b has to reach 3584 to leave it, not 3072. At b = 3300 a mode 4 run
    // therefore stays, while another mode is not forced into it here.
    if (b < 3072 || (T == 4 && b < 3584))
        return 4;
    // Slot 0 is left out of the holder shortcut.
    if (st.slot != 0 && st.slot == plcHolderSlot())
        return 0;
    // A close turn.
    if (m >= 40 && b < 5888 - 12 * R && (a < 1024 || (rs <= 1024 && a < 1280))) {
        // Near the point, a turn-and-run already under way is kept even when g is above 96, where
        // the tests below could pick the step.
        if (a < 768 && T == 4)
            return 4;
        if (g <= 96)
            return 4;
        if (a > 256 || T == 3)
            return 3;
        return 4;
    }
    // A short run.
    if (a < 512 && b <= 12 * (512 - R)) {
        if (bs < 8192 || g <= 32)
            return 3;
        // Here the ball is fast and g is above 32. Up to a distance of 384 the limit on b is
        // waived, and a step already running yields to mode 4 only while g is at most 112.
        if (rs <= 7424 && (a <= 384 || b <= 5888 - 12 * R) && a <= 640 && (g <= 112 || T != 3))
            return 4;
        return st.ballDistSq < 262144 ? 4 : 3;
    }
    if (b < 6400 && g >= 32 && (rs < 2048 || plcD8(d, angleToPoint(st.targetX, st.targetZ)) >= 64))
        return 4;

    // Every path in this block returns, so the rules below see only f equal to 1, no near ball
    // running against d, and no non-zero mode within 512.
    if ((a <= 768 && plcD8(ball->dir, d) >= 96) || (T != 0 && a <= 512) || f != 1) {
        if (bs < 10240 && ball->pathY[0] > -72.0f && std::fabs(ball->vspeed) < 3008.0f && plcD8(d, st.moveDir) <= 48 &&
            plcD8(d, st.facing) <= 48) {
            // Doubling the hold makes the run chosen for a low ball straight ahead last longer
            // before the next choice.
            std::uint8_t& hold = plchase::moveModeHold(*this);
            hold = static_cast<std::uint8_t>(hold * 2);
            return 2;
        }
        if (b > 12 * (576 - R) && groundLow(*ball) && plcD8(d, st.moveDir) <= 32 && plcD8(d, st.facing) <= 32)
            return 2;
        if (b > 6400 - 12 * R && a > 512)
            return 3;
        if (g >= 28) {
            if (plcD8(ball->dir, c) >= 80)
                return g > 96 ? 3 : 4;
        } else if (rs > 6400 - 12 * R && plcD8(ball->dir, st.moveDir) >= 32 && a < rs / 32 + 320) {
            return 4;
        }
        if (T == 3 || T == 4 || (a < 768 && g > 112) || b > 4096 - 12 * R || a > 768)
            return 3;
        return 1;
    }

    // The range widens with the facing error: m = 40 allows distances below 1696.
    if (b < 6400 && a < 4 * m + 1536) {
        if ((T == 3 || T == 4) && a < 1152 && g > 96)
            return 3;
        if (b < 4096 - 12 * R && a < 768 && g > 112)
            return 1;
        if (T == 1 && b < 12 * (448 - R) && a < 768)
            return 1;
        // Coming from the step, a distance under 2048 counts as 896, so it passes the aa < 1024
        // test below. The step thus survives at 1800, where another mode would change to the run.
        std::int32_t aa = a;
        if (T == 3 && a < 2048)
            aa = 896;
        else if (a < 512)
            return 3;
        if (st.kickClock <= static_cast<float>(frames(16)) && b < 6400 - 12 * R)
            return 3;
        if (b < 12 * (448 - R) && g > 112 && aa < 1024)
            return 3;
        return 2;
    }

    const std::int32_t S = 5888 - 12 * R;
    if (a < 100 && g >= 40)
        return 4;
    {
        // The ball's height is looked up at frames(4) and frames(16) to catch one that is about to
        // come down within reach. The goal limits are 4608 squared, and the last distance is 2048
        // squared.
        const std::int32_t k4 = pathIndex(frames(4)), k16 = pathIndex(frames(16));
        const bool lowOrNearGoal = ball->pathY[k4] > static_cast<float>(-scaleByStature(432)) ||
                                   st.ownGoalDistSq < 21233664 || st.goalDistSq < 21233664;
        const bool under768 = ball->pathY[0] > -768.0f || ball->pathY[k16] > -768.0f;
        if (lowOrNearGoal && under768 && a < 1024 && distSqToPoint(ball->pathX[k16], ball->pathZ[k16]) < 4194304 &&
            g >= 96)
            return 3;
    }
    // A larger facing error allows the step from farther away: m = 40 gives 1136. Within 1280 of
    // both the point and the ball (1638400 squared), m no longer matters.
    if (b < S && (a < 6 * m + 896 || (a < 1280 && st.ballDistSq < 1638400)) && g >= 40)
        return 3;
    if (b < S && g >= 24 && a < 4 * g + 576)
        return 3;
    if (plcD8(ball->dir, c) >= 32 && a < 1024 && b < 9472 && (a < 640 || b < S)) {
        if (a < 640 && rs > 7424 - 12 * R && g >= 41 && g <= 95)
            return 4;
        return b >= 8704 || e > frames(24) ? 2 : 3;
    }
    if (m >= 96 && (a < 768 || (a < 1152 && b <= 6656)))
        return 3;
    // Early in a low chase, action 27 in sub-states 2 and 8 takes the step; otherwise a wide g at
    // this range means the run.
    if (g >= 48 && a < 1024 && !isInMotionGroupB()) {
        if (st.action == 27 && (st.subState == 2 || st.subState == 8) && plchase::chaseFrameB(*this) <= frames(20) &&
            plchase::height(*this) < scaleByStature(448))
            return 3;
        return 2;
    }
    if (plcD8(c, d) >= 96 && a <= 1024)
        return 2;
    // Mode 0 is the usual outcome here. Only a fast player close to the point, with a ball that is
    // not low, gets the run instead.
    if (rs <= 6912 || groundLow(*ball) || a >= 576)
        return 0;
    return 2;
}

// Settles the clear cases itself and leaves only slow, near ones to chooseRunMoveMode. The result
// goes straight into the mode field, and without a ball the old mode stays.
void Player::setRunMoveMode(std::int32_t a, std::int32_t b, std::uint16_t c, std::uint16_t d, std::uint32_t u,
                            std::int32_t e, std::int32_t f)
{
    const Ball* ball = theBall();
    if (ball == nullptr)
        return;
    const std::int32_t V = 6400 - 12 * st.speedPenalty;
    std::uint16_t& mode = plchase::moveMode(*this);
    const std::uint16_t runWord = plchase::moveModeArg(*this);
    // The ball's speed at the end of its predicted path is tested, with the index capped at the
    // last array entry. A ball still above 12288 there calls for mode 0 and sets run word A, which
    // the distance case below also does.
    if (plchase::offBallMode(*this) == 0 && b > V && plcD8(st.baseFacing, ball->dir) <= 24 &&
        ball->pathSpeed[std::min<std::int32_t>(ball->pathLength, kBallPathFrames - 1)] > 12288) {
        plchase::runWordA(*this) = 1;
        mode = 0;
        return;
    }
    if (a > 2048) {
        plchase::runWordA(*this) = 1;
        mode = 0;
        return;
    }
    if (runWord == 3 && b > V) {
        mode = 0;
        return;
    }
    // With no penalty, the first case allows b up to 6912 and a up to 1408, but b above 6400 only
    // when a is at most 512. At b = 6600, a = 500 passes and a = 600 must rely on the second case.
    const bool fine = (b <= 12 * (576 - st.speedPenalty) && a <= 1408 && (b <= V || a <= 512)) ||
                      (b < st.topSpeed && a <= 1152 &&
                       (plcD8(st.baseFacing, ball->dir) > 32 || ball->pathSpeed[pathIndex(gameBallTrajLen())] <= V));
    if (!fine) {
        // Mode 2 needs all four: b under V, u of at least 4096, a non-zero mode argument, and a
        // ball slower than his top speed.
        mode = (b >= V || u < 4096 || runWord == 0 || ball->speed >= st.topSpeed) ? 0 : 2;
        return;
    }
    // The detailed choice is made only for b up to 4608 with the mode argument at 0; otherwise the
    // run is taken directly.
    if (b > 4608 || runWord != 0)
        mode = 2;
    else
        mode = static_cast<std::uint16_t>(chooseRunMoveMode(a, b, c, d, e, f));
}

}  // namespace game
