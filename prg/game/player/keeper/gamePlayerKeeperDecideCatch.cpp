// Goalkeeper decision step 3: a ball he can take with his body or hands in
// the next moments. The ball is described and classed by height and reach;
// per class the reach catch, the catch plans and the deflect plans are
// asked, and a plan found starts the catch (135) or the deflection (138).
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperBallSituation.h"
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"

using namespace gameKeeper;

namespace game {

std::int32_t Player::keeperDecideCatch()
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::uint16_t w = keeper.watchAngle;
    const std::int32_t bs = b->speed;
    const std::int32_t rf = gameBallStateClass(this);
    const std::int32_t f12 = frames(12);
    const std::uint8_t side = sideOf(this);
    Player* o = ballPlayer(static_cast<std::uint8_t>(side ^ 1), 0);
    Player* mate = ballPlayer(side, 0);
    const bool someone = holder() != nullptr;
    // 1. Wide behind his line.
    if (pathX(f12) * dir < -13497.0f && std::fabs(pathZ(f12)) > 939.0f)
        return 0;
    // 2. An opponent at a low ball: the box save decides. Not when the ball
    // is his own (he let it go from his feet and still has possession): the
    // box save never takes a ball he possesses, and an opponent who has run
    // up to him waits while he comes for it, so neither would ever move.
    // Possession outlives the holder: a ball that ran off him in a save and
    // came to rest is still his side's by him, and the box save refuses it
    // while the waiting opponent stands still facing away from its old run.
    // Nor when the ball lies still and the opponent stands off watching him
    // (action 24, sub-state 7), as the keeper's own give-way order tells him
    // to each second while the keeper is the nearer: he is not playing it,
    // and left to him the two stood by it for minutes.
    const bool standsOff = o != nullptr && o->st.action == 24 && o->st.subState == 7 && bs == 0;
    if (o != nullptr && o->st.ballDist < 320 && pathY(f12) > reachHeight(this, 96) && holder() != this &&
        holderSlot() != st.slot && !standsOff)
        return 0;
    // 3. Passing behind his line beyond the post is going out; a still ball
    // he may handle is in play where it lies, on the line too.
    std::int32_t j = f12;
    for (std::int32_t i = 0; i < f12; ++i) {
        if (pathX(i) * dir < -static_cast<float>(kGoalLine)) {
            j = i;
            break;
        }
    }
    if (!stillBallInHisBox(this) && ballNearPostCheck(j))
        return 0;
    // 4.
    BallSituation s;
    if (keeperBallSituation(o, &s) == 0)
        return 0;
    // 5. Early reach catch: level with the opponent, or the point is deep in
    // his box and to his side.
    const bool level = o != nullptr && std::abs(st.ballDist - o->st.ballDist) < 256 &&
                       d8(o->st.moveDir, st.moveDir) <= 32 && bs < 6400;
    const bool deep = !level && (s.gx + static_cast<float>(frames(20)) * st.vel[0]) * dir < -13209.0f &&
                      d8(s.angG, st.baseFacing) >= 64;
    if ((level || deep) && keeperReachCatch() != 0)
        return 1;
    // 6. A team-mate takes it first.
    if (mate != nullptr && mate != this) {
        if (st.speed < 4864 && mate->st.ballDist < st.ballDist && mate->st.speed < 4352 && mate->st.action != 24 &&
            d8(mate->st.facing, b->dir) >= 96 && d8(angleToPoint(mate->st.pos[0], mate->st.pos[2]), w) <= 32 &&
            keeper.ballOnTarget == 0 && mate->st.slot < kGameSlots) {
            if (st.ballDistSq > trunc(st.distSqTo[mate->st.slot]) || d8(b->dir, w) <= 96)
                return 0;
        }
        if (mate->st.ballDist < st.ballDist && mate->st.action == 14 && frameOf(mate) <= 10)
            return 0;
    }
    // 7.
    if (keeper.stepCount == 0 && keeper.ballOnTarget == 0 && s.distNow > reachSq(this, 480) &&
        (st.speed < 4352 || d8(s.angG, st.ballAngle) >= 32) && d8(b->dir, st.ballAngle) < 96)
        return 0;
    // 8.
    if (t > static_cast<float>(frames(rf + 12)) && s.distNow > s.reachSq && d8(w, st.facing) > 32)
        return 0;
    // 9.
    if (ballWideOfGoalCheck(f12, s.angG))
        return keeperReachCatch();
    // 10.
    KeeperPlan plan;
    std::uint8_t action = 0;
    bool fromDeflect = false;
    const std::int32_t c = keeperClassifyBall(&s);
    switch (c) {
    case 1: case 3: case 5: {
        if (mateBlocksBallPoint(f12) || keeperMotionBusy())
            return 0;
        if (s.gy > reachHeight(this, 176)) {
            const float wx = (s.gx + static_cast<float>(frames(11)) * st.vel[0]) * dir;
            if (wx > -9264.0f)
                return keeperReachCatch();
            if (std::fabs(s.gz + static_cast<float>(frames(11)) * st.vel[2]) > 5160.0f && keeperReachCatch() != 0)
                return 1;
        }
        if (s.gy < reachHeight(this, 704) && bs > 2048)
            return 0;
        if (pathX(0) * dir >= -static_cast<float>(kGoalLine) && s.gx * dir < -static_cast<float>(kGoalLine))
            return 0;
        if (pathY(0) < -648.0f && std::fabs(pathZ(0)) < 939.0f && s.gx * dir < -13449.0f)
            return 0;
        keeperChooseFacing(f12);
        setTarget(this, s.gx, s.gy, s.gz);
        const std::int32_t kind = keeperCatchKind(s.distNow, s.gx, s.gy, s.gz);
        if (kind == 2) {
            if (keeperCatchPlanA(&plan) == 0)
                return 0;
            action = 135;
        } else if (kind == 1 && keeperCatchPlanB(&plan) != 0) {
            action = 135;
        } else if (kind != 1 && kind != 3 && keeperCatchPlanC(&s, &plan) != 0) {
            action = 135;
        } else if (keeperDeflectPlan(&s, &plan) != 0) {
            action = 138;
            fromDeflect = true;
        } else {
            return 0;
        }
        break;
    }
    case 2:
        if (!someone) {
            if (t < static_cast<float>(frames(2 * rf + 2)))
                return 0;
            if (t < static_cast<float>(frames(rf + 14)) && s.distNow < reachSq(this, 384))
                return 0;
        }
        if (bs < 5120 && d8(w, st.facing) <= 16)
            return 0;
        if (d8(w, st.facing) >= 64)
            return 0;
        if (s.offG < 40 && (holds(this) || s.distNow > 192 * 192))
            return 0;
        setTarget(this, s.gx, s.gy, s.gz);
        if (keeperLowDeflectPlan(&plan) == 0)
            return 0;
        action = 138;
        break;
    case 4: case 6: {
        if (c == 4 ? datmanScaleAbove(ability(27), 20) < 50 : ability2(27) < 50)
            return 0;
        if (motionOf(this) == 295)
            return 0;
        if (distToNearestOpponent() >= 768 * 768 && bs < 6144)
            return 0;
        const std::int32_t sc = datmanScaleAbove(ability(27), 20);
        if (!someone && t < static_cast<float>(frames(rf + 14)) && s.distNow < reachSq(this, 384) &&
            !(isInMotionGroup0() && bs <= (sc + 832) * 32))
            return 0;
        // These start the deflection themselves.
        return c == 4 ? keeperMidDeflect(&s, &plan) : keeperHighDeflect(&s, &plan);
    }
    default:
        return 0;
    }
    // 11. Start from the plan.
    applyPlan(this, plan);
    if (fromDeflect)
        gameKeeper::coverFlag(this) = 0;
    setAction(action, 0);
    st.vel[1] = static_cast<float>(keeperLift());
    return 1;
}

}  // namespace game
