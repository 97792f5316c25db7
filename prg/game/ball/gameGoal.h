#pragma once
// A goal: its two net triangle lists (the ball is caught by the net instead
// of flying through it) and the goal frame that the ball hits.
#include <cstdint>

#include "prg/game/gameTypes.h"

namespace game {

class Goal {
public:
    explicit Goal(std::int32_t side) : side(side) {}
    // Made twice by the manager's set-up, sides 0 and 1; none when out of
    // memory.
    static Goal* create(std::int32_t side);

    // ---- the net
    // Runs the ball's step record against the net chosen by netMode (1
    // inner, 2 outer), damping and pushing it.
    void ballStep(BallMotion* record, std::int32_t netMode);
    // Tells the drawn net cloth where the ball presses into it.
    static void pushNet(const float* position, std::int32_t goalIndex, float radius,
                        std::int32_t netMode, std::int32_t flag);

    // ---- the frame (posts and crossbar); these work on the match ball
    static void frameCollision();  // once per ball update
    static void frameHit(std::int32_t kind);  // the common after-hit step
    // Reflection off a circular frame part: normal angle, direction, speed,
    // push.
    static void reflect(std::uint16_t normal, std::uint16_t dir, std::int32_t speed, std::int32_t push);
    static std::int32_t frameHitTest(float x, float y, float z);  // 1 touches

    std::int32_t side = 0;        // side 1 mirrors x
    void* innerNet = nullptr;     // netMode 1 triangle list holder
    void* outerNet = nullptr;     // netMode 2
    std::uint8_t inNet = 0;       // 1 while the ball touches a net triangle
};

}  // namespace game
