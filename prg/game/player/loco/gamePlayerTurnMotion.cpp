// Turning a running player toward the ball or a new direction with the
// turn motions, the pivot when no turn motion fits, and carrying a turn on
// until the facing has come round.
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plloco;

namespace {

// Divisor for turn rates, kept at one or more so that a very short motion cannot cause a division
// by zero.
std::int32_t turnFramesOf(std::int32_t motion)
{
    const std::int32_t n = anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2;
    return n > 0 ? n : 1;
}

std::uint8_t focusActor()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->status.byte(MatchStatus::kFocusActor) : 0xFF;
}

// Whether the angle a lies on the decreasing side of b.
bool below(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a - b) > 32768; }

// The touch countdown that the ball-contact code sets after a touch, and
// the movement state's hold flag.
std::uint8_t touchCountdown(const Player& p) { return p.st.countG; }
bool holdFlag(const Player& p) { return p.st.workWordD != 0; }

}  // namespace

// Returns 1 once a turn motion has been started and its rate, mirror flag and target are stored,
// or 0 with the player unchanged, so the caller can try something else. T is the direction to turn
// to; A is a second direction that some branches aim at instead.
std::int32_t Player::startTurnMotion(std::uint16_t T, std::uint16_t A, std::int32_t c, std::int32_t d)
{
    if (anime == nullptr || st.action == 19)
        return 0;
    const Ball* ball = plMatchBall();
    const std::uint16_t D = ball != nullptr ? ball->dir : 0;
    const std::uint16_t F = st.facing;
    const std::uint16_t M = st.moveDir;
    const std::int32_t l = plAngleDiff8(A, T);
    const std::int32_t v = plAngleDiff(T, M);
    const MatchState* ms = gameMatch();
    const bool holds = ms != nullptr && ms->ballHolderId == st.playerId;
    if (st.action == 12 && (holds || (ball != nullptr && ball->passState == 11))) {
        // Replacing c with 512 skips the refusal in the other branch and also meets the later
        // tests that want at least 256 or 384.
        c = 512;
    } else if (c >= 641 && v < 24577 && (l < 65 || plAngleDiff8(T, D) < 65)) {
        return 0;
    }
    // A turn motion needs at least an eighth of a turn, a speed of 2048 and a facing within 32/256
    // turn of the movement.
    if (v < 8192 || st.speed < 2048 || plAngleDiff8(M, F) > 32)
        return 0;
    // Shallow turns, below 20480 or below 16384 when c is under 256, are handled in this block;
    // sharper ones go on to the motions further down.
    if (v < 20480 && (c >= 256 || v < 16384)) {
        const std::uint8_t focus = focusActor();
        // The focus player is refused while c is below 384. The least angle depends on the ball's
        // direction: 12288 when it matches the movement, down to 12288 - 2048 = 10240 when it is
        // opposite.
        if (!(focus != st.playerId || c >= 384) || v < 12288 - plAngleDiff(D, M) / 16 || c > 2048)
            return 0;
        if (!gameIsPlayerId(&focus) && plAngleDiff8(M, D) < 49)
            return 0;
        if (c >= 1281 && v < 18433)
            return 0;
        if (st.speed < 6913) {
            const std::int32_t motion = st.speed >= 4865 || d >= 4353 ? 845 : 848;
            startDefault(anime, motion, 2.0f);
            std::int32_t k = plMotionFrameCount(anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2, anime->f.frameStep);
            k -= plMotionFrame(anime);
            // The rate is taken from the angle between T and the movement, over the frames left
            // after the start at frame 2. The motion must already be started, since both its frame
            // step and current frame are read.
            st.turnRate = static_cast<std::int16_t>(v / (k > 0 ? k : 1));
            // The flag has the opposite sense to the standing turns: here it is set when the
            // target lies on the decreasing side.
            anime->f.mirror = below(T, F) ? 1 : 0;
            st.motionSpeed = st.speed;
            st.targetFacing = T;
            anime->setBlend(4, 2);
            return 1;
        }
        if (v >= 6144 && v < 24577) {
            // From speed 6913 on, the shallow turn aims at A rather than T.
            startBlend(anime, 19, 4.0f, 6);
            anime->f.mirror = below(A, M) ? 1 : 0;
            st.targetFacing = A;
            st.targetDir2 = M;
            setTurnRateToAngle(A);
            st.motionSpeed = st.speed;
            return 1;
        }
        return 0;
    }
    if (st.action == 7) {
        const std::int32_t motion = st.speed < 6401 ? 193 : 19;
        startDefault(anime, motion, motion == 193 ? 6.0f : 0.0f);
        st.motionSpeed = st.speed;
        anime->f.mirror = below(A, F) ? 1 : 0;
        st.targetFacing = add(M, anime->f.mirror != 0 ? -16384 : 16384);
        // Part of the turn is taken at once and the rate covers only the rest, so this must come
        // before the rate. With movement and facing 0 and the flag set, the target is 49152, the
        // facing goes to 59392, and 10240 remains to be spread over the motion.
        st.facing = plTurnToward(st.targetFacing, st.facing, 6144);
        st.subState = 128;
        st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, st.targetFacing) / turnFramesOf(motion));
        anime->setBlend(6, 2);
        return 1;
    }
    const std::int32_t motion = st.slot == 0 ? 107 : (st.speed < 4865 ? 847 : 843);
    const std::uint16_t oldMirror = anime->f.mirror;
    startDefault(anime, motion, 4.0f);
    setTurnRateToAngle(T);
    anime->f.frameStep *= 1.2f;
    // The rate is raised by the same factor as the frame step, so 500 becomes 600 and the turning
    // keeps up with the faster motion.
    st.turnRate = static_cast<std::int16_t>(static_cast<float>(st.turnRate) * 1.2f);
    bool mirror = below(T, F);
    // Motion 107 takes the mirror flag the other way round from 843 and 847.
    if (motion == 107)
        mirror = !mirror;
    anime->f.mirror = mirror ? 1 : 0;
    st.motionSpeed = st.speed;
    st.targetFacing = T;
    // A change of mirror side gets the longer blend, 8 instead of 6.
    anime->setBlend(anime->f.mirror == oldMirror ? 6 : 8, 2);
    return 1;
}

// Tries a turn motion, then motion 850, then a pivot away from an opponent, then the plain pivot.
// Each path returns 1, so the result does not tell which was taken.
std::int32_t Player::startTurnOrPivot(std::uint16_t b, std::uint16_t c, std::int32_t a, std::int32_t d)
{
    if (anime == nullptr || startTurnMotion(b, c, a, d) != 0)
        return 1;
    const std::int32_t x = plAngleDiff8(b, c);
    const std::uint16_t F = st.facing;
    if (plAngleDiff8(F, b) >= 40 && plAngleDiff8(F, c) < 32 && plAngleDiff8(F, st.moveDir) < 32 && st.ballDist <= 1023 &&
        st.speed >= 2560 && st.speed <= 6400) {
        startBlend(anime, 850, 0.0f, 4);
        anime->f.mirror = below(b, F) ? 0 : 1;
        st.targetFacing = b;
        return 1;
    }
    const std::uint8_t other = gameSideBallPlayer(st.side == 0 ? 1 : 0, 0);
    // The range test must come first because the id indexes distSqTo and angleTo. The squared
    // limit 65536 means within 256 units.
    if (other >= 1 && other <= 22 && st.distSqTo[other] <= 65536.0f && plAngleDiff8(st.angleTo[other], b) < 96) {
        // The opponent's side decides which way the player pivots away.
        anime->switchMotionKeepPhase(below(st.angleTo[other], F) ? 1248 : 1247);
        return 1;
    }
    bool inner = false;
    if (x <= 22 && plMotionId(anime) != 182)
        anime->switchMotionKeepPhase(196);
    else if (x < plAngleDiff8(F, c) && below(b, F) == below(c, F)) {
        // Motion 194 is for b lying between the facing and c. In 256ths of a turn, with facing 0
        // and c at 100, b at 60 gives 194, while b at 90 is too close to c and normally gives 196.
        inner = true;
        anime->switchMotionKeepPhase(194);
    } else
        anime->switchMotionKeepPhase(196);
    // The pivot's continuation turns only while the mirror flag agrees
    // with the side of b (194 the other way round) and otherwise counts the
    // turn as over; the run's own flag would end it before it began, and
    // the runner would carry on the wrong way.
    const bool up = static_cast<std::uint16_t>(b - F) <= 32768;
    anime->f.mirror = (up != inner) ? 1 : 0;
    anime->setBlend(4, 2);
    st.targetFacing = b;
    st.targetDir2 = st.moveDir;
    // continueTurn makes its ordinary motion switches only once this counter is down to frames(2),
    // so the pivot is not changed straight away.
    turnFrames(*this) = frames(6);
    return 1;
}

// Returns 1 when the turn is over, leaving facing and speed untouched on that call, and 0 while it
// goes on. The switch chooses the motion; the steps after it turn the facing and set the speed.
std::int32_t Player::continueTurn(std::uint16_t b, std::int32_t c)
{
    if (anime == nullptr)
        return 1;
    const std::int32_t t = plAngleDiff(b, st.facing);
    std::int32_t s = static_cast<std::uint16_t>(b - st.facing) <= 32768 ? 1 : 0;
    const std::int32_t m = anime->f.mirror != 0 ? 1 : 0;
    std::uint8_t& k = turnFrames(*this);
    const std::int32_t e2 = frames(2);
    const std::int32_t e6 = frames(6);
    const std::int32_t motion = plMotionId(anime);
    auto hold = [&] { k = static_cast<std::uint8_t>(k + 1); };
    auto switchAt = [&](std::int32_t x) {
        plMotionSwitch(x, anime, anime->currentFrame());
        anime->setBlend(4, 2);
        k = static_cast<std::uint8_t>(e6);
    };
    auto switchNorm = [&](std::int32_t x, float extra) {
        // Carries over the relative position instead of the frame number, in ten-thousandths: a
        // normalised time of 0.25 with no extra becomes 2500.
        plMotionPlayAtWrapped(anime, x, static_cast<std::int32_t>((anime->getNormTime() + extra) * 10000.0f));
        anime->setBlend(4, 2);
        k = static_cast<std::uint8_t>(e6);
    };
    switch (motion) {
    case 43: case 196:
        if (t <= 32) {
            if (k == 0)
                return 1;
        } else if (m != s) {
            // The side no longer agrees with the mirror flag, so the facing has passed b and the
            // turn ends.
            return 1;
        } else if (t <= 2048) {
            hold();
        } else if (k <= e2) {
            if (motion == 43)
                switchAt(45);
            else
                switchNorm(197, 0.0f);
        }
        break;
    case 45:
        if (t > 2048 && m == s)
            hold();
        else if (k <= e2)
            switchNorm(43, 0.1f);
        break;
    case 194:
        if (t <= 32) {
            if (k == 0)
                return 1;
        } else if (m == s) {
            return 1;
        } else if (t <= 2048) {
            hold();
        } else if (k <= e2) {
            switchAt(195);
        }
        // Motions 194 and 195 use the mirror flag the other way round. The side is flipped only
        // after their own tests, so that the common facing step below can compare it directly.
        s = 1 - s;
        break;
    case 195:
        if (t > 2048 && m != s)
            hold();
        else if (k <= e2)
            switchAt(194);
        s = 1 - s;
        break;
    case 197:
        // On the wrong side it goes back to 196 at once; on the right side but within 2048 it
        // waits for the counter.
        if (t > 2048 && m == s)
            hold();
        else if (!(k > e2 && m == s))
            switchAt(196);
        break;
    case 1247: case 1248:
        if (t <= 32) {
            if (k == 0)
                return 1;
        } else if (m != s) {
            return 1;
        } else if (t <= 2048) {
            hold();
        }
        break;
    default:
        break;
    }

    // The common steps, with the motion as it now is.
    const std::int32_t now = plMotionId(anime);
    if ((anime->f.mirror != 0 ? 1 : 0) == s) {
        std::int32_t o;
        if (holdFlag(*this) || !gameIsPlayOn() || st.action == 7) {
            o = 768;
        } else {
            // Faster players turn less per step: at speed 6400 it is 1024 - 2048 / 6 = 683, or
            // 1195 with the 512 added for 45, 195 and 197.
            o = st.speed <= 4352 ? 1024 : 1024 - (st.speed - 4352) / 6;
            if (now == 45 || now == 195 || now == 197)
                o += 512;
        }
        if (touchCountdown(*this) != 0)
            o /= 2;
        // Above speed 10496 the formula can go negative, and the unsigned cast below would turn
        // that into a huge step.
        if (o < 0)
            o = 0;
        st.facing = plTurnTowardScaled(static_cast<std::uint16_t>(o), st.facing, b);
    }
    st.moveDir = st.facing;
    st.targetDir2 = st.facing;
    if (touchCountdown(*this) != 0 || st.facing == b) {
        if (c > 5632)
            c = 5632;
    } else {
        // The more turn is left, the lower the speed: 2048 left gives 5632 - 512 = 5120, and from
        // 5120 left the floor of 4352 applies.
        const std::int32_t cap = 5632 - plAngleDiff(b, st.facing) / 4;
        if (c > cap)
            c = cap;
        if (c < 4352)
            c = 4352;
        if (st.speed > c) {
            // Excess speed is shed by five percent a call, 6400 to 6080, and the return skips the
            // acceleration.
            st.speed = st.speed * 95 / 100;
            return 0;
        }
    }
    if (c < 3072)
        c = 3072;
    accelerate(duelSpeedTarget(c), st.speedPenalty + 32);
    return 0;
}

}  // namespace game
