#pragma once
// The run helpers under plAiRunTo: wanted speed and the course-hold check.
#include <cstdint>

namespace game {
class Player;
}

void plAiSetRunSpeed(game::Player* player, float x, float z);
void plAiCheckHoldCourse(game::Player* player, float D);
