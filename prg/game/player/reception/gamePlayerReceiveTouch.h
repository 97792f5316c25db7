#pragma once
// The first touch of a reception: the values the reception handler takes
// at the start of a frame, and the touch of each sub-state family, played
// through firstTouchDeflect at the motion's contact frame.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace plrecv {

struct Frame {
    std::int32_t a = 0;           // the receiving skill, 0..99
    std::int32_t a2 = 99;         // 99 - a
    std::uint16_t ballAngle = 0;  // plAngleToBall at the frame start
    std::int32_t f0 = 0;          // the motion frame at the frame start
    std::int32_t K = 0;           // the key (contact) frame
    std::int32_t E = 0;           // the end of the motion's action part
};

// Plays the first touch of the family (sub-state) given.
void firstTouch(game::Player& p, std::int32_t family, const Frame& fr);
// The direction of the player's last first touch (the ball's direction
// right after it).
std::uint16_t lastTouchDir(const game::Player& p);

}  // namespace plrecv
