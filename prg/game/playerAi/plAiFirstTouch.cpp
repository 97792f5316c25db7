// The first-touch decisions of a computer player the ball comes to: whether
// to play it first time (a pass, a clearance, a strike at goal) or bring it
// under control; whether he wins the race for it against the opponents'
// ball player; whether he shoots on receiving it; and to whom he plays it
// out of a tight spot.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/playerAi/plAiHolderCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/system/utility/sysMath.h"

using namespace hold;

namespace {

float frameScale() { return game::gameFrameFactor(); }

// R(f): the reach height -(stature + 148) x f, truncated toward zero.
float reach(const game::Player* p, float f)
{
    // Height is negative upwards, so the result is negative and a greater reach is a smaller
    // number. An ability of 32 gives a stature of 180, and with f = 2.56 the limit is -460.
    return std::trunc(-static_cast<float>(p->ability(40) + 148) * f);
}

// The manager's result point (the interception point of the last query).
void resultPoint(float out[3])
{
    // The point is shared by the whole match and belongs to the last query, so callers must copy
    // it out before they ask for another player's target.
    game::Manager* m = manager();
    for (int i = 0; i < 3; ++i)
        out[i] = m != nullptr ? m->actors.ballResultPoint[i] : 0.0f;
}

// Some path step below n where the ball is no higher than h and the player
// is within r (squared) of the path point.
bool nearPath(const game::Player* p, std::int32_t n, float h, float rSq)
{
    for (std::int32_t i = 0; i < n; ++i) {
        const plBallPathPoint q = plBallPathAt(i);
        if (q.y >= h && p->distSqToPointF(q.x, q.z) < rSq)
            return true;
    }
    return false;
}

game::Player* firstBallPlayer(std::uint8_t side)
{
    // Null when the side has no valid first ball player. Both callers then work with a late
    // opponent time.
    const std::uint8_t s = gameSideBallPlayer(side, 0);
    return validSlot(s) ? slotPlayer(s) : nullptr;
}

// The common start of both decisions: true to go on with the decision.
// A player not yet on the ball is put into the chase (action 27 with its
// plain approach).
bool commonStart(game::Player* p, bool attack)
{
    if (p->st.controlKind == 0)
        return false;
    // This only puts the player into action 27. The surrounding switch still returns false, so the
    // decision itself waits for a later call that finds him in that action.
    const auto controlStart = [&]() {
        if (holds(p))
            return;
        if (attack) {
            // The attacker enters the action whether or not he is his side's first ball player.
            // The defender does so only as the first, which keeps the rest of the side from
            // chasing the same ball.
            p->st.actionWork[7] = 2;
            p->setAction(27, 0);
        } else if (gameSideBallPlayer(sideOf(p), 0) == p->st.slot) {
            // Written directly: the defending first ball player goes on from
            // the action's first step.
            p->st.actionWork[7] = 2;
            p->st.action = 27;
            p->st.subState = 0;
            p->st.actionStep = 0;
        }
    };
    switch (p->st.action) {
    case 0:
    case 1:
    case 3:
    case 7:
    case 15:
    case 21:
    case 23:
        controlStart();
        return false;
    case 22:
        // In action 22 he gives up his waiting stick for the chase only when the race answers 0,
        // that is, when he is clearly first.
        p->st.stickInput = 0x40000;
        if (plAiRaceOpponentToBall(p) == 0)
            controlStart();
        return false;
    case 12:
        return p->st.subState == 80;
    case 27:
        return true;
    case 11:
        return attack;
    default:
        return false;
    }
}

bool waited(const game::Player* p, std::int32_t frames) { return p->st.kickClock > static_cast<float>(frames); }

}  // namespace

std::int32_t plAiFirstTouchDefend(game::Player* p)
{
    if (p == nullptr || !commonStart(p, false))
        return 0;
    game::Ball* b = ball();
    const gameAiTeam* t = team(p);
    if (b == nullptr || t == nullptr)
        return 0;
    const std::int32_t L = gameComLevelSetting();
    const float d = dirOf(p);
    const float px = p->st.pos[0], pz = p->st.pos[2];
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing;
    const std::uint8_t side = sideOf(p);
    // 1. The waits after the ball was last played go by the level.
    if (!waited(p, G(16 - 2 * L)))
        return 0;
    if (b->touchKind == 11 && !waited(p, G(32 - 2 * L)))
        return 0;
    if (plAiSideAttacking(p)) {
        if (b->touchKind == 4 && !waited(p, G(96 - 10 * L)))
            return 0;
        if (b->touchKind == 6) {
            if (px * d < 0.0f)
                return 0;
            if (absf(pz) > 5160.0f && (plBallPathAt(0).y <= -160.0f || absf(b->vspeed) >= 3760.0f))
                return 0;
        }
    } else if (!waited(p, G(24 - 2 * L))) {
        return 0;
    }
    // 2.
    if (plAiAttackRoleOver(p)) {
        // The side's first ball player looks for the ball at his full reach, the others 48 lower.
        // For a stature of 180 that is about -544 against -496.
        const float H = gameSideBallPlayer(side, 0) == p->st.slot
                            ? reach(p, 544.0f / 180.0f)
                            : static_cast<float>(48 - (p->ability(40) + 148) * 544 / 180);
        b->findPathFrame(static_cast<std::int32_t>(H), 0);
        float r[3];
        resultPoint(r);
        // A ball whose point lies behind his own goal line and 768 or more up is left alone.
        if (r[0] * d <= -13465.0f && r[1] <= -768.0f)
            return 0;
    }
    // 3.
    if (!p->getBallTarget(p))
        return 0;
    float R[3];
    resultPoint(R);
    // The frame is kept, like the point above it, before the opponent's own getBallTarget call
    // further down. Section 7 may also raise this copy without touching the ball's value.
    std::int32_t Tb0 = b->targetFrame;
    // The radius shrinks as the ability grows: a scaled value of 80 gives 2560 - 720 = 1840. A
    // meeting point outside it is no matter for this player.
    const float rr = static_cast<float>(2560 - 9 * sa(p, 3, 20));
    if (p->distSqToPointF(R[0], R[2]) > rr * rr)
        return 0;
    // 4., 5., 6.
    if (diff(facing, base) > 0x4000 && absf(b->pos[2]) < 1003.0f && px * d > 12441.0f)
        return 3;
    // The radius gets smaller with the level, so a stronger side waits longer before it kicks the
    // ball away: 3072 at level 0, 2560 at level 4.
    if (plAiInOwnPenaltyAreaById(p) && absf(pz) < 2344.0f && near(p, static_cast<float>(3072 - 128 * t->comLevel)))
        return 3;
    if (plAiShouldClearBall(p, b->pos[0], b->pos[2]))
        return 3;
    // 7. The opponent's time to the point.
    const float k = frameScale();
    // 255 stands when the other side has no ball player, so the opponent then counts as very late
    // in the comparisons below.
    std::int32_t To = 255;
    if (game::Player* O = firstBallPlayer(side ^ 1)) {
        const float dO = distance(O->distSqToPointF(R[0], R[2]));
        const float os = static_cast<float>(O->st.speed);
        float to;
        if (O->getBallTarget(O)) {
            to = static_cast<float>(Tb0);
        } else if (plAiBallInOwnHalf(p) || (gameAiBallInAttackZone(p) && (b->touchKind == 2 || b->touchKind == 3))) {
            // The opponent is taken to be faster the farther out this player stands. For a
            // standing opponent the divisor is 6336 beyond 6732.5 and 4224 nearer the middle.
            // Beyond 9264 his own speed is ignored, and this player's time Tb0 is raised as well.
            const float ax = absf(px);
            if (ax > 9264.0f) {
                to = dO * 256.0f / 8832.0f;
                if (p->distToOpponentLead() < 0x100000)
                    Tb0 = 255;
                else
                    Tb0 += E(12);
            } else if (ax > 6732.5f) {
                to = dO * k / static_cast<float>((O->st.speed + 0x6300) / 4);
            } else {
                to = dO * k / static_cast<float>((O->st.speed + 8448) / 2);
            }
        } else {
            const std::int32_t a = O->getBallAction();
            // These ball actions count as a committed run: a standing opponent gets 4224 instead
            // of 2112. The added term grows with the distance from the middle line and is half as
            // large for them, 1 against 2 at |px| = 2560.
            if (a == 5 || a == 33 || a == 34 || a == 36 || a == 37 || a == 38 || a == 39 || a == 40)
                to = dO * k / std::trunc((os + 8448.0f) / 2.0f) + absf(px) / 2560.0f;
            else
                to = dO * k / std::trunc(3.0f * (os + 2816.0f) / 4.0f) + absf(px) / 1280.0f;
        }
        To = static_cast<std::int32_t>(to);
    }
    // His own time gets E(8) on top for the touch itself, so an equal arrival counts in the
    // opponent's favour.
    const std::int32_t Tb = Tb0 + E(8);
    if (b->touchKind == 8)
        To += E(3);
    const bool near3 = nearPath(p, E(32), reach(p, 2.56f), sq(768.0f));
    // 8.
    if (gameAiBallInAttackZone(p))
        return To < Tb && E(24) < Tb && Tb < G(40) && near3 ? 2 : 0;
    // 9.
    const bool keep = !(To < Tb - E(32) || (To < Tb - E(24) && To < E(16)) || (To < Tb - E(16) && To < E(8)));
    // 10.
    const gameAiDecisionEntry& e0 = plai::entry(0);
    if (L >= 5 && e0.kindValue() == aidec::kPass && e0.p8(aidec::kPassType) == 5 && absf(b->vspeed) > 9024.0f &&
        diff(facing, p->st.ballAngle) < 0x2000 && near(p, 2560.0f) && near3)
        return 2;
    const bool high = b->pos[1] < -256.0f;
    // 11.
    if (keep && high) {
        // An opponent who is first and quick lets the high ball be played at once. Without that
        // pressure the player must pass the nearness and facing tests. If the block gives no
        // answer, the rules below still apply.
        bool goOn = true;
        if (To >= Tb || To >= E(32))
            goOn = near(p, 1536.0f) && diff(facing, base) < 0x2000;
        if (goOn && (Tb < G(48) || b->speed < 4096 || diff(b->dir, facing) > 0x4000)) {
            if (plAiBallInOwnZone(p) && diff(facing, base) > 0x4000 && px * d < -9264.0f)
                return 3;
            return near(p, 3072.0f) && near3 ? 2 : 0;
        }
    }
    // 12.
    const float line = offsideLine(side);
    if (high && To < Tb + E(10) && (Tb < E(32) || b->speed < 4096) && absf(px - line) < 1536.0f && plAiBallInOwnZone(p) &&
        near(p, 512.0f) && diff(facing, base) > 0x6000)
        return 3;
    // 13. Team-mates cover the goal.
    if (!(keep && absf(line - px) < 1536.0f) &&
        plAiCountInConeCore(p, p->st.ownGoalAngle, 0x2800, static_cast<float>(p->st.ownGoalDistSq), 2) > 1)
        return 0;
    // 14.
    if (E(32) >= Tb || Tb >= G(48) || To >= G(80) || To >= Tb + G(2 * L + 8))
        return 0;
    return 3;
}

std::int32_t plAiFirstTouchAttack(game::Player* p)
{
    if (p == nullptr || !commonStart(p, true))
        return 0;
    game::Ball* b = ball();
    const gameAiTeam* t = team(p);
    if (b == nullptr || t == nullptr)
        return 0;
    const float d = dirOf(p);
    const float px = p->st.pos[0], pz = p->st.pos[2];
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing, goal = p->st.goalAngle;
    const float k = frameScale();
    const std::int32_t a = sa(p, 25, 40);
    std::int32_t bb = sa(p, 17, 30), c = sa(p, 16, 30), e = sa(p, 22, 50);
    // The halving happens twice for very low values: with a = 8, a scaled 80 falls to 40 and then
    // to 20. Only these three figures shrink; a itself goes unchanged into the later formulas.
    if (a < 50) {
        bb /= 2;
        c /= 2;
        e /= 2;
    }
    if (a < 10) {
        bb /= 2;
        c /= 2;
        e /= 2;
    }
    // 1. Waits.
    if (!waited(p, E(16)))
        return 0;
    if (b->touchKind == 11 && !waited(p, E(32)))
        return 0;
    if (b->touchKind == 4 && !waited(p, G(96)))
        return 0;
    if (b->touchKind == 6) {
        if (px * d < 0.0f)
            return 0;
        if (absf(pz) > 5160.0f && (plBallPathAt(0).y <= -160.0f || absf(b->vspeed) >= 3760.0f))
            return 0;
    }
    // 2.
    if (!p->getBallTarget(p))
        return 0;
    // Point and frame belong to the getBallTarget call just made, so both are read before other
    // queries follow.
    float R[3];
    resultPoint(R);
    const float q0 = distance(p->distSqToPointF(R[0], R[2]));
    if (q0 > static_cast<float>(2560 - 9 * sa(p, 2, 20)))
        return 0;
    const std::int32_t tf = b->targetFrame;
    const float gd = static_cast<float>(p->st.goalDistSq);
    const float bd = static_cast<float>(p->st.ballDistSq);
    // The ranges go with the widening cones 0x800, 0x2000 and 0x3000. The callers pass falling
    // ranges, so the shot line must be clear far out and the sides only close by.
    const auto clear3 = [&](float r1, float r2, float r3) {
        return clearSq(p, goal, 0x800, r1) && clearSq(p, goal, 0x2000, r2) && clearSq(p, goal, 0x3000, r3);
    };
    // 3. The volley.
    if (diff(goal, b->dir) > 0x5000 && q0 < 1024.0f && !near(p, 384.0f) && E(16) < tf && tf < E(32) &&
        diff(goal, facing) < 0x3000 && bd > 4194304.0f && gd > 16777216.0f && gd < 104857600.0f &&
        diff(base, goal) < 0x1700) {
        // Each try is made only if the one before it failed, and better abilities shorten the
        // odds. With bb = 90 and a = 80 the rolls are out of 3, 30 and 10; the first counts only
        // when matchStateLevel is not 0.
        const bool rolled = (t->matchStateLevel != 0 && roll(33 - bb / 3) == 0) || roll(70 - a / 2) == 0 ||
                            roll(40 - bb / 3) == 0;
        if (rolled && clear3(4194304.0f, 2359296.0f, 1048576.0f))
            return 4;
    }
    // 4. The half-volley.
    if (diff(p->st.ballAngle, goal) < 0x4000) {
        bool skip = false;
        // A point within 384 is never skipped. Farther off, he must be able to cover the distance
        // before the ball arrives, and the test for speed 0 comes first because the speed is a
        // divisor.
        if (q0 >= 384.0f)
            skip = p->st.speed == 0 || static_cast<float>(tf) <= q0 / static_cast<float>(p->st.speed) / k;
        if (!skip && tf > G(32 - c / 5) && bd > 589824.0f && gd < 37748736.0f && diff(base, goal) < 0x1800) {
            // From level 3 on the half-volley needs no luck. Below that, one of the rolls must
            // come up 0.
            const bool go = gameComLevelSetting() >= 3 || (t->matchStateLevel != 0 && roll(33 - a / 3) == 0) ||
                            roll(35 - a / 3) == 0 || roll(35 - c / 3) == 0;
            if (go && clear3(2359296.0f, 1638400.0f, 589824.0f))
                return 4;
        }
    }
    // 5. Where the point lies.
    const float gx = d * 13465.0f;
    // q is the squared distance from the meeting point, not from the player, to the middle of the
    // attacked goal. dA then tells how far the goal direction turns between the two places.
    const float q = sq(R[0] - gx) + sq(R[2]);
    const std::uint16_t aRG =
        gameAngleOfVector(static_cast<std::int32_t>(gx - R[0]), static_cast<std::int32_t>(-R[2]));
    const std::uint16_t dA = diff(aRG, goal);
    // The border between the near and the far rules moves out with the ability: a scaled 50 gives
    // 36 * 50 + 4096 = 5896.
    const float Rg = static_cast<float>(36 * sa(p, 2, 20) + 4096);
    const std::uint8_t side = sideOf(p);
    // This fills the side's candidate pair, so it has to run before the pair is read. Without a
    // pair, 255 fails validSlot below.
    plAiPickNearestTwoOfSide(p, side, 0);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    const std::uint8_t cSlot = pair != nullptr ? pair[1] : 255;
    if (q < Rg * Rg) {
        // 6. Near the goal.
        if (absf(pz) < 4392.0f && px * d > static_cast<float>(8240 - 6 * (sa(p, 25, 40) + sa(p, 17, 30))) &&
            absf(R[0]) > 9264.0f) {
            // A fast ball is checked E(10) steps ahead against his own movement. If the two are
            // then 1024 or more apart, the ball has got away from him and the quick answer is
            // passed over.
            bool away = false;
            if (b->speed >= 0x4000) {
                const float n = static_cast<float>(E(10));
                const plBallPathPoint bp = plBallPathAt(E(10));
                away = sq(px + n * p->st.vel[0] - bp.x) + sq(pz + n * p->st.vel[2] - bp.z) >= sq(1024.0f);
            }
            if (!away) {
                // With no valid second candidate, or one at least 2560 away, he answers 4 at once.
                // With one nearer he also needs a small goal turn, a two-in-three draw and a lead
                // distance below 1280 (1638400 is its square).
                if (!validSlot(cSlot) || p->st.distSqTo[cSlot] >= sq(2560.0f))
                    return 4;
                if (dA < 0x1400 && randomOn() && sysRandomNext() % 3u != 0 && p->distToOpponentLead() < 1638400)
                    return 4;
            }
        }
        // A large change of goal direction, or a far point with the ball already running toward
        // the goal, skips the direct tests and goes to 6.5.
        const bool toStep5 = dA > 0x2800 || (q >= 9437184.0f && diff(b->dir, aRG) < 0x2000);
        if (!toStep5) {
            const std::int32_t f = gameAiFindFrontReceiver(p, 0);
            // Four or more from the receiver search shrink the radius for an immediate 4 from 2560
            // to 1536.
            const float m = f >= 4 ? 4.0f : 0.0f;
            if (gameAiGoalLineOpen(side ^ 1) != 0 || q < sq((10.0f - m) * 256.0f))
                return 4;
            const std::int32_t s24 = sa(p, 24, 40);
            // The allowed ball distance grows with both abilities. With s24 = 79 and a = 60 it is
            // 37 * 128 + 768 = 5504.
            const float u = static_cast<float>((39 - (99 - s24) / 10) * 128 + a * 128 / 10);
            if (bd < u * u && q < 14745600.0f && diff(base, b->dir) >= 0x3000 && dA <= 25 * s24 + 0x1800)
                return 4;
            if (b->touchKind != 6 && absf(pz) > 939.0f && tf < E(12)) {
                // A better ability narrows the cone that has to be clear: a = 50 takes 2560 off
                // 0x2800 and leaves 0x1E00, so fewer opponents count as in the way.
                if (!clearSq(p, goal, static_cast<std::uint16_t>(0x2800 - a * 256 / 5), 2359296.0f) &&
                    t->goalPathOpen == 0 && q > 11075584.0f && roll(a / 10 + 2) == 0)
                    return 2;
                // Here the ball is over 3328 away and the point farther from the goal than three
                // times (e + 512). With e = 40 that is 1656, so weaker players give up the early
                // strike closer in.
                if (bd > 11075584.0f && 9.0f * sq(static_cast<float>(e + 512)) < q)
                    return 0;
                if (q >= 14745600.0f)
                    return 0;
                if (!clearSq(p, goal, static_cast<std::uint16_t>(0x2000 - a * 256 / 10), 1048576.0f))
                    return 4;
                if (near(p, static_cast<float>(p->ability(40) + 148 + 384 + 2 * e)))
                    return 4;
                return 0;
            }
        }
        // 6.5
        if (gd < 16777216.0f && dA <= 0x3400) {
            const bool high512 = b->pos[1] < -512.0f;
            // Each 256 of goal turn takes one point off the chance, so a turn of 0x2000 costs 32.
            // The draw is made before the height is looked at, so it happens for low balls too.
            if (percent(plAiStrikeChance(p) - dA / 256) && high512)
                return 4;
            const std::int32_t g = plAiRunToGoalOpen(p);
            if (px * d > static_cast<float>(11033 - 1024 * g) && absf(pz) < 1707.0f)
                return 4;
            // Only with zone class 5 and an open goal path may he bring the ball down. A low one
            // gives 0 straight away; a high one also needs a above 50 and a place within 2344 of
            // the middle.
            if (ballZoneClass(p) != 5 || t->goalPathOpen == 0)
                return 2;
            if (!high512)
                return 0;
            if (a <= 50)
                return 2;
            return absf(pz) < 2344.0f ? 0 : 2;
        }
        // The near rules end here, so a near point never reaches the far rules in section 7.
        return 0;
    }
    // 7. Far from the goal.
    const std::int32_t nearest = p->distToNearestOpponent();
    // The height is that of the first path step. More than 768 up with an opponent within 512
    // (262144 is its square), he does not wait for the ball to drop.
    const bool high768 = plBallPathAt(0).y < -768.0f;
    if (t->goalPathOpen == 0 && gameAiFindFrontReceiver(p, 0) != 0 && diff(goal, base) > 0x2000 && near(p, 512.0f))
        return 2;
    if (nearest <= 262144 && high768)
        return 2;
    if (high768 && diff(facing, base) >= 0x4000 && p->st.speed < 0x1100 && nearest <= 262144)
        return 2;
    // Ball and player must both be moving within 45 degrees of each other, he toward the goal,
    // with the opposing keeper inside 4096.
    if (t->goalPathOpen != 0 && diff(p->st.moveDir, b->dir) < 0x2000 && diff(p->st.moveDir, goal) < 0x2000 &&
        dSq(p, opposingKeeper(p)) < sq(4096.0f))
        return 4;
    return 0;
}

std::int32_t plAiRaceOpponentToBall(game::Player* p)
{
    if (p == nullptr)
        return 1;
    game::Ball* b = ball();
    const gameAiTeam* t = team(p);
    if (b == nullptr || t == nullptr)
        return 1;
    // 1., 2.
    if (const game::Player* H = possessor(); H != nullptr && p->st.ballDistSq > H->st.ballDistSq)
        return 1;
    // The race is worked out only on steps divisible by e10; the steps between answer 1. The lower
    // bound of 1 keeps the modulo from dividing by zero.
    const std::int32_t e10 = std::max(E(10), 1);
    if (p->keeper.stepCount % e10 != 0)
        return 1;
    // 3. Clearly first.
    const float k = game::gameFrameFactor();
    const std::int32_t n = b->findPathFrame(static_cast<std::int32_t>(reach(p, 352.0f / 180.0f)), 3);
    float R[3];
    resultPoint(R);
    const float dR = distance(p->distSqToPointF(R[0], R[2]));
    // n + 1 keeps the divisor above zero when the ball is at that height already on frame 0. His
    // speed figure, less 128, must beat the speed needed to reach the point in time.
    if (static_cast<float>(plAiSpeedFigure(p) - 128) > dR * k / static_cast<float>(n + 1))
        return 0;
    // 4. Both players' times to the path point E(8) steps ahead.
    const plBallPathPoint bp = plBallPathAt(E(8));
    const auto timeOf = [&](const game::Player* X, std::int32_t* dOut) {
        // Both players are first moved on E(8) steps at their present velocity, as the path point
        // lies that far ahead. The speed is capped by the penalty: 50 gives 5800. A distance of
        // 690 at speed 5632 takes 690 / 23 = 30 frames, and the added 1 lets a standing player
        // have a time too.
        const float s8 = static_cast<float>(E(8));
        const std::int32_t dX = static_cast<std::int32_t>(
            distance(sq(X->st.pos[0] + s8 * X->st.vel[0] - bp.x) + sq(X->st.pos[2] + s8 * X->st.vel[2] - bp.z)));
        const std::int32_t sX = std::min(X->st.speed, 6400 - 12 * static_cast<std::int32_t>(X->st.speedPenalty));
        std::int32_t tX = dX / (sX / 256 + 1 == 0 ? 1 : sX / 256 + 1);
        tX = std::min(tX, G(223));
        *dOut = dX;
        return tX;
    };
    const game::Player* O = firstBallPlayer(sideOf(p) ^ 1);
    // With no opponent, the largest distance and the capped time make him count as far away and
    // late.
    std::int32_t dO = 0x7FFFFFFF, dP = 0;
    const std::int32_t tO = O != nullptr ? timeOf(O, &dO) : G(223);
    const std::int32_t tP = timeOf(p, &dP);
    // 5., 6.
    if (!p->getBallTarget(p))
        p->findInterceptFrame(0x2100, 0, 0, -256);
    if (b->targetFrame >= G(48))
        return 1;
    if (E(8) < b->targetFrame && tO > tP + E(10))
        return 0;
    // 7.
    if (t->playTicks < E(8) || p->st.controlKind != 1 || gameComLevelSetting() < 2 || tO <= tP || dO <= dP)
        return 1;
    // Only a player who is ahead in both time and distance gets this far: 3 is a lead under E(8),
    // 2 a larger one. commonStart acts on 0 alone, so for it both mean the same as 1.
    return tO - tP < E(8) ? 3 : 2;
}

std::int32_t plAiChooseReceive(game::Player* p, float x, float z)
{
    if (p == nullptr)
        return -1;
    game::Ball* b = ball();
    const gameAiTeam* t = team(p);
    if (b == nullptr || t == nullptr)
        return -1;
    // 1., 2. Out of reach: farther than 4 m, however the path passes him.
    if (p->st.ballDist > 1024)
        return -1;
    bool meets = false;
    for (std::int32_t i = 0; i < E(10) && !meets; ++i) {
        const plBallPathPoint q = plBallPathAt(i);
        const float fi = static_cast<float>(i);
        // Player and ball are both moved on step by step, so this finds a meeting within 384 along
        // the way and not merely a ball that is near now. No meeting gives -1, which differs from
        // 0, the refusal to take it on.
        meets = sq(p->st.pos[0] + fi * p->st.vel[0] - q.x) + sq(p->st.pos[2] + fi * p->st.vel[2] - q.z) < sq(384.0f);
    }
    if (!meets)
        return -1;
    // 3. At his own lowest level a player never takes the ball on.
    if (p->st.controlKind == 0 || gameAiComLevel(p) <= 0)
        return 0;
    const float d = dirOf(p);
    const std::uint16_t base = p->st.baseFacing, goal = p->st.goalAngle;
    const float gd = static_cast<float>(p->st.goalDistSq);
    // 4.
    bool want = (plAiBallInAttackMid(p) && t->goalPathOpen != 0) ||
                (diff(base, goal) < 0x1800 && p->st.pos[0] * d > 8496.0f) ||
                (gd > 16777216.0f && gd < 104857600.0f && diff(base, goal) < 0x1700);
    // 5.
    const std::int32_t s17 = sa(p, 17, 30);
    bool skill = s17 >= 90 || roleKey(p, 10);
    if (near(p, 256.0f))
        skill = false;
    // A fast, skilled player not closely pressed may try from 10240. For the others the range goes
    // in steps of five ability points: 72 gives 14 * 256 + 20 = 3604.
    const float w = p->st.speed >= 5120 && skill ? 10240.0f : static_cast<float>((s17 / 5) * 256 + 20);
    // 6., 7., 8.
    if (!(clearSq(p, goal, 0x1000, 3211264.0f) && clearSq(p, goal, 0x800, 9437184.0f)))
        want = false;
    if (!possession() && gd > 26214400.0f && diff(goal, b->dir) < 0x4000)
        return 0;
    if (!want || !(gd < w * w))
        return 0;
    // 9.
    const std::uint16_t W = gd <= 26214400.0f ? 0x3000 : 0x2800;
    const std::int32_t s25 = sa(p, 25, 40);
    if (diff(goal, p->angleToPoint(x, z)) < W &&
        clearSq(p, p->st.ballAngle, 0x4000, static_cast<float>(p->st.ballDistSq)) &&
        (clearSq(p, goal, static_cast<std::uint16_t>(0x2000 - s25 * 256 / 10), 2359296.0f) || gameComLevelSetting() >= 3))
        return 1;
    // 10.
    const std::int32_t bit = p->abilities != nullptr ? (p->abilities[30] & 1) : 0;
    // The ability bit moves this range from 2560 to 3584 and also widens the angle in the last
    // line by 4096. With s25 = 60 and the bit clear, the facing may be off by less than 1500 +
    // 12288 = 13788, about 76 degrees.
    if (gd >= sq(static_cast<float>(0xA00 + 0x400 * bit)))
        return 0;
    return diff(p->st.facing, goal) < 25 * s25 + (3 + bit) * 4096 ? 1 : 0;
}

std::uint8_t plAiPickOutletPass(game::Player* p, std::uint8_t flag)
{
    if (p == nullptr)
        return 0;
    // 1.
    if (goalPathOpen(p) || spaceAhead(p) || clearSq(p, p->st.goalAngle, 0x2000, 2359296.0f))
        return 0;
    // 2.
    std::uint16_t a;
    // Deep in his own part he looks straight away from his own goal, the cast wrapping the half
    // turn. Elsewhere the search starts from his facing, drawn to the base facing in his own zone
    // and to the goal beyond it.
    if (plAiBallInOwnZone(p))
        a = plAiBallInOwnDeep(p) ? static_cast<std::uint16_t>(p->st.ownGoalAngle + 0x8000)
                                 : toward(p->st.facing, p->st.baseFacing, 0x4000);
    else
        a = toward(p->st.facing, p->st.goalAngle, 0x4000);
    // 3. The widest cone at the best rating comes before any narrower one
    // at a lower rating.
    struct Try {
        std::int32_t m;
        std::uint16_t w;
    };
    const Try tries[] = {{80, 10240}, {80, 20480}, {80, 30720}, {50, 10240}, {50, 20480}, {35, 10240}, {35, 20480}};
    std::uint8_t c = 255;
    std::int32_t minimum = 0;
    for (const Try& t : tries) {
        // The entries rated 35 must stay last in the table, because the first of them ends the
        // search unless flag is 1.
        if (t.m == 35 && flag != 1)
            break;
        c = gameAiPickPassReceiver(p, a, t.w, t.m);
        if (c != 255) {
            minimum = t.m;
            break;
        }
    }
    // 4.
    const std::uint8_t v = plAiCloserReceiver(p, c);
    if (v != 0) {
        const game::Player* V = slotPlayer(v);
        return V != nullptr && rating(V) >= minimum ? v : 0;
    }
    return c == 255 ? 0 : c;
}
