#pragma once
// The trick gestures of the controlled player: the match's one record of
// the gesture reader, with the bit set of recognised gestures that the
// trick start reads.
#include <cstdint>

namespace game {

struct plTrickGestures {
    std::uint8_t owner = 255;  // slot whose input is read
    std::uint8_t idle = 0;
    std::uint8_t pressA = 0, pressB = 0;  // double presses of 0x400 and 0x200
    std::uint8_t timerA = 0, timerB = 0;
    std::int32_t rollState = 0, rollSide = 0, rollAngle = 0, rollTimer = 0;
    std::uint8_t tapForward = 0, tapForwardTimer = 0;
    std::uint8_t tapBack = 0, tapBackTimer = 0;
    std::uint8_t flick = 0, flickTimer = 0;
    std::uint16_t flickAngle = 0;
    std::uint8_t lift = 0, liftTimer = 0;
    std::uint32_t mask = 0;  // gameTrickMask
};

// The record of the current match (a new match starts from a clear one).
plTrickGestures& gameTrickGestures();

}  // namespace game
