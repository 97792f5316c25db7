#pragma once
// The 26 bench figures: two rows of 13 figure models from the crowd data
// file's second and third tables, each wearing a texture chosen by its
// place in the row.
//
// Choices made here:
// - Each of the two tables is a pack of 13 figure models, given in place
//   (world coordinates); figure i of a row is its item i. A figure is a
//   stadium render object (part kind 6, draw priority 153) of the core's
//   render-object list, shown with the others at the end of the set-up.
// - Its texture id goes to the model's first texture slot as a numeric
//   key.
// - The variant figures: the stadium parameters' second seven values hold
//   them: values 1 to 3 are the three positions (0 to 9 in each row; 255
//   or any value past 9 names none), value 4 the variant (255 taken as 0).
#include <cstdint>

class stCore;
class stPackView;
struct stStadiumParams;

constexpr std::uint32_t kStBenchRowLength = 13;

// The texture id of figure i (0 to 12) of a row.
std::uint32_t stBenchFigureTexture(const stStadiumParams* params, std::uint32_t i);
