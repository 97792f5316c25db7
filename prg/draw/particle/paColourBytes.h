#pragma once
// A particle's colour as four bytes for the drawing side.
#include <cstdint>

class paParticle;

// Colour group `group` (0..2) of the particle, each channel (0..1) times
// `value`, as bytes alpha 0xFF, red, green, blue (within 0..255). Another
// group gives black.
void particleColourBytes(const paParticle& particle, std::int32_t group, float value, std::uint8_t out[4]);
