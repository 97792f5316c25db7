#pragma once
// The stadium object data of the default stadiums.
#include <cstdint>
#include <vector>

namespace datagen {

// Stadium 1 (and every full stadium): eight floodlights on four corner
// towers and a stand flag behind each goal; the training ground: no
// lights, no flags.
std::vector<std::uint8_t> stadiumObjectData(bool trainingGround);

// The weather of a stadium's description entry k (file-set index:
// variant + 2 x set index): stadium 1's rain variant (variant 1) has rain,
// its first day set (entry 0) the sun. Writes the rain switch and the sun
// switch (the third of the four values after it).
void stadiumWeather(std::uint32_t stadium, std::uint32_t k, std::uint16_t* rainSwitch, std::uint16_t* sunSwitch);

// The image record of an object texture the stadium objects look up
// (15001 the sun, 15002 the floodlight glow, 15003 the lens-flare atlas);
// empty for any other id.
std::vector<std::uint8_t> stadiumObjectTexture(std::uint16_t id);

}  // namespace datagen
