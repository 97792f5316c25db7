#pragma once
// Impairment records (the first 11 bytes of a player entry's personal part):
// kind (0-30), grade (0-5), length, elapsed (signed bytes), four bytes,
// flags A, B and C. Turned into a duration, a level 0-2, a status 0-3 and
// the status codes the menus show.
#include <cstdint>

constexpr int kDatmanImpairKind = 0;
constexpr int kDatmanImpairGrade = 1;
constexpr int kDatmanImpairLength = 2;
constexpr int kDatmanImpairElapsed = 3;
constexpr int kDatmanImpairFlagA = 8;
constexpr int kDatmanImpairFlagB = 9;
constexpr int kDatmanImpairFlagC = 10;

// Full duration (remaining clear) or remaining duration (set). A kind,
// grade or step outside the table answers 0.
std::uint16_t datmanImpairDuration(const std::uint8_t* record, bool remaining);
int datmanImpairLevel(bool remaining, const std::uint8_t* record);
int datmanImpairStatus(const std::uint8_t* record, bool flag);
int datmanImpairCode(bool flag, const std::uint8_t* record);
// Player status code 0-13 of a personal part.
int datmanPlayerStatusCode(const std::uint8_t* personal);
