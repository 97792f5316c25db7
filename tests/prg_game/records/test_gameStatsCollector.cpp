// The statistics collector fed with notifications: shots from kept touches,
// goals with and without a kept touch, the award that keeps the cards, the
// possession percents, the period end, the shoot-out, and the upload that
// stays idle unless switched on.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsUpload.h"
#include "prg/game/records/gameRecords.h"
#include <cstring>

namespace {

using namespace gamestats;

// Drives the statistics collector of a built match with hand-made notifications and reads the
// outcome from the statistics block. The helpers write a payload in the order the collector reads
// it and send it straight to the collector, so the match itself does not have to run. The count
// helpers then look up a team's or player's row in the block. Both pointers are fetched after
// build() and belong to that match, so they are not to be used after TearDown has ended it.
class Collector : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        c = static_cast<gameStatsCollector*>(match.manager->statsCollector);
        ASSERT_NE(c, nullptr);
        b = gameStatsBlockGet();
        ASSERT_NE(b, nullptr);
    }
    void TearDown() override { match.end(); }

    // The default place is x 12000, z 0, which the goal distance in the first test relies on.
    void touch(std::uint8_t clock, int side, std::uint8_t index, std::uint32_t type, std::uint32_t kick,
               std::uint8_t touchKind, std::uint8_t flag, float x = 12000.0f, float z = 0.0f)
    {
        gameBallTouchEntry e;
        e.type = type;
        e.kickKind = kick;
        e.touchKind = touchKind;
        e.flag = flag;
        e.flagBits = 0;
        e.x = x;
        e.z = z;
        gameEventNotify n;
        gameMessageEventNotify(&n, clock, std::uint32_t(side), index, e);
        send(n);
    }
    // An own goal is kind 5 and stops after the player; a normal goal is kind 6 and carries three
    // more bytes. Neither holds a position, so the distance of a goal has to come from the
    // scorer's kept touch.
    void goal(std::uint8_t clock, int side, std::uint8_t index, bool own)
    {
        gameEventNotify n;
        gameNotifyBegin(&n, own ? 5 : 6);
        gameNotifyWriter w{n};
        w.u8(clock);
        w.u32(std::uint32_t(side));
        w.u8(index);
        if (!own) {
            w.u8(0);
            w.u8(0);
            w.u8(255);
        }
        gameNotifyEnd(&n, true);
        send(n);
    }
    void send(gameEventNotify& n) { zqNode::sendMessage(c, n.code, &n); }
    // The parameter c is a counter index and hides the collector pointer of the same name. Without
    // a row the totals are read; rows 0 and 1 are the first two periods and row 4 is the
    // shoot-out.
    std::uint16_t teamCount(int side, int c, int r = kTotals) { return counter(row(team(b, side), r), c); }
    std::uint16_t playerCount(int side, int i, int c)
    {
        return playerCounter(playerRow(player(team(b, side), i), kTotals), c);
    }

    gametest::Match match;
    gameStatsCollector* c = nullptr;
    datmanStatsStore* b = nullptr;
};

TEST_F(Collector, ShotsAndGoalsFromKeptTouches)
{
    // With nothing counted there is no share to work out, and the answer is an even 50 for the
    // totals as well as for a segment.
    EXPECT_EQ(percent(row(team(b, 0), kTotals)), 50) << "no ticks yet";
    EXPECT_EQ(segmentPercent(segment(team(b, 1), 3)), 50);
    EXPECT_EQ(result(b), 2u);

    // A shot already on target, then the goal from it: nothing more to add.
    touch(10, 0, 4, 3, 0, 0, 1);
    EXPECT_EQ(teamCount(0, kShots), 1);
    EXPECT_EQ(teamCount(0, kOnTarget), 1);
    EXPECT_EQ(teamCount(0, kShots, 0), 1) << "minute 10 is period 0";
    EXPECT_EQ(segmentShots(segment(team(b, 0), 0)), 1);
    goal(11, 0, 4, false);
    // The kept touch was already counted as a shot on target, so the goal must not raise either
    // number to 2.
    EXPECT_EQ(teamCount(0, kShots), 1);
    EXPECT_EQ(teamCount(0, kOnTarget), 1);
    EXPECT_EQ(playerCount(0, 4, pShots), 1);
    EXPECT_EQ(teamCount(0, kGoals), 1);
    EXPECT_EQ(playerCount(0, 4, pGoals), 1);
    // Lists 0 and 1 hold the goal records of the two sides. The size is asserted first because the
    // next line reads the first record.
    ASSERT_EQ(b->lists->lists[0].size(), 1u);
    const auto* g = static_cast<const gameStatsGoalRecord*>(b->lists->lists[0][0]);
    // 1465 / 256 is about 5.72. The value comes from the place of the touch at minute 10, not from
    // the goal message.
    EXPECT_NEAR(g->distance, 1465.0f / 256.0f, 1e-4f);

    // A header that was not a shot counts as one when it goes in, in the
    // second half.
    touch(50, 1, 7, 1, 0, 12, 0, -13000.0f, 300.0f);
    EXPECT_EQ(teamCount(1, kSpecial), 1);
    goal(51, 1, 7, false);
    // The touch at minute 50 added no shot; the goal adds both the shot and the shot on target
    // afterwards.
    EXPECT_EQ(teamCount(1, kShots), 1);
    EXPECT_EQ(teamCount(1, kOnTarget), 1);
    EXPECT_EQ(teamCount(1, kGoals, 1), 1);
    EXPECT_EQ(static_cast<const gameStatsGoalRecord*>(b->lists->lists[1][0])->special, 1);

    // A scorer without a kept touch: distance 0, no shot.
    goal(60, 1, 9, false);
    EXPECT_EQ(teamCount(1, kShots), 1);
    EXPECT_EQ(static_cast<const gameStatsGoalRecord*>(b->lists->lists[1][1])->distance, 0.0f);

    // An own goal counts for the other side only.
    goal(70, 0, 2, true);
    // The three goals are the header, the goal without a touch and side 0's own goal. The player
    // who put it in his own net gets none.
    EXPECT_EQ(teamCount(1, kGoals), 3);
    EXPECT_EQ(playerCount(0, 2, pGoals), 0);
    EXPECT_EQ(b->lists->lists[0].size() + b->lists->lists[1].size(), 4u);
    EXPECT_EQ(b->lists->lists[3].size(), 1u) << "the header's touch ended a pass chain at the goal";
    EXPECT_EQ(b->lists->lists[4].size(), 5u);
}

TEST_F(Collector, AwardKeepsTheCardsAndLosesEverythingElse)
{
    gameEventNotify n;
    gameNotifyBegin(&n, 2);  // a foul with a red card for player 3 of side 1
    gameNotifyWriter w{n};
    w.u8(20);
    w.u32(1);
    w.u8(3);
    w.u8(255);
    w.u8(0);
    w.u8(1);
    w.u8(0);
    gameNotifyEnd(&n, false);
    send(n);
    EXPECT_EQ(teamCount(1, kFouls), 1);
    // The one foul message raises two counters, the caution and the sending-off.
    EXPECT_EQ(teamCount(1, kCautions), 1) << "a group-1 flag cautions";
    EXPECT_EQ(teamCount(1, kSendingsOff), 1);
    // Gives side 0 a shot, so that the zero expected after the award shows a count that was really
    // removed.
    touch(21, 0, 4, 3, 0, 0, 1);

    gameEventNotify award;
    gameNotifyBegin(&award, 10);
    gameNotifyWriter aw{award};
    aw.u8(22);
    for (int i = 0; i < 4; ++i)
        aw.f32(0.0f);
    aw.u8(1);
    aw.u32(0);
    // The last two words are the awarded score, 0 for side 0 and 3 for side 1, which makes the
    // result 1.
    aw.u32(3);
    gameNotifyEnd(&award, true);
    send(award);
    EXPECT_EQ(result(b), 1u);
    EXPECT_EQ(b->flags[0], 1);
    EXPECT_EQ(teamCount(1, kGoals), 3);
    // The awarded goals go into the row of period 0 as well as the totals.
    EXPECT_EQ(teamCount(1, kGoals, 0), 3);
    EXPECT_EQ(teamCount(1, kSendingsOff), 1);
    EXPECT_EQ(playerCount(1, 3, pSendingsOff), 1);
    EXPECT_EQ(teamCount(1, kFouls), 0);
    EXPECT_EQ(teamCount(0, kShots), 0);
}

TEST_F(Collector, PeriodEndOnlySetsTheWentOffClocksAndShootOutCountsAlone)
{
    gameEventNotify clock0;
    gameNotifyBegin(&clock0, 0);
    gameNotifyWriter{clock0}.u8(0);
    gameNotifyEnd(&clock0, false);
    // The clock mark for minute 0 enters the starting players: eleven members, each of whom has to
    // be there before the period end can give him a went-off clock.
    send(clock0);
    // The low five bits of an order entry are the player's index; the mask drops whatever stands
    // above them.
    const int first = match.manager->teams[0]->order[0] & 31;
    EXPECT_EQ(player(team(b, 0), first)[kTookPart], 1);
    EXPECT_EQ(memberCount(team(b, 0)), 11);

    gameEventNotify end;
    gameNotifyBegin(&end, 8);
    gameNotifyWriter w{end};
    w.u8(45 | 0x80);
    for (int i = 0; i < 4; ++i)
        w.f32(0.0f);
    w.u8(0);
    gameNotifyEnd(&end, true);
    send(end);
    // The clock is stored as it came, with bit 7 still set: 45 + 128 = 173.
    EXPECT_EQ(player(team(b, 0), first)[kWentOff], 45 | 0x80);
    EXPECT_EQ(result(b), 2u) << "the match goes on";

    gameEventNotify kick;
    gameNotifyBegin(&kick, 31);
    gameNotifyWriter k{kick};
    k.u32(1);
    k.u8(6);
    k.u8(1);
    gameNotifyEnd(&kick, true);
    send(kick);
    EXPECT_EQ(b->flags[1], 1);
    // The kick is scored by player 6 of side 1 and lands in row 4 alone.
    EXPECT_EQ(teamCount(1, kGoals, 4), 1);
    EXPECT_EQ(teamCount(1, kGoals), 0) << "shoot-out goals are not totalled";
}

TEST_F(Collector, PassChainLinksPasserAndReceiver)
{
    touch(5, 0, 4, 1, 0, 1, 0);  // a pass touch
    touch(5, 0, 6, 1, 0, 1, 0);  // received, and passed on
    gameEventNotify foul;
    gameNotifyBegin(&foul, 1);
    gameNotifyWriter w{foul};
    w.u8(6);
    w.u32(1);
    w.u8(2);
    w.u8(6);
    // Play has to stop here for the second link to be written, since nobody receives the pass of
    // player 6.
    gameNotifyEnd(&foul, false);
    zqNode::sendMessage(c, foul.code, &foul);
    ASSERT_EQ(b->lists->lists[2].size(), 2u);
    const auto* l0 = static_cast<const gameStatsLinkRecord*>(b->lists->lists[2][0]);
    const auto* l1 = static_cast<const gameStatsLinkRecord*>(b->lists->lists[2][1]);
    // A player is stored as his index times 8, so index 4 is 32 and index 6 is 48. Player 6 ends
    // the first link and begins the second.
    EXPECT_EQ(l0->passer, 4 * 8);
    EXPECT_EQ(l0->next, 6 * 8);
    EXPECT_EQ(l1->passer, 6 * 8);
    EXPECT_EQ(l1->next, 255) << "play stopped first";
    // The foul is by side 1 on player 6 of side 0, so it counts once for each side under different
    // counters.
    EXPECT_EQ(teamCount(1, kFoulsPlayOn), 1);
    EXPECT_EQ(teamCount(0, kSufferedPlayOn), 1);
}

TEST(StatsUpload, BufferHeaderAndNoSocketUnlessSwitchedOn)
{
    // The section checks below expect the records as this call leaves them.
    gameRecordSetup(nullptr);
    const auto buf = gameStatsUploadBuild();
    ASSERT_TRUE(buf);
    const std::uint8_t head[16] = {0x00, 0x01, 0xE0, 0x70, 0x00, 0x00, 0x00, 0xC0,
                                   0x00, 0x00, 0x4D, 0xB0, 0x00, 0x01, 0x92, 0x00};
    EXPECT_EQ(std::memcmp(buf.get(), head, 16), 0);
    EXPECT_EQ(buf[17], 1);
    // The event-log section: the length table's slots first (kind 1: 4
    // bytes), then the first record, the clock mark 0 in four slots.
    const std::uint8_t* log = buf.get() + 20080;
    EXPECT_EQ(log[4 * 1], 4);
    EXPECT_EQ(log[4 * 30], 16);
    // The length table has 128 slots of four bytes, so the first record starts at byte 512 of the
    // section.
    EXPECT_EQ(log[4 * 128], 1);
    // The records section: the packed records snapshot of the set-up state
    // (both special-mode slots 1, no pending kick entry).
    const std::uint8_t one[4] = {1, 0, 0, 0}, none[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(buf.get() + 192 + 4, one, 4), 0);
    EXPECT_EQ(std::memcmp(buf.get() + 192 + 8, one, 4), 0);
    EXPECT_EQ(std::memcmp(buf.get() + 192 + 19740, none, 4), 0);

    std::uint8_t stamp[96] = {};
    gameStatsUploadStamp(stamp, 2026, 3, 9, 23, 5);
    // The text starts at byte 64 and has two digits per part, padded with zeros: 26, 03, 09, 23,
    // 05.
    EXPECT_STREQ(reinterpret_cast<const char*>(stamp + 64), "2603092305");

    // The socket count runs on across the whole process, so the checks compare it with this
    // starting value and not with 0.
    const std::uint32_t before = gameStatsUploadSocketsOpened();
    gameStatsUploadConfigure(false, "127.0.0.1");
    gameStatsUploader* u = gameStatsUploaderGet();
    u->send(gameStatsUploadHost());
    u->release();
    EXPECT_EQ(gameStatsUploadSocketsOpened(), before) << "switched off: no socket";
    gameStatsUploadConfigure(true, "");
    EXPECT_TRUE(gameStatsUploadHost().empty()) << "no host: stays off";
    gameStatsUploadConfigure(true, "127.0.0.1");
    // The uploader is fetched anew, because the earlier pointer was given up with release().
    u = gameStatsUploaderGet();
    u->send(gameStatsUploadHost());
    u->release();
    EXPECT_EQ(gameStatsUploadSocketsOpened(), before + 1);
    // The switch outlives this test, so it is turned off again for the tests that run after it.
    gameStatsUploadConfigure(false, "");
}

}  // namespace
