#pragma once
// The stadium object data of the default stadiums.
#include <cstdint>
#include <vector>

namespace datagen {

// Stadium 1 (and every full stadium): eight floodlights on four corner
// towers and a stand flag behind each goal; the training ground: no
// lights, no flags.
std::vector<std::uint8_t> stadiumObjectData(bool trainingGround);

}  // namespace datagen
