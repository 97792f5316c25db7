// Goalkeeper decision step 1: a low ball that will be in his own penalty
// area a short time ahead. The gates and the situation values are here; the
// motion choice that follows takes them as a plan record.
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/player/keeper/gamePlayerKeeperBoxSave.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

using namespace gameKeeper;

namespace {

// Decides whether the keeper should go for a low ball near his own goal, by looking a fixed number
// of frames ahead on the ball's path and refusing with 0 as soon as a gate fails. The order
// matters: the aim point is shifted before distances and angles are taken from it, and the run
// angle is bent in steps that later gates test again. What survives is packed into a plan, and the
// run routine's result is passed straight back. Positions along the pitch are multiplied by the
// attack direction, so his own goal lies on the negative side whichever way he plays.
bool inOwnBox(const game::Player& k)
{
    return k.st.pos[0] * static_cast<float>(k.st.attackDir) <= -static_cast<float>(kBoxDepth) &&
           std::fabs(k.st.pos[2]) <= static_cast<float>(kBoxHalfWidth);
}

}  // namespace

namespace game {

bool Player::ballNearPostCheck(std::int32_t i)
{
    // The test is made on the predicted path point at step i, not on the ball's present position,
    // and a point more than 1536 units from him never counts.
    const float x = pathX(i);
    const float z = pathZ(i);
    if (distSqToPointF(x, z) > 1536.0f * 1536.0f)
        return false;
    const float depth = x * static_cast<float>(st.attackDir);
    // Beyond the post on his side of the goal, at the goal line or behind it.
    const bool nearSide = (z < 0.0f) == (st.pos[2] < 0.0f);
    if (depth < -static_cast<float>(kGoalLine) && std::fabs(z) > static_cast<float>(kPost) && nearSide)
        return true;
    // On the frame: at a post, or just under the bar between them.
    return depth <= -static_cast<float>(kGoalLine) + 64.0f && depth >= -static_cast<float>(kGoalLine) - 64.0f &&
           std::fabs(std::fabs(z) - static_cast<float>(kPost)) <= 64.0f;
}

std::int32_t Player::keeperDecideBoxSave()
{
    Ball* b = ball();
    if (b == nullptr)
        return 0;
    // 1.
    if (!gameIsPlayOn() || taker() == this || !inOwnBox(*this) || holder() == this)
        return 0;
    const std::uint8_t side = sideOf(this);
    const std::uint8_t other = static_cast<std::uint8_t>(side ^ 1);
    Player* o = ballPlayer(other, 0);
    Player* mate = ballPlayer(side, 0);
    // Without an opposing lead player there is nothing to save from.
    if (o == nullptr)
        return 0;
    // 2.
    const std::int32_t f = frames(18);
    // Uses the same step f as the aim point below, so both judge the same moment of the ball's
    // path.
    if (ballNearPostCheck(f))
        return 0;
    // 3.
    const float dir = static_cast<float>(st.attackDir);
    float bx = pathX(f), by = pathY(f), bz = pathZ(f);
    if (bx * dir < -13433.0f && std::fabs(bz) > static_cast<float>(kPost))
        return 0;
    const std::uint16_t w = keeper.watchAngle;
    // 4.
    if (o->st.ballDist < 384 && d8(st.ballAngle, o->st.moveDir) >= 80 && st.ballDist > 448) {
        // The opponent is close to the ball but moving well off the keeper's line to it, so the
        // aim point is carried along with him. At speed 6400 the shift is 6400 / 64 = 100 units in
        // his move direction. The height is left alone.
        bx += static_cast<float>(gameAngleX(o->st.moveDir, o->st.speed / 64));
        bz += static_cast<float>(gameAngleZ(o->st.moveDir, o->st.speed / 64));
    }
    // 5.
    const std::int32_t q = distSqToPoint(bx, bz);
    const std::uint16_t aToB = angleToPoint(bx, bz);
    std::uint16_t r = aToB;
    // The watch angle replaces the direct angle only for a near ball, and only if he already faces
    // roughly that way.
    if (d8(aToB, w) >= 32 && st.ballDist < 768 && d8(w, st.facing) <= 32)
        r = w;
    if (st.speed > 4352 && d8(r, st.moveDir) <= 48)
        r = plTurnToward(r, st.moveDir, 10240);
    // 6.
    // How far O's line to the goal he attacks is turned off the keeper.
    const std::int32_t a = st.slot < kGameSlots ? d8(o->st.goalAngle, o->st.angleTo[st.slot]) : 0;
    // 7.
    Player* h = holder();
    const std::int32_t bspeed = b->speed;
    // Height is negative upward, so a smaller value is a higher ball. A point at -200 is refused
    // under the usual limit of -192 but passes under -256.
    const float limit = (h != nullptr && isOffBall() && bspeed > 4096) ? -256.0f : -192.0f;
    if (by < limit)
        return 0;
    // 8.
    const std::int32_t k = o->restartEvalA(a < 16 ? 1 : 0);
    // 9.
    const std::int32_t headOn =
        (d8(b->dir, st.ballAngle) >= 112 && (st.ballDist < 384 || o->st.ballDist > 384) && st.speed > 4864) ? 1 : 0;
    // 10.
    plAiPickNearestTwoOfSide(this, other, 0);
    // The pick just above must run first, since its result is read here from the candidate pair.
    // With no usable opponent or team-mate the squared distance becomes the largest int, which the
    // tests below read as very far away.
    Player* n = slotPlayer(gameAiCandidatePair(other)[0]);
    const std::int32_t nq = n != nullptr && n->st.slot < kGameSlots ? trunc(st.distSqTo[n->st.slot]) : 0x7FFFFFFF;
    const std::int32_t mq = mate != nullptr ? mate->distSqToPoint(bx, bz) : 0x7FFFFFFF;
    // 11.
    std::int32_t press = 0, pressFrames = 0;
    if (catchFlag(side) == 1 && st.ballDist > 384 && o->st.ballDist < 384) {
        press = 1;
        pressFrames = frames(st.ballDist / 32) + frames(16);
    }
    // 12.
    if (mate != nullptr && q > mq && q > 102400 && d8(mate->st.ballAngle, st.ballAngle) <= 32 &&
        mate->st.action != 13 && mate->st.action != 16 && mate->st.action != 24 && st.ballDist >= 1024 &&
        d8(mate->angleToPoint(st.pos[0], st.pos[2]), w) <= 32)
        return 0;
    // 13.
    if (nq > 2560 * 2560 || (nq > 1536 * 1536 && st.ballDist < 384)) {
        // With no opponent near, the save goes on only for one of these two exceptions: a path
        // close to a goal line within 4 frames, or a fast ball marked as on target that travels
        // roughly the way he faces.
        const bool goalBound = std::abs(trunc(pathX(frames(4)))) >= 13481 && isHolderTeamKeeper();
        const bool onTarget = keeper.ballOnTarget != 0 && d8(st.facing, b->dir) < 48 && bspeed >= 6144;
        if (!goalBound && !onTarget)
            return 0;
    }
    // 14.
    if (k == 0 && st.ballDist > o->st.ballDist && bspeed > 8192 && d8(st.baseFacing, b->dir) >= 96 && d8(r, w) > 32)
        return 0;
    // 15.
    if (d8(r, st.facing) > 40 && q > 512 * 512)
        r = plTurnToward(r, st.facing, 8192);
    // 16.
    if (st.speed > 6400 && d8(r, st.moveDir) > 32)
        return 0;
    // Tested again here because the steps above may have bent the run angle away from the watch
    // angle.
    if (d8(w, r) >= 64)
        return 0;
    // 17.
    const std::int32_t bd = d8(b->dir, st.ballAngle);
    // A ball coming at him widens the distance by closing speed: with both speeds 4800 it is 9600
    // / 48 + 384 = 584, otherwise 384.
    const std::int32_t th = bd >= 80 ? (bspeed + st.speed) / 48 + 384 : 384;
    // 18.
    if (headOn == 0 && (o->st.action == 2 || o->st.action == 19 || o->st.action == 25)) {
        const std::int32_t i = f / 2;
        // A keeper above 6528 leaves this exit unused unless the path is already moving away from
        // him halfway through the look-ahead.
        const bool skip = st.speed > 6528 && !(distSqToPoint(pathX(i), pathZ(i)) < distSqToPoint(pathX(i + 1), pathZ(i + 1)));
        if (!skip && st.ballDist > th && o->st.speed <= 6400 && press == 1 && (st.ballDist > th + 128 || bd < 80))
            return 255;
    }
    // 19.
    if (std::fabs(bz + static_cast<float>(frames(16)) * st.vel[2]) >= static_cast<float>(kBoxHalfWidth))
        return 0;
    // 20.
    if (st.slot != holderSlot() && d8(st.baseFacing, w) <= 64 && bx * dir < -13529.0f)
        return 0;
    // Slightly past the line is accepted only near the middle of the goal: at depth -13600 a
    // sideways value of 500 passes and 1100 fails, while -13800 fails everywhere.
    if (!((bx * dir >= -13529.0f || std::fabs(bz) <= 1003.0f) && bx * dir >= -13721.0f))
        return 0;
    if (b->keeperState == 2 && (bx + static_cast<float>(frames(12)) * st.vel[0]) * dir > -9648.0f)
        return 0;

    // The plan lives on this stack frame, so it is valid only during the call below.
    gameKeeper::BoxSavePlan plan;
    plan.o = o;
    plan.n = n;
    plan.b[0] = bx;
    plan.b[1] = by;
    plan.b[2] = bz;
    plan.q = q;
    plan.nq = nq;
    plan.a = a;
    plan.k = k;
    plan.press = press;
    plan.pressFrames = pressFrames;
    plan.bd = bd;
    plan.f = f;
    // The bent run angle and the direct angle are both handed on, because the mirror choice can
    // use the direct one.
    plan.runAngle = r;
    plan.angleToB = aToB;
    return keeperBoxSaveRun(&plan);
}

}  // namespace game
