// The goalkeeper coming for the ball (action 131): the run to his target
// point, the catch on the way, the turns that follow and the recoveries
// after which he chases the ball; the three starters the other keeper
// actions call; and his body contact with opponents.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "zq/zqUnbuilt.h"

using namespace gameKeeper;

// The motion archive's follow-up of the current motion (its own file).
bool gameArchiveFollowUp(game::Player* p);

// A service of the contact code still to come: the block step's push.
void gameBlockPush(game::Player*, game::Player*) { KLV_UNBUILT(); }

// An opponent jumps over the keeper: the hurdle motion 555 from its first
// frame with the default blend (a cut after a cut-scene motion), in the
// jump action (18) at its jump step, as he jumps over any player on the
// ground.
void gameHurdleJump(game::Player* o)
{
    if (o == nullptr || o->anime == nullptr)
        return;
    const bool cut = o->anime->f.motionId >= 2230;
    o->anime->startMotionAt(555, 0.0f, o->anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    o->setAction(18, 1);
}

namespace {

// Up is negative y, so the sign is flipped to give a height that grows upwards. Without an anime
// object the height comes out as zero, which passes the "not too high" tests below.
float boneHeight(const game::Player* k, std::int32_t bone)
{
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (k->anime != nullptr)
        k->anime->bonePos(bone, p);
    return -p[1];
}
void bonePoint(const game::Player* k, std::int32_t bone, float out[4])
{
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    if (k->anime != nullptr)
        k->anime->bonePos(bone, out);
}

// The result stays squared, so callers compare it with squared limits: 82944 is 288 squared and
// 262144 is 512 squared.
float distSq(const game::Player* a, float x, float z) { return gameSquaredDistance(a->st.pos[0], a->st.pos[2], x, z); }

std::int32_t motionFrames(std::int32_t m) { return m >= 0 ? anmArcEntryFrames(static_cast<std::uint32_t>(m)) : 0; }

// The motion's get-up and landing frames.
std::int32_t getUpFrame(const game::Player* k)
{
    // A motion without a record gives frame 0, so a test such as frame >= getUpFrame(k) then holds
    // from the start.
    const anmMotion* r = recordOf(motionOf(k));
    return r != nullptr ? r->releaseFrame() : 0;
}
std::int32_t landingFrame(const game::Player* k)
{
    const anmMotion* r = recordOf(motionOf(k));
    return r != nullptr ? r->recoverFrame() : 0;
}
std::int32_t contactFrameOf(std::int32_t m)
{
    const anmMotion* r = recordOf(m);
    return r != nullptr ? r->keyFrame() : 0;
}

bool isBallHolderNone()
{
    // A missing match state counts as nobody holding the ball.
    const game::MatchState* s = game::gameMatch();
    return s == nullptr || !gameIsPlayerId(&s->ballHolderId);
}

// The quick turns and the catch end: with the ball blend back to holding,
// else stand.
void catchEnd(game::Player* k)
{
    if (!motionDone(k))
        return;
    if (isPossessor(k)) {
        plMotionReplayBlend(k->anime);
        k->setAction(129, 0);
    } else {
        k->stopToStand();
    }
}

// Shared body of steps 128 and 129. The catch is offered before frame catchBefore, the turn or run
// from frame window on (starting its motion from start), and the chase from the get-up frame. The
// result is true just when the restart test fired and endsFrame is set; it tells the caller to
// skip the contact tests for this frame.
bool recovery(game::Player* k, std::int32_t catchBefore, std::int32_t window, std::int32_t start, bool endsFrame)
{
    k->updateMotionSpeed();
    if (motionDone(k)) {
        k->stopToStand();
        return false;
    }
    const std::int32_t frame = frameOf(k);
    if (k->restartEvalC(20, getUpFrame(k))) {
        k->postSyncEvent(2);
        return endsFrame;
    }
    // Both helpers replace the motion and the step when they return nonzero, so the function has
    // to leave at once; going on to runToBallTarget would act on a recovery that is already over.
    if (frame < catchBefore && k->specialActHelperB() != 0)
        return false;
    if (k->specialActHelperA(window, start, k->st.facing) != 0)
        return false;
    if (frame >= getUpFrame(k))
        k->runToBallTarget();
    return false;
}

}  // namespace

namespace game {

bool Player::mayComeForBall()
{
    if (!gameIsPlayOn())
        return false;
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    if (std::fabs(pathX(frames(24))) > static_cast<float>(kGoalLine) && carryFrames(this) == 0 && st.ballDist > 1024)
        return false;
    Player* o = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    if (o != nullptr && carryFrames(this) == 0 && b->touchKind != 11 && d8(b->dir, st.baseFacing) >= 80 &&
        o->st.slot == holderSlot() && keeperBallFrame() < o->keeperBallFrame())
        return false;
    // A ball faster than 0x5000 whose direction is within 48 of his own goal's angle is not one to
    // come out for.
    if (b->speed > 0x5000 && d8(b->dir, st.ownGoalAngle) < 48)
        return false;
    return true;
}

// Turns a recovery into a new run or turn towards the special target. b is the first frame
// allowed, c the frame the new motion starts at, and angle the direction his body is taken to
// have. It returns 1 once action 131 has been restarted at step 64 or 80, and 0 with nothing
// changed.
std::int32_t Player::specialActHelperA(std::int32_t b, std::int32_t c, std::int32_t angle)
{
    std::uint16_t a = static_cast<std::uint16_t>(angle);
    const Ball* bl = ball();
    const std::int32_t frame = frameOf(this);
    if (bl == nullptr || anime == nullptr || !isSyncOwnerOnBallSide() || !gameIsPlayOn() || frame < b ||
        frame > b + 10 || !mayComeForBall())
        return 0;
    const float tx = st.specialTargetA, tz = st.specialTargetB;
    const std::uint16_t T = angleToPoint(tx, tz);
    const std::uint16_t toGoal = static_cast<std::uint16_t>(st.goalAngle);
    Player* opp = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    if (d8(st.ballAngle, T) >= 96 && d8(T, toGoal) <= 32 && opp != nullptr && opp->st.ballDist < 640)
        return 0;
    if (bl->touchKind == 4 && carryFrames(this) != 0 && std::abs(st.waitX) >= 13209 && d8(bl->dir, st.baseFacing) >= 96)
        return 0;
    const float x = st.pos[0], z = st.pos[2];
    // Between the posts and behind the goal line he could run into the frame of the goal. The line
    // to the corner at 13465, 951 on his side divides the directions: the target has to lie on the
    // same side of it as his base facing and more than 13 away from it. From x 13500, z 400 the
    // corner used is 13465, 951.
    if (std::fabs(z) <= 951.0f) {
        if (std::fabs(x) >= 13465.0f && std::fabs(z) >= 183.0f) {
            const float px = x >= 0.0f ? 13465.0f : -13465.0f, pz = z >= 0.0f ? 951.0f : -951.0f;
            const std::uint16_t A = angleToPoint(px, pz);
            const bool sideB = static_cast<std::uint16_t>(st.baseFacing - A) <= 0x8000;
            const bool sideT = static_cast<std::uint16_t>(T - A) <= 0x8000;
            if (sideB != sideT || d8(T, A) <= 13)
                return 0;
        }
        // Deep at his own end, where x times attackDir is below -12697, a target almost straight
        // behind his base facing is refused.
        if (d8(T, st.baseFacing) >= 104 && x * static_cast<float>(st.attackDir) < -12697.0f)
            return 0;
    }
    // In these motions the facing does not serve as the body's direction; the direction from his
    // position to bone 16 replaces the angle passed in.
    if (inList(motionOf(this), {323, 328, 341, 363, 377, 749, 762, 810, 811})) {
        float p[4];
        bonePoint(this, 16, p);
        a = angleToPoint(p[0], p[2]);
    }
    const std::int32_t d = d8(T, a);
    if (d >= 104)
        return 0;
    const float toTarget = distSq(this, tx, tz);
    // The frame test here narrows the window checked at the top: with b = 30 the last frame that
    // can start something is 39. A target within 384 is too near for any of the motions below.
    if (!gameIsPlayOn() || st.ballDist < 352 || (st.ballDist < 512 && -pathY(frames(8)) >= 128.0f) ||
        toTarget <= 384.0f * 384.0f || frame > b + 9)
        return 0;
    // Three cases by angle: up to 32 he runs straight on with motion 780; above that and below 104
    // he needs a turning motion, which also asks for a target more than 512 away; from 104 on the
    // function has already left.
    if (d <= 32) {
        // The motion starts from the body direction a, and the facing is then moved towards the
        // target by at most 0x1800. Step 64 makes up the rest from rushAngle.
        st.facing = a;
        anime->startMotionAt(780, static_cast<float>(c), false, 8.0f, 2);
        st.facing = plTurnToward(T, a, 0x1800);
        rushAngle(this) = T;
        setAction(131, 64);
    } else if (toTarget > 512.0f * 512.0f) {
        st.facing = a;
        aimAngle(this) = plTurnToward(T, a, 0x6800);
        const bool side = static_cast<std::uint16_t>(T - a) <= 0x8000;
        sideFlag(this) = side ? 1 : 0;
        // The turning motions start 20 frames earlier than c, but not before 0. The callers in
        // this action pass 16 or 18, so their turns start at frame 0.
        c = std::max(c, 20) - 20;
        const std::int32_t m = d <= 80 ? 782 : 781;
        anime->startMotionAt(m, static_cast<float>(c), side, 8.0f, 2);
        // The turn is spread over the frames left, less two, and the floor of 1 keeps the divisor
        // positive. A 42 frame motion from frame 0 leaves 40, so a turn of 20480 needs about 512
        // per frame.
        std::int32_t left = motionFrames(m) - c - 2;
        if (left < 1)
            left = 1;
        std::int32_t rate = facingDiffDiv(aimAngle(this), left);
        if (m == 781)
            rate = rate * 9 / 10;
        st.turnRate = static_cast<std::int16_t>(rate);
        setAction(131, 80);
    } else {
        return 0;
    }
    postSyncEvent(2);
    return 1;
}

// Tries to start a catch on the way. It picks a motion from the current one and the ball's bearing
// 12 scaled frames ahead, then checks that the hand can meet the ball at that motion's contact
// frame. State is changed after the last test has passed, so a 0 leaves him as he was.
std::int32_t Player::specialActHelperB()
{
    const Ball* b = ball();
    if (b == nullptr || anime == nullptr || !gameIsPlayOn() || isPossessor(this) ||
        st.kickClock <= static_cast<float>(frames(24) + gameBallStateClass(this)))
        return 0;
    const std::int32_t n12 = frames(12);
    const float px = pathX(n12), pz = pathZ(n12);
    const std::uint16_t w = angleToPoint(px, pz);
    const std::uint16_t f = st.facing;
    const std::int32_t cur = motionOf(this);
    const std::int32_t frame = frameOf(this);
    const std::int32_t dw = d8(w, f);
    std::int32_t motion = -1;
    std::uint16_t facing = f;
    // The first frames of 509 have their own choice. From frame 9 on, 509 falls into the 315 to
    // 509 branch below.
    if (cur == 509 && frame < 9) {
        if (dw <= 48) {
            motion = 600;
            facing = plTurnToward(w, f, 4096);
        }
    } else if ((cur >= 512 && cur <= 657) || cur == 920) {
        if (dw <= 41) {
            motion = 1253;
            facing = w;
        } else if (std::abs(static_cast<std::int32_t>(static_cast<std::int8_t>((w - f) >> 8)) - 64) < 41) {
            // The high byte of the difference is read as signed, so this holds for 24 to 104 on
            // the positive side. A difference of 0x5000 gives 80 and motion 1255; 0xB000 gives -80
            // and falls through to 1254. On the negative side 42 to 47 selects nothing.
            motion = 1255;
        } else if (dw >= 48) {
            motion = 1254;
        }
    } else if (cur >= 315 && cur <= 509) {
        if (dw <= 41 && dw <= 80 && distSq(this, px, pz) <= 82944.0f)
            motion = 751;
        else if (dw > 41)
            motion = 617;
    } else {
        if (dw > 41)
            motion = 663;
        else {
            motion = 653;
            facing = w;
        }
    }
    // Some combinations leave no motion chosen, for instance a ball ahead of him but more than 288
    // away during motions 315 to 509.
    if (motion < 0)
        return 0;
    // Where the facing was set to w the difference is 0, which counts as mirrored.
    const bool mirror = static_cast<std::uint16_t>(w - facing) <= 0x8000;
    // The contact frame is both the point on the ball's path to meet and a divisor further down,
    // hence the floor of 1.
    const std::int32_t C = std::max(1, contactFrameOf(motion));
    const float cx = pathX(C), cy = pathY(C), cz = pathZ(C);
    // If the opponents' lead ball player is nearer to the meeting point, he does not try.
    Player* o = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    if (o != nullptr && distSq(o, cx, cz) < distSq(this, cx, cz))
        return 0;
    // The meeting point must be at his own end and no more than 5128 to the side, which is 32
    // inside kBoxHalfWidth. Multiplying by attackDir makes his own end negative whichever way his
    // side plays.
    if (!(cx * static_cast<float>(st.attackDir) <= -9232.0f && std::fabs(cz) <= 5128.0f))
        return 0;
    motionContactPoint(motion, 0, facing, mirror ? 1 : 0);
    const float* hand = contactPoint();
    const float scale = static_cast<float>(gameFps()) / 60.0f * 256.0f;
    const float handDist = std::round(std::sqrt(gameSquaredDistance(hand[0], hand[2], cx, cz)));
    // The gap between hand and ball per frame up to contact, in 256ths and scaled to 60 frames a
    // second. At 60 with C = 9, a gap of 190 gives 4864 and passes the limit below, while 191
    // gives 4890 and is refused.
    const std::int32_t n = static_cast<std::int32_t>(std::lround(handDist * scale / static_cast<float>(C + 1)));
    // These two take a ball up to 112 high, near his present bearing to it; when the gap per frame
    // exceeds 1024 the hand must also lie on the side the mirror flag selects. The other motions
    // allow 192, but the hand has to be within 96 of the ball's height.
    if (motion == 751 || motion == 653) {
        const std::uint16_t toHand = angleToPoint(hand[0], hand[2]);
        if (-cy > 112.0f || d8(w, st.ballAngle) >= 48 ||
            (n > 1024 && d8(toHand, mirror ? static_cast<std::uint16_t>(facing + 0x4000)
                                           : static_cast<std::uint16_t>(facing - 0x4000)) >= 64))
            return 0;
    } else if (-cy > 192.0f || std::fabs(cy - hand[1]) >= 96.0f) {
        return 0;
    }
    if (n >= 4865)
        return 0;
    // Any of these bones above 240 means his body is too high for a new catch motion to begin.
    if (boneHeight(this, 16) > 240.0f || boneHeight(this, 20) > 240.0f || boneHeight(this, 19) > 240.0f)
        return 0;
    st.facing = facing;
    aimAngle(this) = w;
    anime->startMotionAt(motion, 0.0f, mirror, 8.0f, 2);
    // The facing still to make up is divided over the frames to contact; step 96 applies it until
    // then. With 8192 left and C = 16 the rate is 512. Where the facing already equals w it is 0.
    st.turnRate = static_cast<std::int16_t>(diff16(w, facing) / C);
    motionForSlot(motion, this, C);
    setAction(131, 96);
    postSyncEvent(2);
    return 1;
}

// Starts the turn to the ball at step 160 and returns the action number, or 0 when nothing was
// started. The follow-up call stands last in the test, so it runs just when play is on and he has
// an anime object; a true result from it also means no turn here.
std::int32_t Player::startFaceBall()
{
    if (!gameIsPlayOn() || anime == nullptr || gameArchiveFollowUp(this))
        return 0;
    // Motion 655 serves a ball within 32 of his facing, 656 a wider one.
    const bool near = d8(st.ballAngle, st.facing) <= 32;
    const bool mirror = static_cast<std::uint16_t>(st.ballAngle - st.facing) <= 0x8000;
    anime->startMotionAt(near ? 655 : 656, 0.0f, mirror, 8.0f, 2);
    setAction(131, 160);
    return 131;
}

// One frame of action 131, chosen by the step in subState. A case that breaks goes on to the
// contact tests after the switch; a case that returns skips them, as the restart branches do.
void Player::actKeeperComeOut()
{
    if (!isPossessor(this)) {
        setHeadLook(1);
        setEyeLook(1);
    }
    addStamina(-400);
    st.heldFacing = st.moveDir;  // the movement direction of the last frame
    Ball* b = ball();
    // Read once before the switch, so the comparisons below use the frame at entry even after a
    // call has started another motion.
    const std::int32_t frame = frameOf(this);
    switch (st.subState) {
    case 0:
        startHalt();
        return;
    case 64: {
        st.contactState = 2;
        // Without the rush command he keeps the angle stored at the start. With it he heads for
        // the AI point, but the action's parameter takes over when the two differ by 24 or more.
        std::uint16_t g = rushAngle(this);
        if ((st.stickInput & kRushCmd) != 0) {
            const float* p = aiPoint();
            g = angleToPoint(p[0], p[2]);
            const std::uint16_t param = static_cast<std::uint16_t>(actionParam(this));
            if (d8(g, param) >= 24)
                g = param;
        }
        st.facing = plTurnTowardScaled(512, st.facing, g);
        updateMotionSpeed();
        if (restartEvalC(8, 8)) {
            postSyncEvent(2);
            return;
        }
        if (isPossessor(this) && b != nullptr) {
            // While he is in possession the ball is sent ahead faster than he runs: a speed of
            // 5000 gives 5000 * 12 / 10 + 512 = 6512.
            b->launch(this, st.facing, st.speed * 12 / 10 + 512, 4.0f - b->vspeed / 188.0f, false);
            if (MatchState* s = gameMatch(); s != nullptr)
                s->aiDecision.reset();
            clearJudgement();
            // The spin falls between -3072 and -4095.
            b->spin = -3072 - static_cast<std::int32_t>(rnd() & 1023);
            b->setLastToucher(11);
            b->retouchDelay = static_cast<std::uint8_t>(frames(8));
            postBallSyncEvent(1);
        }
        // From frame 20 a run that has strayed 40 or more from its wanted angle ends in a stand.
        // One still on course goes on to frame 50 and then passes into action 157.
        if (frame >= 20 && d8(st.facing, g) >= 40) {
            stopToStand();
        } else if (frame >= 50) {
            stopToStand();
            plMotionPlayAtWrapped(anime, 49, 0);
            if (anime != nullptr)
                anime->setBlend(6, 2);
            setAction(157, 0);
        }
        break;
    }
    case 80: {
        const float* p = aiPoint();
        const std::uint16_t g = angleToPoint(p[0], p[2]);
        if ((st.stickInput & kRushCmd) != 0) {
            const std::uint16_t mAng = angleToPoint(st.specialTargetA, st.specialTargetB);
            // The turn is aimed anew just while the special target stays within 32 of
            // targetFacing. The AI point is kept in waitX and waitZ for the distance test when the
            // turn ends, and the floor of frames(4) stops a late change from giving a huge rate.
            if (d8(mAng, st.targetFacing) <= 32) {
                aimAngle(this) = mAng;
                st.waitX = static_cast<std::int16_t>(p[0]);
                st.waitZ = static_cast<std::int16_t>(p[2]);
                if (isHolderSlot(this))
                    st.turnRate = static_cast<std::int16_t>(
                        facingDiffDiv(aimAngle(this), std::max(frames(4), motionFrames(motionOf(this)) - frame)));
            }
        }
        // The last 10 frames of the motion use the plain turn rate in place of the turn coupled to
        // the motion.
        if (motionFrames(motionOf(this)) - frame > 10)
            gameKeeperTurnWithMotion(this, st.turnRate);
        else
            setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        updateMotionSpeed();
        if (restartEvalC(12, 12)) {
            postSyncEvent(2);
            return;
        }
        resolveContacts();
        // Motion 782 can be left from frame 25 if the AI point has moved 32 or more off the aim;
        // 781 plays to its end.
        if ((motionOf(this) == 782 && frame >= 25 && d8(aimAngle(this), g) >= 32) || motionDone(this)) {
            plMotionReplayBlend(anime);
            if ((st.stickInput & kRushCmd) != 0) {
                setAction(157, 0);
            } else {
                toGround(this);
                standState(this) = 0;
                setAction(130, 0);
                // Stand state 2 needs both a facing within 32 of the aim and a wait point at least
                // 512 away; otherwise the 0 set above stays.
                if (d8(st.facing, aimAngle(this)) <= 32 &&
                    distSq(this, static_cast<float>(st.waitX), static_cast<float>(st.waitZ)) >= 262144.0f)
                    standState(this) = 2;
            }
        }
        break;
    }
    case 96:
        // The ball is taken at the key frame alone, and just if canCatchNow agrees. When that
        // fails the motion plays on and catchEnd brings him to a stand, unless he has possession
        // by then.
        if (atKeyFrame(this) && canCatchNow(128)) {
            takeBallInHands();
            postBallSyncEvent(3);
        }
        if (frame <= contactFrameOf(motionOf(this)))
            setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        else
            updateMotionSpeed();
        catchEnd(this);
        break;
    case 112:
    case 113:
        // Step 112 sets its own rate each frame, while 113 uses the one already in turnRate.
        if (st.subState == 112)
            st.turnRate = static_cast<std::int16_t>(turnPerFrame(180));
        st.facing = static_cast<std::uint16_t>(mirrorOf(this) != 0 ? st.facing + st.turnRate : st.facing - st.turnRate);
        catchEnd(this);
        break;
    case 128:
        recovery(this, 20, 18, 18, false);
        break;
    case 129:
        // The frame numbers are earlier than in step 128, so the turn or run can start in frames
        // 16 to 25 rather than 18 to 27, and a restart here ends the frame before the contact
        // tests.
        if (recovery(this, 14, 16, 16, true))
            return;
        break;
    case 144:
        setHeadLook(0);
        setEyeLook(2);
        st.turnRate = static_cast<std::int16_t>(turnPerFrame(60));
        // The mirror flag turns him the opposite way to steps 112 and 113.
        st.facing = static_cast<std::uint16_t>(mirrorOf(this) != 0 ? st.facing - st.turnRate : st.facing + st.turnRate);
        updateMotionSpeed();
        if (motionDone(this)) {
            stopToStand();
            break;
        }
        if (frame >= landingFrame(this))
            toGround(this);
        if (frame >= getUpFrame(this))
            runToBallTarget();
        break;
    case 160:
        setHeadLook(0);
        setEyeLook(2);
        // The side is chosen again at this one frame, so the rest of the turn follows the ball if
        // it has crossed him since the start.
        if (frame == 20 && anime != nullptr)
            anime->f.mirror = static_cast<std::uint16_t>(st.ballAngle - st.facing) <= 0x8000 ? 1 : 0;
        applyMotionTurn();
        updateMotionSpeed();
        if (motionDone(this)) {
            stopToStand();
            break;
        }
        // The catch is offered in frames 28 to 34 and comes before the run, whose window of 30 to
        // 39 overlaps it.
        if (frame >= 28 && frame <= 34 && specialActHelperB() != 0)
            break;
        if (specialActHelperA(30, 16, st.facing) != 0)
            break;
        if (frame >= getUpFrame(this))
            runToBallTarget();
        break;
    default:
        break;
    }
    // The body contact with the ball and the opponents.
    if (!isHolderId(this) && isBallHolderNone() && st.kickClock > static_cast<float>(frames(16))) {
        // With no holder and the kick clock past 16 scaled frames, the ball contact test is left
        // out and just the opponents are handled.
        specialActHelperD();
        return;
    }
    // A slow ball that is already his, at 768 or less, is not tested against his body, so it does
    // not count as a new contact.
    if (b != nullptr && (!isHolderSlot(this) || b->speed > 768)) {
        const std::uint16_t dir = static_cast<std::uint16_t>(angleToPoint(b->pos[0], b->pos[2]));
        if (bodyBallContact(27, dir, 0, 0, 0, 0) != 0)
            specialActHelperC(0);
    }
    specialActHelperD();
}

// Follows a ball contact: looks at the nearest opponent and settles the body contact with him. A
// return of 1 means the opponent passed the distance and facing tests, even if he was more than
// 512 from the contact point and nothing was resolved.
std::int32_t Player::specialActHelperC(std::int32_t)
{
    if (!gameIsPlayOn() || !isHolderSlot(this) || anime == nullptr)
        return 0;
    const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
    Player* o = slotPlayer(st.nearBySide[other][0]);
    if (o == nullptr)
        return 0;
    if (o->isInMotionGroupC()) {
        const std::int32_t om = motionOf(o);
        if (!(inList(om, {266, 270, 555}) && rnd() % 3 != 0 && frameOf(this) <= 2))
            return 0;
    }
    motionContactPoint(motionOf(this), frameOf(this), st.facing, mirrorOf(this));
    const float* c = contactPoint();
    const float d1 = distSq(o, c[0], c[2]);
    const float d2 = st.distSqTo[o->st.slot];
    const std::uint16_t oToMe = o->angleToPoint(st.pos[0], st.pos[2]);
    // An opponent far from both the keeper (288) and the contact point (256) counts only if he
    // faces the keeper within 56. The next test does the same for one within 128 of the keeper but
    // about 160 or more from the contact point.
    if (d2 > 82944.0f && d1 > 65536.0f && d8(o->st.facing, oToMe) > 56)
        return 0;
    if (d2 <= 16384.0f && d1 > 25599.0f && d8(o->st.facing, oToMe) > 64)
        return 0;
    if (d1 <= 262144.0f)
        resolveKeeperContact(o, this);
    return 1;
}

void Player::keeperContactSweep()
{
    // The sweep is for a keeper low on the ground: both bones must be under 128.
    if (boneHeight(this, 0) >= 128.0f || boneHeight(this, 16) >= 128.0f)
        return;
    const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
    Player* near = slotPlayer(st.nearBySide[other][0]);
    Player* a = ballPlayer(other, 0);
    Player* bb = ballPlayer(other, 1);
    // The three picks can be the same man; each is tested on its own, and the pair test copes with
    // a null.
    for (Player* o : {near, a, bb})
        if (o != nullptr)
            keeperContactPair(o);
}

void Player::keeperContactPair(Player* o)
{
    const Ball* b = ball();
    if (o == nullptr || b == nullptr || sideOf(o) == sideOf(this) || o->isInMotionGroupC())
        return;
    // At least one of the two must be moving at 4352 or more for a contact to matter.
    if (st.speed < 4352 && o->st.speed < 4352)
        return;
    if (st.kickClock > static_cast<float>(frames(32)) && -b->pos[1] > 128.0f)
        return;
    float p[4];
    bonePoint(this, 16, p);
    // Without the ball, he counts just the opponents whose bearing to his bone 16 is within 95 of
    // his own bearing to the ball.
    if (!isPossessor(this) && d8(o->angleToPoint(p[0], p[2]), st.ballAngle) > 95)
        return;
    if (distSq(o, st.pos[0], st.pos[2]) >= 640.0f * 640.0f)
        return;
    resolveKeeperContact(o, this);
}

void Player::resolveKeeperContact(Player* o, Player* k)
{
    if (o == nullptr || k == nullptr || o->isInMotionGroupC() ||
        gameSquaredDistance(o->st.pos[0], o->st.pos[2], k->st.pos[0], k->st.pos[2]) > 589824.0f)
        return;
    // The hurdle is rolled only after the bodies touch. A touch without a hurdle is settled here
    // and returns, even for angles of 34 to 88, where neither reaction applies. Everything else
    // goes on to the choice between stumble and hurdle below.
    if (k->contactTest(o, 4) && !opponentHurdle(o, k)) {
        const std::int32_t d = d8(o->st.facing, k->st.facing);
        if (d <= 33) {
            o->contactReaction(871, 0);
            gamePostContactEvent(o, k);
        } else if (d > 88 && k->st.speed >= 1664) {
            // The directional contact: the keeper running into O knocks him
            // back, as a tackler's contact knocks a shooter (the foul test
            // below reads O's action).
            k->bumpReaction(k, o, 0);
            k->postSyncEvent(65);
            if (o->st.action == 20)
                gamePostContactEvent(o, k);
        }
        return;
    }
    const std::uint16_t toCentre = o->angleToPoint(0.0f, 0.0f);
    // An opponent behind the goal line between the posts who is facing the centre is left alone,
    // so he can come out of the goal.
    if (std::fabs(o->st.pos[2]) <= 951.0f && std::fabs(o->st.pos[0]) >= 13465.0f && d8(o->st.facing, toCentre) <= 56)
        return;
    // A slow keeper straight in the opponent's path makes him stumble; in the other cases he may
    // jump.
    if (k->st.speed < 2048 && d8(o->st.moveDir, o->angleToPoint(k->st.pos[0], k->st.pos[2])) <= 25)
        opponentStumble(o, k);
    else
        opponentHurdle(o, k);
}

bool Player::opponentHurdle(Player* o, Player* k)
{
    if (o == nullptr || k == nullptr || o->anime == nullptr)
        return false;
    const float dsq = gameSquaredDistance(o->st.pos[0], o->st.pos[2], k->st.pos[0], k->st.pos[2]);
    const std::uint16_t toK = o->angleToPoint(k->st.pos[0], k->st.pos[2]);
    // The jump needs a running opponent, more than 176 and at most 320 away, who moves the way he
    // faces and has the keeper ahead of him.
    if (o->st.speed < 1665 || dsq < 30977.0f || dsq > 102400.0f || d8(o->st.moveDir, o->st.facing) > 17 ||
        d8(o->st.facing, toK) > 48)
        return false;
    const std::int32_t v = o->ability(8);
    // The chance in percent grows with ability 8 and has a floor of 10: a value of 80 gives r = 60
    // and a chance of 50, 100 gives 90, and 50 or less gives 10.
    const std::int32_t r = v > 50 ? (v - 50) * 100 / 50 : 0;
    if (static_cast<std::int32_t>(rnd() % 100) >= std::max(10, r - 10))
        return false;
    aimAngle(o) = toK;
    gameHurdleJump(o);
    return true;
}

void Player::opponentStumble(Player* o, Player* k)
{
    if (o == nullptr || k == nullptr || o->anime == nullptr || o->isInMotionGroupC())
        return;
    const anmMotion* r = recordOf(motionOf(o));
    const std::int32_t kind = r != nullptr ? r->classByte() : 0;
    if (kind == 5 || kind == 6 || gameSideStumbleFlag(sideOf(o)))
        return;
    const std::uint16_t toK = o->angleToPoint(k->st.pos[0], k->st.pos[2]);
    if (d8(toK, o->st.facing) > 56)
        return;
    const float dsq = gameSquaredDistance(o->st.pos[0], o->st.pos[2], k->st.pos[0], k->st.pos[2]);
    // The farther the opponent, the closer the keeper must be to his base facing: up to 192 any
    // angle will do, up to 288 at most 32, beyond that at most 16. At an angle of 20, a distance
    // of 250 passes and 300 does not.
    const std::int32_t off = d8(k->st.facing, k->st.baseFacing);
    if ((dsq > 288.0f * 288.0f && off > 16) || (dsq > 192.0f * 192.0f && off > 32))
        return;
    // Integer arithmetic: a stature of 32 gives 584 and 40 gives 609. If the keeper's bone 16 is
    // at that height or above, there is no stumble.
    const float reach = static_cast<float>((stature(o) + 148) * 584 / 180);
    if (boneHeight(k, 16) >= reach)
        return;
    o->anime->startMotionAt(460, 16.0f, mirrorOf(o) != 0, 8.0f, 2);
    // The stumble starts at frame 16 of its motion and carries on at the speed he was running.
    o->st.motionSpeed = o->st.speed;
    o->st.targetSlot = k->st.slot;
    o->setAction(16, 80);
    o->postSyncEvent(2);
}

void Player::keeperPushOpponent()
{
    const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
    Player* o = slotPlayer(st.nearBySide[other][0]);
    // Just the nearest opponent is considered, up to and including a distance of 256.
    if (o != nullptr && distSq(o, st.pos[0], st.pos[2]) <= 65536.0f)
        gameBlockPush(this, o);
}

}  // namespace game
