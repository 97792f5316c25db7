// Action 11: the run of a pass receiver onto a pass played into space. The
// frame preamble (the one-two return, the give-up when the other side has
// the ball), the starts (0 and 16), the plan and its run test (1), the run
// to the point (2), the long run (3), the start delay and run-in (17, 18),
// the turns (24, 32) and the let-ball-run (128). The approach sub-states
// live in their own file.
#include "prg/game/player/actions/gamePlayerPassRunSteps.h"

#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace passrun;

namespace {

using plpassrun::passTarget;

// The action-end reset: the gauge and the kick flag cleared, the saved
// action kept (this is action 11), and a ball the player holds let go.
void releaseKick(Player& p)
{
    p.st.kickPower = 0;
    p.st.kickFlag = 0;
    Ball* b = theBall();
    // Only the holder lets the ball go. The state is cleared before predictPath runs, so the new
    // path is built for the freed ball. A player without the ball just loses his kick gauge and
    // flag.
    if (b != nullptr && plcIsPossessor(p)) {
        b->state = 0;
        b->predictPath(kBallPathFrames);
        b->retouchDelay = static_cast<std::uint8_t>(frames(2));
    }
}

// The turn test with the arrival radius of the current motion.
std::int32_t arrivalRadius(const Player& p)
{
    const std::int32_t m = plMotionId(p.anime);
    // The radius depends on the motion being played, since the same distance can count as arrived
    // in one motion and not in another. The first group widens with speed: 6400 gives 6400 / 64 +
    // 128 = 228. Motion 193 tightens from 80 to 32 after its frame 10.
    switch (m) {
    case 0: case 302: case 423: return p.st.speed / 64 + 128;
    case 17: case 18: case 19: case 20: case 36: case 800: case 809: case 1170: return 256;
    case 193: return plMotionFrame(p.anime) <= 10 ? 80 : 32;
    case 198: case 199: case 276: case 283: case 285: case 287: case 296: case 299: case 1128: return 64;
    case 420: case 422: return 16;
    case 421: return 48;
    default: return 80;
    }
}

// The mode moves of the run to the point (sub-states 2 and 3).
void runByMode(Frame& f, std::int32_t mode, std::uint16_t heading, std::int32_t v)
{
    Player& p = f.p;
    // Modes without a case of their own, 1 and 6 among them, take the default move. Where
    // runAlongside is tried first, its zero answer means it did not take the frame, and the named
    // move then runs instead.
    switch (mode) {
    case 0:
        resultToPassTarget();
        p.ballStepA(v, 1, 0);
        break;
    case 2:
        if (p.runAlongside(f.A, v) == 0)
            p.updateLocomotion(f.A, heading, v, f.D);
        break;
    case 3:
        if (p.runAlongside(f.A, v) == 0)
            p.moveStepF(f.A, heading, v, f.D);
        break;
    case 4:
        p.steerRun(f.A, heading, v, f.D);
        break;
    case 5:
        resultToPassTarget();
        p.planMeetPoint(0, 0);
        p.startMotion865(f.A, heading, v, f.D);
        break;
    case 7:
        p.moveStepE(v, f.A, heading, 512);
        break;
    default:
        if (p.runAlongside(f.A, v) == 0)
            p.moveStartChecked(f.A, heading, v, f.D);
        break;
    }
}

// ---- the run test of sub-state 1

void runTest(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    std::int32_t* t = passTarget();
    const auto tx = static_cast<float>(t[0]), tz = static_cast<float>(t[1]);
    // 1.
    const std::uint16_t R = angleFromTo(p.st.pos[0] + p.st.vel[0], p.st.pos[2] + p.st.vel[2], tx, tz);
    // Kept beyond this frame: the run steps read it as the line of the run. It is measured from
    // the position plus one step of velocity, not from where the player stands now.
    plpassrun::runDir(p) = R;
    // 2.
    const std::int32_t n = frames(2) >= f.N ? 1 : f.N - frames(2);
    // The speed needed is judged with at least one frame left, and heading off the line makes it
    // dearer: a d8 of 32 between run and movement adds 128 to e.
    const std::int32_t e = framesSpeed(f.D, n) + 4 * d8(R, p.st.moveDir);
    // 3.
    const std::int32_t d2 = d8(b.pathDir[pathIndex(f.N)], R);
    // 4.
    const std::int64_t DD = static_cast<std::int64_t>(f.D) * f.D;
    std::uint32_t marks = 0;
    if (e >= 5376 || std::abs(t[1]) <= 8217 || std::fabs(static_cast<float>(t[1])) <= std::fabs(b.pathZ[0]) + 128.0f)
        marks |= 1;
    // The bar rises as the ball's path at f.N departs from the run: a d2 of 0 asks for 3840, a d2
    // of 32 for 3968.
    if (e >= 4 * d2 + 3840)
        marks |= 2;
    if (DD > 0x40000 || d2 > 16)
        marks |= 4;
    // One of three cases is enough: beyond 576 with e above 5888, beyond 1024 whatever the speed,
    // or from about 256 with the body already turned close enough to the run. All four marks must
    // be set for the set-back below.
    if ((DD > 0x51000 && e > 5888) || DD > 0x100000 ||
        (DD > 0x10000 && plpassrun::mode(p) == 1 && d8(p.st.baseFacing, R) <= 32) ||
        (d8(b.dir, R) <= 96 && d8(p.st.baseFacing, R) <= 36 && DD >= 0x10000))
        marks |= 8;
    // 5. The ball arrives first and the runner is far and heading the wrong
    // way: meet it further back along the run.
    if (marks == 15) {
        const std::int32_t g = plAngleDiff(b.dir, R);
        const std::int32_t k = p.ability2(24) <= 85 ? 160 : 96;
        // A ball running closer to the run's own line sets the point further back. With k at 160,
        // g = 6144 gives 160, g = 2048 gives 160 + 64 = 224 and g = 0 gives 256, before the
        // stature scaling.
        const std::int32_t back = p.scaleByStature(g >= 6144 ? k : k + (6144 - g) / 64);
        float x = tx, z = tz;
        along(x, z, R, -static_cast<float>(back));
        // The shared pass target itself is overwritten, so every later aim works to the moved
        // point and not to the point the pass was planned for.
        t[0] = chasecommon::roundToInt(x);
        t[1] = chasecommon::roundToInt(z);
        plpassrun::mode(p) = 1;
        plpassrun::heading(p) = R;
        // A zero hold lets the long run choose its move on its first frame instead of keeping one
        // chosen earlier.
        plpassrun::moveModeHold(p) = 0;
        p.st.subState = 3;
        return;
    }
    // 6.
    plpassrun::mode(p) = 0;
    // Mode 0 alone does not mean the short run: a target further than 768 away still goes to
    // sub-state 3.
    if (DD > 0x90000) {
        plpassrun::heading(p) = R;
        plpassrun::moveModeHold(p) = 0;
        p.st.subState = 3;
    } else
        p.st.subState = 2;
}

// ---- sub-states

void stepStart(Frame& f)
{
    Player& p = f.p;
    p.st.turnRate = 0;
    releaseKick(p);
    p.st.kickPower = 0;
    p.st.pos[1] = 0.0f;
    p.st.savedAction = 255;
    p.postPosition();
    float* rp = resultPoint();
    rp[0] = p.st.targetX;
    rp[2] = p.st.targetZ;
    p.moveStepB();
    p.st.savedAction = 255;
    plpassrun::runFlag(p) = 0;
    plpassrun::mark(p) = 0;
    plpassrun::cursorAtStart(p) = gameIsCursorPlayer(&p) ? 1 : 0;
    plpassrun::moveModeHold(p) = 0;
    p.st.contactState = 5;
    p.setPassRunStartDelay(f.b.dir);
    p.st.subState = 1;
}

// Leaves sub-state 1 by one of two ways: a slow player whose shield run takes over goes straight
// to the run, while the rest stand through the wait timer and only then plan, aim and choose the
// run.
void stepPlan(Frame& f)
{
    Player& p = f.p;
    resultToPassTarget();
    // The speed test comes first, so the shield run is not even tried above 1024.
    if (p.st.speed <= 1024 && p.chaseShieldRun(f.h) != 0) {
        if (plpassrun::mode(p) == 1)
            plpassrun::mode(p) = 0;
        if (p.isSyncOwner())
            p.planMeetPoint(frames(16), 0);
        toSub(p, 2);
        return;
    }
    p.moveStepB();
    if (p.st.waitTimer != 0)
        return;
    if (p.isSyncOwner()) {
        resultToPassTarget();
        p.planMeetPoint(frames(8), plpassrun::mode(p) == 1 ? 5 : 0);
    }
    // Aimed again after the planning, because runTest works from the distance, direction and frame
    // count held in f, and those set at the start of the frame may be out of date.
    f.aim();
    // runTest overwrites the mode with 0 or 1. Modes 2 to 4 must bypass it, or the one-two that
    // stepPassRun recognises by modes 3 and 4 would be lost.
    const std::int32_t m = plpassrun::mode(p);
    if (m < 2 || m > 4)
        runTest(f);
    else
        p.st.subState = 2;
    postPassTarget(p);
    p.postSyncEvent(2);
}

// The run-past test: a ball about to go by adds a frame to the wait.
void runPast(Frame& f, std::int32_t slope, std::int32_t bias)
{
    const std::int32_t off = lateralOffset(f.p, f.b);
    // Below 17 the frame is added whatever the offset; from 17 to 36 the offset must reach the
    // sloped limit. At f.N = 20 that is 160 for stepRun (8, 0) and 176 for the long run (12, -64).
    // Stopping at 255 keeps the byte from wrapping to 0, which would read as the wait being over.
    if (f.N <= 36 && (f.N < 17 || off >= slope * f.N + bias) && f.p.st.waitTimer < 255)
        ++f.p.st.waitTimer;
}

void stepRun(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    // 1-2.
    postPassTarget(p);
    f.aim();
    p.addStamina(-200);
    p.checkLetBallRun();
    // 3.
    runPast(f, 8, 0);
    // 4. Arrived: re-plan when the ball has turned away from the run, else
    // meet it.
    const std::uint16_t runDir = plpassrun::runDir(p);
    if (p.turnEndCheck(f.D, arrivalRadius(p)) != 0) {
        const std::int32_t i4 = pathIndex(frames(4));
        // The ball has turned away if its direction has left the run, or if both its present
        // bearing and its bearing at frames(4) have. Checking the later point as well avoids a
        // re-plan for a ball that is coming back onto the line.
        if (d8(b.dir, runDir) > 32 ||
            (d8(f.h, runDir) > 32 && d8(p.angleToPoint(b.pathX[i4], b.pathZ[i4]), runDir) > 16)) {
            if (p.isSyncOwner()) {
                resultToPassTarget();
                p.planMeetPoint(frames(8), 4);
            }
            f.aim();
            p.st.subState = 32;
            if (p.turnEndCheck(f.D, 80) != 0 && p.decideBallTouch(f.h, runDir, 1) == 0)
                p.moveStart(0);
            return;
        }
        toMeeting(f, true);
        return;
    }
    // 5.
    std::int32_t v = framesSpeed(f.D, f.N - frames(plpassrun::mode(p) == 1 ? 2 : 6));
    // 6.
    if (p.isSyncOwner() && plpassrun::moveModeHold(p) == 0) {
        plpassrun::moveMode(p) =
            static_cast<std::uint16_t>(p.choosePassRunMove(f.D, v, d8(f.A, p.st.ballAngle), d8(f.A, p.st.facing)));
        plpassrun::moveModeHold(p) = static_cast<std::uint8_t>(frames(4));
    }
    // 7. The point is straight ahead and out of reach: meet the ball.
    if (d8(f.A, p.st.moveDir) <= 16 && d8(f.A, p.st.facing) <= 16 && p.st.topSpeed + 1024 < v) {
        toMeeting(f, false);
        return;
    }
    // 8.
    v = std::max(v, 3072);
    runByMode(f, plpassrun::moveMode(p), f.h, v);
    // 9.
    if (p.decideBallTouch(f.h, plpassrun::runDir(p), 1) == 0 &&
        (f.N < 2 || (p.st.waitTimer == 0 && p.chaseNeedsReapproach() != 0)))
        toMeeting(f, false);
}

void stepLongRun(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    postPassTarget(p);
    f.aim();
    p.st.contactState = 5;
    // Outside mode 1 the run line simply follows the facing. Mode 1 keeps the line stored when the
    // run was chosen, so the angle tests below measure against the planned run.
    if (plpassrun::mode(p) != 1)
        plpassrun::runDir(p) = p.st.facing;
    p.makeTeamMatesGiveWay(0);
    p.checkLetBallRun();
    p.addStamina(-200);
    if (f.N > 1 && d8(b.dir, p.st.ballAngle) > 95)
        runPast(f, 12, -64);
    const std::uint16_t runDir = plpassrun::runDir(p);
    // The speed for the frames left.
    std::int32_t v;
    // Within 4096 of the goal (0x1000000 is its square), a lined-up mode 1 run is given frames(4)
    // - 1 extra and so comes in slower. Otherwise frames are taken off, more of them when an
    // action is saved, so that he arrives early.
    if (plpassrun::mode(p) == 1 && d8(p.st.baseFacing, runDir) <= 32 && d8(b.dir, f.A) <= 16 &&
        p.st.goalDistSq <= 0x1000000)
        v = framesSpeed(f.D, f.N + frames(4) - 1);
    else
        v = framesSpeed(f.D, f.N - (p.st.savedAction != 255 ? frames(8) : frames(2)));
    const std::uint32_t forced = plcStickWord();
    // The stick cut and the turning cut exclude each other, and the stick wins. It takes 6000 down
    // to 4800; the other, for a player facing well off the point with time in hand, takes 5000
    // down to 3750.
    if (forced != 0 && b.speed < 8192 && f.N <= frames(24) && d8(plPadDirectionAngle(forced), p.st.ballAngle) <= 32)
        v = v * 80 / 100;
    else if (v <= 5375 && d8(f.A, p.st.facing) >= 48 && f.N > frames(32))
        v = v * 75 / 100;
    // Tested after the cuts, so a reduced speed can end mode 1: 5000 cut to 3750 is under the 3840
    // limit.
    if (v < 3840 && f.D < 640 && plpassrun::mode(p) == 1 && d8(p.st.moveDir, p.st.facing) > 31)
        plpassrun::mode(p) = 0;
    if (f.D < 640 && d8(p.st.facing, p.st.ballAngle) > 87 && v > 6400)
        v = 6400;
    const std::int32_t* t = passTarget();
    const std::uint16_t heading = p.steerHeading(static_cast<float>(t[0]), static_cast<float>(t[1]));
    if (p.isSyncOwner() && plpassrun::moveModeHold(p) == 0) {
        // The hold first, as in the pursuit: a slow ball rolling ahead
        // doubles it in the choice.
        plpassrun::moveModeHold(p) = static_cast<std::uint8_t>(frames(4));
        plpassrun::moveMode(p) =
            static_cast<std::uint16_t>(p.choosePassRunMoveB(f.D, v, p.st.ballAngle, f.A, f.N));
    }
    const std::int32_t mode = plpassrun::moveMode(p);
    if (mode == 2)
        runByMode(f, mode, heading, std::max(v, 2560));
    else if (mode == 7)
        runByMode(f, mode, heading, std::max(v, 3072));
    else {
        // Each move has its own lowest speed: 2560 for mode 2, 3072 for mode 7 and 3584 here. The
        // jostle is tested after the move, on the direction that the move has left.
        runByMode(f, mode, heading, std::max(v, 3584));
        if (d8(p.st.moveDir, p.st.facing) > 47)
            p.startJostle();
    }
    // After the move.
    if (p.turnEndCheck(f.D, 96) != 0) {
        std::int32_t* tt = passTarget();
        // On arrival the target is pushed 32 along the ball's direction, so the short run that
        // follows still has a point ahead of it. When the ball's bearing and direction are nearly
        // opposite, the target stays and the mode drops to 0.
        if (d8(p.st.ballAngle, b.dir) <= 120) {
            float x = static_cast<float>(tt[0]), z = static_cast<float>(tt[1]);
            along(x, z, b.dir, 32.0f);
            tt[0] = chasecommon::roundToInt(x);
            tt[1] = chasecommon::roundToInt(z);
        } else
            plpassrun::mode(p) = 0;
        toSub(p, 2);
        return;
    }
    bool fresh = false;
    float* rp = resultPoint();
    // A plan is made only when no stored ball target answers. The fresh flag matters below,
    // because the well-ahead test applies only to a plan made on this frame.
    if (!p.getBallTarget(&p)) {
        p.findInterceptFrame(plpassrun::mode(p) != 0 ? 6080 : p.st.topSpeed * 95 / 100, 0, 192, -320);
        fresh = true;
    }
    bool wellAhead = false;
    if (fresh && p.st.ballDist > 223 && d8(p.angleToPoint(rp[0], rp[2]), runDir) <= 80) {
        const std::int64_t toPlan = sqDist(b.pos[0], b.pos[2], rp[0], rp[2]);
        const std::int32_t toTarget =
            roundDist(static_cast<float>(t[0]) - b.pos[0], static_cast<float>(t[1]) - b.pos[2]) + 192;
        const std::int32_t dPlan = roundDist(rp[0] - p.st.pos[0], rp[2] - p.st.pos[2]);
        // Either the planned point lies at least 192 further from the ball than the pass target
        // and would need over 512 more than his top speed, or he is already facing the run at
        // above 5887. Both send him to the meeting now.
        if ((toPlan >= static_cast<std::int64_t>(toTarget) * toTarget &&
             framesSpeed(dPlan, b.targetFrame) > p.st.topSpeed + 512) ||
            (d8(runDir, p.st.facing) <= 48 && p.st.speed > 5887))
            wellAhead = true;
    }
    if (f.N == 1 || p.chaseNeedsReapproach() != 0 || wellAhead) {
        toMeeting(f, true);
        return;
    }
    // With an action already saved the touch decision is not repeated here.
    if (p.st.savedAction == 255 &&
        (p.st.kickClock > static_cast<float>(frames(32)) || d8(runDir, p.st.facing) <= 33 || f.N <= frames(40)))
        p.decideBallTouch(f.h, runDir, 1);
}

void stepFastEntry(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    p.addStamina(-200);
    plpassrun::runFlag(p) = 0;
    plpassrun::kickTargetX(p) = 0;
    plpassrun::cursorAtStart(p) = gameIsCursorPlayer(&p) ? 1 : 0;
    p.st.turnRate = 0;
    p.st.pos[1] = 0.0f;
    p.st.kickPower = 0;
    plpassrun::touchHold(p) = 0;
    p.st.savedAction = 255;
    postPassTarget(p);
    p.postPosition();
    plpassrun::mode(p) = 1;
    p.moveStepB();
    p.st.contactState = 3;
    plpassrun::mark(p) = 0;
    plpassrun::runSpeed(p) = p.st.topSpeed;
    // For touch kind 6 the pass target is left as it was given. Otherwise the planner's answer is
    // read from the result point and rounded into the pass target, which must happen before the
    // aim below.
    if (p.isSyncOwner() && b.touchKind != 6) {
        resultToPassTarget();
        p.meetPointPlanner(b.dir, p.st.ballAngle, b.speed, p.st.pos[0], p.st.pos[2], b.vspeed, 0);
        const float* rp = resultPoint();
        std::int32_t* t = passTarget();
        t[0] = chasecommon::roundToInt(rp[0]);
        t[1] = chasecommon::roundToInt(rp[2]);
    }
    f.aim();
    const std::int32_t v = framesSpeed(f.D, f.N - 1);
    // A run this slow needs no fast entry and goes back to the ordinary start. stepStart does not
    // itself write the mode, so the 1 set above carries over to stepPlan, which then plans with 5
    // instead of 0.
    if (p.isSyncOwner() && v <= 3328) {
        p.st.subState = 0;
        return;
    }
    p.setPassRunStartDelay(b.dir);
    // Must follow setPassRunStartDelay, so that this fixed wait is the one that stands.
    if (b.touchKind == 6)
        p.st.waitTimer = static_cast<std::uint8_t>(frames(12));
    p.st.subState = 17;
}

void stepDelay(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    p.st.contactState = 3;
    p.moveStepB();
    // The hold ends early once the point is within 512, even with time left on the timer.
    if (p.st.waitTimer != 0 && f.D > 512)
        return;
    // 1. The back-off direction leans from the run toward the ball.
    std::int32_t* t = passTarget();
    // Taken before the target is moved; the later aim changes f.A, but runDir has to keep the
    // original line.
    const std::uint16_t R = f.A;
    plpassrun::runDir(p) = R;
    const std::int32_t c = plAngleDiff(b.lastDir, R);
    std::uint16_t back = R;
    if (c < 6144)
        back = plTurnToward(f.h, R, static_cast<std::uint16_t>(6144 - c));
    // The unshifted point is recorded here, before the back-off below moves the pass target.
    p.st.targetX = static_cast<float>(t[0]);
    p.st.targetZ = static_cast<float>(t[1]);
    // 2.
    const float gx = 13465.0f * static_cast<float>(p.st.attackDir);
    // The back-off is skipped for a target closer than 5120 (0x1900000 is its square) to the point
    // at x = 13465 on the attacking side, unless the ball's vertical speed is below -7520.
    if (b.vspeed < -7520.0f || sqDist(static_cast<float>(t[0]), static_cast<float>(t[1]), gx, 0.0f) >= 0x1900000) {
        float x = static_cast<float>(t[0]), z = static_cast<float>(t[1]);
        along(x, z, back, -static_cast<float>(p.scaleByStature(128)));
        t[0] = chasecommon::roundToInt(x);
        t[1] = chasecommon::roundToInt(z);
    }
    // 3. A new hold.
    std::int32_t w = p.st.speedPenalty / 2 - gameRandomBelow(p.st.skillA / 20) + 4;
    if (d8(back, p.st.facing) > 79) {
        Player* holder = plcPlayerAt(plcHolderSlot());
        // Facing well away from the back-off line costs extra waiting, less so with a good
        // relation to the holder: 48 adds (98 - 48) / 10 = 5, while no holder counts as 0 and adds
        // 9. The cap applies to this case only.
        w += (98 - (holder != nullptr ? p.relationTo(holder) : 0)) / 10;
        w = std::min(w, frames(32));
    }
    // The random part can exceed the rest and turn w negative, so it is floored before the
    // conversion, and the result is then fitted to the byte timer.
    p.st.waitTimer = static_cast<std::uint8_t>(std::clamp(frames(std::max(w, 0)), 0, 255));
    // 4.
    f.aim();
    const std::int32_t n = f.N - frames(2);
    // Chosen here and read by stepRunIn, where 4 selects steerRun and the other value
    // updateLocomotion.
    plpassrun::moveMode(p) = framesSpeed(f.D, n) < 3840 ? 4 : 2;
    toSub(p, 18, 2);
    // 5.
    if (b.touchKind != 1 && b.touchKind != 6) {
        p.setAction(24, 0);
        p.postSyncEvent(3);
    }
}

void stepRunIn(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    // 1.
    postPassTarget(p);
    f.aim();
    p.addStamina(-200);
    p.st.contactState = 3;
    // 2.
    const std::int32_t s = framesSpeed(f.D, f.N);
    if (b.speed > p.st.topSpeed)
        f.h = plTurnToward(f.h, f.A, 12800);
    // 3.
    const std::uint16_t runDir = plpassrun::runDir(p);
    if (p.runAlongside(runDir, s) == 0) {
        if (plpassrun::moveMode(p) == 4)
            p.steerRun(runDir, f.h, s, f.D);
        else
            p.updateLocomotion(runDir, f.h, s, f.D);
    }
    // The steering above may have bent f.h toward the point. It is put back onto the ball here,
    // because the side-step and the touch decision need the ball's bearing.
    f.h = p.angleToPoint(b.pathX[0], b.pathZ[0]);
    const std::int32_t off = lateralOffset(p, b);
    const std::int32_t g = plAngleDiff(b.dir, f.A);
    // 4. The side-step onto the ball's line.
    const std::uint16_t endDir = b.pathDir[pathIndex(f.N)];
    const bool starts = d8(endDir, runDir) <= 16 && d8(endDir, p.st.baseFacing) <= 16 && off <= 255 &&
                        d8(f.A, p.st.baseFacing) >= 8 && g >= 513 && g <= 8192 && b.speed > 4096;
    // Mode 5 latches: once the strict start test has passed, later frames go on without it. The
    // start accepts an offset up to 255, but the player is shifted only while it is under 160.
    if (plpassrun::mode(p) == 5 || starts) {
        plpassrun::mode(p) = 5;
        if (off < 160)
            moveBy(p, sideOfBall(b.dir, f.h), static_cast<float>(frameFactorRound(4.0f)));
    }
    // 5.
    if (f.D > 127) {
        if (p.st.waitTimer == 0) {
            plpassrun::replanMark(p) = 255;
            toSub(p, 20);
        }
        if (b.touchKind != 1 && b.touchKind != 6) {
            p.setAction(24, 0);
            p.postSyncEvent(3);
        }
        p.decideBallTouch(f.h, plpassrun::runDir(p), 1);
    } else {
        // Close to the point the long run takes over. Writing mode 1 also ends the side-step
        // latch.
        plpassrun::mode(p) = 1;
        plpassrun::moveMode(p) = 2;
        toSub(p, 3);
    }
}

void stepTurnFinish(Frame& f)
{
    Player& p = f.p;
    p.addStamina(-200);
    p.st.turnRate = 256;
    if (p.anime == nullptr || p.anime->isFinished()) {
        plMotionReplayBlend(p.anime);
        p.st.subState = 21;
        plpassrun::mark(p) = 0;
    } else
        p.updateMotionSpeed();
}

void stepReplanTurn(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    // 1.
    p.makeTeamMatesGiveWay(0);
    const std::int32_t off = lateralOffset(p, b);
    // The offset limit shrinks as the ball nears: at f.N = 40 it is 4 * 40 - 32 = 128, and from 72
    // upward the flat 256 decides.
    if ((f.N <= 16 || off >= 256 || off >= 4 * f.N - 32) && p.st.waitTimer < 255)
        ++p.st.waitTimer;
    plpassrun::mark(p) = 0;
    // 2.
    if (p.turnEndCheck(f.D, 192) == 0 || (f.N <= 1 && d8(b.dir, p.st.ballAngle) <= 48)) {
        // The run is stepped at once as well as selected, so the player does not lose a frame
        // standing between the two sub-states.
        p.st.subState = 2;
        stepRun(f);
        return;
    }
    p.checkLetBallRun();
    const std::uint16_t runDir = plpassrun::runDir(p);
    const std::int32_t mode = plpassrun::mode(p);
    // 3.
    if (mode == 1) {
        if (f.N >= frames(18) && p.st.waitTimer == 0 && p.chaseNeedsReapproach() != 0) {
            p.st.contactState = 3;
            p.st.waitTimer = static_cast<std::uint8_t>(frames(4));
            p.st.subState = 4;
            p.decideBallTouch(f.h, runDir, 1);
            p.postSyncEvent(3);
            return;
        }
        std::uint16_t u = runDir;
        // With the ball well off the line and time left, he turns to whichever of f.h and his
        // present facing lies nearer the run, not to the run line itself.
        if (d8(b.dir, u) > 48 && f.N > frames(14))
            u = d8(f.h, u) < d8(u, p.st.facing) ? f.h : p.st.facing;
        if (p.canStartRun() != 0)
            p.startTurn(u);
        p.st.contactState = 5;
        p.decideBallTouch(u, runDir, 1);
    } else if (mode == 3 || mode == 4) {
        // 4. The one-two.
        postPassTarget(p);
        f.aim();
        resultToPassTarget();
        if (p.chaseShieldRun(f.h) == 0 && p.canStartRun() != 0)
            p.startTurn(f.h);
        // The mark set here lasts only while he is without the ball; the end of the step clears it
        // for the possessor.
        plpassrun::mark(p) = 1;
        if (b.touchKind != 1) {
            p.setAction(24, 0);
            p.postSyncEvent(3);
        } else
            p.decideBallTouch(f.h, runDir, 1);
    } else {
        // 5.
        postPassTarget(p);
        f.aim();
        p.st.contactState = 1;
        resultToPassTarget();
        if (p.chaseShieldRun(f.h) == 0) {
            if (p.turnEndCheck(f.D, 40) == 0)
                p.steerRun(f.A, f.h, 3840, f.D);
            else if (p.canStartRun() != 0)
                p.startTurn(f.h);
        }
        // Refreshed each frame in this branch, so the touch decision below and later steps use
        // where he now faces, not the line of the finished run.
        plpassrun::runDir(p) = d8(p.st.baseFacing, p.st.facing) <= 32 ? p.st.baseFacing : p.st.facing;
        if (p.isSyncOwner() && p.st.waitTimer == 0 && p.chaseNeedsReapproach() != 0) {
            p.st.waitTimer = static_cast<std::uint8_t>(frames(4));
            p.st.contactState = 3;
            toSub(p, 4);
        }
        p.decideBallTouch(f.h, plpassrun::runDir(p), 1);
    }
    // 6.
    if (plcIsPossessor(p))
        plpassrun::mark(p) = 0;
}

void stepLetRun(Frame& f)
{
    Player& p = f.p;
    Ball& b = f.b;
    // 1.
    p.st.contactState = 3;
    plpassrun::mark(p) = 1;
    // 2. Run alongside the ball a metre ahead of where it will be.
    const std::int32_t i8 = pathIndex(frames(8));
    float x = b.pathX[i8], z = b.pathZ[i8];
    along(x, z, b.dir, 1024.0f);
    postAndReadBack(p, x, z);
    std::uint16_t A = p.angleToPoint(x, z);
    // 3.
    const std::int32_t limit = std::min(frames(48), kBallPathFrames - 1);
    std::int32_t j = limit;
    // Finds the first path point whose bearing from the player is nearly the ball's own direction,
    // which is where he falls in line with it. If none qualifies, j stays at the limit, which
    // never passes the last path entry.
    for (std::int32_t i = 0; i < limit; ++i)
        if (d8(p.angleToPoint(b.pathX[i], b.pathZ[i]), b.dir) <= 16) {
            j = i;
            break;
        }
    // 4.
    const std::int32_t full = 6400 - 12 * p.st.speedPenalty;
    // The ball's speed halfway to that point sets the pace, capped by his own: a penalty of 20
    // gives 6400 - 240 = 6160. The next test lifts him to the full cap when the ball would still
    // outrun him at the point.
    std::int32_t v = std::min(full, b.pathSpeed[pathIndex(j / 2)]);
    if (full < b.pathSpeed[pathIndex(j)] && d8(b.dir, A) <= 48)
        v = full;
    // 5.
    if (p.st.speed > 2048 && p.st.turnRate == 0)
        A = plTurnToward(A, p.st.heldFacing, 4096);
    p.updateLocomotion(A, f.h, v, 1024);
    // 6.
    if (p.st.savedAction == 255 &&
        (p.st.kickClock >= static_cast<float>(frames(32)) || d8(plpassrun::runDir(p), p.st.facing) < 33 ||
         f.N <= frames(40)) &&
        p.decideBallTouch(f.h, plpassrun::runDir(p), 1) != 0)
        return;
    // 7.
    plpassrun::runDir(p) = p.st.facing;
    // Once the ball is nearly in line he goes on to sub-state 22. The looser limit of 48 is
    // accepted only when his movement already matches the direction he was steered in.
    if (d8(f.h, b.dir) < 33 || (d8(f.h, b.dir) <= 48 && d8(p.st.moveDir, A) <= 2)) {
        p.st.contactState = 3;
        p.st.subState = 22;
        plpassrun::mark(p) = 0;
    }
}

// The closing steps of every frame that reaches the end of its step.
void frameEnd(Player& p)
{
    p.isContactFrame();
    // Updated before it is shown, so the gauge displays this frame's power.
    p.updateKickPower();
    p.showKickPower(p.st.kickPower);
    p.decideNextAction(7);
    p.postSyncEvent(30);
}

}  // namespace

// Runs once per frame: aims, settles the one-two and the loss of the ball, then runs one
// sub-state. Those two early exits skip frameEnd, whereas a return inside a step still reaches it.
void Player::stepPassRun()
{
    Ball* ball = theBall();
    if (ball == nullptr)
        return;
    Frame f{*this, *ball};
    // The approach's steering hold runs down while the run goes on.
    if (plpassrun::touchHold(*this) != 0)
        --plpassrun::touchHold(*this);
    // 1-2.
    setHeadLook(1);
    setEyeLook(1);
    // Set afresh before the switch because steps may bend f.h for their own steering; each frame
    // starts again from the ball's bearing.
    f.h = st.ballAngle;
    f.aim();
    // 3. A one-two return.
    const std::int32_t mode = plpassrun::mode(*this);
    // A one-two is served only while no action is saved. Once the touch kind is no longer 1 the
    // return is off and the player goes to action 24; until then the button bit is raised on each
    // such frame.
    if ((mode == 3 || mode == 4) && st.savedAction == 255) {
        plpassrun::mark(*this) = 1;
        if (ball->touchKind != 1) {
            setDirect(*this, 24, 0);
            return;
        }
        st.buttonInput |= mode == 3 ? 0x1000u : 0x2000u;
    }
    // 4.
    addStamina(-200);
    // 5. The other side has the ball.
    if (isOffBall()) {
        // A loose ball that he is already facing is taken up as action 27; otherwise he makes one
        // more move step and leaves for action 24.
        if (chasecommon::nobodyHolds() && d8(st.facing, st.ballAngle) <= 48) {
            plpassrun::entrySubState(*this) = 255;
            setAction(27, 0);
        } else {
            moveStepB();
            setDirect(*this, 24, 0);
        }
        postSyncEvent(3);
        return;
    }
    // A sub-state written by a step normally takes effect on the next frame. Values without a case
    // do nothing here but still get the closing steps.
    switch (st.subState) {
    case 0: stepStart(f); break;
    case 1: stepPlan(f); break;
    case 2: stepRun(f); break;
    case 3: stepLongRun(f); break;
    case 4: case 25: stepMeet(f); break;
    case 16: stepFastEntry(f); break;
    case 17: stepDelay(f); break;
    case 18: stepRunIn(f); break;
    case 20: stepApproach(f); break;
    case 21: stepAlongPath(f); break;
    case 22: stepFinal(f); break;
    case 24: stepTurnFinish(f); break;
    case 32: stepReplanTurn(f); break;
    case 128: stepLetRun(f); break;
    default: break;
    }
    frameEnd(*this);
}

}  // namespace game
