// Run steering: an action wants the player to run toward a direction at a
// speed. The motion that plays carries on while it can serve the wanted
// direction; otherwise the next one starts: a step, a turn of the run, a
// turn on the spot or a straight run.
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/loco/gamePlayerRunFacing.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace game {

using namespace plrun;

namespace {

// The mirror is read from the player's animation at the moment of the call, so a caller that wants
// the other side calls setMirror or flipMirror first; a change made afterwards would miss the
// start.
void startAt(Player& p, std::int32_t motion, float frame, float blend)
{
    p.anime->startMotionAt(motion, frame, mirrorOf(p), blend, 2);
}

void blend(Player& p, std::int32_t frames) { p.anime->setBlend(frames, 2); }

void setMirror(Player& p, bool m) { p.anime->f.mirror = m ? 1 : 0; }
void flipMirror(Player& p) { p.anime->f.mirror ^= 1; }

// playerId packs a kind in its low three bits and an index above them. Kind 2 with index 1 or 2
// means ids 10 (1 * 8 + 2) and 18 (2 * 8 + 2); for these two the steering picks motion 1627 where
// others get 182 or a replay.
bool isKeeperKind(const Player& p)
{
    const std::int32_t kind = p.st.playerId & 7;
    const std::int32_t index = p.st.playerId >> 3;
    return kind == 2 && (index == 1 || index == 2);
}

// The side that holds the ball (255 none): the side of the ball holder's slot.
std::uint8_t sideHoldingBall()
{
    const MatchState* ms = gameMatch();
    const Manager* m = Manager::current();
    if (ms == nullptr || m == nullptr)
        return 255;
    // Only slots 1 to 22 are looked up. A value outside them, an empty slot or no match gives 255,
    // which steerMovement's comparison with the player's own side then treats as "not our ball".
    const std::uint8_t h = ms->gameToucherLog[0];
    const Player* p = (h >= 1 && h <= 22) ? m->getPlayerRef(h) : nullptr;
    return p != nullptr ? p->st.side : 255;
}

// The motion 26 exception of the pre-check: late in that turn the steering
// goes on all the same.
bool lateInTurn26(const Player& p)
{
    if (plMotionId(p.anime) != 26 || p.anime == nullptr)
        return false;
    // Strictly more than 0.7 of the motion must have played: 0.7 itself gives 7000 and does not
    // pass.
    return p.anime->getNormTime() * 10000.0f > 7000.0f;
}

}  // namespace

// Entry for a fresh run request. It decides whether the playing motion can serve the request
// (updateLocomotion), whether a fast player facing away gets the running about-turn 183 or 187, or
// whether steerRun picks a start. a is the direction to move in, w the one to face. Directions are
// 16-bit and wrap, 65536 to the turn, while d8 compares them in 1/256 turns.
void Player::moveStartChecked(std::uint16_t a, std::uint16_t w, std::int32_t v, std::int32_t lim)
{
    if (anime == nullptr)
        return;
    if (runStepChecked(a, lim) != 0 && !lateInTurn26(*this))
        return;
    // The cap of 6400 comes before the duel adjustment. On the onward path updateLocomotion makes
    // the pre-check again and passes this already adjusted speed through duelSpeedTarget once
    // more.
    v = duelSpeedTarget(v < 6400 ? v : 6400);
    const std::int32_t d = d8(a, w);
    const std::int32_t motion = plMotionId(anime);
    // Motion 854 gives up 1024 of the wanted speed once that reaches half the player's reduced top
    // speed. With a penalty of 100 the limit is (6400 - 1200) / 2 = 2600, so 3000 becomes 1976 and
    // 2500 stays.
    if (motion == 854 && v >= (6400 - 12 * st.speedPenalty) / 2)
        v -= 1024;
    // onward means the playing motion may carry on. Turns and starts already under way do so
    // whatever the angle; the others need movement and facing wishes within 96/256 of a turn,
    // motion 1 strictly less.
    bool onward = false;
    switch (motion) {
    case 104:
    case 106:
    case 109:
    case 110:
    case 183:
    case 187: onward = true; break;
    case 2:
        if (v > 4352) {
            moveStepF(a, w, v, lim);
            return;
        }
        onward = d <= 96;
        break;
    case 1: onward = d < 96; break;
    // Motion 18 ignores the angle when fast enough. With a penalty of 100 that is above (576 -
    // 100) * 12 = 5712.
    case 18: onward = st.speed > (576 - st.speedPenalty) * 12 || d <= 96; break;
    default: onward = d <= 96; break;
    }
    if (onward) {
        updateLocomotion(a, w, v, lim);
        return;
    }
    // 20480 is 112.5 degrees between the present and the wanted facing. Below that, or at 1664
    // speed or less, the about-turn is skipped and steerRun decides.
    const std::int32_t e = plAngleDiff(st.facing, w);
    if (e >= 20480 && st.speed > 1664) {
        // With the wanted facing almost straight behind (112 of 128), left and right are nearly
        // equal and the side could flip from one frame to the next. The listed motions therefore
        // keep the mirror they play with. The mirror is settled before the movement test below, so
        // steerRun also starts from it when that test fails.
        const bool keep = d8(w, st.facing) >= 112 &&
                          ((motion >= 21 && motion <= 23) || (motion >= 33 && motion <= 35) || motion == 182 ||
                           motion == 190 || (motion >= 194 && motion <= 197) || motion == 199);
        if (!keep)
            setMirror(*this, !sideOf(w, st.facing));
        // The about-turn turns the body while the run goes on, so it needs a movement already
        // within 45 degrees of a.
        if (d8(st.moveDir, a) <= 32) {
            const std::int32_t m = st.speed > 4864 ? 183 : 187;
            startAt(*this, m, 4.0f, 4.0f);
            st.motionSpeed = st.speed;
            // The angle is spread over the motion's frames less two: e = 24576 with 26 frames
            // gives 24576 / 24 = 1024 a frame. The floor of 1 keeps a very short or missing motion
            // from dividing by zero.
            const std::int32_t n = frameCount(m) - 2;
            st.turnRate = static_cast<std::int16_t>(e / (n > 0 ? n : 1));
            // Cases 183 and 187 of updateLocomotion depend on this split: turnTarget2 holds the
            // facing to reach, turnTarget the movement direction. In most other cases turnTarget
            // serves for both.
            turnTarget2(*this) = w;
            turnTarget(*this) = a;
            return;
        }
    }
    steerRun(a, w, v, lim);
}

// Turns facing and movement toward u by limited steps, then moves the speed toward v under a cap
// that depends on how far the player is off his direction. stepMotionChoice calls it right after
// stepContinue, so the motion is read anew here.
void Player::steerMovement(std::uint16_t u, std::int32_t limitValue, std::int32_t v)
{
    if (anime == nullptr)
        return;
    const std::int32_t motion = plMotionId(anime);
    if ((motion == 276 || motion == 421) && limitValue <= 8192 && d8(u, st.moveDir) >= 32) {
        st.facing = plTurnTowardScaled(4096, st.facing, static_cast<std::uint16_t>(st.moveDir + sOf(*this) * 16384));
        const bool cut = motion >= 2230;
        anime->startMotionAt(276, static_cast<float>(mark(*this)), mirrorOf(*this), cut ? 1.0f : 3.0f, cut ? 0 : 2);
        turnFrames(*this) = 3;
        return;
    }
    const std::int32_t sr = st.speedPenalty;
    const std::uint8_t holdingSide = sideHoldingBall();
    // Facing may turn by 4096 at a time, or 2048 while the touch countdown runs, near top speed
    // (above 5800 with a penalty of 50), or soon after a kick when the player's side does not hold
    // the ball.
    std::uint16_t L = 4096;
    if (touchCountdown(*this) != 0 || st.speed > 6400 - 12 * sr ||
        (st.side != holdingSide && st.kickClock <= static_cast<float>(plrun::frames(16))))
        L = 2048;
    // The two turn helpers take their arguments in opposite order: plTurnTowardScaled is (step,
    // from, to), plTurnToward is (to, from, step). Swapping the outer arguments still compiles, as
    // they are all integers.
    st.facing = plTurnTowardScaled(L, st.facing, u);
    std::uint16_t M = L;
    // A slow player with no countdown and an older kick may swing his movement by 8192, twice the
    // step of his facing.
    if (touchCountdown(*this) == 0 && st.speed < 4352 && st.kickClock > static_cast<float>(plrun::frames(16)))
        M = 8192;
    st.moveDir = plTurnToward(u, st.moveDir, M);
    // These motions have their own speed rules in updateLocomotion, so here they only get new
    // directions.
    if (motion == 18 || motion == 24 || motion == 408)
        return;
    if ((motion == 51 || motion == 199 || motion == 613) && v > 5120)
        v = 5120;
    std::int32_t cap = 6400 - 12 * sr;
    // A body more than 48/256 off the wanted direction cannot run at full speed. The cap falls
    // with what is left of the movement's turn after the step above: 8192 left gives 4352 - 1024 =
    // 3328.
    if (touchCountdown(*this) == 0 && d8(u, st.facing) > 48)
        cap = 4352 - plAngleDiff(u, st.moveDir) / 8;
    accelerate(v < cap ? v : cap, sr + 32);
}

// Motion 2 at speed: the run member carries the body toward the direction.
void Player::moveStepF(std::uint16_t aimDirection, std::uint16_t wantedDirection, std::int32_t speed, std::int32_t limit)
{
    updateLocomotion(aimDirection, wantedDirection, speed, limit);
}

// Tells whether motion 198 suits a sharp step near a high ball that travels across the given
// direction. Once 198 plays, all four limits are looser, so a ball at the border does not switch
// the motion on and off: a turn of 40 keeps 198 going but would not start it. Without a manager or
// ball the answer is 0.
std::int32_t Player::ballHighApproach(std::uint16_t turn, std::uint16_t direction)
{
    const Manager* m = Manager::current();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr)
        return 0;
    const bool in198 = plMotionId(anime) == 198;
    const std::int32_t minTurn = in198 ? 34 : 50;
    const std::int32_t maxDist = in198 ? 320 : 288;
    const float maxY = in198 ? -192.0f : -224.0f;
    const std::int32_t minOff = in198 ? 24 : 40;
    return (turn >= minTurn && st.ballDist <= maxDist && b->pathY[0] <= maxY && d8(b->dir, direction) >= minOff) ? 1
                                                                                                                  : 0;
}

// Advances the run by one step. The switch lets the playing motion apply its own turning and speed
// rules; a case that returns has dealt with the step, while one that breaks gives the choice of
// the next motion to locomotionRules.
void Player::updateLocomotion(std::uint16_t a, std::uint16_t w, std::int32_t v, std::int32_t lim)
{
    if (anime == nullptr)
        return;
    if (runStepChecked(a, lim) != 0 && !lateInTurn26(*this))
        return;
    // u: the movement direction held within 512 of a.
    std::uint16_t u = a;
    // A movement already within 512 of a is kept, so tiny changes of the wish start no turn. For a
    // = 10000, a movement of 9700 stays as u; one further off gets an edge of the band, 9488 or
    // 10512.
    if (plAngleDiff(st.moveDir, a) <= 512)
        u = st.moveDir;
    else
        u = static_cast<std::uint16_t>(sideOf(st.moveDir, a) ? a + 512 : a - 512);
    v = duelSpeedTarget(v);
    const std::int32_t d = d8(u, w);
    // dp is a copy of d that some cases shift across the 22 border at which stepMotionChoice
    // changes motion. The playing step thus holds on a little longer, while tests on d itself see
    // the true angle.
    std::int32_t dp = d;
    const std::int32_t motion = plMotionId(anime);
    // frame, end, tt and tt2 are taken once, before any case acts. After a replay or a new target
    // they still describe the old state, which is why cases that move the target read
    // turnTarget(*this) again.
    const std::int32_t frame = plMotionFrame(anime);
    const bool end = anime->isFinished();
    const std::int32_t sr = st.speedPenalty;
    const std::uint16_t tt = turnTarget(*this);
    const std::uint16_t tt2 = turnTarget2(*this);
    switch (motion) {
    case 3:
        stepToward(*this, tt, -1);
        updateMotionSpeed();
        if (end) {
            plMotionReplayBlend(anime);
            turnLock(*this) = plrun::frames(8);
        }
        if (d8(u, tt) < 56)
            return;
        break;
    case 18:
    case 408:
        st.facing = plTurnTowardScaled(640, st.facing, u);
        st.moveDir = plTurnTowardScaled(640, st.moveDir, u);
        // Too much speed bleeds off by 3 percent a step instead of dropping at once: 6000 becomes
        // 5820.
        if (v < st.speed)
            st.speed = st.speed * 97 / 100;
        else
            accelerate(v < 6400 ? v : 6400, sr + 32);
        // The motion gets eight frames to bring the movement round; if it is still 16/256 or more
        // off after that, another motion is chosen.
        if (frame >= 8 && d8(st.moveDir, u) >= 16)
            break;
        if (end)
            plMotionReplayBlend(anime);
        return;
    case 19:
        holdStep(*this) = 0;
        stepToward(*this, tt, 1);
        st.moveDir = plTurnTowardScaled(256, st.moveDir, tt2);
        refDir(*this) = st.moveDir;
        if (end) {
            plMotionReplayBlend(anime);
            // The speed reached is handed over as the motion speed, so the replay goes on at the
            // pace he already has.
            st.motionSpeed = st.speed;
        } else {
            updateMotionSpeed();
        }
        return;
    case 24: {
        st.facing = plTurnTowardScaled(640, st.facing, u);
        st.moveDir = plTurnTowardScaled(640, st.moveDir, u);
        if ((frame > 14 && st.speed <= v) || end)
            plMotionReplayBlend(anime);
        // Slowing loses 4 percent a step but stops at 4352: 4500 would become 4320 and is set to
        // 4352.
        if (v < st.speed) {
            st.speed = st.speed * 96 / 100;
            if (st.speed < 4352)
                st.speed = 4352;
        } else {
            const std::int32_t r = datmanScaleAbove(ability(7), 50);
            accelerate(v < 6400 ? v : 6400, sr - r / 10 + 28);
        }
        return;
    }
    case 36:
        stepMotion();
        if (frame <= limit(*this))
            return;
        break;
    case 39:
    case 42:
    case 51:
    case 52:
    case 613:
    case 704:
    case 842:
        // Keeps the straight step up to 26 instead of 22: d = 25 is passed on as 22, which still
        // selects 842 or 704. Case 182 does the reverse from its side.
        if (d >= 23 && d <= 26)
            dp = 22;
        break;
    case 43:
    case 45:
    case 194:
    case 195:
    case 196:
    case 197:
    case 1247:
    case 1248:
        holdStep(*this) = 0;
        // A movement 32/256 or more off first tries a new turn motion. If none starts,
        // continueTurn goes on with the present one, and only its non-zero result leads to the
        // general rules.
        if (d8(st.moveDir, u) >= 32 && startTurnMotion(u, w, lim, v) != 0)
            return;
        if (continueTurn(u, v) == 0)
            return;
        break;
    case 49: {
        st.facing = plTurnTowardScaled(256, st.facing, u);
        st.moveDir = plTurnTowardScaled(256, st.moveDir, u);
        const std::int32_t r = datmanScaleAbove(ability(7), 50);
        // The wanted speed v plays no part here; the motion works toward its own stored target
        // until motion 17 takes over.
        accelerate(secondTargetSpeed(*this), secondSpeedReduction(*this) - r / 10 + 48);
        if (end)
            startAt(*this, 17, 0.0f, 3.0f);
        return;
    }
    case 103: {
        holdStep(*this) = 0;
        turnByRate(*this, tt);
        // The turn needs a running pace, so a wish of 3000 still aims at 4352, and one of 6400 is
        // held to 5888.
        const std::int32_t vv = v < 4352 ? 4352 : v > 5888 ? 5888 : v;
        accelerate(vv, sr / 2 + 16);
        const std::uint16_t mv = plTurnTowardScaled(512, st.moveDir, tt);
        // The movement first moves up to 512 toward the target, then is limited to one step of
        // 4096 from the facing, so it cannot run far ahead of the body.
        st.moveDir = plTurnTowardScaled(4096, st.facing, mv);
        refDir(*this) = st.moveDir;
        if (frame < 3 || (d8(u, tt) < 28 && mirrorOf(*this) == sideOf(u, st.facing))) {
            turnTarget(*this) = plTurnToward(u, tt, 512);
            if (end)
                plMotionReplayBlend(anime);
            return;
        }
        plMotionReplayBlend(anime);
        break;
    }
    case 104: {
        holdStep(*this) = 0;
        stepToward(*this, tt, -1);
        const std::int32_t vv = v < 5888 ? v : 5888;
        accelerate(vv, sr / 2 + 16);
        turnTarget(*this) = plTurnToward(u, tt, 128);
        st.moveDir = turnTarget(*this);
        refDir(*this) = turnTarget(*this);
        if (end) {
            turnLock(*this) = plrun::frames(8);
            if (isKeeperKind(*this)) {
                startAt(*this, 1627, 0.0f, 8.0f);
            } else {
                plMotionReplayBlend(anime);
                // Below 4864 the run goes on in the slower motion 199, played at 1.2 times the
                // normal frame step and keeping its phase so the legs do not jump.
                if (vv < 4864) {
                    anime->setMirrorKeepPhase(199, 0, mirrorOf(*this));
                    anime->f.frameStep = 1.2f * gameFrameFactor();
                    blend(*this, 8);
                }
            }
            return;
        }
        // On the side he already turns to, a gap below 16 is accepted; on the other side only one
        // below 4, since this motion cannot turn back.
        if (d8(u, turnTarget(*this)) < 4 || (d8(u, turnTarget(*this)) < 16 && mirrorOf(*this) == sideOf(u, turnTarget(*this))))
            return;
        blend(*this, 4);
        break;
    }
    case 105: {
        stepToward(*this, tt, -1);
        st.moveDir = plTurnTowardScaled(8192, st.moveDir, tt);
        refDir(*this) = st.moveDir;
        const std::int32_t vv = v < 4352 ? v : 4352;
        accelerate(vv, frame <= 6 ? sr / 2 + 16 : sr + 32);
        if (end) {
            startAt(*this, 191, 44.0f, 3.0f);
            turnLock(*this) = plrun::frames(4);
            stepContinue(182, w, mirrorOf(*this) ? 1 : 0, vv);
        }
        return;
    }
    case 106:
    case 109: {
        if (end) {
            if (motion == 854)
                anime->switchMotionKeepPhase(842);
            else
                plMotionReplay(anime);
            blend(*this, 4);
            // 16 is the mark that the first rule of locomotionRules looks for to hand over to the
            // step selector.
            holdStep(*this) = 16;
            return;
        }
        holdStep(*this) = 0;
        // More than 12288 (67.5 degrees) is beyond this start motion, so the rules choose a proper
        // turn. From 5120 on, motion 106 changes to 109 and keeps its phase.
        const std::int32_t g = plAngleDiff(u, st.facing);
        if (g > 12288)
            break;
        turnTarget(*this) = plTurnToward(u, tt, 256);
        if (motion == 106 && g >= 5120) {
            anime->setMirrorKeepPhase(109, 0, sideOf(st.facing, u));
            blend(*this, 4);
        }
        setTurnRateToAngle(u);
        // The rate is raised by a fifth and capped: 2000 becomes 2400, 2800 would be 3360 and is
        // held to 3072.
        std::int32_t rate = st.turnRate * 12 / 10;
        if (rate > 3072)
            rate = 3072;
        st.turnRate = static_cast<std::int16_t>(rate);
        turnByRate(*this, turnTarget(*this));
        refDir(*this) = st.moveDir;
        const std::int32_t vv = v < 4352 ? 4352 : v > 5888 ? 5888 : v;
        accelerate(vv, sr / 2 + 16);
        st.moveDir = plTurnToward(turnTarget(*this), st.moveDir, 1024);
        if (v >= 3840)
            return;
        break;
    }
    case 107:
        st.motionSpeed = v;
        holdStep(*this) = 0;
        stepToward(*this, tt, -1);
        updateMotionSpeed();
        st.moveDir = tt;
        refDir(*this) = tt;
        if (end) {
            if (v >= 4864) {
                startAt(*this, 842, 0.0f, 4.0f);
            } else {
                startAt(*this, 199, 0.0f, 4.0f);
                anime->f.frameStep = 1.2f * gameFrameFactor();
            }
            return;
        }
        // While the turn lock runs, a new direction does not interrupt the turn; after that a gap
        // of 40/256 or more does.
        if (turnLock(*this) != 0 || d8(u, tt) < 40)
            return;
        blend(*this, 6);
        break;
    case 108: {
        holdStep(*this) = 0;
        // Measured before stepToward turns the body, so the early exit at frame 20 judges the
        // facing this step began with.
        const std::int32_t g = plAngleDiff(st.facing, tt);
        stepToward(*this, tt, -1);
        updateMotionSpeed();
        if (d8(u, tt) >= 48) {
            blend(*this, 4);
            break;
        }
        if (frame >= 24 || (frame >= 20 && g <= 4096))
            startAt(*this, 842, 0.0f, 8.0f);
        return;
    }
    case 110:
        holdStep(*this) = 0;
        // When no more than one step of the turn is left, the facing snaps to the target and
        // cannot swing past it. In the first four frames the side comes from the mirror, not from
        // the shorter way.
        if (plAngleDiff(st.facing, tt) <= static_cast<std::uint16_t>(st.turnRate))
            st.facing = tt;
        else if (frame < 4)
            st.facing = static_cast<std::uint16_t>(st.facing + sOf(*this) * st.turnRate);
        else
            turnByRate(*this, tt);
        // From a near stand the motion data sets the pace; from 2048 on the player accelerates
        // toward the wanted speed.
        if (st.speed < 2048)
            updateMotionSpeed();
        else
            accelerate(v < 6400 ? v : 6400, sr / 2 + 16);
        st.moveDir = tt;
        refDir(*this) = tt;
        if (d8(u, tt) >= 40) {
            plMotionPlayAtWrapped(anime, 842, 555);
            blend(*this, 4);
        } else {
            turnTarget(*this) = u;
            if (frame < 10)
                setTurnRateToAngle(u);
            if (end)
                plMotionReplay(anime);
        }
        return;
    case 182:
        // Up to the start mark the push-off is fixed: it aims at 4864 whatever v is, with 128
        // added in each step on frames 2 to 5, and the movement goes straight to the target.
        if (frame < startMark(*this)) {
            st.facing = plTurnTowardScaled(4096, st.facing, tt);
            st.moveDir = tt;
            accelerate(4864, sr / 2 + 16);
            if (frame >= 2 && frame <= 5)
                st.speed += 128;
            refDir(*this) = st.moveDir;
            return;
        }
        // The counterpart of the 842 case: d from 18 to 22 counts as 23, so the side step is not
        // given up at the border where it began.
        if (d >= 18 && d <= 22)
            dp = 23;
        else if (d >= 80 && d <= 84)
            dp = 79;
        break;
    case 183: {
        holdStep(*this) = 0;
        stepToward(*this, tt2, 1);
        st.motionSpeed = v < 4352 ? 4352 : v > 6400 ? 6400 : v;
        updateMotionSpeed();
        // Before the limit mark the turn is not broken off, however far the wanted direction has
        // moved.
        if (frame < limit(*this) || d8(st.moveDir, u) < 40) {
            if (end) {
                plMotionReplayBlend(anime);
                turnFrames(*this) = 0;
            }
            return;
        }
        break;
    }
    case 187:
        holdStep(*this) = 0;
        // For ten frames the body turns to the mirror's side without regard to the shorter way,
        // which fixes the sense of a nearly half turn. After that it closes in on tt2 by at most
        // the turn rate.
        if (frame < 10)
            st.facing = static_cast<std::uint16_t>(st.facing + sOf(*this) * st.turnRate);
        else
            st.facing = plTurnTowardScaled(static_cast<std::uint16_t>(st.turnRate), st.facing, tt2);
        updateMotionSpeed();
        if (frame < 10 || d8(st.moveDir, u) < 32) {
            if (end) {
                plMotionReplayBlend(anime);
                st.moveDir = tt;
                refDir(*this) = tt;
                turnFrames(*this) = 0;
            }
        } else {
            plMotionReplay(anime);
            blend(*this, 6);
        }
        return;
    case 188:
        holdStep(*this) = 0;
        if (frame < 20)
            stepToward(*this, tt2, 1);
        updateMotionSpeed();
        if (end) {
            plMotionReplayBlend(anime);
            // The run ends with this turn: the speed is cleared after the motion's own speed
            // update, which would otherwise leave a rest of it.
            st.speed = 0;
        }
        return;
    case 193: {
        holdStep(*this) = 0;
        stepToward(*this, tt, 1);
        // Aims at a quarter more than the wanted speed, up to 5888: 4000 gives 5000, while 5000
        // would give 6250 and is capped.
        std::int32_t target = 20 * v / 16;
        if (target > 5888)
            target = 5888;
        approachMotionSpeed(target, sr + 12);
        st.moveDir = plTurnTowardScaled(1024, st.moveDir, tt2);
        refDir(*this) = st.moveDir;
        if (end) {
            plMotionPlayAtWrapped(anime, 287, 400);
            st.motionSpeed = st.speed;
            blend(*this, 4);
        } else {
            updateMotionSpeed();
        }
        return;
    }
    case 282:
        refDir(*this) = st.moveDir;
        if (end) {
            startAt(*this, 0, 0.0f, 4.0f);
        } else {
            updateMotionSpeed();
            if (frame >= 6)
                st.moveDir = plTurnTowardScaled(1024, st.moveDir, u);
        }
        return;
    case 367: {
        holdStep(*this) = 0;
        if (d8(u, tt) >= 24)
            break;
        // Up to 16 the target follows u, from 17 to 23 it stays where it is, and from 24 the
        // motion is left. The band between keeps a wavering wish from dragging the turn along.
        if (d8(u, tt) <= 16)
            turnTarget(*this) = plTurnToward(u, tt, 1024);
        turnByRate(*this, turnTarget(*this));
        const std::int32_t vv = v < 5120 ? v : 5120;
        accelerate(vv, sr + 32);
        st.moveDir = turnTarget(*this);
        refDir(*this) = turnTarget(*this);
        if (end) {
            turnLock(*this) = plrun::frames(8);
            if (isKeeperKind(*this)) {
                startAt(*this, 1627, 0.0f, 8.0f);
            } else {
                plMotionReplay(anime);
                if (vv < 4864) {
                    anime->setMirrorKeepPhase(199, 0, mirrorOf(*this));
                    anime->f.frameStep = 1.2f * gameFrameFactor();
                }
            }
            blend(*this, 6);
        }
        return;
    }
    case 606:
        holdStep(*this) = 0;
        st.motionSpeed = v;
        turnTarget(*this) = plTurnToward(u, tt, 1024);
        st.facing = turnTarget(*this);
        updateMotionSpeed();
        st.moveDir = turnTarget(*this);
        refDir(*this) = turnTarget(*this);
        if (end)
            plMotionReplayBlend(anime);
        return;
    case 619:
    case 641:
    case 643:
        turnTarget(*this) = plTurnToward(u, tt, 2048);
        stepToward(*this, turnTarget(*this), -1);
        holdStep(*this) = 0;
        st.motionSpeed = v;
        updateMotionSpeed();
        refDir(*this) = st.moveDir;
        if ((frame >= 3 && d8(u, turnTarget(*this)) >= 40) || end)
            plMotionReplayBlend(anime);
        return;
    case 850:
        refDir(*this) = st.moveDir;
        updateMotionSpeed();
        if (end || d8(u, tt) >= 64)
            plMotionReplayBlend(anime);
        return;
    case 913: blend(*this, 8); break;
    default: break;
    }
    locomotionRules(u, w, v, lim, d, dp);
}

// Chooses the next motion by an ordered list of rules; the first that fits starts it and returns.
// Later rules lean on earlier ones having failed, so moving one changes what the others may
// assume. e is the turn the body still needs, m8 how far it runs across its facing.
void Player::locomotionRules(std::uint16_t u, std::uint16_t w, std::int32_t v, std::int32_t lim, std::int32_t d,
                          std::int32_t dp)
{
    const std::int32_t e = plAngleDiff(st.facing, u);
    const std::int32_t m8 = d8(st.moveDir, st.facing);
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t sr = st.speedPenalty;
    auto stepMotionChoice = [&](bool highBallTest) {
        std::int32_t k = 0;
        bool mirror = mirrorOf(*this);
        // Up to 22 the straight step keeps its mirror; beyond that a side step is chosen and
        // mirrored to the side of w. A playing 704 stays 704 rather than changing to 842.
        if (dp <= 22) {
            k = motion == 704 ? 704 : 842;
        } else {
            if (highBallTest && ballHighApproach(static_cast<std::uint16_t>(dp), st.ballAngle) == 1)
                k = 198;
            else
                k = isKeeperKind(*this) ? 1627 : 182;
            mirror = sideOf(u, w);
        }
        refDir(*this) = st.moveDir;
        stepContinue(k, w, mirror ? 1 : 0, v);
        steerMovement(u, e / 256, v);
    };
    // 1. A run step that hands over to the step selector.
    if (holdStep(*this) == 16 || holdStep(*this) == 17) {
        if ((plrun::isRunMotion(*this) || e < 5120) && st.speed > 2048 && m8 < 32) {
            if (plrun::needsTurnStart(*this, u, e)) {
                startTurnOrPivot(u, w, v, lim);
                return;
            }
            stepMotionChoice(true);
            return;
        }
        // The mark is dropped when the player no longer runs cleanly forward, so the next call
        // does not come back to this rule.
        holdStep(*this) = 0;
    }
    // 2. A fast run that needs a turn start.
    if (m8 <= 32 && st.speed > 3072 && plrun::needsTurnStart(*this, u, e)) {
        startTurnOrPivot(u, w, v, lim);
        return;
    }
    // 3. A turn with the back to the run.
    if (plrun::startBackTurn(*this, u, w) != 0)
        return;
    // 4. A turn from a stand.
    auto motion3 = [&](bool sync) {
        startAt(*this, 3, 4.0f, 6.0f);
        // With the target almost straight behind, its own side says little, so the side of w
        // decides and the facing gets a start of 4608 (about 25 degrees).
        if (d8(u, st.facing) >= 112) {
            setMirror(*this, sideOf(w, st.facing));
            st.facing = static_cast<std::uint16_t>(st.facing - 4608 * sOf(*this));
        } else {
            setMirror(*this, sideOf(u, st.facing));
        }
        setTurnRateToAngle(u);
        st.motionSpeed = 2048;
        turnTarget(*this) = u;
        refDir(*this) = st.moveDir;
        st.facing = static_cast<std::uint16_t>(st.facing - sOf(*this) * st.turnRate);
        if (sync)
            postSyncEvent(4);
    };
    if (e >= 20480 && st.speed <= 1024) {
        // A little speed left in roughly the right direction is used by motion 3; the turns on the
        // spot below clear the speed instead.
        if (st.speed >= 512 && d8(u, st.moveDir) <= 64) {
            motion3(false);
            return;
        }
        if (d8(u, st.facing) >= 112) {
            if (motion != 332 && motion != 341)
                setMirror(*this, sideOf(u, w));
        } else {
            setMirror(*this, sideOf(u, st.facing));
        }
        const Manager* mg = Manager::current();
        const Ball* b = mg != nullptr ? mg->ball : nullptr;
        // A missing ball counts as a resting one, so lim < 288 alone then picks the short turn
        // 108. With a fast ball further off than 256 and v of 2048 or more, the turn stays 107.
        const std::int32_t ballSpeed = b != nullptr ? b->speed : 0;
        std::int32_t m = 107;
        float from = 0.0f;
        if (lim < 288 && (ballSpeed < 8192 || st.ballDist <= 256 || v < 2048)) {
            m = 108;
            from = 4.0f;
        } else if (v > 6400 && lim > 1280) {
            m = e >= 28672 ? 641 : 619;
        }
        startAt(*this, m, from, 6.0f);
        st.facing = static_cast<std::uint16_t>(st.facing - sOf(*this) * st.turnRate);
        st.turnRate = static_cast<std::int16_t>(turnRateOverMotion(u));
        st.speed = 0;
        turnTarget(*this) = u;
        postSyncEvent(4);
        return;
    }
    // 5. A turn of the run.
    if (e >= 5120 && (m8 > 32 || st.speed < 4352)) {
        // close is noted before the braking below. The two do not meet in one call, since close
        // needs a gap of at most 48 and braking one of at least 64, but the braking can push the
        // speed under the 1024 limit tested next and so send him on to rule 6.
        const bool close = d8(u, st.moveDir) <= 48 && st.speed >= 1024;
        if (d8(u, st.moveDir) >= 64)
            reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        if (!(st.speed < 1024 && m8 > 16)) {
            // From 28672 (157.5 degrees) the target lies nearly behind and its side is unsteady;
            // motion 1 then changes legs and the others follow the side of w.
            if (e >= 28672) {
                if (motion == 1)
                    flipMirror(*this);
                else
                    setMirror(*this, sideOf(u, w));
            } else {
                setMirror(*this, sideOf(u, st.facing));
            }
            const bool slowFamily =
                motion == 1 || motion == 2 || motion == 283 || motion == 290 || motion == 296 || motion == 1063;
            if (slowFamily && e >= 24576) {
                motion3(true);
                return;
            }
            std::int32_t m = 0;
            float from = 0.0f;
            if (motion == 276 || motion == 287 || motion == 421 || motion == 1128) {
                // From these motions the angle picks the turn: with v = 4000, e = 24000 gives 107,
                // e = 10000 gives 367 and e = 6000 gives 109. At e = 10000 a v of 3000 gives 105.
                if (e > 21248) {
                    m = (v > 6400 && lim > 1280) ? (e >= 28672 ? 641 : 619) : 107;
                    setMirror(*this, sideOf(u, st.facing));
                } else if (e > 8192) {
                    setMirror(*this, sideOf(u, st.facing));
                    m = v > 3328 ? 367 : 105;
                } else if (v > 6400) {
                    m = 606;
                } else {
                    flipMirror(*this);
                    m = 109;
                    st.moveDir = u;
                }
                refDir(*this) = u;
            } else if (e > 12288 && d < 22) {
                // Movement and facing wishes nearly agree here. Motion 110 uses the mirror as set,
                // while the larger turns 107, 108, 619 and 641 need the opposite one, hence the
                // flips.
                setMirror(*this, sideOf(st.facing, u));
                if (lim < 384 && e > 28416) {
                    flipMirror(*this);
                    m = 108;
                    from = 4.0f;
                } else if (e > 21248) {
                    flipMirror(*this);
                    m = (v > 6400 && lim > 1280) ? (e >= 28672 ? 641 : 619) : 107;
                } else {
                    m = 110;
                }
            } else if (e > 12288) {
                setMirror(*this, sideOf(u, st.facing));
                if (e > 21248)
                    m = (lim > 4096 && v > 6400) ? (e >= 28672 ? 641 : 619) : 107;
                else if (close)
                    m = 367;
                else if (v > 6400 && lim > 1280)
                    m = 643;
                else
                    m = v > 3328 ? 104 : 105;
            } else if (v > 6400 && e <= 2048) {
                m = 606;
            } else {
                if (d >= 22)
                    setMirror(*this, sideOf(u, st.facing));
                flipMirror(*this);
                m = 109;
                st.moveDir = u;
            }
            // 367 leaves early: its rate comes from turnPerFrame(90) instead of the motion's
            // length, it starts at frame 0 and it posts no sync event.
            if (m == 367) {
                startAt(*this, 367, 0.0f, 4.0f);
                refDir(*this) = u;
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(90));
                turnTarget(*this) = u;
                return;
            }
            startAt(*this, m, from, 4.0f);
            // A player already moving that way skips the push-off frames, which would look like a
            // second start.
            if (d8(u, st.moveDir) <= 16 && st.speed >= 2048)
                anime->setFrame(6.0f);
            turnTarget(*this) = u;
            st.turnRate = static_cast<std::int16_t>(turnRateOverMotion(u));
            refDir(*this) = u;
            // Below 1024 there is too little momentum to bend, so the movement takes the new
            // direction at once.
            if (st.speed < 1024)
                st.moveDir = u;
            postSyncEvent(4);
            return;
        }
    }
    // 6. Steps of the run.
    if (v < 4352 || (plrun::isRunMotion(*this) && st.speed >= 1024) ||
        (st.speed > 2048 && (st.speed >= 4096 || d8(st.moveDir, u) < 16))) {
        // Marks the step so that rule 1 can take it up on a later call. The high ball motion 198
        // is not tried from here, only from rule 1.
        holdStep(*this) = 16;
        stepMotionChoice(false);
        return;
    }
    // 7. A turn start while slow.
    if (d > 22 || e > 5632) {
        // Rule 6 has taken all requests below 4352, so from here on the player wants a real run
        // and only lacks the speed or the angle for it.
        setMirror(*this, sideOf(u, st.facing));
        std::int32_t m = 0;
        if (v > 6400 && lim > 1280) {
            m = 643;
        } else if (e >= 12288) {
            m = v > 3328 ? 104 : 105;
        } else {
            flipMirror(*this);
            m = 109;
        }
        startAt(*this, m, 0.0f, 6.0f);
        st.turnRate = static_cast<std::int16_t>(turnRateOverMotion(u));
        st.moveDir = u;
        turnTarget(*this) = u;
        postSyncEvent(4);
        return;
    }
    // 8. A straight start.
    std::int32_t m = 0;
    // Rule 7 took d above 22, so besides the fast 606 there remain 106 for d below 22 and the side
    // step 182 for exactly 22.
    if (v > 6400) {
        m = 606;
    } else if (d < 22) {
        m = 106;
    } else {
        setMirror(*this, sideOf(u, w));
        m = 182;
    }
    startAt(*this, m, 0.0f, 4.0f);
    if (m == 106) {
        accelerate(v, sr / 2 + 16);
        // A small random change of pace keeps players who start together from running in step: a
        // draw of 5 gives 1.05 times the normal frame step.
        anime->f.frameStep = static_cast<float>(100 + gameRandomSigned(8)) * gameFrameFactor() / 100.0f;
    }
    // A moving player skips the push-off frames; a slow one whose movement points 135 degrees or
    // more away stops first. This compares the old movement, so st.moveDir must not be set before
    // it.
    if (st.speed > 1024)
        anime->setFrame(6.0f);
    else if (d8(u, st.moveDir) >= 96)
        st.speed = 0;
    // Reads the base speed of the motion now playing, so it has to come after startAt.
    st.motionSpeed = sourceSpeed(*this);
    turnTarget(*this) = u;
    refDir(*this) = u;
    st.facing = plTurnTowardScaled(4096, st.facing, u);
    setTurnRateToAngle(u);
    st.moveDir = u;
    postSyncEvent(4);
}

}  // namespace game
