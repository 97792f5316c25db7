#pragma once
// Conversions between the engine's colour forms:
// - colour bytes: four bytes as a 32-bit colour lies in memory, byte 0 blue,
//   1 green, 2 red, 3 alpha;
// - packed colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7;
// - float colour: red, green, blue, alpha, each 0.0 to 1.0.
#include <cstdint>

// Each channel times 255, truncated toward zero; only the low 8 bits are
// kept, there is no clamping.
std::uint32_t zqColourFloatToPacked(const float rgba[4]);
// Float colour through the packed form and back (channel / 255).
void zqColourQuantise(const float in[4], float out[4]);
// Each byte times its factor, clamped to 0..255 and truncated.
void zqColourBytesScale(const std::uint8_t in[4], const float factor[4], std::uint8_t out[4]);
// Each byte minus its value; below 0 gives 0.
void zqColourBytesSubtract(const std::uint8_t in[4], const int value[4], std::uint8_t out[4]);
// A 1-5-5-5 value to colour bytes (5-bit channels shifted up by 3); alpha
// 0xFF when bit 15 is set, else 0.
void zqColour1555ToBytes4(std::uint16_t v, std::uint8_t out[4]);
void zqColour1555ToBytes3(std::uint16_t v, std::uint8_t out[3]);
void zqColourBytes3To4(const std::uint8_t in[3], std::uint8_t out[4]);
void zqColourBytes4To3(const std::uint8_t in[4], std::uint8_t out[3]);
void zqColourBytesCopy(const std::uint8_t in[4], std::uint8_t out[4]);
