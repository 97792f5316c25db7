// The challenge families that meet the ball in the air or win it from an
// opponent: the volley and the pokes and tackles. Their power and lift
// come from a model of the incoming ball and the player's touch ability;
// a tackle asks the referee and decides who wins the ball.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace plcha {

using game::Ball;
using game::Player;
using game::plcBall;
using game::plcTrunc;

namespace {

// A count of zero or less answers 0 without drawing, so the modulo never sees a zero divisor;
// otherwise the answer lies in 0 to n - 1.
std::int32_t random0(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n)) : 0; }
std::int32_t sc(const Player& p) { return datmanScaleAbove(p.ability(24), 40); }
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
bool stickSet() { return plact::stick() != 0; }
std::uint16_t input(const Player& p) { return plInputDirection(&p); }

// The motions listed here win the ball by position in runPokeOrTackle, without a kick. A motion
// left out of the list is played there as a poke that strikes the ball.
bool isTackleMotion(std::int32_t m)
{
    switch (m) {
    case 374: case 375: case 394: case 463: case 464: case 548: case 549: case 551: case 554: case 587:
        return true;
    default:
        return false;
    }
}

// The lift and excess pace of a ball met in the air (sub-state 210 the
// volley, 212 the pokes); P1 is the base power, which the model may change.
std::int32_t aerialHeight(Player& p, std::int32_t sub, std::int32_t& P1)
{
    const Ball* b = plcBall();
    const std::int32_t s = sc(p);
    const std::int32_t av = plcTrunc(std::fabs(b->vspeed));
    const std::int32_t hs = b->speed;
    const bool low64 = ballBelow(p, b->pos[1], 64);
    std::int32_t h = 0;
    bool chosen = false;
    if (sub == 210) {
        // The roll stands first, so it is drawn even when the low, slow ball would decide alone.
        // With s at 70 it asks for 50 percent; at 20 or below it asks for 0 and the ball decides.
        if (gameRandomPercent(static_cast<std::uint16_t>(std::max(s - 20, 0))) || (low64 && av < 3008)) {
            h = std::min(p.kickMotionAdjustAbs(random0(4)), 32);
            chosen = true;
        }
    } else if (low64 && av < 1504) {
        // One drawing call a statement: the order of the draws must not be
        // left to the compiler, or two builds would play two different
        // matches.
        const std::int32_t h0 = std::min(p.kickMotionAdjustAbs(2), 32);
        h = h0 + p.kickMotionAdjustAbs(av / 188);
        // Half the height is kept, half is rolled again, and low ability adds lift: h of 20 with s
        // of 69 gives 10, plus a draw below 10, plus 3.
        h = h / 2 + gameRandomBelow(h / 2) + (99 - s) / 10;
        chosen = true;
    }
    if (!chosen) {
        if (gameRandomPercent(static_cast<std::uint16_t>(std::max(s, 0)))) {
            // The ball's height value is negative up: the term adds lift.
            const std::int32_t div = 40 - gameRandomBelow(s / 8);
            h = p.kickMotionAdjustAbs((av + hs) / 1504) - plcTrunc(b->pathY[0] / static_cast<float>(div));
            // This raise comes after the caller has capped P1, so a poke at a ball that is not low
            // can leave with more power than that cap.
            if (sub == 212)
                P1 += p.kickSpeedByAbility(av / 2);
        } else {
            // The height takes the sign opposite to vspeed: 3760 gives 20, and with a draw of 18
            // the result is 98 * 20 / -280 = -7.
            h = (80 + gameRandomBelow(99 - s)) * plcTrunc(b->vspeed / 188.0f) / -280;
        }
        // A poke at a low ball keeps 40 to 60 percent of the height, and its power is held to 90
        // percent of the incoming pace: hs of 10000 allows 9000 at most.
        if (sub == 212 && low64) {
            h = h * (4 + random0(3)) / 10;
            P1 = std::min(P1, hs * 90 / 100);
        }
    }
    // Excess pace becomes lift.
    std::int32_t delta = av + hs - P1 - std::abs(188 * h);
    // One unit of h counts as 188 of speed in delta. This deduction, 6096 for s of 50, leaves less
    // excess to turn into lift.
    if (p.st.kickClock >= static_cast<float>(frames(40)) && hs < (sub == 210 ? 16384 : 18432))
        delta -= 4096 + 40 * s;
    // With av 4000, hs 12000, P1 9000 and h 10, delta is 5120 before any deduction, and 5120 / 188
    // = 27 goes into the adjustment. A delta of zero or less leaves h as it is.
    if (delta > 0) {
        std::int32_t k;
        // k shrinks as ability grows. For s of 59 the first term is 2, so a low, slow ball gives 8
        // for the volley and 7 for a poke; otherwise k is 6 with ability2 at 95 or more and 4
        // below.
        if (ballBelow(p, b->pos[1], 48) && av < 3008)
            k = (99 - s) / 20 + (sub == 210 ? 6 : 5);
        else
            k = (99 - s) / 20 + (p.ability2(24) >= 95 ? 4 : 2);
        h += p.kickMotionAdjust(delta / 188, k);
    }
    return h;
}

// The kick of a volley or poke, and who keeps the ball: a fast or high
// touch leaves it loose.
void playAerial(Player& p, std::int32_t P1, std::uint16_t D0, std::int32_t h, std::int32_t hsBefore)
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    b->kick(&p, P1, D0, static_cast<float>(h));
    // He is made controller before the assessment, which therefore runs with him on the ball even
    // when the branch below lets it go.
    ms->ballControllerId = p.st.playerId;
    plAiAssessOnBall(&p);
    // Both limits are inclusive: pace 12288 with h 24 keeps the ball, 12289 or 25 releases it. A
    // ball sent downward has a negative h and passes the height test.
    if (hsBefore <= 12288 && h <= 24) {
        b->setLastToucher(5);
    } else {
        ms->ballControllerId = 0xFF;
        b->setLastToucher(11);
    }
    p.setBallTouchTiming(&p);
    gameTeamWorkSet(-static_cast<float>(frames(4)));
}

// Late stance 3: past the key frame while another player has the ball.
void lateStance(Player& p, const Frame& fr)
{
    if (fr.f0 > fr.K && game::plcPossessorIsPlayer() && !game::plcIsPossessor(p))
        plact::ballStance(p) = 3;
}

// Both tests are needed, since a ball that no player controls is not his either.
bool otherController(const Player& p) { return game::plcPossessorIsPlayer() && !game::plcIsPossessor(p); }

}  // namespace

// The guard lets runPokeOrTackle hand over the result of its opponent lookup unchecked, null
// included.
void reportTackle(Player& tackler, Player* victim)
{
    if (victim != nullptr && victim != &tackler)
        gamePostContactEvent(&tackler, victim);
}

// fr is a snapshot from before the motion steps, while isAtKeyFrame is asked after the step. The
// ball is struck on the key frame; the code after it looks for a way out through a new touch, the
// motion's end, a run to the ball or a resumed action.
void runVolley(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    p.addStamina(-200);
    p.stepMotion();
    const std::int32_t m = plMotionId(p.anime);
    const std::int32_t sign = gamePlayerMirrorSign(p.anime);
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plTurnToward(plact::actionWordB(p), p.st.facing, 18432);
        std::uint16_t D0 = plact::holdAngle(p);
        // A zero answer skips the kick, yet the motion plays on and the exits below still apply.
        if (p.situationEvalE(1) != 0) {
            const std::int32_t s = sc(p);
            std::int32_t P0;
            switch (m) {
            case 361: P0 = 5376; break;
            case 475: case 482: case 485: P0 = 5 * s + 1024; break;
            case 486: P0 = 5 * s + 1024; D0 = static_cast<std::uint16_t>(D0 + sign * 4096); break;
            case 518: P0 = 6272; D0 = static_cast<std::uint16_t>(D0 - sign * 2048); break;
            case 894: case 895: P0 = 6912; break;
            case 935: P0 = 5888; break;
            case 937: P0 = 5376; break;
            default: P0 = 4864; break;
            }
            const std::int32_t av = plcTrunc(std::fabs(b->vspeed));
            const std::int32_t hs = b->speed;
            const std::int32_t byAbility = p.kickSpeedByAbility(av / 2);
            std::int32_t P1 = P0 + byAbility + 512 * plact::chargeCount(p) + p.firstTouchSpread(D0);
            // Except for motion 518 the power is bound to the incoming ball: av of 2000 and hs of
            // 10000 allow 1000 + 9500 = 10500.
            if (m != 518)
                P1 = std::min(P1, av / 2 + hs * 95 / 100);
            // For sub-state 210 the model reads P1 without changing it; the two branches below do
            // the trading between height and power.
            std::int32_t h = aerialHeight(p, 210, P1);
            std::int32_t spin2 = -1;
            // A touch that would go too high trades lift for pace. With h of 50 and a draw of 10,
            // h2 is 25 and the power gains 25 * 188 / 2 = 2350. A spin2 left at -1 means the
            // ball's own value is kept.
            if (h > 32) {
                D0 = static_cast<std::uint16_t>(D0 + gameRandomSigned(3072));
                const std::int32_t h2 = h * (40 + random0(20)) / 100;
                P1 += (h - h2) * 188 / 2;
                h = h2;
                spin2 = 50 + random0(16);
            } else if (h > 0 && b->pos[1] < game::plcContactPoint()[1] - 16.0f && b->vspeed > 3008.0f) {
                // The power must be raised before h is overwritten: h of 20 adds 1880, then
                // becomes -10 and the ball is sent down.
                P1 += 188 * h / 2;
                h = -h / 2;
            }
            if (!game::gameIsRemoteSide()) {
                playAerial(p, P1, D0, h, hs);
                if (spin2 >= 0)
                    b->spin2 = spin2;
                // The kick gives the ball a spin of its own, so this has to follow playAerial. It
                // uses the pace read before the kick: hs of 9000 gives -6584.
                b->spin = m == 518 ? -5120 - static_cast<std::int32_t>(gameMatchRandom(2048)) : -3584 - hs / 3;
                b->pos[1] = b->pathY[0];
                b->touchFrameCounter = static_cast<std::uint8_t>(frames(4));
                b->state = 4;
                plact::ballStance(p) = 0;
                p.postBallSyncEvent(1);
            }
        }
    }
    p.decideNextAction(3);
    // In the first frames an input at least 40/256 of a turn (56.25 degrees) off the prepared
    // direction may swap the volley for another touch. The common tail is then skipped.
    if (p.st.kickClock >= static_cast<float>(frames(16)) && fr.f0 <= 8 &&
        plAngleDiff8(input(p), plact::actionWordA(p)) >= 40 &&
        p.decideBallTouch(p.st.facing, p.st.facing, 0) != 0) {
        p.postSyncEvent(2);
        return;
    }
    // Without the test of E0, a motion whose E0 is 0 would meet the frame condition from its first
    // frame.
    const bool endNow = stickSet() && p.st.savedAction == 255 && fr.E0 != 0 && fr.f0 >= fr.E0;
    if (endNow || p.anime->isFinished()) {
        if (endNow && (m == 518 || m == 935))
            p.st.moveDir = p.st.facing = plact::holdAngle(p);
        p.finishTouchMotion();
        // finishTouchMotion can move him out of action 2, and the rest of this frame belongs to
        // that action.
        if (p.st.action != 2) {
            p.ballPlayHelperF(b->dir);
            return;
        }
    } else {
        if (otherController(p) && fr.f0 > 20 && p.runToBallTarget() != 0) {
            commonTail(p);
            return;
        }
        if (fr.f0 > fr.K) {
            if (fr.f0 >= 20)
                p.ballPlayHelperF(b->dir);
            lateStance(p, fr);
        }
    }
    keptDir(p) = p.st.moveDir;
    p.startJostle();
    if (p.tryResumeOrChallenge() != 0)
        return;
    commonTail(p);
}

void runPokeOrTackle(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    p.addStamina(-200);
    p.stepMotion();
    const std::int32_t m = plMotionId(p.anime);
    const std::int32_t sign = gamePlayerMirrorSign(p.anime);
    const bool atKey = p.anime->isAtKeyFrame();
    if (atKey && isTackleMotion(m)) {
        // This call must come first: it sets the contact point that plcContactPoint then returns.
        p.motionContactPoint(m, plMotionFrame(p.anime), p.st.facing, p.anime->f.mirror);
        const float* cp = game::plcContactPoint();
        const plBallPathPoint q0 = plBallPathAt(0);
        const float dx = q0.x - cp[0], dz = q0.z - cp[2];
        // The reach is 256 in the ground plane, height left out: offsets of 200 and 150 give 62500
        // and pass, 200 and 160 give 65600 and fail.
        if (dx * dx + dz * dz <= 65536.0f && p.st.kickClock >= static_cast<float>(frames(16))) {
            game::Player* opp = game::plcPlayerAt(gameSideBallPlayer(sideOf(p) ^ 1u, 0));
            // The contact is reported before the duel is judged, so it counts whether or not the
            // ball is won.
            reportTackle(p, opp);
            const plBallPathPoint q24 = plBallPathAt(24);
            plact::holdAngle(p) = plact::angleFrom(p.st.pos[0], p.st.pos[2], q24.x, q24.z);
            p.setTurnRateToAngle(plact::holdAngle(p));
            // Won only low enough to reach and strictly nearer the ball's
            // point ten frames on than the tackled player.
            const plBallPathPoint q10 = plBallPathAt(10);
            // A missing opponent counts as beaten; equal distances go to the opponent.
            const bool nearer = opp == nullptr || p.distSqToPointF(q10.x, q10.z) < opp->distSqToPointF(q10.x, q10.z);
            if (ballBelow(p, b->pos[1], 248) && nearer) {
                b->setLastToucher(5);
                if (game::plcHolderSlot() != p.st.slot)
                    b->touchHistoryPush(p.st.slot);
                if (game::Manager* mg = game::Manager::current(); mg != nullptr && mg->cursors != nullptr)
                    mg->cursors->request(&p, 5);
                // One flag for the match: the tackler's side took the ball
                // from the field, not from a keeper.
                plShared().keeperBallFlag = 0;
                // A won tackle changes who controls the ball; no kick is made here.
                ms->ballControllerId = p.st.playerId;
                gameTeamWorkSet(-static_cast<float>(frames(8)));
            }
        } else {
            plact::holdAngle(p) = plact::actionWordB(p);
            p.setTurnRateToAngle(plact::holdAngle(p));
        }
    } else if (atKey) {
        plact::holdAngle(p) = plact::actionWordB(p);
        if (p.situationEvalE(1) != 0) {
            const std::int32_t s = sc(p);
            // Both rolls are drawn ahead of the switch whatever the motion uses, so the choice of
            // motion does not disturb their order. For s of 60 the bounds are 195 and 390.
            const std::int32_t R5 = gameRandomBelow(5 * (99 - s));
            const std::int32_t R10 = gameRandomBelow(10 * (99 - s));
            const std::uint16_t face = p.st.facing, hold = plact::holdAngle(p);
            const std::uint16_t toward = plTurnToward(hold, face, 25088);
            std::uint16_t D0 = toward;
            std::int32_t P0;
            switch (m) {
            case 268: case 476: case 483: case 542:
                D0 = plTurnTowardDir(hold, face, 1 - (p.anime->f.mirror != 0 ? 1 : 0), 26624);
                P0 = 2048 + gameRandomBelow(10 * (99 - s) + 512);
                break;
            case 490: D0 = static_cast<std::uint16_t>(face - sign * 24576); P0 = 256 + R5; break;
            case 519: P0 = 6400 + R10; break;
            case 520: P0 = 6144 + R10; break;
            case 543: case 932: P0 = 5376 + R10; break;
            case 930: P0 = 4864 + R10; break;
            case 931: D0 = static_cast<std::uint16_t>(face - sign * 24576); P0 = 1024 + R5; break;
            case 933:
                D0 = plTurnToward(hold, static_cast<std::uint16_t>(face - sign * 12288), 11264);
                P0 = 4096 + R10;
                break;
            case 934: D0 = hold; P0 = 1536 + R5; break;
            default: P0 = 4608 + R10; break;
            }
            const std::int32_t av = plcTrunc(std::fabs(b->vspeed));
            const std::int32_t hs = b->speed;
            const std::int32_t byAbility = p.kickSpeedByAbility(av / 3);
            std::int32_t P1 = P0 + byAbility + p.firstTouchSpread(D0) / 4;
            P1 = std::min(P1, av / 2 + hs * 90 / 100);
            const std::int32_t h = aerialHeight(p, 212, P1);
            if (!game::gameIsRemoteSide()) {
                playAerial(p, P1, D0, h, hs);
                if (m == 933)
                    b->spin = (-5120 - static_cast<std::int32_t>(gameMatchRandom(2048))) / 2;
                else if (m == 934)
                    b->spin = -256 - random0(256);
                else
                    b->spin = -5120 - static_cast<std::int32_t>(gameMatchRandom(2048));
                b->state = 4;
                b->touchFrameCounter = static_cast<std::uint8_t>(frames(4));
                b->pos[1] = b->pathY[0];
                // The difference wraps at 65536: face 0x1000 and D0 0x3000 give 0xE000, so 0;
                // equal angles give 1.
                b->spinSide = static_cast<std::uint16_t>(face - D0) <= 0x8000 ? 1 : 0;
                b->spin2 = 0;
                p.postBallSyncEvent(1);
            }
        }
    }
    if (fr.f0 > fr.K) {
        lateStance(p, fr);
        if (p.st.kickClock >= static_cast<float>(frames(4)))
            p.ballPlayHelperF(b->dir);
    }
    p.startJostle();
    p.decideNextAction(3);
    if (p.st.kickClock >= static_cast<float>(frames(16)) && fr.f0 <= 8 && stickSet() &&
        plAngleDiff8(input(p), plact::actionWordA(p)) >= 40 &&
        p.decideBallTouch(p.st.facing, p.st.facing, 0) != 0) {
        p.postSyncEvent(2);
        return;
    }
    // Past E0 the motion may end early once he has turned to within 8/256 of a turn (11.25
    // degrees) of the touch direction.
    if (p.anime->isFinished() || (fr.f0 >= fr.E0 && plAngleDiff8(plact::holdAngle(p), p.st.facing) <= 8)) {
        p.finishTouchMotion();
        if (p.st.action != 2)
            return;
    }
    keptDir(p) = p.st.moveDir;
    if (p.tryResumeOrChallenge() != 0)
        return;
    // An input more than 14/256 of a turn (about 20 degrees) off the touch direction asks for a
    // new take; motion 934 asks whatever the input.
    if (fr.f0 > fr.E0 && (plAngleDiff8(input(p), plact::holdAngle(p)) > 14 || m == 934) &&
        p.decideTakeBall() != 0) {
        p.postSyncEvent(2);
        return;
    }
    commonTail(p);
}

}  // namespace plcha
