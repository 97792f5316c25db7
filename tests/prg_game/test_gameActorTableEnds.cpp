// The actor table in every period: each side keeps its slot half for the
// whole match, side 0 in slots 1..11 and side 1 in slots 12..22, so that
// the team AI, the cursors and every per-side record that pair a side with
// its slot half read the same players after half time.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

using gametest::Match;

TEST(GameActorTableEnds, EachSideKeepsItsSlotHalfInEveryPeriod)
{
    Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // period -> the side (the id's low three bits) of slots 1..11; slots
    // 12..22 hold the other side. The halves were swapped in the second
    // half, which handed the second half's players the other side's ball
    // players and team records.
    struct Case {
        std::int8_t period;
        std::uint8_t firstSide;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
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
