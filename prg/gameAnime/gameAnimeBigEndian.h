#pragma once
// Big-endian records of the cut-scene state for the retry recorder and the
// saved cut-scene state: every field is widened to a four-byte slot (16-bit
// values in its first two bytes, bytes in its first byte, the rest zero), so
// the stored form depends neither on byte order nor on padding. Native
// records are little-endian with natural alignment; padding reads back zero.
#include <cstdint>

// Sizes of the native and big-endian forms.
constexpr std::uint32_t beSetupASize = 72, beSetupAPacked = 272;
constexpr std::uint32_t beSetupBSize = 66, beSetupBPacked = 264;
constexpr std::uint32_t beActorTableSize = 288, beActorTablePacked = 412;
constexpr std::uint32_t bePathSize = 144, bePathPacked = 212;
constexpr std::uint32_t beEventScriptSize = 20, beEventScriptPacked = 44;

void beSetupAToBig(std::uint8_t* out, const std::uint8_t* native);
void beSetupAFromBig(std::uint8_t* native, const std::uint8_t* in);
void beSetupBToBig(std::uint8_t* out, const std::uint8_t* native);
void beSetupBFromBig(std::uint8_t* native, const std::uint8_t* in);
void beActorTableToBig(std::uint8_t* out, const std::uint8_t* native);
void beActorTableFromBig(std::uint8_t* native, const std::uint8_t* in);
void bePathToBig(std::uint8_t* out, const std::uint8_t* native);
void bePathFromBig(std::uint8_t* native, const std::uint8_t* in);
void beEventScriptToBig(std::uint8_t* out, const std::uint8_t* native);
void beEventScriptFromBig(std::uint8_t* native, const std::uint8_t* in);

// Helpers of the other converters.
void beStoreVec3(const float* v, std::uint8_t* out);
void beLoadVec3(const std::uint8_t* in, float* v);
void beStoreVec2(std::uint8_t* out, const float* v);
void beLoadVec2(const std::uint8_t* in, float* v);
std::uint32_t beLoadU32(const std::uint8_t* in);
void beStoreU16(std::uint16_t value, std::uint8_t* out);
