// The small rules of the ball reach (actions 36 and 37): who counts as under
// pressure, the jump and run speeds a committed reach may take, the steer
// away from the own goal, the motion swap that keeps two team-mates from
// playing the same reach, the close-opponent test, and the choice of the
// team-mate a reach aims at.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerReach.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

std::uint8_t plReachContactFrame = 0;
std::int32_t plReachMirrorOut = 0;

namespace game {

namespace plreach {

std::int32_t s50(const Player& p, int n) { return datmanScaleAbove(p.ability(n) & 0x7F, 50); }

std::int32_t sideIndex(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

Player* otherBallPlayer(const Player& p)
{
    const std::uint8_t side = static_cast<std::uint8_t>(sideIndex(p));
    std::uint8_t s = gameSideBallPlayer(side, 0);
    if (s == p.st.slot)
        s = gameSideBallPlayer(side, 1);
    // When both entries name this player, null keeps him from being compared with himself.
    return s == p.st.slot ? nullptr : plcPlayerAt(s);
}

Player* opposingFirst(const Player& p)
{
    return plcPlayerAt(gameSideBallPlayer(static_cast<std::uint8_t>(sideIndex(p) ^ 1), 0));
}

bool plays(const Player* p, std::int32_t motion)
{
    return p != nullptr && p->anime != nullptr && plMotionId(p->anime) == motion;
}

// L is a squared distance, and 0xC400 is 224 squared. The better skillA and ability 4 are, the
// rarer the smaller lift: with 90 and 80 the threshold is 85 - 60 = 25, so 75 of 100 rolls give 3
// times. Farther off no random number is drawn.
std::int32_t k5For(Player& p, std::int32_t L)
{
    const std::int32_t r22 = s50(p, 22);
    if (L < 0xC400) {
        const auto roll = static_cast<std::int32_t>(sysRandomNext() % 100u);
        if (roll >= (p.st.skillA + s50(p, 4)) / 2 - 60)
            return 3 * r22;
    }
    return 5 * r22;
}

void jumpSpeeds(Player& p, std::uint16_t D, std::int32_t R, std::int32_t Vy, std::int32_t mode, std::int32_t k5)
{
    // The run speed a player keeps while turning into D.
    const std::int32_t t = plAngleDiff(D, p.st.moveDir);
    // Up to 10240 (about 56 degrees) of turn he keeps nine tenths of his speed, but at least 3584.
    // Beyond that the share falls with the angle: a quarter turn of 16384 keeps 27853 / 32768,
    // about 85 percent, and a full reversal about 55 percent.
    std::int32_t keep = 0;
    if (t <= 10240)
        keep = std::max(p.st.speed * 9 / 10, 3584);
    else
        keep = static_cast<std::int32_t>(static_cast<std::int64_t>(32768 - (t - 8192) * 60 / 100) * p.st.speed / 32768);
    keep = std::max(keep, 1536 + 10 * s50(p, 22));
    R = std::min(R, keep);
    plContactRunSpeed = R;
    // Mode 1 settles the run speed only; plReachVSpeedOut keeps whatever an earlier call left in
    // it.
    if (mode == 1)
        return;
    if (Vy < 0) {
        // A player without a top speed above 512 has no run-up lift to
        // scale: his jump keeps the speed asked for.
        const std::int32_t div = p.st.topSpeed - 512;
        // Up is negative, so the min below picks the stronger jump. With k5 250, speed 3000 and
        // top speed 6512 the limit is -125, which replaces an asked -100. A turn of 8192 then
        // leaves three quarters of it, -93, and a full reversal leaves no lift.
        const std::int32_t lim = div != 0 ? -k5 * p.st.speed / div : Vy;
        const std::int32_t g = std::max<std::int32_t>(plAngleDiff(D, p.st.facing), plAngleDiff(D, p.st.moveDir));
        Vy = static_cast<std::int32_t>(static_cast<std::int64_t>(std::min(Vy, lim)) * (32768 - g) / 32768);
    }
    plReachVSpeedOut = Vy;
}

}  // namespace plreach

using namespace plreach;

std::int32_t Player::pressureTest()
{
    auto pressing = [](std::int32_t a) { return a == 10 || a == 37 || a == 40 || a == 65; };
    if (pressing(st.action) || pressing(st.savedAction))
        return 1;
    // Both limits are squared distances: the opponent within 4096 units and the own goal within
    // 5120.
    return distToOpponentLead() <= 0x1000000 && st.ownGoalDistSq <= 0x1900000 ? 1 : 0;
}

float Player::clampJumpSpeed(float d, float w, float vy)
{
    const auto D = static_cast<std::uint16_t>(static_cast<std::int32_t>(d));
    const auto motion = static_cast<std::int32_t>(w);
    // e is the largest upward speed allowed. A rescaled ability of 40 gives 160 - 112 = 48 in
    // motions 145 to 148, so a vy of -200 becomes -48; in other motions it gives 560, capped at
    // 512, and -200 passes. Running faster than 3072 into the jump adds a sixteenth of the speed.
    std::int32_t e = 4 * s50(*this, 22) + ((motion >= 145 && motion <= 148) ? -112 : 400);
    if (plAngleDiff8(D, st.facing) <= 72 && st.speed > 3072 && plAngleDiff8(D, st.moveDir) <= 32)
        e += st.speed / 16;
    // A weak jumper in the stretch motions gets no lift at all; a lower
    // bound above zero would push him down.
    e = std::max(e, 0);
    return std::clamp(vy, static_cast<float>(-std::min(e, 512)), 512.0f);
}

void Player::reachJumpSpeeds(std::uint16_t d, std::int32_t r, std::int32_t vy, std::int32_t mode)
{
    // The duel roll is made only when jumpSpeeds will use k5, so a mode 1 or downward call takes
    // nothing from the random sequence.
    const std::int32_t k5 = (mode == 1 || vy >= 0) ? 0 : k5For(*this, distToOpponentLead());
    jumpSpeeds(*this, d, r, vy, mode, k5);
}

void Player::clampVerticalSpeed()
{
    const float lim = 512.0f / plcSpeedScale();
    st.vel[1] = std::clamp(st.vel[1], -lim, lim);
}

void Player::reachVerticalAdjust()
{
    // Only a rising or level player is disturbed. Each of the two opposing ball players within 224
    // units gets his own chance, so the lift can be cut twice.
    if (st.vel[1] <= 0.0f) {
        const std::uint8_t other = static_cast<std::uint8_t>(sideIndex(*this) ^ 1);
        for (int i = 0; i < 2; ++i) {
            const Player* o = plcPlayerAt(gameSideBallPlayer(other, i));
            if (o == nullptr || o == this || o->st.slot >= kGameSlots ||
                !(st.distSqTo[o->st.slot] < static_cast<float>(0xC400)))
                continue;
            const std::int32_t a = s50(*this, 4), b = s50(*o, 4);
            // Both rolls must go against him. With equal abilities the first cannot help him and
            // the second cuts in 80 of 100 cases; with a 30 points above b the chance is 0.8 times
            // 0.5, or 40 percent. A cut leaves at least nine tenths of the lift.
            if (static_cast<std::int32_t>(sysRandomNext() % 100u) >= a - b - 10 &&
                static_cast<std::int32_t>(sysRandomNext() % 100u) >= a - b + 20)
                st.vel[1] = st.vel[1] * static_cast<float>(900 + (a > 0 ? gameRandomBelow(a) : 0)) / 1000.0f;
        }
    }
    clampVerticalSpeed();
    const Ball* ball = plMatchBall();
    if (st.vel[1] < 0.0f && st.kickClock <= static_cast<float>(plcT(40)) && ball != nullptr && ball->speed > 22528)
        st.vel[1] = 0.0f;
}

std::uint16_t Player::steerClearOfOwnGoal(std::uint16_t a)
{
    if (st.ownGoalDistSq < 0x1000000 && plAngleDiff8(a, st.goalAngle) >= 97) {
        const std::uint16_t away = st.pos[2] < 0.0f ? 0x4000 : 0xC000;
        // The step runs from 1 to 10240, so the direction bends by a varying amount, at most about
        // 56 degrees, and the draw is never zero.
        const auto step = static_cast<std::uint16_t>(10240 - static_cast<std::int32_t>(sysRandomNext() % 10240u));
        return plTurnToward(away, a, step);
    }
    return a;
}

std::int32_t Player::avoidSameReachMotion(std::int32_t w)
{
    if (!plays(plreach::otherBallPlayer(*this), w))
        return w;
    const bool pick = (sysRandomNext() & 1u) != 0;
    switch (w) {
    case 121: return pick ? 139 : 138;
    case 138: return pick ? 121 : 139;
    case 139: return pick ? 138 : 121;
    default: return w;
    }
}

bool Player::isReachOpponentClose()
{
    const Ball* ball = plMatchBall();
    const Player* o = plreach::opposingFirst(*this);
    if (ball == nullptr || o == nullptr || o->st.slot >= kGameSlots)
        return false;
    if (o->st.action == 16 || ball->touchKind == 11 || plAngleDiff8(o->st.facing, st.wantDir) > 80)
        return false;
    const float q = st.distSqTo[o->st.slot];
    if (!(q <= static_cast<float>(0x24000)))
        return false;
    // Within 256 units the opponent counts as close outright. Between 256 and 384 he must also be
    // nearer than the ball and stand well off the direction the ball is travelling.
    if (q <= static_cast<float>(0x10000))
        return true;
    return q < static_cast<float>(st.ballDistSq) && plAngleDiff8(st.angleTo[o->st.slot], ball->dir) >= 80;
}

std::uint16_t Player::supportDirection()
{
    const float gx = static_cast<float>(st.attackDir) * 10649.0f;
    const std::uint16_t fallback = angleToPoint(gx, 0.0f);
    // Even in the attacked penalty area only one call in eight goes on to look at team-mates; the
    // others head for the fallback point.
    if (plAiBallInOwnHalf(this) || !plAiInAttackedPenaltyArea(this) || (sysRandomNext() & 7u) != 0)
        return fallback;
    bool occupied[8] = {};
    const std::uint8_t first = sideIndex(*this) == 0 ? 2 : 13;
    for (std::uint8_t s = first; s < first + 10; ++s) {
        Player* q = plcPlayerAt(s);
        if (q == nullptr || q == this || q->isBusy())
            continue;
        const float d = st.distSqTo[s];
        // Only team-mates between 1024 and 4096 units away mark a sector.
        if (d < static_cast<float>(1 << 20) || d > static_cast<float>(1 << 24))
            continue;
        // The circle is cut into eight sectors of 8192. Adding 4096 centres each on its direction:
        // 4000 falls in sector 0, 5000 in sector 1, and 65000 wraps round to sector 0 again.
        occupied[static_cast<std::uint16_t>(st.angleTo[s] + 4096) >> 13] = true;
    }
    static const int side0[] = {0, 1, 7};
    static const int side1[] = {4, 3, 5};
    const bool zPos = st.pos[2] > 0.0f;
    int order[5];
    if (sideIndex(*this) == 0) {
        order[0] = side0[0], order[1] = side0[1], order[2] = side0[2];
        order[3] = zPos ? 2 : 6, order[4] = zPos ? 3 : 5;
    } else {
        order[0] = side1[0], order[1] = side1[1], order[2] = side1[2];
        order[3] = zPos ? 2 : 6, order[4] = zPos ? 1 : 7;
    }
    int pick = -1;
    // The first occupied sector in the side's order wins, with the last two entries chosen by the
    // sign of his z. Sectors left out of the order are tried afterwards, lowest number first.
    for (int e : order)
        if (occupied[e]) {
            pick = e;
            break;
        }
    for (int e = 0; pick < 0 && e < 8; ++e)
        if (occupied[e])
            pick = e;
    if (pick < 0)
        return fallback;
    std::uint16_t answer = static_cast<std::uint16_t>(pick * 8192);
    // Close to his side line a run that turns far from his base facing is replaced by the base
    // facing itself.
    if (std::fabs(st.pos[0] - gameAiSideLineX(static_cast<std::uint8_t>(sideIndex(*this)))) <= 3072.0f &&
        plAngleDiff8(answer, st.baseFacing) >= 96)
        answer = st.baseFacing;
    return answer;
}

// Returns the slot of the chosen team-mate, or 255 when nobody qualifies. Slots 1 and 12 are not
// considered.
std::int32_t Player::pickReachPassTarget()
{
    std::uint16_t r = 0;
    if (st.controlKind != 0)
        r = supportDirection();
    else
        r = plSteerDirection(this);
    std::int32_t best = 255;
    double bestKey = 0.0;
    const std::uint8_t first = sideIndex(*this) == 0 ? 2 : 13;
    for (std::uint8_t s = first; s < first + 10; ++s) {
        Player* q = plcPlayerAt(s);
        if (q == nullptr || q == this || q->isBusy())
            continue;
        if (static_cast<float>(st.attackDir) * q->st.pos[0] < -8752.0f)
            continue;
        const std::int32_t e = plAngleDiff8(st.angleTo[s], r);
        const float d = st.distSqTo[s];
        // The squared limits stand for 768 and 7168 units.
        if (e > 39 || d < static_cast<float>(0x90000) || d > static_cast<float>(0x3100000))
            continue;
        // Smaller is better, and both distance and angle count: 1000000 at angle 10 gives 10
        // million and beats 4000000 at angle 3 with 12 million. A team-mate exactly in line scores
        // 0 whatever his distance, and on a tie the later slot wins.
        const double key = static_cast<double>(d) * e;
        if (best == 255 || key <= bestKey) {
            best = s;
            bestKey = key;
        }
    }
    return best;
}

void Player::motionEndPos()
{
    if (anime == nullptr)
        return;
    const std::int32_t f = plMotionFrame(anime);
    const std::int32_t rec = plMotionRecover(anime);
    std::int32_t land = 0;
    if (rec > 0)
        land = rec + 1;
    else if (plMotionLoopEnd(anime) > 0)
        land = plMotionLoopEnd(anime);
    else
        land = plMotionLength(anime) - 2;
    // Nothing to plan once the landing frame has come.
    if (land - f <= 0)
        return;
    // At y -300 on frame 12 with recovery at 20, landing is frame 21, so he moves down 300 / 9,
    // about 33 units a frame.
    st.vel[1] = -st.pos[1] / static_cast<float>(land - f);
}

}  // namespace game
