// The halt (action 17): a player comes to a standstill and stands turned
// toward the ball until something takes over. An outfield player only plays
// stance motions and leaves when the ball comes within reach; the goalkeeper
// rests his chain here and asks it every frame to move on.
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerHaltSign.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"

using namespace gameKeeper;

// Whether a stoppage hands the halted player back to his stand (non-zero)
// or to the neutral action (0): 1 while the match's set-piece flag is set
// (the flag the computer's free kick leaves in the set-piece record); else
// 0 while play counts as on, by the referee's stoppage state or because a
// free kick waits on its taker; else 2. Built as the least its one-line
// description asks; the player is not read.
std::int32_t plSignOf(game::Player*)
{
    if (gameSetPieceByte(kSetPieceFarPostFlag) != 0)
        return 1;
    if (gameIsPlayOn())
        return 0;
    const game::MatchState* s = game::gameMatch();
    // Slot 255 means no taker is awaited, so such a free kick falls through to 2. The code that
    // ends the halt tests only for non-zero and treats 1 and 2 alike.
    if (s != nullptr && s->restartType == kRestartFreeKick && s->restartWaitSlot != 255)
        return 0;
    return 2;
}

namespace {

// The halt's wait counter: the player's timers lower it as well.
std::uint8_t& haltWait(game::Player* p) { return p->st.waitTimer; }
// The point the player is to face when he halts.
float facePointX(const game::Player* p) { return p->st.targetX; }
float facePointZ(const game::Player* p) { return p->st.targetZ; }
// The goalkeeper's guard direction, read by his set stance.
std::uint16_t guardOf(game::Player* p) { return guardDir(p); }

// Role 0 marks the goalkeeper, and much of the halt branches on it.
bool isKeeper(const game::Player* p) { return p->st.role == 0; }

// Gives 0 to n - 1. The count must be above zero, as it is used as a divisor.
std::int32_t rnd(std::int32_t n) { return static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n)); }

// The 820 stance's normalised time (1/10000) when it is playing, else 0.
std::int32_t stanceTime(const game::Player* p)
{
    // The result is handed on as the start time of the next stance, so it must be read before the
    // motion is changed. A normalised time of 0.35 gives 3500.
    if (p->anime == nullptr || motionOf(p) != 820)
        return 0;
    return static_cast<std::int32_t>(std::lround(anmArcEntryNormTime(820, p->anime->f.time * 60.0f) * 10000.0f));
}

// A track that is not ready gets a blend of zero.
void haltBlend(game::Player* p)
{
    if (p->anime == nullptr)
        return;
    if (p->anime->isReady())
        p->anime->setBlend(8, 2);
    else
        p->anime->setBlend(0, 0);
}

// Besides stopping the player, it sets him on the ground and lines up his movement direction with
// his facing.
void haltStill(game::Player* p)
{
    p->st.speed = 0;
    p->st.pos[1] = 0.0f;
    p->st.moveDir = p->st.facing;
}

// The main track plays the current motion and has finished.
bool trackDone(const game::Player* p) { return p->anime != nullptr && p->anime->isFinished(); }

// The sign of the turn rate is dropped because the target angle already gives the way to turn: a
// rate of -300 becomes a step of 300.
void turnToTargetFacing(game::Player* p)
{
    const std::uint16_t step = static_cast<std::uint16_t>(std::abs(static_cast<std::int32_t>(p->st.turnRate)));
    p->st.facing = plTurnToward(p->st.targetFacing, p->st.facing, step);
}

// Looks at the ball's path ten scaled frames ahead, so the player turns to where the ball is going
// rather than where it is.
std::uint16_t ballPointAngle(game::Player* p)
{
    const std::int32_t n = frames(10);
    return p->angleToPoint(pathX(n), pathZ(n));
}

// Without a manager or cursors nobody counts as human.
bool isHuman(game::Player* p)
{
    game::Manager* m = mgr();
    return m != nullptr && m->cursors != nullptr && m->cursors->isHumanPlayer(p);
}

}  // namespace

namespace game {

// Chooses how the halt begins. A pending turn goes first, then motion 370 carries on in sub-state
// 80, then a restart stance takes over from 820 or 823. Everything else settles into motion 1051
// and waits in sub-state 10.
void Player::startHalt()
{
    if (tryHaltTurn())
        return;
    // A player already in 1051 keeps it running, but his wait is drawn afresh.
    if (anime != nullptr && motionOf(this) != 1051) {
        const std::int32_t m = motionOf(this);
        if (m == 370) {
            anime->startMotionAt(370, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
            setAction(17, 80);
            return;
        }
        if ((m == 820 || m == 823) && isRestartPhase()) {
            startRestartStance();
            return;
        }
        anime->startMotionAt(1051, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
    }
    haltStill(this);
    // The draw gives 6 to 18 in steps of two, scaled to frames.
    haltWait(this) = static_cast<std::uint8_t>(frames(6 + 2 * rnd(7)));
    setAction(17, 10);
}

// Picks the stance once the wait is over. The action is first set to sub-state 0, so without an
// animation the next frame begins the halt again.
void Player::startHaltMotion()
{
    setAction(17, 0);
    const std::int32_t t = stanceTime(this);
    if (isRestartPhase()) {
        startRestartStance();
        return;
    }
    const std::uint32_t r = sysRandomNext();
    if (anime == nullptr)
        return;
    // Outfield players always get 827, and so does the keeper three times out of four. In the
    // remaining quarter he plays 823 if he passes the penalty, chance and ability tests, and 826
    // if not.
    if (r % 4 != 0 || !isKeeper(this)) {
        plMotionPlayAt(anime, 827, t);
        st.subState = 5;
    } else if (st.speedPenalty < static_cast<std::int32_t>(gameScaleFrames(20)) / 2 && rnd(3) == 0 &&
               datmanScaleAbove(ability(25), 40) >= 70) {
        plMotionPlayAt(anime, 823, t);
        st.subState = 2;
    } else {
        // A random pause below one second, spent by sub-state 11 while it holds the motion at
        // frame 100.
        haltWait(this) = static_cast<std::uint8_t>(gameRandomBelow(gameFps()));
        anime->startMotionAt(826, 0.0f, mirrorOf(this) != 0, 0.0f, 0);
        st.subState = 11;
    }
    haltBlend(this);
}

// Returns true when it has set up the halt itself, so startHalt must do nothing more. In open play
// it carries motion 795 on into 796; during a restart it turns a player coming out of 509 or 795.
bool Player::tryHaltTurn()
{
    if (anime == nullptr)
        return false;
    const std::int32_t m = motionOf(this);
    const bool restart = isRestartPhase();
    auto continueTurn = [&](bool replay) {
        // A finished 795 is started again first, so that the time carried over into 796 comes from
        // its beginning and not its end.
        if (replay)
            anime->startMotionAt(795, 0.0f, mirrorOf(this) != 0, 0.0f, 0);
        const float norm = anime->getNormTime();
        plMotionPlayAt(anime, 796, static_cast<std::int32_t>(norm * 10000.0f));
        anime->f.frameStep = gameFrameFactor() / 2.0f;
        anime->setBlend(6, 2);
        setAction(17, 36);
        return true;
    };
    // Motion 795 continues in open play if it has finished or is still at frame 0. During a
    // restart 509 qualifies in either state, but 795 only when finished.
    if (trackDone(this)) {
        if (m == 795 && !restart)
            return continueTurn(true);
        if (!((m == 509 || m == 795) && restart))
            return false;
    } else {
        const bool atStart = frameOf(this) == 0;
        if (m == 795 && atStart && !restart)
            return continueTurn(false);
        if (!(m == 509 && restart && atStart))
            return false;
    }
    // From this point each path starts a motion and returns true.
    st.pos[1] = 0.0f;
    setAction(17, 0);
    const std::uint16_t e = ballPointAngle(this);
    const float fx = facePointX(this), fz = facePointZ(this);
    const float d = gameSquaredDistance(st.pos[0], st.pos[2], fx, fz);
    // Two angles decide the motion: how far the face point lies from the ball's direction, and how
    // far the ball lies from the present facing.
    const std::int32_t q = d8(angleToPoint(fx, fz), e);
    const std::int32_t ef = d8(e, st.facing);
    if (q >= 80 && ef <= 32) {
        anime->startMotionAt(508, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
        st.subState = 13;
        return true;
    }
    if (q <= 24 && ef <= 32) {
        // With ball and face point both nearly ahead, 508 needs the face point closer than 512
        // units, a failed ability draw and a clear stick bit; otherwise 509 is played.
        const bool roll = gameRandomPercent(static_cast<std::uint16_t>(datmanScaleAbove(ability(2), 20)));
        if (d < 262144.0f && !roll && (st.stickInput & 0x10000u) == 0) {
            anime->startMotionAt(508, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
            st.subState = 13;
        } else {
            anime->startMotionAt(509, 0.0f, mirrorOf(this) != 0, 4.0f, 2);
            st.subState = 12;
        }
    } else {
        // One turn covers at most 0x5800, or 123.75 degrees. A ball further round leaves the
        // player short of facing it.
        st.targetFacing = plTurnToward(e, st.facing, 0x5800);
        // A motion too short to spread the turn over turns in one step.
        std::int32_t span = anmArcEntryFrames(512) - 2;
        if (span < 1)
            span = 1;
        // The largest turn, 22528, over a span of 22 frames gives 1024 a frame.
        st.turnRate = static_cast<std::int16_t>(diff16(st.targetFacing, st.facing) / span);
        // The 16-bit difference tells which way round the ball lies, and the motion is mirrored to
        // turn to that side.
        const bool mirror = static_cast<std::uint16_t>(e - st.facing) <= 0x8000;
        anime->startMotionAt(512, 0.0f, mirror, 4.0f, 2);
        st.subState = 14;
    }
    const std::int32_t v = ability(3);
    // Ability 3 quickens the motion: 20 or less plays at 1.2 times the frame step, 60 at 1.3 and
    // 100 at 1.4.
    const std::int32_t a = v > 20 ? (v - 20) * 100 / 80 : 0;
    anime->f.frameStep = gameFrameFactor() * static_cast<float>(1200 + 2 * a) / 1000.0f;
    return true;
}

// Chooses a stance for a stoppage from the turn needed, the distance to the ball's path and the
// place on the pitch, then enters the sub-state that goes with that motion.
void Player::startRestartStance()
{
    const std::int32_t n = frames(10);
    const float px = pathX(n), pz = pathZ(n);
    const std::uint16_t a = angleToPoint(px, pz);
    const std::int32_t b = diff16(a, st.facing);
    st.targetFacing = a;
    haltWait(this) = static_cast<std::uint8_t>(frames(8 + rnd(16)));
    float c = gameSquaredDistance(st.pos[0], st.pos[2], px, pz);
    const game::MatchState* s = game::gameMatch();
    const Ball* bl = ball();
    // A zero distance makes the keeper pass the distance test below wherever he stands, when a
    // player controls the ball and it travels close to his guard direction.
    if (isKeeper(this) && s != nullptr && gameIsPlayerId(&s->ballControllerId) && isOffBall() && bl != nullptr &&
        d8(bl->dir, guardOf(this)) <= 48)
        c = 0.0f;
    const std::int32_t k = b >= 20480 ? 0 : (b < 9216 ? 2 : 1);
    bool far;
    // The test differs by role. The keeper needs the third turn band and either the stick bit
    // while facing his guard direction or a ball within 1536 units; an outfield player needs it at
    // least 640 units away.
    if (isKeeper(this))
        far = k == 2 && (((st.stickInput & 0x10000u) != 0 && d8(guardOf(this), st.facing) <= 32) || c <= 2359296.0f);
    else
        far = c >= 409600.0f;
    const std::uint16_t toCentre = st.pos[0] >= 0.0f ? 0x8000 : 0;
    // Near either end of the pitch, within 2344 of its middle line and turned toward the centre, a
    // player always gets the first set of stances.
    const bool atGoal = std::fabs(st.pos[0]) >= 12057.0f && std::fabs(st.pos[2]) <= 2344.0f &&
                        d8(st.targetFacing, toCentre) <= 48;
    std::int32_t motion, sub;
    if (!far || atGoal) {
        // Motions and sub-states are paired by index, since each sub-state has timings for its own
        // motion. A change to one table needs the same change in the other.
        static const std::int32_t m[3] = {824, 825, 823}, ss[3] = {4, 3, 2};
        motion = m[k];
        sub = ss[k];
    } else {
        static const std::int32_t m[3] = {821, 822, 820}, ss[3] = {9, 7, 6};
        motion = m[k];
        sub = ss[k];
    }
    const std::int32_t t = stanceTime(this);
    // An 820 already playing is left alone, so choosing it again does not make the stance jump.
    if (anime != nullptr && !(motion == 820 && motionOf(this) == 820)) {
        plMotionPlayAt(anime, motion, t);
        if (motion == 825 || motion == 824 || motion == 822 || motion == 821) {
            anime->f.mirror = static_cast<std::uint16_t>(a - st.facing) > 0x8000 ? 1 : 0;
            std::int32_t span = anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2;
            if (span < 1)
                span = 1;
            st.turnRate = static_cast<std::int16_t>(b / span);
        }
        haltBlend(this);
    }
    haltStill(this);
    setAction(17, static_cast<std::uint16_t>(sub));
}

// Does nothing until the motion has finished, so callers may ask each frame. In phase 0 the player
// leaves the halt; otherwise the motion is replayed and the restart decides the next action.
void Player::endHaltMotion()
{
    if (!trackDone(this))
        return;
    anime->stopBlend();
    const std::uint8_t phase = matchPhase();
    if (phase == 0) {
        if (isKeeper(this)) {
            stopToStand();
            return;
        }
        // An outfield player does not return here: he gets action 7 but still has his motion
        // restarted below, and leaves at the second phase test.
        setAction(7, 0);
    }
    const std::int32_t m = motionOf(this);
    const bool mirror = mirrorOf(this) != 0;
    if (m == 823 || m == 825)
        anime->startMotionAt(m, 0.0f, mirror, 10.0f, 2);
    else if (m == 509 && !isRestartPhase())
        anime->startMotionAt(447, 0.0f, mirror, 10.0f, 2);
    else
        anime->startMotionAt(m, 0.0f, mirror, 6.0f, 2);
    // The motion is read again because 509 may just have been exchanged for 447.
    const std::int32_t now = motionOf(this);
    if (now == 0 || now == 447)
        st.speed = 0;
    else if (now == 276)
        st.moveDir = st.facing;
    if (phase == 0)
        return;
    const std::uint8_t kind = restartKind();
    // These four restart kinds go to action 253 without asking plSignOf.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 6) {
        setAction(253, 0);
    } else if (plSignOf(this) != 0) {
        if (isKeeper(this))
            stopToStand();
        else
            setAction(7, 0);
    } else {
        setAction(0, 0);
    }
}

// Tells whether the halt may be left. The motion must have reached its release frame, if it has a
// record, and an outfield player must be within 1280 units of the ball's coming path; the keeper
// skips that distance test.
bool Player::isHaltDone()
{
    const anmMotion* r = recordOf(motionOf(this));
    if (r != nullptr && frameOf(this) < r->releaseFrame())
        return false;
    if (!isKeeper(this)) {
        const std::int32_t n = frames(10);
        if (gameSquaredDistance(st.pos[0], st.pos[2], pathX(n), pathZ(n)) >= 1638400.0f)
            return false;
    }
    return isKickReady();
}

// Runs one frame of the halt: the sub-state moves the motion and looks for a way out, then a
// common tail deals with the goal frame, human control and the keeper's reactions. Paths that
// return early have started another action and skip both the tail and the sync event.
void Player::actHalt()
{
    addStamina(-300);
    st.heldFacing = st.moveDir;
    const bool keeper = isKeeper(this);
    // Taken before the motion is stepped; sub-state 4 reads the frame again because it needs the
    // later value.
    const std::int32_t frame = frameOf(this);
    // The keeper's chain; true when a new action started (the frame ends).
    auto chain = [&](std::int32_t a, std::int32_t b, std::int32_t window, std::int32_t start) {
        if (keeper) {
            // Only this case returns true and ends the frame. A non-zero specialActHelperA merely
            // skips the end-of-motion check, and the tail still runs.
            if (restartEvalC(a, b))
                return true;
            if (specialActHelperA(window, start, st.facing) != 0)
                return false;
        }
        if (!isHaltDone())
            endHaltMotion();
        return false;
    };
    // The same ending without the keeper's questions, for sub-states that ask them separately or
    // not at all.
    auto asNine = [&]() {
        if (!isHaltDone())
            endHaltMotion();
    };
    switch (st.subState) {
    case 0:
        startHalt();
        break;
    case 2:
        updateMotionSpeed();
        if (chain(12, 18, 10, 4))
            return;
        break;
    case 3:
        stepMotion();
        if (chain(20, 36, 20, 0))
            return;
        break;
    case 4:
        stepMotion();
        // From frame 35 on, the keeper's stick bit breaks the stance off for action 157, ahead of
        // his usual chain.
        if (keeper && frameOf(this) >= 35 && (st.stickInput & 0x10000u) != 0) {
            setAction(157, 0);
            return;
        }
        if (chain(12, 14, 28, 4))
            return;
        break;
    // These sub-states let their motion play out and offer no earlier exit.
    case 5:
    case 36:
    case 64:
    case 65:
    case 80:
        updateMotionSpeed();
        endHaltMotion();
        break;
    case 6:
        if (keeper) {
            // While play is on, the keeper turns toward his guard direction from frame 12 on.
            if (gameIsPlayOn() && frame >= 12)
                st.facing = plTurnTowardScaled(256, st.facing, guardOf(this));
            if (restartEvalC(10, 14))
                return;
            specialActHelperA(14, 4, st.facing);
        }
        updateMotionSpeed();
        endHaltMotion();
        break;
    case 7:
        stepMotion();
        if (chain(12, 28, 54, 4))
            return;
        break;
    case 9:
        stepMotion();
        asNine();
        break;
    case 10:
        if (haltWait(this) != 0)
            --haltWait(this);
        else
            startHaltMotion();
        break;
    case 11:
        // Holds the motion at frame 100 by stopping its step until the wait runs out; the other
        // branch then restores the step and lets it finish.
        if (anime != nullptr && frame == 100 && haltWait(this) != 0) {
            anime->f.frameStep = 0.0f;
            --haltWait(this);
        } else {
            if (anime != nullptr)
                anime->f.frameStep = gameFrameFactor();
            updateMotionSpeed();
            endHaltMotion();
        }
        break;
    case 12:
    case 13:
    case 14:
        if (st.subState == 14)
            turnToTargetFacing(this);
        updateMotionSpeed();
        if (keeper) {
            if (restartEvalC(20, 20))
                return;
            // In the first 20 frames a non-zero answer skips the ending check but not the tail.
            if (frame <= 20 && specialActHelperB() != 0)
                break;
        }
        asNine();
        break;
    case 35:
        updateMotionSpeed();
        if (keeper) {
            if (restartEvalC(20, 30))
                return;
            if (frame > 10)
                specialActHelperB();
        }
        asNine();
        break;
    case 37:
        // While a blend is left the motion sets the speed; afterwards the player brakes by 160 a
        // frame, so 400 goes to 240, 80 and then 0.
        if (anime != nullptr && anime->getBlendLeft() > 0.0f)
            updateMotionSpeed();
        else
            st.speed = st.speed > 160 ? st.speed - 160 : 0;
        asNine();
        break;
    case 38:
        turnToTargetFacing(this);
        updateMotionSpeed();
        asNine();
        break;
    default:
        break;
    }
    // The tail.
    plact::ballStance(*this) = gameIsPlayOn() ? 0 : 3;
    avoidGoalFrame();
    if (isHuman(this)) {
        ballTargetReach();
        situationEvalC();
    }
    if (keeper) {
        if (!isPossessor(this)) {
            const Ball* b = ball();
            // A keeper in the holder slot is still checked when the ball moves faster than 768.
            if (b != nullptr && (!isHolderSlot(this) || b->speed > 768)) {
                // Flipping the top bit turns the angle by half a circle, giving the direction from
                // the ball to the keeper: 0x1000 becomes 0x9000.
                const std::uint16_t dir = angleToPoint(b->pos[0], b->pos[2]) ^ 0x8000;
                if (evalGoalLineBall(27, dir, 0, 0, 0, 0) != 0)
                    specialActHelperC(0);
            }
        }
        specialActHelperD();
    }
    postSyncEvent(31);
}

}  // namespace game
