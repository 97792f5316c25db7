// The header of a travelling ball (action 33): in the attacking half aimed
// at goal, in the own half a clearance. The start test scans the ball's
// path for a frame at which a header motion (112 to 117, 906) can meet the
// ball with a run and a jump the player can make; the handler heads the
// ball in a window around the contact frame and ends in the halt.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/shot/gamePlayerOneTouchCommon.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

using namespace plone;

namespace {

// A player exactly on the halfway line, x 0, counts as being in his own half and will clear.
bool attackingHalf(const Player& p) { return static_cast<float>(p.st.attackDir) * p.st.pos[0] > 0.0f; }

// The frame at which a jumping motion has landed: its recover frame, or
// its end without one.
std::int32_t landingFrame(const gameAnime* a)
{
    const std::int32_t r = plMotionRecover(a);
    return r > 0 ? r : plMotionLength(a);
}

// The ball at one of three path frames lies inside the own goal's box
// (x along the attack below -13337, |z| below 5160).
bool ballInOwnBox(const Player& p)
{
    // One hit among the three samples is enough, so a ball that passes through the box between
    // them can be missed.
    for (const std::int32_t i : {0, F(8), F(16)}) {
        const plBallPathPoint b = plBallPathAt(i);
        if (b.x * static_cast<float>(p.st.attackDir) < -13337.0f && std::fabs(b.z) < 5160.0f)
            return true;
    }
    return false;
}

// A random odd number, drawn only when asked.
bool oddDraw() { return (sysRandomNext() & 1u) != 0; }

}  // namespace

// Cheap refusals come first, then the aim is fixed once, then contact frames are tried from late
// to early and the first that passes every test starts the motion. This function assigns none of
// the player's fields before step 8, so a rejected frame needs no undoing here.
bool Player::tryStartHeader()
{
    const Ball* ball = plMatchBall();
    MatchState* ms = gameMatch();
    if (ball == nullptr || anime == nullptr || ms == nullptr)
        return false;
    const std::int32_t s = st.speed, L = st.topSpeed;
    // 1.
    if (plBallPathAt(F(8)).vspeed < -3760)
        return false;
    if (isController(*this) && distToOpponentLead() >= 147456)
        return false;
    if (situationEvalI(1, 16) == 0)
        return false;
    const bool attacking = attackingHalf(*this);
    if (attacking) {
        // 2.
        if (!((d8(st.goalAngle, st.ballAngle) < 56 || d8(ball->dir, st.facing) >= 33) && st.goalDistSq <= 67108864))
            return false;
        const Player* keeper = plshot::opposingKeeper(*this);
        // Without a keeper the distance is the largest integer, which makes the keeper part of the
        // close test fail.
        const std::int32_t kd = keeper != nullptr ? plcTrunc(st.distSqTo[keeper->st.slot]) : 0x7FFFFFFF;
        const bool crossing = d8(ball->dir, st.moveDir) >= 33 || plBallPathAt(F(8)).speed >= 8704;
        // Distances are squared: close means within 5120 of goal and also either within 3584 or
        // with the keeper no more than 1536 away. At 4000 from goal, a slow ball along the run is
        // refused unless the keeper is that near.
        const bool close = st.goalDistSq <= 26214400 && (st.goalDistSq <= 12845056 || kd <= 2359296);
        if (!crossing && !close)
            return false;
    } else {
        // 3. One header a side.
        if (distToOpponentLead() > 37748736)
            return false;
        // The candidate pair has to be picked before otherCandidateSlot reads it. If that other
        // man is already in action 33, this player leaves the ball to him.
        gameAiPickFirstTwoInOrder(plcSideIndex(*this), 0);
        const Player* other = plcPlayerAt(otherCandidateSlot());
        if (other != nullptr && other != this && other->st.action == 33)
            return false;
    }
    // 4.
    const std::int32_t f10 = F(10);
    const plBallPathPoint b10 = plBallPathAt(f10);
    if (distSqToPoint(b10.x, b10.z) > 802816 || situationEvalB(f10, 36864) != 0)
        return false;
    // 5. The aim.
    std::uint16_t A;
    if (attacking) {
        A = aimAtGoal(f10 + 1, sysRandomNext() % 3u == 0 ? 0 : 2);
    } else {
        // The clearance starts from the direction to the ball and turns toward the chosen one by
        // at most 0x3800, a little under 79 degrees.
        A = turnFrom(angleToPoint(b10.x, b10.z), chooseClearanceDir(), 0x3800);
        A = clearanceAim(A);
    }
    const bool group39 = isInMotionGroup39() != 0;
    // The speed cap for the run-up is 95 percent of the lower of current and top speed, at least
    // 4352, but no more than 1024 above the current speed. At speed 6000 and top 7000 it is 5700;
    // at speed 2000 it is 3024, so a slow player cannot suddenly sprint.
    const std::int32_t zCap = std::min(std::max(std::min(L * 95 / 100, s * 95 / 100), 4352), s + 1024);
    // 6.
    for (const std::int32_t k : {16, 14, 12, 10, 8, 6, 4}) {
        const std::int32_t f = F(k);
        const plBallPathPoint bf = plBallPathAt(f);
        const plBallPathPoint bk = plBallPathAt(k);
        // 6.1, 6.2
        if (attacking && st.goalDistSq > 26214400 && bf.y > static_cast<float>(scaleByStature(-256)))
            continue;
        if (attacking && plshot::shotDistSq(*this) >= 9437184 && bf.y >= static_cast<float>(R(*this, 192)) &&
            d8(ball->dir, st.ballAngle) >= 96)
            continue;
        // 6.3
        const std::uint16_t d = angleToPoint(bf.x, bf.z);
        if (d8(d, st.facing) >= 33)
            continue;
        // 6.4 Someone presses, or the ball comes fast or across.
        if (!(nearestOpponentTo(bk.x, bk.z) <= 1048576 || bk.speed >= 8192 || d8(ball->dir, d) >= 25))
            continue;
        // 6.5
        if (attacking && d8(A, d) >= 97)
            continue;
        const bool m = sideFlag(A, d);
        const std::int32_t t = d8(A, d);
        // 6.6 The motion by the height of the ball.
        motionContactPointHere(112, k);
        // C() holds only the latest contact point, so the height for 112 is copied before the call
        // for 114 replaces it.
        const float y112 = C()[1];
        motionContactPointHere(114, k);
        const float y114 = C()[1];
        std::int32_t K;
        std::uint16_t dir = d;
        if (std::fabs(bk.y - y112) < std::fabs(bk.y - y114)) {
            const bool run = (s >= 6145 && d8(d, st.ballAngle) >= 40 && (group39 || oddDraw())) ||
                             (s >= 4353 && group39 && oddDraw());
            if (run) {
                K = 906;
                // Motion 906 turns the body by itself. The starting direction is set off by that
                // turn, to the side given by the mirror flag, so that the motion brings the player
                // round to the ball.
                const std::uint16_t turn = plMotionKeyFrame(906);
                dir = m ? u16(d - turn) : u16(d + turn);
            } else {
                K = 112;
            }
        } else {
            K = 114;
            // Motion 114 must already be within 40 of the ball's height. For 112 and 906 there is
            // no such test here; their height is settled by the jump and the check in 6.14.
            if (std::fabs(bk.y - y114) > 40.0f)
                continue;
        }
        // 6.7 A wide aim needs the turning headers.
        if (t >= 41) {
            // Motion 112 becomes 113, while 114 and 906 both become 115.
            K = K == 112 ? 113 : 115;
            motionContactPointHere(K, k);
            if (bk.speed > 8192 && bk.y > C()[1] && d8(ball->dir, A) < 33)
                continue;
        }
        // 6.8
        motionContactPoint(K, k, dir, m ? 1 : 0);
        if (!(bf.y < static_cast<float>(R(*this, 96))))
            continue;
        // 6.9
        std::uint16_t Sd = contactAngle(bf);
        if ((attacking && d8(A, st.facing) >= 96) ||
            (K == 114 && (d8(Sd, d) >= 48 || (d8(Sd, st.moveDir) >= 49 && st.goalDistSq >= 9437184))))
            continue;
        // 6.10
        std::int32_t U = needOver(contactGap(bf), f);
        U = std::min(U, limitSpeedByTurn(zCap, st.moveDir, Sd, 64, 1));
        // 6.11 The stooping headers for a ball that needs a turn or has no run.
        if (d8(Sd, d) >= 48 || (s < 4352 && U < 4352)) {
            if ((K == 112 || K == 906) && k < 11) {
                K = 116;
                motionContactPoint(K, k, d, m ? 1 : 0);
                Sd = contactAngle(bf);
                U = needOver(contactGap(bf), f);
                if (d8(Sd, d) > 32 || U < 2048)
                    continue;
            } else if ((K == 113 || K == 115) && k < 11) {
                K = 117;
                motionContactPoint(K, k, d, m ? 1 : 0);
                Sd = contactAngle(bf);
                U = needOver(contactGap(bf), f);
                if (U >= 1025 && d8(Sd, d) >= 96)
                    continue;
            }
        }
        // 6.12
        if ((K == 112 || K == 113) && U < 4608)
            continue;
        if (s >= 4353)
            Sd = turnFrom(st.moveDir, Sd, 4096);
        // The needed speed may not be more than 2048 below the present one: at 7000, a need of
        // 4900 is refused, since the player would overrun the contact.
        if (U + 2048 < s)
            continue;
        U = std::max(U, 1024);
        U = std::min(U, limitSpeedByTurn(zCap, st.moveDir, Sd, 64, 1));
        // 6.13 The jump.
        std::int32_t V = roundF((bf.y - C()[1]) * plcSpeedScale() / static_cast<float>(f + 1));
        V = std::max(std::min(V, 512), -5 * S(*this, 22, 50));
        moveContact(U, Sd, V, f);
        // 6.14
        const std::int32_t b = (attacking && ball->speed >= 5121 && (ball->speed >= 9217 || k == 16)) ? 1 : 0;
        // The clamps may leave part of the height gap open, so contact and ball must end within 65
        // of each other. Only a fast enough ball in the attacking half escapes this: speed 9217 or
        // more, or 5121 or more at k 16.
        if (b == 0 && !(std::fabs(bf.y - C()[1]) < 65.0f))
            continue;
        // 6.15
        if (!attacking && bf.y > C()[1] + 8.0f && !ballInOwnBox(*this))
            continue;
        // 6.16
        if (ballReachableAtFrame(f, 1, b, 65536) == 0)
            continue;
        // 8. The start.
        startMotion(*this, K, 0, m ? 1 : 0, 6);
        ballStance(*this) = 3;
        // turnFacingToward is given only a turn amount, so the target direction has to be stored
        // first.
        st.targetFacing = dir;
        turnFacingToward(4096);
        st.kickAim = A;
        st.pos[1] = 0.0f;
        st.moveDir = Sd;
        st.vel[1] = static_cast<float>(roundF(static_cast<float>(V) / plcSpeedScale()));
        // actHeader reads this mark back as the frame that opens its header window, so it must be
        // the k the motion was fitted to.
        contactMark(*this) = static_cast<std::uint8_t>(k);
        // The second turn limit in 6.12 can push U below the range checked earlier; in that case
        // the old speed is kept.
        if (U >= s - 2048)
            st.speed = U;
        setAction(33, 0);
        noteSyncBall(*this, k);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ the handler

void Player::actOneTouch33() { actHeader(); }

namespace {

// The header itself, once the contact met the ball.
void headBall(Player& p, Ball& ball, const float* Cp)
{
    // Contact and ball heights are compared in H8: a smaller h0 means the ball is above the
    // contact.
    const float cy = Cp[1];
    const float h0 = plBallPathAt(0).y;
    const std::int32_t s = p.st.speed;
    const std::int32_t G = S(p, 21, 50);
    const std::int32_t a = p.computeAiKickPower();
    const bool attacking = attackingHalf(p);
    // H1
    std::uint16_t m = p.kickDirectionError(u16(p.st.kickAim), d8(u16(p.st.kickAim), p.st.facing) * 8 + 512, 0);
    // H2 A glancing header turns toward the ball's line.
    if ((d8(ball.dir, p.st.moveDir) < 96 && d8(ball.dir, p.st.ballAngle) < 96) || ball.speed <= 8192 ||
        d8(m, p.st.moveDir) < 16) {
        // A gap up to 20 counts as a clean hit. Beyond that each unit allows 512 more turn toward
        // the ball: a gap of 25 allows 2560.
        if (gameContactGap > 20) {
            const plBallPathPoint b0 = plBallPathAt(0);
            m = turnFrom(m, plAngleBetween(Cp[0], Cp[2], b0.x, b0.z), (gameContactGap - 20) * 512);
        }
    }
    // H3 Speed.
    std::int32_t B = s * 14 / 10 + static_cast<std::int32_t>(sysRandomNext() & 0x7FFu) + 10240;
    if (d8(ball.dir, m) > 47)
        B += ball.speed / 4;
    if (s > 4096 && d8(p.st.moveDir, m) <= 32)
        B += s - 3072;
    else if (d8(p.st.ballAngle, ball.dir) > 95)
        B += ball.speed / 8;
    std::int32_t P = std::max(B, 15872) * 576 / (d8(m, p.st.facing) + 576);
    P = std::clamp(P, 15872, 27648);
    // H4 Lift.
    std::int32_t t;
    if (d8(ball.dir, m) > 32) {
        t = gameRandomBelow((99 - G) / 2 + 8) + 8;
    } else {
        t = gameRandomBelow(119 - G) + a / 8 + 4;
        // A ball that is only helped on along its line gets its speed from the run or its own
        // pace, replacing the result of H3 and its clamp. With a run of 5000 and a ball at 9000 it
        // is 12168.
        P = std::max(s + 7168, ball.speed + 2560);
    }
    // H5 Turn allowance.
    std::int32_t T = 20 * G + 16384;
    // A ball met from the front and headed far to the side gets a wider turn, depending on ability
    // 21, but pays with more lift and 94 less speed for each unit of lift.
    if (d8(p.st.ballAngle, ball.dir) > 95 && d8(m, p.st.facing) > 63 && ball.speed > 12288) {
        const std::int32_t b21 = p.ability2(21);
        T = 20 * G + (b21 < 70 ? 20480 : (b21 < 85 ? 24576 : 28672));
        t += static_cast<std::int32_t>(sysRandomNext() & 3u) + 12;
        P -= t * 188 / 2;
    }
    // H6
    std::uint16_t I = turnFrom(p.st.facing, m, T - s / 4);
    // H7
    if (P < 14336 && t < 4)
        t = static_cast<std::int32_t>(sysRandomNext() % 10u) + 4;
    // H8 Height.
    const std::int32_t g = roundF(cy - h0);
    // A ball 30 above the contact adds 15 to the lift. In this branch the lift then ends between 8
    // and 28, or between 40 and 60 for a clearance, which also gives up 2048 to 4095 of speed.
    t += g / 2;
    if (h0 < cy) {
        t = std::max(t, h0 < cy - 28.0f ? 16 : 8);
        t = std::min(t, 28);
        if (!attacking) {
            t = std::max(t + 32, 32);
            P -= 2048 + static_cast<std::int32_t>(sysRandomNext() & 0x7FFu);
        }
    } else {
        // H9 A ball met from above.
        P = P * 256 / (2 * (128 - g));
        if (h0 <= cy + 8.0f && !attacking) {
            t = std::max(t + 24, 24);
            P -= 2048 + static_cast<std::int32_t>(sysRandomNext() & 0x7FFu);
        } else if (g < -6 && t > -4) {
            t = -4;
        }
    }
    // H10
    if (plshot::motionId(p) == 114)
        I = turnFrom(p.st.facing, I, 6144);
    // H11
    ball.curlLeft = sideFlag(I, p.st.facing) ? 1 : 0;
    ball.curl = u16(144 - static_cast<std::int32_t>(sysRandomNext() & 0x1Fu) - d8(p.st.facing, I));
    ball.spin = -static_cast<std::int32_t>(sysRandomNext() & 0x7Fu) - 32;
    ball.launch(&p, I, P, static_cast<float>(t), false);
    p.setBallTouchTiming(&p);
    ball.state = 4;
    // H12
    if (attacking) {
        p.notifyKick(1);
        plAiSetShotDecision(&p, 3);
    } else {
        ball.notifyCamera();
        const MatchState* ms = gameMatch();
        p.setPieceHelperA(1, 1, ms != nullptr ? static_cast<float>(ms->kickTarget[0]) : 0.0f,
                          ms != nullptr ? static_cast<float>(ms->kickTarget[1]) : 0.0f);
        gameTeamWorkSet(0.0f);
        ball.setLastToucher(8);
        if (Manager* mgr = Manager::current(); mgr != nullptr && mgr->referees != nullptr)
            mgr->referees->judge();
        plAiSetClearanceDecision(&p, 1);
    }
    p.postBallSyncEvent(1);
}

}  // namespace

// Runs once a frame while action 33 lasts. The substate carries the body through take-off, landing
// and end, while the steps after it watch the ball in every phase. When the motion is finished the
// halt starts and the return skips those steps.
void Player::actHeader()
{
    Ball* ball = plMatchBall();
    if (anime == nullptr || ball == nullptr)
        return;
    // 1.
    stepMotion();
    const float frame = anime->currentFrame();
    switch (st.subState) {
    case 0:
        if (frame > static_cast<float>(plMotionKey(anime))) {
            motionEndPos();
            st.subState = 1;
        }
        break;
    case 1:
        if (frame >= static_cast<float>(landingFrame(anime))) {
            // Height and vertical speed are cleared together at landing; a leftover speed would
            // carry the player off the ground again.
            st.pos[1] = 0.0f;
            st.vel[1] = 0.0f;
            st.subState = 2;
        }
        break;
    default:
        if (anime->isFinished()) {
            startHalt();
            return;
        }
        break;
    }
    // 2. The header window around the contact frame.
    std::int32_t e = 0, f = 0;
    const std::int32_t kf = contactMark(*this);
    // The window needs the kick clock to be past F(16). It opens at the stored contact frame and
    // lasts to frame 20; the exact contact frame counts even if it were later.
    if (st.kickClock > static_cast<float>(F(16))) {
        const bool atKf = anime->isAtFrame(static_cast<float>(kf));
        if (atKf || (frame >= static_cast<float>(kf) && frame <= 20.0f)) {
            // Adding 0.49 keeps a half frame on the lower one: 10.5 reads the contact of frame 10,
            // while step 4, with 0.5, takes 11.
            motionContactPoint(plMotionId(anime), static_cast<std::int32_t>(frame + 0.49f), st.facing, mirror(*this));
            e = contactDistanceNow();
            f = contactDistanceAtStart();
            // The ball is struck if it is no farther from the contact than at the start, or in any
            // case on the contact frame itself. strikeBallAtContact comes last, so it runs only
            // after those tests have passed.
            if ((f >= e || atKf) && strikeBallAtContact(1) != 0)
                headBall(*this, *ball, C());
        }
    }
    // 3.
    isContactFrame();
    // When the window was not entered this frame, e and f are both 0 and the first test holds, so
    // from frame 16 on the goal line check runs as long as another slot, or none, holds the ball.
    if ((e >= f || e > 56) && frame >= 16.0f && plcHolderSlot() != st.slot) {
        const std::int32_t off = -static_cast<std::int32_t>(sysRandomNext() & 3u) - 4;
        if (evalGoalLineBall(27, ball->angleToPlayer(this), off, 0, 0, 0) != 0) {
            if (Manager* mgr = Manager::current(); mgr != nullptr && mgr->referees != nullptr)
                mgr->referees->decidePlayOn();
        }
    }
    // 4.
    motionContactPoint(plMotionId(anime), static_cast<std::int32_t>(frame + 0.5f), st.facing, mirror(*this));
    resolveContacts();
    // 5.
    if (!attackingHalf(*this) && frame > 7.0f && plcHolderSlot() != st.slot) {
        const MatchState* ms = gameMatch();
        // Only the first man of the side's pair does this, so one player a side at most evaluates
        // here.
        if (ms != nullptr && ms->aiFrame.candidatePair[plcSideIndex(*this)][0] == st.slot)
            situationEvalC();
    }
    // 6.
    showKickPower(st.kickPower);
    avoidGoalFrame();
    postSyncEvent(39);
}

}  // namespace game
