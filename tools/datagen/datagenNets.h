#pragma once
// The goal nets of the default stadiums: the furniture's net models (its
// third table, part kinds 1 and 5 for the nets behind x = +52.5 and
// x = -52.5) and their cloth blocks (its fifth table, in the same order).
#include <cstdint>
#include <vector>

namespace datagen {

std::vector<std::uint8_t> goalnetModelTable();
std::vector<std::uint8_t> goalnetClothTable();

}  // namespace datagen
