// Giving way (action 69): a team-mate told to get out of the ball player's
// way moves clear of him, or away from where the ball will be played, until
// the danger has passed, then runs on to his move target (action 7). A ball
// about to hit him while he stands makes him jump clear instead.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Turns 256ths of a full turn into 16-bit angle units: 32 is 45 degrees, 48 is 67.5 and 96 is 135.
constexpr std::uint16_t kTurn256 = 256;

// The give-way order's fields (set by the ball player's give-way order).
std::uint8_t& mode(game::Player& p) { return p.st.workByteB; }
// An action number of the ball player. While he is still in that action, the ending below does not
// take its short way out.
std::int32_t& cause(game::Player& p) { return p.st.actionWork[0]; }
std::int32_t& pointX(game::Player& p) { return p.st.actionWork[1]; }
std::int32_t& pointZ(game::Player& p) { return p.st.actionWork[2]; }
std::int32_t& from(game::Player& p) { return p.st.actionWork[3]; }
// The step of the move: 2 run, 3 backpedal, 4 side run.
std::uint16_t& stepKind(game::Player& p) { return p.st.workWordB; }

bool ballHeld()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballHolderId);
}

bool keeperHoldsBall()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->status.byte(game::MatchStatus::kKeeperHolds) != 0;
}

std::uint8_t frames(std::int32_t n) { return static_cast<std::uint8_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

bool isLeadOfSide(std::uint8_t slot, std::uint8_t side)
{
    return slot == gameSideBallPlayer(side, 0) || slot == gameSideBallPlayer(side, 1);
}

// Counts active team-mates, himself left out, closer than the given squared distance. Side 0 holds
// slots 1 to 11, the other side 12 to 22.
std::int32_t matesWithin(const game::Player& p, float distSq)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return 0;
    std::int32_t n = 0;
    const std::uint32_t first = p.st.side == 0 ? 1 : 12;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        const game::Player* q = m->getPlayerRef(slot);
        if (q != nullptr && q != &p && q->isActive() && p.st.distSqTo[slot] < distSq)
            ++n;
    }
    return n;
}

void alongFrom(float x, float z, std::uint16_t dir, std::int32_t d, float out[2])
{
    out[0] = x + static_cast<float>(gameAngleX(dir, d));
    out[1] = z + static_cast<float>(gameAngleZ(dir, d));
}

}  // namespace

namespace game {

// Whether the ball, at its predicted point after n ticks, will hit the
// player standing in its way.
static bool ballHitsAt(Player& p, const Ball& b, std::int32_t ticks)
{
    const std::int32_t f = plBallPathIndex(frames(ticks));
    // Only a path point with pathY above -384 can hit him.
    if (!(b.pathY[f] > -384.0f))
        return false;
    const float n = static_cast<float>(frames(ticks));
    // He is carried forward by his own velocity over the same scaled frames, so both positions
    // belong to the same moment. The hit radius is 320 on the ground plane (320 * 320 = 0x19000).
    const float x = p.st.pos[0] + p.st.vel[0] * n, z = p.st.pos[2] + p.st.vel[2] * n;
    const float dx = b.pathX[f] - x, dz = b.pathZ[f] - z;
    return dx * dx + dz * dz <= static_cast<float>(0x19000);
}

// Runs once per step. It picks a flee point from the order's mode, may break off for a jump or an
// expired countdown, then moves by subState: 0 sets up, 1 moves, 2 has stopped and turns to the
// ball. The exits after the move come last, so this step's movement is already done when the
// action changes.
void Player::actGiveWay()
{
    setHeadLook(1);
    setEyeLook(1);
    addStamina(-200);
    Manager* m = Manager::current();
    const std::int32_t bSlot = from(*this);
    Player* b = m != nullptr && bSlot >= 1 && bSlot <= 22 ? m->getPlayerRef(static_cast<std::uint32_t>(bSlot)) : nullptr;
    Ball* ball = plMatchBall();
    // A null manager leaves b null, so passing this check also guarantees m for the uses further
    // down.
    if (b == nullptr || b == this || ball == nullptr) {
        setAction(7, 0);
        postSyncEvent(3);
        return;
    }
    bool mayEndEarly = true;

    // 1. The point to flee to.
    float t[2];
    const std::uint8_t mySlot = st.slot < kGameSlots ? st.slot : 0;
    const std::uint16_t bToMe = b->st.angleTo[mySlot];
    switch (mode(*this)) {
    case 1:
    case 3:
    case 4: {
        // The stored point is refreshed only when b yields a target; otherwise the last one stays
        // in actionWork and is used again.
        if (b->getBallTarget(this)) {
            pointX(*this) = static_cast<std::int32_t>(m->actors.ballResultPoint[0]);
            pointZ(*this) = static_cast<std::int32_t>(m->actors.ballResultPoint[2]);
        }
        const auto gx = static_cast<float>(pointX(*this)), gz = static_cast<float>(pointZ(*this));
        std::uint16_t a = static_cast<std::uint16_t>(angleToPoint(gx, gz) + 0x8000);
        if (mode(*this) == 3)
            a = static_cast<std::uint16_t>(b->st.moveDir - 0x4000);
        else if (mode(*this) == 4)
            a = static_cast<std::uint16_t>(b->st.moveDir + 0x4000);
        std::int32_t d = static_cast<std::int32_t>(distToPoint(gx, gz));
        // Measured from the danger point, not from him. In mode 1, at 1000 from the point he gets
        // a target 280 further away; at 1280 or more the target is about where he already is.
        if (d < 1280)
            d = 1280;
        alongFrom(gx, gz, a, d, t);
        // From the next call on, the default case takes over and he keeps clear of b himself, as
        // there is no longer a loose ball to avoid.
        if (ballHeld())
            mode(*this) = 0;
        break;
    }
    case 2: {
        const float* bp = b->getPositionRef();
        std::int32_t d = static_cast<std::int32_t>(distToPoint(bp[0], bp[2]));
        std::uint16_t dir;
        // The ball lies on b's side of him, b faces away from him toward it, and it is travelling
        // his way: he drops straight back from the ball. Otherwise he steps out square to b's
        // direction of movement.
        if (plAngleDiff(bToMe, st.ballAngle) >= 96 * kTurn256 &&
            plAngleDiff(b->st.facing, st.ballAngle) <= 32 * kTurn256 &&
            plAngleDiff(ball->dir, st.ballAngle) >= 96 * kTurn256) {
            dir = static_cast<std::uint16_t>(st.ballAngle + 0x8000);
            if (d < 640)
                d = 640;
        } else {
            // Picks the side he is already on, so that he does not cross in front of b: with
            // moveDir 0 and bToMe 0x2000 he goes toward 0x4000.
            const bool left = static_cast<std::uint16_t>(bToMe - b->st.moveDir) <= 0x8000;
            dir = static_cast<std::uint16_t>(b->st.moveDir + (left ? 0x4000 : -0x4000));
            if (d < 1280)
                d = 1280;
        }
        alongFrom(bp[0], bp[2], dir, d, t);
        break;
    }
    default: {
        const float* bp = b->getPositionRef();
        std::int32_t d = static_cast<std::int32_t>(distToPoint(bp[0], bp[2]));
        std::uint16_t dir = bToMe;
        // Whichever is nearer, the ball or b, sets the direction and distance, but the point is
        // still laid out from b's position.
        if (st.ballDist < d) {
            d = st.ballDist;
            dir = static_cast<std::uint16_t>(st.ballAngle + 0x8000);
        }
        if (d < 1280)
            d = 1280;
        // When he is within 67.5 degrees of b's direction of movement, he just carries on: the
        // target is where his present velocity takes him in a few frames.
        if (plAngleDiff(b->st.moveDir, bToMe) <= 48 * kTurn256) {
            const float n = static_cast<float>(frames(4));
            t[0] = st.pos[0] + st.vel[0] * n;
            t[1] = st.pos[2] + st.vel[2] * n;
        } else {
            alongFrom(bp[0], bp[2], dir, d, t);
        }
        // With the ball this near, step 8 is skipped, and the exits before it have to end the
        // action.
        if (st.ballDist < 1024)
            mayEndEarly = false;
        break;
    }
    }
    // The flee point stays on the pitch.
    t[0] = std::fmax(-13465.0f, std::fmin(13465.0f, t[0]));
    t[1] = std::fmax(-8729.0f, std::fmin(8729.0f, t[1]));
    st.targetX = t[0];
    st.targetZ = t[1];
    const std::uint16_t a = angleToPoint(t[0], t[1]);

    // 2. A ball about to hit him while he stands or kicks: jump clear.
    const std::int32_t motion = anime != nullptr ? anime->f.motionId : 0;
    if ((motionClassA() || isInMotionGroup0() || motion == 19) && !keeperHoldsBall() && anime != nullptr &&
        plAngleDiff(st.facing, st.ballAngle) <= 48 * kTurn256 && st.speed <= 6399 &&
        (ballHeld() || ball->speed < 8192 ||
         plAngleDiff(ball->dir, static_cast<std::uint16_t>(st.ballAngle + 0x8000)) <= 48 * kTurn256) &&
        (ballHitsAt(*this, *ball, 6) || ballHitsAt(*this, *ball, 4))) {
        // Mirrored by the side on which the ball's direction lies from his line to it.
        const bool mirror = static_cast<std::uint16_t>(ball->dir - st.ballAngle) <= 0x8000;
        anime->startMotionAt(506, 0.0f, mirror, 4.0f, 2);
        setAction(18, 5);
        postSyncEvent(2);
        return;
    }

    // 3. The countdown ran out: back to his run, unless his side's ball
    // player still needs the room.
    if (st.waitTimer == 0 && !(isLeadOfSide(b->st.slot, st.side) && (!ballHeld() || !isOffBall()))) {
        // This test comes before subState 0 sets waitTimer, so an order given with waitTimer 0
        // ends on its first call unless the exception for the ball player holds.
        setAction(7, 0);
        postSyncEvent(3);
        return;
    }

    // 4. The move.
    std::int32_t g = distToPointInt(t[0], t[1]);
    // With a team-mate within 1024 (1024 * 1024 = 1048576) the distance is overstated, 300
    // becoming 556, so the steering and the tests below treat the target as further off.
    if (g > 256 && matesWithin(*this, 1048576.0f) > 0)
        g += 256;
    std::uint16_t u = st.ballAngle;
    // Falls through into subState 1, so he already moves on the first call. The countdown starts
    // at one second of frames.
    if (st.subState == 0) {
        st.waitTimer = gameFps();
        st.countF = 0;
        st.subState = 1;
    }
    if (st.subState == 1) {
        // At speed, a change of direction beyond about 111 degrees is not steered through: he
        // stops first and starts again from subState 2.
        if (st.speed > 3328 && plAngleDiff(a, st.moveDir) > 79 * kTurn256) {
            stopAndFace(0);
            st.subState = 2;
        } else if (!hasArrived(g, 80)) {
            // u is his direction to the ball, which he keeps watching: he runs sideways while the
            // target is within 135 degrees of it and backpedals when it lies behind that.
            stepKind(*this) = plAngleDiff(a, u) <= 96 * kTurn256 ? 4 : 3;
            // Already moving fast toward a distant ball but facing well off it, he runs forward
            // instead, at 4864 rather than 4352.
            if (st.ballDist > 768 && plAngleDiff(st.facing, st.ballAngle) > 55 * kTurn256 && st.speed > 4351 &&
                plAngleDiff(st.moveDir, st.ballAngle) <= 32 * kTurn256) {
                u = plTurnToward(st.moveDir, u, 0x4000);
                stepKind(*this) = 2;
            }
            switch (stepKind(*this)) {
            case 3: steerBackpedal(a, u, 4352, g); break;
            case 4: steerRun(a, u, 4352, g); break;
            default: updateLocomotion(a, u, 4864, g); break;
            }
        } else if (stopAndFace(0) == 1) {
            startTurn(u);
            st.subState = 2;
        }
    } else if (st.subState == 2) {
        if (stopAndFace(0) == 1) {
            startTurn(u);
            // He sets off again only for a distance above 384, so small shifts of the flee point
            // do not restart him. The addition for a near team-mate counts here: 260 becomes 516
            // and passes.
            if (g > 384)
                st.subState = 1;
        }
    }

    // 5. After the move.
    postSyncEvent(24);
    if (m->cursors != nullptr && m->cursors->isHumanPlayer(this)) {
        setAction(1, 0);
        postSyncEvent(3);
        return;
    }
    // 6. With play stopped, or once he touched the ball, no more waiting.
    if (!gameIsPlayOn() || ball->toucherLog[0] == st.slot)
        st.waitTimer = 0;
    // 7. Running along with the ball player and the ball: play on.
    if (st.speed > 6400) {
        // All four directions must agree within 45 degrees.
        if (plAngleDiff(st.moveDir, st.facing) <= 32 * kTurn256 &&
            plAngleDiff(b->st.facing, st.facing) <= 32 * kTurn256 &&
            plAngleDiff(b->st.moveDir, st.moveDir) <= 32 * kTurn256 &&
            plAngleDiff(ball->dir, st.moveDir) <= 32 * kTurn256) {
            setAction(24, 0);
            postSyncEvent(3);
            return;
        }
    }
    // 8. The ending.
    if (b->st.action == 10 && b->st.subState > 1 && b->anime != nullptr &&
        plMotionFrame(b->anime) > plMotionContactFrame(b->anime) &&
        static_cast<float>(frames(4)) <= st.kickClock) {
        // b's motion is past its contact frame, so the room for his kick is no longer needed.
        setAction(1, 0);
        postSyncEvent(3);
        return;
    }
    if (!mayEndEarly)
        return;
    // While b is still busy with the ball or with the action behind the order, the wait can be
    // prolonged; otherwise the action ends as soon as the countdown is down to the scaled 16
    // frames.
    if ((gameIsPlayOn() && b->st.slot == gameSideBallPlayer(st.side, 0) && !ballHeld() && st.kickClock > 2.0f) ||
        b->st.action == cause(*this)) {
        const auto k = static_cast<std::int32_t>(st.distSqTo[b->st.slot < kGameSlots ? b->st.slot : 0]);
        if (k <= 0x100000 || plAngleDiff(ball->dir, static_cast<std::uint16_t>(st.ballAngle + 0x8000)) <= 48 * kTurn256) {
            // Within 1024 of b the countdown is reset to a quarter of a second, 15 at 60 frames,
            // so it cannot run out while he stays that near and the ball is loose. Further off,
            // with the ball coming at him, it is only raised by one per call.
            if ((isLeadOfSide(b->st.slot, 0) || isLeadOfSide(b->st.slot, 1)) && !ballHeld())
                st.waitTimer = k < 0x100000 ? static_cast<std::uint8_t>(gameFps() / 4)
                                            : static_cast<std::uint8_t>(st.waitTimer + 1);
        } else if (st.waitTimer == 0) {
            setAction(7, 0);
            postSyncEvent(3);
        }
    } else if (st.waitTimer <= frames(16)) {
        setAction(7, 0);
        postSyncEvent(3);
    }
}

}  // namespace game
