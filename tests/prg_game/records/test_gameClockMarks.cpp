// The match clock as the records and the listeners see it across a period's
// end: added time is played on the closing mark (bit 7), the break between
// two periods tells no minute, and the next period's first minute is told
// once its clock runs. A 10-minute match: 18,000 frames a half, 400 frames
// a game minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/records/gameMatchFeeds.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameRecordsInternal.h"

namespace {

class Minutes : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && msg->code == gameMsg::kNotify) {
            const auto* n = static_cast<const gameEventNotify*>(msg);
            if (n->kind == 0 && !n->payload.empty())
                heard.push_back(n->payload[0]);
        }
        return true;
    }
    std::vector<std::uint8_t> heard;
};

std::string text(const std::vector<std::uint8_t>& marks)
{
    std::string s;
    for (std::uint8_t b : marks)
        s += (s.empty() ? "" : " ") + std::to_string(b & 127) + ((b & 128) != 0 ? "+" : "");
    return s;
}

std::string minutes(int from, int to)
{
    std::string s;
    for (int k = from; k <= to; ++k)
        s += (s.empty() ? "" : " ") + std::to_string(k);
    return s;
}

class ClockMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        m = match.manager;
        m->state.status.settings.matchLength = 10;
        m->state.status.settings.extraTime = 0;
        m->state.specialMode = 0;
        m->state.status.timer.start(10, 0);
        gameRecordSetup(m);
        registry = gameListenerRegistry::create(&root);
        ASSERT_NE(registry, nullptr);
        gameListenerAdd(registry, &ear);
    }
    void TearDown() override
    {
        gameListenerRemove(registry, &ear);
        sysActor::killChildren(&root);
        match.end();
    }
    // One match step at the timer's present reading: the listeners' feed
    // and the records' step, as the match runs them.
    void step()
    {
        gameEventLogStep(m);
        registry->update();
    }
    game::MatchTimer& timer() { return m->state.status.timer; }
    std::vector<std::uint8_t> logMarks() const
    {
        std::vector<std::uint8_t> out;
        for (gameEventEntry e = 0; e <= gameEventLogLast(); ++e)
            if (const std::uint8_t* r = gameEventLogRecord(e); r != nullptr && r[0] == 1)
                out.push_back(r[1]);
        return out;
    }

    gametest::Match match;
    game::Manager* m = nullptr;
    sysActor root;
    gameListenerRegistry* registry = nullptr;
    Minutes ear;
};

TEST_F(ClockMarks, AddedTimeIsTheClosingMarkAndTheBreakTellsNoMinute)
{
    // Minute 44 of the first half: 400 frames left.
    timer().remainingFrames = 400;
    step();
    EXPECT_EQ(gameRecordClockMarkNow(m), 44);
    // Regular time is up and the added time is played: the clock stands at
    // 45 with bit 7, and the last mark still names the first half.
    timer().remainingFrames = 0;
    timer().addedFrames = 410;
    step();
    EXPECT_EQ(gameRecordClockMarkNow(m), 45 | 0x80);
    EXPECT_EQ(gameClockStamp(), 45 | 0x80);
    // The added time has run out; then the break: the period byte moves on
    // before the second half's timer starts, so the timer reads the second
    // half's end for a while.
    timer().addedFrames = 0;
    step();
    m->state.status.nextPeriod();
    EXPECT_EQ(gameClockStamp(), 90 | 0x80) << "the timer's reading between the halves";
    for (int i = 0; i < 3; ++i)
        step();
    // The second half kicks off at 45, then runs to its added time.
    timer().start(10, 1);
    step();
    timer().remainingFrames = 18000 - 400;
    step();
    timer().remainingFrames = 0;
    timer().addedFrames = 410;
    step();
    EXPECT_EQ(gameRecordClockMarkNow(m), 90 | 0x80);

    // The log: every minute of the first half (the skipped ones too), its
    // closing mark, the second half from 45, its closing mark; no mark of
    // extra time, which this match does not play.
    EXPECT_EQ(text(logMarks()), minutes(0, 44) + " 45+ " + minutes(45, 89) + " 90+");
    // The listeners: the minutes as the clock showed them, the break
    // telling no new one; each step of play on tells the last minute once
    // more, so a minute may come again right after itself, never later.
    std::vector<std::uint8_t> told;
    int repeats = 0;
    for (const std::uint8_t c : ear.heard) {
        if (!told.empty() && told.back() == c)
            ++repeats;
        else
            told.push_back(c);
    }
    EXPECT_EQ(text(told), "44 45+ 45 " + minutes(46, 89) + " 90+");
    EXPECT_GT(repeats, 0);
}

}  // namespace
