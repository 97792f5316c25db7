// Card notes, the two players a stoppage request carries, the consequences
// the entry into the dead-ball state draws from the notes, and reading the
// notes back.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

constexpr std::uint32_t kCautionsByte = 65;
constexpr std::uint32_t kDismissalsByte = 66;

bool noted(const game::MatchState* ms, std::uint32_t code) { return (ms->events.mask[code / 32] >> (code % 32)) & 1u; }

class StoppageNotes : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->referees, nullptr);
        ms->events.clear();
    }
    void post(std::uint32_t code, std::uint32_t firstNumber, std::uint32_t secondNumber = 0)
    {
        game::gameSituationNote n;
        n.code = code;
        n.firstId = firstNumber != 0 ? m->getPlayerRef(firstNumber)->st.playerId : gameNoneId;
        n.secondId = secondNumber != 0 ? m->getPlayerRef(secondNumber)->st.playerId : gameNoneId;
        ms->events.post(n);
    }
    game::Manager* m = nullptr;
};

TEST_F(StoppageNotes, FoulCodesReadTheFouledPlayerFirst)
{
    post(12, 7, 15);  // fouler 7, fouled 15
    post(0, 9, 10);   // scorer 9, credited 10
    EXPECT_EQ(gameSituationFirstPlayer(12), 15);
    EXPECT_EQ(gameSituationSecondPlayer(12), 7);
    EXPECT_EQ(gameSituationFirstPlayer(0), 9);
    EXPECT_EQ(gameSituationSecondPlayer(0), 10);
    EXPECT_EQ(gameSituationFirstPlayer(47), 0) << "past the last player code";
    // A foul stoppage names its players; any other stoppage does not.
    post(11, 4, 18);
    ms->status.setByte(game::MatchStatus::kStoppageReason, kStoppageOut);
    EXPECT_EQ(gameFoulFirstPlayer(), 255);
    EXPECT_EQ(gameFoulSecondPlayer(), 255);
    ms->status.setByte(game::MatchStatus::kStoppageReason, kStoppageFoul);
    EXPECT_EQ(gameFoulFirstPlayer(), 18);
    EXPECT_EQ(gameFoulSecondPlayer(), 4);
}

TEST_F(StoppageNotes, FlagsAreClearedTestedAndListedByTheirPlayers)
{
    post(0, 9, 10);
    post(12, 7, 15);
    post(28, 5);
    std::uint8_t flags[48];
    gameSituationFlags(flags);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[12], 1);
    EXPECT_EQ(flags[28], 1);
    EXPECT_EQ(flags[1], 0);
    std::uint8_t players[96] = {};
    EXPECT_EQ(gameSituationPlayers(players, flags), 5u);
    EXPECT_EQ(players[0], 9);
    EXPECT_EQ(players[1], 10);
    EXPECT_EQ(players[2], 15) << "the foul code's first player is the fouled one";
    EXPECT_EQ(players[3], 7);
    EXPECT_EQ(players[4], 5);
    const std::uint8_t foulCodes[] = {11, 12, 13};
    EXPECT_FALSE(gameSituationAny(foulCodes, 3, flags, 7, 255)) << "7 is the second player of code 12";
    EXPECT_TRUE(gameSituationAny(foulCodes, 3, flags, 15, 7));
    EXPECT_TRUE(gameSituationAny(nullptr, 0, flags, 255, 255));
    gameSituationClear(nullptr, 0, flags, 9, 255);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[12], 1);
    EXPECT_EQ(flags[28], 1);
    gameSituationClear(foulCodes, 3, flags, 255, 255);
    EXPECT_EQ(flags[12], 0);
    EXPECT_EQ(flags[28], 1);
}

TEST_F(StoppageNotes, TheCardOfAStoppageByGradeAndWhoWasCarded)
{
    game::Player* carded = m->getPlayerRef(7);
    game::Player* other = m->getPlayerRef(15);
    ASSERT_NE(carded->data, nullptr);
    std::uint8_t* foul = m->referees->foulRecord.bytes;
    foul[game::refrec::kVictimId] = other->st.playerId;
    struct Case {
        std::uint8_t level, cautions;
        bool fouled;  // the carded player is the fouled one
        std::uint8_t reason;
        bool withF;
        std::uint32_t code;
    } cases[] = {
        {3, 0, false, kStoppageFoul, true, 24},   // a first caution
        {3, 1, false, kStoppageFoul, true, 25},   // a second caution
        {4, 0, false, kStoppageFoul, true, 26},   // sent off
        {3, 0, true, kStoppageFoul, true, 20},    // the fouled player booked
        {3, 0, true, kStoppageOut, true, 24},     // not a foul stoppage
        {4, 0, true, kStoppageFoul, false, 26},   // offside: never counted as fouled
    };
    for (const Case& c : cases) {
        ms->events.clear();
        carded->data->setByte(kCautionsByte, c.cautions);
        foul[game::refrec::kCardLevel] = c.level;
        foul[game::refrec::kVictimId] = c.fouled ? carded->st.playerId : other->st.playerId;
        ms->start.card.present = 1;
        ms->start.card.id = carded->st.playerId;
        gameNoteCard(m, c.reason, c.withF);
        for (std::uint32_t k = 20; k <= 27; ++k)
            EXPECT_EQ(noted(ms, k), k == c.code) << "code " << k << " case " << c.code;
        EXPECT_EQ(gameSituationFirstPlayer(c.code), 7);
    }
    ms->events.clear();
    ms->start.card.present = 0;
    gameNoteCard(m, kStoppageFoul, true);
    EXPECT_EQ(ms->events.mask[0], 0u) << "no card record, no note";
}

TEST_F(StoppageNotes, ARequestCarriesTheFirstTwoNotedPlayersOnly)
{
    post(29, 5);
    post(21, 3);
    post(25, 4);
    for (std::uint32_t n : {3u, 4u, 5u})
        for (std::uint32_t i = 0; i < 56; ++i)
            m->getPlayerRef(n)->data->setByte(16 + i, static_cast<std::uint8_t>(n * 10 + i));
    gameEventStoppageRequest r;
    gameStoppageCarryPlayers(m, &r);
    EXPECT_EQ(r.carried[0], 3) << "code 21 comes first";
    EXPECT_EQ(r.carried[1], 4);
    EXPECT_EQ(r.carriedData[0][0], 30);
    EXPECT_EQ(r.carriedData[0][55], 30 + 55);
    EXPECT_EQ(r.carriedData[1][7], 47);
    EXPECT_EQ(r.cardState, 0) << "nothing spills over the card byte";
    // Back from a peer: numbers outside 1..22 are ignored.
    r.carriedData[1][0] = 200;
    r.carried[0] = 40;
    gameStoppageRestoreCarried(m, r);
    EXPECT_EQ(m->getPlayerRef(4)->data->byte(16), 200);
    EXPECT_EQ(m->getPlayerRef(3)->data->byte(16), 30);
}

TEST_F(StoppageNotes, ASendingOffTakesThePlayerOffAndAFoulAwardsTheFouledSide)
{
    game::Player* p = m->getPlayerRef(8);
    game::Player* fouled = m->getPlayerRef(16);
    ASSERT_NE(p->data, nullptr);
    const std::uint8_t dismissals = p->data->byte(kDismissalsByte);
    m->cursors->cursor[0].held = 8;
    post(26, 8);
    post(13, 8, 16);
    gameApplySituationConsequences(m);
    EXPECT_EQ(p->data->byte(kDismissalsByte), dismissals + 1);
    EXPECT_EQ(p->data->byte(game::SquadEntry::kLeavingB), 1);
    EXPECT_EQ(p->data->byte(game::SquadEntry::kInPlay), 0);
    EXPECT_EQ(p->st.active, 0);
    EXPECT_EQ(m->cursors->cursor[0].held, 255) << "no cursor holds him";
    EXPECT_EQ(ms->restart.sentOffCount, 1);
    EXPECT_EQ(ms->restart.foulAward[0], 3);
    EXPECT_EQ(ms->restart.foulAward[1], fouled->st.side);
    EXPECT_EQ(ms->restart.foulAward[2], fouled->st.playerId >> 3);
    EXPECT_EQ(ms->restart.foulAward[3], 1);
}

// The foul the referee blew for, and one he waved on and books now, count
// against their offenders: the foul points the referee worked out when he
// judged them become the offenders' own (the card levels of their later
// fouls start from them). A player of no noted foul keeps his points.
TEST_F(StoppageNotes, AFoulsPointsCountAgainstItsOffenderOnceNoted)
{
    game::Player* blown = m->getPlayerRef(7);
    game::Player* waved = m->getPlayerRef(19);
    game::Player* bystander = m->getPlayerRef(3);
    // The pending total the referee stores with a judged foul: the 16-bit
    // word at byte 46 of the squad entry, after the points at 44.
    auto setPending = [](game::Player* p, std::uint16_t v) {
        p->data->setByte(46, static_cast<std::uint8_t>(v));
        p->data->setByte(47, static_cast<std::uint8_t>(v >> 8));
    };
    for (game::Player* p : {blown, waved, bystander})
        gameSetFoulPoints(p, 20);
    setPending(blown, 55);
    setPending(waved, 41);
    setPending(bystander, 90);
    ASSERT_EQ(gamePendingFoulPoints(blown), 55);
    game::RefereeManager& ref = *m->referees;
    ref.foulRecord.bytes[game::refrec::kOffenderId] = blown->st.playerId;
    ref.foulRecord.bytes[game::refrec::kVictimId] = m->getPlayerRef(15)->st.playerId;
    std::uint8_t* saved = ref.advantageRecord.bytes + game::refrec::kSavedFoul;
    saved[2] = waved->st.playerId;
    saved[3] = m->getPlayerRef(4)->st.playerId;
    post(12, 7, 15);  // fouler 7, fouled 15
    gameApplySituationConsequences(m);
    EXPECT_EQ(gameFoulPoints(blown), 55);
    EXPECT_EQ(gameFoulPoints(waved), 20) << "his foul is not noted yet";
    ms->events.clear();
    post(17, 19, 4);  // held back and booked now: fouler 19, fouled 4
    gameApplySituationConsequences(m);
    EXPECT_EQ(gameFoulPoints(waved), 41);
    EXPECT_EQ(gameFoulPoints(bystander), 20) << "not an offender of a noted foul";
}

}  // namespace

namespace {

TEST_F(StoppageNotes, TheGoalLineCheckOfABallOutOverAGoalLine)
{
    ASSERT_NE(m->ball, nullptr);
    game::Ball& b = *m->ball;
    struct Case {
        std::uint8_t outKind;
        std::uint16_t state, sub;
        float height, z;
        std::int32_t frameHit;
        std::uint8_t toucher;  // the out toucher's number
        std::uint8_t log0, log1;
        bool want;
    } cases[] = {
        {3, 4, 0, 0.0f, 5159.0f, 0, 0, 0, 0, true},
        {4, 9, 0, 0.0f, -5160.0f, 0, 0, 0, 0, false},   // on the edge of the area
        {3, 10, 0, -1000.0f, 2800.0f, 0, 0, 0, 0, true},
        {3, 10, 0, -1200.0f, 2800.0f, 0, 0, 0, 0, false},  // too high
        {3, 13, 0, 0.0f, 9000.0f, 2, 0, 0, 0, true},     // off the frame
        {3, 13, 0, 0.0f, 0.0f, 3, 0, 0, 0, false},
        {3, 2, 0, 0.0f, 0.0f, 2, 0, 0, 0, false},
        // Corners: kind 5 goes to number 12's side.
        {5, 11, 4, 0.0f, 7000.0f, 0, 12, 0, 0, true},     // their keeper, near his goal
        {5, 11, 9, 0.0f, 7600.0f, 0, 12, 0, 0, false},
        {5, 11, 10, 0.0f, 2500.0f, 0, 15, 0, 0, true},    // a team-mate of 12, close in
        {6, 11, 13, 0.0f, 2500.0f, 0, 15, 0, 0, false},   // kind 6 goes to number 1's side
        {5, 11, 5, 0.0f, 100.0f, 0, 12, 0, 0, false},
        {6, 13, 11, 0.0f, 100.0f, 0, 3, 3, 16, true},     // off the frame between the sides
        {6, 13, 11, 0.0f, 100.0f, 0, 3, 3, 4, false},
        {7, 4, 0, 0.0f, 0.0f, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        ms->outKind = c.outKind;
        b.outTouchKind = c.state;
        b.outPrevTouchKind = c.sub;
        b.frameHitKind = c.frameHit;
        ms->stoppageSpot[1] = c.height;
        ms->stoppageSpot[2] = c.z;
        ms->status.setByte(79, c.toucher);
        ms->gameToucherLog[0] = c.log0;
        ms->gameToucherLog[1] = c.log1;
        EXPECT_EQ(m->goalLineCheck(), c.want) << int(c.outKind) << " state " << c.state << " sub " << c.sub
                                               << " z " << c.z;
    }
}

}  // namespace
