// A scripted stream of signals and notifications for one match: the
// statistics block, the queries over the event log and the ratings agree.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

using namespace gamestats;

// Fills in only the player and the position; a caller that needs a pass result, a shot flag or a
// situation keeps the record in a variable and sets it before firing.
gamePlayEventRecord play(std::uint8_t player, float x, float z)
{
    gamePlayEventRecord r;
    r.player = player;
    r.x = x;
    r.z = z;
    return r;
}

// The four bytes go in as given, and their meaning depends on the event number fired: for event 2
// they carry the offender in byte 1, the fouled player in byte 2 and the card bits in byte 3.
gameRefereeEventRecord referee(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    gameRefereeEventRecord r;
    r.bytes[0] = b0, r.bytes[1] = b1, r.bytes[2] = b2, r.bytes[3] = b3;
    return r;
}

// Each scripted action is told twice, as a signal and as a notification, so that the event log's
// counts can be held against the collector's block.
class Scripted : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        reg = gameListenerRegistry::create(match.screen.get());
        ASSERT_NE(reg, nullptr);
        c = static_cast<gameStatsCollector*>(match.manager->statsCollector);
        // The collector has to be on the registry before the script posts anything, or its block
        // would miss the first notifications.
        c->listen(reg);
        b = gameStatsBlockGet();
        ASSERT_NE(b, nullptr);
        gameRecordSetup(nullptr);
        // Shirt number n of either side gets slot n, so numbers 0 to 10 index the block's players
        // and the published ratings alike.
        for (int side = 0; side < 2; ++side)
            for (int n = 0; n < 11; ++n)
                gameTeamSlotTablesSetMember(side, n, std::uint8_t(n));
    }
    void TearDown() override
    {
        // The collector was taken from the match's manager, so it leaves the registry while the
        // match still stands.
        gameListenerRemove(reg, c);
        match.end();
    }
    // A ball touch notification and the play event of the same contact.
    void touch(std::uint8_t clock, std::uint8_t player, std::uint32_t type, std::uint32_t kick,
               std::uint8_t touchKind, std::uint8_t onTarget)
    {
        gameBallTouchEntry e;
        e.type = type;
        e.kickKind = kick;
        e.touchKind = touchKind;
        e.flag = onTarget;
        e.x = 11000.0f;
        gameEventNotify n;
        // The player byte is split into side (bit 5) and number (low five bits): 0x20 gives side
        // 1, number 0, and 0x04 gives side 0, number 4.
        gameMessageEventNotify(&n, clock, std::uint32_t((player >> 5) & 1), std::uint8_t(player & 31), e);
        gameNotifyPost(n);
    }
    // Writes the payload by hand in a fixed order: the clock byte, the side as 32 bits, then the
    // bytes of that kind.
    void notify(std::uint32_t kind, std::initializer_list<std::uint8_t> bytes, std::uint32_t side,
                std::uint8_t clock)
    {
        gameEventNotify n;
        gameNotifyBegin(&n, kind);
        gameNotifyWriter w{n};
        w.u8(clock);
        w.u32(side);
        for (std::uint8_t v : bytes)
            w.u8(v);
        gameNotifyEnd(&n, kind == 5 || kind == 6);
        gameNotifyPost(n);
    }

    gametest::Match match;
    gameListenerRegistry* reg = nullptr;
    gameStatsCollector* c = nullptr;
    datmanStatsStore* b = nullptr;
};

TEST_F(Scripted, BlockQueriesAndRatingsAgree)
{
    // Kick-off; a pass that reaches a team-mate.
    notify(13, {1}, 0, 0);
    gameRecordFireClock(1);
    // The cast lets the address of a temporary be taken; it lives until the end of this statement,
    // so the record is good only during the call.
    gamePlaySignal.fire(1, &(const gamePlayEventRecord&)play(0x01, 0.0f, 0.0f));
    gamePlayEventRecord pass = play(0x01, 0.0f, 0.0f);
    pass.passResult = 1;
    gamePlaySignal.fire(4, &pass);
    touch(1, 0x01, 1, 0, 1, 0);
    gamePlaySignal.fire(3, &(const gamePlayEventRecord&)play(0x02, 3000.0f, 0.0f));
    touch(1, 0x02, 1, 0, 1, 0);
    // A shot on target, caught by side 1's keeper.
    gamePlayEventRecord shot = play(0x02, 11000.0f, 0.0f);
    // Set together with the last argument of the touch below, so that both accounts have the shot
    // on target.
    shot.flagA = 1;
    gamePlaySignal.fire(5, &shot);
    touch(2, 0x02, 3, 0, 0, 1);
    gamePlaySignal.fire(9, &(const gamePlayEventRecord&)play(0x20, 12500.0f, 0.0f));
    touch(2, 0x20, 1, 0, 6, 0);
    // A foul of side 1 with a yellow card, then the direct free kick in.
    gameRefereeSignal.fire(2, &(const gameRefereeEventRecord&)referee(0, 0x23, 0x04, 0x01));
    // The same foul with the side apart from the numbers: side 1 and number 3 stand for 0x23,
    // followed by number 4 and the caution.
    notify(2, {3, 4, 1, 0, 0, 0, 0, 0}, 1, 3);
    gamePlayEventRecord fk = play(0x04, 10000.0f, 0.0f);
    fk.situation = 3;
    fk.flagA = 1;
    gamePlaySignal.fire(5, &fk);
    touch(4, 0x04, 3, 0, 0, 1);
    gameRefereeSignal.fire(6, &(const gameRefereeEventRecord&)referee(0x04, 255, 0, 0));
    notify(6, {4, 0, 0, 255}, 0, 4);
    // An own goal by side 1, a substitution, the period's end.
    gameRefereeSignal.fire(5, &(const gameRefereeEventRecord&)referee(0x25, 255, 0, 0));
    // Side 1 is the side of the player who put it in, yet the goal is credited to side 0.
    notify(5, {5}, 1, 6);
    gameSquadChangeList subs;
    // Number 14 comes on for number 9, which is why the substitution is later looked up under
    // 0x09.
    subs.values[0] = 0x40 | 14;
    subs.numbers[0] = 9;
    subs.count = 1;
    // Slot 11 lies just past the starters' 0 to 10, and number 14 holds it before the squad signal
    // goes out.
    gameTeamSlotTablesSetMember(0, 14, 11);
    gameSquadSignal.fire(0, &subs);
    gameRecordFireClock(45 | 0x80);
    // The script's only update, placed after the last post and before the block is read.
    reg->update();

    const gameEventEntry end = gameStatsLogEnd();
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t* totals = row(team(b, side), kTotals);
        EXPECT_EQ(counter(totals, kGoals), gameStatsCountTeam(side, 0, end, 0)) << side;
        EXPECT_EQ(counter(totals, kGoals), gameTeamStats(side).header.goals) << side;
        EXPECT_EQ(counter(totals, kShots), gameStatsCountTeam(side, 0, end, 6)) << side;
        EXPECT_EQ(counter(totals, kOnTarget), gameStatsCountTeam(side, 0, end, 10)) << side;
        // The log's foul count includes offsides while the block's does not, so they are taken
        // off; with none in this script, side 1 compares 1 with 1 - 0.
        EXPECT_EQ(counter(totals, kFouls), gameStatsCountTeam(side, 0, end, 14) - gameStatsCountTeam(side, 0, end, 15))
            << side;
        EXPECT_EQ(counter(totals, kCautions), gameStatsCountTeam(side, 0, end, 16)) << side;
    }
    EXPECT_EQ(counter(row(team(b, 0), kTotals), kGoals), 2) << "the free kick and the own goal";
    // The caught shot and the free kick; the own goal adds a goal but no shot.
    EXPECT_EQ(counter(row(team(b, 0), kTotals), kShots), 2);
    EXPECT_EQ(counter(row(team(b, 1), kTotals), kCautions), 1);
    EXPECT_EQ(gameStatsCountTeam(0, 0, end, 3), 1) << "the direct free-kick goal is counted";
    EXPECT_EQ(gameStatsCountTeam(0, 0, end, 7), 1) << "the caught shot";
    EXPECT_EQ(gameStatsCountTeam(0, 0, end, 26), 1) << "the pass reached";
    EXPECT_EQ(percent(row(team(b, 0), kTotals)), 50) << "nobody had the ball in a play-on tick";
    EXPECT_EQ(gameStatsCountPlayer(0x09, 0, end, 35), 1) << "the substitution";

    // The ratings published at the stoppages sit in the block and in range.
    const auto& pub = gameRatingsPublished();
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 11; ++n) {
            EXPECT_GE(pub[side][n], 3.0f);
            EXPECT_LE(pub[side][n], 10.0f);
            // The comparison is exact, so the block has to hold the published value itself and not
            // a rounded one.
            EXPECT_EQ(rating(player(team(b, side), n)), pub[side][n]);
        }
}

}  // namespace
