#pragma once
// The ten choices of the match environment setting page and where they go:
// the saved option bytes (the 16-bit entry at 12 and bytes 16-24 of the
// option block) and the match set-up words of the match settings record
// (words at 0, 4, 8 and 12; the extra flags word at 234).
#include <cstdint>

// Items: group 0 items 0-6, then group 1 items 0-2.
constexpr std::int32_t kSlEnvItems = 10;
constexpr std::int32_t kSlEnvGroup0Items = 7;
constexpr std::int32_t kSlEnvGroup1Items = 3;
// Entry counts of the ten items.
extern const std::int32_t kSlEnvCounts[kSlEnvItems];
// The stadium item's table: twelve stadium ids, the last one (12) standing
// for a random stadium of the first eleven.
extern const std::uint8_t kSlEnvStadiums[12];
constexpr std::uint8_t kSlEnvRandomStadium = 12;
constexpr std::int32_t kSlEnvStadiumItem = 6;

// Match settings record offsets of the set-up words and the extra flags.
constexpr int kSlSetupWord0 = 0;
constexpr int kSlSetupWord1 = 4;
constexpr int kSlSetupWord2 = 8;
constexpr int kSlSetupWord3 = 12;
constexpr int kSlExtraFlags = 234;

// Saved bytes out of range take their defaults (the 16-bit entry at 12 and
// bytes 16-24; byte 24 must be a stadium of the table). Answers whether
// anything was repaired; null does nothing.
bool slEnvOptionCheck(std::uint8_t* block);
// The entries of the ten items from a (checked) option block.
void slEnvChoicesLoad(const std::uint8_t* block, std::int32_t out[kSlEnvItems]);
// Writes the ten entries into the option block and the match settings
// record (either may be null), applies the team conditions and draws the
// random stadium. `stadiumToRecord` also makes the chosen stadium the one
// the match reads (a flow without the stadium page).
void slEnvChoicesStore(const std::int32_t choice[kSlEnvItems], std::uint8_t* block, std::uint8_t* settings,
                       bool stadiumToRecord);
