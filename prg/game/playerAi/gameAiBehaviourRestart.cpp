// The set-piece behaviours of corner, free kick, throw-in and goal kick:
// they keep each player at his place while the restart is pending and hand
// him back to open play once it has been taken.
#include <cmath>
#include <cstdint>

#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rp;

namespace {

// The index is 1-based: work(t, 2) is workWords[1].
std::int32_t& work(game::TeamPlayer* t, int n) { return t->aiRecord.workWords[n - 1]; }

bool arrivedAt(const game::Player* p, float x, float z)
{
    // 65536 is 256 squared, so he has arrived once he is within 256 of the point.
    return gameAiPlanarDistSq(p->st.pos[0], p->st.pos[2], x, z) < 65536.0f;
}

// A delivered kick of the set piece is still in the air: its players stay
// in the behaviour while the ball and they are away from the middle.
bool deliveryHold(const game::Player* p, std::int32_t variant)
{
    const game::Manager* m = manager();
    // Without a landing marker there is no delivery to wait for, and a matching kick in the
    // history or a keeper with the ball ends the wait as well.
    if (m == nullptr || m->ball == nullptr || m->ball->landingMarkerOn == 0)
        return false;
    if (gameAiFindHistoryKick(variant) != 0 || mk::keeperHoldsBall())
        return false;
    return absf(m->ball->pos[0]) >= 6732.5f && absf(p->st.pos[0]) >= 6732.5f;
}

// The move target lies more than 2560 away: an order sends the player
// there at once.
void hurryToTarget(game::Player* p)
{
    const float d2 = gameAiPlanarDistSq(p->st.pos[0], p->st.pos[2], p->st.targetX, p->st.targetZ);
    if (static_cast<std::uint32_t>(std::sqrt(static_cast<double>(d2))) > 2560u)
        plAiIssueGoToPoint(p, p->st.targetX, p->st.targetZ, 1);
}

bool otherInFarPost(const game::Player* p)
{
    // Looks for a team-mate in step 5 of the corner behaviour, which keeps that post to one player
    // per side.
    const std::uint32_t first = sideOf(p) == 0 ? 1 : 12;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::TeamPlayer* q = squad(at(n));
        if (q != nullptr && q != p && q->isActive() && q->aiRecord.behaviour == 1 && q->aiRecord.subStep == 5)
            return true;
    }
    return false;
}

void cornerAfterStep(game::TeamPlayer* t)
{
    game::Player* p = t;
    // While the corner is pending nobody leaves the behaviour here. Afterwards the order matters:
    // cornerPick2 waits out his markWait, the holder of roleSlot15 goes straight to behaviour 15,
    // and the others end once the delivery no longer holds them.
    if (restartKind() == 3) {
        if (restartRole(p) == 253)
            hurryToTarget(p);
        return;
    }
    const gameAiTeam* side = teamOf(p);
    if (side != nullptr && side->cornerPick2 == p->st.slot && t->aiRecord.markWait() != 0)
        return;
    if (side != nullptr && side->roleSlot15 == p->st.slot) {
        plAiChangeBehaviour(p, 15);
        return;
    }
    if (!deliveryHold(p, 0))
        plAiEndBehaviour(p);
}

// Whether the player is placed at a corner his side defends, by its push
// level (the far-post choice of level 0 is made by the caller).
bool placedAtCorner(game::Player* p, std::int32_t L)
{
    const std::uint8_t c = plAiDutyClass(p, false);
    const std::uint8_t r = code(p);
    // Each higher level places fewer men: a class 1 player with code 25 is placed at level 1 but
    // not at 2, and from level 4 on nobody is.
    switch (L) {
    case 0: return true;
    case 1: return c == 0 || (c == 1 && r <= 28);
    case 2: return c == 0 || (c == 1 && r <= 23);
    case 3: return c == 0;
    default: return false;
    }
}

}  // namespace

// Step 1 sorts the players into roles; steps 2 to 6 then run for the partner, the two picked
// players, the far-post man and the taker. A sorted player returns at once, so his new step begins
// with the next call.
void plAiBehCornerKick(game::Player* player)
{
    game::TeamPlayer* t = squad(player);
    gameAiTeam* side = t != nullptr ? teamOf(t) : nullptr;
    if (t == nullptr || side == nullptr)
        return;
    game::Player* p = t;
    const float dir = dirOf(p);
    const std::uint8_t s = sideOf(p);
    float bx = 0.0f, bz = 0.0f;
    ballPos(&bx, &bz);
    std::uint8_t& step = t->aiRecord.subStep;
    // An unset or unknown step restarts the sorting. The work words are zeroed with it because
    // step 2 keeps its phase in the second one.
    if (step == 0 || step >= 7) {
        work(t, 1) = work(t, 2) = 0;
        step = 1;
    }
    switch (step) {
    case 1: {
        if (isPartner(p)) {
            step = 2;
            setRestartRole(p, 48);
            return;
        }
        if (side->cornerPick1 == p->st.slot) {
            step = 3;
            return;
        }
        if (side->cornerPick2 == p->st.slot) {
            step = 4;
            return;
        }
        if (isTaker(p)) {
            step = 6;
            return;
        }
        plAiRestartPositioning(p);
        // Players without a role take their general place first; on the defending side it is then
        // replaced where the push level asks for more men back.
        if (restartSideDefending(s) != 0) {
            const std::int32_t L = gameAiPushLevel(s);
            if (L == 0 && code(p) >= 24 && !otherInFarPost(p)) {
                step = 5;
                return;
            }
            if (placedAtCorner(p, L)) {
                plAiPlaceRestart3(p);
                // The placed point moves six tenths of the way to the offside line, and its z
                // shrinks to two thirds, nearer the middle. This has to follow plAiPlaceRestart3
                // and precede the order that reads the point.
                side->placePoint[0] = gameAiBlendTenths(side->placePoint[0], game::gameAiOffsideLine(s), 6.0f);
                side->placePoint[1] = side->placePoint[1] * 2.0f / 3.0f;
                plAiIssueGoToPoint(p, side->placePoint[0], side->placePoint[1], -1);
                plAiIssueStandOff(p, 0);
            }
        }
        break;
    }
    case 2: {
        float x = 0.0f, z = 0.0f;
        // The partner circles through phases: the inner point, a stop on the spot, the outer
        // point, then the inner one again. In phase 2 the target is his own position, which counts
        // as reached, so that phase lasts one call.
        switch (work(t, 2)) {
        case 2:
            x = p->st.pos[0];
            z = p->st.pos[2];
            if (arrivedAt(p, x, z)) {
                work(t, 2) = 3;
                plAiIssueStandOff(p, 0);
            }
            break;
        case 3:
            x = dir * 10649.0f;
            z = sgn(bz) * 6184.0f;
            if (arrivedAt(p, x, z)) {
                work(t, 2) = 1;
                plAiIssueStandOff(p, 0);
            }
            break;
        default: {
            x = dir * 10137.0f;
            z = sgn(bz) * 4096.0f;
            if (arrivedAt(p, x, z))
                work(t, 2) = 2;
            // The detour comes after the arrival test, so reaching the way-point is not mistaken
            // for reaching the inner point.
            const std::uint8_t n = p->st.nearBySide[s ^ 1][0];
            const game::Player* o = at(n);
            if (o != nullptr && p->st.distSqTo[n] < 1048576.0f) {
                const std::uint16_t toTarget = o->angleToPoint(x, z);
                const std::uint16_t toMe = o->angleToPoint(p->st.pos[0], p->st.pos[2]);
                // More than a quarter turn between the two bearings means the opponent, within
                // 1024, stands between him and the point. He is sent to a spot 1024 from that
                // opponent, a quarter turn off the target bearing on his own side: bearings 0 and
                // 0x6000 give 0x4000.
                if (plAngleDiff(toTarget, toMe) > 0x4000) {
                    const bool up = static_cast<std::uint16_t>(toMe - toTarget) <= 0x8000u;
                    const std::uint16_t a = static_cast<std::uint16_t>(toTarget + (up ? 0x4000 : -0x4000));
                    x = o->st.pos[0] + gameAngleXf(a, 1024.0f);
                    z = o->st.pos[2] + gameAngleZf(a, 1024.0f);
                }
            }
            break;
        }
        }
        side->placePoint[0] = x;
        side->placePoint[1] = z;
        plAiRunDirect(p, x, z);
        break;
    }
    case 3: {
        const game::Player* q = at(gameRestartSlotOfId(partnerId()));
        float x = 0.0f, z = 0.0f;
        if (q != nullptr) {
            // He stands 768 behind the partner plus an eighth of the partner's distance to 13465,
            // and 512 nearer the middle. With dir 1 and the partner at x 12665, z 6000, that is x
            // 11797, z 5488.
            x = q->st.pos[0] - dir * 768.0f - (13465.0f - absf(q->st.pos[0])) * 0.125f;
            z = q->st.pos[2] - sgn(q->st.pos[2]) * 512.0f;
        } else {
            x = sgn(bx) * 13273.0f;
            z = sgn(bz) * 6322.6f;
        }
        plAiRunTo(p, x, z);
        break;
    }
    case 4:
    case 5:
        t->aiRecord.markTarget() = 0;
        // Steps 4 and 5 share one x at the ball's end and differ in the sign of z: step 4 takes
        // the ball's side, step 5 the far one.
        plAiSetTarget(p, sgn(bx) * 13369.0f, (step == 4 ? 1.0f : -1.0f) * sgn(bz) * 803.0f);
        // The far-post place exists only at push level 0; when the level changes he is sorted
        // again from step 1.
        if (step == 5 && gameAiPushLevel(s) != 0)
            step = 1;
        break;
    case 6:
        if (restartKind() == 3)
            return;
        // The order must follow the hand-over, which clears his targets and may issue orders of
        // its own.
        plAiEndBehaviour(p);
        plAiIssueGoToPoint(p, sgn(bx) * 9264.0f, p->st.pos[2], 0);
        return;
    default: return;
    }
    cornerAfterStep(t);
}

bool plAiGoalFrontUncovered(game::Player* player)
{
    game::TeamPlayer* t = squad(player);
    if (t == nullptr)
        return false;
    const float dir = dirOf(t);
    float bx = 0.0f, bz = 0.0f;
    ballPos(&bx, &bz);
    // Answers false unless the ball is at least 6732.5 deep on the side's own half and he is a
    // candidate himself, with a code below 29 and a duty class other than 2.
    if (dir * bx > -6732.5f || code(t) >= 29 || plAiDutyClass(t, false) == 2)
        return false;
    const std::uint32_t first = sideOf(t) == 0 ? 2 : 13;
    for (std::uint32_t n = first; n < first + 10; ++n) {
        game::TeamPlayer* q = squad(at(n));
        if (q == nullptr || q == t || !q->isActive() || q->st.action == 255 || q->st.action == 53 ||
            q->aiRecord.markTarget() != 0 || q->aiRecord.behaviour != 2)
            continue;
        const float x = dir * q->st.pos[0];
        // Depth is measured along the attack direction: with dir -1, x 10000 becomes -10000 and
        // lies inside the strip. One unmarked team-mate there in the free-kick behaviour is enough
        // to call it covered.
        if (x > -12057.0f && x < -9264.0f && absf(q->st.pos[2]) < 939.0f)
            return false;
    }
    return true;
}

void plAiBehFreeKick(game::Player* player)
{
    game::TeamPlayer* t = squad(player);
    gameAiTeam* side = t != nullptr ? teamOf(t) : nullptr;
    if (t == nullptr || side == nullptr)
        return;
    game::Player* p = t;
    game::Player* T = takerOrFirst();
    const float dir = dirOf(p);
    std::uint8_t& step = t->aiRecord.subStep;
    if (step == 0) {
        work(t, 3) = 0;
        // Step 1 is for the taker's side, step 2 for the other side and for the case of no taker.
        // The choice is made once and holds until the step returns to 0.
        step = T != nullptr && sideOf(T) == sideOf(p) ? 1 : 2;
    }
    float bx = 0.0f, bz = 0.0f;
    ballPos(&bx, &bz);
    // The shared point is filled here and then corrected in turn by crowding, the distance to the
    // ball and the taker's room. Later corrections override earlier ones, so their order decides
    // which rule wins.
    plAiPlaceRestart1(p, takerSide());
    if (step == 1) {
        side->placePoint[0] = clampAbs(side->placePoint[0], 12057.0f);
        plAiAvoidCrowding(p, 1536.0f);
        // Roughly one call in a hundred makes a settled player stand off. The random number is
        // drawn first, so swapping the two tests would change how many numbers are used up.
        if (sysRandomNext() % 100u == 0 && arrivedAt(p, p->st.targetX, p->st.targetZ))
            plAiIssueStandOff(p, 0);
    } else {
        // The place may not be deeper than the mean of the two lines: with dir 1 and lines at
        // -9000 and -7000, a place at -10000 moves up to -8000.
        const float mean = (game::gameAiOffsideLine(sideOf(p)) + side->shapeValueA) / 2.0f;
        if (dir * mean > dir * side->placePoint[0])
            side->placePoint[0] = mean;
        // If nobody covers the goal front, this player goes 2560 from the ball along its dir,
        // whatever the line rule gave.
        if (plAiGoalFrontUncovered(p)) {
            const game::Manager* m = manager();
            const std::uint16_t a = m != nullptr && m->ball != nullptr ? m->ball->dir : 0;
            side->placePoint[0] = bx + gameAngleXf(a, 2560.0f);
            side->placePoint[1] = bz + gameAngleZf(a, 2560.0f);
        }
        plAiAvoidCrowding(p, 768.0f);
    }
    // Keep clear of the ball, and of the taker's run-up.
    const std::uint16_t A = plAngleBetween(bx, bz, p->st.pos[0], p->st.pos[2]);
    const float d2 = gameAiPlanarDistSq(bx, bz, p->st.pos[0], p->st.pos[2]);
    if (d2 < 3046.4f * 3046.4f) {
        std::uint16_t B = plAngleBetween(bx, bz, side->placePoint[0], side->placePoint[1]);
        // His bearing from the ball may change by at most an eighth of a turn at a time, which
        // leads him round the ball and not through it: A 0 and B 0x6000 give 0x2000.
        if (plAngleDiff(A, B) > 8192) {
            const bool up = static_cast<std::uint16_t>(B - A) <= 0x8000u;
            B = static_cast<std::uint16_t>(A + (up ? 8192 : -8192));
        }
        // The normal ring of 2918.4 lies inside the 3046.4 limit and keeps him circling; if his
        // place is farther out, 3430.4 lets him leave the ring.
        float R = 2918.4f;
        if (gameAiPlanarDistSq(bx, bz, side->placePoint[0], side->placePoint[1]) > 9280552.0f &&
            plAngleDiff(A, B) <= 0x3000)
            R = 3430.4f;
        side->placePoint[0] = bx + gameAngleXf(B, R);
        side->placePoint[1] = bz + gameAngleZf(B, R);
    }
    // Within 1024 of the taker he is pushed out to that distance, along his own bearing from the
    // ball. Being last, this overrides the ring.
    if (T != nullptr && T != p && gameAiPlanarDistSq(T->st.pos[0], T->st.pos[2], p->st.pos[0], p->st.pos[2]) < 1048576.0f) {
        side->placePoint[0] = T->st.pos[0] + gameAngleXf(A, 1024.0f);
        side->placePoint[1] = T->st.pos[2] + gameAngleZf(A, 1024.0f);
    }
    if (restartKind() == 1) {
        if (gameFreeKickWallMember(p)) {
            // A wall member's place is his spot in the wall.
            plAiRunDirect(p, p->wallSpot[0], p->wallSpot[1]);
        } else if (!isTaker(p)) {
            // The taker gets no run order here, since the place worked out above is not meant for
            // him.
            plAiRunDirect(p, side->placePoint[0], side->placePoint[1]);
        }
        if (restartRole(p) == 3)
            hurryToTarget(p);
        return;
    }
    if (!deliveryHold(p, 1))
        plAiEndBehaviour(p);
}

void plAiBehThrowIn(game::Player* player)
{
    if (squad(player) == nullptr)
        return;
    // Positioning runs even in the call that finds the throw-in over, so the hand-over comes last
    // and its orders stand.
    plAiThrowInPositioning(player);
    if (restartKind() != 2)
        plAiEndBehaviour(player);
}

void plAiBehGoalKick(game::Player* player)
{
    game::TeamPlayer* t = squad(player);
    if (t == nullptr)
        return;
    if (restartKind() == 6) {
        plAiRestartPositioning(t);
        return;
    }
    // Once the goal kick is no longer pending, the step serves as a call counter: starting from 0,
    // the behaviour ends on the fourth call.
    if (++t->aiRecord.subStep >= 4)
        plAiEndBehaviour(t);
}
