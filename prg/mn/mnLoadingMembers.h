#pragma once
// The match set-up as the loading screen's member panels read it: each
// side's team id and name and its eleven, one row a player.
#include <cstdint>

struct mnLoadingMemberRow {
    std::uint32_t id = 0;
    std::uint8_t number = 0;        // shirt number
    std::uint8_t positionCode = 0;  // formation position code 0..40
    std::int32_t group = 0;         // its position group (the icon's cell)
    const char* name = nullptr;     // null when the record holds none
};

// The side's team id of the match set-up (-1 without one).
std::int32_t mnLoadingTeamId(std::int32_t side);
// Place 0..10 of the side's eleven; false without a match set-up.
bool mnLoadingMember(std::int32_t side, std::int32_t place, mnLoadingMemberRow* out);
