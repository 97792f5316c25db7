// The actor table after the ends are changed: in the second half and in the
// second half of extra time the first eleven slots hold side 1's players
// and slots 12..22 side 0's; in the other periods side 0 comes first.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

using gametest::Match;

TEST(GameActorTableEnds, TheFirstElevenSlotsHoldTheSideListedFirst)
{
    Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // period -> the side (the id's low three bits) of slots 1..11; slots
    // 12..22 hold the other side.
    struct Case {
        std::int8_t period;
        std::uint8_t firstSide;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    for (const Case& c : cases) {
        m->state.status.timer.period = c.period;
        m->buildActorTable();
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            const game::Player* p = m->getPlayerRef(slot);
            ASSERT_NE(p, nullptr) << "slot " << slot;
            const std::uint8_t side = slot <= 11 ? c.firstSide : static_cast<std::uint8_t>(c.firstSide ^ 1);
            EXPECT_EQ(p->st.playerId & 7, side) << "period " << int(c.period) << " slot " << slot;
            // Each player's slot byte names his entry.
            EXPECT_EQ(p->st.slot, slot) << "period " << int(c.period);
        }
    }
    m->state.status.timer.period = 0;
    m->buildActorTable();
    match.end();
}

}  // namespace
