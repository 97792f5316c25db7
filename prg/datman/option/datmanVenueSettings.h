#pragma once
// The venue of the coming match as the sound reads it, from the current
// option record's condition block: the stadium byte (36) in bits 0-7 and the
// two crowd percentages (bytes 42 and 43: the stadium's side crowd values)
// in bits 16-23 and 24-31. Without an option record, the condition block's
// reset values: stadium 4, both crowds 100.
#include <cstdint>

constexpr int kDatmanCondCrowdFirst = 42;
constexpr int kDatmanCondCrowdSecond = 43;

std::uint32_t datmanVenueSettings();
