/*
 * Reads a team's ratings and name from the database or the match set-up and hands them over in the
 * forms the selection pages use. Ids without a team give zeros or an empty name.
 */
#include "prg/select/slTeamData.h"

#include <cstring>

#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "zq/zqUnbuilt.h"

namespace {
constexpr int kNameBytes = 70;
}

void datmanTeamParams(std::int32_t team, std::uint32_t* word, std::uint8_t* byte)
{
    std::uint8_t r[5] = {};
    if (team >= 0 && team != 0xFFFF)
        datmanTeamRatings(team, r);
    // Ratings 1, 2, 3, 4, 5 give the word 0x04030201 and the byte 5. Either output pointer may be
    // null.
    if (word != nullptr)
        *word = std::uint32_t(r[0]) | std::uint32_t(r[1]) << 8 | std::uint32_t(r[2]) << 16 | std::uint32_t(r[3]) << 24;
    if (byte != nullptr)
        *byte = r[4];
}

const char* slTeamNameOf(std::int32_t team, char* buffer)
{
    buffer[0] = 0;
    if (team < 0 || team == 0xFFFF)
        return buffer;
    const std::uint8_t* rec = nullptr;
    if (team == 298 || team == 299) {
        if (const datmanSideRecord* side = datmanSideRecordOf(team - 298))
            rec = side->teamRecord;
    } else {
        rec = datmanTeamRecordAt(team);
    }
    if (rec == nullptr)
        return buffer;
    // The name may fill all 70 bytes without a zero; the terminator then goes to buffer[70], hence
    // the 71 bytes.
    std::size_t n = 0;
    while (n < kNameBytes && rec[n] != 0)
        ++n;
    std::memcpy(buffer, rec, n);
    buffer[n] = 0;
    return buffer;
}

const char* leagueNameGet(std::int32_t)
{
    // Stands for the competition tables' league names, which come with the
    // competition modes; the exhibition shows no league list yet.
    KLV_UNBUILT();
    return "";
}
