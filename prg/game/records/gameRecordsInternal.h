#pragma once
// What the records' own source files share.
#include <cstdint>

namespace game {
class Manager;
class Player;
}

void gameRecordKickTrackerReset();
void gameRecordWritersRegister();
// Event log player byte of a player (255 none) and of a match actor number.
std::uint8_t gameRecordPlayerByte(const game::Player* p);
std::uint8_t gameRecordActorByte(game::Manager* m, std::uint8_t actor);
// Truncated and clamped to 16 bits.
std::int16_t gameRecordShortOf(float v);
// The clock mark the match clock shows now.
std::uint8_t gameRecordClockMarkNow(game::Manager* m);
