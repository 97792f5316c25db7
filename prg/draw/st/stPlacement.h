#pragma once
// The stadium's placement tables (the stadium core's data slot 2), read by
// the staff and crowd placement. The block starts with fourteen 32-bit
// offsets relative to the block: four tables of kind 0 (offsets at bytes
// 8, 12, 0 and 4 for tables 0 to 3), three of kind 1 (bytes 28, 32, 20),
// two of kind 2 (bytes 48, 52; the table at byte 24 is not used) and one of
// kind 3 (byte 16); the offsets at bytes 40 and 44 name two further blocks.
// A table is a 32-bit record count and records of 52 bytes whose bytes 48
// to 51 are four small values.
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kStPlacementHeaderSize = 56;
constexpr std::uint32_t kStPlacementRecordSize = 52;

// Publishes the tables of the block. A table whose offset or count runs
// past the block is refused with an error (it reads as empty) and the
// answer is false; a null block empties every table and clears the loaded
// flag.
bool stPlacementSelect(const std::uint8_t* block, std::size_t size);
bool stPlacementLoaded();
// The record count of a table (0 for an unknown kind or table).
std::uint32_t stPlacementCount(std::uint32_t kind, std::uint32_t table);
// The record's 52 bytes (null past the count).
const std::uint8_t* stPlacementRecord(std::uint32_t kind, std::uint32_t table, std::uint32_t record);
// Byte 48 + k of the record (0 past the count or for k above 3).
std::uint8_t stPlacementValue(std::uint32_t kind, std::uint32_t table, std::uint32_t record, std::uint32_t k);
// The two further blocks (offsets at bytes 40 and 44) and the bytes from
// there to the end of the block; null when unbound.
const std::uint8_t* stPlacementFurther(std::uint32_t i, std::size_t* size);
