#pragma once
// The staff data of the default stadiums: the staff file, the staff
// placement tables, the bench figures and the staff textures.
#include <cstdint>
#include <vector>

#include "tools/lib/klvStadiumWriter.h"

namespace datagen {

// The staff file (0x4000023): the person block (a body model, motions 0 to
// 139 of the motion catalogue, 32 places by the two benches), 24 paletted
// 64 x 128 kit images (compressed), the 26 figure models.
std::vector<std::uint8_t> staffFileData();
// The placement tables of stadium 1 (set-up block 1): areas for the
// scene types 1, 2, 3 and 5.
std::vector<std::uint8_t> staffPlacementTables();
// The crowd data file's tables 1 and 2: two rows of 13 bench figures.
klvtools::StadiumPackItem benchFigureRow(std::uint32_t row);
// The crowd data file's first table: the figure billboards 12190 to 12195,
// 12199 (the crowd's ready mark, the fourth family's billboard), the bench
// textures 12171, 12172 and 12181.
std::vector<std::uint8_t> staffTextureTable();

}  // namespace datagen
