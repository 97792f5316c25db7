// The pass run's judgements and small plans: whether the runner must come
// at the ball anew, the shielding run, the let-ball-run test, the two mode
// choices, the start delay, the speed to a low ball, the path clip at the
// target and the meeting-point plan.
#include "prg/game/player/actions/gamePlayerPassRunCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

using namespace passrun;

namespace {

std::int32_t comLevelSetting()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->aiFrame.comLevelSetting : 0;
}

// The side is 0 or 1, so the XOR with 1 turns one into the other.
std::uint8_t otherSide(const Player& p) { return chasecommon::sideOf(p) ^ 1; }

// Reads the first slot of the other side's candidate pair and makes no pick itself, so the answer
// is only as fresh as the last fill of that pair. Callers must expect null.
Player* firstCandidate(const Player& p)
{
    const std::uint8_t* pair = gameAiCandidatePair(otherSide(p));
    return pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
}

}  // namespace

// ------------------------------------------------------------ re-approach

std::int32_t Player::chaseNeedsReapproach()
{
    Ball* b = theBall();
    if (b == nullptr)
        return 0;
    // The test plans the ball targets it compares; the caller's plan (the
    // result point and the interception frame) is left as it was.
    float* rp = resultPoint();
    const float keep[3] = {rp[0], rp[1], rp[2]};
    const std::uint8_t keepFrame = b->targetFrame;
    // The tests return from many places, so the saved plan is put back here, once, after whichever
    // of them decided.
    const std::int32_t r = reapproachTests(*b);
    rp[0] = keep[0];
    rp[1] = keep[1];
    rp[2] = keep[2];
    b->targetFrame = keepFrame;
    return r;
}

// The tests run in order and the first that decides wins: 1 asks for a new approach, 0 keeps the
// present run. The order carries meaning, since a later test may take for granted what an earlier
// one has ruled out. Call it through chaseNeedsReapproach, because it plans on the shared result
// point and does not restore it.
std::int32_t Player::reapproachTests(Ball& b)
{
    const std::int32_t N = pathLength(b);
    // Read before any planning below: test 18 compares this earlier frame with the one the ball
    // holds after the target has been planned again.
    std::int32_t fr = b.targetFrame;
    const bool computer = st.controlKind != 0;
    const Player* O = chasecommon::opposingLead(*this);
    // 1. Deep on his own side near a post's line after a re-plan.
    if (st.action == 11 && st.subState == 32 && st.pos[0] * static_cast<float>(st.attackDir) < -13241.0f &&
        std::fabs(std::fabs(st.pos[2]) - 939.0f) < 224.0f)
        return 1;
    // 2.
    if (computer && comLevelSetting() <= 2)
        return 0;
    // 3. He runs with the ball.
    if (st.speed >= 3072 && d8(st.ballAngle, b.dir) <= 32 && d8(st.facing, b.dir) <= 48 && d8(st.moveDir, b.dir) <= 48)
        return 0;
    // 4.
    if (computer && O != nullptr && st.distSqTo[O->st.slot] <= 0x40000 &&
        d8(st.angleTo[O->st.slot], st.ballAngle) >= 112)
        return 0;
    // 5.
    float* rp = resultPoint();
    getBallTarget(this);
    // How far the way to the newly planned point lies off his present movement, in 256ths of a
    // turn; test 17 uses it.
    const std::int32_t a = d8(angleToPoint(rp[0], rp[2]), st.moveDir);
    // 6. A slow ball that does not come to him.
    const std::int32_t f16 = pathIndex(frames(16));
    if (st.ballDist > 512 && st.kickClock >= static_cast<float>(frames(32)) &&
        distSqToPoint(b.pathX[f16], b.pathZ[f16]) > 0x10000 && d8(st.ballAngle, st.facing) <= 32) {
        const std::int32_t i = pathIndex(fr);
        // Half the vertical speed counts on top of the ground speed, so a bouncing ball rates as
        // faster than a rolling one. With a vertical speed of 2000 and a ground speed of 4000 the
        // sum is 5000, below 5120, and he goes anew.
        const std::int32_t v = std::abs(b.pathVspeed[i]) / 2 + b.pathSpeed[i];
        if (v < 5120)
            return 1;
        if (!isInMotionGroup0() && d8(b.dir, st.ballAngle) >= 124 && v <= 6144)
            return 1;
    }
    // 7.
    fr = std::max(fr, N);
    // 8.
    const std::int32_t k = frames((99 - datmanScaleAbove(ability(8), 50)) / 10 + 12);
    // A better ability shortens the wait after the kick: a scaled value of 99 gives frames(12),
    // one of 49 gives 50 / 10 + 12, so frames(17). Up to and including that moment the present run
    // stands.
    if (!(st.kickClock > static_cast<float>(k)))
        return 0;
    // 9.
    if (st.ballDist < 256)
        return 0;
    // 10. The other side's nearest runs alongside him.
    plAiPickNearestTwoOfSide(this, otherSide(*this), 0);
    // The pair was filled just above, so this is a current pick. Tests 14, 16 and 17 reuse Q, and
    // each checks for null because there may be no candidate. The distance limit 0x19000 is 320
    // squared.
    Player* Q = firstCandidate(*this);
    if (Q != nullptr && d8(st.facing, Q->st.facing) <= 56 && st.distSqTo[Q->st.slot] <= 0x19000 &&
        Q->st.speed >= 3200)
        return 1;
    // 11.
    if (st.kickClock < static_cast<float>(frames(20)))
        return 0;
    // 12.
    if (d8(st.baseFacing, plpassrun::runDir(*this)) >= 48 && N >= frames(80) && b.speed < 5120)
        return 1;
    // 13. A person.
    if (!computer) {
        // Almost standing, with the ball at most 16 path frames away, he waits for it instead of
        // starting again.
        if (st.speed < 1024 && N > 1 && N <= 16)
            return 0;
        // Adding 0x8000 turns the ball's direction round, so this asks whether the stick is pushed
        // back up the ball's line. If so, the answer is final for a person, and it is 0 only when
        // he is faster than 3584, moves at least 72/256 off the ball and has it within 640.
        const std::uint32_t forced = plcStickWord();
        if (forced != 0 && (st.stickInput & 0x200u) == 0 && d8(b.dir, st.ballAngle) >= 80 &&
            d8(plPadDirectionAngle(forced), static_cast<std::uint16_t>(b.dir + 0x8000)) <= 40)
            return (st.speed <= 3584 || d8(st.ballAngle, st.moveDir) < 72 || st.ballDist >= 640) ? 1 : 0;
    }
    // Test 7 raised fr to at least the path length, so the compared point does not lie before the
    // path's end.
    const std::int32_t fi = pathIndex(fr);
    // 14. A computer player whom Q beats to the ball's point.
    if (computer && Q != nullptr) {
        // Both men are carried forward fr frames at their present velocity, and squared distances
        // are enough to compare them. On a tie the tests go on.
        const float f = static_cast<float>(fr);
        const std::int64_t d1 = sqDist(st.pos[0] + f * st.vel[0], st.pos[2] + f * st.vel[2], b.pathX[fi], b.pathZ[fi]);
        const std::int64_t d2 =
            sqDist(Q->st.pos[0] + f * Q->st.vel[0], Q->st.pos[2] + f * Q->st.vel[2], b.pathX[fi], b.pathZ[fi]);
        if (d1 > d2)
            return 1;
    }
    // 15.
    if (d8(b.dir, st.ballAngle) >= 120 && st.speed > 5376 && d8(st.moveDir, st.ballAngle) <= 16)
        return 1;
    if (Q != nullptr) {
        // 16. Q's interception.
        if (!Q->getBallTarget(this))
            Q->findInterceptFrame(Q->st.topSpeed, 0, 96, -256);
        // Taken after Q's planning, which works on the shared result point; an earlier copy could
        // hold the runner's own target instead.
        const float Rx = rp[0], Rz = rp[2];
        // Q is fast but heads more than a quarter turn away from the point, so he is no reason to
        // hurry, provided he runs with the ball or is still 320 or more from the point.
        if (Q->st.speed > 3584 && d8(Q->st.moveDir, Q->angleToPoint(Rx, Rz)) > 64 &&
            (d8(Q->st.moveDir, b.dir) <= 32 || Q->distSqToPoint(Rx, Rz) >= 0x19000))
            return 0;
        // 17.
        const auto dq = static_cast<std::int32_t>(std::lround(std::sqrt(static_cast<double>(st.distSqTo[Q->st.slot]))));
        // The faster Q is compared with the runner, the sooner he counts as a threat. Q at 6400
        // against 3200 gives 3200 / 32 + 512 = 612; with the speeds swapped the limit falls to
        // 412.
        if (dq <= (Q->st.speed - st.speed) / 32 + 512 &&
            (st.speed < 1024 || (d8(st.ballAngle, st.moveDir) <= 32 && a <= 32)))
            return 1;
    }
    // 18.
    if (computer && fr + frames(4) > b.targetFrame)
        return 1;
    return 0;
}

// ------------------------------------------------------------ the shielding run

std::int32_t Player::chaseShieldRun(std::uint16_t direction)
{
    // 1.
    if (distToNearestOpponent() > 409600)
        return 0;
    // The caller must have planned the result point already, since the run starts from what stands
    // there. Step 2 may move it in place.
    float* rp = resultPoint();
    // 2.
    Player* O = firstCandidate(*this);
    if (O != nullptr) {
        // If the opponent stands on the far side of the point, within a quarter turn of the way
        // there, and at least a quarter turn off the ball as the runner sees it, the point is
        // pulled 64 toward the ball and so away from him.
        const std::uint16_t d = angleToPoint(rp[0], rp[2]);
        const std::uint16_t fromPoint = angleFromTo(rp[0], rp[2], O->st.pos[0], O->st.pos[2]);
        if (d8(fromPoint, d) <= 64 && d8(st.angleTo[O->st.slot], st.ballAngle) > 63)
            along(rp[0], rp[2], st.ballAngle, 64.0f);
    }
    // 3.
    const std::uint16_t l = angleToPoint(rp[0], rp[2]);
    // Heading and distance are measured after the shift of step 2, so the motion ends at the moved
    // point.
    const std::int32_t w = roundDist(rp[0] - st.pos[0], rp[2] - st.pos[2]);
    // 4.
    std::uint16_t v = direction;
    // Only an opponent within 320 (102400 is its square) who is farther from the ball than the
    // runner bends the given direction. It turns toward the line from opponent to runner, which
    // leaves the opponent behind his back.
    if (O != nullptr && O->distSqToPoint(st.pos[0], st.pos[2]) <= 102400 && st.ballDist < O->st.ballDist) {
        const std::uint16_t oToMe = O->angleToPoint(st.pos[0], st.pos[2]);
        v = plTurnToward(direction, oToMe, 4096);
    }
    // 5.
    startMotion865(l, v, static_cast<std::int32_t>(std::lround(2.0f * static_cast<float>(w) * plcSpeedScale())), w);
    // 6.
    plpassrun::moveMode(*this) = 5;
    plpassrun::moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
    startJostle();
    return 1;
}

// ------------------------------------------------------------ let the ball run

void Player::checkLetBallRun()
{
    const Ball* b = theBall();
    if (b == nullptr || b->speed <= 0x3000)
        return;
    // Runs given by the starter with modes 2 to 4 must not be turned into a let-ball-run.
    const std::int32_t m = plpassrun::mode(*this);
    if (m == 2 || m == 3 || m == 4 || st.speed <= 4352)
        return;
    // The ball crosses the move direction from the other side.
    const std::int32_t cross = d8(b->dir, st.moveDir);
    // The two side tests must differ, or the ball is already moving away from his line. With a
    // move direction of 0, a ball at 0xC000 rolling toward 0x4000 passes, while one at 0x4000
    // rolling toward 0x4000 is refused.
    if (cross < 40 || cross > 104 || onLeft(st.ballAngle, st.moveDir) == onLeft(b->dir, st.moveDir))
        return;
    if (st.ballDistSq > 640 * 640)
        return;
    // A faster runner decides earlier: at 6400 without penalty the ball must be within frames(8),
    // at 8448 within 2048 / 512 + 8, so frames(12).
    const std::int32_t need = frames((12 * st.speedPenalty + st.speed - 6400) / 512 + 8);
    if (pathLength(*b) > need)
        return;
    // 0xFFFF means there is no input direction to respect. Any other direction must lie within
    // 24/256 of the ball, or the player is steering elsewhere.
    const std::uint16_t stick = plInputDirection(this);
    if (stick != 0xFFFF && d8(stick, st.ballAngle) > 24)
        return;
    st.subState = 128;
}

// ------------------------------------------------------------ mode choices

std::int32_t Player::choosePassRunMove(std::int32_t d, std::int32_t v, std::int32_t a1, std::int32_t a2)
{
    // The mode in force takes part in the choice, so mode 4 is easier to keep than to enter and
    // does not flicker at a limit.
    const std::int32_t mode = plpassrun::moveMode(*this);
    const std::int32_t N = theBall() != nullptr ? pathLength(*theBall()) : 0;
    // 1.
    if (v >= 7424 - 12 * st.speedPenalty && d > 512) {
        if (d < 384 && a1 >= 80)
            return 2;
        if (d >= 1536 || a1 < 80 || a2 <= 80)
            return 0;
        return 4;
    }
    // 2-8.
    if (d > 768)
        return 2;
    // From here on he is within 768, and either below the speed limit of test 1 or within 512. A
    // re-approach holds on to mode 2 instead of changing it close to the ball.
    if (plpassrun::mode(*this) == 1 && mode == 2)
        return 2;
    if ((mode == 4 && v < 6400 - 12 * st.speedPenalty) || (mode != 1 && d < 192))
        return 4;
    // Keeping mode 4 depends on a2 alone: with a2 at 60 it stays up to 2 * 60 + 320 = 440. The
    // next test admits it up to 4 * 60 + 384 = 624, but then a1 must exceed 40.
    if (2 * a2 + 320 >= d && mode != 1 && mode == 4)
        return 4;
    if ((4 * a2 + 384 >= d && a1 > 40) || v < 4865)
        return 4;
    if (frames(32) < N || a1 <= 40 || a2 < 48)
        return 1;
    return 4;
}

// Picks how the run ends, as a code from 0 to 7, with the first matching test deciding. The cheap
// tests on time and angle stand in front of the re-approach question, which plans ball targets and
// is asked only when they pass.
std::int32_t Player::choosePassRunFinish(std::uint16_t p, std::uint16_t a, std::uint16_t bAngle, std::int32_t s,
                                         std::int32_t d, std::int32_t e)
{
    const Ball* b = theBall();
    if (b == nullptr)
        return 0;
    const std::int32_t N = pathLength(*b);
    const bool low = ballLow(*b);
    const std::int32_t m = d8(bAngle, plpassrun::runDir(*this));
    const float kc = st.kickClock;
    if (kc >= static_cast<float>(frames(24)) && d8(a, bAngle) <= 32 && d8(p, a) <= 16)
        return 1;
    if ((b->stateFlags == 0 || kc >= static_cast<float>(frames(32))) && (N >= frames(16) || low) &&
        chaseNeedsReapproach() != 0)
        return 6;
    if (s < 4352 && kc >= static_cast<float>(frames(32)) && b->speed < 6400)
        return 7;
    if (kc < static_cast<float>(frames(16)) && b->speed >= 8192)
        return 0;
    // Below this line the ball has at most frames(32) left, which the distance tests rely on.
    if (N > frames(32))
        return 0;
    if (d < 64 || N <= frames(2))
        return 2;
    if (d < 128 && m <= 16)
        return 3;
    if (!low && st.ballDist <= 512 && st.speed > 6400 - 12 * st.speedPenalty)
        return 4;
    if (low && m > 72)
        return 0;
    if (st.speed < 6400)
        return 0;
    // The distance is judged against e in two bands. With e at 100, a d of 324 or more gives 4,
    // while 229 to 323 gives 5, and that only within the last frames(16).
    if (d >= e + 224)
        return 4;
    if (N > frames(16))
        return 0;
    if (d > e + 128)
        return 5;
    return 0;
}

// ------------------------------------------------------------ start delay

void Player::setPassRunStartDelay(std::uint16_t direction)
{
    // 1.
    std::int32_t w = std::min(static_cast<std::int32_t>(-st.kickClock), 8);
    // 2.
    const std::int32_t turn = d8(direction, st.facing);
    // Speed lengthens the wait here and standing still shortens it: 8192 adds 2, 0 takes off 2.
    if (turn <= 80 && st.ballDistSq <= 4096 * 4096)
        w += (st.speed - 4096) / 2048;
    else if (st.speed > 2048) {
        // A turn of 120 adds 120 / 32 = 3 and a random part bounded by 3, then another 120 / 16 =
        // 7 because it exceeds 112.
        w += gameRandomBelow(turn / 32) + turn / 32;
        if (turn > 112)
            w += turn / 16;
    }
    // 3.
    const std::int32_t b23 = ability(23);
    // An ability of 70 earns the shorter wait in 50 of 100 draws; at 20 or below it is never
    // earned.
    if (static_cast<std::int32_t>(sysRandomNext() % 100u) < b23 - 20)
        w -= gameRandomBelow(b23 / 20);
    // 4.
    w += (99 - datmanScaleAbove(ability(8), 50)) / 20;
    // 5.
    w = std::max(w, 0);
    // The timer is a byte, hence the cap at 255. The floor at 0 above matters just as much, since
    // a negative wait would wrap to a long one in the cast.
    st.waitTimer = static_cast<std::uint8_t>(std::min(frames(w), 255));
}

// ------------------------------------------------------------ speeds and paths

std::int32_t Player::speedToLowBall()
{
    const Ball* b = theBall();
    if (b == nullptr)
        return 0;
    const std::int32_t N = pathLength(*b);
    // Height is negative upward, so this seeks the first frame beyond the path length where the
    // ball is lower than 256 and slower than 9217. The result is the speed that covers the
    // distance in those i frames.
    for (std::int32_t i = std::max(N + 1, 1); i < kBallPathFrames; ++i) {
        if (b->pathY[i] > -256.0f && b->pathSpeed[i] < 9217)
            return framesSpeed(roundDist(b->pathX[i] - st.pos[0], b->pathZ[i] - st.pos[2]), i);
    }
    // With no such frame, or a path length that leaves none to search, he is timed to the last
    // predicted point.
    const std::int32_t last = kBallPathFrames - 1;
    return framesSpeed(roundDist(b->pathX[last] - st.pos[0], b->pathZ[last] - st.pos[2]), last);
}

void gameClipBallPathAtTarget()
{
    Ball* b = theBall();
    if (b == nullptr)
        return;
    const std::int32_t* t = plpassrun::passTarget();
    // The search goes beyond the present length, so the length can also grow: with 40 frames and
    // the first turned point at 45 it becomes 45.
    const std::int32_t end = std::min<std::int32_t>(b->pathLength + frames(16), kBallPathFrames - 1);
    for (std::int32_t i = 0; i <= end; ++i) {
        const std::uint16_t toTarget =
            angleFromTo(b->pathX[i], b->pathZ[i], static_cast<float>(t[0]), static_cast<float>(t[1]));
        if (d8(toTarget, b->dir) > 64) {
            // Kept at 1 or more, because the meeting-point planner reads 0 as having no path at
            // all.
            b->pathLength = static_cast<std::uint16_t>(std::max(i, 1));
            return;
        }
    }
}

void Player::planMeetPoint(std::int32_t ahead, std::int32_t mode)
{
    const Ball* b = theBall();
    if (b == nullptr)
        return;
    // The old target goes in first, so if the planner writes nothing, the copy back at the end
    // returns the same target.
    resultToPassTarget();
    const float f = static_cast<float>(ahead);
    // The runner is planned from where he will be after `ahead` frames: a velocity of 10 and 4
    // frames put him 40 further on.
    meetPointPlanner(static_cast<std::uint16_t>(b->dir + 0x8000), st.ballAngle, b->speed, st.pos[0] + f * st.vel[0],
                     st.pos[2] + f * st.vel[2], b->vspeed, mode);
    const float* rp = resultPoint();
    std::int32_t* t = plpassrun::passTarget();
    t[0] = chasecommon::roundToInt(rp[0]);
    t[1] = chasecommon::roundToInt(rp[2]);
}

}  // namespace game
