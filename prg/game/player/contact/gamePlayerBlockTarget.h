#pragma once
// The block target record: whom a block technique is aimed at and what the
// starters need to know of him. It lives on the selector's stack for one
// call; the starters receive it as their record argument.
#include <cstdint>

struct plBlockTarget {
    std::uint8_t slot = 0;        // the target opponent's slot
    std::uint16_t angle = 0;      // direction from the player to him
    std::int32_t distSq = 0;      // squared distance to him (1/256 m), truncated
    float speedFactor = 0.0f;     // 0.9 to 1.1 frame factors by ability 3
    std::uint8_t contest = 0;     // the player may challenge him for the ball
    std::uint8_t targetKick = 0;  // he is in a kicking motion (111, 531, 969)
    std::uint8_t shoulder = 0;    // the two run shoulder to shoulder
};
