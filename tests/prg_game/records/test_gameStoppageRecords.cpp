// What a stoppage and its set piece leave in the records: the referee check
// logs the foul of a foul stoppage with its card bits, the cards of the
// players the flags name and the player flagged offside, and the team
// blocks count them; the kick that takes a free kick or a corner is logged
// with its set piece, and a corner counts for the side that took it.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes recordOf(gameEventEntry e)
{
    const std::uint8_t* r = gameEventLogRecord(e);
    if (r == nullptr)
        return {};
    return Bytes(r, r + gameEventLogKindLength(r[0]));
}

std::uint8_t byteOf(const game::Player* p) { return gameEventPlayerByte(p->st.side, p->st.playerId >> 3); }

// Sets one of the 48 event flags with the two players its pair names
// (match actor numbers; flags 11-18 name the offender first).
void setFlag(game::MatchState& s, int flag, std::uint8_t first, std::uint8_t second)
{
    s.events.mask[flag / 32] |= 1u << (flag % 32);
    const int pair = game::gameEventCategory(static_cast<std::uint32_t>(flag));
    if (flag >= 11 && flag <= 18) {
        s.events.firstNumbers[pair] = first;
        s.events.secondNumbers[pair] = second;
    } else {
        s.events.secondNumbers[pair] = first;
        s.events.firstNumbers[pair] = second;
    }
}

class StoppageRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        m->state.stoppageSpot[0] = -4000.0f;
        m->state.stoppageSpot[2] = 1500.0f;
    }
    void TearDown() override { s.match.end(); }
    // A fresh set of records, then the first frame of a stoppage.
    void stop(std::uint8_t reason)
    {
        m->state.status.setByte(game::MatchStatus::kStoppageReason, reason);
        m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
        gameRefereeCheck(m);
    }
    void fresh()
    {
        m->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
        m->state.events.mask[0] = m->state.events.mask[1] = 0;
        gameRecordSetup(m);
        first = gameEventLogLast() + 1;
    }
    int logged() const { return gameEventLogLast() + 1 - first; }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    gameEventEntry first = 0;
};

// A foul stoppage logs one foul of the offender on the fouled player at the
// stop position, its card bits from the flag the referee blew for: 11 and
// 12 no card, 13 a caution, 14 a caution of a cautioned player (the second
// yellow and the red), 15 a sending-off; flag 19 (in the area) adds 8.
TEST_F(StoppageRecords, AFoulStoppageLogsTheFoulWithItsCardsForTheOffendersSide)
{
    struct Case {
        int flag;
        bool inArea;
        std::uint8_t bits;
        int yellow, red;
    };
    const Case cases[] = {
        {11, false, 0, 0, 0}, {12, false, 0, 0, 0}, {13, false, 1, 1, 0},
        {14, false, 6, 1, 1}, {15, false, 4, 0, 1}, {11, true, 8, 0, 0},
    };
    game::Player* offender = s.player(5);
    game::Player* fouled = s.player(14);
    const std::uint16_t cell = gamePitchCell(-4000.0f, 1500.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << (c.inArea ? " in the area" : ""));
        fresh();
        setFlag(m->state, c.flag, 5, 14);
        if (c.inArea)
            setFlag(m->state, 19, 0, 0);
        stop(kStoppageFoul);
        ASSERT_EQ(logged(), 1);
        EXPECT_EQ(recordOf(first), (Bytes{7, byteOf(offender), std::uint8_t(cell), std::uint8_t(cell >> 8),
                                          byteOf(fouled), c.bits, 0, 0}));
        const gameTeamStatsCounts& h = gameTeamStats(0).header;
        EXPECT_EQ(h.fouls, 1);
        EXPECT_EQ(h.yellow, c.yellow);
        EXPECT_EQ(h.red, c.red);
        EXPECT_EQ(gameTeamStats(1).header.fouls, 0) << "the fouled side committed nothing";
        // A stoppage is told once, on its first frame.
        gameRefereeCheck(m);
        EXPECT_EQ(logged(), 1);
    }
}

// An ordinary foul (foul kind 0, from the contact score) is noted under no
// foul flag: its foul is taken from the referee's foul record, without a
// card.
TEST_F(StoppageRecords, AFoulWithoutAFoulFlagIsTakenFromTheRefereesRecord)
{
    fresh();
    m->referees->foulRecord.bytes[game::refrec::kFoulKind] = 0;
    m->referees->foulRecord.bytes[game::refrec::kOffenderId] = s.player(16)->st.playerId;
    m->referees->foulRecord.bytes[game::refrec::kVictimId] = s.player(3)->st.playerId;
    stop(kStoppageFoul);
    ASSERT_EQ(logged(), 1);
    const std::uint16_t cell = gamePitchCell(-4000.0f, 1500.0f);
    EXPECT_EQ(recordOf(first), (Bytes{7, byteOf(s.player(16)), std::uint8_t(cell), std::uint8_t(cell >> 8),
                                      byteOf(s.player(3)), 0, 0, 0}));
    EXPECT_EQ(gameTeamStats(1).header.fouls, 1);
    EXPECT_EQ(gameTeamStats(0).header.fouls, 0);
}

// Cards of fouls the referee played on over (flags 16-18) are logged for
// each player they name as the second form of a foul, counted as cards
// alone; a player named only by a foul flag without a card gets nothing.
TEST_F(StoppageRecords, CardsTheFlagsNameAreLoggedOnceForEachPlayer)
{
    fresh();
    setFlag(m->state, 16, 7, 20);
    stop(kStoppageOut);
    const std::uint16_t cell = gamePitchCell(-4000.0f, 1500.0f);
    // The ball out of play first, then the caution of the player of flag 16.
    ASSERT_EQ(logged(), 2);
    EXPECT_EQ(recordOf(first)[0], 9);
    EXPECT_EQ(recordOf(first + 1),
              (Bytes{8, byteOf(s.player(7)), std::uint8_t(cell), std::uint8_t(cell >> 8), 255, 1, 0, 0}));
    EXPECT_EQ(gameTeamStats(0).header.yellow, 1);
    EXPECT_EQ(gameTeamStats(0).header.fouls, 0) << "a card alone is no foul";
    EXPECT_EQ(gameTeamStats(1).header.yellow, 0);

    fresh();
    setFlag(m->state, 17, 7, 20);
    stop(kStoppageOut);
    ASSERT_EQ(logged(), 2);
    EXPECT_EQ(recordOf(first + 1)[5], 6) << "flag 17: a caution of a cautioned player";
    EXPECT_EQ(gameTeamStats(0).header.yellow, 1);
    EXPECT_EQ(gameTeamStats(0).header.red, 1);

    fresh();
    setFlag(m->state, 12, 7, 20);
    stop(kStoppageOut);
    EXPECT_EQ(logged(), 1) << "the ball out of play alone";
}

// An offside stoppage logs the player the referee flagged at the stop
// position; it counts as an offside and a foul of his side.
TEST_F(StoppageRecords, AnOffsideLogsTheFlaggedPlayerForHisSide)
{
    fresh();
    m->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 16;
    stop(kStoppageOffside);
    ASSERT_EQ(logged(), 1);
    const std::uint16_t cell = gamePitchCell(-4000.0f, 1500.0f);
    EXPECT_EQ(recordOf(first), (Bytes{6, byteOf(s.player(16)), std::uint8_t(cell), std::uint8_t(cell >> 8)}));
    EXPECT_EQ(gameTeamStats(1).header.offsides, 1);
    EXPECT_EQ(gameTeamStats(1).header.fouls, 1);
    EXPECT_EQ(gameTeamStats(0).header.offsides, 0);

    // Nobody flagged: nothing to log.
    fresh();
    m->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 0;
    stop(kStoppageOffside);
    EXPECT_EQ(logged(), 0);
}

// The kick that takes a set piece carries it in the kick record's flags
// (bits 0-1: 3 a free kick, 2 a corner kick); a corner played as a pass
// counts for the taker's side, near or far by the side of the pitch in its
// attacking frame; kicks of other restarts and of open play carry none.
TEST_F(StoppageRecords, ASetPieceKickIsLoggedWithItsSetPiece)
{
    struct Case {
        std::uint8_t restartKind;
        std::uint16_t touchKind;
        float z;
        std::uint8_t kind, bits;
        int near, far;
    };
    // Side 1 in the first half: s = 1 - 2 x ((0 + 1) mod 2) = -1, so a
    // corner at z > 0 is from its near side (z x s < 0).
    const Case cases[] = {
        {1, 1, 1000.0f, 11, 3, 0, 0},    // a free kick passed
        {1, 4, 1000.0f, 10, 3, 0, 0},    // a free kick shot
        {5, 3, 1000.0f, 11, 3, 0, 0},    // the free kick after an offside
        {3, 3, 8700.0f, 11, 2, 1, 0},    // a corner crossed from the near side
        {3, 1, -8700.0f, 11, 2, 0, 1},   // a corner passed from the far side
        {3, 4, 8700.0f, 10, 0, 0, 0},    // a corner struck as a shot
        {6, 7, 1000.0f, 11, 0, 0, 0},    // a goal kick
        {0, 1, 1000.0f, 11, 0, 0, 0},    // a pass in open play
    };
    game::Player* taker = s.player(15);
    game::Ball* b = s.ball();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "restart kind " << int(c.restartKind) << ", touch kind " << c.touchKind);
        fresh();
        m->state.restartKind = c.restartKind;
        b->pos[0] = 12000.0f;
        b->pos[2] = c.z;
        b->kick(taker, 8192, 0, 0.0f);
        b->setLastToucher(c.touchKind);
        gameRecordPlayCheck(m);
        m->state.restartKind = 0;
        ASSERT_EQ(logged(), 1);
        const Bytes r = recordOf(first);
        EXPECT_EQ(r[0], c.kind);
        EXPECT_EQ(r[1], byteOf(taker));
        EXPECT_EQ(r[5] & 3, c.bits);
        const gameEventEntry end = gameStatsLogEnd();
        EXPECT_EQ(gameStatsCountTeam(1, 0, end, 19), c.bits == 3 ? 1 : 0) << "free kicks of the taker's side";
        EXPECT_EQ(gameStatsCountTeam(0, 0, end, 19), 0);
        const gameTeamStatsCounts& h = gameTeamStats(1).header;
        EXPECT_EQ(h.cornersNear, c.near);
        EXPECT_EQ(h.cornersFar, c.far);
        gameTeamStatsBlock rebuilt;
        gameTeamStatsRebuild(&rebuilt, 1);
        EXPECT_EQ(rebuilt.header.cornersNear, c.near);
        EXPECT_EQ(rebuilt.header.cornersFar, c.far);
        EXPECT_EQ(gameTeamStats(0).header.cornersNear + gameTeamStats(0).header.cornersFar, 0);
        // The taker's own record, and its rebuild.
        const std::uint8_t member = gameTeamMemberSlot(1, taker->st.playerId >> 3);
        ASSERT_LT(member, kTeamStatsSlots);
        EXPECT_EQ(gameTeamStats(1).players[member].cornersNear, c.near);
        EXPECT_EQ(rebuilt.players[member].cornersNear, c.near);
        EXPECT_EQ(rebuilt.players[member].cornersFar, c.far);
    }
}

// Only the kick that takes the set piece carries it: the next kick while
// the restart is still to be told ended (a keeper's clearance of the
// corner) is a kick of open play, until play stops again.
TEST_F(StoppageRecords, OnlyTheKickThatTakesTheSetPieceCarriesIt)
{
    fresh();
    game::Ball* b = s.ball();
    m->state.restartKind = 3;
    b->pos[0] = 13000.0f;
    b->pos[2] = 8700.0f;
    b->kick(s.player(15), 8192, 0, 0.0f);
    b->setLastToucher(3);
    gameRecordPlayCheck(m);
    b->pos[0] = 12000.0f;
    b->pos[2] = 500.0f;
    b->kick(s.player(1), 8192, 0, 0.0f);
    b->setLastToucher(1);
    gameRecordPlayCheck(m);
    ASSERT_EQ(logged(), 2);
    EXPECT_EQ(recordOf(first)[5] & 3, 2) << "the corner";
    EXPECT_EQ(recordOf(first + 1)[5] & 3, 0) << "the keeper's pass";
    EXPECT_EQ(gameTeamStats(0).header.cornersNear + gameTeamStats(0).header.cornersFar, 0);
    // Play stops again: the next restart's kick takes it.
    stop(kStoppageOut);
    m->state.restartKind = 1;
    b->kick(s.player(4), 8192, 0, 0.0f);
    b->setLastToucher(1);
    gameRecordPlayCheck(m);
    EXPECT_EQ(recordOf(gameEventLogLast())[5] & 3, 3) << "the free kick";
    m->state.restartKind = 0;
}

}  // namespace
