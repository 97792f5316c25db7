// Behaviours that keep a computer player at a useful spot while another
// deals with the ball: 37 meet the ball, 40 hold the defensive role
// position, 41 back up the first ball player, 45 guard a loose ball, 51
// deep cover behind the shape and 53 screen in front of the back line;
// and the two searches of free opponents they and others use.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/system/utility/sysMath.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

namespace {

// True while the match's ball controller id passes gameIsPlayerId; without a match it is false.
bool someoneHolds()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}

game::Ball* theBall()
{
    game::Manager* m = mk::manager();
    return m != nullptr ? m->ball : nullptr;
}

// Zero counts as positive, so the result is always 1 or -1 and a clamp multiplied by it never
// collapses to 0.
float sgnOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Available: on the pitch with a playing record, not in action 255.
bool available(game::TeamPlayer* q) { return q != nullptr && q->isActive() && q->st.action != 255; }

// No marker, or the marker more than 1536 away.
bool freeOfMarker(game::TeamPlayer* q, bool strict)
{
    // Values of 0 or above 22 name no marker, and leaving here keeps them from being used as an
    // index into distSqTo.
    if (q->markedBy == 0 || q->markedBy > 22)
        return true;
    const float d = q->st.distSqTo[q->markedBy];
    // 2359296 is 1536 squared. The flag decides only the exact tie: a marker at exactly 1536
    // leaves the player free in the loose test but not in the strict one.
    return strict ? d > 2359296.0f : d >= 2359296.0f;
}

}  // namespace

void plAiBehMeet(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    ai.markTarget() = 0;
    ai.urgency() = 5;
    mk::startMeetStep(p);
    const std::uint8_t side = mk::sideOf(p);
    // Only the side's first ball player and its two close support slots go for the ball, and only
    // during play; anyone else falls through to the end of the behaviour.
    const bool support = gameSideBallPlayer(side, 0) == p->st.slot || gameAiCloseSupportSlot(side, 0) == p->st.slot ||
                         gameAiCloseSupportSlot(side, 1) == p->st.slot;
    if (support && gameIsPlayOn()) {
        plAiMeetBall(p);
        return;
    }
    plAiEndBehaviour(p);
    // Tested after the behaviour has ended, so a player in action 48 still gets an order: x 9264
    // in the ball's half at his own z. A ball at x -300 gives x -9264.
    if (p->st.action == 48) {
        float bx, bz;
        mk::ball(&bx, &bz);
        plAiIssueGoToPoint(p, 9264.0f * (bx < 0.0f ? -1.0f : 1.0f), p->st.pos[2], 0);
    }
}

void plAiBehHold(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(mk::sideOf(p)) : nullptr;
    if (p == nullptr || t == nullptr)
        return;
    if (!plAiAttackRoleOver(p)) {
        plAiEndBehaviour(p);
        return;
    }
    // A zero wait ends the behaviour without returning, so the ball test at the bottom still runs
    // in the same call.
    if (p->aiRecord.markWait() == 0) {
        plAiEndBehaviour(p);
    } else {
        gameAiTeam* o = gameAiTeamOf(mk::sideOf(p) ^ 1);
        // The defensive role position is used only when the other side's record exists and shows
        // both values at 0. In every other case he carries on along his present velocity.
        if (o != nullptr && o->spaceAhead == 0 && o->goalPathOpen == 0) {
            plAiDefensiveRolePosition(p);
            plAiRunTo(p, t->placePoint[0], t->placePoint[1]);
        } else {
            // The point lies k frames ahead of him: with k at 64 and a velocity of 20 along x, it
            // is 1280 further on.
            const float k = static_cast<float>(gameScaleFrames(64));
            t->placePoint[0] = p->st.pos[0] + p->st.vel[0] * k;
            t->placePoint[1] = p->st.pos[2] + p->st.vel[2] * k;
            plAiRunTo(p, t->placePoint[0], t->placePoint[1]);
        }
    }
    game::Ball* b = theBall();
    const std::int32_t level = gameComLevelSetting();
    // Comes after the run orders and may add a go-to order at the ball's x and his own z. It needs
    // level 2 or higher, a ball closer than 2560, and a ball direction more than a quarter turn
    // (0x4000) away from his ballAngle. Level 5 and up only changes the last argument.
    if (b != nullptr && p->st.controlKind == 1 && level >= 2 && gameAiObservedFlank(p) == 1 &&
        plAngleDiff(p->st.ballAngle, b->dir) > 0x4000 && p->st.ballDist < 2560)
        plAiIssueGoToPoint(p, b->pos[0], p->st.pos[2], level >= 5 ? 1 : 0);
}

// Alternates between two steps: 1 goes to meet the ball, 2 takes a place off the first ball player
// while touchKind is 2 or 7. The tests that end the behaviour are made in step 1 only, so step 2
// must hand back to step 1 before it can end.
void plAiBehEngage(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    game::Ball* b = theBall();
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(mk::sideOf(p)) : nullptr;
    if (p == nullptr || b == nullptr || t == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    mk::startMeetStep(p);
    ai.markTarget() = 0;
    const std::uint8_t side = mk::sideOf(p);
    game::Player* F = mk::stored(gameSideBallPlayer(side, 0));
    const float d = mk::dirOf(p);
    if (ai.subStep == 1) {
        if (plAiEngageTest(p) == 0 || gameSideBallPlayer(side, 1) != p->st.slot || plAiSideAttacking(p)) {
            plAiEndBehaviour(p);
            return;
        }
        // Switches without giving an order; step 2 gives its first one on the next call.
        if (b->touchKind == 2 || b->touchKind == 7) {
            ai.subStep = 2;
            return;
        }
        plAiMeetBall(p);
        if (p->st.action == 7) {
            float px, pz;
            // 1048576 is 1024 squared. Within that range of the first ball player the point is set
            // around him, otherwise around the ball. The slot test comes first because the slot
            // indexes distSqTo.
            if (F != nullptr && F->st.slot <= 22 && p->st.distSqTo[F->st.slot] < 1048576.0f) {
                const std::uint16_t a = plTurnToward(p->st.ownGoalAngle, F->st.angleTo[p->st.slot], 0x2000);
                px = F->st.pos[0] + static_cast<float>(gameAngleX(a, 1024));
                pz = F->st.pos[2] + static_cast<float>(gameAngleZ(a, 1024));
            } else {
                px = b->pos[0] + static_cast<float>(gameAngleX(p->st.ownGoalAngle, 2048));
                pz = b->pos[2] + static_cast<float>(gameAngleZ(p->st.ownGoalAngle, 2048));
            }
            t->placePoint[0] = px;
            t->placePoint[1] = pz;
            plAiRunTo(p, px, pz);
        }
    } else if (ai.subStep == 2) {
        const float fx = F != nullptr ? F->st.pos[0] : p->st.pos[0];
        const float fz = F != nullptr ? F->st.pos[2] : p->st.pos[2];
        // Placed 2560 behind the first ball player along d, but never beyond 9264 in x: with d at
        // 1 and fx at -8000, -10560 becomes -9264.
        float px = fx - d * 2560.0f;
        if (std::fabs(px) > 9264.0f)
            px = 9264.0f * sgnOf(px);
        float pz = b->landingMarkerOn != 0 ? gameAiBlendTenths(b->landingPoint[2], p->st.pos[2], 5.0f) : b->pos[2];
        pz = gameAiBlendTenths(pz, 0.0f, 1.0f);
        // Keeps at least 1024 of z between the two: fz 500 and pz 300 give -524. Without a first
        // ball player, fx and fz are his own position, so he is moved off his own z.
        if (std::fabs(pz - fz) < 1024.0f)
            pz = fz + 1024.0f * (pz < fz ? -1.0f : 1.0f);
        t->placePoint[0] = px;
        t->placePoint[1] = pz;
        plAiRunTo(p, px, pz);
        if (b->touchKind != 2 && b->touchKind != 7)
            ai.subStep = 1;
    }
}

// Goes on only while the team's roleSlot45 names this player. With no holder and touchKind 2 or 7
// he is ordered toward the ball's landing point on every call; otherwise he drops back, with a new
// order only on his turn.
void plAiBehGuardBall(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    game::Ball* b = theBall();
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(mk::sideOf(p)) : nullptr;
    if (p == nullptr || b == nullptr || t == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    if (ai.subStep == 0)
        ai.subStep = 1;
    if (t->roleSlot45 != p->st.slot) {
        plAiEndBehaviour(p);
        return;
    }
    const float d = mk::dirOf(p);
    if (!someoneHolds() && (b->touchKind == 2 || b->touchKind == 7)) {
        const float ax = b->landingMarkerOn != 0 ? b->landingPoint[0] : b->pos[0];
        const float az = b->landingMarkerOn != 0 ? b->landingPoint[2] : b->pos[2];
        // 1638400 is 1280 squared. Closer than that he is sent right beside the landing point;
        // from farther off he runs to a place 2560 behind it.
        if (p->distSqToPoint(ax, az) < 1638400) {
            const std::uint16_t fromA = gameAngleOfVector(static_cast<std::int32_t>(p->st.pos[0] - ax),
                                                          static_cast<std::int32_t>(az - p->st.pos[2]));
            const std::uint16_t g = plTurnToward(p->st.ownGoalAngle, fromA, 0x2000);
            plAiIssueGoToPoint(p, ax + gameAngleXf(g, 6.0f), az + gameAngleZf(g, 6.0f), 0);
        } else {
            plAiRunTo(p, ax - d * 2560.0f, gameAiBlendTenths(az, p->st.pos[2], 5.0f));
        }
        return;
    }
    // At least 1, since n divides in the modulo below.
    const std::uint32_t n = std::max<std::uint32_t>(gameAiStepFrames(22), 1);
    // Spreads the orders over n frames by slot and repeats the copied command in between. With n
    // at 11, slot 14 gets a new order when the frame counter leaves remainder 3.
    if (p->st.slot % n != gameAiTeamFrameCounter() % n) {
        p->st.stickInput = p->st.commandCopy;
        return;
    }
    float bx, bz;
    mk::ball(&bx, &bz);
    const float ad = t->attackDir < 0.0f ? -1.0f : 1.0f;
    float px = p->st.pos[0] - ad * 1024.0f;
    // Each order drops him 1024, but not more than 2560 behind the ball: with ad at 1, the ball at
    // 0 and the player at -2000, -3024 becomes -2560.
    if (ad * px < ad * bx - 2560.0f)
        px = bx - ad * 2560.0f;
    plAiRunTo(p, px, p->st.pos[2]);
}

void plAiBehDeepCover(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(mk::sideOf(p)) : nullptr;
    if (p == nullptr || t == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    if (ai.subStep == 0)
        ai.subStep = 1;
    // Step 3 is set below when the role check passes, so the behaviour ends one call later.
    if (ai.subStep == 3) {
        plAiEndBehaviour(p);
        return;
    }
    const std::uint8_t side = mk::sideOf(p);
    const float d = mk::dirOf(p);
    const float ad = t->attackDir < 0.0f ? -1.0f : 1.0f;
    const float sA = t->shapeValueA;
    float bx, bz;
    mk::ball(&bx, &bz);
    // References into the team record: every change below, clamps included, is written straight to
    // placePoint. In a step other than 1 the values start from what the record already holds.
    float& px = t->placePoint[0];
    float& pz = t->placePoint[1];
    if (ai.subStep == 1) {
        px = (game::gameAiOffsideLine(side) + sA) / 2.0f - 512.0f * ad;
        const float third = gameAiThirdLineX(side);
        // Stays at least 1024 behind the third line: with d at 1 and the line at -3000, -3500
        // becomes -4024.
        if (d * px > d * third - 1024.0f)
            px = third - d * 1024.0f;
        // The blend weight is the ball's distance from the middle as a percentage of 5160, so a
        // ball at z 2580 gives 50.
        pz = gameAiBlend(0.0f, 2344.0f * (bz < 0.0f ? -1.0f : 1.0f), std::fabs(bz * 100.0f) / 5160.0f);
        if (plAiRoleCheckFor(p, 51)) {
            ai.subStep = 3;
        } else if (ai.workWords[0] == 0) {
            // The threat's number is kept in workWords[0]. It is searched for only while that is
            // 0, pulls z halfway toward him from the next call on, and is dropped once markingFlag
            // clears.
            if (t->markingFlag != 0)
                ai.workWords[0] = gameAiFindCentralThreat(p);
        } else {
            game::Player* Q = mk::stored(static_cast<std::uint32_t>(ai.workWords[0]));
            if (Q != nullptr)
                pz = (Q->st.pos[2] + pz) / 2.0f;
            if (t->markingFlag == 0)
                ai.workWords[0] = 0;
        }
    }
    const std::uint8_t rc = plAiRoleClass(p);
    const float w = rc == 3 ? 1664.0f : (rc == 4 || rc == 5) ? 1024.0f : 1792.0f;
    // Keeps a gap to the ball that depends on the role class: with d at 1, class 3 and the ball at
    // 0, -1000 becomes -1664. A px slightly ahead of the ball is moved behind it as well.
    if (std::fabs(px - bx) < w)
        px = bx - d * w;
    if (plAiSideAttacking(p)) {
        plAiEndBehaviour(p);
        return;
    }
    if (std::fabs(px) > 10649.0f)
        px = 10649.0f * sgnOf(px);
    plAiRunTo(p, px, pz);
}

void plAiBehScreen(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(mk::sideOf(p)) : nullptr;
    if (p == nullptr || t == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    if (ai.subStep == 0) {
        ai.behaviourTarget() = 0;
        ai.subStep = 1;
    }
    if (t->roleSlot53 != p->st.slot) {
        plAiEndBehaviour(p);
        return;
    }
    const std::uint8_t side = mk::sideOf(p);
    const float ad = t->attackDir < 0.0f ? -1.0f : 1.0f;
    // Midway between the offside line and shapeValueA, then 1792 forward: -6000 and -2000 with ad
    // at 1 give -2208.
    const float L = (game::gameAiOffsideLine(side) + t->shapeValueA) / 2.0f + ad * 1792.0f;
    float bx, bz;
    mk::ball(&bx, &bz);
    float& px = t->placePoint[0];
    float& pz = t->placePoint[1];
    switch (ai.subStep) {
    case 1:
        px = L;
        pz = bz / 2.0f;
        // Step 3 follows the ball's z less closely. It starts beyond 5160 and ends below 3752, and
        // the gap between the two limits stops him from flipping between steps.
        if (std::fabs(bz) > 5160.0f &&
            plAiCountInConeCore(p, p->st.ballAngle, 0x2000, static_cast<float>(p->st.ballDistSq), 2) > 2)
            ai.subStep = 3;
        break;
    case 2:
        plAiEndBehaviour(p);
        return;
    case 3:
        px = L;
        pz = bz / 4.0f;
        if (std::fabs(bz) < 3752.0f)
            ai.subStep = 1;
        break;
    default:
        break;
    }
    // 7929856 is 2816 squared. Near a held ball he is kept 1536 to his own side of it: ball z 1000
    // and player z 800 give -536.
    if (someoneHolds() && p->st.ballDistSq < 7929856 && std::fabs(p->st.pos[2] - bz) < 1536.0f)
        pz = bz + 1536.0f * (p->st.pos[2] < bz ? -1.0f : 1.0f);
    // Only marks the end: this call's run order still goes out, and step 2 ends the behaviour on
    // the next one.
    if (plAiSideAttacking(p))
        ai.subStep = 2;
    plAiRunTo(p, px, pz);
}

// Returns the number of an unmarked opponent near the middle with a threatLevel above 66, or 0 for
// none. The loop does not stop at a match, so the highest number wins: if 14 and 19 both qualify,
// 19 is returned.
std::uint8_t gameAiFindCentralThreat(game::Player* player)
{
    if (player == nullptr)
        return 0;
    // The other side's numbers: 12 to 22 for side 0, 1 to 11 for side 1.
    const std::uint32_t first = mk::sideOf(player) == 0 ? 12 : 1;
    std::uint8_t found = 0;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::TeamPlayer* q = mk::at(n);
        if (!available(q) || q->threatLevel <= 66 || std::fabs(q->st.pos[2]) >= 2344.0f || !freeOfMarker(q, true))
            continue;
        found = static_cast<std::uint8_t>(n);
    }
    return found;
}

// Returns at the first match, so here the lowest number wins. It also leaves out the first number
// of the side, searching 13 to 22 or 2 to 11, and returns 0 when nobody fits.
std::uint8_t gameAiFindFreeRunner(game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint32_t first = mk::sideOf(player) == 0 ? 13 : 2;
    for (std::uint32_t n = first; n < first + 10; ++n) {
        game::TeamPlayer* q = mk::at(n);
        if (!available(q) || !freeOfMarker(q, false) || q->st.action != 5 ||
            (q->st.subState != 129 && q->st.subState != 130))
            continue;
        return static_cast<std::uint8_t>(n);
    }
    return 0;
}
