/*
 * Checks the crowd side of the match sound: the crowd type, the team chants read from a data
 * block, the ceremony songs, the song players and the ambience loops. Some tests drive a whole
 * status with match messages, others build a supporterManager or a bare sndSongPlayer and step it
 * by hand. Chant data is handed over as bytes with take, and the next update turns it into each
 * side's first key and song count. Song player 0 uses stream slot 4 and player 1 slot 5, so tests
 * set those slots busy or free to stand for a running or finished stream.
 */
#include "sndMatchTestSupport.h"

#include "prg/gameSound/match/supporterManager.h"
#include "tools/lib/klvDatmanWriter.h"

namespace {

using namespace sndmatch;
using Crowd = MatchSoundFixture;

// The first percentage weighs more: 100 and 0 give 2.8, so type 2, while 0 and 100 give 1.2, so
// type 1. Equal values of 25, 50 and 75 land exactly on a step, and 255 twice gives 10.2, held at
// 3.
TEST(supporterCrowdType, Formula)
{
    struct Case {
        std::uint32_t first, second;
        std::int32_t type;
    };
    // (0.3 x second + 0.7 x first) / 100 x 4, truncated, at most 3.
    const Case cases[] = {{100, 100, 3}, {50, 50, 2}, {20, 0, 0}, {0, 100, 1}, {100, 0, 2},
                          {25, 25, 1},   {75, 75, 3}, {0, 0, 0},  {255, 255, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(supporterCrowdTypeOf(c.first, c.second), c.type) << c.first << " " << c.second;
}

// A chant file block: row n {0x1000100 + 16 n, n % 3 + 1} for n 0..rows-1.
klvtools::Bytes chantBlock(std::uint32_t rows)
{
    klvtools::Bytes table;
    // Appends a value as four bytes, lowest first.
    auto put = [&table](std::uint32_t v) {
        for (int b = 0; b < 4; ++b)
            table.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    };
    // Row 3 becomes key 0x1000130 with 1 song, row 5 key 0x1000150 with 3, and row 16 key
    // 0x1000200 with 2; the expected values in the tests come from these.
    for (std::uint32_t n = 0; n < rows; ++n) {
        put(0x1000100 + 16 * n);
        put(n % 3 + 1);
    }
    return klvtools::datmanDataFile({table});
}

struct ChantCase {
    std::uint32_t first, second;  // crowd percentages
    std::int32_t chant[2];        // the teams' chant numbers
    std::uint32_t number[2];      // the chants made
    std::uint32_t key[2];
    std::uint32_t count[2];
};

// Crowd types 0 and 1 replace both teams' chants by number 16; from type 2 on each team keeps its
// own. Number 40 is kept as it is, but its key and count become 0.
TEST_F(Crowd, SmallCrowdsSingChantSixteen)
{
    const ChantCase cases[] = {
        {20, 0, {3, 5}, {16, 16}, {0x1000200, 0x1000200}, {2, 2}},   // type 0
        {30, 30, {3, 5}, {16, 16}, {0x1000200, 0x1000200}, {2, 2}},  // type 1
        {50, 50, {3, 5}, {3, 5}, {0x1000130, 0x1000150}, {1, 3}},    // type 2
        // A chant number past the table's rows has no songs.
        {100, 100, {3, 40}, {3, 40}, {0x1000130, 0}, {1, 0}},
    };
    // Seventeen rows make 16 the last valid chant number, so the shared small-crowd chant is still
    // found.
    const klvtools::Bytes block = chantBlock(17);
    for (const ChantCase& c : cases) {
        SCOPED_TRACE(c.first);
        world().venue = (c.first << 16) | (c.second << 24);
        world().chant[0] = c.chant[0];
        world().chant[1] = c.chant[1];
        supporterManager m(0);
        ASSERT_NE(m.chants, nullptr);
        // Stands in for loading the file: the block must be given before update, which fills the
        // players from its rows.
        m.chants->data->take(block.data(), block.size());
        m.chants->update();
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(m.chants->chantNumber[side], c.number[side]);
            EXPECT_EQ(m.chants->players[side].first, c.key[side]);
            EXPECT_EQ(m.chants->players[side].count, c.count[side]);
        }
    }
}

TEST_F(Crowd, ADamagedChantFileGivesNoSongs)
{
    klvtools::Bytes block = chantBlock(17);
    block[4] = 0xF0;  // the entry table outside the block
    supporterManager m(0);
    m.chants->data->take(block.data(), block.size());
    EXPECT_EQ(m.chants->data->rows(), 0u);
    m.chants->update();
    EXPECT_EQ(m.chants->players[0].count, 0u);
    // The run state moves on even without rows, so a bad block leaves silent players and not a
    // manager waiting for data.
    EXPECT_EQ(m.chants->runState, 3);
}

TEST_F(Crowd, NoTeamChantsInModeFour)
{
    supporterManager m(4);
    // The pointer stays null in this mode, so code that reaches for the chants has to check it.
    EXPECT_EQ(m.chants, nullptr);
}

TEST_F(Crowd, ChantStartWaitsAtHalfTime)
{
    begin(0);
    supporterManager* m = supporterManagerCurrent();
    const klvtools::Bytes block = chantBlock(17);
    m->chants->data->take(block.data(), block.size());
    m->chants->update();
    send(stats, kSndMsgHalfTime);
    // Called during half time, this starts neither side; the test has to call it again after the
    // half-time end message.
    m->chants->chantStart();
    EXPECT_EQ(m->chants->players[0].playing, 0);
    EXPECT_EQ(m->chants->players[1].playing, 0);
    send(stats, kSndMsgHalfTimeEnd);
    world().randomValue = 3;
    m->chants->chantStart();
    EXPECT_EQ(m->chants->players[0].playing, 1);
    // With the draw fixed at 3 the first wait is 3 x 60 = 180 frames.
    EXPECT_EQ(m->chants->players[0].wait, 3 * 60);
}

TEST_F(Crowd, ChantEventsFromTheMatch)
{
    begin(0);
    supporterManager* m = supporterManagerCurrent();
    const klvtools::Bytes block = chantBlock(17);
    m->chants->data->take(block.data(), block.size());
    m->chants->update();
    send(stats, kSndMsgBallInPlay);
    // A touch in midfield starts the chants; a type-3 touch near a goal and
    // in front of it stops them.
    deliver(touch(0, 3, 4, 1000.0f, 0.0f));
    EXPECT_EQ(m->chants->players[0].playing, 1);
    // No frame has run, so no stream was really started; marking slot 4 busy gives the stop
    // something to fade.
    world().slotBusy[4] = true;
    deliver(touch(0, 3, 3, -9000.0f, 100.0f));
    EXPECT_EQ(m->chants->players[0].playing, 0);
    EXPECT_EQ(count(take(), "fade 4 1000"), 1);
    // Deep in side 1's frame: the position is negated for side 1.
    deliver(touch(1, 3, 4, -9300.0f, 0.0f));
    // Side 1's x of -9300 counts as 9300, too deep for the touch to start the chants.
    EXPECT_EQ(m->chants->players[1].playing, 0);
    // Kind 14 starts the chants without any position, and the goal that follows stops them.
    deliver(withByte(14, 2));
    EXPECT_EQ(m->chants->players[1].playing, 1);
    deliver(goal(6, 0, 9));
    EXPECT_EQ(m->chants->players[1].playing, 0);
}

TEST_F(Crowd, CeremonySongsFollowTheStepsByEquality)
{
    begin(0);
    frames(3);
    demoCeremonySwitch on;
    on.flag = 1;
    on.ceremony = 1;
    stats->handleMessage(&on);
    take();
    // Sends one step, runs one frame and returns only the lines that step caused.
    auto stepTo = [&](std::uint32_t n) {
        demoStepMessage s;
        s.programme = 0;
        s.step = n;
        stats->handleMessage(&s);
        frames(1);
        return take();
    };
    // The second argument 3 is the crowd type that the default percentages of 100 give.
    const std::uint32_t norm = sndMatchSoundRow(0, 3);
    const std::uint32_t end1 = sndMatchSoundRow(34, 3);
    std::vector<std::string> log = stepTo(0);
    EXPECT_EQ(count(log, req(norm)), 1);
    EXPECT_EQ(count(log, req(end1)), 1);
    EXPECT_EQ(count(log, req(0x8C000025)), 1);  // fireworks
    // Step 3 jumped over step 1: the fireworks entry (0..1) never ends.
    log = stepTo(3);
    // A song ends only on the step equal to its end number: this one on step 3, the NORM_01 song
    // on step 8.
    EXPECT_EQ(count(log, stop(end1)), 1);
    EXPECT_EQ(count(log, req(sndMatchSoundRow(74, 3))), 1);  // DEMO_02
    log = stepTo(8);
    EXPECT_EQ(count(log, stop(norm)), 1);
    EXPECT_EQ(count(log, stop(0x8C000025)), 0);
    // Switching the ceremony off stops every song and brings NORM_01 back.
    on.flag = 0;
    stats->handleMessage(&on);
    log = take();
    // The request has to be the last line, after the stops, or the returning song would be stopped
    // with the others.
    EXPECT_EQ(log.back(), req(norm));
    // (The fireworks stand in two entries: each is stopped.)
    EXPECT_EQ(count(log, stop(0x8C000025)), 2);
}

// ------------------------------------------------------------ song players

TEST_F(Crowd, SongPickAvoidsTheLastTwo)
{
    sndSongPlayer p;
    sndSongInit(&p, 0, 100, 3, 3);
    // With the draw at 0 the pick starts from the first song and moves up past those to avoid:
    // 100, then 101, then 102, and 100 again once it is no longer among the last two.
    world().randomValue = 0;
    sndSongPick(&p);
    EXPECT_EQ(p.last, 100);
    sndSongPick(&p);
    EXPECT_EQ(p.last, 101);
    sndSongPick(&p);
    EXPECT_EQ(p.last, 102);
    sndSongPick(&p);
    EXPECT_EQ(p.last, 100);
    // The other end's song is avoided too while the set allows it.
    sndSongPlayer q;
    sndSongInit(&q, 1, 100, 4, 3);
    sndSongPick(&q, 100);
    EXPECT_EQ(q.last, 101);
}

// The avoidance gives way when the set is too small: two songs alternate, a single one repeats,
// and an empty set leaves playing at 0, which the test reads as -1.
TEST_F(Crowd, SmallSongSetsRepeatInsteadOfHanging)
{
    struct Case {
        std::uint32_t count;
        std::vector<std::int32_t> picks;  // -1: nothing wanted
    };
    const Case cases[] = {{0, {-1, -1}}, {1, {100, 100, 100}}, {2, {100, 101, 100, 101}}};
    for (const Case& c : cases) {
        sndSongPlayer p;
        sndSongInit(&p, 0, 100, c.count, 3);
        for (std::int32_t want : c.picks) {
            sndSongPick(&p);
            EXPECT_EQ(p.playing != 0 ? p.last : -1, want) << c.count;
        }
    }
}

TEST_F(Crowd, CrowdVolumesBySizeAndStopRestoresThem)
{
    struct Case {
        std::int32_t size;
        std::int32_t home, away;
    };
    const Case cases[] = {{0, 0, 0}, {1, 60, 60}, {2, 80, 55}, {3, 95, 65}};
    for (const Case& c : cases) {
        sndSongPlayer a, b;
        sndSongInit(&a, 0, 100, 3, c.size);
        sndSongInit(&b, 1, 100, 3, c.size);
        // Slot 4 is the home end and 5 the away end; from size 2 on the home end is the louder.
        EXPECT_EQ(sndSongCrowdVolume(4), c.home);
        EXPECT_EQ(sndSongCrowdVolume(5), c.away);
        // The stop needs a playing player and a busy slot to have a stream to fade; the take below
        // drops whatever the set-up logged.
        a.playing = 1;
        world().slotBusy[4] = true;
        take();
        sndSongStop(&a);
        EXPECT_EQ(take(), (std::vector<std::string>{"fade 4 1000", "level 4 100"}));
        EXPECT_EQ(sndSongCrowdVolume(4), 100);
        // The recorder's fade does not free the slot, so it is freed here for the next size.
        world().slotBusy[4] = false;
    }
}

TEST_F(Crowd, SongCycle)
{
    sndSongPlayer p;
    sndSongInit(&p, 0, 0x1000100, 3, 3);
    p.playing = 1;
    p.wait = 2;
    take();
    // One step leaves state 0, one picks the song, and the two after that use up the wait of 2, so
    // the stream starts on the fourth.
    sndSongStep(&p, -1);  // state 1
    sndSongStep(&p, -1);  // pick
    EXPECT_EQ(p.state, 2);
    sndSongStep(&p, -1);
    sndSongStep(&p, -1);
    EXPECT_EQ(take(), std::vector<std::string>{"stream 4 1000100 type=0 value=0"});
    // The next wait: (random mod 20) x F + 40 x F with F = 60.
    EXPECT_EQ(p.wait, 40 * 60);
    // The draw is 0, so the wait is 2400 steps: 2399 pass in silence and the next one fades the
    // song.
    for (int i = 0; i < 40 * 60 - 1; ++i)
        sndSongStep(&p, -1);
    EXPECT_TRUE(take().empty());
    sndSongStep(&p, -1);
    EXPECT_EQ(take(), std::vector<std::string>{"fade 4 4000"});
    // Starting the stream marked the slot busy; clearing it tells the player that the fade is
    // over, and it returns to state 0.
    world().slotBusy[4] = false;
    sndSongStep(&p, -1);
    EXPECT_EQ(p.state, 0);
}

TEST_F(Crowd, AmbienceBySize)
{
    sndAmbienceSelect(0);
    EXPECT_EQ(sndAmbience().ids[0], 0x8C000107u);
    sndAmbienceSelect(4);
    EXPECT_EQ(sndAmbience().ids[1], kSndSilence);
    sndAmbienceSelect(3);
    // The row holds the steps at which each loop begins: 15 has passed 10 but not 20 and asks for
    // the first, 25 asks for the second.
    const std::int32_t row[2] = {10, 20};
    sndAmbienceStep(15, row);
    EXPECT_EQ(take(), std::vector<std::string>{req(0x8C000080)});
    sndAmbienceStep(25, row);
    EXPECT_EQ(take(), std::vector<std::string>{req(0x8C000081)});
    // Selecting again forgets the loop already started, so it can be requested once more; the
    // second start in a row adds nothing.
    sndAmbienceSelect(3);
    sndAmbienceStartLoop();
    sndAmbienceStartLoop();
    EXPECT_EQ(take(), std::vector<std::string>{req(0x8C000080)});
}

// Steps 0 and 2 of programme 1 each request a loop and step 1 keeps the current one. Stopping
// twice logs one stop, for the latest loop only.
TEST_F(Crowd, EntranceCrowdByProgramme)
{
    sndEntranceCrowdInit(3);
    sndEntranceCrowdStep(1, 0, true, 3);
    EXPECT_EQ(take(), std::vector<std::string>{req(0x8C000080)});
    sndEntranceCrowdStep(1, 1, true, 3);
    EXPECT_TRUE(take().empty());
    sndEntranceCrowdStep(1, 2, true, 3);
    EXPECT_EQ(take(), std::vector<std::string>{req(0x8C000081)});
    sndEntranceCrowdStop();
    sndEntranceCrowdStop();
    EXPECT_EQ(take(), std::vector<std::string>{stop(0x8C000081)});
    sndEntranceCrowdInit(0);
    sndEntranceCrowdStep(4, 9, true, 0);
    EXPECT_TRUE(take().empty());
}

}  // namespace
