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

// The gallery's stored match: the team ids and, per side, eleven player
// records (name, position group, shirt number); the team names are kept
// with it as the match showed them (no table gives a team's name by id). Teams and rows of the
// member panels come from it while the main status is the gallery's (12).
struct mnGalleryPlayer {
    char name[64] = {};
    std::int32_t group = 0;
    std::uint8_t number = 0;
};
struct mnGalleryMatch {
    std::int32_t teamIds[2] = {-1, -1};
    char teamNames[2][64] = {};
    mnGalleryPlayer players[2][11];
};
// The stored match of the gallery, null when none is held.
const mnGalleryMatch* mnGalleryMatchRecord();
