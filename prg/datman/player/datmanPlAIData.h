#pragma once
// Look-up of the player AI table (file 0x04000016; the table itself is one
// of the second-stage tables, core/datmanSecondStage.h).
#include <cstdint>

constexpr int kDatmanPlAIValues = 6;

// The 28-byte record of a player id: id 0 and ids not found answer record
// 0; null while the table is empty.
const std::uint8_t* datmanPlAIRecord(std::uint32_t id);
std::uint32_t datmanPlAICount();
