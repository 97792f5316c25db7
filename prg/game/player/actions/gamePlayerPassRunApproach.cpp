// Action 11 at the ball: meeting it (4 and 25), the approach with its
// finish choice (20), the approach along the path (21) and the final
// approach (22). These steps hand the receiver on to the reception (14),
// the dribble (19, 25), the pursuit (27) or the give-up (24).
#include "prg/game/player/actions/gamePlayerPassRunSteps.h"
#include "prg/game/player/contact/gamePlayerStillBall.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game::passrun {

namespace {

using plpassrun::passTarget;

// Starts the action at sub-state 0, then posts sync event 3, so the event goes out with the change
// already made. Callers that have more to do in the frame must return themselves, as this does not
// end their step.
void toAction(Player& p, std::uint8_t action)
{
    p.setAction(action, 0);
    p.postSyncEvent(3);
}

// The ball at the feet: a forced stick turns the player off his line into
// the reception (14, sub-state 64) or sends him on in the dribble (19); a
// player who does not hold the ball asks the contact decision; a saved
// action is resumed.
void holderStep(Frame& f)
{
    Player& p = f.p;
    // The saved action is tested first, so it wins over both the contact decision and the stick.
    // 255 means that none is saved.
    if (p.st.savedAction != 255) {
        p.resumeSavedAction();
        return;
    }
    if (!plcIsHolder(p)) {
        p.decideBallTouch(f.h, plpassrun::runDir(p), 1);
        return;
    }
    // A holder without stick input keeps the present action; nothing is changed until the stick
    // asks for something.
    if (plcStickWord() == 0)
        return;
    if (d8(p.st.moveDir, p.st.facing) > 56) {
        p.setAction(14, 64);
        // The wait is written after the action change and before the sync event, so it is in place
        // when the event is posted. The random part varies how long the turn waits.
        p.st.waitTimer = static_cast<std::uint8_t>(frames(3 + gameRandomBelow(3)));
        p.postSyncEvent(3);
    } else
        toAction(p, 19);
}

// The point `len` along a from (x, z) lies beyond the touch line.
bool pastTouchLine(float x, float z, std::uint16_t a, float len)
{
    // x and z are copies, so moving them leaves the caller's point untouched. The absolute z in
    // the test covers both touch lines, and a point exactly on the line counts as past it.
    along(x, z, a, len);
    return std::fabs(z) >= kTouchLineZ;
}

}  // namespace

// ------------------------------------------------------------ 4 and 25

void stepMeet(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    // 1.
    p.addStamina(-200);
    plpassrun::mark(p) = 0;
    p.checkLetBallRun();
    // 2. The speed: a free run when the ball goes by well clear of
    // everybody, else nearly flat out.
    const Player* O = chasecommon::opposingLead(p);
    const std::int32_t i10 = pathIndex(frames(10));
    // The speed stored last time is read before it is overwritten below. A run already at 4352
    // needs an angle of just 68 to stay a free run, while at any other speed it takes 72 and a
    // recent kick. The gap stops the speed flickering between the two choices.
    const std::int32_t kept = plpassrun::runSpeed(p);
    const bool wide = kept == 4352 ? d8(b.dir, f.h) >= 68
                                   : d8(b.dir, f.h) >= 72 && p.st.kickClock <= static_cast<float>(frames(32));
    std::int32_t s;
    // The free run needs every one of these to hold: a ball still fast ahead, no near opponent, no
    // opposing lead as close to the ball, and a goal distance of at least 6144 (0x2400000 is 6144
    // squared).
    if (wide && b.pathSpeed[i10] > 4095 && p.getBallAction() != 4 && p.distToNearestOpponent() > 0xfffff &&
        (O == nullptr || p.st.ballDist < O->st.ballDist) && p.st.goalDistSq >= 0x2400000) {
        // More than 288 from the ball's coming point he runs at 4608, else at 4352. The difference
        // matters in step 6: 4608 is above 4352 and gets refitted to the plan, while 4352 takes
        // the other branch.
        s = p.distSqToPoint(b.pathX[i10], b.pathZ[i10]) > 288 * 288 ? 4608 : 4352;
    } else {
        s = p.st.topSpeed * 98 / 100;
        const std::int32_t* t = passTarget();
        // The fixed 6272 replaces the 98 percent when he is slow, the pass target plus 512 along
        // the ball's direction is still in play and the goal is not near.
        if (plpassrun::moveMode(p) != 0 && p.st.speed <= 6400 &&
            !pastTouchLine(static_cast<float>(t[0]), static_cast<float>(t[1]), b.dir, 512.0f) &&
            p.st.goalDistSq >= 0x2400000)
            s = 6272;
    }
    // This stores the speed before step 6 fits it. The fitted value stays local, so the next call
    // compares against the choice made here.
    plpassrun::runSpeed(p) = s;
    // 3. The interception plan.
    float* rp = resultPoint();
    // A ball about to cross the touch line is planned for again on each call, with 288 in place of
    // 128. Otherwise a stored target is kept until it is gone or contactState is 3, the mark other
    // steps set to demand a new plan.
    if (std::fabs(b.pathZ[pathIndex(frames(32))]) > kTouchLineZ) {
        p.findInterceptFrame(s, 0, 288, -384);
        p.storeBallTarget();
    } else if (p.st.contactState == 3 || !p.getBallTarget(&p)) {
        p.findInterceptFrame(s, 0, 128, -384);
        p.storeBallTarget();
    }
    // 4.
    float tx = rp[0], tz = rp[2];
    // Posting may change tx and tz, so the distance and angle below must be taken from the values
    // read back, not from the plan.
    postAndReadBack(p, tx, tz);
    p.st.contactState = 2;
    f.D = roundDist(tx - p.st.pos[0], tz - p.st.pos[2]);
    f.A = p.angleToPoint(tx, tz);
    const std::uint16_t runDir = plpassrun::runDir(p);
    // 5. Nobody holds the ball and he is there: turn to it.
    if (chasecommon::nobodyHolds() && p.turnEndCheck(f.D, 64) != 0) {
        if (p.moveStart(0) != 0)
            p.startTurn(f.h);
        // A pass that has come to rest at his point comes no nearer: he
        // takes it there.
        if (p.decideBallTouch(f.h, runDir, 1) == 0)
            plTakeStillBall(p);
        // Once he is at the point, the fitting, mode choice and move below are skipped for this
        // frame, and the pass target stays as it was.
        return;
    }
    // 6. The speed fitted to the plan.
    if (d8(f.A, b.dir) <= 16 && f.D > 256 && p.st.ballDist > 255) {
        // The negative length pulls the aim 160 back towards him along his own run. The test for
        // more than 256 keeps the aim in front of him: a distance of 300 becomes 140 and cannot go
        // past zero.
        along(tx, tz, f.A, -160.0f);
        f.D = roundDist(tx - p.st.pos[0], tz - p.st.pos[2]);
    }
    std::int32_t frame = b.targetFrame;
    if (s > 4352)
        s = framesSpeed(f.D, frame);
    else {
        const std::int32_t i16 = pathIndex(frames(16));
        // The slower run gets a pace one fifth above what the plan needs: distance 500 in 10
        // frames gives 60 times the speed scale instead of 50. The 64-bit product prevents
        // overflow, and a frame of 0 counts as 1 to avoid dividing by zero. If the test fails, s
        // stays as chosen.
        if (d8(b.dir, p.st.ballAngle) <= 120 && p.distSqToPoint(b.pathX[i16], b.pathZ[i16]) > 0x3ffff)
            s = static_cast<std::int32_t>(static_cast<std::int64_t>(f.D) * speedScale() * 12 / (10 * std::max(frame, 1)));
    }
    std::int32_t* t = passTarget();
    // When the plan lies in the last ten steps of the path and he is moving away from the ball,
    // the pass target replaces the planned point. With a path of 40 this starts at frame 30. The
    // clamp keeps the length within the byte that holds targetFrame.
    if (frame >= f.N - 10 && d8(p.st.moveDir, p.st.ballAngle) > 31) {
        tx = static_cast<float>(t[0]);
        tz = static_cast<float>(t[1]);
        b.targetFrame = static_cast<std::uint8_t>(std::clamp(f.N, 0, 255));
    }
    // The target must be written before the path is clipped to it, and the length read again after
    // that, since the later tests on f.N need the clipped path.
    t[0] = chasecommon::roundToInt(tx);
    t[1] = chasecommon::roundToInt(tz);
    gameClipBallPathAtTarget();
    f.N = pathLength(b);
    p.st.contactState = d8(p.st.facing, p.st.ballAngle) <= 16 ? 2 : 5;
    // 7. The mode, once per frames(8).
    if (p.isSyncOwner() && plpassrun::moveModeHold(p) == 0) {
        // The hold keeps a chosen mode for several frames so that the movement does not switch
        // back and forth; the contact move, mode 5, is held twice as long. Modes 2 and 0 are
        // reached only with s above 4352, because mode 4 takes everything slower that is not a
        // contact move.
        std::int32_t hold = frames(8);
        std::uint16_t mode;
        if (s < 4352 && p.chaseContactMove(f.A, f.h, f.D, s)) {
            mode = 5;
            hold *= 2;
        } else if ((f.D < p.st.speed / 256 + 256 && d8(f.A, p.st.ballAngle) > 32) ||
                   (plpassrun::moveMode(p) == 4 && d8(f.A, p.st.heldFacing) > 95) || s <= 4352)
            mode = 4;
        else if (p.st.kickClock < static_cast<float>(frames(8)) || d8(b.dir, f.A) > 80 ||
                 (s <= 6400 && d8(b.dir, p.st.ballAngle) > 80))
            mode = 2;
        else
            mode = 0;
        plpassrun::moveMode(p) = mode;
        plpassrun::moveModeHold(p) = static_cast<std::uint8_t>(std::min(hold, 255));
    }
    // 8. The move.
    switch (plpassrun::moveMode(p)) {
    case 4:
        // A result of 0 means the run alongside did not take over the move, so the steered run
        // must do it. The other steps use the same pairing.
        if (p.runAlongside(f.A, s) == 0) {
            p.steerRun(f.A, f.h, s, f.D);
            p.startJostle();
        }
        break;
    case 5:
        p.startMotion865(f.A, f.h, s, f.D);
        if (d8(b.dir, p.st.facing) > 111)
            p.startJostle();
        break;
    case 2:
        p.updateLocomotion(f.A, f.h, std::min(s, 6400), f.D);
        break;
    case 0:
        // A run nearly straight ahead of the held facing, or nearly opposite to it, goes to the
        // ball step. For angles in between the run is first bent towards the held facing, so the
        // turn is made gradually.
        if (d8(f.A, p.st.heldFacing) < 32 || d8(f.A, p.st.heldFacing) > 96) {
            resultToPassTarget();
            p.ballStepA(p.st.topSpeed, 1, 0);
        } else
            p.updateLocomotion(plTurnToward(f.A, p.st.heldFacing, 8192), f.h, s, f.D);
        break;
    default:
        break;
    }
    // 9. Take the ball.
    resultToPassTarget();
    if (p.situationEvalC() != 0 || p.st.controlKind == 0) {
        const std::int32_t i8 = pathIndex(frames(8));
        // This is the early way into the dribble: the ball runs ahead of him in line with his view
        // of it, its path is short and its coming point is within 768. If one test fails,
        // holderStep decides.
        if (p.isSyncOwner() && d8(b.dir, p.st.ballAngle) <= 16 && f.N <= frames(32) &&
            p.distSqToPoint(b.pathX[i8], b.pathZ[i8]) <= 768 * 768) {
            if (plcStickWord() != 0)
                holderStep(f);
            else if (p.st.savedAction != 255)
                p.resumeSavedAction();
            else {
                // The action changes before the contact decision, which therefore runs with 25
                // already set.
                toAction(p, 25);
                p.decideBallTouch(f.h, runDir, 1);
            }
        } else
            holderStep(f);
    } else if (p.st.controlKind != 0)
        toAction(p, 24);
}

// ------------------------------------------------------------ 20

void stepApproach(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    std::int32_t* t = passTarget();
    float* rp = resultPoint();
    // 1.
    p.checkLetBallRun();
    p.st.contactState = 5;
    p.addStamina(-300);
    const bool low = ballLow(b);
    // 2.
    std::int32_t n = f.N;
    bool high = false;
    if (p.st.goalDistSq <= 0x2400000 && b.pos[1] < -384.0f) {
        // Near the goal a high ball is to be met earlier, so the time allowed is cut by frames(8)
        // but never below 1. If frames(8) is 8, a path of 20 leaves 12, and a path of 6 leaves 1.
        n = f.N <= frames(8) ? 1 : f.N - frames(8);
        high = true;
    }
    // 3.
    std::int32_t s;
    // The pace comes from distance over time while his movement roughly fits the aim, or for the
    // high ball near goal. Once he is moving nearly away from the aim that quotient is not used,
    // and 90 percent of the ball's speed stands in.
    if (high || d8(f.A, p.st.moveDir) < 96) {
        s = p.framesToDivide(f.D * speedScale(), n, frames(2));
        // Running the ball's way with little time left, he may not fall below 90 percent of its
        // speed, or it would draw away from him.
        if (n < frames(32) && d8(b.dir, f.A) <= 16)
            s = std::max(s, b.speed * 90 / 100);
    } else
        s = b.speed * 90 / 100;
    // 4.
    if (p.isSyncOwner() && plpassrun::moveMode(p) == 4 && f.D <= 288 &&
        sqDist(p.st.targetX, p.st.targetZ, static_cast<float>(t[0]), static_cast<float>(t[1])) <= 160 * 160) {
        // A stored target within 160 of the pass target replaces it, so that a slow player already
        // within 288 does not chase small changes of the point.
        t[0] = chasecommon::roundToInt(p.st.targetX);
        t[1] = chasecommon::roundToInt(p.st.targetZ);
    }
    // The pass target may just have moved, so the aim is taken again before the angle tests below.
    f.aim();
    // 5. Cuts and exits.
    const std::int32_t i16 = pathIndex(frames(16));
    if (b.stateFlags != 0 && b.pathSpeed[pathIndex(f.N)] < 6400 && plpassrun::mode(p) == 5 && d8(f.A, f.h) > 47)
        s = s * 90 / 100;
    else if (p.st.savedAction != 255 && d8(b.dir, f.h) >= 40 && d8(b.dir, f.A) <= 40 && !high) {
        // Setting contactState to 3 makes stepFinal plan afresh in this same frame. The return is
        // needed because stepFinal does its own move and contact decision; carrying on would do
        // both twice.
        p.st.contactState = 3;
        p.st.subState = 22;
        stepFinal(f);
        return;
    }
    // While he must turn and the ball's path leads elsewhere, the speed may not rise above the
    // last stored one. Otherwise the new speed is stored and becomes the next limit.
    if (d8(f.A, f.h) > 24 && d8(p.angleToPoint(b.pathX[i16], b.pathZ[i16]), f.A) > 48 && s > plpassrun::runSpeed(p))
        s = plpassrun::runSpeed(p);
    else
        plpassrun::runSpeed(p) = s;
    // This slows him for a wide turn with time in hand and leaves the stored speed alone. For a
    // ball that is not high, 5000 drops to 3750, but 4800 drops to 2400.
    if (s < 6400 && d8(f.A, f.h) > 47 && f.N >= frames(32))
        s = (high || s > 4863) ? s * 75 / 100 : s * 50 / 100;
    // 6. The mode.
    const bool side = plpassrun::mode(p) == 5;
    if (p.isSyncOwner() && plpassrun::moveModeHold(p) == 0) {
        // The timer is renewed with each choice, so a mode lasts frames(8). Mode 4 can be entered
        // from beyond 512, but once chosen it may continue nearer in. Mode 9 is the side run's
        // form of mode 0, with a speed cap added in step 8.
        plpassrun::moveModeHold(p) = static_cast<std::uint8_t>(frames(8));
        std::uint16_t mode;
        if (s < 4864 && (plpassrun::moveMode(p) == 4 || f.D > 512) && p.st.speed < 5888)
            mode = 4;
        else if (s > 6656 &&
                 ((d8(b.dir, f.A) <= 64 && d8(p.st.moveDir, p.st.facing) <= 32) || p.st.speed < 2048))
            mode = side ? 9 : 0;
        else
            mode = (side && b.pathSpeed[pathIndex(f.N)] > p.st.topSpeed + 1024) ? 9 : 2;
        plpassrun::moveMode(p) = mode;
    }
    // 7. Steering along the ball's line.
    resultToPassTarget();
    f.aim();
    std::int32_t g1 = plAngleDiff(b.dir, f.A);
    std::int32_t off = lateralOffset(p, b);
    // A ball that is not low is treated as 64 closer to his line, which shifts every offset limit
    // below.
    if (!low && off > 64)
        off -= 64;
    const std::int32_t k2 = datmanScaleAbove(p.ability(24), 40) > 90 && low ? 8 : 10;
    // tl is 1 in normal play, 0 when he is near the touch line and his run would carry him over
    // it, and 2 when the ball's own line soon leaves play. At ball speed 8000 that last test looks
    // 3048 ahead (1000 plus 2048).
    std::int32_t tl = 1;
    const auto tx = static_cast<float>(t[0]), tz = static_cast<float>(t[1]);
    if (std::fabs(p.st.pos[2]) > 7193.0f && low && pastTouchLine(tx, tz, f.A, 1536.0f))
        tl = 0;
    else if (f.N <= frames(32) && low && pastTouchLine(tx, tz, b.dir, static_cast<float>(b.speed / 8 + 2048)))
        tl = 2;
    // The line is only corrected when no touch hold is running and both his base facing and his
    // run roughly agree with the ball's direction.
    if (plpassrun::touchHold(p) == 0 && d8(p.st.baseFacing, b.dir) <= 56 && d8(plpassrun::runDir(p), b.dir) <= 16) {
        const std::uint16_t path2 = b.pathDir[pathIndex(2)];
        bool sideStep = side;
        if (!side) {
            if (d8(b.pathDir[pathIndex(f.N)], plpassrun::runDir(p)) <= k2 && off < 320 && g1 > 512 && g1 <= 8192 &&
                b.speed > 4096)
                sideStep = true;
            else if (off < 96) {
                // The offset itself serves as the turning step, so the nearer he is to the ball's
                // line, the gentler the correction. The result point is then rebuilt 1024 ahead of
                // him, because the ball step aims at that point and not at f.A.
                f.A = plTurnToward(f.A, path2, static_cast<std::uint16_t>(off));
                rp[0] = p.st.pos[0];
                rp[2] = p.st.pos[2];
                along(rp[0], rp[2], f.A, 1024.0f);
            }
        }
        if (sideStep) {
            // Mode 5 outlasts this call: the next one reads it as side and keeps the side run
            // without repeating the entry tests.
            plpassrun::mode(p) = 5;
            // With time left, an offset of 200 turns him by 200; an offset of 400, or a short
            // path, gives the full 2048.
            const auto step = static_cast<std::uint16_t>(off <= 288 && f.N > frames(16) ? off : 2048);
            f.A = plTurnToward(f.A, path2, step);
            rp[0] = p.st.pos[0];
            rp[2] = p.st.pos[2];
            along(rp[0], rp[2], f.A, 1024.0f);
        }
        // The sideways shift.
        const std::uint16_t r = tl == 1 ? f.h : p.angleToPoint(p.st.pos[0], 0.0f);
        // In normal play the side comes from his facing. With tl at 0 or 2 it comes from the
        // direction to the middle of the pitch, z = 0, so the touch line decides the shift.
        const std::uint16_t d = sideOfBall(b.dir, r);
        const std::int32_t away = d8(p.st.ballAngle, f.A);
        // Near the ball's line he is shifted one way, by 4 below 120 and by 3 up to 207, and when
        // too far out he is shifted back by 3. Between 208 and 240 he is left alone unless the
        // ball is within 64 of his run's direction.
        if (off < 208 && away >= 64)
            moveBy(p, d, static_cast<float>(frameFactorRound(off < 120 ? 4.0f : 3.0f)));
        else if (off > 240 || (off >= 32 && away <= 64))
            moveBy(p, d, -static_cast<float>(frameFactorRound(3.0f)));
    }
    // When the ball is faster than his top speed he cannot keep facing it freely, so the body is
    // turned towards the run.
    if (b.speed > p.st.topSpeed)
        f.h = plTurnToward(f.h, f.A, 12800);
    // 8. The move; the ball-control step aims at the result point.
    switch (plpassrun::moveMode(p)) {
    case 9:
        s = std::min(s, p.speedToLowBall());
        [[fallthrough]];
    case 0:
        p.ballStepA(s, 1, 4);
        break;
    case 2:
        s = std::max(s, 2048);
        if (p.runAlongside(f.A, s) == 0)
            p.updateLocomotion(f.A, f.h, s, f.D);
        break;
    case 4:
        s = std::max(s, 2048);
        // A close ball coming almost straight at him is faced squarely. Otherwise the facing is
        // turned from the ball towards the run by a step of a quarter circle.
        f.h = d8(b.dir, p.st.ballAngle) >= 120 && p.st.ballDist <= 512 ? p.st.ballAngle
                                                                         : plTurnToward(p.st.ballAngle, f.A, 0x4000);
        if (p.runAlongside(f.A, s) == 0)
            p.steerRun(f.A, f.h, s, f.D);
        break;
    default:
        break;
    }
    // 9.
    if (tl == 0 && f.D < 256) {
        // The hold is capped at 255 to fit its byte. While it runs, step 7 leaves his line
        // uncorrected.
        plpassrun::touchHold(p) = static_cast<std::uint8_t>(std::min(frames(60), 255));
        p.st.subState = 2;
    }
    // 10.
    if (plpassrun::replanMark(p) == 255 || !p.getBallTarget(&p)) {
        // The mark is cleared as the new plan is made, so one request gives one plan. The finish
        // test below then reads the new result point.
        plpassrun::replanMark(p) = 0;
        p.findInterceptFrame(p.st.topSpeed, 0, 160, -384);
    }
    // 11. The finish.
    const std::uint16_t pAngle = p.angleToPoint(rp[0], rp[2]);
    // Both distances are measured from the ball, not from the player: one to the planned point,
    // one to the pass target.
    const std::int32_t dPlan = roundDist(rp[0] - b.pos[0], rp[2] - b.pos[2]);
    const std::int32_t eTarget = roundDist(static_cast<float>(t[0]) - b.pos[0], static_cast<float>(t[1]) - b.pos[2]);
    const std::int32_t k = p.choosePassRunFinish(pAngle, f.A, p.st.ballAngle, s, dPlan, eTarget);
    if (std::fabs(p.st.pos[2]) > 7961.0f && pastTouchLine(static_cast<float>(t[0]), static_cast<float>(t[1]), f.A, 768.0f)) {
        // Close to the touch line no finish is chosen, even if k asks for one; the hold is set and
        // he stays in his present sub-state.
        plpassrun::touchHold(p) = static_cast<std::uint8_t>(std::min(frames(60), 255));
    } else if (p.isSyncOwner() && k != 0 &&
               (p.st.kickClock >= static_cast<float>(frames(16)) || b.speed < 8192)) {
        // The default wait is halved for choice 6, which goes to sub-state 25. That choice and the
        // return to 4 also clear the mode hold, so that a new movement mode can be picked at once.
        plpassrun::waitCountB(p) = static_cast<std::uint8_t>(frames(8));
        std::uint16_t next;
        if (k == 6) {
            plpassrun::waitCountB(p) = static_cast<std::uint8_t>(frames(4));
            p.st.waitTimer = static_cast<std::uint8_t>(frames(4));
            plpassrun::moveModeHold(p) = 0;
            next = 25;
        } else if (plpassrun::runSpeed(p) <= 5888 && d8(pAngle, f.A) <= 48 && d8(b.dir, f.A) >= 64) {
            plpassrun::moveModeHold(p) = 0;
            next = 4;
        } else if ((b.pathY[0] > -384.0f && std::fabs(b.vspeed) < 6016.0f) || off >= 1024) {
            if (k == 1 || plpassrun::mode(p) != 5) {
                next = 21;
                if (d8(pAngle, f.A) < 48)
                    plpassrun::moveMode(p) = 9;
            } else
                next = 22;
        } else
            next = 22;
        // The mark 3 makes whichever sub-state follows discard its stored target and plan again.
        p.st.contactState = 3;
        toSub(p, next);
    }
    // 12.
    const std::uint32_t forced = plcStickWord();
    // The contact decision is skipped while the stick points along the ball's run and at least 12
    // path steps remain, so the player's input can let the ball run on.
    if (!(forced != 0 && d8(plInputDirection(&p), b.dir) <= 32 && f.N >= 12))
        p.decideBallTouch(f.h, plpassrun::runDir(p), 1);
}

// ------------------------------------------------------------ 21

void stepAlongPath(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    float* rp = resultPoint();
    // 1.
    p.checkLetBallRun();
    p.addStamina(-300);
    // 2.
    if (p.st.contactState == 3 || !p.getBallTarget(&p)) {
        plpassrun::moveMode(p) = 0;
        // A touch kind of 6 decides the value by itself; only without it does the angle between
        // aim and ball direction choose between 10 and 0.
        const std::int32_t a = b.touchKind == 6 ? 34 : d8(f.A, b.dir) < 96 ? 10 : 0;
        p.findInterceptFrame(p.st.topSpeed, a, 160, -256);
        p.storeBallTarget();
    }
    // 3. Keep the run's line toward a near planned point.
    if ((p.st.ballDist >= 1024 || p.st.speed <= 6400) && d8(b.dir, p.st.ballAngle) <= 64 &&
        p.distSqToPoint(rp[0], rp[2]) <= 0x100000) {
        // The aim is bent towards his present movement and laid 1024 ahead, so that a planned
        // point close by does not swing his run sharply.
        const std::uint16_t dir = plTurnToward(p.angleToPoint(rp[0], rp[2]), p.st.moveDir, 4096);
        rp[0] = p.st.pos[0];
        rp[2] = p.st.pos[2];
        along(rp[0], rp[2], dir, 1024.0f);
    }
    // 4.
    float tx = rp[0], tz = rp[2];
    postAndReadBack(p, tx, tz);
    // The point as read back goes into the result point, which the ball step and the pass target
    // below both use.
    rp[0] = tx;
    rp[2] = tz;
    p.st.contactState = 5;
    f.A = p.angleToPoint(tx, tz);
    f.D = roundDist(tx - p.st.pos[0], tz - p.st.pos[2]);
    const std::int32_t g1 = plAngleDiff(b.dir, f.A);
    const std::int32_t off = lateralOffset(p, b);
    if (off <= 256 && d8(b.dir, plpassrun::runDir(p)) <= 16 && d8(f.A, f.h) >= 48 &&
        d8(b.pathDir[pathIndex(f.N)], p.st.baseFacing) <= frames(16) && g1 > 512 && g1 <= 0x3000 && b.speed > 4096) {
        // The run cuts in along the ball's line when he is close beside it but faces well away
        // from his aim. It passes to stepFinal within this frame, with 3 asking for a new plan,
        // and must return so that he is not moved twice.
        rp[0] = p.st.pos[0];
        rp[2] = p.st.pos[2];
        along(rp[0], rp[2], b.dir, static_cast<float>(f.D));
        p.st.contactState = 3;
        p.st.subState = 22;
        stepFinal(f);
        return;
    }
    // 5.
    std::int32_t* t = passTarget();
    t[0] = chasecommon::roundToInt(rp[0]);
    t[1] = chasecommon::roundToInt(rp[2]);
    gameClipBallPathAtTarget();
    f.N = pathLength(b);
    // 6.
    std::int32_t v;
    // Shortly after a touch of kind 6 the pace is fixed and not fitted to the distance: a penalty
    // of 20 gives 6400 - 240 = 6160.
    if (b.touchKind == 6 && p.st.kickClock < static_cast<float>(frames(60)))
        v = 6400 - 12 * p.st.speedPenalty;
    else
        v = p.speedForDistance(p.framesToDivide(f.D * speedScale(), f.N, frames(2)), f.D);
    // 7.
    if (d8(b.dir, p.st.ballAngle) >= 48 && p.turnEndCheck(f.D, 32) != 0) {
        // He is at the point and the ball is off to the side of its own line, so he turns on the
        // spot in place of another running step.
        if (p.moveStart(0) != 0)
            p.startTurn(f.h);
    } else
        p.ballStepA(v, 1, 4);
    // 8.
    plpassrun::runDir(p) = p.st.facing;
    if (p.st.controlKind != 0 && p.situationEvalC() == 0) {
        toAction(p, 24);
        return;
    }
    p.decideBallTouch(f.h, plpassrun::runDir(p), 1);
}

// ------------------------------------------------------------ 22

void stepFinal(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    float* rp = resultPoint();
    const bool low = ballLow(b);
    // 1.
    p.addStamina(-300);
    // A contactState of 3 from the approach steps lands here and forces a new plan; step 2 then
    // sets 5, so that later frames keep the stored target.
    if (p.st.contactState == 3 || !p.getBallTarget(&p)) {
        p.findInterceptFrame(p.st.topSpeed, 6, 256, -384);
        p.storeBallTarget();
    }
    // 2.
    float tx = rp[0], tz = rp[2];
    postAndReadBack(p, tx, tz);
    p.st.contactState = 5;
    f.A = p.angleToPoint(tx, tz);
    f.D = roundDist(tx - p.st.pos[0], tz - p.st.pos[2]);
    std::int32_t g1 = plAngleDiff(b.dir, f.A);
    const std::int32_t g2raw = plAngleDiff(p.st.ballAngle, b.dir);
    const std::int32_t off = lateralOffset(p, b);
    // 3. The take-over test.
    const std::uint16_t bf = p.st.baseFacing;
    // Setting the wait timer in these first two cases also holds off the first bend condition in
    // step 4, which requires that timer to be 0.
    if (d8(f.A, p.st.ballAngle) <= 12 && d8(f.A, p.st.facing) <= 12 &&
        onLeft(p.st.moveDir, bf) != onLeft(p.st.ballAngle, bf) && d8(f.A, bf) <= 5)
        p.st.waitTimer = static_cast<std::uint8_t>(frames(12));
    else if (g2raw <= 6144)
        p.st.waitTimer = static_cast<std::uint8_t>(frames(12));
    else if (d8(bf, f.A) <= 40 && d8(f.A, p.st.ballAngle) <= 40 && plpassrun::runSpeed(p) < 6400 && low) {
        if (p.st.savedAction != 255) {
            p.resumeSavedAction();
            return;
        }
        p.st.waitTimer = static_cast<std::uint8_t>(frames(12));
        // There is no return here: the frame's movement is still carried out under the new action.
        // That is why step 11 checks that the action is still 11 before it sends him back.
        toAction(p, b.speed <= 8448 && p.st.speed <= 6912 - 12 * p.st.speedPenalty ? 19 : 25);
    }
    // 4.
    std::uint8_t& wait = p.specialWait();
    // wait refers to the player's own counter, so it lasts between frames. The zero test stops the
    // byte from wrapping round to 255.
    if (wait != 0)
        --wait;
    if (p.st.waitTimer == 0 && off <= 256 && (d8(p.st.ballAngle, p.st.facing) >= 64 || d8(f.A, p.st.facing) >= 56) &&
        (g1 <= 5120 || (g1 <= 8192 && g2raw >= 0x4000 && off <= 320)) && b.speed > 4096)
        wait = static_cast<std::uint8_t>(frames(16));
    else if (b.speed > p.st.speed && d8(f.A, p.st.moveDir) >= 32)
        wait = static_cast<std::uint8_t>(frames(16));
    // This comes after both places that set the counter, so a ball about to leave play cancels the
    // bend in every case.
    if (pastTouchLine(b.pathX[0], b.pathZ[0], b.dir, 1536.0f))
        wait = 0;
    // 5. Bend in along the ball's line.
    if (wait != 0) {
        // kickTargetX serves here as a latch. Once set, it gives the gentler turn below and in
        // step 7 stops him being shifted outwards; nothing in this step clears it.
        if (g2raw <= 10240)
            plpassrun::kickTargetX(p) = 1;
        // Far from the line he turns by half the angle between aim and ball direction. With the
        // latch set and a g2raw of 8000 the step is 2008.
        if (off > 320)
            f.A = plTurnToward(f.A, b.dir, static_cast<std::uint16_t>(g1 / 2));
        else if (plpassrun::kickTargetX(p) != 0)
            f.A = plTurnToward(f.A, b.dir, static_cast<std::uint16_t>(g2raw <= 10240 ? g2raw / 4 + 8 : 512));
        else
            f.A = b.dir;
        if (p.st.ballDist < 512 && !low) {
            f.A = b.dir;
            rp[0] = p.st.pos[0];
            rp[2] = p.st.pos[2];
            along(rp[0], rp[2], f.A, 1024.0f);
        } else {
            // A low ball is given an aim between 512 and 1024 ahead. Otherwise the length has just
            // the upper limit and may be shorter. It is measured from midway between him and the
            // ball, which draws the run in towards the ball.
            float L = static_cast<float>(low ? std::clamp(f.D, 512, 1024) : std::min(f.D, 1024));
            rp[0] = (p.st.pos[0] + b.pathX[0]) / 2.0f;
            rp[2] = (p.st.pos[2] + b.pathZ[0]) / 2.0f;
            along(rp[0], rp[2], f.A, L);
        }
    }
    // 6. Shield a high ball from a near opponent.
    if (!low && p.distToNearestOpponent() <= 0x64000) {
        const std::uint8_t* pair = gameAiCandidatePair(chasecommon::sideOf(p) ^ 1);
        // Without a candidate pair or a player for its first entry, the aim stays as it is. With
        // one, it moves 128 at a right angle to the run, on the side chosen by where the opponent
        // stands.
        const Player* O = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
        if (O != nullptr) {
            const std::uint16_t toO = angleFromTo(rp[0], rp[2], O->st.pos[0], O->st.pos[2]);
            along(rp[0], rp[2], onLeft(toO, f.A) ? static_cast<std::uint16_t>(f.A + 0x4000)
                                                 : static_cast<std::uint16_t>(f.A - 0x4000),
                  128.0f);
        }
    }
    // 7. Post, read back, and the sideways shift.
    tx = rp[0];
    tz = rp[2];
    postAndReadBack(p, tx, tz);
    // The run's point as read back is the ball-control step's aim.
    rp[0] = tx;
    rp[2] = tz;
    f.A = p.angleToPoint(tx, tz);
    {
        const std::uint16_t d = sideOfBall(b.dir, f.h);
        // Far out, or with the latch set, he is drawn in by 3 unless he is within 16 of the line.
        // Otherwise he is moved out by 4 below 120, by 3 up to 207, and not at all from 208 to
        // 240.
        if (off > 240 || plpassrun::kickTargetX(p) != 0) {
            if (off > 16)
                moveBy(p, d, -static_cast<float>(frameFactorRound(3.0f)));
        } else if (off < 120)
            moveBy(p, d, static_cast<float>(frameFactorRound(4.0f)));
        else if (off < 208)
            moveBy(p, d, static_cast<float>(frameFactorRound(3.0f)));
    }
    // 8. Speed and mode.
    const std::int32_t i8 = pathIndex(frames(8));
    std::int32_t v = low && d8(b.dir, p.st.ballAngle) >= 16 ? b.speed : p.speedToLanding();
    plpassrun::runSpeed(p) = v;
    if (plpassrun::moveModeHold(p) == 0) {
        plpassrun::moveModeHold(p) = static_cast<std::uint8_t>(frames(8));
        std::uint16_t mode;
        // Mode 4 is entered at 4352 or less but kept up to 6912, so small changes in speed do not
        // end it.
        if (v <= 4352 || (plpassrun::moveMode(p) == 4 && v <= 6912))
            mode = 4;
        else if (!low)
            mode = 0;
        else if (g1 >= 1024 && g2raw > 8192 && b.pathSpeed[i8] <= p.st.topSpeed)
            mode = 2;
        else if (p.st.ballDistSq >= 123904 || d8(p.st.moveDir, f.h) < 16 || d8(p.st.moveDir, b.dir) > 32 ||
                 b.pathSpeed[i8] >= 6656 - 12 * p.st.speedPenalty)
            mode = 0;
        else
            mode = 2;
        plpassrun::moveMode(p) = mode;
    }
    // 9. Smoothing: a big turn off a fast run is taken a little at a time.
    bool smoothed = false;
    float mx = rp[0], mz = rp[2];
    if (d8(f.A, p.st.moveDir) >= 18 && p.st.speed > 4352 && d8(p.st.moveDir, b.dir) <= 56) {
        // The casts give the signed short way round even across zero: from 65000 to 1000 the
        // difference is 1536, half of it 768, and the bisector wraps to 232. That direction is
        // then drawn back towards the present movement.
        const auto half = static_cast<std::int16_t>(static_cast<std::uint16_t>(f.A - p.st.moveDir)) / 2;
        const auto bisector = static_cast<std::uint16_t>(p.st.moveDir + half);
        f.A = plTurnToward(bisector, p.st.moveDir, 1024);
        const float dist = p.distToPoint(rp[0], rp[2]);
        // The smoothed point keeps the old distance. Only modes 0 and 9 copy it to the result
        // point, since their ball step aims there; the other modes use the changed f.A directly.
        mx = p.st.pos[0];
        mz = p.st.pos[2];
        along(mx, mz, f.A, dist);
        smoothed = true;
    }
    // 10. The move.
    switch (plpassrun::moveMode(p)) {
    case 0:
    case 9: {
        if (smoothed) {
            rp[0] = mx;
            rp[2] = mz;
        }
        v = p.speedToLowBall();
        if (!low)
            v = std::min(v, p.speedToLanding());
        if (d8(f.A, f.h) > 24)
            v = std::min(v, 9 * b.speed / 10);
        // While he still has to turn, and no action is saved, the speed from step 8 remains a
        // ceiling. Otherwise the capped value becomes the new stored speed.
        if (d8(f.A, f.h) > 24 && p.st.savedAction == 255)
            v = std::min(v, plpassrun::runSpeed(p));
        else
            plpassrun::runSpeed(p) = v;
        p.ballStepA(v, 1, 4);
        break;
    }
    case 4:
        if (p.runAlongside(f.A, plpassrun::runSpeed(p)) == 0)
            p.steerRun(f.A, f.h, plpassrun::runSpeed(p), f.D);
        break;
    default: {
        // Nearly in line he runs at 120 percent of the ball's speed to catch it. Wider angles cost
        // speed: a g2raw of 24576 gives 85 percent, so a ball at 8000 means 6800. The floor of
        // 4352 follows.
        v = g2raw < 9216 ? b.speed * 120 / 100 : b.speed * (95 - g2raw * 5 / 12288) / 100;
        v = std::max(v, 4352);
        if (b.speed > p.st.topSpeed)
            f.h = plTurnToward(f.h, f.A, 12800);
        if (p.runAlongside(f.A, v) == 0)
            p.updateLocomotion(f.A, f.h, v, f.D);
        break;
    }
    }
    // 11. Exits.
    plpassrun::runDir(p) = p.st.facing;
    const std::int32_t g2 = low ? g2raw : 0;
    if (p.st.action == 11 && plpassrun::runSpeed(p) < 6912 && p.chaseNeedsReapproach() != 0) {
        if (p.st.savedAction != 255)
            p.resumeSavedAction();
        else if (b.pos[1] < -256.0f || std::fabs(b.vspeed) >= 1504.0f) {
            // A high or fast rising or falling ball is left to the pursuit. Otherwise he goes back
            // to meeting the ball, with short waits, no mode hold and a new plan requested.
            plpassrun::entrySubState(p) = 2;
            toAction(p, 27);
        } else {
            plpassrun::waitCountB(p) = static_cast<std::uint8_t>(frames(4));
            p.st.waitTimer = static_cast<std::uint8_t>(frames(4));
            plpassrun::moveModeHold(p) = 0;
            p.st.contactState = 3;
            toSub(p, 4);
        }
        return;
    }
    if (g2 <= 6144 && d8(f.A, p.st.moveDir) <= 8 && d8(f.A, p.st.facing) <= 8 && d8(f.A, p.st.ballAngle) <= 32 && low &&
        f.N <= frames(32) && p.distSqToPoint(b.pathX[i8], b.pathZ[i8]) <= 0x64000) {
        if (p.st.savedAction != 255) {
            p.resumeSavedAction();
            return;
        }
        if (d8(p.st.moveDir, p.st.facing) <= 8 && d8(b.dir, p.st.ballAngle) <= 16) {
            std::uint8_t next;
            // The dribble needs both ball and player within their limits. If either is faster, the
            // result is 25, because low has already been established above.
            if (b.speed <= 8448 && p.st.speed <= 6912)
                next = 19;
            else
                next = (low || b.speed > 12288) ? 25 : 19;
            toAction(p, next);
        }
    }
    // Unlike the approach, the stick holds back the contact decision only while the bend counter
    // is running.
    if (!(plcStickWord() != 0 && wait != 0 && d8(plInputDirection(&p), b.dir) <= 32 && f.N >= 12))
        p.decideBallTouch(f.h, plpassrun::runDir(p), 1);
}

}  // namespace game::passrun
