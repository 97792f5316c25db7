// The goalkeeper stepping or turning on the spot (action 150), his idle
// step, and the two routines that prepare him for a penalty: his stance at
// the set-up and his dive at the strike. The order of the random draws of
// the penalty routines is fixed: the shoot-out depends on it.
#include <cmath>
#include <cstdlib>

#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "zq/zqUnbuilt.h"

using namespace gameKeeper;

// The penalty kick's target class (0 to 5) and the clear of its flag byte
// (the penalty taker's).
std::int32_t gamePenaltyTargetClass();
void gamePenaltyFlagClear();
// The keeper's step toward a point and his wait step.
void gameKeeperMoveStepE(game::Player* keeper, float x, float z, std::int32_t speed);
void gameKeeperWaitStep(game::Player* keeper);

namespace {

// Every call takes one value from the shared generator, so a draw whose result is thrown away
// still shifts all later draws; adding, removing or reordering one changes what follows.
std::uint32_t penaltyDraw() { return sysRandomNext(); }

void stepStand(game::Player* k) { k->stopToStand(); }

}  // namespace

namespace game {

// Chooses by the motion now playing, not by the sub-state. The listed motions are tested first, so
// each runs to its end before he may walk to the special target; only with none of them playing
// does he walk or wait.
void Player::keeperIdleStep()
{
    const std::int32_t m = motionOf(this);
    const Ball* b = ball();
    if (m == 781 || m == 782) {
        if (!motionDone(this)) {
            gameKeeperTurnWithMotion(this, st.turnRate);
            st.heldFacing = st.moveDir;
            updateMotionSpeed();
        } else {
            plMotionReplayBlend(anime);
        }
    } else if (m == 419) {
        // The turn step is passed as an unsigned 16-bit value, so the sign has to go first: a rate
        // of -256 cast directly would become 65280.
        st.facing = plTurnToward(rushAngle(this), st.facing, static_cast<std::uint16_t>(std::abs(st.turnRate)));
        st.heldFacing = st.moveDir;
        updateMotionSpeed();
        if (motionDone(this))
            plMotionReplayBlend(anime);
    } else if (m == 508 || m == 780 || m == 820 || m == 1150) {
        // Motion 820 leaves the speed alone, while the other three update it. All four lead into
        // motion 302 with the present mirror kept, so he does not swap sides at the join.
        if (m != 820)
            updateMotionSpeed();
        if (motionDone(this) && anime != nullptr)
            anime->startMotionAt(302, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
    } else if (m == 1996 || m == 1999 || m == 2030 || m == 2031) {
        // The amount taken off scales with the frame factor: at a factor of 0.5 it is 512 instead
        // of 1024, which keeps the slowdown the same over time.
        reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
    } else if (b != nullptr && b->touchKind == 9 &&
               gameSquaredDistance(st.pos[0], st.pos[2], st.specialTargetA, st.specialTargetB) >= 16384.0f) {
        // Reached only while he is at least 128 units from the target (16384 is 128 squared);
        // nearer than that he falls through to the wait step. The speed drops with the penalty: 50
        // gives 6400 - 600 = 5800.
        gameKeeperMoveStepE(this, st.specialTargetA, st.specialTargetB, 6400 - 12 * st.speedPenalty);
    } else {
        if (st.action == 137)
            actionParam(this) = aimAngle(this);
        gameKeeperWaitStep(this);
        st.contactState = 3;
    }
}

// Runs one sub-state per call. 0 leads to 1, and 1 either idles, stands up or starts a turn that 2
// finishes. 128, 192 and 208 play out a motion started elsewhere; the high-ball starts of decision
// step 4 enter at 192 and 208. 240 to 242 form a chain of their own: run back, leap, come down.
void Player::actKeeperStep()
{
    addStamina(-400);
    setHeadLook(1);
    setEyeLook(1);
    const Ball* b = ball();
    // Read before any state steps the motion, so the frame tests in 241 and 242 see the frame as
    // it was at the start of this call.
    const std::int32_t frame = frameOf(this);
    switch (st.subState) {
    case 0:
        st.waitX = static_cast<std::int16_t>(st.pos[0]);
        st.waitZ = static_cast<std::int16_t>(st.pos[2]);
        keeperIdleStep();
        st.subState = 1;
        break;
    case 1: {
        std::uint16_t dir = static_cast<std::uint16_t>(actionParam(this));
        // In these two situations the ball's own direction replaces the stored one. With no ball
        // the stored action parameter stays in use.
        if (b != nullptr && (matchPhase() == 1 || restartKind() == 4))
            dir = b->dir;
        if (d8(dir, st.facing) <= 24) {
            st.waitX = static_cast<std::int16_t>(st.pos[0]);
            st.waitZ = static_cast<std::int16_t>(st.pos[2]);
            // Once the shot is 24 steps old and the ball is not about to
            // cross his line he stands up. This used to wait for his carry
            // countdown as well, which only runs after he has carried the
            // ball: a keeper who had not yet carried it, already facing the
            // way to face, stayed in the stance for the rest of the half.
            if (st.kickClock >= static_cast<float>(frames(24)) &&
                pathX(frames(16)) * static_cast<float>(st.attackDir) > -13337.0f) {
                stopToStand();
                st.waitTimer = static_cast<std::uint8_t>(frames(8));
            } else {
                keeperIdleStep();
            }
        } else {
            // The 16-bit difference wraps, so the test also holds across zero: direction 0x1000
            // with facing 0xF000 gives 0x2000 and mirrors, while the reverse gives 0xE000 and does
            // not.
            const bool mirror = static_cast<std::uint16_t>(dir - st.facing) <= 0x8000;
            planMotion(this) = 424;
            if (anime != nullptr)
                anime->startMotionAt(424, 0.0f, mirror, 6.0f, 2);
            reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
            st.subState = 2;
            postSyncEvent(2);
        }
        break;
    }
    case 2:
        // The turn ends with its motion, or early once the ball has touch kind 13 and the kick is
        // 16 steps old. Sub-states 128 and 208 use the same early way out.
        if (motionDone(this) ||
            (b != nullptr && b->touchKind == 13 && st.kickClock >= static_cast<float>(frames(16)))) {
            stopToStand();
            break;
        }
        reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        break;
    case 128:
    case 208:
        stepMotion();
        if (motionDone(this) ||
            (b != nullptr && b->touchKind == 13 && st.kickClock >= static_cast<float>(frames(16))))
            stepStand(this);
        break;
    case 192:
        stepMotion();
        // Motion 426, the run back from a shot on target, goes on into action 158 when it ends.
        // The other motions that use this sub-state finish through the common end check.
        if (motionOf(this) == 426) {
            if (motionDone(this)) {
                plMotionReplayBlend(anime);
                setAction(158, 32);
            }
        } else {
            checkMotionEnd();
        }
        break;
    case 240: {
        // The point lies at his own goal end, x -13305 for attack direction 1 and +13305 for -1.
        // Keeping his present z makes the run straight back.
        const float tx = -13305.0f * static_cast<float>(st.attackDir), tz = st.pos[2];
        const std::int32_t dist = isqrt(gameSquaredDistance(st.pos[0], st.pos[2], tx, tz));
        const std::uint16_t back = static_cast<std::uint16_t>(st.baseFacing + 0x8000);
        // While the turn check returns 0 he goes on running and the state is left here, so the
        // leap below cannot begin before he has arrived.
        if (turnEndCheck(dist, 64) == 0) {
            steerRun(angleToPoint(tx, tz), back, 3072, dist);
            break;
        }
        // He turns by steps of 4096 until he faces far enough from his base facing; the leap then
        // snaps him to the exact opposite direction before the contact point is worked out.
        if (canStartRun() != 0)
            st.facing = plTurnToward(back, st.facing, 4096);
        if (d8(st.facing, st.baseFacing) >= 96 && anime != nullptr) {
            anime->startMotionAt(434, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
            st.facing = back;
            motionContactPointHere(434, 0);
            const anmMotion* r = recordOf(434);
            // A contact frame of 0 would divide by zero: one frame then.
            const std::int32_t cf = std::max(1, frames(r != nullptr ? r->keyFrame() : 1));
            // Up is negative. This is the vertical speed that brings the contact point to height
            // -636 at the key frame: a point at -396 with 12 frames to go gives -240 / 12 = -20 a
            // step.
            st.vel[1] = (-636.0f - contactPoint()[1]) / static_cast<float>(cf);
            st.subState = 241;
        }
        break;
    }
    case 241:
        stepMotion();
        // The climb ends at the key frame; without this he would keep rising past the height aimed
        // for.
        if (atKeyFrame(this))
            st.vel[1] = 0.0f;
        if (frame >= 100) {
            motionEndPos();
            st.subState = 242;
        }
        break;
    case 242: {
        stepMotion();
        const anmMotion* r = recordOf(motionOf(this));
        if (r == nullptr || frame <= r->recoverFrame()) {
            // Subtracting the upward (negative) speed brings him down. Opposite signs of height
            // and speed mean he has passed ground level: from -3 with speed -5 he reaches 2, the
            // product is -10, and he is put on the ground. A missing motion record counts as still
            // coming down.
            st.pos[1] -= st.vel[1];
            if (st.pos[1] * st.vel[1] < 0.0f)
                toGround(this);
        }
        if (motionDone(this))
            stepStand(this);
        break;
    }
    default:
        break;
    }
    specialActHelperD();
}

// Called on the penalty taker: plain st and ability2 are the taker's, and K is the goalkeeper of
// the other side, slot 12 for a taker in slots 1 to 11 and slot 1 otherwise.
void Player::setKeeperForPenalty()
{
    Player* K = slotPlayer(st.slot >= 1 && st.slot <= 11 ? 12 : 1);
    // A keeper already in stance motion 1150 is left alone, so a repeated call neither restarts
    // the stance nor uses up more draws.
    if (K == nullptr || K->st.action == 255 || motionOf(K) == 1150)
        return;
    if (K->st.controlKind == 1) {
        // The draws only move the generator on; their values are not read.
        if (ability2(17) > 87)
            penaltyDraw();
        if (ability2(20) < 80)
            penaltyDraw();
        penaltyDraw();
        // From here the results decide how many further draws are made. With f = 10, r1 = 47 and
        // r2 = 250 the limit is 7 + 10 = 17, and 50 reaches it, so two more are taken.
        const std::int32_t f = rating(K->ability(27), 20);
        const std::uint16_t toTarget = K->angleToPoint(st.targetX, st.targetZ);
        if (d8(toTarget, K->st.ownGoalAngle) > 64) {
            penaltyDraw();
            if (gameRandomPercent(static_cast<std::uint16_t>(f * 4 / 5)))
                penaltyDraw();
        }
        const std::uint32_t r1 = penaltyDraw();
        const std::uint32_t r2 = penaltyDraw();
        if (static_cast<std::int32_t>(r2 % 100) >= static_cast<std::int32_t>(r1 % 20) + f) {
            penaltyDraw();
            penaltyDraw();
        }
    } else {
        K->keeperStanceHelper();
    }
    if (K->anime != nullptr) {
        K->anime->startMotionAt(1150, 0.0f, mirrorOf(K) != 0, 4.0f, 2);
        // Scales the step of the motion just started, so the stance plays at 70 per cent of its
        // pace; it has to come after the start.
        K->anime->f.frameStep *= 0.7f;
    }
    K->st.moveDir = K->st.facing;
    aimAngle(K) = K->st.facing;
    rushAngle(K) = aimAngle(K);
    K->st.motionSpeed = 0;
    K->st.speed = 0;
    storeAction(K, 157, K->st.subState);
    standState(K) = 97;
}

// Turns the keeper's direction bits into a guess, compares it with the target class of the kick,
// and from that picks a dive, a planned save, a rush or staying put. The action, target, timers
// and motion all follow from that choice.
void Player::keeperPenaltyDive()
{
    const std::uint8_t partner = gameRestartTaker(1);
    Player* K = gameIsPlayerId(&partner) ? gameGetPlayerById(&partner) : nullptr;
    if (K == nullptr || K->st.action == 255)
        return;
    gameTeamWorkSet(static_cast<float>(frames(0)));
    std::int32_t t;
    // t gives the sign of the z targets below, so one set of numbers serves both ends of the
    // pitch.
    if (matchPhase() == 1) {
        aimAngle(K) = 0;
        t = 1;
    } else {
        aimAngle(K) = K->st.baseFacing;
        t = K->st.attackDir;
    }
    if (K->st.controlKind != 0) {
        // Draws 0 to 7 give 192 and 96 three times each, 128 and 32 once each. Every entry is a
        // valid guess, so a keeper who gets one here never ends in the stay-put branch. The old
        // direction bits are cleared first, or they would mix with the new ones.
        static const std::uint32_t guess[8] = {192, 192, 96, 96, 192, 128, 96, 32};
        K->st.stickInput = (K->st.stickInput & ~0xE0u) | guess[penaltyDraw() & 7u];
    }
    K->st.waitTimer = 255;
    K->st.contactState = 3;
    // Aims 64 units nearer the middle of the pitch than he stands: x 13000 gives 12936, and -13000
    // gives -12936.
    K->st.specialTargetA = K->st.pos[0] >= 0.0f ? K->st.pos[0] - 64.0f : K->st.pos[0] + 64.0f;
    // Scales the height by stature, negative being up: a stature value of 32 gives -(180) * 584 /
    // 180 = -584.
    const std::int32_t h = -(stature(K) + 148) * 584 / 180;
    contactPoint()[1] = static_cast<float>(h);
    K->st.waitX = static_cast<std::int16_t>(std::lround(K->st.pos[0]));
    K->st.waitZ = static_cast<std::int16_t>(std::lround(K->st.pos[2]));
    toGround(K);
    K->findInterceptFrame(K->st.topSpeed, 1, 160, h);
    // The earlier work value holds only for the intercept search. 255 then stands unless one of
    // the branches below sets a delay.
    gameTeamWorkSet(255.0f);
    // The stick's direction bits as they are: the mirroring for camera views
    // from behind the goal is left out, the match camera has no such views.
    const std::uint32_t D = K->st.stickInput & 0xE0u;
    plShared().keeperActVariant = static_cast<std::uint8_t>(D);
    const std::int32_t c = gamePenaltyTargetClass();
    const std::int32_t R = gameBallStateClass(K);
    const std::int32_t side = K->st.side;
    const float ft = static_cast<float>(t);
    std::int32_t action = 0;
    if (D == 32 || D == 96 || D == 128 || D == 192) {
        sideFlag(K) = (D == 32 || D == 96) ? 1 : 0;
        // For D = 96, i is 1: class 5 gives the dive, class 2 the planned save. Any other class
        // takes one more draw, a third of them diving and the rest rushing, so the number of draws
        // depends on the guess.
        static const std::int32_t always[4] = {2, 5, 0, 3}, planned[4] = {5, 2, 3, 0};
        const int i = D == 32 ? 0 : D == 96 ? 1 : D == 128 ? 2 : 3;
        int kind;  // 0 dive (143), 1 planned save (147), 2 rush (147)
        if (c == always[i])
            kind = 0;
        else if (c == planned[i])
            kind = 1;
        else
            kind = penaltyDraw() % 3 == 0 ? 0 : 2;
        if (kind == 1) {
            switch (i) {
            case 0:
                K->st.specialTargetB = -512.0f * ft;
                // The delay is 4 steps plus the side number plus a draw of 0 to 2: side 1 waits 5
                // to 7 steps before the conversion by frames.
                K->st.waitTimer = static_cast<std::uint8_t>(frames(side + static_cast<std::int32_t>(penaltyDraw() % 3) + 4));
                gamePenaltyFlagClear();
                planMotion(K) = 2000;
                break;
            case 1:
                K->st.specialTargetB = -512.0f * ft;
                K->st.waitTimer = static_cast<std::uint8_t>(frames(side + static_cast<std::int32_t>(penaltyDraw() % 3) + 4));
                planMotion(K) = 432;
                break;
            case 2:
                K->st.specialTargetB = 512.0f * ft;
                K->st.waitTimer = static_cast<std::uint8_t>(frames(side + static_cast<std::int32_t>(penaltyDraw() % 3) + 4));
                gamePenaltyFlagClear();
                planMotion(K) = 2000;
                break;
            default:
                diveTargetHeight(K) = -32;
                K->st.specialTargetB = 512.0f * ft;
                aimAngle(K) = K->st.facing;
                K->st.waitTimer = static_cast<std::uint8_t>(frames(side + static_cast<std::int32_t>(penaltyDraw() % 3) + 4));
                planMotion(K) = 432;
                break;
            }
            storeAction(K, 147, 144);
            action = 147;
        } else if (kind == 2) {
            switch (i) {
            // Cases 0 and 2 are opposite and swap with the end: for t = 1 they give 0x4000 and
            // 0xC000, for t = -1 the reverse.
            case 0: K->st.moveDir = static_cast<std::uint16_t>((2 - t) * 0x4000); break;
            case 1: K->st.moveDir = static_cast<std::uint16_t>(K->st.facing + 0x4000); break;
            case 2: K->st.moveDir = static_cast<std::uint16_t>((t + 2) * 0x4000); break;
            default: K->st.moveDir = static_cast<std::uint16_t>(K->st.facing - 0x4000); break;
            }
            // One draw spreads the rush speed over 3584 to 4095.
            K->st.speed = 3584 + static_cast<std::int32_t>(penaltyDraw() & 511u);
            storeAction(K, 147, 0);
            K->keeperRushSetup();
            action = 147;
        } else {
            switch (i) {
            case 0:
                K->st.moveDir = static_cast<std::uint16_t>(K->st.facing + 0x4000);
                diveTargetHeight(K) = -512;
                K->st.specialTargetB = -576.0f * ft;
                planMotion(K) = 1113;
                gamePenaltyFlagClear();
                gameTeamWorkSet(static_cast<float>(frames(4)));
                K->st.waitTimer = static_cast<std::uint8_t>(frames(4));
                break;
            case 1:
                diveTargetHeight(K) = -32;
                K->st.specialTargetB = -768.0f * ft;
                // The angle is taken to the special target, so specialTargetB must be set before
                // this line.
                aimAngle(K) = static_cast<std::uint16_t>(K->angleToPoint(K->st.specialTargetA, K->st.specialTargetB) - 0x4000);
                gameTeamWorkSet(static_cast<float>(frames(R + 15) - frames(side - static_cast<std::int32_t>(penaltyDraw() % 3))));
                planMotion(K) = 1119;
                gamePenaltyFlagClear();
                break;
            case 2:
                K->st.moveDir = static_cast<std::uint16_t>(K->st.facing - 0x4000);
                diveTargetHeight(K) = -512;
                K->st.specialTargetB = 939.0f * ft;
                planMotion(K) = 1113;
                gameTeamWorkSet(static_cast<float>(frames(4)));
                K->st.waitTimer = static_cast<std::uint8_t>(frames(4));
                gamePenaltyFlagClear();
                break;
            default:
                diveTargetHeight(K) = -32;
                K->st.specialTargetB = 768.0f * ft;
                aimAngle(K) = static_cast<std::uint16_t>(K->angleToPoint(K->st.specialTargetA, K->st.specialTargetB) + 0x4000);
                gameTeamWorkSet(static_cast<float>(frames(R + 15) - frames(side - static_cast<std::int32_t>(penaltyDraw() % 5))));
                planMotion(K) = 1119;
                gamePenaltyFlagClear();
                break;
            }
            storeAction(K, 143, 0);
            action = 143;
        }
    } else {
        // Staying put replaces the inward target with his present position. The local action stays
        // 0, so below no motion is started and the mirror flag is left as it was.
        K->st.specialTargetA = K->st.pos[0];
        K->st.specialTargetB = K->st.pos[2];
        if (c == 1 || c == 4) {
            storeAction(K, 137, 240);
            gamePenaltyFlagClear();
        } else {
            gameTeamWorkSet(static_cast<float>(side));
            K->setAction(150, 0);
        }
    }
    // The planned motion's mirror flag is the side of the guess.
    if (action == 143 || action == 147)
        K->keeper.motionMirror = sideFlag(K) != 0 ? 1 : 0;
    K->diveSetUp(sideFlag(K), frames(18));
    // After a rush the planned motion is whatever keeperRushSetup left, since that branch sets
    // none itself.
    if (action == 143)
        K->startKeeperMotion();
    else if (action == 147 && K->anime != nullptr)
        K->anime->startMotionAt(planMotion(K), 0.0f, sideFlag(K) != 0, 4.0f, 2);
    K->postSyncEvent(62);
}

}  // namespace game
