// Whether a player throws himself into the path of an opponent's kick or
// of the ball: a start test of the block action (12) with one of its
// kick-block motions.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// Starts a block action for a player when the opponent, the ball and his own direction fit,
// returning 1 when it starts and 0 when refused. The mode selects an opponent and a block
// direction D; shared gates on angle, height and facing follow, then a partly random choice gives
// the motion and sub-state, and the end turns him toward D and sets his speed. gameMotionDirOut is
// the direction mode 4 reads, so it has to be set before a call with that mode. The other modes
// don't read it.
std::uint16_t gameMotionDirOut = 0;

namespace game {

namespace {

// Takes non-negative counts only, because the cast would turn a negative one into a huge number.
std::int32_t steps(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

// The motion and sub-state of a choice, and whether the player turns
// toward the block direction first.
struct Choice {
    std::int32_t motion;
    std::uint16_t subState;
    bool turnFirst;
};

}  // namespace

// Modes 0, 2, 3 and 4 are handled; another value returns 0. Mode 0 reacts to an opponent's current
// action, 2 and 3 use his own running direction, and 3 also skips the height gate and draws from a
// separate range of choices.
std::int32_t Player::startBlockReaction(std::int32_t mode)
{
    const MatchState* s = plact::match();
    const Ball* b = plact::ball();
    if (s == nullptr || b == nullptr || anime == nullptr)
        return 0;
    // 1: holder and edge.
    if (st.playerId == s->ballHolderId)
        return 0;
    if ((std::fabs(st.pos[0]) > 12825.0f || std::fabs(st.pos[2]) > 8089.0f) && b->pos[1] < -896.0f && b->speed >= 1664)
        return 0;

    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    auto firstOf = [&](const std::uint8_t* pair) -> Player* {
        return (pair != nullptr && pair[0] >= 1 && pair[0] <= 22) ? plact::playerAt(pair[0]) : nullptr;
    };
    Player* O = nullptr;
    std::uint16_t D = st.moveDir;
    // 2: opponent and direction by mode.
    switch (mode) {
    case 0: {
        // Squared distances: 0x1900000 is 5120 * 5120, and 0x240000 below is 1536 * 1536.
        if (st.ownGoalDistSq > 0x1900000)
            return 0;
        const std::int32_t k16 = plBallPathIndex(steps(16));
        gameAiFindNearestTwoNearBall(1, other, b->pathX[k16], b->pathZ[k16]);
        O = firstOf(gameAiCandidatePair(other));
        if (O == nullptr)
            return 0;
        const std::int32_t d2 = static_cast<std::int32_t>(st.distSqTo[O->st.slot]);
        if (d2 >= 0x240000)
            return 0;
        if (!(b->pathY[plBallPathIndex(10)] < -448.0f) && !(plAngleDiff8(O->st.goalAngle, O->st.facing) < 96))
            return 0;
        // Stays -1 when the opponent's action and sub-state call for no block. Otherwise the delay
        // only sets how far ahead on the path to look: action 33 gives 18 to 25 frames, 18 plus
        // the low three random bits.
        std::int32_t delay = -1;
        switch (O->st.action) {
        case 33:
            delay = 18 + static_cast<std::int32_t>(sysRandomNext() & 7);
            break;
        case 34:
            if (O->st.subState == 0)
                delay = 12 + static_cast<std::int32_t>(sysRandomNext() & 3);
            break;
        case 39:
            if (O->st.subState <= 3)
                delay = 8 + static_cast<std::int32_t>(sysRandomNext() & 1);
            break;
        case 64:
            if (O->st.ballDist <= 272)
                delay = 8 + static_cast<std::int32_t>(sysRandomNext() & 1);
            break;
        default:
            break;
        }
        if (delay < 0)
            return 0;
        const std::int32_t f = plBallPathIndex(steps(delay));
        const std::uint16_t A = angleToPoint(b->pathX[f], b->pathZ[f]);
        D = A;
        // If the ball comes at him but its later point lies a quarter turn or more from where it
        // is now, it is taken to have gone past by then, so he goes for its present bearing.
        if (plAngleDiff8(st.ballAngle, A) >= 64 && plAngleDiff8(b->dir, st.facing) >= 96 &&
            plAngleDiff8(b->dir, st.ballAngle) >= 96)
            D = st.ballAngle;
        if (b->speed > 8192 && O->st.ballDist < 384)
            return 0;
        if (d2 > 0x90000 && plAngleDiff8(O->st.goalAngle, D) < 48)
            return 0;
        if (plAngleDiff8(D, st.facing) >= 64)
            return 0;
        break;
    }
    case 2:
        // Mode 2 has this one extra gate, then falls through to share mode 3's opponent pick.
        if (getBallAction() != 4 && plAngleDiff8(b->dir, st.moveDir) <= 32 && st.ownGoalDistSq > 0x1000000)
            return 0;
        [[fallthrough]];
    case 3:
        gameAiPickFirstTwoInOrder(other, 1);
        O = firstOf(gameAiCandidatePair(other));
        D = st.moveDir;
        break;
    case 4: {
        const std::uint8_t lead = gameSideBallPlayer(other, 0);
        O = (lead >= 1 && lead <= 22) ? plact::playerAt(lead) : nullptr;
        D = gameMotionDirOut;
        break;
    }
    default:
        return 0;
    }
    if (O == nullptr)
        return 0;

    // 3: direction.
    if (plAngleDiff8(st.moveDir, D) >= 32)
        return 0;
    // 4: height and approach.
    if (mode != 3) {
        // Looks at the ball 4 scaled frames before the end of motion 118, whichever motion is
        // chosen later.
        const std::int32_t n = plMotionFrameCount(anmArcEntryFrames(118), gameFrameFactor());
        const std::int32_t e = plBallPathIndex(n - steps(4));
        if (static_cast<float>(plact::reachLevel(*this, 320)) < b->pathY[e])
            return 0;
        if (plAngleDiff8(b->dir, st.ballAngle) >= 112 && static_cast<std::int32_t>(st.distSqTo[O->st.slot]) >= 0x40000)
            return 0;
    }
    // 5: facing.
    if (!(plAngleDiff8(st.facing, D) < 48) || !(plAngleDiff8(st.angleTo[O->st.slot], st.facing) < 88))
        return 0;
    // 6.
    const std::int32_t sp = limitSpeedByTurn(st.speed, st.moveDir, D, 64, 0);
    // 7: the choice.
    const std::uint32_t r = sysRandomNext();
    // The ranges don't overlap: mode 3 yields 10 to 13, the others 0 to 4. In mode 3, against an
    // opponent not facing his way, r = 7 gives 11 + 7 % 3 = 12, which is motion 691.
    std::int32_t c = 0;
    if (mode == 3)
        c = plAngleDiff8(O->st.facing, st.facing) < 48 ? 10 : 11 + static_cast<std::int32_t>(r % 3);
    else
        c = getBallAction() == 4 ? 1 : static_cast<std::int32_t>(r % 5);
    const bool slowEnough = sp < 5888 - 12 * st.speedPenalty;
    Choice ch{132, 192, false};
    switch (c) {
    case 0:
        if (mode == 0 && plAngleDiff8(O->st.facing, D) <= 48) {
            if ((sysRandomNext() & 1) == 0 && slowEnough)
                ch = {154, 194, true};
            else
                ch = {156, 193, false};
        } else {
            ch = {132, 192, false};
        }
        break;
    case 1: ch = {156, 193, false}; break;
    case 2:
        ch = ((sysRandomNext() & 1) == 0 && slowEnough) ? Choice{154, 194, true} : Choice{156, 193, true};
        break;
    case 3: ch = {155, 195, false}; break;
    case 4: ch = {163, 196, true}; break;
    case 10: ch = {132, 192, false}; break;
    case 11: ch = {6, 205, false}; break;
    case 12: ch = {691, 203, false}; break;
    default: ch = {692, 204, false}; break;
    }

    // 8: start.
    blockTarget(*this) = O->st.slot;
    if (c >= 11) {
        // For choices 11 to 13 the ball, taken at half the motion's length, must lie within 56 of
        // his facing.
        const std::int32_t k = plBallPathIndex(steps(anmArcEntryFrames(static_cast<std::uint32_t>(ch.motion))) / 2);
        if (plAngleDiff8(st.facing, angleToPoint(b->pathX[k], b->pathZ[k])) > 56)
            return 0;
        anime->setMotion(ch.motion);
        setAction(12, ch.subState);
    } else {
        // turnBySteps runs only for choices with turnFirst, and a nonzero result swaps the mirror
        // side before the motion starts.
        if (ch.turnFirst && turnBySteps(D) != 0)
            anime->f.mirror = anime->f.mirror != 0 ? 0 : 1;
        anime->setMotion(ch.motion);
        setAction(12, ch.subState);
    }
    // 9: common end.
    st.workWordA = D;
    st.facing = plTurnToward(D, st.facing, 3072);
    st.moveDir = plTurnToward(D, st.moveDir, 4096);
    st.contactState = 3;
    // Above 5376 he loses 5 percent, 6000 to 5700; otherwise he gains up to 1024 but stops at
    // 5376, so 4000 becomes 5024 and 5000 becomes 5376.
    st.speed = sp > 5376 ? sp * 95 / 100 : std::min(sp + 1024, 5376);
    st.motionSpeed = st.speed;
    anime->setBlend(6, 2);
    postSyncEvent(2);
    return 1;
}

}  // namespace game
