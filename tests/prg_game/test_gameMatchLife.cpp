// A match that cannot be built leaves nothing behind; an ended match draws
// no more numbers while its object still exists; the state of the last
// match's announcements does not reach the next.
#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameTeamManager.h"

namespace {

// A match object whose second side cannot be made.
class NoSecondSide : public demoManager {
public:
    game::TeamManager* makeTeam(int side) override { return side == 1 ? nullptr : demoManager::makeTeam(side); }
};

}  // namespace

TEST(GameMatchLife, AFailedSideFailsTheBuildAndLeavesNoManager)
{
    gametest::ScreenStandIn screen;
    auto* d = new NoSecondSide();
    EXPECT_EQ(game::Manager::current(), d);
    EXPECT_FALSE(d->init());
    EXPECT_NE(d->teams[0], nullptr);
    // As the creator does with a refused match: the children built so far,
    // then the object.
    sysActor::killChildren(d);
    EXPECT_TRUE(d->children.empty());
    delete d;
    EXPECT_EQ(game::Manager::current(), nullptr);
    EXPECT_EQ(demoManager::instance(), nullptr);
    EXPECT_EQ(game::gameMatch(), nullptr);
    // The next match builds as usual.
    gametest::Match match;
    ASSERT_TRUE(match.build());
    EXPECT_NE(match.manager->teams[1], nullptr);
    match.end();
}

TEST(GameMatchLife, AnEndedMatchDrawsNoNumbersBeforeItGoes)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    ASSERT_NE(m->randomSwitch, nullptr);
    EXPECT_TRUE(m->canEnd());
    EXPECT_EQ(game::Manager::current(), m) << "the object stays until its destructor";
    EXPECT_EQ(m->randomSwitch, nullptr);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gameMatchRandom(1000), 0u);
    match.end();
    EXPECT_EQ(game::Manager::current(), nullptr);
}

TEST(GameMatchLife, AnnouncementsStartAfreshInTheNextMatch)
{
    {
        gametest::Match first;
        ASSERT_TRUE(first.build());
        game::MatchState& s = first.manager->state;
        s.announcedSubs[0] = 3;
        s.announcedSubsHigh[1] = 4;
        s.teamChange[1] = 2;
        s.tacticsChange[0] = 1;
        s.tacticsChange[3] = 9;
        first.end();
    }
    gametest::Match second;
    ASSERT_TRUE(second.build());
    const game::MatchState& s = second.manager->state;
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(s.announcedSubs[side], 0);
        EXPECT_EQ(s.announcedSubsHigh[side], 0);
        EXPECT_EQ(s.teamChange[side], 0);
    }
    for (std::uint8_t b : s.tacticsChange)
        EXPECT_EQ(b, 0);
    second.end();
}
