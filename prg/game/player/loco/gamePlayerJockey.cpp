// The jockey: a defender facing the opposing ball player steers with the
// side-on and backing motions (864-870) once he is within 1.5 m, and
// holds, brakes or runs on otherwise.
#include <algorithm>
#include <initializer_list>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFacing.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plrun;

namespace {

// Steers a defender around his nearest opponent after dealing with other cases first: the shared
// run check, motions that must carry on and a fast straight run are handled before the opponent is
// looked up. Past them, the opponent's angle off the facing direction b picks one of three bands,
// split at 32 and 64 (in 1/256 turns, so 64 is a quarter turn), and distances decide between a
// jockey motion, a brake and the plain run. A finished loop is restarted only by a later call, so
// the steering has to be repeated while the motion lasts.
std::int32_t cls(std::uint16_t p, std::uint16_t q) { return plAngleDiff(p, q) / 256; }

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

// Starts m from frame f with a 4-frame blend unless it already plays, and
// keeps it looping.
void playLooped(Player& p, std::int32_t m, float f)
{
    // The start is tied to a change of motion, because starting on each call would pin the motion
    // at frame f.
    if (p.anime->f.motionId != m)
        p.anime->startMotionAt(m, f, mirrorOf(p), 4.0f, 2);
    else if (p.anime->isFinished())
        p.anime->loopMotion();
}

// The pick comes back through shared match state: the side's candidates are requested first, then
// the first of the pair is read. Slot 14 asks for side 0, slot 5 for side 1. A candidate outside 1
// to 22 gives null, which the caller treats as nobody to jockey.
Player* nearestOpponent(Player& p)
{
    MatchState* ms = gameMatch();
    Manager* mg = Manager::current();
    if (ms == nullptr || mg == nullptr)
        return nullptr;
    const std::uint8_t other = p.st.slot > 11 ? 0 : 1;
    plAiPickNearestTwoOfSide(&p, other, 0);
    const std::uint8_t o = ms->aiFrame.candidatePair[other][0];
    return (o >= 1 && o <= 22) ? mg->getPlayerRef(o) : nullptr;
}

}  // namespace

// a becomes the movement direction and b the facing, so he can run one way while looking another.
void Player::jockeySteer(std::int32_t aArg, std::int32_t bArg, std::int32_t speed, std::int32_t dist)
{
    if (anime == nullptr)
        return;
    const auto a = static_cast<std::uint16_t>(aArg);
    const auto b = static_cast<std::uint16_t>(bArg);
    const std::int32_t m = anime->f.motionId;
    const std::int32_t frame = plMotionFrame(anime);
    // The same pre-check as the plain run, with its exceptions for the
    // turning motions.
    if (runStepChecked(a, dist) != 0) {
        // Two thirds of the motion is tested in whole numbers: at length 30, frame 20 compares 60
        // with 60 and does not pass, frame 21 compares 63 and lets the steering go on.
        const bool goOn = inList(m, {26, 843, 844, 845, 847, 848}) &&
                          (dist < 320 || (cls(a, b) > 16 && cls(b, st.facing) <= 32) ||
                           frame * 3 > plMotionLength(anime) * 2);
        if (!goOn)
            return;
    }
    const bool arrived = hasArrived(dist, 24);
    auto brake = [&] {
        if (stopAndFace(0) != 0)
            startTurn(b);
    };
    if (inList(m, {19, 108, 109, 110, 183, 193, 282, 843})) {
        if (arrived)
            stopAndFace(0);
        else
            updateLocomotion(a, b, speed, dist);
        return;
    }
    if (inList(m, {39, 40, 41, 42, 664})) {
        if (arrived)
            stopAndFace(0);
        else
            steerRun(a, st.ballAngle, speed, dist);
        return;
    }
    if ((m == 24 && frame <= 12) || (m == 36 && frame <= plrun::mark(*this))) {
        updateLocomotion(a, b, speed, dist);
        return;
    }
    if (!inList(m, {3, 24, 36, 107, 870}) && speed > 4352 && cls(st.moveDir, st.facing) <= 32) {
        if (arrived)
            stopFacingBall();
        else
            steerRun(a, st.ballAngle, speed, dist);
        return;
    }

    // General path: against the nearest opponent.
    Player* O = nearestOpponent(*this);
    if (O == nullptr) {
        // Nobody to jockey: the plain run.
        steerRun(a, b, speed, dist);
        return;
    }
    const std::uint16_t o = angleToPoint(O->st.pos[0] + O->st.vel[0], O->st.pos[2] + O->st.vel[2]);
    // This is a squared distance, so its limits are squares as well: 50176 is 224, 65536 is 256,
    // 82944 is 288, 102400 is 320 and 147456 is 384.
    const float q = st.distSqTo[O->st.slot];
    if (!arrived && q > 147456) {
        steerRun(a, b, speed, dist);
        return;
    }
    const std::int32_t v = markerSpeedLimit(std::min(speed, 6400));
    std::int32_t cO = cls(o, b);
    const std::int32_t cA = cls(o, a);
    auto fallback = [&] { steerRun(a, b, v, dist); };
    auto holdOn = [&](std::int32_t turn, std::int32_t cap) {
        st.facing = plTurnTowardScaled(turn, st.facing, b);
        st.moveDir = a;
        accelerate(std::min(v, cap), st.speedPenalty + 12);
    };
    const bool close = arrived || dist < 128;
    // A motion already playing is held over a wider range than the one that starts it, so a small
    // shift of the opponent does not flip it. 869 starts below 32 but is held up to 47; 868 starts
    // from 64 but is held down to 49.
    if (inList(m, {868, 111, 531})) {
        const std::int32_t c = cO >= 88 ? 105 : cO;
        if (c >= 49 && close && q < 65536) {
            holdOn(2048, 1024);
            return;
        }
    } else if (m == 869) {
        if (cO < 48 && close && q < 65536) {
            holdOn(2048, 1024);
            return;
        }
    } else if (m == 916 && frame < 11) {
        holdOn(4096, 3200);
        return;
    }

    if (cO < 32) {
        if ((dist < 385 && q < 147456) || q < 65536) {
            if (arrived) {
                if (q < 50176 && cls(b, o) <= 32) {
                    if (m != 869) {
                        anime->startMotionAt(869, 6.0f, mirrorOf(*this), 4.0f, 2);
                        accelerate(std::min(v, 2048), st.speedPenalty + 12);
                    }
                } else {
                    brake();
                }
            } else if (cls(b, st.facing) <= 47 && cls(st.moveDir, st.facing) <= 23) {
                playLooped(*this, 870, isInMotionGroup0() ? 0.0f : 10.0f);
                updateMotionSpeed();
                st.moveDir = plTurnTowardScaled(8192, st.moveDir, a);
            } else {
                fallback();
            }
        } else if (arrived) {
            brake();
        } else {
            // A fixed 256 is passed in place of the real distance: with the target 600 away and
            // the opponent 300 away, the run is steered as if 256 were left.
            steerRun(a, b, v, 256);
        }
        return;
    }
    if (cO < 64) {
        if (dist < 97 || (dist < 225 && cA > 32 && isInMotionGroup39() == 0) || (q >= 65536 && v <= 4096)) {
            if (arrived)
                brake();
            else
                fallback();
        } else if (cls(b, st.facing) <= 47) {
            playLooped(*this, cA < 64 ? 864 : 867, 0.0f);
            // The 16-bit wrap tells which side the opponent is on. With o = 1000 and b = 20000 the
            // difference becomes 46536, so no mirror; as a plain negative number it would pass the
            // test. It is set on each pass here, so the side follows him while the motion loops.
            anime->f.mirror = static_cast<std::uint16_t>(o - b) <= 32768 ? 1 : 0;
            updateMotionSpeed();
            st.moveDir = plTurnTowardScaled(8192, st.moveDir, a);
        } else {
            fallback();
        }
        return;
    }
    if (inList(m, {111, 531, 868}) || (dist < 64 && q < 82944)) {
        if (q < 50176) {
            if (m != 868) {
                anime->startMotionAt(868, 0.0f, mirrorOf(*this), 4.0f, 2);
                st.facing = plTurnTowardScaled(4096, st.facing, b);
                st.moveDir = a;
                accelerate(std::min(v, 2048), st.speedPenalty + 12);
            } else if (anime->isFinished()) {
                anime->loopMotion();
            }
        } else if (arrived) {
            brake();
        } else {
            fallback();
        }
        return;
    }
    if (arrived) {
        brake();
    } else if (q <= 102400 && cls(b, st.facing) <= 47) {
        playLooped(*this, cA >= 65 ? 866 : 865, 0.0f);
        updateMotionSpeed();
        // Unlike the two narrower bands, this one also turns the facing toward b while the motion
        // plays.
        st.facing = plTurnTowardScaled(4096, st.facing, b);
        st.moveDir = plTurnTowardScaled(8192, st.moveDir, a);
    } else {
        fallback();
    }
}

}  // namespace game
