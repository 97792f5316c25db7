// The squads' stamina at the start of a match: what the set-up gives every
// squad entry from his stamina ability, his condition and the match's
// stamina factor, and the speed penalty a player runs with as he tires.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

using game::SquadEntry;

constexpr std::uint32_t kCondition = 167;  // entry byte: the player's condition, 0 to 4

// One squad entry: its stamina ability (ability byte 5), its condition and
// the stamina the set-up must give it at factor 10 and at factor 7, each
// worked as 20 x b x (200a + t + 120 x (e + 3 x (2 - c))).
struct Row {
    int side;
    int index;
    int ability;
    int condition;
    std::uint32_t atTen;
    std::uint32_t atSeven;
};

// a = 70, c = 2: t = 14700, e = 40: 14000 + 14700 + 4800 = 33500.
// a = 55, c = 4: t = 14700, e = 10: 11000 + 14700 + 120 x (10 - 6) = 26180.
// a = 80, c = 1: t = 80 x 440 - 14000 = 21200, e = 60: 16000 + 21200 + 7560 = 44760.
// a = 40, c = 0: t = 14700, e = 0: 8000 + 14700 + 720 = 23420.
const Row kRows[] = {
    {0, 0, 70, 2, 6700000, 4690000},  {0, 1, 55, 4, 5236000, 3665200}, {0, 2, 80, 1, 8952000, 6266400},
    {1, 5, 40, 0, 4684000, 3278800},  {1, 20, 70, 2, 6700000, 4690000},  // a bench player too
    {0, 31, 55, 4, 5236000, 3665200},
};

const Row* rowOf(int side, int index)
{
    for (const Row& r : kRows)
        if (r.side == side && r.index == index)
            return &r;
    return nullptr;
}

// A match whose squads carry the rows' abilities and conditions, built and
// not yet set up.
bool buildShaped(gametest::Match& match)
{
    match.shapePlayer = [](int side, int index, klvtools::DatmanPlayerFields& f) {
        if (const Row* r = rowOf(side, index))
            f.abilities[3] = static_cast<std::uint8_t>(r->ability);  // ability byte 5
    };
    if (!match.build())
        return false;
    for (const Row& r : kRows)
        match.manager->teams[r.side]->squad[r.index].setByte(kCondition, static_cast<std::uint8_t>(r.condition));
    return true;
}

void expectStamina(const SquadEntry& e, std::uint32_t want, const char* what)
{
    EXPECT_EQ(e.word(SquadEntry::kCounter), want) << what;
    EXPECT_EQ(e.word(SquadEntry::kMaximum), want) << what;
    EXPECT_EQ(e.word(SquadEntry::kCap), want) << what;
}

}  // namespace

TEST(MatchSquadStamina, TheSetUpGivesEverySquadEntryItsStamina)
{
    ASSERT_EQ(datmanOptionCurrent(), nullptr) << "no option record: the factor is its reset value, 10";
    gametest::Match match;
    ASSERT_TRUE(buildShaped(match));
    for (const Row& r : kRows)
        ASSERT_EQ(match.manager->teams[r.side]->squad[r.index].byte(SquadEntry::kWorkingAbility + 5) & 0x7F, r.ability)
            << "the squad player carries his stamina ability";
    ASSERT_TRUE(match.setUp());
    for (const Row& r : kRows)
        expectStamina(match.manager->teams[r.side]->squad[r.index], r.atTen, "factor 10");
    // Every one of the 32 entries of both sides gets a stamina of his own.
    for (game::TeamManager* t : match.manager->teams)
        for (const SquadEntry& e : t->squad)
            EXPECT_GT(e.word(SquadEntry::kMaximum), 100u);
}

TEST(MatchSquadStamina, TheStaminaFactorComesFromTheMatchSettings)
{
    datmanOptionRecord* record = datmanOptionCurrentCreate();
    ASSERT_EQ(record, datmanOptionCurrent());
    record->condition[kDatmanCondStaminaFactor] = 7;
    {
        gametest::Match match;
        ASSERT_TRUE(buildShaped(match));
        ASSERT_TRUE(match.setUp());
        for (const Row& r : kRows)
            expectStamina(match.manager->teams[r.side]->squad[r.index], r.atSeven, "factor 7");
    }
    datmanOptionCurrentDestroy(record);
}

TEST(MatchSquadStamina, MatchModesOneToThreeKeepTheSquadsStamina)
{
    for (std::uint8_t mode : {1, 2, 3}) {
        gametest::Match match;
        ASSERT_TRUE(buildShaped(match));
        match.manager->state.status.setByte(0, mode);
        SquadEntry& e = match.manager->teams[0]->squad[0];
        e.setWord(SquadEntry::kCounter, 1234);
        e.setWord(SquadEntry::kMaximum, 5678);
        e.setWord(SquadEntry::kCap, 4321);
        ASSERT_TRUE(match.setUp());
        EXPECT_EQ(e.word(SquadEntry::kCounter), 1234u) << int(mode);
        EXPECT_EQ(e.word(SquadEntry::kMaximum), 5678u) << int(mode);
        EXPECT_EQ(e.word(SquadEntry::kCap), 4321u) << int(mode);
        match.manager->state.status.setByte(0, 0);
    }
}

namespace {

class MatchStaminaPenalty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(game::gameFrameFactor(), 1.0f) << "the penalties below are worked at 60 frames a second";
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
};

}  // namespace

TEST_F(MatchStaminaPenalty, FreshPlayersRunWithoutPenaltyUntilHalfTheirStaminaIsGone)
{
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = spread.player(slot);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->st.speedPenalty, 0) << "at kick-off, slot " << slot;
        EXPECT_EQ(p->st.staminaPenalty2, 0) << "at kick-off, slot " << slot;
    }
    // Fifteen seconds of sprinting: his reserve runs low and his stamina
    // drains, but stays above half the maximum.
    game::Player* runner = spread.player(4);
    const std::uint32_t maximum = runner->data->word(SquadEntry::kMaximum);
    ASSERT_EQ(runner->data->word(SquadEntry::kCounter), maximum);
    runner->markedSlot = 0;
    for (int frame = 0; frame < 900; ++frame) {
        runner->st.speed = 7400;
        gameAiStaminaStep();
        gameAiRefreshFitnessSlowdown();
        ASSERT_EQ(runner->st.speedPenalty, 0) << "frame " << frame;
    }
    const std::uint32_t left = runner->data->word(SquadEntry::kCounter);
    EXPECT_LT(left, maximum) << "sprinting costs stamina";
    EXPECT_GE(left, maximum / 2);
}

TEST_F(MatchStaminaPenalty, BelowHalfItsMaximumTheStaminaSlowsThePlayer)
{
    game::Player* p = spread.player(7);
    // Maximum 6,700,000: h = 3,350,000, steps of h / 20 = 167,500 for the
    // speed penalty and h / 30 = 111,666 for the second one.
    struct Case {
        std::uint32_t stamina;
        int speedPenalty;
        int second;
    };
    const Case cases[] = {
        {3350000, 0, 0},    // half: no penalty yet
        {3349999, 0, 0},    // 1 below: less than a step
        {2010000, 8, 12},   // 1,340,000 below: 8 and 12 steps
        {1, 19, 30},        // 3,349,999 below
        {0, 20, 30},        // empty: the whole penalty
    };
    p->data->setWord(SquadEntry::kMaximum, 6700000);
    p->data->setWord(SquadEntry::kCounter, 6700000);
    gameAiRefreshFitnessSlowdown();
    const std::int32_t fresh = p->st.topSpeed;
    for (const Case& c : cases) {
        p->data->setWord(SquadEntry::kCounter, c.stamina);
        gameAiRefreshFitnessSlowdown();
        EXPECT_EQ(p->st.speedPenalty, c.speedPenalty) << c.stamina;
        EXPECT_EQ(p->st.staminaPenalty2, c.second) << c.stamina;
        EXPECT_EQ(p->st.topSpeed, fresh - 16 * c.speedPenalty) << c.stamina;
    }
}
