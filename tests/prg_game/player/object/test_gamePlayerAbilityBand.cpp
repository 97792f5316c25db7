// The player's ability band: the database's grade of his block for the
// formation position of his role, lowered for a low ability 23, kept 0..9.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace {

// A 48-byte ability record with the aptitude flag of position type 4 (the
// flag sits in ability byte 5), the strong foot f and ability 23.
struct Record {
    std::uint8_t bytes[48] = {};
    Record(int foot, int ability23)
    {
        bytes[0] = static_cast<std::uint8_t>(foot);
        bytes[5] = 0x80;
        bytes[23] = static_cast<std::uint8_t>(ability23);
    }
};

}  // namespace

TEST(PlayerAbilityBand, FormationGradeOfTheRoleLoweredByAbility23)
{
    // Codes 8 and 9 are the two side positions of type 4: a player holding
    // that type's flag grades 9 there, halved (4) on the side his foot does
    // not suit (side mode 0: side 1 wants the foot bit 1, side 2 the bit 0).
    // Code 10 is of type 5, which the type-4 flag does not grade (0).
    struct Case {
        int foot, ability23;
        std::uint8_t role;
        int band;
    } cases[] = {
        {0, 60, 9, 9}, {0, 60, 8, 4}, {1, 60, 8, 9}, {1, 60, 9, 4},
        {0, 25, 9, 7},   // tens 2: two lower
        {0, 5, 9, 5},    // tens 0: four lower
        {0, 5, 8, 0},    // 4 - 4
        {0, 45, 10, 0},  // no grade, clamped at 0
        {0, 60, 0, 0},   // the keeper's code wants the flag of type 0
    };
    for (const Case& c : cases) {
        Record r(c.foot, c.ability23);
        game::Player p(0, 0, nullptr);
        p.abilities = r.bytes;
        p.st.role = c.role;
        EXPECT_EQ(p.abilityBand(), c.band) << "foot " << c.foot << " a23 " << c.ability23 << " role " << int(c.role);
    }
}
