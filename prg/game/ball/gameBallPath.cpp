// The ball's predicted path: 224 steps of the physics in prediction mode,
// and the queries that scan it or step beyond it.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

namespace game {

// Runs the ball's physics forward on a BallMotion copy in prediction mode, so the ball's own
// position and speed stay as they are. The frames go into the path arrays, which the scanning
// modes of findPathFrame read, so those modes need predictPath to have filled them first; mode 1
// simulates afresh instead. Answers are left in the manager's shared result point and in
// lastVspeed, so each query overwrites the one before.
std::int32_t gameBallToInt(float v);

namespace {

constexpr float kGoalLine = 13465.0f;

float* resultPoint()
{
    Manager* m = Manager::current();
    return m != nullptr ? m->actors.ballResultPoint : nullptr;
}

void setResult(float x, float y, float z)
{
    if (float* r = resultPoint()) {
        r[0] = x;
        r[1] = y;
        r[2] = z;
    }
}

bool beyondGoalLine(float x) { return std::abs(gameBallToInt(x)) >= static_cast<std::int32_t>(kGoalLine); }

}  // namespace

void Ball::predictPath(std::int32_t n)
{
    if (n > kBallPathFrames)
        n = kBallPathFrames;
    setResult(pos[0], pos[1], pos[2]);
    BallMotion copy;
    loadMotion(&copy);
    const float f = gameFrameFactor();
    for (std::int32_t i = 0; i < n; ++i) {
        step(&copy, f, true);
        setResult(copy.x, copy.y, copy.z);
        lastVspeed = copy.vspeed;
        lastSpeed = copy.speed;
        lastDir = copy.dir;
        pathSpeed[i] = copy.speed;
        pathX[i] = copy.x;
        pathY[i] = copy.y;
        pathZ[i] = copy.z;
        pathDir[i] = copy.dir;
        pathVspeed[i] = gameBallToInt(copy.vspeed);
    }
}

void Ball::stepAhead(BallMotion* record, std::int32_t n)
{
    if (record == nullptr)
        return;
    // The step below is one long step with a multiplied factor, not n short ones. A zero factor
    // must not reach step, which would replace it with 1.0 instead of gameFrameFactor.
    if (n == 0)
        n = 1;
    step(record, static_cast<float>(n) * gameFrameFactor(), true);
    setResult(record->x, record->y, record->z);
    lastVspeed = record->vspeed;
    lastSpeed = record->speed;
    lastDir = record->dir;
}

std::int32_t Ball::findPathFrame(std::int32_t h, std::int32_t mode)
{
    setResult(pos[0], pos[1], pos[2]);
    const float v0 = vspeed;
    const float hf = static_cast<float>(h);

    if (mode == 1) {
        BallMotion copy;
        loadMotion(&copy);
        const float f = gameFrameFactor();
        for (std::int32_t i = 0; i < 512; ++i) {
            step(&copy, f, true);
            setResult(copy.x, copy.y, copy.z);
            lastVspeed = copy.vspeed;
            lastSpeed = copy.speed;
            lastDir = copy.dir;
            if (i > 0 && i < kBallPathFrames) {
                pathX[i] = copy.x;
                pathY[i] = copy.y;
                pathZ[i] = copy.z;
                pathVspeed[i] = gameBallToInt(copy.vspeed);
            }
            if (h != 0) {
                // Height is negative upward. A ball that starts out rising is matched only on its
                // way down, so frames that still rise are passed over.
                if (v0 < 0.0f && copy.vspeed < 0.0f)
                    continue;
                if (beyondGoalLine(copy.x) || copy.y >= hf)
                    return i + 1;
            } else if (i > 0 && copy.y == -28.0f) {
                // The exact compare works because bounce and roll set y to -28 itself in
                // prediction mode.
                return i;
            }
        }
        return 512;
    }

    const auto answer = [&](std::int32_t i, std::int32_t result) {
        setResult(pathX[i], pathY[i], pathZ[i]);
        lastVspeed = static_cast<float>(pathVspeed[i]);
        return result;
    };
    if (h != 0) {
        for (std::int32_t i = 0; i < kBallPathFrames; ++i) {
            if (mode == 4 && pathVspeed[i] < -6016)
                continue;
            // Modes 3 and 4 accept the height on the way up too, so this stands ahead of the
            // rising test; mode 4 has already dropped frames rising faster than 6016.
            if ((mode == 4 || mode == 3) && pathY[i] >= hf)
                return answer(i, i + 1);
            if (v0 < 0.0f && pathVspeed[i] < 0)
                continue;
            if (mode == 2 && i < 48)
                continue;
            if (beyondGoalLine(pathX[i]) || pathY[i] >= hf)
                return answer(i, i + 1);
        }
    } else {
        std::int32_t seen = 0;
        for (std::int32_t i = 1; i < kBallPathFrames; ++i) {
            if (pathY[i] != -28.0f)
                continue;
            // Mode 3 wants the second ground frame, the other modes the first.
            ++seen;
            if (mode != 3 || seen == 2)
                return answer(i, i);
        }
    }
    const MatchState* st = gameMatch();
    const std::int32_t lx = st != nullptr ? st->ballLandingPoint[0] : 32767;
    const std::int32_t lz = st != nullptr ? st->ballLandingPoint[1] : 0;
    // Nothing matched: the match's landing point stands in, with x 32767 when there is no match
    // state, and the height comes from the last path frame.
    setResult(static_cast<float>(lx), pathY[kBallPathFrames - 1], static_cast<float>(lz));
    lastVspeed = static_cast<float>(pathVspeed[kBallPathFrames - 1]);
    return kBallPathFrames;
}

}  // namespace game
