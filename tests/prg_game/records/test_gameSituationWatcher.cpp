// The situation watcher: scripted notification streams and the codes its
// parent hears.
#include <gtest/gtest.h>

#include <vector>

#include "prg/game/gameEvent.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameSituationWatcher.h"

namespace {

// Holds the match facts that the watcher asks its view for, in one shared object that a test may
// change between two messages. A test builds a notification with the helpers below and deliver()
// hands it to the watcher. The watcher reads these values through kFakeView and answers with
// codes, which Parent collects and heard() takes out. Codes that come after a delay need ticks()
// in between. The object outlives a single test, so SetUp puts the defaults back.
struct Fake {
    float ballX = 0.0f, ballZ = 0.0f;
    bool side0Positive = true;
    std::uint32_t frame = 1000;
    bool stands = false;
    std::int32_t result = 2;
    bool extraTime = false, shootOut = false;
    std::uint8_t role = 5;
    std::uint8_t grade[2] = {0, 0};
};
Fake& fake()
{
    static Fake f;
    return f;
}

// The entries fill the view by position, so their order has to follow the members of
// gameSituationMatchView. They go through fake() at the moment of the call, so a value changed in
// the middle of a test counts from the next read on. With side0Positive true, the direction entry
// answers true for side 0 and false for side 1.
const gameSituationMatchView kFakeView = {
    [](float* x, float* z) {
        *x = fake().ballX;
        *z = fake().ballZ;
    },
    [](std::uint32_t side) { return (side == 0) == fake().side0Positive; },
    [] { return fake().frame; },
    []() -> std::uint32_t { return 60; },
    []() -> std::uint32_t { return 60; },
    [] { return fake().stands; },
    [] { return fake().result; },
    [] { return fake().extraTime; },
    [] { return fake().shootOut; },
    [](std::uint32_t, std::uint8_t) { return fake().role; },
    [](std::uint32_t side, std::uint8_t) { return fake().grade[side & 1]; },
};

// The watcher's parent: keeps every situation code it hears.
struct Parent : sysActor {
    std::vector<int> codes;
    bool handleMessage(sysActorMessage* m) override
    {
        // The code is checked before the cast, because a message with another code need not be a
        // gameSituationMsg.
        if (m != nullptr && m->code == kGameMsgSituation)
            codes.push_back(static_cast<gameSituationMsg*>(m)->situation);
        return true;
    }
};

// Leaves the notification open: the caller still has to append the payload and close it with
// gameNotifyEnd.
gameEventNotify begin(std::uint32_t kind)
{
    gameEventNotify n;
    gameNotifyBegin(&n, kind);
    return n;
}
gameEventNotify touch(std::uint32_t side, std::uint32_t type, float x = 0.0f, float z = 0.0f,
                      std::uint32_t kickKind = 0, std::uint8_t touchKind = 0, std::uint8_t flag = 0,
                      std::uint8_t flagBits = 0, float distSq = 0.0f)
{
    gameBallTouchEntry e;
    e.type = type;
    e.x = x;
    e.z = z;
    e.kickKind = kickKind;
    e.touchKind = touchKind;
    e.flag = flag;
    e.flagBits = flagBits;
    e.playDistanceSq = distSq;
    gameEventNotify n;
    gameMessageEventNotify(&n, 10, side, 4, e);
    return n;
}
// In the tests below type 1 is a throw-in, 2 a goal kick and 3 a corner. The payload is a plain
// run of values without names, so the order and width of these writes are the message format.
gameEventNotify out(std::uint32_t side, float y, float z, std::uint32_t type)
{
    gameEventNotify n = begin(4);
    gameNotifyWriter w{n};
    w.u8(10);
    w.u32(side);
    w.u8(3);
    w.f32(0.0f);
    w.f32(y);
    w.f32(z);
    w.f32(1.0f);
    w.u32(type);
    gameNotifyEnd(&n, false);
    return n;
}
gameEventNotify words(std::uint32_t kind, std::vector<std::uint32_t> v)
{
    gameEventNotify n = begin(kind);
    gameNotifyWriter w{n};
    for (std::uint32_t x : v)
        w.u32(x);
    gameNotifyEnd(&n, false);
    return n;
}
// State 0 opens an overlay and state 1 closes it. Side 2 names neither team and makes the watcher
// fall back on the side it stored earlier.
gameEventNotify overlay(std::uint32_t kind, std::uint8_t state, std::uint8_t side)
{
    gameEventNotify n = begin(25);
    gameNotifyWriter w{n};
    w.u32(kind);
    w.u8(state);
    w.u8(side);
    w.u8(0);
    gameNotifyEnd(&n, true);
    return n;
}

struct Watcher : ::testing::Test {
    Parent parent;
    gameSituationWatcher* w = nullptr;
    void SetUp() override
    {
        fake() = Fake{};
        w = gameSituationWatcher::create(&parent);
        // The scripted view goes in before listen(), so no message is handled with another view.
        w->view = &kFakeView;
        w->listen();
    }
    // The parent is a member of the fixture and still exists here, so the watcher goes before the
    // actor it reports to.
    void TearDown() override { sysActor::killTree(w, true); }
    // Taken by value so that a helper's temporary can be passed on by address.
    void deliver(gameEventNotify n) { w->handleMessage(&n); }
    // Match ticks reach the watcher and its delay tasks as the match sends
    // them: forced, to the whole subtree.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            sysActorMessage m;
            m.code = 0x300000C;
            m.force = 1;
            zqNode::sendMessageEx(w, true, m.code, &m);
        }
    }
    // Empties the parent's list but not the watcher's memory of its last code. A code that was
    // already heard is therefore still held back if it comes again at once, and some tests slip in
    // a throw-in (55) to prevent that.
    std::vector<int> heard()
    {
        std::vector<int> c = parent.codes;
        parent.codes.clear();
        return c;
    }
};
using Codes = std::vector<int>;

// The two throw-ins are by different sides, yet both mean 55, so the comparison is on the code and
// not on the notification.
TEST_F(Watcher, TheSameCodeTwiceIsSentOnce)
{
    deliver(out(0, 0.0f, 0.0f, 1));
    deliver(out(1, 0.0f, 0.0f, 1));
    EXPECT_EQ(heard(), Codes{55});
    // A throw-in starts no delay.
    EXPECT_TRUE(w->children.empty());
}

TEST_F(Watcher, GoalKickAfterAKickThenItsSecondCode)
{
    deliver(touch(1, 3, 0.0f, 0.0f));
    EXPECT_EQ(heard(), Codes{15});
    deliver(out(1, -900.0f, 1000.0f, 2));
    EXPECT_EQ(heard(), Codes{51});
    // (5 x 60) / 2 = 150 ticks.
    ticks(149);
    // The delay is exact: tick 149 still gives nothing, tick 150 sends 50, and the finished task
    // is gone from the watcher's children.
    EXPECT_EQ(heard(), Codes{});
    ticks(1);
    EXPECT_EQ(heard(), Codes{50});
    EXPECT_TRUE(w->children.empty());
}

// The first code depends on the last touch, the side and the place; the later one follows the
// side, 54 for side 0 and 50 for side 1. For side 1 after a kick, z 1400 gives 52 here, where z
// 1000 gave 51 in the test above.
TEST_F(Watcher, GoalKickCodes)
{
    struct Case {
        std::uint32_t lastType, side;
        float y, z;
        int code, later;
    };
    const Case cases[] = {
        {3, 0, -900.0f, 1000.0f, 47, 54}, {3, 0, -1000.0f, 0.0f, 48, 54}, {3, 1, -900.0f, 1400.0f, 52, 50},
        {1, 0, -900.0f, 0.0f, 49, 54},    {1, 1, 0.0f, 0.0f, 53, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new watcher for each row, so that the last touch, the last code and a running delay do
        // not leak into the next one. The parent is not rebuilt, so a row must leave its list
        // empty.
        TearDown();
        SetUp();
        deliver(touch(c.side, c.lastType));
        heard();
        deliver(out(c.side, c.y, c.z, 2));
        ticks(150);
        EXPECT_EQ(heard(), (Codes{c.code, c.later}));
    }
}

TEST_F(Watcher, CornerCodes)
{
    // A type-2 touch close to the goal line of its own end: 41 / 44, then
    // 43 / 46 after 150 ticks.
    deliver(touch(0, 2, -9500.0f, 100.0f));
    heard();
    deliver(out(0, 0.0f, 0.0f, 3));
    ticks(150);
    EXPECT_EQ(heard(), (Codes{41, 43}));
    // The same spot is now at the end this side attacks, so the first code is 45 and not the 44 of
    // a touch near its own goal line.
    deliver(touch(1, 2, -9500.0f, 100.0f));  // side 1 attacks toward -x
    heard();
    deliver(out(1, 0.0f, 0.0f, 3));
    ticks(150);
    EXPECT_EQ(heard(), (Codes{45, 46}));
}

TEST_F(Watcher, MatchResultStepTwoSendsEightyTwoThenTheResult)
{
    deliver(words(29, {2, 1}));
    EXPECT_EQ(heard(), (Codes{82, 78}));
    // 82 is heard again because 78 became the last code in between.
    deliver(words(29, {2, 0}));
    EXPECT_EQ(heard(), (Codes{82, 74}));
    deliver(words(29, {0, 0}));
    deliver(words(29, {1, 0}));
    deliver(words(29, {3, 1}));
    // Three messages give two codes, so one of them adds nothing to the list.
    EXPECT_EQ(heard(), (Codes{73, 61}));
}

TEST_F(Watcher, AFlaggedTouchKeepsCodeAndLastTouchButRunsTheDefenceTimer)
{
    deliver(touch(0, 3));
    EXPECT_EQ(heard(), Codes{10});
    fake().ballX = -5000.0f;
    // The last argument is flagBits. The touch gives no code, but the ball lies in side 0's
    // defensive third, so the timer takes the current frame, 1000.
    deliver(touch(0, 7, 0.0f, 0.0f, 0, 0, 0, 0x18));
    EXPECT_EQ(heard(), Codes{});
    EXPECT_EQ(w->defenceTimer, 1000u);
    // The kept last touch is still the kick: a type-7 touch now gives 13.
    fake().frame = 1000 + 15 * 60;
    deliver(touch(0, 7));
    EXPECT_EQ(heard(), Codes{13});
}

TEST_F(Watcher, ZoneCodes)
{
    struct Case {
        float x, z;
        std::uint32_t side;
        std::uint32_t framesOn;  // frames since the ball entered the defensive third
        int code;
    };
    const Case cases[] = {
        {5000.0f, 0.0f, 0, 0, 6},        {5000.0f, 5160.0f, 0, 0, 5},  {5000.0f, -6000.0f, 1, 0, 3},
        {-5000.0f, 6000.0f, 1, 0, 8},    {-5000.0f, 0.0f, 0, 900, 4},  {5000.0f, 0.0f, 1, 900, 7},
        {0.0f, 0.0f, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TearDown();
        SetUp();
        fake().ballX = c.x;
        fake().ballZ = c.z;
        fake().frame = 1000;
        deliver(touch(c.side, 4));
        // The first touch starts the defence timer where the ball is in the side's own third; the
        // second is judged framesOn later. At x 5000 side 1 gets 3 with 0 frames but 7 after 900,
        // which is 15 x 60.
        fake().frame = 1000 + c.framesOn;
        deliver(touch(c.side, 4));
        const Codes h = heard();
        ASSERT_FALSE(h.empty());
        // The first touch may have sent a code of its own, so the last one counts. The assertion
        // before it keeps back() off an empty list.
        EXPECT_EQ(h.back(), c.code);
    }
}

TEST_F(Watcher, ZoneWhileTheClockStandsTellsWhoLeads)
{
    fake().stands = true;
    for (std::int32_t result : {0, 1, 2}) {
        fake().result = result;
        deliver(touch(0, 4));
        // The touch stays the same and the result alone moves the code: 83 for 0, 84 for 1, 85 for
        // 2.
        EXPECT_EQ(heard(), Codes{83 + result});
    }
}

TEST_F(Watcher, OverlayRequestsSaveAndRestoreTheCode)
{
    // Closing an overlay with nothing saved changes nothing.
    deliver(overlay(2, 1, 0));
    EXPECT_EQ(heard(), Codes{});
    deliver(out(0, 0.0f, 0.0f, 1));
    deliver(overlay(2, 0, 1));
    deliver(overlay(9, 0, 2));  // by the stored side (1)
    deliver(overlay(9, 1, 2));
    deliver(overlay(2, 1, 2));
    // Opening kind 2 saves 55 and sends 29; opening kind 9 saves 29 and sends 39. The two closings
    // then give back 29 and 55, last saved first.
    EXPECT_EQ(heard(), (Codes{55, 29, 39, 29, 55}));
    // Kind 16 pops without setting.
    deliver(overlay(11, 0, 2));
    deliver(overlay(16, 1, 2));
    EXPECT_EQ(heard(), Codes{71});
    EXPECT_TRUE(w->saved.empty());
}

TEST_F(Watcher, KickOffTouchGivesTwoThenTheZone)
{
    gameEventNotify decided = begin(14);
    gameNotifyWriter wr{decided};
    wr.u8(0);
    wr.u8(0);
    gameNotifyEnd(&decided, false);
    deliver(decided);
    EXPECT_EQ(heard(), Codes{1});
    EXPECT_EQ(w->kickOffFlag, 1);
    deliver(touch(0, 12));
    EXPECT_EQ(heard(), Codes{2});
    // The ball moves after the touch, and 6 is the zone code for this new place, so the zone is
    // read when the delay runs out. The old place would have given 3.
    fake().ballX = 5000.0f;
    ticks(300);
    EXPECT_EQ(heard(), Codes{6});
}

// Entries with side 2 count for neither team. One entry of side 0 gives 63 and two give 64; with
// both teams present, 1 and 1 give 67, 2 and 1 give 68, 1 and 2 give 69, 2 and 2 give 70.
TEST_F(Watcher, PlayerEntriesByGrade)
{
    struct Case {
        std::vector<std::uint32_t> sides;
        std::uint8_t grade0, grade1;
        int code;
    };
    const Case cases[] = {
        {{0, 2, 2, 2}, 1, 0, 63}, {{0, 0, 2, 2}, 1, 0, 64}, {{1, 2, 2, 2}, 0, 1, 65}, {{1, 1, 1, 2}, 0, 1, 66},
        {{0, 1, 2, 2}, 1, 1, 67}, {{0, 0, 1, 2}, 1, 1, 68}, {{0, 1, 1, 2}, 1, 1, 69}, {{0, 0, 1, 1}, 1, 1, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fake().grade[0] = c.grade0;
        fake().grade[1] = c.grade1;
        gameEventNotify n = begin(26);
        gameNotifyWriter wr{n};
        wr.u32(6);
        wr.u8(1);
        for (std::uint32_t s : c.sides) {
            wr.u32(s);
            wr.u8(3);
        }
        gameNotifyEnd(&n, true);
        deliver(out(0, 0.0f, 0.0f, 1));  // a different code in between
        heard();
        deliver(n);
        EXPECT_EQ(heard(), Codes{c.code});
    }
}

TEST_F(Watcher, KindTable)
{
    struct Case {
        gameEventNotify n;
        int code;
    };
    // Puts the payload in byte by byte, so a four-byte side is spelled out low byte first: 1, 0,
    // 0, 0 is side 1.
    auto bytes = [](std::uint32_t kind, std::vector<std::uint8_t> v) {
        gameEventNotify n = begin(kind);
        for (std::uint8_t b : v)
            n.payload.push_back(b);
        gameNotifyEnd(&n, false);
        return n;
    };
    // Kind 2: clock, side (4 bytes), A, B, group 0, group 1, group 1-2, flag 19.
    const Case cases[] = {
        {bytes(2, {10, 0, 0, 0, 0, 3, 255, 0, 0, 0, 0}), 32},
        {bytes(2, {10, 1, 0, 0, 0, 3, 255, 0, 0, 0, 1}), 36},
        {bytes(2, {10, 1, 0, 0, 0, 3, 255, 0, 1, 0, 1}), 37},
        {bytes(3, {10, 1, 0, 0, 0, 3, 1, 0, 0}), 37},
        {bytes(5, {10, 0, 0, 0, 0, 3}), 31},
        {bytes(5, {10, 1, 0, 0, 0, 3}), 28},
        {words(35, {1}), 87},
        {words(35, {7}), 88},
        {words(38, {0}), 89},
        {words(36, {0}), 90},
        {words(38, {4}), 91},
        {words(36, {0}), 92},
    };
    // One watcher runs through the whole table, so the order of the rows matters: the same kind 36
    // message gives 90 after a kind 38 with 0, and 92 after a kind 38 with 4.
    for (const Case& c : cases) {
        deliver(out(0, 0.0f, 0.0f, 1));
        heard();
        deliver(c.n);
        EXPECT_EQ(heard(), Codes{c.code}) << c.code;
    }
}

// With the over byte set, the result picks the code: 60 for 0, 61 for 1, 62 for 2. Without it the
// clock decides: minute 90 gives 59 if extra time follows and 58 if not, while minute 45 gives 58
// even with both flags on.
TEST_F(Watcher, PeriodEnd)
{
    struct Case {
        std::uint8_t clock, over;
        bool extraTime, shootOut;
        std::int32_t result;
        int code;
    };
    const Case cases[] = {
        // A period ends in added time: its end minute with bit 7 set.
        {45 | 0x80, 0, true, true, 2, 58},   {90 | 0x80, 0, true, false, 2, 59},
        {90 | 0x80, 0, false, false, 2, 58}, {120 | 0x80, 0, false, true, 2, 3},
        {105 | 0x80, 0, true, true, 2, 58},  {90, 1, false, false, 1, 61},
        {90, 1, false, false, 0, 60},        {90, 1, false, false, 2, 62},
    };
    for (const Case& c : cases) {
        fake().extraTime = c.extraTime;
        fake().shootOut = c.shootOut;
        fake().result = c.result;
        gameEventNotify n = begin(8);
        gameNotifyWriter wr{n};
        wr.u8(c.clock);
        for (int i = 0; i < 4; ++i)
            wr.f32(0.0f);
        wr.u8(c.over);
        wr.u32(0);
        wr.u32(0);
        gameNotifyEnd(&n, true);
        deliver(out(0, 0.0f, 0.0f, 1));
        heard();
        deliver(n);
        EXPECT_EQ(heard(), Codes{c.code}) << int(c.clock);
    }
}

}  // namespace
