// Whether a player the ball comes to starts a reception now, which motion,
// aimed where and timed to which frame of the ball's path: three attempts
// with a later motion start each (lead 10, 8, 6), a height class by the
// ball's height at the contact frame, and the class's techniques in a fixed
// order until one passes the contact check.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace game {

// Decides once a frame whether a player begins to receive the ball. The entry method rejects cases
// that cannot lead to a reception, then fills one Recv with the angles, speeds and timing of the
// current attempt and hands it to one of four class functions. Each answers with an Outcome:
// started, try the next lead, or stop. Within a class, setUp has to come before the contact
// helpers, because they measure the motion, aim and mirror it was last given. Some results travel
// through globals: the mid class reads its aim and mirror from gameContactDir and
// gameContactMirror after a pick, and gameContactGiveUp turns a failed try into a full stop.
std::uint32_t gameContactMirror = 0;

namespace {

using namespace plrecv;

bool inList(std::int32_t v, std::initializer_list<std::int32_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// The per-call values of the decision.
struct Recv {
    Player& p;
    const Ball& ball;
    std::uint16_t a = 0;
    float sf = 1.0f;
    // savedSpeed is the player's speed before any attempt, kept so that the commits can tell how
    // much was lost. speed80 is 80 percent of it in integer arithmetic, so 5000 gives 4000.
    std::int32_t savedSpeed = 0, speed80 = 0, leadDist = 0;
    std::int32_t turnedBack = 0, stickFromGoal = 0, kickFlag = 0, flagK = 0;
    // per attempt
    std::int32_t L = 10, delay = 0, S = 0;
    // These are 16-bit angles that wrap at a full turn, so adding 0x8000 reverses one. turnBase is
    // the exception among the per-attempt values: it is set when L is 10 and the later attempts
    // reuse it.
    std::uint16_t aBall = 0, dir = 0, turnBase = 0, al = 0, u = 0;
    std::int32_t turnFull = 0;

    Recv(Player& pl, const Ball& b) : p(pl), ball(b) {}

    // The absolute difference drops the sign: going from 5000 to 4200 gives 800. Call it after the
    // commit has made its last speed change.
    std::int32_t shed() const { return std::abs(savedSpeed - p.st.speed); }
    // Read afresh on each call instead of cached, because decideBallReceive rewrites the stick
    // with setStick while it is deciding.
    bool stick() const { return plact::stick() != 0; }
};

// kNext lets the loop go on to the next shorter lead, kStarted makes the whole decision return 1,
// and kStop returns 0 without trying the remaining leads.
enum Outcome { kNext, kStarted, kStop };

// The high, mid and low commits share the frame and timing writes.
void commitCommon(Recv& R, std::int32_t subState)
{
    // Runs last in a commit, once the motion is started and the speed is settled, since the shed
    // speed is computed here from p.st.speed. The ball action is saved ahead of the write of
    // action 14.
    Player& p = R.p;
    p.saveBallAction();
    plact::ballStance(p) = 3;
    plact::writeAction(p, 14, static_cast<std::uint16_t>(subState));
    dashFlag(p) = 0;
    speedShed(p) = R.shed();
    p.anime->setBlend(8, 2);
    p.postSyncEvent(2);
}

Outcome highClass(Recv& R)
{
    Player& p = R.p;
    const Ball& b = R.ball;
    if (R.kickFlag != 0)
        return kNext;
    {
        // Three results matter: 1 means the flick has started, 2 abandons this lead, and anything
        // else falls through to the class's own techniques.
        const std::int32_t r = p.tryBackFlick(R.turnBase, R.delay, R.S, 0);
        if (r == 1)
            return kStarted;
        if (r == 2)
            return kNext;
    }
    // A player who does not have the ball must wait for the kick clock to pass the 24 limit. If
    // both the ball and the player are fast, the longer 44 limit applies instead.
    if (!plcIsPossessor(p)) {
        if (b.speed > 8192 && p.st.speed > 4864 && plcT(44) >= p.st.kickClock)
            return kNext;
        if (plcT(24) >= p.st.kickClock)
            return kNext;
    }
    // The high techniques meet the ball six frames of lead later than S: leads 10, 8 and 6 become
    // 16, 14 and 12 before scaling. The fallback further down goes back to S.
    const std::int32_t V = plMotionFrameCount(R.L + 6, R.sf);
    // Heights grow more negative upward. With ability 32 the reach is 180 * 544 / 180 = 544, so a
    // ball above -1056 is refused outright. One between -1056 and -608 is refused only if its path
    // eight frames later is still within 8729 of the z centre.
    const std::int32_t reachTop = (p.ability(40) + 148) * 544 / 180;
    const float yV = yAt(V);
    if (yV < static_cast<float>(-(512 + reachTop)))
        return kNext;
    if (yV < static_cast<float>(-(64 + reachTop)) && std::fabs(plBallPathAt(V + F(8)).z) < 8729.0f)
        return kNext;
    // The ball needs a speed of 4096 and one more reason: a combined speed of 8704 (5000 and 3704
    // just pass), an action 14 already running, or a ball direction well opposed to both the
    // movement and the aim.
    if (!(b.speed >= 4096 && (b.speed + p.st.speed >= 8704 || p.st.action == 14 ||
                              (d8(b.dir, p.st.moveDir) >= 97 && d8(b.dir, R.u) >= 81))))
        return kNext;
    std::int32_t Y = 0, mirror = 0;
    std::uint16_t u = R.u;
    // Chooses between 455 and 456 by how far the ball's bearing will shift by frame S. It writes Y
    // and mirror in the enclosing function and leaves the contact set up for 455 on that path, so
    // a caller that gets false has to return, and one that gets true has to call setUp again.
    const auto pick455 = [&]() {
        if (d8(R.aBall, p.st.ballAngle) >= 9) {
            Y = 455;
            setUp(p, 455, u, mirror);
            if (belowContact(V, 32.0f))
                return false;
            mirror = sideOf(p.st.ballAngle, R.aBall);
        } else {
            Y = 456;
        }
        return true;
    };
    // A large turn is only possible with 1018, and only if the ball is roughly in front and coming
    // toward the player's face. Smaller turns go on to 1032, 455 or 456.
    if (R.turnFull >= 8192 || d8(R.dir, u) >= 32) {
        if (!(d8(p.st.ballAngle, p.st.facing) <= 79 && d8(static_cast<std::uint16_t>(b.dir + 0x8000), p.st.facing) <= 47))
            return kNext;
        setUp(p, 1018, u, mirrorOf(p));
        if (aboveContact(V, 128.0f))
            return kNext;
        Y = 1018;
        // The signed 16-bit difference tells on which side of the ball's direction the aim lies: u
        // 0x1000 and direction 0x3000 give -8192, so mirror is 1. It must be taken before the next
        // line replaces u with the facing at the end of the motion.
        mirror = static_cast<std::int16_t>(static_cast<std::uint16_t>(u - b.dir)) <= 0 ? 1 : 0;
        u = plMotionEndFacing(static_cast<std::uint16_t>(b.dir + 0x8000), 1018, mirror);
    } else {
        if (d8(p.st.facing, u) >= 64 || d8(p.st.ballAngle, u) >= 80 ||
            (p.st.speed > 4352 && d8(p.st.ballAngle, p.st.facing) >= 64))
            return kNext;
        Y = 1032;
        if (p.st.speed > 5888 && d8(p.st.goalAngle, R.aBall) <= 48 && d8(p.st.moveDir, p.st.facing) <= 16 && !pick455())
            return kNext;
        // 455 has already chosen its mirror inside pick455, so only the other two take it from the
        // contact distance.
        if (Y == 1032 || Y == 456)
            mirror = p.contactDistanceAtFrame(Y, 0, u, V) ? 1 : 0;
    }
    const bool skipNeed = d8(b.dir, u) <= 32 && d8(p.st.ballAngle, u) <= 48 && p.st.speed / 6 < b.speed;
    if (skipNeed)
        return kNext;
    setUp(p, Y, u, mirror);
    {
        // Angle and need describe the setup just made. A contact ahead of the aim that needs 3585
        // or more moves on to 455 or 456, one far behind it that needs 2049 or more becomes 1019,
        // and a 1032 that survives is aimed straight at the ball.
        const std::uint16_t aV = contactAngleTo(V);
        const std::int32_t need = contactNeed(V);
        if (Y == 1032) {
            if (d8(aV, u) <= 32 && need >= 3585) {
                if (d8(b.dir, p.st.goalAngle) > 48)
                    return kNext;
                Y = 1032;
                if (!pick455())
                    return kNext;
                if (Y == 1032)
                    Y = 456;
            } else if (d8(aV, u) >= 80 && need >= 2049) {
                Y = 1019;
            }
            if (Y == 1032) {
                if (belowContact(V, 8.0f))
                    return kNext;
                u = p.st.ballAngle;
            }
        }
    }
    // Technique, aim and mirror may have changed since the previous setup, so the height below
    // would otherwise belong to the wrong motion.
    setUp(p, Y, u, mirror);
    const float cy = contactY();
    // The height window comes first and spares the full contact check when it fails. With a
    // contact height of -500 the ball must be between -564 and -452.
    bool pass = yV >= cy - 64.0f && yV <= cy + 48.0f &&
                p.checkContactMotion(static_cast<std::uint16_t>(Y), 0, u, R.speed80, mirror, R.delay, V, R.sf, 0) != 0;
    std::int32_t frameAt = V;
    std::uint16_t aimAt = u;
    if (!pass) {
        // The fallback head or chest play.
        if (p.st.speed < 2048 || d8(p.st.moveDir, p.st.facing) <= 32) {
            Y = 1040;
        } else {
            // Compares the aim with the direction the ball comes from. Near the same line, either
            // way round, 286 is used; at 32 to 96, a ball from the side, 1068 is used with the two
            // mirror arguments swapped.
            const std::int32_t rd = d8(static_cast<std::uint16_t>(b.dir + 0x8000), u);
            if (rd < 32 || rd > 96) {
                Y = 286;
                mirror = sideOf(u, p.st.moveDir);
            } else {
                Y = 1068;
                mirror = sideOf(p.st.moveDir, u);
            }
        }
        if (d8(p.st.facing, u) > 47)
            return kNext;
        setUp(p, Y, u, mirror);
        if (aboveContact(R.S, 80.0f))
            return gameContactGiveUp != 0 ? kStop : kNext;
        if (p.checkContactMotion(static_cast<std::uint16_t>(Y), 0, p.st.ballAngle, R.speed80, mirror, R.delay, R.S, R.sf, 0) == 0)
            return gameContactGiveUp != 0 ? kStop : kNext;
        // The fallback was checked against frame S and the ball's bearing, so the commit below
        // must use these instead of V and the old aim.
        frameAt = R.S;
        aimAt = p.st.ballAngle;
        u = aimAt;
    }
    // High commit.
    startDefault(p, Y, static_cast<float>(R.delay), mirror);
    p.anime->f.frameStep = progress(p, frameAt);
    setUp(p, Y, u, mirror);
    {
        const std::uint16_t aV = contactAngleTo(frameAt);
        // Corrects the aim by the gap between movement and contact angle, capped at 2048: a gap of
        // 3072 shifts it by 2048, one of 1500 by 1500. Small gaps are left alone.
        if (d8(aV, p.st.moveDir) >= 4) {
            const std::int32_t step = std::min(dFull(p.st.moveDir, aV), 2048);
            u = static_cast<std::uint16_t>(u + (sideOf(aV, p.st.moveDir) != 0 ? step : -step));
        }
    }
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
    if (Y == 1018)
        plact::actionWordA(p) = R.al;
    p.st.targetFacing = u;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(u, frameAt));
    p.setMotionToBallFrame(u, 0, frameAt);
    if (aboveContact(frameAt, 64.0f) && (Y == 1019 || Y == 1032)) {
        // The motion is started again with another id, so the frame step worked out for the
        // contact frame is kept and put back, along with the mirror. Without this the new motion
        // would lose its timing.
        const float step = p.anime->f.frameStep;
        Y = Y == 1019 ? 373 : 371;
        startDefault(p, Y, static_cast<float>(R.delay), mirror);
        p.anime->f.frameStep = step;
        p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
        p.setMotionToBallFrame(u, 0, frameAt);
    }
    // Caps the speed at 1024 over the entry speed, but never below 3072: an entry speed of 1000
    // gives a cap of 3072, 5000 gives 6024. This has to happen before commitCommon computes the
    // shed speed.
    if (inList(Y, {371, 1018, 1019, 1032}))
        p.st.speed = std::min(p.st.speed, std::max(R.savedSpeed + 1024, 3072));
    const std::int32_t sub = inList(Y, {286, 1040, 1068}) ? 19 : (inList(Y, {455, 456}) ? 160 : 21);
    commitCommon(R, sub);
    return kStarted;
}

void midCommit(Recv& R, std::int32_t W, std::uint16_t u, std::int32_t mirror)
{
    Player& p = R.p;
    const Ball& b = R.ball;
    // These motions begin with the body turned toward the incoming ball. The turn precedes the
    // turn rate below, which must cover only the facing difference that remains.
    if (inList(W, {1027, 1028, 1029, 1030, 1031, 1035}))
        p.st.facing = turn(p.st.facing, static_cast<std::uint16_t>(b.dir + 0x8000), 8192);
    startDefault(p, W, static_cast<float>(R.delay), mirror);
    p.anime->f.frameStep = progress(p, R.S);
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
    p.st.targetFacing = u;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(u, R.S));
    p.setMotionToBallFrame(u, 0, R.S);
    // Movement direction is compared with the aim after the motion has been fitted to the ball.
    // The swaps below start the substitute at the current frame, so the play continues from the
    // same point. 0x6000 is 135 degrees; 10240 to 22528 is about 56 to 124 degrees.
    const std::int32_t md = dFull(p.st.moveDir, u);
    const float at = p.anime->currentFrame();
    if (inList(W, {1027, 1030, 1035}) && md >= 0x6000 && p.st.speed >= 3073) {
        W = 1015;
        p.anime->startMotionAt(W, at, sideOf(p.st.ballAngle, u) != 0, 3.0f, 2);
    } else if (W == 1040 && p.st.speed >= 2049 && md >= 10240 && md <= 22528) {
        W = 1068;
        p.anime->startMotionAt(W, at, sideOf(p.st.moveDir, u) != 0, 3.0f, 2);
    }
    // Chosen from the final W, so a motion swapped to 1015 or 1068 keeps the default 19.
    std::int32_t sub = 19;
    if (inList(W, {455, 546, 1021, 1023, 1024}))
        sub = 160;
    else if (W == 530)
        sub = 17;
    else if (inList(W, {569, 570, 1028, 1029, 1031}))
        sub = 20;
    else if (inList(W, {1011, 1016, 1026, 1215}))
        sub = 8;
    commitCommon(R, sub);
}

Outcome midClass(Recv& R)
{
    Player& p = R.p;
    const Ball& b = R.ball;
    {
        // Here the flick comes before the kickFlag test, so unlike in the high class it is still
        // tried after one of the flagged ball actions.
        const std::int32_t r = p.tryBackFlick(R.turnBase, R.delay, R.S, 0);
        if (r == 1)
            return kStarted;
        if (r == 2)
            return kNext;
    }
    if (R.kickFlag != 0)
        return kNext;
    const plBallPathPoint pS = plBallPathAt(R.S);
    // 25600 is 160 squared. A slow ball that far away ends the decision, since kStop skips the
    // later leads too.
    if (b.speed < 5120 && p.distSqToPoint(pS.x, pS.z) >= 25600)
        return kStop;
    const std::int32_t speed90 = p.st.speed * 9 / 10;
    const std::int32_t W = p.pickMidReceiveMotion(R.a, R.u, R.u, R.turnBase, R.aBall, R.S, R.leadDist, 1, R.flagK);
    if (W != 0) {
        // Aim and mirror come back through globals. Copy them at once, because the second pick
        // below overwrites them.
        const std::uint16_t aim = gameContactDir;
        const auto mirror = static_cast<std::int32_t>(gameContactMirror);
        setUp(p, W, aim, mirror);
        if (aboveContact(R.S, 96.0f))
            return kNext;
        if (p.checkContactMotion(static_cast<std::uint16_t>(W), 0, aim, speed90, mirror, R.delay, R.S, R.sf, 0) != 0) {
            midCommit(R, W, aim, mirror);
            return kStarted;
        }
    }
    // With the stick held along the movement, a failed 1011 waits for the next lead instead of
    // trying the second pick.
    if (W == 1011 && R.stick() && R.flagK == 0 && d8(p.st.moveDir, R.turnBase) <= 32)
        return kNext;
    // The second pick aims along al, which is not held to the facing limit that u is. No motion,
    // or the same motion as before, counts as no second choice.
    const std::int32_t W2 = p.pickMidReceiveMotion(R.a, R.al, R.u, R.turnBase, R.aBall, R.S, R.leadDist, 0, R.flagK);
    if (W2 == 0 || W2 == W)
        return gameContactGiveUp != 0 ? kStop : kNext;
    const std::uint16_t aim = gameContactDir;
    const auto mirror = static_cast<std::int32_t>(gameContactMirror);
    setUp(p, W2, aim, mirror);
    if (aboveContact(R.S, 96.0f))
        return gameContactGiveUp != 0 ? kStop : kNext;
    if (p.checkContactMotion(static_cast<std::uint16_t>(W2), 0, aim, speed90, mirror, R.delay, R.S, R.sf, 0) != 0) {
        midCommit(R, W2, aim, mirror);
        return kStarted;
    }
    return gameContactGiveUp != 0 ? kStop : kNext;
}

void lowCommit(Recv& R, std::int32_t g, std::uint16_t V, std::int32_t mirror)
{
    Player& p = R.p;
    p.turnBySteps(V);
    startDefault(p, g, static_cast<float>(R.delay), mirror);
    p.anime->f.frameStep = progress(p, R.S);
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
    p.st.targetFacing = V;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(V, R.S));
    p.setMotionToBallFrame(V, 0, R.S);
    // Maps the motion to a subState, with 17 for anything not listed. Note the gap in the ranges:
    // 977 is not among those that give 160.
    std::int32_t sub = 17;
    if (inList(g, {47, 355, 943}))
        sub = 112;
    else if ((g >= 534 && g <= 537) || inList(g, {986, 987, 988, 992, 993, 994}))
        sub = 18;
    else if ((g >= 973 && g <= 976) || (g >= 978 && g <= 984))
        sub = 160;
    else if (inList(g, {1001, 1002, 1003, 1005, 1006, 1007, 1012, 1026}))
        sub = 8;
    else if (g == 1031)
        sub = 20;
    else if (g == 1045)
        sub = 130;
    commitCommon(R, sub);
}

Outcome lowClass(Recv& R, std::int32_t g)
{
    Player& p = R.p;
    const Ball& b = R.ball;
    if (d8(R.a, p.st.facing) >= 48)
        return kNext;
    const std::int32_t ballSide = sideOf(b.dir, p.st.facing);
    const std::int32_t moveSide = sideOf(p.st.moveDir, p.st.facing);
    if (plcIsPossessor(p) && (b.speed < 4096 || std::fabs(b.vspeed) < 2256.0f))
        return kNext;
    {
        const std::int32_t r = p.tryBackFlick(R.turnBase, R.delay, R.S, 0);
        if (r == 1)
            return kStarted;
        if (r == 2)
            return kNext;
    }
    if (ballSide == moveSide && p.isBallCrossingFront(R.a) &&
        Player::tryFrontReceive(R.flagK, &p, g, R.u, R.u, ballSide, R.S, R.savedSpeed, R.delay) != 0)
        return kStarted;
    // A ball from behind has its own chain of lunge, low receive and fallback touch. If none of
    // them starts, this lead is over and the ordinary low techniques are not tried.
    if (R.flagK == 0 && p.isBallFromBehind(R.S, R.a, R.u, R.turnFull)) {
        if (p.tryLungeForBall(R.turnBase, bisector(p.st.facing, static_cast<std::uint16_t>(b.dir + 0x8000))) != 0)
            return kStarted;
        if (p.tryLowReceive(g, R.u, R.a, R.dir, R.turnBase, R.S, R.savedSpeed, R.delay) != 0)
            return kStarted;
        if (p.tryFallbackTouch() != 0)
            return kStarted;
        return kNext;
    }
    const std::uint16_t V = turn(p.st.facing, R.u, 6144);
    if (p.canTurnReceive(p.st.facing, R.a) && R.stick() && R.flagK == 0 && d8(p.st.facing, R.turnBase) <= 32 &&
        Player::tryTurnReceive(V, R.a, &p, g, p.st.facing, R.a, R.S, R.savedSpeed, R.delay) != 0)
        return kStarted;
    std::int32_t mirror = p.contactDistanceAtFrame(g, 0, V, R.S) ? 1 : 0;
    // One of these motions is already playing, so the decision stops instead of restarting it.
    if (inList(plMotionId(p.anime), {985, 989, 991, 995}))
        return kStop;
    const float hS = yAt(R.S);
    // Running players trade the chosen technique for a running one, picked by the ball's height at
    // S. Without the stick this applies only from 4353 to 5119.
    if (p.st.speed > 4352 && (R.stick() || p.st.speed < 5120) && d8(p.st.moveDir, p.st.facing) <= 32) {
        if (d8(b.dir, R.turnBase) <= 32)
            return kNext;
        if (R.stick() && R.flagK == 0 && d8(b.dir, V) <= 64 && d8(V, R.turnBase) <= 32)
            return kNext;
        g = g == 990 ? p.pickMotionByHeight(hS, 943, 355) : p.pickMotionByHeight(hS, 989, 995);
    }
    setUp(p, g, V, mirror);
    // Both values are measured for the g set up just above and are not refreshed when g changes
    // below. The substitutions are judged by the motion first chosen.
    std::uint16_t aS = contactAngleTo(R.S);
    std::int32_t need = contactNeed(R.S);
    std::uint16_t aim = V;
    if (need > 3072 && p.st.speed >= 3072 && d8(R.dir, R.aBall) <= 56 && d8(R.aBall, p.st.targetFacing) <= 32) {
        if (g == 985 || g == 1014)
            g = 989;
        else if (g == 991)
            g = 995;
        else if (g == 992)
            g = 993;
        else if (g == 990 && d8(aS, V) <= 15 && need >= 5120) {
            g = p.pickMotionByHeight(hS, 47, 355);
            if (R.stick() && R.flagK == 0 && d8(aim, R.turnBase) <= 32)
                return kNext;
        }
    }
    // The contact lies behind the aim. The inner pick settles on 530 or 533 by height, and the
    // outer one then weighs that result against 950.
    if (d8(aS, V) >= 96 && need > 2048 && inList(g, {985, 990, 991, 1014}))
        g = p.pickMotionByHeight(hS, p.pickMotionByHeight(hS, 530, 533), 950);
    if (b.speed < 1024)
        return kNext;
    if (!R.stick() && !p.isOffBall() && b.touchKind != 11 && b.touchKind != 12 && (p.st.stickInput & 0x800u) != 0)
        g = 1045;
    // Tested at 90 percent of the current speed. On failure a fallback touch gets its chance
    // before the lead or the whole decision is given up.
    if (p.checkContactMotion(static_cast<std::uint16_t>(g), 0, V, p.st.speed * 9 / 10, mirror, R.delay, R.S, R.sf, 0) == 0) {
        if (p.tryFallbackTouch() != 0)
            return kStarted;
        return gameContactGiveUp != 0 ? kStop : kNext;
    }
    // Even after a passed check, these techniques are dropped if the ball is travelling the way
    // the player faces.
    if (inList(g, {985, 986, 987, 990, 991, 1014}) &&
        (d8(b.dir, p.st.facing) <= 32 || (d8(b.dir, V) <= 32 && d8(p.st.facing, V) < 32)))
        return kNext;
    // gameContactSpeed is compared here after the contact check has run, so this test must stay
    // behind it.
    if ((g == 990 || g == 991) && p.st.speed < 4352 && p.st.speed > gameContactSpeed &&
        datmanScaleAbove(p.ability(24), 40) > 80)
        g = 454;
    lowCommit(R, g, V, mirror);
    return kStarted;
}

Outcome groundClass(Recv& R, std::int32_t g)
{
    Player& p = R.p;
    const Ball& b = R.ball;
    const plBallPathPoint pS = plBallPathAt(R.S);
    // 1.
    if (std::abs(pS.vspeed) < 1504 && R.turnedBack == 0 && pS.speed <= 1024)
        return kNext;
    if (plcIsPossessor(p) && R.turnedBack == 0 && std::fabs(b.vspeed) < 2256.0f)
        return kNext;
    const std::uint16_t rev = static_cast<std::uint16_t>(b.dir + 0x8000);
    // 2.
    const std::uint16_t w = bisector(p.st.facing, rev);
    if (d8(b.dir, R.a) >= 80 && d8(R.turnBase, p.st.facing) >= 32 && p.tryLungeForBall(R.turnBase, w) != 0)
        return kStarted;
    if (R.stick() && R.flagK == 0 && d8(R.turnBase, w) >= 40 && b.speed >= 5120 && d8(b.dir, R.a) >= 120 &&
        (plcT(40) <= p.st.kickClock || !p.isOffBall())) {
        // The stick asks for a direction well off the line between facing and incoming ball.
        // Unless the ball drops or rises fast and the stick points far from it, many bearings wait
        // for the next lead; the rest get only the fallback touch.
        if (!(d8(rev, R.turnBase) > 96 && std::abs(pS.vspeed) >= 3008)) {
            if (d8(R.turnBase, p.st.ballAngle) <= 95 || d8(rev, p.st.ballAngle) <= 7)
                return kNext;
        }
        return p.tryFallbackTouch() != 0 ? kStarted : kNext;
    }
    // 3. Front touch.
    const std::int32_t ballSide = sideOf(b.dir, p.st.facing);
    const std::int32_t moveSide = sideOf(p.st.moveDir, p.st.facing);
    if (ballSide == moveSide && p.isBallCrossingFront(R.a)) {
        // Without a free stick the front touch is 1000. With one it is 996 if the aim is within 24
        // of the facing, and otherwise 0, which skips the step.
        std::int32_t m = 1000;
        if (R.stick() && R.flagK == 0)
            m = d8(p.st.facing, R.u) <= 24 ? 996 : 0;
        if (m != 0 &&
            p.checkContactMotion(static_cast<std::uint16_t>(m), 0, R.u, p.st.speed * 9 / 10, ballSide, R.delay, R.S, R.sf, 0) != 0)
            return Player::startReceiveMotion(R.savedSpeed, &p, m, R.u, R.delay, R.S, ballSide) != 0 ? kStarted : kNext;
    }
    // 4.
    std::uint16_t target = R.turnBase;
    // The speed limit falls with the penalty: 50 lowers it from 5888 to 5288. A player running
    // along with the ball then keeps his facing as the target if aim and ball lie on different
    // sides.
    if (p.st.speed >= 5888 - 12 * p.st.speedPenalty && d8(p.st.moveDir, p.st.facing) <= 32 && d8(p.st.moveDir, b.dir) <= 32 &&
        sideOf(R.u, p.st.facing) != sideOf(R.a, p.st.facing))
        target = p.st.facing;
    // 5. The turning low touch, in the last attempt only.
    if (R.L == 6 && p.canTurnReceive(target, R.a)) {
        std::int32_t t = p.pickLowTurnMotion(R.S);
        if (t == 974) {
            setUp(p, 974, target, mirrorOf(p));
            if (aboveContact(R.S, 32.0f))
                return kStop;
        }
        if (((b.speed > 10240 && b.speed > p.st.speed) || pS.speed > p.st.topSpeed) &&
            (d8(target, b.dir) <= 32 || b.vspeed < -3008.0f))
            t = 983;
        std::uint16_t aim = target;
        std::int32_t speed = p.st.speed * 9 / 10;
        // The ball's line is too far from the target for these motions, so the aim is rebuilt from
        // the ball's direction and the check uses full speed instead of 90 percent.
        if (((t == 982 || t == 984) && d8(b.dir, target) > 16) || (t == 983 && d8(b.dir, target) > 48)) {
            aim = turn(turn(b.dir, R.a, 6144), target, 2048);
            speed = p.st.speed;
        }
        const std::int32_t mir = sideOf(R.a, target);
        if (p.checkContactMotion(static_cast<std::uint16_t>(t), 0, aim, speed, mir, R.delay, R.S, R.sf, 0) != 0)
            return Player::startReceiveMotion(R.savedSpeed, &p, t, aim, R.delay, R.S, mir) != 0 ? kStarted : kNext;
    }
    // 6. Technique and aim.
    std::int32_t tech = g;
    std::uint16_t aim = R.u;
    std::int32_t mirror = mirrorOf(p);
    if (d8(p.st.moveDir, p.st.facing) <= 32 && !p.motionClassA() && p.st.speed > 4864) {
        mirror = sideOf(R.a, target);
        if (p.st.kickClock <= static_cast<float>(F(24)) && d8(p.st.ballAngle, p.st.facing) <= 32 &&
            d8(b.dir, p.st.ballAngle) >= 96 && d8(rev, p.st.facing) <= 24) {
            tech = 938;
            const std::uint16_t T = plMotionTurnAngleById(938);
            // The mirror decides to which side of the incoming line the motion's turn angle goes.
            // The cast wraps the sum: rev 0x1000 and T 0x2000 without mirror give 0xF000.
            aim = static_cast<std::uint16_t>(rev + (mirror != 0 ? T : -T));
        } else if (d8(p.st.moveDir, p.st.ballAngle) <= 32 || d8(R.turnBase, p.st.moveDir) <= 40) {
            aim = p.st.moveDir;
            tech = p.pickMotionByHeight(yAt(R.S), 47, 355);
            if (b.pathY[0] > -160.0f && std::fabs(b.vspeed) < 3760.0f && b.speed < 10240 && R.stick() && R.flagK == 0 &&
                d8(p.st.moveDir, b.dir) <= 96 && d8(R.turnBase, b.dir) <= 96)
                return kNext;
        } else {
            tech = 356;
            mirror = sideOf(p.st.moveDir, p.st.ballAngle);
            aim = turn(p.st.moveDir, R.a, plMotionTurnAngle(356, 90));
            if (R.stick() && R.flagK == 0 && d8(aim, R.turnBase) >= 64)
                return kNext;
        }
        if (p.st.speed >= 3329 && d8(R.a, b.dir) <= 96 && d8(p.st.moveDir, p.st.facing) <= 32 &&
            ((p.st.stickInput & 0x800u) != 0 || (R.stick() && R.flagK == 0 && d8(R.turnBase, p.st.facing) <= 32)))
            return kNext;
    }
    // 7.
    std::uint16_t X = turn(p.st.facing, aim, 15360);
    // For the listed motions the mirror chosen earlier stands. Others take the side from the
    // contact distance, which depends on X, so this is called again after technique or aim
    // changes.
    const auto limbFor = [&](std::int32_t m) {
        if (!inList(m, {355, 356, 534, 535, 536, 537, 938, 943, 992, 993}))
            mirror = p.contactDistanceAtFrame(m, 0, X, R.S) ? 1 : 0;
    };
    limbFor(tech);
    setUp(p, tech, X, mirror);
    std::uint16_t aS = contactAngleTo(R.S);
    std::int32_t need = contactNeed(R.S);
    std::int32_t checkSpeed = p.st.speed * 9 / 10;
    std::int32_t S = R.S;
    bool sideStepper = false;
    const auto sideStepTech = [&]() -> bool {
        // A side-stepping player, or one under flagK, plays 951 toward the
        // nearest opponent's side.
        const std::uint8_t other = p.st.slot > 11 ? 0 : 1;
        const std::uint8_t oSlot = p.st.nearBySide[other][0];
        const Player* O = plcPlayerAt(oSlot);
        if (O == nullptr)
            return false;
        const std::uint16_t oa = O->st.ballAngle;
        if (d8(oa, X) < 80)
            return false;
        tech = 951;
        X = turn(X, oa, 8192);
        return true;
    };
    if (tech == 943 && d8(aS, X) >= 96)
        tech = 47;
    if (tech == 949) {
        checkSpeed = p.st.speed;
        // 511 has its own contact frame, so the local S replaces R.S from here on, for the check
        // as well as the start.
        if (R.L == 10 && R.turnedBack != 0) {
            tech = 511;
            S = plMotionSteps(511, R.sf);
            X = p.st.facing;
        } else if (d8(aS, X) <= 24 && need >= 3585) {
            tech = p.pickMotionByHeight(yAt(S), 47, 355);
        } else {
            if (d8(p.st.ballAngle, X) >= 72) {
                if (d8(p.st.ballAngle, p.st.facing) >= 72)
                    return kNext;
                X = aim;
            }
            if (R.stick() && (b.speed < 5120 || d8(b.dir, X) <= 32) && d8(plInputDirection(&p), X) <= 32)
                return kNext;
            if (dFull(p.st.facing, X) >= 0x3000)
                return p.tryFallbackTouch() != 0 ? kStarted : kNext;
            const std::int32_t pm = plMotionId(p.anime);
            if ((plact::moveMode(p) == 5 || R.flagK != 0 || pm == 865 || pm == 868) && sideStepTech()) {
                sideStepper = true;
            } else if (need >= 2561 && d8(aS, X) >= 32 && d8(aS, X) <= 96) {
                if (p.st.kickClock >= static_cast<float>(F(24))) {
                    const plBallPathPoint q = plBallPathAt(S);
                    const std::uint16_t toS = p.angleToPoint(q.x, q.z);
                    if (R.stick() && d8(R.turnBase, toS) >= 64 && d8(R.turnBase, b.dir) <= 64)
                        return kNext;
                    tech = 948;
                    setUp(p, 948, X, mirror);
                    const std::int32_t n948 = contactNeed(S);
                    if (n948 > p.st.speed && need >= 4353) {
                        if (d8(p.st.ballAngle, b.dir) <= 95)
                            tech = 947;
                        else
                            return kNext;
                    }
                } else {
                    tech = 950;
                }
            } else if (need < 3073 || d8(aS, X) <= 95) {
                const std::int32_t pv = plBallPathAt(S).vspeed;
                // A slow ball satisfies the first test, so the random roll happens only from speed
                // 6144 up. The chance is the scaled ability less 30, not below 0: 80 gives 50
                // percent. The ball must also have a vertical speed of -1504 or less.
                if ((plBallPathAt(S).speed < 6144 || gameRandomPercent(static_cast<std::uint16_t>(
                                                          std::max(datmanScaleAbove(p.ability(24), 40) - 30, 0)))) &&
                    pv <= -1504) {
                    tech = 480;
                    X = static_cast<std::uint16_t>(X + (mirror != 0 ? 3072 : -3072));
                } else if (std::abs(pv) >= 1504 && plcIsPossessor(p)) {
                    return kNext;
                }
            } else {
                tech = 950;
            }
            // Comes after the choices above and overrides them: a contact ahead that needs much
            // ground while the player runs becomes 47, aimed near the movement direction.
            if (need > 4352 && p.st.speed > 3584 && d8(aS, X) <= 48) {
                tech = 47;
                X = turn(p.st.moveDir, X, 2048);
            }
            checkSpeed = p.st.speed * 7 / 10;
        }
    }
    if (!R.stick() && !p.isOffBall() && b.touchKind != 11 && b.touchKind != 12 && b.touchKind != 16 &&
        (p.st.stickInput & 0x800u) != 0)
        tech = 1045;
    limbFor(tech);
    (void)sideStepper;
    // 8. Check.
    if (b.pathY[0] < -256.0f && p.st.ballDistSq < 82944 && d8(target, R.a) >= 16)
        return kNext;
    if (p.checkContactMotion(static_cast<std::uint16_t>(tech), 0, X, checkSpeed, mirror, R.delay, S, R.sf, 0) == 0) {
        bool again = false;
        // A failed front touch gets a second check as 949, or as 951 if the side-step applies.
        // limbFor must run in between, since the mirror belongs to the old technique.
        if (tech == 996 || tech == 1000) {
            tech = 949;
            const std::int32_t pm = plMotionId(p.anime);
            if (plact::moveMode(p) == 5 || R.flagK != 0 || pm == 865 || pm == 868)
                sideStepTech();
            limbFor(tech);
            again = p.checkContactMotion(static_cast<std::uint16_t>(tech), 0, X, checkSpeed, mirror, R.delay, S, R.sf, 0) != 0;
        }
        if (!again) {
            if (p.tryFallbackTouch() != 0)
                return kStarted;
            return gameContactGiveUp != 0 ? kStop : kNext;
        }
    }
    // 9. Start.
    if (R.stickFromGoal != 0 && p.st.speed >= 4353 && !inList(tech, {951, 1000, 1009}))
        return kNext;
    return Player::startReceiveMotion(R.savedSpeed, &p, tech, X, R.delay, S, mirror) != 0 ? kStarted : kNext;
}

}  // namespace

std::int32_t Player::decideBallReceive(std::int32_t aArg)
{
    // 1. Once a frame, whoever asks first.
    if ((st.frameFlags & kFrameReceive) != 0)
        return 0;
    st.frameFlags |= kFrameReceive;
    Ball* ball = plcBall();
    const Manager* mgr = Manager::current();
    if (anime == nullptr || ball == nullptr || mgr == nullptr)
        return 0;
    // 2-6.
    if (st.action == 14 && st.subState == 16)
        return 0;
    // In a network game, a player whose slot has no sync ownership here is not decided locally.
    if (mgr->network != 0 && st.slot < kGameSlots && plShared().syncOwner[st.slot] == 0)
        return 0;
    if (!mayPlayBallNow())
        return 0;
    if (isBallPathBlocked(0) != 0)
        return 0;
    if (!isInMotionGroup0() && st.speed > 4096 && tryRunningReceive() != 0)
        return 1;
    Recv R(*this, *ball);
    R.a = static_cast<std::uint16_t>(aArg);
    // 7.
    R.turnedBack = d8(st.ballAngle, st.facing) > 96 && st.ballDist > 224 && d8(st.goalAngle, st.facing) <= 47 ? 1 : 0;
    // 8.
    {
        // With ability 32 the limit is -0.8 * 180 = -144. If the holder's ball stays lower than
        // that and hardly moves vertically, no reception is needed, unless he is turned back from
        // it.
        const float knee = static_cast<float>(plcTrunc(-0.8f * static_cast<float>(ability(40) + 148)));
        if (yAt(F(10)) > knee && std::fabs(ball->vspeed) < 2256.0f && st.slot == plcHolderSlot() && R.turnedBack == 0)
            return 0;
    }
    // 9.
    {
        const plBallPathPoint p8 = plBallPathAt(F(8));
        // 1638400 is 1280 squared, the greatest distance to the ball's point eight frames ahead.
        if (distSqToPointF(p8.x, p8.z) > 1638400.0f)
            return 0;
    }
    // 10.
    {
        const std::uint8_t other = st.slot > 11 ? 0 : 1;
        const std::uint8_t oSlot = st.nearBySide[other][0];
        if (plcPlayerAt(oSlot) != nullptr) {
            const plBallPathPoint p2 = plBallPathAt(F(2));
            // Both distances are squared, so they compare directly. The nearest opponent is closer
            // than the ball's coming position and stands in the direction of the ball.
            if (distSqToPoint(p2.x, p2.z) > static_cast<std::int32_t>(st.distSqTo[oSlot]) && d8(st.angleTo[oSlot], R.a) <= 16)
                return 0;
        }
    }
    // 11.
    R.leadDist = distToOpponentLead();
    R.savedSpeed = st.speed;
    R.speed80 = st.speed * 8 / 10;
    // The stick toward the goal.
    if (plact::stick() == 0 && (st.stickInput & 0x200u) != 0) {
        setStick(octantBits(st.goalAngle));
        R.stickFromGoal = 1;
    }
    R.sf = motionSpeedFactor();
    const Manager* m = mgr;
    for (R.L = 10; R.L >= 6; R.L -= 2) {
        R.delay = 10 - R.L;
        R.S = plMotionFrameCount(R.L, R.sf);
        // 2.
        R.kickFlag = 0;
        {
            const std::int32_t ba = getBallAction();
            if (ba == 1 && st.subState == 33 && flagF(*this) != 0 && R.L != 10 - F(4))
                return 0;
            if (ba == 27 && flagF(*this) != 0 && d8(ball->dir, st.facing) <= 48)
                return 0;
            // After one of these ball actions the high and mid classes hold back, and a 1032 pick
            // is lowered to 1027 below.
            if (inList(ba, {4, 5, 6, 8, 9, 10, 36, 37, 38, 39, 40, 65}))
                R.kickFlag = 1;
        }
        // 3.
        const plBallPathPoint pS = plBallPathAt(R.S);
        R.aBall = angleToPoint(pS.x, pS.z);
        const std::uint16_t rev = static_cast<std::uint16_t>(ball->dir + 0x8000);
        R.dir = R.aBall;
        // When the ball comes almost straight at the player, the reversed ball direction is a
        // steadier reference than the bearing to its point at S. If that already agrees with the
        // caller's angle, the facing or a small turn toward that angle is used.
        if (d8(ball->dir, R.aBall) >= 112 && d8(ball->dir, R.a) >= 112) {
            R.dir = rev;
            if (d8(rev, R.a) <= 16)
                R.dir = d8(st.facing, R.a) <= 16 ? st.facing : turn(rev, R.a, 2048);
        }
        // 4.
        R.flagK = isPressedFromBehind() != 0 ? 1 : 0;
        // 5.
        if (R.L == 10) {
            if (st.kickClock <= static_cast<float>(F(16)) && (isOffBall() || ball->touchKind != 1)) {
                R.turnBase = st.facing;
                if (isSyncOwner() && plact::stick() == 0 && R.leadDist < 147456 && R.stickFromGoal == 0) {
                    setStick(octantBits(evadeDirection(409600, st.facing)));
                    if (decideTakeBall() != 0) {
                        postSyncEvent(2);
                        return 1;
                    }
                }
            } else {
                R.turnBase = R.flagK != 0 ? st.facing : plInputDirection(this);
                const bool human = m->cursors != nullptr && m->cursors->isHumanPlayer(this);
                if (!human || (R.leadDist < 147456 && (plact::stick() == 0 || R.flagK != 0))) {
                    const std::uint16_t t = turn(st.facing, receiveFacing(R.turnBase), 8192);
                    // A fast ball, above 8192, that moves against the new direction is not taken
                    // this way, and the stick is cleared instead.
                    if (d8(ball->dir, t) <= 95 || ball->speed <= 8192) {
                        setStick(octantBits(t));
                        if (decideTakeBall() != 0) {
                            postSyncEvent(2);
                            return 1;
                        }
                    } else {
                        setStick(0);
                    }
                    R.stickFromGoal = 0;
                }
            }
        }
        // 6-8.
        R.al = turn(R.dir, R.turnBase, 20480);
        // Close to the own goal line and near the centre the stick is turned to baseFacing. al
        // already holds the earlier turnBase, so this affects the stick tests that follow, not the
        // aim.
        if (plact::stick() != 0 && std::fabs(st.pos[2]) <= 963.0f && st.pos[0] * static_cast<float>(st.attackDir) < -12953.0f)
            setStick(octantBits(st.baseFacing));
        // Two bounded turns make the aim: first from the ball's direction toward turnBase, then
        // from the facing toward that result. u therefore stays within reach of the body, while al
        // does not have to.
        R.u = turn(st.facing, R.al, 22528);
        R.turnFull = dFull(st.facing, R.u);
        // 9.
        if (ball->speed > 6400 && d8(ball->dir, R.a) <= 32 && d8(ball->dir, R.al) <= 32)
            continue;
        // 10.
        std::int32_t g = pickReceiveMotionByHeight(R.S);
        // 12845056 is 3584 squared. Within that distance of either goal the high technique is
        // replaced by the mid one.
        if (g == 1032 && (st.ownGoalDistSq <= 12845056 || st.goalDistSq <= 12845056 || R.kickFlag != 0))
            g = 1027;
        // 11.
        Outcome o;
        if (g == 1032)
            o = highClass(R);
        else if (g == 1027 || g == 457)
            o = midClass(R);
        else if (inList(g, {985, 990, 991, 1014}))
            o = lowClass(R, g);
        else
            o = groundClass(R, g);
        if (o == kStarted)
            return 1;
        if (o == kStop)
            return 0;
    }
    return 0;
}

}  // namespace game
