// The stamina the running and turning steps cost a player.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// Where the player's data keeps the signed sum of his stamina changes, which goes negative as he
// spends.
constexpr std::uint32_t kSpent = 436;

class PlayerStamina : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
    }
    // The data words are unsigned, so the cast is what lets a negative sum compare equal to values
    // such as -500.
    std::int32_t word(game::Player* p, std::uint32_t at) { return static_cast<std::int32_t>(p->data->word(at)); }
    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
};

TEST_F(PlayerStamina, OpenPlayCostsTheScaledAmountNeverBelowEmpty)
{
    game::Player* p = s.player(5);
    ASSERT_NE(p->data, nullptr);
    // A fixed factor makes the expected numbers exact: -200 x 2.5 = -500, so 10000 falls to 9500.
    game::gameMatch()->clock.frameFactor = 2.5f;
    struct Case {
        std::int32_t before, amount, after, spent;
    } cases[] = {
        {10000, -200, 9500, -500},  // scaled by the frame factor
        {10000, -333, 9168, -832},  // -832.5 truncates toward zero
        {300, -400, 0, -1000},      // the counter stops at empty, the sum does not
    };
    for (const Case& c : cases) {
        p->data->setWord(game::SquadEntry::kCounter, static_cast<std::uint32_t>(c.before));
        // The sum accumulates over calls, so it is cleared to let each case see its own cost
        // alone.
        p->data->setWord(kSpent, 0);
        p->addStamina(c.amount);
        EXPECT_EQ(word(p, game::SquadEntry::kCounter), c.after) << c.before << " " << c.amount;
        EXPECT_EQ(word(p, kSpent), c.spent) << c.before << " " << c.amount;
    }
}

TEST_F(PlayerStamina, NothingIsSpentOutsideOpenPlay)
{
    game::Player* p = s.player(14);
    p->data->setWord(game::SquadEntry::kCounter, 5000);
    p->data->setWord(kSpent, 0);
    gameSetPhase(m, 1);
    p->addStamina(-400);
    EXPECT_EQ(word(p, game::SquadEntry::kCounter), 5000);
    EXPECT_EQ(word(p, kSpent), 0);
    // The same call in phase 0 must cost something, which shows that the phase alone held the
    // counter at 5000 above.
    gameSetPhase(m, 0);
    p->addStamina(-400);
    // The frame factor is not set in this test, so only the direction of the change is checked.
    EXPECT_LT(word(p, game::SquadEntry::kCounter), 5000);
}

}  // namespace
