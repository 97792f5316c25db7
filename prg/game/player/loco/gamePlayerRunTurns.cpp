// Inside a steered run: which running motion suits the wanted speed, and
// which turn motion a large change of direction starts (after a side or
// back step toward the ball has had its chance).
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/loco/gamePlayerRunFacing.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plrun;

namespace {

void startAt(Player& p, std::int32_t motion, float frame, bool mirror, float blend)
{
    p.anime->startMotionAt(motion, frame, mirror, blend, 2);
}

void blend(Player& p, std::int32_t frames) { p.anime->setBlend(frames, 2); }

// The channel to motion k at the current phase, with the mirror flag m.
void switchTo(Player& p, std::int32_t k, bool m)
{
    // The phase is read before the motion changes, because afterwards getNormTime would describe
    // the new motion. It is handed over in ten-thousandths, so a phase of 0.35 becomes 3500. The
    // mirror flag is written last, on the motion now playing.
    const auto t = static_cast<std::int32_t>(p.anime->getNormTime() * 10000.0f);
    plMotionPlayAtWrapped(p.anime, k, t);
    p.anime->f.mirror = m ? 1 : 0;
}

bool blendLeft(const Player& p) { return p.anime->getBlendLeft() > 0.0f; }

// Gives the ball's predicted position k frames ahead, with k converted by plrun::frames. Without a
// ball the result is the point 0, 0, so a caller that must tell the two cases apart has to check
// the ball itself.
void ballPoint(std::int32_t k, float& x, float& z)
{
    const Ball* b = plMatchBall();
    if (b == nullptr) {
        x = z = 0.0f;
        return;
    }
    std::int32_t i = plrun::frames(k);
    // A look ahead beyond the stored path uses its last point instead of reading past the end.
    if (i >= kBallPathFrames)
        i = kBallPathFrames - 1;
    x = b->pathX[i];
    z = b->pathZ[i];
}

std::uint16_t ballPointAngle(Player& p, std::int32_t k)
{
    float x = 0.0f, z = 0.0f;
    ballPoint(k, x, z);
    return p.angleToPoint(x, z);
}

}  // namespace

// The current motion first gets its own case, which either finishes the frame or bends v and md so
// that small changes of wanted speed don't swap motions. Three speed bands then choose the motion:
// v below 4352, v below 5376, and the rest. A swap that is still blending sets turnLock, which
// holds the choice for a while.
void Player::stepContinue(std::int32_t k, std::uint16_t w, std::int32_t m, std::int32_t v)
{
    if (anime == nullptr)
        return;
    std::int32_t motion = plMotionId(anime);
    // While the lock runs, the motion is just looped and the speed is left alone. Motion 0 and the
    // motions of group B are exempt, so they can be replaced at once.
    if (!isInMotionGroupB() && motion != 0 && turnLock(*this) != 0) {
        if (anime->isFinished())
            anime->loopMotion();
        return;
    }
    const std::int32_t fd = d8(w, st.facing);
    std::int32_t md = d8(st.moveDir, w);
    const bool play = gameIsPlayOn();
    const std::int32_t sr = st.speedPenalty;
    // Each point of penalty costs 12 units of top speed: a penalty of 20 lowers 6400 to 6160.
    const std::int32_t top = 6400 - 12 * sr;
    bool mirror = m != 0;
    switch (motion) {
    case 18:
    case 408:
        // Slowing down is proportional, 3 percent a call: 6000 becomes 5820. Speeding up goes
        // through accelerate with the target capped at top.
        if (v < st.speed)
            st.speed = st.speed * 97 / 100;
        else
            accelerate(v < top ? v : top, sr + 32);
        if (anime->isFinished())
            plMotionReplay(anime);
        return;
    case 24: {
        const std::int32_t r = datmanScaleAbove(ability(7), 50);
        // Motion 24 gives way to 842 after frame 14 once the real speed has come down to the
        // wanted one, or at its end in either case.
        if ((plMotionFrame(anime) > 14 && st.speed <= v) || anime->isFinished()) {
            std::int32_t f = static_cast<std::int32_t>(anime->getNormTime() * 10000.0f);
            const std::int32_t n = frameCount(842);
            if (f > n)
                f = n;
            startAt(*this, 842, static_cast<float>(f), mirrorOf(*this), 3.0f);
        }
        if (st.speed <= v)
            accelerate(v < top ? v : top, sr - r / 10 + 28);
        else
            st.speed = st.speed * 96 / 100;
        return;
    }
    case 50:
        // Below this limit the braking motion 50 plays to its end and then hands over to 613 under
        // a fresh lock. At or above it the wanted speed has risen again, and the speed bands below
        // may replace the motion early.
        if (v < 5888 - 12 * sr) {
            if (v < st.speed)
                accelerate(st.speed * 90 / 100, sr + 32);
            if (anime->isFinished()) {
                turnLock(*this) = plrun::frames(8);
                startAt(*this, 613, 0.0f, mirrorOf(*this), 4.0f);
                anime->f.frameStep = 1.2f * gameFrameFactor();
            }
            return;
        }
        break;
    case 52:
    case 729:
    case 855:
        // Holds the slow motion near its upper edge. A wanted speed of 3150 would pass the 3072
        // test further down and select a faster motion; set to 3072, it selects the slow one
        // again. The second half does the same while the real speed is still below 3584.
        if ((v >= 3072 && v <= 3200) || (v > 3584 && st.speed < 3584))
            v = 3072;
        break;
    case 182:
        if (anime->isFinished())
            anime->loopMotion();
        // A wanted speed just under 5376 is lifted over that edge, so 5200 becomes 5392 and motion
        // 182 isn't swapped for the slower band's motion. A real speed above 5376 has the same
        // effect for lower wanted speeds too.
        if ((v >= 5121 && v <= 5375) || st.speed > 5376)
            v = 5392;
        break;
    case 198:
        // The value 88 passes the md >= 80 test near the end, where motion 198 is kept and just
        // its mirror may change. A lock forces this even when the real difference is small.
        if (turnLock(*this) != 0 || md > 64)
            md = 88;
        // (448 - sr) * 12 is 5376 less the penalty's share. With no penalty a wanted 5200 becomes
        // 5392 and stays out of the slower band.
        if ((v < (448 - sr) * 12 && (turnLock(*this) != 0 || v > 5120 - 12 * sr)) || st.speed > (448 - sr) * 12)
            v = 5392 - 12 * sr;
        break;
    case 199:
        // With md at 72 the "nearly straight" tests below (under 17 and under 16) can't succeed,
        // so motion 199 isn't answered with the braking motion 50.
        if (md < 96)
            md = 72;
        [[fallthrough]];
    case 51:
    case 613:
    case 851:
    case 1627:
        // The opposite hold to that of motion 182: a slower motion stays until the demand is
        // clear. A wanted 5500 becomes 5360 and remains in the middle band; from 5632 on it
        // passes, provided the lock is over and the real speed has reached 5120.
        if (v > 5376 && (turnLock(*this) != 0 || v < 5632 || st.speed < 5120))
            v = 5360;
        break;
    case 704:
        if (anime->isFinished())
            anime->loopMotion();
        break;
    case 842:
        if (v >= 5121 && v <= 5375)
            v = 5504;
        break;
    default: break;
    }
    // When w lies almost opposite the facing, a tiny change flips which side is nearer. Keeping
    // the current mirror stops the body from switching sides back and forth.
    if ((motion == 182 || motion == 190 || (motion >= 194 && motion <= 199) || motion == 729) && fd >= 117)
        mirror = mirrorOf(*this);
    const bool stepK = k == 182 || k == 198;
    if (v < 4352) {
        if (st.speed > 7424) {
            switchTo(*this, 24, mirrorOf(*this));
        } else if (stepK) {
            // A wrong side is corrected first, with a blend of 8. The change to 729 or 199 waits
            // for a later call, so mirror and motion don't change together.
            if (motion == 182 && mirrorOf(*this) != mirror) {
                anime->f.mirror = mirror ? 1 : 0;
                blend(*this, 8);
            } else if (motion != (v <= 3072 ? 729 : 199)) {
                const std::int32_t target = v <= 3072 ? 729 : 199;
                anime->setMirrorKeepPhase(target, 0, mirror);
                if (target == 199)
                    anime->f.frameStep = 1.2f * gameFrameFactor();
            }
        } else if (st.speed <= 5376) {
            const std::int32_t target = v <= 3072 ? (play ? 52 : 855) : (play ? 851 : 613);
            if (motion != target)
                switchTo(*this, target, mirrorOf(*this));
            // The step is written on each pass through this branch, not just at the swap, so it
            // also follows a changed frame factor.
            anime->f.frameStep = 1.2f * gameFrameFactor();
        } else if (motion != 50) {
            // The run is still above 5376 while less than 4352 is wanted, so a braking motion
            // comes between instead of a direct swap to a slow one.
            startAt(*this, 50, 0.0f, mirrorOf(*this), 2.0f);
            st.speed = st.speed * 95 / 100;
        }
        // Blend time left means a motion or mirror has just changed. The lock makes the following
        // calls return early until it has run out.
        if (blendLeft(*this))
            turnLock(*this) = plrun::frames(8);
        return;
    }
    if (v < 5376) {
        if (st.speed >= 5632) {
            if (st.speed > 7424) {
                startAt(*this, 408, 0.0f, mirrorOf(*this), 8.0f);
                // Braking in a nearly straight line uses motion 50. With a larger difference
                // between movement and w, motion k is used, since it carries the turn.
                st.motionSpeed = st.speed;
            } else if (md < 17) {
                if (motion != 50)
                    startAt(*this, 50, 0.0f, mirrorOf(*this), 4.0f);
            } else if (motion != k) {
                switchTo(*this, k, mirror);
            }
        } else {
            if (motion == 182 || fd > 111)
                mirror = mirrorOf(*this);
            if (play) {
                if (stepK && motion == 182 && mirrorOf(*this) != mirror) {
                    anime->f.mirror = mirror ? 1 : 0;
                    blend(*this, 8);
                } else if (stepK) {
                    if (motion != 199)
                        anime->setMirrorKeepPhase(199, 0, mirror);
                } else if (motion != 613) {
                    switchTo(*this, 613, mirrorOf(*this));
                }
            } else if (motion != 851) {
                switchTo(*this, 851, mirrorOf(*this));
            }
            anime->f.frameStep = 1.2f * gameFrameFactor();
            refDir(*this) = st.facing;
        }
        if (blendLeft(*this))
            turnLock(*this) = plrun::frames(8);
        return;
    }
    if (st.speed > 7424) {
        const Ball* b = plMatchBall();
        float x10 = 0, z10 = 0, x20 = 0, z20 = 0;
        ballPoint(10, x10, z10);
        ballPoint(20, x20, z20);
        // 173056 is 416 squared. The ball counts as far when it is outside that radius now and
        // also at the predicted points 10 and 20 frames ahead; a ball about to come near therefore
        // counts as near.
        const bool far = st.ballDistSq >= 173056 && distSqToPoint(x10, z10) > 173056 && distSqToPoint(x20, z20) > 173056;
        if (far || b == nullptr) {
            const float n = anime->getNormTime() * 10000.0f;
            // With the ball far away the mirror flips when the phase lies between about 0.1 and
            // 0.6 and is otherwise kept, so the old motion's phase decides the side. A near ball
            // decides it by the side it lies on.
            if (n >= 1001.0f && n <= 5999.0f)
                anime->f.mirror ^= 1;
        } else {
            anime->f.mirror = sideOf(st.facing, st.ballAngle) ? 1 : 0;
        }
        startAt(*this, 408, 0.0f, mirrorOf(*this), 8.0f);
        st.motionSpeed = st.speed;
        postSyncEvent(4);
        return;
    }
    if (md < 16 && st.speed > (576 - sr) * 12) {
        if (motion != k)
            switchTo(*this, k, mirrorOf(*this));
        return;
    }
    if (motion != k) {
        if (stepK) {
            // Motion 198 stays in place of k while md is large, whether measured or forced to 88
            // above. Just the side may change.
            if (md >= 80 && motion == 198) {
                if (mirrorOf(*this) != mirror) {
                    anime->f.mirror = mirror ? 1 : 0;
                    blend(*this, 8);
                }
            } else {
                anime->setMirrorKeepPhase(k, 0, mirror);
            }
        } else {
            switchTo(*this, k, mirrorOf(*this));
        }
        if (blendLeft(*this))
            turnLock(*this) = plrun::frames(8);
    } else if (stepK && mirrorOf(*this) != mirror) {
        anime->f.mirror = mirror ? 1 : 0;
        blend(*this, 8);
    }
}

// Tries a side or back step toward the ball, where b is the ball's direction and a the wanted one.
// The result steers turnRunContinue: 1 means a motion was started, 255 means the turn is to be
// left alone this frame, and 0 lets the caller pick its own turn.
std::int32_t Player::sideStepContinue(std::uint16_t b, std::uint16_t a)
{
    if (anime == nullptr)
        return 0;
    static constexpr std::int32_t kMotions[] = {0,   19,  193, 276, 283, 285, 287, 290, 292,
                                                294, 296, 299, 420, 421, 422, 850, 857, 1128};
    const std::int32_t motion = plMotionId(anime);
    bool known = false;
    for (std::int32_t id : kMotions)
        known = known || id == motion;
    if (!known)
        return 0;
    const std::int32_t d1 = d8(a, b);
    const std::int32_t d2 = d8(st.moveDir, b);
    const std::int32_t d3 = d8(refDir(*this), a);
    if (d1 >= 80) {
        // The ready state is taken before startAt, as the new motion would change the answer. It
        // decides between a visible blend of 1/15 and a nearly hard cut of 0.001.
        const bool ready = anime->isReady();
        if (d2 <= 32) {
            startAt(*this, 289, 4.0f, mirrorOf(*this), 3.0f);
        } else {
            startAt(*this, 282, 0.0f, mirrorOf(*this), 3.0f);
            st.motionSpeed = st.speed;
        }
        anime->f.blend = ready ? 1.0f / 15.0f : 0.001f;
        postSyncEvent(4);
        return 1;
    }
    if (d1 < 32) {
        // With the ball roughly where the player wants to go, the step is taken just when the
        // movement is well to the side of it, the body already faces a, and there is speed to turn
        // with. Otherwise the caller decides.
        if (d2 >= 32 && d2 <= 96 && d8(a, st.facing) < 32 && st.speed >= 1024) {
            startAt(*this, 303, 0.0f, mirrorOf(*this), 2.0f);
            turnTarget(*this) = a;
            st.motionSpeed = st.speed;
            postSyncEvent(4);
            return 1;
        }
        return 0;
    }
    if (d3 >= 96 && d8(b, st.facing) <= 32) {
        const bool mirror = d8(st.moveDir, st.facing) < 32 ? sideOf(st.moveDir, st.ballAngle)
                                                           : sideOf(st.moveDir, st.facing);
        turnFrames(*this) = 3;
        if (st.speed < 5376) {
            const std::int32_t f = mark(*this) + 4;
            startAt(*this, 276, static_cast<float>(f), mirror, 4.0f);
        } else {
            startAt(*this, 295, 0.0f, mirror, 4.0f);
            turnTarget(*this) = ballPointAngle(*this, 4);
            turnTarget2(*this) = a;
        }
        postSyncEvent(4);
        return 1;
    }
    // Up to 80 the old reference direction still suits a, so the running side step goes on. From
    // 81 the caller may start a turn.
    return d3 <= 80 ? 255 : 0;
}

// Starts the turn motion for a large change of direction toward a. Side steps are tried first;
// after that the angle between movement and ball (bm) splits the work into ball behind, ball ahead
// and ball at the side. A result of 1 means the frame has been dealt with, 0 that no turn motion
// was started.
std::int32_t Player::turnRunContinue(std::uint16_t a, std::int32_t r, std::int32_t lim)
{
    if (anime == nullptr)
        return 0;
    // Too slow for a running turn. Outside motion class A the player is stopped and his movement
    // set straight to a, so the next step starts cleanly in the new direction.
    if (st.speed < 2048) {
        if (!motionClassA()) {
            st.speed = 0;
            st.moveDir = a;
            refDir(*this) = a;
            turnFrames(*this) = 0;
        }
        return 0;
    }
    std::int32_t motion = plMotionId(anime);
    if (motion == 857) {
        stepMotion();
        turnFrames(*this) = 2;
        return 1;
    }
    const std::uint16_t b = st.ballAngle;
    // On 1 the wanted direction replaces whatever sideStepContinue left in turnTarget.
    switch (sideStepContinue(b, a)) {
    case 255: return 0;
    case 1: turnTarget(*this) = a; return 1;
    default: break;
    }
    motion = plMotionId(anime);
    const std::int32_t fm = plAngleDiff(st.facing, st.moveDir);
    const std::int32_t bm = plAngleDiff(st.moveDir, b);
    if (d8(st.moveDir, st.facing) >= 40 && r < 64)
        return 0;
    // The result is a divisor for turn rates, so it is kept at 1 or more.
    auto frameCountOf = [](std::int32_t m) {
        const std::int32_t n = frameCount(m) - 1;
        return n > 0 ? n : 1;
    };
    // 24576 is 135 degrees in units where 65536 is a full circle.
    if (bm >= 24576) {
        // The ball behind the run.
        if (fm <= 8192 && d8(b, st.facing) <= 64) {
            turnTarget(*this) = b;
            if (motion == 1)
                startAt(*this, 1, static_cast<float>(mark(*this)), mirrorOf(*this), 6.0f);
            else
                startAt(*this, 2, 49.0f, mirrorOf(*this), 6.0f);
            st.speed -= static_cast<std::int32_t>(1024.0f * gameFrameFactor());
            if (st.speed < 0)
                st.speed = 0;
            turnFrames(*this) = 3;
        } else if (fm <= 8192) {
            addTurnMotionFacing();
            // The unsigned difference exceeds 32768 when the shorter way runs through falling
            // angles. Facing 1000 with the ball at 60000 gives 59000, so the motion is mirrored.
            const bool mirror = static_cast<std::uint16_t>(b - st.facing) > 32768;
            std::int32_t m = 0;
            float from = 0.0f;
            if (lim >= 262144) {
                m = st.speed < 4864 ? 187 : 183;
                from = 4.0f;
            } else {
                m = (st.speed < 4864 && motion != 843) ? 189 : 188;
            }
            startAt(*this, m, from, mirror, 6.0f);
            turnTarget(*this) = st.moveDir;
            turnTarget2(*this) = b;
            turnFrames(*this) = 3;
            setTurnRateToAngle(b);
        } else if (d8(b, st.moveDir) >= 96 && d8(b, st.facing) >= 64) {
            startAt(*this, 188, 0.0f, static_cast<std::uint16_t>(b - st.facing) > 32768, 6.0f);
            turnTarget(*this) = st.moveDir;
            turnTarget2(*this) = b;
            turnFrames(*this) = 3;
            setTurnRateToAngle(b);
        } else {
            std::int32_t from = 4;
            if (st.speed <= 4352) {
                // A slower run enters the motion later: one frame for each 256 below 4352, at most
                // frame 10. Speed 3584 gives 3 + 4 = 7.
                from = (4352 - st.speed) / 256 + 4;
                if (from > 10)
                    from = 10;
            }
            startAt(*this, 288, static_cast<float>(from), mirrorOf(*this), 8.0f);
            st.motionSpeed = st.speed;
            turnTarget2(*this) = a;
            st.facing = b;
            turnFrames(*this) = 3;
        }
        postSyncEvent(4);
        return 1;
    }
    if (bm <= 6144) {
        // The ball ahead.
        if (motion == 285) {
            if (d8(a, st.facing) > 48 && d8(refDir(*this), st.facing) < 32) {
                startAt(*this, 289, 4.0f, mirrorOf(*this), 4.0f);
                postSyncEvent(4);
                return 1;
            }
            return 0;
        }
        if (motion == 420) {
            startAt(*this, 422, 10.0f, mirrorOf(*this), 4.0f);
            turnFrames(*this) = 4;
        } else if (motion == 422) {
            turnFrames(*this) = 4;
        } else {
            st.motionSpeed = st.speed;
            if (st.speed > 6400) {
                startAt(*this, 36, 4.0f, mirrorOf(*this), 4.0f);
                turnTarget(*this) = a;
                turnFrames(*this) = 3;
            } else if (motion != 850 && r >= 32 && r <= 95) {
                startAt(*this, 850, st.speed < 4352 ? 4.0f : 0.0f, sideOf(a, st.facing), 6.0f);
                turnTarget(*this) = a;
            } else {
                // The general turn: 849 spreads a half turn over its frames, so 33 frames give
                // 32768 / 32 = 1024 a frame.
                startAt(*this, 849, st.speed < 4352 ? 8.0f : 2.0f, sideOf(b, a), 4.0f);
                st.turnRate = static_cast<std::int16_t>(32768 / frameCountOf(849));
                turnTarget(*this) = a;
                turnFrames(*this) = 3;
            }
        }
        postSyncEvent(4);
        return 1;
    }
    if (fm <= 8192 && r >= 60) {
        std::int32_t m = 0;
        // The mean of two ability percentages less the penalty: 70 and 50 with a penalty of 10
        // give 50. A negative result is set to 0 before the cast, since -5 would become 65531 as
        // an unsigned value.
        const std::int32_t chance = (abilityPercentA(*this) + abilityPercentB(*this)) / 2 - st.speedPenalty;
        if (st.speed > 6400 || (st.speed > 5376 && !gameRandomPercent(static_cast<std::uint16_t>(chance < 0 ? 0 : chance))))
            m = 1072;
        else if (motionClassA())
            m = d8(b, st.facing) > 32 ? 295 : 303;
        else
            m = 192;
        startAt(*this, m, 0.0f, static_cast<std::uint16_t>(b - st.moveDir) > 32768, 4.0f);
        st.motionSpeed = st.speed;
        turnTarget(*this) = a;
        turnFrames(*this) = 3;
        if (m == 295) {
            // Motion 295 turns in two stages: first toward the ball's place four frames ahead,
            // then to a, kept in turnTarget2. These values replace the ones set just above.
            turnTarget(*this) = ballPointAngle(*this, 4);
            blend(*this, 6);
            anime->f.frameStep *= 0.8f;
            anime->f.mirror = sideOf(st.moveDir, st.facing) ? 1 : 0;
            turnTarget2(*this) = a;
        } else {
            st.turnRate = static_cast<std::int16_t>(16384 / frameCountOf(m));
        }
        postSyncEvent(4);
        return 1;
    }
    if (motion == 1) {
        startAt(*this, 1, 40.0f, mirrorOf(*this), 4.0f);
        turnTarget(*this) = b;
    }
    motion = plMotionId(anime);
    auto rateOver = [&](std::int32_t m) {
        // Counts how many game frames the motion lasts at the current frameStep, so it has to run
        // after startAt. A quarter turn is divided by that count, which is at least 1.
        const std::int32_t n = plMotionFrameCount(frameCount(m) - 2, anime->f.frameStep) + 1;
        return static_cast<std::int16_t>(16384 / (n > 0 ? n : 1));
    };
    if (motion == 276 || motion == 287 || motion == 420) {
        turnTarget(*this) = a;
        // The facing is moved before the tests below, so it has changed even when they return 0.
        st.facing = plTurnTowardScaled(4096, st.facing, static_cast<std::uint16_t>(st.moveDir + sOf(*this) * 16384));
        if (d8(a, st.moveDir) <= 16) {
            if (st.speed < 1024)
                return 0;
            startAt(*this, 303, 0.0f, sideOf(st.moveDir, a), 4.0f);
            st.motionSpeed = st.speed;
        } else {
            if (d8(st.facing, b) >= 48)
                return 0;
            startAt(*this, 295, 2.0f, sideOf(st.moveDir, st.facing), 4.0f);
            turnTarget(*this) = ballPointAngle(*this, 4);
            turnTarget2(*this) = a;
            st.turnRate = rateOver(295);
        }
        turnFrames(*this) = 3;
        postSyncEvent(4);
        return 1;
    }
    if (motion == 421) {
        st.facing = plTurnTowardScaled(4096, st.facing, static_cast<std::uint16_t>(st.moveDir + sOf(*this) * 16384));
        anime->f.mirror = sideOf(st.moveDir, b) ? 1 : 0;
        // No new motion is started here: 421 jumps to its marked frame on the side of the ball,
        // and the short blend hides the jump.
        anime->setFrame(static_cast<float>(mark(*this)));
        blend(*this, 4);
        turnFrames(*this) = 3;
        postSyncEvent(4);
        return 1;
    }
    if (st.speed > 6400) {
        // With the ball almost straight behind, its side is unsteady, so motion 198 passes on its
        // own mirror.
        const bool keep = motion == 198 && d8(b, st.moveDir) >= 116;
        startAt(*this, 1072, 0.0f, keep ? mirrorOf(*this) : sideOf(st.moveDir, b), 4.0f);
        turnTarget(*this) = a;
        st.motionSpeed = st.speed;
        st.turnRate = rateOver(1072);
        turnFrames(*this) = 3;
        postSyncEvent(4);
        return 1;
    }
    if (motion == 0 || motion == 423)
        return 0;
    if (d8(a, b) <= 32 && d8(b, st.facing) < 32 && r <= 96) {
        if (st.speed < 1024)
            return 0;
        startAt(*this, 303, 0.0f, sideOf(st.moveDir, b), 4.0f);
        turnTarget(*this) = a;
        st.motionSpeed = st.speed;
        turnFrames(*this) = 3;
    } else if (d8(b, st.facing) <= 32 && r >= 48 && r <= 80) {
        startAt(*this, 850, st.speed < 4352 ? 6.0f : 0.0f, sideOf(a, st.facing), 4.0f);
        turnTarget(*this) = a;
    } else {
        startAt(*this, 295, 0.0f, sideOf(st.moveDir, b), 6.0f);
        turnTarget(*this) = ballPointAngle(*this, 4);
        // The rate is derived from turnTarget, which therefore has to be set first.
        setTurnRateToAngle(turnTarget(*this));
        turnTarget2(*this) = a;
        turnFrames(*this) = 3;
    }
    postSyncEvent(4);
    return 1;
}

}  // namespace game
