#pragma once
// The proportion tables that the player-model manager loads, read into the
// form the body-proportion helpers use. Layout of a table block
// (little-endian; written by tools/lib/klvAppearanceWriter):
//   0  f32 height range start, end (cm)
//   8  f32 weight limits at the range start: lower, upper
//  16  f32 weight limits at the range end: lower, upper
//  24  f32 widths at the range start: minimum, maximum
//  32  f32 widths at the range end: minimum, maximum
//  40  f32 trunk clamp: lower limit, lower factor, upper limit, upper factor
//  56  u32 row count (at most 64), 60 u32 region count (21)
//  64  rows of 21 f32 (option index -8..7 is row index + 8)
#include <cstddef>
#include <cstdint>

#include "prg/draw/anm/plBodyScale.h"

constexpr std::size_t kPlProportionHeader = 64;
constexpr std::uint32_t kPlProportionMaxRows = 64;

// False (out untouched) for a block that is too short, claims another
// region count or more rows than it holds, or holds a value that is not a
// number.
bool plProportionTableRead(const std::uint8_t* block, std::size_t size, plProportionTable* out);
// Table i of the manager's proportion-table blocks; false while the manager
// has none or the block is refused.
bool plManagerProportionTable(std::uint32_t i, plProportionTable* out);
