// Step counts of motions, the built-in turn a motion does by its key frame
// and per step, and the clamped read of the ball's predicted path.
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"

// Turns the frame data of motion records into step counts, into the turn a motion has made by its
// key frame, and into the facing change of one update. Record lookups go through recordOf, and the
// functions here that use a record cope with its absence. Angles are 16-bit with 182 units to a
// degree, so a full circle wraps by itself. plTurnAngleByKind holds the key frame arithmetic that
// plMotionTurnAngle feeds from a record, while the two Player methods at the end change st.facing,
// one aiming at st.targetFacing and one following the record's own turn.
std::uint16_t plContactRunDir = 0;
std::uint8_t plSideBallClaim[2] = {0, 0};
std::int32_t gameContactSpeed = 0;
std::uint16_t gameContactDir = 0;
std::int32_t gameContactGap = 0;
std::uint8_t gameContactGiveUp = 0;

namespace {

// A negative id means no motion; without this test the cast would turn it into a huge archive
// index.
const anmMotion* recordOf(std::int32_t motion)
{
    return motion < 0 ? nullptr : anmArcEntry(static_cast<std::uint32_t>(motion));
}

// Turn segment 0 of the range list: start and end in half frames, degrees.
bool turnSegment(const anmMotion* r, std::int32_t& a, std::int32_t& b, std::int32_t& deg)
{
    // The outputs are written only on success, so callers set them to zero first or leave on
    // false.
    if (r == nullptr || r->rangeCount() <= 0)
        return false;
    const std::uint8_t* e = r->range(0);
    if (e == nullptr)
        return false;
    // Each value is a signed 16-bit little-endian number: bytes 0xA6 0xFF give 0xFFA6, which is
    // -90. The cast to int16_t is what keeps the sign.
    a = static_cast<std::int16_t>(e[0] | (e[1] << 8));
    b = static_cast<std::int16_t>(e[2] | (e[3] << 8));
    deg = static_cast<std::int16_t>(e[4] | (e[5] << 8));
    return true;
}

float playSpeed(const gameAnime* c)
{
    // The channel's own step wins over the game's frame factor, so a motion played at another
    // speed spreads its turn over a matching number of updates.
    return c != nullptr ? c->f.frameStep : game::gameFrameFactor();
}

// Guards the divisions below when a span is empty or already past.
std::int32_t atLeast1(std::int32_t n) { return n < 1 ? 1 : n; }

}  // namespace

// ------------------------------------------------------------ step counts

std::int32_t plMotionFrames(std::int32_t motion)
{
    return motion < 0 ? 0 : anmArcEntryFrames(static_cast<std::uint32_t>(motion));
}

std::int32_t plMotionStepsFrom(std::int32_t motion, std::int32_t start, float x)
{
    return plMotionFrameCount(plMotionFrames(motion) - start, x);
}

std::int32_t plMotionSteps(std::int32_t motion, float x) { return plMotionFrameCount(plMotionFrames(motion), x); }

std::int32_t plMotionDuration(std::int32_t motion)
{
    return plMotionFrameCount(plMotionFrames(motion), game::gameFrameFactor());
}

void plTurnFacingByStep(game::Player* player, std::uint16_t step, std::int32_t flag)
{
    if (player == nullptr)
        return;
    std::uint16_t& facing = player->st.facing;
    // Within one step of the target the facing snaps onto it, so it can't swing past and back.
    // Farther off, the direction comes from the mirror sign and flag alone, not from the side on
    // which the target lies.
    if (plAngleDiff(facing, player->st.targetFacing) <= step) {
        facing = player->st.targetFacing;
        return;
    }
    const std::int32_t sign = gamePlayerMirrorSign(player->anime);
    const std::int32_t d = (flag == 0 ? sign : -sign) * static_cast<std::int32_t>(step);
    facing = static_cast<std::uint16_t>(facing + d);
}

// ------------------------------------------------------------ built-in turns

std::uint16_t plTurnAngleByKind(std::int32_t kind, std::int32_t keyFrame, std::int32_t frames, bool hasSegment,
                                std::int32_t segStart, std::int32_t segEnd, std::uint16_t degrees)
{
    // 64-bit values keep the product of degrees, 182 and frames from overflowing before the
    // division.
    const std::int64_t n = degrees;
    const std::int64_t K = keyFrame;
    std::int64_t t = 0;
    // Kind 2 starts turning only after the key frame, so nothing is done by then; kind 3 has its
    // whole turn by then.
    if (kind == 2) {
        t = 0;
    } else if (kind == 3) {
        t = n * 182;
    } else if (kind == 4) {
        // Segment bounds are in half frames and the key frame in frames, hence the doubling. With
        // a segment from 5 to 15, key frame 20 and 90 degrees, (20 - 10) * 90 * 182 / (30 - 10)
        // gives 8190, half the turn.
        if (!hasSegment || 2 * segStart > K)
            t = 0;
        else if (2 * segEnd - 2 * segStart <= 0)
            t = n * 182;  // an empty segment turns at once, before the key frame
        else
            t = (K - 2 * segStart) * n * 182 / (2 * segEnd - 2 * segStart);
    } else {
        // The other kinds turn evenly over the whole motion: 90 degrees with key frame 10 of 40
        // gives 4095.
        t = frames > 0 ? n * 182 * K / frames : 0;  // a motion without frames does not turn
    }
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(t) & 0xFFFFu);
}

std::uint16_t plMotionTurnAngle(std::int32_t motion, std::uint16_t degrees)
{
    const anmMotion* r = recordOf(motion);
    std::int32_t a = 0, b = 0, deg = 0;
    const bool seg = turnSegment(r, a, b, deg);
    // Without a record the kind and key frame are both 0, which makes the angle 0. The segment
    // supplies only its bounds; the size of the turn is the caller's degrees.
    return plTurnAngleByKind(r != nullptr ? r->turnKind() : 0, r != nullptr ? r->keyFrame() : 0, plMotionFrames(motion),
                             seg, a, b, degrees);
}

// The facing at the key frame, since the angle added comes from plMotionTurnAngle. The size is
// taken from the record and the sign is worked out apart from it.
std::uint16_t plMotionEndFacing(std::uint16_t start, std::int32_t motion, std::int32_t mirror)
{
    const std::int32_t deg = plMotionTurnDegrees(motion);
    const anmMotion* r = recordOf(motion);
    const std::int32_t stored = r != nullptr ? r->turnDegrees() : 0;
    const std::uint16_t t = plMotionTurnAngle(motion, static_cast<std::uint16_t>(std::abs(stored)));
    // These three motions count as negative whatever their degrees say, as in
    // directedRecordedTurn. Mirroring flips the sign afterwards, so a mirrored one of them turns
    // the positive way.
    bool negative = motion == 227 || motion == 1028 || motion == 1031 || deg < 0;
    if (mirror != 0)
        negative = !negative;
    return negative ? static_cast<std::uint16_t>(start - t) : static_cast<std::uint16_t>(start + t);
}

// Here a is the number of frames the turn is spread over, and 0 would divide by zero. Key frame
// 10, 90 degrees and a of 30 give 5460. The result is not reduced to 16 bits.
std::int32_t plMotionTurnAtKeyFrame(std::int32_t motion, std::int32_t a, std::uint16_t degrees)
{
    if (a == 0)
        return 0;
    const anmMotion* r = recordOf(motion);
    const std::int64_t K = r != nullptr ? r->keyFrame() : 0;
    return static_cast<std::int32_t>(K * degrees * 182 / a);
}

std::uint16_t plMotionSideOffset(std::int32_t motion, std::int32_t foot, std::uint16_t dir, std::uint16_t turn)
{
    // Subtracting from 0u negates the turn modulo 65536, so 0x1000 becomes 0xF000. Note that foot
    // moves to the last argument.
    return plMotionTurnStep(motion, dir, static_cast<std::uint16_t>(0u - turn), foot);
}

// Returns an angle, the recorded turn done by the key frame; the frame number itself comes from
// plMotionKeyFrameOf.
std::uint16_t plMotionKeyFrame(std::int32_t motion)
{
    const anmMotion* r = recordOf(motion);
    const std::int32_t d = r != nullptr ? std::abs(static_cast<std::int32_t>(r->turnDegrees())) : 0;
    return plMotionTurnAngle(motion, static_cast<std::uint16_t>(d));
}

std::int32_t plKickMotionParams(game::Player*, std::int32_t motion, std::uint16_t, std::int32_t, float) { return motion; }

// Reads the record's class byte, which is separate from the turnKind that selects the turn
// formulas.
std::int32_t plMotionKindOf(std::int32_t motion)
{
    const anmMotion* r = recordOf(motion);
    return r != nullptr ? r->classByte() : 0;
}

std::int32_t plMotionKeyFrameOf(std::int32_t motion)
{
    const anmMotion* r = recordOf(motion);
    return r != nullptr ? r->keyFrame() : 0;
}

// ------------------------------------------------------------ ball path

plBallPathPoint plBallPathAt(std::int32_t i)
{
    plBallPathPoint p;
    const game::Ball* b = plMatchBall();
    if (b == nullptr)
        return p;
    // The index goes through plBallPathIndex first, and one k serves all the arrays so that the
    // fields describe the same moment.
    const std::int32_t k = plBallPathIndex(i);
    p.x = b->pathX[k];
    p.y = b->pathY[k];
    p.z = b->pathZ[k];
    p.speed = b->pathSpeed[k];
    p.vspeed = b->pathVspeed[k];
    p.dir = b->pathDir[k];
    return p;
}

// ------------------------------------------------------------ player turns

namespace game {

// Divides the angle left to the target by the updates left for turning, stores that as the turn
// rate and takes the first step at once. Kind 3, or a missing segment, leaves both rate and facing
// as they were.
void Player::setTurnRateToTarget()
{
    const std::int32_t m = plMotionId(anime);
    const anmMotion* r = recordOf(m);
    const std::int32_t kind = r != nullptr ? r->turnKind() : 0;
    const std::int32_t len = plMotionFrames(m);
    std::int32_t span = 0;
    if (kind == 1) {
        span = len;
    } else if (kind == 2) {
        span = len - (r != nullptr ? r->keyFrame() : 0);
    } else if (kind == 3) {
        return;
    } else {
        std::int32_t a = 0, b = 0, deg = 0;
        if (!turnSegment(r, a, b, deg))
            return;
        // Only this case counts from the current frame. Past the segment's end the span is
        // negative, and atLeast1 then puts the whole angle into one update.
        span = 2 * b - plMotionFrame(anime);
    }
    const std::int32_t n = atLeast1(plMotionFrameCount(span, playSpeed(anime)));
    st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, st.targetFacing) / n);
    st.facing = plTurnToward(st.targetFacing, st.facing, static_cast<std::uint16_t>(st.turnRate));
}

// Adds one update's equal share of the recorded turn, so it has to run once per update while the
// motion plays. Outside the turning frames of its kind it leaves the facing alone.
void Player::applyMotionTurn()
{
    const std::int32_t m = plMotionId(anime);
    const anmMotion* r = recordOf(m);
    if (r == nullptr)
        return;
    const std::int32_t kind = r->turnKind();
    const std::int32_t frame = plMotionFrame(anime);
    const std::int32_t len = plMotionFrames(m);
    const std::int32_t K = r->keyFrame();
    const std::int32_t size = std::abs(static_cast<std::int32_t>(r->turnDegrees()));
    const float x = playSpeed(anime);
    std::int32_t s = plMotionTurnDegrees(m) >= 0 ? 1 : -1;
    std::int32_t T = 0, n = 1;
    if (kind == 1) {
        T = size * 182;
        n = atLeast1(plMotionFrameCount(len, x));
    } else if (kind == 2) {
        if (frame <= K)
            return;
        T = size * 182;
        n = atLeast1(plMotionFrameCount(len - K, x));
    } else if (kind == 3) {
        return;
    } else if (kind == 5) {
        const std::int32_t e = plMotionTurnEndFrameOf(m);
        if (frame > e)
            return;
        T = size * 182;
        n = atLeast1(plMotionFrameCount(e, x));
    } else {
        std::int32_t a = 0, b = 0, deg = 0;
        if (!turnSegment(r, a, b, deg) || frame < 2 * a || frame > 2 * b)
            return;
        T = std::abs(deg) * 182;
        n = atLeast1(plMotionFrameCount(2 * b - 2 * a, x));
        // The segment carries its own signed degrees, which replace the sign taken from the
        // motion.
        s = deg >= 0 ? 1 : -1;
    }
    const std::int32_t mirror = gamePlayerMirrorSign(anime);
    // The share is truncated toward zero, so mirrored and plain turns have equal size: 90 degrees
    // over 40 updates adds or subtracts 409.
    st.facing = static_cast<std::uint16_t>(st.facing + s * (mirror * T / n));
}

}  // namespace game
