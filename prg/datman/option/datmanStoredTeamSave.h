#pragma once
// The ten stored team settings records (the team information's squads,
// 10 x 500 bytes) travel in the option data behind the database's option
// section (datmanOptionSave.h), so that the settings file keeps them:
//
// Section (little-endian), from the first multiple of 4 behind the option
// section's packed block:
//   0   magic "KDTS"
//   4   16-bit version (1), 6 16-bit record count (10)
//   8   32-bit record size (500)
//   12  32-bit packed size
//   16  the ten records, deflated (one zlib stream)
//
// Reading takes the records only from a section whose magic, version,
// count and sizes match, which lies within the option data and which
// inflates to exactly ten records; anything else (an older file without
// the section too) leaves the records in memory as they are.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kDatmanStoredTeamsHeader = 16;
constexpr std::uint16_t kDatmanStoredTeamsVersion = 1;

// Where the section starts in option data of `size` bytes whose option
// section is in place; 0 when there is none or it leaves no room.
std::size_t datmanStoredTeamsOffset(const std::uint8_t* optionData, std::size_t size);
// `records`: the 5000 bytes of the ten records. Both answer whether the
// section was written / taken.
bool datmanStoredTeamsWrite(std::uint8_t* optionData, std::size_t size, const std::uint8_t* records);
bool datmanStoredTeamsRead(const std::uint8_t* optionData, std::size_t size, std::uint8_t* records);
