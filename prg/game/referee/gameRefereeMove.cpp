// The referee on the pitch: where he wants to stand (following play along a
// diagonal band, his place at each restart), his action 224 and the
// free-kick and advantage signals.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Drives the referee's body as a small state machine, stepped through gameRefereeMoveAction and
// held in the body's subState. gameRefereeTarget writes a point, and for restarts a direction,
// into the body; the moving states then pick a gait toward that point or settle there. Restart
// placement uses the same target but puts the body straight onto it. The free-kick signal is
// shared through one byte of the set-piece record: the kick counter and the end-of-signal event
// clear it, and the holding state reads it to know when to stop. Work bytes of the body are reused
// between states, so what a field means depends on the current subState.
constexpr float kGoalLineX = 13465.0f;
constexpr float kBandX = 9264.0f;
constexpr float kBandZ = 5160.0f;
constexpr std::size_t kFreeKickSignalByte = 37;  // of the set-piece record

// The referee body's own work fields.
std::uint16_t& runMode(Player& b) { return b.st.workWordB; }
std::uint8_t& replanTimer(Player& b) { return b.st.countB; }  // counted down with the body's timers
// Two uses share this byte: the count of kicks seen while the free-kick signal is up, and in
// subState 51 the number of steps a pose is frozen. Placing for a restart zeroes it, so a new
// signal counts from nothing.
std::uint8_t& signalKicks(Player& b) { return b.st.workByteC; }
std::uint16_t& targetDirection(Player& b) { return b.st.targetFacing; }
// The integer copy of the position (x and z).
void keepIntegerPosition(Player& b)
{
    // The cast goes through a signed integer so that negative coordinates keep their bit pattern;
    // takeIntegerPosition reverses it. Fractions are cut toward zero, so -12.7 comes back as -12.
    b.st.workWords[0] = static_cast<std::uint32_t>(static_cast<std::int32_t>(b.st.pos[0]));
    b.st.workWords[1] = static_cast<std::uint32_t>(static_cast<std::int32_t>(b.st.pos[2]));
}
void takeIntegerPosition(Player& b)
{
    b.st.pos[0] = static_cast<float>(static_cast<std::int32_t>(b.st.workWords[0]));
    b.st.pos[2] = static_cast<float>(static_cast<std::int32_t>(b.st.workWords[1]));
}

// Zero counts as positive, so a spot exactly on a centre line still gets a definite side and a
// product with this never collapses to 0.
float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The angle from one point toward another.
std::uint16_t angleFromTo(float x0, float z0, float x1, float z1)
{
    // A full turn is 65536 units and z runs against the angle: a point at greater x gives 0, one
    // at smaller z gives 0x4000, one at greater z gives 0xC000.
    constexpr double kTurn = 6.283185307179586;
    double r = std::atan2(static_cast<double>(z0 - z1), static_cast<double>(x1 - x0));
    if (r < 0.0)
        r += kTurn;
    // Going through a 64-bit integer lets a value that rounds up to 65536 wrap to 0 instead of
    // overflowing the 16-bit result.
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(r * 65536.0 / kTurn));
}

void along(float* x, float* z, std::uint16_t a, float length)
{
    *x += gameAngleXf(a, length);
    *z += gameAngleZf(a, length);
}

MatchState* match() { return gameMatch(); }

const Ball* theBall()
{
    const Manager* m = Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

// Without a manager this reads 0, the same as open play, so gameRefereeTarget then ignores any
// restart kind.
std::uint8_t phase()
{
    const Manager* m = Manager::current();
    return m != nullptr ? m->phase : 0;
}

// Scales a frame count by the match clock and narrows it to a byte; without a match the count is
// used unscaled.
std::uint8_t framesAt(std::uint32_t n)
{
    const MatchState* s = match();
    return s != nullptr ? static_cast<std::uint8_t>(s->clock.frames(n)) : static_cast<std::uint8_t>(n);
}

// Null means the id names no player, and callers treat that as no taker or no controller.
Player* playerOfId(std::uint8_t id)
{
    if (!gameIsPlayerId(&id))
        return nullptr;
    return gameGetPlayerById(&id);
}

// The default blend of a motion start: 3 frames (mode 2) below the
// cut-scene motions, else 1 frame (mode 0).
void restartDefault(gameAnime* a, std::int32_t motion)
{
    if (a == nullptr)
        return;
    if (a->f.motionId < 2230)
        a->startMotionAt(motion, 0.0f, a->f.mirror != 0, 3.0f, 2);
    else
        a->startMotionAt(motion, 0.0f, a->f.mirror != 0, 1.0f, 0);
}

// A restart of the current motion with a given blend (frames, mode).
void replay(gameAnime* a, float blend, std::int32_t mode)
{
    if (a != nullptr)
        a->startMotionAt(a->f.motionId, 0.0f, a->f.mirror != 0, blend, mode);
}

void loop(gameAnime* a)
{
    if (a != nullptr)
        a->loopMotion();
}

// A body without animation counts as finished, so states that wait for a motion to end can still
// move on.
bool motionEnded(const gameAnime* a) { return a == nullptr || a->isFinished(); }

}  // namespace

// ------------------------------------------------------------ the free-kick signal flag

std::uint8_t gameFreeKickSignalFlag()
{
    const Manager* m = Manager::current();
    // The record must reach past byte 37 and fit the 64-byte image below; anything else reads as
    // no signal.
    if (m == nullptr || m->setPieceRecord == nullptr || m->setPieceRecord->size() <= kFreeKickSignalByte)
        return 0;
    std::uint8_t image[64] = {};
    if (m->setPieceRecord->size() > sizeof image)
        return 0;
    m->setPieceRecord->save(image);
    return image[kFreeKickSignalByte];
}

// Read, change, write back: the whole record is saved to an image, one byte is replaced and the
// image is loaded again, which carries the other bytes through. With no record or an unsuitable
// size the call does nothing.
void gameSetFreeKickSignalFlag(std::uint8_t on)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->setPieceRecord == nullptr || m->setPieceRecord->size() <= kFreeKickSignalByte ||
        m->setPieceRecord->size() > 64)
        return;
    std::uint8_t image[64] = {};
    m->setPieceRecord->save(image);
    image[kFreeKickSignalByte] = on;
    m->setPieceRecord->load(m->setPieceRecord->size(), image);
}

// ------------------------------------------------------------ target point

float gameRefereeBand(float x, std::int32_t kind)
{
    // The expression reduces to -5160 * x / 9264, a diagonal through the centre spot: x = 0 gives
    // 0, x = -9264 gives 5160. Kinds 1 and 2 shift it by 4096 to give the upper and lower edges;
    // at x = 4632 the centre is -2580 and the edges are 1516 and -6676.
    float d = kBandZ - kBandZ * (x + kBandX) / kBandX;
    if (kind == 1)
        d += 4096.0f;
    else if (kind == 2)
        d -= 4096.0f;
    return d;
}

// Picks the point by restart kind, or from the ball in open play, and stores it in targetX and
// targetZ. Restart kinds also set the target direction; open play leaves that to the caller.
// Forced calls bypass the step check in the open-play branch. The early returns there keep the
// previous target.
void gameRefereeTarget(Player* body, bool forced)
{
    if (body == nullptr)
        return;
    Player& b = *body;
    const MatchState* s = match();
    // The restart kind stays set through the open play that follows its
    // restart: he follows play in open play and takes his restart place in
    // every other phase.
    const std::uint8_t kind = (s != nullptr && phase() != 0) ? s->restartKind : 0;
    float sx = 0.0f, sz = 0.0f;
    if (kind >= 1 && kind <= 8)
        gameGetRestartPosition(&sx, &sz);
    const Player* taker = s != nullptr ? playerOfId(s->status.byte(MatchStatus::kRestartTakers)) : nullptr;
    // Used as a sign, so that one set of formulas serves both directions of attack: x * f grows
    // toward the goal being attacked. Without a taker the positive direction is assumed.
    const float f = taker != nullptr ? static_cast<float>(taker->st.attackDir) : 1.0f;
    const std::uint16_t t = taker != nullptr ? taker->st.baseFacing : 0;
    float x = b.st.targetX, z = b.st.targetZ;
    auto faceSpot = [&] { targetDirection(b) = angleFromTo(x, z, sx, sz); };
    switch (kind) {
    case 1: {
        // g is the direction from the spot to the middle of the attacked goal line, and t the
        // taker's base facing. Their wrapped 16-bit difference tells which side of the taker the
        // goal direction lies on, and so which way to step aside.
        const std::uint16_t g = angleFromTo(sx, sz, f * kGoalLineX, 0.0f);
        const bool leftOfTaker = static_cast<std::uint16_t>(g - t) <= 0x8000;
        // In the attacking half the place depends on how wide, then how deep, the spot is. A
        // central one such as (3000, -800) ignores the exact spot and gives (8624, -1536).
        if (sx * f > 0.0f) {
            x = sx;
            z = sz;
            if (std::fabs(sz) > kBandZ) {
                const float l = sx < f * 7728.0f ? 1024.0f : 1536.0f;
                along(&x, &z, g, 1536.0f);
                along(&x, &z, static_cast<std::uint16_t>(g + (leftOfTaker ? 0xC000 : 0x4000)), l);
            } else if (std::fabs(sx) > kBandZ) {
                along(&x, &z, g, 3072.0f);
                along(&x, &z, static_cast<std::uint16_t>(g + (leftOfTaker ? 0x2000 : 0xE000)), 4096.0f);
            } else {
                x = sgn(sx) * 8624.0f;
                z = 1536.0f * sgn(sz);
            }
        } else {
            // In the taker's own half he stands 6400 units toward the goal, turned 1/64 of a turn
            // (1024 units) off the direct line so that he is not on it.
            const std::uint16_t a = static_cast<std::uint16_t>(static_cast<std::uint16_t>(g - t) > 0x8000 ? g - 1024
                                                                                                           : g + 1024);
            x = sx;
            z = sz;
            along(&x, &z, a, 6400.0f);
        }
        // He looks at the spot, swung a further 0xA00 (about 14 degrees) when the taker's facing
        // lies within the half turn above that direction.
        std::uint16_t facing = angleFromTo(x, z, sx, sz);
        if (static_cast<std::uint16_t>(t - facing) <= 0x8000)
            facing = static_cast<std::uint16_t>(facing + 0xA00);
        targetDirection(b) = facing;
        break;
    }
    case 2:
        // Up to 768 past halfway he stands 1280 behind the spot; beyond that he goes ahead by 2048
        // plus a tenth of the distance. With f = 1, sx = 4000 gives 6448, while sx = 6000 gives
        // 8648, which the cap below turns into 8240 with the narrower z of 2344.
        if (sx * f <= 768.0f)
            x = sx - f * 1280.0f;
        else
            x = sx + f * (std::fabs(sx) / 10.0f + 2048.0f);
        z = sgn(sz) * 4136.0f;
        if (x * f > 8240.0f) {
            x = f * 8240.0f;
            z = sgn(sz) * 2344.0f;
        }
        faceSpot();
        break;
    case 3:
        x = sgn(sx) * 6704.0f;
        z = sgn(sz) * -2600.0f;
        faceSpot();
        break;
    case 4:
        x = sgn(sx) * 10288.0f;
        // The z side follows the sign of x, not of the spot's z, which keeps him on the same
        // diagonal as gameRefereeBand: positive x pairs with negative z.
        z = sgn(sx) * -3112.0f;
        targetDirection(b) = angleFromTo(x, z, sgn(sx) * 11417.0f, sz);
        break;
    case 5:
    case 6:
        // The opposite half from the spot, but the same z side.
        x = sgn(sx) * -2816.0f;
        z = sgn(sz) * 1704.0f;
        faceSpot();
        break;
    case 7:
        x = 0.0f;
        z = -2560.0f;
        // 0xC000 points toward greater z, so from z = -2560 he faces across the centre spot.
        targetDirection(b) = 0xC000;
        break;
    case 8:
        x = -kBandX;
        z = 4520.0f;
        faceSpot();
        break;
    default: {
        // Open play.
        const std::uint8_t every = framesAt(4);
        // The zero test guards the remainder, because framesAt narrows to a byte.
        if (!forced && s != nullptr && every != 0 && s->clock.stepCount % every == 0)
            return;
        const Ball* ball = theBall();
        if (ball == nullptr)
            return;
        const bool keeperHolds = s != nullptr && s->status.byte(MatchStatus::kKeeperHolds) != 0;
        float bx = 0.0f, bz = 0.0f;
        if (keeperHolds) {
            // While the keeper holds the ball the reference point is 768 past the halfway line, on
            // the side away from the ball, so he is already heading out for the clearance.
            bx = sgn(ball->pos[0]) * -768.0f;
            bz = sgn(ball->pos[2]) * 768.0f;
        } else if (ball->state != 0 && ball->landingMarkerOn != 0) {
            // In flight: where it comes down.
            bx = ball->landingPoint[0];
            bz = ball->landingPoint[2];
        } else {
            // The predicted path is indexed by frames ahead. A slower ball is read 10 frames ahead
            // and a faster one 5, both scaled by the clock.
            const std::uint8_t n = ball->speed < 0x2000 ? framesAt(10) : framesAt(5);
            bx = ball->pathX[n];
            bz = ball->pathZ[n];
        }
        const Player* q = s != nullptr ? playerOfId(s->ballControllerId) : nullptr;
        const float rx = b.st.pos[0];
        const float rz = b.st.pos[2];
        // c selects the x offset applied to the ball point below. It depends on whether he is
        // behind or ahead of the controller, measured along the controller's attack, and on
        // whether the controller is running at him.
        int c = 0;
        float qf = 1.0f;
        if (q == nullptr) {
            c = keeperHolds ? 0 : 1;
        } else {
            qf = static_cast<float>(q->st.attackDir);
            const std::uint16_t towardRef = angleFromTo(q->st.pos[0], q->st.pos[2], rx, rz);
            if (qf * rx < qf * q->st.pos[0]) {
                // He is behind the play here. Very deep, or fairly deep with the controller moving
                // away from him, he aims 1152 ahead of the ball point; otherwise he trails by
                // 2560. Angle differences are in 256ths of a turn, so 71 is about 100 degrees.
                c = (qf * rx < -4488.33f ||
                     (qf * rx < -3072.0f && q->st.speed > 0x3FF && plAngleDiff8(q->st.moveDir, towardRef) > 71))
                        ? 4
                        : 5;
            } else {
                const float ahead8 = qf * ball->pathX[framesAt(8)];
                // Ahead of the play he normally stays 2560 in front. When the ball is close to the
                // end, or the controller runs at him within 1536 in x, he drops to 1152 behind the
                // ball point to clear the way.
                const bool far = ahead8 > 6732.5f ||
                                 (ahead8 > 3366.25f && std::fabs(rz - ball->pathZ[framesAt(4)]) >= 1536.0f);
                const bool runAt = std::fabs(rx - q->st.pos[0]) < 1536.0f && plAngleDiff8(q->st.moveDir, towardRef) < 72;
                c = (far || runAt) ? 2 : 3;
            }
        }
        x = bx;
        switch (c) {
        case 1: x += gameAngleXf(angleFromTo(rx, rz, bx, bz), 2560.0f); break;
        case 2: x -= qf * 1152.0f; break;
        case 3: x += qf * 2560.0f; break;
        case 4: x += qf * 1152.0f; break;
        case 5: x -= qf * 2560.0f; break;
        default: break;
        }
        // He stays 2560 to the side of the ball he is already on, so he does not cut across play.
        // With ball point (2000, 1000), offset case 3, qf = 1 and his own z at 3000, x is 4560 and
        // z is 3560; the band's upper edge there is about 1556, so z becomes 1556.
        z = bz + 2560.0f * sgn(rz - bz);
        const float lo = gameRefereeBand(x, 2), hi = gameRefereeBand(x, 1);
        if (z < lo)
            z = lo;
        if (z > hi)
            z = hi;
        // The pitch limits come after the band, whose edges were taken from the x before this
        // clamp.
        if (x > 6704.0f)
            x = 6704.0f;
        if (x < -6704.0f)
            x = -6704.0f;
        if (z > kBandZ)
            z = kBandZ;
        if (z < -kBandZ)
            z = -kBandZ;
        break;
    }
    }
    b.st.targetX = x;
    b.st.targetZ = z;
}

// ------------------------------------------------------------ signals

void gameRefereeCountSignalKicks(Player* body)
{
    // Counts only while the signal is up, one for each step on which bit 0 of the event flags is
    // set.
    if (body == nullptr || gameFreeKickSignalFlag() == 0)
        return;
    const MatchState* s = match();
    if (s == nullptr || (s->aiEvents.flags & 1u) == 0)
        return;
    std::uint8_t& kicks = signalKicks(*body);
    ++kicks;
    // An indirect free kick needs a second such step: the first leaves the count at 1 and returns,
    // the second ends the signal. Otherwise the first is enough.
    const std::uint8_t needed = gameIndirectFreeKick() == 1 ? 2 : 1;
    if (kicks < needed)
        return;
    // Clearing the flag before posting makes later calls return at the top, so the event goes out
    // once per signal.
    gameSetFreeKickSignalFlag(0);
    const Manager* m = Manager::current();
    gameEventKindRequest r;
    gameEventBuildHeader(&r, m != nullptr ? m->localPeer : 1, 25);
    r.kind = 3;
    gameEventPostKind(r);
}

// Only a free-kick restart enters the signal. The current motion is restarted, and subState 53
// later decides by that motion's id how long to hold it.
void gameRefereeStartSignal(Player* body)
{
    const MatchState* s = match();
    if (body == nullptr || s == nullptr || s->restartType != kRestartFreeKick)
        return;
    if (body->anime != nullptr)
        restartDefault(body->anime, body->anime->f.motionId);
    body->setAction(224, 53);
}

// True means the signal has taken over the step, so the caller must not also move the body. It
// needs advantage running and the body facing within about 12 degrees of its movement.
bool gameRefereeAdvantageSignal(Player* body)
{
    const Manager* m = Manager::current();
    if (body == nullptr || m == nullptr || m->referees == nullptr)
        return false;
    const std::uint8_t advantageRunning = m->referees->advantageRecord.bytes[0];
    if (advantageRunning == 0 || plAngleDiff8(body->st.facing, body->st.moveDir) >= 9)
        return false;
    replay(body->anime, 4.0f, 2);
    // The current speed is kept for the signal, which plays on the move in subState 64 and then
    // returns to 16.
    body->st.motionSpeed = body->st.speed;
    body->st.subState = 64;
    return true;
}

// ------------------------------------------------------------ placing for a restart

void gameRefereePlaceForRestart()
{
    Manager* m = Manager::current();
    if (m == nullptr || m->referees == nullptr)
        return;
    RefereeManager* r = m->referees;
    const std::uint8_t visible = gameRefereeVisible();
    if (r->referee != nullptr && r->referee->body != nullptr) {
        Player& b = *r->referee->body;
        // Clears what the last restart left behind, so the new signal starts with no kicks counted
        // and the body at rest.
        signalKicks(b) = 0;
        b.st.waitTimer = 0;
        b.st.speed = 0;
        runMode(b) = 6;
        if (b.anime != nullptr)
            restartDefault(b.anime, b.anime->f.motionId);
        b.setAction(224, 53);
        // Forced, so the place is worked out now whatever the step count. The position and facing
        // below are copied from its result and must follow it.
        gameRefereeTarget(&b, true);
        b.st.pos[0] = b.st.targetX;
        b.st.pos[2] = b.st.targetZ;
        // Must follow the move: subStates 50 and 53 write this copy back over the position each
        // step, and an old copy would throw him back to his former place.
        keepIntegerPosition(b);
        b.st.facing = targetDirection(b);
        b.st.moveDir = b.st.facing;
        b.setActive(visible);
    }
    // The linesmen show only when the display bit is set in both flag words and the referee
    // himself is visible. They are placed even when hidden.
    const std::uint8_t lines = (gameDisplayFlagWord(0) & 0x10000000u) != 0 && (gameDisplayFlagWord(1) & 0x10000000u) != 0
                                   ? visible
                                   : 0;
    for (Linesman* l : r->linesmen) {
        if (l == nullptr || l->body == nullptr)
            continue;
        l->body->setActive(lines);
        l->placeForKickOff();
    }
}

// ------------------------------------------------------------ action 224

void gameRefereeMoveAction(Player* body)
{
    if (body == nullptr)
        return;
    Player& b = *body;
    Manager* m = Manager::current();
    const MatchState* s = match();
    const Ball* ball = theBall();
    gameAnime* a = b.anime;
    // Remembered so that the end of the step can tell whether a state changed the motion.
    const std::int32_t motionBefore = a != nullptr ? a->f.motionId : 0;
    plAiSense(&b, 0);
    // Runs before the state switch, so subState 53 sees a signal ended on this very step.
    gameRefereeCountSignalKicks(&b);
    const std::uint8_t ph = phase();
    const std::uint8_t fps = s != nullptr ? s->clock.fps : 60;
    switch (b.st.subState) {
    case 0:
        loop(a);
        // Each point of penalty takes 16 off: a penalty of 10 gives 7182.
        b.st.workInt = 7342 - 16 * b.st.speedPenalty;  // the target speed
        b.st.staminaPenalty2 = 0x81;                  // the acceleration byte
        b.st.speed = 0;
        if (gameIsPlayOn()) {
            b.st.waitTimer = 0;
            b.st.subState = 16;
        }
        break;
    case 16: {
        gameRefereeTarget(&b, false);
        const std::int32_t d = b.distToPointInt(b.st.targetX, b.st.targetZ);
        const std::uint16_t toTarget = b.angleToPoint(b.st.targetX, b.st.targetZ);
        // He stops on arrival, or when running fast with the target more than about 145 degrees
        // off his facing, where settling and setting off again replaces a wide turn.
        if (d < 256 || (b.st.speed > 0xFFF && plAngleDiff8(toTarget, b.st.facing) > 103)) {
            runMode(b) = 0;
            b.st.waitTimer = 0;
            // In open play he settles facing the ball; in other phases he keeps the way he already
            // faces.
            targetDirection(b) = ph == 0 ? b.st.ballAngle : b.st.facing;
            b.runToward(targetDirection(b));
            b.st.subState = 48;
            break;
        }
        // At these stoppages he walks to his place: the plain walk within 768, motion 855 up to
        // 1280 and motion 842 beyond.
        const bool throwIn = ph == 7 && s != nullptr && s->restartType == kRestartThrowIn;
        const bool foulStop = ph == 3 && s != nullptr &&
                              (s->status.byte(MatchStatus::kStoppageReason) == 4 ||
                               s->status.byte(MatchStatus::kStoppageActive) == 1);
        if (throwIn || foulStop) {
            if (d <= 768)
                b.moveStepD(toTarget);
            else
                b.moveStepC(toTarget, d <= 1280 ? 855 : 842);
            break;
        }
        // Any other stop in phase 3 takes no step at all.
        if (ph == 3)
            break;
        if (ph == 5) {
            if (m != nullptr && (m->isScene0() || m->isScene0Flagged() || m->isScene15()))
                b.moveStepD(toTarget);
            break;
        }
        if (gameRefereeAdvantageSignal(&b))
            break;
        const std::int32_t ballD = b.st.ballDist;
        const std::uint8_t toBall = static_cast<std::uint8_t>(plAngleDiff8(b.st.ballAngle, toTarget));
        const std::uint8_t facingOff = static_cast<std::uint8_t>(plAngleDiff8(b.st.facing, toTarget));
        // The gait is chosen only when the timer has run out, which keeps him from switching every
        // step. For example, d = 2304 with the ball direction 40 and his facing 10 off the target
        // gives mode 8, the walk with motion 851 in the default case below.
        if (replanTimer(b) == 0) {
            replanTimer(b) = static_cast<std::uint8_t>(2 * framesAt(8));
            if (d < 0x580 && ballD < 512) {
                replanTimer(b) = static_cast<std::uint8_t>(4 * framesAt(8));
                runMode(b) = facingOff > 32 ? 10 : 6;
            } else if (toBall < 96) {
                if (facingOff < 32)
                    runMode(b) = d < 0xC00 ? (d >= 0x480 ? 8 : 6) : 0;
                else
                    runMode(b) = d >= 0xC00 ? 8 : 4;
            } else {
                runMode(b) = 3;
            }
        } else if (ballD < 1024) {
            runMode(b) = 3;
            replanTimer(b) = static_cast<std::uint8_t>(2 * framesAt(8));
        }
        switch (runMode(b)) {
        case 0:
        // The penalty lowers both runs by 12 per point: at 20 this one is given 6160 and the
        // turning run below 5136.
        case 3: b.moveStepF(toTarget, toTarget, 6400 - 12 * b.st.speedPenalty, d); break;
        case 4: b.steerRun(toTarget, toTarget, (448 - b.st.speedPenalty) * 12, d); break;
        case 6: b.moveStepH(toTarget); break;
        case 10: b.moveStepG(toTarget); break;
        default: b.moveStepC(toTarget, 851); break;
        }
        break;
    }
    case 48:
        if (b.standStill(0) != 0) {
            b.st.waitTimer = static_cast<std::uint8_t>(2 * framesAt(8));
            b.st.subState = 49;
        }
        break;
    case 49:
        loop(a);
        if (gameRefereeAdvantageSignal(&b))
            break;
        gameRefereeTarget(&b, false);
        if (ph == 0 && ball != nullptr)
            targetDirection(b) = b.angleToPoint(ball->pathX[framesAt(0)], ball->pathZ[framesAt(0)]);
        else
            targetDirection(b) = b.angleToPoint(b.st.targetX, b.st.targetZ);
        b.turnStop(targetDirection(b));
        // 0x40000 is 512 squared. He stops within 256 but sets off again only beyond 512, and the
        // gap keeps him from flickering between standing and moving.
        if (b.distSqToPointF(b.st.targetX, b.st.targetZ) > static_cast<float>(0x40000)) {
            b.st.waitTimer = 0;
            b.st.subState = 16;
        }
        break;
    case 50:
        // Pins him to the stored integer position each step until play is on.
        takeIntegerPosition(b);
        loop(a);
        if (gameIsPlayOn()) {
            b.st.waitTimer = 0;
            b.st.subState = 16;
        }
        break;
    case 51:
        b.updateMotionSpeed();
        if (a != nullptr && a->f.motionId == 1990) {
            if (b.st.waitTimer == 0) {
                a->startMotionAt(1990, 0.0f, a->f.mirror != 0, 3.0f, 2);
                a->f.frameStep = 0.5f;
                signalKicks(b) = framesAt(6);
            } else {
                loop(a);
            }
        } else if (a != nullptr && a->f.motionId == 1992) {
            // Here the byte counts frozen steps: each one takes the frame back by one frameStep,
            // holding the pose until the count reaches 0.
            if (signalKicks(b) != 0) {
                --signalKicks(b);
                a->setFrame(a->currentFrame() - a->f.frameStep);
            } else if (motionEnded(a)) {
                a->startMotionAt(1992, 0.0f, a->f.mirror != 0, 3.0f, 2);
                a->f.frameStep = 0.5f;
                gameRefereeTarget(&b, true);
                b.st.waitTimer = static_cast<std::uint8_t>(fps + 8);
            }
        }
        if (ph == 0)
            b.st.subState = 16;
        break;
    case 52:
        // Turns with the motion, the opposite way when it is mirrored; the 16-bit facing wraps by
        // itself.
        b.st.turnRate = static_cast<std::int16_t>(b.turnPerFrame(90));
        b.st.facing = static_cast<std::uint16_t>(b.st.facing + ((a != nullptr && a->f.mirror != 0) ? -b.st.turnRate
                                                                                                    : b.st.turnRate));
        if (motionEnded(a)) {
            replay(a, 3.0f, 2);
            // Three seconds of steps, 180 at 60 per second.
            b.st.waitTimer = static_cast<std::uint8_t>(3 * fps);
            gameRefereeTarget(&b, true);
            b.st.subState = 16;
        }
        break;
    case 53: {
        // Holds the place while the signal plays. The motion id decides the exit: 2032 loops on,
        // 2033 ends with its motion, 2034 waits for the flag, and anything else goes straight to
        // 50.
        takeIntegerPosition(b);
        const std::int32_t id = a != nullptr ? a->f.motionId : 0;
        if (id == 2032) {
            loop(a);
        } else if (id == 2033) {
            if (motionEnded(a)) {
                replay(a, 4.0f, 2);
                b.st.subState = 50;
            }
        } else if (id == 2034) {
            // A missing set-piece record also reads as 0, so the arm then comes down at once
            // instead of staying up.
            if (gameFreeKickSignalFlag() != 0) {
                loop(a);
            } else {
                replay(a, 6.0f, 2);
                b.st.subState = 50;
            }
        } else {
            loop(a);
            b.st.subState = 50;
        }
        break;
    }
    case 64:
        b.updateMotionSpeed();
        if (motionEnded(a)) {
            replay(a, 4.0f, 2);
            b.st.subState = 16;
        }
        break;
    default: loop(a); break;
    }
    // A motion started this step blends in from its blend-end frame.
    if (a != nullptr && a->f.motionId != motionBefore) {
        if (a->isReady())
            a->setBlend(8, 2);
        else
            a->setBlend(0, 0);
    }
}

void Player::actDeadBallMove() { gameRefereeMoveAction(this); }

}  // namespace game

// Game event 26: the free-kick signal has ended.
void gameOnRefereeSignalEnd(game::Manager* m)
{
    if (m == nullptr || m->referees == nullptr || m->referees->referee == nullptr)
        return;
    // Acts only while motion 2034 is playing, so an event that arrives after the signal has
    // already given way to another motion changes nothing.
    game::Player* b = m->referees->referee->body;
    if (b == nullptr || b->anime == nullptr || b->anime->f.motionId != 2034)
        return;
    b->anime->startMotionAt(2034, 0.0f, b->anime->f.mirror != 0, 6.0f, b->anime->isReady() ? 2 : 0);
    // Moves him on to waiting for play; clearing the flag below also stops the kick counter from
    // ending the same signal again.
    b->st.subState = 50;
    game::gameSetFreeKickSignalFlag(0);
}
