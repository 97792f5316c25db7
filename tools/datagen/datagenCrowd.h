#pragma once
// The crowd of the default stadiums: the layout of stadium 1's eight stands
// and the 32 crowd models, as the crowd data file's tables 13 and 14.
#include <cstdint>
#include <vector>

#include "tools/lib/klvStadiumWriter.h"

namespace datagen {

// Appends the layout table and the model table to the crowd data file's
// tables (which must hold tables 0 to 12 already).
void appendCrowdTables(std::vector<klvtools::StadiumPackItem>* tables);

// Stadium 1's layout, and the model of list kind x 8 + variant.
std::vector<std::uint8_t> crowdLayoutStadium1();
std::vector<std::uint8_t> crowdModel(std::uint32_t kind, std::uint32_t variant);

}  // namespace datagen
