// Holding mode 1 of the computer's ball holder: a small machine of holding
// steps with a countdown. Each frame either an entry is made (directly or
// by a decision routine), the stick is steered, or the step, countdown or
// mode changes.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHoldSteps.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"

using namespace carry;
using namespace holdstep;

namespace {

// Squared distance as the holder perceives it, so callers compare it with squared limits such as
// 2048 * 2048 and no root is taken.
float keeperDistSq(const game::Player* p) { return perceivedSq(p, keeperSlotAgainst(p)); }

// Step 3's rule (also the rest of step 8). True ends the frame.
bool stepThreeRule(game::Player* p, gameAiTeam* t)
{
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    if (plAiHoldFreeDribbleChance(p, 0xFFFF)) {
        gameAiAddStickEntry(p, 4, 0xFFFF);
        return true;
    }
    // The attempts run left to right and stop at the first success, so a shot has priority over a
    // through pass here, and no pass is tried in a frame that has already produced a shot.
    if (gameAiTryShot(p) != 0 || plAiTryThroughPass(p, 0))
        return true;
    // Leaving step 3 has to wait for the countdown. Once it is zero, a failed break-forward chance
    // drops the holder to step 1. If the chance succeeds, he moves to step 6 when the goal lies
    // more than 0x3000 (67.5 degrees) off his base facing and he is beyond 5160 from the long
    // axis.
    if (plAiHoldCountdown(p) == 0) {
        if (!plAiHoldBreakForwardChance(p, 1)) {
            plAiSetHoldStep(p, 1);
            return true;
        }
        if (diff(G, B) > 0x3000 && absf(z) > 5160.0f) {
            setStep(p, 6, fr(48));
            return true;
        }
    }
    if (plAiTryBeatOpponent(p, 0) != 0)
        return true;
    // Step 8 shares this rule but must not start a run from it, because it is already working on a
    // turn back; in step 3 a run entry in the attacking half leads on to step 7.
    if (stepOf(p) != 8 && plAiPickRunEntry(p) != 0) {
        if (plAiBallInAttackHalf(p))
            setStep(p, 7, fr(16));
        return true;
    }
    if ((p->st.goalDistSq < 4608 * 4608 || keeperDistSq(p) < 2048.0f * 2048.0f) && gameAiTryShot(p) != 0)
        return true;
    if (t->goalPathOpen == 0 && t->spaceAhead == 0 && t->ballPlayerFacesBack == 0 && absf(z) < 4392.0f) {
        // Better ability values let the turn start further from the goal line: if the two scaled
        // values add up to 100, the limit is 8240 - 600 = 7640.
        const std::int32_t limit = 8240 - 6 * (scale(p, 25, 40) + scale(p, 17, 30));
        const std::uint16_t back = add(B, 0x8000);
        const std::uint16_t b = toward(back, G, 0x3000);
        // Multiplying x by d measures progress toward the attacked end for both directions of
        // play. Both the straight way back and the way bent by up to 0x3000 toward the goal must
        // be clear, since step 8 will use that space.
        if (d * x > static_cast<float>(limit) && diff(f, G) >= 0x3001 &&
            clearSq(p, back, 0x3000, 1536.0f * 1536.0f) && clearSq(p, b, 0x2000, 1792.0f * 1792.0f) &&
            absf(z) > 2344.0f && absf(z) < 3368.0f) {
            gameAiAddMoveTactic(p, 7);
            setStep(p, 8, fr(96));
            return true;
        }
    }
    return false;
}

// Phase A by step; true ends the frame.
bool phaseA(game::Player* p, gameAiTeam* t)
{
    const float x = p->st.pos[0], z = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    const std::uint16_t aAcross = inward(p);
    const std::int32_t rc = roleClass(p);
    // A false result hands the frame to the steering in plAiHoldBallMode1 with the step unchanged.
    // Step 7 returns true on every path, so it never reaches that steering.
    switch (stepOf(p)) {
    case 1: {
        // The order of this chain is the order of preference. Pass kind 1 is tried only by a
        // holder who is ahead of his team.
        if (plAiTryPassKind(p, 0) || (plAiHoldAheadOfTeam(p) && plAiTryPassKind(p, 1)) || plAiTryPassKind(p, 3) ||
            gameAiTryShot(p) != 0)
            return true;
        std::int32_t through = 0;
        const game::Ball* b = ball();
        // Through-pass variant 1 needs a ball that is not in possession and has a long enough
        // path. A scaled value of 40 gives 20, and the ability bit and level 3 add 30 each, making
        // 80. The role check is a second draw, made when the first one fails.
        if (!possession() && b != nullptr && b->pathLength >= gameScaleFrames(16)) {
            std::int32_t chance = scale(p, 12, 30) / 2;
            if (p->abilities != nullptr && (p->abilities[30] & 1) != 0)
                chance += 30;
            if (t->comLevel >= 3)
                chance += 30;
            if (roll(100) < chance || roll(100) < gameCheckSetPieceRole(p, 14))
                through = 1;
        }
        if (plAiTryThroughPass(p, through) || plAiTryPassKindB(p, 0) || plAiTryPassKindC(p) || plAiTryPassKindD(p) ||
            plAiTryOneTwo(p, 0) || plAiTryBeatOpponent(p, 0) != 0)
            return true;
        if (plAiCheckHoldChance(p)) {
            gameAiAddMoveTactic(p, 5);
            return true;
        }
        if (plAiPickRunEntry(p) != 0) {
            if (plAiBallInAttackHalf(p))
                setStep(p, 7, fr(16));
            return true;
        }
        if (plAiHoldBreakForwardChance(p, 0)) {
            setStep(p, 3, fr(64));
            return true;
        }
        // These handovers wait for the countdown, so step 1 lasts at least that long unless an
        // earlier rule ends it. Step 2 is considered before the change to mode 3.
        if (plAiHoldCountdown(p) == 0) {
            if (plAiHoldStepChoice(p, 0)) {
                setStep(p, 2, fr(48));
                return true;
            }
            if (plAiHoldWideRunRoll(p) && plAiBallInAttackDeep(p)) {
                bool three = false;
                // Class 4 goes wide when he faces within 45 degrees of the inward direction for
                // his side of the pitch, or is past 9264 along it. Class 5 also needs a closed
                // goal path and a position off the long axis.
                if (rc == 4)
                    three = diff(f, z >= 0.0f ? 0x4000 : 0xC000) < 0x2000 || absf(x) > 9264.0f;
                else if (rc == 5 && t->goalPathOpen == 0 && absf(z) > 4221.33f)
                    three = t->ballPlayerFacesBack != 0 || !clearSq(p, G, 0x2000, 1024.0f * 1024.0f);
                if (three) {
                    plAiSetHoldMode(p, 3);
                    return true;
                }
            }
        }
        if (plAiHoldFreeDribbleChance(p, 0xFFFF)) {
            gameAiAddStickEntry(p, 4, 0xFFFF);
            return true;
        }
        return false;
    }
    case 2: {
        // While the countdown runs, step 2 just steers. Reloading it with fr(16) below spaces out
        // the pass decisions instead of repeating them in each frame.
        if (plAiHoldCountdown(p) != 0)
            return false;
        plAiHoldCountdown(p) = fr(16);
        if (rc == 4) {
            if (plAiHoldWideRunRoll(p) &&
                (!clearSq(p, t->carrierStickAngle, 0x3000, 1536.0f * 1536.0f) || absf(x) > 11289.0f)) {
                plAiSetHoldMode(p, 3);
                return true;
            }
            if (!clearSq(p, f, 0x2000, 1024.0f * 1024.0f))
                gameAiAddStickEntry(p, 8, p->angleToPoint(d * 10649.0f, 0.0f));
            plAiSetHoldMode(p, 1);
            // Written after the mode call, so that fr(48) is the countdown left in force.
            plAiHoldCountdown(p) = fr(48);
            return true;
        }
        // Both sides carry the factor d, so the comparison means "not yet past the midline" for
        // either direction of play. With d = -1, x = 2000 and a midline at 0, -2000 <= 0 holds and
        // R is 80.
        const std::int32_t R = d * x <= d * gameAiMidLineX(sideOf(p)) ? 80 : 50;
        if (!plAiHoldStepChoice(p, 1)) {
            // This flag is set close to the long axis, where |z| is below 4136, or by
            // opposingPlan; it does not mean that the holder is near a touch line.
            const bool wide = absf(z) < 4136.0f || opposingPlan(p);
            if (((t->ballPlayerFacesBack != 0 && near(p, 1024.0f)) || wide) && gameAiWantReturnPass(p)) {
                setStep(p, 1, fr(48));
                return true;
            }
        }
        // A scaled value of 10 gives a chance of 40, and 30 or more gives none. Negative results
        // have to be cut to 0 before the cast, as -30 would become 65506 in 16 bits.
        const std::int32_t chance = (30 - scale(p, 25, 40)) * 2;
        if (gameRandomPercent(static_cast<std::uint16_t>(chance < 0 ? 0 : chance))) {
            const std::uint16_t a = toward(p->st.ownGoalAngle, aAcross, 0x1000);
            if (gameAiTryPass(p, a, R, 0x2000) != 0)
                return true;
        }
        return gameAiTryPass(p, aAcross, R, 0x2000) != 0;
    }
    case 3:
        return stepThreeRule(p, t);
    case 6: {
        const float k = keeperDistSq(p);
        if (k < 2048.0f * 2048.0f && gameAiTryShot(p) != 0)
            return true;
        if (plAiCheckModeThree(p, 0)) {
            plAiSetHoldMode(p, 3);
            return true;
        }
        // Step 6 is given up near the long axis, with the keeper close, or for a role class below
        // 4. The shot is tried first, from 2048, so a keeper inside 1792 has already prompted an
        // attempt.
        if (absf(z) < 2344.0f || k < 1792.0f * 1792.0f || rc < 4) {
            setStep(p, 1, fr(48));
            return true;
        }
        return false;
    }
    case 7: {
        if (plAiCheckHoldTurn(p) && gameAiAddMoveTactic(p, 7) != 0)
            return true;
        // A difference of 8 is about 0.04 of a degree, so the holder must be running practically
        // straight along his base facing, next to the touch line and short of the end, before he
        // cuts inside.
        if (turning(p) && diff(f, B) <= 8 && absf(z) > 7705.0f && absf(x) < 10288.0f &&
            plAiHoldCutInsideChance(p, 0xFFFF)) {
            gameAiAddStickEntry(p, 5, toward(p->st.ownGoalAngle, B, 0x2000));
            return true;
        }
        if (plAiPickRunEntry(p) != 0) {
            // Each condition halves the chance: a scaled value of 80 falls to 40 beyond 5160 from
            // the long axis, and to 20 if the level is also below 5.
            std::int32_t q = scale(p, 25, 40);
            if (absf(z) > 5160.0f)
                q /= 2;
            if (t->comLevel < 5)
                q /= 2;
            plAiHoldCountdown(p) = fr(16);
            if (gameRandomPercent(static_cast<std::uint16_t>(q)) && clearSq(p, G, 0x2000, 3072.0f * 3072.0f) &&
                plAiRunEntryKind(p) == 6) {
                gameAiAddStickEntry(p, 0, G);
                return true;
            }
            if (gameAiTryShot(p) != 0 || plAiTryOneTwo(p, 0))
                return true;
            if (rc == 4 && absf(x) > 9264.0f && clearSq(p, G, 0x2000, 1536.0f * 1536.0f)) {
                // A scaled value of 80 starts at 8; the first role draw raises it to 28, or
                // failing that the second to 58. Either role key overrides the sum with 99.
                std::int32_t w = scale(p, 14, 40) / 10;
                if (roll(30) < gameCheckSetPieceRole(p, 1))
                    w += 20;
                else if (roll(30) < gameCheckSetPieceRole(p, 13))
                    w += 50;
                if (roleKey(p, 9) || roleKey(p, 3))
                    w = 99;
                if (gameRandomPercent(static_cast<std::uint16_t>(w)) && gameAiFindFrontReceiver(p, 0) != 0) {
                    plAiSetHoldStep(p, 6);
                    return true;
                }
            }
            std::int32_t u = scale(p, 12, 30) / 10;
            if (rc == 4 || rc == 5) {
                if (trait(p, 21))
                    u += 10;
                if (roleKey(p, 3))
                    u += 30;
            }
            // The draw selects the variant of the through pass. Its result is not needed, because
            // the frame ends here whether or not the pass came off.
            plAiTryThroughPass(p, gameRandomPercent(static_cast<std::uint16_t>(u)) ? 2 : 1);
            return true;
        }
        if (rc == 5 && gameAiTryShot(p) != 0)
            return true;
        if (plAiTryThroughPass(p, 0))
            return true;
        const std::uint16_t back = add(B, 0x8000);
        // The turn back pays when the goal side is blocked and both the way back and the diagonal
        // behind are free. It is the same move to step 8 as in stepThreeRule, with a wider bend of
        // 0x4000.
        if ((rc == 4 || rc == 5) && t->goalPathOpen == 0 && t->spaceAhead == 0 && absf(z) > 2344.0f &&
            !clearSq(p, G, 0x3000, 1536.0f * 1536.0f) && clearSq(p, back, 0x3000, 1536.0f * 1536.0f) &&
            clearSq(p, toward(back, G, 0x4000), 0x2000, 1792.0f * 1792.0f)) {
            gameAiAddMoveTactic(p, 7);
            setStep(p, 8, fr(96));
            return true;
        }
        // Stored before the choice of the next step. Going to step 3 passes its own fr(64)
        // instead.
        plAiHoldCountdown(p) = fr(48);
        if (rc == 4 && (!clearSq(p, G, 0x4000, 1792.0f * 1792.0f) || !clearSq(p, G, 0x5000, 1280.0f * 1280.0f))) {
            plAiSetHoldStep(p, 6);
            return true;
        }
        if (plAiHoldBreakForwardChance(p, 0))
            setStep(p, 3, fr(64));
        else
            plAiSetHoldStep(p, 1);
        if (rc == 5)
            gameAiTryShot(p);
        return true;
    }
    case 8: {
        if ((rc == 4 || (rc == 5 && t->ballPlayerFacesBack != 0 && absf(z) >= 2344.0f && absf(x) >= 10649.0f)) &&
            plAiCheckModeThree(p, 0)) {
            plAiSetHoldMode(p, 3);
            return true;
        }
        if (t->goalPathOpen == 0 && t->ballPlayerFacesBack != 0) {
            // 255 means that no receiver was found. The same cone is then searched again with 20
            // in place of 50.
            std::uint8_t r = gameAiPickReceiverInCone(p, G, 50, 0x5000, 1, 1);
            if (r == 255)
                r = gameAiPickReceiverInCone(p, G, 20, 0x5000, 1, 1);
            if (r != 255) {
                gameAiAddPassTactic(10, p, r);
                game::Player* q = validSlot(r) ? slotPlayer(r) : nullptr;
                // 0x2400000 is 6144 squared, so a receiver closer than 6144 to the goal is given a
                // shot tactic together with the pass.
                if (q != nullptr && q->st.goalDistSq < 0x2400000)
                    gameAiAddShotTactic(0, q);
                return true;
            }
        }
        return stepThreeRule(p, t);
    }
    default:
        return false;
    }
}

}  // namespace

// Decisions come first, in phaseA. If they leave the frame open, the step picks a direction, and
// the tail turns that direction into a pass, a run, a push or a stick entry. A null player, or one
// without team or squad data, is ignored.
void plAiHoldBallMode1(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr || squad(p) == nullptr)
        return;
    const std::uint16_t aAcross = inward(p);
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t f = p->st.facing, B = p->st.baseFacing, G = p->st.goalAngle;
    const std::int32_t L = t->comLevel;
    // Set for the frame in which the mode is entered; it permits the free dribble check near the
    // end.
    bool fresh = false;
    // Step 0 marks a new entry into the mode. It is replaced at once, so phaseA already works on
    // step 1 or 3 in the same frame.
    if (stepOf(p) == 0) {
        fresh = true;
        if (plAiHoldBreakForwardChance(p, 0)) {
            setStep(p, 3, fr(64));
            if (L >= 4 && gameAiTryShot(p) != 0)
                return;
        } else {
            setStep(p, 1, fr(16));
        }
    }
    if (phaseA(p, t))
        return;

    // Phase B.
    t->carrierDash = 0;
    // 0xFFFF stands for "no direction yet" from here to the end of the function.
    std::uint16_t dir = 0xFFFF;
    switch (stepOf(p)) {
    case 2:
        if (plAiHoldStepTwoMove(p, &dir))
            return;
        break;
    case 3: {
        if (plAiHoldStepThreeMove(p, &dir))
            return;
        const std::uint16_t dh = diff(dir, h);
        // Turns between 0x1800 and 0x4800 (33.75 to 101.25 degrees) are settled in this block.
        // Every path in it returns, so the general tail never sees them, even when no entry is
        // made.
        if (dir != 0xFFFF && !plAiIsBallControlBusy(p) && dh >= 0x1800 && dh <= 0x4800) {
            const std::int32_t s = scale(p, 25, 40);
            bool passFree = true;
            if (clearSq(p, dir, 0x2000, 6144.0f * 6144.0f) && !clearSq(p, dir, 0x2000, 2048.0f * 2048.0f))
                passFree = false;
            if (L > 4 && !possession())
                passFree = false;
            std::int32_t q = s >= 80 ? s / 2 : 0;
            if (trait(p, 16))
                q += 10;
            if (roleKey(p, 3))
                q += 30;
            // The chance also sets the time window. With q at 50 the limit is F() * 50 * 8 / 100,
            // or four times F() frames since the kick.
            if (gameRandomPercent(static_cast<std::uint16_t>(q)) &&
                static_cast<std::int32_t>(t->framesSinceKick) < static_cast<std::int32_t>(F()) * q * 8 / 100) {
                gameAiAddStickEntry(p, 8, G);
                return;
            }
            if (!clearSq(p, dir, 0x1000, 2560.0f * 2560.0f))
                return;
            if (passFree && gameRandomPercent(static_cast<std::uint16_t>(s))) {
                gameAiAddRunEntry(p, 7, dir);
                return;
            }
            if (plAiCountStraightTouches(p) >= 2)
                gameAiAddRunEntry(p, 8, dir);
            return;
        }
        break;
    }
    case 6:
        plAiHoldStepSixMove(p);
        return;
    case 8:
        plAiHoldStepEightMove(p, &dir);
        return;
    case 9:
        if (plAiHoldStepNineMove(p, &dir))
            return;
        break;
    default: {
        // The limit stays between 60 and 75. A scaled value of 50 with push level 0 and a setting
        // of 30 becomes 30, then 20, which lowers the limit by 5 to 70. At zero the first search
        // is skipped and the second one runs with 60.
        std::int32_t k = scale(p, 25, 40);
        const std::uint8_t side = sideOf(p);
        if (gameAiPushLevel(side) == 0)
            k -= 20;
        const std::int32_t setting = gameAiHolderSetting(side);
        if (setting < 40)
            k = k - 40 + setting;
        if (k < 0)
            k = 0;
        const std::int32_t j = k <= 30 ? -((30 - k) / 2) : 0;
        const std::uint32_t limit = static_cast<std::uint32_t>(75 + j);
        if (k > 0)
            dir = gameAiPickOpenDirection(p, 0, 4, limit);
        if (dir == 0xFFFF)
            dir = gameAiPickOpenDirection(p, 1, 3, limit);
        break;
    }
    }

    // A step helper may have made an entry without ending the frame, and the tail must not add
    // another one.
    if (gameAiPlayerEntryType(p) != 0)
        return;
    bool lastOnly = false;
    if (L == 0) {
        if (p->st.speed >= 5120) {
            plAiReleaseStick(p);
            return;
        }
        // The speed is read again after the release. A holder who is still moving is finished for
        // this frame; one who has stopped skips the decisions and the push and gets the last stick
        // entry.
        if (p->st.speed >= 4352 && !clearSq(p, f, 0x2000, 1024.0f * 1024.0f)) {
            plAiReleaseStick(p);
            if (p->st.speed != 0)
                return;
            lastOnly = true;
        }
    }
    if (!lastOnly) {
        if (plAiHoldPassOrRun(p, dir) || gameAiTryShotFrom(p, dir) != 0)
            return;
        if (dir != 0xFFFF && possession() &&
            ((L < 3 && plAiHoldBackPassAngle(p, dir)) || (L >= 3 && plAiPassSituation(p, dir)))) {
            gameAiAddPassTactic(6, p, 255);
            return;
        }
        if (plAiGoalRunChance(p, 0) && absf(p->st.pos[2]) < 5160.0f && !clearSq(p, B, 0x2000, 1280.0f * 1280.0f)) {
            gameAiAddStickEntry(p, 3, G);
            return;
        }
        if (dir == 0xFFFF && gameAiWantReturnPass(p)) {
            gameAiAddPassTactic(5, p, 254);
            return;
        }
        if (p->st.role == 0 && (dir == 0xFFFF || cost(p, dir) >= 31)) {
            gameAiAddPassTactic(6, p, 255);
            gameAiAddPassTactic(5, p, 254);
            return;
        }
        if (dir == 0xFFFF) {
            // With no open direction, the cheapest octant near the heading serves. A cost of 99 or
            // more counts as blocked and calls for an escape direction.
            dir = gameAiLeastCostOctantNear(p, h);
            if (cost(p, dir) >= 99)
                dir = gameAiEscapeDirection(p, scale(p, 25, 40) >= 50 ? 1 : 0);
        } else {
            if (plAiHoldSkillMoveChance(p, dir)) {
                gameAiAddRunEntry(p, 7, dir);
                return;
            }
            if (plAiPassSituation(p, dir)) {
                gameAiAddPassTactic(6, p, 255);
                return;
            }
        }
        // The delay is raised to fr(4) for a sharp turn, and a longer delay already running is
        // kept.
        if (diff(dir, f) > 0x1800 && plAiTurnDelay(p) < fr(4))
            plAiTurnDelay(p) = fr(4);
        if (plAiHoldCutInsideChance(p, dir)) {
            gameAiAddStickEntry(p, 5, aAcross);
            return;
        }
        if (fresh && plAiHoldFreeDribbleChance(p, dir)) {
            gameAiAddStickEntry(p, 4, dir);
            return;
        }
    }
    // Measured before dir may be replaced by the heading below, so the later tests still see the
    // turn that was first chosen.
    const std::uint16_t turn = diff(dir, h);
    if (!lastOnly) {
        // A loose ball at full speed cannot be turned sharply into a blocked cone, so the holder
        // keeps his heading.
        if (!possession() && fullSpeed(p) && turn > 0x1800 && !clearSq(p, dir, 0x2000, 3072.0f * 3072.0f))
            dir = h;
        if (!possession() && cost(p, dir) >= 75 && !plAiDirectionStillGood(p, dir)) {
            push(p, gameAiLeastCostOctantNear(p, dir), false);
            return;
        }
        push(p, dir, t->carrierDash != 0);
        // A turn below 22.5 degrees is covered by the push alone; larger ones go on to the stick
        // entry, unless the ball control is busy.
        if (turn < 0x1000 || p->st.action == 25 || plAiIsBallControlBusy(p))
            return;
        if (L == 5) {
            if (diff(f, h) < 0x2000)
                return;
            if (p->st.speed < 2048 && turn >= 0x1001 && turn <= 0x5FFF) {
                push(p, dir, false);
                holding(p);
            }
        }
    }
    if (L < 5 || diff(f, h) > 0x2000)
        gameAiAddStickEntry(p, 1, dir);
}
