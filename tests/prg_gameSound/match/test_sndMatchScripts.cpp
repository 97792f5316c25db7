/*
 * Checks the crowd side of the match sound: the table that turns a sound index and crowd type into
 * a request id, the start-up of the crowd manager, and the scripts that choose a sound for each
 * situation. The scripts run only after the banks have loaded, so the tests let a few frames pass
 * and empty the log before setting up a situation. Notifications and polled query values then
 * describe the match, and further frames let the scripts react. Expected sounds are given as
 * indexes and compared as ids, because the id behind an index changes with the crowd type.
 */
#include "sndMatchTestSupport.h"

#include "prg/gameSound/sndCue.h"

#include <algorithm>
#include <set>

#include "prg/gameSound/match/supporterManager.h"

namespace {

using namespace sndmatch;
using Scripts = MatchSoundFixture;

TEST(sndMatchSoundTable, ColumnsFollowTheCrowdBlocks)
{
    // NORM_01 of CZ_, CS_, CM_, CL_ (cue numbers 263, 218, 173, 128).
    EXPECT_EQ(sndMatchSoundRow(0, 0), 0x8C000107u);
    // An id is 0x8C000000 plus the cue number, so cue 218 becomes 0x8C0000DA. The four blocks lie
    // 45 cues apart.
    EXPECT_EQ(sndMatchSoundRow(0, 1), 0x8C0000DAu);
    EXPECT_EQ(sndMatchSoundRow(0, 2), 0x8C0000ADu);
    EXPECT_EQ(sndMatchSoundRow(0, 3), 0x8C000080u);
    // START is the 12th row of a block: CL_START is cue 139.
    EXPECT_EQ(sndMatchSoundRow(4, 3), 0x8C000000u + 139);
    // The empty rows.
    for (int i : {1, 2, 43})
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(sndMatchSoundRow(i, t), 0u);
    // The big crowd rows are CL_ in every column.
    for (int i = 105; i <= 114; ++i)
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(sndMatchSoundRow(i, t), sndMatchSoundRow(i, 3)) << i;
    // The low 21 bits of an id hold the cue number. The mask removes the upper bits before the
    // name is looked up.
    EXPECT_EQ(std::string(sndCueName(sndMatchSoundRow(105, 0) & 0x1FFFFF)), "CL_ADD_AUD01");
    EXPECT_EQ(std::string(sndCueName(sndMatchSoundRow(126, 1) & 0x1FFFFF)), "CS_BOX");
    // Every other row names a cue of its own column's block.
    const char* prefixes[4] = {"CZ_", "CS_", "CM_", "CL_"};
    for (int i = 0; i < kSndMatchSounds; ++i) {
        if (i == 1 || i == 2 || i == 43 || (i >= 105 && i <= 114))
            continue;
        for (int t = 0; t < 4; ++t) {
            const std::uint32_t id = sndMatchSoundRow(i, t);
            // 0xFFE00000 is the complement of the cue mask. The assertion stops the test before a
            // malformed id reaches the name lookup.
            ASSERT_EQ(id & 0xFFE00000u, 0x8C000000u) << i << " " << t;
            EXPECT_EQ(std::string(sndCueName(id & 0x1FFFFF)).substr(0, 3), prefixes[t]) << i << " " << t;
        }
    }
}

TEST_F(Scripts, CrowdTypeFourRequestsSilenceEverywhere)
{
    // Types 0 to 3 are the table's columns, so 4 lies just past them. Playing an index then still
    // logs a request, but for the silence id.
    sndMatchSoundTableFill(4);
    for (int i = 0; i < kSndMatchSounds; ++i)
        EXPECT_EQ(sndMatchSoundId(i), kSndSilence) << i;
    sndPlayIndex(29);
    EXPECT_EQ(take(), std::vector<std::string>{req(kSndSilence)});
}

// Runs the crowd manager up to its running state (banks loaded, scripts
// started) and clears the log.
void runUp(MatchSoundFixture& f)
{
    f.frames(3);
    ASSERT_TRUE(sndScriptSystemRunning());
    MatchSoundFixture::take();
}

TEST_F(Scripts, StartLoadsTheCrowdBanksThenRunsTheScripts)
{
    // Two crowd values of 50 per cent give 50 / 100 x 4 = 2, the third column of the table.
    world().venue = (50u << 16) | (50u << 24);  // crowd type 2
    begin(0);
    world().bankIdle = true;
    frames(1);
    EXPECT_EQ(world().bankSet, 4);
    // The loader busy: the manager waits.
    world().bankIdle = false;
    // An unfinished bank load must keep the scripts from starting, however many frames pass. They
    // start on the first frame that finds the loader idle.
    frames(2);
    EXPECT_FALSE(sndScriptSystemRunning());
    world().bankIdle = true;
    frames(1);
    EXPECT_TRUE(sndScriptSystemRunning());
    // Script 0 starts the normal crowd of the crowd type (CM_NORM_01) once
    // its start state has passed.
    frames(1);
    EXPECT_EQ(count(take(), req(0x8C0000AD)), 1);
}

TEST_F(Scripts, ASharedSoundIndexPlaysOnce)
{
    begin(0);
    runUp(*this);
    // The pattern 7, 1, 1, 4 (newest first) of the home side wants MORI_02
    // (script 16), and so does a home player lying down (script 22).
    for (std::uint32_t type : {4u, 1u, 1u, 7u})
        deliver(touch(0, 2, type));
    stats->lastActor = (5 << 3) | 1;
    stats->playerState[0][3] = 20;
    frames(1);
    const std::uint32_t mori = sndMatchSoundId(37);
    EXPECT_EQ(count(take(), req(mori)), 1);
    // Both scripts want index 37 in the same frame. Script 16 holds it, and script 22 is left at
    // 255 with no request of its own.
    EXPECT_EQ(sndScriptFind(16)->data->index, 37);
    EXPECT_EQ(sndScriptFind(22)->data->variant, 255);
}

TEST_F(Scripts, NothingPlaysWhileAReplayIsShown)
{
    begin(0);
    runUp(*this);
    stats->flags |= sndStat::kReplay;
    // Silence needs both the flag in stats and a replay actually playing. Direct play and stop
    // calls are then dropped as well, and clearing only this value brings the requests back.
    world().replay = true;
    deliver(overlay(2, 0));  // the goal
    frames(3);
    EXPECT_EQ(count(take(), req(sndMatchSoundId(29))), 0);
    sndPlayIndex(4);
    sndStopIndex(4);
    EXPECT_TRUE(take().empty());
    // The flag alone (no playback) does not silence the crowd.
    world().replay = false;
    sndPlayIndex(4);
    EXPECT_EQ(take(), std::vector<std::string>{req(sndMatchSoundId(4))});
}

struct GoalCase {
    std::uint32_t kind;  // 6 goal, 5 own goal
    std::uint32_t side;  // the notification's side
    int index;           // GOAL_01, GOAL_02, GOAL_04 or GOAL_03
};

TEST_F(Scripts, GoalCheersBySideAndOwnGoal)
{
    // For goals the notification's side picks 29 or 30. Own goals have sounds of their own: side 1
    // gives 69 and side 0 gives 31.
    const GoalCase cases[] = {{6, 0, 29}, {6, 1, 30}, {5, 1, 69}, {5, 0, 31}};
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.index);
        begin(0);
        runUp(*this);
        // The goal must be reported before its overlay opens, since the cheer is chosen from the
        // kind and side known at that moment.
        deliver(goal(c.kind, c.side, 9));
        deliver(overlay(2, 0));
        frames(1);
        EXPECT_EQ(count(take(), req(sndMatchSoundId(c.index))), 1);
        // The overlay closes: the cheer stops.
        deliver(overlay(2, 1));
        frames(1);
        EXPECT_EQ(count(take(), stop(sndMatchSoundId(c.index))), 1);
        // Ends this row's actors so that the next begin(0) does not inherit a goal or a playing
        // cheer.
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

TEST_F(Scripts, GoalKickPreparedHoldsUntilTaken)
{
    begin(0);
    runUp(*this);
    send(stats, kSndMsgBallInPlay);
    send(stats, kSndMsgBallOut);
    deliver(ballOut(1, 4, 0.0f, 0.0f, 0.0f, 2));  // away goal kick
    deliver(overlay(5, 0));                        // prepared
    frames(1);
    EXPECT_EQ(count(take(), req(sndMatchSoundId(120))), 1);  // OUT_K_H01
    // Held two seconds and until the restart is taken.
    frames(130);
    // 130 frames are more than two seconds at 60 a second, so time alone does not end the sound.
    // The notification below, whose 2 matches the goal kick's type above, does.
    EXPECT_EQ(count(take(), stop(sndMatchSoundId(120))), 0);
    deliver(withByte(14, 2));
    frames(1);
    EXPECT_EQ(count(take(), stop(sndMatchSoundId(120))), 1);
}

TEST_F(Scripts, BigCrowdLayerNeedsTierAndTheLargeCrowd)
{
    for (int tier : {0, 1}) {
        // Only the tier varies between the passes, and it doubles as the expected count of the
        // extra layer: 0 requests, then 1. The ordinary throw-in sound must come in both.
        world().tier = tier;
        begin(0);
        runUp(*this);
        send(stats, kSndMsgBallInPlay);
        send(stats, kSndMsgBallOut);
        deliver(ballOut(0, 4, 0.0f, 0.0f, 0.0f, 1));  // throw-in, home
        deliver(overlay(5, 0));
        frames(1);
        const std::vector<std::string> log = take();
        EXPECT_EQ(count(log, req(sndMatchSoundId(7))), 1);  // BOO_03
        EXPECT_EQ(count(log, req(sndMatchSoundId(108))), tier);  // CL_ADD_THROWIN
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

}  // namespace

namespace {

using namespace sndmatch;

gameEventNotify kick31(std::uint32_t side, std::uint8_t index)
{
    gameEventNotify n = notify(31);
    gameNotifyWriter w{n};
    // The writes lay out the notification's fields in order, side first as a 32-bit value and then
    // five single bytes. It is closed only after the last of them.
    w.u32(side);
    w.u8(index);
    w.u8(1);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    gameNotifyEnd(&n, true);
    return n;
}

void setQuery(sndQuery q, std::int32_t v) { world().queries[static_cast<int>(q)] = v; }

struct ScriptCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must work
    // through the fixture they are given.
    void (*setup)(MatchSoundFixture& f);
    int frames;
    // The complete set, in no particular order. An empty list demands that no crowd sound except
    // the normal crowd is requested.
    std::vector<int> played;  // match sound indexes requested
};

void prepared(MatchSoundFixture& f, std::uint32_t side, std::uint32_t type)
{
    // The ball is put in play before it goes out, and the overlay comes last, once the side and
    // type of the restart are known. Type 1 is a throw-in, 2 a goal kick, 3 a corner.
    send(f.stats, kSndMsgBallInPlay);
    send(f.stats, kSndMsgBallOut);
    f.deliver(ballOut(side, 4, 0.0f, 0.0f, 0.0f, type));
    f.deliver(overlay(5, 0));  // the restart's overlay: prepared
}

const ScriptCase kScriptCases[] = {
    {"corner home", [](MatchSoundFixture& f) { prepared(f, 0, 3); }, 1, {119}},
    {"corner away", [](MatchSoundFixture& f) { prepared(f, 1, 3); }, 1, {118}},
    {"corner sub-phase 3",
     [](MatchSoundFixture& f) {
         // The sub-phase replaces the ordinary corner sound: index 119 must not appear beside 61.
         prepared(f, 0, 3);
         f.deliver(withByte(27, 3));
     },
     1, {61}},
    {"free kick far out, away", [](MatchSoundFixture& f) { f.deliver(foul(1, 3, 0, 0, 0, 0, 10500.0f, 1000.0f)); },
     1, {20}},
    {"free kick midfield, away", [](MatchSoundFixture& f) { f.deliver(foul(1, 3, 0, 0, 0, 0)); }, 1, {23}},
    {"penalty, home", [](MatchSoundFixture& f) { f.deliver(foul(0, 3, 0, 0, 0, 1)); }, 1, {21}},
    {"advantage, home", [](MatchSoundFixture& f) { f.deliver(goal(1, 0, 4)); }, 1, {18}},
    {"booking, home",
     [](MatchSoundFixture& f) {
         setQuery(sndQuery::TopState, 2);
         setQuery(sndQuery::BookingFlags, 0x2000);
         f.deliver(kick31(0, 4));
     },
     1, {66}},
    {"booking, away second kind",
     [](MatchSoundFixture& f) {
         setQuery(sndQuery::TopState, 2);
         setQuery(sndQuery::BookingFlags, 0x40000);
         f.deliver(kick31(1, 4));
     },
     1, {64}},
    {"half time", [](MatchSoundFixture& f) { f.deliver(withByte(8, 0)); }, 1, {70}},
    {"full time, away won",
     [](MatchSoundFixture& f) {
         setQuery(sndQuery::MatchWinner, 1);
         f.deliver(withByte(9, 1));
     },
     1, {35}},
    {"start", [](MatchSoundFixture& f) { f.deliver(overlay(3, 0)); }, 1, {4}},
    {"foul scene", [](MatchSoundFixture& f) { f.deliver(overlay(11, 0)); }, 1, {59}},
    {"result, home won",
     [](MatchSoundFixture& f) {
         setQuery(sndQuery::MatchWinner, 0);
         f.deliver(overlay(15, 0));
     },
     2, {18, 6}},
    {"manager query 98", [](MatchSoundFixture&) { setQuery(sndQuery::ManagerQuery98, 8); }, 1, {55}},
    {"ball holder kind 2", [](MatchSoundFixture&) { setQuery(sndQuery::BallHolderKind, 2); }, 1, {57}},
    {"announcement eight seconds into a goal", [](MatchSoundFixture& f) { f.deliver(overlay(2, 0)); }, 481,
     {29, 32}},
    {"through on goal, away",
     [](MatchSoundFixture& f) {
         // Player numbers run through both teams: 14 and 15 in these rows are away players, 3 is a
         // home player.
         send(f.stats, kSndMsgBallInPlay);
         setQuery(sndQuery::ChanceSlot, 15);
         setQuery(sndQuery::KeeperOnly, 1);
         setQuery(sndQuery::ChanceNear, 1);
     },
     2, {93, 95}},
    {"closing down near the own goal, home",
     [](MatchSoundFixture& f) {
         send(f.stats, kSndMsgBallInPlay);
         setQuery(sndQuery::DefencePlayer, 3);
         setQuery(sndQuery::DefenceKind, 1);
         // Depth is measured along the side's direction of attack, so negative values lie towards
         // its own goal. Here -7000 counts as near it, while 0 in the next row counts as far.
         setQuery(sndQuery::AttackDepth, -7000);
     },
     1, {80}},
    {"cut out far from the own goal, away",
     [](MatchSoundFixture& f) {
         send(f.stats, kSndMsgBallInPlay);
         setQuery(sndQuery::DefencePlayer, 14);
         setQuery(sndQuery::DefenceKind, 2);
         setQuery(sndQuery::AttackDepth, 0);
     },
     1, {40}},
    {"chest trap", [](MatchSoundFixture& f) {
         send(f.stats, kSndMsgBallInPlay);
         f.deliver(touch(0, 3, 1, 0.0f, 0.0f, 0, 7));
     },
     1, {38}},
    {"shot near the goal, home",
     [](MatchSoundFixture& f) {
         setQuery(sndQuery::AttackDepth, 10000);
         f.deliver(touch(0, 3, 3));
     },
     1, {49}},
    {"shot from far: nothing",
     [](MatchSoundFixture& f) {
         setQuery(sndQuery::AttackDepth, 0);
         f.deliver(touch(0, 3, 3));
     },
     1, {}},
    {"post, away", [](MatchSoundFixture& f) {
         send(f.stats, kSndMsgBallInPlay);
         f.deliver(touch(1, 3, 11, 0.0f, 0.0f, 1));
     },
     1, {42}},
    {"home pressure", [](MatchSoundFixture& f) {
         send(f.stats, kSndMsgBallInPlay);
         setQuery(sndQuery::Pressure, 1);
     },
     2, {44, 38}},
    {"a person's player attacks, away",
     [](MatchSoundFixture& f) {
         send(f.stats, kSndMsgBallInPlay);
         setQuery(sndQuery::PlayerControlled, 14);
         // Pressure alone brings index 44. The controlled player adds 41 to it instead of
         // replacing it.
         setQuery(sndQuery::Pressure, 1);
     },
     1, {41, 44}},
    {"marked player boos",
     [](MatchSoundFixture& f) {
         send(f.stats, kSndMsgBallInPlay);
         f.deliver(withByte(18, (6 << 3) | 1));
         setQuery(sndQuery::Pressure, 1);
     },
     1, {27, 44}},
    {"free kick taken, home",
     [](MatchSoundFixture& f) {
         f.deliver(foul(1, 3, 0, 0, 0, 0));
         f.deliver(withByte(14, 4));
         // Written straight into the state after both notifications, so that neither can overwrite
         // the side.
         f.stats->restart.side = 0;
     },
     1, {117, 54}},
    {"shoot-out penalty, home taker",
     [](MatchSoundFixture& f) {
         f.deliver(ballOut(0, 4, 0.0f, 0.0f, 0.0f, 5));
         f.deliver(withByte(30, 1));
     },
     1, {44}},
};

TEST(ScriptTable, EachSituationPlaysItsSound)
{
    for (const ScriptCase& c : kScriptCases) {
        SCOPED_TRACE(c.name);
        struct Run : MatchSoundFixture {
            // The test framework's base class is abstract, so an empty body is needed to create
            // the fixture as a local object. SetUp and TearDown are then called by hand, which
            // gives every row a fresh match.
            void TestBody() override {}
        } f;
        f.SetUp();
        f.begin(0);
        f.frames(3);
        // Throws away the start-up requests, which would otherwise count as sounds of the
        // situation.
        MatchSoundFixture::take();
        c.setup(f);
        f.frames(c.frames);
        // Compared as request ids: situations the cue sheets share a cue for
        // request the same id.
        std::set<std::string> crowd;
        // Collects the ids that count as crowd sounds. Those equal to index 0, the normal crowd,
        // are left out because it may play in any situation.
        for (int i = 1; i < kSndMatchSounds; ++i)
            if (sndMatchSoundId(i) != sndMatchSoundId(0))
                crowd.insert(req(sndMatchSoundId(i)));
        // Whistles, kicks and other effects are filtered out, and the set merges repeats. The
        // comparison shows which crowd sounds were requested, not how often or in what order.
        std::set<std::string> played;
        for (const std::string& l : MatchSoundFixture::take())
            if (crowd.count(l) != 0)
                played.insert(l);
        std::set<std::string> want;
        for (int i : c.played)
            want.insert(req(sndMatchSoundId(i)));
        EXPECT_EQ(played, want);
        f.TearDown();
    }
}

}  // namespace
