// Judgements for a player running at a moving ball: can he take it in his
// stride, and how should he bend his run to come at it from the right side.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

// Keeps a look-ahead inside the ball path arrays, whatever the frame count.
std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

// y lies nearer the ground than the stature-scaled height h.
bool lowerThan(Player& p, float y, std::int32_t h) { return y > static_cast<float>(-p.scaleByStature(h)); }

const float* workPoint()
{
    static float none[3] = {};
    Manager* m = Manager::current();
    return m != nullptr ? m->actors.ballResultPoint : none;
}

std::int64_t roundedDistSqTo(const Player& p, std::uint32_t slot)
{
    // A slot outside 1 to 22 counts as endlessly far away, so with no opposing ball player the
    // distance tests below pass.
    return slot >= 1 && slot <= 22 ? std::llround(p.st.distSqTo[slot]) : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

bool Player::canRunOntoBall(std::uint16_t a)
{
    const Ball* b = plcBall();
    if (b == nullptr || plMotionId(anime) == 20)
        return false;
    // A stick held roughly along his run while the ball is low rules out the automatic take.
    if (plcStickWord() != 0 && lowerThan(*this, b->pathY[0], 420) &&
        plcD8(plInputDirection(this), st.moveDir) <= 48)
        return false;
    if (b->pathY[pathIdx(plcT(8))] < static_cast<float>(-scaleByStature(384)))
        return false;
    const std::uint32_t o = gameSideBallPlayer(plcSideIndex(*this) ^ 1, 0);
    const std::int64_t dO = roundedDistSqTo(*this, o);
    // The opposing ball player must be more than 1024 units away; the low ball case below raises
    // that to 3072.
    if (dO <= 1048576)
        return false;
    const std::int32_t G = 6400 - 12 * st.speedPenalty;

    // A low ball running along his run.
    if (lowerThan(*this, b->pathY[0], 144) && std::fabs(b->vspeed) < 3008.0f) {
        if (plcD8(b->dir, st.moveDir) > 4)
            return false;
        // He must be at full running pace and the ball slower than that pace. With a speed penalty
        // of 50, G is 6400 - 600 = 5800.
        if (st.speed < G || b->speed >= G)
            return false;
        if (plAiInPenaltyAreaAt(this, plcSideIndex(*this) ^ 1))
            return false;
        if (dO <= 9437184)
            return false;
        const float* wp = workPoint();
        if (std::abs(std::lround(wp[2])) >= 8217)
            return false;
        return st.ballDistSq < 102400 || distSqToPoint(wp[0], wp[2]) < 102400;
    }

    // A higher or bouncing ball.
    if (b->vspeed < 0.0f)
        return false;
    if (st.ballDistSq > 65536)
        return false;
    // Compares squares: the opponent's squared distance must exceed the ball's by at least 256
    // squared.
    if (static_cast<std::int64_t>(st.ballDistSq) + 65536 > distToOpponentLead())
        return false;
    // The reach grows with the speed he has over the ball: 3000 against 2600 gives 25 + 208 = 233
    // units. A faster ball cannot shrink it below 208, and the 256 unit test above still caps it.
    std::int32_t E = (st.speed - b->speed) / 16 + 208;
    const std::int32_t motion = plMotionId(anime);
    if (motion == 51 || motion == 52)
        E *= 2;
    E = std::max(E, 208);
    if (plcD8(b->dir, a) > 48 && b->speed >= G / 2)
        return false;
    return static_cast<std::int64_t>(st.ballDistSq) < static_cast<std::int64_t>(E) * E;
}

std::uint16_t Player::approachAngle(std::uint16_t a, std::uint16_t t)
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return a;
    const std::int32_t motion = plMotionId(anime);
    if (motion == 1 || motion == 2 || motion == 183 || motion == 276)
        return a;
    const std::int32_t e = plcD8(st.ballAngle, st.moveDir);
    const auto dist0 = static_cast<float>(distSqToPoint(b->pathX[0], b->pathZ[0]));
    // Four fifths of the distance to the first path point.
    const std::int32_t l = static_cast<std::int32_t>(std::lround(std::sqrt(std::max(dist0, 0.0f)))) * 8 / 10;
    const std::int32_t k = b->touchKind == 1 ? 32 : 40;
    const std::int32_t h = plcD8(a, b->dir);
    std::int32_t m = h;
    // Close in, the angle limit loosens: at l = 256 it is eased by 512 / 16 = 32, so an h of up to
    // 48 still passes the test for 16.
    if (l < 768)
        m = std::max(h - ((768 - l) >> 4), 0);
    if (!(l < 8 * e && e >= 32 && m <= 16))
        return a;

    const std::int32_t v = plcD8(b->dir, st.ballAngle);
    std::int32_t s = 0;
    const std::int32_t dta = plcD8(t, a);
    if (dta >= 4 && dta <= 24) {
        // Here the sign bends a toward t. In the other branch it bends a away from where the ball
        // will be after plcT(8) frames.
        s = static_cast<std::uint16_t>(a - t) <= 0x8000 ? -1 : 1;
    } else {
        const std::int32_t n8 = pathIdx(plcT(8));
        const std::uint16_t g = angleToPoint(b->pathX[n8], b->pathZ[n8]);
        s = static_cast<std::uint16_t>(g - a) <= 0x8000 ? -1 : 1;
    }
    std::int32_t bend = 2 * v + 1024;
    if (l < 4 * v)
        bend = static_cast<std::uint16_t>(bend + 4 * v - l);
    // With v 20, l 300 and k 40 the bend is 1064 and the step 2660, about 15 degrees.
    const std::int32_t step = bend * k / 16;
    const auto r = static_cast<std::uint16_t>(a + s * step);

    bool take = false;
    // A bend that takes him farther from his present run needs stronger grounds than one that does
    // not: a larger v, and a ball less fast compared with him.
    if (plcD8(a, st.moveDir) < plcD8(r, st.moveDir)) {
        if (v > (l >> 4) + 48)
            take = true;
        else if (v <= 16)
            return a;
        else
            take = !(b->speed > st.speed + 1024);
    } else {
        if (v > (l >> 4) + 40)
            take = true;
        else if (v <= 8)
            return a;
        else
            take = !(b->speed > st.speed + 2048);
    }
    if (!take)
        return a;
    // Cleared only when the bent angle is really taken; each earlier return leaves the contact
    // state alone.
    st.contactState = 0;
    return r;
}

}  // namespace game
