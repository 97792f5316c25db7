// The situation notes of a foul stoppage and of a foul held back for the
// advantage.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"

namespace {

constexpr int kFoulCategory = 2;  // codes 11..18
constexpr std::uint32_t kCautionsByte = 65;

bool noted(const game::MatchState* ms, std::uint32_t code) { return (ms->events.mask[code / 32] >> (code % 32)) & 1u; }

class FoulNotes : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->referees, nullptr);
        fouler = m->getPlayerRef(7);
        fouled = m->getPlayerRef(15);
        ASSERT_NE(fouler, nullptr);
        ASSERT_NE(fouled, nullptr);
        ASSERT_NE(fouler->data, nullptr);
        fouled->st.attackDir = 1;
        ms->events.clear();
        ms->restart.foulClass = 0;
        // Midfield: no penalty area.
        ms->stoppageSpot[0] = 0.0f;
        ms->stoppageSpot[2] = 0.0f;
    }
    // A foul the referee decided with a card level (1 no card .. 4 a
    // sending-off); by default an ordinary foul from the contact score.
    void foul(std::uint8_t cardLevel, std::uint8_t foulKind = 0)
    {
        std::uint8_t* b = m->referees->foulRecord.bytes;
        b[game::refrec::kCardLevel] = cardLevel;
        b[game::refrec::kFoulKind] = foulKind;
        b[game::refrec::kOffenderId] = fouler->st.playerId;
        b[game::refrec::kVictimId] = fouled->st.playerId;
    }
    void heldBack(std::uint8_t cardLevel, std::uint8_t outcome)
    {
        std::uint8_t* a = m->referees->advantageRecord.bytes;
        a[game::refrec::kSavedFoul + 0] = cardLevel;
        a[game::refrec::kSavedFoul + 1] = 4;
        a[game::refrec::kSavedFoul + 2] = fouler->st.playerId;
        a[game::refrec::kSavedFoul + 3] = fouled->st.playerId;
        a[game::refrec::kAdvantageOutcome] = outcome;
        ms->clock.modeByte1 = 0;
    }
    game::Manager* m = nullptr;
    game::Player* fouler = nullptr;
    game::Player* fouled = nullptr;
};

TEST_F(FoulNotes, TheCardLevelGivesTheCodeWithFoulerFirstAndFouledSecond)
{
    // The kind of the foul (0 contact score, 1 hand, 2 contact frame, 3
    // obstruction) does not choose the code: the card level does.
    struct Case {
        std::uint8_t level;
        std::uint8_t foulKind;
        std::uint8_t cautions;
        std::uint32_t code;
        std::uint8_t value1;
    };
    const Case cases[] = {
        {1, 0, 0, 11, 13}, {1, 3, 0, 11, 13}, {2, 0, 0, 12, 13}, {2, 1, 0, 12, 13}, {3, 0, 0, 13, 3},
        {3, 2, 1, 14, 3},  {4, 0, 0, 15, 3},  {4, 4, 1, 15, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " kind " << int(c.foulKind) << " cautions "
                                        << int(c.cautions));
        ms->events.clear();
        fouler->data->setByte(kCautionsByte, c.cautions);
        foul(c.level, c.foulKind);
        gameNoteFoul(m);
        for (std::uint32_t k = 11; k <= 18; ++k)
            EXPECT_EQ(noted(ms, k), k == c.code) << k;
        EXPECT_EQ(ms->events.firstNumbers[kFoulCategory], 7);
        EXPECT_EQ(ms->events.secondNumbers[kFoulCategory], 15);
        EXPECT_EQ(ms->events.values1[kFoulCategory], c.value1);
        EXPECT_FALSE(noted(ms, 19));
        EXPECT_FALSE(noted(ms, 47));
    }
}

TEST_F(FoulNotes, AFoulInTheAreaTheFouledPlayerAttacksAddsCodeNineteen)
{
    foul(2);
    ms->stoppageSpot[0] = 11000.0f;  // inside the area at positive x
    ms->stoppageSpot[2] = 1000.0f;
    gameNoteFoul(m);
    EXPECT_TRUE(noted(ms, 12));
    EXPECT_EQ(ms->events.values1[kFoulCategory], 3);
    EXPECT_TRUE(noted(ms, 19));
    // The same spot when the fouled player defends that area.
    ms->events.clear();
    fouled->st.attackDir = -1;
    gameNoteFoul(m);
    EXPECT_TRUE(noted(ms, 12));
    EXPECT_EQ(ms->events.values1[kFoulCategory], 13);
    EXPECT_FALSE(noted(ms, 19));
}

TEST_F(FoulNotes, FoulClassFourAddsCodeFortySevenAndTheStoppageCarriesTheNotes)
{
    foul(4, 4);
    ms->restart.foulClass = 4;
    gameDecideStoppage(m, kStoppageFoul);
    EXPECT_TRUE(noted(ms, 15));
    EXPECT_TRUE(noted(ms, 47));
}

// The referee keeps the offender's new foul points apart until the foul
// stoppage books them: an ordinary foul without a card must be booked too,
// or no run of such fouls ever earns a card.
TEST_F(FoulNotes, AnOrdinaryFoulsStoppageBooksTheOffendersFoulPoints)
{
    constexpr std::uint32_t kPendingPointsByte = 46;
    fouler->data->setByte(44, 0);  // foul points so far
    fouler->data->setByte(45, 0);
    fouler->data->setByte(kPendingPointsByte, 30);
    fouler->data->setByte(kPendingPointsByte + 1, 0);
    fouler->data->setByte(kCautionsByte, 0);
    foul(1, 0);  // from the contact score, no card
    gameDecideStoppage(m, kStoppageFoul);
    EXPECT_TRUE(noted(ms, 11));
    EXPECT_EQ(ms->events.values1[kFoulCategory], 13) << "no replay for a foul without a card in midfield";
    // Entering the dead-ball state applies what the notes say.
    gameApplySituationConsequences(m);
    EXPECT_EQ(gameFoulPoints(fouler), 30);
}

TEST_F(FoulNotes, NoCardLevelNotesNothing)
{
    // No decided foul (the record's card level still 0).
    foul(0);
    gameNoteFoul(m);
    EXPECT_EQ(ms->events.mask[0], 0u);
    EXPECT_EQ(ms->events.mask[1], 0u);
}

TEST_F(FoulNotes, AHeldBackFoulIsNotedByItsClassAndCards)
{
    struct Case {
        std::uint8_t cardLevel;
        std::uint8_t cautions;
        std::uint8_t outcome;
        std::uint32_t code;  // 48: nothing
    };
    const Case cases[] = {
        {3, 0, 1, 16}, {3, 1, 1, 17}, {4, 0, 1, 18}, {4, 1, 1, 18}, {2, 0, 1, 48}, {3, 0, 0, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << int(c.cardLevel) << " cautions " << int(c.cautions)
                                        << " outcome " << int(c.outcome));
        ms->events.clear();
        fouler->data->setByte(kCautionsByte, c.cautions);
        heldBack(c.cardLevel, c.outcome);
        gameNoteAdvantageFoul(m);
        for (std::uint32_t k = 11; k <= 18; ++k)
            EXPECT_EQ(noted(ms, k), k == c.code) << k;
        if (c.code != 48) {
            EXPECT_EQ(ms->events.firstNumbers[kFoulCategory], 7);
            EXPECT_EQ(ms->events.secondNumbers[kFoulCategory], 15);
            EXPECT_EQ(ms->events.values1[kFoulCategory], 10);
        }
    }
}

TEST_F(FoulNotes, OffsideAndBallOutStoppagesBookAHeldBackFoul)
{
    heldBack(4, 1);
    gameDecideStoppage(m, kStoppageOffside);
    EXPECT_TRUE(noted(ms, 7));
    EXPECT_TRUE(noted(ms, 18));
    heldBack(3, 1);
    gameDecideStoppage(m, kStoppageOut);
    EXPECT_FALSE(noted(ms, 7));
    EXPECT_TRUE(noted(ms, 16));
}

}  // namespace

namespace {

TEST_F(FoulNotes, CodesEightNineAndTenExcludeEachOther)
{
    auto post = [&](std::uint32_t code) {
        game::gameSituationNote n;
        n.code = code;
        ms->events.post(n);
    };
    post(2);
    post(8);
    post(9);
    EXPECT_FALSE(noted(ms, 8));
    EXPECT_TRUE(noted(ms, 9));
    post(10);
    EXPECT_FALSE(noted(ms, 9));
    EXPECT_TRUE(noted(ms, 10));
    post(8);
    EXPECT_TRUE(noted(ms, 8));
    EXPECT_FALSE(noted(ms, 10));
    EXPECT_TRUE(noted(ms, 2)) << "other codes stay";
}

}  // namespace
