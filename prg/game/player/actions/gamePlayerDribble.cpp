// Action 19, the dribble: the player runs with the ball, touching it ahead
// whenever he holds it (the contact code makes him the holder again when
// he reaches it), steered by the stick or the computer's virtual stick. He
// follows a ball that ran off, stops with it, or dribbles on the spot.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerDribbleFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

using namespace plact;

std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
std::int32_t fps() { return static_cast<std::int32_t>(gameFps()); }
bool inRange(std::int32_t m, std::int32_t a, std::int32_t b) { return m >= a && m <= b; }

// The manager's ball target point.
float* targetPoint()
{
    // Null when there is no current manager. The running and following steps test for that and
    // leave without acting.
    Manager* m = Manager::current();
    return m != nullptr ? m->actors.ballResultPoint : nullptr;
}

// The ball's predicted point n frames ahead.
void predicted(std::int32_t n, float& x, float& z)
{
    const Ball* b = ball();
    // Out-of-range frames are held to the ends of the stored path: -1 reads the present point, and
    // anything past the last stored frame reads that last frame.
    const std::int32_t i = std::clamp(n, 0, kBallPathFrames - 1);
    x = b != nullptr ? b->pathX[i] : 0.0f;
    z = b != nullptr ? b->pathZ[i] : 0.0f;
}

float distSqTo(const Player& p, float x, float z)
{
    // Height is left out: only the ground distance counts, and it stays squared so that callers
    // compare it with squared limits.
    const float dx = x - p.st.pos[0], dz = z - p.st.pos[2];
    return dx * dx + dz * dz;
}

// Whether a and b lie on different sides of the reference direction.
bool oppositeSides(std::uint16_t a, std::uint16_t b, std::uint16_t ref)
{
    // The 16-bit cast wraps the difference into half a turn either way, so directions around zero
    // compare correctly. With ref 0, a 0x0100 gives 256 and b 0xFF00 gives -256: different sides.
    // A difference of exactly 0 counts with the positive side.
    const auto da = static_cast<std::int16_t>(static_cast<std::uint16_t>(a - ref));
    const auto db = static_cast<std::int16_t>(static_cast<std::uint16_t>(b - ref));
    return (da < 0) != (db < 0);
}

// Starts motion m from frame f with a blend of b frames.
void play(Player& p, std::int32_t m, float f, std::int32_t b) { startMotion(p, m, f, b); }

// Switches to m keeping the phase of the motion playing.
void switchKeep(Player& p, std::int32_t m)
{
    // Asking for the motion already playing does nothing, so this can be called every frame
    // without disturbing it.
    if (p.anime != nullptr && p.anime->f.motionId != m)
        p.anime->switchMotionKeepPhase(m);
}

// Plays m at normalised time t (0..10000, wrapped) with a blend of 4.
void playAt(Player& p, std::int32_t m, std::int32_t t)
{
    if (p.anime == nullptr)
        return;
    // The double remainder brings negative times back into range, because the callers pass
    // differences such as 200 - normTime: -300 becomes 9700 and 10500 becomes 500.
    plMotionPlayAtWrapped(p.anime, m, ((t % 10000) + 10000) % 10000);
    p.anime->setBlend(4, 2);
}

std::int32_t normTime(const Player& p) { return p.anime != nullptr ? static_cast<std::int32_t>(p.anime->getNormTime() * 10000.0f) : 0; }

// The motion speed eased toward a target at a rate, as the run speed is.
void approachMotionSpeed(Player& p, std::int32_t target, std::int32_t rate)
{
    // approachRunSpeed works on the run speed field, so the motion speed is lent to that field for
    // the call and the real run speed is put back afterwards. Leaving before the last line would
    // lose the run speed.
    const std::int32_t keep = p.st.speed;
    p.st.speed = p.st.motionSpeed;
    p.approachRunSpeed(target, rate);
    p.st.motionSpeed = p.st.speed;
    p.st.speed = keep;
}

// The reduction rate of the running actions.
// The consecutive low touch count of the dribble (gameLowTouchCount).
std::int32_t lowTouchCount()
{
    const MatchState* s = match();
    return s != nullptr ? s->repeatTouchCount : 0;
}

// A speed penalty raises the rate and the s50 value lowers it by a tenth, in whole numbers: no
// penalty and a value of 50 give 28 - 5 = 23.
std::int32_t runRate(const Player& p) { return p.st.speedPenalty - s50(p, 7) / 10 + 28; }

// Whether the ball is above level Hk at the frame (y less than Hk).
bool above(const Player& p, std::int32_t k, std::int32_t frame = 0) { return ballHeightAt(frame) < static_cast<float>(reachLevel(p, k)); }

// The dribble's run variant of a start motion by the dribble style bits.
std::int32_t styleRun(const Player& p)
{
    // The two lowest style bits pick the row: 0 gives 484, 1 gives 1153, 2 gives 491 and 3 gives
    // 1154. All four must stay in the run motion lists of speedByMotion and phaseRules, or those
    // steps would treat them as foreign motions.
    static const std::int32_t kRun[4] = {484, 1153, 491, 1154};
    return kRun[p.ability2(1) & 3];
}

// What one frame of the running sub-state keeps between its steps.
struct RunFrame {
    std::uint16_t t = 0;       // the run direction
    std::int32_t dist4 = 0;    // squared distance to the ball 4 frames ahead
    std::int32_t i = 0;        // input to facing, 1/256 turn
    // Left at 0 it tells runWithBall to skip its own speed easing, for motions that settle the
    // speed themselves.
    std::int32_t S = 0;        // target speed
    // Set when the ball is running away from him or away from the input; most motions then follow
    // V instead of the cruise speed.
    bool loose = false;
    bool slowMark = false;     // a slow touch was chosen this frame
    // The speed to the ball's landing, capped at the cruise speed.
    std::int32_t V = 0;
    bool ended = false;        // an action was started: the step ends
};

// The target speed by the motion playing (sets S, may change motions).
void speedByMotion(Player& p, RunFrame& f)
{
    const Ball* b = ball();
    const std::int32_t T = cruiseSpeed(p), B = b != nullptr ? b->speed : 0, V = f.V;
    const std::int32_t dist = p.st.ballDist;
    std::int32_t m = motionOf(p);
    // Becomes true in the last arm alone; the arms for particular motions are complete in
    // themselves and skip the rules after the chain.
    bool anyOther = false;
    if (m == 379) {
        // Here the motion speed alone is eased; the run speed stays as it is, since S is left at
        // 0.
        approachMotionSpeed(p, p.capSpeedBehindOpponent(5376), p.st.speedPenalty + 32);
        if (p.anime != nullptr && p.anime->isFinished())
            play(p, 704, 0.0f, 4);
        f.S = 0;
    } else if (m == 17 || m == 20 || m == 809 || m == 1170) {
        if (f.loose && ((V < T * 9 / 10 && p.st.speed <= T) || V < 6400))
            play(p, 0, 0.0f, 4);
        else
            p.setPlaySpeedByAbility(0.0f);
        f.S = 0;
        // The limits are squared distances: 589824 is 768 units, 147456 is 384 and 65536 is 256.
        // Beyond 768 the ball is given up to action 25, and ended stops the rest of the frame from
        // working on the old action.
        if (f.dist4 > 589824) {
            p.setAction(25, 0);
            p.postSyncEvent(3);
            f.ended = true;
        } else if ((stick() == 0 && f.dist4 < 147456) || (f.dist4 < 65536 && f.i <= 14)) {
            play(p, 0, 0.0f, 4);
            p.postSyncEvent(4);
        }
    } else if (m == 24) {
        if (p.anime != nullptr && p.anime->isFinished())
            plMotionReplayBlend(p.anime);
        // Cruise speed unless the ball says otherwise: within 320 units of a slower ball with the
        // stick free he matches it, and beyond 352 units he runs at 110% of its speed. The last
        // line keeps both under the cruise speed.
        f.S = T;
        if (f.dist4 < 102400 && stick() == 0 && B < T)
            f.S = B;
        if (f.dist4 > 123904)
            f.S = B * 110 / 100;
        f.S = std::min(f.S, T);
    } else if (m == 38) {
        ballStance(p) = 2;
        f.S = f.loose ? V : T;
        if (!f.slowMark && touchCooldown(p) == 0 && B <= 4095) {
            holdTimer(p) = static_cast<std::uint8_t>(fps());
            touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
            switchKeep(p, 51);
            // This bit outlives the frame: it holds the controller's ordinary run motions to the
            // short rule after the chain until the dribble is entered anew through sub-state 0 or
            // 1.
            plShared().dribbleFlags |= 1u;
        } else if (f.S >= T - 256 && p.st.speed >= T - 256) {
            switchKeep(p, 704);
        }
    } else if (inRange(m, 39, 42) || m == 708) {
        // Motion speed and run speed are eased to the same sprint value at different rates, so
        // both need their own call; S stays 0 to keep runWithBall from easing the run speed a
        // second time.
        approachMotionSpeed(p, sprintFormula(p), p.st.speedPenalty);
        p.approachRunSpeed(sprintFormula(p), runRate(p));
        if (p.anime != nullptr && p.anime->isFinished())
            play(p, 704, 0.0f, 4);
        f.S = 0;
    } else if (m == 43 || m == 45 || inRange(m, 194, 197)) {
        if (p.continueTurn(f.t, T) != 0) {
            // Subtracting the old time sets the phase in the new motion: an old time of 2000 gives
            // -500, which playAt wraps to 9500.
            playAt(p, 704, 1500 - normTime(p));
            p.postSyncEvent(4);
        }
        if (f.loose) {
            // The distance allowed grows with the ball's speed: a ball at 2560 gives 20 + 160 =
            // 180 units. Nearly standing beside a slow ball, he leaves the dribble for action 0.
            if (V < 3840 && p.st.speed < 2048 && dist < B / 128 + 160 && !f.slowMark) {
                play(p, 0, 0.0f, 4);
                p.setAction(0, 0);
                p.postSyncEvent(2);
                f.ended = true;
            } else if (V < T * 9 / 10 && p.st.speed <= T) {
                play(p, 0, 0.0f, 4);
            }
        }
        f.S = 0;
    } else if (m == 104 || m == 109 || m == 110) {
        if (m != 104)
            p.updateLocomotion(f.t, f.t, 6400, 2048);
        f.S = 0;
    } else if (m == 50) {
        if (std::abs(p.st.speed - B) <= 1024)
            ballStance(p) = 4;
        // The lower limits come first and the caps after, so the caps win. With a cruise speed of
        // 6000, a ball at 6000 and his own speed at 4000, S goes 3600, then 5700, then 5400.
        // Within 136 units he also may not outrun the ball.
        f.S = f.loose ? V : std::max(p.st.speed * 90 / 100, 2048);
        f.S = std::max({f.S, B * 95 / 100, 2048});
        f.S = std::min(f.S, T * 9 / 10);
        if (p.st.ballDistSq < 18497)
            f.S = std::min(f.S, B);
        if (p.anime != nullptr && p.anime->isFinished()) {
            if (above(p, 64)) {
                holdTimer(p) = static_cast<std::uint8_t>(fps());
                touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
            } else {
                touchCooldown(p) = static_cast<std::uint8_t>(frames(4));
            }
            play(p, 0, 0.0f, 4);
        }
    } else if (m == 51 || m == 52) {
        if (m == 51) {
            if (p.anime != nullptr)
                p.anime->f.frameStep = 1.3f * gameFrameFactor();
            f.S = T * 85 / 100;
        } else {
            f.S = T * 70 / 100;
        }
        if (!f.loose) {
            // Close behind a moving ball he stays a little slower than it, so that he does not run
            // into it.
            if (f.dist4 < 36864 && B > 1024)
                f.S = std::min(f.S, B * 95 / 100);
        } else {
            f.S = V;
            // Marks the slow run as wanted, which keeps phaseRules from switching him back to 484
            // this frame.
            f.slowMark = true;
        }
        // The floor comes last and overrides the limits above: with a cruise speed of 6000 and a
        // near ball at 4000, motion 51 gives 5100, then 3800, and ends at 4200.
        f.S = std::max(f.S, T * 70 / 100);
    } else if (m == 478) {
        p.setPlaySpeedByAbility(0.0f);
        if (p.anime != nullptr && p.anime->isFinished()) {
            plMotionReplayBlend(p.anime);
            const std::uint8_t foot = p.abilities != nullptr ? (p.abilities[0] & 1u) : 0;
            // When the motion starts over with the mirror not matching the foot bit, the mirror is
            // corrected and the run taken up half a cycle across: a time of 1000 becomes 4000.
            if (p.anime->f.mirror != foot) {
                p.anime->f.mirror = foot;
                playAt(p, 704, 5000 - normTime(p));
            }
        }
        // From motion frame 8 on the ability value sets the share of cruise speed: a value of 50
        // gives 950/1000, or 5700 out of 6000. Before that the full cruise speed holds.
        f.S = plMotionFrame(p.anime) >= 8 ? T * (s40(p, 11) + 900) / 1000 : T;
    } else if (m == 1073) {
        if (p.anime != nullptr && plMotionFrame(p.anime) >= plrun::mark(p))
            playAt(p, 704, 714);
        f.S = T;
    } else {
        anyOther = true;
        if (m == 484 || m == 704 || m == 1284) {
            switchKeep(p, styleRun(p));
            // Read again because the tests below must see the style motion just switched to, not
            // the one that came in.
            m = motionOf(p);
        }
        if (m == 491 || inRange(m, 558, 561) || m == 705 || m == 712 || m == 842 || m == 1153 || m == 1154 ||
            m == 484) {
            // At the end of a cycle one random bit decides whether the run changes to its partner
            // in the table, and the partner leads back the same way, as 484 to 560 to 484. The
            // number is drawn only once the motion has finished, so reordering these tests would
            // change the random sequence.
            if (p.anime != nullptr && p.anime->isFinished() && (sysRandomNext() & 1u) != 0) {
                static const std::int32_t kNext[][2] = {{484, 560}, {491, 558}, {558, 491}, {559, 1154},
                                                        {560, 484}, {561, 1153}, {1153, 561}, {1154, 559}};
                for (const auto& [from, to] : kNext)
                    if (from == m) {
                        play(p, to, 0.0f, 4);
                        break;
                    }
            }
            p.setPlaySpeedByAbility(0.0f);
            if (p.anime != nullptr && p.anime->isFinished())
                p.anime->loopMotion();
        }
    }
    if (!anyOther || f.ended)
        return;
    // Any other motion, and the rows that fall through to it.
    if ((plShared().dribbleFlags & 1u) != 0 && isController(p)) {
        ballStance(p) = 4;
        if (B < 5888 && p.st.speed <= T)
            play(p, 0, 0.0f, 4);
    } else {
        f.S = T;
        if (f.loose) {
            f.S = V;
            if (stick() != 0 && p.st.speed < 2048 && V < 3840 && dist < B / 128 + 160) {
                play(p, 0, 0.0f, 4);
                p.setAction(0, 0);
                f.ended = true;
                return;
            }
        }
        // The first entry of the other side's near list: slots 12 and up look at list 0, the rest
        // at list 1. There may be no such player, which counts as a far opponent.
        const Player* o = playerAt(p.st.nearBySide[p.st.slot >= 12 ? 0 : 1][0]);
        const bool farOpponent = o == nullptr || p.st.distSqTo[o->st.slot] > 4194303.0f;
        // Two reasons to slow down: a loose but slower ball straight ahead and within 272 units,
        // or a slow ball with no opponent inside about 2048 units and V under 90% of the cruise
        // speed.
        const bool slow = (f.loose && f.i < 15 && p.st.speed <= T && B < T && f.dist4 <= 73984) ||
                          (B < p.st.topSpeed && f.i < 15 && farOpponent && V < T * 9 / 10);
        if (slow) {
            // Below 4352 the slow run 51 is taken up at the present phase; above it the change
            // would be too abrupt, so motion 0 is blended in.
            if (p.st.speed < 4352) {
                if (p.anime != nullptr)
                    plMotionPlayAtWrapped(p.anime, 51, normTime(p));
                holdTimer(p) = static_cast<std::uint8_t>(fps());
                touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
                f.slowMark = true;
            } else {
                play(p, 0, 0.0f, 4);
            }
        }
    }
    // In 1/256 turns, so more than 79 is over about 111 degrees: too far round to run on, hence
    // the speed is dropped to 0 and the start motion played.
    const std::int32_t off = plAngleDiff8(p.st.facing, f.t);
    if ((holdTimer(p) == 0 && p.st.speed < 1024) || off > 79) {
        play(p, 484, 5.0f, 4);
        p.st.targetFacing = p.st.facing;
        if (off > 79)
            p.st.speed = 0;
        // No case of actDribble handles 16 itself, so the next frame takes the default arm, which
        // clears the saved action and goes on to follow the ball in sub-state 17.
        p.st.subState = 16;
        p.postSyncEvent(3);
        f.ended = true;
    }
}

// The touch of the holder (step 12 of the running sub-state).
void holderTouch(Player& p, RunFrame& f)
{
    Ball* b = ball();
    MatchState* s = match();
    if (b == nullptr || s == nullptr)
        return;
    const std::int32_t T = cruiseSpeed(p);
    const std::uint16_t input = plInputDirection(&p);
    std::uint16_t d = p.st.facing;
    if (plAngleDiff8(input, p.st.facing) < 56)
        d = plTurnToward(input, d, 4096);
    // Rounds the touch to the nearest sixteenth of a turn: 0x1234 becomes 0x1000 and 0x1900
    // becomes 0x2000. The mask also drops the carry, so 0xF900 becomes 0.
    d = static_cast<std::uint16_t>((d + 0x800u) & 0xF000u);
    // The mean of his own and the cruise speed plus an ability term. At speed 5000, cruise 6000
    // and both abilities 50 this is 5500 + 2176 = 7676. The highest values of the style ability
    // then take 3 or 5% off, for a closer touch.
    std::int32_t P = (p.st.speed + T) / 2 + 2 * (1088 - s40(p, 10) + s40(p, 11));
    if (p.ability2(10) >= 95)
        P = P * 95 / 100;
    else if (p.ability2(10) >= 90)
        P = P * 97 / 100;
    std::int32_t m = motionOf(p);
    if (!above(p, 64) && p.st.speed > T - 128 && (held(p) & 0xA00u) != 0xA00u && stick() != 0 &&
        (held(p) & kDash) != 0) {
        // A knock-on replaces the power worked out above. It needs a low ball, nearly full cruise
        // speed, the stick pushed and dash held, without both 0xA00 bits.
        P = knockOnPower(p);
        switchKeep(p, p.substituteFocusMotion(m));
        touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
        p.postSyncEvent(4);
    } else if (m == 20 || m == 809 || m == 1170) {
        switchKeep(p, 704);
        touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
    }
    // The branches above may have switched the motion, and the power rules below go by the motion
    // now playing.
    m = motionOf(p);
    P = p.kickValueVariance(P, d);
    // An ability of 50 gives -2248. Motion 50 takes a quarter of it and the slow runs 51 and 52
    // take half.
    std::int32_t Q = (-512 - s40(p, 10)) * 4;
    if (m == 478) {
        gameTeamWorkSet(0.0f);
        P = P * 95 / 100;
    } else if (m == 50) {
        P = !above(p, 48) ? p.st.speed * 95 / 100 : P * 85 / 100;
        P = std::max(P, 2048);
        Q = -512 - s40(p, 10);
    } else if (m == 51 || m == 52) {
        // The ball's own speed sets the touch only if the result lies between his speed and his
        // own figure. At speed 4000 his figure is 5312: a ball at 3500 gives 4712, which is used,
        // while one at 2000 gives 2912, which is too slow, so 5312 is used.
        const std::int32_t A = b->speed * 120 / 100 + 512;
        const std::int32_t Bv = p.st.speed * 120 / 100 + 512;
        P = (A >= p.st.speed && A <= Bv) ? A : Bv;
        Q = Q / 2;
    } else if (inRange(m, 39, 42) || m == 708 || m == 940) {
        P = P * 110 / 100;
    } else if (p.isInMotionGroup39() != 0) {
        P = P * (115 + static_cast<std::int32_t>(sysRandomNext() % 10)) / 100;
    } else if (f.i >= 14) {
        // Steering well off his facing shortens the touch, but never below the cruise speed: 7676
        // at speed 5000 gives 6908, is cut to 5500 and comes out at 6000 when that is the cruise
        // speed.
        P = std::max(std::min(P * 90 / 100, p.st.speed * 110 / 100), T);
    }
    std::int32_t h = 3;
    if (above(p, 48)) {
        // The lift divisor stays at least 1 for the most skilful players.
        const std::int32_t div = std::max(16 - gameRandomBelow(s40(p, 24) / 6), 1);
        // Height is negative upward, hence the sign change. A ball 160 up with the divisor at 16
        // gives 10 - 4 + 1 = 7; a smaller divisor gives more.
        h = static_cast<std::int32_t>(-ballHeightAt(0) / static_cast<float>(div) - 4.0f) + 1;
    }
    d = p.dribbleTouchDirection(d);
    if (!p.isSyncOwner() && stick() == 0)
        P = p.st.speed * 90 / 100;
    // On the remote side his motion and cooldown have already been updated, but the ball and its
    // controller are left alone.
    if (gameIsRemoteSide())
        return;
    b->kick(&p, P, d, static_cast<float>(h));
    s->ballControllerId = p.st.playerId;
    plAiAssessOnBall(&p);
    b->spin = Q;
    // The pause before the next touch grows with his speed: the full frames(8) at 6144 and half of
    // that at 3072.
    b->retouchDelay = static_cast<std::uint8_t>(frames(8) * p.st.speed / 6144);
    if (m == 478)
        gameTeamWorkSet(0.0f);
    else if (f.i <= 14)
        gameTeamWorkSet(static_cast<float>(frames(4)));
    // Done after the kick, so that the path predicted() reads belongs to this touch.
    b->predictPath(kBallPathFrames);
    p.postBallSyncEvent(8);
}

// Step 9: the touch timing of the running motions.
void phaseRules(Player& p, RunFrame& f, std::int32_t f0, bool mayTouch)
{
    const Ball* b = ball();
    const std::int32_t m = motionOf(p);
    // The mark belongs to the motion playing now, while f0 was read at the start of the frame,
    // before speedByMotion could change the motion.
    const std::int32_t E = plrun::mark(p);
    const std::int32_t T = cruiseSpeed(p);
    const Player* o = playerAt(p.st.nearBySide[p.st.slot >= 12 ? 0 : 1][0]);
    // With no opponent the distance is taken as huge, so the tests for room around him pass.
    const float oDistSq = o != nullptr ? p.st.distSqTo[o->st.slot] : 1.0e9f;
    const bool runMotion = m == 20 || m == 38 || m == 484 || m == 491 || inRange(m, 558, 561) || m == 705 ||
                           m == 712 || m == 809 || m == 842 || m == 1153 || m == 1154 || m == 1170 || m == 1284;
    if (runMotion) {
        if (E < f0 && p.isTurnOffLine()) {
            p.startTurnOrPivot(f.t, p.st.moveDir, p.st.speed, T);
        } else if (b != nullptr && b->retouchDelay == 0 && mayTouch && touchCooldown(p) == 0 && E < f0 &&
                   p.st.speed > T - 256) {
            // For a ball more than 512 units off that is low and not moving fast up or down, the
            // steering is overridden with his present facing, so he keeps straight on after it.
            if (f.dist4 > 262144 && ballHeightAt(0) > -160.0f && std::abs(b->vspeed) < 3760.0f) {
                if (MatchState* s = match())
                    s->plSteerOverride = plAngleToPadBits(p.st.facing);
            }
            playAt(p, p.substituteFocusMotion(m), 200 - normTime(p));
            p.postSyncEvent(4);
        }
    } else if (m == 379 || m == 708 || m == 39 || m == 41 || m == 42) {
        // The special run is left after frame 10 once the nearest listed opponent is more than 272
        // units away.
        if (f0 > 10 && oDistSq > 73984.0f)
            playAt(p, 484, 3000 - normTime(p));
    } else if (m == 40) {
        // Replayed unless an opponent is still within 272 units and less than 40/256 turn off his
        // facing.
        if (f0 > 10 && (o == nullptr || plAngleDiff8(p.st.facing, p.st.angleTo[o->st.slot]) >= 40 || oDistSq > 73984.0f))
            plMotionReplayBlend(p.anime);
    } else if (m == 51 || m == 52) {
        // Each switch below sets the cooldown again, so the slow and normal runs cannot alternate
        // from frame to frame.
        if ((stick() != 0 || (held(p) & kDash) == 0) && touchCooldown(p) == 0) {
            if (!controllerIsPlayer() && f.S > T) {
                touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
                switchKeep(p, 484);
            } else {
                if (!f.slowMark) {
                    touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
                    switchKeep(p, 484);
                }
                const std::int32_t now = motionOf(p);
                if (now == 51 && f.S < T * 65 / 100) {
                    switchKeep(p, 52);
                    touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
                } else if (now != 51 && f.S > T * 75 / 100) {
                    switchKeep(p, 51);
                    touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
                }
            }
        }
    } else if (m == 0 && f.S < 4352 && p.st.ballDist < 320) {
        // Standing at the ball: nothing.
    } else if (m == 24 || m == 43 || m == 45 || m == 50 || m == 104 || m == 109 || m == 110 || inRange(m, 194, 197) ||
               m == 478 || m == 1073) {
        // These motions time themselves.
    } else {
        // Whatever is left goes back to a run. Motion 0 also ends up here once S reaches 4352 or
        // the ball is 320 units or more away, which is how he sets off again from standing.
        switchKeep(p, p.st.speed > T ? p.substituteFocusMotion(m) : 484);
        p.st.moveDir = p.st.facing;
    }
}

// Sub-state 32: running with the ball.
void runWithBall(Player& p)
{
    Ball* b = ball();
    MatchState* s = match();
    float* tp = targetPoint();
    if (b == nullptr || s == nullptr || tp == nullptr)
        return;
    RunFrame f;
    // Read before any step can change the motion, since phaseRules judges the touch by the frame
    // he came in with.
    const std::int32_t f0 = plMotionFrame(p.anime);
    // 1.
    p.addStamina(-200);
    ballStance(p) = 6;
    p.keepBallOffContact();
    p.ballTargetReach();
    // 2.
    if (plAngleDiff8(b->dir, p.st.ballAngle) < 25)
        predicted(frames(16), tp[0], tp[2]);
    f.t = p.angleToPoint(tp[0], tp[2]);
    p.steerDribbleTarget(f.t);
    // Worked out again because the steering between the two reads works on the target that tp
    // points to.
    f.t = p.angleToPoint(tp[0], tp[2]);
    std::int32_t e = plAngleDiff(b->dir, f.t);
    // 3.
    if (isController(p) && !p.isSyncOwner() && e >= 0x60) {
        // Clearing e along with the direction makes the blend of step 4 turn by nothing, so the
        // ball's direction stands.
        f.t = b->dir;
        e = 0;
    }
    // 4.
    const bool lowBall = ballHeightAt(0) > -72.0f && std::abs(b->vspeed) < 3008.0f;
    if (dribbleStraight(p) == 0 && (b->touchKind != 5 || lowBall)) {
        // Both blends move the run direction by half the gap between ball and target. In the first
        // the input pulls, so a gap of 0x600 allows 0x300 at most; in the second the ball's
        // direction pulls and the gap counts as 0x800 at most, so 0x1200 gives 0x400.
        if (e <= 0x800 && (plAngleDiff(b->dir, p.st.moveDir) <= 0xC00 || oppositeSides(b->dir, f.t, p.st.moveDir))) {
            const std::uint16_t toward = plTurnToward(plInputDirection(&p), f.t, 0x800);
            f.t = plTurnToward(toward, f.t, static_cast<std::uint16_t>(e / 2));
        } else if (e <= 0x1800 && plAngleDiff(p.st.moveDir, f.t) <= 0x600) {
            f.t = plTurnToward(b->dir, f.t, static_cast<std::uint16_t>(std::min(e, 0x800) / 2));
        }
    }
    // 5. The ball got away behind him: the free run takes over after this
    // frame's step.
    if (p.st.ballDist > 80 && plAngleDiff8(f.t, p.st.facing) >= 48) {
        writeAction(p, 1, 1);
        p.postSyncEvent(3);
    }
    // 6.
    float d4x, d4z;
    predicted(frames(4), d4x, d4z);
    // Capped before the conversion: points 50000 units apart give 2.5e9, which does not fit a
    // 32-bit integer.
    f.dist4 = static_cast<std::int32_t>(std::min(distSqTo(p, d4x, d4z), 2.0e9f));
    f.i = plAngleDiff8(plInputDirection(&p), p.st.facing);
    // 7.
    f.loose = p.isBallRunningAway() || p.isBallAwayFromInput();
    f.V = std::min(p.speedToLanding(), cruiseSpeed(p));
    speedByMotion(p, f);
    if (f.ended)
        return;
    const std::int32_t T = cruiseSpeed(p);
    if (f.S != 0) {
        // Faster than a ball right in front of him, he eases off by ability: 50 gives 91% of S.
        // The next test then holds a chase to the ball's speed, though not below 94% of cruise, or
        // full cruise for an ability of 91 and up.
        if (b->speed < p.st.speed && p.st.speed > T * 94 / 100 && f.i < 15 && p.st.ballDist < 208)
            f.S = f.S * (s40(p, 10) / 5 + 81) / 100;
        if (f.S > b->speed && f.S > T * 94 / 100 && p.st.ballDist < 256 && p.st.speed > b->speed)
            f.S = std::max(b->speed, p.ability2(11) < 91 ? T * 94 / 100 : T);
        p.approachRunSpeed(f.S, runRate(p));
    }
    // 8.
    const std::int32_t m = motionOf(p);
    // No new touch while the ball is under control soon anyway, in the start motions, or with the
    // ball within 320 units four frames ahead. Between 320 and 344 units a ball faster than 8192
    // may still be touched.
    const bool mayTouch = !((lowTouchCount() == 0 && controlTime(p) < static_cast<float>(frames(16))) || m == 20 ||
                            m == 1170 || m == 809 || (f.dist4 <= 118336 && (f.dist4 <= 102400 || b->speed <= 8192)));
    // 9.
    phaseRules(p, f, f0, mayTouch);
    // 10.
    if (f.dist4 > 589824 || (f.dist4 > 262144 && lowTouchCount() <= 1)) {
        if (isController(p))
            s->ballControllerId = gameNoneId;
        if (p.situationEvalC() == 0 || (controllerIsPlayer() && !isController(p))) {
            p.setAction(24, 0);
            p.postSyncEvent(3);
            return;
        }
        // A human player goes on with the steps below even though the ball is far; anyone else
        // stops here for the frame.
        const Manager* mg = Manager::current();
        if (mg == nullptr || mg->cursors == nullptr || !mg->cursors->isHumanPlayer(&p))
            return;
    }
    // 11.
    const Player* o = playerAt(p.st.nearBySide[p.st.slot >= 12 ? 0 : 1][0]);
    if (motionOf(p) != 24 && stick() != 0 && p.isInFreeRunMotion() && o != nullptr &&
        p.st.distSqTo[o->st.slot] <= 57600.0f) {
        const std::uint16_t toO = p.st.angleTo[o->st.slot];
        const std::int32_t diff = plAngleDiff8(toO, p.st.facing);
        // An opponent close by and off to the side who is running or in motion 359 makes him break
        // stride. The mirror follows the opponent's side: facing 0x4000 with the opponent at
        // 0x2000 gives 1, the reverse gives 0. From 72/256 turn on it stays unset at -1 and the
        // motion keeps its own.
        if (diff > 16 && (o->st.speed > 4352 || plMotionId(o->anime) == 359) && plMotionContactKind(o->anime) != 19) {
            std::int32_t mirror = -1;
            if (diff < 72)
                mirror = static_cast<std::uint16_t>(p.st.facing - toO) <= 0x8000 ? 1 : 0;
            play(p, 0, 0.0f, 4);
            if (mirror >= 0 && p.anime != nullptr)
                p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
            p.st.motionSpeed = p.st.speed;
            if (p.anime != nullptr)
                p.anime->f.frameStep *= 1.2f;
            p.postSyncEvent(2);
        }
    }
    // 12.
    if (isHolder(p))
        holderTouch(p, f);
    // 13.
    p.makeTeamMatesGiveWay(0);
    p.updateKickPower();
    p.showKickPower(p.st.kickPower);
    // 14.
    if (isController(p) || !controllerIsPlayer()) {
        // From here on the order is the priority: a nonzero answer means that something was
        // started, and the later choices must not run on top of it.
        if (p.decideNextAction(16) != 0)
            return;
        // The 64 units of margin keep a computer player from giving up the dribble to an opponent
        // who is only just nearer to the ball.
        if (!controllerIsPlayer() && o != nullptr && o->st.ballDist + 64 < p.st.ballDist) {
            p.setAction(1, 0);
            p.postSyncEvent(3);
            return;
        }
        if (stick() != 0 && plAngleDiff8(plInputDirection(&p), p.st.facing) < 32 && p.isSyncOwner() &&
            p.selectReceiveTechniqueA() != 0)
            return;
        if ((b->vspeed > 3008.0f || above(p, 96, 0) || above(p, 96, frames(6))) && motionOf(p) != 478 &&
            p.isSyncOwner() && p.decideBallTouch(p.st.facing, p.st.facing, 1) != 0)
            return;
        const std::uint16_t toD4 = p.angleToPoint(d4x, d4z);
        const std::int32_t offD4 = plAngleDiff8(toD4, p.st.moveDir);
        // The tests run left to right, so technique B is only tried by the sync owner with the
        // ball no more than 18/256 turn off his path. When it is skipped or declines, the near
        // touch follows, and the dodge comes last.
        const bool noTechniqueB = offD4 > 18 || !p.isSyncOwner() || p.selectReceiveTechniqueB(955, p.st.facing, p.st.ballAngle,
                                          static_cast<std::uint16_t>(p.st.ballAngle - p.st.facing) <= 0x8000 ? 1 : 0,
                                          frames(6)) == 0;
        if (noTechniqueB && (!isController(p) || p.tryNearBallTouch(p.abilities != nullptr ? p.abilities[0] & 1 : 0,
                                                                    p.st.facing) == 0))
            p.tryDribbleDodge(0);
        return;
    }
    // 15.
    p.setAction(1, 0);
    p.postSyncEvent(3);
}

// Sub-state 17: following the ball.
void followBall(Player& p)
{
    Ball* b = ball();
    MatchState* s = match();
    float* tp = targetPoint();
    if (b == nullptr || s == nullptr || tp == nullptr)
        return;
    const std::int32_t T = cruiseSpeed(p);
    // 1.
    p.addStamina(-200);
    ballStance(p) = 2;
    // 2.
    std::uint16_t t = p.st.facing;
    // While another player controls the ball, the shared target point is left as it is and he
    // keeps his present facing.
    if (!controllerIsPlayer() || isController(p)) {
        predicted(frames(4), tp[0], tp[2]);
        t = p.angleToPoint(tp[0], tp[2]);
        p.ballTargetReach();
    }
    // 3.
    p.st.targetFacing = t;
    // The body comes round by at most 0x800 a frame, while the direction of movement below takes
    // the new value at once.
    p.st.facing = plTurnToward(t, p.st.facing, 0x800);
    p.st.moveDir = t;
    // 4. A holder who let go of the stick keeps the ball for the stop
    // below instead of pushing it on.
    const bool stopping = stick() == 0 && isHolder(p);
    if (!stopping &&
        (isHolder(p) || p.st.ballDist < 56 || p.evalGoalLineBall(27, p.st.facing, 0, 0, 255, 0) != 0)) {
        const std::uint16_t input = plInputDirection(&p);
        std::int32_t P;
        // Turning away from a moving ball gives 105% of his speed. Otherwise, at speed 4000 with
        // no vertical ball speed, it is (6000 + 1536) / 2 = 3768. The cap with cruise 6000 and
        // equal abilities is 5000 + 2560 = 7560.
        if (stick() != 0 && b->speed > 4096 && plAngleDiff8(input, b->dir) >= 32)
            P = p.st.speed * 105 / 100;
        else
            P = static_cast<std::int32_t>(std::abs(b->vspeed)) + ((p.st.speed * 15) / 10 + 1536) / 2;
        // Capped as the dribble start's own touch is: on the cruise speed.
        const std::int32_t C = (T + p.st.speed) / 2 + 2 * (s40(p, 11) - s40(p, 10)) + 2560;
        P = std::min(P, C);
        std::uint16_t d = input;
        // The touch may leave his facing by 0xC00 at most, about 17 degrees, and is then rounded
        // to a sixteenth of a turn. Facing 0 with the input at 0x4000 gives 0xC00, which rounds to
        // 0x1000.
        const std::int32_t off = static_cast<std::int16_t>(static_cast<std::uint16_t>(d - p.st.facing));
        if (off > 0xC00)
            d = static_cast<std::uint16_t>(p.st.facing + 0xC00);
        else if (off < -0xC00)
            d = static_cast<std::uint16_t>(p.st.facing - 0xC00);
        d = static_cast<std::uint16_t>((d + 0x800u) & 0xF000u);
        if (!above(p, 48)) {
            // Counts low touches in a row, stopping at 255 so that it cannot wrap to 0; a ball
            // above level 48 starts it over. runWithBall reads it to time touches and to decide
            // when the ball is lost.
            if (s->repeatTouchCount < 255)
                ++s->repeatTouchCount;
        } else {
            s->repeatTouchCount = 0;
            gameTeamWorkSet(0.0f);
        }
        // The count above is kept on both sides, but the ball itself is only moved where the side
        // is not remote.
        if (!gameIsRemoteSide()) {
            b->kick(&p, P, d, static_cast<float>(static_cast<std::int32_t>(-ballHeightAt(0) / 32.0f)));
            s->ballControllerId = p.st.playerId;
            plAiAssessOnBall(&p);
            b->spin = -1536 - 7 * s40(p, 10);
            b->predictPath(kBallPathFrames);
            b->retouchDelay = static_cast<std::uint8_t>(frames(4));
            p.postBallSyncEvent(8);
        }
    }
    // 5.
    if (p.decideNextAction(3) != 0)
        return;
    // 255 means that no action is waiting; a saved one is carried out at the end of this step
    // instead.
    if (p.st.savedAction == 255 && p.decideTakeBall() != 0) {
        p.postSyncEvent(2);
        return;
    }
    // 6.
    const std::int32_t V = std::min(p.speedToLanding(), T);
    if ((p.isBallAwayFromInput() || above(p, 192)) && p.st.speed > 4352 && V < T * 7 / 10 && p.st.speed <= T) {
        play(p, 50, 0.0f, 4);
        // Enters this same action afresh: sub-state 0 leads to the running sub-state, which finds
        // motion 50 and slows him with its rules.
        p.setAction(19, 0);
        return;
    }
    // 7. Letting go of the stick stops the ball at his feet.
    if (stick() == 0 && isHolder(p)) {
        b->spin = 128;
        b->launch(&p, p.st.facing, 512, 0.0f, true);
        s->ballControllerId = p.st.playerId;
        plAiSetContactDecision(&p, 6);
        play(p, 856, 5.0f, 4);
        p.reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        ballStance(p) = 0;
        holdTimer(p) = static_cast<std::uint8_t>(frames(4));
        // The ball has been laid off at his feet, so the next frame goes on in the stopping
        // sub-state.
        p.st.subState = 24;
        p.postBallSyncEvent(1);
        p.postSyncEvent(2);
        return;
    }
    // 8.
    if ((V < 1024 && p.st.ballDist < 224) ||
        (b->speed <= 1024 && stick() == 0 && (dribbleStraight(p) == 0 || p.st.ballDist < 192))) {
        // Either he would arrive at under 1024 from within 224 units, or the ball has all but
        // stopped with the stick free. In the second case the straight flag delays the stop until
        // the ball is within 192 units.
        p.st.subState = 24;
        p.postSyncEvent(3);
        return;
    }
    // 9.
    p.updateMotionSpeed();
    // Applied after the motion has set the speed, otherwise that update would undo the limit.
    p.st.speed = std::min(p.st.speed, V);
    // 10.
    if (controllerIsPlayer() && !isController(p)) {
        writeAction(p, 24, 0);
        p.postSyncEvent(3);
        return;
    }
    // 11.
    if (p.st.savedAction == 255) {
        if ((b->vspeed > 3008.0f || above(p, 96)) && p.decideBallTouch(p.st.facing, p.st.facing, 1) != 0)
            return;
        // The controller moves on to the full dribble when he has some speed and a slow approach,
        // or once the motion has passed its mark frame.
        if (isController(p) &&
            ((p.st.speed > 1536 && V < 4352) || (p.anime != nullptr && plMotionFrame(p.anime) >= plrun::mark(p))))
            p.startDribble();
        p.tryDribbleDodge(0);
        return;
    }
    // 12.
    p.setAction(p.st.savedAction, 0);
    p.postSyncEvent(3);
}

// Sub-state 24: stopping with the ball.
void stopWithBall(Player& p)
{
    Ball* b = ball();
    MatchState* s = match();
    if (b == nullptr || s == nullptr)
        return;
    // 1.
    p.addStamina(-200);
    if (p.moveStart(0) != 0) {
        p.startTurn(p.st.facing);
        // Under 3072 he is slow enough to stand, so the turn passes over to action 0; the touch
        // and decision steps below still run in this frame.
        if (p.st.speed < 3072) {
            p.setAction(0, 0);
            p.postSyncEvent(3);
        }
    }
    // 2.
    if (isController(p) && (p.isBallAwayFromInput() || above(p, 192)) &&
        std::min(p.speedToLanding(), cruiseSpeed(p)) < 4352)
        clearStick();
    // 3.
    if (isHolder(p)) {
        // A little faster than he runs, so that the ball stays just ahead: at speed 2000 it gets
        // 2456.
        b->kick(&p, p.st.speed * 110 / 100 + 256, p.st.facing, 0.0f);
        s->ballControllerId = p.st.playerId;
        const bool randomOn = plShared().optionWord & 1u;
        // With the option bit set the spin varies from -3072 down to -4095; without it no random
        // number is drawn.
        b->spin = -3072 - (randomOn ? static_cast<std::int32_t>(sysRandomNext() & 1023u) : 0);
        plAiSetContactDecision(&p, 6);
        b->retouchDelay = static_cast<std::uint8_t>(frames(4));
        p.postBallSyncEvent(1);
    }
    // 4.
    if (p.decideNextAction(8) != 0)
        return;
    if (p.selectReceiveTechniqueA() != 0)
        return;
    if (!controllerIsPlayer()) {
        p.ballTargetReach();
        p.situationEvalG();
    }
}

// Sub-state 48: dribbling on the spot.
void dribbleOnSpot(Player& p)
{
    Ball* b = ball();
    MatchState* s = match();
    if (b == nullptr || s == nullptr)
        return;
    // 1.
    ballStance(p) = 0;
    p.addStamina(-200);
    // He turns toward the ball while his speed is eased to 0, so he stays on the spot.
    p.st.facing = plTurnTowardScaled(1024, p.st.facing, p.st.ballAngle);
    p.approachRunSpeed(0, runRate(p));
    p.updateKickPower();
    p.showKickPower(p.st.kickPower);
    // 2.
    if (isController(p)) {
        float x, z;
        predicted(frames(16), x, z);
        p.st.moveDir = plTurnTowardScaled(1024, p.st.moveDir, p.angleToPoint(x, z));
    }
    // 3.
    if (p.decideNextAction(16) != 0)
        return;
    if (p.selectDribbleTurn(0) != 0) {
        p.postSyncEvent(2);
        return;
    }
    // 4.
    if (stick() == 0) {
        if ((held(p) & kDash) != 0 && (held(p) & 0x400u) == 0) {
            // The count stops at 255 to avoid wrapping. Dash held for frames(6) with the stick
            // free ends the hold, while the 0x200 bit ends it at once; the next step then starts
            // the control touch.
            if (dashCount(p) < 255)
                ++dashCount(p);
            if (dashCount(p) >= frames(6))
                holdTimer(p) = 0;
        }
        if ((held(p) & 0x200u) != 0)
            holdTimer(p) = 0;
    }
    // 5.
    if (holdTimer(p) == 0 && p.startControlTouch(p.st.facing) != 0)
        return;
    // 6.
    const bool near = p.st.ballDistSq <= 147456 && isController(p) &&
                      (p.st.ballDistSq < 9216 || plAngleDiff8(p.st.facing, p.st.ballAngle) < 80);
    if (near) {
        if (b->retouchDelay == 0 && !gameIsRemoteSide() && isHolder(p)) {
            // He holds the touch back while he steers away from his path with the ball in front
            // and at least 40 units off, which leaves time for the turn asked for.
            const bool waits = stick() != 0 && plAngleDiff8(p.st.facing, p.st.ballAngle) < 48 &&
                               plAngleDiff8(plInputDirection(&p), p.st.moveDir) > 32 && p.st.ballDistSq >= 1600;
            if (!waits && (plAngleDiff8(holdAngle(p), p.st.ballAngle) > 55 ||
                           plAngleDiff8(p.st.facing, p.st.ballAngle) < 17 || p.st.ballDistSq < 2304)) {
                b->kick(&p, 1280 - s40(p, 10), holdAngle(p), 0.0f);
                s->ballControllerId = p.st.playerId;
                plAiAssessOnBall(&p);
                b->spin = -1536 - 7 * s40(p, 10);
                b->retouchDelay = static_cast<std::uint8_t>(frames(8));
                // Rounds the next touch direction to an eighth of a turn: 0x2F00 becomes 0x2000
                // and 0x3100 becomes 0x4000.
                holdAngle(p) = static_cast<std::uint16_t>((holdAngle(p) + 0x1000u) & 0xE000u);
                p.postBallSyncEvent(8);
            }
        }
        // With the ball near he stays on the spot whether or not he touched it; the two ways out
        // below are for a ball that is not.
        return;
    }
    // 7.
    if (isController(p) && plAngleDiff8(holdAngle(p), p.st.ballAngle) < 32) {
        // The steering is set toward the hold angle before the turn is tried again, so the order
        // of these two lines matters.
        s->plSteerOverride = plAngleToPadBits(holdAngle(p));
        if (p.selectDribbleTurn(0) != 0)
            p.postSyncEvent(2);
        return;
    }
    p.setAction(24, 0);
    p.postSyncEvent(3);
}

}  // namespace

// Runs once a frame: it refreshes the straight flag, lets one sub-state act, then posts its sync
// event and checks for a tackle. Entries 0 and 1 fall through into running within the same frame,
// and the closing calls also run when the sub-state has just started another action.
void Player::actDribble()
{
    using namespace plact;
    addStamina(-100);
    // He is held to the ground for the whole action.
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    setHeadLook(2);
    setEyeLook(1);
    const std::uint32_t h = held(*this);
    // With the stick free the flag needs both 0xA00 bits released; with the stick pushed it needs
    // the 0x200 bit held and the input within 14/256 turn of his facing. The entry cases below
    // clear it again for their first frame.
    if (stick() == 0)
        dribbleStraight(*this) = (h & 0xA00u) == 0 ? 1 : 0;
    else
        dribbleStraight(*this) = ((h & 0x200u) != 0 && plAngleDiff8(plInputDirection(this), st.facing) <= 14) ? 1 : 0;

    switch (st.subState) {
    case 0:
        // Only a full entry clears the kick power and the saved action; entering at sub-state 1
        // keeps both.
        st.kickPower = 0;
        st.savedAction = 255;
        [[fallthrough]];
    case 1:
        touchCooldown(*this) = static_cast<std::uint8_t>(frames(6));
        // Coming in with the slow run 51 already playing, he gets the longer hold of gameFps()
        // frames instead of frames(6).
        holdTimer(*this) = static_cast<std::uint8_t>(plMotionId(anime) == 51 ? gameFps() : frames(6));
        dribbleStraight(*this) = 0;
        // A slow touch of an earlier dribble does not carry over.
        plShared().dribbleFlags &= static_cast<std::uint8_t>(~1u);
        st.subState = 32;
        [[fallthrough]];
    case 32:
        runWithBall(*this);
        break;
    case 24:
        stopWithBall(*this);
        break;
    case 48:
        dribbleOnSpot(*this);
        break;
    default:
        // An unlisted sub-state, such as the 16 set by speedByMotion, starts the following of the
        // ball with no action waiting.
        st.savedAction = 255;
        dribbleStraight(*this) = 0;
        st.subState = 17;
        [[fallthrough]];
    case 17:
        followBall(*this);
        break;
    }

    postSyncEvent(13);
    if (!controllerIsPlayer())
        situationEvalC();
    checkTackledWhileRunning();
}

}  // namespace game
