#pragma once
// The ball the keeper may take, as his catch and deflect choices see it:
// a path point a short time ahead and how it lies against him.
#include <cstdint>

namespace gameKeeper {

struct BallSituation {
    float gx = 0.0f, gy = 0.0f, gz = 0.0f;  // path point at the chosen step
    float nx = 0.0f;                        // |x| one step after the look-ahead step
    float nz = 0.0f;                        // z of that point
    std::uint16_t angG = 0;                 // angle from the keeper to (gx, gz)
    std::uint16_t angN = 0;                 // angle from the keeper to the next point
    std::uint16_t off18 = 0;                // ball direction against the point 18 frames ahead
    std::uint16_t offG = 0;                 // ball direction against angG
    std::uint16_t offN = 0;                 // ball direction against angN
    std::int32_t distPred = 0;              // from where he will be, squared
    std::int32_t distNow = 0;               // from where he is, squared
    std::int32_t reachSq = 0;               // his reach, squared
};

}  // namespace gameKeeper
