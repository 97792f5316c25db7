#pragma once
// The team data the selection pages read: a team's five parameters as the
// pentagon takes them (a word and a byte), a team's display name and the
// league names of the category lists.
#include <cstdint>

// The five team ratings packed as the pages read them: ratings 0 to 3 in
// bytes 0 to 3 of the word (least significant first), rating 4 in the
// byte. Ids 298 and 299 read the match set-up's side records; negative ids
// and 0xFFFF give zeros.
void datmanTeamParams(std::int32_t team, std::uint32_t* word, std::uint8_t* byte);
// The name of a team record (its first 70 bytes, cut at the first zero),
// "" when the team has no record. The buffer holds at least 71 bytes.
const char* slTeamNameOf(std::int32_t team, char* buffer71);
// The name of a league of the competition tables.
const char* leagueNameGet(std::int32_t league);
