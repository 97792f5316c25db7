/*
 * Construction passes straight to TeamPlayer; the demo fields take their in-class defaults.
 */
#include "prg/demo/demoPlayer.h"

namespace game {

DemoPlayer::DemoPlayer(std::uint8_t side, std::uint8_t index, SquadEntry* entry) : TeamPlayer(side, index, entry) {}

DemoPlayer::~DemoPlayer() = default;

}  // namespace game
