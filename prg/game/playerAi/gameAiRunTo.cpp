// How fast a computer player runs to his move target (wanted speed and the
// frames he expects to need), and whether he should rather hold his course
// because the run turns him away from the ball.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Turns a run order into a move target, a dash flag, a wanted speed and an expected number of
// frames. plAiMoveTo and plAiRunDirect write the target, and the direct run also settles the
// urgency and the dash bit before it asks plAiCheckHoldCourse whether to hold the course instead.
// plAiSetRunSpeed reads target, urgency and dash bit from the player, so they must be set before
// it runs. Every distance named D is squared.
float frameScale()
{
    // Falls back to 256 without a match or with a zero scale, so the division by it stays valid.
    const game::MatchState* st = game::gameMatch();
    return (st != nullptr && st->clock.unitsPerFrame > 0.0f) ? st->clock.unitsPerFrame : 256.0f;
}

}  // namespace

// Acts only in action 7. The passed point sets the speed, while the frame estimate uses the stored
// target.
void plAiSetRunSpeed(game::Player* player, float x, float z)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    if (p == nullptr || p->st.action != 7)
        return;
    // His top speed: a penalty of 20 gives 6160.
    const std::int32_t T = 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty);
    const float d = mk::dirOf(p);
    std::int32_t s = 0;
    const std::uint8_t u = p->aiRecord.urgency();
    if (u <= 1) {
        s = 1792;
    } else if (u == 2) {
        s = 4864;
        if (plAiAttackRoleOver(p) && d * p->st.pos[0] > d * game::gameAiOffsideLine(mk::sideOf(p) ^ 1))
            s = T;
        // Placed after the offside case so that being within 1024 on both axes overrides full
        // speed.
        if (std::fabs(p->st.pos[0] - p->st.targetX) < 1024.0f && std::fabs(p->st.pos[2] - p->st.targetZ) < 1024.0f)
            s = 1792;
    } else if (u == 6 || u == 7) {
        s = T;
    } else {
        // Speed follows the distance summed over both axes: 1200 gives 5454, and below about 1070
        // the floor of 4864 applies.
        s = static_cast<std::int32_t>((std::fabs(p->st.pos[0] - x) + std::fabs(p->st.pos[2] - z)) / 22.0f * 100.0f);
        if (s < 4864)
            s = 4864;
    }
    const bool dash = (p->st.stickInput & 0x800u) != 0;
    if (dash || s > T)
        s = T;
    std::int32_t& wanted = plrun::targetSpeed(*p);
    // Every s up to 4864, the 1792 cases included, ends at 4864. Above it a dash jumps to the top
    // at once, while other runs close half the difference per call: 5000 toward 6000 gives 5500.
    if (s <= 4864)
        wanted = 4864;
    else if (dash)
        wanted = T;
    else
        wanted = (wanted + s) / 2;
    const float dist = std::sqrt(p->distSqToPointF(p->st.targetX, p->st.targetZ));
    const float perFrame = static_cast<float>(wanted) / frameScale();
    // At scale 256, a speed of 5120 covers 20 per frame, so a distance of 1000 takes 50 frames.
    p->aiFramesToTarget = perFrame > 0.0f ? static_cast<std::int32_t>(dist / perFrame) : 0;
}

void plAiCheckHoldCourse(game::Player* player, float D)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    const game::MatchState* s = game::gameMatch();
    game::Manager* m = mk::manager();
    if (p == nullptr || s == nullptr || m == nullptr || m->ball == nullptr || plAiOrderFirstCode(p) != 0)
        return;
    // While the ball is dead every run goes to a fixed place: holding a
    // course fixed at the issue (its point 4 m ahead moves with him) would
    // carry him past his restart place, and nothing brings him back in time.
    if (!gameIsPlayOn())
        return;
    const std::uint16_t a = p->angleToPoint(p->st.targetX, p->st.targetZ);
    // Angles use 65536 to the circle, so a target within 45 degrees of the ball's direction needs
    // no check.
    if (plAngleDiff(p->st.ballAngle, a) < 0x2000)
        return;
    const std::uint8_t side = mk::sideOf(p);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr || t->roleCooldownA != 0)
        return;
    const float d = mk::dirOf(p);
    const float bx = m->ball->pos[0];
    const std::uint8_t b = p->aiRecord.behaviour;
    // He would run back although the target is still behind the ball. D limits this to targets
    // between 512 and 5120 away.
    if (gameIsPlayerId(&s->ballControllerId) && s->gameSideLostBall[side] == 0 && d * p->st.pos[0] > d * p->st.targetX &&
        d * p->st.targetX < d * bx && (b < 36 || b > 54) && D > 262144.0f && D < 26214400.0f) {
        plAiIssueHoldCourse(p);
        return;
    }
    // The target lies at least 135 degrees behind his facing while the ball is within 67.5 degrees
    // of it. The distance must be between 1024 and 2560.
    if (plAngleDiff(a, p->st.facing) >= 0x6000 && p->aiRecord.markTarget() == 0 &&
        plAngleDiff(p->st.ballAngle, p->st.facing) <= 0x3000 && p->aiRecord.urgency() <= 5 && D > 1048576.0f &&
        D < 6553600.0f)
        plAiIssueHoldCourse(p);
}

void plAiMoveTo(game::Player* player, float x, float z)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    if (p == nullptr || (p->st.action != 7 && p->st.action != 163))
        return;
    float tx = x, tz = z;
    const std::int32_t T = 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty);
    const std::uint16_t a = p->angleToPoint(tx, tz);
    // At full speed he cannot turn sharply: a point 4 m along the widest
    // turn he can make instead.
    if (p->st.speed >= T && plAngleDiff(a, p->st.moveDir) > 0x2000) {
        const std::uint16_t turned = plTurnToward(a, p->st.moveDir, 0x2000);
        tx = p->st.pos[0] + gameAngleXf(turned, 1024.0f);
        tz = p->st.pos[2] + gameAngleZf(turned, 1024.0f);
    }
    const auto clamp = [](float& v, float lim) {
        if (std::fabs(v) > lim)
            v = v >= 0.0f ? lim : -lim;
    };
    // Clamped after the turn limit, because the substitute point can itself lie outside the field.
    clamp(tz, 8217.0f);
    clamp(tx, gameAiBallInAttackZone(p) ? 12441.0f : 12953.0f);
    p->st.targetX = tx;
    p->st.targetZ = tz;
}

void plAiRunDirect(game::Player* player, float x, float z)
{
    game::TeamPlayer* p = player != nullptr ? mk::squad(player) : nullptr;
    if (p == nullptr || (p->st.action != 7 && p->st.action != 163))
        return;
    // Stored as given, without the turn limit and clamps of plAiMoveTo.
    p->st.targetX = x;
    p->st.targetZ = z;
    plAiRestartTargetAdjust(p);
    // Measured only now, since the restart adjustment may have moved the target.
    const float D = p->distSqToPointF(p->st.targetX, p->st.targetZ);
    plAiDirectRunUrgency(p, D);
    const std::uint8_t u = p->aiRecord.urgency();
    // Urgency 6 dashes beyond 1280, urgency 7 already beyond 512.
    if ((u == 6 && D > 1638400.0f) || (u == 7 && D > 262144.0f))
        p->st.stickInput |= 0x800u;
    plAiCheckHoldCourse(p, D);
}
