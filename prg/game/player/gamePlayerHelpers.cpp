// Small helpers of the player: angles, turns, squared distances, powers,
// motion windows and turn values, and the player's speed, facing, timing
// and ability-value helpers.
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plMotionTiming.h"

#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Negative ids stand for "no motion" and answer null here, before the cast to unsigned would turn
// them into huge indices. Callers must test the result.
const anmMotion* recordOfId(std::int32_t motion)
{
    if (motion < 0)
        return nullptr;
    return anmArcEntry(static_cast<std::uint32_t>(motion));
}

// A u16 field of the motion's match-marks record: version 1, byte size,
// then the fields. Frame fields are stored at 30 Hz and answered doubled.
std::int32_t marksField(std::int32_t motion, std::uint32_t index, bool frames)
{
    const anmMotion* r = recordOfId(motion);
    if (r == nullptr)
        return 0;
    const std::uint8_t* e = r->extra();
    const std::size_t avail = r->extraBytes();
    if (e == nullptr || avail < 4)
        return 0;
    const std::uint32_t version = e[0] | (e[1] << 8);
    std::uint32_t size = e[2] | (e[3] << 8);
    if (version != 1)
        return 0;
    // The declared size is cut to the bytes really present, so the one bounds test below covers
    // both a short record and an overstated size.
    if (size > avail)
        size = static_cast<std::uint32_t>(avail);
    // Four header bytes, then two per field: field 9 sits at bytes 22 and 23 and needs a size of
    // at least 24. A field past the end answers 0, which callers cannot tell from a stored 0.
    const std::uint32_t at = 4 + 2 * index;
    if (at + 2 > size)
        return 0;
    const std::int32_t v = e[at] | (e[at + 1] << 8);
    return frames ? v * 2 : v;
}

// Field order of the marks record.
constexpr std::uint32_t kMarkFirst = 2;
constexpr std::uint32_t kMarkSecond = 3;
constexpr std::uint32_t kMarkTakeOff = 8;
constexpr std::uint32_t kMarkContact = 9;  // in pairs of frames
constexpr std::uint32_t kMarkClassValue = 10;

// Multiplies in unsigned arithmetic, so an overflowing power wraps modulo 2^32 instead of being
// undefined. A count of 0 or less gives 1.
std::int32_t powWrap(std::int32_t base, std::int32_t n)
{
    std::uint32_t r = 1;
    for (std::int32_t i = 0; i < n; ++i)
        r *= static_cast<std::uint32_t>(base);
    return static_cast<std::int32_t>(r);
}

const game::Ball* matchBall()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

// Frames that make n steps of 1/60 s at the current rate, never 0 so the
// speed steps below never divide by zero at low frame rates.
std::int32_t stepFrames(std::int32_t n)
{
    // At 30 frames per second, n = 10 gives 5, while n = 1 would truncate to 0 and is raised to 1.
    const std::int32_t k = static_cast<std::int32_t>(game::gameFps()) * n / 60;
    return k > 0 ? k : 1;
}

}  // namespace

// ------------------------------------------------------------ angles

std::uint16_t plTurnStepUnlessNear(std::uint16_t current, std::uint16_t step, std::uint16_t target)
{
    // A full turn is 65536, so 4096 is 22.5 degrees: inside that band the angle is left as it is.
    if (plAngleDiff(target, current) <= 4096)
        return current;
    // The 16-bit wrap makes this the distance going upwards, even across 0. From 60000 to 5000 it
    // is 10536, so the step is added. The step is not shortened to the remaining gap.
    const std::uint16_t up = static_cast<std::uint16_t>(target - current);
    return up <= 32768 ? static_cast<std::uint16_t>(current + step) : static_cast<std::uint16_t>(current - step);
}

// Direction from the first point to the second. The differences are cut to whole units, so points
// less than one unit apart on both axes give a zero vector.
std::uint16_t plAngleBetween(float x1, float z1, float x2, float z2)
{
    // x = cos, z = -sin of the angle, as gameAngleX and gameAngleZ move.
    return gameAngleOfVector(static_cast<std::int32_t>(x2 - x1), -static_cast<std::int32_t>(z2 - z1));
}

// Moves from a towards b by half their difference, going whichever way round is shorter. For a =
// 2000 and b = 64000 the gap is 3536 downwards, so the answer is 2000 - 1768 = 232.
std::uint16_t plAngleMidway(std::uint16_t a, std::uint16_t b)
{
    const std::uint16_t h = static_cast<std::uint16_t>(plAngleDiff(a, b) / 2);
    const std::uint16_t ba = static_cast<std::uint16_t>(b - a);
    // Read as signed, a negative difference means b is reached sooner by going down. An exact half
    // turn (32768) also counts as down.
    if (static_cast<std::int16_t>(ba) < 0) {
        if (h < 65536 - ba)
            return static_cast<std::uint16_t>(a - h);
        return b;
    }
    if (h < ba)
        return static_cast<std::uint16_t>(a + h);
    return b;
}

// ------------------------------------------------------------ arithmetic

float gameSquaredDistance(float x1, float z1, float x2, float z2)
{
    const float dx = x1 - x2;
    const float dz = z1 - z2;
    return dx * dx + dz * dz;
}

// Drops the fractions of both differences, then squares in unsigned arithmetic so that overflow
// wraps. A difference above 46340 on one axis no longer fits the signed result: 50000 gives
// -1794967296, so this suits short distances only.
std::int32_t gameSquaredDistanceInt(float x1, float z1, float x2, float z2)
{
    const auto dx = static_cast<std::uint32_t>(static_cast<std::int32_t>(x1 - x2));
    const auto dz = static_cast<std::uint32_t>(static_cast<std::int32_t>(z1 - z2));
    return static_cast<std::int32_t>(dz * dz + dx * dx);
}

// The negation is done unsigned, so the most negative value comes back unchanged, still negative,
// instead of overflowing.
std::int32_t gameAbsInt(std::int32_t a) { return a < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)) : a; }

// These three wrap quickly: 512 to the 4th is 2^36 and gives 0, and 1536 cubed already gives
// -671088640. Keep the exponent small when the true value matters.
std::int32_t plPow512(std::int32_t n) { return powWrap(512, n); }
std::int32_t plPow640(std::int32_t n) { return powWrap(640, n); }
std::int32_t plPow1536(std::int32_t n) { return powWrap(1536, n); }

// Drops a position onto the ground plane. The height is not read, and the fourth component is set
// to 1 so the result is a point and not a direction. Input and output may be the same array.
void plGroundPoint(const float* v, float out[4])
{
    out[0] = v[0];
    out[1] = 0.0f;
    out[2] = v[2];
    out[3] = 1.0f;
}

std::int32_t plNone() { return 0; }

// ------------------------------------------------------------ motion windows

bool plIsMotionSetA(const gameAnime* c)
{
    const std::int32_t m = plMotionId(c);
    return m == 38 || m == 50 || m == 51 || m == 52;
}

bool plIsMotionWindowA(const gameAnime* c)
{
    const std::int32_t m = plMotionId(c);
    const std::int32_t f = plMotionFrame(c);
    return (m == 795 && f < 34) || (m == 828 && f < 16);
}

// The first pair of motions counts only after frame 18, the second pair only up to and including
// frame 12.
bool plIsMotionWindowB(const gameAnime* c)
{
    const std::int32_t m = plMotionId(c);
    const std::int32_t f = plMotionFrame(c);
    return ((m == 772 || m == 1227) && f > 18) || ((m == 783 || m == 920) && f <= 12);
}

// A motion without a marks record has class value 0, so it falls outside the range and answers
// false.
bool plIsMotionClassRange(const gameAnime* c)
{
    const std::int32_t v = plMotionClassValueOf(plMotionId(c));
    return v >= 820 && v <= 827;
}

// Mirroring swaps which type qualifies: motion 208 unmirrored gives 5120 for type 9 and 0 for type
// 4, mirrored the other way round. A null channel counts as unmirrored.
std::int32_t plMotionHoldTime(const gameAnime* c, std::int32_t type)
{
    const std::int32_t m = plMotionId(c);
    if (m != 208 && m != 212 && m != 216 && m != 220 && m != 222)
        return 0;
    const bool mirror = c != nullptr && c->f.mirror != 0;
    return ((mirror && type == 4) || (!mirror && type == 9)) ? 5120 : 0;
}

// Frame answers from here on are at 60 Hz, as a stored 17 comes back as 34. Each answers 0 when
// the motion, its record or the field is absent, so 0 has to be read as "no mark".
std::int32_t plMotionFirstMarkOf(std::int32_t motion) { return marksField(motion, kMarkFirst, true); }
std::int32_t plMotionSecondMarkOf(std::int32_t motion) { return marksField(motion, kMarkSecond, true); }
std::int32_t plMotionTakeOffOf(std::int32_t motion) { return marksField(motion, kMarkTakeOff, true); }
std::int32_t plMotionClassValueOf(std::int32_t motion) { return marksField(motion, kMarkClassValue, false); }
// The doubling is done here because the field is read raw; passing true as well would double it
// twice.
std::int32_t plMotionContactMarkFrameOf(std::int32_t motion) { return 2 * marksField(motion, kMarkContact, false); }
std::int32_t plMotionTurnEndFrameOf(std::int32_t motion) { return marksField(motion, 5, true); }
std::int32_t plMotionPhaseFrameOf(std::int32_t motion) { return marksField(motion, 7, true); }
std::int32_t plMotionBrakeFrameOf(std::int32_t motion) { return marksField(motion, 6, true); }
std::int32_t plMotionRetimeFrameOf(std::int32_t motion) { return marksField(motion, 0, true); }

std::int32_t gameBallTrajLen()
{
    const game::Ball* b = matchBall();
    if (b == nullptr)
        return 0;
    // Path indices derived from this stay within 223, the same ceiling framesToMotionFrame puts on
    // its count.
    return b->pathLength > 223 ? 223 : b->pathLength;
}

// ------------------------------------------------------------ motion turns

std::int32_t plMotionTurnDegrees(std::int32_t motion)
{
    // Fixed turns for three motions take precedence over the record. The sign gives the direction
    // of the turn, and plMotionTurnStep relies on it.
    if (motion == 227)
        return -55;
    if (motion == 1028 || motion == 1031)
        return -90;
    const anmMotion* r = recordOfId(motion);
    return r != nullptr ? r->turnDegrees() : 0;
}

// Reads the record directly, so the fixed turns of plMotionTurnDegrees do not apply to this
// magnitude.
std::int32_t plMotionTurnAbs(std::int32_t motion)
{
    const anmMotion* r = recordOfId(motion);
    return r != nullptr ? std::abs(static_cast<std::int32_t>(r->turnDegrees())) : 0;
}

std::uint16_t plMotionTurnAngleById(std::int32_t motion)
{
    if (motion == 208 || motion == 747)
        return 0;
    std::int32_t n;
    // These ids have fixed magnitudes in degrees; the others take theirs from the record.
    switch (motion) {
    case 11: case 699: n = 180; break;
    case 172: case 178: case 732: n = 45; break;
    case 248: n = 135; break;
    case 262: n = 90; break;
    default: n = plMotionTurnAbs(motion); break;
    }
    // One degree is about 182 angle units, so 90 degrees gives 16380. The cap matters from 361
    // degrees on, where the value would otherwise wrap to a small angle.
    const std::int32_t a = n * 182;
    return static_cast<std::uint16_t>(a > 65535 ? 65535 : a);
}

// Adds b to a or subtracts it: a motion with a negative turn reverses the sign, and so does
// mirroring, so both together cancel. Motion 227 unmirrored takes a = 1000, b = 2000 to 64536,
// mirrored to 3000.
std::uint16_t plMotionTurnStep(std::int32_t motion, std::uint16_t a, std::uint16_t b, std::int32_t mirror)
{
    const std::int32_t s = mirror == 0 ? 1 : -1;
    const bool negative = motion == 227 || motion == 1028 || motion == 1031 || plMotionTurnDegrees(motion) < 0;
    const std::int32_t d = negative ? -s * b : s * b;
    return static_cast<std::uint16_t>(a + d);
}

// ------------------------------------------------------------ player members

namespace game {

std::int32_t Player::setMotionSpeedMin(std::int32_t a, std::int32_t b)
{
    st.motionSpeed = a < b ? a : b;
    return st.motionSpeed;
}

std::int32_t Player::approachRunSpeed(std::int32_t target, std::int32_t n)
{
    // The penalty lowers the speed range that is spread over the frames, so a penalised player
    // both gains and loses speed more slowly.
    const std::int32_t full = 6400 - 12 * st.speedPenalty;
    const std::int32_t k = stepFrames(n);
    if (st.speed <= target) {
        // With no penalty and k = 20 the gain is 320 per call. The limit of 512 keeps short times
        // or low frame rates from making the speed jump.
        std::int32_t g = full / k;
        if (g > 512)
            g = 512;
        st.speed += g;
        if (st.speed > target)
            st.speed = target;
        return st.speed;
    }
    // Slowing is spread over half as many frames again as speeding up: k = 20 becomes 30, and the
    // step falls from 320 to 213.
    const std::int32_t k2 = k * 3 / 2 > 0 ? k * 3 / 2 : 1;
    std::int32_t g = full / k2;
    if (g > 512)
        g = 512;
    if (st.speed <= g) {
        st.speed = 0;
    } else {
        st.speed -= g;
        if (st.speed < target)
            st.speed = target;
    }
    return st.speed;
}

std::int32_t Player::approachMotionSpeed(std::int32_t target, std::int32_t n)
{
    const std::int32_t k = stepFrames(n);
    // A negative motion speed means none is set yet, so it takes the target at once instead of
    // climbing from below zero.
    if (st.motionSpeed < 0)
        st.motionSpeed = target;
    if (st.motionSpeed > target) {
        const std::int32_t k2 = k * 3 / 2 > 0 ? k * 3 / 2 : 1;
        const std::int32_t step = (6400 - 12 * st.speedPenalty) / k2;
        if (st.motionSpeed <= step) {
            st.motionSpeed = 0;
        } else {
            st.motionSpeed -= step;
            if (st.motionSpeed < target)
                st.motionSpeed = target;
        }
        // The return value is the braking step, or 0 when not slowing down. This differs from
        // approachRunSpeed, which returns the new speed.
        return step;
    }
    // The rise is a share of the target and not of the full range: target 3000 with k = 20 adds
    // 150 per call. A target smaller than k adds nothing, because the division truncates.
    st.motionSpeed += target / k;
    if (st.motionSpeed > target)
        st.motionSpeed = target;
    return 0;
}

// Adjusts the facing before a change of motion, with a turn limit that depends on both the current
// and the next motion. Must run while the current motion is still on the channel, as that is where
// it is read from.
std::uint16_t Player::preTurnForMotion(std::int32_t next, std::uint16_t target)
{
    const std::int32_t cur = plMotionId(anime);
    const bool nextRunTurn = next == 21 || next == 22 || next == 23 || next == 182 || next == 190;
    if (nextRunTurn) {
        if (cur == 1) {
            st.facing = plTurnToward(target, st.facing, 16384);
            return 1;
        }
        // The facing may change here although 0 is returned, so 0 does not mean that the player
        // kept his facing.
        if (cur == 276 || cur == 420 || cur == 421)
            st.facing = plTurnToward(target, st.facing, 8192);
        return 0;
    }
    if (next == 276 || next == 420 || next == 421) {
        // Coming out of a turning motion allows 6144 (33.75 degrees), otherwise only 2048 (11.25
        // degrees).
        const bool fromTurn = cur == 21 || cur == 22 || cur == 23 || cur == 182 || cur == 190 || (cur >= 196 && cur <= 199);
        st.facing = plTurnToward(target, st.facing, fromTurn ? 6144 : 2048);
        return 1;
    }
    return 0;
}

std::uint16_t Player::turnBySteps(std::uint16_t target)
{
    const std::int32_t m = plMotionId(anime);
    const std::uint16_t a1 = st.facing;
    const bool mirror = anime != nullptr && anime->f.mirror != 0;
    // The facing one step of 7168 (about 39 degrees) further on, in the direction the mirror flag
    // gives. The step is worth taking only if this lies nearer the target than the present facing
    // does.
    const std::uint16_t a2 = static_cast<std::uint16_t>(mirror ? a1 - 7168 : a1 + 7168);
    const bool endNearer = plAngleDiff8(a2, target) < plAngleDiff8(a1, target);
    // This group is handled before the closeness test below, so that test never holds it back. It
    // reports 0 even when it has turned the player.
    if (m == 183 || (m >= 187 && m <= 189)) {
        if (endNearer)
            st.facing = plTurnToward(target, st.facing, 7168);
        return 0;
    }
    if (plAngleDiff8(a1, target) < 112 && plAngleDiff8(a2, target) > 63)
        return 0;
    // Here 1 is returned whether or not the facing changed, as the turn still depends on
    // endNearer.
    if (m == 182 || m == 190 || (m >= 194 && m <= 199)) {
        if (endNearer)
            st.facing = plTurnToward(target, st.facing, 7168);
        return 1;
    }
    if (m == 19 || m == 21 || m == 22 || m == 23 || m == 200) {
        st.facing = plTurnToward(target, st.facing, 7168);
        return 1;
    }
    return 0;
}

// Applies one whole turn step with no target to limit it, so calling it twice turns the player
// twice. The 16-bit wrap carries it across 0: mirrored, 1000 becomes 59368.
std::uint16_t Player::addTurnMotionFacing()
{
    const std::int32_t m = plMotionId(anime);
    const bool turn = m == 3 || m == 182 || m == 183 || (m >= 194 && m <= 199) || m == 21 || m == 22 || m == 23 ||
                      m == 190;
    if (!turn)
        return 0;
    const bool mirror = anime != nullptr && anime->f.mirror != 0;
    st.facing = static_cast<std::uint16_t>(mirror ? st.facing - 7168 : st.facing + 7168);
    return 1;
}

std::int32_t Player::setMotionTime(std::int32_t f)
{
    if (anime == nullptr)
        return 0;
    anime->f.time = static_cast<float>(f) / 60.0f;
    anime->f.frame = static_cast<std::int32_t>(static_cast<float>(f) + 0.5f);
    return anime->f.frame;
}

std::int32_t Player::validatePosition()
{
    integrateMotion();
    // Tested after the integration, so a bad value produced in this very step is caught before
    // distances and angles are worked out from it. One bad coordinate resets both, and the height
    // is not looked at.
    if (!std::isfinite(st.pos[0]) || !std::isfinite(st.pos[2])) {
        st.pos[0] = 0.0f;
        st.pos[2] = 0.0f;
        return 1;
    }
    return 0;
}

std::uint16_t Player::angleFromPlayer(Player* a, Player* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    const MatchState* s = gameMatch();
    float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0], bz = b->st.pos[2];
    // During a replay the live positions are replaced by the recorded ones. A missing record falls
    // back to a default entry, so both players still have coordinates to work with.
    if (s != nullptr && s->gameReplayPlayerFlag != 0) {
        const gamePlayerRecordedEntry* ea = gamePlayerRecorded(a->recordSlot());
        const gamePlayerRecordedEntry* eb = gamePlayerRecorded(b->recordSlot());
        const gamePlayerRecordedEntry none;
        ax = (ea != nullptr ? ea : &none)->pos[0];
        az = (ea != nullptr ? ea : &none)->pos[2];
        bx = (eb != nullptr ? eb : &none)->pos[0];
        bz = (eb != nullptr ? eb : &none)->pos[2];
    }
    // The arguments run from b to a, so this is the direction in which b sees a.
    return plAngleBetween(bx, bz, ax, az);
}

// The result is not returned but stored in the match state, where each call overwrites the one
// before. Read or copy it before asking for another point; without a match state it is lost.
void Player::motionContactPoint(std::int32_t motion, std::int32_t frame, std::uint16_t facing, std::int32_t mirror)
{
    gameAnimePointQuery q;
    q.channel = anime;
    q.frame = static_cast<float>(frame);
    q.mirror = mirror != 0;
    q.angle = facing;
    for (int i = 0; i < 4; ++i)
        q.position[i] = st.pos[i];
    q.position[3] = 1.0f;
    float out[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    gameAnime::bonePointPos(q, motion, out);
    if (MatchState* s = gameMatch())
        for (int i = 0; i < 3; ++i)
            s->gameMotionContactPoint[i] = out[i];
}

void Player::motionContactPointHere(std::int32_t motion, std::int32_t frame)
{
    // Only the low eight bits of the frame are kept, so frame 300 is looked up as 44.
    motionContactPoint(motion, frame & 0xFF, st.facing, anime != nullptr ? anime->f.mirror : 0);
}

void Player::motionContactPointAtTime(std::int32_t motion, float t, std::uint16_t facing, std::int32_t mirror)
{
    MatchState* s = gameMatch();
    motionContactPoint(motion, static_cast<std::int32_t>(t), facing, mirror);
    // Tenths of a frame decide the blend: t = 12.34 gives 3. At 0 the point of the whole frame,
    // stored just above, is already the answer.
    const std::int32_t tenths = static_cast<std::int32_t>(t * 10.0f) % 10;
    if (tenths == 0 || s == nullptr)
        return;
    // The first point must be copied out, because the second call writes to the same place in the
    // match state.
    float p0[3];
    for (int i = 0; i < 3; ++i)
        p0[i] = s->gameMotionContactPoint[i];
    motionContactPoint(motion, static_cast<std::int32_t>(t + gameFrameFactor()), facing, mirror);
    // Blends from the first point to the second: 3 tenths moves 30 percent of the way. The stored
    // point ends up as the blended one.
    for (int i = 0; i < 3; ++i)
        s->gameMotionContactPoint[i] = p0[i] + (s->gameMotionContactPoint[i] - p0[i]) * static_cast<float>(tenths) / 10.0f;
}

// ---- small queries and value helpers

float Player::motionProgress(std::int32_t n)
{
    // The frame step that brings the contact (the key frame) onto the n-th
    // update. A motion without a key frame counts to its end frame, and a
    // record that leaves its range end at 0 ends at its last frame. A
    // target at or behind the present frame plays on at the normal pace:
    // the count never runs the motion backwards or stops it. A contact due
    // now (n = 0) is brought onto the next update, as the run timed with it
    // covers its gap in one frame: a step of 0 held the motion at its first
    // frame, and the player at that run speed, for good.
    if (n == 0)
        n = 1;
    std::int32_t target = plMotionKey(anime);
    if (target <= 0) {
        target = plMotionLoopEnd(anime);
        if (target <= 0)
            target = plMotionLength(anime);
    }
    const std::int32_t left = target - plMotionFrame(anime);
    // Example for the normal case: key frame 30, present frame 18 and n = 6 leave 12 frames, so
    // the motion plays 2 frames per update.
    if (left <= 0 || n < 0)
        return gameFrameFactor();
    return static_cast<float>(left) / static_cast<float>(n);
}

std::int32_t Player::motionFirstMark() { return plMotionFirstMarkOf(plMotionId(anime)); }

std::int32_t Player::framesToMotionFrame(std::int32_t a)
{
    // The step is a divisor below, so it must be positive. The negated comparisons also reject a
    // value that is not a number.
    float s = anime != nullptr ? anime->f.frameStep : 0.0f;
    if (!(s > 0.0f))
        s = gameFrameFactor();
    if (!(s > 0.0f))
        s = 1.0f;
    // Counted arithmetically: the count of steps s from the frame while
    // more than half a step remains; never more than the ball path holds.
    const float c = static_cast<float>(plMotionFrame(anime));
    // Half a step is taken off so that the count stops at the update nearest the wanted frame.
    // From frame 10 to 20 with step 2 the gap is 9, and 9 / 2 rounds up to 5 updates.
    const float gap = static_cast<float>(a) - c - s * 0.5f;
    if (!(gap > 0.0f))
        return 0;
    std::int32_t k = static_cast<std::int32_t>(std::ceil(gap / s));
    // Steps back while one update fewer would already be close enough, which corrects a division
    // that rounding pushed too high.
    while (k > 0 && !(static_cast<float>(a) - (c + static_cast<float>(k - 1) * s) > s * 0.5f))
        --k;
    return k > 223 ? 223 : k;
}

std::int32_t Player::framesForMotionFrames(std::int32_t a)
{
    const float speed = anime != nullptr ? anime->f.frameStep : gameFrameFactor();
    // At the normal pace this is a plain change of rate: 30 motion frames take 15 updates at 30
    // frames per second.
    if (speed == gameFrameFactor())
        return a * static_cast<std::int32_t>(gameFps()) / 60;
    // A stopped motion never gets there, so it answers 255, the same ceiling the count below has.
    if (!(speed > 0.0f))
        return 255;
    if (static_cast<float>(a) < 1.5f * speed)
        return 0;
    std::int32_t k = 1;
    // Finds the largest k for which k and a half steps still fit into a. For a = 10 and speed 3,
    // 7.5 fits and 10.5 does not, so the answer is 2.
    while (k < 255 && static_cast<float>(a) >= (static_cast<float>(k + 1) + 0.5f) * speed)
        ++k;
    return k;
}

std::int32_t Player::clampMotionEnd()
{
    const std::int32_t end = plMotionLoopEnd(anime);
    // Steers only while the motion is short of its range end. A motion with no range end set (0)
    // does nothing here.
    if (plMotionFrame(anime) < end)
        return steerAlongMotion(end);
    return 0;
}

std::int32_t Player::reactionDelay()
{
    std::int32_t a = 0;
    // The ball adds to the delay only in pass state 11: a speed of 6144 adds 3.
    if (const Ball* b = matchBall())
        if (b->passState == 11)
            a = b->speed / 2048;
    const std::int32_t v = ability(27);
    std::int32_t d = 5;
    if (v > 20) {
        // Stretches 20..100 to 0..100 before the bands are applied: 60 becomes 50 and keeps the
        // delay of 5, 61 becomes 51 and drops to 2. From 97 up the share is -2, so the total can
        // be negative.
        const std::int32_t s = (v - 20) * 100 / 80;
        if (s <= 50)
            d = 5;
        else if (s <= 80)
            d = 2;
        else if (s <= 90)
            d = 1;
        else if (s <= 95)
            d = -1;
        else
            d = -2;
    }
    return a + d;
}

float Player::motionSpeedFactor()
{
    const std::int32_t p = ability(9);
    const std::int32_t q = ability(10);
    // The second ability counts only above 40, stretched so that 100 adds 100. With p = 80 and q =
    // 100, t is 180 and the pace is the frame factor times 1204 / 1024; up to 120 the pace is
    // unchanged.
    const std::int32_t t = p + (q >= 41 ? (q * 100 - 4000) / 60 : 0);
    const float f = gameFrameFactor();
    return t >= 121 ? f * static_cast<float>(t + 1024) / 1024.0f : f;
}

std::int32_t Player::setPlaySpeedByAbility(float x)
{
    if (anime == nullptr)
        return 0;
    const std::int32_t p = ability(9);
    const std::int32_t r = ability(11);
    const std::int32_t t = p + (r > 40 ? (r - 40) * 100 / 60 : 0);
    const float f = gameFrameFactor();
    float s = t > 150 ? f * static_cast<float>(t + 1000) / 1000.0f : f;
    // The argument is a lower bound: ability can make the motion faster than x, but never slower.
    if (x > s)
        s = x;
    anime->f.frameStep = s;
    return 1;
}

std::int32_t Player::classPercent(std::int32_t v)
{
    static constexpr std::int32_t kPercent[8] = {130, 120, 110, 108, 106, 104, 102, 101};
    std::int32_t cls = 0;
    if (abilities != nullptr) {
        // The word is put together byte by byte, so the result depends neither on the byte order
        // of the machine nor on alignment.
        const std::uint32_t w = static_cast<std::uint32_t>(abilities[28]) | (static_cast<std::uint32_t>(abilities[29]) << 8) |
                                (static_cast<std::uint32_t>(abilities[30]) << 16) |
                                (static_cast<std::uint32_t>(abilities[31]) << 24);
        // The three-bit mask keeps the index inside the table of eight. Without ability data class
        // 0 applies, which has the highest percentage: 200 becomes 260.
        cls = static_cast<std::int32_t>((w >> 11) & 7u);
    }
    return v * kPercent[cls] / 100;
}

std::int32_t Player::classBonus(std::int32_t v) { return classPercent(v) - v; }

// At an ability value of 32 the divisor is 180 and v comes back unchanged; higher values shrink
// it, lower ones enlarge it.
std::int32_t Player::unscaleByStature(std::int32_t v) { return v * 180 / (ability(40) + 148); }

namespace {

// Without ability data the word is 0, so both flags below read as not set.
std::uint32_t abilityWord32(const std::uint8_t* a)
{
    if (a == nullptr)
        return 0;
    return static_cast<std::uint32_t>(a[32]) | (static_cast<std::uint32_t>(a[33]) << 8) |
           (static_cast<std::uint32_t>(a[34]) << 16) | (static_cast<std::uint32_t>(a[35]) << 24);
}

}  // namespace

std::int32_t Player::dataFlagA() { return static_cast<std::int32_t>((abilityWord32(abilities) >> 30) & 1u); }
std::int32_t Player::dataFlagB() { return static_cast<std::int32_t>((abilityWord32(abilities) >> 13) & 1u); }

std::uint16_t Player::turnFromMoveDir(std::int32_t a, std::int32_t b)
{
    const auto bb = static_cast<std::uint16_t>(b);
    std::uint16_t d = plAngleDiff(bb, st.moveDir);
    if (d > 2048)
        d = 2048;
    const bool up = static_cast<std::uint16_t>(bb - st.moveDir) <= 32768;
    return static_cast<std::uint16_t>(up ? a + d : a - d);
}

std::uint16_t Player::turnFacingToward(std::int32_t step)
{
    const std::uint16_t t = st.targetFacing;
    const std::uint16_t f = st.facing;
    const std::int32_t d = static_cast<std::uint16_t>(t - f);
    // Turns the shorter way and lands exactly on the target when the step would reach or pass it.
    // From 1000 to 64000 the gap is 2536 downwards, so a step of 4096 ends at 64000.
    if (d >= 32768) {
        st.facing = step < 65536 - d ? static_cast<std::uint16_t>(f - step) : t;
    } else {
        st.facing = step < d ? static_cast<std::uint16_t>(f + step) : t;
    }
    return st.facing;
}

std::uint16_t Player::turnFacingStep() { return turnFacingToward(4096); }

// The current action wins over the saved one. If neither is in the list, the current action is
// still returned, so callers must check what they get.
std::int32_t Player::getBallAction()
{
    auto onBall = [](std::int32_t a) { return a == 4 || a == 5 || a == 6 || a == 8 || a == 9 || a == 10 || a == 65; };
    if (onBall(st.action))
        return st.action;
    if (onBall(st.savedAction))
        return st.savedAction;
    return st.action;
}

// ---- motion turn and approach helpers

std::int32_t Player::capApproachSpeed(std::int32_t a, std::int32_t m, std::int32_t c, std::int32_t d)
{
    // Other motions, low speeds and speeds within 512 of the present one pass through unchanged.
    // The test for d = 0 also protects the divisions below.
    if (!(m == 213 || m == 395 || m == 975 || m == 1161) || a <= 4096 || st.speed + 512 >= a || d == 0)
        return a;
    const float u = gameMatch() != nullptr ? gameMatch()->clock.unitsPerFrame : 256.0f;
    const auto a2 = static_cast<std::int32_t>(static_cast<float>(c - 16) * u * 256.0f / static_cast<float>(d));
    // If the result is still well above the present speed, it is worked out again with a larger
    // margin. With u = 256, c = 116, d = 1000 and speed 5000, 6553 becomes 5505.
    if (a2 > 4096 && st.speed + 512 < a2)
        return static_cast<std::int32_t>(u * static_cast<float>(c - 32) * 256.0f / static_cast<float>(d));
    return a2;
}

std::int32_t Player::setLandingVelocity()
{
    const float y = st.pos[1];
    const std::int32_t f = plMotionFrame(anime);
    const std::int32_t m8 = plMotionFirstMarkOf(plMotionId(anime));
    const std::int32_t m9 = plMotionSecondMarkOf(plMotionId(anime));
    const std::int32_t len = plMotionLength(anime);
    // Spreads the present height over the frames left, so that it reaches 0 at the mark: height
    // 120 at frame 10 with the second mark at 22 gives -10 per frame. The frame test keeps the
    // divisor above zero.
    if (m8 == 0 && f < m9) {
        st.vel[1] = -y / static_cast<float>(m9 - f);
    } else if (m8 == 0 && m9 == 0 && len - f - 2 > 0) {
        // With neither mark set, the landing is placed two frames before the end of the motion.
        st.vel[1] = -y / static_cast<float>(len - f - 2);
    } else if (m8 > 0 && f < m8) {
        st.vel[1] = -y / static_cast<float>(m8 + 1 - f);
    } else {
        st.vel[1] = y * 0.5f;
    }
    return 0;
}

}  // namespace game
