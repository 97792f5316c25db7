#pragma once
// The values the box-save gates hand to the motion choice.
#include <cstdint>

namespace game {
class Player;
}

namespace gameKeeper {

struct BoxSavePlan {
    game::Player* o = nullptr;  // the opposing lead player
    game::Player* n = nullptr;  // the opponent nearest the keeper
    float b[3] = {};            // the path point the save aims at
    std::int32_t q = 0;         // keeper's squared distance to it
    std::int32_t nq = 0;        // keeper's squared distance to n
    std::int32_t a = 0;         // opponent angle
    std::int32_t k = 0;         // the opponent is about to strike
    std::int32_t press = 0;
    std::int32_t pressFrames = 0;
    std::int32_t bd = 0;        // ball direction against his ball angle
    std::int32_t f = 0;         // look-ahead step
    std::uint16_t runAngle = 0;
    std::uint16_t angleToB = 0;
};

}  // namespace gameKeeper
