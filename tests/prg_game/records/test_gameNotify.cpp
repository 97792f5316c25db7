// Match notifications: posting order, a ball-touch notification keeps the
// entry of its moment, the clock byte in added time.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/records/gameNotify.h"

namespace {

// Stores every notification by value, so a test can still inspect its contents after the registry
// has emptied its queue. Other message codes and null are ignored, yet still answered with true.
class Keeper : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && msg->code == gameMsg::kNotify)
            kept.push_back(*static_cast<gameEventNotify*>(msg));
        return true;
    }
    std::vector<gameEventNotify> kept;
};

TEST(gameNotify, TwoPostsOfAFrameArriveInPostingOrderAndAreFreed)
{
    sysActor root;
    gameListenerRegistry* reg = gameListenerRegistry::create(&root);
    ASSERT_NE(reg, nullptr);
    Keeper k;
    gameListenerAdd(reg, &k);

    // One message object serves both posts. The second fill would spoil the first delivery if
    // posting kept a reference instead of a copy.
    gameEventNotify n;
    gameNotifyBegin(&n, 8);
    gameNotifyWriter{n}.u8(45);
    gameNotifyEnd(&n, true);
    gameNotifyPost(n);
    gameBallTouchEntry e;
    e.type = 3;
    e.toucher = 7;
    e.x = 1234.5f;
    e.kickKind = 8;
    e.flag = 1;
    gameMessageEventNotify(&n, 0x85, 1, 4, e);  // the sender reuses its message
    gameNotifyPost(n);
    e.x = -1.0f;  // changed after posting: the copy keeps the moment's values
    gameEventNotify other;
    // The code decides what is queued: this post carries another one, so the queue stays at the
    // two notifications.
    other.code = gameMsg::kFrameTick;
    gameListenerPost(other, 24);  // not a notification
    ASSERT_EQ(reg->queue.size(), 2u);

    reg->update();
    ASSERT_EQ(k.kept.size(), 2u);
    EXPECT_EQ(k.kept[0].kind, 8u);
    EXPECT_EQ(k.kept[0].klass, 3u);
    EXPECT_EQ(k.kept[1].kind, 12u);
    EXPECT_EQ(k.kept[1].klass, 0u);
    // The 6 is the payload ahead of the touch entry: one byte, a four-byte value and one more
    // byte, 1 + 4 + 1.
    EXPECT_EQ(k.kept[1].bytes, 20u + 6u + kNotifyTouchBytes);
    // The reader moves on with each call, so the reads must follow the order of the payload.
    gameNotifyReader r{k.kept[1]};
    EXPECT_EQ(r.u8(), 0x85);
    EXPECT_EQ(r.u32(), 1u);
    EXPECT_EQ(r.u8(), 4);
    const gameBallTouchEntry got = r.touch();
    EXPECT_EQ(got.type, 3u);
    EXPECT_EQ(got.toucher, 7);
    EXPECT_EQ(got.x, 1234.5f);
    EXPECT_EQ(got.kickKind, 8u);
    EXPECT_EQ(got.flag, 1);
    EXPECT_EQ(r.u8(), 0) << "past the payload reads 0";
    EXPECT_TRUE(reg->queue.empty());

    // Queued and then flushed before the next update, so the count of kept messages must stay at
    // 2.
    gameListenerPost(n, n.bytes);
    gameListenerFlush();
    reg->update();
    EXPECT_EQ(k.kept.size(), 2u) << "flushed copies are never delivered";
    EXPECT_TRUE(reg->canEnd());
    gameListenerPost(n, n.bytes);  // no registry: nothing kept
    sysActor::killChildren(&root);
}

TEST(gameNotify, ClockByteReadsTheMinuteWithTheAddedTimeBit)
{
    // Must run before the match is built, since the stamp takes no argument and finds the current
    // match itself.
    EXPECT_EQ(gameClockStamp(), 0) << "no match";
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::MatchState& s = match.manager->state;
    s.status.timer.period = 0;
    s.status.timer.stopped = 1;  // the first half's added time
    // Minute 45 with bit 7 set: 45 + 128 = 173.
    EXPECT_EQ(gameClockStamp(), 45 | 0x80);
    s.status.setByte(game::MatchStatus::kStoppageReason, 4);
    EXPECT_EQ(gameStopReason(), 4);
    match.end();
}

}  // namespace
