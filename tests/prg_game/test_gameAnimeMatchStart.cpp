// The animation side of a match's life: the match holds the motion archives
// from its initialisation to its end, the last holder's end releases the
// situation slots, and the match start sets the update spread and the two
// start flags.
#include <gtest/gtest.h>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/gameAnime/gameAnimeMatchStart.h"
#include "prg_game/gameTestSupport.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "support/klvTestWait.h"

namespace {

class AnimeMatchHold : public anmtest::CatalogueArchives {};

TEST_F(AnimeMatchHold, TheMatchHoldsTheArchivesUntilItEnds)
{
    const std::int32_t before = anmArcUsers;
    gametest::Match match;
    ASSERT_TRUE(match.build());
    EXPECT_EQ(anmArcUsers, before + 1) << "the initialisation adds the match as a holder";
    ASSERT_TRUE(match.setUp());
    match.frame();
    // The players' channels hold the archives too; the match's own end
    // gives up its one hold.
    const std::int32_t held = anmArcUsers;
    ASSERT_TRUE(klvtest::eventually([] { return anmArcEntryReady(4); }));
    EXPECT_FALSE(gameAnimeArchivesLoading());
    EXPECT_EQ(anmArcUsers, held - 1) << "its end gives the hold up";
    EXPECT_EQ(anmArcLoadedSet(4), 223u) << "other holders remain: slot 4 stays loaded";
    anmArcUsers += 1;  // the hold that the match's own end gives up below
    match.end();
}

TEST_F(AnimeMatchHold, TheLastHoldersEndReleasesTheSituationSlots)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    ASSERT_TRUE(match.setUp());
    match.frame();
    // Only the match holds the archives now: the fixture's hold is given up.
    anmArcUsers = 1;
    ASSERT_TRUE(klvtest::eventually([] { return anmArcEntryReady(4); }));
    match.end();
    EXPECT_EQ(anmArcUsers, 0);
    anmManager* a = anmManager::peek();
    ASSERT_NE(a, nullptr);
    for (std::uint32_t slot = 4; slot <= 8; ++slot)
        EXPECT_EQ(a->archive(slot), nullptr) << "slot " << slot;
    for (std::uint32_t slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(a->isArchiveLoaded(slot)) << "the common sets stay, slot " << slot;
}

// The spread goes to 16 above 16, to 4 from 1 to 3, and to 8 otherwise;
// both start flags become 1.
TEST(AnimeMatchStart, TheUpdateSpreadIsClampedAndBothFlagsSet)
{
    const std::int32_t cases[][2] = {{0, 8}, {1, 4}, {3, 4}, {4, 8}, {9, 8}, {16, 8}, {17, 16}, {400, 16}, {-5, 8}};
    for (const auto& c : cases) {
        gameAnimeStartSettings& s = gameAnimeStartSettingsGet();
        s.updateSpread = c[0];
        s.startFlags[0] = s.startFlags[1] = 0;
        gameAnimeMatchStartSettings();
        EXPECT_EQ(s.updateSpread, c[1]) << "from " << c[0];
        EXPECT_EQ(s.startFlags[0], 1);
        EXPECT_EQ(s.startFlags[1], 1);
    }
}

}  // namespace
