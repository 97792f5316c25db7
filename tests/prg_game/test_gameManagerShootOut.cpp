// A period that ends in a shoot-out orders both sides' kickers with the
// smaller of the two counts of players who may take part.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameTeamManager.h"

TEST(GameManagerShootOut, OnlyThoseOnThePitchWhoMayPlayCount)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[0];
    for (int i = 0; i < kGameSquadSize; ++i)
        t->order[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(gameShootOutCount(t), 11);
    t->squad[3].setByte(game::SquadEntry::kAvailable, 1);  // sent off
    t->squad[7].setByte(64, 1);                            // gone from the match
    t->squad[20].setByte(64, 1);                           // on the bench: no matter
    EXPECT_EQ(gameShootOutCount(t), 9);
    t->order[5] = 40;  // an order entry past the squad names nobody
    EXPECT_EQ(gameShootOutCount(t), 8);
    EXPECT_EQ(gameShootOutCount(nullptr), 0);

    // Both orders are built with the smaller count.
    game::TeamManager* u = m->teams[1];
    for (int i = 0; i < kGameSquadSize; ++i)
        u->order[i] = static_cast<std::uint8_t>(i);
    t->order[5] = 5;
    ASSERT_EQ(gameShootOutCount(t), 9);
    ASSERT_EQ(gameShootOutCount(u), 11);
    auto expected0 = std::make_unique<game::TeamManager>(0);
    auto expected1 = std::make_unique<game::TeamManager>(1);
    std::copy(t->order, t->order + kGameSquadSize, expected0->order);
    std::copy(u->order, u->order + kGameSquadSize, expected1->order);
    for (int i = 0; i < kGameSquadSize; ++i) {
        expected0->squad[i].setByte(game::SquadEntry::kAvailable, t->squad[i].byte(game::SquadEntry::kAvailable));
        expected0->squad[i].setByte(64, t->squad[i].byte(64));
        expected1->squad[i].setByte(game::SquadEntry::kAvailable, u->squad[i].byte(game::SquadEntry::kAvailable));
        expected1->squad[i].setByte(64, u->squad[i].byte(64));
    }
    game::gameTeamShootOutOrder(expected0.get(), 9);
    game::gameTeamShootOutOrder(expected1.get(), 9);
    gameBuildShootOutOrders(m);
    EXPECT_TRUE(std::equal(t->formationOrder, t->formationOrder + kGameSquadSize, expected0->formationOrder));
    EXPECT_TRUE(std::equal(u->formationOrder, u->formationOrder + kGameSquadSize, expected1->formationOrder));
    // The eleven kick in reverse line-up order.
    EXPECT_EQ(u->formationOrder[0], 10);
    EXPECT_EQ(t->formationOrder[0], 10);
    match.end();
}
