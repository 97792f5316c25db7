// Bringing a player out of a run into a stand, starting the stop that turns
// a running player toward a direction, and following the turn motions 185
// and 843 with the next turn.
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace plloco {

namespace {
// Starts motions with the shared blends, and plays stops and turns out until the player stands.
// standStill is a table over the current motion: an unfinished one has its facing and speed
// stepped, a finished one is replaced by a stand. It uses the targetFacing, turnRate and
// motionSpeed left by whoever started the motion, and moves them on by one step per call.
// restartTurnMotion stands apart and chains a further turn onto two turn motions.
constexpr std::int32_t kCutSceneMotions = 2230;

const anmMotion* recordOfId(std::int32_t motion)
{
    // A negative id would become a huge index once unsigned, so it counts as having no record.
    return motion >= 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
}
}  // namespace

std::uint8_t frames(std::int32_t n)
{
    const game::MatchState* m = game::gameMatch();
    if (m == nullptr)
        return static_cast<std::uint8_t>(n);
    // The scaled count is cut to 8 bits to fit the player's counters. Without a match n is used as
    // it stands.
    return static_cast<std::uint8_t>(m->clock.frames(static_cast<std::uint32_t>(n)));
}

void startDefault(gameAnime* c, std::int32_t motion, float frame)
{
    // Read before the start, since the id tested is that of the motion being left.
    const bool cut = c->f.motionId >= kCutSceneMotions;
    c->startMotionAt(motion, frame, c->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

void startBlend(gameAnime* c, std::int32_t motion, float frame, std::int32_t blend)
{
    startDefault(c, motion, frame);
    // Has to follow the start, which sets a blend of its own.
    c->setBlend(blend, 2);
}

std::int32_t markOf(std::int32_t motion)
{
    const anmMotion* r = recordOfId(motion);
    // An unknown motion gives 0, so a start from its mark begins at the first frame.
    return r != nullptr ? r->rangeEnd() : 0;
}

std::int32_t limitOf(std::int32_t motion)
{
    const anmMotion* r = recordOfId(motion);
    return r != nullptr ? r->rangeLimit() : 0;
}

std::int32_t kindOf(const gameAnime* c)
{
    const anmMotion* r = c != nullptr ? recordOfId(c->f.motionId) : nullptr;
    return r != nullptr ? r->classByte() : 0;
}

void brake(game::Player& p)
{
    // At a factor of 1 a speed of 2500 goes to 1476, 452 and then 0; at 0.5 each call takes 512.
    const auto drop = static_cast<std::int32_t>(1024.0f * game::gameFrameFactor());
    p.st.speed = p.st.speed > drop ? p.st.speed - drop : 0;
}

std::int32_t sign(const gameAnime* c) { return c != nullptr && c->f.mirror != 0 ? -1 : 1; }

}  // namespace plloco

namespace game {

using namespace plloco;

namespace {

std::uint8_t matchPhase()
{
    const Manager* m = Manager::current();
    return m != nullptr ? m->phase : 0;
}

std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

// The size of the turn step without its sign, for the calls that find the direction from the
// target themselves.
std::uint16_t rate(const Player& p) { return static_cast<std::uint16_t>(std::abs(p.st.turnRate)); }

// The facing stepped by s x the turn rate toward x, snapping to x within
// one step; `away` steps -s instead.
void stepFacingToward(Player& p, std::uint16_t x, bool away)
{
    const std::int32_t r = p.st.turnRate;
    // Without the snap he would step past the target and swing around it. Facing 1000, target 1300
    // and rate 400 end on 1300.
    if (plAngleDiff(p.st.facing, x) <= std::abs(r)) {
        p.st.facing = x;
        return;
    }
    const std::int32_t s = away ? -sign(p.anime) : sign(p.anime);
    p.st.facing = add(p.st.facing, s * r);
}

}  // namespace

// Answers 1 once he counts as standing and 0 while the stop still runs. Each call advances the
// facing by a full step, so it belongs in the frame step once. Mode 1 is the free run, which also
// gets its next sub-state. Without a channel he stands at once.
std::int32_t Player::standStill(std::int32_t mode)
{
    if (anime == nullptr) {
        st.speed = 0;
        return 1;
    }
    const std::uint8_t phase = matchPhase();
    // S is the standing motion that finished stops blend into, chosen by action, phase and
    // restart.
    std::int32_t S = st.action == 7 ? 447 : 0;
    if (phase == 3)
        S = 447;
    else if (phase == 5)
        S = st.action == 7 ? 447 : 1461;
    else if (phase == 7 && restartKind() == 5)
        S = 1461;
    // The held facing follows the movement on every call; cases that change moveDir at their end
    // have to set it again.
    st.heldFacing = st.moveDir;

    const std::int32_t m = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    const bool finished = anime->isFinished();
    const std::int32_t s = sign(anime);
    auto toStand = [&] { startBlend(anime, S, 0.0f, 8); };
    // A row that ends standing: in mode 1 the free run decides again soon.
    auto standing = [&](std::uint16_t subState) {
        if (mode == 1) {
            decisionCountdown(*this) = static_cast<std::uint8_t>(decisionDelay());
            st.subState = subState;
        }
        return 1;
    };
    auto stopRule = [&] {
        // While the lock runs, speed falls by a share, 2000 to 1800 at a frame factor of 1, and he
        // never counts as standing. Afterwards the brake takes fixed steps, and speed 0 ends the
        // stop.
        if (turnLock(*this) != 0) {
            const auto keep = static_cast<std::int32_t>(100.0f - 10.0f * gameFrameFactor());
            st.speed = st.speed * keep / 100;
            return 0;
        }
        brake(*this);
        if (mode == 1) {
            decisionCountdown(*this) = static_cast<std::uint8_t>(decisionDelay());
            st.subState = 5;
        }
        return st.speed == 0 ? 1 : 0;
    };

    switch (m) {
    case 0: case 274: case 447: case 1461:
        return stopRule();
    case 1: case 276:
        if (!finished) {
            st.facing = plTurnTowardScaled(4096, st.facing, st.targetFacing);
            updateMotionSpeed();
            return 0;
        }
        toStand();
        // Motion 276 keeps its remaining speed, which the rule for the stand motions takes down on
        // later calls.
        if (m == 1)
            st.speed = 0;
        return standing(5);
    case 19: case 182: case 193: case 191: case 2:
        if (!finished) {
            // 191 turns by its rate and mirror side, 2 keeps its facing, and the others turn
            // toward the target without passing it.
            if (m == 191)
                st.facing = add(st.facing, s * st.turnRate);
            else if (m != 2)
                st.facing = plTurnToward(st.targetFacing, st.facing, rate(*this));
            updateMotionSpeed();
            return 0;
        }
        toStand();
        st.speed = 0;
        return standing(5);
    case 188: case 1060:
        if (!finished) {
            // No target is checked here: rate times frames played makes the whole turn, so the
            // rate has to fit the motion's length.
            st.facing = add(st.facing, s * st.turnRate);
            updateMotionSpeed();
            return 0;
        }
        st.speed = 0;
        toStand();
        // 1060 reports standing without touching the sub-state or the decision countdown, even in
        // mode 1.
        return m == 1060 ? 1 : standing(5);
    case 192:
        if (!finished) {
            st.facing = add(st.facing, s * st.turnRate);
            updateMotionSpeed();
            return 0;
        }
        toStand();
        // The turn is done, so the movement takes over its target. Left on the old direction, his
        // remaining speed would carry him the way he came from.
        st.moveDir = st.heldFacing = st.targetFacing;
        return standing(4);
    case 200:
        if (!finished) {
            st.facing = plTurnToward(st.targetFacing, st.facing, rate(*this));
            updateMotionSpeed();
            return 0;
        }
        toStand();
        // Cleared after the stand has started, because that start carries over the mirror of the
        // turn.
        anime->f.mirror = 0;
        st.moveDir = st.heldFacing = st.targetFacing;
        return standing(5);
    case 36: case 859:
        if (!finished) {
            stepMotion();
            return 0;
        }
        st.gaitState = 129;
        toStand();
        // Still 0 although the stand has begun: the next call finds the stand motion and brakes
        // what speed is left.
        return 0;
    case 107:
        if (!finished) {
            stepFacingToward(*this, st.targetFacing, true);
            updateMotionSpeed();
            return 0;
        }
        // The step forward moves him at its own speed along the turn
        // target: played again and again it would walk him on for ever,
        // off the pitch, with the stand never reached. It ends standing.
        toStand();
        st.speed = 0;
        return standing(5);
    case 287: case 294: case 296:
        if (!finished) {
            updateMotionSpeed();
            return 0;
        }
        toStand();
        // A short lock keeps a new turn from cutting into the fresh stand, and the transition
        // count is ended with the motion.
        turnLock(*this) = frames(2);
        turnFrames(*this) = 0;
        st.heldFacing = st.moveDir;
        return 0;
    case 854:
        // In this stop the movement follows the body. From frame 80 the motion's own base speed
        // replaces the speed saved at the start.
        st.moveDir = st.facing;
        if (frame >= 80)
            st.motionSpeed = plMotionBaseSpeed(anime);
        updateMotionSpeed();
        // Asked again instead of using the value read at the top, so the state after the speed
        // update counts.
        if (!anime->isFinished())
            return 0;
        toStand();
        st.speed = 0;
        if (mode == 1)
            st.subState = 5;
        return 1;
    case 856:
        // Ends at frame 24 instead of at the motion's end, and the stand begins with the speed
        // still left.
        if (frame < 24) {
            stepMotion();
            return 0;
        }
        toStand();
        return standing(4);
    case 857:
        if (!finished) {
            stepMotion();
            return 0;
        }
        // Goes to motion 0 whatever S is, with a shorter blend. The answer stays 0 until the stand
        // rule has braked him.
        startBlend(anime, 0, 0.0f, 4);
        return 0;
    case 858:
        if (!finished) {
            // Slower and slower, never raising a speed already below a floor.
            const std::int32_t pct = frame <= 6 ? 95 : 90;
            const std::int32_t floor = frame <= 6 ? 2304 : (frame <= 19 ? 1536 : 1024);
            // At frame 10 a speed of 1600 falls to 1440 but is held at the floor of 1536. A speed
            // of 1200 at frame 3 is already below 2304 and stays 1200.
            const std::int32_t next = st.speed * pct / 100;
            const std::int32_t low = st.speed < floor ? st.speed : floor;
            st.speed = next > low ? next : low;
            return 0;
        }
        toStand();
        st.speed = 0;
        return standing(5);
    case 1047: case 1048: case 1049: case 1050:
        if (!finished) {
            st.speed = 0;
            // Turns on the spot against the usual side: mirrored adds, unmirrored subtracts. The
            // step is scaled by how far the motion advances in this frame.
            const auto step = static_cast<std::int32_t>(static_cast<float>(st.turnRate) * anime->f.frameStep);
            st.facing = add(st.facing, anime->f.mirror != 0 ? step : -step);
            return 0;
        }
        st.speed = 0;
        toStand();
        turnLock(*this) = frames(4);
        return 1;
    case 1058:
        toStand();
        turnLock(*this) = frames(4);
        return 1;
    case 1061:
        if (!finished) {
            st.facing = plTurnToward(st.targetFacing, st.facing, rate(*this));
            updateMotionSpeed();
            return 0;
        }
        toStand();
        st.speed = 0;
        return 1;
    case 1063: case 1065:
        if (!finished) {
            if (m == 1063) {
                // 1063 turns toward its target while its speed is updated; 1065 keeps its facing
                // and loses a tenth of its speed per call.
                st.facing = plTurnStepUnlessNear(st.facing, rate(*this), st.targetFacing);
                updateMotionSpeed();
            } else {
                st.speed = st.speed * 90 / 100;
            }
            return 0;
        }
        toStand();
        st.speed = 0;
        return standing(4);
    default:
        // A motion without a case is dropped for the stand at once and braked in the same call, so
        // a player without speed or lock answers 1 immediately.
        startDefault(anime, S, 0.0f);
        anime->setBlend(8, 2);
        return stopRule();
    }
}

// Follows 185 or 843 with a turn toward the ball and answers 1; for other motions it changes
// nothing and answers 0.
std::int32_t Player::restartTurnMotion(std::int32_t)
{
    if (anime == nullptr)
        return 0;
    const std::int32_t m = plMotionId(anime);
    if (m != 185 && m != 843)
        return 0;
    const Manager* mg = Manager::current();
    std::uint16_t g = st.ballAngle;
    // Aims at point 8 of the ball's path; without a ball the stored ball angle serves.
    if (mg != nullptr && mg->ball != nullptr)
        g = angleToPoint(mg->ball->pathX[8], mg->ball->pathZ[8]);
    std::int32_t next = 186;
    // True when the ball lies on the side opposite to the one sign gives. Then 184 is used, and
    // the facing first takes one step of the old rate toward the ball.
    if ((anime->f.mirror != 0) == sideUp(g, st.facing)) {
        st.facing = add(st.facing, -sign(anime) * st.turnRate);
        next = 184;
    }
    startDefault(anime, next, 0.0f);
    postSyncEvent(4);
    std::int32_t t = plAngleDiff(g, st.facing);
    // Keeps the turn between about 40 and 85 degrees, whatever the real angle to the ball is.
    if (t <= 7281)
        t = 7281;
    else if (t >= 15474)
        t = 15473;
    // The turn is spread over the motion less two frames: 10000 over 27 frames gives 10000 / 25 =
    // 400. At least 1 is kept so that a very short or unknown motion does not divide by zero.
    std::int32_t len = anmArcEntryFrames(static_cast<std::uint32_t>(next)) - 2;
    if (len < 1)
        len = 1;
    st.turnRate = static_cast<std::int16_t>(t / len);
    return 1;
}

}  // namespace game
