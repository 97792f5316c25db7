// The event sources and log writers: each source fired with a hand-made
// record writes the log records it should, the kick tracker fills in a
// kick's ball speed, the goal correction turns the scorer's pass into a
// shot on target, and the team counters and mark index follow.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes recordOf(gameEventEntry e)
{
    const std::uint8_t* r = gameEventLogRecord(e);
    if (r == nullptr)
        return {};
    return Bytes(r, r + gameEventLogKindLength(r[0]));
}

int countOf() { return gameEventLogLast() + 1; }

std::uint16_t cellOf(const Bytes& r) { return static_cast<std::uint16_t>(r[2] | r[3] << 8); }

gameRefereeEventRecord referee(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                               float w1, float w2, float w3)
{
    gameRefereeEventRecord r;
    r.bytes[0] = b0, r.bytes[1] = b1, r.bytes[2] = b2, r.bytes[3] = b3;
    r.setWord(1, w1);
    r.setWord(2, w2);
    r.setWord(3, w3);
    return r;
}

class RecordSources : public ::testing::Test {
protected:
    void SetUp() override { gameRecordSetup(nullptr); }
};

TEST_F(RecordSources, SetUpLogsTheFirstMarkAndBothStartingFormations)
{
    ASSERT_EQ(countOf(), 3);
    EXPECT_EQ(recordOf(0), (Bytes{1, 0, 0, 0}));
    for (int side = 0; side < 2; ++side) {
        const Bytes r = recordOf(1 + side);
        ASSERT_EQ(r.size(), 16u);
        EXPECT_EQ(r[0], 30);
        EXPECT_EQ(r[1], side);
        EXPECT_EQ(gameEventLogIndex(1 + side)->player, 255) << "formation records name no player";
    }
    EXPECT_EQ(gameMarkIndex().minute[0], 0);
    EXPECT_EQ(gameMarkIndex().formationCount[0], 1);
    EXPECT_EQ(gameMarkIndex().formations[1][0], 2);
}

std::vector<std::int32_t> g_clockTypes;

TEST_F(RecordSources, SkippedMinutesAreStillMarkedAndPeriodsCloseWithTheirOwnMark)
{
    static gameEventListener node;
    g_clockTypes.clear();
    gameClockSignal.add(&node, [](std::int32_t type, const void*) { g_clockTypes.push_back(type); });
    gameRecordFireClock(12);
    const int before = countOf();
    gameRecordFireClock(15);
    ASSERT_EQ(countOf(), before + 3);
    EXPECT_EQ(recordOf(before), (Bytes{1, 13, 0, 0}));
    EXPECT_EQ(recordOf(before + 2), (Bytes{1, 15, 0, 1}));
    EXPECT_EQ(g_clockTypes.back(), 2) << "a quarter-hour mark";

    // The closing mark of the first half, then the second half's first mark.
    gameRecordFireClock(173);
    const Bytes closing = recordOf(gameEventLogLast());
    EXPECT_EQ(closing, (Bytes{1, 173, 0, 2}));
    EXPECT_EQ(g_clockTypes.back(), 1);
    EXPECT_EQ(gameMarkIndex().periodEnd[0], gameEventLogLast());
    EXPECT_EQ(gameMarkIndexEntry(173), gameEventLogLast());
    gameRecordFireClock(45);
    EXPECT_EQ(recordOf(gameEventLogLast()), (Bytes{1, 45, 1, 3}));
    EXPECT_EQ(g_clockTypes.back(), 3);
    EXPECT_EQ(gameRecordPeriod(), 1);

    // A mark not found further on fires nothing.
    const int count = countOf();
    gameRecordFireClock(30);
    EXPECT_EQ(countOf(), count);
    EXPECT_EQ(gameMarkIndexEntry(100), count) << "a mark without an entry gives the end of the log";
}

TEST_F(RecordSources, FormationChangesAreLoggedByWhatChanged)
{
    gameFormationData f;
    f.side = 1;
    for (int i = 0; i < 11; ++i)
        f.lineUp[i] = static_cast<std::uint8_t>(i | (i == 0 ? 0 : (i < 5 ? 1 : 2)) << 5);
    gameRecordCompareFormation(f);  // from the empty set-up state: all new
    ASSERT_EQ(recordOf(gameEventLogLast())[0], 30);

    struct Case {
        const char* what;
        void (*change)(gameFormationData&);
        int kind;  // 0: nothing logged
    } cases[] = {
        {"moved by less than ten", [](gameFormationData& g) { g.x += 9; }, 0},
        {"moved by exactly ten", [](gameFormationData& g) { g.x += 10; }, 32},
        {"same players, roles changed", [](gameFormationData& g) { g.lineUp[4] = static_cast<std::uint8_t>(4 | 3 << 5); }, 31},
        {"other players, same role counts", [](gameFormationData& g) { g.lineUp[7] = static_cast<std::uint8_t>(20 | (g.lineUp[7] & 0x60)); }, 30},
        {"other role counts", [](gameFormationData& g) { g.lineUp[8] = static_cast<std::uint8_t>(21); }, 30},
    };
    gameFormationData g = f;
    for (const Case& c : cases) {
        const int before = countOf();
        c.change(g);
        gameRecordCompareFormation(g);
        if (c.kind == 0) {
            EXPECT_EQ(countOf(), before) << c.what;
            g.x -= 9;  // the stored point stays where it was
            continue;
        }
        ASSERT_EQ(countOf(), before + 1) << c.what;
        const Bytes r = recordOf(gameEventLogLast());
        EXPECT_EQ(r[0], c.kind) << c.what;
        EXPECT_EQ(r[1], 1) << c.what;
        EXPECT_EQ(cellOf(r), gamePitchCell(static_cast<float>(g.x), static_cast<float>(g.z))) << c.what;
        if (c.kind == 31) {
            std::uint32_t roles = 0;
            for (int i = 0; i < 11; ++i)
                roles |= static_cast<std::uint32_t>((g.lineUp[i] >> 5) & 3) << (2 * i);
            EXPECT_EQ(r[4] | r[5] << 8 | r[6] << 16 | static_cast<std::uint32_t>(r[7]) << 24, roles);
        }
        if (c.kind == 30) {
            EXPECT_EQ(0, std::memcmp(&r[4], g.lineUp, 11)) << c.what;
        }
    }
}

TEST_F(RecordSources, RefereeEventsBecomeTheirRecords)
{
    const float x = 1200.0f, y = -512.0f, z = -3000.0f;
    const std::uint16_t cell12 = gamePitchCell(x, y);  // w1, w2
    const std::uint16_t cell13 = gamePitchCell(x, z);  // w1, w3
    struct Case {
        std::int32_t type;
        gameRefereeEventRecord rec;
        Bytes expect;
    } cases[] = {
        {1, referee(0x23, 0x05, 0, 0, x, y, 0), {6, 0x23, std::uint8_t(cell12), std::uint8_t(cell12 >> 8)}},
        {2, referee(0, 0x21, 0x04, 0x06, x, y, 0), {7, 0x21, std::uint8_t(cell12), std::uint8_t(cell12 >> 8), 0x04, 0x06, 0, 0}},
        {3, referee(0, 0x02, 255, 0x04, x, y, 0), {8, 0x02, std::uint8_t(cell12), std::uint8_t(cell12 >> 8), 255, 0x04, 0, 0}},
        {5, referee(0x25, 255, 0, 0, x, y, z), {4, 0x25, std::uint8_t(cell13), std::uint8_t(cell13 >> 8), gameHeightByte(y), 255, 0, 0}},
        {6, referee(0x03, 0x07, 0, 0, x, y, z), {3, 0x03, std::uint8_t(cell13), std::uint8_t(cell13 >> 8), gameHeightByte(y), 0x07, 0, 0}},
        {7, referee(0x03, 255, 0, 0, x, y, z), {5, 0x03, std::uint8_t(cell13), std::uint8_t(cell13 >> 8), gameHeightByte(y), 255, 0, 0}},
        {11, referee(0x24, 0x01, 1, 0x05, 0, 0, 0), {28, 0x24, 1, 0x05}},
    };
    for (const Case& c : cases) {
        gameRefereeSignal.fire(c.type, &c.rec);
        EXPECT_EQ(recordOf(gameEventLogLast()), c.expect) << "referee type " << c.type;
    }
    // Types 4 and 8 keep a float in their first word.
    gameRefereeEventRecord out;
    out.setWord(0, x);
    out.setWord(1, y);
    out.setWord(2, z);
    gameRefereeSignal.fire(4, &out);
    const std::uint16_t cell02 = gamePitchCell(x, z);
    EXPECT_EQ(recordOf(gameEventLogLast()),
              (Bytes{9, gameHeightByte(y), std::uint8_t(cell02), std::uint8_t(cell02 >> 8)}));
    EXPECT_EQ(gameEventLogIndex(gameEventLogLast())->player, 255);
    // Types 9 and 10 are repeated as type 8 and logged once, as kind 34.
    for (std::int32_t type : {9, 10}) {
        const int before = countOf();
        gameRefereeSignal.fire(type, &out);
        ASSERT_EQ(countOf(), before + 1) << type;
        EXPECT_EQ(recordOf(gameEventLogLast()), (Bytes{34, 0, std::uint8_t(cell02), std::uint8_t(cell02 >> 8)}));
    }
}

gamePlayEventRecord play(std::uint8_t player, float x, float z)
{
    gamePlayEventRecord r;
    r.player = player;
    r.x = x;
    r.z = z;
    return r;
}

TEST_F(RecordSources, PlayEventsBecomeTheirKinds)
{
    struct Case {
        std::int32_t type;
        int kind;  // 0: nothing
        void (*fill)(gamePlayEventRecord&);
    } cases[] = {
        {2, 13, nullptr},  {3, 14, nullptr},  {7, 19, nullptr},  {8, 22, nullptr},  {9, 20, nullptr},
        {10, 23, nullptr}, {11, 24, nullptr}, {12, 18, nullptr}, {14, 21, nullptr}, {17, 27, nullptr},
        {13, 17, [](gamePlayEventRecord& r) { r.challengeOutcome = 1; }},
        {13, 12, [](gamePlayEventRecord& r) { r.challengeOutcome = 2; }},
        {13, 16, [](gamePlayEventRecord& r) { r.challengeOutcome = 5; }},
        {4, 33, [](gamePlayEventRecord& r) { r.situation = 5; }},
        {6, 0, [](gamePlayEventRecord& r) { r.dribbleFlags = 0x04; }},
        {6, 15, [](gamePlayEventRecord& r) { r.dribbleFlags = 0x10; }},
        {16, 0, [](gamePlayEventRecord& r) { r.restartValue = 8; }},
    };
    const float x = -4000.0f, z = 2500.0f;
    const std::uint16_t cell = gamePitchCell(x, z);
    for (const Case& c : cases) {
        gamePlayEventRecord r = play(0x27, x, z);
        if (c.fill != nullptr)
            c.fill(r);
        const int before = countOf();
        gamePlaySignal.fire(c.type, &r);
        if (c.kind == 0) {
            EXPECT_EQ(countOf(), before) << "play type " << c.type;
            continue;
        }
        ASSERT_EQ(countOf(), before + 1) << "play type " << c.type;
        const Bytes rec = recordOf(gameEventLogLast());
        EXPECT_EQ(rec[0], c.kind) << "play type " << c.type;
        EXPECT_EQ(rec[1], 0x27) << c.type;
        EXPECT_EQ(cellOf(rec), cell) << c.type;
    }
    // The ball contact keeps its value; a restart contact names no player.
    gamePlayEventRecord contact = play(0x02, x, z);
    contact.value = 9;
    gamePlaySignal.fire(1, &contact);
    EXPECT_EQ(recordOf(gameEventLogLast()), (Bytes{2, 0x02, 9, 0}));
    gamePlayEventRecord restart = play(0x02, x, z);
    restart.restartValue = 3;
    gamePlaySignal.fire(16, &restart);
    EXPECT_EQ(recordOf(gameEventLogLast()), (Bytes{25, 3, std::uint8_t(cell), std::uint8_t(cell >> 8)}));
    EXPECT_EQ(gameEventLogIndex(gameEventLogLast())->player, 255);
}

TEST_F(RecordSources, KickRecordsCarryFlagsBearingAndTheLateBallSpeed)
{
    struct Case {
        std::int32_t type;
        std::int32_t situation, shot, pass;
        std::uint8_t flagA, flagB;
        int kind;
        std::uint8_t flags;
    } cases[] = {
        {5, 4, 2, 0, 1, 0, 10, 0x01 | 0x04 | 0x20},
        {5, 1, 6, 0, 0, 1, 10, 0x50 + 0x08 + 0x60},
        {4, 2, 0, 1, 0, 0, 11, 0x02 | 0x30},
        {4, 3, 0, 2, 1, 1, 11, 0x03 | 0x0C | 0x10},
        {4, 0, 0, 4, 0, 0, 11, 0x40},
        {15, 0, 3, 3, 0, 0, 11, 0x00},  // results of another play type add nothing
    };
    for (const Case& c : cases) {
        gamePlayEventRecord r = play(0x21, 5000.0f, -1000.0f);
        r.situation = c.situation, r.shotResult = c.shot, r.passResult = c.pass;
        r.flagA = c.flagA, r.flagB = c.flagB;
        r.kickSubKind = 7;
        gamePlaySignal.fire(c.type, &r);
        const Bytes rec = recordOf(gameEventLogLast());
        ASSERT_EQ(rec.size(), 8u);
        EXPECT_EQ(rec[0], c.kind) << c.type;
        EXPECT_EQ(rec[4], 7);
        EXPECT_EQ(rec[5], c.flags) << "play type " << c.type << " situation " << c.situation;
        EXPECT_EQ(rec[6], gameAttackBearing(5000.0f, -1000.0f, 1, 0) >> 8) << "the kicker's side";
    }

    // A shot, then 30 frames later a contact 300 units away: speed 10.
    gamePlaySignal.fire(5, &(const gamePlayEventRecord&)play(0x01, 0.0f, 0.0f));
    const gameEventEntry shot = gameEventLogLast();
    EXPECT_EQ(recordOf(shot)[7], 0);
    gameRecords().clock.frames += 30;
    gamePlaySignal.fire(2, &(const gamePlayEventRecord&)play(0x05, 300.0f, 0.0f));
    EXPECT_EQ(recordOf(shot)[7], 10);
    // A possession tick neither starts nor ends a flight; a stoppage ends it.
    gamePlaySignal.fire(5, &(const gamePlayEventRecord&)play(0x01, 0.0f, 0.0f));
    const gameEventEntry second = gameEventLogLast();
    gameRecords().clock.frames += 10;
    gamePlaySignal.fire(17, &(const gamePlayEventRecord&)play(0x01, 5000.0f, 0.0f));
    EXPECT_EQ(recordOf(second)[7], 0);
    gameRefereeEventRecord out;
    out.setWord(0, 2000.0f);
    gameRefereeSignal.fire(4, &out);
    EXPECT_EQ(recordOf(second)[7], 200) << "the throw-out 2000 away after 10 frames";
    gameRecords().clock.frames += 10;
    gamePlaySignal.fire(2, &(const gamePlayEventRecord&)play(0x05, 0.0f, 0.0f));
    EXPECT_EQ(recordOf(second)[7], 200) << "nothing pending after the stoppage";
}

TEST_F(RecordSources, AGoalTurnsTheScorersPassIntoAShotOnTarget)
{
    gameTeamSlotTablesSetMember(1, 3, 3);
    gamePlayEventRecord pass = play(0x23, 10000.0f, 0.0f);
    pass.passResult = 1;  // 0x30
    pass.flagB = 1;
    gamePlaySignal.fire(4, &pass);
    const gameEventEntry kick = gameEventLogLast();
    gamePlayEventRecord restart = play(0x00, 13000.0f, 0.0f);
    restart.restartValue = 2;
    gamePlaySignal.fire(16, &restart);  // kind 25 is passed over
    const gameRefereeEventRecord goal = referee(0x23, 255, 0, 0, 13400.0f, -100.0f, 0.0f);
    gameRefereeSignal.fire(6, &goal);
    const Bytes rec = recordOf(kick);
    EXPECT_EQ(rec[0], 10);
    EXPECT_EQ(rec[5], 0x08 | 0x04) << "pass result bits dropped, on target set";
    EXPECT_EQ(gameEventLogIndex(kick)->kind, 10);
    const gameTeamStatsBlock& b = gameTeamStats(1);
    EXPECT_EQ(b.header.shots, 1);
    EXPECT_EQ(b.header.onTarget, 1);
    EXPECT_EQ(b.header.goals, 1);
    EXPECT_EQ(b.players[3].goals, 1);
    EXPECT_EQ(recordOf(gameEventLogLast())[0], 3);

    // Another player's kick is left alone.
    gamePlayEventRecord shot = play(0x24, 10000.0f, 0.0f);
    gamePlaySignal.fire(5, &shot);
    const gameEventEntry other = gameEventLogLast();
    gameRefereeSignal.fire(6, &goal);
    EXPECT_EQ(recordOf(other)[5], 0);
}

TEST_F(RecordSources, TeamCountersFollowTheRefereeAndPlaySignals)
{
    gameTeamSlotTablesSetMember(0, 4, 2);
    gameTeamSlotTablesSetMember(1, 9, 5);
    // An own goal by side 1 counts for side 0's header only.
    gameRefereeSignal.fire(5, &(const gameRefereeEventRecord&)referee(0x29, 255, 0, 0, 0, 0, 0));
    EXPECT_EQ(gameTeamStats(0).header.goals, 1);
    EXPECT_EQ(gameTeamStats(0).header.periodGoals[0], 1);
    EXPECT_EQ(gameTeamStats(1).header.goals, 0);
    EXPECT_EQ(gameTeamStats(1).players[5].goals, 0);
    // An offside is an offside and a foul.
    gameRefereeSignal.fire(1, &(const gameRefereeEventRecord&)referee(0x04, 255, 0, 0, 0, 0, 0));
    EXPECT_EQ(gameTeamStats(0).header.offsides, 1);
    EXPECT_EQ(gameTeamStats(0).header.fouls, 1);
    EXPECT_EQ(gameTeamStats(0).players[2].offsides, 1);
    EXPECT_EQ(gameTeamStats(0).players[2].fouls, 1);
    // The second form of a foul counts its red card and no foul.
    gameRefereeSignal.fire(3, &(const gameRefereeEventRecord&)referee(0, 0x29, 255, 0x04, 0, 0, 0));
    EXPECT_EQ(gameTeamStats(1).header.red, 1);
    EXPECT_EQ(gameTeamStats(1).players[5].red, 1);
    EXPECT_EQ(gameTeamStats(1).header.fouls, 0);
    // A player without a member slot changes nothing, team header included.
    gameRefereeSignal.fire(2, &(const gameRefereeEventRecord&)referee(0, 0x2A, 255, 0x01, 0, 0, 0));
    EXPECT_EQ(gameTeamStats(1).header.fouls, 0);
    EXPECT_EQ(gameTeamStats(1).header.yellow, 0);
    // Penalty shots, corners by the side of the pitch, possession frames.
    gamePlayEventRecord pen = play(0x29, 11000.0f, 0.0f);
    pen.situation = 4;
    pen.flagA = 1;
    gamePlaySignal.fire(5, &pen);
    EXPECT_EQ(gameTeamStats(1).header.penaltyShots, 1);
    EXPECT_EQ(gameTeamStats(1).header.onTarget, 1);
    EXPECT_EQ(gameTeamStats(1).header.shots, 1);
    gamePlayEventRecord corner = play(0x04, 13000.0f, 8000.0f);
    corner.situation = 2;
    gamePlaySignal.fire(4, &corner);  // period 0, side 0: s = 1, z > 0
    corner.z = -8000.0f;
    gamePlaySignal.fire(4, &corner);
    corner.z = 0.0f;
    gamePlaySignal.fire(4, &corner);
    EXPECT_EQ(gameTeamStats(0).header.cornersNear, 1);
    EXPECT_EQ(gameTeamStats(0).header.cornersFar, 2);
    gameHolderData holder;
    holder.player = 0x29;
    for (int i = 0; i < 5; ++i)
        gameHolderSignal.fire(1, &holder);
    EXPECT_EQ(gameTeamStats(1).header.possession, 5u);
    EXPECT_EQ(gameTeamStats(1).players[5].possession, 5u);
}

TEST_F(RecordSources, SubstitutionsAreLoggedOneRecordAChange)
{
    gameSquadChangeList list;
    list.values[0] = static_cast<std::uint8_t>(1 << 5 | 14);
    list.values[1] = static_cast<std::uint8_t>(2 << 5 | 15);
    list.numbers[0] = 3;
    list.numbers[1] = 7;
    list.count = 2;
    const int before = countOf();
    gameSquadSignal.fire(1, &list);
    ASSERT_EQ(countOf(), before + 2);
    EXPECT_EQ(recordOf(before), (Bytes{29, 32 + 3, 1 << 5 | 14, 0}));
    EXPECT_EQ(recordOf(before + 1), (Bytes{29, 32 + 7, 2 << 5 | 15, 0}));
    // A count of 0 logs nothing; a damaged count stops at the list's end.
    list.count = 0;
    gameSquadSignal.fire(0, &list);
    EXPECT_EQ(countOf(), before + 2);
    list.count = 1000;
    gameSquadSignal.fire(0, &list);
    EXPECT_EQ(countOf(), before + 2 + 11);
}

TEST_F(RecordSources, OnlyThirtyTwoFormationsOfASideAreIndexed)
{
    gameFormationData f;
    f.side = 0;
    for (int i = 0; i < 40; ++i) {
        f.x = 1000 * (i % 2);
        gameFormationSignal.fire(1, &f);
    }
    EXPECT_EQ(gameMarkIndex().formationCount[0], 32);
    EXPECT_EQ(gameMarkIndex().formations[0][31], 33) << "after the set-up's formation and side 1's";
    EXPECT_EQ(gameMarkIndex().formationCount[1], 1);
}

// ------------------------------------------------------------ on a match

std::uint8_t byteOf(const game::Player* p)
{
    return gameEventPlayerByte(p->st.side, p->st.playerId >> 3);
}

TEST(RecordSourcesOnAMatch, HolderPossessionTicksAndStoppagesReachTheRecords)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    gameRecordSetup(m);
    const int setUp = countOf();
    EXPECT_EQ(recordOf(0), (Bytes{1, 0, 0, 0}));
    for (int side = 0; side < 2; ++side) {
        const Bytes f = recordOf(1 + side);
        ASSERT_EQ(f[0], 30);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(f[4 + i] & 31, m->teams[side]->order[i] & 31) << "line-up byte " << i;
    }

    // The holder: possession frames for his side and member slot.
    game::Player* holder = s.player(14);  // away line-up position 2
    m->state.ballHolderId = holder->st.playerId;
    const std::uint8_t member = gameTeamMemberSlot(1, holder->st.playerId >> 3);
    ASSERT_LT(member, 18);
    // A ball-touch list that says the ball is held: a possession tick
    // every trunc(1.5 x fps) frames of holding.
    gameBallTouchList* touches = gameBallTouches();
    touches->entries[0].type = 4;
    touches->entries[0].toucher = 14;
    const std::uint32_t every = static_cast<std::uint32_t>(m->state.clock.fps) * 3 / 2;
    for (std::uint32_t i = 0; i < every; ++i)
        gameRecordUpdate(m);
    EXPECT_EQ(gameTeamStats(1).header.possession, every);
    EXPECT_EQ(gameTeamStats(1).players[member].possession, every);
    EXPECT_EQ(gameTeamStats(0).header.possession, 0u);
    int ticks = 0;
    for (gameEventEntry e = setUp; e <= gameEventLogLast(); ++e) {
        if (gameEventLogIndex(e)->kind == 27) {
            ++ticks;
            EXPECT_EQ(gameEventLogIndex(e)->player, byteOf(holder));
        }
    }
    EXPECT_EQ(ticks, 1);

    // The special mode records nothing of the holder.
    m->state.specialMode = 1;
    gameRecordUpdate(m);
    EXPECT_EQ(gameTeamStats(1).header.possession, every);
    m->state.specialMode = 0;
    m->state.ballHolderId = gameNoneId;
    touches->entries[0] = gameBallTouchEntry{};

    // A stoppage is told once, on its first frame: the ball out of play.
    m->state.stoppageSpot[0] = 13465.0f;
    m->state.stoppageSpot[1] = -300.0f;
    m->state.stoppageSpot[2] = 2000.0f;
    m->state.status.setByte(game::MatchStatus::kStoppageReason, 3);
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
    const int before = countOf();
    gameRecordUpdate(m);
    gameRecordUpdate(m);
    ASSERT_EQ(countOf(), before + 1);
    const std::uint16_t cell = gamePitchCell(13465.0f, 2000.0f);
    EXPECT_EQ(recordOf(gameEventLogLast()),
              (Bytes{9, gameHeightByte(-300.0f), std::uint8_t(cell), std::uint8_t(cell >> 8)}));

    // A goal after the scorer's side last touched the ball with a penalty
    // kick is a penalty goal.
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
    gameRecordUpdate(m);
    game::Player* scorer = s.player(9);
    gameTeamSlotTablesSetMember(0, scorer->st.playerId >> 3, 4);
    touches->entries[0].type = 3;
    touches->entries[0].kickKind = 8;
    touches->entries[0].toucher = 9;
    touches->flags = 1;
    gameRecordUpdate(m);
    touches->flags = 0;
    m->state.goalScorer = 9;
    m->state.status.setByte(game::MatchStatus::kStoppageReason, 2);
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
    gameRecordUpdate(m);
    const Bytes goal = recordOf(gameEventLogLast());
    EXPECT_EQ(goal[0], 5);
    EXPECT_EQ(goal[1], byteOf(scorer));
    EXPECT_EQ(gameTeamStats(0).header.penaltyGoals, 1);
    EXPECT_EQ(gameTeamStats(0).header.goals, 1);
    s.match.end();
}

// A possession tick is placed at the holding touch of the touch list, the
// one thing every machine of a LAN match shares, wherever this machine's
// ball has gone since: a keeper who caught the ball at (12,000, -1,000) and
// carries it to (11,500, 500), a carrier who took it at (-3,000, 2,000)
// and ran on to (-1,000, 4,000). Cells worked by hand, column
// trunc((x + 13,465) / 26,930 x 312), row trunc((z + 8,729) / 17,458 x 210):
// (12,000, -1,000) column 295, row 92, cell 92 x 312 + 295 = 28,999;
// (-3,000, 2,000) column 121, row 129, cell 129 x 312 + 121 = 40,369.
TEST(RecordSourcesOnAMatch, APossessionTickIsPlacedAtTheHoldingTouchNotAtThisMachinesBall)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    struct Case {
        std::uint32_t type;  // 5 the ball in a keeper's hands, 4 at a carrier's feet
        std::uint8_t slot;
        float touchX, touchZ, ballX, ballZ;
        std::uint16_t cell;
    };
    const Case cases[] = {
        {5, 1, 12000.0f, -1000.0f, 11500.0f, 500.0f, 28999},
        {4, 14, -3000.0f, 2000.0f, -1000.0f, 4000.0f, 40369},
    };
    const std::uint32_t every = static_cast<std::uint32_t>(m->state.clock.fps) * 3 / 2;
    for (const Case& c : cases) {
        gameRecordSetup(m);
        const int setUp = countOf();
        gameBallTouchList* touches = gameBallTouches();
        touches->entries[0] = gameBallTouchEntry{};
        touches->entries[0].type = c.type;
        touches->entries[0].toucher = c.slot;
        touches->entries[0].x = c.touchX;
        touches->entries[0].z = c.touchZ;
        s.ballAt(c.ballX, c.ballZ);
        for (std::uint32_t i = 0; i < every; ++i)
            gameRecordUpdate(m);
        std::vector<Bytes> ticks;
        for (gameEventEntry e = setUp; e <= gameEventLogLast(); ++e)
            if (gameEventLogIndex(e)->kind == 27)
                ticks.push_back(recordOf(e));
        ASSERT_EQ(ticks.size(), 1u) << "type " << c.type;
        EXPECT_EQ(ticks[0][1], byteOf(s.player(c.slot))) << "type " << c.type;
        EXPECT_EQ(cellOf(ticks[0]), c.cell) << "type " << c.type;
    }
    s.match.end();
}

// The ball's touch records feed the match's touch list, and the play check
// logs its newest entry: a pass, the receiver's first touch, his shot and a
// penalty kick by known players.
TEST(RecordSourcesOnAMatch, TouchesAndKicksFillTheTouchListAndTheLog)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    gameRecordSetup(m);
    m->state.restartKind = 0;
    game::Ball* b = s.ball();
    // The receiver is the passer's team-mate: an opponent's touch after the
    // pass would win the ball (below).
    game::Player* passer = s.player(3);
    game::Player* receiver = s.player(4);
    const gameBallTouchList& list = *gameBallTouches();

    constexpr std::uint16_t kNoKind = 0xFFFF;
    struct Contact {
        game::Player* p;
        bool kick;
        std::uint16_t kind;          // the ball's touch kind the handler gives, if any
        std::uint8_t restartKind;    // 4 while a penalty kick is taken
        float x, z;
        std::uint32_t type;          // the list entry
        std::uint32_t kickKind;
        std::uint8_t touchKind;
        std::vector<std::uint8_t> logged;  // the log record's first bytes
    };
    auto cell = [](float x, float z) { return gamePitchCell(x, z); };
    const std::uint8_t pb = byteOf(passer), rb = byteOf(receiver);
    const std::uint16_t c1 = cell(-2000.0f, 1000.0f);
    const std::uint16_t c3 = cell(9000.0f, 400.0f), c4 = cell(11145.0f, 0.0f);
    const Contact contacts[] = {
        // A pass (touch kind 1): kind 11, no restart, no result.
        {passer, true, 1, 0, -2000.0f, 1000.0f, 1, 0, 1,
         {11, pb, std::uint8_t(c1), std::uint8_t(c1 >> 8), 0, 0}},
        // A first touch (5): a ball contact, kind 2 with the touch kind.
        {receiver, false, 5, 0, 3000.0f, -500.0f, 1, 0, 5, {2, rb, 5, 0}},
        // A kick whose handler names no kind: the kicker's plain contact.
        {passer, true, kNoKind, 0, 500.0f, 200.0f, 1, 0, 0, {2, pb, 0, 0}},
        // A shot (4): kind 10, no restart situation.
        {receiver, true, 4, 0, 9000.0f, 400.0f, 3, 0, 0,
         {10, rb, std::uint8_t(c3), std::uint8_t(c3 >> 8), 0, 0}},
        // The penalty taker's kick (9) during a penalty kick: kick kind 8,
        // kind 10 with restart bits 1 (penalty kick).
        {passer, true, 9, 4, 11145.0f, 0.0f, 3, 8, 0,
         {10, pb, std::uint8_t(c4), std::uint8_t(c4 >> 8), 0, 1}},
    };
    for (const Contact& c : contacts) {
        SCOPED_TRACE(testing::Message() << "touch kind " << c.kind);
        const gameBallTouchEntry before = list.entries[0];
        m->state.restartKind = c.restartKind;
        b->pos[0] = c.x;
        b->pos[2] = c.z;
        if (c.kick) {
            b->kick(c.p, 8192, 0, 0.0f);
        } else if (m->state.gameToucherLog[0] != c.p->st.slot) {
            b->touchHistoryPush(c.p->st.slot);
        }
        if (c.kind != kNoKind)
            b->setLastToucher(c.kind);
        const gameBallTouchEntry& e = list.entries[0];
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.toucher, c.p->st.slot);
        EXPECT_EQ(e.kickKind, c.kickKind);
        EXPECT_EQ(e.touchKind, c.touchKind);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.z, c.z);
        EXPECT_EQ(e.frame, m->state.clock.stepCount);
        EXPECT_EQ(list.flags & 1u, 1u);
        // One entry per contact: the kick's plain kind named nobody new.
        EXPECT_EQ(list.entries[1].toucher, before.toucher);
        EXPECT_EQ(list.entries[1].type, before.type);
        const int n = countOf();
        gameRecordUpdate(m);
        EXPECT_EQ(list.flags & 1u, 0u) << "read once";
        ASSERT_EQ(countOf(), n + 1);
        const Bytes r = recordOf(gameEventLogLast());
        ASSERT_GE(r.size(), c.logged.size());
        EXPECT_EQ(Bytes(r.begin(), r.begin() + c.logged.size()), c.logged);
    }
    // The same player touching again in the same way adds no entry and logs
    // nothing, nor does a kick that ends as his previous contact (a
    // dribble's push after his first touch, here the taker's kick again).
    const int n = countOf();
    b->setLastToucher(9);
    b->kick(passer, 4096, 0, 0.0f);
    b->setLastToucher(9);
    EXPECT_EQ(list.flags, 0u);
    EXPECT_EQ(list.entries[1].type, 3u) << "the receiver's shot stays second";
    EXPECT_EQ(list.entries[1].toucher, receiver->st.slot);
    gameRecordUpdate(m);
    EXPECT_EQ(countOf(), n);
    m->state.restartKind = 0;

    // The list keeps the 20 newest contacts.
    for (int i = 0; i < 25; ++i) {
        game::Player* p = s.player(i % 2 == 0 ? 3 : 14);
        b->touchHistoryPush(p->st.slot);
        b->pos[0] = static_cast<float>(i);
        b->setLastToucher(11);
    }
    EXPECT_EQ(list.entries[0].x, 24.0f);
    EXPECT_EQ(list.entries[19].x, 5.0f);
    s.match.end();
}

// A goalkeeper who takes a shot into his hands is logged with a catch
// (kind 20), so that the shot counts as caught: the save the statistics
// give his side. A second catch of the same ball adds nothing.
TEST(RecordSourcesOnAMatch, AKeepersCatchOfAShotIsLoggedAndCountsAsCaught)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    gameRecordSetup(m);
    m->state.restartKind = 0;
    game::Ball* b = s.ball();
    game::Player* shooter = s.player(9);
    game::Player* keeper = s.player(12);
    ASSERT_EQ(keeper->st.role, 0);
    ASSERT_NE(keeper->st.side, shooter->st.side);

    b->pos[0] = 9000.0f;
    b->pos[2] = 400.0f;
    b->kick(shooter, 20480, 0, 0.0f);
    b->setLastToucher(4);
    gameRecordUpdate(m);
    const gameEventEntry shot = gameEventLogLast();
    ASSERT_EQ(gameEventLogIndex(shot)->kind, 10);

    b->pathX[0] = 13000.0f;
    b->pathY[0] = -100.0f;
    b->pathZ[0] = 300.0f;
    const int before = countOf();
    keeper->takeBallInHands();
    // The ball now carried in his hands: a plain touch of his each step.
    b->setLastToucher(0);
    EXPECT_EQ(gameBallTouches()->entries[0].type, 5u);
    EXPECT_EQ(gameBallTouches()->entries[0].toucher, keeper->st.slot);
    gameRecordUpdate(m);
    ASSERT_EQ(countOf(), before + 1);
    const gameEventEntry caught = gameEventLogLast();
    EXPECT_EQ(gameEventLogIndex(caught)->kind, 20);
    EXPECT_EQ(gameEventLogIndex(caught)->player, byteOf(keeper));
    EXPECT_EQ(gameStatsShotCaught(shot), caught);
    const gameEventEntry end = gameStatsLogEnd();
    EXPECT_EQ(gameStatsCountTeam(shooter->st.side, 0, end, 7), 1);
    EXPECT_EQ(gameStatsCountTeam(keeper->st.side, 0, end, 7), 0);

    const int n = countOf();
    keeper->takeBallInHands();
    b->setLastToucher(0);
    gameRecordUpdate(m);
    EXPECT_EQ(countOf(), n);

    // His throw is his next contact again.
    b->kick(keeper, 12288, 0, 0.0f);
    b->setLastToucher(1);
    gameRecordUpdate(m);
    EXPECT_EQ(gameEventLogIndex(gameEventLogLast())->kind, 11);
    s.match.end();
}

}  // namespace

// A play event of the type last reported is not reported again when its
// player is the one of the touch before it in the ball-touch list and fewer
// than 4 frames separate the two touches; both come from the list, so a
// match put back to an earlier frame decides the same.
TEST(RecordSourcesOnAMatch, ARepeatByThePlayerOfTheTouchBeforeWithinFourFramesIsNotReported)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    gameRecordSetup(m);
    m->state.restartKind = 0;
    static gameEventListener node;
    static int fired = 0;
    fired = 0;
    gamePlaySignal.add(&node, [](std::int32_t, const void*) { ++fired; });
    gameBallTouchList* touches = gameBallTouches();
    auto shot = [](std::uint8_t toucher, std::uint32_t frame) {
        gameBallTouchEntry e;
        e.type = 3;  // a shot: play event type 5
        e.toucher = toucher;
        e.frame = frame;
        return e;
    };
    // The first shot by slot 9 is reported: type 5 is now the last one.
    touches->entries[0] = shot(9, 100);
    touches->flags = 1;
    gameRecordUpdate(m);
    ASSERT_EQ(fired, 1);
    struct Case {
        std::uint8_t before;
        std::uint32_t beforeFrame;
        std::uint8_t now;
        std::uint32_t frame;
        int reported;
        const char* why;
    } cases[] = {
        {9, 100, 9, 103, 0, "slot 9 again 3 frames after his touch"},
        {9, 100, 9, 104, 1, "slot 9 again 4 frames after his touch"},
        {10, 100, 9, 101, 1, "the touch before was slot 10's"},
    };
    for (const Case& c : cases) {
        fired = 0;
        touches->entries[1] = shot(c.before, c.beforeFrame);
        touches->entries[0] = shot(c.now, c.frame);
        touches->flags = 1;
        gameRecordUpdate(m);
        EXPECT_EQ(fired, c.reported) << c.why;
    }
    s.match.end();
}

// A touch that takes the ball straight after a contact of the other side
// wins it: from a pass or a ball that ran loose it is an interception (kind
// 16), from a player who had it at his feet half a second before at most a
// tackle (kind 17); the statistics count them as his interceptions and his
// tackles. A deflection or a poke wins nothing, nor does a team-mate's touch
// or a touch while play stands.
TEST(RecordSourcesOnAMatch, ABallWonFromTheOtherSideIsLoggedAsAnInterceptionOrATackle)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    m->state.restartKind = 0;
    m->phase = 0;
    const std::uint32_t half = m->state.clock.fps / 2;
    ASSERT_GT(half, 0u);
    auto touch = [](std::uint32_t type, std::uint8_t toucher, std::uint8_t touchKind, std::uint32_t frame) {
        gameBallTouchEntry e;
        e.type = type;
        e.toucher = toucher;
        e.touchKind = touchKind;
        e.frame = frame;
        return e;
    };
    // Slots 1..11 play for side 0, 12..22 for side 1.
    struct Case {
        gameBallTouchEntry before, now;
        std::uint8_t kind;  // the logged kind
        const char* why;
    } cases[] = {
        {touch(1, 3, 1, 100), touch(1, 14, 5, 130), 16, "an opponent's first touch of a pass"},
        {touch(3, 9, 0, 100), touch(1, 20, 0, 110), 16, "a shot taken up by an opponent"},
        {touch(1, 3, 5, 100), touch(1, 14, 5, 100 + half), 17, "his ball at the feet, taken half a second on"},
        {touch(1, 3, 0, 100), touch(1, 14, 0, 101), 17, "his ball taken from him"},
        {touch(1, 3, 5, 100), touch(1, 14, 5, 101 + half), 16, "a push that ran loose, taken later"},
        {touch(1, 3, 5, 100), touch(1, 14, 11, 101), 2, "a deflection off an opponent"},
        {touch(1, 14, 5, 100), touch(1, 3, 15, 101), 2, "a poke that knocks it away"},
        {touch(1, 3, 1, 100), touch(1, 4, 5, 130), 2, "a team-mate's first touch"},
        {touch(1, 3, 1, 100), touch(1, 14, 0, 130), 2, "the ball picked up for a throw-in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const bool standing = &c == &cases[std::size(cases) - 1];
        m->state.status.setByte(game::MatchStatus::kStoppageActive, standing ? 1 : 0);
        gameRecordSetup(m);
        gameBallTouchList* touches = gameBallTouches();
        touches->entries[1] = c.before;
        touches->entries[0] = c.now;
        touches->flags = 1;
        const int n = countOf();
        gameRecordUpdate(m);
        ASSERT_EQ(countOf(), n + 1);
        const Bytes r = recordOf(gameEventLogLast());
        ASSERT_GE(r.size(), 2u);
        EXPECT_EQ(r[0], c.kind);
        const game::Player* winner = s.player(c.now.toucher);
        ASSERT_NE(winner, nullptr);
        const std::uint8_t w = byteOf(winner);
        EXPECT_EQ(r[1], w);
        const gameEventEntry end = gameEventLogLast() + 1;
        EXPECT_EQ(gameStatsCountPlayer(w, 0, end, 29), c.kind == 16 ? 1 : 0) << "interceptions";
        EXPECT_EQ(gameStatsCountPlayer(w, 0, end, 30), c.kind == 17 ? 1 : 0) << "tackles";
    }
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
    s.match.end();
}
